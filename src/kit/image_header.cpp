// A look at an image file's header before it is decoded: only PNG and BMP files of a sane size
// are handed to the decoder, so a tiny file that claims a huge picture (or a format the game
// never uses) cannot make a load take gigabytes or minutes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "kit/kit_internal.h"

namespace {
uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
int32_t LittleEndian32(const unsigned char* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                              (uint32_t{p[3]} << 24));
}
const char kNoFile[] = "no such file";

void Refuse(const char* utf8_path, const char* why) {
  char line[1200];
  std::snprintf(line, sizeof line, "image not loaded (%s): %s", why, utf8_path);
  AppendErrorLogUtf8(line);
}
}  // namespace

const char* ImageHeaderProblem(const char* utf8_path, int* w_out, int* h_out) {
  FILE* file = std::fopen(utf8_path, "rb");
  if (file == nullptr) return kNoFile;
  unsigned char header[26] = {};
  const size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  int64_t w = 0, h = 0;
  if (got >= 24 && std::equal(kPng, kPng + 8, header)) {
    w = BigEndian32(header + 16);
    h = BigEndian32(header + 20);
  } else if (got >= 26 && header[0] == 'B' && header[1] == 'M') {
    w = LittleEndian32(header + 18);
    h = std::llabs(static_cast<int64_t>(LittleEndian32(header + 22)));
  } else {
    return "not a PNG or BMP file";
  }
  if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) {
    return "its size is outside 1..4096 pixels a side";
  }
  if (w_out) *w_out = static_cast<int>(w);
  if (h_out) *h_out = static_cast<int>(h);
  return nullptr;
}

bool ImageHeaderAcceptable(const char* utf8_path) {
  const char* problem = ImageHeaderProblem(utf8_path);
  // A missing file gets no line here: the decoder's own failure path reports nothing either.
  if (problem != nullptr && problem != kNoFile) Refuse(utf8_path, problem);
  return problem == nullptr;
}
