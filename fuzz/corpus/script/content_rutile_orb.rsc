rutile_orb.rsc: the heavy orb of Rutile's frost buster (charged for 30 frames). Glows, flies
straight, dies on the first hit or wall with a burst of sparks, and off the screen.

#script 0
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(ブロックとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
属性追加(ブロックに触れると死亡)
属性追加(移動ベクトルを初期化する)
属性追加(ショットキャラにする)
ブレンド設定(2)
アニメ設定(1, 2, 4)
タスク移動(1)
#end

#script 1
条件タスク移動(2, 死亡フラグ, ==, 1)
ステータス設定p(0, 速度.p, 自分ID)
条件タスク移動(3, ステータス[0], <, 画面左端)
条件タスク移動(3, ステータス[0], >, 画面右端)
待機(1)
タスク移動(1)
#end

#script 2
キャラ作成(fx_spark.rsc)
座標移動(0, -1200)
キャラ作成(fx_spark.rsc)
座標移動(0, 2400)
キャラ作成(fx_spark.rsc)
死亡
#end

#script 3
死亡
#end
