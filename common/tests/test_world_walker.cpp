// The walker and the tracer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "VLMCommon_Trace.h"
#include "VLMCommon_Walker.h"

namespace {

const float kPi = 3.14159265f;

void ExpectAt(const CVLMCommon_Walker& w, float x, float y, float z) {
  EXPECT_NEAR(x, w.GetPos().x, 1e-4f);
  EXPECT_NEAR(y, w.GetPos().y, 1e-4f);
  EXPECT_NEAR(z, w.GetPos().z, 1e-4f);
}

// A standing walker given the path from (0, 0, 0) via (10, 0, 0) to (10, 0, 10).
CVLMCommon_Walker Corner() {
  CVLMCommon_Walker w;
  std::vector<D3DXVECTOR3> points = {D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(10, 0, 0), D3DXVECTOR3(10, 0, 10)};
  EXPECT_EQ(1, w.ChangePath(points.data(), 3, 0.0f));
  return w;
}

TEST(WorldWalker, RadianOfDirections) {
  struct Case { D3DXVECTOR3 dir; float radian; };
  const Case cases[] = {{D3DXVECTOR3(0, 0, -1), 0.0f},        {D3DXVECTOR3(-1, 0, 0), kPi / 2},
                        {D3DXVECTOR3(0, 0, 1), kPi},          {D3DXVECTOR3(1, 0, 0), 3 * kPi / 2},
                        {D3DXVECTOR3(1, 0, 1), 5 * kPi / 4},  {D3DXVECTOR3(-3, 7, -3), kPi / 4}};
  for (const Case& c : cases)
    EXPECT_NEAR(c.radian, CVLMCommon_Walker::Radian(&c.dir), 1e-5f) << c.dir.x << "," << c.dir.z;
}

TEST(WorldWalker, WalkDistanceAlongCorners) {
  CVLMCommon_Walker w = Corner();
  EXPECT_EQ(CVLMCommon_Walker::GR_WALKING, w.WalkDistance(12.0f));
  ExpectAt(w, 10, 0, 2);
  EXPECT_NEAR(kPi, w.m_fRadian, 1e-5f);
  EXPECT_NEAR(0.0f, w.m_vDir.x, 1e-6f);
  EXPECT_NEAR(1.0f, w.m_vDir.y, 1e-6f);
  EXPECT_NEAR(12.0f, w.m_fWalked, 1e-4f);

  CVLMCommon_Walker far = Corner();
  EXPECT_EQ(CVLMCommon_Walker::GR_ARRIVED, far.WalkDistance(25.0f));
  ExpectAt(far, 10, 0, 10);
  EXPECT_EQ(CVLMCommon_Walker::GR_NO_PATH, far.Go(1.0, 5.0f));
  EXPECT_EQ(1, far.m_nStop);
  EXPECT_EQ(CVLMCommon_Walker::GR_ARRIVED, far.WalkDistance(-1.0f));  // empty path, nothing moves
  EXPECT_EQ(CVLMCommon_Walker::GR_WALKING, Corner().WalkDistance(-1.0f));
}

TEST(WorldWalker, GoUsesUpThePauseFirst) {
  CVLMCommon_Walker w = Corner();
  w.m_nPause = 1;
  w.m_fPauseDistance = 3.0f;
  EXPECT_EQ(CVLMCommon_Walker::GR_WALKING, w.Go(1.0, 2.0f));
  ExpectAt(w, 0, 0, 0);
  EXPECT_EQ(1, w.m_nStop);
  EXPECT_NEAR(1.0f, w.m_fPauseDistance, 1e-6f);
  EXPECT_EQ(CVLMCommon_Walker::GR_WALKING, w.Go(1.0, 2.0f));
  ExpectAt(w, 2, 0, 0);
  EXPECT_EQ(0, w.m_nStop);
  EXPECT_EQ(0, w.m_nPause);
}

TEST(WorldWalker, HeadingOfEveryStepFollowsItsDirection) {
  // Legs along the axes, a diagonal and back along an earlier direction: each step's heading
  // and direction are those of the way from the position to the next point, also after the
  // heading was turned from outside and when a step ends on a point.
  CVLMCommon_Walker w;
  std::vector<D3DXVECTOR3> points = {D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(3, 0, 0), D3DXVECTOR3(3, 0, 2),
                                     D3DXVECTOR3(1, 0, 5), D3DXVECTOR3(4, 0, 5), D3DXVECTOR3(4, 0, 1)};
  ASSERT_EQ(1, w.ChangePath(points.data(), static_cast<uint32_t>(points.size()), 0.0f));
  int steps = 0;
  for (CVLMCommon_Walker::GORESULT r = CVLMCommon_Walker::GR_WALKING; r == CVLMCommon_Walker::GR_WALKING; ++steps) {
    ASSERT_LT(steps, 1000);
    if (steps == 40) w.m_fRadian = 1.0f;  // turned by someone else mid-leg
    const D3DXVECTOR3 before = w.GetPos();
    const D3DXVECTOR3 front = w.GetPath().front();
    r = w.Go(1.0 / 60.0, 7.0f);
    // A step stays on its leg, or passes the point and goes on along the next leg (the legs
    // are longer than a step).
    D3DXVECTOR3 s = front - before;
    if (r == CVLMCommon_Walker::GR_WALKING && !(front == w.GetPath().front())) s = w.GetPath().front() - front;
    const float len = std::sqrt(s.x * s.x + s.z * s.z);
    ASSERT_GT(len, 0.0f);
    EXPECT_EQ(CVLMCommon_Walker::Radian(&s), w.m_fRadian) << "step " << steps;
    EXPECT_EQ(s.x / len, w.m_vDir.x) << "step " << steps;
    EXPECT_EQ(s.z / len, w.m_vDir.y) << "step " << steps;
  }
  ExpectAt(w, 4, 0, 1);
  EXPECT_NEAR(0.0f, w.m_fRadian, 1e-6f);  // the last leg heads along -z
}

// The walk written out plainly, step by step as the walker's rules give it: the position
// moves by r along s / |s| toward the front point, points reached on the way are passed.
struct PlainWalk {
  std::vector<D3DXVECTOR3> points;  // still to reach, front first
  D3DXVECTOR3 pos;
  float walked = 0.0f;
  int Step(float d) {
    float r = d;
    size_t front = 0;
    for (;;) {
      const D3DXVECTOR3 s = points[front] - pos;
      const float len = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
      if (len > r) {
        pos = pos + D3DXVECTOR3(s.x / len, s.y / len, s.z / len) * r;
        walked += r;
        points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(front));
        return 0;
      }
      pos = points[front++];
      r -= len;
      walked += len;
      if (front == points.size()) {
        points.clear();
        return 1;
      }
    }
  }
};

