// Random numbers: RandomInt from our own generator and the C library's rand, both started
// from one seed so that runs repeat.
#include <cstdint>
#include <cstdlib>

#include "kit/kit.h"

// xorshift64*: small, fast and the same on every machine. Part of the game state (the world
// snapshot saves it).
uint64_t kit_random_state = 0x9E3779B97F4A7C15ull;

namespace {

uint64_t NextRandom() {
  kit_random_state ^= kit_random_state >> 12;
  kit_random_state ^= kit_random_state << 25;
  kit_random_state ^= kit_random_state >> 27;
  return kit_random_state * 0x2545F4914F6CDD1Dull;
}

}  // namespace

void SeedRandom(unsigned seed) {
  // Spread the seed so that nearby seeds give unrelated sequences; never zero.
  uint64_t z = static_cast<uint64_t>(seed) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  kit_random_state = (z ^ (z >> 31)) | 1;
  std::srand(seed);
}

int RandomInt(int max) {
  if (max <= 0) return 0;
  const uint64_t range = static_cast<uint64_t>(max) + 1;
  return static_cast<int>((NextRandom() >> 11) % range);
}
