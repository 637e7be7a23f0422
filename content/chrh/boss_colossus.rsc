boss_colossus.rsc: the Foundry Colossus, warden of the ember foundry (boss of world 1,
chr_128_0.png row 1). A walking furnace of iron at the right of its arena; it sleeps until
the arena door closes (汎用ID[1] = 1), then registers for the boss gauge and publishes its
index in 汎用ID[3] for its fists. Three phases by its remaining hp, kept in status cell 0:
  phase 1 (hp above 100): fist slams - a shadow on the floor under the heroine, then an
                          iron fist (boss_fist.rsc) drops there and shakes the hall
  phase 2 (hp 51..100):    core blasts - the core glows white-hot, then a fan of five heavy
                          slugs; fist slams in between
  phase 3 (hp 50 or less): it strides toward the heroine and back between blasts, and
                          slams two fists at once
Every attack is told 40 frames ahead by a pose and a sound of its own while the body
trembles: the slam by the fist raised high (chr_128_1.png column 0 row 2) and the ratchet of
an unfolding arm, the blast by the core heating and the hum of a charge, the stride by the
lean forward with steam venting (chr_128_1.png column 1 row 2) and the shimmering rise of a
super charge. Touching it hurts (2). When it falls the fight ends (汎用ID[1] := 2), it bursts in a slowed
chain of explosions and the world is cleared.
As it falls it turns its shots still in play away (it joins the heroine's side for one
"ブレイク"), and the stage is won as at a goal (game parameter 11 := 1): from then on
nothing hurts her.
The HARD (chrh) version: 135% of the hp (the phase thresholds scaled alike), the rests
between attacks cut to 70%, shots 20% faster. The numbers in these notes are NORMAL's.
Status cells: 0 phase, 1 hp read, 2 an attack shows its own cell, 3 rest frames, 4 home x,
5 home y.

#script 0
画像ID設定(chr_128_0.png)
画像矩形設定(0, 1)
サイズ設定(44, 56)
座標移動(0, -2400)
向き設定(左向き)
所属設定(1)
属性追加(描画を行う)
属性追加(移動ベクトルを初期化する)
ステータス設定(0, 1)
ステータス設定(3, 53)
ステータス設定p(4, 速度.p, 自分ID)
ステータス設定p(5, 角度.p, 自分ID)
タスク移動(1)
#end

Script 1: asleep until the arena closes.
#script 1
待機(1)
ステータス設定gp(2, 汎用ID[1])
条件タスク移動(1, ステータス[2], !=, 1)
タスク移動(2)
#end

#script 2
ステータス設定(2, 0)
最大HP設定(203)
HP設定(203)
ダメージ設定(2)
ボス登録
ゲームパラメータ設定(自分ID, 汎用ID[3])
属性追加(キャラとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
画像矩形設定(2, 1)
効果音(超チャージ.wav)
画面振動(4, 4)
待機(50)
画面振動(0, 0)
画像矩形設定(0, 1)
タスク起動(3)
タスク移動(10)
#end

Script 3, every frame: the death watch and the phase.
#script 3
待機(1)
条件タスク移動(9, 死亡フラグ, ==, 1)
ステータス設定p(1, 22, 自分ID)
#if(ステータス[1] <= 135)
ステータス設定(0, 2)
ステータス設定(3, 32)
#endif
#if(ステータス[1] <= 68)
ステータス設定(0, 3)
ステータス設定(3, 21)
#endif
タスク移動(3)
#end

#script 9
タスク排他処理
ボス開放
属性削除(キャラとのあたり判定を行う)
ダメージ設定(0)
所属設定(0)
ブレイク
ゲームパラメータ設定(1, 11)
速度設定(0)
ゲームパラメータ設定(2, 汎用ID[1])
ゲームパラメータ設定(-1, 汎用ID[3])
画像矩形設定(3, 1)
スコア増減(30000)
効果音(死亡.wav)
キャラ作成(fx_big_explosion.rsc)
属性追加(点滅させる)
待機(100)
属性削除(描画を行う)
待機(60)
ワールドクリア
待機(-1)
#end

Script 10: the attack loop, by phase.
#script 10
条件タスク移動(12, ステータス[0], ==, 3)
条件タスク移動(11, ステータス[0], ==, 2)
タスク起動(30)
待機(120)
待機(ステータス[3])
タスク移動(10)
#end

#script 11
タスク起動(31)
待機(100)
タスク起動(30)
待機(100)
待機(ステータス[3])
タスク移動(10)
#end

#script 12
タスク起動(32)
待機(130)
タスク起動(31)
待機(90)
タスク起動(30)
待機(42)
タスク起動(30)
待機(80)
待機(ステータス[3])
タスク移動(10)
#end

Script 20: the tremble every wind-up shares (40 frames); the pose and the sound are the
attack's own (scripts 21 to 23).
#script 20
ステータス設定(2, 1)
#loopstart 10
表示オフセット設定(0, 2)
待機(2)
表示オフセット設定(0, -2)
待機(2)
#loopend
表示オフセット設定(0, 0)
#end

Script 21: the slam's warning: the fist raised high, the ratchet of the arm.
#script 21
画像ID設定(chr_128_1.png)
画像矩形設定(0, 2)
効果音(展開.wav)
タスク移動(20)
#end

Script 22: the blast's warning: the core heats, the hum of a charge.
#script 22
画像矩形設定(1, 1)
効果音(チャージ.wav)
タスク移動(20)
#end

Script 23: the stride's warning: the lean forward, steam venting, the rising boilers.
#script 23
画像ID設定(chr_128_1.png)
画像矩形設定(1, 2)
効果音(超チャージ.wav)
タスク移動(20)
#end

Script 24: back at rest after an attack.
#script 24
画像ID設定(chr_128_0.png)
画像矩形設定(0, 1)
ステータス設定(2, 0)
#end

Script 30: a fist slam.
#script 30
タスク起動(21)
待機(40)
キャラ作成(boss_fist.rsc)
タスク起動(24)
#end

Script 31: a core blast - five heavy slugs in a fan.
#script 31
タスク起動(22)
待機(40)
画像矩形設定(2, 1)
効果音(銃2.wav)
画面振動(3, 3)
ショット作成(1, 2, 40, -10, 600, -300, 10, 10, 0, 1, shot.png, 1, en_shot_pellet.rsc)
ショット作成(1, 2, 40, -10, 600, -150, 10, 10, 0, 1, shot.png, 1, en_shot_pellet.rsc)
ショット作成(1, 2, 40, -10, 600, 0, 10, 10, 0, 1, shot.png, 1, en_shot_pellet.rsc)
ショット作成(1, 2, 40, -10, 600, 150, 10, 10, 0, 1, shot.png, 1, en_shot_pellet.rsc)
ショット作成(1, 2, 40, 20, 600, 300, 10, 10, 0, 1, shot.png, 1, en_shot_pellet.rsc)
待機(20)
画面振動(0, 0)
タスク起動(24)
#end

Script 32: the stride - toward the heroine for a second, a pause, and back home.
#script 32
タスク起動(23)
待機(40)
タスク起動(24)
速度設定(250)
#loopstart 6
効果音(置く.wav)
画面振動(2, 2)
待機(10)
画面振動(0, 0)
待機(10)
#loopend
速度設定(0)
キャラ作成(boss_fist.rsc)
待機(30)
向き設定(右向き)
速度設定(250)
待機(120)
速度設定(0)
座標設定(ステータス[4], ステータス[5])
向き設定(左向き)
#end
