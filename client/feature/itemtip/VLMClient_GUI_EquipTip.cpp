/*
 * Turns an item, or just an item type, into the title, requirement lines, icon and price lines of
 * a tooltip. SetItem() has to run first: it stores the item, type, mode and compare flag and
 * derives from them the binding, sort, table row, name colour and icon row that the other methods
 * read. TitleMarkup() and RequirementsMarkup() produce markup strings, which BuildTitle() and
 * BuildRequirements() load into a text control and show. The item may be null, as for goods and
 * awards that do not exist yet; the table row of the type then supplies the values.
 */
#include "VLMClient_GUI_EquipTip.h"

#include <algorithm>
#include <cstdint>

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_GUI_Markup.h"
#include "tzp_text.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Player.h"
#include "VLMClient_Zuoqi.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_Player.h"
#include "VLMCommon_Table_AddAttr.h"
#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemZuoQi.h"
#include "VLMCommon_User.h"

// The four hooks start out null and are tested before each call. With none set, goods and awards
// without an item count as not bound and the shop currency is 1.
bool (*CVLMClient_GUI_EquipTip::ms_pfnShopBind)(DWORD) = nullptr;
BYTE (*CVLMClient_GUI_EquipTip::ms_pfnShopCurrency)() = nullptr;
bool (*CVLMClient_GUI_EquipTip::ms_pfnTaskAwardBind)(DWORD) = nullptr;
bool (*CVLMClient_GUI_EquipTip::ms_pfnNpcAwardBind)(DWORD) = nullptr;
bool CVLMClient_GUI_EquipTip::ms_bGMShowID = false;

namespace {
using vlm_markup::FillInOrder;
using vlm_markup::MarkupText;

std::wstring N(long long v) { return std::to_wstring(v); }

const CVLMClient_Table_ItemRes* ResRow(DWORD dwResID) {
  return g_Global.m_TableItemResMgr.Query(static_cast<int>(dwResID));
}

// Sort and class must both fit, otherwise the result is null. Null is accepted as input, so
// callers pass m_pItem without a check; the two helpers below work the same way.
const CVLMCommon_ItemEquip* EquipOf(const CVLMCommon_Item* pItem) {
  return pItem != nullptr && pItem->Sort() == CVLMCommon_Item::SORT_EQUIP ? dynamic_cast<const CVLMCommon_ItemEquip*>(pItem)
                                                                          : nullptr;
}
const CVLMClient_ItemZuoQi* ZuoQiOf(const CVLMCommon_Item* pItem) {
  return pItem != nullptr && pItem->Sort() == CVLMCommon_Item::SORT_ZUOQI ? dynamic_cast<const CVLMClient_ItemZuoQi*>(pItem)
                                                                          : nullptr;
}
const CVLMClient_ItemEquipHun* SoulOf(const CVLMCommon_Item* pItem) {
  return pItem != nullptr && pItem->Sort() == CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN
             ? dynamic_cast<const CVLMClient_ItemEquipHun*>(pItem)
             : nullptr;
}

struct Grade {
  const wchar_t* text;
  const wchar_t* color;
};
constexpr Grade msc_Grades[4] = {
    {L"优良", L"ff00ff00"}, {L"卓越", L"ff377abe"}, {L"无双", L"ffc66def"}, {L"传奇", L"ffff9600"}};

// Grades count from 1, so grade 1 reads entry 0 of the table; anything outside 1 to 4 gives an
// empty prefix. The dot sits inside the tag and so takes the grade's colour.
std::wstring GradeText(unsigned nGrade, bool bWithDot) {
  if (nGrade < 1 || nGrade > 4) return std::wstring();
  const Grade& g = msc_Grades[nGrade - 1];
  return std::wstring(L"<char Color = ") + g.color + L">" + g.text + (bWithDot ? L"·</char>" : L"</char>");
}

// Stands between the present and the next level in a preview. Its fixed ID 100 stays clear of the
// star images, whose IDs in one title run from 0 to 4 at most.
constexpr const wchar_t* msc_pszStar =
    L"<control Type = smiles DestWidth = 14 DestHeight = 13 Path = \"gui/image/星-方向拼版副本.tga\" ID = 100 SFrame = 0 "
    L"IFS = 0.1 EFrame = 1 OffsetX = 2/>";

// "<char Color = %s Stroke = ff221f0d Font = %s Size = %d>" + body + "</char>".
std::wstring StrokedChar(const std::wstring& strColor, const std::wstring& strFont, int nSize, const std::wstring& strBody) {
  // strBody goes in as markup, unescaped. The callers here pass numbers and fixed words; item
  // names go through MarkupText() instead.
  return L"<char Color = " + strColor + L" Stroke = ff221f0d Font = " + strFont + L" Size = " + N(nSize) + L">" + strBody +
         L"</char>";
}

const CVLMClient_Hero* Hero() { return g_Global.m_pHero; }
}  // namespace

