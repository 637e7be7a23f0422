// Keyboard and game-pad input: a snapshot taken once per pass from the devices (keyboard
// merged with the first game controller, which may come and go) or from a replay file, and
// optionally written to a record file in the same format.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kit/kit_internal.h"

namespace {

// Size of the key arrays, indexed directly by scan code; codes 1..255 fit, and index 0 is never
// set by any reader here.
constexpr int kKeyCodes = 256;
// Half of the stick axis range SDL reports (about ±32767): the stick must be pushed past halfway
// before it counts as a direction.
constexpr int kStickThreshold = 16384;

// Scan codes as a game library numbers them, and the SDL key at the same place.
struct KeyName {
  int code;
  SDL_Scancode sdl;
};
// Scanned linearly by both KeyCodeOf and ReadDevices; no entry uses code 0, so 0 can mean "no such
// key".
constexpr KeyName kKeyTable[] = {
    {0x01, SDL_SCANCODE_ESCAPE},
    {0x02, SDL_SCANCODE_1},
    {0x03, SDL_SCANCODE_2},
    {0x04, SDL_SCANCODE_3},
    {0x05, SDL_SCANCODE_4},
    {0x06, SDL_SCANCODE_5},
    {0x07, SDL_SCANCODE_6},
    {0x08, SDL_SCANCODE_7},
    {0x09, SDL_SCANCODE_8},
    {0x0A, SDL_SCANCODE_9},
    {0x0B, SDL_SCANCODE_0},
    {0x0C, SDL_SCANCODE_MINUS},
    {0x0D, SDL_SCANCODE_EQUALS},
    {0x0E, SDL_SCANCODE_BACKSPACE},
    {0x0F, SDL_SCANCODE_TAB},
    {0x10, SDL_SCANCODE_Q},
    {0x11, SDL_SCANCODE_W},
    {0x12, SDL_SCANCODE_E},
    {0x13, SDL_SCANCODE_R},
    {0x14, SDL_SCANCODE_T},
    {0x15, SDL_SCANCODE_Y},
    {0x16, SDL_SCANCODE_U},
    {0x17, SDL_SCANCODE_I},
    {0x18, SDL_SCANCODE_O},
    {0x19, SDL_SCANCODE_P},
    {0x1A, SDL_SCANCODE_LEFTBRACKET},
    {0x1B, SDL_SCANCODE_RIGHTBRACKET},
    {0x1C, SDL_SCANCODE_RETURN},
    {0x1D, SDL_SCANCODE_LCTRL},
    {0x1E, SDL_SCANCODE_A},
    {0x1F, SDL_SCANCODE_S},
    {0x20, SDL_SCANCODE_D},
    {0x21, SDL_SCANCODE_F},
    {0x22, SDL_SCANCODE_G},
    {0x23, SDL_SCANCODE_H},
    {0x24, SDL_SCANCODE_J},
    {0x25, SDL_SCANCODE_K},
    {0x26, SDL_SCANCODE_L},
    {0x27, SDL_SCANCODE_SEMICOLON},
    {0x28, SDL_SCANCODE_APOSTROPHE},
    {0x29, SDL_SCANCODE_GRAVE},
    {0x2A, SDL_SCANCODE_LSHIFT},
    {0x2B, SDL_SCANCODE_BACKSLASH},
    {0x2C, SDL_SCANCODE_Z},
    {0x2D, SDL_SCANCODE_X},
    {0x2E, SDL_SCANCODE_C},
    {0x2F, SDL_SCANCODE_V},
    {0x30, SDL_SCANCODE_B},
    {0x31, SDL_SCANCODE_N},
    {0x32, SDL_SCANCODE_M},
    {0x33, SDL_SCANCODE_COMMA},
    {0x34, SDL_SCANCODE_PERIOD},
    {0x35, SDL_SCANCODE_SLASH},
    {0x36, SDL_SCANCODE_RSHIFT},
    {0x37, SDL_SCANCODE_KP_MULTIPLY},
    {0x38, SDL_SCANCODE_LALT},
    {0x39, SDL_SCANCODE_SPACE},
    {0x3A, SDL_SCANCODE_CAPSLOCK},
    {0x3B, SDL_SCANCODE_F1},
    {0x3C, SDL_SCANCODE_F2},
    {0x3D, SDL_SCANCODE_F3},
    {0x3E, SDL_SCANCODE_F4},
    {0x3F, SDL_SCANCODE_F5},
    {0x40, SDL_SCANCODE_F6},
    {0x41, SDL_SCANCODE_F7},
    {0x42, SDL_SCANCODE_F8},
    {0x43, SDL_SCANCODE_F9},
    {0x44, SDL_SCANCODE_F10},
    {0x45, SDL_SCANCODE_NUMLOCKCLEAR},
    {0x46, SDL_SCANCODE_SCROLLLOCK},
    {0x47, SDL_SCANCODE_KP_7},
    {0x48, SDL_SCANCODE_KP_8},
    {0x49, SDL_SCANCODE_KP_9},
    {0x4A, SDL_SCANCODE_KP_MINUS},
    {0x4B, SDL_SCANCODE_KP_4},
    {0x4C, SDL_SCANCODE_KP_5},
    {0x4D, SDL_SCANCODE_KP_6},
    {0x4E, SDL_SCANCODE_KP_PLUS},
    {0x4F, SDL_SCANCODE_KP_1},
    {0x50, SDL_SCANCODE_KP_2},
    {0x51, SDL_SCANCODE_KP_3},
    {0x52, SDL_SCANCODE_KP_0},
    {0x53, SDL_SCANCODE_KP_PERIOD},
    {0x56, SDL_SCANCODE_NONUSBACKSLASH},
    {0x57, SDL_SCANCODE_F11},
    {0x58, SDL_SCANCODE_F12},
    {0x64, SDL_SCANCODE_F13},
    {0x65, SDL_SCANCODE_F14},
    {0x66, SDL_SCANCODE_F15},
    {0x70, SDL_SCANCODE_INTERNATIONAL2},
    {0x73, SDL_SCANCODE_INTERNATIONAL1},
    {0x79, SDL_SCANCODE_INTERNATIONAL4},
    {0x7B, SDL_SCANCODE_INTERNATIONAL5},
    {0x7D, SDL_SCANCODE_INTERNATIONAL3},
    {0x8D, SDL_SCANCODE_KP_EQUALS},
    {0x9C, SDL_SCANCODE_KP_ENTER},
    {0x9D, SDL_SCANCODE_RCTRL},
    {0xB3, SDL_SCANCODE_KP_COMMA},
    {0xB5, SDL_SCANCODE_KP_DIVIDE},
    {0xB7, SDL_SCANCODE_PRINTSCREEN},
    {0xB8, SDL_SCANCODE_RALT},
    {0xC5, SDL_SCANCODE_PAUSE},
    {0xC7, SDL_SCANCODE_HOME},
    {0xC8, SDL_SCANCODE_UP},
    {0xC9, SDL_SCANCODE_PAGEUP},
    {0xCB, SDL_SCANCODE_LEFT},
    {0xCD, SDL_SCANCODE_RIGHT},
    {0xCF, SDL_SCANCODE_END},
    {0xD0, SDL_SCANCODE_DOWN},
    {0xD1, SDL_SCANCODE_PAGEDOWN},
    {0xD2, SDL_SCANCODE_INSERT},
    {0xD3, SDL_SCANCODE_DELETE},
    {0xDB, SDL_SCANCODE_LGUI},
    {0xDC, SDL_SCANCODE_RGUI},
    {0xDD, SDL_SCANCODE_APPLICATION},
};

// Keys that set pad bits: the four directions (arrows and keypad 2/4/6/8) and ten buttons.
struct KeyBit {
  int code;
  int bit;
};
// Several keys may share a bit and are ORed together: down arrow (0xD0) and keypad 2 (0x50) both
// give 0x1.
constexpr KeyBit kKeyBits[] = {
    {0xD0, 0x1},   {0x50, 0x1},   {0xCB, 0x2},   {0x4B, 0x2},   {0xCD, 0x4},    {0x4D, 0x4},
    {0xC8, 0x8},   {0x48, 0x8},   {0x2C, 0x10},  {0x2D, 0x20},  {0x2E, 0x40},   {0x1E, 0x80},
    {0x1F, 0x100}, {0x20, 0x200}, {0x10, 0x400}, {0x11, 0x800}, {0x01, 0x1000}, {0x39, 0x2000},
};

// Pad buttons 1..10 in order, bits 0x10..0x2000.
constexpr SDL_GameControllerButton kPadButtons[10] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

struct InputState {
  // A replayed state holds the file's pad value here, which already includes the keyboard's bits
  // as recorded.
  int pad;  // device pad bits only (without the keyboard's)
  bool keys[kKeyCodes];
};

// The mouse answered by ReadMouse for this pass; mouse_recorded is the last one written to the
// record file, for change detection.
MouseInput mouse = {};
MouseInput mouse_recorded = {};
bool record_mouse = false;

InputState current = {};
InputState recorded = {};  // the state last written to the record file
// Starts at -1 so the first AdvanceInputFrame makes it pass 0.
int input_frame = -1;
SDL_GameController* controller = nullptr;
FILE* replay_file = nullptr;
FILE* record_file = nullptr;
bool files_opened = false;
// -1 means no override; any value >= 0 replaces ReadPadState's answer.
int pad_override = -1;

// Presses seen between two snapshots (a tap shorter than a pass): the next snapshot reads them
// as held, once. Filled by an SDL event watch, so no event is missed whoever takes it.
bool latched_keys[kKeyCodes];
// Pad bits from controller-button presses since the last snapshot; cleared by ReadDevices.
int latched_pad = 0;
int latched_buttons = 0;
int latched_wheel = 0;

// The next replay line, read ahead: a key line or a mouse line.
bool replay_pending = false;
// Valid only while replay_pending; ParseReplayLine also writes replay_line_is_mouse and
// replay_mouse.
int replay_line_frame = 0;
bool replay_line_is_mouse = false;
InputState replay_line = {};
MouseInput replay_mouse = {};

// Folds held keys into pad bits through kKeyBits, so keyboard and controller share one bit layout.
int KeyboardBits(const InputState& state) {
  int bits = 0;
  for (const KeyBit& kb : kKeyBits) bits |= state.keys[kb.code] ? kb.bit : 0;
  return bits;
}

// SDL's Y axis grows downward, so y above the threshold sets the down bit. Buttons 1..10 shift
// from 0x10: A gives 0x10, the right stick button 0x2000.
int ControllerBits() {
  if (controller == nullptr) return 0;
  const auto button = [](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(controller, b) != 0;
  };
  const int x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  const int y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
  int bits = 0;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickThreshold) bits |= 0x1;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickThreshold) bits |= 0x2;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickThreshold) bits |= 0x4;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -kStickThreshold) bits |= 0x8;
  for (int i = 0; i < 10; ++i) bits |= button(kPadButtons[i]) ? (0x10 << i) : 0;
  return bits;
}

