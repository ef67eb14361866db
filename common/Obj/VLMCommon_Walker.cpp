// The path walker.
#include "VLMCommon_Walker.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace {

const float kTwoPi = 6.2831855f;

// 0 when |a - b| <= eps, 1 when a > b, -1 when a < b.
int Compare(float a, float b, float eps) {
  if (std::fabs(a - b) <= eps) return 0;
  return a > b ? 1 : -1;
}

float Length(const D3DXVECTOR3& v) { return D3DXVec3Length(&v); }

float HorizontalDistance(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Whether q lies on the segment ab, horizontally, within 0.5.
bool OnSegment(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& q) {
  return Compare(HorizontalDistance(a, b), HorizontalDistance(a, q) + HorizontalDistance(q, b), 0.5f) == 0;
}

// Index of the end point of the first history segment whose end brings the summed length
// above fLength (the segment that holds the position); the point count when none does.
size_t SegmentEnd(const std::vector<D3DXVECTOR3>& history, float fLength) {
  float sum = 0.0f;
  for (size_t i = 1; i < history.size(); ++i) {
    sum += Length(history[i] - history[i - 1]);
    if (sum > fLength) return i;
  }
  return history.size();
}

// (x, z) / |(x, z)|, or (0, 0) for a zero vector: D3DXVec2Normalize, inline.
D3DXVECTOR2 Unit2(float x, float z) {
  const float length = std::sqrt(x * x + z * z);
  return length == 0.0f ? D3DXVECTOR2(0.0f, 0.0f) : D3DXVECTOR2(x / length, z / length);
}

// The heading of a unit (x, z) direction (see Radian).
float RadianOfUnit(const D3DXVECTOR2& v) {
  float cosine = -v.y;  // v . (0, -1)
  if (cosine > 1.0f) cosine = 1.0f;
  if (cosine < -1.0f) cosine = -1.0f;
  float r = std::acos(cosine);
  if (v.x > 0.0f) r = kTwoPi - r;
  return r;
}

void EraseFrom(std::list<D3DXVECTOR3>& list, size_t index) {
  if (index >= list.size()) return;
  auto it = list.begin();
  std::advance(it, index);
  list.erase(it, list.end());
}

}  // namespace

CVLMCommon_Walker::CVLMCommon_Walker()
    : m_nCheck(0),
      m_fHistoryLength(0.0f),
      m_fRadian(0.0f),
      m_vDir(0.0f, 1.0f),
      m_vPos(0.0f, 0.0f, 0.0f),
      m_nStop(1),
      m_nPause(0),
      m_fWalked(0.0f),
      m_nFlat(1),
      m_fPauseDistance(0.0f),
      m_vHeadingDir(0.0f, 0.0f),
      m_fHeading(RadianOfUnit(D3DXVECTOR2(0.0f, 0.0f))) {}

void CVLMCommon_Walker::Reset() {
  m_fWalked = 0.0f;
  m_listPath.clear();
  m_fHistoryLength = 0.0f;
  m_listHistory.clear();
}

void CVLMCommon_Walker::SetPos(const D3DXVECTOR3* pPos) {
  m_vPos = *pPos;
  m_nPause = 0;
  Reset();
}

void CVLMCommon_Walker::LineDest(D3DXVECTOR3* pDest) {
  Reset();
  m_listPath.emplace_back(m_vPos.x, 0.0f, m_vPos.z);
  m_listPath.emplace_back(pDest->x, 0.0f, pDest->z);
  pDest->y = 0.0f;
}

float CVLMCommon_Walker::Radian(const D3DXVECTOR3* pDir) { return RadianOfUnit(Unit2(pDir->x, pDir->z)); }

void CVLMCommon_Walker::NewHeading() {
  m_vHeadingDir = m_vDir;
  m_fHeading = RadianOfUnit(m_vDir);
}

