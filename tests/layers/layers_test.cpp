// The layer order of src/: a file may include headers of its own folder and of the layers below
// it, never of a higher layer or of another folder of the same rank, unless the pair is a named
// exception. The order and the exceptions come from the top CMakeLists.txt (AWDN_LAYERS,
// AWDN_LAYER_EXCEPTIONS), the same lists the layer targets are built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "kit,music world script" -> kit 0, music 0, world 1, script 2.
std::map<std::string, int> ParseRanks(const std::string& layers) {
  // Words split on whitespace take ranks 0, 1, 2 in order, and folders joined by commas within a
  // word share that rank. A folder named twice keeps the rank of its last word.
  std::map<std::string, int> ranks;
  std::istringstream words(layers);
  std::string word;
  for (int rank = 0; words >> word; ++rank) {
    std::istringstream folders(word);
    std::string folder;
    while (std::getline(folders, folder, ',')) ranks[folder] = rank;
  }
  return ranks;
}

// "world/world.cpp>script ..." -> {"world/world.cpp>script", ...}.
std::set<std::string> ParseExceptions(const std::string& exceptions) {
  // Each whitespace-separated entry is kept exactly as written, so "file>folder" must match the
  // finding's key to the character; duplicates collapse.
  std::set<std::string> out;
  std::istringstream words(exceptions);
  std::string word;
  while (words >> word) out.insert(word);
  return out;
}

void CheckFile(const fs::path& src, const fs::path& file, const std::string& folder,
               const std::map<std::string, int>& ranks, const std::set<std::string>& exceptions,
               std::vector<std::string>* findings) {
  // Only quoted includes whose path begins with a folder name and a slash match. Angle-bracket
  // includes, and lines where something other than whitespace comes before '#' (such as "//"), do
  // not. Group 1 is that first folder.
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+)/[^"]*")");
  // The name uses forward slashes relative to src, so it takes the form the exception entries use,
  // such as "low/up.cpp".
  const std::string name = fs::relative(file, src).generic_string();
  std::ifstream in(file);
  std::string line;
  // Lines are counted from 1, so a finding points at the line an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch m;
    if (!std::regex_search(line, m, kInclude)) continue;
    const std::string target = m[1];
    // An include from the file's own folder always passes, whatever the ranks say.
    if (target == folder) continue;
    const auto found = ranks.find(target);
    if (found == ranks.end()) continue;  // not a folder of src/ (the folder check names new ones)
    // The folder must have a rank; at() throws for a folder that does not.
    const int own = ranks.at(folder);
    // Only a strictly lower rank passes on its own. With "low,side mid top", side (rank 0)
    // including low (rank 0) is refused as the same rank, while top (2) including side (0) passes.
    if (found->second < own || exceptions.count(name + ">" + target)) continue;
    // The quoted text runs from the first quote to the end of the match, e.g. "top/t.h" with its
    // quotes.
    const std::string text = m[0].str().substr(m[0].str().find('"'));
    findings->push_back("src/" + name + ":" + std::to_string(number) + ": " + folder +
                        " includes " + text + " of " +
                        (found->second == own ? "the same rank" : "a higher layer") + " (" +
                        target + "); move the code to the layer that owns it, give the lower " +
                        "layer a hook, or name the exception in AWDN_LAYER_EXCEPTIONS");
  }
}

// Every finding under `src`, sorted: upward includes and folders without a rank.
std::vector<std::string> CheckLayers(const fs::path& src, const std::string& layers,
                                     const std::string& exceptions) {
  const std::map<std::string, int> ranks = ParseRanks(layers);
  const std::set<std::string> allowed = ParseExceptions(exceptions);
  std::vector<std::string> findings;
  // Only the direct entries of src are looked at as layer folders; plain files lying directly in
  // src are skipped.
  for (const fs::directory_entry& room : fs::directory_iterator(src)) {
    if (!room.is_directory()) continue;
    const std::string folder = room.path().filename().string();
    // A folder without a rank is reported once and its files are not scanned, so their includes
    // add no further findings.
    if (!ranks.count(folder)) {
      findings.push_back("src/" + folder + " has no layer rank: add it to AWDN_LAYERS");
      continue;
    }
    // Every .cpp and .h below the folder is scanned at any depth, but all of them are judged by
    // the top folder's rank.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(room.path())) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
        CheckFile(src, entry.path(), folder, ranks, allowed, &findings);
      }
    }
  }
  // Directory iteration has no fixed order, so sorting makes the output stable and lets tests
  // compare findings by index.
  std::sort(findings.begin(), findings.end());
  return findings;
}

// Each line ends with a newline, and no lines give an empty string, which the tree tests compare
// against.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

TEST(Layers, NoIncludeRunsUpTheOrder) {
  const std::vector<std::string> findings =
      CheckLayers(fs::path(AWDN_SOURCE_DIR) / "src", AWDN_LAYERS, AWDN_LAYER_EXCEPTIONS);
  EXPECT_TRUE(findings.empty()) << Joined(findings);
}

