/*
 * Runs a bar of activity icons: which are shown, where they sit, how they glow, what their
 * tooltips say and what a click does. Script calls fill a table of activities, and the hero holds
 * counts, queues and timers; the refresh methods turn both into shown or hidden controls, and
 * Relayout then closes the gaps. Process ticks the timers and repeats some refreshes about once a
 * second, while Draw puts frames and glows under the icons. OnCommand routes pointer events to the
 * tooltip, the feature windows, server requests or the award panel, whose buttons are laid out
 * afresh each time it opens.
 */
#include "VLMClient_GUI_GetAwards.h"

#include "VLMClient_GUI_Flower.h"
#include "VLMClient_GUI_GuaJiMap.h"

#include <algorithm>
#include <string>

#include "RXGraphics_Mgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXKernel_String.h"
#include "VLMClient_Buffer.h"
#include "VLMClient_GUI_BaoMing.h"
#include "VLMClient_DaySign.h"
#include "VLMClient_DrawCard.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_Team.h"
#include "VLMClient_WeiboBind.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Table_Config.h"
#include "tzp_text.h"

namespace {

// The badges (number controls) and the icons they follow.
struct CBadge {
  WORD wBadge;
  WORD wIcon;
};
// Relayout uses this table for position alone. A badge's number and visibility are set separately,
// through SetBadge and ShowControl.
constexpr CBadge kBadges[] = {{500, 2}, {501, 16}, {502, 8}, {503, 12}, {504, 10}, {505, 36}};

// The pending-award kinds with a panel button (label = button + 100).
struct CPanelKind {
  // The key of the hero's m_mapPendingAwards. A kind without a row here gets no button in
  // ShowAwardPanel.
  BYTE byKind;
  WORD wButton;
};
// The button is not simply 100 plus the kind: kind 5 has button 102 and kind 2 has button 103.
// OnClick turns a button back into its kind by its own rule, so the two have to be changed
// together.
constexpr CPanelKind kPanelKinds[] = {{0, 100}, {1, 101}, {5, 102}, {2, 103}, {3, 104}, {6, 105}};

// StartGlow does nothing for an id that has no effect object, so an icon must be listed here
// before it can glow. Draw repeats the same ids in a list of its own; an id added only here would
// play without being drawn.
constexpr WORD kGlowIcons[] = {2, 8, 18, 34, 38, 42, 44, 48, 50, 54};
// This button is no child of the dialog. The markup built in RefreshDrawCardIcon creates it inside
// the text of control 3, with the same number written out as its ID, and it is looked up through
// that text.
constexpr WORD kDrawButton = 5000;
constexpr DWORD kWhite = 0xFFFFFFFF;

const wchar_t* const kStroked = L"<Root><div Algin = Center><char Stroke = ff221f0d>";
const wchar_t* const kPlain = L"<Root><div Algin = Center><char>";
const wchar_t* const kClose = L"</char></Root>";

// The text goes into the markup as it is, so a name typed by a player has to be escaped by the
// caller first, as TooltipOf does with MarkupText.
std::wstring Stroked(const std::wstring& s) { return kStroked + s + kClose; }
std::wstring Plain(const std::wstring& s) { return kPlain + s + kClose; }

// "%d" of one value put into a text with one %d or %s.
std::wstring Fill(const wchar_t* pszFormat, const std::wstring& strValue) {
  // Plain substitution, not printf: a percent sign inside the value is not interpreted. "%d" is
  // looked for first and only one placeholder is replaced, so "抽牌%d次" with 3 becomes "抽牌3次"; a
  // text with neither placeholder comes back unchanged.
  std::wstring s = pszFormat;
  for (const wchar_t* d : {L"%d", L"%s"}) {
    const size_t at = s.find(d);
    if (at != std::wstring::npos) return s.replace(at, 2, strValue);
  }
  return s;
}
std::wstring FillN(const wchar_t* pszFormat, DWORD dwValue) { return Fill(pszFormat, std::to_wstring(dwValue)); }

// The text may be the control itself or sit inside a rich control. Null passes through both casts
// and comes out as null, so the result of Query can be handed in unchecked.
CRXGUI_Cooking* CookingOf(CRXGUI_Control* pControl) {
  if (auto* cooking = dynamic_cast<CRXGUI_Cooking*>(pControl)) return cooking;
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(pControl)) return &rich->m_Cooking;
  return nullptr;
}

// Null while there is no hero, so callers test the result before using it.
CVLMClient_Hero* Hero() { return g_Global.m_pHero; }

std::wstring AnsiText(const char* psz) {
  std::wstring s;
  CRXKernel_String::Ansi2Unicode(psz, s);
  return s;
}

// The subscript inserts a 0 for a key that is not there, so a missing key counts as unused. It
// also changes the map: UsesLeft tells a missing key from a stored 0, so do not read its keys
// through here.
BYTE UsageOf(CVLMClient_Hero& hero, BYTE byKey) { return hero.m_mapDailyCount[byKey]; }

void Box(const std::wstring& strText, int nType) { g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(strText, nType); }

// A window of another feature: shown (its own Open where it has one is the feature's).
template <class W>
void Open(W* pWindow) {
  if (pWindow != nullptr) pWindow->Show(1);
}
template <class W>
void ToggleWindow(W* pWindow) {
  if (pWindow != nullptr) pWindow->Show(pWindow->m_bShow != 0 ? 0 : 1);
}

}  // namespace

CVLMClient_GUI_GetAwards::CVLMClient_GUI_GetAwards()
    : m_pFrame(nullptr), m_dOneSecond(0.0), m_dWobble(0.0), m_wHovered(0), m_bTowerGlow(0), m_dwOnlineSecondsLeft(0) {
  if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) {
    // Without a graphics manager the texture stays null and Draw leaves out the frames; the rest
    // of the bar still works.
    m_pFrame = mgr->NewTexture(L"gui/image/huodong.tga", CRXGraphics_Texture::TYPE_2D, CRXGraphics_Texture::Callback(),
                               CRXGraphics_Texture::Callback());
  }
  // Each glow is made once and owned by the map for the life of the window. Starting and stopping
  // only plays or stops it, so no entry is removed later.
  auto add = [this](WORD id) {
    std::unique_ptr<CVLMClient_GUIEffect> glow(new CVLMClient_GUIEffect());
    glow->SetScale(0.85f);
    m_mapGlows[id] = std::move(glow);
  };
  for (WORD id : kGlowIcons) add(id);
  // These two ranges must cover what Draw walks through, because Draw uses the effects of 1030 to
  // 1046 and 2000 to 2009 without testing for null.
  for (WORD id = 1030; id <= 1046; id += 2) add(id);
  for (WORD id = 2000; id <= 2009; ++id) add(id);
}

CVLMClient_GUI_GetAwards::~CVLMClient_GUI_GetAwards() {
  if (m_pFrame != nullptr) {
    // The texture goes back through the manager that made it, and only if that manager still
    // exists. The glows are freed by their owning pointers.
    if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) mgr->DeleteTexture(&m_pFrame);
  }
}

// ---- the script's entries ----

void CVLMClient_GUI_GetAwards::SetHuoDongCount(BYTE byKey, BYTE byCount, const char* pszText, DWORD dwMask) {
  // The first call for a key creates its entry; a later one replaces count, text and mask but
  // keeps the titles already set. SetHuoDongTitle needs the entry, so this call has to come first.
  CHuoDongEntry& entry = m_mapEntries[byKey];
  entry.count = byCount;
  entry.text = pszText != nullptr ? AnsiText(pszText) : std::wstring();
  entry.mask = dwMask;
}

void CVLMClient_GUI_GetAwards::SetHuoDongTitle(BYTE byKey, int nTitleID, const char* pszTitle) {
  auto it = m_mapEntries.find(byKey);
  // A title for a key that has no entry yet is dropped, not kept for later.
  if (it == m_mapEntries.end()) return;
  it->second.titles[nTitleID] = pszTitle != nullptr ? AnsiText(pszTitle) : std::wstring();
}

