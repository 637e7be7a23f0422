plat_move.rsc: a moving platform (64 x 16) that glides sideways. It starts on the tile where
the stage places it, travels to the right by the stage's blue value in tiles (4 when the blue
value is 0), rests half a second, travels back and rests again. It is a block character: the
heroine stands on it and rides along. It takes no part in character hits.
Status cells: 0 the travel in tiles.

#script 0
画像ID設定(chr_64_3.png)
画像矩形設定(0, 1)
サイズ設定(32, 8)
座標移動(1600, 800)
属性追加(描画を行う)
属性追加(ブロックキャラにする)
属性追加(移動ベクトルを初期化する)
ステータス設定p(0, 56, 自分ID)
#if(ステータス[0] < 1)
ステータス設定(0, 4)
#endif
タスク移動(1)
#end

Script 1: one round trip; 2 pixels a frame for 16 frames is one tile.
#script 1
向き設定(右向き)
速度設定(200)
#loopstart ステータス[0]
待機(16)
#loopend
速度設定(0)
待機(30)
向き設定(左向き)
速度設定(200)
#loopstart ステータス[0]
待機(16)
#loopend
速度設定(0)
待機(30)
タスク移動(1)
#end