std::wstring CVLMClient_GUI_EquipTip::TipFont() {
  const CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  // The scripts' g_Font: the GUI root keeps its narrow form (its wide form may be empty).
  return MarkupText(!gui.m_strFontW.empty() ? gui.m_strFontW : tzp::Utf8ToWide(gui.m_strFont));
}

std::wstring GetEquipTypeLevelText(const CVLMCommon_Item* pItem, bool bWithDot) {
  const CVLMCommon_ItemEquip* pEquip = EquipOf(pItem);
  if (pEquip == nullptr) return std::wstring();
  const auto* pRow = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(pItem->m_pTableItem);
  // The item's own row is preferred. The lookup by type covers an item that has no row or one of
  // another class, for which the cast gives null.
  if (pRow == nullptr) pRow = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(pItem->m_dwTypeID));
  if (pRow == nullptr) return std::wstring();
  return GradeText(pEquip->GetEquipTypeLevel(pRow, CVLMCommon::m_TableConfig.m_fGoodAttr), bWithDot);
}

std::wstring GetTypeLevelTextByLevel(BYTE byLevel) { return GradeText(byLevel, true); }

std::wstring GetAttrDanText(DWORD dwTypeID, BYTE byIndex, DWORD dwOwnerTypeID) {
  const CVLMCommon_Table_AddAttr* pRow = CVLMCommon::m_AddAttrMgr.Query(dwTypeID);
  // A row has eight values per class, so an index of 8 or more gives no line, just as an unknown
  // type does.
  if (pRow == nullptr || byIndex >= 8) return std::wstring();
  static const wchar_t* const s_Words[5] = {L"力量", L"智力", L"敏捷", L"精神", L"体质"};
  // A type beyond the five words leaves the word empty, but the line with its number is still
  // made.
  const std::wstring word = pRow->m_byType < 5 ? s_Words[pRow->m_byType] : L"";
  // The owner's class indexes the row's per-class columns: a class the row has no column for
  // gives no line.
  const unsigned nClass = CVLMCommon_Item::SubSort(dwOwnerTypeID);
  if (nClass >= CVLMCommon_Table_AddAttr::msc_dwClassCount) return std::wstring();
  return L"<char Color = 0xff00ff00>" + word + L" + " + N(pRow->m_dwAttr[nClass][byIndex]) + L"</char><br Gap = 5/>";
}

std::wstring CVLMClient_ItemEquipHun::GetName() const {
  // Value 0 of a soul is the type ID of the equipment it belongs to. If that type is not in the
  // table, the name is the suffix alone.
  const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0]);
  return (pRow != nullptr ? pRow->m_wstrName : std::wstring()) + L"之魂";
}

// The item is kept as a bare pointer and read again by the later builders, so it must outlive
// them. Sort and table row come from dwTypeID but the name colour from the item's own type, so
// callers have to pass a type that matches the item.
void CVLMClient_GUI_EquipTip::SetItem(CVLMCommon_Item* pItem, DWORD dwTypeID, int nMode, bool bCompare) {
  m_dwTypeID = dwTypeID;
  m_pItem = pItem;
  m_nMode = static_cast<DWORD>(nMode);
  m_bCompare = bCompare ? 1 : 0;
  // IsBind() reads the item, type and mode, so those members must be set before this line.
  m_bBind = IsBind() ? 1 : 0;
  m_nSort = CVLMCommon_Item::Sort(dwTypeID);
  m_pTable = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  // Star IDs of the item shown before would otherwise stay in the list.
  m_vecSparkle.clear();
  if (pItem != nullptr) {
    m_strNameColor = GetItemNameColor(pItem->m_dwTypeID);
    // A mount shows the look of its current level.
    m_pRes = ResRow(pItem->GetResID());
  } else {
    m_strNameColor = GetItemNameColor(dwTypeID);
    // Without an item there is no current level, so a mount is shown with its look at level 0 and
    // not with the table row's resource.
    if (m_nSort == CVLMCommon_Item::SORT_ZUOQI)
      m_pRes = ResRow(GetZuoQiResID(dwTypeID, 0));
    else
      m_pRes = m_pTable != nullptr ? ResRow(m_pTable->m_dwResID) : nullptr;
  }
}

