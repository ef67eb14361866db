#pragma once
// The account-level record of a logged-in user (per-server flags, gold-coin balances and
// return schedule, the two step-award tracks) and the static account-name, password and
// GM-level rules of the login screens. Copies take every field.
#include <bitset>
#include <cstdint>
#include <string>

#include "VLMCommon_Account.h"


class CVLMCommon_User {
public:
  static constexpr uint32_t msc_dwPwd2Legth = 32;
  static constexpr uint32_t msc_dwAwardStepMax = 4;
  static constexpr uint32_t msc_dwGoldCoinFanHuanDayMax = 12;

  enum E_GoldCoinType : uint32_t { EGCT_0 = 0, EGCT_1 = 1, EGCT_TOTAL = 2, EGCT_MAX = 3 };
  enum E_USER_ACCOUNT_CHECK_RESULT : uint32_t { EUACR_OK = 0, EUACR_EMPTY = 1, EUACR_INVALID_CHAR = 2 };
  enum E_USER_PWD_CHECK_RESULT : uint32_t { EUPCR_OK = 0, EUPCR_EMPTY = 1, EUPCR_INVALID_CHAR = 2 };

  CVLMCommon_User();

  // Sets or clears a flag bit; a bit number above 31 is reported and changes nothing.
  virtual void SetFlag0_GS(Account::E_GSFlag0 eBit, bool bOn);
  virtual ~CVLMCommon_User() {}

  // The value when 1 <= value <= 999, else 0.
  static uint32_t GetGMLevel(uint32_t dwValue) { return dwValue >= 1 && dwValue <= 999 ? dwValue : 0; }
  static bool IsGM(uint32_t dwValue) { return GetGMLevel(dwValue) != 0; }
  // Empty 1; a character other than "_", a-z, A-Z, 0-9 gives 2; else 0.
  static E_USER_ACCOUNT_CHECK_RESULT AccountCheck(std::wstring& wstrName);
  // Empty 1; a forbidden extra character of the forbidden-word table gives 2; else 0.
  static E_USER_PWD_CHECK_RESULT PwdCheck(std::wstring& wstrPwd);
  // 1 "是空的", 2 "含有非法字符", any other "未知".
  static const wchar_t* GetAccountCheckStr(E_USER_ACCOUNT_CHECK_RESULT eResult);
  static const wchar_t* GetPwdCheckStr(E_USER_PWD_CHECK_RESULT eResult);
  // Whether step i (0 to 3) of an award track can still be taken: not when taken reached
  // the limit; yes while the quota exceeds what was taken; otherwise when the later
  // steps' quotas exceed their limits by more than this step is over its quota.
  static bool CanGetAward(uint32_t dwStep, const uint32_t dwLimit[4], const uint32_t dwQuota[4],
                          const uint32_t dwTaken[4]);
  // CanGetAward on track 1 when byTrack is non-zero, else on track 0.
  bool CanGetHuaBoAward(uint8_t byTrack, uint32_t dwStep, const uint32_t dwLimit[4]) const;

  uint32_t GetRMB(E_GoldCoinType eType) const { return m_dwRMB[eType]; }
  void SetRMB(E_GoldCoinType eType, uint32_t dwValue) { m_dwRMB[eType] = dwValue; }
  uint32_t CanIncRMB(E_GoldCoinType eType, uint32_t n) const;
  uint32_t CanDecRMB(E_GoldCoinType eType, uint32_t n) const;
  // Apply CanIncRMB / CanDecRMB to the balance and the same amount to the total
  // (entry 2); return the amount applied.
  uint32_t IncRMB(E_GoldCoinType eType, uint32_t n);
  uint32_t DecRMB(E_GoldCoinType eType, uint32_t n);

  void LoadFlag0_GS(uint32_t dwWord) { m_Flag0_GS = std::bitset<32>(dwWord); }
  // False for a bit number above 31 (reported).
  bool GetFlag0_GS(Account::E_GSFlag0 eBit) const;

  void SetGoldCoinFanHuan(const uint32_t dwValues[12]);
  uint32_t* GetGoldCoinFanHuan() { return m_dwGoldCoinFanHuan; }
  uint32_t GetGoldCoinFanHuan_Day(uint32_t dwDay) const { return m_dwGoldCoinFanHuan[dwDay]; }
  void SetGoldCoinFanHuan_Day(uint32_t dwDay, uint32_t dwValue) { m_dwGoldCoinFanHuan[dwDay] = dwValue; }

  std::bitset<32> m_Flag0_GS;
  uint32_t m_dwOwner1[2];
  uint32_t m_dwAward1Quota[msc_dwAwardStepMax];
  uint32_t m_dwAward1Taken[msc_dwAwardStepMax];
  uint32_t m_dwOwner2;
  uint32_t m_dwAward0Quota[msc_dwAwardStepMax];
  uint32_t m_dwAward0Taken[msc_dwAwardStepMax];
  uint8_t m_byOwner;
  uint32_t m_dwRMB[EGCT_MAX];
  uint32_t m_dwGoldCoinFanHuan[msc_dwGoldCoinFanHuanDayMax];
};
