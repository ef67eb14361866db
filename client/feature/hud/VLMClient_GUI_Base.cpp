/*
 * Runs the main bar: experience bars, two rows of shortcut slots, window buttons, event buttons,
 * hints and tips. OnCommand splits the control's events into presses and drags for OnSlotCommand,
 * uses for UseSlot, and hovers. The hero's records say what a slot holds and decide what is used
 * or moved; the slot arrays here mirror them for display, so both must change together. A drag
 * lives in the chain's pick fields between two commands. Process advances the countdown and the
 * hint, and Draw paints the effects over the controls.
 */
#include "VLMClient_GUI_Base.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "RXGraphics.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "RXGUI_Timer.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_DanYao.h"
#include "VLMClient_GUI_FengLing.h"
#include "VLMClient_GUI_GaiZaoDlg.h"
#include "VLMClient_GUI_JingMai.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_RMBShop.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_Exit.h"
#include "VLMClient_GUI_Friend.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_KungHeiFatChoi.h"
#include "VLMClient_GUI_PoPoDlg.h"
#include "VLMClient_GUI_PWD2.h"
#include "VLMClient_GUI_Vote.h"
#include "VLMClient_GUI_Browse.h"
#include "VLMClient_GUI_Guild.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_Skill.h"
#include "VLMClient_GUI_SkillHelper.h"
#include "VLMClient_GUI_Target.h"
#include "VLMClient_GUI_Task.h"
#include "VLMClient_GUI_Team.h"
#include "VLMClient_GUI_ToolTip.h"
#include "RXKernel_String.h"
#include "VLMClient_GUI_AvatarSouls.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_NPC.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_ItemExpend.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_PlayerBase.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"

namespace {

// The guide's step that ends when the hero's first attack is used from the bar.
constexpr DWORD kGuideAttackSkill = 1101010191;
constexpr int kGuideSlotEvent = 4;
// How far UseSlot looks for a monster when the default attack is used with nothing selected.
constexpr float kDefaultAttackRange = 10.0f;
// The chat window moves up by this much when the second row opens and down by the same amount when
// it closes, so the two moves cancel out.
constexpr int kChatLift = 38;

// The buttons with attention effects, in the order of the bar's effects.
constexpr WORD kFlashButtons[10] = {13, 14, 15, 16, 17, 18, 19, 20, 22, 24};

// The click-to-use prompt's caption.
const wchar_t kPromptText[] = L"<Root><div Algin = Center><char Stroke = ff221f0d>点击图标使用</char></div></Root>";
// The labels of the event buttons 9000, 9002 and 9004.
const wchar_t* const kEventLabels[3] = {L"最新活动", L"领取财产安全礼包", L"数据互通投票"};
constexpr int kEventEffect = 31;
constexpr int kNewYearEffect = 380;
constexpr int kPromptEffect = 27;
// At this client width the bar is set to the fixed x below, and SetSize leaves the event buttons
// where the base class put them.
constexpr int kNarrowWidth = 800;
constexpr int kNarrowX = -58;
// The browse window's page type of the latest activity.
constexpr int kLatestActivityPage = 0;

const wchar_t kTip[] = L"<Root><div Algin = Center><char Stroke = ff221f0d>%s</char></Root>";

// The labels of the feature buttons 13-26 (22 has none).
const wchar_t* const kButtonLabels[14] = {L"人物(A)", L"包裹(B)", L"技能(S)", L"好友(F)", L"队伍(T)",
                                          L"改造(X)", L"任务(Q)", L"家族(G)", L"系统(ESC)", L"",
                                          L"丹药(D)", L"运势(Y)", L"经脉(J)", L"附魂(L)"};

// Serves windows that need no more than Show to open or close. Those with work of their own to do
// are opened through their own Toggle instead. A null pointer is skipped.
template <class T>
void ToggleWindow(T* pWindow) {
  if (pWindow != nullptr) pWindow->Show(pWindow->m_bShow != 0 ? 0 : 1);
}

// Accepts null, so callers can pass the result of Query directly and a bar made without some
// control still works.
void ShowIf(CRXGUI_Control* p, bool bShow) {
  if (p != nullptr) p->Show(bShow ? 1 : 0);
}

// Does nothing when the control is missing or of another kind. The clip is set after the text, in
// the control's own coordinates.
void SetMarkup(CRXGUI_Dialog* pDialog, WORD wID, const std::wstring& strMarkup, DWORD w, DWORD h) {
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(pDialog->Query(wID))) {
    text->SetXML(strMarkup.c_str(), 0, 1, 0);
    text->SetClip(0, 0, w, h);
  }
}

}  // namespace

// The gift hint is a member drawn by hand, not a control of the dialog. It starts hidden so that
// Process and Draw pass over it until ShowGiftHint.
CVLMClient_GUI_Base::CVLMClient_GUI_Base() { m_GiftHint.Show(0); }

CVLMClient_GUI_Base::~CVLMClient_GUI_Base() {}

// Slots run from 0 to 19; any other number gives null, which callers have to check.
CRXGUI_Button* CVLMClient_GUI_Base::QuerySlotButton(BYTE bySlot) {
  return bySlot < 20 ? dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(msc_wSlotButton + bySlot))) : nullptr;
}

// ---- experience ----

CVLMClient_GUI_Base::ExpBars CVLMClient_GUI_Base::ComputeExpBars(DWORD dwLevelExp, DWORD dwCap, DWORD dwExp,
                                                                 DWORD dwOffline) {
  ExpBars bars;
  if (dwLevelExp == 0) {
    // The last level: the experience bar full, the offline experience against the whole cap.
    bars.dwExpRange = 1;
    bars.dwExpPos = 1;
    bars.dwQuarter = dwCap;
    bars.dwPos[0] = std::min(dwOffline, dwCap);
    return bars;
  }
  // The position is held to the range, so experience beyond the level's need shows a full bar and
  // no more.
  bars.dwExpRange = dwLevelExp;
  bars.dwExpPos = std::min(dwExp, dwLevelExp);
  const DWORD q = dwCap / 4;
  bars.dwQuarter = q;
  if (dwOffline == 0) return bars;
  // A cap of 3 with 5 offline gives one full bar of 3. A cap of 0 is raised to 1, so the range is
  // never 0 on this path.
  if (q == 0) {
    // A cap below 4 has no quarters: one bar against the cap (at least 1).
    bars.dwQuarter = std::max<DWORD>(dwCap, 1);
    bars.dwPos[0] = std::min(dwOffline, bars.dwQuarter);
    return bars;
  }
  if (dwOffline <= q) {
    bars.dwPos[0] = dwOffline;
    return bars;
  }
  // With a cap of 400 a quarter is 100. 130 offline fills the first bar and puts 30 in the second;
  // 250 fills two and puts 50 in the third; 450 would leave 250 for the third, which is held to
  // 100. Exactly 100 was already handled above as one full bar.
  const DWORD k = dwOffline / q;
  const DWORD r = dwOffline % q;
  bars.bShown28 = true;
  bars.dwPos[0] = q;
  if (k == 1) {
    bars.dwPos[1] = r;
  } else {
    // Two quarters and more: 28 full, 29 holds what lies past the second quarter (full from
    // the third quarter on; a third quarter is not drawn like the first).
    bars.dwPos[1] = q;
    bars.bShown29 = true;
    bars.dwPos[2] = std::min<DWORD>(dwOffline - 2 * q, q);
  }
  return bars;
}

// Fetches the hero's figures and leaves the drawing to ShowExpBars, which works from its arguments
// alone and so can also show figures that are not the hero's.
void CVLMClient_GUI_Base::UpdateExpBar() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  ShowExpBars(hero->GetPlayerBase(), hero->GetExp(), hero->GetOffLineExp());
}