const CVLMClient_GUI_GetAwards::CHuoDongEntry* CVLMClient_GUI_GetAwards::FindEntry(BYTE byKey) const {
  auto it = m_mapEntries.find(byKey);
  return it != m_mapEntries.end() ? &it->second : nullptr;
}

// ---- helpers ----

bool CVLMClient_GUI_GetAwards::Restricted() { return !g_Global.CheckServerFeature(0); }

// A control that does not exist counts as hidden.
bool CVLMClient_GUI_GetAwards::IconShown(WORD wID) {
  CRXGUI_Control* control = Query(wID);
  return control != nullptr && control->m_bShow != 0;
}

// Returns whether the visibility really changed, which lets callers skip Relayout or a glow change
// when nothing happened. A missing control reports no change.
bool CVLMClient_GUI_GetAwards::ShowControl(WORD wID, bool bShow) {
  CRXGUI_Control* control = Query(wID);
  if (control == nullptr) return false;
  const bool bWas = control->m_bShow != 0;
  control->Show(bShow ? 1 : 0);
  return bWas != bShow;
}

CVLMClient_GUIEffect* CVLMClient_GUI_GetAwards::Glow(WORD wID) {
  auto it = m_mapGlows.find(wID);
  return it != m_mapGlows.end() ? it->second.get() : nullptr;
}

void CVLMClient_GUI_GetAwards::StartGlow(WORD wID, bool bRestart) {
  CVLMClient_GUIEffect* glow = Glow(wID);
  CRXGUI_Control* control = Query(wID);
  if (glow == nullptr || control == nullptr) return;
  // Refreshes that run every second ask for the glow again and again. Without a forced restart a
  // playing effect is left alone, so the animation does not jump back to its start.
  if (glow->m_bPlaying != 0 && !bRestart) return;
  glow->Play(msc_nGlowEffect, control, 1, 0);
  glow->SetScale(0.85f);
}

void CVLMClient_GUI_GetAwards::StopGlow(WORD wID) {
  if (CVLMClient_GUIEffect* glow = Glow(wID)) glow->Stop();
}

bool CVLMClient_GUI_GetAwards::IsGlowing(WORD wID) {
  CVLMClient_GUIEffect* glow = Glow(wID);
  return glow != nullptr && glow->m_bPlaying != 0;
}

void CVLMClient_GUI_GetAwards::SetBadge(WORD wBadge, DWORD dwValue) {
  auto* image = dynamic_cast<CRXGUI_Image*>(Query(wBadge));
  // A missing control, or one that is not an image, is passed over.
  if (image == nullptr) return;
  const int nSize = g_Global.m_GUI_Mgr.GetClientFontSize(30);
  image->SetText(std::to_wstring(dwValue), 4, kWhite, g_Global.m_GUI_Mgr.m_strFont, nSize, image->Width());
  image->m_Text.SetPos(image->m_Text.m_nX - 2, image->m_Text.m_nY - 4);
}

void CVLMClient_GUI_GetAwards::SetRichText(WORD wID, const std::wstring& strMarkup, DWORD dwW, DWORD dwH) {
  CRXGUI_Cooking* text = CookingOf(Query(wID));
  // The markup is remembered only for a control that can show text, so this test comes before the
  // map is written.
  if (text == nullptr) return;
  m_mapMarkup[wID] = strMarkup;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, dwW, dwH);
}

void CVLMClient_GUI_GetAwards::ReleaseControl(WORD wID) {
  // Forgets the stored markup even if the control is missing, then empties the text.
  m_mapMarkup.erase(wID);
  if (CRXGUI_Cooking* text = CookingOf(Query(wID))) text->SetXML(L"", 0, 1, 0);
}

// ---- layout ----

WORD CVLMClient_GUI_GetAwards::PlaceID(DWORD i) {
  // Turns a running place number into a control id, in display order. Places 0 to 30 give the even
  // ids 2 to 62, 31 to 39 give 1030 to 1046, and from 40 on the ids run without gaps: 40 gives
  // 2000, 49 gives 2009.
  if (i < 31) return static_cast<WORD>(2 + 2 * i);
  if (i < 40) return static_cast<WORD>(968 + 2 * i);
  return static_cast<WORD>(1960 + i);
}

int CVLMClient_GUI_GetAwards::RowCapacity() {
  CRXGUI_Control* anchor = Query(msc_wAnchor);
  // One icon per row is the fallback here too, so the result is at least 1 and Relayout can wrap
  // by it.
  if (anchor == nullptr) return 1;
  // The row may grow leftwards to the right edge of the target window; the icons sit 52
  // apart, and a row holds at least one icon however close the target window comes.
  int nLeftEdge = 0;
  if (CRXGUI_Dialog* target = g_Global.m_GUI_Mgr.m_Chain.m_pTarget) {
    nLeftEdge = target->m_nX + static_cast<int>(target->Width());
  }
  const int nRoom = anchor->m_nX + m_nX - nLeftEdge;
  // The extra one is the icon that sits on the anchor itself. With the anchor at 900 on the screen
  // and the target window ending at 300, there is room for 600 / 52 = 11 steps, so 12 icons.
  const int nRow = nRoom / msc_nStep + 1;
  return nRow > 1 ? nRow : 1;
}

// Places the shown icons from the anchor leftwards and starts a new row when one is full. Anything
// that changes an icon's visibility should end here, since hidden icons take no place and the
// others move up.
void CVLMClient_GUI_GetAwards::Relayout() {
  CRXGUI_Control* anchor = Query(msc_wAnchor);
  if (anchor == nullptr) return;
  const int x0 = anchor->m_nX;
  int y = anchor->m_nY;
  const int nRow = RowCapacity();
  int x = x0;
  int n = 0;
  // A shown anchor takes the first place of the first row, so the icons start one step to its left
  // and the row counts as holding one already.
  if (anchor->m_bShow != 0) {
    x = x0 - msc_nStep;
    n = 1;
  }
  bool bSecond = false;
  for (DWORD i = 0; i < msc_dwPlaces; ++i) {
    const WORD id = PlaceID(i);
    // The ids from 1030 on begin on a row of their own, however few icons stand before them. Count
    // and x start again, so this step and the wrap below do not both apply to the same icon.
    if (i == 31) {
      x = x0;
      y += msc_nRowStep;
      n = 0;
    }
    CRXGUI_Control* icon = Query(id);
    if (icon == nullptr || icon->m_bShow == 0) continue;
    if (i >= 31) bSecond = true;
    // The wrap is tested just before an icon is placed, so a row that is exactly full does not
    // open an empty row after it.
    if (n >= nRow) {
      x = x0;
      y += msc_nRowStep;
      n = 0;
    }
    // The caption's distance is measured from where the icon was, so the old y is kept before the
    // icon moves. With the icon at 10 and its caption at 60, d is -50; an icon moved to 70 takes
    // the caption to 120.
    const int nOldY = icon->m_nY;
    icon->SetPos(x, y);
    const WORD wCaption = id == 2 ? 3 : static_cast<WORD>(id + 1);
    if (CRXGUI_Control* caption = Query(wCaption)) {
      const int d = nOldY - caption->m_nY;
      caption->SetPos(id == 2 ? x - 5 : x, y - d);
    }
    for (const CBadge& badge : kBadges) {
      if (badge.wIcon != id) continue;
      if (CRXGUI_Control* control = Query(badge.wBadge)) control->SetPos(x + 30, y);
    }
    x -= msc_nStep;
    ++n;
  }
  // Leaves y at the first free row. The jump at place 31 has already passed the first group, so
  // one more step is needed only if something was shown in the second group.
  if (bSecond) y += msc_nRowStep;
  if (CRXGUI_Dialog* durable = g_Global.m_GUI_Mgr.m_Chain.m_pEquipDurable) {
    // The durability window keeps its x and moves below the last row. y is relative to this
    // dialog, hence the added m_nY.
    durable->SetPos(durable->m_nX, m_nY + y);
  }
}

