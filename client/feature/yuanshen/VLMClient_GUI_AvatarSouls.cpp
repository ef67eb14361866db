/*
 * Shows one of the hero's souls at a time: class and level, worn items, elixir totals, fate stars,
 * attributes and a model that can be turned. A radio event leads to Refresh, which stores the
 * soul's number and records in m_dwShown, m_pSoulInfo and m_pSoul and then redraws each part from
 * them. Single changes to equipment and stars arrive through OnHeroSlot, SetStarSlot and
 * ClearStarSlot without a full Refresh. The star updates and most hover tips do nothing until
 * m_pSoul has been read. Draw adds the model and the slot effects after the dialog's own controls.
 */
#include "VLMClient_GUI_AvatarSouls.h"

#include <algorithm>
#include <cstring>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_String.h"
#include "VLMClient_ForgeSlots.h"
#include "VLMClient_GUI_ActivationSoul.h"
#include "VLMClient_GUI_AvatarAddAttrs.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Player.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_MingGe.h"
#include "VLMCommon_Table_YS_AttrLevel.h"

namespace {

constexpr WORD kSoulsTabChar = 5, kSoulsTabSouls = 6;
const wchar_t* const kSoulsClassLevel = L"<Root><div Algin = Left><char>%s  %d级</char></div></Root>";
const wchar_t* const kSoulsElixir = L"<Root><div Algin = Center Stroke = ff1c1c1c><char>+%d</char></div></Root>";
const wchar_t* const kSoulsValue = L"<Root><div Algin = Right><char Color = %s>%s</char></Root>";
// The arguments must keep this order: name and level, label and percent, label and bonus, closing
// text. The last %s stands outside any char element, so the text put there has to bring its own
// markup.
const wchar_t* const kSoulsRowTip =
    L"<Root><div Algin = Left Stroke = ff1c1c1c><char>%s %d级</char><br Gap = 0/><char>%s %d%%</char><br Gap = 0/>"
    L"<char Color = ffcc3300>%s +%d</char>%s</div></Root>";
const wchar_t* const kSoulsBless3 =
    L"<Root><div Algin = Left Stroke = ff221f0d><char Color = ffc66def>无双祝福：全属性+%d%%</char></div></Root>";
const wchar_t* const kSoulsBless4 =
    L"<Root><div Algin = Left Stroke = ff221f0d><char Color = ffff9600>传奇祝福：全属性+%d%%</char></div></Root>";

CVLMClient_GUI_Chain& SoulsChain() { return g_Global.m_GUI_Mgr.m_Chain; }

}  // namespace

CVLMClient_GUI_AvatarSouls::CVLMClient_GUI_AvatarSouls() {}

void CVLMClient_GUI_AvatarSouls::SetRich(WORD wID, const std::wstring& strMarkup, DWORD w, DWORD h) {
  vlm_gui_controls::SetRich(*this, m_Texts, wID, strMarkup, w, h);
}

// The low byte of the soul number is the key, and a second registration for the same soul replaces
// the first.
void CVLMClient_GUI_AvatarSouls::SetYuanShenRes(const CYuanShenRes& res) {
  m_mapYuanShenRes[static_cast<BYTE>(res.m_dwSoul)] = res;
}

const CVLMClient_GUI_AvatarSouls::CYuanShenRes* CVLMClient_GUI_AvatarSouls::GetYuanShenRes(BYTE bySoul) const {
  auto it = m_mapYuanShenRes.find(bySoul);
  return it != m_mapYuanShenRes.end() ? &it->second : nullptr;
}

// The lookup for callers without the window; null while the window does not exist or the soul has
// no registered record.
const CVLMClient_GUI_AvatarSouls::CYuanShenRes* GetYuanShenRes(BYTE bySoul) {
  const CVLMClient_GUI_AvatarSouls* souls = g_Global.m_GUI_Mgr.m_Chain.m_pAvatarSouls;
  return souls != nullptr ? souls->GetYuanShenRes(bySoul) : nullptr;
}

