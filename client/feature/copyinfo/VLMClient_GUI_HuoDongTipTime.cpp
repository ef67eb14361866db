// The activity time table: today's timed activities in the order of the server's clock.
#include "VLMClient_GUI_HuoDongTipTime.h"

#include <algorithm>

#include "RXGUI_CheckBox.h"
#include "RXGUI_ListCtrl.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_GMWnd.h"
#include "VLMClient_GUI_HuoDongTip.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_PK2V2.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_ServerTime.h"
#include "VLMClient_TextFormat.h"
#include "VLMClient_Table_Tips.h"

namespace {

// Builds and drives a page of today's timed activities. RefreshPage does the main work: it reads
// ServerClock, has TodayOrder filter and sort the rows, fills ten slots and records m_mapRows and
// m_dwPageCount. OnCommand relies on that record: a row radio is looked up in m_mapRows to find
// its tip id, and the next-page button compares with m_dwPageCount. The explanation and walk
// buttons act on the selected tip, not on the row number in their id. Clock values are hour × 100
// + minute throughout, so plain integer comparison orders them.
const CVLMClient_Table_HuoDongTipMgr& HuoDongTimeTips() { return g_Global.m_TableHuoDongTipMgr; }

std::wstring HuoDongTimeCell(const std::wstring& strColour, const std::wstring& strText) {
  return L"<Root><div Algin = Center Color = " + strColour + L" Stroke = ff221f0d><char>" + strText +
         L"</char></div></Root>";
}

// Pads to two digits: 5 gives "05", 12 stays "12".
std::wstring HuoDongTimeTwo(DWORD v) { return (v < 10 ? L"0" : L"") + std::to_wstring(v); }

}  // namespace

// Both ends are excluded: a row from 1200 to 1230 runs from 1201 to 1229.
bool CVLMClient_GUI_HuoDongTipTime::IsRunning(const CVLMClient_Table_HuoDongTip& row, int nNow) {
  return row.m_nValue10 < nNow && nNow < row.m_nValue11;
}

int CVLMClient_GUI_HuoDongTipTime::ServerClock() {
  const DWORD now = CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed);
  const DWORD s = CVLMClient_ServerTime::SecondOfDay(now);
  // 13:05:30 is second 47130: 13 full hours give 1300 and the remaining 330 seconds give 5, so
  // 1305. The values jump from 1259 to 1300, so they can be compared, but their difference is not
  // a number of minutes.
  return static_cast<int>(s / 3600 * 100 + s % 3600 / 60);
}

// The result points into the tip table and owns nothing, so it must not outlive the table's rows.
std::vector<const CVLMClient_Table_HuoDongTip*> CVLMClient_GUI_HuoDongTipTime::TodayOrder(BYTE byDayCode, int nNow) {
  std::vector<const CVLMClient_Table_HuoDongTip*> rows;
  for (int i = 0;; ++i) {
    const CVLMClient_Table_HuoDongTip* row = HuoDongTimeTips().QueryByType(1, i);
    // The first missing index ends the loop, which relies on the type 1 rows being numbered
    // without gaps.
    if (row == nullptr) break;
    if (row->IsOnDay(byDayCode)) rows.push_back(row);
  }
  // Rows with the same start keep their table order, so they do not change places between
  // refreshes.
  std::stable_sort(rows.begin(), rows.end(), [](const CVLMClient_Table_HuoDongTip* a, const CVLMClient_Table_HuoDongTip* b) {
    return a->m_nValue10 < b->m_nValue10;
  });
  // Counts the leading rows that are over. At 1400, rows 0900-1000, 1200-1500 and 1600-1700 give
  // 1, and the rotation yields 1200, 1600, 0900. Counting stops at the first running or coming
  // row, so a short activity that ended behind a long running one stays where it is.
  size_t over = 0;
  while (over < rows.size() && !IsRunning(*rows[over], nNow) && !(rows[over]->m_nValue10 > nNow)) ++over;
  // If all rows are over, the count equals the size and the rotation leaves the order as it was;
  // an empty list is fine too.
  std::rotate(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(over), rows.end());
  return rows;
}

void CVLMClient_GUI_HuoDongTipTime::InitControls() {
  // Must run once per window: a second call would add the raise to the ids again. Raised ids lie
  // at 200 or above, clear of the tab radios 1 and 2 that OnCommand handles separately.
  if (auto* list = dynamic_cast<CRXGUI_ListCtrl*>(Query(8))) {
    // The script made the ten row radios; their ids are raised once.
    for (CRXGUI_RadioButton* radio : list->m_vRowButton)
      if (radio != nullptr) radio->SetID(static_cast<WORD>(radio->m_wID + msc_wRowRadioRaise));
    const CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    // Five columns, of which RefreshPage gives text to the first four.
    list->SetColumns({67, 90, 90, 90, 126}, gui.m_strFont.c_str(), gui.GetClientFontSize(29), 0xFFFFFFFF);
  }
  for (WORD id : {1, 2}) {
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwTabPin);
  }
  if (auto* tab = dynamic_cast<CRXGUI_RadioButton*>(Query(1))) tab->Check(1);
}

