/*
 * Takes the server's messages about masters and apprentices and turns each into a change of state
 * or a notice. ProcessMsg first compares the type with the class's list, then needs a hero, then
 * reads the fields behind the message header. Changes to the hero's own relation go to his master
 * state, which shows its own notices; the master names of other players are written straight to
 * those players and their boards refreshed. Result codes change no state: they pick a text from
 * the tables below by position.
 */
#include "VLMClient_PlugMaster.h"

#include <string>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Master.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"

namespace {

constexpr DWORD kMasterNameUnits = 10;  // 446: the master name's room
constexpr DWORD kMasterNameKeep = 9;

// Texts of the result codes, from the first code on.
constexpr DWORD kCodes234[] = {13024, 13025, 13000, 13026, 13001, 13027, 13047, 13028,
                               13012, 13007, 13029, 13030, 13031, 13032, 13011, 13010};
// A text's position is its code less the first code, so adding or removing an entry in the middle
// shifts the text of every later code.
constexpr DWORD kCodes538[] = {13005, 13006, 13007, 13008, 13009, 13010, 13011, 13012};  // from 2
constexpr DWORD kCodes530[] = {13036, 13037, 13038, 13039, 13040, 13041, 13042, 13045};  // from 1
constexpr DWORD kCodes500[] = {13019, 13020, 13021, 13022, 13023};
constexpr DWORD kCodes592[] = {13033, 13034, 13035};  // from 1

// The table's length is deduced, so the bound follows the table. With kCodes530 and first code 1,
// code 8 gives index 7 and text 13045, while codes 0 and 9 fall outside and show nothing.
template <size_t N>
void MasterCodeText(const DWORD (&texts)[N], BYTE byCode, BYTE byFirst) {
  if (byCode >= byFirst && static_cast<size_t>(byCode - byFirst) < N) vlm_plug_text::ShowNotice(texts[byCode - byFirst]);
}

void MasterNumberNotice(DWORD dwTextID, DWORD dwNumber) {
  vlm_plug_text::ShowNoticeNumber(dwTextID, dwNumber);
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugMaster::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  const WORD wType = pMsg->m_wType;
  bool bMine = false;
  // This list is the gate: a new type needs an entry here as well as a case below, or it is passed
  // on unread.
  for (WORD w : msc_wTypes) bMine = bMine || w == wType;
  if (!bMine) return PROCESS_MSG_NOT_MINE;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Own messages are still taken when there is no hero, so they do not travel on to other plugs.
  if (pHero == nullptr) return PROCESS_MSG_HANDLED;
  CVLMClient_Master& master = pHero->m_Master;
  // Reading starts at byte 4, behind the type and the length of two bytes each.
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwValue = 0;
  BYTE byCode = 0;
  switch (wType) {
    case 657:
      if (cur.U32(dwValue)) master.OnMaster(dwValue);
      break;
    // Acts on the type alone, without reading a field, as 629 does.
    case 368: master.OnMasterEnded(); break;
    case 250:
      if (cur.U32(dwValue)) master.OnApprenticeAdded(dwValue);
      break;
    case 561:
      if (cur.U32(dwValue)) master.OnApprenticeRemoved(dwValue);
      break;
    case 455:
      if (cur.U32(dwValue)) master.OnDissolved(dwValue);
      break;
    case 446: {
      if (!cur.U32(dwValue)) break;
      const std::wstring strName = vlm_plug_text::TailText(cur, kMasterNameUnits, kMasterNameKeep);
      // A player who is not present is skipped; the name is kept nowhere for later.
      if (CVLMClient_Player* pPlayer = g_Global.GetPlayer(dwValue)) {
        pPlayer->m_strMasterName = strName;
        pPlayer->m_Board.Refresh();
      }
      break;
    }
    case 595:
      if (!cur.U32(dwValue)) break;
      if (CVLMClient_Player* pPlayer = g_Global.GetPlayer(dwValue)) {
        pPlayer->m_strMasterName.clear();
        pPlayer->m_Board.Refresh();
      }
      break;
    case 637:
      if (cur.U32(dwValue)) master.OnProposal(dwValue);
      break;
    case 234:
      if (cur.U8(byCode)) MasterCodeText(kCodes234, byCode, 0);
      break;
    case 538:
      if (!cur.U8(byCode)) break;
      // Codes 2 to 9 have texts of their own. The others show text 13004 with the number, so an
      // unknown code such as 200 still reaches the player.
      if (byCode >= 2 && byCode <= 9) {
        MasterCodeText(kCodes538, byCode, 2);
      } else {
        MasterNumberNotice(13004, byCode);
      }
      break;
    case 530:
      if (cur.U8(byCode)) MasterCodeText(kCodes530, byCode, 1);
      break;
    case 500:
      if (cur.U8(byCode)) MasterCodeText(kCodes500, byCode, 0);
      break;
    case 592:
      if (cur.U8(byCode)) MasterCodeText(kCodes592, byCode, 1);
      break;
    case 629: vlm_plug_text::ShowNotice(13003); break;
    default: break;
  }
  return PROCESS_MSG_HANDLED;
}
