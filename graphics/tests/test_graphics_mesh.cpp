// Meshes and sub-meshes: their records in every form and mode, damaged records, and the
// editing operations (verify, weld with cache reorder, replicate, merge).
#include <cfloat>

#include "ModelGen.h"
#include "RXGraphics_A.h"
#include "RXGraphics_C.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_Mesh.h"
#include "RXGraphics_TrackSet.h"
#include "test_graphics_models_support.h"

namespace {

using namespace tzmt;
// Builds small sub-meshes in system memory with predictable bytes, runs an operation on them and
// compares what comes out, mostly byte for byte. The helpers feed one another: Make fills the
// buffers, VertexBytes and IndexList copy them out, and Triangles joins both copies into a list
// that does not depend on vertex numbering. Records go to byte vectors through Written and come
// back through MemoryFile, so a test can cut or change the bytes in between. Offsets are spelled
// out by hand, so a writer that moves or resizes a field breaks them. Inside a test the steps
// often build on earlier ones, as when a second merge starts from the first one's result.
typedef CRXGraphics_Mesh::CSub CSub;

// Each call makes a new object, so two sub-meshes given the same name hold separate materials with
// equal contents.
CRXGraphics_Material* Material(const wchar_t* fx) {
  CRXGraphics_Material* m = RX_NEW(CRXGraphics_Material, 1);
  m->m_FxName = fx;
  return m;
}

// A system-memory sub-mesh of the stride whose vertex v has every byte b equal to
// (v * 16 + b) & 0xff, with the given indices.
void Make(CSub& sub, DWORD stride, DWORD vertices, std::vector<unsigned short> indices) {
  sub.m_Stride = stride;
  sub.m_VertexCount = vertices;
  // Whole triangles only: the division drops a remainder of one or two indices from the count.
  sub.m_TriangleCount = static_cast<DWORD>(indices.size() / 3);
  sub.m_VB.m_Type = 1;
  sub.m_VB.m_Data.Resize(stride * vertices);
  for (DWORD i = 0; i < stride * vertices; ++i) {
    // With stride 8, vertex 2 gets bytes 32 to 39. The pattern repeats after 16 vertices, so
    // vertices are distinct only below that number.
    sub.m_VB.m_Data.Data()[i] = static_cast<unsigned char>(((i / stride) * 16 + i % stride) & 0xff);
  }
  sub.m_IB.m_Type = 1;
  sub.m_IB.m_Data.Resize(static_cast<uint32_t>(indices.size()));
  for (size_t i = 0; i < indices.size(); ++i) sub.m_IB.m_Data.Data()[i] = indices[i];
}

// Returns a copy, so a result taken before an edit can be compared with one taken after it.
Bytes VertexBytes(CSub& sub) {
  const unsigned char* p = sub.m_VB.Lock(0, 0, 0);
  return Bytes(p, p + static_cast<size_t>(sub.m_Stride) * sub.m_VertexCount);
}
std::vector<unsigned short> IndexList(CSub& sub) {
  const unsigned short* p = sub.m_IB.Lock(0, 0, 0);
  // The length comes from the triangle count, not from the buffer, so the count must be right
  // before this is called.
  return std::vector<unsigned short>(p, p + 3 * sub.m_TriangleCount);
}

// The triangles as their vertices' bytes, in face order, each rotated to start at its
// smallest vertex (the same triangle with the same winding compares equal).
std::vector<Bytes> Triangles(CSub& sub) {
  const Bytes vertices = VertexBytes(sub);
  const std::vector<unsigned short> indices = IndexList(sub);
  std::vector<Bytes> out;
  for (size_t t = 0; t < indices.size() / 3; ++t) {
    Bytes corner[3];
    for (int k = 0; k < 3; ++k) {
      const unsigned char* v = vertices.data() + static_cast<size_t>(indices[3 * t + k]) * sub.m_Stride;
      corner[k] = Bytes(v, v + sub.m_Stride);
    }
    // Rotating keeps the winding, sorting the corners would not. With distinct vertices in
    // ascending byte order, (2, 0, 1) becomes (0, 1, 2), while (0, 2, 1) stays as it is and
    // remains a different triangle.
    int first = 0;
    for (int k = 1; k < 3; ++k)
      if (corner[k] < corner[first]) first = k;
    Bytes all;
    for (int k = 0; k < 3; ++k) all.insert(all.end(), corner[(first + k) % 3].begin(), corner[(first + k) % 3].end());
    out.push_back(all);
  }
  // The sort removes the face order from the result, so two lists are equal when they hold the
  // same triangles in any order, repeats included. Optimize may reorder faces, and its test relies
  // on this.
  std::sort(out.begin(), out.end());
  return out;
}

bool LoadSub(CSub& sub, const Bytes& bytes, bool embedded) {
  MemoryFile memory(bytes);
  return embedded ? sub.LoadEx(&memory.file) : sub.Load(&memory.file);
}

// The expected record is put together field by field: stride, vertex count, 24 vertex bytes,
// triangle count, three indices, name, mode, node. Comparing with it catches a change of layout
// that a round trip alone would miss, since a writer and reader changed together still agree.
TEST(MeshRecords, PlainRecordRoundTripAndItsLayout) {
  CSub sub;
  Make(sub, 8, 3, {0, 1, 2});
  sub.m_Name = L"ab";
  sub.m_Mode = 2;
  sub.m_Node = 7;
  const Bytes bytes = Written([&](FILE* f) { sub.Save(f, 0); });
  Bytes want;
  PutU32(want, 8);
  PutU32(want, 3);
  const Bytes vertices = VertexBytes(sub);
  want.insert(want.end(), vertices.begin(), vertices.end());
  PutU32(want, 1);
  // The loop variable is an unsigned short because indices are stored in two bytes each.
  for (unsigned short i : {0, 1, 2}) Put(want, i);
  PutName(want, L"ab");
  PutU32(want, 2);
  PutU32(want, 7);
  EXPECT_EQ(bytes, want);
  CSub back;
  ASSERT_TRUE(LoadSub(back, bytes, false));
  EXPECT_EQ(back.m_Stride, 8u);
  EXPECT_EQ(back.m_VertexCount, 3u);
  EXPECT_EQ(back.m_TriangleCount, 1u);
  EXPECT_EQ(back.m_Name, L"ab");
  EXPECT_EQ(back.m_Mode, 2u);
  EXPECT_EQ(back.m_Node, 7u);
  // The plain form stores no material, so the pointer stays null after a load.
  EXPECT_EQ(back.m_pMaterial, nullptr);
  EXPECT_EQ(VertexBytes(back), vertices);
  EXPECT_EQ(IndexList(back), (std::vector<unsigned short>{0, 1, 2}));
}

TEST(MeshRecords, EmptyNamesStillWriteTheirLength) {
  CSub sub;
  Make(sub, 4, 3, {0, 1, 2});
  sub.m_Mode = 3;
  const Bytes bytes = Written([&](FILE* f) { sub.Save(f, 0); });
  // ... triangle indices, then a name length of 0 and at once the mode.
  const size_t name = 8 + 12 + 4 + 6;
  // The name starts at 8 bytes of stride and count + 12 of vertices + 4 of triangle count + 6 of
  // indices = 30, and the mode follows at 34.
  EXPECT_EQ(U32At(bytes, name), 0u);
  EXPECT_EQ(U32At(bytes, name + 4), 3u);
  CSub back;
  ASSERT_TRUE(LoadSub(back, bytes, false));
  EXPECT_TRUE(back.m_Name.empty());
  EXPECT_EQ(back.m_Mode, 3u);
  CRXGraphics_Mesh mesh;
  const Bytes empty = Written([&](FILE* f) { mesh.Save(f, 0); });
  EXPECT_EQ(empty, (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));  // name length, count, node
}

TEST(MeshRecords, ReducedFormsLeaveOutTheNormals) {
  // Skinned, mode 2: stride stays 56, indices (3, 7, x, y) widen to (12, 28, 0, 0).
  CSub skin;
  Make(skin, 56, 3, {0, 1, 2});
  skin.m_pMaterial = Material(L"fx/skin");
  unsigned char* v = skin.m_VB.m_Data.Data();
  // The stored values are four times the byte indices: 3 gives 12 and 7 gives 28. The last two are
  // set to 200 and 201 so that the zeros expected for them cannot come from the input.
  v[28] = 3;
  v[29] = 7;
  v[30] = 200;
  v[31] = 201;
  const Bytes two = Written([&](FILE* f) { skin.SaveEx(f, 2); });
  EXPECT_EQ(U32At(two, 0), 56u);
  EXPECT_EQ(FloatAt(two, 8 + 28), 12.0f);
  EXPECT_EQ(FloatAt(two, 8 + 32), 28.0f);
  EXPECT_EQ(FloatAt(two, 8 + 36), 0.0f);
  EXPECT_EQ(FloatAt(two, 8 + 40), 0.0f);
  // Only bytes 28 to 43 are rewritten, as four floats; those on either side must pass through
  // unchanged.
  EXPECT_EQ(Bytes(two.begin() + 8, two.begin() + 8 + 28), Bytes(v, v + 28));
  EXPECT_EQ(Bytes(two.begin() + 8 + 44, two.begin() + 8 + 56), Bytes(v + 44, v + 56));
  // The plain form with strip != 0 converts the same way.
  const Bytes stripped = Written([&](FILE* f) { skin.Save(f, 1); });
  EXPECT_EQ(Bytes(stripped.begin(), stripped.begin() + 8 + 3 * 56), Bytes(two.begin(), two.begin() + 8 + 3 * 56));
  // Skinned, mode 1: 44 bytes, [0, 32) then [44, 56).
  const Bytes one = Written([&](FILE* f) { skin.SaveEx(f, 1); });
  EXPECT_EQ(U32At(one, 0), 44u);
  // Bytes 32 to 43 are left out, which takes the stride from 56 to 44. The four index bytes at 28
  // lie in the copied part and stay bytes here, unlike in mode 2.
  EXPECT_EQ(Bytes(one.begin() + 8, one.begin() + 8 + 32), Bytes(v, v + 32));
  EXPECT_EQ(Bytes(one.begin() + 8 + 32, one.begin() + 8 + 44), Bytes(v + 44, v + 56));
  // Static, modes 1 and 2: 24 bytes, [0, 12) then [24, 36).
  CSub plain;
  // Repeating index 1 gives a valid triangle with only two vertices, enough to show that the
  // second one is read at the old stride and written at the new one.
  Make(plain, 36, 2, {0, 1, 1});
  plain.m_pMaterial = Material(L"fx/mesh");
  const unsigned char* p = plain.m_VB.m_Data.Data();
  for (DWORD mode : {1u, 2u}) {
    const Bytes out = Written([&](FILE* f) { plain.SaveEx(f, mode); });
    EXPECT_EQ(U32At(out, 0), 24u) << mode;
    EXPECT_EQ(U32At(out, 4), 2u) << mode;
    Bytes want(p, p + 12);
    // Bytes 12 to 23 of each vertex are dropped. The second vertex starts at 36, so its kept parts
    // are [36, 48) and [60, 72), and the two together make 48 bytes.
    want.insert(want.end(), p + 24, p + 36);
    want.insert(want.end(), p + 36, p + 48);
    want.insert(want.end(), p + 60, p + 72);
    EXPECT_EQ(Bytes(out.begin() + 8, out.begin() + 8 + 48), want) << mode;
  }
  // Mode 1 writes the name as UTF-8 bytes.
  plain.m_Name = L"é";
  const Bytes named = Written([&](FILE* f) { plain.SaveEx(f, 1); });
  const size_t at = 8 + 48 + 4 + 6;
  // The length counts bytes and not characters: one character here takes two bytes in UTF-8, the
  // first being 0xC3.
  EXPECT_EQ(U32At(named, at), 2u);
  EXPECT_EQ(named.at(at + 4), 0xC3);
}

TEST(MeshRecords, EmbeddedMaterialRoundTrip) {
  CRXGraphics_C demo;
  tzmodels::BuildDemo(demo);
  CRXGraphics_Mesh& mesh = demo.m_Meshes.Data()[1];
  const Bytes bytes = Written([&](FILE* f) { mesh.SaveEx(f, 0); });
  CRXGraphics_Mesh back;
  MemoryFile memory(bytes);
  ASSERT_TRUE(back.LoadEx(&memory.file));
  // The reader must use up the whole record; bytes left over would mean that reader and writer
  // disagree about its length.
  EXPECT_EQ(memory.file.m_dwPos, memory.file.m_dwSize);
  EXPECT_EQ(back.m_Name, L"box");
  EXPECT_EQ(back.m_Node, 3u);
  ASSERT_EQ(back.m_Subs.Size(), 1u);
  CSub& sub = back.m_Subs.Data()[0];
  ASSERT_NE(sub.m_pMaterial, nullptr);
  // Compared by value, because the load makes a material of its own.
  EXPECT_TRUE(*sub.m_pMaterial == *mesh.m_Subs.Data()[0].m_pMaterial);
  EXPECT_EQ(sub.m_pMaterial->m_FxName, tzmodels::kMeshFx);
  EXPECT_EQ(VertexBytes(sub), VertexBytes(mesh.m_Subs.Data()[0]));
  EXPECT_EQ(Written([&](FILE* f) { back.SaveEx(f, 0); }), bytes);
}

TEST(MeshRecords, DamagedRecordsAreRefused) {
  CRXGraphics_C strip;
  tzmodels::BuildStrip(strip);
  CRXGraphics_Mesh& mesh = strip.m_Meshes.Data()[0];
  const Bytes plain = Written([&](FILE* f) { mesh.Save(f, 0); });
  const Bytes embedded = Written([&](FILE* f) { mesh.SaveEx(f, 0); });
  // Every proper prefix is tried, from no bytes to all but the last, so each field gets cut
  // somewhere. The full length is left out because it is a good record.
  for (size_t cut = 0; cut < embedded.size(); ++cut) {
    CRXGraphics_Mesh back;
    MemoryFile memory(Bytes(embedded.begin(), embedded.begin() + cut));
    EXPECT_FALSE(back.LoadEx(&memory.file)) << cut;
    // The plain record has its own length: at that length it is complete and must load, and beyond
    // it the iterator would pass the end.
    if (cut < plain.size()) {
      CRXGraphics_Mesh other;
      MemoryFile short_plain(Bytes(plain.begin(), plain.begin() + cut));
      EXPECT_FALSE(other.Load(&short_plain.file)) << cut;
    }
  }
  // An index that names no vertex, and counts larger than the file.
  CSub sub;
  Make(sub, 4, 3, {0, 1, 2});
  Bytes bad = Written([&](FILE* f) { sub.Save(f, 0); });
  // 8 bytes of header, 12 of vertices, 4 of triangle count and two indices of 2 bytes come first.
  // With three vertices the highest valid index is 2.
  bad[8 + 12 + 4 + 4] = 3;  // the third index: vertex 3 of 3
  CSub back;
  EXPECT_FALSE(LoadSub(back, bad, false));
  for (size_t at : {size_t(4), size_t(8 + 12)}) {
    Bytes huge = Written([&](FILE* f) { sub.Save(f, 0); });
    // Sets the top byte of a little-endian count, so 3 vertices become 0x7F000003. Times the
    // stride of 4 that no longer fits in 32 bits, so a size worked out in 32 bits would wrap.
    huge[at + 3] = 0x7F;
    EXPECT_FALSE(LoadSub(back, huge, false)) << at;
  }
  Bytes noStride = Written([&](FILE* f) { sub.Save(f, 0); });
  // With a stride of 0 any number of vertices takes no bytes, so comparing sizes with the file
  // cannot refuse it; the stride needs its own check.
  std::fill(noStride.begin(), noStride.begin() + 4, 0);  // vertices of 0 bytes
  EXPECT_FALSE(LoadSub(back, noStride, false));
}

TEST(MeshRecords, QuerySubGivesTheFirstOfAName) {
  CRXGraphics_Mesh mesh;
  for (const wchar_t* name : {L"a", L"b", L"a"}) {
    CSub& sub = mesh.m_Subs.Append();
    sub = CSub();
    sub.m_Name = name;
  }
  // Addresses are taken after the last Append, so growth of the array cannot make them stale. The
  // match is by exact case, and a null name finds nothing.
  EXPECT_EQ(mesh.QuerySub(L"a"), &mesh.m_Subs.Data()[0]);
  EXPECT_EQ(mesh.QuerySub(L"b"), &mesh.m_Subs.Data()[1]);
  EXPECT_EQ(mesh.QuerySub(L"A"), nullptr);
  EXPECT_EQ(mesh.QuerySub(nullptr), nullptr);
}

TEST(MeshRecords, ReleaseKeepsStrideModeAndNode) {
  CSub sub;
  Make(sub, 8, 3, {0, 1, 2});
  sub.m_Name = L"n";
  sub.m_Mode = 4;
  sub.m_Node = 2;
  sub.m_pMaterial = Material(L"fx/mesh");
  sub.Release();
  EXPECT_TRUE(sub.m_Name.empty());
  EXPECT_EQ(sub.m_VertexCount, 0u);
  EXPECT_EQ(sub.m_TriangleCount, 0u);
  EXPECT_EQ(sub.m_pMaterial, nullptr);
  EXPECT_EQ(sub.m_Stride, 8u);
  EXPECT_EQ(sub.m_Mode, 4u);
  EXPECT_EQ(sub.m_Node, 2u);
  // A new sub-mesh has a mode with all bits set, so the 4 above was really kept and not put back
  // to the default.
  EXPECT_EQ(CSub().m_Mode, 0xFFFFFFFFu);
}

TEST(MeshEditing, VerifyFindsTheSameTriangleWithTheSameWinding) {
  // The wanted value is what Verify returns: 1 when no triangle occurs twice, 0 when one does. No
  // triangles at all also gives 1.
  struct Case {
    std::vector<unsigned short> indices;
    int want;
  } cases[] = {
      {{0, 1, 2, 1, 2, 0}, 0},           // rotated: the same triangle
      {{0, 1, 2, 2, 0, 1}, 0},           // rotated the other way
      {{0, 1, 2, 0, 2, 1}, 1},           // reversed winding: another triangle
      {{0, 1, 2, 1, 2, 3, 0, 1, 2}, 0},  // a later duplicate
      {{0, 1, 2, 1, 2, 3}, 1},
      {{}, 1},
  };
  for (const Case& c : cases) {
    CSub sub;
    Make(sub, 4, 4, c.indices);
    EXPECT_EQ(sub.Verify(), c.want);
    CRXGraphics_Mesh mesh;
    // An empty sub-mesh goes first, so the mesh's answer has to come from looking past the first
    // one.
    mesh.m_Subs.Append() = CSub();
    Make(mesh.m_Subs.Append(), 4, 4, c.indices);
    EXPECT_EQ(mesh.Verify(), c.want);
  }
}

TEST(MeshEditing, OptimizeWeldsEqualVerticesAndKeepsTheTriangles) {
  CSub sub;
  Make(sub, 8, 6, {0, 1, 2, 3, 2, 1, 4, 5, 0});
  // Vertex 3 and 5 repeat the bytes of vertices 0 and 2.
  unsigned char* v = sub.m_VB.m_Data.Data();
  // After the copies the triangles are (0, 1, 2), (0, 2, 1) and (4, 2, 0) in terms of distinct
  // vertices. Four vertices remain, and the first two triangles differ only in winding, so both
  // must survive.
  std::memcpy(v + 3 * 8, v + 0 * 8, 8);
  std::memcpy(v + 5 * 8, v + 2 * 8, 8);
  const std::vector<Bytes> before = Triangles(sub);
  sub.Optimize();
  EXPECT_EQ(sub.m_VertexCount, 4u);
  EXPECT_EQ(sub.m_TriangleCount, 3u);
  EXPECT_EQ(sub.m_VB.m_Type, 1u);
  EXPECT_EQ(Triangles(sub), before);
  // Vertices are in the order of first use by the reordered list.
  const std::vector<unsigned short> indices = IndexList(sub);
  // Holds the lowest number not used so far. 0, 1, 2, 0, 3 passes; 0, 2 fails, because vertex 2
  // would be used before vertex 1.
  unsigned short next = 0;
  for (unsigned short i : indices) {
    ASSERT_LE(i, next);
    if (i == next) ++next;
  }
  // Optimising again changes nothing.
  const Bytes vertices = VertexBytes(sub);
  sub.Optimize();
  EXPECT_EQ(VertexBytes(sub), vertices);
  EXPECT_EQ(IndexList(sub), indices);
}

TEST(MeshEditing, ReplicateUnderTransforms) {
  CRXGraphics_Mesh mesh;
  tzmodels::AddBoxSub(mesh, D3DXVECTOR3(0, 0, 0), 0.5f, 0);
  CSub& sub = mesh.m_Subs.Data()[0];
  const Bytes original = VertexBytes(sub);
  const std::vector<unsigned short> indices = IndexList(sub);
  // n = 1 with the identity: only the colours change.
  D3DXMATRIX one;
  D3DXMatrixIdentity(&one);
  // One colour for each of the box's 24 vertices, all equal, so this step does not depend on which
  // entry a vertex takes.
  std::vector<DWORD> colours(24, 0x11223344);
  EXPECT_EQ(sub.Temp_More(1, &one, colours.data()), 1);
  Bytes want = original;
  // The colour sits at byte 24 of the 36-byte vertex, after the position at 0 and the normal at
  // 12.
  for (int j = 0; j < 24; ++j) std::memcpy(&want[j * 36 + 24], &colours[0], 4);
  EXPECT_EQ(VertexBytes(sub), want);
  EXPECT_EQ(IndexList(sub), indices);
  // n = 2: the second copy moved, its indices past the first copy's vertices, colours
  // from entry n * i + j.
  D3DXMATRIX two[2];
  D3DXMatrixIdentity(&two[0]);
  D3DXMatrixTranslation(&two[1], 10, 0, 0);
  std::vector<DWORD> palette(48);
  // Each entry holds its own number, so a colour read back tells which entry it came from: vertex
  // 5 of the second copy gives 2 * 1 + 5 = 7.
  for (DWORD k = 0; k < 48; ++k) palette[k] = k;
  EXPECT_EQ(sub.Temp_More(2, two, palette.data()), 1);
  EXPECT_EQ(sub.m_VertexCount, 48u);
  EXPECT_EQ(sub.m_TriangleCount, 24u);
  const Bytes after = VertexBytes(sub);
  for (int j = 0; j < 24; ++j) {
    float x0, x1;
    DWORD c1;
    std::memcpy(&x0, &after[j * 36], 4);
    std::memcpy(&x1, &after[(24 + j) * 36], 4);
    std::memcpy(&c1, &after[(24 + j) * 36 + 24], 4);
    EXPECT_FLOAT_EQ(x1, x0 + 10.0f);
    EXPECT_EQ(c1, 2u + j);
    EXPECT_EQ(Bytes(after.begin() + (24 + j) * 36 + 12, after.begin() + (24 + j) * 36 + 24),
              Bytes(original.begin() + j * 36 + 12, original.begin() + j * 36 + 24));  // normals kept
  }
  const std::vector<unsigned short> doubled = IndexList(sub);
  // Box indices are 16-bit numbers into one shared vertex buffer, so the second copy's must skip
  // the 24 vertices of the first: index 3 becomes 27.
  for (size_t k = 0; k < indices.size(); ++k) EXPECT_EQ(doubled[indices.size() + k], indices[k] + 24);
  // Another layout is left alone.
  CSub skin;
  Make(skin, 56, 3, {0, 1, 2});
  // The result is 1 here too, so it does not tell a caller whether copies were made; the vertex
  // count does.
  EXPECT_EQ(skin.Temp_More(2, two, palette.data()), 1);
  EXPECT_EQ(skin.m_VertexCount, 3u);
}

TEST(MeshEditing, MergeIntoAnEmptySubMeshTakesTheOthersGeometry) {
  CSub other;
  Make(other, 8, 3, {0, 1, 2});
  other.m_Mode = 3;
  other.m_Node = 5;
  other.m_pMaterial = Material(L"fx/mesh");
  other.m_pMaterial->m_UVTrans = D3DXVECTOR2(2.5f, 0.0f);
  CSub into;
  into.m_pMaterial = Material(L"old");
  // With an empty converter the vertices are copied as they are. Stride, mode and material come
  // from the other sub-mesh, but the node does not: it is 0 and not 5.
  EXPECT_EQ(into.Temp_Merge(&other, CRXGraphics_Mesh::Converter()), 1);
  EXPECT_EQ(into.m_Stride, 8u);
  EXPECT_EQ(VertexBytes(into), VertexBytes(other));
  EXPECT_EQ(IndexList(into), IndexList(other));
  EXPECT_EQ(into.m_Mode, 3u);
  EXPECT_EQ(into.m_Node, 0u);
  ASSERT_NE(into.m_pMaterial, nullptr);
  // The target gets its own copy of the material, so changing or releasing one sub-mesh leaves the
  // other's alone.
  EXPECT_NE(into.m_pMaterial, other.m_pMaterial);
  EXPECT_TRUE(*into.m_pMaterial == *other.m_pMaterial);
  // A second merge appends, with its indices moved past the vertices there, and the
  // converter makes the new vertices.
  int calls = 0;
  // The converter is called once for the whole appended block, with the stride and vertex count,
  // and not once per vertex. Inverting the bytes makes its work visible.
  EXPECT_EQ(into.Temp_Merge(&other,
                            [&calls](unsigned char* to, const unsigned char* from, DWORD stride, DWORD count) {
                              ++calls;
                              for (DWORD i = 0; i < stride * count; ++i) to[i] = static_cast<unsigned char>(~from[i]);
                            }),
            1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(into.m_VertexCount, 6u);
  EXPECT_EQ(IndexList(into), (std::vector<unsigned short>{0, 1, 2, 3, 4, 5}));
  // Byte 24 is the first byte of the fourth vertex, 3 * 8. The source byte is 0, so 0xFF is
  // expected; the cast is needed because ~ works on int and would give -1.
  EXPECT_EQ(VertexBytes(into)[24], static_cast<unsigned char>(~VertexBytes(other)[0]));
}

TEST(MeshEditing, MeshMergeMatchesSubMeshesByStrideModeAndMaterial) {
  CRXGraphics_Mesh into;
  CRXGraphics_Mesh other;
  for (int k = 0; k < 3; ++k) {
    CSub& sub = other.m_Subs.Append();
    sub = CSub();
    Make(sub, 8, 3, {0, 1, 2});
    sub.m_Mode = k == 2 ? 1 : 0;  // the third differs by its mode
    // Each sub-mesh has its own material object, so the first two can join only if materials are
    // compared by contents.
    sub.m_pMaterial = Material(L"fx/mesh");
  }
  into.Temp_Merge(&other, CRXGraphics_Mesh::Converter());
  EXPECT_EQ(into.m_Name, L"Merge");
  EXPECT_EQ(into.m_Node, 0u);
  ASSERT_EQ(into.m_Subs.Size(), 2u);
  // Merged sub-meshes are named by their position. The first holds 3 + 3 vertices, and the one
  // with the other mode gets a place of its own.
  EXPECT_EQ(into.m_Subs.Data()[0].m_Name, L"0");
  EXPECT_EQ(into.m_Subs.Data()[0].m_VertexCount, 6u);
  EXPECT_EQ(into.m_Subs.Data()[1].m_Name, L"1");
  EXPECT_EQ(into.m_Subs.Data()[1].m_Mode, 1u);
}

TEST(MeshEditing, CompositeMergeNeedsOneMeshAndOneFrame) {
  CRXGraphics_C box;
  tzmodels::BuildBox(box);
  CRXGraphics_A twoFrames;
  tzmodels::BuildStripAnimation(twoFrames, false);
  CRXGraphics_A oneFrame;
  tzmodels::BuildBoxAnimation(oneFrame, D3DXVECTOR3(0, 0, 0), 0.5f);
  CRXGraphics_C into;
  // 0 means refused and 1 merged. A refusal must leave the target without meshes and the source
  // with its 24 vertices, since both are used again below.
  EXPECT_EQ(into.Temp_Merge(&box, &twoFrames, CRXGraphics_Mesh::Converter()), 0);
  EXPECT_EQ(into.m_Meshes.Size(), 0u);
  EXPECT_EQ(box.m_Meshes.Data()[0].m_Subs.Data()[0].m_VertexCount, 24u);
  CRXGraphics_C strip;  // a composite with bones is refused as the source
  tzmodels::BuildStrip(strip);
  EXPECT_EQ(into.Temp_Merge(&strip, nullptr, CRXGraphics_Mesh::Converter()), 0);
  EXPECT_EQ(into.Temp_Merge(&box, &oneFrame, CRXGraphics_Mesh::Converter()), 1);
  ASSERT_EQ(into.m_Meshes.Size(), 1u);
  EXPECT_EQ(into.m_Meshes.Data()[0].m_Name, L"Merge");
  EXPECT_EQ(into.m_Meshes.Data()[0].m_Subs.Data()[0].m_VertexCount, 24u);
  // A null animation is accepted. The box matches the sub-mesh already there, so its 24 vertices
  // are appended and no second one is made.
  EXPECT_EQ(into.Temp_Merge(&box, nullptr, CRXGraphics_Mesh::Converter()), 1);
  EXPECT_EQ(into.m_Meshes.Data()[0].m_Subs.Data()[0].m_VertexCount, 48u);
  into.m_Loaded = 1;  // a composite that has loaded is not a merge target
  EXPECT_EQ(into.Temp_Merge(&box, nullptr, CRXGraphics_Mesh::Converter()), 0);
}

TEST(Bones, NamesAreStoredAsNBytesForNCharacters) {
  CRXGraphics_Bone bone;
  bone.m_Name = L"Bip01";
  const Bytes bytes = Written([&](FILE* f) { bone.Save(f); });
  // The count says 5 characters, but only 5 bytes follow where two-byte characters would need 10,
  // so the name ends in the middle, at the low byte of its third character.
  EXPECT_EQ(bytes, (Bytes{5, 0, 0, 0, 'B', 0, 'i', 0, 'p'}));
  CRXGraphics_Bone back;
  MemoryFile memory(bytes);
  ASSERT_TRUE(back.Load(&memory.file));
  // The length is passed because the name contains zeros, at which a plain string constructor
  // would stop.
  EXPECT_EQ(back.m_Name, std::wstring(L"Bip\0\0", 5));
  // The last character cut to its low byte.
  CRXGraphics_Bone wide;
  wide.m_Name = std::wstring(L"\x4E2D\x6587\x5B57");
  MemoryFile cut(Written([&](FILE* f) { wide.Save(f); }));
  ASSERT_TRUE(back.Load(&cut.file));
  // Three bytes are stored: 2D 4E for the first character and 87, the low byte of 0x6587. The
  // third character must be 0 although this bone still held 'p' there from the load before.
  EXPECT_EQ(back.m_Name, std::wstring(L"\x4E2D\x0087\0", 3));
  // Promises 9 bytes and holds one, so the load has to fail instead of padding the name with
  // zeros.
  MemoryFile shortFile(Bytes{9, 0, 0, 0, 'x'});
  EXPECT_FALSE(back.Load(&shortFile.file));
}

}  // namespace
