#pragma once
// The action and creature tables under "table/client/": frame ranges of player actions
// ("playeraction.txt") and NPC actions ("NPCAction.txt"), the rider poses per mount
// ("ZuoqiPlayerAciont.txt"), the client data of NPC types ("NpcBase.txt") and the elite
// monsters ("SpecialMonster.txt").
#include <map>
#include <string>
#include <utility>

#include "VLMClient_Table_RowMap.h"

class CVLMClient_Table_PlayerAction {
public:
  static constexpr DWORD msc_dwActions = 55;
  static constexpr DWORD msc_dwColumns = 1 + 2 * msc_dwActions;
  typedef std::map<int, CVLMClient_Table_PlayerAction*> ROWS;
  typedef std::pair<int, int> FRAMES;  // first, last

  virtual ~CVLMClient_Table_PlayerAction() {}
  // Repeated ids: the later row replaces the earlier.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nTypeID = 0;
  FRAMES m_Frames[msc_dwActions];  // by action number 0 to 54
};

class CVLMClient_Table_PlayerActionMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_PlayerAction> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/playeraction.txt";
  bool Init() { return CVLMClient_Table_PlayerAction::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_PlayerAction* Query(int nTypeID) const { return VLMClient_Table::Find(m_mapRows, nTypeID); }
};

class CVLMClient_Table_NPCAction {
public:
  static constexpr DWORD msc_dwActions = 6;  // idle, walk, attack, die, lying dead, idle variation
  static constexpr DWORD msc_dwColumns = 1 + 2 * msc_dwActions;
  typedef std::map<int, CVLMClient_Table_NPCAction*> ROWS;
  typedef std::pair<int, int> FRAMES;

  virtual ~CVLMClient_Table_NPCAction() {}
  // Repeated ids: the later row replaces the earlier. A row with a first frame not below
  // its last shows "%d 帧数填写有问题" once and is kept as read.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nResID = 0;
  FRAMES m_Frames[msc_dwActions];
};

class CVLMClient_Table_NPCActionMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_NPCAction> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/NPCAction.txt";
  bool Init() { return CVLMClient_Table_NPCAction::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_NPCAction* Query(int nResID) const { return VLMClient_Table::Find(m_mapRows, nResID); }
};

// The rider's action number per mount and pose kind, stored by value.
class CVLMClient_Table_PlayerZuoqiAction {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/ZuoqiPlayerAciont.txt";
  static constexpr DWORD msc_dwColumns = 4;
  static constexpr int msc_nNoAction = 55;  // the table has no pose for the request

  CVLMClient_Table_PlayerZuoqiAction() {}
  virtual ~CVLMClient_Table_PlayerZuoqiAction() {}

  // Repeated mounts: the later row replaces the earlier.
  bool Init();
  void Quit() { m_mapActions.clear(); }
  // The action of column 2 for pose kind 0, column 3 for kind 2, column 4 for kind 1;
  // 55 for an unknown mount or another kind.
  int GetAction(int nMountID, int nKind) const;
  size_t Size() const { return m_mapActions.size(); }

private:
  struct CActions {
    int m_nAction[3];  // columns 2, 3, 4
  };
  std::map<int, CActions> m_mapActions;
};

class CVLMClient_Table_NPC {
public:
  static constexpr DWORD msc_dwColumns = 14;
  typedef std::map<int, CVLMClient_Table_NPC*> ROWS;
  virtual ~CVLMClient_Table_NPC() {}
  // Repeated ids: the box "NPCBASE表中TYPEID = %d 发现有重复的！" and the first row stays.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nTypeID = 0;
  std::wstring m_wstrName;  // "." read as empty
  int m_nMountID = 0;       // a carrier's mount id in the rider action table
  int m_nListNumber = 0;    // handed with the name to the mini-map and search lists
  int m_nRandomDir = 0;         // non-zero: the NPC turns to a random direction at set-up
  double m_dPauseInterval = 0.0;  // the longest wandering pause (seconds)
  int m_nMapNPCValue = 0;   // copied into the remembered map-NPC records
  int m_nValue8 = 0;
  int m_nFemaleResID = 0;   // shown while a female player rides the creature
  int m_nBoardEffect = -1;  // the GUI effect over the name board; -1 none
  int m_nShowModel2 = 0;    // non-zero: the extra model of the NPC resource row
  int m_nInList = 0;        // non-zero: listed by the collecting dialog
  int m_nKeepAttacker = 0;  // non-zero: the first attacker owns the NPC
  int m_nNoName = 0;        // non-zero: nameless, fixed facing, announced to the server
};

class CVLMClient_Table_NPCMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_NPC> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/NpcBase.txt";
  bool Init() { return CVLMClient_Table_NPC::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_NPC* Query(int nTypeID) const { return VLMClient_Table::Find(m_mapRows, nTypeID); }
};

class CVLMClient_Table_SpecialMonster {
public:
  static constexpr DWORD msc_dwColumns = 3;
  typedef std::map<int, CVLMClient_Table_SpecialMonster*> ROWS;
  virtual ~CVLMClient_Table_SpecialMonster() {}
  // Repeated ids: the later row replaces the earlier.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nTypeID = 0;
  float m_fValue2 = 0.0f;
  float m_fValue3 = 0.0f;
};

// A monster type found here is an elite.
class CVLMClient_Table_SpecialMonsterMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_SpecialMonster> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/SpecialMonster.txt";
  bool Init() { return CVLMClient_Table_SpecialMonster::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_SpecialMonster* Query(int nTypeID) const { return VLMClient_Table::Find(m_mapRows, nTypeID); }
};
