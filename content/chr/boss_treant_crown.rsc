boss_treant_crown.rsc: the burnt crown of the Ash Treant (chr_128_1.png row 3), made with
"キャラ作成" by the treant. It rides 100 pixels above the trunk every frame and shows the pose
the trunk asks for in the trunk's status cell 5: 0 and 1 the idle sway, 2 ablaze (the fire
breath's warning), 3 withered. It is scenery: it neither hurts nor can be hurt. When the
treant falls (汎用ID[1] = 2) it blinks with it and is gone.
Status cells: 0 and 1 the trunk's position, 2 the pose, 3 the fight's state.

#script 0
画像ID設定(chr_128_1.png)
画像矩形設定(0, 3)
所属設定(1)
属性追加(描画を行う)
タスク移動(1)
#end

Script 1, every frame: follow the trunk, show its pose, watch for its end.
#script 1
ステータス設定p(0, 速度.p, 親ID)
ステータス設定p(1, 角度.p, 親ID)
ステータス増減(1, -100)
座標設定(ステータス[0], ステータス[1])
ステータス設定p(2, 42, 親ID)
画像矩形設定(ステータス[2], 3)
ステータス設定gp(3, 汎用ID[1])
条件タスク移動(2, ステータス[3], ==, 2)
待機(1)
タスク移動(1)
#end

Script 2: the treant has fallen.
#script 2
画像矩形設定(3, 3)
属性追加(点滅させる)
待機(100)
死亡
#end
