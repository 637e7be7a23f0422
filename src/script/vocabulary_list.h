// The script vocabulary in table order: every command and every value name with its handler or
// getter, what it does and, for commands, its arguments; the fixed constants; the parameter
// numbers by which scripts address the fields of a character. One list per family generates the
// declarations, the registration, the checker's argument counts and the script reference
// (docs/scripts.md), so none of them can drift apart. Names are UTF-8 here and converted to
// CP932 when they are registered.
#pragma once

// X(row, name, handler, what it does, arguments). The arguments are "name: meaning" items
// separated by '|', in source order; "" for none. The checker counts them.
#define AWDN_COMMAND_LIST(X)                                                                        \
  X(0, "待機", PFSF_S_Wait, "pause this task",                                                      \
    "frames: frames this task pauses; 0 goes on at once, a negative value stalls the task for "     \
    "good")                                                                                         \
  X(1, "タスク起動", PFSF_S_StartTask,                                                              \
    "start another script of the own kind in the lowest free task slot; this task goes on",         \
    "script: number of a script of this character's own file")                                      \
  X(2, "キャラ指定タスク起動", PFSF_S_StartCharTask,                                                \
    "start a script of another kind on this character in a free task slot",                         \
    "script: number of a script of that kind's file|"                                               \
    "kind: the kind whose script runs, written as its file name (en_base.rsc)")                     \
  X(3, "タスク移動", PFSF_S_MoveTask,                                                               \
    "replace this task by another script of the own kind, which starts at once",                    \
    "script: number of a script of this character's own file")                                      \
  X(4, "タスク終了", PFSF_S_EndTask, "end this task (the compiler writes it for every #end)", "")   \
  X(5, "死亡", PFSF_S_Die, "remove the character from the world; write #end after it", "")          \
  X(6, "条件タスク移動", PFSF_S_MoveTaskIf,                                                         \
    "move this task to another script of the own kind when a comparison holds",                     \
    "script: number of a script of this character's own file|"                                      \
    "left: the left value|"                                                                         \
    "operator: a comparison constant: ==, >=, <=, !=, > or <|"                                      \
    "right: the right value")                                                                       \
  X(7, "タスク排他処理", PFSF_S_ExclusiveTask, "end every other task of this character", "")        \
  X(8, "カメラ登録", PFSF_S_RegisterCamera, "the camera follows this character", "")                \
  X(9, "カメラ開放", PFSF_S_ReleaseCamera, "the camera stops following this character", "")         \
  X(10, "ボス登録", PFSF_S_RegisterBoss, "show this character's hp in the boss gauge", "")          \
  X(11, "ボス開放", PFSF_S_ReleaseBoss, "take this character out of the boss gauge", "")            \
  X(12, "プレイヤー登録", PFSF_S_RegisterPlayer,                                                    \
    "register this character as a player, reading that player's keys",                              \
    "player: player number 0..3; 0 is the heroine the HUD, the items and プレイヤーID1 mean")       \
  X(13, "プレイヤー開放", PFSF_S_ReleasePlayer, "release this character as a player", "")           \
  X(14, "ステージクリア", PFSF_S_StageClear, "end the stage; the next stage of the world follows",  \
    "")                                                                                             \
  X(15, "ワールドクリア", PFSF_S_WorldClear,                                                        \
    "end the stage; the first stage of the next world follows", "")                                 \
  X(16, "ステージミス", PFSF_S_StageMiss,                                                           \
    "lose a life and start the stage again (or offer to continue)", "")                             \
  X(17, "スクロール中心", PFSF_S_ScrollCenter, "put the camera on this character at once", "")      \
  X(18, "効果音", PFSF_S_SoundEffect, "play a sound effect",                                        \
    "sound: a sound, written as its file name (爆発.wav)")                                          \
  X(19, "BGM変更", PFSF_S_ChangeBgm, "change the music",                                            \
    "music: a file of data/bgm, written as its name (AshForest.mid); -1 stops the music, -2 "       \
    "keeps it playing")                                                                             \
  X(20, "キーフラグ設定", PFSF_S_SetKeyFlag, "give the player control or take it away",             \
    "flag: 1 the keys work; any other value makes every key read 0")                                \
  X(21, "画面振動", PFSF_S_ShakeScreen, "shake the screen until told otherwise",                    \
    "x: horizontal amplitude in pixels|"                                                            \
    "y: vertical amplitude in pixels; 0, 0 stops the shake")                                        \
  X(22, "スコア増減", PFSF_S_AddScore, "add to the score",                                          \
    "points: points added; a negative number takes them away")                                      \
  X(23, "スロー設定", PFSF_S_SetSlow, "slow the game down",                                         \
    "level: 0 normal speed, 1 to 3 ever slower")                                                    \
  X(24, "ゲームクリア", PFSF_S_GameClear, "the game is won: the credits roll", "")                  \
  X(25, "武器設定", PFSF_S_SetWeapon, "give or take a weapon",                                      \
    "weapon: weapon cell 0..15|"                                                                    \
    "value: 1 the weapon is available, 0 it is not")                                                \
  X(26, "背景色設定", PFSF_S_SetBackColor, "set the colour behind the backgrounds",                 \
    "red: 0..255|"                                                                                  \
    "green: 0..255|"                                                                                \
    "blue: 0..255")                                                                                 \
  X(27, "ステータス設定", PFSF_S_SetStatus, "status cell := value",                                 \
    "cell: status cell 0..9 of this character|"                                                     \
    "value: the new value")                                                                         \
  X(28, "ステータス設定r", PFSF_S_SetStatusRandom, "status cell := a random number",                \
    "cell: status cell 0..9|"                                                                       \
    "low: the smallest result|"                                                                     \
    "high: the largest result; when high is below low the result lies between low and twice low "   \
    "minus high")                                                                                   \
  X(29, "ステータス設定p", PFSF_S_SetStatusFromParam, "status cell := a field of any character",    \
    "cell: status cell 0..9 that receives the field|"                                               \
    "parameter: parameter number 1..57 of the field (see Parameter numbers)|"                       \
    "character: index of the character read (自分ID, 親ID, 生成ID, プレイヤーID1, a status cell)")  \
  X(30, "パラメータ設定", PFSF_S_SetParam, "a field of any character := value",                     \
    "value: the value written|"                                                                     \
    "parameter: parameter number 1..57 of the field (see Parameter numbers)|"                       \
    "character: index of the character written")                                                    \
  X(31, "パラメータ増減", PFSF_S_AddParam, "add to a field of any character",                       \
    "amount: added to the field|"                                                                   \
    "parameter: parameter number 1..57 of the field (see Parameter numbers)|"                       \
    "character: index of the character changed")                                                    \
  X(32, "ステータス設定gp", PFSF_S_SetStatusFromGameParam, "status cell := a game parameter",       \
    "cell: status cell 0..9|"                                                                       \
    "index: game parameter cell 0..255 (汎用ID[n], スイッチ[n] or a number)")                       \
  X(33, "ゲームパラメータ設定", PFSF_S_SetGameParam, "game parameter := value",                     \
    "value: the value written|"                                                                     \
    "index: game parameter cell 0..255 (汎用ID[n], スイッチ[n] or a number)")                       \
  X(34, "ステータス設定bl", PFSF_S_SetStatusFromBlock,                                              \
    "status cell := the map tile under a point near the character",                                 \
    "cell: status cell 0..9 that receives the tile (0 empty, above 0 solid)|"                       \
    "x: x offset of the point from the character's centre, pixels|"                                 \
    "y: y offset of the point, pixels")                                                             \
  X(35, "ブロック設定", PFSF_S_SetBlock, "change the map tile under a point near the character",    \
    "tile: 0 empty, above 0 a solid tile drawn with that cell of block.png|"                        \
    "x: x offset of the point from the character's centre, pixels|"                                 \
    "y: y offset of the point, pixels")                                                             \
  X(36, "ステータス設定gh", PFSF_S_SetStatusFromHit,                                                \
    "status cell := 1 when two characters' hit boxes overlap, else 0",                              \
    "cell: status cell 0..9 that receives the answer|"                                              \
    "a: index of the first character|"                                                              \
    "b: index of the second character")                                                             \
  X(37, "ステータス増減", PFSF_S_AddStatus, "add to a status cell",                                 \
    "cell: status cell 0..9|"                                                                       \
    "amount: added to the cell")                                                                    \
  X(38, "座標ポイント設定", PFSF_S_SetPosPoint, "set a position point shared by all characters",    \
    "point: position point 0..7|"                                                                   \
    "x: x in pixels|"                                                                               \
    "y: y in pixels")                                                                               \
  X(39, "座標設定", PFSF_S_SetPos, "place the character",                                           \
    "x: world x of its centre, pixels|"                                                             \
    "y: world y of its centre, pixels")                                                             \
  X(40, "座標移動", PFSF_S_MovePos, "displace the character",                                       \
    "dx: hundredths of a pixel to the right|"                                                       \
    "dy: hundredths of a pixel down")                                                               \
  X(41, "座標に近づける", PFSF_S_ApproachPos, "move the character part of the way to a point",      \
    "x: x of the point, pixels|"                                                                    \
    "y: y of the point, pixels|"                                                                    \
    "rate: percent of the remaining distance covered (100 jumps onto the point)")                   \
  X(42, "HP設定", PFSF_S_SetHp, "set the hit points", "hp: hit points")                             \
  X(43, "最大HP設定", PFSF_S_SetMaxHp, "set the upper bound of the hit points",                     \
    "max: the bound; negative means none")                                                          \
  X(44, "ダメージ設定", PFSF_S_SetDamage, "set what a touch costs the other side",                  \
    "damage: hit points taken from a character of the other group on a touch")                      \
  X(45, "移動力設定", PFSF_S_SetMoveForce, "set the movement vector",                               \
    "x: whole pixels per frame to the right|"                                                       \
    "y: whole pixels per frame down")                                                               \
  X(46, "速度設定", PFSF_S_SetSpeed, "set the speed along the angle",                               \
    "speed: hundredths of a pixel per frame")                                                       \
  X(47, "角度設定", PFSF_S_SetAngle, "set the movement angle",                                      \
    "angle: tenths of a degree: 0 right, 900 down, -900 up; turned half a circle while facing "     \
    "left")                                                                                         \
  X(48, "向き設定", PFSF_S_SetFacing, "set the facing",                                             \
    "facing: 右向き (0) or 左向き (1); any value but 0 faces left")                                 \
  X(49, "サイズ設定", PFSF_S_SetSize, "set the hit box",                                            \
    "half width: half the box's width, pixels|"                                                     \
    "half height: half the box's height, pixels")                                                   \
  X(50, "重力値設定", PFSF_S_SetGravity, "set the gravity",                                         \
    "gravity: hundredths of a pixel per frame added to the fall speed every frame")                 \
  X(51, "画像ID設定", PFSF_S_SetImageId, "choose the image sheet",                                  \
    "image: an image sheet, written as its file name (chr_64_0.png)")                               \
  X(52, "画像矩形設定", PFSF_S_SetImageRect, "choose the cell of the sheet",                        \
    "column: cell column from 0; negative keeps the column|"                                        \
    "row: cell row from 0; negative keeps the row")                                                 \
  X(53, "表示オフセット設定", PFSF_S_SetDrawOffset, "draw the picture away from the hit box",       \
    "x: pixels added to the drawing position|"                                                      \
    "y: pixels added to the drawing position")                                                      \
  X(54, "属性追加", PFSF_S_AddAttribute, "add attribute bits",                                      \
    "bits: an attribute constant; added only when none of its bits is set yet")                     \
  X(55, "属性削除", PFSF_S_RemoveAttribute, "remove attribute bits",                                \
    "bits: an attribute constant; its bits are flipped when any of them is set, so a single bit "   \
    "is cleared")                                                                                   \
  X(56, "アニメ設定", PFSF_S_SetAnimation, "start or stop the cell animation",                      \
    "mode: 0 no animation, 1 a loop|"                                                               \
    "wait: frames per cell|"                                                                        \
    "cells: cells in the loop, from the chosen column to the right")                                \
  X(57, "ブレンド設定", PFSF_S_SetBlendMode, "set how the picture is blended",                      \
    "mode: 0 opaque, 1 alpha, 2 additive, 10 inverted, 13 bright additive")                         \
  X(58, "ターゲット設定", PFSF_S_SetTarget,                                                         \
    "choose the target the target values and turns refer to",                                       \
    "character: index of the target (プレイヤーID1, 親ID, a status cell); -1 or a free slot " \
    "means none")                                                                                   \
  X(59, "所属設定", PFSF_S_SetGroup, "choose the side",                                             \
    "group: 0 the heroine's side, 1 the foes'; hits happen only between the two")                   \
  X(60, "ターゲットへ角度を調整", PFSF_S_TurnToTarget, "turn the angle toward the target",          \
    "turn: the largest turn per call, tenths of a degree")                                          \
  X(61, "ショット作成", PFSF_S_CreateShot, "create a shot, placed, aimed and dressed in one line",  \
    "hp: the shot's hit points|"                                                                    \
    "damage: hit points a touch takes from the other group|"                                        \
    "x: x offset from the creator's centre, pixels; mirrored when the creator faces left|"          \
    "y: y offset from the creator's centre, pixels|"                                                \
    "speed: hundredths of a pixel per frame|"                                                       \
    "angle: tenths of a degree (0 right, 900 down); mirrored when the creator faces left|"          \
    "half width: half the hit box's width, pixels|"                                                 \
    "half height: half the hit box's height, pixels|"                                               \
    "column: image cell column; a shot of group 1 with the shot attribute is drawn 4 columns "      \
    "further right|"                                                                                \
    "row: image cell row|"                                                                          \
    "image: image sheet, written as its file name (shot.png)|"                                      \
    "group: 0 the heroine's side, 1 the foes'|"                                                     \
    "kind: the shot's kind, whose script 0 gives it its attributes and behaviour")                  \
  X(62, "キャラ作成", PFSF_S_CreateChar,                                                            \
    "create a character; its own script 0 places and dresses it (reading 親ID)",                    \
    "kind: the new character's kind, written as its file name (fx_explosion.rsc)")                  \
  X(63, "ブレイク", PFSF_S_Break,                                                                   \
    "turn every shot of the other group back: it joins this side and flies away twice as fast",     \
    "")                                                                                             \
  X(64, "プレイヤー更新ミナ", PFSF_S_UpdatePlayerA,                                                 \
    "one frame of the first heroine's running, jumping and blinking", "")                           \
  X(65, "プレイヤー更新ルチル", PFSF_S_UpdatePlayerB,                                               \
    "one frame of the second heroine's running, jumping and blinking", "")

