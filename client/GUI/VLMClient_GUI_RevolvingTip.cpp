/*
 * Scrolls one announcement at a time across a strip and keeps the others waiting. A nonzero
 * m_dwTextWidth marks the strip as busy: AddText sets it when a message starts, Draw moves the
 * message by the time elapsed and calls Finish once it has left, and Finish clears it before it
 * hands the oldest waiting text back to AddText.
 */
#include "VLMClient_GUI_RevolvingTip.h"

#include <cmath>
#include <cstdlib>

#include "VLMClient_GUI_IDs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Mgr.h"

namespace {
constexpr WORD msc_wTextID = 0;
}  // namespace

CVLMClient_GUI_RevolvingTip::CVLMClient_GUI_RevolvingTip() { m_wSpeed = CVLMCommon::m_TableConfig.m_wZouMaDengSpeedA; }

CRXGUI_Cooking* CVLMClient_GUI_RevolvingTip::Text() { return dynamic_cast<CRXGUI_Cooking*>(Query(msc_wTextID)); }

void CVLMClient_GUI_RevolvingTip::Init(WORD id, int y) {
  SetID(id);
  SetPos(120, y);
  m_wSpeed = CVLMCommon::m_TableConfig.m_wZouMaDengSpeedB;
  if (CRXGUI_Cooking* text = Text()) {
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    text->SetDefault(gui.m_strBigFont.c_str(), gui.GetClientFontSize(VN_TEXT), 0xff04fdf5, 1000000);
  }
}

void CVLMClient_GUI_RevolvingTip::InitUpperStrip() { Init(msc_wUpperID, 100); }
void CVLMClient_GUI_RevolvingTip::InitLowerStrip() { Init(msc_wLowerID, 145); }

CVLMClient_GUI_RevolvingTip* CVLMClient_GUI_RevolvingTip::LowerStrip() {
  return dynamic_cast<CVLMClient_GUI_RevolvingTip*>(g_Global.m_GUI_Mgr.m_Chain.Query(msc_wLowerID));
}

void CVLMClient_GUI_RevolvingTip::AddText(const std::wstring& strText, BYTE byKind) {
  if (Busy()) {
    // Only the upper strip passes messages on, so the lower one cannot send them back. With 2
    // waiting here and 1 there the message goes over; with 2 in each it stays here.
    CVLMClient_GUI_RevolvingTip* lower = m_wID == msc_wUpperID ? LowerStrip() : nullptr;
    if (lower != nullptr && lower != this && (!lower->Busy() || lower->m_Queue.size() < m_Queue.size())) {
      lower->AddText(strText, byKind);
      return;
    }
    m_Queue.push_back(strText);
    return;
  }
  CRXGUI_Cooking* text = Text();
  if (text == nullptr) return;
  const DWORD width = Width();
  const std::wstring markup = L"<Root><div Algin = Left Stroke = ff221f0d><char>" + vlm_markup::MarkupText(strText) +
                              L"</char></div></Root>";
  text->SetXML(markup.c_str(), 0, 1, 0);
  text->SetPos(static_cast<int>(width) - 40, 25);
  // A clip width of 0 keeps the text hidden until Draw opens the clip.
  text->SetClip(0, 0, 0, 20);
  DWORD lineWidth = 0;
  if (CRXGUI_Cooking_Line* first = text->m_Lines.Head()) lineWidth = first->GetWidth(0, first->m_vElement.Size());
  // A message that lays out to nothing still runs (one pixel), so that it leaves.
  m_dwTextWidth = lineWidth != 0 ? lineWidth : 1;
  m_dElapsed = 0.0;
  m_strText = strText;
  if (CVLMClient_GUI_Chat* chat = g_Global.m_GUI_Mgr.m_Chain.m_pChat) chat->AddSystemMessage(strText, 3);
  if (byKind == 0 || byKind == 1) {
    m_nLastEffect = byKind == 0 ? 130 : 402;
    ++m_nEffects;
  }
  Show(1);
}

void CVLMClient_GUI_RevolvingTip::Finish() {
  Show(0);
  m_dwTextWidth = 0;
  m_dElapsed = 0.0;
  m_strText.clear();
  if (CRXGUI_Cooking* text = Text()) text->Release();
  if (!m_Queue.empty()) {
    // The text is copied because pop_front destroys the element. The strip was marked idle above;
    // while busy, AddText would only queue the text again.
    const std::wstring next = m_Queue.front();
    m_Queue.pop_front();
    AddText(next, 0);
  }
}

void CVLMClient_GUI_RevolvingTip::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  if (!Busy()) return;
  CRXGUI_Cooking* text = Text();
  m_dElapsed += frameSeconds;
  const double width = static_cast<double>(Width());
  const double shown = m_wSpeed * m_dElapsed;
  // At width 440 and speed 100, after 1 s v is 300: the text stands at x 320 with its first 100
  // pixels shown. After 5 s v is -100: the text rests at x 20 and the clip skips its first 100
  // pixels. A text 250 wide ends after 6.5 s, when b reaches 250.
  const long long v = static_cast<long long>(width - shown - 40.0);
  if (v > 0) {
    if (text != nullptr) {
      text->SetPos(static_cast<int>(v) + 20, 25);
      text->SetClip(0, 0, static_cast<DWORD>(shown), 20);
    }
    return;
  }
  const unsigned long long b = static_cast<unsigned long long>(-v);
  if (b < m_dwTextWidth) {
    if (text != nullptr) {
      text->SetPos(20, 25);
      text->SetClip(static_cast<int>(b), 0, static_cast<DWORD>(width > 40.0 ? width - 40.0 : 0.0), 20);
    }
  } else {
    Finish();
  }
}
