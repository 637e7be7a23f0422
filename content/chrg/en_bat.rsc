en_bat.rsc for GOD: 4 hp, 3 damage, a 14-frame wind-up and a much faster swoop from further away.

en_bat.rsc: cinder bat (ash forest), a flier that drifts toward the heroine on a wavy path.
When she is close below it, it hangs still flapping hard and glowing for 14 frames, then
swoops at her and climbs back up. Waits off screen. Slides along walls.
4 hp, 3 damage, 150 points.
Status cells: 0 the wave angle, 1 and 2 the heroine's y and its own in the dive (the climb
point after it), 3 scratch; 4..9 en_base.rsc.

#script 0
キャラ指定タスク起動(1, en_base.rsc)
画像ID設定(chr_64_0.png)
画像矩形設定(0, 1)
サイズ設定(14, 10)
表示オフセット設定(0, 5)
HP設定(4)
ダメージ設定(3)
ステータス設定(8, 150)
ステータス設定(6, 10)
ステータス設定(5, 20)
属性追加(ブロックとのあたり判定を行う)
属性追加(画面外で停止)
属性追加(移動ベクトルを初期化する)
座標移動(0, 1600)
待機(1)
タスク移動(1)
#end

Script 1, the wave: the heading swings 45 degrees up and down around the heroine's side;
after each swing it looks whether she is near enough below for the swoop.
#script 1
向き設定(ターゲットへの向き)
アニメ設定(1, 4, 4)
ブレンド設定(1)
速度設定(130)
ステータス設定(0, -450)
#loopstart(2)
#loopstart(15)
ステータス増減(0, 60)
角度設定(ステータス[0])
待機(2)
#loopend
#loopstart(15)
ステータス増減(0, -60)
角度設定(ステータス[0])
待機(2)
#loopend
#if(ターゲットとのX距離 < 200)
#if(プレイヤーID1 >= 0)
ステータス設定p(1, 4, プレイヤーID1)
#endif
ステータス設定p(2, 4, 自分ID)
ステータス増減(2, 24)
条件タスク移動(2, ステータス[1], >, ステータス[2])
#endif
#loopend
タスク移動(1)
#end

Script 2, the swoop: the wind-up (still, fast wings, additive glow), then a dive along the line
to the heroine until it is down at her height or strikes the ground (at most 50 frames).
#script 2
速度設定(0)
アニメ設定(1, 1, 4)
ブレンド設定(13)
効果音(チャージ.wav)
待機(14)
ブレンド設定(1)
向き設定(ターゲットへの向き)
角度設定(ターゲットへの角度)
速度設定(600)
#if(プレイヤーID1 >= 0)
ステータス設定p(1, 4, プレイヤーID1)
#endif
#loopstart(50)
待機(1)
ステータス設定p(2, 4, 自分ID)
条件タスク移動(3, ステータス[2], >=, ステータス[1])
ステータス設定p(3, 33, 自分ID)
条件タスク移動(3, ステータス[3], ==, 1)
#loopend
タスク移動(3)
#end

Script 3, the climb: it eases up to 140 pixels above where the dive ended.
#script 3
速度設定(0)
アニメ設定(1, 3, 4)
ステータス設定p(1, 3, 自分ID)
ステータス設定p(2, 4, 自分ID)
ステータス増減(2, -140)
#loopstart(40)
座標ポイント設定(2, ステータス[1], ステータス[2])
座標に近づける(ポジションX[2], ポジションY[2], 5)
待機(1)
#loopend
タスク移動(1)
#end
