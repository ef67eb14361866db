/*
 * Gives the derived forging windows their controls, texts, tips and drag handling, all addressed
 * by control ID. Lookups yield null when the control is absent or of another kind, and the setters
 * then do nothing, so a window may lack some of the controls. A drop starts with DraggedFromBag,
 * which accepts bag items only, and finishes with EndDrag, which clears the shared drag item and
 * the cursor; StartPick puts a slot's own icon on the cursor instead. Two pieces of state are kept
 * here, the last markup per text and the ID of the control whose tip is up.
 */
#include "VLMClient_GUI_SrvForge.h"

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_Table_ActorModels.h"
#include "VLMClient_TextFormat.h"

CRXGUI_ImageList* CVLMClient_GUI_SrvForgeWindow::IconAt(WORD wID) {
  return dynamic_cast<CRXGUI_ImageList*>(Query(wID));
}

CRXGUI_Button* CVLMClient_GUI_SrvForgeWindow::ButtonAt(WORD wID) { return dynamic_cast<CRXGUI_Button*>(Query(wID)); }

CRXGUI_Cooking* CVLMClient_GUI_SrvForgeWindow::TextAt(WORD wID) { return dynamic_cast<CRXGUI_Cooking*>(Query(wID)); }

std::wstring CVLMClient_GUI_SrvForgeWindow::MarkupOf(WORD wID) const {
  // A find, not the map's index operator, so asking for a text never set adds no empty entry.
  const auto it = m_Markups.find(wID);
  return it == m_Markups.end() ? std::wstring() : it->second;
}

void CVLMClient_GUI_SrvForgeWindow::EnableButton(WORD wID, bool bEnable) {
  // The control's flag is the inverse: enabling passes 0 to Disable.
  if (CRXGUI_Button* b = ButtonAt(wID)) b->Disable(bEnable ? 0 : 1);
}

bool CVLMClient_GUI_SrvForgeWindow::ButtonEnabled(WORD wID) {
  CRXGUI_Button* b = ButtonAt(wID);
  // A missing button counts as not enabled.
  return b != nullptr && b->IsDisable() == 0;
}

void CVLMClient_GUI_SrvForgeWindow::ShowControl(WORD wID, bool bShow) {
  if (CRXGUI_Control* c = Query(wID)) c->Show(bShow ? 1 : 0);
}

bool CVLMClient_GUI_SrvForgeWindow::SetIcon(WORD wID, DWORD dwTypeID, bool bSound) {
  CRXGUI_ImageList* icon = IconAt(wID);
  const CVLMClient_Table_ItemRes* row = CVLMClient_GUI_ItemIcon::ResRow(dwTypeID);
  // The sound depends only on the row, not on the icon control, so it plays even where the window
  // has no such icon. Callers that merely redraw pass bSound false.
  if (bSound && row != nullptr && !row->m_wstrSound.empty()) g_Global.m_SoundMgr.CreateWaveSound(row->m_wstrSound, 0, 1);
  if (icon == nullptr) return false;
  // The old picture goes before the new one is attempted, so an item type without a row does not
  // leave the previous item's icon in the slot.
  icon->Release();
  return CVLMClient_GUI_ItemIcon::Create(*icon, row, wID, static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)));
}

void CVLMClient_GUI_SrvForgeWindow::ReleaseIcon(WORD wID) {
  if (CRXGUI_ImageList* icon = IconAt(wID)) icon->Release();
}

void CVLMClient_GUI_SrvForgeWindow::SetFrame(WORD wID, DWORD dwFrame) {
  if (CRXGUI_ImageList* icon = IconAt(wID)) icon->SetFrame(dwFrame);
}

void CVLMClient_GUI_SrvForgeWindow::SetMarkup(WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight) {
  // Recorded before the control lookup, so MarkupOf reports the last text given even without a
  // control. An empty markup is recorded too, then ends after the release without showing the
  // text.
  m_Markups[wID] = strMarkup;
  CRXGUI_Cooking* text = TextAt(wID);
  if (text == nullptr) return;
  text->Release();
  if (strMarkup.empty()) return;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, dwWidth, dwHeight);
  text->Show(1);
}

