// The account aspect.
#include "VLMCommon_User.h"

#include <cstring>

#include "VLMCommon.h"
#include "VLMCommon_Table_InvalidStringMgr.h"

// Holds an account's flag bits, coin balances and two award tracks, and checks account names and
// passwords. Coin changes are first clipped to what the balance allows, then applied to the
// running total and the chosen type. Award questions only read the quota and taken counts; the
// limits come from the caller.
CVLMCommon_User::CVLMCommon_User()
    : m_dwOwner1(),
      m_dwAward1Quota(),
      m_dwAward1Taken(),
      m_dwOwner2(0),
      m_dwAward0Quota(),
      m_dwAward0Taken(),
      m_byOwner(0),
      m_dwRMB(),
      m_dwGoldCoinFanHuan() {}

void CVLMCommon_User::SetFlag0_GS(Account::E_GSFlag0 eBit, bool bOn) {
  // std::bitset throws on a position outside its size; this test turns that case into a log line
  // and no change.
  if (eBit >= m_Flag0_GS.size()) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_User::SetFlag0_GS: bit %u out of range\n",
                    static_cast<unsigned>(eBit));
    return;
  }
  m_Flag0_GS.set(eBit, bOn);
}

bool CVLMCommon_User::GetFlag0_GS(Account::E_GSFlag0 eBit) const {
  if (eBit >= m_Flag0_GS.size()) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_User::GetFlag0_GS: bit %u out of range\n",
                    static_cast<unsigned>(eBit));
    return false;
  }
  return m_Flag0_GS.test(eBit);
}

CVLMCommon_User::E_USER_ACCOUNT_CHECK_RESULT CVLMCommon_User::AccountCheck(std::wstring& wstrName) {
  if (wstrName.empty()) return EUACR_EMPTY;
  for (wchar_t c : wstrName)
    if (!CVLMCommon_Table_InvalidStringMgr::IsAccountString(c)) return EUACR_INVALID_CHAR;
  return EUACR_OK;
}

CVLMCommon_User::E_USER_PWD_CHECK_RESULT CVLMCommon_User::PwdCheck(std::wstring& wstrPwd) {
  if (wstrPwd.empty()) return EUPCR_EMPTY;
  if (!CVLMCommon::m_TableInvalidStringMgr.CheckExtraChar(wstrPwd)) return EUPCR_INVALID_CHAR;
  return EUPCR_OK;
}

// Only failures have their own text; EUACR_OK gets the default one, so call this after a failed
// check.
const wchar_t* CVLMCommon_User::GetAccountCheckStr(E_USER_ACCOUNT_CHECK_RESULT eResult) {
  switch (eResult) {
    case EUACR_EMPTY: return L"是空的";
    case EUACR_INVALID_CHAR: return L"含有非法字符";
    default: return L"未知";
  }
}

const wchar_t* CVLMCommon_User::GetPwdCheckStr(E_USER_PWD_CHECK_RESULT eResult) {
  switch (eResult) {
    case EUPCR_EMPTY: return L"是空的";
    case EUPCR_INVALID_CHAR: return L"含有非法字符";
    default: return L"未知";
  }
}

// A step whose own quota is used up may still draw on surplus quota of later steps, but never
// beyond its own limit. Example for step 0 with limit 3, quota 1, taken 1: d is 0, and if step 1
// has quota 5 and limit 4, s becomes 1 and the award is allowed.
bool CVLMCommon_User::CanGetAward(uint32_t dwStep, const uint32_t dwLimit[4], const uint32_t dwQuota[4],
                                  const uint32_t dwTaken[4]) {
  const uint32_t i = dwStep;
  if (dwTaken[i] >= dwLimit[i]) return false;
  if (dwQuota[i] > dwTaken[i]) return true;
  // Signed 64-bit, because the differences summed below can be negative: a later step with quota 2
  // and limit 4 adds -2 and cancels surplus found elsewhere.
  const int64_t d = static_cast<int64_t>(dwTaken[i]) - dwQuota[i];
  int64_t s = 0;
  for (uint32_t j = i + 1; j < msc_dwAwardStepMax; ++j) {
    s += static_cast<int64_t>(dwQuota[j]) - static_cast<int64_t>(dwLimit[j]);
    // Tested after each step, so a surplus in a nearer step suffices even if a farther one falls
    // short. Equality is not enough.
    if (s > d) return true;
  }
  return false;
}

bool CVLMCommon_User::CanGetHuaBoAward(uint8_t byTrack, uint32_t dwStep, const uint32_t dwLimit[4]) const {
  return byTrack ? CanGetAward(dwStep, dwLimit, m_dwAward1Quota, m_dwAward1Taken)
                 : CanGetAward(dwStep, dwLimit, m_dwAward0Quota, m_dwAward0Taken);
}

uint32_t CVLMCommon_User::CanIncRMB(E_GoldCoinType eType, uint32_t n) const {
  // The room left before the 32-bit maximum: at 0xFFFFFFF0 it is 15, so a request for 20 yields 15
  // instead of wrapping.
  const uint32_t room = 0xFFFFFFFFu - m_dwRMB[eType];
  return n < room ? n : room;
}

uint32_t CVLMCommon_User::CanDecRMB(E_GoldCoinType eType, uint32_t n) const {
  return n < m_dwRMB[eType] ? n : m_dwRMB[eType];
}

uint32_t CVLMCommon_User::IncRMB(E_GoldCoinType eType, uint32_t n) {
  if (n == 0) return 0;
  const uint32_t a = CanIncRMB(eType, n);
  // Read before the total moves; with EGCT_TOTAL as the type, a later read would count the amount
  // twice. DecRMB keeps the same order.
  const uint32_t old = GetRMB(eType);
  m_dwRMB[EGCT_TOTAL] += a;
  SetRMB(eType, old + a);
  return a;
}

uint32_t CVLMCommon_User::DecRMB(E_GoldCoinType eType, uint32_t n) {
  if (n == 0) return 0;
  const uint32_t a = CanDecRMB(eType, n);
  const uint32_t old = GetRMB(eType);
  m_dwRMB[EGCT_TOTAL] -= a;
  SetRMB(eType, old - a);
  return a;
}

void CVLMCommon_User::SetGoldCoinFanHuan(const uint32_t dwValues[12]) {
  // The size is taken from the member because an array parameter is really a pointer, whose sizeof
  // would be too small.
  std::memcpy(m_dwGoldCoinFanHuan, dwValues, sizeof(m_dwGoldCoinFanHuan));
}
