// Compiler tests from real CP932 script files: the source format, argument resolution, the
// directives, the messages, the store's bounds, and loading all character files.
#include <string>

#include "script_files.h"

namespace {

using Compiler = ScriptFiles;

std::string Repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

TEST_F(Compiler, WorkedExampleCompilesToTheListedCommands) {
  // Ninety-nine waits plus the end command make 100 commands in kind 0, so the example's first
  // command lands at index 100 and its jump distances can be read against fixed indices.
  ASSERT_EQ(CompileText("pad.rsc", "#script 0\n" + Repeat("待機(1)\n", 99) + "#end\n"), 0);
  ASSERT_EQ(CompiledScriptStore.command_count, 100);
  // Text before the first #script and after #end writes nothing, which is why the count rises by
  // exactly six, to 106.
  const int k = CompileText("example.rsc",
                            "前の行は無視\n"
                            "#script 0\n"
                            "#loopstart(3)\n"
                            "待機(10)\n"
                            "#if(ステータス[0] == 1)\n"
                            "死亡\n"
                            "#endif\n"
                            "#loopend\n"
                            "#end\n"
                            "後の行も無視\n");
  ASSERT_EQ(k, 1);
  EXPECT_EQ(Start(k, 0), 100);
  EXPECT_EQ(Cmd(100).handler, &PFSF_S_LoopStart);
  EXPECT_TRUE(IsLiteral(Cmd(100).args[0], 3));
  // The loop start's second cell holds the distance to its loop end: 104 - 100 = 4. The loop end
  // at 104 holds the same 4 in its first cell.
  EXPECT_TRUE(IsLiteral(Cmd(100).args[1], 4));
  EXPECT_EQ(Cmd(101).handler, &PFSF_S_Wait);
  EXPECT_TRUE(IsLiteral(Cmd(101).args[0], 10));
  EXPECT_TRUE(IsAbsent(Cmd(101).args[1]));
  EXPECT_EQ(Cmd(102).handler, &PFSF_S_If);
  // The #if cells are the left value, the operator code (1 for ==), the right value and, in cell
  // 3, the distance to the first command after the block. #endif writes nothing, so the distance
  // from 102 to the loop end at 104 is 2.
  EXPECT_TRUE(IsGetter(Cmd(102).args[0], &PFSF_V_Status0));
  EXPECT_TRUE(IsLiteral(Cmd(102).args[1], 1));
  EXPECT_TRUE(IsLiteral(Cmd(102).args[2], 1));
  EXPECT_TRUE(IsLiteral(Cmd(102).args[3], 2));
  EXPECT_EQ(Cmd(103).handler, &PFSF_S_Die);
  // A command written with no arguments leaves every cell absent.
  for (const ScriptArg& a : Cmd(103).args) EXPECT_TRUE(IsAbsent(a));
  EXPECT_EQ(Cmd(104).handler, &PFSF_S_LoopEnd);
  EXPECT_TRUE(IsLiteral(Cmd(104).args[0], 4));
  EXPECT_EQ(Cmd(105).handler, &PFSF_S_EndTask);
  EXPECT_EQ(CompiledScriptStore.command_count, 106);
  EXPECT_EQ(CompiledScriptStore.kind_count, 2);
  EXPECT_STREQ(compile_log, "");
  // Each command remembers its file and source line.
  EXPECT_EQ(command_source_kind[103], 1);
  EXPECT_EQ(command_source_line[103], 6);
  EXPECT_EQ(command_source_line[105], 9);
}

TEST_F(Compiler, WaitFormsCompileAlikeAndABlankBeforeTheParenthesisIsReported) {
  const int k = CompileText("w.rsc",
                            "#script 0\n"
                            "待機(30)\n"
                            "待機 30\n"
                            "待機(30, )\n"
                            "\t待機\t30\n"
                            "待機(30)\r\n"
                            "待機 (30)\n"
                            "#end\n");
  // The result is kind 0 because this is the first file compiled in the test.
  ASSERT_EQ(k, 0);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Cmd(i).handler, &PFSF_S_Wait);
    EXPECT_TRUE(IsLiteral(Cmd(i).args[0], 30));
    EXPECT_TRUE(IsAbsent(Cmd(i).args[1]));
  }
  // With a blank before the parenthesis, 待機 is the command and "(30" is its argument. That
  // argument cannot be resolved, so literal 0 is inserted and one message is logged.
  EXPECT_EQ(Cmd(5).handler, &PFSF_S_Wait);
  EXPECT_TRUE(IsLiteral(Cmd(5).args[0], 0));
  // Log entries give the file, the word, the index of the command being built and the argument
  // cell. The message record keeps the source line (7) separately.
  EXPECT_EQ(std::string(compile_log), Cp("[./data/chr/w.rsc][(30][5][0]は解読不能_0を挿入\n"));
  ASSERT_EQ(compile_message_count, 1);
  EXPECT_EQ(compile_messages[0].line, 7);
  EXPECT_EQ(compile_messages[0].number, 1);
}

