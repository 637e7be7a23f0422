en_base.rsc: what every foe shares. The foe kinds start these scripts on themselves with
"キャラ指定タスク起動"; placed on its own this kind removes itself.
  1 set-up, then the watch of script 2: the hostile side (group 1), a target (the heroine,
    whose index "ステータス設定gp" reads from general ID 0), drawn, hit by the heroine's
    shots, the death flag at 0 hp. Starts the watch.
  2 once per frame: keeps the heroine as target and waits for the death flag.
  3 the death: every other task of the foe stops; a foe that only left the world (hp left)
    goes silently; one destroyed by the heroine explodes (fx_explosion.rsc sounds the blast,
    once), adds its score, counts itself in general ID 4 (foes destroyed; kept across stages
    like every game parameter, so an event that wants a count per stage clears it first),
    makes the kind in cell 4 (a split or a big blast) and by chance drops an item.
Status cells every foe keeps for these scripts:
  4 the kind made when it is destroyed (0 = none)
  5 the chance, in percent, of a score gem
  6 the chance, in percent, of a life capsule (rolled first)
  7 scratch of the death
  8 the score it is worth
  9 the heroine's index
Cells 0..3 belong to the foe kind.

#script 0
死亡
#end

#script 1
所属設定(1)
ステータス設定gp(9, 汎用ID[0])
ターゲット設定(ステータス[9])
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
タスク移動(2)
#end

#script 2
ターゲット設定(プレイヤーID1)
条件タスク移動(3, 死亡フラグ, ==, 1)
待機(1)
タスク移動(2)
#end

#script 3
タスク排他処理
属性削除(キャラとのあたり判定を行う)
ステータス設定p(7, 22, 自分ID)
条件タスク移動(4, ステータス[7], >, 0)
キャラ作成(fx_explosion.rsc)
スコア増減(ステータス[8])
ステータス設定gp(7, 汎用ID[4])
ステータス増減(7, 1)
ゲームパラメータ設定(ステータス[7], 汎用ID[4])
#if(ステータス[4] > 0)
キャラ作成(ステータス[4])
#endif
ステータス設定r(7, 1, 100)
#if(ステータス[7] <= ステータス[6])
キャラ作成(item_heal.rsc)
#endif
#if(ステータス[7] > ステータス[6])
ステータス増減(7, ステータス[5])
#if(ステータス[7] > 100)
キャラ作成(item_score.rsc)
#endif
#endif
死亡
#end

#script 4
死亡
#end