void CVLMClient_GUI_GetAwards::SetSize(DWORD dwOldWidth, DWORD dwOldHeight, DWORD dwNewWidth, DWORD dwNewHeight) {
  // The base class goes first, so that the row length and the durability window are worked out
  // from the dialog's position after the resize.
  CRXGUI_Dialog::SetSize(dwOldWidth, dwOldHeight, dwNewWidth, dwNewHeight);
  Relayout();
}

// ---- counters ----

void CVLMClient_GUI_GetAwards::UpdateCounter(BYTE byKey, BYTE byUsed) {
  // The use count comes from the caller; the entry supplies the allowance and the mask. A key the
  // script has not registered changes nothing.
  if (Restricted()) return;
  const CHuoDongEntry* entry = FindEntry(byKey);
  if (entry == nullptr) return;
  CVLMClient_Hero* hero = Hero();
  const DWORD dwMask = hero != nullptr ? hero->m_dwActivityMask : 0;
  // One common bit is enough: hero mask 6 and entry mask 4 count as open. An entry with mask 0 is
  // never open, and without a hero the mask is 0, which hides the icons handled below.
  const bool bOpen = (dwMask & entry->mask) != 0;
  // Uses left never go below 0: a usage above the allowance leaves none, and none hides
  // the icon (for every counted key alike).
  const DWORD dwLeft = entry->count > byUsed ? static_cast<DWORD>(entry->count - byUsed) : 0;
  // Keys 33 and 39 have a badge, and key 49 shows its icon without one. With an allowance of 3 and
  // 1 used, the badge reads 2; with 5 used, nothing is left and the icon goes.
  switch (byKey) {
    case 33:
    case 39: {
      const WORD wIcon = byKey == 33 ? 10 : 12;
      const WORD wBadge = byKey == 33 ? 504 : 503;
      const bool bShow = dwLeft != 0 && bOpen;
      SetBadge(wBadge, dwLeft);
      ShowControl(wIcon, bShow);
      ShowControl(wBadge, bShow);
      break;
    }
    case 15: {
      // This icon depends on the seconds left in the timed map, not on the number of uses.
      const bool bTimed = hero != nullptr && hero->m_dwTimedMapSecondsLeft != 0;
      ShowControl(14, bTimed && bOpen);
      break;
    }
    case 49: ShowControl(20, dwLeft != 0 && bOpen); break;
    default: break;
  }
  Relayout();
}

// Supplies the numbers for the tooltips. It reads the hero's stored usage: with an allowance of 5
// and 2 used it gives 3, and more used than allowed gives 0. A key without stored usage also gives
// 0, not the full allowance.
DWORD CVLMClient_GUI_GetAwards::UsesLeft(BYTE byKey) {
  const CHuoDongEntry* entry = FindEntry(byKey);
  CVLMClient_Hero* hero = Hero();
  if (entry == nullptr || hero == nullptr) return 0;
  auto it = hero->m_mapDailyCount.find(byKey);
  if (it == hero->m_mapDailyCount.end()) return 0;
  return entry->count > it->second ? static_cast<DWORD>(entry->count - it->second) : 0;
}

// ---- event-driven icons ----

void CVLMClient_GUI_GetAwards::RefreshDrawCardIcon() {
  // Has three outcomes: hidden, shown with a clock while the hero must wait, or shown with a glow
  // once a draw is ready. OneSecond calls it after each tick of the wait, so the text is rebuilt
  // every second during that time.
  if (Restricted()) return;
  CVLMClient_Hero* hero = Hero();
  if (hero == nullptr || hero->m_wLevel <= 4) {
    ShowControl(2, false);
    ReleaseControl(3);
    return;
  }
  const DWORD dwLeft = hero->m_DrawCard.GetDrawsLeft();
  if (dwLeft == 0) {
    ShowControl(2, false);
    ReleaseControl(3);
    ShowControl(500, false);
    StopGlow(2);
    Relayout();
    return;
  }
  ShowControl(2, true);
  std::wstring strText;
  // While waiting, the text also carries the button that clears the wait. The glow stops here
  // because it marks a draw that can be made now.
  if (hero->m_dwDrawCardWait > 0) {
    strText = L"<Root><div Algin = Center><char Stroke = ff221f0d Color = ff00ff00>" +
              g_Global.FormatClock(hero->m_dwDrawCardWait, 1) +
              L"</char>\t\t\t\t<control Type = button  Left = 906 Right = 1001 Top = 619 Bottom = 634 ID = 5000 "
              L"Path = \"gui/image/main.tga\" HV = 1 /></div></Root>";
    StopGlow(2);
  } else {
    strText = L"<Root><div Algin = Center><char Stroke = ff221f0d Color = ff00ff00>点击抽取</char></div></Root>";
    StartGlow(2);
  }
  SetRichText(3, strText, 999, 20);
  SetBadge(500, dwLeft);
  ShowControl(500, true);
  // The button exists only in the waiting text, so it is looked up after SetRichText has set that
  // text; in the ready state nothing is found and nothing is done.
  if (CRXGUI_Cooking* text = CookingOf(Query(3))) {
    if (CRXGUI_Control* button = text->Query(kDrawButton)) {
      button->SetTexture("gui/image/main.tga");
      button->SetPos(button->m_nX, button->m_nY + 2);
    }
  }
  Relayout();
}

void CVLMClient_GUI_GetAwards::SetOnlineAwardIcon(bool bShow, DWORD dwSecondsLeft) {
  if (Restricted()) return;
  // OnClick decides by this value whether icon 48 claims the award or only shows a notice.
  // OneSecond does not count it down, so it changes only when the caller passes a new number.
  m_dwOnlineSecondsLeft = dwSecondsLeft;
  if (bShow) {
    ShowControl(48, true);
    std::wstring strText;
    if (dwSecondsLeft > 0) {
      strText = L"<Root><div Algin = Center><char Stroke = ff221f0d Color = ff00ff00>" +
                g_Global.FormatClock(dwSecondsLeft, 1) + L"</char></div></Root>";
      StopGlow(48);
    } else {
      strText = L"<Root><div Algin = Center><char Stroke = ff221f0d Color = ff00ff00>点击领取</char></div></Root>";
      StartGlow(48);
    }
    SetRichText(49, strText, 512, 512);
  } else {
    ShowControl(48, false);
    ReleaseControl(49);
    StopGlow(48);
  }
  Relayout();
}

void CVLMClient_GUI_GetAwards::RefreshMoneyTreeIcon() {
  if (Restricted()) return;
  CVLMClient_Hero* hero = Hero();
  if (hero == nullptr) return;
  // The level needed comes from the configuration table. Below it the icon is hidden before the
  // remaining times are even asked for.
  if (hero->GetLevel() < CVLMCommon::m_TableConfig.m_dwYaoQianShuShowLevel) {
    ShowControl(16, false);
    return;
  }
  const BYTE byLeft = hero->GetMoneyTreeTimesLeft(2);
  ShowControl(16, byLeft != 0);
  ShowControl(501, byLeft != 0);
  if (byLeft != 0) SetBadge(501, byLeft);
  // The tree's own window is brought up to date as well, since it may be open when the number
  // changes.
  if (CVLMClient_GUI_MoneyTree* tree = g_Global.m_GUI_Mgr.m_Chain.m_pMoneyTree) tree->Refresh();
  Relayout();
}

// Icon 2000 + i stands for the tip at position i, not for a kind of tip. When a tip is removed the
// later ones move down by one icon, so this has to run after each change of the list; tips beyond
// the tenth get no icon.
void CVLMClient_GUI_GetAwards::RefreshNoticeIcons() {
  if (Restricted()) return;
  CVLMClient_GUI_Tip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pTip;
  const size_t nTips = tip != nullptr ? tip->m_vecTips.size() : 0;
  for (WORD i = 0; i < 10; ++i) {
    const WORD id = static_cast<WORD>(2000 + i);
    if (i < nTips && Query(id) != nullptr) {
      ShowControl(id, true);
      StartGlow(id, true);
    } else {
      ShowControl(id, false);
      StopGlow(id);
    }
  }
  Relayout();
}

