// Pixel images: bitmaps (BMP 24/32-bit, PNG) loaded to be read pixel by pixel, such as the
// stage maps.
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "kit/kit_internal.h"

namespace {

constexpr int kMaxPixelImages = 32;

struct PixelImage {
  uint32_t* pixels;  // 0xAARRGGBB; nullptr = free slot
  int w, h;
};
// Handles are slot index plus one, so handle 0 never names an image.
PixelImage pixel_images[kMaxPixelImages];

// Handle n maps to slot n-1: handle 1 is slot 0, handle 32 is slot 31, and 0, negatives, 33 and
// freed slots give nullptr.
PixelImage* FindPixelImage(int handle) {
  if (handle <= 0 || handle > kMaxPixelImages) return nullptr;
  PixelImage* image = &pixel_images[handle - 1];
  return image->pixels ? image : nullptr;
}

}  // namespace

int LoadPixelImage(const char* path) {
  char utf8[1024];
  if (path == nullptr || Cp932ToUtf8(path, utf8, sizeof utf8) < 0) return -1;
  // The first free slot is found before the file is read, so a full table fails without touching
  // the disk.
  int slot = 0;
  while (slot < kMaxPixelImages && pixel_images[slot].pixels) ++slot;
  if (slot == kMaxPixelImages) {
    AppendErrorLog("LoadPixelImage: every pixel image slot is in use");
    return -1;
  }
  if (!ImageHeaderAcceptable(utf8)) return -1;
  SDL_Surface* loaded = IMG_Load(utf8);
  // Converting to ARGB8888 makes every BMP or PNG read back as 0xAARRGGBB; the loaded surface is
  // freed whether or not conversion worked.
  SDL_Surface* argb =
      loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (argb == nullptr) {
    // The file is there (its header was read): it is damaged, for example cut short.
    char line[1200];
    std::snprintf(line, sizeof line, "image not loaded (%s): %s", SDL_GetError(), utf8);
    AppendErrorLogUtf8(line);
    return -1;
  }
  PixelImage& image = pixel_images[slot];
  image.w = argb->w;
  image.h = argb->h;
  image.pixels = new uint32_t[static_cast<size_t>(argb->w) * argb->h];
  // Rows are copied one by one because the surface pitch may exceed w*4 bytes, while the table
  // keeps rows packed at w pixels.
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    std::memcpy(image.pixels + static_cast<size_t>(y) * argb->w,
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return slot + 1;
}

int GetPixelImageSize(int handle, int* w, int* h) {
  const PixelImage* image = FindPixelImage(handle);
  if (image == nullptr) return -1;
  if (w) *w = image->w;
  if (h) *h = image->h;
  return 0;
}

int ReadPixel(int handle, int x, int y, int* r, int* g, int* b, int* a) {
  const PixelImage* image = FindPixelImage(handle);
  const bool inside = image && x >= 0 && y >= 0 && x < image->w && y < image->h;
  // An outside point or a bad handle reads as 0, so every requested channel comes back 0 with a
  // result of -1.
  const uint32_t p = inside ? image->pixels[static_cast<size_t>(y) * image->w + x] : 0;
  if (r) *r = static_cast<int>((p >> 16) & 0xFF);
  if (g) *g = static_cast<int>((p >> 8) & 0xFF);
  if (b) *b = static_cast<int>(p & 0xFF);
  if (a) *a = static_cast<int>(p >> 24);
  return inside ? 0 : -1;
}

int FreePixelImage(int handle) {
  PixelImage* image = FindPixelImage(handle);
  if (image == nullptr) return -1;
  delete[] image->pixels;
  *image = PixelImage{};
  return 0;
}
