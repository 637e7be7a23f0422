// The script vocabulary in table order: every command and every value name with its
// handler or getter. One list per family generates the declarations and the
// registration, so names, order and handlers cannot drift apart. Names are UTF-8 here
// and converted to CP932 when they are registered.
#pragma once

// X(row, name, handler, comment)
#define AWDN_COMMAND_LIST(X)                                                            \
  X(0, "待機", PFSF_S_Wait, "wait N frames")                                             \
  X(1, "タスク起動", PFSF_S_StartTask, "start a script of the own kind in a free slot")   \
  X(2, "キャラ指定タスク起動", PFSF_S_StartCharTask, "start a script of a given kind")   \
  X(3, "タスク移動", PFSF_S_MoveTask, "replace this task by another script")             \
  X(4, "タスク終了", PFSF_S_EndTask, "end this task")                                    \
  X(5, "死亡", PFSF_S_Die, "remove the character")                                       \
  X(6, "条件タスク移動", PFSF_S_MoveTaskIf, "move task when a comparison holds")         \
  X(7, "タスク排他処理", PFSF_S_ExclusiveTask, "end every other slot of the block")      \
  X(8, "カメラ登録", PFSF_S_RegisterCamera, "camera follows this character")             \
  X(9, "カメラ開放", PFSF_S_ReleaseCamera, "camera stops following")                     \
  X(10, "ボス登録", PFSF_S_RegisterBoss, "show in the boss gauge")                       \
  X(11, "ボス開放", PFSF_S_ReleaseBoss, "leave the boss gauge")                          \
  X(12, "プレイヤー登録", PFSF_S_RegisterPlayer, "register as player N")                 \
  X(13, "プレイヤー開放", PFSF_S_ReleasePlayer, "release as player")                     \
  X(14, "ステージクリア", PFSF_S_StageClear, "next stage")                               \
  X(15, "ワールドクリア", PFSF_S_WorldClear, "first stage of the next world")            \
  X(16, "ステージミス", PFSF_S_StageMiss, "lose a life")                                 \
  X(17, "スクロール中心", PFSF_S_ScrollCenter, "centre the camera here")                 \
  X(18, "効果音", PFSF_S_SoundEffect, "play a sound effect")                             \
  X(19, "BGM変更", PFSF_S_ChangeBgm, "change the music")                                 \
  X(20, "キーフラグ設定", PFSF_S_SetKeyFlag, "give or take player input")                \
  X(21, "画面振動", PFSF_S_ShakeScreen, "set the screen shake")                          \
  X(22, "スコア増減", PFSF_S_AddScore, "add to the score")                               \
  X(23, "スロー設定", PFSF_S_SetSlow, "set the slow-motion level")                       \
  X(24, "ゲームクリア", PFSF_S_GameClear, "the game is cleared")                         \
  X(25, "武器設定", PFSF_S_SetWeapon, "make a weapon available")                         \
  X(26, "背景色設定", PFSF_S_SetBackColor, "set the background colour")                  \
  X(27, "ステータス設定", PFSF_S_SetStatus, "status cell := value")                      \
  X(28, "ステータス設定r", PFSF_S_SetStatusRandom, "status cell := random")              \
  X(29, "ステータス設定p", PFSF_S_SetStatusFromParam, "status cell := parameter")        \
  X(30, "パラメータ設定", PFSF_S_SetParam, "parameter := value")                         \
  X(31, "パラメータ増減", PFSF_S_AddParam, "parameter += value")                         \
  X(32, "ステータス設定gp", PFSF_S_SetStatusFromGameParam, "status cell := game param")  \
  X(33, "ゲームパラメータ設定", PFSF_S_SetGameParam, "game parameter := value")          \
  X(34, "ステータス設定bl", PFSF_S_SetStatusFromBlock, "status cell := map block")       \
  X(35, "ブロック設定", PFSF_S_SetBlock, "map block := value")                           \
  X(36, "ステータス設定gh", PFSF_S_SetStatusFromHit, "status cell := hit test")          \
  X(37, "ステータス増減", PFSF_S_AddStatus, "status cell += value")                      \
  X(38, "座標ポイント設定", PFSF_S_SetPosPoint, "set a position point")                  \
  X(39, "座標設定", PFSF_S_SetPos, "set the position")                                   \
  X(40, "座標移動", PFSF_S_MovePos, "move the position")                                 \
  X(41, "座標に近づける", PFSF_S_ApproachPos, "approach a position")                     \
  X(42, "HP設定", PFSF_S_SetHp, "set hp")                                                \
  X(43, "最大HP設定", PFSF_S_SetMaxHp, "set max hp")                                     \
  X(44, "ダメージ設定", PFSF_S_SetDamage, "set damage")                                  \
  X(45, "移動力設定", PFSF_S_SetMoveForce, "set the movement vector")                    \
  X(46, "速度設定", PFSF_S_SetSpeed, "set speed")                                        \
  X(47, "角度設定", PFSF_S_SetAngle, "set angle")                                        \
  X(48, "向き設定", PFSF_S_SetFacing, "set facing")                                      \
  X(49, "サイズ設定", PFSF_S_SetSize, "set the hit box")                                 \
  X(50, "重力値設定", PFSF_S_SetGravity, "set gravity")                                  \
  X(51, "画像ID設定", PFSF_S_SetImageId, "set the image sheet")                          \
  X(52, "画像矩形設定", PFSF_S_SetImageRect, "set the image cell")                       \
  X(53, "表示オフセット設定", PFSF_S_SetDrawOffset, "set the draw offset")               \
  X(54, "属性追加", PFSF_S_AddAttribute, "add attribute bits")                           \
  X(55, "属性削除", PFSF_S_RemoveAttribute, "remove attribute bits")                     \
  X(56, "アニメ設定", PFSF_S_SetAnimation, "set the animation")                          \
  X(57, "ブレンド設定", PFSF_S_SetBlendMode, "set blending")                             \
  X(58, "ターゲット設定", PFSF_S_SetTarget, "set the target")                            \
  X(59, "所属設定", PFSF_S_SetGroup, "set the group")                                    \
  X(60, "ターゲットへ角度を調整", PFSF_S_TurnToTarget, "turn toward the target")         \
  X(61, "ショット作成", PFSF_S_CreateShot, "create a shot")                              \
  X(62, "キャラ作成", PFSF_S_CreateChar, "create a character")                           \
  X(63, "ブレイク", PFSF_S_Break, "break nearby breakable characters")                   \
  X(64, "プレイヤー更新ミナ", PFSF_S_UpdatePlayerA, "control of the first heroine")      \
  X(65, "プレイヤー更新ルチル", PFSF_S_UpdatePlayerB, "control of the second heroine")

