en_shot_homing.rsc: the foes' homing missile (shot.png row 5). Made with "ショット作成" with
its starting heading; for its first 80 frames it turns toward the heroine by up to the
number of tenths of a degree given as its hp (a shot dies on any hit whatever its hp), then
flies straight on. Its flame trail blinks; it dies on the first hit or wall and after 240
frames, each time with a spark.
Status cells: 0 the turn rate, 1 frames left, 9 scratch of the goal watch.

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
パラメータ設定(3, 57, 自分ID)
アニメ設定(1, 3, 4)
ステータス設定p(0, 22, 自分ID)
HP設定(1)
ターゲット設定(プレイヤーID1)
ステータス設定(1, 240)
#loopstart(80)
条件タスク移動(2, 死亡フラグ, ==, 1)
ターゲットへ角度を調整(ステータス[0])
ステータス増減(1, -1)
待機(1)
#loopend
タスク移動(1)
#end

#script 1
条件タスク移動(2, 死亡フラグ, ==, 1)
条件タスク移動(2, ステータス[1], <, 1)
ステータス増減(1, -1)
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