TEST_F(Compiler, IfOperatorForms) {
  CompileText("i.rsc",
              "#script 0\n"
              "#if(ステータス[0]==1)\n"
              "#endif\n"
              "#if(ステータス[1], ==, 1)\n"
              "#endif\n"
              "#if ステータス[1] == 1\n"
              "#endif\n"
              "#if(1 => 2)\n"
              "#endif\n"
              "#end\n");
  // Written without blanks, the condition is one undecipherable word.
  EXPECT_TRUE(IsLiteral(Cmd(0).args[0], 0));
  EXPECT_TRUE(IsAbsent(Cmd(0).args[1]));
  EXPECT_TRUE(IsAbsent(Cmd(0).args[2]));
  // Cell 3 is the skip distance 1, since #endif follows at once and writes no command.
  EXPECT_TRUE(IsLiteral(Cmd(0).args[3], 1));
  // The comma-separated form and the form without parentheses both give the same getter, operator
  // code 1 and right value.
  for (int i : {1, 2}) {
    EXPECT_TRUE(IsGetter(Cmd(i).args[0], &PFSF_V_Status1));
    EXPECT_TRUE(IsLiteral(Cmd(i).args[1], 1));
    EXPECT_TRUE(IsLiteral(Cmd(i).args[2], 1));
  }
  // An unknown operator: reported as argument 1, the cell stays absent.
  EXPECT_TRUE(IsAbsent(Cmd(3).args[1]));
  EXPECT_TRUE(IsLiteral(Cmd(3).args[2], 2));
  EXPECT_EQ(std::string(compile_log),
            Cp("[./data/chr/i.rsc][ステータス[0]==1][0][0]は解読不能_0を挿入\n"
               "[./data/chr/i.rsc][=>][3][1]は解読不能_0を挿入\n"));
}

// Each row gives a word, the expected cell kind (1 for a literal), the value written and
// ResolveArgument's return: 0 on success, -1 when the word cannot be read.
struct ResolveCase {
  const char* word;
  int kind;
  int32_t value;
  int result;
};

TEST_F(Compiler, ResolveArgumentOrderAndNumbers) {
  RegisterConstant(Cp("ステータス[1]").c_str(), 42);  // a constant hides a value name
  RegisterConstant("twice", 1);
  RegisterConstant("twice", 2);  // the later row decides
  // Digits are read from the front, so "12abc" gives 12. "00" and "-0" are refused yet still leave
  // literal 0 in the cell. Magnitudes that are too large clamp to INT32_MAX or INT32_MIN. Operator
  // words resolve to their codes: == to 1 and < to 6.
  const ResolveCase cases[] = {
      {"12", 1, 12, 0},
      {"-7", 1, -7, 0},
      {"+5", 1, 5, 0},
      {"0", 1, 0, 0},
      {"12abc", 1, 12, 0},
      {"abc", 1, 0, -1},
      {"00", 1, 0, -1},
      {"-0", 1, 0, -1},
      {"99999999999", 1, INT32_MAX, 0},
      {"-99999999999", 1, INT32_MIN, 0},
      {"==", 1, 1, 0},
      {"<", 1, 6, 0},
      {"twice", 1, 2, 0},
      {"Player.png", 1, 0, -1},
  };
  for (const ResolveCase& c : cases) {
    SCOPED_TRACE(c.word);
    // Every call writes cell 3 of command 0 over the row before, so each row is checked right
    // after its own call.
    EXPECT_EQ(ResolveArgument(c.word, 3), c.result);
    EXPECT_EQ(Cmd(0).args[3].kind, c.kind);
    EXPECT_EQ(Cmd(0).args[3].value, c.value);
  }
  // The constant registered under the value name wins, giving literal 42 instead of a getter. An
  // unshadowed name such as ステータス[2] still becomes a getter.
  EXPECT_EQ(ResolveArgument(Cp("ステータス[1]").c_str(), 0), 0);
  EXPECT_TRUE(IsLiteral(Cmd(0).args[0], 42));
  EXPECT_EQ(ResolveArgument(Cp("ステータス[2]").c_str(), 1), 0);
  EXPECT_TRUE(IsGetter(Cmd(0).args[1], &PFSF_V_Status2));
  // Cells outside the command are refused, not written.
  EXPECT_EQ(ResolveArgument("5", kMaxArgs), -1);
  EXPECT_EQ(ResolveArgument("5", -1), -1);
}

