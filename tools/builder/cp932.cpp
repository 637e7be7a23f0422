// UTF-8 to CP932 conversion of the builder's text outputs (scripts, stage files), through iconv.
#include <iconv.h>

#include "builder.h"

std::string ToCp932(const std::string& utf8, const std::string& where) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) Fail(where, "no UTF-8 to CP932 converter");
  // The buffer holds twice the input plus 16 bytes, which is enough because a CP932 character
  // takes at most two bytes while its UTF-8 form takes at least one.
  std::string out(utf8.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* dst = out.data();
  size_t out_left = out.size();
  size_t r = iconv(cd, &in, &in_left, &dst, &out_left);
  iconv_close(cd);
  // A failed call or unconsumed input means the text stopped at an unconvertible or malformed
  // character, at byte offset utf8.size() - in_left.
  if (r == static_cast<size_t>(-1) || in_left != 0) {
    size_t at = utf8.size() - in_left;
    size_t line = 1, column = 1;
    // Columns count characters rather than bytes: UTF-8 continuation bytes (10xxxxxx) do not
    // advance the column, so "aé|" puts the bar at column 3.
    for (size_t i = 0; i < at; ++i) {
      if (utf8[i] == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
        ++column;
      }
    }
    Fail(where + ":" + std::to_string(line) + ":" + std::to_string(column),
         "text has a character CP932 cannot hold (the game reads its text as CP932, Japanese "
         "Windows text: use another character or write it out)");
  }
  // The unused tail of the buffer is cut off.
  out.resize(out.size() - out_left);
  return out;
}
