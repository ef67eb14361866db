// The dungeon tip window.
#include "VLMClient_GUI_CopyTip.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Merge.h"
#include "VLMClient_Global.h"
#include "VLMClient_Table_Tips.h"

void CVLMClient_GUI_CopyTip::SetTipText(const std::wstring& strText) {
  m_strText = L"<Root><div Algin = Left>" + strText + L"</div></Root>";
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(0))) {
    text->SetXML(m_strText.c_str(), 0, 1, 0);
    text->Show(1);
  }
  if (auto* background = dynamic_cast<CRXGUI_Merge*>(Query(10))) background->ChangeMergeImage(519, 305, 1);
}

// Hiding first also releases the previous text through the Show override, so an unknown or
// disabled id leaves the window closed. The new text must be set after that.
void CVLMClient_GUI_CopyTip::ShowTip(DWORD dwID) {
  Show(0);
  const CVLMClient_Table_CopyTip* row = g_Global.m_TableCopyTipMgr.Query(static_cast<int>(dwID));
  if (row == nullptr || !row->m_bShow) return;
  Show(1);
  m_dwTipID = dwID;
  SetTipText(row->m_wstrTitle);  // column 3, the main text
  if (CRXGUI_Control* second = Query(9)) second->Show(0);
  if (CRXGUI_Control* close = Query(2)) {
    close->SetPos(228, 275);
    close->Show(1);
  }
  for (WORD id : {20, 21})
    if (CRXGUI_Control* b = Query(id)) b->Show(0);
  m_rcBanner = RECT{0, 0, 0, 0};
  if (dwID == 26) m_rcBanner = RECT{120, 66, 245, 84};
  if (dwID == 100) m_rcBanner = RECT{120, 28, 210, 46};
  auto* banner = dynamic_cast<CRXGUI_Image*>(Query(150));
  if (banner == nullptr) return;
  // Both banner rectangles have a nonzero right edge, so 0 here means the tip has no banner.
  if (m_rcBanner.right == 0) {
    banner->Show(0);
    return;
  }
  // The window handle is read before Release because Create needs it again.
  const DWORD wnd = banner->m_dwWnd;
  banner->Release();
  // The rectangle's edges are inclusive, hence the + 1: tip 26 gives 245 - 120 + 1 = 126 by 84 -
  // 66 + 1 = 19.
  banner->Create("gui/image/copytip.tga", static_cast<DWORD>(m_rcBanner.right - m_rcBanner.left + 1),
                 static_cast<DWORD>(m_rcBanner.bottom - m_rcBanner.top + 1), 150, wnd);
  banner->SetSub(&m_rcBanner, 1);
  banner->SetPos(197, 5);
  banner->Show(1);
}

// The id only has to exist in the table. It is not compared with m_dwTipID, so any known id closes
// the tip that is showing.
void CVLMClient_GUI_CopyTip::HideTip(DWORD dwID) {
  if (g_Global.m_TableCopyTipMgr.Query(static_cast<int>(dwID)) == nullptr) return;
  Show(0);
  m_dwTipID = 0;
  if (CRXGUI_Control* banner = Query(150)) banner->Release();
}

// Every hide made through Show releases the text, and SetTipText has to fill it again.
void CVLMClient_GUI_CopyTip::Show(int bShow) {
  CRXGUI_Dialog::Show(bShow);
  if (bShow == 0)
    if (CRXGUI_Control* text = Query(0)) text->Release();
}

int CVLMClient_GUI_CopyTip::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  if (HIWORD(static_cast<DWORD>(lParam)) == 1101 && (wID == 1 || wID == 2)) Show(0);
  return 1;
}

// Escape is consumed only while the tip is visible; otherwise the base dialog gets the key.
int CVLMClient_GUI_CopyTip::OnKeyDown(DWORD key, long data) {
  if (key == 27 && m_bShow != 0) {
    Show(0);
    if (CRXGUI_Control* banner = Query(150)) banner->Release();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}
