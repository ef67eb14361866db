#pragma once
// The hero's daily sign-in (a member of the hero, built and destroyed with it): the days
// signed this month, the claimed sign-reward tiers, the two level-rush awards that must be
// claimed within a time limit of online play, and the requests of the sign-in window. The
// hero-info message fills it (SetSignState, SetChongJiState); the sign-in plug
// (VLMClient_PlugDaySign.h) brings the server's answers. The special awards' states are the
// game object's (m_byTimedRewardState). Window thread only.
#include <windows.h>

#include <string>
#include <vector>

class CVLMClient_DaySign {
public:
  static constexpr BYTE msc_byTiers = 8;       // sign-reward tiers 0-7
  static constexpr BYTE msc_byLevelRushes = 2;  // level-rush awards 0 and 1
  static constexpr DWORD msc_dwNever = 0xFFFFFFFFu;

  CVLMClient_DaySign() {}
  virtual ~CVLMClient_DaySign() {}

  // ---- filled by the hero-info message ----
  void SetSignState(BYTE bySignCount, BYTE byClaimedTiers, bool bSignedToday);
  // Also starts the online seconds afresh.
  void SetChongJiState(BYTE byClaimed, BYTE byClaimable, DWORD dwBaseTime);
  void AddOnlineTime(double dt) { m_dOnlineSeconds += dt; }

  // ---- queries ----
  BYTE GetSignCount() const { return static_cast<BYTE>(m_dwSignCount & 0xFF); }
  bool IsSignedToday() const { return m_bSignedToday != 0; }
  bool IsSignCountBelowTwo() const { return GetSignCount() < 2; }
  bool IsTierClaimed(BYTE byTier) const { return byTier < 32 && (m_dwClaimedTiers >> byTier & 1u) != 0; }
  // Not signed today and the month's days not all signed.
  bool CanSignToday() const;
  // The first tier with a row that is not claimed; all claimed: the last tier with a row
  // (0 without rows).
  BYTE GetCurrentTier() const;
  // 4 no table row, 0 claimed, 1 claimable, 2 the time limit has passed, 3 still running.
  BYTE GetChongJiState(BYTE byIndex) const;
  // The level-rush award's time text: false and nothing without a row; "已过期" (true) once
  // the limit has passed; "永久" (true) for an award without limit; else the time left
  // (false).
  bool GetChongJiTimeText(BYTE byIndex, std::wstring& strText) const;
  // A server gift's deadline text: false without a row for the server; "已过期" (true) once
  // passed; "永久" (false: a gift that never ends has not ended); else the time left (false).
  bool GetExpiryText(std::wstring& strText, BYTE byGift) const;
  // The same for a deadline and a time now.
  static bool DeadlineText(DWORD dwDeadline, DWORD dwNow, std::wstring& strText);
  // Something may be claimed now: a level-rush award, a reached tier, a special award.
  bool HasClaimable() const;
  // Anything is left open: the award bar keeps its sign-in icon while it is.
  bool HasUnclaimed() const;
  // The server's time now: its clock at login plus the online seconds.
  DWORD CurrentTime() const;

  // ---- requests ----
  // C2G 402 unless signed today (10303), all days signed (10304) or a sign is pending.
  bool Sign();
  // C2G 211 for a reached, unclaimed tier (10313 when not reached).
  bool ClaimTier(BYTE byTier);
  // C2G 376 for a claimable level-rush award (10312 otherwise).
  bool ClaimChongJiAward(BYTE byIndex);
  // C2G 310 for a claimable special award (kind 0: award 0; any other kind: award 1);
  // a full bag 1522, not claimable 10314.
  bool ClaimSpecialAward(BYTE byKind);

  // ---- the server's answers ----
  void OnSignResult(BYTE byResult);                      // 532
  void OnChongJiClaimable(BYTE byBits);                  // 574
  void OnChongJiClaimResult(BYTE byIndex, BYTE byResult);  // 646
  void OnSignRewardResult(BYTE byTier, BYTE byResult);   // 708

  DWORD m_dwClaimedTiers = 0;
  DWORD m_dwSignCount = 0;
  DWORD m_bSignedToday = 0;
  DWORD m_dwClaimedRush = 0;
  DWORD m_dwClaimableRush = 0;
  DWORD m_dwBaseTime = 0;
  double m_dOnlineSeconds = 0.0;
  std::vector<DWORD> m_vecList;
  DWORD m_bRequestPending = 0;
};
