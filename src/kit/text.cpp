// Library-font text: CP932 strings drawn with a TrueType font into the back buffer, with an
// optional one-pixel edge. Glyphs are rendered once per size into a fixed cache, so drawing
// the same characters again allocates nothing.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/kit_internal.h"

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
constexpr int kMaxFontSizes = 8;
// Because the size is a power of two, FindGlyph can wrap a slot index with a mask, and it stops
// adding glyphs at half full, so a linear probe always reaches an empty slot.
constexpr int kGlyphSlots = 4096;         // open-addressed table, a power of two
// This is 4 MiB with one byte per pixel, so a 20 by 20 glyph takes 400 bytes.
constexpr int kGlyphPoolBytes = 4 << 20;  // coverage bytes of every cached glyph
constexpr int kDebugTextBytes = 4096;

struct FontSize {
  int size;
  TTF_Font* font;
};
struct Glyph {
  // Codepoint 0 can never be cached, which is harmless because NextCodepoint returns 0 only at the
  // end of the text.
  uint32_t codepoint;  // 0 = empty slot
  int size;
  int offset_x;  // from the pen position to the left edge of the bitmap
  int advance;
  int w, h;
  int pool_offset;  // coverage bytes in glyph_pool, w * h of them
};

FontSize fonts[kMaxFontSizes];
int font_count = 0;
// Once this is set, FontOfSize returns null for every size that is not already open, so a missing
// font is logged once instead of on every draw.
bool ttf_failed = false;
int text_size = 16;
Glyph glyphs[kGlyphSlots];
int glyph_count = 0;
uint8_t glyph_pool[kGlyphPoolBytes];
int pool_used = 0;
char debug_text[kDebugTextBytes];
int debug_used = 0;

// Zeroing every slot marks it empty; the pool bytes are not cleared, only overwritten from offset
// 0.
void ClearGlyphs() {
  std::memset(glyphs, 0, sizeof glyphs);
  glyph_count = 0;
  pool_used = 0;
}

TTF_Font* FontOfSize(int size) {
  for (int i = 0; i < font_count; ++i) {
    if (fonts[i].size == size) return fonts[i].font;
  }
  if (ttf_failed) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    ttf_failed = true;
    AppendErrorLog("the font library cannot be started; text is not drawn");
    return nullptr;
  }
  // AWDN_FONT names another TrueType font (for scripts and languages the usual one lacks).
  const char* setting = std::getenv("AWDN_FONT");
  const char* path = setting && setting[0] ? setting : kFontPath;
  TTF_Font* font = TTF_OpenFont(path, size);
  if (font == nullptr) {
    ttf_failed = true;
    char line[1200];
    std::snprintf(line, sizeof line, "the font %s cannot be opened; text is not drawn", path);
    AppendErrorLogUtf8(line);
    return nullptr;
  }
  // Bitmaps already cached for the dropped size stay usable, because their coverage was copied
  // into glyph_pool and the cache key is codepoint and size, not the font.
  if (font_count == kMaxFontSizes) {  // drop the oldest size
    TTF_CloseFont(fonts[0].font);
    std::memmove(fonts, fonts + 1, sizeof(FontSize) * (kMaxFontSizes - 1));
    --font_count;
  }
  fonts[font_count++] = FontSize{size, font};
  return font;
}

enum GlyphResult { kGlyphMade, kGlyphMissing, kGlyphNoRoom };

// Renders one glyph into the cache.
GlyphResult RenderGlyph(TTF_Font* font, uint32_t codepoint, Glyph* glyph) {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) {
    return kGlyphMissing;
  }
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return kGlyphMissing;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (argb == nullptr) return kGlyphMissing;
  // Only one coverage byte is kept per pixel, so the pool cost is w times h.
  const int bytes = argb->w * argb->h;
  if (pool_used + bytes > kGlyphPoolBytes) {
    SDL_FreeSurface(argb);
    return kGlyphNoRoom;
  }
  // Only a negative left bearing moves the bitmap left of the pen: minx -2 gives -2, and minx 3
  // gives 0.
  glyph->offset_x = std::min(0, minx);
  glyph->advance = advance;
  glyph->w = argb->w;
  glyph->h = argb->h;
  glyph->pool_offset = pool_used;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<size_t>(y) * argb->pitch);
    // The glyph was rendered in white, so the top byte of each ARGB8888 pixel, its alpha, is the
    // coverage.
    for (int x = 0; x < argb->w; ++x) glyph_pool[pool_used++] = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return kGlyphMade;
}

const Glyph* FindGlyph(TTF_Font* font, int size, uint32_t codepoint) {
  // The second pass runs after ClearGlyphs has emptied a full table or pool, so the glyph is
  // rendered again into an empty cache; if that fails too, null is returned and DrawUtf8 skips the
  // character.
  for (int attempt = 0; attempt < 2; ++attempt) {
    uint32_t slot =
        (codepoint * 2654435761u + static_cast<uint32_t>(size) * 40503u) & (kGlyphSlots - 1);
    while (glyphs[slot].codepoint != 0) {
      if (glyphs[slot].codepoint == codepoint && glyphs[slot].size == size) return &glyphs[slot];
      slot = (slot + 1) & (kGlyphSlots - 1);
    }
    // New entries are allowed only up to kGlyphSlots / 2, which is 2048.
    if (glyph_count < kGlyphSlots / 2) {
      Glyph glyph = {};
      const GlyphResult result = RenderGlyph(font, codepoint, &glyph);
      // A glyph the font lacks is not cached, so it is looked up and rendered again on every draw.
      if (result == kGlyphMissing) return nullptr;
      if (result == kGlyphMade) {
        glyph.codepoint = codepoint;
        glyph.size = size;
        glyphs[slot] = glyph;
        ++glyph_count;
        return &glyphs[slot];
      }
    }
    ClearGlyphs();  // full: start the cache again
  }
  return nullptr;
}

