/*
 * Adds the game rules of the local player on top of the path, follow and attack layer. The frame
 * step settles timers, the next attack target, item pick-up and cooldowns first, and then hands
 * over to the base step, which chases, casts and walks with what was decided. Skills live in the
 * active soul's cooldown map, so that soul must be current before levels or skills are set;
 * SetRole and RebuildRole keep this order. Status bits, the cast lock and the pending attack
 * together decide whether Go may start a walk.
 */
#include "VLMClient_Hero.h"

#include <tinyxml.h>

#include <cmath>
#include <cstring>

#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "RXSound_Mgr.h"
#include "RXSound_WAV_Sound.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_NPC.h"
#include "VLMClient_MapItem.h"
#include "VLMClient_Item.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillLearn.h"
#include "VLMCommon_Table_SkillLearnMgr.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "tz_xml.h"
#include "tzp_text.h"
#include "VLMClient_GUI_4In1.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Skill.h"
#include "VLMClient_GUI_DanYao.h"
#include "VLMClient_GUI_EquipQiangHuaMove.h"
#include "VLMClient_GUI_SceneEffect.h"
#include "VLMClient_GUI_Shop.h"
#include "VLMClient_GUI_StandIn.h"
#include "VLMClient_GUI_Storage.h"
#include "VLMClient_GUI_DeadMsgBox.h"

namespace {

const wchar_t kMarkerPath[] = L"skill/player/buffer/自动打怪中/自动打怪中";

// The soul entry of a role record that the record's soul index names; null past the souls.
CYuanShen2Client* SoulEntry(CPlayer2Client* pRole, DWORD dwIndex) {
  // A null role is accepted, so callers can pass the result of FindPlayer straight in; a non-null
  // entry then also proves that the role exists.
  if (pRole == nullptr || dwIndex >= CPlayer2Client::msc_dwYuanShenCount) return nullptr;
  return &pRole->m_YuanShen[dwIndex];
}

// The type id of the other sex of a player type (sex digit 1 <-> 2); others unchanged.
DWORD OtherSex(DWORD dwTypeID) {
  // The two sexes of a class have neighbouring type ids, so a step of one switches between them,
  // and applying it twice gives the first id back.
  switch (CVLMCommon_Player::GetSex(dwTypeID)) {
    case CVLMCommon_Player::INDEX_1: return dwTypeID + 1;
    case CVLMCommon_Player::INDEX_2: return dwTypeID - 1;
    default: return dwTypeID;
  }
}

bool HaveNetWork() { return g_Global.HaveNetWork() != 0; }

// A client text of the text table to the rolling notice.
void RollingTextByID(DWORD dwTextID) {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  // Without a table row or a rolling window the notice is silently dropped.
  if (pRow != nullptr && pRolling != nullptr) pRolling->AddText(pRow->m_wstrText, static_cast<BYTE>(pRow->m_nKind), 1);
}

}  // namespace

void VLMClient_HeroFreeItem(CVLMClient_Item* pItem) { CVLMClient_Core_Global::DeleteClientItem(pItem); }

CVLMClient_Hero::CVLMClient_Hero()
    : m_pAutoFightMarker(nullptr), m_bMarkerShown(1), m_dwSpecialSkill(0), m_dMarkerClock(0.0),
      m_dwWalkToItem(0), m_bPKRequest(0), m_vRemembered(0.0f, 0.0f, 0.0f), m_pAmbientSound(nullptr),
      m_dIdleTime(0.0), m_dwIdleRests(0), m_bCastLock(0), m_dOneSecond(0.0), m_byMoneyTreeUses{0, 0}, m_dwTimedRewardState{4, 4},
      m_bDebugFailure(0), m_bAwardFlag{0, 0}, m_bTint(0), m_bAltDraw(0), m_dwVIPSeconds(0) {}

