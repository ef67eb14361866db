// The dungeon and activity plug: activity records and timers, camp battle, bracket and
// pairing, sign-up confirmations, notices by code, and the event windows' messages.
#include "VLMClient_PlugCopyInfo.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "VLMClient_CopyInfo.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ChallengeAward.h"
#include "VLMClient_GUI_CopyInfo.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_FiveDayAward.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_GuildWarShow.h"
#include "VLMClient_GUI_Answer.h"
#include "VLMClient_GUI_JueZhanTianJingCheng.h"
#include "VLMClient_GUI_Lottery.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MiniMap.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_SceneEffect.h"
#include "VLMClient_GUI_ShowText.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Target.h"
#include "VLMClient_GUI_TaskPanes.h"
#include "VLMClient_GUI_Task.h"
#include "VLMClient_GUI_TeamMate.h"
#include "VLMClient_GUI_WorldCup.h"
#include "VLMClient_GUI_YaBao.h"
#include "VLMClient_GUI_YYSG.h"
#include "VLMClient_GUI_YunBiaoLing.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_NPC.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_TextFormat.h"

namespace {

// Windows hang off this chain as pointers, and the code below tests them for null before use, so a
// message that arrives while a window does not exist still updates the state.
CVLMClient_GUI_Chain& PlugCopyChain() { return g_Global.m_GUI_Mgr.m_Chain; }
CVLMClient_CopyInfo& PlugCopyState() { return g_Global.m_HeroCopyInfo; }

// Text n filled with the values through the checked formatter; "" without a row.
std::wstring PlugCopyText(DWORD dwID, std::initializer_list<std::wstring> texts = {},
                          std::initializer_list<DWORD> numbers = {}) {
  // An id without a row gives an empty text instead of a failure.
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwID));
  if (row == nullptr) return std::wstring();
  CVLMClient_TextFormat format(row->m_wstrText);
  // The texts are fed before the numbers, whatever the row says, so a row that mixes both kinds
  // needs its text placeholders first.
  for (const std::wstring& t : texts) format % t;
  for (DWORD n : numbers) format % static_cast<uint32_t>(n);
  // Without values the row's text is returned as it stands and is not run through the formatter,
  // so a percent sign in it stays as written.
  return texts.size() + numbers.size() == 0 ? row->m_wstrText : format.StrChecked();
}

// A notice on the rolling notice of the chain, in the colour of the text's row, copied to
// chat; nothing for a text without a row.
void PlugCopyNoticeOn(CVLMClient_GUI_Rolling* rolling, DWORD dwID, std::initializer_list<std::wstring> texts = {},
                      std::initializer_list<DWORD> numbers = {}) {
  // The row is looked up here as well as in PlugCopyText, because the colour comes from its
  // m_nKind, cut to a byte.
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwID));
  if (row == nullptr || rolling == nullptr) return;
  rolling->AddText(PlugCopyText(dwID, texts, numbers), static_cast<BYTE>(row->m_nKind), 1);
}

// Uses the rolling notice of m_ModalChain, while PlugCopyInGameNotice uses the one of m_Chain. The
// two differ in nothing else, so choosing between them chooses the window.
void PlugCopyNotice(DWORD dwID, std::initializer_list<DWORD> numbers = {}) {
  PlugCopyNoticeOn(g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling, dwID, {}, numbers);
}

void PlugCopyInGameNotice(DWORD dwID, std::initializer_list<DWORD> numbers = {}) {
  PlugCopyNoticeOn(PlugCopyChain().m_pRolling, dwID, {}, numbers);
}

// A wide text of the message from the offset: to its 0 unit or the end, at most 256 units.
std::wstring PlugCopyWide(const CRXNetwork_Parser_Msg* pMsg, DWORD dwPos) {
  // The cursor is a new one placed by offset, so the caller's own read position does not matter.
  // Body texts start at 4, after the type and the length.
  CVLMClient_MsgCursor cur(pMsg, dwPos);
  return vlm_plug_text::TailText(cur, vlm_plug_text::msc_dwMaxUnits, vlm_plug_text::msc_dwMaxUnits);
}