void SetYuanShenRes(int nSoul, int nIconFrame, const char* pszIconPath, const char* pszName, const char* pszDesc,
                    double dCastTime) {
  // The record is keyed by one byte, so without this check soul 256 would overwrite the record of
  // soul 0.
  if (nSoul < 0 || nSoul > 255) return;
  // While the chain builds its windows the script registers into the window being built.
  CVLMClient_GUI_Chain* chain = CVLMClient_GUI_Chain::ms_pBuilding;
  if (chain == nullptr) chain = &g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_AvatarSouls* souls = chain->m_pAvatarSouls;
  if (souls == nullptr) return;
  CVLMClient_GUI_AvatarSouls::CYuanShenRes res;
  res.m_dwSoul = static_cast<DWORD>(nSoul);
  res.m_nIconFrame = nIconFrame;
  // A null string from the caller is stored as an empty one.
  CRXKernel_String::Ansi2Unicode(pszIconPath != nullptr ? pszIconPath : "", res.m_strIconPath);
  CRXKernel_String::Ansi2Unicode(pszName != nullptr ? pszName : "", res.m_strName);
  CRXKernel_String::Ansi2Unicode(pszDesc != nullptr ? pszDesc : "", res.m_strDesc);
  res.m_dCastTime = dCastTime;
  souls->SetYuanShenRes(res);
}

const std::wstring& CVLMClient_GUI_AvatarSouls::TextOf(WORD wID) const {
  static const std::wstring s_empty;
  auto it = m_Texts.find(wID);
  return it != m_Texts.end() ? it->second : s_empty;
}

// Two radio groups share this window: 1 and 2 write m_dwSoulSel, 5 and 6 write m_dwTab. Each field
// is also set directly, so it agrees with the checked radio from the start. Radio 3 begins
// disabled.
void CVLMClient_GUI_AvatarSouls::InitRadios() {
  for (WORD id : {WORD(1), WORD(2)}) vlm_gui_controls::Pin(*this, id, &m_dwSoulSel);
  vlm_gui_controls::CheckRadio(*this, 1, true);
  m_dwSoulSel = 1;
  vlm_gui_controls::EnableButton(*this, 3, false);
  for (WORD id : {kSoulsTabChar, kSoulsTabSouls}) vlm_gui_controls::Pin(*this, id, &m_dwTab);
  vlm_gui_controls::CheckRadio(*this, kSoulsTabSouls, true);
  m_dwTab = kSoulsTabSouls;
}

// Without a hero nothing changes, and the former contents stay. The record pointers are read
// before any part is redrawn, because RefreshEquip takes items from m_pSoul and the star methods
// stop when it is null.
void CVLMClient_GUI_AvatarSouls::Refresh() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  const DWORD index = ShownSoul();
  m_dwShown = index;
  m_pSoulInfo = hero->m_YuanShen.GetSoulInfo(index);
  m_pSoul = hero->m_YuanShen.GetSoul(static_cast<int>(index));
  if (m_pSoulInfo != nullptr) {
    const BYTE cls = CVLMCommon_Animal::SubSort(m_pSoulInfo->m_dwTypeID);
    SetRich(810,
            (CVLMClient_TextFormat(kSoulsClassLevel) % GetFactionName(cls) % static_cast<uint32_t>(m_pSoulInfo->m_wLevel)).Str(),
            200, 30);
    CVLMClient_GUI_ModelMgr& models = g_Global.m_GUI_Mgr.m_ModelMgr;
    // The model is added once per hero and soul, and not for a soul whose type is still 0. This
    // has to come before RefreshEquip, which looks the model up again to dress it.
    if (models.FindModelByKind(hero->m_dwID, static_cast<BYTE>(index)) == nullptr && m_pSoulInfo->m_dwTypeID != 0)
      models.AddModelByKind(static_cast<BYTE>(index), m_pSoulInfo->m_dwTypeID, hero->m_dwID, m_pSoulInfo->m_byFlags[0],
                            m_pSoulInfo->m_byFlags[1]);
  } else {
    vlm_gui_controls::ClearRich(*this, m_Texts, 810);
  }
  // The first soul's attributes are not strengthened here.
  for (WORD id = 30; id <= 38; ++id) vlm_gui_controls::ShowControl(*this, id, index != 0);
  RefreshEquip();
  RefreshDanYao();
  RefreshStars();
  RefreshAttributes();
  ShowSoulImage();
}

// Shows or hides the window. On opening it takes the place of the equipment window and hides that
// one, so the two behave like tabs of a single window.
void CVLMClient_GUI_AvatarSouls::Toggle() {
  if (m_bShow != 0) {
    Show(0);
    return;
  }
  if (CRXGUI_Dialog* bag = SoulsChain().m_pEquipBag) {
    SetPos(bag->m_nX, bag->m_nY);
    bag->Show(0);
  }
  Show(1);
  // Leaving through the character tab leaves that radio checked, so the souls tab is set again on
  // each opening.
  vlm_gui_controls::CheckRadio(*this, kSoulsTabSouls, true);
  m_dwTab = kSoulsTabSouls;
  // Opened before any soul answer: the records are read once so that it never shows empty.
  if (m_pSoulInfo == nullptr) Refresh();
}

