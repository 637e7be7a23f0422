plat_fall.rsc: a crumbling stone ledge (64 x 24). When the heroine stands on it, it trembles
for half a second and drops; it comes back to its place three seconds later. A block
character, so she can ride it down if she does not jump off in time.
Status cells: 0 and 1 the home position, 2 the heroine's index, 3 and 4 her distances,
5 scratch, 6 the tile under the ledge while it falls.

#script 0
画像ID設定(chr_64_3.png)
画像矩形設定(1, 1)
サイズ設定(32, 12)
座標移動(1600, 1200)
属性追加(描画を行う)
属性追加(ブロックキャラにする)
属性追加(移動ベクトルを初期化する)
ステータス設定p(0, 速度.p, 自分ID)
ステータス設定p(1, 角度.p, 自分ID)
タスク移動(1)
#end

Script 1: wait for the heroine on top: within 44 pixels sideways and standing on the top face
(her centre 34 pixels above the ledge's centre, give or take a little).
#script 1
待機(1)
ステータス設定gp(2, 汎用ID[0])
#if(ステータス[2] < 0)
タスク移動(1)
#endif
ターゲット設定(ステータス[2])
ステータス設定(3, ターゲットとのX距離)
ステータス設定(4, ターゲットとのY距離)
条件タスク移動(1, ステータス[3], >, 43)
条件タスク移動(1, ステータス[4], >, 38)
条件タスク移動(1, ステータス[4], <, 30)
ステータス設定p(5, 33, ステータス[2])
条件タスク移動(1, ステータス[5], !=, 1)
タスク移動(2)
#end

Script 2: tremble, drop, and come back.
#script 2
効果音(置く.wav)
#loopstart 8
表示オフセット設定(2, 0)
待機(2)
表示オフセット設定(-2, 0)
待機(2)
#loopend
表示オフセット設定(0, 0)
重力値設定(25)
#loopstart 90
待機(1)
ステータス設定bl(6, 0, 40)
#if(ステータス[6] > 0)
重力値設定(0)
パラメータ設定(0, 9, 自分ID)
#endif
#loopend
重力値設定(0)
パラメータ設定(0, 9, 自分ID)
属性削除(描画を行う)
属性削除(ブロックキャラにする)
座標設定(ステータス[0], ステータス[1])
待機(90)
属性追加(描画を行う)
属性追加(ブロックキャラにする)
キャラ作成(fx_sparkle.rsc)
タスク移動(1)
#end
