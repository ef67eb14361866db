/*
 * Turns a list of grid cells into a flat water surface and queues it for rendering. Build samples
 * the corners, lays out four vertices per cell and has Fill write them into this object's own
 * sub-mesh and, beyond the cell limit, into extra pieces that share its material. Draw hands the
 * matrices, eye position and wave offsets to the material's effect and pushes all the sub-meshes
 * to the render pool. The environment texture and the wave offsets are static, shared by all
 * waters, and LoadWaterTexture has to have run before any water shows.
 */
#include "VLMClient_WaterEffect.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "RXGraphics.h"
#include "RXGraphics_Camera.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_Camera.h"
#include "VLMClient_Map.h"

namespace {

const wchar_t* const kEnvTexture = L"Effect/normalwater/grassenvmap1024.dds";

}  // namespace

CRXGraphics_Texture* CVLMClient_WaterEffect::ms_pEnvTexture = nullptr;
// Row 0 goes to gWaveMapOffset0 and row 1 to gWaveMapOffset1 in Draw; being static, they move all
// waters together.
float CVLMClient_WaterEffect::ms_fWaveOffset[2][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};

CVLMClient_WaterEffect::CVLMClient_WaterEffect() : m_pMaterial(nullptr) {}

CVLMClient_WaterEffect::~CVLMClient_WaterEffect() { CVLMClient_WaterEffect::Release(); }

// The pieces and the base sub-mesh hold plain copies of m_pMaterial, so those are cleared first
// and the material is given back to the manager once. Build calls this too, so it must also work
// on an object that holds nothing yet.
void CVLMClient_WaterEffect::Release() {
  ReleasePieces();
  CRXGraphics_Mesh::CSub::m_pMaterial = nullptr;  // the own material is given back below
  CRXGraphics_Mesh::CSub::Release();
  if (m_pMaterial != nullptr) {
    if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) mgr->DeleteMaterial(&m_pMaterial);
    m_pMaterial = nullptr;
  }
  m_Positions.clear();
  m_UV0.clear();
  m_UV1.clear();
}

// Maps water depth to opacity. Ground above the water gives 0.05, and a depth of 0.5 gives 0.35.
// From 1 the added part is at least 0.15, so the value is 0.60 up to a depth of 2.2, then rises (3
// gives 0.70) until it stops at 0.75 from 3.4 on.
float CVLMClient_WaterEffect::Opacity(float fDepth) {
  if (fDepth < 0.0f) return 0.05f;
  if (fDepth < 1.0f) return 0.25f + 0.2f * fDepth;
  return std::min(0.45f + std::max(0.125f * (fDepth - 1.0f), 0.15f), 0.75f);
}

// Grid coordinates become world units through the map's cell size: corner 3 with cells of 2.0 lies
// at 6.0. Without a map the cell size is 1 and the ground is at 0, so the opacity then follows
// from the water level alone.
void CVLMClient_WaterEffect::GetVertex(int gx, int gz, float fLevel, float* pX, float* pY, float* pZ,
                                       float* pW) const {
  CVLMClient_Map* map = CVLMClient_Core_Camera::ms_pWorldMap;
  const float cell = map != nullptr ? map->m_MapInfo.m_fGridSize : 1.0f;
  *pX = static_cast<float>(gx) * cell;
  *pZ = static_cast<float>(gz) * cell;
  *pY = fLevel;
  const float ground = map != nullptr ? map->GetGroundHeight(*pX, *pZ) : 0.0f;
  *pW = Opacity(fLevel - ground);
}

