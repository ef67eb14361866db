// Editing operations of meshes for content tools: duplicate-triangle check, welding with
// vertex-cache reordering, replication under transforms and merging. Nothing in the
// game's frame loop calls them.
#include <d3dx9mesh.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "RXGraphics_Material.h"
#include "RXGraphics_Mesh.h"
#include "RXKernel_Memory.h"

namespace RXGraphics_MeshBuffers {
// Both readers return vectors by value, so an editing method can rebuild the sub-mesh's buffers
// while it still holds the old contents.
std::vector<unsigned char> Vertices(CRXGraphics_Mesh::CSub& sub);
std::vector<unsigned short> Indices(CRXGraphics_Mesh::CSub& sub);
// The size here is in bytes, while SetIndices counts single indices, three to a triangle. The
// methods below pass a buffer's m_Type as the kind, so a rebuilt buffer stays in video or system
// memory as before, and they set the vertex and triangle counts themselves afterwards.
bool SetVertices(CRXGraphics_Mesh::CSub& sub, DWORD kind, const unsigned char* bytes, DWORD size);
bool SetIndices(CRXGraphics_Mesh::CSub& sub, DWORD kind, const unsigned short* indices, DWORD count);
}  // namespace RXGraphics_MeshBuffers

using namespace RXGraphics_MeshBuffers;

namespace {
// The most vertices 16-bit indices can name.
constexpr unsigned long long kMaxVertices = 0x10000;
}  // namespace

// Compares each triangle with all later ones, so the time grows with the square of the triangle
// count. Only index values are compared: two triangles over byte-equal vertices with different
// indices pass until Optimize has welded those vertices.
int CRXGraphics_Mesh::CSub::Verify() {
  const std::vector<unsigned short> indices = Indices(*this);
  const size_t triangles = indices.size() / 3;
  for (size_t i = 0; i < triangles; ++i) {
    const unsigned short a = indices[3 * i], b = indices[3 * i + 1], c = indices[3 * i + 2];
    for (size_t j = i + 1; j < triangles; ++j) {
      const unsigned short d = indices[3 * j], e = indices[3 * j + 1], f = indices[3 * j + 2];
      // The three tests are the three rotations of one winding. Against (0, 1, 2), the triangles
      // (0, 1, 2), (2, 0, 1) and (1, 2, 0) match, while (0, 2, 1) faces the other way and does
      // not.
      if ((a == d && b == e && c == f) || (a == e && b == f && c == d) || (a == f && b == d && c == e)) {
        return 0;
      }
    }
  }
  return 1;
}

