// The activity list window: pages of the day's activities with the hero's progress.
#include "VLMClient_GUI_HuoDongTip.h"

#include <algorithm>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_GMWnd.h"
#include "VLMClient_GUI_HuoDongTipTime.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_TextFormat.h"
#include "VLMClient_Table_Tips.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

namespace {

// Fills and drives a paged window over the type 0 rows of the tip table. Show and SetPage end in
// RefreshPage, which rebuilds the eight slots from m_dwPage; a slot's text runs from ProgressLine
// through NameMarkup to SetMarkup. OnCommand turns button and radio events into page changes, a
// selection, an explanation text or an automatic walk. Control ids are a base plus the slot
// number, so id minus base plus page × 8 gives the table index. Limit, PageMarkup, SetMarkup and
// ShowDetails are static because the time table window uses them on its own controls.
const CVLMClient_Table_HuoDongTipMgr& HuoDongTips() { return g_Global.m_TableHuoDongTipMgr; }

// A value of a list indexed by the hero's VIP level (six entries; higher levels take the last).
DWORD HuoDongVIPValue(const DWORD (&list)[6], BYTE byVIP) { return list[byVIP < 6 ? byVIP : 5]; }

// The values fill the placeholders from left to right, so their number and order must match the
// format: "(%d/%d)" with {3, 10} gives "(3/10)".
std::wstring HuoDongFill(const wchar_t* pszFormat, std::initializer_list<DWORD> values) {
  CVLMClient_TextFormat format(pszFormat);
  for (DWORD v : values) format % static_cast<uint32_t>(v);
  return format.Str();
}

// Release empties the control but leaves the object usable: HuoDongIcon calls Create on the same
// pointer afterwards. A missing id is skipped.
void HuoDongRelease(CRXGUI_Dialog& dialog, WORD wID) {
  if (CRXGUI_Control* control = dialog.Query(wID)) control->Release();
}

// Creates an image list control again from a texture (cells cell × cell drawn at dest).
bool HuoDongIcon(CRXGUI_Dialog& dialog, WORD wID, const std::string& strTexture, DWORD dwDest, DWORD dwFirst) {
  // The cast gives null both for a missing id and for a control of another kind.
  auto* icon = dynamic_cast<CRXGUI_ImageList*>(dialog.Query(wID));
  if (icon == nullptr) return false;
  // Read before Release, so that Create gets the same window value whatever Release resets.
  const DWORD wnd = icon->m_dwWnd;
  icon->Release();
  // An empty name or a failed Create leaves the control hidden instead of showing a released
  // image.
  if (strTexture.empty() || icon->Create(strTexture.c_str(), 64, 64, dwDest, dwDest, dwFirst, wID, wnd) == 0) {
    icon->Show(0);
    return false;
  }
  icon->Show(1);
  return true;
}

}  // namespace

// One character that is not a digit makes the whole column 0, so "12" gives 12 but "12x" gives 0.
// Callers take 0 as having no limit to show.
DWORD CVLMClient_GUI_HuoDongTip::Limit(const std::wstring& strColumn) {
  DWORD n = 0;
  if (strColumn.empty()) return 0;
  for (wchar_t c : strColumn) {
    if (c < L'0' || c > L'9') return 0;
    // Tested before the multiplication: n is at most 100000000 here, so the next step reaches at
    // most 1000000009 and cannot overflow a DWORD.
    if (n > 100000000) return 0;
    n = n * 10 + static_cast<DWORD>(c - L'0');
  }
  return n;
}

