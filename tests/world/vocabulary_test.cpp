// Script vocabulary tables: whole-name, byte-exact lookups; first row wins for commands and
// values, last row for constants; refused rows for long names and full tables; and the rows
// registered for the commands, values and fixed constants.
#include <gtest/gtest.h>

#include <string>

#include "kit/kit.h"
#include "script/script.h"

namespace {

// Sjis turns a UTF-8 literal into CP932 bytes through Utf8ToCp932 and a 128-byte buffer, so tests
// look up and compare names in the encoding the tables store.
std::string Sjis(const char* utf8) {
  char out[128];
  Utf8ToCp932(utf8, out, sizeof out);
  return out;
}

// Handler1 and Handler2 return different values, so two handlers registered under one name stay
// distinguishable by pointer.
int32_t Handler1(int32_t, int32_t) {
  return 1;
}
int32_t Handler2(int32_t, int32_t) {
  return 2;
}

// The fixture clears every vocabulary table before and after each test, so row indexes start at 0
// and registrations never leak from one test into the next.
class Vocabulary : public ::testing::Test {
 protected:
  void SetUp() override { ClearVocabulary(); }
  void TearDown() override { ClearVocabulary(); }
};

// A lookup must match the whole name: a prefix ("ステータス") or extra bytes ("ステータス設定rr") give -1, and
// so do the empty string and null.
TEST_F(Vocabulary, CommandsAreFoundByWholeName) {
  RegisterCommandsAndValues();
  EXPECT_EQ(FindCommand(Sjis("ステータス設定").c_str()), 27);
  EXPECT_EQ(FindCommand(Sjis("ステータス設定r").c_str()), 28);
  EXPECT_EQ(FindCommand(Sjis("ステータス").c_str()), -1);
  EXPECT_EQ(FindCommand(Sjis("ステータス設定rr").c_str()), -1);
  EXPECT_EQ(FindValue(Sjis("ステータス[3]").c_str()), 42);
  EXPECT_EQ(FindValue(Sjis("ステータス[").c_str()), -1);
  EXPECT_EQ(FindCommand(""), -1);
  EXPECT_EQ(FindCommand(nullptr), -1);
}

// Counts are asserted first so the per-row checks cannot index past a table. Each list row then
// expands into three checks: the stored name equals its CP932 spelling, the stored function
// pointer matches, and the lookup returns that row.
TEST_F(Vocabulary, EveryListedRowIsRegisteredInOrderAsCp932) {
  RegisterCommandsAndValues();
  ASSERT_EQ(CommandTable.count, kCommandCount);
  ASSERT_EQ(ValueTable.count, kValueCount);
#define AWDN_CHECK_COMMAND(row, name, fn, what, args)        \
  EXPECT_EQ(CommandTable.names[row], Sjis(name)) << name; \
  EXPECT_EQ(CommandTable.handlers[row], &fn) << name;     \
  EXPECT_EQ(FindCommand(Sjis(name).c_str()), row) << name;
  AWDN_COMMAND_LIST(AWDN_CHECK_COMMAND)
#undef AWDN_CHECK_COMMAND
#define AWDN_CHECK_VALUE(row, name, fn, comment)        \
  EXPECT_EQ(ValueTable.names[row], Sjis(name)) << name; \
  EXPECT_EQ(ValueTable.getters[row], &fn) << name;      \
  EXPECT_EQ(FindValue(Sjis(name).c_str()), row) << name;
  AWDN_VALUE_LIST(AWDN_CHECK_VALUE)
#undef AWDN_CHECK_VALUE
  // CP932 bytes, not UTF-8: "待機" is four bytes.
  EXPECT_EQ(std::string(CommandTable.names[0]), "\x91\xd2\x8b\x40");
}

// The order and values are checked row by row, and values may repeat: both death-outside rows hold
// 16, and the operators, the .p names and the index names reuse small numbers.
TEST_F(Vocabulary, FixedConstantsInOrder) {
  RegisterFixedConstants();
  struct Row {
    const char* name;
    int32_t value;
  };
  const Row rows[] = {
      {"描画を行う", 1},
      {"キャラとのあたり判定を行う", 2},
      {"ブロックとのあたり判定を行う", 4},
      {"HPが0以下になった場合死亡", 8},
      {"画面外で死亡", 16},
      {"生存エリア外で死亡", 16},
      {"ブロックに触れると死亡", 32},
      {"画像角度を角度と同期", 64},
      {"移動ベクトルを初期化する", 128},
      {"ショットキャラにする", 256},
      {"点滅させる", 512},
      {"画面外で停止", 1024},
      {"アイテムキャラにする", 2048},
      {"ブロックキャラにする", 4096},
      {"==", 1},
      {">=", 2},
      {"<=", 3},
      {"!=", 4},
      {">", 5},
      {"<", 6},
      {"死亡フラグ.p", 1},
      {"グループ.p", 2},
      {"速度.p", 3},
      {"角度.p", 4},
      {"右向き", 0},
      {"左向き", 1},
      {"汎用ID[0]", 0},
      {"汎用ID[1]", 1},
      {"汎用ID[2]", 2},
      {"汎用ID[3]", 3},
      {"汎用ID[4]", 4},
      {"スイッチ[0]", 5},
      {"スイッチ[1]", 6},
      {"スイッチ[2]", 7},
      {"スイッチ[3]", 8},
      {"スイッチ[4]", 9},
      {"スイッチ[5]", 10},
  };
  ASSERT_EQ(ConstantTable.count, static_cast<int32_t>(std::size(rows)));
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(ConstantTable.names[i], Sjis(rows[i].name)) << "row " << i;
    EXPECT_EQ(ConstantTable.values[i], rows[i].value) << rows[i].name;
  }
}

