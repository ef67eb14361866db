/*
 * Routes guild messages to the guild object of the current hero. The shared Take helper gets the
 * message and the list of accepted types and runs the lambda on it; the switch then chooses the
 * handler by type alone, and the handler reads the body itself. Nothing is kept here between
 * messages, so whatever they change lives in the hero's guild or beyond it.
 */
#include "VLMClient_PlugGuild.h"

#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Guild.h"

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugGuild::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, [](CRXNetwork_Parser_Msg* p) {
    // The guild is a member of the hero and goes away with it, so the reference is taken anew for
    // each message and not kept. The dereference relies on Take having dropped a message that came
    // without a hero.
    CVLMClient_Guild& guild = g_Global.m_pHero->m_Guild;
    switch (p->m_wType) {
      case 681: guild.OnGuildInfo(p); break;
      case 586: guild.OnHeroGuild(p); break;
      case 397: case 242: guild.OnValue(p); break;
      case 29: case 588: guild.OnText(p); break;
      case 480: guild.OnLevel(p); break;
      case 653: guild.OnRename(p); break;
      case 284: case 285: guild.OnAttribute(p); break;
      case 282: case 283: guild.OnSkillResult(p); break;
      case 313: guild.OnTimer(p); break;
      case 217: guild.OnMembers(p); break;
      case 536: guild.OnMemberAdded(p); break;
      case 551: case 624: case 567: case 632: guild.OnMemberChange(p); break;
      case 111: guild.OnAppoint(p); break;
      case 40: case 507: guild.OnMemberGone(p); break;
      case 471: guild.OnActorLeft(p); break;
      case 690: case 715: guild.OnActorJoined(p); break;
      case 441: guild.OnApplications(p); break;
      case 525: guild.OnApplicationGone(p); break;
      case 209: guild.OnApplicationAnswer(p); break;
      case 235: guild.OnInvite(p); break;
      case 625: guild.OnInviteWithdrawn(p); break;
      case 513: guild.OnAlly(p); break;
      case 467: guild.OnAllyEnded(p); break;
      case 345: guild.OnRanked(p); break;
      case 342: guild.OnTerritory(p); break;
      case 218: guild.OnSummons(p); break;
      case 692: guild.OnMarker(p); break;
      case 575: guild.OnListOpen(p); break;
      case 21: guild.OnListClose(p); break;
      case 582: guild.OnListed(p); break;
      case 492: guild.OnListedMember(p); break;
      case 502: guild.OnChallengeList(p); break;
      case 474: guild.OnChallengeRecords(p); break;
      case 415: guild.OnChallengeResult(p); break;
      case 400: case 476: guild.OnRevolving(p); break;
      case 437: case 539: case 652: case 604: case 208: case 712: case 677: guild.OnActivity(p); break;
      case 241: case 557: case 82: guild.OnLockPrompt(p); break;
      // A type added to msc_wTypes without a case of its own would end up in OnResult too.
      default: guild.OnResult(p); break;  // 533, 523, 602, 413, 559, 645, 258, 473, 203
    }
  });
}
