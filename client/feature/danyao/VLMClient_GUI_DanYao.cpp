/*
 * Draws one attribute's elixir slots for the hero or for an inspected player, and turns clicks
 * into requests. The tab in m_dwTab picks the attribute; Refresh reads the hero's counts,
 * RefreshOther the watched soul's, and both pass them to ShowSlots and ShowCompletion. For the
 * hero, RefreshUsable then rebuilds m_mapUsable, which OnCommand consults to decide what a slot
 * click sends. Clicks change no counts here: the levels change when an answer arrives, through
 * OnAdvanced or the message plug, and the window is then redrawn.
 */
#include "VLMClient_GUI_DanYao.h"

#include <algorithm>

#include "RXGUI_Image.h"
#include "VLMClient_ForgeSlots.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_FlyTextTip.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_TextFormat.h"
#include "VLMClient_WatchSoul.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_AddAttr.h"
#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMClient_Msg_WindowNames.h"

namespace {

// The window id that separates the hero's own window from an inspected player's; filling on show
// and the usable marks depend on it.
constexpr WORD kDanYaoOwnID = 8700;
const wchar_t* const kDanYaoTotal = L"<Root><div Algin = Center><char>%s</char><char Color = ff00ff00>+%d</char></div></Root>";
const wchar_t* const kDanYaoDone = L"<Root><div Algin = Center><char>%s丹:%d%%</char></div></Root>";
const wchar_t* const kDanYaoMarkTip = L"<Root><div Algin = Center><char Stroke = ff221f0d>%s</char></div></Root>";
const wchar_t* const kDanYaoTakeTip = L"<Root><div Algin = Center><char Stroke = ff221f0d>点击服用丹药</char></div></Root>";

// Takes the grade as 1-6, not as a 0-5 index. The result may be null, which callers must handle or
// pass to RowBonus, where it counts as 0.
const CVLMCommon_Table_AddAttr* DanYaoRow(BYTE byType, DWORD dwGrade) {
  return CVLMCommon::m_AddAttrMgr.Query(static_cast<AttrDan::E_RoleAttrDanType>(byType), dwGrade);
}

// The class comes from the hero's type id. Without a hero it is 255, and RowBonus gives 0 for a
// class at or past the table's class count.
BYTE DanYaoHeroClass() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  return hero != nullptr ? CVLMCommon_Animal::SubSort(hero->GetTypeID()) : 255;
}

// The hero's counts taken of the type, grades 1-6.
void DanYaoHeroCounts(BYTE byType, BYTE (&byCounts)[CVLMClient_GUI_DanYao::msc_dwGrades]) {
  // The index g runs 0-5 as GetAddAttrLevel expects, one below the grade number DanYaoRow takes.
  // Without a hero the counts are set to 0, so callers never read unset bytes.
  CVLMClient_Hero* hero = g_Global.m_pHero;
  for (DWORD g = 0; g < CVLMClient_GUI_DanYao::msc_dwGrades; ++g)
    byCounts[g] = hero != nullptr ? hero->GetAddAttrLevel(byType, g) : 0;
}

}  // namespace

CVLMClient_GUI_DanYao::CVLMClient_GUI_DanYao() {}

// Each start is the sum of the sizes of the grades before it: grade 4 starts at 2 + 3 + 4 = 9. A
// grade outside 1-6 gives 27, one past the last slot.
DWORD CVLMClient_GUI_DanYao::GradeStart(DWORD dwGrade) {
  static constexpr DWORD kStart[msc_dwGrades] = {0, 2, 5, 9, 14, 20};
  return dwGrade >= 1 && dwGrade <= msc_dwGrades ? kStart[dwGrade - 1] : msc_dwSlots;
}

// Walks the grades until the slot falls inside one. Slot 7 passes the ranges starting at 0 and 2,
// then fits the one starting at 5, giving grade index 2 and index 2 within it. The grade index is
// one below what GradeStart takes. On false the outputs are left untouched.
bool CVLMClient_GUI_DanYao::SlotToGrade(DWORD dwSlot, BYTE& byGrade, BYTE& byIndex) {
  static constexpr DWORD kSizes[msc_dwGrades] = {2, 3, 4, 5, 6, 7};
  DWORD start = 0;
  for (BYTE g = 0; g < msc_dwGrades; ++g) {
    if (dwSlot < start + kSizes[g]) {
      byGrade = g;
      byIndex = static_cast<BYTE>(dwSlot - start);
      return true;
    }
    start += kSizes[g];
  }
  return false;
}

