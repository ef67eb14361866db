// Node-tree models: the ".a3" reader and writer (the round trip in mode 0, the reduced
// modes, refused files with their diagnostic), and the instance's pose: frame choice,
// hierarchy, clamping, blending and picking boxes.
#include <cfloat>
#include <climits>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "ModelGen.h"
#include "RXGraphics_A.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_TrackSet.h"
#include "test_graphics_models_support.h"

namespace {

using namespace tzmt;

D3DXMATRIX Identity() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

D3DXMATRIX Move(float x) {
  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, x, 0.0f, 0.0f);
  return m;
}

Bytes Saved(CRXGraphics_A& a, DWORD mode) {
  // ctest runs each test as its own process in one folder: a name of this process's own.
  const std::string path = "saved-" + std::to_string(::getpid()) + ".a3";
  EXPECT_EQ(a.Save(tzp::Utf8ToWide(path).c_str(), mode), 1);
  Bytes bytes = ReadFile(path);
  std::remove(path.c_str());
  return bytes;
}

// Parses the bytes as the loader would: true when the model became loaded.
bool Parse(CRXGraphics_A& a, const Bytes& bytes, int* threadCalls = nullptr) {
  MemoryFile memory(bytes);
  if (threadCalls != nullptr) a.m_ThreadCallback = [threadCalls](CRXGraphics_A*) { ++*threadCalls; };
  a.Callback_Thread(&memory.file);
  a.Callback_Process(&memory.file);
  return a.m_Loaded != 0;
}

// One bone per frame count given, all children of the root; bone k moves by its frame.
void Bones(CRXGraphics_A& a, int first, int last, std::vector<int> frames) {
  a.Release();
  a.m_FirstFrame = first;
  a.m_LastFrame = last;
  const DWORD root = a.m_Tree.Append(CRXGraphics_A::msc_dwRoot, L"", CRXGraphics_A::msc_dwRoot);
  for (size_t k = 0; k < frames.size(); ++k) {
    CRXGraphics_A::CNode& node = a.m_Nodes.Append();
    node = CRXGraphics_A::CNode();
    node.m_Name = L"b" + std::to_wstring(k);
    node.m_pTrackSet = CRXGraphics_A::CNode::NewTrackSet(0);
    for (int f = 0; f < frames[k]; ++f) node.m_pTrackSet->m_Matrices.push_back(Move(static_cast<float>(f)));
    a.m_Tree.Append(root, node.m_Name, static_cast<DWORD>(k));
  }
  a.m_Loaded = 1;
}

// An instance over a model that the test owns (no resource manager).
struct Instance {
  explicit Instance(CRXGraphics_A& a) { ra.m_pA = &a; }
  ~Instance() { ra.m_pA = nullptr; }
  float X(DWORD node) { return ra.m_Matrices.Data()[node]._41; }
  CRXGraphics_RA ra;
};

// Node records of a hand-made file: (type, name) with no frames and an identity bind.
Bytes Nodes(std::initializer_list<std::pair<DWORD, const wchar_t*>> nodes) {
  Bytes out;
  PutU32(out, 0);
  PutU32(out, 1);
  PutU32(out, static_cast<DWORD>(nodes.size()));
  for (const auto& node : nodes) {
    PutU32(out, node.first);
    PutName(out, node.second);
    PutU32(out, 0);                                 // no matrices
    if (node.first == 1 || node.first == 2) PutU32(out, 0);  // no boxes
    Put(out, Identity());
  }
  return out;
}
void Entry(Bytes& out, const wchar_t* name, DWORD index, DWORD children) {
  PutName(out, name);
  PutU32(out, index);
  PutU32(out, children);
}

