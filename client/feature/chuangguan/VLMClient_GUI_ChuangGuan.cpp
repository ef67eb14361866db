/*
 * Draws the board and runs it as a state machine that Process advances by elapsed time. Roll
 * starts the die, StartMove turns the die value into a list of points to walk, and arrival sends
 * one request and then waits. The wait ends when the course calls OnCourseUpdate or PlaceModel.
 * Squares, die place and view size must have been set before the window opens, because the model's
 * position is looked up in the square list. Lap, square, die and quest id are read from the hero's
 * course.
 */
#include "VLMClient_GUI_ChuangGuan.h"

#include <lua.h>

#include <cmath>

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXKernel.h"
#include "RXKernel_Memory.h"
#include "RXKernel_Random.h"
#include "VLMClient_ChuangGuan.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Modal.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_GUI_Task.h"
#include "VLMClient_TaskMgr.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "RXKernel_String.h"

namespace {

CVLMClient_ChuangGuan* Course() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_ChuangGuan : nullptr; }

// A text control is either a cooking itself or a rich control that holds one. A null or other
// control gives null, so callers can pass a Query result straight in.
CRXGUI_Cooking* BoardCooking(CRXGUI_Control* pControl) {
  if (auto* cooking = dynamic_cast<CRXGUI_Cooking*>(pControl)) return cooking;
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(pControl)) return &rich->m_Cooking;
  return nullptr;
}

}  // namespace

int CVLMClient_GUI_ChuangGuan::CallScriptFunction(const char* pszName, BYTE byArg, WORD wArg) {
  lua_State* L = g_Global.m_Scrpit.m_pLuaState;
  if (L == nullptr) return 0;
  // The stack height is saved so that the settop at the end drops whatever was pushed (function,
  // result or error) on every path.
  const int top = lua_gettop(L);
  int result = 0;
  lua_getglobal(L, pszName);
  if (!lua_isfunction(L, -1)) {
    MessageBoxW(nullptr, L"未知错误", L"调用脚本函数失败", MB_OK);
  } else {
    lua_pushnumber(L, byArg);
    lua_pushnumber(L, wArg);
    if (lua_pcall(L, 2, 1, 0) != LUA_OK) {
      std::wstring error;
      // An error value that is not a string or number gives null here, hence the empty fallback.
      const char* e = lua_tostring(L, -1);
      CRXKernel_String::Ansi2Unicode(e != nullptr ? e : "", error);
      MessageBoxW(nullptr, error.c_str(), L"调用脚本函数失败", MB_OK);
    } else if (lua_isnumber(L, -1)) {
      result = static_cast<int>(lua_tonumber(L, -1));
    }
  }
  lua_settop(L, top);
  return result;
}

CVLMClient_GUI_ChuangGuan::CVLMClient_GUI_ChuangGuan()
    : m_pStartEffect(new CVLMClient_GUIEffect()), m_pTaskEffect(new CVLMClient_GUIEffect()) {
  for (auto& lamp : m_pLamps) lamp.reset(new CVLMClient_GUIEffect());
}

CVLMClient_GUI_ChuangGuan::~CVLMClient_GUI_ChuangGuan() {
  // The window owns the hero copy that CreateModel obtained.
  if (m_pModel != nullptr) RX_DELETE(m_pModel);
}

void CVLMClient_GUI_ChuangGuan::Open() {
  ++ms_nOpens;
  if (CVLMClient_GUI_ChuangGuan* board = g_Global.m_GUI_Mgr.m_Chain.m_pChuangGuan) board->OpenWindow();
}

void CVLMClient_GUI_ChuangGuan::SetMarkup(WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight) {
  // Stored even when the control is missing or holds no text.
  m_mapMarkup[wID] = strMarkup;
  if (CRXGUI_Cooking* text = BoardCooking(Query(wID))) {
    text->SetXML(strMarkup.c_str(), 0, 1, 0);
    text->SetClip(0, 0, dwWidth, dwHeight);
  }
}

void CVLMClient_GUI_ChuangGuan::ShowControl(WORD wID, bool bShow) {
  if (CRXGUI_Control* c = Query(wID)) c->Show(bShow ? 1 : 0);
}

