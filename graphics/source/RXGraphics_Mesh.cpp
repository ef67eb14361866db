/*
 * Loads, saves and draws a mesh made of sub-meshes, each with its own vertex buffer, 16-bit index
 * buffer and material. Reading goes from ReadMesh to one ReadRecord per sub-mesh, which checks the
 * data before it fills the buffers; saving fetches the bytes back through Vertices and Indices and
 * writes the same record order. Buffers live on the device when there is one and in system memory
 * otherwise, and only device buffers are drawn. To draw, Prepare must bind the buffers and
 * matrices before Draw issues the call. A sub-mesh deletes its material on release, so moves clear
 * the source.
 */
#include "RXGraphics_Mesh.h"

#include <d3dx9effect.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "RXGraphics.h"
#include "RXGraphics_A.h"
#include "RXGraphics_AABB.h"
#include "RXGraphics_Algorithm.h"
#include "RXGraphics_Camera.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_ModelIO.h"
#include "RXGraphics_OBB.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_TrackSet.h"
#include "RXKernel_AsynFile.h"
#include "RXKernel_Memory.h"

typedef CRXGraphics_ModelIO IO;

namespace {

// The bone array an effect is given without an instance.
constexpr DWORD kIdentityBones = 79;

// Replaces the buffer's contents: type 0 creates a managed device buffer, any other type uses the
// m_Data array. Size 0 succeeds and leaves the buffer released. With null bytes the buffer is
// sized but nothing is copied into it.
bool FillVB(CRXGraphics_VB<unsigned char>& vb, DWORD type, const unsigned char* bytes, DWORD size) {
  vb.Release();
  if (size == 0) {
    return true;
  }
  if (type == 0 && vb.Create(size, 0, 0, D3DPOOL_MANAGED) == 0) {
    return false;
  }
  if (type != 0) {
    vb.m_Type = 1;
    vb.m_Data.Resize(size);
  }
  unsigned char* to = vb.Lock(0, 0, 0);
  if (to == nullptr) {
    return false;
  }
  if (bytes != nullptr) std::memcpy(to, bytes, size);
  vb.Unlock();
  return true;
}

// The index counterpart of FillVB. Here count is in indices, not bytes, so 10 triangles pass 30
// and copy 60 bytes.
bool FillIB(CRXGraphics_IB& ib, DWORD type, const unsigned short* indices, DWORD count) {
  ib.Release();
  if (count == 0) {
    return true;
  }
  if (type == 0 && ib.Create(count, 0, D3DPOOL_MANAGED) == 0) {
    return false;
  }
  if (type != 0) {
    ib.m_Type = 1;
    ib.m_Data.Resize(count);
  }
  unsigned short* to = ib.Lock(0, 0, 0);
  if (to == nullptr) {
    return false;
  }
  if (indices != nullptr) std::memcpy(to, indices, count * sizeof(unsigned short));
  ib.Unlock();
  return true;
}

// The device when there is one: buffers go there, otherwise into system memory.
DWORD BufferKind() {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  return graphics != nullptr && graphics->m_pDevice != nullptr ? 0 : 1;
}

}  // namespace

