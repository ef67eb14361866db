/*
 * Shows the souls of another player the hero is watching, in the layout of the avatar-souls window
 * it builds on, but from the hero's m_WatchSoul block instead of the hero's own souls. Refresh
 * fetches the selected soul into m_pWatched and rewrites the slots, blessings, elixirs, stars and
 * values from it. The star helpers and the hover tips in OnCommand read that same pointer, so they
 * follow whatever the last Refresh found, null included. Toggle and radio 5 swap places with the
 * watched player's equipment window.
 */
#include "VLMClient_GUI_WatchSoul.h"

#include <algorithm>
#include <cstring>

#include "VLMClient_ForgeSlots.h"
#include "VLMClient_GUI_AvatarAddAttrs.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_GUI_WatchEquipAll.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_YS_AttrLevel.h"

namespace {

const wchar_t* const kWatchElixir = L"<Root><div Algin = Center Stroke = ff1c1c1c><char>+%d</char></div></Root>";
// The seven placeholders are filled by position in OnCommand, so text and arguments must change
// together.
const wchar_t* const kWatchRowTip =
    L"<Root><div Algin = Left Stroke = ff1c1c1c><char>%s %d级</char><br Gap = 0/><char>%s %d%%</char><br Gap = 0/>"
    L"<char Color = ffcc3300>%s %d%%</char>%s</div></Root>";

// The watched soul's block: 10 bytes of five u16 elixir bonuses, 9 strengthening levels, 18
// bytes of nine u16 attribute values, 16 bytes of eight u16 fate-star types.
WORD WatchU16(const BYTE* p, DWORD i) { return static_cast<WORD>(p[2 * i] | p[2 * i + 1] << 8); }
// Values are stored low byte first: bonus 1 lies in bytes 2 and 3, and 2C 01 there reads as 300.
// An index past the block gives 0 instead of reading the neighbouring field.
WORD WatchElixir(const CVLMClient_WatchSoul::CSoul& s, DWORD i) { return i < 5 ? WatchU16(s.m_byValue0, i) : 0; }
// The cap at 5 bounds the level because it is used directly as a column of the attribute level
// tables: a received 9 is looked up as 5.
BYTE WatchLevel(const CVLMClient_WatchSoul::CSoul& s, DWORD a) { return a < 9 ? std::min<BYTE>(s.m_byValue1[a], 5) : 0; }
WORD WatchValue(const CVLMClient_WatchSoul::CSoul& s, DWORD a) { return a < 9 ? WatchU16(s.m_byValue2, a) : 0; }

}  // namespace

