en_mine.rsc for GOD: 4 hp, it notices the heroine from 112 pixels and bursts into seven faster needles.

en_mine.rsc: spike mine (frozen sky citadel), a dropper. It hangs spinning slowly under a
ceiling; when the heroine passes within 112 pixels beneath it, it shakes and rattles for 24
frames, then drops and bursts on the ground into seven needles thrown upward. Shot while it
hangs, it explodes for its score; a burst on the ground gives none. Waits off screen.
Placed on the tile just under the ceiling.
4 hp, 3 damage, 200 points.
Status cells: 0, 1 scratch; 4..9 en_base.rsc.

#script 0
キャラ指定タスク起動(1, en_base.rsc)
画像ID設定(chr_64_2.png)
画像矩形設定(0, 3)
サイズ設定(13, 13)
HP設定(4)
ダメージ設定(3)
ステータス設定(8, 200)
ステータス設定(6, 10)
ステータス設定(5, 30)
属性追加(画面外で停止)
属性追加(移動ベクトルを初期化する)
座標移動(0, 1400)
アニメ設定(1, 12, 4)
待機(1)
タスク移動(1)
#end

Script 1, hanging: it watches for the heroine below.
#script 1
待機(2)
条件タスク移動(1, ターゲットとのX距離, >, 112)
#if(プレイヤーID1 >= 0)
ステータス設定p(0, 4, プレイヤーID1)
#endif
ステータス設定p(1, 4, 自分ID)
条件タスク移動(1, ステータス[0], <, ステータス[1])
アニメ設定(1, 1, 4)
効果音(ガチャ.wav)
#loopstart(6)
表示オフセット設定(-2, 0)
待機(2)
表示オフセット設定(2, 0)
待機(2)
#loopend
表示オフセット設定(0, 0)
属性追加(ブロックとのあたり判定を行う)
重力値設定(45)
タスク移動(2)
#end

Script 2, falling: the fall speed is capped at 12 so it never passes through a floor.
#script 2
待機(1)
ステータス設定p(0, 33, 自分ID)
条件タスク移動(3, ステータス[0], ==, 1)
ステータス設定p(0, 9, 自分ID)
#if(ステータス[0] > 12)
パラメータ設定(12, 9, 自分ID)
#endif
タスク移動(2)
#end

Script 3, the burst on the ground.
#script 3
タスク排他処理
キャラ作成(fx_explosion.rsc)
ショット作成(1, 2, 0, -6, 500, -900, 4, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
ショット作成(1, 2, 0, -6, 500, -1300, 4, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
ショット作成(1, 2, 0, -6, 500, -500, 4, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
ショット作成(1, 2, 0, -6, 500, -1700, 4, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
ショット作成(1, 2, 0, -6, 500, -100, 4, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
ショット作成(1, 2, 0, -6, 500, -300, 4, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
ショット作成(1, 2, 0, -6, 500, -1500, 4, 4, 0, 15, shot.png, 1, en_shot_pellet.rsc)
死亡
#end