// Slot n uses icon 200 + n and frame 300 + n, so slot 3 clears controls 203 and 303. The effect is
// stopped too, or it would go on playing over an empty slot.
void CVLMClient_GUI_AvatarSouls::ClearEquipSlot(BYTE bySlot) {
  if (bySlot >= msc_dwSlots) return;
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(200 + bySlot)))) icon->Release();
  if (auto* frame = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(300 + bySlot)))) frame->SetFrame(msc_dwEmptyFrame);
  m_SlotEffects[bySlot].Stop();
}

// The slot comes from the item's own m_byPlaceKind, so the item must already carry its place
// before it is passed in. A null item or a place past the slots changes nothing; emptying a slot
// is the work of ClearEquipSlot.
void CVLMClient_GUI_AvatarSouls::SetEquipSlot(const CVLMClient_Item* pItem, int nPlaySound) {
  (void)nPlaySound;
  if (pItem == nullptr) return;
  const BYTE slot = pItem->m_byPlaceKind;
  if (slot >= msc_dwSlots) return;
  const WORD iconID = static_cast<WORD>(200 + slot);
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(iconID))) {
    icon->Release();
    CVLMClient_GUI_ItemIcon::CreateForType(*icon, pItem->m_dwTypeID, iconID);
  }
  if (auto* frame = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(300 + slot))))
    frame->SetFrame(GetItemQualityFrame(pItem));
  // Stopped before the new item is looked at, because an item with effect 0 starts none and would
  // otherwise keep that of its predecessor.
  m_SlotEffects[slot].Stop();
  int effect = 0;
  if (const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(pItem)) effect = equip->GetSlotEffectID();
  else if (const auto* mount = dynamic_cast<const CVLMClient_ItemZuoQi*>(pItem)) effect = mount->GetSlotEffectID();
  if (effect != 0) m_SlotEffects[slot].Play(effect, Query(static_cast<WORD>(100 + slot)), 1, 0);
}

// Takes over a change of the hero's own equipment. It matters here only while the shown soul is
// the current one, since another soul's slots are filled from its record. A null item empties the
// slot.
void CVLMClient_GUI_AvatarSouls::OnHeroSlot(BYTE bySlot, const CVLMClient_Item* pItem) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || bySlot >= msc_dwSlots || bySlot == msc_dwUntouchedSlot) return;
  if (ShownSoul() != hero->m_YuanShen.GetCurrentIndex()) return;
  if (pItem != nullptr)
    SetEquipSlot(pItem, 1);
  else
    ClearEquipSlot(bySlot);
}

// The sum is in hundredths of a percent and the division drops the rest: 450 gives +4%. Any
// quality other than 3 gets the text for quality 4.
std::wstring CVLMClient_GUI_AvatarSouls::BlessingText(BYTE byQuality, DWORD dwSum) {
  return (CVLMClient_TextFormat(byQuality == 3 ? kSoulsBless3 : kSoulsBless4) % (dwSum / 100)).Str();
}

void CVLMClient_GUI_AvatarSouls::WriteBlessings(DWORD dwSum3, DWORD dwSum4) {
  SetRich(700, BlessingText(3, dwSum3), 200, 30);
  SetRich(800, BlessingText(4, dwSum4), 200, 30);
}