bool CVLMClient_GUI_EquipTip::IsBind() const {
  // An existing item's own flag decides, whatever the mode. The hooks are asked just for a type
  // that has no item yet.
  if (m_pItem != nullptr) return m_pItem->m_byBind != 0;
  switch (m_nMode) {
    case MODE_SHOP: return ms_pfnShopBind != nullptr && ms_pfnShopBind(m_dwTypeID);
    case MODE_AWARD: return ms_pfnTaskAwardBind != nullptr && ms_pfnTaskAwardBind(m_dwTypeID);
    case MODE_NPC_AWARD: return ms_pfnNpcAwardBind != nullptr && ms_pfnNpcAwardBind(m_dwTypeID);
    default: return false;
  }
}

BYTE CVLMClient_GUI_EquipTip::GetMoneyType() const {
  // Outside the shop the kind follows from the binding: 0 for bound, 1 for unbound, the same
  // values that AppendBindAndPrice() uses for a sale.
  if (m_nMode == MODE_SHOP) return ms_pfnShopCurrency != nullptr ? ms_pfnShopCurrency() : 1;
  return IsBind() ? 0 : 1;
}

// Squeezes levels into a number that AppendReclaimStars() completes with stars. Levels 13 to 15
// read as 12 with one to three stars, 16 as a plain 13, 17 to 19 as 13 with one to three stars,
// and 20 or more as 14.
int CVLMClient_GUI_EquipTip::GetReclaimShowLevel(BYTE byLevel) {
  if (byLevel <= 12) return byLevel;
  if (byLevel <= 15) return 12;
  if (byLevel <= 19) return 13;
  return 14;
}

// pNextId carries the image number from one call to the next, so that two sets of stars in one
// text do not share IDs; null starts at 0. In a preview from level 14 the first call uses 0 and 1
// and the second 2 to 4.
void CVLMClient_GUI_EquipTip::AppendReclaimStars(std::wstring& strText, BYTE byLevel, BYTE* pNextId) {
  int nStars = 0;
  // Levels 16 and 20 match neither range and get no star, because GetReclaimShowLevel() moves to
  // the next number there.
  if (byLevel >= 13 && byLevel <= 15) nStars = byLevel - 12;
  if (byLevel >= 17 && byLevel <= 19) nStars = byLevel - 16;
  BYTE byLocal = 0;
  if (pNextId == nullptr) pNextId = &byLocal;
  for (int i = 0; i < nStars; ++i) {
    strText += L"<control Type = image ID = " + N(*pNextId) +
               L" Left = 28 Right = 40 Top = 0 Bottom = 12 DestWidth = 13 DestHeight = 13 Path = "
               L"\"gui/image/星-方向拼版副本.tga\" HV = 0/>";
    // Each title build adds its IDs here, and SetItem() empties the list, so call SetItem() ahead
    // of every rebuild.
    m_vecSparkle.push_back(*pNextId);
    ++*pNextId;
  }
}

bool CVLMClient_GUI_EquipTip::IsReclaimPreview() const {
  const CVLMCommon_ItemEquip* pEquip = EquipOf(m_pItem);
  // Level 20 is the last one, so there is no next level to preview. The compare tip shows its item
  // plainly even in this mode.
  return m_nMode == MODE_RECLAIM_PREVIEW && m_bCompare == 0 && pEquip != nullptr && pEquip->m_byReclaimLevel < 20;
}

