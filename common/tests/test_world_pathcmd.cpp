// The path-command queue.
#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <vector>

#include "VLMCommon_PathCmd.h"

namespace {

typedef CVLMCommon_PathCmd_Cmd::CMD CMD;

uint32_t Arg(const CVLMCommon_PathCmd_Cmd* cmd, uint32_t i) {
  return boost::any_cast<uint32_t>(const_cast<CVLMCommon_PathCmd_Cmd*>(cmd)->m_vecArgs[i]);
}

TEST(WorldPathCmd, FrontDecidesWhatIsServed) {
  CVLMCommon_PathCmd queue;
  D3DXVECTOR3 first[2] = {D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(1, 0, 0)};
  D3DXVECTOR3 second[1] = {D3DXVECTOR3(5, 0, 5)};
  queue.PushPath(first, 2, 1.5f);
  queue.PushCmd(static_cast<CMD>(1), 3, 10u, 20u, 30u);
  queue.PushPath(second, 1, 0.0f);
  first[1].x = 99.0f;  // the node holds its own copy

  CVLMCommon_PathCmd_Path* path = queue.QueryPath();
  ASSERT_NE(nullptr, path);
  EXPECT_EQ(nullptr, queue.QueryCmd());
  EXPECT_EQ(2u, path->m_dwCount);
  EXPECT_EQ(1.0f, path->m_vecPoints[1].x);
  EXPECT_EQ(1.5f, path->m_fValue);
  queue.Pop(path);

  EXPECT_EQ(nullptr, queue.QueryPath());
  CVLMCommon_PathCmd_Cmd* cmd = queue.QueryCmd();
  ASSERT_NE(nullptr, cmd);
  EXPECT_EQ(1u, static_cast<uint32_t>(cmd->m_eCmd));
  ASSERT_EQ(3u, cmd->m_dwCount);
  EXPECT_EQ(10u, Arg(cmd, 0));
  EXPECT_EQ(30u, Arg(cmd, 2));
  queue.Pop(cmd);

  path = queue.QueryPath();
  ASSERT_NE(nullptr, path);
  EXPECT_EQ(5.0f, path->m_vecPoints[0].z);
  queue.PopAll();
  EXPECT_EQ(0u, queue.Count());
  EXPECT_EQ(nullptr, queue.QueryPath());
  EXPECT_EQ(nullptr, queue.QueryCmd());
}

// PopAll leaves the queue empty and takes for new pushes, and the nodes it took (kept for
// reuse where the allocator recycles) serve other queues whole: each queue walks its own
// nodes front to back, and a node of one is left alone by the other's Pop.
TEST(WorldPathCmd, PopAllEmptiesTheQueueForItsNextNodes) {
  for (uint32_t n : {1u, 2u, 5u}) {
    SCOPED_TRACE(n);
    CVLMCommon_PathCmd queue;
    for (uint32_t i = 0; i < n; ++i) {
      const D3DXVECTOR3 p(static_cast<float>(i), 0, 0);
      queue.PushPath(&p, 1, 0.0f);
      queue.PushCmd(static_cast<CMD>(3), 1, i);
    }
    queue.PopAll();
    EXPECT_EQ(0u, queue.Count());
    EXPECT_EQ(nullptr, queue.Head());
    CVLMCommon_PathCmd other;
    for (uint32_t i = 0; i < n + 1; ++i) {
      const D3DXVECTOR3 p(static_cast<float>(10 + i), 0, 0);
      other.PushCmd(static_cast<CMD>(9), 1, 100 + i);
      other.PushPath(&p, 1, 0.0f);
      queue.PushPath(&p, 1, 1.0f);
    }
    ASSERT_EQ(2 * (n + 1), other.Count());
    ASSERT_EQ(n + 1, queue.Count());
    queue.Pop(other.Head());  // another queue's node
    EXPECT_EQ(2 * (n + 1), other.Count());
    for (uint32_t i = 0; i < n + 1; ++i) {
      ASSERT_NE(nullptr, other.QueryCmd());
      EXPECT_EQ(100 + i, Arg(other.QueryCmd(), 0));
      other.Pop(other.QueryCmd());
      ASSERT_NE(nullptr, other.QueryPath());
      EXPECT_EQ(10.0f + i, other.QueryPath()->m_vecPoints[0].x);
      other.Pop(other.QueryPath());
      ASSERT_NE(nullptr, queue.QueryPath());
      EXPECT_EQ(1.0f, queue.QueryPath()->m_fValue);
      EXPECT_EQ(10.0f + i, queue.QueryPath()->m_vecPoints[0].x);
      queue.Pop(queue.QueryPath());
    }
    EXPECT_EQ(0u, other.Count());
    EXPECT_EQ(0u, queue.Count());
  }
}

TEST(WorldPathCmd, PopAllCmdsKeepsPathsInOrder) {
  CVLMCommon_PathCmd queue;
  D3DXVECTOR3 a(1, 0, 0), b(2, 0, 0);
  queue.PushCmd(static_cast<CMD>(8), 0);
  queue.PushPath(&a, 1, 0.0f);
  queue.PushCmd(static_cast<CMD>(3), 1, 7u);
  queue.PushCmd(static_cast<CMD>(9), 1, 8u);
  queue.PushPath(&b, 1, 0.0f);
  queue.PushCmd(static_cast<CMD>(8), 0);
  queue.PopAllCmds();
  ASSERT_EQ(2u, queue.Count());
  CVLMCommon_PathCmd_Path* path = queue.QueryPath();
  ASSERT_NE(nullptr, path);
  EXPECT_EQ(1.0f, path->m_vecPoints[0].x);
  queue.Pop(path);
  path = queue.QueryPath();
  ASSERT_NE(nullptr, path);
  EXPECT_EQ(2.0f, path->m_vecPoints[0].x);
}

TEST(WorldPathCmd, CommandWithoutArguments) {
  CVLMCommon_PathCmd queue;
  queue.PushCmd(static_cast<CMD>(8), 0);
  ASSERT_NE(nullptr, queue.QueryCmd());
  EXPECT_EQ(0u, queue.QueryCmd()->m_dwCount);
  EXPECT_EQ(0u, queue.QueryCmd()->m_vecArgs.Size());
}

// Copies own their nodes: popping or destroying one leaves the other intact (under ASan a
// shared node would be freed twice).
TEST(WorldPathCmd, CopiesAreDeep) {
  D3DXVECTOR3 a(1, 0, 0);
  CVLMCommon_PathCmd* original = new CVLMCommon_PathCmd();
  original->PushPath(&a, 1, 2.0f);
  original->PushCmd(static_cast<CMD>(2), 3, 4u, 5u, 6u);
  CVLMCommon_PathCmd copy(*original);
  CVLMCommon_PathCmd assigned;
  assigned.PushCmd(static_cast<CMD>(8), 0);
  assigned = *original;
  original->Pop(original->QueryPath());
  delete original;
  for (CVLMCommon_PathCmd* q : {&copy, &assigned}) {
    ASSERT_EQ(2u, q->Count());
    ASSERT_NE(nullptr, q->QueryPath());
    EXPECT_EQ(2.0f, q->QueryPath()->m_fValue);
    q->Pop(q->QueryPath());
    ASSERT_NE(nullptr, q->QueryCmd());
    EXPECT_EQ(6u, Arg(q->QueryCmd(), 2));
  }
  CVLMCommon_PathCmd other;
  D3DXVECTOR3 b(3, 0, 0);
  other.PushPath(&b, 1, 0.0f);
  copy.Pop(other.QueryPath());  // a node of another queue is left alone
  EXPECT_EQ(1u, other.Count());
}

// Paths shorter and longer than the node's own room hold every point, copies included, and
// so does a path queued after a longer one was popped; a resized point list keeps its first
// points and zeroes the ones it gains.
TEST(WorldPathCmd, PathsOfAnyLengthKeepTheirPoints) {
  const uint32_t room = CVLMCommon_PathCmd_Points::msc_dwInline;
  for (uint32_t n : {1u, room, room + 1, 100u}) {
    SCOPED_TRACE(n);
    std::vector<D3DXVECTOR3> points;
    for (uint32_t i = 0; i < n; ++i) points.emplace_back(static_cast<float>(i), 0.0f, static_cast<float>(2 * i));
    CVLMCommon_PathCmd queue;
    queue.PushPath(points.data(), n, 0.0f);
    const CVLMCommon_PathCmd copy(queue);
    for (const CVLMCommon_PathCmd* q : {static_cast<const CVLMCommon_PathCmd*>(&queue), &copy}) {
      const CVLMCommon_PathCmd_Path* path = q->QueryPath();
      ASSERT_NE(nullptr, path);
      ASSERT_EQ(n, path->m_vecPoints.Size());
      for (uint32_t i = 0; i < n; ++i) EXPECT_EQ(points[i], path->m_vecPoints[i]);
    }
  }
  // A long path popped and a short one queued after it (its node may be the long one's).
  {
    std::vector<D3DXVECTOR3> points(100, D3DXVECTOR3(5.0f, 5.0f, 5.0f));
    CVLMCommon_PathCmd queue;
    queue.PushPath(points.data(), 100, 1.0f);
    queue.Pop(queue.QueryPath());
    const D3DXVECTOR3 two[2] = {D3DXVECTOR3(1.0f, 0.0f, 2.0f), D3DXVECTOR3(3.0f, 0.0f, 4.0f)};
    queue.PushPath(two, 2, 2.0f);
    const CVLMCommon_PathCmd_Path* path = queue.QueryPath();
    ASSERT_NE(nullptr, path);
    EXPECT_EQ(2u, path->m_dwCount);
    EXPECT_EQ(2.0f, path->m_fValue);
    ASSERT_EQ(2u, path->m_vecPoints.Size());
    EXPECT_EQ(two[0], path->m_vecPoints[0]);
    EXPECT_EQ(two[1], path->m_vecPoints[1]);
    EXPECT_EQ(1u, queue.Count());
  }
  CVLMCommon_PathCmd_Points list;
  list.Resize(3);
  for (uint32_t i = 0; i < 3; ++i) list[i] = D3DXVECTOR3(1.0f + i, 1.0f, 1.0f);
  list.Resize(room + 5);  // onto the heap
  EXPECT_EQ(D3DXVECTOR3(3.0f, 1.0f, 1.0f), list[2]);
  EXPECT_EQ(D3DXVECTOR3(0.0f, 0.0f, 0.0f), list[room + 4]);
  list[3] = D3DXVECTOR3(9.0f, 9.0f, 9.0f);
  list.Resize(2);
  list.Resize(4);
  EXPECT_EQ(D3DXVECTOR3(2.0f, 1.0f, 1.0f), list[1]);
  EXPECT_EQ(D3DXVECTOR3(0.0f, 0.0f, 0.0f), list[3]);
}

}  // namespace
