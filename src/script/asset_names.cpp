// The vocabulary of a game start: the script and MIDI files listed, the commands and values,
// and the constants naming images, sounds, character kinds and music files, in the order of a
// game start. Here because it is where the asset catalogue and the vocabulary both are seen.
#include "script/script.h"
#include "world/assets.h"

void ListFilesAndRegisterVocabulary(bool load_media) {
  ClearVocabulary();

  ListChrFiles();

  RegisterCommandsAndValues();
  if (load_media) LoadImageSheets();
  RegisterImageNames(RegisterConstant);

  // Each MIDI file is named by a constant holding its slot number as soon as it is listed.
  ListBgmFiles(RegisterConstant);

  LoadSounds(load_media, RegisterConstant);

  for (int kind = 0; kind < chr_file_count; ++kind) RegisterConstant(chr_files[kind], kind);
  RegisterFixedConstants();
}
