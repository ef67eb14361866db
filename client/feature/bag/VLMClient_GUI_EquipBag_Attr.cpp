// The character window's attribute page: the primary attributes against the class's base
// values, the fight values, the ID and class lines, the blessing lines of the worn grade 3
// and 4 equipment, the elixir rows, the fate-star slots and the level-up alert.
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_PoPoDlg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_GUID.h"
#include "VLMCommon_Table_PlayerBase.h"
#include "VLMCommon_Table_PlayerBaseMgr.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_WatchSoul.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_MingGe.h"
#include "VLMClient_ForgeSlots.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_MingGe.h"
#include "VLMClient_Item.h"
#include <cstring>

namespace {

// Looks the chain up on each call instead of keeping a reference; the alert code in
// RefreshAttributes still tests each window pointer it takes from it for null.
CVLMClient_GUI_Chain& AttrChain() { return g_Global.m_GUI_Mgr.m_Chain; }

// Colours are eight hex digits, alpha first, and are pasted as text into the markup's Color
// attribute.
const wchar_t AttrkWhite[] = L"ffffffff";
const wchar_t AttrkRed[] = L"ffff0000";

// The controls of primary attributes 0-4.
const WORD AttrkPrimaryControls[5] = {20, 22, 21, 23, 24};

}  // namespace

// White for a value equal to the base, red below it, green above it. With a base of 20, a value of
// 18 is red and 25 is green.
std::wstring CVLMClient_GUI_EquipBag::GetCompareColor(DWORD dwBase, DWORD dwValue) {
  if (dwValue == dwBase) return AttrkWhite;
  return dwValue < dwBase ? AttrkRed : L"ff00ff00";
}

// The colour fills the first placeholder and the number the second, so strColor must be a bare hex
// string such as the ones GetCompareColor returns.
void CVLMClient_GUI_EquipBag::SetValueText(WORD wControl, const std::wstring& strColor, DWORD dwValue, DWORD dwWidth,
                                           DWORD dwHeight) {
  const std::wstring markup =
      (CVLMClient_TextFormat(L"<Root><div Algin = Right><char Color = %s>%d</char></Root>") % strColor % dwValue).Str();
  WriteMarkup(wControl, markup, dwWidth, dwHeight, 0);
}

// Controls 10000-10004 stand for elixir attributes 0-4, and their templates are texts 7304-7308. A
// control outside that range or an empty template gives an empty string.
std::wstring CVLMClient_GUI_EquipBag::GetElixirTipText(BYTE byClass, DWORD dwValue, WORD wControl) {
  if (wControl < 10000 || wControl > 10004) return std::wstring();
  const DWORD f = wControl - 10000u;
  // The class decides only attributes 0 and 1: classes 0 and 2 get the value text for attribute 0,
  // classes 1 and 3 for attribute 1. Another class gets the fixed texts 7309 and 7310 instead,
  // whatever dwValue is.
  const bool strengthClass = byClass == 0 || byClass == 2;
  const bool mindClass = byClass == 1 || byClass == 3;
  if (f == 0 && !strengthClass) return ClientText(7309);
  if (f == 1 && !mindClass) return ClientText(7310);
  const std::wstring tmpl = ClientText(7304 + f);
  if (tmpl.empty()) return std::wstring();
  CVLMClient_TextFormat fmt(tmpl.c_str());
  switch (f) {
    case 0:
    case 1: fmt % (dwValue * 2); break;
    // Attributes 2 and 3 feed two numbers into their template with the factors swapped, so the
    // order of the arguments matters. Fractions are cut off: 15 gives 22 and 7 here, and 7 and 22
    // in the next case.
    case 2: fmt % static_cast<DWORD>(dwValue * 1.5) % static_cast<DWORD>(dwValue * 0.5); break;
    case 3: fmt % static_cast<DWORD>(dwValue * 0.5) % static_cast<DWORD>(dwValue * 1.5); break;
    // The range test at the top leaves only attribute 4 for this branch.
    default: fmt % (dwValue * 10); break;
  }
  return fmt.Str();
}

