// The D3DX math helpers: vectors through matrices, the camera matrices, the inverse, planes,
// and the ray tests of picking.
#include "d3dx9math.h"

#include <cstring>
#include <utility>

namespace {

D3DXMATRIX Identity() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

// world × view × projection, a null matrix counting as the identity.
D3DXMATRIX Combined(const D3DXMATRIX* world, const D3DXMATRIX* view, const D3DXMATRIX* projection) {
  // Vectors are rows here, so the leftmost matrix acts first and the order must stay world, view,
  // projection. Passing m as both input and output works because D3DXMatrixMultiply builds its
  // product in a local.
  D3DXMATRIX m = world != nullptr ? *world : Identity();
  if (view != nullptr) D3DXMatrixMultiply(&m, &m, view);
  if (projection != nullptr) D3DXMatrixMultiply(&m, &m, projection);
  return m;
}

// The determinant of the 3 × 3 minor without row r and column c, in double precision.
double Minor(const D3DXMATRIX& m, int r, int c) {
  // The surviving row and column indices are listed first; with r = 1, rows becomes 0, 2, 3.
  int rows[3], cols[3];
  for (int i = 0, k = 0; i < 4; ++i) {
    if (i != r) rows[k++] = i;
  }
  for (int i = 0, k = 0; i < 4; ++i) {
    if (i != c) cols[k++] = i;
  }
  auto at = [&](int i, int j) { return static_cast<double>(m.m[rows[i]][cols[j]]); };
  return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
         at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
         at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

// The sign follows a chessboard pattern: (0, 0) is positive, (0, 1) negative.
double Cofactor(const D3DXMATRIX& m, int r, int c) { return ((r + c) % 2 == 0 ? 1.0 : -1.0) * Minor(m, r, c); }

// Expands along row 0. Double precision matters because D3DXMatrixInverse compares the result with
// exactly zero, and the cancelling products would lose much more in floats.
double Determinant(const D3DXMATRIX& m) {
  double det = 0.0;
  for (int c = 0; c < 4; ++c) det += static_cast<double>(m.m[0][c]) * Cofactor(m, 0, c);
  return det;
}

}  // namespace

// ---- vectors ---------------------------------------------------------------------------

D3DXVECTOR2* D3DXVec2Normalize(D3DXVECTOR2* out, const D3DXVECTOR2* v) {
  const FLOAT length = D3DXVec2Length(v);
  *out = length == 0.0f ? D3DXVECTOR2(0.0f, 0.0f) : D3DXVECTOR2(v->x / length, v->y / length);
  return out;
}

// The length is taken before the write, so out may be v, as D3DXMatrixLookAtRH and
// D3DXPlaneFromPoints rely on. A zero vector comes back as zero instead of being divided by its
// length; callers that need a direction must rule that case out themselves.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
  const FLOAT length = D3DXVec3Length(v);
  *out = length == 0.0f ? D3DXVECTOR3(0.0f, 0.0f, 0.0f) : D3DXVECTOR3(v->x / length, v->y / length, v->z / length);
  return out;
}

// Treats v as a point (x, y, z, 1) and divides by the resulting w. For an affine matrix, whose
// last column is 0, 0, 0, 1, w is 1 and the division changes nothing; for a projection it is the
// perspective divide.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  const FLOAT x = v->x, y = v->y, z = v->z;
  const FLOAT w = x * m->_14 + y * m->_24 + z * m->_34 + m->_44;
  *out = D3DXVECTOR3((x * m->_11 + y * m->_21 + z * m->_31 + m->_41) / w,
                     (x * m->_12 + y * m->_22 + z * m->_32 + m->_42) / w,
                     (x * m->_13 + y * m->_23 + z * m->_33 + m->_43) / w);
  return out;
}

