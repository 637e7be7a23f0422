// The data checker's media: the image sheets and single images decoded by the kit's own loader
// and measured against the grids the game cuts, the 25 named sounds read as the kit reads them,
// every MIDI file read by the music engine's reader (with its loop mark), and the save file.
#include <cstring>
#include <memory>

#include "frontend/frontend.h"
#include "kit/kit.h"
#include "music/music.h"
#include "music/music_core.h"
#include "shell/check_data.h"
#include "world/assets.h"

namespace {

constexpr int kPathSize = 256;
constexpr int kConstantNameSize = 32;

// Parts of single images the game cuts by fixed rectangles: the glyph grids of the two fonts
// (16 x 16 cells of 32 and 24 pixels) and the HUD pieces of sysb.png (weapon icons reach
// x = 1088, the second boss gauge y = 438).
struct ImageNeed {
  const char* path;
  int w;
  int h;
  const char* what;
};
// Only these three single images have size needs; any other single image is only decoded.
constexpr ImageNeed kImageNeeds[] = {
    {"data/img/font.png", 512, 512, "16 x 16 glyphs of 32 x 32"},
    {"data/img/fontb.png", 384, 384, "16 x 16 glyphs of 24 x 24"},
    {"data/img/sysb.png", 1088, 438, "the HUD pieces"},
};

void CheckSize(const char* path, int w, int h, int need_w, int need_h, const char* what) {
  // A shortfall in either direction is a problem; otherwise an excess in either direction is a
  // warning. For example, a 512 x 500 font.png is a problem and a 520 x 512 one is a warning.
  if (w < need_w || h < need_h) {
    ReportDataProblem(path, 0, "%d x %d pixels; the game cuts %s from it, which needs %d x %d", w,
                      h, what, need_w, need_h);
  } else if (w > need_w || h > need_h) {
    ReportDataWarning(path, 0, "%d x %d pixels; the game uses only the top-left %d x %d (%s)", w, h,
                      need_w, need_h, what);
  }
}

void CheckSheet(const SheetGrid& grid) {
  int w = 0, h = 0;
  if (!CheckImageFile(grid.path, &w, &h)) return;
  char what[96];
  PrintTo(what, sizeof what, "%d x %d cells of %d x %d", grid.columns, grid.rows, grid.cell_w,
          grid.cell_h);
  // The needed size is the grid's product; for example, 8 columns of 64 pixels need 512 pixels
  // across.
  CheckSize(grid.path, w, h, grid.columns * grid.cell_w, grid.rows * grid.cell_h, what);
}

void CheckSingleImage(const char* path) {
  int w = 0, h = 0;
  if (!CheckImageFile(path, &w, &h)) return;
  for (const ImageNeed& need : kImageNeeds) {
    if (std::strcmp(need.path, path) != 0) continue;
    // Only a shortfall reaches CheckSize here, so a single image larger than its need gets no
    // warning.
    if (w < need.w || h < need.h) CheckSize(path, w, h, need.w, need.h, need.what);
  }
}

// ---- Sounds ---------------------------------------------------------------------------------
void CheckExtraSound(const char* name, void*) {
  // Each known name is UTF-8 and is converted to CP932 before it is compared with the listed file
  // name.
  for (const char* known : kSoundFileNames) {
    char cp932[kPathSize];
    Utf8ToCp932(known, cp932, sizeof cp932);
    if (std::strcmp(cp932, name) == 0) return;
  }
  char path[kPathSize];
  PrintTo(path, sizeof path, "data/sound/%s", name);
  ReportDataWarning(path, 0, "never played: the game loads only its %d named sounds", kSoundCount);
}

// ---- Music ----------------------------------------------------------------------------------
struct SongCheck {
  std::unique_ptr<uint8_t[]> buffer;
  std::unique_ptr<MVSong> song;
};
// Shared by every CheckMusicFile call: the kMVMaxFileBytes buffer and the song are allocated on
// the first call and reused, so each read overwrites the previous song.
SongCheck song_check;

struct MusicListing {
  int seen;
};

void CheckListedSong(const char* name, void* user) {
  MusicListing& listing = *static_cast<MusicListing*>(user);
  char path[kPathSize];
  PrintTo(path, sizeof path, "data/bgm/%s", name);
  // A name that is too long is reported and returns before seen is raised, so it takes none of the
  // kBgmFileCapacity places.
  if (std::strlen(name) >= static_cast<size_t>(kFileNameSize)) {
    ReportDataProblem(path, 0, "the name is %d bytes or longer; the game skips the file",
                      kFileNameSize);
    return;
  }
  // seen counts names in listing order. The name that makes it kBgmFileCapacity + 1, and every
  // name after it, is reported but is still read below.
  if (++listing.seen > kBgmFileCapacity) {
    ReportDataProblem(path, 0, "only %d music files are listed; the game skips this one",
                      kBgmFileCapacity);
  } else if (std::strlen(name) >= static_cast<size_t>(kConstantNameSize)) {
    ReportDataWarning(path, 0, "names of %d bytes or more are no script constants",
                      kConstantNameSize);
  }
  CheckMusicFile(path);
}

}  // namespace

