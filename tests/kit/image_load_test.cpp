// Loading image sheets: every file format the decoder gives ends up as the same pixels as SDL's
// own conversion makes of it, the row and group notes match the pixels, and preloading on two
// threads gives the loads that follow the same handles, pixels and log lines as loading one by one.
#include <algorithm>
#include <fstream>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "test_files.h"

namespace {

// A w x h picture with varied colours and, for formats with alpha, rows wholly clear, wholly
// opaque and mixed.
uint32_t Sample(int x, int y) {
  // Rows clear, opaque, soft, then clear, opaque and soft stretches of whole groups of pixels.
  const uint32_t soft = static_cast<uint32_t>(x * 37 % 256);
  const uint32_t alpha = y == 0   ? 0u
                         : y == 1 ? 255u
                         : y == 3 ? (x < 16   ? 0u
                                     : x < 32 ? 255u
                                              : soft)
                                  : soft;
  return alpha << 24 | static_cast<uint32_t>(x * 29 % 256) << 16 |
         static_cast<uint32_t>(y * 83 % 256) << 8 | static_cast<uint32_t>((x + y) * 7 % 256);
}

// Writes the sample in an SDL surface of `format` (a palette gets the sample's first colours)
// to a PNG or BMP file.
std::string WriteSample(const std::string& folder, const char* name, Uint32 format, int w, int h,
                        bool bmp) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (surface->format->palette != nullptr) {
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) {
      colours[i] = {static_cast<Uint8>(i * 3), static_cast<Uint8>(255 - i),
                    static_cast<Uint8>(i * 11), 255};
    }
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 256);
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t s = Sample(x, y);
      const SDL_Rect cell = {x, y, 1, 1};
      SDL_FillRect(surface, &cell,
                   surface->format->palette ? static_cast<Uint32>((x + y * w) % 256)
                                            : SDL_MapRGBA(surface->format, s >> 16 & 0xFF,
                                                          s >> 8 & 0xFF, s & 0xFF, s >> 24));
    }
  }
  const std::string path = folder + "/" + name;
  EXPECT_EQ(bmp ? SDL_SaveBMP(surface, path.c_str()) : IMG_SavePNG(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
  return path;
}

// The PNG colour type byte of a file: 2 RGB, 3 palette, 6 RGBA.
int PngColourType(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[26] = {};
  in.read(header, sizeof header);
  return static_cast<unsigned char>(header[25]);
}

// The sheet's notes of row y's groups of pixels against the pixels, the last group narrower
// where the width is not a whole number of groups.
void ExpectGroupNotes(const ImageSheet& sheet, int y, const std::string& path) {
  const uint32_t* row = sheet.pixels + static_cast<size_t>(y) * sheet.w;
  for (int g = 0; g < AlphaGroups(sheet.w); ++g) {
    uint32_t all = 0xFF000000u, any = 0;
    for (int x = g * kAlphaGroup; x < std::min(sheet.w, (g + 1) * kAlphaGroup); ++x) {
      all &= row[x];
      any |= row[x];
    }
    const RowAlpha want = (all >> 24) == 0xFF ? kRowOpaque
                          : (any >> 24) == 0  ? kRowClear
                                              : kRowMixed;
    EXPECT_EQ(sheet.group_alpha[static_cast<size_t>(y) * AlphaGroups(sheet.w) + g], want)
        << path << " row " << y << " group " << g;
  }
}

// Each pixel of the image handle's sheet against the same file read as a pixel image, which goes
// through SDL's own surface conversion; and the sheet's row notes against its pixels.
void ExpectSameAsSdl(int handle, const std::string& path) {
  const ImageEntry* entry = FindImage(handle);
  ASSERT_NE(entry, nullptr) << path;
  const ImageSheet& sheet = image_sheets[entry->sheet];
  const int oracle = LoadPixelImage(path.c_str());
  ASSERT_GT(oracle, 0) << path;
  int w = 0, h = 0;
  GetPixelImageSize(oracle, &w, &h);
  ASSERT_EQ(sheet.w, w);
  ASSERT_EQ(sheet.h, h);
  bool opaque = true;
  for (int y = 0; y < h; ++y) {
    uint32_t all = 0xFF000000u, any = 0;
    for (int x = 0; x < w; ++x) {
      int r, g, b, a;
      ReadPixel(oracle, x, y, &r, &g, &b, &a);
      const uint32_t want = static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 |
                            static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
      const uint32_t got = sheet.pixels[static_cast<size_t>(y) * w + x];
      ASSERT_EQ(got, want) << path << " at " << x << "," << y;
      all &= got;
      any |= got;
    }
    const RowAlpha row = (all >> 24) == 0xFF ? kRowOpaque
                         : (any >> 24) == 0  ? kRowClear
                                             : kRowMixed;
    opaque = opaque && row == kRowOpaque;
    if (sheet.row_alpha != nullptr) {
      EXPECT_EQ(sheet.row_alpha[y], row) << path << " row " << y;
    }
    if (sheet.group_alpha != nullptr) ExpectGroupNotes(sheet, y, path);
  }
  EXPECT_EQ(sheet.opaque, opaque) << path;
  EXPECT_EQ(sheet.row_alpha == nullptr, opaque) << path;
  EXPECT_EQ(sheet.group_alpha == nullptr, opaque) << path;
  FreePixelImage(oracle);
}

struct FormatCase {
  const char* name;
  Uint32 format;
  bool bmp;
  int png_colour_type;  // what the file must hold, so each decoder path is really taken
};

void PrintTo(const FormatCase& c, std::ostream* out) {
  *out << c.name;
}

class SheetFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(SheetFormatTest, GivesTheSamePixelsAsSdlsConversion) {
  const FormatCase& c = GetParam();
  const std::string folder = TestFolder();
  // 37 wide: rows that are no multiple of any vector width.
  const std::string path = WriteSample(folder, c.name, c.format, 37, 5, c.bmp);
  if (!c.bmp) {
    ASSERT_EQ(PngColourType(path), c.png_colour_type) << c.name;
  }
  const int handle = LoadImage(path.c_str(), 0);
  ASSERT_GT(handle, 0);
  ExpectSameAsSdl(handle, path);
}

INSTANTIATE_TEST_SUITE_P(Formats, SheetFormatTest,
                         testing::Values(FormatCase{"rgba.png", SDL_PIXELFORMAT_ARGB8888, false, 6},
                                         FormatCase{"rgb.png", SDL_PIXELFORMAT_RGB24, false, 2},
                                         FormatCase{"palette.png", SDL_PIXELFORMAT_INDEX8, false,
                                                    3},
                                         FormatCase{"rgb.bmp", SDL_PIXELFORMAT_RGB24, true, 0},
                                         FormatCase{"argb.bmp", SDL_PIXELFORMAT_ARGB8888, true, 0}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == '.') ch = '_';
                           }
                           return name;
                         });

