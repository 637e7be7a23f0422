mina_pellet.rsc: a pellet of Mina's blaster. Made by her with "ショット作成" (size, speed,
angle, damage and the pellet cells of shot.png already set). A shot of her side that flies
straight, dies on the first hit or wall (with a spark) and when it leaves the screen.

#script 0
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(ブロックとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
属性追加(ブロックに触れると死亡)
属性追加(移動ベクトルを初期化する)
属性追加(ショットキャラにする)
アニメ設定(1, 1, 4)
タスク移動(1)
#end

Script 1, once per frame: wholly off the screen (outside the active area) it just goes; a hit or a wall leaves a spark.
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
