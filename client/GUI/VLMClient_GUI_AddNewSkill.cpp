/*
 * Queues skills for the shortcut bar and walks the front one through a small state machine. The
 * Add methods filter candidates and pass them to Append, which calls StartNext when the queue was
 * empty. StartNext drops entries that cannot be shown and starts the first that can, claiming a
 * bar slot for it. Process advances that entry by frame time, but only a click in OnLButtonDown
 * takes it from waiting to flying. On arrival the entry is popped, the shortcut placed and
 * StartNext called again, so between calls the front of a non-empty queue is active.
 */
#include "VLMClient_GUI_AddNewSkill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillLearnMgr.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ToolTip.h"

namespace {
// The controls take the window as a DWORD. Window handles carry only 32 significant bits even on
// 64-bit Windows, so the narrowing loses nothing.
DWORD GameWindow() { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(g_Global.m_hWnd)); }

bool OnBar(DWORD dwID) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  return hero != nullptr && hero->m_Base.FindSlot(dwID) != nullptr;
}
}  // namespace

CVLMClient_GUI_AddNewSkill::CVLMClient_GUI_AddNewSkill() {
  m_pIcon = CRXGUI_ImageList::NewImageList();
  m_pIcon->Create(nullptr, 32, 32, 32, 32, 0, C_ICON, GameWindow());
  m_pIcon->Show(0);
  Push(10, m_pIcon);
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  m_pHint = CRXGUI_Cooking::NewCooking();
  m_pHint->Create(C_HINT, GameWindow());
  m_pHint->SetDefault(gui.m_strBigFont.c_str(), gui.GetClientFontSize(VN_TEXT), 0xffdbbb04, 120);
  m_pHint->Show(0);
  Push(12, m_pHint);
}

// On false the file and index may be unset, so StartNext drops the entry without reading them. A
// skill row with an empty file name counts as having no icon, and soul entries end in the default
// case.
bool CVLMClient_GUI_AddNewSkill::IconOf(const CEntry& entry, std::string& strFile, DWORD& dwIndex, DWORD& dwSize) {
  dwSize = 32;
  switch (entry.byKind) {
    case KIND_SKILL: {
      const CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(entry.dwID);
      if (row == nullptr) return false;
      // The skill row's icon: its file (column 46) and its frame index (column 47).
      strFile = row->m_strAnsi46;
      dwIndex = row->m_dwValue47;
      return !strFile.empty();
    }
    case KIND_SPECIAL:
      strFile = "gui/image/icon/23.tga";
      dwIndex = 10;
      dwSize = 64;
      return true;
    default:
      // The soul records with their icons are registered by the soul window's scripts, which
      // do not exist yet.
      return false;
  }
}

void CVLMClient_GUI_AddNewSkill::AddSkill(DWORD dwSkillTypeID) {
  if (OnBar(dwSkillTypeID)) return;
  const CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(dwSkillTypeID);
  if (row == nullptr || row->m_nSkillType != 1) return;
  Append(KIND_SKILL, dwSkillTypeID);
}

void CVLMClient_GUI_AddNewSkill::AddSoulSkill(BYTE bySoulID) {
  if (OnBar(bySoulID)) return;
  Append(KIND_SOUL, bySoulID);
}

void CVLMClient_GUI_AddNewSkill::AddSpecial() { Append(KIND_SPECIAL, msc_dwSpecialID); }

// Of the rows for the hero's class and current level only those flagged m_bAuto are offered, and
// AddSkill still filters them by bar and skill type.
void CVLMClient_GUI_AddNewSkill::AddLearnableSkills() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  const auto eClass = static_cast<CVLMCommon_Table_SkillLearn::PLAYER_SUBSORT>(hero->SubSort());
  const CVLMCommon_Table_SkillLearn::ROWS* rows = CVLMCommon::m_TableSkillLearnMgr.Query(eClass, hero->m_wLevel);
  if (rows == nullptr) return;
  for (const CVLMCommon_Table_SkillLearn* row : *rows)
    if (row != nullptr && row->m_bAuto) AddSkill(row->m_dwSkillID);
}

void CVLMClient_GUI_AddNewSkill::Append(BYTE byKind, DWORD dwID) {
  // Ten entries wait: the new one is refused, so that the active first entry (whose HUD
  // slot is disabled) is never overwritten.
  if (m_Entries.size() >= msc_nEntries) return;
  CEntry entry;
  entry.byKind = byKind;
  entry.dwID = dwID;
  m_Entries.push_back(entry);
  // Size 1 means nothing was active, so nothing else would start this entry. StartNext may drop it
  // at once, which empties the queue again. Later entries wait for the arrival step in Process.
  if (m_Entries.size() == 1) StartNext();
}