// Returns 0 for SDL keys with no game code; LatchPress ignores those.
int KeyCodeOf(SDL_Scancode sdl) {
  for (const KeyName& key : kKeyTable) {
    if (key.sdl == sdl) return key.code;
  }
  return 0;
}

// The pad bit of a controller button (directions and buttons 1..10), or 0.
int PadButtonBit(int button) {
  // The directions are handled apart because kPadButtons holds only the ten plain buttons.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return 0x1;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return 0x2;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return 0x4;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return 0x8;
  }
  for (int i = 0; i < 10; ++i) {
    if (kPadButtons[i] == button) return 0x10 << i;
  }
  return 0;
}

int MouseButtonBit(int button) {
  return button == SDL_BUTTON_LEFT     ? kMouseLeft
         : button == SDL_BUTTON_MIDDLE ? kMouseMiddle
         : button == SDL_BUTTON_RIGHT  ? kMouseRight
                                       : 0;
}

// Runs as events enter SDL's queue, so a press and release within one pass still leave a mark that
// the next snapshot reads as held. Flipped wheels are negated so positive always means away from
// the user; key repeats are ignored so holding a key latches nothing extra.
int SDLCALL LatchPress(void*, SDL_Event* event) {
  if (event->type == SDL_MOUSEBUTTONDOWN) {
    latched_buttons |= MouseButtonBit(event->button.button);
  } else if (event->type == SDL_MOUSEWHEEL) {
    latched_wheel +=
        event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event->wheel.y : event->wheel.y;
  } else if (event->type == SDL_KEYDOWN && event->key.repeat == 0) {
    const int code = KeyCodeOf(event->key.keysym.scancode);
    if (code > 0) latched_keys[code] = true;
  } else if (event->type == SDL_CONTROLLERBUTTONDOWN && controller != nullptr &&
             event->cbutton.which ==
                 SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))) {
    latched_pad |= PadButtonBit(event->cbutton.button);
  }
  return 1;
}

