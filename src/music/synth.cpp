// The built-in synth: finds a General MIDI SoundFont, makes a fluidsynth synth with it, plays
// channel messages on it and renders a song with sample-exact message times.
#include <fluidsynth.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "music/music_core.h"

struct MVSynth {
  fluid_settings_t* settings;
  fluid_synth_t* synth;
};

namespace {

// Usual places of a General MIDI SoundFont on Debian, best first.
constexpr const char* kSoundFontPaths[] = {
    "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2",
};

constexpr float kSynthGain = 0.5f;
// Voices at once. Large SoundFonts layer two or more voices per note and keep long release
// tails: the songs reach 190..212 voices on FluidR3_GM with the library's 256, three times the
// cost of a small SoundFont. At 64 the quietest releasing voices give way first; the songs'
// loudness moves by under 0.1 dB and the busiest song costs under 3 % of a core.
constexpr int kPolyphony = 64;

bool Readable(const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) return false;
  fclose(file);
  return true;
}

int CopyPath(const char* path, char* out, int out_size) {
  if (static_cast<int>(strlen(path)) >= out_size) return 0;
  strcpy(out, path);
  return 1;
}

}  // namespace

int MVFindSoundFont(char* out, int out_size) {
  const char* setting = getenv("AWDN_SOUNDFONT");
  if (setting && setting[0]) return Readable(setting) ? CopyPath(setting, out, out_size) : 0;
  for (const char* path : kSoundFontPaths) {
    if (Readable(path)) return CopyPath(path, out, out_size);
  }
  return 0;
}

MVSynth* MVSynthCreate(const char* soundfont_path, int rate) {
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) return nullptr;
  fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid_settings_setnum(settings, "synth.gain", kSynthGain);
  fluid_settings_setint(settings, "synth.polyphony", kPolyphony);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (!synth || fluid_synth_sfload(synth, soundfont_path, 1) == FLUID_FAILED) {
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return nullptr;
  }
  return new MVSynth{settings, synth};
}

void MVSynthDelete(MVSynth* synth) {
  if (!synth) return;
  delete_fluid_synth(synth->synth);
  delete_fluid_settings(synth->settings);
  delete synth;
}

void MVSynthSetGain(MVSynth* synth, double factor) {
  if (!synth) return;
  fluid_synth_set_gain(synth->synth, static_cast<float>(kSynthGain * factor));
}

void MVSynthSink(void* user, int64_t, uint8_t status, uint8_t data1, uint8_t data2) {
  fluid_synth_t* s = static_cast<MVSynth*>(user)->synth;
  int ch = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(s, ch, data1);
      break;
    case 0x90:
      fluid_synth_noteon(s, ch, data1, data2);
      break;
    case 0xA0:
      fluid_synth_key_pressure(s, ch, data1, data2);
      break;
    case 0xB0:
      fluid_synth_cc(s, ch, data1, data2);
      break;
    case 0xC0:
      fluid_synth_program_change(s, ch, data1);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(s, ch, data1);
      break;
    case 0xE0:
      fluid_synth_pitch_bend(s, ch, data1 | (data2 << 7));
      break;
    default:
      break;
  }
}

void MVRenderSong(MVSequencer* seq, MVSynth* synth, float* out, int frames) {
  while (frames > 0) {
    int n = MVSeqStep(seq, frames, MVSynthSink, synth);
    fluid_synth_write_float(synth->synth, n, out, 0, 2, out, 1, 2);
    out += 2 * n;
    frames -= n;
  }
}
