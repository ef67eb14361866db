#pragma once
// The scene-effect window (4300): a transparent dialog that only carries GUI effects on its
// controls: the quest banners (done 82, handed in 81) on control 1, the numbered screen
// effects (210-212) on control 2, the two indicators over the hero's head while he walks (80)
// or gathers (83) automatically on control 0, and the pulsing button 3 that stands for failed
// quests (pointing at it says so, a click shows the quest tip 100).
#include <windows.h>

#include <vector>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CVLMClient_GUI_SceneEffect : public CRXGUI_Dialog {
public:
  static constexpr WORD C_HEAD = 0, C_BANNER = 1, C_SCREEN = 2, C_FAILED = 3;
  static constexpr int msc_nWalkEffect = 80, msc_nHandedInEffect = 81, msc_nDoneEffect = 82, msc_nCollectEffect = 83;
  static constexpr int msc_nFailedTip = 100;
  static constexpr double msc_dEntryDelay = 2.0;

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls() {}

  // The map's entry banner: when the map row of the type names an entry effect (not 0), it
  // starts on control 2 (once) and is drawn from 2 s after the entry, once the map has
  // loaded. A map without a row or without an effect keeps the banner as it was.
  void OnEnterMap(DWORD dwMapTypeID);
  void ShowQuestDoneEffect();
  void ShowQuestHandedInEffect();
  // A failed quest of a quest-tip row of kind 5: its id is listed, button 3 shows with the
  // row's effect. Each addition needs its own removal; the last hides the button.
  void AddFailedQuest(DWORD dwQuestID);
  void RemoveFailedQuest(DWORD dwQuestID);
  // The walking indicator over the hero: shown again after a stop without restarting its
  // animation.
  void StartWalkEffect();
  void StopWalkEffect();
  void StartCollectEffect();
  void StopCollectEffect();
  // Scene-effect kinds 8, 9, 10: the screen effects 210, 211, 212 (once); others nothing.
  void PlayScreenEffect(int nKind);
  static int ScreenEffectOf(int nKind);
  // The y of control 0 for the hero's head at screen y (the name board's height above it).
  int HeadY(int nScreenY, int nBoardHeight) const { return nScreenY - 20 - nBoardHeight - m_nY; }

  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  WORD m_wHovered = 0;
  CVLMClient_GUIEffect m_MapEffect;
  double m_dEntryDelay = 0.0;
  CVLMClient_GUIEffect m_DoneEffect;
  CVLMClient_GUIEffect m_HandedInEffect;
  DWORD m_bWalk = 0;
  CVLMClient_GUIEffect m_WalkEffect;
  DWORD m_bCollect = 0;
  CVLMClient_GUIEffect m_CollectEffect;
  std::vector<DWORD> m_vecFailedQuests;
  CVLMClient_GUIEffect m_FailedEffect;
  CVLMClient_GUIEffect m_ScreenEffect;
  // The walk effect was started once (its animation then runs on).
  bool m_bWalkStarted = false;
  // Whether the map reports all its objects loaded (the tests may set their own).
  static bool (*ms_pfnMapLoaded)();

private:
  void PlaceAtHead();
};
