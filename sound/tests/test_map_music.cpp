// The map music file and the map's point sounds.
#include "RXSound_MP3_Sound.h"
#include "RXSound_WAV_Sound.h"
#include "VLMMapMusic_Mgr.h"
#include "test_sound_fixture.h"

using namespace sndtest;

namespace {

// Checks the map music manager from two sides: the bytes it saves and loads, and the sounds it
// makes for a map's points. The format tests build files word by word with the Put helpers, so a
// mistake shared by Save and Load would still show. The sound tests fill m_Singles, call LoadSound
// to create the sources, then flip the play switches and call Update, reading state and gain back
// from OpenAL. Load only reads data; no point has a sound until LoadSound runs.
void PutF32(std::string& s, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  PutU32(s, bits);
}
// The length word counts UTF-16 units, not characters or bytes, and no terminator follows. A
// character outside the BMP counts as two: the third path in the round trip has 11 characters but
// a length of 12.
void PutText(std::string& s, const std::u16string& t) {
  PutU32(s, uint32_t(t.size()));
  for (char16_t c : t) PutU16(s, c);
}

class MapMusicTest : public SoundTest {
protected:
  void SetUp() override {
    SoundTest::SetUp();
    WavLayout l;
    wave = File("点.wav", MakeWav(l, Sine(16, 1, l.rate, 440, 0.5, 2205)));
  }
  void TearDown() override {
    // The member outlives TearDown, so without this call its sounds would still exist while the
    // base fixture tears down.
    music.Release();
    SoundTest::TearDown();
  }
  CVLMMapMusic_Single Point(float x, float y, float z, float r, const std::wstring& path) {
    CVLMMapMusic_Single s;
    s.m_vPos = D3DXVECTOR3(x, y, z);
    s.m_fRadius = r;
    s.m_strPath = path;
    return s;
  }
  std::wstring wave;
  CVLMMapMusic_Mgr music;
};

// Compares the saved bytes with a hand-built file first, then loads that same file back. The
// floats are compared exactly because their bits are stored unchanged.
TEST_F(MapMusicTest, SaveAndLoadRoundTrip) {
  CVLMMapMusic_Mgr out;
  out.m_BackMusic.m_strPath = L"sound/music/城镇.mp3";
  out.m_Singles.push_back(Point(1.5f, -2, 3, 40, L"sound/a.wav"));
  out.m_Singles.push_back(Point(0, 0, 0, 0, L""));
  out.m_Singles.push_back(Point(1e6f, 0.25f, -7, 3.5f, L"sound/\U0001F3B5.wav"));  // outside the BMP
  const std::string path = dir / "m.music";
  ASSERT_TRUE(out.Save(W(path)));

  std::string expected;
  PutU32(expected, 100000);
  PutU32(expected, 1);
  PutText(expected, u"sound/music/城镇.mp3");
  PutU32(expected, 3);
  for (const CVLMMapMusic_Single& s : out.m_Singles) {
    PutF32(expected, s.m_vPos.x);
    PutF32(expected, s.m_vPos.y);
    PutF32(expected, s.m_vPos.z);
    PutF32(expected, s.m_fRadius);
    PutText(expected, tzp::WideToUtf16(s.m_strPath));
  }
  const std::vector<uint8_t> bytes = tzt::ReadFile(path);
  EXPECT_EQ(expected, std::string(bytes.begin(), bytes.end()));

  music.Load(W(path));
  EXPECT_EQ(out.m_BackMusic.m_strPath, music.m_BackMusic.m_strPath);
  EXPECT_EQ(nullptr, music.m_BackMusic.m_pSound);
  ASSERT_EQ(3u, music.m_Singles.size());
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(out.m_Singles[i].m_strPath, music.m_Singles[i].m_strPath);
    EXPECT_EQ(out.m_Singles[i].m_vPos.x, music.m_Singles[i].m_vPos.x);
    EXPECT_EQ(out.m_Singles[i].m_vPos.y, music.m_Singles[i].m_vPos.y);
    EXPECT_EQ(out.m_Singles[i].m_vPos.z, music.m_Singles[i].m_vPos.z);
    EXPECT_EQ(out.m_Singles[i].m_fRadius, music.m_Singles[i].m_fRadius);
    EXPECT_EQ(nullptr, music.m_Singles[i].m_pSound);
  }

  // An empty background path is the single word 0.
  CVLMMapMusic_Mgr bare;
  ASSERT_TRUE(bare.Save(W(dir / "bare.music")));
  const std::vector<uint8_t> b = tzt::ReadFile(dir / "bare.music");
  // Three little-endian words: version 100000 (0x000186A0), no background, no points. No path
  // length is written when the background word is 0.
  EXPECT_EQ(std::vector<uint8_t>({0xA0, 0x86, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0}), b);
  EXPECT_FALSE(bare.Save(W(dir / "no/such/folder/x.music")));
}

