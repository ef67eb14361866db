/*
 * Draws a textured square grid that hugs the terrain around a point. Init builds the mesh with
 * fixed texture coordinates and indices, Process rewrites the vertex positions in world space for
 * the current centre and turn, and Draw queues the mesh with its own colour and fog hook. One
 * Process allows one Draw, so both are called each frame the decal should be seen.
 */
#include "VLMClient_GroudEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <string>

#include "RXGraphics.h"
#include "RXGraphics_Camera.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_RenderPool.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_Camera.h"
#include "VLMClient_Core_Map.h"
#include "VLMClient_Map.h"

namespace {

// The depth range of the scene camera (far plane 399.99 minus near plane 0.1), the
// effect's scale of the fog depths.
constexpr float kDepthRange = 399.89f;
// Marks a mesh whose draw mode is still open; Draw settles it once the textures are loaded.
constexpr DWORD kUnknownMode = 0xFFFFFFFF;

}  // namespace

CVLMClient_GroudEffect::CVLMClient_GroudEffect()
    : m_bShow(0), m_fRadius(0.0f), m_nGrid(0), m_Color{1.0f, 1.0f, 1.0f, 1.0f}, m_fHeight(0.0f), m_fSpeed(0.0f),
      m_fAngle(0.0f), m_bFaceCamera(0) {}

CVLMClient_GroudEffect::~CVLMClient_GroudEffect() { Release(); }

void CVLMClient_GroudEffect::Release() {
  if (m_Mesh.m_pMaterial != nullptr) {
    CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
    if (mgr != nullptr) mgr->DeleteMaterial(&m_Mesh.m_pMaterial);
    // The material belongs to the manager: the mesh never deletes it itself.
    m_Mesh.m_pMaterial = nullptr;
  }
}

int CVLMClient_GroudEffect::Init(const wchar_t* pszMaterial, float fHeight, float fSpeed, float fRadius, int n) {
  // The material goes back to the manager first, so the mesh no longer points to it when it is
  // released itself.
  Release();
  m_Mesh.Release();
  m_fHeight = fHeight;
  m_fSpeed = fSpeed;
  m_fRadius = fRadius;
  // A grid needs two vertices a side: the texture coordinates divide by n - 1.
  m_nGrid = std::max(n, 2);
  n = m_nGrid;
  if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) {
    m_Mesh.m_pMaterial = mgr->NewMaterial(pszMaterial != nullptr ? pszMaterial : L"", CRXGraphics_Material::Callback(),
                                          [](CRXGraphics_Material* m) { CVLMClient_Core_Map::OnMaterialLoaded(m); });
  }
  // Indices are 16 bits wide, which covers grids up to n = 256. For n = 3 there are 9 vertices, 8
  // triangles and 24 indices.
  const DWORD vertices = static_cast<DWORD>(n * n);
  m_Mesh.m_VertexCount = vertices;
  m_Mesh.m_Stride = sizeof(CVertex);
  m_Mesh.m_TriangleCount = static_cast<DWORD>(2 * (n - 1) * (n - 1));
  // Managed buffers survive a device reset, so they need no rebuilding after one.
  if (m_Mesh.m_VB.Create(vertices * sizeof(CVertex), 0, 0, D3DPOOL_MANAGED) != 0) {
    if (unsigned char* bytes = m_Mesh.m_VB.Lock(0, 0, 0)) {
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
          // Positions stay zero until Process fills them. The texture coordinates are never
          // rewritten, so the picture turns with the grid.
          const CVertex v = {{0.0f, 0.0f, 0.0f},
                             0xFFFFFFFF,
                             {static_cast<float>(j) / static_cast<float>(n - 1),
                              static_cast<float>(i) / static_cast<float>(n - 1)}};
          std::memcpy(bytes + static_cast<size_t>(i * n + j) * sizeof(CVertex), &v, sizeof v);
        }
      }
      m_Mesh.m_VB.Unlock();
    }
  }
  if (m_Mesh.m_IB.Create(3 * m_Mesh.m_TriangleCount, 0, D3DPOOL_MANAGED) != 0) {
    if (WORD* index = m_Mesh.m_IB.Lock(0, 0, 0)) {
      size_t k = 0;
      for (int r = 0; r + 1 < n; ++r) {
        for (int c = 0; c + 1 < n; ++c) {
          // Two triangles share the cell's diagonal: for n = 3 the first cell gives 4, 1, 0 and 4,
          // 0, 3.
          const WORD six[6] = {WORD((r + 1) * n + c + 1), WORD(r * n + c + 1), WORD(r * n + c),
                               WORD((r + 1) * n + c + 1), WORD(r * n + c),     WORD((r + 1) * n + c)};
          std::memcpy(index + k, six, sizeof six);
          k += 6;
        }
      }
      m_Mesh.m_IB.Unlock();
    }
  }
  m_Mesh.m_Mode = kUnknownMode;
  return 1;
}