TEST(WorldWalker, StepsLandWhereThePlainWalkLands) {
  // Level and sloped paths, steps shorter than a leg, ending on a point, and passing several
  // points at once: every position and the walked distance are the plain walk's, bit for bit.
  struct Case {
    const char* name;
    int flat;
    float speed;
    std::vector<D3DXVECTOR3> points;
  };
  const Case cases[] = {
      {"rectangle", 1, 5.0f, {{8, 0, 8}, {19, 0, 8}, {19, 0, 17}, {8, 0, 17}, {8, 0, 8}}},
      {"diagonals", 1, 7.3f, {{0.5f, 0, 0.25f}, {13.7f, 0, 9.1f}, {2.2f, 0, 30.3f}, {-4.1f, 0, 1.9f}}},
      {"short legs", 1, 120.0f, {{0, 0, 0}, {0.3f, 0, 0}, {0.3f, 0, 0.4f}, {1.1f, 0, 0.4f}, {1.1f, 0, 3.0f}}},
      {"on the points", 1, 60.0f, {{0, 0, 0}, {2, 0, 0}, {2, 0, 3}, {2, 0, 3}, {0, 0, 3}}},
      {"sloped", 0, 6.0f, {{1, 2, 1}, {9, 4.5f, 2}, {9, 1, 12}, {3, 7, 6}}},
  };
  for (const Case& c : cases) {
    CVLMCommon_Walker w;
    w.m_nFlat = c.flat;
    std::vector<D3DXVECTOR3> points = c.points;
    ASSERT_EQ(1, w.ChangePath(points.data(), static_cast<uint32_t>(points.size()), 0.0f)) << c.name;
    PlainWalk plain{std::vector<D3DXVECTOR3>(points.begin(), points.end()), points[0]};
    const float d = static_cast<float>(c.speed * (1.0 / 60.0));
    for (int step = 0; !plain.points.empty(); ++step) {
      ASSERT_LT(step, 10000) << c.name;
      const int want = plain.Step(d);
      ASSERT_EQ(want, w.Go(1.0 / 60.0, c.speed)) << c.name << " step " << step;
      ASSERT_EQ(plain.pos.x, w.GetPos().x) << c.name << " step " << step;
      ASSERT_EQ(plain.pos.y, w.GetPos().y) << c.name << " step " << step;
      ASSERT_EQ(plain.pos.z, w.GetPos().z) << c.name << " step " << step;
      ASSERT_EQ(plain.walked, w.m_fWalked) << c.name << " step " << step;
      ASSERT_EQ(plain.points.size(), w.GetPath().size()) << c.name << " step " << step;
    }
  }
}

