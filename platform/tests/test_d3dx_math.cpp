// The D3DX math helpers against hand-computed values, one table per family.
#include "d3dx9math.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <vector>

// Readable values in failure messages.
void PrintTo(const D3DXVECTOR2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
// GoogleTest finds these printers by argument-dependent lookup, so they stay in the global
// namespace with the D3DX types. Inside the anonymous namespace below they would not be found, and
// failures would fall back to another form of printing.
void PrintTo(const D3DXVECTOR3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
void PrintTo(const D3DXVECTOR4& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
void PrintTo(const D3DXPLANE& p, std::ostream* os) { *os << "(" << p.a << ", " << p.b << ", " << p.c << ", " << p.d << ")"; }
void PrintTo(const D3DXCOLOR& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
void PrintTo(const D3DXMATRIX& m, std::ostream* os) {
  // i / 4 is the row and i % 4 the column, so i = 6 prints m[1][2]. A semicolon goes before
  // elements 4, 8 and 12, which splits the output into rows.
  for (int i = 0; i < 16; ++i) *os << (i == 0 ? "[" : i % 4 == 0 ? "; " : " ") << m.m[i / 4][i % 4];
  *os << "]";
}

namespace {

// Rounded to float, so a quarter turn built from it has a cosine near -4e-8 instead of 0. Results
// that involve angles therefore need a tolerance and not exact equality.
constexpr float kPi = 3.14159265358979f;
// An absolute tolerance, not a relative one. Checks whose rounding error grows with the size of
// the values pass a wider one of their own.
constexpr float kTolerance = 1e-5f;

void ExpectNear(const D3DXVECTOR3& got, const D3DXVECTOR3& want, float tolerance = kTolerance) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// The element number in the message is the flat index: element 12 is m[3][0], the x translation.
void ExpectNear(const D3DXMATRIX& got, const D3DXMATRIX& want, float tolerance = kTolerance) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i / 4][i % 4], want.m[i / 4][i % 4], tolerance) << "element " << i;
}

// Takes v as a row vector with w = 1 and divides the result by the w that comes out, so the same
// helper serves rotations, cameras and perspective projections.
D3DXVECTOR3 Apply(const D3DXMATRIX& m, const D3DXVECTOR3& v) {
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &v, &m);
  return out;
}

TEST(D3DXVector, LengthsDotCrossAndNormalise) {
  struct Case {
    D3DXVECTOR3 a, b;
    float length, dot;
    D3DXVECTOR3 cross, unit;
  };
  // Second row worked through: the length is sqrt(1 + 4 + 9) = 3.7416574, the dot product 4 + 10 +
  // 18 = 32, and the cross product (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
  const Case cases[] = {
      {{3, 4, 0}, {0, 0, 1}, 5, 0, {4, -3, 0}, {0.6f, 0.8f, 0}},
      {{1, 2, 3}, {4, 5, 6}, 3.7416574f, 32, {-3, 6, -3}, {0.26726124f, 0.5345225f, 0.8017837f}},
      {{-2, 0, 0}, {0, -1, 0}, 2, 0, {0, 0, 2}, {-1, 0, 0}},
      {{0, 0, 0}, {1, 2, 3}, 0, 0, {0, 0, 0}, {0, 0, 0}},  // zero stays zero
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(D3DXVec3Length(&c.a), c.length, kTolerance);
    // The wanted square comes from an already rounded length, and squaring multiplies that error
    // by about twice the length, hence the wider tolerance.
    EXPECT_NEAR(D3DXVec3LengthSq(&c.a), c.length * c.length, 1e-4f);
    EXPECT_FLOAT_EQ(D3DXVec3Dot(&c.a, &c.b), c.dot);
    D3DXVECTOR3 out;
    // The helpers hand back their output pointer so that calls can be nested, as the identity
    // check further down does.
    EXPECT_EQ(D3DXVec3Cross(&out, &c.a, &c.b), &out);
    ExpectNear(out, c.cross);
    EXPECT_EQ(D3DXVec3Normalize(&out, &c.a), &out);
    ExpectNear(out, c.unit);
  }
  // Storing each component straight into v would go wrong here: x would already be -3 when y is
  // worked out, giving 3*4 - (-3)*6 = 30 instead of 6.
  D3DXVECTOR3 v(1, 2, 3);
  D3DXVec3Cross(&v, &v, &cases[1].b);  // the output may be an input
  ExpectNear(v, {-3, 6, -3});

  struct Case2 {
    D3DXVECTOR2 a, b;
    float length, dot;
    D3DXVECTOR2 unit;
  };
  const Case2 cases2[] = {
      {{3, 4}, {1, 0}, 5, 3, {0.6f, 0.8f}},
      {{0, -0.5f}, {2, 2}, 0.5f, -1, {0, -1}},
      {{0, 0}, {1, 1}, 0, 0, {0, 0}},
  };
  for (const Case2& c : cases2) {
    EXPECT_FLOAT_EQ(D3DXVec2Length(&c.a), c.length);
    EXPECT_FLOAT_EQ(D3DXVec2LengthSq(&c.a), c.length * c.length);
    EXPECT_FLOAT_EQ(D3DXVec2Dot(&c.a, &c.b), c.dot);
    D3DXVECTOR2 out;
    EXPECT_EQ(D3DXVec2Normalize(&out, &c.a), &out);
    // For the zero vector this also catches a division by the length: 0 / 0 gives NaN, which
    // compares equal to nothing.
    EXPECT_FLOAT_EQ(out.x, c.unit.x);
    EXPECT_FLOAT_EQ(out.y, c.unit.y);
  }
}

TEST(D3DXVector, Operators) {
  // Small integers and halves are exact in binary floating point, so this test compares with plain
  // equality and needs no tolerance.
  const D3DXVECTOR3 a(1, 2, 3), b(4, 5, 6);
  EXPECT_EQ(a + b, D3DXVECTOR3(5, 7, 9));
  EXPECT_EQ(b - a, D3DXVECTOR3(3, 3, 3));
  EXPECT_EQ(a * 2.0f, D3DXVECTOR3(2, 4, 6));
  EXPECT_EQ(2.0f * a, D3DXVECTOR3(2, 4, 6));
  EXPECT_EQ(b / 2.0f, D3DXVECTOR3(2, 2.5f, 3));
  EXPECT_EQ(-a, D3DXVECTOR3(-1, -2, -3));
  // The chain runs (1,2,3) to (5,7,9), (4,6,8), (8,12,16) and finally (2,3,4). Each compound
  // operator must change c itself for the next step to start from the right value.
  D3DXVECTOR3 c = a;
  c += b;
  c -= D3DXVECTOR3(1, 1, 1);
  c *= 2.0f;
  c /= 4.0f;
  EXPECT_EQ(c, D3DXVECTOR3(2, 3, 4));
  EXPECT_NE(c, a);
  const float raw[3] = {7, 8, 9};
  EXPECT_EQ(D3DXVECTOR3(raw), D3DXVECTOR3(7, 8, 9));
  EXPECT_EQ(static_cast<const float*>(a)[2], 3.0f);

  const D3DXVECTOR2 p(1, 2), q(3, 5);
  // The interpolation the keyframe tracks make: p + (q − p) × f.
  EXPECT_EQ(p + (q - p) * 0.5f, D3DXVECTOR2(2, 3.5f));
  EXPECT_EQ(-p, D3DXVECTOR2(-1, -2));
  // The fourth component is scaled like the others: w goes from 4 to 8.
  EXPECT_EQ(D3DXVECTOR4(D3DXVECTOR3(1, 2, 3), 4) * 2.0f, D3DXVECTOR4(2, 4, 6, 8));
}

TEST(D3DXTransform, CoordNormalAndArray) {
  D3DXMATRIX translate, scale, projective;
  D3DXMatrixTranslation(&translate, 1, 2, 3);
  D3DXMatrixScaling(&scale, 2, 3, 4);
  D3DXMatrixIdentity(&projective);
  projective._44 = 2;  // w = 2
  projective._34 = 1;  // w += z
  struct Case {
    const D3DXMATRIX* m;
    D3DXVECTOR3 v, coord, normal;
    D3DXVECTOR4 full;
  };
  // Each row gives the input, the point after division by w, the direction, and the undivided
  // four-component result. Directions ignore the translation row and are not divided. In the
  // projective row w = 2*1 + 2 = 4, so (2,4,2) becomes the point (0.5,1,0.5) but stays (2,4,2) as
  // a direction.
  const Case cases[] = {
      {&translate, {1, 1, 1}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4, 1}},
      {&scale, {1, -1, 0.5f}, {2, -3, 2}, {2, -3, 2}, {2, -3, 2, 1}},
      {&projective, {2, 4, 2}, {0.5f, 1, 0.5f}, {2, 4, 2}, {2, 4, 2, 4}},
  };
  for (const Case& c : cases) {
    D3DXVECTOR3 out;
    EXPECT_EQ(D3DXVec3TransformCoord(&out, &c.v, c.m), &out);
    ExpectNear(out, c.coord);
    EXPECT_EQ(D3DXVec3TransformNormal(&out, &c.v, c.m), &out);
    ExpectNear(out, c.normal);
    D3DXVECTOR4 full;
    EXPECT_EQ(D3DXVec3Transform(&full, &c.v, c.m), &full);
    EXPECT_EQ(full, c.full);
  }

  // Positions inside 16-byte vertices, transformed in place; the bytes after each stay.
  struct Vertex {
    D3DXVECTOR3 position;
    DWORD colour;
  };
  Vertex vertices[3] = {{{0, 0, 0}, 0x11111111u}, {{1, 1, 1}, 0x22222222u}, {{-1, 0, 2}, 0x33333333u}};
  // Source and destination are the same memory with the same stride, so each position has to be
  // read in full before its result is stored.
  EXPECT_EQ(D3DXVec3TransformCoordArray(&vertices[0].position, sizeof(Vertex), &vertices[0].position, sizeof(Vertex),
                                        &translate, 3),
            &vertices[0].position);
  ExpectNear(vertices[0].position, {1, 2, 3});
  ExpectNear(vertices[1].position, {2, 3, 4});
  ExpectNear(vertices[2].position, {0, 2, 5});
  // Writing four floats per point instead of three would overwrite this field.
  EXPECT_EQ(vertices[2].colour, 0x33333333u);
  // Into a packed array.
  D3DXVECTOR3 packed[3];
  // The two strides differ, 12 bytes out and 16 in. The input is the already translated vertices,
  // so the last point is (0,2,5) scaled by (2,3,4), which is (0,6,20).
  D3DXVec3TransformCoordArray(packed, sizeof(D3DXVECTOR3), &vertices[0].position, sizeof(Vertex), &scale, 3);
  ExpectNear(packed[2], {0, 6, 20});
}

