// The Duohun track.
#include "VLMClient_Skill_DuoHunTrack.h"

#include <climits>
#include <cmath>

#include "RXKernel.h"
#include "RXKernel_Memory.h"
#include "RXSound_Mgr.h"
#include "RXSound_WAV_Sound.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMCommon_Walker.h"

namespace {

// Hides the caster and sends tinted copies of it at the skill's targets, one at a time. Init fills
// the queue of targets; Process takes from its front and calls Send, and the souls that Send makes
// are stepped, drawn and freed until both lists are empty. m_pCurClone is the gate between copies:
// while it is set, no further copy leaves. m_bActive records that the caster was hidden, which
// tells the destructor to show it again.
typedef CVLMCommon_Animal::STATE STATE;
STATE S(int n) { return static_cast<STATE>(n); }

}  // namespace

CVLMClient_Skill_DuohunTrack::CSoul::~CSoul() {
  if (m_pClone != nullptr) RX_DELETE(m_pClone);
  // The effect model comes from NewObj and so goes back through DeleteObj, while the clone was
  // made with RX_NEW and needs RX_DELETE.
  if (m_pObject != nullptr) CVLMClient_Core_Animal::DeleteObj(m_pObject);
}

void CVLMClient_Skill_DuohunTrack::Init(const CVLMClient_Skill_PlayParam& param, int nNodeType,
                                        const CVLMClient_Skill_TrackInfo& info) {
  // The base call comes first because everything read from m_Info below is copied there.
  CVLMClient_Skill_BaseTrack::Init(param, nNodeType, info);
  m_nCasterTypeID = static_cast<int>(param.dwCasterTypeID);
  m_nCasterID = static_cast<int>(param.dwCasterID);
  m_vPoint = param.vTargetPos;
  m_Targets = param.vecHits;
  if (m_Info.m_vecParams.size() >= 1) m_strEffect = m_Info.m_vecParams[0];
  if (m_Info.m_vecParams.size() >= 2) m_strArriveEffect = m_Info.m_vecParams[1];
  // The timer starts full, so the first copy need not wait out an interval.
  m_fInterval = m_fSpawnTimer = ParamReal(2);
  // The strike window is read only when there is a run window too; otherwise both stay at -1.
  if (!m_Info.m_vecRepeat.empty()) {
    m_RunWindow = m_Info.m_vecRepeat[0];
    if (!m_Info.m_vecRepeatW.empty()) m_StrikeWindow = m_Info.m_vecRepeatW[0];
  }
  m_bFirst = 1;
}

bool CVLMClient_Skill_DuohunTrack::Matches() const {
  const DWORD type = static_cast<DWORD>(m_nCasterTypeID);
  // Values 0 to 3 admit only a player of that sub-sort whose index equals m_nMatchSex. Any other
  // value admits creatures only.
  const int match = m_Info.m_nMatch;
  if (match >= 0 && match <= 3) {
    return CVLMCommon_Animal::Sort(type) == CVLMCommon_Animal::SORT_PLAYER && CVLMCommon_Animal::SubSort(type) == match &&
           CVLMCommon_Animal::Index(type) == m_Info.m_nMatchSex;
  }
  return CVLMCommon_Animal::Sort(type) == CVLMCommon_Animal::SORT_NPC;
}

