/*
 * Shows short messages that rise from a control or the mouse pointer, fade out and vanish. AddText
 * builds a cooked text, places it and appends it to m_Texts; Process ages, moves and fades the
 * entries, then drops the expired ones, and Draw paints what is left. The list owns its entries,
 * so removal goes through Free, whether by age, by overflow or by Clear.
 */
#include "VLMClient_GUI_FlyTextTip.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "RXGUI_Cooking.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Mgr.h"

namespace {
void Free(CVLMClient_GUI_FlyTextTip::CEntry* pEntry) {
  if (pEntry == nullptr) return;
  // The text goes first, because its only pointer here lives in the entry.
  if (pEntry->pText != nullptr) RX_DELETE(pEntry->pText);
  RX_DELETE(pEntry);
}
}  // namespace

CVLMClient_GUI_FlyTextTip::~CVLMClient_GUI_FlyTextTip() { Clear(); }

void CVLMClient_GUI_FlyTextTip::Clear() {
  for (CEntry* entry : m_Texts) Free(entry);
  m_Texts.clear();
}

// The result is pasted unescaped into the markup and later parsed as hex, so anything but exactly
// eight hex digits falls back to opaque green.
std::wstring CVLMClient_GUI_FlyTextTip::CheckedColor(const std::wstring& strColor) {
  if (strColor.size() != 8 || !std::all_of(strColor.begin(), strColor.end(), [](wchar_t c) { return iswxdigit(c) != 0; }))
    return L"ff00ff00";
  return strColor;
}

BYTE CVLMClient_GUI_FlyTextTip::Alpha(double dTime) {
  if (dTime <= msc_dFadeFrom) return 255;
  const double a = 255.0 - (dTime - msc_dFadeFrom) * 255.0 / (msc_dLife - msc_dFadeFrom);
  return static_cast<BYTE>(a <= 0.0 ? 0 : a >= 255.0 ? 255 : static_cast<int>(a));
}

void CVLMClient_GUI_FlyTextTip::AddText(const std::wstring& strText, const std::wstring& strColor,
                                        CRXGUI_Control* pControl, CRXGUI_Dialog* pDialog) {
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  const std::wstring color = CheckedColor(strColor);
  CEntry* entry = RX_NEW(CEntry, 1);
  entry->pText = CRXGUI_Cooking::NewCooking();
  CRXGUI_Cooking& text = *entry->pText;
  text.Create(1, static_cast<DWORD>(reinterpret_cast<uintptr_t>(g_Global.m_hWnd)));
  text.SetDefault(gui.m_strBigFont.c_str(), gui.GetClientFontSize(VN_TEXT), 0xff00ff00, 0xffffffff);
  const std::wstring markup = L"<Root><div Algin = Left><char Color = " + color + L" Stroke = ff000000>" +
                              vlm_markup::MarkupText(strText) + L"</char></div></Root>";
  text.SetXML(markup.c_str(), 0, 1, 0);
  // The anchor: the control's place on the screen, or the mouse.
  long long ax = g_Global.m_MousePoint.x, ay = g_Global.m_MousePoint.y;
  if (pControl != nullptr) {
    ax = pControl->m_nX;
    ay = pControl->m_nY;
    if (pControl->m_pDialog != nullptr) {
      ax += pControl->m_pDialog->m_nX;
      ay += pControl->m_pDialog->m_nY;
    }
    // This offset adds to that of the control's own dialog; without a control, pDialog is ignored.
    if (pDialog != nullptr) {
      ax += pDialog->m_nX;
      ay += pDialog->m_nY;
    }
  }
  const long long w = text.GetXMLMaxWidth(), h = text.GetXMLHeight();
  // Centred on the anchor: at 500 a text 200 wide starts at 400, at 50 it starts at 0 rather than
  // -50. The right edge is applied last, so it wins if the text is wider than the screen.
  long long x = std::max(0LL, ax - w / 2);
  x = std::min(x, static_cast<long long>(gui.m_nScreenWidth) - w);
  long long y = std::max(0LL, ay - h);
  y = std::min(y, static_cast<long long>(gui.m_nScreenHeight) - h);
  text.SetPos(RXGUI_ClampLong(x), RXGUI_ClampLong(y));
  // Taken after clamping; Process computes each height from this fixed start.
  entry->nStartY = text.m_nY;
  // Skips the two alpha digits, so ff00ff00 gives 0x00ff00 and Process can OR in the fading alpha.
  entry->dwColor = static_cast<DWORD>(std::wcstoul(color.c_str() + 2, nullptr, 16)) & 0x00ffffffu;
  // Making room before the push keeps the list within msc_nTexts, at the cost of the oldest text.
  if (m_Texts.size() >= msc_nTexts) {
    Free(m_Texts.front());
    m_Texts.pop_front();
  }
  m_Texts.push_back(entry);
  if (CVLMClient_GUI_Chat* chat = gui.m_Chain.m_pChat) chat->AddSystemMessage(strText, 2);
}

void CVLMClient_GUI_FlyTextTip::Process(double frameSeconds) {
  CRXGUI_Dialog::Process(frameSeconds);
  size_t finished = 0;
  for (CEntry* entry : m_Texts) {
    entry->dTime += frameSeconds;
    CRXGUI_Cooking& text = *entry->pText;
    // 80 pixels a second from where it started: whole pixels, none lost to a frame's rounding.
    const double rise = std::min(entry->dTime, msc_dLife) * msc_dRise;
    text.SetPos(text.m_nX, RXGUI_ClampLong(static_cast<long long>(entry->nStartY) - static_cast<long long>(rise)));
    text.Process(frameSeconds);
    if (entry->dTime > msc_dLife) {
      // Only counted here, since popping inside the loop would invalidate its iterator. Every
      // entry ages by the same step, so expired ones gather at the front.
      ++finished;
    } else if (entry->dTime > msc_dFadeFrom) {
      const DWORD alpha = static_cast<DWORD>(Alpha(entry->dTime)) << 24;
      text.ChangeCharColor(alpha | entry->dwColor, CRXGUI_Cooking::STATE_NORMAL, -1);
      // Alpha alone is a black stroke, matching the markup, so outline and letters fade together.
      text.ChangeStrokeColor(alpha, -1);
    }
  }
  // The finished texts are the oldest.
  for (; finished > 0 && !m_Texts.empty(); --finished) {
    Free(m_Texts.front());
    m_Texts.pop_front();
  }
}

void CVLMClient_GUI_FlyTextTip::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  for (CEntry* entry : m_Texts) entry->pText->Draw(frameSeconds, debug, pCache);
}
