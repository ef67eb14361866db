/*
 * Builds a small set of models, each a composite (meshes, bones, effects) paired with an
 * animation, and saves them with two generated pictures. WriteAll drives it: it runs a composite
 * builder and its animation builder, saves both under one base name, and stops at the first
 * failure. The two halves are joined by number: m_Node, m_BindNode and the strip's bone indices
 * are positions in the order in which the animation builder calls AddNode. Reordering those calls
 * therefore means changing the composites too. The builders here release their target first and
 * set m_Loaded last, so an object can be rebuilt.
 */
#include "ModelGen.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "ModelGen_Internal.h"
#include "RXGraphics_Line.h"
#include "RXGraphics_PPtcl.h"
#include "RXGraphics_Ptcl.h"
#include "RXGraphics_TrackSet.h"
#include "RXKernel_Memory.h"
#include "tzp_text.h"

namespace tzmodels {

const wchar_t* const kMeshFx = L"fx/mesh";
const wchar_t* const kSkinFx = L"fx/skin";
// The models store these names as text, and WriteAll writes the pictures to the same relative
// paths under its folder. A rename has to be made in both places.
const wchar_t* const kBoxTexture = L"model/box.bmp";
const wchar_t* const kWhiteTexture = L"model/white.bmp";

using namespace internal;

namespace {

// The strip's bounds over both frames.
const CRXGraphics_AABB kStripBox = Aabb(D3DXVECTOR3(-1.0f, 0.0f, 0.0f), D3DXVECTOR3(0.5f, 2.0f, 0.0f));

// The box beside the strip in the demo composite.
const D3DXVECTOR3 kDemoBoxCentre(1.5f, 0.5f, 0.0f);
// Shared by BuildDemo and BuildStripAnimation so that geometry and bounds agree. The box spans x =
// 1 to 2, clear of the strip, whose bounds end at 0.5.
constexpr float kDemoBoxHalf = 0.5f;

}  // namespace

// Vertices come out row by row, left before right, so a vertex has index 2 * row + side;
// AddStripSub builds its triangles on that order. The two weights used sum to 1, and the value
// initialisation leaves the unused weights and indices at zero.
std::vector<StripVertex> StripVertices() {
  std::vector<StripVertex> out;
  for (int row = 0; row < 3; ++row) {
    for (int side = 0; side < 2; ++side) {
      StripVertex v{};
      v.pos = D3DXVECTOR3(side == 0 ? -0.25f : 0.25f, static_cast<float>(row), 0.0f);
      v.weights[0] = row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
      v.weights[1] = 1.0f - v.weights[0];
      v.indices[0] = 0;
      v.indices[1] = 1;
      out.push_back(v);
    }
  }
  return out;
}

// Computes the pose in closed form, independently of the matrices in BuildStripAnimation, so the
// two must be changed together. Any frame other than 0 gives the frame 1 pose. The right vertex of
// row 2, (0.25, 2, 0), follows bone 1 alone: rx = 0.25 and ry = 1 give (-0.75, 1.25, 0). The right
// vertex of row 1 averages (0.5, 1, 0) and (0.25, 1.25, 0) to (0.375, 1.125, 0).
D3DXVECTOR3 StripPose(const StripVertex& v, int frame) {
  if (frame == 0) {
    return v.pos;
  }
  // Bone 0 moves by (0.25, 0, 0); bone 1 turns 90 degrees about z around (0, 1, 0), then
  // moves with its parent.
  const D3DXVECTOR3 moved0(v.pos.x + 0.25f, v.pos.y, v.pos.z);
  const float rx = v.pos.x - 0.0f;
  const float ry = v.pos.y - 1.0f;
  const D3DXVECTOR3 moved1(-ry + 0.25f, rx + 1.0f, v.pos.z);
  return moved0 * v.weights[0] + moved1 * v.weights[1];
}

// Corners are not shared between faces because normal, colour and uv differ there. The Put calls
// must keep their order and types: position 12, normal 12, colour 4 and uv 8 bytes fill the
// 36-byte static stride.
void AddBoxSub(CRXGraphics_Mesh& mesh, const D3DXVECTOR3& c, float h, DWORD node) {
  static const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  static const DWORD colours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF};
  std::vector<unsigned char> vertices;
  std::vector<unsigned short> indices;
  for (int f = 0; f < 6; ++f) {
    const D3DXVECTOR3 n(faces[f][0], faces[f][1], faces[f][2]);
    // Two axes across the face, chosen so that (u, v, n) is right-handed.
    const D3DXVECTOR3 u = f < 2 ? D3DXVECTOR3(0, 0, -n.x) : f < 4 ? D3DXVECTOR3(n.y, 0, 0) : D3DXVECTOR3(n.z, 0, 0);
    D3DXVECTOR3 v;
    // With v = n x u, the cross product u x v points back along n. For the +x face u is (0, 0, -1)
    // and v is (0, 1, 0), so the corner order below runs counter-clockwise seen from outside.
    D3DXVec3Cross(&v, &n, &u);
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Four vertices a face: face 2 starts at 8 and gives the triangles 8, 9, 10 and 8, 10, 11.
    const unsigned short base = static_cast<unsigned short>(4 * f);
    for (int k = 0; k < 4; ++k) {
      const D3DXVECTOR3 p = c + (n + u * corner[k][0] + v * corner[k][1]) * h;
      Put(vertices, p);
      Put(vertices, n);
      Put(vertices, colours[f]);
      Put(vertices, (corner[k][0] + 1.0f) * 0.5f);
      // Flipped because texture v grows downwards: the corner at +1 along v gets 0, the top of the
      // picture.
      Put(vertices, (1.0f - corner[k][1]) * 0.5f);
    }
    const unsigned short quad[6] = {base, static_cast<unsigned short>(base + 1), static_cast<unsigned short>(base + 2),
                                    base, static_cast<unsigned short>(base + 2), static_cast<unsigned short>(base + 3)};
    indices.insert(indices.end(), quad, quad + 6);
  }
  CRXGraphics_Mesh::CSub& sub = mesh.m_Subs.Append();
  sub = CRXGraphics_Mesh::CSub();
  Fill(sub, CRXGraphics_Mesh::msc_dwStaticStride, vertices, indices);
  sub.m_Name = L"box";
  sub.m_Mode = 0;
  sub.m_Node = node;
  sub.m_pMaterial = NewMaterial(kMeshFx, kBoxTexture);
}

