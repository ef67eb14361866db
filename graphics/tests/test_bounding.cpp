// Boxes, planes, frustum and ray tests of the graphics library's bounding volumes.
#include <gtest/gtest.h>

#include <cfloat>

#include "RXGraphics_AABB.h"
#include "RXGraphics_Algorithm.h"
#include "RXGraphics_OBB.h"
#include "RXGraphics_Ray.h"

namespace {

// A null pMatrix leaves the box at lo and hi. BuildIntersect must follow AABB2OBB, which places
// the corners; the tests use a box's planes only after both steps.
CRXGraphics_OBB BoxOf(const D3DXVECTOR3& lo, const D3DXVECTOR3& hi, D3DXMATRIX* pMatrix = nullptr) {
  CRXGraphics_AABB aabb{lo, hi};
  CRXGraphics_OBB box;
  CRXGraphics_Algorithm::AABB2OBB(&aabb, pMatrix, &box);
  box.BuildIntersect();
  return box;
}

// The tolerance is absolute: near 31, the largest coordinate compared, neighbouring floats are
// about 2e-6 apart, which leaves room for a few roundings.
void ExpectVec(const D3DXVECTOR3& got, float x, float y, float z) {
  EXPECT_NEAR(got.x, x, 1e-5f);
  EXPECT_NEAR(got.y, y, 1e-5f);
  EXPECT_NEAR(got.z, z, 1e-5f);
}

// A right-handed camera at the origin looking along -z, near 1, far 100.
CRXGraphics_Frustum CameraFrustum() {
  D3DXMATRIX view, projection;
  const D3DXVECTOR3 eye(0, 0, 0), at(0, 0, -1), up(0, 1, 0);
  D3DXMatrixLookAtRH(&view, &eye, &at, &up);
  // The half angle is 22.5 degrees, its tangent about 0.414, so the view reaches 4.1 to each side
  // at z = -10 and 20.7 at z = -50.
  D3DXMatrixPerspectiveFovRH(&projection, D3DX_PI / 4, 1.0f, 1.0f, 100.0f);
  CRXGraphics_Frustum frustum;
  frustum.Set(&view, &projection);
  return frustum;
}

}  // namespace

TEST(GraphicsBox, CornersAndOutwardPlanes) {
  // Unequal extents expose swapped axes: corner 5 has the greatest x and y but the least z, corner
  // 6 the least x.
  CRXGraphics_OBB box = BoxOf(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(1, 2, 3));
  ExpectVec(box.m_Corners[0], 0, 0, 0);
  ExpectVec(box.m_Corners[5], 1, 2, 0);
  ExpectVec(box.m_Corners[6], 0, 2, 3);
  ExpectVec(box.m_Corners[7], 1, 2, 3);
  // Plane k: its outward normal and the face value.
  const struct { float a, b, c, d; } planes[6] = {{0, 0, 1, -3}, {0, 0, -1, 0}, {0, 1, 0, -2},
                                                  {0, -1, 0, 0}, {-1, 0, 0, 0}, {1, 0, 0, -1}};
  // Inside points give negative values at all six planes: the centre (0.5, 1, 1.5) gives 1.5 - 3 =
  // -1.5 at plane 0.
  for (int p = 0; p < 6; ++p) {
    EXPECT_NEAR(box.m_Planes[p].a, planes[p].a, 1e-5f) << p;
    EXPECT_NEAR(box.m_Planes[p].b, planes[p].b, 1e-5f) << p;
    EXPECT_NEAR(box.m_Planes[p].c, planes[p].c, 1e-5f) << p;
    EXPECT_NEAR(box.m_Planes[p].d, planes[p].d, 1e-5f) << p;
  }
}

TEST(GraphicsBox, MatrixMovesEveryCorner) {
  D3DXMATRIX move;
  D3DXMatrixTranslation(&move, 10, 20, 30);
  CRXGraphics_OBB box = BoxOf(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(1, 1, 1), &move);
  ExpectVec(box.m_Corners[0], 10, 20, 30);
  ExpectVec(box.m_Corners[7], 11, 21, 31);
  EXPECT_NEAR(box.m_Planes[5].d, -11, 1e-4f);  // x = 11, facing +x
}

TEST(GraphicsBox, PlaneTestBetweenBoxes) {
  // Contact alone is no intersection: the touching box starts at x = 1, where the unit box's +x
  // plane gives 1 - 1 = 0, and 0 is expected.
  const struct {
    const char* name;
    D3DXVECTOR3 lo, hi;
    int expected;
  } cases[] = {
      {"gap of 0.1 along x", D3DXVECTOR3(1.1f, 0, 0), D3DXVECTOR3(2.1f, 1, 1), 0},
      {"touching faces", D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(2, 1, 1), 0},
      {"overlapping", D3DXVECTOR3(0.5f, 0.5f, 0.5f), D3DXVECTOR3(1.5f, 1.5f, 1.5f), 1},
      {"inside", D3DXVECTOR3(0.25f, 0.25f, 0.25f), D3DXVECTOR3(0.75f, 0.75f, 0.75f), 1},
  };
  CRXGraphics_OBB unit = BoxOf(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(1, 1, 1));
  for (const auto& c : cases) {
    CRXGraphics_OBB other = BoxOf(c.lo, c.hi);
    EXPECT_EQ(unit.Intersect(&other), c.expected) << c.name;
    // The answer must not depend on which box is asked.
    EXPECT_EQ(other.Intersect(&unit), c.expected) << c.name;
  }
}

