en_slime.rsc for HARD: 4 hp, shorter squats.

en_slime.rsc: slag slime (ember foundry), a jumper. It squats on the ground for a random
while (30 to 60 frames), squashes for 12 frames (the warning) and hops toward the heroine.
A slime vented by a furnace golem (it has a parent) starts at the golem's furnace and is
flung out forward. Waits off screen until first seen, then stays awake (so
that a fall into a pit ends it). Placed on the tile above its floor.
4 hp, 2 damage, 150 points.
Status cells: 0 scratch, 1 the wait; 4..9 en_base.rsc.

#script 0
キャラ指定タスク起動(1, en_base.rsc)
画像ID設定(chr_64_1.png)
画像矩形設定(0, 1)
サイズ設定(15, 10)
表示オフセット設定(0, -19)
HP設定(4)
ダメージ設定(2)
ステータス設定(8, 150)
ステータス設定(6, 15)
ステータス設定(5, 15)
属性追加(ブロックとのあたり判定を行う)
属性追加(画面外で停止)
属性追加(移動ベクトルを初期化する)
属性追加(生存エリア外で死亡)
重力値設定(35)
座標移動(0, 2200)
#if(親ID != -1)
ステータス設定p(0, 3, 親ID)
ステータス設定p(1, 4, 親ID)
座標ポイント設定(4, ステータス[0], ステータス[1])
座標設定(ポジションX[4], ポジションY[4])
ステータス設定p(0, 21, 親ID)
向き設定(ステータス[0])
速度設定(200)
パラメータ設定(-5, 9, 自分ID)
#endif
待機(1)
属性削除(画面外で停止)
タスク移動(1)
#end

Script 1, on the ground: wait, warn, hop.
#script 1
待機(1)
ステータス設定p(0, 33, 自分ID)
条件タスク移動(1, ステータス[0], ==, 0)
速度設定(0)
画像矩形設定(0, -1)
アニメ設定(1, 8, 4)
ステータス設定r(1, 30, 60)
待機(ステータス[1])
アニメ設定(0, 0, 0)
画像矩形設定(2, -1)
待機(12)
向き設定(ターゲットへの向き)
画像矩形設定(1, -1)
速度設定(170)
パラメータ設定(-7, 9, 自分ID)
効果音(ショット3.wav)
待機(4)
タスク移動(1)
#end
