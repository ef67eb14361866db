#pragma once
// The skill window (1300, "gui/script/Skill.lua"): 16 columns, 0-10 the skills of the hero's
// class and 11-15 the five guild skills. Column c has the icon 100+c (dragged to the shortcut
// bar), the name text 150+c, the level text 200+c, the upgrade button 250+c with its attention
// effect, the column control 300+c (hover and drag source) and the cooldown timer 350+c;
// control 0 closes. Upgrades open the typed confirmation boxes 10 (class skill) and 92 (guild
// skill), which send the request. The window also hands the HUD bar the marks of the skills
// that become learnable during the hero's level. Other code reaches it through
// CVLMClient_GUI_SkillHelper (columns keyed 1-16 there). Window thread only.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CRXGUI_Button;
class CRXGUI_ImageList;
class CRXGUI_Timer;
class CVLMClient_GUIEffect;

class CVLMClient_GUI_Skill : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_byColumns = 16;
  static constexpr BYTE msc_byClassColumns = 11;  // columns 0-10; 11-15 the guild skills
  static constexpr WORD msc_wIcon = 100;
  static constexpr WORD msc_wName = 150;
  static constexpr WORD msc_wLevel = 200;
  static constexpr WORD msc_wUpgrade = 250;
  static constexpr WORD msc_wColumn = 300;
  static constexpr WORD msc_wTimer = 350;
  static constexpr int msc_nColumnEffect = 60;
  static constexpr int msc_nButtonEffect = 30;

  CVLMClient_GUI_Skill();
  ~CVLMClient_GUI_Skill() override;

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }

  // Controls 250+c, 350+c and 100+c (null for a missing control or c past the columns).
  CRXGUI_Button* GetUpgradeButton(BYTE c);
  CRXGUI_Timer* GetCooldownTimer(BYTE c);
  CRXGUI_ImageList* GetSkillIcon(BYTE c);
  // Re-creates icon 100+c from the skill row's icon (cells 32 x 32, start cell 2 x index);
  // false without the row, the icon control or an icon file.
  bool SetSkillIcon(DWORD dwSkillID, BYTE c);
  void SetColumnTexts(DWORD dwSkillID, BYTE c);
  // The level in Chinese numerals ("第十一级"); level 0 gives an empty text.
  static std::wstring FormatLevelText(DWORD dwLevel);
  void SetTimer(BYTE c, double dTotal, double dElapsed);
  // Starts the column's cooldown from the hero's remaining cooldown of the skill.
  void SetCooldown(DWORD dwSkillID, BYTE c, double dTotal);
  // Hides the timer and the upgrade button, empties the name and level texts.
  void ClearColumn(BYTE c);
  void ClearAll();
  // Fills a column: learned skills show their icon and upgrade button (and are marked new
  // while m_bMarkNew is 1), others a greyed icon.
  void ShowColumnSkill(DWORD dwSkillID, BYTE c, int bLearned);
  // Loop count -1 stops the column effect; otherwise it plays on control 300+c.
  void PlayColumnEffect(int nEffectID, BYTE c, int nLoops);
  void RefreshFactionSkills();
  void RefreshFactionSkill(BYTE byIndex);
  // The experience-bar marks of the skills offered at the hero's level, to the HUD bar; none
  // without a hero, a player-base row or an experience need (the top level).
  void UpdateLevelSkillMarks();

  void Show(int bShow) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  void Process(double dt) override;

  WORD m_wTipControl;
  DWORD m_bFactionFilled;
  DWORD m_bMarkNew;
  std::vector<BYTE> m_NewColumns;
  std::unique_ptr<CVLMClient_GUIEffect> m_ButtonEffects[msc_byColumns];
  std::unique_ptr<CVLMClient_GUIEffect> m_ColumnEffects[msc_byColumns];

private:
  void SetText(WORD wID, const std::wstring& strMarkup, DWORD dwWidth);
  void SetFrame(BYTE c, DWORD dwFrame);
  void StartDrag(BYTE c);
};
