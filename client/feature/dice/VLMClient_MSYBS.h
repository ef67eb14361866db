#pragma once
// The hero's dice event state (a member of the hero): the bag items offered on the three
// dice of the dice window and whether an offer waits for the server's answer. Which dice the
// hero holds is the player's die flag word (bits 0-2, CVLMCommon_Player::GetTouZi0).
// Window thread only.
#include <windows.h>

class CVLMClient_MSYBS {
public:
  static constexpr BYTE msc_bySlots = 3;
  static constexpr BYTE msc_byEmpty = 255;
  // The prompt and input type of the phone-number box asked for before a first offer.
  static constexpr DWORD msc_dwPhonePrompt = 20203;
  static constexpr int msc_nPhoneInput = 14;

  CVLMClient_MSYBS();
  virtual ~CVLMClient_MSYBS() {}

  // The bag item lying on the die is given back (its bag button enabled, icon frame 0); the
  // slot empties. An empty slot touches no bag button; slots past 2 are ignored.
  void ReleaseSlot(BYTE bySlot);
  void ReleaseAllSlots();
  // Whether the event runs at the server's time: from start time 0 to end time n of the
  // settings' event lists, always up to end time 2, later only while the hero holds a die.
  // An index n past the lists, or lists too short, give false.
  bool IsOpen() const;
  // The pure rule of IsOpen for a time, the lists, n and the held dice.
  static bool IsOpenAt(DWORD dwNow, const DWORD* pStarts, size_t nStarts, const DWORD* pEnds, size_t nEnds, DWORD n,
                       bool bHoldsDie);
  // C2G 248.
  void SendThrow();
  // Offers the item of the die slot's bag index (C2G 249), or asks for the phone number
  // first; nothing while an offer waits, or for a slot past 2.
  void OfferItem(BYTE bySlot);

  DWORD m_dwWaiting;
  BYTE m_bySlots[msc_bySlots];
};
