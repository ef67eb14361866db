// The demo's skill effects: glowing shapes of coloured triangles over the white picture,
// blended by their vertices' alpha (bright and solid at the heart, fading at the edges), each
// one mesh on one mesh node whose matrix grows or turns them frame by frame.
#include <cmath>

#include "ModelGen.h"
#include "ModelGen_Internal.h"

namespace tzmodels {

using namespace internal;

namespace {

constexpr float kPi = 3.14159265f;

// One vertex of the static layout: position, normal, colour, uv.
void Vertex(std::vector<unsigned char>& out, const D3DXVECTOR3& p, const D3DXVECTOR3& n, DWORD colour) {
  Put(out, p);
  Put(out, n);
  Put(out, colour);
  Put(out, 0.5f);
  Put(out, 0.5f);
}

// A triangle seen from both sides.
void Both(std::vector<unsigned short>& indices, unsigned short a, unsigned short b, unsigned short c) {
  const unsigned short tri[6] = {a, b, c, a, c, b};
  indices.insert(indices.end(), tri, tri + 6);
}

void AddSub(CRXGraphics_C& c, const wchar_t* name, const std::vector<unsigned char>& vertices,
            const std::vector<unsigned short>& indices) {
  CRXGraphics_Mesh& mesh = c.m_Meshes.Append();
  mesh = CRXGraphics_Mesh();
  mesh.m_Name = name;
  mesh.m_Node = 0;
  CRXGraphics_Mesh::CSub& sub = mesh.m_Subs.Append();
  sub = CRXGraphics_Mesh::CSub();
  Fill(sub, CRXGraphics_Mesh::msc_dwStaticStride, vertices, indices);
  sub.m_Name = name;
  // Alpha blending: the additive mode takes the fog passes of its effect in a fogged map,
  // which the plain mesh effect does not have.
  sub.m_Mode = 2;
  sub.m_Node = 0;
  sub.m_pMaterial = NewMaterial(kMeshFx, kWhiteTexture);
  c.m_Loaded = 1;
}

// Flat ring in the ground plane, a little above it (clear of the ground's small bumps).
void BuildRingMesh(CRXGraphics_C& c, DWORD inner, DWORD outer) {
  c.Release();
  std::vector<unsigned char> vertices;
  std::vector<unsigned short> indices;
  const int segments = 32;
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / segments;
    const float x = std::cos(a), z = std::sin(a);
    Vertex(vertices, D3DXVECTOR3(0.55f * x, 0.15f, 0.55f * z), up, inner);
    Vertex(vertices, D3DXVECTOR3(1.0f * x, 0.15f, 1.0f * z), up, outer);
  }
  for (int i = 0; i < segments; ++i) {
    const unsigned short a = static_cast<unsigned short>(2 * i), b = static_cast<unsigned short>(2 * ((i + 1) % segments));
    Both(indices, a, static_cast<unsigned short>(a + 1), static_cast<unsigned short>(b + 1));
    Both(indices, a, static_cast<unsigned short>(b + 1), b);
  }
  AddSub(c, L"ring", vertices, indices);
}

// Star of upright diamonds crossing at (0, h, 0): bright at the centre, dark at the tips.
void BuildStarMesh(CRXGraphics_C& c, const wchar_t* name, float radius, float h, int planes, DWORD centre, DWORD tip) {
  c.Release();
  std::vector<unsigned char> vertices;
  std::vector<unsigned short> indices;
  for (int p = 0; p < planes; ++p) {
    const float a = kPi * static_cast<float>(p) / planes;
    const D3DXVECTOR3 across(std::cos(a), 0.0f, std::sin(a));
    const D3DXVECTOR3 n(-across.z, 0.0f, across.x);
    const unsigned short base = static_cast<unsigned short>(vertices.size() / CRXGraphics_Mesh::msc_dwStaticStride);
    const D3DXVECTOR3 middle(0.0f, h, 0.0f);
    Vertex(vertices, middle, n, centre);
    Vertex(vertices, middle + across * radius, n, tip);
    Vertex(vertices, middle + D3DXVECTOR3(0.0f, radius, 0.0f), n, tip);
    Vertex(vertices, middle - across * radius, n, tip);
    Vertex(vertices, middle - D3DXVECTOR3(0.0f, radius, 0.0f), n, tip);
    for (unsigned short k = 0; k < 4; ++k) {
      Both(indices, base, static_cast<unsigned short>(base + 1 + k), static_cast<unsigned short>(base + 1 + (k + 1) % 4));
    }
  }
  // A level diamond as well, so that the shape is seen from above.
  const unsigned short base = static_cast<unsigned short>(vertices.size() / CRXGraphics_Mesh::msc_dwStaticStride);
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f), middle(0.0f, h, 0.0f);
  Vertex(vertices, middle, up, centre);
  Vertex(vertices, middle + D3DXVECTOR3(radius, 0.0f, 0.0f), up, tip);
  Vertex(vertices, middle + D3DXVECTOR3(0.0f, 0.0f, radius), up, tip);
  Vertex(vertices, middle - D3DXVECTOR3(radius, 0.0f, 0.0f), up, tip);
  Vertex(vertices, middle - D3DXVECTOR3(0.0f, 0.0f, radius), up, tip);
  for (unsigned short k = 0; k < 4; ++k) {
    Both(indices, base, static_cast<unsigned short>(base + 1 + k), static_cast<unsigned short>(base + 1 + (k + 1) % 4));
  }
  AddSub(c, name, vertices, indices);
}

