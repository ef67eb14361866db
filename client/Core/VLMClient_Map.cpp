#include "VLMClient_Map.h"

#include <sstream>
#include <vector>

#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_String.h"

CVLMClient_Map::CVLMClient_Map() : m_fWaveOffset{0.0f, 0.0f} {}

CVLMClient_Map::~CVLMClient_Map() {}

void CVLMClient_Map::DrawWater(double dt) {
  m_fWaveOffset[0] += static_cast<float>(dt) * 0.01f;
  m_fWaveOffset[1] += static_cast<float>(dt) * 0.02f;
  if (m_fWaveOffset[0] > 1.0f) m_fWaveOffset[0] -= 1.0f;
  if (m_fWaveOffset[1] > 1.0f) m_fWaveOffset[1] -= 1.0f;
}

bool CVLMClient_Map::LoadMapSound() {
  m_MapSounds.clear();
  CRXKernel_FileMgr* files = CRXKernel_FileMgr::getSingletonPtr();
  if (files == nullptr) return false;
  CRXKernel_File* file = files->Open(L"table/Client/mapsound.txt");
  if (file == nullptr) return false;
  std::vector<char> bytes(file->Size());
  if (!bytes.empty()) file->Read(bytes.data(), static_cast<unsigned long>(bytes.size()), 0, 1);
  files->Close(&file);
  std::istringstream lines(std::string(bytes.begin(), bytes.end()));
  std::string line;
  bool header = true;
  while (std::getline(lines, line)) {
    if (header) {
      header = false;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream cells(line);
    std::string type, volume, path;
    if (!std::getline(cells, type, '\t') || !std::getline(cells, volume, '\t') || !std::getline(cells, path, '\t')) {
      continue;
    }
    CMapSound sound;
    sound.dwType = static_cast<DWORD>(std::strtoul(type.c_str(), nullptr, 10));
    sound.fMaxVolume = std::strtof(volume.c_str(), nullptr);
    CRXKernel_String::Ansi2Unicode(path.c_str(), sound.strPath);
    m_MapSounds.push_back(sound);
  }
  return true;
}

const CVLMClient_Map::CMapSound* CVLMClient_Map::FindMapSound(DWORD dwType) const {
  for (const CMapSound& sound : m_MapSounds) {
    if (sound.dwType == dwType) return &sound;
  }
  return nullptr;
}

void CVLMClient_Map::EnableMusic(int bOn) {
  m_MapMusic.m_bPlayMP3 = bOn != 0;
  if (bOn != 0) {
    m_MapMusic.PlayMP3();
  } else {
    m_MapMusic.StopMP3();
  }
}

void CVLMClient_Map::EnableSound(int bOn) {
  m_MapMusic.m_bPlayWav = bOn != 0;
  if (bOn != 0) {
    m_MapMusic.PlayWav();
  } else {
    m_MapMusic.StopWav();
  }
}

int CVLMClient_Map::LoadScene(DWORD dwMapID, DWORD dwInstanceID) {
  const bool frontEnd = (m_dwMapID == msc_dwLoginMapID && dwMapID == msc_dwRoleMapID) ||
                        (m_dwMapID == msc_dwRoleMapID && dwMapID == msc_dwLoginMapID);
  if (frontEnd) {
    m_dwInstanceID = dwInstanceID;
    return 1;
  }
  return CVLMClient_Core_Map::LoadScene(dwMapID, dwInstanceID);
}

void CVLMClient_Map::Release() {
  m_MapMusic.Release();
  CVLMClient_Core_Map::Release();
}
