// CP932 <-> UTF-8 conversion through iconv, into bounded buffers.
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "kit/kit.h"

namespace {

iconv_t OpenConverter(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  return cd;
}

// Converts `in` into `out`; stops before a character that would not fit. Returns the bytes
// written, or -1 when the input holds a sequence that does not convert.
int Convert(iconv_t cd, const char* in, char* out, int out_size) {
  if (out == nullptr || out_size <= 0) return 0;
  out[0] = '\0';
  if (in == nullptr || cd == reinterpret_cast<iconv_t>(-1)) return in == nullptr ? 0 : -1;
  // The converters are shared; the music engine may convert paths from another thread.
  static std::mutex lock;
  const std::lock_guard<std::mutex> hold(lock);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  char* src = const_cast<char*>(in);
  size_t src_left = std::strlen(in);
  char* dst = out;
  size_t dst_left = static_cast<size_t>(out_size - 1);  // room for the NUL
  int result = 0;
  if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1)) {
    // E2BIG: the output is cut at the last whole character, which iconv guarantees.
    if (errno != E2BIG) result = -1;
  }
  *dst = '\0';
  return result < 0 ? -1 : static_cast<int>(dst - out);
}

iconv_t ToUtf8() {
  static iconv_t cd = OpenConverter("UTF-8", "CP932");
  return cd;
}

iconv_t ToCp932() {
  static iconv_t cd = OpenConverter("CP932", "UTF-8");
  return cd;
}

}  // namespace

int Cp932ToUtf8(const char* in, char* out, int out_size) {
  return Convert(ToUtf8(), in, out, out_size);
}

int Utf8ToCp932(const char* in, char* out, int out_size) {
  return Convert(ToCp932(), in, out, out_size);
}
