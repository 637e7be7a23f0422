// The game-library layer: window, back buffer drawing, text, pixels, input, sound
// effects, timing, log, file listing and message box, over SDL2. Every text argument
// is CP932 (Shift_JIS) bytes; the layer converts at its boundary.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>

// ---- Back buffer geometry -------------------------------------------------------
constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 540;

// ---- Run options (set by the program entry before StartLibrary) -------------------
struct KitOptions {
  bool headless = false;              // no window and no sound device; drawing still happens
  bool unpaced = false;               // PresentFrame and WaitMilliseconds do not wait
  unsigned seed = 1;                  // seed of RandomInt and rand
  const char* input_file = nullptr;   // replay input instead of the devices
  const char* record_file = nullptr;  // write live input in the replay format
  bool skip_drawing = false;          // drawing and text calls do nothing (searches, benchmarks)
};
extern KitOptions kit_options;

// ---- Window and presentation ----------------------------------------------------
int OpenScreen(int width, int height, int depth, int hz);
int UseWindowedMode(int windowed);
int SetWindowTitle(const char* text);
int SetFullScreenScaling(int on);
int StartLibrary();  // 0, or -1 when the library cannot start
int StopLibrary();
int SelectBackBuffer(int which);
int PresentFrame();
// Frames presented since the program started.
long PresentedFrames();
int PumpMessages();  // 0, or -1 once the window is closed
int WaitMilliseconds(int ms);

// ---- Images ---------------------------------------------------------------------
// Handles are > 0; a failed load returns -1. Drawing handle -1 or 0 draws nothing.
int LoadImage(const char* path, int flag);
int LoadImageGrid(const char* path, int count, int columns, int rows, int cell_w, int cell_h,
                  int* images, int flag);
int GetImageSize(int image, int* w, int* h);
// Starts decoding the listed image files (CP932 paths, as LoadImage takes them) on a helper
// thread and returns at once. LoadImage / LoadImageGrid of a listed file then give their handles
// at once, from the size in the file's header; the pixels are taken over (decoded here if the
// helper has not got to them yet) when an image of the file is first drawn or measured. A file
// that turns out not to be decodable is then reported by the load's usual log line, and its
// handles draw nothing. Files the header check refuses are left to the loads as before.
void PreloadImages(const char* const* paths, int count);
// Takes over every preloaded file's pixels and stops the helper thread; before play starts, so
// that nothing is decoded or allocated during play.
void FinishImageLoads();
// True when every pixel of the image has alpha 255 (false for a handle that is not loaded).
bool ImageIsOpaque(int image);
// True when row `row` of the image is opaque across its whole width (false when unknown).
bool ImageRowIsOpaque(int image, int row);
// Draws two layers that wrap around the screen's edges, as DrawImagePart draws each in four
// pieces shifted left by (x, y): `over` with its alpha onto the opaque `under`, in one pass
// over the screen. Only in copy mode (blend mode 0 at 255), with `under` opaque and both at
// least the screen's size; otherwise it draws nothing and returns -1, for the caller to draw
// the layers one by one. Pixels that `covered` marks are left as they are.
struct CoveredCells;
int DrawWrappedLayers(int under, int under_x, int under_y, int over, int over_x, int over_y,
                      const CoveredCells* covered = nullptr);
// Cells of the screen that drawing later in the frame covers with opaque pixels, so that what
// would be drawn under them first can be left out: column x of row y is covered when it lies in
// [cell_x[k], cell_x[k] + cell_w) for a bit k set in rows[y]. cell_x does not descend with k.
constexpr int kCoverCells = 32;
struct CoveredCells {
  int cell_x[kCoverCells];
  int cell_w;
  uint32_t rows[kScreenHeight];
};
// The spans of screen row y (0 <= y < kScreenHeight) that `covered` leaves uncovered, left to
// right, as [spans[i][0], spans[i][1]); returns their number (0 when the whole row is covered).
int UncoveredSpans(const CoveredCells& covered, int y, int (*spans)[2]);
int DrawImage(int x, int y, int image, int transparent);
int DrawImagePart(int x, int y, int src_x, int src_y, int w, int h, int image, int transparent,
                  int mirrored = 0);
// Centred at (cx, cy); positive radians turn clockwise.
int DrawImageRotated(int cx, int cy, double scale, double radians, int image, int transparent,
                     int mirrored);
// End coordinates are exclusive; filled 0 draws a one-pixel outline.
int DrawRectangle(int x1, int y1, int x2, int y2, unsigned color, int filled);
int SetBlend(int mode, int param);  // stays in force
unsigned MakeColor(int r, int g, int b);