void CVLMClient_GUI_AddNewSkill::EnableSlotButton(BYTE bySlot, int bEnable) {
  CVLMClient_GUI_Base* hud = g_Global.m_GUI_Mgr.m_Chain.m_pBase;
  if (hud == nullptr) return;
  if (CRXGUI_Button* button = hud->QuerySlotButton(bySlot)) button->Disable(bEnable != 0 ? 0 : 1);
}

void CVLMClient_GUI_AddNewSkill::Clear() {
  if (!m_Entries.empty()) {
    const CEntry& first = m_Entries.front();
    // bySlot means something only after StartNext has set it; a pending entry still holds 0, a
    // slot it never claimed. This has to come before the queue is cleared, because first refers
    // into it.
    if (first.nState != STATE_PENDING) EnableSlotButton(first.bySlot, 1);
  }
  m_pIcon->Show(0);
  m_pHint->Show(0);
  m_Entries.clear();
}

void CVLMClient_GUI_AddNewSkill::StartNext() {
  while (!m_Entries.empty()) {
    CEntry& entry = m_Entries.front();
    std::string file;
    DWORD index = 0, size = 32;
    CVLMClient_Hero* hero = g_Global.m_pHero;
    const bool hasIcon = IconOf(entry, file, index, size);
    // A missing hero is treated like a full bar, so the check below also protects the hero pointer
    // used further down.
    const BYTE slot = hero != nullptr ? hero->m_Base.FirstFreeSlot() : CVLMClient_Base::msc_byNone;
    if (!hasIcon || slot == CVLMClient_Base::msc_byNone) {
      m_Entries.pop_front();
      continue;
    }
    entry.nState = STATE_FADEIN;
    entry.bySlot = slot;
    entry.dTimer = 0.0;
    EnableSlotButton(slot, 0);
    m_pIcon->Release();
    m_pIcon->Create(file.c_str(), size, size, 32, 32, 2 * index, C_ICON, GameWindow());
    // From the hero's head on the screen.
    D3DXVECTOR3 head = hero->GetPos();
    head.y += hero->GetHeight();
    float sx = 0.0f, sy = 0.0f;
    g_Global.m_Camera.Project(&head, &sx, &sy);
    const auto place = [](float v) {
      // Rounds to the nearest pixel: 10.6 becomes floor(11.1) = 11. Infinite and NaN projections
      // give 0, and the clamp to a thousand million either way keeps the integer conversion
      // defined.
      const double p = std::floor(static_cast<double>(v) + 0.5);
      return std::isfinite(p) ? static_cast<long long>(std::max(-1e9, std::min(1e9, p))) : 0LL;
    };
    entry.nStartX = RXGUI_ClampLong(place(sx) - m_nX + 121);
    entry.nStartY = RXGUI_ClampLong(place(sy) - m_nY + 3);
    m_pIcon->SetPos(entry.nStartX, entry.nStartY);
    m_pIcon->SetAlpha(0);
    m_pIcon->Show(1);
    m_pHint->SetXML(L"<Root><div Algin = Center><char Stroke = ff221f0d>点击加入快捷栏</char></div></Root>", 0, 1, 0);
    m_pHint->SetClip(0, 0, 120, 20);
    m_pHint->SetPos(entry.nStartX - 45, entry.nStartY + 35);
    m_pHint->Show(1);
    return;
  }
}

int CVLMClient_GUI_AddNewSkill::OnLButtonDown(DWORD keys, long position) {
  // A click counts only while the entry waits; during the fade-in or the flight it goes on to the
  // base dialog.
  if (!m_Entries.empty() && m_Entries.front().nState == STATE_WAIT) {
    const long long x = CRXGUI_Control::PosX(position), y = CRXGUI_Control::PosY(position);
    // The icon's position is relative to the dialog, so the dialog's origin is added. The 64-bit
    // sums cannot overflow, and the right and bottom edges below are exclusive.
    const long long ix = static_cast<long long>(m_nX) + m_pIcon->m_nX, iy = static_cast<long long>(m_nY) + m_pIcon->m_nY;
    if (x >= ix && x < ix + 32 && y >= iy && y < iy + 32) {
      m_Entries.front().nState = STATE_FLY;
      m_pHint->Show(0);
      return 1;
    }
  }
  return CRXGUI_Dialog::OnLButtonDown(keys, position);
}

