// The report window: reason, text and the request.
#include "VLMClient_GUI_Report.h"

#include <cstring>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Rich.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_GMNames.h"
#include "VLMClient_Table_ShowInfo.h"

namespace {

// The input box of type 25 hands the typed text to the window.
[[maybe_unused]] const bool kReportSeamFilled = (BoxSeams().GUI_Report_SendReport.Fill([](std::wstring text) {
  // The input box can deliver its text while the chain holds no report window; the text is then
  // dropped.
  if (CVLMClient_GUI_Report* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pReport) wnd->SetText(text);
}), true);

static_assert(CVLMCommon_Msg_C2G_ReportPlayer::msc_dwTextMax == CVLMClient_GUI_Report::msc_nMaxText,
              "the report request holds the window's longest text");

}  // namespace

CVLMClient_GUI_Report::CVLMClient_GUI_Report() : m_dwReason(0), m_dwRoleID(0) {}

// Starts a fresh report: the radios, the reason and the shown and stored text are all cleared, so
// nothing entered about one player carries over to the next role id.
void CVLMClient_GUI_Report::Open(DWORD dwRoleID) {
  Show(1);
  for (WORD id : {C_REASON_FIRST, C_REASON_SECOND, C_REASON_THIRD})
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->Check(0);
  m_dwReason = 0;
  if (auto* text = dynamic_cast<CRXGUI_Rich*>(Query(C_TEXT))) text->SetXML(L"<Root></Root>", 0, 0);
  m_strText.clear();
  m_dwRoleID = dwRoleID;
}

// The three radios share m_dwReason, which Submit compares with their control ids. They must
// already be in the window when this runs, because a missing one is skipped.
void CVLMClient_GUI_Report::BindRadios() {
  for (WORD id : {C_REASON_FIRST, C_REASON_SECOND, C_REASON_THIRD})
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwReason);
}

void CVLMClient_GUI_Report::SetText(const std::wstring& strText) {
  // The raw text is kept for Submit; the CDATA escaping below serves the display and must not
  // reach the request.
  m_strText = strText;
  const std::wstring markup = L"<Root><div Algin = Left Stroke = ff221f0d><char><![CDATA[" +
                              vlm_markup::CDataText(strText) + L"]]></char></div></Root>";
  if (auto* text = dynamic_cast<CRXGUI_Rich*>(Query(C_TEXT))) text->SetXML(markup.c_str(), 0, 0);
}

void CVLMClient_GUI_Report::Close() { Show(0); }

// The reason is checked before the text. Either refusal returns with the window still open and the
// input kept, so the player can correct it.
bool CVLMClient_GUI_Report::Submit() {
  if (m_dwReason != C_REASON_FIRST && m_dwReason != C_REASON_SECOND && m_dwReason != C_REASON_THIRD) {
    g_Global.ShowRollingText(20301);
    return false;
  }
  // Units of the text as sent (at most 50, UTF-16).
  std::u16string units;
  for (wchar_t c : m_strText) {
    // A wchar_t wider than 16 bits can hold a character that needs a surrogate pair: 0x1F600
    // leaves v = 0xF600 and becomes 0xD83D, 0xDE00.
    if (static_cast<DWORD>(c) > 0xFFFF) {
      const DWORD v = static_cast<DWORD>(c) - 0x10000;
      // A pair goes in whole or not at all: with 49 units held, 51 would exceed 50, so the text
      // ends there.
      if (units.size() + 2 > msc_nMaxText) break;
      units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      if (units.size() + 1 > msc_nMaxText) break;
      units.push_back(static_cast<char16_t>(c));
    }
  }
  if (units.size() < msc_nMinText) {
    // Below the catalogue's minimum the server would drop it: refused here.
    g_Global.ShowRollingText(20300);
    return false;
  }
  CVLMCommon_Msg_C2G_ReportPlayer msg;
  // The reason check above keeps this in range: ids 200, 300 and 400 become 1, 2 and 3.
  msg.Fill(m_dwRoleID, static_cast<BYTE>(m_dwReason / 100 - 1), units.data(), static_cast<DWORD>(units.size()));
  g_Global.Send(&msg);
  Show(0);
  g_Global.ShowRollingText(20303);
  return true;
}

int CVLMClient_GUI_Report::OnLButtonDown(DWORD keys, long pos) {
  CRXGUI_Control* text = Query(C_TEXT);
  if (m_bShow != 0 && text != nullptr) {
    const int x = PosX(pos), y = PosY(pos);
    // The control's position is relative to the window, so both are added before comparing with
    // the click. The right and bottom edges are outside.
    const int left = m_nX + text->m_nX, top = m_nY + text->m_nY;
    if (x >= left && y >= top && x < left + static_cast<int>(text->Width()) && y < top + static_cast<int>(text->Height())) {
      // Without row 20302 the box opens with an empty prompt. Type 25 routes the answer back to
      // SetText.
      const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(20302);
      if (CVLMClient_GUI_MsgBoxInput* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput)
        box->OpenWithPrompt(vlm_markup::MarkupText(row != nullptr ? row->m_wstrText : std::wstring()), 0, 25);
      return 1;
    }
  }
  return CRXGUI_Dialog::OnLButtonDown(keys, pos);
}

int CVLMClient_GUI_Report::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_Report::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const WORD event = HIWORD(static_cast<DWORD>(lParam));
  // Events other than a button click are reported as handled and change nothing here.
  if (event != CRXGUI_Control::EVENT_BUTTON_CLICK) return 1;
  if (id == C_CLOSE) Close();
  if (id == C_SUBMIT) Submit();
  return 1;
}

void CVLMClient_GUI_Report::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) { CRXGUI_Dialog::Draw(dt, debug, pCache); }
