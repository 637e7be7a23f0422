fx_muzzle.rsc: the flash at the heroine's hand when she fires. Made with "キャラ作成" by the
heroine; for its 8 frames it stays at the hand of its parent (26 pixels ahead of her centre
in the way she faces, 4 above it) and flashes through the four muzzle-flash cells of
chr_64_4.png (additive blend). Takes no part in hits.
Status cells: 0 x, 1 y, 2 facing of the parent, 3 frames left.

#script 0
画像ID設定(chr_64_4.png)
画像矩形設定(4, 2)
ブレンド設定(2)
パラメータ設定(3, 57, 自分ID)
アニメ設定(1, 1, 4)
ステータス設定(3, 8)
タスク起動(1)
待機(1)
属性追加(描画を行う)
#end

#script 1
ステータス設定p(0, 速度.p, 親ID)
ステータス設定p(1, 角度.p, 親ID)
ステータス設定p(2, 21, 親ID)
向き設定(ステータス[2])
ステータス増減(0, 26)
#if(ステータス[2] == 1)
ステータス増減(0, -52)
#endif
ステータス増減(1, -4)
座標設定(ステータス[0], ステータス[1])
ステータス増減(3, -1)
条件タスク移動(2, ステータス[3], <, 1)
待機(1)
タスク移動(1)
#end

#script 2
死亡
#end
