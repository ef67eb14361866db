/*
 * Builds an NPC from its table rows and then keeps its attached models in step with it. Create
 * picks the base and resource rows and derives scale, name, seat models and skill play from them.
 * Process runs the core step first, then places the extra model and the occupied seat models from
 * the resulting position, state and action window, so the attached parts follow the body. The
 * wandering pause and the extra body share the state time, which PlayAction restarts. Entering the
 * dying state plays the death sound and effect before the core takes over the new state.
 */
#include "VLMClient_NPC.h"

#include <cmath>
#include <cstdio>

#include "RXKernel_Memory.h"
#include "RXSound_WAV_Sound.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Skill_Play.h"
#include "VLMClient_Skill_PlayParam.h"
#include "VLMClient_Table_Actions.h"
#include "VLMClient_Table_ActorModels.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_MapNPCMgr.h"

namespace {

// The maps whose monsters show their extra body larger, and by how much.
constexpr DWORD kMapDouble = 20044;
constexpr DWORD kMapLarger = 20046;

// A lone "." in a model column means no model, just like an empty cell.
bool HasModel(const std::wstring& strModel) { return !strModel.empty() && strModel != L"."; }

}  // namespace

CVLMClient_NPC::CVLMClient_NPC()
    : m_bShowMark(0), m_pExtraModel(nullptr), m_pSkillPlay(nullptr), m_nSeatResID(0), m_dwSeatFirst(0),
      m_dwSeatLast(0), m_nOwnerID(0), m_bWander(0), m_bPausing(0), m_fPauseTimer(0.0), m_bExtraBody(0),
      m_bDirectionSet(0), m_fPathValue(0.0f), m_bTablePlaced(0), m_fPhase(0.0f) {}

