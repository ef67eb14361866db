#pragma once
// The skill-play cache: the play files of every skill (shared skill table), buff (buff
// table), item effect ("table/client/ItemEffect.txt") and fashion effect
// ("table/client/ShizhuangEffect.txt"), each parsed once at start-up.
//
// The descriptions are shared: a running play keeps the one it was started with alive
// through its pointer, so the game master's reload (Quit, then Init) never frees a
// description under a play.
#include <windows.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "VLMClient_Skill_Data.h"
#include "d3dx9math.h"

class CVLMClient_Table_BufferMgr;

class CVLMClient_Table_SkillPlay {
public:
  static constexpr const wchar_t* msc_pszItemEffect = L"table/client/ItemEffect.txt";
  static constexpr const wchar_t* msc_pszShizhuangEffect = L"table/client/ShizhuangEffect.txt";
  static constexpr DWORD msc_dwItemEffectColumns = 4;
  static constexpr DWORD msc_dwShizhuangColumns = 7;

  typedef std::shared_ptr<const CVLMClient_Skill_Data> DATA;
  typedef std::pair<std::wstring, std::wstring> FILES;  // first, second play file
  typedef std::pair<D3DXVECTOR3, std::wstring> ITEMEFFECT;
  typedef std::array<std::wstring, 6> FASHION;

  CVLMClient_Table_SkillPlay() {}
  virtual ~CVLMClient_Table_SkillPlay() { Quit(); }
  CVLMClient_Table_SkillPlay(const CVLMClient_Table_SkillPlay&) = delete;
  CVLMClient_Table_SkillPlay& operator=(const CVLMClient_Table_SkillPlay&) = delete;

  // Fills every map from the shared skill table, the buff table and the two effect
  // tables (a missing effect table is skipped) and loads every named play file. True.
  bool Init(const CVLMClient_Table_BufferMgr& buffers);
  // Empties the maps and lets go of every cached description.
  void Quit();
  // Loads a play file into the cache once; a file that fails shows "%s 填写错误！" once
  // and is cached as null.
  void LoadFile(const std::wstring& wstrFile);

  // The description of an id's first (nWhich 0) or second play file; null when the id
  // has no entry, the name is empty or the file failed.
  DATA GetSkillPlay(DWORD dwID, int nWhich) const;
  // The description of an item effect, or null; a non-zero offset of the row is written
  // to vOffset, a zero offset leaves it unchanged.
  DATA GetItemEffect(DWORD dwID, D3DXVECTOR3& vOffset) const;
  // The description of one of a fashion effect's six files, chosen by the slot kind and
  // the player type's Index, or null.
  DATA GetFashionEffect(DWORD dwID, int nSlotKind, DWORD dwPlayerTypeID) const;

  // The cached description of a file name (null when absent or failed).
  DATA Find(const std::wstring& wstrFile) const;
  size_t FileCount() const { return m_mapFiles.size(); }
  const std::map<DWORD, FILES>& Skills() const { return m_mapSkills; }

private:
  std::map<DWORD, FILES> m_mapSkills;        // skills and buffs
  std::map<DWORD, ITEMEFFECT> m_mapItemEffects;
  std::map<DWORD, FASHION> m_mapFashion;
  std::map<std::wstring, DATA> m_mapFiles;  // null: the file failed
};