TEST(D3DXMatrix, MultiplyInverseAndTranspose) {
  D3DXMATRIX t, r, tr, rt;
  D3DXMatrixTranslation(&t, 1, 0, 0);
  D3DXMatrixRotationZ(&r, kPi / 2);
  // Vectors are rows, so the left factor acts first. With tr the origin moves to (1,0,0) and then
  // turns to (0,1,0); with rt the turn leaves the origin alone and it ends at (1,0,0).
  D3DXMatrixMultiply(&tr, &t, &r);  // translate first, then rotate
  D3DXMatrixMultiply(&rt, &r, &t);
  ExpectNear(Apply(tr, {0, 0, 0}), {0, 1, 0});
  ExpectNear(Apply(rt, {0, 0, 0}), {1, 0, 0});
  ExpectNear(t * r, tr);
  D3DXMATRIX inPlace = t;
  inPlace *= r;
  ExpectNear(inPlace, tr);

  // Scaling (2, 4, 8) then translation (1, 2, 3): the inverse undoes both, in reverse.
  D3DXMATRIX s, m;
  D3DXMatrixScaling(&s, 2, 4, 8);
  D3DXMatrixTranslation(&t, 1, 2, 3);
  D3DXMatrixMultiply(&m, &s, &t);
  struct Case {
    D3DXMATRIX m;
    bool invertible;
    float determinant;
    D3DXMATRIX inverse;
  };
  D3DXMATRIX singular = m;
  singular._31 = singular._32 = singular._33 = 0;  // a zero row
  // The determinant of m is 2*4*8 = 64, as translation adds nothing to it. The last row of its
  // inverse is the negated translation divided by the scale: -1/2, -2/4, -3/8. The matrix in the
  // singular row is only a filler, since the loop leaves before comparing it.
  const Case cases[] = {
      {m, true, 64, D3DXMATRIX(0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -0.5f, -0.5f, -0.375f, 1)},
      {tr, true, 1, D3DXMATRIX(0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1)},
      {singular, false, 0, D3DXMATRIX()},
  };
  for (const Case& c : cases) {
    // Sixteen distinct values, so that even a partial write by a failed inversion shows up in the
    // comparison with the copy.
    D3DXMATRIX out(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const D3DXMATRIX before = out;
    // No case expects -1, so a determinant that was not written is noticed. The singular case must
    // report 0 even though it returns null.
    float determinant = -1;
    D3DXMATRIX* result = D3DXMatrixInverse(&out, &determinant, &c.m);
    EXPECT_NEAR(determinant, c.determinant, kTolerance);
    EXPECT_NEAR(D3DXMatrixDeterminant(&c.m), c.determinant, kTolerance);
    if (!c.invertible) {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(out, before);  // untouched
      continue;
    }
    ASSERT_EQ(result, &out);
    ExpectNear(out, c.inverse);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    ExpectNear(c.m * out, identity);
  }
  D3DXMATRIX self = m;
  // With input and output the same matrix, all sixteen elements must be used before any is
  // overwritten.
  ASSERT_NE(D3DXMatrixInverse(&self, nullptr, &self), nullptr);  // in place, no determinant
  ExpectNear(self, cases[0].inverse);

  D3DXMATRIX transposed;
  D3DXMatrixTranspose(&transposed, &m);
  // The translation (1,2,3) sits in the bottom row, _41 to _43, and transposing moves it into the
  // last column, _14 to _34.
  EXPECT_EQ(transposed._14, 1.0f);
  EXPECT_EQ(transposed._34, 3.0f);
  EXPECT_EQ(transposed._41, 0.0f);
  D3DXMATRIX identity;
  EXPECT_TRUE(D3DXMatrixIsIdentity(D3DXMatrixIdentity(&identity)));
  EXPECT_FALSE(D3DXMatrixIsIdentity(&m));
  // The call operator counts from zero while the named members count from one, so (3, 3) is _44.
  EXPECT_EQ(identity(3, 3), 1.0f);
  EXPECT_EQ((identity + identity)(1, 1), 2.0f);
  EXPECT_EQ((identity * 3.0f - identity)(2, 2), 2.0f);
}

TEST(D3DXMatrix, Rotations) {
  const float h = kPi / 2;
  const D3DXVECTOR3 diagonal(1, 1, 1);
  // Length 2 on purpose: the axis has to be normalised inside the call, or the matrix would not
  // match the plain z rotation compared at the end.
  const D3DXVECTOR3 zAxis(0, 0, 2);
  struct Case {
    const char* name;
    D3DXMATRIX m;
    D3DXVECTOR3 in, out;
  };
  D3DXMATRIX x, y, z, axisZ, axisDiagonal, yaw, pitch, roll, yawAndRoll;
  D3DXMatrixRotationX(&x, h);
  D3DXMatrixRotationY(&y, h);
  D3DXMatrixRotationZ(&z, h);
  D3DXMatrixRotationAxis(&axisZ, &zAxis, h);
  // A third of a turn about (1,1,1) carries x to y, y to z and z to x, so the expected point is a
  // plain axis.
  D3DXMatrixRotationAxis(&axisDiagonal, &diagonal, 2 * kPi / 3);
  D3DXMatrixRotationYawPitchRoll(&yaw, h, 0, 0);
  D3DXMatrixRotationYawPitchRoll(&pitch, 0, h, 0);
  D3DXMatrixRotationYawPitchRoll(&roll, 0, 0, h);
  // Roll comes first: it takes x to y, and the yaw about y then leaves it there. In the opposite
  // order the yaw would take x to -z, which the roll would not move.
  D3DXMatrixRotationYawPitchRoll(&yawAndRoll, h, 0, h);
  // The rows copy the matrices, so the table has to come after the calls that fill them.
  const Case cases[] = {
      {"x turns y toward z", x, {0, 1, 0}, {0, 0, 1}},
      {"y turns z toward x", y, {0, 0, 1}, {1, 0, 0}},
      {"z turns x toward y", z, {1, 0, 0}, {0, 1, 0}},
      {"axis z, not unit", axisZ, {1, 0, 0}, {0, 1, 0}},
      {"axis (1,1,1) by a third", axisDiagonal, {1, 0, 0}, {0, 1, 0}},
      {"yaw is y", yaw, {0, 0, 1}, {1, 0, 0}},
      {"pitch is x", pitch, {0, 1, 0}, {0, 0, 1}},
      {"roll is z", roll, {1, 0, 0}, {0, 1, 0}},
      {"roll before yaw", yawAndRoll, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(Apply(c.m, c.in), c.out);
    // One mapped point would not reveal a stretch or a mirror along another axis; a determinant of
    // 1 rules out a mirror and any net change of volume.
    EXPECT_NEAR(D3DXMatrixDeterminant(&c.m), 1.0f, kTolerance);
  }
  ExpectNear(axisZ, z);
  ExpectNear(yaw, y);
}

TEST(D3DXMatrix, RightHandedCameras) {
  struct LookAt {
    D3DXVECTOR3 eye, at, up;
    D3DXVECTOR3 in, out;
  };
  // The camera looks along its own negative z, so a target 5 units away lands at z = -5. In the
  // second row the view's x axis is up cross backward, (0,1,0) x (1,0,0) = (0,0,-1), which turns
  // the world point (0,0,1) into x = -1.
  const LookAt looks[] = {
      {{0, 0, 5}, {0, 0, 0}, {0, 1, 0}, {1, 2, 0}, {1, 2, -5}},
      {{5, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, -5}},
      {{5, 0, 0}, {0, 0, 0}, {0, 3, 0}, {5, 1, 0}, {0, 1, 0}},  // up need not be unit
  };
  for (const LookAt& l : looks) {
    D3DXMATRIX view;
    EXPECT_EQ(D3DXMatrixLookAtRH(&view, &l.eye, &l.at, &l.up), &view);
    ExpectNear(Apply(view, l.in), l.out);
  }

  struct Projection {
    const char* name;
    D3DXVECTOR3 in, out;
  };
  D3DXMATRIX perspective, ortho;
  // The angle is the vertical one. At distance 1 the half height is tan 45 degrees = 1 and, with
  // aspect 2, the half width is 2, which makes (2,1,-1) a corner. Depth at distance d is 1.01 * (1
  // - 1/d), so d = 2 gives 0.505.
  D3DXMatrixPerspectiveFovRH(&perspective, kPi / 2, 2.0f, 1.0f, 101.0f);
  // Orthographic depth is linear, (d - 1) / 10 here, so a distance of 6 gives exactly one half.
  D3DXMatrixOrthoRH(&ortho, 200, 100, 1, 11);
  const Projection perspectives[] = {
      {"near plane centre", {0, 0, -1}, {0, 0, 0}},
      {"far plane centre", {0, 0, -101}, {0, 0, 1}},
      {"near plane corner", {2, 1, -1}, {1, 1, 0}},
      {"half way out", {1, 0, -2}, {0.25f, 0, 0.505f}},
  };
  for (const Projection& p : perspectives) {
    SCOPED_TRACE(p.name);
    ExpectNear(Apply(perspective, p.in), p.out);
  }
  // These two elements make w = -z, which is positive in front of a right-handed camera and gives
  // the divide by distance.
  EXPECT_FLOAT_EQ(perspective._34, -1.0f);
  EXPECT_FLOAT_EQ(perspective._44, 0.0f);
  const Projection orthos[] = {
      {"near corner", {100, 50, -1}, {1, 1, 0}},
      {"far corner", {-100, -50, -11}, {-1, -1, 1}},
      {"middle", {50, 0, -6}, {0.5f, 0, 0.5f}},
  };
  for (const Projection& p : orthos) {
    SCOPED_TRACE(p.name);
    ExpectNear(Apply(ortho, p.in), p.out);
  }
}

TEST(D3DXProject, ThroughTheViewportAndBack) {
  const D3DVIEWPORT9 viewport{10, 20, 200, 100, 0.0f, 1.0f};
  D3DXMATRIX ortho, world;
  D3DXMatrixOrthoRH(&ortho, 200, 100, 1, 11);
  D3DXMatrixTranslation(&world, 0, 0, -1);
  struct Case {
    const D3DVIEWPORT9* viewport;
    const D3DXMATRIX* world;
    D3DXVECTOR3 in, screen;
  };
  // Screen x is 10 + (1 + x)/2 * 200 and y is 20 + (1 - y)/2 * 100, so y is flipped: clip (1,1)
  // becomes (210,20). A null matrix counts as the identity. The first row relies on the world
  // shift to reach z = -1, the near plane.
  const Case cases[] = {
      {&viewport, &world, {0, 0, 0}, {110, 70, 0}},      // centre of the near plane
      {&viewport, nullptr, {100, 50, -10}, {210, 20, 0.9f}},  // top right
      {&viewport, nullptr, {-100, -50, -1}, {10, 120, 0}},   // bottom left
      {nullptr, nullptr, {50, 25, -11}, {0.5f, 0.5f, 1}},   // no viewport: clip space
  };
  for (const Case& c : cases) {
    D3DXVECTOR3 screen, back;
    EXPECT_EQ(D3DXVec3Project(&screen, &c.in, c.viewport, &ortho, nullptr, c.world), &screen);
    ExpectNear(screen, c.screen, 1e-4f);
    ASSERT_EQ(D3DXVec3Unproject(&back, &screen, c.viewport, &ortho, nullptr, c.world), &back);
    ExpectNear(back, c.in, 1e-3f);
  }

  // A perspective camera: the viewport centre at depth 0 unprojects onto the view axis at
  // the near plane, and points survive the round trip.
  const D3DXVECTOR3 eye(0, 0, 5), at(0, 0, 0), up(0, 1, 0);
  D3DXMATRIX view, perspective;
  D3DXMatrixLookAtRH(&view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovRH(&perspective, kPi / 3, 2.0f, 1.0f, 100.0f);
  const D3DVIEWPORT9 screen{0, 0, 800, 400, 0.0f, 1.0f};
  D3DXVECTOR3 nearCentre;
  const D3DXVECTOR3 centre(400, 200, 0);
  ASSERT_NE(D3DXVec3Unproject(&nearCentre, &centre, &screen, &perspective, &view, nullptr), nullptr);
  ExpectNear(nearCentre, {0, 0, 4}, 1e-4f);
  // From the eye at z = 5 these points are 5, 25 and 1.5 units away, all between the planes at 1
  // and 100, so their depths lie strictly between 0 and 1.
  for (const D3DXVECTOR3& p : {D3DXVECTOR3(1, 2, 0), D3DXVECTOR3(-3, 0.5f, -20), D3DXVECTOR3(0, 0, 3.5f)}) {
    D3DXVECTOR3 projected, back;
    D3DXVec3Project(&projected, &p, &screen, &perspective, &view, nullptr);
    EXPECT_GT(projected.z, 0.0f);
    EXPECT_LT(projected.z, 1.0f);
    D3DXVec3Unproject(&back, &projected, &screen, &perspective, &view, nullptr);
    // Perspective depth is coarse far away. At distance 25 a depth error is magnified about 25*25
    // = 625 times on the way back, hence the loosest tolerance in the test.
    ExpectNear(back, p, 2e-3f);
  }

  // No answer through an empty viewport or a singular transform; the output stays.
  D3DXMATRIX zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  // Zero width, zero height and an empty depth range: mapping back from the screen divides by each
  // of these.
  const D3DVIEWPORT9 empties[] = {{0, 0, 0, 100, 0, 1}, {0, 0, 100, 0, 0, 1}, {0, 0, 100, 100, 0.5f, 0.5f}};
  D3DXVECTOR3 out(7, 7, 7);
  for (const D3DVIEWPORT9& e : empties) EXPECT_EQ(D3DXVec3Unproject(&out, &centre, &e, &ortho, nullptr, nullptr), nullptr);
  EXPECT_EQ(D3DXVec3Unproject(&out, &centre, &viewport, &zero, nullptr, nullptr), nullptr);
  EXPECT_EQ(out, D3DXVECTOR3(7, 7, 7));
}

TEST(D3DXPlane, FromPoints) {
  struct Case {
    D3DXVECTOR3 p1, p2, p3;
    D3DXPLANE plane;
  };
  // The normal is (p2 - p1) x (p3 - p1) and d is minus its dot product with p1. In the second row
  // (0,1,0) x (1,0,0) = (0,0,-1), so d = 2. Collinear points still return the output pointer, so
  // the zero normal is the sign of failure.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1, 0}},
      {{0, 0, 2}, {0, 1, 2}, {1, 0, 2}, {0, 0, -1, 2}},   // the other winding faces the other way
      {{0, 0, 0}, {2, 0, 0}, {0, 0, -3}, {0, 1, 0, 0}},   // normalised
      {{1, 0, 3}, {1, 0, 0}, {1, 2, 3}, {1, 0, 0, -1}},   // the x = max face of a (0,0,0)-(1,2,3) box
      {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0, 0}},    // collinear: no normal
  };
  for (const Case& c : cases) {
    D3DXPLANE p;
    EXPECT_EQ(D3DXPlaneFromPoints(&p, &c.p1, &c.p2, &c.p3), &p);
    EXPECT_NEAR(p.a, c.plane.a, kTolerance);
    EXPECT_NEAR(p.b, c.plane.b, kTolerance);
    EXPECT_NEAR(p.c, c.plane.c, kTolerance);
    EXPECT_NEAR(p.d, c.plane.d, kTolerance);
  }
  const D3DXPLANE face(1, 0, 0, -1);
  const D3DXVECTOR3 outside(3, 0, 0), inside(0.5f, 1, 1);
  // With a unit normal this is the signed distance, positive on the side the normal faces: 3 - 1 =
  // 2 outside and 0.5 - 1 = -0.5 inside.
  EXPECT_FLOAT_EQ(D3DXPlaneDotCoord(&face, &outside), 2.0f);
  EXPECT_FLOAT_EQ(D3DXPlaneDotCoord(&face, &inside), -0.5f);
  EXPECT_EQ(-face, D3DXPLANE(-1, 0, 0, 1));
}

TEST(D3DXRay, BoxBoundProbe) {
  const D3DXVECTOR3 min(0, 0, 0), max(1, 1, 1);
  struct Case {
    const char* name;
    D3DXVECTOR3 position, direction;
    bool hit;
  };
  // A hit needs one stretch of the ray, not behind its start, that is within the box on every
  // axis. The oblique hit is inside in x for t from 1 to 2 and in y from 0.5 to 1.5, so they
  // overlap; in the oblique miss y fits only at negative t. The bounds are inclusive, and an axis
  // with no movement is decided by the start position alone.
  const Case cases[] = {
      {"straight at a face", {0.5f, 0.5f, -5}, {0, 0, 1}, true},
      {"away from the box", {0.5f, 0.5f, -5}, {0, 0, -1}, false},
      {"beside the box", {5, 5, -5}, {0, 0, 1}, false},
      {"from inside", {0.5f, 0.5f, 0.5f}, {1, 0, 0}, true},
      {"along the diagonal", {-1, -1, -1}, {1, 1, 1}, true},
      {"grazing a face", {1, 0.5f, -5}, {0, 0, 1}, true},
      {"parallel outside", {2, 0.5f, -5}, {0, 0, 1}, false},
      {"oblique miss", {-1, 2.5f, 0.5f}, {1, 1, 0}, false},
      {"oblique hit", {-1, -0.5f, 0.5f}, {1, 1, 0}, true},
      {"no direction, inside", {0.5f, 0.5f, 0.5f}, {0, 0, 0}, true},
      {"no direction, outside", {2, 0.5f, 0.5f}, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(D3DXBoxBoundProbe(&min, &max, &c.position, &c.direction) != FALSE, c.hit) << c.name;
  }
}

TEST(D3DXRay, IntersectTri) {
  const D3DXVECTOR3 p1(0, 0, 0), p2(1, 0, 0), p3(0, 1, 0);
  struct Case {
    const char* name;
    D3DXVECTOR3 position, direction;
    bool hit;
    float u, v, distance;
  };
  // u and v weigh the edges from p1 to p2 and from p1 to p3, so for this triangle they equal the x
  // and y of the hit. Distance counts lengths of the direction vector, which need not be unit: two
  // units away with a direction of length 2 gives 1.
  const Case cases[] = {
      {"front", {0.25f, 0.5f, -2}, {0, 0, 1}, true, 0.25f, 0.5f, 2},
      {"distance in direction units", {0.25f, 0.5f, -2}, {0, 0, 2}, true, 0.25f, 0.5f, 1},
      {"back face", {0.25f, 0.25f, 2}, {0, 0, -1}, true, 0.25f, 0.25f, 2},
      {"behind the start", {0.25f, 0.25f, -2}, {0, 0, -1}, false, 0, 0, 0},
      {"past the hypotenuse", {0.75f, 0.75f, -1}, {0, 0, 1}, false, 0, 0, 0},
      {"on a corner", {0, 0, -1}, {0, 0, 1}, true, 0, 0, 1},
      {"in the plane", {-1, 0.25f, 0}, {1, 0, 0}, false, 0, 0, 0},
      {"oblique", {0, 0, -1}, {0.5f, 0.25f, 1}, true, 0.5f, 0.25f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float u = -1, v = -1, distance = -1;
    const BOOL hit = D3DXIntersectTri(&p1, &p2, &p3, &c.position, &c.direction, &u, &v, &distance);
    ASSERT_EQ(hit != FALSE, c.hit);
    if (!c.hit) {
      EXPECT_EQ(distance, -1.0f);  // written only on a hit
      continue;
    }
    EXPECT_NEAR(u, c.u, kTolerance);
    EXPECT_NEAR(v, c.v, kTolerance);
    EXPECT_NEAR(distance, c.distance, kTolerance);
  }
  const D3DXVECTOR3 from(0.2f, 0.2f, -1), along(0, 0, 1);
  EXPECT_TRUE(D3DXIntersectTri(&p1, &p2, &p3, &from, &along, nullptr, nullptr, nullptr));

  // A unit box's z = 0 face, hit from (0.5, 0.5, -5) at distance 5.
  const D3DXVECTOR3 c0(0, 0, 0), c1(1, 0, 0), c4(0, 1, 0), c5(1, 1, 0);
  const D3DXVECTOR3 start(0.5f, 0.5f, -5);
  float distance = 0;
  // The hit point lies exactly on the diagonal both triangles share, so either may claim it. The
  // second call runs only if the first misses, and distance comes from whichever one hits.
  EXPECT_TRUE(D3DXIntersectTri(&c0, &c4, &c5, &start, &along, nullptr, nullptr, &distance) ||
              D3DXIntersectTri(&c0, &c5, &c1, &start, &along, nullptr, nullptr, &distance));
  EXPECT_FLOAT_EQ(distance, 5.0f);
}

TEST(D3DXColor, ChannelsAndPackedColours) {
  struct Case {
    D3DXCOLOR colour;
    DWORD packed;
  };
  // Channels are scaled by 255 and rounded: 0.5 gives 127.5 and so 0x80, 0.25 gives 63.75 and so
  // 0x40, and 0.003 gives 0.765 and so 1. Alpha lands in the top byte, followed by red, green and
  // blue.
  const Case cases[] = {
      {{1, 0, 0, 1}, 0xFFFF0000u},
      {{0.5f, 0.25f, 0.0f, 0.5f}, 0x80804000u},    // rounded to the nearest step
      {{1.5f, -0.2f, 0.999f, 2}, 0xFFFF00FFu},      // clamped
      {{0.001f, 0.003f, 0, 0}, 0x00000100u},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<DWORD>(c.colour), c.packed) << std::hex << c.packed;
  const D3DXCOLOR unpacked(0x80FF4000u);
  EXPECT_FLOAT_EQ(unpacked.a, 128 / 255.0f);
  EXPECT_FLOAT_EQ(unpacked.r, 1.0f);
  EXPECT_FLOAT_EQ(unpacked.g, 64 / 255.0f);
  EXPECT_FLOAT_EQ(unpacked.b, 0.0f);
  EXPECT_EQ(static_cast<DWORD>(unpacked), 0x80FF4000u);

  // The interpolation the colour tracks make.
  const D3DXCOLOR from(0, 0, 0, 1), to(1, 0.5f, 0.25f, 0);
  // The difference has an alpha of -1, so the arithmetic must keep values outside 0 to 1; clamping
  // belongs to packing only.
  EXPECT_EQ(from + (to - from) * 0.5f, D3DXCOLOR(0.5f, 0.25f, 0.125f, 0.5f));
  const D3DCOLORVALUE& value = to;
  EXPECT_EQ(value.g, 0.5f);
  EXPECT_EQ(D3DXCOLOR(value), to);
}

}  // namespace