// A non-zero look type selects the base row, otherwise the NPC's own type does. With look 0, type
// 500 and resource 0, the row of 500 supplies both the name and the resource id.
int CVLMClient_NPC::Create(DWORD dwTypeID, DWORD dwID, DWORD dwLookTypeID, DWORD dwResID) {
  m_dwNPCTypeID = dwLookTypeID;
  const CVLMClient_Table_NPC* pBase =
      g_Global.m_TableNPCMgr.Query(static_cast<int>(dwLookTypeID != 0 ? dwLookTypeID : dwTypeID));
  // The condition covers both tests: an explicit resource id wins, and without a base row the
  // given value is stored even when it is 0.
  m_dwResID = dwResID != 0 || pBase == nullptr ? dwResID : static_cast<DWORD>(pBase->m_nMountID);
  const int nResult = Create(dwTypeID, dwID);
  m_strName = pBase != nullptr ? pBase->m_wstrName : std::wstring();

  if (pBase != nullptr && pBase->m_nBoardEffect != -1) m_Board.PlayEffect(static_cast<DWORD>(pBase->m_nBoardEffect));
  if (dwLookTypeID == 202005 || dwLookTypeID == 202006) m_Board.PlayEffect(280);

  const CVLMClient_Table_NPCRes* pRes = g_Global.m_TableNPCResMgr.Query(static_cast<int>(m_dwResID));
  if (pRes != nullptr && HasModel(pRes->m_wstrModel)) {
    DeleteObj(m_pPart[0]);
    const wchar_t* anims[1] = {pRes->m_wstrModel.c_str()};
    SetPartModel(0, NewObj(pRes->m_wstrModel.c_str(), anims, 1));
    const DWORD dwMap = g_Global.m_Map.m_dwMapID;
    const bool bMonster = SubSort() == 1;
    // The special-monster test comes first, so such a monster takes its elite scale on the two
    // enlarging maps as well. Otherwise a sub-sort 1 monster with a row scale of 1.0 gets 1.8 on
    // map 20044, where its name is also blanked, and 1.6 on map 20046.
    if (g_Global.m_TableSpecialMonsterMgr.Query(static_cast<int>(dwTypeID)) != nullptr) {
      SetScale(pRes->m_fEliteScale);
      m_strName = L"精英" + m_strName;
    } else if (dwMap == kMapDouble && bMonster) {
      m_strName.clear();
      SetScale(pRes->m_fScale * 1.8f);
    } else if (dwMap == kMapLarger && bMonster) {
      SetScale(pRes->m_fScale * 1.6f);
    } else {
      SetScale(pRes->m_fScale);
    }
  }
  if (pRes != nullptr) {
    // The table holds degrees and the factor is pi / 180, so 90 becomes about 1.571 radians.
    m_fDirOffset = pRes->m_fDirOffset * 0.017453292f;
    m_strDeathEffect = pRes->m_wstrExtra;
    m_dwAlignMode = static_cast<DWORD>(pRes->m_nAlign);
    m_fPickScale = pRes->m_fPickScale;
  }
  if (pBase != nullptr) {
    m_dPauseInterval = pBase->m_dPauseInterval;
    m_bExtraBody = pBase->m_nShowModel2;
    // The random angle covers about half a turn. If the map's NPC table has a row for this type,
    // the first Process step that finds it replaces the angle.
    if (pBase->m_nRandomDir != 0) SetDir(static_cast<float>(CVLMCommon::m_Random.Die(0.0, 3.14)));
  }

  // The vehicle's seat models: the resource id its row names, eight models of that row's file.
  if (dwTypeID == msc_dwVehicleType && pRes != nullptr) {
    m_nSeatResID = _wtoi(pRes->m_wstrModel2.c_str());
    const CVLMClient_Table_NPCRes* pSeat = g_Global.m_TableNPCResMgr.Query(m_nSeatResID);
    // The emptiness test keeps a repeated Create from adding eight more models to the list.
    if (pSeat != nullptr && m_SeatModels.empty()) {
      for (int i = 0; i < 8; ++i) {
        CVLMClient_Core_3DObj* pModel = NewObj();
        if (pModel == nullptr) continue;
        pModel->Create(pSeat->m_wstrModel.c_str(), pSeat->m_wstrModel.c_str(), 1);
        m_SeatModels.push_back(pModel);
      }
    }
  }

  D3DXVECTOR3 vOffset(0.0f, 0.0f, 0.0f);
  if (m_pSkillPlay == nullptr && g_Global.m_TableSkillPlay.GetItemEffect(dwTypeID, vOffset) != nullptr) {
    CVLMClient_Skill_PlayParam param;
    param.dwKind = CVLMClient_Skill_PlayParam::KIND_ITEM;
    param.dwID = dwTypeID;
    param.dwCasterTypeID = dwTypeID;
    param.dwCasterID = dwID;
    m_pSkillPlay = RX_NEW(CVLMClient_Skill_Play, 1);
    // A play that fails to initialise is dropped at once, so a non-null m_pSkillPlay is one whose
    // Init succeeded.
    if (m_pSkillPlay != nullptr && !m_pSkillPlay->Init(param)) {
      RX_DELETE(m_pSkillPlay);
      m_pSkillPlay = nullptr;
    }
  }

  if (dwTypeID == 201020 || dwTypeID == 205205) m_bShowMark = 1;
  if (dwTypeID == 203089) SetState(static_cast<STATE>(10));
  return nResult;
}

CVLMClient_NPC::~CVLMClient_NPC() {
  DeleteObj(m_pExtraModel);
  m_pExtraModel = nullptr;
  for (CVLMClient_Core_3DObj*& pSeat : m_SeatModels) {
    DeleteObj(pSeat);
    pSeat = nullptr;
  }
  m_SeatModels.clear();
  if (m_pSkillPlay != nullptr) RX_DELETE(m_pSkillPlay);
  m_pSkillPlay = nullptr;
}

bool CVLMClient_NPC::SetState(STATE eState) {
  // IsDead has to be asked before the core takes the new state, while it still answers for the
  // state being left; this keeps a repeated request from playing the death again.
  if (eState == STATE_DYING && !IsDead()) OnDeath();
  return CVLMClient_Core_NPC::SetState(eState);
}

void CVLMClient_NPC::OnDeath() {
  const D3DXVECTOR3 vPos = GetPos();
  const CVLMClient_Table_NPCRes* pRes = g_Global.m_TableNPCResMgr.Query(static_cast<int>(m_dwResID));
  if (pRes != nullptr && !pRes->m_wstrDieSound.empty()) {
    CRXSound_WAV_Sound* pSound = g_Global.m_SoundMgr.CreateWaveSound(pRes->m_wstrDieSound, 0, 1);
    // The height is passed as 0, so the NPC's own y plays no part in where the sound is placed.
    if (pSound != nullptr) pSound->Set3DPosition(vPos.x, 0.0f, vPos.z, pRes->m_fSoundRadius);
  }
  if (!m_strDeathEffect.empty()) {
    m_bShow[1] = 0;  // the effect takes the body's place
    g_Global.m_SceneMgr.AddNormalEffect(m_strDeathEffect, &vPos, 0.0f);
  }
}

