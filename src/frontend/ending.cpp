// The ending: a fade from black to a white page, the credits scrolling up with the final
// score, a wait for a fresh press, a fade to black and the ranking entry.
#include <cstring>

#include "frontend/frontend.h"
#include "frontend/text.h"
#include "kit/kit.h"
#include "world/input.h"
#include "world/world.h"

int32_t ending_state, ending_fade;
float credits_scroll;
char credit_lines[kCreditLines][64];

namespace {
constexpr const char* kRule = "------------------------------";

// The credits in UTF-8; line 18 is formatted with the score. Lines 13 and 14 name the libraries,
// the font and the SoundFont the game runs on.
constexpr const char* kCreditsUtf8[kCreditLines] = {
    "Ashen Warden EXPO",
    kRule,
    "--プログラム-グラフィック-MUSIC_SOUND-その他素材",
    " AWDN engine team",
    "",
    kRule,
    "--キャラクター原案--",
    " AWDN engine team",
    " AWDN art team",
    " AWDN music team",
    "",
    kRule,
    "--使用したライブラリ--",
    " SDL, FluidSynth",
    " VL Gothic, TimGM6mb",
    "",
    "",
    "",
    nullptr,
    "THANK YOU FOR PLAYING",
};

void ScrollCredits() {
  credits_scroll += 0.5f;
  if (credits_scroll >= 1500.0f) ending_state = 2;
  if (hold_counters[0][kKeyDown] > 0 || hold_counters[0][kKeyShot] > 0) credits_scroll += 10.0f;
}

void RunEndingState() {
  switch (ending_state) {
    case 0:
      ending_fade -= 2;
      if (ending_fade <= 0) {
        ending_fade = 0;
        ending_state = 1;
      }
      break;
    case 1:
      ScrollCredits();
      break;
    case 2:
      if (hold_counters[0][kKeyShot] == 1 || hold_counters[0][kKeyJump] == 1) ending_state = 3;
      break;
    case 3:
      ending_fade += 5;
      if (ending_fade >= 255) {
        ending_fade = 255;
        ending_state = 4;
      }
      break;
    case 4:
      scene = kSceneRankingSetup;
      break;
    default:
      break;
  }
}
}  // namespace

void EndingSetup() {
  ending_state = 0;
  credits_scroll = 0.0f;
  ending_fade = 255;
  for (int i = 0; i < kCreditLines; ++i) {
    if (kCreditsUtf8[i] == nullptr) {
      PrintTo(credit_lines[i], sizeof credit_lines[i], "SCORE : %d", score);
    } else {
      Utf8ToCp932(kCreditsUtf8[i], credit_lines[i], sizeof credit_lines[i]);
    }
  }
  scene = kSceneEnding;
}

void EndingFrame() {
  input_active = 1;
  key_flag = 1;
  UpdateInput();
  SetBlend(0, 255);
  DrawRectangle(0, 0, 960, 540, MakeColor(255, 255, 255), 1);
  RunEndingState();
  const unsigned black = MakeColor(0, 0, 0);
  for (int i = 0; i < kCreditLines; ++i) {
    const int y = static_cast<int>(540.0f + 64.0f * static_cast<float>(i) - credits_scroll);
    DrawTextF(32, y, black, "%s", credit_lines[i]);
  }
  if (ending_fade > 0) {
    SetBlend(1, ending_fade);
    DrawRectangle(0, 0, 960, 540, black, 1);
  }
}
