player.rsc: the heroine's start marker, placed by every stage. On its first frame it becomes
the heroine chosen in the menus (Mina for player mode 0, Rutile for 1): it registers as
player 0 and with the camera, publishes its index in game parameter 0, joins the heroine's
side, shows the READY banner and then runs the chosen heroine's own scripts on itself.
Shared heroine scripts live here too: 2 watches for death, the fall below the map and the
weapon keys; 9 is the miss.
Lines outside the scripts are notes; the compiler ignores them.

#script 0
プレイヤー登録(0)
カメラ登録
スクロール中心
ゲームパラメータ設定(自分ID, 汎用ID[0])
所属設定(0)
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
属性追加(ブロックとのあたり判定を行う)
属性追加(HPが0以下になった場合死亡)
キャラ作成(fx_ready.rsc)
#if(プレイヤーモード == 1)
キャラ指定タスク起動(0, rutile.rsc)
タスク終了
#endif
キャラ指定タスク起動(0, mina.rsc)
#end

Script 2, once per frame: hp gone (the death flag) or below the death line leads to the miss;
her position goes to position point 7 ("ポジションX[7]", "ポジションY[7]") for any script
that wants to know where she is; the fall speed is capped at 11 pixels per frame so that a
long fall never passes through a floor tile; the right edge of the map stops her (the built-in
control stops her at the left edge); the weapon keys click. Once she has reached the goal (game
parameter 11 is 1) nothing hurts her: she leaves the character hits and stops blinking.
Status cells of the heroine used here: 7 scratch, 8 x, 9 y.
#script 2
条件タスク移動(9, 死亡フラグ, ==, 1)
ステータス設定gp(7, 11)
#if(ステータス[7] == 1)
属性削除(キャラとのあたり判定を行う)
属性削除(点滅させる)
パラメータ設定(0, 35, 自分ID)
#endif
ステータス設定p(8, 速度.p, 自分ID)
ステータス設定p(9, 角度.p, 自分ID)
条件タスク移動(9, ステータス[9], >, 死亡ライン下)
座標ポイント設定(7, ステータス[8], ステータス[9])
ステータス設定p(7, 9, 自分ID)
#if(ステータス[7] > 10)
パラメータ設定(11, 9, 自分ID)
#endif
ステータス増減(8, 12)
#if(ステータス[8] > マップ右端)
パラメータ増減(-4, 速度.p, 自分ID)
パラメータ設定(0, 7, 自分ID)
#endif
#if(武器変更キーR == 1)
効果音(カーソル.wav)
#endif
#if(武器変更キーL == 1)
効果音(カーソル.wav)
#endif
待機(1)
タスク移動(2)
#end

Script 9, the miss: every other task of the heroine stops, she vanishes in an explosion
(drawn above everything else) and is no longer player 0, so nothing more is picked up or
shown in her gauge, and the play screen fades out to the retry. Scripts that aim at her use
game parameter 0, which still names her.
#script 9
タスク排他処理
属性削除(キャラとのあたり判定を行う)
属性削除(描画を行う)
重力値設定(0)
移動力設定(0, 0)
パラメータ設定(0, 9, 自分ID)
効果音(死亡.wav)
プレイヤー開放
キャラ作成(fx_explosion.rsc)
パラメータ設定(4, 57, 生成ID)
ステージミス
待機(-1)
#end
