// Drawing: character cells (shots by group), image kinds without a sheet, the damage flash,
// rotation and mirroring, the wrapping background layers and the tile map around the camera.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "sim_fixture.h"
#include "world/assets.h"

namespace {

class DrawTest : public SimTest {
 protected:
  int32_t Drawn(uint32_t extra = 0) {
    const int32_t i = Spawn(100, 100, Draw | extra);
    C(i).image_kind = 2;
    return i;
  }
};

struct CellCase {
  const char* name;
  int32_t kind, col, anim_frame, row, group;
  uint32_t extra;
  unsigned want;  // colour at the character's centre
};

// shot.png: cell 3 x 16 + 7 is red, cell 3 x 16 + 3 green; everything else empty.
const CellCase kCellCases[] = {
    {"ShotOfGroupOneUsesItsColumns", 2, 1, 2, 3, 1, Shot, kRed},
    {"NonShotIgnoresGroup", 2, 1, 2, 3, 1, 0, kGreen},
    {"ShotOfGroupZero", 2, 1, 2, 3, 0, Shot, kGreen},
    {"KindMinusOneDrawsNothing", -1, 7, 0, 3, 0, 0, kBlack},
    {"Kind22DrawsNothing", 22, 7, 0, 3, 0, 0, kBlack},
    {"Kind5DrawsNothing", 5, 7, 0, 3, 0, 0, kBlack},
    {"CellBeyondTheSheetDrawsNothing", 2, 7, 0, 300, 0, 0, kBlack},
};

class CellTest : public DrawTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellTest, CellChosenFromColumnAnimationAndGroup) {
  shot_sheet[3 * 16 + 7] = SolidImage(kRed);
  shot_sheet[3 * 16 + 3] = SolidImage(kGreen);
  const CellCase& cc = GetParam();
  const int32_t i = Drawn(cc.extra);
  C(i).image_kind = cc.kind;
  C(i).image_col = cc.col;
  C(i).anim_frame = cc.anim_frame;
  C(i).image_row = cc.row;
  C(i).group = cc.group;
  DrawCharacter(i);
  EXPECT_EQ(Pixel(100, 100), cc.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, CellTest, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, FlashDrawsInvertedTwiceThenOwnBlend) {
  shot_sheet[0] = SolidImage(kRed);
  const int32_t i = Drawn();
  C(i).flash = 2;
  const unsigned want[] = {kCyan, kCyan, kRed, kRed};
  for (int f = 0; f < 4; ++f) {
    ClearScreen();
    DrawCharacter(i);
    EXPECT_EQ(Pixel(100, 100), want[f]) << "draw " << f + 1;
  }
  EXPECT_EQ(C(i).flash, 0);
}

TEST_F(DrawTest, FlashWaitsWhileBlinkHidesTheCharacter) {
  shot_sheet[0] = SolidImage(kRed);
  const int32_t i = Drawn(Blink);
  C(i).flash = 2;
  blink_phase = 0;
  DrawCharacter(i);
  EXPECT_EQ(Pixel(100, 100), kBlack);
  EXPECT_EQ(C(i).flash, 2);
  blink_phase = 1;
  DrawCharacter(i);
  EXPECT_EQ(Pixel(100, 100), kCyan);
  EXPECT_EQ(C(i).flash, 1);
}

TEST_F(DrawTest, BlinkingCharacterShownThreeFramesOfSix) {
  shot_sheet[0] = SolidImage(kRed);
  Drawn(Blink);
  std::string seen;
  for (int f = 0; f < 16; ++f) {
    UpdateGameFrame();
    seen += Pixel(100, 100) == kRed ? '#' : '.';
  }
  // The phase computed at the end of one update is used by the next one.
  EXPECT_EQ(seen, "....###...###...");
}

TEST_F(DrawTest, RotationAndMirroring) {
  shot_sheet[0] = SplitImage(kRed, kBlue);
  const int32_t i = Drawn();
  DrawCharacter(i);
  EXPECT_EQ(Pixel(90, 100), kRed);
  EXPECT_EQ(Pixel(110, 100), kBlue);
  ClearScreen();
  C(i).direction = 1;
  DrawCharacter(i);
  EXPECT_EQ(Pixel(90, 100), kBlue);
  EXPECT_EQ(Pixel(110, 100), kRed);
  ClearScreen();
  C(i).direction = 2;  // only 1 faces left
  DrawCharacter(i);
  EXPECT_EQ(Pixel(90, 100), kRed);
  ClearScreen();
  C(i).direction = 0;
  C(i).image_angle = 900;  // a quarter turn clockwise: the left half ends on top
  DrawCharacter(i);
  EXPECT_EQ(Pixel(100, 90), kRed);
  EXPECT_EQ(Pixel(100, 110), kBlue);
}

TEST_F(DrawTest, PositionIsRelativeToCameraWithOffset) {
  shot_sheet[0] = SolidImage(kRed, 4, 4);
  const int32_t i = Drawn();
  C(i).pos_x = 1300.7f;
  C(i).pos_y = 700.2f;
  C(i).draw_offset_x = 5;
  C(i).draw_offset_y = -3;
  camera_x = 1000;
  camera_y = 500;
  DrawCharacter(i);
  // Centre (305, 197); a 4 x 4 image covers 303..306 x 195..198.
  EXPECT_EQ(Pixel(303, 195), kRed);
  EXPECT_EQ(Pixel(306, 198), kRed);
  EXPECT_EQ(Pixel(302, 195), kBlack);
  EXPECT_EQ(Pixel(307, 198), kBlack);
}

// ---- Backgrounds and tile map ---------------------------------------------------------------

TEST_F(DrawTest, BackLayerShiftedByScrollTimesCameraPlusScreen) {
  back_image = PatternImage();
  ASSERT_GT(back_image, 0);
  back_scroll_x = 0.5f;
  back_scroll_y = 1.0f;
  camera_x = 2000;
  camera_y = 100;
  DrawBackgrounds();
  // sx = (1000 + 960) mod 960 = 40, sy = (100 + 540) mod 540 = 100.
  EXPECT_EQ(PatternX(Pixel(0, 0)), 40);
  EXPECT_EQ(PatternY(Pixel(0, 0)), 100);
  EXPECT_EQ(PatternX(Pixel(919, 0)), 959);
  EXPECT_EQ(PatternX(Pixel(920, 0)), 0);
  EXPECT_EQ(PatternY(Pixel(0, 439)), 539 % 256);
  EXPECT_EQ(PatternY(Pixel(0, 440)), 0);
}

TEST_F(DrawTest, Back2LayerHasNoScreenAddedAndWrapsNegativeOffsets) {
  back2_image = PatternImage();
  back2_scroll_x = 0.5f;
  camera_x = 2000;
  DrawBackgrounds();
  EXPECT_EQ(PatternX(Pixel(0, 0)), 40);
  back2_scroll_x = -0.5f;
  camera_x = 100;  // -50 wraps to 910
  DrawBackgrounds();
  EXPECT_EQ(PatternX(Pixel(0, 0)), 910);
  EXPECT_EQ(PatternX(Pixel(50, 0)), 0);
}

TEST_F(DrawTest, BackAndBack2DifferForNegativeFractionalProducts) {
  const int image = PatternImage();
  back_scroll_x = back2_scroll_x = 0.5f;
  camera_x = -101;  // product -50.5
  back_image = image;
  DrawBackgrounds();
  EXPECT_EQ(PatternX(Pixel(0, 0)), 909) << "trunc(909.5)";
  back_image = 0;
  back2_image = image;
  DrawBackgrounds();
  EXPECT_EQ(PatternX(Pixel(0, 0)), 910) << "trunc(-50.5) = -50, wrapped";
}

TEST_F(DrawTest, BackgroundColourFillsTheScreen) {
  bg_color_r = 10;
  bg_color_g = 20;
  bg_color_b = 30;
  DrawBackgrounds();
  EXPECT_EQ(Pixel(0, 0), 0x0A141Eu);
  EXPECT_EQ(Pixel(959, 539), 0x0A141Eu);
}

// The colour is drawn wherever BACK leaves room for it: beside an image smaller than the
// screen and under a clear pixel; an opaque screen-sized BACK hides it everywhere.
TEST_F(DrawTest, BackgroundColourShowsWhereBackLeavesRoom) {
  constexpr unsigned kColour = 0x0A141E;
  bg_color_r = 10;
  bg_color_g = 20;
  bg_color_b = 30;
  const struct {
    const char* what;
    int image;
    unsigned at_100_100;
    unsigned at_500_300;
  } cases[] = {
      {"small", SolidImage(kRed, 4, 4), kColour, kColour},
      {"holed", HoledScreenImage(kGreen), kColour, kGreen},
      {"opaque", SolidImage(kBlue, 960, 540), kBlue, kBlue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.image, 0);
    back_image = c.image;
    ClearScreen();
    DrawBackgrounds();
    EXPECT_EQ(Pixel(100, 100), c.at_100_100);
    EXPECT_EQ(Pixel(500, 300), c.at_500_300);
  }
}

// Where BACK2 is opaque from edge to edge, nothing under it is drawn; every pixel is still the
// one that drawing the colour, BACK and BACK2 each in full gives, whatever the shift of either
// layer and the size of BACK2 (shorter or narrower than the screen covers fewer rows or none).
TEST_F(DrawTest, LayersUnderOpaqueBack2RowsGiveTheSamePixels) {
  bg_color_r = 10;
  bg_color_g = bg_color_b = 0;
  const int pattern = PatternImage();
  const struct {
    const char* what;
    int back, back2;
  } layers[] = {
      {"pattern under a ridge", pattern, RidgeImage(kGreen, 960, 540)},
      {"colour under a ridge", 0, RidgeImage(kGreen, 960, 540)},
      {"under a short ridge", pattern, RidgeImage(kBlue, 960, 300)},
      {"under a narrow ridge", pattern, RidgeImage(kRed, 900, 540)},
  };
  const float cameras[][2] = {{0, 0}, {1234, 77}, {-300, -451}, {50, 539}};
  // Each layer drawn in full, four pieces wrapping around the screen's edges.
  const auto whole = [](int image, int sx, int sy) {
    const int w = kScreenWidth, h = kScreenHeight;
    DrawImagePart(0, 0, sx, sy, w - sx, h - sy, image, 1, 0);
    DrawImagePart(w - sx, 0, 0, sy, sx, h - sy, image, 1, 0);
    DrawImagePart(0, h - sy, sx, 0, w - sx, sy, image, 1, 0);
    DrawImagePart(w - sx, h - sy, 0, 0, sx, sy, image, 1, 0);
  };
  const auto wrap = [](float v, int size) { return ((static_cast<int>(v) % size) + size) % size; };
  back_scroll_x = 0.5f;
  back_scroll_y = 0.25f;
  back2_scroll_x = 1.0f;
  back2_scroll_y = 1.0f;
  for (const auto& l : layers) {
    for (const auto& cam : cameras) {
      SCOPED_TRACE(std::string(l.what) + " at " + std::to_string(cam[0]) + ", " +
                   std::to_string(cam[1]));
      ASSERT_GT(l.back2, 0);
      back_image = l.back;
      back2_image = l.back2;
      camera_x = cam[0];
      camera_y = cam[1];
      SetBlend(0, 255);
      DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kRed | kBlue, 1);  // no stale pixels
      DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColor(10, 0, 0), 1);
      if (l.back > 0) {
        whole(l.back, wrap(0.5f * cam[0] + kScreenWidth, kScreenWidth),
              wrap(0.25f * cam[1] + kScreenHeight, kScreenHeight));
      }
      whole(l.back2, wrap(cam[0], kScreenWidth), wrap(cam[1], kScreenHeight));
      const std::vector<uint32_t> want(BackBufferPixels(),
                                       BackBufferPixels() + kScreenWidth * kScreenHeight);
      DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kRed | kBlue, 1);
      DrawBackgrounds();
      int differ = 0;
      for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
        differ += BackBufferPixels()[i] != want[i];
      EXPECT_EQ(differ, 0);
    }
  }
}

