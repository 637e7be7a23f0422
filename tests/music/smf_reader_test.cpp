// Tests of the Standard MIDI File reader: track merging, running status, skipped events, the
// tempo map, the loop point, and files it must refuse without reading past their end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "music/music.h"
#include "music/music_core.h"
#include "smf_writer.h"

namespace {

// Every test reuses this one song. Each Parse writes into it, so expectations always read the
// latest Parse's result, and a refused file must leave event_count at 0.
MVSong song;

// Parses an exactly sized heap copy, so that a read past the end shows under the sanitizer.
int Parse(const std::vector<uint8_t>& bytes) {
  std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), copy.get());
  return MVParseSong(copy.get(), bytes.size(), &song);
}

// Only tick, status and the first data byte are compared here; data2 and seconds are checked
// separately where a test needs them.
struct Expected {
  int64_t tick;
  uint8_t status;
  uint8_t data1;
};

void ExpectEvents(const std::vector<Expected>& expected) {
  // Asserting the count first stops the loop from reading entries the parse did not fill.
  ASSERT_EQ(song.event_count, static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(song.events[i].tick, expected[i].tick);
    EXPECT_EQ(song.events[i].status, expected[i].status);
    EXPECT_EQ(song.events[i].data1, expected[i].data1);
  }
}

// Ticks accumulate from the deltas: the first NoteOff and the drum note both land on 48, and the
// last NoteOff lands on 96. End(0) adds nothing, so end_tick is 96.
TEST(SmfReader, Format0KeepsFileOrderAcrossChannels) {
  TrackWriter t;
  t.Program(0, 9, 0).NoteOn(0, 0, 60, 100).NoteOn(0, 1, 64, 90).NoteOff(48, 0, 60);
  t.NoteOn(0, 9, 36, 127).NoteOff(48, 1, 64).End(0);
  ASSERT_EQ(Parse(BuildSmf(0, 96, {t})), MV_OK);
  EXPECT_EQ(song.format, 0);
  EXPECT_EQ(song.division, 96);
  ExpectEvents(
      {{0, 0xC9, 0}, {0, 0x90, 60}, {0, 0x91, 64}, {48, 0x80, 60}, {48, 0x99, 36}, {96, 0x81, 64}});
  EXPECT_EQ(song.end_tick, 96);
}

// Track a's events fall on ticks 0, 10 and 30, and its end on 35; track b's fall on 5, 10 and 20.
// At tick 10 the earlier track, a, comes first.
TEST(SmfReader, Format1MergesTracksInTimeOrderTiesInTrackOrder) {
  TrackWriter conductor, a, b;
  conductor.Tempo(0, 500000).End(0);
  a.NoteOn(0, 0, 60, 100).NoteOn(10, 0, 61, 100).NoteOn(20, 0, 62, 100).End(5);
  b.NoteOn(5, 1, 70, 100).NoteOn(5, 1, 71, 100).NoteOn(10, 1, 72, 100).End(0);
  ASSERT_EQ(Parse(BuildSmf(1, 480, {conductor, a, b})), MV_OK);
  EXPECT_EQ(song.track_count, 3);
  ExpectEvents({{0, 0x90, 60},
                {5, 0x91, 70},
                {10, 0x90, 61},
                {10, 0x91, 71},
                {20, 0x91, 72},
                {30, 0x90, 62}});
  EXPECT_EQ(song.end_tick, 35);  // the longest track
}

