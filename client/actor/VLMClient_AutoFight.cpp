// The hero's automatic fighting (the loop's steps, the loot filters, the potions and the
// self-buff) and automatic collecting.
#include "VLMClient_AutoFight.h"

#include <cmath>

#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_MapItem.h"
#include "VLMClient_NPC.h"
#include "VLMCommon.h"
#include "VLMCommon_Buff.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_MapNPCMgr.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMClient_GUI_AutoFight.h"
#include "VLMClient_GUI_SceneEffect.h"
#include "VLMClient_GUI_SkillHelper.h"
#include "VLMClient_GUI_Target.h"

namespace {

// Height is left out, so points 3 apart in x and 4 apart in z are 5 apart whatever their y.
float Horizontal(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// States in which the hero stands ready to act, and the busy state.
bool IsReady(CVLMClient_Hero* pHero) {
  const DWORD dwState = static_cast<DWORD>(pHero->m_eState);
  return dwState == 1 || dwState == 10 || dwState == 14;
}

// The NPC's attackable value (no value: attackable).
bool IsAttackable(CVLMClient_Hero* pHero, CVLMClient_NPC* pNpc) {
  auto it = pHero->m_SkillFacts.mapNpcAttackable.find(pNpc->m_dwID);
  return it == pHero->m_SkillFacts.mapNpcAttackable.end() || it->second != 0;
}

DWORD ColumnSkill(int nColumn) {
  return g_Global.m_GUI_Mgr.m_Chain.m_SkillHelper.GetColumnSkillId(nColumn);
}

// The buff a self-buff skill gives: its first parameter, of whatever kind its family reads.
DWORD FirstParam(const CVLMCommon_Table_Skill* pRow) {
  // The typed reads are tried in turn and the first that yields a pointer decides. The bounds
  // guard the conversion, which is undefined for values a DWORD cannot hold: 1203.7 becomes 1203,
  // while -1 and NaN become 0.
  if (const uint32_t* p = pRow->Param<uint32_t>(0)) return *p;
  if (const double* p = pRow->Param<double>(0)) return *p > 0.0 && *p < 4294967296.0 ? static_cast<DWORD>(*p) : 0;
  if (const float* p = pRow->Param<float>(0)) return *p > 0.0f && *p < 4294967296.0f ? static_cast<DWORD>(*p) : 0;
  return 0;
}

}  // namespace

// ---- automatic fighting ----

float CVLMClient_AutoFight::GetRange() {
  // The same radius limits the search for monsters and decides when the hero has strayed from the
  // centre.
  switch (g_Global.m_Config.AutoRange) {
    case 0: return 10.0f;
    case 1: return 20.0f;
    default: return 9999.0f;
  }
}

void CVLMClient_AutoFight::Start() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  const CVLMClient_CopyInfo& copy = g_Global.m_HeroCopyInfo;
  // The refusal comes before anything is changed, so the hero's current action and path go on.
  if (copy.HasActivity(14) || copy.HasActivity(51) || copy.HasActivity(42)) {
    ShowNotice(3612);
    return;
  }
  if (pHero->m_bAutoFight != 0) return;
  // The hero's running action and path are dropped first. The position taken here is the fixed
  // centre that the range check and the return walk measure against.
  pHero->StopAction();
  pHero->CancelPath();
  pHero->m_bAutoFight = 1;
  m_byState = STATE_START;
  m_vCentre = pHero->GetPos();
  // The list only grows during a run, so clearing it gives items given up in an earlier run
  // another chance.
  m_vecTriedItems.clear();
  ShowNotice(5701);
  // Collecting also issues attacks and changes the selection, so it must not run beside the
  // fighting.
  pHero->m_AutoCollection.Stop();
  // With a finished novice quest waiting, Choose would hand over to the quest walk at once; the
  // hold keeps the hero fighting for 3 seconds first.
  if (FindRookieTaskTarget() != nullptr) m_dHoldTimer = msc_dRookieHold;
}