DWORD CVLMClient_GUI_DanYao::RowBonus(const CVLMCommon_Table_AddAttr* pRow, BYTE byClass, DWORD dwCount) {
  if (pRow == nullptr || byClass >= CVLMCommon_Table_AddAttr::msc_dwClassCount) return 0;
  // The row keeps the gain of each pill; the bonus of n pills is its running total.
  return pRow->m_dwTotal[byClass][std::min<DWORD>(dwCount, CVLMCommon_Table_AddAttr::msc_dwPillCountMax)];
}

DWORD CVLMClient_GUI_DanYao::Completion(BYTE byType, BYTE byClass, const BYTE (&byCounts)[msc_dwGrades]) {
  static constexpr DWORD kSizes[msc_dwGrades] = {2, 3, 4, 5, 6, 7};
  DWORD a = 0, b = 0;
  for (DWORD g = 1; g <= msc_dwGrades; ++g) {
    const CVLMCommon_Table_AddAttr* row = DanYaoRow(byType, g);
    // A grade without a row is left out of both sums, so the percentage covers the grades that do
    // have one.
    if (row == nullptr) continue;
    a += RowBonus(row, byClass, byCounts[g - 1]);
    b += RowBonus(row, byClass, kSizes[g - 1]);
  }
  // A class without rows has nothing to complete: 0, not a division by zero.
  if (b == 0) return 0;
  // The cast drops the fraction: a bonus of 2 out of 3 shows as 66. Full counts make both sums
  // equal and give exactly 100.
  return static_cast<DWORD>(static_cast<float>(a) / static_cast<float>(b) * 100.0f);
}

DWORD CVLMClient_GUI_DanYao::GetHeroAddAttrTotal(BYTE byType) {
  BYTE counts[msc_dwGrades];
  DanYaoHeroCounts(byType, counts);
  const BYTE cls = DanYaoHeroClass();
  DWORD total = 0;
  for (DWORD g = 1; g <= msc_dwGrades; ++g) {
    const CVLMCommon_Table_AddAttr* row = DanYaoRow(byType, g);
    // One missing grade row makes the whole total 0, where Completion would skip that grade.
    if (row == nullptr) return 0;
    total += RowBonus(row, cls, counts[g - 1]);
  }
  return total;
}

void CVLMClient_GUI_DanYao::SetRich(WORD wID, const std::wstring& strMarkup, DWORD w, DWORD h) {
  vlm_gui_controls::SetRich(*this, m_Texts, wID, strMarkup, w, h);
}

// Returns a reference, so an unknown id is answered with a static empty string that outlives the
// call.
const std::wstring& CVLMClient_GUI_DanYao::TextOf(WORD wID) const {
  static const std::wstring s_empty;
  auto it = m_Texts.find(wID);
  return it != m_Texts.end() ? it->second : s_empty;
}

// Each tab radio is given the address of m_dwTab. The tab-change branch of OnCommand relies on
// that member, as it redraws without storing the new id itself.
void CVLMClient_GUI_DanYao::InitTabs() {
  for (WORD id = 400; id <= 404; ++id) vlm_gui_controls::Pin(*this, id, &m_dwTab);
  vlm_gui_controls::CheckRadio(*this, 400, true);
  m_dwTab = 400;
}

// Changes the tab and its radio but redraws nothing; OnAdvanced and the message plug call Refresh
// afterwards. An id outside 400-404 leaves the current tab in place.
void CVLMClient_GUI_DanYao::SelectTab(WORD wTabID) {
  if (TabToType(wTabID) == 255) return;
  m_dwTab = wTabID;
  vlm_gui_controls::CheckRadio(*this, wTabID, true);
}

// Shows the first n icons of each grade, n being the count taken, and adds up the bonus on the
// way. With counts 1 and 3 in the first two grades, icon 200 shows, 201 is hidden and 202-204
// show.
void CVLMClient_GUI_DanYao::ShowSlots(BYTE byType, BYTE byClass, const BYTE (&byCounts)[msc_dwGrades]) {
  DWORD total = 0;
  DWORD slot = 0;
  for (DWORD g = 1; g <= msc_dwGrades; ++g) {
    const CVLMCommon_Table_AddAttr* row = DanYaoRow(byType, g);
    const DWORD n = byCounts[g - 1];
    total += RowBonus(row, byClass, n);
    const DWORD pill = CVLMCommon::m_AddAttrMgr.QueryDanTypeID(static_cast<AttrDan::E_RoleAttrDanType>(byType), g);
    // The slot number runs on across grades and advances in the loop header, so the continue for a
    // missing icon cannot shift the icons after it.
    for (DWORD i = 0; i < m_dwGradeSizes[g - 1]; ++i, ++slot) {
      auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(200 + slot)));
      if (icon == nullptr) continue;
      // The same 27 icon controls serve every tab, so the old image is released before another is
      // created.
      icon->Release();
      if (i < n && pill != 0 && CVLMClient_GUI_ItemIcon::CreateForType(*icon, pill, static_cast<WORD>(200 + slot)))
        icon->Show(1);
      else
        icon->Show(0);
    }
  }
  SetRich(415, (CVLMClient_TextFormat(kDanYaoTotal) % GetDanYaoAttrName(400u + byType) % total).Str(), 140, 40);
}

