en_shot_flame.rsc: the foes' flame tongue (shot.png row 2). Made with "ショット作成" with a
speed and heading; it glows (additive blend), slows down by a fifteenth of its starting
speed each frame, blinks out after 24 frames and dies on the first hit or wall.
Status cells: 0 the speed, 1 the slowing per frame, 9 scratch of the goal watch.

#script 0
タスク起動(9)
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(ブロックとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
属性追加(ブロックに触れると死亡)
属性追加(移動ベクトルを初期化する)
属性追加(ショットキャラにする)
属性追加(画面外で死亡)
属性追加(画像角度を角度と同期)
ブレンド設定(2)
パラメータ設定(3, 57, 自分ID)
アニメ設定(1, 2, 4)
ステータス設定(0, 速度)
ステータス設定(1, -40)
#if(ステータス[0] < 450)
ステータス設定(1, -25)
#endif
#loopstart(15)
条件タスク移動(2, 死亡フラグ, ==, 1)
ステータス増減(0, ステータス[1])
速度設定(ステータス[0])
待機(1)
#loopend
属性追加(点滅させる)
#loopstart(9)
条件タスク移動(2, 死亡フラグ, ==, 1)
待機(1)
#loopend
死亡
#end

#script 2
キャラ作成(fx_spark.rsc)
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