void CVLMClient_GroudEffect::Process(double dt, const D3DXVECTOR3& vCentre) {
  CVLMClient_Map* map = CVLMClient_Core_Camera::ms_pWorldMap;
  // Without a world map the ground counts as flat at height 0.
  auto ground = [map](float x, float z) { return map != nullptr ? map->SceneY(x, z) : 0.0f; };
  const float g = ground(vCentre.x, vCentre.z);
  // Vertices stay within one unit of the centre's height, so a cliff edge cannot stretch the
  // decal. With ground 10 and a height of 0.2 the limits are 9.2 and 11.2.
  const float low = g + m_fHeight - 1.0f, high = g + m_fHeight + 1.0f;
  float turn = 0.0f;
  if (m_bFaceCamera != 0) {
    const CRXGraphics_Camera* camera = CVLMClient_Core_3DObj::ms_pSceneCamera;
    if (camera != nullptr) {
      D3DXVECTOR2 v(vCentre.x - camera->m_Eye.x, camera->m_Eye.z - vCentre.z);
      // With the eye straight above the centre there is no direction to face: no turn.
      if (D3DXVec2Length(&v) > 0.0f) {
        D3DXVec2Normalize(&v, &v);
        // The clamp keeps a rounding error just beyond 1 from making acos return NaN.
        float a = std::acos(std::min(1.0f, std::max(-1.0f, v.y)));
        // acos covers only half a circle; the sign of x selects the other half. An eye 10 units
        // from the centre toward negative x gives v = (1, 0) and a turn of minus 90 degrees.
        if (v.x < 0.0f) a = 2.0f * D3DX_PI - a;
        turn = -a;
      }
    }
  } else {
    // The speed is in degrees a second. The angle is kept between calls and converted to radians
    // only for the rotation.
    m_fAngle += static_cast<float>(m_fSpeed * dt);
    turn = m_fAngle * 0.017453292f;
  }
  const int n = m_nGrid;
  // Before Init the grid size is 0: nothing is written and the show flag is not set.
  if (n < 2 || m_Mesh.m_VertexCount != static_cast<DWORD>(n * n)) return;
  unsigned char* bytes = m_Mesh.m_VB.Lock(0, 0, 0);
  if (bytes == nullptr) return;
  D3DXMATRIX rotation;
  D3DXMatrixRotationY(&rotation, turn);
  const float h = static_cast<float>(n - 1) / 2.0f;
  // The radius is really the full side of the square: n = 5 and 8 give a spacing of 2 and offsets
  // from -4 to 4.
  const float spacing = m_fRadius / static_cast<float>(n - 1);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      // The rotation keeps the length, so scaling the turned offset by the spacing makes
      // its length radius x |(j - h, i - h)| / (n - 1).
      const D3DXVECTOR3 offset(static_cast<float>(j) - h, 0.0f, static_cast<float>(i) - h);
      D3DXVECTOR3 turned;
      D3DXVec3TransformNormal(&turned, &offset, &rotation);
      const float x = vCentre.x + turned.x * spacing;
      const float z = vCentre.z + turned.z * spacing;
      // Each vertex samples the ground beneath itself after the turn, then is held to the limits.
      const float y = std::min(std::max(ground(x, z) + m_fHeight, low), high);
      CVertex* v = reinterpret_cast<CVertex*>(bytes + static_cast<size_t>(i * n + j) * sizeof(CVertex));
      v->vPos[0] = x;
      v->vPos[1] = y;
      v->vPos[2] = z;
    }
  }
  m_Mesh.m_VB.Unlock();
  m_bShow = 1;
}

// Runs as the environment's effect hook, so it reads the world map's fog at the moment it is
// called, not when the decal was queued.
void CVLMClient_GroudEffect::SetFog(CRXGraphics_Fx* pFx) {
  CVLMClient_Map* map = CVLMClient_Core_Camera::ms_pWorldMap;
  if (map == nullptr || map->m_bFog == 0 || pFx == nullptr || pFx->m_Loaded == 0 || pFx->m_pEffect == nullptr) return;
  ID3DXEffect* effect = pFx->m_pEffect;
  effect->SetFloatArray("g_FogColor", map->m_fFogColor, 4);
  effect->SetFloat("g_FogStartDepth", map->m_fFogStartDepth);
  effect->SetFloat("g_FogEndDepth", map->m_fFogEndDepth);
  effect->SetFloat("g_Jingshen", kDepthRange);
}

void CVLMClient_GroudEffect::Draw() {
  if (m_bShow == 0) return;
  CRXGraphics_Material* material = m_Mesh.m_pMaterial;
  // The mode is worked out only once, and only when all textures are loaded.
  if (m_Mesh.m_Mode == kUnknownMode && material != nullptr && material->m_Loaded != 0 &&
      material->IsAllTexturesLoaded() != 0) {
    std::wstring name;
    if (material->m_TextureNames.Size() != 0 && !material->m_TextureNames.Data()[0].m_Keys.empty())
      name = material->m_TextureNames.Data()[0].m_Keys.begin()->second;
    const size_t dot = name.rfind(L'.');
    std::wstring ext = dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
    for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(c));
    // The first texture's extension decides, whatever its case: bmp gives 3, anything else or no
    // name at all gives 2.
    m_Mesh.m_Mode = ext == L"bmp" ? 3 : 2;
  }
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  CRXGraphics_RenderPool* pool = CRXGraphics_RenderPool::getSingletonPtr();
  if (graphics != nullptr && pool != nullptr) {
    CRXGraphics_Envionment& env = graphics->m_Envionment;
    // The queue copies the environment: the colour and the hook are the decal's alone.
    const D3DXCOLOR colour = env.m_Color;
    const CRXGraphics_Envionment::Callback hook = env.m_Callback;
    // The vertices are already in world coordinates, so no further transform may apply.
    D3DXMatrixIdentity(&env.m_World);
    env.m_Color = D3DXCOLOR(m_Color[0], m_Color[1], m_Color[2], m_Color[3]);
    env.m_Callback = [](CRXGraphics_Fx* pFx, DWORD, DWORD) { SetFog(pFx); };
    pool->Push(&m_Mesh, nullptr);
    env.m_Color = colour;
    env.m_Callback = hook;
  }
  // Without another Process the next Draw does nothing, so the decal disappears as soon as its
  // owner stops updating it.
  m_bShow = 0;
}
