/*
 * Creates wave sounds and MP3 streams, keeps them in two owning lists and frees them.
 * CreateWaveSound looks the path up in the buffer cache, lets NewWavBuffer parse and upload the
 * file on a miss, and attaches the shared buffer to a new sound. UpdateSound calls Process on each
 * sound and deletes those that return 0, so a kill or a natural end takes effect there. The
 * switches and volumes act on the listed sounds and are also kept for sounds made later. Cached
 * buffers live until Release.
 */
#include "RXSound_Mgr.h"

#include <AL/al.h>

#include <algorithm>
#include <cstring>

#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"
#include "RXSound.h"
#include "RXSound_Local.h"
#include "RXSound_MP3_Sound.h"
#include "RXSound_WAV_Sound.h"

namespace {

// Reads exactly n bytes, never more than the file still holds.
bool ReadExact(CRXKernel_File* pFile, void* p, DWORD n) {
  // Comparing with the bytes left avoids the sum Pos() + n, which could wrap for a large n. The
  // position must not lie past the size, or the unsigned difference would wrap.
  if (pFile->Size() - pFile->Pos() < n) return false;
  return pFile->Read(p, n, 0, 1) == n;
}

// Assembled from single bytes, lowest first, so the host's byte order does not matter: 10 00 00 00
// (hex) gives 16.
bool ReadU32(CRXKernel_File* pFile, uint32_t* v) {
  unsigned char b[4];
  if (!ReadExact(pFile, b, 4)) return false;
  *v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  return true;
}

bool ReadU16(CRXKernel_File* pFile, uint16_t* v) {
  unsigned char b[2];
  if (!ReadExact(pFile, b, 2)) return false;
  *v = uint16_t(b[0] | b[1] << 8);
  return true;
}

// The position moves on by four bytes even when the id differs, so the same bytes cannot be tested
// for a second id.
bool ReadId(CRXKernel_File* pFile, const char* id) {
  char b[4];
  return ReadExact(pFile, b, 4) && std::memcmp(b, id, 4) == 0;
}

CRXKernel_FileMgr* FileMgr() { return CRXKernel_FileMgr::getSingletonPtr(); }

}  // namespace

CRXSound_Mgr::CRXSound_Mgr() : m_bPlayWave(1), m_fWaveVolume(1.0f), m_bPlayMP3(1), m_fMP3Volume(1.0f) {}

CRXSound_Mgr::~CRXSound_Mgr() { Release(); }

CRXSound_WAV_Sound* CRXSound_Mgr::CreateWaveSound(std::wstring path, int loop, int play) {
  if (!CRXSound::m_pDevice) return nullptr;
  auto it = m_WaveBuffers.find(path);
  if (it == m_WaveBuffers.end()) {
    // A file that fails is not cached, so the next request for it reads it again.
    if (!NewWavBuffer(path)) return nullptr;
    it = m_WaveBuffers.find(path);
  }
  // With wave sounds off, Play would make a one-shot sound kill itself at once, so none is made. A
  // looping one is made: it keeps its play request and starts when PlayWave calls Play_Global.
  if (!loop && play && !m_bPlayWave) return nullptr;
  CRXSound_WAV_Sound* pSound = RX_NEW(CRXSound_WAV_Sound, 1);
  if (!pSound) return nullptr;
  if (!pSound->CreateSound(it->second, m_fWaveVolume, loop, play, this)) {
    // The sound is not in the list yet, so neither UpdateSound nor Release would free it.
    RX_DELETE(pSound);
    return nullptr;
  }
  m_WaveSounds.push_back(pSound);
  return pSound;
}

CRXSound_MP3_Sound* CRXSound_Mgr::CreateMP3Sound(std::wstring path, int loop, int play) {
  if (!CRXSound::m_pDevice) return nullptr;
  if (!m_bPlayMP3) play = 0;
  CRXSound_MP3_Sound* pSound = RX_NEW(CRXSound_MP3_Sound, 1);
  if (!pSound) return nullptr;
  if (!pSound->CreateSound(path, m_fMP3Volume, loop, play, this)) {
    RX_DELETE(pSound);
    return nullptr;
  }
  m_MP3Sounds.push_back(pSound);
  return pSound;
}

void CRXSound_Mgr::KillWaveSound(CRXSound_WAV_Sound* pSound) {
  if (IsValidWav(pSound)) pSound->Killmyself();
}

void CRXSound_Mgr::KillMP3Sound(CRXSound_MP3_Sound* pSound) {
  if (IsValidMP3(pSound)) pSound->Killmyself();
}

// The address is only compared with the list entries, not followed.
int CRXSound_Mgr::IsValidWav(CRXSound_WAV_Sound* pSound) {
  return pSound && std::find(m_WaveSounds.begin(), m_WaveSounds.end(), pSound) != m_WaveSounds.end() ? 1 : 0;
}

int CRXSound_Mgr::IsValidMP3(CRXSound_MP3_Sound* pSound) {
  return pSound && std::find(m_MP3Sounds.begin(), m_MP3Sounds.end(), pSound) != m_MP3Sounds.end() ? 1 : 0;
}

