#pragma once
// The actor model tables under "table/client/": NPC and mount models ("npcres.txt"),
// item icons and models ("Itemres.txt"), wing looks ("WingRes.txt") and the player
// classes' parts ("PlayerBase.txt"). Model names are base names: the mesh is the name
// plus ".tz", the animations the name plus ".a3".
#include <map>
#include <string>
#include <vector>

#include "VLMClient_Table_RowMap.h"

class CVLMClient_Table_NPCRes {
public:
  static constexpr DWORD msc_dwColumns = 18;
  typedef std::map<int, CVLMClient_Table_NPCRes*> ROWS;
  // The resource check of the table-check mode: (table name, file, row from 1, column
  // from 0) -> 1 when the file exists, 0 after it reported the missing file.
  typedef int (*CHECK)(const std::string& strTable, const std::wstring& wstrResource, int nRow, int nColumn);

  virtual ~CVLMClient_Table_NPCRes() {}
  // Reads the file; a repeated id shows "NPCResID重复！重复ID是%d" and keeps the first
  // row. With pfnCheck, the two model names of every row are checked.
  static bool Load(const wchar_t* pszPath, ROWS& rows, CHECK pfnCheck);

  int m_nID = 0;
  std::string m_strText2;
  int m_nValue3 = 0;
  std::wstring m_wstrModel;
  float m_fScale = 0.0f;
  float m_fEliteScale = 0.0f;  // for monsters listed as elite
  float m_fHeight = 0.0f;      // head height above the feet; the seat height of a mount
  float m_fEliteHeight = 0.0f;
  int m_nAlign = 0;
  std::wstring m_wstrModel2;  // the extra object shown with the NPC
  float m_fPickScale = 0.0f;
  std::wstring m_wstrDieSound;  // "." read as empty
  float m_fSoundRadius = 0.0f;
  float m_fDirOffset = 0.0f;  // degrees
  float m_fDialogOffset[3] = {0.0f, 0.0f, 0.0f};
  std::wstring m_wstrExtra;  // "." read as empty
};

class CVLMClient_Table_NPCResMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_NPCRes> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/npcres.txt";
  // The check that the table-check mode calls (the game object's); null checks nothing.
  static CVLMClient_Table_NPCRes::CHECK ms_pfnCheckResource;

  // Reads the file; with bCheckTable the model files of every row are checked.
  bool Init(bool bCheckTable) {
    return CVLMClient_Table_NPCRes::Load(msc_pszPath, m_mapRows, bCheckTable ? ms_pfnCheckResource : nullptr);
  }
  const CVLMClient_Table_NPCRes* Query(int nID) const { return VLMClient_Table::Find(m_mapRows, nID); }
};

class CVLMClient_Table_ItemRes {
public:
  static constexpr DWORD msc_dwColumns = 15;
  typedef std::map<int, CVLMClient_Table_ItemRes*> ROWS;
  virtual ~CVLMClient_Table_ItemRes() {}
  // Reads the file; a repeated id shows "ItemRes ID 重复%d" and the later row wins.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nID = 0;
  std::wstring m_wstrText2;
  std::string m_strIcon;
  int m_nIconIndex = 0;  // the cell drawn is twice this
  std::string m_strIcon2;
  int m_nValue6 = 0;
  std::wstring m_wstrMale;    // worn model, or a mount's NPC resource id as a number
  std::wstring m_wstrFemale;  // the same for female players
  std::wstring m_wstrGround;  // model lying on the ground
  float m_fGroundValue = 0.0f;  // 0: the ground model keeps 1.25
  float m_fGroundScale = 0.0f;
  float m_fValue12 = 0.0f;
  int m_nValue13 = 0;
  int m_nValue14 = 0;
  std::wstring m_wstrSound;  // picked up or placed into a slot
};

class CVLMClient_Table_ItemResMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_ItemRes> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/Itemres.txt";
  bool Init() { return CVLMClient_Table_ItemRes::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_ItemRes* Query(int nID) const { return VLMClient_Table::Find(m_mapRows, nID); }
};

class CVLMClient_Table_WingRes {
public:
  static constexpr DWORD msc_dwColumns = 9;
  static constexpr int msc_nWings = 4;
  typedef std::map<int, CVLMClient_Table_WingRes*> ROWS;
  virtual ~CVLMClient_Table_WingRes() {}
  // Reads the file; a repeated id shows "WingRes ID 重复%d" and the later row wins.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nID = 0;  // player type id
  std::wstring m_wstrModel[msc_nWings];  // "." read as empty
  float m_fValue[msc_nWings] = {0.0f, 0.0f, 0.0f, 0.0f};
};

class CVLMClient_Table_WingResMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_WingRes> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/WingRes.txt";
  bool Init() { return CVLMClient_Table_WingRes::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_WingRes* Query(int nID) const { return VLMClient_Table::Find(m_mapRows, nID); }
};

// The player classes: one row per group of lines with the same type id.
class CVLMClient_Table_PlayerBaseMgr {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/PlayerBase.txt";
  static constexpr DWORD msc_dwColumns = 21;
  static constexpr BYTE msc_byBody = 3;      // the body part gets all eight animations
  static constexpr BYTE msc_byItemPart = 11;  // column 8 holds an item type id

  struct CPart {
    std::wstring m_wstrModel;  // "." read as empty
    std::wstring m_wstrText;
    int m_nItemTypeID = 0;      // part kind 11
    std::wstring m_wstrText8;   // the other kinds
    std::wstring m_wstrAnim[8];
  };
  struct CPlayerBase {
    int m_nTypeID = 0;
    float m_fHeight = 0.0f;  // of the group's last line
    float m_fScale = 0.0f;
    std::map<BYTE, CPart> m_mapParts;
    std::wstring m_wstrText[4];     // columns 17 to 20
    std::wstring m_wstrColumn4[2];  // column 4: first value, then the last
    std::wstring m_wstrShowModel;   // column 21 of the group's first line
  };
  typedef std::vector<CPlayerBase*> ROWS;

  CVLMClient_Table_PlayerBaseMgr() {}
  virtual ~CVLMClient_Table_PlayerBaseMgr() { Quit(); }
  CVLMClient_Table_PlayerBaseMgr(const CVLMClient_Table_PlayerBaseMgr&) = delete;
  CVLMClient_Table_PlayerBaseMgr& operator=(const CVLMClient_Table_PlayerBaseMgr&) = delete;

  bool Init() { return Load(msc_pszPath, m_vecRows); }
  void Quit();
  // The first row of the type, or null.
  const CPlayerBase* Query(int nTypeID) const;
  // The part of a kind; with hair and face both given (1-based) a variant out of range
  // shows "错误的发型[%d]脸型[%d]!" and gives null, and kind 1 (the face) comes from the
  // row at position face. Null when there is no such row or part.
  const CPart* QueryPart(int nTypeID, BYTE byKind, BYTE byHair, BYTE byFace) const;
  const ROWS& Rows() const { return m_vecRows; }

  static bool Load(const wchar_t* pszPath, ROWS& rows);

private:
  ROWS m_vecRows;
};
