/*
 * Runs the award hall as a set of separate dialogs that look like one window with tabs. Free
 * functions hide one dialog, carry its position over to the others and open the dialog of the
 * chosen tab; every dialog here passes keys and commands through them. Award state comes from the
 * global hero and the award tables. The five-day claim spans a request and a later reply, joined
 * by a pending day. The lottery page instead polls a download from Process until its loaded flag
 * is set.
 */
#include "VLMClient_GUI_AwardHall.h"

#include <cstdlib>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "VLMClient_BillBoard.h"
#include "VLMClient_GUI_21Award.h"
#include "VLMClient_GUI_ActiveCodeWnd.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_FiveDayAward.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_LevelUpAward.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_GUID.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Table_ChongJiAward.h"
#include "VLMCommon_Table_DayAward.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_TimeCheck.h"

namespace {

CVLMClient_GUI_Chain& HallChain() { return g_Global.m_GUI_Mgr.m_Chain; }

void HallCheckTab(CRXGUI_Dialog& wnd, WORD wTab) {
  if (auto* radio = dynamic_cast<CRXGUI_CheckBox*>(wnd.Query(wTab))) radio->Check(1);
}

// Takes the caller's hovered id by reference and zeroes it, so a later leave event for the same
// control finds nothing left to hide.
void HallHideTips(WORD& wHovered) {
  if (CVLMClient_GUI_ToolTip* tip = HallChain().m_pToolTip) tip->Show(0);
  CVLMClient_GUI_EquipTipHelper::HideAll();
  wHovered = 0;
}

// Shows nothing for a missing control or type id 0. The dialog's own position is passed along with
// the control.
void HallItemTip(CRXGUI_Dialog& wnd, WORD wID, DWORD dwTypeID, int nMode) {
  CRXGUI_Control* control = wnd.Query(wID);
  if (control == nullptr || dwTypeID == 0) return;
  const int pos[2] = {wnd.m_nX, wnd.m_nY};
  HallChain().m_TipHelper.ShowItemTip(pos, control, dwTypeID, nullptr, nMode, true, 5);
}

}  // namespace

// ---- the hall's shared operations ----

void HideAwardHallTab(CRXGUI_Dialog* pWnd) {
  if (pWnd == nullptr) return;
  pWnd->Show(0);
  CVLMClient_GUI_Chain& chain = HallChain();
  // The three tab dialogs take the position of the one being hidden, so a hall the player has
  // dragged reopens in the same place. The level-rush dialog is not in this list and keeps its own
  // position.
  for (CRXGUI_Dialog* d : {static_cast<CRXGUI_Dialog*>(chain.m_pFiveDayAward), static_cast<CRXGUI_Dialog*>(chain.m_pActiveCodeWnd),
                           static_cast<CRXGUI_Dialog*>(chain.m_pLotteryAward)})
    if (d != nullptr && d != pWnd) d->SetPos(pWnd->m_nX, pWnd->m_nY);
}

void SwitchAwardHallTab(CRXGUI_Dialog* pWnd, DWORD dwTab) {
  // Hiding comes first because it also copies the position; the Open below then shows the next
  // dialog already in place. Choosing the tab of the current dialog hides it and opens it again.
  HideAwardHallTab(pWnd);
  CVLMClient_GUI_Chain& chain = HallChain();
  switch (dwTab) {
    case 10:
      if (chain.m_pFiveDayAward != nullptr) chain.m_pFiveDayAward->Open();
      break;
    case 11:
      if (chain.m_pActiveCodeWnd != nullptr) chain.m_pActiveCodeWnd->Open();
      break;
    case 16:
      if (chain.m_pLotteryAward != nullptr) chain.m_pLotteryAward->Open();
      break;
    default: break;
  }
}

void BindAwardHallTabs(CRXGUI_Dialog* pWnd, DWORD* pTab) {
  // Both pointers are required. The tab value starts at 10 before the radios are pinned to it.
  if (pWnd == nullptr || pTab == nullptr) return;
  *pTab = 10;
  for (WORD id = 10; id <= 16; ++id)
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(pWnd->Query(id))) radio->SetPin(pTab);
}

