#script 0
‘Ò‹@ (30)
#if a==b
#loopstart
#loopend
#endif
#endif
#loopend
#script
#script 150
#script -1
Œø‰Ê‰¹(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22)
‚È‚¼
#end
#end
#loopstart(2)
#loopstart(2)
#loopstart(2)
#loopstart(2)
#loopstart(2)
#loopstart(2)
#loopstart(2)
#loopstart(2)
#loopstart(2)
‘Ò‹@(0)
