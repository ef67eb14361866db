#pragma once
// Moves one creature's position along a polyline at a given speed, frame by frame, and
// keeps its heading. New paths arrive while the previous one is still being walked:
// ChangePath splices them on by the distance already walked, CheckPos lets a lagging
// walker catch up, and an optional check (m_nCheck, off by default) verifies that a new
// path starts on the track recently walked.
//
// Distances are 3-D lengths unless called horizontal (y taken as 0). Headings are angles
// in radians of Radian. Copies take every field; the point lists are copied.
#include <d3dx9math.h>

#include <cmath>
#include <cstdint>
#include <list>
#include <xmmintrin.h>

class CVLMCommon_Walker {
public:
  enum GORESULT {
    GR_WALKING = 0,  // still walking (also while paused)
    GR_ARRIVED = 1,  // the last point was reached in this call
    GR_NO_PATH = 2,  // the path was already empty
  };

  CVLMCommon_Walker();

  // Empties the path and the history; walked and history length 0.
  void Reset();
  // Places the walker at the point (not paused) and Resets it.
  void SetPos(const D3DXVECTOR3* pPos);
  // Resets, then a straight path from the position to the destination, both at y 0. Sets
  // the caller's dest.y to 0.
  void LineDest(D3DXVECTOR3* pDest);
  // One frame: speed * seconds along the path (after any pause distance is used up).
  // Sets m_nStop to 0 when the position changed. In line for the step of nearly every
  // frame, which stays short of the front point; the rest is GoFrom's.
  GORESULT Go(double dSeconds, float fSpeed) {
    m_nStop = 1;
    if (m_listPath.empty()) return GR_NO_PATH;
    const float d = static_cast<float>(fSpeed * dSeconds);
    if (m_nPause == 0 && d >= 0.0f && StepShort(m_vPos.x, m_nFlat ? 0.0f : m_vPos.y, m_vPos.z, d)) return GR_WALKING;
    return GoFrom(d);
  }
  // Moves the distance along the path; a negative distance moves nothing and gives
  // GR_ARRIVED for an empty path, else GR_WALKING; an empty path gives GR_NO_PATH.
  GORESULT WalkDistance(float fDistance);
  // Replaces or extends the path with count points; fDistance is how far the sender has
  // walked on the current path. In flat mode the caller's points get y 0. 0 when the
  // start check rejects the path (nothing changed), else 1. No points: nothing changes, 1.
  // A walker behind the sender finishes the old path before the new one, unless it lags by
  // more than msc_fMaxLag (or by no number at all), the sender's lead lies beyond the next
  // msc_dwMaxBehindPoints points, or the spliced path would hold more than
  // msc_dwMaxPathPoints points: then it starts on the new path as when level. So the lag and
  // the path stay bounded and each call walks at most msc_dwMaxBehindPoints points, whatever
  // a sender sends (a flood of paths of one constant distance would otherwise grow both by a
  // path a call and walk the whole path each time).
  int ChangePath(D3DXVECTOR3* pPoints, uint32_t dwCount, float fDistance);
  static constexpr float msc_fMaxLag = 32.0f;
  static constexpr uint32_t msc_dwMaxBehindPoints = 16;
  static constexpr uint32_t msc_dwMaxPathPoints = 256;
  // Catch-up against the distance the server says has been walked on the current path.
  void CheckPos(float fDistance);
  // Whether a new path starting at pPoints[0] lies on the recent track; 1 accepted, 0 not.
  int CheckPaths(const D3DXVECTOR3* pPoints, float fDistance);
  // Re-aligns the history with a new path by the walker's lead (negative: behind), then
  // appends the points.
  void UpdateCheckPaths(float fLead, const D3DXVECTOR3* pPoints, uint32_t dwCount);
  // Drops the oldest history points beyond the 50 most recent walked segments.
  void UpdateCheckPathsSize();

  // Heading of a direction in the (x, z) plane: (0, 0, -1) 0, (-1, 0, 0) pi/2,
  // (0, 0, 1) pi, (1, 0, 0) 3pi/2.
  static float Radian(const D3DXVECTOR3* pDir);

