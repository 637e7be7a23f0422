mina_spread.rsc: a heavy pellet of Mina's spread cannon (three are fired in a fan). Flies
straight with a slow spin, dies on the first hit or wall (with a spark) and off the screen.

#script 0
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(ブロックとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
属性追加(ブロックに触れると死亡)
属性追加(移動ベクトルを初期化する)
属性追加(ショットキャラにする)
アニメ設定(1, 2, 4)
タスク移動(1)
#end

#script 1
条件タスク移動(2, 死亡フラグ, ==, 1)
ステータス設定p(0, 速度.p, 自分ID)
条件タスク移動(3, ステータス[0], <, 動作エリア左端)
条件タスク移動(3, ステータス[0], >, 動作エリア右端)
ステータス設定p(0, 角度.p, 自分ID)
条件タスク移動(3, ステータス[0], <, 動作エリア上端)
条件タスク移動(3, ステータス[0], >, 動作エリア下端)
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
