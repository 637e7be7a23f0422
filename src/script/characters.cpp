// The character table operations that also free script tasks: clearing every live character
// at the end of a stage, and the guarded write of `state` that keeps "state 0" and "outside the
// live list" the same thing. Both free the task block a character's script ran in.
#include "kit/kit.h"
#include "script/script.h"
#include "world/world.h"

namespace {

void LogStateWrite(const char* what, int32_t c, int32_t value) {
  char line[128];
  PrintTo(line, sizeof line, "state write refused: %s (character %d, value %d)", what,
          static_cast<int>(c), static_cast<int>(value));
  AppendErrorLog(line);
}

}  // namespace

void ClearAllCharacters() {
  for (int i = 0; i < kMaxCharacters; ++i) {
    if (characters[i].state != 1) continue;
    characters[i].state = 0;
    const int32_t block = characters[i].task_block;
    if (block >= 0 && block < kTaskBlocks) FreeTaskBlock(block);
  }
}

void WriteCharacterState(int32_t c, int32_t value) {
  if (!IsCharacterSlot(c)) {
    LogStateWrite("no such character", c, value);
    return;
  }
  Character& ch = characters[c];
  if (value == ch.state) return;
  if (value == 0 && ch.state == 1) {
    // Marking a live character free removes it the way dying does.
    UnlinkCharacter(c);
    if (ch.task_block >= 0 && ch.task_block < kTaskBlocks) FreeTaskBlock(ch.task_block);
    return;
  }
  if (value == 1) {
    LogStateWrite("a free slot cannot be brought to life", c, value);
    return;
  }
  LogStateWrite("state is 0 or 1", c, value);
}
