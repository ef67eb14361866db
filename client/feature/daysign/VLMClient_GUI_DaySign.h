#pragma once
// The daily sign-in window (9965, "gui/script/DaySign.lua"), opened from the award bar's
// icon 38: the days signed (two digit images), the reward tiers of the sign-in table with
// the items of the selected tier, the two level-rush awards with their items and claim
// buttons, and the two special gifts with their claim states and deadline text. Everything
// shown comes from the hero's sign-in state (VLMClient_DaySign.h) at each refresh; every
// request goes through that state. The gifts' 3-D previews are placed by the script
// ("SetDaySignModelParmas"). Window thread only.
#include <windows.h>

#include <memory>

#include "RXGUI_Dialog.h"

class CVLMClient_Core_3DObj;
class CVLMClient_GUIEffect;

class CVLMClient_GUI_DaySign : public CRXGUI_Dialog {
public:
  // Where a gift kind's preview is drawn (relative to the window) and how.
  struct CModelPlace {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    float fAngle = 0.0f;
    float fScale = 1.0f;
  };

  CVLMClient_GUI_DaySign();
  ~CVLMClient_GUI_DaySign() override;

  int IsShow() const { return m_bShow; }
  // Shows the window and refreshes everything (the set-up on the first opening).
  void Open();
  void Close();
  void RefreshDayCount();
  // Level-rush award n's button and marks by its state.
  void RefreshRewardSlot(BYTE n);
  void RefreshSignButton();
  // Shows the tier's items and claim button when its radio is the selected one (and, with
  // bOnlyWhenChanged, only when another tier was shown).
  void ShowTier(BYTE byTier, int bOnlyWhenChanged);
  void SelectKind(bool bKindZero);
  // The game object's gift answers choose the page: 0 the page of kind 1, else kind 0.
  void SelectPage(int nFlag) { SelectKind(nFlag != 0); }
  void RefreshTimeTexts();
  void RefreshLevelRushFrames();
  void SetModelPlace(BYTE byIndex, const CModelPlace& place);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Process(double dt) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // The selected tier value (10 + tier; radio buttons 10-14 are pinned to it).
  DWORD m_nSelectedTier;
  int m_nShownTier;
  BYTE m_bySelectedKind;  // 0 or 1
  int m_nPage;            // the page shown: the selected kind
  int m_nHovered;
  int m_bSetUp;
  double m_dRefresh;
  double m_dModelClock;
  CModelPlace m_Places[2];
  // The gift previews: the kind-0 model (NPC model resource 700011), the kind-1 model
  // (700046) and the kind-1 extra model (the equipment effect of 700046 at grade 4); null
  // while not created.
  static constexpr DWORD msc_dwKind0Model = 700011;
  static constexpr DWORD msc_dwKind1Model = 700046;
  CVLMClient_Core_3DObj* m_pModels[3];

private:
  void SetUp();
  // The previews made in turn (a failed one stays empty and stops the later ones); true
  // when the kind-1 model was made.
  bool CreateModels();
  void ReleaseModels();
  // type 0 the tier row, 1 and 2 the level-rush rows; slot index 0-4.
  void FillSlot(DWORD dwItemID, BYTE byCount, BYTE byType, BYTE byIndex);
  void ClearSlot(BYTE byType, BYTE byIndex);
  void ShowDigit(WORD wID, BYTE byDigit);
  std::unique_ptr<CVLMClient_GUIEffect> m_pClaimGlow;
  std::unique_ptr<CVLMClient_GUIEffect> m_pRushGlow[2];
  std::unique_ptr<CVLMClient_GUIEffect> m_pSlotGlow[5];
};