void CVLMClient_GUI_DanYao::ShowCompletion(BYTE byClass, const BYTE (&byCounts)[5][msc_dwGrades]) {
  for (BYTE k = 0; k < 5; ++k)
    SetRich(static_cast<WORD>(410 + k),
            (CVLMClient_TextFormat(kDanYaoDone) % GetDanYaoAttrName(400u + k) % Completion(k, byClass, byCounts[k])).Str(),
            80, 24);
}

// Does nothing without a hero or a valid tab, and such calls are not counted in m_dwRefreshes.
// RefreshUsable comes last and reads the counts again by itself.
void CVLMClient_GUI_DanYao::Refresh() {
  const BYTE type = TabToType(m_dwTab);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (type == 255 || hero == nullptr) return;
  ++m_dwRefreshes;
  const BYTE cls = DanYaoHeroClass();
  BYTE counts[5][msc_dwGrades];
  // The slots need one attribute's counts, but the completion lines cover all five, so every
  // attribute is read.
  for (BYTE k = 0; k < 5; ++k) DanYaoHeroCounts(k, counts[k]);
  ShowSlots(type, cls, counts[type]);
  // The note is given the free takes left: 1 while m_bDanYaoUsed is 0, otherwise 0.
  const std::wstring note = (CVLMClient_TextFormat(vlm_plug_text::QueryText(7316)) % (hero->m_bDanYaoUsed == 0 ? 1u : 0u)).StrChecked();
  SetRich(420, L"<Root><div Algin = Left><char>" + note + L"</char></div></Root>", 255, 255);
  ShowCompletion(cls, counts);
  RefreshUsable();
}

// Fills the window from the watched player's current soul, using that soul's class and not the
// hero's. The usable marks and the free-take note are left alone, as they concern the hero's own
// bag and state.
void CVLMClient_GUI_DanYao::RefreshOther() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const BYTE type = TabToType(m_dwTab);
  if (hero == nullptr || type == 255) return;
  CVLMClient_WatchSoul& watch = hero->m_WatchSoul;
  const CVLMClient_WatchSoul::CSoul* soul = watch.GetCurrentSoul();
  if (soul == nullptr) return;
  const BYTE cls = CVLMCommon_Animal::SubSort(soul->m_dwTypeID);
  BYTE counts[5][msc_dwGrades];
  for (BYTE k = 0; k < 5; ++k)
    for (DWORD g = 0; g < msc_dwGrades; ++g) counts[k][g] = watch.m_byValue30[k * msc_dwGrades + g];
  ShowSlots(type, cls, counts[type]);
  ShowCompletion(cls, counts);
}

