en_turret.rsc: wall turret (ember foundry), an armoured dome bolted to the floor. It turns to
the heroine's side, sets its barrel to the nearest of four elevations (60 and 30 degrees up,
level, 30 down; "ターゲットへの角度" read against its facing), blinks for 20 frames and fires
a big pellet along the barrel every 2 seconds while she is within 520 pixels.
Waits off screen. Placed on the tile above its floor. Never moves.
6 hp, 2 damage, 300 points.
Status cells: 0 the angle to the heroine, 1 the barrel (the picture's column), 2 and 3 the
muzzle offset; 4..9 en_base.rsc.

#script 0
キャラ指定タスク起動(1, en_base.rsc)
画像ID設定(chr_64_1.png)
画像矩形設定(2, 2)
サイズ設定(16, 14)
表示オフセット設定(0, -14)
HP設定(6)
ダメージ設定(2)
ステータス設定(8, 300)
ステータス設定(6, 25)
ステータス設定(5, 25)
属性追加(画面外で停止)
座標移動(0, 1800)
待機(1)
タスク移動(1)
#end

#script 1
待機(40)
条件タスク移動(1, ターゲットとのX距離, >, 520)
タスク起動(2)
待機(10)
属性追加(点滅させる)
待機(20)
属性削除(点滅させる)
タスク起動(2)
待機(1)
効果音(銃2.wav)
タスク起動(3)
待機(30)
タスク移動(1)
#end

Script 2, the aim: the barrel column from the angle to the heroine. Facing right a negative
angle is up; facing left a positive one is.
#script 2
向き設定(ターゲットへの向き)
ステータス設定(0, ターゲットへの角度)
ステータス設定(1, 3)
#if(反対向き == 1)
#if(ステータス[0] <= 150)
ステータス設定(1, 2)
#endif
#if(ステータス[0] <= -150)
ステータス設定(1, 1)
#endif
#if(ステータス[0] <= -450)
ステータス設定(1, 0)
#endif
#endif
#if(反対向き == 0)
#if(ステータス[0] >= -150)
ステータス設定(1, 2)
#endif
#if(ステータス[0] >= 150)
ステータス設定(1, 1)
#endif
#if(ステータス[0] >= 450)
ステータス設定(1, 0)
#endif
#endif
画像矩形設定(ステータス[1], -1)
#end

Script 3, the shot along the barrel ("ショット作成" mirrors the angle for a left-facing maker).
#script 3
#if(ステータス[1] == 0)
ショット作成(1, 2, 12, -30, 420, -600, 7, 7, 0, 1, shot.png, 1, en_shot_pellet.rsc)
#endif
#if(ステータス[1] == 1)
ショット作成(1, 2, 18, -22, 420, -300, 7, 7, 0, 1, shot.png, 1, en_shot_pellet.rsc)
#endif
#if(ステータス[1] == 2)
ショット作成(1, 2, 22, -12, 420, 0, 7, 7, 0, 1, shot.png, 1, en_shot_pellet.rsc)
#endif
#if(ステータス[1] == 3)
ショット作成(1, 2, 20, -4, 420, 300, 7, 7, 0, 1, shot.png, 1, en_shot_pellet.rsc)
#endif
#end
