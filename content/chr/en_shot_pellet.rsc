en_shot_pellet.rsc: the foes' straight shot. Made with "ショット作成" (size, speed, damage and
the cell of shot.png set by the maker: pellet row 0, big pellet row 1, ice shard row 3,
needle row 15). It turns its picture along its flight, dies on the first hit or wall with a
spark and when it leaves the live area.
The hp given by the maker is a mode (a shot dies on any hit whatever its hp):
  1 flies at the angle it was made with
  2 aims itself at the heroine on its first frame; the angle it was made with is then an
    offset from the line to her (a fan of aimed shots from any side)
A shot the heroine turns back (her side's break) glows.
Status cells: 0 scratch, 9 scratch of the goal watch.

#script 0
タスク起動(9)
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(ブロックとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
属性追加(ブロックに触れると死亡)
属性追加(移動ベクトルを初期化する)
属性追加(ショットキャラにする)
属性追加(生存エリア外で死亡)
属性追加(画像角度を角度と同期)
パラメータ設定(3, 57, 自分ID)
アニメ設定(1, 2, 4)
ステータス設定p(0, 22, 自分ID)
条件タスク移動(1, ステータス[0], <, 2)
ターゲット設定(プレイヤーID1)
ステータス設定(0, 角度)
#if(ステータス[0] > 900)
ステータス増減(0, -1800)
#endif
ステータス増減(0, ターゲットへの角度)
角度設定(ステータス[0])
HP設定(1)
タスク移動(1)
#end

#script 1
条件タスク移動(2, 死亡フラグ, ==, 1)
#if(グループ == 0)
ブレンド設定(2)
#endif
待機(1)
タスク移動(1)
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