bool CVLMClient_GUI_EquipTip::IsZuoQiPreview() const {
  const CVLMClient_ItemZuoQi* pZuoQi = ZuoQiOf(m_pItem);
  // Level 5 still passes here, but TitleMarkup() excludes it and shows it plainly.
  return m_nMode == MODE_ZUOQI_PREVIEW && m_bCompare == 0 && pZuoQi != nullptr && pZuoQi->m_byQiangHuaLevel <= 5;
}

// Joins the compare heading, grade, name and level into one centred text. byTypeLevel matters just
// for equipment without an item; with an item the grade is worked out from the item itself. An
// unknown type gives an empty string, on which BuildTitle() stops.
std::wstring CVLMClient_GUI_EquipTip::TitleMarkup(BYTE byTypeLevel) {
  if (m_pTable == nullptr) return std::wstring();
  const std::wstring& color = m_strNameColor;
  const std::wstring font = TipFont();
  const int size = g_Global.m_GUI_Mgr.GetClientFontSize(VN_TIPTOPTEXT);
  std::wstring text = L"<Root><div Algin = Center Stroke = ff221f0d>";
  if (m_bCompare != 0) text += StrokedChar(color, font, size, L"当前装备") + L"<br Gap = 0/>";
  std::wstring name = m_pTable->m_wstrName;
  // A soul's table name is replaced by the name of its equipment plus a suffix.
  if (const CVLMClient_ItemEquipHun* pSoul = SoulOf(m_pItem)) name = pSoul->GetName();
  const std::wstring wrapped =
      L"<char Color = " + color + L" Font = " + font + L" Size = " + N(size) + L">" + MarkupText(name) + L"</char>";
  if (m_nSort == CVLMCommon_Item::SORT_EQUIP && m_pItem != nullptr) {
    text += GetEquipTypeLevelText(m_pItem, true) + wrapped;
    const CVLMCommon_ItemEquip* pEquip = EquipOf(m_pItem);
    // A level from the wire beyond the highest shown one reads as the highest.
    const BYTE level = pEquip != nullptr ? std::min<BYTE>(pEquip->m_byReclaimLevel, 20) : 0;
    BYTE nextId = 0;
    // The test uses the item's level before it is cut to 20, so inside this branch level + 1 is at
    // most 20. From level 15 the title reads +12 with three stars, the moving star, then 13
    // without stars, as the next level is 16.
    if (IsReclaimPreview()) {
      text += L"<br Gap = 0 />" + StrokedChar(color, font, size, L"+" + N(GetReclaimShowLevel(level)));
      AppendReclaimStars(text, level, &nextId);
      text += msc_pszStar;
      text += StrokedChar(color, font, size, N(GetReclaimShowLevel(static_cast<BYTE>(level + 1))));
      AppendReclaimStars(text, static_cast<BYTE>(level + 1), &nextId);
    } else if (level != 0) {
      // Level 18 reads (+13) followed by two stars; level 0 adds nothing.
      text += StrokedChar(color, font, size, L"(+" + N(GetReclaimShowLevel(level)) + L")");
      AppendReclaimStars(text, level, &nextId);
    }
  } else if (m_nSort == CVLMCommon_Item::SORT_EQUIP) {
    // A grade of 5 asks for no prefix. Other values outside 1 to 4 come out empty as well, through
    // GradeText().
    text += (byTypeLevel == 5 ? std::wstring() : GetTypeLevelTextByLevel(byTypeLevel)) + wrapped;
  } else {
    text += wrapped;
  }
  if (const CVLMClient_ItemZuoQi* pZuoQi = ZuoQiOf(m_pItem)) {
    const int level = pZuoQi->m_byQiangHuaLevel;
    // At level 5 there is no next level, so the preview falls through to the plain (+5).
    if (IsZuoQiPreview() && level != 5) {
      text += StrokedChar(color, font, size, L"(+" + N(level));
      text += msc_pszStar;
      text += StrokedChar(color, font, size, N(level + 1) + L")");
    } else if (level != 0) {
      text += StrokedChar(color, font, size, L"(+" + N(level) + L")");
    }
  }
  text += L"</div></Root>";
  return text;
}

