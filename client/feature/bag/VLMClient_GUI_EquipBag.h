#pragma once
// The character window: the 15 worn slots of the hero's active soul (slot n: dragable button
// 100 + n, icon 1000 + n, image 2000 + n, control 3000 + n, state frame 4000 + n), the
// attribute page (primary attributes 20-24, fight values 7000, 7001, 31-36, 44-46, ID line
// 30, class 19, blessing lines 50/51, elixir rows 80-89 and their hover areas 10000-10004,
// fate-star slots 5000-5007 / 5100-5107 / 5200-5207), the level-up button 37, the close
// button 39, the preview turn buttons 42/43, the fashion check boxes 70/71, the soul-look
// check box 74 and the buttons 60-62 and 10012. The hero's own window has the id 100; the
// inspect variant (CVLMClient_GUI_WatchEquipAll) shares the controls. Made by the script
// "gui/script/EquipBag.lua" and kept by the in-game chain; the window never changes the
// hero's equipment: it shows it, sends requests and is refreshed when the server answers.
// Window thread only.
#include <windows.h>

#include <list>
#include <map>
#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_WatchSoul.h"

class CRXGUI_Button;
class CRXNetwork_Parser_Msg;
class CRXGUI_Control;
class CRXGUI_ImageList;
class CVLMClient_Item;
class CVLMCommon_Table_PlayerBase;
class CYuanShen2Client;

