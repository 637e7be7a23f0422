// Text, file and folder helpers of the data builder.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "builder.h"

namespace {

// Set by ShowContentAs; while content_folder is empty, ShownPath returns every path unchanged.
std::string content_folder;
std::string content_shown;

}  // namespace

// Never returns: it throws, so callers use it as the end of a failed check, and the path in the
// message is the shown form.
void Fail(const std::string& where, const std::string& what) {
  throw BuildError{ShownPath(where), what};
}

// Trailing slashes are dropped (a lone "/" is kept) so the prefix test in ShownPath matches paths
// built as folder + "/" + name.
void ShowContentAs(const std::string& folder, const std::string& shown) {
  content_folder = folder;
  while (content_folder.size() > 1 && content_folder.back() == '/') content_folder.pop_back();
  content_shown = shown;
}

// The prefix must end at a path boundary: with folder "/a/content", "/a/content/x" becomes shown +
// "/x" and "/a/content" becomes shown, but "/a/contents" is returned unchanged.
std::string ShownPath(const std::string& path) {
  const size_t n = content_folder.size();
  if (n == 0 || path.compare(0, n, content_folder) != 0) return path;
  if (path.size() > n && path[n] != '/') return path;
  return content_shown + path.substr(n);
}

// Reads the whole file in binary mode, so "\r\n" stays as it is until SplitLines removes the '\r'.
std::string ReadText(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) Fail(path, std::string("cannot open: ") + std::strerror(errno));
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // A fresh file: never write through a link or into a file shared with another folder.
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  // The unlink breaks any hard link made when files were carried from the old data folder, so that
  // folder's copy keeps its old bytes.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // An empty file writes nothing (an empty vector has no data to hand to fwrite).
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose is checked because buffered bytes may only fail to reach the file when it is closed;
  // errno is left for WriteOrFail's message.
  return std::fclose(f) == 0 && ok;
}

void WriteOrFail(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!WriteBytes(path, bytes)) Fail(path, std::string("cannot write: ") + std::strerror(errno));
}

// Always returns at least one line: "" gives {""}, "a\r\nb\n" gives {"a", "b", ""}, so index i + 1
// is the file's line number.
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

// Appends the token's column: "f:3" with column 5 gives "f:3:5".
std::string At(const std::string& where, const Token& t) {
  return where + ":" + std::to_string(t.column);
}

// A missing folder gives an empty list rather than a failure; a name must be longer than ext, so
// one named just ".rsc" is skipped; the sort fixes the build order.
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

// Failures on the parents are ignored (the loop starts at 1 so an absolute path's leading "/" is
// skipped); only the last mkdir is checked, and an existing folder is accepted.
void MakeFolder(const std::string& path) {
  // Parents first, like mkdir -p.
  for (size_t i = 1; i < path.size(); ++i)
    if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
    Fail(path, std::string("cannot create the folder: ") + std::strerror(errno));
}

int ToInt(const std::string& token, const std::string& where) {
  char* end = nullptr;
  long v = std::strtol(token.c_str(), &end, 10);
  // The whole token must be used: "12x" and "" fail, while leading blanks are let through by
  // strtol.
  if (token.empty() || *end != '\0')
    Fail(where, "not an integer: \"" + token + "\" (a whole number such as 12 or -3 is wanted)");
  return static_cast<int>(v);
}

// The Token form adds the token's column to where, as the other Token overloads do.
int ToInt(const Token& token, const std::string& where) {
  return ToInt(static_cast<const std::string&>(token), At(where, token));
}

// strtod also accepts exponents, so "1e3" gives 1000.
double ToReal(const std::string& token, const std::string& where) {
  char* end = nullptr;
  double v = std::strtod(token.c_str(), &end);
  if (token.empty() || *end != '\0')
    Fail(where, "not a number: \"" + token + "\" (a number such as 12, -3 or 0.5 is wanted)");
  return v;
}

double ToReal(const Token& token, const std::string& where) {
  return ToReal(static_cast<const std::string&>(token), At(where, token));
}

// A token is a palette key or #hex, optionally followed by @alpha that replaces the alpha: "w@128"
// takes w's colour at alpha 128, and "w@300" is clamped to 255.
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
    if (it == ctx.palette.end())
      Fail(where, "unknown colour: " + key +
                      " (a key of content/art/palette.txt, #rrggbb or #rrggbbaa is wanted)");
    c = it->second;
  }
  if (alpha >= 0) c.a = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
  return c;
}

Rgba ParseColour(const BuildContext& ctx, const Token& token, const std::string& where) {
  return ParseColour(ctx, static_cast<const std::string&>(token), At(where, token));
}
