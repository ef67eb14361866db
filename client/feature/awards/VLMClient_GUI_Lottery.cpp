/*
 * Runs the lottery window as a state machine kept in m_byState. OnStart and OnResult read a
 * message in full before they hand its values to Start and Result, so a short message changes
 * nothing. Process moves the state on each frame: a countdown runs to 0, the draw flickers random
 * names, and the result stays up for a while before the next countdown or the idle state. The draw
 * has no time limit of its own and ends when Result or Start sets another state. The grade texts
 * are built from m_byCountdown, which must therefore be set before ShowGradeText is called.
 */
#include "VLMClient_GUI_Lottery.h"

#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Table_Boards.h"
#include "VLMClient_Util.h"

namespace {

// An empty text or a missing strip makes this a silent no-op, so Start and Result need not check
// for either.
void LotteryMarquee(const std::wstring& strText) {
  if (strText.empty()) return;
  CVLMClient_GUI_RevolvingTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pRevolvingTip;
  if (tip != nullptr) tip->AddText(strText, 0);
}

}  // namespace

bool CVLMClient_GUI_Lottery::OnStart(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE next = 0, countdown = 0, duration = 0;
  if (!cur.U8(next) || !cur.U8(countdown) || !cur.U8(duration)) return false;
  Start(next, countdown, duration);
  return true;
}

bool CVLMClient_GUI_Lottery::OnResult(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE grade = 0, next = 0, countdown = 0, duration = 0;
  DWORD type = 0;
  if (!cur.U8(grade) || !cur.U8(next) || !cur.U8(countdown) || !cur.U8(duration) || !cur.Skip(4) ||
      !cur.U32(type))
    return false;
  // The name ends at its 0 unit or with the message, and is kept to 9 characters.
  const std::wstring name = vlm_plug_text::TailText(cur, vlm_plug_text::msc_dwMaxUnits, msc_dwNameUnits);
  Result(grade, next, countdown, duration, type, name);
  return true;
}

// A grade outside 1 to 3 matches no mark and hides all three; grade 2 shows control 12 and hides
// 11 and 13.
void CVLMClient_GUI_Lottery::ShowOnlyMark(BYTE byGrade) {
  for (BYTE g = 1; g <= 3; ++g) ShowControl(static_cast<WORD>(10 + g), g == byGrade);
}

void CVLMClient_GUI_Lottery::Start(BYTE byNextGrade, BYTE byCountdown, BYTE byDuration) {
  m_byNextGrade = byNextGrade;
  m_byCountdown = byCountdown;
  m_byDuration = byDuration;
  m_dTimer = 0.0;
  m_byState = ST_COUNTDOWN;
  ShowControl(10, true);
  ShowControl(11, false);
  ShowControl(12, false);
  ShowControl(13, true);
  ShowControl(1, false);
  if (CRXGUI_Control* portrait = Query(2)) portrait->Release();
  ShowGradeText(m_byNextGrade);
  LotteryMarquee(ClientText(21406));
  Show(1);
}

// Grades 1 to 3 announce the winner with texts 21400 to 21402; any other grade asks for text 0.
void CVLMClient_GUI_Lottery::Result(BYTE byGrade, BYTE byNextGrade, BYTE byCountdown, BYTE byDuration,
                                    DWORD dwTypeID, const std::wstring& strName) {
  // The window has to be shown before ShowName runs further down, because ShowName does nothing
  // while m_bShow is 0.
  Show(1);
  if (auto* bar = dynamic_cast<CRXGUI_TimerProgress*>(Query(1))) {
    // The bar is filled with the duration of the draw that just ended, so this must stay ahead of
    // the assignment that stores the next draw's duration.
    bar->SetTotalSec(m_byDuration);
    bar->SetNowSec(m_byDuration);
  }
  // The strip escapes what it shows: the name goes in as it came.
  const std::wstring announce = ClientText(byGrade >= 1 && byGrade <= 3 ? 21399u + byGrade : 0u, {strName});
  LotteryMarquee(announce);
  m_byLastGrade = byGrade;
  m_byNextGrade = byNextGrade;
  m_byCountdown = byCountdown;
  m_byDuration = byDuration;
  m_dTimer = 0.0;
  m_dResultTimer = 0.0;
  m_byState = ST_RESULT;
  ShowName(dwTypeID, strName);
  ShowGradeText(m_byLastGrade);
  ShowControl(10, true);
  ShowOnlyMark(m_byLastGrade);
}