bool CheckImageFile(const char* path, int* w, int* h) {
  // The file is opened first only to tell a missing file apart from one that fails to decode.
  FILE* file = OpenFile(path, "rb");
  if (file == nullptr) {
    ReportDataProblem(path, 0, "missing");
    return false;
  }
  std::fclose(file);
  const int image = LoadImage(path, 0);
  // A handle of 0 or below, or a size query that returns anything but 0, both count as a failure
  // to decode.
  if (image <= 0 || GetImageSize(image, w, h) != 0) {
    ReportDataProblem(path, 0,
                      "cannot be decoded: the game reads PNG or BMP files of 1..4096 "
                      "pixels a side");
    return false;
  }
  ++data_check_counts.images;
  return true;
}

bool CheckMusicFile(const char* path) {
  if (!song_check.song) {
    song_check.buffer.reset(new uint8_t[kMVMaxFileBytes]);
    song_check.song.reset(new MVSong);
  }
  char utf8[kPathSize * 2];
  MVSong& song = *song_check.song;
  // A path that does not convert to UTF-8 is reported as a bad path and is never read.
  const int error = Cp932ToUtf8(path, utf8, sizeof utf8) < 0
                        ? MV_ERR_FILE_BAD_PATH
                        : MVReadSongFile(utf8, song_check.buffer.get(), kMVMaxFileBytes, &song);
  if (error != MV_OK) {
    ReportDataProblem(path, 0, "cannot be played: %s", MVResultText(error));
    return false;
  }
  ++data_check_counts.songs;
  // A loop_tick below 0 means the song has no loop mark. When a mark exists and the end time is at
  // or before the mark's time, the file is reported and returns false, though it was already
  // counted in songs.
  if (song.loop_tick >= 0 && song.end_seconds <= song.loop_seconds) {
    ReportDataProblem(path, 0,
                      "the loop mark (controller 111) is at the song's end, so the song stops "
                      "instead of repeating");
    return false;
  }
  // An empty song is only a warning and still returns true.
  if (song.event_count == 0) ReportDataWarning(path, 0, "holds no notes; nothing is heard");
  return true;
}

void CheckDataImages() {
  for (int i = 0; i < SheetGridCount(); ++i) CheckSheet(SheetGridAt(i));
  for (int i = 0; i < SingleImageCount(); ++i) CheckSingleImage(SingleImagePath(i));
}

void CheckDataSounds() {
  for (int id = 0; id < kSoundCount; ++id) {
    char name[kPathSize];
    char path[kPathSize];
    Utf8ToCp932(kSoundFileNames[id], name, sizeof name);
    PrintTo(path, sizeof path, "data/sound/%s", name);
    FILE* file = OpenFile(path, "rb");
    if (file == nullptr) {
      ReportDataProblem(path, 0, "missing; it is sound %d, which scripts name by its file name",
                        id);
      continue;
    }
    std::fclose(file);
    if (LoadSound(path, 3, -1) <= 0) {
      ReportDataProblem(path, 0, "cannot be decoded as a WAV file");
      continue;
    }
    ++data_check_counts.sounds;
  }
  // After the named sounds, every .wav in the folder that is not one of them gets a warning. A
  // missing named sound is not reported again here.
  ListFolder("./data/sound/*.wav", CheckExtraSound, nullptr);
}

void CheckDataMusic() {
  MusicListing listing{0};
  ListFolder("./data/bgm/*.mid", CheckListedSong, &listing);
  char path[kPathSize];
  // The title music is only checked for presence here; if it is one of the listed .mid files, it
  // was already read above.
  PrintTo(path, sizeof path, "data/bgm/%s", kTitleMusicFile);
  FILE* file = OpenFile(path, "rb");
  if (file == nullptr) {
    ReportDataProblem(path, 0, "missing; the title plays it");
  } else {
    std::fclose(file);
  }
}

void CheckDataSaveFile() {
  FILE* file = OpenFile(kSaveFilePath, "rb");
  // A missing save file is not a finding.
  if (file == nullptr) return;  // the game makes a new one
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fclose(file);
  const long expected = static_cast<long>(sizeof ranking);
  // The size must equal the ranking tables exactly. A file one byte short is reported as read in
  // part, and a file one byte over as having unread bytes.
  if (size != expected) {
    ReportDataProblem(kSaveFilePath, 0, "%ld bytes; the three rankings are %ld bytes, so %s", size,
                      expected,
                      size < expected ? "the game reads only part of them"
                                      : "the bytes after them are never read");
  }
}