void SetAwardHallTabVisible(WORD wID, bool bShow) {
  // Acts on tab 10 alone; any other id returns with nothing changed. The tab is shown or hidden in
  // all three dialogs because each holds its own copy of the tab strip.
  if (wID != 10) return;
  CVLMClient_GUI_Chain& chain = HallChain();
  for (CRXGUI_Dialog* d : {static_cast<CRXGUI_Dialog*>(chain.m_pFiveDayAward), static_cast<CRXGUI_Dialog*>(chain.m_pActiveCodeWnd),
                           static_cast<CRXGUI_Dialog*>(chain.m_pLotteryAward)})
    if (d != nullptr)
      for (WORD id : {static_cast<WORD>(10), static_cast<WORD>(900)})  // the tab and its caption
        if (CRXGUI_Control* c = d->Query(id)) c->Show(bShow ? 1 : 0);
}

int AwardHallKey(CRXGUI_Dialog* pWnd, DWORD key) {
  // A hidden dialog answers 0, so Esc is left for another window to take.
  if (key != 27 || pWnd == nullptr || pWnd->m_bShow == 0) return 0;
  HideAwardHallTab(pWnd);
  return 1;
}

int AwardHallCommand(CRXGUI_Dialog* pWnd, DWORD wParam, long lParam) {
  // The control id is the high word of wParam and the event code the high word of lParam. For
  // example wParam 11 << 16 with lParam 1301 << 16 switches to tab 11 and returns 1. A return of 0
  // tells the caller to handle the command itself.
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  if (code == 1101 && id == 0) {
    HideAwardHallTab(pWnd);
    return 1;
  }
  if (code == 1301 && id >= 10 && id <= 16) {
    SwitchAwardHallTab(pWnd, id);
    return 1;
  }
  return 0;
}

// ---- five-day award ----

BYTE CVLMClient_GUI_FiveDayAward::GetDayStatus(BYTE byDay) {
  // Returns 0 for claimed, 1 for claimable now, 2 for not yet open and 3 for missed. Without a
  // hero every day counts as not yet open.
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return 2;
  // The claimed bit is tested before the date, so a claimed day stays 0 however much time passes.
  // The bound keeps the shift inside 32 bits.
  if (byDay < 32 && (hero->m_Server.dwFiveDay & (1u << byDay)) != 0) return 0;
  const CVLMCommon_Table_DayAward* row = CVLMCommon::m_TableDayAwardMgr.Query(byDay);
  if (row == nullptr) return 1;
  const uint32_t days = TimeSec::DiffDay(ServerNow(), hero->m_dwFiveDayStart);
  // With m_dwDiffDay 2, a difference of 1 day gives 2 (too early), 2 gives 1 (claimable) and 3
  // gives 3 (missed).
  if (days == row->m_dwDiffDay) return 1;
  return days < row->m_dwDiffDay ? 2 : 3;
}

void CVLMClient_GUI_FiveDayAward::InitDays() {
  // Day i uses radio 100 + i and rich text 200 + i. Item names are read here once, so the day and
  // item tables must be loaded before this runs.
  for (BYTE i = 0; i < msc_byDays; ++i) {
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(static_cast<WORD>(100 + i)))) radio->SetPin(&m_dwSelected);
    const CVLMCommon_Table_DayAward* row = CVLMCommon::m_TableDayAwardMgr.Query(i);
    if (row == nullptr) continue;
    std::wstring names;
    for (const CVLMCommon_Table_AwardItem& item : row->m_vecItems) {
      const CVLMCommon_Table_Item* type = CVLMCommon::m_TableItemMgr.Query(item.m_dwItemTypeID);
      names += L"<char>" + vlm_markup::MarkupText(type != nullptr ? type->m_wstrName : std::wstring()) +
               L"</char><br Gap = 0/>";
    }
    SetRich(static_cast<WORD>(200 + i), L"<Root><div Algin = Left Stroke = ff221f0d>" + names + L"</div></Root>");
  }
  m_dwSelected = 100;
}

