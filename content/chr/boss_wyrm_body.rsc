boss_wyrm_body.rsc: a segment of the Frost Wyrm's body (chr_128_1.png column 0 row 1; the
last one is the tail, column 1). The head makes the first segment with "キャラ作成"; each
segment makes the next until there are four and a tail. Every frame a segment eases toward
a point a little below the one before it and behind it (on the side away from where the head
looks), so the body hangs and trails behind the head's flight. Its scales turn shots (they hit it
and are gone, it takes no harm) and it hurts on touch (2). When the head is gone (汎用ID[3]
no longer holds a character) every segment bursts.
Status cells: 0 and 1 the point it eases toward, 2 the head's facing, 3 the head, 8 the depth (1 for the
first segment).

#script 0
ステータス設定p(8, 45, 親ID)
ステータス増減(8, 1)
ステータス設定p(0, 速度.p, 親ID)
ステータス設定p(1, 角度.p, 親ID)
座標設定(ステータス[0], ステータス[1])
画像ID設定(chr_128_1.png)
画像矩形設定(0, 1)
サイズ設定(22, 22)
所属設定(1)
最大HP設定(-1)
HP設定(9999)
ダメージ設定(2)
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
#if(ステータス[8] < 5)
キャラ作成(boss_wyrm_body.rsc)
#endif
#if(ステータス[8] == 5)
画像矩形設定(1, 1)
#endif
タスク移動(1)
#end

#script 1
待機(1)
ステータス設定gp(3, 汎用ID[3])
条件タスク移動(2, ステータス[3], <, 0)
ステータス設定p(0, 速度.p, 親ID)
ステータス設定p(1, 角度.p, 親ID)
ステータス設定p(2, 21, ステータス[3])
#if(ステータス[2] == 1)
ステータス増減(0, 34)
#endif
#if(ステータス[2] == 0)
ステータス増減(0, -34)
#endif
ステータス増減(1, 14)
座標に近づける(ステータス[0], ステータス[1], 12)
タスク移動(1)
#end

#script 2
属性削除(キャラとのあたり判定を行う)
待機(ステータス[8])
待機(ステータス[8])
キャラ作成(fx_explosion.rsc)
死亡
#end