CVLMClient_Hero::~CVLMClient_Hero() {
  m_dwWalkToItem = 0;
  m_bPKRequest = 0;
  m_bTint = 0;
  m_bCastLock = 0;
  // The sound manager may have freed the sound already, so the pointer is used only after
  // IsValidWav confirms it.
  if (m_pAmbientSound != nullptr && g_Global.m_SoundMgr.IsValidWav(m_pAmbientSound) != 0) m_pAmbientSound->Pause();
  m_pAmbientSound = nullptr;
  if (m_pAutoFightMarker != nullptr) CVLMClient_Core_Animal::DeleteObj(m_pAutoFightMarker);
  m_pAutoFightMarker = nullptr;
}

// ---- skills and levels ----

bool CVLMClient_Hero::AddSkill(uint32_t dwSkillID, double dCD, bool bFlag) {
  // A skill the soul lacks is entered in its map once the shared AddSkill accepts it; for a known
  // skill only the cooldown changes. The result is true in both cases, so it doesn't tell whether
  // the skill was new.
  CVLMClient_YuanShen::CSoul* pSoul = m_YuanShen.GetCurrentSoul();
  if (QuerySkill(dwSkillID) < 0.0 && CVLMCommon_Animal::AddSkill(dwSkillID, dCD, bFlag) && pSoul != nullptr) {
    pSoul->mapSkillCD[dwSkillID] = dCD;
  }
  // The -1 selects the active soul. This also overwrites the cooldown of a skill that was already
  // in the map, which the branch above skips.
  SetSkillCD(dwSkillID, dCD, -1);
  const uint32_t dwIndex = static_cast<uint32_t>(CVLMCommon_Skill::Index(dwSkillID));
  if (dwIndex >= 1000 && dwIndex <= 1003) m_dwSpecialSkill = dwSkillID;
  g_Global.m_GUI_Mgr.m_Chain.m_SkillHelper.SetColumnSkill(dwSkillID, 1);
  return true;
}

void CVLMClient_Hero::OnSkillUsed(uint32_t dwSkillID, bool) {
  // Takes the skill out of the active soul's map altogether: QuerySkill then answers -1 for it and
  // FindSkillByIndex no longer finds it.
  if (CVLMClient_YuanShen::CSoul* pSoul = m_YuanShen.GetCurrentSoul()) pSoul->mapSkillCD.erase(dwSkillID);
}

uint32_t CVLMClient_Hero::FindSkillByIndex(CVLMCommon_Skill::INDEX eIndex) {
  CVLMClient_YuanShen::CSoul* pSoul = m_YuanShen.GetCurrentSoul();
  if (pSoul == nullptr) return 0;
  // The map is keyed by full skill ids, so each key is reduced to its index for the comparison.
  // The first match is returned, and 0 stands for no soul or no such skill.
  for (const auto& entry : pSoul->mapSkillCD) {
    if (CVLMCommon_Skill::Index(entry.first) == eIndex) return entry.first;
  }
  return 0;
}

void CVLMClient_Hero::SetLevel(WORD wLevel) {
  const auto eClass = static_cast<CVLMCommon_Table_SkillLearn::PLAYER_SUBSORT>(SubSort());
  // Walks through each level gained so that no automatic skill is skipped: from 10 to 12 it reads
  // the rows of 11 and 12. An equal or lower level teaches nothing. The counter is a DWORD because
  // a WORD would wrap at 65535 and never pass wLevel.
  for (DWORD L = static_cast<DWORD>(m_wLevel) + 1; L <= wLevel; ++L) {
    const CVLMCommon_Table_SkillLearn::ROWS* pRows =
        CVLMCommon::m_TableSkillLearnMgr.Query(eClass, static_cast<WORD>(L));
    if (pRows == nullptr) continue;
    for (const CVLMCommon_Table_SkillLearn* pRow : *pRows) {
      if (pRow == nullptr || !pRow->m_bAuto) continue;
      // A skill not known yet reports a negative cooldown, which would read as "not learned":
      // it is learned ready.
      const double dCD = QuerySkill(pRow->m_dwSkillID);
      AddSkill(pRow->m_dwSkillID, dCD > 0.0 ? dCD : 0.0, true);
    }
  }
  // Comes last because the loop above needs m_wLevel to still hold the old level; set earlier, the
  // loop would find no levels to go through.
  CVLMClient_Player::SetLevel(wLevel);
}