void CVLMClient_GUI_FiveDayAward::RefreshDay() {
  // The selection holds a radio id, so 103 means day 3. A value outside the day radios falls back
  // to day 0.
  const BYTE day = static_cast<BYTE>(m_dwSelected >= 100 && m_dwSelected < 100u + msc_byDays ? m_dwSelected - 100 : 0);
  const CVLMCommon_Table_DayAward* row = CVLMCommon::m_TableDayAwardMgr.Query(day);
  // Slot p owns button 300 + p, icon 400 + p and frame 600 + p. Each slot is cleared first, so a
  // day with fewer items leaves none of the previous day's icons or counts behind.
  for (BYTE p = 0; p < msc_bySlots; ++p) {
    const WORD button = static_cast<WORD>(300 + p);
    auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(400 + p)));
    if (icon != nullptr) icon->Show(0);
    auto* btn = dynamic_cast<CRXGUI_Button*>(Query(button));
    if (btn != nullptr) btn->m_strText.clear();
    m_mapText[button].clear();
    if (auto* frame = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(600 + p)))) frame->SetFrame(5);
    if (row == nullptr || p >= row->m_vecItems.size()) {
      m_Effects[p].Stop();
      continue;
    }
    const CVLMCommon_Table_AwardItem& item = row->m_vecItems[p];
    if (icon != nullptr) {
      // The position is saved and restored around CreateForType so the icon stays where the layout
      // put it. If creation fails, the icon stays hidden.
      const int x = icon->m_nX, y = icon->m_nY;
      if (CVLMClient_GUI_ItemIcon::CreateForType(*icon, item.m_dwItemTypeID, static_cast<WORD>(400 + p))) {
        icon->SetPos(x, y);
        icon->Show(1);
      }
    }
    if (item.m_byCount > 1) {
      m_mapText[button] = Num(item.m_byCount);
      if (btn != nullptr) btn->SetPlainText(Num(item.m_byCount), 1, 0xffffffffu, "", 12, 32);
    }
    // An effect that is already running is left alone, so changing the day does not restart it.
    if (m_Effects[p].m_bPlaying == 0) m_Effects[p].Play(408, Query(button), 1, 0);
  }
  const BYTE status = GetDayStatus(day);
  // Control 1 also stays visible for a day that is not yet open; pressing it then gives notice
  // 20906 from Claim instead of a request.
  ShowControl(1, status == 1 || status == 2);
  ShowControl(2, status == 0);
  ShowControl(3, status == 3);
}

void CVLMClient_GUI_FiveDayAward::Open() {
  CVLMClient_GUI_Chain& chain = HallChain();
  // The other tab dialogs are hidden here as well, since Open is also called directly by
  // SelectClaimableDay without a tab switch.
  if (chain.m_pActiveCodeWnd != nullptr && chain.m_pActiveCodeWnd->m_bShow != 0) chain.m_pActiveCodeWnd->Show(0);
  if (chain.m_pLotteryAward != nullptr && chain.m_pLotteryAward->m_bShow != 0) chain.m_pLotteryAward->Show(0);
  Show(1);
  RefreshDay();
  // The tab value and radio are set on every open, because this dialog may have been left by
  // pressing another tab's radio.
  m_nTab = 10;
  HallCheckTab(*this, 10);
}

void CVLMClient_GUI_FiveDayAward::SelectClaimableDay() {
  CVLMClient_GUI_GetAwards* bar = HallChain().m_pGetAwards;
  // The first claimable day wins, and the selection is set before Open because Open refreshes the
  // page from it.
  for (BYTE day = 0; day < msc_byDays; ++day) {
    if (GetDayStatus(day) != 1) continue;
    m_dwSelected = 100u + day;
    Open();
    if (bar != nullptr) {
      bar->OnWelfareClaimed();
      bar->SetWelfareGlow(true);
    }
    SetAwardHallTabVisible(20, true);
    return;
  }
  // Reached when no day is claimable. A last day that is claimed or missed is taken to mean that
  // nothing more will open, so the window hides; otherwise the window is left as it is.
  const BYTE last = GetDayStatus(msc_byDays - 1);
  if (last == 0 || last == 3) {
    Show(0);
    if (bar != nullptr) {
      bar->OnWelfareClaimed();
      bar->SetWelfareGlow(false);
    }
    SetAwardHallTabVisible(20, false);
    return;
  }
  if (bar != nullptr) bar->OnWelfareClaimed();
}

void CVLMClient_GUI_FiveDayAward::Claim() {
  // One claim at a time: the reply does not name its day, so a second request would make the
  // pending day ambiguous.
  if (m_byPendingDay != msc_byNone) return;
  const BYTE day = static_cast<BYTE>(m_dwSelected >= 100 ? m_dwSelected - 100 : 0);
  if (day >= msc_byDays) return;
  switch (GetDayStatus(day)) {
    case 1:
      // The day becomes pending only when the send succeeds; otherwise no reply would come to
      // release it and further claims would be blocked.
      if (vlm_request::Send<CVLMCommon_Msg_C2G_FiveDayAwardClaim>(vlm_request::R_NONE, day)) m_byPendingDay = day;
      break;
    case 2: vlm_plug_text::ShowNotice(20906); break;
    default: break;
  }
}

