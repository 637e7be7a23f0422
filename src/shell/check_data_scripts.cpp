// The data checker's scripts: every character file compiled at the three levels as a game start
// does, with the script checks' findings (the compiler's messages and the mistakes it lets
// through) by file and line; listing limits; files of a level folder
// that the game never reads; image cells outside their sheet; and what the first level's
// scripts tell the stage checks (who registers a player, ends the stage, makes other kinds).
#include <cstring>

#include "kit/kit.h"
#include "script/check_scripts.h"
#include "script/script.h"
#include "shell/check_data.h"
#include "shell/scenes.h"
#include "world/assets.h"
#include "world/world.h"

namespace {

constexpr const char* kLevelFolders[kDifficultyCount] = {"./data/chr/", "./data/chrh/",
                                                         "./data/chrg/"};
constexpr int kConstantNameSize = 32;
constexpr int kShotColumnsPerGroup = 4;

bool registers_player[kMaxKinds];
bool ends_stage[kMaxKinds];
bool uses_kind[kMaxKinds][kMaxKinds];
bool has_script[kMaxKinds][kMaxScripts];

bool InLevelZeroFolder(int32_t kind) {
  return kind >= 0 && kind < kMaxKinds &&
         std::strncmp(compiled_paths[kind], kLevelFolders[0], std::strlen(kLevelFolders[0])) == 0;
}

// ---- Listing ------------------------------------------------------------------------------
struct ListingCheck {
  const char* folder;
  int seen;
};

void CheckChrName(const char* name, void* user) {
  ListingCheck& check = *static_cast<ListingCheck*>(user);
  char path[kCompilePathSize];
  PrintTo(path, sizeof path, "%s%s", check.folder, name);
  const size_t length = std::strlen(name);
  if (length >= static_cast<size_t>(kFileNameSize)) {
    ReportDataProblem(path, 0, "the name is %d bytes or longer; the game skips the file",
                      kFileNameSize);
    return;
  }
  ++check.seen;
  if (check.seen > kChrFileCapacity) {
    ReportDataProblem(path, 0, "only %d character files are listed; the game skips this one",
                      kChrFileCapacity);
  } else if (check.seen > kMaxKinds) {
    ReportDataProblem(path, 0, "only %d character kinds fit; the game does not compile this one",
                      kMaxKinds);
  } else if (length >= static_cast<size_t>(kConstantNameSize)) {
    ReportDataWarning(path, 0,
                      "names of %d bytes or more are no script constants: stages can place "
                      "this kind, scripts cannot name it",
                      kConstantNameSize);
  }
}

// A file of a harder level replaces the file of the same name in data/chr; others are unread.
void CheckLevelOnlyName(const char* name, void* user) {
  for (int32_t i = 0; i < chr_file_count && i < kChrFileCapacity; ++i) {
    if (std::strcmp(chr_files[i], name) == 0) return;
  }
  char path[kCompilePathSize];
  PrintTo(path, sizeof path, "%s%s", static_cast<const char*>(user), name);
  ReportDataWarning(path, 0,
                    "never read: the kinds come from data/chr, and it has no file of this name");
}

// ---- Compiler messages ----------------------------------------------------------------------
void ReportUnreadable(int level, int index) {
  char path[kCompilePathSize];
  PrintTo(path, sizeof path, "%s%s", kLevelFolders[level], chr_files[index]);
  if (FILE* file = OpenFile(path, "r")) {
    std::fclose(file);  // the level's own file opens, so the one that failed is data/chr's
    PrintTo(path, sizeof path, "%s%s", kLevelFolders[0], chr_files[index]);
  }
  ReportDataProblem(path, 0,
                    "cannot be opened; a game start at level %s ends the program here (the files "
                    "after it are not checked at this level)",
                    difficulty_names[level]);
}

// Findings about data/chr files are mostly the same at every level; they are reported at level
// 0, and at a harder level only when they differ (a script that names another kind's script,
// whose file that level replaces).
constexpr int kMaxRemembered = kMaxScriptFindings;
uint64_t remembered[kMaxRemembered];
int32_t remembered_count = 0;

// The hash of a finding's file, line and text without its digits: the compiler's messages name
// the index of the command, which differs between levels for the same line.
uint64_t FindingHash(const char* path, const ScriptFinding& f) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
      if (*p < '0' || *p > '9') h = (h ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    }
    h = (h ^ 0xff) * 1099511628211ull;
  };
  mix(path);
  h = (h ^ static_cast<uint32_t>(f.line)) * 1099511628211ull;
  mix(f.text);
  return h;
}