void CVLMClient_GUI_ChuangGuan::OpenWindow() {
  CVLMClient_ChuangGuan* course = Course();
  // Set up only once: reopening the window must not reset a walk or a wait in progress.
  if (m_dwState == 0) CreateModel(course != nullptr ? course->m_byPosition : 1);
  if (m_bShow != 0) return;
  // Only a face to look at; a roll uses the die value held by the course.
  SetDiceFace(static_cast<BYTE>(CRXKernel::m_Random.Die(1, 6)));
  ShowTask(course != nullptr ? course->m_dwTask : 0);
  Show(1);
}

void CVLMClient_GUI_ChuangGuan::CreateModel(BYTE bySquare) {
  // The square number is the index into the list. One beyond the list leaves the old coordinates
  // in place.
  if (bySquare < m_vecSquares.size()) {
    m_nModelX = m_vecSquares[bySquare].x;
    m_nModelY = m_vecSquares[bySquare].y;
  }
  m_fFacing = 180.0f;
  if (m_pModel == nullptr) m_pModel = CVLMClient_GUI_ModelMgr::NewHeroCopy();
  m_dwState = 1;
  CVLMClient_ChuangGuan* course = Course();
  SetLapMarks(course != nullptr ? course->m_byStage : 1);
}

// Puts the walker on a square at once and returns the board to ready, which also ends a walk or a
// wait. Does nothing before CreateModel has run.
void CVLMClient_GUI_ChuangGuan::PlaceModel(BYTE bySquare) {
  if (m_dwState == 0 || m_pModel == nullptr) return;
  if (bySquare > 20) bySquare = 1;
  if (bySquare < m_vecSquares.size()) {
    m_nModelX = m_vecSquares[bySquare].x;
    m_nModelY = m_vecSquares[bySquare].y;
  }
  CVLMClient_GUI_ModelMgr::StartIdle(m_pModel);
  m_dwState = 1;
}

void CVLMClient_GUI_ChuangGuan::RefreshInfoText() {
  CVLMClient_ChuangGuan* course = Course();
  const std::wstring text = vlm_plug_text::FormatText(10212, {std::to_wstring(course != nullptr ? course->GetTriesLeft() : 0)});
  if (!text.empty()) SetMarkup(1, text, 512, 512);
}

void CVLMClient_GUI_ChuangGuan::ShowTask(DWORD dwTask) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const CVLMClient_TaskMgr::CTask* task = hero != nullptr && dwTask != 0 ? hero->m_TaskMgr.GetTask(dwTask) : nullptr;
  // Reached without a hero, with quest id 0, or when the id is not in the quest log: the board
  // then offers a roll instead of a quest.
  if (task == nullptr) {
    SetMarkup(3, vlm_plug_text::QueryText(10209), 136, 333);
    for (WORD id : {4, 5, 6}) ShowControl(id, false);
    SetRollHint(true);
    m_pTaskEffect->Stop();
    ShowControl(10, true);
    g_Global.m_SpecialTask.HideHint(1020);
    return;
  }
  // The quest log's stage text; without it the quest's name and tracking text (escaped).
  std::wstring text = CVLMClient_GUI_Task::GetStageTaskText(dwTask);
  if (text.empty())
    text = L"<Root><div Algin = Left><char Color = ffffd700>" + vlm_markup::MarkupText(task->m_strName) +
           L"</char><br Gap = 4/><char>" + vlm_markup::MarkupText(task->m_strTrack) + L"</char></div></Root>";
  SetMarkup(3, text, 136, 333);
  // The same state value lets FinishStage hand the quest in, so control 4 is offered only when
  // that will be sent.
  const bool done = task->m_byState == 2;
  ShowControl(4, done);
  ShowControl(5, !done);
  ShowControl(6, !done);
  if (done) {
    g_Global.m_SpecialTask.HideHint(1020);
  } else {
    const DWORD item = CVLMCommon::m_TableConfig.m_dwWhereNeedItem[8];
    // The hint appears only while the bag holds the finishing item, and carries the count.
    if (item != 0 && hero->m_Bag.GetItemCount(item) > 0)
      g_Global.m_SpecialTask.ShowHint(1020, static_cast<int>(hero->m_Bag.GetItemCount(item)), this);
    else
      g_Global.m_SpecialTask.HideHint(1020);
  }
  SetRollHint(false);
  m_pTaskEffect->Play(391, this, 1, 0);
  m_pTaskEffect->SetOffset(static_cast<float>(m_nDiceX), static_cast<float>(m_nDiceY + 175));
  ShowControl(10, false);
}