// X(row, name, getter, what it returns)
#define AWDN_VALUE_LIST(X)                                                                         \
  X(0, "ターゲットへの向き", PFSF_V_DirToTarget,                                                   \
    "the facing that looks at the target: 1 when it is to the left, else 0")                       \
  X(1, "反対向き", PFSF_V_OppositeDir, "the opposite of the own facing")                           \
  X(2, "ターゲットへの角度", PFSF_V_AngleToTarget,                                                 \
    "the angle that points at the target with the current facing, tenths of a degree; 0 without "  \
    "a target")                                                                                    \
  X(3, "ターゲットとのX距離", PFSF_V_TargetDistX,                                                  \
    "horizontal distance to the target, whole pixels; 0 without a target")                         \
  X(4, "ターゲットとのY距離", PFSF_V_TargetDistY,                                                  \
    "vertical distance to the target, whole pixels; 0 without a target")                           \
  X(5, "マップ右端", PFSF_V_MapRight, "the map's right edge, pixels (its width in tiles x 32)")    \
  X(6, "マップ下端", PFSF_V_MapBottom, "the map's bottom edge, pixels")                            \
  X(7, "画面左端", PFSF_V_ScreenLeft, "the screen's left edge in the world, pixels")               \
  X(8, "画面右端", PFSF_V_ScreenRight, "the screen's right edge in the world, pixels")             \
  X(9, "画面上端", PFSF_V_ScreenTop, "the screen's top edge in the world, pixels")                 \
  X(10, "画面下端", PFSF_V_ScreenBottom, "the screen's bottom edge in the world, pixels")          \
  X(11, "動作エリア左端", PFSF_V_ActiveAreaLeft,                                                   \
    "left edge of the active area (the screen widened by the half width)")                         \
  X(12, "動作エリア右端", PFSF_V_ActiveAreaRight, "right edge of the active area")                 \
  X(13, "動作エリア上端", PFSF_V_ActiveAreaTop,                                                    \
    "top edge of the active area (the screen widened by the half height)")                         \
  X(14, "動作エリア下端", PFSF_V_ActiveAreaBottom, "bottom edge of the active area")               \
  X(15, "生存エリア左端", PFSF_V_LiveAreaLeft,                                                     \
    "left edge of the live area (the screen widened by half a screen and the half width)")         \
  X(16, "生存エリア右端", PFSF_V_LiveAreaRight, "right edge of the live area")                     \
  X(17, "生存エリア上端", PFSF_V_LiveAreaTop, "top edge of the live area")                         \
  X(18, "生存エリア下端", PFSF_V_LiveAreaBottom, "bottom edge of the live area")                   \
  X(19, "死亡ライン下", PFSF_V_DeathLineBottom,                                                    \
    "the line below the map past which the heroine is lost: map height plus twice the half "       \
    "height, pixels")                                                                              \
  X(20, "装備", PFSF_V_Equip, "the selected weapon cell 0..15")                                    \
  X(21, "プレイヤーモード", PFSF_V_PlayerMode,                                                     \
    "the heroine chosen in the menus: 0 Mina, 1 Rutile")                                           \
  X(22, "保存HP", PFSF_V_SavedHp,                                                                  \
    "the heroine's hp carried over from the last stage; -1 when none")                             \
  X(23, "自分ID", PFSF_V_SelfId, "this character's index")                                         \
  X(24, "プレイヤーID1", PFSF_V_PlayerId1,                                                         \
    "index of player 0 (the heroine); -1 when none is registered")                                 \
  X(25, "親ID", PFSF_V_ParentId,                                                                   \
    "index of the character that created this one; -1 for a placed one")                           \
  X(26, "生成ID", PFSF_V_CreatedId, "index of the character this one created last; -1 before any") \
  X(27, "死亡フラグ", PFSF_V_DeathFlag,                                                            \
    "1 once a death rule has struck (hp, live area, block touch), else 0")                         \
  X(28, "グループ", PFSF_V_Group, "the own group: 0 the heroine's side, 1 the foes'")              \
  X(29, "速度", PFSF_V_Speed, "the own speed, hundredths of a pixel per frame")                    \
  X(30, "角度", PFSF_V_Angle, "the own angle, tenths of a degree")                                 \
  X(31, "ショットキー", PFSF_V_ShotKey,                                                            \
    "the shot key: frames held (1 on the press), -1 on the frame of release, else 0")              \
  X(32, "ジャンプキー", PFSF_V_JumpKey, "the jump key, counted like the shot key")                 \
  X(33, "武器変更キーR", PFSF_V_WeaponKeyR, "the next-weapon key, counted like the shot key")      \
  X(34, "武器変更キーL", PFSF_V_WeaponKeyL, "the previous-weapon key, counted like the shot key")  \
  X(35, "上キー", PFSF_V_UpKey, "the up key, counted like the shot key")                           \
  X(36, "下キー", PFSF_V_DownKey, "the down key, counted like the shot key")                       \
  X(37, "右キー", PFSF_V_RightKey, "the right key, counted like the shot key")                     \
  X(38, "左キー", PFSF_V_LeftKey, "the left key, counted like the shot key")                       \
  X(39, "ステータス[0]", PFSF_V_Status0, "status cell 0 of this character")                        \
  X(40, "ステータス[1]", PFSF_V_Status1, "status cell 1 of this character")                        \
  X(41, "ステータス[2]", PFSF_V_Status2, "status cell 2 of this character")                        \
  X(42, "ステータス[3]", PFSF_V_Status3, "status cell 3 of this character")                        \
  X(43, "ステータス[4]", PFSF_V_Status4, "status cell 4 of this character")                        \
  X(44, "ステータス[5]", PFSF_V_Status5, "status cell 5 of this character")                        \
  X(45, "ステータス[6]", PFSF_V_Status6, "status cell 6 of this character")                        \
  X(46, "ステータス[7]", PFSF_V_Status7, "status cell 7 of this character")                        \
  X(47, "ステータス[8]", PFSF_V_Status8, "status cell 8 of this character")                        \
  X(48, "ステータス[9]", PFSF_V_Status9, "status cell 9 of this character")                        \
  X(49, "ポジションX[0]", PFSF_V_PosX0, "x of position point 0, pixels")                           \
  X(50, "ポジションX[1]", PFSF_V_PosX1, "x of position point 1, pixels")                           \
  X(51, "ポジションX[2]", PFSF_V_PosX2, "x of position point 2, pixels")                           \
  X(52, "ポジションX[3]", PFSF_V_PosX3, "x of position point 3, pixels")                           \
  X(53, "ポジションX[4]", PFSF_V_PosX4, "x of position point 4, pixels")                           \
  X(54, "ポジションX[5]", PFSF_V_PosX5, "x of position point 5, pixels")                           \
  X(55, "ポジションX[6]", PFSF_V_PosX6, "x of position point 6, pixels")                           \
  X(56, "ポジションX[7]", PFSF_V_PosX7, "x of position point 7, pixels")                           \
  X(57, "ポジションY[0]", PFSF_V_PosY0, "y of position point 0, pixels")                           \
  X(58, "ポジションY[1]", PFSF_V_PosY1, "y of position point 1, pixels")                           \
  X(59, "ポジションY[2]", PFSF_V_PosY2, "y of position point 2, pixels")                           \
  X(60, "ポジションY[3]", PFSF_V_PosY3, "y of position point 3, pixels")                           \
  X(61, "ポジションY[4]", PFSF_V_PosY4, "y of position point 4, pixels")                           \
  X(62, "ポジションY[5]", PFSF_V_PosY5, "y of position point 5, pixels")                           \
  X(63, "ポジションY[6]", PFSF_V_PosY6, "y of position point 6, pixels")                           \
  X(64, "ポジションY[7]", PFSF_V_PosY7, "y of position point 7, pixels")

