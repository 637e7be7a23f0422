// The developer mode's live reload: F5, or with --watch a changed file in data/chr* or
// data/stage, compiles the character scripts again and restarts the current stage at once. The
// compiler's messages go to the log and onto the play screen for a few seconds. A data folder
// made by the builder carries a completion mark; there only a new mark (a finished build)
// counts, never the files coming and going while the builder works.
#include <cstring>

#include "kit/kit.h"
#include "script/check_scripts.h"
#include "script/script.h"
#include "stage/stage.h"
#include "world/assets.h"
#include "world/world.h"

namespace {

constexpr int kQuietFrames = 8;     // a burst of writes by an editor is one change
constexpr int kNoticeFrames = 300;  // about four seconds
constexpr int kNoticeLines = 14;
constexpr int kNoticeLineSize = 192;
constexpr int kNoticeLineHeight = 18;

// Folders watched by --watch, in this order.
const char* const kWatchedFolders[] = {"data/chr", "data/chrh", "data/chrg", "data/stage"};
constexpr int kStageFolder = 3;
constexpr int kWatchedFolderCount = 4;
// Written last by the builder into the data folder it has just put in place.
constexpr char kBuiltMarkPath[] = "data/.built";

struct ReloadNotice {
  int32_t frames_left;
  int32_t line_count;
  unsigned colours[kNoticeLines];
  char lines[kNoticeLines][kNoticeLineSize];
};

ReloadNotice notice;
bool watching = false;
bool change_pending = false;
int32_t quiet_frames = 0;
bool report_after_load = false;
const char* reload_cause = "";
const char* pending_cause = "a file changed";
FileStamp built_mark{};

void ClearNotice() {
  notice.frames_left = kNoticeFrames;
  notice.line_count = 0;
}

void AddNoticeLine(unsigned colour, const char* text) {
  if (notice.line_count >= kNoticeLines) return;
  notice.colours[notice.line_count] = colour;
  PrintTo(notice.lines[notice.line_count++], kNoticeLineSize, "%s", text);
}

bool EndsWith(const char* name, const char* suffix) {
  const size_t n = std::strlen(name), m = std::strlen(suffix);
  return n >= m && strcasecmp(name + n - m, suffix) == 0;
}

bool IsListedKind(const char* name) {
  for (int32_t i = 0; i < chr_file_count && i < kChrFileCapacity; ++i) {
    if (std::strcmp(chr_files[i], name) == 0) return true;
  }
  return false;
}

// Script files and stage files count; an editor's swap and backup files do not.
void NoteChange(int folder, const char* name, void*) {
  const bool stage_file =
      EndsWith(name, ".bmp") || EndsWith(name, ".myc") || EndsWith(name, ".mys");
  if (folder == kStageFolder ? !stage_file : !EndsWith(name, ".rsc")) return;
  if (folder == 0 && !IsListedKind(name)) {
    char text[kNoticeLineSize];
    PrintTo(text, sizeof text, "%s is new: start the game again to use a new kind", name);
    ClearNotice();
    AddNoticeLine(MakeColor(255, 255, 0), text);
    return;
  }
  change_pending = true;
  pending_cause = "a file changed";
  quiet_frames = 0;
}

// A new completion mark is one finished build: the folders watched were replaced with the
// whole data folder, so they are watched afresh. While there is a mark, single files coming and
// going are the builder's work and do not count.
void PollWatch() {
  const FileStamp mark = ReadFileStamp(kBuiltMarkPath);
  const bool built = !SameFileStamp(mark, built_mark);
  built_mark = mark;
  if (built) StartFolderWatch(kWatchedFolders, kWatchedFolderCount);
  PollFolderWatch(NoteChange, nullptr);
  if (!mark.present) return;
  change_pending = built;
  pending_cause = "a build finished";
  quiet_frames = kQuietFrames - 1;  // the build is complete: no writes to wait for
}

// A reload that cannot go ahead: the notice and the log say which file stopped it.
void RefuseReload(const char* path, const char* why) {
  char text[kNoticeLineSize];
  PrintTo(text, sizeof text, "%s %s; nothing was reloaded", path, why);
  ClearNotice();
  AddNoticeLine(MakeColor(255, 64, 64), text);
  AppendErrorLog(text);
}

// The stage loader ends the program when the stage has no map; a reload keeps the stage that
// runs instead.
bool StageMapReadable() {
  char path[kStagePathSize];
  FormatStagePath(path, sizeof path, world_no, stage_no, ".bmp");
  const int image = LoadPixelImage(path);
  if (image > 0) {
    FreePixelImage(image);
    return true;
  }
  RefuseReload(path, "cannot be read");
  return false;
}

// Compiling would end the program on a file it cannot open; the old scripts stay instead.
bool AllScriptFilesOpen() {
  for (int32_t i = 0; i < chr_file_count && i < kChrFileCapacity; ++i) {
    char path[kCompilePathSize];
    CharacterFilePath(i, path);
    FILE* file = OpenFile(path, "r");
    if (file == nullptr) {
      RefuseReload(path, "cannot be opened");
      return false;
    }
    std::fclose(file);
  }
  return true;
}

// The stage loader compiles the scripts again in the developer levels; the messages are read
// once it has run.
void ReloadAndRestart(const char* cause) {
  change_pending = false;
  if (!AllScriptFilesOpen() || !StageMapReadable()) return;
  reload_cause = cause;
  saved_hp = -1;
  ClearAllCharacters();
  scene = kSceneLoadStage;
  report_after_load = true;
}

void ReportReload() {
  report_after_load = false;
  const int32_t messages = compile_message_count + compile_messages_uncounted;
  ClearNotice();
  char summary[kNoticeLineSize];
  PrintTo(summary, sizeof summary,
          "%s: scripts reloaded, stage %d_%d restarted: %d files, %d "
          "commands, %d compiler messages",
          reload_cause, world_no, stage_no, CompiledScriptStore.kind_count,
          CompiledScriptStore.command_count, messages);
  AddNoticeLine(messages > 0 ? MakeColor(255, 200, 0) : MakeColor(96, 255, 96), summary);
  AppendErrorLog(summary);
  for (int32_t i = 0; i < compile_message_count; ++i) {
    const CompileMessage& m = compile_messages[i];
    const char* path = m.kind >= 0 && m.kind < kMaxKinds ? compiled_paths[m.kind] : "?";
    char line[kNoticeLineSize];
    PrintTo(line, sizeof line, "%s:%d: %s", path, m.line, m.text);
    AddNoticeLine(MakeColor(255, 255, 255), line);
  }
}

}  // namespace

