// Keyframe tracks (the three lookups) and track sets (the binary round trip in mode 0,
// the reduced modes, and counts that claim more than the file holds).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "RXGraphics_Track.h"
#include "RXGraphics_TrackSet.h"
#include "RXKernel_AsynFile.h"
#include "RXKernel_Memory.h"

namespace {

// A loaded request over the given bytes, as the loader leaves it.
struct MemoryFile {
  // The buffer gets one byte more than the input, so there is always room for the closing zero and
  // empty input still makes a real allocation. m_dwSize leaves that extra byte out, so the zero
  // never counts as file data.
  explicit MemoryFile(const std::vector<unsigned char>& bytes) {
    file.m_pBuffer = static_cast<char*>(RX_ALLOC(bytes.size() + 1));
    if (!bytes.empty()) std::memcpy(file.m_pBuffer, bytes.data(), bytes.size());
    file.m_pBuffer[bytes.size()] = 0;
    file.m_dwSize = static_cast<DWORD>(bytes.size());
    file.m_nState = CRXKernel_AsynFile::STATE_LOADED;
  }
  CRXKernel_AsynFile file;
};

// What Save writes, through a memory stream.
template <class Set>
std::vector<unsigned char> Saved(Set& set, DWORD mode) {
  // Save only knows FILE streams, so open_memstream collects its output in a heap buffer that
  // grows as needed.
  char* data = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&data, &size);
  set.Save(stream, mode);
  // data and size are only settled once the stream is flushed or closed, so the close has to come
  // before the copy. The buffer outlives the stream and belongs to the caller, hence the free
  // below.
  std::fclose(stream);
  std::vector<unsigned char> bytes(data, data + size);
  std::free(data);
  return bytes;
}

// Appends the lowest byte first: 0x10000000 becomes 00 00 00 10.
void PutU32(std::vector<unsigned char>& out, DWORD v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// n counts floats, not bytes. Passing &m._11 with 16 copies a whole matrix, 64 bytes in row order.
void PutFloats(std::vector<unsigned char>& out, const float* f, int n) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(f);
  out.insert(out.end(), p, p + 4 * n);
}

// Each element differs from its neighbours: row i / 4, column i % 4 holds base + i, so
// Numbered(100) runs from 100 to 115 and a shifted or transposed read shows up in a comparison.
D3DXMATRIX Numbered(float base) {
  D3DXMATRIX m;
  for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = base + static_cast<float>(i);
  return m;
}

// Six consecutive values: Box(1) spans (1, 2, 3) to (4, 5, 6), so swapped corners or components
// cannot pass as equal.
CRXGraphics_AABB Box(float base) {
  CRXGraphics_AABB box;
  box.m_vMin = D3DXVECTOR3(base, base + 1, base + 2);
  box.m_vMax = D3DXVECTOR3(base + 3, base + 4, base + 5);
  return box;
}

bool SameBox(const CRXGraphics_AABB& a, const CRXGraphics_AABB& b) {
  return a.m_vMin == b.m_vMin && a.m_vMax == b.m_vMax;
}

}  // namespace

// Each output starts with a recognisable value, so a lookup that returns 0 but still writes to it
// is caught.
TEST(GraphicsTrack, EmptyTrackGivesNothingAndLeavesTheOutput) {
  CRXGraphics_Track<D3DXCOLOR> colour;
  D3DXCOLOR out(0.25f, 0.5f, 0.75f, 1.0f);
  EXPECT_EQ(colour.Get(3.0f, &out), 0);
  EXPECT_EQ(out, D3DXCOLOR(0.25f, 0.5f, 0.75f, 1.0f));
  CRXGraphics_Track<int> draw;
  int value = 7;
  EXPECT_EQ(draw.Get(0.0f, &value), 0);
  EXPECT_EQ(value, 7);
  CRXGraphics_Track<unsigned long> stepped;
  unsigned long handle = 9;
  EXPECT_EQ(stepped.Get(0.0f, &handle), 0);
  EXPECT_EQ(handle, 9u);
}