// Where the tile map covers the screen with opaque tile rows, the layers are not drawn under
// them (cell by cell when both layers are drawn in one pass, else whole rows only), and the
// frame after the tiles is the one that drawing everything gives: for both layers in one pass,
// BACK alone and the colour alone, with a ground of solid tiles, of tiles clear in their top
// half, and of solid tiles with one empty column.
TEST_F(DrawTest, PixelsUnderOpaqueTilesAreLeftToTheTiles) {
  constexpr unsigned kStale = kRed | kBlue;
  bg_color_r = 10;
  const int pattern = PatternImage();
  const int ridge = RidgeImage(kGreen, 960, 540);
  const int solid = SolidImage(kBlue);
  const int half = RidgeImage(kRed, 32, 32);  // rows 16..31 opaque
  const struct {
    const char* what;
    int back, back2;
    bool by_cell;
  } layers[] = {{"one pass", pattern, ridge, true},
                {"back alone", pattern, 0, false},
                {"colour", 0, 0, false}};
  const struct {
    const char* what;
    int tile, gap_col;
    int covered_rows;  // screen rows under opaque tiles in column x = 480, camera at (0, 0)
  } grounds[] = {{"solid", solid, -1, 156}, {"half", half, -1, 76}, {"gap", solid, 20, 156}};
  const float cameras[][2] = {{0, 0}, {16.5f, 7.25f}, {-40, 100}};
  back_scroll_x = back2_scroll_x = 1.0f;
  // Rows of screen column x that DrawBackgrounds left as they were.
  const auto stale_rows = [](int x) {
    int rows = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      rows += (ReadBackBufferPixel(x, y) & 0xFFFFFF) == kStale;
    return rows;
  };
  for (const auto& l : layers) {
    for (const auto& g : grounds) {
      for (const auto& cam : cameras) {
        SCOPED_TRACE(std::string(l.what) + ", " + g.what + " at " + std::to_string(cam[0]) + ", " +
                     std::to_string(cam[1]));
        back_image = l.back;
        back2_image = l.back2;
        camera_x = cam[0];
        camera_y = cam[1];
        std::memset(map_block, 0, sizeof map_block);
        block_sheet[1] = g.tile;
        // The ground: map rows 12 and below (screen rows 384 and below at camera 0).
        for (int r = 12; r < map_height; ++r) {
          for (int c = 0; c < map_width; ++c) map_block[r][c] = c == g.gap_col ? 0 : 1;
        }
        // Everything drawn: the layers with no tiles in the map, then the tiles.
        const std::vector<int32_t> ground(&map_block[0][0], &map_block[0][0] + kMapMax * kMapMax);
        std::memset(map_block, 0, sizeof map_block);
        DrawBackgrounds();
        std::copy(ground.begin(), ground.end(), &map_block[0][0]);
        DrawTileMap();
        const std::vector<uint32_t> want(BackBufferPixels(),
                                         BackBufferPixels() + kScreenWidth * kScreenHeight);
        SetBlend(0, 255);
        DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kStale, 1);
        DrawBackgrounds();
        if (cam[0] == 0 && cam[1] == 0) {
          const bool rows_alike = g.gap_col < 0 || l.by_cell;
          EXPECT_EQ(stale_rows(480), rows_alike ? g.covered_rows : 0);
          if (g.gap_col >= 0) {
            EXPECT_EQ(stale_rows(g.gap_col * kTileSize + 10), 0);
          }
        }
        DrawTileMap();
        int differ = 0;
        for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
          differ += BackBufferPixels()[i] != want[i];
        EXPECT_EQ(differ, 0);
      }
    }
  }
}