D3DXVECTOR3* D3DXVec3TransformCoordArray(D3DXVECTOR3* out, UINT outStride, const D3DXVECTOR3* v, UINT vStride,
                                         const D3DXMATRIX* m, UINT n) {
  auto* to = reinterpret_cast<unsigned char*>(out);
  const auto* from = reinterpret_cast<const unsigned char*>(v);
  for (UINT i = 0; i < n; ++i) {
    D3DXVECTOR3 in;
    // Strides are in bytes, so the vectors may sit inside larger vertices: with a stride of 32,
    // element 2 starts at byte 64 and only its 12 position bytes are rewritten. Copying through
    // locals needs no alignment and allows out and v to be the same array with equal strides. The
    // cast to size_t comes before the multiplication so that a large offset is not cut to 32 bits
    // where size_t is wider.
    std::memcpy(&in, from + static_cast<size_t>(i) * vStride, sizeof in);
    D3DXVECTOR3 result;
    D3DXVec3TransformCoord(&result, &in, m);
    std::memcpy(to + static_cast<size_t>(i) * outStride, &result, sizeof result);
  }
  return out;
}

// Takes w as 0, so the translation row has no effect and nothing is divided. The result is not
// renormalised. For surface normals under non-uniform scaling, the caller has to pass the inverse
// transpose.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  const FLOAT x = v->x, y = v->y, z = v->z;
  *out = D3DXVECTOR3(x * m->_11 + y * m->_21 + z * m->_31, x * m->_12 + y * m->_22 + z * m->_32,
                     x * m->_13 + y * m->_23 + z * m->_33);
  return out;
}

// Takes w as 1 but leaves the result homogeneous; any division by w is up to the caller.
D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  const FLOAT x = v->x, y = v->y, z = v->z;
  *out = D3DXVECTOR4(x * m->_11 + y * m->_21 + z * m->_31 + m->_41, x * m->_12 + y * m->_22 + z * m->_32 + m->_42,
                     x * m->_13 + y * m->_23 + z * m->_33 + m->_43, x * m->_14 + y * m->_24 + z * m->_34 + m->_44);
  return out;
}

D3DXVECTOR3* D3DXVec3Project(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* viewport,
                             const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world) {
  const D3DXMATRIX m = Combined(world, view, projection);
  D3DXVECTOR3 p;
  D3DXVec3TransformCoord(&p, v, &m);
  if (viewport != nullptr) {
    // Maps x and y from -1..1 to pixels and z from 0..1 to MinZ..MaxZ. Y is flipped because screen
    // rows grow downwards: in a 640 by 480 viewport at 0, 0, the point (0, 0) lands on (320, 240)
    // and y = 1 on row 0.
    p = D3DXVECTOR3(static_cast<FLOAT>(viewport->X) + (1.0f + p.x) * static_cast<FLOAT>(viewport->Width) / 2.0f,
                    static_cast<FLOAT>(viewport->Y) + (1.0f - p.y) * static_cast<FLOAT>(viewport->Height) / 2.0f,
                    viewport->MinZ + p.z * (viewport->MaxZ - viewport->MinZ));
  }
  *out = p;
  return out;
}

D3DXVECTOR3* D3DXVec3Unproject(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* viewport,
                               const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world) {
  D3DXVECTOR3 p = *v;
  if (viewport != nullptr) {
    // Each of these would be a divisor of zero below. On this return, as on the one for a singular
    // matrix, out is left unwritten.
    if (viewport->Width == 0 || viewport->Height == 0 || viewport->MaxZ == viewport->MinZ) return nullptr;
    // The exact reverse of the mapping in D3DXVec3Project: (320, 240) in a 640 by 480 viewport at
    // 0, 0 gives (0, 0) again.
    p = D3DXVECTOR3(2.0f * (v->x - static_cast<FLOAT>(viewport->X)) / static_cast<FLOAT>(viewport->Width) - 1.0f,
                    1.0f - 2.0f * (v->y - static_cast<FLOAT>(viewport->Y)) / static_cast<FLOAT>(viewport->Height),
                    (v->z - viewport->MinZ) / (viewport->MaxZ - viewport->MinZ));
  }
  const D3DXMATRIX m = Combined(world, view, projection);
  D3DXMATRIX inverse;
  if (D3DXMatrixInverse(&inverse, nullptr, &m) == nullptr) return nullptr;
  D3DXVec3TransformCoord(out, &p, &inverse);
  return out;
}