void CVLMClient_GUI_Base::ShowExpBars(const CVLMCommon_Table_PlayerBase* pRow, DWORD dwExp, DWORD dwOffline) {
  if (pRow == nullptr) return;
  // Column 21 of the level row: the offline-experience cap.
  const ExpBars bars = ComputeExpBars(pRow->m_dwExp, pRow->m_dwValue21, dwExp, dwOffline);
  if (auto* bar = dynamic_cast<CRXGUI_Progress*>(Query(C_EXP_BAR))) {
    bar->SetRange(bars.dwExpRange);
    bar->SetPos(bars.dwExpPos);
  }
  for (int i = 0; i < 3; ++i) {
    auto* bar = dynamic_cast<CRXGUI_Progress*>(Query(static_cast<WORD>(C_OFFLINE_BAR + i)));
    if (bar == nullptr) continue;
    // All three bars share one range, a quarter of the cap, so equal lengths mean equal amounts.
    // The first stays visible even at 0; the others appear only when ComputeExpBars says so.
    bar->SetRange(bars.dwQuarter);
    bar->SetPos(bars.dwPos[i]);
    bar->Show(i == 0 || (i == 1 && bars.bShown28) || (i == 2 && bars.bShown29) ? 1 : 0);
  }
}

// ---- second row, flashes, shared mount ----

void CVLMClient_GUI_Base::ToggleSecondRow() {
  // The flag is turned first, and everything below follows its new value: the chat window, the two
  // arrow buttons and the slots from msc_byRowSlots on. Opening also sets the chat window's x to
  // 0, while closing leaves its x alone.
  m_bSecondRow = m_bSecondRow != 0 ? 0 : 1;
  const bool shown = m_bSecondRow != 0;
  if (CVLMClient_GUI_Chat* chat = g_Global.m_GUI_Mgr.m_Chain.m_pChat)
    chat->SetPos(shown ? 0 : chat->m_nX, chat->m_nY + (shown ? -kChatLift : kChatLift));
  ShowIf(Query(C_ROW_SHOW), !shown);
  ShowIf(Query(C_ROW_HIDE), shown);
  ShowIf(Query(C_ROW_MARK), shown);
  for (BYTE n = msc_byRowSlots; n < msc_bySlots; ++n) {
    ShowIf(Query(static_cast<WORD>(msc_wSlotButton + n)), shown);
    ShowIf(Query(static_cast<WORD>(msc_wSlotFrame + n)), shown);
    // An empty slot's icon and timer stay hidden.
    ShowIf(Query(static_cast<WORD>(msc_wSlotIcon + n)), shown && m_nSlotType[n] != 0);
    ShowIf(Query(static_cast<WORD>(msc_wSlotTimer + n)), shown && m_nSlotType[n] != 0);
  }
}

// The place in kFlashButtons is also the index into m_Flash and m_nFlashMode, so the three must
// keep the same order. Button 20 gives 7, button 24 gives 9, and button 21, which is not in the
// table, gives -1.
int CVLMClient_GUI_Base::FlashIndex(int nButton) const {
  for (int i = 0; i < 10; ++i)
    if (kFlashButtons[i] == nButton) return i;
  return -1;
}

// Mode -1 stops the effect; another mode is handed on to Play. The mode is recorded before the
// button is looked up, so FlashMode answers with the last request even if the bar has no such
// button.
void CVLMClient_GUI_Base::FlashButton(int nButton, int nMode) {
  const int i = FlashIndex(nButton);
  if (i < 0) return;
  m_nFlashMode[i] = nMode;
  if (nMode == -1) {
    m_Flash[i].Stop();
    return;
  }
  CRXGUI_Control* button = Query(static_cast<WORD>(nButton));
  if (button != nullptr) m_Flash[i].Play(nButton == 22 ? 340 : 10, button, 1, nMode);
}

int CVLMClient_GUI_Base::IsFlashing(int nButton) const {
  const int i = FlashIndex(nButton);
  return i >= 0 ? m_Flash[i].m_bPlaying : 0;
}

int CVLMClient_GUI_Base::FlashMode(int nButton) const {
  const int i = FlashIndex(nButton);
  return i >= 0 ? m_nFlashMode[i] : -1;
}

// Unread messages start the effect on button 16 and an empty list stops it. Without a hero it is
// stopped as well.
void CVLMClient_GUI_Base::UpdateFriendButton() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  FlashButton(16, hero != nullptr && !hero->m_Friend.m_listUnread.empty() ? 0 : -1);
}

// ---- event buttons, gift hint, use prompt, award countdown, markers ----

CVLMClient_GUIEffect* CVLMClient_GUI_Base::EventEffect(WORD wButton) {
  // The new-year button gets null here because its effect is a separate member with its own show
  // and hide path.
  switch (wButton) {
    case C_ACTIVITY: return &m_EventEffect[0];
    case C_SAFETY_GIFT: return &m_EventEffect[1];
    case C_VOTE: return &m_EventEffect[2];
    default: return nullptr;
  }
}

int CVLMClient_GUI_Base::IsEventFlashing(WORD wButton) const {
  if (wButton == C_NEW_YEAR) return m_NewYearEffect.m_bPlaying;
  const int i = wButton == C_ACTIVITY ? 0 : wButton == C_SAFETY_GIFT ? 1 : wButton == C_VOTE ? 2 : -1;
  return i >= 0 ? m_EventEffect[i].m_bPlaying : 0;
}

void CVLMClient_GUI_Base::ShowEventButton(WORD wButton, int bShow) {
  ShowIf(Query(wButton), bShow != 0);
  // The control with the next id belongs to the button and is shown and hidden with it; SetSize
  // moves the pair together by the same rule.
  ShowIf(Query(static_cast<WORD>(wButton + 1)), bShow != 0);
  CVLMClient_GUIEffect* effect = EventEffect(wButton);
  if (effect == nullptr) return;
  if (bShow == 0) {
    effect->Stop();
  } else if (effect->m_bPlaying == 0) {
    // Only a stopped effect is started, so showing a button that is already shown does not begin
    // its animation again.
    effect->Play(kEventEffect, Query(wButton), 1, 0);
  }
}

void CVLMClient_GUI_Base::ShowActivityButton(int bShow) { ShowEventButton(C_ACTIVITY, bShow); }

void CVLMClient_GUI_Base::ShowSafetyGiftButton(int bShow) { ShowEventButton(C_SAFETY_GIFT, bShow); }

void CVLMClient_GUI_Base::ShowVoteButton(int bShow) {
  m_bVoteButton = bShow != 0 ? 1 : 0;
  ShowEventButton(C_VOTE, bShow);
  if (bShow == 0) return;
  // The vote button takes the new-year button's place.
  CRXGUI_Control* newYear = Query(C_NEW_YEAR);
  // This and the check in ShowNewYearButton keep the two buttons from being shown together. Hiding
  // the vote button does not bring the other back; that takes a new call of ShowNewYearButton.
  if (newYear != nullptr && newYear->m_bShow != 0) {
    newYear->Show(0);
    ShowIf(Query(C_NEW_YEAR_IMAGE), false);
    m_NewYearEffect.Stop();
  }
}

void CVLMClient_GUI_Base::ShowNewYearButton(bool bOpen) {
  CRXGUI_Control* newYear = Query(C_NEW_YEAR);
  if (newYear == nullptr) return;
  if (bOpen) {
    const CRXGUI_Control* vote = Query(C_VOTE);
    // Refused while the vote button is shown. A button already shown is left alone too, so its
    // effect is not restarted.
    if ((vote != nullptr && vote->m_bShow != 0) || newYear->m_bShow != 0) return;
    newYear->Show(1);
    ShowIf(Query(C_NEW_YEAR_IMAGE), true);
    m_NewYearEffect.Play(kNewYearEffect, newYear, 1, 0);
    m_NewYearEffect.SetScale(0.85f);
  } else if (newYear->m_bShow != 0) {
    newYear->Show(0);
    ShowIf(Query(C_NEW_YEAR_IMAGE), false);
    m_NewYearEffect.Stop();
  }
}

void CVLMClient_GUI_Base::ShowGiftHint() {
  // The bar owns the image; its picture, direction and text are the guide's gift step's.
  if (m_GiftHint.m_bShow != 0) return;
  m_GiftHint.Show(1);
  // The picture is made on the first showing only. Later calls find the texture in place and
  // merely show the hint again.
  if (!m_GiftHint.m_strTexture.empty()) return;
  CVLMClient_SpecialTask& guide = g_Global.m_SpecialTask;
  const CVLMClient_SpecialTask::StepDef* step = guide.GetStepDef(msc_dwGiftHintStep);
  if (step == nullptr) return;
  m_GiftHint.m_pDialog = this;
  // The step's offsets count from the bar's corner. Since the hint is not a child control, the
  // bar's own position has to be added here, and Process adds it again when the hint moves.
  m_GiftHint.SetPos(m_nX + step->nArrowX, m_nY + step->nArrowY);
  const BYTE stageDir = guide.m_byArrowDir;  // the stage arrow keeps its own direction
  guide.DrawArrow(&m_GiftHint, step->strText, step->byDir, step->nTextX, step->nTextY, step->nTextWidth);
  guide.m_byArrowDir = stageDir;
}

