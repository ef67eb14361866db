#pragma once
// The hero's portrait at the top of the screen (600): name with the VIP mark (1), level (2),
// HP and MP bars (3, 4) with their current/maximum texts (5, 6, shown while the mouse is on a
// bar), the fight-power digits at anchor 8, the portrait picture (11), the PK mode icon
// (100-104) with its list (background 13, rows 300-304 with their texts 400-404, footer 410)
// the team mark (150) and the buttons of the recharge page (7), the own menu (12), the
// flowers (14) and the achievements (15); a click on the portrait picture opens the portrait
// window (6500). Its static helpers set the portrait picture of any character type.
// Window thread only.
#include <windows.h>

#include <list>
#include <map>
#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_Image;

// The decimal digits of the value, most significant first (0 gives the one digit 0).
void SplitDecimalDigits(std::list<BYTE>& digits, DWORD dwValue);
// The source x of a digit's sprite in the portrait's skin: the large outline or the small digit.
DWORD GetDigitSpriteX(BYTE byDigit, bool bLarge);
// Draws the digits from x to the right (12 a digit) from the dialog's skin while it is shown.
void DrawFightPowerDigits(CRXGUI_Dialog* pDialog, int x, int y, const std::list<BYTE>& digits);
// The digits of another window's number (an equipment score, a watched fight power), drawn
// as the portrait draws its own: from the own portrait's skin, while that window is shown.
void DrawImageDigits(CRXGUI_Dialog* pDialog, int x, int y, const std::list<BYTE>& digits);

class CVLMClient_GUI_Head : public CRXGUI_Dialog {
public:
  static constexpr WORD C_NAME = 1;
  static constexpr WORD C_LEVEL = 2;
  static constexpr WORD C_HP = 3;
  static constexpr WORD C_MP = 4;
  static constexpr WORD C_HP_TEXT = 5;
  static constexpr WORD C_MP_TEXT = 6;
  static constexpr WORD C_DIGITS = 8;
  static constexpr WORD C_RECHARGE = 7;
  static constexpr WORD C_PORTRAIT = 11;
  static constexpr WORD C_OWN_MENU = 12;
  static constexpr WORD C_FLOWERS = 14;
  static constexpr WORD C_ACHIEVEMENTS = 15;
  static constexpr WORD C_LIST_BACK = 13;
  static constexpr WORD C_PK_ICON = 100;  // 100-104
  static constexpr WORD C_TEAM_MARK = 150;
  static constexpr WORD C_PK_ROW = 300;   // 300-304
  static constexpr WORD C_PK_TEXT = 400;  // 400-404
  static constexpr WORD C_PK_FOOTER = 410;
  static constexpr WORD C_VIP_MARK = 9001;  // 9001-9003, tooltips of texts 7501-7503
  static constexpr int msc_nFlowerEffect = 360;

  CVLMClient_GUI_Head() {}
  ~CVLMClient_GUI_Head() override {}

  // Shown when hidden, hidden when shown.
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  int IsShow() const { return m_bShow; }

  // The chain's set-up after the script: the PK list's rows and texts.
  void InitControls() { InitPKList(); }
  void InitPKList();
  // The texts and bars from the hero.
  void Refresh();
  // The one icon of the mode (1-5) shown and its row checked; other values change nothing.
  void SetPKModeIcon(BYTE byMode);
  void ShowTeamMark(bool bShow);
  // The P key: the next mode of the cycle 4, 1, (2 in a guild), (3 with an alliance), 5.
  void CyclePKMode();
  // The list opened (unless it is open already) or closed.
  void TogglePKList(bool bOpen);
  // One frame of the fight-power roll.
  void UpdateFightPower(double dt);

  // The 50 x 50 cell of "gui/image/Avatar.tga" for the character type, at size x size.
  static void SetHeadImage(DWORD dwTypeID, CRXGUI_Image* pImage, DWORD dwSize);
  static void SetHeadImageAt(CRXGUI_Image* pImage, DWORD dwSize, void* pItem, DWORD dwTypeID);
  static int SetHeadImageFor(CRXGUI_Image* pImage, DWORD dwSize, DWORD dwPlayerID, DWORD dwTypeID);
  void SetOwnHeadImage(DWORD dwTypeID);

  // The flower effect on the flowers button (a flower arrived); a click on it stops it.
  void PlayFlowerEffect();
  // The tooltip markup of VIP mark 9001-9003 (text id - 1500) with the time left until the
  // expiry at server time now; empty for another control or a text ".".
  static std::wstring VIPTip(WORD wID, DWORD dwNow, DWORD dwExpiry);

  // The bar position of a value: value x 100 / maximum, 0 for a maximum of 0, at most 100.
  static BYTE BarPosition(DWORD dwValue, DWORD dwMax);

  int OnLButtonDown(DWORD keys, long pos) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  WORD m_wHovered = 0;
  DWORD m_dwPKGroup = 0;
  int m_bPKListOpen = 0;
  int m_bPortraitPending = 0;
  std::list<BYTE> m_Digits;
  double m_dElapsed = 0.0;
  int m_nLastFightPower = 0;
  std::list<int> m_Queue;
  // The markup last given to each text control.
  std::map<WORD, std::wstring> m_mapMarkup;
  CVLMClient_GUIEffect m_FlowerEffect;
};
