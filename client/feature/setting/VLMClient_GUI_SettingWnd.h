#pragma once
// The game settings window (6200), two pages: display (page radio 50: window or full screen
// with a size from the display modes, shadows, soft light, the simple display and what it
// hides, weaker effects) and sound (page radio 51: music and sound switches with their
// volume sliders). Shadows, soft light and sound take effect while the window is open; OK
// writes everything into the client configuration and saves it; Cancel, the close button and
// Esc put back the state of the last OK (or of the opening).
// Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_SettingWnd : public CRXGUI_Dialog {
public:
  static constexpr WORD C_CLOSE = 0;
  static constexpr WORD C_WINDOW = 1;  // radios 1 window, 2 full screen
  static constexpr WORD C_FULLSCREEN = 2;
  static constexpr WORD C_SHADOW = 3;
  static constexpr WORD C_LIGHT = 4;
  static constexpr WORD C_SIMPLE = 5;
  static constexpr WORD C_HIDETEAM = 6;
  static constexpr WORD C_HIDEGUILD = 7;
  static constexpr WORD C_HIDEFACTION = 8;  // never shown
  static constexpr WORD C_HIDEOTHER = 9;
  static constexpr WORD C_HIDETITLE = 10;
  static constexpr WORD C_SIMPLEEFFECT = 11;
  static constexpr WORD C_MUSIC = 12;
  static constexpr WORD C_SOUNDEFFECT = 13;
  static constexpr WORD C_MUSICVALUE = 55;
  static constexpr WORD C_SOUNDVALUE = 56;
  static constexpr WORD C_LABEL_OFFSET = 99;  // the label of option j: 99 + j
  static constexpr WORD C_PAGE_DISPLAY = 50;
  static constexpr WORD C_PAGE_SOUND = 51;
  static constexpr WORD C_SIZE_FRAME = 60;
  static constexpr WORD C_SIZE_BUTTON = 61;  // opens or closes the mode list
  static constexpr WORD C_SIZE = 62;
  static constexpr WORD C_MODES = 63;
  static constexpr WORD C_OK = 64;
  static constexpr WORD C_CANCEL = 65;
  static constexpr WORD C_HINT = 80;
  static constexpr WORD C_MODE_FIRST = 300;  // the mode list's buttons: 300 + mode
  static constexpr WORD C_SOUND_DECOR_FIRST = 400;
  static constexpr WORD C_SOUND_DECOR_LAST = 401;
  static constexpr DWORD msc_dwOptions = 13;
  static constexpr const char* msc_pszModePicture = "gui/image/setting.tga";

  CVLMClient_GUI_SettingWnd();
  ~CVLMClient_GUI_SettingWnd() override {}

  // The display page and the mode list, the radios pinned (page 50, window mode 1), the
  // configured size shown as the applied one, the hint.
  void Init();
  void InitControls() { Init(); }
  void ShowPage(DWORD dwPage);
  // Hides every control of the two pages.
  void HideAll();
  void BuildResolutionList();
  // The configured client size becomes w x h and is shown.
  void ShowResolution(int nWidth, int nHeight);
  // Applies and saves (bApply), or puts back the state of the last OK; hidden either way.
  void Close(int bApply);
  // Opens; when shown, closes as Cancel does.
  void Toggle() {
    if (m_bShow != 0) Close(0);
    else Show(1);
  }
  int IsShow() const { return m_bShow; }

  // The check state of a check box or radio (a pinned radio: its group's value); a missing
  // id is left alone and reads 0.
  void SetCheck(WORD id, int on);
  int IsCheck(WORD id);
  // A slider's value (a missing slider is left alone and reads 0).
  void SetSlider(WORD id, int nValue);
  int GetSlider(WORD id);

  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // The caption of option j (1-13), and the mode list's markup of the display modes.
  static const wchar_t* OptionCaption(DWORD j);
  std::wstring ResolutionMarkup() const;

  // The window's part of OK: a minimized window asked to restore, the full-window mode and
  // the client size applied (null: the game object's own calls).
  static void (*ms_pfnRestoreWindow)();
  static void (*ms_pfnApplyWindow)(int bFull, int nWidth, int nHeight);

  DWORD m_dwPage;
  DWORD m_dwWindowMode;
  DWORD m_dwReserved;
  DWORD m_dwAppliedSize[2];
  DWORD m_dwAppliedMusic;
  DWORD m_dwAppliedMusicValue;
  DWORD m_dwAppliedSound;
  DWORD m_dwAppliedSoundValue;
  DWORD m_bSizeChosen;

private:
  void ShowControl(WORD id, int show);
  void NoteSound();
};