std::wstring CVLMClient_GUI_HuoDongTip::ProgressLine(const CVLMClient_Table_HuoDongTip& row) {
  DWORD limit = Limit(row.m_wstrCount);
  if (limit == 0) return std::wstring();
  DWORD done = 0;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const auto& config = CVLMCommon::m_TableConfig;
  // The daily counts are keyed by one byte. An id above 255 loses its high bits (1002 would become
  // 234), which is why 1002 and 1004 take their numbers from other hero fields.
  const BYTE byKey = static_cast<BYTE>(row.m_nActivityID);
  // The lambda dereferences hero, so it may run only after the null check below. An activity
  // without an entry counts as 0.
  auto count = [&]() -> DWORD {
    auto it = hero->m_mapDailyCount.find(byKey);
    return it != hero->m_mapDailyCount.end() ? it->second : 0;
  };
  // Without a hero the line shows 0 against the plain table limit, with no VIP bonus added.
  if (hero == nullptr) return HuoDongFill(L"(%d/%d)", {0u, limit});
  const BYTE byVIP = hero->GetVIPLevel();
  switch (row.m_nActivityID) {
    case 1000:
      // The card draws used today come with the card-draw feature.
      limit += HuoDongVIPValue(config.m_dwCardDrawVIP, byVIP);
      break;
    // The hero stores the tries left, so the used ones are the difference: limit 10 with 7 left
    // gives 3. More left than the limit gives 0 instead of an unsigned wrap.
    case 1002: done = limit > hero->m_dwChallengesLeft ? limit - hero->m_dwChallengesLeft : 0; break;
    case 15:
      // Whole minutes only: 119 seconds show as 1. The limit does not appear in this form.
      done = g_Global.m_HeroCopyInfo.GetTimedMapSecondsLeft() / 60;
      return HuoDongFill(L"剩余%d分钟", {done});
    case 1004:
      // Replaces the table's limit instead of adding to it: the low byte of the VIP value,
      // doubled, so 5 gives 10.
      limit = 2 * (HuoDongVIPValue(config.m_dwYaoQianShuVIP, byVIP) & 0xFF);
      // The two counters are added as DWORDs, so the sum cannot wrap at 255, and it is capped so
      // that the line never shows more uses than the limit.
      done = std::min<DWORD>(static_cast<DWORD>(hero->m_byMoneyTreeUses[0]) + hero->m_byMoneyTreeUses[1], limit);
      break;
    case 53:
      // The stage challenge's tries left come with the stage-challenge feature.
      return HuoDongFill(L"剩余%d次", {0u});
    case 7:
      done = count();
      limit += HuoDongVIPValue(config.m_dwActivityBonusA, byVIP);
      break;
    case 38:
      done = count();
      limit += HuoDongVIPValue(config.m_dwActivityBonusB, byVIP);
      break;
    case 10:
      done = count();
      // One counter carries two numbers, the upper part in units of 32 and the rest in the low
      // five bits: 70 shows as 2 and 6.
      return HuoDongFill(L"(%d/%d/%d)", {done / 32, done % 32, limit});
    case 45:
      done = count();
      return HuoDongFill(L"(%d/%d/%d)", {0u, done, limit});
    default: done = count(); break;
  }
  return HuoDongFill(L"(%d/%d)", {done, limit});
}

// Name and progress go through MarkupText separately, before the tags are put around them, so the
// tags themselves stay untouched.
std::wstring CVLMClient_GUI_HuoDongTip::NameMarkup(const CVLMClient_Table_HuoDongTip& row) {
  const std::wstring name = vlm_markup::MarkupText(row.m_wstrName);
  const std::wstring line = ProgressLine(row);
  if (line.empty()) return L"<Root><div Algin = Center Stroke = ff221f0d><char>" + name + L"</char></div></Root>";
  return L"<Root><div Algin = Center Stroke = ff221f0d><char>" + name + L"</char><br Gap = 0/><char>" +
         vlm_markup::MarkupText(line) + L"</char></div></Root>";
}

// Pages count from 0 inside and from 1 on screen: page 0 of 3 reads "1/3".
std::wstring CVLMClient_GUI_HuoDongTip::PageMarkup(DWORD dwPage, DWORD dwPages) {
  return HuoDongFill(L"<Root><div Algin = Center><char Stroke = ff221f0d>%d/%d</char></div></Root>",
                     {dwPage + 1, dwPages});
}

void CVLMClient_GUI_HuoDongTip::SetMarkup(CRXGUI_Dialog& dialog, WORD wID, const std::wstring& strMarkup, DWORD w,
                                          DWORD h) {
  auto* text = dynamic_cast<CRXGUI_Cooking*>(dialog.Query(wID));
  if (text == nullptr) return;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, w, h);
  text->Show(1);
}

