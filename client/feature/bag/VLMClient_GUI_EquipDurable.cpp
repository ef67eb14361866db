/*
 * Turns the durability of the hero's worn pieces into warning marks and explains them on hover.
 * Refresh works the marks out afresh from the current equipment, while OnCommand keeps m_wHoverID
 * between an enter and its leave. The static countdown reset works only on the dialog passed to
 * it.
 */
#include "VLMClient_GUI_EquipDurable.h"

#include "VLMClient_Equip.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_DeadMsgBox.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMCommon_Table_ItemEquip.h"

void CVLMClient_GUI_EquipDurable::Refresh() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  bool any = false;
  for (BYTE slot = msc_byFirstSlot; slot <= msc_byLastSlot; ++slot) {
    CRXGUI_Control* yellow = Query(static_cast<WORD>(msc_wYellow + slot));
    CRXGUI_Control* red = Query(static_cast<WORD>(msc_wRed + slot));
    bool showYellow = false, showRed = false;
    // Without a hero the null passes through both casts, so old marks are switched off instead of
    // being left standing.
    auto* item = hero != nullptr ? dynamic_cast<CVLMClient_ItemEquip*>(hero->m_Equip.GetItem(slot)) : nullptr;
    const auto* row = item != nullptr ? dynamic_cast<const CVLMCommon_Table_ItemEquip*>(item->GetTable()) : nullptr;
    if (row != nullptr && item->Sort() == CVLMCommon_Item::SORT_EQUIP) {
      const uint32_t shown = item->GetShowNaiJiu();
      // Zero is tested first, so a broken piece gets red and not yellow. The limit is cut to a
      // whole number: a maximum of 100 gives 15, so 14 marks and 15 does not; a maximum of 6 gives
      // 0.9, cut to 0, so such a piece goes straight to red.
      if (shown == 0)
        showRed = true;
      else if (shown < static_cast<uint32_t>(row->m_wNaiJiuMax * 0.15))
        showYellow = true;
    }
    if (yellow != nullptr) yellow->Show(showYellow ? 1 : 0);
    if (red != nullptr) red->Show(showRed ? 1 : 0);
    any = any || showYellow || showRed;
  }
  Show(any ? 1 : 0);
}

int CVLMClient_GUI_EquipDurable::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  if (code == 1001) {
    CRXGUI_Control* control = Query(id);
    if (control == nullptr || tip == nullptr) return 1;
    tip->SetText(L"<Root><div Algin = Left><char Stroke = ff221f0d>"
                 L"身上的装备耐久过低，黄色表示装备即将损坏，红色表示装备已经损坏，请到任意商店修理。"
                 L"</char></Root>",
                 120);
    // Left of the control: the window's x plus the control's, less the tip's width.
    tip->SetPos(m_nX + control->m_nX - 120, m_nY + control->m_nY);
    tip->Show(1);
    // Remembered so that a late leave is ignored: once 105 is stored, a leave from 104 no longer
    // matches and the tip stays.
    m_wHoverID = id;
  } else if (code == 1002 && id == m_wHoverID && m_wHoverID != 0) {
    if (tip != nullptr) tip->Show(0);
    CVLMClient_GUI_EquipTipHelper::HideAll();
    m_wHoverID = 0;
  }
  return 1;
}

CRXGUI_Dialog* CVLMClient_GUI_EquipDurable::ResetDeadMsgBoxCountdown(CRXGUI_Dialog* pBox) {
  if (pBox == nullptr) return nullptr;
  for (WORD id : {WORD(7), WORD(16), WORD(17), WORD(8)})
    if (CRXGUI_Control* control = pBox->Query(id)) control->Show(0);
  if (auto* box = dynamic_cast<CVLMClient_GUI_DeadMsgBox*>(pBox)) {
    box->m_dElapsed = 0.0;
    box->m_bCountdown = 0;
    box->m_dwCountdownLimit = 0;
    box->m_dwCounted = 0;
  }
  return pBox;
}
