/*
 * Shows the festival gifts per slot and lets the player claim them once the deadline has passed.
 * The server clock is compared with Start, Deadline and End to choose icon, texts and whether a
 * claim may go out; the amounts are read from the hero. A claim runs from OnCommand through
 * CanClaim, which locks the button, to OnClaimResult, which unlocks it.
 */
#include "VLMClient_GUI_KungHeiFatChoi.h"

#include <cmath>

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Request.h"
#include "VLMClient_ServerTime.h"
#include "VLMCommon.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_GSData.h"

namespace {

// Day of the year (1 = 1 January) of the UTC+8 date of a time.
DWORD FestivalDayOfYear(DWORD t) {
  int year = 0, month = 0, day = 0;
  CVLMClient_ServerTime::Date(t, year, month, day);
  static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int m = month >= 1 && month <= 12 ? month : 1;
  // The table holds the days before each month of a common year. For 1 March 2024 this is 59 + 1,
  // plus 1 for the leap day, so 61.
  return static_cast<DWORD>(kBefore[m - 1] + day + (leap && m > 2 ? 1 : 0));
}

}  // namespace

DWORD CVLMClient_GUI_KungHeiFatChoi::Amount(BYTE bySlot) {
  const CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || bySlot >= msc_bySlots) return 0;
  return hero->m_dwNewYearGifts[bySlot];
}

// From Start to Deadline the icon is shown to everybody. After that it stays until End while a
// gift is left, or while the window has not yet sent its open request.
bool CVLMClient_GUI_KungHeiFatChoi::IsIconShown() {
  const DWORD now = ServerNow();
  if (now < Start() || now > End()) return false;
  if (now <= Deadline()) return true;
  for (BYTE i = 0; i < msc_bySlots; ++i)
    if (Amount(i) != 0) return true;
  return m_dwRequested == 0;
}

BYTE CVLMClient_GUI_KungHeiFatChoi::GetDaysLeft() {
  const DWORD now = ServerNow();
  if (now > Deadline()) return 0;
  // Counts a begun day as a whole one: 86399 seconds left give 1, 86400 give 2, and the deadline
  // second itself still gives 1. So 0 means only that the deadline is past.
  const DWORD days = (Deadline() - now) / 86400 + 1;
  // Capped before the cast, since 256 days would become 0 and open the claims early.
  return static_cast<BYTE>(days > 255 ? 255 : days);
}

bool CVLMClient_GUI_KungHeiFatChoi::IsToday(BYTE bySlot) {
  if (bySlot >= msc_bySlots) return false;
  const CVLMCommon_Table_GSData* row = g_Global.QueryGSData(g_Global.m_Login.GetCurGSID());
  if (row == nullptr) return false;
  // Only the day of the year is compared; the year plays no part.
  return row->m_dwRefundDay[bySlot] == FestivalDayOfYear(ServerNow());
}

std::wstring CVLMClient_GUI_KungHeiFatChoi::FormatDate(DWORD dwTime) {
  int year = 0, month = 0, day = 0;
  CVLMClient_ServerTime::Date(dwTime, year, month, day);
  return std::to_wstring(month) + L"月" + std::to_wstring(day) + L"日";
}

std::wstring CVLMClient_GUI_KungHeiFatChoi::FormatSlotDate(BYTE bySlot) {
  if (bySlot >= msc_bySlots) return std::wstring();
  return FormatDate(Start() + static_cast<DWORD>(bySlot) * 86400u);
}

void CVLMClient_GUI_KungHeiFatChoi::RefreshText() {
  const BYTE days = GetDaysLeft();
  const std::wstring deadline = FormatDate(Deadline());
  // The last day shown is the date 24 hours before End.
  const std::wstring last = FormatDate(End() - 86400u);
  if (days > 0)
    SetRich(2, ClientText(7600, {deadline, last, Num(days)}), 512, 400);
  else
    SetRich(2, ClientText(7607, {deadline, last}), 512, 400);
}

void CVLMClient_GUI_KungHeiFatChoi::RefreshSlots() {
  for (BYTE i = 0; i < msc_bySlots; ++i) {
    const bool has = Amount(i) != 0;
    const bool today = has && IsToday(i);
    ShowControl(static_cast<WORD>(100 + i), has);
    ShowControl(static_cast<WORD>(200 + i), has && today);
    // A slot with a gift shows exactly one of the marks 200 + i and 300 + i; an empty slot shows
    // neither.
    ShowControl(static_cast<WORD>(300 + i), has && !today);
  }
  RefreshText();
}