void CVLMClient_GUI_Base::HideGiftHint() { m_GiftHint.Show(0); }

void CVLMClient_GUI_Base::ShowUsePrompt(DWORD dwTypeID) {
  // Stored before the checks below, because a press on the prompt looks this type up in the bag.
  m_dwPromptItem = dwTypeID;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CRXGUI_Control* frame = Query(C_PROMPT);
  auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(C_PROMPT_ICON));
  if (hero == nullptr || frame == nullptr || icon == nullptr) return;
  // The hero's head on the screen.
  const D3DXVECTOR3& pos = hero->GetPos();
  // The point above the hero's feet by his height is projected to the screen. If the projection
  // fails, the point is put at 0, 0 so that no half-written result is used.
  D3DXVECTOR3 head(pos.x, pos.y + hero->GetHeight(), pos.z), screen(0.0f, 0.0f, 0.0f);
  if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr()) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    if (D3DXVec3Project(&screen, &head, &graphics->m_Viewport, &g_Global.m_Camera.m_Proj, &g_Global.m_Camera.m_View,
                        &identity) == nullptr)
      screen = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  }
  // Rounds to the nearest whole number, 12.5 to 13. A value that is not finite, or reaches a
  // million, becomes 0, because converting a float that does not fit an int is undefined.
  const auto toInt = [](float f) {
    const double d = std::floor(static_cast<double>(f) + 0.5);
    return std::isfinite(d) && std::fabs(d) < 1e6 ? static_cast<int>(d) : 0;
  };
  // Controls are placed relative to the bar, so the bar's position is taken off the screen point.
  // The frame starts 150 to the left of the head.
  frame->SetPos(toInt(screen.x) - m_nX - 150, toInt(screen.y) - m_nY);
  frame->Show(1);
  const int x = frame->m_nX + 3, y = frame->m_nY + 3;
  CVLMClient_GUI_ItemIcon::Create(*icon, CVLMClient_GUI_ItemIcon::ResRow(dwTypeID), C_PROMPT_ICON, icon->m_dwWnd);
  // The icon is placed after Create and sits 3 inside the frame's corner; the caption below takes
  // its place from the same x and y.
  icon->SetPos(x, y);
  icon->Show(1);
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(C_PROMPT_TEXT))) {
    text->SetXML(kPromptText, 0, 1, 0);
    text->SetClip(0, 0, 90, 20);
    text->SetPos(x - 29, y + 35);
    text->Show(1);
  }
  m_PromptEffect.Play(kPromptEffect, frame, 1, 0);
}

// The frame's visibility stands for the whole prompt, so a second call does nothing. The caption
// is released, not hidden, and ShowUsePrompt sets its text anew each time.
void CVLMClient_GUI_Base::HideUsePrompt() {
  CRXGUI_Control* frame = Query(C_PROMPT);
  if (frame == nullptr || frame->m_bShow == 0) return;
  frame->Show(0);
  ShowIf(Query(C_PROMPT_ICON), false);
  if (CRXGUI_Control* text = Query(C_PROMPT_TEXT)) text->Release();
  m_PromptEffect.Stop();
}

void CVLMClient_GUI_Base::SetAwardCountdown(int bFlag, int nSeconds) {
  m_nAwardCountdown = nSeconds;
  // The step starts at 0 so that the first second of a new countdown is a full one. A negative
  // number of seconds is shown as 0, and Process turns it into 0 at its first tick.
  m_dAwardStep = 0.0;
  if (CVLMClient_GUI_GetAwards* awards = g_Global.m_GUI_Mgr.m_Chain.m_pGetAwards)
    awards->SetOnlineAwardIcon(bFlag != 0, nSeconds > 0 ? static_cast<DWORD>(nSeconds) : 0);
}

void CVLMClient_GUI_Base::SetLevelSkillMarks(const std::vector<float>& positions, const std::vector<std::wstring>& texts) {
  m_LevelSkillMarks = positions;
  CRXGUI_Control* bar = Query(C_EXP_BAR);
  for (int i = 0; i < msc_nMarkers; ++i) {
    CRXGUI_Control* marker = Query(static_cast<WORD>(C_MARKER + i));
    const bool used = static_cast<size_t>(i) < positions.size();
    // A mark without a text of its own gets an empty one, which OnHover takes as no tip. This also
    // clears the texts of markers no longer used.
    m_strMarkText[i] = used && static_cast<size_t>(i) < texts.size() ? texts[i] : std::wstring();
    if (marker == nullptr) continue;
    if (!used) {
      marker->Show(0);
      continue;
    }
    // A share outside 0-1 (or not a number) is held to the bar.
    const float share = std::isfinite(positions[i]) ? std::clamp(positions[i], 0.0f, 1.0f) : 0.0f;
    const int barX = bar != nullptr ? bar->m_nX : 0;
    const int barW = bar != nullptr ? static_cast<int>(bar->Width()) : 0;
    // The marker is centred on its share of the bar. With the bar at x 10 and 400 wide, a share of
    // 0.5 and a marker 8 wide give 10 + 200 - 4 = 206. Its y is kept.
    marker->SetPos(barX + static_cast<int>(share * static_cast<float>(barW)) - static_cast<int>(marker->Width()) / 2,
                   marker->m_nY);
    marker->Show(1);
  }
}

void CVLMClient_GUI_Base::Process(double frameSeconds) {
  CRXGUI_Dialog::Process(frameSeconds);
  // A frame time that is negative or not finite counts as 0. Added to the sums below, a value that
  // is not a number would stay there and stop their timers.
  const double dt = std::isfinite(frameSeconds) && frameSeconds > 0.0 ? frameSeconds : 0.0;
  // This stands before the visibility check, so the countdown goes on while the bar is hidden. At
  // 0 it rests and the icon is no longer updated.
  if (m_nAwardCountdown != 0) {
    m_dAwardStep += dt;
    if (m_dAwardStep > 1.0) {
      m_nAwardCountdown = m_nAwardCountdown > 0 ? m_nAwardCountdown - 1 : 0;
      m_dAwardStep = 0.0;
      if (CVLMClient_GUI_GetAwards* awards = g_Global.m_GUI_Mgr.m_Chain.m_pGetAwards)
        awards->SetOnlineAwardIcon(true, static_cast<DWORD>(m_nAwardCountdown));
    }
  }
  if (m_bShow == 0) return;
  m_GiftHint.Process(dt);
  m_dHintStep += dt;
  // The hint moves about three times a second, whatever the frame rate. The sum is reset even when
  // no hint is shown, so it does not grow.
  if (m_dHintStep > 0.3) {
    // The gift hint bobs at its step's place beside the bar.
    const CVLMClient_SpecialTask::StepDef* step = g_Global.m_SpecialTask.GetStepDef(msc_dwGiftHintStep);
    if (m_GiftHint.m_bShow != 0 && step != nullptr) {
      CVLMClient_SpecialTask::MoveGuideArrow(&m_GiftHint, m_nX + step->nArrowX, m_nY + step->nArrowY, step->byDir);
    }
    m_dHintStep = 0.0;
  }
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  // These two hints belong to other windows. Each is taken down in every frame in which its window
  // is missing or closed, so it cannot outlive the window.
  if (chain.m_pLieMing == nullptr || chain.m_pLieMing->m_bShow == 0) g_Global.m_SpecialTask.HideHint(1025);
  if (chain.m_pNpcDlg == nullptr || chain.m_pNpcDlg->m_bShow == 0) g_Global.m_SpecialTask.HideHint(1024);
}

