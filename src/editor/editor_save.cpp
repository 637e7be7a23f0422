// Saving the edited stage: data/stage/W_S.bmp, .myc and .mys, and with a content folder the
// source text content/stage/W_S.stage written over the text as it was opened. Every file is
// written in full to a temporary file beside it first; only when all of them are on disk are
// they renamed over the old ones, so a failed or interrupted save leaves the old stage whole.
// The source map beside them (W_S.source) is then made again from the saved text, or removed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/editor_internal.h"
#include "kit/kit.h"

namespace {

struct PendingFile {
  std::string path;
  std::string bytes;
};

std::string ToCp932Text(const std::string& utf8) {
  std::string out(utf8.size() * 2 + 16, '\0');
  const int n = Utf8ToCp932(utf8.c_str(), out.data(), static_cast<int>(out.size()));
  out.resize(n < 0 ? 0 : std::strlen(out.c_str()));
  return out;
}

void SaveFailed(const char* what, const std::string& path, int error_number) {
  char message[kEdPathSize * 2];
  PrintTo(message, sizeof message, "save failed: %s %s: %s; nothing was changed on disk", what,
          path.c_str(), std::strerror(error_number));
  EdMessage(message, true);
}

// Writes `bytes` into a new file of a unique name beside `path` ("<folder>/.<name>.XXXXXX", made
// exclusively, never through a link); its name goes to `temp`. False with errno on a failure,
// and nothing is left behind then.
bool WriteUniqueTemporary(const std::string& path, const std::string& bytes, std::string* temp) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = folder + "/." + name + ".XXXXXX";
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = fchmod(fd, 0644) == 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  const int error_number = errno;
  ok = close(fd) == 0 && ok;
  if (!ok) {
    std::remove(pattern.c_str());
    errno = error_number ? error_number : EIO;
    return false;
  }
  *temp = pattern;
  return true;
}

bool WriteTemporary(const PendingFile& file, std::string* temp) {
  if (WriteUniqueTemporary(file.path, file.bytes, temp)) return true;
  SaveFailed("cannot write", file.path, errno);
  return false;
}

// The files of the stage as they are now.
bool CollectFiles(std::vector<PendingFile>* files) {
  StageData data;
  StageOrigins origins;
  EdToStageData(&data, &origins);
  const std::vector<uint8_t> bmp = StageBmpBytes(data);
  files->push_back({std::string(ed_files.data_base) + ".bmp", std::string(bmp.begin(), bmp.end())});
  files->push_back({std::string(ed_files.data_base) + ".myc", ToCp932Text(StageMycText(data))});
  files->push_back({std::string(ed_files.data_base) + ".mys", ToCp932Text(StageMysText(data))});
  if (!ed_files.text_ok || ed_files.text_path[0] == '\0') return true;
  if (ed_files.text.lines.empty()) {  // a new text opens with its name
    StageTextError unused;
    ParseStageText("; Stage " + std::string(ed_files.name) + ", made in the stage editor\n",
                   &ed_files.text, &unused);
  }
  std::string text, error;
  if (!WriteStageText(ed_files.text, data, origins, &text, &error)) {
    char message[kEdPathSize * 2];
    PrintTo(message, sizeof message, "save failed: %s: %s", ed_files.text_path, error.c_str());
    EdMessage(message, true);
    return false;
  }
  files->push_back({ed_files.text_path, text});
  return true;
}

// The source map of a saved text (see StageSourceMapText); false when it cannot be made.
bool SourceMapOf(const std::string& text, std::string* map) {
  StageText parsed;
  StageData data;
  StageSource source;
  StageTextError unused;
  if (!ParseStageText(text, &parsed, &unused) || !CompileStageText(parsed, &data, &unused, &source))
    return false;
  const std::string base = ed_files.data_base;
  const std::string folder = base.substr(0, base.rfind('/') + 1) + ".";
  char real_text[PATH_MAX], real_folder[PATH_MAX];
  if (realpath(ed_files.text_path, real_text) == nullptr ||
      realpath(folder.c_str(), real_folder) == nullptr)
    return false;
  // shown as the builder shows it: "content/stage/W_S.stage", whichever folder the game runs in
  std::string shown = ed_files.text_path;
  while (shown.rfind("../", 0) == 0) shown.erase(0, 3);
  *map = ToCp932Text(StageSourceMapText(StageRelativePath(real_folder, real_text), shown, source));
  return !map->empty();
}

// The source map beside the data files (data/stage/W_S.source, which the game's messages use to
// name source lines) is made again from the text just saved; without a saved text the old one
// no longer fits the files and is removed.
void RenewSourceMap(const std::vector<PendingFile>& files) {
  const std::string path = std::string(ed_files.data_base) + ".source";
  std::string map;
  if (files.size() > 3 && SourceMapOf(files[3].bytes, &map)) {
    std::string tmp;
    if (WriteUniqueTemporary(path, map, &tmp)) {
      if (std::rename(tmp.c_str(), path.c_str()) == 0) return;
      std::remove(tmp.c_str());
    }
  }
  std::remove(path.c_str());
}

}  // namespace

bool EdWriteDataFilesTo(const char* base) {
  StageData data;
  StageOrigins origins;
  EdToStageData(&data, &origins);
  const std::vector<uint8_t> bmp = StageBmpBytes(data);
  const PendingFile files[3] = {{std::string(base) + ".bmp", std::string(bmp.begin(), bmp.end())},
                                {std::string(base) + ".myc", ToCp932Text(StageMycText(data))},
                                {std::string(base) + ".mys", ToCp932Text(StageMysText(data))}};
  for (const PendingFile& f : files) {
    FILE* out = OpenFile(f.path.c_str(), "wb");
    if (!out) return false;
    const bool ok = std::fwrite(f.bytes.data(), 1, f.bytes.size(), out) == f.bytes.size();
    if (std::fclose(out) != 0 || !ok) return false;
  }
  return true;
}

bool EdSave() {
  std::vector<PendingFile> files;
  if (!CollectFiles(&files)) return false;
  size_t written = 0;
  std::vector<std::string> temps(files.size());
  for (; written < files.size(); ++written)
    if (!WriteTemporary(files[written], &temps[written])) break;
  if (written < files.size()) {
    for (size_t i = 0; i < written; ++i) std::remove(temps[i].c_str());
    return false;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    const PendingFile& file = files[i];
    if (std::rename(temps[i].c_str(), file.path.c_str()) != 0) {
      SaveFailed("cannot rename", file.path, errno);
      return false;
    }
  }
  RenewSourceMap(files);
  ed_files.dirty = false;
  char message[kEdPathSize * 2];
  PrintTo(message, sizeof message, "saved %s.bmp .myc .mys%s%s", ed_files.data_base,
          files.size() > 3 ? " and " : "", files.size() > 3 ? ed_files.text_path : "");
  EdMessage(message);
  return true;
}