// Works on copies and touches the buffers only at the end. Vertices that no triangle uses are
// dropped, because welding walks the indices and not the vertex array. Faces are never removed, so
// m_TriangleCount stays as it is.
void CRXGraphics_Mesh::CSub::Optimize() {
  if (m_Stride == 0 || m_TriangleCount == 0) {
    return;
  }
  const std::vector<unsigned char> bytes = Vertices(*this);
  const std::vector<unsigned short> indices = Indices(*this);
  // Contents that do not agree with the stride and counts, such as an empty result from a read,
  // end the work with the sub-mesh unchanged.
  if (bytes.size() != static_cast<size_t>(m_Stride) * m_VertexCount || indices.size() != 3u * m_TriangleCount) {
    return;
  }
  // 1. Weld: the first vertex of equal bytes stands for all of them, in the order met.
  std::vector<unsigned char> unique;
  std::unordered_map<std::string, unsigned short> seen;
  std::vector<unsigned short> welded(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) {
    const unsigned char* vertex = bytes.data() + static_cast<size_t>(indices[i]) * m_Stride;
    // The whole vertex is the key, built with an explicit length because vertex bytes may contain
    // zeros. Equality is bitwise, so vertices differing only in colour or uv stay apart.
    std::string key(reinterpret_cast<const char*>(vertex), m_Stride);
    auto found = seen.find(key);
    if (found == seen.end()) {
      // The cast cannot overflow: 16-bit indices name at most 65536 different vertices, so the
      // highest position is 65535.
      const unsigned short position = static_cast<unsigned short>(unique.size() / m_Stride);
      found = seen.emplace(std::move(key), position).first;
      unique.insert(unique.end(), vertex, vertex + m_Stride);
    }
    welded[i] = found->second;
  }
  const DWORD vertices = static_cast<DWORD>(unique.size() / m_Stride);
  const DWORD faces = m_TriangleCount;
  // 3. Faces in vertex-cache order: welded face f goes to face position faceRemap[f].
  std::vector<DWORD> faceRemap(faces);
  std::vector<unsigned short> ordered(welded.size());
  // FALSE tells D3DX that the indices are 16-bit. If the call fails, the welded order is kept, so
  // welding still takes effect.
  if (SUCCEEDED(D3DXOptimizeFaces(welded.data(), faces, vertices, FALSE, faceRemap.data()))) {
    for (DWORD f = 0; f < faces; ++f) {
      std::memcpy(&ordered[3 * static_cast<size_t>(faceRemap[f])], &welded[3 * static_cast<size_t>(f)],
                  3 * sizeof(unsigned short));
    }
  } else {
    ordered = welded;
  }
  // 4. Vertices in the order of first use: unique vertex k goes to vertexRemap[k].
  std::vector<DWORD> vertexRemap(vertices);
  std::vector<unsigned char> placed(unique.size());
  std::vector<unsigned short> final(ordered.size());
  if (SUCCEEDED(D3DXOptimizeVertices(ordered.data(), faces, vertices, FALSE, vertexRemap.data()))) {
    for (DWORD k = 0; k < vertices; ++k) {
      std::memcpy(&placed[static_cast<size_t>(vertexRemap[k]) * m_Stride], &unique[static_cast<size_t>(k) * m_Stride],
                  m_Stride);
    }
    // Indices must follow the moved vertices: if vertex 7 went to place 2, each index 7 becomes 2.
    for (size_t i = 0; i < ordered.size(); ++i) final[i] = static_cast<unsigned short>(vertexRemap[ordered[i]]);
  } else {
    placed = unique;
    final = ordered;
  }
  // 2. and 5. Rebuild both buffers in their kinds.
  const DWORD vbKind = m_VB.m_Type;
  const DWORD ibKind = m_IB.m_Type;
  if (!SetVertices(*this, vbKind, placed.data(), static_cast<DWORD>(placed.size())) ||
      !SetIndices(*this, ibKind, final.data(), static_cast<DWORD>(final.size()))) {
    // One buffer may already be new while the other is old, and such a pair would not match. Both
    // are released and the counts zeroed, which leaves an empty sub-mesh that keeps its name,
    // stride and material.
    m_VB.Release();
    m_IB.Release();
    m_VertexCount = 0;
    m_TriangleCount = 0;
    return;
  }
  m_VertexCount = vertices;
}

int CRXGraphics_Mesh::CSub::Temp_More(DWORD n, D3DXMATRIX* pMatrices, DWORD* pColours) {
  // The colours go into bytes [24, 28) of the 36-byte static layout; other layouts, and
  // copies that 16-bit indices cannot address, are left as they are.
  if (n == 0 || pMatrices == nullptr || m_Stride != msc_dwStaticStride ||
      static_cast<unsigned long long>(m_VertexCount) * n > kMaxVertices) {
    return 1;
  }
  const std::vector<unsigned char> bytes = Vertices(*this);
  const std::vector<unsigned short> indices = Indices(*this);
  const DWORD V = m_VertexCount;
  const DWORD T = m_TriangleCount;
  std::vector<unsigned char> vertices(bytes.size() * n);
  for (DWORD i = 0; i < n; ++i) {
    unsigned char* copy = vertices.data() + static_cast<size_t>(i) * bytes.size();
    if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
    // Source and destination are the same array, stepped by the vertex stride. Only the position
    // at the start of each vertex is rewritten, and the other bytes keep their copied values.
    D3DXVec3TransformCoordArray(reinterpret_cast<D3DXVECTOR3*>(copy), m_Stride,
                                reinterpret_cast<const D3DXVECTOR3*>(copy), m_Stride, &pMatrices[i], V);
    if (pColours != nullptr) {
      for (DWORD j = 0; j < V; ++j) {
        const DWORD colour = pColours[static_cast<size_t>(n) * i + j];
        std::memcpy(copy + static_cast<size_t>(j) * m_Stride + 24, &colour, 4);
      }
    }
  }
  std::vector<unsigned short> all(indices.size() * n);
  for (DWORD i = 0; i < n; ++i) {
    for (size_t k = 0; k < indices.size(); ++k) {
      // Copy i begins at vertex i * V. With V = 24, index 5 becomes 53 in copy 2.
      all[static_cast<size_t>(i) * indices.size() + k] = static_cast<unsigned short>(indices[k] + i * V);
    }
  }
  // The counts grow only after both buffers have been accepted.
  if (SetVertices(*this, m_VB.m_Type, vertices.data(), static_cast<DWORD>(vertices.size())) &&
      SetIndices(*this, m_IB.m_Type, all.data(), static_cast<DWORD>(all.size()))) {
    m_VertexCount = V * n;
    m_TriangleCount = T * n;
  }
  return 1;
}

