#pragma once
// The description of one map, read from its ".map" file: the height grid, the coarser
// block grid, the height-map file name, the fog and seven scene vectors.
//
// File (little-endian): u32 version, f32 grid size, i32 columns, i32 rows, f32 block size,
// i32 block columns, i32 block rows, three strings (u32 count of UTF-16 units, then the
// units), u32 fog on, u32 fog colour, f32 fog start, f32 fog end, then vector 1, vectors 2
// and 3 from version 10002, vectors 4 to 7 from version 10003 (each three f32).
#include <windows.h>

#include <string>

// Copyable: copies take every field, the strings deeply.
class CVLMCommon_MapInfo {
public:
  static constexpr DWORD msc_dwCurrentVersion = 10003;
  static constexpr float msc_fBianJieWidth = 5.0f;                     // width of the map's border strip
  static constexpr float msc_fWidthMin = 2 * msc_fBianJieWidth + 3;   // smallest accepted width
  static constexpr float msc_fHeightMin = 2 * msc_fBianJieWidth + 3;  // smallest accepted height

  // Reads the description through the kernel file manager. False when the file cannot be
  // opened ("无法找到文件 <path>" in the kernel message box), when its grid is invalid (a
  // box naming the value) or when it ends before its last field (logged); the fields read
  // before the fault keep their new values.
  bool Load(const wchar_t* pszPath);
  // Writes the description with version msc_dwCurrentVersion and all seven vectors to a
  // new file; nothing when the file cannot be created.
  void Save(const wchar_t* pszPath);
  // Whether 0 < x < width and 0 < z < height.
  bool IsInMap(float x, float z) const;

  float m_fGridSize = 0.0f;
  int32_t m_nGridCol = 0;
  int32_t m_nGridRow = 0;
  float m_fWidth = 0.0f;   // m_nGridCol * grid size
  float m_fHeight = 0.0f;  // m_nGridRow * grid size
  int32_t m_nVertexCol = 0;  // height samples per row: m_nGridCol + 1
  int32_t m_nVertexRow = 0;  // m_nGridRow + 1
  float m_fBlockSize = 0.0f;
  int32_t m_nBlockCol = 0;
  int32_t m_nBlockRow = 0;
  std::wstring m_wstrHeightMap;  // the height-map file
  std::wstring m_wstrPath1;      // kept for the client's scene
  std::wstring m_wstrPath2;      // kept for the client's scene
  DWORD m_dwFogOn = 0;
  DWORD m_dwFogColor = 0;  // 0xAARRGGBB
  float m_fFogStart = 0.0f;
  float m_fFogEnd = 0.0f;
  float m_fVector[7][3] = {};  // scene vectors kept for the client
};