// Shared with the editing operations (RXGraphics_Mesh_Edit.cpp).
namespace RXGraphics_MeshBuffers {
// Returns a copy of the vertex bytes, stride times count long. It is empty when there are no
// vertices or the lock fails, so callers must test for that before indexing into it.
std::vector<unsigned char> Vertices(CRXGraphics_Mesh::CSub& sub) {
  std::vector<unsigned char> bytes(static_cast<size_t>(sub.m_Stride) * sub.m_VertexCount);
  if (!bytes.empty()) {
    const unsigned char* from = sub.m_VB.Lock(0, 0, D3DLOCK_READONLY);
    if (from == nullptr) return {};
    // A system-memory array knows its own size and may be shorter than stride times count; then
    // only what exists is copied and the rest of the result stays zero.
    const size_t have = sub.m_VB.m_Type == 1 ? sub.m_VB.m_Data.Size() : bytes.size();
    std::memcpy(bytes.data(), from, std::min(have, bytes.size()));
    sub.m_VB.Unlock();
  }
  return bytes;
}
// Works as Vertices does, with three indices per triangle.
std::vector<unsigned short> Indices(CRXGraphics_Mesh::CSub& sub) {
  std::vector<unsigned short> indices(static_cast<size_t>(sub.m_TriangleCount) * 3);
  if (!indices.empty()) {
    const unsigned short* from = sub.m_IB.Lock(0, 0, D3DLOCK_READONLY);
    if (from == nullptr) return {};
    const size_t have = sub.m_IB.m_Type == 1 ? sub.m_IB.m_Data.Size() : indices.size();
    std::memcpy(indices.data(), from, std::min(have, indices.size()) * sizeof(unsigned short));
    sub.m_IB.Unlock();
  }
  return indices;
}
bool SetVertices(CRXGraphics_Mesh::CSub& sub, DWORD kind, const unsigned char* bytes, DWORD size) {
  return FillVB(sub.m_VB, kind, bytes, size);
}
bool SetIndices(CRXGraphics_Mesh::CSub& sub, DWORD kind, const unsigned short* indices, DWORD count) {
  return FillIB(sub.m_IB, kind, indices, count);
}
}  // namespace RXGraphics_MeshBuffers

using namespace RXGraphics_MeshBuffers;

// ---------------------------------------------------------------------------------------
// CSub

CRXGraphics_Mesh::CSub::CSub()
    : m_Stride(0), m_VertexCount(0), m_TriangleCount(0), m_Mode(0xFFFFFFFF), m_Node(0), m_pMaterial(nullptr) {}

CRXGraphics_Mesh::CSub::~CSub() { CSub::Release(); }

// The material pointer is copied as it stands, without Clone. The move operations build on this
// copy and then empty the source through Steal.
CRXGraphics_Mesh::CSub::CSub(const CSub& other)
    : m_Stride(other.m_Stride),
      m_VertexCount(other.m_VertexCount),
      m_VB(other.m_VB),
      m_TriangleCount(other.m_TriangleCount),
      m_IB(other.m_IB),
      m_Name(other.m_Name),
      m_Mode(other.m_Mode),
      m_Node(other.m_Node),
      m_pMaterial(other.m_pMaterial) {}

CRXGraphics_Mesh::CSub& CRXGraphics_Mesh::CSub::operator=(const CSub& other) {
  if (this != &other) {
    m_Stride = other.m_Stride;
    m_VertexCount = other.m_VertexCount;
    m_VB = other.m_VB;
    m_TriangleCount = other.m_TriangleCount;
    m_IB = other.m_IB;
    m_Name = other.m_Name;
    m_Mode = other.m_Mode;
    m_Node = other.m_Node;
    m_pMaterial = other.m_pMaterial;
  }
  return *this;
}

// Copies first and then makes the source forget its buffers and material, so that the source's
// destructor does not release what this object now holds.
CRXGraphics_Mesh::CSub::CSub(CSub&& other) noexcept : CSub(static_cast<const CSub&>(other)) { other.Steal(other); }

CRXGraphics_Mesh::CSub& CRXGraphics_Mesh::CSub::operator=(CSub&& other) noexcept {
  if (this != &other) {
    // What this object held must go before the copy overwrites its pointers, or the old buffers
    // and material would be lost without being freed.
    Release();
    *this = static_cast<const CSub&>(other);
    other.Steal(other);
  }
  return *this;
}

// Forgets (without releasing) what a move handed over.
void CRXGraphics_Mesh::CSub::Steal(CSub& other) {
  other.m_VB.m_pVB = nullptr;
  other.m_VB.m_Data.Clear();
  other.m_IB.m_pIB = nullptr;
  other.m_IB.m_Data.Clear();
  other.m_pMaterial = nullptr;
  other.m_VertexCount = 0;
  other.m_TriangleCount = 0;
}

