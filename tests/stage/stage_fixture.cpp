// Shared set-up of the stage tests: the scratch working directory (made once for the program, so
// that the log file lands there), bitmap and text writers, a fresh world before every test, and
// music calls that record instead of playing.
#include "stage_fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/kit.h"
#include "script/script.h"
#include "sim/sim.h"
#include "stage/stage.h"
#include "world/assets.h"
#include "world/input.h"
#include "state/snapshot.h"
#include "world/world.h"

namespace fs = std::filesystem;

// Filled by the Record hooks that SetUp installs as stage_music, and emptied at every SetUp.
std::vector<std::string> music_requests;

namespace {

std::string scratch_dir;

class ScratchDirectory : public ::testing::Environment {
 public:
  // mkdtemp makes a fresh directory from the pattern; changing into it makes every relative path
  // the tests use (data, hud and the log file) land there.
  void SetUp() override {
    char pattern[] = "/tmp/awdn-stage-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch_dir = pattern;
    ASSERT_EQ(chdir(pattern), 0);
  }
  void TearDown() override {
    // Leaves the directory before removing it, and removes it only if that step succeeded.
    if (chdir("/tmp") == 0) fs::remove_all(scratch_dir);
  }
};

// Registered during static initialisation, so the scratch directory exists before the first test
// runs.
const auto* const kScratch = ::testing::AddGlobalTestEnvironment(new ScratchDirectory);

// Each recorder only notes the request and returns 0 as success.
int RecordStop() {
  music_requests.push_back("stop");
  return 0;
}
int RecordLoad(const char* path) {
  music_requests.push_back(std::string("load ") + path);
  return 0;
}
int RecordPlay() {
  music_requests.push_back("play");
  return 0;
}

// Writes the low byte first: 54 in 4 bytes becomes 0x36 0x00 0x00 0x00.
void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

// Rows are padded to a multiple of 4 bytes: 13 pixels take 39 bytes, padded to 40. The 14-byte
// file header and the 40-byte info header put the pixels at offset 54.
void WriteBmp(const std::string& path, int w, int h, const std::function<Rgb(int, int)>& pixel) {
  const int row_bytes = (w * 3 + 3) / 4 * 4;
  std::string out = "BM";
  PutLe(out, 54 + row_bytes * h, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  // A positive height marks the rows as stored bottom-up.
  PutLe(out, w, 4);
  PutLe(out, h, 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, row_bytes * h, 4);
  // Horizontal and vertical resolution in pixels per metre.
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  // Rows go out from the bottom, so pixel(x, 0) ends up as the top row once the file is read.
  for (int y = h - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      Rgb c = pixel(x, y);
      // Each pixel is stored blue, green, red.
      row.push_back(static_cast<char>(c.b));
      row.push_back(static_cast<char>(c.g));
      row.push_back(static_cast<char>(c.r));
    }
    // Zero bytes pad the row to row_bytes.
    row.resize(row_bytes, '\0');
    out += row;
  }
  WriteBytes(path, out);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // Creates folders only for a path that has a parent; a bare file name goes into the working
  // directory.
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path());
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

void WritePng(const std::string& path, int w, int h,
              const std::function<uint32_t(int, int)>& pixel) {
  fs::create_directories(fs::path(path).parent_path());
  // With ARGB8888 a 0xAARRGGBB value can be stored as one uint32_t per pixel.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < h; ++y) {
    // Rows are addressed through pitch, which may be longer than w * 4 bytes.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<size_t>(y) * surface->pitch);
    for (int x = 0; x < w; ++x) row[x] = pixel(x, y);
  }
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
}

namespace {

// The top 64 rows hold weapon icons in 64-wide cells from x 64; two 64 x 64 frames sit at row 128;
// nine 22-row gauge parts start at the listed rows, the first three 256 wide and the rest 480.
// Everything else is transparent.
uint32_t SysbPixel(int x, int y) {
  auto in = [&](int x0, int y0, int w, int h) {
    return x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
  };
  // For x = 130 the icon is (130 - 64) / 64 = 1.
  if (y < 64) return x >= 64 ? 0xff000000u | IconColour((x - 64) / 64) : 0;
  if (in(320, 128, 64, 64)) return 0xff000000u | kUnselectedColour;
  if (in(384, 128, 64, 64)) return 0xff000000u | kSelectedColour;
  const int part_rows[] = {96, 128, 160, 224, 256, 288, 352, 384, 416};
  const uint32_t part_colours[] = {kEmptyColour,  kCurrentColour,  kLostColour,
                                   kEmptyColour,  kCurrentColour,  kLostColour,
                                   kEmptyColour2, kCurrentColour2, kLostColour2};
  for (int i = 0; i < 9; ++i) {
    int width = i < 3 ? 256 : 480;
    if (in(0, part_rows[i], width, 22)) return 0xff000000u | part_colours[i];
  }
  return 0;  // borders and the weapon overlay
}

}  // namespace

