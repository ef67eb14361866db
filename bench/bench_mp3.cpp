// MP3 decoding through the sound library's decoder beside libmad's own decode.
//   Decoder:    CRXSound_MP3_Decoder::Decoder over a whole file, frame by frame, with the
//               dithered rounding to 16-bit stereo
//   LibmadOnly: mad_frame_decode and mad_synth_frame over the same bytes, no rounding
//               (the floor)
// The input is the committed ten-frame test tone repeated to 1,000 frames (26 s at
// 44.1 kHz). "xRealtime" is the seconds of audio decoded per second.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RXKernel_FileMgr.h"
#include "RXSound_MP3_Decoder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRepeats = 100;
constexpr double kFrameSeconds = 1152.0 / 44100.0;

struct Fixture {
  fs::path path;
  std::vector<unsigned char> bytes;
  CRXKernel_FileMgr files;

  Fixture() {
    std::ifstream in(std::string(TZS_BENCH_SOUNDS) + "/tone10.mp3", std::ios::binary);
    const std::vector<unsigned char> one((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int i = 0; i < kRepeats; ++i) bytes.insert(bytes.end(), one.begin(), one.end());
    path = fs::temp_directory_path() / ("tz-bench-mp3-" + std::to_string(::getpid()) + ".mp3");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove(path, ec);
  }
};

Fixture& Input() {
  static Fixture f;
  return f;
}

void Report(benchmark::State& state, int64_t frames) {
  state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  state.counters["xRealtime"] = benchmark::Counter(frames * kFrameSeconds, benchmark::Counter::kIsRate);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Input().bytes.size()));
}

void BM_Decoder(benchmark::State& state) {
  Fixture& f = Input();
  CRXSound_MP3_Decoder d;
  if (!d.Load(f.path.wstring().c_str())) {
    state.SkipWithError("cannot load the input");
    return;
  }
  int64_t frames = 0;
  for (auto _ : state) {
    for (d.Decoder(); !d.IsStop(); d.Decoder()) {
      benchmark::DoNotOptimize(d.PCM());
      ++frames;
    }
  }
  Report(state, frames);
}
BENCHMARK(BM_Decoder)->Unit(benchmark::kMillisecond);

void BM_LibmadOnly(benchmark::State& state) {
  Fixture& f = Input();
  std::vector<unsigned char> in(f.bytes);
  in.resize(in.size() + MAD_BUFFER_GUARD, 0);
  int64_t frames = 0;
  for (auto _ : state) {
    mad_stream stream;
    mad_frame frame;
    mad_synth synth;
    mad_stream_init(&stream);
    mad_frame_init(&frame);
    mad_synth_init(&synth);
    mad_stream_buffer(&stream, in.data(), in.size());
    for (;;) {
      if (mad_frame_decode(&frame, &stream) != 0) {
        if (MAD_RECOVERABLE(stream.error)) continue;
        break;
      }
      mad_synth_frame(&synth, &frame);
      benchmark::DoNotOptimize(synth.pcm.samples[0][0]);
      ++frames;
    }
    mad_frame_finish(&frame);
    mad_stream_finish(&stream);
  }
  Report(state, frames);
}
BENCHMARK(BM_LibmadOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