void CVLMClient_GUI_ChuangGuan::SetRollHint(bool bShow) {
  ShowControl(7, bShow);
  ShowControl(8, false);
}

void CVLMClient_GUI_ChuangGuan::SetLapMarks(BYTE byLap) {
  for (BYTE i = 1; i <= 6; ++i) {
    // The current lap is not marked as reached: on lap 3, controls 200 and 201 show for laps 1 and
    // 2, and 102 to 105 for laps 3 to 6. Lap 7 marks all six.
    const bool reached = i < byLap;
    ShowControl(static_cast<WORD>(99 + i), !reached);
    ShowControl(static_cast<WORD>(199 + i), reached);
  }
}

// Depends on m_dwState, so the state must be set before the call. Ready always gives 180; walking
// picks the angle by the side of the ring, for example 270 on square 3 and 90 on square 12. Other
// states keep the present angle.
void CVLMClient_GUI_ChuangGuan::SetFacing(BYTE bySquare) {
  if (m_dwState == 1) {
    m_fFacing = 180.0f;
  } else if (m_dwState == 5) {
    if (bySquare < 6)
      m_fFacing = 270.0f;
    else if (bySquare <= 10)
      m_fFacing = 180.0f;
    else if (bySquare <= 15)
      m_fFacing = 90.0f;
    else
      m_fFacing = 0.0f;
  }
}

void CVLMClient_GUI_ChuangGuan::ShowDice(bool bRolling) {
  ShowControl(9, bRolling);
  ShowControl(10, !bRolling);
}

void CVLMClient_GUI_ChuangGuan::SetDiceFace(BYTE byFace) {
  // Faces count from 1 and frames from 0, so face 6 is frame 5; face 0 falls back to the first
  // frame.
  if (auto* faces = dynamic_cast<CRXGUI_ImageList*>(Query(10))) faces->SetFrame(byFace >= 1 ? byFace - 1 : 0);
  ShowDice(false);
}

void CVLMClient_GUI_ChuangGuan::OnCourseUpdate(bool bLapRose) {
  CVLMClient_ChuangGuan* course = Course();
  if (course == nullptr) return;
  // Set before SetFacing, which reads it. A risen lap goes through the lights and becomes ready
  // only when they end.
  m_dwState = bLapRose ? 2 : 1;
  SetFacing(course->m_byPosition);
  SetLapMarks(course->m_byStage);
  if (course->m_byPosition == 1) {
    m_pStartEffect->Play(390, this, 1, 1);
    m_pStartEffect->SetOffset(static_cast<float>(m_nDiceX), static_cast<float>(m_nDiceY));
  }
}

BYTE CVLMClient_GUI_ChuangGuan::TargetOf(BYTE byFrom, BYTE byDie) {
  // Added as unsigned so the sum cannot wrap in a byte. A roll past the end stops on square 1 and
  // drops the rest: 18 and 2 give 20, 18 and 5 give 1, not 3.
  const unsigned sum = static_cast<unsigned>(byFrom) + byDie;
  return sum > 20 ? 1 : static_cast<BYTE>(sum);
}

bool CVLMClient_GUI_ChuangGuan::Roll() {
  CVLMClient_ChuangGuan* course = Course();
  // Only a ready board rolls, so further clicks during the die, the walk or the wait are refused
  // without a notice.
  if (m_dwState != 1 || course == nullptr) return false;
  // A board laid out with fewer squares than the ring cannot be walked: no roll.
  if (m_vecSquares.size() < msc_nMinSquares) return false;
  if (course->CanStart() == 0) return false;
  m_dwState = 3;
  m_dElapsed = 0.0;
  SetRollHint(false);
  ShowDice(true);
  return true;
}