void CVLMClient_GUI_EquipTip::BuildTitle(CRXGUI_Cooking* pText, BYTE byTypeLevel) {
  const std::wstring markup = TitleMarkup(byTypeLevel);
  // The markup is built before this check, so even with a null control the star IDs have been
  // added to m_vecSparkle.
  if (pText == nullptr || markup.empty()) return;
  pText->SetXML(markup.c_str(), 0, 0, 0);
  // The height is that of the markup just loaded, so SetXML() has to come first.
  pText->SetClip(0, 0, pText->Width(), pText->GetXMLHeight() + 1);
  pText->Show(1);
  // SetIcon() writes the same member, so whichever of the two runs last decides the value.
  m_nHeight = static_cast<int>(pText->Height());
  PlayStarEffects(pText, nullptr, m_TitleStarEffect, 0, 0);
}

std::wstring CVLMClient_GUI_EquipTip::RequirementsMarkup() const {
  if (m_pTable == nullptr) return std::wstring();
  std::wstring text = L"<Root><div Algin = Left Stroke = ff221f0d>";
  // The ID line needs both: a GM level and the switch turned on.
  if (CVLMCommon_User::IsGM(static_cast<uint32_t>(g_Global.m_nGMLevel)) && ms_bGMShowID) {
    if (m_pItem != nullptr)
      text += L"<char Color = ffff0000> TypeID:" + N(m_pItem->m_dwTypeID) + L" ID:" + N(m_pItem->m_dwID) +
              L"</char><br Gap = 0/>";
    else
      text += L"<char Color = ffff0000> TypeID:" + N(m_pTable->m_dwTypeID) + L"</char><br Gap = 0/>";
  }
  const CVLMClient_Hero* pHero = Hero();
  // Without a hero the level counts as 0, so any level requirement above 0 is shown in red.
  const int heroLevel = pHero != nullptr ? const_cast<CVLMClient_Hero*>(pHero)->GetLevel() : 0;
  const DWORD heroType = pHero != nullptr ? const_cast<CVLMClient_Hero*>(pHero)->GetTypeID() : 0;
  const DWORD heroClass = CVLMCommon_Item::SubSort(heroType);
  const bool heroMale = CVLMCommon_Player::GetSex(heroType) == 1;
  // The level and class lines of a row; bRed0x: the "0xffff0000" red form.
  auto levelLine = [&](const CVLMCommon_Table_Item* pRow, bool bRed0x) {
    // A hero exactly at the required level meets it.
    const bool low = heroLevel < pRow->m_wLevel;
    const wchar_t* color = low ? (bRed0x ? L"0xffff0000" : L"ffff0000") : L"ffceba8c";
    text += std::wstring(L"<char Color = ") + color + L"> 等级:" + N(pRow->m_wLevel) + L"</char><br Gap = 0/>";
  };
  auto classLine = [&](const CVLMCommon_Table_Item* pRow, bool bRed0x) {
    // A row open to any class gets no class line.
    if (pRow->m_byClass == CVLMCommon_Table_Item::msc_byClassAny) return;
    const bool own = pRow->m_byClass == heroClass;
    const wchar_t* color = own ? L"ffceba8c" : (bRed0x ? L"0xffff0000" : L"ffff0000");
    text += std::wstring(L"<char Color = ") + color + L"> 职业:" + MarkupText(GetFactionName(pRow->m_byClass)) +
            L"</char><br Gap = 0/>";
  };
  switch (CVLMCommon_Item::Sort(m_dwTypeID)) {
    case CVLMCommon_Item::SORT_EXPEND:
    case CVLMCommon_Item::SORT_CAILIAO:
      // For consumables and materials level 0 means no requirement and no line; equipment prints
      // its level even when it is 0.
      if (m_pTable->m_wLevel != 0) levelLine(m_pTable, true);
      break;
    case CVLMCommon_Item::SORT_EQUIP: {
      levelLine(m_pTable, false);
      classLine(m_pTable, false);
      // Sub-sorts 41, 42 and 43 show a sex line in place of durability: 41 fits both, 42 is for
      // men and 43 for women, with the word in red if the hero does not fit.
      const BYTE sub = CVLMCommon_Item::SubSort(m_dwTypeID);
      if (sub == 41) {
        text += L"<char Color = ffceba8c> 性别:通用</char><br Gap = 0/>";
      } else if (sub == 42) {
        text += L"<char Color = ffceba8c> 性别:</char>";
        text += heroMale ? L"<char Color = ffceba8c>男</char><br Gap = 0/>" : L"<char Color = ffff0000>男</char><br Gap = 0/>";
      } else if (sub == 43) {
        text += L"<char Color = ffceba8c> 性别:</char>";
        text += heroMale ? L"<char Color = ffff0000>女</char><br Gap = 0/>" : L"<char Color = ffceba8c>女</char><br Gap = 0/>";
      } else {
        const auto* pEquipRow = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(m_pTable);
        const unsigned max = pEquipRow != nullptr ? pEquipRow->m_wNaiJiuMax : 0;
        const CVLMCommon_ItemEquip* pEquip = EquipOf(m_pItem);
        // Without an item the piece is shown as unused, current equal to maximum. A current value
        // of 0 turns the line red.
        const unsigned cur = pEquip != nullptr ? pEquip->GetShowNaiJiu() : max;
        text += std::wstring(L"<char Color = ") + (cur != 0 ? L"ffceba8c" : L"ffff0000") + L"> 耐久:" + N(cur) + L"/" +
                N(max) + L"</char><br Gap = 0/>";
      }
      break;
    }
    case CVLMCommon_Item::SORT_ZUOQI: {
      levelLine(m_pTable, true);
      classLine(m_pTable, true);
      const CVLMCommon_Table_ItemZuoQi::LEVEL* pLevel = nullptr;
      if (const CVLMClient_ItemZuoQi* pZuoQi = ZuoQiOf(m_pItem)) pLevel = pZuoQi->GetLevelRecord();
      // A mount with no item, or with no record for its level, falls back to the first record of
      // the table row.
      if (pLevel == nullptr)
        if (const auto* pRow = dynamic_cast<const CVLMCommon_Table_ItemZuoQi*>(m_pTable)) pLevel = &pRow->m_Levels[0];
      // The value is a fraction: 0.25 reads as 25%. The cast cuts off anything below a whole
      // percent.
      if (pLevel != nullptr)
        text += L"<char Color = ffceba8c> 提高移动速度" + N(static_cast<long long>(pLevel->fChance2 * 100.0f)) +
                L"%</char><br Gap = 0/>";
      break;
    }
    case CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN:
      // A soul has the level and class limits of the equipment named by its value 0, so that row
      // is checked. Without an item there is no such value and no line appears.
      if (const CVLMClient_ItemEquipHun* pSoul = SoulOf(m_pItem)) {
        if (const CVLMCommon_Table_Item* pRow =
                CVLMCommon::m_TableItemMgr.Query(pSoul->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0])) {
          levelLine(pRow, true);
          classLine(pRow, true);
        }
      }
      break;
    default: break;
  }
  text += L"</div></Root>";
  return text;
}

