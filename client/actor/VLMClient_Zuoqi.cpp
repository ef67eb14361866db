#include "VLMClient_Zuoqi.h"

// ---- skeleton: replaced by the mounts ----
CVLMClient_Zuoqi::CVLMClient_Zuoqi() : m_dwActionFirst(0), m_dwActionLast(0) { Reset(); }
CVLMClient_Zuoqi::~CVLMClient_Zuoqi() { Release(); }
void CVLMClient_Zuoqi::Reset() {
  m_dwItemTypeID = m_dwResID = m_dwAlignMode = 0;
  m_fScale = 1.0f;
  m_pModel = m_pModel2 = nullptr;
  m_pEffect = nullptr;
  m_pRider = nullptr;
}
void CVLMClient_Zuoqi::Release() { Reset(); }
int CVLMClient_Zuoqi::Load(DWORD, DWORD, CVLMClient_Core_Animal*) { return 0; }
int CVLMClient_Zuoqi::Load2(DWORD, DWORD, CVLMClient_Core_Animal*) { return 0; }
bool CVLMClient_Zuoqi::IsMountItem(DWORD) const { return false; }
float CVLMClient_Zuoqi::GetSeatHeight() const { return 0.0f; }
void CVLMClient_Zuoqi::SetAction(DWORD) {}
void CVLMClient_Zuoqi::SetMerge(double) {}
int CVLMClient_Zuoqi::Update(double, double, const D3DXVECTOR3*, int bBodyHit, float*) { return bBodyHit; }
void CVLMClient_Zuoqi::Draw() {}
void CVLMClient_Zuoqi::DrawPass2() {}