bool Remembered(uint64_t h) {
  for (int32_t i = 0; i < remembered_count; ++i) {
    if (remembered[i] == h) return true;
  }
  return false;
}

void ReportScriptFindings(int level) {
  if (level == 0) remembered_count = 0;
  CollectScriptFindings();
  for (int32_t i = 0; i < script_finding_count; ++i) {
    const ScriptFinding& f = script_findings[i];
    const char* path = (f.kind >= 0 && f.kind < kMaxKinds) ? compiled_paths[f.kind] : "./data/chr";
    if (!InLevelZeroFolder(f.kind)) {
      ReportDataFinding(f.warning, path, f.line, f.text);
      continue;
    }
    const uint64_t h = FindingHash(path, f);
    if (level == 0) {
      if (remembered_count < kMaxRemembered) remembered[remembered_count++] = h;
      ReportDataFinding(f.warning, path, f.line, f.text);
    } else if (!Remembered(h)) {
      char text[kScriptFindingSize + 64];
      PrintTo(text, sizeof text, "%s (at level %s only)", f.text, difficulty_names[level]);
      ReportDataFinding(f.warning, path, f.line, text);
    }
  }
  const int32_t more = compile_messages_uncounted + script_findings_uncounted;
  if (more > 0) {
    ReportDataProblem(kLevelFolders[level], 0, "%d more findings at level %s", more,
                      difficulty_names[level]);
  }
}

// ---- Image cells ------------------------------------------------------------------------------
bool FindGrid(int32_t image_id, SheetGrid* grid) {
  for (int i = 0; i < SheetGridCount(); ++i) {
    *grid = SheetGridAt(i);
    if (grid->image_id >= 0 && grid->image_id == image_id) return true;
  }
  return false;
}

bool Literal(const ScriptCommand& c, int arg, int32_t* value) {
  if (c.args[arg].kind != 1) return false;
  *value = c.args[arg].value;
  return true;
}

// What a script has set so far: its image sheet and first column, when known as literals.
struct ImageState {
  int32_t image_id;  // -1 unknown
  int32_t column;    // -1 unknown
};

void WarnCell(int32_t c, const SheetGrid& grid, int32_t column, int32_t row, const char* what) {
  const int32_t kind = command_source_kind[c];
  ReportDataWarning(compiled_paths[kind], command_source_line[c],
                    "%s (%d, %d) is outside %s (%d x %d cells); nothing is drawn there", what,
                    column, row, grid.path, grid.columns, grid.rows);
}

void CheckImageCommand(int32_t c, ImageState& state) {
  const ScriptCommand& cmd = CompiledScriptStore.commands[c];
  int32_t a = 0, b = 0, cells = 0, group = 0, image = 0;
  SheetGrid grid{};
  if (cmd.handler == PFSF_S_SetImageId) {
    state.image_id = Literal(cmd, 0, &a) ? a : -1;
    if (state.image_id >= 0 && !FindGrid(state.image_id, &grid)) {
      ReportDataWarning(compiled_paths[command_source_kind[c]], command_source_line[c],
                        "image ID %d has no sheet; the character draws nothing", a);
    }
  } else if (cmd.handler == PFSF_S_SetImageRect) {
    if (Literal(cmd, 0, &a) && a >= 0) state.column = a;
    if (!FindGrid(state.image_id, &grid) || !Literal(cmd, 0, &a) || !Literal(cmd, 1, &b)) return;
    if (a >= grid.columns || b >= grid.rows) WarnCell(c, grid, a, b, "image cell");
  } else if (cmd.handler == PFSF_S_SetAnimation) {
    if (!FindGrid(state.image_id, &grid) || state.column < 0 || !Literal(cmd, 0, &a) || a == 0 ||
        !Literal(cmd, 2, &cells) || cells <= 0 || state.column + cells <= grid.columns) {
      return;
    }
    WarnCell(c, grid, state.column + cells - 1, 0, "the animation's last column, cell");
  } else if (cmd.handler == PFSF_S_CreateShot) {
    if (!Literal(cmd, 8, &a) || !Literal(cmd, 9, &b) || !Literal(cmd, 10, &image) ||
        !FindGrid(image, &grid)) {
      return;
    }
    if (Literal(cmd, 11, &group) && (group == 0 || group == 1)) a += kShotColumnsPerGroup * group;
    if (a >= grid.columns || b >= grid.rows) WarnCell(c, grid, a, b, "the shot's image cell");
  }
}

