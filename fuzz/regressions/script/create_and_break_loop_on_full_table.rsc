#script 0
キャラ作成(b_helper作成(a_fuzz.rs2)
ブレイク(64)
タスク移動(1)

プレイヤー更新ュナ
待機(1)
-^スク移動(1)
#end
#scriptwait until the heroine is well ins