// Builds the walk as the corner squares between the present square and the target, followed by the
// target, so that the walker follows the ring instead of cutting across it. From 4 to 9 with a
// corner at 6, the path is 6, 9.
void CVLMClient_GUI_ChuangGuan::StartMove(BYTE byTarget) {
  CVLMClient_ChuangGuan* course = Course();
  const BYTE from = course != nullptr ? course->m_byPosition : 0;
  m_listPath.clear();
  const size_t n = m_vecSquares.size();
  for (size_t i = 1; i < n; ++i) {
    size_t index = from + i;
    // Wraps to 1, not 0, because index 0 is the start and not part of the ring: with 21 entries,
    // index 21 becomes 1.
    if (index >= n) index = index + 1 - n;
    if (index == byTarget) break;
    if (index < n && m_vecSquares[index].nCorner != 0) m_listPath.push_back(static_cast<BYTE>(index));
  }
  m_listPath.push_back(byTarget);
  m_byTarget = byTarget;
  CVLMClient_GUI_ModelMgr::StartRun(m_pModel);
  // Must precede SetFacing, which picks an angle by square only while walking.
  m_dwState = 5;
  SetRollHint(false);
  SetFacing(from);
}

// The lamps run along the top from the left, down the right side, back along the bottom and up the
// left side. Lamp 2 is at (229, 165), lamp 7 at (499, 207), lamp 12 at (409, 375) and lamp 17 at
// (49, 333).
bool CVLMClient_GUI_ChuangGuan::LampPlace(BYTE n, int& x, int& y) {
  if (n >= msc_dwLamps) return false;
  if (n <= 5) {
    x = 49 + 90 * n;
    y = 165;
  } else if (n <= 10) {
    x = 499;
    y = 165 + 42 * (n - 6);
  } else if (n <= 15) {
    x = 499 - 90 * (n - 11);
    y = 375;
  } else {
    x = 49;
    y = 375 - 42 * (n - 16);
  }
  return true;
}

void CVLMClient_GUI_ChuangGuan::LightLamp(BYTE n) {
  if (n >= msc_dwLamps) return;
  m_pLamps[n]->Play(393, this, 1, 1);
  int x = 0, y = 0;
  if (LampPlace(n, x, y)) m_pLamps[n]->SetOffset(static_cast<float>(x), static_cast<float>(y));
  m_vecLit.push_back(n);
}

void CVLMClient_GUI_ChuangGuan::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  CVLMClient_ChuangGuan* course = Course();
  switch (m_dwState) {
    case 2:
      // Index 0 means the lights have not begun, so the first lamp is lit without a delay.
      if (m_byLampIndex == 0) {
        LightLamp(0);
        m_byLampIndex = 1;
        m_dElapsed = 0.0;
        break;
      }
      m_dElapsed += dt;
      if (m_dElapsed > 0.05) {
        // After lamp 19 the index is 20: lamp 0 is lit once more to close the circle, and the
        // index returns to 0 ready for the next lap.
        if (m_byLampIndex >= msc_dwLamps) {
          m_dwState = 1;
          m_byLampIndex = 0;
          LightLamp(0);
        } else {
          LightLamp(m_byLampIndex);
          ++m_byLampIndex;
        }
        // Spare time is dropped, so a long frame still lights a single lamp.
        m_dElapsed = 0.0;
      }
      break;
    case 3:
      m_dElapsed += dt;
      // The die rolls for just over a second. Without a hero the state stays and the test repeats
      // each frame.
      if (m_dElapsed > 1.0 && course != nullptr) {
        StartMove(TargetOf(course->m_byPosition, course->m_byDie));
        SetDiceFace(course->m_byDie);
        m_dElapsed = 0.0;
      }
      break;
    case 5: {
      // A path that is empty or points outside the list ends the walk as an arrival, so the
      // request is still sent.
      if (m_listPath.empty() || m_listPath.front() >= m_vecSquares.size()) {
        m_listPath.clear();
        m_dwState = 6;
        break;
      }
      const CSquare& next = m_vecSquares[m_listPath.front()];
      const double dx = next.x - m_nModelX, dy = next.y - m_nModelY;
      const double d = std::sqrt(dx * dx + dy * dy);
      // The walker covers 100 units per second: a frame of 0.05 seconds is a step of 5.
      const double s = dt * 100.0;
      // A step longer than the remaining distance counts as reaching the point. At a corner the
      // walker just heads for the next point; only the final square sets its exact position.
      if (s > d) {
        const BYTE passed = m_listPath.front();
        m_listPath.pop_front();
        if (m_listPath.empty()) {
          if (m_byTarget < m_vecSquares.size()) {
            m_nModelX = m_vecSquares[m_byTarget].x;
            m_nModelY = m_vecSquares[m_byTarget].y;
          }
          CVLMClient_GUI_ModelMgr::StartIdle(m_pModel);
          m_dwState = 6;
        }
        // Turns the walker at a corner, such as to 180 after passing 6. After the last point the
        // state is already 6, so the angle stays.
        SetFacing(passed);
      } else if (d > 0.0) {
        m_nModelX = static_cast<int>(m_nModelX + dx / d * s);
        m_nModelY = static_cast<int>(m_nModelY + dy / d * s);
      }
      break;
    }
    case 6:
      if (course != nullptr) course->SendRoll();
      // Leaving this state in the same frame is what limits the request to one per arrival.
      m_dwState = 4;
      break;
    default:
      break;
  }
}