// The escort window follows m_mapCountersA and the challenge window m_mapCountersB. Messages 245
// and 573 change both maps and refresh both windows; 466 and 639 replace one map and refresh the
// matching window.
void PlugCopyRefreshCounterWindows(bool bEscort, bool bChallenge) {
  if (bEscort && PlugCopyChain().m_pYunBiaoLing != nullptr) PlugCopyChain().m_pYunBiaoLing->Refresh();
  if (bChallenge && PlugCopyChain().m_pChallengeAward != nullptr) PlugCopyChain().m_pChallengeAward->Refresh();
}

// The activity panel and the task panes are swapped: showing the first hides the second.
void PlugCopyShowPanel() {
  CVLMClient_GUI_Chain& chain = PlugCopyChain();
  if (chain.m_pCopyInfo != nullptr) chain.m_pCopyInfo->Show(1);
  if (chain.m_pTaskPanes != nullptr) chain.m_pTaskPanes->Show(0);
}

}  // namespace

// Counter 2 picks the rule and n, which is counter 3, the place within it. The result -1 makes the
// caller leave the map as it is, whereas 0 is a real barrier number and gets loaded.
int CVLMClient_PlugCopyInfo::BarrierOf56(DWORD dwCounter2, DWORD n) {
  // Tested before the switch, so that n = 0 gives -1 even where counter 2 is 2 and n is otherwise
  // ignored.
  if (n == 0) return -1;
  switch (dwCounter2) {
    case 2: return 1;
    case 4:
      // Places 1, 4, 5 and 8 share barrier 1, and 2, 3, 6 and 7 share barrier 2. With counter 2 =
      // 4, n = 6 gives 2 and n = 8 gives 1.
      if (n == 2 || n == 3 || n == 6 || n == 7) return 2;
      if (n == 1 || n == 4 || n == 5 || n == 8) return 1;
      return 0;
    // Places 5 to 8 fold onto 1 to 4, so n = 3 and n = 7 both give barrier 3.
    case 8: return n > 4 ? static_cast<int>(n - 4) : static_cast<int>(n);
    default: return -1;
  }
}

// Each request sets the seconds to the full span again, even while an earlier one is still
// running. The 40 is the box type that OnActivityEnd looks for when it withdraws an open question,
// so the two must stay equal.
void CVLMClient_PlugCopyInfo::SignUpRequest(int nKind, DWORD dwTextID) {
  PlugCopyState().m_dwSignUpSeconds = CVLMClient_CopyInfo::msc_dwSignUpSeconds;
  if (CVLMClient_GUI_MsgBoxInfo* box = PlugCopyChain().m_pMsgBox) box->ShowConfirm(PlugCopyText(dwTextID), 40, nKind);
  g_Global.FlashTaskbar(10);
}

