#pragma once
// The web-page dialog of the modal chain (I_BROWSE 9966): opens one of the operator's pages,
// chosen by type from the addresses its script registers ("SetTypeWebsite"), in the game
// object's web panel over its page area (control 1). Opened during a map load or outside
// the world, it waits and shows itself once the loading screen is gone in the world.
// Esc and control 0 close it. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_WebPanel;

// What the two web dialogs share.
namespace VLMClient_GUI_Web {
// The game object's web panel.
CVLMClient_WebPanel& Panel();
// Moves the panel over the dialog's control 1 (its hit rectangle at the dialog's place);
// nothing when the dialog has no control 1.
void PlacePanel(CRXGUI_Dialog& dialog);
// The loading screen is hidden and the game is in the world: a page may be shown.
bool CanShow();
// Text of the local code page as wide text.
std::wstring FromAnsi(const std::string& strText);
}  // namespace VLMClient_GUI_Web

class CVLMClient_GUI_Browse : public CRXGUI_Dialog {
public:
  enum { C_CLOSE = 0, C_PAGE = 1 };
  enum E_STATE { S_CLOSED = 0, S_WAITING = 1, S_SHOWN = 2 };

  CVLMClient_GUI_Browse();

  // The address of a page type (Lua "SetTypeWebsite" of the modal chain's browse dialog).
  void SetTypeWebsite(int nType, const std::string& strUrl);
  // Opens the page of the type: nothing for a type without an address.
  void Open(int nType);
  // State 0, the panel and the dialog hidden.
  void Close();

  void Process(double frameSeconds) override;
  void SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) override;
  int OnKeyDown(DWORD key, long data) override;
  // A click on control 0 closes, one on the page area opens the page in the user's
  // browser; every command to the dialog is taken.
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  int IsShow() const { return m_bShow; }

  std::map<int, std::string> m_mapWebsite;
  int m_nState;
  std::wstring m_strUrl;

private:
  void ShowPage();
};
