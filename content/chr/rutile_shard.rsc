rutile_shard.rsc: a seeker shard of Rutile. On its first frame it looks through the whole
character table for the nearest live foe that can hurt (the other group, damage above 0, hp above 0)
within the screen's reach and makes it its target; then it turns toward the target a little
every frame ("ターゲットへ角度を調整"), looking again when the target is gone. Dies on the
first hit or wall (with a spark), outside the live area (it may swing off the screen and
come back), or after 3 seconds.
Status cells: 0 scratch, 1 frames left, 4 target, 5 index being looked at, 6 field read,
7 best index, 8 best distance.

#script 0
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(ブロックとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
属性追加(ブロックに触れると死亡)
属性追加(移動ベクトルを初期化する)
属性追加(ショットキャラにする)
属性追加(画像角度を角度と同期)
アニメ設定(1, 2, 4)
ステータス設定(1, 180)
タスク起動(2)
タスク移動(1)
#end

Script 1, once per frame: steer, count down, and look for a new target every 10 frames while
there is none.
#script 1
条件タスク移動(3, 死亡フラグ, ==, 1)
ステータス増減(1, -1)
条件タスク移動(4, ステータス[1], <, 1)
ステータス設定p(0, 速度.p, 自分ID)
条件タスク移動(4, ステータス[0], <, 生存エリア左端)
条件タスク移動(4, ステータス[0], >, 生存エリア右端)
ステータス設定p(0, 角度.p, 自分ID)
条件タスク移動(4, ステータス[0], <, 生存エリア上端)
条件タスク移動(4, ステータス[0], >, 生存エリア下端)
ステータス設定p(4, 50, 自分ID)
#if(ステータス[4] >= 0)
ステータス設定p(0, 死亡フラグ.p, ステータス[4])
#if(ステータス[0] == 1)
ターゲットへ角度を調整(45)
#endif
#if(ステータス[0] != 1)
ターゲット設定(-1)
#endif
#endif
#if(ステータス[4] < 0)
#if(ステータス[1] == 170)
タスク起動(2)
#endif
#if(ステータス[1] == 160)
タスク起動(2)
#endif
#if(ステータス[1] == 150)
タスク起動(2)
#endif
#endif
待機(1)
タスク移動(1)
#end

Script 2, the search: every slot of the character table, keeping the one with the smallest
sum of x and y distance; ends with that target set (or none).
#script 2
ステータス設定(5, 0)
ステータス設定(7, -1)
ステータス設定(8, 700)
#loopstart 1000
ステータス設定p(6, 死亡フラグ.p, ステータス[5])
#if(ステータス[6] == 1)
ステータス設定p(6, 47, ステータス[5])
#if(ステータス[6] != グループ)
ステータス設定p(6, 24, ステータス[5])
#if(ステータス[6] > 0)
ステータス設定p(6, 22, ステータス[5])
#if(ステータス[6] > 0)
ターゲット設定(ステータス[5])
ステータス設定(6, ターゲットとのX距離)
ステータス増減(6, ターゲットとのY距離)
#if(ステータス[6] < ステータス[8])
ステータス設定(8, ステータス[6])
ステータス設定(7, ステータス[5])
#endif
#endif
#endif
#endif
#endif
ステータス増減(5, 1)
#loopend
ターゲット設定(ステータス[7])
#end

#script 3
キャラ作成(fx_spark.rsc)
死亡
#end

#script 4
死亡
#end