void ReadDevices(InputState* state) {
  // Skipped when no video subsystem is running (headless), where there is no event queue to pump.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_PumpEvents();
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  std::memset(state->keys, 0, sizeof state->keys);
  for (const KeyName& key : kKeyTable) {
    // The bound check against count keeps a table entry from reading past SDL's keyboard array.
    state->keys[key.code] = (key.sdl < count && keys[key.sdl] != 0) || latched_keys[key.code];
  }
  state->pad = ControllerBits() | latched_pad;
  // Latches are cleared once read, so a short tap counts as held for exactly one pass.
  std::memset(latched_keys, 0, sizeof latched_keys);
  latched_pad = 0;
}

// The pointer in game coordinates: the renderer maps the window (letterbox, scaling) back.
void ReadMouseDevice() {
  int wx = 0, wy = 0;
  const Uint32 held = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetMouseState(&wx, &wy) : 0;
  float lx = static_cast<float>(wx), ly = static_cast<float>(wy);
  if (kit_sdl.renderer) SDL_RenderWindowToLogical(kit_sdl.renderer, wx, wy, &lx, &ly);
  mouse.x = static_cast<int>(lx);
  mouse.y = static_cast<int>(ly);
  // Buttons pressed and released since the last pass are kept, then the ones still held are added.
  mouse.buttons = latched_buttons;
  if (held & SDL_BUTTON(SDL_BUTTON_LEFT)) mouse.buttons |= kMouseLeft;
  if (held & SDL_BUTTON(SDL_BUTTON_MIDDLE)) mouse.buttons |= kMouseMiddle;
  if (held & SDL_BUTTON(SDL_BUTTON_RIGHT)) mouse.buttons |= kMouseRight;
  mouse.wheel = latched_wheel;
  latched_buttons = 0;
  latched_wheel = 0;
}