// Redraws each slot but the untouched one, dresses the model in the same pass and adds up the two
// blessings. With neither the active soul nor a record, each of these slots is cleared.
void CVLMClient_GUI_AvatarSouls::RefreshEquip() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  const DWORD index = ShownSoul();
  CVLMClient_Modal* model = g_Global.m_GUI_Mgr.m_ModelMgr.FindModelByKind(hero->m_dwID, static_cast<BYTE>(index));
  // The active soul wears the hero's own equipment; the others their records' items.
  const bool active = hero->m_YuanShen.GetCurrentSoul() != nullptr && index == hero->m_YuanShen.GetCurrentIndex();
  DWORD sum3 = 0, sum4 = 0;
  for (DWORD slot = 0; slot < msc_dwSlots; ++slot) {
    if (slot == msc_dwUntouchedSlot) continue;
    const CVLMClient_Item* item = active ? hero->GetEquipItem(slot) : (m_pSoul != nullptr ? m_pSoul->GetItem(slot) : nullptr);
    if (item == nullptr) {
      ClearEquipSlot(static_cast<BYTE>(slot));
      CVLMClient_GUI_ModelMgr::SetModelEquip(model, 0, slot, 0);
      continue;
    }
    SetEquipSlot(item, 1);
    // Items of another sort, such as a mount, show their icon but neither dress the model nor
    // count for a blessing.
    if (item->Sort() != CVLMCommon_Item::SORT_EQUIP) continue;
    const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(item);
    CVLMClient_GUI_ModelMgr::SetModelEquip(model, item->m_dwTypeID, slot, equip != nullptr ? equip->m_byReclaimLevel : 0);
    const uint32_t quality = vlm_forge::RowQuality(item);
    // Each worn piece of quality 3 or 4 adds its own configured amount. With an amount of 150,
    // three pieces of quality 3 make 450, which is shown as +4%.
    if (quality == 3) sum3 += CVLMCommon::m_TableConfig.m_dwValue81[0];
    if (quality == 4) sum4 += CVLMCommon::m_TableConfig.m_dwValue81[1];
  }
  // Written even when both sums are 0, so a blessing from the soul shown before does not stay on
  // screen.
  WriteBlessings(sum3, sum4);
}

// The totals of the five elixirs go to texts 50-54, in the same order as the hover controls 40-44.
void CVLMClient_GUI_AvatarSouls::RefreshDanYao() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  for (DWORD i = 0; i < 5; ++i) {
    const DWORD total = hero->m_YuanShen.GetAddAttrTotal(ShownSoul(), i);
    SetRich(static_cast<WORD>(50 + i), (CVLMClient_TextFormat(kSoulsElixir) % total).Str(), 100, 30);
    vlm_gui_controls::ShowControl(*this, static_cast<WORD>(50 + i), true);
  }
}

// Without a hero the open count is 0, so the slot shows as locked.
void CVLMClient_GUI_AvatarSouls::StarSlotState(BYTE bySlot) {
  const CVLMClient_Hero* hero = g_Global.m_pHero;
  StarSlotOpen(bySlot, hero != nullptr ? hero->m_MingGe.m_byWornOpen : 0);
}

// Controls 70 + n (open) and 80 + n (locked) exclude each other. With an open count of 3, slots
// 0-2 show 70-72, while slot 3 shows 83 and hides 73.
void CVLMClient_GUI_AvatarSouls::StarSlotOpen(BYTE bySlot, BYTE byOpenCount) {
  const bool open = bySlot < byOpenCount;
  vlm_gui_controls::ShowControl(*this, static_cast<WORD>(70 + bySlot), open);
  vlm_gui_controls::ShowControl(*this, static_cast<WORD>(80 + bySlot), !open);
}

void CVLMClient_GUI_AvatarSouls::StarSlotEmpty(BYTE bySlot) {
  vlm_gui_controls::ClearRich(*this, m_Texts, static_cast<WORD>(400 + bySlot));
  m_StarEffects[bySlot].Stop();
}

// Writes the star's name and level in the colour of its grade and plays its effect on the open
// slot's control. A type without a table row returns before anything is changed.
void CVLMClient_GUI_AvatarSouls::StarSlotRow(WORD wType, BYTE bySlot) {
  const CVLMCommon_Table_MingGe* row = CVLMCommon::m_TableMingGeMgr.Query(wType);
  if (row == nullptr) return;
  // The name is put inside markup, so it passes through MarkupText first; the level is a plain
  // number and needs no such step.
  SetRich(static_cast<WORD>(400 + bySlot),
          L"<Root><div Algin = Center Stroke = ff1c1c1c Color = " + GetMingGeGradeColorText(row->m_eQuality) +
              L"><char>" + vlm_markup::MarkupText(row->m_wstrName) + L"</char><br Gap = -4/><char>" +
              std::to_wstring(row->m_dwLevel) + L"级</char></div></Root>",
          100, 40);
  if (CRXGUI_Control* slot = Query(static_cast<WORD>(70 + bySlot))) {
    m_StarEffects[bySlot].Play(static_cast<int>(row->m_dwEffectID), slot, 1, 0);
    m_StarEffects[bySlot].SetOffset(-3.0f, -4.0f);
  }
}

