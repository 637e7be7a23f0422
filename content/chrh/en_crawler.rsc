en_crawler.rsc for HARD: 5 hp, walks half again as fast.

en_crawler.rsc: ash crawler (ash forest), a grey beetle that walks along the ground and turns
at walls and at the edge of its ledge; the first foe of the game. Waits off screen.
Placed on the tile above its floor. 5 hp, 2 damage on touch, 100 points.
Status cells: 0..3 scratch of the walk; 4..9 see en_base.rsc.

#script 0
キャラ指定タスク起動(1, en_base.rsc)
画像ID設定(chr_64_0.png)
画像矩形設定(0, 0)
サイズ設定(14, 12)
表示オフセット設定(0, -11)
HP設定(5)
ダメージ設定(2)
ステータス設定(8, 100)
ステータス設定(6, 15)
ステータス設定(5, 10)
属性追加(ブロックとのあたり判定を行う)
属性追加(画面外で停止)
属性追加(移動ベクトルを初期化する)
重力値設定(40)
座標移動(0, 1800)
アニメ設定(1, 7, 4)
速度設定(120)
待機(1)
向き設定(ターゲットへの向き)
タスク移動(1)
#end

Script 1, once per frame on the ground: a wall touched on the last frame or no floor just
ahead of its front feet turns it round.
#script 1
待機(1)
ステータス設定p(0, 33, 自分ID)
条件タスク移動(1, ステータス[0], ==, 0)
ステータス設定p(0, 31, 自分ID)
ステータス設定p(1, 32, 自分ID)
ステータス増減(0, ステータス[1])
条件タスク移動(2, ステータス[0], >, 0)
ステータス設定(3, 16)
#if(反対向き == 0)
ステータス設定(3, -16)
#endif
ステータス設定bl(2, ステータス[3], 16)
条件タスク移動(2, ステータス[2], <=, 0)
タスク移動(1)
#end

#script 2
向き設定(反対向き)
待機(2)
タスク移動(1)
#end
