fx_sparkle.rsc: the sparkle of a picked-up item. Made with "キャラ作成" by the item; it places
itself at its parent, rises a little and twinkles through the four pickup-sparkle cells of
chr_64_4.png (additive blend) in 16 frames. Takes no part in hits.

#script 0
#if(親ID != -1)
ステータス設定p(0, 速度.p, 親ID)
ステータス設定p(1, 角度.p, 親ID)
座標設定(ステータス[0], ステータス[1])
#endif
画像ID設定(chr_64_4.png)
画像矩形設定(0, 4)
ブレンド設定(2)
パラメータ設定(3, 57, 自分ID)
属性追加(描画を行う)
属性追加(移動ベクトルを初期化する)
角度設定(-900)
速度設定(60)
アニメ設定(1, 3, 4)
待機(16)
死亡
#end