int CVLMClient_GUI_AddNewSkill::OnCommand(DWORD wParam, long lParam) {
  if (m_Entries.empty()) return 1;
  const CEntry& first = m_Entries.front();
  const WORD control = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_ToolTip* tip = dynamic_cast<CVLMClient_GUI_ToolTip*>(g_Global.m_GUI_Mgr.m_Chain.Query(I_TOOLTIP));
  if (code == CRXGUI_Control::EVENT_FOCUS && control == C_ICON && first.dwID != 0) {
    if (tip != nullptr && first.byKind == KIND_SKILL)
      tip->ShowSkillTip(first.dwID, m_pIcon->m_nX, m_pIcon->m_nY, static_cast<int>(m_pIcon->Width()), 0);
    if (tip != nullptr && first.byKind == KIND_SOUL)
      tip->ShowSoulSkillTip(static_cast<BYTE>(first.dwID), m_pIcon->m_nX, m_pIcon->m_nY, static_cast<int>(m_pIcon->Width()));
    m_wHovered = C_ICON;
  } else if (code == CRXGUI_Control::EVENT_KILLFOCUS && m_wHovered != 0 && control == m_wHovered) {
    if (tip != nullptr) tip->Show(0);
    m_wHovered = 0;
  }
  return 1;
}

void CVLMClient_GUI_AddNewSkill::Process(double frameSeconds) {
  CRXGUI_Dialog::Process(frameSeconds);
  if (m_Entries.empty()) return;
  // Only the first entry is ever past pending.
  CEntry& entry = m_Entries.front();
  switch (entry.nState) {
    case STATE_FADEIN:
      entry.dTimer += frameSeconds;
      if (entry.dTimer > msc_dFadeIn) {
        m_pIcon->SetAlpha(255);
        entry.dTimer = 0.0;
        entry.nState = STATE_WAIT;
      } else {
        // Alpha grows linearly: 0.25 s of the 0.5 s gives 127.5, cut to 127. The clamp keeps the
        // cast to BYTE in range.
        m_pIcon->SetAlpha(static_cast<BYTE>(std::max(0.0, std::min(255.0, entry.dTimer / msc_dFadeIn * 255.0))));
      }
      break;
    case STATE_FLY: {
      entry.dTimer += frameSeconds;
      if (entry.dTimer > msc_dFlight) {
        entry.dTimer = 0.0;
        entry.nState = STATE_ARRIVED;
        break;
      }
      CVLMClient_GUI_Base* hud = g_Global.m_GUI_Mgr.m_Chain.m_pBase;
      CRXGUI_Control* slotIcon = hud != nullptr ? hud->QuerySlotIcon(entry.bySlot) : nullptr;
      // Without a HUD or slot icon the picture stays where it is, but the timer above keeps
      // running, so the entry still arrives.
      if (slotIcon == nullptr) break;
      const long long tx = static_cast<long long>(hud->m_nX) + slotIcon->m_nX;
      const long long ty = static_cast<long long>(hud->m_nY) + slotIcon->m_nY;
      // dTimer serves directly as the fraction of the way, which holds only because msc_dFlight is
      // 1 second; another duration would need a division. From 100 to a slot at 300, 0.25 s gives
      // 150.
      long long x = static_cast<long long>(entry.nStartX + entry.dTimer * static_cast<double>(tx - entry.nStartX));
      long long y = static_cast<long long>(entry.nStartY + entry.dTimer * static_cast<double>(ty - entry.nStartY));
      // Never past the slot across, never below it.
      x = tx >= entry.nStartX ? std::min(x, tx) : std::max(x, tx);
      y = std::min(y, ty);
      m_pIcon->SetPos(RXGUI_ClampLong(x), RXGUI_ClampLong(y));
      break;
    }
    case STATE_ARRIVED: {
      m_pIcon->Show(0);
      EnableSlotButton(entry.bySlot, 1);
      // pop_front destroys the element that entry refers to, so the values needed afterwards are
      // copied first.
      const CEntry arrived = entry;
      entry.nState = STATE_PENDING;
      m_Entries.pop_front();
      BoxHost().PlaceShortcut(arrived.dwID, arrived.bySlot, arrived.byKind);
      StartNext();
      break;
    }
    default: break;
  }
}
