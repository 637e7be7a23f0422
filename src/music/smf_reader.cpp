// Standard MIDI File reader: header and track chunks, delta times, running status, the tempo
// map across tracks, the merge of all tracks in time order and the loop point.
#include <string.h>

#include <algorithm>

#include "music/music.h"
#include "music/music_core.h"

namespace {

struct TempoChange {
  int64_t tick;
  int32_t micros_per_quarter;
  double seconds;  // song time where this tempo starts
};

// The tempo map is only needed while a song is read; one reader runs at a time.
TempoChange tempo_map[kMVMaxTempos];

// A bounded cursor over one chunk's bytes.
struct ByteReader {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

uint32_t ReadBe(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

// Variable-length quantity of at most four bytes.
int ReadVarLen(ByteReader* r, uint32_t* out) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    if (r->pos >= r->size) return MV_ERR_FILE_TRUNCATED;
    uint8_t byte = r->data[r->pos++];
    value = (value << 7) | (byte & 0x7F);
    if (!(byte & 0x80)) {
      *out = value;
      return MV_OK;
    }
  }
  return MV_ERR_FILE_BAD_EVENT;
}

int AddTempo(MVSong* song, int64_t tick, const uint8_t* bytes, uint32_t length) {
  if (length < 3) return MV_OK;  // a malformed tempo event changes nothing
  int32_t micros = static_cast<int32_t>(ReadBe(bytes, 3));
  if (micros == 0) return MV_OK;  // an infinite tempo would squeeze the rest into no time
  if (song->tempo_count >= kMVMaxTempos) return MV_ERR_FILE_TOO_LARGE;
  tempo_map[song->tempo_count++] = {tick, micros, 0.0};
  return MV_OK;
}

// Meta event (after its 0xFF byte). Sets *track_ended at the end-of-track event.
int ReadMeta(ByteReader* r, MVSong* song, int64_t tick, bool* track_ended) {
  if (r->pos >= r->size) return MV_ERR_FILE_TRUNCATED;
  uint8_t type = r->data[r->pos++];
  uint32_t length = 0;
  int err = ReadVarLen(r, &length);
  if (err) return err;
  if (length > r->size - r->pos) return MV_ERR_FILE_TRUNCATED;
  const uint8_t* bytes = r->data + r->pos;
  r->pos += length;
  if (type == 0x2F) *track_ended = true;
  if (type == 0x51) return AddTempo(song, tick, bytes, length);
  return MV_OK;
}

int ReadChannelMessage(ByteReader* r, MVSong* song, int64_t tick, uint8_t status) {
  int count = MVChannelDataBytes(status);
  if (static_cast<size_t>(count) > r->size - r->pos) return MV_ERR_FILE_TRUNCATED;
  uint8_t data[2] = {0, 0};
  for (int i = 0; i < count; ++i) {
    data[i] = r->data[r->pos++];
    if (data[i] & 0x80) return MV_ERR_FILE_BAD_EVENT;
  }
  if (song->event_count >= kMVMaxEvents) return MV_ERR_FILE_TOO_LARGE;
  song->events[song->event_count++] = {tick, 0.0, status, data[0], data[1]};
  return MV_OK;
}

// One event after its delta time. Running status survives meta and system-exclusive events.
int ReadEvent(ByteReader* r, MVSong* song, int64_t tick, uint8_t* running, bool* track_ended) {
  if (r->pos >= r->size) return MV_ERR_FILE_TRUNCATED;
  uint8_t first = r->data[r->pos];
  if (first == 0xFF) {
    ++r->pos;
    return ReadMeta(r, song, tick, track_ended);
  }
  if (first == 0xF0 || first == 0xF7) {
    ++r->pos;
    uint32_t length = 0;
    int err = ReadVarLen(r, &length);
    if (err) return err;
    if (length > r->size - r->pos) return MV_ERR_FILE_TRUNCATED;
    r->pos += length;
    return MV_OK;
  }
  if (first >= 0xF0) return MV_ERR_FILE_BAD_EVENT;
  uint8_t status = *running;
  if (first & 0x80) {
    status = first;
    ++r->pos;
  }
  if (!status) return MV_ERR_FILE_BAD_EVENT;
  *running = status;
  return ReadChannelMessage(r, song, tick, status);
}

int ReadTrack(const uint8_t* data, size_t size, MVSong* song) {
  ByteReader r = {data, size, 0};
  int64_t tick = 0;
  uint8_t running = 0;
  bool ended = false;
  while (r.pos < r.size && !ended) {
    uint32_t delta = 0;
    int err = ReadVarLen(&r, &delta);
    if (err) return err;
    tick += delta;
    err = ReadEvent(&r, song, tick, &running, &ended);
    if (err) return err;
  }
  song->end_tick = std::max(song->end_tick, tick);
  return MV_OK;
}

int ReadHeader(const uint8_t* data, size_t size, MVSong* song, size_t* after) {
  if (size == 0) return MV_ERR_FILE_EMPTY;
  if (size < 4 || memcmp(data, "MThd", 4) != 0) return MV_ERR_FILE_NOT_SMF;
  if (size < 8) return MV_ERR_FILE_TRUNCATED;
  uint32_t length = ReadBe(data + 4, 4);
  if (length > size - 8) return MV_ERR_FILE_TRUNCATED;
  if (length < 6) return MV_ERR_FILE_BAD_HEADER;
  song->format = static_cast<int>(ReadBe(data + 8, 2));
  song->track_count = static_cast<int>(ReadBe(data + 10, 2));
  uint32_t division = ReadBe(data + 12, 2);
  if (song->format >= 2) return MV_ERR_FILE_FORMAT;
  if (division & 0x8000) return MV_ERR_FILE_SMPTE;
  if (division == 0 || song->track_count == 0) return MV_ERR_FILE_BAD_HEADER;
  song->division = static_cast<int>(division);
  *after = 8 + length;
  return MV_OK;
}

// Walks the chunks after the header; chunks other than "MTrk" are skipped.
int ReadTracks(const uint8_t* data, size_t size, size_t pos, MVSong* song) {
  int found = 0;
  while (found < song->track_count) {
    if (size - pos < 8) return MV_ERR_FILE_TRUNCATED;
    uint32_t length = ReadBe(data + pos + 4, 4);
    if (length > size - pos - 8) return MV_ERR_FILE_TRUNCATED;
    if (memcmp(data + pos, "MTrk", 4) == 0) {
      int err = ReadTrack(data + pos + 8, length, song);
      if (err) return err;
      ++found;
    }
    pos += 8 + length;
  }
  return MV_OK;
}

double TickToSeconds(const MVSong* song, int64_t tick) {
  const TempoChange* begin = tempo_map;
  const TempoChange* after =
      std::upper_bound(begin, begin + song->tempo_count, tick,
                       [](int64_t t, const TempoChange& c) { return t < c.tick; });
  double scale = 1e-6 / song->division;
  if (after == begin) return static_cast<double>(tick) * kMVDefaultTempo * scale;
  const TempoChange& c = after[-1];
  return c.seconds + static_cast<double>(tick - c.tick) * c.micros_per_quarter * scale;
}

// Sorts the tempo changes of all tracks and gives each its start time.
void BuildTempoMap(MVSong* song) {
  std::stable_sort(tempo_map, tempo_map + song->tempo_count,
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  double scale = 1e-6 / song->division;
  int64_t tick = 0;
  double seconds = 0.0;
  int32_t micros = kMVDefaultTempo;
  for (int i = 0; i < song->tempo_count; ++i) {
    seconds += static_cast<double>(tempo_map[i].tick - tick) * micros * scale;
    tick = tempo_map[i].tick;
    micros = tempo_map[i].micros_per_quarter;
    tempo_map[i].seconds = seconds;
  }
}

// The loop point is the earliest control change 111 on any channel; playback resumes at the
// first event of its tick, with the state that every earlier event left.
void FindLoopPoint(MVSong* song) {
  song->loop_index = 0;
  song->loop_tick = -1;
  song->loop_seconds = 0.0;
  for (int i = 0; i < song->event_count; ++i) {
    const MVSongEvent& e = song->events[i];
    if ((e.status & 0xF0) == 0xB0 && e.data1 == kMVLoopController) {
      song->loop_tick = e.tick;
      break;
    }
  }
  MVResetState(song->loop_state);
  if (song->loop_tick < 0) return;
  int i = 0;
  for (; i < song->event_count && song->events[i].tick < song->loop_tick; ++i) {
    const MVSongEvent& e = song->events[i];
    MVApplyMessage(song->loop_state, e.status, e.data1, e.data2);
  }
  song->loop_index = i;
  song->loop_seconds = TickToSeconds(song, song->loop_tick);
}

void ClearSong(MVSong* song) {
  song->format = 0;
  song->track_count = 0;
  song->division = 0;
  song->tempo_count = 0;
  song->event_count = 0;
  song->end_tick = 0;
  song->end_seconds = 0.0;
  song->loop_index = 0;
  song->loop_tick = -1;
  song->loop_seconds = 0.0;
  MVResetState(song->loop_state);
}

}  // namespace

int MVParseSong(const uint8_t* data, size_t size, MVSong* song) {
  ClearSong(song);
  size_t pos = 0;
  int err = data ? ReadHeader(data, size, song, &pos) : MV_ERR_FILE_EMPTY;
  if (!err) err = ReadTracks(data, size, pos, song);
  if (err) {
    ClearSong(song);
    return err;
  }
  std::stable_sort(song->events, song->events + song->event_count,
                   [](const MVSongEvent& a, const MVSongEvent& b) { return a.tick < b.tick; });
  BuildTempoMap(song);
  for (int i = 0; i < song->event_count; ++i) {
    song->events[i].seconds = TickToSeconds(song, song->events[i].tick);
  }
  song->end_seconds = TickToSeconds(song, song->end_tick);
  FindLoopPoint(song);
  return MV_OK;
}
