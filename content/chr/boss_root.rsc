boss_root.rsc: a root spike of the Ash Treant (chr_128_1.png, column 3 row 1). Made with
"キャラ作成" by the treant: it warns for three quarters of a second (45 frames) where it will
come up: a crack opens in the ground under the heroine (the treant's unfolding sound and the
screen shake come with it), glowing and puffing dust (chr_64_4.png row 6, columns 0-1), and
after 20 frames it blazes with rising sparks and a thud (columns 2-3). Then the root bursts
up out of the ground, hurts on touch (3) for two thirds of a second and sinks back. It cannot
be shot.
Status cells: 0 the heroine's x, 1 the ground line (the bottom of the treant), 9 the heroine.

#script 0
ステータス設定gp(9, 汎用ID[0])
ステータス設定(0, 480)
#if(ステータス[9] >= 0)
ステータス設定p(0, 速度.p, ステータス[9])
#endif
ステータス設定p(1, 角度.p, 親ID)
ステータス増減(1, 56)
座標設定(ステータス[0], ステータス[1])
画像ID設定(chr_64_4.png)
画像矩形設定(0, 6)
表示オフセット設定(0, -16)
属性追加(描画を行う)
アニメ設定(1, 3, 2)
待機(20)
画像矩形設定(2, 6)
効果音(置く.wav)
待機(25)
画像ID設定(chr_128_1.png)
画像矩形設定(3, 1)
アニメ設定(0, 0, 1)
表示オフセット設定(0, 0)
サイズ設定(18, 44)
所属設定(1)
ダメージ設定(3)
座標移動(0, 4400)
パラメータ設定(1, 57, 自分ID)
属性追加(キャラとのあたり判定を行う)
効果音(爆発.wav)
#loopstart 11
座標移動(0, -800)
待機(1)
#loopend
待機(30)
#loopstart 11
座標移動(0, 800)
待機(1)
#loopend
死亡
#end
