#pragma once
// Fixtures of the sound tests: wave files made here, the committed MP3s, a device on
// OpenAL Soft's null back end (or the wave-file back end in a recording child) and a
// loose-file manager.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

#include "RXKernel_FileMgr.h"
#include "RXSound.h"
#include "TestSupport.h"

namespace sndtest {

// A UTF-8 file-system path as the library takes it.
inline std::wstring W(const std::string& s) { return tzp::Utf8ToWide(s); }

// A committed MP3: tone1.mp3 (one frame, mono, 44.1 kHz), tone10.mp3 (ten frames, stereo),
// tone1_lsf.mp3 (one 576-sample frame, mono, 22.05 kHz); all a 440 Hz tone.
inline std::string Mp3Path(const char* name) { return std::string(tzt::SourceDir()) + "/sound/tests/data/" + name; }

struct WavLayout {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint16_t bits = 16;
  uint32_t rate = 22050;
  uint32_t fmtSize = 16;  // 16 or 18 (then a u16 extension size follows)
  bool fact = false;
};

inline void PutU16(std::string& s, uint32_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char((v >> 8) & 0xFF));
}
inline void PutU32(std::string& s, uint32_t v) {
  PutU16(s, v & 0xFFFF);
  PutU16(s, v >> 16);
}

// A wave file of the layout around the given sample bytes.
inline std::string MakeWav(const WavLayout& l, const std::string& samples) {
  std::string body = "WAVEfmt ";
  PutU32(body, l.fmtSize);
  PutU16(body, l.tag);
  PutU16(body, l.channels);
  PutU32(body, l.rate);
  const uint32_t align = l.channels * l.bits / 8;
  PutU32(body, l.rate * align);
  PutU16(body, align);
  PutU16(body, l.bits);
  if (l.fmtSize == 18) PutU16(body, 0);
  if (l.fact) {
    body += "fact";
    PutU32(body, 4);
    PutU32(body, align ? uint32_t(samples.size() / align) : 0);
  }
  body += "data";
  PutU32(body, uint32_t(samples.size()));
  body += samples;
  std::string file = "RIFF";
  PutU32(file, uint32_t(body.size()));
  return file + body;
}

// frames of a sine of the frequency at the amplitude (0..1 of full scale), the same on
// every channel, as 8- or 16-bit PCM.
inline std::string Sine(uint16_t bits, uint16_t channels, uint32_t rate, double hz, double amplitude, uint32_t frames) {
  std::string s;
  for (uint32_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2.0 * M_PI * hz * i / rate);
    for (uint16_t c = 0; c < channels; ++c) {
      if (bits == 8) {
        s.push_back(char(uint8_t(std::lround(128.0 + 127.0 * v))));
      } else {
        PutU16(s, uint16_t(int16_t(std::lround(32767.0 * v))));
      }
    }
  }
  return s;
}

inline float Gain(ALuint source) {
  float g = -1.0f;
  alGetSourcef(source, AL_GAIN, &g);
  return g;
}
inline ALint State(ALuint source) {
  ALint s = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &s);
  return s;
}
inline ALint SourceInt(ALuint source, ALenum what) {
  ALint v = -1;
  alGetSourcei(source, what, &v);
  return v;
}
inline ALint BufferInt(ALuint buffer, ALenum what) {
  ALint v = -1;
  alGetBufferi(buffer, what, &v);
  return v;
}

// Every test owns the device and a loose-file manager; files live in a scratch folder.
class SoundTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(1, CRXSound::Init()) << "no OpenAL device"; }
  void TearDown() override { CRXSound::Quit(); }

  // Writes a file into the scratch folder and returns its wide path.
  std::wstring File(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(tzt::WriteFile(dir / name, bytes));
    return W(dir / name);
  }

  tzt::ScratchDir dir;
  CRXKernel_FileMgr files;
};

// Lines queued for the kernel log since the last call.
std::vector<std::wstring> TakeLogLines();

}  // namespace sndtest
