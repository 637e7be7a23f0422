// The continue prompt after a miss with no lives left: fade in over the game-over picture,
// ask YES/NO, fade out, then play on from the same stage or go to the ranking entry.
#include "frontend/frontend.h"
#include "frontend/text.h"
#include "kit/kit.h"
#include "world/assets.h"
#include "world/input.h"
#include "world/world.h"

// continue_phase: 0 fades in, 1 asks, 2 and 4 fade out, 3 restarts the stage and 5 goes to the
// ranking. FadeOut's increment carries 2 to 3 and 4 to 5.
int continue_cursor = 0;
int continue_phase = 0;
int continue_fade = 0;

namespace {
void AskQuestion() {
  static const Cp932Text<128> question("コンティニューしますか？(スコアは初期化されます。)");
  const unsigned white = MakeColor(255, 255, 255);
  DrawText(64, 64, question.bytes, white, 0);
  DrawText(128, 128, "YES", white, 0);
  DrawText(256, 128, "NO", white, 0);
  // Only a hold count of exactly 1 moves the cursor, and the clamps keep it at 0 or 1.
  if (hold_counters[0][kKeyRight] == 1) ++continue_cursor;
  if (hold_counters[0][kKeyLeft] == 1) --continue_cursor;
  if (continue_cursor < 0) continue_cursor = 0;
  if (continue_cursor > 1) continue_cursor = 1;
  const int x = continue_cursor == 0 ? 128 : 256;
  DrawRectangle(x, 128, x + 32, 144, MakeColor(255, 0, 0), 0);
  // YES (cursor 0) leads to phase 2, NO to phase 4.
  if (hold_counters[0][kKeyShot] == 1) continue_phase = continue_cursor == 0 ? 2 : 4;
}

void FadeOut() {
  // At 5 per pass, a fade starting from 0 passes 255 on the 52nd pass, because 51 passes reach
  // exactly 255.
  continue_fade += 5;
  if (continue_fade > 255) {
    continue_fade = 255;
    ++continue_phase;
  }
}
}  // namespace

void ContinueFrame() {
  input_active = 1;
  key_flag = 1;
  UpdateInput();
  SetBlend(0, 255);
  DrawImage(0, 0, gameover_image, 0);
  switch (continue_phase) {
    case 0:
      // When the fade already starts at 0, the first pass goes straight to the question.
      continue_fade -= 5;
      if (continue_fade < 0) {
        continue_fade = 0;
        continue_phase = 1;
        return;
      }
      break;
    case 1:
      AskQuestion();
      break;
    case 2:
    case 4:
      FadeOut();
      break;
    case 3:
      // Playing on resets the score and the lives, and saved_hp is set to -1.
      score = 0;
      lives = 5;
      saved_hp = -1;
      scene = kSceneLoadStage;
      break;
    case 5:
      scene = kSceneRankingSetup;
      break;
    default:
      break;
  }
  if (continue_fade > 0) {
    SetBlend(1, continue_fade);
    DrawRectangle(0, 0, 960, 540, MakeColor(0, 0, 0), 1);
  }
}