// A registration returns its new row even for a repeated name. For constants the later row shadows
// the earlier: "same" sits at rows 0 and 2, and FindConstant answers 2 with value 2. Commands and
// values keep the first row: "cmd" at rows 0 and 1 is found at 0.
TEST_F(Vocabulary, LastConstantRowWinsFirstCommandRowWins) {
  EXPECT_EQ(RegisterConstant("same", 1), 0);
  EXPECT_EQ(RegisterConstant("other", 5), 1);
  EXPECT_EQ(RegisterConstant("same", 2), 2);
  EXPECT_EQ(FindConstant("same"), 2);
  EXPECT_EQ(ConstantTable.values[FindConstant("same")], 2);

  EXPECT_EQ(RegisterCommand("cmd", Handler1), 0);
  EXPECT_EQ(RegisterCommand("cmd", Handler2), 1);
  EXPECT_EQ(FindCommand("cmd"), 0);
  EXPECT_EQ(RegisterValue("val", Handler2), 0);
  EXPECT_EQ(RegisterValue("val", Handler1), 1);
  EXPECT_EQ(FindValue("val"), 0);
}

// Case, a trailing space or a missing last byte make a miss. The CP932 name lands at row 1 because
// "player.png" already holds row 0.
TEST_F(Vocabulary, MatchingIsByteExact) {
  RegisterConstant("player.png", 0);
  EXPECT_EQ(FindConstant("player.png"), 0);
  EXPECT_EQ(FindConstant("Player.png"), -1);
  EXPECT_EQ(FindConstant("player.pn"), -1);
  EXPECT_EQ(FindConstant("player.png "), -1);
  // The UTF-8 spelling of a Japanese name is not its CP932 spelling.
  RegisterConstant(Sjis("右向き").c_str(), 0);
  EXPECT_EQ(FindConstant("右向き"), -1);
  EXPECT_EQ(FindConstant(Sjis("右向き").c_str()), 1);
}

// Each kind of word has its own table: a constant is invisible to FindCommand and FindValue.
TEST_F(Vocabulary, TablesAreSeparate) {
  RegisterConstant("word", 3);
  EXPECT_EQ(FindCommand("word"), -1);
  EXPECT_EQ(FindValue("word"), -1);
}

// 31 bytes are accepted and 32 or more are refused with -1. A refused or null name adds no row,
// which is why only one constant is counted afterwards.
TEST_F(Vocabulary, NamesOf32BytesOrMoreAreRefused) {
  const std::string fits(31, 'a');
  const std::string too_long(32, 'b');
  const std::string far_too_long(300, 'c');
  EXPECT_EQ(RegisterConstant(fits.c_str(), 7), 0);
  EXPECT_EQ(RegisterConstant(too_long.c_str(), 8), -1);
  EXPECT_EQ(RegisterCommand(far_too_long.c_str(), Handler1), -1);
  EXPECT_EQ(RegisterValue(too_long.c_str(), Handler1), -1);
  EXPECT_EQ(RegisterConstant(nullptr, 1), -1);
  EXPECT_EQ(ConstantTable.count, 1);
  EXPECT_EQ(CommandTable.count, 0);
  EXPECT_EQ(ValueTable.count, 0);
  EXPECT_EQ(FindConstant(fits.c_str()), 0);
  EXPECT_EQ(FindConstant(too_long.c_str()), -1);
  // A 31-byte name followed by more bytes is a different, longer word.
  EXPECT_EQ(FindConstant((fits + "a").c_str()), -1);
}

TEST_F(Vocabulary, FullTablesRefuseFurtherRows) {
  struct Table {
    const char* what;
    // add puts every Register function behind one signature, and count points at that table's
    // count so the refusal can be checked to leave it unchanged.
    int (*add)(const char* name);
    const int32_t* count;
  };
  const Table tables[] = {
      {"commands", [](const char* n) { return RegisterCommand(n, Handler1); }, &CommandTable.count},
      {"values", [](const char* n) { return RegisterValue(n, Handler1); }, &ValueTable.count},
      {"constants", [](const char* n) { return RegisterConstant(n, 9); }, &ConstantTable.count},
  };
  // Each table takes kTableRows names "n0", "n1", …, each returning its own row index; the next
  // row is refused and the count stays at kTableRows, with "n255" expected at row 255.
  for (const Table& t : tables) {
    for (int i = 0; i < kTableRows; ++i) {
      ASSERT_EQ(t.add(("n" + std::to_string(i)).c_str()), i) << t.what;
    }
    EXPECT_EQ(t.add("one more"), -1) << t.what;
    EXPECT_EQ(*t.count, kTableRows) << t.what;
  }
  EXPECT_EQ(FindCommand("n255"), 255);
  EXPECT_EQ(FindValue("one more"), -1);
  EXPECT_EQ(FindConstant("n0"), 0);
}

}  // namespace