void CVLMClient_AutoFight::Stop() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Stopping twice is harmless and shows the notice once. The current step is left as it is,
  // because Start sets it again.
  if (pHero == nullptr || pHero->m_bAutoFight == 0) return;
  pHero->m_bAutoFight = 0;
  m_dwTarget = 0;
  ShowNotice(5702);
  m_dHoldTimer = 0.0;
}

const std::pair<DWORD, DWORD>* CVLMClient_AutoFight::FindRookieTaskTarget() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  const CVLMClient_GUI_AutoFight* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pAutoFight;
  if (pHero == nullptr || pWnd == nullptr) return nullptr;
  for (const auto& entry : pWnd->m_mapRookieTasks) {
    const CVLMClient_TaskMgr::CTask* pTask = pHero->m_TaskMgr.GetTask(entry.first);
    if (pTask != nullptr && pTask->m_byState == 2) {
      // The pair is copied into a member so that the returned pointer does not depend on the
      // window's map. The next successful call overwrites it.
      m_RookieTarget = entry.second;
      return &m_RookieTarget;
    }
  }
  return nullptr;
}

int CVLMClient_AutoFight::CanPick(CVLMClient_MapItem* pItem, int& bBagFull) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pItem == nullptr || pHero == nullptr || pItem->m_byState != 1) return 0;
  // Room in the bag is checked before the tried list and the filters, so bBagFull can be set even
  // for an item that the filters would reject. It is never reset here; the caller has to start it
  // at 0.
  if (pHero->m_Bag.CanAdd(pItem->m_dwTypeID, pItem->m_byCount, pItem->m_byBind) == 0) {
    bBagFull = 1;
    return 0;
  }
  for (DWORD id : m_vecTriedItems) {
    if (id == pItem->m_dwID) return 0;
  }
  const CVLMClient_Config& config = g_Global.m_Config;
  const DWORD dwType = pItem->m_dwTypeID;
  const int nSort = static_cast<int>(CVLMCommon_Item::Sort(dwType));
  const int nSubSort = CVLMCommon_Item::SubSort(dwType);
  // Flag 16 is the catch-all for whatever matches no case below. Sort 5 with quality 2 uses flag
  // 9, for example, but sort 5 with quality 1 stays at 16.
  int nFlag = 16;
  if (nSort == 5) {
    switch (pItem->m_byQuality) {
      case 0: nFlag = 8; break;
      case 2: nFlag = 9; break;
      case 3: nFlag = 10; break;
      default: break;
    }
  } else if (nSort == 6 && nSubSort == 4) {
    nFlag = 11;
  } else if (nSort == 6 && nSubSort == 1) {
    nFlag = 12;
  } else if (nSort == 9) {
    nFlag = 13;
  } else if (nSort == 3) {
    nFlag = 14;
  } else if (nSort == 6 && nSubSort == 10) {
    nFlag = 15;
  }
  return config.GetFlag(nFlag);
}

DWORD CVLMClient_AutoFight::FindNearestItem() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return 0;
  const D3DXVECTOR3 home = pHero->GetPos();
  CVLMClient_MapItem* pBest = nullptr;
  float fBest = 0.0f;
  for (auto& entry : g_Global.m_MapItems) {
    CVLMClient_MapItem* pItem = entry.second;
    int bBagFull = 0;
    if (CanPick(pItem, bBagFull) == 0) continue;
    const float f = Horizontal(home, pItem->m_vPos);
    // The strict comparison keeps the first of two equally near items, and an item exactly 10 away
    // is out of reach.
    if (f < msc_fLootRadius && (pBest == nullptr || f < fBest)) {
      pBest = pItem;
      fBest = f;
    }
  }
  if (pBest == nullptr) return 0;
  // The item counts as tried as soon as it is chosen, not when it is picked up, so a later search
  // in the same run does not return to it.
  m_vecTriedItems.push_back(pBest->m_dwID);
  return pBest->m_dwID;
}

