/*
 * Runs the window that raises one attribute of one soul by a level, showing the current and next
 * values, the chance and the cost. Open turns a list row into an attribute, and ShowFor checks it
 * and stores soul, attribute and level, which the later steps reuse. OnCommand passes clicks and
 * dragged materials to the hero's m_YuanShenQH, which holds the chosen items; this window only
 * draws them. SetMaterial and ClearMaterial redraw a slot and then call RefreshCost, since the
 * chance depends on the materials in place.
 */
#include "VLMClient_GUI_AvatarAddAttrs.h"

#include <cmath>

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_TextFormat.h"
#include "VLMClient_YuanShenQH.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_YS_AttrLevel.h"

namespace {

constexpr DWORD kAddAttrsClip = 512;
const wchar_t* const kAddAttrsNameLevel = L"<Root><div Algin = Left Stroke = ff1c1c1c><char>%s %d</char></div></Root>";
const wchar_t* const kAddAttrsNumber = L"<Root><div Algin = Left Stroke = ff1c1c1c><char>%d</char></div></Root>";
const wchar_t* const kAddAttrsLabelPercent =
    L"<Root><div Algin = Left Stroke = ff1c1c1c><char>%s %d%%</char></div></Root>";
const wchar_t* const kAddAttrsPercent = L"<Root><div Algin = Left Stroke = ff1c1c1c><char>%d%%</char></div></Root>";
const wchar_t* const kAddAttrsChance =
    L"<Root><div Algin = Left Stroke = ff1c1c1c><char>属性强化成功概率：%2d%%</char></div></Root>";
const wchar_t* const kAddAttrsCost = L"<Root><div Algin = Left><char Stroke = ff221f0d>%s</char></div></Root>";

// Null while there is no hero, so callers test the result before using it.
CVLMClient_YuanShenQH* AddAttrsState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_YuanShenQH : nullptr; }

// A table value as the text a "%d" shows (signed).
std::wstring AddAttrsInt(int32_t n) { return std::to_wstring(n); }

}  // namespace

CVLMClient_GUI_AvatarAddAttrs::CVLMClient_GUI_AvatarAddAttrs()
    : CVLMClient_GUI_ForgeWindow(CLayout{5, msc_wIconBase, 0xF000, 0xF001, 0, 0, msc_byPickSource, 21}) {}

BYTE CVLMClient_GUI_AvatarAddAttrs::RowToAttr(BYTE byRow) {
  // Rows and attributes differ only in the middle: row 2 shows attribute 4, row 3 attribute 2 and
  // row 4 attribute 3. A row past the ninth gives 255, which Open takes as no attribute.
  static constexpr BYTE kAttrOfRow[9] = {0, 1, 4, 2, 3, 5, 6, 7, 8};
  return byRow < 9 ? kAttrOfRow[byRow] : 255;
}

void CVLMClient_GUI_AvatarAddAttrs::Open(BYTE byRow, BYTE bySoul) {
  m_dwAttr = 0;
  const BYTE attr = RowToAttr(byRow);
  if (attr == 255) return;
  ShowFor(attr, bySoul);
}

// Keeps the markup in m_Texts under the control's id, where TextOf finds it again.
void CVLMClient_GUI_AvatarAddAttrs::SetText(WORD wID, const std::wstring& strMarkup) {
  vlm_gui_controls::SetRich(*this, m_Texts, wID, strMarkup, kAddAttrsClip, kAddAttrsClip);
}

const std::wstring& CVLMClient_GUI_AvatarAddAttrs::TextOf(WORD wID) const {
  // Static, because the function returns a reference and an unknown id needs something that
  // outlives the call.
  static const std::wstring s_empty;
  auto it = m_Texts.find(wID);
  return it != m_Texts.end() ? it->second : s_empty;
}

