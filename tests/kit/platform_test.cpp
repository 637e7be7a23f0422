// Platform services: CP932 <-> UTF-8 conversion, bounded printing, folder listing, opening
// files by CP932 paths, and the log file.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kit/kit.h"
#include "test_files.h"

namespace {

// "あ" and "い" in CP932.
constexpr const char* kA = "\x82\xa0";
// Both characters make 4 bytes.
constexpr const char* kAI = "\x82\xa0\x82\xa2";

TEST(ConvertTest, RoundTripsJapaneseText) {
  char utf8[32], back[32];
  // Each 2-byte CP932 character becomes 3 UTF-8 bytes, so 4 bytes in give 6 out. The count leaves
  // out the terminator.
  EXPECT_EQ(Cp932ToUtf8(kAI, utf8, sizeof utf8), 6);
  EXPECT_STREQ(utf8, "あい");
  EXPECT_EQ(Utf8ToCp932(utf8, back, sizeof back), 4);
  EXPECT_STREQ(back, kAI);
}

TEST(ConvertTest, OutputIsCutAtACharacterBoundary) {
  char out[4];
  // "あ" takes 2 of the 4 bytes and the terminator 1. The single byte left cannot hold "い", so that
  // character is dropped whole.
  EXPECT_EQ(Utf8ToCp932("あい", out, sizeof out), 2);  // the second character needs 2 more
  EXPECT_STREQ(out, kA);
  char utf8[5];
  // 3 bytes for "あ" plus the terminator leave 1 byte, too few for the 3 bytes of "い".
  EXPECT_EQ(Cp932ToUtf8(kAI, utf8, sizeof utf8), 3);
  EXPECT_STREQ(utf8, "あ");
}

TEST(ConvertTest, InvalidInputIsReported) {
  char out[16];
  EXPECT_EQ(Cp932ToUtf8("ab\x82", out, sizeof out), -1);  // a lead byte alone
  // What converted before the bad byte stays in the output.
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(Utf8ToCp932("x\xff", out, sizeof out), -1);
  EXPECT_EQ(Utf8ToCp932("😀", out, sizeof out), -1);  // no CP932 form
  // Null input counts as empty text: 0 is returned and the output is terminated.
  EXPECT_EQ(Cp932ToUtf8(nullptr, out, sizeof out), 0);
  EXPECT_STREQ(out, "");
}

TEST(PrintToTest, NeverWritesPastTheBuffer) {
  char buffer[8];
  std::memset(buffer, 'Z', sizeof buffer);
  // Size 4 leaves room for 3 characters and the terminator. The return is the count written, 3,
  // not the 9 the full text would need. buffer[4] still being 'Z' shows nothing was written past
  // the size.
  EXPECT_EQ(PrintTo(buffer, 4, "%s-%d", "abc", 12345), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(buffer[4], 'Z');
  EXPECT_EQ(PrintTo(buffer, 8, "%d", 42), 2);
  EXPECT_STREQ(buffer, "42");
  EXPECT_EQ(PrintTo(buffer, 0, "%d", 42), 0);
}

TEST(PrintToTest, CutDoesNotLeaveHalfACharacter) {
  char buffer[4];
  // "ab" plus a 2-byte character needs 4 bytes before the terminator. Only the lead byte would
  // fit, so the whole character is left out.
  EXPECT_EQ(PrintTo(buffer, sizeof buffer, "ab%s", kA), 2);  // "ab" + lead byte would fit
  EXPECT_STREQ(buffer, "ab");
  // "a" plus "あ" makes 3 bytes and fits, and "い" is dropped.
  EXPECT_EQ(PrintTo(buffer, sizeof buffer, "a%s", kAI), 3);
  EXPECT_STREQ(buffer, (std::string("a") + kA).c_str());
}

// ListFolder passes each name with the user pointer, which here is the vector that collects them.
void Collect(const char* name, void* user) {
  static_cast<std::vector<std::string>*>(user)->push_back(name);
}

TEST(ListFolderTest, MatchingFilesInNameOrderAsCp932) {
  const std::string folder = TestFolder();
  // Four names match: b, a, C.RSC (the extension matches without regard to case) and "あ". The
  // others are left out: x.txt has another extension, the emoji has no CP932 form, and a.rsc.bak
  // ends differently. d.rsc is a folder, created below.
  for (const char* name : {"b.rsc", "a.rsc", "C.RSC", "x.txt", "あ.rsc", "😀.rsc", "a.rsc.bak"}) {
    std::ofstream(folder + "/" + name) << "x";
  }
  std::filesystem::create_directory(folder + "/d.rsc");
  std::vector<std::string> names;
  char pattern[512];
  // The pattern is given in CP932, as the game passes it.
  Utf8ToCp932((folder + "/*.rsc").c_str(), pattern, sizeof pattern);
  EXPECT_EQ(ListFolder(pattern, Collect, &names), 4);
  // Names come in byte order: 'C' (0x43) sorts before 'a' (0x61), and CP932 lead bytes sort above
  // ASCII.
  const std::vector<std::string> expected = {"C.RSC", "a.rsc", "b.rsc", std::string(kA) + ".rsc"};
  EXPECT_EQ(names, expected);
}

// Names whose CP932 form converts back to another name cannot be opened by the game: each is
// skipped with a log line naming it, and the names that do survive the round trip stay.
TEST(ListFolderTest, NamesThatDoNotSurviveTheRoundTripAreSkippedAndLogged) {
  const std::string folder = TestFolder();
  const char* const skipped[] = {"a\u301cb.rsc", "y\u00a5z.rsc", "m\u2212n.rsc",
                                 "d\u2014e.rsc", "p\u2016q.rsc", "back\\slash.rsc"};
  const char* const kept[] = {"ok.rsc", "\uff5e.rsc"};  // the full-width tilde has its own code
  for (const char* name : skipped) std::ofstream(folder + "/" + name) << "x";
  for (const char* name : kept) std::ofstream(folder + "/" + name) << "x";
  AppendErrorLog("---- round trip");  // the log is open (and emptied) before it is measured
  const auto log_start =
      std::filesystem::exists("awdn.log") ? std::filesystem::file_size("awdn.log") : 0;
  std::vector<std::string> names;
  char pattern[512];
  Utf8ToCp932((folder + "/*.rsc").c_str(), pattern, sizeof pattern);
  EXPECT_EQ(ListFolder(pattern, Collect, &names), 2);
  std::vector<std::string> expected;
  for (const char* name : kept) {
    char cp932[64];
    Utf8ToCp932(name, cp932, sizeof cp932);
    expected.push_back(cp932);
  }
  // Both lists are sorted because this test checks only which names are kept, not their order.
  std::sort(expected.begin(), expected.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);
  std::ifstream in("awdn.log");
  in.seekg(static_cast<std::streamoff>(log_start));
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* name : skipped) {
    EXPECT_NE(log.find(std::string("skipped the file name \"") + name + "\""), std::string::npos)
        << name << " in:\n"
        << log;
  }
  // A kept name must not appear in any log line.
  for (const char* name : kept) EXPECT_EQ(log.find(name), std::string::npos) << name;
}

TEST(ListFolderTest, MissingFolderListsNothing) {
  std::vector<std::string> names;
  // A missing folder lists nothing, so 0 is returned and the callback is never called.
  EXPECT_EQ(ListFolder("/nonexistent/awdn/*.mid", Collect, &names), 0);
  EXPECT_TRUE(names.empty());
}

TEST(OpenFileTest, Cp932PathOpensTheUtf8File) {
  const std::string folder = TestFolder();
  std::ofstream(folder + "/あい.txt") << "hello";
  char path[512];
  Utf8ToCp932((folder + "/あい.txt").c_str(), path, sizeof path);
  FILE* file = OpenFile(path, "rb");
  ASSERT_NE(file, nullptr);
  char text[8] = {};
  EXPECT_EQ(std::fread(text, 1, 5, file), 5u);
  std::fclose(file);
  EXPECT_STREQ(text, "hello");
  // Backslashes separate folders as well.
  const std::string windows_style = folder + "\\" + "\x82\xa0\x82\xa2.txt";
  file = OpenFile(windows_style.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_EQ(OpenFile("/nonexistent/awdn/x", "rb"), nullptr);
  // A lone lead byte fails the conversion, so no file is opened.
  EXPECT_EQ(OpenFile("bad\x82", "rb"), nullptr);
}

TEST(LogTest, LinesAreAppendedInUtf8) {
  AppendErrorLog("first");
  // The last three lines show that an empty message adds no line and that a trailing newline adds
  // no blank line.
  AppendErrorLog("");
  AppendErrorLog((std::string(kAI) + "\n").c_str());
  AppendErrorLog("bad \x82");
  std::ifstream in("awdn.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The log may hold earlier lines from the same process, so only the last lines are checked.
  ASSERT_GE(lines.size(), 3u);
  const size_t n = lines.size();
  EXPECT_EQ(lines[n - 3], "first");
  EXPECT_EQ(lines[n - 2], "あい");
  EXPECT_EQ(lines[n - 1].rfind("bad ", 0), 0u);
}

// Text from outside reaches the log with its control characters escaped, one line per call;
// Japanese text and UTF-8 stay readable.
TEST(LogTest, ControlCharactersAreWrittenEscaped) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"name \"a\nb\"", "name \"a\\nb\""},
      {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {"tab\there\rcr\x7f", "tab\\there\\rcr\\x7f"},
      {"$(id >x) \xc3\xa9 \xe3\x81\x82 back\\slash", "$(id >x) \xc3\xa9 \xe3\x81\x82 back\\slash"},
      {"c1 \xc2\x9b" "2J", "c1 \\xc2\\x9b2J"},  // the one-character escape of UTF-8 terminals
  };
  for (const auto& c : cases) {
    // The whole log is read again after each call, and only its last line is compared.
    AppendErrorLogUtf8(c.text);
    std::ifstream in("awdn.log");
    std::string last;
    for (std::string line; std::getline(in, line);) last = line;
    EXPECT_EQ(last, c.line);
  }
}

// The files the game writes are never opened through a link, and are closed for programs the
// game might start.
TEST(WriteFileTest, LinksAreNotFollowedAndDescriptorsAreNotInherited) {
  const std::string folder = TestFolder();
  std::ofstream(folder + "/target") << "kept";
  std::filesystem::create_symlink(folder + "/target", folder + "/link");
  errno = 0;
  EXPECT_EQ(OpenWriteStream((folder + "/link").c_str(), "w"), nullptr);
  // ELOOP is the error the system reports when a final link is refused.
  EXPECT_EQ(errno, ELOOP);
  EXPECT_EQ(OpenWriteFd((folder + "/link").c_str(), O_APPEND), -1);
  char cp932[512];
  Utf8ToCp932((folder + "/link").c_str(), cp932, sizeof cp932);
  EXPECT_EQ(OpenFile(cp932, "wb"), nullptr);
  EXPECT_FALSE(WriteWholeFile((folder + "/link").c_str(), "x", 1, false));
  // A whole-file write through the link fails with EEXIST.
  EXPECT_EQ(errno, EEXIST);
  std::ifstream in(folder + "/target");
  // The link's target keeps its contents after all four attempts.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
  const int fd = OpenWriteFd((folder + "/new").c_str(), O_TRUNC);
  ASSERT_GE(fd, 0);
  // The descriptor has close-on-exec set.
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  close(fd);
  // A whole-file write replaces the file and leaves nothing beside it.
  ASSERT_TRUE(WriteWholeFile((folder + "/new").c_str(), "abc", 3, true));
  int entries = 0;
  for (auto it = std::filesystem::directory_iterator(folder);
       it != std::filesystem::directory_iterator(); ++it)
    ++entries;
  // Three entries remain: target, link and new. No temporary file is left beside the replaced
  // file.
  EXPECT_EQ(entries, 3);
}

TEST(RandomTest, InclusiveRangeAndRepeatableFromTheSeed) {
  SeedRandom(7);
  std::vector<int> first;
  bool seen[4] = {};
  for (int i = 0; i < 200; ++i) {
    // Draws are inclusive: RandomInt(3) gives 0 to 3, and all four values appear among the 200.
    const int v = RandomInt(3);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 3);
    seen[v] = true;
    first.push_back(v);
  }
  for (bool s : seen) EXPECT_TRUE(s);
  // std::rand is drawn after the first run and checked again after the replay, which shows that
  // SeedRandom and RandomInt leave the C generator's sequence alone.
  const int c_rand = std::rand();
  SeedRandom(7);
  for (int v : first) ASSERT_EQ(RandomInt(3), v);
  EXPECT_EQ(std::rand(), c_rand);
  SeedRandom(8);
  std::vector<int> other;
  for (int i = 0; i < 200; ++i) other.push_back(RandomInt(3));
  EXPECT_NE(first, other);
  EXPECT_EQ(RandomInt(0), 0);
  // A bound of zero or below gives 0.
  EXPECT_EQ(RandomInt(-5), 0);
}

TEST(SoundTest, LoadsWithoutADeviceAndPlaysSilently) {
  const std::string folder = TestFolder();
  const int sound = LoadSound(WriteWav(folder, "hit.wav").c_str(), 3, -1);
  ASSERT_GT(sound, 0);
  EXPECT_EQ(PlaySound(sound, 1, 1), 0);
  EXPECT_EQ(SetSoundVolume(128, sound), 0);
  // -1 and 0 are not valid sound handles.
  EXPECT_EQ(PlaySound(-1, 1, 1), -1);
  EXPECT_EQ(SetSoundVolume(100, 0), -1);
  EXPECT_EQ(LoadSound((folder + "/missing.wav").c_str(), 3, -1), -1);
  std::ofstream(folder + "/text.wav") << "not a sound";
  EXPECT_EQ(LoadSound((folder + "/text.wav").c_str(), 3, -1), -1);
  // A second load gets a handle different from the first.
  EXPECT_NE(LoadSound(WriteWav(folder, "b.wav").c_str(), 3, -1), sound);
}

}  // namespace
