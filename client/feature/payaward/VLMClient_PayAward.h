#pragma once
// The recharge award (a member of the global game object): four tiers unlocked by the total
// recharged, each claimable once. The login data sets it (SetFromLogin); its plug
// (VLMClient_PlugPayAward.h) adds recharges and claims. Window thread only.
#include <windows.h>

class CVLMClient_PayAward {
public:
  static constexpr BYTE msc_byTiers = 4;

  CVLMClient_PayAward() { Reset(); }
  void Reset();
  // Tier 0-3 whose threshold (the shared configuration row) the total reaches.
  bool CanClaim(BYTE byTier) const;
  bool HasClaimable() const;
  bool HasUnclaimed() const;
  // Item lock, then C2G 384 with the tier when CanClaim (the claimed flag is not looked at:
  // the window offers only unclaimed tiers); else a floating 10315. True when it was sent.
  bool Claim(BYTE byTier);
  void SetFromLogin(DWORD dwTotal, DWORD dwMask);
  // The server's updates: a recharge (227) and a claim's result (519).
  void AddRecharge(DWORD dwAmount);
  void OnClaimResult(BYTE byTier, BYTE byCode);

  DWORD m_dwTotal;
  DWORD m_dwMask;
  bool m_bClaimed[msc_byTiers];
};
