// The interpreter's inline forms against the handlers they stand for: each inline command runs
// once with literal arguments (its inline form), once with the same literals but every record
// forced to call its handler, and once with the values read through status getters; the three
// runs must leave the characters, their task blocks and the score the same.
#include "script/run_form.h"

#include <cstdint>
#include <string>

#include "script_files.h"

namespace {

// FNV-1a over the bytes a script run can change.
uint64_t Fold(uint64_t h, const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t k = 0; k < size; ++k) h = (h ^ p[k]) * 1099511628211ull;
  return h;
}

uint64_t WorldDigest() {
  uint64_t h = 1469598103934665603ull;
  h = Fold(h, characters, sizeof(Character) * 4);
  h = Fold(h, task_blocks, sizeof(TaskBlock) * 4);
  return Fold(h, &score, sizeof score);
}

struct Row {
  const char* name;
  CommandHandler handler;
  RunOpCode op;         // the form the literal command runs in
  const char* literal;  // script 0's body after the prelude, literal arguments
  const char* getter;   // the same with the values read from status cells 1..5
  RunOpCode getter_op;  // the form the getter command runs in
};

// Status cells 1..5 hold 3, 1, 7, 150 and -250 before the command runs, in every variant.
constexpr const char* kPrelude =
    "ステータス設定(1, 3)\nステータス設定(2, 1)\nステータス設定(3, 7)\nステータス設定(4, 150)\n"
    "ステータス設定(5, -250)\n";
// Script 1, the target of the task commands, leaves a mark of its own.
constexpr const char* kScriptOne = "#script 1\nスコア増減(1000)\n待機(2)\nタスク移動(1)\n#end\n";

const Row kRows[] = {
    {"wait", PFSF_S_Wait, kOpWait, "待機(3)\n", "待機(ステータス[1])\n", kOpCall},
    {"end task", PFSF_S_EndTask, kOpEndTask, "スコア増減(2)\nタスク終了\n",
     "スコア増減(2)\nタスク終了\n", kOpEndTask},
    {"loop", PFSF_S_LoopStart, kOpLoopStart, "#loopstart(3)\nスコア増減(1)\n#loopend\n",
     "#loopstart(ステータス[1])\nスコア増減(1)\n#loopend\n", kOpCall},
    {"loop end", PFSF_S_LoopEnd, kOpLoopEnd, "#loopstart(7)\n座標移動(1, 2)\n#loopend\n",
     "#loopstart(ステータス[3])\n座標移動(1, 2)\n#loopend\n", kOpLoopEnd},
    {"#if true", PFSF_S_If, kOpIfJump, "#if(1 == 1)\nスコア増減(5)\n#endif\n",
     "#if(ステータス[2] == 1)\nスコア増減(5)\n#endif\n", kOpIfJump},
    {"#if false", PFSF_S_If, kOpIfJump, "#if(3 < 1)\nスコア増減(5)\n#endif\n",
     "#if(ステータス[1] < ステータス[2])\nスコア増減(5)\n#endif\n", kOpIfJump},
    {"move task", PFSF_S_MoveTask, kOpMoveTask, "タスク移動(1)\n", "タスク移動(ステータス[2])\n",
     kOpCall},
    {"move task if", PFSF_S_MoveTaskIf, kOpMoveTaskIf, "条件タスク移動(1, 3, >=, 3)\n",
     "条件タスク移動(ステータス[2], ステータス[1], >=, 3)\n", kOpCall},
    {"move task if not", PFSF_S_MoveTaskIf, kOpMoveTaskIf, "条件タスク移動(1, 7, <, 3)\n",
     "条件タスク移動(1, ステータス[3], <, ステータス[1])\n", kOpMoveTaskIf},
    {"start task", PFSF_S_StartTask, kOpStartTask, "タスク起動(1)\n", "タスク起動(ステータス[2])\n",
     kOpCall},
    {"set status", PFSF_S_SetStatus, kOpSetStatus, "ステータス設定(7, 150)\n",
     "ステータス設定(ステータス[3], ステータス[4])\n", kOpCall},
    {"add status", PFSF_S_AddStatus, kOpAddStatus, "ステータス増減(3, -250)\n",
     "ステータス増減(ステータス[1], ステータス[5])\n", kOpCall},
    {"move", PFSF_S_MovePos, kOpMovePos, "座標移動(150, -250)\n",
     "座標移動(ステータス[4], ステータス[5])\n", kOpCall},
    {"speed", PFSF_S_SetSpeed, kOpSetSpeed, "速度設定(150)\n", "速度設定(ステータス[4])\n",
     kOpCall},
    {"angle", PFSF_S_SetAngle, kOpSetAngle, "角度設定(-250)\n", "角度設定(ステータス[5])\n",
     kOpCall},
};

class RunForms : public ScriptFiles {
 protected:
  // Compiles script 0 (prelude, body, a mark and a wait) with script 1, and returns the form
  // of the first command of the body that runs `handler`.
  RunOpCode Load(const char* body, CommandHandler handler) {
    SetUp();
    const std::string text = std::string("#script 0\n") + kPrelude + body +
                             "スコア増減(1)\n待機(-1)\n#end\n" + kScriptOne;
    EXPECT_EQ(CompileText("k.rsc", text), 0);
    EXPECT_STREQ(compile_log, "");
    ListChrFile("k.rsc");
    for (int32_t i = CompiledScriptStore.script_start[0][0] + 5; i < kMaxCommands; ++i) {
      if (CompiledScriptStore.commands[i].handler == handler) return RunOpCode(run_ops[i].op);
    }
    ADD_FAILURE() << "the body does not run the handler";
    return kOpMissing;
  }

  // Every record of the store made a call of its handler.
  static void CallEverything() {
    for (int32_t i = 0; i < CompiledScriptStore.command_count; ++i) {
      if (run_ops[i].op == kOpMissing) continue;
      run_ops[i] = RunOp{};
      run_ops[i].handler = CompiledScriptStore.commands[i].handler;
      run_ops[i].op = kOpCall;
    }
  }

  // One character running script 0 for twelve frames; the digest after.
  static uint64_t Run() {
    const int32_t c = CreateCharacter();
    const int32_t b = AllocTaskBlock();
    characters[c].task_block = b;
    StartTaskInSlot(b, 0, 0, 0);
    for (int frame = 0; frame < 12; ++frame) {
      cur_char = c;
      RunTaskBlock(b);
    }
    return WorldDigest();
  }
};

TEST_F(RunForms, EveryInlineFormActsAsItsHandler) {
  int covered[kRunOpCount] = {};
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Load(row.literal, row.handler), row.op);
    ++covered[row.op];
    const uint64_t inline_run = Run();
    const int32_t score_inline = score;

    Load(row.literal, row.handler);
    CallEverything();
    EXPECT_EQ(Run(), inline_run) << "the handler and the inline form differ";

    EXPECT_EQ(Load(row.getter, row.handler), row.getter_op);
    EXPECT_EQ(Run(), inline_run) << "the values read through getters act otherwise";
    EXPECT_NE(score_inline, 0) << "the script never reached its mark";
  }
  for (int op = kOpCall + 1; op < kRunOpCount; ++op) EXPECT_GT(covered[op], 0) << "form " << op;
}

}  // namespace
