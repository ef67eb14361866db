/*
 * Adds water, fog values, ground sampling and background music to the scene that
 * CVLMClient_Core_Map loads and streams. LoadMapSound fills two music tables keyed by map id, and
 * LoadScene reads them at its end, so they must be filled before a map loads for that map to get
 * its table music. LoadScene runs the base load first, then builds the water, sets the fog and
 * picks the streams. Each frame, Process lets the base class work on the blocks and then advances
 * the music states, while DrawWater draws the meshes of the blocks in m_vecVisibleBlocks. The
 * ground and water queries only read what the last load left.
 */
#include "VLMClient_Map.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "RXGraphics.h"
#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "RXSound_MP3_Sound.h"
#include "VLMClient_Table_Reader.h"
#include "VLMClient_Table_Xml.h"
#include "VLMClient_WaterEffect.h"
#include "VLMCommon_Table_Map.h"

namespace {

// Divisor that turns the map's fog distances into the fractions kept in m_fFogStartDepth and
// m_fFogEndDepth: a distance of 200 becomes about 0.5.
constexpr float kDepthRange = 399.89f;

// Default hooks, so that UpdateMapMusic can call both without a null test; while they answer false
// the music never leaves state 0.
bool NoNPC(DWORD) { return false; }
bool NotRiding() { return false; }

}  // namespace

CVLMClient_Map::CVLMClient_Map()
    : m_pfnNPCInView(NoNPC),
      m_pfnHeroRiding(NotRiding),
      m_bShaderModel3(1),
      m_bGM(0),
      m_fWaterLevel(0.0f),
      m_fFogColor{0.0f, 0.0f, 0.0f, 1.0f},
      m_fFogStartDepth(0.0f),
      m_fFogEndDepth(0.0f),
      m_dwSkillPermission(0),
      m_dwMusicState(0),
      m_dMusicTime(0.0),
      m_bMusicEntered(0),
      m_pNormalMusic(nullptr),
      m_pSpecialMusic(nullptr),
      m_fWaveOffset{{0.0f, 0.0f}, {0.0f, 0.0f}} {}

CVLMClient_Map::~CVLMClient_Map() { CVLMClient_Map::Release(); }

// The water meshes are owned here: LoadWater makes them with RX_NEW and keeps raw pointers, so
// they must be deleted before the map of them is cleared.
void CVLMClient_Map::Release() {
  m_Water.Release();
  m_vecWaterCells.clear();
  for (auto& mesh : m_WaterMeshes) RX_DELETE(mesh.second);
  m_WaterMeshes.clear();
  CVLMClient_Core_Map::Release();
}

// Returns 1 on success or when the scene is kept, and 0 when the base load fails, in which case
// water, fog and music are not set up.
int CVLMClient_Map::LoadScene(DWORD dwMapID, DWORD dwValue) {
  const DWORD cur = m_dwMapID;
  // Maps 6666 and 6667 count as one scene: going from one to the other keeps the terrain, water,
  // fog and music as they are, and m_dwMapID as well. Only the value changes. Map id 0 means
  // nothing is loaded, so it never matches itself here.
  if ((dwMapID == cur && cur != 0) || (cur == 6666 && dwMapID == 6667) || (cur == 6667 && dwMapID == 6666)) {
    m_dwValue = dwValue;
    return 1;
  }
  if (CVLMClient_Core_Map::LoadScene(dwMapID, dwValue) == 0) return 0;
  m_dwSkillPermission = m_pTableMap != nullptr && m_pTableMap->m_bSwitch[1] ? 1 : 0;

  m_strWaterPath = m_pTableMap != nullptr ? m_pTableMap->m_wstrWaterPath : std::wstring();
  LoadWater(m_strBasePath + L".water", m_strWaterPath);

  // Device fog, and the values the effect hooks read.
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  // Fog is switched off first, so a map without fog does not inherit the device fog of the map
  // before it.
  if (graphics != nullptr) graphics->Fog(0, 0.0f, 0.0f, 0);
  if (m_MapInfo.m_dwFogOn != 0 && m_bShaderModel3 != 0) {
    if (graphics != nullptr) graphics->Fog(1, m_MapInfo.m_fFogStart, m_MapInfo.m_fFogEnd, m_MapInfo.m_dwFogColor);
    const DWORD c = m_MapInfo.m_dwFogColor;
    // The colour holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; its top byte is
    // ignored and alpha is fixed at 1. For example 0x00FF8000 gives 1.0, about 0.502 and 0.0.
    m_fFogColor[0] = ((c >> 16) & 0xFF) / 255.0f;
    m_fFogColor[1] = ((c >> 8) & 0xFF) / 255.0f;
    m_fFogColor[2] = (c & 0xFF) / 255.0f;
    m_fFogColor[3] = 1.0f;
    m_fFogStartDepth = m_MapInfo.m_fFogStart / kDepthRange;
    m_fFogEndDepth = m_MapInfo.m_fFogEnd / kDepthRange;
  }

  m_MapMusic.Load(m_strBasePath + L".music");
  m_MapMusic.LoadSound();
  SelectMapMusic();
  return 1;
}