class CVLMClient_GUI_EquipBag : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_bySlots = 15;
  static constexpr BYTE msc_byMountSlot = 13;
  static constexpr BYTE msc_byFashionSlot = 14;
  static constexpr WORD msc_wSlotButton = 100;
  static constexpr WORD msc_wSlotIcon = 1000;
  static constexpr WORD msc_wSlotImage = 2000;
  static constexpr WORD msc_wSlotMark = 3000;
  static constexpr WORD msc_wSlotFrame = 4000;
  static constexpr WORD msc_wLevelUp = 37;
  static constexpr WORD msc_wClose = 39;
  static constexpr WORD msc_wTurnLeft = 42;
  static constexpr WORD msc_wTurnRight = 43;
  static constexpr WORD msc_wOwnFashion = 70;
  static constexpr WORD msc_wFixedOutfit = 71;
  static constexpr WORD msc_wSoulLook = 74;
  static constexpr WORD msc_wEquipPage = 10010;
  static constexpr WORD msc_wSoulPage = 10011;
  static constexpr WORD msc_wCouple = 10012;
  static constexpr DWORD msc_dwEmptyFrame = 5;
  static constexpr int msc_nStars = 8;

  CVLMClient_GUI_EquipBag();
  ~CVLMClient_GUI_EquipBag() override;

  int IsShow() const { return m_bShow; }
  // Shows or hides the window; shown, it takes the avatar-souls window's place (hiding it),
  // selects the equipment page and refreshes the elixir values and the fate stars.
  void Toggle();

  // ---- the slots (null for a slot above 14 or a missing control) ----
  CRXGUI_Button* GetSlotButton(BYTE bySlot);
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot);
  // Shows a worn item: icon, state frame, sound, slot effect; the own window refreshes the
  // blessing lines and the durability warning. Nothing for a null item or a slot above 14.
  void SetItem(CVLMClient_Item* pItem, int bPlaySound);
  // The same into a given slot (the watched souls' items keep their slot by index).
  void SetItemAt(CVLMClient_Item* pItem, BYTE bySlot, int bPlaySound);
  // The hero's bag operations: the slot shows what the active soul wears there now (type 0 or
  // nothing worn: cleared), and its button is given back.
  void SetItem(BYTE bySlot, DWORD dwTypeID);
  void ClearSlot(BYTE bySlot);
  // A request's answer or a cancelled question gives the slot back: button enabled, frame 0.
  void ReleaseSlot(BYTE bySlot);
  void RestoreSlot(BYTE bySlot) { ReleaseSlot(bySlot); }
  void InitPages();
  // The soul page stays closed while the hero is below the level of the second soul (entry 12
  // of the configuration's level list) and its role entry marks the page as not yet opened.
  static bool IsSoulPageClosed();
  // The hero's active soul entry in the login role list (null without one). Its look bytes
  // 3 (the soul look shown) and 4 (the display mode) follow the window's switches.
  static CYuanShen2Client* HeroSoulEntry();
  static constexpr BYTE msc_byEntrySoulLook = 3, msc_byEntryFashionMode = 4;
  static constexpr WORD msc_wSoulPageClosedText = 16010;
  // mode 0 normal, 1 the own fashion item of slot 14, 2 the fixed outfit.
  void SetFashionMode(int nMode, int bSend);

  // ---- the attribute page ----
  void RefreshAttributes();
  void RefreshElixirBonuses();
  // The own window's two blessing lines (50, 51) from the hero's worn equipment.
  void RefreshBlessing();
  // The blessing sums of 15 worn items by slot: grade 3 adds the configuration's first
  // blessing value, grade 4 its second (hundredths of a percent); then lines 50 and 51.
  void WriteBlessing(CVLMClient_Item* const* pItems);
  static void SumBlessing(CVLMClient_Item* const* pItems, DWORD& dwSum3, DWORD& dwSum4);
  static std::wstring GetBlessingText(BYTE byGrade, DWORD dwSum);
  // The fate-star section (5000-5007 open, 5100-5107 locked, 5200-5207 name and level, the
  // star effects) from the hero's fate stars; the inspect variant from the watched current
  // soul (the watch data's open count), then the fight-power digits.
  void RefreshFateStars();
  void RefreshWatchedFateStars();
  // The inspect variant: the page from the inspection answer (fields by offset from the
  // message start, header included; an answer shorter than its 51 bytes changes nothing) and
  // the watched player's id and current soul. Without the base row of the soul's class and
  // the answer's level only the ID and class lines are written.
  void RefreshWatchedAttributes(const CRXNetwork_Parser_Msg* pAnswer);
  static constexpr DWORD msc_dwWatchAnswerSize = 51;
  // A watched soul's star type of slot 0-7 and elixir total of attribute 0-4 (0 beyond).
  static WORD WatchedStarType(const CVLMClient_WatchSoul::CSoul& soul, BYTE bySlot);
  static DWORD WatchedElixirTotal(const CVLMClient_WatchSoul::CSoul& soul, BYTE byAttr);
  void SetValueText(WORD wControl, const std::wstring& strColor, DWORD dwValue, DWORD dwWidth, DWORD dwHeight);
  static std::wstring GetCompareColor(DWORD dwBase, DWORD dwValue);
  static std::wstring GetElixirTipText(BYTE byClass, DWORD dwValue, WORD wControl);
  // Which of the base row's seventeen attributes is primary attribute k (0-4).
  static constexpr DWORD msc_dwFirstPrimaryBase = 10;

  // ---- the dialog's operations ----
  void Release() override;
  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  double m_ModelAngle = 180.0;
  WORD m_HoverID = 0;
  DWORD m_TabValue = 0;
  int m_BubbleLevel = 0;
  CVLMClient_GUIEffect m_LevelUpEffect;
  std::map<BYTE, CVLMClient_GUIEffect> m_SlotEffects;
  CVLMClient_GUIEffect m_StarEffects[msc_nStars];
  std::list<BYTE> m_PowerDigits;
  // The type id each slot shows (0: empty), kept by SetItem and ClearSlot.
  DWORD m_dwSlotType[msc_bySlots] = {};

protected:
  bool IsOwn() const { return m_wID == 100; }
  void WriteMarkup(WORD wControl, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight, int bClip);
  void TextTip(CRXGUI_Control& control, const std::wstring& strMarkup, DWORD dwWidth);
  // One fate-star slot: open or locked, then the star's row (type id 0: none) or nothing.
  void SetFateStarSlot(BYTE bySlot, bool bOpen, WORD wStarType, bool bKeepWithoutRow);
  // The fate-star tips 5000-5007 and 5100-5107 of the own window; true when it was one.
  bool FateStarTip(WORD wID, CRXGUI_Control& control);

private:
  void LeftClick(WORD wID, WORD wCode);
  void DropOnSlot(BYTE bySlot, CVLMClient_Item* pWorn, WORD wCode);
  void RightClick(WORD wID);
  void CheckBox(WORD wID);
  void Hover(WORD wID);
  void LevelUp();
};
