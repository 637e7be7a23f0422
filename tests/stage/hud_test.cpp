// The head-up display, read back from the back buffer: lives and score text, the score counter,
// the weapon bar and weapon selection, the life gauge and the two-piece boss gauge.
#include <cmath>
#include <string>

#include "kit/kit.h"
#include "stage/stage.h"
#include "stage_fixture.h"
#include "world/input.h"
#include "world/world.h"

namespace {

// Fixture for the HUD tests: each test starts from a cleared back buffer, no weapons, weapon 0 and
// both gauges at 0, so every pixel it reads back comes from the draw call it makes.
class HudTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    LoadHudImages();
    // Clearing first lets tests compare untouched pixels with kClearColour.
    ClearScreen();
    for (int32_t& w : weapons) w = 0;
    weapon = 0;
    life_gauge_shown = 0;
    boss_gauge_shown = 0;
  }
  // A live character with the given hit points.
  int32_t MakeCharacter(int32_t hp, int32_t max_hp) {
    // CreateCharacter returns the index into characters that the player and boss slots take.
    int32_t c = CreateCharacter();
    characters[c].hp = hp;
    characters[c].max_hp = max_hp;
    return c;
  }
  // Number of pixels of `colour` on row y from x0 on, until the first other colour.
  static int RunLength(int x0, int y, uint32_t colour) {
    int n = 0;
    while (x0 + n < kScreenWidth && ReadBackBufferPixel(x0 + n, y) == colour) ++n;
    return n;
  }
};

// Glyph i of a HUD text starting at x shows at x + 18 i; its first pixels are its own.
uint32_t GlyphAt(int x, int y, int i) {
  return ReadBackBufferPixel(x + 18 * i + 2, y + 12);
}

TEST_F(HudTest, ScoreDisplayClimbsByAFiftiethOfTheGapPlusOne) {
  score = 1000;
  score_shown = 0;
  // Each step adds (score - shown) / 50 + 1: 1000/50+1 = 21, then 979/50+1 = 41, 959/50+1 = 61,
  // 939/50+1 = 80, 920/50+1 = 99.
  const int expected[] = {21, 41, 61, 80, 99};
  for (int shown : expected) {
    DrawLivesAndScore();
    EXPECT_EQ(score_shown, shown);
  }
  // The score is printed as eight zero-padded digits after "Score:".
  const std::string text = "Score:00000099";
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(GlyphAt(703, 5, i), GlyphColour(text[i])) << i;
  }
  // The +1 keeps the step from reaching zero near the end, so 400 frames reach 1000 without ever
  // passing it.
  for (int frame = 0; frame < 400; ++frame) {
    DrawLivesAndScore();
    ASSERT_LE(score_shown, 1000);
  }
  EXPECT_EQ(score_shown, 1000);
}

TEST_F(HudTest, ScoreDisplayDropsToALowerScoreAtOnce) {
  // Only a rise is animated; any fall, even below zero, is copied at once.
  score_shown = 5000;
  score = 300;
  DrawLivesAndScore();
  EXPECT_EQ(score_shown, 300);
  score = -20;
  DrawLivesAndScore();
  EXPECT_EQ(score_shown, -20);
}

TEST_F(HudTest, ScoreCounterDoesNotOverflowNearTheIntegerLimits) {
  // A display below zero climbs from 0.
  EXPECT_EQ(NextScoreShown(-2000000000, 2000000000), 0);
  // (2147483647 - 0) / 50 + 1 = 42949673, so the gap is worked out without going past the integer
  // limit.
  EXPECT_EQ(NextScoreShown(0, 2147483647), 42949673);
  // A gap of 10 gives 10 / 50 + 1 = 1, the smallest step.
  EXPECT_EQ(NextScoreShown(2147483647 - 10, 2147483647), 2147483647 - 9);
}