void CVLMClient_GUI_AvatarSouls::ClearStarSlot(BYTE bySoul, BYTE bySlot) {
  (void)bySoul;
  if (m_pSoul == nullptr || bySlot >= msc_dwStars) return;
  // The open or locked picture is set before the contents, here as in SetStarSlot, so a change in
  // the number of open slots shows up with the next star update too.
  StarSlotState(bySlot);
  StarSlotEmpty(bySlot);
}

void CVLMClient_GUI_AvatarSouls::SetStarSlot(BYTE bySoul, const CVLMClient_MingGe::STAR& star, BYTE bySlot) {
  (void)bySoul;
  if (m_pSoul == nullptr || bySlot >= msc_dwStars) return;
  StarSlotState(bySlot);
  StarSlotRow(star.m_wID, bySlot);
}

// Goes through each star slot, filled or not, so stars of the soul shown before are removed.
// Without a hero all slots are treated as empty.
void CVLMClient_GUI_AvatarSouls::RefreshStars() {
  const CVLMClient_Hero* hero = g_Global.m_pHero;
  const BYTE soul = static_cast<BYTE>(ShownSoul());
  for (BYTE slot = 0; slot < msc_dwStars; ++slot) {
    const CVLMClient_MingGe::STAR* star = hero != nullptr ? hero->m_MingGe.GetSoulStar(soul, slot) : nullptr;
    if (star != nullptr) {
      SetStarSlot(soul, *star, slot);
    } else {
      ClearStarSlot(soul, slot);
    }
  }
}

// Gives the text of one attribute row: the base value times the factor for this soul, attribute
// and level, with fractions dropped, so base 7 at factor 1.5 shows 10. A row without an attribute,
// or a soul past the table, gives an empty text.
std::wstring CVLMClient_GUI_AvatarSouls::RowValue(BYTE byRow, const DWORD (&dwBase)[9], const BYTE (&byLevel)[9],
                                                  DWORD dwSoul) {
  const BYTE attr = CVLMClient_GUI_AvatarAddAttrs::RowToAttr(byRow);
  if (attr == 255 || dwSoul >= CVLMCommon_Table_YS_AttrLevelMgr::msc_dwYuanShenMax) return std::wstring();
  // A level at or past the table's limit is read as level 5, which keeps the lookup inside the
  // table.
  const BYTE level = byLevel[attr] < CVLMCommon_Table_YS_AttrLevelMgr::msc_dwQiangHuaLevelMax ? byLevel[attr] : 5;
  const double c = CVLMCommon::m_Table_YS_AttrLevelMgr.Query(dwSoul, attr, level);
  auto scaled = [c](DWORD base) { return static_cast<uint32_t>(static_cast<double>(base) * c); };
  // Rows and base values are ordered differently: row 3 reads base 2 and row 5 reads base 6. The
  // entries for rows 2 and 8 are not used, as those rows have their own cases.
  static constexpr BYTE kBaseOfRow[9] = {0, 1, 4, 2, 3, 6, 7, 8, 0};
  switch (byRow) {
    // Row 2 is a range from two base values, both scaled by the same factor: 40 and 60 at 1.5 show
    // "60 - 90".
    case 2: return (CVLMClient_TextFormat(L"%d - %d") % scaled(dwBase[4]) % scaled(dwBase[5])).Str();
    // Row 8 has no base value; the factor itself is shown as a percentage, so 0.25 stands for 25.
    case 8: return (CVLMClient_TextFormat(L"%1d%%") % (c * 100.0)).Str();
    default: return (CVLMClient_TextFormat(L"%d") % scaled(dwBase[kBaseOfRow[byRow]])).Str();
  }
}

void CVLMClient_GUI_AvatarSouls::SetValueText(WORD wID, const std::wstring& strColor, const std::wstring& strText) {
  SetRich(wID, (CVLMClient_TextFormat(kSoulsValue) % strColor % strText).Str(), 256, 64);
  vlm_gui_controls::ShowControl(*this, wID, true);
}

void CVLMClient_GUI_AvatarSouls::RefreshAttributes() {
  // The record of the shown soul, read again: the attributes may change before any Refresh.
  if (CVLMClient_Hero* hero = g_Global.m_pHero) m_pSoul = hero->m_YuanShen.GetSoul(static_cast<int>(ShownSoul()));
  // Without a record the rows keep their former texts.
  if (m_pSoul == nullptr) return;
  DWORD base[9];
  BYTE levels[9];
  for (DWORD i = 0; i < 9; ++i) {
    base[i] = m_pSoul->m_dwAttr[i];
    levels[i] = m_pSoul->GetAttrLevel(i);
  }
  // Row r is written to text 10 + r, so the nine rows fill 10-18.
  for (BYTE r = 0; r < 9; ++r) SetValueText(static_cast<WORD>(10 + r), L"ff00ff00", RowValue(r, base, levels, ShownSoul()));
}