// "FRAME mouse X Y BUTTONS WHEEL" after the frame number has been read; p is past it.
bool ParseMouseLine(char* p, MouseInput* m) {
  while (*p == ' ' || *p == '\t') ++p;
  if (std::strncmp(p, "mouse", 5) != 0) return false;
  p += 5;
  long v[4] = {0, 0, 0, 0};
  for (long& value : v) {
    char* end = nullptr;
    value = std::strtol(p, &end, 10);
    if (end == p) return false;
    p = end;
  }
  *m = MouseInput{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                  static_cast<int>(v[3])};
  return true;
}

// Parses "FRAME PADBITS [SCANCODE ...]"; false for a comment, blank or bad line.
bool ParseReplayLine(char* line, int* frame, InputState* state) {
  char* p = line;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '#' || *p == '\n' || *p == '\r' || *p == '\0') return false;
  char* end = nullptr;
  const long f = std::strtol(p, &end, 10);
  if (end == p || f < 0) return false;
  p = end;
  // Tried first; when it fails, the same text is read as a pad line, so a line that starts with
  // "mouse" but is cut short falls through and fails there.
  replay_line_is_mouse = ParseMouseLine(p, &replay_mouse);
  if (replay_line_is_mouse) {
    *frame = static_cast<int>(f);
    return true;
  }
  const long pad = std::strtol(p, &end, 16);
  if (end == p) return false;
  *frame = static_cast<int>(f);
  *state = InputState{};
  state->pad = static_cast<int>(pad);
  for (p = end;;) {
    const long code = std::strtol(p, &end, 10);
    if (end == p) break;
    if (code > 0 && code < kKeyCodes) state->keys[code] = true;
    p = end;
  }
  return true;
}

