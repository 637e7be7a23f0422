// The trace line: what the writer formats the reader reads back field for field, the line keeps
// its exact text, and the reader refuses every line that is not one.
#include "shell/trace_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// This checks that the returned length equals the text's strlen, so the writer's count and its
// text agree.
std::string Format(const TraceLine& line) {
  char text[256];
  const int length = FormatTraceLine(line, text, sizeof text);
  EXPECT_EQ(length, static_cast<int>(std::string(text).size()));
  return text;
}

// Compares all eight fields one by one.
bool SameLine(const TraceLine& a, const TraceLine& b) {
  return a.frame == b.frame && a.scene == b.scene && a.play_state == b.play_state &&
         a.world == b.world && a.stage == b.stage && a.score == b.score && a.lives == b.lives &&
         a.chars == b.chars;
}

TEST(TraceLineTest, FormatsTheLineTheTraceFileHolds) {
  TraceLine line;
  line.frame = 12;
  line.scene = 11;
  // A negative play_state is written with its minus sign.
  line.play_state = -2;
  line.world = 1;
  line.stage = 2;
  line.score = 300;
  line.lives = 3;
  line.chars = 42;
  EXPECT_EQ(Format(line),
            "frame=12 scene=11 play_state=-2 world=1 stage=2 score=300 lives=3 chars=42");
}

TEST(TraceLineTest, EveryFieldReadsBackAsWritten) {
  // The empty line and the extremes of each field's type (long for frame, int32 for the rest) must
  // survive the round trip.
  const TraceLine lines[] = {
      {},
      {1, 2, 3, 4, 5, 6, 7, 8},
      {LONG_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
      {LONG_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
      {99999, 61, 0, 2, 2, 1234567, -1, 1000},
  };
  for (const TraceLine& line : lines) {
    const std::string text = Format(line);
    SCOPED_TRACE(text);
    // A line must parse with no ending, with \n or with \r\n, and formatting the parsed value
    // again gives the same text.
    for (const char* ending : {"", "\n", "\r\n"}) {
      TraceLine read;
      read.score = 77;  // overwritten only by a good line
      ASSERT_TRUE(ParseTraceLine((text + ending).c_str(), &read));
      EXPECT_TRUE(SameLine(read, line));
      EXPECT_EQ(Format(read), text) << "the same text again";
    }
  }
}

TEST(TraceLineTest, ReadsNothingFromALineThatIsNotOne) {
  const char* const kGood = "frame=5 scene=11 play_state=0 world=1 stage=1 score=0 lives=3 chars=9";
  // Each case breaks the good line one way. For example, index 15 of kGood is the second digit of
  // scene=11, so the replace gives scene=1x.
  const struct {
    const char* why;
    std::string text;
  } bad[] = {
      {"empty", ""},
      {"only a newline", "\n"},
      {"garbage", "the quick brown fox"},
      {"cut after a field", "frame=5 scene=11 play_state=0"},
      {"cut inside a name", "frame=5 scene=11 play_state=0 world=1 stage=1 score=0 lives=3 cha"},
      {"no number", "frame=5 scene=11 play_state=0 world=1 stage=1 score=0 lives=3 chars="},
      {"a field missing", "frame=5 scene=11 world=1 stage=1 score=0 lives=3 chars=9"},
      {"fields swapped", "frame=5 play_state=0 scene=11 world=1 stage=1 score=0 lives=3 chars=9"},
      {"misnamed", "frame=5 scene=11 play_state=0 world=1 stage=1 score=0 life=3 chars=9"},
      {"two spaces", "frame=5  scene=11 play_state=0 world=1 stage=1 score=0 lives=3 chars=9"},
      {"space after =", "frame= 5 scene=11 play_state=0 world=1 stage=1 score=0 lives=3 chars=9"},
      {"plus sign", "frame=+5 scene=11 play_state=0 world=1 stage=1 score=0 lives=3 chars=9"},
      {"letters in a number", std::string(kGood).replace(15, 1, "x")},
      {"text after the line", std::string(kGood) + " extra"},
      {"text after the newline", std::string(kGood) + "\nframe=6"},
      {"leading space", " " + std::string(kGood)},
      {"score past int32",
       "frame=5 scene=11 play_state=0 world=1 stage=1 score=2147483648 "
       "lives=3 chars=9"},
      {"lives below int32",
       "frame=5 scene=11 play_state=0 world=1 stage=1 score=0 "
       "lives=-2147483649 chars=9"},
      {"frame past 64 bits",
       "frame=99999999999999999999 scene=11 play_state=0 world=1 stage=1 "
       "score=0 lives=3 chars=9"},
  };
  // A refused line must leave the output as it was: score keeps 77.
  for (const auto& c : bad) {
    SCOPED_TRACE(c.why);
    TraceLine read;
    read.score = 77;
    EXPECT_FALSE(ParseTraceLine(c.text.c_str(), &read)) << c.text;
    EXPECT_EQ(read.score, 77) << "left unchanged";
  }
  TraceLine read;
  // A null text is refused.
  EXPECT_FALSE(ParseTraceLine(nullptr, &read));
  // kGood itself parses, so each bad line fails only for its own change.
  EXPECT_TRUE(ParseTraceLine(kGood, &read)) << "the good line the bad ones come from";
}

}  // namespace
