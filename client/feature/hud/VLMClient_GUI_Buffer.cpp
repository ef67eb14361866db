/*
 * Shows the hero's buffs as icons and keeps them blinking, flashing and answering the mouse.
 * SetBuff and RemoveBuff fill and empty a slot, while Process runs one clock that both drives the
 * blink and triggers the buff manager's count-down. The ordinary slots blink by the time left in
 * the hero's buff lists; the bonus slot has no entry there and blinks by its end time against the
 * estimated server clock. Draw plays the slot effects after the dialog itself.
 */
#include "VLMClient_GUI_Buffer.h"

#include <cmath>
#include <cstdint>

#include "RXGUI_Image.h"
#include "VLMClient_Buffer.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Table_Icons.h"

namespace {

// The two image types are tried before the plain control. A null control fails both casts and the
// last test, so callers pass Query results unchecked.
void BufferAlpha(CRXGUI_Control* control, BYTE alpha) {
  if (auto* list = dynamic_cast<CRXGUI_ImageList*>(control)) list->SetAlpha(alpha);
  else if (auto* image = dynamic_cast<CRXGUI_Image*>(control)) image->SetAlpha(alpha);
  else if (control != nullptr) control->SetAlpha(alpha);
}

// The server's time now: its clock at the last hero data plus the seconds since.
DWORD BufferServerNow() {
  // Converting a double outside the DWORD range is undefined, so a NaN, negative or huge elapsed
  // time adds nothing.
  const double elapsed = g_Global.m_dServerTimeElapsed;
  const DWORD add = std::isfinite(elapsed) && elapsed > 0.0 && elapsed < 4294967295.0 ? static_cast<DWORD>(elapsed) : 0;
  return g_Global.m_dwServerTime + add;
}

}  // namespace

CVLMClient_GUI_Buffer::CVLMClient_GUI_Buffer() : m_pBonusEffect(new CVLMClient_GUIEffect) {
  for (BYTE slot = 0; slot < 5; ++slot) m_mapEffects[slot].reset(new CVLMClient_GUIEffect);
}

CVLMClient_GUI_Buffer::~CVLMClient_GUI_Buffer() {
  m_pBonusEffect.reset();
  m_mapEffects.clear();
}

CVLMClient_GUIEffect* CVLMClient_GUI_Buffer::EffectOf(BYTE bySlot) {
  if (bySlot == msc_byBonusSlot) return m_pBonusEffect.get();
  auto it = m_mapEffects.find(bySlot);
  return it != m_mapEffects.end() ? it->second.get() : nullptr;
}

bool CVLMClient_GUI_Buffer::SetBuff(DWORD dwBuffID, BYTE bySlot) {
  if (bySlot > msc_byBonusSlot) return false;
  const CVLMClient_Table_Buffer* row = g_Global.m_TableBufferMgr.Query(static_cast<int>(dwBuffID));
  auto* icon = dynamic_cast<CRXGUI_ImageList*>(GetIconControl(bySlot));
  if (row == nullptr || icon == nullptr || row->m_nIconIndex < 0) return false;
  // Id and window are read before the release and handed to Create, so the new picture answers to
  // the same control id.
  const WORD id = icon->m_wID;
  const DWORD wnd = icon->m_dwWnd;
  icon->Release();
  if (icon->Create(row->m_strIcon.c_str(), 32, 32, 14, 14, static_cast<DWORD>(row->m_nIconIndex) * 2u, id, wnd) == 0) {
    icon->Show(0);
    return false;
  }
  // The slot's last buff may have left the icon and frame half faded by its blink, so both go back
  // to full alpha.
  icon->SetAlpha(255);
  icon->Show(1);
  if (CRXGUI_Control* frame = Query(static_cast<WORD>(C_FRAME + bySlot))) {
    BufferAlpha(frame, 255);
    frame->Show(1);
  }
  return true;
}

void CVLMClient_GUI_Buffer::RemoveBuff(BYTE bySlot) {
  if (bySlot > msc_byBonusSlot) return;
  for (CRXGUI_Control* control : {GetIconControl(bySlot), GetTimeControl(bySlot)}) {
    if (control == nullptr) continue;
    control->Release();
    control->Show(0);
  }
  if (CRXGUI_Control* frame = Query(static_cast<WORD>(C_FRAME + bySlot))) frame->Show(0);
  if (CVLMClient_GUIEffect* effect = EffectOf(bySlot)) effect->Stop();
}