// The lines of awdn.log that mention `text`.
int LogLinesAbout(const std::string& text) {
  std::ifstream in("awdn.log");
  int found = 0;
  for (std::string line; std::getline(in, line);) found += line.find(text) != std::string::npos;
  return found;
}

TEST(PreloadTest, LoadsGiveHandlesAtOnceAndPixelsWhenFirstUsed) {
  const std::string folder = TestFolder();
  const std::string rgba =
      WriteSample(folder, "pre_rgba.png", SDL_PIXELFORMAT_ARGB8888, 64, 9, false);
  const std::string rgb = WriteSample(folder, "pre_rgb.png", SDL_PIXELFORMAT_RGB24, 33, 4, false);
  const std::string spare =
      WriteSample(folder, "pre_spare.png", SDL_PIXELFORMAT_ARGB8888, 5, 3, false);
  const std::string foreign = folder + "/pre_foreign.png";
  std::ofstream(foreign) << "not a picture at all, but long enough to have a header";
  const std::string cut = folder + "/pre_cut.png";
  {
    // A PNG header of a sane size with nothing after it: accepted by the header check, refused
    // by the decoder.
    std::ifstream in(rgba, std::ios::binary);
    char head[33];
    in.read(head, sizeof head);
    std::ofstream(cut, std::ios::binary).write(head, sizeof head);
  }
  const std::string missing = folder + "/pre_missing.png";
  const char* list[] = {rgba.c_str(), foreign.c_str(), nullptr,      cut.c_str(),
                        rgb.c_str(),  missing.c_str(), rgba.c_str(), spare.c_str()};
  PreloadImages(list, 8);
  EXPECT_EQ(LogLinesAbout("pre_"), 0) << "preloading logs nothing; the loads report";

  // Handles in the order of the loads, from the header's size.
  int cells[4];
  EXPECT_EQ(LoadImageGrid(rgba.c_str(), 4, 2, 2, 32, 4, cells, 0), 0);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(cells[i], cells[0] + i);
  const int whole = LoadImage(rgb.c_str(), 0);
  EXPECT_EQ(whole, cells[3] + 1);
  const int damaged = LoadImage(cut.c_str(), 0);
  EXPECT_EQ(damaged, whole + 1) << "the header is fine, so the handle comes at once";
  EXPECT_EQ(LoadImage(foreign.c_str(), 0), -1);
  EXPECT_EQ(LoadImage(missing.c_str(), 0), -1);
  EXPECT_EQ(LogLinesAbout("pre_foreign.png"), 2) << "the refusal and the failed load, once each";
  EXPECT_EQ(LogLinesAbout("pre_missing.png"), 1);
  EXPECT_EQ(LogLinesAbout("pre_cut.png"), 0) << "not known before its pixels are needed";

  // Drawing a cell takes the sheet over: the right pixels, as SDL converts them.
  SetBlend(0, 255);
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, 0x123456, 1);
  DrawImage(0, 0, cells[1], 0);
  EXPECT_EQ(ReadBackBufferPixel(0, 0), Sample(32, 0) & 0xFFFFFFu);
  EXPECT_EQ(ReadBackBufferPixel(31, 3), Sample(63, 3) & 0xFFFFFFu);
  ExpectSameAsSdl(cells[0], rgba);
  ExpectSameAsSdl(whole, rgb);
  int w = 0, h = 0;
  EXPECT_EQ(GetImageSize(cells[0], &w, &h), 0);
  EXPECT_EQ(w * 100 + h, 32 * 100 + 4);

  // The damaged file: measured, it turns out undecodable; reported once, and draws nothing.
  EXPECT_EQ(GetImageSize(damaged, &w, &h), -1);
  EXPECT_EQ(DrawImage(0, 0, damaged, 0), -1);
  EXPECT_EQ(LogLinesAbout("pre_cut.png"), 1);

  // What no load asked for is in the table once the loads are finished.
  FinishImageLoads();
  const int spare_handle = LoadImage(spare.c_str(), 0);
  ASSERT_GT(spare_handle, 0);
  ExpectSameAsSdl(spare_handle, spare);
  EXPECT_EQ(LoadImage(rgb.c_str(), 0), whole);
  EXPECT_EQ(FindImage(cells[0])->sheet, FindImage(cells[1])->sheet);
}

TEST(PreloadTest, FinishingBeforeAnyDrawGivesEverySheetItsPixels) {
  const std::string folder = TestFolder();
  std::vector<std::string> files;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "many_" + std::to_string(i) + ".png";
    files.push_back(WriteSample(folder, name.c_str(),
                                i % 2 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ARGB8888, 20 + i, 6,
                                false));
  }
  std::vector<const char*> list;
  for (const std::string& f : files) list.push_back(f.c_str());
  PreloadImages(list.data(), static_cast<int>(list.size()));
  std::vector<int> handles;
  for (const std::string& f : files) handles.push_back(LoadImage(f.c_str(), 0));
  FinishImageLoads();
  for (size_t i = 0; i < files.size(); ++i) {
    ASSERT_GT(handles[i], 0);
    EXPECT_FALSE(image_sheets[image_entries[handles[i]].sheet].pending) << files[i];
    ExpectSameAsSdl(handles[i], files[i]);
  }
}

}  // namespace