TEST_F(HudTest, LivesTextShowsTheNumberOrNothingWhenNegative) {
  lives = 3;
  DrawLivesAndScore();
  const std::string text = "Life:3";
  for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(GlyphAt(5, 36, i), GlyphColour(text[i]));
  ClearScreen();
  lives = -1;
  DrawLivesAndScore();
  EXPECT_EQ(GlyphAt(5, 36, 4), GlyphColour(':'));
  // Glyph cells overlap by 6 pixels; past the colon's cell nothing is drawn.
  EXPECT_EQ(ReadBackBufferPixel(5 + 18 * 4 + 24, 48), kClearColour);
}

// One parameter case: the weapon before SelectWeapon, the key held on its first frame, and the
// weapon expected after.
struct WeaponStep {
  int32_t from;
  int32_t key_slot;  // kKeyWeaponR, kKeyWeaponL, or -1 for no key
  int32_t to;
};

class WeaponSelection : public HudTest, public ::testing::WithParamInterface<WeaponStep> {};

TEST_P(WeaponSelection, StepsOverUnavailableWeapons) {
  weapons[0] = weapons[3] = weapons[7] = 1;
  weapon = GetParam().from;
  // A hold counter of 1 marks the first frame of a press, the only frame a weapon key acts on.
  if (GetParam().key_slot >= 0) hold_counters[0][GetParam().key_slot] = 1;
  SelectWeapon();
  EXPECT_EQ(weapon, GetParam().to);
}

// With weapons 0, 3 and 7 available, R moves to the next available one and L to the previous one,
// both wrapping; without a key an unavailable or out-of-range weapon moves on to the next
// available one, so 40 ends at 0.
INSTANTIATE_TEST_SUITE_P(
    ZeroThreeSeven, WeaponSelection,
    ::testing::Values(WeaponStep{3, kKeyWeaponR, 7}, WeaponStep{7, kKeyWeaponR, 0},
                      WeaponStep{0, kKeyWeaponL, 7}, WeaponStep{3, kKeyWeaponL, 0},
                      WeaponStep{5, -1, 7},                         // unavailable: moves on
                      WeaponStep{3, -1, 3}, WeaponStep{12, -1, 0},  // wraps past 15
                      WeaponStep{40, -1, 0}));                      // out of range: wrapped

TEST_F(HudTest, WeaponKeysActOnlyOnTheFirstFrameOfAPress) {
  weapons[0] = weapons[3] = weapons[7] = 1;
  weapon = 3;
  // A counter of 2 (held on a later frame) and -1 are both ignored.
  hold_counters[0][kKeyWeaponR] = 2;
  hold_counters[0][kKeyWeaponL] = -1;
  SelectWeapon();
  EXPECT_EQ(weapon, 3);
}

TEST_F(HudTest, WithNoWeaponSelectionEndsWhereItStarted) {
  weapon = 6;
  hold_counters[0][kKeyWeaponR] = 1;
  SelectWeapon();
  EXPECT_EQ(weapon, 6);
  DrawWeaponBar();
  // Row 32 is sampled every 16 pixels; with no weapon available no icon or frame is drawn
  // anywhere.
  for (int x = 0; x < kScreenWidth; x += 16) ASSERT_EQ(ReadBackBufferPixel(x, 32), kClearColour);
}

TEST_F(HudTest, WeaponBarIsCentredWithTheSelectedWeaponOpaque) {
  weapons[0] = weapons[3] = weapons[7] = 1;
  weapon = 3;
  DrawWeaponBar();
  // Three 64-pixel icons centred on 480 span 384..575, so 383 and 576 stay clear and the middle
  // icon, 448..511, is the selected weapon.
  EXPECT_EQ(ReadBackBufferPixel(383, 32), kClearColour);
  EXPECT_EQ(ReadBackBufferPixel(576, 32), kClearColour);
  EXPECT_EQ(ReadBackBufferPixel(448, 32), IconColour(3));
  EXPECT_EQ(ReadBackBufferPixel(511, 63), IconColour(3));
  // Not selected: the icon at half opacity over the unselected frame.
  for (auto [x, i] : {std::pair{384, 0}, std::pair{512, 7}}) {
    uint32_t pixel = ReadBackBufferPixel(x + 10, 10);
    int red = pixel >> 16;
    // Half opacity averages the icon's red and the frame's red; the tolerance of 2 allows for
    // rounding.
    int expected_red = ((IconColour(i) >> 16) + (kUnselectedColour >> 16)) / 2;
    EXPECT_NEAR(red, expected_red, 2) << i;
    EXPECT_NE(pixel, IconColour(i));
  }
}