// ---- matrices --------------------------------------------------------------------------

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
  return out;
}

BOOL D3DXMatrixIsIdentity(const D3DXMATRIX* m) { return *m == Identity() ? TRUE : FALSE; }

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* m1, const D3DXMATRIX* m2) {
  // The product goes into a local because out may be m1 or m2, as in Combined and
  // D3DXMatrixRotationYawPitchRoll; writing straight to out would spoil elements still to be read.
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = m1->m[i][0] * m2->m[0][j] + m1->m[i][1] * m2->m[1][j] + m1->m[i][2] * m2->m[2][j] +
                  m1->m[i][3] * m2->m[3][j];
    }
  }
  *out = r;
  return out;
}

FLOAT D3DXMatrixDeterminant(const D3DXMATRIX* m) { return static_cast<FLOAT>(Determinant(*m)); }

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m) {
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) r.m[i][j] = m->m[j][i];
  }
  *out = r;
  return out;
}

D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, FLOAT* determinant, const D3DXMATRIX* m) {
  const double det = Determinant(*m);
  // Written even when the inverse fails. A tiny determinant can become 0 in this narrowing though
  // the double is not: scaling all three axes by 1e-16 gives about 1e-48. Success is therefore
  // told by the returned pointer, not by this value.
  if (determinant != nullptr) *determinant = static_cast<FLOAT>(det);
  if (det == 0.0) return nullptr;
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i) {
    // The swapped indices j, i do the transposition. For a scaling by 2, 4, 5 the first element is
    // 4 * 5 / 40 = 0.5. The local r keeps m intact for the remaining cofactors when out is m.
    for (int j = 0; j < 4; ++j) r.m[i][j] = static_cast<FLOAT>(Cofactor(*m, j, i) / det);  // the adjugate
  }
  *out = r;
  return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, FLOAT x, FLOAT y, FLOAT z) {
  D3DXMatrixIdentity(out);
  // Translation belongs in the bottom row, which a row vector's w of 1 multiplies.
  out->_41 = x;
  out->_42 = y;
  out->_43 = z;
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, FLOAT sx, FLOAT sy, FLOAT sz) {
  D3DXMatrixIdentity(out);
  out->_11 = sx;
  out->_22 = sy;
  out->_33 = sz;
  return out;
}

// The angle is in radians; a quarter turn takes +y to +z.
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, FLOAT angle) {
  const FLOAT c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->_22 = c;
  out->_23 = s;
  out->_32 = -s;
  out->_33 = c;
  return out;
}

// The sines have the opposite placement to the X and Z rotations, so that a quarter turn takes +z
// to +x.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, FLOAT angle) {
  const FLOAT c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->_11 = c;
  out->_13 = -s;
  out->_31 = s;
  out->_33 = c;
  return out;
}

// A quarter turn takes +x to +y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, FLOAT angle) {
  const FLOAT c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->_11 = c;
  out->_12 = s;
  out->_21 = -s;
  out->_22 = c;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, FLOAT angle) {
  D3DXVECTOR3 n;
  // The formula below holds for a unit axis, so any non-zero length is accepted. With the axis (0,
  // 0, 1) it reduces to D3DXMatrixRotationZ. A zero axis stays zero and leaves just the cosine on
  // the diagonal, which is no rotation.
  D3DXVec3Normalize(&n, axis);
  const FLOAT c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  *out = D3DXMATRIX(t * n.x * n.x + c, t * n.x * n.y + s * n.z, t * n.x * n.z - s * n.y, 0.0f,  //
                    t * n.x * n.y - s * n.z, t * n.y * n.y + c, t * n.y * n.z + s * n.x, 0.0f,  //
                    t * n.x * n.z + s * n.y, t * n.y * n.z - s * n.x, t * n.z * n.z + c, 0.0f,  //
                    0.0f, 0.0f, 0.0f, 1.0f);
  return out;
}

