// MP3 decoding frame by frame and the streams' queue, on the null back end.
#include <chrono>
#include <cstring>
#include <thread>

#include <AL/alc.h>
#include <AL/alext.h>
#include <mad.h>

#include "RXSound_MP3_Sound.h"
#include "RXSound_Mgr.h"
#include "test_sound_fixture.h"

using namespace sndtest;

namespace {

// What the decoder must give for a file: every frame that libmad decodes from the whole
// file at once, each sample rounded with the dither restarted per frame (state
// 0xA8B9FF7E, r' = r * 1664525 + 1013904223), mono written to both channels.
std::vector<std::vector<int16_t>> Reference(const std::vector<uint8_t>& file) {
  std::vector<uint8_t> in(file);
  in.resize(in.size() + MAD_BUFFER_GUARD, 0);
  mad_stream stream;
  mad_frame frame;
  mad_synth synth;
  mad_stream_init(&stream);
  mad_frame_init(&frame);
  mad_synth_init(&synth);
  mad_stream_buffer(&stream, in.data(), in.size());
  std::vector<std::vector<int16_t>> frames;
  for (;;) {
    if (mad_frame_decode(&frame, &stream) != 0) {
      if (MAD_RECOVERABLE(stream.error)) continue;
      break;
    }
    mad_synth_frame(&synth, &frame);
    uint32_t r = 0xA8B9FF7Eu;
    auto round = [&r](mad_fixed_t s) {
      const uint32_t next = r * 1664525u + 1013904223u;
      int64_t v = int64_t(s) + 4096 + int64_t(next & 0x1FFF) - int64_t(r & 0x1FFF);
      r = next;
      v = std::min<int64_t>(std::max<int64_t>(v, -0x10000000), 0x0FFFFFFF);
      return int16_t((v - (v & 0x1FFF)) / 8192);
    };
    std::vector<int16_t> pcm;
    for (unsigned i = 0; i < synth.pcm.length; ++i) {
      const int16_t l = round(synth.pcm.samples[0][i]);
      pcm.push_back(l);
      pcm.push_back(synth.pcm.channels == 2 ? round(synth.pcm.samples[1][i]) : l);
    }
    frames.push_back(pcm);
  }
  mad_frame_finish(&frame);
  mad_stream_finish(&stream);
  return frames;
}

std::vector<int16_t> Samples(const CRXSound_MP3_Decoder& d) {
  std::vector<int16_t> s(d.PCMSize() / 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(d.PCM()[2 * i] | d.PCM()[2 * i + 1] << 8);
  return s;
}

class Mp3Test : public SoundTest {
protected:
  void TearDown() override {
    mgr.Release();
    SoundTest::TearDown();
  }
  // Frames the decoder gives until it stops, at most limit.
  std::vector<std::vector<int16_t>> DecodeAll(CRXSound_MP3_Decoder& d, int limit = 100) {
    std::vector<std::vector<int16_t>> frames;
    for (int i = 0; i < limit; ++i) {
      d.Decoder();
      if (d.IsStop()) {
        EXPECT_EQ(0u, d.PCMSize());
        break;
      }
      frames.push_back(Samples(d));
    }
    return frames;
  }
  // Runs UpdateSound every 5 ms until the condition holds or the time is up.
  template <class F>
  bool UpdateFor(int ms, F done) {
    for (int t = 0; t < ms; t += 5) {
      mgr.UpdateSound(0, 0, 0);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  CRXSound_Mgr mgr;
};

TEST_F(Mp3Test, DecodesOneFrameACallWithTheExactDither) {
  struct Case {
    const char* file;
    size_t frames, bytes;
    unsigned rate;
  } cases[] = {{"tone1.mp3", 1, 4608, 44100}, {"tone10.mp3", 10, 4608, 44100}, {"tone1_lsf.mp3", 1, 2304, 22050}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto expected = Reference(tzt::ReadFile(Mp3Path(c.file)));
    ASSERT_EQ(c.frames, expected.size());
    CRXSound_MP3_Decoder d;
    EXPECT_TRUE(d.IsStop());
    ASSERT_EQ(1, d.Load(W(Mp3Path(c.file)).c_str()));
    for (int pass = 0; pass < 2; ++pass) {  // a stopped decoder starts again from the beginning
      SCOPED_TRACE(pass);
      const auto frames = DecodeAll(d);
      ASSERT_EQ(c.frames, frames.size());
      for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(c.bytes / 2, frames[i].size());
        EXPECT_EQ(expected[i], frames[i]) << "frame " << i;
      }
      EXPECT_EQ(c.rate, d.SampleRate());
    }
  }
}

TEST_F(Mp3Test, MonoComesOutAsTwoEqualChannels) {
  CRXSound_MP3_Decoder d;
  ASSERT_EQ(1, d.Load(W(Mp3Path("tone1.mp3")).c_str()));
  ASSERT_EQ(0, d.Decoder());
  const std::vector<int16_t> s = Samples(d);
  ASSERT_EQ(2304u, s.size());
  int loud = 0;
  for (size_t i = 0; i < s.size(); i += 2) {
    EXPECT_EQ(s[i], s[i + 1]);
    loud += std::abs(s[i]) > 4000;
  }
  EXPECT_GT(loud, 200);  // the tone, not silence
}

TEST_F(Mp3Test, DamagedAndMissingFilesEndTheStream) {
  const std::vector<uint8_t> good = tzt::ReadFile(Mp3Path("tone10.mp3"));
  std::string garbage;
  for (int i = 0; i < 20000; ++i) garbage.push_back(char((i * 7919) >> 3));
  std::string syncs;  // frame syncs with nothing valid behind them
  for (int i = 0; i < 3000; ++i) syncs += std::string("\xFF\xFB\x90", 3);
  struct Case {
    const char* what;
    std::string bytes;
    size_t maxFrames;
  } cases[] = {{"empty", "", 0},
               {"garbage", garbage, 0},
               {"syncs", syncs, 100},
               {"cut in frame 5", std::string(good.begin(), good.begin() + 4 * 418 + 100), 5},
               {"cut in the first header", std::string(good.begin(), good.begin() + 3), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRXSound_MP3_Decoder d;
    ASSERT_EQ(1, d.Load(File("bad.mp3", c.bytes).c_str()));
    EXPECT_LE(DecodeAll(d, 1000).size(), c.maxFrames);
    EXPECT_TRUE(d.IsStop());
  }
  CRXSound_MP3_Decoder missing;
  EXPECT_EQ(0, missing.Load(W(dir / "none.mp3").c_str()));
  EXPECT_EQ(nullptr, mgr.CreateMP3Sound(W(dir / "none.mp3"), 1, 1));
  EXPECT_TRUE(mgr.m_MP3Sounds.empty());
}

TEST_F(Mp3Test, PrimingQueuesOneFilledBufferPerFrame) {
  struct Case {
    const char* file;
    int queued;
  } cases[] = {{"tone1.mp3", 1}, {"tone10.mp3", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    for (int loop : {0, 1}) {
      CRXSound_MP3_Sound* s = mgr.CreateMP3Sound(W(Mp3Path(c.file)), loop, 0);
      ASSERT_NE(nullptr, s);
      EXPECT_EQ(c.queued, SourceInt(s->GetSource(), AL_BUFFERS_QUEUED));
      for (int i = 0; i < c.queued; ++i) {
        EXPECT_EQ(4608, BufferInt(s->GetBuffer(i), AL_SIZE));
        EXPECT_EQ(2, BufferInt(s->GetBuffer(i), AL_CHANNELS));
        EXPECT_EQ(44100, BufferInt(s->GetBuffer(i), AL_FREQUENCY));
      }
    }
  }
  // A file without a single frame queues nothing and is freed as soon as it is played.
  CRXSound_MP3_Sound* empty = mgr.CreateMP3Sound(File("empty.mp3", std::string(100, '\0')), 0, 1);
  ASSERT_NE(nullptr, empty);
  EXPECT_EQ(0, SourceInt(empty->GetSource(), AL_BUFFERS_QUEUED));
  mgr.UpdateSound(0, 0, 0);
  EXPECT_EQ(0, mgr.IsValidMP3(empty));
}

TEST_F(Mp3Test, OneShotStreamDrainsAndIsFreedWhileALoopingOneGoesOn) {
  CRXSound_MP3_Sound* once = mgr.CreateMP3Sound(W(Mp3Path("tone1.mp3")), 0, 1);
  CRXSound_MP3_Sound* loop = mgr.CreateMP3Sound(W(Mp3Path("tone1.mp3")), 1, 1);
  ASSERT_TRUE(once && loop);
  EXPECT_EQ(AL_PLAYING, State(once->GetSource()));
  EXPECT_TRUE(UpdateFor(60000, [&] { return !mgr.IsValidMP3(once); }));  // a minute ends only a hang
  // The looping stream has wrapped several times by now; its queue never holds an empty
  // buffer.
  EXPECT_FALSE(UpdateFor(200, [&] { return !mgr.IsValidMP3(loop); }));
  const ALint queued = SourceInt(loop->GetSource(), AL_BUFFERS_QUEUED);
  EXPECT_GE(queued, 1);
  EXPECT_LE(queued, CRXSound_MP3_Sound::BUFFERS);
  for (int i = 0; i < CRXSound_MP3_Sound::BUFFERS; ++i) {
    const ALint size = BufferInt(loop->GetBuffer(i), AL_SIZE);
    EXPECT_TRUE(size == 0 || size == 4608) << size;
  }
  // It plays on: a queue that ran dry while the test was not updating (a loaded machine)
  // plays again at the next update.
  EXPECT_TRUE(UpdateFor(60000, [&] { return State(loop->GetSource()) == AL_PLAYING; }));
}

TEST_F(Mp3Test, SwitchesAndPlayRequests) {
  const std::wstring path = W(Mp3Path("tone10.mp3"));
  mgr.StopMP3();
  CRXSound_MP3_Sound* a = mgr.CreateMP3Sound(path, 1, 1);  // play forced to 0
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(0, a->IsPlayRequested());
  mgr.PlayMP3();
  EXPECT_EQ(AL_INITIAL, State(a->GetSource()));
  mgr.PlayMP3Sound(a);
  EXPECT_EQ(AL_PLAYING, State(a->GetSource()));

  mgr.StopMP3();
  CRXSound_MP3_Sound* b = mgr.CreateMP3Sound(path, 0, 0);
  b->Play();  // recorded silently
  EXPECT_EQ(1, b->IsPlayRequested());
  EXPECT_EQ(AL_INITIAL, State(b->GetSource()));
  a->Play();
  EXPECT_EQ(AL_STOPPED, State(a->GetSource()));
  for (int i = 0; i < 5; ++i) mgr.UpdateSound(0, 0, 0);
  EXPECT_EQ(2u, mgr.m_MP3Sounds.size());  // held, none freed
  mgr.PlayMP3();
  EXPECT_EQ(AL_PLAYING, State(a->GetSource()));
  EXPECT_EQ(AL_PLAYING, State(b->GetSource()));

  mgr.PauseMP3();
  EXPECT_EQ(AL_PAUSED, State(b->GetSource()));
  mgr.PlayMP3();
  EXPECT_EQ(AL_PLAYING, State(b->GetSource()));

  mgr.StopMP3Sound(b);
  EXPECT_EQ(0, b->IsPlayRequested());
  mgr.PlayMP3();
  EXPECT_EQ(AL_STOPPED, State(b->GetSource()));  // stopped by request: stays silent

  b->m_bNoPlay = 1;
  b->Play();
  EXPECT_EQ(0, b->IsPlayRequested());
  EXPECT_EQ(AL_STOPPED, State(b->GetSource()));

  // Gains: 0.5 at full volume by default, 0 under the threshold; positional: factor * volume.
  mgr.SetMP3SoundVol(a, 1.0f);
  EXPECT_FLOAT_EQ(0.5f, Gain(a->GetSource()));
  mgr.SetMP3SoundVol(a, 0.005f);
  EXPECT_FLOAT_EQ(0.0f, Gain(a->GetSource()));
  mgr.SetMP3Volume(0.5f);
  EXPECT_FLOAT_EQ(0.25f, Gain(a->GetSource()));
  EXPECT_FLOAT_EQ(0.25f, Gain(b->GetSource()));
  a->Set3DPosition(0, 0, 0, 10);
  a->SetVolume(0.8f);
  mgr.UpdateSound(5, 0, 0);
  EXPECT_FLOAT_EQ(0.4f, Gain(a->GetSource()));
  a->Set3DPosition(0, 0, 0, 0);
  mgr.UpdateSound(0, 0, 0);
  EXPECT_FLOAT_EQ(0.8f, Gain(a->GetSource()));

  mgr.KillMP3Sound(a);
  mgr.UpdateSound(0, 0, 0);
  EXPECT_EQ(0, mgr.IsValidMP3(a));
  EXPECT_EQ(1, mgr.IsValidMP3(b));
}

// On OpenAL Soft's loopback device the test mixes the output itself: what has played is
// exactly what the test rendered, with no mixing thread running meanwhile.
class Mp3MixTest : public Mp3Test {
protected:
  void SetUp() override {
    Mp3Test::SetUp();
    m_Open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    m_Render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ASSERT_TRUE(m_Open != nullptr && m_Render != nullptr) << "no loopback device";
    Open();
  }
  void TearDown() override {
    Close();
    Mp3Test::TearDown();
  }
  void Open() {
    m_Device = m_Open(nullptr);
    ASSERT_NE(nullptr, m_Device);
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, 44100, 0};
    m_Context = alcCreateContext(m_Device, attributes);
    ASSERT_NE(nullptr, m_Context);
    alcMakeContextCurrent(m_Context);
  }
  void Close() {
    mgr.Release();
    alcMakeContextCurrent(CRXSound::m_pContext);
    if (m_Context != nullptr) alcDestroyContext(m_Context);
    if (m_Device != nullptr) alcCloseDevice(m_Device);
    m_Context = nullptr;
    m_Device = nullptr;
  }
  // Mixes the given number of 44.1 kHz sample frames; the left channel is kept.
  void Render(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    m_Render(m_Device, out.data(), frames);
    for (int i = 0; i < frames; ++i) m_Left.push_back(out[static_cast<size_t>(i) * 2]);
  }
  // Samples of the output so far above a small threshold: how much tone has played.
  size_t Loud() const {
    size_t n = 0;
    for (int16_t v : m_Left) n += (v > 300 || v < -300) ? 1 : 0;
    return n;
  }
  // A file of the committed ones joined end to end.
  std::wstring Joined(const std::string& name, const std::vector<const char*>& parts) {
    std::string bytes;
    for (const char* part : parts) {
      const std::vector<uint8_t> b = tzt::ReadFile(Mp3Path(part));
      bytes.append(b.begin(), b.end());
    }
    return File(name, bytes);
  }
  static constexpr int FRAME = 1152;  // output samples of one frame at either rate
  ALCdevice* m_Device = nullptr;
  ALCcontext* m_Context = nullptr;
  LPALCLOOPBACKOPENDEVICESOFT m_Open = nullptr;
  LPALCRENDERSAMPLESSOFT m_Render = nullptr;
  std::vector<int16_t> m_Left;
};

TEST_F(Mp3MixTest, RefillAcrossTheEndOfALoopQueuesOnlyFilledBuffers) {
  // All ten played at once: the next update refills all ten, running into the end of the
  // file after the tenth frame primed.
  CRXSound_MP3_Sound* s = mgr.CreateMP3Sound(W(Mp3Path("tone10.mp3")), 1, 1);
  ASSERT_NE(nullptr, s);
  Render(10 * FRAME + 64);
  ASSERT_EQ(10, SourceInt(s->GetSource(), AL_BUFFERS_PROCESSED));
  mgr.UpdateSound(0, 0, 0);
  EXPECT_EQ(10, SourceInt(s->GetSource(), AL_BUFFERS_QUEUED));
  for (int i = 0; i < CRXSound_MP3_Sound::BUFFERS; ++i) EXPECT_EQ(4608, BufferInt(s->GetBuffer(i), AL_SIZE)) << i;
  EXPECT_EQ(AL_PLAYING, State(s->GetSource()));

  // A one-shot stream takes back the buffer that got nothing and stops refilling.
  CRXSound_MP3_Sound* once = mgr.CreateMP3Sound(W(Mp3Path("tone10.mp3")), 0, 1);
  ASSERT_NE(nullptr, once);
  Render(9 * FRAME + 64);
  ASSERT_EQ(9, SourceInt(once->GetSource(), AL_BUFFERS_PROCESSED));
  mgr.UpdateSound(0, 0, 0);
  EXPECT_EQ(9, SourceInt(once->GetSource(), AL_BUFFERS_QUEUED));
  EXPECT_EQ(1, mgr.IsValidMP3(once));  // its last frame still plays
}

TEST_F(Mp3MixTest, ASampleRateChangeWaitsForTheOldRateAndLosesNoFrame) {
  // 10 frames at 44.1 kHz, 4 at 22.05 kHz, 10 at 44.1 kHz, played once.
  const std::wstring path = Joined("joined.mp3", {"tone10.mp3", "tone1_lsf.mp3", "tone1_lsf.mp3", "tone1_lsf.mp3",
                                                   "tone1_lsf.mp3", "tone10.mp3"});
  CRXSound_MP3_Sound* s = mgr.CreateMP3Sound(path, 0, 1);
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(10, SourceInt(s->GetSource(), AL_BUFFERS_QUEUED));
  int played = 0, left = 0, longestWait = 0;
  for (int i = 0; i < 1000 && mgr.IsValidMP3(s); ++i) {
    Render(FRAME / 2);
    played += SourceInt(s->GetSource(), AL_BUFFERS_PROCESSED) - left;
    alGetError();
    mgr.UpdateSound(0, 0, 0);
    ASSERT_EQ(AL_NO_ERROR, alGetError());
    if (!mgr.IsValidMP3(s)) break;
    left = SourceInt(s->GetSource(), AL_BUFFERS_PROCESSED);
    // No frame is dropped: until the data ends, the ring holds all ten, queued or waiting.
    if (!s->IsStop()) {
      EXPECT_EQ(10, SourceInt(s->GetSource(), AL_BUFFERS_QUEUED) + static_cast<int>(s->WaitingBuffers())) << i;
    }
    longestWait = std::max(longestWait, static_cast<int>(s->WaitingBuffers()));
  }
  EXPECT_EQ(0, mgr.IsValidMP3(s));
  EXPECT_EQ(24, played);
  EXPECT_GT(longestWait, 0);  // the new rate did wait for the old one
  // Every frame's tone came out: the loud output is that of the 24 frames, less the
  // quiet starts of the three joined files.
  EXPECT_GT(Loud(), static_cast<size_t>(20 * FRAME));
}

TEST_F(Mp3MixTest, AShortPrimingPlaysTheSameSamples) {
  // Fewer buffers primed at creation: the first update (or a play that starts the source
  // later) primes the rest before it refills, so the output is that of a whole priming (to
  // the mixer's own dither of its 16-bit output, one unit either way). Each case mixes on a
  // device of its own: the mixer keeps state from one stream to the next.
  const std::wstring path = Joined("long.mp3", {"tone10.mp3", "tone10.mp3", "tone10.mp3"});
  struct Case {
    const char* what;
    int prime;
    int play;   // at creation
    bool hold;  // stopped at once and updated, then played
  } cases[] = {{"whole priming", CRXSound_MP3_Sound::BUFFERS, 1, false},
               {"two at creation, playing", 2, 1, false},
               {"one at creation, played later", 1, 0, false},
               {"three, held before the first update", 3, 1, true}, {"ten", 10, 1, false}};
  std::vector<int16_t> whole;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Close();
    Open();
    m_Left.clear();
    CRXSound_MP3_Sound::ms_nCreatePrime = c.prime;
    CRXSound_MP3_Sound* s = mgr.CreateMP3Sound(path, 0, c.play);
    CRXSound_MP3_Sound::ms_nCreatePrime = CRXSound_MP3_Sound::BUFFERS;
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(c.prime, SourceInt(s->GetSource(), AL_BUFFERS_QUEUED));
    if (c.hold) {
      s->Stop();
      for (int i = 0; i < 3; ++i) mgr.UpdateSound(0, 0, 0);
      EXPECT_EQ(c.prime, SourceInt(s->GetSource(), AL_BUFFERS_QUEUED));  // held: nothing decoded
    }
    if (!c.play || c.hold) {
      s->Play();
      EXPECT_EQ(10, SourceInt(s->GetSource(), AL_BUFFERS_QUEUED));
    }
    // The first update comes after a frame and a half: a played buffer to refill behind the
    // rest of the priming.
    for (int i = 0; i < 1000 && mgr.IsValidMP3(s); ++i) {
      Render(i == 0 ? 3 * FRAME / 2 : FRAME / 2);
      mgr.UpdateSound(0, 0, 0);
      if (i == 0) {
        EXPECT_EQ(10, SourceInt(s->GetSource(), AL_BUFFERS_QUEUED));
      }
    }
    EXPECT_EQ(0, mgr.IsValidMP3(s));
    if (whole.empty()) {
      whole = m_Left;
      ASSERT_GT(Loud(), static_cast<size_t>(20 * FRAME));
    } else {
      ASSERT_EQ(whole.size(), m_Left.size());
      size_t apart = 0;
      for (size_t k = 0; k < whole.size(); ++k) apart += std::abs(whole[k] - m_Left[k]) > 1 ? 1 : 0;
      EXPECT_EQ(0u, apart);
    }
  }
}

TEST_F(Mp3MixTest, AStoppedStreamDecodesNothingAndResumesWhereItStopped) {
  const std::wstring path = Joined("long.mp3", {"tone10.mp3", "tone10.mp3", "tone10.mp3"});
  // The whole stream played straight through, for comparison.
  CRXSound_MP3_Sound* whole = mgr.CreateMP3Sound(path, 0, 1);
  ASSERT_NE(nullptr, whole);
  for (int i = 0; i < 1000 && mgr.IsValidMP3(whole); ++i) {
    Render(FRAME / 2);
    mgr.UpdateSound(0, 0, 0);
  }
  ASSERT_EQ(0, mgr.IsValidMP3(whole));
  const size_t loudWhole = Loud();
  ASSERT_GT(loudWhole, static_cast<size_t>(20 * FRAME));
  m_Left.clear();

  // The same, stopped in the middle of a frame and held for many updates.
  CRXSound_MP3_Sound* s = mgr.CreateMP3Sound(path, 0, 1);
  ASSERT_NE(nullptr, s);
  for (int i = 0; i < 12; ++i) {
    Render(FRAME / 2);
    mgr.UpdateSound(0, 0, 0);
  }
  Render(300);
  const ALint offset = SourceInt(s->GetSource(), AL_SAMPLE_OFFSET);
  ASSERT_GT(offset, 0);
  const std::vector<uint8_t> pcm(s->PCM(), s->PCM() + s->PCMSize());
  s->Stop();
  for (int i = 0; i < 100; ++i) {
    Render(FRAME / 2);
    mgr.UpdateSound(0, 0, 0);
  }
  // Nothing decoded, nothing moved.
  EXPECT_EQ(pcm, std::vector<uint8_t>(s->PCM(), s->PCM() + s->PCMSize()));
  EXPECT_EQ(10, SourceInt(s->GetSource(), AL_BUFFERS_QUEUED));
  EXPECT_EQ(1, mgr.IsValidMP3(s));
  s->Play();
  EXPECT_EQ(AL_PLAYING, State(s->GetSource()));
  EXPECT_EQ(offset, SourceInt(s->GetSource(), AL_SAMPLE_OFFSET));
  for (int i = 0; i < 1000 && mgr.IsValidMP3(s); ++i) {
    Render(FRAME / 2);
    mgr.UpdateSound(0, 0, 0);
  }
  EXPECT_EQ(0, mgr.IsValidMP3(s));
  // The held run played all of the tone once: no frame skipped, none repeated.
  EXPECT_NEAR(static_cast<double>(Loud()), static_cast<double>(loudWhole), 64.0);
}

}  // namespace
