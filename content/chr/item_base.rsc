item_base.rsc: what every pickup shares; the item kinds start these scripts on themselves with
"キャラ指定タスク起動". Placed on its own it removes itself.
  1 set-up: a 24 x 24 item box with 1 hp (the engine takes it to 0 when player 0 touches
    it, which raises the death flag). An item placed by the stage (no parent) sits in the
    middle of its tile. An item made by a falling foe (it has a parent) starts at the foe,
    hops up, falls onto the ground, and is marked as dropped in status cell 9: it blinks
    after 420 frames and is gone after 540.
  2 the gentle bob, drawn only (the box stays still).
  3 a dropped item that falls into a pit is gone once it is below the map.
Status cells of the item: 9 is 1 for a dropped item, 7 and 8 scratch of these scripts; cells
0..6 belong to the item kind.

#script 0
死亡
#end

#script 1
サイズ設定(12, 12)
HP設定(1)
画像ID設定(chr_64_3.png)
属性追加(HPが0以下になった場合死亡)
属性追加(アイテムキャラにする)
タスク起動(2)
#if(親ID == -1)
座標移動(0, 1600)
属性追加(描画を行う)
タスク終了
#endif
ステータス設定(9, 1)
ステータス設定p(7, 速度.p, 親ID)
ステータス設定p(8, 角度.p, 親ID)
座標設定(ステータス[7], ステータス[8])
属性追加(描画を行う)
属性追加(ブロックとのあたり判定を行う)
属性追加(移動ベクトルを初期化する)
属性追加(生存エリア外で死亡)
重力値設定(25)
パラメータ設定(-4, 9, 自分ID)
タスク起動(3)
待機(420)
属性追加(点滅させる)
待機(120)
死亡
#end

#script 2
表示オフセット設定(0, 0)
待機(6)
表示オフセット設定(0, -1)
待機(6)
表示オフセット設定(0, -2)
待機(6)
表示オフセット設定(0, -3)
待機(6)
表示オフセット設定(0, -2)
待機(6)
表示オフセット設定(0, -1)
待機(6)
タスク移動(2)
#end

#script 3
ステータス設定p(8, 角度.p, 自分ID)
条件タスク移動(4, ステータス[8], >, マップ下端)
待機(1)
タスク移動(3)
#end

#script 4
死亡
#end
