item_life.rsc: the warden's ribbon, the rare big pickup. The script language has no command
that reaches the stock of lives, so the ribbon gives what a life is worth at the end of the
game instead: 10000 points, and it fills the heroine's hp.
Status cells: 2 scratch.

#script 0
キャラ指定タスク起動(1, item_base.rsc)
画像矩形設定(2, 0)
タスク移動(1)
#end

#script 1
待機(1)
条件タスク移動(1, 死亡フラグ, ==, 0)
ステータス設定p(2, 22, 自分ID)
条件タスク移動(3, ステータス[2], >, 0)
#if(プレイヤーID1 >= 0)
パラメータ増減(99, 22, プレイヤーID1)
#endif
スコア増減(10000)
効果音(アイテム2.wav)
キャラ作成(fx_sparkle.rsc)
死亡
#end

#script 3
死亡
#end