struct TileDrawCase {
  float camera_x;
  int x;
  unsigned want;
};
class TileDrawTest : public DrawTest, public ::testing::WithParamInterface<TileDrawCase> {};

// Column 0 green, column 1 blue, the rest empty.
TEST_P(TileDrawTest, ColumnsAroundTheCamera) {
  block_sheet[1] = SolidImage(kGreen);
  block_sheet[2] = SolidImage(kBlue);
  for (int r = 0; r < map_height; ++r) {
    map_block[r][0] = 1;
    map_block[r][1] = 2;
  }
  camera_x = GetParam().camera_x;
  DrawTileMap();
  EXPECT_EQ(Pixel(GetParam().x, 10), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Cases, TileDrawTest,
                         ::testing::Values(
                             // At camera 16 the first column is 0, drawn at x = -16.
                             TileDrawCase{16, 0, kGreen}, TileDrawCase{16, 15, kGreen},
                             TileDrawCase{16, 16, kBlue}, TileDrawCase{16, 47, kBlue},
                             TileDrawCase{16, 48, kBlack},
                             // Left of the map the edge column repeats.
                             TileDrawCase{-64, 0, kGreen}, TileDrawCase{-64, 63, kGreen},
                             TileDrawCase{-64, 64, kGreen}, TileDrawCase{-64, 96, kBlue},
                             TileDrawCase{-64, 128, kBlack}));

TEST_F(DrawTest, BackTilesUnderBlockTiles) {
  backblock_sheet[3] = SolidImage(kRed);
  block_sheet[1] = SolidImage(kGreen);
  map_back[0][0] = 3;
  map_back[0][2] = 3;
  map_block[0][2] = 1;
  map_block[0][4] = 300;  // beyond the sheet: nothing drawn
  DrawTileMap();
  EXPECT_EQ(Pixel(10, 10), kRed);
  EXPECT_EQ(Pixel(74, 10), kGreen);
  EXPECT_EQ(Pixel(138, 10), kBlack);
}

}  // namespace