TEST_F(Compiler, LoopCountFromAValueNameStaysAGetter) {
  CompileText("l.rsc", "#script 0\n#loopstart(ステータス[2])\n待機(1)\n#loopend\n#end\n");
  // The count stays a getter, while cell 1 still holds the distance 2 to the loop end at index 2,
  // which carries the same 2.
  EXPECT_TRUE(IsGetter(Cmd(0).args[0], &PFSF_V_Status2));
  EXPECT_TRUE(IsLiteral(Cmd(0).args[1], 2));
  EXPECT_TRUE(IsLiteral(Cmd(2).args[0], 2));
}

TEST_F(Compiler, ScriptsOutOfOrderTwiceAndEmpty) {
  const int k = CompileText("o.rsc",
                            "#script 5\n待機(1)\n#end\n"
                            "#script 2\n待機(2)\n#end\n"
                            "#script 5\n待機(3)\n#end\n"
                            "#script 3\n#script 4\n待機(4)\n#end\n");
  // The commands are wait-and-end pairs at indices 0 to 7 in text order, so script 2 starts at 2
  // regardless of its number.
  EXPECT_EQ(Start(k, 2), 2);
  EXPECT_EQ(Start(k, 5), 4);  // the later declaration
  EXPECT_TRUE(IsLiteral(Cmd(Start(k, 5)).args[0], 3));
  EXPECT_EQ(Start(k, 3), 6);  // empty: starts where script 4 starts
  EXPECT_EQ(Start(k, 4), 6);
  EXPECT_STREQ(compile_log, "");
}

TEST_F(Compiler, LinesOutsideScriptsAreIgnoredButEndStillWrites) {
  // A #script without a number opens nothing and logs nothing, so 待機(1) and 待機(2) are dropped.
  // #end still writes its end command outside a script, at index 0.
  CompileText("x.rsc",
              "なんでも書ける\n"
              "待機(1)\n"
              "#end\n"
              "#script\n"
              "待機(2)\n"
              "#script 1\n"
              "#script\n"
              "これはコメント\n"
              "   不明(1)\n"
              "#end\n");
  EXPECT_EQ(CompiledScriptStore.command_count, 2);
  EXPECT_EQ(Cmd(0).handler, &PFSF_S_EndTask);
  EXPECT_EQ(Cmd(1).handler, &PFSF_S_EndTask);
  // Inside script 1 the unknown lines are logged. The word keeps its leading blanks and stops at
  // the parenthesis.
  EXPECT_EQ(std::string(compile_log), Cp("[./data/chr/x.rsc][これはコメント][1][0]は解読不能_無視\n"
                                         "[./data/chr/x.rsc][   不明][1][0]は解読不能_無視\n"));
}

TEST_F(Compiler, ScriptStartSurvivesClearScriptStore) {
  CompileText("a.rsc", "#script 0\n待機(1)\n#end\n#script 7\n待機(2)\n#end\n");
  ASSERT_EQ(Start(0, 7), 2);
  CompileText("b.rsc", "#script 0\n不明\n#end\n");
  const std::string log_before = compile_log;
  // Clearing empties the commands and the count but leaves the log and the script start table as
  // they were.
  ClearScriptStore();
  EXPECT_EQ(CompiledScriptStore.command_count, 0);
  EXPECT_EQ(Cmd(0).handler, nullptr);
  EXPECT_EQ(std::string(compile_log), log_before);
  // Recompiling gives kind 0 again, yet script 7's start from before the clear stays at 2.
  CompileText("a.rsc", "#script 0\n待機(1)\n待機(1)\n#end\n");
  EXPECT_EQ(Start(0, 7), 2);  // not declared any more: keeps the earlier start
  EXPECT_EQ(Start(0, 8), 0);  // never declared
}

