// awdn-scriptdoc [FILE]: writes the script reference to FILE (only when its text changed), or to
// standard output without FILE.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "script_reference.h"

int main(int argc, char** argv) {
  const std::string text = ScriptReference();
  if (argc < 2) {
    std::cout << text;
    return 0;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream old;
  old << in.rdbuf();
  if (in && old.str() == text) return 0;
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    std::fprintf(stderr, "awdn-scriptdoc: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("awdn-scriptdoc: wrote %s\n", argv[1]);
  return 0;
}