// The bytes follow the 56-byte skin layout: position 12, four weights 16, four index bytes 4,
// normal 12, colour 4, uv 8. Adding or reordering a field here breaks the match with
// msc_dwSkinStride.
void AddStripSub(CRXGraphics_Mesh& mesh, DWORD node) {
  std::vector<unsigned char> vertices;
  for (const StripVertex& v : StripVertices()) {
    Put(vertices, v.pos);
    for (float w : v.weights) Put(vertices, w);
    vertices.insert(vertices.end(), v.indices, v.indices + 4);
    Put(vertices, D3DXVECTOR3(0.0f, 0.0f, 1.0f));
    Put(vertices, static_cast<DWORD>(0xFFFFFFFF));
    // Maps x = -0.25 and 0.25 to u = 0.25 and 0.75, and the height 0 to 2 to v = 0 to 1.
    Put(vertices, v.pos.x + 0.5f);
    Put(vertices, v.pos.y * 0.5f);
  }
  // Rows r and r + 1 make a quad of two triangles, counter-clockwise seen from +z: the
  // front faces of the device wrapper's clockwise culling (right-handed cameras).
  std::vector<unsigned short> indices;
  for (unsigned short r = 0; r < 2; ++r) {
    // Even indices lie on the left edge. For r = 1, a is 2 and the triangles are 2, 3, 5 and 2, 5,
    // 4.
    const unsigned short a = static_cast<unsigned short>(2 * r);
    const unsigned short quad[6] = {a, static_cast<unsigned short>(a + 1), static_cast<unsigned short>(a + 3),
                                    a, static_cast<unsigned short>(a + 3), static_cast<unsigned short>(a + 2)};
    indices.insert(indices.end(), quad, quad + 6);
  }
  CRXGraphics_Mesh::CSub& sub = mesh.m_Subs.Append();
  sub = CRXGraphics_Mesh::CSub();
  Fill(sub, CRXGraphics_Mesh::msc_dwSkinStride, vertices, indices);
  sub.m_Name = L"strip";
  sub.m_Mode = 0;
  sub.m_Node = node;
  sub.m_pMaterial = NewMaterial(kSkinFx, nullptr);
}