void CVLMClient_GUI_EquipTip::BuildRequirements(CRXGUI_Cooking* pText) {
  const std::wstring markup = RequirementsMarkup();
  if (pText == nullptr || markup.empty()) return;
  pText->SetXML(markup.c_str(), 0, 0, 0);
  // As in BuildTitle(), the clip needs the height of the loaded markup, but m_nHeight is left
  // alone here.
  pText->SetClip(0, 0, pText->Width(), pText->GetXMLHeight());
  pText->Show(1);
}

void CVLMClient_GUI_EquipTip::SetIcon(CRXGUI_ImageList* pIcon) {
  if (pIcon == nullptr) return;
  const CVLMClient_Table_ItemRes* pRes = m_pRes;
  // A soul borrows the icon of its equipment; if that type has no row, pRes becomes null and the
  // icon stays hidden.
  if (const CVLMClient_ItemEquipHun* pSoul = SoulOf(m_pItem)) {
    const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(pSoul->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0]);
    pRes = pRow != nullptr ? ResRow(pRow->m_dwResID) : nullptr;
  }
  // Read before Release(), so that the new image is created under the same ID whatever Release()
  // does to the member.
  const WORD id = pIcon->m_wID;
  pIcon->Release();
  pIcon->Show(0);
  // The control was hidden above and is shown again only when there is a resource row and the
  // image could be created. The table's icon index is doubled: index 3 asks for image 6.
  if (pRes != nullptr &&
      pIcon->Create(pRes->m_strIcon.c_str(), 64, 64, 64, 64, static_cast<DWORD>(2 * pRes->m_nIconIndex), id,
                    static_cast<DWORD>(reinterpret_cast<uintptr_t>(g_Global.m_hWnd))) != 0)
    pIcon->Show(1);
  // The bottom edge of the icon, not just its height, which replaces the height left by
  // BuildTitle(). It is set even when no icon is shown.
  m_nHeight = static_cast<int>(pIcon->m_nY + static_cast<long>(pIcon->Height()));
}