// The meta and sysex events between messages keep running status 0x92 alive. The F7 escape at tick
// 20 is skipped. The program change at tick 21 sets running status 0xC3, which takes one data
// byte, so the lone 8 at tick 22 becomes a program change.
TEST(SmfReader, RunningStatusSurvivesSkippedMetaAndSysex) {
  TrackWriter t;
  t.NoteOn(0, 2, 60, 100).Msg(10, {61, 100});
  t.Meta(0, 0x01, {'h', 'i'}).Msg(5, {62, 100});
  t.Sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}).Msg(5, {63, 0});
  t.Msg(0, {0xF7, 0x02, 0x01, 0x02});  // escaped bytes are skipped too
  t.Program(1, 3, 7).Msg(1, {8});      // running status with one data byte
  t.End(0);
  ASSERT_EQ(Parse(BuildSmf(0, 96, {t})), MV_OK);
  ExpectEvents({{0, 0x92, 60},
                {10, 0x92, 61},
                {15, 0x92, 62},
                {20, 0x92, 63},
                {21, 0xC3, 7},
                {22, 0xC3, 8}});
  // A note-on with velocity 0 keeps its 0x92 status; the reader does not rewrite it as a note-off.
  EXPECT_EQ(song.events[3].data2, 0);
}

// With division 100 and one second per quarter, tick 100 is 1 s and tick 200 is 2 s. From tick 200
// a tick lasts 2.5 ms, so tick 300 is 2.25 s and the end at tick 400 is 2.5 s. The third track's
// tempo applies to the notes track.
TEST(SmfReader, TempoChangesInAnyTrackTimeEveryTrack) {
  TrackWriter conductor, notes, late_tempo;
  conductor.Tempo(0, 1000000).End(0);    // 1 s per quarter
  late_tempo.Tempo(200, 250000).End(0);  // a quarter of that from tick 200 on
  notes.NoteOn(100, 0, 60, 1).NoteOn(100, 0, 61, 1).NoteOn(100, 0, 62, 1).End(100);
  ASSERT_EQ(Parse(BuildSmf(1, 100, {conductor, notes, late_tempo})), MV_OK);
  ASSERT_EQ(song.event_count, 3);
  EXPECT_DOUBLE_EQ(song.events[0].seconds, 1.0);
  EXPECT_DOUBLE_EQ(song.events[1].seconds, 2.0);
  EXPECT_DOUBLE_EQ(song.events[2].seconds, 2.25);
  EXPECT_DOUBLE_EQ(song.end_seconds, 2.5);
}

// Both tempo events are ignored. Tick 96 at the default 500000 µs per quarter with division 96
// comes to 0.5 s.
TEST(SmfReader, BrokenTempoEventsChangeNothing) {
  TrackWriter t;
  t.Meta(0, 0x51, {0x07, 0xA1});  // two bytes instead of three
  t.Tempo(0, 0);                  // a tempo of zero would put everything at once
  t.NoteOn(96, 0, 60, 1).End(0);
  ASSERT_EQ(Parse(BuildSmf(0, 96, {t})), MV_OK);
  ASSERT_EQ(song.event_count, 1);
  EXPECT_DOUBLE_EQ(song.events[0].seconds, 0.5);  // the default 120 beats per minute
}

TEST(SmfReader, EventsAfterEndOfTrackAndUnknownChunksAreSkipped) {
  TrackWriter a;
  // The note after End (key 99) is dropped, and End(10) makes tick 10 the song's end.
  a.NoteOn(0, 0, 60, 100).End(10).NoteOn(0, 0, 99, 100);
  TrackWriter b;
  b.NoteOn(3, 1, 50, 100).End(0);
  std::vector<uint8_t> bytes = BuildSmf(1, 96, {a});
  // Byte 11 is the low byte of the header's track count: "MThd" is bytes 0–3, the length 4–7, the
  // format 8–9 and the count 10–11.
  bytes[11] = 2;  // two tracks, with a foreign chunk between them
  PutChunk(&bytes, "XFIH", {1, 2, 3});
  PutChunk(&bytes, "MTrk", b.bytes);
  ASSERT_EQ(Parse(bytes), MV_OK);
  ExpectEvents({{0, 0x90, 60}, {3, 0x91, 50}});
  EXPECT_EQ(song.end_tick, 10);
}

