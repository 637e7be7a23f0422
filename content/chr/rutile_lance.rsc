rutile_lance.rsc: Rutile's ice lance. It pierces: it is not a shot of the engine's kind, so
an enemy it touches takes its damage and it flies on (enemy shots it touches break). Its
large hp and no death at zero hp keep it alive through the hits. It stops at the first
solid tile it reaches (looked up under its tip) and when it leaves the screen.

#script 0
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(ブロックとのあたり判定を行う)
属性追加(ブロックに触れると死亡)
属性追加(移動ベクトルを初期化する)
属性追加(画像角度を角度と同期)
アニメ設定(1, 1, 4)
タスク移動(1)
#end

#script 1
条件タスク移動(2, 死亡フラグ, ==, 1)
ステータス設定bl(0, 0, 0)
条件タスク移動(2, ステータス[0], >, 0)
ステータス設定p(0, 速度.p, 自分ID)
条件タスク移動(3, ステータス[0], <, 画面左端)
条件タスク移動(3, ステータス[0], >, 画面右端)
待機(1)
タスク移動(1)
#end

#script 2
キャラ作成(fx_spark.rsc)
死亡
#end

#script 3
死亡
#end
