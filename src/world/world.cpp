// The world state's storage and the character table operations: creation into the next free
// slot and unlinking from the live list. (Clearing and the guarded write of `state` free task
// blocks too, so they live with the script tasks in script/characters.cpp.)
#include "world/world.h"

#include <cstring>

#include "world/input.h"

namespace {

// The blank record copied into every new character.
Character MakeTemplate() {
  Character t;
  std::memset(&t, 0, sizeof t);
  t.state = 1;
  t.self_index = -1;
  t.next = -1;
  t.prev = -1;
  t.draw_scale = 1.0f;
  t.unused_c = 1.0f;
  t.blend_param = 255;
  t.blend_mode = 1;
  t.max_hp = -1;
  t.input_slot = -1;
  t.target = -1;
  t.parent = -1;
  t.child = -1;
  t.layer = 2;
  return t;
}

}  // namespace

// ---- Character table -------------------------------------------------------------------------
Character characters[kMaxCharacters];
Character char_template = MakeTemplate();
int32_t char_head = -1, char_tail = -1;
int32_t alloc_cursor = 0;
int32_t cur_char = -1;
int32_t active_list[kMaxCharacters];
int32_t active_count = 0;

// ---- Scenes ---------------------------------------------------------------------------------
int32_t scene = kSceneBoot;
int32_t slow_level = 0;

// ---- Registrations ----------------------------------------------------------------------------
int32_t camera_slots[kCameraSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int32_t player_slots[kPlayerSlots] = {-1, -1, -1, -1};
int32_t boss_slots[kBossSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// ---- Stage identity and tile map -----------------------------------------------------------
int32_t world_no = 0, stage_no = 0;
int32_t map_width = 0, map_height = 0;
int32_t map_block[kMapMax][kMapMax];
int32_t map_back[kMapMax][kMapMax];

// ---- Camera and screen effects ----------------------------------------------------------------
float camera_x = 0, camera_y = 0;
float shake_x = 0, shake_y = 0;
int32_t blink_phase = 0;
int32_t frame_counter = 0;

// ---- Backgrounds -----------------------------------------------------------------------------
int32_t bg_color_r = 0, bg_color_g = 0, bg_color_b = 0;
int32_t back_image = 0, back2_image = 0;
float back_scroll_x = 0, back_scroll_y = 0, back2_scroll_x = 0, back2_scroll_y = 0;
char back_path_text[64];

// ---- Game progress ---------------------------------------------------------------------------
int32_t score = 0, score_shown = 0;
int32_t lives = 0;
int32_t weapons[kWeaponCount];
int32_t weapon = 0;
int32_t saved_hp = -1;
int32_t jump_grace[kPlayerSlots];
int32_t player_mode = 0;
int32_t difficulty = 0;
int32_t play_state = kPlayRunning, play_frozen = 0;
int32_t fade_level = 0;
char difficulty_names[kDifficultyCount][64];

// ---- Script-wide cells --------------------------------------------------------------------------
int32_t game_params[kGameParams];
int32_t pos_points_x[kPosPoints], pos_points_y[kPosPoints];

// ---- Debug ----------------------------------------------------------------------------------
int32_t debug_level = 3;

// ---- Operations -------------------------------------------------------------------------------
void InitCharacterTemplate() {
  char_template = MakeTemplate();
}

void SetStartDefaults() {
  InitKeyMasks();
  InitCharacterTemplate();
}

int32_t CreateCharacter(int32_t* visited) {
  if (!IsCharacterSlot(alloc_cursor)) alloc_cursor = 0;
  for (int tries = 0; tries < kMaxCharacters; ++tries) {
    const int32_t i = alloc_cursor;
    if (characters[i].state != 0) {
      alloc_cursor = (alloc_cursor + 1) % kMaxCharacters;
      continue;
    }
    characters[i] = char_template;
    characters[i].self_index = i;
    characters[i].prev = char_tail;
    if (IsCharacterSlot(char_tail)) {
      characters[char_tail].next = i;
    } else {
      char_head = i;
    }
    char_tail = i;
    if (visited != nullptr) *visited = tries + 1;
    return i;
  }
  if (visited != nullptr) *visited = kMaxCharacters;
  return -1;
}

void UnlinkCharacter(int32_t c) {
  if (!IsLiveCharacter(c)) return;
  Character& ch = characters[c];
  const int32_t p = ch.prev;
  const int32_t n = ch.next;
  if (IsCharacterSlot(p) && characters[p].next == c) characters[p].next = n;
  if (IsCharacterSlot(n) && characters[n].prev == c) characters[n].prev = p;
  if (char_head == c) char_head = n;
  if (char_tail == c) char_tail = p;
  // The removed character keeps its own `next`, so a walk standing on it goes on.
  ch.state = 0;
  ch.attributes = 0;
}
