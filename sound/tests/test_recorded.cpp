// What the sounds really sound like: OpenAL Soft's wave-file back end records the mix of
// a child process that plays; the test reads the recording. The back end mixes in real
// time, so each recording lasts well under a second.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "RXSound_MP3_Sound.h"
#include "RXSound_Mgr.h"
#include "RXSound_WAV_Sound.h"
#include "test_sound_fixture.h"

extern char** environ;

using namespace sndtest;

namespace {

constexpr int RATE = 44100;

// The folder a recording child plays in; empty in the parent.
std::string ChildDir() {
  const char* d = std::getenv("TZS_RECORD_DIR");
  return d ? d : "";
}

// The mono 16-bit mix that the child running this test recorded, as -1..1.
std::vector<float> Record(const std::string& dir) {
  const std::string conf = dir + "/alsoft.conf";
  const std::string out = dir + "/out.wav";
  std::remove(out.c_str());
  EXPECT_TRUE(tzt::WriteFile(conf, "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = " +
                                       std::to_string(RATE) + "\nperiod_size = 512\n[wave]\nfile = " + out + "\n"));
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("ALSOFT_", 0) == 0 || v.rfind("TZS_RECORD_DIR=", 0) == 0) continue;
    env.push_back(v);
  }
  env.push_back("ALSOFT_DRIVERS=wave");
  env.push_back("ALSOFT_CONF=" + conf);
  env.push_back("TZS_RECORD_DIR=" + dir);
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(&v[0]);
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe";
  std::vector<char*> argv = {&self[0], const_cast<char*>(filter.c_str()), nullptr};
  pid_t pid = 0;
  EXPECT_EQ(0, posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()));
  int status = 0;
  EXPECT_EQ(pid, waitpid(pid, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the recording child failed";

  const std::vector<uint8_t> wav = tzt::ReadFile(out);
  std::vector<float> pcm;
  // The back end writes a 44-byte canonical header (a larger one for extensible formats);
  // the samples follow the "data" chunk.
  for (size_t i = 12; i + 8 <= wav.size();) {
    const uint32_t size = wav[i + 4] | wav[i + 5] << 8 | wav[i + 6] << 16 | uint32_t(wav[i + 7]) << 24;
    if (std::memcmp(&wav[i], "data", 4) == 0) {
      const size_t end = std::min(wav.size(), i + 8 + size);
      for (size_t j = i + 8; j + 1 < end; j += 2) pcm.push_back(int16_t(wav[j] | wav[j + 1] << 8) / 32768.0f);
      break;
    }
    i += 8 + size;
  }
  EXPECT_FALSE(pcm.empty()) << "no recording in " << out;
  return pcm;
}

// Where the sound begins: the first sample above the threshold; -1 for none.
long Onset(const std::vector<float>& pcm, float threshold = 0.01f) {
  for (size_t i = 0; i < pcm.size(); ++i)
    if (std::fabs(pcm[i]) > threshold) return long(i);
  return -1;
}

// Frequency from the rising zero crossings of [from, to), interpolated.
double Frequency(const std::vector<float>& pcm, size_t from, size_t to) {
  double first = -1, last = -1;
  int n = 0;
  for (size_t i = from + 1; i < to && i < pcm.size(); ++i) {
    if (pcm[i - 1] < 0 && pcm[i] >= 0) {
      const double t = double(i - 1) + pcm[i - 1] / double(pcm[i - 1] - pcm[i]);
      if (first < 0) first = t;
      last = t;
      ++n;
    }
  }
  return n > 1 ? (n - 1) * RATE / (last - first) : 0.0;
}

double Rms(const std::vector<float>& pcm, size_t from, size_t to) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = from; i < to && i < pcm.size(); ++i, ++n) sum += double(pcm[i]) * pcm[i];
  return n ? std::sqrt(sum / n) : 0.0;
}

double Peak(const std::vector<float>& pcm, size_t from, size_t to) {
  double peak = 0;
  for (size_t i = from; i < to && i < pcm.size(); ++i) peak = std::max(peak, double(std::fabs(pcm[i])));
  return peak;
}

