// Vertex-cache optimisation of triangle lists: a greedy order that scores each vertex by its
// position in a simulated LRU cache and by how many of its triangles are still to be drawn,
// and always emits the best-scoring triangle next.
#include <algorithm>
#include <cmath>
#include <vector>

#include "d3dx9mesh.h"

namespace {

constexpr int kCacheSize = 32;
constexpr float kCacheDecayPower = 1.5f;
constexpr float kLastTriScore = 0.75f;
constexpr float kValenceBoostScale = 2.0f;
constexpr float kValenceBoostPower = 0.5f;

bool ReadIndices(LPCVOID data, UINT faces, UINT vertices, BOOL wide, std::vector<uint32_t>& out) {
  if (!data || faces == 0 || vertices == 0) return false;
  out.resize(static_cast<size_t>(faces) * 3);
  if (wide) {
    const auto* p = static_cast<const uint32_t*>(data);
    for (size_t i = 0; i < out.size(); ++i) out[i] = p[i];
  } else {
    const auto* p = static_cast<const uint16_t*>(data);
    for (size_t i = 0; i < out.size(); ++i) out[i] = p[i];
  }
  for (uint32_t index : out)
    if (index >= vertices) return false;
  return true;
}

float VertexScore(int cachePosition, int remainingTriangles) {
  if (remainingTriangles == 0) return -1.0f;
  float score = 0.0f;
  if (cachePosition >= 0) {
    if (cachePosition < 3) {
      score = kLastTriScore;  // the triangle just drawn: no gain from choosing it again at once
    } else {
      const float scaler = 1.0f / (kCacheSize - 3);
      score = std::pow(1.0f - (cachePosition - 3) * scaler, kCacheDecayPower);
    }
  }
  score += kValenceBoostScale * std::pow(static_cast<float>(remainingTriangles), -kValenceBoostPower);
  return score;
}

}  // namespace

HRESULT WINAPI D3DXOptimizeFaces(LPCVOID pbIndices, UINT cFaces, UINT cVertices, BOOL b32BitIndices,
                                 DWORD* pFaceRemap) {
  std::vector<uint32_t> indices;
  if (!pFaceRemap || !ReadIndices(pbIndices, cFaces, cVertices, b32BitIndices, indices)) return D3DERR_INVALIDCALL;

  // Triangles of each vertex, as one flat table.
  std::vector<uint32_t> start(cVertices + 1, 0);
  for (uint32_t v : indices) ++start[v + 1];
  for (UINT v = 0; v < cVertices; ++v) start[v + 1] += start[v];
  std::vector<uint32_t> triOfVertex(indices.size());
  std::vector<uint32_t> fill(start.begin(), start.end() - 1);
  for (size_t i = 0; i < indices.size(); ++i) triOfVertex[fill[indices[i]]++] = static_cast<uint32_t>(i / 3);

  std::vector<int> remaining(cVertices), cachePos(cVertices, -1);
  std::vector<float> vertexScore(cVertices);
  for (UINT v = 0; v < cVertices; ++v) {
    remaining[v] = static_cast<int>(start[v + 1] - start[v]);
    vertexScore[v] = VertexScore(-1, remaining[v]);
  }
  std::vector<float> triScore(cFaces);
  std::vector<char> emitted(cFaces, 0);
  for (UINT f = 0; f < cFaces; ++f)
    triScore[f] = vertexScore[indices[f * 3]] + vertexScore[indices[f * 3 + 1]] + vertexScore[indices[f * 3 + 2]];

  std::vector<uint32_t> cache;  // most recent first, at most kCacheSize + 3 while updating
  cache.reserve(kCacheSize + 3);
  UINT nextScan = 0;  // lowest face that may still be waiting, for a fresh start
  for (UINT order = 0; order < cFaces; ++order) {
    // The best triangle among those touching the cache; a fresh start when none is left.
    int best = -1;
    float bestScore = -1.0f;
    for (uint32_t v : cache) {
      for (uint32_t k = start[v]; k < start[v + 1]; ++k) {
        const uint32_t t = triOfVertex[k];
        if (!emitted[t] && triScore[t] > bestScore) {
          bestScore = triScore[t];
          best = static_cast<int>(t);
        }
      }
    }
    if (best < 0) {
      while (emitted[nextScan]) ++nextScan;
      best = static_cast<int>(nextScan);
      for (UINT f = nextScan; f < cFaces; ++f)
        if (!emitted[f] && triScore[f] > triScore[best]) best = static_cast<int>(f);
    }
    emitted[best] = 1;
    pFaceRemap[best] = order;

    // Its vertices move to the front of the cache and lose one waiting triangle.
    for (int c = 2; c >= 0; --c) {
      const uint32_t v = indices[best * 3 + c];
      auto it = std::find(cache.begin(), cache.end(), v);
      if (it != cache.end()) cache.erase(it);
      cache.insert(cache.begin(), v);
      --remaining[v];
    }
    std::vector<uint32_t> touched(cache.begin(), cache.end());
    while (cache.size() > static_cast<size_t>(kCacheSize)) {
      cachePos[cache.back()] = -1;
      cache.pop_back();
    }
    for (size_t i = 0; i < cache.size(); ++i) cachePos[cache[i]] = static_cast<int>(i);
    for (uint32_t v : touched) {
      const float old = vertexScore[v];
      vertexScore[v] = VertexScore(cachePos[v], remaining[v]);
      const float delta = vertexScore[v] - old;
      if (delta == 0.0f) continue;
      for (uint32_t k = start[v]; k < start[v + 1]; ++k) triScore[triOfVertex[k]] += delta;
    }
  }
  return D3D_OK;
}

HRESULT WINAPI D3DXOptimizeVertices(LPCVOID pbIndices, UINT cFaces, UINT cVertices, BOOL b32BitIndices,
                                    DWORD* pVertexRemap) {
  std::vector<uint32_t> indices;
  if (!pVertexRemap || !ReadIndices(pbIndices, cFaces, cVertices, b32BitIndices, indices)) return D3DERR_INVALIDCALL;
  const DWORD unset = 0xFFFFFFFFu;
  std::fill(pVertexRemap, pVertexRemap + cVertices, unset);
  DWORD next = 0;
  for (uint32_t v : indices)
    if (pVertexRemap[v] == unset) pVertexRemap[v] = next++;
  for (UINT v = 0; v < cVertices; ++v)
    if (pVertexRemap[v] == unset) pVertexRemap[v] = next++;
  return D3D_OK;
}