// Shows the window for a valid soul and attribute, or just a rolling text when the attribute is at
// its top level. In that case the stored attribute, soul and level have already changed, but
// nothing is redrawn.
void CVLMClient_GUI_AvatarAddAttrs::ShowFor(BYTE byAttr, BYTE bySoul) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_YuanShen::CSoul* soul = hero != nullptr ? hero->m_YuanShen.GetSoul(bySoul) : nullptr;
  // The soul and attribute index the level tables: others show nothing.
  if (soul == nullptr || byAttr >= CVLMClient_YuanShenQH::msc_byAttrCount) return;
  m_dwAttr = byAttr;
  m_bySoul = bySoul;
  const BYTE level = soul->GetAttrLevel(byAttr);
  m_dwLevel = level;
  // This return also protects the table reads below, which use level + 1.
  if (level >= CVLMClient_YuanShenQH::msc_byLevelMax) {
    g_Global.ShowRollingText(17020);
    return;
  }
  // Both tables are indexed by attribute, then level: c holds fractions shown as percent (0.05
  // reads as 5), v whole numbers. Controls 3, 4 and 8 show the present level, 5, 6 and 9 the next.
  const auto& c = CVLMCommon::m_Table_YS_AttrLevelMgr.Query(bySoul);
  const auto& v = CVLMCommon::m_Table_YS_AttrLevelMgr.QuerynValue(bySoul);
  SetText(3, (CVLMClient_TextFormat(kAddAttrsNameLevel) % ClientText(17001 + byAttr) % static_cast<uint32_t>(level)).Str());
  SetText(5, (CVLMClient_TextFormat(kAddAttrsNumber) % static_cast<uint32_t>(level + 1)).Str());
  SetText(4, (CVLMClient_TextFormat(kAddAttrsLabelPercent) % ClientText(17010 + byAttr) % (c[byAttr][level] * 100.0)).Str());
  SetText(6, (CVLMClient_TextFormat(kAddAttrsPercent) % (c[byAttr][level + 1] * 100.0)).Str());
  SetText(8, (CVLMClient_TextFormat(kAddAttrsNameLevel) % ClientText(17040 + byAttr) % AddAttrsInt(v[byAttr][level])).Str());
  SetText(9, (CVLMClient_TextFormat(kAddAttrsNumber) % AddAttrsInt(v[byAttr][level + 1])).Str());
  // Drops materials left from an earlier attribute, so that RefreshCost at the end starts without
  // them.
  if (CVLMClient_YuanShenQH* state = AddAttrsState()) state->ClearAll();
  vlm_gui_controls::ClearRich(*this, m_Texts, 7);
  vlm_gui_controls::ClearRich(*this, m_Texts, 2);
  Show(1);
  if (CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag) bag->Show(1);
  // No stone yet: the chance stays empty and the cost of this level is shown.
  RefreshCost();
}

// Recomputes both texts from the stored attribute and level. Only the chance depends on the
// materials; the cost is the same with or without them.
void CVLMClient_GUI_AvatarAddAttrs::RefreshCost() {
  CVLMClient_YuanShenQH* state = AddAttrsState();
  const double r = state != nullptr ? state->GetRate(m_dwAttr, m_dwLevel) : 0.0;
  // Hundredths of a percent, cut; a sum such as 0.12 * 3 lies a hair below 0.36 in binary and
  // still reads 36.
  double p = std::floor(r * 10000.0 + 1e-6) / 100.0;
  // Materials may add up to more than certainty: a rate of 1.2 gives 120 and is shown as 100.
  if (p > 100.0) p = 100.0;
  if (p <= 0.0)
    vlm_gui_controls::ClearRich(*this, m_Texts, 7);
  else
    SetText(7, (CVLMClient_TextFormat(kAddAttrsChance) % p).Str());
  const DWORD cost = CVLMClient_YuanShenQH::GetCost(m_dwAttr, m_dwLevel);
  const std::wstring money = CVLMClient_Hero::FormatMoneyXML(1, cost, L"ffffffff", L"ff1c1c1c");
  SetText(2, CVLMClient_TextFormat::Fill(kAddAttrsCost, money));
  // Has to follow SetText, because the icon is aligned to the text control that was just filled.
  CVLMClient_Hero::AlignCurrencyIcon(1, cost, dynamic_cast<CRXGUI_Cooking*>(Query(2)), 1);
}

