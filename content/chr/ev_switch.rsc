ev_switch.rsc: a star of warding floating over its tile. When the heroine touches it, it sets
the gate switch named by the stage's blue value (0..5: スイッチ[0]..スイッチ[5]) to 1 and is
gone; the gates waiting for that switch open. Takes no part in character hits.
Status cells: 0 the switch's game parameter index, 1 the heroine's index, 2 the touch test.

#script 0
画像ID設定(chr_64_3.png)
画像矩形設定(5, 0)
サイズ設定(14, 14)
座標移動(0, 1600)
属性追加(描画を行う)
ステータス設定p(0, 56, 自分ID)
ステータス増減(0, スイッチ[0])
タスク起動(2)
タスク移動(1)
#end

#script 1
待機(1)
ステータス設定gp(1, 汎用ID[0])
条件タスク移動(1, ステータス[1], <, 0)
ステータス設定p(2, 死亡フラグ.p, ステータス[1])
条件タスク移動(1, ステータス[2], !=, 1)
ステータス設定gh(2, 自分ID, ステータス[1])
条件タスク移動(3, ステータス[2], ==, 1)
タスク移動(1)
#end

Script 2: a slow bob, to catch the eye.
#script 2
表示オフセット設定(0, -2)
待機(10)
表示オフセット設定(0, -4)
待機(10)
表示オフセット設定(0, -2)
待機(10)
表示オフセット設定(0, 0)
待機(10)
タスク移動(2)
#end

#script 3
ゲームパラメータ設定(1, ステータス[0])
効果音(アイテム.wav)
スコア増減(200)
キャラ作成(fx_sparkle.rsc)
死亡
#end
