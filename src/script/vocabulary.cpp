// The three script vocabulary tables (commands, values, constants), their registration and
// lookups, and the registration of the fixed command, value and constant rows. Names are
// CP932 bytes compared whole, byte for byte.
#include <cstring>

#include "kit/kit.h"
#include "script/script.h"

CommandTableRows CommandTable;
ValueTableRows ValueTable;
ConstantTableRows ConstantTable;

namespace {

// Room for a converted name that is too long, so that it can be measured and refused.
constexpr int kConvertSize = 128;

struct NamedValue {
  const char* utf8_name;
  int32_t value;
};

// Fixed constants in registration order: attribute bits, comparison operators, the four
// parameter selectors, facing, general IDs and switches (indexes into game_params).
constexpr NamedValue kFixedConstants[] = {
    {"描画を行う", 0x1},
    {"キャラとのあたり判定を行う", 0x2},
    {"ブロックとのあたり判定を行う", 0x4},
    {"HPが0以下になった場合死亡", 0x8},
    {"画面外で死亡", 0x10},
    {"生存エリア外で死亡", 0x10},
    {"ブロックに触れると死亡", 0x20},
    {"画像角度を角度と同期", 0x40},
    {"移動ベクトルを初期化する", 0x80},
    {"ショットキャラにする", 0x100},
    {"点滅させる", 0x200},
    {"画面外で停止", 0x400},
    {"アイテムキャラにする", 0x800},
    {"ブロックキャラにする", 0x1000},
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

struct NamedHandler {
  const char* utf8_name;
  CommandHandler fn;
};

#define AWDN_HANDLER_ROW(row, name, fn, comment) {name, fn},
constexpr NamedHandler kCommandRows[] = {AWDN_COMMAND_LIST(AWDN_HANDLER_ROW)};
constexpr NamedHandler kValueRows[] = {AWDN_VALUE_LIST(AWDN_HANDLER_ROW)};
#undef AWDN_HANDLER_ROW

void LogRefused(const char* table, const char* why, const char* name) {
  char line[160];
  PrintTo(line, sizeof line, "%s row refused (%s): %s", table, why, name ? name : "(null)");
  AppendErrorLog(line);
}

// Checks a new row for `table` and copies its name into `names[count]`; the row index, or -1.
int TakeRow(const char* table, char (*names)[kNameSize], int32_t& count, const char* name) {
  if (name == nullptr) {
    LogRefused(table, "no name", name);
    return -1;
  }
  if (std::strlen(name) >= static_cast<size_t>(kNameSize)) {
    LogRefused(table, "name of 32 bytes or more", name);
    return -1;
  }
  if (count < 0 || count >= kTableRows) {
    LogRefused(table, "table full", name);
    return -1;
  }
  const int row = count;
  std::memset(names[row], 0, kNameSize);
  std::memcpy(names[row], name, std::strlen(name));
  ++count;
  return row;
}

int RowsIn(int32_t count) {
  return count < 0 ? 0 : (count > kTableRows ? kTableRows : count);
}

int FirstEqualRow(const char (*names)[kNameSize], int32_t count, const char* name) {
  if (name == nullptr) return -1;
  const int rows = RowsIn(count);
  for (int i = 0; i < rows; ++i) {
    if (std::strncmp(names[i], name, kNameSize) == 0) return i;
  }
  return -1;
}

// A UTF-8 name converted to CP932; an empty result when it does not convert.
void ToCp932(const char* utf8, char (&out)[kConvertSize]) {
  Utf8ToCp932(utf8, out, kConvertSize);
}

}  // namespace

int RegisterCommand(const char* name, CommandHandler handler) {
  const int row = TakeRow("command", CommandTable.names, CommandTable.count, name);
  if (row >= 0) CommandTable.handlers[row] = handler;
  return row;
}

int RegisterValue(const char* name, ValueGetter getter) {
  const int row = TakeRow("value", ValueTable.names, ValueTable.count, name);
  if (row >= 0) ValueTable.getters[row] = getter;
  return row;
}

int RegisterConstant(const char* name, int32_t value) {
  const int row = TakeRow("constant", ConstantTable.names, ConstantTable.count, name);
  if (row >= 0) ConstantTable.values[row] = value;
  return row;
}

void ClearVocabulary() {
  std::memset(&CommandTable, 0, sizeof CommandTable);
  std::memset(&ValueTable, 0, sizeof ValueTable);
  std::memset(&ConstantTable, 0, sizeof ConstantTable);
}

int FindCommand(const char* name) {
  return FirstEqualRow(CommandTable.names, CommandTable.count, name);
}

int FindValue(const char* name) {
  return FirstEqualRow(ValueTable.names, ValueTable.count, name);
}

int FindConstant(const char* name) {
  if (name == nullptr) return -1;
  // Every row is compared: a later row with the same name replaces an earlier one.
  int found = -1;
  const int rows = RowsIn(ConstantTable.count);
  for (int i = 0; i < rows; ++i) {
    if (std::strncmp(ConstantTable.names[i], name, kNameSize) == 0) found = i;
  }
  return found;
}

void RegisterCommandsAndValues() {
  char name[kConvertSize];
  for (const NamedHandler& row : kCommandRows) {
    ToCp932(row.utf8_name, name);
    RegisterCommand(name, row.fn);
  }
  for (const NamedHandler& row : kValueRows) {
    ToCp932(row.utf8_name, name);
    RegisterValue(name, row.fn);
  }
}

void RegisterFixedConstants() {
  char name[kConvertSize];
  for (const NamedValue& row : kFixedConstants) {
    ToCp932(row.utf8_name, name);
    RegisterConstant(name, row.value);
  }
}