void CVLMClient_GUI_Base::SetSize(DWORD dwOldW, DWORD dwOldH, DWORD dwNewW, DWORD dwNewH) {
  CRXGUI_Control* activity = Query(C_ACTIVITY);
  const WORD others[3] = {C_SAFETY_GIFT, C_VOTE, C_NEW_YEAR};
  int offsetX[3] = {}, offsetY[3] = {};
  int centreX = 0, centreY = 0;
  // Read before the base class moves anything: the distances of the other event buttons from the
  // activity button, and that button's centre on the screen.
  if (activity != nullptr) {
    for (int i = 0; i < 3; ++i)
      if (CRXGUI_Control* c = Query(others[i])) {
        offsetX[i] = c->m_nX - activity->m_nX;
        offsetY[i] = c->m_nY - activity->m_nY;
      }
    centreX = m_nX + activity->m_nX + static_cast<int>(activity->Width()) / 2;
    centreY = m_nY + activity->m_nY + static_cast<int>(activity->Height()) / 2;
  }
  CRXGUI_Dialog::SetSize(dwOldW, dwOldH, dwNewW, dwNewH);
  if (dwNewW == static_cast<DWORD>(kNarrowWidth)) SetPos(kNarrowX, m_nY);
  if (activity != nullptr && dwOldW != static_cast<DWORD>(kNarrowWidth) && dwNewW != static_cast<DWORD>(kNarrowWidth)) {
    // The centre moves by the growth of the client area and is turned back into the bar's
    // coordinates. From 1024 by 768 to 1280 by 1024, a centre at 900, 100 goes to 1156, 356, so
    // its distance from the right and bottom edges stays the same. The casts to int let a
    // shrinking size give a negative step.
    const int x = centreX + (static_cast<int>(dwNewW) - static_cast<int>(dwOldW)) - m_nX - static_cast<int>(activity->Width()) / 2;
    const int y = centreY + (static_cast<int>(dwNewH) - static_cast<int>(dwOldH)) - m_nY - static_cast<int>(activity->Height()) / 2;
    activity->SetPos(x, y);
    if (CRXGUI_Control* c = Query(C_ACTIVITY + 1)) c->SetPos(x + 2, y + 2);
    for (int i = 0; i < 3; ++i) {
      CRXGUI_Control* c = Query(others[i]);
      if (c == nullptr) continue;
      // The other buttons keep the distances measured above, so the group moves as one.
      c->SetPos(x + offsetX[i], y + offsetY[i]);
      if (others[i] == C_NEW_YEAR) {
        if (CRXGUI_Control* image = Query(C_NEW_YEAR_IMAGE)) image->SetPos(c->m_nX, c->m_nY - 1);
      } else if (CRXGUI_Control* companion = Query(static_cast<WORD>(others[i] + 1))) {
        companion->SetPos(c->m_nX + 2, c->m_nY + 2);
      }
    }
  }
  // The bubble is laid out last, when the bar and its buttons have their final places.
  if (CVLMClient_GUI_PoPoDlg* bubble = g_Global.m_GUI_Mgr.m_Chain.m_pPoPoDlg2) bubble->Layout();
}

void CVLMClient_GUI_Base::ShowCopyControls(int bShow) {
  ShowIf(Query(C_MOUNT_LEAVE), bShow != 0);
  ShowIf(Query(C_MOUNT_FRAME), bShow != 0);
}

void CVLMClient_GUI_Base::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Control* newYear = Query(C_NEW_YEAR);
  if (m_bShow != 0 && newYear != nullptr && newYear->m_bShow != 0) {
    // The new-year button's picture: one cell of its image's texture, drawn over it.
    CRXGUI_Control* image = Query(C_NEW_YEAR_IMAGE);
    CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr();
    // The check looks at the image's texture and not at its visibility, because the image is
    // hidden below after the first drawing and its picture is still wanted in later frames.
    if (image != nullptr && sprites != nullptr && image->m_pTexture != nullptr) {
      sprites->Draw(image->m_pTexture, 400, 409, 50, 52, m_nX + image->m_nX, m_nY + image->m_nY, 50, 52, 0.0f, 255, 255,
                    255, CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_LINEAR,
                    CRXGraphics_SpriteMgr::STENCILOP_NONE, 255, 0);
      // Hidden before the dialog draws its controls, so that the whole image is not painted over
      // the one cell just drawn.
      image->Show(0);
    }
    if (m_NewYearEffect.m_bPlaying != 0) m_NewYearEffect.Draw(frameSeconds);
  }
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  if (m_bShow == 0) return;
  // The effects come after the dialog's own drawing so that they lie over the buttons. The gift
  // hint and the guide follow and lie over the effects.
  for (CVLMClient_GUIEffect& effect : m_Flash) effect.Draw(frameSeconds);
  m_PromptEffect.Draw(frameSeconds);
  for (CVLMClient_GUIEffect& effect : m_EventEffect) effect.Draw(frameSeconds);
  if (m_GiftHint.m_bShow != 0) m_GiftHint.Draw(frameSeconds, debug, pCache);
  DrawGuide(frameSeconds, debug, pCache);
}

// ---- slot display ----

void CVLMClient_GUI_Base::ShowSlotControls(BYTE bySlot, bool bShow) {
  // SlotVisible has the last word: a request to show does not reveal the controls of a slot that
  // is not visible at present.
  const bool visible = bShow && SlotVisible(bySlot);
  ShowIf(QuerySlotIcon(bySlot), visible);
  ShowIf(QuerySlotTimer(bySlot), visible);
}

bool CVLMClient_GUI_Base::SetSlotIcon(DWORD dwID, BYTE bySlot, int nType, int bPlaySound) {
  auto* icon = dynamic_cast<CRXGUI_ImageList*>(QuerySlotIcon(bySlot));
  if (icon == nullptr) return false;
  // Place, id and window are read first, because the control is released and created anew below;
  // the place is put back at the end.
  const int x = icon->m_nX, y = icon->m_nY;
  const WORD id = static_cast<WORD>(msc_wSlotIcon + bySlot);
  const DWORD wnd = icon->m_dwWnd;
  bool loaded = false;
  switch (nType) {
    case 1: {
      const CVLMClient_Table_ItemRes* row = CVLMClient_GUI_ItemIcon::ResRow(dwID);
      loaded = CVLMClient_GUI_ItemIcon::Create(*icon, row, id, wnd);
      // The sound is played only for items, and only when the icon loaded, which also guarantees
      // that row is not null here.
      if (loaded && bPlaySound != 0 && !row->m_wstrSound.empty()) g_Global.m_SoundMgr.CreateWaveSound(row->m_wstrSound, 0, 1);
      break;
    }
    case 2: {
      const CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(dwID);
      icon->Release();
      loaded = row != nullptr && !row->m_strAnsi46.empty() &&
               icon->Create(row->m_strAnsi46.c_str(), 32, 32, 32, 32, 2 * row->m_dwValue47, id, wnd) != 0;
      break;
    }
    case 3: {
      // The id is checked before it is cut to a byte; otherwise 256 would be taken for soul 0.
      const CVLMClient_GUI_AvatarSouls::CYuanShenRes* res = dwID < 256 ? GetYuanShenRes(static_cast<BYTE>(dwID)) : nullptr;
      icon->Release();
      std::string path;
      if (res != nullptr) CRXKernel_String::Unicode2Ansi(res->m_strIconPath.c_str(), path);
      loaded = res != nullptr && !path.empty() && res->m_nIconFrame >= 0 &&
               icon->Create(path.c_str(), 32, 32, 32, 32, 2 * static_cast<DWORD>(res->m_nIconFrame), id, wnd) != 0;
      break;
    }
    case 4:
      icon->Release();
      loaded = icon->Create("gui/image/icon/23.tga", 64, 64, 32, 32, 20, id, wnd) != 0;
      break;
    default: icon->Release(); break;
  }
  icon->SetPos(x, y);
  // A picture that did not load is kept hidden, and so is a loaded one whose slot is not visible.
  icon->Show(loaded && SlotVisible(bySlot) ? 1 : 0);
  return loaded;
}

void CVLMClient_GUI_Base::SetSlot(BYTE bySlot, DWORD dwID, int nType) {
  if (bySlot >= msc_bySlots) return;
  m_dwSlotID[bySlot] = dwID;
  m_nSlotType[bySlot] = nType;
  // Type 0 empties the slot: icon released, number cleared, timer hidden and the count set to -1,
  // which stands for no number. For other types only the icon is made here; count and cooldown
  // have their own setters.
  if (nType == 0) {
    if (CRXGUI_Control* icon = QuerySlotIcon(bySlot)) {
      icon->Release();
      icon->Show(0);
    }
    if (CRXGUI_Button* button = QuerySlotButton(bySlot)) button->SetText(std::wstring(), 0, 0xffffffffu, "", 12, 0);
    ShowIf(QuerySlotTimer(bySlot), false);
    m_nSlotCount[bySlot] = -1;
    return;
  }
  SetSlotIcon(dwID, bySlot, nType, 0);
}