TEST(Layers, EveryNamedExceptionIsStillNeeded) {
  // An exception whose include is gone would let the next one in unseen.
  const fs::path src = fs::path(AWDN_SOURCE_DIR) / "src";
  for (const std::string& entry : ParseExceptions(AWDN_LAYER_EXCEPTIONS)) {
    // "world/world.cpp>script" splits into the file "world/world.cpp" and its folder "world".
    const std::string file = entry.substr(0, entry.find('>'));
    const std::string folder = file.substr(0, file.find('/'));
    std::vector<std::string> findings;
    // An empty exception set lets the covered include show up as a finding. A file that no longer
    // exists gives no lines and so also fails the expectation.
    CheckFile(src, src / file, folder, ParseRanks(AWDN_LAYERS), {}, &findings);
    EXPECT_FALSE(findings.empty()) << entry << " is named an exception but src/" << file
                                   << " includes nothing of a higher layer";
  }
}

// A small tree of its own: a finding names the file and line; includes down, within the
// folder, of system headers, in comments and named exceptions pass.
class LayerTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own tree, named after the test, under the build folder, removed first so
    // files left by an earlier run count for nothing.
    root_ = fs::path(AWDN_BINARY_DIR) / "layers_tree" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    // The ranked folders are created here; the unranked "newroom" is made only by the test that
    // needs it.
    for (const char* folder : {"low", "mid", "top", "side"}) fs::create_directories(root_ / folder);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before Check
    // reads it; the parent folder must already exist.
    std::ofstream(root_ / name) << text;
  }
  std::vector<std::string> Check(const std::string& exceptions = "") {
    // low and side get rank 0, mid gets 1, and top gets 2.
    return CheckLayers(root_, "low,side mid top", exceptions);
  }
  fs::path root_;
};

TEST_F(LayerTree, AllowedIncludesGiveNoFinding) {
  // <cstdio> does not match the pattern, "low/b.h" is the file's own folder, and "other" has no
  // rank, so none of the three is a finding.
  Write("low/a.h", "#include <cstdio>\n#include \"low/b.h\"\n#include \"other/x.h\"\n");
  Write("mid/a.cpp", "// #include \"top/t.h\" in a comment\n#include \"low/a.h\"\n");
  // The spaced "  #  include" still matches, and side (rank 0) lies below top, so it passes.
  Write("top/a.cpp", "#include \"mid/a.h\"\n  #  include \"side/s.h\"\n");
  EXPECT_EQ(Joined(Check()), "");
}

TEST_F(LayerTree, EachWrongIncludeIsNamedByFileAndLine) {
  struct Case {
    const char* file;
    const char* text;
    const char* finding;
  };
  const Case cases[] = {
      {"low/up.cpp", "#include \"low/a.h\"\n#include \"top/t.h\"\n",
       "src/low/up.cpp:2: low includes \"top/t.h\" of a higher layer (top)"},
      {"mid/up.h", "#pragma once\n\n#include \"top/t.h\"\n",
       "src/mid/up.h:3: mid includes \"top/t.h\" of a higher layer (top)"},
      {"side/across.cpp", "#include \"low/a.h\"\n",
       "src/side/across.cpp:1: side includes \"low/a.h\" of the same rank (low)"},
  };
  for (const Case& c : cases) {
    // Each case is rebuilt from an empty tree, so exactly one file is checked.
    fs::remove_all(root_);
    for (const char* folder : {"low", "mid", "top", "side"}) fs::create_directories(root_ / folder);
    Write(c.file, c.text);
    const std::vector<std::string> findings = Check();
    ASSERT_EQ(findings.size(), 1u) << c.file << "\n" << Joined(findings);
    // rfind at position 0 tests for a prefix, so the advice text after the parenthesis is not
    // compared.
    EXPECT_EQ(findings[0].rfind(c.finding, 0), 0u) << findings[0];
  }
}

TEST_F(LayerTree, ANamedExceptionPassesOnlyItsOwnFileAndLayer) {
  Write("low/up.cpp", "#include \"top/t.h\"\n#include \"mid/m.h\"\n");
  Write("low/other.cpp", "#include \"top/t.h\"\n");
  const std::vector<std::string> findings = Check("low/up.cpp>top");
  ASSERT_EQ(findings.size(), 2u) << Joined(findings);
  EXPECT_EQ(findings[0].rfind("src/low/other.cpp:1:", 0), 0u) << findings[0];
  // After sorting, "src/low/other.cpp" comes before "src/low/up.cpp", which fixes the two indices.
  EXPECT_EQ(findings[1].rfind("src/low/up.cpp:2:", 0), 0u) << findings[1];
}

TEST_F(LayerTree, AFolderWithoutARankFails) {
  fs::create_directories(root_ / "newroom");
  Write("newroom/n.cpp", "#include \"top/t.h\"\n");
  // The include in newroom/n.cpp is not reported, because an unranked folder is not scanned.
  EXPECT_EQ(Joined(Check()), "src/newroom has no layer rank: add it to AWDN_LAYERS\n");
}

}  // namespace
