fx_big_explosion.rsc: the end of a boss. Made with "キャラ作成" by the boss; it places itself
at its parent and for about a second sets off small explosions at random points up to 64
pixels around it, with the screen shaking and the game slowed down, then puts both back and
is gone. Invisible itself.
Status cells: 0 and 1 the centre, 2 and 3 the offset of the next blast.

#script 0
#if(親ID != -1)
ステータス設定p(0, 速度.p, 親ID)
ステータス設定p(1, 角度.p, 親ID)
#endif
画面振動(10, 10)
スロー設定(1)
#loopstart 12
座標設定(ステータス[0], ステータス[1])
ステータス設定r(2, -6400, 6400)
ステータス設定r(3, -6400, 6400)
座標移動(ステータス[2], ステータス[3])
キャラ作成(fx_explosion.rsc)
待機(5)
#loopend
座標設定(ステータス[0], ステータス[1])
キャラ作成(fx_explosion.rsc)
画面振動(0, 0)
スロー設定(0)
待機(30)
死亡
#end
