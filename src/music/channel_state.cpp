// Per-channel controller, program and pitch-bend state: the reset sequence sent when a song
// starts, the silencing sent when it stops, and the restore sent when it repeats.
#include <string.h>

#include "music/music_core.h"

namespace {

struct ResetMessage {
  uint8_t kind;  // status without the channel
  uint8_t data1;
  uint8_t data2;
};

// Sent on every channel when a song starts, in this order: silence, General MIDI controller
// defaults, bank 0 program 0, centred pitch bend with a range of two semitones.
constexpr ResetMessage kResetMessages[] = {
    {0xB0, 120, 0}, {0xB0, 121, 0},   {0xB0, 0, 0},     {0xB0, 32, 0},  {0xC0, 0, 0},
    {0xB0, 7, 100}, {0xB0, 10, 64},   {0xB0, 11, 127},  {0xB0, 64, 0},  {0xB0, 91, 40},
    {0xB0, 93, 0},  {0xE0, 0, 64},    {0xB0, 101, 0},   {0xB0, 100, 0}, {0xB0, 6, 2},
    {0xB0, 38, 0},  {0xB0, 101, 127}, {0xB0, 100, 127},
};

// Controllers that a restore does not repeat: data entry and increment act on whatever
// parameter is selected, the loop marker is ours, 120..127 are channel mode messages.
bool SkippedOnRestore(int controller) {
  return controller == 6 || controller == 38 || controller == 96 || controller == 97 ||
         controller == kMVLoopController || controller >= 120;
}

void Send(MVChannelState* channels, MVSink sink, void* user, int64_t sample, uint8_t status,
          uint8_t data1, uint8_t data2) {
  MVApplyMessage(channels, status, data1, data2);
  if (sink) sink(user, sample, status, data1, data2);
}

// What "reset all controllers" clears, following the General MIDI recommended practice.
void ResetControllers(MVChannelState* c) {
  c->cc[1] = 0;
  c->cc[11] = 127;
  for (int i = 64; i <= 67; ++i) c->cc[i] = 0;
  for (int i = 98; i <= 101; ++i) c->cc[i] = 127;
  c->bend = 8192;
}

}  // namespace

int MVChannelDataBytes(uint8_t status) {
  uint8_t kind = status & 0xF0;
  return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

void MVApplyMessage(MVChannelState* channels, uint8_t status, uint8_t data1, uint8_t data2) {
  MVChannelState* c = &channels[status & 0x0F];
  switch (status & 0xF0) {
    case 0xB0:
      c->cc[data1 & 0x7F] = data2;
      if (data1 == 121) ResetControllers(c);
      break;
    case 0xC0:
      c->program = data1;
      break;
    case 0xE0:
      c->bend = static_cast<uint16_t>((data1 & 0x7F) | ((data2 & 0x7F) << 7));
      break;
    default:
      break;
  }
}

void MVSendReset(MVChannelState* channels, MVSink sink, void* user, int64_t sample) {
  for (int ch = 0; ch < kMVChannels; ++ch) {
    for (const ResetMessage& m : kResetMessages) {
      Send(channels, sink, user, sample, static_cast<uint8_t>(m.kind | ch), m.data1, m.data2);
    }
  }
}

void MVResetState(MVChannelState* channels) {
  memset(channels, 0, sizeof(MVChannelState) * kMVChannels);
  MVSendReset(channels, nullptr, nullptr, 0);
}

void MVSendRestore(MVChannelState* from, const MVChannelState* to, MVSink sink, void* user,
                   int64_t sample) {
  for (int ch = 0; ch < kMVChannels; ++ch) {
    MVChannelState* c = &from[ch];
    const MVChannelState* t = &to[ch];
    uint8_t cc = static_cast<uint8_t>(0xB0 | ch);
    Send(from, sink, user, sample, cc, 123, 0);
    bool bank_changed = c->cc[0] != t->cc[0] || c->cc[32] != t->cc[32];
    for (int i = 0; i < 128; ++i) {
      if (SkippedOnRestore(i) || c->cc[i] == t->cc[i]) continue;
      Send(from, sink, user, sample, cc, static_cast<uint8_t>(i), t->cc[i]);
    }
    if (bank_changed || c->program != t->program) {
      Send(from, sink, user, sample, static_cast<uint8_t>(0xC0 | ch), t->program, 0);
    }
    if (c->bend != t->bend) {
      Send(from, sink, user, sample, static_cast<uint8_t>(0xE0 | ch), t->bend & 0x7F,
           static_cast<uint8_t>(t->bend >> 7));
    }
  }
}

void MVSendSilence(MVChannelState* channels, MVSink sink, void* user, int64_t sample) {
  for (int ch = 0; ch < kMVChannels; ++ch) {
    uint8_t cc = static_cast<uint8_t>(0xB0 | ch);
    Send(channels, sink, user, sample, cc, 64, 0);
    Send(channels, sink, user, sample, cc, 123, 0);
    Send(channels, sink, user, sample, cc, 120, 0);
  }
}
