ev_arena.rsc: the door of a boss arena. Placed on the lowest tile of the arena's entrance,
with the stage's blue value giving the distance in tiles from the entrance to the camera's
anchor. When the heroine is two tiles past the entrance, the doorway behind her is sealed
(as ev_gate.rsc fills it), the event moves to the anchor and takes three of the camera's
cells. The view follows the mean of the heroine and the three cells; with the anchor 20 tiles
into an arena that ends the map 30 tiles after its door, that mean lies beyond the map's right
edge, so the view rests on the arena, the music turns to the boss theme,
the sky darkens, and the player loses control for a second while the boss wakes
(汎用ID[1] := 1). When the boss is beaten (汎用ID[1] = 2) the camera is let go and the
music stops. Invisible; takes no part in hits.
Status cells: 0 the heroine's index, 1 her distance, 2 the gate tile, 3 the number of gate
tiles, 4 the row offset, 5 the tile read, 6 the distance to the anchor, 7 the arena state.

#script 0
座標移動(0, 1600)
ステータス設定p(6, 56, 自分ID)
ステータス設定bl(5, 0, 32)
ステータス設定(2, 14)
#if(ステータス[5] > 16)
ステータス設定(2, 30)
#endif
#if(ステータス[5] > 32)
ステータス設定(2, 46)
#endif
タスク移動(1)
#end

Script 1: wait until the heroine is well inside.
#script 1
待機(1)
ステータス設定gp(0, 汎用ID[0])
条件タスク移動(1, ステータス[0], <, 0)
ターゲット設定(ステータス[0])
条件タスク移動(1, ターゲットへの向き, ==, 1)
ステータス設定(1, ターゲットとのX距離)
条件タスク移動(1, ステータス[1], <, 64)
タスク移動(2)
#end

Script 2: seal the door, settle the camera, wake the boss.
#script 2
ステータス設定(3, 0)
ステータス設定(4, 0)
#loopstart 8
ステータス設定bl(5, 0, ステータス[4])
#if(ステータス[5] == 0)
ブロック設定(ステータス[2], 0, ステータス[4])
ステータス増減(3, 1)
ステータス増減(4, -32)
#endif
#loopend
効果音(ガチャ.wav)
キーフラグ設定(0)
#loopstart ステータス[6]
座標移動(3200, 0)
#loopend
カメラ登録
カメラ登録
カメラ登録
BGM変更(WardenBoss.mid)
背景色設定(12, 8, 16)
ゲームパラメータ設定(1, 汎用ID[1])
画面振動(3, 3)
待機(60)
画面振動(0, 0)
キーフラグ設定(1)
タスク移動(3)
#end

Script 3: wait for the end of the fight.
#script 3
待機(1)
ステータス設定gp(7, 汎用ID[1])
条件タスク移動(3, ステータス[7], !=, 2)
カメラ開放
カメラ開放
カメラ開放
BGM変更(-1)
死亡
#end
