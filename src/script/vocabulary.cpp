// The three script vocabulary tables (commands, values, constants), their registration and
// lookups, the registration of the fixed command, value and constant rows, and what the list
// says of every row for the checker and the script reference. Names are CP932 bytes compared
// whole, byte for byte.
#include <cstring>

#include "kit/kit.h"
#include "script/script.h"

CommandTableRows CommandTable;
ValueTableRows ValueTable;
ConstantTableRows ConstantTable;

#define AWDN_COMMAND_INFO(row, name, fn, what, args) {name, fn, what, args, CountArgs(args)},
#define AWDN_VALUE_INFO(row, name, fn, what) {name, fn, what},
#define AWDN_CONSTANT_INFO(name, value, family, meaning) {name, value, family, meaning},
#define AWDN_PARAM_INFO(number, field, access, meaning) \
  {number, #field, ParamAccess::access, meaning},

const CommandInfo kCommandInfo[kCommandCount] = {AWDN_COMMAND_LIST(AWDN_COMMAND_INFO)};
const ValueInfo kValueInfo[kValueCount] = {AWDN_VALUE_LIST(AWDN_VALUE_INFO)};
const ConstantInfo kFixedConstantInfo[kFixedConstantCount] = {
    AWDN_CONSTANT_LIST(AWDN_CONSTANT_INFO)};
const ParamInfo kParamInfo[kParamCount] = {AWDN_PARAM_LIST(AWDN_PARAM_INFO)};
#undef AWDN_COMMAND_INFO
#undef AWDN_VALUE_INFO
#undef AWDN_CONSTANT_INFO
#undef AWDN_PARAM_INFO

namespace {

// Room for a converted name that is too long, so that it can be measured and refused.
constexpr int kConvertSize = 128;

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
  for (const CommandInfo& row : kCommandInfo) {
    ToCp932(row.name, name);
    RegisterCommand(name, row.handler);
  }
  for (const ValueInfo& row : kValueInfo) {
    ToCp932(row.name, name);
    RegisterValue(name, row.getter);
  }
}

void RegisterFixedConstants() {
  char name[kConvertSize];
  for (const ConstantInfo& row : kFixedConstantInfo) {
    ToCp932(row.name, name);
    RegisterConstant(name, row.value);
  }
}

int CommandRowOf(CommandHandler handler) {
  if (handler == nullptr) return -1;
  for (int row = 0; row < kCommandCount; ++row) {
    if (kCommandInfo[row].handler == handler) return row;
  }
  return -1;
}

void CommandArgName(int row, int arg, char* out, int size) {
  if (out == nullptr || size <= 0) return;
  out[0] = '\0';
  if (row < 0 || row >= kCommandCount || arg < 0) return;
  const char* p = kCommandInfo[row].args;
  for (int i = 0; i < arg && *p != '\0'; ++p) i += (*p == '|') ? 1 : 0;
  if (*p == '\0') return;
  const size_t length = std::strcspn(p, ":|");
  PrintTo(out, size, "%.*s", static_cast<int>(length), p);
}