// Rewrites the page from the hero's present values and changes nothing without a hero or a base
// row. The elixir rows and blessing lines are not touched here; RefreshElixirBonuses and
// RefreshBlessing write them.
void CVLMClient_GUI_EquipBag::RefreshAttributes() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  const CVLMCommon_Table_PlayerBase* base = hero->GetPlayerBase();
  if (base == nullptr) return;
  for (DWORD k = 0; k < 5; ++k) {
    const DWORD value = hero->m_wOwnerB[k];
    // The base values of the primary attributes are entries 10-14 of the row. The control table is
    // not in ascending order: attribute 1 goes to control 22 and attribute 2 to control 21.
    SetValueText(AttrkPrimaryControls[k], GetCompareColor(base->m_wAttr[msc_dwFirstPrimaryBase + k], value), value, 500, 20);
  }
  const std::wstring id = (CVLMClient_TextFormat(L"<Root><div Algin = Left><char>ID:%d-%d</char></div></Root>") %
                           static_cast<uint32_t>(VLM_GUID::GetID(hero->m_dwID)) %
                           static_cast<uint32_t>(VLM_GUID::GetGSID(hero->m_dwID)))
                              .Str();
  WriteMarkup(30, id, 150, 60, 0);
  const DWORD cls = CVLMCommon_Animal::SubSort(hero->GetTypeID());
  WriteMarkup(19, CVLMClient_TextFormat::Fill(L"<Root><div Algin = Left><char>%s</char></div></Root>", GetFactionName(cls)), 60,
              60, 0);
  SetValueText(7000, AttrkWhite, hero->m_dwMaxHP, 150, 20);
  SetValueText(7001, AttrkWhite, hero->m_dwMaxMP, 150, 20);
  const std::wstring attack = (CVLMClient_TextFormat(L"<Root><div Algin = Right><char Color = ffffffff>%d-%d</char></Root>") %
                               static_cast<uint32_t>(hero->m_wAttrPair[0]) % static_cast<uint32_t>(hero->m_wAttrPair[1]))
                                  .Str();
  WriteMarkup(31, attack, 150, 20, 0);
  // The order of this array is the order of controls 32-36, so m_wBaoJi lands on 36.
  const DWORD fight[5] = {hero->m_wAttr[0], hero->m_wAttr[1], hero->m_wAttr[2], hero->m_wAttr[3], hero->m_wBaoJi};
  for (WORD i = 0; i < 5; ++i) SetValueText(static_cast<WORD>(32 + i), AttrkWhite, fight[i], 150, 20);
  SetValueText(45, hero->GetPK() != 0 ? AttrkRed : AttrkWhite, hero->GetPK(), 150, 20);
  SetValueText(46, AttrkWhite, hero->GetHuoLi(), 150, 20);
  SetValueText(44, AttrkWhite, hero->GetChengJiuValue(), 150, 20);
  RefreshFateStars();

  // The level-up alert: once the experience of the level is reached from level 10 on.
  CRXGUI_Button* button = dynamic_cast<CRXGUI_Button*>(Query(msc_wLevelUp));
  CVLMClient_GUI_Base* bar = AttrChain().m_pBase;
  const DWORD exp = hero->GetExp();
  // Falling below the needed experience, as after a level-up, forgets the level already announced,
  // so the bubble can appear again the next time the need is met.
  if (exp < base->m_dwExp) m_BubbleLevel = 0;
  // A base row with a need of 0 never raises the alert; without that test, any experience would
  // satisfy the comparison.
  if (exp >= base->m_dwExp && base->m_dwExp != 0 && hero->GetLevel() >= 10) {
    // Refreshes can come repeatedly while the alert stands, so the effect is started only when it
    // is not already playing.
    if (m_LevelUpEffect.m_bPlaying == 0) m_LevelUpEffect.Play(40, button, 1, 0);
    if (bar != nullptr) bar->FlashButton(13, 0);
    if (button != nullptr) button->Disable(0);
    // The bubble appears once per level: at level 12 the first refresh stores 12 and shows it, and
    // later refreshes at 12 leave it alone.
    if (hero->GetLevel() != m_BubbleLevel) {
      m_BubbleLevel = hero->GetLevel();
      if (CVLMClient_GUI_PoPoDlg* bubble = AttrChain().m_pPoPoDlg) bubble->ShowBubble(13, ClientText(4602));
    }
  } else {
    // Undoes each part of the alert: effect, flashing, enabled button and bubble. It runs on every
    // refresh that does not meet the condition, even if no alert was up.
    m_LevelUpEffect.Stop();
    if (bar != nullptr) bar->FlashButton(13, -1);
    if (button != nullptr) button->Disable(1);
    if (CVLMClient_GUI_PoPoDlg* bubble = AttrChain().m_pPoPoDlg) bubble->Show(0);
  }

  auto* own = dynamic_cast<CRXGUI_CheckBox*>(Query(msc_wOwnFashion));
  auto* fixed = dynamic_cast<CRXGUI_CheckBox*>(Query(msc_wFixedOutfit));
  // Mode 0 clears both boxes, and modes 1 and 2 check exactly one. A mode above 2 leaves both as
  // they are.
  if (own != nullptr && fixed != nullptr && hero->m_dwFashionMode <= 2) {
    own->Check(hero->m_dwFashionMode == 1 ? 1 : 0);
    fixed->Check(hero->m_dwFashionMode == 2 ? 1 : 0);
  }
  if (auto* look = dynamic_cast<CRXGUI_CheckBox*>(Query(msc_wSoulLook))) look->Check(hero->IsSoulLookShown() != 0 ? 1 : 0);
  if (CRXGUI_Control* couple = Query(msc_wCouple)) couple->Show(hero->m_strSpouseName.empty() ? 0 : 1);
}

