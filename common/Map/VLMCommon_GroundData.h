#pragma once
// Per-vertex ground data of a map's height grid: a height and a 3-component vector for each
// vertex, row by row along z like the height map. Both arrays have the same length.
// File (little-endian): u32 version (10000; skipped), u32 count n, n f32 heights, then
// n vectors of three f32.
#include <windows.h>

#include <d3dx9math.h>

#include <vector>

class CVLMCommon_GroundData {
public:
  static constexpr DWORD msc_dwVersion = 10000;

  // Release, then reads the file through the kernel file manager. 1 on success; 0 when the
  // file cannot be opened or is shorter than its count says (logged; both arrays empty).
  int Load(const wchar_t* pszPath);
  // Writes n = the number of heights, the heights and n vectors (zero vectors where the
  // vector array is shorter); nothing when the file cannot be created.
  void Save(const wchar_t* pszPath);
  void Release();

  std::vector<float> m_vecHeights;
  std::vector<D3DXVECTOR3> m_vecVectors;
};