// ---- states ----

bool CVLMClient_Hero::SetState(STATE eState) {
  const STATE eOld = m_eState;
  // Moving between dying and dead counts as staying down, so the screen effect is taken off only
  // when the hero leaves both states.
  if (eState != eOld && (eOld == STATE_DYING || eOld == STATE_DEAD) && eState != STATE_DYING && eState != STATE_DEAD &&
      m_bShow[1] != 0) {
    g_Global.m_Compositor.SetEffect(1, 0);
  }
  if (eState != eOld && (eState == STATE_DYING || eState == STATE_DEAD)) {
    g_Global.m_Compositor.SetEffect(1, 1);
    // Falling on a map whose row asks for it: the death box offers the ways back, alone.
    const CVLMCommon_Table_Map* pRow = g_Global.m_Map.m_pTableMap;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    if (eOld != STATE_DYING && eOld != STATE_DEAD && pRow != nullptr && pRow->m_bSwitch19 &&
        chain.m_pDeadMsgBox != nullptr) {
      chain.m_pDeadMsgBox->Open();
      chain.HideAll();
    }
  }
  return CVLMClient_Core_Hero::SetState(eState);
}

int CVLMClient_Hero::IsBusy() {
  int nBase = CVLMCommon_Animal::IsBusy();
  // An attack with skill index 1100 doesn't count as busy by itself; the windows and status bits
  // below can still make the hero busy.
  if (m_eState == STATE_ATTACK && static_cast<uint32_t>(CVLMCommon_Skill::Index(m_SkillParam.dwID)) == 1100) nBase = 0;
  // Without a network connection the shared answer is final, and neither windows nor status bits
  // are looked at.
  if (!HaveNetWork() || nBase != 0) return nBase;
  // A shop, the warehouse, the 4-in-1 or the enhancement-transfer window open.
  const CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  for (const CRXGUI_Dialog* pWnd : {static_cast<const CRXGUI_Dialog*>(chain.m_pShop),
                                    static_cast<const CRXGUI_Dialog*>(chain.m_pStorage),
                                    static_cast<const CRXGUI_Dialog*>(chain.m_p4In1),
                                    static_cast<const CRXGUI_Dialog*>(chain.m_pEquipQiangHuaMove)}) {
    if (pWnd != nullptr && pWnd->m_bShow != 0) return 1;
  }
  static const DWORD kBusyBits[] = {2, 3, 6, 7, 9, 10, 11, 12, 13, 14, 15, 18};
  for (DWORD bit : kBusyBits) {
    if (m_StatusBits.Test(bit)) return 1;
  }
  return m_eState == 6 || m_eState == 9 || m_eState == 11 ? 1 : 0;
}

int CVLMClient_Hero::CanMove() {
  // Returning here or at the stop bits leaves m_bCastLock as it was; only a call that gets as far
  // as bit 16 updates it.
  if (CVLMCommon_Animal::CanMove() == 0 || m_eState == 12) return 0;
  static const DWORD kStopBits[] = {2, 4, 8, 12, 18};
  for (DWORD bit : kStopBits) {
    if (m_StatusBits.Test(bit)) return 0;
  }
  if (m_StatusBits.Test(16)) {
    // Remembers that a running attack refused the move. Process starts no follow-up attack while
    // this lock is set, and it is released by a later CanMove call that finds bit 16 clear.
    m_bCastLock = 1;
    return 0;
  }
  m_bCastLock = 0;
  // The base frame step sets m_bAttackPending for skills without a cast time. While one of the
  // skill indexes below is pending, the hero has to stay where it is.
  if (m_bAttackPending != 0) {
    switch (static_cast<uint32_t>(CVLMCommon_Skill::Index(m_SkillParam.dwID))) {
      case 5:
      case 8:
      case 16:
      case 48:
      case 65:
      case 53: return 0;
      default: break;
    }
  }
  return m_bShow[0] != 0 ? 1 : 0;
}

