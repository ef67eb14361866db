// The water surface (vertex bytes, opacity, indices of large blocks, shader parameters) and
// the ground decal (grid, turning, ground band, blend mode, fog values).
#include <cmath>
#include <cstring>

#include "EffectTest.h"
#include "RXGraphics.h"
#include "RXGraphics_Camera.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_Texture.h"
#include "VLMClient_GroudEffect.h"
#include "VLMClient_WaterEffect.h"

namespace {

using efftest::Effects;

template <class T>
T At(const unsigned char* bytes, size_t offset) {
  T v;
  std::memcpy(&v, bytes + offset, sizeof v);
  return v;
}

TEST_F(Effects, WaterOpacityByDepth) {
  const struct {
    float depth, opacity;
  } cases[] = {{-0.5f, 0.05f}, {-1e-4f, 0.05f}, {0.0f, 0.25f}, {0.5f, 0.35f}, {0.999f, 0.4498f},
               {1.0f, 0.6f},   {2.2f, 0.6f},    {2.6f, 0.65f}, {3.4f, 0.75f}, {5.0f, 0.75f}};
  for (const auto& c : cases) EXPECT_NEAR(CVLMClient_WaterEffect::Opacity(c.depth), c.opacity, 1e-4) << c.depth;
}

// Cells of size 2 on ground rising 0.5 a unit: corners at x = 0, 2, 4, 6 lie at heights 0,
// 0.5, 1 and 1.5 under a level of 1 (depths 1, 0.5, 0, -0.5).
TEST_F(Effects, WaterVertexBytesAndIndices) {
  Ground(2.0f, 0.25f);
  CVLMClient_WaterEffect water;
  const std::vector<std::pair<int, int>> cells = {{0, 3}, {2, 5}};
  ASSERT_EQ(water.Build(cells, 1.0f, L"Effect/water/water.material"), 1);
  ASSERT_NE(water.m_pMaterial, nullptr);
  EXPECT_EQ(water.CRXGraphics_Mesh::CSub::m_pMaterial, water.m_pMaterial);
  EXPECT_EQ(water.m_Stride, 44u);
  EXPECT_EQ(water.m_VertexCount, 8u);
  EXPECT_EQ(water.m_TriangleCount, 4u);
  EXPECT_EQ(water.m_Mode, 2u);
  EXPECT_TRUE(water.m_Pieces.empty());
  // Corner order (gx, gz), (gx+1, gz), (gx, gz+1), (gx+1, gz+1); expected opacity by gx.
  const float opacity[4] = {0.6f, 0.35f, 0.25f, 0.05f};
  const unsigned char* v = water.m_VB.Lock(0, 0, D3DLOCK_READONLY);
  ASSERT_NE(v, nullptr);
  for (size_t c = 0; c < cells.size(); ++c) {
    for (int k = 0; k < 4; ++k) {
      const unsigned char* p = v + (4 * c + k) * 44;
      const int gx = cells[c].first + (k & 1), gz = cells[c].second + (k >> 1);
      const float x = 2.0f * gx, z = 2.0f * gz;
      SCOPED_TRACE(testing::Message() << "cell " << c << " corner " << k);
      EXPECT_FLOAT_EQ(At<float>(p, 0), x);
      EXPECT_FLOAT_EQ(At<float>(p, 4), 1.0f);
      EXPECT_FLOAT_EQ(At<float>(p, 8), z);
      EXPECT_EQ(At<float>(p, 12), 0.0f);
      EXPECT_EQ(At<float>(p, 16), 1.0f);
      EXPECT_EQ(At<float>(p, 20), 0.0f);
      EXPECT_EQ(At<uint32_t>(p, 24), 0x4F0000FFu);
      EXPECT_FLOAT_EQ(At<float>(p, 28), x * 0.0625f);
      EXPECT_FLOAT_EQ(At<float>(p, 32), z * 0.0625f);
      EXPECT_NEAR(At<float>(p, 36), opacity[gx], 1e-5);
      EXPECT_EQ(At<float>(p, 40), At<float>(p, 36));
    }
  }
  water.m_VB.Unlock();
  const unsigned short* index = water.m_IB.Lock(0, 0, D3DLOCK_READONLY);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(std::vector<unsigned short>(index, index + 12),
            (std::vector<unsigned short>{1, 0, 2, 1, 2, 3, 5, 4, 6, 5, 6, 7}));
  water.m_IB.Unlock();
  // No cells: no mesh.
  CVLMClient_WaterEffect none;
  EXPECT_EQ(none.Build({}, 1.0f, L"Effect/water/water.material"), 0);
  EXPECT_EQ(none.m_VertexCount, 0u);
  EXPECT_EQ(none.m_pMaterial, nullptr);
}

// 16-bit indices reach 16,384 cells; a larger block is split into pieces of at most that
// many cells, each indexed from its own first vertex, all drawn.
TEST_F(Effects, WaterBlocksBeyondSixteenBitIndicesAreSplit) {
  const struct {
    size_t cells;
    std::vector<DWORD> vertices;  // the mesh's, then each piece's
  } cases[] = {
      {16384, {65536}},
      {16385, {65536, 4}},
      {2 * 16384 + 7, {65536, 65536, 28}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells);
    std::vector<std::pair<int, int>> cells;
    for (size_t i = 0; i < c.cells; ++i) cells.emplace_back(static_cast<int>(i % 200), static_cast<int>(i / 200));
    CVLMClient_WaterEffect water;
    ASSERT_EQ(water.Build(cells, 1.0f, L"Effect/water/water.material"), 1);
    ASSERT_EQ(water.m_Pieces.size() + 1, c.vertices.size());
    std::vector<CRXGraphics_Mesh::CSub*> subs = {&water};
    subs.insert(subs.end(), water.m_Pieces.begin(), water.m_Pieces.end());
    size_t firstCell = 0;
    for (size_t s = 0; s < subs.size(); ++s) {
      CRXGraphics_Mesh::CSub& sub = *subs[s];
      ASSERT_EQ(sub.m_VertexCount, c.vertices[s]) << s;
      EXPECT_EQ(sub.m_TriangleCount, c.vertices[s] / 2);
      EXPECT_EQ(sub.m_Stride, 44u);
      EXPECT_EQ(sub.m_Mode, 2u);
      EXPECT_EQ(sub.m_pMaterial, water.m_pMaterial);
      const unsigned short* index = sub.m_IB.Lock(0, 0, D3DLOCK_READONLY);
      ASSERT_NE(index, nullptr);
      const DWORD count = 3 * sub.m_TriangleCount;
      unsigned short top = 0;
      for (DWORD i = 0; i < count; ++i) top = std::max(top, index[i]);
      EXPECT_EQ(top, sub.m_VertexCount - 1);  // every vertex used, none beyond
      // The last cell of the piece: its four vertices in the cell pattern.
      const DWORD b = sub.m_VertexCount - 4;
      EXPECT_EQ(std::vector<unsigned short>(index + count - 6, index + count),
                (std::vector<unsigned short>{static_cast<unsigned short>(b + 1), static_cast<unsigned short>(b),
                                             static_cast<unsigned short>(b + 2), static_cast<unsigned short>(b + 1),
                                             static_cast<unsigned short>(b + 2), static_cast<unsigned short>(b + 3)}));
      sub.m_IB.Unlock();
      // The piece's first vertex is the first corner of its first cell.
      const unsigned char* v = sub.m_VB.Lock(0, 0, D3DLOCK_READONLY);
      ASSERT_NE(v, nullptr);
      EXPECT_FLOAT_EQ(At<float>(v, 0), static_cast<float>(cells[firstCell].first));
      EXPECT_FLOAT_EQ(At<float>(v, 8), static_cast<float>(cells[firstCell].second));
      sub.m_VB.Unlock();
      firstCell += sub.m_VertexCount / 4;
    }
    EXPECT_EQ(firstCell, c.cells);
  }
}

TEST_F(Effects, WaterShaderParametersAndTheEnvironmentTexture) {
  CVLMClient_WaterEffect water;
  ASSERT_EQ(water.Build({{1, 1}, {2, 1}, {40, 40}}, 0.5f, L"Effect/water/water.material"), 1);
  water.Draw();  // the material is still loading
  EXPECT_EQ(Queued(), 0u);
  ASSERT_TRUE(Loaded(water.m_pMaterial));
  ID3DXEffect* effect = water.m_pMaterial->m_pFx->m_pEffect;
  ASSERT_NE(effect, nullptr);
  IDirect3DDevice9* device = engine.device();
  D3DXMATRIX view, proj, world;
  D3DXVECTOR3 eye(3.0f, 9.0f, -4.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
  D3DXMatrixLookAtRH(&view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovRH(&proj, 0.8f, 4.0f / 3.0f, 0.1f, 400.0f);
  device->SetTransform(D3DTS_VIEW, &view);
  device->SetTransform(D3DTS_PROJECTION, &proj);
  CRXGraphics_Camera camera;
  camera.m_Eye = eye;
  CVLMClient_Core_3DObj::ms_pSceneCamera = &camera;
  CVLMClient_WaterEffect::ms_fWaveOffset[0][0] = 0.25f;
  CVLMClient_WaterEffect::ms_fWaveOffset[0][1] = -0.5f;
  CVLMClient_WaterEffect::ms_fWaveOffset[1][0] = 0.125f;
  CVLMClient_WaterEffect::ms_fWaveOffset[1][1] = 2.0f;
  D3DXMatrixTranslation(&world, 5.0f, 6.0f, 7.0f);
  engine.m_pGraphics->m_Envionment.m_World = world;
  // Without the environment texture the parameters are set but nothing is queued.
  ASSERT_EQ(CVLMClient_WaterEffect::ms_pEnvTexture, nullptr);
  water.Draw();
  EXPECT_EQ(Queued(), 0u);
  D3DXMATRIX got;
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  ASSERT_EQ(effect->GetMatrix("gWorld", &got), D3D_OK);
  EXPECT_EQ(std::memcmp(&got, &identity, sizeof got), 0);
  ASSERT_EQ(effect->GetMatrix("gWorldInv", &got), D3D_OK);
  EXPECT_EQ(std::memcmp(&got, &identity, sizeof got), 0);
  ASSERT_EQ(effect->GetMatrix("gWVP", &got), D3D_OK);
  const D3DXMATRIX wvp = view * proj;
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(got.m[k / 4][k % 4], wvp.m[k / 4][k % 4], 1e-5) << k;
  float f[3] = {};
  ASSERT_EQ(effect->GetFloatArray("gEyePosW", f, 3), D3D_OK);
  EXPECT_EQ(D3DXVECTOR3(f[0], f[1], f[2]), eye);
  ASSERT_EQ(effect->GetFloatArray("gWaveMapOffset0", f, 2), D3D_OK);
  EXPECT_EQ(f[0], 0.25f);
  EXPECT_EQ(f[1], -0.5f);
  ASSERT_EQ(effect->GetFloatArray("gWaveMapOffset1", f, 2), D3D_OK);
  EXPECT_EQ(f[0], 0.125f);
  EXPECT_EQ(f[1], 2.0f);
  // With it: the texture is bound, the world reset, the mesh queued with the identity.
  CRXGraphics_Mgr& mgr = *engine.m_pMgr;
  CVLMClient_WaterEffect::ms_pEnvTexture = mgr.NewTexture(L"model/white.bmp", CRXGraphics_Texture::TYPE_2D,
                                                          CRXGraphics_Texture::Callback(), CRXGraphics_Texture::Callback());
  ASSERT_TRUE(engine.Pump([] { return CVLMClient_WaterEffect::ms_pEnvTexture->m_Loaded != 0; }));
  water.Draw();
  EXPECT_EQ(Queued(), 1u);
  IDirect3DBaseTexture9* bound = nullptr;
  ASSERT_EQ(effect->GetTexture("g_Texture2", &bound), D3D_OK);
  EXPECT_EQ(bound, CVLMClient_WaterEffect::ms_pEnvTexture->m_pTexture);
  if (bound != nullptr) bound->Release();
  const std::vector<CRXGraphics_RenderPool::CItem> items = Items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].m_pObject, static_cast<void*>(static_cast<CRXGraphics_Mesh::CSub*>(&water)));
  EXPECT_EQ(std::memcmp(&items[0].m_World, &identity, sizeof identity), 0);
  ClearQueue();
  // A split block queues every piece.
  std::vector<std::pair<int, int>> many;
  for (int i = 0; i < 16384 + 1; ++i) many.emplace_back(i % 128, i / 128);
  CVLMClient_WaterEffect large;
  ASSERT_EQ(large.Build(many, 0.5f, L"Effect/water/water.material"), 1);
  ASSERT_TRUE(Loaded(large.m_pMaterial));
  large.Draw();
  EXPECT_EQ(Queued(), 2u);
  ClearQueue();
  CVLMClient_WaterEffect::FreeWaterTexture();
  EXPECT_EQ(CVLMClient_WaterEffect::ms_pEnvTexture, nullptr);
}

// ---- ground decal ----

CVLMClient_GroudEffect::CVertex Vertex(CVLMClient_GroudEffect& decal, int i, int j) {
  CVLMClient_GroudEffect::CVertex v{};
  const unsigned char* bytes = decal.m_Mesh.m_VB.Lock(0, 0, D3DLOCK_READONLY);
  if (bytes != nullptr) std::memcpy(&v, bytes + (i * decal.m_nGrid + j) * sizeof v, sizeof v);
  decal.m_Mesh.m_VB.Unlock();
  return v;
}

TEST_F(Effects, DecalGrid) {
  CVLMClient_GroudEffect decal;
  EXPECT_EQ(decal.m_Color[0] + decal.m_Color[1] + decal.m_Color[2] + decal.m_Color[3], 4.0f);
  EXPECT_EQ(decal.m_bFaceCamera, 0);
  ASSERT_EQ(decal.Init(L"Effect/GroudEffect/bmp.material", 0.2f, 0.0f, 1.5f, 5), 1);
  EXPECT_EQ(decal.m_Mesh.m_VertexCount, 25u);
  EXPECT_EQ(decal.m_Mesh.m_TriangleCount, 32u);
  EXPECT_EQ(decal.m_Mesh.m_Stride, 24u);
  EXPECT_EQ(decal.m_Mesh.m_Mode, 0xFFFFFFFFu);
  ASSERT_NE(decal.m_Mesh.m_pMaterial, nullptr);
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      const CVLMClient_GroudEffect::CVertex v = Vertex(decal, i, j);
      EXPECT_EQ(v.dwColor, 0xFFFFFFFFu);
      EXPECT_EQ(v.vUV[0], j / 4.0f);
      EXPECT_EQ(v.vUV[1], i / 4.0f);
    }
  }
  const unsigned short* index = decal.m_Mesh.m_IB.Lock(0, 0, D3DLOCK_READONLY);
  ASSERT_NE(index, nullptr);
  // Cell (0, 0) and cell (r 3, c 2).
  EXPECT_EQ(std::vector<unsigned short>(index, index + 6), (std::vector<unsigned short>{6, 1, 0, 6, 0, 5}));
  const size_t cell = 3 * 4 + 2;
  EXPECT_EQ(std::vector<unsigned short>(index + 6 * cell, index + 6 * cell + 6),
            (std::vector<unsigned short>{23, 18, 17, 23, 17, 22}));
  decal.m_Mesh.m_IB.Unlock();
  // Laid flat at the origin of a level ground: a square of side 1.5, 0.375 apart.
  Ground(1.0f, 0.0f);
  decal.Process(0.0, D3DXVECTOR3(10.0f, 0.0f, 12.0f));
  EXPECT_EQ(decal.m_bShow, 1);
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      const CVLMClient_GroudEffect::CVertex v = Vertex(decal, i, j);
      EXPECT_NEAR(v.vPos[0], 10.0f + 0.375f * (j - 2), 1e-5) << i << " " << j;
      EXPECT_NEAR(v.vPos[1], 0.2f, 1e-6);
      EXPECT_NEAR(v.vPos[2], 12.0f + 0.375f * (i - 2), 1e-5) << i << " " << j;
    }
  }
}

