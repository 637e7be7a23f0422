ev_gate.rsc: a sealed doorway. Placed on the lowest tile of an opening, it fills the opening
upward with glowing gate blocks (the world's "glowing block" tile) until it meets a solid tile
(at most 8 tiles), and waits for the switch named by the stage's blue value (スイッチ[0] ..
スイッチ[5]). When the switch is set it opens with a clunk, from the top down. The world is
told by the ground tile under the gate: block cells 1..15 are the ash forest, 17..31 the
foundry and 33..47 the sky citadel. Invisible itself; takes no part in hits.
Status cells: 0 the switch's game parameter index, 1 the switch value, 2 the gate tile,
3 the number of gate tiles, 4 the row offset in pixels, 5 the tile read.

#script 0
ステータス設定p(0, 56, 自分ID)
ステータス増減(0, スイッチ[0])
座標移動(0, 1600)
ステータス設定bl(5, 0, 32)
ステータス設定(2, 14)
#if(ステータス[5] > 16)
ステータス設定(2, 30)
#endif
#if(ステータス[5] > 32)
ステータス設定(2, 46)
#endif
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
タスク移動(1)
#end

Script 1: wait for the switch.
#script 1
待機(1)
ステータス設定gp(1, ステータス[0])
条件タスク移動(1, ステータス[1], !=, 1)
タスク移動(2)
#end

Script 2: open from the top down.
#script 2
効果音(ガチャ.wav)
画面振動(4, 4)
ステータス設定(4, 0)
#loopstart ステータス[3]
ステータス増減(4, -32)
#loopend
#loopstart ステータス[3]
ステータス増減(4, 32)
ブロック設定(0, 0, ステータス[4])
キャラ作成(fx_spark.rsc)
待機(6)
#loopend
画面振動(0, 0)
死亡
#end
