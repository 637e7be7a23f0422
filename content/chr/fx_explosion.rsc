fx_explosion.rsc: a small explosion, made with "キャラ作成" by whatever blows up. It places
itself at its parent, glows (additive blend) above the other characters through the eight
explosion cells of chr_64_4.png with the explosion sound, and is gone after 24 frames.
Takes no part in hits.

#script 0
#if(親ID != -1)
ステータス設定p(0, 速度.p, 親ID)
ステータス設定p(1, 角度.p, 親ID)
座標設定(ステータス[0], ステータス[1])
#endif
画像ID設定(chr_64_4.png)
画像矩形設定(0, 0)
ブレンド設定(2)
パラメータ設定(3, 57, 自分ID)
属性追加(描画を行う)
アニメ設定(1, 2, 8)
効果音(爆発.wav)
待機(24)
死亡
#end
