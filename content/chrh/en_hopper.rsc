en_hopper.rsc for HARD: 6 hp, shorter crouches; its snowball bursts into three needles.

en_hopper.rsc: snow hopper (frozen sky citadel), a jumper. It crouches for a random while
(35 to 70 frames), hops high toward the heroine and at the top of the hop throws a snowball
(en_shot_bomb.rsc, nova sphere cells) in an arc at her; the crouch is its warning. Waits off
screen. Placed on the tile above its floor.
6 hp, 2 damage, 250 points.
Status cells: 0 scratch, 1 the wait; 4..9 en_base.rsc.

#script 0
キャラ指定タスク起動(1, en_base.rsc)
画像ID設定(chr_64_2.png)
画像矩形設定(0, 2)
サイズ設定(12, 20)
表示オフセット設定(0, -8)
HP設定(6)
ダメージ設定(2)
ステータス設定(8, 250)
ステータス設定(6, 20)
ステータス設定(5, 20)
属性追加(ブロックとのあたり判定を行う)
属性追加(画面外で停止)
属性追加(移動ベクトルを初期化する)
属性追加(生存エリア外で死亡)
重力値設定(30)
座標移動(0, 1200)
待機(1)
属性削除(画面外で停止)
タスク移動(1)
#end

#script 1
待機(1)
ステータス設定p(0, 33, 自分ID)
条件タスク移動(1, ステータス[0], ==, 0)
速度設定(0)
向き設定(ターゲットへの向き)
画像矩形設定(0, 2)
ステータス設定r(1, 35, 70)
待機(ステータス[1])
向き設定(ターゲットへの向き)
画像矩形設定(1, 2)
速度設定(120)
パラメータ設定(-8, 9, 自分ID)
効果音(ショット3.wav)
待機(10)
画像矩形設定(2, 2)
待機(14)
効果音(銃6.wav)
ショット作成(3, 2, 12, -10, 340, -450, 8, 8, 0, 14, shot.png, 1, en_shot_bomb.rsc)
画像矩形設定(3, 2)
待機(4)
タスク移動(1)
#end