int CVLMClient_Hero::Go(D3DXVECTOR3* pPos) {
  if (pPos == nullptr || CanMove() == 0) return 0;
  // A destination no map holds (from a table or a link) is refused before it is cut to
  // two decimals, which would overflow.
  const float kLimit = 1.0e6f;
  // The finite test is needed because NaN compares false with any limit and would slip through.
  // With the limit at a million, the product with 100 below is at most 100 million, which fits an
  // int.
  if (!std::isfinite(pPos->x) || !std::isfinite(pPos->z) || std::fabs(pPos->x) > kLimit || std::fabs(pPos->z) > kLimit)
    return 0;
  if (CVLMClient_GUI_SceneEffect* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pSceneEffect) pWnd->StopWalkEffect();
  D3DXVECTOR3 dest = *pPos;
  // The cast cuts toward zero: 12.349 becomes 1234 and then 12.34, and -12.349 becomes -12.34. The
  // work is done on a copy, so the caller's point isn't changed.
  dest.x = static_cast<float>(static_cast<int>(dest.x * 100.0f)) / 100.0f;
  dest.z = static_cast<float>(static_cast<int>(dest.z * 100.0f)) / 100.0f;
  return CVLMClient_Core_Hero::Go(&dest);
}

void CVLMClient_Hero::SetBus(DWORD dwBusID, DWORD dwSeat) {
  // Bit 12 is among both the stop bits of CanMove and the busy bits of IsBusy, so a hero on a bus
  // can't walk by itself and counts as busy until a bus id of 0 clears it.
  if (dwBusID != 0) m_StatusBits.Set(12);
  else m_StatusBits.Clear(12);
  CVLMClient_Player::SetBus(dwBusID, dwSeat);
}

void CVLMClient_Hero::StopAction() {
  CancelFollow();
  m_vRemembered = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}

int CVLMClient_Hero::JumpRandom() {
  const int d = CVLMCommon::m_Random.Die(0, 9);
  // Draws of 7 and above choose jump kind 1, the lower ones kind 0. The same kind goes into the
  // message, so the server hears of the jump really made.
  const int nKind = d > 6 ? 1 : 0;
  const int n = Jump(nKind);
  // A refused jump sends no message and plays no sound.
  if (n != 0) {
    CVLMCommon_Msg_GC_Jump msg;
    msg.Fill(m_dwID, static_cast<BYTE>(nKind));
    g_Global.Send(&msg);
    auto it = HeroSounds().find(SOUND_JUMP);
    if (it != HeroSounds().end() && !it->second.strPath.empty()) g_Global.m_SoundMgr.CreateWaveSound(it->second.strPath, 0, 1);
  }
  return n;
}

CVLMCommon_Player::JINGMAI& CVLMClient_Hero::GetJingMai_0() {
  static JINGMAI s_Empty;
  return s_Empty;
}

// ---- the frame ----

void CVLMClient_Hero::ProcessWalkToItem() {
  if (m_dwWalkToItem == 0) return;
  CVLMClient_MapItem* pItem = g_Global.FindMapItem(m_dwWalkToItem);
  // An item that can't be found keeps the target, so the check runs again next frame.
  if (pItem == nullptr) return;
  const float dx = pItem->m_vPos.x - GetPos().x;
  const float dz = pItem->m_vPos.z - GetPos().z;
  // Written as a negated "less than" so that a distance that is not a number also counts as out of
  // reach.
  if (!(std::sqrt(dx * dx + dz * dz) < CVLMCommon::m_TableConfig.m_fValue111)) return;
  if (pItem->m_byState == 1) {
    if (m_Bag.CanAdd(pItem->m_dwTypeID, pItem->m_byCount, pItem->m_byBind) != 0) {
      CVLMCommon_Msg_C2G_PickUpItem msg;
      msg.Fill(pItem->m_dwID);
      g_Global.Send(&msg);
    } else {
      RollingTextByID(1802);
    }
  } else {
    RollingTextByID(1505);
  }
  // Cleared whichever way the attempt ended, so one walk gives one request or one notice and not
  // one in each frame.
  m_dwWalkToItem = 0;
}

