/*
 * Adds to the core actor what players and NPCs share: a name board, hit shake, removal fade,
 * equipment looks and head height. Create puts the board into the scene chain and the destructor
 * takes it out again. State changes go through SetState, which can refuse them before the core
 * layer sees them and otherwise keeps the board in step. ProcessMove and Process apply their own
 * effect first and then pass the same dt on to the core. DrawPass2 and GetHeight work from the
 * mount, booth and transformation state found on the actor at the time of the call.
 */
#include "VLMClient_Animal.h"

#include <algorithm>
#include <cmath>

#include "RXGraphics.h"
#include "RXKernel.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_NPC.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Player.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMClient_GUI_Booth.h"

// The fade time must start negative, because Process takes a value of 0 or more as a running fade
// and would remove a new actor after one second.
CVLMClient_Animal::CVLMClient_Animal()
    : m_bBoardSuppressed(0), m_dFadeTime(-1.0), m_dShakeTime(0.0), m_dShakeAmplitude(0.0), m_dwActionPriority(0),
      m_dPauseInterval(0.0), m_dNextPause(0.0) {}

CVLMClient_Animal::~CVLMClient_Animal() { g_Global.m_GUI_Mgr.m_SceneChain.RemoveBoard(m_Board.m_dwID); }

bool CVLMClient_Animal::SetState(STATE eState) {
  const STATE eOld = m_eState;
  const bool bDying = eState == STATE_DYING || eState == STATE_DEAD;
  // A stunned creature only dies.
  if (eOld == STATE_YUN && !bDying) return false;
  // The board is updated before the refusal below, so a repeated STATE_DYING on a player with 0 HP
  // still refreshes the board although the call returns false.
  if (bDying) {
    switch (Sort()) {
      case SORT_NPC:
        m_Board.Show(0);
        break;
      case SORT_PLAYER:
        m_Board.SetDead(1);
        m_Board.Refresh();
        break;
      default:
        break;
    }
  }
  // Hit points must be restored before a revival is requested: with 0 HP, DYING to DEAD passes but
  // DYING to STAND returns false. The board comes back only through STATE_STAND; another state
  // taken with HP left reaches the core without touching it.
  if (eOld == STATE_DYING || eOld == STATE_DEAD) {
    // Dead with no hit points: only lying dead is taken.
    if (m_dwHP == 0 && eState != STATE_DEAD) return false;
    if (eState == STATE_STAND) {
      m_Board.Show(1);
      m_Board.SetDead(0);
      m_Board.Refresh();
    }
  }
  return CVLMClient_Core_Animal::SetState(eState);
}

int CVLMClient_Animal::ProcessMove(double dt, float* pDistance) {
  // The offset is drawn anew on each call while the timer runs. Once it has run out, or the
  // creature is dead, the offset is zeroed so that the model does not stay displaced.
  if (m_dShakeTime > 0.0 && !IsDead()) {
    m_dShakeTime -= dt;
    // The amplitude comes from a skill play's shake track: a range of its size either way.
    double a = std::fabs(m_dShakeAmplitude);
    // fabs keeps the lower bound from exceeding the upper one for a negative amplitude, and a NaN
    // or infinite one becomes 0, which leaves the model in place.
    if (!std::isfinite(a)) a = 0.0;
    m_vModelOffset.x = static_cast<float>(CRXKernel::m_Random.Die(-a, a));
    m_vModelOffset.z = static_cast<float>(CRXKernel::m_Random.Die(-a, a));
  } else {
    m_vModelOffset.x = 0.0f;
    m_vModelOffset.z = 0.0f;
  }
  return CVLMClient_Core_Animal::ProcessMove(dt, pDistance);
}

int CVLMClient_Animal::Create(DWORD dwTypeID, DWORD dwID) {
  const int nResult = CVLMClient_Core_Animal::Create(dwTypeID, dwID);
  // The flag has to be set before this call; setting it later does not take back a board already
  // pushed.
  if (m_bBoardSuppressed == 0) {
    m_Board.SetOwner(this);
    const CVLMClient_Core_Animal* pHero = g_Global.m_pHero;
    // The hero is recognised by type and id together, not by pointer.
    const bool bHero = pHero != nullptr && pHero->m_dwTypeID == m_dwTypeID && pHero->m_dwID == m_dwID;
    g_Global.m_GUI_Mgr.m_SceneChain.PushBoard(&m_Board, bHero ? 0 : 1);
  }
  if (g_Global.m_TablePlayerBaseMgr.Query(static_cast<int>(m_dwTypeID)) != nullptr) CreateBodyModel();
  return nResult;
}