TEST_F(Compiler, FullStoreStopsTheFileWithMessage3) {
  // kMaxCommands waits fill the store exactly, so 不明 and #end write nothing. The full-store
  // message appears once, without the file prefix.
  CompileText("big.rsc", "#script 0\n" + Repeat("待機(1)\n", kMaxCommands) + "不明\n#end\n");
  EXPECT_EQ(CompiledScriptStore.command_count, kMaxCommands);
  EXPECT_EQ(std::string(compile_log), Cp("スクリプトスペースが足りません\n"));
  // A file started with the store full gets its kind and writes nothing.
  const int k = CompileText("more.rsc", "#end\n#script 1\n待機(1)\n");
  EXPECT_EQ(k, 1);
  EXPECT_EQ(CompiledScriptStore.command_count, kMaxCommands);
  EXPECT_EQ(Start(1, 1), 0);
  EXPECT_EQ(std::string(compile_log), Cp("スクリプトスペースが足りません\n"));
}

TEST_F(Compiler, StoreFilledByTheLastLineIsReported) {
  CompileText("pad.rsc", "#script 0\n" + Repeat("待機(1)\n", kMaxCommands - 1));
  EXPECT_STREQ(compile_log, "");
  // The file's #end, written outside any script, takes the last free index. Reaching the limit
  // through a successful write is reported too, while the pad file stopping one short logged
  // nothing.
  CompileText("last.rsc", "#end\n");
  EXPECT_EQ(CompiledScriptStore.command_count, kMaxCommands);
  EXPECT_EQ(std::string(compile_log), Cp("スクリプトスペースが足りません\n"));
}

TEST_F(Compiler, TooManyArgumentsAreReportedAndDropped) {
  std::string line = "待機";
  // Twenty-two numbers are written where twenty cells fit. Words 21 and 22 fall on cells 20 and 21
  // and are logged and dropped, while the line still writes only one command.
  for (int i = 1; i <= 22; ++i) line += " " + std::to_string(i);
  CompileText("m.rsc", "#script 0\n" + line + "\n待機(5)\n#end\n");
  for (int j = 0; j < kMaxArgs; ++j) EXPECT_TRUE(IsLiteral(Cmd(0).args[j], j + 1));
  EXPECT_TRUE(IsLiteral(Cmd(1).args[0], 5));
  // The dropped words do not spill into the next command.
  EXPECT_TRUE(IsAbsent(Cmd(1).args[1]));
  EXPECT_EQ(CompiledScriptStore.command_count, 3);
  EXPECT_EQ(std::string(compile_log), Cp("[./data/chr/m.rsc][21][0][20]は引数が多すぎます_無視\n"
                                         "[./data/chr/m.rsc][22][0][21]は引数が多すぎます_無視\n"));
}

TEST_F(Compiler, ScriptNumbersOutsideTheRangeAreIgnored) {
  CompileText("s.rsc",
              "#script 100\n待機(1)\n#end\n"
              "#script -1\n待機(2)\n"
              "#script 99\n待機(3)\n"
              "#script 1000\n待機(4)\n#end\n");
  // Only numbers 0 to 99 are accepted. Script 99 opens at index 1, after the end command that the
  // first #end wrote at 0.
  EXPECT_EQ(Start(0, 99), 1);
  // Inside a script, an out-of-range declaration leaves the open script going on.
  EXPECT_TRUE(IsLiteral(Cmd(2).args[0], 4));
  // Outside a script, 待機(2) after the refused -1 is ignored. The refused 1000 inside script 99
  // lets 待機(4) join that script at index 2.
  EXPECT_EQ(std::string(compile_log),
            Cp("[./data/chr/s.rsc][100][0][0]はスクリプト番号が範囲外_無視\n"
               "[./data/chr/s.rsc][-1][1][0]はスクリプト番号が範囲外_無視\n"
               "[./data/chr/s.rsc][1000][2][0]はスクリプト番号が範囲外_無視\n"));
}

TEST_F(Compiler, NestingDeeperThanEightSkipsTheOpenerAndItsCloser) {
  // Nine of each opener are written against a limit of eight.
  const std::string open = Repeat("#loopstart(2)\n", 9) + Repeat("#if(1 == 1)\n", 9);
  const std::string close = Repeat("#endif\n", 9) + Repeat("#loopend\n", 9);
  CompileText("n.rsc", "#script 0\n" + open + "待機(1)\n" + close + "#end\n");
  // 8 loop starts, 8 ifs, the wait, 8 loop ends, the end.
  ASSERT_EQ(CompiledScriptStore.command_count, 26);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const int end = 24 - i;  // loop i closes at the (8 - i)th loop end
    EXPECT_EQ(Cmd(end).handler, &PFSF_S_LoopEnd);
    // Loop i at index i spans end - i, so loop 0 reaches 24. Each #if at 8 + i skips to the first
    // loop end at 17, since #endif writes nothing.
    EXPECT_TRUE(IsLiteral(Cmd(i).args[1], end - i));
    EXPECT_TRUE(IsLiteral(Cmd(end).args[0], end - i));
    EXPECT_TRUE(IsLiteral(Cmd(8 + i).args[3], 17 - (8 + i)));
  }
  // The ninth opener is logged at the index it would have taken. It is skipped along with its
  // matching closer, which writes and logs nothing.
  EXPECT_EQ(std::string(compile_log),
            Cp("[./data/chr/n.rsc][#loopstart][8][0]は入れ子が深すぎます_無視\n"
               "[./data/chr/n.rsc][#if][16][0]は入れ子が深すぎます_無視\n"));
}