// Expects first and count to be multiples of four, the four corners of each cell lying together in
// the order Build writes them. Eight vertices make two cells and so four triangles.
void CVLMClient_WaterEffect::Fill(CRXGraphics_Mesh::CSub* pSub, size_t first, size_t count) {
  const DWORD vertices = static_cast<DWORD>(count);
  pSub->m_VertexCount = vertices;
  pSub->m_Stride = sizeof(CVertex);
  pSub->m_TriangleCount = vertices / 4 * 2;
  if (pSub->m_VB.Create(vertices * sizeof(CVertex), 0, 0, D3DPOOL_MANAGED) != 0) {
    // Both buffers are written whole: their old contents are discarded, not cleared first.
    if (unsigned char* bytes = pSub->m_VB.Lock(0, 0, D3DLOCK_DISCARD)) {
      // Each field goes straight to its place in the buffer (no vertex put together first).
      static const float kNormal[3] = {0.0f, 1.0f, 0.0f};
      const DWORD colour = msc_dwColor;
      const D3DXVECTOR3* pos = m_Positions.data() + first;
      const D3DXVECTOR2* uv0 = m_UV0.data() + first;
      const D3DXVECTOR2* uv1 = m_UV1.data() + first;
      unsigned char* out = bytes;
      for (DWORD i = 0; i < vertices; ++i, out += sizeof(CVertex)) {
        std::memcpy(out + offsetof(CVertex, vPos), &pos[i], sizeof(float) * 3);
        std::memcpy(out + offsetof(CVertex, vNormal), kNormal, sizeof kNormal);
        std::memcpy(out + offsetof(CVertex, dwColor), &colour, sizeof colour);
        std::memcpy(out + offsetof(CVertex, vUV0), &uv0[i], sizeof(float) * 2);
        std::memcpy(out + offsetof(CVertex, vUV1), &uv1[i], sizeof(float) * 2);
      }
      pSub->m_VB.Unlock();
    }
  }
  // Indices count from the sub-mesh's own first vertex, so they stay below 65,536.
  const DWORD cellCount = vertices / 4;
  if (pSub->m_IB.Create(6 * cellCount, 0, D3DPOOL_MANAGED) != 0) {
    if (WORD* index = pSub->m_IB.Lock(0, 0, D3DLOCK_DISCARD)) {
      for (DWORD k = 0; k < cellCount; ++k) {
        const WORD b = static_cast<WORD>(4 * k);
        // Corners b to b + 3 are (x, z), (x + 1, z), (x, z + 1) and (x + 1, z + 1). The two
        // triangles share the diagonal from b + 1 to b + 2 and are wound the same way, so both
        // face up. The second cell gives 5, 4, 6 and 5, 6, 7.
        const WORD six[6] = {WORD(b + 1), b, WORD(b + 2), WORD(b + 1), WORD(b + 2), WORD(b + 3)};
        std::memcpy(index + 6 * k, six, sizeof six);
      }
      pSub->m_IB.Unlock();
    }
  }
  pSub->m_Mode = 2;
}

void CVLMClient_WaterEffect::ReleasePieces() {
  for (CRXGraphics_Mesh::CSub* piece : m_Pieces) {
    piece->m_pMaterial = nullptr;  // shared with the mesh, not the piece's
    RX_DELETE(piece);
  }
  m_Pieces.clear();
}

// Old contents are dropped first, so a call that returns 0 leaves the water empty. A result of 1
// does not mean that the material has loaded; Draw waits for that.
int CVLMClient_WaterEffect::Build(const std::vector<std::pair<int, int>>& cells, float fLevel,
                                  const std::wstring& strMaterial) {
  Release();
  if (cells.empty() || strMaterial.empty()) return 0;
  m_Positions.reserve(4 * cells.size());
  m_UV0.reserve(4 * cells.size());
  m_UV1.reserve(4 * cells.size());
  // Neighbouring cells share their corners: each corner of the cells' bounding square is
  // sampled once, when the square is not much larger than the cells' own corners.
  int minX = cells[0].first, maxX = minX, minZ = cells[0].second, maxZ = minZ;
  for (const auto& cell : cells) {
    minX = std::min(minX, cell.first);
    maxX = std::max(maxX, cell.first);
    minZ = std::min(minZ, cell.second);
    maxZ = std::max(maxZ, cell.second);
  }
  // There is one corner more than there are cells along each side: cells 3 to 5 have corners 3 to
  // 6, and 5 - 3 + 2 = 4. Widening before the subtraction keeps far-apart coordinates from
  // overflowing an int.
  const int64_t spanX = static_cast<int64_t>(maxX) - minX + 2, spanZ = static_cast<int64_t>(maxZ) - minZ + 2;
  struct CCorner {
    float x, y, z, w;
    bool bSet;
  };
  std::vector<CCorner> corners;
  // Bounds the table for scattered cells. A block of 10 by 10 needs 121 corners and may use 1,424;
  // two cells at (0, 0) and (99, 99) would need 10,201 against a limit of 1,032, so no table is
  // made and each corner is sampled for itself.
  if (spanX * spanZ <= 4 * static_cast<int64_t>(cells.size()) + 1024) {
    corners.assign(static_cast<size_t>(spanX * spanZ), CCorner{0.0f, 0.0f, 0.0f, 0.0f, false});
  }
  for (const auto& cell : cells) {
    for (int k = 0; k < 4; ++k) {
      // Bit 0 of k steps in x and bit 1 in z, which gives the corner order that the indices in
      // Fill rely on.
      const int gx = cell.first + (k & 1), gz = cell.second + (k >> 1);
      CCorner c{0.0f, 0.0f, 0.0f, 0.0f, false};
      // The table is stored row by row in z: with minX 3, minZ 0 and spanX 4, corner (5, 2) is
      // entry 2 * 4 + 2 = 10. Without a table, c is new for each corner and so is always sampled.
      CCorner* kept = corners.empty() ? &c
                                      : &corners[static_cast<size_t>((static_cast<int64_t>(gz) - minZ) * spanX +
                                                                     (static_cast<int64_t>(gx) - minX))];
      if (!kept->bSet) {
        GetVertex(gx, gz, fLevel, &kept->x, &kept->y, &kept->z, &kept->w);
        kept->bSet = true;
      }
      m_Positions.emplace_back(kept->x, kept->y, kept->z);
      // One texture unit covers 16 world units. Taking it from the world position lets the pattern
      // run on across neighbouring cells and pieces.
      m_UV0.emplace_back(kept->x * 0.0625f, kept->z * 0.0625f);
      // The second texture coordinate carries the opacity, the same value in both components.
      m_UV1.emplace_back(kept->w, kept->w);
    }
  }
  if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) {
    m_pMaterial = mgr->NewMaterial(strMaterial, CRXGraphics_Material::Callback(),
                                   [](CRXGraphics_Material* m) { CVLMClient_Core_Map::OnMaterialLoaded(m); });
  }
  // A whole number of cells, so none is split between two sub-meshes. The first share goes into
  // this object itself; two and a half shares would add one full piece and one half-full one.
  const size_t perSub = 4 * msc_nMaxCells;
  const size_t total = m_Positions.size();
  Fill(this, 0, std::min(total, perSub));
  for (size_t first = perSub; first < total; first += perSub) {
    CRXGraphics_Mesh::CSub* piece = RX_NEW(CRXGraphics_Mesh::CSub, 1);
    m_Pieces.push_back(piece);
    Fill(piece, first, std::min(total - first, perSub));
    piece->m_pMaterial = m_pMaterial;
  }
  CRXGraphics_Mesh::CSub::m_pMaterial = m_pMaterial;
  return 1;
}

