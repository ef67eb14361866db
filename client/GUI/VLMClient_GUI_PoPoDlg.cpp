/*
 * Fills a speech bubble with literal text and stands it above one control of the main HUD.
 * ShowBubble stores the type and sets the text before it calls Layout, because Layout sizes the
 * frame from the text's measured width and height. The stored type is also the id of the HUD
 * control, so a caller closes the bubble by passing HideIfType the same number.
 */
#include "VLMClient_GUI_PoPoDlg.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_Merge.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Base.h"

namespace {
constexpr WORD C_CLOSE = 0;
constexpr WORD C_FRAME = 1;
constexpr WORD C_TEXT = 2;
}  // namespace

void CVLMClient_GUI_PoPoDlg::ShowBubble(DWORD dwType, const std::wstring& strText) {
  Show(1);
  m_dwType = dwType;
  if (CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(C_TEXT))) {
    const std::wstring markup = L"<Root><div Algin = Left><char Stroke = ff221f0d>" + vlm_markup::MarkupText(strText) +
                                L"</char></div></Root>";
    text->SetXML(markup.c_str(), 0, 1, 0);
  }
  Layout();
}

void CVLMClient_GUI_PoPoDlg::Layout() {
  CVLMClient_GUI_Base* hud = g_Global.m_GUI_Mgr.m_Chain.m_pBase;
  // Control ids are WORDs, so a larger type is refused; cut down, 0x10001 would find control 1.
  CRXGUI_Control* target = hud != nullptr && m_dwType <= 0xFFFF ? hud->Query(static_cast<WORD>(m_dwType)) : nullptr;
  if (target == nullptr) return;
  const long long ax = static_cast<long long>(hud->m_nX) + target->m_nX;
  const long long ay = static_cast<long long>(hud->m_nY) + target->m_nY;
  if (ax == 0 || ay == 0) return;
  CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(C_TEXT));
  const long long tw = text != nullptr ? text->GetXMLMaxWidth() : 0;
  const long long th = text != nullptr ? text->GetXMLHeight() : 0;
  // With the target at (400, 700) and a text 120 by 40, the frame stands at (385, 630) and is 140
  // by 80, the text starts at (395, 650) and the close button stands at (503, 632).
  const LONG fx = RXGUI_ClampLong(ax - 15), fy = RXGUI_ClampLong(ay - th - 30);
  CRXGUI_Merge* frame = dynamic_cast<CRXGUI_Merge*>(Query(C_FRAME));
  const long long frameWidth = tw + 20;
  if (frame != nullptr) {
    frame->SetPos(fx, fy);
    frame->ChangeMergeImage(static_cast<DWORD>(frameWidth), static_cast<DWORD>(th + 40), 1);
  }
  if (text != nullptr) text->SetPos(RXGUI_ClampLong(static_cast<long long>(fx) + 10), RXGUI_ClampLong(static_cast<long long>(fy) + 20));
  if (CRXGUI_Control* close = Query(C_CLOSE))
    close->SetPos(RXGUI_ClampLong(static_cast<long long>(fx) + frameWidth - 22), RXGUI_ClampLong(static_cast<long long>(fy) + 2));
}

void CVLMClient_GUI_PoPoDlg::HideIfType(DWORD dwType) {
  if (m_bShow != 0 && m_dwType == dwType) Show(0);
}

int CVLMClient_GUI_PoPoDlg::OnCommand(DWORD wParam, long lParam) {
  if (HIWORD(static_cast<DWORD>(lParam)) == CRXGUI_Control::EVENT_BUTTON_CLICK && HIWORD(wParam) == C_CLOSE) Show(0);
  return 1;
}
