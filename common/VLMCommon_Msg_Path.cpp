/*
 * Packs the corners of a walk into the shared path layout and reads them back. A sender calls
 * PushPoint for each corner and Fill_P last, because the length is computed from the count reached
 * by then. A receiver either asks CornerCount and GetCorner on a full structure, or hands the raw
 * bytes to ReadServerPath or QueueServerPath. Both routes limit the count in the same way, so they
 * give the same corners.
 */
#include "VLMCommon_Msg_Path.h"

#include <d3dx9math.h>

#include <cstring>

#include "VLMCommon_Msg_Local.h"
#include "VLMCommon_Msg_PathRead.h"
#include "VLMCommon_PathCmd.h"

namespace {

const DWORD kFixed = 13;  // header, value, speed and count
const DWORD kSpeedAt = 8, kCountAt = 12;  // the points follow the count

}  // namespace

DWORD CVLMCommon_Msg_PathBase::GetSize() const {
  const DWORD count = m_byCount < msc_dwCountMax ? m_byCount : msc_dwCountMax;
  return kFixed + 4 * count;
}

DWORD CVLMCommon_Msg_PathBase::CornerCount() const {
  DWORD received = m_wLength < sizeof(*this) ? m_wLength : static_cast<DWORD>(sizeof(*this));
  // Without this test the unsigned subtraction below would wrap for a bare 4-byte header and yield
  // a huge count. Example: length 23 and count byte 5 give (23 - 13) / 4 = 2 corners, the two odd
  // bytes being ignored.
  if (received < kFixed) return 0;
  DWORD count = (received - kFixed) / 4;
  if (count > msc_dwCountMax) count = msc_dwCountMax;
  return m_byCount < count ? m_byCount : count;
}

bool CVLMCommon_Msg_PathBase::PushPacked(DWORD dwPoint) {
  if (m_byCount >= msc_dwCountMax) return false;
  m_dwPoints[m_byCount++] = dwPoint;
  return true;
}

void CVLMCommon_Msg_PathBase::FillPath(DWORD dwValue, float fSpeed) {
  m_dwValue = dwValue;
  m_fSpeed = fSpeed;
  m_wLength = static_cast<WORD>(GetSize());
}

CVLMCommon_Msg_C2G_Path_Player::CVLMCommon_Msg_C2G_Path_Player() { m_wType = 321; }

bool CVLMCommon_Msg_C2G_Path_Player::PushPoint(float fX, float fZ) { return PushPacked(vlm_msg::Point2DWORD(fX, fZ)); }

void CVLMCommon_Msg_C2G_Path_Player::Fill_P(DWORD dwValue, float fSpeed) { FillPath(dwValue, fSpeed); }

void CVLMCommon_Msg_C2G_Path_Player::GetCorner(DWORD i, float& fX, float& fZ) const {
  // The index is not checked here, so the caller keeps i below CornerCount().
  vlm_msg::DWORD2Point(m_dwPoints[i], fX, fZ);
}

bool CVLMCommon_Msg_G2C_PathBase::PushPoint(float fX, float fZ) {
  // Example: (12.5, 30.25) becomes 1250 x 100000 + 3025 = 125003025; division and remainder by
  // 100000 give 1250 and 3025 back.
  return PushPacked(vlm_msg::ServerPoint2DWORD(fX, fZ));
}

void CVLMCommon_Msg_G2C_PathBase::Fill_P(DWORD dwObjID, float fSpeed) { FillPath(dwObjID, fSpeed); }

void CVLMCommon_Msg_G2C_PathBase::GetCorner(DWORD i, float& fX, float& fZ) const {
  vlm_msg::ServerDWORD2Point(m_dwPoints[i], fX, fZ);
}

namespace {

// The corners of a received server path that a reader takes: the count byte, cut to the room
// and to the points the length holds; 0 for null or a message shorter than the fixed part.
DWORD ServerCorners(const CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return 0;
  const DWORD room = static_cast<DWORD>(sizeof(CVLMCommon_Msg_G2C_PathBase));
  const DWORD received = pMsg->m_wLength < room ? pMsg->m_wLength : room;
  if (received < kFixed) return 0;
  DWORD count = (received - kFixed) / 4;
  if (count > CVLMCommon_Msg_PathBase::msc_dwCountMax) count = CVLMCommon_Msg_PathBase::msc_dwCountMax;
  // Read as a raw byte since the message may end before the full structure does; the length test
  // above ensures that byte 12 arrived.
  const DWORD stated = reinterpret_cast<const BYTE*>(pMsg)[kCountAt];
  return stated < count ? stated : count;
}

// The first count corners (count from ServerCorners) as (x, 0, z).
void DecodeServerCorners(const CRXNetwork_Parser_Msg* pMsg, DWORD count, D3DXVECTOR3* pCorners) {
  const BYTE* points = reinterpret_cast<const BYTE*>(pMsg) + kFixed;
  for (DWORD i = 0; i < count; ++i) {
    DWORD packed;
    // The points start at byte 13, so they are copied out rather than read through a DWORD pointer
    // that may be misaligned.
    std::memcpy(&packed, points + 4 * i, 4);
    float x;
    float z;
    vlm_msg::ServerDWORD2Point(packed, x, z);
    pCorners[i] = D3DXVECTOR3(x, 0.0f, z);
  }
}

// Needs at least 12 received bytes; both callers establish that before calling.
float ServerSpeed(const CRXNetwork_Parser_Msg* pMsg) {
  float fSpeed;
  std::memcpy(&fSpeed, reinterpret_cast<const BYTE*>(pMsg) + kSpeedAt, 4);
  return fSpeed;
}

}  // namespace

DWORD ReadServerPath(const CRXNetwork_Parser_Msg* pMsg, D3DXVECTOR3* pCorners, float& fSpeed) {
  // A message of exactly 13 bytes passes: it returns 0 corners but still sets fSpeed.
  if (pMsg == nullptr || pMsg->m_wLength < kFixed) return 0;
  const DWORD count = ServerCorners(pMsg);
  DecodeServerCorners(pMsg, count, pCorners);
  fSpeed = ServerSpeed(pMsg);
  return count;
}

DWORD QueueServerPath(const CRXNetwork_Parser_Msg* pMsg, CVLMCommon_PathCmd& queue) {
  const DWORD count = ServerCorners(pMsg);
  if (count == 0) return 0;
  // A non-zero count implies at least 17 bytes, so the speed is present. The room requested and
  // the corners decoded use the same count.
  D3DXVECTOR3* points = queue.PushPathRoom(count, ServerSpeed(pMsg));
  if (points == nullptr) return 0;
  DecodeServerCorners(pMsg, count, points);
  return count;
}

CVLMCommon_Msg_G2C_Path_NPC::CVLMCommon_Msg_G2C_Path_NPC() { m_wType = 524; }

CVLMCommon_Msg_G2C_Path_Player::CVLMCommon_Msg_G2C_Path_Player() { m_wType = 718; }