// The single key sits at 4.0 and the times fall before, on and after it. The outputs start at
// values other than the expected ones, so a lookup that writes nothing fails too.
TEST(GraphicsTrack, OneKeyHoldsForEveryTime) {
  CRXGraphics_Track<D3DXVECTOR2> uv;
  uv.m_Keys[4.0f] = D3DXVECTOR2(1.5f, -2.0f);
  CRXGraphics_Track<int> draw;
  draw.m_Keys[4.0f] = 3;
  CRXGraphics_Track<unsigned long> tile;
  tile.m_Keys[4.0f] = 11;
  for (float t : {-100.0f, 0.0f, 4.0f, 4.5f, 1e6f}) {
    D3DXVECTOR2 v;
    int d = 0;
    unsigned long c = 0;
    EXPECT_EQ(uv.Get(t, &v), 1);
    EXPECT_EQ(draw.Get(t, &d), 1);
    EXPECT_EQ(tile.Get(t, &c), 1);
    EXPECT_EQ(v, D3DXVECTOR2(1.5f, -2.0f)) << t;
    EXPECT_EQ(d, 3) << t;
    EXPECT_EQ(c, 11u) << t;
  }
}

// Between the keys the result is linear, so 2.5 of 10 gives 0.25. Times outside the keys take the
// nearest end's value and are not extrapolated.
TEST(GraphicsTrack, ColourInterpolatesAndClampsAtBothEnds) {
  CRXGraphics_Track<D3DXCOLOR> colour;
  colour.m_Keys[0.0f] = D3DXCOLOR(0, 0, 0, 0);
  colour.m_Keys[10.0f] = D3DXCOLOR(1, 1, 1, 1);
  struct Case {
    float t;
    float expected;
  } cases[] = {{5.0f, 0.5f}, {-3.0f, 0.0f}, {12.0f, 1.0f}, {0.0f, 0.0f}, {10.0f, 1.0f}, {2.5f, 0.25f}};
  for (const Case& c : cases) {
    D3DXCOLOR out;
    ASSERT_EQ(colour.Get(c.t, &out), 1);
    EXPECT_FLOAT_EQ(out.r, c.expected) << c.t;
    EXPECT_FLOAT_EQ(out.g, c.expected) << c.t;
    EXPECT_FLOAT_EQ(out.b, c.expected) << c.t;
    EXPECT_FLOAT_EQ(out.a, c.expected) << c.t;
  }
}

// Only the two keys around the time count. At 15, halfway from (10, -10) to (10, 10), the result
// is (10, 0); blending the first key with the last would give x = 7.5.
TEST(GraphicsTrack, VectorInterpolatesBetweenThreeKeys) {
  CRXGraphics_Track<D3DXVECTOR2> uv;
  uv.m_Keys[0.0f] = D3DXVECTOR2(0, 0);
  uv.m_Keys[10.0f] = D3DXVECTOR2(10, -10);
  uv.m_Keys[20.0f] = D3DXVECTOR2(10, 10);
  D3DXVECTOR2 out;
  uv.Get(15.0f, &out);
  EXPECT_FLOAT_EQ(out.x, 10.0f);
  EXPECT_FLOAT_EQ(out.y, 0.0f);
  uv.Get(2.0f, &out);
  EXPECT_FLOAT_EQ(out.x, 2.0f);
  EXPECT_FLOAT_EQ(out.y, -2.0f);
}

// The value type picks the lookup. At exactly 10 the int track already gives the new key's value,
// while the unsigned long track still gives the previous one and changes only after the key.
// Before the first key both give the first value.
TEST(GraphicsTrack, HoldingAndSteppedDifferAtAnExactKey) {
  CRXGraphics_Track<int> draw;
  draw.m_Keys[0.0f] = 1;
  draw.m_Keys[10.0f] = 0;
  CRXGraphics_Track<unsigned long> textures;
  textures.m_Keys[0.0f] = 0xA;
  textures.m_Keys[10.0f] = 0xB;
  struct Case {
    float t;
    int draw;
    unsigned long texture;
  } cases[] = {
      {-1.0f, 1, 0xA}, {0.0f, 1, 0xA}, {0.5f, 1, 0xA}, {9.9f, 1, 0xA},
      {10.0f, 0, 0xA}, {10.5f, 0, 0xB}, {100.0f, 0, 0xB},
  };
  for (const Case& c : cases) {
    int d = -1;
    unsigned long h = 0;
    EXPECT_EQ(draw.Get(c.t, &d), 1);
    EXPECT_EQ(textures.Get(c.t, &h), 1);
    EXPECT_EQ(d, c.draw) << c.t;
    EXPECT_EQ(h, c.texture) << c.t;
  }
}

