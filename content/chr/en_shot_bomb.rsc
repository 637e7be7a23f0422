en_shot_bomb.rsc: the foes' lobbed bomb (shot.png row 6 for a bomb, row 3 for a snowball of
ice). Made with "ショット作成" with a speed and a heading; it falls under gravity in an arc
and bursts on the first thing it touches. Its hp given by the maker is the number of
needles (row 15) it scatters upward when it bursts: 0 or 1 none, 3 or 5 a fan.
Status cells: 0 the needle count, 9 scratch of the goal watch.

#script 0
タスク起動(9)
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(ブロックとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
属性追加(ブロックに触れると死亡)
属性追加(ショットキャラにする)
属性追加(生存エリア外で死亡)
属性追加(移動ベクトルを初期化する)
パラメータ設定(3, 57, 自分ID)
アニメ設定(1, 3, 4)
ステータス設定p(0, 22, 自分ID)
HP設定(1)
重力値設定(22)
タスク移動(1)
#end

#script 1
条件タスク移動(2, 死亡フラグ, ==, 1)
待機(1)
タスク移動(1)
#end

Script 2, the burst: a small blast and, by the count, needles thrown up and to the sides.
#script 2
座標移動(0, -800)
キャラ作成(fx_explosion.rsc)
#if(ステータス[0] >= 3)
ショット作成(1, 2, 0, 0, 450, -900, 4, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
ショット作成(1, 2, 0, 0, 450, -1350, 4, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
ショット作成(1, 2, 0, 0, 450, -450, 4, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
#endif
#if(ステータス[0] >= 5)
ショット作成(1, 2, 0, 0, 400, -1700, 4, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
ショット作成(1, 2, 0, 0, 400, -100, 4, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
#endif
死亡
#end

Scripts 8 and 9: once the heroine has reached the goal (game parameter 11 is 1) the shot stops,
hurts nothing more and fades out.
#script 9
待機(1)
ステータス設定gp(9, 11)
条件タスク移動(8, ステータス[9], ==, 1)
タスク移動(9)
#end

#script 8
タスク排他処理
属性削除(キャラとのあたり判定を行う)
速度設定(0)
重力値設定(0)
パラメータ設定(0, 9, 自分ID)
#loopstart(10)
パラメータ増減(-24, 17, 自分ID)
待機(1)
#loopend
死亡
#end
