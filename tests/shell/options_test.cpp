// Command-line options: what each sets, and the errors for bad or unknown ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "shell/shell.h"

namespace {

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
  EXPECT_EQ(options.window_choice, -1);
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.frames, -1);
}

TEST(OptionsTest, EveryOptionIsRead) {
  ShellOptions options;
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
  EXPECT_EQ(Parse({"--help", "--bogus"}, &options), kParseHelp);
}

TEST(OptionsTest, BadOrUnknownOptionsAreErrors) {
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
                                                     {"windowed"}};
  for (const auto& args : bad) {
    ShellOptions options;
    EXPECT_EQ(Parse(args, &options), kParseError)
        << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
}

TEST(OptionsTest, TooManyScreenshotsAreAnError) {
  std::vector<const char*> args;
  for (int i = 0; i <= kMaxScreenshots; ++i) {
    args.push_back("--screenshot");
    args.push_back("1:a.png");
  }
  ShellOptions options;
  EXPECT_EQ(Parse(args, &options), kParseError);
}

}  // namespace
