// Shared helpers of the data builder tests: running awdn-build into temporary folders, reading
// files, decoding the images it wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes per pixel, rows top to bottom
  uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// A fresh empty temporary folder.
std::string MakeTempFolder();
// Runs the builder on a content folder, with more options if given; returns its exit status.
// Its messages go to <out>.log.
int RunBuilder(const std::string& content, const std::string& out, const std::string& options = "");
// A copy of the repository's content taken once, so that edits during the run do not matter.
const std::string& ContentSnapshot();
// The data folder built once from that copy for all tests of this program.
const std::string& BuiltData();
std::vector<uint8_t> ReadBytes(const std::string& path);
// Relative paths of all regular files below a folder, sorted.
std::vector<std::string> ListTree(const std::string& root);
// Decodes a PNG with the image library the game uses; width 0 when it cannot be read.
Pixels LoadPixels(const std::string& path);
// True when some pixel of the rectangle is not fully transparent.
bool HasInk(const Pixels& p, int x, int y, int w, int h);
