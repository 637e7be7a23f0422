// The first game controller in the pad bits: buttons 1-10, the directions from the d-pad and
// the left stick, and a controller plugged in and pulled out while the game runs. Uses SDL's
// virtual controller, so no device is needed.
#include "kit/kit.h"
#include "test_files.h"
#include "virtual_pad.h"

namespace {

class PadTest : public VirtualPadTest {
 protected:
  // Plugs in a virtual game controller.
  void PlugIn() {
    SDL_VirtualJoystickDesc desc = {};
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    ASSERT_NO_FATAL_FAILURE(Attach(desc));
    Open();
  }
  int PadWith(int button, int axis = -1, int value = 0) {
    if (button >= 0) SDL_JoystickSetVirtualButton(joystick_, button, 1);
    if (axis >= 0) SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
    AdvanceInputFrame();
    const int bits = ReadPadState(kPadKeyAndPad1);
    if (button >= 0) SDL_JoystickSetVirtualButton(joystick_, button, 0);
    if (axis >= 0) SDL_JoystickSetVirtualAxis(joystick_, axis, 0);
    return bits;
  }
};

TEST_F(PadTest, ButtonsAndDirectionsSetTheirBits) {
  PlugIn();
  const struct {
    int button, bit;
  } buttons[] = {{SDL_CONTROLLER_BUTTON_A, 0x10},
                 {SDL_CONTROLLER_BUTTON_B, 0x20},
                 {SDL_CONTROLLER_BUTTON_X, 0x40},
                 {SDL_CONTROLLER_BUTTON_Y, 0x80},
                 {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x100},
                 {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x200},
                 {SDL_CONTROLLER_BUTTON_BACK, 0x400},
                 {SDL_CONTROLLER_BUTTON_START, 0x800},
                 {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x1000},
                 {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x2000},
                 {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x1},
                 {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x2},
                 {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x4},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x8}};
  for (const auto& b : buttons) EXPECT_EQ(PadWith(b.button), b.bit) << "button " << b.button;
  EXPECT_EQ(PadWith(-1, SDL_CONTROLLER_AXIS_LEFTY, 30000), 0x1);
  EXPECT_EQ(PadWith(-1, SDL_CONTROLLER_AXIS_LEFTX, -30000), 0x2);
  EXPECT_EQ(PadWith(-1, SDL_CONTROLLER_AXIS_LEFTX, 30000), 0x4);
  EXPECT_EQ(PadWith(-1, SDL_CONTROLLER_AXIS_LEFTY, -30000), 0x8);
  EXPECT_EQ(PadWith(-1, SDL_CONTROLLER_AXIS_LEFTX, 8000), 0);  // inside the dead zone
  EXPECT_EQ(PadWith(-1), 0);
}

TEST_F(PadTest, ControllerCanBePulledOutAndPluggedInAgain) {
  PlugIn();
  EXPECT_EQ(PadWith(SDL_CONTROLLER_BUTTON_A), 0x10);
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
  PullOut();
  AdvanceInputFrame();
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0);
  PlugIn();
  EXPECT_EQ(PadWith(SDL_CONTROLLER_BUTTON_B), 0x20);
}

// A button pressed and let go between two passes reads as held on the next pass only.
TEST_F(PadTest, TapBetweenTwoPassesReadsAsHeldOnce) {
  PlugIn();
  AdvanceInputFrame();
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_X, 1);
  PumpMessages();
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_X, 0);
  PumpMessages();
  AdvanceInputFrame();
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0x40);
  AdvanceInputFrame();
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0);
}

// A held button reads down on exactly the passes it is down at: the latch adds nothing to it.
TEST_F(PadTest, HeldButtonKeepsItsPasses) {
  PlugIn();
  const int held[] = {0, 1, 1, 1, 0, 0, 1, 0};
  for (int pass = 0; pass < 8; ++pass) {
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A,
                                 static_cast<Uint8>(held[pass]));
    AdvanceInputFrame();
    EXPECT_EQ(ReadPadState(kPadKeyAndPad1), held[pass] ? 0x10 : 0) << "pass " << pass;
    PumpMessages();
  }
}
}  // namespace
