en_sentinel.rsc for GOD: 12 hp, two turning rings of twelve fast needles and a 70-frame mirror.

en_sentinel.rsc: ice sentinel (frozen sky citadel), a floating crystal eye that guards a spot.
Two attacks in turn while the heroine is within 500 pixels: two rings of twelve ice needles, the second turned
(magenta, to stand out against the pale sky; after 30 frames of quick spinning and a rising
hum), and the mirror: for 70 frames it
glows and blinks and sends the heroine's shots back ("ブレイク": every shot of hers in play
turns away from it, doubles its speed and joins the foes). Shoot it between the two.
Waits off screen. Placed in the middle of its tile; it only hovers there.
12 hp, 3 damage, 400 points.
Status cells: 0 the ring angle, 1 the mirror frames left, 2 and 3 its place; 4..9 en_base.rsc.

#script 0
キャラ指定タスク起動(1, en_base.rsc)
画像ID設定(chr_64_2.png)
画像矩形設定(0, 1)
サイズ設定(14, 14)
HP設定(12)
ダメージ設定(3)
ステータス設定(8, 400)
ステータス設定(6, 30)
ステータス設定(5, 30)
属性追加(画面外で停止)
座標移動(0, 1600)
アニメ設定(1, 8, 4)
ステータス設定p(2, 3, 自分ID)
ステータス設定p(3, 4, 自分ID)
タスク起動(3)
待機(1)
タスク移動(1)
#end

#script 1
待機(70)
条件タスク移動(1, ターゲットとのX距離, >, 500)
アニメ設定(1, 1, 4)
効果音(チャージ.wav)
待機(30)
アニメ設定(1, 8, 4)
効果音(銃6.wav)
ステータス設定(0, 0)
#loopstart(12)
ショット作成(1, 3, 0, 0, 400, ステータス[0], 6, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
ステータス増減(0, 300)
#loopend
待機(16)
ステータス設定(0, 150)
#loopstart(12)
ショット作成(1, 3, 0, 0, 400, ステータス[0], 6, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
ステータス増減(0, 300)
#loopend
待機(70)
効果音(展開.wav)
ブレンド設定(13)
属性追加(点滅させる)
ステータス設定(1, 70)
タスク移動(2)
#end

Script 2, the mirror, one frame at a time.
#script 2
ブレイク
待機(1)
ステータス増減(1, -1)
条件タスク移動(2, ステータス[1], >, 0)
属性削除(点滅させる)
ブレンド設定(1)
タスク移動(1)
#end

Script 3, the hover: it eases 6 pixels up and down around its place (position point 1).
#script 3
ステータス増減(3, -6)
#loopstart(45)
座標ポイント設定(1, ステータス[2], ステータス[3])
座標に近づける(ポジションX[1], ポジションY[1], 5)
待機(1)
#loopend
ステータス増減(3, 12)
#loopstart(45)
座標ポイント設定(1, ステータス[2], ステータス[3])
座標に近づける(ポジションX[1], ポジションY[1], 5)
待機(1)
#loopend
ステータス増減(3, -6)
タスク移動(3)
#end
