// Every writable global of the engine's object files (what objdump lists in .bss and .data) must
// be either saved by the world snapshot (src/state/snapshot_list.h) or named below as outside
// the game state, with the reason. A global added to the engine without either fails here, so
// the snapshot cannot silently miss a piece of the state.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "state/snapshot_list.h"

namespace {

// AWDN_SNAPSHOT_LIST is given two macros: one for plain entries and one for entries that also
// carry a row count. Both turn an entry into its name as a string literal followed by a comma, so
// the whole list expands to the initializer of an array of names. The row count is dropped because
// this test compares names only. The trailing comma after the last entry is legal in an array
// initializer.
#define AWDN_NAME(name) #name,
// The row argument is ignored here. A table saved with any number of rows counts as saved under
// its bare name.
#define AWDN_NAME_ROWS(name, rows) #name,
// Names are later compared exactly against objdump's demangled symbol names. An entry only matches
// if it is spelled the way objdump -C prints it, for example with its "(anonymous namespace)::"
// prefix.
const char* const kSaved[] = {AWDN_SNAPSHOT_LIST(AWDN_NAME, AWDN_NAME_ROWS)};
#undef AWDN_NAME
#undef AWDN_NAME_ROWS

// Globals that are not game state: the same in every state of a run, or only about devices,
// files, drawing, logging and the work inside one frame.
const std::map<std::string, const char*> kNotState = {
    // Assets and tables fixed once the game has started.
    {"CommandTable", "vocabulary, built at start-up"},
    {"ValueTable", "vocabulary, built at start-up"},
    {"ConstantTable", "vocabulary, built at start-up"},
    {"CompiledScriptStore", "compiled when a game starts, fixed during play"},
    {"run_ops", "the compiled commands decoded for the interpreter, renewed with the store"},
    {"run_form_stamp", "which decoded commands are current, renewed with the store"},
    {"compiled_paths", "compiler bookkeeping"},
    {"command_source_kind", "where each compiled command came from, for messages"},
    {"command_source_line", "where each compiled command came from, for messages"},
    {"command_source_script", "where each compiled command came from, for messages"},
    {"(anonymous namespace)::file_script", "compiler state while a file compiles"},
    {"compile_log", "compiler messages"},
    {"compile_log_dropped", "compiler messages"},
    {"compile_messages", "compiler messages"},
    {"compile_message_count", "compiler messages"},
    {"compile_messages_uncounted", "compiler messages"},
    {"(anonymous namespace)::file_kind", "compiler state while a file compiles"},
    {"(anonymous namespace)::file_line", "compiler state while a file compiles"},
    {"(anonymous namespace)::file_path", "compiler state while a file compiles"},
    {"(anonymous namespace)::in_script", "compiler state while a file compiles"},
    {"(anonymous namespace)::log_full", "compiler messages"},
    {"(anonymous namespace)::open_loops", "compiler state while a file compiles"},
    {"(anonymous namespace)::open_loop_count", "compiler state while a file compiles"},
    {"(anonymous namespace)::loop_overflow", "compiler state while a file compiles"},
    {"(anonymous namespace)::open_ifs", "compiler state while a file compiles"},
    {"(anonymous namespace)::open_if_count", "compiler state while a file compiles"},
    {"(anonymous namespace)::if_overflow", "compiler state while a file compiles"},
    {"chr_files", "file listing made at start-up"},
    {"chr_file_count", "file listing made at start-up"},
    {"bgm_files", "file listing made at start-up"},
    {"bgm_file_count", "file listing made at start-up"},
    {"sound_handles", "sound handles loaded at start-up"},
    {"sound_count", "sound handles loaded at start-up"},
    {"sound_volume", "sound output only"},
    {"cursor_sound", "sound handle"},
    {"gacha_sound", "sound handle"},
    {"damage_sound", "sound handle"},
    {"title_image", "image handle"},
    {"titlelogo_image", "image handle"},
    {"gameover_image", "image handle"},
    {"font_image", "image handle"},
    {"fontb_image", "image handle"},
    {"sysb_image", "image handle"},
    {"player_sheet", "image handles"},
    {"block_sheet", "image handles"},
    {"backblock_sheet", "image handles"},
    {"shot_sheet", "image handles"},
    {"sys_sheet", "image handles"},
    {"chr64_sheets", "image handles"},
    {"chr128_sheets", "image handles"},
    {"portrait_images", "image handles of the character select"},
    {"difficulty_names", "written once by the boot scene"},
    {"default_key_masks", "the default bindings, never changed"},
    // Program set-up and hooks.
    {"(anonymous namespace)::start_state", "a copy of the game state, kept at start-up for resets"},
    {"scene_table", "the scene handlers (tests replace them)"},
    {"stage_music", "the music calls (tests replace them)"},
    {"title_play_sound", "the title's sound call (tests replace it)"},
    {"shell_options", "command-line options"},
    {"(anonymous namespace)::option_paths", "command-line file names made absolute at start-up"},
    {"kit_options", "run options of the kit"},
    {"kit_sdl", "window, renderer and devices"},
    // Work inside one frame: rebuilt or reset before it is read.
    {"active_list", "working list, rebuilt at the start of every frame"},
    {"active_count", "working list, rebuilt at the start of every frame"},
    {"group_lists", "working list, rebuilt at the start of every frame"},
    {"group_counts", "working list, rebuilt at the start of every frame"},
    {"block_list", "working list, rebuilt at the start of every frame"},
    {"block_count", "working list, rebuilt at the start of every frame"},
    {"draw_lists", "working list, rebuilt at the start of every frame"},
    {"draw_counts", "working list, rebuilt at the start of every frame"},
    {"(anonymous namespace)::frame_budget_left", "reset at the start of every frame"},
    {"(anonymous namespace)::walk_charge", "taken after every called command, reset every frame"},
    {"kit_wide_blend", "what the processor offers, found at start-up"},
    {"(anonymous namespace)::block_generation",
     "compared only before and after one command, to see a block handed over"},
    // Logging: what was already reported.
    {"(anonymous namespace)::frame_budget_reported", "log bookkeeping"},
    {"(anonymous namespace)::slot_reported", "log bookkeeping"},
    {"BuildWorkingLists()::reported", "log bookkeeping"},
    {"reject_line_count", "log bookkeeping"},
    {"(anonymous namespace)::site_counts", "log bookkeeping: lines per command site"},
    {"script_refusal_count", "log bookkeeping"},
    {"(anonymous namespace)::log_file", "the log file"},
    {"(anonymous namespace)::log_failed", "the log file"},
    // The data checker (a run of its own) and the developer functions of the play screen.
    {"data_check_counts", "data checker"},
    {"(anonymous namespace)::registers_player", "data checker"},
    {"(anonymous namespace)::ends_stage", "data checker"},
    {"(anonymous namespace)::uses_kind", "data checker"},
    {"(anonymous namespace)::has_script", "data checker"},
    {"(anonymous namespace)::stage_present", "data checker"},
    {"(anonymous namespace)::song_check", "data checker"},
    {"(anonymous namespace)::notice", "developer reload: the messages on screen"},
    {"(anonymous namespace)::watching", "developer reload: the folder watch"},
    {"(anonymous namespace)::change_pending", "developer reload: the folder watch"},
    {"(anonymous namespace)::quiet_frames", "developer reload: the folder watch"},
    {"(anonymous namespace)::report_after_load", "developer reload"},
    {"(anonymous namespace)::reload_cause", "developer reload"},
    {"(anonymous namespace)::picked", "developer inspector: the character shown"},
    {"(anonymous namespace)::function_key_counters", "developer function keys"},
    {"(anonymous namespace)::watch_fd", "folder watch (inotify)"},
    {"(anonymous namespace)::watch_ids", "folder watch (inotify)"},
    {"(anonymous namespace)::watch_count", "folder watch (inotify)"},
    {"(anonymous namespace)::event_buffer", "folder watch (inotify)"},
    // Drawing, text, images and sound output.
    {"blend_state", "drawing state, set before every drawing"},
    {"back_buffer", "the picture"},
    {"image_sheets", "loaded images"},
    {"image_entries", "loaded images"},
    {"(anonymous namespace)::whole_handle", "loaded images"},
    {"(anonymous namespace)::next_entry", "loaded images"},
    {"(anonymous namespace)::sheet_arena", "pixel storage of the loaded images"},
    {"(anonymous namespace)::preload", "image files being decoded at start-up"},
    {"(anonymous namespace)::pixel_images", "map bitmaps while a stage loads"},
    {"(anonymous namespace)::settings", "window settings"},
    {"(anonymous namespace)::presented_frames", "frames shown, for tests"},
    {"(anonymous namespace)::sounds", "sound output"},
    {"(anonymous namespace)::mix_lock", "sound output: the final mix"},
    {"(anonymous namespace)::out_channels", "sound output: the final mix"},
    {"(anonymous namespace)::voices_used", "sound output: the final mix"},
    {"(anonymous namespace)::limiter", "sound output: the final mix"},
    {"(anonymous namespace)::voices", "sound output: the final mix"},
    {"(anonymous namespace)::latched_keys",
     "live key taps, read once by the next pass (replays do not use them)"},
    {"(anonymous namespace)::latched_pad",
     "live pad taps, read once by the next pass (replays do not use them)"},
    {"(anonymous namespace)::sound_count", "sound output"},
    {"(anonymous namespace)::channels_used", "sound output"},
    {"(anonymous namespace)::text_size", "library font"},
    {"(anonymous namespace)::font_count", "library font"},
    {"(anonymous namespace)::fonts", "library font"},
    {"(anonymous namespace)::glyphs", "library font"},
    {"(anonymous namespace)::glyph_pool", "library font"},
    {"(anonymous namespace)::glyph_count", "library font"},
    {"(anonymous namespace)::pool_used", "library font"},
    {"(anonymous namespace)::ttf_failed", "library font"},
    {"(anonymous namespace)::debug_used", "debug text, drawn over the picture"},
    {"(anonymous namespace)::debug_text", "debug text, drawn over the picture"},
    {"(anonymous namespace)::Convert(void*, char const*, char*, int)::lock", "text conversion"},
    {"(anonymous namespace)::ToUtf8()::cd", "text conversion"},
    {"(anonymous namespace)::ToCp932()::cd", "text conversion"},
    {"(anonymous namespace)::AskQuestion()::question", "the continue prompt's text, made once"},
    {"(anonymous namespace)::ResetConfirm()::question", "the key-reset text, made once"},
    // Input devices and the replay and record files; the input of a pass is set before the pass.
    {"(anonymous namespace)::current", "the device input of this pass"},
    {"(anonymous namespace)::recorded", "record file"},
    {"(anonymous namespace)::record_file", "record file"},
    {"(anonymous namespace)::replay_file", "replay file"},
    {"(anonymous namespace)::replay_pending", "replay file"},
    {"(anonymous namespace)::replay_line", "replay file"},
    {"(anonymous namespace)::replay_line_frame", "replay file"},
    {"(anonymous namespace)::files_opened", "replay and record files"},
    {"(anonymous namespace)::input_frame", "passes counted for the replay file"},
    {"(anonymous namespace)::controller", "game pad device"},
    // Input devices: the mouse, and the pad bits a watched run gives.
    {"(anonymous namespace)::latched_buttons", "mouse input"},
    {"(anonymous namespace)::latched_wheel", "mouse input"},
    {"(anonymous namespace)::mouse", "mouse input"},
    {"(anonymous namespace)::mouse_recorded", "mouse lines of the record file"},
    {"(anonymous namespace)::record_mouse", "mouse lines of the record file"},
    {"(anonymous namespace)::replay_line_is_mouse", "mouse lines of the replay file"},
    {"(anonymous namespace)::replay_mouse", "mouse lines of the replay file"},
    {"(anonymous namespace)::pad_override",
     "pad bits of a run watched from the stage editor, set before each pass"},
    // Files the game writes and what was already reported about them.
    {"(anonymous namespace)::run_output_failed", "whether the trace or input record failed"},
    {"(anonymous namespace)::log_name", "the log file in use"},
    {"(anonymous namespace)::write_failed", "logging"},
    {"(anonymous namespace)::player_folder", "where a player's links may lead"},
    {"(anonymous namespace)::saved", "what the save file held at the last read or write"},
    {"(anonymous namespace)::told_stderr", "what was already reported"},
    {"(anonymous namespace)::pending_line", "start-up messages waiting for the log"},
    {"(anonymous namespace)::pending_line_set", "start-up messages waiting for the log"},
    {"(anonymous namespace)::noted_line", "stage messages naming their source line"},
    {"(anonymous namespace)::noted_path", "stage messages naming their source line"},
    {"(anonymous namespace)::noted_where", "stage messages naming their source line"},
    {"script_log_quiet", "logging"},
    {"(anonymous namespace)::request", "the --stage start, taken once when the title is set up"},
    // Checks outside play: the reach check's scratch space, the script and data checkers.
    {"(anonymous namespace)::cell_flags", "reach check scratch space"},
    {"(anonymous namespace)::queue", "reach check scratch space"},
    {"(anonymous namespace)::seen", "reach check scratch space"},
    {"(anonymous namespace)::bridges", "reach check input, made per check"},
    {"(anonymous namespace)::facts", "reach check input, made per check"},
    {"(anonymous namespace)::goals", "reach check input, made per check"},
    {"(anonymous namespace)::map_cells", "reach check input, made per check"},
    {"(anonymous namespace)::remembered", "the data checker"},
    {"(anonymous namespace)::remembered_count", "the data checker"},
    {"(anonymous namespace)::stages", "the data checker"},
    {"script_findings", "the script checker"},
    {"script_finding_count", "the script checker"},
    {"script_findings_uncounted", "the script checker"},
    // Developer functions of the play screen.
    {"(anonymous namespace)::shown", "whether the inspector panel is drawn"},
    {"(anonymous namespace)::built_mark", "the live reload's completion mark"},
    {"(anonymous namespace)::pending_cause", "the live reload's cause, shown on screen"},
    // The stage editor: its own model, view, undo history and search, not the game's.
    {"(anonymous namespace)::back_count", "the stage editor"},
    {"(anonymous namespace)::backs", "the stage editor"},
    {"(anonymous namespace)::cursor", "the stage editor"},
    {"(anonymous namespace)::drag", "the stage editor"},
    {"(anonymous namespace)::escape_down", "the stage editor"},
    {"(anonymous namespace)::found", "the stage editor"},
    {"(anonymous namespace)::heroine_index", "the stage editor"},
    {"(anonymous namespace)::keys_down", "the stage editor"},
    {"(anonymous namespace)::keys_fresh", "the stage editor"},
    {"(anonymous namespace)::keys_pressed", "the stage editor"},
    {"(anonymous namespace)::last", "the stage editor"},
    {"(anonymous namespace)::marked", "the stage editor"},
    {"(anonymous namespace)::marked_steps", "the stage editor"},
    {"(anonymous namespace)::message", "the stage editor"},
    {"(anonymous namespace)::message_error", "the stage editor"},
    {"(anonymous namespace)::message_frames", "the stage editor"},
    {"(anonymous namespace)::obj_changes", "the stage editor"},
    {"(anonymous namespace)::obj_used", "the stage editor"},
    {"(anonymous namespace)::open_depth", "the stage editor"},
    {"(anonymous namespace)::open_panel", "the stage editor"},
    {"(anonymous namespace)::pictures", "the stage editor"},
    {"(anonymous namespace)::play_from", "the stage editor"},
    {"(anonymous namespace)::play_just_started", "the stage editor"},
    {"(anonymous namespace)::play_stage", "the stage editor"},
    {"(anonymous namespace)::play_world", "the stage editor"},
    {"(anonymous namespace)::quit_armed", "the stage editor"},
    {"(anonymous namespace)::run_bits", "the stage editor"},
    {"(anonymous namespace)::run_count", "the stage editor"},
    {"(anonymous namespace)::search", "the stage editor"},
    {"(anonymous namespace)::search_heroine", "the stage editor"},
    {"(anonymous namespace)::search_level", "the stage editor"},
    {"(anonymous namespace)::session", "the stage editor"},
    {"(anonymous namespace)::stall_col", "the stage editor"},
    {"(anonymous namespace)::stall_marked", "the stage editor"},
    {"(anonymous namespace)::stall_row", "the stage editor"},
    {"(anonymous namespace)::start_col", "the stage editor"},
    {"(anonymous namespace)::start_row", "the stage editor"},
    {"(anonymous namespace)::step_count", "the stage editor"},
    {"(anonymous namespace)::step_done", "the stage editor"},
    {"(anonymous namespace)::steps", "the stage editor"},
    {"(anonymous namespace)::tile_changes", "the stage editor"},
    {"(anonymous namespace)::tile_used", "the stage editor"},
    {"ed_files", "the stage editor"},
    {"ed_search_seconds", "the stage editor"},
    {"ed_show_help", "the stage editor"},
    {"ed_stage", "the stage editor"},
    {"ed_view", "the stage editor"},
};

// One data symbol found in an object file. `name` is the demangled symbol that is looked up in
// kSaved and kNotState. `object` is only the file's base name, used in failure messages.
struct Global {
  // Two objects may report the same name, such as a file-local static with the same spelling in
  // two files. Each is a separate Global, but both are judged by the one name.
  std::string name, object;
};

// The data objects of writable sections in one object file, demangled.
std::vector<Global> WritableGlobals(const std::string& object) {
  // Stays empty when objdump cannot be started. The caller's floor on the total number of globals
  // catches that case.
  std::vector<Global> found;
  // -t prints the symbol table and -C demangles C++ names. The object path is wrapped in single
  // quotes so that spaces in it reach objdump as one argument. Error output is discarded, so a
  // missing objdump or an unreadable file just yields no lines.
  const std::string command = "objdump -t -C '" + object + "' 2>/dev/null";
  // The command runs through the shell. A missing objdump usually still gives a valid pipe that
  // produces nothing, rather than a null pointer.
  FILE* pipe = popen(command.c_str(), "r");
  // Returning an empty list here means this object contributes no globals. It does not fail the
  // test on its own.
  if (pipe == nullptr) return found;
  // Holds one line of objdump output. Symbol lines are far shorter than this buffer.
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    // "ADDRESS FLAGS(7) SECTION\tSIZE NAME"
    std::string line(buffer);
    // Removing the newline matters because the name is later taken to the end of the line. Without
    // this, every name would end in '\n' and match nothing in either list.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // This fixed-column parse assumes 64-bit addresses: 16 hex digits, a space at index 16, seven
    // flag characters at 17..23, a space at 24, and the section starting at 25. 'O' among the
    // flags marks a data object, so function symbols, file symbols and section symbols are
    // skipped. Headers and blank lines are shorter than 26 characters and are dropped. Example:
    // "0000000000001234 l     O .bss\t0000000000000008 counter" passes, because index 16 is a
    // space and the flags "l     O" contain 'O'.
    if (line.size() < 26 || line[16] != ' ' || line.substr(17, 7).find('O') == std::string::npos)
      continue;
    // The tab ends the section name and starts the size field. The search begins at 25 so only a
    // tab after the flags can match.
    const size_t tab = line.find('\t', 25);
    // A line with no tab after column 25 has no size and name fields. It is skipped.
    if (tab == std::string::npos) continue;
    // In the example above this yields ".bss".
    const std::string section = line.substr(25, tab - 25);
    // Using rfind(prefix, 0) == 0 tests whether the section starts with the prefix. So .bss, .data
    // and per-symbol sections such as .bss.counter or .data.table all count as writable. Sections
    // starting with .data.rel.ro are excluded because they are only written by relocation at load
    // and are read-only afterwards. Sections such as .rodata never start with either prefix.
    const bool writable = (section.rfind(".bss", 0) == 0 || section.rfind(".data", 0) == 0) &&
                          section.rfind(".data.rel.ro", 0) != 0;
    // After the tab comes the size in hex, then a space, then the name. The first space after the
    // tab therefore ends the size field.
    const size_t space = line.find(' ', tab + 1);
    // Read-only symbols and lines with no name field are dropped here.
    if (!writable || space == std::string::npos) continue;
    // The name runs to the end of the line rather than to the next space. Demangled names can
    // contain spaces, as in "(anonymous namespace)::Convert(void*, char const*, char*,
    // int)::lock".
    std::string name = line.substr(space + 1);
    // objdump prints ".hidden " (8 characters) before symbols with hidden visibility. It is
    // stripped so that such a symbol matches its plain name in the lists.
    if (name.rfind(".hidden ", 0) == 0) name = name.substr(8);
    // Compiler and sanitizer bookkeeping, and the guards of function-local statics.
    if (name.empty() || name[0] == '.' || name.rfind("__", 0) == 0 ||
        name.rfind("DW.ref.", 0) == 0 || name.rfind("guard variable for ", 0) == 0)
      continue;
    // If the path has no '/', find_last_of returns npos, and npos + 1 wraps to 0, so the whole
    // path is kept.
    found.push_back({name, object.substr(object.find_last_of('/') + 1)});
  }
  // pclose waits for objdump to finish. Its exit status is not checked, so a failed run shows only
  // as a low global count.
  pclose(pipe);
  // Duplicates within one object are kept. Each one is counted and checked by the caller.
  return found;
}

