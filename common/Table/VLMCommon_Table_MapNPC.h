#pragma once
// One NPC spawn point: where an NPC of a type stands on a map.
#include <windows.h>

#include <unordered_map>

#include "RXKernel_Vector.h"

class CVLMCommon_Table_MapNPC {
public:
  static constexpr DWORD msc_dwColumns = 6;

  typedef CRXKernel_Vector<CVLMCommon_Table_MapNPC*> SPAWNS;      // in file order
  typedef std::unordered_map<DWORD, SPAWNS> MAPS;                 // by map type id

  // Reads "/common/mapnpc.txt" (map, show flag, x, z, NPC type, a real value) at pszPath:
  // each row becomes a spawn point (kernel memory manager, owned by the caller) appended
  // to its map's vector. False after a reported read fault.
  static bool Init(const wchar_t* pszPath, MAPS& mapSpawns);

  DWORD m_dwMapTypeID = 0;
  BYTE m_byShow = 0;  // non-zero: shown (the client skips hidden points unless told)
  float m_fX = 0.0f;
  float m_fZ = 0.0f;
  DWORD m_dwNPCTypeID = 0;
  float m_fValue = 0.0f;
};
