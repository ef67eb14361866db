#pragma once
// The floating text tips: a short coloured text that pops up above the control that was
// pressed (or at the mouse), rises 80 pixels a second and fades out over its last half
// second, gone after one and a half seconds. A dialog of no chain, held by the GUI manager
// (m_FlyTextTip), which processes and draws it every frame in the world. At most five texts
// live at once; a sixth pushes the oldest out. Every text also goes to the chat window's
// system lines. The text is plain: it is shown literally whatever it holds.
#include <windows.h>

#include <list>
#include <string>

#include "RXGUI_Dialog.h"

class CRXGUI_Cooking;

class CVLMClient_GUI_FlyTextTip : public CRXGUI_Dialog {
public:
  static constexpr size_t msc_nTexts = 5;
  static constexpr double msc_dLife = 1.5;
  static constexpr double msc_dFadeFrom = 1.0;
  static constexpr double msc_dRise = 80.0;  // pixels a second

  // One text: its age, the RGB of its colour (alpha bits 0), its rich-text control and
  // where it started (the rise is counted from there, so that no frame rate loses pixels).
  struct CEntry {
    double dTime = 0.0;
    DWORD dwColor = 0;
    CRXGUI_Cooking* pText = nullptr;
    int nStartY = 0;
  };

  CVLMClient_GUI_FlyTextTip() = default;
  ~CVLMClient_GUI_FlyTextTip() override;

  // The text in a colour of eight hexadecimal digits AARRGGBB (another colour text is taken
  // as "ff00ff00"), above the control (its position, its dialog's, and pDialog's when
  // given) or, without a control, at the mouse; held inside the screen.
  void AddText(const std::wstring& strText, const std::wstring& strColor, CRXGUI_Control* pControl = nullptr,
               CRXGUI_Dialog* pDialog = nullptr);
  void Process(double frameSeconds) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  // Frees every text.
  void Clear();

  // The alpha of a text at an age (255 until 1 s, then down to 0 at 1.5 s).
  static BYTE Alpha(double dTime);
  // The colour text when it is eight hexadecimal digits, else "ff00ff00".
  static std::wstring CheckedColor(const std::wstring& strColor);

  // Oldest first; each owned.
  std::list<CEntry*> m_Texts;
};