// All three pictures are hidden first, so at most one of them is visible afterwards: 96 for the
// first radio, 98 for the second.
void CVLMClient_GUI_AvatarSouls::ShowSoulImage() {
  for (WORD id : {WORD(96), WORD(97), WORD(98)}) vlm_gui_controls::ShowControl(*this, id, false);
  if (m_dwSoulSel == 1) vlm_gui_controls::ShowControl(*this, 96, true);
  if (m_dwSoulSel == 2) vlm_gui_controls::ShowControl(*this, 98, true);
}

// Builds the hover text of elixir controls 40-44 from texts 7304-7308, with the total turned into
// attribute amounts. For control 42 and a total of 30, text 7306 gets 45 and 15. Fractions are
// dropped, and another control or a missing row gives an empty text.
std::wstring CVLMClient_GUI_AvatarSouls::GetDanYaoTipText(DWORD dwValue, WORD wID, BYTE byClass) {
  if (wID < 40 || wID > 44) return std::wstring();
  const DWORD i = wID - 40u;
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(7304 + i);
  if (row == nullptr) return std::wstring();
  const std::wstring format = ClientText(7304 + i);
  const auto times = [dwValue](double f) { return static_cast<uint32_t>(static_cast<double>(dwValue) * f); };
  switch (i) {
    // The first two elixirs count for two classes each: 0 and 2 here, 1 and 3 in the next case.
    // Other classes get a fixed text without a number, and so does class 255, which the caller
    // passes when the soul has no info.
    case 0: return byClass == 0 || byClass == 2 ? (CVLMClient_TextFormat(format) % times(2)).StrChecked() : ClientText(7309);
    case 1: return byClass == 1 || byClass == 3 ? (CVLMClient_TextFormat(format) % times(2)).StrChecked() : ClientText(7310);
    case 2: return (CVLMClient_TextFormat(format) % times(1.5) % times(0.5)).StrChecked();
    case 3: return (CVLMClient_TextFormat(format) % times(0.5) % times(1.5)).StrChecked();
    default: return (CVLMClient_TextFormat(format) % times(10)).StrChecked();
  }
}

// An empty markup shows no tip, so callers can pass on an empty result unchecked. The control that
// Show reports is kept in m_wHovered, which the leave event hands to
// CVLMClient_GUI_TipPlace::Leave.
void CVLMClient_GUI_AvatarSouls::ShowBeside(WORD wID, const std::wstring& strMarkup) {
  CRXGUI_Control* control = Query(wID);
  if (control == nullptr || strMarkup.empty()) return;
  const WORD shown = CVLMClient_GUI_TipPlace::Show(*this, *control, strMarkup, 150);
  if (shown != 0) m_wHovered = shown;
}

// Returns true when the control belongs to this method, even if there was nothing to show, such as
// an open slot without a star; false means that the id is not known here.
bool CVLMClient_GUI_AvatarSouls::CommonTip(WORD wID, DWORD dwSoul) {
  CRXGUI_Control* control = Query(wID);
  if (control == nullptr) return true;
  DWORD text = 0;
  // Controls 500 and 600 have one text per soul: for soul 1 they read 16024 and 16027.
  if (wID == 3) text = 16022;
  else if (wID == 500) text = 16023 + dwSoul;
  else if (wID == 600) text = 16026 + dwSoul;
  if (text != 0) {
    ShowBeside(wID, L"<Root><div Algin = Left><char>" + ClientText(text) + L"</char></div></Root>");
    return true;
  }
  if (wID >= 70 && wID <= 77) {
    const CVLMClient_Hero* hero = g_Global.m_pHero;
    const CVLMClient_MingGe::STAR* star =
        hero != nullptr ? hero->m_MingGe.GetSoulStar(static_cast<BYTE>(dwSoul), static_cast<BYTE>(wID - 70)) : nullptr;
    if (star != nullptr) ShowBeside(wID, GetMingGeTipText(star->m_wID, star->m_dwValue));
    return true;
  }
  if (wID >= 80 && wID <= 87) {
    const auto& opening = CVLMCommon::m_TableConfig.m_dwValue58;
    const DWORD slot = wID - 80u;
    // The values for the star slots start at entry 5, so control 82 is slot 2 and reads entry 7. A
    // slot past the end of the array shows 0.
    const DWORD value = slot + 5 < std::size(opening) ? opening[slot + 5] : 0;
    // The fate-star window's tip of a locked slot, a whole document.
    ShowBeside(wID, (CVLMClient_TextFormat(ClientText(6917)) % value).StrChecked());
    return true;
  }
  return false;
}

