/*
 * Reads and writes a map's music records and turns its sound points into looping positional wave
 * sounds. Load fills the records only; LoadSound then creates the sounds in m_Mgr, which owns
 * them, while the records just point to them. Update has to run regularly for gains, stream
 * refills and freeing. The play and stop methods set the map's switch and the manager's switch
 * together, then act on every sound in the manager's list.
 */
#include "VLMMapMusic_Mgr.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXSound_Local.h"
#include "RXSound_MP3_Sound.h"
#include "RXSound_WAV_Sound.h"

namespace {

constexpr uint32_t MUSIC_VERSION = 100000;
// Bytes of a point without its path.
constexpr uint32_t POINT_FIXED = 4 * 4 + 4;

// A bounded reader over an opened file: every read checks the bytes left first.
class CReader {
public:
  // The file is borrowed: Load opens and closes it.
  explicit CReader(CRXKernel_File* pFile) : m_pFile(pFile) {}
  uint32_t Left() const { return m_pFile->Size() - m_pFile->Pos(); }
  bool Bytes(void* p, uint32_t n) { return n <= Left() && m_pFile->Read(p, n, 0, 1) == n; }
  bool U32(uint32_t* v) {
    unsigned char b[4];
    if (!Bytes(b, 4)) return false;
    *v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
  }
  // Copies the bit pattern, so a value saved by PutF32 comes back exactly.
  bool F32(float* v) {
    uint32_t bits = 0;
    if (!U32(&bits)) return false;
    std::memcpy(v, &bits, 4);
    return true;
  }
  // A length-prefixed UTF-16 text.
  bool Text(std::wstring* out) {
    uint32_t units = 0;
    // Dividing the bytes left, rather than doubling units, keeps a huge length from wrapping. With
    // 10 bytes left, 5 units pass and 6 fail, so units * 2 below fits as well.
    if (!U32(&units) || units > Left() / 2) return false;
    std::vector<unsigned char> raw(size_t(units) * 2);
    if (units && !Bytes(raw.data(), units * 2)) return false;
    std::u16string text(units, u'\0');
    for (uint32_t i = 0; i < units; ++i) text[i] = char16_t(raw[2 * i] | raw[2 * i + 1] << 8);
    *out = tzp::Utf16ToWide(text);
    return true;
  }

private:
  CRXKernel_File* m_pFile;
};

// Lowest byte first, as CReader::U32 expects: 100000 is written as A0 86 01 00 (hex).
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

void PutF32(std::string& out, float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, 4);
  PutU32(out, bits);
}

// The length counts UTF-16 units, not characters, so a surrogate pair counts as 2.
void PutText(std::string& out, const std::wstring& text) {
  const std::u16string units = tzp::WideToUtf16(text);
  PutU32(out, static_cast<uint32_t>(units.size()));
  for (char16_t u : units) {
    out.push_back(char(u & 0xFF));
    out.push_back(char(u >> 8));
  }
}

}  // namespace

CVLMMapMusic_Single::CVLMMapMusic_Single() : m_vPos(0.0f, 0.0f, 0.0f), m_fRadius(0.0f), m_pSound(nullptr) {}

CVLMMapMusic_BackMusic::CVLMMapMusic_BackMusic() : m_pSound(nullptr) {}

// Only forgets the stream; freeing it is left to the manager that made it.
void CVLMMapMusic_BackMusic::Release() {
  m_strPath.clear();
  m_pSound = nullptr;
}

CVLMMapMusic_Mgr::CVLMMapMusic_Mgr() : m_bPlayMP3(0), m_bPlayWav(0) {}

// Nothing to do here: the destructor of m_Mgr releases the sounds.
CVLMMapMusic_Mgr::~CVLMMapMusic_Mgr() {}

void CVLMMapMusic_Mgr::Load(std::wstring path) {
  Release();
  CRXKernel_FileMgr* pFileMgr = CRXKernel_FileMgr::getSingletonPtr();
  CRXKernel_File* pFile = pFileMgr ? pFileMgr->Open(path.c_str()) : nullptr;
  if (!pFile) return;
  CReader in(pFile);
  uint32_t version = 0, hasBack = 0, count = 0;
  const wchar_t* damage = nullptr;
  // The conditions read the file in order, and the first that fails names the damage and skips the
  // rest. The count is tested against the 20 bytes a point takes at least: with 100 bytes left, 5
  // points pass and 6 fail, which also bounds the reserve below.
  if (!in.U32(&version) || !in.U32(&hasBack)) {
    damage = L"header";
  } else if (hasBack == 1 && !in.Text(&m_BackMusic.m_strPath)) {
    damage = L"background path";
  } else if (!in.U32(&count) || count > in.Left() / POINT_FIXED) {
    damage = L"point count";
  } else {
    m_Singles.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      CVLMMapMusic_Single single;
      if (!in.F32(&single.m_vPos.x) || !in.F32(&single.m_vPos.y) || !in.F32(&single.m_vPos.z) ||
          !in.F32(&single.m_fRadius) || !in.Text(&single.m_strPath)) {
        // The point cut short is dropped; the complete ones before it stay.
        damage = L"point";
        break;
      }
      m_Singles.push_back(single);
    }
  }
  if (damage) {
    rxsound::Log(L"CVLMMapMusic_Mgr::Load: %s: %s does not fit in %u bytes (%u points kept)", path.c_str(), damage,
                 pFile->Size(), static_cast<unsigned>(m_Singles.size()));
  }
  pFileMgr->Close(&pFile);
}

