en_golem.rsc for HARD: 24 hp, vents up to four slimes.

en_golem.rsc: furnace golem (ember foundry), a heavy walker of brick and fire. It stomps
along the ground (each step shakes the screen a little), turns at walls and ledges, and
breathes a fan of flames when the heroine is close in front. Every 4 seconds on screen its
furnace flares for 40 frames (additive glow) and it vents a slag slime (en_slime.rsc), at
most four in its life. Destroyed, it bursts in a big explosion. Waits off screen. Placed on
the tile above its floor (it is two tiles tall).
24 hp, 4 damage, 800 points.
Status cells: 0..2 scratch, 3 slimes left to vent; 4..9 en_base.rsc.

#script 0
キャラ指定タスク起動(1, en_base.rsc)
画像ID設定(chr_64_1.png)
画像矩形設定(0, 3)
サイズ設定(20, 24)
表示オフセット設定(0, -8)
HP設定(24)
ダメージ設定(4)
ステータス設定(8, 800)
ステータス設定(6, 60)
ステータス設定(5, 40)
ステータス設定(4, fx_big_explosion.rsc)
ステータス設定(3, 4)
属性追加(ブロックとのあたり判定を行う)
属性追加(画面外で停止)
属性追加(移動ベクトルを初期化する)
重力値設定(40)
座標移動(0, 700)
アニメ設定(1, 11, 4)
待機(1)
向き設定(ターゲットへの向き)
タスク起動(3)
タスク移動(1)
#end

Script 1, the walk: as the crawler's, slower, and the flame breath when she is close ahead.
#script 1
速度設定(40)
待機(1)
ステータス設定p(0, 33, 自分ID)
条件タスク移動(1, ステータス[0], ==, 0)
#if(ターゲットとのX距離 < 140)
#if(ターゲットとのY距離 < 60)
条件タスク移動(4, ターゲットへの向き, !=, 反対向き)
#endif
#endif
ステータス設定p(0, 31, 自分ID)
ステータス設定p(1, 32, 自分ID)
ステータス増減(0, ステータス[1])
条件タスク移動(2, ステータス[0], >, 0)
ステータス設定(2, 22)
#if(反対向き == 0)
ステータス設定(2, -22)
#endif
ステータス設定bl(1, ステータス[2], 28)
条件タスク移動(2, ステータス[1], <=, 0)
タスク移動(1)
#end

#script 2
向き設定(反対向き)
待機(2)
タスク移動(1)
#end

Script 3, the stomp and the venting, beside the walk.
#script 3
#loopstart(5)
待機(48)
画面振動(0, 2)
効果音(置く.wav)
待機(4)
画面振動(0, 0)
#loopend
条件タスク移動(3, ステータス[3], <=, 0)
ブレンド設定(13)
効果音(チャージ.wav)
待機(40)
ブレンド設定(1)
ステータス増減(3, -1)
効果音(ガチャ.wav)
キャラ作成(en_slime.rsc)
タスク移動(3)
#end

Script 4, the flame breath: it stops and flares for 30 frames, then a fan of five flames.
#script 4
速度設定(0)
ブレンド設定(13)
効果音(チャージ.wav)
待機(30)
ブレンド設定(1)
効果音(銃5.wav)
ショット作成(1, 2, 22, -6, 520, -200, 7, 7, 0, 2, shot.png, 1, en_shot_flame.rsc)
ショット作成(1, 2, 22, -6, 560, -100, 7, 7, 0, 2, shot.png, 1, en_shot_flame.rsc)
ショット作成(1, 2, 22, -6, 600, 0, 7, 7, 0, 2, shot.png, 1, en_shot_flame.rsc)
ショット作成(1, 2, 22, -6, 560, 100, 7, 7, 0, 2, shot.png, 1, en_shot_flame.rsc)
ショット作成(1, 2, 22, -6, 520, 200, 7, 7, 0, 2, shot.png, 1, en_shot_flame.rsc)
待機(70)
タスク移動(1)
#end