void LoadHudImages() {
  // The statics keep the two handles, so the PNGs are written and loaded only on the first call
  // and later calls reuse them.
  static int sysb = 0;
  static int fontb = 0;
  if (sysb <= 0) {
    WritePng("hud/sysb.png", 1088, 448, SysbPixel);
    WritePng("hud/fontb.png", 384, 384, [](int x, int y) {
      // Each 24 x 24 cell carries its glyph code, row-major over 16 columns: cell (2, 1) is code 1
      // * 16 + 2 = 18.
      return 0xff000000u | GlyphColour(static_cast<unsigned char>(y / 24 * 16 + x / 24));
    });
    sysb = LoadImage("hud/sysb.png", 0);
    fontb = LoadImage("hud/fontb.png", 0);
  }
  ASSERT_GT(sysb, 0);
  ASSERT_GT(fontb, 0);
  sysb_image = sysb;
  fontb_image = fontb;
}

void ClearScreen() {
  SetBlend(0, 255);
  // MakeColor(1, 2, 3) is kClearColour's 0x010203.
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColor(1, 2, 3), 1);
}

std::string ReadLog() {
  std::ifstream file("awdn.log", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Cp932(const char* utf8) {
  char out[512];
  Utf8ToCp932(utf8, out, sizeof out);
  return out;
}

// Removing data first stops files left by the previous test from being loaded; the log mark is
// taken last, so NewLog covers only what this test writes.
void StageTest::SetUp() {
  fs::remove_all("data");
  for (const char* dir : {"data/stage", "data/chr", "data/bgm", "data/back"}) {
    fs::create_directories(dir);
  }
  ResetGameState();
  // The next stage load starts from the load scene.
  scene = kSceneLoadStage;  // where a stage load starts
  ClearVocabulary();        // a test that needs the script words registers them
  chr_file_count = 0;
  ClearScriptStore();
  music_requests.clear();
  // The check hook is left null; tests that need it set it themselves.
  stage_music = {RecordStop, RecordLoad, RecordPlay, nullptr};
  log_mark_ = ReadLog().size();
}

void StageTest::TearDown() {
  ResetGameState();
}

// Each named file gets one script of a single "#end"; the position of a name in chr_files becomes
// its kind index. The assertion confirms that every name compiled into a kind.
void StageTest::CompileKinds(const std::vector<std::string>& names) {
  chr_file_count = 0;
  for (const std::string& name : names) {
    WriteBytes("data/chr/" + name, "#script 0\n#end\n");
    std::snprintf(chr_files[chr_file_count++], kFileNameSize, "%s", name.c_str());
  }
  difficulty = 0;
  ClearScriptStore();
  LoadAllCharacterScripts();
  ASSERT_EQ(CompiledScriptStore.kind_count, static_cast<int32_t>(names.size()));
}

void StageTest::WriteStage(int world, int stage, int w, int h, const std::string& myc,
                           const std::string& mys) {
  // Files are named "<world>_<stage>" in data/stage, for example data/stage/2_0.bmp.
  std::string base = "data/stage/" + std::to_string(world) + "_" + std::to_string(stage);
  WriteBmp(base + ".bmp", w, h, [](int x, int y) { return Rgb{x % 7, y % 5, (x + y) % 11}; });
  WriteBytes(base + ".myc", myc);
  WriteBytes(base + ".mys", mys);
}

std::vector<int32_t> StageTest::LiveCharacters() const {
  std::vector<int32_t> list;
  // Follows next links from char_head until -1; the size cap ends the walk after kMaxCharacters +
  // 1 entries should the links form a loop.
  for (int32_t c = char_head; c != -1 && list.size() <= kMaxCharacters; c = characters[c].next) {
    list.push_back(c);
  }
  return list;
}

std::string StageTest::NewLog() const {
  return ReadLog().substr(log_mark_);
}
