#script 0
#loopstart(3)
待機(1)
#if(ステータス[0] == 1)
死亡
#endif
ステータス増減(0, 1)
#loopend
#end
