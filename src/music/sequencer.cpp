// The sequencer: sends a song's messages at their output samples, and at the song's end
// resumes at its loop point with the state the loop point first had.
#include <math.h>

#include <algorithm>

#include "music/music_core.h"

namespace {

// Song times are held below about a year of samples, so that sums of them never overflow.
constexpr int64_t kMaxSongSamples = int64_t{1} << 40;

int64_t EventSample(const MVSequencer* seq, int index) {
  return seq->pass_origin + MVSecondsToSamples(seq->song->events[index].seconds, seq->rate);
}

int64_t SongEndSample(const MVSequencer* seq) {
  return seq->pass_origin + MVSecondsToSamples(seq->song->end_seconds, seq->rate);
}

// A repeat must take time, or one step would never end.
bool CanRepeat(const MVSequencer* seq) {
  return MVSecondsToSamples(seq->song->end_seconds, seq->rate) >
         MVSecondsToSamples(seq->song->loop_seconds, seq->rate);
}

// Starts the next pass at the loop point: notes off and the loop point's state restored.
void Repeat(MVSequencer* seq, MVSink sink, void* user) {
  const MVSong* song = seq->song;
  MVSendRestore(seq->channels, song->loop_state, sink, user, seq->clock);
  seq->pass_origin = SongEndSample(seq) - MVSecondsToSamples(song->loop_seconds, seq->rate);
  seq->next = song->loop_index;
  ++seq->loops;
}

void SendDue(MVSequencer* seq, MVSink sink, void* user) {
  const MVSong* song = seq->song;
  for (;;) {
    while (seq->next < song->event_count && EventSample(seq, seq->next) <= seq->clock) {
      const MVSongEvent& e = song->events[seq->next++];
      MVApplyMessage(seq->channels, e.status, e.data1, e.data2);
      if (sink) sink(user, seq->clock, e.status, e.data1, e.data2);
    }
    if (seq->next < song->event_count || SongEndSample(seq) > seq->clock) return;
    if (!CanRepeat(seq)) {
      seq->finished = true;
      return;
    }
    Repeat(seq, sink, user);
  }
}

}  // namespace

int64_t MVSecondsToSamples(double seconds, int rate) {
  double samples = std::clamp(seconds * rate, 0.0, static_cast<double>(kMaxSongSamples));
  return static_cast<int64_t>(llround(samples));
}

void MVSeqStart(MVSequencer* seq, const MVSong* song, int rate, MVSink sink, void* user) {
  seq->song = song;
  seq->rate = rate;
  seq->active = true;
  seq->finished = false;
  seq->next = 0;
  seq->clock = 0;
  seq->pass_origin = 0;
  seq->loops = 0;
  MVSendReset(seq->channels, sink, user, 0);
}

void MVSeqStop(MVSequencer* seq, MVSink sink, void* user) {
  MVSendSilence(seq->channels, sink, user, seq->clock);
  seq->active = false;
  seq->song = nullptr;
}

int MVSeqStep(MVSequencer* seq, int max_frames, MVSink sink, void* user) {
  if (max_frames <= 0) return 0;
  if (!seq->active || seq->finished) {
    seq->clock += max_frames;
    return max_frames;
  }
  SendDue(seq, sink, user);
  int64_t due = seq->finished                        ? seq->clock + max_frames
                : seq->next < seq->song->event_count ? EventSample(seq, seq->next)
                                                     : SongEndSample(seq);
  int frames = static_cast<int>(std::clamp<int64_t>(due - seq->clock, 1, max_frames));
  seq->clock += frames;
  return frames;
}

void MVSeqRun(MVSequencer* seq, int64_t frames, MVSink sink, void* user) {
  while (frames > 0) {
    int chunk = static_cast<int>(std::min<int64_t>(frames, 1 << 20));
    frames -= MVSeqStep(seq, chunk, sink, user);
  }
}
