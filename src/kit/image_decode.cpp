// Decoding image files into sheets: each file is decoded once, then converted in a single pass
// into its final 0xAARRGGBB array while each row's alpha is noted; and the preloading of a list
// of files on a helper thread, finished by the game thread for each sheet when it is first
// needed.
#include <SDL_image.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "kit/kit_internal.h"

namespace {

// Pixel storage of the sheets. A sheet stays loaded for the whole run, so its pixels are cut in
// order from one stretch of address space, reserved once (pages come only as they are touched)
// and marked for huge pages: the first touch of each fresh page stops the program, and the
// sheets of a start-up take thousands of small pages but only a dozen huge ones. A sheet that
// does not fit any more gets a mapping of its own.
constexpr size_t kArenaBytes = size_t{256} << 20;
constexpr size_t kHugePage = size_t{2} << 20;

struct SheetArena {
  std::mutex lock;
  uint8_t* base = nullptr;  // kArenaBytes from a huge-page boundary; nullptr until first use
  size_t used = 0;
  bool reserved = false;
};
SheetArena sheet_arena;

uint8_t* ReserveArena() {
  void* p = mmap(nullptr, kArenaBytes + kHugePage, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const uintptr_t start = (reinterpret_cast<uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
  auto* base = reinterpret_cast<uint8_t*>(start);
  madvise(base, kArenaBytes, MADV_HUGEPAGE);  // only a hint; small pages work the same
  return base;
}

bool InArena(const void* p) {
  const auto* b = static_cast<const uint8_t*>(p);
  return sheet_arena.base != nullptr && b >= sheet_arena.base && b < sheet_arena.base + kArenaBytes;
}

uint32_t* NewSheetPixels(size_t count) {
  const size_t bytes = (count * 4 + 63) & ~size_t{63};
  {
    std::lock_guard<std::mutex> hold(sheet_arena.lock);
    if (!sheet_arena.reserved) {
      sheet_arena.reserved = true;
      sheet_arena.base = ReserveArena();
    }
    if (sheet_arena.base != nullptr && bytes <= kArenaBytes - sheet_arena.used) {
      uint8_t* p = sheet_arena.base + sheet_arena.used;
      sheet_arena.used += bytes;
      return reinterpret_cast<uint32_t*>(p);
    }
  }
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : static_cast<uint32_t*>(p);
}

// A sheet's own mapping is given back; its part of the arena stays unused (only a sheet that
// fails to convert after it was decoded leaves such a gap).
void FreeSheetPixels(uint32_t* pixels, size_t count) {
  if (pixels != nullptr && !InArena(pixels)) munmap(pixels, (count * 4 + 63) & ~size_t{63});
}

// The RowAlpha of w pixels.
RowAlpha RowAlphaOf(const uint32_t* row, int w) {
  uint32_t all = 0xFF000000u, any = 0;
  for (int x = 0; x < w; ++x) {
    all &= row[x];
    any |= row[x];
  }
  if ((all & 0xFF000000u) == 0xFF000000u) return kRowOpaque;
  return (any & 0xFF000000u) == 0 ? kRowClear : kRowMixed;
}

// The RowAlpha of each alpha group of a row of w pixels into groups, and of the whole row.
RowAlpha GroupAlphaOf(const uint32_t* row, int w, uint8_t* groups) {
  bool opaque = true, clear = true;
  for (int g = 0, x = 0; x < w; ++g, x += kAlphaGroup) {
    groups[g] = RowAlphaOf(row + x, std::min(kAlphaGroup, w - x));
    opaque = opaque && groups[g] == kRowOpaque;
    clear = clear && groups[g] == kRowClear;
  }
  return opaque ? kRowOpaque : clear ? kRowClear : kRowMixed;
}

// Bytes R, G, B, A in memory (SDL's ABGR8888 on a little-endian machine) to 0xAARRGGBB.
void RowFromRgba(const uint8_t* src, uint32_t* dst, int w) {
  for (int x = 0; x < w; ++x) {
    uint32_t p;
    std::memcpy(&p, src + 4 * x, 4);
    dst[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
  }
}

// Bytes R, G, B in memory (SDL's RGB24) to 0xFFRRGGBB.
void RowFromRgb(const uint8_t* src, uint32_t* dst, int w) {
  for (int x = 0; x < w; ++x) {
    const uint8_t* s = src + 3 * x;
    dst[x] = 0xFF000000u | (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 8) | s[2];
  }
}

using RowConverter = void (*)(const uint8_t* src, uint32_t* dst, int w);

void RowAsIs(const uint8_t* src, uint32_t* dst, int w) {
  std::memcpy(dst, src, static_cast<size_t>(w) * 4);
}

// The row converter for the formats the decoder gives for PNG files, or nullptr.
RowConverter ConverterFor(Uint32 format) {
  if (format == SDL_PIXELFORMAT_RGBA32) return RowFromRgba;
  if (format == SDL_PIXELFORMAT_RGB24) return RowFromRgb;
  if (format == SDL_PIXELFORMAT_ARGB8888) return RowAsIs;
  return nullptr;
}

// Any other format (palette and grey images, BMP files) through SDL's conversion.
bool ConvertThroughSdl(SDL_Surface* loaded, uint32_t* dst) {
  const int w = loaded->w, h = loaded->h;
  if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_MUSTLOCK(loaded)) {
    return SDL_ConvertPixels(w, h, loaded->format->format, loaded->pixels, loaded->pitch,
                             SDL_PIXELFORMAT_ARGB8888, dst, w * 4) == 0;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) return false;
  SDL_LockSurface(argb);
  for (int y = 0; y < h; ++y) {
    RowAsIs(static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
            dst + static_cast<size_t>(y) * w, w);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

// Converts the decoded surface into `out`'s pixels and notes each row's alpha, row by row while
// the row is still in the cache.
bool ConvertSheet(SDL_Surface* loaded, DecodedSheet* out) {
  const int w = out->w, h = out->h;
  static_assert(kMaxImageSide <= 4096);
  uint8_t notes[kMaxImageSide];
  const RowConverter convert =
      SDL_MUSTLOCK(loaded) ? nullptr : ConverterFor(loaded->format->format);
  if (convert == nullptr && !ConvertThroughSdl(loaded, out->pixels)) return false;
  const size_t groups = static_cast<size_t>(AlphaGroups(w));
  out->group_alpha = new uint8_t[groups * h];
  bool opaque = true;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = out->pixels + static_cast<size_t>(y) * w;
    if (convert) {
      convert(static_cast<const uint8_t*>(loaded->pixels) + static_cast<size_t>(y) * loaded->pitch,
              row, w);
    }
    notes[y] = GroupAlphaOf(row, w, out->group_alpha + groups * y);
    opaque = opaque && notes[y] == kRowOpaque;
  }
  out->opaque = opaque;
  out->row_alpha = nullptr;
  if (opaque) {
    delete[] out->group_alpha;
    out->group_alpha = nullptr;
  } else {
    out->row_alpha = new uint8_t[static_cast<size_t>(h)];
    std::memcpy(out->row_alpha, notes, static_cast<size_t>(h));
  }
  return true;
}

}  // namespace

bool DecodeSheetFile(const char* utf8_path, DecodedSheet* out) {
  *out = DecodedSheet{};
  SDL_Surface* loaded = IMG_Load(utf8_path);
  if (loaded == nullptr) return false;
  bool done = false;
  if (loaded->w >= 1 && loaded->h >= 1 && loaded->w <= kMaxImageSide &&
      loaded->h <= kMaxImageSide) {
    out->w = loaded->w;
    out->h = loaded->h;
    out->pixels = NewSheetPixels(static_cast<size_t>(out->w) * out->h);
    done = out->pixels != nullptr && ConvertSheet(loaded, out);
  }
  SDL_FreeSurface(loaded);
  if (!done) DiscardDecodedSheet(out);
  return done;
}

void DiscardDecodedSheet(DecodedSheet* sheet) {
  FreeSheetPixels(sheet->pixels, static_cast<size_t>(sheet->w) * sheet->h);
  delete[] sheet->row_alpha;
  delete[] sheet->group_alpha;
  *sheet = DecodedSheet{};
}

namespace {

constexpr int kMaxPreload = 64;
enum JobState { kJobWaiting, kJobTaken, kJobDone };

// One file of a preload list. `state` moves waiting -> taken -> done; whoever takes the job
// decodes it, and its fields are read by the game thread only once it is done.
struct PreloadJob {
  char path[256];  // CP932, as the game will ask for it
  char utf8[1024];
  int w, h;  // from the file's header
  DecodedSheet sheet;
  bool decoded;
  bool requested;    // a load asked for it; its sheet waits in the table
  const char* what;  // the load call that asked, for its log line if the decode fails
  std::atomic<int> state;
};

// The current preload list and the helper thread working through it.
struct Preload {
  PreloadJob jobs[kMaxPreload];
  int count = 0;
  std::thread helper;
  std::mutex lock;  // with `done`, tells the game thread a job has finished
  std::condition_variable done;
};
Preload preload;

void RunJob(PreloadJob* job) {
  job->decoded =
      DecodeSheetFile(job->utf8, &job->sheet) && job->sheet.w == job->w && job->sheet.h == job->h;
  if (!job->decoded) DiscardDecodedSheet(&job->sheet);
  std::lock_guard<std::mutex> hold(preload.lock);
  job->state.store(kJobDone);
  preload.done.notify_all();
}

bool TakeJob(PreloadJob* job) {
  int waiting = kJobWaiting;
  return job->state.compare_exchange_strong(waiting, kJobTaken);
}

// The helper runs at a lower priority: on a busy machine the game thread, which is bringing up
// the title, goes first, and it takes any job it needs before the helper gets to it.
void HelpWithJobs(int count) {
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
  for (int i = 0; i < count; ++i) {
    if (TakeJob(&preload.jobs[i])) RunJob(&preload.jobs[i]);
  }
}

// Job `i` done: taken and decoded here, or waited for if the helper has it.
void FinishJob(int i) {
  PreloadJob* job = &preload.jobs[i];
  if (TakeJob(job)) {
    RunJob(job);
    return;
  }
  std::unique_lock<std::mutex> hold(preload.lock);
  preload.done.wait(hold, [job] { return job->state.load() == kJobDone; });
}

}  // namespace

void PreloadImages(const char* const* paths, int count) {
  FinishImageLoads();
  // The decoder takes a fresh buffer of a few megabytes for each file and frees it again. By
  // default the C library hands such buffers straight back to the system, so each file touches
  // new pages; kept in the heap, the next file reuses pages already touched.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  int n = 0;
  for (int i = 0; i < count && n < kMaxPreload; ++i) {
    PreloadJob& job = preload.jobs[n];
    if (paths[i] == nullptr || SheetIsLoaded(paths[i]) || PreloadJobFor(paths[i]) >= 0 ||
        !SheetFileName(paths[i], job.utf8, sizeof job.utf8)) {
      continue;
    }
    // A file the header check refuses is left to the load call, which reports it.
    if (ImageHeaderProblem(job.utf8, &job.w, &job.h) != nullptr) continue;
    std::strcpy(job.path, paths[i]);
    job.sheet = DecodedSheet{};
    job.decoded = job.requested = false;
    job.what = "";
    job.state.store(kJobWaiting);
    preload.count = ++n;
  }
  // A program that ends without StopLibrary must not end with the helper still running.
  static const bool joined_at_exit = std::atexit([] {
                                       if (preload.helper.joinable()) preload.helper.join();
                                     }) == 0;
  (void)joined_at_exit;
  try {
    preload.helper = std::thread(HelpWithJobs, n);
  } catch (const std::system_error&) {
    // No second thread to be had: each job is decoded when it is first needed.
  }
}

int PreloadJobFor(const char* path) {
  for (int i = 0; i < preload.count; ++i) {
    if (!preload.jobs[i].requested && std::strcmp(preload.jobs[i].path, path) == 0) return i;
  }
  return -1;
}

void RequestPreloadJob(int job, const char* what, int* w, int* h) {
  preload.jobs[job].requested = true;
  preload.jobs[job].what = what;
  *w = preload.jobs[job].w;
  *h = preload.jobs[job].h;
}

bool FinishPreloadJob(int job, DecodedSheet* sheet, const char** what) {
  FinishJob(job);
  PreloadJob& j = preload.jobs[job];
  *what = j.what;
  *sheet = j.sheet;
  j.sheet = DecodedSheet{};
  return j.decoded;
}

void FinishImageLoads() {
  FinishPendingSheets();
  // Jobs no load asked for are finished too and go into the table, in the order of the list.
  for (int i = 0; i < preload.count; ++i) {
    if (preload.jobs[i].requested) continue;
    FinishJob(i);
    if (preload.jobs[i].decoded) InstallSheet(preload.jobs[i].path, &preload.jobs[i].sheet);
  }
  if (preload.helper.joinable()) preload.helper.join();
  preload.count = 0;
}