void CVLMClient_NPC::ProcessState(double dt) {
  CVLMClient_Core_NPC::ProcessState(dt);
  if (m_bWander == 0) return;
  // Walking alternates between two phases timed by m_fPauseTimer, which PlayAction sets back to 0
  // at each switch. A pause lasts as long as the action being played; the walk lasts m_dNextPause,
  // drawn when the preceding pause began. If 3.0 is drawn, the walk after that pause runs for 3.0
  // before action 5 starts again.
  if (m_eState == STATE_WALK) {
    if (m_bPausing != 0) {
      if (ActionLength() <= m_fPauseTimer) {
        m_bPausing = 0;
        PlayAction(1);
      }
    } else if (m_dNextPause <= m_fPauseTimer) {
      m_bPausing = 1;
      // The interval comes from the tables: a bad one gives pauses at once.
      const double dMax = m_dPauseInterval;
      m_dNextPause = std::isfinite(dMax) && dMax > 0.0 ? CVLMCommon::m_Random.Die(0.0, dMax) : 0.0;
      PlayAction(5);
    }
  }
  // The timer also runs outside the walking state, so time spent standing counts towards the next
  // pause.
  m_fPauseTimer += dt;
}

// The timers restart before the row is looked up, so the wandering cycle goes on even when the
// action number is out of range or the resource has no action row. The range test must stay ahead
// of the array access.
void CVLMClient_NPC::PlayAction(DWORD dwAction) {
  m_fPauseTimer = 0.0;
  m_dStateTime = 0.0;
  if (dwAction >= CVLMClient_Table_NPCAction::msc_dwActions) return;
  const CVLMClient_Table_NPCAction* pRow = g_Global.m_TableNPCActionMgr.Query(static_cast<int>(m_dwResID));
  if (pRow == nullptr) return;
  const CVLMClient_Table_NPCAction::FRAMES& frames = pRow->m_Frames[dwAction];
  SetAction(static_cast<DWORD>(frames.first), static_cast<DWORD>(frames.second), 0.1);
}

void CVLMClient_NPC::SetAction(DWORD dwFirst, DWORD dwLast, double dBlend) {
  // The extra body plays the same frame window in Process, so it needs the same blend time to
  // change over together with the main body.
  if (m_pExtraModel != nullptr) m_pExtraModel->SetMerge(dBlend);
  CVLMClient_Core_NPC::SetAction(dwFirst, dwLast, dBlend);
}

// The caller must make sure that no extra model exists, because the pointer is overwritten without
// a release. It stays null when the row has no second model, which Process tests before each use.
void CVLMClient_NPC::CreateExtraModel(const CVLMClient_Table_NPCRes* pRes) {
  if (pRes == nullptr || !HasModel(pRes->m_wstrModel2)) return;
  m_pExtraModel = NewObj();
  if (m_pExtraModel != nullptr) m_pExtraModel->Create(pRes->m_wstrModel2.c_str(), pRes->m_wstrModel2.c_str(), 1);
}

void CVLMClient_NPC::PlaceModel(CVLMClient_Core_3DObj* pModel, float fDir) {
  const D3DXVECTOR3& vPos = GetPos();
  pModel->SetPos(vPos.x, vPos.y, vPos.z);
  D3DXVECTOR3 vUp(0.0f, 1.0f, 0.0f);
  // The ground's tilt is taken unless the scene surface lies 1 unit or more below the terrain.
  // With terrain at 10, a surface at 9.5 tilts the model, while one at 8 leaves it upright.
  if ((m_dwAlignMode == 1 || m_dwAlignMode == 2) &&
      SceneHeight(vPos.x, vPos.z, vPos.y) + 1.0f > g_Global.m_Map.GetGroundHeight(vPos.x, vPos.z)) {
    g_Global.m_Map.GetGroundNormal(&vUp, vPos.x, vPos.z);
  }
  pModel->SetNormal(vUp);
  pModel->SetAlignMode(m_dwAlignMode);
  pModel->SetDir(fDir);
}