// The check runs in both directions. Every writable global found must be classified exactly once,
// and every name in the snapshot list must still exist in some object.
TEST(SnapshotGlobals, EveryWritableGlobalIsSavedOrKnownNotToBeState) {
  // AWDN_ENGINE_OBJECTS is a path given at build time. It names a text file with one object file
  // path per line.
  std::ifstream list(AWDN_ENGINE_OBJECTS);
  // Stops the test here, because without the list no object could be checked and the floors below
  // would only report a misleading count.
  ASSERT_TRUE(list) << "no list of the engine's objects at " << AWDN_ENGINE_OBJECTS;
  // Built once so that each lookup per symbol is a set search rather than a scan of the array.
  const std::set<std::string> saved(std::begin(kSaved), std::end(kSaved));
  std::string object;
  // These counters only feed the sanity floors at the end. They show that objdump actually
  // produced symbols to check.
  int objects = 0, globals = 0;
  // Collects every name found across all objects, for the reverse check that snapshot entries
  // still exist.
  std::set<std::string> seen;
  while (std::getline(list, object)) {
    // Skipping blank lines, such as one left by a trailing newline, keeps them out of the object
    // count and out of objdump.
    if (object.empty()) continue;
    // Counts only the non-blank lines that were handed to objdump.
    ++objects;
    // Runs objdump once per object file. The same name found in several objects is checked each
    // time, against the same one entry.
    for (const Global& g : WritableGlobals(object)) {
      // Counts duplicates too. The floor below only needs evidence that the symbol tables were
      // read.
      ++globals;
      // A name seen in any object counts as found for the reverse check.
      seen.insert(g.name);
      // EXPECT rather than ASSERT, so one run reports every unclassified global at once. The
      // message names the object file to show where the global lives.
      EXPECT_TRUE(saved.count(g.name) || kNotState.count(g.name))
          << g.name << " (" << g.object << ") is neither in the world snapshot "
          << "(src/state/snapshot_list.h) nor in this test's list of globals that are not game "
          << "state: add it to one of them";
      // A name in both lists would leave it unclear whether it is state. That is rejected too, so
      // each global has exactly one place.
      EXPECT_FALSE(saved.count(g.name) && kNotState.count(g.name)) << g.name << " is in both";
    }
  }
  // Guards against a vacuous pass. An empty or wrong object list would check nothing and report no
  // failures.
  ASSERT_GT(objects, 20) << "the engine's object list is empty";
  // If objdump is missing, the shell prints nothing, every object yields zero globals, and the
  // loop passes silently. This floor turns that case into a failure.
  ASSERT_GT(globals, 100) << "objdump found no globals; is binutils installed?";
  // Every name the snapshot lists is a global of the engine (a renamed one shows here).
  for (const std::string& name : saved) EXPECT_TRUE(seen.count(name)) << name << " not found";
}

}  // namespace