void CVLMClient_Map::LoadWater(const std::wstring& strFile, const std::wstring& strSurface) {
  for (auto& mesh : m_WaterMeshes) RX_DELETE(mesh.second);
  m_WaterMeshes.clear();
  // A missing file leaves no water.
  const int cols = std::max(0, m_MapInfo.m_nBlockCol);
  // One cell list per block, row after row. They are emptied before the file is tried, so without
  // a water file IsInWater finds no cell, whatever level an earlier map left.
  m_vecWaterCells.assign(static_cast<size_t>(cols) * static_cast<size_t>(std::max(0, m_MapInfo.m_nBlockRow)), {});
  if (m_Water.Load(strFile.c_str()) == 0) return;
  // The file's DWORD carries the bits of a float, so they are copied and not converted as a
  // number.
  std::memcpy(&m_fWaterLevel, &m_Water.m_dwValue, sizeof(float));
  for (size_t i = 0; i < m_Water.m_vecPolygons.size() && i < m_vecWaterCells.size(); ++i) {
    for (const D3DXVECTOR2& p : m_Water.m_vecPolygons[i]) {
      // Converting a float that is not finite or too large to int is undefined, so such points are
      // dropped before the cast.
      if (std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < 1e6f && std::fabs(p.y) < 1e6f) {
        m_vecWaterCells[i].emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
      }
    }
  }
  for (size_t i = 0; i < m_vecWaterCells.size(); ++i) {
    if (m_vecWaterCells[i].empty()) continue;
    CVLMClient_WaterEffect* mesh = RX_NEW(CVLMClient_WaterEffect, 1);
    if (mesh->Build(m_vecWaterCells[i], m_fWaterLevel, strSurface) == 0) {
      RX_DELETE(mesh);
      continue;
    }
    // The key is (column, row), the reverse of i = row * cols + column: with 10 columns, block 23
    // becomes (3, 2). With no columns the lists are empty and this division is never reached.
    m_WaterMeshes[{static_cast<int>(i % cols), static_cast<int>(i / cols)}] = mesh;
  }
}

void CVLMClient_Map::Process(double dt, const D3DXVECTOR3* pFocus) {
  CVLMClient_Core_Map::Process(dt, pFocus);
  UpdateMapMusic(dt);
}

