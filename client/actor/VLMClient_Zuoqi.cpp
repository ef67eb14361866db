/*
 * Loads, moves, picks and draws the mount under a rider. A load goes from the mount item and level
 * to an item resource row, whose path for the rider's sex holds the NPC resource id that names the
 * model. The record owns its two models and the effect play but only borrows the rider, which must
 * outlive its use here. SetAction stores a frame range that Update later plays on both models at
 * the rider's place. Item type 0 means no mount, and the other methods test for it or for a null
 * model before working.
 */
#include "VLMClient_Zuoqi.h"

#include <algorithm>

#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_Animal.h"
#include "VLMClient_Global.h"
#include "VLMClient_Skill_Play.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Player.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemZuoQi.h"
#include "tzp_format.h"

DWORD GetZuoQiResID(DWORD dwItemTypeID, DWORD dwLevel) {
  if (dwLevel >= CVLMCommon_Table_ItemZuoQi::msc_dwLevelCount) return 0;
  // This test must come before the cast below, because only the row of a mount item may be read as
  // CVLMCommon_Table_ItemZuoQi.
  if (CVLMCommon_Item::Sort(dwItemTypeID) != CVLMCommon_Item::SORT_ZUOQI) return 0;
  const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(dwItemTypeID);
  if (row == nullptr) return 0;
  return static_cast<const CVLMCommon_Table_ItemZuoQi*>(row)->m_Levels[dwLevel].dwResID;
}

namespace {

// Caps the frame number at the largest int, so a large DWORD cannot turn negative: 0xffffffff
// becomes 2147483647, not -1.
int Frame(DWORD dwFrame) { return static_cast<int>(std::min<DWORD>(dwFrame, 0x7fffffffu)); }

}  // namespace

// The action range is set here because Reset leaves it alone; it therefore survives a reload until
// SetAction changes it.
CVLMClient_Zuoqi::CVLMClient_Zuoqi() : m_dwActionFirst(0), m_dwActionLast(0) { Reset(); }

CVLMClient_Zuoqi::~CVLMClient_Zuoqi() { Release(); }

void CVLMClient_Zuoqi::Reset() {
  m_dwItemTypeID = m_dwResID = m_dwAlignMode = 0;
  m_fScale = 1.0f;
  m_pModel = m_pModel2 = nullptr;
  m_pEffect = nullptr;
  m_pRider = nullptr;
}

// Reset nulls the pointers after the deletes, so a second call, such as the destructor's after a
// failed load, finds nothing left to free.
void CVLMClient_Zuoqi::Release() {
  CVLMClient_Core_Animal::DeleteObj(m_pModel);
  CVLMClient_Core_Animal::DeleteObj(m_pModel2);
  if (m_pEffect != nullptr) RX_DELETE(m_pEffect);
  Reset();
}

int CVLMClient_Zuoqi::Load(DWORD dwItemTypeID, DWORD dwLevel, CVLMClient_Core_Animal* pRider) {
  if (dwItemTypeID == 0) return 0;
  Release();
  return LoadModels(dwItemTypeID, dwLevel, pRider, 0);
}

// A result of 0 is not only a failure: it also comes back when type 0 has just cleared the record.
int CVLMClient_Zuoqi::Load2(DWORD dwItemTypeID, DWORD dwLevel, CVLMClient_Core_Animal* pRider) {
  if (m_dwItemTypeID == 0 && dwItemTypeID == 0) return 0;
  Release();
  if (dwItemTypeID == 0) return 0;  // the mount is taken off
  return LoadModels(dwItemTypeID, dwLevel, pRider, 1);
}

// Expects a released record, since the model pointers are overwritten without freeing what they
// held.
int CVLMClient_Zuoqi::LoadModels(DWORD dwItemTypeID, DWORD dwLevel, CVLMClient_Core_Animal* pRider, int bByResID) {
  m_dwItemTypeID = dwItemTypeID;
  m_pRider = pRider;
  // The mount model's NPC resource id is written in the item resource row's model path
  // for the rider's sex.
  const CVLMClient_Table_ItemRes* res = g_Global.m_TableItemResMgr.Query(static_cast<int>(GetZuoQiResID(dwItemTypeID, dwLevel)));
  const CVLMClient_Table_NPCRes* row = nullptr;
  if (res != nullptr) {
    // Without a rider, or for a sex index other than 1, the female path is used.
    const bool male = pRider != nullptr && CVLMCommon_Player::GetSex(pRider->m_dwTypeID) == 1;
    m_dwResID = static_cast<DWORD>(_wtoi((male ? res->m_wstrMale : res->m_wstrFemale).c_str()));
    row = g_Global.m_TableNPCResMgr.Query(static_cast<int>(m_dwResID));
  }
  if (row != nullptr) m_pModel = CVLMClient_Core_Animal::NewObj();
  // A missing item or NPC row ends here too: m_pModel is then still null, so row is not read. Past
  // this point row is valid.
  if (m_pModel == nullptr || m_pModel->Create(row->m_wstrModel.c_str(), row->m_wstrModel.c_str(), 1) == 0) {
    Release();  // no mount
    return 0;
  }
  const std::wstring effect = g_Global.m_TableEquipEffectRes.GetEffectFile(
      static_cast<int>(bByResID != 0 ? m_dwResID : dwItemTypeID), 4);
  if (!effect.empty()) {
    m_pModel2 = CVLMClient_Core_Animal::NewObj();
    // The second model is optional; if it cannot be created, the mount stays without it.
    if (m_pModel2 != nullptr && m_pModel2->Create(effect.c_str(), effect.c_str(), 1) == 0) {
      CVLMClient_Core_Animal::DeleteObj(m_pModel2);
      m_pModel2 = nullptr;
    }
  }
  m_dwAlignMode = static_cast<DWORD>(row->m_nAlign);
  CVLMClient_Skill_PlayParam param;
  param.dwKind = CVLMClient_Skill_PlayParam::KIND_ITEM;
  param.dwID = dwItemTypeID;
  if (pRider != nullptr) {
    param.dwCasterTypeID = pRider->GetTypeID();
    param.dwCasterID = pRider->m_dwID;
  }
  param.bMountBones = 1;
  D3DXVECTOR3 offset(0.0f, 0.0f, 0.0f);
  // Only the presence of an effect entry matters here; the offset is not read afterwards.
  if (g_Global.m_TableSkillPlay.GetItemEffect(dwItemTypeID, offset) != nullptr) {
    m_pEffect = RX_NEW(CVLMClient_Skill_Play, 1);
    if (m_pEffect != nullptr && !m_pEffect->Init(param)) {
      RX_DELETE(m_pEffect);
      m_pEffect = nullptr;
    }
  }
  return 1;
}

