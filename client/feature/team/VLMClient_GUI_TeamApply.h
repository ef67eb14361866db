#pragma once
// The application window (dialog 2910, script "TeamApply"): the leader's list of the players
// who asked to join, at most five shown, each with name, level and preview model; accept or
// refuse one, or refuse them all. It reads the team's application list. Esc hides it.
#include <windows.h>

#include "RXGUI_Dialog.h"
#include "VLMClient_Team.h"

class CVLMClient_GUI_TeamApply : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwRows = 5;
  enum CONTROL : WORD {
    C_TAB_TEAM = 1,
    C_ACCEPT = 2,
    C_REFUSE = 3,
    C_NAME = 4,  // + row
    C_ROW = 9,   // + row
    C_TAB_LIST = 14,
    C_HIDE = 15,
    C_REFUSE_ALL = 16,
    C_PREV = 17,
    C_NEXT = 18,
    C_LEVEL = 100,  // + row
    C_EMPTY = 200,  // + row
  };

  void InitRadios();
  void Refresh();
  void AddApplicant(const CVLMClient_Team::CMember& applicant);
  void RemoveApplicant(DWORD dwPlayerID);
  void UpdateApplicantModel(DWORD dwPlayerID);
  void CheckListTab();
  int IsShow() const { return m_bShow; }

  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  DWORD m_dwSelected = 0;
  DWORD m_dwTab = 0;

private:
  void EmptyRow(DWORD dwRow);
  void EnableButton(WORD wID, bool bEnable);
  // The team window at this window's place, this one hidden.
  void BackToTeam();
};
