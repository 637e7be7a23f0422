marker.rsc: a sample stage-event object. It shows the checkpoint lantern of chr_64_3.png
(column 7, row 0) and otherwise only waits. Text outside the scripts is ignored by the compiler.

#script 0
待機 60
タスク移動 0
#end
