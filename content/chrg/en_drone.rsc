en_drone.rsc for GOD: 8 hp, two fans of five fast pellets every 1.5 seconds.

en_drone.rsc: bolt drone (ember foundry), a hovering machine that keeps above and ahead of
the heroine (easing toward a point 200 pixels to her side and 150 above) and every 1.5 seconds
blinks for 20 frames, then fires two fans of pellets (five, then four between them) aimed at her. Passes over walls.
Waits off screen until first seen.
8 hp, 2 damage, 250 points.
Status cells: 0, 1 the point it eases to, 2 scratch; 4..9 en_base.rsc.

#script 0
キャラ指定タスク起動(1, en_base.rsc)
画像ID設定(chr_64_1.png)
画像矩形設定(0, 0)
サイズ設定(14, 14)
表示オフセット設定(0, 2)
HP設定(8)
ダメージ設定(2)
ステータス設定(8, 250)
ステータス設定(6, 20)
ステータス設定(5, 25)
属性追加(画面外で停止)
属性追加(移動ベクトルを初期化する)
座標移動(0, 1600)
アニメ設定(1, 3, 4)
待機(1)
タスク起動(2)
タスク移動(1)
#end

Script 1, the attack cycle: the blink is the warning.
#script 1
待機(70)
条件タスク移動(1, ターゲットとのX距離, >, 480)
属性追加(点滅させる)
待機(20)
属性削除(点滅させる)
効果音(銃7.wav)
ショット作成(2, 2, 0, 8, 520, -300, 5, 5, 0, 1, shot.png, 1, en_shot_pellet.rsc)
ショット作成(2, 2, 0, 8, 520, -150, 5, 5, 0, 1, shot.png, 1, en_shot_pellet.rsc)
ショット作成(2, 2, 0, 8, 520, 0, 5, 5, 0, 1, shot.png, 1, en_shot_pellet.rsc)
ショット作成(2, 2, 0, 8, 520, 150, 5, 5, 0, 1, shot.png, 1, en_shot_pellet.rsc)
ショット作成(2, 2, 0, 8, 520, 300, 5, 5, 0, 1, shot.png, 1, en_shot_pellet.rsc)
待機(12)
ショット作成(2, 2, 0, 8, 520, -225, 5, 5, 0, 1, shot.png, 1, en_shot_pellet.rsc)
ショット作成(2, 2, 0, 8, 520, -75, 5, 5, 0, 1, shot.png, 1, en_shot_pellet.rsc)
ショット作成(2, 2, 0, 8, 520, 75, 5, 5, 0, 1, shot.png, 1, en_shot_pellet.rsc)
ショット作成(2, 2, 0, 8, 520, 225, 5, 5, 0, 1, shot.png, 1, en_shot_pellet.rsc)
タスク移動(1)
#end

Script 2, once per frame: the hover point 200 pixels to the heroine's side and 150 above her,
kept between 64 pixels below the top of the screen and 96 above its bottom, eased toward by
2 percent of the gap (through position point 6).
#script 2
#if(プレイヤーID1 < 0)
待機(1)
タスク移動(2)
#endif
向き設定(ターゲットへの向き)
ステータス設定p(0, 3, プレイヤーID1)
ステータス設定p(1, 4, プレイヤーID1)
ステータス増減(1, -150)
ステータス設定(2, 200)
#if(ターゲットへの向き == 右向き)
ステータス設定(2, -200)
#endif
ステータス増減(0, ステータス[2])
ステータス設定(2, 画面上端)
ステータス増減(2, 64)
#if(ステータス[1] < ステータス[2])
ステータス設定(1, ステータス[2])
#endif
ステータス設定(2, 画面下端)
ステータス増減(2, -96)
#if(ステータス[1] > ステータス[2])
ステータス設定(1, ステータス[2])
#endif
座標ポイント設定(6, ステータス[0], ステータス[1])
座標に近づける(ポジションX[6], ポジションY[6], 2)
待機(1)
タスク移動(2)
#end