void CRXSound_Mgr::PlayMP3Sound(CRXSound_MP3_Sound* pSound) {
  if (IsValidMP3(pSound)) pSound->Play();
}

void CRXSound_Mgr::StopMP3Sound(CRXSound_MP3_Sound* pSound) {
  if (IsValidMP3(pSound)) pSound->Stop();
}

void CRXSound_Mgr::SetMP3SoundVol(CRXSound_MP3_Sound* pSound, float fVolume) {
  if (IsValidMP3(pSound)) pSound->SetVolume(fVolume);
}

// Restarts the sounds whose play request still stands. StopWave leaves it set on looping sounds
// and PauseWave on every sound, while a sound's own Stop or Pause clears it.
void CRXSound_Mgr::PlayWave() {
  m_bPlayWave = 1;
  for (CRXSound_WAV_Sound* p : m_WaveSounds) p->Play_Global();
}

// One-shot sounds kill themselves here, but that only marks them, so the list does not change
// under the loop.
void CRXSound_Mgr::StopWave() {
  m_bPlayWave = 0;
  for (CRXSound_WAV_Sound* p : m_WaveSounds) p->Stop_Global();
}

// Unlike with StopWave, one-shot sounds survive: being held, they are kept by Process, and
// PlayWave resumes them where they paused.
void CRXSound_Mgr::PauseWave() {
  m_bPlayWave = 0;
  for (CRXSound_WAV_Sound* p : m_WaveSounds) p->Pause_Global();
}

void CRXSound_Mgr::PlayMP3() {
  m_bPlayMP3 = 1;
  for (CRXSound_MP3_Sound* p : m_MP3Sounds) p->Play_Global();
}

void CRXSound_Mgr::StopMP3() {
  m_bPlayMP3 = 0;
  for (CRXSound_MP3_Sound* p : m_MP3Sounds) p->Stop_Global();
}

void CRXSound_Mgr::PauseMP3() {
  m_bPlayMP3 = 0;
  for (CRXSound_MP3_Sound* p : m_MP3Sounds) p->Pause_Global();
}

void CRXSound_Mgr::SetWaveVolume(float fVolume) {
  if (!CRXSound::m_pDevice) return;
  m_fWaveVolume = fVolume;
  for (CRXSound_WAV_Sound* p : m_WaveSounds) p->SetVolume(fVolume);
}

// Replaces a volume given to a single stream by SetMP3SoundVol.
void CRXSound_Mgr::SetMP3Volume(float fVolume) {
  if (!CRXSound::m_pDevice) return;
  m_fMP3Volume = fVolume;
  for (CRXSound_MP3_Sound* p : m_MP3Sounds) p->SetVolume(fVolume);
}

