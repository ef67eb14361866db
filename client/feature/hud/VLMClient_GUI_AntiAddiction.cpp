/*
 * Frames a notice as markup, puts it into the window's list and handles the ways to close it.
 */
#include "VLMClient_GUI_AntiAddiction.h"

#include "RXGUI_Rich.h"
#include "VLMClient_GUI_Markup.h"

void CVLMClient_GUI_AntiAddiction::ShowNotice(const std::wstring& strMarkup) {
  m_strMarkup = strMarkup;
  // An escaped text (no element of its own) is framed as one line; a document is shown as is.
  const std::wstring markup = !strMarkup.empty() && strMarkup[0] == L'<'
                                  ? strMarkup
                                  : vlm_markup::Fill(L"<Root><div><char Stroke = ff221f0d>%s</char></div></Root>", strMarkup);
  // Without the list control the window still opens, only with no text.
  if (auto* text = dynamic_cast<CRXGUI_Rich*>(Query(C_TEXT))) text->SetXML(markup.c_str(), 0, 0);
  Show(1);
}

int CVLMClient_GUI_AntiAddiction::OnKeyDown(DWORD key, long data) {
  // Esc is used up only while the window is open; otherwise the base class gets the key.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_AntiAddiction::OnCommand(DWORD wParam, long lParam) {
  // A command the base class has handled never reaches the check for the closing buttons.
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  if (event == 1101 && (id == C_OK || id == C_CLOSE)) Show(0);
  return 1;
}

void CVLMClient_GUI_AntiAddiction::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}