TEST(NodeTreeModel, RoundTripInModeZeroKeepsNodesTreeAndFrames) {
  CRXGraphics_A a;
  tzmodels::BuildStripAnimation(a, true);
  const Bytes bytes = Saved(a, 0);
  CRXGraphics_A back;
  int threadCalls = 0;
  ASSERT_TRUE(Parse(back, bytes, &threadCalls));
  EXPECT_EQ(threadCalls, 1);
  EXPECT_EQ(back.m_FirstFrame, 0);
  EXPECT_EQ(back.m_LastFrame, 2);
  ASSERT_EQ(back.m_Nodes.Size(), 4u);
  for (DWORD i = 0; i < 4; ++i) {
    const CRXGraphics_A::CNode& want = a.m_Nodes.Data()[i];
    const CRXGraphics_A::CNode& got = back.m_Nodes.Data()[i];
    EXPECT_EQ(got.m_Type, want.m_Type);
    EXPECT_EQ(got.m_Name, want.m_Name);
    EXPECT_EQ(std::memcmp(&got.m_Bind, &want.m_Bind, sizeof(D3DXMATRIX)), 0);
    ASSERT_NE(got.m_pTrackSet, nullptr);
    ASSERT_EQ(got.m_pTrackSet->m_Matrices.size(), want.m_pTrackSet->m_Matrices.size());
    EXPECT_EQ(std::memcmp(got.m_pTrackSet->m_Matrices.data(), want.m_pTrackSet->m_Matrices.data(),
                          want.m_pTrackSet->m_Matrices.size() * sizeof(D3DXMATRIX)),
              0);
  }
  EXPECT_NE(dynamic_cast<CRXGraphics_MeshTrackSet*>(back.m_Nodes.Data()[2].m_pTrackSet), nullptr);
  EXPECT_EQ(dynamic_cast<CRXGraphics_MeshTrackSet*>(back.m_Nodes.Data()[2].m_pTrackSet)->m_Boxes.size(), 2u);
  ASSERT_EQ(back.m_Tree.Size(), 5u);
  const DWORD parents[5] = {CRXGraphics_A::msc_dwRoot, 0, 1, 0, 0};
  const DWORD indices[5] = {CRXGraphics_A::msc_dwRoot, 0, 1, 2, 3};
  for (DWORD e = 0; e < 5; ++e) {
    EXPECT_EQ(back.m_Tree.m_Entries[e].m_Parent, parents[e]) << e;
    EXPECT_EQ(back.m_Tree.m_Entries[e].second, indices[e]) << e;
  }
  EXPECT_EQ(back.m_Tree.m_Entries[2].first, L"Bone02");
  // And it writes the same bytes again.
  EXPECT_EQ(Saved(back, 0), bytes);
}

TEST(NodeTreeModel, ReducedModesChangeOnlyNamesAndTrackSets) {
  CRXGraphics_A a;
  Bones(a, 0, 1, {1});
  a.m_Nodes.Data()[0].m_Name = L"é";
  a.m_Tree.m_Entries[1].first = L"é";
  const Bytes one = Saved(a, 1);
  // frames, count, type, name as 2 UTF-8 bytes, 1 matrix without its frame number, bind,
  // then the root (empty name) and the bone entry.
  Bytes want;
  PutU32(want, 0);
  PutU32(want, 1);
  PutU32(want, 1);
  PutU32(want, 0);
  PutU32(want, 2);
  want.push_back(0xC3);
  want.push_back(0xA9);
  PutU32(want, 1);
  Put(want, Move(0.0f));
  Put(want, Identity());
  PutU32(want, 0);
  PutU32(want, CRXGraphics_A::msc_dwRoot);
  PutU32(want, 1);
  PutU32(want, 2);
  want.push_back(0xC3);
  want.push_back(0xA9);
  PutU32(want, 0);
  PutU32(want, 0);
  EXPECT_EQ(one, want);
  // Mode 2: no name fields, the track set's count alone.
  const Bytes two = Saved(a, 2);
  EXPECT_EQ(two.size(), 12u + 4 + 4 + 64 + 8 + 8);
}

TEST(NodeTreeModel, MalformedTreesAreRefusedWithTheirDiagnostic) {
  struct Case {
    const char* what;
    Bytes bytes;
    const char* line;  // the diagnostic, or null for none
  };
  std::vector<Case> cases;
  {
    Bytes b = Nodes({{0, L"a"}});
    Entry(b, L"a", 0, 0);  // a first entry that is not the root has no parent
    cases.push_back({"no parent", b, "dwlen 1 first a second 0 TreeSize 0\n"});
  }
  {
    Bytes b = Nodes({{0, L"a"}});
    Entry(b, L"", CRXGraphics_A::msc_dwRoot, 1);
    Entry(b, L"r", CRXGraphics_A::msc_dwRoot, 0);  // a second root
    cases.push_back({"second root", b, "dwlen 1 first r second -1 TreeSize 1\n"});
  }
  {
    Bytes b = Nodes({{0, L"a"}});
    Entry(b, L"", CRXGraphics_A::msc_dwRoot, 1);
    Entry(b, L"xy", 5, 0);  // no node 5
    cases.push_back({"index past the nodes", b, "dwlen 2 first xy second 5 TreeSize 1\n"});
  }
  {
    Bytes b = Nodes({{0, L"a"}});
    Entry(b, L"", CRXGraphics_A::msc_dwRoot, 1);
    Entry(b, L"a", 1, 0);  // the node count itself
    cases.push_back({"index at the node count", b, "dwlen 1 first a second 1 TreeSize 1\n"});
  }
  {
    Bytes b = Nodes({{5, L"a"}});  // no track set of type 5
    Entry(b, L"", CRXGraphics_A::msc_dwRoot, 0);
    cases.push_back({"node type 5", b, nullptr});
  }
  {
    Bytes b = Nodes({{0, L"a"}});
    Entry(b, L"", CRXGraphics_A::msc_dwRoot, 1000000);  // children the file cannot hold
    cases.push_back({"child count", b, nullptr});
  }
  for (const Case& c : cases) {
    std::remove("treeload.txt");
    CRXGraphics_A a;
    int threadCalls = 0;
    EXPECT_FALSE(Parse(a, c.bytes, &threadCalls)) << c.what;
    EXPECT_EQ(threadCalls, 0) << c.what;
    EXPECT_EQ(a.m_Nodes.Size(), 0u) << c.what;
    EXPECT_EQ(a.m_Tree.Size(), 0u) << c.what;
    const Bytes log = ReadFile("treeload.txt");
    EXPECT_EQ(std::string(log.begin(), log.end()), c.line != nullptr ? c.line : "") << c.what;
    // An instance over the refused model builds nothing.
    Instance instance(a);
    instance.ra.Build(1.0, 1.0 / 30, INT_MAX, INT_MAX);
    EXPECT_EQ(instance.ra.m_Matrices.Size(), 0u) << c.what;
  }
  // A well-formed tree of the same nodes loads.
  Bytes good = Nodes({{0, L"a"}});
  Entry(good, L"", CRXGraphics_A::msc_dwRoot, 1);
  Entry(good, L"a", 0, 0);
  CRXGraphics_A a;
  EXPECT_TRUE(Parse(a, good));
}