// Gives the full length of the cooldown in seconds, not what is left. 0 means the entry has none:
// items whose sort is not 3, unknown ids, and type 4.
double CVLMClient_GUI_Base::CooldownOf(DWORD dwID, int nType) {
  if (nType == 2) {
    const CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(dwID);
    return row != nullptr ? row->m_dCD : 0.0;
  }
  if (nType == 3) {
    const CVLMClient_Hero* hero = g_Global.m_pHero;
    return hero != nullptr && std::isfinite(hero->m_YuanShen.m_dSwitchCDLen) ? std::max(0.0, hero->m_YuanShen.m_dSwitchCDLen)
                                                                            : 0.0;
  }
  if (nType == 1 && CVLMCommon_Item::Sort(dwID) == 3) {
    const auto* row = dynamic_cast<const CVLMCommon_Table_ItemExpend*>(CVLMCommon::m_TableItemMgr.Query(dwID));
    return row != nullptr ? row->m_dCD : 0.0;
  }
  return 0.0;
}

void CVLMClient_GUI_Base::SetSlotCooldown(BYTE bySlot, double dElapsed) {
  if (bySlot >= msc_bySlots) return;
  m_dSlotElapsed[bySlot] = dElapsed;
  auto* timer = dynamic_cast<CRXGUI_Timer*>(QuerySlotTimer(bySlot));
  if (timer == nullptr) return;
  const int type = m_nSlotType[bySlot];
  // The length depends on the id and type recorded for the slot, so these must be set before this
  // call. The elapsed time is stored as given, even if no timer is shown.
  const double total = CooldownOf(m_dwSlotID[bySlot], type);
  if (type == 0 || total <= 0.0) {
    // Items that are not consumables keep no cooldown; other kinds show none.
    timer->Show(0);
    return;
  }
  // 0 (and anything not a time) means ready; a time is held to the total.
  const double elapsed = std::isfinite(dElapsed) && dElapsed > 0.0 ? std::min(dElapsed, total) : total;
  // With a length of 10, an elapsed time of 4 is shown as 4, while 12 and 0 both become 10 and so
  // show as ready.
  timer->SetTotalSec(total);
  timer->SetNowSec(elapsed);
  timer->Show(SlotVisible(bySlot) ? 1 : 0);
}

void CVLMClient_GUI_Base::SetSlotCooldown(DWORD dwID, BYTE bySlot, double dElapsed, int nType) {
  if (bySlot >= msc_bySlots) return;
  if (nType == 3) {
    // The soul switch: its length less what is left of it (nothing left: ready).
    const CVLMClient_Hero* hero = g_Global.m_pHero;
    const double total = CooldownOf(dwID, 3);
    const double left = hero != nullptr && std::isfinite(hero->m_YuanShen.m_dSwitchCD) ? hero->m_YuanShen.m_dSwitchCD : 0.0;
    // With a length of 30 and 12 left the elapsed time is 18. With the full 30 left the difference
    // is 0, which would read as ready, so a tiny value is used instead.
    dElapsed = left > 0.0 ? std::max(1e-6, total - left) : 0.0;
  } else if (nType != 1 && nType != 2) {
    if (CRXGUI_Control* timer = QuerySlotTimer(bySlot)) timer->Show(0);
    return;
  }
  // The slot takes over an id or type that differs, so that the call below finds the right length.
  // The icon is not touched.
  if (m_dwSlotID[bySlot] != dwID || m_nSlotType[bySlot] != nType) {
    m_dwSlotID[bySlot] = dwID;
    m_nSlotType[bySlot] = nType;
  }
  SetSlotCooldown(bySlot, dElapsed);
}

void CVLMClient_GUI_Base::SetSlotCount(BYTE bySlot, DWORD dwCount, int bShown) {
  if (bySlot >= msc_bySlots) return;
  m_nSlotCount[bySlot] = bShown != 0 ? static_cast<int>(dwCount) : -1;
  CRXGUI_Button* button = QuerySlotButton(bySlot);
  if (button != nullptr) {
    if (bShown != 0) {
      // The number is limited to the button's width. The same text call with an empty string
      // removes it again.
      button->SetText(std::to_wstring(dwCount), 1, 0xffffffffu, g_Global.m_GUI_Mgr.m_strFont,
                      g_Global.m_GUI_Mgr.GetClientFontSize(9), static_cast<DWORD>(button->Width()));
    } else {
      button->SetText(std::wstring(), 0, 0xffffffffu, "", 12, 0);
    }
  }
  // An item that has run out stays on the bar: its count shows 0 and its icon changes to frame 1,
  // then back to frame 0 once there are some again.
  if (bShown != 0 && m_nSlotType[bySlot] == 1)
    if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(QuerySlotIcon(bySlot))) icon->SetFrame(dwCount == 0 ? 1 : 0);
}

void CVLMClient_GUI_Base::ClearSlot(BYTE bySlot) { SetSlot(bySlot, 0, 0); }

void CVLMClient_GUI_Base::UpdateItemSlot(DWORD dwTypeID) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  // The bag is counted once and the result goes to each slot holding this type, since one type may
  // stand in several slots.
  const DWORD count = hero->m_Bag.GetItemCount(dwTypeID);
  for (BYTE n = 0; n < msc_bySlots; ++n)
    if (m_nSlotType[n] == 1 && m_dwSlotID[n] == dwTypeID) SetSlotCount(n, count, 1);
}

void CVLMClient_GUI_Base::UpdateItemSlots() {
  for (BYTE n = 0; n < msc_bySlots; ++n)
    if (m_nSlotType[n] == 1) UpdateItemSlot(m_dwSlotID[n]);
}

// Starts the cooldown display in the slots that hold this id. Id and type are copied from the
// hero's records first, so a display that lagged behind them is put right before the length is
// looked up.
void CVLMClient_GUI_Base::StartSlotCooldown(DWORD dwID) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  for (BYTE n = 0; n < msc_bySlots && hero != nullptr; ++n) {
    // The hero's records say what each slot holds.
    const CVLMClient_Base::SLOT* slot = hero->m_Base.GetSlot(n);
    if (slot == nullptr || slot->m_byType == 0 || slot->m_dwID != dwID) continue;
    m_dwSlotID[n] = dwID;
    m_nSlotType[n] = slot->m_byType;
    if (m_nSlotType[n] == 1) {
      // Restarted from 0 (a tiny elapsed time, since 0 itself means ready).
      SetSlotCooldown(n, 1e-6);
    } else if (m_nSlotType[n] == 2) {
      const double remaining = hero->QuerySkill(dwID);
      // A negative answer is no remaining time, so the slot's timer is left as it is. Otherwise a
      // length of 8 with 3 remaining gives an elapsed time of 5.
      if (remaining < 0.0) continue;
      const double total = CooldownOf(dwID, 2);
      SetSlotCooldown(n, std::max(1e-6, total - remaining));
    }
  }
}

void CVLMClient_GUI_Base::StartSharedCooldown() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  for (BYTE n = 0; n < msc_bySlots && hero != nullptr; ++n) {
    if (m_nSlotType[n] != 2) continue;
    const CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(m_dwSlotID[n]);
    // Only skills with a common cooldown group take part, and only while no cooldown of their own
    // is running; otherwise this one second would overwrite the timer already shown.
    if (row == nullptr || row->m_setCommonCDGroup.empty() || hero->QuerySkill(m_dwSlotID[n]) != 0.0) continue;
    if (auto* timer = dynamic_cast<CRXGUI_Timer*>(QuerySlotTimer(n))) {
      // The timer is set directly and not through SetSlotCooldown, which would use the skill's own
      // length and read 0 as ready.
      timer->SetTotalSec(1.0);
      timer->SetNowSec(0.0);
      timer->Show(SlotVisible(n) ? 1 : 0);
    }
  }
}

void CVLMClient_GUI_Base::ReplaceSkill(DWORD dwOld, DWORD dwNew) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  for (BYTE n = 0; n < msc_bySlots; ++n) {
    const CVLMClient_Base::SLOT* slot = hero->m_Base.GetSlot(n);
    if (slot == nullptr || slot->m_byType != 2 || slot->m_dwID != dwOld) continue;
    // The old entry is taken out before the new one is set. The loop goes on, so a skill standing
    // in several slots is replaced in each of them.
    hero->RemoveShortcut(n);
    hero->SetShortcut(dwNew, n, 2, 1);
  }
}

