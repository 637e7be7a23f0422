boss_aimed.rsc: a boss's aimed shot: the Ash Treant's tongues of fire, the Frost Wyrm's ice
shards (the cell of shot.png is the maker's choice, in the enemy colours). Made with
"ショット作成"; on its first frame it turns toward the heroine, then flies straight, its
picture turned along its flight.
Status cells: 0 the heroine's index.

#script 0
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(ショットキャラにする)
属性追加(移動ベクトルを初期化する)
属性追加(生存エリア外で死亡)
属性追加(HPが0以下になった場合死亡)
属性追加(画像角度を角度と同期)
アニメ設定(1, 2, 4)
ステータス設定gp(0, 汎用ID[0])
#if(ステータス[0] >= 0)
ターゲット設定(ステータス[0])
角度設定(ターゲットへの角度)
#endif
タスク移動(1)
#end

#script 1
待機(1)
条件タスク移動(2, 死亡フラグ, ==, 1)
タスク移動(1)
#end

#script 2
死亡
#end
