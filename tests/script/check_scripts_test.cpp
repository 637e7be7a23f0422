// The script checker: it compiles the data folder's character scripts as a game start does and
// prints each finding with its file and line in UTF-8, the system's own message or a short one
// followed by an English explanation, then a summary. A table of planted mistakes, each in an
// otherwise clean folder, gives the line the checker must print for it.
#include <sstream>
#include <string>

#include "script_files.h"

namespace {

using CheckScriptsTool = ScriptFiles;

// The checker's return value together with everything it printed to standard output.
struct CheckRun {
  int result;
  std::string out;
};

// As the tests use it, level 0 checks data/chr and level 1 checks data/chrh; levels 3 and -1 are
// refused with 2.
CheckRun RunCheck(int level) {
  testing::internal::CaptureStdout();
  const int result = CheckScripts(level);
  return CheckRun{result, testing::internal::GetCapturedStdout()};
}

// A clean folder yields only the summary line, and the result 0.
TEST_F(CheckScriptsTool, CleanScriptsGiveZeroAndASummary) {
  // Notes between scripts may hold anything, brackets too; a trailing comma is no argument.
  WriteFile("data/chr/a.rsc",
            "a.rsc: notes (with a bracket\n#script 0\n待機(1)\n効果音(ショット.wav)\n"
            "待機(30, )\nタスク移動(1)\n#end\nscript 1 (the loop\n#script 1\n"
            "条件タスク移動(0, 1, ==, 1)\n#if(ステータス[0] == 1)\n#endif\n#end\n");
  WriteFile("data/chr/b.rsc",
            "#script 0\nキャラ指定タスク起動(1, a.rsc)\nキャラ作成(a.rsc)\n"
            "ショット作成(1, 2, 0, 0, 500, 0, 6, 6, 0, 0, shot.png, 1, a.rsc)\n#end\n");
  const CheckRun run = RunCheck(0);
  EXPECT_EQ(run.result, 0) << run.out;
  EXPECT_EQ(run.out, "2 files, 12 commands, 0 problems, 0 warnings\n");
  // The file-name constants name the listed kinds.
  EXPECT_TRUE(IsLiteral(Cmd(8).args[1], 0));
}

TEST_F(CheckScriptsTool, CompilerMessagesArePrintedWithFileLineAndExplanation) {
  WriteFile("data/chr/a.rsc", "#script 0\n待機(1)\n\n待機 (2)\nコメント\n#end\n");
  // Level 0 does not read data/chrh, so 謎 appears only in the level-1 run below.
  WriteFile("data/chrh/a.rsc", "#script 0\n謎\n#end\n");
  CheckRun run = RunCheck(0);
  // Any problem makes the result 1. The summary writes "1 files" but "1 problem": only the problem
  // and warning words change with the count.
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(
      run.out,
      "./data/chr/a.rsc:4: [./data/chr/a.rsc][(2][1][0]は解読不能_0を挿入 — a blank between "
      "待機 and '(' makes '(' part of the first argument: write the bracket right after the "
      "name\n"
      "./data/chr/a.rsc:5: [./data/chr/a.rsc][コメント][2][0]は解読不能_無視 — コメント is no "
      "command, so the line is skipped; every line inside a script is a command (notes go "
      "between #end and the next #script)\n"
      "1 files, 3 commands, 2 problems, 0 warnings\n");
  run = RunCheck(1);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.out,
            "./data/chrh/a.rsc:2: [./data/chrh/a.rsc][謎][0][0]は解読不能_無視 — 謎 is no command, "
            "so the line is skipped; every line inside a script is a command (notes go between "
            "#end and the next #script)\n"
            "1 files, 1 commands, 1 problem, 0 warnings\n");
}

// Out-of-range levels return 2, which is distinct from the 1 for scripts with problems.
TEST_F(CheckScriptsTool, BadDifficultyIsRefused) {
  EXPECT_EQ(CheckScripts(3), 2);
  EXPECT_EQ(CheckScripts(-1), 2);
}

// One planted mistake: the text of a.rsc (b.rsc declares scripts 0 and 3, c.rsc only script 1),
// the start of the line the checker prints for it, and the summary's counts.
struct Planted {
  // Also names the parameterised test, so it holds only letters.
  const char* name;
  const char* a_rsc;
  // Only the start of the printed line is compared, so the text may go on after it.
  const char* expected;
  int problems;
  int warnings;
};

