#include "VLMClient_Core_Animal.h"

#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Global.h"

const char* const CVLMClient_Core_Animal::msc_pszRightWeaponBone = "右手武器";
const char* const CVLMClient_Core_Animal::msc_pszLeftWeaponBone = "左手武器";
const char* const CVLMClient_Core_Animal::msc_pszHeadBone = "Bip01 Head";
const char* const CVLMClient_Core_Animal::msc_pszSpineBone = "Bip01 Spine2";

void CVLMClient_Core_Animal::CStatusBits::Set(DWORD dwBit) {
  if (dwBit >= m_dwCount) {
    m_dwCount = (dwBit / 32 + 1) * 32;
    m_vecBlocks.resize(m_dwCount / 32, 0u);
  }
  m_vecBlocks[dwBit / 32] |= 1u << (dwBit % 32);
}

void CVLMClient_Core_Animal::CStatusBits::Clear(DWORD dwBit) {
  if (dwBit < m_dwCount) m_vecBlocks[dwBit / 32] &= ~(1u << (dwBit % 32));
}

bool CVLMClient_Core_Animal::CStatusBits::Test(DWORD dwBit) const {
  return dwBit < m_dwCount && (m_vecBlocks[dwBit / 32] & (1u << (dwBit % 32))) != 0;
}

CVLMClient_Core_Animal::CVLMClient_Core_Animal() {
  for (DWORD i = 0; i < msc_dwParts; ++i) m_pPart[i] = m_pPartEffect[i] = nullptr;
  m_pBooth = m_pTransform = m_pFashion = m_pWing = m_pWing2 = m_pGroundMark = m_pMark = nullptr;
  m_pCurPlay = m_pFashionEffect = m_pGrade10Effect = m_pGrade12Effect = nullptr;
  ResetFields();
}

CVLMClient_Core_Animal::~CVLMClient_Core_Animal() { ReleaseModels(); }

void CVLMClient_Core_Animal::ResetFields() {
  m_StatusBits.Reset();
  m_dwTypeID = 0;
  m_wLevel = 0;
  m_strName.clear();
  m_dwActionFirst = m_dwActionLast = 0;
  m_dStateTime = m_dTotalTime = 0.0;
  m_dIdleLimit = 15.0;
  m_dIdleThreshold = 0.0;
  m_bShow[0] = m_bShow[1] = 1;
  m_bShowLeftWeapon = m_bShowWeapons = 1;
  m_dwAnimation = 0;
  for (DWORD i = 0; i < msc_dwParts; ++i) {
    m_pPart[i] = m_pPartEffect[i] = nullptr;
    m_dwPartGrade[i] = 0;
  }
  m_fScale = 1.0f;
  m_fPickScale = -1.0f;
  m_pBooth = nullptr;
  m_bMounted = 0;
  m_fDirOffset = 0.0f;
  m_fDisplayDir = 0.0f;
  m_SkillParam = CVLMClient_Skill_PlayParam();
  m_pCurPlay = nullptr;
  m_dwAlignMode = 0;
  m_fSpeedRate = 1.0f;
  m_vecHits.clear();
  m_vModelOffset = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_bPreview = m_bBus = m_dwBusID = m_dwSeat = m_bLinked = m_dwLinkedID = m_bInView = 0;
  m_dwTransformState = m_dwTransformResID = m_dwTransformFirst = m_dwTransformLast = m_dwTransformAlign = 0;
  m_fTransformPickScale = -1.0f;
  m_fTransformDirOffset = 0.0f;
  m_pTransform = nullptr;
  m_bKeepHeight = 0;
  m_pFashion = nullptr;
  m_pFashionEffect = nullptr;
  m_bGrade10Set = m_bGrade12Set = 0;
  m_pGrade10Effect = m_pGrade12Effect = nullptr;
  m_bShowWing = 0;
  m_pWing = m_pWing2 = nullptr;
  m_bShowGroundMark = m_bShowMark = 0;
  m_pGroundMark = m_pMark = nullptr;
}

