ev_goal.rsc: the end of a stage, a lantern on a post. When the heroine reaches it, the lantern
lights, control is taken from the player, the music stops for a short fanfare, the stage bonus
is added, and after a moment the next stage is loaded. From the touch on nothing can hurt the
heroine: game parameter 11 becomes 1, which her script (player.rsc) and the foes' shots watch,
and her hit cooldown is held for the frame of the touch itself. Takes no part in hits.
Its box is a tall column so that it cannot be jumped over.
Status cells: 0 the heroine's index, 1 the touch test.

#script 0
画像ID設定(chr_64_3.png)
画像矩形設定(6, 0)
サイズ設定(20, 96)
表示オフセット設定(0, 72)
座標移動(0, -6400)
属性追加(描画を行う)
タスク移動(1)
#end

Script 1, once per frame: has the heroine reached the post? (Only a heroine still in play
counts: parameter 1, named by 死亡フラグ.p, is her record's state.)
#script 1
待機(1)
ステータス設定gp(0, 汎用ID[0])
#if(ステータス[0] < 0)
タスク移動(1)
#endif
ステータス設定p(1, 死亡フラグ.p, ステータス[0])
条件タスク移動(1, ステータス[1], !=, 1)
ステータス設定gh(1, 自分ID, ステータス[0])
条件タスク移動(2, ステータス[1], ==, 1)
タスク移動(1)
#end

Script 2: the stage is won (game parameter 11 := 1: the heroine cannot be hurt any more, the
foes' shots fade out), the lantern lights and the stage ends. The heroine moves up to layer 3
so that she stands in front of the lantern (both were on layer 2, the post drawn later).
#script 2
ゲームパラメータ設定(1, 11)
パラメータ設定(3, 35, ステータス[0])
パラメータ設定(3, 57, ステータス[0])
画像矩形設定(7, 0)
効果音(選択.wav)
キーフラグ設定(0)
BGM変更(-1)
効果音(アイテム2.wav)
スコア増減(1000)
キャラ作成(fx_sparkle.rsc)
待機(100)
ステージクリア
待機(-1)
#end
