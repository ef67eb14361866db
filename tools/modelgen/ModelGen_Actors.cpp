// The demo actors: rigs of box parts, each part skinned whole to one bone, posed frame by
// frame by a function of the frame number and written as node trees.
#include <algorithm>
#include <cmath>
#include <functional>

#include "ModelGen.h"
#include "ModelGen_Internal.h"

namespace tzmodels {

using namespace internal;
using namespace actor;

namespace {

constexpr float kPi = 3.14159265358979f;

D3DXMATRIX RotX(float a) {
  D3DXMATRIX m;
  D3DXMatrixRotationX(&m, a);
  return m;
}
D3DXMATRIX RotY(float a) {
  D3DXMATRIX m;
  D3DXMatrixRotationY(&m, a);
  return m;
}
D3DXMATRIX RotZ(float a) {
  D3DXMATRIX m;
  D3DXMatrixRotationZ(&m, a);
  return m;
}

struct RigBone {
  std::wstring name;
  int parent;           // an earlier bone, or -1
  D3DXVECTOR3 joint;    // in the model at rest
  D3DXMATRIX axes;      // the bone's axes in the model's
};

// One frame: per bone a turn about its joint in the model's axes (applied inside the
// parent's motion), and a shift of the top bones' joints.
struct Pose {
  std::vector<D3DXMATRIX> turn;
  D3DXVECTOR3 shift{0.0f, 0.0f, 0.0f};
};

// A box of the model at rest, centre c and half sizes h, moving with its bone.
struct Part {
  int bone;
  D3DXVECTOR3 c, h;
  DWORD colour;
};

struct Rig {
  std::wstring mesh;  // name of the mesh and of its node
  std::vector<RigBone> bones;
  std::vector<Part> parts;
  int frames = 1;
  bool twoSided = false;  // parts drawn from both sides (models bound to a mirroring bone)
  std::function<void(int, Pose&)> pose;  // null: the rest pose throughout
};

// Each bone's matrix in the model at a pose.
std::vector<D3DXMATRIX> Skeleton(const Rig& rig, const Pose& pose) {
  const size_t n = rig.bones.size();
  std::vector<D3DXMATRIX> joints(n), out(n);
  for (size_t i = 0; i < n; ++i) {
    const RigBone& b = rig.bones[i];
    const D3DXVECTOR3 offset = b.parent < 0 ? b.joint + pose.shift : b.joint - rig.bones[b.parent].joint;
    const D3DXMATRIX local = pose.turn[i] * Translation(offset.x, offset.y, offset.z);
    joints[i] = b.parent < 0 ? local : local * joints[b.parent];
    out[i] = b.axes * joints[i];
  }
  return out;
}

Pose PoseAt(const Rig& rig, int frame) {
  Pose pose;
  pose.turn.assign(rig.bones.size(), Identity());
  if (rig.pose) rig.pose(frame, pose);
  return pose;
}

DWORD Shade(DWORD colour, float f) {
  auto channel = [&](int shift) {
    const float v = static_cast<float>((colour >> shift) & 0xFF) * f;
    return static_cast<DWORD>(v > 255.0f ? 255.0f : v) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

bool Same(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (std::fabs(a.m[r][c] - b.m[r][c]) > 1e-6f) return false;
    }
  }
  return true;
}

// The corners of a part: bit 0 the +x side, bit 1 the top, bit 2 the +z side.
D3DXVECTOR3 Corner(const Part& p, int k) {
  return D3DXVECTOR3(p.c.x + ((k & 1) ? p.h.x : -p.h.x), p.c.y + ((k & 2) ? p.h.y : -p.h.y),
                     p.c.z + ((k & 4) ? p.h.z : -p.h.z));
}

// Builds the composite and the node tree of a rig: bones 0 .. n - 1 in the rig's order,
// then the mesh node (identity, one box holding the parts over every frame).
void BuildRig(const Rig& rig, CRXGraphics_C& c, CRXGraphics_A& a) {
  c.Release();
  a.Release();
  const DWORD bones = static_cast<DWORD>(rig.bones.size());
  const DWORD meshNode = bones;
  const std::vector<D3DXMATRIX> rest = Skeleton(rig, PoseAt(rig, -1));
  std::vector<std::vector<D3DXMATRIX>> frames;  // [frame][bone]
  for (int k = 0; k < rig.frames; ++k) frames.push_back(Skeleton(rig, PoseAt(rig, k)));

  // Vertices in their bone's space at rest; 8 per part, each face counter-clockwise seen
  // from outside (the device wrapper's front faces).
  std::vector<unsigned char> vertices;
  std::vector<unsigned short> indices;
  D3DXVECTOR3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
  for (const Part& p : rig.parts) {
    D3DXMATRIX inverse;
    D3DXMatrixInverse(&inverse, nullptr, &rest[p.bone]);
    const unsigned short base = static_cast<unsigned short>(vertices.size() / CRXGraphics_Mesh::msc_dwSkinStride);
    for (int k = 0; k < 8; ++k) {
      const D3DXVECTOR3 model = Corner(p, k);
      D3DXVECTOR3 local;
      D3DXVec3TransformCoord(&local, &model, &inverse);
      Put(vertices, local);
      const float weights[4] = {1.0f, 0.0f, 0.0f, 0.0f};
      for (float w : weights) Put(vertices, w);
      const BYTE blend[4] = {static_cast<BYTE>(p.bone), 0, 0, 0};
      vertices.insert(vertices.end(), blend, blend + 4);
      D3DXVECTOR3 normal = model - p.c, unit;
      D3DXVec3Normalize(&unit, &normal);
      Put(vertices, unit);
      // Lit from above and in front: the top brighter than the bottom, the front than the back.
      Put(vertices, Shade(p.colour, ((k & 2) ? 1.0f : 0.65f) * ((k & 4) ? 0.85f : 1.0f)));
      Put(vertices, (k & 1) ? 1.0f : 0.0f);
      Put(vertices, (k & 2) ? 0.0f : 1.0f);
      for (const std::vector<D3DXMATRIX>& pose : frames) {
        D3DXVECTOR3 at;
        D3DXVec3TransformCoord(&at, &local, &pose[p.bone]);
        lo = D3DXVECTOR3(std::min(lo.x, at.x), std::min(lo.y, at.y), std::min(lo.z, at.z));
        hi = D3DXVECTOR3(std::max(hi.x, at.x), std::max(hi.y, at.y), std::max(hi.z, at.z));
      }
    }
    static const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& f : faces) {
      const D3DXVECTOR3 n(f[0], f[1], f[2]);
      // Axes across the face with (u, v, n) right-handed, as the textured box's.
      const D3DXVECTOR3 u = n.x != 0 ? D3DXVECTOR3(0, 0, -n.x) : n.y != 0 ? D3DXVECTOR3(n.y, 0, 0) : D3DXVECTOR3(n.z, 0, 0);
      D3DXVECTOR3 v;
      D3DXVec3Cross(&v, &n, &u);
      const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      unsigned short q[4];
      for (int k = 0; k < 4; ++k) {
        const D3DXVECTOR3 s = n + u * corner[k][0] + v * corner[k][1];
        q[k] = static_cast<unsigned short>(base + (s.x > 0 ? 1 : 0) + (s.y > 0 ? 2 : 0) + (s.z > 0 ? 4 : 0));
      }
      const unsigned short front[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
      indices.insert(indices.end(), front, front + 6);
      if (rig.twoSided) {
        const unsigned short back[6] = {q[0], q[2], q[1], q[0], q[3], q[2]};
        indices.insert(indices.end(), back, back + 6);
      }
    }
  }

  CRXGraphics_Mesh& mesh = c.m_Meshes.Append();
  mesh = CRXGraphics_Mesh();
  mesh.m_Name = rig.mesh;
  mesh.m_Node = meshNode;
  CRXGraphics_Mesh::CSub& sub = mesh.m_Subs.Append();
  sub = CRXGraphics_Mesh::CSub();
  Fill(sub, CRXGraphics_Mesh::msc_dwSkinStride, vertices, indices);
  sub.m_Name = rig.mesh;
  sub.m_Mode = 0;
  sub.m_Node = meshNode;
  sub.m_pMaterial = NewMaterial(kSkinFx, nullptr);
  for (const RigBone& b : rig.bones) {
    CRXGraphics_Bone& bone = c.m_Bones.Append();
    bone = CRXGraphics_Bone();
    bone.m_Name = b.name;
  }
  c.m_Loaded = 1;

  // Node frames: the bone's matrix relative to its parent's (the node tree multiplies the
  // parent's in); a bone that keeps one relative matrix throughout stores one frame.
  a.m_FirstFrame = 0;
  a.m_LastFrame = rig.frames;
  for (const RigBone& b : rig.bones) AddNode(a, CRXGraphics_A::TYPE_BONE, b.name.c_str(), Identity());
  AddNode(a, CRXGraphics_A::TYPE_MESH, rig.mesh.c_str(), Identity());
  for (DWORD i = 0; i < bones; ++i) {
    const int parent = rig.bones[i].parent;
    std::vector<D3DXMATRIX> track;
    for (const std::vector<D3DXMATRIX>& pose : frames) {
      D3DXMATRIX relative = pose[i];
      if (parent >= 0) {
        D3DXMATRIX inverse;
        D3DXMatrixInverse(&inverse, nullptr, &pose[parent]);
        relative = pose[i] * inverse;
      }
      track.push_back(relative);
    }
    bool still = true;
    for (const D3DXMATRIX& m : track) still = still && Same(m, track.front());
    if (still) track.resize(1);
    a.m_Nodes.Data()[i].m_pTrackSet->m_Matrices = track;
  }
  CRXGraphics_A::CNode& node = a.m_Nodes.Data()[meshNode];
  node.m_pTrackSet->m_Matrices = {Identity()};
  static_cast<CRXGraphics_MeshTrackSet*>(node.m_pTrackSet)->m_Boxes = {Aabb(lo, hi)};

  // The hierarchy in pre-order: each bone followed by its children, the mesh node last.
  const DWORD root = a.m_Tree.Append(CRXGraphics_A::msc_dwRoot, L"", CRXGraphics_A::msc_dwRoot);
  std::function<void(int, DWORD)> append = [&](int bone, DWORD under) {
    const DWORD entry = a.m_Tree.Append(under, rig.bones[bone].name, static_cast<DWORD>(bone));
    for (size_t k = 0; k < rig.bones.size(); ++k) {
      if (rig.bones[k].parent == bone) append(static_cast<int>(k), entry);
    }
  };
  for (size_t k = 0; k < rig.bones.size(); ++k) {
    if (rig.bones[k].parent < 0) append(static_cast<int>(k), root);
  }
  a.m_Tree.Append(root, rig.mesh, meshNode);
  a.m_Loaded = 1;
}

// Where t runs 0 .. 1 through a clip at frame k, and whether k lies in it.
bool In(const Clip& clip, int k, float* t) {
  if (k < clip.first || k >= clip.last) return false;
  *t = static_cast<float>(k - clip.first) / static_cast<float>(clip.last - clip.first);
  return true;
}

// --- The humanoid -----------------------------------------------------------------------

enum HumanBone { H_ROOT, H_SPINE, H_HEAD, H_RARM, H_LARM, H_RHAND, H_LHAND, H_RLEG, H_LLEG };

struct Palette {
  DWORD skin, shirt, trousers, shoes, belt;
};

Rig HumanRig(const wchar_t* mesh, const Palette& colours) {
  Rig rig;
  rig.mesh = mesh;
  const D3DXMATRIX up = RotZ(kPi / 2);         // x along the body, up
  const D3DXMATRIX forward = RotX(-kPi / 2);   // y forward
  rig.bones = {
      {kRoot, -1, D3DXVECTOR3(0.0f, 0.95f, 0.0f), Identity()},
      {kSpine, H_ROOT, D3DXVECTOR3(0.0f, 1.25f, 0.0f), up},
      {kHead, H_SPINE, D3DXVECTOR3(0.0f, 1.55f, 0.0f), up},
      {L"Bip01 R UpperArm", H_SPINE, D3DXVECTOR3(0.27f, 1.45f, 0.0f), Identity()},
      {L"Bip01 L UpperArm", H_SPINE, D3DXVECTOR3(-0.27f, 1.45f, 0.0f), Identity()},
      {kRightWeapon, H_RARM, D3DXVECTOR3(0.27f, 0.88f, -0.02f), forward},
      {kLeftWeapon, H_LARM, D3DXVECTOR3(-0.27f, 0.88f, -0.02f), forward},
      {L"Bip01 R Thigh", H_ROOT, D3DXVECTOR3(0.1f, 0.9f, 0.0f), Identity()},
      {L"Bip01 L Thigh", H_ROOT, D3DXVECTOR3(-0.1f, 0.9f, 0.0f), Identity()},
  };
  rig.parts = {
      {H_ROOT, D3DXVECTOR3(0.0f, 0.95f, 0.0f), D3DXVECTOR3(0.17f, 0.08f, 0.1f), colours.belt},
      {H_SPINE, D3DXVECTOR3(0.0f, 1.25f, 0.0f), D3DXVECTOR3(0.2f, 0.22f, 0.12f), colours.shirt},
      {H_HEAD, D3DXVECTOR3(0.0f, 1.67f, 0.0f), D3DXVECTOR3(0.11f, 0.12f, 0.11f), colours.skin},
      {H_HEAD, D3DXVECTOR3(0.0f, 1.66f, -0.125f), D3DXVECTOR3(0.025f, 0.03f, 0.02f), Shade(colours.skin, 0.8f)},
      {H_RARM, D3DXVECTOR3(0.27f, 1.17f, 0.0f), D3DXVECTOR3(0.05f, 0.29f, 0.05f), colours.shirt},
      {H_LARM, D3DXVECTOR3(-0.27f, 1.17f, 0.0f), D3DXVECTOR3(0.05f, 0.29f, 0.05f), colours.shirt},
      {H_RARM, D3DXVECTOR3(0.27f, 0.84f, 0.0f), D3DXVECTOR3(0.045f, 0.045f, 0.045f), colours.skin},
      {H_LARM, D3DXVECTOR3(-0.27f, 0.84f, 0.0f), D3DXVECTOR3(0.045f, 0.045f, 0.045f), colours.skin},
      {H_RLEG, D3DXVECTOR3(0.1f, 0.47f, 0.0f), D3DXVECTOR3(0.07f, 0.43f, 0.07f), colours.trousers},
      {H_LLEG, D3DXVECTOR3(-0.1f, 0.47f, 0.0f), D3DXVECTOR3(0.07f, 0.43f, 0.07f), colours.trousers},
      {H_RLEG, D3DXVECTOR3(0.1f, 0.04f, -0.04f), D3DXVECTOR3(0.065f, 0.04f, 0.11f), colours.shoes},
      {H_LLEG, D3DXVECTOR3(-0.1f, 0.04f, -0.04f), D3DXVECTOR3(0.065f, 0.04f, 0.11f), colours.shoes},
  };
  rig.frames = kHumanFrames;
  rig.pose = [](int k, Pose& p) {
    float t = 0.0f;
    const float w = 2.0f * kPi;
    if (In(kHumanIdle, k, &t)) {  // breathing sway of the upper body, arms following
      p.turn[H_SPINE] = RotZ(0.05f * std::sin(w * t));
      p.turn[H_RARM] = RotZ(0.04f + 0.03f * std::sin(w * t));
      p.turn[H_LARM] = RotZ(-0.04f - 0.03f * std::sin(w * t));
      p.shift.y = -0.01f * (1.0f - std::cos(w * t));
    } else if (In(kHumanWalk, k, &t)) {  // legs and arms swing against each other
      const float s = std::sin(w * t);
      p.turn[H_RLEG] = RotX(0.5f * s);
      p.turn[H_LLEG] = RotX(-0.5f * s);
      p.turn[H_RARM] = RotX(-0.4f * s);
      p.turn[H_LARM] = RotX(0.4f * s);
      p.shift.y = 0.03f * std::fabs(std::sin(w * t)) - 0.03f;
    } else if (In(kHumanAttack, k, &t)) {  // the right arm raised over the head, then struck down
      const float arm = t < 0.4f ? 2.7f * (t / 0.4f) : 2.7f - 2.1f * ((t - 0.4f) / 0.6f);
      p.turn[H_RARM] = RotX(arm);
      p.turn[H_SPINE] = RotY(-0.35f * std::sin(kPi * t));
      p.turn[H_LARM] = RotX(-0.3f * std::sin(kPi * t));
      p.turn[H_RLEG] = RotX(0.25f * std::sin(kPi * t));
    } else if (In(kHumanDie, k, &t)) {  // falls on the back, lying from the clip's last frame
      const float f = t * static_cast<float>(kHumanDie.last - kHumanDie.first) /
                      static_cast<float>(kHumanDie.last - kHumanDie.first - 1);
      p.turn[H_ROOT] = RotX(kPi / 2 * f);
      p.shift.y = -0.83f * f;
    } else if (In(kHumanRide, k, &t)) {  // seated astride: the hips on the saddle, legs apart
      p.shift.y = kMountSeatHeight + 0.08f - 0.95f + 0.015f * std::sin(w * t);
      p.turn[H_RLEG] = RotZ(0.6f) * RotX(0.5f);
      p.turn[H_LLEG] = RotZ(-0.6f) * RotX(0.5f);
      p.turn[H_RARM] = RotX(0.7f);
      p.turn[H_LARM] = RotX(0.7f);
    }
  };
  return rig;
}

// --- The mount ----------------------------------------------------------------------------

enum MountBone { M_BODY, M_HEAD, M_FR, M_FL, M_BR, M_BL };

Rig MountRig() {
  Rig rig;
  rig.mesh = L"mount";
  rig.bones = {
      {kRoot, -1, D3DXVECTOR3(0.0f, 0.82f, 0.0f), Identity()},
      {kHead, M_BODY, D3DXVECTOR3(0.0f, 0.95f, -0.45f), RotZ(kPi / 2)},
      {L"Bip01 FR Leg", M_BODY, D3DXVECTOR3(0.15f, 0.66f, -0.36f), Identity()},
      {L"Bip01 FL Leg", M_BODY, D3DXVECTOR3(-0.15f, 0.66f, -0.36f), Identity()},
      {L"Bip01 BR Leg", M_BODY, D3DXVECTOR3(0.15f, 0.66f, 0.36f), Identity()},
      {L"Bip01 BL Leg", M_BODY, D3DXVECTOR3(-0.15f, 0.66f, 0.36f), Identity()},
  };
  const DWORD coat = 0x8B5A2B, dark = 0x4A2E16, saddle = 0xB02020;
  rig.parts = {
      {M_BODY, D3DXVECTOR3(0.0f, 0.82f, 0.0f), D3DXVECTOR3(0.22f, 0.17f, 0.5f), coat},
      {M_BODY, D3DXVECTOR3(0.0f, kMountSeatHeight - 0.015f, 0.0f), D3DXVECTOR3(0.2f, 0.015f, 0.18f), saddle},
      {M_BODY, D3DXVECTOR3(0.0f, 0.86f, 0.56f), D3DXVECTOR3(0.03f, 0.13f, 0.03f), dark},
      {M_HEAD, D3DXVECTOR3(0.0f, 1.08f, -0.52f), D3DXVECTOR3(0.09f, 0.16f, 0.09f), coat},
      {M_HEAD, D3DXVECTOR3(0.0f, 1.2f, -0.7f), D3DXVECTOR3(0.09f, 0.08f, 0.15f), coat},
      {M_HEAD, D3DXVECTOR3(0.0f, 1.27f, -0.5f), D3DXVECTOR3(0.02f, 0.06f, 0.06f), dark},
      {M_FR, D3DXVECTOR3(0.15f, 0.33f, -0.36f), D3DXVECTOR3(0.055f, 0.33f, 0.055f), coat},
      {M_FL, D3DXVECTOR3(-0.15f, 0.33f, -0.36f), D3DXVECTOR3(0.055f, 0.33f, 0.055f), coat},
      {M_BR, D3DXVECTOR3(0.15f, 0.33f, 0.36f), D3DXVECTOR3(0.055f, 0.33f, 0.055f), coat},
      {M_BL, D3DXVECTOR3(-0.15f, 0.33f, 0.36f), D3DXVECTOR3(0.055f, 0.33f, 0.055f), coat},
  };
  rig.frames = kMountFrames;
  rig.pose = [](int k, Pose& p) {
    float t = 0.0f;
    const float w = 2.0f * kPi;
    if (In(kMountIdle, k, &t)) {
      p.shift.y = 0.01f * std::sin(w * t);
      p.turn[M_HEAD] = RotX(0.05f * std::sin(w * t));
    } else if (In(kMountWalk, k, &t)) {  // diagonal pairs of legs together
      const float s = std::sin(w * t);
      p.turn[M_FR] = p.turn[M_BL] = RotX(0.45f * s);
      p.turn[M_FL] = p.turn[M_BR] = RotX(-0.45f * s);
      p.turn[M_HEAD] = RotX(0.08f * std::sin(2.0f * w * t));
      p.shift.y = 0.02f * std::fabs(s);
    } else if (In(kMountAttack, k, &t)) {  // rears on the hind legs and throws the head
      const float r = std::sin(kPi * t);
      p.turn[M_BODY] = RotX(0.35f * r);
      p.turn[M_HEAD] = RotX(-0.5f * r);
      p.turn[M_FR] = RotX(-0.8f * r);
      p.turn[M_FL] = RotX(-0.6f * r);
      p.shift.y = 0.12f * r;
    } else if (In(kMountDie, k, &t)) {  // falls on its side, lying from the clip's last frame
      const float f = t * static_cast<float>(kMountDie.last - kMountDie.first) /
                      static_cast<float>(kMountDie.last - kMountDie.first - 1);
      p.turn[M_BODY] = RotZ(kPi / 2 * f);
      p.shift.y = -0.6f * f;
    } else if (In(kMountFidget, k, &t)) {  // tosses the head
      p.turn[M_HEAD] = RotX(0.5f * std::sin(w * t)) * RotY(0.3f * std::sin(w * t));
    }
  };
  return rig;
}

// --- Attached and still models ------------------------------------------------------------

// The blade in its bone's space: the grip at the origin, the blade along +y. Bound models
// are mirrored in z by the bone they follow, hence both sides.
Rig BladeRig() {
  Rig rig;
  rig.mesh = L"blade";
  rig.bones = {{L"blade", -1, D3DXVECTOR3(0.0f, 0.0f, 0.0f), Identity()}};
  rig.parts = {
      {0, D3DXVECTOR3(0.0f, 0.0f, 0.0f), D3DXVECTOR3(0.02f, 0.08f, 0.02f), 0x5A3A1A},
      {0, D3DXVECTOR3(0.0f, 0.095f, 0.0f), D3DXVECTOR3(0.08f, 0.015f, 0.025f), 0xD4AF37},
      {0, D3DXVECTOR3(0.0f, 0.5f, 0.0f), D3DXVECTOR3(0.03f, 0.39f, 0.008f), 0xD0D8E0},
  };
  rig.frames = kBladeFrames;
  rig.twoSided = true;
  return rig;
}

// The wings in the space of the spine bone they are bound to, turned onto its axes: the
// model's axes with z reversed (the bone's mirror), so they spread from the back.
Rig WingRig() {
  Rig rig;
  rig.mesh = L"wing";
  rig.bones = {
      {L"Wing R", -1, D3DXVECTOR3(0.05f, 0.1f, -0.14f), Identity()},
      {L"Wing L", -1, D3DXVECTOR3(-0.05f, 0.1f, -0.14f), Identity()},
  };
  rig.parts = {
      {0, D3DXVECTOR3(0.4f, 0.15f, -0.16f), D3DXVECTOR3(0.35f, 0.25f, 0.01f), 0xE0F0FF},
      {1, D3DXVECTOR3(-0.4f, 0.15f, -0.16f), D3DXVECTOR3(0.35f, 0.25f, 0.01f), 0xE0F0FF},
  };
  rig.frames = kWingFrames;
  rig.twoSided = true;
  rig.pose = [](int k, Pose& p) {
    const float a = 0.35f * std::sin(2.0f * kPi * static_cast<float>(k) / kWingFrames);
    p.turn[0] = RotY(a);
    p.turn[1] = RotY(-a);
  };
  return rig;
}

// The cart: a floor on four wheels and seats test_01 .. test_16 in four rows on it, front
// row first, each seat's x axis up (the rider's up vector).
Rig VehicleRig() {
  Rig rig;
  rig.mesh = L"vehicle";
  rig.bones = {{kRoot, -1, D3DXVECTOR3(0.0f, kVehicleFloor - 0.05f, 0.0f), Identity()}};
  for (int seat = 1; seat <= kVehicleSeats; ++seat) {
    const int row = (seat - 1) / 4, column = (seat - 1) % 4;
    const std::wstring name = std::wstring(L"test_") + (seat < 10 ? L"0" : L"") + std::to_wstring(seat);
    rig.bones.push_back({name, 0,
                         D3DXVECTOR3(-0.9f + 0.6f * static_cast<float>(column), kVehicleFloor,
                                     -0.9f + 0.6f * static_cast<float>(row)),
                         RotZ(kPi / 2)});
  }
  const DWORD wood = 0x9C6B30, dark = 0x3A2A1A;
  rig.parts = {
      {0, D3DXVECTOR3(0.0f, kVehicleFloor - 0.05f, 0.0f), D3DXVECTOR3(1.2f, 0.05f, 1.2f), wood},
      {0, D3DXVECTOR3(0.0f, kVehicleFloor + 0.2f, -1.17f), D3DXVECTOR3(1.2f, 0.2f, 0.03f), wood},
      {0, D3DXVECTOR3(1.25f, 0.3f, -0.8f), D3DXVECTOR3(0.05f, 0.3f, 0.3f), dark},
      {0, D3DXVECTOR3(-1.25f, 0.3f, -0.8f), D3DXVECTOR3(0.05f, 0.3f, 0.3f), dark},
      {0, D3DXVECTOR3(1.25f, 0.3f, 0.8f), D3DXVECTOR3(0.05f, 0.3f, 0.3f), dark},
      {0, D3DXVECTOR3(-1.25f, 0.3f, 0.8f), D3DXVECTOR3(0.05f, 0.3f, 0.3f), dark},
  };
  rig.frames = kStillFrames;
  return rig;
}

Rig BoothRig() {
  Rig rig;
  rig.mesh = L"booth";
  rig.bones = {{kRoot, -1, D3DXVECTOR3(0.0f, 0.0f, 0.0f), Identity()}};
  const DWORD wood = 0x9C6B30, cloth = 0xC03030;
  rig.parts = {
      {0, D3DXVECTOR3(0.0f, 0.4f, -0.3f), D3DXVECTOR3(0.6f, 0.4f, 0.3f), wood},
      {0, D3DXVECTOR3(0.65f, 1.0f, 0.3f), D3DXVECTOR3(0.04f, 1.0f, 0.04f), wood},
      {0, D3DXVECTOR3(-0.65f, 1.0f, 0.3f), D3DXVECTOR3(0.04f, 1.0f, 0.04f), wood},
      {0, D3DXVECTOR3(0.65f, 1.0f, -0.7f), D3DXVECTOR3(0.04f, 1.0f, 0.04f), wood},
      {0, D3DXVECTOR3(-0.65f, 1.0f, -0.7f), D3DXVECTOR3(0.04f, 1.0f, 0.04f), wood},
      {0, D3DXVECTOR3(0.0f, 2.02f, -0.2f), D3DXVECTOR3(0.75f, 0.04f, 0.6f), cloth},
  };
  rig.frames = kStillFrames;
  return rig;
}

// A square frame on the ground, turning once over its frames.
Rig GroundMarkRig() {
  Rig rig;
  rig.mesh = L"groundmark";
  rig.bones = {{L"mark", -1, D3DXVECTOR3(0.0f, 0.0f, 0.0f), Identity()}};
  const DWORD green = 0x40FF40;
  rig.parts = {
      {0, D3DXVECTOR3(0.0f, 0.02f, -0.5f), D3DXVECTOR3(0.55f, 0.02f, 0.05f), green},
      {0, D3DXVECTOR3(0.0f, 0.02f, 0.5f), D3DXVECTOR3(0.55f, 0.02f, 0.05f), green},
      {0, D3DXVECTOR3(0.5f, 0.02f, 0.0f), D3DXVECTOR3(0.05f, 0.02f, 0.45f), green},
      {0, D3DXVECTOR3(-0.5f, 0.02f, 0.0f), D3DXVECTOR3(0.05f, 0.02f, 0.45f), green},
  };
  rig.frames = kMarkFrames;
  rig.pose = [](int k, Pose& p) { p.turn[0] = RotY(2.0f * kPi * static_cast<float>(k) / kMarkFrames); };
  return rig;
}

// An arrow pointing down, placed 1.5 above the feet: drawn from 0.4 to 0.8 above its origin
// so that it clears a 1.8 figure's head; it turns and bobs.
Rig HeadMarkRig() {
  Rig rig;
  rig.mesh = L"headmark";
  rig.bones = {{L"mark", -1, D3DXVECTOR3(0.0f, 0.0f, 0.0f), Identity()}};
  const DWORD yellow = 0xFFD020;
  rig.parts = {
      {0, D3DXVECTOR3(0.0f, 0.66f, 0.0f), D3DXVECTOR3(0.04f, 0.14f, 0.04f), yellow},
      {0, D3DXVECTOR3(0.0f, 0.46f, 0.0f), D3DXVECTOR3(0.07f, 0.05f, 0.07f), yellow},
  };
  rig.frames = kMarkFrames;
  rig.pose = [](int k, Pose& p) {
    const float t = static_cast<float>(k) / kMarkFrames;
    p.turn[0] = RotY(2.0f * kPi * t);
    p.shift.y = 0.04f * std::sin(2.0f * kPi * t);
  };
  return rig;
}

// A tied leather pouch, half a unit high, standing on the ground: what any dropped item
// shows (its name floats above it).
Rig LootRig() {
  Rig rig;
  rig.mesh = L"loot";
  rig.bones = {{kRoot, -1, D3DXVECTOR3(0.0f, 0.0f, 0.0f), Identity()}};
  const DWORD leather = 0x8B5A2B, dark = 0x6A4020, gold = 0xD4AF37;
  rig.parts = {
      {0, D3DXVECTOR3(0.0f, 0.18f, 0.0f), D3DXVECTOR3(0.2f, 0.18f, 0.2f), leather},
      {0, D3DXVECTOR3(0.0f, 0.4f, 0.0f), D3DXVECTOR3(0.09f, 0.05f, 0.09f), dark},
      {0, D3DXVECTOR3(0.0f, 0.38f, 0.0f), D3DXVECTOR3(0.11f, 0.02f, 0.11f), gold},
      {0, D3DXVECTOR3(0.0f, 0.47f, 0.0f), D3DXVECTOR3(0.13f, 0.03f, 0.13f), leather},
  };
  rig.frames = kStillFrames;
  return rig;
}

// A white die with dark pips (the one pip red), 0.7 units across, centred on its bone: pips
// n on the face whose outward axis is +z (1), +y (2), +x (3), -x (4), -y (5), -z (6).
Rig DieRig() {
  Rig rig;
  rig.mesh = L"die";
  rig.bones = {{L"die", -1, D3DXVECTOR3(0.0f, 0.0f, 0.0f), Identity()}};
  const float half = 0.35f, a = 0.17f, pip = 0.055f, rise = 0.012f;
  rig.parts = {{0, D3DXVECTOR3(0.0f, 0.0f, 0.0f), D3DXVECTOR3(half, half, half), 0xF4F0E8}};
  struct Face {
    D3DXVECTOR3 normal, u, v;
  };
  const Face faces[6] = {
      {D3DXVECTOR3(0, 0, 1), D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 1, 0)},
      {D3DXVECTOR3(0, 1, 0), D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 0, 1)},
      {D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 0, 1), D3DXVECTOR3(0, 1, 0)},
      {D3DXVECTOR3(-1, 0, 0), D3DXVECTOR3(0, 0, 1), D3DXVECTOR3(0, 1, 0)},
      {D3DXVECTOR3(0, -1, 0), D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 0, 1)},
      {D3DXVECTOR3(0, 0, -1), D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 1, 0)},
  };
  const std::vector<std::vector<std::pair<float, float>>> pips = {
      {{0, 0}},
      {{-a, -a}, {a, a}},
      {{-a, -a}, {0, 0}, {a, a}},
      {{-a, -a}, {-a, a}, {a, -a}, {a, a}},
      {{-a, -a}, {-a, a}, {0, 0}, {a, -a}, {a, a}},
      {{-a, -a}, {-a, 0}, {-a, a}, {a, -a}, {a, 0}, {a, a}},
  };
  for (int n = 0; n < 6; ++n) {
    const Face& f = faces[n];
    const D3DXVECTOR3 size(f.normal.x != 0 ? rise : pip, f.normal.y != 0 ? rise : pip, f.normal.z != 0 ? rise : pip);
    for (const auto& uv : pips[n]) {
      const D3DXVECTOR3 c = f.normal * (half + rise * 0.5f) + f.u * uv.first + f.v * uv.second;
      rig.parts.push_back({0, c, size, n == 0 ? 0xC02020u : 0x202020u});
    }
  }
  rig.frames = kDieFrames;
  rig.pose = [](int k, Pose& p) {
    if (k < kDieSpin.last) {
      const float t = static_cast<float>(k) / static_cast<float>(kDieSpin.last);
      p.turn[0] = RotX(2.0f * kPi * t) * RotY(4.0f * kPi * t);
      return;
    }
    const int face = 1 + (k - kDieSpin.last) / kDieFaceFrames;
    static const float kHalfPi = 0.5f * kPi;
    switch (face) {
      case 2: p.turn[0] = RotX(kHalfPi); break;
      case 3: p.turn[0] = RotY(-kHalfPi); break;
      case 4: p.turn[0] = RotY(kHalfPi); break;
      case 5: p.turn[0] = RotX(-kHalfPi); break;
      case 6: p.turn[0] = RotY(kPi); break;
      default: p.turn[0] = Identity(); break;
    }
  };
  return rig;
}

}  // namespace