void CRXGraphics_Mesh::CSub::DeleteMaterial() {
  if (m_pMaterial != nullptr) {
    RX_DELETE(m_pMaterial);
    m_pMaterial = nullptr;
  }
}

void CRXGraphics_Mesh::CSub::Release() {
  m_Name.clear();
  m_VertexCount = 0;
  m_TriangleCount = 0;
  m_VB.Release();
  m_IB.Release();
  DeleteMaterial();
}

// A skinned sub-mesh is recognised only by its effect name containing "fx/skin" anywhere. The
// match respects case and the forward slash: "data/fx/skin.fx" counts, "FX/Skin.fx" does not.
// WriteRecord picks the vertex layout from this answer.
bool CRXGraphics_Mesh::CSub::IsSkin() const {
  return m_pMaterial != nullptr && m_pMaterial->m_FxName.find(L"fx/skin") != std::wstring::npos;
}

// Parses everything into locals and stores the fields last, so a record that ends early or holds a
// bad index leaves the sub-mesh as it was. The material is not touched.
bool CRXGraphics_Mesh::CSub::ReadRecord(CRXKernel_AsynFile* pFile) {
  DWORD stride = 0;
  DWORD vertices = 0;
  if (!IO::ReadU32(pFile, &stride) || !IO::ReadCount(pFile, stride, &vertices)) {
    return false;
  }
  // With stride 0 the byte size is 0 whatever the count, so a huge vertex count would otherwise
  // pass with no data behind it.
  if (stride == 0 && vertices != 0) {
    return false;  // vertices without bytes
  }
  // Decided at load time: a sub-mesh read without a device stays in system memory, and Prepare and
  // Draw then skip it.
  const DWORD kind = BufferKind();
  std::vector<unsigned char> bytes(static_cast<size_t>(stride) * vertices);
  if (!IO::Read(pFile, bytes.data(), static_cast<DWORD>(bytes.size()))) {
    return false;
  }
  DWORD triangles = 0;
  // A triangle takes 6 bytes: three indices of 2 bytes each.
  if (!IO::ReadCount(pFile, 6, &triangles)) {
    return false;
  }
  std::vector<unsigned char> raw(static_cast<size_t>(triangles) * 6);
  if (!IO::Read(pFile, raw.data(), static_cast<DWORD>(raw.size()))) {
    return false;
  }
  std::vector<unsigned short> indices(static_cast<size_t>(triangles) * 3);
  for (size_t i = 0; i < indices.size(); ++i) {
    // Low byte first, so the bytes 34 12 (hex) give 0x1234 on any host. With 4 vertices, index 3
    // passes the test below and 4 fails the whole record.
    indices[i] = static_cast<unsigned short>(raw[2 * i] | raw[2 * i + 1] << 8);
    // An index past the vertices would make every reader of the buffers run past them.
    if (indices[i] >= vertices) {
      return false;
    }
  }
  std::wstring name;
  DWORD mode = 0;
  DWORD node = 0;
  if (!IO::ReadName(pFile, &name) || !IO::ReadU32(pFile, &mode) || !IO::ReadU32(pFile, &node)) {
    return false;
  }
  // If either buffer cannot be filled both are released, so vertices never stay without their
  // indices.
  if (!FillVB(m_VB, kind, bytes.data(), static_cast<DWORD>(bytes.size())) ||
      !FillIB(m_IB, kind, indices.data(), static_cast<DWORD>(indices.size()))) {
    m_VB.Release();
    m_IB.Release();
    return false;
  }
  m_Stride = stride;
  m_VertexCount = vertices;
  m_TriangleCount = triangles;
  m_Name = name;
  m_Mode = mode;
  m_Node = node;
  return true;
}

bool CRXGraphics_Mesh::CSub::Load(CRXKernel_AsynFile* pFile) { return ReadRecord(pFile); }