// The name is spliced into markup here and must be escaped, unlike the marquee text. While hidden,
// the previously recorded name and look stay as they were.
void CVLMClient_GUI_Lottery::ShowName(DWORD dwTypeID, const std::wstring& strName) {
  if (m_bShow == 0) return;
  m_strShownName = strName;
  m_dwShownType = dwTypeID;
  CVLMClient_GUI_Head::SetHeadImage(dwTypeID, dynamic_cast<CRXGUI_Image*>(Query(2)), 50);
  SetRich(4, L"<Root><div Algin = Center><char>" + vlm_markup::MarkupText(strName) + L"</char></div></Root>");
}

void CVLMClient_GUI_Lottery::ShowGradeText(BYTE byGrade) {
  if (byGrade < 1 || byGrade > 3) return;
  SetRich(3, ClientText(21402 + byGrade, {CVLMClient_Util::FormatTimeLeft(m_byCountdown, 1)}));
}

// The zero check keeps the BYTE from wrapping to 255. A call takes off at most one second, since
// the timer restarts at 0 without keeping the remainder: a single frame of 3 seconds lowers 10 to
// 9.
void CVLMClient_GUI_Lottery::CountDown(double dt, BYTE byGrade) {
  if (m_byCountdown == 0) return;
  m_dTimer += dt;
  if (m_dTimer < 1.0) return;
  m_dTimer = 0.0;
  --m_byCountdown;
  ShowGradeText(byGrade);
}

void CVLMClient_GUI_Lottery::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  switch (m_byState) {
    case ST_COUNTDOWN:
      // The frame that lowers the count to 0 still breaks here, so the draw begins on the frame
      // after it. A start with countdown 0 goes straight on to the bar.
      if (m_byCountdown != 0) {
        CountDown(dt, m_byNextGrade);
        break;
      }
      if (auto* bar = dynamic_cast<CRXGUI_TimerProgress*>(Query(1))) {
        bar->SetTotalSec(m_byDuration);
        bar->SetNowSec(0.0);
        bar->SetIsAdd(1);
        bar->Show(1);
      }
      m_byState = ST_DRAWING;
      m_dwFrameCount = 0;
      break;
    case ST_DRAWING:
      // The first name appears on the fifth frame, when the count has reached 4. The reset is
      // followed by the increment below, so the count goes on from 1 and later names come every
      // fourth frame. The pace depends on the frame rate, not on dt.
      if (m_dwFrameCount == 4) {
        m_dwFrameCount = 0;
        const CVLMClient_Table_Lottery* row = g_Global.m_TableLotteryMgr.GetRandomRow();
        if (row != nullptr)
          ShowName(static_cast<DWORD>(row->m_nTypeID), row->m_wstrName);
        else
          ShowName(msc_dwUnknownType, L"未知玩家");
      }
      ++m_dwFrameCount;
      break;
    case ST_RESULT:
      // The countdown to the next draw already runs while the winner is shown, so a count of 30 is
      // at about 25 when the result gives way. That is why m_byCountdown is not set again on the
      // way to ST_COUNTDOWN.
      CountDown(dt, m_byLastGrade);
      m_dResultTimer += dt;
      if (m_dResultTimer <= 5.0) break;
      // A next grade of 0 means that no draw follows.
      if (m_byNextGrade == 0) {
        m_byState = ST_IDLE;
        Show(0);
        break;
      }
      m_byState = ST_COUNTDOWN;
      m_dResultTimer = 0.0;
      ShowControl(1, false);
      if (CRXGUI_Control* portrait = Query(2)) portrait->Release();
      SetRich(4, L"");
      m_strShownName.clear();
      ShowControl(10, true);
      ShowOnlyMark(m_byNextGrade);
      ShowGradeText(m_byNextGrade);
      break;
    default: break;
  }
}

// Hiding the window leaves m_byState and the timers alone, and a later Start or Result shows it
// again.
int CVLMClient_GUI_Lottery::OnKeyDown(DWORD key, long data) {
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_Lottery::OnCommand(DWORD wParam, long lParam) {
  if (HIWORD(static_cast<DWORD>(lParam)) == 1101 && HIWORD(wParam) == 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnCommand(wParam, lParam);
}