// Each call moves the waves on by dt, so it belongs once in a frame. The offsets go into statics
// shared by all water meshes and must be set before the first Draw.
void CVLMClient_Map::DrawWater(double dt) {
  const float h = static_cast<float>(dt) / 2.0f;
  const float step[2][2] = {{0.05f, 0.08f}, {-0.02f, 0.1f}};
  for (int w = 0; w < 2; ++w) {
    for (int a = 0; a < 2; ++a) {
      // Half of dt is used: with dt 0.02, h is 0.01 and the first offset grows by 0.0005. An
      // offset that reaches 1 or -1 starts again at 0.
      m_fWaveOffset[w][a] += step[w][a] * h;
      if (m_fWaveOffset[w][a] >= 1.0f || m_fWaveOffset[w][a] <= -1.0f) m_fWaveOffset[w][a] = 0.0f;
      CVLMClient_WaterEffect::ms_fWaveOffset[w][a] = m_fWaveOffset[w][a];
    }
  }
  for (const auto& block : m_vecVisibleBlocks) {
    auto mesh = m_WaterMeshes.find(block);
    if (mesh != m_WaterMeshes.end()) mesh->second->Draw();
  }
}

// Answers 1 when the point is at or below the water level and its whole-number cell is listed for
// its block. With a block size of 32, the point x 40.7, z 5.2 lies in block (1, 0) and is looked
// up as cell (40, 5), cut to integers just as LoadWater stored the cells.
int CVLMClient_Map::IsInWater(float x, float y, float z) {
  if (y > m_fWaterLevel) return 0;
  const float bs = m_MapInfo.m_fBlockSize;
  // Written as a negated comparison so that a NaN block size is refused along with zero and
  // negative ones; the range test keeps the casts below defined.
  if (!(bs > 0.0f) || !std::isfinite(x) || !std::isfinite(z) || std::fabs(x) > 1e6f || std::fabs(z) > 1e6f) return 0;
  const int bx = static_cast<int>(x / bs), bz = static_cast<int>(z / bs);
  if (bx < 0 || bz < 0 || bx >= m_MapInfo.m_nBlockCol || bz >= m_MapInfo.m_nBlockRow) return 0;
  const size_t n = static_cast<size_t>(bz) * m_MapInfo.m_nBlockCol + bx;
  if (n >= m_vecWaterCells.size()) return 0;
  const std::pair<int, int> cell(static_cast<int>(x), static_cast<int>(z));
  const auto& cells = m_vecWaterCells[n];
  return std::find(cells.begin(), cells.end(), cell) != cells.end() ? 1 : 0;
}

namespace {

// Cell, weights and the four vertex numbers of a ground sample; false without ground data.
bool GroundSample(const CVLMCommon_MapInfo& info, size_t count, float x, float z, size_t v[4], float w[4]) {
  const float cs = info.m_fGridSize;
  if (!(cs > 0.0f) || info.m_nGridCol <= 0 || info.m_nGridRow <= 0) return false;
  // Refuses a height or normal table shorter than the vertex grid, since the vertex numbers below
  // index it without further checks.
  if (count < static_cast<size_t>(info.m_nVertexCol) * info.m_nVertexRow) return false;
  if (!std::isfinite(x) || !std::isfinite(z)) return false;
  float fc = x / cs, fr = z / cs;
  int c, r;
  // A position outside the grid is moved into the first or last cell, so c and r stay within 0 to
  // the cell count less one.
  if (fc < 0.0f) {
    c = 0;
    x = 0.0f;
  } else if (fc >= static_cast<float>(info.m_nGridCol)) {
    c = info.m_nGridCol - 1;
    x = c * cs;
  } else {
    c = static_cast<int>(fc);
  }
  if (fr < 0.0f) {
    r = 0;
    z = 0.0f;
  } else if (fr >= static_cast<float>(info.m_nGridRow)) {
    r = info.m_nGridRow - 1;
    z = r * cs;
  } else {
    r = static_cast<int>(fr);
  }
  // Fractions within the cell. With a cell size of 2 and 10 vertices a row, x 5 and z 2.5 give c
  // 2, r 1, ax 0.5 and az 0.25: vertices 12, 13, 22 and 23 with weights 0.375, 0.375, 0.125 and
  // 0.125, which sum to 1.
  const float ax = (x - c * cs) / cs, az = (z - r * cs) / cs;
  const size_t vc = static_cast<size_t>(info.m_nVertexCol);
  v[0] = r * vc + c;
  v[1] = v[0] + 1;
  v[2] = v[0] + vc;
  v[3] = v[2] + 1;
  w[0] = (1 - az) * (1 - ax);
  w[1] = (1 - az) * ax;
  w[2] = az * (1 - ax);
  w[3] = az * ax;
  return true;
}

}  // namespace

