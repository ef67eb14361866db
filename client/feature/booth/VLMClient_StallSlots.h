#pragma once
// What the own stall window and the stall buyer window share: the slot controls by id
// (button 1+n, icon 1001+n, count 2001+n, state frame 3001+n), an item's icon, count,
// frame and slot effect, and the selected price in rich money text. Window thread only.
#include <windows.h>

#include <string>

class CRXGUI_Button;
class CRXGUI_Control;
class CRXGUI_Cooking;
class CRXGUI_Dialog;
class CRXGUI_ImageList;
class CVLMClient_GUIEffect;
class CVLMClient_Item;

namespace vlm_stall {

constexpr WORD kButton = 1, kIcon = 1001, kCount = 2001, kFrame = 3001;

CRXGUI_Button* SlotButton(CRXGUI_Dialog& dialog, BYTE bySlot);
CRXGUI_ImageList* SlotIcon(CRXGUI_Dialog& dialog, BYTE bySlot);
CRXGUI_Cooking* SlotCount(CRXGUI_Dialog& dialog, BYTE bySlot);
CRXGUI_ImageList* SlotFrame(CRXGUI_Dialog& dialog, BYTE bySlot);
bool SetIcon(CRXGUI_Dialog& dialog, DWORD dwResID, BYTE bySlot);
// The slot effect an item shows: equipment and mounts by their level (none for 0),
// equipment souls 25, nothing for the rest.
int SlotEffectID(CVLMClient_Item* pItem);
void PlayEffect(CVLMClient_GUIEffect& effect, CVLMClient_Item* pItem, CRXGUI_Control* pOwner);
// The rich money text of a price (currency 1) inside the frame's "%s".
std::wstring PriceMarkup(const wchar_t* pszBefore, DWORD dwPrice, const wchar_t* pszAfter);
// The text control shows the price: markup, clip 90 × 20, shown, the currency icon aligned.
void ShowPriceText(CRXGUI_Cooking* pText, const std::wstring& strMarkup, DWORD dwPrice);
// The item tip of a slot's button (control wID) at its price, in the tip helper's mode;
// the tipped control is noted in wTipControl. Nothing without an item or control.
void ShowSlotTip(CRXGUI_Dialog& dialog, WORD wID, CVLMClient_Item* pItem, DWORD dwPrice, int nMode, WORD& wTipControl);
// The tip hidden when the mouse leaves the tipped control.
void HideSlotTip(WORD wID, WORD& wTipControl);
// Icon frame 0 and the slot button enabled in the bag window (the item no longer offered).
void UnlockBagSlot(BYTE byBagSlot);

}  // namespace vlm_stall