// Decodes one UTF-8 character; advances *p. Returns 0 at the end.
uint32_t NextCodepoint(const char** p) {
  const auto* s = reinterpret_cast<const unsigned char*>(*p);
  if (*s == 0) return 0;
  // A lead byte of 0xF0 or more takes 3 continuation bytes, 0xE0 takes 2 and 0xC0 takes 1; for
  // example C3 A9 gives C3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
  int extra = *s >= 0xF0 ? 3 : *s >= 0xE0 ? 2 : *s >= 0xC0 ? 1 : 0;
  uint32_t cp = extra == 0 ? *s : *s & (0x3F >> extra);
  ++s;
  // The loop stops at the first byte that is not 10xxxxxx, so a cut-short sequence yields a
  // partial value and the next byte starts a new character.
  for (; extra > 0 && (*s & 0xC0) == 0x80; --extra, ++s) cp = (cp << 6) | (*s & 0x3F);
  *p = reinterpret_cast<const char*>(s);
  return cp;
}

void BlitGlyph(const Glyph& glyph, int x, int y, unsigned color) {
  // The visible columns run from i0 to i1; for example x = -3 with w = 10 gives i0 = 3, so drawing
  // starts at screen column 0.
  const int i0 = std::max(0, -x), i1 = std::min(glyph.w, kScreenWidth - x);
  const int j0 = std::max(0, -y), j1 = std::min(glyph.h, kScreenHeight - y);
  // When i0 is not below i1 the glyph is wholly off screen sideways and no row is blended.
  for (int j = j0; j < j1 && i0 < i1; ++j) {
    const uint8_t* coverage = glyph_pool + glyph.pool_offset + j * glyph.w + i0;
    BlendCoverage(&back_buffer[(y + j) * kScreenWidth + x + i0], coverage, i1 - i0, color);
  }
}

// Draws UTF-8 text with its top left at (x, y); '\n' starts a new line.
void DrawUtf8(int x, int y, const char* text, unsigned color, int dx, int dy) {
  TTF_Font* font = FontOfSize(text_size);
  if (font == nullptr) return;
  const int line_height = TTF_FontLineSkip(font);
  int pen_x = x;
  while (uint32_t cp = NextCodepoint(&text)) {
    if (cp == '\n') {
      pen_x = x;
      y += line_height;
      continue;
    }
    const Glyph* glyph = FindGlyph(font, text_size, cp);
    if (glyph == nullptr) continue;
    // dx and dy shift the whole string for the edge passes without moving the pen or the line
    // start.
    BlitGlyph(*glyph, pen_x + glyph->offset_x + dx, y + dy, color);
    pen_x += glyph->advance;
  }
}

}  // namespace

int DrawText(int x, int y, const char* text, unsigned color, unsigned edge_color) {
  if (kit_options.skip_drawing) return 0;
  if (text == nullptr) return -1;
  // Coordinates beyond 2^24 are dropped early, so pen_x plus the advances and y plus the line
  // skips stay within int.
  constexpr int kFarAway = 1 << 24;  // nothing there is visible; keeps pen sums in range
  if (x <= -kFarAway || x >= kFarAway || y <= -kFarAway || y >= kFarAway) return 0;
  char utf8[4096];
  Cp932ToUtf8(text, utf8, sizeof utf8);  // what does not convert is left out
  // The eight one-pixel shifted copies are drawn first, so the text drawn last covers their centre
  // and only a rim of edge colour shows.
  if (edge_color != 0) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx != 0 || dy != 0) DrawUtf8(x, y, utf8, edge_color, dx, dy);
      }
    }
  }
  DrawUtf8(x, y, utf8, color, 0, 0);
  return 0;
}

int DrawTextF(int x, int y, unsigned color, const char* format, ...) {
  if (kit_options.skip_drawing) return 0;
  char text[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return DrawText(x, y, text, color, 0);
}

int SetTextSize(int size) {
  text_size = std::clamp(size, 4, 128);
  return 0;
}

int ClearDebugText() {
  debug_used = 0;
  debug_text[0] = '\0';
  return 0;
}

int PrintDebugText(const char* format, ...) {
  // Once the buffer is full, further text is refused and the call returns -1.
  if (debug_used >= kDebugTextBytes - 1) return -1;
  va_list args;
  va_start(args, format);
  const int wanted =
      std::vsnprintf(debug_text + debug_used, kDebugTextBytes - debug_used, format, args);
  va_end(args);
  // vsnprintf returns the length it wanted, which can exceed the space left, so the sum is clamped
  // to the last byte; a negative return leaves debug_used unchanged.
  if (wanted > 0) debug_used = std::min(kDebugTextBytes - 1, debug_used + wanted);
  return 0;
}

void DrawDebugText() {
  if (debug_used == 0) return;
  // The game's blend state and text size are saved and restored around the overlay, so the next
  // frame draws exactly as before.
  const BlendState saved_blend = blend_state;
  const int saved_size = text_size;
  blend_state = BlendState{kBlendCopy, 255};
  text_size = 16;
  // The edge colour must be nonzero because DrawText treats 0 as no edge; 0x000001 is almost
  // black.
  DrawText(0, 0, debug_text, 0xFFFFFF, 0x000001);
  text_size = saved_size;
  blend_state = saved_blend;
}

void CloseTextFonts() {
  for (int i = 0; i < font_count; ++i) TTF_CloseFont(fonts[i].font);
  font_count = 0;
  ClearGlyphs();
  // TTF_Quit runs only when the library was started, because FontOfSize may never have been
  // called.
  if (TTF_WasInit()) TTF_Quit();
}