TEST(GraphicsFrustum, IdentitySetKeepsClipBox) {
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  CRXGraphics_Frustum frustum;
  // With nothing to transform, the corners must equal m_ProjVecs index by index, which also fixes
  // their order.
  frustum.Set(&identity, &identity);
  for (int c = 0; c < 8; ++c) {
    ExpectVec(frustum.m_Corners[c], CRXGraphics_Frustum::m_ProjVecs[c].x, CRXGraphics_Frustum::m_ProjVecs[c].y,
              CRXGraphics_Frustum::m_ProjVecs[c].z);
  }
}

TEST(GraphicsFrustum, CameraPlanesFaceOutward) {
  CRXGraphics_Frustum frustum = CameraFrustum();
  const D3DXVECTOR3 inside(0, 0, -10), behind(0, 0, 5), beyond(0, 0, -200);
  for (int p = 0; p < 6; ++p) EXPECT_LT(D3DXPlaneDotCoord(&frustum.m_Planes[p], &inside), 0) << p;
  EXPECT_GT(D3DXPlaneDotCoord(&frustum.m_Planes[0], &behind), 0);  // near face (max z)
  EXPECT_GT(D3DXPlaneDotCoord(&frustum.m_Planes[1], &beyond), 0);  // far face (min z)
}

TEST(GraphicsFrustum, BoxTests) {
  CRXGraphics_Frustum frustum = CameraFrustum();
  // The two results differ for a box wholly inside: IntersectEx gives 0 there, so its 0 does not
  // mean out of view. In the last case the view is only 20.7 to 24.9 wide to each side, so no edge
  // of the box, at 50, reaches it; the hit comes from the frustum's own edges crossing the box.
  const struct {
    const char* name;
    D3DXVECTOR3 lo, hi;
    int plane, exact;
  } cases[] = {
      {"small box well inside", D3DXVECTOR3(-0.1f, -0.1f, -10.1f), D3DXVECTOR3(0.1f, 0.1f, -9.9f), 1, 0},
      {"box on the near face", D3DXVECTOR3(-0.1f, -0.1f, -1.1f), D3DXVECTOR3(0.1f, 0.1f, -0.9f), 1, 1},
      {"box behind the camera", D3DXVECTOR3(-1, -1, 2), D3DXVECTOR3(1, 1, 4), 0, 0},
      {"box the frustum's side edges pass", D3DXVECTOR3(-50, -50, -60), D3DXVECTOR3(50, 50, -50), 1, 1},
  };
  for (const auto& c : cases) {
    CRXGraphics_OBB box = BoxOf(c.lo, c.hi);
    EXPECT_EQ(frustum.Intersect(&box), c.plane) << c.name;
    EXPECT_EQ(frustum.IntersectEx(&box), c.exact) << c.name;
  }
}

TEST(GraphicsRay, BoxHitsAndMisses) {
  CRXGraphics_AABB aabb{D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(1, 1, 1)};
  CRXGraphics_OBB box = BoxOf(aabb.m_vMin, aabb.m_vMax);
  const struct {
    const char* name;
    D3DXVECTOR3 origin, direction;
    int hit;
    float distance;
  } cases[] = {
      {"straight at the front", D3DXVECTOR3(0.5f, 0.5f, -5), D3DXVECTOR3(0, 0, 1), 1, 5.0f},
      {"beside the box", D3DXVECTOR3(5, 5, -5), D3DXVECTOR3(0, 0, 1), 0, FLT_MAX},
      {"pointing away", D3DXVECTOR3(0.5f, 0.5f, -5), D3DXVECTOR3(0, 0, -1), 0, FLT_MAX},
      {"from above, down", D3DXVECTOR3(0.25f, 4, 0.25f), D3DXVECTOR3(0, -1, 0), 1, 3.0f},
  };
  for (const auto& c : cases) {
    CRXGraphics_Ray ray(c.origin, c.direction);
    // Starting at 0 proves that a miss writes FLT_MAX. Directions have unit length, so from y = 4
    // down to the top at y = 1 the distance is 3.
    float distance = 0;
    EXPECT_EQ(CRXGraphics_Algorithm::RayIntersectOBB(&ray, &box, &distance), c.hit) << c.name;
    EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
    EXPECT_EQ(CRXGraphics_Algorithm::RayIntersectAABB(&ray, &aabb), c.hit) << c.name;
  }
}

TEST(GraphicsRay, InverseTurnsTheRayAround) {
  CRXGraphics_AABB aabb{D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(1, 1, 1)};
  CRXGraphics_Ray ray(D3DXVECTOR3(0.5f, 0.5f, -5), D3DXVECTOR3(0, 0, -1));
  EXPECT_EQ(CRXGraphics_Algorithm::RayIntersectAABB(&ray, &aabb), 0);
  // The origin must stay: from z = -5 the turned ray meets the face at z = 0, which it missed
  // before because hits behind the origin do not count.
  ray.Inverse();
  ExpectVec(ray.m_vDirection, 0, 0, 1);
  EXPECT_EQ(CRXGraphics_Algorithm::RayIntersectAABB(&ray, &aabb), 1);
}
