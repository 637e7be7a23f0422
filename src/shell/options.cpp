// The command-line options for players and automated runs.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "shell/shell.h"

// The single set of options the rest of the program reads; the -1 defaults of heroine and level
// mark "not given" until ParseOptions has checked them against --stage.
ShellOptions shell_options;

namespace {

// Takes only a whole, non-negative decimal number and leaves *value untouched on failure: null or
// empty text, trailing characters ("12x"), overflow and negatives all fail, while leading spaces
// and a '+' still pass as strtol takes them.
bool ParseLong(const char* text, long* value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  // strtol sets errno only on a range error, so a stale errno from an earlier call would otherwise
  // refuse a valid number.
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < 0) return false;
  *value = v;
  return true;
}

// "N:FILE" with N a pass number.
bool ParseScreenshot(const char* text, ShellOptions* options) {
  // The first colon splits the text, so the path may hold colons of its own: "5:a:b.png" asks for
  // pass 5 into "a:b.png"; a null text, no colon, an empty path or a full list fails.
  const char* colon = text ? std::strchr(text, ':') : nullptr;
  if (colon == nullptr || colon[1] == '\0' || options->screenshot_count == kMaxScreenshots) {
    return false;
  }
  char number[32];
  const size_t length = static_cast<size_t>(colon - text);
  // An empty number (":x.png") or one of 32 or more characters is refused before it is copied, so
  // the terminator always fits.
  if (length == 0 || length >= sizeof number) return false;
  std::memcpy(number, text, length);
  number[length] = '\0';
  long frame = 0;
  if (!ParseLong(number, &frame)) return false;
  // The path points into the command-line text itself, after the colon.
  options->screenshots[options->screenshot_count++] = ScreenshotRequest{frame, colon + 1};
  return true;
}

// "W_S": two plain decimal numbers (no sign, no leading zero) as stage files are named.
bool ParseStage(const char* text, ShellOptions* options) {
  // Each number takes at most four digits: "12345_1" stops after "1234" and then finds '5' where
  // '_' must be, so it fails; "1_12" gives world 1, stage 12.
  int numbers[2] = {0, 0};
  const char* p = text;
  for (int i = 0; i < 2; ++i) {
    const char* start = p;
    while (*p >= '0' && *p <= '9' && p - start < 4) numbers[i] = numbers[i] * 10 + (*p++ - '0');
    // No digits at all ("_1", "1_") fails, and so does a leading zero on a longer number ("01_1"),
    // while a lone "0" passes, as in "0_0".
    if (p == start || (*start == '0' && p - start > 1)) return false;
    if (i == 0 && *p++ != '_') return false;
  }
  if (*p != '\0') return false;
  options->start_world = numbers[0];
  options->start_stage = numbers[1];
  return true;
}

// Only the exact lowercase names are taken; "Mina" fails.
bool ParseHeroine(const char* text, ShellOptions* options) {
  if (std::strcmp(text, "mina") == 0) {
    options->heroine = 0;
  } else if (std::strcmp(text, "rutile") == 0) {
    options->heroine = 1;
  } else {
    return false;
  }
  return true;
}

// Options that take a value; false when the value is missing or bad.
bool ParseValueOption(const char* name, const char* value, ShellOptions* options) {
  // `value` is null when the option was the last argument, and each branch refuses that before
  // using it.
  long number = 0;
  if (std::strcmp(name, "--frames") == 0) {
    if (!ParseLong(value, &number)) return false;
    options->frames = number;
  } else if (std::strcmp(name, "--seed") == 0) {
    // The upper bound keeps the number within what a 32-bit unsigned seed holds before the cast.
    if (!ParseLong(value, &number) || number > 0xFFFFFFFFL) return false;
    options->seed = static_cast<unsigned>(number);
  } else if (std::strcmp(name, "--difficulty") == 0) {
    // Negatives are already refused by ParseLong, so the range is 0 to 2.
    if (!ParseLong(value, &number) || number > 2) return false;
    options->difficulty = static_cast<int>(number);
  } else if (std::strcmp(name, "--level") == 0) {
    if (!ParseLong(value, &number) || number > 2) return false;
    options->level = static_cast<int>(number);
  } else if (std::strcmp(name, "--search-seconds") == 0) {
    // Between one second and one day.
    if (!ParseLong(value, &number) || number < 1 || number > 86400) return false;
    options->search_seconds = static_cast<int>(number);
  } else if (std::strcmp(name, "--screenshot") == 0) {
    return ParseScreenshot(value, options);
  } else if (std::strcmp(name, "--edit") == 0) {
    if (value == nullptr || *value == '\0') return false;
    options->edit_stage = value;
  } else if (std::strcmp(name, "--stage") == 0) {
    return value != nullptr && ParseStage(value, options);
  } else if (std::strcmp(name, "--heroine") == 0) {
    return value != nullptr && ParseHeroine(value, options);
  } else {
    // Only --input, --record and --trace reach here, since ParseOptions calls this only for names
    // TakesValue lists; any other name would land on trace_file.
    const char** target = std::strcmp(name, "--input") == 0    ? &options->input_file
                          : std::strcmp(name, "--record") == 0 ? &options->record_file
                                                               : &options->trace_file;
    if (value == nullptr || *value == '\0') return false;
    *target = value;
  }
  return true;
}

