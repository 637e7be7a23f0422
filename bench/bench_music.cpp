// Speed of the MIDI engine: reading a song, sequencing it, and rendering it through the synth,
// each per second of music where that applies.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "music/music.h"
#include "music/music_core.h"

namespace {

constexpr int kRate = 44100;

void PutBe(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutVarLen(std::vector<uint8_t>* out, uint32_t value) {
  if (value >= 0x80) out->push_back(static_cast<uint8_t>(0x80 | (value >> 7)));
  out->push_back(static_cast<uint8_t>(value & 0x7F));
}

// A busy format 1 song: 8 tracks of sixteenth notes with controller sweeps, a tempo change
// every bar, and a loop point after the first bar; about two minutes long.
std::vector<uint8_t> BusySong() {
  const int division = 480, bars = 64, tracks = 8;
  std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  PutBe(&file, tracks, 2);
  PutBe(&file, division, 2);
  for (int t = 0; t < tracks; ++t) {
    std::vector<uint8_t> track;
    if (t == 0) {
      for (int bar = 0; bar < bars; ++bar) {
        uint32_t micros = 400000 + 20000 * (bar % 8);
        PutVarLen(&track, bar == 0 ? 0 : 4 * division);
        track.insert(track.end(),
                     {0xFF, 0x51, 3, uint8_t(micros >> 16), uint8_t(micros >> 8), uint8_t(micros)});
      }
    } else {
      track.insert(track.end(), {0x00, uint8_t(0xC0 | t), uint8_t(t * 8)});
      for (int step = 0; step < bars * 16; ++step) {
        int key = 36 + (step * 7 + t * 5) % 48;
        PutVarLen(&track, step == 0 ? 0 : division / 8);
        track.insert(track.end(), {uint8_t(0x90 | t), uint8_t(key), 100});
        PutVarLen(&track, division / 8);
        track.insert(track.end(), {uint8_t(0x80 | t), uint8_t(key), 0});
        if (step == 16 && t == 1) track.insert(track.end(), {0x00, 0xB1, 111, 0});
        if (step % 4 == 0)
          track.insert(track.end(), {0x00, uint8_t(0xB0 | t), 11, uint8_t(step % 128)});
      }
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    PutBe(&file, static_cast<uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
  }
  return file;
}

MVSong song;

void CountMessage(void* user, int64_t, uint8_t, uint8_t, uint8_t) {
  ++*static_cast<int64_t*>(user);
}

void BM_ParseSong(benchmark::State& state) {
  std::vector<uint8_t> file = BusySong();
  for (auto _ : state) {
    int err = MVParseSong(file.data(), file.size(), &song);
    benchmark::DoNotOptimize(err);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
  state.counters["events"] = song.event_count;
}
BENCHMARK(BM_ParseSong)->Unit(benchmark::kMillisecond);

// Sequencing alone, one second of music per iteration, in blocks of an audio callback.
void BM_SequenceOneSecond(benchmark::State& state) {
  std::vector<uint8_t> file = BusySong();
  MVParseSong(file.data(), file.size(), &song);
  static MVSequencer seq;
  int64_t messages = 0;
  MVSeqStart(&seq, &song, kRate, CountMessage, &messages);
  for (auto _ : state) {
    for (int block = 0; block < kRate / 1024 + 1; ++block) {
      int left = 1024;
      while (left > 0) left -= MVSeqStep(&seq, left, CountMessage, &messages);
    }
  }
  state.counters["messages/s"] =
      benchmark::Counter(static_cast<double>(messages) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SequenceOneSecond)->Unit(benchmark::kMicrosecond);

// A synth at the benchmarks' rate with the SoundFont the game would find, or nullptr after
// marking the benchmark skipped.
MVSynth* BenchSynth(benchmark::State& state) {
  char path[1024];
  if (!MVFindSoundFont(path, sizeof path)) {
    state.SkipWithError("no General MIDI SoundFont");
    return nullptr;
  }
  MVSynth* synth = MVSynthCreate(path, kRate);
  if (!synth) state.SkipWithError("the SoundFont does not load");
  return synth;
}

// Sequencing and synthesis, one second of music per iteration.
void BM_RenderOneSecond(benchmark::State& state) {
  MVSynth* synth = BenchSynth(state);
  if (!synth) return;
  std::vector<uint8_t> file = BusySong();
  MVParseSong(file.data(), file.size(), &song);
  static MVSequencer seq;
  MVSeqStart(&seq, &song, kRate, MVSynthSink, synth);
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    for (int block = 0; block < kRate / 1024 + 1; ++block)
      MVRenderSong(&seq, synth, out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  MVSynthDelete(synth);
}
BENCHMARK(BM_RenderOneSecond)->Unit(benchmark::kMillisecond);

double ThreadCpuMilliseconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The songs of the built data folder (build/game/data/bgm), in name order.
std::vector<std::string> ShippedSongs() {
  namespace fs = std::filesystem;
  const fs::path bgm = fs::canonical("/proc/self/exe").parent_path() / "game" / "data" / "bgm";
  std::vector<std::string> paths;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(bgm, error))
    if (entry.path().extension() == ".mid") paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// CPU milliseconds per second of audio of one song, sequenced and synthesised as the game
// plays it, over its first `seconds` seconds (less for a shorter song); -1 when it does not load.
double SongCost(MVSynth* synth, const std::string& path, int seconds) {
  static uint8_t buffer[kMVMaxFileBytes];
  if (MVReadSongFile(path.c_str(), buffer, sizeof buffer, &song) != MV_OK) return -1;
  const int64_t frames =
      std::min<int64_t>(int64_t{seconds} * kRate, MVSecondsToSamples(song.end_seconds, kRate));
  static MVSequencer seq;
  static float out[2 * 1024];
  const double start = ThreadCpuMilliseconds();
  MVSeqStart(&seq, &song, kRate, MVSynthSink, synth);
  for (int64_t done = 0; done < frames; done += 1024)
    MVRenderSong(&seq, synth, out, static_cast<int>(std::min<int64_t>(1024, frames - done)));
  MVSeqStop(&seq, MVSynthSink, synth);
  benchmark::DoNotOptimize(out);
  return (ThreadCpuMilliseconds() - start) * kRate /
         static_cast<double>(std::max<int64_t>(frames, 1));
}

// The game's own music: each shipped song's first minute through one synth, as above. Reports
// the busiest song's and the mean cost in CPU milliseconds per second of audio.
void BM_RenderShippedSongs(benchmark::State& state) {
  const std::vector<std::string> songs = ShippedSongs();
  if (songs.empty()) {
    state.SkipWithError("no built data folder with songs (scripts/make-data.sh)");
    return;
  }
  MVSynth* synth = BenchSynth(state);
  if (!synth) return;
  double busiest = 0, sum = 0;
  int counted = 0;
  for (auto _ : state) {
    busiest = sum = 0;
    counted = 0;
    for (const std::string& song_path : songs) {
      const double cost = SongCost(synth, song_path, 60);
      if (cost < 0) continue;
      busiest = std::max(busiest, cost);
      sum += cost;
      ++counted;
    }
  }
  MVSynthDelete(synth);
  state.counters["songs"] = counted;
  state.counters["busiest_ms_per_s"] = busiest;
  state.counters["mean_ms_per_s"] = counted > 0 ? sum / counted : 0;
}
BENCHMARK(BM_RenderShippedSongs)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
