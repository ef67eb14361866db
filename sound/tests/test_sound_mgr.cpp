// The manager's cache, switches, volumes, distance rule and freeing, on the null back end.
#include <chrono>
#include <thread>

#include "RXSound_MP3_Sound.h"
#include "RXSound_Mgr.h"
#include "RXSound_WAV_Sound.h"
#include "test_sound_fixture.h"

using namespace sndtest;

namespace {

class MgrTest : public SoundTest {
protected:
  void SetUp() override {
    SoundTest::SetUp();
    WavLayout l;
    tone = File("tone.wav", MakeWav(l, Sine(16, 1, l.rate, 440, 0.5, l.rate / 50)));  // 20 ms
  }
  void TearDown() override {
    mgr.Release();
    SoundTest::TearDown();
  }
  // Runs UpdateSound until the condition holds (a minute ends only a hang).
  template <class F>
  bool UpdateUntil(CRXSound_Mgr& m, F done) {
    for (int i = 0; i < 12000; ++i) {
      m.UpdateSound(0, 0, 0);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  std::wstring tone;
  CRXSound_Mgr mgr;
};

TEST_F(MgrTest, OneBufferPerPathAndManager) {
  CRXSound_WAV_Sound* a = mgr.CreateWaveSound(tone, 1, 0);
  CRXSound_WAV_Sound* b = mgr.CreateWaveSound(tone, 0, 0);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(1u, mgr.m_WaveBuffers.size());
  EXPECT_EQ(SourceInt(a->GetSource(), AL_BUFFER), SourceInt(b->GetSource(), AL_BUFFER));
  EXPECT_NE(a->GetSource(), b->GetSource());

  // Paths compare exactly: another spelling of the same file loads again.
  std::wstring other = tone;
  other.replace(other.rfind(L"tone"), 4, L"TONE");
  CRXSound_WAV_Sound* c = mgr.CreateWaveSound(other, 1, 0);
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(2u, mgr.m_WaveBuffers.size());

  CRXSound_Mgr second;
  CRXSound_WAV_Sound* d = second.CreateWaveSound(tone, 1, 0);
  ASSERT_NE(nullptr, d);
  EXPECT_NE(SourceInt(a->GetSource(), AL_BUFFER), SourceInt(d->GetSource(), AL_BUFFER));

  const ALuint buffer = mgr.m_WaveBuffers[tone];
  mgr.Release();
  EXPECT_TRUE(mgr.m_WaveSounds.empty());
  EXPECT_TRUE(mgr.m_WaveBuffers.empty());
  EXPECT_FALSE(alIsBuffer(buffer));
  EXPECT_EQ(1, mgr.m_bPlayWave);
  EXPECT_EQ(1, second.IsValidWav(d));
}

TEST_F(MgrTest, VolumeCurveAndDistanceRule) {
  struct Curve {
    float max, volume, gain;
  } curve[] = {{1, 1, 1.0f}, {1, 0.5f, 0.7f}, {1, 0.01f, 0.406f}, {1, 0.005f, 0}, {1, 0, 0}, {0.8f, 0.5f, 0.6f}};
  CRXSound_WAV_Sound* s = mgr.CreateWaveSound(tone, 1, 0);
  ASSERT_NE(nullptr, s);
  EXPECT_FLOAT_EQ(1.0f, Gain(s->GetSource()));  // created at the global volume 1.0
  for (const Curve& c : curve) {
    SCOPED_TRACE(c.volume);
    s->m_fMaxVolume = c.max;
    s->SetVolume(c.volume);
    EXPECT_NEAR(c.gain, Gain(s->GetSource()), 1e-5);
  }
  s->m_fMaxVolume = 1.0f;

  // Positional: linear to silence at the radius, neither floor nor threshold; SetVolume
  // only stores the volume.
  s->SetVolume(0.5f);
  s->Set3DPosition(10, 2, 0, 20);
  s->SetVolume(0.9f);
  EXPECT_NEAR(0.7f, Gain(s->GetSource()), 1e-6);
  s->SetVolume(0.5f);
  struct Point {
    float x, y, z, gain;
  } points[] = {{10, 2, 0, 0.5f}, {0, 2, 0, 0.25f}, {10, 2, 20, 0}, {40, 2, 0, 0}, {10, 2, 19, 0.025f}};
  for (const Point& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.z);
    mgr.UpdateSound(p.x, p.y, p.z);
    EXPECT_NEAR(p.gain, Gain(s->GetSource()), 1e-5);
  }
  s->SetVolume(0.005f);  // below the threshold of the curve, still heard here
  mgr.UpdateSound(10, 2, 0);
  EXPECT_NEAR(0.005f, Gain(s->GetSource()), 1e-6);

  // Radius 0: heard only at its point, full there; never a division by zero.
  s->SetVolume(1.0f);
  s->Set3DPosition(1, 1, 1, 0);
  mgr.UpdateSound(1, 1, 1);
  EXPECT_FLOAT_EQ(1.0f, Gain(s->GetSource()));
  mgr.UpdateSound(1, 1, 1.001f);
  EXPECT_FLOAT_EQ(0.0f, Gain(s->GetSource()));
  s->Set3DPosition(1, 1, 1, -5);
  mgr.UpdateSound(1, 1, 1);
  EXPECT_FLOAT_EQ(0.0f, Gain(s->GetSource()));
}

TEST_F(MgrTest, GlobalVolumeNeedsADevice) {
  CRXSound_WAV_Sound* s = mgr.CreateWaveSound(tone, 1, 0);
  ASSERT_NE(nullptr, s);
  mgr.SetWaveVolume(0.5f);
  EXPECT_FLOAT_EQ(0.5f, mgr.m_fWaveVolume);
  EXPECT_NEAR(0.7f, Gain(s->GetSource()), 1e-5);
  EXPECT_NEAR(0.7f, Gain(mgr.CreateWaveSound(tone, 1, 0)->GetSource()), 1e-5);
  mgr.Release();

  CRXSound::Quit();
  CRXSound_Mgr idle;
  idle.SetWaveVolume(0.3f);
  idle.SetMP3Volume(0.3f);
  EXPECT_FLOAT_EQ(1.0f, idle.m_fWaveVolume);
  EXPECT_FLOAT_EQ(1.0f, idle.m_fMP3Volume);
  EXPECT_EQ(nullptr, idle.CreateWaveSound(tone, 1, 1));
  EXPECT_EQ(nullptr, idle.CreateMP3Sound(W(Mp3Path("tone1.mp3")), 1, 1));
  EXPECT_TRUE(idle.m_WaveBuffers.empty());
  idle.UpdateSound(0, 0, 0);
  idle.StopWave();
  idle.PlayMP3();
  EXPECT_EQ(0, idle.m_bPlayWave);
}

TEST_F(MgrTest, CreationWhileWaveSoundsAreOff) {
  mgr.StopWave();
  // A one-shot sound asked to play is not made, yet its file is cached.
  EXPECT_EQ(nullptr, mgr.CreateWaveSound(tone, 0, 1));
  EXPECT_EQ(1u, mgr.m_WaveBuffers.count(tone));
  // A looping one waits for the switch.
  CRXSound_WAV_Sound* loop = mgr.CreateWaveSound(tone, 1, 1);
  ASSERT_NE(nullptr, loop);
  EXPECT_EQ(1, loop->IsPlayRequested());
  EXPECT_EQ(AL_INITIAL, State(loop->GetSource()));
  mgr.PlayWave();
  EXPECT_EQ(AL_PLAYING, State(loop->GetSource()));
  // Play of a one-shot sound while off kills it.
  CRXSound_WAV_Sound* once = mgr.CreateWaveSound(tone, 0, 0);
  mgr.m_bPlayWave = 0;
  once->Play();
  EXPECT_EQ(1, once->IsKilled());
  mgr.UpdateSound(0, 0, 0);
  EXPECT_EQ(0, mgr.IsValidWav(once));
  EXPECT_EQ(1, mgr.IsValidWav(loop));
}

TEST_F(MgrTest, StopPauseAndResumeRules) {
  CRXSound_WAV_Sound* idle = mgr.CreateWaveSound(tone, 0, 0);     // never started
  CRXSound_WAV_Sound* looping = mgr.CreateWaveSound(tone, 1, 1);  // requested
  CRXSound_WAV_Sound* stopped = mgr.CreateWaveSound(tone, 1, 1);
  ASSERT_TRUE(idle && looping && stopped);
  stopped->Stop();
  EXPECT_EQ(1, stopped->IsHeld());
  EXPECT_EQ(0, stopped->IsPlayRequested());
  // An unstarted one-shot sound stays until it is killed.
  for (int i = 0; i < 3; ++i) mgr.UpdateSound(0, 0, 0);
  EXPECT_EQ(1, mgr.IsValidWav(idle));
  EXPECT_EQ(AL_INITIAL, State(idle->GetSource()));

  mgr.StopWave();  // one-shot sounds go, looping ones are held
  EXPECT_EQ(1, idle->IsKilled());
  EXPECT_EQ(1, looping->IsHeld());
  EXPECT_EQ(AL_STOPPED, State(looping->GetSource()));
  mgr.UpdateSound(0, 0, 0);
  EXPECT_EQ(0, mgr.IsValidWav(idle));
  EXPECT_EQ(1, mgr.IsValidWav(looping));
  EXPECT_EQ(1, mgr.IsValidWav(stopped));

  mgr.PlayWave();  // only the held sounds that still request playing resume
  EXPECT_EQ(AL_PLAYING, State(looping->GetSource()));
  EXPECT_EQ(AL_STOPPED, State(stopped->GetSource()));

  mgr.PauseWave();
  EXPECT_EQ(AL_PAUSED, State(looping->GetSource()));
  mgr.UpdateSound(0, 0, 0);
  EXPECT_EQ(1, mgr.IsValidWav(looping));
  mgr.PlayWave();
  EXPECT_EQ(AL_PLAYING, State(looping->GetSource()));

  looping->Pause();
  EXPECT_EQ(AL_PAUSED, State(looping->GetSource()));
  looping->Play();
  EXPECT_EQ(AL_PLAYING, State(looping->GetSource()));

  // Killing through the manager; a pointer it does not own is ignored.
  CRXSound_Mgr other;
  other.KillWaveSound(looping);
  EXPECT_EQ(0, looping->IsKilled());
  mgr.KillWaveSound(looping);
  EXPECT_EQ(1, looping->IsKilled());
  mgr.UpdateSound(0, 0, 0);
  EXPECT_EQ(0, mgr.IsValidWav(looping));
  EXPECT_EQ(0, mgr.IsValidWav(nullptr));
}

TEST_F(MgrTest, OneShotSoundIsFreedOnceItHasPlayed) {
  CRXSound_WAV_Sound* once = mgr.CreateWaveSound(tone, 0, 1);
  CRXSound_WAV_Sound* loop = mgr.CreateWaveSound(tone, 1, 1);
  ASSERT_TRUE(once && loop);
  EXPECT_EQ(AL_PLAYING, State(once->GetSource()));
  EXPECT_TRUE(UpdateUntil(mgr, [&] { return !mgr.IsValidWav(once); }));
  EXPECT_EQ(1, mgr.IsValidWav(loop));
  EXPECT_EQ(AL_PLAYING, State(loop->GetSource()));
  EXPECT_EQ(1u, mgr.m_WaveSounds.size());
}

}  // namespace
