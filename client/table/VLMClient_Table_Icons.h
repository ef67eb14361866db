#pragma once
// The icon and description tables: buffs ("Buffer.txt"), chat emoticons ("Smiles.txt"),
// meridian points ("JingMaiRes.txt"), guild skills ("GuildSkillRes.txt") and the items
// of the feng-ling feature ("fengLingRes.txt"), all under "table/client/". An icon is a
// narrow texture file name and an index; the GUI draws cell twice the index.
#include <string>

#include "VLMClient_Table_RowMap.h"

class CVLMClient_Table_Buffer {
public:
  static constexpr DWORD msc_dwColumns = 6;
  typedef std::map<int, CVLMClient_Table_Buffer*> ROWS;
  virtual ~CVLMClient_Table_Buffer() {}
  // Repeated ids: the later row replaces the earlier.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nID = 0;
  std::wstring m_wstrName;
  std::wstring m_wstrDesc;
  std::string m_strIcon;
  int m_nIconIndex = 0;
  std::wstring m_wstrPlay;  // skill-play file while the buff lasts; "." none
};

class CVLMClient_Table_BufferMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_Buffer> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/Buffer.txt";
  bool Init() { return CVLMClient_Table_Buffer::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_Buffer* Query(int nID) const { return VLMClient_Table::Find(m_mapRows, nID); }
};

class CVLMClient_Table_Smiles {
public:
  static constexpr DWORD msc_dwColumns = 6;
  typedef std::map<int, CVLMClient_Table_Smiles*> ROWS;
  virtual ~CVLMClient_Table_Smiles() {}
  // Repeated ids: the later row replaces the earlier. Each row gets its markup.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nID = 0;
  std::wstring m_wstrFile;  // an animated strip
  int m_nStartFrame = 0;
  int m_nEndFrame = 0;
  double m_dInterval = 0.0;
  BYTE m_byGroup = 0;
  // The rich-text piece that shows the emoticon inline between two text runs.
  std::wstring m_wstrMarkup;
};

// Walked in ascending id by the chat and its picker (Rows()).
class CVLMClient_Table_SmilesMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_Smiles> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/Smiles.txt";
  bool Init() { return CVLMClient_Table_Smiles::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_Smiles* Query(int nID) const { return VLMClient_Table::Find(m_mapRows, nID); }
};

class CVLMClient_Table_JingMaiRes {
public:
  static constexpr DWORD msc_dwColumns = 5;
  typedef std::map<int, CVLMClient_Table_JingMaiRes*> ROWS;
  virtual ~CVLMClient_Table_JingMaiRes() {}
  // Repeated ids: a box, then the later row replaces the earlier.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nID = 0;
  std::wstring m_wstrName;
  std::string m_strIcon;
  int m_nIconIndex = 0;
  std::wstring m_wstrDesc;
};

class CVLMClient_Table_JingMaiResMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_JingMaiRes> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/JingMaiRes.txt";
  bool Init() { return CVLMClient_Table_JingMaiRes::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_JingMaiRes* Query(int nID) const { return VLMClient_Table::Find(m_mapRows, nID); }
};

class CVLMClient_Table_GuildSkillRes {
public:
  static constexpr DWORD msc_dwColumns = 6;
  typedef std::map<int, CVLMClient_Table_GuildSkillRes*> ROWS;
  virtual ~CVLMClient_Table_GuildSkillRes() {}
  // Repeated ids: the box "GuildSkill ID 重复%d", then the later row wins.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nIndex = 0;  // faction-skill index, 0 to 4
  std::wstring m_wstrName;
  std::wstring m_wstrText2;
  std::string m_strIcon;
  int m_nIconIndex = 0;
  int m_nRow = 0;  // 1-based row of the skill window's list
};

class CVLMClient_Table_GuildSkillResMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_GuildSkillRes> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/GuildSkillRes.txt";
  bool Init() { return CVLMClient_Table_GuildSkillRes::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_GuildSkillRes* Query(int nIndex) const { return VLMClient_Table::Find(m_mapRows, nIndex); }
};

class CVLMClient_Table_FengLingRes {
public:
  static constexpr DWORD msc_dwColumns = 6;
  typedef std::map<int, CVLMClient_Table_FengLingRes*> ROWS;
  virtual ~CVLMClient_Table_FengLingRes() {}
  // Repeated ids: the box "FengLingRes ID 重复%d", then the later row wins.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nID = 0;
  std::wstring m_wstrName;
  std::wstring m_wstrText2;
  std::string m_strIcon;
  int m_nIconIndex = 0;
  std::wstring m_wstrExtra;  // "." read as empty
};

class CVLMClient_Table_FengLingResMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_FengLingRes> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/fengLingRes.txt";
  bool Init() { return CVLMClient_Table_FengLingRes::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_FengLingRes* Query(int nID) const { return VLMClient_Table::Find(m_mapRows, nID); }
};
