boss_ember.rsc: a glowing ember lobbed by the Ash Treant (the big pellet of shot.png, enemy
colours). Made with "ショット作成", which gives it its hp, damage, speed, angle and look; it
falls in an arc and bursts on the ground or on the heroine.

#script 0
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(ショットキャラにする)
属性追加(移動ベクトルを初期化する)
属性追加(生存エリア外で死亡)
属性追加(ブロックとのあたり判定を行う)
属性追加(ブロックに触れると死亡)
属性追加(HPが0以下になった場合死亡)
重力値設定(14)
アニメ設定(1, 3, 4)
タスク移動(1)
#end

#script 1
待機(1)
条件タスク移動(2, 死亡フラグ, ==, 1)
タスク移動(1)
#end

#script 2
キャラ作成(fx_spark.rsc)
死亡
#end