TEST(WorldWalker, LineDestAndFlatMode) {
  CVLMCommon_Walker w;
  D3DXVECTOR3 start(1, 5, 1), dest(4, 9, 5);
  w.SetPos(&start);
  w.LineDest(&dest);
  EXPECT_EQ(0.0f, dest.y);
  ASSERT_EQ(2u, w.GetPath().size());
  EXPECT_EQ(D3DXVECTOR3(1, 0, 1), w.GetPath().front());
  EXPECT_EQ(CVLMCommon_Walker::GR_ARRIVED, w.Go(1.0, 5.0f));  // flat: y dropped, 5 units to go
  ExpectAt(w, 4, 0, 5);
}

// A walker that has walked 5 of the path (0,0,0) -> (10,0,0) -> (20,0,0).
CVLMCommon_Walker Walking() {
  CVLMCommon_Walker w;
  std::vector<D3DXVECTOR3> points = {D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(10, 0, 0), D3DXVECTOR3(20, 0, 0)};
  w.ChangePath(points.data(), 3, 0.0f);
  w.WalkDistance(5.0f);
  return w;
}

TEST(WorldWalker, ChangePathSplicesByTheDistanceWalked) {
  std::vector<D3DXVECTOR3> next = {D3DXVECTOR3(12, 3, 0), D3DXVECTOR3(12, 0, 10)};
  // Behind by 7: keep the old path up to (10, 0, 0), then the new points.
  CVLMCommon_Walker behind = Walking();
  EXPECT_EQ(1, behind.ChangePath(next.data(), 2, 12.0f));
  EXPECT_EQ(0.0f, next[0].y);  // flat: the caller's points lose their height
  const std::vector<D3DXVECTOR3> path(behind.GetPath().begin(), behind.GetPath().end());
  ASSERT_EQ(3u, path.size());
  EXPECT_EQ(D3DXVECTOR3(10, 0, 0), path[0]);
  EXPECT_EQ(D3DXVECTOR3(12, 0, 0), path[1]);
  ExpectAt(behind, 5, 0, 0);
  EXPECT_NEAR(-7.0f, behind.m_fWalked, 1e-4f);

  // Level within 0.0001, or ahead: the new path replaces the old one at once.
  for (float x : {5.00005f, 3.0f}) {
    CVLMCommon_Walker w = Walking();
    EXPECT_EQ(1, w.ChangePath(next.data(), 2, x));
    ASSERT_EQ(2u, w.GetPath().size()) << x;
    ExpectAt(w, 12, 0, 0);
    EXPECT_EQ(0.0f, w.m_fWalked);
  }

  // A standing walker jumps to the first point.
  CVLMCommon_Walker standing;
  EXPECT_EQ(1, standing.ChangePath(next.data(), 2, 4.0f));
  ExpectAt(standing, 12, 0, 0);
  EXPECT_EQ(4.0f, standing.m_fWalked);
}

