// Movement paths: the two point packings, lengths, and reading a received path.
#include <gtest/gtest.h>

#include <d3dx9math.h>

#include <cmath>
#include <vector>

#include "VLMCommon_Msg_Path.h"
#include "VLMCommon_Msg_PathRead.h"
#include "VLMCommon_PathCmd.h"
#include "test_msg_support.h"

namespace {

using vlmt::V;

// Builds movement paths point by point and checks both their bytes and what is read back from
// them. PushPoint packs a point and Fill_P then sets the length, so a test pushes first, fills
// second and takes the bytes last. A client point is two WORDs of hundredths; a server point is
// one DWORD, the hundredths of x times 100000 plus those of z. Both messages take 13 bytes plus 4
// per point. Cut messages go through GetCorners, ReadServerPath and QueueServerPath, which must
// agree on the corners.
TEST(MsgPath, ClientPackingTruncatesHundredthsAndWraps) {
  // The float 1.15f lies just below 1.15, so truncating gives 114. Values outside a WORD wrap
  // modulo 65536: 700.0 becomes 70000 - 65536 = 4464, and -1.0 becomes 65536 - 100 = 65436.
  struct Case {
    float x;
    WORD hundredths;
    float decoded;
  } const cases[] = {
      {0.0f, 0, 0.0f},          {1.15f, 114, 1.14f},       {12.34f, 1234, 12.34f}, {56.78f, 5677, 56.77f},
      {655.35f, 65534, 655.34f}, {655.36f, 65535, 655.35f}, {700.0f, 4464, 44.64f},  {-0.01f, 0, 0.0f},
      {-1.0f, 65436, 654.36f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    CVLMCommon_Msg_C2G_Path_Player path;
    ASSERT_TRUE(path.PushPoint(c.x, 1.0f));
    path.Fill_P(5, 4.5f);
    const std::vector<BYTE> bytes = vlmt::Wire(path);
    ASSERT_EQ(17u, bytes.size());
    EXPECT_EQ(c.hundredths, vlmt::Read<WORD>(bytes, 13));
    EXPECT_EQ(100, vlmt::Read<WORD>(bytes, 15));
    // Three entries go in and one comes out: the client's GetCorners replaces what the vector
    // held.
    std::vector<CVLMCommon_Msg_Vector3> corners(3);
    path.GetCorners(corners);
    ASSERT_EQ(1u, corners.size());
    EXPECT_FLOAT_EQ(c.decoded, corners[0].x);
    EXPECT_FLOAT_EQ(1.0f, corners[0].z);
  }
}

TEST(MsgPath, ServerPackingRoundsToAFloatFirst) {
  // Here 1.15f * 100 is rounded to the nearest float, 115.0f, before it becomes an integer, so it
  // gives 115 where the client packing gives 114. A z of 1000 is 100000 hundredths and carries
  // into x: 300 * 100000 + 100000 reads back as x 3.01, z 0.
  struct Case {
    float x;
    float z;
    DWORD packed;
    float dx;
    float dz;
  } const cases[] = {
      {1.15f, 0.0f, 115u * 100000u, 1.15f, 0.0f},
      {12.34f, 56.78f, 1234u * 100000u + 5678u, 12.34f, 56.78f},
      {3.0f, 1000.0f, 301u * 100000u, 3.01f, 0.0f},  // z must stay below 1000
      {0.0f, 999.99f, 99999u, 0.0f, 999.99f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    CVLMCommon_Msg_G2C_Path_NPC path;
    ASSERT_TRUE(path.PushPoint(c.x, c.z));
    path.Fill_P(42, 3.0f);
    const std::vector<BYTE> bytes = vlmt::Wire(path);
    ASSERT_EQ(17u, bytes.size());
    EXPECT_EQ(524, vlmt::Read<WORD>(bytes, 0));
    EXPECT_EQ(42u, vlmt::Read<DWORD>(bytes, 4));
    EXPECT_EQ(c.packed, vlmt::Read<DWORD>(bytes, 13));
    std::vector<CVLMCommon_Msg_Vector3> corners;
    path.GetCorners(corners);
    ASSERT_EQ(1u, corners.size());
    EXPECT_NEAR(c.dx, corners[0].x, 1e-4);
    EXPECT_EQ(0.0f, corners[0].y);
    EXPECT_NEAR(c.dz, corners[0].z, 1e-4);
  }
}

TEST(MsgPath, EmptyAndFullPaths) {
  CVLMCommon_Msg_C2G_Path_Player client;
  EXPECT_EQ(321, V(client.m_wType));
  // The constructor sets the type but leaves the length at zero until Fill_P; an empty path is
  // then the 13 fixed bytes.
  EXPECT_EQ(0, V(client.m_wLength));
  client.Fill_P(1, 4.5f);
  EXPECT_EQ(13, V(client.m_wLength));
  std::vector<CVLMCommon_Msg_Vector3> corners(2);
  client.GetCorners(corners);
  EXPECT_TRUE(corners.empty());

  CVLMCommon_Msg_G2C_Path_Player server;
  EXPECT_EQ(718, V(server.m_wType));
  server.Fill_P(1, 4.5f);
  corners.assign(2, CVLMCommon_Msg_Vector3{9.0f, 9.0f, 9.0f});
  server.GetCorners(corners);  // appends nothing, keeps what it held
  EXPECT_EQ(2u, corners.size());

  for (int i = 0; i < 100; ++i) ASSERT_TRUE(client.PushPoint(float(i), 0.5f));
  EXPECT_FALSE(client.PushPoint(1.0f, 1.0f));  // the room is full: dropped
  // Filling again after more points recomputes the length: 13 + 100 * 4 = 413. The refused point
  // is not counted.
  client.Fill_P(1, 4.5f);
  EXPECT_EQ(413, V(client.m_wLength));
  EXPECT_EQ(100, V(client.m_byCount));
  client.GetCorners(corners);
  ASSERT_EQ(100u, corners.size());
  EXPECT_FLOAT_EQ(99.0f, corners[99].x);

  for (int i = 0; i < 3; ++i) server.PushPoint(float(i), 2.0f);
  server.Fill_P(7, 2.0f);
  // The one entry held before stays in front of the three appended, so the last point pushed is at
  // index 3.
  corners.assign(1, CVLMCommon_Msg_Vector3{});
  server.GetCorners(corners);
  ASSERT_EQ(4u, corners.size());
  EXPECT_FLOAT_EQ(2.0f, corners[3].x);
}

// A received path held in exactly its bytes: the corners read stop at the room and at
// what the length holds, whatever the count byte says.
TEST(MsgPath, ReceivedCountIsBoundedByLengthAndRoom) {
  // The corners expected are the smallest of the count, the whole points in length - 13 bytes, and
  // 100. Length 25 holds (25 - 13) / 4 = 3 points, length 16 holds three bytes of a point and so
  // none, and below 13 there are none.
  struct Case {
    BYTE count;
    WORD length;
    size_t corners;
  } const cases[] = {{3, 25, 3}, {100, 25, 3}, {255, 413, 100}, {2, 413, 2}, {5, 12, 0}, {5, 16, 0}, {5, 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.count) << " in " << c.length);
    CVLMCommon_Msg_G2C_Path_NPC full;
    for (int i = 0; i < 100; ++i) full.PushPoint(1.0f, float(i));
    full.Fill_P(9, 3.0f);
    // Count and length are overwritten after Fill_P, which would otherwise make them agree with
    // the points pushed.
    full.m_byCount = c.count;
    full.m_wLength = c.length;
    std::vector<BYTE> bytes(reinterpret_cast<BYTE*>(&full), reinterpret_cast<BYTE*>(&full) + c.length);
    const vlmt::Exact<CVLMCommon_Msg_G2C_Path_NPC> server(bytes);
    std::vector<CVLMCommon_Msg_Vector3> corners;
    server->GetCorners(corners);
    EXPECT_EQ(c.corners, corners.size());

    // Read where the bytes lie: the same corners, and the speed when the fixed part came.
    D3DXVECTOR3 read[CVLMCommon_Msg_PathBase::msc_dwCountMax];
    // The speed starts at -1 so that a call that leaves it alone can be told from one that reads
    // 3. At length 16 the speed arrives although no corner does.
    float speed = -1.0f;
    ASSERT_EQ(c.corners, ReadServerPath(server.Get(), read, speed));
    EXPECT_EQ(c.length >= 13 ? 3.0f : -1.0f, speed);
    for (size_t i = 0; i < c.corners; ++i) {
      EXPECT_EQ(corners[i].x, read[i].x);
      EXPECT_EQ(0.0f, read[i].y);
      EXPECT_EQ(corners[i].z, read[i].z);
    }

    // Queued straight from the bytes: the same corners and speed as one path behind what the
    // queue held (a node kept from an earlier pop takes them too); nothing when none came.
    CVLMCommon_PathCmd queue;
    const D3DXVECTOR3 nine[9] = {};
    queue.PushPath(nine, 9, 1.0f);
    queue.PushPath(nullptr, 0, 2.0f);
    // One path stays queued and one node is released. Nine points are more than the cases of 2 and
    // 3 corners bring, so the size check below would show points left over in a reused node.
    queue.Pop(queue.QueryPath());
    ASSERT_EQ(c.corners, QueueServerPath(server.Get(), queue));
    ASSERT_EQ(c.corners != 0 ? 2u : 1u, queue.Count());
    if (c.corners != 0) {
      const CVLMCommon_PathCmd_Path* last = static_cast<const CVLMCommon_PathCmd_Path*>(queue.Head()->m_pNext);
      EXPECT_EQ(3.0f, last->m_fValue);
      ASSERT_EQ(c.corners, last->m_dwCount);
      ASSERT_EQ(c.corners, last->m_vecPoints.Size());
      for (size_t i = 0; i < c.corners; ++i) {
        EXPECT_EQ(corners[i].x, last->m_vecPoints[i].x);
        EXPECT_EQ(0.0f, last->m_vecPoints[i].y);
        EXPECT_EQ(corners[i].z, last->m_vecPoints[i].z);
      }
    }

    // The same bytes are read as a client message. The packing differs, so just the number of
    // corners is compared; it also shows that the old corners were replaced and not added to.
    const vlmt::Exact<CVLMCommon_Msg_C2G_Path_Player> client(bytes);
    client->GetCorners(corners);
    EXPECT_EQ(c.corners, corners.size());
  }
  float speed = -1.0f;
  // A null message returns 0 without needing an output array, and leaves the speed as it was.
  EXPECT_EQ(0u, ReadServerPath(nullptr, nullptr, speed));
  EXPECT_EQ(-1.0f, speed);
  CVLMCommon_PathCmd queue;
  EXPECT_EQ(0u, QueueServerPath(nullptr, queue));
  EXPECT_EQ(0u, queue.Count());
}

}  // namespace
