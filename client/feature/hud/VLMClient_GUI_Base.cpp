#include "VLMClient_GUI_Base.h"

#include "RXGUI_Button.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_RMBShop.h"
#include "VLMClient_GUI_Target.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"

CRXGUI_Button* CVLMClient_GUI_Base::QuerySlotButton(BYTE bySlot) {
  return bySlot < 20 ? dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(msc_wSlotButton + bySlot))) : nullptr;
}

namespace {

// The guide's step that ends when the hero's first attack is used from the bar.
constexpr DWORD kGuideAttackSkill = 1101010191;
constexpr int kGuideSlotEvent = 4;
constexpr float kDefaultAttackRange = 10.0f;

}  // namespace

void CVLMClient_GUI_Base::UseSlot(int nSlot) {
  Note("UseSlot " + std::to_string(nSlot));
  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* hero = g.m_pHero;
  if (hero == nullptr || nSlot < 0 || nSlot >= CVLMClient_Base::msc_bySlots) return;
  const CVLMClient_Base::SLOT* slot = hero->m_Base.GetSlot(static_cast<BYTE>(nSlot));
  if (slot == nullptr) return;
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  switch (slot->m_byType) {
    case 1: {
      if (hero->m_Bag.GetItemCount(slot->m_dwID) == 0) break;
      const BYTE bagSlot = hero->m_Bag.FindSlotByType(slot->m_dwID);
      if (bagSlot == CVLMClient_Bag::msc_byNone) break;
      if (hero->UseBagItem(bagSlot, 1, 1) != 0 && chain.m_pBag != nullptr) chain.m_pBag->EnableSlot(bagSlot, 0);
      chain.CancelDrag();
      break;
    }
    case 2: {
      CVLMCommon_Animal* target = g.FindAnimal(g.m_dwSelectType, g.m_dwSelectID);
      if (target == nullptr && slot->m_dwID == hero->GetDefaultAttackSkill()) {
        if (CVLMClient_NPC* monster = hero->FindNearestMonster(kDefaultAttackRange)) {
          g.SetSelectTarget(monster->m_dwTypeID, monster->m_dwID);
          if (chain.m_pTarget != nullptr) chain.m_pTarget->SetTarget(monster->m_dwTypeID, monster->m_dwID);
          target = monster;
        }
      }
      hero->H_Attack(slot->m_dwID, target, nullptr, 0, 1);
      if (slot->m_dwID == kGuideAttackSkill) g.m_SpecialTask.FinishStepOnEvent(kGuideSlotEvent);
      break;
    }
    case 3: hero->m_YuanShen.RequestSwitchSoul(slot->m_dwID); break;
    // The couple skill is asked for by the couple feature, which has no request yet.
    default: break;
  }
}

int CVLMClient_GUI_Base::OnCommand(DWORD wParam, long lParam) {
  const int result = CVLMClient_GUI_StandIn::OnCommand(wParam, lParam);
  const WORD c = HIWORD(wParam);
  const WORD e = HIWORD(static_cast<DWORD>(lParam));
  if (e == 1101 && c == 22) {
    CVLMClient_Global& g = g_Global;
    if (g.m_Config.GetFlag(CVLMClient_Config::FLAG_COMMAND) != 0 && g.CheckServerFeature(1)) {
      CVLMClient_GUI_Mgr::SendClientLog(9);
      if (CVLMClient_GUI_RMBShop* shop = g.m_GUI_Mgr.m_Chain.m_pRMBShop) shop->Toggle();
      HideGiftHint();
    }
    return 1;
  }
  return result;
}