void CVLMClient_GUI_HuoDongTipTime::Show(int bShow) {
  CRXGUI_Dialog::Show(bShow);
  if (m_bShow == 0) return;
  // Tab 2 stands for this window, so it is checked again at each showing; the refresh then uses
  // the current clock.
  if (auto* tab = dynamic_cast<CRXGUI_RadioButton*>(Query(2))) tab->Check(1);
  RefreshPage();
}

void CVLMClient_GUI_HuoDongTipTime::RefreshPage() {
  // Read once, so that the order and the running marks of one refresh agree on the minute.
  const int nNow = ServerClock();
  const std::vector<const CVLMClient_Table_HuoDongTip*> rows = TodayOrder(ms_byDayCode, nNow);
  auto* list = dynamic_cast<CRXGUI_ListCtrl*>(Query(8));
  // Emptied first, so the radio of a row left blank selects nothing.
  m_mapRows.clear();
  m_vecShown.assign(msc_dwPerPage, std::vector<std::wstring>());
  CVLMClient_Hero* hero = g_Global.m_pHero;
  for (DWORD n = 0; n < msc_dwPerPage; ++n) {
    if (list != nullptr) list->ClearOneRowValue(static_cast<BYTE>(n));
    // The mark (50) and the row buttons (100, 150, 250) are hidden for each slot; the code below
    // shows again just those the row needs.
    for (DWORD base : {50u, 100u, 150u, 250u})
      if (CRXGUI_Control* c = Query(static_cast<WORD>(base + n))) c->Show(0);
    const DWORD e = m_dwPage * msc_dwPerPage + n;
    // Goes on instead of stopping, because the slots after the last row still have to be cleared.
    if (e >= rows.size()) continue;
    const CVLMClient_Table_HuoDongTip& row = *rows[e];
    const WORD radioID = static_cast<WORD>(n + msc_wRowRadioRaise);
    // The key is the id the radio really has, since that is what OnCommand receives. Slot number
    // plus the raise stands in when the list or the radio is missing.
    m_mapRows[list != nullptr && n < list->m_vRowButton.size() && list->m_vRowButton[n] != nullptr
                  ? list->m_vRowButton[n]->m_wID
                  : radioID] = static_cast<DWORD>(row.m_nID);
    const bool bRunning = IsRunning(row, nNow);
    const std::wstring colour = bRunning ? L"ffffffff" : L"ffaaaaaa";
    if (bRunning)
      if (CRXGUI_Control* mark = Query(static_cast<WORD>(50 + n))) mark->Show(1);
    // A negative start becomes 0 before the unsigned cast and shows as 00:00.
    const DWORD start = static_cast<DWORD>(std::max(row.m_nValue10, 0));
    std::vector<std::wstring>& cells = m_vecShown[n];
    // A start of 905 splits into 9 and 5 and shows as "09:05".
    cells.push_back(HuoDongTimeCell(colour, HuoDongTimeTwo(start / 100) + L":" + HuoDongTimeTwo(start % 100)));
    cells.push_back(HuoDongTimeCell(colour, vlm_markup::MarkupText(row.m_wstrName)));
    cells.push_back(HuoDongTimeCell(colour, vlm_markup::MarkupText(row.m_wstrText9)));
    const DWORD limit = CVLMClient_GUI_HuoDongTip::Limit(row.m_wstrCount);
    if (limit != 0) {
      DWORD done = 0;
      // Activities 56 and 1000 keep the count 0, and so does a missing hero.
      if (hero != nullptr && row.m_nActivityID != 56) {
        if (row.m_nActivityID == 1002)
          done = limit > hero->m_dwChallengesLeft ? limit - hero->m_dwChallengesLeft : 0;
        else if (row.m_nActivityID != 1000) {
          auto it = hero->m_mapDailyCount.find(static_cast<BYTE>(row.m_nActivityID));
          done = it != hero->m_mapDailyCount.end() ? it->second : 0;
        }
      }
      // The limit is shown as the table writes it, without the VIP bonuses that the activity list
      // adds.
      cells.push_back(HuoDongTimeCell(colour, std::to_wstring(done) + L"/" + vlm_markup::MarkupText(row.m_wstrCount)));
    } else {
      // The empty cell keeps four entries in the row; the loop below indexes 0 to 3 without a size
      // check.
      cells.push_back(std::wstring());
    }
    if (list != nullptr)
      for (BYTE c = 0; c < 4; ++c)
        if (!cells[c].empty()) list->SetValue(static_cast<BYTE>(n), c, cells[c]);
    // Activity 56 gets button 250, which opens another window, in place of the explanation button
    // 100; the walk button 150 appears for both kinds.
    if (row.m_nActivityID == 56) {
      if (CRXGUI_Control* b = Query(static_cast<WORD>(250 + n))) b->Show(1);
    } else if (CRXGUI_Control* b = Query(static_cast<WORD>(100 + n))) {
      b->Show(1);
    }
    if (CRXGUI_Control* b = Query(static_cast<WORD>(150 + n))) b->Show(1);
  }
  // Rounded up, so 23 rows make 3 pages. It is stored so that the next-page button follows the
  // list last drawn.
  m_dwPageCount = static_cast<DWORD>((rows.size() + msc_dwPerPage - 1) / msc_dwPerPage);
  const std::wstring page = CVLMClient_GUI_HuoDongTip::PageMarkup(m_dwPage, m_dwPageCount);
  m_strPageText = page;
  CVLMClient_GUI_HuoDongTip::SetMarkup(*this, 7, page, 50, 20);
}

