// The skill-play cache.
#include "VLMClient_Table_SkillPlay.h"

#include <boost/format.hpp>

#include "VLMClient_Table_Icons.h"
#include "VLMClient_Table_Reader.h"
#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Table_SkillMgr.h"

// Turns the skill, buff and effect tables into maps from an id to play file names, and parses the
// named files into one cache keyed by file name. Init fills both sides; the getters go from id to
// name and then through Find to the shared description. A failed file stays cached as null, so
// callers get null for it just as for an unknown id. The skill and buff tables must be loaded
// before Init, and a second Init needs Quit first, because entries already present are kept and
// their files are not read again.
void CVLMClient_Table_SkillPlay::LoadFile(const std::wstring& wstrFile) {
  if (m_mapFiles.count(wstrFile)) return;
  auto data = std::make_shared<CVLMClient_Skill_Data>();
  if (!data->Load(wstrFile)) {
    boost::wformat text(L"%s 填写错误！");
    text.exceptions(boost::io::no_error_bits);
    const std::wstring box = (text % wstrFile).str();
    ::MessageBoxW(CVLMClient_Table_Reader::ms_hWndOwner, box.c_str(), box.c_str(), MB_OK);
    // The null is stored under the name too, so the count test at the top stops another parse and
    // another box until Quit empties the cache.
    data.reset();
  }
  m_mapFiles.emplace(wstrFile, std::move(data));
}

bool CVLMClient_Table_SkillPlay::Init(const CVLMClient_Table_BufferMgr& buffers) {
  // A name of one character or none counts as empty.
  auto named = [this](const std::wstring& name) {
    if (name.size() <= 1) return std::wstring();
    LoadFile(name);
    return name;
  };
  for (const auto& entry : CVLMCommon::m_TableSkillMgr.Rows()) {
    const CVLMCommon_Table_Skill* skill = entry.second;
    if (!skill) continue;
    FILES files(named(skill->m_wstrText3), named(skill->m_wstrText5));
    m_mapSkills.emplace(entry.first, std::move(files));
  }
  for (const auto& entry : buffers.Rows()) {
    const std::wstring& play = entry.second->m_wstrPlay;
    if (play == L".") {
      m_mapSkills.emplace(static_cast<DWORD>(entry.first), FILES());
    } else {
      // emplace keeps an existing entry, so a buff whose id equals a skill's id leaves the skill's
      // files in place. The second name of an entry made here is empty, and GetSkillPlay returns
      // null for it.
      m_mapSkills.emplace(static_cast<DWORD>(entry.first), FILES(play, std::wstring()));
      LoadFile(play);
    }
  }
  CVLMClient_Table_Reader reader;
  if (reader.Open(msc_pszItemEffect, msc_dwItemEffectColumns)) {
    while (reader.NextRow()) {
      const DWORD id = static_cast<DWORD>(reader.Int());
      const std::wstring file = reader.Text();
      const float x = reader.Real();
      const float z = reader.Real();
      // The table gives only x and z; y is 0 in every stored offset.
      m_mapItemEffects.emplace(id, ITEMEFFECT(D3DXVECTOR3(x, 0.0f, z), file));
      LoadFile(file);
    }
  }
  if (reader.Open(msc_pszShizhuangEffect, msc_dwShizhuangColumns)) {
    while (reader.NextRow()) {
      const DWORD id = static_cast<DWORD>(reader.Int());
      FASHION files;
      for (std::wstring& f : files) f = reader.Text();
      m_mapFashion.emplace(id, files);
      for (const std::wstring& f : files) LoadFile(f);
    }
  }
  return true;
}

void CVLMClient_Table_SkillPlay::Quit() {
  m_mapSkills.clear();
  m_mapItemEffects.clear();
  m_mapFashion.clear();
  m_mapFiles.clear();  // a play still running keeps its own description
}

CVLMClient_Table_SkillPlay::DATA CVLMClient_Table_SkillPlay::Find(const std::wstring& wstrFile) const {
  const auto it = m_mapFiles.find(wstrFile);
  return it == m_mapFiles.end() ? nullptr : it->second;
}

CVLMClient_Table_SkillPlay::DATA CVLMClient_Table_SkillPlay::GetSkillPlay(DWORD dwID, int nWhich) const {
  const auto it = m_mapSkills.find(dwID);
  if (it == m_mapSkills.end()) return nullptr;
  const std::wstring& name = nWhich == 0 ? it->second.first : it->second.second;
  return name.empty() ? nullptr : Find(name);
}

CVLMClient_Table_SkillPlay::DATA CVLMClient_Table_SkillPlay::GetItemEffect(DWORD dwID, D3DXVECTOR3& vOffset) const {
  const auto it = m_mapItemEffects.find(dwID);
  if (it == m_mapItemEffects.end()) return nullptr;
  const D3DXVECTOR3& offset = it->second.first;
  // Any component counts, along every axis and either way.
  if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) vOffset = offset;
  return Find(it->second.second);
}

CVLMClient_Table_SkillPlay::DATA CVLMClient_Table_SkillPlay::GetFashionEffect(DWORD dwID, int nSlotKind,
                                                                              DWORD dwPlayerTypeID) const {
  const auto it = m_mapFashion.find(dwID);
  if (it == m_mapFashion.end()) return nullptr;
  // Files 0 to 2 belong to Index 1 and files 3 to 5 to every other Index. Within a group, slot
  // kind 4 takes the first, 8 the second and any other kind the third: Index 2 with slot kind 8
  // gives 3 + 1, element 4.
  const size_t base = CVLMCommon_Animal::Index(dwPlayerTypeID) == 1 ? 0 : 3;
  const size_t slot = nSlotKind == 4 ? 0 : nSlotKind == 8 ? 1 : 2;
  return Find(it->second[base + slot]);
}
