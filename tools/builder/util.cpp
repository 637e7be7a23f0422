// Text, file and folder helpers of the data builder.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "builder.h"

void Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "awdn-build: %s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

std::string ReadText(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) Fail(path, "cannot open");
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == ';') break;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& ext) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
      names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

void MakeFolder(const std::string& path) {
  // Parents first, like mkdir -p.
  for (size_t i = 1; i < path.size(); ++i)
    if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) Fail(path, "cannot create folder");
}

int ToInt(const std::string& token, const std::string& where) {
  char* end = nullptr;
  long v = std::strtol(token.c_str(), &end, 10);
  if (token.empty() || *end != '\0') Fail(where, "not an integer: " + token);
  return static_cast<int>(v);
}

double ToReal(const std::string& token, const std::string& where) {
  char* end = nullptr;
  double v = std::strtod(token.c_str(), &end);
  if (token.empty() || *end != '\0') Fail(where, "not a number: " + token);
  return v;
}

Rgba ParseColour(const BuildContext& ctx, const std::string& token, const std::string& where) {
  std::string key = token;
  int alpha = -1;
  size_t at = token.find('@');
  if (at != std::string::npos) {
    key = token.substr(0, at);
    alpha = ToInt(token.substr(at + 1), where);
  }
  Rgba c;
  if (!key.empty() && key[0] == '#') {
    c = HexColour(key.substr(1));
  } else {
    auto it = ctx.palette.find(key);
    if (it == ctx.palette.end()) Fail(where, "unknown colour: " + key);
    c = it->second;
  }
  if (alpha >= 0) c.a = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
  return c;
}

void RemoveGenerated(const std::string& folder, const std::string& ext) {
  for (const std::string& name : ListFiles(folder, ext)) {
    if (name == "save.dat") continue;
    std::remove((folder + "/" + name).c_str());
  }
}
