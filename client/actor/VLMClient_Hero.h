#pragma once
#include <d3dx9math.h>

#include <string>
#include <vector>

#include "VLMClient_Core_Hero.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_Global.h"
#include "VLMClient_Item.h"

// The hero's automatic fighting.
class CVLMClient_AutoFight {
public:
  void Start() { m_bRunning = 1; }
  void Stop() { m_bRunning = 0; }
  int m_bRunning = 0;
};

// The local player. Stand-in on top of the real core layer: walking (Go), jumping (Jump)
// and death (IsDead) are the core layer's; the members below are what the GUI calls.
class CVLMClient_Hero : public CVLMClient_Core_Hero {
public:
  ~CVLMClient_Hero() override {}
  // The automatic fight and collection.
  CVLMClient_AutoFight m_AutoFight;
  // The alternative drawing the debug keys switch to.
  int m_bAltDraw = 0;
  // Creatures picked by Tab lately (object ids).
  std::vector<DWORD> m_TabTargets;
  // The sound the hero plays now.
  std::wstring m_strSound;

  // ---- items: the worn equipment, the bag and the shortcut bar (stand-in operations: the
  // containers and the item windows' slots, without the looks and the preview model) ----
  CVLMClient_Equip m_Equip;
  CVLMClient_Bag m_Bag;
  CVLMClient_Base m_Base;
  // Puts the item into the active soul's slot (bound when it binds on equip) and shows it in
  // the character window; the slot's former item, or null.
  CVLMClient_Item* EquipItem(CVLMClient_Item* pItem, BYTE bySlot, int bPlaySound) {
    (void)bPlaySound;
    CVLMClient_Item* pOld = m_Equip.PutItem(pItem, bySlot);
    if (pItem != nullptr && pItem->m_byBind == 0 && IsBindOnEquip(pItem->m_dwTypeID) != 0) pItem->m_byBind = 1;
    if (CVLMClient_GUI_EquipBag* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pEquipBag)
      pWnd->SetItem(bySlot, pItem != nullptr ? pItem->m_dwTypeID : 0);
    return pOld;
  }
  // Container 1 (worn) or 2 (bag): the item taken out and its window slot cleared; other
  // containers null.
  CVLMClient_Item* RemoveItem(int nContainer, BYTE bySlot) {
    CVLMClient_Item* pItem = nullptr;
    if (nContainer == 1) {
      pItem = m_Equip.TakeItem(bySlot);
      if (CVLMClient_GUI_EquipBag* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pEquipBag) pWnd->SetItem(bySlot, 0);
    } else if (nContainer == 2) {
      pItem = m_Bag.TakeItem(bySlot);
      if (CVLMClient_GUI_Bag* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pBag) pWnd->SetItem(bySlot, 0, 0.0);
    }
    return pItem;
  }
  // The bag's put (255: the first free slot), then the bag window shows the item with its
  // cooldown; the slot's former item, or null.
  CVLMClient_Item* PutBagItem(CVLMClient_Item* pItem, BYTE bySlot, double dCooldown, int bPlaySound) {
    (void)bPlaySound;
    CVLMClient_Item* pOld = m_Bag.PutItem(pItem, bySlot);
    if (pItem != nullptr && pItem->m_dwPlace == 2) {
      if (CVLMClient_GUI_Bag* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pBag)
        pWnd->SetItem(pItem->m_byPlaceKind, pItem->m_dwTypeID, dCooldown);
    }
    return pOld;
  }
};
