fx_ready.rsc: the READY banner of sys.png (banner 2). The heroine makes it when she appears
at the start of a stage (and after every miss, which starts the stage again); it stays in the
middle of the screen, above everything, through the fade-in, blinks for its last second and
is gone after about two and a half seconds. Takes no part in hits.
Status cells: 0 and 1 the screen position, 2 frames left.

#script 0
画像ID設定(sys.png)
画像矩形設定(0, 2)
パラメータ設定(9, 57, 自分ID)
ステータス設定(2, 150)
タスク起動(1)
待機(1)
属性追加(描画を行う)
#end

#script 1
ステータス設定(0, 画面左端)
ステータス増減(0, 480)
ステータス設定(1, 画面上端)
ステータス増減(1, 200)
座標設定(ステータス[0], ステータス[1])
ステータス増減(2, -1)
#if(ステータス[2] == 60)
属性追加(点滅させる)
#endif
条件タスク移動(2, ステータス[2], <, 1)
待機(1)
タスク移動(1)
#end

#script 2
死亡
#end
