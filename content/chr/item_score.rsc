item_score.rsc: a score gem. Worth 500 points, 1000 with blue value 1, 5000 with blue value 2
or more.
Status cells: 0 the blue value, 2 scratch.

#script 0
キャラ指定タスク起動(1, item_base.rsc)
画像矩形設定(3, 0)
ステータス設定p(0, 56, 自分ID)
タスク移動(1)
#end

#script 1
待機(1)
条件タスク移動(1, 死亡フラグ, ==, 0)
ステータス設定p(2, 22, 自分ID)
条件タスク移動(3, ステータス[2], >, 0)
#if(ステータス[0] < 1)
スコア増減(500)
#endif
#if(ステータス[0] == 1)
スコア増減(1000)
#endif
#if(ステータス[0] > 1)
スコア増減(5000)
#endif
効果音(アイテム.wav)
キャラ作成(fx_sparkle.rsc)
死亡
#end

#script 3
死亡
#end