int CRXGraphics_Mesh::CSub::Temp_Merge(CSub* pOther, const Converter& converter) {
  if (pOther == nullptr || pOther == this) {
    return 1;
  }
  const DWORD S = pOther->m_Stride;
  const DWORD V1 = m_VertexCount;
  const DWORD V2 = pOther->m_VertexCount;
  // Indices stay 16-bit: a merge that could not address its vertices is not made.
  if (static_cast<unsigned long long>(V1) + V2 > kMaxVertices || (V1 != 0 && m_Stride != S)) {
    return 1;
  }
  std::vector<unsigned char> vertices = Vertices(*this);
  const std::vector<unsigned char> theirs = Vertices(*pOther);
  const size_t start = vertices.size();
  vertices.resize(start + theirs.size());
  if (!theirs.empty()) {
    if (converter) {
      // The converter writes into space already sized for V2 vertices of stride S, so it must keep
      // the stride.
      converter(vertices.data() + start, theirs.data(), S, V2);
    } else {
      std::memcpy(vertices.data() + start, theirs.data(), theirs.size());
    }
  }
  std::vector<unsigned short> indices = Indices(*this);
  // The appended vertices start at V1, so with V1 = 100 their index 7 becomes 107.
  for (unsigned short index : Indices(*pOther)) indices.push_back(static_cast<unsigned short>(index + V1));
  if (!SetVertices(*this, pOther->m_VB.m_Type, vertices.data(), static_cast<DWORD>(vertices.size())) ||
      !SetIndices(*this, pOther->m_IB.m_Type, indices.data(), static_cast<DWORD>(indices.size()))) {
    return 1;
  }
  m_Stride = S;
  m_VertexCount = V1 + V2;
  m_TriangleCount += pOther->m_TriangleCount;
  m_Mode = pOther->m_Mode;
  m_Node = 0;
  // The clone is made before the old material is deleted, because copied sub-meshes can share one
  // material and the source must still exist while it is cloned.
  CRXGraphics_Material* clone = pOther->m_pMaterial != nullptr ? pOther->m_pMaterial->Clone() : nullptr;
  DeleteMaterial();
  m_pMaterial = clone;
  return 1;
}

// Stops at the first sub-mesh with a duplicate. A mesh without sub-meshes gives 1.
int CRXGraphics_Mesh::Verify() {
  for (DWORD i = 0; i < m_Subs.Size(); ++i) {
    if (m_Subs.Data()[i].Verify() == 0) return 0;
  }
  return 1;
}

// Each sub-mesh is welded by itself, so equal vertices in different sub-meshes are not joined.
void CRXGraphics_Mesh::Optimize() {
  for (DWORD i = 0; i < m_Subs.Size(); ++i) m_Subs.Data()[i].Optimize();
}

void CRXGraphics_Mesh::Temp_Merge(CRXGraphics_Mesh* pOther, const Converter& converter) {
  if (pOther == nullptr || pOther == this) {
    return;
  }
  for (DWORD s = 0; s < pOther->m_Subs.Size(); ++s) {
    CSub& theirs = pOther->m_Subs.Data()[s];
    DWORD t = 0;
    for (; t < m_Subs.Size(); ++t) {
      CSub& ours = m_Subs.Data()[t];
      // The pointer test also matches two sub-meshes without a material. If just one has none,
      // they do not match, and the null tests keep the comparison from dereferencing it.
      const bool sameMaterial = ours.m_pMaterial == theirs.m_pMaterial ||
                                (ours.m_pMaterial != nullptr && theirs.m_pMaterial != nullptr &&
                                 *ours.m_pMaterial == *theirs.m_pMaterial);
      if (ours.m_Stride == theirs.m_Stride && ours.m_Mode == theirs.m_Mode && ours.m_VB.m_Type == theirs.m_VB.m_Type &&
          ours.m_IB.m_Type == theirs.m_IB.m_Type && sameMaterial) {
        break;
      }
    }
    if (t == m_Subs.Size()) {
      // A sub-mesh appended here takes its source's stride, mode, kinds and material in the merge,
      // so later sub-meshes of the other mesh can match it.
      m_Subs.Append() = CSub();
    }
    // Fetched after the append, which may have relocated the elements.
    CSub& into = m_Subs.Data()[t];
    into.Temp_Merge(&theirs, converter);
    into.m_Name = std::to_wstring(t);
  }
  m_Name = L"Merge";
  m_Node = 0;
}
