// What a new player or modder meets first, tried on the game binary: script files whose names
// do not survive the CP932 round trip, a log left over from an earlier run, the music line of
// a run without a music device, and which button quits.
#include "game_folder.h"

namespace {

using soak::CountOf;
using soak::GameFolder;

constexpr int kPasses = 500;

bool Played(const std::vector<game_run::TraceLine>& trace) {
  for (const auto& t : trace)
    if (t.scene == kScenePlay) return true;
  return false;
}

// "a〜b.rsc" would be listed as the CP932 wave dash, which converts back to the full-width
// tilde: a file that cannot be opened. "y¥z.rsc" would be opened as "y\z.rsc", a subfolder.
// Both are skipped with a line naming them, and the game starts as usual.
TEST(NewUserTest, ScriptNamesThatDoNotSurviveTheRoundTripAreSkipped) {
  std::string why;
  if (!game_run::GameIsBuilt(&why)) GTEST_FAIL() << why;
  GameFolder game;
  const std::string script = soak::ReadText(game.Data() / "chr" / "marker.rsc");
  ASSERT_FALSE(script.empty());
  const char* const names[] = {"a\u301cb.rsc", "y\u00a5z.rsc", "c\u2212d.rsc"};
  for (const char* name : names) game.Write(std::string("chr/") + name, script);
  EXPECT_EQ(game.Run(soak::PlayInput(0, 0, 1, kPasses), kPasses), 0) << game.Output();
  const auto trace = game.Trace();
  EXPECT_EQ(trace.size(), static_cast<size_t>(kPasses)) << "the game ended early";
  EXPECT_TRUE(Played(trace));
  const std::string log = game.Log();
  for (const char* name : names)
    EXPECT_EQ(CountOf(log, std::string("skipped the file name \"") + name + "\""), 1) << log;
}

// A clean run leaves an empty log (or one with only its own lines), never the last run's.
TEST(NewUserTest, EveryRunStartsTheLogAfresh) {
  std::string why;
  if (!game_run::GameIsBuilt(&why)) GTEST_FAIL() << why;
  GameFolder game;
  std::ofstream(game.Dir() / "awdn.log") << "an error of the run before\n";
  EXPECT_EQ(game.Run("0 0x0\n", 5), 0) << game.Output();
  const std::string log = game.Log();
  EXPECT_EQ(log.find("the run before"), std::string::npos) << log;
}

// Without a music device the cause is told once per run, and stages whose music files are
// fine log nothing about them: here three stages are loaded (two skipped with the developer
// keys).
TEST(NewUserTest, RunWithoutMusicDeviceSaysSoOnce) {
  std::string why;
  if (!game_run::GameIsBuilt(&why)) GTEST_FAIL() << why;
  GameFolder game;
  std::string input = game_run::MenuInput(0, 0);
  // Developer keys open (Tab + F10 + 1), then stage skips (3) at passes 400 and 550.
  input += "300 0x0 15 68 2\n304 0x0\n400 0x0 4\n402 0x0\n550 0x0 4\n552 0x0\n";
  EXPECT_EQ(game.Run(input, 700), 0) << game.Output();
  const auto trace = game.Trace();
  ASSERT_EQ(trace.size(), 700u);
  EXPECT_EQ(trace.back().stage, 2) << "stage 0_2 reached";
  const std::string log = game.Log();
  EXPECT_EQ(CountOf(log, "music: no music device (the run has no sound output)"), 1) << log;
  EXPECT_EQ(CountOf(log, "could not be loaded"), 0) << log;
}

// Pad button 9 gives the Escape key's pad bit, which does not end the game; the Escape key
// itself does.
TEST(NewUserTest, OnlyTheEscapeKeyQuits) {
  std::string why;
  if (!game_run::GameIsBuilt(&why)) GTEST_FAIL() << why;
  const struct {
    const char* input;
    size_t passes;  // escape ends the run after the pass it is down in
  } cases[] = {{"10 0x1000\n", 60}, {"10 0x1000 1\n", 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    GameFolder game;
    EXPECT_EQ(game.Run(c.input, 60), 0) << game.Output();
    EXPECT_EQ(game.Trace().size(), c.passes);
  }
  // The README's controls table says the same.
  int quit_rows = 0;
  for (const std::string& line : soak::Lines(soak::ReadText(AWDN_SOURCE_DIR "/README.md"))) {
    if (line.rfind("| Escape |", 0) != 0) continue;
    ++quit_rows;
    EXPECT_EQ(line.find("button"), std::string::npos) << line;
  }
  EXPECT_EQ(quit_rows, 1);
}

}  // namespace