// The child's side: a device on the wave back end and a loose-file manager; runs
// UpdateSound every 5 ms for the given time.
class Player {
public:
  Player() { EXPECT_EQ(1, CRXSound::Init()); }
  ~Player() {
    mgr.Release();
    CRXSound::Quit();
  }
  void Run(int ms, float x = 0, float z = 0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      mgr.UpdateSound(x, 0, z);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  CRXKernel_FileMgr files;
  CRXSound_Mgr mgr;
};

std::wstring Tone(const std::string& dir, double seconds) {
  WavLayout l;
  l.rate = RATE;
  const std::string path = dir + "/tone.wav";
  EXPECT_TRUE(tzt::WriteFile(path, MakeWav(l, Sine(16, 1, RATE, 440, 0.5, uint32_t(seconds * RATE)))));
  return W(path);
}

TEST(Recorded, ToneAtHalfVolumeComesOutAt440HzAndItsGain) {
  if (!ChildDir().empty()) {
    Player p;
    p.mgr.SetWaveVolume(0.5f);  // gain 0.4 + 0.6 * 0.5 = 0.7
    ASSERT_NE(nullptr, p.mgr.CreateWaveSound(Tone(ChildDir(), 0.3), 0, 1));
    p.Run(450);
    EXPECT_TRUE(p.mgr.m_WaveSounds.empty());  // played and freed
    return;
  }
  tzt::ScratchDir dir;
  const std::vector<float> pcm = Record(dir.Path());
  const long on = Onset(pcm);
  ASSERT_GE(on, 0);
  const size_t from = on + RATE / 20, to = on + RATE / 4;  // the steady middle
  ASSERT_LT(to, pcm.size());
  const double hz = Frequency(pcm, from, to);
  const double rms = Rms(pcm, from, to);
  EXPECT_NEAR(440.0, hz, 0.5);
  EXPECT_NEAR(0.5 * 0.7 / std::sqrt(2.0), rms, 0.005);  // amplitude 0.5 at gain 0.7
  EXPECT_NEAR(0.35, Peak(pcm, from, to), 0.005);
  // After its 0.3 s the sound has ended: silence to the end of the recording.
  const size_t end = on + RATE * 3 / 10 + RATE / 50;
  ASSERT_LT(end, pcm.size());
  EXPECT_LT(Peak(pcm, end, pcm.size()), 1e-4);
}

TEST(Recorded, StoppedSoundLeavesSilence) {
  if (!ChildDir().empty()) {
    Player p;
    CRXSound_WAV_Sound* s = p.mgr.CreateWaveSound(Tone(ChildDir(), 0.1), 1, 1);
    ASSERT_NE(nullptr, s);
    p.Run(250);
    s->Stop();
    p.Run(250);
    EXPECT_EQ(1, p.mgr.IsValidWav(s));  // held, not freed
    return;
  }
  tzt::ScratchDir dir;
  const std::vector<float> pcm = Record(dir.Path());
  const long on = Onset(pcm);
  ASSERT_GE(on, 0);
  long last = long(pcm.size()) - 1;
  while (last > on && std::fabs(pcm[last]) <= 1e-4f) --last;
  // The 0.1 s tone looped until the stop, about 0.25 s after it began ...
  EXPECT_GT(last - on, RATE * 18 / 100);
  EXPECT_NEAR(440.0, Frequency(pcm, on + RATE / 50, on + RATE * 18 / 100), 0.5);
  // ... and nothing was heard after it: at least 0.15 s of silence to the end.
  EXPECT_GT(long(pcm.size()) - last, RATE * 15 / 100);
}

TEST(Recorded, LoopingStreamStartsAgainAfterItsEnd) {
  if (!ChildDir().empty()) {
    Player p;
    CRXSound_MP3_Sound* s = p.mgr.CreateMP3Sound(W(Mp3Path("tone10.mp3")), 1, 1);  // 0.26 s, gain 0.5
    ASSERT_NE(nullptr, s);
    p.Run(900);
    EXPECT_EQ(1, p.mgr.IsValidMP3(s));
    return;
  }
  tzt::ScratchDir dir;
  const std::vector<float> pcm = Record(dir.Path());
  const long on = Onset(pcm);
  ASSERT_GE(on, 0);
  const long length = 10 * 1152;
  ASSERT_LT(size_t(on + 3 * length - RATE / 20), pcm.size());
  // The file itself, decoded: the mono mix carries both of its channels.
  CRXKernel_FileMgr files;
  CRXSound_MP3_Decoder d;
  ASSERT_EQ(1, d.Load(W(Mp3Path("tone10.mp3")).c_str()));
  std::vector<float> mix;
  for (d.Decoder(); !d.IsStop(); d.Decoder()) {
    for (unsigned i = 0; i + 3 < d.PCMSize(); i += 4) {
      const int16_t l = int16_t(d.PCM()[i] | d.PCM()[i + 1] << 8), r = int16_t(d.PCM()[i + 2] | d.PCM()[i + 3] << 8);
      mix.push_back((l + r) / 32768.0f);
    }
  }
  ASSERT_EQ(size_t(length), mix.size());
  const double first = Rms(pcm, on + RATE / 50, on + length - RATE / 50);
  EXPECT_NEAR(0.5 * Rms(mix, RATE / 50, length - RATE / 50), first, 0.005);  // at gain 0.5
  // The second and the third pass: the same tone at the same level, without a gap.
  for (int pass = 1; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    const long from = on + pass * length + RATE / 50, to = on + (pass + 1) * length - RATE / 20;
    EXPECT_NEAR(440.0, Frequency(pcm, from, to), 1.0);
    EXPECT_NEAR(first, Rms(pcm, from, to), first * 0.05);
  }
  for (long at = on; at + RATE / 100 < on + 3 * length - RATE / 20; at += RATE / 100) {
    ASSERT_GT(Peak(pcm, at, at + RATE / 100), 0.1) << "a gap at " << (at - on) * 1000 / RATE << " ms";
  }
}

}  // namespace