D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, FLOAT yaw, FLOAT pitch, FLOAT roll) {
  D3DXMATRIX z, x, y;
  D3DXMatrixRotationZ(&z, roll);
  D3DXMatrixRotationX(&x, pitch);
  D3DXMatrixRotationY(&y, yaw);
  // Roll acts first, then pitch, then yaw; matrix products do not commute, so another order gives
  // another orientation.
  D3DXMatrixMultiply(&z, &z, &x);
  return D3DXMatrixMultiply(out, &z, &y);
}

D3DXMATRIX* D3DXMatrixLookAtRH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
  // Points from the target back to the eye, so the view looks down -z. With the eye at (0, 0, 5)
  // and the target at the origin, the axes equal the world's and the target lands at z = -5.
  D3DXVECTOR3 zAxis = *eye - *at;
  D3DXVec3Normalize(&zAxis, &zAxis);
  D3DXVECTOR3 xAxis;
  // up need not be perpendicular to the view direction, but it must not be parallel to it: the
  // cross product would be zero, and with it both xAxis and yAxis.
  D3DXVec3Cross(&xAxis, up, &zAxis);
  D3DXVec3Normalize(&xAxis, &xAxis);
  D3DXVECTOR3 yAxis;
  // Needs no normalising, being the cross product of two perpendicular unit vectors. The axes then
  // form the matrix's columns, and the dot products in the last row move the eye to the origin.
  D3DXVec3Cross(&yAxis, &zAxis, &xAxis);
  *out = D3DXMATRIX(xAxis.x, yAxis.x, zAxis.x, 0.0f,  //
                    xAxis.y, yAxis.y, zAxis.y, 0.0f,  //
                    xAxis.z, yAxis.z, zAxis.z, 0.0f,  //
                    -D3DXVec3Dot(&xAxis, eye), -D3DXVec3Dot(&yAxis, eye), -D3DXVec3Dot(&zAxis, eye), 1.0f);
  return out;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovRH(D3DXMATRIX* out, FLOAT fovY, FLOAT aspect, FLOAT zn, FLOAT zf) {
  // The -1 in the third row makes w equal to -z, and depth runs from 0 at z = -zn to 1 at z = -zf.
  // With zn = 1 and zf = 5 both depth terms are -1.25, so z = -5 gives 5 / 5 = 1. zn and zf must
  // differ.
  const FLOAT yScale = 1.0f / std::tan(fovY / 2.0f);
  const FLOAT xScale = yScale / aspect;
  *out = D3DXMATRIX(xScale, 0.0f, 0.0f, 0.0f,  //
                    0.0f, yScale, 0.0f, 0.0f,  //
                    0.0f, 0.0f, zf / (zn - zf), -1.0f,  //
                    0.0f, 0.0f, zn * zf / (zn - zf), 0.0f);
  return out;
}

// Depth also runs from 0 at z = -zn to 1 at z = -zf, but linearly, as w stays 1. A width of 10
// puts x = 5 at the right edge, 1.
D3DXMATRIX* D3DXMatrixOrthoRH(D3DXMATRIX* out, FLOAT width, FLOAT height, FLOAT zn, FLOAT zf) {
  *out = D3DXMATRIX(2.0f / width, 0.0f, 0.0f, 0.0f,  //
                    0.0f, 2.0f / height, 0.0f, 0.0f,  //
                    0.0f, 0.0f, 1.0f / (zn - zf), 0.0f,  //
                    0.0f, 0.0f, zn / (zn - zf), 1.0f);
  return out;
}

// ---- planes and rays -------------------------------------------------------------------

D3DXPLANE* D3DXPlaneFromPoints(D3DXPLANE* out, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                               const D3DXVECTOR3* p3) {
  const D3DXVECTOR3 edge1 = *p2 - *p1;
  const D3DXVECTOR3 edge2 = *p3 - *p1;
  D3DXVECTOR3 normal;
  // The order of the points sets the side the normal faces; swapping p2 and p3 flips it. For (0,
  // 0, 2), (1, 0, 2), (0, 1, 2) the plane is (0, 0, 1, -2). Points on one line give a zero normal.
  D3DXVec3Cross(&normal, &edge1, &edge2);
  D3DXVec3Normalize(&normal, &normal);
  *out = D3DXPLANE(normal.x, normal.y, normal.z, -D3DXVec3Dot(&normal, p1));
  return out;
}

