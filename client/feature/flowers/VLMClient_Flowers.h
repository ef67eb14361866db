#pragma once
// The hero's flowers (the hero's m_Flowers, built and destroyed with it): the flower records
// of the player the send-flowers window shows and of the flowers the hero received, newest
// first, at most five each as the client keeps them; the daily limits by VIP level from the
// shared configuration, and the checks before a flower is given. The hero's own counts
// (given today, received) are the hero's (m_byFlowersGiven, m_dwFlowersReceived). The
// flower plug (VLMClient_PlugFlowers.h) feeds it; the flower names and worths are the
// send-flowers window's (its script's SetFlowers).
//
// The day that picks a limit table is the server's day of the year (UTC+8), never the
// local clock's.
//
// Window thread only.
#include <windows.h>

#include <deque>
#include <string>

class CVLMClient_Flowers {
public:
  static constexpr BYTE msc_byKinds = 3;
  static constexpr size_t msc_nRecords = 5;  // records kept at the front when the client adds one
  static constexpr DWORD msc_dwNameKeep = 9;

  struct CRecord {
    DWORD dwTime = 0;    // seconds (the low 32 bits of the time for records the client made)
    DWORD dwTypeID = 0;  // the giver's player type (portrait)
    BYTE byKind = 0;
    std::wstring strName;  // at most 9 characters
  };

  CVLMClient_Flowers() {}
  ~CVLMClient_Flowers() {}

  // 0 without a hero or for a kind above 2; else the limit of the hero's VIP level for the
  // kind from the table that the server's day selects.
  DWORD GetFlowerLimit(BYTE byKind) const;
  // The day of the year (1 January = 1) of a time, by the server's calendar (UTC+8).
  static DWORD DayOfYear(DWORD dwTime);
  // The item lock, the daily limit, today's count and the price (kind 0 currency 1, kinds
  // 1 and 2 the account's cash balance); a refusal shows its red floating text.
  bool CanSend(BYTE byKind) const;
  // The three given-today counts become 0 (the daily reset).
  void ResetDailyCounts();
  const CRecord* GetTargetRecord(size_t n) const { return n < m_Target.size() ? &m_Target[n] : nullptr; }
  const CRecord* GetReceivedRecord(size_t n) const { return n < m_Received.size() ? &m_Received[n] : nullptr; }
  // Sum over the kinds of the hero's received count times the kind's worth.
  DWORD GetReceivedCharm() const;
  // The kind's worth (the send-flowers window's kind table; 0 without it).
  static DWORD Worth(BYTE byKind);

  // A record at the front; when the list holds five the back one goes first.
  static void PutFront(std::deque<CRecord>& list, const CRecord& rec);

  std::deque<CRecord> m_Target;
  std::deque<CRecord> m_Received;
  DWORD m_dwReceivedLoaded = 0;
};
