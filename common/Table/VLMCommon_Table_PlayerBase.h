#pragma once
// One row of the player-base table: the base attributes and the experience of one player
// class at one level.
#include <windows.h>

#include <string>
#include <unordered_map>

class CVLMCommon_Table_PlayerBase {
public:
  static constexpr DWORD msc_dwColumns = 23;
  static constexpr DWORD msc_dwAttrCount = 17;

  // Rows by level; a class's levels by class.
  typedef std::unordered_map<WORD, CVLMCommon_Table_PlayerBase*> LEVELS;
  typedef std::unordered_map<DWORD, LEVELS> CLASSES;

  virtual ~CVLMCommon_Table_PlayerBase() {}

  // Reads the file at pszPath into mapClasses (rows allocated through the kernel memory
  // manager, owned by the caller). False after a reported fault (a failed read, a level
  // repeated within a class); the rows stored before stay.
  static bool Init(const wchar_t* pszPath, CLASSES& mapClasses);

  WORD m_wAttr[msc_dwAttrCount] = {};  // columns 3 to 19: the base attributes
  DWORD m_dwExp = 0;                   // column 20: the experience of the level
  DWORD m_dwValue21 = 0;
  DWORD m_dwValue22 = 0;
  float m_fValue23 = 0.0f;
};