int CVLMClient_Hero::Process(double dt, float* pDistance) {
  m_TaskMgr.TickStepTimer(dt);
  m_Guild.ProcessCountdown(dt);
  m_Master.UpdateAura();
  m_JingMai.Update(dt);
  g_Global.m_HeroCopyInfo.Process(dt);
  m_RookieAward.Process(dt);
  // 1: the attacking bit lasts the attack's time.
  if (m_StatusBits.Test(16)) {
    // The test comes before the addition, so the bit outlasts the time by up to a frame. With an
    // attack time of 0.5 and frames of 0.2 the timer reaches 0.2, 0.4 and 0.6, and the fourth
    // frame clears the bit. The base step restarts the timer at 0 when it casts.
    if (m_dAttackTimer >= m_dAttackTime) m_StatusBits.Clear(16);
    m_dAttackTimer += dt;
  }
  // 2: after an attack action the hero keeps attacking its target with the class attack.
  if (static_cast<DWORD>(m_eState) == 14 && m_bCastLock == 0) {
    // Once the walker has stopped, a followed skill other than the class attack is dropped unless
    // it is ready. QuerySkill gives 0 for ready, a positive value while cooling down and -1 when
    // unknown, so both of the latter end it.
    if (m_Walker.m_nStop != 0 && m_dwFollowSkill != 0 && m_dwFollowSkill != GetDefaultAttackSkill() &&
        QuerySkill(m_dwFollowSkill) != 0.0)
      m_dwFollowSkill = 0;
    // A followed skill that is still wanted, or a pending PK request, keeps the automatic attack
    // from replacing it.
    if (m_dwFollowSkill == 0 && m_bPKRequest == 0) {
      CVLMClient_Core_Animal* pTarget = g_Global.FindAnimal(m_SkillParam.dwTargetTypeID, m_SkillParam.dwTargetID);
      // A monster at 0 HP is killed (its death may show later): the attack ends with it.
      const bool bKilled = pTarget != nullptr && pTarget->Sort() == SORT_NPC && pTarget->GetHP() == 0;
      if (pTarget != nullptr && pTarget != this && !pTarget->IsDead() && !bKilled) {
        Follow(pTarget->GetTypeID(), pTarget->m_dwID, GetDefaultAttackSkill());
      } else if (m_SkillParam.dwTargetTypeID != 0 || m_SkillParam.dwTargetID != 0) {
        // Forgetting the target stops this lookup from being repeated each frame for an actor that
        // is gone, dead or the hero itself.
        m_SkillParam = CVLMClient_Skill_PlayParam();
      }
    }
  }
  // 3: a hero left idle rests with the idle skill.
  if ((m_eState == STATE_STAND || m_eState == 10) && !m_StatusBits.Test(2)) {
    m_dIdleTime += dt;
    // Reaching the limit only raises the rest counter and restarts the clock; a frame spent in
    // another state, or with bit 2 set, also starts the wait over.
    if (m_dIdleTime > msc_dIdleLimit) {
      ++m_dwIdleRests;
      m_dIdleTime = 0.0;
    }
  } else {
    m_dIdleTime = 0.0;
  }
  // 4: the walk-to-item target.
  ProcessWalkToItem();
  // 5: a followed actor out of sight ends the follow.
  if (m_dwFollowTypeID != 0) {
    CVLMClient_Core_Animal* pTarget = g_Global.FindAnimal(m_dwFollowTypeID, m_dwFollowID);
    // Only a target that is found but not visible ends the follow here; one that can't be found is
    // left alone by this step.
    if (pTarget != nullptr && pTarget != this && !pTarget->IsVisible()) StopAction();
  }
  // 6: the souls' frame step: the switch cooldown and every skill's cooldown.
  m_YuanShen.ProcessSwitchCD(dt);
  // Runs before the base step, so a cooldown set by a cast in this frame first goes down in the
  // next one.
  m_YuanShen.ProcessSkillCD(dt);
  // 7: the cooldown groups.
  for (double& d : m_dSkillCommonCD) {
    d -= dt;
    if (d <= 0.0) d = 0.0;
  }
  // 8: the networked features' steps.
  if (HaveNetWork()) {
    UpdateHeroSound();
    m_AutoWalk.Process(dt);
    m_AutoFight.Process(dt);
    m_AutoCollection.Process(dt);
    m_EquipJianDing.Update(dt);
    m_DaySign.AddOnlineTime(dt);
    if (m_dwVIPSeconds > 0) {
      m_dOneSecond += dt;
      // A loop and not a single test, so a long frame loses no time: 2.5 gathered seconds take off
      // 2 and leave 0.5 for later frames.
      while (m_dOneSecond >= 1.0 && m_dwVIPSeconds > 0) {
        m_dOneSecond -= 1.0;
        --m_dwVIPSeconds;
      }
    }
  }
  // 9, 10.
  m_dMarkerClock += dt;
  // Kept last so that the follow target, status bits and cooldowns settled above are the ones this
  // frame's chase, cast and walk work with.
  return CVLMClient_Core_Hero::Process(dt, pDistance);
}

