#pragma once
// The emoticon box (script "FaceBox"): the smileys of the selected tab (3: VIP level 0,
// 4: any other level) over invisible buttons; a click writes the smiley's code "#" + id into
// the chat input (target 0) or the private chat input (target 1) and closes the box. A
// smiley needs a VIP level of at least its own, the rule the sending side checks. Button 5
// opens the page with more smileys of the tab in the browser. Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_FaceBox : public CRXGUI_Dialog {
public:
  static constexpr WORD C_CLOSE = 0;
  static constexpr WORD C_PICTURES = 1;
  static constexpr WORD C_BUTTONS = 2;
  static constexpr WORD C_TAB_PLAIN = 3;
  static constexpr WORD C_TAB_VIP = 4;
  static constexpr WORD C_MORE = 5;
  static constexpr WORD C_BACKGROUND = 100;
  static constexpr WORD C_SMILEY_BASE = 1000;
  static constexpr BYTE msc_byTargetChat = 0;
  static constexpr BYTE msc_byTargetFriendChat = 1;

  CVLMClient_GUI_FaceBox() : m_byTarget(0), m_dwTab(C_TAB_PLAIN) {}
  ~CVLMClient_GUI_FaceBox() override {}

  int IsShow() const { return m_bShow; }
  // Shown beside the chat window's emoticon button when hidden, hidden when shown; the
  // target kept.
  void Toggle(BYTE byTarget);
  // The chain's set-up call: the tab radios bound, tab 3 checked, the views built.
  void Init();
  void InitControls() { Init(); }
  // Whether a smiley of that VIP level belongs to the selected tab.
  bool IsInTab(BYTE byVIPLevel) const;
  // Views 1 and 2 anew from the smiley table for the selected tab.
  void Build();
  // A click on the smiley's button: the code into the target's input, the box hidden; a
  // smiley above the hero's VIP level is refused with text 1204. True when inserted.
  bool Pick(int nSmiley);
  // The page of more smileys of the selected tab (http or https only); true when opened.
  bool OpenMore();

  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  BYTE m_byTarget;
  DWORD m_dwTab;
  // The two page addresses (the script's g_downloadurl_smile and g_downloadurl_vipsmile).
  std::wstring m_strSmileUrl;
  std::wstring m_strVIPSmileUrl;
};
