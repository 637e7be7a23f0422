boss_wyrm.rsc: the Frost Wyrm, warden of the frozen sky citadel and the first of the last two
foes (chr_128_0.png row 2 for the head). It coils above the right of its arena and sleeps until
the arena door closes (汎用ID[1] = 1). Then it registers for the boss gauge, publishes its
index in 汎用ID[3] for its body, sets four flight points around the arena (position points
0..3) and grows a body of four segments and a tail (boss_wyrm_body.rsc) that follow it and
shield it: only the head can be hurt, and only while its jaws are open after a breath (its
90 hp). Three phases by its remaining hp, in status cell 0:
  phase 1 (hp above 60): it glides from point to point and breathes fans of ice shards
  phase 2 (hp 31..60):   between breaths it looses two homing icicles
  phase 3 (hp 30 or less): it also dives at the heroine and climbs back, and flies faster
Its flight points are 50, 110, 0 and 90 pixels above home; only the lowest is within reach
of a jumping level shot. After each breath, though, it sinks where it is, spent, with its jaws
open, until its head is in line with a jumping heroine's level shot (10 pixels above home),
and stays there for 50 frames before it climbs back to its round: that is the only time its
head can be hurt (shut, its scales turn shots as the body's do), it is in reach of a heroine
without an upward shot (Rutile), and it does not hurt to touch. A heroine who shoots it
whenever it is open beats it in about half a minute.
Every attack is told 32 frames ahead by a pose and a sound of its own while the head
trembles: the breath by the snarl and the hum of a charge, the icicles by the head rearing
back (chr_128_1.png column 0 row 0) and the shimmering rise of a super charge, the dive by
the head drawn back to strike (chr_128_1.png column 1 row 0) and a roar. Touching the head
hurts (2). When it falls it bursts in a slowed chain of explosions, drops a large life
capsule (item_heal.rsc) and the Ashen King (boss_king.rsc) drops into the arena for the last
fight.
As it falls it turns its shots still in play away (it joins the heroine's side for one
"ブレイク"), so nothing it fired can hurt her after the fight is won.
Position point 5 is where it sinks to after a breath (its height is set at the wake, its x
after each breath).
The GOD (chrg) version: 170% of the hp (the phase thresholds scaled alike), the rests
between attacks cut to 50%, shots 40% faster. The numbers in these notes are NORMAL's.
Status cells: 0 phase, 1 hp read (and scratch), 2 an attack shows its own cell (2 while it sinks
after a breath, its jaws open), 3 rest frames, 4 and 5 home, 6 the flight point, 7 the approach
rate, 8 the segment depth (0 for the head, read by the first segment as it is made), then the
hp the head keeps while its jaws are shut, 9 the heroine.

#script 0
画像ID設定(chr_128_0.png)
画像矩形設定(0, 2)
サイズ設定(40, 34)
座標移動(0, -8000)
向き設定(左向き)
所属設定(1)
パラメータ設定(3, 57, 自分ID)
属性追加(描画を行う)
ステータス設定(0, 1)
ステータス設定(3, 25)
ステータス設定(7, 3)
ステータス設定(8, 0)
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

Script 2: the flight points, the body, the roar. Two frames on, once the first segment has read
its depth in cell 8, the head starts keeping its hp there (script 3): the wake is shut too.
#script 2
ステータス設定(2, 0)
最大HP設定(153)
HP設定(153)
ダメージ設定(2)
ボス登録
ゲームパラメータ設定(自分ID, 汎用ID[3])
属性追加(キャラとのあたり判定を行う)
ステータス設定(1, ステータス[5])
ステータス増減(1, -50)
座標ポイント設定(0, ステータス[4], ステータス[1])
ステータス設定(6, ステータス[4])
ステータス増減(6, -720)
ステータス設定(1, ステータス[5])
ステータス増減(1, -110)
座標ポイント設定(1, ステータス[6], ステータス[1])
ステータス設定(6, ステータス[4])
ステータス増減(6, -380)
ステータス設定(1, ステータス[5])
座標ポイント設定(2, ステータス[6], ステータス[1])
ステータス設定(6, ステータス[4])
ステータス増減(6, -160)
ステータス設定(1, ステータス[5])
ステータス増減(1, -90)
座標ポイント設定(3, ステータス[6], ステータス[1])
ステータス設定(1, ステータス[5])
ステータス増減(1, -10)
座標ポイント設定(5, ステータス[4], ステータス[1])
ステータス設定(6, 0)
キャラ作成(boss_wyrm_body.rsc)
画像矩形設定(1, 2)
効果音(超チャージ.wav)
画面振動(4, 4)
待機(2)
HP設定(153)
ステータス設定p(8, 22, 自分ID)
タスク起動(3)
待機(48)
画面振動(0, 0)
画像矩形設定(0, 2)
タスク起動(4)
タスク移動(10)
#end

Script 3, every frame: the death watch, the phase, facing the heroine. While its jaws are
shut its scales turn shots: a hit flashes it, but the hp it took is given back the next frame
(cell 8 keeps the hp of the last open frame).
#script 3
待機(1)
条件タスク移動(9, 死亡フラグ, ==, 1)
ステータス設定gp(9, 汎用ID[0])
#if(ステータス[9] >= 0)
ターゲット設定(ステータス[9])
向き設定(ターゲットへの向き)
#endif
ステータス設定p(1, 22, 自分ID)
#if(ステータス[2] == 2)
ステータス設定(8, ステータス[1])
#endif
#if(ステータス[2] != 2)
HP設定(ステータス[8])
ステータス設定(1, ステータス[8])
#endif
#if(ステータス[1] <= 102)
ステータス設定(0, 2)
ステータス設定(3, 20)
#endif
#if(ステータス[1] <= 51)
ステータス設定(0, 3)
ステータス設定(3, 13)
ステータス設定(7, 5)
#endif
タスク移動(3)
#end

Script 4, every frame: glide toward the flight point, a new point every two seconds; while a
breath is spent, sink to the open point instead.
#script 4
#loopstart 120
#if(ステータス[2] == 2)
座標に近づける(ポジションX[5], ポジションY[5], 12)
#endif
#if(ステータス[2] != 2)
#if(ステータス[6] == 0)
座標に近づける(ポジションX[0], ポジションY[0], ステータス[7])
#endif
#if(ステータス[6] == 1)
座標に近づける(ポジションX[1], ポジションY[1], ステータス[7])
#endif
#if(ステータス[6] == 2)
座標に近づける(ポジションX[2], ポジションY[2], ステータス[7])
#endif
#if(ステータス[6] == 3)
座標に近づける(ポジションX[3], ポジションY[3], ステータス[7])
#endif
#endif
待機(1)
#loopend
ステータス増減(6, 1)
#if(ステータス[6] > 3)
ステータス設定(6, 0)
#endif
タスク移動(4)
#end

Script 9: the wyrm falls, and the Ashen King comes down in its place (boss_king.rsc); the
fight goes on (汎用ID[1] := 3), so the arena stays closed.
#script 9
タスク排他処理
ボス開放
属性削除(キャラとのあたり判定を行う)
ダメージ設定(0)
所属設定(0)
ブレイク
ゲームパラメータ設定(3, 汎用ID[1])
ゲームパラメータ設定(-1, 汎用ID[3])
画像矩形設定(3, 2)
スコア増減(30000)
効果音(死亡.wav)
キャラ作成(fx_big_explosion.rsc)
属性追加(点滅させる)
待機(100)
属性削除(描画を行う)
待機(40)
キャラ作成(item_heal.rsc)
パラメータ設定(1, 56, 生成ID)
キャラ作成(boss_king.rsc)
待機(5)
死亡
#end

Script 10: the attack loop, by phase.
#script 10
条件タスク移動(12, ステータス[0], ==, 3)
条件タスク移動(11, ステータス[0], ==, 2)
タスク起動(30)
待機(110)
待機(ステータス[3])
タスク移動(10)
#end

#script 11
タスク起動(30)
待機(120)
タスク起動(31)
待機(50)
待機(ステータス[3])
タスク移動(10)
#end

#script 12
タスク起動(32)
待機(120)
タスク起動(30)
待機(120)
タスク起動(31)
待機(30)
待機(ステータス[3])
タスク移動(10)
#end

Script 20: the tremble every wind-up shares (32 frames); the pose and the sound are the
attack's own (scripts 21 to 23).
#script 20
#loopstart 8
表示オフセット設定(2, 0)
待機(2)
表示オフセット設定(-2, 0)
待機(2)
#loopend
表示オフセット設定(0, 0)
#end

Script 21: the breath's warning: the snarl and the hum of a charge.
#script 21
ステータス設定(2, 1)
画像矩形設定(1, 2)
効果音(チャージ.wav)
タスク移動(20)
#end

Script 22: the icicles' warning: the head rears back, the shimmering rise.
#script 22
ステータス設定(2, 1)
画像ID設定(chr_128_1.png)
画像矩形設定(0, 0)
効果音(超チャージ.wav)
タスク移動(20)
#end

Script 23: the dive's warning: the head drawn back to strike, a roar.
#script 23
ステータス設定(2, 1)
画像ID設定(chr_128_1.png)
画像矩形設定(1, 0)
効果音(超ビーム.wav)
タスク移動(20)
#end

Script 24: back at rest after an attack.
#script 24
画像ID設定(chr_128_0.png)
画像矩形設定(0, 2)
ステータス設定(2, 0)
#end

Script 30: ice breath - five shards, each aimed at the heroine as it leaves the jaws; then,
spent, it sinks right below where it is, jaws open, for 50 frames (the next attack's warning
comes after that).
#script 30
タスク起動(21)
待機(32)
画像矩形設定(2, 2)
#loopstart 5
効果音(銃6.wav)
ショット作成(1, 2, 36, 10, 840, 0, 8, 8, 0, 3, shot.png, 1, boss_aimed.rsc)
待機(6)
#loopend
ステータス設定p(1, 速度.p, 自分ID)
座標ポイント設定(5, ステータス[1], ポジションY[5])
ステータス設定(2, 2)
ダメージ設定(0)
属性追加(HPが0以下になった場合死亡)
待機(50)
ステータス設定(2, 0)
属性削除(HPが0以下になった場合死亡)
ダメージ設定(2)
タスク起動(24)
#end

Script 31: two homing icicles, thrown up and back.
#script 31
タスク起動(22)
待機(32)
効果音(銃8.wav)
ショット作成(25, 2, 0, -20, 630, -700, 8, 8, 0, 3, shot.png, 1, en_shot_homing.rsc)
ショット作成(25, 2, 0, -20, 630, -1100, 8, 8, 0, 3, shot.png, 1, en_shot_homing.rsc)
タスク起動(24)
#end

Script 32: the dive - at the spot where the heroine stood, then back to the flight path.
#script 32
タスク起動(23)
待機(32)
ステータス設定gp(9, 汎用ID[0])
条件タスク移動(33, ステータス[9], <, 0)
ステータス設定p(4, 速度.p, ステータス[9])
ステータス設定p(5, 角度.p, ステータス[9])
ステータス増減(5, -20)
座標ポイント設定(4, ステータス[4], ステータス[5])
ステータス設定(7, 0)
画像ID設定(chr_128_0.png)
画像矩形設定(2, 2)
効果音(銃8.wav)
#loopstart 30
座標に近づける(ポジションX[4], ポジションY[4], 9)
待機(1)
#loopend
画面振動(3, 3)
待機(10)
画面振動(0, 0)
タスク移動(33)
#end

#script 33
ステータス設定(7, 5)
タスク起動(24)
#end
