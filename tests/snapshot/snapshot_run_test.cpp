// Runs of the shipped game in-process, saved at one pass and resumed: after a detour with other
// input, restoring the snapshot and replaying the same input must give the uninterrupted run's
// trace line and state digest on every pass, on every shipped stage with each heroine. A global
// left out of the snapshot shows here as soon as the detour changed it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../content/stage_list.h"
#include "kit/kit.h"
#include "shell/shell.h"
#include "state/snapshot.h"
#include "world/input.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(AWDN_BINARY_DIR) / "game" / "data";

// Held pad bits for pass i of a run with this seed: mostly running right with the shot held,
// hops, turns and pauses, changing every few passes.
int InputAt(unsigned seed, int i) {
  unsigned x = seed * 2654435761u + static_cast<unsigned>(i / 6) * 40503u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  static const int kChoices[8] = {0x44, 0x54, 0x4, 0x14, 0x42, 0x52, 0x40, 0x48};
  return kChoices[x % 8];
}

std::string TraceOf(long pass) {
  char* text = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  WriteTraceLine(out, pass);
  std::fclose(out);
  std::string line(text, size);
  std::free(text);
  char digest[40];
  std::snprintf(digest, sizeof digest, " digest=%016llx",
                static_cast<unsigned long long>(SnapshotDigest()));
  return line.substr(0, line.size() - 1) + digest;
}

class SnapshotRun : public ::testing::Test {
 protected:
  // Once per program: a scratch copy of the data folder, the game started headless without
  // drawing, the menus played to the first stage load; that state is kept as `start_`.
  static void SetUpTestSuite() {
    if (!fs::exists(kData / "stage" / "0_0.bmp")) return;
    char pattern[] = "/tmp/awdn-snapshot-XXXXXX";
    dir_ = mkdtemp(pattern);
    fs::create_directories(dir_ / "data");
    for (const auto& entry : fs::directory_iterator(kData))
      if (entry.path().filename() != "save.dat")
        fs::create_directory_symlink(entry.path(), dir_ / "data" / entry.path().filename());
    fs::current_path(dir_);
    kit_options.headless = kit_options.unpaced = kit_options.skip_drawing = true;
    SetStartDefaults();
    OpenScreen(kScreenWidth, kScreenHeight, 32, 60);
    StartLibrary();
    for (int pass = 0; pass < 400 && scene != kSceneLoadStage; ++pass) {
      SetPadInput(pass == 100 || pass == 140 || pass == 180 ? 0x40 : 0);
      DispatchScenes();
    }
    start_.resize(SnapshotMaxSize());
    start_.resize(SaveSnapshot(start_.data(), static_cast<int64_t>(start_.size())));
  }
  static void TearDownTestSuite() {
    if (dir_.empty()) return;
    fs::current_path("/");
    fs::remove_all(dir_);
    StopLibrary();
  }
  void SetUp() override {
    if (start_.empty()) GTEST_SKIP() << "no data folder at " << kData;
    ASSERT_TRUE(RestoreSnapshot(start_.data(), static_cast<int64_t>(start_.size())));
    ASSERT_EQ(scene, kSceneLoadStage) << "the menus did not start a game";
  }

  // From the game start, stage (world, stage) with the heroine, `passes` passes of `seed` input.
  void Begin(int world, int stage, int heroine) {
    ASSERT_TRUE(RestoreSnapshot(start_.data(), static_cast<int64_t>(start_.size())));
    world_no = world;
    stage_no = stage;
    player_mode = heroine;
  }
  std::vector<std::string> Play(unsigned seed, int from, int to) {
    std::vector<std::string> lines;
    for (int i = from; i < to; ++i) {
      SetPadInput(InputAt(seed, i));
      DispatchScenes();
      lines.push_back(TraceOf(i));
    }
    return lines;
  }

  static inline fs::path dir_;
  static inline std::vector<uint8_t> start_;
};

TEST_F(SnapshotRun, ResumedRunRepeatsTheUninterruptedOneOnEveryStage) {
  constexpr int kSaveAt = 220, kDetour = 160, kEnd = 460;
  const std::vector<stage_list::Stage> stages = stage_list::StagesIn(kData / "stage");
  ASSERT_FALSE(stages.empty()) << "no stages in " << kData;
  for (const stage_list::Stage& st : stages) {
    const int world = st.world, stage = st.stage;
    for (int heroine = 0; heroine < 2; ++heroine) {
      SCOPED_TRACE("stage " + st.name + (heroine ? ", Rutile" : ", Mina"));
      Begin(world, stage, heroine);
      const std::vector<std::string> whole = Play(7, 0, kEnd);
      ASSERT_NE(whole[kSaveAt].find("scene=11"), std::string::npos) << whole[kSaveAt];

      Begin(world, stage, heroine);
      Play(7, 0, kSaveAt);
      std::vector<uint8_t> saved(SnapshotMaxSize());
      saved.resize(SaveSnapshot(saved.data(), static_cast<int64_t>(saved.size())));
      const uint64_t at_save = SnapshotDigest();
      const std::vector<std::string> detour = Play(99, kSaveAt, kSaveAt + kDetour);
      EXPECT_NE(SnapshotDigest(), at_save) << "the detour changed nothing";
      ASSERT_TRUE(RestoreSnapshot(saved.data(), static_cast<int64_t>(saved.size())));
      EXPECT_EQ(SnapshotDigest(), at_save);
      const std::vector<std::string> resumed = Play(7, kSaveAt, kEnd);
      for (int i = kSaveAt; i < kEnd; ++i)
        ASSERT_EQ(resumed[i - kSaveAt], whole[i]) << "first difference at pass " << i;
    }
  }
}

TEST_F(SnapshotRun, RefusesABufferThatIsCutOrTooSmall) {
  Begin(0, 0, 0);
  Play(3, 0, 120);
  std::vector<uint8_t> saved(SnapshotMaxSize());
  const int64_t size = SaveSnapshot(saved.data(), static_cast<int64_t>(saved.size()));
  ASSERT_GT(size, 0);
  EXPECT_EQ(SaveSnapshot(saved.data(), size - 1), -1);
  const uint64_t before = SnapshotDigest();
  Play(3, 120, 130);
  const uint64_t moved = SnapshotDigest();
  ASSERT_NE(moved, before);
  // A cut buffer, or one with bytes to spare, changes nothing.
  EXPECT_FALSE(RestoreSnapshot(saved.data(), size - 1));
  EXPECT_FALSE(RestoreSnapshot(saved.data(), size + 1));
  EXPECT_EQ(SnapshotDigest(), moved);
  EXPECT_TRUE(RestoreSnapshot(saved.data(), size));
  EXPECT_EQ(SnapshotDigest(), before);
}

}  // namespace