// The fixed constants in registration order (after the listings of images, music, sounds and
// character files): X(name, value, family, meaning). The families are "attribute" (bits of the
// character's attributes), "comparison" (codes of #if and 条件タスク移動), "parameter" (plain
// numbers with misleading names), "facing" and "game parameter" (cells of the game parameters).
#define AWDN_CONSTANT_LIST(X)                                                                      \
  X("描画を行う", 0x1, "attribute", "draw: the character is drawn in its layer")                   \
  X("キャラとのあたり判定を行う", 0x2, "attribute",                                                \
    "hit characters: touches with the other group exchange damage")                                \
  X("ブロックとのあたり判定を行う", 0x4, "attribute",                                              \
    "hit blocks: pushed out of solid tiles and block characters; sets the touch fields")           \
  X("HPが0以下になった場合死亡", 0x8, "attribute",                                                 \
    "die at 0 hp: the death flag is raised when hp falls to 0 or below")                           \
  X("画面外で死亡", 0x10, "attribute",                                                             \
    "die outside the live area (the same bit as 生存エリア外で死亡)")                              \
  X("生存エリア外で死亡", 0x10, "attribute",                                                       \
    "die outside the live area: the death flag is raised there")                                   \
  X("ブロックに触れると死亡", 0x20, "attribute",                                                   \
    "die on a block: the death flag is raised when it touches a solid tile")                       \
  X("画像角度を角度と同期", 0x40, "attribute", "the picture turns with the movement angle")        \
  X("移動ベクトルを初期化する", 0x80, "attribute",                                                 \
    "the movement vector is cleared every frame, so the speed is a velocity, not an acceleration") \
  X("ショットキャラにする", 0x100, "attribute",                                                    \
    "shot: dies on any hit, touches everything it overlaps, drawn 4 columns further right in "     \
    "group 1")                                                                                     \
  X("点滅させる", 0x200, "attribute", "blink: drawn on 3 frames of every 6")                       \
  X("画面外で停止", 0x400, "attribute",                                                            \
    "stop off screen: the character is skipped while outside the active area")                     \
  X("アイテムキャラにする", 0x800, "attribute", "item: its hp becomes 0 when player 0 touches it") \
  X("ブロックキャラにする", 0x1000, "attribute",                                                   \
    "block character: others stand on it and are pushed out of it")                                \
  X("==", 1, "comparison", "equal")                                                                \
  X(">=", 2, "comparison", "greater or equal")                                                     \
  X("<=", 3, "comparison", "less or equal")                                                        \
  X("!=", 4, "comparison", "not equal")                                                            \
  X(">", 5, "comparison", "greater")                                                               \
  X("<", 6, "comparison", "less")                                                                  \
  X("死亡フラグ.p", 1, "parameter",                                                                \
    "the number 1; as a parameter number it means state, not the death flag (25)")                 \
  X("グループ.p", 2, "parameter",                                                                  \
    "the number 2; as a parameter number it means the attributes, not the group (47)")             \
  X("速度.p", 3, "parameter",                                                                      \
    "the number 3; as a parameter number it means x, not the speed (12)")                          \
  X("角度.p", 4, "parameter",                                                                      \
    "the number 4; as a parameter number it means y, not the angle (11)")                          \
  X("右向き", 0, "facing", "facing right")                                                         \
  X("左向き", 1, "facing", "facing left")                                                          \
  X("汎用ID[0]", 0, "game parameter", "game parameter cell 0, a general cell")                     \
  X("汎用ID[1]", 1, "game parameter", "game parameter cell 1, a general cell")                     \
  X("汎用ID[2]", 2, "game parameter", "game parameter cell 2, a general cell")                     \
  X("汎用ID[3]", 3, "game parameter", "game parameter cell 3, a general cell")                     \
  X("汎用ID[4]", 4, "game parameter", "game parameter cell 4, a general cell")                     \
  X("スイッチ[0]", 5, "game parameter", "game parameter cell 5, switch 0")                         \
  X("スイッチ[1]", 6, "game parameter", "game parameter cell 6, switch 1")                         \
  X("スイッチ[2]", 7, "game parameter", "game parameter cell 7, switch 2")                         \
  X("スイッチ[3]", 8, "game parameter", "game parameter cell 8, switch 3")                         \
  X("スイッチ[4]", 9, "game parameter", "game parameter cell 9, switch 4")                         \
  X("スイッチ[5]", 10, "game parameter", "game parameter cell 10, switch 5")