void CVLMClient_AutoFight::WalkToItem(DWORD dwID) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  CVLMClient_MapItem* pItem = g_Global.FindMapItem(dwID);
  if (pHero == nullptr || pItem == nullptr) return;
  // The picking step looks the item up by this id to tell whether it still lies there.
  pHero->m_dwWalkToItem = dwID;
  pHero->StopAction();
  D3DXVECTOR3 pos = pItem->m_vPos;
  pHero->Go(&pos);
}

int CVLMClient_AutoFight::AttackTarget(DWORD dwSkillID, CVLMCommon_Animal* pMonster) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pMonster == nullptr || pHero == nullptr) return 0;
  // The old selection has to be noted before SetSelectTarget overwrites it.
  pHero->NoteSelectedTarget(g_Global.m_dwSelectID, g_Global.m_dwSelectType, 10.0f);
  g_Global.SetSelectTarget(pMonster->GetTypeID(), pMonster->m_dwID);
  if (CVLMClient_GUI_Target* pTarget = g_Global.m_GUI_Mgr.m_Chain.m_pTarget) pTarget->SetTarget(pMonster->GetTypeID(), pMonster->m_dwID);
  return pHero->H_Attack(dwSkillID, pMonster, nullptr, 0, 0);
}

void CVLMClient_AutoFight::UseClassSkills() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  CVLMClient_NPC* pMonster = g_Global.FindNPC(m_dwTarget);
  if (pHero == nullptr || pMonster == nullptr) return;
  static const int kColumns01[] = {2, 6};
  static const int kColumns23[] = {2, 6, 7};
  const int* pBegin = nullptr;
  const int* pEnd = nullptr;
  // Classes 0 and 1 try the skills of columns 2 and 6, classes 2 and 3 also column 7; other
  // classes use none.
  switch (pHero->SubSort()) {
    case 0:
    case 1: pBegin = kColumns01; pEnd = kColumns01 + 2; break;
    case 2:
    case 3: pBegin = kColumns23; pEnd = kColumns23 + 3; break;
    default: return;
  }
  for (const int* p = pBegin; p != pEnd; ++p) {
    // The column order is the priority: the first skill that H_Attack accepts ends the call, so at
    // most one is started.
    if (pHero->H_Attack(ColumnSkill(*p), pMonster, nullptr, 0, 0) != 0) return;
  }
}

void CVLMClient_AutoFight::UsePotion(BYTE bySubSort, DWORD dwExcluded) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  CVLMClient_Bag& bag = pHero->m_Bag;
  // The open slot count is capped at the bag's capacity, so the loop stays within the slots.
  const DWORD dwOpen = bag.m_dwOpenSlots < CVLMClient_Bag::msc_bySlots ? bag.m_dwOpenSlots : CVLMClient_Bag::msc_bySlots;
  for (DWORD dwSlot = 0; dwSlot < dwOpen; ++dwSlot) {
    CVLMClient_Item* pItem = bag.GetItem(static_cast<BYTE>(dwSlot));
    if (pItem == nullptr || CVLMCommon_Item::Sort(pItem->m_dwTypeID) != 3) continue;
    if (CVLMCommon_Item::SubSort(pItem->m_dwTypeID) != bySubSort || pItem->m_dwTypeID == dwExcluded) continue;
    // A refused item does not end the search; the next matching slot is tried. The first accepted
    // use does, so one call uses one potion at most.
    if (pHero->UseBagItem(static_cast<BYTE>(dwSlot), 1, 0) != 0) return;
  }
}

