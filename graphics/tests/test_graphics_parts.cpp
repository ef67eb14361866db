// Buffers, the draw environment, the camera and the debug box drawing; the singletons'
// order of creation and destruction.
#include "test_graphics_fixture.h"

#include <cmath>

#include "RXGraphics_Camera.h"
#include "RXGraphics_OBB.h"
#include "RXGraphics_AABB.h"
#include "RXGraphics_Algorithm.h"

namespace {

using tzgt::Engine;

// Checks small graphics types against hand-worked numbers, some without a device and some on the
// recording back end. A test that needs a device makes a local Engine and asserts ok() before
// going on, so the singletons live just as long as that test's scope. Buffers and the camera are
// checked through the values they return, the box through the device calls the engine recorded.
// ExpectVec compares each component within eps, which callers widen where the value has passed
// through matrix inversion or projection.
void ExpectVec(const D3DXVECTOR3& got, float x, float y, float z, float eps = 1e-5f) {
  EXPECT_NEAR(got.x, x, eps);
  EXPECT_NEAR(got.y, y, eps);
  EXPECT_NEAR(got.z, z, eps);
}

// No Engine exists here, so the buffers are of kind 1: their elements live in m_Data, and Lock
// returns its start, or null while it is empty.
TEST(GraphicsBuffers, SystemMemoryBuffers) {
  CRXGraphics_VB<CRXGraphics_Sprite_Vertex> vb;
  CRXGraphics_IB ib;
  EXPECT_EQ(vb.m_Type, 1u);
  EXPECT_EQ(vb.Lock(0, 0, 0), nullptr);  // empty
  EXPECT_EQ(ib.Lock(0, 0, 0), nullptr);
  vb.Unlock();
  ib.Unlock();
  vb.m_Data.Resize(3);
  ib.m_Data.Resize(5);
  EXPECT_EQ(vb.Lock(2, 1, 0), vb.m_Data.Data());  // first and count are not applied
  EXPECT_EQ(ib.Lock(4, 1, 0), ib.m_Data.Data());
  ib.m_Data.Data()[4] = 77;
  // The copy is read before the source is released, so this shows that size and contents came
  // across.
  CRXGraphics_IB copy(ib);
  EXPECT_EQ(copy.m_Data.Size(), 5u);
  EXPECT_EQ(copy.m_Data.Data()[4], 77);
  ib.Release();
  EXPECT_EQ(ib.m_Data.Size(), 0u);
  EXPECT_EQ(ib.m_Type, 1u);
  EXPECT_EQ(ib.Create(4, 0, D3DPOOL_MANAGED), 0);  // no device wrapper: nothing changes
  EXPECT_EQ(ib.m_Type, 1u);
  CRXGraphics_Normal_Vertex n;
  ExpectVec(n.m_vPos, 0, 0, 0);
}

TEST(GraphicsBuffers, DeviceBuffers) {
  Engine engine(tzp::D3D9Backend::Record, 16, 16);
  ASSERT_TRUE(engine.ok());
  CRXGraphics_VB<unsigned char> bytes;
  // With one-byte elements the count equals the size in bytes, 100 for 100.
  ASSERT_EQ(bytes.Create(100, 0, 0, D3DPOOL_MANAGED), 1);
  EXPECT_EQ(bytes.m_Type, 0u);
  D3DVERTEXBUFFER_DESC desc;
  bytes.m_pVB->GetDesc(&desc);
  EXPECT_EQ(desc.Size, 100u);

  CRXGraphics_VB<CRXGraphics_Sprite_Vertex> sprites;
  // Eight vertices of 28 bytes make 224 bytes, the size the partial locks below are measured
  // against.
  ASSERT_EQ(sprites.Create(8, D3DUSAGE_WRITEONLY, CRXGraphics_Sprite_Vertex::FVF, D3DPOOL_MANAGED), 1);
  CRXGraphics_Sprite_Vertex* whole = sprites.Lock(0, 0, 0);
  ASSERT_NE(whole, nullptr);
  sprites.Unlock();
  // First 2, count 3: bytes 56 to 139.
  CRXGraphics_Sprite_Vertex* part = sprites.Lock(2, 3, 0);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(reinterpret_cast<char*>(part) - reinterpret_cast<char*>(whole), 56);
  sprites.Unlock();
  // First 6 and count 3 would end at vertex 9 of 8, byte 252 of 224. The lock fails, so no Unlock
  // follows.
  EXPECT_EQ(sprites.Lock(6, 3, 0), nullptr);  // past the end

  CRXGraphics_IB ib;
  ASSERT_EQ(ib.Create(10, 0, D3DPOOL_MANAGED), 1);
  D3DINDEXBUFFER_DESC idesc;
  ib.m_pIB->GetDesc(&idesc);
  // Ten 16-bit indices take 20 bytes.
  EXPECT_EQ(idesc.Size, 20u);
  EXPECT_EQ(idesc.Format, D3DFMT_INDEX16);
  unsigned short* first = ib.Lock(0, 0, 0);
  ib.Unlock();
  unsigned short* at4 = ib.Lock(4, 2, 0);
  // The difference counts indices, not bytes: starting at index 4 means 8 bytes into the buffer.
  EXPECT_EQ(at4 - first, 4);
  ib.Unlock();
  ib.Release();
  EXPECT_EQ(ib.m_pIB, nullptr);
  EXPECT_EQ(ib.m_Type, 0u);  // the kind stays
  ib.Release();              // twice, and without a buffer: harmless
  EXPECT_EQ(ib.Lock(0, 0, 0), nullptr);
}

TEST(GraphicsEnvironment, DefaultsAndCopies) {
  CRXGraphics_Envionment env;
  EXPECT_EQ(env.m_pCamera, nullptr);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  // memcmp asks for the exact bits of the identity, with no tolerance.
  EXPECT_EQ(std::memcmp(&env.m_World, &identity, sizeof(identity)), 0);
  EXPECT_EQ(env.m_Pass, 0u);
  EXPECT_EQ(env.m_Color.r, 1.0f);
  EXPECT_EQ(env.m_Color.a, 1.0f);
  EXPECT_EQ(env.m_Time, 0.0);
  EXPECT_TRUE(env.m_Callback.empty());

  CRXGraphics_Camera camera;
  int calls = 0;
  env.m_pCamera = &camera;
  // The hook captures calls by reference, so the copied hook adds to the same counter: 1 + 2 gives
  // 3.
  env.m_Callback = [&](CRXGraphics_Fx*, DWORD a, DWORD b) { calls += static_cast<int>(a + b); };
  CRXGraphics_Envionment copy(env);
  EXPECT_EQ(copy.m_pCamera, &camera);
  copy.m_Callback(nullptr, 1, 2);
  EXPECT_EQ(calls, 3);
  // Changes to the copy must not reach env, neither in plain fields nor in the hook.
  copy.m_Pass = 2;
  copy.m_Callback.clear();
  EXPECT_EQ(env.m_Pass, 0u);
  EXPECT_FALSE(env.m_Callback.empty());
  CRXGraphics_Envionment assigned;
  assigned = env;
  EXPECT_EQ(assigned.m_pCamera, &camera);
}

TEST(GraphicsCamera, StartsDefinedAndKnowsItsAxes) {
  CRXGraphics_Camera fresh;
  ExpectVec(fresh.m_Eye, 0, 0, 0);
  ExpectVec(fresh.m_At, 0, 0, -1);
  ExpectVec(fresh.m_Up, 0, 1, 0);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  EXPECT_EQ(std::memcmp(&fresh.m_View, &identity, sizeof(identity)), 0);
  EXPECT_EQ(std::memcmp(&fresh.m_Proj, &identity, sizeof(identity)), 0);

  CRXGraphics_Camera camera;
  D3DXVECTOR3 eye(0, 0, 10), at(0, 0, 0), up(0, 1, 0);
  // Right-handed view: backward is eye minus at, normalised to (0, 0, 1), and right is up cross
  // backward, (1, 0, 0).
  camera.Set(&eye, &at, &up);
  D3DXVECTOR3 axis;
  camera.XDir(&axis);
  ExpectVec(axis, 1, 0, 0);
  camera.YDir(&axis);
  ExpectVec(axis, 0, 1, 0);
  camera.ZDir(&axis);
  ExpectVec(axis, 0, 0, 1);
  CRXGraphics_Ray ray;
  // The ray starts at the eye and follows the backward axis, so it points away from the target.
  camera.ZRay(&ray);
  ExpectVec(ray.m_vOrigin, 0, 0, 10);
  ExpectVec(ray.m_vDirection, 0, 0, 1);
  camera.XRay(&ray);
  ExpectVec(ray.m_vDirection, 1, 0, 0);
  camera.YRay(&ray);
  ExpectVec(ray.m_vDirection, 0, 1, 0);

  // From the side: eye on +x looking at the origin; right is -z, backward is +x.
  D3DXVECTOR3 side(5, 0, 0);
  camera.Set(&side, &at, &up);
  camera.XDir(&axis);
  ExpectVec(axis, 0, 0, -1);
  camera.ZDir(&axis);
  ExpectVec(axis, 1, 0, 0);

  // Aspect 4/3, computed in double precision.
  camera.Perspective(static_cast<float>(D3DX_PI / 4), 800, 600, 1.0f, 100.0f);
  D3DXMATRIX expected;
  D3DXMatrixPerspectiveFovRH(&expected, static_cast<float>(D3DX_PI / 4), static_cast<float>(4.0 / 3.0), 1.0f, 100.0f);
  // Bit equality holds only if 800 / 600 rounds to the same float as 4.0 / 3.0 narrowed once.
  EXPECT_EQ(std::memcmp(&camera.m_Proj, &expected, sizeof(expected)), 0);
  // The y scale is the cotangent of half the field of view, about 2.4142; the x scale divides it
  // by the aspect 4/3, about 1.8107.
  const float yScale = 1.0f / std::tan(static_cast<float>(D3DX_PI / 8));
  EXPECT_NEAR(camera.m_Proj._22, yScale, 1e-5f);
  EXPECT_NEAR(camera.m_Proj._11, yScale * 0.75f, 1e-5f);
  EXPECT_NEAR(camera.m_Proj._33, 100.0f / (1.0f - 100.0f), 1e-5f);
  camera.Ortho(640, 480, 0.0f, 10.0f);
  EXPECT_NEAR(camera.m_Proj._11, 2.0f / 640, 1e-7f);
  EXPECT_NEAR(camera.m_Proj._22, 2.0f / 480, 1e-7f);
  // Depth scale is 1 / (near - far) = 1 / (0 - 10).
  EXPECT_NEAR(camera.m_Proj._33, -0.1f, 1e-7f);
  CRXGraphics_Camera copy(camera);
  EXPECT_EQ(std::memcmp(&copy.m_Proj, &camera.m_Proj, sizeof(D3DXMATRIX)), 0);
}

// Project and Ray go through the device wrapper's viewport (200 x 100 here).
TEST(GraphicsCamera, ProjectsAndPicksThroughTheViewport) {
  Engine engine(tzp::D3D9Backend::Record, 200, 100);
  ASSERT_TRUE(engine.ok());
  CRXGraphics_Camera camera;
  D3DXVECTOR3 eye(0, 0, 10), at(0, 0, 0), up(0, 1, 0);
  camera.Set(&eye, &at, &up);
  camera.Perspective(static_cast<float>(D3DX_PI / 2), 200, 100, 1.0f, 100.0f);
  float x = -1, y = -1;
  D3DXVECTOR3 origin(0, 0, 0);
  // The origin is the point looked at, so it lands in the middle of the 200 x 100 viewport.
  EXPECT_EQ(camera.Project(&origin, &x, &y), 1);
  EXPECT_NEAR(x, 100.0f, 1e-3f);
  EXPECT_NEAR(y, 50.0f, 1e-3f);
  // fov 90°: at distance 10 the half-height is 10, the half-width 20 (aspect 2).
  D3DXVECTOR3 corner(20, 10, 0);
  EXPECT_EQ(camera.Project(&corner, &x, &y), 1);
  EXPECT_NEAR(x, 200.0f, 1e-3f);
  // World y points up and viewport y down, so the upper edge is 0.
  EXPECT_NEAR(y, 0.0f, 1e-3f);
  D3DXVECTOR3 behind(0, 0, 20);
  // The sentinel tells a written result from an untouched one, since the return value is 0 in
  // either case.
  x = y = -12345;
  EXPECT_EQ(camera.Project(&behind, &x, &y), 0);
  EXPECT_NE(x, -12345.0f);  // still written
  // This point is 210 from the eye, past the far plane at 100.
  D3DXVECTOR3 beyond(0, 0, -200);
  EXPECT_EQ(camera.Project(&beyond, &x, &y), 0);

  CRXGraphics_Ray ray;
  camera.Ray(100.0f, 50.0f, &ray);
  // The near plane is 1 in front of the eye at z = 10, hence z = 9.
  ExpectVec(ray.m_vOrigin, 0, 0, 9, 1e-4f);  // on the near plane
  ExpectVec(ray.m_vDirection, 0, 0, -1, 1e-5f);
  camera.Ray(200.0f, 0.0f, &ray);  // the top-right corner: along (2, 1, -1) normalised
  const float len = std::sqrt(6.0f);
  ExpectVec(ray.m_vDirection, 2 / len, 1 / len, -1 / len, 1e-4f);
  // At distance 1 the half-height is 1 and the half-width 2, which gives the offset (2, 1).
  ExpectVec(ray.m_vOrigin, 2, 1, 9, 1e-3f);
}

TEST(GraphicsBox, DrawsItsEdgesAsRedLines) {
  Engine engine(tzp::D3D9Backend::Record, 16, 16);
  ASSERT_TRUE(engine.ok());
  CRXGraphics_AABB aabb{D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(1, 2, 3)};
  CRXGraphics_OBB box;
  CRXGraphics_Algorithm::AABB2OBB(&aabb, nullptr, &box);
  // Drops the calls made while the engine was set up, so the positions below count from Begin.
  engine.ClearCalls();
  engine.m_pGraphics->Begin();
  box.Draw();
  engine.m_pGraphics->End();
  const std::vector<std::string> calls = engine.Calls(1);
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 6),
            (std::vector<std::string>{"SetRenderState(D3DRS_TEXTUREFACTOR, 0xffff0000)",
                                      "SetTextureStageState(0, D3DTSS_ALPHAOP, 1)",
                                      "SetTextureStageState(0, D3DTSS_COLOROP, 2)",
                                      "SetTextureStageState(0, D3DTSS_COLORARG1, 3)",
                                      "SetTextureStageState(1, D3DTSS_COLOROP, 1)", "SetFVF(2)"}));
  // Raw still holds the first call, which calls leaves out: the six states are 1 to 6, the draw is
  // 7.
  const tzp::D3D9Call draw = engine.Raw()[7];
  EXPECT_EQ(draw.method, "DrawIndexedPrimitiveUP");
  ASSERT_GE(draw.args.size(), 8u);
  EXPECT_EQ(draw.args[0], static_cast<uint64_t>(D3DPT_LINELIST));
  EXPECT_EQ(draw.args[1], 0u);
  EXPECT_EQ(draw.args[2], 8u);
  EXPECT_EQ(draw.args[3], 12u);
  // Indices and corners are passed by address, straight from the static table and the box itself,
  // with no buffer between. Eight corners, 12 lines and a stride of 12 bytes (three floats)
  // describe them.
  EXPECT_EQ(draw.args[4], reinterpret_cast<uintptr_t>(CRXGraphics_OBB::m_wIndices));
  EXPECT_EQ(draw.args[5], static_cast<uint64_t>(D3DFMT_INDEX16));
  EXPECT_EQ(draw.args[6], reinterpret_cast<uintptr_t>(box.m_Corners));
  EXPECT_EQ(draw.args[7], 12u);
}

TEST(GraphicsSingletons, PublishedByConstructionAndClearedInReverse) {
  {
    // The inner scope destroys the engine, so the checks after it see what its destructor left
    // behind.
    Engine engine(tzp::D3D9Backend::Record, 16, 16);
    EXPECT_EQ(CRXGraphics_Mgr::getSingletonPtr(), engine.m_pMgr);
    EXPECT_EQ(&CRXGraphics::getSingleton(), engine.m_pGraphics);
    EXPECT_EQ(CRXGraphics_SpriteMgr::getSingletonPtr(), engine.m_pSprites);
  }
  EXPECT_EQ(CRXGraphics_Mgr::getSingletonPtr(), nullptr);
  EXPECT_EQ(CRXGraphics::getSingletonPtr(), nullptr);
  EXPECT_EQ(CRXGraphics_SpriteMgr::getSingletonPtr(), nullptr);
}

}  // namespace
