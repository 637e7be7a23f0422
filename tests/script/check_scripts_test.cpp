// The script checker: it compiles the data folder's character scripts as a game start does
// and prints each message with its file and line in UTF-8, then a summary.
#include <string>

#include "script_files.h"

namespace {

using CheckScriptsTool = ScriptFiles;

TEST_F(CheckScriptsTool, CleanScriptsGiveZeroAndASummary) {
  WriteFile("data/chr/a.rsc", "#script 0\n待機(1)\n効果音(ショット.wav)\n#end\n");
  WriteFile("data/chr/b.rsc", "#script 0\nキャラ指定タスク起動(1, a.rsc)\n#end\n");
  testing::internal::CaptureStdout();
  const int result = CheckScripts(0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, 0) << out;
  EXPECT_EQ(out, "2 files, 5 commands, 0 messages\n");
  // The file-name constants name the listed kinds.
  EXPECT_TRUE(IsLiteral(Cmd(3).args[1], 0));
}

TEST_F(CheckScriptsTool, MessagesArePrintedWithFileAndLine) {
  WriteFile("data/chr/a.rsc", "#script 0\n待機(1)\n\n待機 (2)\nコメント\n#end\n");
  WriteFile("data/chrh/a.rsc", "#script 0\n謎\n#end\n");
  testing::internal::CaptureStdout();
  const int result = CheckScripts(0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(out,
            "./data/chr/a.rsc:4: [./data/chr/a.rsc][(2][1][0]は解読不能_0を挿入\n"
            "./data/chr/a.rsc:5: [./data/chr/a.rsc][コメント][2][0]は解読不能_無視\n"
            "1 files, 3 commands, 2 messages\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(CheckScripts(1), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "./data/chrh/a.rsc:2: [./data/chrh/a.rsc][謎][0][0]は解読不能_無視\n"
            "1 files, 1 commands, 1 messages\n");
}

TEST_F(CheckScriptsTool, BadDifficultyIsRefused) {
  EXPECT_EQ(CheckScripts(3), 2);
  EXPECT_EQ(CheckScripts(-1), 2);
}

}  // namespace