void BuildBoxAnimation(CRXGraphics_A& a, const D3DXVECTOR3& c, float h) {
  a.Release();
  a.m_FirstFrame = 0;
  // The last frame is exclusive: 0 to 1 is a single frame, so the track gets one matrix and one
  // box.
  a.m_LastFrame = 1;
  CRXGraphics_A::CNode& node = AddNode(a, CRXGraphics_A::TYPE_MESH, L"box", Identity());
  node.m_pTrackSet->m_Matrices.push_back(Identity());
  // The cast depends on the node having been added as TYPE_MESH; the bounds use the same centre
  // and half size that AddBoxSub takes.
  static_cast<CRXGraphics_MeshTrackSet*>(node.m_pTrackSet)
      ->m_Boxes.push_back(Aabb(c - D3DXVECTOR3(h, h, h), c + D3DXVECTOR3(h, h, h)));
  const DWORD root = a.m_Tree.Append(CRXGraphics_A::msc_dwRoot, L"", CRXGraphics_A::msc_dwRoot);
  a.m_Tree.Append(root, L"box", 0);
  a.m_Loaded = 1;
}

// The order of the AddNode calls is fixed by the composites: the vertex indices name bones 0 and
// 1, BuildStrip puts its mesh on node 2 and BuildDemo its box on node 3. Each node reference is
// used up before the next AddNode, which may move the nodes.
void BuildStripAnimation(CRXGraphics_A& a, bool withBox) {
  a.Release();
  a.m_FirstFrame = 0;
  a.m_LastFrame = 2;
  D3DXMATRIX turn;
  D3DXMatrixRotationZ(&turn, D3DX_PI / 2);
  CRXGraphics_A::CNode& bone0 = AddNode(a, CRXGraphics_A::TYPE_BONE, L"Bone01", Identity());
  bone0.m_pTrackSet->m_Matrices = {Identity(), Translation(0.25f, 0.0f, 0.0f)};
  CRXGraphics_A::CNode& bone1 = AddNode(a, CRXGraphics_A::TYPE_BONE, L"Bone02", Translation(0.0f, 1.0f, 0.0f));
  // The track holds a pure turn; the joint's place (0, 1, 0) is in the matrix given to AddNode.
  // Hanging Bone02 under Bone01 in the tree lets it take the parent's 0.25 shift, as StripPose
  // computes.
  bone1.m_pTrackSet->m_Matrices = {Identity(), turn};
  CRXGraphics_A::CNode& strip = AddNode(a, CRXGraphics_A::TYPE_MESH, L"strip", Identity());
  strip.m_pTrackSet->m_Matrices = {Identity(), Identity()};
  // One box serves both frames: at rest the strip spans x = -0.25 to 0.25 and y = 0 to 2, and in
  // frame 1 its vertices reach from x = -0.75 to 0.5.
  static_cast<CRXGraphics_MeshTrackSet*>(strip.m_pTrackSet)->m_Boxes = {kStripBox, kStripBox};
  const DWORD root = a.m_Tree.Append(CRXGraphics_A::msc_dwRoot, L"", CRXGraphics_A::msc_dwRoot);
  const DWORD b0 = a.m_Tree.Append(root, L"Bone01", 0);
  a.m_Tree.Append(b0, L"Bone02", 1);
  a.m_Tree.Append(root, L"strip", 2);
  if (withBox) {
    CRXGraphics_A::CNode& box = AddNode(a, CRXGraphics_A::TYPE_MESH, L"box", Identity());
    // The box stands still: BuildDemo puts the centre into the vertices themselves, so the
    // matrices stay identity and both frames share one box.
    box.m_pTrackSet->m_Matrices = {Identity(), Identity()};
    const D3DXVECTOR3 h(kDemoBoxHalf, kDemoBoxHalf, kDemoBoxHalf);
    const CRXGraphics_AABB bounds = Aabb(kDemoBoxCentre - h, kDemoBoxCentre + h);
    static_cast<CRXGraphics_MeshTrackSet*>(box.m_pTrackSet)->m_Boxes = {bounds, bounds};
    a.m_Tree.Append(root, L"box", 3);
  }
  a.m_Loaded = 1;
}