void CVLMClient_GUI_GetAwards::RefreshGuildWarIcon() {
  if (Restricted()) return;
  CVLMClient_Hero* hero = Hero();
  const bool bWar = hero != nullptr && hero->m_bGuildWar != 0;
  ShowControl(22, bWar);
  // Without the war the declaration goes too (the guild's invitation is cleared with it).
  if (!bWar && hero != nullptr) {
    // Both fields are cleared before the refresh, because RefreshGuildWarDeclaredIcon shows its
    // icon for as long as the time is not 0.
    hero->m_dwGuildWarDeclareTime = 0;
    hero->m_strGuildWarDeclarer.clear();
    RefreshGuildWarDeclaredIcon();
  }
  Relayout();
}

namespace {
// An invitation icon follows its queue: shown with its glow started afresh, or hidden.
void FollowQueue(CVLMClient_GUI_GetAwards& bar, WORD wIcon, bool bWaiting) {
  // The forced restart makes the glow begin anew at each call, even if the icon was already
  // showing an earlier entry. A missing control takes the other branch, where only its glow is
  // stopped.
  if (bWaiting && bar.Query(wIcon) != nullptr) {
    bar.ShowControl(wIcon, true);
    bar.StartGlow(wIcon, true);
  } else {
    bar.ShowControl(wIcon, false);
    bar.StopGlow(wIcon);
  }
  bar.Relayout();
}
}  // namespace

void CVLMClient_GUI_GetAwards::RefreshTradeIcon() {
  if (Restricted()) return;
  CVLMClient_Hero* hero = Hero();
  FollowQueue(*this, 1030, hero != nullptr && !hero->m_Trade.Requests().empty());
}

// Unlike the trade icon, the two team icons do not ask Restricted, so they also follow their
// queues where server feature 0 is off.
void CVLMClient_GUI_GetAwards::RefreshTeamInviteIcon() {
  CVLMClient_Hero* hero = Hero();
  FollowQueue(*this, 1032, hero != nullptr && !hero->m_Team.m_vecInvites.empty());
}

void CVLMClient_GUI_GetAwards::RefreshTeamRelayIcon() {
  CVLMClient_Hero* hero = Hero();
  FollowQueue(*this, 1034, hero != nullptr && !hero->m_Team.m_vecProposals.empty());
}

void CVLMClient_GUI_GetAwards::RefreshFriendAddedIcon() {
  if (Restricted()) return;
  CVLMClient_Hero* hero = Hero();
  FollowQueue(*this, 1036, hero != nullptr && !hero->m_Friend.m_listNotices.empty());
}

void CVLMClient_GUI_GetAwards::RefreshGuildWarDeclaredIcon() {
  if (Restricted()) return;
  CVLMClient_Hero* hero = Hero();
  const bool bShow = hero != nullptr && hero->m_dwGuildWarDeclareTime != 0;
  const bool bWas = IconShown(1040);
  ShowControl(1040, bShow);
  // This method runs every second while the declaration counts down. Restarting only on the change
  // from hidden to shown keeps the glow from beginning again with each tick.
  if (bShow && !bWas) StartGlow(1040, true);
  if (!bShow) StopGlow(1040);
  Relayout();
}

void CVLMClient_GUI_GetAwards::RefreshUnclaimedIcon() {
  if (Restricted()) return;
  CVLMClient_Hero* hero = Hero();
  ShowControl(62, hero != nullptr && !hero->m_mapPendingAwards.empty());
  // An open panel was laid out for the earlier awards, so it is closed; ShowAwardPanel builds it
  // from the current map at the next click.
  HideAwardPanel();
  Relayout();
}

void CVLMClient_GUI_GetAwards::SetGuildSummonIcon(bool bShow) {
  if (Restricted()) return;
  FollowQueue(*this, 1038, bShow);
}

void CVLMClient_GUI_GetAwards::SetCrossServerSignUpIcon(bool bShow) {
  // Glow and layout are touched only when the visibility changes, so repeated calls with the same
  // value cost little.
  if (ShowControl(1046, bShow)) {
    if (bShow) {
      StartGlow(1046);
    } else {
      StopGlow(1046);
    }
    Relayout();
  }
}

void CVLMClient_GUI_GetAwards::SetLeaveCrossServerIcon(bool bShow) {
  if (ShowControl(58, bShow)) Relayout();
}

void CVLMClient_GUI_GetAwards::SetRookieAwardIcon(bool bShow) {
  if (Restricted()) return;
  if (ShowControl(50, bShow)) Relayout();
}

// Switches only the glow; whether the icon is shown is decided separately in SetRookieAwardIcon.
void CVLMClient_GUI_GetAwards::SetRookieAwardGlow(bool bOn) {
  if (Restricted()) return;
  if (bOn) {
    StartGlow(50);
  } else {
    StopGlow(50);
  }
}

void CVLMClient_GUI_GetAwards::SetWelfareGlow(bool bOn) {
  if (Restricted()) return;
  if (bOn) {
    StartGlow(54);
  } else {
    StopGlow(54);
  }
}

void CVLMClient_GUI_GetAwards::PlayChallengeGlow() {
  if (IconShown(8) && !IsGlowing(8)) StartGlow(8);
}

// ---- the once-a-second icons ----

void CVLMClient_GUI_GetAwards::RefreshGuildDomainIcon() {
  if (Restricted()) return;
  CVLMClient_Hero* hero = Hero();
  // Shown to a guild member, meaning a guild id other than 0, for as long as key 51 has no use
  // counted.
  const bool bShow =
      hero != nullptr && hero->m_Guild.GetGuildID() != 0 && UsageOf(*hero, 51) == 0;
  ShowControl(26, bShow);
  Relayout();
}

void CVLMClient_GUI_GetAwards::RefreshVigourIcon() {
  if (Restricted()) return;
  CVLMClient_Hero* hero = Hero();
  const bool bShow = hero != nullptr && hero->m_wLevel >= 40 && UsageOf(*hero, 52) == 0;
  ShowControl(18, bShow);
  // The icon glows while every goal of the challenge award is met.
  CVLMClient_GUI_ChallengeAward* award = g_Global.m_GUI_Mgr.m_Chain.m_pChallengeAward;
  if (bShow && award != nullptr && award->IsAllDone()) {
    if (!IsGlowing(18)) StartGlow(18);
  } else {
    StopGlow(18);
  }
  Relayout();
}

void CVLMClient_GUI_GetAwards::RefreshSafeIdleIcon() {
  if (Restricted()) return;
  CVLMClient_Hero* hero = Hero();
  // The icon appears from level 20 on. Relayout runs only on a change, although the check is made
  // every second.
  if (ShowControl(32, hero != nullptr && hero->m_wLevel > 19)) Relayout();
}

void CVLMClient_GUI_GetAwards::RefreshDaySignIcon() {
  if (Restricted()) return;
  CVLMClient_Hero* hero = Hero();
  if (hero == nullptr) return;
  // Visibility and glow follow different questions: anything unclaimed shows the icon, but only
  // something that can be claimed or signed now makes it glow.
  const CVLMClient_DaySign& sign = hero->m_DaySign;
  const bool bShow = sign.HasUnclaimed();
  if (ShowControl(38, bShow)) {
    if (bShow) {
      StartGlow(38);
    } else {
      StopGlow(38);
    }
    Relayout();
  }
  // This second test has the last word. An icon that has just been shown, with nothing to claim or
  // sign at the moment, gets its glow started above and stopped here in the same call.
  if (IconShown(38)) {
    if (sign.HasClaimable() || sign.CanSignToday()) {
      StartGlow(38);
    } else {
      StopGlow(38);
    }
  }
}

