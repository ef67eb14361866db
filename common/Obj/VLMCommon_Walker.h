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

#include <cstdint>
#include <list>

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
  // Sets m_nStop to 0 when the position changed.
  GORESULT Go(double dSeconds, float fSpeed);
  // Moves the distance along the path; a negative distance moves nothing and gives
  // GR_ARRIVED for an empty path, else GR_WALKING; an empty path gives GR_NO_PATH.
  GORESULT WalkDistance(float fDistance);
  // Replaces or extends the path with count points; fDistance is how far the sender has
  // walked on the current path. In flat mode the caller's points get y 0. 0 when the
  // start check rejects the path (nothing changed), else 1. No points: nothing changes, 1.
  int ChangePath(D3DXVECTOR3* pPoints, uint32_t dwCount, float fDistance);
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

  // The fields every step reads and writes come first, together; the start check's history
  // follows them.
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
  // Sets m_vDir to a step's unit (x, z) direction and m_fRadian to its heading.
  void SetHeading(const D3DXVECTOR2& vDir);
  // WalkDistance on a path that is not empty, from the position (x, y, z) (passed in parts,
  // so that a step never reads back in one piece what it has just stored in parts), with
  // fDistance >= 0.
  GORESULT WalkFrom(float x, float y, float z, float fDistance);

  D3DXVECTOR2 m_vHeadingDir;  // the unit direction m_fHeading was worked out for
  float m_fHeading;           // Radian of m_vHeadingDir

public:
  int m_nCheck;                          // non-zero: ChangePath checks new paths
  std::list<D3DXVECTOR3> m_listHistory;  // points of the paths received, for the check
};