void BuildDie(CRXGraphics_C& c, CRXGraphics_A& a) { BuildRig(DieRig(), c, a); }

void BuildHuman(CRXGraphics_C& c, CRXGraphics_A& a) {
  BuildRig(HumanRig(L"human", {0xE8BE94, 0x3C6CC0, 0x303848, 0x4A2E16, 0x7A5020}), c, a);
}
void BuildMonster(CRXGraphics_C& c, CRXGraphics_A& a) {
  BuildRig(HumanRig(L"monster", {0x70A040, 0x603070, 0x403020, 0x202020, 0xA02020}), c, a);
}
void BuildMount(CRXGraphics_C& c, CRXGraphics_A& a) { BuildRig(MountRig(), c, a); }
void BuildBlade(CRXGraphics_C& c, CRXGraphics_A& a) { BuildRig(BladeRig(), c, a); }
void BuildWing(CRXGraphics_C& c, CRXGraphics_A& a) { BuildRig(WingRig(), c, a); }
void BuildVehicle(CRXGraphics_C& c, CRXGraphics_A& a) { BuildRig(VehicleRig(), c, a); }
void BuildBooth(CRXGraphics_C& c, CRXGraphics_A& a) { BuildRig(BoothRig(), c, a); }
void BuildGroundMark(CRXGraphics_C& c, CRXGraphics_A& a) { BuildRig(GroundMarkRig(), c, a); }
void BuildHeadMark(CRXGraphics_C& c, CRXGraphics_A& a) { BuildRig(HeadMarkRig(), c, a); }
void BuildLoot(CRXGraphics_C& c, CRXGraphics_A& a) { BuildRig(LootRig(), c, a); }

const std::vector<ActorModelFile>& ActorModels() {
  static const std::vector<ActorModelFile> models = {
      {kHuman, BuildHuman},   {kMonster, BuildMonster}, {kMount, BuildMount},
      {kBlade, BuildBlade},   {kWing, BuildWing},       {kVehicle, BuildVehicle},
      {kBooth, BuildBooth},   {kGroundMark, BuildGroundMark}, {kHeadMark, BuildHeadMark},
      {kLoot, BuildLoot},     {kDie, BuildDie},
  };
  return models;
}

}  // namespace tzmodels
