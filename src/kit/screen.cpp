// The window and the presentation of the back buffer: start and stop of the library,
// letterboxed scaling into a resizable window or the desktop-resolution full screen, pacing
// to 60 frames a second, the message pump and Alt+Enter.
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "kit/kit_internal.h"

KitOptions kit_options;
KitSdl kit_sdl;

namespace {

struct ScreenSettings {
  bool windowed = false;
  char title[256] = "";
};
ScreenSettings settings;

constexpr double kFrameSeconds = 1.0 / 60.0;
long presented_frames = 0;

bool CreateRenderer() {
  // Vsync paces frames only when the display runs at 60 Hz; otherwise a timer does.
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(kit_sdl.window);
  const bool sixty = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 &&
                     mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
  Uint32 flags = SDL_RENDERER_ACCELERATED | (sixty ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (kit_options.headless) flags = SDL_RENDERER_SOFTWARE;
  kit_sdl.renderer = SDL_CreateRenderer(kit_sdl.window, -1, flags);
  if (kit_sdl.renderer == nullptr) kit_sdl.renderer = SDL_CreateRenderer(kit_sdl.window, -1, 0);
  if (kit_sdl.renderer == nullptr) return false;
  SDL_RendererInfo info;
  kit_sdl.vsync = sixty && SDL_GetRendererInfo(kit_sdl.renderer, &info) == 0 &&
                  (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_RenderSetLogicalSize(kit_sdl.renderer, kScreenWidth, kScreenHeight);
  kit_sdl.texture = SDL_CreateTexture(kit_sdl.renderer, SDL_PIXELFORMAT_RGB888,
                                      SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  return kit_sdl.texture != nullptr;
}

// Full screen or windowed; the mouse pointer shows only in a window.
void SetFullScreen(bool full) {
  SDL_SetWindowFullscreen(kit_sdl.window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_ShowCursor(full ? SDL_DISABLE : SDL_ENABLE);
}

bool CreateWindow() {
  char title[512];
  Cp932ToUtf8(settings.title, title, sizeof title);
  const Uint32 flags = settings.windowed || kit_options.headless ? SDL_WINDOW_RESIZABLE
                                                                 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  kit_sdl.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    kScreenWidth, kScreenHeight, flags);
  if (kit_sdl.window == nullptr) return false;
  SDL_ShowCursor((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 ? SDL_DISABLE : SDL_ENABLE);
  // Headless runs draw into the back buffer only: nothing is uploaded or presented.
  return kit_options.headless || CreateRenderer();
}

void ToggleFullScreen() {
  if (kit_sdl.window == nullptr || kit_options.headless) return;
  const bool full = (SDL_GetWindowFlags(kit_sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SetFullScreen(!full);
}

// Nearest-neighbour scaling when the picture fills the output at a whole multiple, smooth
// scaling otherwise.
void ChooseScaleMode() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(kit_sdl.renderer, &w, &h) != 0) return;
  const bool whole = (w % kScreenWidth == 0 && w / kScreenWidth * kScreenHeight <= h) ||
                     (h % kScreenHeight == 0 && h / kScreenHeight * kScreenWidth <= w);
  SDL_SetTextureScaleMode(kit_sdl.texture, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

// Waits until `due` on the performance counter, sleeping most of the time.
void WaitUntil(Uint64 due) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 now = SDL_GetPerformanceCounter();
  if (now >= due) return;
  const Uint64 wait_ms = (due - now) * 1000 / frequency;
  if (wait_ms > 1) SDL_Delay(static_cast<Uint32>(wait_ms - 1));
  while (SDL_GetPerformanceCounter() < due) {
  }
}

// Paces presents to 60 a second. Without vsync a timer keeps the average at 60; with vsync
// the display does, and the timer only stops runaway rates when vsync does not hold (a
// minimised window, a compositor that ignores it).
void PaceFrame() {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 period = static_cast<Uint64>(frequency * kFrameSeconds);
  const Uint64 last = kit_sdl.last_present;
  if (kit_sdl.vsync) {
    if (last != 0) WaitUntil(last + period * 9 / 10);
    kit_sdl.last_present = SDL_GetPerformanceCounter();
    return;
  }
  const Uint64 due = last + period;
  if (last != 0) WaitUntil(due);
  const Uint64 after = SDL_GetPerformanceCounter();
  // After a long stall count afresh instead of hurrying to catch up.
  kit_sdl.last_present = (last == 0 || after > due + period) ? after : due;
}

}  // namespace

int OpenScreen(int width, int height, int /*depth*/, int /*hz*/) {
  return width == kScreenWidth && height == kScreenHeight ? 0 : -1;
}

int UseWindowedMode(int windowed) {
  settings.windowed = windowed != 0;
  if (kit_sdl.window) {
    SetFullScreen(!settings.windowed);
  }
  return 0;
}

int SetWindowTitle(const char* text) {
  PrintTo(settings.title, sizeof settings.title, "%s", text ? text : "");
  if (kit_sdl.window) {
    char title[512];
    Cp932ToUtf8(settings.title, title, sizeof title);
    SDL_SetWindowTitle(kit_sdl.window, title);
  }
  return 0;
}

// Full screen always keeps the desktop resolution and scales the picture into it.
int SetFullScreenScaling(int /*on*/) {
  return 0;
}

int StartLibrary() {
  if (kit_sdl.started) return 0;
  if (kit_options.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    kit_options.unpaced = true;
  }
  const Uint32 systems =
      SDL_INIT_VIDEO | SDL_INIT_EVENTS | (kit_options.headless ? 0 : SDL_INIT_GAMECONTROLLER);
  if (SDL_Init(systems) != 0 || !CreateWindow()) {
    AppendErrorLogUtf8(SDL_GetError());
    StopLibrary();
    return -1;
  }
  IMG_Init(IMG_INIT_PNG);
  kit_sdl.started = true;
  SeedRandom(kit_options.seed);
  OpenSoundDevice();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) LoadPadMappings("gamecontrollerdb.txt");
  OpenInputDevices();
  return 0;
}

int StopLibrary() {
  FinishImageLoads();
  CloseInputDevices();
  CloseSoundDevice();
  CloseTextFonts();
  if (kit_sdl.texture) SDL_DestroyTexture(kit_sdl.texture);
  if (kit_sdl.renderer) SDL_DestroyRenderer(kit_sdl.renderer);
  if (kit_sdl.window) SDL_DestroyWindow(kit_sdl.window);
  kit_sdl = KitSdl{};
  IMG_Quit();
  SDL_Quit();
  return 0;
}

// Drawing always goes to the back buffer.
int SelectBackBuffer(int which) {
  return which == -2 ? 0 : -1;
}

long PresentedFrames() {
  return presented_frames;
}

int PresentFrame() {
  ++presented_frames;
  DrawDebugText();
  if (!kit_sdl.started || kit_sdl.texture == nullptr) return 0;
  SDL_UpdateTexture(kit_sdl.texture, nullptr, back_buffer, kScreenWidth * 4);
  ChooseScaleMode();
  SDL_SetRenderDrawColor(kit_sdl.renderer, 0, 0, 0, 255);
  SDL_RenderClear(kit_sdl.renderer);
  SDL_RenderCopy(kit_sdl.renderer, kit_sdl.texture, nullptr, nullptr);
  if (!kit_options.unpaced) PaceFrame();
  SDL_RenderPresent(kit_sdl.renderer);
  return 0;
}

int PumpMessages() {
  if (!kit_sdl.started) return kit_sdl.quit ? -1 : 0;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      kit_sdl.quit = true;
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_RETURN &&
               (event.key.keysym.mod & KMOD_ALT) != 0 && event.key.repeat == 0) {
      ToggleFullScreen();
    } else {
      HandleInputEvent(event);
    }
  }
  return kit_sdl.quit ? -1 : 0;
}

int WaitMilliseconds(int ms) {
  if (!kit_options.unpaced && ms > 0) SDL_Delay(static_cast<Uint32>(ms));
  return 0;
}