// With a.rsc, b.rsc and c.rsc in data/chr there are kinds 0 to 2, so 70 is no kind. A file name
// that matches nothing reads 0, the first kind, a.rsc. Script numbers must lie from 0 to 99. A
// script running into the next is the only case counted as a warning, not a problem.
const Planted kPlanted[] = {
    {"TooFewArguments", "#script 0\n画像矩形設定(5)\n#end\n",
     "./data/chr/a.rsc:2: 画像矩形設定 takes 2 arguments, not 1 — they are: column and row; row "
     "is missing and reads 0",
     1, 0},
    {"TooManyArguments", "#script 0\n待機(14, 2)\n#end\n",
     "./data/chr/a.rsc:2: 待機 takes 1 argument, not 2 — it is: frames; the game ignores the "
     "other 1",
     1, 0},
    {"ArgumentsToACommandWithoutAny", "#script 0\n死亡(1)\n#end\n",
     "./data/chr/a.rsc:2: 死亡 takes no arguments, not 1 — the game ignores them", 1, 0},
    {"ShotWithTwelveArguments",
     "#script 0\nショット作成(1, 2, 0, 0, 500, 0, 6, 6, 0, 0, shot.png, 1)\n#end\n",
     "./data/chr/a.rsc:2: ショット作成 takes 13 arguments, not 12 — they are: hp, damage, x, y, "
     "speed, angle, half width, half height, column, row, image, group and kind; kind is missing "
     "and reads 0",
     1, 0},
    {"MoveToAScriptTheKindLacks", "#script 0\nタスク移動(7)\n#end\n",
     "./data/chr/a.rsc:2: タスク移動 to script 7: a.rsc has no \"#script 7\" — the task would run "
     "commands of another script or kind instead",
     1, 0},
    {"StartOfAScriptTheKindLacks", "#script 0\nタスク起動(2)\n#end\n",
     "./data/chr/a.rsc:2: タスク起動 to script 2: a.rsc has no \"#script 2\"", 1, 0},
    {"ConditionalMoveToAScriptTheKindLacks", "#script 0\n条件タスク移動(5, 1, ==, 1)\n#end\n",
     "./data/chr/a.rsc:2: 条件タスク移動 to script 5: a.rsc has no \"#script 5\"", 1, 0},
    {"AnotherKindsScriptItLacks", "#script 0\nキャラ指定タスク起動(4, b.rsc)\n#end\n",
     "./data/chr/a.rsc:2: キャラ指定タスク起動 to script 4: b.rsc has no \"#script 4\"", 1, 0},
    {"CreationOfAKindWithoutScriptZero", "#script 0\nキャラ作成(c.rsc)\n#end\n",
     "./data/chr/a.rsc:2: キャラ作成: c.rsc has no \"#script 0\" — a created character runs "
     "script 0 first",
     1, 0},
    {"ShotOfAKindWithoutScriptZero",
     "#script 0\nショット作成(1, 2, 0, 0, 500, 0, 6, 6, 0, 0, shot.png, 1, c.rsc)\n#end\n",
     "./data/chr/a.rsc:2: ショット作成: c.rsc has no \"#script 0\"", 1, 0},
    {"KindNumberThatDoesNotExist", "#script 0\nキャラ作成(70)\n#end\n",
     "./data/chr/a.rsc:2: キャラ作成: kind 70 does not exist — there are 3 kinds, 0..2, one per "
     "file of data/chr; write the kind as its file name",
     1, 0},
    {"ScriptNumberOutOfRange", "#script 0\nタスク移動(100)\n#end\n",
     "./data/chr/a.rsc:2: タスク移動: script 100 does not exist — script numbers run from 0 to 99",
     1, 0},
    {"KindNameThatMatchesNoFile", "#script 0\nキャラ作成(en_bats.rsc)\n#end\n",
     "./data/chr/a.rsc:2: [./data/chr/a.rsc][en_bats.rsc][0][0]は解読不能_0を挿入 — no character "
     "kind is called en_bats.rsc: data/chr has no file of this name; the argument reads 0, which "
     "is a.rsc",
     1, 0},
    {"OtherKindNameThatMatchesNoFile", "#script 0\nキャラ指定タスク起動(3, en_base.rsc)\n#end\n",
     "./data/chr/a.rsc:2: [./data/chr/a.rsc][en_base.rsc][0][1]は解読不能_0を挿入 — no character "
     "kind is called en_base.rsc",
     1, 0},
    {"SoundNameThatMatchesNoFile", "#script 0\n効果音(nosound.wav)\n#end\n",
     "./data/chr/a.rsc:2: [./data/chr/a.rsc][nosound.wav][0][0]は解読不能_0を挿入 — no sound is "
     "called nosound.wav",
     1, 0},
    {"MissingClosingBracket", "#script 0\n待機(14\n#end\n",
     "./data/chr/a.rsc:2: unbalanced brackets: 1 '(' and 0 ')' — a '(' without its ')'", 1, 0},
    {"MissingBracketInAShot",
     "#script 0\nショット作成(1, 2, 0, 0, 500, 0, 6, 6, 0, 0, shot.png, 1, b.rsc\n#end\n",
     "./data/chr/a.rsc:2: unbalanced brackets: 1 '(' and 0 ')'", 1, 0},
    {"ExtraClosingBracket", "#script 0\n待機(14))\n#end\n",
     "./data/chr/a.rsc:2: unbalanced brackets: 1 '(' and 2 ')' — a ')' without its '('", 1, 0},
    {"LastScriptWithoutEnd", "#script 0\n待機(1)\n#end\n#script 1\n待機(1)\n",
     "./data/chr/a.rsc:4: #script 1 has no #end — the file ends inside it, so the task runs on "
     "into the commands of the next file, another kind",
     1, 0},
    {"ScriptRunningIntoTheNext", "#script 0\n待機(1)\n#script 1\n#end\n",
     "./data/chr/a.rsc:1: warning: #script 0 has no #end before #script 1 — script 0 runs on into "
     "script 1",
     0, 1},
    {"OperatorCodeThatIsNoComparison", "#script 0\n条件タスク移動(0, 1, 7, 1)\n#end\n",
     "./data/chr/a.rsc:2: 条件タスク移動: operator 7 is no comparison", 1, 0},
    {"IfWithoutBlanksAroundTheComparison", "#script 0\n#if(ステータス[0]==1)\n#endif\n#end\n",
     "./data/chr/a.rsc:2: [./data/chr/a.rsc][ステータス[0]==1][0][0]は解読不能_0を挿入 — write "
     "blanks around the comparison (a == b)",
     1, 0},
    {"IfWithAWordForTheComparison", "#script 0\n#if(ステータス[0] is 1)\n#endif\n#end\n",
     "./data/chr/a.rsc:2: [./data/chr/a.rsc][is][0][1]は解読不能_0を挿入 — the second word of #if "
     "must be a comparison",
     1, 0},
    {"FullWidthBrackets", "#script 0\n待機（3）\n#end\n",
     "./data/chr/a.rsc:2: [./data/chr/a.rsc][待機（3）][0][0]は解読不能_無視 — full-width "
     "brackets （ ） are no separators",
     1, 0},
    {"LoopWithoutACount", "#script 0\n#loopstart\n待機(1)\n#loopend\n#end\n",
     "./data/chr/a.rsc:2: [./data/chr/a.rsc][#loopstart][0][0]は解読不能_無視 — #loopstart needs "
     "a count",
     1, 0},
    {"ScriptNumberOfTheDeclarationOutOfRange", "#script 0\n#end\n#script 120\n#end\n",
     "./data/chr/a.rsc:3: [./data/chr/a.rsc][120][1][0]はスクリプト番号が範囲外_無視 — script "
     "numbers run from 0 to 99",
     1, 0},
};

