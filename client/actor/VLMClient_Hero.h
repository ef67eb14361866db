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

  // Player rules and helpers
  // 1 when the hero may attack that player; refusals show their text only with bShow.
  int CanAttackPlayer(DWORD dwPlayerID, int bShow);
  // 1 when the hero may be teleported now (refusals in the floating tips).
  int CanTeleport();
  // Sends the PK-mode request (386); 1 when sent.
  int RequestFightAttackState(BYTE byMode);
  // Forgets the remembered destination.
  void ClearDestination() { m_vDestination.x = m_vDestination.z = 0.0f; }
  // The number an award or title condition of that type compares.
  DWORD GetConditionValue(DWORD dwType);
  // The equipment score of one soul; the fight power (0 offline).
  DWORD GetEquipGrade(BYTE bySoul);
  DWORD CalcFightPower();
  // The meridian grade of the shared calculation.
  DWORD GetMeridianGrade() { return JingMai_0_Grade(); }
  // Amounts with thousands separators and the currency's unit; the rich-text forms.
  static std::wstring FormatMoney(BYTE byCurrency, DWORD dwAmount);
  static std::wstring FormatMoneyXML(BYTE byCurrency, DWORD dwAmount, const std::wstring& strColor,
                                     const std::wstring& strStroke);
  static std::wstring FormatItemMoneyXML(DWORD dwItemTypeID, DWORD dwAmount);
  // The money-tree uses left today of kind 0, 1 or both (2).
  BYTE GetMoneyTreeTimesLeft(BYTE byKind);
  bool IsMarkedAwardOpen();
  // Re-evaluates the timed-reward state of kind 0 or 1 (while 1, 3 or 4) against the current
  // server's fight-power threshold; returns kind 0's state.
  DWORD UpdateQiLingState(BYTE byKind);
  BYTE IsSoulLookShown() const { return m_bySoulLookShown; }
  void SetSoulLookShown(BYTE by);
  // Equipment slot 13 of the active soul holds an item.
  bool HasMountItem();
  // The level of the first soul of the hero's role record; 0 without one.
  WORD GetFirstSoulLevel();
  // 1 when a living hero may learn the skill-learn row: the row's class and a lower level, or
  // the same level with no more experience than the hero has; 0 for no row.
  int MeetsSkillLearnRow(const class CVLMCommon_Table_SkillLearn* pRow);
  // The mount record while mounted.
  void DrawMount() {
    if (m_bMounted != 0) m_Zuoqi.Draw();
  }

  D3DXVECTOR3 m_vDestination{0.0f, 0.0f, 0.0f};  // 0: none
  DWORD m_bFightAttackStatePending = 0;
  BYTE m_byMoneyTreeUses[2] = {0, 0};
  DWORD m_dwQiLingState[2] = {4, 4};  // 1 reachable, 2 expired, 3 below the threshold, 4 not evaluated
  DWORD m_dwAwardFlag[2] = {0, 0};    // A and B
  BYTE m_bySoulLookShown = 1;
};