// ---- skeleton: the bodies below are replaced by the actor core ----
bool CVLMClient_Core_Animal::SetState(STATE eState) {
  if (!CVLMCommon_Animal::SetState(eState)) return false;
  m_dStateTime = 0.0;
  return true;
}
void CVLMClient_Core_Animal::Force2Pos(D3DXVECTOR3* pPos) { CVLMCommon_Animal::Force2Pos(pPos); }
int CVLMClient_Core_Animal::ProcessMove(double, float*) { return 0; }
void CVLMClient_Core_Animal::ProcessState(double dt) { m_dStateTime += dt; }
int CVLMClient_Core_Animal::Create(DWORD dwTypeID, DWORD dwID) {
  ReleaseModels();
  m_dwTypeID = dwTypeID;
  m_dwID = dwID;
  CVLMCommon_Animal::CancelFollow();
  SetState(STATE_STAND);
  m_fDisplayDir = m_Walker.m_fRadian;
  return 1;
}
void CVLMClient_Core_Animal::ReleaseModels() { ResetFields(); }
void CVLMClient_Core_Animal::SetAnimation(DWORD dwIndex) { m_dwAnimation = dwIndex; }
void CVLMClient_Core_Animal::SetAction(DWORD dwFirst, DWORD dwLast, double) {
  m_dwActionFirst = dwFirst;
  m_dwActionLast = dwLast;
}
int CVLMClient_Core_Animal::Process(double, float*) { return 0; }
void CVLMClient_Core_Animal::Draw() {}
void CVLMClient_Core_Animal::SetScale(float fScale) { m_fScale = fScale; }
void CVLMClient_Core_Animal::SetPos(const D3DXVECTOR3* pPos) { m_Walker.SetPos(pPos); }
void CVLMClient_Core_Animal::SetDir(float fRadian) { m_Walker.m_fRadian = m_fDisplayDir = fRadian; }
void CVLMClient_Core_Animal::TurnTo(float fRadian) { m_Walker.m_fRadian = fRadian; }
void CVLMClient_Core_Animal::PlaySkill(CVLMClient_Skill_PlayParam*, int) {}
CVLMClient_Core_3DObj* CVLMClient_Core_Animal::GetMainModel() { return nullptr; }
bool CVLMClient_Core_Animal::GetBonePos(const char*, D3DXVECTOR3*) { return false; }
bool CVLMClient_Core_Animal::GetBoneDir(const char*, D3DXVECTOR3*) { return false; }
float CVLMClient_Core_Animal::SceneHeight(float, float, float fDefault) { return fDefault; }
bool CVLMClient_Core_Animal::IsModelLoaded() { return true; }
void CVLMClient_Core_Animal::LoadPartModel(DWORD, const wchar_t*, const wchar_t*) {}
void CVLMClient_Core_Animal::AddPartAnimation(DWORD, const wchar_t*) {}
int CVLMClient_Core_Animal::SetEquipPart(DWORD, DWORD, BYTE) { return 0; }
void CVLMClient_Core_Animal::SetColor(float, float, float, float) {}
void CVLMClient_Core_Animal::LoadWing(const wchar_t*) {}
void CVLMClient_Core_Animal::LoadWing2(const wchar_t*) {}
void CVLMClient_Core_Animal::ReleaseWing() {}
void CVLMClient_Core_Animal::SetTransform(DWORD, DWORD) {}
void CVLMClient_Core_Animal::SetGroundMark(DWORD bShow) { m_bShowGroundMark = bShow; }
void CVLMClient_Core_Animal::SetMark(DWORD bShow) { m_bShowMark = bShow; }
void CVLMClient_Core_Animal::CreateBoothModel() {}
int CVLMClient_Core_Animal::UpdateModels(double, float*) { return 0; }