// Reads ahead one usable line; comments and blank lines are skipped silently, other bad lines
// logged. At the end of the file replay_pending stays false, so the last state holds for the rest
// of the run.
void ReadNextReplayLine() {
  replay_pending = false;
  char line[1024];
  while (replay_file && std::fgets(line, sizeof line, replay_file)) {
    if (ParseReplayLine(line, &replay_line_frame, &replay_line)) {
      replay_pending = true;
      return;
    }
    const char* p = line + std::strspn(line, " \t\r\n");
    if (*p != '#' && *p != '\0') {
      char message[1100];
      PrintTo(message, sizeof message, "input replay: line not understood: %s", line);
      AppendErrorLog(message);
    }
  }
}

void OpenInputFiles() {
  // Set before opening, so a file that fails to open is not retried every pass.
  files_opened = true;
  if (kit_options.input_file) {
    replay_file = std::fopen(kit_options.input_file, "r");
    if (replay_file == nullptr) AppendErrorLog("input replay: the file cannot be opened");
    // With a file that failed to open this finds nothing, and replay gives an empty state for the
    // whole run.
    ReadNextReplayLine();
  }
  if (kit_options.record_file) {
    record_file = OpenWriteStream(kit_options.record_file, "w");
    if (record_file == nullptr) AppendErrorLog("input record: the file cannot be opened");
  }
}

// After a record line: a record file that can no longer be written is told once and closed;
// the game plays on without it.
void FlushRecordLine() {
  if (FlushRunOutput(record_file, "record", kit_options.record_file)) return;
  std::fclose(record_file);
  record_file = nullptr;
}

// A line is written only when position or buttons change, or when the wheel moved this pass.
void WriteMouseRecordLine() {
  if (record_file == nullptr || !record_mouse) return;
  if (mouse.wheel == 0 && mouse.x == mouse_recorded.x && mouse.y == mouse_recorded.y &&
      mouse.buttons == mouse_recorded.buttons)
    return;
  std::fprintf(record_file, "%d mouse %d %d %d %d\n", input_frame, mouse.x, mouse.y, mouse.buttons,
               mouse.wheel);
  FlushRecordLine();
  mouse_recorded = mouse;
}

void WriteRecordLine() {
  if (record_file == nullptr) return;
  // Pass 0 is always written; later passes only when the state differs, because a replay keeps the
  // last state until the next line.
  if (input_frame > 0 && std::memcmp(&current, &recorded, sizeof current) == 0) return;
  std::fprintf(record_file, "%d 0x%X", input_frame, current.pad | KeyboardBits(current));
  for (int code = 1; code < kKeyCodes; ++code) {
    if (current.keys[code]) std::fprintf(record_file, " %d", code);
  }
  std::fputc('\n', record_file);
  FlushRecordLine();
  recorded = current;
}

}  // namespace

// Must be called once per pass before IsKeyDown, ReadPadState or ReadMouse. While replaying,
// devices are not read and nothing is recorded.
void AdvanceInputFrame() {
  if (!files_opened) OpenInputFiles();
  ++input_frame;
  if (kit_options.input_file) {
    // Wheel steps belong to one pass; cleared so a pass without a mouse line has none.
    mouse.wheel = 0;
    // Applies every line up to this pass: key lines overwrite (the last wins) while wheel steps of
    // several mouse lines in the same pass add up.
    while (replay_pending && replay_line_frame <= input_frame) {
      if (replay_line_is_mouse) {
        const int wheel = mouse.wheel + replay_mouse.wheel;
        mouse = replay_mouse;
        mouse.wheel = wheel;
      } else {
        current = replay_line;
      }
      ReadNextReplayLine();
    }
    return;
  }
  ReadDevices(&current);
  ReadMouseDevice();
  WriteRecordLine();
  WriteMouseRecordLine();
}

