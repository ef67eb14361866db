#include "VLMClient_Player.h"

// ---- skeleton: replaced by the players ----
CVLMClient_Player::CVLMClient_Player()
    : m_byHair(0), m_byFace(0), m_dwFashionMode(FASHION_OWN), m_byWingKind(0), m_bWingsEnabled(1), m_dwGuildID(0),
      m_byNameMark(255), m_byTitleID(255), m_byReserved(0), m_byMountGrade(0), m_dwFashionItemTypeID(0),
      m_byFashionGrade(0), m_dwReserved{0, 0, 0}, m_vPeacePoint(0.0f, 0.0f, 0.0f), m_byPeacePoint(0) {}
CVLMClient_Player::~CVLMClient_Player() {}
bool CVLMClient_Player::SetState(STATE eState) { return CVLMClient_Core_Player::SetState(eState); }
void CVLMClient_Player::ProcessState(double dt) { CVLMClient_Core_Player::ProcessState(dt); }
int CVLMClient_Player::Create(DWORD dwTypeID, DWORD dwID) { return CVLMClient_Core_Player::Create(dwTypeID, dwID); }
int CVLMClient_Player::Mount() { return 1; }
void CVLMClient_Player::SetMount(DWORD) {}
void CVLMClient_Player::UpdateBus(const D3DXVECTOR3*) {}
void CVLMClient_Player::UpdateLinked() {}
void CVLMClient_Player::SetEquipLook(DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade) {
  CVLMClient_Core_Player::SetEquipLook(dwItemTypeID, dwPart, byGrade);
}
void CVLMClient_Player::UpdateStateAction() {}
int CVLMClient_Player::Jump(int) { return 0; }
void CVLMClient_Player::Rebuild(DWORD) {}
std::wstring CVLMClient_Player::GetExtraName() { return std::wstring(); }
void CVLMClient_Player::RefreshSoulLook() {}
void CVLMClient_Player::SetBus(DWORD, DWORD) {}
void CVLMClient_Player::SetFashion(DWORD, BYTE) {}
void CVLMClient_Player::SetHairFace(BYTE byHair, BYTE byFace) {
  m_byHair = byHair > 3 ? 3 : byHair;
  m_byFace = byFace;
}
void CVLMClient_Player::CreateBodyModel() {}
void CVLMClient_Player::LoadDefaultParts() {}
void CVLMClient_Player::SetLinkedPlayer(DWORD) {}
void CVLMClient_Player::SetRiderPose(DWORD) {}
const CVLMCommon_Table_PlayerBase* CVLMClient_Player::GetPlayerBase() { return nullptr; }
bool CVLMClient_Player::IsHostileToHero() { return false; }
std::wstring CVLMClient_Player::GetNameColor() { return L"ffffffff"; }
std::wstring CVLMClient_Player::GetGuildColor() { return L"ffffffff"; }
BYTE CVLMClient_Player::GetNameMark() { return m_byNameMark; }
bool CVLMClient_Player::InPeacefulArea() { return false; }
std::wstring GetVIPIconXML(DWORD) { return std::wstring(); }
std::wstring GetSexName(DWORD) { return std::wstring(); }
std::wstring GetFactionName(DWORD) { return std::wstring(); }