void CVLMClient_GUI_Base::ShowEntryOn(BYTE bySlot, DWORD dwID, int nType, double dElapsed, bool bReady) {
  // The order matters: count and cooldown read the type recorded here, and the count sets a frame
  // on the icon that SetSlotIcon makes. The slot must be below msc_bySlots, which the callers see
  // to.
  m_dwSlotID[bySlot] = dwID;
  m_nSlotType[bySlot] = nType;
  SetSlotIcon(dwID, bySlot, nType, 1);
  if (nType == 1) {
    const DWORD count = g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_Bag.GetItemCount(dwID) : 0;
    SetSlotCount(bySlot, count, 1);
  } else {
    SetSlotCount(bySlot, 0, 0);
  }
  // A ready entry is passed as 0, the value SetSlotCooldown takes for ready, whatever the old
  // timer showed.
  SetSlotCooldown(bySlot, bReady ? 0.0 : dElapsed);
}

// ---- commands ----

int CVLMClient_GUI_Base::OnCommand(DWORD wParam, long lParam) {
  // The control's id is in the high word of wParam and the event in the high word of lParam. The
  // function answers 1 whether or not it knew the event.
  const WORD id = HIWORD(wParam);
  const WORD event = HIWORD(static_cast<DWORD>(lParam));
  switch (event) {
    case 1101: {
      // The press does its work first; then a bubble that belongs to this button is closed,
      // because the button it pointed at has been used.
      OnSlotCommand(id, event);
      CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
      for (CVLMClient_GUI_PoPoDlg* bubble : {chain.m_pPoPoDlg, chain.m_pPoPoDlg2})
        if (bubble != nullptr) bubble->HideIfType(id);
      break;
    }
    case 1102:
    case 1103: OnSlotCommand(id, event); break;
    case 1201:
      if (id == C_ACTIVITY) {
        ShowActivityButton(0);
      } else if (id == C_VOTE) {
        ShowVoteButton(0);
      } else if (id >= 100) {
        // The difference is taken as an int, so an id below the first slot button gives a negative
        // number, which UseSlot turns away along with those past the last slot.
        UseSlot(static_cast<int>(id) - msc_wSlotButton);
      }
      break;
    case 1001: OnHover(id); break;
    case 1002: OnHoverOut(id); break;
    default: break;
  }
  return 1;
}

// Works through the possible drags in a fixed order, and the first one found ends the call, so one
// press never finishes two. With nothing picked, a filled slot is picked up and other controls act
// as buttons.
void CVLMClient_GUI_Base::OnSlotCommand(WORD wID, WORD wEvent) {
  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* hero = g.m_pHero;
  if (hero == nullptr || hero->IsDead()) return;
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_Cursor& cursor = g.m_GUI_Mgr.m_Cursor;
  // For a control that is not a slot the number is meaningless. The steps below therefore test
  // target or the range of n before they use it.
  const BYTE n = static_cast<BYTE>(wID - msc_wSlotButton);
  const CVLMClient_Base::SLOT* target = hero->m_Base.GetSlot(n);
  // Event 1102 only begins a drag. While something is already picked it is ignored, so that the
  // drag is not ended by its own beginning; 1101 and 1103 both drop.
  const bool motion = wEvent == 1102;

  // 1. A bar slot is being moved.
  if (chain.m_nPickShortcut != msc_byNoSlot) {
    if (motion) return;
    const BYTE moved = chain.m_nPickShortcut;
    const CVLMClient_Base::SLOT* source = hero->m_Base.GetSlot(moved);
    // A click on the bar off its slots keeps the move going.
    if (target == nullptr || source == nullptr) return;
    if (n == moved) {
      // Dropped on its own slot, the entry stays. Only the number, icon and timer hidden at the
      // pick-up are shown again.
      if (CRXGUI_Button* button = QuerySlotButton(n)) button->m_Text.Show(1);
      ShowSlotControls(n, m_nSlotType[n] != 0);
    } else {
      // The entries are copied because SwapSlots changes the records further down, and both sides
      // must be shown from the state before the swap.
      const DWORD sourceID = source->m_dwID;
      const int sourceType = source->m_byType;
      const DWORD targetID = target->m_dwID;
      const int targetType = target->m_byType;
      // Reports the time on a slot's timer and whether it has run out; a slot without a timer
      // counts as ready.
      auto timerState = [this](BYTE slot, double* elapsed) {
        auto* timer = dynamic_cast<CRXGUI_Timer*>(QuerySlotTimer(slot));
        *elapsed = timer != nullptr ? timer->m_dNowSec : 0.0;
        return timer == nullptr || timer->m_dNowSec >= timer->m_dTotalSec;
      };
      double sourceElapsed = 0.0, targetElapsed = 0.0;
      // Both timers are read before either slot is redrawn, since ShowEntryOn sets the timer of
      // the slot it fills.
      const bool sourceReady = timerState(moved, &sourceElapsed);
      const bool targetReady = timerState(n, &targetElapsed);
      ShowEntryOn(n, sourceID, sourceType, sourceElapsed, sourceReady);
      if (targetType != 0) {
        ShowEntryOn(moved, targetID, targetType, targetElapsed, targetReady);
      } else {
        ClearSlot(moved);
      }
      if (CRXGUI_Button* button = QuerySlotButton(moved)) button->m_Text.Show(1);
      // The local records are swapped at once and the server is told the same two slot numbers;
      // nothing here waits for an answer.
      hero->m_Base.SwapSlots(moved, n);
      CVLMCommon_Msg_C2G_SetShortcut msg;
      msg.Fill(moved, n);
      g.Send(&msg);
    }
    // The item, the cursor's picture and the picked slot are cleared together. A slot number left
    // behind would make the next press count as another drop.
    chain.m_pDragItem = nullptr;
    cursor.SetDragIcon(nullptr, 0);
    chain.m_nPickShortcut = msc_byNoSlot;
    return;
  }
  // 2. A skill-window column is being dragged.
  if (chain.m_nPickSkill != -1) {
    if (motion) return;
    if (n < msc_bySlots && chain.m_nPickSkill >= 0) {
      // Columns are counted from 0 here but from 1 in GetColumnSkillId, so column 0 asks for 1.
      // GetSkillIcon below takes the number as it is. An id of 0 means there is nothing to put on
      // the bar.
      const DWORD skill = chain.m_SkillHelper.GetColumnSkillId(static_cast<DWORD>(chain.m_nPickSkill) + 1);
      if (skill != 0) hero->SetShortcut(skill, n, 2, 1);
    }
    if (chain.m_nPickSkill >= 0 && chain.m_nPickSkill <= 255)
      if (CRXGUI_ImageList* icon = chain.m_SkillHelper.GetSkillIcon(static_cast<BYTE>(chain.m_nPickSkill))) icon->SetFrame(0);
    chain.m_nPickSkill = -1;
    cursor.SetDragIcon(nullptr, 0);
    return;
  }
  // 3 and 4. A soul or the couple skill is picked.
  for (BYTE source : {BYTE{18}, BYTE{20}}) {
    const BYTE value = chain.GetPickedSlot(source);
    if (value == msc_byNoSlot) continue;
    if (motion) return;
    // Source 18 becomes an entry of type 3 and source 20 one of type 4. A drop off the slots sets
    // nothing but still ends the drag.
    if (n < msc_bySlots) hero->SetShortcut(value, n, source == 18 ? 3 : 4, 1);
    chain.CancelDrag();
    cursor.SetDragIcon(nullptr, 0);
    return;
  }
  // 5. An item is being dragged.
  if (CVLMClient_Item* item = chain.m_pDragItem) {
    if (motion) return;
    CRXGUI_Control* sourceIcon = chain.GetDragSourceIcon();
    auto* sourceButton = dynamic_cast<CRXGUI_Button*>(chain.GetDragSourceButton());
    if (target == nullptr) {
      cursor.SetDragIcon(nullptr, 0);
      if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(sourceIcon)) icon->SetFrame(0);
      chain.m_pDragItem = nullptr;
      return;
    }
    const DWORD type = item->m_dwTypeID;
    if (item->m_dwPlace == 2 && CVLMCommon_Item::CanShortcut(type)) {
      // existing is the slot that already holds this type, if there is one. Together with the item
      // in the target slot it decides between setting and swapping.
      const CVLMClient_Base::SLOT* existing = hero->m_Base.FindSlot(type);
      CVLMClient_Item* targetItem = target->m_byType == 1 ? hero->m_Bag.FindItemByType(target->m_dwID) : nullptr;
      // If the target slot has no item found in the bag, or the type is not yet on the bar, the
      // entry is simply set.
      if (targetItem == nullptr || existing == nullptr) {
        hero->SetShortcut(type, n, 1, 1);
      } else if (targetItem->m_dwTypeID != type) {
        const BYTE other = existing->m_bySlot;
        const DWORD otherType = targetItem->m_dwTypeID;
        // Both types are on the bar, so the two slots trade places and no entry is lost or
        // doubled. If the target already holds this very type, nothing changes.
        ShowEntryOn(n, type, 1, hero->GetItemCD(type), false);
        if (other < msc_bySlots) ShowEntryOn(other, otherType, 1, hero->GetItemCD(otherType), false);
        CVLMCommon_Msg_C2G_SetShortcut msg;
        msg.Fill(other, n);
        g.Send(&msg);
        hero->m_Base.SwapSlots(other, n);
      }
    } else if (CVLMClient_GUI_Rolling* rolling = g.m_GUI_Mgr.m_ModalChain.m_pRolling) {
      rolling->AddText(ClientText(1401), 1, 1);
    }
    // The drag is over whether or not the item was accepted, so its source is made usable again
    // and its icon returned to frame 0.
    if (sourceButton != nullptr) sourceButton->Disable(0);
    if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(sourceIcon)) icon->SetFrame(0);
    chain.m_pDragItem = nullptr;
    cursor.SetDragIcon(nullptr, 0);
    return;
  }
  // 6. Nothing dragged: a click or drag on a filled slot picks it up.
  if (target != nullptr) {
    // Event 1103 ends drags and must not start one, and an empty slot has nothing to pick up.
    if (wEvent == 1103 || target->m_byType == 0) return;
    // Only the display changes at the pick-up. The hero's records stay as they are until the drop,
    // so dropping on the same slot needs no undoing.
    chain.m_nPickShortcut = n;
    auto* icon = dynamic_cast<CRXGUI_ImageList*>(QuerySlotIcon(n));
    switch (target->m_byType) {
      case 1:
      case 2: cursor.SetDragIcon(icon, target->m_dwID); break;
      case 3: cursor.SetDragSoulIcon(static_cast<BYTE>(target->m_dwID)); break;
      default: cursor.SetDragIcon(icon, 0); break;
    }
    if (CRXGUI_Button* button = QuerySlotButton(n)) button->m_Text.Show(0);
    ShowSlotControls(n, false);
    return;
  }
  // 7. The bar's buttons.
  if (wEvent == 1101) OnButton(wID);
}

