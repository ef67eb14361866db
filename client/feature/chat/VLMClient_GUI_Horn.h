#pragma once
// The horn window (script "Horn"): horn lines (chat channel 7, and the flower announcements)
// as up to three highlighted lines stacked just above the chat panes, each for 15 seconds
// once shown, each started with a GUI effect; later lines wait their turn. Window thread
// only.
#include <windows.h>

#include <deque>
#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_Rich;

class CVLMClient_GUI_Horn : public CRXGUI_Dialog {
public:
  static constexpr WORD msc_wLines = 3;  // rich views 0, 1, 2 (2 the lowest)
  static constexpr double msc_dSeconds = 15.0;

  struct CEntry {
    std::wstring m_strMarkup;  // a Root element
    DWORD m_dwKind = 0;
    double m_dLeft = msc_dSeconds;
    bool m_bStarted = false;
  };

  CVLMClient_GUI_Horn() {}
  ~CVLMClient_GUI_Horn() override {}

  int IsShow() const { return m_bShow; }
  // A horn line of a kind: queued, the lines filled anew, the window shown.
  void AddHorn(DWORD dwKind, const std::wstring& strMarkup);
  // The oldest entries onto the lines (one on line 2, two on 1-2, three on 0-2); a line
  // that takes an entry for the first time starts its effect (and the kind's screen effect).
  void Refresh();
  // The lines stacked above the chat panes (while shown).
  void Arrange();
  // The seconds pass for the shown entries: those that ran out go, the rest move up.
  void Tick(double dSeconds);
  CRXGUI_Rich* Line(WORD wLine);

  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  std::deque<CEntry> m_Entries;
  // The markup each line shows (empty while hidden).
  std::wstring m_strLines[msc_wLines];
  CVLMClient_GUIEffect m_Effects[msc_wLines];
};
