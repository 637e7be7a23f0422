boss_debris.rsc: a burning crate shaken loose from the foundry ceiling by a slam (block.png,
the foundry's crate tile), made with "キャラ作成". It drops from the top of the screen a
little beside its maker, tumbling, hurts on touch (1) and breaks on the floor. It can be
shot to pieces (2 hp) for a few points.
Status cells: 0 x, 1 y, 2 the side offset.

#script 0
ステータス設定p(0, 速度.p, 親ID)
ステータス設定r(2, -160, 160)
ステータス増減(0, ステータス[2])
ステータス設定(1, 画面上端)
座標設定(ステータス[0], ステータス[1])
画像ID設定(block.png)
画像矩形設定(12, 1)
サイズ設定(14, 14)
所属設定(1)
HP設定(2)
ダメージ設定(1)
重力値設定(20)
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(ブロックとのあたり判定を行う)
属性追加(ブロックに触れると死亡)
属性追加(HPが0以下になった場合死亡)
属性追加(生存エリア外で死亡)
タスク移動(1)
#end

#script 1
パラメータ増減(15, 16, 自分ID)
待機(1)
条件タスク移動(2, 死亡フラグ, ==, 1)
タスク移動(1)
#end

#script 2
ステータス設定p(2, 22, 自分ID)
#if(ステータス[2] <= 0)
スコア増減(50)
#endif
キャラ作成(fx_explosion.rsc)
死亡
#end