void CVLMClient_GUI_WatchSoul::Refresh() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  const DWORD index = ShownSoul();
  // Null when there is no such soul; the code below still runs then, so that what the previous
  // soul left is wiped.
  m_pWatched = hero->m_WatchSoul.GetSoul(index);
  vlm_gui_controls::ClearRich(*this, m_Texts, 810);
  for (WORD id = 30; id <= 38; ++id) vlm_gui_controls::ShowControl(*this, id, false);
  // Emptied first because the loop below skips slots without an item, which would otherwise keep
  // the icon of the soul shown before.
  for (BYTE slot = 0; slot < msc_dwSlots; ++slot) ClearEquipSlot(slot);
  DWORD sum3 = 0, sum4 = 0;
  if (m_pWatched != nullptr) {
    for (DWORD slot = 0; slot < msc_dwSlots; ++slot) {
      const CVLMClient_Item* item = m_pWatched->GetItem(slot);
      if (item == nullptr) continue;
      SetEquipSlot(item, 1);
      if (item->Sort() != CVLMCommon_Item::SORT_EQUIP) continue;
      const uint32_t quality = vlm_forge::RowQuality(item);
      // Each equipment piece of quality 3 or 4 adds its configured amount, so three pieces of
      // quality 3 make sum3 three times m_dwValue81[0]. Other item sorts are shown but add
      // nothing.
      if (quality == 3) sum3 += CVLMCommon::m_TableConfig.m_dwValue81[0];
      if (quality == 4) sum4 += CVLMCommon::m_TableConfig.m_dwValue81[1];
    }
  }
  WriteBlessings(sum3, sum4);
  for (DWORD i = 0; i < 5; ++i) {
    const DWORD bonus = m_pWatched != nullptr ? WatchElixir(*m_pWatched, i) : 0;
    SetRich(static_cast<WORD>(50 + i), (CVLMClient_TextFormat(kWatchElixir) % bonus).Str(), 100, 30);
  }
  // The open count belongs to the whole watch block, so it applies to each soul and is valid even
  // without one. A star type of 0 means an empty slot.
  const BYTE open = hero->m_WatchSoul.m_byValue;
  for (BYTE slot = 0; slot < msc_dwStars; ++slot) {
    const WORD type = WatchedStarType(slot);
    if (type != 0)
      SetStarSlot(type, slot, open);
    else
      ClearStarSlot(slot, open);
  }
  ShowSoulImage();
  if (m_pWatched == nullptr) {
    for (WORD r = 0; r < 9; ++r) SetValueText(static_cast<WORD>(10 + r), L"ff00ff00", L"-");
    return;
  }
  // Maps a value row to its index in the soul's block: row 3 writes value 2 into control 13. Row 2
  // doesn't use its entry, as it joins values 4 and 5 into a range.
  static constexpr BYTE kAttrOfRow[8] = {0, 1, 4, 2, 3, 5, 6, 7};
  for (BYTE r = 0; r < 8; ++r) {
    std::wstring text;
    if (r == 2)
      text = (CVLMClient_TextFormat(L"%d - %d") % static_cast<uint32_t>(WatchValue(*m_pWatched, 4)) %
              static_cast<uint32_t>(WatchValue(*m_pWatched, 5)))
                 .Str();
    else
      text = (CVLMClient_TextFormat(L"%d") % static_cast<uint32_t>(WatchValue(*m_pWatched, kAttrOfRow[r]))).Str();
    SetValueText(static_cast<WORD>(10 + r), L"ff00ff00", text);
  }
  // The ninth row comes from the level table, not from the block's values: a fraction for
  // attribute 8 at its level, times 100. Soul indexes above 2 share the table's entry 2.
  const double c = CVLMCommon::m_Table_YS_AttrLevelMgr.Query(std::min<DWORD>(index, 2), 8, WatchLevel(*m_pWatched, 8));
  SetValueText(18, L"ff00ff00", (CVLMClient_TextFormat(L"%1d%%") % (c * 100.0)).Str());
}

WORD CVLMClient_GUI_WatchSoul::WatchedStarType(BYTE bySlot) const {
  return m_pWatched != nullptr && bySlot < msc_dwStars ? WatchU16(m_pWatched->m_byValue3, bySlot) : 0;
}

// Emptying must come before StarSlotRow, which writes the name and effect that StarSlotEmpty
// removes. A type without a table row therefore leaves a clean empty slot.
void CVLMClient_GUI_WatchSoul::SetStarSlot(WORD wStarType, BYTE bySlot, BYTE byOpenCount) {
  if (bySlot >= msc_dwStars) return;
  StarSlotOpen(bySlot, byOpenCount);
  StarSlotEmpty(bySlot);
  StarSlotRow(wStarType, bySlot);
}

void CVLMClient_GUI_WatchSoul::ClearStarSlot(BYTE bySlot, BYTE byOpenCount) {
  if (bySlot >= msc_dwStars) return;
  StarSlotOpen(bySlot, byOpenCount);
  StarSlotEmpty(bySlot);
}

void CVLMClient_GUI_WatchSoul::ProcessModelView(double dt) {
  if (m_bShow == 0 || g_Global.m_pHero == nullptr) return;
  const CVLMClient_WatchSoul& watch = g_Global.m_pHero->m_WatchSoul;
  // The model is looked up by the watched player's id together with the soul index, so changing
  // the soul radio changes the model on the next draw.
  DrawModelAt(g_Global.m_GUI_Mgr.m_ModelMgr.FindModelByKind(watch.m_dwPlayerID, static_cast<BYTE>(ShownSoul())), 318, dt);
}