// Hides every mark and empties the map before any early return, so a slot from an earlier tab or
// bag state cannot stay clickable.
void CVLMClient_GUI_DanYao::RefreshUsable() {
  for (WORD id = 300; id < 300 + msc_dwSlots; ++id) vlm_gui_controls::ShowControl(*this, id, false);
  m_mapUsable.clear();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const BYTE type = TabToType(m_dwTab);
  if (hero == nullptr || type == 255 || static_cast<WORD>(m_wID) != kDanYaoOwnID) return;
  const BYTE cls = DanYaoHeroClass();
  BYTE counts[msc_dwGrades];
  DanYaoHeroCounts(type, counts);
  // The open slot count is cut to the bag's size, which bounds the BYTE index used below.
  const DWORD open = std::min<DWORD>(hero->m_Bag.m_dwOpenSlots, CVLMClient_Bag::msc_bySlots);
  for (DWORD i = 0; i < open; ++i) {
    const CVLMClient_Item* item = hero->GetBagItem(static_cast<BYTE>(i));
    if (item == nullptr || CVLMCommon_Item::Sort(item->m_dwTypeID) != CVLMCommon_Item::SORT_EXPEND ||
        CVLMCommon_Item::SubSort(item->m_dwTypeID) != 19)
      continue;
    const CVLMCommon_Table_AddAttr* row = CVLMCommon::m_AddAttrMgr.Query(item->m_dwTypeID);
    if (row == nullptr || row->m_byType != type || row->m_byGrade < 1 || row->m_byGrade > msc_dwGrades ||
        cls >= CVLMCommon_Table_AddAttr::msc_dwClassCount)
      continue;
    // The count taken is also the index of the grade's next free slot. A grade already at its size
    // is skipped below, or the mark would land on the first slot of the next grade.
    const DWORD n = counts[row->m_byGrade - 1];
    // The row's first cell for the class is the most of it the class can take.
    if (n == row->m_dwAttr[cls][0] || n >= m_dwGradeSizes[row->m_byGrade - 1]) continue;
    // Grade 3 with 2 taken gives 5 + 2 = slot 7, mark 307. Several fitting items of a grade share
    // this slot, and the last one found in the bag is the one a click uses.
    const WORD slot = static_cast<WORD>(GradeStart(row->m_byGrade) + n);
    vlm_gui_controls::ShowControl(*this, static_cast<WORD>(300 + slot), true);
    m_mapUsable[slot] = item->m_dwTypeID;
  }
  // The sixth grade's next slot offers the advance, stored as type id 0. With 3 taken it is 20 + 3
  // = slot 23; with 7 taken it is 27, past the end, and no mark appears. Set after the bag loop,
  // it replaces an elixir entry on that slot. Whether grades 1-5 are full is tested on the click,
  // not here.
  const WORD advance = static_cast<WORD>(msc_dwFirstFive + counts[msc_dwGrades - 1]);
  if (advance < msc_dwSlots && Query(static_cast<WORD>(300 + advance)) != nullptr) {
    vlm_gui_controls::ShowControl(*this, static_cast<WORD>(300 + advance), true);
    m_mapUsable[advance] = 0;
  }
}

// The merge comes before Refresh so that the slots, totals and marks are drawn from the new
// counts.
void CVLMClient_GUI_DanYao::OnAdvanced(BYTE byType) {
  if (CVLMClient_Hero* hero = g_Global.m_pHero) hero->MergeAddAttrGrades(byType);
  SelectTab(static_cast<WORD>(400 + byType));
  Refresh();
}

void CVLMClient_GUI_DanYao::PlayTakeEffect(BYTE byType, BYTE byGrade, BYTE byCountBefore) {
  if (TabToType(m_dwTab) != byType || byGrade < 1 || byGrade > msc_dwGrades) return;
  // The count before the take is the index of the slot just filled: grade 2 with 1 before gives 2
  // + 1 = slot 3. A count already at the grade's size has no slot and plays nothing.
  const DWORD slot = GradeStart(byGrade) + byCountBefore;
  if (slot >= GradeStart(byGrade) + m_dwGradeSizes[byGrade - 1]) return;
  m_nTakeEffectSlot = static_cast<int>(slot);
  m_TakeEffect.Play(60, Query(static_cast<WORD>(slot)), 1, 1);
}

// False has two meanings: the item lock refuses, or the grades do not hold 20. Only the second
// shows the text. The free-take branch of OnCommand tests the lock beforehand, so there false can
// only mean not full.
bool CVLMClient_GUI_DanYao::IsFull(int bShowText) {
  if (!vlm_forge::ItemLockAllows()) return false;
  const BYTE type = TabToType(m_dwTab);
  BYTE counts[msc_dwGrades] = {};
  if (type != 255) DanYaoHeroCounts(type, counts);
  DWORD sum = 0;
  // Stops before the sixth grade, which the advance raises and which does not count towards the
  // 20.
  for (DWORD g = 0; g + 1 < msc_dwGrades; ++g) sum += counts[g];
  if (sum == msc_dwFirstFive) return true;
  if (bShowText != 0) g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(vlm_plug_text::QueryText(7300), L"ffff0000");
  return false;
}

void CVLMClient_GUI_DanYao::Show(int show) {
  // Whether the window is opening must be worked out before the base call changes the shown state.
  // Showing an already open window does not refill it, and the inspected player's window is filled
  // by RefreshOther instead.
  const bool opening = show != 0 && m_bShow == 0;
  CRXGUI_Dialog::Show(show);
  if (opening && static_cast<WORD>(m_wID) == kDanYaoOwnID) Refresh();
}