// The parameter numbers 1..57 by which ステータス設定p, パラメータ設定 and パラメータ増減 address
// a character's fields: X(number, field of Character, how a script integer is converted, meaning).
// kFloat fields read truncated toward zero and take whole pixels; kByteFlag fields store 1 for
// any value but 0.
#define AWDN_PARAM_LIST(X)                                                                     \
  X(1, state, kInt32,                                                                          \
    "1 alive, 0 free slot; writing 0 removes the character, other values are refused")         \
  X(2, attributes, kInt32, "the attribute bits (see Attribute flags)")                         \
  X(3, pos_x, kFloat, "x of the centre, world pixels")                                         \
  X(4, pos_y, kFloat, "y of the centre, world pixels")                                         \
  X(5, prev_x, kFloat, "x at the start of this frame's movement")                              \
  X(6, prev_y, kFloat, "y at the start of this frame's movement")                              \
  X(7, vel_x, kFloat, "movement vector x, pixels per frame")                                   \
  X(8, vel_y, kFloat, "movement vector y, pixels per frame")                                   \
  X(9, fall_speed, kFloat, "speed gathered from gravity, pixels per frame; 0 on landing")      \
  X(10, gravity, kInt32, "hundredths of a pixel per frame added to the fall speed each frame") \
  X(11, angle, kInt32, "movement angle, tenths of a degree (0 right, 900 down)")               \
  X(12, speed, kInt32, "movement speed, hundredths of a pixel per frame")                      \
  X(13, image_kind, kInt32, "image sheet (the image constants)")                               \
  X(14, image_col, kInt32, "cell column in the sheet")                                         \
  X(15, image_row, kInt32, "cell row in the sheet")                                            \
  X(16, image_angle, kInt32, "drawing rotation, tenths of a degree")                           \
  X(17, blend_param, kInt32, "blend strength 0..255 (opacity for alpha blending)")             \
  X(18, blend_mode, kInt32, "blend mode (as ブレンド設定)")                                    \
  X(19, half_width, kInt32, "hit box half width, pixels")                                      \
  X(20, half_height, kInt32, "hit box half height, pixels")                                    \
  X(21, direction, kByteFlag, "facing: 0 right, 1 left; any value but 0 stores 1")             \
  X(22, hp, kInt32, "hit points")                                                              \
  X(23, max_hp, kInt32, "upper bound of the hit points; negative means none")                  \
  X(24, damage, kInt32, "hit points a touch takes from the other group")                       \
  X(25, dead, kInt32, "death flag, raised by the death rules")                                 \
  X(26, anim_mode, kInt32, "0 no animation, 1 looping animation")                              \
  X(27, anim_timer, kInt32, "frames spent on the current animation cell")                      \
  X(28, anim_wait, kInt32, "frames per animation cell")                                        \
  X(29, anim_frames, kInt32, "cells in the animation loop")                                    \
  X(30, anim_frame, kInt32, "current animation cell, added to the column")                     \
  X(31, touch_left, kInt32, "1 when pushed out of a solid on the left this frame")             \
  X(32, touch_right, kInt32, "1 when pushed out of a solid on the right this frame")           \
  X(33, touch_floor, kInt32, "1 when standing on a solid this frame")                          \
  X(34, touch_ceiling, kInt32, "1 when it struck a solid above this frame")                    \
  X(35, hit_cooldown, kInt32, "frames during which touches are skipped")                       \
  X(36, flash, kInt32, "frames still drawn in the damage flash")                               \
  X(37, status[0], kInt32, "status cell 0 (ステータス[0])")                                    \
  X(38, status[1], kInt32, "status cell 1 (ステータス[1])")                                    \
  X(39, status[2], kInt32, "status cell 2 (ステータス[2])")                                    \
  X(40, status[3], kInt32, "status cell 3 (ステータス[3])")                                    \
  X(41, status[4], kInt32, "status cell 4 (ステータス[4])")                                    \
  X(42, status[5], kInt32, "status cell 5 (ステータス[5])")                                    \
  X(43, status[6], kInt32, "status cell 6 (ステータス[6])")                                    \
  X(44, status[7], kInt32, "status cell 7 (ステータス[7])")                                    \
  X(45, status[8], kInt32, "status cell 8 (ステータス[8])")                                    \
  X(46, status[9], kInt32, "status cell 9 (ステータス[9])")                                    \
  X(47, group, kInt32, "side: 0 the heroine's, 1 the foes'")                                   \
  X(48, task_block, kInt32, "the character's task block; values outside 0..1023 are refused")  \
  X(49, input_slot, kInt32, "key set read by the key values; -1 none")                         \
  X(50, target, kInt32, "target character, -1 none")                                           \
  X(51, parent, kInt32, "creator (親ID), -1 none")                                             \
  X(52, child, kInt32, "last created character (生成ID), -1 none")                             \
  X(53, draw_offset_x, kInt32, "pixels added to x when drawing")                               \
  X(54, draw_offset_y, kInt32, "pixels added to y when drawing")                               \
  X(55, frozen, kByteFlag,                                                                     \
    "1 takes the character out of movement, scripts and hits but keeps it drawn")              \
  X(56, map_param, kInt32, "the blue value of the map pixel where the stage placed it")        \
  X(57, layer, kInt32, "drawing layer 0..9: 0 and 1 under the tile map, 2..9 over it")
