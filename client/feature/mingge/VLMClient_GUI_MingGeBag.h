#pragma once
// The fate-star window (script "MingGeBag", 9991, hotkey Y): the 20 bag slots (buttons
// 300-319, frames 400-419), the eight worn slots of the active soul (buttons 100-107, frames
// 200-207), the power of the worn stars (text 1), the hint (text 4) and the hero's model. A
// star is picked with a click (the chain's pick source 14) and dropped on another slot: on an
// empty one it moves (C2G 100), on a star it merges after a confirmation; merge-all pairs the
// bag stars one request at a time. A locked worn slot is unlocked by a click, a star dropped
// outside the windows is discarded after a typed confirmation, Shift-click links the star in
// the chat input and a right click hands it to the exchange window while that is open.
// Buttons: 0 close, 2 the hunting window, 3 merge-all, 5 the exchange window.
//
// The same unit holds the fate-star tip texts and the chat link other windows use.
// Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_MingGe.h"

class CRXGUI_Button;
class CVLMClient_GUI_AvatarSouls;

class CVLMClient_GUI_MingGeBag : public CRXGUI_Dialog {
public:
  enum : WORD {
    C_CLOSE = 0,
    C_POWER = 1,
    C_HUNT = 2,
    C_MERGE_ALL = 3,
    C_HINT = 4,
    C_CHANGE = 5,
    C_WORN = 100,
    C_WORN_FRAME = 200,
    C_BAG = 300,
    C_BAG_FRAME = 400,
  };
  static constexpr BYTE msc_byPickSource = 14;
  static constexpr int msc_nUnlockEffect = 337;

  CVLMClient_GUI_MingGeBag();
  ~CVLMClient_GUI_MingGeBag() override;

  int IsShow() const { return m_bShow; }

  // ---- slots ----
  CRXGUI_Button* GetSlotButton(BYTE byIndex, BYTE byArea);
  CRXGUI_Button* GetSlotButtonByPos(BYTE byPos);
  // 1 for a bag position; otherwise pos -= 20 and 0.
  static BYTE SplitPos(BYTE& byPos);
  void SetStar(const CVLMClient_MingGe::STAR* pStar, BYTE byInBag);
  void SetBagStar(const CVLMClient_MingGe::STAR* pStar);
  void SetWornStar(const CVLMClient_MingGe::STAR* pStar);
  void ClearSlot(BYTE byIndex, BYTE byArea);
  void ClearBagSlot(BYTE byIndex);
  void ClearWornSlot(BYTE byIndex);
  // The star at the position drawn (when there is one) and its button enabled.
  void RefreshSlot(BYTE byPos);
  // The button of a position enabled or disabled (nothing past 27).
  void EnableSlot(BYTE byPos, int bEnable);
  // The box seam of the typed discard: the star's button waits for the answer.
  void DisableSlot(BYTE byPos) { EnableSlot(byPos, 0); }
  void RefreshAll();
  void RefreshPower();
  void Toggle();
  // C2G 100 after the item lock, both buttons disabled; 1 when sent.
  int MoveStar(BYTE bySrcPos, BYTE byDstPos);
  // A picked star pressed outside the windows: drawn back, then the typed question.
  void AskDiscard(BYTE byPos);
  int StartMergeAll();
  void ContinueMergeAll(int bGoOn);
  // One merge-all step: the first pair of the bag sent with MoveStar; 0 when none or a
  // request still waits (6904).
  int MergeNextPair();

  // The window's own names of the fate-star tips (other windows call them through it).
  std::wstring GetMingGeTipText(WORD wType, DWORD dwExp);
  void InsertMingGeLink(WORD wType, DWORD dwExp);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache) override;
  void Process(double dt) override;

  WORD m_HoverID = 0;
  DWORD m_Initialised = 0;
  DWORD m_MergingAll = 0;
  CVLMClient_GUIEffect m_BagEffect[CVLMClient_MingGe::msc_byBagPlaces];
  CVLMClient_GUIEffect m_WornEffect[CVLMClient_MingGe::msc_byWornSlots];
  CVLMClient_GUIEffect m_UnlockEffect[CVLMClient_MingGe::msc_byWornSlots];
  // The markup each text was last given, by control id (power, hint).
  std::wstring m_strPower;
  std::wstring m_strHint;

private:
  static CVLMClient_GUI_AvatarSouls* ActiveSoulsWnd(BYTE& bySoul);
  void SlotAction(WORD wID, WORD wEvent, WORD wDetail);
  void Hover(WORD wID);
  void CancelPick();
  void AskMerge(BYTE bySrcPos, BYTE byDstPos);
  void Caption(CRXGUI_Button* pButton, CVLMClient_GUIEffect& effect, const CVLMClient_MingGe::STAR* pStar);
};

// "低级" below 5, "中级" below 10, else "高级".
std::wstring GetMingGeLevelWord(DWORD dwLevel);
// The caption of a star in a slot: name and level (the grade word for an experience star).
std::wstring GetMingGeSlotCaption(WORD wType);
// The tip markup of a star with its experience, and of a type alone; empty without a row.
std::wstring GetMingGeTipText(WORD wType, DWORD dwExp);
std::wstring GetMingGeTipTextByType(WORD wType);
// The link of a star ("[name]", data "MingGex<type>x<exp>"); "" without a row.
std::wstring GetMingGeLinkMarkup(WORD wType, DWORD dwExp, DWORD dwClickID);
// Puts a star's link into the chat input (the friend chat's while that is shown); a link
// that would make the input 512 characters or more shows "输入框文字长度过长".
void InsertMingGeLink(WORD wType, DWORD dwExp);
