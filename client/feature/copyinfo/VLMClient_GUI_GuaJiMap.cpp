// The idle map window.
#include "VLMClient_GUI_GuaJiMap.h"

#include <algorithm>
#include <cmath>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_FlyTextTip.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Table_Actions.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_MapMgr.h"

namespace {

const wchar_t kGuaJiLine[] = L"<Root><div Algin = Left Storke = ff1c1c1c><char>%s</char></div></Root>";

// A missing row gives an empty string, which RedNotice takes as a reason to show nothing.
std::wstring GuaJiText(DWORD dwID) {
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwID));
  return row != nullptr ? row->m_wstrText : std::wstring();
}

}  // namespace

// The markup is recorded in m_mapText even if the control does not exist. An existing control is
// released before it takes the new text.
void CVLMClient_GUI_GuaJiMap::SetText(WORD wID, const std::wstring& strMarkup) {
  m_mapText[wID] = strMarkup;
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(wID))) {
    text->Release();
    text->SetXML(strMarkup.c_str(), 0, 1, 0);
    text->SetClip(0, 0, 512, 512);
  }
}

void CVLMClient_GUI_GuaJiMap::InitControls() {
  for (WORD id = C_DURATION; id < C_DURATION + 6; ++id)
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwDuration);
  // m_dwDuration holds the id of the chosen radio, not a number of hours; HoursOf translates it.
  m_dwDuration = C_DURATION;
  if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(C_DURATION))) radio->Check(1);
  const WORD texts[] = {3, 4, 5, 6};
  const DWORD ids[] = {10000, 10004, 10005, 10006};
  for (int i = 0; i < 4; ++i)
    SetText(texts[i], L"<Root><div Algin = Left>" + GuaJiText(ids[i]) + L"</div></Root>");
  for (WORD i = 0; i < 6; ++i) {
    const DWORD hours = HoursOf(C_DURATION + i);
    SetText(static_cast<WORD>(20 + i), vlm_markup::Fill(kGuaJiLine, std::to_wstring(hours) + L"小时"));
  }
}

// The first four radios stand for 1 to 4 hours, the last two for 6 and 12, so C_DURATION + 4 gives
// 6. Ids outside the six give 0.
BYTE CVLMClient_GUI_GuaJiMap::HoursOf(DWORD dwRadio) {
  if (dwRadio < C_DURATION || dwRadio > C_DURATION + 5u) return 0;
  const DWORD k = dwRadio - C_DURATION;
  return static_cast<BYTE>(k == 4 ? 6 : k == 5 ? 12 : k + 1);
}

void CVLMClient_GUI_GuaJiMap::Notice(DWORD dwTextID, double dValue) {
  CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  if (rolling == nullptr || row == nullptr) return;
  std::wstring text = row->m_wstrText;
  // A negative value means the text has no number to fill in and is shown as it is.
  if (dValue >= 0.0) {
    CVLMClient_TextFormat format(row->m_wstrText);
    // The cap keeps the rounded value well inside uint32_t.
    format % static_cast<uint32_t>(std::lround(std::min(dValue, 1e6)));
    text = format.StrChecked();
  }
  rolling->AddText(text, static_cast<BYTE>(row->m_nKind), 1);
}

void CVLMClient_GUI_GuaJiMap::RedNotice(DWORD dwTextID) {
  const std::wstring text = GuaJiText(dwTextID);
  if (!text.empty()) g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(text, L"ffff0000");
}

// Spots are keyed by NPC type, so each type appears once and a later NPC of the same type replaces
// the id stored before.
void CVLMClient_GUI_GuaJiMap::AddSpot(DWORD dwNpcType, DWORD dwNpcID) {
  const CVLMClient_Table_NPC* row = g_Global.m_TableNPCMgr.Query(static_cast<int>(dwNpcType));
  if (row != nullptr && row->m_nInList != 0) m_mapSpots[dwNpcType] = dwNpcID;
}

// The lock, the map's switch and the hero's state are checked before anything changes, so a
// refusal leaves the window and its spots as they were.
void CVLMClient_GUI_GuaJiMap::Open() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  if (g_Global.m_PWD2.CheckLock() == 0) return;  // locked: the prompt opened
  const CVLMCommon_Table_Map* map = CVLMCommon::m_TableMapMgr.Query(g_Global.m_Map.m_dwMapTypeID);
  if (map == nullptr || !map->m_bSwitch[msc_dwMapIdleSwitch]) {
    RedNotice(10003);
    return;
  }
  // The hero must be standing, in state 10, or attacking with a skill whose index is 1100.
  const DWORD state = static_cast<DWORD>(hero->GetState());
  const bool acting = state == CVLMCommon_Animal::STATE_ATTACK &&
                      static_cast<uint32_t>(CVLMCommon_Skill::Index(hero->m_SkillParam.dwID)) == 1100;
  if (state != CVLMCommon_Animal::STATE_STAND && state != 10 && !acting) {
    RedNotice(10009);
    return;
  }
  Show(1);
  m_dwState = ST_IDLE;
  m_dPartSecond = m_dSeconds = 0.0;
  hero->Stop();
  // Spots from an earlier opening belong to another position and must not be sent again.
  m_mapSpots.clear();
  const float range = CVLMCommon::m_TableConfig.m_fValue37;  // the idle range
  const D3DXVECTOR3& at = hero->GetPos();
  for (auto& entry : g_Global.m_NPCs) {
    CVLMClient_NPC* npc = entry.second;
    if (npc == nullptr) continue;
    // Height is ignored: dx = 3 and dz = 4 count as 5, whatever the difference in y.
    const float dx = npc->GetPos().x - at.x, dz = npc->GetPos().z - at.z;
    if (std::sqrt(dx * dx + dz * dz) < range) AddSpot(npc->m_dwTypeID, npc->m_dwID);
  }
  DWORD i = 0;
  for (const auto& spot : m_mapSpots) {
    // More types can be found than there are lines. The first ones in map order are shown, and
    // SendRequest starts from the same end.
    if (i >= msc_dwSpots) break;
    const CVLMClient_Table_NPC* row = g_Global.m_TableNPCMgr.Query(static_cast<int>(spot.first));
    const std::wstring name = vlm_markup::MarkupText(row != nullptr ? row->m_wstrName : std::wstring());
    const int level = row != nullptr ? row->m_nValue8 : 0;
    SetText(static_cast<WORD>(C_SPOT + i), vlm_markup::Fill(kGuaJiLine, name + L" (" + std::to_wstring(level) + L"级)"));
    ++i;
  }
}