TEST_F(Effects, DecalTurnsAndFollowsTheGround) {
  Ground(1.0f, 0.0f);
  const D3DXVECTOR3 centre(10.0f, 0.0f, 12.0f);
  CVLMClient_GroudEffect spin;
  ASSERT_EQ(spin.Init(L"Effect/GroudEffect/bmp.material", 0.1f, 90.0f, 1.5f, 5), 1);
  // Speed 90: a quarter turn a second; the first corner (offset (-0.75, -0.75)) goes round
  // through (-0.75, 0.75), (0.75, 0.75), (0.75, -0.75); the angle is never wrapped.
  const struct {
    double dt;
    float angle, x, z;
  } turns[] = {{1.0, 90.0f, -0.75f, 0.75f}, {1.0, 180.0f, 0.75f, 0.75f}, {1.0, 270.0f, 0.75f, -0.75f},
               {2.0, 450.0f, -0.75f, 0.75f}};
  for (const auto& t : turns) {
    spin.Process(t.dt, centre);
    EXPECT_FLOAT_EQ(spin.m_fAngle, t.angle);
    const CVLMClient_GroudEffect::CVertex v = Vertex(spin, 0, 0);
    EXPECT_NEAR(v.vPos[0] - centre.x, t.x, 1e-4) << t.angle;
    EXPECT_NEAR(v.vPos[2] - centre.z, t.z, 1e-4) << t.angle;
  }
  // Facing the camera: an eye on +z gives no turn, an eye on +x a quarter turn, an eye
  // straight above no turn (and no NaN); the spin angle stays where it was.
  CVLMClient_GroudEffect face;
  ASSERT_EQ(face.Init(L"Effect/GroudEffect/bmp.material", 0.1f, 90.0f, 1.5f, 5), 1);
  face.SetFaceCamera();
  CRXGraphics_Camera camera;
  CVLMClient_Core_3DObj::ms_pSceneCamera = &camera;
  const struct {
    D3DXVECTOR3 eye;
    float x, z;
  } eyes[] = {{{10.0f, 5.0f, 22.0f}, -0.75f, -0.75f}, {{20.0f, 5.0f, 12.0f}, -0.75f, 0.75f},
              {{10.0f, 5.0f, 12.0f}, -0.75f, -0.75f}, {{0.0f, 5.0f, 12.0f}, 0.75f, -0.75f}};
  for (const auto& e : eyes) {
    camera.m_Eye = e.eye;
    face.Process(1.0, centre);
    const CVLMClient_GroudEffect::CVertex v = Vertex(face, 0, 0);
    EXPECT_NEAR(v.vPos[0] - centre.x, e.x, 1e-4) << e.eye.x << " " << e.eye.z;
    EXPECT_NEAR(v.vPos[2] - centre.z, e.z, 1e-4) << e.eye.x << " " << e.eye.z;
  }
  EXPECT_EQ(face.m_fAngle, 0.0f);
  // On a slope of 2 a unit the corners 0.75 away would lie 1.5 above or below the centre's
  // ground: they are kept within one unit of it (plus the lift); nearer ones follow the
  // ground.
  Ground(1.0f, 2.0f);
  CVLMClient_GroudEffect slope;
  ASSERT_EQ(slope.Init(L"Effect/GroudEffect/bmp.material", 0.1f, 0.0f, 1.5f, 5), 1);
  slope.Process(0.0, centre);
  const float g = map.SceneY(centre.x, centre.z);
  EXPECT_FLOAT_EQ(g, 20.0f);
  int clamped = 0;
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      const CVLMClient_GroudEffect::CVertex v = Vertex(slope, i, j);
      EXPECT_GE(v.vPos[1], g + 0.1f - 1.0f - 1e-4f);
      EXPECT_LE(v.vPos[1], g + 0.1f + 1.0f + 1e-4f);
      const float follow = map.SceneY(v.vPos[0], v.vPos[2]) + 0.1f;
      if (std::fabs(follow - v.vPos[1]) > 1e-4f) ++clamped;
      if (j == 1 || j == 2 || j == 3) {
        EXPECT_NEAR(v.vPos[1], follow, 1e-4) << i << " " << j;
      }
    }
  }
  EXPECT_EQ(clamped, 10);  // the two outer columns
}