// Clears the picture only; the item itself is held by m_YuanShenQH and is not touched here.
void CVLMClient_GUI_AvatarAddAttrs::ClearMaterial(BYTE bySlot) {
  if (bySlot >= CVLMClient_YuanShenQH::msc_bySlots) return;
  ClearSlotView(bySlot);
  RefreshCost();
}

void CVLMClient_GUI_AvatarAddAttrs::SetMaterial(DWORD dwTypeID, BYTE bySlot) {
  if (bySlot >= CVLMClient_YuanShenQH::msc_bySlots) return;
  const WORD button = static_cast<WORD>(msc_wFirstButton + bySlot);
  if (CRXGUI_ImageList* icon = GetSlotIcon(button)) {
    // The old picture goes first, as the new one is built into the same image list.
    icon->Release();
    CVLMClient_GUI_ItemIcon::CreateForType(*icon, dwTypeID, static_cast<WORD>(msc_wIconBase + button));
  }
  RefreshCost();
}

void CVLMClient_GUI_AvatarAddAttrs::Close() {
  Show(0);
  // Closing gives up the chosen materials, so none stay reserved behind a hidden window.
  if (CVLMClient_YuanShenQH* state = AddAttrsState()) state->ClearAll();
}

int CVLMClient_GUI_AvatarAddAttrs::OnKeyDown(DWORD key, long data) {
  // Escape is used up only while the window is visible; otherwise the key goes on to the base
  // dialog.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_AvatarAddAttrs::OnCommand(DWORD wParam, long lParam) {
  const WORD id = IdOf(wParam);
  const WORD code = CodeOf(lParam);
  // Codes outside this range are ignored, yet the result is still 1, as on every path through this
  // method.
  if (code < 1001 || code > 1201) return 1;
  CVLMClient_YuanShenQH* state = AddAttrsState();
  switch (code) {
    case 1001:
      // Ids 10 to 19 stand for slots 0 to 9, so button 12 asks for the item in slot 2.
      if (id >= 10 && id <= 19 && state != nullptr) ShowTip(id, state->GetSlotItem(static_cast<BYTE>(id - 10)), 11);
      break;
    case 1002: HideTip(id); break;
    case 1101:
    case 1102:
    case 1103:
      if (id == 0) {
        Close();
      } else if (id == 1) {
        // Sends the level stored when the window was filled, not a fresh one. The casts lose
        // nothing: the level came from a byte and the attribute was checked against the count.
        if (state != nullptr)
          state->RequestStrengthen(m_bySoul, static_cast<BYTE>(m_dwAttr), static_cast<BYTE>(m_dwLevel));
      } else if (id >= 10 && id <= 20 && state != nullptr) {
        // SlotDrag gets the state through three callbacks: whether an item is accepted, how to
        // place it, and what a slot holds now.
        SlotDrag(
            id, code,
            [state](CVLMClient_Item* item, BYTE) { return state->CheckMaterial(item->m_dwTypeID); },
            [state](CVLMClient_Item* item, BYTE slot) { state->PutItem(item, slot); },
            [state](BYTE slot) { return state->GetSlotItem(slot); });
      }
      break;
    case 1201:
      // Narrower than the ranges above: only ids 10 to 14, slots 0 to 4, can be emptied this way,
      // and an empty slot is left alone.
      if (id >= 10 && id <= 14 && state != nullptr && state->GetSlotItem(static_cast<BYTE>(id - 10)) != nullptr)
        state->ClearSlot(static_cast<BYTE>(id - 10));
      break;
    default: break;
  }
  return 1;
}
