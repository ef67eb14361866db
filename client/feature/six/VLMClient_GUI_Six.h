#pragma once
// The tower window (dialog 9937, "gui/script/six.lua"): a column of 21 floors (0-20) that
// scrolls inside a fixed view, a display copy of the hero climbing from floor to floor,
// seven cycle marks, the award of the current floor and the attempts left. It reads the
// hero's tower state (VLMClient_Six.h), whose messages call SetFloor, StepToNextFloor and
// RefreshProgress. States: 0 not built, 1 ready, 2 scrolling, 3 climbing; commands work only
// in state 1. Window thread only.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CVLMClient_Modal;

class CVLMClient_GUI_Six : public CRXGUI_Dialog {
public:
  struct CAward {
    DWORD dwValue1 = 0;
    DWORD dwValue2 = 0;
    DWORD dwItem1 = 0;
    DWORD dwItem2 = 0;
    BYTE byKind = 0;  // non-zero items
  };
  static constexpr DWORD msc_dwFloors = 21;
  static constexpr int msc_nRestY = 331;

  CVLMClient_GUI_Six();
  ~CVLMClient_GUI_Six() override;

  // ---- the script's setters ----
  void SetSixModal(DWORD dwWidth, DWORD dwHeight, DWORD dwSpeed, float fTimeScale);
  void SetSixAward(DWORD dwCycle, DWORD dwFloor, DWORD dwValue1, DWORD dwValue2, DWORD dwItem1, DWORD dwItem2);

  void Open();
  void Close() { Show(0); }
  void BuildTower();
  void SetFloor(BYTE byFloor);
  void StepToNextFloor();
  void RefreshProgress();
  // "通关" for 140; otherwise text 20456 with the cycle's numeral and the floor (plus 1).
  static std::wstring FormatCycleFloor(BYTE byCounter);
  // The numeral of a cycle 0-8 ("一" to "九"), "" beyond.
  static std::wstring Numeral(DWORD dwCycle);
  // The catch-up cost: (best - counter) floors at the price, 0 when the counter is ahead.
  static DWORD CatchUpCost(BYTE byBest, BYTE byCounter, DWORD dwPrice);
  void ClipToView(CRXGUI_Control* pControl);
  // The anchor of a floor as built.
  static POINT Anchor(DWORD dwFloor);

  void Process(double dt) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_dwState = 0;
  CVLMClient_Modal* m_pModel = nullptr;
  float m_fFacing = 90.0f;
  DWORD m_dwFloor = 0;
  DWORD m_dwCycle = 0;
  int m_nModelX = 0;
  int m_nModelY = 0;
  DWORD m_dwViewWidth = 0;
  DWORD m_dwViewHeight = 0;
  DWORD m_dwSpeed = 0;
  float m_fTimeScale = 1.0f;
  std::vector<POINT> m_vecAnchors;
  std::map<DWORD, std::map<DWORD, CAward>> m_mapAwards;
  // The markup last given to each text control (what the player reads).
  std::map<WORD, std::wstring> m_mapMarkup;
  // The money of the last catch-up or new-attempt box (for the box's answer).
  DWORD m_dwLastPrice = 0;

private:
  void MoveFloors(int nShift);
  void SetMarkup(WORD wID, const std::wstring& strMarkup);
  BYTE Counter() const;
  BYTE Best() const;
};
