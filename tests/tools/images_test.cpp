// The images of the built data folder: sizes of every sheet and picture, seamless wrapping,
// the cells the game's drawing takes (heroines, portraits, shots, tiles), the HUD rectangles
// and the glyph positions of the two font sheets.
#include <gtest/gtest.h>

#include <cstdlib>

#include "built_data.h"

namespace {

Pixels Image(const std::string& rel) {
  return LoadPixels(BuiltData() + "/" + rel);
}

struct ImageSize {
  const char* file;
  int width, height;
};

TEST(BuiltImages, EveryImageHasTheSizeOfItsGrid) {
  const ImageSize table[] = {
      {"player.png", 8 * 64, 8 * 64},
      {"block.png", 16 * 32, 16 * 32},
      {"backblock.png", 16 * 32, 16 * 32},
      {"shot.png", 16 * 32, 16 * 32},
      {"sys.png", 512, 4 * 128},
      {"chr_64_0.png", 512, 512},
      {"chr_64_1.png", 512, 512},
      {"chr_64_2.png", 512, 512},
      {"chr_64_3.png", 512, 512},
      {"chr_64_4.png", 512, 512},
      {"chr_128_0.png", 4 * 128, 4 * 128},
      {"chr_128_1.png", 4 * 128, 4 * 128},
      {"title.png", 960, 540},
      {"titlelogo.png", 960, 540},
      {"gameover.png", 960, 540},
      {"font.png", 16 * 32, 16 * 32},
      {"fontb.png", 16 * 24, 16 * 24},
      {"sysb.png", 1088, 448},
  };
  for (const ImageSize& s : table) {
    Pixels p = Image(std::string("img/") + s.file);
    EXPECT_EQ(p.width, s.width) << s.file;
    EXPECT_EQ(p.height, s.height) << s.file;
  }
}

// Mean colour difference across the seam (last column to first, or last row to first) and
// between neighbouring columns (rows) inside the picture.
void SeamAndInside(const Pixels& p, bool across_columns, double* seam, double* inside) {
  auto diff = [&](int x0, int y0, int x1, int y1) {
    double d = 0;
    for (int k = 0; k < 4; ++k) d += std::abs(p.At(x0, y0)[k] - p.At(x1, y1)[k]);
    return d;
  };
  int n = across_columns ? p.height : p.width, len = across_columns ? p.width : p.height;
  double s = 0, in = 0;
  for (int i = 0; i < n; ++i) {
    s += across_columns ? diff(len - 1, i, 0, i) : diff(i, len - 1, i, 0);
    for (int j = 0; j + 1 < len; j += 7)
      in += across_columns ? diff(j, i, j + 1, i) : diff(i, j, i, j + 1);
  }
  *seam = s / n;
  *inside = in / (n * ((len - 2) / 7 + 1));
}

TEST(BuiltImages, TitleAndBackgroundsWrapWithoutASeam) {
  struct Wrap {
    std::string file;
    bool vertical_too;
  };
  std::vector<Wrap> files = {{"img/title.png", false}};
  for (const std::string& f : ListTree(BuiltData() + "/back")) files.push_back({"back/" + f, true});
  ASSERT_GE(files.size(), 1u + 6u);  // at least two layers for each of three worlds
  for (const Wrap& w : files) {
    Pixels p = Image(w.file);
    ASSERT_EQ(p.width, 960) << w.file;
    ASSERT_EQ(p.height, 540) << w.file;
    for (int axis = 0; axis < (w.vertical_too ? 2 : 1); ++axis) {
      double seam = 0, inside = 0;
      SeamAndInside(p, axis == 0, &seam, &inside);
      EXPECT_LE(seam, 2 * inside + 4) << w.file << (axis == 0 ? " left/right" : " top/bottom");
    }
  }
}

TEST(BuiltImages, FullScreenPicturesAreOpaqueAndTheLogoLeavesTheMenuFree) {
  for (const char* f : {"img/title.png", "img/gameover.png"}) {
    Pixels p = Image(f);
    int transparent = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) transparent += p.Alpha(x, y) != 255;
    EXPECT_EQ(transparent, 0) << f;
  }
  Pixels logo = Image("img/titlelogo.png");
  int solid_above = 0, solid_in_menu = 0, solid_in_ranking = 0;
  for (int y = 0; y < logo.height; ++y)
    for (int x = 0; x < logo.width; ++x) {
      if (logo.Alpha(x, y) < 200) continue;
      if (y < 300) ++solid_above;
      if (x >= 352 && x < 568 && y >= 310 && y < 460) ++solid_in_menu;
      if (x >= 650 && y >= 245) ++solid_in_ranking;
    }
  EXPECT_GT(solid_above, 5000);    // the title lettering
  EXPECT_EQ(solid_in_menu, 0);     // START / OPTION / END at (360, 320..416) stay readable
  EXPECT_EQ(solid_in_ranking, 0);  // and so does the ranking panel sliding in at (660, 250)
}

struct Cell {
  const char* file;
  int size, col, row;
};

// Sum of red minus blue over the inked pixels of a cell: the heroines' main colours.
long RedOverBlue(const Pixels& p, int size, int col, int row) {
  long sum = 0;
  for (int y = row * size; y < (row + 1) * size; ++y)
    for (int x = col * size; x < (col + 1) * size; ++x)
      if (p.Alpha(x, y) > 128) sum += p.At(x, y)[0] - p.At(x, y)[2];
  return sum;
}