int CVLMClient_Animal::Process(double dt, float* pDistance) {
  // The first colour argument falls from 1 to 0 over one second, for example 0.75 at a fade time
  // of 0.25. After that the id is only queued for removal, since this object is still running and
  // the core step below needs it.
  if (m_dFadeTime >= 0.0) {
    m_dFadeTime += dt;
    if (m_dFadeTime < 1.0) {
      SetColor(static_cast<float>(1.0 - m_dFadeTime), 1.0f, 1.0f, 1.0f);
    } else {
      // Queued again every frame until the frame has removed it.
      switch (Sort()) {
        case SORT_PLAYER:
          g_Global.m_DelPlayerID.Append() = m_dwID;
          break;
        case SORT_NPC:
          g_Global.m_DelNPCID.Append() = m_dwID;
          break;
        default:
          break;
      }
    }
  }
  return CVLMClient_Core_Animal::Process(dt, pDistance);
}

// Equipment with a model for the actor's sex goes to SetEquipPart. An item without a table row, or
// with an empty model name, falls through to the default look. A missing resource row or an item
// that is not equipment returns early and leaves the present look untouched.
void CVLMClient_Animal::SetEquipLook(DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade) {
  if (dwPart >= msc_dwParts) return;
  if (const CVLMCommon_Table_Item* pItem = CVLMCommon::m_TableItemMgr.Query(dwItemTypeID)) {
    const CVLMClient_Table_ItemRes* pRes = g_Global.m_TableItemResMgr.Query(static_cast<int>(pItem->m_dwResID));
    if (pRes == nullptr) return;
    if (CVLMCommon_Item::Sort(dwItemTypeID) != CVLMCommon_Item::SORT_EQUIP) return;
    const bool bMale = CVLMCommon_Player::GetSex(m_dwTypeID) == CVLMCommon_Player::INDEX_1;
    const std::wstring& strModel = bMale ? pRes->m_wstrMale : pRes->m_wstrFemale;
    if (!strModel.empty()) {
      SetEquipPart(dwItemTypeID, dwPart, byGrade);
      return;
    }
  }
  // The default look: the part of the player base row.
  const auto freePart = [this](DWORD dwSlot) {
    DeleteObj(m_pPart[dwSlot]);
    SetPartModel(dwSlot, nullptr);
  };
  const auto freeEffect = [this](DWORD dwSlot) {
    DeleteObj(m_pPartEffect[dwSlot]);
    SetPartEffect(dwSlot, nullptr);
  };
  freeEffect(dwPart);
  // Asking for the default of slot 11 also empties slot 12, the left weapon. Slots 2, 11 and 12
  // emptied here stay bare when no default model is found below.
  if (dwPart == 11) {
    freePart(11);
    freePart(12);
    freeEffect(12);
  } else if (dwPart == 2) {
    freePart(2);
  }
  const int nTypeID = static_cast<int>(m_dwTypeID);
  if (g_Global.m_TablePlayerBaseMgr.Query(nTypeID) == nullptr) return;
  // Actors that are not players look up their default part with hair and face 0.
  BYTE byHair = 0, byFace = 0;
  if (const CVLMClient_Player* pPlayer = AsPlayer()) {
    byHair = pPlayer->m_byHair;
    byFace = pPlayer->m_byFace;
  }
  const CVLMClient_Table_PlayerBaseMgr::CPart* pPart =
      g_Global.m_TablePlayerBaseMgr.QueryPart(nTypeID, static_cast<BYTE>(dwPart), byHair, byFace);
  if (pPart == nullptr || pPart->m_wstrModel.empty()) return;
  LoadPartModel(dwPart, pPart->m_wstrModel.c_str(), pPart->m_wstrAnim, 8);
}

