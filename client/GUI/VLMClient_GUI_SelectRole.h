#pragma once
// The role-selection dialog with its 3-D previews. The rules are kept here: preselection,
// the five slots of a page with their info texts, the buttons offered, the rename and delete
// prompts and the entry into the world (message 365). The controls come with the stand-in
// (their state is held in members), and the preview model with the model-preview manager's
// stand-in; the game object shows and hides the dialog and runs its per-frame step.
#include <windows.h>

#include <string>

class CVLMClient_Login;
class CPlayer2Client;

class CVLMClient_GUI_SelectRole {
public:
  static constexpr DWORD msc_dwSlots = 5;
  // The text-input box's input types of the prompts.
  static constexpr int msc_nInputRename = 18;
  static constexpr int msc_nInputDelete = 24;
  // The question put to the player in the text-input box (a rename or a deletion).
  struct CPrompt {
    DWORD dwTextID = 0;  // 0: none
    int nInputType = 0;
    DWORD dwRoleID = 0;
    std::wstring strName;
  };

  virtual ~CVLMClient_GUI_SelectRole() {}
  virtual void Show(int bShow) { m_bShow = bShow != 0; }
  int IsShow() const { return m_bShow; }
  // The per-frame step.
  virtual void Process(double dt) { m_dTime += dt; }
  // The create button is offered only while the account holds fewer than five roles, the
  // rule of the name check (a fifth role cannot be created); the delete button only while
  // it holds more than five.
  static bool ShowsCreate(DWORD dwRoleCount) { return dwRoleCount < 5; }
  static bool ShowsDelete(DWORD dwRoleCount) { return dwRoleCount > 5; }

  // Preselection (the last role entered, else the greatest ordering value, else the first),
  // its page, the rename prompt of a name longer than six characters or a set rename flag
  // (not on a restricted server) and the buttons.
  void Refresh(CVLMClient_Login& login, bool bRestricted);
  // Slot pin and selection, then the five slots of the page.
  void ShowPage(CVLMClient_Login& login, DWORD dwPage, DWORD dwSlot);
  void SelectSlot();
  // A new role: refresh, then the role with the id is selected when it is on the first page.
  void OnRoleAdded(CVLMClient_Login& login, DWORD dwRoleID, bool bRestricted);
  // Enter with the selected role: the rename prompt (a name too long), text 2128 (state 3),
  // or the selection request (365) with text 2106 and the role kept as the last entered.
  // Without roles the creation path starts (waiting). The result is the text shown (0 none).
  DWORD EnterWorld(bool bRestricted);
  // The deletion question for the selected role (more than five roles).
  bool AskDelete();
  // The info text of a slot: name (in CDATA), level, class.
  static std::wstring SlotText(int nFontSize, const std::wstring& strName, int nLevel, const std::wstring& strClass);

  int m_bShow = 0;
  double m_dTime = 0.0;
  int m_nSelected = 0;
  DWORD m_dwSlotPin = 0;
  DWORD m_dwPage = 0;
  float m_fAngle = 150.0f;
  int m_bWaiting = 0;
  int m_nFontSize = 12;
  bool m_bSlotShown[msc_dwSlots] = {};
  std::wstring m_strSlotText[msc_dwSlots];
  bool m_bCreateShown = false;
  bool m_bDeleteShown = false;
  bool m_bPagesShown = false;
  CPrompt m_Prompt;
};
