item_heal.rsc: a life capsule. The stage's blue value picks the size: 0 a small capsule that
gives back 8 hp, 1 or more a large one that fills the heroine's hp. Dropped by foes it is
always small.
Status cells: 0 the size, 2 scratch.

#script 0
キャラ指定タスク起動(1, item_base.rsc)
ステータス設定p(0, 56, 自分ID)
画像矩形設定(0, 0)
#if(ステータス[0] > 0)
画像矩形設定(1, 0)
#endif
タスク移動(1)
#end

Script 1, once per frame: waits for the pickup (the death flag with hp 0; with hp left the
item only fell out of the world).
#script 1
待機(1)
条件タスク移動(1, 死亡フラグ, ==, 0)
ステータス設定p(2, 22, 自分ID)
条件タスク移動(3, ステータス[2], >, 0)
#if(ステータス[0] > 0)
#if(プレイヤーID1 >= 0)
パラメータ増減(99, 22, プレイヤーID1)
#endif
#endif
#if(ステータス[0] < 1)
#if(プレイヤーID1 >= 0)
パラメータ増減(8, 22, プレイヤーID1)
#endif
#endif
効果音(アイテム.wav)
キャラ作成(fx_sparkle.rsc)
死亡
#end

#script 3
死亡
#end