void CVLMClient_Hero::Draw() {
  CVLMClient_Core_Hero::Draw();
  // The marker model is made when automatic fighting first runs (a client whose data lacks
  // it reports the missing file only then).
  if (m_bAutoFight != 0 && m_pAutoFightMarker == nullptr) {
    // If no model can be made the pointer stays null, and the next Draw tries again.
    m_pAutoFightMarker = CVLMClient_Core_Animal::NewObj();
    if (m_pAutoFightMarker != nullptr) m_pAutoFightMarker->Create(kMarkerPath, kMarkerPath, 1);
  }
  if (m_bAutoFight != 0 && m_pAutoFightMarker != nullptr) {
    const D3DXVECTOR3& pos = GetPos();
    m_pAutoFightMarker->SetPos(pos.x, pos.y + 3.7f, pos.z);
    // Takes the time gathered since fighting began, not the length of one frame. It advances even
    // while the marker is hidden, so the animation doesn't jump back when it shows again.
    m_pAutoFightMarker->Process(m_dMarkerClock, 0, static_cast<int>(msc_dwWholeAnim));
    if (m_bMarkerShown != 0) m_pAutoFightMarker->Draw();
  } else {
    // Process advances the clock whether or not the hero fights automatically, so it is held at 0
    // here for the next marker to start from its beginning.
    m_dMarkerClock = 0.0;
  }
}

// ---- sounds ----

std::map<int, CVLMClient_Hero::CHeroSound>& CVLMClient_Hero::HeroSounds() {
  static std::map<int, CHeroSound> s_Sounds;
  return s_Sounds;
}

void CVLMClient_Hero::LoadHeroSound() {
  CRXKernel_FileMgr* files = CRXKernel_FileMgr::getSingletonPtr();
  if (files == nullptr) return;
  CRXKernel_File* file = files->Open(L"table/Client/herosound.txt");
  if (file == nullptr) return;
  const DWORD dwSize = file->Size();
  // The extra character keeps the buffer non-empty for a file of size 0; the later resize cuts the
  // text to the bytes really read.
  std::string text(static_cast<size_t>(dwSize) + 1, '\0');
  const DWORD dwRead = dwSize > 0 ? static_cast<DWORD>(file->Read(&text[0], dwSize, 0, 0)) : 0;
  files->Close(&file);
  text.resize(dwRead);
  // Emptied before parsing, so a broken file leaves no sounds, while a missing one leaves the
  // earlier table in place.
  HeroSounds().clear();
  TiXmlDocument doc;
  tz_xml::Limits limits;
  if (tz_xml::Parse(doc, text, limits) != tz_xml::kOk || doc.Error()) return;
  TiXmlElement* pRoot = doc.RootElement();
  if (pRoot == nullptr) return;
  for (TiXmlElement* p = pRoot->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
    if (_stricmp(p->Value(), "Sound") != 0) continue;
    int nType = 0;
    p->QueryIntAttribute("Type", &nType);
    const char* pszPath = p->Attribute("Path");
    CHeroSound sound;
    CRXKernel_String::Ansi2Unicode(pszPath != nullptr ? pszPath : "", sound.strPath);
    sound.pSound = g_Global.m_SoundMgr.CreateWaveSound(sound.strPath, 1, 0);
    // Rows are keyed by Type: a repeated type keeps the last row, and a row without one goes under
    // 0.
    HeroSounds()[nType] = sound;
  }
}

