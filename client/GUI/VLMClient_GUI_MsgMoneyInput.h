#pragma once
// The money-input box: the warehouse's money, a booth price or the money offered in a
// trade. The warehouse, booth, bag and trade windows open it with a purpose (0 money into
// the warehouse, 1 money out of it, 2 sale price of a booth slot, 3 new unit price, 4 trade
// money) and two byte parameters; OK sends the request of the purpose through the
// box host. Controls of "gui/script/MsgMoneyInput.lua": 0 OK, 1 Cancel, 2 the edit (digits,
// at most 10), 4 the prompt. The amount is read in 64 bits and held to the 32-bit room of
// the messages (and, for trade money, to the hero's money of kind 1).
#include <windows.h>

#include <cstdint>
#include <string>

#include "VLMClient_GUI_StandIn.h"

class CRXGUI_Edit;

class CVLMClient_GUI_MsgMoneyInput : public CVLMClient_GUI_StandIn {
public:
  void Open(int nPurpose, BYTE bySlot, BYTE byValue);
  void Confirm();
  void Cancel();
  // The typed amount, at most 4294967295.
  uint32_t Amount();
  // Clamps the amount by the purpose (what Draw does every frame).
  void ClampAmount();
  CRXGUI_Edit* Edit();

  void Show(int show) override;
  int OnLButtonDown(DWORD keys, long position) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  int m_nPurpose = 0;
  BYTE m_bySlot = 255;
  BYTE m_byValue = 255;
  std::wstring m_strPrompt;

private:
  void ToggleInput();
};