void CVLMClient_GUI_SrvForgeWindow::SetButtonCount(WORD wID, const std::wstring& strCount) {
  CRXGUI_Button* b = ButtonAt(wID);
  if (b == nullptr) return;
  b->SetText(strCount, 2, 0xff1c1c1c, "", 12, 40);
}

void CVLMClient_GUI_SrvForgeWindow::ShowTip(WORD wID, CVLMClient_Item* pItem, int nMode, bool bCompare) {
  CRXGUI_Control* control = Query(wID);
  // Without a control or an item the current tip and m_TipID are left as they are.
  if (control == nullptr || pItem == nullptr) return;
  const int pos[2] = {m_nX, m_nY};
  g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, control, pItem->m_dwTypeID, pItem, nMode, bCompare, 5);
  m_TipID = wID;
}

void CVLMClient_GUI_SrvForgeWindow::HideTip(WORD wID) {
  // If the pointer goes from slot A to slot B and B's tip comes first, m_TipID is already B, and
  // the late leave from A is ignored.
  if (wID != m_TipID) return;
  CVLMClient_GUI_EquipTipHelper::HideAll();
  m_TipID = 0;
}

CVLMClient_Item* CVLMClient_GUI_SrvForgeWindow::DraggedFromBag(bool* pElsewhere) {
  CVLMClient_Item* dragged = g_Global.m_GUI_Mgr.m_Chain.m_pDragItem;
  // Reset before any return, so the caller's old value cannot be taken for a refusal. Null with
  // false means nothing is dragged; null with true means the item was not in place 2, the bag.
  if (pElsewhere != nullptr) *pElsewhere = false;
  if (dragged == nullptr) return nullptr;
  if (dragged->m_dwPlace != 2) {
    vlm_plug_text::ShowNotice(1521);
    if (pElsewhere != nullptr) *pElsewhere = true;
    return nullptr;
  }
  return dragged;
}

void CVLMClient_GUI_SrvForgeWindow::EndDrag(CVLMClient_Item* pItem, bool bKeepLocked) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  // The item serves only to find its bag slot, so a null item still ends the drag. With
  // bKeepLocked the slot icon keeps its present frame.
  if (!bKeepLocked && pItem != nullptr && chain.m_pBag != nullptr) {
    if (CRXGUI_ImageList* icon = chain.m_pBag->GetSlotIcon(pItem->m_byPlaceKind)) icon->SetFrame(0);
  }
  chain.m_pDragItem = nullptr;
  g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
}

void CVLMClient_GUI_SrvForgeWindow::StartPick(BYTE& byPickField, BYTE bySlot, WORD wButton, WORD wIcon,
                                              DWORD dwTypeID) {
  // The caller's own field is written through the reference, so each window decides where its
  // picked slot is remembered.
  byPickField = bySlot;
  EnableButton(wButton, false);
  CRXGUI_ImageList* icon = IconAt(wIcon);
  if (icon != nullptr) icon->SetFrame(1);
  g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(icon, dwTypeID);
}

namespace vlm_sforge {

void SendBuilt(CRXNetwork_Parser_Msg& msg) { vlm_request::SendBuilt(&msg); }

std::wstring Frame(const wchar_t* pszFrame, const std::wstring& strText) {
  return (CVLMClient_TextFormat(pszFrame) % strText).StrChecked();
}

std::wstring Frame2(const wchar_t* pszFrame, const std::wstring& strA, const std::wstring& strB) {
  return (CVLMClient_TextFormat(pszFrame) % strA % strB).StrChecked();
}

bool HasFlag(int nBit) {
  const CVLMClient_Hero* hero = g_Global.m_pHero;
  // Bit 3 of flags 12 (binary 1100): 12 >> 3 is 1, so it is set. Without a hero every flag reads
  // as unset.
  return hero != nullptr && ((hero->m_ActivityFlags >> nBit) & 1u) != 0;
}

// Changes the local copy only and sends nothing. nBit must be 0 to 31, since a wider shift of 1u
// is undefined. Clearing bit 3 of 12 leaves 4; the other bits are kept.
void SetFlag(int nBit, bool bSet) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  if (bSet)
    hero->m_ActivityFlags |= 1u << nBit;
  else
    hero->m_ActivityFlags &= ~(1u << nBit);
}

void ShowBag() {
  if (CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag) bag->Show(1);
}

}  // namespace vlm_sforge
