// The shared world state: the character record and table, registrations, tile map,
// camera, backgrounds, game progress and the script-wide cells. Plain global data with
// fixed capacities, created at program start and never freed.
#pragma once

#include <cstdint>

#include "world/scene_ids.h"

// ---- Capacities ---------------------------------------------------------------------
constexpr int kMaxCharacters = 1000;
constexpr int kMapMax = 512;
constexpr int kTileSize = 32;
constexpr int kCameraSlots = 10;
constexpr int kPlayerSlots = 4;
constexpr int kBossSlots = 10;
constexpr int kStatusCells = 10;
constexpr int kWeaponCount = 16;
constexpr int kGameParams = 256;
constexpr int kPosPoints = 8;
constexpr int kDifficultyCount = 3;

// ---- Attribute bits ---------------------------------------------------------------------
enum AttributeBit : uint32_t {
  Draw = 0x1,
  HitCharacters = 0x2,
  HitBlocks = 0x4,
  DieAtZeroHp = 0x8,
  DieOutsideLiveArea = 0x10,
  DieOnBlockTouch = 0x20,
  ImageAngleFollowsAngle = 0x40,
  ResetMovement = 0x80,
  Shot = 0x100,
  Blink = 0x200,
  StopOffScreen = 0x400,
  Item = 0x800,
  BlockCharacter = 0x1000,
};

// ---- The character record: 64 four-byte words, fields in this order ------------------------
struct Character {
  int32_t state;          // 1 alive, 0 free slot                              (param 1)
  int32_t self_index;     // own slot index
  int32_t next;           // next in the live list, -1 = last
  int32_t prev;           // previous in the live list, -1 = first
  uint32_t attributes;    // AttributeBit set                                    (param 2)
  float pos_x;            // centre, world pixels                                (param 3)
  float pos_y;            //                                                     (param 4)
  float prev_x;           // position saved at the start of the frame            (param 5)
  float prev_y;           //                                                     (param 6)
  float unused_a;         // read by nothing
  float unused_b;         // read by nothing
  float vel_x;            // movement vector, pixels per frame                   (param 7)
  float vel_y;            //                                                     (param 8)
  float fall_speed;       // speed gathered from gravity                         (param 9)
  int32_t gravity;        // hundredths of a pixel per frame per frame           (param 10)
  int32_t angle;          // tenths of a degree, 0 right, 900 down               (param 11)
  int32_t speed;          // hundredths of a pixel per frame                     (param 12)
  int32_t image_kind;     // image ID                                            (param 13)
  int32_t image_col;      //                                                     (param 14)
  int32_t image_row;      //                                                     (param 15)
  float draw_scale;       // 1.0; no command changes it
  float unused_c;         // 1.0, read by nothing
  int32_t image_angle;    // tenths of a degree                                  (param 16)
  int32_t blend_param;    // 0..255                                              (param 17)
  int32_t blend_mode;     //                                                     (param 18)
  int32_t draw_offset_x;  //                                                     (param 53)
  int32_t draw_offset_y;  //                                                     (param 54)
  int32_t half_width;     // hit box half sizes                                  (param 19)
  int32_t half_height;    //                                                     (param 20)
  uint8_t direction;      // 0 right, 1 left; writes store 1 for nonzero         (param 21)
  uint8_t direction_pad[3];
  int32_t hp;                    //                                                     (param 22)
  int32_t max_hp;                // negative = no bound                                 (param 23)
  int32_t damage;                //                                                     (param 24)
  int32_t dead;                  // set by the death rules                              (param 25)
  int32_t anim_mode;             // 0 none, 1 looping                                   (param 26)
  int32_t anim_timer;            //                                                     (param 27)
  int32_t anim_wait;             //                                                     (param 28)
  int32_t anim_frames;           //                                                     (param 29)
  int32_t anim_frame;            //                                                     (param 30)
  int32_t touch_left;            //                                                     (param 31)
  int32_t touch_right;           //                                                     (param 32)
  int32_t touch_floor;           //                                                     (param 33)
  int32_t touch_ceiling;         //                                                     (param 34)
  int32_t hit_cooldown;          //                                                     (param 35)
  int32_t flash;                 //                                                     (param 36)
  int32_t status[kStatusCells];  //                                              (params 37..46)
  int32_t group;                 // 0 or 1                                              (param 47)
  int32_t task_block;            //                                                     (param 48)
  int32_t input_slot;            // key set, -1 = none                                  (param 49)
  int32_t target;                //                                                     (param 50)
  int32_t parent;                //                                                     (param 51)
  int32_t child;                 //                                                     (param 52)
  uint8_t frozen;                // nonzero = out of the simulation steps               (param 55)
  uint8_t frozen_pad[3];
  int32_t map_param;  // blue of the placement's map pixel                   (param 56)
  int32_t layer;      // drawing layer 0..9                                  (param 57)
};
static_assert(sizeof(Character) == 64 * 4, "the character record is 64 four-byte words");