// Blends the heights of the cell's four vertices; 0 when there is no ground data or the position
// is not finite.
float CVLMClient_Map::GetGroundHeight(float x, float z) {
  size_t v[4];
  float w[4];
  const std::vector<float>& h = m_GroundData.m_vecHeights;
  if (!GroundSample(m_MapInfo, h.size(), x, z, v, w)) return 0.0f;
  return h[v[0]] * w[0] + h[v[1]] * w[1] + h[v[2]] * w[2] + h[v[3]] * w[3];
}

// Blends the four vertex normals and normalises the sum, as a blend of unit vectors is generally
// shorter than 1. The result stays straight up without ground data or when the normals cancel out.
void CVLMClient_Map::GetGroundNormal(D3DXVECTOR3* pOut, float x, float z) {
  size_t v[4];
  float w[4];
  const std::vector<D3DXVECTOR3>& n = m_GroundData.m_vecVectors;
  *pOut = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
  if (!GroundSample(m_MapInfo, n.size(), x, z, v, w)) return;
  D3DXVECTOR3 sum = n[v[0]] * w[0] + n[v[1]] * w[1] + n[v[2]] * w[2] + n[v[3]] * w[3];
  if (D3DXVec3Length(&sum) > 0.0f) D3DXVec3Normalize(pOut, &sum);
}

// False only when the file manager is missing or the file does not open. A file that does not
// parse gives true, with both tables left empty by the clearing above.
bool CVLMClient_Map::LoadMapSound() {
  m_SpecialMusic.clear();
  m_MapMusicTable.clear();
  CRXKernel_FileMgr* files = CRXKernel_FileMgr::getSingletonPtr();
  if (files == nullptr) return false;
  CRXKernel_File* file = files->Open(L"table/Client/mapsound.txt");
  if (file == nullptr) return false;
  std::string bytes(file->Size(), '\0');
  if (!bytes.empty()) file->Read(&bytes[0], static_cast<unsigned long>(bytes.size()), 0, 1);
  files->Close(&file);
  TiXmlDocument doc;
  if (!VLMClient_Table::ParseXml(bytes, doc) || doc.RootElement() == nullptr) return true;
  auto text = [](const TiXmlElement* e, const char* name) {
    const char* value = e->Attribute(name);
    return value ? value : "";  // a missing attribute reads as 0 or an empty path
  };
  auto number = [&text](const TiXmlElement* e, const char* name) {
    // Read as 64 bits and cut to 32, so ids above 2147483647 keep their value.
    return static_cast<DWORD>(static_cast<uint32_t>(_atoi64(text(e, name))));
  };
  for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
    std::wstring path;
    CRXKernel_String::Ansi2Unicode(text(e, "Path"), path);
    if (VLMClient_Table::IsName(e, "Sound")) {
      CSpecialMusic entry;
      entry.dwNPC1 = number(e, "NPC1");
      entry.dwNPC2 = number(e, "NPC2");
      entry.strPath = path;
      m_SpecialMusic.emplace(number(e, "Type"), entry);
    } else if (VLMClient_Table::IsName(e, "MapSound")) {
      CMapMusic entry;
      const double vol = VLMClient_Table::AtoF(text(e, "MAXVOL"));
      // The volume is held within 0 to 1, so 1.5 becomes 1; a value that is not finite becomes 0.
      entry.fMaxVolume = static_cast<float>(std::isfinite(vol) ? std::max(0.0, std::min(1.0, vol)) : 0.0);
      entry.strPath = path;
      m_MapMusicTable.emplace(number(e, "Type"), entry);
    }
  }
  // With this switch on, a reload reaches the streams already made for the current map; otherwise
  // the new volume applies from the next map load.
  if (m_bGM != 0) {
    auto it = m_MapMusicTable.find(m_dwMapID);
    if (it != m_MapMusicTable.end()) {
      for (CRXSound_MP3_Sound* s : m_MapMusic.m_Mgr.m_MP3Sounds) {
        s->m_fMaxVolume = it->second.fMaxVolume;
        s->SetVolume(m_MapMusic.m_Mgr.m_fMP3Volume);
      }
    }
  }
  return true;
}