void CVLMClient_GUI_GetAwards::RefreshTowerIcon() {
  if (Restricted()) return;
  CVLMClient_Hero* hero = Hero();
  if (hero == nullptr) return;
  // Arms a glow that plays once. A hero seen at level 44 sets the flag and gets the glow on
  // reaching 45; one who is first seen at 45 or above gets the icon without it, because the flag
  // starts at 0.
  if (hero->m_wLevel < 45) m_bTowerGlow = 1;
  if (hero->m_wLevel > 44 && !IconShown(44)) {
    ShowControl(44, true);
    if (m_bTowerGlow != 0) {
      StartGlow(44);
      m_bTowerGlow = 0;
    }
  }
}

void CVLMClient_GUI_GetAwards::RefreshFortuneButton() {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (chain.m_pBase == nullptr || chain.m_pKungHeiFatChoi == nullptr) return;
  chain.m_pBase->ShowNewYearButton(chain.m_pKungHeiFatChoi->IsIconShown());
}

void CVLMClient_GUI_GetAwards::RefreshDecisiveBattleIcon() {
  if (Restricted()) return;
  CVLMClient_Hero* hero = Hero();
  // This method only shows the icon; a fall in level does not hide it here.
  if (hero != nullptr && hero->m_wLevel >= 45 && !IconShown(46)) ShowControl(46, true);
}

void CVLMClient_GUI_GetAwards::OneSecond() {
  CVLMClient_Hero* hero = Hero();
  if (hero == nullptr) return;
  // The counter drops before the refresh, so the step from 1 to 0 already draws the ready state.
  // After that the test fails and the text is no longer rebuilt here.
  if (hero->m_dwDrawCardWait > 0) {
    --hero->m_dwDrawCardWait;
    RefreshDrawCardIcon();
  }
  if (hero->m_dwGuildWarDeclareTime > 0) {
    --hero->m_dwGuildWarDeclareTime;
    RefreshGuildWarDeclaredIcon();
  }
  RefreshGuildDomainIcon();
  RefreshVigourIcon();
  RefreshFortuneButton();
  RefreshSafeIdleIcon();
  RefreshDaySignIcon();
  RefreshTowerIcon();
  RefreshDecisiveBattleIcon();
}

void CVLMClient_GUI_GetAwards::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  // Without a hero the timers stand still as well, so no second is counted.
  if (Hero() == nullptr) return;
  m_dOneSecond += dt;
  if (m_dOneSecond > 1.0) {
    // The rest is thrown away, not carried over: with frames of 0.4 seconds the tick comes at 1.2.
    // One long frame also gives a single tick, so the countdowns can run slower than real time.
    m_dOneSecond = 0.0;
    OneSecond();
  }
  m_dWobble += dt;
  if (m_dWobble > 0.5) m_dWobble = 0.0;
  // The angles are 355 and 5 degrees in radians, which is five degrees to either side. Each is
  // held for about a quarter of a second, which makes the icons rock.
  const float fAngle = m_dWobble < 0.25 ? 6.1959186f : 0.08726646f;
  // Only the places from 31 on, the invitations and notices, are rocked; the activity icons before
  // them stay still.
  for (DWORD i = 31; i < msc_dwPlaces; ++i) {
    CRXGUI_Control* icon = Query(PlaceID(i));
    if (icon == nullptr || icon->m_bShow == 0) continue;
    icon->SetRadian(fAngle);
    icon->SetFilter(CRXGraphics_SpriteMgr::FILTER_ANISOTROPIC);
  }
}

void CVLMClient_GUI_GetAwards::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (m_bShow == 0) return;
  CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr();
  if (sprites != nullptr && m_pFrame != nullptr) {
    // The frames are drawn first, so they lie under everything else. Each group of places takes
    // its own strip of the texture, and the frame starts one pixel above the icon.
    for (DWORD i = 0; i < msc_dwPlaces; ++i) {
      CRXGUI_Control* icon = Query(PlaceID(i));
      if (icon == nullptr || icon->m_bShow == 0) continue;
      sprites->Draw(m_pFrame, 400, i < 31 ? 409 : 357, 50, 52, m_nX + icon->m_nX, m_nY + icon->m_nY - 1, 50, 52, 0.0f,
                    255, 255, 255, CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_ANISOTROPIC,
                    CRXGraphics_SpriteMgr::STENCILOP_NONE, 255, 0);
    }
  }
  for (WORD id : {2, 8, 18, 34, 42, 44, 48, 38, 50, 54}) {
    if (CVLMClient_GUIEffect* glow = Glow(id)) glow->Draw(dt);
  }
  // No null test: the constructor has made an effect for each id in these two ranges.
  for (WORD id = 1030; id <= 1046; id += 2) Glow(id)->Draw(dt);
  for (WORD id = 2000; id <= 2009; ++id) Glow(id)->Draw(dt);
  // The controls come after frames and glows and therefore cover them; the task hints are drawn
  // last, on top of the bar.
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  g_Global.m_SpecialTask.ProcessHints(this, dt, debug, pCache);
}

// ---- commands ----

int CVLMClient_GUI_GetAwards::OnCommand(DWORD wParam, long lParam) {
  // The control id is in the high word of wParam and the event in the high word of lParam. For
  // example, wParam 0x00300000 with lParam 0x044D0000 is control 48 and event 1101, a click.
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  switch (wEvent) {
    case 1001: OnHover(wID); break;
    case 1002: OnLeave(wID); break;
    case 1101: OnClick(wID); break;
    case 1201: OnRightClick(wID); break;
    default: break;
  }
  return 1;
}

std::wstring CVLMClient_GUI_GetAwards::GetNoticeTooltip(WORD wID) {
  // The range is tested before the subtraction is used as an index. A tooltip can be asked for
  // after the list has become shorter, so the index is also checked against its size below.
  if (wID < 2000 || wID - 2000 >= 10) return std::wstring();
  CVLMClient_GUI_Tip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pTip;
  const size_t index = wID - 2000u;
  if (tip == nullptr || index >= tip->m_vecTips.size()) return std::wstring();
  // The text depends on the kind of the tip at that position. A kind without a text gives an empty
  // string, which OnHover takes as no tooltip.
  switch (tip->m_vecTips[index].byType) {
    case 4:
    case 34: return Plain(L"四方战场远程报名");
    case 24:
    case 42: return Plain(L"智商大考验远程报名");
    case 26: return Plain(L"家族大乱斗远程加入");
    case 35: return Plain(L"你在四方战场的报名队伍中");
    case 41: return Plain(L"你在家族混战的报名队伍中");
    case 46: return Plain(L"魔人快跑远程报名参加");
    case 47: return Plain(L"你在魔人快跑的报名队伍中");
    case 49: return vlm_plug_text::QueryText(4575);
    case 54: return vlm_plug_text::QueryText(4573);
    case 58: return vlm_plug_text::QueryText(4658);
    case 62: return vlm_plug_text::QueryText(4663);
    default: return std::wstring();
  }
}