void CVLMClient_GUI_WatchSoul::Toggle() {
  if (m_bShow != 0) {
    Show(0);
    return;
  }
  if (CRXGUI_Dialog* other = g_Global.m_GUI_Mgr.m_Chain.m_pWatchEquipAll) {
    SetPos(other->m_nX, other->m_nY);
    other->Show(0);
  }
  Show(1);
  vlm_gui_controls::CheckRadio(*this, 6, true);
  m_dwTab = 6;
  // Button 4 switches the hero to the shown soul, which makes no sense for another player's.
  vlm_gui_controls::ShowControl(*this, 4, false);
  Refresh();
}

int CVLMClient_GUI_WatchSoul::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  const DWORD index = ShownSoul();
  switch (code) {
    case 1101:
      if (id == 0) Show(0);
      break;
    case 1301:
      if (id >= 1 && id <= 3) {
        Refresh();
      } else if (id == 5) {
        Show(0);
        if (CVLMClient_GUI_WatchEquipAll* other = g_Global.m_GUI_Mgr.m_Chain.m_pWatchEquipAll) {
          other->ShowWatchedSoul();
          other->SetPos(m_nX, m_nY);
        }
      }
      break;
    case 1001: {
      // The tip code below dereferences both the soul and the control, so this check has to stay
      // ahead of it.
      if (m_pWatched == nullptr || Query(id) == nullptr) break;
      WORD shown = 0;
      // Empty markup leaves shown at 0, so a control without a tip doesn't replace the remembered
      // hover id.
      auto beside = [&](const std::wstring& markup) {
        if (!markup.empty()) shown = CVLMClient_GUI_TipPlace::Show(*this, *Query(id), markup, 150);
      };
      if (id >= 30 && id <= 37) {
        const BYTE attr = CVLMClient_GUI_AvatarAddAttrs::RowToAttr(static_cast<BYTE>(id - 30));
        const BYTE level = WatchLevel(*m_pWatched, attr);
        const auto& c = CVLMCommon::m_Table_YS_AttrLevelMgr.Query(std::min<DWORD>(index, 2));
        const auto& v = CVLMCommon::m_Table_YS_AttrLevelMgr.QuerynValue(std::min<DWORD>(index, 2));
        beside((CVLMClient_TextFormat(kWatchRowTip) % ClientText(17001 + attr) % static_cast<uint32_t>(level) %
                ClientText(17010 + attr) % (c[attr][level] * 100.0) % ClientText(17040 + attr) %
                std::to_wstring(v[attr][level]) % ClientText(17030 + attr))
                   .Str());
      } else if (id >= 100 && id <= 114) {
        if (CVLMClient_Item* item = m_pWatched->GetItem(id - 100u)) {
          const int pos[2] = {m_nX, m_nY};
          g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, Query(id), item->m_dwTypeID, item, 3, false, 5);
          shown = id;
        }
      } else if (id >= 70 && id <= 77) {
        const WORD type = WatchedStarType(static_cast<BYTE>(id - 70));
        if (type != 0) beside(GetMingGeTipTextByType(type));
      } else if (id >= 40 && id <= 44) {
        // The watched soul's own class, not the hero's soul of the same index.
        const BYTE cls = CVLMCommon_Animal::SubSort(m_pWatched->m_dwTypeID);
        beside(GetDanYaoTipText(WatchElixir(*m_pWatched, id - 40u), id, cls));
      } else if (id != 38) {
        // CommonTip records its control in m_wHovered, while this window closes tips through
        // m_wWatchHovered; a changed value is how its tip is noticed and carried over.
        const WORD before = m_wHovered;
        CommonTip(id, index);
        if (m_wHovered != before) shown = m_wHovered;
      }
      if (shown != 0) m_wWatchHovered = shown;
      break;
    }
    case 1002:
      CVLMClient_GUI_TipPlace::Leave(m_wWatchHovered, id);
      break;
    default: break;
  }
  return 1;
}
