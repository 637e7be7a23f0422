#script 0
#script 0
ƒLƒƒƒ‰ì¬(b_helper.rsc, 32, 0)
ƒLƒƒƒ‰ì¬(a_fuzz.rsc, 0, 0)
ƒ^[ƒQƒbƒgİ_helper.rsc, 32, 0)
ƒLƒƒƒ‰ì¬(a_fuzz.rsc, 0, 0)
ƒ^[ƒQƒbƒgİ’è(ƒvƒŒƒCƒ„[ID1)
ƒ^[ƒQƒbƒg‚ÖŠp“x‚ğ’²®(10)
‘¬“xİ’è(200#l,opstart(3)
ƒXƒNƒ[ƒ‹’†S[ƒ - ‘Œ8(01#,)
ƒ{ƒX“o˜^
‘Ò‹ - )
ƒuƒŒƒCƒN(64)
ƒ^ƒXƒNˆÚ“®(1)
W, 10)
ƒ_ƒ[ƒ) 
loopend
Wİ’è(1#end)
#end

