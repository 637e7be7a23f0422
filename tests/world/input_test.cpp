// Input: the hold counter rule, the two gates of the update, binding capture and reset.
#include "world/input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The default mask of each key slot, in slot order. Slot 8, the spare, shares 0x200 with slot 5.
constexpr int32_t kDefaults[kKeySlots] = {0x2, 0x4, 0x8, 0x1, 0x40, 0x200, 0x100, 0x10, 0x200};

class Input : public ::testing::Test {
 protected:
  // Counters and masks are globals shared by every test, so each test starts with nothing held and
  // default masks. Both gates are set to 1, which UpdateInput needs before it counts any press.
  void SetUp() override {
    std::memset(hold_counters, 0, sizeof hold_counters);
    InitKeyMasks();
    key_flag = 1;
    input_active = 1;
  }
  // Tests overwrite key_masks, so restoring them keeps later tests from seeing a rebound key.
  void TearDown() override { InitKeyMasks(); }
};

// Feeds a held/released sequence through the counter rule.
std::vector<int32_t> CounterTrace(const std::vector<bool>& held) {
  // Drives NextHoldCount alone, with no device and no gates, to show the bare counter rule.
  std::vector<int32_t> seen;
  int32_t counter = 0;
  for (bool h : held) {
    counter = NextHoldCount(counter, h);
    seen.push_back(counter);
  }
  return seen;
}

TEST_F(Input, CounterSequences) {
  struct Case {
    const char* what;
    std::vector<bool> held;
    std::vector<int32_t> expected;
  };
  // Traced rule: each held update adds one. The first release after a hold gives -1, and the next
  // update gives 0. A press on the update right after -1 only reaches 0, not 1, as the second row
  // shows.
  const Case cases[] = {
      {"hold three, release, wait", {1, 1, 1, 0, 0, 0}, {1, 2, 3, -1, 0, 0}},
      {"release for one update, press again", {1, 1, 0, 1, 1}, {1, 2, -1, 0, 1}},
      {"never pressed", {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(CounterTrace(c.held), c.expected) << c.what;
}

TEST_F(Input, DefaultMasks) {
  for (int i = 0; i < kKeySlots; ++i) {
    EXPECT_EQ(key_masks[i], kDefaults[i]) << "slot " << i;
    EXPECT_EQ(default_key_masks[i], kDefaults[i]) << "slot " << i;
  }
}

// A mask of 0 counts as held on every update, so the update's held path can be driven
// without any device; every other slot sees nothing held.
TEST_F(Input, UpdateDrivesKeySetZeroOnly) {
  key_masks[kKeyShot] = 0;
  std::vector<int32_t> seen;
  for (int i = 0; i < 3; ++i) {
    UpdateInput();
    seen.push_back(hold_counters[0][kKeyShot]);
  }
  key_masks[kKeyShot] = 0x40000000;  // a bit no device state sets: released
  for (int i = 0; i < 2; ++i) {
    UpdateInput();
    seen.push_back(hold_counters[0][kKeyShot]);
  }
  // The same trace as the bare rule, so UpdateInput applies NextHoldCount to key set 0.
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, -1, 0}));
  // The other key sets are never written by the update.
  for (int set = 1; set < kKeySets; ++set) {
    for (int slot = 0; slot < kKeySlots; ++slot) EXPECT_EQ(hold_counters[set][slot], 0);
  }
}

TEST_F(Input, ClosedGateReadsZeroNotRelease) {
  struct Case {
    int32_t key_flag;
    int32_t input_active;
  };
  // {2, 1} shows that key_flag must be exactly 1, not merely nonzero.
  const Case cases[] = {{0, 1}, {1, 0}, {0, 0}, {2, 1}};
  for (const Case& c : cases) {
    key_masks[kKeyJump] = 0;  // held as far as the device is concerned
    // Preset counts of 5 and -1 show that a closed gate zeroes the counters directly rather than
    // passing through the release value -1.
    hold_counters[0][kKeyJump] = 5;
    hold_counters[0][kKeyLeft] = -1;
    key_flag = c.key_flag;
    input_active = c.input_active;
    UpdateInput();
    EXPECT_EQ(hold_counters[0][kKeyJump], 0) << c.key_flag << "," << c.input_active;
    EXPECT_EQ(hold_counters[0][kKeyLeft], 0) << c.key_flag << "," << c.input_active;
    UpdateInput();
    EXPECT_EQ(hold_counters[0][kKeyJump], 0) << c.key_flag << "," << c.input_active;
  }
}

TEST_F(Input, CaptureTakesButtonStatesOnly) {
  struct Case {
    const char* what;
    int slot;
    int32_t raw;
    int32_t expected_mask;
  };
  // Only button bits are taken as the new mask. A raw value with any direction bit (0x1 to 0x8),
  // or with nothing held, leaves the slot's default. Direction slots and the spare slot ignore
  // capture.
  const Case cases[] = {
      {"two buttons on the shot line", kKeyShot, 0x60, 0x60},
      {"jump", kKeyJump, 0x20, 0x20},
      {"weapon R", kKeyWeaponR, 0x400, 0x400},
      {"weapon L", kKeyWeaponL, 0x800, 0x800},
      {"nothing held", kKeyShot, 0, 0x40},
      {"button with down", kKeyShot, 0x40 | 0x1, 0x40},
      {"button with left", kKeyJump, 0x20 | 0x2, 0x10},
      {"button with right", kKeyWeaponR, 0x20 | 0x4, 0x200},
      {"button with up", kKeyWeaponL, 0x20 | 0x8, 0x100},
      {"a direction cannot be rebound", kKeyLeft, 0x40, 0x2},
      {"the spare slot cannot be rebound", kKeySpare, 0x40, 0x200},
      {"no such slot", 42, 0x40, 0},  // must not write anywhere
  };
  for (const Case& c : cases) {
    InitKeyMasks();
    CaptureBinding(c.slot, c.raw);
    for (int j = 0; j < kKeySlots; ++j) {
      // Every slot other than the captured one must keep its default.
      const int32_t want = j == c.slot ? c.expected_mask : kDefaults[j];
      EXPECT_EQ(key_masks[j], want) << c.what << ", slot " << j;
    }
    EXPECT_EQ(std::memcmp(default_key_masks, kDefaults, sizeof kDefaults), 0)
        << c.what << ": the defaults never change";
  }
}

TEST_F(Input, ResetRestoresEveryDefault) {
  CaptureBinding(kKeyShot, 0x60);
  CaptureBinding(kKeyJump, 0x400);
  ResetKeyBindings();
  for (int i = 0; i < kKeySlots; ++i) EXPECT_EQ(key_masks[i], default_key_masks[i]);
  // Checked against the literal as well, since the comparison above would also pass if
  // default_key_masks had changed.
  EXPECT_EQ(key_masks[kKeyShot], 0x40);
}

}  // namespace
