// Input from replay files: the line format, holding a state until the next line, the
// keyboard part of the pad bits, and the record file.
#include <SDL.h>

#include <fstream>
#include <sstream>

#include "kit/kit.h"
#include "test_files.h"

namespace {

class ReplayTest : public testing::Test {
 protected:
  void SetUp() override { folder_ = TestFolder(); }
  void TearDown() override {
    kit_options.input_file = nullptr;
    kit_options.record_file = nullptr;
    RestartInput();
  }
  void Replay(const std::string& text) {
    path_ = folder_ + "/input.txt";
    std::ofstream(path_) << text;
    kit_options.input_file = path_.c_str();
    RestartInput();
  }
  std::string folder_, path_;
};

TEST_F(ReplayTest, StateHoldsUntilTheNextLine) {
  Replay("# a comment\n0 0x0\n2 0x40 44 1\n\n5 0x0\n");
  const struct {
    int pad;
    int z, escape;
  } expected[7] = {{0, 0, 0},      {0, 0, 0},      {0x40 | 0x10 | 0x1000, 1, 1},
                   {0x1050, 1, 1}, {0x1050, 1, 1}, {0, 0, 0},
                   {0, 0, 0}};
  for (int frame = 0; frame < 7; ++frame) {
    AdvanceInputFrame();
    EXPECT_EQ(ReadPadState(kPadKeyAndPad1), expected[frame].pad) << frame;
    EXPECT_EQ(IsKeyDown(44), expected[frame].z) << frame;
    EXPECT_EQ(IsKeyDown(1), expected[frame].escape) << frame;
  }
}

TEST_F(ReplayTest, BadLinesAreSkippedAndLaterOnesStillApply) {
  Replay("zero 0x4\n1\n1 0x8\n");
  AdvanceInputFrame();
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0);
  AdvanceInputFrame();
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0x8);
}

TEST_F(ReplayTest, OnlyTheCombinedKeyboardAndPadIsRead) {
  Replay("0 0x8\n");
  AdvanceInputFrame();
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0x8);
  EXPECT_EQ(ReadPadState(1), 0);
  EXPECT_EQ(IsKeyDown(0), 0);
  EXPECT_EQ(IsKeyDown(256), 0);
  EXPECT_EQ(IsKeyDown(-1), 0);
}

// A whole file read at once answers each pass as the replay of that file does; mouse lines and
// bad lines are left out, and a replay running meanwhile goes on undisturbed.
TEST_F(ReplayTest, PadReplayReadsEveryPassAsTheReplayDoes) {
  const std::string text = "# run\n0 0x0\n2 0x40 44\n3 mouse 5 5 1 0\nbad\n5 0x4\n7 0x0\n";
  Replay("0 0x8\n1 mouse 9 9 1 0\n");
  AdvanceInputFrame();
  const std::string run = folder_ + "/run.txt";
  std::ofstream(run) << text;
  uint16_t bits[16] = {};
  ASSERT_EQ(ReadPadReplay(run.c_str(), bits, 16), 8);
  const int expected[8] = {0, 0, 0x50, 0x50, 0x50, 0x4, 0x4, 0};
  for (int pass = 0; pass < 8; ++pass) EXPECT_EQ(bits[pass], expected[pass]) << pass;
  EXPECT_EQ(ReadPadReplay(run.c_str(), bits, 3), 3);  // cut at the capacity
  EXPECT_EQ(bits[2], 0x50);
  EXPECT_EQ(ReadPadReplay((folder_ + "/none.txt").c_str(), bits, 16), -1);
  AdvanceInputFrame();
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0x8);
  EXPECT_EQ(ReadMouse().x, 9);
}

// The pad can be overridden while the keys stay the devices' (here the replay's).
TEST_F(ReplayTest, AnOverriddenPadHidesTheKeysPadBitsOnly) {
  Replay("0 0x8 1\n");
  AdvanceInputFrame();
  OverridePad(0x4);
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0x4);
  EXPECT_EQ(IsKeyDown(1), 1);
  OverridePad(-1);
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0x1008);
}