TEST_F(HudTest, LifeGaugeShowsSeventyThreePixelsForThreeOfTen) {
  player_slots[0] = MakeCharacter(3, 10);
  life_gauge_shown = 0.3f;
  DrawLifeGauge();
  // The gauge is 245 pixels from x = 10: 0.3 * 245 = 73.5 truncates to 73 current pixels, then 172
  // empty ones.
  EXPECT_EQ(RunLength(10, 20, kCurrentColour), 73);
  EXPECT_EQ(RunLength(83, 20, kEmptyColour), 245 - 73);
  EXPECT_EQ(ReadBackBufferPixel(9, 20), kClearColour);
}

TEST_F(HudTest, LostPartOfTheLifeGaugeShrinksByFivePercentPerFrame) {
  player_slots[0] = MakeCharacter(3, 10);
  life_gauge_shown = 1.0f;  // the hit took it from 10 to 3
  for (int frame = 1; frame <= 6; ++frame) {
    ClearScreen();
    DrawLifeGauge();
    // Each frame the shown fraction keeps 95% of its distance above the real one; frame 1: 0.3 +
    // 0.7 * 0.95 = 0.965, 236 pixels, so 163 lost after the 73 current.
    double shown = 0.3 + 0.7 * std::pow(0.95, frame);
    int expected_lost = static_cast<int>(shown * 245) - 73;
    EXPECT_EQ(RunLength(10, 20, kCurrentColour), 73);
    EXPECT_NEAR(RunLength(83, 20, kLostColour), expected_lost, 1) << frame;
    // Lost and empty pixels together always fill the rest of the 245.
    EXPECT_EQ(RunLength(83, 20, kLostColour) +
                  RunLength(83 + RunLength(83, 20, kLostColour), 20, kEmptyColour),
              245 - 73);
  }
}

TEST_F(HudTest, LifeGaugeFollowsAGainAtOnce) {
  player_slots[0] = MakeCharacter(8, 10);
  life_gauge_shown = 0.2f;
  DrawLifeGauge();
  EXPECT_FLOAT_EQ(life_gauge_shown, 0.8f);
  // A rise skips the decay: 0.8 * 245 = 196.
  EXPECT_EQ(RunLength(10, 20, kCurrentColour), 196);
}

// Neither a maximum of -1 nor an empty slot may draw anything; the check covers both calls.
TEST_F(HudTest, LifeGaugeNeedsAPlayerWithAPositiveMaximum) {
  player_slots[0] = MakeCharacter(3, -1);
  DrawLifeGauge();
  player_slots[0] = -1;
  DrawLifeGauge();
  EXPECT_EQ(ReadBackBufferPixel(20, 20), kClearColour);
}

TEST_F(HudTest, RemovedPlayerStillShowsItsGaugeWhileRegistered) {
  player_slots[0] = MakeCharacter(0, 10);
  life_gauge_shown = 1.0f;  // the last hit emptied it
  UnlinkCharacter(player_slots[0]);
  DrawLifeGauge();
  // Hit points 0 leave no current pixels, so the lost part starts at x = 10: 0.95 * 245 truncates
  // to 232.
  EXPECT_EQ(RunLength(10, 20, kLostColour), static_cast<int>(0.95f * 245));
  EXPECT_LT(life_gauge_shown, 1.0f);
}

