#pragma once
// The confirm and info box of the game: every feature that tells the player something or
// asks a yes-or-no question opens it through one of its typed openers with a box type
// (1 to 95), up to two parameters and two names. On OK (control 0 or 2, Enter), Cancel
// (control 1, Esc, the modal chain's CloseAll) or a special button the box carries out the
// action of its type: a request through the box host's send path, or a call into the
// feature that asked (VLMClient_GUI_BoxHost.h). The modal chain builds four of them from
// "gui/script/MsgInfor.lua" (controls: 0 OK, 1 Cancel, 2 single OK, 3 the text, 5 and 6
// the pay buttons of type 10, 9 and 10 the buttons of type 14, 12 the countdown line, 13
// and 14 the choice buttons of type 61). Every text is rich-text markup: a player's or
// the server's text goes in through vlm_markup (VLMClient_GUI_Markup.h).
#include <windows.h>

#include <initializer_list>
#include <string>

#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_MsgBoxInfo : public CVLMClient_GUI_StandIn {
public:
  CVLMClient_GUI_MsgBoxInfo() = default;
  ~CVLMClient_GUI_MsgBoxInfo() override = default;

  // ---- openers: each hides the box, fills it, sets the type and shows it ----
  // Every type that asks a question (4, 6, 9, 11, 16, 18-24, 26, 28, 30-34, 39, 40, 43,
  // 44, 46-49, 51, 54-56, 59, 60, 63-67, 69-76, 78-80, 82, 85, 86, 88, 90, 91, 93, 94)
  // carries OK and Cancel whichever opener shows it.
  // The question types and 61 (choice buttons 13 and 14); the text is a markup fragment.
  void ShowConfirm(const std::wstring& strText, int nType, int nParam1);
  // The question types with both parameters kept.
  void ShowConfirmEx(const std::wstring& strText, int nType, int nParam1, int nParam2);
  // Types 8, 12, 36 about one player (the name is shown as text); others leave it hidden.
  void AskAboutPlayer(const std::wstring& strName, int nParam1, int nType);
  // Types 1 and 7 about two players; others leave it hidden.
  void AskAboutPlayers(const std::wstring& strName1, const std::wstring& strName2, int nType);
  // A client text with the single OK: type 17 for 2117, 95 for 2130, else 2.
  void ShowTextByID(DWORD dwTextID);
  // The text ShowTextByID shows: the row, with the login data's values for 2132 (the
  // server's name), 2136 (minutes, at least 1), 2137, 2140-2142 (a date) and 2145 (a
  // server's name or "未知服务器").
  static std::wstring TextByID(DWORD dwTextID);
  // A computed question: types 29, 52, 83, 84 (see the source for the others).
  void ConfirmAction(int nType, int nValue);
  // The text framed with the buttons of the type: 2 single OK, 3 none, 14 buttons 10 and
  // 9, the question types OK and Cancel.
  void ShowMsg(const std::wstring& strText, int nType);

  // ---- answers ----
  void Confirm();
  void Cancel();

  void Show(int show) override;
  int OnMouseMove(DWORD keys, long position) override { return CRXGUI_Dialog::OnMouseMove(keys, position); }
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  int m_nType = 0;
  int m_nParam1 = 0;
  int m_nParam2 = 0;
  std::wstring m_strName1;
  std::wstring m_strName2;
  // The caller's text of the open box (before the frame), empty when closed.
  std::wstring m_strText;
  // The markup set into the text control.
  std::wstring m_strMarkup;
  // How many boxes were opened, for the frame's report of a malformed message.
  DWORD m_dwShown = 0;

private:
  // Hides the box without its reset's side effects on a box about to be refilled.
  void Begin(int nType);
  void SetText(const std::wstring& strMarkup);
  void ShowButtons(std::initializer_list<WORD> ids);
  void Open();
  void ShowControl(WORD id, int show);
  void EnableControl(WORD id, int enable);
  void PayUpgrade(int nKind);
  // The question of box type 10: the next level of the skill, its cost in either money kind.
  void SkillUpgradeQuestion(int nSkillID);
  // The questions of types 77, 81, 87, 89 and 92, computed from the world, the elixir
  // window's tabs, the spirit bag and table and the guild skills; hidden without their data.
  void ComputedQuestion(int nType, int nValue);
};