// Rows 80-84 show the totals of the soul that is current at the time of the call, so a change of
// soul needs another call.
void CVLMClient_GUI_EquipBag::RefreshElixirBonuses() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  for (DWORD i = 0; i < 5; ++i) {
    const DWORD total = hero->m_YuanShen.GetAddAttrTotal(hero->m_YuanShen.GetCurrentIndex(), i);
    WriteMarkup(static_cast<WORD>(80 + i),
                (CVLMClient_TextFormat(L"<Root><div Algin = Center Stroke = ff1c1c1c><char>+%d</char></div></Root>") % total).Str(), 100,
                30, 0);
  }
}


// Mixes two sources: the numbers come from the answer, while the ID, class, elixir totals and
// stars come from the hero's watch data. That data must therefore already describe the same player
// when the answer is handled.
void CVLMClient_GUI_EquipBag::RefreshWatchedAttributes(const CRXNetwork_Parser_Msg* pAnswer) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || pAnswer == nullptr) return;
  const CVLMClient_MsgFields f(pAnswer);
  // This one check covers every fixed offset read below; the last is the single byte at 50, which
  // makes 51 bytes. A new field beyond it needs a larger msc_dwWatchAnswerSize.
  if (!f.Has(0, msc_dwWatchAnswerSize)) return;
  CVLMClient_WatchSoul& watch = hero->m_WatchSoul;
  CVLMClient_WatchSoul::CSoul* soul = watch.GetCurrentSoul();
  const DWORD id = watch.m_dwPlayerID;
  WriteMarkup(30,
              (CVLMClient_TextFormat(L"<Root><div Algin = Left><char>ID:%d-%d</char></div></Root>") %
               static_cast<uint32_t>(VLM_GUID::GetID(id)) % static_cast<uint32_t>(VLM_GUID::GetGSID(id)))
                  .Str(),
              150, 60, 0);
  if (soul == nullptr) return;
  const DWORD cls = CVLMCommon_Animal::SubSort(soul->m_dwTypeID);
  WriteMarkup(19, CVLMClient_TextFormat::Fill(L"<Root><div Algin = Left><char>%s</char></div></Root>", GetFactionName(cls)), 60,
              60, 0);
  // The row is chosen by the watched soul's class and the level at offset 48, not by the hero's
  // own, so the colours compare with the watched player's base values.
  const CVLMCommon_Table_PlayerBase* base = CVLMCommon::m_TablePlayerBaseMgr.Query(cls, f.U16(48));
  if (base == nullptr) return;
  for (DWORD k = 0; k < 5; ++k) {
    // Five consecutive 16-bit fields at offsets 8, 10, 12, 14 and 16, in the same order as the
    // hero's primary attributes.
    const DWORD value = f.U16(8 + 2 * k);
    SetValueText(AttrkPrimaryControls[k], GetCompareColor(base->m_wAttr[msc_dwFirstPrimaryBase + k], value), value, 500, 20);
  }
  SetValueText(7000, AttrkWhite, f.U32(32), 150, 20);
  SetValueText(7001, AttrkWhite, f.U32(36), 150, 20);
  const std::wstring attack =
      (CVLMClient_TextFormat(L"<Root><div Algin = Right Color = ffffffff><char>%d-%d</char></div></Root>") %
       static_cast<uint32_t>(f.U16(18)) % static_cast<uint32_t>(f.U16(20)))
          .Str();
  WriteMarkup(31, attack, 150, 20, 1);
  // Offsets 22-30 in steps of two fill controls 32-36; for i = 4, offset 30 goes to control 36.
  for (WORD i = 0; i < 5; ++i) SetValueText(static_cast<WORD>(32 + i), AttrkWhite, f.U16(22 + 2 * i), 150, 20);
  const DWORD pk = f.U8(50);
  SetValueText(45, pk != 0 ? AttrkRed : AttrkWhite, pk, 150, 20);
  // The controls and offsets run in opposite order here: 46 takes offset 44, and 44 takes offset
  // 40.
  SetValueText(46, AttrkWhite, f.U32(44), 150, 20);
  SetValueText(44, AttrkWhite, f.U32(40), 150, 20);
  for (BYTE i = 0; i < 5; ++i)
    WriteMarkup(static_cast<WORD>(80 + i),
                (CVLMClient_TextFormat(L"<Root><div Algin = Center Stroke = ff1c1c1c><char>+%d</char></div></Root>") %
                 WatchedElixirTotal(*soul, i))
                    .Str(),
                100, 30, 0);
  RefreshWatchedFateStars();
}