TEST_F(Compiler, ClosersWithoutPartnersAndLoopsWithoutCount) {
  CompileText("c.rsc",
              "#script 0\n"
              "#loopend\n"
              "#endif\n"
              "#loopstart\n"
              "待機(1)\n"
              "#loopend\n"
              "#end\n");
  // The #loopstart refused for lacking a count takes its #loopend along silently. Only the first
  // #loopend and the #endif, which had nothing open, are reported.
  ASSERT_EQ(CompiledScriptStore.command_count, 2);
  EXPECT_EQ(Cmd(0).handler, &PFSF_S_Wait);
  EXPECT_TRUE(IsAbsent(Cmd(0).args[1]));  // not patched by the loop end
  EXPECT_EQ(Cmd(1).handler, &PFSF_S_EndTask);
  EXPECT_EQ(std::string(compile_log),
            Cp("[./data/chr/c.rsc][#loopend][0][0]は対応する開始がありません_無視\n"
               "[./data/chr/c.rsc][#endif][0][0]は対応する開始がありません_無視\n"
               "[./data/chr/c.rsc][#loopstart][0][0]は解読不能_無視\n"));
}

TEST_F(Compiler, BlockLeftOpenIsClosedByTheNextFile) {
  // a.rsc leaves the loop open at index 0 with the wait at 1. b.rsc's loop end lands at 2 and
  // closes it, with distance 2 in both cells.
  CompileText("a.rsc", "#script 0\n#loopstart(2)\n待機(1)\n");
  CompileText("b.rsc", "#script 0\n#loopend\n#end\n");
  EXPECT_TRUE(IsLiteral(Cmd(0).args[1], 2));
  EXPECT_TRUE(IsLiteral(Cmd(2).args[0], 2));
}

TEST_F(Compiler, OverflowingLogIsCutAtACharacterAndAllMessagesAreKept) {
  // Twenty unknown lines log more text than the buffer holds.
  CompileText("o.rsc", "#script 0\n" + Repeat("不明な命令\n", 20) + "#end\n");
  const std::string log = compile_log;
  EXPECT_LE(log.size(), static_cast<size_t>(kCompileLogSize - 1));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), '\n');
  EXPECT_GT(compile_log_dropped, 0);
  EXPECT_EQ(compile_message_count, 20);
  // The cut text still converts cleanly: no half character at its end.
  char utf8[1024];
  EXPECT_GE(Cp932ToUtf8(compile_log, utf8, sizeof utf8), 0);
  EXPECT_EQ(compile_messages[19].line, 21);
}

TEST_F(Compiler, LongLinesAreReadIn255BytePieces) {
  // The first piece is "待機" and blanks up to 255 bytes; "7" starts the next piece.
  const std::string name = Cp("待機");
  // The blanks fill the first piece to 255 bytes after the CP932 size of 待機, so the rest of the
  // line is read as its own piece.
  std::string line = "待機" + std::string(255 - name.size(), ' ') + "7";
  CompileText("p.rsc", "#script 0\n" + line + "\n待機(1)\n#end\n");
  ASSERT_EQ(CompiledScriptStore.command_count, 3);
  // 待機 with no argument leaves cell 0 absent rather than inserting 0.
  EXPECT_TRUE(IsAbsent(Cmd(0).args[0]));
  EXPECT_EQ(std::string(compile_log), Cp("[./data/chr/p.rsc][7][1][0]は解読不能_無視\n"));
  ASSERT_EQ(compile_message_count, 1);
  EXPECT_EQ(compile_messages[0].line, 2);
  EXPECT_EQ(command_source_line[1], 3);
}