void CVLMClient_GUI_FiveDayAward::OnClaimResult(bool bSuccess) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (bSuccess && hero != nullptr && m_byPendingDay < 32) {
    // The bit is set locally before RefreshDay, so GetDayStatus already returns 0 and the page
    // changes to its claimed state.
    hero->m_Server.dwFiveDay |= 1u << m_byPendingDay;
    RefreshDay();
    if (CVLMClient_GUI_GetAwards* bar = HallChain().m_pGetAwards) bar->SetWelfareGlow(false);
    SetAwardHallTabVisible(20, false);
  }
  // Cleared on failure too, so that the player can try again.
  m_byPendingDay = msc_byNone;
}

int CVLMClient_GUI_FiveDayAward::OnKeyDown(DWORD key, long data) {
  if (AwardHallKey(this, key) != 0) return 1;
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_FiveDayAward::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  // Radio ids from 100 up are the day choices; RefreshDay reads the new selection from
  // m_dwSelected.
  if (code == 1301 && id > 99) {
    RefreshDay();
    return 1;
  }
  if (AwardHallCommand(this, wParam, lParam) != 0) return 1;
  switch (code) {
    case 1101:
      if (id == 1) Claim();
      return 1;
    case 1001:
      if (id >= 300 && id <= 399) {
        const BYTE day = static_cast<BYTE>(m_dwSelected >= 100 ? m_dwSelected - 100 : 0);
        const CVLMCommon_Table_DayAward* row = CVLMCommon::m_TableDayAwardMgr.Query(day);
        // Button 302 maps to slot 2. Slots past the day's item list show no tip and leave the
        // hovered id unchanged.
        const size_t slot = id - 300u;
        if (row != nullptr && slot < row->m_vecItems.size()) {
          HallItemTip(*this, id, row->m_vecItems[slot].m_dwItemTypeID, 15);
          m_wHoveredID = id;
        }
      }
      return 1;
    case 1002:
      // Only the control that opened the tip may close it, so a late leave event from one slot
      // does not hide the tip of the next.
      if (id == m_wHoveredID && id != 0) HallHideTips(m_wHoveredID);
      return 1;
    default: break;
  }
  return CRXGUI_Dialog::OnCommand(wParam, lParam);
}

void CVLMClient_GUI_FiveDayAward::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  // Drawn after the dialog so that the effects lie on top of its controls.
  for (CVLMClient_GUIEffect& e : m_Effects) e.Draw(dt);
}

// ---- gift code ----

void CVLMClient_GUI_ActiveCodeWnd::InitEdit() {
  if (auto* edit = dynamic_cast<CRXGUI_Edit*>(Query(1))) {
    edit->SetStyle(CRXGUI_Edit::STYLE_ALL, 1);
    edit->SetLimit(static_cast<DWORD>(msc_nCodeLength), 1);
  }
}

void CVLMClient_GUI_ActiveCodeWnd::Open() {
  Show(1);
  if (auto* edit = dynamic_cast<CRXGUI_Edit*>(Query(1))) edit->Clear();
  m_nTab = 11;
  HallCheckTab(*this, 11);
}

bool CVLMClient_GUI_ActiveCodeWnd::SendCode() {
  auto* edit = dynamic_cast<CRXGUI_Edit*>(Query(1));
  if (edit == nullptr) return false;
  const bool sent = SendCode(edit->GetString());
  // The text is cleared only after a successful send; a rejected code stays in the edit for
  // correction.
  if (sent) edit->Clear();
  return sent;
}

