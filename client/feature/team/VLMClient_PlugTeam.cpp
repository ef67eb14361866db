/*
 * Hands each team message to the handler for its type in the hero's team. The lambda uses the hero
 * without a test, so it must run only while a hero exists.
 */
#include "VLMClient_PlugTeam.h"

#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Team.h"

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugTeam::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, [](CRXNetwork_Parser_Msg* p) {
    CVLMClient_Team& team = g_Global.m_pHero->m_Team;
    switch (p->m_wType) {
      case 402: team.OnMembers(p); break;
      case 117: team.OnFormed(p); break;
      case 566: team.OnAttributes(p); break;
      case 612: team.OnEquipment(p); break;
      case 102: team.OnLeader(p); break;
      case 92: team.OnRemoved(p); break;
      case 54: team.OnLeft(p); break;
      case 23: team.OnDissolved(p); break;
      case 112: team.OnLootMode(p); break;
      case 56: team.OnName(p); break;
      case 123: team.OnInvite(p); break;
      case 487: team.OnApplication(p); break;
      case 679: team.OnProposal(p); break;
      case 619: team.OnMarks(p); break;
      case 558: team.OnValue558(p); break;
      case 24: team.OnListedTeam(p); break;
      case 456: team.OnListedMembers(p); break;
      // These ten types share OnResult, which switches on the type again. A type added to
      // msc_wTypes without a case here ends there and has no effect.
      default: team.OnResult(p); break;  // 404, 544, 47, 8, 46, 247, 643, 569, 596, 503
    }
  });
}
