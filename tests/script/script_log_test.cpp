// Run-time log lines of scripts: every refusal and fault names the file, line and script of the
// command and the command's own name (also when a getter it evaluated refused); each command
// writes a few lines, then holds its repeats back until the next flush sums them up in one line.
#include "script/script_log.h"

#include <string>

#include "script_files.h"

namespace {

class ScriptLog : public ScriptFiles {
 protected:
  void SetUp() override {
    ScriptFiles::SetUp();
    FlushScriptLogRepeats();  // nothing of an earlier test is held back
    log_mark_ = LogSize();
  }
  // Compiles data/chr/k.rsc as kind 0.
  void Load(const std::string& utf8) {
    ASSERT_EQ(CompileText("k.rsc", utf8), 0);
    ASSERT_STREQ(compile_log, "");
    ListChrFile("k.rsc");
  }
  static int32_t NewCharacter(int script) {
    const int32_t c = CreateCharacter();
    const int32_t b = AllocTaskBlock();
    characters[c].task_block = b;
    StartTaskInSlot(b, 0, 0, script);
    return c;
  }
  static void Frame(int32_t c) {
    cur_char = c;
    BeginScriptFrame();
    RunTaskBlock(characters[c].task_block);
  }
  size_t Count(const std::string& what) const {
    const std::string log = NewLog();
    size_t n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  }
};

// Refusals of each command family name the source line, the script and the command.
TEST_F(ScriptLog, RefusalLinesNameFileLineScriptAndCommand) {
  Load(
      "#script 0\n待機(-1)\n#end\n"
      "#script 2\n"
      "ステータス設定(0, 1)\n"
      "ステータス設定p(1, 4, -1)\n"
      "ステータス設定gh(2, 自分ID, -1)\n"
      "効果音(99)\n"
      "条件タスク移動(0, 1, 9, 1)\n"
      "待機(-1)\n#end\n");
  const int32_t c = NewCharacter(2);
  Frame(c);
  const std::string log = NewLog();
  const char* lines[] = {
      "data/chr/k.rsc:6 (script 2): ステータス設定p: character index -1 is out of range; "
      "ignored\n",
      "data/chr/k.rsc:7 (script 2): ステータス設定gh: character index -1 is out of range; "
      "ignored\n",
      "data/chr/k.rsc:8 (script 2): 効果音: sound ID 99 is out of range; ignored\n",
      "data/chr/k.rsc:9 (script 2): 条件タスク移動: 条件符号が間違っています (code 9); ignored\n",
  };
  for (const char* line : lines) EXPECT_NE(log.find(line), std::string::npos) << line << log;
}

int32_t refusing_getter_calls = 0;
int32_t RefusingGetter(int32_t, int32_t) {
  ++refusing_getter_calls;
  ReportRejected("test cell", 42);
  return 0;
}

// A getter that refuses is named by the command that evaluated it.
TEST_F(ScriptLog, AGetterRefusalNamesTheCommandThatEvaluatedIt) {
  ASSERT_GE(RegisterValue(Cp("試験値").c_str(), RefusingGetter), 0);
  Load("#script 0\n\n#if(1 == 1)\nスコア増減(試験値)\n#endif\n待機(-1)\n#end\n");
  Frame(NewCharacter(0));
  EXPECT_EQ(refusing_getter_calls, 1);
  EXPECT_EQ(Count("data/chr/k.rsc:4 (script 0): スコア増減: test cell 42 is out of range; "
                  "ignored\n"),
            1u)
      << NewLog();
}

// Faults of the interpreter end the task and name the command they happened at.
TEST_F(ScriptLog, FaultLinesNameTheCommand) {
  // A script that is the last thing compiled and lacks its #end runs off the store's end.
  Load("#script 0\n待機(-1)\n#end\n#script 1\nスコア増減(1)\n");
  ASSERT_EQ(CompiledScriptStore.commands[3].handler, nullptr);
  Frame(NewCharacter(1));
  EXPECT_EQ(Count("data/chr/k.rsc:5 (script 1): スコア増減: task ended: no command at this index "
                  "(script without #end?)\n"),
            1u)
      << NewLog();
  // A task started with a script number outside 0..99 has no command to blame.
  const int32_t c = NewCharacter(120);
  Frame(c);
  EXPECT_EQ(Count("data/chr/k.rsc (script 120): task ended: kind or script number outside 0..99"),
            1u)
      << NewLog();
}

// One mistake repeated every frame writes three lines; a different mistake still gets its own
// lines afterwards; the flush sums the repeats up once and lets every site log again.
TEST_F(ScriptLog, EachCommandLogsAFewTimesThenItsRepeatsAreSummedUp) {
  Load(
      "#script 0\n"
      "#loopstart 200\nステータス設定p(1, 4, -1)\n待機(1)\n#loopend\n"
      "効果音(-5)\n待機(-1)\n#end\n");
  const int32_t c = NewCharacter(0);
  for (int frame = 0; frame < 201; ++frame) Frame(c);
  const std::string site = "data/chr/k.rsc:3 (script 0): ステータス設定p: ";
  EXPECT_EQ(Count(site + "character index -1"), 3u);
  EXPECT_EQ(Count("data/chr/k.rsc:6 (script 0): 効果音: sound ID -5 is out of range"), 1u)
      << "a later mistake is still logged";
  EXPECT_EQ(Count("repeated"), 0u) << "the summary waits for the flush";

  FlushScriptLogRepeats();
  EXPECT_EQ(Count(site + "... repeated 197 more times\n"), 1u) << NewLog();
  EXPECT_EQ(Count("repeated"), 1u) << "sites within their limit write no summary";
  FlushScriptLogRepeats();
  EXPECT_EQ(Count("repeated"), 1u) << "a summary is written once";

  StartTaskInSlot(characters[c].task_block, 0, 0, 0);
  Frame(c);
  EXPECT_EQ(Count(site + "character index -1"), 4u) << "after the flush the site logs again";
}

}  // namespace