void CVLMClient_GUI_Buffer::UpdateBuffTime(double, BYTE) {}

int CVLMClient_GUI_Buffer::PlayBuffEffect(BYTE bySlot) {
  CVLMClient_GUIEffect* effect = EffectOf(bySlot);
  if (effect == nullptr) return 0;
  effect->Play(msc_nFlashEffect, Query(static_cast<WORD>(C_FRAME + bySlot)), 1, 1);
  effect->SetScale(0.5f);
  return 0;
}

BYTE CVLMClient_GUI_Buffer::BlinkAlpha(double dClock) {
  if (!std::isfinite(dClock)) return 255;
  const double a = 1.0 - dClock;
  double v = a < 0.5 ? (0.5 - a) * 255.0 * 2.0 : (a - 0.5) * 255.0 * 2.0;
  if (v < 0.0) v = 0.0;
  if (v > 255.0) v = 255.0;
  return static_cast<BYTE>(v);
}

void CVLMClient_GUI_Buffer::Process(double frameSeconds) {
  CRXGUI_Dialog::Process(frameSeconds);
  if (std::isfinite(frameSeconds) && frameSeconds > 0.0) m_dBlink += frameSeconds;
  if (m_dBlink > 1.0) {
    // Set to 0 rather than lowered by 1, so a frame of three seconds still gives a single
    // count-down.
    m_dBlink = 0.0;
    g_Global.m_Buffer.CountDown();
  }
  const BYTE alpha = BlinkAlpha(m_dBlink);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  for (const auto& list : hero->m_listBuffs) {
    for (const CVLMClient_Buffer::CBuff& buff : list) {
      // The bonus slot is left to the block below, which works from its end time.
      if (!Blinks(buff.dTime) || buff.bySlot >= msc_byBonusSlot) continue;
      BufferAlpha(GetIconControl(buff.bySlot), alpha);
      BufferAlpha(Query(static_cast<WORD>(C_FRAME + buff.bySlot)), alpha);
    }
  }
  if (m_dwBonusEnd != 0) {
    const DWORD now = BufferServerNow();
    // Compared before subtracting because both are unsigned: an end already past gives 0 left, not
    // a huge number. With the end at 1000 the blink starts at 991.
    const DWORD left = m_dwBonusEnd > now ? m_dwBonusEnd - now : 0;
    if (left <= 9) {
      BufferAlpha(GetIconControl(msc_byBonusSlot), alpha);
      BufferAlpha(Query(static_cast<WORD>(C_FRAME + msc_byBonusSlot)), alpha);
    }
  }
}

void CVLMClient_GUI_Buffer::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  if (m_bShow == 0) return;
  for (auto& entry : m_mapEffects) entry.second->Draw(frameSeconds);
  m_pBonusEffect->Draw(frameSeconds);
}

int CVLMClient_GUI_Buffer::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  CRXGUI_Control* control = Query(id);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (event == 1001 && id >= C_ICON && id < 200) {
    if (hero == nullptr || tip == nullptr || control == nullptr) return 1;
    const int x = m_nX + control->m_nX + 2, y = m_nY + control->m_nY - 2, w = static_cast<int>(control->Width());
    if (id == C_ICON + msc_byBonusSlot) {
      if (m_dwExpMultiplier == 0) return 1;
      const DWORD now = BufferServerNow();
      const DWORD left = m_dwBonusEnd > now ? m_dwBonusEnd - now : 0;
      // The tooltip takes the seconds as an int, so a larger remainder is capped at the int
      // maximum.
      tip->ShowBuffTip(hero, msc_dwBonusBuff, left > 0x7fffffffu ? 0x7fffffff : static_cast<int>(left), x, y, w);
      m_wHovered = id;
      return 1;
    }
    if (id - C_ICON > 0xff) return 1;
    const CVLMClient_Buffer::CBuff* buff = g_Global.m_Buffer.FindBuffBySlot(hero, static_cast<BYTE>(id - C_ICON));
    if (buff == nullptr) return 1;
    tip->ShowBuffTip(hero, buff->dwBuffID, -1, x, y, w);
    m_wHovered = id;
  } else if (event == 1002 && id == m_wHovered && id != 0) {
    if (tip != nullptr) tip->Show(0);
    m_wHovered = 0;
  }
  return 1;
}
