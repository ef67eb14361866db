// The couple's information page.
#include "VLMClient_GUI_CoupleInfo.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Control.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "VLMClient_Couple.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CoupleText.h"
#include "VLMClient_GUI_FlyTextTip.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Player.h"
#include "VLMCommon_GUID.h"

namespace {

// The text is escaped before it goes into the frame, so a name with markup characters is shown and
// not parsed.
std::wstring CoupleInfoLine(const std::wstring& strText) {
  return L"<Root><div Algin = Left><char>" + vlm_markup::MarkupText(strText) + L"</char></div></Root>";
}

// The id is shown as its two parts joined by a dash: parts 1234 and 5 give "1234-5".
std::wstring CoupleInfoID(DWORD dwID) {
  return CoupleInfoLine(std::to_wstring(VLM_GUID::GetID(dwID)) + L"-" + std::to_wstring(VLM_GUID::GetGSID(dwID)));
}

}  // namespace

// The page is filled only when it becomes visible; changes made while it is hidden show up at the
// next opening.
void CVLMClient_GUI_CoupleInfo::Toggle() {
  Show(m_bShow != 0 ? 0 : 1);
  if (m_bShow != 0) Refresh();
}

void CVLMClient_GUI_CoupleInfo::Open(BYTE, DWORD) {
  Show(1);
  Refresh();
}

// Rebuilds the texts and portraits from the hero and its m_Couple. Without a hero it returns at
// once and the controls keep what they had.
void CVLMClient_GUI_CoupleInfo::Refresh() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  using vlm_couple_gui::SetText;
  SetText(*this, m_mapMarkup, C_NAME, CoupleInfoLine(pHero->m_strName));
  SetText(*this, m_mapMarkup, C_ID, CoupleInfoID(pHero->m_dwID));
  SetText(*this, m_mapMarkup, C_CLASS, CoupleInfoLine(GetFactionName(CVLMCommon_Animal::SubSort(pHero->GetTypeID()))));
  SetText(*this, m_mapMarkup, C_VALUE, CoupleInfoLine(std::to_wstring(pHero->Get_JH_QMD())));
  CVLMClient_GUI_Head::SetHeadImage(pHero->GetTypeID(), dynamic_cast<CRXGUI_Image*>(Query(C_PORTRAIT)), 50);
  const CVLMClient_Couple& couple = pHero->m_Couple;
  SetText(*this, m_mapMarkup, C_SPOUSE_NAME, CoupleInfoLine(pHero->m_strSpouseName));
  // With no spouse the control gets empty markup instead of a formatted zero id.
  SetText(*this, m_mapMarkup, C_SPOUSE_ID, couple.m_dwSpouseID != 0 ? CoupleInfoID(couple.m_dwSpouseID) : L"");
  // The spouse's class and portrait need a type id, which here comes only from the friend record.
  // The name and id above do not depend on it.
  if (const CVLMClient_Friend::CFriend* pSpouse = couple.GetSpouse()) {
    SetText(*this, m_mapMarkup, C_SPOUSE_CLASS, CoupleInfoLine(GetFactionName(CVLMCommon_Animal::SubSort(pSpouse->m_dwTypeID))));
    CVLMClient_GUI_Head::SetHeadImage(pSpouse->m_dwTypeID, dynamic_cast<CRXGUI_Image*>(Query(C_SPOUSE_PORTRAIT)), 50);
  }
  // The date is text: it takes the place of the number of the line's frame.
  const std::wstring strDate = couple.m_dwCoupleValue != 0 ? g_Global.FormatDateTime(couple.m_dwCoupleValue, 1) : L"";
  // A couple value of 0 gives an empty date, but the frame is still written, so an earlier date
  // does not stay on the page.
  SetText(*this, m_mapMarkup, C_DATE, L"<Root><div Algin = Center><char>" + vlm_markup::MarkupText(strDate) + L"</char></div></Root>");
}

void CVLMClient_GUI_CoupleInfo::ResetLog(BYTE, DWORD) {
  if (auto* log = dynamic_cast<CRXGUI_Rich*>(Query(C_LOG))) log->SetXML(L"<Root></Root>", 0, 0);
}

// Registers the drag button as the picked slot (source 20, slot 21) with the chain, hands the icon
// to the cursor and switches the page's own icon to frame 1. Both the drag and the click path use
// it, and both first check that nothing else is being dragged.
void CVLMClient_GUI_CoupleInfo::PickDrag() {
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  gui.m_Chain.SetPickedSlot(msc_byPickSource, C_DRAG);
  auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(C_ICON));
  gui.m_Cursor.SetDragIcon(icon, 0);
  if (icon != nullptr) icon->SetFrame(1);
}

int CVLMClient_GUI_CoupleInfo::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_CoupleInfo::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  if (event == CRXGUI_Control::EVENT_FOCUS && id == C_DRAG) {
    m_wHovered = id;
    return 1;
  }
  // Only the control that is now hovered can clear the hover, so a focus loss from another control
  // does not wipe it.
  if (event == CRXGUI_Control::EVENT_KILLFOCUS && id == m_wHovered) {
    m_wHovered = 0;
    return 1;
  }
  if (event == CRXGUI_Control::EVENT_BUTTON_DRAG && id == C_DRAG) {
    // A drag already under way keeps its slot; the event is still reported as handled.
    if (gui.m_Chain.IsDragging() != 0) return 1;
    PickDrag();
    // Only a real drag disables the button. Picking up by a click, further down, leaves it
    // enabled.
    if (auto* button = dynamic_cast<CRXGUI_Button*>(Query(C_DRAG))) button->Disable(1);
    return 1;
  }
  if (event != CRXGUI_Control::EVENT_BUTTON_CLICK) return 0;
  if (id == C_CLOSE) {
    Show(0);
    return 1;
  }
  if (id == C_DRAG) {
    if (gui.m_Chain.IsDragging() == 0) PickDrag();
    return 1;
  }
  // Both buttons only show a text at the button saying that the function is not open yet.
  if (id == C_BUTTON_22 || id == C_BUTTON_23) {
    gui.m_FlyTextTip.AddText(L"功能尚未开启，敬请期待", L"ff00ff00", Query(id), this);
    return 1;
  }
  return 0;
}
