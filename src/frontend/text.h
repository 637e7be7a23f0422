// Front-end texts written in UTF-8 in the source and converted once to CP932 for drawing.
#pragma once

#include "kit/kit.h"

// A CP932 copy of a UTF-8 literal, converted on first use and kept for the whole run.
template <int N>
struct Cp932Text {
  char bytes[N];
  explicit Cp932Text(const char* utf8) { Utf8ToCp932(utf8, bytes, N); }
};