// Far behind, or with too long a path to finish, or with no number for the distance, the
// walker starts on the new path as when level: the lag and the path stay bounded.
TEST(WorldWalker, ChangePathFarBehindStartsOnTheNewPath) {
  const float kFar = CVLMCommon_Walker::msc_fMaxLag;
  struct Case { const char* name; float x; uint32_t count; bool spliced; };
  const Case cases[] = {
      {"lag at the bound", 5.0f + kFar, 2, true},
      {"lag beyond the bound", 5.0f + kFar + 1.0f, 2, false},
      {"no number", std::nanf(""), 2, false},
      {"infinite", INFINITY, 2, false},
      {"spliced path at the bound", 12.0f, CVLMCommon_Walker::msc_dwMaxPathPoints - 2, true},
      {"spliced path beyond the bound", 12.0f, CVLMCommon_Walker::msc_dwMaxPathPoints - 1, false},
  };
  for (const Case& c : cases) {
    std::vector<D3DXVECTOR3> next(c.count, D3DXVECTOR3(30, 0, 0));
    next[0] = D3DXVECTOR3(25, 0, 0);
    CVLMCommon_Walker w = Walking();  // two points still to reach
    EXPECT_EQ(1, w.ChangePath(next.data(), c.count, c.x)) << c.name;
    if (c.spliced) {
      EXPECT_GT(w.GetPath().size(), c.count) << c.name;
      ExpectAt(w, 5, 0, 0);
    } else {
      EXPECT_EQ(c.count, w.GetPath().size()) << c.name;
      ExpectAt(w, 25, 0, 0);
      EXPECT_EQ(0.0f, w.m_fWalked) << c.name;
    }
  }
  // The sender's lead looked for among the next points only: an old path of many short
  // steps is not walked to its end.
  for (uint32_t points : {CVLMCommon_Walker::msc_dwMaxBehindPoints - 1, CVLMCommon_Walker::msc_dwMaxBehindPoints}) {
    std::vector<D3DXVECTOR3> fine;
    for (uint32_t i = 0; i < points; ++i) fine.emplace_back(0.1f * static_cast<float>(i), 0.0f, 0.0f);
    CVLMCommon_Walker w;
    ASSERT_EQ(1, w.ChangePath(fine.data(), static_cast<uint32_t>(fine.size()), 0.0f));  // on the first point
    std::vector<D3DXVECTOR3> next = {D3DXVECTOR3(25, 0, 0), D3DXVECTOR3(30, 0, 0)};
    ASSERT_EQ(1, w.ChangePath(next.data(), 2, 10.0f));  // 10 ahead: beyond every point
    const bool spliced = points < CVLMCommon_Walker::msc_dwMaxBehindPoints;
    EXPECT_EQ(spliced ? fine.size() + 2 : 2u, w.GetPath().size()) << points;
    ExpectAt(w, spliced ? 0.0f : 25.0f, 0, 0);
  }
}

// A flood of paths that all claim the same walked distance at the walker's own spot (so that
// the walker seems to fall one more path behind at each): the path and the lag stay bounded,
// so each path costs a bounded walk along the path, and the walker still follows the paths.
TEST(WorldWalker, FloodOfConstantPathsStaysBounded) {
  CVLMCommon_Walker w;
  std::vector<D3DXVECTOR3> path = {D3DXVECTOR3(5, 0, 5), D3DXVECTOR3(5, 0, 5)};
  size_t longest = 0;
  float worstLag = 0.0f;
  for (int i = 0; i < 500000; ++i) {
    std::vector<D3DXVECTOR3> p = path;
    ASSERT_EQ(1, w.ChangePath(p.data(), 2, 1.0f));
    longest = std::max(longest, w.GetPath().size());
    worstLag = std::max(worstLag, -w.m_fWalked);
    if (longest > CVLMCommon_Walker::msc_dwMaxPathPoints) break;  // it grows without end
  }
  EXPECT_LE(longest, CVLMCommon_Walker::msc_dwMaxBehindPoints + 2u);  // the points one path may walk
  EXPECT_LE(worstLag, CVLMCommon_Walker::msc_fMaxLag + 1.0f);
  ExpectAt(w, 5, 0, 5);
  EXPECT_NE(CVLMCommon_Walker::GR_NO_PATH, w.Go(1.0, 1.0f));
}