// Reads the record and then the material block that follows it. When the block fails, the result
// is false but the new material stays attached with whatever it had read. Its effect and textures
// still have to be attached by the caller before Draw does anything.
bool CRXGraphics_Mesh::CSub::LoadEx(CRXKernel_AsynFile* pFile) {
  if (!ReadRecord(pFile)) {
    return false;
  }
  DeleteMaterial();
  m_pMaterial = RX_NEW(CRXGraphics_Material, 1);
  if (m_pMaterial == nullptr) {
    return false;
  }
  return m_pMaterial->LoadEx(pFile) != 0;
}

// vertexMode 0 writes the vertices unchanged. Mode 1 drops 12 bytes from each vertex: offsets 32
// to 43 for skin, 12 to 23 otherwise. Mode 2 does the same for plain vertices but rewrites part of
// a skin vertex at equal size. The buffers themselves are not changed.
void CRXGraphics_Mesh::CSub::WriteRecord(FILE* pFile, DWORD nameMode, DWORD vertexMode) {
  const std::vector<unsigned char> bytes = Vertices(*this);
  const bool skin = IsSkin();
  DWORD stride = m_Stride;
  std::vector<unsigned char> out;
  // The reduced forms assume the standard layouts; a stride too short for them is written
  // unchanged rather than read past its vertices.
  const DWORD need = skin ? 44 : 24;
  if (vertexMode != 0 && m_Stride >= need && !bytes.empty()) {
    out.reserve(bytes.size());
    for (DWORD v = 0; v < m_VertexCount; ++v) {
      const unsigned char* p = bytes.data() + static_cast<size_t>(v) * m_Stride;
      // For a skin stride of 52 this keeps 32 + 8 = 40 bytes, which matches the stride of 52 - 12
      // written below.
      if (skin && vertexMode == 1) {
        out.insert(out.end(), p, p + 32);
        out.insert(out.end(), p + 44, p + m_Stride);
      } else if (skin) {
        out.insert(out.end(), p, p + 28);
        // The bytes at offsets 28 and 29 become floats multiplied by 4, so 5 turns into 20.0.
        // These four floats fill the 16 bytes from 28 to 43, which is why the stride stays the
        // same in this case.
        const float wide[4] = {4.0f * p[28], 4.0f * p[29], 0.0f, 0.0f};
        const unsigned char* w = reinterpret_cast<const unsigned char*>(wide);
        out.insert(out.end(), w, w + sizeof wide);
        out.insert(out.end(), p + 44, p + m_Stride);
      } else {
        // A plain vertex of stride 32 keeps 12 + 8 = 20 bytes.
        out.insert(out.end(), p, p + 12);
        out.insert(out.end(), p + 24, p + m_Stride);
      }
    }
    // Must agree with the bytes appended per vertex above, because the reader steps through the
    // data by this value alone.
    stride = skin && vertexMode == 2 ? m_Stride : m_Stride - 12;
  } else if (vertexMode != 0 && m_Stride >= need) {
    // With no vertex bytes to convert, the reduced stride is still written, so an empty sub-mesh
    // announces the same layout as a filled one.
    stride = skin && vertexMode == 2 ? m_Stride : m_Stride - 12;
  } else {
    out = bytes;
  }
  IO::WriteU32(pFile, stride);
  IO::WriteU32(pFile, m_VertexCount);
  IO::Write(pFile, out.data(), out.size());
  IO::WriteU32(pFile, m_TriangleCount);
  const std::vector<unsigned short> indices = Indices(*this);
  std::vector<unsigned char> raw(indices.size() * 2);
  // Splits each index low byte first, the order in which ReadRecord joins them.
  for (size_t i = 0; i < indices.size(); ++i) {
    raw[2 * i] = static_cast<unsigned char>(indices[i]);
    raw[2 * i + 1] = static_cast<unsigned char>(indices[i] >> 8);
  }
  IO::Write(pFile, raw.data(), raw.size());
  IO::WriteName(pFile, m_Name, nameMode);
  IO::WriteU32(pFile, m_Mode);
  IO::WriteU32(pFile, m_Node);
}