void CVLMClient_WaterEffect::Draw() {
  CRXGraphics_Material* material = m_pMaterial;
  // Each pointer is tested before the next test reads through it. Until the material, its effect
  // and its textures have loaded, the water is simply skipped for the frame.
  if (material == nullptr || material->m_Loaded == 0 || material->m_pFx == nullptr ||
      material->m_pFx->m_Loaded == 0 || material->m_pFx->m_pEffect == nullptr || material->IsAllTexturesLoaded() == 0) {
    return;
  }
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  CRXGraphics_RenderPool* pool = CRXGraphics_RenderPool::getSingletonPtr();
  if (graphics == nullptr || pool == nullptr) return;
  CRXGraphics_Mesh::CSub::m_pMaterial = material;
  ID3DXEffect* effect = material->m_pFx->m_pEffect;
  D3DXMATRIX identity, view, proj;
  D3DXMatrixIdentity(&identity);
  D3DXMatrixIdentity(&view);
  D3DXMatrixIdentity(&proj);
  if (graphics->m_pDevice != nullptr) {
    graphics->m_pDevice->GetTransform(D3DTS_VIEW, &view);
    graphics->m_pDevice->GetTransform(D3DTS_PROJECTION, &proj);
  }
  // The vertices are already in world units, so the world matrix is the identity. Without a
  // device, view and projection stay identities too.
  const D3DXMATRIX wvp = identity * view * proj;
  effect->SetMatrix("gWorld", &identity);
  effect->SetMatrix("gWorldInv", &identity);
  effect->SetMatrix("gWVP", &wvp);
  if (const CRXGraphics_Camera* camera = CVLMClient_Core_3DObj::ms_pSceneCamera) {
    // Passes the address of x and reads three floats from there, so x, y and z of the eye must lie
    // next to each other.
    effect->SetFloatArray("gEyePosW", &camera->m_Eye.x, 3);
  }
  effect->SetFloatArray("gWaveMapOffset0", ms_fWaveOffset[0], 2);
  effect->SetFloatArray("gWaveMapOffset1", ms_fWaveOffset[1], 2);
  // Without the environment texture the water is not drawn at all.
  if (ms_pEnvTexture == nullptr || ms_pEnvTexture->m_Loaded == 0 || ms_pEnvTexture->m_pTexture == nullptr) return;
  effect->SetTexture("g_Texture2", ms_pEnvTexture->m_pTexture);
  D3DXMatrixIdentity(&graphics->m_Envionment.m_World);
  // The hook of whatever was queued before belongs to that item, not to the water.
  graphics->m_Envionment.m_Callback = CRXGraphics_Envionment::Callback();
  pool->Push(this, nullptr);
  for (CRXGraphics_Mesh::CSub* piece : m_Pieces) {
    piece->m_pMaterial = material;
    pool->Push(piece, nullptr);
  }
}

void CVLMClient_WaterEffect::LoadWaterTexture() {
  // A second call changes nothing, so the one shared texture is requested once until
  // FreeWaterTexture gives it back.
  if (ms_pEnvTexture != nullptr) return;
  if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) {
    ms_pEnvTexture = mgr->NewTexture(kEnvTexture, CRXGraphics_Texture::TYPE_CUBE, CRXGraphics_Texture::Callback(),
                                     CRXGraphics_Texture::Callback());
  }
}

void CVLMClient_WaterEffect::FreeWaterTexture() {
  if (ms_pEnvTexture == nullptr) return;
  if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) mgr->DeleteTexture(&ms_pEnvTexture);
  // Also cleared when the manager is already gone; Draw then finds no texture and queues nothing,
  // and a later LoadWaterTexture can ask for it again.
  ms_pEnvTexture = nullptr;
}
