mina.rsc: Mina, the warden with the brass arm cannon (player mode 0). player.rsc starts
script 0 of this kind on the heroine, so every script here acts on her.
Feel: quick on her feet ("プレイヤー更新ミナ": fast run, one jump with a short grace after
a ledge). Weapons (cells 0..2 of her range 0..7):
  0 pellet blaster - rapid small pellets; hold up to fire straight up (diagonally while
                     running), down in the air to fire down (diagonally while moving)
  1 spread cannon  - three heavy pellets in a fan
  2 flame thrower  - a short, dense stream of flame that slows and widens
Status cells: 0 scratch, 1 shot cooldown, 3 flame sound pacing, 4 aim, 5 scratch (7..9
belong to the shared scripts of player.rsc).

#script 0
画像ID設定(player.png)
画像矩形設定(0, 0)
サイズ設定(12, 22)
表示オフセット設定(0, -6)
重力値設定(30)
最大HP設定(24)
HP設定(24)
#if(保存HP > 0)
HP設定(保存HP)
#endif
武器設定(0, 1)
キャラ指定タスク起動(2, player.rsc)
タスク起動(2)
タスク移動(1)
#end

Script 1, once per frame: the built-in control, then her hurt cry ("被弾.wav"), the hurt pose
and a knock-back hop on the first frame of the blinking after a hit.
#script 1
プレイヤー更新ミナ
ステータス設定p(0, 35, 自分ID)
#if(ステータス[0] == 50)
効果音(被弾.wav)
パラメータ設定(-3, 9, 自分ID)
移動力設定(3, 0)
#if(反対向き == 1)
移動力設定(-3, 0)
#endif
#endif
#if(ステータス[0] > 38)
画像矩形設定(0, 1)
パラメータ設定(0, 26, 自分ID)
#endif
#if(ステータス[0] < 39)
画像矩形設定(-1, 0)
#endif
待機(1)
タスク移動(1)
#end

Script 2, once per frame: the shot key fires the equipped weapon when the cooldown allows.
#script 2
#if(ステータス[1] > 0)
ステータス増減(1, -1)
#endif
ステータス設定(4, 0)
ステータス設定(0, 右キー)
ステータス増減(0, 左キー)
#if(上キー > 0)
ステータス設定(4, -900)
#if(ステータス[0] != 0)
ステータス設定(4, -450)
#endif
#endif
#if(下キー > 0)
ステータス設定p(5, 33, 自分ID)
#if(ステータス[5] == 0)
ステータス設定(4, 900)
#if(ステータス[0] != 0)
ステータス設定(4, 450)
#endif
#endif
#endif
#if(ショットキー > 0)
#if(ステータス[1] < 1)
条件タスク移動(10, 装備, ==, 0)
条件タスク移動(11, 装備, ==, 1)
条件タスク移動(12, 装備, ==, 2)
#endif
#endif
待機(1)
タスク移動(2)
#end

Pellet blaster.
#script 10
ステータス設定(1, 7)
効果音(銃4.wav)
キャラ作成(fx_muzzle.rsc)
ショット作成(1, 2, 26, -4, 1000, ステータス[4], 6, 7, 0, 0, shot.png, 0, mina_pellet.rsc)
待機(1)
タスク移動(2)
#end

Spread cannon.
#script 11
ステータス設定(1, 16)
効果音(ショット2.wav)
キャラ作成(fx_muzzle.rsc)
ショット作成(1, 2, 26, -4, 850, ステータス[4], 8, 8, 0, 1, shot.png, 0, mina_spread.rsc)
ステータス増減(4, -150)
ショット作成(1, 2, 26, -4, 850, ステータス[4], 8, 8, 0, 1, shot.png, 0, mina_spread.rsc)
ステータス増減(4, 300)
ショット作成(1, 2, 26, -4, 850, ステータス[4], 8, 8, 0, 1, shot.png, 0, mina_spread.rsc)
待機(1)
タスク移動(2)
#end

Flame thrower: a new puff every third frame, fanned a little at random.
#script 12
ステータス設定(1, 3)
ステータス増減(3, -1)
#if(ステータス[3] < 1)
効果音(銃5.wav)
ステータス設定(3, 6)
#endif
ステータス設定r(5, -80, 80)
ステータス増減(4, ステータス[5])
ショット作成(1, 1, 28, -4, 900, ステータス[4], 7, 7, 0, 2, shot.png, 0, mina_flame.rsc)
待機(1)
タスク移動(2)
#end