// The pointer leads into the table, so it is valid only until LoadMapSound clears it; null when
// the type has no entry.
const CVLMClient_Map::CMapMusic* CVLMClient_Map::FindMapSound(DWORD dwType) const {
  auto it = m_MapMusicTable.find(dwType);
  return it != m_MapMusicTable.end() ? &it->second : nullptr;
}

// The flag outlasts the call: SelectMapMusic reads it to decide whether the next map's stream
// starts playing at once.
void CVLMClient_Map::EnableMusic(int bOn) {
  m_MapMusic.m_bPlayMP3 = bOn != 0;
  if (bOn != 0) {
    m_MapMusic.PlayMP3();
  } else {
    m_MapMusic.StopMP3();
  }
}

void CVLMClient_Map::EnableWav(int bOn) {
  m_MapMusic.m_bPlayWav = bOn != 0;
  if (bOn != 0) {
    m_MapMusic.PlayWav();
  } else {
    m_MapMusic.StopWav();
  }
}

// Drops the previous map's stream pointers and puts the music states back to their start before
// choosing streams for the current map id.
void CVLMClient_Map::SelectMapMusic() {
  m_pNormalMusic = nullptr;
  m_pSpecialMusic = nullptr;
  m_dwMusicState = 0;
  m_dMusicTime = 0.0;
  m_bMusicEntered = 0;
  CRXSound_Mgr& mgr = m_MapMusic.m_Mgr;
  // The map's streams are made at the end of its load: three frames (about 80 ms) queued
  // then carry a stream that plays at once to the next sound update, which primes the rest;
  // a stream played later is primed whole when it starts.
  const int prime = CRXSound_MP3_Sound::ms_nCreatePrime;
  CRXSound_MP3_Sound::ms_nCreatePrime = 3;
  auto music = m_MapMusicTable.find(m_dwMapID);
  if (music != m_MapMusicTable.end()) {
    m_pNormalMusic = mgr.CreateMP3Sound(music->second.strPath, 1, m_MapMusic.m_bPlayMP3 != 0 ? 1 : 0);
    if (m_pNormalMusic != nullptr) {
      m_pNormalMusic->m_fMaxVolume = music->second.fMaxVolume;
      m_pNormalMusic->SetVolume(mgr.m_fMP3Volume);
    }
  }
  auto special = m_SpecialMusic.find(m_dwMapID);
  if (special != m_SpecialMusic.end() && !mgr.m_MP3Sounds.empty()) {
    // On a map with special music, the normal music is the first stream in the manager's list,
    // which may be another one than the stream made above.
    m_pNormalMusic = mgr.m_MP3Sounds.front();
    m_pSpecialMusic = mgr.CreateMP3Sound(special->second.strPath, 1, 0);
    // The special stream is made silent and held until UpdateMapMusic reaches state 1.
    if (m_pSpecialMusic != nullptr) m_pSpecialMusic->m_bNoPlay = 1;
  }
  // The setting is static and shared by all streams, so it is put back; an early return added
  // above would have to restore it too.
  CRXSound_MP3_Sound::ms_nCreatePrime = prime;
}

