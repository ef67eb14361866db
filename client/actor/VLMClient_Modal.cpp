/*
 * Adds a timed show on top of the ordinary player behaviour. Entering state 20 raises the show
 * flag, zeroes the show clock and starts the item effect of the type id. Process then advances the
 * clock and poses the show model from it, while the effect runs on its own step and is freed once
 * that step returns 0. The model is drawn while the flag is set, the effect as long as it exists.
 */
#include "VLMClient_Modal.h"

#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Global.h"
#include "VLMClient_Skill_Play.h"

CVLMClient_Modal::CVLMClient_Modal()
    : m_dwReserved2(0), m_bShowing(0), m_dShowTime(0.0), m_pShowModel(nullptr), m_pShowEffect(nullptr) {
  m_bKeepHeight = 1;
}

CVLMClient_Modal::~CVLMClient_Modal() {
  if (m_pShowEffect != nullptr) g_Global.DeleteSkillPlay(m_pShowEffect);
  m_pShowEffect = nullptr;
  DeleteObj(m_pShowModel);
  m_pShowModel = nullptr;
}

bool CVLMClient_Modal::SetState(STATE eState) {
  const bool bChanged = CVLMClient_Player::SetState(eState);
  // A request that the player layer answers with false leaves a running show, its clock and its
  // effect untouched.
  if (bChanged && eState == 20) {
    m_bShowing = 1;
    m_dShowTime = 0.0;
    if (m_pShowEffect != nullptr) g_Global.DeleteSkillPlay(m_pShowEffect);
    m_pShowEffect = nullptr;
    D3DXVECTOR3 offset(0.0f, 0.0f, 0.0f);
    if (g_Global.m_TableSkillPlay.GetItemEffect(m_dwTypeID, offset) != nullptr) {
      CVLMClient_Skill_PlayParam param;
      param.dwKind = CVLMClient_Skill_PlayParam::KIND_ITEM;
      param.dwID = m_dwTypeID;
      param.dwCasterTypeID = 0;
      param.dwCasterID = 0;
      m_pShowEffect = g_Global.NewSkillPlay(param);
    }
  }
  return bChanged;
}

int CVLMClient_Modal::Create(DWORD dwTypeID, DWORD dwID) {
  const int n = CVLMClient_Player::Create(dwTypeID, dwID);
  // Creation resets the core's fields: a display model still stays off the ground.
  m_bKeepHeight = 1;
  m_Board.Show(0);
  return n;
}

int CVLMClient_Modal::Process(double dt, float* pDistance) {
  const int nResult = CVLMClient_Player::Process(dt, pDistance);
  if (m_bShowing != 0) {
    m_dShowTime += dt;
    if (m_pShowModel != nullptr) {
      const double dLength = m_pShowModel->GetAnimLength();
      // A length of 0 sets no time limit. With a length of 2.0 the flag drops in the first step
      // whose clock passes 2.0; the model is still posed in that step, but Draw then skips it.
      if (dLength != 0.0 && dLength < m_dShowTime) m_bShowing = 0;
      const D3DXVECTOR3 pos = GetPos() + m_vModelOffset;
      m_pShowModel->SetPos(pos.x, pos.y, pos.z);
      m_pShowModel->SetDir(m_fDisplayDir + m_fDirOffset);
      m_pShowModel->Process(m_dShowTime, static_cast<int>(msc_dwWholeAnim), static_cast<int>(msc_dwWholeAnim));
    }
  }
  if (m_pShowEffect != nullptr && m_pShowEffect->Process(dt) == 0) {
    g_Global.DeleteSkillPlay(m_pShowEffect);
    m_pShowEffect = nullptr;
  }
  return nResult;
}

void CVLMClient_Modal::Draw() {
  CVLMClient_Player::Draw();
  if (m_bShowing != 0 && m_pShowModel != nullptr) m_pShowModel->Draw();
  if (m_pShowEffect != nullptr) m_pShowEffect->Draw();
}

void CVLMClient_Modal::RefreshSoulLook() { LoadWingsOn(this); }

void CVLMClient_Modal::LoadShowModel() {
  // A second call keeps the loaded model, so the pointer the destructor frees is not overwritten.
  if (m_pShowModel != nullptr) return;
  const auto* pRow = g_Global.m_TablePlayerBaseMgr.Query(static_cast<int>(m_dwTypeID));
  if (pRow == nullptr || pRow->m_wstrShowModel.empty()) return;
  m_pShowModel = NewObj();
  m_pShowModel->Create(pRow->m_wstrShowModel.c_str(), pRow->m_wstrShowModel.c_str(), 1);
}

void CVLMClient_Modal::StopShow() {
  m_bShowing = 0;
  SetState(static_cast<STATE>(19));
  if (m_pShowEffect != nullptr) g_Global.DeleteSkillPlay(m_pShowEffect);
  m_pShowEffect = nullptr;
}
