#pragma once
// The death box of the in-game chain: when the hero dies on a map that asks for it, it offers
// the ways back (revive in place with a revive item or by paying money by level or by
// count, or return to the revive point) and runs the map's automatic-revive countdown.
// Built from gui/script/deadMsgBox.lua (id 330; controls: 3 the text, 7 return with a
// question, 8 and 17 revive in place, 16 return at once, 18 the money exchange). Requests go
// through the box host (VLMClient_GUI_BoxHost.h): the revive request 338.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CRXGUI_Cooking;
class CVLMCommon_Table_Map;

class CVLMClient_GUI_DeadMsgBox : public CRXGUI_Dialog {
public:
  enum : WORD { C_TEXT = 3, C_RETURN_ASK = 7, C_REVIVE = 8, C_RETURN = 16, C_REVIVE2 = 17, C_EXCHANGE = 18 };
  enum : BYTE { KIND_ITEM = 1, KIND_LEVEL = 2, KIND_COUNT = 3 };
  // What the box reads of a map-table row: the countdown seconds (0 none), whether reviving
  // in place is allowed, and whether the paid revives by level and by count are.
  struct CMapRule {
    DWORD dwCountdown = 0;
    DWORD dwReviveHere = 0;
    DWORD dwPaidByLevel = 0;
    BYTE byPaidByCount = 0;
  };
  static CMapRule MapRule(const CVLMCommon_Table_Map* pRow);

  CVLMClient_GUI_DeadMsgBox() = default;
  ~CVLMClient_GUI_DeadMsgBox() override = default;

  // Builds the text, picks the buttons, starts the countdown and shows the box.
  void Open();
  // The cost text of the first way back that applies; sets the revive kind and cost (both
  // kept when none applies: the text is then empty).
  std::wstring BuildText();
  // Hides the buttons 7, 16, 17 and 8 and stops the countdown.
  void Reset();

  void Show(int show) override;
  void SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  BYTE m_byReviveKind = 0;
  DWORD m_dwReviveCost = 0;
  double m_dElapsed = 0.0;
  int m_bCountdown = 0;
  DWORD m_dwCountdownLimit = 0;
  DWORD m_dwCounted = 0;

private:
  struct TextArea {
    DWORD dwWidth, dwHeight;
  };
  // The clip of the text control inside the box (see Open).
  TextArea TextAreaOf(CRXGUI_Cooking& text);
  void ShowControl(WORD id, int show);
  void SendRevive(BYTE byMode);
};