void StartDeveloperWatch() {
  const int watched = StartFolderWatch(kWatchedFolders, kWatchedFolderCount);
  built_mark = ReadFileStamp(kBuiltMarkPath);
  watching = watched > 0;
  if (!watching) AppendErrorLog("--watch: the data folders cannot be watched");
}

void StopDeveloperWatch() {
  StopFolderWatch();
  watching = change_pending = report_after_load = false;
  quiet_frames = 0;
  built_mark = FileStamp{};
  notice.frames_left = 0;
}

void ServeDeveloperReload(bool active, bool key_pressed) {
  if (watching) PollWatch();
  if (!active) {
    change_pending = false;  // nothing changes outside the developer mode
    notice.frames_left = 0;
    return;
  }
  if (report_after_load) ReportReload();
  if (change_pending && ++quiet_frames >= kQuietFrames) {
    ReloadAndRestart(pending_cause);
  } else if (key_pressed) {
    ReloadAndRestart("F5");
  }
}

void DrawReloadNotice() {
  if (notice.frames_left <= 0 || notice.line_count == 0) return;
  --notice.frames_left;
  const int top = kScreenHeight - 8 - kNoticeLineHeight * notice.line_count;
  SetBlend(1, 176);
  DrawRectangle(4, top - 4, kScreenWidth - 4, kScreenHeight - 4, MakeColor(0, 0, 0), 1);
  SetBlend(0, 255);
  for (int32_t i = 0; i < notice.line_count; ++i) {
    DrawTextF(10, top + kNoticeLineHeight * i, notice.colours[i], "%s", notice.lines[i]);
  }
}

bool ReloadNoticeShown() {
  return notice.frames_left > 0 && notice.line_count > 0;
}