// Writes no material, which is the form Load reads. A non-zero strip selects vertex mode 2.
void CRXGraphics_Mesh::CSub::Save(FILE* pFile, int strip) { WriteRecord(pFile, 0, strip != 0 ? 2 : 0); }

void CRXGraphics_Mesh::CSub::SaveEx(FILE* pFile, DWORD mode) {
  // Only mode 1 changes how the name is written; modes 0 and 2 share name mode 0.
  WriteRecord(pFile, mode == 1 ? 1 : 0, mode);
  if (m_pMaterial != nullptr) {
    m_pMaterial->SaveEx(pFile, mode);
  } else {
    // A sub-mesh without a material still writes a readable block: an empty description.
    CRXGraphics_Material empty;
    empty.SaveEx(pFile, mode);
  }
}

// Sets the render mode, buffers, "g_WVP" and, where the effect takes them, "g_Bones". It must run
// before Draw, which binds no buffers itself. A null pRA means no instance: identity matrices
// stand in for its nodes.
void CRXGraphics_Mesh::CSub::Prepare(CRXGraphics_RA* pRA) {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics == nullptr || graphics->m_pDevice == nullptr) {
    return;
  }
  graphics->SetMode(static_cast<CRXGraphics::MODE>(m_Mode), 1);
  IDirect3DDevice9* device = graphics->m_pDevice;
  if (m_VB.m_Type != 0 || m_VB.m_pVB == nullptr || m_IB.m_Type != 0 || m_IB.m_pIB == nullptr) {
    return;  // system-memory geometry is for tools, not for drawing
  }
  device->SetStreamSource(0, m_VB.m_pVB, 0, m_Stride);
  device->SetIndices(m_IB.m_pIB);
  D3DXMATRIX node;
  if (pRA == nullptr) {
    D3DXMatrixIdentity(&node);
  } else if (pRA->m_Matrices.Size() > m_Node) {
    node = pRA->m_Matrices.Data()[m_Node];
  } else {
    return;
  }
  if (m_pMaterial == nullptr || m_pMaterial->m_pFx == nullptr || m_pMaterial->m_pFx->m_pEffect == nullptr) {
    return;
  }
  ID3DXEffect* effect = m_pMaterial->m_pFx->m_pEffect;
  const CRXGraphics_Envionment& env = graphics->m_Envionment;
  // Row-vector order: node, then world, then view, then projection. Without a camera the product
  // stops at world.
  D3DXMATRIX wvp = node * env.m_World;
  if (env.m_pCamera != nullptr) {
    wvp = wvp * env.m_pCamera->m_View * env.m_pCamera->m_Proj;
  }
  if (D3DXHANDLE h = effect->GetParameterByName(nullptr, "g_WVP")) {
    effect->SetMatrix(h, &wvp);
  }
  // Only effects that list attribute 2 get the bone array; for others the work is done.
  if (m_pMaterial->m_pFx->m_Attributes.count(2) == 0) {
    return;
  }
  D3DXHANDLE bones = effect->GetParameterByName(nullptr, "g_Bones");
  D3DXPARAMETER_DESC desc{};
  if (bones == nullptr || FAILED(effect->GetParameterDesc(bones, &desc))) {
    return;
  }
  // Never more matrices than the effect declares, so the array is always accepted.
  const DWORD room = desc.Elements > 0 ? desc.Elements : 1;
  if (pRA != nullptr) {
    // The count is the smallest of the matrices held, the model's nodes and the effect's array
    // size: 60 matrices, 55 nodes and 50 elements send 50.
    DWORD count = pRA->m_Matrices.Size();
    if (pRA->m_pA != nullptr) count = std::min<DWORD>(count, pRA->m_pA->m_Nodes.Size());
    count = std::min(count, room);
    if (count > 0) effect->SetMatrixArray(bones, pRA->m_Matrices.Data(), count);
  } else {
    // Built on first use and then shared by later calls, so drawing without an instance does not
    // allocate each time.
    static const std::vector<D3DXMATRIX> identities = [] {
      D3DXMATRIX one;
      D3DXMatrixIdentity(&one);
      return std::vector<D3DXMATRIX>(kIdentityBones, one);
    }();
    effect->SetMatrixArray(bones, identities.data(), std::min(kIdentityBones, room));
  }
}