void BuildBox(CRXGraphics_C& c) {
  c.Release();
  CRXGraphics_Mesh& mesh = c.m_Meshes.Append();
  mesh = CRXGraphics_Mesh();
  mesh.m_Name = L"box";
  mesh.m_Node = 0;
  AddBoxSub(mesh, D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.5f, 0);
  c.m_Loaded = 1;
}

void BuildStrip(CRXGraphics_C& c) {
  c.Release();
  CRXGraphics_Mesh& mesh = c.m_Meshes.Append();
  mesh = CRXGraphics_Mesh();
  mesh.m_Name = L"strip";
  mesh.m_Node = 2;
  AddStripSub(mesh, 2);
  // The bones have the same names and order as nodes 0 and 1 of BuildStripAnimation.
  for (const wchar_t* name : {L"Bone01", L"Bone02"}) {
    CRXGraphics_Bone& bone = c.m_Bones.Append();
    bone = CRXGraphics_Bone();
    bone.m_Name = name;
  }
  c.m_Loaded = 1;
}

void BuildDemo(CRXGraphics_C& c) {
  // Has to come first, since BuildStrip releases c and would drop a box added earlier. It also
  // sets m_Loaded.
  BuildStrip(c);
  CRXGraphics_Mesh& mesh = c.m_Meshes.Append();
  mesh = CRXGraphics_Mesh();
  mesh.m_Name = L"box";
  // Node 3 exists only when BuildStripAnimation is called with withBox true.
  mesh.m_Node = 3;
  AddBoxSub(mesh, kDemoBoxCentre, kDemoBoxHalf, 3);
}

namespace {
constexpr int kEffectFrames = 4;

// A 24-bit bottom-up BMP of size x size from a function of (x, y) giving (r, g, b).
template <class F>
std::vector<unsigned char> Bitmap(int size, F pixel) {
  // BMP rows are padded to a multiple of four bytes. For size 2, 6 bytes of pixels become a row of
  // 8, giving 16 bytes of pixel data and a file of 70.
  const int row = (size * 3 + 3) / 4 * 4;
  const DWORD pixels = static_cast<DWORD>(row * size);
  std::vector<unsigned char> out;
  out.push_back('B');
  out.push_back('M');
  // The pixels start after a 14-byte file header and a 40-byte info header, 54 bytes together.
  Put(out, static_cast<DWORD>(54 + pixels));
  Put(out, static_cast<DWORD>(0));
  Put(out, static_cast<DWORD>(54));
  Put(out, static_cast<DWORD>(40));
  Put(out, static_cast<int>(size));
  Put(out, static_cast<int>(size));
  Put(out, static_cast<WORD>(1));
  Put(out, static_cast<WORD>(24));
  Put(out, static_cast<DWORD>(0));
  Put(out, pixels);
  Put(out, static_cast<int>(2835));
  Put(out, static_cast<int>(2835));
  Put(out, static_cast<DWORD>(0));
  Put(out, static_cast<DWORD>(0));
  // The positive height in the header means bottom-up rows, so y = 0 is the bottom of the picture.
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const DWORD rgb = pixel(x, y);
      // BMP stores blue, green, red, so a value written 0xRRGGBB goes out lowest byte first.
      out.push_back(static_cast<unsigned char>(rgb));
      out.push_back(static_cast<unsigned char>(rgb >> 8));
      out.push_back(static_cast<unsigned char>(rgb >> 16));
    }
    for (int pad = size * 3; pad < row; ++pad) out.push_back(0);
  }
  return out;
}
}  // namespace

