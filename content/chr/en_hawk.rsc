en_hawk.rsc: frost hawk (frozen sky citadel), a swooping flier. It glides toward the heroine
along its own height; when it is above her and within 80 pixels, it rears up for 18 frames
(still, wings beating fast, with a cry), then dives at the spot where she stood, climbs
back to its height and glides on for a while. It breaks off the dive right after it strikes her ("ステータス設定gh").
Flies through walls. Waits off screen.
3 hp, 3 damage, 250 points.
Status cells: 0 its cruising height, 1, 2 the dive point, 3 scratch; 4..9 en_base.rsc.

#script 0
キャラ指定タスク起動(1, en_base.rsc)
画像ID設定(chr_64_2.png)
画像矩形設定(0, 0)
サイズ設定(16, 10)
表示オフセット設定(0, 4)
HP設定(3)
ダメージ設定(3)
ステータス設定(8, 250)
ステータス設定(6, 15)
ステータス設定(5, 30)
属性追加(画面外で停止)
属性追加(移動ベクトルを初期化する)
座標移動(0, 1600)
ステータス設定p(0, 4, 自分ID)
待機(1)
タスク移動(1)
#end

Script 1, the glide.
#script 1
向き設定(ターゲットへの向き)
アニメ設定(1, 5, 4)
角度設定(0)
速度設定(180)
#loopstart(20)
待機(1)
#if(ターゲットとのX距離 < 80)
#if(プレイヤーID1 >= 0)
ステータス設定p(3, 4, プレイヤーID1)
#endif
条件タスク移動(2, ステータス[3], >, ステータス[0])
#endif
#loopend
タスク移動(1)
#end

Script 2, the dive: the rear-up warning, then toward the point where she was, back up.
#script 2
速度設定(0)
アニメ設定(1, 1, 4)
効果音(超チャージ.wav)
座標移動(0, -600)
待機(18)
#if(プレイヤーID1 >= 0)
ステータス設定p(1, 3, プレイヤーID1)
ステータス設定p(2, 4, プレイヤーID1)
#endif
アニメ設定(0, 0, 0)
画像矩形設定(2, 0)
ステータス増減(2, 8)
#loopstart(36)
座標ポイント設定(6, ステータス[1], ステータス[2])
座標に近づける(ポジションX[6], ポジションY[6], 9)
待機(1)
ステータス設定(3, 0)
#if(プレイヤーID1 >= 0)
ステータス設定gh(3, 自分ID, プレイヤーID1)
#endif
#if(ステータス[3] == 1)
タスク移動(3)
#endif
#loopend
タスク移動(3)
#end

Script 3, the climb back to its cruising height, then 45 frames of gliding on before it looks
for the heroine again.
#script 3
画像矩形設定(0, 0)
アニメ設定(1, 3, 4)
ステータス設定p(1, 3, 自分ID)
#loopstart(50)
座標ポイント設定(6, ステータス[1], ステータス[0])
座標に近づける(ポジションX[6], ポジションY[6], 6)
待機(1)
#loopend
角度設定(0)
速度設定(180)
待機(45)
タスク移動(1)
#end
