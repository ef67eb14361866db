/*
 * Packs vertex fields into byte buffers, turns those into mesh, material and node-tree objects,
 * and writes byte buffers to disk. A builder appends each vertex with Put and hands the whole
 * buffer to Fill, which derives the counts from its size, so the fields put per vertex must add up
 * to the stride. The helpers keep no state between calls.
 */
#pragma once
// Helpers of the model builders (ModelGen.cpp, ModelGen_Actors.cpp): byte appends,
// materials, system-memory geometry, node-tree nodes and plain matrices.
#include <windows.h>

#include <d3dx9math.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "RXGraphics_A.h"
#include "RXGraphics_C.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_TrackSet.h"
#include "RXKernel_Memory.h"

namespace tzmodels {
namespace internal {

// Appends the value's in-memory bytes, so the argument's type sets the width: 0.5f adds 4 bytes,
// while 0.5 would add 8 and shift every later field.
template <class T>
void Put(std::vector<unsigned char>& out, const T& value) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&value);
  out.insert(out.end(), p, p + sizeof value);
}

inline CRXGraphics_Material* NewMaterial(const wchar_t* fx, const wchar_t* texture) {
  CRXGraphics_Material* material = RX_NEW(CRXGraphics_Material, 1);
  material->m_FxName = fx;
  // A null texture leaves the material without any texture track.
  if (texture != nullptr) {
    CRXGraphics_Track<std::wstring>& slot = material->m_TextureNames.Append();
    slot = CRXGraphics_Track<std::wstring>();
    slot.m_Keys[0.0f] = texture;
  }
  return material;
}

// Vertices and indices into system memory (these models are built without a device).
inline void Fill(CRXGraphics_Mesh::CSub& sub, DWORD stride, const std::vector<unsigned char>& vertices,
                 const std::vector<unsigned short>& indices) {
  sub.m_Stride = stride;
  // The stride must not be zero. The effect ring's 64 vertices of 36 bytes make 2304 bytes, giving
  // 64 back; its 384 indices give 128 triangles.
  sub.m_VertexCount = static_cast<DWORD>(vertices.size() / stride);
  sub.m_TriangleCount = static_cast<DWORD>(indices.size() / 3);
  sub.m_VB.Release();
  sub.m_VB.m_Type = 1;
  sub.m_VB.m_Data.Resize(static_cast<uint32_t>(vertices.size()));
  std::memcpy(sub.m_VB.m_Data.Data(), vertices.data(), vertices.size());
  sub.m_IB.Release();
  sub.m_IB.m_Type = 1;
  sub.m_IB.m_Data.Resize(static_cast<uint32_t>(indices.size()));
  std::memcpy(sub.m_IB.m_Data.Data(), indices.data(), indices.size() * sizeof(unsigned short));
}

// The reference is good until the next append (the vector may move its nodes).
inline CRXGraphics_A::CNode& AddNode(CRXGraphics_A& a, DWORD type, const wchar_t* name, const D3DXMATRIX& bind) {
  CRXGraphics_A::CNode& node = a.m_Nodes.Append();
  node = CRXGraphics_A::CNode();
  node.m_Type = type;
  node.m_Name = name;
  // Set after the reset above, which would overwrite it. The type picks the track set's class, and
  // BuildGrowAnimation's cast relies on that.
  node.m_pTrackSet = CRXGraphics_A::CNode::NewTrackSet(type);
  node.m_Bind = bind;
  return node;
}

inline D3DXMATRIX Identity() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

inline D3DXMATRIX Translation(float x, float y, float z) {
  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, x, y, z);
  return m;
}

inline CRXGraphics_AABB Aabb(const D3DXVECTOR3& lo, const D3DXVECTOR3& hi) {
  CRXGraphics_AABB box;
  box.m_vMin = lo;
  box.m_vMax = hi;
  return box;
}

inline bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose comes first so that the file is closed even after a short write; it also reports
  // buffered data that could not be flushed.
  return std::fclose(out) == 0 && ok;
}

}  // namespace internal
}  // namespace tzmodels