void CVLMClient_Hero::UpdateHeroSound() {
  int nType = SOUND_WALK;
  // A mounted hero uses the sound listed under its mount's resource id; on foot the walking entry
  // applies.
  if (m_bMounted != 0) nType = static_cast<int>(m_Zuoqi.m_dwResID);
  CRXSound_Mgr& mgr = g_Global.m_SoundMgr;
  if (m_pAmbientSound != nullptr && mgr.IsValidWav(m_pAmbientSound) == 0) m_pAmbientSound = nullptr;
  auto it = HeroSounds().find(nType);
  if (it == HeroSounds().end()) {
    StopHeroSound();
    return;
  }
  CRXSound_WAV_Sound* pFound = it->second.pSound != nullptr && mgr.IsValidWav(it->second.pSound) != 0 ? it->second.pSound : nullptr;
  // Getting on or off a mount changes the entry, and the old sound must stop here because its
  // pointer is replaced on the next line.
  if (pFound != m_pAmbientSound && m_pAmbientSound != nullptr) m_pAmbientSound->Stop();
  m_pAmbientSound = pFound;
  m_strSound = it->second.strPath;
  if (m_pAmbientSound == nullptr) return;
  if (m_eState == STATE_WALK) {
    // Asks first whether play was already requested, since this runs every frame and the sound
    // should be started once per walk.
    if (m_pAmbientSound->IsPlayRequested() == 0) m_pAmbientSound->Play();
  } else if (m_pAmbientSound->IsPlayRequested() != 0) {
    m_pAmbientSound->Stop();
  }
}

void CVLMClient_Hero::StopHeroSound() {
  if (m_pAmbientSound != nullptr && g_Global.m_SoundMgr.IsValidWav(m_pAmbientSound) != 0) m_pAmbientSound->Stop();
  m_pAmbientSound = nullptr;
  m_strSound.clear();
}

// ---- the role ----

void CVLMClient_Hero::AddPreviewModel(DWORD dwSoulIndex, DWORD dwTypeID) {
  g_Global.m_GUI_Mgr.m_ModelMgr.AddModelByKind(static_cast<BYTE>(dwSoulIndex), dwTypeID, m_dwID, m_byHair, m_byFace);
}

void CVLMClient_Hero::SetRole(DWORD dwRoleID) {
  CPlayer2Client* pRole = g_Global.m_Login.FindPlayer(dwRoleID);
  CYuanShen2Client* pSoul = pRole != nullptr ? SoulEntry(pRole, pRole->m_byYuanShenIndex) : nullptr;
  if (pSoul == nullptr) return;
  // The soul becomes current before SetLevel, because the skills learned there are written into
  // the active soul's map.
  m_YuanShen.SetCurrent(pSoul, pRole->m_byYuanShenIndex);
  Create(pSoul->m_dwTypeID, dwRoleID);
  // The skill window starts from the class's columns; the skills the levels bring are the
  // hero's set-up, not news.
  CVLMClient_GUI_SkillHelper& helper = g_Global.m_GUI_Mgr.m_Chain.m_SkillHelper;
  // Must come before SetLevel: each skill learned there puts itself into the helper's columns
  // through AddSkill, and a later rebuild would start the columns over.
  helper.Rebuild(pSoul->m_dwTypeID);
  if (helper.m_pSkill != nullptr) helper.m_pSkill->m_bMarkNew = 0;
  SetLevel(pSoul->m_wLevel);
  if (helper.m_pSkill != nullptr) helper.m_pSkill->m_bMarkNew = 1;
  // Zero-filled and one unit longer than msc_dwNameMax, so a name of that full length still ends
  // in a zero.
  WCHAR wszName[CPlayer2Client::msc_dwNameMax + 1] = {};
  std::memcpy(wszName, pRole->m_wszName, sizeof pRole->m_wszName);
  m_strName = tzp::Utf16ToWide(wszName);
  if (g_Global.IsCurServerRestricted() != 0) g_Global.MakeKuaFuName(&m_strName);
  AddPreviewModel(pRole->m_byYuanShenIndex, pSoul->m_dwTypeID);
  m_FengLing.Reset(&m_YuanShen);
  SetDir(D3DX_PI);
}

