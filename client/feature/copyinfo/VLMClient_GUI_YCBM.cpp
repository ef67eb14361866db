// The sign-up page of a timed activity.
#include "VLMClient_GUI_YCBM.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_String.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Tip.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

// The decimal numbers of a list joined by the letter x; pieces that are not numbers are skipped.
std::vector<DWORD> YcbmAwardList(const std::wstring& strList) {
  std::vector<DWORD> values;
  size_t start = 0;
  // The test includes the end position, so an empty list or a trailing x yields one last empty
  // piece before the loop stops.
  while (start <= strList.size()) {
    size_t end = strList.find(L'x', start);
    if (end == std::wstring::npos) end = strList.size();
    unsigned long long value = 0;
    // An empty piece starts out as not a number, so "1001xx2" gives just 1001 and 2.
    bool digits = end > start;
    for (size_t i = start; i < end && digits; ++i) {
      if (strList[i] < L'0' || strList[i] > L'9') {
        digits = false;
      } else {
        value = value * 10 + static_cast<unsigned>(strList[i] - L'0');
        // Checked after each digit in 64 bits, so the value cannot overflow on a long run of
        // digits; 4294967296 and above is dropped.
        if (value > 0xFFFFFFFFull) digits = false;
      }
    }
    if (digits) values.push_back(static_cast<DWORD>(value));
    start = end + 1;
  }
  return values;
}

}  // namespace

// Null pointers count as empty strings. Both texts are widened and then stored the same way as in
// SetPage.
void CVLMClient_GUI_YCBM::SetYCBMParams(BYTE byActivity, const char* pszText, const char* pszAwards) {
  std::wstring text, awards;
  CRXKernel_String::Ansi2Unicode(pszText != nullptr ? pszText : "", text);
  CRXKernel_String::Ansi2Unicode(pszAwards != nullptr ? pszAwards : "", awards);
  SetPage(byActivity, text, awards);
}

void CVLMClient_GUI_YCBM::SetPage(BYTE byActivity, const std::wstring& strText, const std::wstring& strAwards) {
  // Creates the activity's page or overwrites it, so a second call replaces both text and awards.
  CPage& page = m_mapPages[byActivity];
  page.strText = strText;
  page.vecAwards = YcbmAwardList(strAwards);
}

// The pointer leads into m_mapPages, which keeps ownership; null means no page was set for the
// activity.
const CVLMClient_GUI_YCBM::CPage* CVLMClient_GUI_YCBM::FindPage(BYTE byActivity) const {
  auto it = m_mapPages.find(byActivity);
  return it != m_mapPages.end() ? &it->second : nullptr;
}

void CVLMClient_GUI_YCBM::Open(int nActivity) {
  // Checked before the narrowing below, where 260 would otherwise turn into activity 4.
  if (nActivity < 0 || nActivity > 255) return;
  const CPage* page = FindPage(static_cast<BYTE>(nActivity));
  if (page == nullptr) return;
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(C_TEXT))) {
    text->SetXML(page->strText.c_str(), 0, 1, 0);
    text->SetClip(0, 0, 512, 512);
  }
  for (DWORD i = 0; i < msc_dwIcons; ++i) {
    const WORD wID = static_cast<WORD>(C_AWARD + i);
    auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(wID));
    // Released even when the new page has fewer awards, so no icon of the page shown before
    // remains.
    if (icon != nullptr) icon->Release();
    if (icon != nullptr && i < page->vecAwards.size() &&
        CVLMClient_GUI_ItemIcon::CreateForType(*icon, page->vecAwards[i], wID)) {
      icon->Show(1);
      m_Glow[i].Play(msc_nGlowEffect, icon, 1, 0);
      m_Glow[i].SetOffset(-3.0f, -3.0f);
    } else {
      // Reached for an unused slot as well as for an item whose icon cannot be made, so no glow
      // plays without an icon.
      m_Glow[i].Stop();
    }
  }
  // Set before showing, because SignUp, Close and the hover code find their activity here.
  m_byActivity = static_cast<BYTE>(nActivity);
  Show(1);
}