BOOL D3DXBoxBoundProbe(const D3DXVECTOR3* min, const D3DXVECTOR3* max, const D3DXVECTOR3* rayPosition,
                       const D3DXVECTOR3* rayDirection) {
  // The ray's parameter range inside each pair of faces, intersected.
  FLOAT enter = 0.0f;
  FLOAT leave = 0.0f;
  // Until this is set, enter and leave hold no range; the first axis the ray moves along replaces
  // both. enter may be negative, which is how a start inside the box is accepted.
  bool bounded = false;
  const FLOAT* lo = *min;
  const FLOAT* hi = *max;
  const FLOAT* pos = *rayPosition;
  const FLOAT* dir = *rayDirection;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them, so its start must already lie
    // between them, faces included. This also avoids dividing by zero.
    if (dir[axis] == 0.0f) {
      if (pos[axis] < lo[axis] || pos[axis] > hi[axis]) return FALSE;
      continue;
    }
    FLOAT t1 = (lo[axis] - pos[axis]) / dir[axis];
    FLOAT t2 = (hi[axis] - pos[axis]) / dir[axis];
    // A negative direction meets the high face first: from 5 with direction -1, faces 0 and 2 give
    // 5 and 3, which must become 3 to 5.
    if (t1 > t2) std::swap(t1, t2);
    if (!bounded) {
      enter = t1;
      leave = t2;
      bounded = true;
    } else {
      if (t1 > enter) enter = t1;
      if (t2 < leave) leave = t2;
    }
    if (enter > leave) return FALSE;
  }
  // A zero direction inside the box, or a slab range that is not wholly behind the start.
  return !bounded || leave >= 0.0f ? TRUE : FALSE;
}

BOOL D3DXIntersectTri(const D3DXVECTOR3* p1, const D3DXVECTOR3* p2, const D3DXVECTOR3* p3,
                      const D3DXVECTOR3* rayPosition, const D3DXVECTOR3* rayDirection, FLOAT* u, FLOAT* v,
                      FLOAT* distance) {
  const D3DXVECTOR3 edge1 = *p2 - *p1;
  const D3DXVECTOR3 edge2 = *p3 - *p1;
  D3DXVECTOR3 pvec;
  D3DXVec3Cross(&pvec, rayDirection, &edge2);
  // The sign tells which side of the triangle the ray meets. Both are accepted, since dividing by
  // det below corrects the signs of u, v and t.
  const FLOAT det = D3DXVec3Dot(&edge1, &pvec);
  if (det == 0.0f) return FALSE;  // the ray runs in the triangle's plane
  const D3DXVECTOR3 tvec = *rayPosition - *p1;
  const FLOAT hitU = D3DXVec3Dot(&tvec, &pvec) / det;
  if (hitU < 0.0f || hitU > 1.0f) return FALSE;
  D3DXVECTOR3 qvec;
  D3DXVec3Cross(&qvec, &tvec, &edge1);
  const FLOAT hitV = D3DXVec3Dot(rayDirection, &qvec) / det;
  // A sum above 1 lies beyond the edge from p2 to p3.
  if (hitV < 0.0f || hitU + hitV > 1.0f) return FALSE;
  // Measured in lengths of rayDirection: a hit 10 units away along a direction of length 2 gives
  // 5. A negative value lies behind the start.
  const FLOAT t = D3DXVec3Dot(&edge2, &qvec) / det;
  if (t < 0.0f) return FALSE;
  // The outputs are written on a hit alone. The point hit is p1 + u * (p2 - p1) + v * (p3 - p1),
  // so u and v weight p2 and p3.
  if (u != nullptr) *u = hitU;
  if (v != nullptr) *v = hitV;
  if (distance != nullptr) *distance = t;
  return TRUE;
}
