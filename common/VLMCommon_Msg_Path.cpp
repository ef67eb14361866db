#include "VLMCommon_Msg_Path.h"

#include "VLMCommon_Msg_Local.h"

namespace {

const DWORD kFixed = 13;  // header, value, speed and count

}  // namespace

DWORD CVLMCommon_Msg_PathBase::GetSize() const {
  const DWORD count = m_byCount < msc_dwCountMax ? m_byCount : msc_dwCountMax;
  return kFixed + 4 * count;
}

DWORD CVLMCommon_Msg_PathBase::CornerCount() const {
  DWORD received = m_wLength < sizeof(*this) ? m_wLength : static_cast<DWORD>(sizeof(*this));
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
  vlm_msg::DWORD2Point(m_dwPoints[i], fX, fZ);
}

bool CVLMCommon_Msg_G2C_PathBase::PushPoint(float fX, float fZ) {
  return PushPacked(vlm_msg::ServerPoint2DWORD(fX, fZ));
}

void CVLMCommon_Msg_G2C_PathBase::Fill_P(DWORD dwObjID, float fSpeed) { FillPath(dwObjID, fSpeed); }

void CVLMCommon_Msg_G2C_PathBase::GetCorner(DWORD i, float& fX, float& fZ) const {
  vlm_msg::ServerDWORD2Point(m_dwPoints[i], fX, fZ);
}

CVLMCommon_Msg_G2C_Path_NPC::CVLMCommon_Msg_G2C_Path_NPC() { m_wType = 524; }

CVLMCommon_Msg_G2C_Path_Player::CVLMCommon_Msg_G2C_Path_Player() { m_wType = 718; }
