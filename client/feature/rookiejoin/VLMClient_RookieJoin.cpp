/*
 * Keeps the event's room list for the hero and pushes changes to the window. SetRooms replaces the
 * list before showing the window, because the window reads the rooms back from the hero while it
 * refreshes. A join reply leaves the rooms alone and only shows a notice and refreshes the window,
 * which enables the join buttons again.
 */
#include "VLMClient_RookieJoin.h"

#include <cstddef>
#include <cstring>

#include "VLMClient_Global.h"
#include "VLMClient_PlugText.h"
#include "tzp_text.h"

// 13 two-byte units fill bytes 0-25, so the level sits at 26, members at 27, minutes at 28 and the
// id at 29-32.
static_assert(offsetof(CVLMClient_RookieJoin::CRoom, m_byAverageLevel) == 26, "newcomer room");
static_assert(offsetof(CVLMClient_RookieJoin::CRoom, m_dwRoomID) == 29, "newcomer room");

std::wstring CVLMClient_RookieJoin::CRoom::Name() const {
  WCHAR units[msc_dwNameUnits];
  // Rooms are 33 bytes apart in the vector, so a name can start at an odd address; the copy gives
  // aligned units to scan.
  std::memcpy(units, static_cast<const void*>(&m_wszName), sizeof units);
  // The scan also ends after 13 units, so a name that fills the field without a terminator is read
  // whole and no further.
  size_t n = 0;
  while (n < msc_dwNameUnits && units[n] != 0) ++n;
  return tzp::Utf16ToWide(units, n);
}

void CVLMClient_RookieJoin::SetRooms(const CRoom* pRooms, DWORD dwCount) {
  // Clearing invalidates pointers from GetEntry, so pRooms must not point into this list. A null
  // pRooms leaves it empty.
  m_vecRooms.clear();
  if (pRooms != nullptr) m_vecRooms.assign(pRooms, pRooms + dwCount);
  if (CVLMClient_GUI_RookieJoin* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pRookieJoin) pWnd->Show(1);
}

DWORD CVLMClient_RookieJoin::JoinReplyText(BYTE byResult) {
  switch (byResult) {
    case 1: return 5902;
    case 2: return 5903;
    case 3: return 5904;
    case 4: return 5905;
    default: return 5901;
  }
}

void CVLMClient_RookieJoin::OnJoinReply(BYTE byResult) {
  vlm_plug_text::ShowNotice(JoinReplyText(byResult));
  if (CVLMClient_GUI_RookieJoin* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pRookieJoin) pWnd->Refresh();
}