void CVLMClient_AutoFight::UsePotions() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || g_Global.m_Config.GetFlag(19) == 0) return;
  // Cut to whole percents, as the settings hold them; no maximum gives 0 %.
  auto percent = [](DWORD dwValue, DWORD dwMax) {
    // With a setting of 50, 499 of 1000 is cut to 49 and calls for a potion, while 500 gives 50
    // and does not.
    return dwMax != 0 ? static_cast<int>(static_cast<double>(dwValue) / dwMax * 100.0) : 0;
  };
  // Health and mana are checked independently, so both kinds can be used in the same call. The
  // excluded type applies to health potions only.
  if (percent(pHero->GetHP(), pHero->m_dwMaxHP) < g_Global.m_Config.AutoHP) UsePotion(1, msc_dwNoAutoPotion);
  if (percent(pHero->GetMP(), pHero->m_dwMaxMP) < g_Global.m_Config.AutoMP) UsePotion(2, 0);
}

void CVLMClient_AutoFight::GoToCentre() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  pHero->StopAction();
  D3DXVECTOR3 centre = m_vCentre;
  pHero->Go(&centre);
}

void CVLMClient_AutoFight::NextLoot() {
  // Both the first loot wait and the pause after each pick-up end here, so items are fetched one
  // after another until none qualifies. Only then does the range check follow.
  const DWORD dwItem = FindNearestItem();
  if (dwItem != 0) {
    WalkToItem(dwItem);
    m_byState = STATE_PICKING;
  } else {
    g_Global.m_pHero->m_dwWalkToItem = 0;
    m_byState = STATE_RANGE;
  }
}

void CVLMClient_AutoFight::Choose() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // The order is the priority: a finished novice quest, then a monster, then loot. If nothing is
  // found the step stays at STATE_CHOOSE and the search repeats on the next call.
  if (const std::pair<DWORD, DWORD>* pRookie = FindRookieTaskTarget()) {
    const DWORD dwNpc = pRookie->first;
    const DWORD dwMap = pRookie->second;
    // During the hold, or when the map has no row for the NPC, this is null and the hero goes on
    // fighting.
    const CVLMCommon_Table_MapNPC* pSpawn =
        m_dHoldTimer <= 0.0 ? CVLMCommon::m_TableMapNPCMgr.QueryRandom(dwMap, dwNpc) : nullptr;
    if (pSpawn != nullptr) {
      // Stop clears m_bAutoFight, which is how Process notices the handover and leaves without
      // running the rest of its work.
      Stop();
      CVLMClient_AutoWalk& walk = pHero->m_AutoWalk;
      walk.Reset();  // the walk goes to the point, not over a route of an earlier walk
      D3DXVECTOR3 point;
      CVLMClient_AutoWalk::FindFreeSpot(&point, pSpawn->m_fX, pSpawn->m_fZ);
      walk.m_vTargetPos = point;
      walk.WalkTo(dwMap, &point, dwNpc, 0, 0);
      return;
    }
  }
  if (CVLMClient_NPC* pMonster = pHero->FindNearestMonster(GetRange())) {
    m_dwTarget = pMonster->m_dwID;
    m_byState = STATE_FIGHT;
    return;
  }
  const DWORD dwItem = FindNearestItem();
  if (dwItem != 0) {
    WalkToItem(dwItem);
    m_byState = STATE_PICKING;
  }
}

void CVLMClient_AutoFight::Fight(double dt) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  CVLMClient_NPC* pMonster = g_Global.FindNPC(m_dwTarget);
  // A monster that has vanished, died or become unattackable ends the fight. Zeroing the timer
  // makes the loot search wait its full second.
  if (pMonster == nullptr || pMonster->IsDead() || !IsAttackable(pHero, pMonster)) {
    m_byState = STATE_LOOT;
    m_dLootTimer = 0.0;
    return;
  }
  // The default attack is ordered whenever the hero stands ready. In state 4 it is repeated only
  // after more than 4 seconds, and in state 5 the class skills are tried instead. The timer is
  // zeroed in all other cases, so it measures an unbroken stay in state 4.
  if (IsReady(pHero)) {
    AttackTarget(pHero->GetDefaultAttackSkill(), pMonster);
    m_dAttackTimer = 0.0;
  } else if (static_cast<DWORD>(pHero->m_eState) == 4) {
    m_dAttackTimer += dt;
    if (m_dAttackTimer > msc_dAttackRepeat) {
      AttackTarget(pHero->GetDefaultAttackSkill(), pMonster);
      m_dAttackTimer = 0.0;
    }
  } else if (static_cast<DWORD>(pHero->m_eState) == 5) {
    UseClassSkills();
    m_dAttackTimer = 0.0;
  } else {
    m_dAttackTimer = 0.0;
  }
}

