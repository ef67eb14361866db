// The wave reader and its buffer upload.
#include "RXKernel_File.h"
#include "RXSound_Mgr.h"
#include "RXSound_WAV_Sound.h"
#include "test_sound_fixture.h"

using namespace sndtest;

namespace {

// Gives the tests two ways in: Parse runs the header reader alone on bytes written to disk, while
// mgr takes a path the whole way to an OpenAL buffer, so a layout can pass the first and still
// fail the second.
class WavTest : public SoundTest {
protected:
  // ParseWavFile on a file of the bytes; the outputs are -1 when not set.
  int Parse(const std::string& bytes, int out[4]) {
    const std::wstring path = File("p.wav", bytes);
    CRXKernel_File* f = files.Open(path.c_str());
    // -2 keeps a failed open apart from the 0 or 1 the tests expect from loading.
    if (!f) return -2;
    out[0] = out[1] = out[2] = out[3] = -1;
    const int r = CRXSound_Mgr::ParseWavFile(f, &out[0], &out[1], &out[2], &out[3]);
    files.Close(&f);
    return r;
  }
  CRXSound_Mgr mgr;
};

// Sixteen combinations, each checked twice: the parsed header fields, then what OpenAL reports for
// the uploaded buffer.
TEST_F(WavTest, ReadsEveryPcmLayoutAndUploadsItsSamples) {
  int n = 0;
  for (uint16_t bits : {8, 16})
    for (uint16_t channels : {1, 2})
      for (uint32_t fmtSize : {16u, 18u})
        for (bool fact : {false, true}) {
          SCOPED_TRACE(testing::Message() << bits << " bits, " << channels << " ch, fmt " << fmtSize << ", fact " << fact);
          WavLayout l;
          l.bits = bits;
          l.channels = channels;
          l.fmtSize = fmtSize;
          l.fact = fact;
          // n grows by one per combination, so the rates run from 11025 to 26025 and a value left
          // from an earlier pass would not match.
          l.rate = 11025 + 1000 * n;
          const std::string samples = Sine(bits, channels, l.rate, 440, 0.5, 100);
          const std::string bytes = MakeWav(l, samples);
          int out[4];
          ASSERT_EQ(1, Parse(bytes, out));
          EXPECT_EQ(1, out[0]);
          EXPECT_EQ(channels, out[1]);
          EXPECT_EQ(bits, out[2]);
          EXPECT_EQ(int(l.rate), out[3]);

          // A new name each pass, because buffers are cached by path.
          const std::wstring path = File("w" + std::to_string(n++) + ".wav", bytes);
          ASSERT_EQ(1, mgr.NewWavBuffer(path));
          // Asserted before the lookup below, since operator[] would insert a zero entry for a
          // missing path.
          ASSERT_EQ(1u, mgr.m_WaveBuffers.count(path));
          const ALuint buffer = mgr.m_WaveBuffers[path];
          EXPECT_EQ(int(l.rate), BufferInt(buffer, AL_FREQUENCY));
          EXPECT_EQ(bits, BufferInt(buffer, AL_BITS));
          EXPECT_EQ(channels, BufferInt(buffer, AL_CHANNELS));
          // 100 frames give 100 bytes for 8-bit mono and 400 for 16-bit stereo.
          EXPECT_EQ(int(samples.size()), BufferInt(buffer, AL_SIZE));
        }
}

TEST_F(WavTest, DamagedHeadersAndShortDataGiveNoSoundAndALogLine) {
  WavLayout l;
  // With a 16-byte format chunk the tags sit at fixed offsets: RIFF 0, WAVE 8, fmt 12, its size
  // 16, data 36, data size 40, samples 44. The edits below rely on them.
  const std::string good = MakeWav(l, Sine(16, 1, l.rate, 440, 0.5, 64));
  // Overwrites in place, so the file keeps its length and only the named field changes.
  auto with = [&](size_t at, const std::string& bytes) { return good.substr(0, at) + bytes + good.substr(at + bytes.size()); };
  // Inserts a fact chunk header before the data chunk, claiming far more bytes than follow.
  std::string bigFact = good.substr(0, 36) + "fact";
  PutU32(bigFact, 0x7FFFFFF0);
  bigFact += good.substr(36);
  std::string longData = good;
  // The true size is 128 bytes (80 00 00 00); the two edits make it FF 00 00 7F, or 0x7F0000FF.
  longData[40] = char(0xFF);  // data size 0x...FF: beyond the file
  longData[43] = char(0x7F);
  // The size cases pass an explicit length of 4, as their zero bytes would otherwise end the
  // string.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no RIFF", with(0, "RIFX")},
      {"no WAVE", with(8, "WAVf")},
      {"no fmt", with(12, "fmtx")},
      {"format chunk of 20 bytes", with(16, std::string("\x14\0\0\0", 4))},
      {"format chunk of 40 bytes", with(16, std::string("\x28\0\0\0", 4))},
      {"list chunk where data should be", with(36, "LIST")},
      {"data size beyond the file", longData},
      {"fact size beyond the file", bigFact},
      {"empty file", ""},
  };
  // Drops lines queued earlier, so the first case sees only its own.
  TakeLogLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring path = File("bad.wav", c.bytes);
    EXPECT_EQ(0, mgr.NewWavBuffer(path));
    EXPECT_EQ(nullptr, mgr.CreateWaveSound(path, 1, 1));
    EXPECT_TRUE(mgr.m_WaveBuffers.empty());
    const std::vector<std::wstring> lines = TakeLogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::wstring::npos, lines.back().find(L"CRXSound_Mgr::NewWavBuffer")) << tzp::WideToUtf8(lines.back());
  }
  // Every file cut short of its end, at every byte.
  for (size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(0, mgr.NewWavBuffer(File("cut.wav", good.substr(0, n))));
  }
  // The whole file loads from the path that just failed at every shorter length, so a failure
  // leaves nothing behind that blocks a later load.
  EXPECT_EQ(1, mgr.NewWavBuffer(File("cut.wav", good)));
}