bool CVLMClient_Skill_DuohunTrack::Send(CVLMClient_Core_Animal* pCaster, CVLMClient_Core_Animal* pTarget) {
  CSoul* soul = RX_NEW(CSoul, 1);
  // The target's position is taken once, here. A target that moves on afterwards is not chased,
  // and the arrival effect plays where it stood.
  soul->m_vPos = pTarget->GetPos();
  CVLMClient_Animal* clone = nullptr;
  if (CVLMCommon_Animal::Sort(static_cast<DWORD>(m_nCasterTypeID)) == CVLMCommon_Animal::SORT_PLAYER)
    clone = RX_NEW(CVLMClient_Player, 1);
  else
    clone = RX_NEW(CVLMClient_NPC, 1);
  soul->m_pClone = clone;
  clone->Create(static_cast<DWORD>(m_nCasterTypeID), static_cast<DWORD>(m_nCasterID));
  // Closes the gate: Process sends nothing more until this copy has arrived or been freed.
  m_pCurClone = clone;
  // The caster's look, part by part.
  {
    for (DWORD i = 0; i < CVLMClient_Core_Animal::msc_dwParts; ++i) {
      const CVLMClient_Core_3DObj* part = pCaster->m_pPart[i];
      // A slot the caster leaves empty is skipped, so whatever the clone has there stays.
      if (part == nullptr) continue;
      if (clone->m_pPart[i] != nullptr) CVLMClient_Core_Animal::DeleteObj(clone->m_pPart[i]);
      CVLMClient_Core_3DObj* copy = CVLMClient_Core_Animal::NewObj();
      copy->Create(part->m_strMesh.c_str(), part->m_strAnim.c_str(), 1);
      copy->SetScale(part->m_vScale.x, part->m_vScale.y, part->m_vScale.z);
      clone->SetPartModel(i, copy);
      // Parts 11 and 12 are bound to the right-hand and left-hand weapon bones through the clone's
      // own part slots, so that they move with the copy and not with the caster.
      if (i == 11) copy->BindBone(clone->m_pPart.Data(), L"右手武器");
      if (i == 12) copy->BindBone(clone->m_pPart.Data(), L"左手武器");
    }
  }
  clone->CreateBodyModel();
  clone->m_fScale = pCaster->m_fScale;
  // The run: from three units beside the target to one unit from it, in a random
  // direction.
  D3DXVECTOR3 d(static_cast<float>(CRXKernel::m_Random.Die(-1.0, 1.0)), 0.0f,
                static_cast<float>(CRXKernel::m_Random.Die(-1.0, 1.0)));
  // Both rolls can come out 0, and a zero vector has no direction to normalize.
  if (D3DXVec3Length(&d) == 0.0f) d = D3DXVECTOR3(1.0f, 0.0f, 0.0f);
  D3DXVec3Normalize(&d, &d);
  // With the target at x = 10 and d = (1, 0, 0), the copy starts at 13 and runs to 11. The vector
  // back is that run, (-2, 0, 0), so the heading taken from it faces the target.
  D3DXVECTOR3 start = soul->m_vPos + 3.0f * d;
  D3DXVECTOR3 dest = start - 2.0f * d;
  D3DXVECTOR3 back = -2.0f * d;
  const float heading = CVLMCommon_Walker::Radian(&back);
  clone->m_fSpeed = pCaster->m_fSpeed;
  const float rate = static_cast<float>(m_Info.m_dDelay);
  clone->m_fSpeedRate = rate == 1.0f ? 1.1f : rate;
  clone->SetColor(1.0f, msc_fTintR, msc_fTintG, msc_fTintB);
  if (m_RunWindow.first != -1)
    clone->SetAction(static_cast<DWORD>(m_RunWindow.first), static_cast<DWORD>(m_RunWindow.second), 0.1);
  clone->SetState(S(12));
  // Go is given only the destination, so the copy must already stand at the start point.
  clone->Force2Pos(&start);
  clone->SetDir(heading);
  clone->Go(&dest);
  // The effect that follows it.
  g_Global.m_Effect3DObjMgr.Load(m_strEffect, 1);
  CVLMClient_Core_3DObj* obj = CVLMClient_Core_Animal::NewObj();
  obj->Create(m_strEffect.c_str(), m_strEffect.c_str(), 1);
  obj->SetDir(heading);
  obj->SetPos(start.x, start.y, start.z);
  soul->m_pObject = obj;
  // Process calls Send after its loop over the copies, so this new one gets no step this frame.
  // The two steps of zero length set up the clone and its effect before they are drawn.
  clone->Process(0.0, nullptr);
  obj->Process(0.0, INT_MAX, INT_MAX);
  m_Souls.push_back(soul);
  // The sound at the target.
  if (m_Info.m_vecParams.size() == 4) {
    if (CRXSound_WAV_Sound* sound = g_Global.m_SoundMgr.CreateWaveSound(m_Info.m_vecParams[3], 0, 1))
      sound->Set3DPosition(soul->m_vPos.x, 0.0f, soul->m_vPos.z, 10.0f);
  }
  return true;
}

