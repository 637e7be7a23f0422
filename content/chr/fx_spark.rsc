fx_spark.rsc: the spark of a shot striking something. Made with "キャラ作成" by the shot; it
places itself at its parent and flashes through the four hit-spark cells of chr_64_4.png
(additive blend) in 8 frames. Silent: the hit itself already sounds. Takes no part in hits.

#script 0
#if(親ID != -1)
ステータス設定p(0, 速度.p, 親ID)
ステータス設定p(1, 角度.p, 親ID)
座標設定(ステータス[0], ステータス[1])
#endif
画像ID設定(chr_64_4.png)
画像矩形設定(0, 2)
ブレンド設定(2)
パラメータ設定(3, 57, 自分ID)
属性追加(描画を行う)
アニメ設定(1, 1, 4)
待機(8)
死亡
#end