// Esc is taken only while the window is shown; otherwise the key goes on to the base dialog.
int CVLMClient_GUI_AvatarSouls::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// Handles clicks (1101), drags (1102), radio checks (1301) and the pointer entering (1001) or
// leaving (1002) a control. The soul is read once at the top, so each case works with the same
// index.
int CVLMClient_GUI_AvatarSouls::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_GUI_Chain& chain = SoulsChain();
  const DWORD index = ShownSoul();
  switch (code) {
    case 1101:
      // Buttons 90 and 91 have an empty branch below because DrawModelAt polls their held state;
      // without it, a click on them would bring up the text for controls that are not open.
      if (id == 0) {
        Show(0);
      } else if (id == 4) {
        if (hero != nullptr) hero->m_YuanShen.RequestSwitchSoul(index);
      } else if (id == 7) {
        // Clicking button 7 picks up the soul as a drag of kind 18 with the soul number as its
        // slot. A drag already under way is left alone, or its source would be overwritten.
        if (chain.IsDragging() == 0) {
          chain.SetPickedSlot(18, static_cast<BYTE>(index));
          g_Global.m_GUI_Mgr.m_Cursor.SetDragSoulIcon(static_cast<BYTE>(index));
        }
      } else if (id == 90 || id == 91) {
      } else if (id >= 30 && id <= 38) {
        // Buttons 30-38 stand beside the attribute rows, so button 33 opens row 3 of the shown
        // soul.
        if (chain.m_pAvatarAddAttrs != nullptr) chain.m_pAvatarAddAttrs->Open(static_cast<BYTE>(id - 30), static_cast<BYTE>(index));
      } else if (id < 100 && id != 1 && id != 2 && id != 5 && id != 6) {
        // The radios take their check events; every other control here is not open yet.
        g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(ClientText(16022), L"ffff0000", Query(id), this);
      }
      break;
    case 1102:
      // Dragging button 7 starts the same pick as clicking it.
      if (id == 7 && chain.IsDragging() == 0) {
        chain.SetPickedSlot(18, static_cast<BYTE>(index));
        g_Global.m_GUI_Mgr.m_Cursor.SetDragSoulIcon(static_cast<BYTE>(index));
      }
      break;
    case 1301:
      if (id >= 1 && id <= 3) {
        // Radio n stands for soul n - 1.
        const DWORD soul = id - 1u;
        if (hero != nullptr && hero->m_YuanShen.CanActivateSoul(soul)) {
          // The activation window opens; this window keeps the soul it showed.
          if (chain.m_pActivationSoul != nullptr) chain.m_pActivationSoul->ShowForSoul(static_cast<BYTE>(soul));
          // m_dwShown still holds the soul of the last Refresh, while the pinned m_dwSoulSel has
          // already moved to the new radio. With soul 0 shown and radio 2 pressed, this puts the
          // selection back from 2 to 1.
          m_dwSoulSel = m_dwShown + 1;
          vlm_gui_controls::CheckRadio(*this, static_cast<WORD>(m_dwShown + 1), true);
        } else {
          Refresh();
        }
      } else if (id == kSoulsTabChar) {
        // The character tab swaps this window for the equipment window. The place is set after
        // Toggle, so the other window ends up where this one stood.
        Show(0);
        if (chain.m_pEquipBag != nullptr) {
          chain.m_pEquipBag->Toggle();
          chain.m_pEquipBag->SetPos(m_nX, m_nY);
        }
      }
      break;
    case 1001: {
      // The tips below read the soul record, so none is shown before the first record has been
      // read.
      if (Query(id) == nullptr || m_pSoul == nullptr) break;
      if (id >= 30 && id <= 38) {
        const BYTE attr = CVLMClient_GUI_AvatarAddAttrs::RowToAttr(static_cast<BYTE>(id - 30));
        // Level and soul are capped at 5 and 2 before they index the factor and bonus tables.
        const BYTE level = std::min<BYTE>(m_pSoul->GetAttrLevel(attr), 5);
        const auto& c = CVLMCommon::m_Table_YS_AttrLevelMgr.Query(std::min<DWORD>(index, 2));
        const auto& v = CVLMCommon::m_Table_YS_AttrLevelMgr.QuerynValue(std::min<DWORD>(index, 2));
        ShowBeside(id, (CVLMClient_TextFormat(kSoulsRowTip) % ClientText(17001 + attr) % static_cast<uint32_t>(level) %
                        ClientText(17010 + attr) % (c[attr][level] * 100.0) % ClientText(17040 + attr) %
                        std::to_wstring(v[attr][level]) % ClientText(17030 + attr))
                           .Str());
      } else if (id >= 100 && id <= 114) {
        // The same choice of source as in RefreshEquip; if the two differed, the tip would
        // describe another item than the icon shows.
        const bool active = hero != nullptr && hero->m_YuanShen.GetCurrentSoul() != nullptr &&
                            index == hero->m_YuanShen.GetCurrentIndex();
        CVLMClient_Item* item = active ? hero->GetEquipItem(id - 100u) : m_pSoul->GetItem(id - 100u);
        if (item != nullptr) {
          const int pos[2] = {m_nX, m_nY};
          chain.m_TipHelper.ShowItemTip(pos, Query(id), item->m_dwTypeID, item, 3, false, 5);
          // ShowItemTip does not go through ShowBeside, so the hovered control has to be noted
          // here for the leave event.
          m_wHovered = id;
        }
      } else if (id >= 40 && id <= 44) {
        const BYTE cls = m_pSoulInfo != nullptr ? CVLMCommon_Animal::SubSort(m_pSoulInfo->m_dwTypeID) : 255;
        const DWORD value = hero != nullptr ? hero->m_YuanShen.GetAddAttrTotal(index, id - 40u) : 0;
        ShowBeside(id, GetDanYaoTipText(value, id, cls));
      } else {
        CommonTip(id, index);
      }
      break;
    }
    case 1002:
      CVLMClient_GUI_TipPlace::Leave(m_wHovered, id);
      break;
    default: break;
  }
  return 1;
}