std::wstring CVLMClient_GUI_GetAwards::TooltipOf(WORD wID) {
  CVLMClient_Hero* hero = Hero();
  switch (wID) {
    case 2: return Stroked(FillN(L"今日还能抽牌%d次", hero != nullptr ? hero->m_DrawCard.GetDrawsLeft() : 0));
    case 4: return Stroked(L"活动提示");
    case 6: return Stroked(L"每隔6小时刷新一次");
    case 8: {
      const DWORD dwLeft = hero != nullptr ? hero->m_dwChallengesLeft : 0;
      return Stroked(dwLeft != 0 ? FillN(L"今日还能挑战%d次", dwLeft) : std::wstring(L"今日已没有挑战次数了"));
    }
    case 10: return Stroked(FillN(L"今日还能参加妖猴之乱%d次", UsesLeft(33)));
    case 12: return Stroked(FillN(L"今日还能参加心魔阵%d次", UsesLeft(39)));
    // Whole minutes, rounded down: 150 seconds read as 2, and less than a minute reads as 0.
    case 14: return Stroked(FillN(L"今日还能进入千妖冢%d分钟", hero != nullptr ? hero->m_dwTimedMapSecondsLeft / 60 : 0));
    case 16: return Stroked(L"幸运树");
    case 18: return Stroked(L"领取活力");
    case 20: return Stroked(FillN(L"今日还能拔草%d个", UsesLeft(49)));
    case 22: return Stroked(L"家族宣战");
    case 24: return Stroked(L"运镖令");
    case 26: return Stroked(L"家族领域");
    case 28: return Stroked(L"占卜");
    case 30: return Stroked(L"恭喜发财");
    case 32: return Stroked(L"安全挂机");
    case 34: return Stroked(L"充值礼包");
    case 36: return Stroked(L"玲珑台");
    case 38: return Stroked(L"好礼相送");
    case 40:
    case 60: return Plain(L"充值回馈");
    case 42: return Plain(L"马上有宝石");
    case 44: return Stroked(L"镇妖塔");
    case 46: return Stroked(L"决战天镜城");
    case 48: return Stroked(L"在线奖励");
    case 50: return Stroked(L"新手目标");
    case 52: return Stroked(L"赠送鲜花");
    case 54: return Stroked(L"福利大厅");
    case 56: return Stroked(L"世界杯竞猜");
    case 58: return Stroked(L"离开跨服区");
    case 62: return Stroked(L"你今日还有未领取的奖励");
    case 100: return Stroked(L"领取图纸");
    case 101: return Stroked(L"领取回魂玉");
    case 102: return Stroked(L"领取挑战奖励");
    case 103: return Stroked(L"领取运镖令");
    case 104: return Stroked(L"真气奖励");
    case 1030:
      if (hero == nullptr || hero->m_Trade.Requests().empty()) return std::wstring();
      // The name stands inside a CDATA section here and is prepared with CDataText; the guild name
      // further down stands in ordinary markup and needs MarkupText instead. The two are not
      // interchangeable.
      return L"<Root><div Algin = Center><char><![CDATA[" +
             Fill(L"你收到了%s的交易邀请", vlm_markup::CDataText(hero->m_Trade.Requests().front())) + L"]]></char></Root>";
    case 1032:
      if (hero == nullptr || hero->m_Team.m_vecInvites.empty()) return std::wstring();
      return L"<Root><div Algin = Center><char><![CDATA[" +
             Fill(L"你收到了%s的组队邀请", vlm_markup::CDataText(hero->m_Team.m_vecInvites.front().strName)) +
             L"]]></char></Root>";
    case 1034: return Plain(L"你收到一条队员邀请他人入队信息");
    case 1036: return Plain(L"有人把你加为了好友");
    case 1038: return Plain(L"您的家族长正在召集你前去复命");
    case 1040:
      return Stroked(Fill(L"%s家族向你家族宣战！",
                          vlm_markup::MarkupText(hero != nullptr ? hero->m_strGuildWarDeclarer : std::wstring())));
    case 1042: return Stroked(L"申请跨服");
    case 1044: return Stroked(L"进入跨服区");
    case 1046: return Stroked(L"跨服双龙会报名");
    case kDrawButton: return Stroked(L"清除仙履奇缘等待时间");
    default: return GetNoticeTooltip(wID);
  }
}

void CVLMClient_GUI_GetAwards::OnHover(WORD wID) {
  const std::wstring strText = TooltipOf(wID);
  CRXGUI_Control* control = nullptr;
  int dx = 0, dy = 0;
  // The button's position is relative to the text of control 3, so that control's own offset is
  // added to place the tooltip.
  if (wID == kDrawButton) {
    CRXGUI_Control* rich = Query(3);
    if (CRXGUI_Cooking* text = CookingOf(rich)) control = text->Query(kDrawButton);
    if (rich != nullptr) {
      dx = rich->m_nX;
      dy = rich->m_nY;
    }
  } else {
    control = Query(wID);
  }
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  if (strText.empty() || control == nullptr || tip == nullptr) return;
  tip->SetText(strText, 120);
  // The tooltip starts at the control's right edge, 12 below its top. With the dialog at 100 and a
  // control at 40 that is 50 wide, x becomes 190.
  tip->SetPos(m_nX + control->m_nX + dx + static_cast<int>(control->Width()), m_nY + control->m_nY + dy + 12);
  tip->Show(1);
  // Recorded only once the tooltip is really shown, so OnLeave closes nothing that was not opened
  // here.
  m_wHovered = wID;
}

void CVLMClient_GUI_GetAwards::OnLeave(WORD wID) {
  // If the pointer enters a new control before the leave of the old one arrives, the late leave
  // must not close the new tooltip. Only the control hovered last may do so.
  if (m_wHovered == 0 || wID != m_wHovered) return;
  if (CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) tip->Show(0);
  m_wHovered = 0;
}

void CVLMClient_GUI_GetAwards::RemoteSignUp(BYTE byOptionKind, BYTE byKey, bool bCheckBuff) {
  CVLMClient_Hero* hero = Hero();
  if (hero == nullptr) return;
  // The guild domain passes false and skips this test; the other callers are stopped while the
  // hero has the buff.
  if (bCheckBuff && g_Global.m_Buffer.FindBuff(hero, msc_dwRemoteSignUpBuff) != nullptr) {
    vlm_plug_text::ShowNotice(4556);
    return;
  }
  // The remote sign-up works only while the hero is on map 4; elsewhere a notice is shown and no
  // dialog opens.
  if (g_Global.m_Map.m_dwMapID != 4) {
    vlm_plug_text::ShowNotice(4557);
    return;
  }
  const CHuoDongEntry* entry = FindEntry(byKey);
  CVLMClient_GUI_NpcDlg* npc = g_Global.m_GUI_Mgr.m_Chain.m_pNpcDlg;
  if (entry == nullptr || npc == nullptr) return;
  // The dialog is filled from the script's entry: its text first, then one option per title. The
  // title id travels with the option, together with the kind that tells the activities apart.
  npc->ShowText(entry->text);
  // The option buttons take ids from 1013 upwards, one for each title, in the order in which the
  // titles are stored.
  WORD wButton = 1013;
  for (const auto& title : entry->titles) {
    npc->AddOption(static_cast<DWORD>(title.first), title.second, wButton++, byOptionKind);
  }
  for (WORD id : {1006, 1012, 1005}) {
    if (CRXGUI_Control* control = npc->Query(id)) control->Show(0);
  }
  npc->Show(1);
}

