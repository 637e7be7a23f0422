rutile.rsc: Rutile, the frost mage with the crystal gauntlet (player mode 1). player.rsc
starts script 0 of this kind on the heroine, so every script here acts on her.
Feel: steadier and slower ("プレイヤー更新ルチル": a lower top speed, walls stop only the
motion into them, and a second jump while the jump key is still held within the grace time);
keeping the jump key held makes her glide down on frost (she falls about 2 pixels a frame).
Weapons (cells 8..10 of her range 8..15):
   8 ice lance    - a fast lance that pierces enemies and breaks enemy shots
   9 frost buster - a tap fires a bolt; hold to charge: 30 frames give a heavy orb, 90 frames
                    a long frost beam that also turns the enemies' shots back on them
  10 seeker shards - two shards that find the nearest foe and home in on it
Status cells: 0 scratch of the control loop, 1 shot cooldown, 2 charge frames (read by the
charge aura), 4 scratch of the shooting (7..9 belong to the shared scripts of player.rsc).

#script 0
画像ID設定(chr_64_3.png)
画像矩形設定(0, 3)
サイズ設定(12, 22)
表示オフセット設定(0, -6)
重力値設定(30)
最大HP設定(24)
HP設定(24)
#if(保存HP > 0)
HP設定(保存HP)
#endif
武器設定(8, 1)
キャラ指定タスク起動(2, player.rsc)
タスク起動(2)
タスク移動(1)
#end

Script 1, once per frame: the built-in control, the glide, then her hurt cry ("被弾.wav"),
the hurt pose and a knock-back hop on the first frame of the blinking after a hit.
#script 1
プレイヤー更新ルチル
#if(ジャンプキー > 12)
ステータス設定p(0, 9, 自分ID)
#if(ステータス[0] > 1)
パラメータ設定(2, 9, 自分ID)
#endif
#endif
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
画像矩形設定(1, 3)
パラメータ設定(0, 26, 自分ID)
#endif
#if(ステータス[0] < 39)
画像矩形設定(-1, 3)
#endif
待機(1)
タスク移動(1)
#end

Script 2, once per frame: the shot key fires the equipped weapon when the cooldown allows; the
frost buster has its own script (3).
#script 2
#if(ステータス[1] > 0)
ステータス増減(1, -1)
#endif
条件タスク移動(3, 装備, ==, 9)
ステータス設定(2, 0)
#if(ショットキー > 0)
#if(ステータス[1] < 1)
条件タスク移動(10, 装備, ==, 8)
条件タスク移動(12, 装備, ==, 10)
#endif
#endif
待機(1)
タスク移動(2)
#end

Script 3, the frost buster: a press fires a bolt at once; holding charges (sounds at 30 and
90 frames, the aura from 30 on); letting go after 30 frames fires the charged shot.
#script 3
#if(ショットキー == 0)
ステータス設定(2, 0)
#endif
#if(ショットキー == 1)
#if(ステータス[1] < 1)
効果音(ショット.wav)
キャラ作成(fx_muzzle.rsc)
ショット作成(1, 2, 26, -4, 1000, 0, 6, 8, 0, 0, shot.png, 0, rutile_bolt.rsc)
ステータス設定(1, 6)
#endif
#endif
#if(ショットキー > 0)
ステータス増減(2, 1)
#if(ステータス[2] == 30)
効果音(チャージ.wav)
キャラ作成(rutile_aura.rsc)
#endif
#if(ステータス[2] == 90)
効果音(超チャージ.wav)
#endif
#endif
#if(ショットキー == -1)
条件タスク移動(11, ステータス[2], >=, 30)
ステータス設定(2, 0)
#endif
待機(1)
タスク移動(2)
#end

Ice lance: it can strike the same foe up to three times as it passes through, hence the
longer pause between lances.
#script 10
ステータス設定(1, 18)
効果音(銃6.wav)
キャラ作成(fx_muzzle.rsc)
ショット作成(99, 2, 26, -4, 1100, 0, 14, 8, 0, 3, shot.png, 0, rutile_lance.rsc)
待機(1)
タスク移動(2)
#end

Frost buster, charged: the frost beam from 90 frames (six segments in a row, and every enemy
shot on the field turned back), else the heavy orb.
#script 11
#if(ステータス[2] >= 90)
ステータス設定(2, 0)
ステータス設定(1, 24)
効果音(超ビーム.wav)
ブレイク
ステータス設定(4, 30)
#loopstart 6
ショット作成(99, 2, ステータス[4], -4, 1600, 0, 16, 10, 0, 4, shot.png, 0, rutile_beam.rsc)
ステータス増減(4, 32)
#loopend
待機(1)
タスク移動(2)
#endif
ステータス設定(2, 0)
ステータス設定(1, 10)
効果音(銃3.wav)
キャラ作成(fx_muzzle.rsc)
ショット作成(1, 6, 28, -4, 1100, 0, 11, 11, 0, 1, shot.png, 0, rutile_orb.rsc)
待機(1)
タスク移動(2)
#end

Seeker shards: two at once, fanned up and down; they steer on their own.
#script 12
ステータス設定(1, 18)
効果音(ショット3.wav)
ショット作成(1, 2, 22, -8, 650, -100, 5, 5, 0, 5, shot.png, 0, rutile_shard.rsc)
ショット作成(1, 2, 22, -4, 650, 100, 5, 5, 0, 5, shot.png, 0, rutile_shard.rsc)
待機(1)
タスク移動(2)
#end
