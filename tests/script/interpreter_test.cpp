// Interpreter and flow-command tests: compiled CP932 scripts run on real characters and task
// blocks, frame by frame; waits, loops, #if, starting and ending tasks, dying, the guards
// against broken compiled state and the runaway budget.
#include <string>

#include "script/run_form.h"
#include "script/script_log.h"
#include "script_files.h"

namespace {

class Interpreter : public ScriptFiles {
 protected:
  // Compiles one file as kind 0 and lists it, so that log lines can name it.
  void Load(const std::string& utf8) {
    ASSERT_EQ(CompileText("k.rsc", utf8), 0);
    ASSERT_STREQ(compile_log, "");
    ListChrFile("k.rsc");
  }

  // A live character with its own block, running script `script` of kind 0 in slot 0.
  static int32_t NewCharacter(int script) {
    const int32_t c = CreateCharacter();
    const int32_t b = AllocTaskBlock();
    characters[c].task_block = b;
    StartTaskInSlot(b, 0, 0, script);
    return c;
  }

  static void Frame(int32_t c) {
    cur_char = c;
    RunTaskBlock(characters[c].task_block);
  }
  static TaskSlot& Slot(int32_t c, int s) { return task_blocks[characters[c].task_block].slots[s]; }

  size_t CountInLog(const std::string& what) const {
    const std::string log = NewLog();
    size_t n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(Interpreter, WaitCounts) {
  const struct {
    int wait;
    int runs_in_frame;  // 0: never
  } cases[] = {{1, 2}, {3, 4}, {0, 1}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wait);
    SetUp();
    Load("#script 0\n待機(" + std::to_string(c.wait) + ")\nスコア増減(1)\n待機(-1)\n#end\n");
    const int32_t ch = NewCharacter(0);
    int first = 0;
    for (int frame = 1; frame <= 6; ++frame) {
      Frame(ch);
      if (score == 1 && first == 0) first = frame;
    }
    EXPECT_EQ(first, c.runs_in_frame);
    EXPECT_EQ(score, c.runs_in_frame ? 1 : 0);
    EXPECT_EQ(Slot(ch, 0).active, 1);  // stalled, still active
  }
}

TEST_F(Interpreter, StalledSlotIsNotReusedByTaskStart) {
  Load("#script 0\n待機(-1)\n#end\n#script 1\nスコア増減(1)\n#end\n");
  const int32_t ch = NewCharacter(0);
  Frame(ch);
  ASSERT_EQ(StartTaskInFreeSlot(characters[ch].task_block, 0, 1), 0);
  EXPECT_EQ(Slot(ch, 0).script, 0);
  EXPECT_EQ(Slot(ch, 1).script, 1);
  Frame(ch);
  EXPECT_EQ(score, 1);
}

TEST_F(Interpreter, LoopCounts) {
  const struct {
    int count;
    int32_t score;
  } cases[] = {{3, 103}, {0, 100}, {-5, 100}, {1, 101}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    SetUp();
    Load("#script 0\n#loopstart(" + std::to_string(c.count) +
         ")\nスコア増減(1)\n#loopend\nスコア増減(100)\n待機(-1)\n#end\n");
    const int32_t ch = NewCharacter(0);
    Frame(ch);
    EXPECT_EQ(score, c.score);
    EXPECT_EQ(Slot(ch, 0).loop_depth, 0);
  }
}

TEST_F(Interpreter, NestedLoopsRunTheInnerBodySixTimes) {
  Load(
      "#script 0\n#loopstart(2)\n#loopstart(3)\nスコア増減(1)\n#loopend\nスコア増減(100)\n"
      "#loopend\n待機(-1)\n#end\n");
  const int32_t ch = NewCharacter(0);
  Frame(ch);
  EXPECT_EQ(score, 206);
  EXPECT_EQ(Slot(ch, 0).loop_depth, 0);
}

TEST_F(Interpreter, LoopCountIsReadFromTheValueEachTime) {
  Load(
      "#script 0\n#loopstart(ステータス[2])\nスコア増減(1)\n#loopend\n待機(1)\nタスク移動(0)\n"
      "#end\n");
  const int32_t ch = NewCharacter(0);
  characters[ch].status[2] = 3;
  Frame(ch);
  EXPECT_EQ(score, 3);
  characters[ch].status[2] = 2;
  Frame(ch);
  EXPECT_EQ(score, 5);
}

TEST_F(Interpreter, IfBlocks) {
  const struct {
    const char* source;
    int32_t status;
    int32_t score;
  } cases[] = {
      {"#if(ステータス[0] == 1)\nスコア増減(100)\n#endif\n", 1, 101},
      {"#if(ステータス[0] == 1)\nスコア増減(100)\n#endif\n", 0, 1},
      {"#if(ステータス[0] == 1)\n#endif\n", 0, 1},
      {"#if(ステータス[0] == 1)\n#endif\n", 1, 1},
      {"#if(ステータス[0] < 0)\nスコア増減(100)\n#endif\n", -1, 101},
      {"#if(ステータス[0] != 0)\n#if(ステータス[0] > 5)\nスコア増減(100)\n#endif\n"
       "スコア増減(10)\n#endif\n",
       3, 11},
      {"#if(ステータス[0] => 1)\nスコア増減(100)\n#endif\n", 0, 101},  // unknown operator
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    SetUp();
    ASSERT_EQ(CompileText("k.rsc", std::string("#script 0\n") + c.source +
                                       "スコア増減(1)\n待機(-1)\n#end\n"),
              0);
    const int32_t ch = NewCharacter(0);
    characters[ch].status[0] = c.status;
    Frame(ch);
    EXPECT_EQ(score, c.score);
  }
}

TEST_F(Interpreter, CompareByCodeTable) {
  const struct {
    int32_t left, code, right;
    bool result;
  } cases[] = {{1, 1, 1, true},  {1, 1, 2, false}, {2, 2, 2, true},
               {1, 2, 2, false}, {2, 3, 2, true},  {3, 3, 2, false},
               {1, 4, 2, true},  {2, 4, 2, false}, {3, 5, 2, true},
               {2, 5, 2, false}, {-1, 6, 0, true}, {0, 6, 0, false},
               {1, 0, 1, false}, {1, 7, 1, false}, {INT32_MIN, 6, INT32_MAX, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(CompareByCode(c.left, c.code, c.right), c.result)
        << c.left << " " << c.code << " " << c.right;
  }
}

// Slots 1..4 stall; slot 5 starts script 1 with slot 0 idle or busy.
TEST_F(Interpreter, TaskStartedBelowRunsNextFrameAboveRunsThisFrame) {
  for (bool slot0_busy : {false, true}) {
    SCOPED_TRACE(slot0_busy);
    SetUp();
    Load(
        "#script 0\nタスク起動(1)\n待機(-1)\n#end\n"
        "#script 1\nスコア増減(1)\n#end\n"
        "#script 9\n待機(-1)\n#end\n");
    const int32_t ch = NewCharacter(9);
    const int32_t b = characters[ch].task_block;
    if (!slot0_busy) Slot(ch, 0).active = 0;
    for (int s = 1; s < 5; ++s) StartTaskInSlot(b, s, 0, 9);
    StartTaskInSlot(b, 5, 0, 0);
    Frame(ch);
    EXPECT_EQ(score, slot0_busy ? 1 : 0);
    EXPECT_EQ(Slot(ch, slot0_busy ? 6 : 0).script, 1);
    Frame(ch);
    EXPECT_EQ(score, 1);
  }
}

TEST_F(Interpreter, ExclusiveTaskFromSlot4) {
  Load(
      "#script 2\nスコア増減(1000)\n待機(-1)\n#end\n"
      "#script 3\nタスク排他処理\nスコア増減(1)\n待機(-1)\n#end\n"
      "#script 4\nスコア増減(100)\n待機(-1)\n#end\n");
  const int32_t ch = NewCharacter(2);
  const int32_t b = characters[ch].task_block;
  for (int s = 0; s < kTaskSlots; ++s) StartTaskInSlot(b, s, 0, s < 4 ? 2 : (s == 4 ? 3 : 4));
  Frame(ch);
  EXPECT_EQ(score, 4001);
  for (int s = 0; s < kTaskSlots; ++s) EXPECT_EQ(Slot(ch, s).active, s == 4 ? 1 : 0) << s;
}

TEST_F(Interpreter, DieThenAnotherCommandInTheSameFrame) {
  Load("#script 0\n死亡\nスコア増減(5)\n#end\n#script 5\nスコア増減(7)\n待機(-1)\n#end\n");
  const int32_t other = NewCharacter(5);
  const int32_t ch = NewCharacter(0);
  const int32_t b = characters[ch].task_block;
  StartTaskInSlot(b, 1, 0, 5);
  Frame(ch);
  EXPECT_EQ(score, 12);  // the rest of the task and the higher slot still ran
  EXPECT_EQ(characters[ch].state, 0);
  EXPECT_EQ(task_blocks[b].used, 0);
  EXPECT_EQ(char_head, other);
  EXPECT_EQ(char_tail, other);
  EXPECT_EQ(characters[other].next, -1);
}

// A character that dies and then creates another in the same frame may hand its own block to
// the newcomer; the dead one's run stops there instead of running the newcomer's task.
int32_t CreateTestCharacter(int32_t, int32_t) {
  const int32_t c = CreateCharacter();
  const int32_t b = AllocTaskBlock();
  characters[c].task_block = b;
  StartTaskInSlot(b, 0, 0, 1);
  return 0;
}

TEST_F(Interpreter, BlockHandedToANewCharacterStopsTheOldRun) {
  RegisterCommand(Cp("作成試験").c_str(), CreateTestCharacter);
  Load("#script 0\n死亡\n作成試験\nスコア増減(5)\n#end\n#script 1\nスコア増減(1000)\n待機(-1)\n");
  const int32_t ch = NewCharacter(0);
  const int32_t b = characters[ch].task_block;
  Frame(ch);
  EXPECT_EQ(score, 0);
  ASSERT_EQ(characters[char_tail].task_block, b);
  EXPECT_EQ(task_blocks[b].slots[0].pc, 0);
  Frame(char_tail);
  EXPECT_EQ(score, 1000);
}

TEST_F(Interpreter, EndedSlotIsTakenAgainByALaterStart) {
  Load(
      "#script 0\nタスク終了\nスコア増減(100)\n#end\n"
      "#script 7\n待機(2)\nタスク起動(1)\n待機(-1)\n#end\n"
      "#script 1\nスコア増減(1)\n#end\n");
  const int32_t ch = NewCharacter(0);
  StartTaskInSlot(characters[ch].task_block, 1, 0, 7);
  Frame(ch);
  EXPECT_EQ(Slot(ch, 0).active, 0);
  Frame(ch);
  Frame(ch);  // slot 1 starts script 1, which lands in slot 0 and runs next frame
  EXPECT_EQ(score, 0);
  EXPECT_EQ(Slot(ch, 0).script, 1);
  Frame(ch);
  EXPECT_EQ(score, 1);
}

TEST_F(Interpreter, StartCharTaskRunsAnotherKindsScript) {
  ASSERT_EQ(CompileText("a.rsc", "#script 0\nキャラ指定タスク起動(3, 1)\n待機(-1)\n#end\n"), 0);
  ASSERT_EQ(CompileText("b.rsc", "#script 3\nスコア増減(9)\n#end\n"), 1);
  const int32_t ch = NewCharacter(0);
  Frame(ch);
  EXPECT_EQ(Slot(ch, 1).kind, 1);
  EXPECT_EQ(score, 9);
}

TEST_F(Interpreter, MoveTaskIf) {
  const struct {
    const char* args;
    int32_t score;
  } cases[] = {{"8, 3, <, 5", 100}, {"8, 5, <, 5", 1}, {"8, 5, >=, 5", 100}, {"8, 0, 7, 5", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    SetUp();
    Load(std::string("#script 0\n条件タスク移動(") + c.args +
         ")\nスコア増減(1)\n待機(-1)\n#end\n#script 8\nスコア増減(100)\n待機(-1)\n#end\n");
    const int32_t ch = NewCharacter(0);
    Frame(ch);
    EXPECT_EQ(score, c.score);
  }
}

TEST_F(Interpreter, MoveTaskIfWithABadOperatorLogsEachTime) {
  Load("#script 0\n条件タスク移動(8, 0, 7, 5)\n待機(1)\nタスク移動(0)\n#end\n");
  const int32_t ch = NewCharacter(0);
  for (int i = 0; i < 3; ++i) Frame(ch);
  EXPECT_EQ(CountInLog("data/chr/k.rsc:2 (script 0): 条件タスク移動: 条件符号が間違っています"),
            3u);
}

TEST_F(Interpreter, RunawayTaskEndsItsTurnAndIsLoggedOnce) {
  Load(
      "#script 6\nスコア増減(1)\nタスク移動(6)\n#end\n"
      "#script 1\nスコア増減(1000000)\n待機(-1)\n#end\n");
  const int32_t ch = NewCharacter(6);
  StartTaskInSlot(characters[ch].task_block, 1, 0, 1);
  Frame(ch);
  EXPECT_EQ(score, kTaskBudget / 2 + 1000000);  // the next slot still ran
  EXPECT_EQ(Slot(ch, 0).active, 1);
  Frame(ch);
  EXPECT_EQ(score, kTaskBudget + 1000000);
  EXPECT_EQ(CountInLog("data/chr/k.rsc:3 (script 6): タスク移動: task ran"), 1u);
}

TEST_F(Interpreter, ACrowdOfRunawayTasksSharesOneFrameBudget) {
  Load("#script 6\nスコア増減(1)\nタスク移動(6)\n#end\n");
  // Twenty runaway characters would run 20 x 50,000 score commands plus their jumps.
  int32_t crowd[20];
  for (int32_t& ch : crowd) ch = NewCharacter(6);
  BeginScriptFrame();
  for (int32_t ch : crowd) Frame(ch);
  EXPECT_EQ(score, kFrameScriptBudget / 2) << "the frame stops at the shared budget";
  EXPECT_EQ(CountInLog("reached the frame budget"), 1u);
  BeginScriptFrame();
  Frame(crowd[19]);
  EXPECT_EQ(score, kFrameScriptBudget / 2 + kTaskBudget / 2) << "a new frame runs again";
}

TEST_F(Interpreter, BrokenTaskStatesEndTheTaskAndAreLoggedOncePerSlot) {
  Load("#script 0\nスコア増減(1)\n");  // no #end: runs into an empty index
  const struct {
    int32_t kind, script;
    const char* why;
  } cases[] = {{100, 0, "outside 0..99"},
               {-1, 0, "outside 0..99"},
               {0, 100, "outside 0..99"},
               {0, -3, "outside 0..99"},
               {0, 0, "no command at this index"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ResetWorld();
    FlushScriptLogRepeats();  // as a stage load does: these faults share one message site
    const int32_t ch = NewCharacter(0);
    const int32_t b = characters[ch].task_block;
    const size_t before = CountInLog(c.why);
    for (int i = 0; i < 2; ++i) {
      StartTaskInSlot(b, 0, c.kind, c.script);
      Frame(ch);
      EXPECT_EQ(Slot(ch, 0).active, 0);
    }
    EXPECT_EQ(CountInLog(c.why), before + 1);
  }
  EXPECT_EQ(score, 2);
}

TEST_F(Interpreter, ProgramCounterOutsideTheStoreEndsTheTask) {
  Load("#script 0\n待機(-1)\n#end\n");
  const int32_t ch = NewCharacter(0);
  Slot(ch, 0).pc = kMaxCommands;
  Frame(ch);
  EXPECT_EQ(Slot(ch, 0).active, 0);
  EXPECT_EQ(CountInLog("outside the script store"), 1u);
}

// Hand-built states the compiler never writes: nine open loops, a loop end without a loop,
// an #if whose #endif never came.
TEST_F(Interpreter, StructuralCommandsGuardTheirState) {
  auto literal = [](int c, int j, int32_t v) {
    CompiledScriptStore.commands[c].args[j] = ScriptArg{1, v, nullptr};
  };
  for (int c = 0; c < 9; ++c) {
    CompiledScriptStore.commands[c].handler = PFSF_S_LoopStart;
    literal(c, 0, 1);
  }
  CompiledScriptStore.script_start[0][0] = 0;
  CompiledScriptStore.commands[20].handler = PFSF_S_LoopEnd;
  literal(20, 0, 1);
  CompiledScriptStore.script_start[0][1] = 20;
  CompiledScriptStore.commands[30].handler = PFSF_S_If;
  literal(30, 0, 0);
  literal(30, 1, 1);
  literal(30, 2, 1);
  CompiledScriptStore.script_start[0][2] = 30;
  DecodeRunForms(0, 31);
  for (int script = 0; script < 3; ++script) {
    SCOPED_TRACE(script);
    ResetWorld();
    const int32_t ch = NewCharacter(script);
    Frame(ch);
    EXPECT_EQ(Slot(ch, 0).active, 0);
    EXPECT_LE(Slot(ch, 0).loop_depth, kMaxNesting);
  }
  EXPECT_EQ(CountInLog("loops nested deeper than 8"), 1u);
  EXPECT_EQ(CountInLog("loop end without an open loop"), 1u);
  EXPECT_EQ(CountInLog("#if without its #endif"), 1u);
}

// Hand-built jumps that leave the store: a loop end near the first command going back, a false
// #if and a loop of no passes near the last command going on past the end. Each ends its task
// with the index named, whatever form it runs in.
TEST_F(Interpreter, JumpsOutOfTheStoreEndTheTask) {
  struct Case {
    const char* name;
    int32_t at;
    CommandHandler handler;
    int32_t args[4];
  };
  const Case cases[] = {
      {"loop end", 2, PFSF_S_LoopEnd, {10, 0, 0, 0}},
      {"#if", kMaxCommands - 1, PFSF_S_If, {0, 1, 1, 3}},
      {"loop start", kMaxCommands - 2, PFSF_S_LoopStart, {0, 5, 0, 0}},
  };
  Load("#script 0\n待機(-1)\n#end\n");
  size_t lines = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int j = 0; j < 4; ++j)
      CompiledScriptStore.commands[c.at].args[j] = {1, c.args[j], nullptr};
    CompiledScriptStore.commands[c.at].handler = c.handler;
    CompiledScriptStore.script_start[0][1] = c.at;
    DecodeRunForms(c.at, c.at + 1);
    const int32_t ch = NewCharacter(1);
    if (c.handler == PFSF_S_LoopEnd) {
      Slot(ch, 0).loop_depth = 1;
      Slot(ch, 0).loop_counts[0] = 3;
    }
    Frame(ch);
    EXPECT_EQ(Slot(ch, 0).active, 0);
    EXPECT_EQ(CountInLog("command index outside the script store"), ++lines);
  }
}

TEST_F(Interpreter, BlockAllocationAndStarts) {
  const int32_t b = AllocTaskBlock();
  ASSERT_EQ(b, 0);
  for (int s = 0; s < kTaskSlots; ++s) EXPECT_EQ(StartTaskInFreeSlot(b, 0, s), 0);
  // With all ten slots active, nothing starts and nothing changes.
  EXPECT_EQ(StartTaskInFreeSlot(b, 3, 3), -1);
  for (int s = 0; s < kTaskSlots; ++s) EXPECT_EQ(task_blocks[b].slots[s].script, s);
  FreeTaskBlock(b);
  // A freshly allocated block has ten idle slots even if its previous owner left them active.
  EXPECT_EQ(AllocTaskBlock(), b);
  for (int s = 0; s < kTaskSlots; ++s) EXPECT_EQ(task_blocks[b].slots[s].active, 0);
  for (int i = 1; i < kTaskBlocks; ++i) ASSERT_EQ(AllocTaskBlock(), i);
  EXPECT_EQ(AllocTaskBlock(), -1);
  // Indices outside the table are refused quietly.
  EXPECT_EQ(StartTaskInFreeSlot(kTaskBlocks, 0, 0), -1);
  StartTaskInSlot(-1, 0, 0, 0);
  StartTaskInSlot(0, kTaskSlots, 0, 0);
  FreeTaskBlock(kTaskBlocks);
  RunTaskBlock(-1);
}

TEST_F(Interpreter, EvalArgReadsCellsOfTheCurrentCommand) {
  ScriptCommand& cmd = CompiledScriptStore.commands[3];
  cmd.args[0] = ScriptArg{1, 17, nullptr};
  cmd.args[1] = ScriptArg{2, 0, PFSF_V_Status1};
  cmd.args[2] = ScriptArg{0, 99, nullptr};  // absent reads 0 whatever the value
  cmd.args[3] = ScriptArg{2, 5, nullptr};   // a getter cell without a getter reads 0
  const int32_t ch = NewCharacter(0);
  characters[ch].status[1] = -8;
  cur_char = ch;
  cur_command = 3;
  EXPECT_EQ(EvalArg(0), 17);
  EXPECT_EQ(EvalArg(1), -8);
  EXPECT_EQ(EvalArg(2), 0);
  EXPECT_EQ(EvalArg(3), 0);
  EXPECT_EQ(EvalArg(kMaxArgs), 0);
  EXPECT_EQ(EvalArg(-1), 0);
  cur_command = kMaxCommands;
  EXPECT_EQ(EvalArg(0), 0);
}

}  // namespace
