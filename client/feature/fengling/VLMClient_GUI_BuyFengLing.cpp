// The buy-spirit window.
#include "VLMClient_GUI_BuyFengLing.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_FengLing.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Request.h"
#include "VLMClient_Table_Icons.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_LingJian.h"

namespace {

// Filled during static initialisation. The comma expression makes the constant true whatever Fill
// returns, and the lambda looks the window up only when it is called, so nothing here needs the
// window to exist yet.
[[maybe_unused]] const bool kBuyFengLingSeamsFilled = (BoxSeams().GUI_BuyFengLing_Hide.Fill([]() {
  if (CVLMClient_GUI_BuyFengLing* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pBuyFengLing) pWnd->Show(0);
}), true);

}  // namespace

// Tests m_bShow after the base call, so the list is rebuilt from the window's resulting state;
// hiding leaves the old entries in place.
void CVLMClient_GUI_BuyFengLing::Show(int bShow) {
  CRXGUI_Dialog::Show(bShow);
  if (m_bShow != 0) Refresh();
}

// Entry j owns three controls: j = 0 is button 1, icon 1001 and text 2001. Each is looked up
// separately, so a control absent from the script is simply skipped.
void CVLMClient_GUI_BuyFengLing::ClearEntry(DWORD j) {
  if (CRXGUI_Control* pIcon = Query(GetEntryIcon(j))) pIcon->Release();
  if (CRXGUI_Control* pText = Query(GetEntryText(j))) pText->Release();
  m_mapMarkup.erase(GetEntryText(j));
  if (auto* pButton = dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(1 + j))))
    pButton->SetText(std::wstring(), 4, 0xffffffffu, std::string(), 12, 0);
}

void CVLMClient_GUI_BuyFengLing::Refresh() {
  // All twelve places are emptied first, because fewer rows than last time may qualify.
  for (DWORD j = 0; j < msc_dwShown; ++j) ClearEntry(j);
  m_Entries.clear();
  const DWORD dwStage = CVLMClient_FengLing::SixStage();
  const auto& rows = CVLMCommon::m_TableLingJianMgr.m_vecRows;
  DWORD i = 0;
  // Ids are row indexes. 0 means no spirit, and the upper limit keeps the id within the WORD
  // stored in m_Entries.
  for (size_t id = 1; id < rows.size() && id <= 0xFFFF; ++id) {
    const CVLMCommon_Table_LingJian& row = rows[id];
    if (row.m_byAttrCountMax != 3 || row.m_dwNeedStage > dwStage) continue;
    // i advances only on a match, so the places have no gaps: if ids 5 and 9 qualify, button 1
    // stands for 5 and button 2 for 9.
    m_Entries[i] = static_cast<WORD>(id);
    ShowEntry(row, i);
    ++i;
  }
}

void CVLMClient_GUI_BuyFengLing::ShowEntry(const CVLMCommon_Table_LingJian& row, DWORD j) {
  if (j >= msc_dwShown) return;
  const CVLMClient_Table_FengLingRes* pRes = g_Global.m_TableFengLingResMgr.Query(row.m_dwTypeID);
  auto* pIcon = dynamic_cast<CRXGUI_ImageList*>(Query(GetEntryIcon(j)));
  if (pRes == nullptr) return;
  if (pIcon != nullptr) {
    pIcon->Release();
    // The frame is twice the icon index, a negative index counting as 0: index 3 gives frame 6.
    if (pIcon->Create(pRes->m_strIcon.c_str(), 64, 64, 32, 32,
                      2u * static_cast<DWORD>(pRes->m_nIconIndex > 0 ? pRes->m_nIconIndex : 0), GetEntryIcon(j), m_dwWnd) == 0)
      return;
    pIcon->Show(1);
  }
  // The name is passed through MarkupText because it is plain text; the price is inserted as it
  // is, being markup already.
  const std::wstring strMarkup =
      L"<Root><div Algin = Left><char Stroke = ff221f0d Color = ffc66def>" + vlm_markup::MarkupText(row.m_wstrName) +
      L"</char><br Gap = 0/></div>\t\t\t\t\t\t\t\t   <div Algin = Right><char>" +
      CVLMClient_Hero::FormatItemMoneyXML(255, row.m_dwBuyMoney) + L"</char><br Gap =0></div></Root>";
  m_mapMarkup[GetEntryText(j)] = strMarkup;
  if (auto* pText = dynamic_cast<CRXGUI_Cooking*>(Query(GetEntryText(j)))) {
    pText->SetXML(strMarkup.c_str(), 0, 1, 0);
    pText->SetClip(0, 0, 100, 40);
    pText->Show(1);
  }
}

int CVLMClient_GUI_BuyFengLing::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_BuyFengLing::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const DWORD dwEvent = HIWORD(static_cast<DWORD>(lParam));
  if (dwEvent != CRXGUI_Control::EVENT_BUTTON_CLICK && dwEvent != CRXGUI_Control::EVENT_DBUTTON_RCLICK)
    return CRXGUI_Dialog::OnCommand(wParam, lParam);
  if (wID == 3500) {
    Show(0);
    return 1;
  }
  // Id 0 must be refused before the lookup, since wID - 1 would become a huge index.
  if (wID == 0 || !vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return 1;
  auto it = m_Entries.find(static_cast<DWORD>(wID - 1));
  // The map can hold more than twelve ids, so the button number is limited as well.
  if (it != m_Entries.end() && wID <= msc_dwShown) g_Global.m_GUI_Mgr.MsgBoxInfo().ConfirmAction(89, it->second);
  return 1;
}