// Walks the store in source order; what a script sets is forgotten at its "#end" and at the
// start of the next file. Files of data/chr are only walked at level 0.
void CheckImageCells(int level) {
  ImageState state{-1, -1};
  int32_t kind = -1;
  for (int32_t c = 0; c < CompiledScriptStore.command_count; ++c) {
    if (command_source_kind[c] != kind) {
      kind = command_source_kind[c];
      state = ImageState{-1, -1};
    }
    if (kind < 0 || (level > 0 && InLevelZeroFolder(kind))) continue;
    if (CompiledScriptStore.commands[c].handler == PFSF_S_EndTask) {
      state = ImageState{-1, -1};
      continue;
    }
    CheckImageCommand(c, state);
  }
}

// ---- What the stage checks need -------------------------------------------------------------
void NoteUse(int32_t kind, const ScriptCommand& cmd, int arg) {
  int32_t other = 0;
  if (Literal(cmd, arg, &other) && other >= 0 && other < kMaxKinds) uses_kind[kind][other] = true;
}

void ScanKindFacts() {
  std::memset(registers_player, 0, sizeof registers_player);
  std::memset(ends_stage, 0, sizeof ends_stage);
  std::memset(uses_kind, 0, sizeof uses_kind);
  for (int32_t c = 0; c < CompiledScriptStore.command_count; ++c) {
    const int32_t kind = command_source_kind[c];
    if (kind < 0 || kind >= kMaxKinds) continue;
    const ScriptCommand& cmd = CompiledScriptStore.commands[c];
    if (cmd.handler == PFSF_S_RegisterPlayer) registers_player[kind] = true;
    if (cmd.handler == PFSF_S_StageClear || cmd.handler == PFSF_S_WorldClear ||
        cmd.handler == PFSF_S_GameClear) {
      ends_stage[kind] = true;
    }
    if (cmd.handler == PFSF_S_CreateChar) NoteUse(kind, cmd, 0);
    if (cmd.handler == PFSF_S_CreateShot) NoteUse(kind, cmd, 12);
    if (cmd.handler == PFSF_S_StartCharTask) NoteUse(kind, cmd, 1);
  }
  for (int32_t k = 0; k < kMaxKinds; ++k) {
    for (int32_t s = 0; s < kMaxScripts; ++s) {
      has_script[k][s] =
          k < CompiledScriptStore.kind_count && CompiledScriptStore.script_start[k][s] >= 0;
    }
  }
}

void CompileLevel(int level) {
  difficulty = level;
  const int unreadable = CompileCharacterFilesForChecking();
  data_check_counts.script_files += CompiledScriptStore.kind_count;
  ReportScriptFindings(level);
  if (unreadable >= 0) ReportUnreadable(level, unreadable);
  CheckImageCells(level);
}

}  // namespace

void CheckDataScripts() {
  WriteDifficultyNames();  // the findings of a level name it; no boot scene has run
  ListFilesAndRegisterVocabulary(false);
  ListingCheck listing{kLevelFolders[0], 0};
  ListFolder("./data/chr/*.rsc", CheckChrName, &listing);
  if (listing.seen == 0) {
    ReportDataProblem("./data/chr", 0, "no character script files (*.rsc); nothing can be placed");
  }
  ListFolder("./data/chrh/*.rsc", CheckLevelOnlyName, const_cast<char*>(kLevelFolders[1]));
  ListFolder("./data/chrg/*.rsc", CheckLevelOnlyName, const_cast<char*>(kLevelFolders[2]));
  CompileLevel(0);
  ScanKindFacts();
  CompileLevel(1);
  CompileLevel(2);
  // The stage checks look kinds up in the store: the first level's, whatever the others hit.
  difficulty = 0;
  ClearScriptStore();
  CompileCharacterFiles();
}

bool KindRegistersPlayer(int32_t kind) {
  return kind >= 0 && kind < kMaxKinds && registers_player[kind];
}

bool KindEndsStage(int32_t kind) {
  return kind >= 0 && kind < kMaxKinds && ends_stage[kind];
}

bool KindUsesKind(int32_t kind, int32_t other) {
  return kind >= 0 && kind < kMaxKinds && other >= 0 && other < kMaxKinds && uses_kind[kind][other];
}

bool KindHasScript(int32_t kind, int32_t script) {
  return kind >= 0 && kind < kMaxKinds && script >= 0 && script < kMaxScripts &&
         has_script[kind][script];
}
