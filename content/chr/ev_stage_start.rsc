ev_stage_start.rsc: the stage-start event, placed first in every stage. Game parameters last
across stages, so it clears the gate switches and the boss cell, gives the player control,
puts the speed and the screen back to normal and keeps the music the stage settings started.
Then it removes itself. Invisible; takes no part in hits.
Game parameters used by the stage events: 汎用ID[0] the heroine (set by her script);
汎用ID[1] the arena state (0 none, 1 the boss fight is on, 2 the boss is beaten, 3 the wyrm
is beaten and the Ashen King comes); 汎用ID[2] free for a stage's own events (cleared to -1);
汎用ID[3] the awake boss, which its parts watch (cleared to -1);
スイッチ[0]..スイッチ[5] the gate switches; game parameter 11 is 1 once the heroine has reached the
goal (cleared to 0).

#script 0
ゲームパラメータ設定(0, スイッチ[0])
ゲームパラメータ設定(0, スイッチ[1])
ゲームパラメータ設定(0, スイッチ[2])
ゲームパラメータ設定(0, スイッチ[3])
ゲームパラメータ設定(0, スイッチ[4])
ゲームパラメータ設定(0, スイッチ[5])
ゲームパラメータ設定(0, 汎用ID[1])
ゲームパラメータ設定(-1, 汎用ID[2])
ゲームパラメータ設定(-1, 汎用ID[3])
ゲームパラメータ設定(0, 11)
キーフラグ設定(1)
スロー設定(0)
画面振動(0, 0)
BGM変更(-2)
死亡
#end