void CVLMClient_GUI_YCBM::Close() {
  Show(0);
  CVLMClient_GUI_Tip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pTip;
  if (tip == nullptr) return;
  if (g_Global.m_HeroCopyInfo.m_dwSignUpSeconds != 0) {
    // Activities 46, 58 and 62 leave a notice under another number (47, 61, 63); the rest use
    // their own. It is added only while sign-up time remains.
    const BYTE byNotice = m_byActivity == 46 ? 47 : m_byActivity == 58 ? 61 : m_byActivity == 62 ? 63 : m_byActivity;
    tip->AddTip(byNotice, -1.0);
  }
  if (m_byActivity == 49) tip->RemoveTip(49);
}

void CVLMClient_GUI_YCBM::SignUp() {
  switch (m_byActivity) {
    case 34:
    case 42:
    case 46:
    case 49:
    case 54: {
      CVLMCommon_Msg_C2G_HuoDong_BaoMing msg;
      msg.Fill(m_byActivity);
      g_Global.Send(&msg);
      break;
    }
    // Activity 56 joins with a message of its own. Activities not listed send nothing, yet their
    // notice is still removed and the window hidden.
    case 56: {
      CVLMCommon_Msg_C2G_HuoDongJoin msg;
      msg.Fill(56, 142);
      g_Global.Send(&msg);
      break;
    }
    default: break;
  }
  if (CVLMClient_GUI_Tip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pTip) tip->RemoveTip(m_byActivity);
  // Hides directly instead of through Close, which would add a notice again while sign-up time
  // remains.
  Show(0);
}

void CVLMClient_GUI_YCBM::HoverOn(WORD wID) {
  const CPage* page = FindPage(m_byActivity);
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  CRXGUI_Control* control = Query(wID);
  if (page == nullptr || tip == nullptr || control == nullptr) return;
  const size_t index = static_cast<size_t>(wID - C_AWARD);
  // Covers slots beyond the page's awards and items without an icon row, for which no tip is
  // shown.
  if (index >= page->vecAwards.size() || CVLMClient_GUI_ItemIcon::ResRow(page->vecAwards[index]) == nullptr) return;
  const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(page->vecAwards[index]);
  if (row == nullptr) return;
  tip->SetText(vlm_markup::Fill(L"<Root><div Algin = Center><char Stroke = ff221f0d>%s</char></div></Root>",
                                vlm_markup::MarkupText(row->m_wstrName)),
               80);
  // Control positions are relative to the dialog, so both are added; with the icon's width the tip
  // starts at its right edge.
  tip->SetPos(m_nX + control->m_nX + static_cast<int>(control->Width()), m_nY + control->m_nY);
  tip->Show(1);
  // Noted only once the tip is showing, so HoverOff has nothing to undo for a hover that was
  // refused.
  m_wHovered = wID;
}

void CVLMClient_GUI_YCBM::HoverOff(WORD wID) {
  // A leave event of another control is ignored, so it cannot hide the tip of the icon now under
  // the mouse.
  if (wID != m_wHovered || m_wHovered == 0) return;
  if (CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) tip->Show(0);
  CVLMClient_GUI_EquipTipHelper::HideAll();
  m_wHovered = 0;
}

int CVLMClient_GUI_YCBM::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  if (wEvent == 1101 && wID == C_SIGN_UP) {
    SignUp();
  } else if (wEvent == 1101 && wID == C_CLOSE) {
    Close();
  } else if (wEvent == 1001 && wID >= C_AWARD && wID < C_AWARD + 10) {
    // The id range is wider than the page may need; HoverOn checks the index against the award
    // list.
    HoverOn(wID);
  } else if (wEvent == 1002) {
    HoverOff(wID);
  }
  return 1;
}

int CVLMClient_GUI_YCBM::OnKeyDown(DWORD key, long data) {
  if (key == 27 && m_bShow != 0) {
    // Escape hides without going through Close, so the notices stay as they are.
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

void CVLMClient_GUI_YCBM::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  // Drawn after the base dialog, so the glows lie over the icons.
  for (CVLMClient_GUIEffect& glow : m_Glow) glow.Draw(dt);
}