// Combines the file-writing fixture with a Planted parameter.
class PlantedMistake : public CheckScriptsTool, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedMistake, IsReportedOnItsLine) {
  const Planted& p = GetParam();
  WriteFile("data/chr/a.rsc", p.a_rsc);
  // b.rsc and c.rsc are the same for every case, so the declared scripts the table's texts assume
  // stay fixed.
  WriteFile("data/chr/b.rsc", "#script 0\n#end\n#script 3\n#end\n");
  WriteFile("data/chr/c.rsc", "#script 1\n#end\n");
  const CheckRun run = RunCheck(0);
  std::istringstream lines(run.out);
  int matching = 0;
  // rfind from position 0 tests whether the line starts with the expected text. Exactly one match
  // is required, so a mistake reported twice fails too.
  for (std::string line; std::getline(lines, line);) matching += line.rfind(p.expected, 0) == 0;
  EXPECT_EQ(matching, 1) << "expected a line starting with:\n"
                         << p.expected << "\ngot:\n"
                         << run.out;
  // Builds the summary's wording from the counts: 1 gives "1 problem, 1 warning" and 2 gives "2
  // problems, 2 warnings", matching the format of the summary lines above.
  const std::string summary =
      std::to_string(p.problems) + (p.problems == 1 ? " problem, " : " problems, ") +
      std::to_string(p.warnings) + (p.warnings == 1 ? " warning" : " warnings");
  EXPECT_NE(run.out.find(summary), std::string::npos) << run.out;
  // Warnings alone leave the result at 0; any problem makes it 1.
  EXPECT_EQ(run.result, p.problems > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(OneEach, PlantedMistake, ::testing::ValuesIn(kPlanted),
                         [](const ::testing::TestParamInfo<Planted>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