// Events merge as a's program, a's volume and b's pan at tick 0, then a's note at tick 300 ahead
// of b's marker. The loop therefore starts at index 3. With 5 ms ticks, tick 300 is 1.5 s. The
// second marker, at tick 400, is ignored. loop_state is the channel state after events 0 to 2.
TEST(SmfReader, LoopPointIsTheFirstController111WithTheStateBeforeIt) {
  TrackWriter a, b;
  a.Program(0, 0, 5).Cc(0, 0, 7, 80).NoteOn(300, 0, 62, 100).Cc(100, 0, 7, 50).End(100);
  b.Cc(0, 1, 10, 20).Cc(300, 4, kMVLoopController, 0).Cc(100, 5, kMVLoopController, 0).End(0);
  ASSERT_EQ(Parse(BuildSmf(1, 100, {a, b})), MV_OK);
  EXPECT_EQ(song.loop_tick, 300);
  ASSERT_EQ(song.loop_index, 3);  // the note of tick 300 comes first: it repeats too
  EXPECT_EQ(song.events[3].status, 0x90);
  EXPECT_DOUBLE_EQ(song.loop_seconds, 1.5);
  EXPECT_EQ(song.loop_state[0].program, 5);
  EXPECT_EQ(song.loop_state[0].cc[7], 80);
  EXPECT_EQ(song.loop_state[1].cc[10], 20);
  EXPECT_EQ(song.loop_state[2].cc[7], 100);  // untouched channels keep the reset state
}

// With no marker, the loop state is the reset state taken before event 0, so the program reads 0
// even though the song sets 5 at tick 0.
TEST(SmfReader, NoLoopPointLoopsToTheStart) {
  TrackWriter t;
  t.Program(0, 0, 5).NoteOn(10, 0, 60, 100).End(10);
  ASSERT_EQ(Parse(BuildSmf(0, 96, {t})), MV_OK);
  EXPECT_EQ(song.loop_tick, -1);
  EXPECT_EQ(song.loop_index, 0);
  EXPECT_EQ(song.loop_state[0].program, 0);
}

// Writes the given length field, then resizes the body to that length. A length of 4 keeps format
// and track count but drops the division; a longer length pads with zeros.
std::vector<uint8_t> Header(int format, int tracks, int division, int length = 6) {
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
  PutBe(&out, static_cast<uint32_t>(length), 4);
  PutBe(&out, static_cast<uint32_t>(format), 2);
  PutBe(&out, static_cast<uint32_t>(tracks), 2);
  PutBe(&out, static_cast<uint32_t>(division), 2);
  out.resize(8 + length);
  return out;
}

std::vector<uint8_t> WithTrack(std::vector<uint8_t> header, std::vector<uint8_t> track) {
  PutChunk(&header, "MTrk", track);
  return header;
}

struct RefusedCase {
  const char* name;
  std::vector<uint8_t> bytes;
  int error;
};

