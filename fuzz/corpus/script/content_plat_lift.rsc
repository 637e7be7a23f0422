plat_lift.rsc: a lift (64 x 16) that rises and sinks. It starts on the tile where the stage
places it, rises by the stage's blue value in tiles (4 when the blue value is 0), rests, sinks
back and rests again. A block character: the heroine rides it up and down.
Status cells: 0 the travel in tiles.

#script 0
画像ID設定(chr_64_3.png)
画像矩形設定(0, 1)
サイズ設定(32, 8)
座標移動(1600, 800)
属性追加(描画を行う)
属性追加(ブロックキャラにする)
属性追加(移動ベクトルを初期化する)
角度設定(900)
ステータス設定p(0, 56, 自分ID)
#if(ステータス[0] < 1)
ステータス設定(0, 4)
#endif
タスク移動(1)
#end

Script 1: heading 900 is down; facing left turns it by half a turn, so up.
#script 1
向き設定(左向き)
速度設定(100)
#loopstart ステータス[0]
待機(32)
#loopend
速度設定(0)
待機(40)
向き設定(右向き)
速度設定(100)
#loopstart ステータス[0]
待機(32)
#loopend
速度設定(0)
待機(40)
タスク移動(1)
#end