TEST_F(Compiler, UnreadableFileAndTooManyKinds) {
  // An unreadable file returns -1 and takes no kind.
  EXPECT_EQ(CompileScriptFile("./data/chr/none.rsc"), -1);
  EXPECT_EQ(CompiledScriptStore.kind_count, 0);
  // With the kind table full, the file is refused before any command is written.
  CompiledScriptStore.kind_count = kMaxKinds;
  EXPECT_EQ(CompileText("k.rsc", "#script 0\n待機(1)\n#end\n"), -1);
  EXPECT_EQ(CompiledScriptStore.command_count, 0);
  EXPECT_NE(NewLog().find("100 character kinds"), std::string::npos);
}

TEST_F(Compiler, LoadAllUsesDifficultyFoldersWithFallback) {
  // Difficulty 0 reads data/chr, 1 reads data/chrh and 2 reads data/chrg, falling back to data/chr
  // for a file missing there. Only listed files compile, so chrh/c.rsc never does.
  WriteFile("data/chr/a.rsc", "#script 0\n待機(1)\n#end\n");
  WriteFile("data/chr/b.rsc", "#script 0\n待機(2)\n#end\n");
  WriteFile("data/chrh/a.rsc", "#script 0\n待機(11)\n#end\n");
  WriteFile("data/chrh/c.rsc", "#script 0\n待機(13)\n#end\n");
  WriteFile("data/chrg/b.rsc", "#script 0\n待機(22)\n#end\n");
  ListChrFile("a.rsc");
  ListChrFile("b.rsc");
  const struct {
    int difficulty;
    int32_t a, b;
  } cases[] = {{0, 1, 2}, {1, 11, 2}, {2, 1, 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    difficulty = c.difficulty;
    ClearScriptStore();
    LoadAllCharacterScripts();
    ASSERT_EQ(CompiledScriptStore.kind_count, 2);
    EXPECT_TRUE(IsLiteral(Cmd(Start(0, 0)).args[0], c.a));
    EXPECT_TRUE(IsLiteral(Cmd(Start(1, 0)).args[0], c.b));
  }
  // The recorded path of kind 1 is the one actually read at the last difficulty.
  EXPECT_STREQ(compiled_paths[1], "./data/chrg/b.rsc");
}

TEST_F(Compiler, LoadAllCompilesAtMost100KindsAndLogsTheRest) {
  WriteFile("data/chr/k.rsc", "#script 0\n待機(1)\n#end\n");
  // The file is listed two more times than the kind limit. Each compiled listing adds a wait and
  // an end, and each of the two extra listings is logged as skipped.
  for (int i = 0; i < kMaxKinds + 2; ++i) ListChrFile("k.rsc");
  LoadAllCharacterScripts();
  EXPECT_EQ(CompiledScriptStore.kind_count, kMaxKinds);
  EXPECT_EQ(CompiledScriptStore.command_count, 2 * kMaxKinds);
  const std::string log = NewLog();
  size_t skipped = 0;
  for (size_t at = log.find("only 100"); at != std::string::npos; at = log.find("only 100", at + 1))
    ++skipped;
  EXPECT_EQ(skipped, 2u);
}

TEST_F(Compiler, LoadAllAppendsEachFilesLogAndEndsOnAnUnreadableFile) {
  WriteFile("data/chr/a.rsc", "#script 0\n不明\n#end\n");
  ListChrFile("a.rsc");
  ListChrFile("gone.rsc");
  // The readable file's compile message reaches the log first. The unreadable listed file is
  // logged and ends the program with exit status 0.
  EXPECT_EXIT(LoadAllCharacterScripts(), ::testing::ExitedWithCode(0), "");
  const std::string log = NewLog();
  EXPECT_NE(log.find("[./data/chr/a.rsc][不明][0][0]は解読不能_無視"), std::string::npos);
  EXPECT_NE(log.find("./data/chr/gone.rsc cannot be opened"), std::string::npos);
}

TEST_F(Compiler, LoadAllLogsDroppedMessagesAndBlocksLeftOpen) {
  // After the file compiles, the run log reports both the messages that overflowed and the #if
  // left unclosed.
  WriteFile("data/chr/o.rsc", "#script 0\n" + Repeat("不明な命令\n", 20) + "#if(1 == 1)\n#end\n");
  ListChrFile("o.rsc");
  LoadAllCharacterScripts();
  const std::string log = NewLog();
  EXPECT_NE(log.find("more compiler messages of ./data/chr/o.rsc did not fit"), std::string::npos);
  EXPECT_NE(log.find("0 #loopstart and 1 #if blocks still open"), std::string::npos);
}

}  // namespace