// The body is a u8 id, an 8-byte double and four u32 counters. An activity not yet held gets a
// record, its windows, a tip and the panel; one already held only has its values updated.
void CVLMClient_PlugCopyInfo::OnActivityInfo(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byID = 0;
  double dTime = 0.0;
  DWORD dwCounter[4] = {0, 0, 0, 0};
  cur.U8(byID);
  // The double follows a single byte and so lies unaligned in the message; it is read as bytes
  // into a local.
  cur.Bytes(&dTime, sizeof dTime);
  for (DWORD& c : dwCounter) cur.U32(c);
  // The reads above are not tested one by one; this single test covers them, and it must stay
  // ahead of the first change to the state.
  if (!cur.Ok()) return;
  // A time that is no number, or negative, counts as 0; a huge one is held.
  if (!(dTime >= 0.0)) dTime = 0.0;
  // Infinity passes the test above and is cut here to the largest 32-bit unsigned value, while NaN
  // has already become 0.
  if (dTime > 4294967295.0) dTime = 4294967295.0;
  CVLMClient_CopyInfo& state = PlugCopyState();
  const DWORD dwID = byID;
  // For a held activity the counters go through SetCounter and its rules: 0xFFFFFFFF leaves a
  // counter as it was, and index 1 of activity 17 rewrites the time. For an activity without a
  // record this changes nothing, and the record is filled below.
  for (BYTE i = 0; i < 4; ++i) state.SetCounter(dwID, i, dwCounter[i]);
  // A repeated message must not reopen windows or show the tip again, so it ends here. Activities
  // 15 and 54 also take the new time; the others keep the time they are counting.
  if (CVLMClient_CopyInfo::CHuoDongInfo* held = state.GetActivity(dwID)) {
    if (dwID == 15 || dwID == 54) held->dTime = dTime;
    return;
  }
  // Indexing creates the record. It is filled completely before the switch, where case 56 may
  // remove another record.
  CVLMClient_CopyInfo::CHuoDongInfo& info = state.m_mapRecords[dwID];
  // Activity 17 carries its seconds in counter 1, so a counter of 600 starts it with 600 seconds
  // whatever the time field holds.
  info.dTime = dwID == 17 ? static_cast<double>(dwCounter[1]) : dTime;
  // Copied raw, without SetCounter's rules, so a first message can store 0xFFFFFFFF, which the
  // status line of activity 56 tells apart in counter 2.
  for (int i = 0; i < 4; ++i) info.dwCounter[i] = dwCounter[i];
  CVLMClient_GUI_Chain& chain = PlugCopyChain();
  switch (dwID) {
    case 24:
    case 42:
      if (chain.m_pYYSG != nullptr) chain.m_pYYSG->Open();
      break;
    case 34:
    case 40:
    case 49: g_Global.RefreshPlayerBoards(); break;
    case 46:
      g_Global.RefreshPlayerBoards();
      // Drops cart points left from before; message 707 later replaces the whole list.
      if (chain.m_pMiniMap != nullptr) chain.m_pMiniMap->m_vecOtherCarts.clear();
      break;
    case 54: BoxSeams().GUI_Tip_RemoveTip(54); break;
    case 56: {
      // The map is touched for a barrier of 0 or more. OnActivityEnd loads barrier 0 when activity
      // 56 is over.
      const int barrier = BarrierOf56(dwCounter[2], dwCounter[3]);
      if (barrier >= 0) g_Global.m_Map.LoadBarrier(static_cast<BYTE>(barrier));
      // Activity 60 gives way once 56 begins, so the two do not stay in the records together.
      if (state.HasActivity(60)) state.RemoveActivity(60);
      break;
    }
    case 60:
      if (chain.m_pGetAwards != nullptr) chain.m_pGetAwards->SetCrossServerSignUpIcon(false);
      break;
    default: break;
  }
  DWORD dwTip = dwID;
  // From level 50 on, activity 11 shows tip 211 instead of its own. Just the tip changes; the
  // record stays under 11.
  if (dwID == 11 && g_Global.m_pHero != nullptr && g_Global.m_pHero->GetLevel() > 49) dwTip = 211;
  if (chain.m_pCopyTip != nullptr) chain.m_pCopyTip->ShowTip(dwTip);
  PlugCopyShowPanel();
}

// Undoes what OnActivityInfo and the sign-up requests set up for this id. It also runs for an id
// without a record, as a sign-up can end before its activity has begun.
void CVLMClient_PlugCopyInfo::OnActivityEnd(BYTE byID) {
  CVLMClient_CopyInfo& state = PlugCopyState();
  const DWORD dwID = byID;
  // The record goes first, so whatever the window steps below call already finds the activity
  // gone.
  state.m_mapRecords.erase(dwID);
  CVLMClient_GUI_Chain& chain = PlugCopyChain();
  switch (dwID) {
    case 14:
      if (chain.m_pTeamMate != nullptr) chain.m_pTeamMate->StopEffects();
      break;
    case 24:
    case 42:
      if (chain.m_pYYSG != nullptr) chain.m_pYYSG->Close();
      break;
    case 26:
      if (chain.m_pSceneEffect != nullptr) chain.m_pSceneEffect->m_ScreenEffect.Stop();
      break;
    case 34:
    // Messages 506 and 583 fill this map player by player; clearing it keeps one round's camps out
    // of the next.
    case 46: state.m_mapCamps.clear(); break;
    case 35:
    case 41:
    case 43: {
      // 35, 41 and 43 are the kinds asked by messages 236, 372 and 223, so their end also
      // withdraws the tip and the open question.
      BoxSeams().GUI_Tip_RemoveTip(static_cast<long long>(dwID));
      CVLMClient_GUI_MsgBoxInfo& box = g_Global.m_GUI_Mgr.MsgBoxInfo();
      // The box is shared with other questions and plain messages, such as those of 412 and 514.
      // Without the type test an unrelated one would be closed.
      if (box.m_bShow != 0 && box.m_nType == 40) box.Show(0);
      break;
    }
    case 56: g_Global.m_Map.LoadBarrier(0); break;
    default: break;
  }
  state.RemoveActivity(dwID);
}

