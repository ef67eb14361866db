#include "VLMClient_GUI_ModelMgr.h"

#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Global.h"
#include "VLMClient_Modal.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kStateStand = 1;

}  // namespace

CVLMClient_GUI_ModelMgr::~CVLMClient_GUI_ModelMgr() {
  // The game object's other members may be gone already: only the models themselves.
  for (MAP* map : {&m_mapModels, &m_mapRoleModels})
    for (auto& entry : *map) Free(entry.second.pModel);
  for (auto& entry : m_mapKindModels) Free(entry.second.pModel);
}

CVLMClient_Modal* CVLMClient_GUI_ModelMgr::NewModel(DWORD dwTypeID, DWORD dwID, bool bHairFace, BYTE byHair,
                                                    BYTE byFace) {
  CVLMClient_Modal* model = RX_NEW(CVLMClient_Modal, 1);
  if (model == nullptr) return nullptr;
  if (bHairFace) model->SetHairFace(byHair, byFace);
  model->Create(dwTypeID, dwID);
  model->SetState(static_cast<CVLMCommon_Animal::STATE>(kStateStand));
  model->m_bPreview = 1;
  model->m_bKeepHeight = 1;
  model->SetDir(kPi);
  const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
  model->SetPos(&origin);
  model->m_Board.Show(0);
  return model;
}

void CVLMClient_GUI_ModelMgr::Free(CVLMClient_Modal* pModel) {
  if (pModel != nullptr) RX_DELETE(pModel);
}

void CVLMClient_GUI_ModelMgr::AddModel(DWORD dwTypeID, DWORD dwID, BYTE byHair, BYTE byFace) {
  auto it = m_mapModels.find(dwID);
  if (it != m_mapModels.end()) {
    ++it->second.dwCount;
    return;
  }
  if (CVLMClient_Modal* model = NewModel(dwTypeID, dwID, true, byHair, byFace)) m_mapModels[dwID].pModel = model;
}

CVLMClient_Modal* CVLMClient_GUI_ModelMgr::AddModelByKind(BYTE byKind, DWORD dwTypeID, DWORD dwID, BYTE byHair,
                                                          BYTE byFace) {
  const auto key = std::make_pair(dwID, byKind);
  auto it = m_mapKindModels.find(key);
  if (it != m_mapKindModels.end()) {
    if (it->second.pModel != nullptr && it->second.pModel->m_dwTypeID == dwTypeID) {
      ++it->second.dwCount;
      return it->second.pModel;
    }
    // Another type id for the kind: the old model goes, whoever held it.
    Free(it->second.pModel);
    m_mapKindModels.erase(it);
  }
  CVLMClient_Modal* model = NewModel(dwTypeID, dwID, true, byHair, byFace);
  if (model != nullptr) m_mapKindModels[key].pModel = model;
  return model;
}

void CVLMClient_GUI_ModelMgr::AddRoleModel(DWORD dwTypeID, DWORD dwRoleID) {
  auto it = m_mapRoleModels.find(dwRoleID);
  if (it != m_mapRoleModels.end()) {
    ++it->second.dwCount;
    return;
  }
  if (CVLMClient_Modal* model = NewModel(dwTypeID, dwRoleID, false, 0, 0)) m_mapRoleModels[dwRoleID].pModel = model;
}

CVLMClient_Modal* CVLMClient_GUI_ModelMgr::FindModel(DWORD dwID) const {
  auto it = m_mapModels.find(dwID);
  return it != m_mapModels.end() ? it->second.pModel : nullptr;
}

CVLMClient_Modal* CVLMClient_GUI_ModelMgr::FindModelByKind(DWORD dwID, BYTE byKind) const {
  auto it = m_mapKindModels.find(std::make_pair(dwID, byKind));
  return it != m_mapKindModels.end() ? it->second.pModel : nullptr;
}

CVLMClient_Modal* CVLMClient_GUI_ModelMgr::FindRoleModel(DWORD dwRoleID) const {
  auto it = m_mapRoleModels.find(dwRoleID);
  return it != m_mapRoleModels.end() ? it->second.pModel : nullptr;
}

void CVLMClient_GUI_ModelMgr::ReleaseModel(DWORD dwID) {
  auto it = m_mapModels.find(dwID);
  if (it == m_mapModels.end()) return;
  if (it->second.dwCount > 0) {
    --it->second.dwCount;
    return;
  }
  Free(it->second.pModel);
  m_mapModels.erase(it);
}

void CVLMClient_GUI_ModelMgr::ReleaseLoginModels() {
  for (auto& entry : m_mapRoleModels) Free(entry.second.pModel);
  m_mapRoleModels.clear();
  // The login data lists the creation models it was given: none of them is left.
  if (g_Global.m_Login.m_pCreateModels == this) g_Global.m_Login.m_CreateModels.clear();
}

void CVLMClient_GUI_ModelMgr::ReleaseAll() {
  ReleaseLoginModels();
  for (auto& entry : m_mapModels) Free(entry.second.pModel);
  m_mapModels.clear();
  for (auto& entry : m_mapKindModels) Free(entry.second.pModel);
  m_mapKindModels.clear();
  ++m_nReleased;
}

void CVLMClient_GUI_ModelMgr::SetModelEquip(CVLMClient_Modal* pModel, DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade) {
  if (pModel != nullptr) pModel->SetEquipLook(dwItemTypeID, dwPart, byGrade);
}

int CVLMClient_GUI_ModelMgr::SetEquipByID(DWORD dwID, DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade, int bRole) {
  CVLMClient_Modal* model = bRole != 0 ? FindRoleModel(dwID) : FindModel(dwID);
  if (model == nullptr) return 0;
  model->SetEquipLook(dwItemTypeID, dwPart, byGrade);
  return 1;
}

void CVLMClient_GUI_ModelMgr::PlaceModel(CVLMClient_Modal* pModel, const D3DXVECTOR3& vPos, float fRadian) {
  if (pModel == nullptr) return;
  pModel->SetPos(&vPos);
  pModel->SetDir(fRadian);
}

bool CVLMClient_GUI_ModelMgr::UpdateModel(CVLMClient_Modal* pModel, double dt) {
  if (pModel == nullptr) return false;
  float distance = 0.0f;
  return pModel->Process(dt, &distance) != 0;
}

void CVLMClient_GUI_ModelMgr::Request(int nKey, const CVLMClient_Table_PlayerBaseMgr::CPlayerBase& row) {
  AddRoleModel(static_cast<DWORD>(row.m_nTypeID), static_cast<DWORD>(nKey));
}

void CVLMClient_GUI_ModelMgr::Prepare(CVLMClient_Modal* pModel, const float (&pos)[3], float fDir, int nState) {
  if (pModel == nullptr) return;
  pModel->LoadShowModel();
  pModel->LoadDefaultParts();
  PlaceModel(pModel, D3DXVECTOR3(pos[0], pos[1], pos[2]), fDir);
  pModel->SetState(static_cast<CVLMCommon_Animal::STATE>(nState));
}

bool CVLMClient_GUI_ModelMgr::HasMainModel(CVLMClient_Modal* pModel) {
  return pModel != nullptr && pModel->GetMainModel() != nullptr;
}

bool CVLMClient_GUI_ModelMgr::IsMainModelLoaded(CVLMClient_Modal* pModel) {
  CVLMClient_Core_3DObj* main = pModel != nullptr ? pModel->GetMainModel() : nullptr;
  return main != nullptr && main->IsLoaded();
}

bool CVLMClient_GUI_ModelMgr::ArePartsLoaded(CVLMClient_Modal* pModel) {
  return pModel != nullptr && pModel->IsModelLoaded();
}
