#pragma once
// The rooms of the newcomer event (map activity 22) that the hero may join (a member of the
// hero, built and destroyed with it); the newcomer-join window shows them. Window thread
// only.
#include <windows.h>

#include <string>
#include <vector>

class CVLMClient_RookieJoin {
public:
  static constexpr DWORD msc_dwNameUnits = 13;

#pragma pack(push, 1)
  // One room: the same 33 bytes as in message 465.
  struct CRoom {
    WCHAR m_wszName[msc_dwNameUnits];  // zero-terminated
    BYTE m_byAverageLevel;
    BYTE m_byMembers;
    BYTE m_byMinutes;  // since the room started
    DWORD m_dwRoomID;  // sent back by the window's join request
    // The name, up to its terminator within the field.
    std::wstring Name() const;
  };
#pragma pack(pop)

  CVLMClient_RookieJoin() {}
  virtual ~CVLMClient_RookieJoin() {}

  // The room list emptied and refilled with the rooms in order; the window is shown.
  void SetRooms(const CRoom* pRooms, DWORD dwCount);
  // The room of that place in message order, or null past the last.
  const CRoom* GetEntry(BYTE byIndex) const { return byIndex < m_vecRooms.size() ? &m_vecRooms[byIndex] : nullptr; }
  // The reply to the join request: its notice (5902-5905 for results 1-4, else 5901), then
  // the window is refreshed.
  void OnJoinReply(BYTE byResult);
  // The notice of a join reply's result.
  static DWORD JoinReplyText(BYTE byResult);

  std::vector<CRoom> m_vecRooms;  // in message order
};
static_assert(sizeof(CVLMClient_RookieJoin::CRoom) == 33, "newcomer room");