// Each key that sets a pad bit, alone.
TEST_F(ReplayTest, KeysSetTheirPadBits) {
  const struct {
    int code, bit;
  } keys[] = {{208, 0x1},  {80, 0x1},   {203, 0x2},   {75, 0x2},   {205, 0x4},
              {77, 0x4},   {200, 0x8},  {72, 0x8},    {44, 0x10},  {45, 0x20},
              {46, 0x40},  {30, 0x80},  {31, 0x100},  {32, 0x200}, {16, 0x400},
              {17, 0x800}, {1, 0x1000}, {57, 0x2000}, {2, 0},      {14, 0}};
  std::ostringstream text;
  for (size_t i = 0; i < std::size(keys); ++i) text << i << " 0x0 " << keys[i].code << "\n";
  Replay(text.str());
  for (const auto& key : keys) {
    AdvanceInputFrame();
    EXPECT_EQ(IsKeyDown(key.code), 1) << key.code;
    EXPECT_EQ(ReadPadState(kPadKeyAndPad1), key.bit) << key.code;
  }
}

TEST_F(ReplayTest, RecordWritesOneLinePerChange) {
  const std::string record = folder_ + "/record.txt";
  kit_options.input_file = nullptr;
  kit_options.record_file = record.c_str();
  RestartInput();
  for (int i = 0; i < 4; ++i) AdvanceInputFrame();
  RestartInput();  // closes the file
  std::ifstream in(record);
  std::string line, all;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    all += line;
  }
  EXPECT_EQ(lines, 1);  // no device input here: the state of frame 0 never changes
  EXPECT_EQ(all, "0 0x0");
}

// Mouse lines of the stage editor: position and buttons hold until the next mouse line, key
// lines leave them alone, and wheel steps count on their own pass only.
TEST_F(ReplayTest, MouseLinesHoldPositionAndButtonsAndCountTheWheelOnce) {
  Replay("1 mouse 400 100 1 0\n2 0x40 44\n3 mouse 401 102 0 -2\n");
  const struct {
    int x, y, buttons, wheel, z;
  } expected[5] = {{0, 0, 0, 0, 0},
                   {400, 100, 1, 0, 0},
                   {400, 100, 1, 0, 1},
                   {401, 102, 0, -2, 1},
                   {401, 102, 0, 0, 1}};
  for (int frame = 0; frame < 5; ++frame) {
    AdvanceInputFrame();
    const MouseInput m = ReadMouse();
    EXPECT_EQ(m.x, expected[frame].x) << frame;
    EXPECT_EQ(m.y, expected[frame].y) << frame;
    EXPECT_EQ(m.buttons, expected[frame].buttons) << frame;
    EXPECT_EQ(m.wheel, expected[frame].wheel) << frame;
    EXPECT_EQ(IsKeyDown(44), expected[frame].z) << frame;
  }
}

TEST_F(ReplayTest, MissingReplayFileGivesNoInput) {
  kit_options.input_file = "/nonexistent/awdn/input.txt";
  RestartInput();
  AdvanceInputFrame();
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0);
}

// Live keyboard input, headless: key events pushed the way the window system delivers them.
class KeyTapTest : public testing::Test {
 protected:
  void SetUp() override {
    kit_options.headless = true;
    ASSERT_EQ(StartLibrary(), 0);
  }
  void TearDown() override { StopLibrary(); }
  static void Key(Uint32 type, SDL_Scancode code, int repeat = 0) {
    SDL_Event event = {};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = static_cast<Uint8>(repeat);
    event.key.keysym.scancode = code;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
};

// A press and release between two passes (a tap shorter than a pass, common at slow motion)
// reads as held on the next pass only, with the key's pad bit.
TEST_F(KeyTapTest, TapBetweenTwoPassesReadsAsHeldOnce) {
  AdvanceInputFrame();
  EXPECT_EQ(IsKeyDown(0x2C), 0);
  Key(SDL_KEYDOWN, SDL_SCANCODE_Z);
  Key(SDL_KEYUP, SDL_SCANCODE_Z);
  PumpMessages();  // the scene loop takes the events before the next pass
  AdvanceInputFrame();
  EXPECT_EQ(IsKeyDown(0x2C), 1);
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0x10);
  AdvanceInputFrame();
  EXPECT_EQ(IsKeyDown(0x2C), 0);
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0);
}

TEST_F(KeyTapTest, KeyRepeatsAndUnknownKeysLatchNothing) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_C, 1);
  Key(SDL_KEYDOWN, SDL_SCANCODE_F24);
  AdvanceInputFrame();
  EXPECT_EQ(IsKeyDown(0x2E), 0);
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0);
}

TEST_F(KeyTapTest, RestartedLibraryForgetsOldTaps) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_X);
  PumpMessages();
  StopLibrary();
  ASSERT_EQ(StartLibrary(), 0);
  AdvanceInputFrame();
  EXPECT_EQ(IsKeyDown(0x2D), 0);
}
}  // namespace