// The mesh node's frames: uniform scale s(k) about (0, pivot, 0) and a turn of t(k) about
// the vertical axis.
template <class Scale, class Turn>
void BuildGrowAnimation(CRXGraphics_A& a, const wchar_t* name, int frames, float radius, float pivot, Scale scale,
                        Turn turn) {
  a.Release();
  a.m_FirstFrame = 0;
  a.m_LastFrame = frames - 1;
  CRXGraphics_A::CNode& node = AddNode(a, CRXGraphics_A::TYPE_MESH, name, Identity());
  for (int k = 0; k < frames; ++k) {
    const float s = scale(k);
    D3DXMATRIX down, grow, spin, back;
    D3DXMatrixTranslation(&down, 0.0f, -pivot, 0.0f);
    D3DXMatrixScaling(&grow, s, s, s);
    D3DXMatrixRotationY(&spin, turn(k));
    D3DXMatrixTranslation(&back, 0.0f, pivot, 0.0f);
    node.m_pTrackSet->m_Matrices.push_back(down * grow * spin * back);
    const float r = radius * s;
    static_cast<CRXGraphics_MeshTrackSet*>(node.m_pTrackSet)
        ->m_Boxes.push_back(Aabb(D3DXVECTOR3(-r, pivot - r, -r), D3DXVECTOR3(r, pivot + r, r)));
  }
  const DWORD root = a.m_Tree.Append(CRXGraphics_A::msc_dwRoot, L"", CRXGraphics_A::msc_dwRoot);
  a.m_Tree.Append(root, name, 0);
  a.m_Loaded = 1;
}

}  // namespace

void BuildFxRing(CRXGraphics_C& c, CRXGraphics_A& a) {
  BuildRingMesh(c, 0x60FF9020, 0xF0FFE070);
  const int frames = kFxRingFrames;
  BuildGrowAnimation(
      a, L"ring", frames, 1.0f, 0.0f, [frames](int k) { return 0.4f + 1.8f * static_cast<float>(k) / (frames - 1); },
      [frames](int k) { return kPi * static_cast<float>(k) / (frames - 1); });
}

void BuildFxBurst(CRXGraphics_C& c, CRXGraphics_A& a) {
  BuildStarMesh(c, L"burst", 1.0f, 1.0f, 3, 0xFFFFF8C0, 0x30FF5000);
  const int frames = kFxBurstFrames;
  BuildGrowAnimation(
      a, L"burst", frames, 1.0f, 1.0f,
      [frames](int k) { return 0.3f + 1.3f * std::sin(0.5f * kPi * static_cast<float>(k) / (frames - 1)); },
      [frames](int k) { return 0.5f * kPi * static_cast<float>(k) / (frames - 1); });
}

void BuildFxOrb(CRXGraphics_C& c, CRXGraphics_A& a) {
  BuildStarMesh(c, L"orb", 0.45f, 0.0f, 3, 0xFFE8FFFF, 0x4020A0FF);
  const int frames = kFxOrbFrames;
  BuildGrowAnimation(
      a, L"orb", frames, 0.45f, 0.0f, [](int k) { return k % 2 == 0 ? 1.0f : 0.85f; },
      [frames](int k) { return 2.0f * kPi * static_cast<float>(k) / frames; });
}

void BuildFxBanner(CRXGraphics_C& c, CRXGraphics_A& a) {
  BuildStarMesh(c, L"banner", 1.0f, 0.0f, 3, 0xFFFFF0A0, 0x60FF9000);
  const int frames = kFxBannerFrames;
  BuildGrowAnimation(
      a, L"banner", frames, 1.0f, 0.0f, [frames](int k) { return 30.0f + 45.0f * static_cast<float>(k) / (frames - 1); },
      [frames](int k) { return 0.5f * kPi * static_cast<float>(k) / (frames - 1); });
}

const std::vector<ActorModelFile>& EffectModels() {
  static const std::vector<ActorModelFile> models = {
      {L"model/fx/ring", BuildFxRing},
      {L"model/fx/burst", BuildFxBurst},
      {L"model/fx/orb", BuildFxOrb},
      {L"model/fx/banner", BuildFxBanner},
  };
  return models;
}

}  // namespace tzmodels