// Draws one sub-mesh in the pass chosen by the environment, relying on Prepare for the buffers.
// Calls no Begin on the effect, which D3DX requires before BeginPass, so the caller must have it
// open. part and sub are only handed to the callback.
void CRXGraphics_Mesh::CSub::Draw(CRXGraphics_RA* pRA, DWORD part, DWORD sub) {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics == nullptr || graphics->m_pDevice == nullptr || m_pMaterial == nullptr ||
      m_pMaterial->m_pFx == nullptr || m_pMaterial->m_pFx->m_pEffect == nullptr) {
    return;
  }
  if (m_VB.m_Type != 0 || m_VB.m_pVB == nullptr || m_IB.m_Type != 0 || m_IB.m_pIB == nullptr) {
    return;
  }
  const float frame = pRA != nullptr ? pRA->m_Frame : 0.0f;
  if (pRA != nullptr) {
    // Starts at 1, so the sub-mesh is hidden only when the track yields a value and that value is
    // 0. Without an instance the track is not consulted.
    int draw = 1;
    if (m_pMaterial->m_DrawTrack.Get(frame, &draw) != 0 && draw == 0) {
      return;
    }
  }
  const CRXGraphics_Envionment& env = graphics->m_Envionment;
  // Modes 2, 3 and 4 are left out of pass 1.
  const bool blended = m_Mode == 2 || m_Mode == 3 || m_Mode == 4;
  if (env.m_Pass == 1 && blended) {
    return;
  }
  DWORD pass = env.m_Pass;
  // Fog moves modes 3 and 4 three passes on, so pass 0 becomes 3 and pass 2 becomes 5. Mode 2
  // keeps its pass.
  if (graphics->m_Fog != 0 && (m_Mode == 3 || m_Mode == 4)) {
    pass += 3;
  }
  m_pMaterial->Active(frame, pass);
  ID3DXEffect* effect = m_pMaterial->m_pFx->m_pEffect;
  // Runs after Active, so it can override the parameters just set, and before BeginPass, because
  // D3DX needs CommitChanges for parameters changed inside a pass.
  if (env.m_Callback) {
    env.m_Callback(m_pMaterial->m_pFx, part, sub);
  }
  if (FAILED(effect->BeginPass(pass))) {
    return;
  }
  graphics->m_pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, m_VertexCount, 0, m_TriangleCount);
  effect->EndPass();
}

// ---------------------------------------------------------------------------------------
// CRXGraphics_Mesh

CRXGraphics_Mesh::CRXGraphics_Mesh() : m_Node(0) {}

CRXGraphics_Mesh::~CRXGraphics_Mesh() { Release(); }

CRXGraphics_Mesh::CRXGraphics_Mesh(CRXGraphics_Mesh&& other) noexcept
    : m_Name(std::move(other.m_Name)), m_Subs(std::move(other.m_Subs)), m_Node(other.m_Node) {}

CRXGraphics_Mesh& CRXGraphics_Mesh::operator=(CRXGraphics_Mesh&& other) noexcept {
  if (this != &other) {
    m_Name = std::move(other.m_Name);
    m_Subs = std::move(other.m_Subs);
    m_Node = other.m_Node;
  }
  return *this;
}