TEST(GraphicsTrack, EqualityReleaseAndCopies) {
  CRXGraphics_Track<std::wstring> names;
  names.m_Keys[0.0f] = L"a.dds";
  names.m_Keys[5.0f] = L"b.dds";
  CRXGraphics_Track<std::wstring> copy(names);
  EXPECT_TRUE(copy == names);
  copy.m_Keys[5.0f] = L"c.dds";
  EXPECT_FALSE(copy == names);
  copy = names;
  EXPECT_TRUE(copy == names);
  copy.m_Keys[6.0f] = L"b.dds";
  EXPECT_FALSE(copy == names);  // a key more
  // Releasing through the base type empties the copy alone; the source keeps its two keys, so the
  // copies share no storage.
  CRXGraphics_BaseTrack<std::wstring>* base = &copy;
  base->Release();
  EXPECT_TRUE(copy.m_Keys.empty());
  EXPECT_EQ(names.m_Keys.size(), 2u);

  CRXGraphics_Track<D3DXCOLOR> a, b;
  a.m_Keys[1.0f] = D3DXCOLOR(1, 0, 0, 1);
  b.m_Keys[2.0f] = D3DXCOLOR(1, 0, 0, 1);
  EXPECT_FALSE(a == b);  // same value, another time
}

TEST(GraphicsTrackSet, MeshSetRoundTripsInMode0) {
  CRXGraphics_MeshTrackSet set;
  set.m_Matrices = {Numbered(0), Numbered(100), Numbered(200)};
  set.m_Boxes = {Box(1), Box(2)};
  const std::vector<unsigned char> bytes = Saved(set, 0);
  // A matrix count, three entries of frame number plus matrix (4 + 64), a box count, and two
  // entries of frame number plus box (4 + 24): 268 bytes.
  ASSERT_EQ(bytes.size(), 4u + 3 * 68 + 4 + 2 * 28);
  MemoryFile file(bytes);
  CRXGraphics_MeshTrackSet back;
  EXPECT_EQ(back.Load(&file.file), 1);
  ASSERT_EQ(back.m_Matrices.size(), 3u);
  EXPECT_TRUE(back.m_Matrices[2] == Numbered(200));
  ASSERT_EQ(back.m_Boxes.size(), 2u);
  EXPECT_TRUE(SameBox(back.m_Boxes[1], Box(2)));
  EXPECT_EQ(file.file.m_dwPos, file.file.m_dwSize);
  // Load appends.
  MemoryFile again(bytes);
  // The first request has been read to its end, so a second load needs a fresh one. Nothing is
  // cleared beforehand: 3 + 3 matrices and 2 + 2 boxes.
  EXPECT_EQ(back.Load(&again.file), 1);
  EXPECT_EQ(back.m_Matrices.size(), 6u);
  EXPECT_EQ(back.m_Boxes.size(), 4u);
}

TEST(GraphicsTrackSet, EmptySetsAndReducedModes) {
  CRXGraphics_PtclTrackSet empty;
  const std::vector<unsigned char> zero = Saved(empty, 0);
  // Two zero counts, one for matrices and one for boxes; an empty section still writes its count.
  EXPECT_EQ(zero, std::vector<unsigned char>(8, 0));
  MemoryFile file(zero);
  CRXGraphics_PtclTrackSet back;
  EXPECT_EQ(back.Load(&file.file), 1);
  EXPECT_TRUE(back.m_Matrices.empty());
  EXPECT_TRUE(back.m_Boxes.empty());

  CRXGraphics_MeshTrackSet mesh;
  mesh.m_Matrices = {Numbered(0), Numbered(1)};
  mesh.m_Boxes = {Box(0)};
  EXPECT_EQ(Saved(mesh, 1).size(), 4u + 2 * 64);  // matrices only, no boxes
  EXPECT_EQ(Saved(mesh, 2).size(), 4u);           // the count alone
  CRXGraphics_BoneTrackSet bone;
  bone.m_Matrices = {Numbered(5)};
  const std::vector<unsigned char> mode1 = Saved(bone, 1);
  ASSERT_EQ(mode1.size(), 68u);
  // Mode 1 drops the frame numbers, so the matrix follows directly after the four-byte count.
  EXPECT_EQ(std::memcmp(mode1.data() + 4, &bone.m_Matrices[0], 64), 0);
  // A bone set has no box section, not even a zero count, so mode 0 ends after its one entry.
  EXPECT_EQ(Saved(bone, 0).size(), 4u + 68);
}

