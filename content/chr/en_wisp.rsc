en_wisp.rsc: ember wisp (ash forest), a floating flame that bobs where it was placed. Every
2.5 seconds while the heroine is within 420 pixels it swells and glows for 30 frames, then
looses a homing ember (en_shot_ember.rsc, turning 2 degrees a frame) that curls toward her.
It never touches walls. Waits off screen.
3 hp, 2 damage, 200 points.
Status cells: 0 home x, 1 home y, 2 the bob target y; 4..9 en_base.rsc.

#script 0
キャラ指定タスク起動(1, en_base.rsc)
画像ID設定(chr_64_0.png)
画像矩形設定(0, 3)
サイズ設定(12, 14)
表示オフセット設定(0, -2)
HP設定(3)
ダメージ設定(2)
ステータス設定(8, 200)
ステータス設定(6, 20)
ステータス設定(5, 20)
属性追加(画面外で停止)
属性追加(移動ベクトルを初期化する)
座標移動(0, 1600)
ステータス設定p(0, 3, 自分ID)
ステータス設定p(1, 4, 自分ID)
アニメ設定(1, 5, 4)
タスク起動(2)
待機(60)
タスク移動(1)
#end

Script 1, the attack cycle.
#script 1
待機(150)
条件タスク移動(1, ターゲットとのX距離, >, 420)
向き設定(ターゲットへの向き)
アニメ設定(1, 1, 4)
ブレンド設定(13)
効果音(チャージ.wav)
待機(30)
ブレンド設定(1)
アニメ設定(1, 5, 4)
効果音(銃8.wav)
ショット作成(20, 2, 10, -10, 300, -600, 6, 6, 8, 5, shot.png, 1, en_shot_ember.rsc)
タスク移動(1)
#end

Script 2, the bob: it eases up and down 10 pixels around its home (through position point 0).
#script 2
ステータス設定(2, ステータス[1])
ステータス増減(2, -10)
#loopstart(40)
座標ポイント設定(0, ステータス[0], ステータス[2])
座標に近づける(ポジションX[0], ポジションY[0], 6)
待機(1)
#loopend
ステータス増減(2, 20)
#loopstart(40)
座標ポイント設定(0, ステータス[0], ステータス[2])
座標に近づける(ポジションX[0], ポジションY[0], 6)
待機(1)
#loopend
タスク移動(2)
#end