TEST_F(Effects, DecalDrawModeColourAndFog) {
  Ground(1.0f, 0.0f);
  CVLMClient_GroudEffect bmp, tga;
  ASSERT_EQ(bmp.Init(L"Effect/GroudEffect/bmp.material", 0.2f, 0.0f, 1.5f, 5), 1);
  ASSERT_EQ(tga.Init(L"Effect/GroudEffect/tga.material", 0.2f, 0.0f, 1.5f, 5), 1);
  // Draw without a Process in the frame: nothing.
  bmp.Draw();
  EXPECT_EQ(bmp.m_Mesh.m_Mode, 0xFFFFFFFFu);
  EXPECT_EQ(Queued(), 0u);
  // Before the textures are in, the kind stays unknown and the queue refuses the decal;
  // the frame's mark is used up all the same.
  bmp.Process(0.0, D3DXVECTOR3(4.0f, 0.0f, 4.0f));
  bmp.Draw();
  EXPECT_EQ(bmp.m_Mesh.m_Mode, 0xFFFFFFFFu);
  EXPECT_EQ(bmp.m_bShow, 0);
  EXPECT_EQ(Queued(), 0u);
  ASSERT_TRUE(Loaded(bmp.m_Mesh.m_pMaterial));
  ASSERT_TRUE(Loaded(tga.m_Mesh.m_pMaterial));
  // "BMP" in any case adds (3); other files blend (2). Each is queued once per Process.
  CRXGraphics_Envionment& env = engine.m_pGraphics->m_Envionment;
  env.m_Color = D3DXCOLOR(0.5f, 0.5f, 0.5f, 0.5f);
  D3DXMatrixTranslation(&env.m_World, 1.0f, 2.0f, 3.0f);
  bmp.m_Color[1] = 0.0f;
  bmp.m_Color[2] = 0.0f;  // red: the point cannot be cast at
  bmp.Process(0.0, D3DXVECTOR3(4.0f, 0.0f, 4.0f));
  bmp.Draw();
  bmp.Draw();
  tga.Process(0.0, D3DXVECTOR3(4.0f, 0.0f, 4.0f));
  tga.Draw();
  EXPECT_EQ(bmp.m_Mesh.m_Mode, 3u);
  EXPECT_EQ(tga.m_Mesh.m_Mode, 2u);
  const std::vector<CRXGraphics_RenderPool::CItem> items = Items();
  ASSERT_EQ(items.size(), 2u);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  for (const auto& item : items) EXPECT_EQ(std::memcmp(&item.m_World, &identity, sizeof identity), 0);
  const CRXGraphics_RenderPool::CItem& red = items[0].m_pObject == &bmp.m_Mesh ? items[0] : items[1];
  EXPECT_EQ(red.m_Color, D3DXCOLOR(1.0f, 0.0f, 0.0f, 1.0f));
  // The device's own colour and hook are left as they were for what is drawn next.
  EXPECT_EQ(env.m_Color, D3DXCOLOR(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_TRUE(env.m_Callback.empty());
  // The item's hook gives the effect the map's fog values while the map has fog.
  ASSERT_FALSE(red.m_Callback.empty());
  CRXGraphics_Fx* fx = bmp.m_Mesh.m_pMaterial->m_pFx;
  ID3DXEffect* effect = fx->m_pEffect;
  float colour[4] = {};
  float value = 0.0f;
  const float sentinel[4] = {9.0f, 9.0f, 9.0f, 9.0f};
  ASSERT_EQ(effect->SetFloatArray("g_FogColor", sentinel, 4), D3D_OK);
  map.m_bFog = 0;
  map.m_fFogColor[0] = 0.1f;
  map.m_fFogColor[1] = 0.2f;
  map.m_fFogColor[2] = 0.3f;
  map.m_fFogColor[3] = 1.0f;
  map.m_fFogStartDepth = 0.25f;
  map.m_fFogEndDepth = 0.75f;
  red.m_Callback(fx, 0, 0);
  ASSERT_EQ(effect->GetFloatArray("g_FogColor", colour, 4), D3D_OK);
  EXPECT_EQ(colour[0], 9.0f);  // no fog: nothing set
  map.m_bFog = 1;
  red.m_Callback(fx, 0, 0);
  ASSERT_EQ(effect->GetFloatArray("g_FogColor", colour, 4), D3D_OK);
  EXPECT_EQ(std::vector<float>(colour, colour + 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 1.0f}));
  ASSERT_EQ(effect->GetFloat("g_FogStartDepth", &value), D3D_OK);
  EXPECT_EQ(value, 0.25f);
  ASSERT_EQ(effect->GetFloat("g_FogEndDepth", &value), D3D_OK);
  EXPECT_EQ(value, 0.75f);
  ASSERT_EQ(effect->GetFloat("g_Jingshen", &value), D3D_OK);
  EXPECT_FLOAT_EQ(value, 399.89f);
  ClearQueue();
}

// The ring the game object lays under its target, with the project's material, effect
// and picture: loads, blends (a TGA) and faces the camera.
TEST_F(Effects, TheGameObjectsRing) {
  CVLMClient_GroudEffect ring;
  ASSERT_EQ(ring.Init(L"Effect/GroudEffect/GroudEffect.material", 0.2f, 0.0f, 1.5f, 5), 1);
  ring.SetFaceCamera();
  EXPECT_EQ(ring.m_bFaceCamera, 1);
  ASSERT_TRUE(Loaded(ring.m_Mesh.m_pMaterial));
  EXPECT_TRUE(engine.Boxes().empty());
  ring.Process(0.016, D3DXVECTOR3(4.0f, 0.0f, 4.0f));
  ring.Draw();
  EXPECT_EQ(ring.m_Mesh.m_Mode, 2u);
  EXPECT_EQ(Queued(), 1u);
  ClearQueue();
}

}  // namespace