int CVLMClient_NPC::Process(double dt, float* pDistance) {
  // The lookup is repeated until a row is found and then stops, so later turns of the NPC are not
  // overwritten.
  if (m_bDirectionSet == 0) {
    if (const CVLMCommon_Table_MapNPC* pRow = CVLMCommon::m_TableMapNPCMgr.Query(g_Global.m_Map.m_dwMapID, m_dwTypeID)) {
      SetDir(pRow->m_fValue);
      m_bDirectionSet = 1;
    }
  }
  const int nResult = CVLMClient_Core_NPC::Process(dt, pDistance);
  const CVLMClient_Table_NPCRes* pRes = g_Global.m_TableNPCResMgr.Query(static_cast<int>(m_dwResID));
  const uint8_t bySubSort = SubSort();
  if (bySubSort == 3 || bySubSort == 7) {
    // The mark model.
    const bool bWanted = (m_bShowMark != 0 || bySubSort == 7) && !IsDead();
    // Death or a cleared mark flag frees the model here. The board is refreshed only when the mark
    // appears or goes, not at each step.
    if (!bWanted) {
      if (m_pExtraModel != nullptr) {
        DeleteObj(m_pExtraModel);
        m_pExtraModel = nullptr;
        m_Board.Refresh();
      }
    } else {
      if (m_pExtraModel == nullptr) {
        CreateExtraModel(pRes);
        if (m_pExtraModel != nullptr) m_Board.Refresh();
      }
      if (m_pExtraModel != nullptr) {
        PlaceModel(m_pExtraModel, GetDir());
        // The mark loops its whole animation on the total time, independent of the NPC's action;
        // the second body below follows the action's frames and state time instead.
        m_pExtraModel->Process(m_dTotalTime, static_cast<int>(msc_dwWholeAnim), static_cast<int>(msc_dwWholeAnim));
      }
    }
  } else if (m_dwTypeID != msc_dwVehicleType) {
    // The second body, playing the NPC's own action.
    if (m_bExtraBody != 0 && m_pExtraModel == nullptr) CreateExtraModel(pRes);
    if (m_pExtraModel != nullptr) {
      PlaceModel(m_pExtraModel, GetDir() + m_fDirOffset);
      if (pRes != nullptr) {
        float fScale = pRes->m_fScale;
        if (bySubSort == 1 && g_Global.m_Map.m_dwMapID == kMapDouble) fScale *= 2.0f;
        if (bySubSort == 1 && g_Global.m_Map.m_dwMapID == kMapLarger) fScale *= 1.8f;
        m_pExtraModel->SetScale(fScale);
      }
      // The current step is taken back off the state time, with 0 as the floor: 0.50 with a step
      // of 0.02 gives 0.48, and 0.01 gives 0.
      const double dTime = m_dStateTime - dt > 0.0 ? m_dStateTime - dt : 0.0;
      m_pExtraModel->Process(dTime, static_cast<int>(m_dwActionFirst), static_cast<int>(m_dwActionLast));
    }
  }
  if (m_dwTypeID == msc_dwVehicleType && !m_SeatModels.empty()) {
    if (const CVLMClient_Table_NPCAction* pRow = g_Global.m_TableNPCActionMgr.Query(m_nSeatResID)) {
      const CVLMClient_Table_NPCAction::FRAMES& w = pRow->m_Frames[m_eState == STATE_WALK ? 1 : 0];
      const DWORD dwFirst = static_cast<DWORD>(w.first), dwLast = static_cast<DWORD>(w.second);
      // The blend starts only when the frame window changes; setting it at each step would keep
      // restarting it.
      if (dwFirst != m_dwSeatFirst || dwLast != m_dwSeatLast) {
        m_dwSeatFirst = dwFirst;
        m_dwSeatLast = dwLast;
        for (CVLMClient_Core_3DObj* pSeat : m_SeatModels) {
          if (pSeat != nullptr) pSeat->SetMerge(0.1);
        }
      }
    }
    for (size_t i = 0; i < m_SeatModels.size(); ++i) {
      CVLMClient_Core_3DObj* pSeat = m_SeatModels[i];
      if (pSeat == nullptr || !IsSeatTaken(i)) continue;
      char szBone[32];
      // The bone number is the seat number, so model 0 uses "test_09" and model 7 uses "test_16".
      std::snprintf(szBone, sizeof szBone, "test_%02u", static_cast<unsigned>(i + msc_dwFirstSeat));
      // The NPC's position is the starting value, which stays in place if GetBonePos writes
      // nothing.
      D3DXVECTOR3 vBone = GetPos();
      GetBonePos(szBone, &vBone);
      pSeat->SetPos(vBone.x, vBone.y, vBone.z);
      pSeat->SetDir(GetDir());
      pSeat->Process(m_dStateTime, static_cast<int>(m_dwSeatFirst), static_cast<int>(m_dwSeatLast));
    }
  }
  // A dead NPC's play is neither advanced nor drawn, but it is kept until the destructor frees it.
  if (m_pSkillPlay != nullptr && !IsDead()) m_pSkillPlay->Process(dt);
  return nResult;
}

