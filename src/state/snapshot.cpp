// Copies the globals of snapshot_list.h out to a buffer and back in, in list order. A map
// layer item writes its row count first, then that many rows. Also keeps the start state and
// puts it back.
#include "state/snapshot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontend/frontend.h"
#include "kit/kit.h"
#include "script/script.h"
#include "shell/scenes.h"
#include "sim/sim.h"
#include "stage/stage.h"
#include "state/snapshot_list.h"
#include "world/input.h"
#include "world/world.h"

namespace {

// The game state as StartGameState left it (empty until then).
std::vector<uint8_t> start_state;

int32_t BoundedRows(int32_t rows) {
  return rows < 0 ? 0 : rows > kMapMax ? kMapMax : rows;
}

// Walks the list once; `visit(address, bytes)` sees each stretch of memory in order. For map
// layers it first sees the row count (an int32 it may rewrite on restore), then the rows.
template <typename Visit>
bool WalkState(Visit&& visit) {
  bool ok = true;
#define AWDN_VISIT(name) ok = ok && visit(static_cast<void*>(&(name)), sizeof(name));
#define AWDN_VISIT_ROWS(name, rows)                                                 \
  {                                                                                 \
    int32_t count = BoundedRows(rows);                                              \
    ok = ok && visit(static_cast<void*>(&count), sizeof count);                     \
    count = BoundedRows(count);                                                     \
    ok = ok && visit(static_cast<void*>(&(name)[0][0]), sizeof((name)[0]) * count); \
  }
  AWDN_SNAPSHOT_LIST(AWDN_VISIT, AWDN_VISIT_ROWS)
#undef AWDN_VISIT
#undef AWDN_VISIT_ROWS
  return ok;
}

}  // namespace

int64_t SnapshotMaxSize() {
  int64_t total = 0;
#define AWDN_SIZE(name) total += static_cast<int64_t>(sizeof(name));
#define AWDN_SIZE_ROWS(name, rows) total += static_cast<int64_t>(sizeof(int32_t) + sizeof(name));
  AWDN_SNAPSHOT_LIST(AWDN_SIZE, AWDN_SIZE_ROWS)
#undef AWDN_SIZE
#undef AWDN_SIZE_ROWS
  return total;
}

int64_t SaveSnapshot(uint8_t* out, int64_t capacity) {
  int64_t used = 0;
  const bool ok = WalkState([&](void* address, size_t bytes) {
    if (used + static_cast<int64_t>(bytes) > capacity) return false;
    std::memcpy(out + used, address, bytes);
    used += static_cast<int64_t>(bytes);
    return true;
  });
  return ok ? used : -1;
}

bool RestoreSnapshot(const uint8_t* in, int64_t size) {
  // A dry walk first: the layout the buffer claims must end exactly at `size`.
  int64_t used = 0;
#define AWDN_CHECK(name) used += static_cast<int64_t>(sizeof(name));
#define AWDN_CHECK_ROWS(name, rows)                                         \
  {                                                                         \
    int32_t count = 0;                                                      \
    if (used + 4 <= size) std::memcpy(&count, in + used, sizeof count);     \
    if (count < 0 || count > kMapMax) return false;                         \
    used += static_cast<int64_t>(sizeof count + sizeof((name)[0]) * count); \
  }
  AWDN_SNAPSHOT_LIST(AWDN_CHECK, AWDN_CHECK_ROWS)
#undef AWDN_CHECK
#undef AWDN_CHECK_ROWS
  if (used != size) return false;
  used = 0;
  WalkState([&](void* address, size_t bytes) {
    std::memcpy(address, in + used, bytes);
    used += static_cast<int64_t>(bytes);
    return true;
  });
  return true;
}

uint64_t SnapshotDigest() {
  // Eight bytes at a time, each word mixed in with a multiply and a rotation.
  uint64_t hash = 0xCBF29CE484222325ull;
  WalkState([&](void* address, size_t bytes) {
    const auto* p = static_cast<const uint8_t*>(address);
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
      uint64_t word;
      std::memcpy(&word, p + i, sizeof word);
      hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
      hash ^= hash >> 29;
    }
    for (; i < bytes; ++i) hash = (hash ^ p[i]) * 0x100000001B3ull;
    return true;
  });
  return hash;
}

void StartGameState() {
  SetStartDefaults();
  SeedRandom(kit_options.seed);
  start_state.resize(static_cast<size_t>(SnapshotMaxSize()));
  const int64_t used = SaveSnapshot(start_state.data(), static_cast<int64_t>(start_state.size()));
  start_state.resize(static_cast<size_t>(used));
}

void ResetGameState() {
  if (start_state.empty()) {
    std::fprintf(stderr, "awdn: the game state is reset before StartGameState kept it\n");
    std::abort();
  }
  // A snapshot holds only the rows of the map in use; the rows of an older, larger map go too.
#define AWDN_KEEP(name)
#define AWDN_CLEAR_ROWS(name, rows) std::memset(&(name), 0, sizeof(name));
  AWDN_SNAPSHOT_LIST(AWDN_KEEP, AWDN_CLEAR_ROWS)
#undef AWDN_KEEP
#undef AWDN_CLEAR_ROWS
  RestoreSnapshot(start_state.data(), static_cast<int64_t>(start_state.size()));
}
