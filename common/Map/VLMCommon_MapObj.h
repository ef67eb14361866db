#pragma once
// Placed scene objects of a map (also its grass) with a grid index of object positions.
// File (little-endian): u32 version v (10002 by default), i32 columns, i32 rows, then
// columns x rows cell lists (each an i32 count c >= 0 and c u32 object indices), u32 object
// count k, then k objects: u32 value, name (u32 count of UTF-16 units, the units),
// 3 x f32 position, f32 direction, f32 scale, 4 x f32 extra when v > 10000, f32 tilt when
// v > 10001.
#include <windows.h>

#include <d3dx9math.h>

#include <string>
#include <vector>

class CVLMCommon_MapObj {
public:
  static constexpr DWORD msc_dwVersion = 10002;  // written when Save is given version 0

  class CVLMCommon_ObjInfo {
  public:
    DWORD m_dwValue = 0;       // kept unchanged
    std::wstring m_wstrName;   // model file of the object
    D3DXVECTOR3 m_vPos = D3DXVECTOR3(0, 0, 0);
    float m_fDir = 0.0f;       // turn about the vertical axis
    float m_fScale = 0.0f;     // uniform scale
    float m_fExtra[4] = {};    // from version 10001; 0 when read from an older file
    float m_fTilt = 0.0f;      // rotation about x; from version 10002, 0 otherwise
  };

  // Release, then reads the file through the kernel file manager. 1 on success; 0 when the
  // file cannot be opened, or when a count is negative or larger than the bytes that remain
  // (logged; the container is then empty).
  int Load(const wchar_t* pszPath);
  // Writes the file with version dwVersion (10002 when 0): columns x rows cell lists (empty
  // ones where fewer are held), then the objects; the extra values only when the version
  // is above 10000 and the tilt only above 10001. Nothing when the file cannot be created.
  void Save(const wchar_t* pszPath, DWORD dwVersion);
  // No grid, no objects.
  void Release();

  int32_t m_nColumns = 0;
  int32_t m_nRows = 0;
  std::vector<std::vector<DWORD>> m_vecCells;  // object indices per grid cell
  DWORD m_dwObjCount = 0;                      // equal to the number of objects
  std::vector<CVLMCommon_ObjInfo> m_vecObjs;
};
