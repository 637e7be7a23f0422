// The stage editor inside the game (scene 70): opened by `awdn --edit W_S` or from the play
// screen's developer mode, it shows a stage as in play with a grid, paints tiles, places
// characters, undoes and redoes, saves the stage's files and plays the edited stage at once.
// It sits above the stage layer and below the shell.
#pragma once

// The developer key that switches between play and the editor: F8.
constexpr int kEditorKey = 66;

// Opens the editor on stage `name` ("W_S") of the data folder; a stage that does not exist yet
// starts as an empty map. False (with a message on stderr) for a name that is not W_S.
bool OpenEditor(const char* name);
// True from OpenEditor until the editor scene has opened the stage: the shell goes to the
// editor instead of the title.
bool EditorOpenPending();
// Scene 70: one frame of the editor.
void EditorFrame();
// Served by the scene loop after each pass's scenes: in play started from the editor, Escape,
// the editor key and the end of the stage go back to the editor; in the developer levels the
// editor key opens the editor on the stage being played. True when it handled Escape.
bool ServeEditorSwitch(bool escape_pressed);
// True while the editor or a play started from it is open.
bool EditorSessionOpen();
// The time the automatic player's search on the edited stage may take, in CPU seconds.
void SetEditorSearchSeconds(int seconds);
