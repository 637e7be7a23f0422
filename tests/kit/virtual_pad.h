// A fixture for tests of game controllers: the kit started headless with the controller
// subsystem, and SDL's virtual devices plugged in and pulled out, so no device is needed.
#pragma once

#include <gtest/gtest.h>

#include "kit/kit.h"

class VirtualPadTest : public testing::Test {
 protected:
  void SetUp() override {
    kit_options.headless = true;
    // The headless window never has the focus; let the pad through anyway.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(StartLibrary(), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
  }
  void TearDown() override {
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    StopLibrary();
  }
  // Plugs in a virtual device described by `desc` and lets the kit see it.
  void Attach(SDL_VirtualJoystickDesc desc) {
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device_, 0) << SDL_GetError();
    PumpMessages();
  }
  // Opens the device plugged in, to set its buttons and axes.
  void Open() {
    joystick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(joystick_, nullptr);
  }
  // Pulls the device out, as it is, and lets the kit see it go.
  void PullOut() {
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(device_);
    device_ = -1;
    PumpMessages();
  }
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};