// ---- blessing ----

std::wstring CVLMClient_GUI_EquipBag::GetBlessingText(BYTE byGrade, DWORD dwSum) {
  // Any grade other than 3 gets the second text. The doubled percent sign prints a single one
  // after the number.
  const wchar_t* format =
      byGrade == 3 ? L"<Root><div Algin = Left Stroke = ff221f0d><char Color = ffc66def>无双祝福：全属性+%d%%</char></div></Root>"
                   : L"<Root><div Algin = Left Stroke = ff221f0d><char Color = ffff9600>传奇祝福：全属性+%d%%</char></div></Root>";
  // Sums are in hundredths of a percent and the division drops the rest: 250 is shown as 2%.
  return (CVLMClient_TextFormat(format) % (dwSum / 100)).Str();
}

// pItems must hold 15 entries, though each may be null. Both sums are reset first, so the caller's
// earlier values do not count.
void CVLMClient_GUI_EquipBag::SumBlessing(CVLMClient_Item* const* pItems, DWORD& dwSum3, DWORD& dwSum4) {
  // The grade is the row's quality, as the souls windows count it, so both show the same.
  dwSum3 = dwSum4 = 0;
  for (BYTE slot = 0; slot < msc_bySlots; ++slot) {
    const CVLMClient_Item* item = pItems[slot];
    // Empty slots and items of another sort add nothing, and neither do grades other than 3 and 4.
    if (item == nullptr || item->Sort() != CVLMCommon_Item::SORT_EQUIP) continue;
    const uint32_t grade = vlm_forge::RowQuality(item);
    if (grade == 3) dwSum3 += CVLMCommon::m_TableConfig.m_dwValue81[0];
    if (grade == 4) dwSum4 += CVLMCommon::m_TableConfig.m_dwValue81[1];
  }
}

// Both lines are written even when a sum is 0, so taking off the last blessed item brings its line
// back to +0%.
void CVLMClient_GUI_EquipBag::WriteBlessing(CVLMClient_Item* const* pItems) {
  DWORD sum3 = 0, sum4 = 0;
  SumBlessing(pItems, sum3, sum4);
  WriteMarkup(50, GetBlessingText(3, sum3), 200, 20, 0);
  WriteMarkup(51, GetBlessingText(4, sum4), 200, 20, 0);
}

// Does nothing in the inspect variant, whose lines would otherwise show the hero's equipment in
// place of the watched player's.
void CVLMClient_GUI_EquipBag::RefreshBlessing() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || !IsOwn()) return;
  CVLMClient_Item* worn[msc_bySlots] = {};
  for (BYTE slot = 0; slot < msc_bySlots; ++slot) worn[slot] = hero->m_Equip.GetItem(slot);
  WriteBlessing(worn);
}

// ---- fate stars ----

WORD CVLMClient_GUI_EquipBag::WatchedStarType(const CVLMClient_WatchSoul::CSoul& soul, BYTE bySlot) {
  if (bySlot >= msc_nStars) return 0;
  WORD type = 0;
  // The types lie as packed two-byte values in a byte array, so slot 3 is read from bytes 6 and 7.
  // Copying avoids a cast that would depend on alignment.
  std::memcpy(&type, soul.m_byValue3 + 2 * bySlot, sizeof type);
  return type;
}

DWORD CVLMClient_GUI_EquipBag::WatchedElixirTotal(const CVLMClient_WatchSoul::CSoul& soul, BYTE byAttr) {
  if (byAttr >= 5) return 0;
  WORD total = 0;
  // Same packing as the star types: attribute 4 comes from bytes 8 and 9.
  std::memcpy(&total, soul.m_byValue0 + 2 * byAttr, sizeof total);
  return total;
}

