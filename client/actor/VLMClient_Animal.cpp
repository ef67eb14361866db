#include "VLMClient_Animal.h"

// ---- skeleton: replaced by the actor behaviours ----
CVLMClient_Animal::CVLMClient_Animal()
    : m_bBoardSuppressed(0), m_dFadeTime(-1.0), m_dShakeTime(0.0), m_dShakeAmplitude(0.0), m_dwActionPriority(0),
      m_dPauseInterval(0.0), m_dNextPause(0.0) {}
CVLMClient_Animal::~CVLMClient_Animal() {}
bool CVLMClient_Animal::SetState(STATE eState) { return CVLMClient_Core_Animal::SetState(eState); }
int CVLMClient_Animal::ProcessMove(double dt, float* pDistance) { return CVLMClient_Core_Animal::ProcessMove(dt, pDistance); }
int CVLMClient_Animal::Create(DWORD dwTypeID, DWORD dwID) { return CVLMClient_Core_Animal::Create(dwTypeID, dwID); }
int CVLMClient_Animal::Process(double dt, float* pDistance) { return CVLMClient_Core_Animal::Process(dt, pDistance); }
void CVLMClient_Animal::SetEquipLook(DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade) { SetEquipPart(dwItemTypeID, dwPart, byGrade); }
void CVLMClient_Animal::DrawPass2() {}
void CVLMClient_Animal::CheckPos(float fDistance) { m_Walker.CheckPos(fDistance); }
float CVLMClient_Animal::GetHeight() { return 0.0f; }