void CVLMClient_Hero::Rebuild(DWORD dwTypeID) {
  CVLMClient_Player::Rebuild(dwTypeID);
  for (DWORD dwSlot = 0; dwSlot < msc_dwEquipSlots; ++dwSlot) {
    if (CVLMClient_Item* pItem = GetEquipItem(dwSlot)) SetEquipLook(pItem->m_dwTypeID, dwSlot, 0);
  }
  CreateBodyModel();
  CPlayer2Client* pRole = g_Global.m_Login.FindPlayer(m_dwID);
  if (pRole == nullptr) return;
  // The count in the record is capped at the array's size, so a larger value can't lead the loop
  // past the last soul.
  const DWORD dwCount = pRole->m_byYuanShenCount < CPlayer2Client::msc_dwYuanShenCount ? pRole->m_byYuanShenCount
                                                                                        : CPlayer2Client::msc_dwYuanShenCount;
  for (DWORD i = 0; i < dwCount; ++i) {
    CYuanShen2Client& soul = pRole->m_YuanShen[i];
    // The souls follow the hero to its new sex: an entry of the other sex moves over once,
    // an entry already of the hero's sex stays as it is.
    if (CVLMCommon_Player::GetSex(soul.m_dwTypeID) != CVLMCommon_Player::GetSex(dwTypeID)) {
      soul.m_dwTypeID = OtherSex(soul.m_dwTypeID);
    }
    AddPreviewModel(i, soul.m_dwTypeID);
  }
}

void CVLMClient_Hero::RebuildRole(DWORD dwSoulIndex) {
  CPlayer2Client* pRole = g_Global.m_Login.FindPlayer(m_dwID);
  CYuanShen2Client* pSoul = SoulEntry(pRole, dwSoulIndex);
  if (pSoul == nullptr) return;
  // The status bits, tint and name belong to the hero and not to one soul, so they are held across
  // Create and put back afterwards.
  const CStatusBits bits = m_StatusBits;
  const DWORD bTint = m_bTint;
  // The role record and m_YuanShen must name the same soul, since SetRole later picks the soul by
  // the record's index.
  pRole->m_byYuanShenIndex = static_cast<BYTE>(dwSoulIndex);
  m_YuanShen.SetCurrent(pSoul, dwSoulIndex);
  const std::wstring strName = m_strName;
  Create(pSoul->m_dwTypeID, m_dwID);
  m_strName = strName;
  CreateBodyModel();
  SetLevel(pSoul->m_wLevel);
  m_StatusBits = bits;
  m_bTint = bTint;
  if (m_bTint != 0) SetColor(0.5f, 1.0f, 1.0f, 1.0f);
  RefreshSoulLook();
  // Transformations by buffs: the guild battle's (396 for the hero's own guild, else 399),
  // then 26138001's.
  if (const CVLMClient_Buffer::CBuff* pBuff = g_Global.m_Buffer.FindBuff(this, 24928001)) {
    SetTransform(1, pBuff->dwParam2 == m_dwGuildID ? 396 : 399);
  } else if (g_Global.m_Buffer.FindBuff(this, 26138001) != nullptr) {
    SetTransform(1, 588);
  }
  // The preview is added only if this soul has none yet, so switching back and forth doesn't pile
  // up models.
  if (g_Global.m_GUI_Mgr.m_ModelMgr.FindModelByKind(m_dwID, static_cast<BYTE>(dwSoulIndex)) == nullptr) {
    AddPreviewModel(dwSoulIndex, pSoul->m_dwTypeID);
  }
  SetDir(D3DX_PI);
  // The soul's equipment, fate stars, pills, skills and shortcuts shown anew.
  RefreshEquipment();
  RefreshFateStars();
  if (CVLMClient_GUI_DanYao* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pDanYao) pWnd->Refresh();
  RelearnSkills();
  RefreshShortcuts();
}
