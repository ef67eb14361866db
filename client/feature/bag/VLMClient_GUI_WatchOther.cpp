/*
 * Fills, shows and draws a panel of worn items, with one class serving several window ids: m_wID
 * decides where tips come from, which input is swallowed and which way the panel slides. SetItem
 * fills one slot at a time, and Open writes the id text and score before showing the window. Open
 * reads m_dwWatchID and the hero's watched-soul record, so both must be set before it. Hiding
 * clears the slots, so the items have to be set again for the next showing.
 */
#include "VLMClient_GUI_WatchOther.h"

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_Log.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_TextFormat.h"
#include "VLMClient_WatchSoul.h"
#include "VLMCommon_GUID.h"

CVLMClient_GUI_WatchOther::~CVLMClient_GUI_WatchOther() {
  for (CVLMClient_GUIEffect& e : m_SlotEffects) e.Release();
}

// Null when the control is missing or is of another type, so callers test the result before using
// it.
CRXGUI_ImageList* CVLMClient_GUI_WatchOther::GetSlotIcon(BYTE bySlot) {
  return dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(1000 + bySlot)));
}

CRXGUI_Cooking* CVLMClient_GUI_WatchOther::GetSlotCount(BYTE bySlot) {
  return dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(2000 + bySlot)));
}

CRXGUI_ImageList* CVLMClient_GUI_WatchOther::GetSlotFrame(BYTE bySlot) {
  return dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(4000 + bySlot)));
}

void CVLMClient_GUI_WatchOther::SetSlotFrame(BYTE byFrame, BYTE bySlot) {
  if (CRXGUI_ImageList* frame = GetSlotFrame(bySlot)) frame->SetFrame(byFrame);
}

bool CVLMClient_GUI_WatchOther::SetSlotIcon(DWORD dwTypeID, BYTE bySlot) {
  CRXGUI_ImageList* icon = GetSlotIcon(bySlot);
  if (icon == nullptr) return false;
  CVLMClient_GUI_ItemIcon::CreateForType(*icon, dwTypeID, static_cast<WORD>(1000 + bySlot));
  return true;
}

void CVLMClient_GUI_WatchOther::SetSlotCount(BYTE byCount, BYTE bySlot) {
  CRXGUI_Cooking* text = GetSlotCount(bySlot);
  if (text == nullptr) return;
  // A single item shows no number, and releasing the text also removes the count of an earlier
  // stack. A count of 0 is not special and is written as 0.
  if (byCount == 1) {
    text->Release();
    return;
  }
  const std::wstring markup = (CVLMClient_TextFormat(L"<Root><div Algin = Left><char Stroke = 0xff1c1c1c>%d</char></Root>") %
                               static_cast<uint32_t>(byCount))
                                  .Str();
  text->SetXML(markup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, 38, 20);
}

void CVLMClient_GUI_WatchOther::ClearSlot(BYTE bySlot) {
  if (CRXGUI_ImageList* icon = GetSlotIcon(bySlot)) {
    icon->Release();
    icon->Show(0);
  }
  if (CRXGUI_Cooking* text = GetSlotCount(bySlot)) text->Release();
  SetSlotFrame(5, bySlot);
  // The control lookups above tolerate a slot without controls, but this array has entries 0 to 14
  // only.
  if (bySlot < msc_bySlots) m_SlotEffects[bySlot].Stop();
}

void CVLMClient_GUI_WatchOther::SetItem(CVLMClient_Item* pItem) {
  if (pItem == nullptr) return;
  const BYTE slot = pItem->m_byPlaceKind;
  // Checked before anything is changed, because the slot indexes m_SlotEffects below and a BYTE
  // can hold up to 255.
  if (slot >= msc_bySlots) {
    // A slot from the peer past the worn slots: refused and logged, never a crash box.
    const std::wstring reason = (CVLMClient_TextFormat(L"查看装备非法格子号！SLOT：%d  板子ID:%d") % static_cast<uint32_t>(slot) %
                                 static_cast<uint32_t>(m_wID))
                                    .Str();
    g_Global.m_strCrashReason = reason;
    CRXKernel_Log::Log((L"CVLMClient_GUI_WatchOther::SetItem: " + reason).c_str());
    return;
  }
  SetSlotIcon(pItem->m_dwTypeID, slot);
  SetSlotCount(pItem->m_byCount, slot);
  SetSlotFrame(GetItemQualityFrame(pItem), slot);
  // Stays 0 for an item that is neither type, which stops the effect a former item left in this
  // slot. If both casts matched, the second would decide.
  int effect = 0;
  if (auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(pItem)) effect = equip->GetSlotEffectID();
  if (auto* mount = dynamic_cast<CVLMClient_ItemZuoQi*>(pItem)) effect = mount->GetSlotEffectID();
  if (effect != 0)
    m_SlotEffects[slot].Play(effect, Query(static_cast<WORD>(100 + slot)), 1, 0);
  else
    m_SlotEffects[slot].Stop();
}

// The flag only governs control 79 and the release of 80-92; the window is shown with either
// value.
void CVLMClient_GUI_WatchOther::Open(int bFlag) {
  if (CRXGUI_Control* c = Query(79)) c->Show(bFlag != 0 ? 1 : 0);
  if (bFlag == 0)
    for (WORD id = 80; id <= 92; ++id)
      if (CRXGUI_Control* c = Query(id)) c->Release();
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(95))) {
    const std::wstring markup = (CVLMClient_TextFormat(L"<Root><div Algin = Left><char>ID:%d-%d</char></div></Root>") %
                                 static_cast<uint32_t>(VLM_GUID::GetID(m_dwWatchID)) %
                                 static_cast<uint32_t>(VLM_GUID::GetGSID(m_dwWatchID)))
                                    .Str();
    text->SetXML(markup.c_str(), 0, 1, 0);
    text->SetClip(0, 0, 280, 25);
  }
  CVLMClient_Hero* hero = g_Global.m_pHero;
  SplitDecimalDigits(m_ScoreDigits, hero != nullptr ? hero->m_WatchSoul.GetEquipScore() : 0);
  Show(1);
}