bool CVLMClient_GUI_ActiveCodeWnd::SendCode(const std::wstring& strCode) {
  // Only 9 ASCII letters and digits fit the 10-byte field whole in any code page.
  bool ok = strCode.size() == msc_nCodeLength;
  // One extra zeroed byte keeps the code terminated. The loop below runs only when the length is
  // exactly 9, so it cannot write past the array.
  char code[msc_nCodeLength + 1] = {};
  for (size_t i = 0; ok && i < strCode.size(); ++i) {
    const wchar_t c = strCode[i];
    ok = (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    code[i] = static_cast<char>(c);
  }
  if (!ok) {
    vlm_plug_text::ShowNotice(5801);
    return false;
  }
  return vlm_request::Send<CVLMCommon_Msg_C2G_ActiveCode>(vlm_request::R_NONE, static_cast<BYTE>(0),
                                                          static_cast<const char*>(code));
}

int CVLMClient_GUI_ActiveCodeWnd::OnKeyDown(DWORD key, long data) {
  if (AwardHallKey(this, key) != 0) return 1;
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_ActiveCodeWnd::OnCommand(DWORD wParam, long lParam) {
  if (AwardHallCommand(this, wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  switch (HIWORD(static_cast<DWORD>(lParam))) {
    case 1101:
      if (id == 2) SendCode();
      return 1;
    case 1604:
    case 1605:
      // Event 1604 turns the input method on for the code edit and 1605 turns it off.
      if (id == 1) g_Global.m_GUI_Mgr.EnableIME(Query(1), HIWORD(static_cast<DWORD>(lParam)) == 1604 ? 1 : 0);
      return 1;
    default: break;
  }
  return CRXGUI_Dialog::OnCommand(wParam, lParam);
}

// ---- lottery award ----

void CVLMClient_GUI_21Award::ShowRules() {
  for (WORD id = 100; id <= 105; ++id) ShowControl(id, false);
  for (WORD id = 200; id <= 205; ++id) ShowControl(id, true);
  ShowControl(1, true);
  ShowControl(2, false);
  // A value of 1 means nothing is awaited, so Process stops polling, even if the winners were
  // still loading.
  m_dwLoaded = 1;
}

void CVLMClient_GUI_21Award::ShowWinners() {
  for (WORD id = 100; id <= 105; ++id) ShowControl(id, true);
  // Empties the lists so that old winners are not shown while the board is fetched again.
  for (WORD id = 103; id <= 105; ++id) SetRich(id, L"");
  for (WORD id = 200; id <= 205; ++id) ShowControl(id, false);
  ShowControl(1, false);
  ShowControl(2, true);
  // Zero starts the polling in Process.
  m_dwLoaded = 0;
}

void CVLMClient_GUI_21Award::Open() {
  Show(1);
  m_nTab = 16;
  HallCheckTab(*this, 16);
  // Opening always returns to the rules, so nothing is downloaded until the player asks for the
  // winners.
  ShowRules();
}

void CVLMClient_GUI_21Award::FillWinners() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  const CVLMClient_BillBoard::ROWS* rows = hero->m_BillBoard.GetRows(msc_dwBoard);
  if (rows == nullptr || rows->empty()) return;
  std::wstring lists[3];
  size_t counts[3] = {};
  for (const CVLMClient_BillBoard::ROW& row : *rows) {
    // Columns 1, 2 and 3 are read below as id, name and prize class, so shorter rows are skipped.
    if (row.size() <= 3) continue;
    // The id is a 64-bit number: read whole, then the GUID's parts of its low word.
    const unsigned long long id = std::wcstoull(row[1].c_str(), nullptr, 10);
    const uint32_t guid = static_cast<uint32_t>(id & 0xFFFFFFFFull);
    const long cls = std::wcstol(row[3].c_str(), nullptr, 10);
    // Classes 1 to 3 map to lists 0 to 2 and rich texts 103 to 105; text that is not a number
    // parses as 0 and is dropped here.
    if (cls < 1 || cls > 3) continue;
    const std::wstring entry = vlm_markup::MarkupText(row[2]) + L"（ID：" + Num(VLM_GUID::GetID(guid)) + L"-" +
                               Num(VLM_GUID::GetGSID(guid)) + L"）          ";
    std::wstring& list = lists[cls - 1];
    list += L"<char>" + entry + L"</char>";
    // Classes 2 and 3 break the line after every second entry: with three winners, the break
    // follows the second. Class 1 gets no breaks and is not counted.
    if (cls != 1 && ++counts[cls - 1] % 2 == 0) list += L"<br Gap = 2/>";
  }
  for (int k = 0; k < 3; ++k)
    if (!lists[k].empty())
      SetRich(static_cast<WORD>(103 + k), L"<Root><div Algin = Left>" + lists[k] + L"</div></Root>");
}

void CVLMClient_GUI_21Award::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  // Works only while the winners page is visible and still waiting, so hiding the window pauses
  // the polling.
  if (m_bShow == 0 || m_dwLoaded != 0) return;
  const std::string url = GetBillBoardPath(msc_dwBoard);
  const std::wstring file = GetBillBoardFile(msc_dwBoard);
  if (url.empty() || file.empty()) return;
  // A result of 0 leaves the loaded flag at 0, so the request is repeated on the next Process
  // call.
  if (g_Global.RequestDownload(url, file) == 0) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (g_Global.IsDownloadDone(url) != 0 && GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES) {
    // The board must be loaded before FillWinners, which reads its rows from the hero.
    if (hero != nullptr) hero->m_BillBoard.LoadRanking(msc_dwBoard);
    FillWinners();
    g_Global.EraseDownload(url);
    m_dwLoaded = 1;
  } else if (g_Global.IsDownloadMarked(url, file) == 0 && g_Global.IsDownloadFailed(url) != 0) {
    g_Global.EraseDownload(url);
    // A failed download also ends the wait, leaving the lists empty; pressing button 1 again
    // starts a new attempt.
    m_dwLoaded = 1;
  }
}

int CVLMClient_GUI_21Award::OnKeyDown(DWORD key, long data) {
  if (AwardHallKey(this, key) != 0) return 1;
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_21Award::OnCommand(DWORD wParam, long lParam) {
  if (AwardHallCommand(this, wParam, lParam) != 0) return 1;
  if (HIWORD(static_cast<DWORD>(lParam)) == 1101) {
    if (HIWORD(wParam) == 1) ShowWinners();
    if (HIWORD(wParam) == 2) ShowRules();
    return 1;
  }
  return CRXGUI_Dialog::OnCommand(wParam, lParam);
}

// ---- level-rush award ----

int CVLMClient_GUI_LevelUpAward::OnKeyDown(DWORD key, long data) {
  if (AwardHallKey(this, key) != 0) return 1;
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_LevelUpAward::OnCommand(DWORD wParam, long lParam) {
  if (AwardHallCommand(this, wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  switch (HIWORD(static_cast<DWORD>(lParam))) {
    case 1101:
      if ((id == 1 || id == 2) && hero != nullptr) {
        // Button 1 claims award row 0 and button 2 row 1. The matching hint is hidden at once,
        // without waiting for an answer.
        hero->m_DaySign.ClaimChongJiAward(static_cast<BYTE>(id - 1));
        g_Global.m_SpecialTask.HideHint(id == 1 ? 1027 : 1028);
      }
      return 1;
    case 1001: {
      // Ids 100 to 109 belong to row 0 and 200 to 209 to row 1, so 203 is row 1, slot 3. The value
      // 2 marks any other control, which shows no tip.
      const BYTE rowIndex = id >= 100 && id <= 109 ? 0 : (id >= 200 && id <= 209 ? 1 : 2);
      if (rowIndex > 1 || hero == nullptr || dynamic_cast<CRXGUI_ImageList*>(Query(id)) == nullptr) return 1;
      const size_t slot = id - (rowIndex == 0 ? 100u : 200u);
      const CVLMCommon_Table_ChongJiAward* row = CVLMCommon::m_TableChongJiAwardMgr.Query(rowIndex);
      // Rewards differ by profession, so the hero's class picks the item list; it is checked
      // against the profession count before it is used as an index.
      const BYTE cls = CVLMCommon_Animal::SubSort(hero->GetTypeID());
      if (row == nullptr || cls >= CVLMCommon_Table_ChongJiAward::msc_dwProfessionCount) return 1;
      if (slot < row->m_vecItems[cls].size()) {
        HallItemTip(*this, id, row->m_vecItems[cls][slot].m_dwItemTypeID, 8);
        m_wHoveredID = id;
      }
      return 1;
    }
    case 1002:
      if (id == m_wHoveredID && id != 0) HallHideTips(m_wHoveredID);
      return 1;
    default: break;
  }
  return CRXGUI_Dialog::OnCommand(wParam, lParam);
}

void CVLMClient_GUI_LevelUpAward::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  // The base Draw runs even when the dialog is hidden, but the effects need this check of their
  // own.
  if (m_bShow == 0) return;
  for (auto& row : m_Effects)
    for (CVLMClient_GUIEffect& e : row) e.Draw(dt);
}
