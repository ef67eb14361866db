#include "VLMClient_Modal.h"

// ---- skeleton: replaced by the display models ----
CVLMClient_Modal::CVLMClient_Modal()
    : m_dwReserved2(0), m_bShowing(0), m_dShowTime(0.0), m_pShowModel(nullptr), m_pShowEffect(nullptr) {
  m_bKeepHeight = 1;
}
CVLMClient_Modal::~CVLMClient_Modal() {}
bool CVLMClient_Modal::SetState(STATE eState) { return CVLMClient_Player::SetState(eState); }
int CVLMClient_Modal::Create(DWORD dwTypeID, DWORD dwID) { return CVLMClient_Player::Create(dwTypeID, dwID); }
int CVLMClient_Modal::Process(double dt, float* pDistance) { return CVLMClient_Player::Process(dt, pDistance); }
void CVLMClient_Modal::Draw() { CVLMClient_Player::Draw(); }
void CVLMClient_Modal::RefreshSoulLook() {}
void CVLMClient_Modal::LoadShowModel() {}
void CVLMClient_Modal::StopShow() {}