int CVLMClient_GUI_DanYao::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// Dispatches on the event code in the high word of lParam, with the control id in the high word of
// wParam. It answers 1 for every event, including those it does nothing with.
int CVLMClient_GUI_DanYao::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const BYTE type = TabToType(m_dwTab);
  // Shared by button 417 and the advance slot. IsFull(1) tells the player when grades 1-5 are not
  // full, and then nothing is sent.
  auto advance = [this, type]() {
    if (type != 255 && IsFull(1)) vlm_request::Send<CVLMCommon_Msg_C2G_DanYaoUse>(vlm_request::R_NONE, type);
  };
  switch (code) {
    case 1101:
      if (id == 416) {
        Show(0);
      } else if (id == 417) {
        advance();
      } else if (id == 419) {
        if (hero == nullptr || !vlm_forge::ItemLockAllows()) break;
        // Full grades are reported before the free take is considered. Otherwise an unused take
        // asks for confirmation with the tab as its argument, and a used one gives notice 7313.
        if (IsFull(0))
          vlm_plug_text::ShowNotice(7314);
        else if (hero->m_bDanYaoUsed == 0)
          g_Global.m_GUI_Mgr.MsgBoxInfo().ConfirmAction(81, static_cast<int>(m_dwTab));
        else
          vlm_plug_text::ShowNotice(7313);
      } else {
        // Slot buttons have their slot number as id, so the id is looked up directly. A slot
        // absent from the map cannot be used now; a type id of 0 means the advance.
        auto it = m_mapUsable.find(id);
        if (it == m_mapUsable.end()) break;
        if (it->second != 0)
          vlm_request::Send<CVLMCommon_Msg_CG_DanYaoItemUse>(vlm_request::R_NONE, it->second);
        else
          advance();
      }
      break;
    case 1301:
      if (TabToType(id) == 255) break;
      // The radios are the same in both windows, so the window id decides whose counts are drawn.
      if (static_cast<WORD>(m_wID) == kDanYaoOwnID)
        Refresh();
      else
        RefreshOther();
      break;
    case 1001:
      if (id < 100) {
        CRXGUI_Control* icon = Query(static_cast<WORD>(200 + id));
        BYTE grade = 0, index = 0;
        // A hidden icon is a slot with nothing taken and gets no tip. SlotToGrade also turns away
        // ids from 27 to 99, which this branch lets in.
        if (icon == nullptr || icon->m_bShow == 0 || type == 255 || !SlotToGrade(id, grade, index)) break;
        CVLMClient_GUI_EquipTipHelper::HideAll();
        CVLMClient_GUI_EquipTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pEquipTip;
        // SlotToGrade gives indexes from 0, while the table takes grades from 1 and the tip is
        // given the elixir's place from 1: slot 7 becomes grade 3, place 3.
        const DWORD pill = CVLMCommon::m_AddAttrMgr.QueryDanTypeID(static_cast<AttrDan::E_RoleAttrDanType>(type), grade + 1u);
        CRXGUI_Control* control = Query(id);
        if (tip == nullptr || control == nullptr || pill == 0) break;
        tip->FillDanTip(pill, static_cast<BYTE>(index + 1), static_cast<BYTE>(static_cast<WORD>(m_wID) == 8710 ? 16 : 12));
        const POINT at = CVLMClient_GUI_TipPlace::Beside(*this, *control);
        tip->SetPos(at.x, at.y);
        tip->Show(1);
        // Remembered so that the leave event, 1002, can be matched with the control whose tip is
        // up.
        m_wHovered = id;
      } else if (id >= 300 && id <= 399 && Query(id) != nullptr) {
        CVLMClient_GUI_EquipTipHelper::HideAll();
        // Mark ids are 300 above the slot numbers that key the map. An entry of 0 gets the advance
        // text, anything else the text for taking an elixir.
        auto it = m_mapUsable.find(static_cast<WORD>(id - 300));
        const std::wstring markup = it != m_mapUsable.end() && it->second == 0
                                        ? CVLMClient_TextFormat::Fill(kDanYaoMarkTip, vlm_plug_text::QueryText(7301))
                                        : std::wstring(kDanYaoTakeTip);
        const WORD shown = CVLMClient_GUI_TipPlace::Show(*this, *Query(id), markup, 100);
        if (shown != 0) m_wHovered = shown;
      }
      break;
    case 1002:
      CVLMClient_GUI_TipPlace::Leave(m_wHovered, id);
      break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_DanYao::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  // Drawn after the dialog so that the effect lies over the slots. While the window is hidden the
  // effect is not drawn and receives no time.
  if (m_bShow != 0) m_TakeEffect.Draw(dt);
}
