en_shot_ember.rsc: the ember wisp's homing ember (shot.png row 5 from column 8: the enemy
group's cells 12..15, a glowing coal with a flickering tongue of flame). Made with
"ショット作成" with its starting heading; for its first 80 frames it turns toward the heroine
by up to the number of tenths of a degree given as its hp (a shot dies on any hit whatever its
hp), flies straight on for 40 more, then slows down and burns out over 30 frames, fading away
(150 frames in all). It dies with a spark on the first hit or wall.
Status cells: 0 the turn rate, 9 scratch of the goal watch.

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
アニメ設定(1, 3, 4)
ステータス設定p(0, 22, 自分ID)
HP設定(1)
ターゲット設定(プレイヤーID1)
#loopstart(80)
条件タスク移動(2, 死亡フラグ, ==, 1)
ターゲットへ角度を調整(ステータス[0])
待機(1)
#loopend
タスク移動(1)
#end

Script 1: 40 frames straight on, then the burn-out: slower and fainter every frame for 30
frames, then gone without a spark.
#script 1
#loopstart(40)
条件タスク移動(2, 死亡フラグ, ==, 1)
待機(1)
#loopend
#loopstart(30)
条件タスク移動(2, 死亡フラグ, ==, 1)
パラメータ増減(-8, 17, 自分ID)
パラメータ増減(-3, 12, 自分ID)
待機(1)
#loopend
死亡
#end

#script 2
キャラ作成(fx_spark.rsc)
死亡
#end

Scripts 8 and 9: once the heroine has reached the goal (game parameter 11 is 1) the ember
stops, hurts nothing more and fades out.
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
#loopstart(10)
パラメータ増減(-24, 17, 自分ID)
待機(1)
#loopend
死亡
#end