void CVLMClient_GUI_Base::OnButton(WORD wID) {
  CVLMClient_Global& g = g_Global;
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  switch (wID) {
    case C_ROW_SHOW:
    case C_ROW_HIDE: ToggleSecondRow(); break;
    case 13:
      if (chain.m_pEquipBag != nullptr) chain.m_pEquipBag->Toggle();
      break;
    case 14: ToggleWindow(chain.m_pBag); break;
    case 15: chain.m_SkillHelper.Toggle(); break;
    case 16:
      if (chain.m_pFriend != nullptr) chain.m_pFriend->Toggle();
      break;
    case 17:
      if (chain.m_pTeam != nullptr) chain.m_pTeam->Toggle();
      break;
    case 18:
      if (chain.m_pGaiZaoDlg != nullptr) chain.m_pGaiZaoDlg->Toggle();
      break;
    case 19:
      // With the feature closed the press does nothing, not even closing an open window, unlike
      // case 23 below.
      if (g.CheckServerFeature(1)) ToggleWindow(chain.m_pTask);
      break;
    case 20:
      if (chain.m_pGuild != nullptr) chain.m_pGuild->Toggle();
      break;
    case 21: ToggleWindow(chain.m_pExit); break;
    case 22:
      if (g.m_Config.GetFlag(27) != 0 && g.CheckServerFeature(1)) {
        CVLMClient_GUI_Mgr::SendClientLog(9);
        ToggleWindow(chain.m_pRMBShop);
        HideGiftHint();
      }
      break;
    case 23:
      // An open window may be closed at any time; the feature is checked only when the press would
      // open it.
      if (chain.m_pDanYao != nullptr && (chain.m_pDanYao->m_bShow != 0 || g.CheckServerFeature(1))) ToggleWindow(chain.m_pDanYao);
      break;
    case 24:
      if (chain.m_pMingGeBag != nullptr) chain.m_pMingGeBag->Toggle();
      break;
    case 25:
      if (chain.m_pJingMai != nullptr) chain.m_pJingMai->Toggle();
      break;
    case 26:
      if (chain.m_pFengLing != nullptr) chain.m_pFengLing->Toggle();
      break;
    case C_MOUNT_LEAVE: {
      CVLMCommon_Msg_C2G_BaseCommand388 msg;
      g.Send(&msg);
      break;
    }
    case C_PROMPT: {
      CVLMClient_Hero* hero = g.m_pHero;
      // The bag slot is looked up at the press, as the item may have moved or gone since the
      // prompt appeared. Without a hero the result is msc_byNone, so the next line never uses a
      // null hero. The prompt goes away in either case.
      const BYTE slot = hero != nullptr && m_dwPromptItem != 0 ? hero->m_Bag.FindSlotOfType(m_dwPromptItem) : CVLMClient_Bag::msc_byNone;
      if (slot != CVLMClient_Bag::msc_byNone) hero->UseBagItem(slot, 1, 1);
      HideUsePrompt();
      break;
    }
    case C_ACTIVITY:
      if (CVLMClient_GUI_Browse* browse = g.m_GUI_Mgr.m_ModalChain.m_pBrowse) browse->Open(kLatestActivityPage);
      break;
    case C_SAFETY_GIFT: {
      CVLMClient_GUI_ModalChain& modal = g.m_GUI_Mgr.m_ModalChain;
      // State 0 opens one window and states 1 and 2 the other; in any other state the press does
      // nothing.
      if (g.m_PWD2.m_nLockState == 0) {
        if (modal.m_pPWD2Index != nullptr) modal.m_pPWD2Index->Open();
      } else if (g.m_PWD2.m_nLockState == 1 || g.m_PWD2.m_nLockState == 2) {
        if (modal.m_pPWD2Cancel != nullptr) modal.m_pPWD2Cancel->Open();
      }
      break;
    }
    case C_VOTE:
      if (CVLMClient_GUI_Vote* vote = g.m_GUI_Mgr.m_ModalChain.m_pVote) vote->Open();
      break;
    case C_NEW_YEAR:
      // The new-year event window: the festival window of the award bar's set.
      CVLMClient_GUI_Mgr::SendClientLog(5);
      if (CVLMClient_GUI_KungHeiFatChoi* festival = g.m_GUI_Mgr.m_Chain.m_pKungHeiFatChoi) {
        // This button only opens the window and never closes it. The effect stops with the press,
        // while the button itself stays.
        if (festival->m_bShow == 0) festival->Toggle();
      }
      m_NewYearEffect.Stop();
      break;
    default: break;
  }
}

// ---- hovers ----

void CVLMClient_GUI_Base::ShowLabelTip(WORD wID, const std::wstring& strText, DWORD dwWidth) {
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  CRXGUI_Control* control = Query(wID);
  if (tip == nullptr || control == nullptr) return;
  tip->SetText(vlm_markup::Fill(kTip, strText), dwWidth);
  tip->SetPos(m_nX + control->m_nX + static_cast<int>(control->Width()), m_nY + control->m_nY);
  tip->Show(1);
  // Recorded only when a tip was really shown, so OnHoverOut knows which control's tip it has to
  // close.
  m_wHovered = wID;
}