inline CVLMCommon_Walker::GORESULT CVLMCommon_Walker::WalkFrom(float x, float y, float z, float fDistance) {
  // From vPos by r along s toward the front point (s = front - vPos, len = |s| > r >= 0, so
  // s is not zero: s / len is D3DXVec3Normalize's unit vector).
  const auto toward = [this](const D3DXVECTOR3& vPos, const D3DXVECTOR3& s, float len, float r) {
    const D3DXVECTOR3 unit(s.x / len, s.y / len, s.z / len);
    m_vPos = vPos + unit * r;
    // Level (every step in flat mode), |(x, z)| is the length bit for bit (y * y adds an
    // exact zero), so the (x, z) unit vector is the unit vector's x and z.
    SetHeading(s.y == 0.0f ? D3DXVECTOR2(unit.x, unit.z) : Unit2(s.x, s.z));
    m_fWalked += r;
    m_fHistoryLength += r;
    return GR_WALKING;
  };
  // Most steps stay short of the front point and need no loop; the points reached on the
  // way (len = |s| <= r) are passed out of line.
  const D3DXVECTOR3 vPos(x, y, z);
  const D3DXVECTOR3 s = m_listPath.front() - vPos;
  const float len = Length(s);
  if (len > fDistance) return toward(vPos, s, len, fDistance);
  const auto past = [this, &toward](D3DXVECTOR3 vPos, D3DXVECTOR3 s, float len, float r) __attribute__((noinline)) {
    for (;;) {
      vPos = m_listPath.front();
      m_listPath.pop_front();
      r -= len;
      m_fHistoryLength += len;
      m_fWalked += len;
      if (m_listPath.empty()) {
        m_vPos = vPos;
        if (s.x != 0.0f || s.y != 0.0f || s.z != 0.0f) SetHeading(Unit2(s.x, s.z));
        return GR_ARRIVED;
      }
      s = m_listPath.front() - vPos;
      len = Length(s);
      if (len > r) return toward(vPos, s, len, r);
    }
  };
  return past(vPos, s, len, fDistance);
}

CVLMCommon_Walker::GORESULT CVLMCommon_Walker::WalkDistance(float fDistance) {
  if (fDistance < 0.0f) return m_listPath.empty() ? GR_ARRIVED : GR_WALKING;
  if (m_listPath.empty()) return GR_NO_PATH;
  return WalkFrom(m_vPos.x, m_vPos.y, m_vPos.z, fDistance);
}

CVLMCommon_Walker::GORESULT CVLMCommon_Walker::GoFrom(float d) {
  if (m_nPause) {
    m_fPauseDistance -= d;
    if (m_fPauseDistance > 0.0f) return GR_WALKING;
    m_nPause = 0;
  }
  // In parts: a wide read of a position one of whose parts was just stored would wait for
  // the store.
  const float x = m_vPos.x, y = m_nFlat ? 0.0f : m_vPos.y, z = m_vPos.z;
  if (m_nFlat) m_vPos.y = 0.0f;
  GORESULT result = GR_WALKING;  // the path is not empty: a negative distance moves nothing
  if (d >= 0.0f) {
    if (StepShort(x, y, z, d)) return GR_WALKING;
    result = WalkFrom(x, y, z, d);
  }
  if (m_vPos.x != x || m_vPos.y != y || m_vPos.z != z) m_nStop = 0;
  return result;
}

void CVLMCommon_Walker::CheckPos(float fDistance) {
  m_nPause = 0;
  m_fPauseDistance = fDistance - m_fWalked;
  if (Compare(fDistance - m_fWalked, 4.0f, 0.0001f) == 1 && !m_listPath.empty() &&
      WalkDistance(fDistance) == GR_ARRIVED)
    m_listPath.push_back(m_vPos);
}