void CVLMClient_AutoFight::KeepSelfBuff() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  const BYTE byClass = pHero->SubSort();
  // Only classes 0 and 1 have a self-buff here, taken from column 3; an empty column or a missing
  // skill row ends the call.
  if (byClass != 0 && byClass != 1) return;
  const DWORD dwSkill = ColumnSkill(3);
  const CVLMCommon_Table_Skill* pRow = dwSkill != 0 ? CVLMCommon::m_TableSkillMgr.Query(dwSkill) : nullptr;
  if (pRow == nullptr) return;
  const BYTE byGroup = CVLMCommon_Buff::Group(FirstParam(pRow));
  // The check goes by buff group, so another buff of the same group also prevents a new cast. A
  // cast that fails is simply tried again at the next period.
  if (!g_Global.m_Buffer.HasBuffGroup(pHero, byGroup)) pHero->H_Attack(dwSkill, nullptr, nullptr, 0, 0);
}

void CVLMClient_AutoFight::Process(double dt) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || pHero->m_bAutoFight == 0) return;
  if (pHero->IsDead()) {
    Stop();
    return;
  }
  // Potions are handled before the step and independently of it, so they are also used while the
  // hero walks or picks up loot.
  m_dPotionTimer += dt;
  if (m_dPotionTimer > msc_dPotionPeriod) {
    UsePotions();
    m_dPotionTimer = 0.0;
  }
  // The hold is cut off at exactly 0, the value at which Choose allows the handover.
  if (m_dHoldTimer > 0.0) m_dHoldTimer = m_dHoldTimer > dt ? m_dHoldTimer - dt : 0.0;
  switch (m_byState) {
    case STATE_START:
      // The loop opens with loot, so items already lying around are fetched before the first
      // monster is chosen.
      m_dLootTimer = msc_dFirstLootWait;
      m_byState = STATE_LOOT;
      break;
    case STATE_CHOOSE:
      Choose();
      if (pHero->m_bAutoFight == 0) return;  // handed over to the walk to the quest NPC
      break;
    case STATE_FIGHT: Fight(dt); break;
    case STATE_LOOT:
      m_dLootTimer += dt;
      if (m_dLootTimer > msc_dLootWait) {
        m_dLootTimer = 0.0;
        NextLoot();
      }
      break;
    case STATE_PICKING:
      // Standing ready while the item still exists means the walk ended without picking it up, so
      // it is ordered again. Once the item is gone, whoever took it, the loop moves on.
      if (IsReady(pHero)) {
        if (g_Global.FindMapItem(pHero->m_dwWalkToItem) != nullptr) WalkToItem(pHero->m_dwWalkToItem);
        else m_byState = STATE_PICKED;
      }
      break;
    case STATE_PICKED:
      m_dPickTimer += dt;
      if (m_dPickTimer > msc_dPickPause) {
        m_dPickTimer = 0.0;
        NextLoot();
      }
      break;
    case STATE_RANGE:
      // With a range of 10, a hero 10.5 from the centre is sent back, while one at exactly 10 goes
      // on to choose a target.
      if (pHero->Dist(&m_vCentre) > GetRange()) {
        GoToCentre();
        m_byState = STATE_RETURN;
      } else {
        m_byState = STATE_CHOOSE;
      }
      break;
    case STATE_RETURN:
      // The distance is looked at only once the hero stands ready, so a return walk is not cut
      // short at the edge of the range. If it ended too far out, it is ordered again.
      if (IsReady(pHero)) {
        if (GetRange() > pHero->Dist(&m_vCentre)) m_byState = STATE_CHOOSE;
        else GoToCentre();
      }
      break;
    default: break;
  }
  // The self-buff comes after the step, so a handover to the quest walk, which returns above,
  // skips it.
  m_dBuffTimer += dt;
  if (m_dBuffTimer > msc_dBuffPeriod) {
    m_dBuffTimer = 0.0;
    KeepSelfBuff();
  }
}

