boss_treant.rsc: the Ash Treant, warden of the ash forest (boss of world 0, chr_128_0.png
row 0 for the trunk). It stands rooted at the right of its arena, its burnt crown
(boss_treant_crown.rsc, chr_128_1.png row 3) towering over the trunk, three and a half heroines
tall in all. It sleeps until the arena door closes (汎用ID[1] = 1). Then it registers for the
boss gauge and fights in three phases, chosen by its remaining hp:
  phase 1 (hp above 90): ember volleys - three glowing embers lobbed in arcs
  phase 2 (hp 46..90):   root eruptions under the heroine, then a volley
  phase 3 (hp 45 or less): fire breath aimed at the heroine, roots and a volley, faster
Every attack is told 40 frames ahead by a pose and a sound of its own while the treant
trembles: the volley by the roar (mouth agape, the hum of a charge), the roots by the
clench (its roots heave out of the ground, the unfolding creak, then the crack under the
heroine) and the breath by the crown catching fire (the shimmering rise of a super charge).
Touching it hurts (2).
When it falls, the fight ends (汎用ID[1] := 2), it bursts in a slowed-down chain of
explosions and the world is cleared.
As it falls it turns its shots still in play away (it joins the heroine's side for one
"ブレイク"), and the stage is won as at a goal (game parameter 11 := 1): from then on
nothing hurts her.
The GOD (chrg) version: 170% of the hp (the phase thresholds scaled alike), the rests
between attacks cut to 50%, shots 40% faster. The numbers in these notes are NORMAL's.
Status cells: 0 phase, 1 hp read, 2 an attack shows its own pose, 3 rest frames after an
attack, 5 the crown's pose (read by the crown: 0 and 1 swaying, 2 ablaze, 3 withered),
9 the heroine.

#script 0
画像ID設定(chr_128_0.png)
画像矩形設定(0, 0)
サイズ設定(40, 56)
座標移動(0, -2400)
向き設定(左向き)
所属設定(1)
属性追加(描画を行う)
ステータス設定(0, 1)
ステータス設定(3, 35)
ステータス設定(5, 0)
キャラ作成(boss_treant_crown.rsc)
タスク起動(4)
タスク移動(1)
#end

Script 1: asleep until the arena closes.
#script 1
待機(1)
ステータス設定gp(2, 汎用ID[1])
条件タスク移動(1, ステータス[2], !=, 1)
タスク移動(2)
#end

Script 2: wake up with a roar, then fight.
#script 2
最大HP設定(230)
HP設定(230)
ダメージ設定(2)
ボス登録
属性追加(キャラとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
画像矩形設定(2, 0)
ステータス設定(5, 2)
効果音(超チャージ.wav)
待機(60)
画像矩形設定(0, 0)
ステータス設定(5, 0)
タスク起動(3)
タスク移動(10)
#end

Script 3, every frame: the death watch and the phase from the hp.
#script 3
待機(1)
条件タスク移動(9, 死亡フラグ, ==, 1)
ステータス設定p(1, 22, 自分ID)
#if(ステータス[1] <= 153)
ステータス設定(0, 2)
ステータス設定(3, 25)
#endif
#if(ステータス[1] <= 77)
ステータス設定(0, 3)
ステータス設定(3, 18)
#endif
タスク移動(3)
#end

Script 4: the crown's idle sway (only while no attack shows its own pose).
#script 4
待機(20)
#if(ステータス[2] == 0)
ステータス設定(5, 1)
#endif
待機(20)
#if(ステータス[2] == 0)
ステータス設定(5, 0)
#endif
タスク移動(4)
#end

Script 9: the end of the treant.
#script 9
タスク排他処理
ボス開放
属性削除(キャラとのあたり判定を行う)
ダメージ設定(0)
所属設定(0)
ブレイク
ゲームパラメータ設定(1, 11)
ゲームパラメータ設定(2, 汎用ID[1])
画像矩形設定(3, 0)
ステータス設定(5, 3)
スコア増減(20000)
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
待機(110)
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
待機(90)
タスク起動(31)
待機(80)
タスク起動(30)
待機(90)
待機(ステータス[3])
タスク移動(10)
#end

Script 20: the tremble every wind-up shares (40 frames); the pose and the sound are the
attack's own (scripts 21 to 23).
#script 20
ステータス設定(2, 1)
#loopstart 10
表示オフセット設定(2, 0)
待機(2)
表示オフセット設定(-2, 0)
待機(2)
#loopend
表示オフセット設定(0, 0)
#end

Script 21: the volley's warning: the roar and the hum of a charge.
#script 21
画像矩形設定(2, 0)
効果音(チャージ.wav)
タスク移動(20)
#end

Script 22: the roots' warning: the clench (its roots heave) and the unfolding creak.
#script 22
画像矩形設定(1, 0)
効果音(展開.wav)
タスク移動(20)
#end

Script 23: the breath's warning: the crown catches fire, the shimmering rise.
#script 23
画像矩形設定(2, 0)
ステータス設定(5, 2)
効果音(超チャージ.wav)
タスク移動(20)
#end

Script 24: back at rest after an attack.
#script 24
画像矩形設定(0, 0)
ステータス設定(5, 0)
ステータス設定(2, 0)
#end

Script 30: ember volley - three embers at different strengths.
#script 30
タスク起動(21)
待機(40)
効果音(銃.wav)
ショット作成(1, 2, 36, -40, 728, -500, 10, 10, 0, 1, shot.png, 1, boss_ember.rsc)
待機(8)
ショット作成(1, 2, 36, -40, 980, -450, 10, 10, 0, 1, shot.png, 1, boss_ember.rsc)
待機(8)
ショット作成(1, 2, 36, -40, 1204, -400, 10, 10, 0, 1, shot.png, 1, boss_ember.rsc)
#if(ステータス[0] == 3)
待機(8)
ショット作成(1, 2, 36, -40, 1372, -350, 10, 10, 0, 1, shot.png, 1, boss_ember.rsc)
#endif
待機(10)
タスク起動(24)
#end

Script 31: root eruption - a warning glow under the heroine, then a root spike.
#script 31
タスク起動(22)
待機(40)
画面振動(2, 2)
キャラ作成(boss_root.rsc)
待機(20)
画面振動(0, 0)
タスク起動(24)
#end

Script 32: fire breath - a stream of flames, each aimed at the heroine when it is born.
#script 32
タスク起動(23)
待機(40)
#loopstart 8
効果音(銃5.wav)
ショット作成(1, 2, 44, -24, 910, 0, 9, 9, 0, 2, shot.png, 1, boss_aimed.rsc)
待機(5)
#loopend
タスク起動(24)
#end
