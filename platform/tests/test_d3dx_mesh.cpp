// Vertex-cache reordering of triangle lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "d3dx9mesh.h"

namespace {

// A grid of n x n quads, its faces shuffled by a fixed stride so that the input order is bad.
std::vector<uint16_t> ShuffledGrid(int n) {
  std::vector<uint16_t> faces;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const uint16_t a = static_cast<uint16_t>(y * (n + 1) + x), b = static_cast<uint16_t>(a + 1);
      const uint16_t c = static_cast<uint16_t>(a + n + 1), d = static_cast<uint16_t>(c + 1);
      faces.insert(faces.end(), {a, b, c, b, d, c});
    }
  const size_t count = faces.size() / 3;
  std::vector<uint16_t> out(faces.size());
  for (size_t i = 0; i < count; ++i) {
    const size_t from = (i * 97) % count;  // 97 is prime to the counts used
    std::copy(faces.begin() + from * 3, faces.begin() + from * 3 + 3, out.begin() + i * 3);
  }
  return out;
}

// Misses per triangle of a 16-entry FIFO cache, as most hardware has.
double Acmr(const std::vector<uint16_t>& indices) {
  std::deque<uint16_t> fifo;
  int misses = 0;
  for (uint16_t v : indices) {
    if (std::find(fifo.begin(), fifo.end(), v) != fifo.end()) continue;
    ++misses;
    fifo.push_back(v);
    if (fifo.size() > 16) fifo.pop_front();
  }
  return static_cast<double>(misses) / (indices.size() / 3);
}

bool IsPermutation(std::vector<DWORD> remap) {
  std::sort(remap.begin(), remap.end());
  for (size_t i = 0; i < remap.size(); ++i)
    if (remap[i] != i) return false;
  return true;
}

}  // namespace

TEST(D3dxMesh, OptimisedOrderIsAPermutationAndCutsCacheMisses) {
  const int n = 20;
  const UINT vertices = (n + 1) * (n + 1);
  const std::vector<uint16_t> in = ShuffledGrid(n);
  const UINT faces = static_cast<UINT>(in.size() / 3);
  std::vector<DWORD> faceRemap(faces);
  ASSERT_EQ(D3DXOptimizeFaces(in.data(), faces, vertices, FALSE, faceRemap.data()), D3D_OK);
  ASSERT_TRUE(IsPermutation(faceRemap));
  std::vector<uint16_t> reordered(in.size());
  for (UINT f = 0; f < faces; ++f) std::copy(in.begin() + f * 3, in.begin() + f * 3 + 3, reordered.begin() + faceRemap[f] * 3);
  EXPECT_LT(Acmr(reordered), 0.9);
  EXPECT_GT(Acmr(in), 1.5);

  std::vector<DWORD> vertexRemap(vertices + 2);  // two vertices that no face uses
  ASSERT_EQ(D3DXOptimizeVertices(reordered.data(), faces, vertices + 2, FALSE, vertexRemap.data()), D3D_OK);
  ASSERT_TRUE(IsPermutation(vertexRemap));
  EXPECT_EQ(vertexRemap[reordered[0]], 0u);
  EXPECT_EQ(vertexRemap[vertices], vertices);
  EXPECT_EQ(vertexRemap[vertices + 1], vertices + 1);
  // After both remaps the first use of each vertex comes in increasing order.
  DWORD highest = 0;
  for (uint16_t v : reordered) {
    EXPECT_LE(vertexRemap[v], highest + 1);
    highest = std::max(highest, vertexRemap[v]);
  }
}

TEST(D3dxMesh, ThirtyTwoBitIndicesAndBadArguments) {
  const uint32_t wide[] = {0, 1, 2, 2, 1, 3};
  DWORD remap[4] = {};
  EXPECT_EQ(D3DXOptimizeFaces(wide, 2, 4, TRUE, remap), D3D_OK);
  EXPECT_TRUE(IsPermutation({remap[0], remap[1]}));
  EXPECT_EQ(D3DXOptimizeVertices(wide, 2, 4, TRUE, remap), D3D_OK);
  EXPECT_TRUE(IsPermutation({remap[0], remap[1], remap[2], remap[3]}));

  const uint16_t narrow[] = {0, 1, 2};
  EXPECT_EQ(D3DXOptimizeFaces(nullptr, 1, 3, FALSE, remap), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXOptimizeFaces(narrow, 1, 3, FALSE, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXOptimizeFaces(narrow, 0, 3, FALSE, remap), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXOptimizeFaces(narrow, 1, 2, FALSE, remap), D3DERR_INVALIDCALL);  // index 2 out of range
  EXPECT_EQ(D3DXOptimizeVertices(narrow, 1, 2, FALSE, remap), D3DERR_INVALIDCALL);
}
