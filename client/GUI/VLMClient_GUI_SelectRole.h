#pragma once
// The role-selection dialog (id 2400, "gui/script/SelectRole.lua"): the slot radios 0 to 4
// of a page with their info texts 100 to 104, enter 20, create 21, delete 22, back 23, the
// page buttons 24 and 25, exit 27, control 200 and the turn buttons 2000 and 2100. The rules
// are kept here: preselection, the five slots of a page, the buttons offered, the rename and
// delete questions (through the text-input box) and the entry into the world (message 365).
// The selected role's preview model (the preview manager's model of the role's active
// appearance, dressed from the role record) turns in the role-selection scene.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_Login;
class CPlayer2Client;
class CRXGUI_Cooking;
class CVLMClient_Modal;

class CVLMClient_GUI_SelectRole : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwSlots = 5;
  // The text-input box's input types of the questions.
  static constexpr int msc_nInputRename = 18;
  static constexpr int msc_nInputDelete = 24;
  enum : WORD {
    C_SLOT_FIRST = 0,
    C_ENTER = 20,
    C_CREATE = 21,
    C_DELETE = 22,
    C_BACK = 23,
    C_PREV = 24,
    C_NEXT = 25,
    C_EXIT = 27,
    C_INFO_FIRST = 100,
    C_RELEASE = 200,
    C_TURN_LEFT = 2000,
    C_TURN_RIGHT = 2100,
  };

  int IsShow() const { return m_bShow; }
  // Showing clears waiting.
  void Show(int bShow) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  // While waiting, the class selection opens once the creation scene is ready.
  void Process(double frameSeconds) override;
  // The script's layout is for 1024 x 768 (an old size of 800 or 600 counts as 1024 or
  // 768): enter stays centred at its distance to the bottom, back and exit keep theirs to
  // the bottom right corner, the turn buttons stay a centred pair at a height scaled with
  // the screen's.
  void SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) override;

  // The create button is offered only while the account holds fewer than five roles, the
  // rule of the name check (a fifth role cannot be created); the delete button only while
  // it holds more than five.
  static bool ShowsCreate(DWORD dwRoleCount) { return dwRoleCount < 5; }
  static bool ShowsDelete(DWORD dwRoleCount) { return dwRoleCount > 5; }

  // Binds the slot radios to the slot pin.
  void InitPins();
  // Preselection (the last role entered, else the greatest ordering value, else the first),
  // its page, the rename question of a name longer than six characters or a set rename flag
  // (not on a restricted server) and the buttons.
  void Refresh(CVLMClient_Login& login, bool bRestricted);
  // Slot pin and selection, then the five slots of the page.
  void ShowPage(CVLMClient_Login& login, DWORD dwPage, DWORD dwSlot);
  // The selection from page and pin, the angle back to 150 degrees; a role without a
  // preview of its active appearance gets one, dressed and placed on the stage.
  void SelectSlot();
  // The selected role's preview model, or null.
  CVLMClient_Modal* Model();
  // A new role: refresh, then the role with the id is selected when it is on the first page.
  void OnRoleAdded(CVLMClient_Login& login, DWORD dwRoleID, bool bRestricted);
  // Enter with the selected role: the rename question (a name too long), text 2128 (state
  // 3), or the selection request (365) with text 2106 and the role kept as the last entered.
  // Without roles the creation path starts (waiting). The result is the text shown (0 none).
  DWORD EnterWorld(bool bRestricted);
  // The deletion question for the selected role (more than five roles).
  bool AskDelete();
  // The creation path: the creation scene prepared and waiting set, when the second-password
  // lock allows it.
  void StartCreation();
  // While shown with a model: held turn buttons turn it by 180 degrees a second; it faces
  // the angle, is updated and drawn.
  void UpdateModel(double dt);
  // The info text of a slot: name (in CDATA), level, class.
  static std::wstring SlotText(int nFontSize, const std::wstring& strName, int nLevel, const std::wstring& strClass);

  CRXGUI_Cooking* Info(DWORD dwSlot);
  // Whether the control of the id is shown (false without it).
  bool Shown(WORD wID);

  int m_nSelected = 0;
  DWORD m_dwSlotPin = 0;
  DWORD m_dwPage = 0;
  float m_fAngle = 150.0f;
  int m_bWaiting = 0;

private:
  // The text-input box with the text formatted with the role's name.
  void Ask(DWORD dwTextID, const std::wstring& strName, int nInputType, DWORD dwRoleID);
  bool Restricted();
};
