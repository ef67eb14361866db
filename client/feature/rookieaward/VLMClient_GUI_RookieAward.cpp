/*
 * Builds the rows of the award window in code on the first opening and afterwards updates them in
 * place. Open runs Build once: markup declaring one empty container per award goes into the rich
 * text, then text, icon, count and claim button are put into each container. RefreshEntry sets the
 * button and the stamp from the global hero's state, and outside code may call it as well. Every
 * control id is a base plus the award index, so OnCommand recovers the award from the id alone.
 */
#include "VLMClient_GUI_RookieAward.h"

#include <cstdio>

#include "RXGUI_Button.h"
#include "RXGUI_Container.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_RookieAward.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_XinShouIntentAward.h"

namespace {

const char kRookiePicture[] = "gui/image/RookieAward.tga";

DWORD RookieGameWnd() { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)); }

// The award row of entry j when it holds at least one award.
const CVLMCommon_Table_AwardItem* RookieFirstAward(BYTE j) {
  // Only the first item of a row is used, and the returned pointer looks into the table's own row,
  // so it must not outlive a change of the table.
  const CVLMCommon_Table_XinShouIntentAward* row = CVLMCommon::m_TableXinShouIntentAwardMgr.Query(j);
  return row != nullptr && !row->m_vecItems.empty() ? &row->m_vecItems[0] : nullptr;
}

// A control placed in the container (its position relative to the container's), shown and
// pushed; freed when the container refuses it.
void RookiePut(CRXGUI_Container& box, CRXGUI_Control* control, int x, int y) {
  control->SetPos(box.m_nX + x, box.m_nY + y);
  control->Show(1);
  // Callers must not touch the control after this, since it may already be deleted.
  if (!box.Push(control)) RX_DELETE(control);
}

// The result has font, colour and width but no content yet: the caller sets the markup and owns
// the control until RookiePut takes it.
CRXGUI_Cooking* RookieText(WORD wID, DWORD dwWidth) {
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
  text->Create(wID, RookieGameWnd());
  text->SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(9), 0xffffffff, dwWidth);
  return text;
}

}  // namespace

std::wstring CVLMClient_GUI_RookieAward::ListMarkup() {
  std::wstring body;
  for (BYTE j = 0; j < msc_byEntries; ++j) {
    // BuildEntry later finds the container by this id, so the two must agree: entry 12 becomes ID
    // = 112.
    body += L"<control Type = container DestWidth = 452 DestHeight = 60 ID = " + std::to_wstring(C_ENTRY + j) + L"/>";
    body += L"<control Type = image Left = 39 Right = 457 Top = 26 Bottom = 27 DestWidth = 419 DestHeight = 2 "
            L"Path = \"gui/image/RookieAward.tga\" HV = 0/>";
  }
  return L"<Root><div Algin = Left>" + body + L"</div></Root>";
}

std::wstring CVLMClient_GUI_RookieAward::CountMarkup(DWORD dwCount) {
  // The empty string tells BuildEntry to create no count control at all.
  if (dwCount <= 1) return std::wstring();
  return L"<Root><div Algin = Right Stroke = ff1c1c1c><br Gap = 29/><char>" + std::to_wstring(dwCount) +
         L"</char></div></Root>";
}

CRXGUI_Rich* CVLMClient_GUI_RookieAward::List() { return dynamic_cast<CRXGUI_Rich*>(Query(C_LIST)); }

void CVLMClient_GUI_RookieAward::Open() {
  if (m_bBuilt == 0) Build();
  Show(1);
}

void CVLMClient_GUI_RookieAward::Build() {
  CRXGUI_Rich* list = List();
  // m_bBuilt stays 0 here, so the next Open tries again.
  if (list == nullptr) return;
  // This must come first, because the markup creates the containers that BuildEntry looks up.
  list->SetXML(ListMarkup().c_str(), 0, 0);
  for (BYTE j = 0; j < msc_byEntries; ++j) BuildEntry(j);
  // Refreshing needs the claim buttons that the loop before has put in place.
  for (BYTE j = 0; j < msc_byEntries; ++j) RefreshEntry(j);
  m_bBuilt = 1;
}

