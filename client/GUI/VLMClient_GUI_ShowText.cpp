/*
 * Types a line out frame by frame: SetText resets the shared counters, Draw advances them and
 * RenderPrefix rebuilds the markup for the characters reached. An empty m_strText means there is
 * nothing to type.
 */
#include "VLMClient_GUI_ShowText.h"

#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_Markup.h"

namespace {
constexpr const wchar_t* msc_pszChar = L"<char Color = ffffffff Stroke = ff221f0d>";

CRXGUI_Cooking* Text(CRXGUI_Dialog& dialog) { return dynamic_cast<CRXGUI_Cooking*>(dialog.Query(0)); }
}  // namespace

void CVLMClient_GUI_ShowText::SetText(const std::wstring& strText) {
  if (CRXGUI_Cooking* text = Text(*this)) text->Release();
  m_strText = strText;
  m_dElapsed = 0.0;
  m_nShown = 0;
  Show(1);
}

void CVLMClient_GUI_ShowText::Close() {
  Show(0);
  m_strText.clear();
}

void CVLMClient_GUI_ShowText::RenderPrefix(int nCount) {
  CRXGUI_Cooking* text = Text(*this);
  if (nCount <= 0) {
    if (text != nullptr) text->Release();
    // Emptying the line also stops Draw's timing.
    m_strText.clear();
    return;
  }
  if (text == nullptr) return;
  const std::wstring prefix = m_strText.substr(0, static_cast<size_t>(nCount));
  const std::wstring markup = std::wstring(L"<Root><div Algin = Center>") + msc_pszChar + L"<![CDATA[" +
                              vlm_markup::CDataText(prefix, msc_pszChar) + L"]]></char></div></Root>";
  text->SetXML(markup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, 800, 35);
  text->Show(1);
}

void CVLMClient_GUI_ShowText::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (m_bShow != 0 && !m_strText.empty()) {
    m_dElapsed += frameSeconds;
    // The time restarts at zero instead of keeping the remainder, so a frame of 0.35 seconds still
    // types one character.
    if (m_dElapsed > msc_dStep && static_cast<size_t>(m_nShown) < m_strText.size()) {
      m_dElapsed = 0.0;
      ++m_nShown;
      RenderPrefix(m_nShown);
    } else if (m_dElapsed > msc_dStay) {
      m_dElapsed = 0.0;
      m_nShown = 0;
      RenderPrefix(0);
      Show(0);
    }
  }
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}
