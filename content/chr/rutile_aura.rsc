rutile_aura.rsc: the glow around Rutile's gauntlet while her frost buster charges. Made by
her with "キャラ作成"; it follows her hand (her position is position point 7), shows the gathering frost until the charge
reaches 90 frames and the full aura from then on, and goes when the charge (the parent's
status cell 2) drops below 30. Takes no part in hits.
Status cells: 0 x, 1 y, 2 charge, 3 facing of the parent.

#script 0
画像ID設定(chr_64_4.png)
画像矩形設定(0, 3)
ブレンド設定(2)
パラメータ設定(3, 57, 自分ID)
アニメ設定(1, 2, 4)
タスク起動(1)
待機(1)
属性追加(描画を行う)
#end

#script 1
ステータス設定p(2, 39, 親ID)
条件タスク移動(3, ステータス[2], <, 30)
#if(ステータス[2] >= 90)
画像矩形設定(4, 3)
#endif
ステータス設定(0, ポジションX[7])
ステータス設定(1, ポジションY[7])
ステータス増減(1, -6)
ステータス設定p(3, 21, 親ID)
#if(ステータス[3] == 0)
ステータス増減(0, 22)
#endif
#if(ステータス[3] == 1)
ステータス増減(0, -22)
#endif
座標に近づける(ステータス[0], ステータス[1], 100)
待機(1)
タスク移動(1)
#end

#script 3
死亡
#end