// Ends in one of three ways: a type that cannot be sold gets a single line, a tip outside the shop
// gets trade and binding notes with the sale price, and shop goods get the purchase price. It
// relies on m_bBind from SetItem().
void CVLMClient_GUI_EquipTip::AppendBindAndPrice(std::wstring& strText) const {
  if (!CVLMCommon_Item::CanSell2NPC(m_dwTypeID)) {
    strText += L"<br Gap = 5/><char Stroke = ff221f0d>不可出售！</char><br Gap = 0/>";
    return;
  }
  const bool bound = m_bBind != 0;
  // In the shop, a compare tip shows a piece the hero already has, so it gets the sale price and
  // not the purchase price.
  if (m_nMode != MODE_SHOP || m_bCompare != 0) {
    if (!CVLMCommon_Item::CanTrade(m_dwTypeID))
      strText += L"<br Gap = 5/><char Color = ffff6500 Stroke = ff221f0d>不可交易</char><br Gap = 0/>";
    else if (bound) {
      // An award that is bound gets no binding line here, but its price is still shown in the
      // bound kind of money.
      if (m_nMode != MODE_AWARD) strText += L"<br Gap = 5/><char Color = ffff6500 Stroke = ff221f0d>已绑定</char><br Gap = 0/>";
    } else if (m_nMode == MODE_OWN && IsBindOnEquip(m_dwTypeID) != 0)
      strText += L"<br Gap = 5/><char Color = ffff6500 Stroke = ff221f0d>装备后绑定</char><br Gap = 0/>";
    const std::wstring money =
        CVLMClient_Hero::FormatMoneyXML(bound ? 0 : 1, CVLMCommon_Item::GetSellMoney(m_dwTypeID), L"ffffffff", L"ff1c1c1c");
    // Buyback changes the label alone; the amount is the sale price in both cases.
    strText += (m_nMode == MODE_BUYBACK ? L"<br Gap = 5/><char Stroke = ff221f0d>回购价格:"
                                        : L"<br Gap = 5/><char Stroke = ff221f0d>出售单价:") +
               money + L"</char><br Gap = 0/>";
    return;
  }
  // Added before the early return below, so goods priced in items still show that they will be
  // bound.
  if (bound) strText += L"<br Gap = 5/><char Color = ffff6500>购买后绑定</char><br Gap = 0/>";
  const BYTE kind = GetMoneyType();
  if (kind == 4 || kind == 255) return;  // priced in items: the shop's goods entry is not kept here
  strText += L"<br Gap = 5/><char>购买价格:" +
             CVLMClient_Hero::FormatMoneyXML(kind, CVLMCommon_Item::GetBuyMoney(m_dwTypeID), L"ffffffff", L"ff1c1c1c") +
             L"</char><br Gap = 0/>";
}

// Names a type by its sort, and for sort 6 also by its sub-sort, where an unlisted one such as 7
// gets the general word for materials. Other unlisted sorts give an empty string, so callers must
// cope with one.
std::wstring CVLMClient_GUI_EquipTip::GetSortName(DWORD dwTypeID) {
  switch (CVLMCommon_Item::Sort(dwTypeID)) {
    case 3: return L"消耗品";
    case 4: return L"任务物品";
    case 5: return L"装备";
    case 6:
      switch (CVLMCommon_Item::SubSort(dwTypeID)) {
        case 1: return L"宝石";
        case 2: return L"矿石";
        case 3: return L"复活材料";
        case 4: return L"宝物";
        case 5: return L"活动材料";
        case 6: return L"兑换材料";
        case 8: return L"经验丹";
        case 11: return L"丹药";
        default: return L"材料";
      }
    case 8: return L"装备魂魄";
    case 9: return L"图纸";
    case 10: return L"神器";
    default: return std::wstring();
  }
}
