// The script reference, written from the rows of src/script/vocabulary_list.h and the asset
// catalogue's sheets and sounds; nothing in it is typed twice.
#include "script_reference.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "script/script.h"
#include "world/assets.h"

namespace {

// Declared apart from the definition so that the printf format attribute can be attached, which
// lets the compiler check each call's arguments against its format string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...) {
  // Output longer than 1023 characters is cut there by vsnprintf, which still ends the text with a
  // null, so an over-long row reaches the document shortened rather than overflowing.
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// A table cell: '|' would end the cell.
std::string Cell(const char* text) {
  std::string out;
  // Each '|' becomes a backslash and '|', and every other byte is copied as it is, so "a|b" comes
  // out as "a\|b" and Markdown shows the bar inside the cell.
  for (const char* p = text; *p != '\0'; ++p)
    out += (*p == '|') ? std::string("\\|") : std::string(1, *p);
  return out;
}

// Fixed prose, not drawn from any table; ScriptReference calls it first, so the document opens
// with its top heading.
void Intro(std::string& doc) {
  doc +=
      "# Script reference\n\n"
      "<!-- Written by awdn-scriptdoc from src/script/vocabulary_list.h; edit the list, not this "
      "file, and "
      "regenerate it with `cmake --build build --target scripts-doc-update`. -->\n\n"
      "Every kind of character is a file `content/chr/NAME.rsc` of numbered scripts (see the "
      "README's Modding section). This is the whole vocabulary a script can use: the directives, "
      "the commands with their arguments, the values read each time an argument is used, the "
      "constants, the parameter numbers of a character's fields and the attribute flags. Check a "
      "script with `awdn --check-scripts` (in the folder that holds `data`): it names the file and "
      "line of every mistake it finds.\n\n"
      "A line inside a script is a command and its arguments: `待機(30)`, `待機 30` and "
      "`待機(30, )` are the same. The `(` must follow the name directly; `)`, `,`, blanks and tabs "
      "all separate arguments. Each argument is, in this order of lookup, a constant (below), a "
      "value (read each time the command runs) or a decimal number; anything else is reported and "
      "reads 0. There are no expressions and no comments inside a script: keep intermediate "
      "results in the status cells and write notes between `#end` and the next `#script`.\n\n"
      "Units: positions in pixels (x to the right, y down; a tile is 32 x 32, the screen 960 x "
      "540); angles in tenths of a degree (3600 a turn, 0 right, 900 down; a character facing left "
      "moves at its angle plus 1800); speed and gravity in hundredths of a pixel per frame; times "
      "in "
      "frames.\n\n";
}

// Also fixed text: the directives are not rows of the vocabulary list, so changing them means
// editing this string.
void Directives(std::string& doc) {
  doc +=
      "## Directives\n\n"
      "| directive | meaning |\n|---|---|\n"
      "| `#script N` | starts script N (0..99) of this file; script 0 runs when the character is "
      "created |\n"
      "| `#end` | ends the script: the task ends when it gets there. Without it the task runs on "
      "into whatever follows |\n"
      "| `#loopstart N` | repeats the lines up to the matching `#loopend` N times (N may be a "
      "value; 0 or less skips them) |\n"
      "| `#loopend` | closes the innermost loop |\n"
      "| `#if(a op b)` | runs the lines up to the matching `#endif` only when the comparison "
      "holds; "
      "op is one of `==` `>=` `<=` `!=` `>` `<`, with blanks or commas around it |\n"
      "| `#endif` | closes the innermost `#if` |\n\n"
      "Loops and `#if` blocks nest up to 8 deep each. A task runs its commands in one frame until "
      "a `待機` or its end; a character runs up to ten tasks.\n\n";
}

// Renders row `row` of kCommandInfo as a third-level heading, a sentence made from its
// description, and, when it takes arguments, a numbered table with one row per argument.
void Command(std::string& doc, int row) {
  const CommandInfo& c = kCommandInfo[row];
  // Only an ASCII lowercase first byte is raised by subtracting 32 ('a' 97 becomes 'A' 65); any
  // other first byte, such as the lead byte of a multibyte character, passes unchanged, and a
  // period closes the sentence.
  doc += Format("### %s\n\n%c%s.", c.name,
                c.what[0] >= 'a' && c.what[0] <= 'z' ? c.what[0] - 32 : c.what[0], c.what + 1);
  if (c.arg_count == 0) {
    doc += " No arguments.\n\n";
    return;
  }
  doc += Format(" %d argument%s:\n\n| # | argument | meaning |\n|---|---|---|\n", c.arg_count,
                c.arg_count == 1 ? "" : "s");
  // c.args holds one item per argument, separated by '|', each written as "name: meaning".
  const char* p = c.args;
  for (int j = 0; j < c.arg_count; ++j) {
    // strcspn returns the length up to the next '|' or the terminator, so the last item needs no
    // trailing bar.
    const size_t item = std::strcspn(p, "|");
    const std::string text(p, item);
    const size_t colon = text.find(':');
    const std::string name = text.substr(0, colon);
    // The meaning starts two characters past the colon, skipping ": ", so "frames: how long" gives
    // the name "frames" and the meaning "how long"; an item with no colon becomes a name with an
    // empty meaning.
    const std::string meaning = colon == std::string::npos ? "" : text.substr(colon + 2);
    doc += Format("| %d | %s | %s |\n", j + 1, name.c_str(), Cell(meaning.c_str()).c_str());
    // Steps over the item and its bar; at the end of the string p stays on the terminator, so any
    // rows beyond the listed items come out empty.
    p += item + (p[item] == '|' ? 1 : 0);
  }
  doc += "\n";
}

void Commands(std::string& doc) {
  doc += Format(
      "## Commands\n\n"
      "The %d commands in the order of the command table. Arguments are numbered from 1 here; "
      "the compiler's own messages count them from 0. A command given too few arguments reads 0 "
      "for the missing ones, and the checker reports both too few and too many.\n\n",
      kCommandCount);
  // Commands appear in command-table order, not sorted by name.
  for (int row = 0; row < kCommandCount; ++row) Command(doc, row);
}

void Values(std::string& doc) {
  doc += Format(
      "## Values\n\n"
      "The %d values: an argument that names one reads it each time the command runs. They read "
      "the character that runs the script.\n\n| value | what it reads |\n|---|---|\n",
      kValueCount);
  // Walks the whole kValueInfo array, while the count in the heading text comes from kValueCount.
  for (const ValueInfo& v : kValueInfo)
    doc += Format("| `%s` | %s |\n", v.name, Cell(v.what).c_str());
  doc += "\n";
}

// These constants come from the asset catalogue rather than the fixed constant table, so they
// follow whatever sheets and sounds it lists.
void ListedConstants(std::string& doc) {
  doc +=
      "### Image sheets\n\n"
      "For `画像ID設定` and the image argument of `ショット作成`.\n\n"
      "| constant | value | sheet |\n|---|---|---|\n";
  for (int i = 0; i < SheetGridCount(); ++i) {
    const SheetGrid g = SheetGridAt(i);
    // A sheet with a negative image id has no constant and gets no row.
    if (g.image_id < 0) continue;
    // The constant's name is the part of the path after its last '/', so "a/b.png" is listed as
    // `b.png`.
    const char* slash = std::strrchr(g.path, '/');
    doc += Format("| `%s` | %d | `%s`: %d x %d cells of %d x %d pixels |\n", slash + 1, g.image_id,
                  g.path, g.columns, g.rows, g.cell_w, g.cell_h);
  }
  doc +=
      "\n### Sounds\n\n"
      "For `効果音`: the files of `data/sound` by name.\n\n| constant | value |\n|---|---|\n";
  // A sound's value is its index in kSoundFileNames, from 0 to kSoundCount - 1.
  for (int id = 0; id < kSoundCount; ++id)
    doc += Format("| `%s` | %d |\n", kSoundFileNames[id], id);
  doc +=
      "\n### Music and character files\n\n"
      "Every file of `data/bgm` is a constant of its own name (`AshForest.mid`) whose value is its "
      "place in the folder's listing, for `BGM変更`. Every file of `data/chr` likewise names its "
      "kind (`en_bat.rsc`), for `キャラ作成`, `キャラ指定タスク起動` and `ショット作成`; stages "
      "place kinds by the same names. The shipped kinds are described in "
      "[content/ENEMIES.md](../content/ENEMIES.md) and [content/GAME.md](../content/GAME.md).\n\n";
}

// Emits one table for the rows of kFixedConstantInfo whose family matches exactly, in table order;
// a family with no rows still yields a heading and an empty table.
void FixedConstants(std::string& doc, const char* family, const char* title, const char* note) {
  doc += Format("### %s\n\n%s\n\n| constant | value | meaning |\n|---|---|---|\n", title, note);
  for (const ConstantInfo& c : kFixedConstantInfo) {
    if (std::strcmp(c.family, family) != 0) continue;
    doc += Format("| `%s` | %d | %s |\n", Cell(c.name).c_str(), static_cast<int>(c.value),
                  Cell(c.meaning).c_str());
  }
  doc += "\n";
}

void Constants(std::string& doc) {
  doc +=
      "## Constants\n\n"
      "A constant is replaced by its number when the script is compiled. When two constants share "
      "a name, the later one counts.\n\n";
  // The catalogue constants are listed before the fixed families, and the sections come in the
  // order of these calls.
  ListedConstants(doc);
  FixedConstants(doc, "comparison", "Comparisons",
                 "For `#if` and the operator of `条件タスク移動`.");
  FixedConstants(doc, "facing", "Facing", "For `向き設定`.");
  FixedConstants(doc, "game parameter", "Game parameter cells",
                 "Indexes of the 256 game parameter cells, for `ゲームパラメータ設定` and "
                 "`ステータス設定gp`; any number 0..255 works too. They keep their values "
                 "across stages and games.");
  FixedConstants(doc, "parameter", "Misleading parameter names",
                 "Plain numbers, named after fields they do not address: as parameter numbers "
                 "they mean the first four fields below.");
}

// kInt32 breaks out to the shared "integer" return, which is also what any other enumerator value
// gets.
const char* AccessName(ParamAccess access) {
  switch (access) {
    case ParamAccess::kFloat:
      return "pixels (whole numbers in scripts)";
    case ParamAccess::kByteFlag:
      return "flag 0/1";
    case ParamAccess::kInt32:
      break;
  }
  return "integer";
}

void Params(std::string& doc) {
  doc +=
      "## Parameter numbers\n\n"
      "`ステータス設定p`, `パラメータ設定` and `パラメータ増減` address a field of any character "
      "by its number (the character by its index: `自分ID`, `親ID`, `生成ID`, `プレイヤーID1` or a "
      "status cell holding one). Numbers outside 1..57 do nothing. Position and movement fields "
      "are read truncated toward zero and written in whole pixels.\n\n"
      "| number | field | read and written as | meaning |\n|---|---|---|---|\n";
  // One row per kParamInfo entry, in array order; the field name is printed without Cell escaping.
  for (const ParamInfo& p : kParamInfo) {
    doc += Format("| %d | `%s` | %s | %s |\n", static_cast<int>(p.number), p.field,
                  AccessName(p.access), Cell(p.meaning).c_str());
  }
  doc += "\n";
}

void Attributes(std::string& doc) {
  doc +=
      "## Attribute flags\n\n"
      "Bits of a character's attributes (parameter 2), for `属性追加` and `属性削除`. A new "
      "character has none: it is neither drawn nor hit until its script adds them. `属性追加` adds "
      "only when none of the bits is set yet; `属性削除` flips the bits when any of them is set, "
      "so remove one flag at a time.\n\n"
      "| constant | bit | meaning |\n|---|---|---|\n";
  // Kept apart from FixedConstants because bits read best in hex: a value of 16 prints as 0x10.
  for (const ConstantInfo& c : kFixedConstantInfo) {
    if (std::strcmp(c.family, "attribute") != 0) continue;
    doc += Format("| `%s` | 0x%x | %s |\n", c.name, static_cast<unsigned>(c.value),
                  Cell(c.meaning).c_str());
  }
  doc += "\n";
}

}  // namespace

// Each helper appends to the same string in this fixed order, and the text depends only on the
// compiled tables, so main can compare it with the file on disk to decide whether to write.
std::string ScriptReference() {
  std::string doc;
  Intro(doc);
  Directives(doc);
  Commands(doc);
  Values(doc);
  Constants(doc);
  Params(doc);
  Attributes(doc);
  return doc;
}