// The names here and the branches of ParseValueOption go together: a name listed here without its
// own branch would set trace_file.
bool TakesValue(const char* name) {
  static const char* const kNames[] = {"--frames",  "--input", "--record",     "--screenshot",
                                       "--trace",   "--seed",  "--difficulty", "--stage",
                                       "--heroine", "--level", "--edit",       "--search-seconds"};
  for (const char* known : kNames) {
    if (std::strcmp(name, known) == 0) return true;
  }
  return false;
}

}  // namespace

void PrintHelp(FILE* out) {
  std::fputs(
      "usage: awdn [options]\n"
      "  --windowed            start in a window without asking\n"
      "  --fullscreen          start full screen without asking\n"
      "  --headless            no window and no sound; frames are not paced\n"
      "  --frames N            leave after N passes of the scene loop (exit code 0)\n"
      "  --input FILE          replay input from FILE instead of the devices\n"
      "  --record FILE         record the input of this run to FILE\n"
      "  --screenshot N:FILE   write the picture of pass N to FILE as PNG (up to 16 times)\n"
      "  --trace FILE          write one line of game state per pass to FILE\n"
      "  --seed N              seed of the random numbers (default 1)\n"
      "  --check-scripts       compile every character script, print the messages, exit\n"
      "  --difficulty 0|1|2    difficulty whose scripts --check-scripts compiles\n"
      "  --check-data          check the whole data folder (scripts, stages, images, sounds,\n"
      "                        music, save file), print each problem, exit 1 if there was any\n"
      "  --stage W_S           start a game at stage W_S (for example 1_1) without the title\n"
      "  --heroine mina|rutile with --stage: the heroine (default mina)\n"
      "  --level 0|1|2         with --stage: NORMAL (default), HARD or GOD\n"
      "  --watch               in the developer mode, reload the scripts and restart the stage\n"
      "                        when a file in data/chr* or data/stage changes\n"
      "  --edit W_S            open the stage editor on stage W_S of the data folder (for\n"
      "                        example 0_0; a new stage when it does not exist); windowed\n"
      "  --search-seconds N    with --edit: the CPU seconds F9's search may take (default 60)\n"
      "  --help                print this help\n"
      "Input files hold one line per change: FRAME PADBITS [SCANCODE ...], for example\n"
      "\"12 0x40 44\"; the state holds until the next line; lines starting with # are comments.\n"
      "Mouse lines (the stage editor) are FRAME mouse X Y BUTTONS WHEEL in game pixels, buttons\n"
      "1 left, 2 middle, 4 right; the wheel counts on that pass only.\n",
      out);
}

// argv[0] is skipped; a later option overrides an earlier one (--windowed then --fullscreen leaves
// 0), and the first error stops parsing with its message on `out`.
ParseResult ParseOptions(int argc, char** argv, ShellOptions* options, FILE* out) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // Help ends parsing at once, so arguments after it, even bad ones, are never looked at.
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      PrintHelp(out);
      return kParseHelp;
    } else if (std::strcmp(arg, "--windowed") == 0) {
      options->window_choice = 1;
    } else if (std::strcmp(arg, "--fullscreen") == 0) {
      options->window_choice = 0;
    } else if (std::strcmp(arg, "--headless") == 0) {
      options->headless = true;
    } else if (std::strcmp(arg, "--check-scripts") == 0) {
      options->check_scripts = true;
    } else if (std::strcmp(arg, "--check-data") == 0) {
      options->check_data = true;
    } else if (std::strcmp(arg, "--watch") == 0) {
      options->watch = true;
    } else if (std::strcmp(arg, "--screenshot") == 0 &&
               options->screenshot_count == kMaxScreenshots) {
      std::fprintf(out, "awdn: at most %d --screenshot options are taken\n", kMaxScreenshots);
      return kParseError;
    } else if (TakesValue(arg)) {
      // The next argument is always consumed as the value, so "--frames --headless" takes
      // "--headless" as the number and fails.
      const char* value = i + 1 < argc ? argv[++i] : nullptr;
      if (!ParseValueOption(arg, value, options)) {
        std::fprintf(out, "awdn: option %s needs a valid value (see --help)\n", arg);
        return kParseError;
      }
    } else {
      std::fprintf(out, "awdn: unknown option '%s' (see --help)\n", arg);
      return kParseError;
    }
  }
  // Checked after the loop so the order of --stage, --heroine and --level on the command line does
  // not matter.
  if (options->start_world < 0 && (options->heroine >= 0 || options->level >= 0)) {
    std::fprintf(out, "awdn: --heroine and --level choose the start of --stage W_S (see --help)\n");
    return kParseError;
  }
  // The defaults (heroine 0, level 0) are filled in only after the check above, which needs -1 to
  // see what was given.
  if (options->heroine < 0) options->heroine = 0;
  if (options->level < 0) options->level = 0;
  return kParseRun;
}