void CVLMClient_Animal::DrawPass2() {
  // The in-view flag says the models were placed and animated this frame.
  if (m_bInView == 0 || !IsVisible() || IsDead()) return;
  if (CRXGraphics* pGraphics = CRXGraphics::getSingletonPtr()) pGraphics->m_bPass2 = 1;
  // A transformation takes precedence over a booth, and either one replaces the whole figure: the
  // return comes even when its model is null, so body, mount and wing are not drawn.
  if (m_dwTransformState != 0) {
    if (m_pTransform != nullptr) m_pTransform->Draw();
    return;
  }
  if (m_StatusBits.Test(2)) {
    if (m_pBooth != nullptr) m_pBooth->Draw();
    return;
  }
  const CVLMClient_Player* pPlayer = Sort() == SORT_PLAYER ? AsPlayer() : nullptr;
  const bool bFashion = pPlayer != nullptr && m_pFashion != nullptr;
  const bool bFashionShown = bFashion && !pPlayer->IsFashionHidden();
  if (bFashionShown) m_pFashion->Draw();
  for (DWORD i = 0; i < msc_dwParts; ++i) {
    CVLMClient_Core_3DObj* pPart = m_pPart[i];
    if (pPart == nullptr) continue;
    // A shown fashion covers the body parts, so these are skipped, while the weapon slots 11 and
    // 12 follow their own flags. Slot 12 needs both flags.
    bool bDraw;
    if (i == 11) {
      bDraw = m_bShowWeapons != 0;
    } else if (i == 12) {
      bDraw = m_bShowWeapons != 0 && m_bShowLeftWeapon != 0;
    } else {
      bDraw = !bFashionShown;
    }
    if (bDraw) pPart->Draw();
  }
  if (m_bMounted != 0) m_Zuoqi.DrawPass2();
  if (m_bShowWing != 0 && m_pWing != nullptr) m_pWing->Draw();
}

void CVLMClient_Animal::CheckPos(float fDistance) {
  while (CVLMCommon_PathCmd_Path* pPath = m_PathCmd.QueryPath()) {
    // The smaller of the two counts keeps the walker within the points actually held. The node is
    // popped only after the walker has been given its points, and without the pop the loop would
    // meet the same node again.
    const uint32_t dwCount = std::min(pPath->m_dwCount, pPath->m_vecPoints.Size());
    m_Walker.ChangePath(dwCount != 0 ? pPath->m_vecPoints.Data() : nullptr, dwCount, pPath->m_fValue);
    m_PathCmd.Pop(pPath);
  }
  m_Walker.CheckPos(fDistance);
}

float CVLMClient_Animal::GetHeight() {
  const int nTypeID = static_cast<int>(m_dwTypeID);
  switch (Sort()) {
    case SORT_PLAYER: {
      const CVLMClient_Table_PlayerBaseMgr::CPlayerBase* pBase = g_Global.m_TablePlayerBaseMgr.Query(nTypeID);
      // Seat heights are added after scaling: a base height of 2 at scale 1.5 with a seat of 1
      // gives 4. The transformation comes last because it replaces the sum; without a resource row
      // the sum stands.
      float fHeight = pBase != nullptr ? m_fScale * pBase->m_fHeight : 0.0f;
      if (m_bMounted != 0 && !m_StatusBits.Test(2)) fHeight += m_Zuoqi.GetSeatHeight();
      if (m_StatusBits.Test(18)) {
        if (CVLMClient_Player* pPartner = g_Global.FindPlayer(m_dwLinkedID)) fHeight += pPartner->m_Zuoqi.GetSeatHeight();
      }
      if (m_dwTransformState == 1) {
        const CVLMClient_Table_NPCRes* pRes = g_Global.m_TableNPCResMgr.Query(static_cast<int>(m_dwTransformResID));
        if (pRes != nullptr) fHeight = pRes->m_fHeight;
      }
      return fHeight;
    }
    case SORT_NPC: {
      const CVLMClient_Core_NPC* pNPC = AsNPC();
      if (pNPC == nullptr) return 0.0f;
      const CVLMClient_Table_NPCRes* pRes = g_Global.m_TableNPCResMgr.Query(static_cast<int>(pNPC->m_dwResID));
      if (pRes == nullptr) return 0.0f;
      return g_Global.m_TableSpecialMonsterMgr.Query(nTypeID) != nullptr ? pRes->m_fEliteHeight : pRes->m_fHeight;
    }
    default:
      return 0.0f;
  }
}