// Callers check the range. The page is set before the refresh reads it, and the row choice and
// details are cleared because they belonged to the old page.
void CVLMClient_GUI_HuoDongTipTime::SetPage(DWORD dwPage) {
  m_dwPage = dwPage;
  if (auto* list = dynamic_cast<CRXGUI_ListCtrl*>(Query(8))) list->m_dwRadio = 0;
  RefreshPage();
  CVLMClient_GUI_HuoDongTip::ShowDetails(*this, nullptr);
}

void CVLMClient_GUI_HuoDongTipTime::SelectEntry(int nTipID) {
  // Kept as a tip id rather than a row number, so the selection still means the same activity
  // after the order has changed with the clock.
  m_nSelected = nTipID;
  CVLMClient_GUI_HuoDongTip::ShowDetails(*this, HuoDongTimeTips().Query(nTipID));
}

void CVLMClient_GUI_HuoDongTipTime::ShowDetailText(const std::wstring& strText) {
  CVLMClient_GUI_GMWnd* gm = g_Global.m_GUI_Mgr.m_Chain.m_pGMWnd;
  if (gm == nullptr) return;
  gm->Show(0);
  gm->ShowText(strText);
  gm->Show(1);
}

int CVLMClient_GUI_HuoDongTipTime::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  // Looked up afresh for each event; -1 means that nothing has been chosen yet.
  const CVLMClient_Table_HuoDongTip* selected = m_nSelected >= 0 ? HuoDongTimeTips().Query(m_nSelected) : nullptr;
  if (wEvent == 1101) {
    if (wID == 0) {
      Show(0);
    } else if (wID == 5) {
      if (m_dwPage > 0) SetPage(m_dwPage - 1);
    } else if (wID == 6) {
      if (m_dwPage + 1 < m_dwPageCount) SetPage(m_dwPage + 1);
    } else if (wID >= 100 && wID < 150) {
      if (selected != nullptr) ShowDetailText(selected->m_wstrExplain);
    } else if (wID >= 150 && wID < 250) {
      if (selected != nullptr && !selected->m_wstrLink.empty() && g_Global.m_pHero != nullptr)
        g_Global.m_pHero->m_AutoWalk.DoLink(selected->m_wstrLink);
    } else if (wID >= 250) {
      CVLMCommon_Msg_C2G_HuoDongTimeQuery msg;
      // The query goes out whether or not the window exists, and the window opens without waiting
      // for an answer.
      g_Global.Send(&msg);
      if (CVLMClient_GUI_PK2V2* pk = g_Global.m_GUI_Mgr.m_Chain.m_pPK2V2) pk->Open();
    }
  } else if (wEvent == 1301) {
    if (wID == 1) {
      CVLMClient_GUI_HuoDongTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pHuoDongTip;
      Show(0);
      if (tip != nullptr) {
        tip->SetPos(m_nX, m_nY);
        tip->Show(1);
      }
    } else if (wID != 2) {
      // Tab 2 is this window's own and is ignored above; an id without an entry is a blank row.
      auto it = m_mapRows.find(wID);
      if (it != m_mapRows.end()) SelectEntry(static_cast<int>(it->second));
    }
  }
  return 1;
}

int CVLMClient_GUI_HuoDongTipTime::OnKeyDown(DWORD key, long data) {
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}
