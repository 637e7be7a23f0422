// Builds Standard MIDI Files in memory for the music tests.
#pragma once

#include <stdint.h>

#include <initializer_list>
#include <vector>

// One track's bytes: each event is written with its delta time from the previous one.
struct TrackWriter {
  // Holds only the track's events; PutChunk adds the "MTrk" tag and length.
  std::vector<uint8_t> bytes;

  // Splits the value into 7-bit groups, lowest first, then writes them highest first with bit 7
  // set on all but the last byte. For example, 200 gives groups 0x48 and 0x01, written as 0x81
  // 0x48. A 32-bit value needs at most five groups.
  void VarLen(uint32_t value) {
    uint8_t groups[5];
    int count = 0;
    do {
      groups[count++] = static_cast<uint8_t>(value & 0x7F);
      value >>= 7;
    } while (value);
    while (count > 1) bytes.push_back(groups[--count] | 0x80);
    bytes.push_back(groups[0]);
  }
  // A message's bytes as given (leave the status byte out to use running status).
  TrackWriter& Msg(uint32_t delta, std::initializer_list<uint8_t> message) {
    VarLen(delta);
    bytes.insert(bytes.end(), message.begin(), message.end());
    return *this;
  }
  TrackWriter& NoteOn(uint32_t delta, int ch, int key, int vel) {
    return Msg(delta, {uint8_t(0x90 | ch), uint8_t(key), uint8_t(vel)});
  }
  TrackWriter& NoteOff(uint32_t delta, int ch, int key) {
    return Msg(delta, {uint8_t(0x80 | ch), uint8_t(key), 0});
  }
  TrackWriter& Cc(uint32_t delta, int ch, int controller, int value) {
    return Msg(delta, {uint8_t(0xB0 | ch), uint8_t(controller), uint8_t(value)});
  }
  TrackWriter& Program(uint32_t delta, int ch, int program) {
    return Msg(delta, {uint8_t(0xC0 | ch), uint8_t(program)});
  }
  // The tempo is microseconds per quarter note, written as three big-endian bytes, so only the low
  // 24 bits of micros are kept.
  TrackWriter& Tempo(uint32_t delta, uint32_t micros) {
    return Msg(delta,
               {0xFF, 0x51, 0x03, uint8_t(micros >> 16), uint8_t(micros >> 8), uint8_t(micros)});
  }
  // The data length is written as a variable-length number, as the file format requires for meta
  // events.
  TrackWriter& Meta(uint32_t delta, uint8_t type, std::initializer_list<uint8_t> data) {
    VarLen(delta);
    bytes.push_back(0xFF);
    bytes.push_back(type);
    VarLen(static_cast<uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
  }
  // Adds no trailing 0xF7; callers include it in data when they want one.
  TrackWriter& Sysex(uint32_t delta, std::initializer_list<uint8_t> data) {
    VarLen(delta);
    bytes.push_back(0xF0);
    VarLen(static_cast<uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
  }
  // Does not stop later writes: events can still follow, as the reader test that skips them relies
  // on.
  TrackWriter& End(uint32_t delta) { return Meta(delta, 0x2F, {}); }
};

inline void PutBe(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  // Writes the low `bytes` bytes of value, most significant first.
  for (int i = bytes - 1; i >= 0; --i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void PutChunk(std::vector<uint8_t>* out, const char* id, const std::vector<uint8_t>& body) {
  out->insert(out->end(), id, id + 4);
  PutBe(out, static_cast<uint32_t>(body.size()), 4);
  out->insert(out->end(), body.begin(), body.end());
}

// The header body is six bytes: format, track count taken from the list's size, and division. The
// tracks follow in list order.
inline std::vector<uint8_t> BuildSmf(int format, int division,
                                     std::initializer_list<TrackWriter> tracks) {
  std::vector<uint8_t> header;
  PutBe(&header, static_cast<uint32_t>(format), 2);
  PutBe(&header, static_cast<uint32_t>(tracks.size()), 2);
  PutBe(&header, static_cast<uint32_t>(division), 2);
  std::vector<uint8_t> out;
  PutChunk(&out, "MThd", header);
  for (const TrackWriter& t : tracks) PutChunk(&out, "MTrk", t.bytes);
  return out;
}