std::vector<unsigned char> WhiteBitmap() {
  return Bitmap(2, [](int, int) { return static_cast<DWORD>(0xFFFFFF); });
}

void BuildEffects(CRXGraphics_C& c) {
  c.Release();
  CRXGraphics_Ptcl& sparks = c.m_Ptcls.Append();
  sparks = CRXGraphics_Ptcl();
  sparks.m_Name = L"sparks";
  sparks.m_DrawMode = 3;
  // The bind nodes 0, 2 and 1 of sparks, smoke and trail follow the AddNode order of
  // BuildEffectsAnimation, not the order in which the effects are added here.
  sparks.m_BindNode = 0;
  sparks.m_MaxCount = kEffectFrames;
  for (int k = 0; k < kEffectFrames; ++k) {
    // A new frame each pass keeps its arrays from carrying over. The five arrays run in parallel
    // and must each hold m_Count entries: frame 2 has three particles at x = 0, 0.25 and 0.5. The
    // last frame holds four, which is m_MaxCount.
    CRXGraphics_Ptcl::CFrame frame;
    frame.m_Count = static_cast<DWORD>(k + 1);
    for (int j = 0; j <= k; ++j) {
      frame.m_Positions.push_back(D3DXVECTOR3(0.25f * static_cast<float>(j), 0.0f, 0.0f));
      frame.m_Directions.push_back(D3DXVECTOR3(0.0f, 0.1f, 0.0f));
      // k is converted before dividing; integer division would make every age 0. Particles of one
      // frame share an age, 0.5 in frame 2.
      frame.m_Ages.push_back(static_cast<float>(k) / kEffectFrames);
      frame.m_Sizes.push_back(0.1f);
      frame.m_Angles.push_back(0.0f);
    }
    sparks.m_Frames.push_back(std::move(frame));
  }
  sparks.m_Reserved = 7;
  sparks.m_HalfLoop = 1;
  sparks.m_TileX = 2;
  sparks.m_TileY = 2;
  sparks.m_pMaterial = NewMaterial(kMeshFx, kWhiteTexture);

  CRXGraphics_PPtcl& smoke = c.m_PPtcls.Append();
  smoke = CRXGraphics_PPtcl();
  smoke.m_Name = L"smoke";
  smoke.m_DrawMode = 2;
  smoke.m_BindNode = 2;
  smoke.m_Offset = D3DXVECTOR3(0.0f, 0.5f, 0.0f);
  smoke.m_Rate = 10;
  smoke.m_Speed = 0.5f;
  smoke.m_Life = 2.0;
  smoke.m_StartSize = 0.1f;
  smoke.m_EndSize = 0.3f;
  smoke.m_AngleMin = 0;
  smoke.m_AngleMax = 90;
  smoke.m_SpinMin = -45;
  smoke.m_SpinMax = 45;
  smoke.m_pMaterial = NewMaterial(kMeshFx, kWhiteTexture);

  CRXGraphics_Line& trail = c.m_Lines.Append();
  trail = CRXGraphics_Line();
  trail.m_Name = L"trail";
  trail.m_DrawMode = 2;
  trail.m_BindNode = 1;
  trail.m_Points[0] = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  trail.m_Points[1] = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
  trail.m_Life = 0.5;
  trail.m_Width = 0.2f;
  trail.m_pMaterial = NewMaterial(kMeshFx, kWhiteTexture);
  c.m_Loaded = 1;
}

