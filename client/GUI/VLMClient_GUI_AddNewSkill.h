#pragma once
// The new-skill popup of the modal chain (id 9952, made in code, never blocking): a skill the
// hero gains that may go on the shortcut bar shows its icon at the hero's head with the hint
// "点击加入快捷栏"; a click on the icon makes it fly for a second to the first free slot of
// the main HUD's shortcut bar, where the skill is placed and the placement is sent. New
// skills queue up (at most ten; more are refused while ten wait) and are offered one after
// another: the first entry is the active one. The HUD's slot button stays disabled while
// its entry is active.
#include <windows.h>

#include <deque>

#include "RXGUI_Dialog.h"

class CRXGUI_Cooking;
class CRXGUI_ImageList;

class CVLMClient_GUI_AddNewSkill : public CRXGUI_Dialog {
public:
  enum STATE : int { STATE_PENDING = 0, STATE_FADEIN = 1, STATE_WAIT = 2, STATE_FLY = 3, STATE_ARRIVED = 4 };
  enum : BYTE { KIND_SKILL = 2, KIND_SOUL = 3, KIND_SPECIAL = 4 };
  enum : WORD { C_ICON = 10, C_HINT = 11 };
  static constexpr size_t msc_nEntries = 10;
  static constexpr DWORD msc_dwSpecialID = 21;
  static constexpr double msc_dFadeIn = 0.5;
  static constexpr double msc_dFlight = 1.0;

  struct CEntry {
    int nState = STATE_PENDING;
    BYTE byKind = 0;
    BYTE bySlot = 0;
    DWORD dwID = 0;
    double dTimer = 0.0;
    int nStartX = 0;
    int nStartY = 0;
  };

  // Makes the icon (id 10) and the hint (id 11), both hidden.
  CVLMClient_GUI_AddNewSkill();
  ~CVLMClient_GUI_AddNewSkill() override = default;

  // A skill of skill type 1 that has a skill row and is not on the shortcut bar yet.
  void AddSkill(DWORD dwSkillTypeID);
  // A soul skill that is not on the shortcut bar yet.
  void AddSoulSkill(BYTE bySoulID);
  // The special shortcut (id 21).
  void AddSpecial();
  // Every skill the skill-learn table grants the hero at its class and level.
  void AddLearnableSkills();
  // Hides icon and hint and forgets every entry (the active entry's slot button is enabled
  // again).
  void Clear();
  // Starts the first entry: its icon at the hero's head, or the entry is dropped when it has
  // no icon or the bar no free slot.
  void StartNext();

  int OnLButtonDown(DWORD keys, long position) override;
  int OnLButtonUp(DWORD, long) override { return 0; }
  int OnRButtonDown(DWORD, long) override { return 0; }
  int OnRButtonUp(DWORD, long) override { return 0; }
  int OnCommand(DWORD wParam, long lParam) override;
  void Process(double frameSeconds) override;

  // The icon source of an entry (file and frame index; the frame's size in pixels); false
  // when the entry has none.
  static bool IconOf(const CEntry& entry, std::string& strFile, DWORD& dwIndex, DWORD& dwSize);

  std::deque<CEntry> m_Entries;
  CRXGUI_ImageList* m_pIcon = nullptr;
  CRXGUI_Cooking* m_pHint = nullptr;
  WORD m_wHovered = 0;

private:
  // Appends an entry unless ten wait; starts it when it is the only one.
  void Append(BYTE byKind, DWORD dwID);
  void EnableSlotButton(BYTE bySlot, int bEnable);
};