TEST(GraphicsTrackSet, FrameNumbersAreSkippedAndOrderKept) {
  std::vector<unsigned char> bytes;
  PutU32(bytes, 3);
  // The numbers are deliberately out of order: sorting by them would put the second matrix first.
  const DWORD numbers[] = {5, 3, 9};
  for (int i = 0; i < 3; ++i) {
    PutU32(bytes, numbers[i]);
    const D3DXMATRIX m = Numbered(10.0f * i);
    PutFloats(bytes, &m._11, 16);
  }
  MemoryFile file(bytes);
  CRXGraphics_LineTrackSet set;
  EXPECT_EQ(set.Load(&file.file), 1);
  ASSERT_EQ(set.m_Matrices.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(set.m_Matrices[i] == Numbered(10.0f * i)) << i;
}

TEST(GraphicsTrackSet, CountsBeyondTheRemainingBytesReadNothingOfTheirSection) {
  // A matrix count of 2 with one entry present; a huge count; a box count too big.
  std::vector<unsigned char> shortMatrices;
  // Two entries would need 136 bytes and only 68 follow. The section is refused as a whole, so
  // even the complete first entry is not kept.
  PutU32(shortMatrices, 2);
  PutU32(shortMatrices, 0);
  const D3DXMATRIX m = Numbered(1);
  PutFloats(shortMatrices, &m._11, 16);

  std::vector<unsigned char> hugeCount;
  PutU32(hugeCount, 0xFFFFFFFFu);

  std::vector<unsigned char> shortBoxes;
  PutU32(shortBoxes, 1);
  PutU32(shortBoxes, 0);
  PutFloats(shortBoxes, &m._11, 16);
  // At 28 bytes each these boxes would need about 7.5 billion bytes, with four left in the file.
  // The product does not fit in 32 bits either, so the size check must not be done in a DWORD.
  PutU32(shortBoxes, 0x10000000u);
  PutU32(shortBoxes, 0);

  std::vector<unsigned char> truncatedCount = {1, 0};

  struct Case {
    const char* name;
    std::vector<unsigned char>* bytes;
    size_t matrices;
  } cases[] = {{"short matrices", &shortMatrices, 0},
               {"huge count", &hugeCount, 0},
               {"short boxes", &shortBoxes, 1},
               {"truncated count", &truncatedCount, 0}};
  for (const Case& c : cases) {
    MemoryFile file(*c.bytes);
    CRXGraphics_MeshTrackSet set;
    EXPECT_EQ(set.Load(&file.file), 0) << c.name;
    // A failed load is not rolled back: with short boxes, the matrix read before the bad count
    // stays in the set.
    EXPECT_EQ(set.m_Matrices.size(), c.matrices) << c.name;
    EXPECT_TRUE(set.m_Boxes.empty()) << c.name;
    // Failure also moves the position to the end, so a further read from the same request finds
    // nothing left.
    EXPECT_EQ(file.file.m_dwPos, file.file.m_dwSize) << c.name;
  }
  CRXGraphics_TrackSet plain;
  EXPECT_EQ(plain.Load(nullptr), 0);
}

TEST(GraphicsTrackSet, ReleaseOfEachKindAndCopies) {
  CRXGraphics_MeshTrackSet mesh;
  mesh.m_Matrices = {Numbered(0)};
  mesh.m_Boxes = {Box(0)};
  CRXGraphics_MeshTrackSet copy(mesh);
  // Release is called through the base type, yet mesh sets drop their boxes and particle sets keep
  // them, so the call has to dispatch to the derived class.
  CRXGraphics_TrackSet* asBase = &mesh;
  asBase->Release();
  EXPECT_TRUE(mesh.m_Matrices.empty());
  EXPECT_TRUE(mesh.m_Boxes.empty());
  EXPECT_EQ(copy.m_Matrices.size(), 1u);
  EXPECT_EQ(copy.m_Boxes.size(), 1u);

  CRXGraphics_PtclTrackSet ptcl;
  ptcl.m_Matrices = {Numbered(0)};
  ptcl.m_Boxes = {Box(0)};
  asBase = &ptcl;
  asBase->Release();
  EXPECT_TRUE(ptcl.m_Matrices.empty());
  EXPECT_EQ(ptcl.m_Boxes.size(), 1u);  // the emitter's boxes go with the destructor

  // Deleting a derived set through a base pointer is only defined if the base destructor is
  // virtual.
  CRXGraphics_TrackSet* owned = new CRXGraphics_PPtclTrackSet();
  owned->m_Matrices.push_back(Numbered(3));
  delete owned;
}
