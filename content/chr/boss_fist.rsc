boss_fist.rsc: an iron fist of the Foundry Colossus (chr_128_1.png, column 2 row 1), made
with "キャラ作成" by the colossus. It marks the floor under the heroine with a glowing shadow
for 40 frames, then falls from the top of the screen onto the mark, hurts on touch (3),
shakes the hall, knocks loose a burning crate (boss_debris.rsc) and rises away. It cannot
be shot. Gone when the colossus is gone (汎用ID[3] no longer holds it).
Status cells: 0 the heroine's x, 1 the floor line, 2 the heroine, 3 the colossus, 4 scratch.

#script 0
ステータス設定gp(2, 汎用ID[0])
ステータス設定(0, 480)
#if(ステータス[2] >= 0)
ステータス設定p(0, 速度.p, ステータス[2])
#endif
ステータス設定p(1, 角度.p, 親ID)
ステータス増減(1, 56)
座標設定(ステータス[0], ステータス[1])
画像ID設定(chr_64_4.png)
画像矩形設定(4, 5)
表示オフセット設定(0, -8)
ブレンド設定(2)
属性追加(描画を行う)
アニメ設定(1, 4, 4)
タスク起動(2)
待機(40)
ステータス設定(4, ステータス[1])
ステータス増減(4, -600)
座標設定(ステータス[0], ステータス[4])
画像ID設定(chr_128_1.png)
画像矩形設定(2, 1)
ブレンド設定(0)
アニメ設定(0, 0, 1)
表示オフセット設定(0, 0)
サイズ設定(30, 30)
所属設定(1)
ダメージ設定(3)
属性追加(キャラとのあたり判定を行う)
属性追加(移動ベクトルを初期化する)
角度設定(900)
速度設定(1400)
待機(1)
タスク移動(1)
#end

Script 1: falling until the floor line, then the slam.
#script 1
ステータス設定p(4, 角度.p, 自分ID)
ステータス増減(4, 30)
#if(ステータス[4] < ステータス[1])
待機(1)
タスク移動(1)
#endif
速度設定(0)
座標設定(ステータス[0], ステータス[1])
座標移動(0, -3000)
効果音(ダメージ.wav)
効果音(爆発.wav)
画面振動(6, 6)
キャラ作成(boss_debris.rsc)
待機(16)
画面振動(0, 0)
待機(20)
角度設定(-900)
速度設定(600)
待機(60)
死亡
#end

Script 2: the fist goes with its master.
#script 2
待機(1)
ステータス設定gp(3, 汎用ID[3])
#if(ステータス[3] < 0)
死亡
#endif
タスク移動(2)
#end
