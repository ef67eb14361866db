#pragma once
// The text-input box: a prompt and an edit for counts, names, announcements, codes, phone
// numbers and typed confirmations. A feature opens it with an input type (0 to 25; 3 and
// 20 unused), a value and a datum; on OK the box checks the input and sends the request of
// the type through the box host (VLMClient_GUI_BoxHost.h). Controls of
// "gui/script/MsgInput.lua": 1 OK, 2 Cancel, 3 the edit, 4 a one-line prompt, 6 a two-line
// prompt, 7 a large prompt.
//
// Typed numbers are read in 64 bits (ReadNumber) and compared and multiplied there, so ten
// typed digits never wrap a check; a count goes into its message only after the type's
// checks bounded it.
#include <windows.h>

#include <cstdint>
#include <string>

#include "VLMClient_GUI_StandIn.h"

class CRXGUI_Edit;

class CVLMClient_GUI_MsgBoxInput : public CVLMClient_GUI_StandIn {
public:
  // The edit text read as a decimal number: the leading digits, at most 10 of them (the
  // edit's limit), 0 when it starts with none.
  static uint64_t ReadNumber(const std::wstring& strText);

  // Built-in prompts; keeps value and datum.
  void Open(int nValue, int nData, int nType);
  // The caller's prompt (a markup fragment) in the common frame; datum 0.
  void OpenWithPrompt(const std::wstring& strPrompt, int nValue, int nType);
  void Confirm();
  void Cancel();

  void Show(int show) override;
  void OnChar(DWORD character, long data) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // Clamps the typed number by the type (what Draw does every frame).
  void ClampNumber();
  CRXGUI_Edit* Edit();

  int m_nType = 0;
  int m_nParam1 = 0;
  int m_nData = 0;
  int m_nPrice = 0;
  // The prompt markup set into a prompt control.
  std::wstring m_strPrompt;

private:
  void Begin(int nType);
  void SetPrompt(WORD id, const std::wstring& strMarkup, DWORD w, DWORD h);
  void Style(int nStyle, DWORD dwLimit);
  bool NameOK(const std::wstring& strText);
};
