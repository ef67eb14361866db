/*
 * Shows up to two matches with their betting times, sends bets, and prints the downloaded schedule
 * into another panel. Reset empties both slots, and each AddMatch then fills the next one, with
 * m_byMatchCount as both the fill level and the next index. Process refreshes the betting times
 * about once a second while the window is shown. It also drives the schedule download, which runs
 * only while m_dwScheduleLoaded is 0.
 */
#include "VLMClient_GUI_WorldCup.h"

#include <cstring>
#include <cwchar>

#include "VLMClient_BillBoard.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_GMWnd.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Request.h"
#include "VLMClient_Util.h"
#include "VLMCommon.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_User.h"

namespace {

// The record is a plain byte array, so its numbers are copied out with memcpy and not read through
// a cast pointer, which would break alignment and aliasing rules.
DWORD CupMatchID(const CVLMClient_GUI_WorldCup::CMatch& m) {
  DWORD v = 0;
  std::memcpy(&v, m.m_byData, 4);
  return v;
}
// The offset may be at most 12, as four bytes are read from a record of 16.
DWORD CupU32(const CVLMClient_GUI_WorldCup::CMatch& m, size_t at) {
  DWORD v = 0;
  std::memcpy(&v, m.m_byData + at, 4);
  return v;
}
// Text that does not begin with a number gives 0, so ShowSchedule skips a row whose last needed
// column is empty.
long CupNumber(const std::wstring& s) { return std::wcstol(s.c_str(), nullptr, 10); }

std::wstring CupCentered(const std::wstring& strFragment) {
  return L"<Root><div Algin = Center><char>" + strFragment + L"</char></div></Root>";
}

}  // namespace

std::wstring CVLMClient_GUI_WorldCup::SideName(DWORD dwIndex) {
  const std::vector<std::wstring>& names = CVLMCommon::m_TableConfig.m_vecContestNames;
  return dwIndex < names.size() ? names[dwIndex] : std::wstring();
}

// Both ends count as open. With start and end still at their initial 0, every later time is
// closed.
bool CVLMClient_GUI_WorldCup::IsOpenTime() {
  const DWORD now = ServerNow();
  return m_dwOpenStart <= now && now <= m_dwOpenEnd;
}

void CVLMClient_GUI_WorldCup::Toggle() {
  if (m_bShow != 0) {
    Show(0);
    return;
  }
  vlm_request::SendWith<CVLMCommon_Msg_C2G_WorldCupOpen>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_WorldCupOpen&) {});
}

void CVLMClient_GUI_WorldCup::Reset() {
  m_byMatchCount = 0;
  for (int k = 0; k < 2; ++k) {
    // Slot 1 uses the control ids of slot 0 plus 10: its texts are 22 to 25 and its bet buttons 20
    // and 21.
    const WORD b = static_cast<WORD>(10 * k);
    for (WORD t = 12; t <= 15; ++t) SetRich(static_cast<WORD>(b + t), L"");
    ShowControl(static_cast<WORD>(b + 10), false);
    ShowControl(static_cast<WORD>(b + 11), false);
    // Side A alone marks a slot as empty. The other bytes keep their old values, which is harmless
    // because Bet tests this mark and the match count first.
    m_Matches[k].m_byData[12] = msc_byEmpty;
  }
  m_dTimer = 0.0;
  // With the match count already 0, this blanks both time texts.
  RefreshTimes();
  Show(1);
}

bool CVLMClient_GUI_WorldCup::AddMatch(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  CVLMClient_GUI_WorldCup::CMatch match;
  if (!cur.Bytes(match.m_byData, sizeof(match.m_byData))) return false;
  return AddMatch(match);
}

