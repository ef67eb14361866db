#pragma once
// Navigation files for tests, benchmarks and fuzz seeds: a map of square tiles, each tile
// two triangles linked to their neighbours, with blocked tiles left out (walls and
// obstacles). Header only, so that programs that do not link the test-support library can
// use it too.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tzt {

class NavTiles {
public:
  // columns x rows tiles of tile x tile world units; every tile walkable.
  NavTiles(int columns, int rows, int tile) : m_nColumns(columns), m_nRows(rows), m_nTile(tile),
                                              m_vecBlocked(static_cast<size_t>(columns) * rows, false) {}

  void Block(int column, int row) {
    if (column >= 0 && row >= 0 && column < m_nColumns && row < m_nRows)
      m_vecBlocked[static_cast<size_t>(row) * m_nColumns + column] = true;
  }
  bool Blocked(int column, int row) const {
    return column < 0 || row < 0 || column >= m_nColumns || row >= m_nRows ||
           m_vecBlocked[static_cast<size_t>(row) * m_nColumns + column];
  }
  int Cells() const {
    int open = 0;
    for (bool blocked : m_vecBlocked) open += blocked ? 0 : 1;
    return open * 2;
  }

  // The ".barrier" bytes. Tile (c, r) spans x from c * tile and z from r * tile; its lower
  // triangle is (x0, z0), (x1, z0), (x1, z1) and its upper one (x0, z0), (x1, z1), (x0, z1),
  // both counter-clockwise. The grid starts every unit square at the lower triangle of
  // its tile, or -1 on a blocked tile.
  std::string Bytes() const {
    const std::vector<int> index = Layout();  // cell of the lower triangle per tile, or -1
    std::string out;
    auto u32 = [&out](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto f32 = [&out](float v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto lower = [&](int c, int r) { return Blocked(c, r) ? -1 : index[static_cast<size_t>(r) * m_nColumns + c]; };
    const float width = static_cast<float>(m_nColumns * m_nTile), height = static_cast<float>(m_nRows * m_nTile);
    u32(0x48544150u);
    u32(1);
    f32(width);
    f32(height);
    u32(static_cast<uint32_t>(Cells()));
    for (int r = 0; r < m_nRows; ++r) {
      for (int c = 0; c < m_nColumns; ++c) {
        if (Blocked(c, r)) continue;
        const int t = lower(c, r);
        const float x0 = static_cast<float>(c * m_nTile), z0 = static_cast<float>(r * m_nTile);
        const float x1 = x0 + m_nTile, z1 = z0 + m_nTile;
        const int below = lower(c, r - 1), right = lower(c + 1, r), above = lower(c, r + 1), left = lower(c - 1, r);
        // Lower: bottom side to the upper triangle below, right side to the upper one on
        // the right, the diagonal to its own upper triangle.
        const float l[6] = {x0, z0, x1, z0, x1, z1};
        for (float v : l) f32(v);
        u32(static_cast<uint32_t>(below < 0 ? -1 : below + 1));
        u32(static_cast<uint32_t>(right < 0 ? -1 : right + 1));
        u32(static_cast<uint32_t>(t + 1));
        // Upper: the diagonal, the top side to the lower triangle above, the left side to
        // the lower one on the left.
        const float u[6] = {x0, z0, x1, z1, x0, z1};
        for (float v : u) f32(v);
        u32(static_cast<uint32_t>(t));
        u32(static_cast<uint32_t>(above));
        u32(static_cast<uint32_t>(left));
      }
    }
    const int w = m_nColumns * m_nTile, h = m_nRows * m_nTile;
    u32(static_cast<uint32_t>(w * h));
    for (int z = 0; z < h; ++z) {
      for (int x = 0; x < w; ++x) {
        const int32_t cell = lower(x / m_nTile, z / m_nTile);
        out.append(reinterpret_cast<const char*>(&cell), 4);
      }
    }
    return out;
  }

private:
  // The cell index of each tile's lower triangle (the upper one follows it), or -1.
  std::vector<int> Layout() const {
    std::vector<int> index(m_vecBlocked.size(), -1);
    int next = 0;
    for (size_t t = 0; t < m_vecBlocked.size(); ++t) {
      if (!m_vecBlocked[t]) {
        index[t] = next;
        next += 2;
      }
    }
    return index;
  }

  int m_nColumns;
  int m_nRows;
  int m_nTile;
  std::vector<bool> m_vecBlocked;
};

}  // namespace tzt