  const D3DXVECTOR3& GetPos() const { return m_vPos; }
  const std::list<D3DXVECTOR3>& GetPath() const { return m_listPath; }
  bool IsPathEmpty() const { return m_listPath.empty(); }
  const std::list<D3DXVECTOR3>& GetHistory() const { return m_listHistory; }

  // The start check's history comes first; the fields every step reads and writes follow
  // it, together, at the end (where an owner's own frame-step fields may follow on).
  int m_nCheck;                          // non-zero: ChangePath checks new paths
  std::list<D3DXVECTOR3> m_listHistory;  // points of the paths received, for the check
  std::list<D3DXVECTOR3> m_listPath;     // points still to reach, front first
  float m_fHistoryLength;                // walked along the history up to the position
  float m_fRadian;                       // heading of the last step
  D3DXVECTOR2 m_vDir;                    // unit (x, z) direction of the last step
  D3DXVECTOR3 m_vPos;                    // current position
  int m_nStop;                           // 1 when the last Go did not move
  int m_nPause;                          // non-zero: Go first uses up m_fPauseDistance
  float m_fWalked;                       // walked since the current path was set
  int m_nFlat;                           // non-zero: work in the plane y = 0
  float m_fPauseDistance;                // still to wait; CheckPos stores the lag here

private:
  // Sets m_vDir to a step's unit (x, z) direction and m_fRadian to its heading. The
  // heading's arc cosine is kept while the direction stays the same (a straight segment
  // along an axis gives the same unit vector every step).
  void SetHeading(const D3DXVECTOR2& vDir) {
    m_vDir = vDir;
    if (m_vDir != m_vHeadingDir) NewHeading();
    m_fRadian = m_fHeading;
  }
  // m_vHeadingDir and m_fHeading for a changed m_vDir.
  void NewHeading();
  // The step from the position (x, y, z) (y 0 in flat mode) by d >= 0 when it stays short of
  // the front point of a path that is not empty: moves and returns true. Otherwise false,
  // nothing changed. WalkFrom's way toward the front point, with the same operations in the
  // same order (the same bits).
  bool StepShort(float x, float y, float z, float d) {
    const D3DXVECTOR3& front = m_listPath.front();
    const float sx = front.x - x, sy = front.y - y, sz = front.z - z;
    // The processor's square root (what std::sqrt gives, without its test for a negative
    // argument, which cannot come of a sum of squares).
    const float len = _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(sx * sx + sy * sy + sz * sz)));
    if (!(len > d)) return false;
    const float ux = sx / len, uy = sy / len, uz = sz / len;
    const float nx = x + ux * d, ny = y + uy * d, nz = z + uz * d;
    m_vPos.x = nx;
    m_vPos.y = ny;
    m_vPos.z = nz;
    // Level (every step in flat mode), |(x, z)| is the length bit for bit (y * y adds an
    // exact zero), so the (x, z) unit vector is the unit vector's x and z.
    if (sy == 0.0f) {
      SetHeading(D3DXVECTOR2(ux, uz));
    } else {
      const float h = std::sqrt(sx * sx + sz * sz);
      SetHeading(h == 0.0f ? D3DXVECTOR2(0.0f, 0.0f) : D3DXVECTOR2(sx / h, sz / h));
    }
    m_fWalked += d;
    m_fHistoryLength += d;
    if (nx != x || ny != y || nz != z) m_nStop = 0;
    return true;
  }
  // Go after the path test, for a distance d: the pause, then the step (the points reached).
  GORESULT GoFrom(float d);
  // WalkDistance on a path that is not empty, from the position (x, y, z) (passed in parts,
  // so that a step never reads back in one piece what it has just stored in parts), with
  // fDistance >= 0.
  GORESULT WalkFrom(float x, float y, float z, float fDistance);

  D3DXVECTOR2 m_vHeadingDir;  // the unit direction m_fHeading was worked out for
  float m_fHeading;           // Radian of m_vHeadingDir
};