MouseInput ReadMouse() {
  return mouse;
}

void RecordMouse(bool on) {
  record_mouse = on;
}

void RestartInput() {
  if (replay_file) std::fclose(replay_file);
  if (record_file) std::fclose(record_file);
  replay_file = record_file = nullptr;
  replay_pending = false;
  files_opened = false;
  input_frame = -1;
  current = InputState{};
  recorded = InputState{};
  mouse = MouseInput{};
  mouse_recorded = MouseInput{};
}

// Gaps between lines are filled with the previous pass's bits. Example: lines "0 0x0" and "3 0x4"
// give bits 0,0,0 for passes 0..2, then 4 for pass 3, and return 4. Lines whose frame is below
// count are skipped; a repeated frame replaces the held bits.
int ReadPadReplay(const char* path, uint16_t* bits, int capacity) {
  FILE* in = std::fopen(path, "r");
  if (in == nullptr) return -1;
  // ParseReplayLine keeps what it read of a mouse line in the replay's own cells: kept aside,
  // so a replay running meanwhile goes on as it was.
  const bool was_mouse = replay_line_is_mouse;
  const MouseInput mouse_line = replay_mouse;
  int count = 0, held = 0, frame = 0;
  char line[1024];
  InputState state = {};
  while (std::fgets(line, sizeof line, in) && count < capacity) {
    if (!ParseReplayLine(line, &frame, &state) || replay_line_is_mouse || frame < count) continue;
    while (count < frame && count < capacity) bits[count++] = static_cast<uint16_t>(held);
    held = state.pad | KeyboardBits(state);
  }
  if (count < capacity) bits[count++] = static_cast<uint16_t>(held);
  std::fclose(in);
  replay_line_is_mouse = was_mouse;
  replay_mouse = mouse_line;
  return count;
}

void OverridePad(int bits) {
  pad_override = bits;
}

// Clears the keys too, so IsKeyDown answers 0 until the next snapshot.
void SetPadInput(int pad_bits) {
  current = InputState{};
  current.pad = pad_bits;
}

int IsKeyDown(int code) {
  return code > 0 && code < kKeyCodes && current.keys[code] ? 1 : 0;
}

int ReadPadState(int which) {
  // Only the combined keyboard-and-first-pad reader is answered; any other reader gets 0.
  if (which != kPadKeyAndPad1) return 0;
  if (pad_override >= 0) return pad_override;
  return current.pad | KeyboardBits(current);
}

void OpenInputDevices() {
  // Removing first keeps the watch registered once however often this runs, as HandleInputEvent
  // calls it again.
  SDL_DelEventWatch(LatchPress, nullptr);  // never twice
  SDL_AddEventWatch(LatchPress, nullptr);
  if (controller == nullptr && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    // Opens the first joystick SDL accepts as a game controller; later ones are ignored while it
    // stays.
    for (int i = 0; i < SDL_NumJoysticks() && controller == nullptr; ++i) {
      if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    }
  }
}

void CloseInputDevices() {
  SDL_DelEventWatch(LatchPress, nullptr);
  // Latches are dropped so presses from before closing cannot show up after reopening.
  std::memset(latched_keys, 0, sizeof latched_keys);
  latched_pad = 0;
  if (controller) SDL_GameControllerClose(controller);
  controller = nullptr;
  RestartInput();
}

void HandleInputEvent(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED && controller == nullptr) {
    // For an added device, which is a device index; for a removed one it is an instance id, hence
    // the joystick id comparison below.
    controller = SDL_GameControllerOpen(event.cdevice.which);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller &&
             event.cdevice.which ==
                 SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))) {
    SDL_GameControllerClose(controller);
    controller = nullptr;
    OpenInputDevices();  // the next pad, if another is plugged in
  }
}
