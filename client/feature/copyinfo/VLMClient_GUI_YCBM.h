#pragma once
// The sign-up page of a timed activity (9921, "gui/script/ycbm.lua"): a description, up to
// four award icons with a glow, a sign-up button (1) and a close button (0). The script
// registers one page per activity (SetYCBMParams); the award bar opens the page of an
// activity from its notice. Signing up sends the activity's request (C2G 343, or C2G 303 for
// activity 56); closing while the sign-up time runs puts the notice back.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CVLMClient_GUI_YCBM : public CRXGUI_Dialog {
public:
  enum {
    C_CLOSE = 0,
    C_SIGN_UP = 1,
    C_TEXT = 2,
    C_AWARD = 10,  // 10-13 the award icons
  };
  static constexpr int msc_nGlowEffect = 408;
  static constexpr DWORD msc_dwIcons = 4;

  struct CPage {
    std::wstring strText;            // the description (markup)
    std::vector<DWORD> vecAwards;    // award item types
  };

  int IsShow() const { return m_bShow; }
  void InitControls() {}
  // Creates or replaces the page of an activity: the description and the award item types
  // as decimal numbers joined by the letter x (both in the script's code page).
  void SetYCBMParams(BYTE byActivity, const char* pszText, const char* pszAwards);
  void SetPage(BYTE byActivity, const std::wstring& strText, const std::wstring& strAwards);
  const CPage* FindPage(BYTE byActivity) const;
  // Shows the page of the activity; nothing without a page.
  void Open(int nActivity);
  // The close button: hidden; the pending notice put back while the sign-up time runs.
  void Close();
  // The sign-up button: the activity's request, its notice removed, the window hidden.
  void SignUp();
  int OnCommand(DWORD wParam, long lParam) override;
  int OnKeyDown(DWORD key, long data) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  std::map<BYTE, CPage> m_mapPages;
  BYTE m_byActivity = 0;  // the activity of the page shown
  CVLMClient_GUIEffect m_Glow[msc_dwIcons];
  WORD m_wHovered = 0;    // the control whose tooltip is open, 0 none

private:
  void HoverOn(WORD wID);
  void HoverOff(WORD wID);
};