void CVLMClient_GUI_RookieAward::BuildEntry(BYTE j) {
  CRXGUI_Rich* list = List();
  // The containers belong to the rich text's inner m_Cooking, not to the window, so the lookup
  // goes through the list.
  auto* box = list != nullptr ? dynamic_cast<CRXGUI_Container*>(list->m_Cooking.Query(static_cast<WORD>(C_ENTRY + j)))
                              : nullptr;
  if (box == nullptr) return;
  CRXGUI_Cooking* text = RookieText(static_cast<WORD>(C_TEXT + j), 181);
  text->SetXML(vlm_plug_text::QueryText(21000u + j).c_str(), 0, 1, 0);
  text->SetClip(0, 0, 512, 512);
  RookiePut(*box, text, 3, 0);
  if (const CVLMCommon_Table_AwardItem* award = RookieFirstAward(j)) {
    CRXGUI_ImageList* icon = CRXGUI_ImageList::NewImageList();
    if (CVLMClient_GUI_ItemIcon::CreateForType(*icon, award->m_dwItemTypeID, static_cast<WORD>(C_ICON + j))) {
      RookiePut(*box, icon, 196, 14);
    } else {
      // This icon never reaches RookiePut, so it is freed here. The count below is still added
      // without it.
      RX_DELETE(icon);
    }
    const std::wstring count = CountMarkup(award->m_byCount);
    if (!count.empty()) {
      CRXGUI_Cooking* number = RookieText(static_cast<WORD>(C_COUNT + j), 32);
      number->SetXML(count.c_str(), 0, 1, 0);
      number->SetClip(0, 0, 64, 64);
      RookiePut(*box, number, 196, 0);
    }
  }
  CRXGUI_Button* claim = CRXGUI_Button::NewButton();
  claim->Create(kRookiePicture, static_cast<WORD>(C_CLAIM + j), RookieGameWnd());
  RECT cells{357, 28, 423, 115};
  claim->SetSub(&cells, 0);
  claim->SetText(L"领取", 4, 0xffffffff, g_Global.m_GUI_Mgr.m_strFont, g_Global.m_GUI_Mgr.GetClientFontSize(9), 67);
  RookiePut(*box, claim, 325, 19);
}

void CVLMClient_GUI_RookieAward::RefreshEntry(BYTE j) {
  CRXGUI_Rich* list = List();
  if (list == nullptr || j >= msc_byEntries) return;
  auto* box = dynamic_cast<CRXGUI_Container*>(list->m_Cooking.Query(static_cast<WORD>(C_ENTRY + j)));
  // Before Build has run there is no container, so an early refresh ends here without effect.
  if (box == nullptr) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Asking for the state can also record a newly reached goal in the hero's record. Without a hero
  // the state is 0: button disabled, no stamp.
  const BYTE state = hero != nullptr ? hero->m_RookieAward.GetAwardState(j) : 0;
  if (auto* claim = dynamic_cast<CRXGUI_Button*>(box->Query(static_cast<WORD>(C_CLAIM + j))))
    claim->Disable(state == CVLMClient_RookieAward::STATE_CLAIMABLE ? 0 : 1);
  // The lookup of the stamp's id keeps repeated refreshes from stacking a second stamp on the row.
  if (state != CVLMClient_RookieAward::STATE_TAKEN || box->Query(static_cast<WORD>(C_STAMP + j)) != nullptr) return;
  CRXGUI_Image* stamp = CRXGUI_Image::NewImage();
  stamp->Create(kRookiePicture, 67, 22, static_cast<WORD>(C_STAMP + j), RookieGameWnd());
  RECT cell{443, 98, 509, 119};
  stamp->SetSub(&cell, 0);
  // Same spot as the claim button, which has just been disabled for a taken award.
  RookiePut(*box, stamp, 325, 19);
}

int CVLMClient_GUI_RookieAward::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_RookieAward::OnCommand(DWORD wParam, long lParam) {
  // The base dialog goes first, and whatever it handles never reaches the code below.
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  // The control id is the high word of wParam and the event the high word of lParam: a click on
  // entry 3's button arrives as 203 and 1101.
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  if (wEvent == 1101) {
    if (wID == C_CLOSE) {
      Show(0);
    } else if (wID >= C_CLAIM && wID < C_CLAIM + 100) {
      // Only the request goes out, with id 205 giving index 5. The row stays as it is until the
      // hero's record marks the award as taken.
      vlm_request::Send<CVLMCommon_Msg_C2G_RookieAwardGet>(vlm_request::R_NONE, static_cast<BYTE>(wID - C_CLAIM));
    }
    return 1;
  }
  if (wEvent == 1001 && wID >= C_ICON && wID < C_ICON + 100) {
    const BYTE j = static_cast<BYTE>(wID - C_ICON);
    const CVLMCommon_Table_AwardItem* award = RookieFirstAward(j);
    CRXGUI_Rich* list = List();
    if (award == nullptr || list == nullptr) return 1;
    auto* box = dynamic_cast<CRXGUI_Container*>(list->m_Cooking.Query(static_cast<WORD>(C_ENTRY + j)));
    CRXGUI_Control* icon = box != nullptr ? box->Query(wID) : nullptr;
    // The list's position is relative to the window, so both offsets are added.
    const int pos[2] = {m_nX + list->m_nX, m_nY + list->m_nY};
    g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, icon, award->m_dwItemTypeID, nullptr, 15, true, 5);
    m_wHovered = wID;
    return 1;
  }
  // Only leaving the remembered icon hides the tip. If the pointer enters 302 before the leave
  // event of 301 arrives, 302's tip stays. 0 means that no icon is hovered.
  if (wEvent == 1002 && wID == m_wHovered && m_wHovered != 0) {
    CVLMClient_GUI_EquipTipHelper::HideAll();
    m_wHovered = 0;
    return 1;
  }
  return 1;
}