// The test for 0 keeps an empty record, whose own type is 0, from matching.
bool CVLMClient_Zuoqi::IsMountItem(DWORD dwItemTypeID) const {
  return dwItemTypeID != 0 && CVLMCommon_Item::Sort(dwItemTypeID) == CVLMCommon_Item::SORT_ZUOQI &&
         dwItemTypeID == m_dwItemTypeID;
}

// The table height times the scale: a height of 20 at scale 1.5 gives 30. Without a mount or its
// row it is 0, which adds no lift.
float CVLMClient_Zuoqi::GetSeatHeight() const {
  if (m_dwItemTypeID == 0 || m_pModel == nullptr) return 0.0f;
  const CVLMClient_Table_NPCRes* row = g_Global.m_TableNPCResMgr.Query(static_cast<int>(m_dwResID));
  return row != nullptr ? row->m_fHeight * m_fScale : 0.0f;
}

void CVLMClient_Zuoqi::SetAction(DWORD dwColumn) {
  if (m_dwItemTypeID == 0 || m_pModel == nullptr || dwColumn >= CVLMClient_Table_NPCAction::msc_dwActions) return;
  const CVLMClient_Table_NPCAction* row = g_Global.m_TableNPCActionMgr.Query(static_cast<int>(m_dwResID));
  if (row == nullptr) return;
  m_dwActionFirst = static_cast<DWORD>(row->m_Frames[dwColumn].first);
  m_dwActionLast = static_cast<DWORD>(row->m_Frames[dwColumn].second);
}

void CVLMClient_Zuoqi::SetMerge(double dBlend) {
  if (m_pModel == nullptr) return;
  m_pModel->SetMerge(dBlend);
  if (m_pModel2 != nullptr) m_pModel2->SetMerge(dBlend);
}

// Places and animates the models before the pick test, so the test meets this frame's pose. A body
// hit returns before the mount is tested, so pDistance keeps what the caller had in it.
int CVLMClient_Zuoqi::Update(double dStateTime, double dt, const D3DXVECTOR3* pUp, int bBodyHit, float* pDistance) {
  // Without a mount (or a rider) the body's own pick result stands.
  if (m_dwItemTypeID == 0 || m_pRider == nullptr) return bBodyHit != 0 ? 1 : 0;
  const D3DXVECTOR3 at = m_pRider->GetPos() + m_pRider->m_vModelOffset;
  const D3DXVECTOR3 up = pUp != nullptr ? *pUp : D3DXVECTOR3(0.0f, 1.0f, 0.0f);
  for (CVLMClient_Core_3DObj* model : {m_pModel, m_pModel2}) {
    if (model == nullptr) continue;
    model->SetPos(at.x, at.y, at.z);
    model->SetDir(m_pRider->m_fDisplayDir);
    model->SetAlignMode(m_dwAlignMode);
    model->SetNormal(up);
    model->Process(dStateTime, Frame(m_dwActionFirst), Frame(m_dwActionLast));
  }
  if (m_pEffect != nullptr) m_pEffect->Process(dt);
  if (bBodyHit != 0) return 1;
  return m_pModel != nullptr ? m_pModel->HitTest(pDistance, m_pRider->m_fPickScale) : 0;
}

// The reflection pass gets the mount model alone, without the second model and the effect.
void CVLMClient_Zuoqi::Draw() {
  if (m_dwItemTypeID == 0 || m_pModel == nullptr) return;
  m_pModel->Draw();
  if (g_Global.m_bReflectPass != 0) return;
  if (m_pModel2 != nullptr) m_pModel2->Draw();
  if (m_pEffect != nullptr) m_pEffect->Draw();
}

void CVLMClient_Zuoqi::DrawPass2() {
  if (m_dwItemTypeID != 0 && m_pModel != nullptr) m_pModel->Draw();
}