namespace {
// The smallest sub-mesh record: stride, vertex count, triangle count, name length, mode,
// node.
constexpr DWORD kMinSubRecord = 24;

// Reads the name, the sub-mesh count, the records and last the node index; read is what separates
// Load from LoadEx. Sub-meshes are appended to those already present, and after a failure the ones
// read so far remain, the failed one included.
template <class Read>
bool ReadMesh(CRXGraphics_Mesh& mesh, CRXKernel_AsynFile* pFile, Read read) {
  DWORD count = 0;
  if (!IO::ReadName(pFile, &mesh.m_Name) || !IO::ReadCount(pFile, kMinSubRecord, &count)) {
    return false;
  }
  for (DWORD i = 0; i < count; ++i) {
    CRXGraphics_Mesh::CSub& sub = mesh.m_Subs.Append();
    // Gives the appended element a known empty state before its record is read.
    sub = CRXGraphics_Mesh::CSub();
    if (!read(sub)) {
      return false;
    }
  }
  return IO::ReadU32(pFile, &mesh.m_Node);
}
}  // namespace

// Reads what Save writes: records without material blocks.
bool CRXGraphics_Mesh::Load(CRXKernel_AsynFile* pFile) {
  return ReadMesh(*this, pFile, [pFile](CSub& sub) { return sub.Load(pFile); });
}

// Here each record is followed by its material block, as SaveEx writes it.
bool CRXGraphics_Mesh::LoadEx(CRXKernel_AsynFile* pFile) {
  return ReadMesh(*this, pFile, [pFile](CSub& sub) { return sub.LoadEx(pFile); });
}

void CRXGraphics_Mesh::Save(FILE* pFile, int strip) {
  IO::WriteName(pFile, m_Name, 0);
  IO::WriteU32(pFile, m_Subs.Size());
  for (DWORD i = 0; i < m_Subs.Size(); ++i) m_Subs.Data()[i].Save(pFile, strip);
  IO::WriteU32(pFile, m_Node);
}

void CRXGraphics_Mesh::SaveEx(FILE* pFile, DWORD mode) {
  IO::WriteName(pFile, m_Name, mode);
  IO::WriteU32(pFile, m_Subs.Size());
  for (DWORD i = 0; i < m_Subs.Size(); ++i) m_Subs.Data()[i].SaveEx(pFile, mode);
  IO::WriteU32(pFile, m_Node);
}

// Exact, case-sensitive search; among equal names the first wins. The pointer leads into m_Subs,
// so it should not be kept across a change to that array.
CRXGraphics_Mesh::CSub* CRXGraphics_Mesh::QuerySub(const wchar_t* pszName) {
  if (pszName == nullptr) {
    return nullptr;
  }
  for (DWORD i = 0; i < m_Subs.Size(); ++i) {
    if (m_Subs.Data()[i].m_Name == pszName) return &m_Subs.Data()[i];
  }
  return nullptr;
}

// Takes the box stored for the instance's current frame on this mesh's node and turns it into an
// oriented box. pOut keeps its old value when the node is out of range or has no boxes, and no
// result reports this.
void CRXGraphics_Mesh::Temp_OBB(CRXGraphics_OBB* pOut, CRXGraphics_RA* pRA) {
  if (pOut == nullptr || pRA == nullptr || pRA->m_pA == nullptr || m_Node >= pRA->m_pA->m_Nodes.Size() ||
      m_Node >= pRA->m_Matrices.Size()) {
    return;
  }
  CRXGraphics_A* model = pRA->m_pA;
  CRXGraphics_TrackSet* set = model->m_Nodes.Data()[m_Node].m_pTrackSet;
  std::vector<CRXGraphics_AABB>* boxes = CRXGraphics_A::Boxes(set);
  if (boxes == nullptr || boxes->empty()) {
    return;
  }
  const DWORD index = CRXGraphics_A::BoxIndex(pRA->m_Frame, model->m_FirstFrame, static_cast<DWORD>(boxes->size()));
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  D3DXMATRIX matrix = pRA->m_Matrices.Data()[m_Node];
  // Moves the box from node space on into world space; without a graphics object it stays in the
  // instance's space.
  if (graphics != nullptr) matrix = matrix * graphics->m_Envionment.m_World;
  CRXGraphics_Algorithm::AABB2OBB(&(*boxes)[index], &matrix, pOut);
}

// m_Node keeps its value.
void CRXGraphics_Mesh::Release() {
  m_Name.clear();
  m_Subs.Clear();
}