// A record whose side A is 255 still takes up its slot and raises the count, but gets no names or
// buttons. The betting time is not written here; it appears with the next RefreshTimes.
bool CVLMClient_GUI_WorldCup::AddMatch(const CMatch& match) {
  if (m_byMatchCount >= 2) return false;
  const int k = m_byMatchCount;
  m_Matches[k] = match;
  const WORD b = static_cast<WORD>(10 * k);
  const BYTE a = match.m_byData[12], bSide = match.m_byData[13];
  if (a != msc_byEmpty) {
    SetRich(static_cast<WORD>(b + 12), CupCentered(vlm_markup::MarkupText(SideName(a))));
    SetRich(static_cast<WORD>(b + 13), CupCentered(vlm_markup::MarkupText(SideName(bSide))));
    if (CVLMCommon_User::IsGM(g_Global.m_dwAccountRights))
      SetRich(static_cast<WORD>(b + 14), CupCentered(L"ID[" + Num(CupMatchID(match)) + L"] [" + Num(a) + L"]vs[" +
                                                     Num(bSide) + L"]"));
    else
      SetRich(static_cast<WORD>(b + 14), L"");
    ShowControl(static_cast<WORD>(b + 10), true);
    ShowControl(static_cast<WORD>(b + 11), true);
  }
  ++m_byMatchCount;
  Show(1);
  return true;
}

// Both limits belong to the betting time, and the subtraction cannot wrap because now is at most
// closes there. With opens 1000 and closes 4600, time 1000 shows 3600 seconds left, 4600 shows 0,
// and 4601 gives text 21502.
void CVLMClient_GUI_WorldCup::RefreshTimes() {
  const DWORD now = ServerNow();
  for (int k = 0; k < 2; ++k) {
    const WORD id = static_cast<WORD>(10 * k + 15);
    if (k >= m_byMatchCount) {
      SetRich(id, L"");
      continue;
    }
    const DWORD opens = CupU32(m_Matches[k], 4), closes = CupU32(m_Matches[k], 8);
    if (now < opens)
      SetRich(id, ClientText(21504));
    else if (now > closes)
      SetRich(id, ClientText(21502));
    else
      SetRich(id, ClientText(21503, {CVLMClient_Util::FormatHourMinSec(closes - now)}));
  }
}

// The tens of the button id choose the slot and the last digit the side: 21 is slot 1, side B. The
// slot must be filled as well as not marked empty.
bool CVLMClient_GUI_WorldCup::Bet(WORD wButton) {
  const int k = wButton >= 20 ? 1 : 0;
  if (m_Matches[k].m_byData[12] == msc_byEmpty || m_byMatchCount < k + 1) return false;
  const CVLMClient_GUI_WorldCup::CMatch& m = m_Matches[k];
  const BYTE side = (wButton % 10 == 0) ? m.m_byData[12] : m.m_byData[13];
  return vlm_request::Send<CVLMCommon_Msg_C2G_WorldCupBet>(vlm_request::R_NONE, CupMatchID(m), m.m_byData[14], side);
}