TEST(NodeTreeModel, EveryCutOfAFileIsRefusedWithoutReadingPastIt) {
  CRXGraphics_A a;
  tzmodels::BuildStripAnimation(a, false);
  const Bytes bytes = Saved(a, 0);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    CRXGraphics_A back;
    EXPECT_FALSE(Parse(back, Bytes(bytes.begin(), bytes.begin() + cut))) << cut;
  }
  // A huge node count in a short file allocates nothing.
  Bytes huge;
  PutU32(huge, 0);
  PutU32(huge, 1);
  PutU32(huge, 0xFFFFFFF0);
  CRXGraphics_A back;
  EXPECT_FALSE(Parse(back, huge));
}

TEST(NodeTreeModel, QueryGivesTheFirstNodeOfAName) {
  CRXGraphics_A a;
  Bones(a, 0, 1, {1, 1, 1});
  a.m_Nodes.Data()[2].m_Name = L"b0";
  EXPECT_EQ(a.Query(L"b0"), 0u);
  EXPECT_EQ(a.Query(L"b1"), 1u);
  EXPECT_EQ(a.Query(L"B1"), CRXGraphics_A::msc_dwRoot);
  EXPECT_EQ(a.Query(L"none"), CRXGraphics_A::msc_dwRoot);
}

TEST(NodeTreeInstance, FrameFollowsTimeOverTheLoop) {
  CRXGraphics_A a;
  Bones(a, 0, 10, {10});
  Instance i(a);
  const double ft = 1.0 / 30;
  i.ra.Build(0.4, ft, 0, 10);
  EXPECT_EQ(i.ra.m_Frame, 2.0f);
  EXPECT_EQ(i.X(0), 2.0f);
  i.ra.Build(0.35, ft, 0, 10);  // 0.35 mod 0.333... = 0.0166...
  EXPECT_EQ(i.ra.m_Frame, 0.0f);
  EXPECT_EQ(i.X(0), 0.0f);
  // INT_MAX for both takes the model's range.
  i.ra.Build(0.4, ft, INT_MAX, INT_MAX);
  EXPECT_EQ(i.ra.m_Frame, 2.0f);
  // first = last: always the first frame.
  for (double t : {0.0, 0.2, 7.7}) {
    i.ra.Build(t, ft, 4, 4);
    EXPECT_EQ(i.ra.m_Frame, 4.0f) << t;
    EXPECT_EQ(i.X(0), 4.0f) << t;
  }
}

TEST(NodeTreeInstance, FramesBeyondANodesMatricesUseItsLast) {
  CRXGraphics_A a;
  Bones(a, 0, 10, {3, 0});
  Instance i(a);
  i.ra.Build(7.0 / 30 + 0.001, 1.0 / 30, 0, 10);
  EXPECT_EQ(i.ra.m_Frame, 7.0f);
  EXPECT_EQ(i.X(0), 2.0f);
  // A node without matrices keeps the inverse of its bind matrix.
  a.m_Nodes.Data()[1].m_Bind = Move(3.0f);
  i.ra.Build(0.001, 1.0 / 30, 0, 10);
  EXPECT_EQ(i.X(1), -3.0f);
}

