dev_target.rsc: a still target for trying the heroines' weapons on the test ground (not part
of the game). Group 1, 30 hp, hurts on touch (damage 2), shows its hp loss by flashing, and
explodes at 0 hp.

#script 0
所属設定(1)
サイズ設定(16, 16)
HP設定(30)
ダメージ設定(2)
画像ID設定(chr_64_3.png)
画像矩形設定(4, 1)
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
座標移動(0, 1600)
待機(1)
条件タスク移動(1, 死亡フラグ, ==, 1)
タスク移動(2)
#end

#script 2
待機(1)
条件タスク移動(1, 死亡フラグ, ==, 1)
タスク移動(2)
#end

#script 1
キャラ作成(fx_explosion.rsc)
キャラ作成(item_heal.rsc)
スコア増減(100)
死亡
#end