// Switches between normal and special music. State 0 waits for the trigger, state 1 plays the
// special music, and state 2 lets it go before returning to 0. The trigger is one of two NPCs in
// view on maps 20003 and 20006, and the hero riding on map 4; other maps are left alone even with
// a table entry.
void CVLMClient_Map::UpdateMapMusic(double dt) {
  auto special = m_SpecialMusic.find(m_dwMapID);
  if (special == m_SpecialMusic.end()) return;
  CRXSound_Mgr& mgr = m_MapMusic.m_Mgr;
  const float v = mgr.m_fMP3Volume;
  // Read before dt is added at the end, so the first update in a new state sees the dt of the
  // update that entered it: with 0.016 the first fade step is at 0.984 of the volume.
  const float t = static_cast<float>(m_dMusicTime);
  // The streams belong to the manager, so each pointer is checked against it before use.
  auto valid = [&mgr](CRXSound_MP3_Sound* s) { return s != nullptr && mgr.IsValidMP3(s) != 0; };
  auto hold = [&](CRXSound_MP3_Sound* s, int on) {
    if (valid(s)) s->m_bNoPlay = on;
  };
  const bool npcMap = m_dwMapID == 20003 || m_dwMapID == 20006;
  if (!npcMap && m_dwMapID != 4) return;
  bool present;
  if (npcMap) {
    present = m_pfnNPCInView(special->second.dwNPC1) || m_pfnNPCInView(special->second.dwNPC2);
  } else {
    present = m_pfnHeroRiding();
  }
  switch (m_dwMusicState) {
    case 0:
      if (present) {
        m_dwMusicState = 1;
        m_dMusicTime = 0.0;
        m_bMusicEntered = 0;
      }
      hold(m_pSpecialMusic, 1);
      break;
    case 1:
      if (npcMap) {
        // The special music comes in while the normal music fades out over one second.
        if (t <= 1.0f) {
          if (valid(m_pNormalMusic)) mgr.SetMP3SoundVol(m_pNormalMusic, v * (1.0f - t));
          if (valid(m_pSpecialMusic)) {
            m_pSpecialMusic->m_bNoPlay = 0;
            mgr.PlayMP3Sound(m_pSpecialMusic);
          }
        } else {
          if (valid(m_pNormalMusic)) {
            mgr.StopMP3Sound(m_pNormalMusic);
            m_pNormalMusic->m_bNoPlay = 1;
          }
        }
      } else if (m_bMusicEntered == 0) {
        if (valid(m_pNormalMusic)) {
          m_pNormalMusic->m_bNoPlay = 1;
          mgr.StopMP3Sound(m_pNormalMusic);
        }
        if (valid(m_pSpecialMusic)) {
          m_pSpecialMusic->m_bNoPlay = 0;
          mgr.PlayMP3Sound(m_pSpecialMusic);
          mgr.SetMP3SoundVol(m_pSpecialMusic, v);
        }
      }
      m_bMusicEntered = 1;
      // Checked after the work above, so state 1 acts at least once even when the trigger lasts a
      // single frame. The normal music returns at full volume at once, with no fade in.
      if (!present) {
        m_dwMusicState = 2;
        m_dMusicTime = 0.0;
        m_bMusicEntered = 0;
        if (valid(m_pNormalMusic)) {
          m_pNormalMusic->m_bNoPlay = 0;
          mgr.PlayMP3Sound(m_pNormalMusic);
          mgr.SetMP3SoundVol(m_pNormalMusic, v);
        }
      }
      break;
    // The trigger is not looked at here: an NPC that returns while the special music fades is
    // noticed only in state 0, more than a second after it left.
    case 2:
      if (npcMap) {
        if (t <= 1.0f) {
          if (valid(m_pSpecialMusic)) mgr.SetMP3SoundVol(m_pSpecialMusic, v * (1.0f - t));
        } else if (valid(m_pSpecialMusic)) {
          mgr.StopMP3Sound(m_pSpecialMusic);
        }
      } else if (valid(m_pSpecialMusic)) {
        mgr.StopMP3Sound(m_pSpecialMusic);
      }
      if (t > 1.0f) {
        m_dwMusicState = 0;
        hold(m_pSpecialMusic, 1);
      }
      break;
    default:
      m_dwMusicState = 0;
      break;
  }
  m_dMusicTime += dt;
}
