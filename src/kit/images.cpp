// The back buffer and the image table: loading PNG sheets into our own pixel arrays and
// cutting them into handles (whole images or grid cells).
#include <cstring>

#include "kit/kit_internal.h"

uint32_t back_buffer[kScreenHeight * kScreenWidth];
ImageSheet image_sheets[kMaxSheets];
ImageEntry image_entries[kMaxImages];

namespace {

int next_entry = 1;            // handle 0 is never given out
int whole_handle[kMaxSheets];  // handle of the whole sheet as one image, 0 = none yet

void LogLoadFailure(const char* what, const char* path) {
  char line[512];
  PrintTo(line, sizeof line, "%s: cannot load \"%s\"", what, path ? path : "(null)");
  AppendErrorLog(line);
}

bool SlotInUse(int slot) {
  return image_sheets[slot].pixels != nullptr || image_sheets[slot].pending;
}

// The first slot of the table neither loaded nor waiting for its pixels, or -1.
int FreeSheetSlot() {
  for (int slot = 0; slot < kMaxSheets; ++slot) {
    if (!SlotInUse(slot)) return slot;
  }
  return -1;
}

// Moves a decoded sheet's pixels and row notes into a slot of the table.
void TakePixels(ImageSheet* sheet, DecodedSheet* decoded) {
  sheet->pixels = decoded->pixels;
  sheet->opaque = decoded->opaque;
  sheet->row_alpha = decoded->row_alpha;
  sheet->group_alpha = decoded->group_alpha;
  *decoded = DecodedSheet{};
}

// The slot of the sheet loaded (or waiting for its pixels) from `path`, or -1.
int LoadedSheet(const char* path) {
  for (int i = 0; i < kMaxSheets; ++i) {
    if (SlotInUse(i) && std::strcmp(image_sheets[i].path, path) == 0) return i;
  }
  return -1;
}

// A slot for a preloaded file whose pixels are not needed yet: its size comes from the file's
// header, so handles can be cut from it at once; FindImage finishes it before it is drawn.
int PendingSheet(const char* path, int job, const char* what) {
  const int slot = FreeSheetSlot();
  if (slot < 0) return -1;
  ImageSheet* sheet = &image_sheets[slot];
  *sheet = ImageSheet{};
  sheet->pending = true;
  sheet->job = job;
  RequestPreloadJob(job, what, &sheet->w, &sheet->h);
  std::strcpy(sheet->path, path);
  whole_handle[slot] = 0;
  return slot;
}

// The pixels of a waiting sheet, from its preload job. When the file could not be decoded after
// all, the handles cut from it draw nothing from now on and the load is reported as it would
// have been at once.
void FinishSheet(int slot) {
  ImageSheet* sheet = &image_sheets[slot];
  sheet->pending = false;
  DecodedSheet decoded;
  const char* what = "";
  if (FinishPreloadJob(sheet->job, &decoded, &what)) {
    TakePixels(sheet, &decoded);
    return;
  }
  for (int i = 1; i < next_entry; ++i) {
    if (image_entries[i].sheet == slot) image_entries[i] = ImageEntry{-1, 0, 0, 0, 0};
  }
  LogLoadFailure(what, sheet->path);
  *sheet = ImageSheet{};
  whole_handle[slot] = 0;
}

// The sheet loaded from `path`, loading it on first use; -1 when it cannot be loaded. `what` is
// the load call, for the log.
int FindOrLoadSheet(const char* path, const char* what) {
  const int loaded = LoadedSheet(path);
  if (loaded >= 0) return loaded;
  const int job = PreloadJobFor(path);
  if (job >= 0) return PendingSheet(path, job, what);
  char utf8[1024];
  if (!SheetFileName(path, utf8, sizeof utf8) || !ImageHeaderAcceptable(utf8)) return -1;
  DecodedSheet decoded;
  if (!DecodeSheetFile(utf8, &decoded)) return -1;
  return InstallSheet(path, &decoded);
}

int NewEntry(int sheet, int x, int y, int w, int h) {
  if (next_entry >= kMaxImages) return -1;
  image_entries[next_entry] = ImageEntry{sheet, x, y, w, h};
  return next_entry++;
}

}  // namespace

