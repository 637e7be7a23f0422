// The developer overlay's character inspector: one character at a time (the one nearest the
// heroine, or one picked with F6) with its kind's file, its running tasks and its main fields.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "kit/kit.h"
#include "script/script.h"
#include "script/source_map.h"
#include "stage/stage.h"
#include "world/assets.h"
#include "world/world.h"

namespace {

constexpr int kPanelLeft = 470;
constexpr int kAttributeLine = 46;  // characters of the library font that fit the panel
constexpr int kPanelTop = 56;
constexpr int kPanelRight = 956;
constexpr int kLineHeight = 17;
constexpr int kTextSize = 256;

int32_t picked = -1;  // -1: follow the character nearest the heroine
bool shown = false;   // the panel waits for F6 or F7; F9 hides it again

struct AttributeName {
  uint32_t bit;
  const char* name;
};
constexpr AttributeName kAttributeNames[] = {
    {Draw, "draw"},
    {HitCharacters, "hitchr"},
    {HitBlocks, "hitblk"},
    {DieAtZeroHp, "die0hp"},
    {DieOutsideLiveArea, "dieout"},
    {DieOnBlockTouch, "dieblk"},
    {ImageAngleFollowsAngle, "imgangle"},
    {ResetMovement, "resetmove"},
    {Shot, "shot"},
    {Blink, "blink"},
    {StopOffScreen, "stopoff"},
    {Item, "item"},
    {BlockCharacter, "block"},
};

float Distance2(const Character& a, const Character& b) {
  const float dx = a.pos_x - b.pos_x, dy = a.pos_y - b.pos_y;
  return dx * dx + dy * dy;
}

// The live character nearest the heroine (other than her); the heroine herself when she is
// alone, the first character of the list when there is no heroine.
int32_t NearestToHeroine() {
  const int32_t heroine = player_slots[0];
  if (!IsLiveCharacter(heroine)) return IsLiveCharacter(char_head) ? char_head : -1;
  int32_t best = heroine;
  float best_d = INFINITY;
  int32_t steps = 0;
  for (int32_t c = char_head; IsLiveCharacter(c) && steps++ < kMaxCharacters;
       c = characters[c].next) {
    const float d = Distance2(characters[c], characters[heroine]);
    if (c != heroine && d < best_d) {
      best = c;
      best_d = d;
    }
  }
  return best;
}

int32_t NextLiveAfter(int32_t c) {
  if (IsLiveCharacter(c) && IsLiveCharacter(characters[c].next)) return characters[c].next;
  return IsLiveCharacter(char_head) ? char_head : -1;
}

const char* KindName(int32_t kind) {
  return kind >= 0 && kind < chr_file_count && kind < kChrFileCapacity ? chr_files[kind] : "?";
}

// The kind of the character's first running task; -1 when none runs.
int32_t MainKind(const Character& ch) {
  if (ch.task_block < 0 || ch.task_block >= kTaskBlocks) return -1;
  for (const TaskSlot& slot : task_blocks[ch.task_block].slots) {
    if (slot.active) return slot.kind;
  }
  return -1;
}

int Line(int row) {
  return kPanelTop + 4 + kLineHeight * row;
}

// "attr 0x...." and the names of the bits set, in lines of at most kAttributeLine characters.
int AttributeLines(uint32_t attributes, char (&lines)[2][kTextSize]) {
  int count = 1;
  int used = PrintTo(lines[0], kTextSize, "attr 0x%04x", attributes);
  for (const AttributeName& a : kAttributeNames) {
    if (!(attributes & a.bit)) continue;
    const int length = static_cast<int>(std::strlen(a.name)) + 1;
    if (used + length > kAttributeLine && count < 2) {
      lines[count][0] = '\0';
      used = PrintTo(lines[count++], kTextSize, "    ");
    }
    char* line = lines[count - 1];
    if (used + length < kTextSize) used += PrintTo(line + used, kTextSize - used, " %s", a.name);
  }
  return count;
}

int DrawAttributes(int row, uint32_t attributes, unsigned colour) {
  char lines[2][kTextSize];
  const int count = AttributeLines(attributes, lines);
  for (int i = 0; i < count; ++i) DrawTextF(kPanelLeft + 6, Line(row++), colour, "%s", lines[i]);
  return row;
}

// The store index of the command a task runs next: its pc counts from its script's start.
int32_t TaskCommand(const TaskSlot& slot) {
  if (slot.kind < 0 || slot.kind >= kMaxKinds || slot.script < 0 || slot.script >= kMaxScripts)
    return -1;
  const int64_t index = int64_t{CompiledScriptStore.script_start[slot.kind][slot.script]} + slot.pc;
  return index >= 0 && index < CompiledScriptStore.command_count ? static_cast<int32_t>(index) : -1;
}

// The file a command was compiled from, inside the data folder ("chr/mina.rsc",
// "chrh/en_bat.rsc"), so the level's own replacement files are told apart.
const char* SourceFile(int32_t command) {
  const int32_t kind = command >= 0 ? command_source_kind[command] : -1;
  if (kind < 0 || kind >= kMaxKinds) return "?";
  const char* path = compiled_paths[kind];
  for (const char* prefix : {"./data/", "data/", "./"}) {
    const size_t length = std::strlen(prefix);
    if (std::strncmp(path, prefix, length) == 0) return path + length;
  }
  return path;
}

// One line per running task: its script, pc and the file and line of the command it runs next.
int DrawTasks(int row, const Character& ch, unsigned colour) {
  if (ch.task_block < 0 || ch.task_block >= kTaskBlocks) {
    DrawTextF(kPanelLeft + 6, Line(row++), colour, "no task block");
    return row;
  }
  for (int s = 0; s < kTaskSlots; ++s) {
    const TaskSlot& slot = task_blocks[ch.task_block].slots[s];
    if (!slot.active) continue;
    const char* file = "?";
    int32_t line = 0;
    TaskSourceLine(slot, &file, &line);
    DrawTextF(kPanelLeft + 6, Line(row++), colour, "task %d: script %d pc %d %s:%d wait %d", s,
              slot.script, slot.pc, file, line, slot.wait);
  }
  return row;
}

void DrawFields(int32_t c, unsigned white, unsigned cyan) {
  const Character& ch = characters[c];
  int row = 0;
  DrawTextF(kPanelLeft + 6, Line(row++), cyan, "inspector  F6 next  F7 nearest  F9 hide  [%s]",
            picked >= 0 ? "picked" : "nearest");
  DrawTextF(kPanelLeft + 6, Line(row++), white, "#%d  %s", c, KindName(MainKind(ch)));
  DrawTextF(kPanelLeft + 6, Line(row++), white, "pos %.1f, %.1f  vel %.2f, %.2f  fall %.2f",
            ch.pos_x, ch.pos_y, ch.vel_x, ch.vel_y, ch.fall_speed);
  DrawTextF(kPanelLeft + 6, Line(row++), white, "speed %d  angle %d  dir %s  gravity %d", ch.speed,
            ch.angle, ch.direction ? "left" : "right", ch.gravity);
  DrawTextF(kPanelLeft + 6, Line(row++), white, "hp %d / %d  damage %d  group %d  layer %d", ch.hp,
            ch.max_hp, ch.damage, ch.group, ch.layer);
  row = DrawAttributes(row, ch.attributes, white);
  DrawTextF(kPanelLeft + 6, Line(row++), white, "status 0-4: %d %d %d %d %d", ch.status[0],
            ch.status[1], ch.status[2], ch.status[3], ch.status[4]);
  DrawTextF(kPanelLeft + 6, Line(row++), white, "status 5-9: %d %d %d %d %d", ch.status[5],
            ch.status[6], ch.status[7], ch.status[8], ch.status[9]);
  row = DrawTasks(row, ch, cyan);
}

int CountRows(const Character& ch) {
  char lines[2][kTextSize];
  int rows = 7 + AttributeLines(ch.attributes, lines);
  if (ch.task_block < 0 || ch.task_block >= kTaskBlocks) return rows + 1;
  for (const TaskSlot& slot : task_blocks[ch.task_block].slots) rows += slot.active ? 1 : 0;
  return rows;
}

// Screen coordinate of a world coordinate, held inside a range an int can take.
int ScreenCoord(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::trunc(std::clamp(value, -1.0e6f, 1.0e6f)));
}