TEST(NodeTreeInstance, TheSameFrameIsNotBuiltTwice) {
  CRXGraphics_A a;
  Bones(a, 0, 10, {10});
  Instance i(a);
  i.ra.Build(0.4, 1.0 / 30, 0, 10);
  i.ra.m_Matrices.Data()[0]._41 = 99.0f;
  i.ra.Build(0.41, 1.0 / 30, 0, 10);  // still frame 2
  EXPECT_EQ(i.X(0), 99.0f);
  i.ra.SetMerge(0.5);
  i.ra.Build(0.42, 1.0 / 30, 0, 10);  // a blend runs, the frame is the same
  EXPECT_EQ(i.X(0), 99.0f);
}

TEST(NodeTreeInstance, BlendFromThePoseLastBuilt) {
  CRXGraphics_A a;
  Bones(a, 0, 10, {10});
  Instance i(a);
  const double ft = 1.0 / 30;
  i.ra.Build(0.1 + 0.001, ft, 0, 10);  // frame 3
  ASSERT_EQ(i.X(0), 3.0f);
  i.ra.SetMerge(0.5);
  i.ra.Build(10.0, ft, 0, 10);  // frame 0, weight 0: the starting pose
  EXPECT_EQ(i.ra.m_Frame, 0.0f);
  EXPECT_FLOAT_EQ(i.X(0), 3.0f);
  EXPECT_EQ(i.ra.m_MergeStart, 10.0);
  i.ra.Build(10.25, ft, 0, 10);  // frame 7, half and half
  EXPECT_EQ(i.ra.m_Frame, 7.0f);
  EXPECT_FLOAT_EQ(i.X(0), 5.0f);
  i.ra.Build(10.6, ft, 0, 10);  // frame 8, the blend has ended
  EXPECT_EQ(i.ra.m_Frame, 8.0f);
  EXPECT_FLOAT_EQ(i.X(0), 8.0f);
  EXPECT_EQ(i.ra.m_MergeTime, 0.0);
  EXPECT_EQ(i.ra.m_MergeStart, DBL_MAX);
  // SetMerge before the model has loaded does nothing.
  a.m_Loaded = 0;
  i.ra.SetMerge(1.0);
  EXPECT_EQ(i.ra.m_MergeTime, 0.0);
}

TEST(NodeTreeInstance, TheStripsBonesPlaceItsVertices) {
  CRXGraphics_A a;
  tzmodels::BuildStripAnimation(a, false);
  Instance i(a);
  for (int frame = 0; frame < 2; ++frame) {
    i.ra.Build(frame / 30.0 + 0.001, 1.0 / 30, INT_MAX, INT_MAX);
    ASSERT_EQ(i.ra.m_Frame, static_cast<float>(frame));
    for (const tzmodels::StripVertex& v : tzmodels::StripVertices()) {
      D3DXVECTOR3 skinned(0, 0, 0);
      for (int k = 0; k < 4; ++k) {
        D3DXVECTOR3 p;
        D3DXVec3TransformCoord(&p, &v.pos, &i.ra.m_Matrices.Data()[v.indices[k]]);
        skinned += p * v.weights[k];
      }
      const D3DXVECTOR3 want = tzmodels::StripPose(v, frame);
      EXPECT_NEAR(skinned.x, want.x, 1e-5f) << frame;
      EXPECT_NEAR(skinned.y, want.y, 1e-5f) << frame;
    }
  }
}

TEST(NodeTreeInstance, BoxesOfMeshNodesStopAtTheBones) {
  CRXGraphics_A a;
  tzmodels::BuildStripAnimation(a, true);
  Instance i(a);
  CRXKernel_Vector<CRXGraphics_OBB> boxes;
  i.ra.Temp_OBBs(&boxes, 0);
  EXPECT_EQ(boxes.Size(), 0u);  // nothing built yet
  i.ra.Build(0.001, 1.0 / 30, INT_MAX, INT_MAX);
  i.ra.Temp_OBBs(&boxes, 1);
  // Nodes from the last down: the box (node 3), the strip (node 2), then bone 1 stops it.
  ASSERT_EQ(boxes.Size(), 2u);
  EXPECT_FLOAT_EQ(boxes.Data()[0].m_Corners[0].x, 1.0f);
  EXPECT_FLOAT_EQ(boxes.Data()[1].m_Corners[0].x, -1.0f);
  // Bones first, as the files hold them: ALL sees no more here; with a mesh before a bone
  // it goes on past the bone.
  std::swap(a.m_Nodes.Data()[0].m_Type, a.m_Nodes.Data()[2].m_Type);
  std::swap(a.m_Nodes.Data()[0].m_pTrackSet, a.m_Nodes.Data()[2].m_pTrackSet);
  i.ra.Temp_OBBs(&boxes, 0);
  EXPECT_EQ(boxes.Size(), 1u);
  i.ra.Temp_OBBs_ALL(&boxes, 0);
  EXPECT_EQ(boxes.Size(), 2u);
}

}  // namespace
