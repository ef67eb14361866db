#pragma once
// The automatic-fight settings window (9800): the fighting range (radios 1-3), whether to
// accept team invitations and applications, the kinds of loot to pick up, the use of potions
// and the HP and MP percentages below which they are used, and the button that starts the
// automatic fight. Every choice goes into the client configuration at once; closing the
// window saves the configuration when something changed since the last save.
//
// It also keeps the table of novice quests its script fills (SetAutoRookieTask), by quest
// id, with the NPC to report to and its map; the automatic play looks it up.
// Window thread only.
#include <windows.h>

#include <map>
#include <string>
#include <utility>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_AutoFight : public CRXGUI_Dialog {
public:
  static constexpr WORD C_CLOSE = 0;
  static constexpr WORD C_RANGE_FIRST = 1;  // radios 1-3: AutoRange 0-2
  static constexpr WORD C_RANGE_LAST = 3;
  static constexpr WORD C_JOINTEAM = 4;
  static constexpr WORD C_APPLYTEAM = 5;
  static constexpr WORD C_LOOT_FIRST = 6;  // boxes 6-14: switches 8-16
  static constexpr WORD C_LOOT_LAST = 14;
  static constexpr WORD C_EXPEND = 15;
  static constexpr WORD C_HP = 16;
  static constexpr WORD C_MP = 17;
  static constexpr WORD C_START = 18;
  static constexpr WORD C_HINT = 19;
  static constexpr WORD C_CAPTION_OFFSET = 100;  // caption of control i: 100 + i
  static constexpr DWORD msc_dwOptions = 15;

  CVLMClient_GUI_AutoFight();
  ~CVLMClient_GUI_AutoFight() override {}

  // The captions and the hint, the range radios pinned, then Refresh.
  void Init();
  void InitControls() { Init(); }
  // The controls from the configuration.
  void Refresh();
  // Moves the slider to the value when it differs and writes its caption (control id + 100).
  void SetPotionText(WORD wSlider, int nValue);
  // Hidden; the configuration saved when something changed.
  void Close();
  void Toggle() {
    if (m_bShow != 0) Close();
    else Show(1);
  }
  int IsShow() const { return m_bShow; }

  void SetAutoRookieTask(DWORD dwQuest, DWORD dwNpcType, DWORD dwMap) { m_mapRookieTasks[dwQuest] = {dwNpcType, dwMap}; }

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // The caption of option i (1-15), and the caption markup of a slider with its value.
  static const wchar_t* OptionCaption(DWORD i);
  static std::wstring PotionMarkup(WORD wSlider, int nValue);

  WORD m_wReserved;
  DWORD m_bChanged;
  DWORD m_dwRange;  // the id of the range radio checked
  std::map<DWORD, std::pair<DWORD, DWORD>> m_mapRookieTasks;

private:
  int IsBoxChecked(WORD id);
  void SetBox(WORD id, int on);
};