void BuildEffectsAnimation(CRXGraphics_A& a) {
  a.Release();
  a.m_FirstFrame = 0;
  a.m_LastFrame = kEffectFrames;
  AddNode(a, CRXGraphics_A::TYPE_PTCL, L"sparks", Identity());
  AddNode(a, CRXGraphics_A::TYPE_LINE, L"trail", Identity());
  AddNode(a, CRXGraphics_A::TYPE_PPTCL, L"smoke", Identity());
  // References after the last append: the vector may move its nodes while it grows.
  CRXGraphics_A::CNode& sparks = a.m_Nodes.Data()[0];
  CRXGraphics_A::CNode& trail = a.m_Nodes.Data()[1];
  CRXGraphics_A::CNode& smoke = a.m_Nodes.Data()[2];
  for (int k = 0; k < kEffectFrames; ++k) {
    sparks.m_pTrackSet->m_Matrices.push_back(Identity());
    // Bounds grow with the frame: the furthest particle of frame k lies at 0.25 k, with 0.1 of
    // margin around it. In frame 3 the box ends at x = 0.85.
    static_cast<CRXGraphics_PtclTrackSet*>(sparks.m_pTrackSet)
        ->m_Boxes.push_back(Aabb(D3DXVECTOR3(-0.1f, -0.1f, -0.1f),
                                 D3DXVECTOR3(0.25f * static_cast<float>(k) + 0.1f, 0.1f, 0.1f)));
    trail.m_pTrackSet->m_Matrices.push_back(Translation(0.25f * static_cast<float>(k), 0.0f, 0.0f));
    smoke.m_pTrackSet->m_Matrices.push_back(Identity());
  }
  const DWORD root = a.m_Tree.Append(CRXGraphics_A::msc_dwRoot, L"", CRXGraphics_A::msc_dwRoot);
  a.m_Tree.Append(root, L"sparks", 0);
  a.m_Tree.Append(root, L"trail", 1);
  a.m_Tree.Append(root, L"smoke", 2);
  a.m_Loaded = 1;
}

std::vector<unsigned char> BoxBitmap() {
  const int size = 8;
  // No row padding is needed at this size: 8 pixels take 24 bytes, already a multiple of four. A
  // width that is not a multiple of four would need the padding that Bitmap adds.
  const DWORD pixels = size * size * 3;
  std::vector<unsigned char> out;
  out.push_back('B');
  out.push_back('M');
  Put(out, static_cast<DWORD>(54 + pixels));
  Put(out, static_cast<DWORD>(0));
  Put(out, static_cast<DWORD>(54));
  Put(out, static_cast<DWORD>(40));
  Put(out, static_cast<int>(size));
  Put(out, static_cast<int>(size));
  Put(out, static_cast<WORD>(1));
  Put(out, static_cast<WORD>(24));
  Put(out, static_cast<DWORD>(0));
  Put(out, pixels);
  Put(out, static_cast<int>(2835));
  Put(out, static_cast<int>(2835));
  Put(out, static_cast<DWORD>(0));
  Put(out, static_cast<DWORD>(0));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Halving the coordinates makes squares two pixels wide: (0, 0) and (2, 2) are light, (2, 0)
      // is dark.
      const bool light = ((x / 2) + (y / 2)) % 2 == 0;
      const unsigned char value = light ? 0xE0 : 0x40;
      out.push_back(value);  // blue
      out.push_back(value);  // green
      out.push_back(light ? 0xFF : 0x40);  // red
    }
  }
  return out;
}