void CVLMClient_GUI_GetAwards::OnClick(WORD wID) {
  CVLMClient_Hero* hero = Hero();
  // A dead hero can open nothing from the bar; hover and right click do not have this test.
  if (hero == nullptr || hero->IsDead()) return;
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  switch (wID) {
    case 2:
      hero->m_DrawCard.StartDraw();
      break;
    case 4: Open(chain.m_pHuoDongTip); break;
    case 6: vlm_request::SendWith<CVLMCommon_Msg_C2G_Request316>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_Request316&) {}); break;
    case 8:
      if (chain.m_pChallenge != nullptr) chain.m_pChallenge->Toggle();
      StopGlow(8);
      break;
    // The first number is the option kind and the second the activity key. The keys match those in
    // UpdateCounter: 33 belongs to icon 10, 39 to 12, 15 to 14 and 49 to 20.
    case 10: RemoteSignUp(20, 33, true); break;
    case 12: RemoteSignUp(21, 39, true); break;
    case 14: RemoteSignUp(22, 15, true); break;
    case 20: RemoteSignUp(23, 49, true); break;
    case 16:
      CVLMClient_GUI_Mgr::SendClientLog(12);
      if (chain.m_pMoneyTree != nullptr) chain.m_pMoneyTree->Toggle();
      break;
    case 18:
      if (chain.m_pChallengeAward != nullptr) chain.m_pChallengeAward->Open();
      break;
    case 22:
      // The request is sent only while the challenge window is closed, so clicking again with it
      // open sends nothing.
      if (chain.m_pGuildChallenge == nullptr || chain.m_pGuildChallenge->m_bShow == 0) {
        vlm_request::Send<CVLMCommon_Msg_C2G_AwardsQuery>(vlm_request::R_NONE, g_Global.m_Login.m_AwardSession);
      }
      break;
    case 24: break;
    case 26:
      if (Hero() == nullptr || Hero()->m_Guild.GetPosition() != 1) {  // the guild's leader only
        Box(vlm_plug_text::QueryText(3471), 2);
      } else if (g_Global.m_Map.m_dwMapID != 4) {
        vlm_plug_text::ShowNotice(4557);
      } else {
        RemoteSignUp(24, 51, false);
      }
      break;
    case 30:
      CVLMClient_GUI_Mgr::SendClientLog(5);
      if (chain.m_pKungHeiFatChoi != nullptr) chain.m_pKungHeiFatChoi->Toggle();
      break;
    case 32:
      if (chain.m_pGuaJiMap != nullptr) chain.m_pGuaJiMap->Open();
      break;
    case 34:
      CVLMClient_GUI_Mgr::SendClientLog(2);
      Open(chain.m_pPayAward);
      StopGlow(34);
      break;
    case 36:
      if (chain.m_pChuangGuan != nullptr) chain.m_pChuangGuan->OpenWindow();
      break;
    case 38: {
      CVLMClient_GUI_Mgr::SendClientLog(1);
      if (chain.m_pDaySign != nullptr) chain.m_pDaySign->Open();
      const CVLMClient_DaySign& sign = hero->m_DaySign;
      // Looking at the window is not enough to end the glow; it stays while anything is claimable
      // or unclaimed.
      if (!sign.HasClaimable() && !sign.HasUnclaimed()) StopGlow(38);
      g_Global.m_SpecialTask.HideHint(1026);
      break;
    }
    case 40:
      CVLMClient_GUI_Mgr::SendClientLog(3);
      Open(chain.m_pPayGift);
      break;
    case 42:
      if (chain.m_pMSYBS != nullptr) chain.m_pMSYBS->Open();
      StopGlow(42);
      break;
    case 44:
      if (chain.m_pSix != nullptr) chain.m_pSix->Open();
      StopGlow(44);
      break;
    case 46:
      if (chain.m_pJueZhanTianJingCheng != nullptr) chain.m_pJueZhanTianJingCheng->Open();
      break;
    case 48:
      // Uses the seconds stored by SetOnlineAwardIcon: 0 asks the server for the award, anything
      // else only tells the player by a notice.
      if (m_dwOnlineSecondsLeft == 0) {
        vlm_request::SendWith<CVLMCommon_Msg_C2G_GetHuoDongGift>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_GetHuoDongGift&) {});
      } else {
        vlm_plug_text::ShowNotice(5000);
      }
      break;
    case 50:
      if (chain.m_pRookieAward != nullptr) chain.m_pRookieAward->Open();
      break;
    case 52:
      CVLMClient_GUI_Mgr::SendClientLog(6);
      if (chain.m_pFlower != nullptr) chain.m_pFlower->OpenForFirstOnlineFriend();
      break;
    case 54:
      // Two related windows are closed first if they are open, so that they do not stay beside the
      // one opened here.
      if (chain.m_pLotteryAward != nullptr && chain.m_pLotteryAward->m_bShow != 0) chain.m_pLotteryAward->Show(0);
      if (chain.m_pActiveCodeWnd != nullptr && chain.m_pActiveCodeWnd->m_bShow != 0) chain.m_pActiveCodeWnd->Show(0);
      if (chain.m_pFiveDayAward != nullptr) chain.m_pFiveDayAward->Open();
      break;
    case 56:
      if (chain.m_pWorldCup != nullptr) chain.m_pWorldCup->Toggle();
      break;
    case 58: Box(vlm_plug_text::QueryText(21605), 93); break;
    case 60: Open(chain.m_pPayGift2); break;
    case 62:
      if (IconShown(100) || IconShown(101) || IconShown(102)) {
        HideAwardPanel();
      } else {
        ShowAwardPanel();
      }
      break;
    case 100:
    case 101:
    case 103:
      // Turns the button back into the award kind: 100 gives 0, 101 gives 1 and 103 gives 2, as in
      // kPanelKinds. The panel closes at once, without waiting for the answer.
      vlm_request::Send<CVLMCommon_Msg_C2G_HuoDong_37_GetAward>(vlm_request::R_NONE,
                                                                  static_cast<DWORD>(wID == 103 ? 2 : wID - 100));
      HideAwardPanel();
      break;
    case 102:
      vlm_request::SendWith<CVLMCommon_Msg_C2G_Request408>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_Request408&) {});
      HideAwardPanel();
      break;
    case 104:
      if (chain.m_pZhenQiAward != nullptr) chain.m_pZhenQiAward->Open();
      HideAwardPanel();
      break;
    case 105:
      g_Global.m_WeiboBind.OnButton();
      HideAwardPanel();
      break;
    case 1030:
      if (g_Global.m_PWD2.CheckLock() == 0) break;  // locked: the prompt opened
      if (!hero->m_Trade.Requests().empty()) {
        // Each click deals with one request. The question is put before the erase, because the
        // name is read from the front of the queue; the refresh then keeps the icon if more
        // requests wait.
        g_Global.m_GUI_Mgr.MsgBoxInfo().AskAboutPlayers(hero->m_Trade.Requests().front(), std::wstring(), 7);
        hero->m_Trade.Requests().erase(hero->m_Trade.Requests().begin());
      }
      RefreshTradeIcon();
      break;
    case 1032: {
      auto& invites = hero->m_Team.m_vecInvites;
      if (!invites.empty()) {
        g_Global.m_GUI_Mgr.MsgBoxInfo().AskAboutPlayer(invites.front().strName, static_cast<int>(invites.front().dwID), 8);
        invites.erase(invites.begin());
      }
      RefreshTeamInviteIcon();
      break;
    }
    case 1034: {
      auto& proposals = hero->m_Team.m_vecProposals;
      if (!proposals.empty()) {
        g_Global.m_GUI_Mgr.MsgBoxInfo().AskAboutPlayers(proposals.front().strInvited, proposals.front().strProposer, 1);
        proposals.erase(proposals.begin());
      }
      RefreshTeamRelayIcon();
      break;
    }
    case 1036:
      if (!hero->m_Friend.m_listNotices.empty()) {
        g_Global.m_GUI_Mgr.MsgBoxInfo().AskAboutPlayer(hero->m_Friend.m_listNotices.front(), 0, 12);
        hero->m_Friend.m_listNotices.pop_front();
      }
      RefreshFriendAddedIcon();
      break;
    case 1038:
      Box(vlm_markup::MarkupText(hero->m_Guild.m_strSummonText), 49);
      SetGuildSummonIcon(false);
      break;
    case 1040:
      if (g_Global.m_PWD2.CheckLock() == 0) break;  // locked: the prompt opened
      // The click does not use up the declaration; the icon stays until the countdown ends or the
      // war is over.
      if (hero->m_dwGuildWarDeclareTime != 0) {
        Box(Fill(vlm_plug_text::QueryText(3466).c_str(), vlm_markup::MarkupText(hero->m_strGuildWarDeclarer)), 54);
      }
      break;
    case 1044: Box(vlm_plug_text::QueryText(21606), 94); break;
    case kDrawButton: {
      // With an item configured and one in the bag, the player is asked to confirm. With none
      // configured or none in the bag, the shop window opens instead.
      const DWORD dwItem = CVLMCommon::m_TableConfig.m_dwValue17[2];
      if (dwItem != 0 && hero->m_Bag.FindItemByType(dwItem) != nullptr) {
        g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(vlm_plug_text::QueryText(5101), 46, kDrawButton);
      } else if (CVLMClient_GUI_BuyRMBShopItem* buy = g_Global.m_GUI_Mgr.m_ModalChain.m_pBuyRMBShopItem) {
        buy->Open(5, 0, 0);
      }
      break;
    }
    // The notice icons from 2000 on arrive here. OpenNotice checks the range itself, so an id
    // without a case of its own opens no notice.
    default: OpenNotice(wID); break;
  }
}