bool CVLMClient_NPC::IsSeatTaken(size_t nModel) const {
  const size_t nSeat = nModel + msc_dwFirstSeat;
  // The map is keyed by int, so an index whose seat number would not fit is refused before the
  // cast.
  if (nSeat > 0x7fffffffu) return false;
  return m_Seats.count(static_cast<int>(nSeat)) != 0;
}

void CVLMClient_NPC::DrawSeats() {
  if (m_dwTypeID != msc_dwVehicleType) return;
  for (size_t i = 0; i < m_SeatModels.size(); ++i) {
    if (m_SeatModels[i] != nullptr && IsSeatTaken(i)) m_SeatModels[i]->Draw();
  }
}

void CVLMClient_NPC::Draw() {
  if (m_pExtraModel != nullptr) m_pExtraModel->Draw();
  DrawSeats();
  CVLMClient_Core_NPC::Draw();
  if (g_Global.m_bReflectPass == 0 && m_pSkillPlay != nullptr && !IsDead()) m_pSkillPlay->Draw();
}

void CVLMClient_NPC::DrawPass2() {
  CVLMClient_Core_NPC::DrawPass2();
  DrawSeats();
}

void CVLMClient_NPC::AddSeat(DWORD dwSeat, DWORD dwPlayerID) {
  m_Seats.emplace(static_cast<int>(dwSeat), static_cast<int>(dwPlayerID));
}

// Seats are searched in ascending order and one entry at most is removed: a player held on seats 9
// and 12 loses 9. The return must follow the erase, because the iterator is no longer valid.
void CVLMClient_NPC::RemoveSeatOf(DWORD dwPlayerID) {
  for (auto it = m_Seats.begin(); it != m_Seats.end(); ++it) {
    if (static_cast<DWORD>(it->second) == dwPlayerID) {
      m_Seats.erase(it);
      return;
    }
  }
}

// A base row with m_nKeepAttacker 0 makes the NPC visible to everyone, whoever owns it. A missing
// row falls through to the owner tests, and an owned NPC is hidden while there is no hero.
int CVLMClient_NPC::IsShownToHero() {
  const CVLMClient_Table_NPC* pBase = g_Global.m_TableNPCMgr.Query(static_cast<int>(m_dwTypeID));
  if (pBase != nullptr && pBase->m_nKeepAttacker == 0) return 1;
  if (m_nOwnerID == 0) return 1;
  const DWORD dwOwner = static_cast<DWORD>(m_nOwnerID);
  const CVLMClient_Core_Animal* pHero = g_Global.m_pHero;
  if (pHero != nullptr && pHero->m_dwID == dwOwner) return 1;
  return g_Global.m_pHero != nullptr && g_Global.m_pHero->m_Team.GetMember(dwOwner) != nullptr ? 1 : 0;
}

std::wstring CVLMClient_NPC::GetOwnerName() {
  // Only a positive owner id is looked up; other values and an owner who is not found give the
  // same fallback text.
  CVLMClient_Player* owner = m_nOwnerID > 0 ? g_Global.FindPlayer(static_cast<DWORD>(m_nOwnerID)) : nullptr;
  return owner != nullptr ? owner->m_strName : std::wstring(L"未知");
}