// Builds the whole file in memory first, so the disk is touched by a single write.
bool CVLMMapMusic_Mgr::Save(std::wstring path) {
  std::string out;
  PutU32(out, MUSIC_VERSION);
  if (m_BackMusic.m_strPath.empty()) {
    PutU32(out, 0);
  } else {
    PutU32(out, 1);
    PutText(out, m_BackMusic.m_strPath);
  }
  PutU32(out, static_cast<uint32_t>(m_Singles.size()));
  for (const CVLMMapMusic_Single& single : m_Singles) {
    PutF32(out, single.m_vPos.x);
    PutF32(out, single.m_vPos.y);
    PutF32(out, single.m_vPos.z);
    PutF32(out, single.m_fRadius);
    PutText(out, single.m_strPath);
  }
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (!f) {
    rxsound::Log(L"CVLMMapMusic_Mgr::Save: cannot create %s", path.c_str());
    return false;
  }
  const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // Buffered bytes may reach the disk only at the close, so its result counts too. It is a
  // statement of its own so that the file is closed even after a short write.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    rxsound::Log(L"CVLMMapMusic_Mgr::Save: cannot write %s", path.c_str());
    return false;
  }
  return true;
}

// Needs the points from Load. Each call makes new sounds, so call it once per loaded map.
void CVLMMapMusic_Mgr::LoadSound() {
  for (CVLMMapMusic_Single& single : m_Singles) {
    // Made without playing, so the position is set before the start. A source never started is not
    // in the stopped state, so UpdateSound keeps it.
    single.m_pSound = m_Mgr.CreateWaveSound(single.m_strPath, 1, 0);
    if (!single.m_pSound) continue;
    single.m_pSound->Set3DPosition(single.m_vPos.x, single.m_vPos.y, single.m_vPos.z, single.m_fRadius);
    if (m_bPlayWav) single.m_pSound->Play();
  }
}

// The records go along with the sounds, as their m_pSound pointers would otherwise outlive them.
void CVLMMapMusic_Mgr::Release() {
  m_BackMusic.Release();
  m_Singles.clear();
  m_Mgr.Release();
}

void CVLMMapMusic_Mgr::Update(D3DXVECTOR3 vListener) { m_Mgr.UpdateSound(vListener.x, 0.0f, vListener.z); }

// Uses Play, not the manager's PlayWave: Play_Global skips sounds without a play request, and both
// LoadSound and StopWav leave them without one. The manager's switch must be set first, because
// Play tests it.
void CVLMMapMusic_Mgr::PlayWav() {
  m_bPlayWav = 1;
  m_Mgr.m_bPlayWave = 1;
  for (CRXSound_WAV_Sound* p : m_Mgr.m_WaveSounds) p->Play();
}

// Stop holds one-shot sounds too, where the manager's StopWave would kill them.
void CVLMMapMusic_Mgr::StopWav() {
  m_bPlayWav = 0;
  m_Mgr.m_bPlayWave = 0;
  for (CRXSound_WAV_Sound* p : m_Mgr.m_WaveSounds) p->Stop();
}

// Reaches the streams a caller made through m_Mgr.
void CVLMMapMusic_Mgr::PlayMP3() {
  m_bPlayMP3 = 1;
  m_Mgr.m_bPlayMP3 = 1;
  for (CRXSound_MP3_Sound* p : m_Mgr.m_MP3Sounds) p->Play();
}

// With the manager's switch off, CreateMP3Sound also makes new streams silent until they are
// played.
void CVLMMapMusic_Mgr::StopMP3() {
  m_bPlayMP3 = 0;
  m_Mgr.m_bPlayMP3 = 0;
  for (CRXSound_MP3_Sound* p : m_Mgr.m_MP3Sounds) p->Stop();
}
