en_knight.rsc: hollow knight (ash forest), an armoured walker that holds a glowing ward
(en_shield.rsc) before it: shots from the front are stopped, so the heroine must hit it from
behind or from above. It marches slowly, turns at walls and ledges, and
turns to face her when she is behind it (pausing). When she is close in front it blinks for
24 frames and thrusts forward. Waits off screen. Placed on the tile above its floor.
8 hp, 3 damage (4 in the thrust), 300 points.
Status cells: 0..3 scratch of the walk; 4..9 en_base.rsc.

#script 0
キャラ指定タスク起動(1, en_base.rsc)
画像ID設定(chr_64_0.png)
画像矩形設定(0, 2)
サイズ設定(12, 24)
表示オフセット設定(0, -6)
HP設定(8)
ダメージ設定(3)
ステータス設定(8, 300)
ステータス設定(6, 35)
ステータス設定(5, 25)
属性追加(ブロックとのあたり判定を行う)
属性追加(画面外で停止)
属性追加(移動ベクトルを初期化する)
重力値設定(40)
座標移動(0, 700)
キャラ作成(en_shield.rsc)
パラメータ設定(3, 57, 生成ID)
アニメ設定(1, 9, 3)
待機(1)
向き設定(ターゲットへの向き)
タスク移動(1)
#end

Script 1, once per frame on the ground: the thrust when the heroine is close in front; a turn
toward her when she is behind within 260 pixels; a turn at walls and ledges.
#script 1
速度設定(50)
待機(1)
ステータス設定p(0, 33, 自分ID)
条件タスク移動(1, ステータス[0], ==, 0)
#if(ターゲットとのY距離 < 48)
#if(ターゲットとのX距離 < 110)
条件タスク移動(3, ターゲットへの向き, !=, 反対向き)
#endif
#if(ターゲットとのX距離 < 260)
条件タスク移動(4, ターゲットへの向き, ==, 反対向き)
#endif
#endif
ステータス設定p(0, 31, 自分ID)
ステータス設定p(1, 32, 自分ID)
ステータス増減(0, ステータス[1])
条件タスク移動(2, ステータス[0], >, 0)
ステータス設定(3, 14)
#if(反対向き == 0)
ステータス設定(3, -14)
#endif
ステータス設定bl(2, ステータス[3], 28)
条件タスク移動(2, ステータス[2], <=, 0)
タスク移動(1)
#end

#script 2
向き設定(反対向き)
待機(2)
タスク移動(1)
#end

Script 3, the thrust: still and blinking (the wind-up), then the thrust pose and a lunge that
eases to a point 56 pixels ahead (position point 5).
#script 3
速度設定(0)
アニメ設定(0, 0, 0)
画像矩形設定(0, 2)
属性追加(点滅させる)
効果音(展開.wav)
待機(24)
属性削除(点滅させる)
画像矩形設定(3, 2)
ダメージ設定(4)
ステータス設定p(0, 3, 自分ID)
ステータス設定p(1, 4, 自分ID)
ステータス設定(2, 56)
#if(反対向き == 0)
ステータス設定(2, -56)
#endif
ステータス増減(0, ステータス[2])
#loopstart(12)
座標ポイント設定(5, ステータス[0], ステータス[1])
座標に近づける(ポジションX[5], ポジションY[5], 22)
待機(1)
#loopend
待機(22)
ダメージ設定(3)
画像矩形設定(0, 2)
アニメ設定(1, 9, 3)
タスク移動(1)
#end

Script 4, the turn toward the heroine behind it: a pause first, so she can slip past.
#script 4
速度設定(0)
待機(30)
向き設定(ターゲットへの向き)
タスク移動(1)
#end