void CVLMClient_GUI_Base::OnHover(WORD wID) {
  CVLMClient_Global& g = g_Global;
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  CVLMClient_Hero* hero = g.m_pHero;
  if (wID >= C_FIRST_BUTTON && wID <= C_LAST_BUTTON) {
    // The labels start at button 13: button 21 gives index 8, the system label, and button 22
    // gives index 9, which is empty and shows no tip.
    const wchar_t* label = kButtonLabels[wID - C_FIRST_BUTTON];
    if (*label != 0) ShowLabelTip(wID, label, 80);
    return;
  }
  if (wID == C_EMPTY_TIP) {
    ShowLabelTip(wID, L"", 80);
    return;
  }
  if (wID == C_ACTIVITY || wID == C_SAFETY_GIFT || wID == C_VOTE) {
    // The event buttons are two ids apart, because each is followed by its companion: 9002 gives
    // (9002 - 9000) / 2 = 1, the second label.
    ShowLabelTip(wID, kEventLabels[(wID - C_ACTIVITY) / 2], 80);
    return;
  }
  if (wID >= C_MARKER && wID < C_MARKER + msc_nMarkers) {
    // The skill's text is the skill window's own markup fragment.
    const std::wstring& text = m_strMarkText[wID - C_MARKER];
    if (!text.empty()) ShowLabelTip(wID, text, 160);
    return;
  }
  if (wID == C_WORN_TIP) {
    CVLMClient_Item* worn = hero != nullptr ? hero->m_Equip.GetItem(12) : nullptr;
    CRXGUI_Control* control = Query(wID);
    if (worn == nullptr || control == nullptr) return;
    const int pos[2] = {m_nX, m_nY};
    chain.m_TipHelper.ShowItemTip(pos, control, worn->m_dwTypeID, worn, 9, true, 5);
    m_wHovered = wID;
    return;
  }
  if (wID == C_MOUNT_LEAVE) {
    // The hero's status bit 18 decides the wording: set, the button speaks of leaving the mount;
    // clear, of asking someone to leave.
    const bool rider = hero != nullptr && hero->m_StatusBits.Test(18);
    ShowLabelTip(wID, rider ? L"离开坐骑" : L"请人离开", 80);
    return;
  }
  // The experience bar and the three offline bars show the same two texts. The offline bars add a
  // tool tip placed 40 above the bar.
  if (wID >= C_OFFLINE_BAR && wID <= C_EXP_BAR) {
    const CVLMCommon_Table_PlayerBase* row = hero != nullptr ? hero->GetPlayerBase() : nullptr;
    if (row == nullptr) return;
    const std::wstring exp = std::to_wstring(hero->GetExp()) + L"/" + std::to_wstring(row->m_dwExp);
    SetMarkup(this, C_EXP_TEXT, vlm_markup::Fill(kTip, exp), 447, 40);
    const std::wstring offline =
        L"离线经验： " + std::to_wstring(hero->GetOffLineExp()) + L"/" + std::to_wstring(row->m_dwValue21);
    SetMarkup(this, C_OFFLINE_TEXT, vlm_markup::Fill(kTip, offline), 372, 40);
    ShowIf(Query(C_EXP_TEXT), true);
    ShowIf(Query(C_OFFLINE_TEXT), true);
    m_wHovered = wID;
    if (wID != C_EXP_BAR) {
      CVLMClient_GUI_ToolTip* tip = chain.m_pToolTip;
      CRXGUI_Control* control = Query(wID);
      if (tip != nullptr && control != nullptr) {
        tip->SetText(vlm_markup::Fill(kTip, ClientText(1551)), 160);
        tip->SetPos(m_nX + control->m_nX, m_nY + control->m_nY - 40);
        tip->Show(1);
      }
    }
    return;
  }
  const BYTE n = static_cast<BYTE>(wID - msc_wSlotButton);
  // Ids below the first slot button are kept out here, since cutting the difference to a byte
  // could turn them into a slot number.
  const CVLMClient_Base::SLOT* slot = hero != nullptr && wID >= msc_wSlotButton ? hero->m_Base.GetSlot(n) : nullptr;
  if (slot == nullptr || slot->m_byType == 0) return;
  CVLMClient_GUI_ToolTip* tip = chain.m_pToolTip;
  // Items use another kind of tip than skills and souls, so both kinds are hidden before one is
  // shown; otherwise moving between two slots could leave both open.
  if (tip != nullptr) tip->Show(0);
  CVLMClient_GUI_EquipTipHelper::HideAll();
  CRXGUI_Control* control = Query(wID);
  if (control == nullptr) return;
  const int x = m_nX + control->m_nX, y = m_nY + control->m_nY;
  switch (slot->m_byType) {
    case 1: {
      const int pos[2] = {m_nX, m_nY};
      chain.m_TipHelper.ShowItemTip(pos, control, slot->m_dwID, hero->m_Bag.FindItemByType(slot->m_dwID), 9, true, 5);
      break;
    }
    case 2:
      if (tip != nullptr) tip->ShowSkillTip(slot->m_dwID, x, y, static_cast<int>(control->Width()), 1);
      break;
    case 3:
      if (tip != nullptr && slot->m_dwID < 256)
        tip->ShowSoulTip(static_cast<BYTE>(slot->m_dwID), x, y, static_cast<int>(control->Width()));
      break;
    case 4:
      if (tip != nullptr) tip->ShowFixedTextTip(x, y, static_cast<int>(control->Width()));
      break;
    default: break;
  }
  m_wHovered = wID;
}

void CVLMClient_GUI_Base::OnHoverOut(WORD wID) {
  // A leave event from a control other than the one last hovered is ignored. If the pointer goes
  // from button 13 to 14 and the leave of 13 arrives late, the tip of 14 stays open.
  if (wID != m_wHovered) return;
  if (CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) tip->Show(0);
  CVLMClient_GUI_EquipTipHelper::HideAll();
  ShowIf(Query(C_EXP_TEXT), false);
  ShowIf(Query(C_OFFLINE_TEXT), false);
  m_wHovered = 0;
}

// ---- use ----

void CVLMClient_GUI_Base::UseSlot(int nSlot) {
  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* hero = g.m_pHero;
  if (hero == nullptr || nSlot < 0 || nSlot >= CVLMClient_Base::msc_bySlots) return;
  // What is used comes from the hero's records, not from the arrays kept for display, so a picture
  // that is out of date cannot trigger the wrong entry.
  const CVLMClient_Base::SLOT* slot = hero->m_Base.GetSlot(static_cast<BYTE>(nSlot));
  if (slot == nullptr) return;
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  switch (slot->m_byType) {
    case 1: {
      if (hero->m_Bag.GetItemCount(slot->m_dwID) == 0) break;
      const BYTE bagSlot = hero->m_Bag.FindSlotOfType(slot->m_dwID);
      if (bagSlot == CVLMClient_Bag::msc_byNone) break;
      // Bag slot numbers and bar slot numbers differ: the type is first looked up in the bag, and
      // that bag slot is switched off in the bag window once UseBagItem has accepted the request.
      if (hero->UseBagItem(bagSlot, 1, 1) != 0 && chain.m_pBag != nullptr) chain.m_pBag->EnableSlot(bagSlot, 0);
      chain.CancelDrag();
      break;
    }
    case 2: {
      CVLMCommon_Animal* target = g.FindAnimal(g.m_dwSelectType, g.m_dwSelectID);
      // Only the default attack looks for its own target, and only when none is selected. Other
      // skills go to H_Attack with a null target.
      if (target == nullptr && slot->m_dwID == hero->GetDefaultAttackSkill()) {
        if (CVLMClient_NPC* monster = hero->FindNearestMonster(kDefaultAttackRange)) {
          // The selection and the target window are set together, so that what is shown is what is
          // attacked. The monster also becomes the target of this very attack.
          g.SetSelectTarget(monster->m_dwTypeID, monster->m_dwID);
          if (chain.m_pTarget != nullptr) chain.m_pTarget->SetTarget(monster->m_dwTypeID, monster->m_dwID);
          target = monster;
        }
      }
      hero->H_Attack(slot->m_dwID, target, nullptr, 0, 1);
      // The guide's step is reported after the attack call and does not depend on its result.
      if (slot->m_dwID == kGuideAttackSkill) g.m_SpecialTask.FinishStepOnEvent(kGuideSlotEvent);
      break;
    }
    case 3: hero->m_YuanShen.RequestSwitchSoul(slot->m_dwID); break;
    case 4: hero->m_Couple.RequestSkill(); break;
    default: break;
  }
}
