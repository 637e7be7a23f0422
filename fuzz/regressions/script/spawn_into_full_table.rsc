#script 0
#loopstart(2000)
キャラ作成(a_fuzz.rsc, 0, 0)
ショット作成(b_helper.rsc, 0, 0, 0, 0)
#loopend
#end
#script 1
タスク起動(1)
タスク起動(2)
#end
#script 2
死亡
#end