TEST(WorldWalker, CheckPosCatchesUp) {
  CVLMCommon_Walker w = Walking();
  w.CheckPos(8.0f);  // lag of 3: within 4, nothing moves
  ExpectAt(w, 5, 0, 0);
  EXPECT_NEAR(3.0f, w.m_fPauseDistance, 1e-5f);
  w.CheckPos(12.0f);  // lag of 7: walks the reference distance on
  ExpectAt(w, 17, 0, 0);
  EXPECT_FALSE(w.IsPathEmpty());

  CVLMCommon_Walker end = Walking();
  end.CheckPos(30.0f);  // passes the end: the end point is kept as a one-point path
  ExpectAt(end, 20, 0, 0);
  ASSERT_EQ(1u, end.GetPath().size());
  EXPECT_EQ(CVLMCommon_Walker::GR_ARRIVED, end.Go(0.1, 1.0f));
  EXPECT_EQ(CVLMCommon_Walker::GR_NO_PATH, end.Go(0.1, 1.0f));
}

TEST(WorldWalker, StartCheckAgainstTheTrack) {
  CVLMCommon_Walker w;
  w.m_nCheck = 1;
  std::vector<D3DXVECTOR3> off = {D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(2, 0, 0)};
  EXPECT_EQ(0, w.ChangePath(off.data(), 2, 0.0f));  // no history: must start where it stands
  EXPECT_TRUE(w.IsPathEmpty());
  std::vector<D3DXVECTOR3> first = {D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(10, 0, 0)};
  ASSERT_EQ(1, w.ChangePath(first.data(), 2, 0.0f));
  w.WalkDistance(4.0f);

  struct Case { D3DXVECTOR3 start; float x; int accepted; };
  const Case cases[] = {
      {D3DXVECTOR3(6, 0, 0), 6.0f, 1},  // sender ahead, on the track
      {D3DXVECTOR3(6, 0, 5), 6.0f, 0},  // off the track
      {D3DXVECTOR3(2, 0, 0), 2.0f, 1},  // sender behind, on the walked piece
      {D3DXVECTOR3(8, 0, 0), 2.0f, 0},  // behind but ahead of the walker
      {D3DXVECTOR3(1, 0, 0), -2.0f, 0}, // reference below -1
      {D3DXVECTOR3(0, 0, 0), -0.5f, 0}, // lead 4.5 beyond the 4 walked
  };
  for (const Case& c : cases) {
    CVLMCommon_Walker copy = w;
    EXPECT_EQ(c.accepted, copy.CheckPaths(&c.start, c.x)) << c.start.x << "," << c.start.z << " x " << c.x;
  }
  CVLMCommon_Walker rejected = w;
  std::vector<D3DXVECTOR3> bad = {D3DXVECTOR3(6, 0, 5), D3DXVECTOR3(6, 0, 9)};
  EXPECT_EQ(0, rejected.ChangePath(bad.data(), 2, 6.0f));
  ExpectAt(rejected, 4, 0, 0);
  EXPECT_EQ(1u, rejected.GetPath().size());
}

TEST(WorldWalker, HistoryIsTrimmedToRecentSegments) {
  CVLMCommon_Walker w;
  w.m_nCheck = 1;
  std::vector<D3DXVECTOR3> line;
  for (int i = 0; i <= 80; ++i) line.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
  ASSERT_EQ(1, w.ChangePath(line.data(), static_cast<uint32_t>(line.size()), 0.0f));
  EXPECT_EQ(CVLMCommon_Walker::GR_WALKING, w.WalkDistance(70.5f));
  std::vector<D3DXVECTOR3> next = {D3DXVECTOR3(70.5f, 0, 0), D3DXVECTOR3(70.5f, 0, 10)};
  ASSERT_EQ(1, w.ChangePath(next.data(), 2, 70.5f));
  EXPECT_LE(w.GetHistory().size(), 53u);
  EXPECT_GE(w.m_fHistoryLength, 0.0f);
}

TEST(WorldTrace, ProcessReachesOrApproaches) {
  struct Case { float distance; int result; float x; };
  const Case cases[] = {{0.4f, 0, 0.4f}, {0.5f, 0, 0.5f}, {0.6f, 1, 0.5f}};
  for (const Case& c : cases) {
    CVLMCommon_Trace trace;
    const D3DXVECTOR3 origin(0, 0, 0), target(c.distance, 0, 0);
    trace.Init(&origin, 5.0f);
    EXPECT_EQ(c.result, trace.Process(0.1, &target)) << c.distance;
    EXPECT_NEAR(c.x, trace.m_vPos.x, 1e-6f) << c.distance;
  }
}

}  // namespace