TEST(BuiltImages, HeroinesFillTheCellsTheirAnimationsUse) {
  Pixels mina = Image("img/player.png"), rutile = Image("img/chr_64_3.png");
  for (int col = 0; col <= 6; ++col) {
    EXPECT_TRUE(HasInk(mina, col * 64, 0, 64, 64)) << "player.png column " << col;
    EXPECT_GT(RedOverBlue(mina, 64, col, 0), 0) << "Mina is drawn in warm colours";
  }
  for (int col : {0, 5, 6, 7}) {
    EXPECT_TRUE(HasInk(rutile, col * 64, 3 * 64, 64, 64)) << "chr_64_3.png row 3 column " << col;
    EXPECT_LT(RedOverBlue(rutile, 64, col, 3), 0) << "Rutile is drawn in cold colours";
  }
  for (int col = 0; col < 8; ++col)  // her running columns 8..15 continue into row 4
    EXPECT_TRUE(HasInk(rutile, col * 64, 4 * 64, 64, 64)) << "chr_64_3.png row 4 column " << col;
}

TEST(BuiltImages, SheetsHoldArtWhereTheGameLooksAndNothingInTileZero) {
  const Cell inked[] = {
      {"shot.png", 32, 0, 0},       {"shot.png", 32, 4, 0},       {"shot.png", 32, 7, 15},
      {"block.png", 32, 1, 0},      {"block.png", 32, 1, 1},      {"block.png", 32, 1, 2},
      {"backblock.png", 32, 1, 0},  {"chr_64_0.png", 64, 0, 0},   {"chr_64_1.png", 64, 0, 0},
      {"chr_64_2.png", 64, 0, 0},   {"chr_64_4.png", 64, 0, 0},   {"chr_128_0.png", 128, 0, 0},
      {"chr_128_0.png", 128, 3, 3}, {"chr_128_1.png", 128, 0, 0}, {"sys.png", 128, 0, 0},
  };
  for (const Cell& c : inked) {
    Pixels p = Image(std::string("img/") + c.file);
    EXPECT_TRUE(HasInk(p, c.col * c.size, c.row * c.size, c.size, c.size))
        << c.file << " " << c.col << "," << c.row;
  }
  EXPECT_FALSE(HasInk(Image("img/block.png"), 0, 0, 32, 32));
  EXPECT_FALSE(HasInk(Image("img/backblock.png"), 0, 0, 32, 32));
}

struct Rect {
  int x, y, w, h;
};

bool Opaque(const Pixels& p, Rect r) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (p.Alpha(x, y) != 255) return false;
  return true;
}

TEST(BuiltImages, HudGraphicsSitAtTheirRectangles) {
  Pixels p = Image("img/sysb.png");
  for (int i = 0; i < 16; ++i)
    EXPECT_TRUE(HasInk(p, 64 + 64 * i, 0, 64, 64)) << "weapon icon " << i;
  for (Rect frame : {Rect{384, 128, 64, 64}, Rect{320, 128, 64, 64}, Rect{256, 128, 64, 64}})
    EXPECT_TRUE(HasInk(p, frame.x, frame.y, frame.w, frame.h)) << frame.x;
  // Gauge strips are drawn in slices of any width, so every pixel of them is solid.
  const Rect strips[] = {{0, 96, 245, 22},  {0, 128, 245, 22}, {0, 160, 245, 22},
                         {0, 224, 480, 22}, {0, 256, 480, 22}, {0, 288, 480, 22},
                         {0, 352, 448, 22}, {0, 384, 448, 22}, {0, 416, 448, 22}};
  for (Rect r : strips) EXPECT_TRUE(Opaque(p, r)) << "strip at row " << r.y;
  // Borders frame a window through which the strips show.
  EXPECT_TRUE(HasInk(p, 0, 64, 256, 5));
  EXPECT_FALSE(HasInk(p, 5, 64 + 5, 245, 22));
  EXPECT_TRUE(HasInk(p, 0, 192, 480, 5));
  EXPECT_FALSE(HasInk(p, 5, 192 + 5, 470, 22));
  EXPECT_TRUE(HasInk(p, 0, 320, 448, 5));
  EXPECT_FALSE(HasInk(p, 5, 320 + 5, 438, 22));
}

struct Glyph {
  int code;
  bool inked;
};

TEST(BuiltImages, GlyphsSitAtColumnCodeMod16RowCodeDiv16) {
  const Glyph glyphs[] = {{'S', true},   {'T', true},   {'A', true},  {'R', true}, {'0', true},
                          {0x5F, true},  {0xB1, true},  {0xDF, true}, {0, true},   {' ', false},
                          {0xA0, false}, {0x7F, false}, {0xF0, false}};
  for (auto [file, cell] : {std::pair{"img/font.png", 32}, std::pair{"img/fontb.png", 24}}) {
    Pixels p = Image(file);
    for (const Glyph& g : glyphs)
      EXPECT_EQ(HasInk(p, (g.code % 16) * cell, (g.code / 16) * cell, cell, cell), g.inked)
          << file << " code " << g.code;
    // The underscore is a low stroke: ink in the bottom half of its cell only.
    EXPECT_FALSE(HasInk(p, 15 * cell, 5 * cell, cell, cell / 2)) << file;
    // 0xB1 is column 1, row 11 and differs from 0xB2 (another katakana) beside it.
    std::vector<uint8_t> a, b;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        a.push_back(p.Alpha(1 * cell + x, 11 * cell + y));
        b.push_back(p.Alpha(2 * cell + x, 11 * cell + y));
      }
    EXPECT_NE(a, b) << file;
  }
}

}  // namespace
