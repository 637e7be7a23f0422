// The shipped scripts use the whole script language: every shipped character script is
// compiled at each difficulty the way a game start compiles it (data/chr with the chrh or
// chrg replacements), without a single compiler message, and every command, every value name
// and every constant (images, sounds, attribute bits, comparisons, parameter numbers, facings
// and game-parameter indexes) must appear somewhere. The test names whatever is unused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "script/check_scripts.h"
#include "script/script.h"
#include "world/assets.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ToCp932(const std::string& utf8) {
  std::vector<char> out(utf8.size() * 2 + 16);
  Utf8ToCp932(utf8.c_str(), out.data(), static_cast<int>(out.size()));
  return std::string(out.data());
}

std::string ToUtf8(const char* cp932) {
  char out[kNameSize * 3];
  Cp932ToUtf8(cp932, out, sizeof out);
  return out;
}

bool IsSeparator(char c) {
  return c == ',' || c == ' ' || c == ')' || c == '\t' || c == '\r';
}

// The words of one source line as the compiler splits them: the first word ends at '(' or a
// blank; the arguments are separated by runs of commas, blanks, ')' and tabs.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  size_t j = i;
  while (j < line.size() && line[j] != '(' && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
    ++j;
  if (j == i) return words;
  words.push_back(line.substr(i, j - i));
  if (j < line.size() && line[j] == '(') ++j;
  while (j < line.size()) {
    while (j < line.size() && IsSeparator(line[j])) ++j;
    size_t k = j;
    while (k < line.size() && !IsSeparator(line[k])) ++k;
    if (k > j) words.push_back(line.substr(j, k - j));
    j = k;
  }
  return words;
}

// One line of a CP932 file (1-based), without its line end.
std::string LineOf(const std::string& bytes, int number) {
  size_t at = 0;
  for (int n = 1; n < number && at != std::string::npos; ++n) {
    at = bytes.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return "";
  const size_t end = bytes.find('\n', at);
  return bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

class VocabularyCoverage : public ::testing::Test {
 protected:
  // A scratch data folder: the three script folders in CP932, and the music files listed
  // (their names are constants) but empty.
  void SetUp() override {
    char pattern[] = "/tmp/awdn-vocabulary-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    for (const char* folder : {"chr", "chrh", "chrg"}) {
      fs::create_directories(dir_ / "data" / folder);
      const fs::path source = fs::path(AWDN_SOURCE_DIR) / "content" / folder;
      if (!fs::exists(source)) continue;
      for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.path().extension() != ".rsc") continue;
        std::ofstream(dir_ / "data" / folder / entry.path().filename(), std::ios::binary)
            << ToCp932(ReadBytes(entry.path()));
      }
    }
    fs::create_directories(dir_ / "data/bgm");
    for (const auto& entry : fs::directory_iterator(fs::path(AWDN_SOURCE_DIR) / "content/music"))
      if (entry.path().extension() == ".song")
        std::ofstream(dir_ / "data/bgm" / (entry.path().stem().string() + ".mid"));
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_dir_ = cwd;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(old_dir_.c_str()), 0);
    fs::remove_all(dir_);
  }

  // Compiles at one difficulty; notes the handlers, getters and argument words used.
  void CompileAt(int level) {
    testing::internal::CaptureStdout();
    const int result = CheckScripts(level);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0) << "compiler messages at difficulty " << level << ":\n" << output;
    const CommandHandler end_task = PFSF_S_EndTask;
    for (int32_t c = 0; c < CompiledScriptStore.command_count; ++c) {
      const ScriptCommand& cmd = CompiledScriptStore.commands[c];
      // "#end" compiles to the same handler as the end-task command: only a line that writes
      // the command counts for it.
      if (cmd.handler != end_task || WritesEndTask(c)) handlers_.insert(cmd.handler);
      for (const ScriptArg& arg : cmd.args)
        if (arg.kind == 2) getters_.insert(arg.getter);
    }
    for (int32_t kind = 0; kind < CompiledScriptStore.kind_count; ++kind)
      NoteArgumentWords(compiled_paths[kind]);
  }

  bool WritesEndTask(int32_t command) const {
    const int32_t kind = command_source_kind[command];
    if (kind < 0 || kind >= kMaxKinds) return false;
    const std::vector<std::string> words =
        Words(LineOf(ReadBytes(compiled_paths[kind]), command_source_line[command]));
    return !words.empty() && words[0] == ToCp932("タスク終了");
  }

  // The argument words of every line inside a script of the file.
  void NoteArgumentWords(const char* path) {
    const std::string bytes = ReadBytes(path);
    bool in_script = false;
    size_t at = 0;
    while (at < bytes.size()) {
      size_t end = bytes.find('\n', at);
      if (end == std::string::npos) end = bytes.size();
      const std::vector<std::string> words = Words(bytes.substr(at, end - at));
      at = end + 1;
      if (words.empty()) continue;
      if (words[0] == "#script") in_script = true;
      if (words[0] == "#end") in_script = false;
      if (!in_script) continue;
      for (size_t i = 1; i < words.size(); ++i) argument_words_.insert(words[i]);
    }
  }

  fs::path dir_;
  std::string old_dir_;
  std::set<CommandHandler> handlers_;
  std::set<ValueGetter> getters_;
  std::set<std::string> argument_words_;
};

TEST_F(VocabularyCoverage, EveryCommandValueAndConstantIsUsedSomewhere) {
  for (int level = 0; level < 3; ++level) CompileAt(level);

  std::string unused;
  for (int32_t row = 0; row < CommandTable.count; ++row)
    if (handlers_.count(CommandTable.handlers[row]) == 0)
      unused += "  command " + ToUtf8(CommandTable.names[row]) + "\n";
  for (int32_t row = 0; row < ValueTable.count; ++row)
    if (getters_.count(ValueTable.getters[row]) == 0)
      unused += "  value " + ToUtf8(ValueTable.names[row]) + "\n";
  // Constants by name; the rows made from the file listings (character kinds and music) are
  // the game's own files and are left out.
  for (int32_t row = 0; row < ConstantTable.count; ++row) {
    const std::string name = ConstantTable.names[row];
    const bool listed = name.size() > 4 && (name.ends_with(".rsc") || name.ends_with(".mid"));
    if (!listed && argument_words_.count(name) == 0)
      unused += "  constant " + ToUtf8(name.c_str()) + "\n";
  }
  EXPECT_EQ(CommandTable.count, kCommandCount);
  EXPECT_EQ(ValueTable.count, kValueCount);
  EXPECT_GT(ConstantTable.count, 74) << "the fixed constants and the listed files";
  EXPECT_TRUE(unused.empty()) << "used by no shipped script:\n" << unused;
}

TEST_F(VocabularyCoverage, WordsSplitAsTheCompilerSplitsThem) {
  const std::vector<std::string> plain = Words("待機(30, )");
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[1], "30");
  const std::vector<std::string> spaced = Words("  #if(ステータス[0] == 1)");
  ASSERT_EQ(spaced.size(), 4u);
  EXPECT_EQ(spaced[0], "#if");
  EXPECT_EQ(spaced[2], "==");
  // A blank before the parenthesis makes it part of the first argument.
  const std::vector<std::string> blank = Words("待機 (30)");
  ASSERT_EQ(blank.size(), 2u);
  EXPECT_EQ(blank[1], "(30");
}

}  // namespace