// Reads one pixel of the back buffer (for tests and screenshots): 0xRRGGBB.
unsigned ReadBackBufferPixel(int x, int y);
// The back buffer as 960 x 540 pixels of 0x00RRGGBB, row by row.
const uint32_t* BackBufferPixels();

// ---- Text (library font) ----------------------------------------------------------
int DrawText(int x, int y, const char* text, unsigned color, unsigned edge_color);
int DrawTextF(int x, int y, unsigned color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int SetTextSize(int size);
int ClearDebugText();
// Adds formatted text to the debug print area, which PresentFrame draws over the picture.
int PrintDebugText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Pixel images (map bitmaps) ---------------------------------------------------
int LoadPixelImage(const char* path);  // handle > 0, or -1
int GetPixelImageSize(int handle, int* w, int* h);
int ReadPixel(int handle, int x, int y, int* r, int* g, int* b, int* a);
int FreePixelImage(int handle);

// ---- Input ----------------------------------------------------------------------
// Scan codes as a game library numbers them: 1 Escape, 2..11 keys 1..9 and 0, 14 Backspace,
// 15 Tab, 28 Enter, 29 left Ctrl, 42 left Shift, 56 left Alt, 57 Space, 59..68 F1..F10,
// 16..25 Q..P, 30..38 A..L, 44..50 Z..M, 200 up, 203 left, 205 right, 208 down.
int IsKeyDown(int code);  // 1 while down
constexpr int kPadKeyAndPad1 = 0x1001;
int ReadPadState(int which);  // bits of the pad table: 0x1 down, 0x2 left, 0x4 right, 0x8 up...
// Takes the input state of the next pass: a snapshot of the devices, or the next line of the
// replay file; writes the record file. The scene loop calls it once at the start of each pass;
// IsKeyDown and ReadPadState answer from this snapshot.
void AdvanceInputFrame();
// Closes the replay and record files and counts passes from 0 again; the next
// AdvanceInputFrame opens the files named in kit_options.
void RestartInput();
// Makes the input of this pass the pad bits given, no keyboard keys: for programs that drive
// the game themselves instead of calling AdvanceInputFrame.
void SetPadInput(int pad_bits);
// The pad bits of every pass of an input file (key lines as ReadPadState would answer them while
// replaying; mouse lines left out) into bits[0..capacity): the number of passes read, -1 when
// the file cannot be opened.
int ReadPadReplay(const char* path, uint16_t* bits, int capacity);
// While bits >= 0, ReadPadState answers these bits whatever the devices hold (a found run
// watched in the game); IsKeyDown still reads the devices. -1 gives the pad back.
void OverridePad(int bits);
// The mouse of this pass in game coordinates (pixels of the 960 x 540 picture, wherever the
// window letterboxes or scales it), with the buttons held (kMouseLeft, kMouseMiddle,
// kMouseRight) and the wheel steps of this pass (positive away from the user). Replayed from
// "FRAME mouse X Y BUTTONS WHEEL" lines of an input file; a pass without such a line keeps the
// last position and buttons, with no wheel steps.
constexpr int kMouseLeft = 1, kMouseMiddle = 2, kMouseRight = 4;
struct MouseInput {
  int x, y, buttons, wheel;
};
MouseInput ReadMouse();
// Writes mouse lines to the record file from now on (the stage editor asks for it; play never
// records the mouse, so the record of a game stays as it was).
void RecordMouse(bool on);

// ---- Sound effects ----------------------------------------------------------------
int LoadSound(const char* path, int buffers, int shared);  // handle > 0, or -1
int PlaySound(int sound, int type, int from_top);
int SetSoundVolume(int volume, int sound);

// ---- Random numbers ---------------------------------------------------------------
int RandomInt(int max);  // 0..max inclusive; 0 for max <= 0
// Restarts RandomInt and the C library's rand from one seed (StartLibrary uses kit_options.seed).
void SeedRandom(unsigned seed);
// The generator's state behind RandomInt (the C library's rand is not part of it).
extern uint64_t kit_random_state;

// ---- Log and screenshot -----------------------------------------------------------
// One line to awdn.log, converted to UTF-8. Control characters (from file names, script lines
// or any other text from outside) are written escaped, as \n, \t or \x1b, so a line stays one
// line and a terminal that shows the log takes nothing in it as a command.
int AppendErrorLog(const char* text);
// The same for a line that is already UTF-8 (file names from the disk or the command line).
void AppendErrorLogUtf8(const char* text);
// Empties awdn.log in the working folder, so a run never shows the lines of an earlier one.
// Without it the log is opened (emptied) at its first line. The log is held locked for the run:
// a second game in the same folder logs to awdn-<its process id>.log instead and says so on
// stderr. A log that cannot be opened or written is told on stderr once; the game goes on.
void StartLog();
// Closes the log and lets its lock go: the next line opens awdn.log afresh in the working folder
// (for a program that moves between game folders, as tests do).
void CloseLog();
// The name of the file the log goes to ("awdn.log", or the second game's own name).
const char* LogFileName();
// The back buffer as a PNG file at a CP932 path; SaveScreenPngUtf8 takes a UTF-8 path (the
// command line's). 0, or -1 when the file cannot be written.
int SaveScreenPng(int x1, int y1, int x2, int y2, const char* path, int compression);
int SaveScreenPngUtf8(int x1, int y1, int x2, int y2, const char* utf8_path);

// ---- Platform services ----------------------------------------------------------------
// The start-up question: returns 1 for Yes, 0 for No.
int AskYesNo(const char* text, const char* caption);
// Lists a folder by a "folder/*.ext" pattern (CP932). Calls back once per file with the CP932
// file name, sorted by name. Returns the number of names given.
int ListFolder(const char* pattern, void (*each)(const char* name, void* user), void* user);
// Watches folders (CP932 paths; missing ones are skipped) for files written, created, moved or
// deleted. Returns the number of folders watched, or -1 when the platform cannot watch.
int StartFolderWatch(const char* const* folders, int count);
// Calls back once per change since the last poll with the folder's index in the list given to
// StartFolderWatch and the CP932 file name; never blocks. Returns the number of changes.
int PollFolderWatch(void (*each)(int folder, const char* name, void* user), void* user);
void StopFolderWatch();
// What tells one version of a file from another: the file's identity, modification time and
// size. `present` is false (and the rest zero) when there is no such file.
struct FileStamp {
  bool present;
  uint64_t device;
  uint64_t inode;
  int64_t seconds;
  int64_t nanoseconds;
  int64_t size;
};
// Reads the stamp of a file (CP932 path); never allocates.
FileStamp ReadFileStamp(const char* path);
bool SameFileStamp(const FileStamp& a, const FileStamp& b);
// fopen with a CP932 path; a mode that writes ("w", "a") opens through OpenWriteStream.
FILE* OpenFile(const char* path, const char* mode);

// ---- Files the game writes ------------------------------------------------------------
// Every file the game writes is opened by these (UTF-8 paths): never through a link at the last
// component (the open fails with ELOOP), close-on-exec, a new file with mode 0644.
// open() for writing with extra `flags` (O_TRUNC, O_APPEND, ...); -1 with errno.
int OpenWriteFd(const char* utf8_path, int flags);
// The same as a stream: mode "w"/"wb" empties the file, "a"/"ab" appends.
FILE* OpenWriteStream(const char* utf8_path, const char* mode);
// Flushes lines written to one of the run's own output files (the trace, the input record).
// When a write to it has failed (a full disk, a file-size limit) it says so once, in the log and
// on stderr ("<what>: cannot write <path>: <reason>"), and returns false: the caller writes no
// more to that file, and RunOutputFailed is true from then on.
bool FlushRunOutput(FILE* stream, const char* what, const char* utf8_path);
// True once a run output file has failed in this process.
bool RunOutputFailed();
// Writes `size` bytes as the whole new content of the file: into a temporary file of a unique
// name made exclusively in the same folder, flushed to the disk, then renamed over the file
// (`replace`) or linked in only when no file of that name exists yet (`replace` false: fails with
// EEXIST). False with errno when any step fails; nothing is left beside the file then.
bool WriteWholeFile(const char* utf8_path, const void* bytes, size_t size, bool replace);
// Where a write to `utf8_path` goes. A plain file (or none) is written where it is; a link the
// player made is followed to its target (resolved in full into `out`) when that lies in the game
// folder (the working folder) or the player's folder, and refused otherwise.
enum WritePathResult { kWritePathPlain, kWritePathLink, kWritePathOutside, kWritePathUnreadable };
WritePathResult ResolveWritePath(const char* utf8_path, char* out, size_t size);
// The player's own folder (the per-user folder), where a link may lead as well.
void SetPlayerFolder(const char* utf8_path);
// CP932 <-> UTF-8 conversion into a bounded buffer; always NUL-terminates. Returns bytes written
// (text that does not fit is cut at a character boundary), or -1 when the input holds a sequence
// that does not convert (out then holds the part before it).
int Cp932ToUtf8(const char* in, char* out, int out_size);
int Utf8ToCp932(const char* in, char* out, int out_size);

// ---- Bounded printing -------------------------------------------------------------
// Formatted printing into fixed buffers; text that does not fit is truncated.
int PrintTo(char* buffer, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