int InstallSheet(const char* path, DecodedSheet* decoded) {
  const int slot = FreeSheetSlot();
  if (slot < 0 || LoadedSheet(path) >= 0) {
    DiscardDecodedSheet(decoded);
    return -1;
  }
  ImageSheet* sheet = &image_sheets[slot];
  sheet->w = decoded->w;
  sheet->h = decoded->h;
  TakePixels(sheet, decoded);
  std::strcpy(sheet->path, path);
  whole_handle[slot] = 0;
  return slot;
}

bool SheetFileName(const char* path, char* utf8, size_t size) {
  if (std::strlen(path) >= sizeof image_sheets[0].path ||
      Cp932ToUtf8(path, utf8, static_cast<int>(size)) < 0) {
    return false;
  }
  for (char* p = utf8; *p; ++p) {
    if (*p == '\\') *p = '/';
  }
  return true;
}

bool SheetIsLoaded(const char* path) {
  return LoadedSheet(path) >= 0;
}

void FinishPendingSheets() {
  for (int slot = 0; slot < kMaxSheets; ++slot) {
    if (image_sheets[slot].pending) FinishSheet(slot);
  }
}

const ImageEntry* FindImage(int handle) {
  if (handle <= 0 || handle >= next_entry) return nullptr;
  const ImageEntry* entry = &image_entries[handle];
  if (entry->sheet >= 0 && image_sheets[entry->sheet].pending) FinishSheet(entry->sheet);
  return entry->w > 0 && entry->h > 0 ? entry : nullptr;
}

int LoadImage(const char* path, int /*flag*/) {
  const int sheet = path ? FindOrLoadSheet(path, "LoadImage") : -1;
  if (sheet < 0) {
    LogLoadFailure("LoadImage", path);
    return -1;
  }
  // Loading the same file again gives the same handle, so stages that reload their
  // backgrounds never use up the table.
  if (whole_handle[sheet] == 0) {
    const int handle = NewEntry(sheet, 0, 0, image_sheets[sheet].w, image_sheets[sheet].h);
    if (handle < 0) return -1;
    whole_handle[sheet] = handle;
  }
  return whole_handle[sheet];
}

int LoadImageGrid(const char* path, int count, int columns, int rows, int cell_w, int cell_h,
                  int* images, int /*flag*/) {
  if (images == nullptr || count <= 0) return -1;
  for (int i = 0; i < count; ++i) images[i] = -1;
  const int sheet = path ? FindOrLoadSheet(path, "LoadImageGrid") : -1;
  const int64_t cols = columns,
                rows_used = columns > 0 ? (int64_t{count} + columns - 1) / columns : 0;
  const bool fits = sheet >= 0 && columns > 0 && rows > 0 && cell_w > 0 && cell_h > 0 &&
                    count <= cols * rows && cols * cell_w <= image_sheets[sheet].w &&
                    rows_used * cell_h <= image_sheets[sheet].h;
  if (!fits || count > kMaxImages - next_entry) {
    LogLoadFailure("LoadImageGrid", path);
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    images[i] = NewEntry(sheet, (i % columns) * cell_w, (i / columns) * cell_h, cell_w, cell_h);
  }
  return 0;
}

int GetImageSize(int image, int* w, int* h) {
  const ImageEntry* entry = FindImage(image);
  if (entry == nullptr) return -1;
  if (w) *w = entry->w;
  if (h) *h = entry->h;
  return 0;
}

bool ImageIsOpaque(int image) {
  const ImageEntry* entry = FindImage(image);
  return entry != nullptr && image_sheets[entry->sheet].opaque;
}

unsigned ReadBackBufferPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return back_buffer[y * kScreenWidth + x];
}

const uint32_t* BackBufferPixels() {
  return back_buffer;
}