// Serves both windows; bKeepWithoutRow is where they differ, true from RefreshFateStars and false
// from RefreshWatchedFateStars.
void CVLMClient_GUI_EquipBag::SetFateStarSlot(BYTE bySlot, bool bOpen, WORD wStarType, bool bKeepWithoutRow) {
  if (bySlot >= msc_nStars) return;
  const WORD slotID = static_cast<WORD>(5000 + bySlot);
  // The open and locked controls of a slot are switched as a pair, so just one of them shows. This
  // happens before the star is looked up and so also applies when the row is missing.
  if (CRXGUI_Control* c = Query(slotID)) c->Show(bOpen ? 1 : 0);
  if (CRXGUI_Control* c = Query(static_cast<WORD>(5100 + bySlot))) c->Show(bOpen ? 0 : 1);
  const CVLMCommon_Table_MingGe* row = wStarType != 0 ? CVLMCommon::m_TableMingGeMgr.Query(wStarType) : nullptr;
  if (row == nullptr) {
    // A star whose type has no row keeps the slot's earlier text and effect in the own window.
    // Type 0 means no star, and always goes on to clear both.
    if (wStarType != 0 && bKeepWithoutRow) return;
    if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(5200 + bySlot)))) text->Release();
    m_StarEffects[bySlot].Stop();
    return;
  }
  WriteMarkup(static_cast<WORD>(5200 + bySlot),
              L"<Root><div Algin = Center Stroke = ff1c1c1c Color = " + GetMingGeGradeColorText(row->m_eQuality) +
                  L"><char>" + vlm_markup::MarkupText(row->m_wstrName) + L"</char><br Gap = -4/><char>" +
                  std::to_wstring(row->m_dwLevel) + L"级</char></div></Root>",
              100, 40, 1);
  // The effect is tied to the slot's control and is not started without it; the name and level are
  // written either way.
  if (CRXGUI_Control* slot = Query(slotID)) {
    m_StarEffects[bySlot].Play(static_cast<int>(row->m_dwEffectID), slot, 1, 0);
    m_StarEffects[bySlot].SetOffset(-3.0f, -4.0f);
  }
}

void CVLMClient_GUI_EquipBag::RefreshFateStars() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || !IsOwn()) return;
  for (BYTE i = 0; i < msc_nStars; ++i) {
    const CVLMClient_MingGe::STAR* star = hero->m_MingGe.GetEquippedStar(i);
    // The open count works as a limit on the index: with 3, slots 0-2 are open and 3-7 locked. An
    // empty slot passes type 0, which clears it.
    SetFateStarSlot(i, i < hero->m_MingGe.m_byWornOpen, star != nullptr ? star->m_wID : 0, true);
  }
}

// Without a current soul each slot gets type 0 and is cleared, but the open count and the
// fight-power digits are still taken from the watch data.
void CVLMClient_GUI_EquipBag::RefreshWatchedFateStars() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  CVLMClient_WatchSoul& watch = hero->m_WatchSoul;
  CVLMClient_WatchSoul::CSoul* soul = watch.GetCurrentSoul();
  for (BYTE i = 0; i < msc_nStars; ++i)
    SetFateStarSlot(i, i < watch.m_byValue, soul != nullptr ? WatchedStarType(*soul, i) : 0, false);
  // The fight power in decimal digits, the most significant first.
  SplitDecimalDigits(m_PowerDigits, watch.GetFightPower());
}

// True means the id lies in one of the two ranges, not that a tip was shown: an empty slot, or an
// id such as 5050, returns true without one. Without a hero it returns false for every id.
bool CVLMClient_GUI_EquipBag::FateStarTip(WORD wID, CRXGUI_Control& control) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return false;
  if (wID >= 5000 && wID < 5100) {
    // The index is tested before GetEquippedStar is called, since the range accepted above is
    // wider than the eight slots.
    const CVLMClient_MingGe::STAR* star = wID - 5000 < msc_nStars ? hero->m_MingGe.GetEquippedStar(static_cast<BYTE>(wID - 5000)) : nullptr;
    if (star != nullptr) TextTip(control, GetMingGeTipText(star->m_wID, star->m_dwValue), 150);
    return true;
  }
  if (wID >= 5100 && wID < 5200) {
    const DWORD i = wID - 5100u;
    // Each locked slot has its own configuration value, which is put into text 6917; control 5102
    // uses entry 2.
    if (i < msc_nStars) TextTip(control, (CVLMClient_TextFormat(ClientText(6917)) % CVLMCommon::m_TableConfig.m_dwValue58[i]).Str(), 150);
    return true;
  }
  return false;
}
