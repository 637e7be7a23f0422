boss_king.rsc: the Ashen King, the last foe (chr_128_0.png row 3). When the Frost Wyrm falls it
makes this kind with "キャラ作成": the king drops from the sky at the middle of the screen (the view rests on the arena),
lands with a quake, and the fight goes on (汎用ID[1] stays 3 until he falls). He walks the
arena floor facing the heroine and registers for the boss gauge. Two phases by his hp, in
status cell 0:
  phase 1 (hp above 60): ground waves - he slashes a wave of ash (a rolling crest of grey
                         ash and embers, shot.png row 10) along the floor: jump it; and
                         dashes at the heroine
  phase 2 (hp 60 or less): ember rain - four embers fall from the sky at random spots; the
                         waves come in pairs
Every attack is told at least 36 frames ahead by a pose and a sound of its own: the wave by
the sword raised and the hum of a charge (a tremble), the ember rain by his hand raised to
the sky (chr_128_1.png column 3 row 0) and the shimmering rise of a super charge, the dash
by a deep crouch, the blade drawn back low (chr_128_1.png column 2 row 0), sinking 10
pixels, and a roar. Touching him hurts (1); his wave and his embers hurt more (2).
When he falls the arena opens (汎用ID[1] := 2), he bursts in a slowed chain of explosions,
the ending theme starts and the game is cleared: the credits roll.
As he falls he turns his shots still in play away (he joins the heroine's side for one
"ブレイク"), and the game is won as at a goal (game parameter 11 := 1): from then on
nothing hurts her.
The GOD (chrg) version: 170% of the hp (the phase thresholds scaled alike), the rests
between attacks cut to 50%, shots 40% faster. The numbers in these notes are NORMAL's.
Status cells: 0 phase, 1 hp read, 2 scratch, 3 rest frames, 4 and 5 scratch, 9 the heroine.

#script 0
ステータス設定(4, 画面左端)
ステータス増減(4, 480)
ステータス設定(5, 画面上端)
座標設定(ステータス[4], ステータス[5])
画像ID設定(chr_128_0.png)
画像矩形設定(0, 3)
サイズ設定(30, 54)
表示オフセット設定(0, -6)
向き設定(左向き)
所属設定(1)
重力値設定(40)
パラメータ設定(3, 57, 自分ID)
属性追加(描画を行う)
属性追加(ブロックとのあたり判定を行う)
属性追加(移動ベクトルを初期化する)
ステータス設定(0, 1)
ステータス設定(3, 30)
効果音(超チャージ.wav)
タスク移動(1)
#end

Script 1: falling until he stands on the floor, then the quake and the fight.
#script 1
待機(1)
ステータス設定p(2, 33, 自分ID)
条件タスク移動(1, ステータス[2], ==, 0)
画面振動(8, 8)
効果音(爆発.wav)
最大HP設定(204)
HP設定(204)
ダメージ設定(1)
ボス登録
属性追加(キャラとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
画像矩形設定(1, 3)
待機(30)
画面振動(0, 0)
画像矩形設定(0, 3)
タスク起動(3)
タスク移動(10)
#end

Script 3, every frame: the death watch, the phase, and facing the heroine while idle.
#script 3
待機(1)
条件タスク移動(9, 死亡フラグ, ==, 1)
ステータス設定p(1, 22, 自分ID)
#if(ステータス[1] <= 102)
ステータス設定(0, 2)
ステータス設定(3, 18)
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
画像矩形設定(3, 3)
スコア増減(50000)
効果音(死亡.wav)
キャラ作成(fx_big_explosion.rsc)
属性追加(点滅させる)
待機(100)
属性削除(描画を行う)
BGM変更(EndingCredits.mid)
待機(90)
ゲームクリア
待機(-1)
#end

Script 10: the attack loop, by phase.
#script 10
タスク起動(21)
条件タスク移動(11, ステータス[0], ==, 2)
タスク起動(30)
待機(90)
タスク起動(32)
待機(80)
待機(ステータス[3])
タスク移動(10)
#end

#script 11
タスク起動(31)
待機(90)
タスク起動(21)
タスク起動(30)
待機(52)
タスク起動(30)
待機(70)
タスク起動(32)
待機(70)
待機(ステータス[3])
タスク移動(10)
#end

Script 20: the wave's warning (36 frames): the sword goes up, the king trembles and hums.
#script 20
ステータス設定(2, 1)
画像矩形設定(1, 3)
効果音(チャージ.wav)
#loopstart 9
表示オフセット設定(2, -6)
待機(2)
表示オフセット設定(-2, -6)
待機(2)
#loopend
表示オフセット設定(0, -6)
#end

Script 22: the ember rain's warning (36 frames): his hand raised to the sky, the rise.
#script 22
ステータス設定(2, 1)
画像ID設定(chr_128_1.png)
画像矩形設定(3, 0)
効果音(超チャージ.wav)
#loopstart 9
表示オフセット設定(0, -7)
待機(2)
表示オフセット設定(0, -5)
待機(2)
#loopend
表示オフセット設定(0, -6)
#end

Script 24: back at rest after an attack.
#script 24
画像ID設定(chr_128_0.png)
画像矩形設定(0, 3)
表示オフセット設定(0, -6)
ステータス設定(2, 0)
#end

Script 21: turn to the heroine.
#script 21
ステータス設定gp(9, 汎用ID[0])
#if(ステータス[9] >= 0)
ターゲット設定(ステータス[9])
向き設定(ターゲットへの向き)
#endif
#end

Script 30: a wave of ash along the floor.
#script 30
タスク起動(20)
待機(36)
画像矩形設定(2, 3)
効果音(銃3.wav)
ショット作成(1, 2, 30, 36, 910, 0, 12, 14, 0, 10, shot.png, 1, en_shot_pellet.rsc)
待機(14)
タスク起動(24)
#end

Script 31: ember rain - four embers dropped from above the screen at random spots.
#script 31
タスク起動(22)
待機(36)
#loopstart 4
ステータス設定r(4, -420, 420)
ショット作成(1, 2, ステータス[4], -420, 0, 900, 10, 10, 0, 1, shot.png, 1, boss_ember.rsc)
待機(6)
#loopend
タスク起動(24)
#end

Script 32: the dash - a deep crouch with the blade drawn back low (36 frames, sinking 10
pixels, a roar), then a rush forward.
#script 32
タスク起動(21)
ステータス設定(2, 1)
画像ID設定(chr_128_1.png)
画像矩形設定(2, 0)
効果音(超ビーム.wav)
表示オフセット設定(0, -2)
待機(6)
表示オフセット設定(0, 1)
待機(6)
表示オフセット設定(0, 4)
待機(24)
画像ID設定(chr_128_0.png)
表示オフセット設定(0, -6)
画像矩形設定(2, 3)
速度設定(520)
待機(30)
速度設定(0)
タスク起動(24)
#end
