// The developer overlay's character inspector: which character it shows (the one nearest the
// heroine, or one picked with F6 until F7 or its removal), and the mark drawn around it.
#include "kit/kit.h"
#include "stage/stage.h"
#include "stage_fixture.h"
#include "world/world.h"

namespace {

class Inspector : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    ServeInspectorKeys(false, true);  // follow the nearest character again
    camera_x = camera_y = 0;
    heroine_ = Place(100, 100);
    far_ = Place(400, 100);
    near_ = Place(150, 120);
    other_ = Place(100, 300);
    player_slots[0] = heroine_;
  }
  static int32_t Place(float x, float y) {
    const int32_t c = CreateCharacter();
    characters[c].pos_x = x;
    characters[c].pos_y = y;
    characters[c].half_width = 10;
    characters[c].half_height = 10;
    return c;
  }
  int32_t heroine_ = -1, far_ = -1, near_ = -1, other_ = -1;
};

TEST_F(Inspector, ShowsTheCharacterNearestTheHeroine) {
  EXPECT_EQ(InspectedCharacter(), near_);
  characters[far_].pos_x = 101;
  EXPECT_EQ(InspectedCharacter(), far_);
  player_slots[0] = -1;  // without a heroine: the first character of the list
  EXPECT_EQ(InspectedCharacter(), heroine_);
}

TEST_F(Inspector, F6StepsThroughTheListAndF7FollowsTheNearestAgain) {
  ServeInspectorKeys(true, false);
  EXPECT_EQ(InspectedCharacter(), other_);  // the one after the nearest, in creation order
  ServeInspectorKeys(true, false);
  EXPECT_EQ(InspectedCharacter(), heroine_);  // wraps to the head
  ServeInspectorKeys(true, false);
  EXPECT_EQ(InspectedCharacter(), far_);
  characters[near_].pos_x = 1000;  // a picked character stays picked while others move
  EXPECT_EQ(InspectedCharacter(), far_);
  ServeInspectorKeys(false, true);
  EXPECT_EQ(InspectedCharacter(), other_);
}

TEST_F(Inspector, APickedCharacterThatIsRemovedGivesWayToTheNearest) {
  ServeInspectorKeys(true, false);
  ASSERT_EQ(InspectedCharacter(), other_);
  UnlinkCharacter(other_);
  EXPECT_EQ(InspectedCharacter(), near_);
}

TEST_F(Inspector, MarksTheInspectedCharacterAndDrawsItsPanel) {
  ClearScreen();
  DrawCharacterInspector();
  const unsigned magenta = 0xff00ff;
  // The hit box of the near character spans 140..160 x 110..130; the mark is 3 pixels outside.
  EXPECT_EQ(ReadBackBufferPixel(137, 120), magenta);
  EXPECT_EQ(ReadBackBufferPixel(150, 107), magenta);
  EXPECT_NE(ReadBackBufferPixel(87, 100), magenta);  // the heroine is not marked
  // The panel darkens the picture behind it.
  EXPECT_LT(ReadBackBufferPixel(952, 57), ReadBackBufferPixel(10, 10));
}

}  // namespace
