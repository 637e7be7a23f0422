// The script reference docs/scripts.md: the committed file is what the generator writes from the
// vocabulary list now, and every command with each of its arguments, every value, constant,
// parameter number and attribute flag appears in it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "script/script.h"
#include "script_reference.h"
#include "world/assets.h"

namespace {

// Reads the committed reference from the source tree as raw bytes; if the file cannot be opened,
// nothing is streamed and the result is an empty text, which then fails the comparison instead of
// crashing.
std::string Committed() {
  std::ifstream in(AWDN_SOURCE_DIR "/docs/scripts.md", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line where two texts differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ga = static_cast<bool>(std::getline(sa, la));
    const bool gb = static_cast<bool>(std::getline(sb, lb));
    if (!ga && !gb) return "none";
    if (!ga || !gb || la != lb) {
      return "line " + std::to_string(line) + ":\n  committed: " + (ga ? la : "(end)") +
             "\n  generated: " + (gb ? lb : "(end)");
    }
  }
}

TEST(ScriptReference, TheCommittedFileIsUpToDate) {
  const std::string generated = ScriptReference();
  const std::string committed = Committed();
  // A plain == inside EXPECT_TRUE keeps the whole document out of the failure output; only the
  // first differing line is reported.
  EXPECT_TRUE(committed == generated)
      << "docs/scripts.md is out of date with src/script/vocabulary_list.h; regenerate it with\n"
         "  cmake --build build --target scripts-doc-update\n"
         "(or build/awdn-scriptdoc docs/scripts.md) and commit it. First difference at "
      << FirstDifference(committed, generated);
}

TEST(ScriptReference, EveryCommandAndArgumentIsDescribed) {
  const std::string doc = ScriptReference();
  for (const CommandInfo& c : kCommandInfo) {
    EXPECT_NE(doc.find(std::string("### ") + c.name + "\n"), std::string::npos) << c.name;
    // The declared argument count must equal what CountArgs finds in the argument text, so the two
    // cannot drift apart.
    EXPECT_EQ(c.arg_count, CountArgs(c.args)) << c.name;
    EXPECT_GT(std::string(c.what).size(), 5u) << c.name;
    for (int j = 0; j < c.arg_count; ++j) {
      char name[64];
      // The range loop gives no index, so the command's position is taken as its pointer's
      // distance from the start of kCommandInfo.
      CommandArgName(static_cast<int>(&c - kCommandInfo), j, name, sizeof name);
      EXPECT_NE(name[0], '\0') << c.name << " argument " << j;
      // Every item is "name: meaning" with a meaning of its own.
      EXPECT_NE(doc.find("| " + std::to_string(j + 1) + " | " + name + " | "), std::string::npos)
          << c.name << " argument " << j;
    }
  }
  // The shot's 13 arguments, in source order.
  const size_t shot = doc.find("### ショット作成");
  ASSERT_NE(shot, std::string::npos);
  // The section runs from the heading to the next "### " found past it; if none follows, find
  // gives npos and substr takes everything to the end of the document.
  const std::string section = doc.substr(shot, doc.find("### ", shot + 4) - shot);
  EXPECT_NE(section.find("13 arguments"), std::string::npos) << section;
  size_t at = 0;
  for (const char* arg :
       {"| 1 | hp |", "| 2 | damage |", "| 3 | x |", "| 4 | y |", "| 5 | speed |", "| 6 | angle |",
        "| 7 | half width |", "| 8 | half height |", "| 9 | column |", "| 10 | row |",
        "| 11 | image |", "| 12 | group |", "| 13 | kind |"}) {
    // Each search starts where the previous item was found, so the thirteen rows must appear in
    // this order; once one is missing, at becomes npos and every later item fails too.
    at = section.find(arg, at);
    EXPECT_NE(at, std::string::npos) << arg << " in\n" << section;
  }
}

TEST(ScriptReference, EveryArgumentItemHasANameAndAMeaning) {
  for (const CommandInfo& c : kCommandInfo) {
    std::istringstream items(c.args);
    // Items are split on '|', and each must read "name: meaning": for "hp: life" the colon is at
    // 2, which is above 0, and 2 + 2 = 4 is below the size of 8.
    for (std::string item; std::getline(items, item, '|');) {
      const size_t colon = item.find(": ");
      EXPECT_NE(colon, std::string::npos) << c.name << ": \"" << item << "\"";
      EXPECT_GT(colon, 0u) << c.name;
      EXPECT_LT(colon + 2, item.size()) << c.name << ": \"" << item << "\"";
    }
  }
}

TEST(ScriptReference, EveryValueConstantParameterAndFlagAppears) {
  const std::string doc = ScriptReference();
  for (const ValueInfo& v : kValueInfo) {
    EXPECT_NE(doc.find(std::string("| `") + v.name + "` | " + v.what), std::string::npos) << v.name;
  }
  for (const ConstantInfo& c : kFixedConstantInfo) {
    EXPECT_NE(doc.find(std::string("| `") + c.name + "` |"), std::string::npos) << c.name;
  }
  for (const ParamInfo& p : kParamInfo) {
    EXPECT_NE(doc.find("| " + std::to_string(p.number) + " | `" + p.field + "` |"),
              std::string::npos)
        << p.number;
  }
  // Every sound id from 0 up to kSoundCount - 1 must be listed with its file name and its number.
  for (int id = 0; id < kSoundCount; ++id) {
    EXPECT_NE(doc.find(std::string("| `") + kSoundFileNames[id] + "` | " + std::to_string(id)),
              std::string::npos)
        << kSoundFileNames[id];
  }
  for (const char* sheet : {"player.png", "block.png", "shot.png", "sys.png", "chr_64_0.png",
                            "chr_64_4.png", "chr_128_0.png", "chr_128_1.png"}) {
    EXPECT_NE(doc.find(std::string("| `") + sheet + "` |"), std::string::npos) << sheet;
  }
  EXPECT_NE(doc.find("| `ブロックキャラにする` | 0x1000 |"), std::string::npos);
}

}  // namespace