// ---- Character table -------------------------------------------------------------------------
extern Character characters[kMaxCharacters];
extern Character char_template;
extern int32_t char_head, char_tail;
extern int32_t alloc_cursor;
extern int32_t cur_char;

// Fills char_template with its start-up defaults.
void InitCharacterTemplate();
// Writes the start-up defaults of the world state that are not fixed at compile time: the key
// bindings and the blank character record. Done once, before the first scene.
void SetStartDefaults();
// A new character in the next free slot after alloc_cursor, linked at the tail; -1 when full.
// `visited`, when given, receives the number of slots looked at.
int32_t CreateCharacter(int32_t* visited = nullptr);
// Unlinks a live character from the list and marks it free (state 0, attributes 0). Does not
// touch its task block. Safe to call on a slot that is not linked (does nothing).
void UnlinkCharacter(int32_t c);
// True when c is an index of the character table (live or free).
inline bool IsCharacterSlot(int32_t c) {
  return c >= 0 && c < kMaxCharacters;
}
// True when c is a valid slot index holding a live character.
inline bool IsLiveCharacter(int32_t c) {
  return IsCharacterSlot(c) && characters[c].state == 1;
}

// The live characters of this frame in walk order: built by the frame update at its start and
// walked by it, and by commands that act on everything in play (the shot break).
extern int32_t active_list[kMaxCharacters];
extern int32_t active_count;

// ---- Scenes ---------------------------------------------------------------------------------
extern int32_t scene;
extern int32_t slow_level;

// ---- Registrations ----------------------------------------------------------------------------
extern int32_t camera_slots[kCameraSlots];
extern int32_t player_slots[kPlayerSlots];
extern int32_t boss_slots[kBossSlots];

// ---- Stage identity and tile map -----------------------------------------------------------
extern int32_t world_no, stage_no;
extern int32_t map_width, map_height;
extern int32_t map_block[kMapMax][kMapMax];  // [row][col]
extern int32_t map_back[kMapMax][kMapMax];   // [row][col]

// ---- Camera and screen effects ----------------------------------------------------------------
extern float camera_x, camera_y;
extern float shake_x, shake_y;
extern int32_t blink_phase;
extern int32_t frame_counter;

// ---- Backgrounds -----------------------------------------------------------------------------
extern int32_t bg_color_r, bg_color_g, bg_color_b;
extern int32_t back_image, back2_image;
extern float back_scroll_x, back_scroll_y, back2_scroll_x, back2_scroll_y;
extern char back_path_text[64];

// ---- Game progress ---------------------------------------------------------------------------
extern int32_t score, score_shown;
extern int32_t lives;
extern int32_t weapons[kWeaponCount];
extern int32_t weapon;
extern int32_t saved_hp;
extern int32_t jump_grace[kPlayerSlots];
extern int32_t player_mode;
extern int32_t difficulty;
extern int32_t play_state, play_frozen;
extern int32_t fade_level;
extern char difficulty_names[kDifficultyCount][64];

// ---- Script-wide cells --------------------------------------------------------------------------
extern int32_t game_params[kGameParams];
extern int32_t pos_points_x[kPosPoints], pos_points_y[kPosPoints];

// ---- Debug ----------------------------------------------------------------------------------
extern int32_t debug_level;  // 3 = dormant at start
