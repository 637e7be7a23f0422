// The back buffer and the image table: loading PNG sheets into our own pixel arrays and
// cutting them into handles (whole images or grid cells).
#include <SDL_image.h>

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

// The RowAlpha of one row of w pixels.
RowAlpha RowAlphaOf(const uint32_t* row, int w) {
  uint32_t all = 0xFF000000u, any = 0;
  for (int x = 0; x < w; ++x) {
    all &= row[x];
    any |= row[x];
  }
  if ((all & 0xFF000000u) == 0xFF000000u) return kRowOpaque;
  return (any & 0xFF000000u) == 0 ? kRowClear : kRowMixed;
}

// Marks the sheet opaque when every pixel has alpha 255, and otherwise notes which of its rows
// are wholly clear or wholly opaque.
void NoteOpacity(ImageSheet* sheet) {
  delete[] sheet->row_alpha;
  sheet->row_alpha = new uint8_t[static_cast<size_t>(sheet->h)];
  bool opaque = true;
  for (int y = 0; y < sheet->h; ++y) {
    const RowAlpha a = RowAlphaOf(sheet->pixels + static_cast<size_t>(y) * sheet->w, sheet->w);
    sheet->row_alpha[y] = a;
    opaque = opaque && a == kRowOpaque;
  }
  sheet->opaque = opaque;
  if (opaque) {
    delete[] sheet->row_alpha;
    sheet->row_alpha = nullptr;
  }
}

// Converts a decoded surface into a new pixel array of 0xAARRGGBB: in one pass straight into
// the array, or through SDL's surface conversion for palette images.
bool CopySurface(SDL_Surface* loaded, ImageSheet* sheet) {
  const int w = loaded->w, h = loaded->h;
  sheet->w = w;
  sheet->h = h;
  sheet->pixels = new uint32_t[static_cast<size_t>(w) * h];
  const Uint32 format = loaded->format->format;
  if (!SDL_ISPIXELFORMAT_INDEXED(format) && !SDL_MUSTLOCK(loaded) &&
      SDL_ConvertPixels(w, h, format, loaded->pixels, loaded->pitch, SDL_PIXELFORMAT_ARGB8888,
                        sheet->pixels, w * 4) == 0) {
    NoteOpacity(sheet);
    return true;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) {
    delete[] sheet->pixels;
    sheet->pixels = nullptr;
    return false;
  }
  SDL_LockSurface(argb);
  for (int y = 0; y < h; ++y) {
    std::memcpy(sheet->pixels + static_cast<size_t>(y) * w,
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<size_t>(w) * 4);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  NoteOpacity(sheet);
  return true;
}

// The sheet loaded from `path`, loading it on first use; -1 when it cannot be loaded.
int FindOrLoadSheet(const char* path) {
  int free_slot = -1;
  for (int i = 0; i < kMaxSheets; ++i) {
    if (image_sheets[i].pixels == nullptr) {
      if (free_slot < 0) free_slot = i;
    } else if (std::strcmp(image_sheets[i].path, path) == 0) {
      return i;
    }
  }
  char utf8[1024];
  if (free_slot < 0 || std::strlen(path) >= sizeof image_sheets[0].path ||
      Cp932ToUtf8(path, utf8, sizeof utf8) < 0) {
    return -1;
  }
  for (char* p = utf8; *p; ++p) {
    if (*p == '\\') *p = '/';
  }
  if (!ImageHeaderAcceptable(utf8)) return -1;
  SDL_Surface* loaded = IMG_Load(utf8);
  if (loaded == nullptr) return -1;
  ImageSheet* sheet = &image_sheets[free_slot];
  const bool copied = CopySurface(loaded, sheet);
  SDL_FreeSurface(loaded);
  if (!copied) return -1;
  std::strcpy(sheet->path, path);
  whole_handle[free_slot] = 0;
  return free_slot;
}

int NewEntry(int sheet, int x, int y, int w, int h) {
  if (next_entry >= kMaxImages) return -1;
  image_entries[next_entry] = ImageEntry{sheet, x, y, w, h};
  return next_entry++;
}

}  // namespace

const ImageEntry* FindImage(int handle) {
  if (handle <= 0 || handle >= next_entry) return nullptr;
  const ImageEntry* entry = &image_entries[handle];
  return entry->w > 0 && entry->h > 0 ? entry : nullptr;
}

int LoadImage(const char* path, int /*flag*/) {
  const int sheet = path ? FindOrLoadSheet(path) : -1;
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
  const int sheet = path ? FindOrLoadSheet(path) : -1;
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
