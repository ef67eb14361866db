#include "VLMClient_Team.h"

#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

const CVLMClient_Team::CMember* CVLMClient_Team::GetMate(BYTE byIndex) const {
  const DWORD dwHero = g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_dwID : 0;
  DWORD dwSeen = 0;
  for (const auto& entry : m_mapMembers) {
    if (entry.first == dwHero) continue;
    if (dwSeen++ == byIndex) return &entry.second;
  }
  return nullptr;
}
