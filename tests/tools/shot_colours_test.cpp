// The shots a player has to read at a glance: every shot cell the heroines' scripts create
// ("ショット作成" with shot.png) is apart from every cell the foes' scripts create, and the two
// sides never share a colour family (the foes' shots stay in pinks, violets and reds; Mina's
// in yellows and ambers, Rutile's in blues).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "built_data.h"

namespace {

namespace fs = std::filesystem;

// The heroines' kinds: the player character and everything of Mina's and Rutile's.
bool HeroineKind(const std::string& file) {
  return file == "player.rsc" || file.rfind("mina", 0) == 0 || file.rfind("rutile", 0) == 0;
}

struct ShotCell {
  int col, row;  // the first of the four animation columns of the side's group
  bool operator<(const ShotCell& o) const { return col != o.col ? col < o.col : row < o.row; }
};

// The 13 arguments of a "ショット作成" line, or an empty list for any other line.
std::vector<std::string> CreateShotArgs(const std::string& line) {
  static const std::string head = "ショット作成(";
  size_t at = line.find(head);
  if (at == std::string::npos) return {};
  size_t end = line.find(')', at);
  std::vector<std::string> args;
  std::stringstream in(line.substr(at + head.size(), end - at - head.size()));
  for (std::string a; std::getline(in, a, ',');) {
    a.erase(0, a.find_first_not_of(' '));
    args.push_back(a);
  }
  return args;
}

// Collects the shot.png cells created by the scripts of one folder, by side. A cell named by
// a value the script computes cannot be checked and fails the test (the shipped scripts name
// their cells with numbers).
void CollectCells(const std::string& folder, std::set<ShotCell>* heroines, std::set<ShotCell>* foes,
                  std::vector<std::string>* unreadable) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      std::vector<std::string> a = CreateShotArgs(line);
      if (a.size() != 13 || a[10] != "shot.png") continue;
      try {
        ShotCell c{std::stoi(a[8]) + 4 * std::stoi(a[11]), std::stoi(a[9])};
        (HeroineKind(file) ? heroines : foes)->insert(c);
      } catch (const std::exception&) {
        unreadable->push_back(file + ":" + std::to_string(number));
      }
    }
  }
}

enum Family { kNone, kWarm, kGreen, kCold, kPinkRed };
const char* const kFamilyNames[] = {"none", "yellow/amber", "green", "blue/cyan", "pink/red"};

// The colour family most of a cell's vivid pixels (over its four frames) belong to: hue
// 10..75 degrees yellow and amber, 75..165 green, 165..260 blue and cyan, the rest pink,
// violet and red. Greys, inks and near-whites carry no family.
Family CellFamily(const Pixels& p, ShotCell c) {
  int count[5] = {};
  for (int y = c.row * 32; y < c.row * 32 + 32; ++y)
    for (int x = c.col * 32; x < c.col * 32 + 4 * 32; ++x) {
      if (p.Alpha(x, y) < 128) continue;
      const uint8_t* px = p.At(x, y);
      double r = px[0] / 255.0, g = px[1] / 255.0, b = px[2] / 255.0;
      double hi = std::max({r, g, b}), lo = std::min({r, g, b});
      if (hi < 0.3 || (hi - lo) / hi < 0.3) continue;
      double h = hi == r   ? 60 * std::fmod((g - b) / (hi - lo) + 6, 6.0)
                 : hi == g ? 60 * ((b - r) / (hi - lo) + 2)
                           : 60 * ((r - g) / (hi - lo) + 4);
      ++count[h >= 10 && h < 75     ? kWarm
              : h >= 75 && h < 165  ? kGreen
              : h >= 165 && h < 260 ? kCold
                                    : kPinkRed];
    }
  const int* most = std::max_element(count + 1, count + 5);
  return *most == 0 ? kNone : static_cast<Family>(most - count);
}

TEST(ShotColours, FoesShotsShareNoCellAndNoColourFamilyWithTheHeroines) {
  ASSERT_FALSE(BuiltData().empty());
  std::set<ShotCell> heroines, foes;
  std::vector<std::string> unreadable;
  for (const char* level : {"chr", "chrh", "chrg"})
    CollectCells(ContentSnapshot() + "/" + level, &heroines, &foes, &unreadable);
  EXPECT_TRUE(unreadable.empty()) << "a shot cell named by a computed value: " << unreadable[0];
  ASSERT_FALSE(heroines.empty());
  ASSERT_FALSE(foes.empty());

  Pixels sheet = LoadPixels(BuiltData() + "/img/shot.png");
  ASSERT_EQ(sheet.width, 512);
  std::map<Family, ShotCell> heroine_families;
  for (ShotCell c : heroines) {
    EXPECT_EQ(foes.count(c), 0u) << "column " << c.col << " row " << c.row << " is on both sides";
    Family f = CellFamily(sheet, c);
    EXPECT_NE(f, kNone) << "heroine shot at column " << c.col << " row " << c.row << " is grey";
    heroine_families.emplace(f, c);
  }
  for (ShotCell c : foes) {
    EXPECT_TRUE(HasInk(sheet, c.col * 32, c.row * 32, 32, 32)) << c.col << "," << c.row;
    auto same = heroine_families.find(CellFamily(sheet, c));
    if (same == heroine_families.end() || same->first == kNone) continue;
    ADD_FAILURE() << "the foes' shot at column " << c.col << " row " << c.row << " is "
                  << kFamilyNames[same->first] << ", like the heroine's at column "
                  << same->second.col << " row " << same->second.row;
  }
}

TEST(ShotColours, TheFamiliesTellTheSidesApart) {
  // A fixture of four pixels per family shows the hue bounds: pink-red, amber, blue.
  Pixels p;
  p.width = 4 * 32;
  p.height = 32;
  p.rgba.assign(static_cast<size_t>(p.width) * p.height * 4, 0);
  auto paint = [&](int x0, uint8_t r, uint8_t g, uint8_t b) {
    for (int x = x0; x < x0 + 4; ++x) {
      uint8_t* px = &p.rgba[static_cast<size_t>(x) * 4];
      px[0] = r, px[1] = g, px[2] = b, px[3] = 255;
    }
  };
  struct Case {
    uint8_t r, g, b;
    Family want;
  } cases[] = {{0xf0, 0x90, 0xd0, kPinkRed}, {0xc4, 0x2c, 0x30, kPinkRed},
               {0xf4, 0xa0, 0x40, kWarm},    {0x58, 0xa8, 0xe8, kCold},
               {0x3c, 0x7a, 0x3a, kGreen},   {0x8a, 0x82, 0x94, kNone}};
  for (const Case& c : cases) {
    std::fill(p.rgba.begin(), p.rgba.end(), 0);
    paint(8, c.r, c.g, c.b);
    EXPECT_EQ(CellFamily(p, ShotCell{0, 0}), c.want)
        << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
}

}  // namespace
