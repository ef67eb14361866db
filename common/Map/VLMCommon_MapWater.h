#pragma once
// The water of a map: polygons on the ground plane (x, z in D3DXVECTOR2 .x, .y).
// File (little-endian): u32 version (10000; skipped), 32-bit value, u32 polygon count p,
// then p polygons, each a u32 point count n and n (f32 x, f32 z).
#include <windows.h>

#include <d3dx9math.h>

#include <vector>

class CVLMCommon_MapWater {
public:
  static constexpr DWORD msc_dwVersion = 10000;

  // Release, then reads the file through the kernel file manager. 1 on success; 0 when the
  // file cannot be opened or is shorter than its counts say (logged; no polygons then).
  int Load(const wchar_t* pszPath);
  // Writes the file to a new file; nothing when it cannot be created.
  void Save(const wchar_t* pszPath);
  // Empties the polygons; the value stays.
  void Release();

  DWORD m_dwValue = 0;  // kept unchanged for the client
  std::vector<std::vector<D3DXVECTOR2>> m_vecPolygons;
};