// Negative hit points draw like zero: the whole 245 empty, and nothing left of the frame.
TEST_F(HudTest, NegativeHpDrawsAnEmptyGaugeInsideItsFrame) {
  player_slots[0] = MakeCharacter(-5, 10);
  DrawLifeGauge();
  EXPECT_EQ(RunLength(10, 20, kEmptyColour), 245);
  EXPECT_EQ(ReadBackBufferPixel(9, 20), kClearColour);
}

// The boss gauge is 928 pixels from x = 21: the first piece takes 480 (21..500), the second 448
// (501..948) in its own colours; 600 fills the first piece and 120 of the second.
TEST_F(HudTest, BossGaugeOfSixHundredOf928FillsTheFirstPieceAnd120OfTheSecond) {
  boss_slots[0] = MakeCharacter(600, 928);
  boss_gauge_shown = 600.0f / 928.0f;
  DrawBossGauge();
  EXPECT_EQ(ReadBackBufferPixel(20, 520), kClearColour);
  EXPECT_EQ(RunLength(21, 520, kCurrentColour), 480);
  EXPECT_EQ(RunLength(501, 520, kCurrentColour2), 120);
  EXPECT_EQ(RunLength(621, 520, kEmptyColour2), 448 - 120);
  EXPECT_EQ(ReadBackBufferPixel(949, 520), kClearColour);
}

TEST_F(HudTest, BossGaugeLostPartSpansBothPieces) {
  boss_slots[0] = MakeCharacter(232, 928);  // a quarter
  boss_gauge_shown = 1.0f;
  DrawBossGauge();
  // After one frame: 0.25 + 0.75 * 0.95 = 0.9625, 893 pixels; 232 current, 248 lost in the first
  // piece, 413 lost and 35 empty in the second.
  int shown = static_cast<int>((0.25 + 0.75 * 0.95) * 928);
  EXPECT_EQ(RunLength(21, 520, kCurrentColour), 232);
  EXPECT_EQ(RunLength(21 + 232, 520, kLostColour), 480 - 232);
  EXPECT_EQ(RunLength(501, 520, kLostColour2), shown - 480);
  EXPECT_EQ(RunLength(21 + shown, 520, kEmptyColour2), 928 - shown);
}

TEST_F(HudTest, EveryLiveBossRepeatsTheUpdateFromTheBossInSlotZero) {
  boss_slots[0] = MakeCharacter(464, 928);
  boss_slots[4] = MakeCharacter(10, 10);
  boss_slots[6] = MakeCharacter(0, 10);  // not alive: no update
  boss_gauge_shown = 1.0f;
  DrawBossGauge();
  // Slot 0's ratio is 0.5, and slots 0 and 4 are alive, so two steps: 1.0 to 0.975, then about
  // 0.951.
  float once = FollowGauge(1.0f, 0.5);
  EXPECT_FLOAT_EQ(boss_gauge_shown, FollowGauge(once, 0.5));
}

TEST_F(HudTest, RemovedBossInSlotZeroIsShownWhileAnotherBossLives) {
  boss_slots[0] = MakeCharacter(0, 928);
  boss_slots[1] = MakeCharacter(5, 10);
  UnlinkCharacter(boss_slots[0]);
  boss_gauge_shown = 1.0f;
  DrawBossGauge();
  EXPECT_FLOAT_EQ(boss_gauge_shown, 0.95f);
  // Slot 0's ratio 0 is still the target: 1.0 becomes 0.95, and the whole first piece shows as
  // lost.
  EXPECT_EQ(RunLength(21, 520, kLostColour), 480);
}

// A live boss outside slot 0 neither draws the gauge nor moves boss_gauge_shown from 0.
TEST_F(HudTest, BossGaugeWithSlotZeroEmptyDrawsNothing) {
  boss_slots[3] = MakeCharacter(5, 10);
  DrawBossGauge();
  EXPECT_EQ(ReadBackBufferPixel(100, 520), kClearColour);
  EXPECT_EQ(boss_gauge_shown, 0.0f);
}

}  // namespace
