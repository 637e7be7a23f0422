item_weapon.rsc: a weapon capsule. It makes weapon (base + blue value) available, where the
base is 0 for Mina and 8 for Rutile; the blue value is 1 or 2 (another value, as for a capsule
dropped by a foe, picks one of the two at random). Also worth 500 points.
Status cells: 0 the weapon cell, 2 scratch.

#script 0
キャラ指定タスク起動(1, item_base.rsc)
画像矩形設定(4, 0)
ステータス設定p(0, 56, 自分ID)
#if(ステータス[0] < 1)
ステータス設定r(0, 1, 2)
#endif
#if(ステータス[0] > 2)
ステータス設定r(0, 1, 2)
#endif
#if(プレイヤーモード == 1)
ステータス増減(0, 8)
#endif
タスク移動(1)
#end

#script 1
待機(1)
条件タスク移動(1, 死亡フラグ, ==, 0)
ステータス設定p(2, 22, 自分ID)
条件タスク移動(3, ステータス[2], >, 0)
武器設定(ステータス[0], 1)
スコア増減(500)
効果音(アイテム2.wav)
キャラ作成(fx_sparkle.rsc)
死亡
#end

#script 3
死亡
#end