// With a background word of 2 no path follows, so the next word is already the point count.
// Reading a path there would shift all that comes after it.
TEST_F(MapMusicTest, HasBackgroundOtherThanOneMeansNone) {
  std::string f;
  PutU32(f, 7);  // version: ignored
  PutU32(f, 2);
  PutU32(f, 1);  // the point count
  PutF32(f, 1);
  PutF32(f, 2);
  PutF32(f, 3);
  PutF32(f, 9);
  PutText(f, u"p.wav");
  music.Load(File("two.music", f));
  EXPECT_TRUE(music.m_BackMusic.m_strPath.empty());
  ASSERT_EQ(1u, music.m_Singles.size());
  EXPECT_EQ(L"p.wav", music.m_Singles[0].m_strPath);
  EXPECT_EQ(9.0f, music.m_Singles[0].m_fRadius);

  // The manager still holds the point from the load above, so this also shows that a failed load
  // drops the old map's data.
  music.Load(W(dir / "missing.music"));
  EXPECT_TRUE(music.m_Singles.empty());
  EXPECT_TRUE(music.m_BackMusic.m_strPath.empty());
}

TEST_F(MapMusicTest, DamagedFilesNeverReadPastTheirEnd) {
  CVLMMapMusic_Mgr out;
  out.m_BackMusic.m_strPath = L"bg.mp3";
  out.m_Singles.push_back(Point(1, 2, 3, 4, L"one.wav"));
  out.m_Singles.push_back(Point(5, 6, 7, 8, L"two.wav"));
  ASSERT_TRUE(out.Save(W(dir / "good.music")));
  const std::vector<uint8_t> v = tzt::ReadFile(dir / "good.music");
  const std::string good(v.begin(), v.end());
  // 68 bytes: 28 up to and including the point count, then two points at their smallest, 16 bytes
  // of floats and a 4-byte length with an empty path. The first point really ends at byte 62, so
  // it is whole once the count is accepted; the second ends at 96, the full size, so no cut keeps
  // it.
  const size_t countFits = 4 + 4 + 4 + 12 + 4 + 2 * 20;  // the bytes left can hold two points

  // Cut anywhere: a count the rest cannot hold gives no points; otherwise only points read
  // whole are kept.
  for (size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE(n);
    music.Load(File("cut.music", good.substr(0, n)));
    EXPECT_EQ(n >= countFits ? 1u : 0u, music.m_Singles.size());
    if (!music.m_Singles.empty()) {
      EXPECT_EQ(L"one.wav", music.m_Singles[0].m_strPath);
    }
  }

  std::string hugeCount;
  PutU32(hugeCount, 100000);
  PutU32(hugeCount, 0);
  PutU32(hugeCount, 0xFFFFFFFF);
  // These 40 bytes would hold two smallest points, so it is the count that must be refused, not a
  // lack of data.
  hugeCount += std::string(40, '\0');
  std::string hugeBack;
  PutU32(hugeBack, 100000);
  PutU32(hugeBack, 1);
  PutU32(hugeBack, 0x7FFFFFFF);
  hugeBack += "abcd";
  std::string hugePath = good;
  // Byte 47 is the top byte of the little-endian length at 44 to 47, so 7 units become 0x40000007.
  // Doubled to bytes, that no longer fits a signed 32-bit number.
  hugePath[4 + 4 + 4 + 12 + 4 + 16 + 3] = char(0x40);  // first point's path length
  for (const std::string* f : {&hugeCount, &hugeBack, &hugePath}) {
    // Drops lines logged earlier, so the count below belongs to this load alone.
    TakeLogLines();
    music.Load(File("huge.music", *f));
    EXPECT_TRUE(music.m_Singles.empty());
    const auto lines = TakeLogLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::wstring::npos, lines[0].find(L"CVLMMapMusic_Mgr::Load"));
  }
  // Holds for hugePath, which has to stay last in the list: the manager keeps the result of the
  // latest load.
  EXPECT_EQ(L"bg.mp3", music.m_BackMusic.m_strPath);  // read whole before the damaged point
}