// ---- automatic collecting ----

void CVLMClient_AutoCollection::Arm(DWORD dwQuest) {
  // Process does nothing in STATE_ARMED; gathering begins only once the state has been moved to
  // STATE_SEEKING.
  m_dwQuest = dwQuest;
  m_dwState = STATE_ARMED;
}

void CVLMClient_AutoCollection::Stop() {
  // The target has to be looked up before its id is cleared. The selection is dropped only if it
  // is still this NPC, so a target the player has chosen since then is kept.
  CVLMClient_NPC* pNpc = m_dwTarget != 0 ? g_Global.FindNPC(m_dwTarget) : nullptr;
  if (pNpc != nullptr && g_Global.m_dwSelectType == pNpc->GetTypeID() && g_Global.m_dwSelectID == pNpc->m_dwID) {
    g_Global.SetSelectTarget(0, 0);
  }
  m_dwQuest = 0;
  m_dwTarget = 0;
  m_dwState = STATE_OFF;
  if (CVLMClient_GUI_SceneEffect* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pSceneEffect) pWnd->StopCollectEffect();
}

void CVLMClient_AutoCollection::StopIfTask(DWORD dwQuest) {
  // Collecting for a different quest goes on undisturbed.
  if (dwQuest == m_dwQuest) Stop();
}

CVLMClient_NPC* CVLMClient_AutoCollection::FindNearest() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return nullptr;
  const D3DXVECTOR3 home = pHero->GetPos();
  CVLMClient_NPC* pBest = nullptr;
  float fBest = 0.0f;
  for (auto& entry : g_Global.m_NPCs) {
    CVLMClient_NPC* pNpc = entry.second;
    // Candidates are living NPCs of sub-sort 3 whose m_bInteract is not 0; the gathering step uses
    // the same flag to notice that its target is spent.
    if (pNpc == nullptr || pNpc->SubSort() != 3 || pNpc->IsDead() || pNpc->m_bInteract == 0) continue;
    const float f = Horizontal(home, pNpc->GetPos());
    if (f < msc_fSearchRadius && (pBest == nullptr || f < fBest)) {
      pBest = pNpc;
      fBest = f;
    }
  }
  return pBest;
}

void CVLMClient_AutoCollection::Process(double dt) {
  (void)dt;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  if (m_dwState == STATE_SEEKING) {
    if (CVLMClient_NPC* pNpc = FindNearest()) {
      pHero->H_Attack(CVLMClient_Hero::msc_dwCollectSkill, pNpc, nullptr, 0, 1);
      m_dwState = STATE_GATHERING;
      // The id kept here is what the gathering step watches and what Stop compares with the
      // selection.
      m_dwTarget = pNpc->m_dwID;
      g_Global.SetSelectTarget(pNpc->GetTypeID(), pNpc->m_dwID);
    }
  } else if (m_dwState == STATE_GATHERING) {
    CVLMClient_NPC* pNpc = g_Global.FindNPC(m_dwTarget);
    // A target that is gone, dead or spent sends the state back to seeking while the quest id
    // stays, so the next call looks for another one. The cycle runs until Stop.
    if (pNpc == nullptr || pNpc->IsDead() || pNpc->m_bInteract == 0) {
      m_dwState = STATE_SEEKING;
      m_dwTarget = 0;
    }
  }
}