// Everything is released first, so a row with fewer awards keeps no icons of the row before it,
// and a null row simply clears the pane.
void CVLMClient_GUI_HuoDongTip::ShowDetails(CRXGUI_Dialog& dialog, const CVLMClient_Table_HuoDongTip* pRow) {
  for (WORD id : {3, 4, 20, 21, 22, 23}) HuoDongRelease(dialog, id);
  if (pRow == nullptr) return;
  SetMarkup(dialog, 3,
            L"<Root><div Algin = Left Stroke = ff221f0d><char>" + vlm_markup::MarkupText(pRow->m_wstrDetail2) +
                L"</char></div></Root>",
            168, 60);
  SetMarkup(dialog, 4,
            L"<Root><div Algin = Left Stroke = ff221f0d><char>" + vlm_markup::MarkupText(pRow->m_wstrDetail) +
                L"</char></div></Root>",
            168, 180);
  for (size_t place = 0; place < 4; ++place) {
    if (place >= pRow->m_vecAwards.size()) break;
    const CVLMClient_Table_ItemRes* res = g_Global.m_TableItemResMgr.Query(pRow->m_vecAwards[place]);
    // An award without a usable icon leaves its own place empty; the later awards keep their
    // places. The test for a negative index also protects the unsigned cast below.
    if (res == nullptr || res->m_nIconIndex < 0) continue;
    // An icon index counts in steps of two cells, so index 5 starts at cell 10.
    HuoDongIcon(dialog, static_cast<WORD>(20 + place), res->m_strIcon, 32, static_cast<DWORD>(res->m_nIconIndex) * 2u);
  }
}

void CVLMClient_GUI_HuoDongTip::InitControls() {
  // The row radios share one variable, which lets SetPage clear the choice by writing 0 to it.
  for (WORD id = 50; id < 50 + msc_dwPerPage; ++id) {
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwRowPin);
  }
  for (WORD id : {1, 2}) {
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwTabPin);
  }
  if (auto* tab = dynamic_cast<CRXGUI_RadioButton*>(Query(1))) tab->Check(1);
}

void CVLMClient_GUI_HuoDongTip::Show(int bShow) {
  // The base call comes first because the test below reads the m_bShow it leaves behind.
  CRXGUI_Dialog::Show(bShow);
  if (m_bShow == 0) return;
  // Leaving through tab 2 had moved the choice there, so it is put back at each showing. The page
  // number is kept from the last time.
  if (auto* tab = dynamic_cast<CRXGUI_RadioButton*>(Query(1))) tab->Check(1);
  RefreshPage();
}

void CVLMClient_GUI_HuoDongTip::Open() {
  const CVLMClient_GUI_HuoDongTipTime* table = g_Global.m_GUI_Mgr.m_Chain.m_pHuoDongTipTime;
  if (m_bShow != 0 || (table != nullptr && table->IsShow() != 0)) return;
  Show(1);
}

void CVLMClient_GUI_HuoDongTip::RefreshPage() {
  for (DWORD n = 0; n < msc_dwPerPage; ++n) {
    // Slot 3 uses icon 203, text 303 and badge 253; on page 1 it shows table entry 11.
    const WORD icon = static_cast<WORD>(200 + n), text = static_cast<WORD>(300 + n), badge = static_cast<WORD>(250 + n);
    // Clearing comes before the row lookup, so the slots after the last entry of a short page end
    // up empty.
    HuoDongRelease(*this, icon);
    HuoDongRelease(*this, text);
    if (CRXGUI_Control* b = Query(badge)) b->Show(0);
    m_strRowText[n].clear();
    const CVLMClient_Table_HuoDongTip* row = HuoDongTips().QueryByType(0, static_cast<int>(m_dwPage * msc_dwPerPage + n));
    if (row == nullptr) continue;
    // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
    // cell number.
    HuoDongIcon(*this, icon, row->m_strIcon, 64, static_cast<DWORD>(std::max(row->m_nIconIndex, 0)) * 2u);
    if (row->m_byProgress == 1 || row->m_byProgress == 2) {
      if (CRXGUI_Control* image = Query(badge)) {
        RECT sub = {253, 88, 308, 145};
        image->SetSub(1, &sub, 1);
        image->Show(1);
      }
    }
    m_strRowText[n] = NameMarkup(*row);
    SetMarkup(*this, text, m_strRowText[n], 70, 40);
  }
  // The page count rounds up: 17 entries make 3 pages.
  m_strPageText = PageMarkup(m_dwPage, PageCount(static_cast<DWORD>(HuoDongTips().CountByType(0))));
  SetMarkup(*this, 7, m_strPageText, 50, 20);
}