void CVLMClient_GUI_KungHeiFatChoi::Toggle() {
  if (m_bShow != 0) {
    Show(0);
    return;
  }
  Show(1);
  // The request goes out on the first opening only; later openings just redraw from the hero's
  // amounts.
  if (m_dwRequested == 0) {
    vlm_request::SendWith<CVLMCommon_Msg_C2G_KungHeiFatChoiOpen>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_KungHeiFatChoiOpen&) {});
    m_dwRequested = 1;
    RefreshText();
  }
  RefreshSlots();
}

// Not a pure test: a true answer has already disabled the button, so that a second click cannot
// send another claim. The caller must then send the request, since OnClaimResult is what enables
// the button again.
bool CVLMClient_GUI_KungHeiFatChoi::CanClaim(BYTE bySlot) {
  if (GetDaysLeft() > 0) {
    FlyText(ClientText(7602), L"ffff0000", static_cast<WORD>(100 + bySlot));
    return false;
  }
  if (bySlot >= msc_bySlots || Amount(bySlot) == 0) return false;
  EnableButton(static_cast<WORD>(100 + bySlot), false);
  return true;
}

void CVLMClient_GUI_KungHeiFatChoi::OnClaimResult(BYTE byResult, BYTE bySlot) {
  if (bySlot >= msc_bySlots) return;
  const WORD button = static_cast<WORD>(100 + bySlot);
  // Done for every result, so a refused claim can be tried again.
  EnableButton(button, true);
  switch (byResult) {
    case 1: FlyText(ClientText(7602), L"ffff0000", button); break;
    case 3: FlyText(ClientText(7603), L"ffff0000", button); break;
    case 4:
      FlyText(ClientText(7604), L"ff00ff00", button);
      RefreshSlots();
      break;
    default: break;
  }
}

DWORD CVLMClient_GUI_KungHeiFatChoi::SlotReward(BYTE bySlot) {
  // Fractions are rounded up: an amount of 101 at a rate of 0.5 gives 51.
  const double reward = std::ceil(static_cast<double>(Amount(bySlot)) * CVLMCommon::m_TableConfig.m_dValue21);
  // Written as a negation so that NaN also gives 0. The cap below is needed because converting a
  // double too large for a DWORD is undefined.
  if (!(reward > 0.0)) return 0;
  return reward >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<DWORD>(reward);
}

// Expects an id from 100 on, as OnCommand checks. The text and the hovered id are kept even if no
// tip window exists.
void CVLMClient_GUI_KungHeiFatChoi::ShowTip(WORD wID) {
  const BYTE slot = static_cast<BYTE>(wID - 100);
  const std::wstring date = FormatSlotDate(slot);
  const std::wstring reward = Num(SlotReward(slot));
  const BYTE days = GetDaysLeft();
  const std::wstring deadline = FormatDate(Deadline());
  const std::wstring last = FormatDate(End() - 86400u);
  if (days > 0) {
    if (IsToday(slot))
      m_strTip = ClientText(7606, {date, reward, Num(days)});
    else
      m_strTip = ClientText(7601, {date, reward, deadline, last, Num(days)});
  } else {
    m_strTip = ClientText(7605, {date, reward, deadline, last});
  }
  m_wHoveredID = wID;
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  CRXGUI_Control* button = Query(wID);
  if (tip == nullptr || button == nullptr) return;
  tip->SetText(m_strTip, 132);
  // The button's position is relative to the window, so the window's own is added; the tip opens
  // at the button's right edge.
  tip->SetPos(m_nX + button->m_nX + static_cast<int>(button->Width()), m_nY + button->m_nY);
  tip->Show(1);
}

void CVLMClient_GUI_KungHeiFatChoi::HideTip() {
  if (CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) tip->Show(0);
  CVLMClient_GUI_EquipTipHelper::HideAll();
  m_wHoveredID = 0;
}

int CVLMClient_GUI_KungHeiFatChoi::OnKeyDown(DWORD key, long data) {
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_KungHeiFatChoi::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  switch (HIWORD(static_cast<DWORD>(lParam))) {
    case 1101:
      if (id == 0) {
        Show(0);
      } else if (id >= 100 && id < 100 + msc_bySlots) {
        const BYTE slot = static_cast<BYTE>(id - 100);
        if (CanClaim(slot)) vlm_request::Send<CVLMCommon_Msg_C2G_KungHeiFatChoiGet>(vlm_request::R_NONE, slot);
      }
      return 1;
    case 1001:
      if (id >= 100 && id < 100 + msc_bySlots) ShowTip(id);
      return 1;
    case 1002:
      // Only leaving the button whose tip is up hides it: if entering 101 is reported before
      // leaving 100, the tip of 101 stays.
      if (id == m_wHoveredID && m_wHoveredID != 0) HideTip();
      return 1;
    default: break;
  }
  return CRXGUI_Dialog::OnCommand(wParam, lParam);
}
