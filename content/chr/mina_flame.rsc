mina_flame.rsc: a puff of Mina's flame thrower. It glows (additive blend), slows down and
swells as it burns, and is gone after 16 frames, on the first hit or on a wall.
Status cells: 0 scratch, 1 frames left.

#script 0
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(ブロックとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
属性追加(ブロックに触れると死亡)
属性追加(移動ベクトルを初期化する)
属性追加(ショットキャラにする)
ブレンド設定(2)
アニメ設定(1, 3, 4)
ステータス設定(1, 16)
タスク移動(1)
#end

Script 1, once per frame: 40 hundredths slower, curling upward, and wider from halfway.
#script 1
条件タスク移動(2, 死亡フラグ, ==, 1)
ステータス増減(1, -1)
条件タスク移動(3, ステータス[1], <, 1)
ステータス設定(0, 速度)
ステータス増減(0, -40)
速度設定(ステータス[0])
ステータス設定(0, 角度)
#if(ステータス[0] < 900)
ステータス増減(0, -24)
#endif
ステータス増減(0, 12)
角度設定(ステータス[0])
#if(ステータス[1] == 8)
サイズ設定(10, 10)
#endif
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