// Button state 2 counts as held down; a control that is missing or is not a button counts as not
// held.
bool CVLMClient_GUI_AvatarSouls::Held(WORD wID) {
  auto* button = dynamic_cast<CRXGUI_Button*>(Query(wID));
  return button != nullptr && button->m_dwState == 2;
}

// Turns and draws the model. A held button changes the angle by 180 times dt, so a frame with dt
// 0.1 adds or takes 18, and holding both cancels out. The angle is updated before the null check,
// so it also moves while there is no model.
void CVLMClient_GUI_AvatarSouls::DrawModelAt(CVLMClient_Modal* pModel, DWORD dwHeight, double dt) {
  if (Held(90)) m_dAngle -= 180.0 * dt;
  if (Held(91)) m_dAngle += 180.0 * dt;
  if (pModel == nullptr) return;
  // The view moves with the window: at position 100, 50 and height 281 it spans 332, 142 to 550,
  // 423.
  const RECT rc = {m_nX + 232, m_nY + 92, m_nX + 232 + 218, m_nY + 92 + static_cast<int>(dwHeight)};
  g_Global.m_GUI_Mgr.m_ModelMgr.DrawModel(rc, pModel, dt, static_cast<float>(m_dAngle));
}

// The model is looked up on each draw instead of being kept, so a change of soul or a newly added
// model shows at once.
void CVLMClient_GUI_AvatarSouls::ProcessModelView(double dt) {
  if (m_bShow == 0 || g_Global.m_pHero == nullptr) return;
  DrawModelAt(g_Global.m_GUI_Mgr.m_ModelMgr.FindModelByKind(g_Global.m_pHero->m_dwID, static_cast<BYTE>(ShownSoul())), 281, dt);
}

// The order matters: controls first, then the model, then the slot and star effects, so that the
// effects are not covered by the slot pictures. The base dialog's Draw is called even while the
// window is hidden.
void CVLMClient_GUI_AvatarSouls::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  ProcessModelView(dt);
  for (CVLMClient_GUIEffect& e : m_SlotEffects) e.Draw(dt);
  for (CVLMClient_GUIEffect& e : m_StarEffects) e.Draw(dt);
}