TEST(SmfReader, RefusesBrokenFilesWithoutReadingPastThem) {
  std::vector<uint8_t> track_past_end = WithTrack(Header(0, 1, 96), {0x00, 0x90, 60, 100});
  // The header chunk takes bytes 0–13 and the track's length field bytes 18–21. Setting byte 21 to
  // 0x40 claims 64 bytes where only 4 follow.
  track_past_end[21] = 0x40;  // the track claims 64 bytes
  const RefusedCase cases[] = {
      {"empty", {}, MV_ERR_FILE_EMPTY},
      {"not midi", {'R', 'I', 'F', 'F', 0, 0, 0, 4, 'W', 'A', 'V', 'E'}, MV_ERR_FILE_NOT_SMF},
      {"three bytes", {'M', 'T', 'h'}, MV_ERR_FILE_NOT_SMF},
      {"header cut", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}, MV_ERR_FILE_TRUNCATED},
      {"header too short", Header(0, 1, 96, 4), MV_ERR_FILE_BAD_HEADER},
      {"format 2", WithTrack(Header(2, 1, 96), {0, 0xFF, 0x2F, 0}), MV_ERR_FILE_FORMAT},
      {"format 3", WithTrack(Header(3, 1, 96), {0, 0xFF, 0x2F, 0}), MV_ERR_FILE_FORMAT},
      {"smpte", WithTrack(Header(0, 1, 0xE728), {0, 0xFF, 0x2F, 0}), MV_ERR_FILE_SMPTE},
      {"division 0", WithTrack(Header(0, 1, 0), {0, 0xFF, 0x2F, 0}), MV_ERR_FILE_BAD_HEADER},
      {"no tracks", Header(1, 0, 96), MV_ERR_FILE_BAD_HEADER},
      {"track past end", track_past_end, MV_ERR_FILE_TRUNCATED},
      {"missing track", WithTrack(Header(1, 2, 96), {0, 0xFF, 0x2F, 0}), MV_ERR_FILE_TRUNCATED},
      {"event cut", WithTrack(Header(0, 1, 96), {0, 0x90, 60}), MV_ERR_FILE_TRUNCATED},
      {"delta cut", WithTrack(Header(0, 1, 96), {0x81}), MV_ERR_FILE_TRUNCATED},
      {"meta past track", WithTrack(Header(0, 1, 96), {0, 0xFF, 0x01, 5, 'a'}),
       MV_ERR_FILE_TRUNCATED},
      {"sysex past track", WithTrack(Header(0, 1, 96), {0, 0xF0, 0x81, 0x00, 1}),
       MV_ERR_FILE_TRUNCATED},
      {"no status", WithTrack(Header(0, 1, 96), {0, 60, 100}), MV_ERR_FILE_BAD_EVENT},
      {"delta of five bytes", WithTrack(Header(0, 1, 96), {0x81, 0x81, 0x81, 0x81, 0x01}),
       MV_ERR_FILE_BAD_EVENT},
      {"system status", WithTrack(Header(0, 1, 96), {0, 0xF2, 0, 0}), MV_ERR_FILE_BAD_EVENT},
      {"status as data", WithTrack(Header(0, 1, 96), {0, 0x90, 60, 0x90}), MV_ERR_FILE_BAD_EVENT},
  };
  // Each refused file must also leave no events behind in the shared song.
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Parse(c.bytes), c.error);
    EXPECT_EQ(song.event_count, 0);
  }
}

// Every prefix of a valid two-track file is refused. Lengths 1 to 3 cannot hold the "MThd" tag.
// Every longer prefix, even one ending exactly between chunks, falls short of the two tracks the
// header announces.
TEST(SmfReader, EveryCutOfAValidFileIsRefused) {
  TrackWriter a, b;
  a.Tempo(0, 400000).Meta(0, 0x03, {'t', 'u', 'n', 'e'}).End(0);
  b.Program(0, 0, 1).NoteOn(0, 0, 60, 90).Msg(200, {60, 0}).Sysex(0, {1, 2, 0xF7}).End(1);
  std::vector<uint8_t> whole = BuildSmf(1, 96, {a, b});
  ASSERT_EQ(Parse(whole), MV_OK);
  for (size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + size);
    int expected = size == 0  ? MV_ERR_FILE_EMPTY
                   : size < 4 ? MV_ERR_FILE_NOT_SMF
                              : MV_ERR_FILE_TRUNCATED;
    EXPECT_EQ(Parse(cut), expected);
  }
}

TEST(SmfReader, MoreEventsThanTheEngineHoldsAreRefused) {
  TrackWriter t;
  t.NoteOn(0, 0, 60, 1);
  // One note-on with status plus kMVMaxEvents more through running status gives one channel event
  // over the limit.
  for (int i = 0; i < kMVMaxEvents; ++i) t.Msg(1, {60, 1});
  t.End(0);
  EXPECT_EQ(Parse(BuildSmf(0, 96, {t})), MV_ERR_FILE_TOO_LARGE);
  EXPECT_EQ(song.event_count, 0);
}

}  // namespace
