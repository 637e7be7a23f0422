// The shipped stage sources keep the rules every stage follows: nine stages 0_0 .. 2_2 of 80 to
// 200 tiles, a solid border (both side columns and the top row), the stage-start event placed
// first and the heroine second, only kinds that exist, the world's own tiles, music and
// backgrounds, and an end: the goal post, or in the last stage of a world the arena door and a
// boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct StageSource {
  std::string name;                    // "1_2"
  std::map<char, int> block;           // map character -> block cell (0 = not solid)
  std::map<char, std::string> note;    // map character -> the legend's comment ("ground edge")
  std::map<char, std::string> placed;  // map character -> kind placed there
  std::vector<std::string> places;     // kinds of the place lines, in order
  std::vector<std::string> rows;       // the map
  std::map<std::string, std::string> settings;
};

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line.substr(0, line.find(';')));
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

StageSource ReadStage(const fs::path& path) {
  StageSource st;
  st.name = path.stem().string();
  std::ifstream file(path);
  std::string line;
  bool in_map = false;
  while (std::getline(file, line)) {
    if (in_map) {
      if (line == "end")
        in_map = false;
      else
        st.rows.push_back(line);
      continue;
    }
    const std::vector<std::string> t = Tokens(line);
    if (t.empty()) continue;
    if (t[0] == "map") in_map = true;
    if (t[0] == "place" && t.size() >= 4) st.places.push_back(t[1]);
    if (t[0] == "set" && t.size() == 3) st.settings[t[1]] = t[2];
    if (t[0] == "legend" && t.size() >= 2 && t[1].size() == 1) {
      const size_t semi = line.find(';');
      if (semi != std::string::npos)
        st.note[t[1][0]] = line.substr(line.find_first_not_of(' ', semi + 1));
      for (size_t i = 2; i < t.size(); ++i) {
        if (t[i].rfind("block=", 0) == 0) st.block[t[1][0]] = std::stoi(t[i].substr(6));
        if (t[i].rfind("place=", 0) == 0) st.placed[t[1][0]] = t[i].substr(6);
      }
    }
  }
  return st;
}

std::vector<StageSource> ShippedStages() {
  std::vector<StageSource> stages;
  for (const auto& entry : fs::directory_iterator(fs::path(AWDN_SOURCE_DIR) / "content/stage"))
    if (entry.path().extension() == ".stage") stages.push_back(ReadStage(entry.path()));
  std::sort(stages.begin(), stages.end(),
            [](const StageSource& a, const StageSource& b) { return a.name < b.name; });
  return stages;
}

bool Solid(const StageSource& st, int col, int row) {
  const char c = st.rows[row][col];
  const auto it = st.block.find(c);
  return it != st.block.end() && it->second > 0;
}

TEST(StageRules, NineStagesOfThreeWorlds) {
  std::vector<std::string> names;
  for (const StageSource& st : ShippedStages()) names.push_back(st.name);
  EXPECT_EQ(names, (std::vector<std::string>{"0_0", "0_1", "0_2", "1_0", "1_1", "1_2", "2_0", "2_1",
                                             "2_2"}));
}

TEST(StageRules, EveryStageKeepsTheRules) {
  std::set<std::string> kinds;
  for (const auto& entry : fs::directory_iterator(fs::path(AWDN_SOURCE_DIR) / "content/chr"))
    kinds.insert(entry.path().filename().string());
  std::set<std::string> musics;
  for (const auto& entry : fs::directory_iterator(fs::path(AWDN_SOURCE_DIR) / "content/music"))
    musics.insert(entry.path().stem().string() + ".mid");

  for (const StageSource& st : ShippedStages()) {
    SCOPED_TRACE("stage " + st.name);
    const int world = st.name[0] - '0';
    const int stage = st.name[2] - '0';
    ASSERT_FALSE(st.rows.empty());
    const int h = static_cast<int>(st.rows.size());
    const int w = static_cast<int>(st.rows[0].size());
    EXPECT_GE(w, 80);
    EXPECT_LE(w, 200);
    for (const std::string& row : st.rows) ASSERT_EQ(static_cast<int>(row.size()), w);

    for (int r = 0; r < h; ++r) {
      EXPECT_TRUE(Solid(st, 0, r) && Solid(st, w - 1, r)) << "open border in row " << r;
    }
    for (int c = 0; c < w; ++c) EXPECT_TRUE(Solid(st, c, 0)) << "open top in column " << c;
    // Tiles of the world's own row of block.png: cells 16w+1 .. 16w+15.
    for (const auto& [ch, cell] : st.block) {
      if (cell > 0) {
        EXPECT_EQ((cell - 1) / 16, world) << "tile '" << ch << "' of another world";
      }
    }

    ASSERT_GE(st.places.size(), 2u);
    EXPECT_EQ(st.places[0], "ev_stage_start.rsc");
    EXPECT_EQ(st.places[1], "player.rsc");
    std::multiset<std::string> all(st.places.begin(), st.places.end());
    for (const auto& [ch, kind] : st.placed)
      for (const std::string& row : st.rows)
        for (char c : row)
          if (c == ch) all.insert(kind);
    for (const std::string& kind : all) EXPECT_TRUE(kinds.count(kind)) << "no kind " << kind;
    EXPECT_EQ(all.count("ev_stage_start.rsc"), 1u);
    EXPECT_EQ(all.count("player.rsc"), 1u);
    if (stage == 2) {
      EXPECT_EQ(all.count("ev_arena.rsc"), 1u) << "the last stage of a world ends in an arena";
      int bosses = 0;
      for (const std::string& kind : all) bosses += kind.rfind("boss_", 0) == 0;
      EXPECT_EQ(bosses, 1);
    } else {
      EXPECT_EQ(all.count("ev_goal.rsc"), 1u) << "a stage ends at its goal";
    }

    EXPECT_TRUE(musics.count(st.settings.count("BGM") ? st.settings.at("BGM") : ""))
        << "the stage's music is one of the game's songs";
    EXPECT_TRUE(st.settings.count("BACK") && st.settings.count("BACK2")) << "two backgrounds";
  }
}