// Each case reads its fields in wire order from the byte after the 4-byte header and returns when
// a read fails, before it has changed anything; 707 is the exception and keeps the points it could
// read.
void CVLMClient_PlugCopyInfo::OnMsg(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_CopyInfo& state = PlugCopyState();
  CVLMClient_GUI_Chain& chain = PlugCopyChain();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE b4 = 0;
  DWORD d4 = 0, d8 = 0;
  switch (pMsg->m_wType) {
    case 41:
      if (!cur.U8(b4)) return;
      // Three kinds open a confirmation with their own text; any other kind just flashes the
      // taskbar, which SignUpRequest does by itself for the three.
      if (b4 == 46)
        SignUpRequest(46, 4558);
      else if (b4 == 58)
        SignUpRequest(58, 4659);
      else if (b4 == 62)
        SignUpRequest(62, 4661);
      else
        g_Global.FlashTaskbar(10);
      return;
    case 57:
      if (chain.m_pYaBao != nullptr) chain.m_pYaBao->Show(0);
      return;
    case 75: {
      WORD wFace = 0;
      if (!cur.U32(d4) || !cur.U16(wFace)) return;
      if (chain.m_pYaBao != nullptr) chain.m_pYaBao->SetResult(d4, wFace);
      return;
    }
    case 207: hero->m_mapDailyCount[50] = 0; return;
    case 210: {
      BYTE byLevel = 0;
      if (!cur.U8(b4) || !cur.U8(byLevel)) return;
      hero->m_TaskMgr.m_byHuoDong38Refresh = b4;
      hero->m_TaskMgr.m_byHuoDong38Level = byLevel;
      return;
    }
    case 223: SignUpRequest(43, 4532); return;
    case 236: SignUpRequest(35, 4524); return;
    case 237:
      if (!cur.U32(d4) || !cur.U32(d8)) return;
      state.OnPairLinked(d4, d8);
      return;
    case 238: {
      // The name passes through MarkupText before it is set into the row's text, as do the names
      // of 702 and the server text of 635. Keep this step for other received names.
      const std::wstring name = vlm_markup::MarkupText(PlugCopyWide(pMsg, 4));
      if (chain.m_pRevolvingTip2 != nullptr) chain.m_pRevolvingTip2->AddText(PlugCopyText(4574, {name}), 0);
      // The second text appears just on map 20032, going by the map id held in the state.
      if (state.m_dwMapID == 20032 && chain.m_pShowText != nullptr) chain.m_pShowText->SetText(PlugCopyText(4577, {name}));
      return;
    }
    case 245:
      if (!cur.U8(b4)) return;
      // Adds one to both maps, and a missing entry starts from 0. Message 573 does the same with a
      // count from the wire.
      ++state.m_mapCountersA[b4];
      ++state.m_mapCountersB[b4];
      PlugCopyRefreshCounterWindows(true, true);
      return;
    case 249: {
      if (!cur.U8(b4)) return;
      // Indexed by the code, with 13 entries for codes 0 to 12, so the bound below must follow the
      // table's length. Code 2 gives 15003, code 7 gives 15014, and code 13 falls to 15007 with
      // the number 13 in the text.
      static const DWORD kTexts[] = {15001, 15002, 15003, 15004, 15005, 15013, 15014, 15014, 15014, 15014, 15015, 15016, 15014};
      if (b4 <= 12)
        PlugCopyNotice(kTexts[b4]);
      else
        PlugCopyNotice(15007, {b4});
      return;
    }
    case 251:
      if (!cur.U32(d4) || !cur.U32(d8)) return;
      state.OnPairUnlinked(d4, d8);
      return;
    case 260:
      if (!cur.U8(b4)) return;
      // Code 7 shares text 15003 with code 2 of message 249. Codes 0, 4, 5, 6 and those above 10
      // reach the last branch, which puts the code itself in the text.
      if (b4 == 1)
        PlugCopyNotice(15006);
      else if (b4 == 2)
        PlugCopyNotice(15008);
      else if (b4 == 7)
        PlugCopyNotice(15003);
      else if (b4 == 3 || (b4 >= 8 && b4 <= 10))
        PlugCopyNotice(15017);
      else
        PlugCopyNotice(15009, {b4});
      return;
    case 262:
      if (chain.m_pGuildWarShow != nullptr) chain.m_pGuildWarShow->ShowResult(pMsg);
      return;
    case 273:
      if (chain.m_pWorldCup != nullptr) chain.m_pWorldCup->AddMatch(pMsg);
      return;
    case 274:
      if (chain.m_pWorldCup != nullptr) chain.m_pWorldCup->Reset();
      return;
    case 276:
      if (chain.m_pLottery != nullptr) chain.m_pLottery->OnResult(pMsg);
      return;
    case 277:
      if (chain.m_pLottery != nullptr) chain.m_pLottery->OnStart(pMsg);
      return;
    case 278: {
      BYTE b12 = 0;
      if (!cur.U32(d4) || !cur.U32(d8) || !cur.U8(b12)) return;
      if (chain.m_pAnswer != nullptr) chain.m_pAnswer->ShowQuestion(d4, d8, b12);
      return;
    }
    case 290:
      // Four bytes are passed over, so the code is the byte at offset 8.
      if (!cur.Skip(4) || !cur.U8(b4)) return;
      // The code is added to the first text id, so 2 shows text 20902. A code whose id has no row
      // shows nothing.
      PlugCopyNotice(20900 + b4);
      if (chain.m_pFiveDayAward != nullptr) chain.m_pFiveDayAward->OnClaimResult(b4 == 0);
      return;
    case 293: {
      // Read into a local first, so that the window does not receive a half-read list.
      CVLMClient_GUI_JueZhanTianJingCheng::CWinners winners;
      if (!CVLMClient_GUI_JueZhanTianJingCheng::ReadWinners(pMsg, winners)) return;
      if (chain.m_pJueZhanTianJingCheng != nullptr) chain.m_pJueZhanTianJingCheng->ShowWinners(winners);
      return;
    }
    case 294: state.OnCampBattle(pMsg); return;
    case 295:
      if (!cur.U32(d4) || !cur.U32(d8)) return;
      state.OnCampPoint(d4, d8);
      return;
    case 296:
      if (!cur.U32(d4) || !cur.U32(d8)) return;
      state.OnCampScore(d4, d8);
      return;
    case 309:
    case 318: {
      WORD w = 0;
      if (!cur.U16(w)) return;
      CVLMClient_CopyInfo::CHuoDongInfo info;
      // These ids do not fit the one-byte id of messages 650 and 411, so they cannot arrive or end
      // that way.
      info.dwID = pMsg->m_wType == 309 ? 1012 : 1011;
      info.dTime = w;
      state.AddActivity(info);
      return;
    }
    case 349:
      if (!cur.U32(d4)) return;
      state.m_dwLastParam = d4;
      return;
    case 361:
      hero->m_TaskMgr.m_byHuoDong38Refresh = 0;
      hero->m_TaskMgr.m_byHuoDong38Level = 0;
      return;
    case 370: {
      BYTE byValue = 0, byCount = 0;
      if (!cur.U8(b4) || !cur.U8(byValue) || !cur.U8(byCount)) return;
      // The wire order is id, value, count, but the call takes id, count, value. Bytes 8, 1, 2
      // leave two notices for activity 8.
      state.SetActivityNotice(b4, byCount, byValue);
      return;
    }
    case 372: SignUpRequest(41, 4527); return;
    case 377: state.OnArenaRanking(pMsg); return;
    case 386:
      if (!cur.U8(b4)) return;
      if (b4 != 0 && chain.m_pBase != nullptr) chain.m_pBase->SetAwardCountdown(0, 0);
      return;
    case 387: PlugCopyNotice(4580); return;
    case 395:
      if (!cur.U8(b4)) return;
      if (b4 == 0)
        hero->m_AutoFight.Start();
      else
        PlugCopyNotice(10008, {b4});
      return;
    case 411:
      if (!cur.U8(b4)) return;
      OnActivityEnd(b4);
      return;
    case 412:
      if (!cur.U32(d4)) return;
      g_Global.m_GUI_Mgr.MsgBoxInfo().ConfirmAction(77, static_cast<int>(d4));
      return;
    case 416: {
      WORD w = 0;
      if (!cur.U16(w)) return;
      state.m_dwScoreParam = w;
      return;
    }
    case 450:
      if (!cur.U8(b4)) return;
      // Codes 0 to 4 map to texts 4553 to 4557. Higher codes are silent, unlike those of 249 and
      // 260, which have a default text.
      if (b4 <= 4) PlugCopyNotice(4553 + b4);
      return;
    case 451:
      // The value is not used; reading it just rejects a message that is too short.
      if (!cur.U32(d4)) return;
      if (chain.m_pTeamMate != nullptr) chain.m_pTeamMate->PlayLoopEffect();
      return;
    case 460:
      if (!cur.U8(b4)) return;
      if (b4 == 46) PlugCopyNotice(4559);
      return;
    case 466:
    case 639: {
      BYTE bytes[9] = {};
      if (!cur.Bytes(bytes, 9)) return;
      std::map<DWORD, DWORD>& counters = pMsg->m_wType == 466 ? state.m_mapCountersA : state.m_mapCountersB;
      // The position of each byte is its key, so keys 0 to 8 are replaced and any other key in the
      // map keeps its value.
      for (DWORD i = 0; i < 9; ++i) counters[i] = bytes[i];
      PlugCopyRefreshCounterWindows(pMsg->m_wType == 466, pMsg->m_wType == 639);
      return;
    }
    case 490: state.OnPK2v2Bracket(pMsg); return;
    case 501:
      if (!cur.U8(b4)) return;
      PlugCopyNotice(5802 + b4);
      return;
    case 506:
    case 583:
      if (!cur.U32(d4) || !cur.U8(b4)) return;
      // Stored before the refresh, so that the boards are rebuilt with the new camp known.
      state.m_mapCamps[d4] = b4;
      g_Global.RefreshPlayerBoards();
      return;
    case 508:
      if (!cur.U32(d4) || !cur.U32(d8)) return;
      // An open window is left alone, so a second start message does not replace the values it is
      // showing. The dialog below is hidden in either case.
      if (chain.m_pYaBao != nullptr && chain.m_pYaBao->IsShow() == 0) {
        chain.m_pYaBao->SetStart(d4, d8);
        chain.m_pYaBao->Show(1);
      }
      if (chain.m_pNpcDlg != nullptr) chain.m_pNpcDlg->Show(0);
      return;
    case 514: g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(PlugCopyWide(pMsg, 4), 2); return;
    case 517:
      if (!cur.U32(d4)) return;
      // Written straight into the record, without SetCounter's rules; dropped when activity 54 is
      // not held.
      if (CVLMClient_CopyInfo::CHuoDongInfo* info = state.GetActivity(54)) info->dwCounter[0] = d4;
      return;
    case 531:
      if (!cur.U8(b4)) return;
      hero->m_dwActivityMask = b4;
      for (BYTE key : {33, 39, 15, 49}) {
        auto it = hero->m_mapDailyCount.find(key);
        // Looked up with find, because indexing would create an entry of 0 for an activity that
        // has no count yet.
        if (it != hero->m_mapDailyCount.end() && chain.m_pGetAwards != nullptr)
          chain.m_pGetAwards->UpdateCounter(key, it->second);
      }
      return;
    case 550:
      // The microblog reward's answer: its notice and binding step are the binding's.
      if (!cur.U8(b4)) return;
      g_Global.m_WeiboBind.OnRewardAnswer(b4);
      // These three answers use up one notice of activity 6; any other answer leaves it in place.
      if (b4 == 0 || b4 == 2 || b4 == 3) state.ReduceActivityNotice(6, 1);
      return;
    case 556:
      if (!cur.U8(b4)) return;
      if (b4 <= 3)
        PlugCopyInGameNotice(14001 + b4);
      else
        PlugCopyInGameNotice(14005, {b4});
      return;
    case 573: {
      BYTE n = 0;
      if (!cur.U8(b4) || !cur.U8(n)) return;
      state.m_mapCountersA[b4] += n;
      state.m_mapCountersB[b4] += n;
      PlugCopyRefreshCounterWindows(true, true);
      return;
    }
    case 584: PlugCopyNotice(4525); return;
    case 585: {
      if (!cur.U32(d4)) return;
      const CVLMClient_CopyInfo::CHuoDongInfo* info = state.GetActivity(54);
      if (info == nullptr) return;
      // Counter 3 of activity 54 holds the type id by which the NPC is found. The target window
      // gets both its type and its own id, to tell whether it is the one shown.
      if (CVLMClient_NPC* npc = g_Global.FindNPCByType(info->dwCounter[3])) {
        npc->SetHP(d4);
        if (chain.m_pTarget != nullptr) chain.m_pTarget->UpdateIfTarget(npc->GetTypeID(), npc->m_dwID);
      }
      return;
    }
    case 631:
      if (!cur.U32(d4)) return;
      // The online award's seconds left (held to the countdown's range).
      if (chain.m_pBase != nullptr) chain.m_pBase->SetAwardCountdown(1, static_cast<int>(std::min<DWORD>(d4, 0x7FFFFFFFu)));
      return;
    case 635: {
      std::wstring text = PlugCopyWide(pMsg, 4);
      // The name is adapted before MarkupText runs, so whatever that step adds to the text is
      // covered too.
      if (g_Global.IsCurServerRestricted()) g_Global.MakeKuaFuName(&text);
      state.m_strServerText = vlm_markup::MarkupText(text);
      return;
    }
    case 650: OnActivityInfo(pMsg); return;
    case 683: {
      if (!cur.U8(b4) || !cur.U32(d4)) return;
      if (chain.m_pTip != nullptr) chain.m_pTip->AddTip(b4, static_cast<double>(d4));
      return;
    }
    case 702: {
      wchar_t a[10] = {}, b[10] = {};
      if (!cur.SText(a, 10) || !cur.SText(b, 10)) return;
      if (chain.m_pRevolvingTip != nullptr)
        chain.m_pRevolvingTip->AddText(
            PlugCopyText(4595, {vlm_markup::MarkupText(a), vlm_markup::MarkupText(b)}), 0);
      return;
    }
    case 704: {
      if (!cur.U32(d4) || !cur.U8(b4)) return;
      CVLMClient_CopyInfo::CHuoDongInfo* info = state.GetActivity(56);
      if (info == nullptr) return;
      // Points from any player go into counter 0, and the hero's own into counter 1 as well. With
      // 3 points by the hero both rise by 3 and the notice shows 3; by another player, counter 0
      // alone rises.
      info->dwCounter[0] += b4;
      if (d4 == hero->m_dwID) {
        info->dwCounter[1] += b4;
        PlugCopyInGameNotice(4592, {b4});
      }
      return;
    }
    case 707: {
      if (!cur.U8(b4)) return;
      // The mini map's activity points (the other escort carts of activity 46), replaced.
      std::vector<D3DXVECTOR3> points;
      for (BYTE i = 0; i < b4; ++i) {
        BYTE x = 0, z = 0;
        // A list cut short ends the loop but keeps the points read so far. A count of 0 gives an
        // empty list, which clears the map's points.
        if (!cur.U8(x) || !cur.U8(z)) break;
        points.push_back(D3DXVECTOR3(static_cast<float>(x), 0.0f, static_cast<float>(z)));
      }
      if (chain.m_pMiniMap != nullptr) chain.m_pMiniMap->m_vecOtherCarts = std::move(points);
      return;
    }
    default: return;  // 230, 489, 562: nothing
  }
}

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugCopyInfo::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  // Types in msc_wTypes are the ones that reach OnMsg, so a new case there also needs its type in
  // that list.
  return vlm_feature_plug::Take(pMsg, msc_wTypes, [](CRXNetwork_Parser_Msg* msg) { OnMsg(msg); });
}