void CVLMClient_GUI_WorldCup::ShowSchedule() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_GUI_GMWnd* panel = g_Global.m_GUI_Mgr.m_Chain.m_pGMWnd;
  if (hero == nullptr) return;
  const CVLMClient_BillBoard::ROWS* rows = hero->m_BillBoard.GetRows(20);
  if (rows == nullptr || rows->empty() || panel == nullptr) return;
  // The panel is shared with other uses, so it is hidden and its old content dropped before the
  // schedule is appended line by line.
  panel->Show(0);
  panel->ShowText(L"");
  panel->m_strMarkup.clear();
  // 255 is none of the stages 0 to 3, so a first row of stage 0 still gets its heading.
  long previous = 255;
  for (const CVLMClient_BillBoard::ROW& row : *rows) {
    // The size test must come first, as columns up to index 10 are read below.
    if (row.size() < 11 || CupNumber(row[10]) == 0) continue;
    const long stage = CupNumber(row[1]);
    // A heading is printed whenever the stage differs from the row before, so rows of one stage
    // must stand together to share a single heading.
    if (stage != previous) {
      static const wchar_t* const kStages[] = {L"淘汰赛16进8：", L"淘汰赛8进4：", L"半决赛：", L"决赛："};
      const std::wstring name = stage >= 0 && stage <= 3 ? kStages[stage] : L"未知";
      panel->AppendText(L"<Root><div Algin = Left Color = \"ffff9600\"><br Gap = 5/><char>" + name +
                        L"</char><br Gap = 5/></div></Root>");
      previous = stage;
    }
    const long a = CupNumber(row[4]), b = CupNumber(row[5]);
    const std::wstring nameA = vlm_markup::MarkupText(a >= 0 ? SideName(static_cast<DWORD>(a)) : L"");
    const std::wstring nameB = vlm_markup::MarkupText(b >= 0 ? SideName(static_cast<DWORD>(b)) : L"");
    // Column 9 holds the winning side. A value other than side B counts as a win for side A, so a
    // row always names one of the two as winner.
    const bool bWins = CupNumber(row[9]) == b;
    const std::wstring colourA = bWins ? L"ffffffff" : L"ffff0000";
    const std::wstring colourB = bWins ? L"ffff0000" : L"ffffffff";
    panel->AppendText(L"<Root><div Algin = Left Color = \"ffffffff\">\t\t\t\t<char>" + nameA + L" </char><char Color = \"" +
                      colourA + L"\">" + Num(CupNumber(row[7])) + L"  </char><char>-  </char><char Color = \"" + colourB +
                      L"\">" + Num(CupNumber(row[8])) + L"</char><char> " + nameB + L"</char>\t\t\t\t<char>   " +
                      (bWins ? nameB : nameA) + L" 胜</char></div></Root>");
  }
  panel->Show(1);
}

void CVLMClient_GUI_WorldCup::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  if (m_bShow == 0) return;
  m_dTimer += dt;
  if (m_dTimer > 1.0) {
    m_dTimer = 0.0;
    RefreshTimes();
  }
  if (m_dwScheduleLoaded != 0) return;
  const std::wstring file = GetBillBoardFile(20);
  // Without an address or a file name the flag stays 0, so the download starts by itself once both
  // are there.
  if (m_strURL.empty() || file.empty()) return;
  if (g_Global.RequestDownload(m_strURL, file) == 0) return;
  if (g_Global.IsDownloadDone(m_strURL) != 0 && GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES) {
    // The board has to be loaded from the new file first, since ShowSchedule prints the rows held
    // by the hero's billboard.
    if (CVLMClient_Hero* hero = g_Global.m_pHero) hero->m_BillBoard.LoadRanking(20);
    ShowSchedule();
    // The finished entry is removed so that a later refresh can request the same address again.
    g_Global.EraseDownload(m_strURL);
    m_dwScheduleLoaded = 1;
  } else if (g_Global.IsDownloadMarked(m_strURL, file) == 0 && g_Global.IsDownloadFailed(m_strURL) != 0) {
    g_Global.EraseDownload(m_strURL);
    // A failed download also sets the flag; otherwise each frame would request it anew. Button 2
    // starts another attempt.
    m_dwScheduleLoaded = 1;
  }
}

int CVLMClient_GUI_WorldCup::OnKeyDown(DWORD key, long data) {
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_WorldCup::OnCommand(DWORD wParam, long lParam) {
  if (HIWORD(static_cast<DWORD>(lParam)) != 1101) return CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD id = HIWORD(wParam);
  switch (id) {
    case 0: Show(0); break;
    case 1: vlm_request::SendWith<CVLMCommon_Msg_C2G_Request218>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_Request218&) {}); break;
    // Clearing the flag is the whole request: Process picks it up on its next run while the window
    // is shown.
    case 2: m_dwScheduleLoaded = 0; break;
    case 10:
    case 11:
    case 20:
    case 21: Bet(id); break;
    default: break;
  }
  return 1;
}
