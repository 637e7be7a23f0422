// Movement and gravity: velocity from angle and speed, facing left, gravity, and speed acting
// as an acceleration when the movement vector is not reset.
#include <cctype>
#include <string>
#include <vector>

#include "sim_fixture.h"

namespace {

// One movement setup and the position change expected on each successive MoveCharacter call.
struct MoveCase {
  const char* name;
  int32_t angle, speed, gravity;
  uint8_t direction;
  bool reset;
  std::vector<float> dx, dy;  // expected displacement on successive frames
};

// Speed 250 moves 2.5 per frame and direction 1 mirrors the x part, so angle 900 points down but
// up when facing left. With reset, gravity 50 still makes the fall grow by 0.5 per frame. Without
// reset, speed 100 adds 1 to the velocity each frame, and gravity's fall grows 0.5, 1.0, 1.5.
const MoveCase kMoveCases[] = {
    {"right", 0, 250, 0, 0, true, {2.5f, 2.5f, 2.5f}, {0, 0, 0}},
    {"left", 0, 250, 0, 1, true, {-2.5f, -2.5f, -2.5f}, {0, 0, 0}},
    {"up when facing left at 900", 900, 250, 0, 1, true, {0, 0, 0}, {-2.5f, -2.5f, -2.5f}},
    {"down at 900", 900, 250, 0, 0, true, {0, 0, 0}, {2.5f, 2.5f, 2.5f}},
    {"gravity", 0, 0, 50, 0, true, {0, 0, 0}, {0.5f, 1.0f, 1.5f}},
    {"speed accelerates without reset", 0, 100, 0, 0, false, {1, 2, 3}, {0, 0, 0}},
    {"gravity adds up without reset", 0, 0, 50, 0, false, {0, 0, 0}, {0.5f, 1.5f, 3.0f}},
};

class MoveTest : public SimTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, DisplacementPerFrame) {
  const MoveCase& mc = GetParam();
  const int32_t i = Spawn(400, 300, mc.reset ? uint32_t{ResetMovement} : 0u);
  C(i).angle = mc.angle;
  C(i).speed = mc.speed;
  C(i).gravity = mc.gravity;
  C(i).direction = mc.direction;
  // MoveCharacter works on cur_char, so it is set before the loop.
  cur_char = i;
  for (size_t f = 0; f < mc.dx.size(); ++f) {
    const float x = C(i).pos_x, y = C(i).pos_y;
    MoveCharacter();
    EXPECT_NEAR(C(i).pos_x - x, mc.dx[f], 1e-4) << "frame " << f + 1;
    EXPECT_NEAR(C(i).pos_y - y, mc.dy[f], 1e-4) << "frame " << f + 1;
  }
}

// Test names may hold only letters, digits and underscores, so spaces in the case names become
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MoveTest, ::testing::ValuesIn(kMoveCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n) {
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return n;
});

// With attributes 0 the carried vector (1.5, -2) is applied as it stands, and all four contact
// flags end up 0.
TEST_F(SimTest, MoveClearsContactFlagsAndKeepsVectorWithoutReset) {
  const int32_t i = Spawn(100, 100, 0);
  C(i).touch_left = C(i).touch_right = C(i).touch_floor = C(i).touch_ceiling = 1;
  C(i).vel_x = 1.5f;
  C(i).vel_y = -2.0f;
  cur_char = i;
  MoveCharacter();
  EXPECT_EQ(C(i).touch_left + C(i).touch_right + C(i).touch_floor + C(i).touch_ceiling, 0);
  EXPECT_FLOAT_EQ(C(i).pos_x, 101.5f);
  EXPECT_FLOAT_EQ(C(i).pos_y, 98.0f);
}

// ResetMovement drops the carried (7, 7). With speed and gravity 0 the character stays at (100,
// 100).
TEST_F(SimTest, MoveResetClearsCarriedVector) {
  const int32_t i = Spawn(100, 100, ResetMovement);
  C(i).vel_x = 7.0f;
  C(i).vel_y = 7.0f;
  cur_char = i;
  MoveCharacter();
  EXPECT_FLOAT_EQ(C(i).pos_x, 100.0f);
  EXPECT_FLOAT_EQ(C(i).pos_y, 100.0f);
}

}  // namespace
