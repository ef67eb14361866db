#pragma once
// The help, tip and talk tables under "table/client/": help pages in a tree ("Help.txt"),
// the daily activity list ("HuoDongTip.txt"), dungeon tips ("CopyTip.txt"), tips of the
// scene-effect dialog ("TipQuest.txt") and scripted NPC talks ("npctalk.txt"). Their
// texts may carry rich-text markup.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VLMClient_Table_RowMap.h"

class CVLMClient_Table_Help {
public:
  static constexpr DWORD msc_dwColumns = 4;
  typedef std::map<WORD, CVLMClient_Table_Help*> ROWS;

  virtual ~CVLMClient_Table_Help() {}
  // Reads the file. A page whose parent is already loaded joins the parent's children.
  // A repeated page id replaces the earlier page, which first leaves its parent's
  // children (its own children stay pages without a parent in the tree).
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  WORD m_wID = 0;
  std::wstring m_wstrTitle;
  WORD m_wParentID = 0;  // 0: a top-level page
  std::wstring m_wstrText;  // "." read as empty; shown wrapped in "<Root>%s</Root>"
  std::vector<CVLMClient_Table_Help*> m_vecChildren;  // in file order
};

class CVLMClient_Table_HelpMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_Help, WORD> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/Help.txt";
  bool Init() { return CVLMClient_Table_Help::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_Help* Query(WORD wID) const { return VLMClient_Table::Find(m_mapRows, wID); }
};

class CVLMClient_Table_HuoDongTip {
public:
  static constexpr DWORD msc_dwColumns = 17;
  typedef std::map<int, CVLMClient_Table_HuoDongTip*> ROWS;

  virtual ~CVLMClient_Table_HuoDongTip() {}
  // Repeated ids: the later row replaces the earlier.
  static bool Load(const wchar_t* pszPath, ROWS& rows);
  // True when column 17 lists the day.
  bool IsOnDay(int nDay) const;

  int m_nID = 0;
  BYTE m_byType = 0;  // 0 on the pages of the list, 1 on the days of m_vecDays
  int m_nActivityID = 0;
  BYTE m_byProgress = 0;
  std::wstring m_wstrName;
  std::wstring m_wstrCount;  // the daily allowance written as a number
  std::wstring m_wstrDetail;
  std::wstring m_wstrDetail2;
  std::wstring m_wstrText9;
  int m_nValue10 = 0;
  int m_nValue11 = 0;
  std::string m_strIcon;
  int m_nIconIndex = 0;
  std::wstring m_wstrLink;  // "." read as empty: the go button does nothing
  std::vector<int> m_vecAwards;  // item resource ids, written joined by "x"
  std::wstring m_wstrExplain;    // "%t" stands for the hero's name
  std::vector<BYTE> m_vecDays;   // one digit a day
};

class CVLMClient_Table_HuoDongTipMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_HuoDongTip> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/HuoDongTip.txt";
  static constexpr int msc_nPerPage = 8;  // tips of type 0 on a page of the list

  bool Init() { return CVLMClient_Table_HuoDongTip::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_HuoDongTip* Query(int nID) const { return VLMClient_Table::Find(m_mapRows, nID); }
  // The index-th row (from 0, ascending id) of a type, or null.
  const CVLMClient_Table_HuoDongTip* QueryByType(BYTE byType, int nIndex) const;
  int CountByType(BYTE byType) const;
  // The first row (ascending id) linked to the activity, or null.
  const CVLMClient_Table_HuoDongTip* QueryByActivity(int nActivityID) const;
};

class CVLMClient_Table_CopyTip {
public:
  static constexpr DWORD msc_dwColumns = 4;
  typedef std::map<int, CVLMClient_Table_CopyTip*> ROWS;
  virtual ~CVLMClient_Table_CopyTip() {}
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nID = 0;  // dungeon id
  bool m_bShow = false;  // a tip with false is not shown
  std::wstring m_wstrTitle;
  std::wstring m_wstrText;
};

class CVLMClient_Table_CopyTipMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_CopyTip> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/CopyTip.txt";
  bool Init() { return CVLMClient_Table_CopyTip::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_CopyTip* Query(int nID) const { return VLMClient_Table::Find(m_mapRows, nID); }
};

class CVLMClient_Table_TipQuest {
public:
  static constexpr DWORD msc_dwColumns = 4;
  typedef std::map<int, CVLMClient_Table_TipQuest*> ROWS;
  virtual ~CVLMClient_Table_TipQuest() {}
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nID = 0;
  int m_nKind = 0;  // the dialog acts on kind 5
  std::wstring m_wstrText;
  int m_nEffectID = 0;  // a GUI effect id
};

class CVLMClient_Table_TipQuestMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_TipQuest> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/TipQuest.txt";
  bool Init() { return CVLMClient_Table_TipQuest::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_TipQuest* Query(int nID) const { return VLMClient_Table::Find(m_mapRows, nID); }
};

class CVLMClient_Table_NPCTalk {
public:
  static constexpr DWORD msc_dwColumns = 3;
  typedef std::map<int, CVLMClient_Table_NPCTalk*> ROWS;
  typedef std::pair<int, std::wstring> LINE;  // speaker (NPC type id, 0 the hero), text

  virtual ~CVLMClient_Table_NPCTalk() {}
  // Reads the file; consecutive lines of one talk id form one talk. A talk id that comes
  // again after another talk shows "NPCTALK.txt填写有重复任务对话！ID:%d" and the later
  // talk replaces the earlier (which is freed); the file's last talk replaces silently.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nID = 0;
  std::vector<LINE> m_vecLines;  // "%t" in a text stands for the hero's name
};

class CVLMClient_Table_NPCTalkMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_NPCTalk> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/npctalk.txt";
  bool Init() { return CVLMClient_Table_NPCTalk::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_NPCTalk* Query(int nID) const { return VLMClient_Table::Find(m_mapRows, nID); }
};
