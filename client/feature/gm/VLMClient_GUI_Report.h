#pragma once
// The report window (9938, "gui/script/report.lua"): the player reports another player with
// one of three reasons (radios 200, 300, 400) and a text typed through the input box (type
// 25, which hands it to SetText); submit (600) sends C2G 246 with at most 50 characters.
// A text below the catalogue's minimum of 2 characters is refused with text 20300 and
// nothing is sent. Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_Report : public CRXGUI_Dialog {
public:
  enum : WORD { C_CLOSE = 100, C_REASON_FIRST = 200, C_REASON_SECOND = 300, C_REASON_THIRD = 400, C_TEXT = 500, C_SUBMIT = 600 };
  static constexpr size_t msc_nMaxText = 50;
  static constexpr size_t msc_nMinText = 2;

  CVLMClient_GUI_Report();
  ~CVLMClient_GUI_Report() override {}

  void Open(DWORD dwRoleID);
  void BindRadios();
  void SetText(const std::wstring& strText);
  void Close();
  // The submit button: true when the report was sent.
  bool Submit();
  int IsShow() const { return m_bShow; }

  int OnLButtonDown(DWORD keys, long pos) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  DWORD m_dwReason;
  std::wstring m_strText;
  DWORD m_dwRoleID;
};
