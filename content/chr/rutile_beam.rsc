rutile_beam.rsc: one segment of Rutile's frost beam (six are fired in a row, so they read as
one long beam). Pierces like the ice lance, glows, and only ends off the screen or in a wall.

#script 0
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(移動ベクトルを初期化する)
属性追加(画像角度を角度と同期)
ブレンド設定(2)
アニメ設定(1, 1, 4)
タスク移動(1)
#end

#script 1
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
