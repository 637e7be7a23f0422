// Helpers of the data builder tests: temporary folders, running the builder, reading outputs.
#include "built_data.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>

namespace {

// Every folder MakeTempFolder has made in this run, removed at exit by RemoveMadeFolders.
std::vector<std::string> made_folders;

// Removes every temporary folder of this run when the program ends; one that cannot be removed
// is named, and the others still go.
void RemoveMadeFolders() {
  for (const std::string& dir : made_folders) {
    std::error_code error;
    // The error_code overload reports failure instead of throwing, so one stuck folder does not
    // stop the rest from being removed.
    std::filesystem::remove_all(dir, error);
    if (error) std::fprintf(stderr, "cannot remove %s: %s\n", dir.c_str(), error.message().c_str());
  }
}

}  // namespace

std::string MakeTempFolder() {
  // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array, not a pointer
  // to a literal.
  char templ[] = "/tmp/awdn-tools-XXXXXX";
  char* dir = mkdtemp(templ);
  if (!dir) return std::string();
  // Registered once, when the first folder is recorded.
  if (made_folders.empty()) std::atexit(RemoveMadeFolders);
  made_folders.push_back(dir);
  return std::string(dir);
}

int RunBuilder(const std::string& content, const std::string& out, const std::string& options) {
  // Paths are single-quoted, but options are left unquoted, so "--only scripts,stages" splits into
  // two arguments. The log is written beside out, so out's parent must exist.
  std::string cmd = std::string("'") + AWDN_BINARY_DIR + "/awdn-build' --content '" + content +
                    "' --out '" + out + "' " + options + " 2>'" + out + ".log'";
  int status = std::system(cmd.c_str());
  // system returns a wait status. A builder killed by a signal gives -1 instead of an exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string& ContentSnapshot() {
  // The static local is initialised once, on first use. If the copy fails, it holds an empty
  // string.
  static const std::string content = [] {
    std::string dir = MakeTempFolder();
    std::string cmd = std::string("cp -rL '") + AWDN_SOURCE_DIR + "/content' '" + dir + "/'";
    return std::system(cmd.c_str()) == 0 ? dir + "/content" : std::string();
  }();
  return content;
}

const std::string& BuiltData() {
  static const std::string data = [] {
    std::string dir = MakeTempFolder() + "/data";
    // Empty when there is no content snapshot or the builder fails. Callers test for the empty
    // string.
    if (ContentSnapshot().empty() || RunBuilder(ContentSnapshot(), dir) != 0) return std::string();
    return dir;
  }();
  return data;
}

// A missing or unreadable file gives the same empty vector as an empty file.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return bytes;
}

std::vector<std::string> ListTree(const std::string& root) {
  std::vector<std::string> out;
  // A std::function, so the lambda can call itself for subfolders.
  std::function<void(const std::string&)> walk = [&](const std::string& rel) {
    DIR* d = opendir((root + "/" + rel).c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      std::string path = rel.empty() ? name : rel + "/" + name;
      struct stat st;
      // stat follows links, so linked folders are walked and linked files are listed. Dot files
      // are kept, and entries that fail stat are skipped.
      if (stat((root + "/" + path).c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode))
        walk(path);
      else
        out.push_back(path);
    }
    closedir(d);
  };
  walk("");
  // Sorted because readdir order is unspecified. This lets two trees be compared as plain vectors.
  std::sort(out.begin(), out.end());
  return out;
}

Pixels LoadPixels(const std::string& path) {
  Pixels p;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return p;
  // On a little-endian machine, ABGR8888 lays out each pixel as the bytes R, G, B, A, the order
  // Pixels expects.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return p;
  p.width = s->w;
  p.height = s->h;
  p.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  // Copied row by row because pitch can exceed width * 4.
  for (int y = 0; y < s->h; ++y)
    std::copy_n(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, s->w * 4,
                p.rgba.begin() + static_cast<size_t>(y) * s->w * 4);
  SDL_FreeSurface(s);
  return p;
}

bool HasInk(const Pixels& p, int x, int y, int w, int h) {
  // Pixels outside the image are skipped, so only the part of the rectangle inside is tested. A
  // zero or negative width or height gives false.
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (i >= 0 && j >= 0 && i < p.width && j < p.height && p.Alpha(i, j) > 0) return true;
  return false;
}
