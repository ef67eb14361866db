#include "VLMClient_NPC.h"

// ---- skeleton: replaced by the NPCs ----
CVLMClient_NPC::CVLMClient_NPC()
    : m_bShowMark(0), m_pExtraModel(nullptr), m_pSkillPlay(nullptr), m_nSeatResID(0), m_dwSeatFirst(0),
      m_dwSeatLast(0), m_nOwnerID(0), m_bWander(0), m_bPausing(0), m_fPauseTimer(0.0), m_bExtraBody(0),
      m_bDirectionSet(0), m_fPathValue(0.0f), m_bTablePlaced(0), m_fPhase(0.0f) {}
int CVLMClient_NPC::Create(DWORD dwTypeID, DWORD dwID, DWORD dwLookTypeID, DWORD dwResID) {
  m_dwNPCTypeID = dwLookTypeID;
  m_dwResID = dwResID;
  return Create(dwTypeID, dwID);
}
CVLMClient_NPC::~CVLMClient_NPC() {}
bool CVLMClient_NPC::SetState(STATE eState) { return CVLMClient_Core_NPC::SetState(eState); }
void CVLMClient_NPC::ProcessState(double dt) { CVLMClient_Core_NPC::ProcessState(dt); }
void CVLMClient_NPC::SetAction(DWORD dwFirst, DWORD dwLast, double dBlend) { CVLMClient_Core_NPC::SetAction(dwFirst, dwLast, dBlend); }
int CVLMClient_NPC::Process(double dt, float* pDistance) { return CVLMClient_Core_NPC::Process(dt, pDistance); }
void CVLMClient_NPC::Draw() { CVLMClient_Core_NPC::Draw(); }
void CVLMClient_NPC::DrawPass2() { CVLMClient_Core_NPC::DrawPass2(); }
void CVLMClient_NPC::AddSeat(DWORD dwSeat, DWORD dwPlayerID) { m_Seats.emplace(static_cast<int>(dwSeat), static_cast<int>(dwPlayerID)); }
void CVLMClient_NPC::RemoveSeatOf(DWORD) {}
int CVLMClient_NPC::IsShownToHero() { return 1; }
