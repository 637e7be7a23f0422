// Command-line options: what each sets, and the errors for bad or unknown ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "shell/shell.h"

namespace {

// Adds "awdn" as argv[0], as a real command line has. Messages go to a temporary file that is
// closed unread, so a failing parse prints nothing to the test's output.
ParseResult Parse(std::vector<const char*> args, ShellOptions* options) {
  args.insert(args.begin(), "awdn");
  FILE* sink = std::tmpfile();
  const ParseResult result =
      ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), options, sink);
  std::fclose(sink);
  return result;
}

TEST(OptionsTest, NoOptionsAsksTheQuestion) {
  ShellOptions options;
  EXPECT_EQ(Parse({}, &options), kParseRun);
  // -1 means neither --windowed nor --fullscreen was given. Below, --windowed sets 1 and
  // --fullscreen sets 0. A frames value of -1 means no --frames limit was given.
  EXPECT_EQ(options.window_choice, -1);
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.frames, -1);
}

TEST(OptionsTest, EveryOptionIsRead) {
  ShellOptions options;
  // Each --screenshot is FRAME:PATH and may be repeated. The path is taken as given after the
  // colon, so "b c.png" keeps its space.
  ASSERT_EQ(Parse({"--headless", "--frames", "3", "--input", "in.txt", "--record", "rec.txt",
                   "--screenshot", "2:a.png", "--screenshot", "10:b c.png", "--trace", "t.txt",
                   "--seed", "42", "--windowed"},
                  &options),
            kParseRun);
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 3);
  EXPECT_STREQ(options.input_file, "in.txt");
  EXPECT_STREQ(options.record_file, "rec.txt");
  EXPECT_STREQ(options.trace_file, "t.txt");
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(options.window_choice, 1);
  ASSERT_EQ(options.screenshot_count, 2);
  EXPECT_EQ(options.screenshots[0].frame, 2);
  EXPECT_STREQ(options.screenshots[0].path, "a.png");
  EXPECT_EQ(options.screenshots[1].frame, 10);
  EXPECT_STREQ(options.screenshots[1].path, "b c.png");
  ShellOptions full;
  EXPECT_EQ(Parse({"--fullscreen", "--check-scripts", "--difficulty", "2"}, &full), kParseRun);
  EXPECT_EQ(full.window_choice, 0);
  EXPECT_TRUE(full.check_scripts);
  EXPECT_EQ(full.difficulty, 2);
}

TEST(OptionsTest, HelpStopsParsing) {
  ShellOptions options;
  // --help returns kParseHelp even though an unknown option follows it, so nothing after --help is
  // read.
  EXPECT_EQ(Parse({"--help", "--bogus"}, &options), kParseHelp);
}

TEST(OptionsTest, BadOrUnknownOptionsAreErrors) {
  // This list fixes the accepted forms. --frames must be a whole number of zero or more.
  // --difficulty accepts 2 but not 3. --stage must be WORLD_STAGE with no leading zero, sign or
  // trailing text. --heroine and --level are refused without --stage, "Mina" and level 3 are
  // refused even with it, and --search-seconds takes 1 to 86400. An argument without dashes is
  // refused too.
  const std::vector<std::vector<const char*>> bad = {{"--bogus"},
                                                     {"-x"},
                                                     {"--frames"},
                                                     {"--frames", "x"},
                                                     {"--frames", "-1"},
                                                     {"--frames", "3x"},
                                                     {"--seed", "abc"},
                                                     {"--difficulty", "3"},
                                                     {"--screenshot", "a.png"},
                                                     {"--screenshot", "x:a.png"},
                                                     {"--screenshot", "5:"},
                                                     {"--trace"},
                                                     {"--input", ""},
                                                     {"--stage"},
                                                     {"--stage", "1"},
                                                     {"--stage", "1_"},
                                                     {"--stage", "01_1"},
                                                     {"--stage", "1_1x"},
                                                     {"--stage", "-1_1"},
                                                     {"--stage", "1_1", "--heroine", "Mina"},
                                                     {"--stage", "1_1", "--level", "3"},
                                                     {"--heroine", "rutile"},
                                                     {"--level", "1"},
                                                     {"--search-seconds", "0"},
                                                     {"--search-seconds", "86401"},
                                                     {"--search-seconds", "x"},
                                                     {"windowed"}};
  for (const auto& args : bad) {
    ShellOptions options;
    EXPECT_EQ(Parse(args, &options), kParseError)
        << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
}

TEST(OptionsTest, TooManyScreenshotsAreAnError) {
  std::vector<const char*> args;
  // The loop runs kMaxScreenshots + 1 times, one option over the limit.
  for (int i = 0; i <= kMaxScreenshots; ++i) {
    args.push_back("--screenshot");
    args.push_back("1:a.png");
  }
  ShellOptions options;
  EXPECT_EQ(Parse(args, &options), kParseError);
  // The message says what is wrong, not that a value is bad.
  args.insert(args.begin(), "awdn");
  FILE* out = std::tmpfile();
  ShellOptions again;
  ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), &again, out);
  std::rewind(out);
  char text[200] = {};
  ASSERT_NE(std::fgets(text, sizeof text, out), nullptr);
  std::fclose(out);
  EXPECT_STREQ(text, "awdn: at most 16 --screenshot options are taken\n");
}

TEST(OptionsTest, StageStartTakesTheStageHeroineAndLevel) {
  ShellOptions plain;
  ASSERT_EQ(Parse({"--stage", "1_1"}, &plain), kParseRun);
  EXPECT_EQ(plain.start_world, 1);
  EXPECT_EQ(plain.start_stage, 1);
  // With only --stage, heroine and level stay at 0. "rutile" gives 1, the options may come in any
  // order, and a two-digit world such as 12 is read.
  EXPECT_EQ(plain.heroine, 0);
  EXPECT_EQ(plain.level, 0);
  ShellOptions full;
  ASSERT_EQ(Parse({"--level", "2", "--heroine", "rutile", "--stage", "12_0"}, &full), kParseRun);
  EXPECT_EQ(full.start_world, 12);
  EXPECT_EQ(full.start_stage, 0);
  EXPECT_EQ(full.heroine, 1);
  EXPECT_EQ(full.level, 2);
  ShellOptions search;
  ASSERT_EQ(Parse({"--edit", "0_0", "--search-seconds", "5"}, &search), kParseRun);
  EXPECT_EQ(search.search_seconds, 5);
  ShellOptions none;
  ASSERT_EQ(Parse({}, &none), kParseRun);
  // Without --search-seconds the value is 60, and without --stage start_world stays at -1.
  EXPECT_EQ(none.search_seconds, 60);
  EXPECT_EQ(none.start_world, -1);
}

}  // namespace