// There is no range check here; the page buttons in OnCommand test the bounds before calling.
void CVLMClient_GUI_HuoDongTip::SetPage(DWORD dwPage) {
  m_dwPage = dwPage;
  m_dwRowPin = 0;
  RefreshPage();
  // The details belonged to an entry of the page just left.
  for (WORD id : {3, 4, 20, 21, 22, 23}) HuoDongRelease(*this, id);
}

void CVLMClient_GUI_HuoDongTip::SelectEntry(BYTE byRow) {
  const DWORD dwEntry = m_dwPage * msc_dwPerPage + byRow;
  // This is the index in the whole list, not the slot: row 3 of page 2 is 19. What does not fit
  // below msc_byNone is stored as msc_byNone, while the lookup below still uses the full number.
  m_bySelected = static_cast<BYTE>(dwEntry < msc_byNone ? dwEntry : msc_byNone);
  ShowDetails(*this, HuoDongTips().QueryByType(0, static_cast<int>(dwEntry)));
}

void CVLMClient_GUI_HuoDongTip::ShowDetailText(const std::wstring& strText) {
  CVLMClient_GUI_GMWnd* gm = g_Global.m_GUI_Mgr.m_Chain.m_pGMWnd;
  if (gm == nullptr) return;
  gm->Show(0);
  gm->ShowText(strText);
  gm->Show(1);
}

int CVLMClient_GUI_HuoDongTip::OnCommand(DWORD wParam, long lParam) {
  // The base dialog sees the event first; a result other than 0 means it has dealt with it.
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  const DWORD dwEntries = static_cast<DWORD>(HuoDongTips().CountByType(0));
  if (wEvent == 1101) {
    if (wID == 0) {
      Show(0);
    } else if (wID == 5) {
      if (m_dwPage > 0) SetPage(m_dwPage - 1);
    } else if (wID == 6) {
      // Adding 1 to the page, rather than taking 1 from the count, keeps the test right for an
      // empty list, where the count is 0.
      if (m_dwPage + 1 < PageCount(dwEntries)) SetPage(m_dwPage + 1);
    } else if (wID >= 100 && wID < 150) {
      // Button 103 on page 1 means entry 11. A button of an empty slot finds no row and does
      // nothing.
      const auto* row = HuoDongTips().QueryByType(0, static_cast<int>(wID - 100 + m_dwPage * msc_dwPerPage));
      if (row != nullptr) ShowDetailText(row->m_wstrExplain);
    } else if (wID >= 150 && wID < 200) {
      const auto* row = HuoDongTips().QueryByType(0, static_cast<int>(wID - 150 + m_dwPage * msc_dwPerPage));
      if (row != nullptr && !row->m_wstrLink.empty() && g_Global.m_pHero != nullptr)
        g_Global.m_pHero->m_AutoWalk.DoLink(row->m_wstrLink);
    }
  } else if (wEvent == 1301) {
    if (wID == 2) {
      CVLMClient_GUI_HuoDongTipTime* table = g_Global.m_GUI_Mgr.m_Chain.m_pHuoDongTipTime;
      Show(0);
      if (table != nullptr) {
        // The other window takes over this one's position, so the switch looks like a change of
        // tab.
        table->SetPos(m_nX, m_nY);
        table->Show(1);
      }
    } else if (wID >= 50 && wID < 50 + msc_dwPerPage) {
      SelectEntry(static_cast<BYTE>(wID - 50));
    }
  }
  return 1;
}

int CVLMClient_GUI_HuoDongTip::OnKeyDown(DWORD key, long data) {
  // A hidden window passes Escape on to the base dialog instead of using it up.
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}