// The legend's comment of the map character at (col, row), "" outside the map or unnamed.
std::string Note(const StageSource& st, int col, int row) {
  if (row < 0 || row >= static_cast<int>(st.rows.size()) || col < 0 ||
      col >= static_cast<int>(st.rows[row].size()))
    return "";
  const auto it = st.note.find(st.rows[row][col]);
  return it == st.note.end() ? "" : it->second;
}

bool Has(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// An edge tile ends a stretch of ground: the ground surface never goes on past it (a notch in
// the floor otherwise), though a wall of fill may rise there.
TEST(StageRules, GroundEdgesEndTheGround) {
  for (const StageSource& st : ShippedStages()) {
    SCOPED_TRACE("stage " + st.name);
    for (int r = 0; r < static_cast<int>(st.rows.size()); ++r) {
      for (int c = 0; c < static_cast<int>(st.rows[r].size()); ++c) {
        const std::string here = Note(st, c, r);
        const bool right = Has(here, "ground edge, right"), left = Has(here, "ground edge, left");
        if (!right && !left) continue;
        const std::string next = Note(st, right ? c + 1 : c - 1, r);
        const bool ground_goes_on = Has(next, "ground") && !Has(next, "ground fill");
        EXPECT_FALSE(ground_goes_on)
            << (right ? "right" : "left") << " edge in mid-floor at column " << c << ", row " << r;
      }
    }
  }
}

// Vines and chains hang from something: a solid tile, a crossbar or more of the same above.
TEST(StageRules, VinesHangFromSomething) {
  int vines = 0;
  for (const StageSource& st : ShippedStages()) {
    SCOPED_TRACE("stage " + st.name);
    for (int r = 1; r < static_cast<int>(st.rows.size()); ++r) {
      for (int c = 0; c < static_cast<int>(st.rows[r].size()); ++c) {
        const std::string here = Note(st, c, r);
        if (!Has(here, "vines") || Has(here, "crossbar")) continue;
        ++vines;
        const std::string above = Note(st, c, r - 1);
        const bool held = Solid(st, c, r - 1) || Has(above, "vines") || Has(above, "crossbar");
        EXPECT_TRUE(held) << "vines hang in the air at column " << c << ", row " << r;
      }
    }
  }
  EXPECT_GT(vines, 0) << "the stages still have vines to check";
}

TEST(StageRules, EachWorldHasItsOwnMusicAndBackgrounds) {
  std::map<int, std::set<std::string>> looks;
  for (const StageSource& st : ShippedStages()) {
    const int world = st.name[0] - '0';
    looks[world].insert(st.settings.count("BGM") ? st.settings.at("BGM") : "");
    looks[world].insert(st.settings.count("BACK") ? st.settings.at("BACK") : "");
  }
  ASSERT_EQ(looks.size(), 3u);
  for (const auto& [world, set] : looks) {
    EXPECT_EQ(set.size(), 2u) << "world " << world << " keeps one song and one background";
    for (const auto& [other, other_set] : looks) {
      if (other == world) continue;
      for (const std::string& item : set) {
        EXPECT_EQ(other_set.count(item), 0u)
            << item << " is shared by worlds " << world << " and " << other;
      }
    }
  }
}

}  // namespace
