// The per-user game folder of an installed game: where it lies, its data folder of links to the
// installed read-only files next to the player's own save, and entering it at start-up.
#pragma once

#include <cstddef>

// Counts of one refresh of the data links.
struct LinkRefresh {
  int made = 0;      // links created or pointed at the installed file again
  int removed = 0;   // links whose installed file is gone
  int kept = 0;      // the player's own files and links, left as they are
  int problems = 0;  // entries that could not be made or read (each has a log line)
};

// The installed read-only data folder of the program at exe_path: <exe folder>/../share/awdn/data
// with every link resolved. False when that folder does not exist.
bool FindInstalledData(const char* exe_path, char* out, size_t size);
// The per-user folder: $XDG_DATA_HOME/awdn, or $HOME/.local/share/awdn when XDG_DATA_HOME is
// unset, empty or relative. False when neither gives an absolute path (or it does not fit).
bool UserFolderPath(const char* xdg_data_home, const char* home, char* out, size_t size);
// Creates `folder` and every missing parent with mode 0700. True when it is a folder afterwards.
bool MakeFolders(const char* folder);
// Whether `folder` holds a game data folder (data/chr is a folder): the build folder and a
// modder's copy do, a home folder with an unrelated "data" folder does not.
bool HasGameData(const char* folder);
// Whether a folder holding a game may be played from (its awdn.log and save written there): the
// user running the game owns it and its data folder, no one else may write to them (a group
// write bit counts only for a group other than the user's own private group), and the user can
// write to the folder itself (where awdn.log goes). True, with the reason in `why`, when it may
// not.
bool StartFolderProblem(const char* folder, char* why, size_t size);
// Brings `user_data` in line with `installed`: every installed file gets a link of the same
// relative name, links whose installed file is gone are removed, and the player's own files
// (save.dat above all) are never replaced. Links are never followed into other folders.
LinkRefresh RefreshDataLinks(const char* installed, const char* user_data);

// Results of EnterGameFolder.
enum GameFolderResult { kGameFolderHere, kGameFolderUser, kGameFolderFailed };
// At start-up, before anything is logged: a working folder without game data, by an installed
// program, moves the run into the per-user folder (made and refreshed first), and so does a
// working folder with game data that StartFolderProblem refuses (told on stderr and in the log;
// without an installed game or game data in the per-user folder, the start fails). Relative file
// names in shell_options are made absolute before the move. Failures are told on stderr.
GameFolderResult EnterGameFolder();
