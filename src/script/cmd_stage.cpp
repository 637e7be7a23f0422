// Stage and game commands: camera, boss and player registrations, the four stage endings,
// centring the scroll, sound effects and music, the key flag, screen shake, score, slow
// motion, weapons and the background colour.
#include <cstring>

#include "music/music.h"
#include "script/command_support.h"
#include "script/script.h"
#include "world/assets.h"
#include "world/input.h"
#include "world/world.h"

namespace {

// Stores cur_char in the first empty (negative) cell; a full table is left alone.
void RegisterInFirstFree(int32_t* cells, int count) {
  if (CurCharacter() == nullptr) return;
  for (int i = 0; i < count; ++i) {
    if (cells[i] < 0) {
      cells[i] = cur_char;
      return;
    }
  }
}

// Empties only the first cell that holds cur_char.
void ReleaseFirstEqual(int32_t* cells, int count) {
  for (int i = 0; i < count; ++i) {
    if (cells[i] == cur_char) {
      cells[i] = -1;
      return;
    }
  }
}

}  // namespace

int32_t PFSF_S_RegisterCamera(int32_t, int32_t) {
  RegisterInFirstFree(camera_slots, kCameraSlots);
  return 0;
}

int32_t PFSF_S_ReleaseCamera(int32_t, int32_t) {
  ReleaseFirstEqual(camera_slots, kCameraSlots);
  return 0;
}

int32_t PFSF_S_RegisterBoss(int32_t, int32_t) {
  RegisterInFirstFree(boss_slots, kBossSlots);
  return 0;
}

int32_t PFSF_S_ReleaseBoss(int32_t, int32_t) {
  ReleaseFirstEqual(boss_slots, kBossSlots);
  return 0;
}

// Player n reads key set n: the one number fills the player cell and the input slot.
int32_t PFSF_S_RegisterPlayer(int32_t, int32_t) {
  const int32_t n = EvalArg(0);
  Character* self = CurCharacter();
  if (n < 0 || n >= kPlayerSlots) {
    ReportRejected("player number", n);
    return 0;
  }
  if (self == nullptr) return 0;
  player_slots[n] = cur_char;
  self->input_slot = n;
  return 0;
}

int32_t PFSF_S_ReleasePlayer(int32_t, int32_t) {
  ReleaseFirstEqual(player_slots, kPlayerSlots);
  return 0;
}

// The stage endings only move the stage counters and request a play state; the play
// screen runs the sequence over the following frames.
int32_t PFSF_S_StageClear(int32_t, int32_t) {
  stage_no = WrapAdd(stage_no, 1);
  play_state = kPlayStageChange;
  return 0;
}

int32_t PFSF_S_WorldClear(int32_t, int32_t) {
  world_no = WrapAdd(world_no, 1);
  stage_no = 0;
  play_state = kPlayStageChange;
  return 0;
}

int32_t PFSF_S_StageMiss(int32_t, int32_t) {
  play_state = kPlayMiss;
  return 0;
}

int32_t PFSF_S_GameClear(int32_t, int32_t) {
  stage_no = 0;
  world_no = 0;
  play_state = kPlayGameClear;
  return 0;
}

// Puts the character at the centre of the screen at once.
int32_t PFSF_S_ScrollCenter(int32_t, int32_t) {
  const Character* self = CurCharacter();
  if (self == nullptr) return 0;
  camera_x = self->pos_x - 480.0f;
  camera_y = self->pos_y - 270.0f;
  return 0;
}

int32_t PFSF_S_SoundEffect(int32_t, int32_t) {
  const int32_t id = EvalArg(0);
  if (id < 0 || id >= kSoundCount) {
    ReportRejected("sound ID", id);
    return 0;
  }
  PlaySound(sound_handles[id], 1, 1);
  return 0;
}

// -2 keeps the current music, -1 stops it, n restarts with file n from its beginning.
int32_t PFSF_S_ChangeBgm(int32_t, int32_t) {
  const int32_t n = EvalArg(0);
  if (n == -2) return 0;
  if (n == -1) {
    MVStopMusic();
    return 0;
  }
  if (n < 0 || n >= bgm_file_count || n >= kBgmFileCapacity) {
    ReportRejected("music number", n);
    return 0;
  }
  static const char kFolder[] = "data/bgm/";
  char path[64];
  if (sizeof kFolder - 1 + std::strlen(bgm_files[n]) >= sizeof path) {
    char text[96];
    PrintTo(text, sizeof text, "the file name of music number %d is too long; ignored",
            static_cast<int>(n));
    ReportRefusal(text);
    return 0;
  }
  PrintTo(path, sizeof path, "%s%s", kFolder, bgm_files[n]);
  MVStopMusic();
  MVLoadMusic(path);
  MVPlayMusic();
  return 0;
}

int32_t PFSF_S_SetKeyFlag(int32_t, int32_t) {
  key_flag = EvalArg(0);
  return 0;
}

int32_t PFSF_S_ShakeScreen(int32_t, int32_t) {
  shake_x = static_cast<float>(EvalArg(0));
  shake_y = static_cast<float>(EvalArg(1));
  return 0;
}

int32_t PFSF_S_AddScore(int32_t, int32_t) {
  score = WrapAdd(score, EvalArg(0));
  return 0;
}

int32_t PFSF_S_SetSlow(int32_t, int32_t) {
  slow_level = EvalArg(0);
  return 0;
}

int32_t PFSF_S_SetWeapon(int32_t, int32_t) {
  const int32_t index = EvalArg(0);
  const int32_t value = EvalArg(1);
  if (index < 0 || index >= kWeaponCount) {
    ReportRejected("weapon index", index);
    return 0;
  }
  weapons[index] = value;
  return 0;
}

int32_t PFSF_S_SetBackColor(int32_t, int32_t) {
  bg_color_r = EvalArg(0);
  bg_color_g = EvalArg(1);
  bg_color_b = EvalArg(2);
  return 0;
}