void MarkCharacter(const Character& ch, unsigned colour) {
  const float sx = ch.pos_x - camera_x, sy = ch.pos_y - camera_y;
  for (int grow = 3; grow <= 4; ++grow) {
    DrawRectangle(ScreenCoord(sx - ch.half_width - grow), ScreenCoord(sy - ch.half_height - grow),
                  ScreenCoord(sx + ch.half_width + grow), ScreenCoord(sy + ch.half_height + grow),
                  colour, 0);
  }
}

}  // namespace

void ServeInspectorKeys(bool next_pressed, bool nearest_pressed, bool hide_pressed) {
  if (nearest_pressed) picked = -1;
  if (next_pressed) picked = NextLiveAfter(InspectedCharacter());
  if (next_pressed || nearest_pressed) shown = true;
  if (hide_pressed) shown = false;
}

bool TaskSourceLine(const TaskSlot& slot, const char** file, int32_t* line) {
  const int32_t command = TaskCommand(slot);
  *file = SourceFile(command);
  *line = command >= 0 ? command_source_line[command] : 0;
  return command >= 0;
}

bool InspectorShown() {
  return shown;
}

int32_t InspectedCharacter() {
  if (picked >= 0 && !IsLiveCharacter(picked)) picked = -1;  // the picked one is gone
  return picked >= 0 ? picked : NearestToHeroine();
}

void DrawCharacterInspector() {
  const int32_t c = InspectedCharacter();
  const unsigned white = MakeColor(255, 255, 255);
  const unsigned cyan = MakeColor(0, 255, 255);
  const int rows = c >= 0 ? CountRows(characters[c]) : 2;
  SetBlend(1, 176);
  DrawRectangle(kPanelLeft, kPanelTop, kPanelRight, Line(rows) + 4, MakeColor(0, 0, 0), 1);
  SetBlend(0, 255);
  if (c < 0) {
    DrawTextF(kPanelLeft + 6, Line(0), cyan, "inspector: no characters");
    return;
  }
  MarkCharacter(characters[c], MakeColor(255, 0, 255));
  DrawFields(c, white, cyan);
}