// X(row, name, getter, comment)
#define AWDN_VALUE_LIST(X)                                                        \
  X(0, "ターゲットへの向き", PFSF_V_DirToTarget, "facing toward the target")      \
  X(1, "反対向き", PFSF_V_OppositeDir, "opposite facing")                         \
  X(2, "ターゲットへの角度", PFSF_V_AngleToTarget, "angle toward the target")     \
  X(3, "ターゲットとのX距離", PFSF_V_TargetDistX, "x distance to the target")     \
  X(4, "ターゲットとのY距離", PFSF_V_TargetDistY, "y distance to the target")     \
  X(5, "マップ右端", PFSF_V_MapRight, "map right edge")                           \
  X(6, "マップ下端", PFSF_V_MapBottom, "map bottom edge")                         \
  X(7, "画面左端", PFSF_V_ScreenLeft, "screen left edge")                         \
  X(8, "画面右端", PFSF_V_ScreenRight, "screen right edge")                       \
  X(9, "画面上端", PFSF_V_ScreenTop, "screen top edge")                           \
  X(10, "画面下端", PFSF_V_ScreenBottom, "screen bottom edge")                    \
  X(11, "動作エリア左端", PFSF_V_ActiveAreaLeft, "active area left edge")         \
  X(12, "動作エリア右端", PFSF_V_ActiveAreaRight, "active area right edge")       \
  X(13, "動作エリア上端", PFSF_V_ActiveAreaTop, "active area top edge")           \
  X(14, "動作エリア下端", PFSF_V_ActiveAreaBottom, "active area bottom edge")     \
  X(15, "生存エリア左端", PFSF_V_LiveAreaLeft, "live area left edge")             \
  X(16, "生存エリア右端", PFSF_V_LiveAreaRight, "live area right edge")           \
  X(17, "生存エリア上端", PFSF_V_LiveAreaTop, "live area top edge")               \
  X(18, "生存エリア下端", PFSF_V_LiveAreaBottom, "live area bottom edge")         \
  X(19, "死亡ライン下", PFSF_V_DeathLineBottom, "death line below the map")       \
  X(20, "装備", PFSF_V_Equip, "selected weapon")                                  \
  X(21, "プレイヤーモード", PFSF_V_PlayerMode, "chosen heroine")                  \
  X(22, "保存HP", PFSF_V_SavedHp, "hp carried between stages")                    \
  X(23, "自分ID", PFSF_V_SelfId, "own slot index")                                \
  X(24, "プレイヤーID1", PFSF_V_PlayerId1, "player 1 slot index")                 \
  X(25, "親ID", PFSF_V_ParentId, "creator")                                       \
  X(26, "生成ID", PFSF_V_CreatedId, "last created")                               \
  X(27, "死亡フラグ", PFSF_V_DeathFlag, "death flag")                             \
  X(28, "グループ", PFSF_V_Group, "group")                                        \
  X(29, "速度", PFSF_V_Speed, "speed")                                            \
  X(30, "角度", PFSF_V_Angle, "angle")                                            \
  X(31, "ショットキー", PFSF_V_ShotKey, "shot key counter")                       \
  X(32, "ジャンプキー", PFSF_V_JumpKey, "jump key counter")                       \
  X(33, "武器変更キーR", PFSF_V_WeaponKeyR, "weapon R key counter")               \
  X(34, "武器変更キーL", PFSF_V_WeaponKeyL, "weapon L key counter")               \
  X(35, "上キー", PFSF_V_UpKey, "up key counter")                                 \
  X(36, "下キー", PFSF_V_DownKey, "down key counter")                             \
  X(37, "右キー", PFSF_V_RightKey, "right key counter")                           \
  X(38, "左キー", PFSF_V_LeftKey, "left key counter")                             \
  X(39, "ステータス[0]", PFSF_V_Status0, "status cell 0")                         \
  X(40, "ステータス[1]", PFSF_V_Status1, "status cell 1")                         \
  X(41, "ステータス[2]", PFSF_V_Status2, "status cell 2")                         \
  X(42, "ステータス[3]", PFSF_V_Status3, "status cell 3")                         \
  X(43, "ステータス[4]", PFSF_V_Status4, "status cell 4")                         \
  X(44, "ステータス[5]", PFSF_V_Status5, "status cell 5")                         \
  X(45, "ステータス[6]", PFSF_V_Status6, "status cell 6")                         \
  X(46, "ステータス[7]", PFSF_V_Status7, "status cell 7")                         \
  X(47, "ステータス[8]", PFSF_V_Status8, "status cell 8")                         \
  X(48, "ステータス[9]", PFSF_V_Status9, "status cell 9")                         \
  X(49, "ポジションX[0]", PFSF_V_PosX0, "position point x 0")                     \
  X(50, "ポジションX[1]", PFSF_V_PosX1, "position point x 1")                     \
  X(51, "ポジションX[2]", PFSF_V_PosX2, "position point x 2")                     \
  X(52, "ポジションX[3]", PFSF_V_PosX3, "position point x 3")                     \
  X(53, "ポジションX[4]", PFSF_V_PosX4, "position point x 4")                     \
  X(54, "ポジションX[5]", PFSF_V_PosX5, "position point x 5")                     \
  X(55, "ポジションX[6]", PFSF_V_PosX6, "position point x 6")                     \
  X(56, "ポジションX[7]", PFSF_V_PosX7, "position point x 7")                     \
  X(57, "ポジションY[0]", PFSF_V_PosY0, "position point y 0")                     \
  X(58, "ポジションY[1]", PFSF_V_PosY1, "position point y 1")                     \
  X(59, "ポジションY[2]", PFSF_V_PosY2, "position point y 2")                     \
  X(60, "ポジションY[3]", PFSF_V_PosY3, "position point y 3")                     \
  X(61, "ポジションY[4]", PFSF_V_PosY4, "position point y 4")                     \
  X(62, "ポジションY[5]", PFSF_V_PosY5, "position point y 5")                     \
  X(63, "ポジションY[6]", PFSF_V_PosY6, "position point y 6")                     \
  X(64, "ポジションY[7]", PFSF_V_PosY7, "position point y 7")