// Turns down or drops the first waiting entry without asking, where a left click would open a
// question about it.
void CVLMClient_GUI_GetAwards::OnRightClick(WORD wID) {
  CVLMClient_Hero* hero = Hero();
  if (hero == nullptr) return;
  switch (wID) {
    case 1030:
      if (g_Global.m_PWD2.CheckLock() == 0) break;  // locked: the prompt opened
      hero->m_Trade.ReplyRequest(0);
      if (!hero->m_Trade.Requests().empty()) hero->m_Trade.Requests().erase(hero->m_Trade.Requests().begin());
      RefreshTradeIcon();
      break;
    case 1032: {
      auto& invites = hero->m_Team.m_vecInvites;
      if (!invites.empty()) {
        // A real copy, since the erase destroys the front element while its id and name are still
        // needed for the reply.
        const CVLMClient_Team::CInvite invite = invites.front();
        invites.erase(invites.begin());
        hero->m_Team.ReplyInvite(0, invite.dwID, invite.strName);
      }
      RefreshTeamInviteIcon();
      break;
    }
    case 1036:
      if (!hero->m_Friend.m_listNotices.empty()) hero->m_Friend.m_listNotices.pop_front();
      RefreshFriendAddedIcon();
      break;
    case 1038: SetGuildSummonIcon(false); break;
    default: break;
  }
}

void CVLMClient_GUI_GetAwards::OpenNotice(WORD wID) {
  CVLMClient_Hero* hero = Hero();
  if (hero == nullptr) return;
  // While activity 61 is running, no notice can be opened; the player only gets a scrolling text
  // saying that two timed activities cannot be combined.
  if (g_Global.m_HeroCopyInfo.HasActivity(61)) {
    if (CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling) {
      rolling->AddText(L"不能同时参与两个定时活动", 1, 1);
    }
    return;
  }
  CVLMClient_GUI_Tip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pTip;
  if (tip == nullptr || tip->m_vecTips.empty() || wID < 2000 || wID - 2000 >= 10) return;
  const size_t index = wID - 2000u;
  if (index >= tip->m_vecTips.size()) return;
  // The kind is copied out, because the default branch removes the tip from the list it was read
  // from.
  const BYTE byKind = tip->m_vecTips[index].byType;
  CVLMClient_GUI_MsgBoxInfo& box = g_Global.m_GUI_Mgr.MsgBoxInfo();
  switch (byKind) {
    case 41: box.ShowConfirm(vlm_plug_text::QueryText(4527), 40, 41); break;
    case 35: box.ShowConfirm(vlm_plug_text::QueryText(4524), 40, 35); break;
    case 43: box.ShowConfirm(vlm_plug_text::QueryText(4532), 40, 43); break;
    case 47: box.ShowConfirm(vlm_plug_text::QueryText(4558), 40, 46); break;
    case 34:
    case 42:
    case 46:
    case 49:
    case 54:
      // These kinds go through the sign-up window, which is told the kind. Their tip stays in the
      // list.
      if (CVLMClient_GUI_YCBM* signUp = g_Global.m_GUI_Mgr.m_Chain.m_pYCBM) signUp->Open(static_cast<int>(byKind));
      break;
    default:
      CVLMClient_GUI_BaoMing::ConfirmSignUp(byKind);
      // The tooltip is closed along with the tip it describes, as that icon may now stand for
      // another tip or disappear.
      if (CVLMClient_GUI_ToolTip* toolTip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) toolTip->Show(0);
      tip->RemoveTip(byKind);
      break;
  }
}

void CVLMClient_GUI_GetAwards::ShowAwardPanel() {
  CVLMClient_Hero* hero = Hero();
  if (hero == nullptr) return;
  auto button = [this](BYTE byKind) -> WORD {
    // Gives 0 for a kind without a row or without a control. Both passes below skip such kinds, so
    // they place the same buttons and can use the control without a null test.
    for (const CPanelKind& k : kPanelKinds) {
      if (k.byKind == byKind && Query(k.wButton) != nullptr) return k.wButton;
    }
    return 0;
  };
  // 1: the buttons side by side, each with its count.
  int x = 0;
  for (const auto& award : hero->m_mapPendingAwards) {
    const WORD id = button(award.first);
    if (id == 0) continue;
    CRXGUI_Control* control = Query(id);
    CRXGUI_Control* label = Query(static_cast<WORD>(id + 100));
    control->Show(1);
    // The label's distance is taken before the button moves; afterwards the old spacing would be
    // lost.
    const int nLabelDX = label != nullptr ? label->m_nX - control->m_nX : 0;
    control->SetPos(x, control->m_nY);
    if (label != nullptr) {
      label->Show(1);
      label->SetPos(x + nLabelDX, label->m_nY);
    }
    if (auto* b = dynamic_cast<CRXGUI_Button*>(control)) {
      b->SetText(std::to_wstring(award.second) + L"　", 1, kWhite, g_Global.m_GUI_Mgr.m_strFont,
                 g_Global.m_GUI_Mgr.GetClientFontSize(9), b->Width());
    }
    x += static_cast<int>(control->Width());
  }
  // 2: the row centred under icon 62.
  const int W = x;
  CRXGUI_Control* icon = Query(62);
  // Half the row's width is taken off the icon's centre. With the icon at 400, 50 wide, and a row
  // of 150, the row starts at 400 + 25 - 75 = 350.
  const int left = icon != nullptr ? icon->m_nX + static_cast<int>(icon->Width()) / 2 - W / 2 : 0;
  const int y = icon != nullptr ? icon->m_nY + 64 : 64;
  x = 0;
  for (const auto& award : hero->m_mapPendingAwards) {
    const WORD id = button(award.first);
    if (id == 0) continue;
    CRXGUI_Control* control = Query(id);
    // The label has to move as far as its button, so the shift is worked out before SetPos. A
    // button going from 50 to 400 takes its label from 55 to 405.
    const int shift = left + x - control->m_nX;
    control->SetPos(left + x, y);
    if (CRXGUI_Control* label = Query(static_cast<WORD>(id + 100))) label->SetPos(label->m_nX + shift, y);
    x += static_cast<int>(control->Width());
  }
  // 3: the background; narrower than the middle piece, the side pieces get no width.
  CRXGUI_Control* middle = Query(301);
  const int nMiddle = middle != nullptr ? static_cast<int>(middle->Width()) : 0;
  // The background reaches 4 beyond the row on both sides, hence the 8. A row of 150 with a middle
  // piece of 50 gives sides of 54: the left one starts at left - 4 and the right one ends at left
  // + 154.
  const int half = std::max(0, (W - nMiddle + 8) / 2);
  auto piece = [this, y](WORD id, int px, int width) {
    CRXGUI_Control* control = Query(id);
    if (control == nullptr) return;
    control->SetPos(px, y - 18);
    if (width >= 0) {
      if (auto* image = dynamic_cast<CRXGUI_Image*>(control)) image->m_dwDestWidth = static_cast<DWORD>(width);
    }
    control->Show(1);
  };
  piece(300, left - 4, half);
  // The middle piece keeps its own width; a negative value tells the helper not to set one.
  piece(301, left + half - 4, -1);
  piece(302, left + half + nMiddle - 4, half);
}

void CVLMClient_GUI_GetAwards::HideAwardPanel() {
  // The ranges are wider than the buttons in kPanelKinds. Ids without a control are ignored by
  // ShowControl, so a new button up to 109 is hidden without a change here.
  for (WORD id = 100; id <= 109; ++id) ShowControl(id, false);
  for (WORD id = 200; id <= 209; ++id) ShowControl(id, false);
  for (WORD id = 300; id <= 302; ++id) ShowControl(id, false);
}
