// Platform services: the Yes/No question, folder listing by pattern, opening files by a CP932
// path, and bounded printing.
#include <SDL.h>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kit/kit_internal.h"

namespace {

constexpr int kPathSize = 1024;

// Converts a CP932 path to a UTF-8 file-system path; backslashes become slashes.
bool ToFileSystemPath(const char* path, char* out, int out_size) {
  if (Cp932ToUtf8(path, out, out_size) < 0) return false;
  for (char* p = out; *p; ++p) {
    if (*p == '\\') *p = '/';
  }
  return true;
}

bool IsRegularFile(const std::string& folder, const char* name) {
  const std::string full = folder + "/" + name;
  struct stat info;
  return stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The game names a listed file by its CP932 form and opens it by converting back, so a name is
// only usable when that round trip gives the same name on disk. Several characters share one
// CP932 code ("〜" and "～", "¥" and "\\"), and a backslash would open a subfolder. Returns
// why the name cannot be used, or nullptr with its CP932 form in `cp932`.
const char* ListedNameProblem(const std::string& name, char* cp932, int cp932_size) {
  if (Utf8ToCp932(name.c_str(), cp932, cp932_size) < 0) return "it has no CP932 form";
  char back[kPathSize];
  if (Cp932ToUtf8(cp932, back, sizeof back) < 0 || name != back) {
    return "its CP932 form names another file (a character with no CP932 code of its own)";
  }
  if (name.find('\\') != std::string::npos) return "a backslash separates folders in game paths";
  return nullptr;
}

}  // namespace

bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

int AskYesNo(const char* text, const char* caption) {
  char message[1024];
  char title[256];
  Cp932ToUtf8(text, message, sizeof message);
  Cp932ToUtf8(caption, title, sizeof title);
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {0, 0, "No"},
  };
  SDL_MessageBoxData data = {};
  data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;  // Yes, then No
  data.title = title;
  data.message = message;
  data.numbuttons = 2;
  data.buttons = buttons;
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    AppendErrorLog("the start-up question could not be shown; full screen is kept");
    return 1;
  }
  // Only an explicit No counts as No; closing the box keeps the default answer, Yes.
  return pressed == 0 ? 0 : 1;
}

int ListFolder(const char* pattern, void (*each)(const char* name, void* user), void* user) {
  char utf8[kPathSize];
  if (pattern == nullptr || !ToFileSystemPath(pattern, utf8, sizeof utf8)) return 0;
  const char* slash = std::strrchr(utf8, '/');
  const std::string folder = slash ? std::string(utf8, slash - utf8) : std::string(".");
  const char* mask = slash ? slash + 1 : utf8;
  DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
  if (dir == nullptr) return 0;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    if (fnmatch(mask, entry->d_name, FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
    if (IsRegularFile(folder, entry->d_name)) names.emplace_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());  // byte order of the UTF-8 names
  int given = 0;
  for (const std::string& name : names) {
    char cp932[kPathSize];
    const char* why = ListedNameProblem(name, cp932, sizeof cp932);
    if (why != nullptr) {
      char line[kPathSize + 128];
      std::snprintf(line, sizeof line, "skipped the file name \"%s\" in %s: %s", name.c_str(),
                    folder.c_str(), why);
      AppendErrorLogUtf8(line);
      continue;
    }
    if (each) each(cp932, user);
    ++given;
  }
  return given;
}

FILE* OpenFile(const char* path, const char* mode) {
  char utf8[kPathSize];
  if (path == nullptr || mode == nullptr || !ToFileSystemPath(path, utf8, sizeof utf8))
    return nullptr;
  if (mode[0] == 'w' || mode[0] == 'a') return OpenWriteStream(utf8, mode);
  return std::fopen(utf8, mode);
}

int PrintTo(char* buffer, int size, const char* format, ...) {
  if (buffer == nullptr || size <= 0) return 0;
  va_list args;
  va_start(args, format);
  const int wanted = std::vsnprintf(buffer, static_cast<size_t>(size), format, args);
  va_end(args);
  if (wanted < 0) {
    buffer[0] = '\0';
    return 0;
  }
  if (wanted < size) return wanted;
  // Cut: drop a lead byte whose second byte did not fit.
  int end = size - 1;
  int i = 0;
  while (i < end) i += IsCp932LeadByte(static_cast<unsigned char>(buffer[i])) ? 2 : 1;
  if (i > end) buffer[--end] = '\0';
  return end;
}