TEST_F(MapMusicTest, PointSoundsFollowTheSwitches) {
  music.m_Singles.push_back(Point(0, 0, 0, 10, wave));
  music.m_Singles.push_back(Point(0, 0, 0, 10, W(dir / "missing.wav")));
  music.m_Singles.push_back(Point(5, 0, 0, 10, wave));
  music.LoadSound();
  CRXSound_WAV_Sound* a = music.m_Singles[0].m_pSound;
  CRXSound_WAV_Sound* c = music.m_Singles[2].m_pSound;
  ASSERT_TRUE(a && c);
  EXPECT_EQ(nullptr, music.m_Singles[1].m_pSound);
  // Two points name the same file and share one buffer; the missing file leaves none behind.
  EXPECT_EQ(1u, music.m_Mgr.m_WaveBuffers.size());
  EXPECT_EQ(AL_INITIAL, State(a->GetSource()));  // the map's sounds are off
  EXPECT_EQ(AL_TRUE, SourceInt(a->GetSource(), AL_LOOPING));

  music.PlayWav();
  EXPECT_EQ(AL_PLAYING, State(a->GetSource()));
  EXPECT_EQ(AL_PLAYING, State(c->GetSource()));
  music.StopWav();
  EXPECT_EQ(0, music.m_Mgr.m_bPlayWave);
  EXPECT_EQ(AL_STOPPED, State(a->GetSource()));
  EXPECT_EQ(0, a->IsPlayRequested());
  // A stopped sound could pass for a finished one; Update must keep it so that PlayWav can start
  // it again.
  music.Update(D3DXVECTOR3(0, 0, 0));
  EXPECT_EQ(2u, music.m_Mgr.m_WaveSounds.size());  // held
  music.PlayWav();
  EXPECT_EQ(AL_PLAYING, State(a->GetSource()));
  EXPECT_EQ(AL_PLAYING, State(c->GetSource()));

  // The listener's height is not used; the point's is.
  music.Update(D3DXVECTOR3(0, 50, 0));
  EXPECT_FLOAT_EQ(1.0f, Gain(a->GetSource()));
  // Gain falls linearly with distance: 5 away with radius 10 gives 1 - 5/10. Counting the
  // listener's height of 50 would put both points out of range.
  EXPECT_FLOAT_EQ(0.5f, Gain(c->GetSource()));
  music.m_Singles[0].m_pSound->Set3DPosition(0, 6, 0, 10);
  music.Update(D3DXVECTOR3(0, 6, 0));
  // The listener is at height 6 too, yet the gain is 1 - 6/10, as if it stood at 0.
  EXPECT_NEAR(0.4f, Gain(a->GetSource()), 1e-6);

  // A map loaded while the switch is on starts its points at once.
  CRXSound_MP3_Sound* stream = music.m_Mgr.CreateMP3Sound(W(Mp3Path("tone1.mp3")), 1, 1);
  ASSERT_NE(nullptr, stream);
  CVLMMapMusic_Mgr next;
  next.m_Singles.push_back(Point(0, 0, 0, 1, wave));
  ASSERT_TRUE(next.Save(W(dir / "next.music")));
  // Load frees the old map's sounds, streams and buffers, so a, c and stream must not be used from
  // here on. The play switch survives, which is why LoadSound below starts the new point without a
  // PlayWav.
  music.Load(W(dir / "next.music"));
  EXPECT_TRUE(music.m_Mgr.m_WaveSounds.empty());
  EXPECT_TRUE(music.m_Mgr.m_MP3Sounds.empty());
  EXPECT_TRUE(music.m_Mgr.m_WaveBuffers.empty());
  EXPECT_EQ(1, music.m_bPlayWav);
  music.LoadSound();
  ASSERT_NE(nullptr, music.m_Singles[0].m_pSound);
  EXPECT_EQ(AL_PLAYING, State(music.m_Singles[0].m_pSound->GetSource()));
}

// The stream is created with play 0, so it is the map's PlayMP3 that has to start it. After
// StopMP3 an Update must leave the stream valid, or the second PlayMP3 would have nothing to
// resume.
TEST_F(MapMusicTest, MusicSwitchHoldsAndResumesTheMapsStreams) {
  CRXSound_MP3_Sound* s = music.m_Mgr.CreateMP3Sound(W(Mp3Path("tone10.mp3")), 1, 0);
  ASSERT_NE(nullptr, s);
  music.PlayMP3();
  EXPECT_EQ(1, music.m_bPlayMP3);
  EXPECT_EQ(AL_PLAYING, State(s->GetSource()));
  music.StopMP3();
  EXPECT_EQ(0, music.m_Mgr.m_bPlayMP3);
  EXPECT_EQ(AL_STOPPED, State(s->GetSource()));
  music.Update(D3DXVECTOR3(0, 0, 0));
  EXPECT_EQ(1, music.m_Mgr.IsValidMP3(s));
  music.PlayMP3();
  EXPECT_EQ(AL_PLAYING, State(s->GetSource()));
}

// A plain TEST, so the fixture's SetUp does not run. Update and PlayWav must cope with points
// whose sound is null, and the switch is still recorded.
TEST(MapMusicNoDevice, LoadSoundMakesNothing) {
  CRXKernel_FileMgr files;
  CVLMMapMusic_Mgr music;
  CVLMMapMusic_Single s;
  s.m_strPath = L"x.wav";
  music.m_Singles.push_back(s);
  music.LoadSound();
  EXPECT_EQ(nullptr, music.m_Singles[0].m_pSound);
  music.Update(D3DXVECTOR3(1, 2, 3));
  music.PlayWav();
  EXPECT_EQ(1, music.m_bPlayWav);
}

}  // namespace
