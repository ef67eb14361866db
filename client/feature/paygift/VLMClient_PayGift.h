#pragma once
// The recharge gift (a member of the global game object): four reward tiers for recharging
// and four for spending, each with its progress and the times it was claimed, and the time
// limit of the offer. Its plug (VLMClient_PlugPayGift.h) stores the server's updates here; the
// top-up reward windows read it. Window thread only.
#include <windows.h>

#include <string>

class CVLMClient_PayGift {
public:
  static constexpr BYTE msc_byTiers = 4;
  static constexpr DWORD msc_dwNoExpiry = 0xFFFFFFFFu;  // the expiry until it is known

  CVLMClient_PayGift() { Reset(); }
  virtual ~CVLMClient_PayGift() {}

  // Construction and every disconnect: everything zero but the expiry, which is unknown
  // again, so that entering the world computes it anew.
  void Reset();
  // Entering the world with the server time stamp: the clock restarts, and an expiry still
  // unknown is computed from the stamp.
  void OnEnterWorld(DWORD dwStamp);
  // The tier's state over the recharge (GetTierState) or spending arrays: 1 claimable, 2
  // claimed up to the limit, else 0; tiers from 4 on: 0.
  BYTE GetTierState(BYTE byTier) const { return TierState(byTier, false); }
  BYTE GetSpendTierState(BYTE byTier) const { return TierState(byTier, true); }
  BYTE TierState(BYTE byTier, bool bSpending) const;
  // Whether the recharge tier may be claimed; false for tiers from 4 on.
  bool CanClaim(BYTE byTier) const { return Claimable(byTier, false); }
  bool Claimable(BYTE byTier, bool bSpending) const;
  // Item lock, a full bag (12003), the tier's rule (10315), then C2G 400 (u8 1 spending / 0
  // recharge, u8 tier); true when it was sent.
  bool ClaimAward(BYTE byTier, bool bSpending);
  // The offer runs: not once expired or with expiry 0; while expiry >= now; past it the
  // offer is marked expired, the recharge window hides and the answer is false.
  bool IsRunning();
  // The time left until the expiry: "已过期" (returns 1) past it, "永久" (1) for no end,
  // else the time-left text (0).
  int GetTimeLeftText(std::wstring& strText) const;
  static int TimeLeftText(DWORD dwEnd, DWORD dwNow, std::wstring& strText);
  // Every frame in the world with a server time: both clocks count; each second the
  // recharge window redraws its time-left text.
  void Process(double dDt);
  DWORD Now() const;

  // The server's updates (their plug's messages).
  void SetProgress(bool bSpending, BYTE byTier, DWORD dwValue);   // 244
  void OnClaimResult(bool bSpending, BYTE byCode, BYTE byTier);   // 360
  void ResetSpending();                                           // 655

  // The claim limits of the tiers (the shared configuration row).
  static const DWORD* Limits();

  DWORD m_dwExpiry;
  DWORD m_dwRecharge[msc_byTiers];
  DWORD m_dwRechargeClaimed[msc_byTiers];
  DWORD m_dwSpend[msc_byTiers];
  DWORD m_dwSpendClaimed[msc_byTiers];
  double m_dSecond;
  double m_dTime;  // seconds counted since the server time stamp
  DWORD m_bExpired;
};