// Asked when the start button is pressed and again by SendRequest, because the hero's money or
// life may have changed during the countdown.
bool CVLMClient_GUI_GuaJiMap::CanStart() {
  if (m_dwDuration < C_DURATION) {
    Notice(10001);
    return false;
  }
  if (m_mapSpots.empty()) {
    Notice(10002);
    return false;
  }
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return false;
  if (hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_3) < CVLMCommon::m_TableConfig.m_dwValue38) {
    RedNotice(10007);
    return false;
  }
  return !hero->IsDead();
}

void CVLMClient_GUI_GuaJiMap::SendRequest() {
  if (!CanStart()) return;
  DWORD ids[msc_dwSpots] = {};
  auto it = m_mapSpots.begin();
  // Too few spots are repeated from the beginning, so A and B become A, B, A, B. This relies on
  // CanStart having refused an empty map, where begin() could not be dereferenced.
  for (DWORD i = 0; i < msc_dwSpots; ++i) {
    if (it == m_mapSpots.end()) it = m_mapSpots.begin();
    ids[i] = it->second;
    ++it;
  }
  CVLMCommon_Msg_C2G_GuaJiStart msg;
  msg.Fill(ids[0], ids[1], ids[2], ids[3], m_dwDuration);  // the radio's id: 1-4, 6 or 12 hours
  g_Global.Send(&msg);
}

// Only the spot lines are released, since Open writes them anew; the other texts are set once by
// InitControls and must stay.
void CVLMClient_GUI_GuaJiMap::Close() {
  Show(0);
  for (WORD id = C_SPOT; id < C_SPOT + msc_dwSpots; ++id) {
    m_mapText.erase(id);
    if (CRXGUI_Control* text = Query(id)) text->Release();
  }
}

// Counts down in steps and sends the request one call after the last step. With m_dWaitTime at 5
// the start shows 5, the steps show 4 to 1, and the fifth step switches to ST_DONE.
void CVLMClient_GUI_GuaJiMap::Tick(double dt) {
  if (m_dwState == ST_COUNTING) {
    m_dPartSecond += dt;
    if (m_dPartSecond > 1.0) {
      // The excess over a second is dropped, so one long frame counts as a single step.
      m_dPartSecond = 0.0;
      m_dSeconds += 1.0;
      if (m_dSeconds >= m_dWaitTime) {
        m_dwState = ST_DONE;
        m_dSeconds = 0.0;
      } else {
        Notice(10010, m_dWaitTime - m_dSeconds);
      }
    }
  } else if (m_dwState == ST_DONE) {
    // The request comes before Close, which happens even if CanStart now refuses.
    SendRequest();
    Close();
    m_dwState = ST_IDLE;
  }
}

int CVLMClient_GUI_GuaJiMap::OnCommand(DWORD wParam, long lParam) {
  if (HIWORD(static_cast<DWORD>(lParam)) != 1101) return 1;
  const WORD wID = HIWORD(wParam);
  if (wID == C_START) {
    // Pressing start again during the countdown does nothing, as the state is no longer idle.
    if (m_dwState == ST_IDLE && CanStart()) {
      m_dPartSecond = m_dSeconds = 0.0;
      m_dwState = ST_COUNTING;
      Notice(10010, m_dWaitTime);
    }
  } else if (wID == C_CANCEL || wID == C_CLOSE) {
    // The first cancel only stops the countdown and leaves the window open; the next one closes
    // it.
    if (m_dwState == ST_COUNTING) {
      m_dwState = ST_IDLE;
      Notice(10011);
    } else {
      Close();
    }
  }
  return 1;
}

int CVLMClient_GUI_GuaJiMap::OnKeyDown(DWORD key, long data) {
  // Escape is passed on as a click on cancel, with id and event in the high words where OnCommand
  // reads them, so it too stops a countdown first.
  if (key == 27 && m_bShow != 0) return OnCommand(MAKELONG(0, C_CANCEL), MAKELONG(0, 1101));
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The frame time drives the countdown. The controls are drawn before Tick, which may close the
// window and release the spot texts.
void CVLMClient_GUI_GuaJiMap::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  Tick(dt);
}