TEST_F(WavTest, UnsupportedLayoutsAreReadButNotUploaded) {
  struct Case {
    int tag, channels, bits, al;
  } enums[] = {{1, 1, 8, AL_FORMAT_MONO8},     {1, 1, 16, AL_FORMAT_MONO16}, {1, 2, 8, AL_FORMAT_STEREO8},
               {1, 2, 16, AL_FORMAT_STEREO16}, {3, 1, 16, 0},                {1, 1, 24, 0},
               {1, 3, 16, 0},                  {1, 0, 16, 0},                {2, 2, 16, 0}};
  // Zero means no OpenAL format: in this table only tag 1 with one or two channels of 8 or 16 bits
  // has one.
  for (const Case& c : enums) {
    SCOPED_TRACE(testing::Message() << c.tag << "/" << c.channels << "/" << c.bits);
    EXPECT_EQ(c.al, CRXSound_Mgr::GetWaveEnum(c.tag, c.channels, static_cast<unsigned short>(c.bits)));
  }
  WavLayout floatTag;
  floatTag.tag = 3;
  floatTag.bits = 32;
  WavLayout threeChannels;
  threeChannels.channels = 3;
  WavLayout noRate;
  noRate.rate = 0;
  // The underscore keeps the fixture's File method visible for the call below.
  struct File_ {
    const char* what;
    std::string bytes;
  } layouts[] = {{"float samples", MakeWav(floatTag, std::string(16, '\0'))},
                 {"three channels", MakeWav(threeChannels, std::string(12, '\0'))},
                 {"half a 16-bit sample", MakeWav(WavLayout(), std::string(3, '\0'))},
                 {"sample rate 0", MakeWav(noRate, std::string(4, '\0'))}};
  // The first two layouts have no OpenAL format. The last two are plain 16-bit mono, which has
  // one, so they must be refused for their 3-byte data and zero rate instead.
  for (const File_& f : layouts) {
    SCOPED_TRACE(f.what);
    int out[4];
    EXPECT_EQ(1, Parse(f.bytes, out));
    EXPECT_EQ(nullptr, mgr.CreateWaveSound(File("u.wav", f.bytes), 1, 0));
    EXPECT_TRUE(mgr.m_WaveBuffers.empty());
  }
  EXPECT_EQ(nullptr, mgr.CreateWaveSound(W(dir / "missing.wav"), 1, 0));
}

}  // namespace