// Slots are cleared on each call with 0, even when the window is already hidden; ClearSlot skips
// missing controls, so this also works before the controls exist.
void CVLMClient_GUI_WatchOther::Show(int show) {
  if (show == 0)
    for (BYTE slot = 0; slot < msc_bySlots; ++slot) ClearSlot(slot);
  CRXGUI_Dialog::Show(show);
}

// While visible, window 120 reports the press as handled without passing it to the base class.
int CVLMClient_GUI_WatchOther::OnLButtonDown(DWORD keys, long position) {
  if (m_wID == msc_wOwn && m_bShow != 0) return 1;
  return CRXGUI_Dialog::OnLButtonDown(keys, position);
}

// Esc closes window 110 only. Window 120 swallows every key while visible, and the remaining cases
// go to the base class.
int CVLMClient_GUI_WatchOther::OnKeyDown(DWORD key, long data) {
  if (m_bShow != 0 && m_wID == msc_wMain && key == VK_ESCAPE) {
    Show(0);
    return 1;
  }
  if (m_bShow != 0 && m_wID == msc_wOwn) return 1;
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

CVLMClient_Item* CVLMClient_GUI_WatchOther::TipItem(BYTE bySlot) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return nullptr;
  if (m_wID == msc_wMain) return hero->m_WatchSoul.GetEquipment(bySlot);
  if (m_wID == msc_wOwn) return hero->m_Equip.GetItem(bySlot);
  return nullptr;  // the challenge opponent's items come with the challenge feature
}

int CVLMClient_GUI_WatchOther::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  if (code == 1001 && id >= 100 && id < 100 + msc_bySlots) {
    CRXGUI_Control* control = Query(id);
    CVLMClient_Item* item = control != nullptr ? TipItem(static_cast<BYTE>(id - 100)) : nullptr;
    // Entering a slot without an item changes neither the tip nor m_wTipControl, so the leave
    // branch still answers to the control that last opened a tip.
    if (item != nullptr) {
      const int pos[2] = {m_nX, m_nY};
      // The hero's own panel shows its piece in the own-equipment view (3).
      g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, control, item->m_dwTypeID, item, m_wID == msc_wOwn ? 3 : 7,
                                                          m_wID != msc_wOwn, 5);
      m_wTipControl = id;
    }
  } else if (code == 1002 && id == m_wTipControl && m_wTipControl != 0) {
    CVLMClient_GUI_EquipTipHelper::HideAll();
    m_wTipControl = 0;
  } else if ((code == 1101 && id == 39) || code == 1802) {
    // Windows 120 and 130 ignore the close commands.
    if (m_wID == msc_wMain) Show(0);
  }
  return 1;
}

// Rises from 0 to 40 in the first 0.1 s, then falls back to 0 over the next 0.2 s: 0.05 gives 20,
// 0.1 gives 40, and 0.3 or later gives 0. Both branches meet at 40, so there is no jump.
double CVLMClient_GUI_WatchOther::SlideOffset(double t) {
  if (t < 0.1) return t * 40.0 / 0.1;
  if (t < 0.3) return (0.3 - t) * 40.0 / 0.2;
  return 0.0;
}

void CVLMClient_GUI_WatchOther::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (m_bShow == 0) return;
  if (m_nSlideState == 2 || m_nSlideState == 5) {
    const int e = static_cast<int>(SlideOffset(m_dSlideTime));
    // Counted from m_nBaseX and not from the current x, so offsets don't add up over frames. With
    // a base of 300 and an offset of 20, window 120 stands at 280 and the others at 320.
    SetPos(m_wID == msc_wOwn ? m_nBaseX - e : m_nBaseX + e, m_nY);
    m_dSlideTime += frameSeconds;
  }
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  for (CVLMClient_GUIEffect& e : m_SlotEffects) e.Draw(frameSeconds);
  auto pressed = [this](WORD wID) {
    auto* b = dynamic_cast<CRXGUI_Button*>(Query(wID));
    return b != nullptr && b->m_bPressed != 0;
  };
  // Scaled by the frame time, so the turning speed doesn't depend on the frame rate: half a second
  // held changes the angle by 90. Holding both buttons cancels out.
  if (pressed(42)) m_dModelAngle -= frameSeconds * 180.0;
  if (pressed(43)) m_dModelAngle += frameSeconds * 180.0;
  // Only the inspect instance shows the watched player's preview.
  if (m_wID == msc_wMain) {
    CVLMClient_GUI_ModelMgr& models = g_Global.m_GUI_Mgr.m_ModelMgr;
    if (CVLMClient_Modal* model = models.FindModel(m_dwWatchID)) {
      // An area 181 wide and 275 high, fixed relative to the window: at 100, 50 it runs from 159,
      // 121 to 340, 396.
      const RECT rc{m_nX + 59, m_nY + 71, m_nX + 59 + 181, m_nY + 71 + 275};
      models.DrawModel(rc, model, frameSeconds, static_cast<float>(m_dModelAngle));
    }
  }
  // The digits are drawn directly, not by a control, so the window's position is added to that of
  // control 96. Without that control no score appears.
  if (CRXGUI_Control* anchor = Query(96)) DrawImageDigits(this, m_nX + anchor->m_nX, m_nY + anchor->m_nY, m_ScoreDigits);
}
