// libFuzzer target of the client map's terrain readers and builder: ".uv" and ".grid"
// bytes parsed as the core map parses them, then, when both parse, every cell's texture
// coordinates and indices computed over a small map as the terrain builder does.
// Input: u8 cell columns (1..32), u8 cell rows (1..32), u16 length n of the ".uv" bytes,
// the n ".uv" bytes, then the ".grid" bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "VLMClient_Core_Map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int cols = data[0] % 32 + 1, rows = data[1] % 32 + 1;
  uint16_t n = 0;
  std::memcpy(&n, data + 2, 2);
  data += 4;
  size -= 4;
  if (n > size) n = static_cast<uint16_t>(size);
  CVLMClient_Core_Map map;
  if (!CVLMClient_Core_Map::ParseUV(data, n, map.m_AtlasRects, map.m_dwAtlasWidth, map.m_dwAtlasHeight)) return 0;
  if (CVLMClient_Core_Map::ParseGrid(data + n, size - n, cols, rows, map.m_vecCells) != 1) return 0;
  map.m_MapInfo.m_fGridSize = 1.0f;
  map.m_MapInfo.m_nGridCol = cols;
  map.m_MapInfo.m_nGridRow = rows;
  map.m_MapInfo.m_nVertexCol = cols + 1;
  map.m_MapInfo.m_nVertexRow = rows + 1;
  std::vector<CVLMClient_Core_Map::CTerrainVertex> vertices(static_cast<size_t>(4) * cols * rows);
  std::vector<WORD> indices(static_cast<size_t>(6) * cols * rows);
  map.FillTerrain(0, 0, cols, rows, vertices.data(), indices.data());
  for (WORD i : indices) {
    if (i >= vertices.size()) __builtin_trap();
  }
  return 0;
}