void CVLMClient_GUI_ChuangGuan::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  g_Global.m_SpecialTask.ProcessHints(this, dt, debug, pCache);
  m_pTaskEffect->Draw(dt);
  if (m_pModel != nullptr) {
    // The model's position is the bottom centre of its view: a view of 100 by 160 at (200, 300)
    // covers x 150 to 250 and y 140 to 300 within the window.
    const int left = m_nX + m_nModelX - m_nViewWidth / 2;
    const int top = m_nY + m_nModelY - m_nViewHeight;
    const RECT rc = {left, top, left + m_nViewWidth, top + m_nViewHeight};
    g_Global.m_GUI_Mgr.m_ModelMgr.DrawModel(rc, m_pModel, dt * m_fTimeScale, m_fFacing);
  }
  m_pStartEffect->Draw(dt);
  for (auto& lamp : m_pLamps) lamp->Draw(dt);
}

int CVLMClient_GUI_ChuangGuan::OnKeyDown(DWORD key, long data) {
  if (key == 27 && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The control id is in the high word of wParam and the event in the high word of lParam. Event
// 1101 runs a control's action, 1001 puts up a lap mark's tip and 1002 takes it down.
int CVLMClient_GUI_ChuangGuan::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_ChuangGuan* course = Course();
  if (wEvent == 1101) {
    switch (wID) {
      case 0: Close(); break;
      case 2: Roll(); break;
      case 4:
        if (course != nullptr) course->FinishStage(false);
        break;
      case 6:
        if (course != nullptr) course->FinishStage(true);
        break;
      case 5:
        // Only asks for confirmation here; the quest id travels with the box.
        if (course != nullptr && g_Global.m_PWD2.CheckLock() != 0)
          g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(vlm_plug_text::QueryText(2004), 28,
                                                      static_cast<int>(course->m_dwTask));
        break;
      default: break;
    }
    return 1;
  }
  if (wEvent == 1001 && wID >= 100 && wID <= 205 && Query(wID) != nullptr) {
    // Both sets of marks map to laps 1 to 6: controls 103 and 203 both give 4 and text 10206. Ids
    // 106 to 199 give 7 or more and are turned away by the range test below.
    const int n = wID >= 200 ? wID - 199 : wID - 99;
    const std::wstring text = vlm_plug_text::QueryText(static_cast<DWORD>(10202 + n));
    if (n >= 1 && n <= 6 && !text.empty()) {
      CVLMClient_Hero* hero = g_Global.m_pHero;
      // The award depends on the lap and the hero's level, so the script is asked anew each time;
      // a failed call puts 0 in the text.
      const int value = CallScriptFunction("HS_getChuangGuanAwardByQuan", static_cast<BYTE>(n),
                                           hero != nullptr ? hero->GetLevel() : 0);
      const std::wstring award = vlm_plug_text::FormatText(static_cast<DWORD>(10202 + n), {std::to_wstring(value)});
      m_wHovered = CVLMClient_GUI_TipPlace::Show(*this, *Query(wID), award, 150);
    }
    return 1;
  }
  // Zero in m_wHovered means no tip, so control 0 must not match it.
  if (wEvent == 1002 && wID != 0 && wID == m_wHovered) {
    CVLMClient_GUI_TipPlace::Leave(m_wHovered, wID);
    return 1;
  }
  return CRXGUI_Dialog::OnCommand(wParam, lParam);
}