int CVLMCommon_Walker::ChangePath(D3DXVECTOR3* pPoints, uint32_t dwCount, float fDistance) {
  if (!pPoints || dwCount == 0) return 1;
  if (m_nFlat)
    for (uint32_t i = 0; i < dwCount; ++i) pPoints[i].y = 0.0f;
  if (m_nCheck) {
    if (!CheckPaths(pPoints, fDistance)) return 0;
    UpdateCheckPaths(m_fWalked - fDistance, pPoints, dwCount);
  }
  if (m_listPath.empty()) {
    m_fWalked = m_fWalked == 0.0f ? fDistance : 0.0f;
    m_listPath.assign(pPoints, pPoints + dwCount);
    m_vPos = pPoints[0];
    return 1;
  }
  const float lag = fDistance - m_fWalked;
  const bool behind = Compare(m_fWalked, fDistance, 0.0001f) == -1;
  if (behind && lag <= msc_fMaxLag && m_listPath.size() + dwCount <= msc_dwMaxPathPoints) {
    // Behind: finish the old path up to the point before the one the sender has passed,
    // then go on with the new points. The sender's lead is looked for among the next
    // msc_dwMaxBehindPoints points only.
    const float d = lag;
    float sum = 0.0f;
    D3DXVECTOR3 prev = m_vPos;
    auto cut = m_listPath.end();
    uint32_t passed = 0;
    for (auto it = m_listPath.begin(); it != m_listPath.end(); ++it) {
      sum += Length(*it - prev);
      if (Compare(d, sum, 0.0001f) != 1) {
        cut = it;
        break;
      }
      if (++passed == msc_dwMaxBehindPoints) break;
      prev = *it;
    }
    if (passed < msc_dwMaxBehindPoints) {
      m_listPath.erase(cut, m_listPath.end());
      m_fWalked = -d;
      m_listPath.insert(m_listPath.end(), pPoints, pPoints + dwCount);
      UpdateCheckPathsSize();
      return 1;
    }
  }
  // Level or ahead, or so far behind (in distance or in points, or with so long a path
  // still queued) that the old path is not worth finishing: start on the newest path where
  // it begins, where the sender is.
  m_listPath.assign(pPoints, pPoints + dwCount);
  m_vPos = pPoints[0];
  m_fWalked = 0.0f;
  UpdateCheckPathsSize();
  return 1;
}

int CVLMCommon_Walker::CheckPaths(const D3DXVECTOR3* pPoints, float fDistance) {
  const D3DXVECTOR3& p0 = pPoints[0];
  if (m_listHistory.empty()) return HorizontalDistance(p0, m_vPos) < 0.1f ? 1 : 0;
  if (fDistance < -1.0f) return 0;
  const std::vector<D3DXVECTOR3> history(m_listHistory.begin(), m_listHistory.end());
  const float d = m_fWalked - fDistance;
  if (d > 0.0f) {
    if (d > m_fHistoryLength) return 0;
    const size_t end = SegmentEnd(history, m_fHistoryLength);
    const size_t a = end < history.size() ? end - 1 : history.size() - 1;
    if (OnSegment(history[a], m_vPos, p0)) return 1;
    for (size_t j = a; j > 0; --j)
      if (OnSegment(history[j - 1], history[j], p0)) return 1;
    return 0;
  }
  for (size_t i = 1; i < history.size(); ++i)
    if (OnSegment(history[i - 1], history[i], p0)) return 1;
  return 0;
}

void CVLMCommon_Walker::UpdateCheckPaths(float fLead, const D3DXVECTOR3* pPoints, uint32_t dwCount) {
  if (m_listHistory.size() > 1) {
    const std::vector<D3DXVECTOR3> history(m_listHistory.begin(), m_listHistory.end());
    size_t q = SegmentEnd(history, m_fHistoryLength);
    float total = 0.0f;
    if (fLead < 0.0f) {
      for (; q < history.size(); ++q) {
        total += HorizontalDistance(m_vPos, history[q]);
        if (total >= -fLead) break;
      }
    } else {
      m_fHistoryLength -= fLead;
      for (;;) {
        total += HorizontalDistance(m_vPos, history[q - 1]);
        if (total >= fLead) break;
        if (--q == 0) break;
      }
    }
    EraseFrom(m_listHistory, q);
  }
  m_listHistory.insert(m_listHistory.end(), pPoints, pPoints + dwCount);
}

void CVLMCommon_Walker::UpdateCheckPathsSize() {
  if (m_listHistory.size() < 50) return;
  int segments = 0;
  float sum = 0.0f;
  for (auto prev = m_listHistory.begin(), it = std::next(prev); it != m_listHistory.end(); prev = it++) {
    sum += Length(*it - *prev);
    ++segments;
    if (!(sum < m_fHistoryLength)) break;
  }
  for (int drop = segments - 50; drop > 0 && m_listHistory.size() > 1; --drop) {
    const float len = Length(*std::next(m_listHistory.begin()) - m_listHistory.front());
    if (m_fHistoryLength - len < 0.0f) break;
    m_fHistoryLength -= len;
    m_listHistory.pop_front();
  }
}