void CRXSound_Mgr::UpdateSound(float x, float y, float z) {
  if (!CRXSound::m_pDevice) return;
  // i advances only past a sound that stays, because an erase moves the next one into slot i. With
  // three sounds and the second finished, i stays 1 and meets the former third.
  for (size_t i = 0; i < m_WaveSounds.size();) {
    if (m_WaveSounds[i]->Process(x, y, z)) {
      ++i;
      continue;
    }
    RX_DELETE(m_WaveSounds[i]);
    m_WaveSounds.erase(m_WaveSounds.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (size_t i = 0; i < m_MP3Sounds.size();) {
    if (m_MP3Sounds[i]->Process(x, y, z)) {
      ++i;
      continue;
    }
    RX_DELETE(m_MP3Sounds[i]);
    m_MP3Sounds.erase(m_MP3Sounds.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Wave sounds go before the cached buffers, because OpenAL refuses to delete a buffer still
// attached to a source. Streams delete their own buffers.
void CRXSound_Mgr::Release() {
  for (CRXSound_WAV_Sound* p : m_WaveSounds) RX_DELETE(p);
  m_WaveSounds.clear();
  for (auto& entry : m_WaveBuffers) alDeleteBuffers(1, &entry.second);
  m_WaveBuffers.clear();
  for (CRXSound_MP3_Sound* p : m_MP3Sounds) RX_DELETE(p);
  m_MP3Sounds.clear();
}

// Accepts one fixed chunk order and writes the outputs only once the data id is found. With a
// 16-byte format chunk and no fact chunk the position ends at 40: 12 bytes up to WAVE, 8 for the
// format id and size, 16 of fields, 4 for the data id.
int CRXSound_Mgr::ParseWavFile(CRXKernel_File* pFile, int* pFormat, int* pChannels, int* pBits, int* pRate) {
  if (!pFile) return 0;
  uint32_t riffSize = 0, fmtSize = 0, rate = 0, byteRate = 0;
  uint16_t tag = 0, channels = 0, align = 0, bits = 0, extra = 0;
  if (!ReadId(pFile, "RIFF") || !ReadU32(pFile, &riffSize) || !ReadId(pFile, "WAVE") || !ReadId(pFile, "fmt ")) {
    rxsound::Log(L"CRXSound_Mgr::ParseWavFile: no RIFF/WAVE/fmt header at %u of %u bytes", pFile->Pos(),
                 pFile->Size());
    return 0;
  }
  if (!ReadU32(pFile, &fmtSize) || (fmtSize != 16 && fmtSize != 18)) {
    rxsound::Log(L"CRXSound_Mgr::ParseWavFile: format chunk of %u bytes not supported", fmtSize);
    return 0;
  }
  if (!ReadU16(pFile, &tag) || !ReadU16(pFile, &channels) || !ReadU32(pFile, &rate) || !ReadU32(pFile, &byteRate) ||
      !ReadU16(pFile, &align) || !ReadU16(pFile, &bits) || (fmtSize == 18 && !ReadU16(pFile, &extra))) {
    rxsound::Log(L"CRXSound_Mgr::ParseWavFile: format chunk cut short at %u bytes", pFile->Size());
    return 0;
  }
  char id[4];
  if (!ReadExact(pFile, id, 4)) {
    rxsound::Log(L"CRXSound_Mgr::ParseWavFile: no chunk after the format at %u bytes", pFile->Size());
    return 0;
  }
  // Only a fact chunk may stand between the format and the data; another id fails the data test
  // below.
  if (std::memcmp(id, "fact", 4) == 0) {
    uint32_t factSize = 0;
    // The upper limit keeps the cast to int below from turning negative.
    if (!ReadU32(pFile, &factSize) || factSize < 4 || factSize > pFile->Size() - pFile->Pos() ||
        factSize > 0x7FFFFFFFu) {
      rxsound::Log(L"CRXSound_Mgr::ParseWavFile: fact chunk of %u bytes does not fit", factSize);
      return 0;
    }
    pFile->Read(nullptr, 0, static_cast<int>(factSize), 1);  // moves past the sample count
    if (!ReadExact(pFile, id, 4)) {
      rxsound::Log(L"CRXSound_Mgr::ParseWavFile: no chunk after the fact chunk at %u bytes", pFile->Size());
      return 0;
    }
  }
  if (std::memcmp(id, "data", 4) != 0) {
    rxsound::Log(L"CRXSound_Mgr::ParseWavFile: no data chunk at %u", pFile->Pos() - 4);
    return 0;
  }
  *pFormat = tag;
  *pChannels = channels;
  *pBits = bits;
  *pRate = static_cast<int>(rate);
  return 1;
}

bool CRXSound_Mgr::ReadWavData(CRXKernel_File* pFile, std::vector<unsigned char>& data) {
  uint32_t size = 0;
  if (!ReadU32(pFile, &size)) {
    rxsound::Log(L"CRXSound_Mgr::ReadWavData: no data size at %u bytes", pFile->Size());
    return false;
  }
  const DWORD left = pFile->Size() - pFile->Pos();
  // Tested before the resize, so a wrong size cannot cause a huge allocation.
  if (size > left) {
    rxsound::Log(L"CRXSound_Mgr::ReadWavData: data chunk of %u bytes, only %u left", size, left);
    return false;
  }
  data.resize(size);
  return size == 0 || ReadExact(pFile, data.data(), size);
}

int CRXSound_Mgr::NewWavBuffer(std::wstring path) {
  CRXKernel_FileMgr* pFileMgr = FileMgr();
  CRXKernel_File* pFile = pFileMgr ? pFileMgr->Open(path.c_str()) : nullptr;
  if (!pFile) return 0;
  int format = 0, channels = 0, bits = 0, rate = 0;
  std::vector<unsigned char> data;
  // The order matters: ReadWavData starts at the size field where ParseWavFile leaves the
  // position.
  const bool ok = ParseWavFile(pFile, &format, &channels, &bits, &rate) && ReadWavData(pFile, data);
  pFileMgr->Close(&pFile);
  if (!ok) {
    rxsound::Log(L"CRXSound_Mgr::NewWavBuffer: %s is not a readable wave file", path.c_str());
    return 0;
  }
  ALuint buffer = 0;
  // An error left by an earlier call would otherwise count as a failure of the calls below.
  rxsound::ClearError();
  alGenBuffers(1, &buffer);
  if (rxsound::Failed()) alGenBuffers(1, &buffer);
  // An unsupported layout gives format 0, which OpenAL rejects; the check below then deletes the
  // buffer and nothing is cached.
  alBufferData(buffer, GetWaveEnum(format, channels, static_cast<unsigned short>(bits)), data.data(),
               static_cast<ALsizei>(data.size()), rate);
  if (rxsound::Failed()) {
    alDeleteBuffers(1, &buffer);
    rxsound::ClearError();
    return 0;
  }
  m_WaveBuffers[path] = buffer;
  return 1;
}

int CRXSound_Mgr::GetWaveEnum(int format, int channels, unsigned short bits) {
  // Tag 1 is PCM. Other depths, such as 24 bits, and more than two channels end at the final 0.
  if (format != 1) return 0;
  if (channels == 1) {
    if (bits == 8) return AL_FORMAT_MONO8;
    if (bits == 16) return AL_FORMAT_MONO16;
  } else if (channels == 2) {
    if (bits == 8) return AL_FORMAT_STEREO8;
    if (bits == 16) return AL_FORMAT_STEREO16;
  }
  return 0;
}