int CVLMClient_Skill_DuohunTrack::Process(double dt) {
  // 1. Who may cast it.
  if (!Matches()) return FINISHED;
  if (m_Info.m_vecParams.size() < 3) return FINISHED;
  // 2. The caster.
  CVLMClient_Core_Animal* pCaster =
      g_Global.FindAnimal(static_cast<DWORD>(m_nCasterTypeID), static_cast<DWORD>(m_nCasterID));
  // Being held stops the whole track: the copies already out do not move or fade, and the spawn
  // timer stands still.
  if (pCaster == nullptr || pCaster->IsDead()) return HELD;
  // 3. The caster waits hidden at the point.
  if (m_bActive == 0) {
    pCaster->m_bShow[1] = 0;
    pCaster->SetState(S(12));
    pCaster->SetPos(&m_vPoint);
    m_bActive = 1;
  }
  // 4. The hero's camera looks at the point meanwhile.
  if (pCaster == g_Global.m_pHero && g_Global.m_bCameraLock == 0) {
    g_Global.m_Camera.m_vTarget = m_vPoint + D3DXVECTOR3(0.0f, 1.0f, 0.0f);
    g_Global.m_bCameraLock = 1;
  }
  // 5. The copies.
  const double strike = (static_cast<double>(m_StrikeWindow.second) - m_StrikeWindow.first) / 30.0;
  // The index moves on only at the end of the body, because erasing a soul brings the next one to
  // the same index.
  for (size_t i = 0; i < m_Souls.size();) {
    CSoul* soul = m_Souls[i];
    CVLMClient_Animal* clone = soul->m_pClone;
    clone->Process(dt, nullptr);
    if (clone->m_Walker.IsPathEmpty()) {
      // Setting the rate to 1 below makes this arrival block run once per copy. It also restarts
      // the state time, from which the fade is measured.
      if (clone->m_fSpeedRate > 1.0f) {
        if (m_StrikeWindow.first != -1)
          clone->SetAction(static_cast<DWORD>(m_StrikeWindow.first), static_cast<DWORD>(m_StrikeWindow.second), 0.1);
        clone->m_fSpeedRate = 1.0f;
        clone->m_dStateTime = 0.0;
        if (m_pCurClone == clone) m_pCurClone = nullptr;
        AddPointEffect(m_strArriveEffect, soul->m_vPos, 0.0f, 0.0);
      }
      if (strike < clone->m_dStateTime) {
        // The gate must not keep pointing at a clone that the next line frees.
        if (m_pCurClone == clone) m_pCurClone = nullptr;
        RX_DELETE(soul);
        m_Souls.erase(m_Souls.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      // For a strike of 1 second, alpha is 0.75 after a quarter of a second. The test avoids
      // dividing by 0 when there is no strike.
      const float fade = strike > 0.0 ? static_cast<float>(1.0 - clone->m_dStateTime / strike) : 1.0f;
      clone->SetColor(fade, msc_fTintR, msc_fTintG, msc_fTintB);
    }
    const D3DXVECTOR3& p = clone->GetPos();
    soul->m_pObject->SetPos(p.x, p.y, p.z);
    soul->m_pObject->Process(soul->m_fTime, INT_MAX, INT_MAX);
    soul->m_fTime += dt;
    ++i;
  }
  // 6. At most one new copy.
  m_fSpawnTimer += dt;
  if (m_pCurClone == nullptr) {
    // The timer is reset before the target is looked up, so a skipped target costs an interval
    // too: with 0.5 the loop stops after it, while with 0 it goes straight on to the next.
    while (!m_Targets.empty() && !(m_fInterval > m_fSpawnTimer)) {
      m_fSpawnTimer = 0.0;
      const CVLMClient_Skill_HitTarget target = m_Targets.front();
      m_Targets.erase(m_Targets.begin());
      CVLMClient_Core_Animal* pTarget = g_Global.FindAnimal(target.dwTypeID, target.dwID);
      if (pTarget == nullptr) continue;
      // A dead target is passed over only if it is also invisible and a copy has already been
      // sent; until then even a dead, invisible one is accepted.
      if (pTarget->IsDead() && m_bFirst == 0 && !pTarget->IsVisible()) continue;
      m_bFirst = 0;
      Send(pCaster, pTarget);
      break;
    }
  }
  // 7. Over once every target has had its turn and every copy has faded (a copy that
  // fades before the next one may leave does not end the track early).
  return m_Souls.empty() && m_Targets.empty() ? FINISHED : RUNNING;
}

void CVLMClient_Skill_DuohunTrack::Draw() {
  for (CSoul* soul : m_Souls) {
    soul->m_pClone->Draw();
    const double length = soul->m_pObject->GetAnimLength();
    // The effect is drawn for one play of its animation; a length of 0 sets no limit.
    if (length == 0.0 || length > soul->m_fTime) soul->m_pObject->Draw();
  }
}

CVLMClient_Skill_DuohunTrack::~CVLMClient_Skill_DuohunTrack() {
  if (m_bActive != 0) {
    CVLMClient_Core_Animal* pCaster =
        g_Global.FindAnimal(static_cast<DWORD>(m_nCasterTypeID), static_cast<DWORD>(m_nCasterID));
    // The caster is looked up again because it may have left the scene since it was hidden.
    if (pCaster != nullptr) {
      if (pCaster == g_Global.m_pHero) g_Global.m_bCameraLock = 0;
      pCaster->m_bShow[1] = 1;
      pCaster->SetState(S(14));
    }
  }
  for (CSoul* soul : m_Souls) RX_DELETE(soul);
  m_Souls.clear();
  m_Targets.clear();
}