// The mkdir results are ignored because the folders may already exist; one that could not be made
// shows up as the first failed save inside it. mkdir creates a single level, so the parent of
// folder must exist. Files written before a failure stay on disk.
bool WriteAll(const std::string& folder, std::string* error) {
  const std::string dir = folder + "/model";
  ::mkdir(folder.c_str(), 0755);
  ::mkdir(dir.c_str(), 0755);
  // Returns false so that callers can record the path and leave in one statement; error may be
  // null.
  auto fail = [error](const std::string& path) {
    if (error != nullptr) *error = path;
    return false;
  };
  auto wide = [](const std::string& path) { return tzp::Utf8ToWide(path); };
  {
    CRXGraphics_C box;
    BuildBox(box);
    if (box.SaveEx(wide(dir + "/box.tz").c_str(), 0) == 0) return fail(dir + "/box.tz");
    CRXGraphics_A anim;
    BuildBoxAnimation(anim, D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.5f);
    if (anim.Save(wide(dir + "/box.a3").c_str(), 0) == 0) return fail(dir + "/box.a3");
  }
  {
    CRXGraphics_C strip;
    BuildStrip(strip);
    if (strip.SaveEx(wide(dir + "/strip.tz").c_str(), 0) == 0) return fail(dir + "/strip.tz");
    CRXGraphics_A anim;
    BuildStripAnimation(anim, false);
    if (anim.Save(wide(dir + "/strip.a3").c_str(), 0) == 0) return fail(dir + "/strip.a3");
  }
  {
    CRXGraphics_C demo;
    BuildDemo(demo);
    if (demo.SaveEx(wide(dir + "/demo.tz").c_str(), 0) == 0) return fail(dir + "/demo.tz");
    CRXGraphics_A anim;
    // True adds the box node that BuildDemo's second mesh refers to; the plain strip above passes
    // false.
    BuildStripAnimation(anim, true);
    if (anim.Save(wide(dir + "/demo.a3").c_str(), 0) == 0) return fail(dir + "/demo.a3");
  }
  {
    CRXGraphics_C effects;
    BuildEffects(effects);
    if (effects.SaveEx(wide(dir + "/effects.tz").c_str(), 0) == 0) return fail(dir + "/effects.tz");
    CRXGraphics_A anim;
    BuildEffectsAnimation(anim);
    if (anim.Save(wide(dir + "/effects.a3").c_str(), 0) == 0) return fail(dir + "/effects.a3");
  }
  ::mkdir((dir + "/actor").c_str(), 0755);
  for (const ActorModelFile& model : ActorModels()) {
    // The base starts from folder, not dir, because the model names already begin with "model/".
    // The subfolder has to be made before this loop saves into it.
    const std::string base = folder + "/" + tzp::WideToUtf8(model.name);
    CRXGraphics_C c;
    CRXGraphics_A anim;
    model.build(c, anim);
    if (c.SaveEx(wide(base + ".tz").c_str(), 0) == 0) return fail(base + ".tz");
    if (anim.Save(wide(base + ".a3").c_str(), 0) == 0) return fail(base + ".a3");
  }
  ::mkdir((dir + "/fx").c_str(), 0755);
  for (const ActorModelFile& model : EffectModels()) {
    const std::string base = folder + "/" + tzp::WideToUtf8(model.name);
    CRXGraphics_C c;
    CRXGraphics_A anim;
    model.build(c, anim);
    if (c.SaveEx(wide(base + ".tz").c_str(), 0) == 0) return fail(base + ".tz");
    if (anim.Save(wide(base + ".a3").c_str(), 0) == 0) return fail(base + ".a3");
  }
  if (!WriteBytes(dir + "/box.bmp", BoxBitmap())) return fail(dir + "/box.bmp");
  if (!WriteBytes(dir + "/white.bmp", WhiteBitmap())) return fail(dir + "/white.bmp");
  return true;
}

}  // namespace tzmodels
