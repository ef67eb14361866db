// The description body of an item tip: the head by item sort (consumables with their recipe
// or pill lines, blueprints with their materials, the other sorts with their sort word), the
// equipment pieces (base, plus, suit, reclaim unlocks, blessing, life, spirit seals, bind and
// price, remodel state), the tail (time left), the spirit-seal texts and the game master's
// star column.
//
// Item values may come from the wire (another player's items): every index taken from an
// item or a table is held against its array, and every text from a table or an item goes
// into the markup escaped.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "RXGUI_Container.h"
#include "RXGUI_Cooking.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Util.h"
#include "VLMClient_WatchSoul.h"
#include "VLMClient_YuanShen.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_Table_AddAttr.h"
#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemExpend.h"
#include "VLMCommon_Table_ItemHeCheng.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemTuZhi.h"
#include "VLMCommon_Table_ShangCheng.h"
#include "VLMCommon_Table_SuitEquip.h"
#include "VLMCommon_User.h"

// Builds the body of an item tip as rich-text markup from the members that describe the current
// item. BuildDescription picks a head by item sort, adds price lines and time left, closes the
// document and passes it to LayOut, which records the piece and lays it out when there is a text
// control. Equipment lays out two pieces of its own first, because their measured heights position
// the star column. Seal texts come after the last piece, since their containers exist only once it
// is laid out. The function pointers start null, and their users fall back to table prices or
// leave that part out.
DWORD (*CVLMClient_GUI_EquipTip::ms_pfnShopBuyPrice)(DWORD) = nullptr;
DWORD (*CVLMClient_GUI_EquipTip::ms_pfnBlessing)(DWORD) = nullptr;
BYTE (*CVLMClient_GUI_EquipTip::ms_pfnSealRow)(BYTE) = nullptr;
// A null name or attribute function only blanks its part of a seal's text. Whether seals appear at
// all depends on ms_pfnSealRow and the worn item.
std::wstring (*CVLMClient_GUI_EquipTip::ms_pfnSealName)(WORD) = nullptr;
std::wstring (*CVLMClient_GUI_EquipTip::ms_pfnSealAttr)(BYTE, WORD, WORD) = nullptr;

namespace itemtip_desc {
using vlm_markup::MarkupText;

std::wstring Dn(long long v) { return std::to_wstring(v); }

// Leaves both the div and the Root open, so whoever starts a piece with it must append the two
// closing tags before LayOut.
constexpr const wchar_t* kOpen = L"<Root><div Algin = Left Stroke = ff221f0d>";
constexpr const wchar_t* kT6 = L"\t\t\t\t\t\t ";
constexpr const wchar_t* kT4 = L"\t\t\t\t ";
constexpr const wchar_t* kStarPath = L"\"gui/image/星-方向拼版副本.tga\"";
// Stands between the current value and the next level's value in a reclaim preview.
constexpr const wchar_t* kAnimatedStar =
    L"<control Type = smiles DestWidth = 14 DestHeight = 13 Path = \"gui/image/星-方向拼版副本.tga\" ID = 100 SFrame = 0 "
    L"IFS = 0.1 EFrame = 1 OffsetX = 2/>";
// Fashion equipment whose maximum durability equals this value gets the line of text row 7100
// after its plus attributes.
constexpr DWORD kFashionDurability = 9999;
constexpr DWORD kTextPermanent = 7100;
constexpr BYTE kSubSortRecipe = 17;
constexpr BYTE kSubSortPill = 19;
constexpr int kSealEntries = 6;     // a grid row
// SealRow rejects any row number from here up, which also covers the 255 that means no row.
constexpr int kSealRows = 10;       // rows of the grid
constexpr int kSealContainers = 3;  // two seals each
// Two bytes of id, three kinds, one kept byte and three two-byte values: 2 + 3 + 1 + 6 = 12.
constexpr size_t kSealEntrySize = 12;

// The game master's view: a game-master account with the id switch on.
bool GMView() {
  return CVLMClient_GUI_EquipTip::ms_bGMShowID && CVLMCommon_User::IsGM(static_cast<uint32_t>(g_Global.m_nGMLevel));
}

// Fashion-like equipment: the mask and the costumes.
bool IsFashionEquip(DWORD dwTypeID) {
  const BYTE sub = CVLMCommon_Item::SubSort(dwTypeID);
  return sub == 2 || (sub >= 41 && sub <= 43);
}

const CVLMCommon_ItemEquip* EquipPart(const CVLMCommon_Item* pItem) {
  // The sort is tested as well as the class, so an object of another sort yields null and callers
  // treat it like a type without an instance.
  return pItem != nullptr && pItem->Sort() == CVLMCommon_Item::SORT_EQUIP ? dynamic_cast<const CVLMCommon_ItemEquip*>(pItem)
                                                                          : nullptr;
}

const CVLMCommon_Table_ItemEquip* EquipRow(DWORD dwTypeID) {
  // The cast turns both a missing row and a row of another sort into null, so callers need a
  // single test.
  return dynamic_cast<const CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(dwTypeID));
}

// The escaped table name of a type (empty without a row).
std::wstring ItemName(DWORD dwTypeID) {
  const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  return pRow != nullptr ? MarkupText(pRow->m_wstrName) : std::wstring();
}

DWORD BagCount(DWORD dwTypeID) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Type 0 counts as none in the bag, which lets the recipe code pass a substitute id without
  // checking that the recipe has one.
  return pHero != nullptr && dwTypeID != 0 ? pHero->m_Bag.GetItemCount(dwTypeID) : 0;
}

std::wstring Money(BYTE byCurrency, uint64_t qwAmount) {
  return CVLMClient_Hero::FormatMoneyXML(byCurrency, qwAmount, L"ffffffff", L"ff1c1c1c");
}

// The lines of a reclaim unlock level: its label and the texts of both groups.
struct Unlock {
  // The level as stored on the item. The label carries the number the player sees, so stored level
  // 16 reads [+13] and 20 reads [+14].
  BYTE byLevel;
  const wchar_t* pszLabel;
  // Used for weapon-like pieces as IsGongJiGroup decides, pszOther for the rest. The value is
  // appended after the text, not formatted into it.
  const wchar_t* pszAttack;  // %d: the row's value
  const wchar_t* pszOther;
  const wchar_t* pszGrey;    // the grey colour of the level's lines
};
// Entry i belongs to column i of the row's m_dwReclaimValue, and the levels must rise, because the
// unlock list stops at the last filled column.
constexpr Unlock kUnlocks[CVLMCommon_ItemEquip::msc_dwGaiZaoColumn] = {
    {4, L"[+4]   ", L"提高命中", L"提高所有防御", L"ffaaaaaa"},
    {8, L"[+8]   ", L"提高攻击", L"生命上限+", L"0xffaaaaaa"},
    {10, L"[+10] ", L"提高暴击", L"提高闪避", L"0xffaaaaaa"},
    {12, L"[+12] ", L"全属性", L"全属性+", L"0xffaaaaaa"},
    {16, L"[+13] ", L"忽视目标防御", L"忽视目标攻击+", L"0xffaaaaaa"},
    {20, L"[+14] ", L"技能伤害增加", L"生命上限+", L"0xffaaaaaa"},
};

// Indexed by plus attribute number, the same index as m_wPlusAttr, m_wPlusAttrReclaim and the
// row's m_PlusAttr. Reordering it would put the wrong word before a value.
constexpr const wchar_t* kPlusFormats[CVLMCommon_ItemEquip::msc_dwPlusAttrCount] = {
    L"提高攻击", L"提高物防", L"提高魔防", L"提高命中", L"提高闪避", L"提高生命上限", L"提高魔法上限",
    L"力量+",    L"敏捷+",    L"智力+",    L"精神+",    L"体质+",    L"全属性+",      L"提高暴击"};

}  // namespace itemtip_desc

using namespace itemtip_desc;

// ---- Free functions.

std::wstring GetPlusAttrText(CVLMCommon_Item* pItem, DWORD dwTypeID, BYTE byAttr, bool bPreview) {
  // This check guards every array indexed by byAttr below.
  if (byAttr >= CVLMCommon_ItemEquip::msc_dwPlusAttrCount) return std::wstring();
  auto* pEquip = pItem != nullptr && pItem->Sort() == CVLMCommon_Item::SORT_EQUIP ? dynamic_cast<CVLMCommon_ItemEquip*>(pItem)
                                                                                  : nullptr;
  long long value = 0, bonus = 0;
  // The next level's bonuses start at 0: the reclaim rule may leave any of them unset.
  uint16_t next[CVLMCommon_ItemEquip::msc_dwPlusAttrCount] = {};
  const CVLMCommon_Table_ItemEquip* pRow = EquipRow(pEquip != nullptr ? pItem->m_dwTypeID : dwTypeID);
  if (pEquip != nullptr) {
    value = pEquip->m_wPlusAttr[byAttr];
    bonus = pEquip->m_wPlusAttrReclaim[byAttr];
    // The level is held at 19 before adding one, so the rule is asked for level 20 at most, even
    // if the item carries a higher level.
    if (bPreview)
      pEquip->CalReclaimPlusAttr(pItem->SubSort(), static_cast<uint8_t>(std::min<int>(pEquip->m_byReclaimLevel, 19) + 1),
                                 next);
  } else if (pItem == nullptr && pRow != nullptr && pRow->m_PlusAttr[byAttr].wBiChu != 0) {
    // Only a bare type gets here. An item that was given but is not equipment keeps value 0 and
    // yields an empty text.
    value = pRow->m_PlusAttr[byAttr].wMin;
  }
  std::wstring text;
  if (value != 0) {
    text = kPlusFormats[byAttr] + Dn(value);
    if (GMView()) {
      long long percent = 0;
      if (pRow != nullptr) {
        const long long lo = pRow->m_PlusAttr[byAttr].wMin, hi = pRow->m_PlusAttr[byAttr].wMax;
        // Position within the table range, truncated: with a range of 10 to 30, a value of 25
        // gives 15 * 100 / 20 = 75. A range of one value stays at 0 and avoids dividing by zero.
        if (hi != lo) percent = (value - lo) * 100 / (hi - lo);
      }
      text += L"[" + Dn(percent) + L"%]";
    }
  }
  if (bonus != 0) {
    // Closes the char element the caller opened and starts a green one, which the caller's own
    // closing tag then ends. The returned text is therefore only well formed inside a char
    // element.
    text += L"</char><char Color = ff00ff00>(+" + Dn(bonus) + L")";
    if (bPreview)
      text += L"</char><control Type = smiles DestWidth = 14 DestHeight = 13 Path = \"gui/image/星-方向拼版副本.tga\" ID = 100 "
              L"SFrame = 0 IFS = 0.1 EFrame = 1/><char Color = ff00ff00>(+" +
              Dn(next[byAttr]) + L")";
  }
  return text;
}

// ---- The star column.

std::wstring CVLMClient_GUI_EquipTip::BuildStarRow(BYTE byAttr, DWORD dwValue, BYTE byFirstID) {
  if (byAttr >= CVLMCommon_ItemEquip::msc_dwPlusAttrCount) return std::wstring();
  const CVLMCommon_Table_ItemEquip* pRow = nullptr;
  if (m_nSort == CVLMCommon_Item::SORT_EQUIP) {
    // The instance's own table row wins over the tip's, which serves types shown without an
    // instance.
    pRow = m_pItem != nullptr ? dynamic_cast<const CVLMCommon_Table_ItemEquip*>(m_pItem->m_pTableItem) : nullptr;
    if (pRow == nullptr) pRow = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(m_pTable);
  } else if (m_nSort == CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN) {
    if (const auto* pSoul = dynamic_cast<const CVLMClient_ItemEquipHun*>(m_pItem))
      pRow = EquipRow(pSoul->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0]);
  }
  if (pRow == nullptr) return std::wstring();
  const uint64_t max = pRow->m_PlusAttr[byAttr].wMax;
  // A row without a maximum rates nothing.
  if (max == 0) return std::wstring();
  // The rating runs in fifteenths of the maximum, three units to a star. With a maximum of 10, a
  // value of 7 gives 105 / 10 = 10 units: three stars of three units, one of one unit and one
  // empty. The product is 64-bit so that a large value cannot overflow.
  uint64_t units = static_cast<uint64_t>(dwValue) * 15u / max;
  // Even the smallest value shows part of a star.
  if (units == 0) units = 1;
  // First ids 30, 40 and 50 map to rows 0, 1 and 2, the three that have a full-row effect. Lower
  // ids give -1 and later rows give 3 or more, and neither sets a flag.
  const int row = byFirstID >= 30 ? (byFirstID - 30) / 10 : -1;
  const bool complete = units >= 15;
  if (complete && row >= 0 && row < 3) m_bFullStar[row] = 1;
  std::wstring text;
  for (int i = 0; i < 5; ++i) {
    const int id = byFirstID + i;
    // The columns of the empty star in the shared texture, kept when no units are left for this
    // image.
    int left = 54, right = 66;
    if (units >= 3) {
      left = 28, right = 40;
      units -= 3;
      // Only stars that used three units sparkle, and only in an incomplete row, since a complete
      // one is marked for the full-row effect instead. A star of two units draws the same image
      // but is not queued.
      if (!complete) m_vecSparkle.push_back(static_cast<BYTE>(id));
    } else if (units == 2) {
      left = 28, right = 40;
      units -= 2;
    } else if (units == 1) {
      left = 41, right = 53;
      units -= 1;
    }
    text += L"<control Type = image ID = " + Dn(id) + L" Left = " + Dn(left) + L" Right = " + Dn(right) +
            L" Top = 0 Bottom = 12 DestWidth = 13 DestHeight = 13 Path = " + kStarPath + L" HV = 0/>";
  }
  return text;
}

void CVLMClient_GUI_EquipTip::PlayStarEffects(CRXGUI_Cooking* pText, CVLMClient_GUIEffect* pFullEffects,
                                              CVLMClient_GUIEffect* pSparkleEffects, int x, int y) {
  // Each sparkle needs its own effect object, so ids queued beyond the twelfth are dropped.
  const size_t count = std::min(m_vecSparkle.size(), msc_nStarEffects);
  for (size_t n = 0; n < count && pText != nullptr && pSparkleEffects != nullptr; ++n) {
    CRXGUI_Control* pImage = pText->Query(m_vecSparkle[n]);
    // A queued id may have no image in this text; its effect slot is then left as it was.
    if (pImage == nullptr) continue;
    pSparkleEffects[n].Play(29, pImage, 0, 1);
    pSparkleEffects[n].SetOffset(static_cast<float>(pText->m_nX), static_cast<float>(pText->m_nY - 1));
  }
  // Emptied even when there was no text to play on, so that old ids do not reach the next tip.
  m_vecSparkle.clear();
  if (pFullEffects == nullptr) return;
  for (int r = 0; r < 3; ++r) {
    const WORD first = static_cast<WORD>(30 + 10 * r);
    if (m_bFullStar[r] == 0 || pText == nullptr) {
      // Stops what an earlier item may have left running on this row.
      pFullEffects[r].Stop();
      continue;
    }
    // The effect is attached to the row's first image and replaces all five, which are hidden
    // below. Ids run from 30 + 10 * r, matching the first ids BuildDescription gives its rows.
    pFullEffects[r].Play(28, pText->Query(first), 0, 0);
    pFullEffects[r].SetOffset(static_cast<float>(x + 6), static_cast<float>(y + pText->m_nY));
    for (WORD id = first; id < first + 5; ++id)
      if (CRXGUI_Control* pImage = pText->Query(id)) pImage->Show(0);
  }
}

// ---- The description.

void CVLMClient_GUI_EquipTip::LayOut(CRXGUI_Cooking* pText, const std::wstring& strPiece) {
  // Recorded before the null test, so the markup can be read back without any control.
  m_vecDesc.push_back(strPiece);
  if (pText != nullptr) pText->SetXML(strPiece.c_str(), 1, 0, 0);
}

void CVLMClient_GUI_EquipTip::AppendPricePart(std::wstring& H, bool bPriceView, bool bBlueprint) const {
  const bool compareWindow = m_wID != msc_wMainID;
  // A comparison window shows the usual bind and price lines even in stall and mall modes, except
  // for blueprints, which follow the view mode alone.
  if (bBlueprint ? bPriceView : (bPriceView || compareWindow)) {
    if (m_nSort == CVLMCommon_Item::SORT_EXPEND && m_nMode == MODE_DAN) return;
    AppendBindAndPrice(H);
    return;
  }
  if (m_nMode == MODE_MALL) {
    if (const CVLMCommon_Table_ShangCheng* pMall = CVLMCommon::m_TableShangChengMgr.GetDataByItemTypeID(m_dwTypeID)) {
      // An entry without the bind flag gets an extra line about crafting in front of the same
      // bound-after-purchase notice. A type with no mall entry gets only the price.
      if (!pMall->m_bBind)
        H += L"<br Gap = 5/><char Color = ffff6500 Stroke = ff221f0d>可合成不绑定的紫装</char><br Gap = 0/><char Color = "
             L"ffff6500 Stroke = ff221f0d>购买后绑定</char><br Gap = 0/>";
      else if (m_nSort == CVLMCommon_Item::SORT_EXPEND)
        H += L"<br Gap = 5/><char Color = ffff6500 Stroke = ff221f0d>购买后绑定</char><br Gap = 0/>";
      else
        H += L"<br Gap = 5/><char Color = ffff6500 Stroke = ff221f0d>购买后绑定</char>";
    }
    H += L"<br Gap = 5/><char>商城售价:" + Money(3, m_dwShowPrice) + L"</char><br Gap = 0/>";
    return;
  }
  H += L"<br Gap = 5/><char>摆摊单价:" + Money(1, m_dwShowPrice) + L"</char><br Gap = 0/>";
}

void CVLMClient_GUI_EquipTip::BuildExpendHead(std::wstring& H) const {
  const std::wstring sort = GetSortName(m_dwTypeID);
  const std::wstring desc = m_pRes != nullptr ? MarkupText(m_pRes->m_wstrText2) : std::wstring();
  const BYTE sub = CVLMCommon_Item::SubSort(m_dwTypeID);
  // Opens the document and leaves it open: sort word, description, then the extra lines.
  // BuildDescription closes it after the price and time lines.
  auto headA = [&](const std::wstring& extra) {
    H += std::wstring(kOpen) + L"<char Color = ffceba8c>" + sort + L"</char>" + kT6 + L"<br Gap = 5/>" + kT6 +
         L"<char Color = ffffba10>" + desc + L"</char>" + kT6 + L"<br Gap = 5/>" + extra;
  };
  if (sub == kSubSortRecipe) {
    std::wstring extra;
    const auto* pExpend = dynamic_cast<const CVLMCommon_Table_ItemExpend*>(m_pTable);
    const CVLMCommon_Table_ItemHeCheng* pRecipe =
        pExpend != nullptr ? CVLMCommon::m_ItemHeChengMgr.Query(pExpend->GetParam(0)) : nullptr;
    // The recipe id is the row's first parameter. If the row or recipe is missing, the head
    // appears without materials.
    if (pRecipe != nullptr) {
      // The substitute covers what the bag lacks, material by material, while it lasts.
      uint64_t spare = BagCount(pRecipe->m_dwTiDaiItemTypeID);
      for (const auto& need : pRecipe->m_NeedItems) {
        const uint64_t have = BagCount(need.first), count = need.second;
        const wchar_t* color = L"ffff0000";
        uint64_t shown = count;
        if (have >= count) {
          color = L"ff00ff00";
        } else if (spare != 0 && spare >= count - have) {
          color = L"ff377abe";
          spare -= count - have;
        } else {
          // The spare units do not cover the gap here, so the sum stays below the needed count.
          shown = have + spare;
          spare = 0;
        }
        extra += std::wstring(L"<br Gap = 0/><char Color = ") + color + L">需要" + ItemName(need.first) + L" " +
                 Dn(static_cast<long long>(shown)) + L"/" + Dn(static_cast<long long>(count)) + L"</char>";
      }
    }
    headA(extra);
    return;
  }
  if (sub == kSubSortPill) {
    std::wstring line;
    CVLMClient_Hero* pHero = g_Global.m_pHero;
    if (m_nMode == MODE_DAN) {
      // Pill mode names the pill by the index set on the tip, for the hero's own type. The watch
      // mode below does the same for the watched soul's type, and writes no line when there is no
      // such soul.
      line = GetAttrDanText(m_dwTypeID, m_byDanIndex, pHero != nullptr ? pHero->GetTypeID() : 0);
    } else if (m_nMode == MODE_DAN_WATCH) {
      CVLMClient_WatchSoul::CSoul* pSoul = pHero != nullptr ? pHero->m_WatchSoul.GetCurrentSoul() : nullptr;
      if (pSoul != nullptr && pSoul->m_dwTypeID != 0) line = GetAttrDanText(m_dwTypeID, m_byDanIndex, pSoul->m_dwTypeID);
    } else if (const CVLMCommon_Table_AddAttr* pPill = CVLMCommon::m_AddAttrMgr.Query(m_dwTypeID)) {
      const DWORD heroType = pHero != nullptr ? pHero->GetTypeID() : 0;
      const DWORD cls = CVLMCommon_Item::SubSort(heroType);
      // Grades count from 1 in the table and from 0 in the hero's levels. Grade 0 is caught first,
      // as subtracting from it would wrap.
      const BYTE taken = pHero != nullptr && pPill->m_byGrade >= 1
                             ? pHero->GetAddAttrLevel(pPill->m_byType, static_cast<DWORD>(pPill->m_byGrade - 1))
                             : 0;
      // Column 0 of the class row is the number of pills that can be taken. The class is checked
      // against the array because without a hero it comes from type 0.
      if (cls < CVLMCommon_Table_AddAttr::msc_dwClassCount && taken == pPill->m_dwAttr[cls][0])
        line = L"<char Color = 0xffff0000>此类丹药已吃满</char><br Gap = 5/>";
      else
        line = GetAttrDanText(m_dwTypeID, static_cast<BYTE>(std::min<int>(taken, 254) + 1), heroType);
    }
    H += std::wstring(kOpen) + L"<char Color = ffceba8c>" + sort + L"</char>" + kT6 + L"<br Gap = 5/>" + kT6 + line + kT6 +
         L"<char Color = ffffba10>" + desc + L"</char>" + kT6 + L"<br Gap = 5/>";
    return;
  }
  headA(std::wstring());
}

void CVLMClient_GUI_EquipTip::BuildBlueprintHead(std::wstring& H) const {
  const std::wstring desc = m_pRes != nullptr ? MarkupText(m_pRes->m_wstrText2) : std::wstring();
  H += std::wstring(kOpen) + L"<char Color = ffceba8c>" + GetSortName(m_dwTypeID) + L"</char>" + kT4 + L"<br Gap = 5/>" +
       kT4 + L"<char Color = ffffba10>" + desc + L"</char>" + kT4 + L"<br Gap = 5/>";
  // Materials are listed only for an instance of sub sort 0 to 6; otherwise the head ends with the
  // description.
  if (m_pItem == nullptr || m_pItem->SubSort() >= 7) return;
  const auto* pRow = dynamic_cast<const CVLMCommon_Table_ItemTuZhi*>(m_pItem->m_pTableItem);
  if (pRow == nullptr) pRow = dynamic_cast<const CVLMCommon_Table_ItemTuZhi*>(m_pTable);
  if (pRow == nullptr) return;
  // The materials: (type id, count) pairs after the quality and the level values, ending at
  // a type id of 0.
  for (uint32_t i = 2; i + 1 < CVLMCommon_Table_ItemTuZhi::msc_dwValueCount; i += 2) {
    const DWORD type = pRow->m_dwTuZhi[i];
    if (type == 0) break;
    const uint64_t need = pRow->m_dwTuZhi[i + 1], have = BagCount(type);
    const bool short_ = have < need;
    // The first number never exceeds the need: with 5 needed, 9 in the bag shows 5/5 in green and
    // 3 shows 3/5 in red.
    H += std::wstring(L"<char Color = ") + (short_ ? L"0xffff0000" : L"0xff00ff00") + L">需要" + ItemName(type) + L" " +
         Dn(static_cast<long long>(short_ ? have : need)) + L"/" + Dn(static_cast<long long>(need)) + L"</char><br Gap = 0/>";
  }
}

// Finds the six entries through the worn position, then through the soul that holds the item. For
// the hero's soul the result points to a per-thread buffer that the next call overwrites, and for
// a watched soul into the soul itself, so it must be used at once and not kept.
const BYTE* CVLMClient_GUI_EquipTip::SealRow() const {
  const CVLMCommon_ItemEquip* pEquip = EquipPart(m_pItem);
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pEquip == nullptr || pHero == nullptr || ms_pfnSealRow == nullptr) return nullptr;
  const BYTE row = ms_pfnSealRow(static_cast<BYTE>(m_pItem->m_byPlaceKind));
  if (row >= kSealRows) return nullptr;
  // Six entries to a row, so row 2 starts at entry 12. Each branch below also checks the whole row
  // against its own spirit count.
  const size_t first = static_cast<size_t>(row) * kSealEntries;
  if (m_pItem->m_dwPlace == 1) {
    CVLMClient_YuanShen::CSoul* pSoul = pHero->m_YuanShen.FindSoulByItemID(m_pItem->m_dwID);
    if (pSoul == nullptr || first + kSealEntries > CVLMClient_YuanShen::msc_dwSpiritCount) return nullptr;
    static_assert(sizeof(CVLMClient_YuanShen::CSpirit::m_byLingJian) == kSealEntrySize, "seal entry");
    // The entries of a row are 14 bytes apart; the seal texts read their first 12.
    static thread_local BYTE s_Row[kSealEntries * kSealEntrySize];
    for (int k = 0; k < kSealEntries; ++k)
      std::memcpy(s_Row + k * kSealEntrySize, pSoul->m_Spirits[first + k].m_byLingJian, kSealEntrySize);
    return s_Row;
  }
  if (m_pItem->m_dwPlace == 8) {
    CVLMClient_WatchSoul::CSoul* pSoul = pHero->m_WatchSoul.FindSoulByItemID(m_pItem->m_dwID);
    if (pSoul == nullptr || first + kSealEntries > CVLMClient_WatchSoul::msc_dwSpiritCount) return nullptr;
    return pSoul->m_bySpirits[first];
  }
  return nullptr;
}

namespace itemtip_desc {
// One seal entry's image: the seal id (u16), three attribute kinds, a kept byte and three
// values (u16).
WORD SealID(const BYTE* pEntry) { return static_cast<WORD>(pEntry[0] | (pEntry[1] << 8)); }
// Callers keep i within 0 to 2; byte 5 is the kept one and is not read.
BYTE SealKind(const BYTE* pEntry, int i) { return pEntry[2 + i]; }
// Low byte first. Values start at byte 6, so i = 2 reads bytes 10 and 11, the last of the entry.
WORD SealValue(const BYTE* pEntry, int i) { return static_cast<WORD>(pEntry[6 + 2 * i] | (pEntry[7 + 2 * i] << 8)); }
}  // namespace itemtip_desc

void CVLMClient_GUI_EquipTip::AppendEquipPrice(std::wstring& H, bool bPriceView) const {
  const bool compareWindow = m_wID != msc_wMainID;
  // An item that cannot be sold to an NPC gets this single line, with neither bind state nor
  // price, in every mode.
  if (!CVLMCommon_Item::CanSell2NPC(m_dwTypeID)) {
    H += L"<br Gap = 5/><char>不可出售</char>";
    return;
  }
  const bool bound = m_bBind != 0;
  // Comparison windows take this path in shop mode too, so the worn piece shows its sell price
  // while the main tip shows the buy price.
  if (m_nMode != MODE_SHOP || compareWindow) {
    BYTE currency = 1;
    if (!CVLMCommon_Item::CanTrade(m_dwTypeID)) {
      H += L"<br Gap = 5/><char Color = ffff6500 Stroke = ff221f0d>不可交易</char><br Gap = 0/>";
      // The bind state picks the currency of the price line: 0 for a bound item, 1 otherwise. The
      // mall and stall cases further down overwrite it.
      currency = bound ? 0 : 1;
    } else if (bound) {
      if (m_nMode != MODE_AWARD) H += L"<br Gap = 5/><char Color = ffff6500>已绑定</char><br Gap = 0/>";
      currency = 0;
    } else if (m_nMode == MODE_MALL) {
      H += L"<br Gap = 5/><char Color = ffff6500>购买后绑定</char><br Gap = 0/>";
      currency = 3;
    } else if (IsBindOnEquip(m_dwTypeID) != 0) {
      H += L"<br Gap = 5/><char Color = ffff6500>装备后绑定</char><br Gap = 0/>";
    }
    std::wstring label;
    uint64_t amount = 0;
    if (bPriceView || compareWindow) {
      label = L"出售单价";
      if (m_nMode == MODE_MALL)
        amount = m_dwShowPrice, currency = 3;
      else
        amount = CVLMCommon_Item::GetSellMoney(m_dwTypeID);
    } else {
      amount = m_dwShowPrice;
      if (m_nMode == MODE_MALL)
        label = L"商城售价", currency = 3;
      else
        label = L"摆摊单价", currency = 1;
    }
    H += L"<br Gap = 5/><char>" + label + L":" + Money(currency, amount) + L"</char><br Gap = 0/>";
    return;
  }
  if (bound) H += L"<br Gap = 5/><char Color = ffff6500>购买后绑定</char><br Gap = 0/>";
  const BYTE kind = GetMoneyType();
  if (kind == 4 || kind == 255) return;  // priced in items: the shop's goods entry is not kept here
  const uint64_t price = ms_pfnShopBuyPrice != nullptr ? ms_pfnShopBuyPrice(m_dwTypeID) : CVLMCommon_Item::GetBuyMoney(m_dwTypeID);
  H += L"<br Gap = 5/><char>购买价格:" + Money(kind, price) + L"</char><br Gap = 0/>";
}

// Lays out the base and plus pieces itself and leaves the rest in H, unclosed. pAttrs receives the
// attributes that got a line, in display order; pH0 and pHp receive the heights of the two pieces
// and stay 0 without a text. Without an equipment row H stays empty and the caller opens it.
void CVLMClient_GUI_EquipTip::BuildEquipPieces(CRXGUI_Cooking* pText, std::wstring& H, bool bPriceView,
                                               std::vector<BYTE>* pAttrs, int* pH0, int* pHp) {
  const CVLMCommon_ItemEquip* I = EquipPart(m_pItem);
  const auto* R = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(m_pTable);
  if (R == nullptr) return;
  uint16_t P[CVLMCommon_ItemEquip::BASE_ATTR_MAX] = {};
  if (IsReclaimPreview() && I != nullptr) {
    // The calculation runs on a copy so that the item on display stays unchanged. P receives only
    // the next level's bonus, which is why it is added to base() and not to v().
    CVLMCommon_ItemEquip next(*I);
    next.CalReclaimBaseAttr(m_pItem->SubSort(), static_cast<uint8_t>(std::min<int>(I->m_byReclaimLevel, 19) + 1), P);
  }
  const bool preview = IsReclaimPreview();
  auto v = [&](int i) -> long long {
    // Current value including the reclaim bonus, or the table minimum for a bare type. Indexes 0
    // and 1 are the attack range, 2 and 3 the two defences, 4 the life bonus.
    return I != nullptr ? static_cast<long long>(I->m_wBaseAttr[i]) + I->m_wBaseAttrReclaim[i] : R->m_BaseAttr[i].wMin;
  };
  auto base = [&](int i) -> long long { return I != nullptr ? I->m_wBaseAttr[i] : R->m_BaseAttr[i].wMin; };
  // 1. The base piece.
  std::wstring piece = std::wstring(kOpen) + L"<br Gap = 5/>";
  if (v(0) != 0 || v(1) != 0) {
    piece += L"<char Color = ffceba8c>攻击" + Dn(v(0)) + L"-" + Dn(v(1)) + L"</char>";
    if (preview)
      piece += std::wstring(kAnimatedStar) + L"<char Color = ffceba8c> " + Dn(base(0) + P[0]) + L"-" + Dn(base(1) + P[1]) +
               L"</char>";
  }
  piece += L"<br Gap = 0/>";
  if (v(2) != 0) {
    piece += L"<char Color = ffceba8c>物防+" + Dn(v(2)) + L"</char>";
    if (preview) piece += std::wstring(kAnimatedStar) + L"<char Color = ffceba8c>" + Dn(base(2) + P[2]) + L"</char>";
  }
  piece += L"<br Gap = 0/>";
  if (v(3) != 0) {
    piece += L"<char Color = ffceba8c>魔防+" + Dn(v(3)) + L"</char>";
    if (preview) piece += std::wstring(kAnimatedStar) + L"<char Color = ffceba8c>" + Dn(base(3) + P[3]) + L"</char>";
  }
  piece += L"<br Gap = 5/></div></Root>";
  // The height read right after this is that of the base piece alone, because nothing else has
  // been laid out yet.
  LayOut(pText, piece);
  *pH0 = pText != nullptr ? static_cast<int>(pText->GetXMLHeight()) : 0;

  // 2. The plus piece.
  const bool fashion = IsFashionEquip(m_dwTypeID);
  piece = kOpen;
  if (fashion)
    piece += L"<char Color = ffffba10>" + (m_pRes != nullptr ? MarkupText(m_pRes->m_wstrText2) : std::wstring()) +
             L"</char><br Gap = 5/>";
  for (BYTE a = 0; a < CVLMCommon_ItemEquip::msc_dwPlusAttrCount; ++a) {
    // The type id matters only without an instance. A line can consist of a reclaim bonus alone,
    // so an attribute can be listed although its plus value is 0.
    const std::wstring line = GetPlusAttrText(m_pItem, R->m_dwTypeID, a, false);
    if (line.empty()) continue;
    piece += L"<char Color = 0xff00ff00>" + line + L"</char><br Gap = 0/>";
    pAttrs->push_back(a);
  }
  if (fashion && R->m_wNaiJiuMax == kFashionDurability) {
    const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(kTextPermanent));
    // A text of a single dot means no line.
    if (pRow != nullptr && pRow->m_wstrText != L".")
      piece += L"<char Color = 0xff00ff00>" + MarkupText(pRow->m_wstrText) + L"</char><br Gap = 5/>";
  }
  piece += L"</div></Root>";
  // The text's height now covers both pieces, so subtracting the first leaves the plus piece.
  LayOut(pText, piece);
  *pHp = pText != nullptr ? static_cast<int>(pText->GetXMLHeight()) - *pH0 : 0;

  // 3. The rest.
  H = kOpen;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // a. The suit.
  if (const CVLMCommon_Table_SuitEquip* pSuit = R->m_pSuitEquip) {
    // Looks at the hero's own equipment, also when the tip describes another player's item.
    // Without a hero no part counts as worn.
    auto wornType = [&](DWORD type) {
      if (pHero == nullptr) return false;
      for (BYTE slot = 0; slot < CVLMClient_Equip::msc_bySlots; ++slot)
        if (CVLMClient_Item* pWorn = pHero->m_Equip.GetItem(slot))
          if (pWorn->m_dwTypeID == type) return true;
      return false;
    };
    long long worn = 0;
    // Counts suit parts, not slots, so two worn pieces of one type count once for a part listed
    // once.
    for (DWORD part : pSuit->m_vecParts) worn += wornType(part) ? 1 : 0;
    H += L"<br Gap = 5/><char Color = 0xff00ff00>" + MarkupText(pSuit->m_wstrName) + L"(" + Dn(worn) + L"/" +
         Dn(static_cast<long long>(pSuit->m_vecParts.size())) + L")</char><br Gap = 0/>";
    for (DWORD part : pSuit->m_vecParts)
      H += std::wstring(L"<char Color = ") + (wornType(part) ? L"0xff00ff00" : L"0xffaaaaaa") + L">" + ItemName(part) +
           L"</char><br Gap = 0/>";
    H += L"<br Gap = 5/>";
    // Each bonus lights up by its own piece count: with three parts worn, bonuses for 2 and 3 are
    // green and one for 5 is grey.
    for (const auto& bonus : pSuit->m_vecAttrs)
      H += std::wstring(L"<char Color = ") + (worn >= bonus.byCount ? L"0xff00ff00" : L"0xffaaaaaa") + L">套装(" +
           Dn(bonus.byCount) + L"):" + CVLMCommon_Table_SuitEquip::GetAttrsName(bonus.dwAttr) + L"+" + Dn(bonus.nValue) +
           L"</char><br Gap = 0/>";
  }
  // b. What the reclaim levels unlock: up to the last value before the first 0.
  int last = -1;
  // The first 0 ends the list even if later columns hold values, and a first column of 0 drops the
  // whole block.
  for (int i = 0; i < static_cast<int>(CVLMCommon_ItemEquip::msc_dwGaiZaoColumn) && R->m_dwReclaimValue[i] != 0; ++i) last = i;
  if (last >= 0) {
    const int c = kUnlocks[last].byLevel;
    // With three columns filled the cap is 10; an item at level 9 lights the lines of 4 and 8 and
    // leaves 10 grey. A bare type has level 0, so all its lines are grey.
    const int q = I != nullptr ? std::min<int>(I->m_byReclaimLevel, c) : 0;
    const bool attack = CVLMCommon_ItemEquip::IsGongJiGroup(CVLMCommon_Item::SubSort(R->m_dwTypeID));
    H += L"<br Gap = 5/><char Color = 0xffffff00>强化激活</char><br Gap = 0/>";
    for (int i = 0; i <= last; ++i) {
      const Unlock& u = kUnlocks[i];
      const bool lit = q >= u.byLevel;
      // The last unlock of the non-attack group is the one shown as a percentage.
      const std::wstring percent = !attack && u.byLevel == 20 ? L"%" : L"";
      H += std::wstring(L"<char Color = ") + (lit ? L"0xffffff00" : u.pszGrey) + L">" + u.pszLabel +
           (attack ? u.pszAttack : u.pszOther) + Dn(R->m_dwReclaimValue[i]) + percent + L"</char><br Gap = 0/>";
    }
  }
  // c. The blessing of grades 3 and 4.
  if (I != nullptr && ms_pfnBlessing != nullptr) {
    const DWORD grade = I->GetEquipTypeLevel(R, CVLMCommon::m_TableConfig.m_fGoodAttr);
    // The function is asked only for the two blessed grades. Its result is cut to whole percents
    // below, so 1250 shows as 12%.
    const DWORD b = grade == 3 || grade == 4 ? ms_pfnBlessing(grade) : 0;
    if (b != 0 && grade == 3)
      H += L"<br Gap = 5/><char Color = ffc66def>无双祝福：全属性+" + Dn(b / 100) + L"%</char><br Gap = 0/>";
    else if (b != 0)
      H += L"<br Gap = 5/><char Color = ffff9600>传奇祝福：全属性+" + Dn(b / 100) + L"%</char><br Gap = 0/>";
  }
  // d. The life bonus in hundredths of a percent.
  if (v(4) != 0) {
    wchar_t life[64];
    // %g drops trailing zeros: 250 shows as 2.5 and 300 as 3.
    swprintf(life, 64, L"%g", static_cast<double>(v(4)) / 100.0);
    H += std::wstring(L"<char Color = ff00ff00>生命上限+") + life + L"%</char><br Gap = 5/>";
  }
  // e. The spirit seals of a worn piece.
  if (const BYTE* pRow = SealRow()) {
    int n = 0;
    for (int k = 0; k < kSealEntries; ++k) n += SealID(pRow + k * kSealEntrySize) != 0 ? 1 : 0;
    if (n > 0) {
      H += L"<br Gap = 5/><char Color = 0xffffff00>附魂属性</char><br Gap = 0/>";
      // Two seals share a container, rounded up: three seals need ids 1000 and 1001. Six entries
      // give at most three, matching kSealContainers. FillSealContainers finds the boxes by these
      // ids.
      for (int r = 0; r < (n + 1) / 2; ++r) {
        if (r > 0) H += L"<br Gap = 3/>";
        H += L"<control Type = container DestWidth = 215 DestHeight = 74 ID = " + Dn(1000 + r) + L"/>";
      }
    }
  }
  // f. Bind and price.
  AppendEquipPrice(H, bPriceView);
  // g. The remodel state.
  if (I != nullptr && !fashion) {
    // The instance's own row decides; the tip's row stands in when it has none. An item already
    // reclaimed gets no line.
    const auto* pOwn = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(m_pItem->m_pTableItem);
    if (pOwn == nullptr) pOwn = R;
    if (pOwn->m_dwColor == 0)
      H += L"<br Gap = 5/><char>不可改造</char><br Gap = 0/>";
    else if (I->m_byReclaimLevel == 0)
      H += L"<br Gap = 5/><char>未改造</char><br Gap = 0/>";
  }
}

void CVLMClient_GUI_EquipTip::AppendTimeLeft(std::wstring& H) const {
  const auto* pItem = dynamic_cast<const CVLMClient_Item*>(m_pItem);
  if (pItem == nullptr) return;
  if (pItem->m_dwTime != CVLMClient_Item::msc_dwNoTime) {
    // A negative age counts as 0, so the time shown cannot exceed the item's full term.
    const long long age = std::max(0, pItem->GetAge());
    // The comparison is signed and 64-bit, and the subtraction runs only when time is left. An age
    // equal to the term already counts as expired.
    if (static_cast<long long>(pItem->m_dwTime) > age)
      H += L"<br Gap = 5/><char>剩余时间:" +
           CVLMClient_Util::FormatTimeLeft(static_cast<uint32_t>(pItem->m_dwTime - age), 1) + L"</char>";
    else
      H += L"<br Gap = 5/><char Color = ffff0000>剩余时间:已过期</char>";
  } else if (pItem->Sort() == CVLMCommon_Item::SORT_EQUIP && IsFashionEquip(pItem->m_dwTypeID)) {
    H += L"<br Gap = 5/><char>剩余时间:永久</char>";
  }
}

void CVLMClient_GUI_EquipTip::FillSealContainers(CRXGUI_Cooking* pText) {
  const BYTE* pRow = SealRow();
  if (pRow == nullptr) return;
  // Carries on across containers, so the seals close up over empty entries: with entries 0, 3 and
  // 5 set, the first box gets 0 and 3 and the second gets 5.
  int next = 0;
  for (int c = 0; c < kSealContainers; ++c) {
    auto* pBox = pText != nullptr ? dynamic_cast<CRXGUI_Container*>(pText->Query(static_cast<WORD>(1000 + c))) : nullptr;
    // A box that was not laid out uses up no seals. Without any text the loop goes on, to record
    // the seal texts only.
    if (pText != nullptr && pBox == nullptr) continue;
    for (int k = 0; k < 2; ++k) {
      int at = next;
      while (at < kSealEntries && SealID(pRow + at * kSealEntrySize) == 0) ++at;
      if (at >= kSealEntries) break;
      const BYTE* pEntry = pRow + at * kSealEntrySize;
      const WORD id = SealID(pEntry);
      std::wstring text = L"<Root><div Algin = Left Stroke = ff1c1c1c>" + (ms_pfnSealName != nullptr ? ms_pfnSealName(id) : L"") +
                          L"<br Gap = 1/>";
      // A value of 0 ends the list, so attributes after a gap are not shown.
      for (int i = 0; i < 3 && SealValue(pEntry, i) != 0; ++i)
        text += (ms_pfnSealAttr != nullptr ? ms_pfnSealAttr(SealKind(pEntry, i), SealValue(pEntry, i), id) : L"") +
                L"<br Gap = 0/>";
      text += L"</div></Root>";
      m_vecSealTexts.push_back(text);
      next = at + 1;
      if (pBox == nullptr) continue;
      CRXGUI_Cooking* pSeal = RX_NEW(CRXGUI_Cooking, 1);
      pSeal->Create(static_cast<WORD>(1100 + c), m_dwWnd);
      // The box holds two columns, the second 110 to the right of the first.
      pSeal->SetPos(pBox->m_nX + (k == 0 ? 3 : 113), pBox->m_nY);
      pSeal->Show(1);
      pSeal->SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), g_Global.m_GUI_Mgr.GetClientFontSize(VN_ITEMCOUNTTEXT),
                        0xFFFFFFFFu, 110);
      pSeal->SetXML(text.c_str(), 0, 1, 0);
      pSeal->SetClip(0, 0, 512, 512);
      // A control the box refuses is deleted here, as nothing else would hold it.
      if (!pBox->Push(pSeal)) RX_DELETE(pSeal);
    }
  }
}

// Expects the item members to be set already. The previous result is cleared before the table
// test, so an item without a row leaves an empty description instead of the last item's.
void CVLMClient_GUI_EquipTip::BuildDescription(CRXGUI_Cooking* pText, CRXGUI_Cooking* pColumn, bool bEffects) {
  if (pText != nullptr) pText->Release();
  for (BYTE& full : m_bFullStar) full = 0;
  m_vecDesc.clear();
  m_vecSealTexts.clear();
  m_strStarColumn.clear();
  if (m_pTable == nullptr) return;
  std::wstring H;
  // In these four modes the usual sell price does not apply to the main tip; the helpers then turn
  // to m_dwShowPrice.
  const bool priceView = m_nMode != MODE_BOOTH && m_nMode != MODE_OTHER_BOOTH && m_nMode != MODE_DAN && m_nMode != MODE_MALL;
  std::vector<BYTE> attrs;
  int h0 = 0, hp = 0;
  switch (m_nSort) {
    case CVLMCommon_Item::SORT_EXPEND:
      BuildExpendHead(H);
      AppendPricePart(H, priceView, false);
      break;
    case CVLMCommon_Item::SORT_EQUIP:
      BuildEquipPieces(pText, H, priceView, &attrs, &h0, &hp);
      break;
    case CVLMCommon_Item::SORT_TUZHI:
      BuildBlueprintHead(H);
      AppendPricePart(H, priceView, true);
      break;
    case CVLMCommon_Item::SORT_TASK:
    case CVLMCommon_Item::SORT_CAILIAO:
    case CVLMCommon_Item::SORT_ZUOQI:
    case CVLMCommon_Item::SORT_SHENQI: {
      const std::wstring desc = m_pRes != nullptr ? MarkupText(m_pRes->m_wstrText2) : std::wstring();
      H = std::wstring(kOpen) + L"<char Color = ffceba8c>" + GetSortName(m_dwTypeID) + L"</char>" + kT4 +
          L"<br Gap = 5/>" + kT4 + L"<char Color = ffffba10>" + desc + L"</char>" + kT4 + L"<br Gap = 0/>";
      AppendPricePart(H, priceView, false);
      break;
    }
    default:
      // Souls and unknown sorts have no head: the tail stands in the usual opening, so the
      // piece is a whole document.
      H = kOpen;
      break;
  }
  // Equipment whose row has another class returns no markup; opening it here keeps the closing
  // tags below matched.
  if (H.empty()) H = kOpen;
  AppendTimeLeft(H);
  H += L"<br Gap = 4/></div></Root>";
  LayOut(pText, H);
  if (pText != nullptr) {
    pText->SetClip(0, 0, pText->Width(), pText->GetXMLHeight());
    uint64_t amount = CVLMCommon_Item::GetSellMoney(m_dwTypeID);
    if (m_nMode == MODE_SHOP)
      amount = ms_pfnShopBuyPrice != nullptr ? ms_pfnShopBuyPrice(m_dwTypeID) : CVLMCommon_Item::GetBuyMoney(m_dwTypeID);
    CVLMClient_Hero::AlignCurrencyIcon(GetMoneyType(), amount, pText, 1);
    pText->Show(1);
    // Added to the running height, not assigned, so the caller must have started the sum, and a
    // second call for the same item would count the text twice.
    m_nHeight += static_cast<int>(pText->Height());
  }
  // Must follow the layout of H, which creates the containers.
  FillSealContainers(pText);

  // The game master's star column: one row per plus line, level with it.
  if (GMView() && !attrs.empty()) {
    // Average height of a plus line. Taking off 12 for the star images leaves the space between
    // rows: five lines in 80 give 16, so a gap of 4.
    int gap = hp / static_cast<int>(attrs.size());
    if (gap > 12) gap -= 12;
    std::wstring rows;
    const CVLMCommon_ItemEquip* I = EquipPart(m_pItem);
    const auto* R = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(m_pTable);
    for (size_t k = 0; k < attrs.size() && k < CVLMCommon_ItemEquip::msc_dwPlusAttrCount; ++k) {
      const BYTE a = attrs[k];
      const DWORD value = I != nullptr ? I->m_wPlusAttr[a] : (R != nullptr ? R->m_PlusAttr[a].wWeight : 0);
      if (value == 0) continue;
      // Ten ids per row keep the five images of each row apart. The fourteenth row ends at 164, so
      // every id fits the BYTE used in the sparkle queue.
      rows += BuildStarRow(a, value, static_cast<BYTE>(30 + 10 * k)) + L"<br Gap = " + Dn(gap) + L"/>";
    }
    // The leading gap is the height of the base piece, which starts the stars at the first plus
    // line.
    m_strStarColumn = L"<Root><div Algin = Right Stroke = ff221f0d><br Gap = " + Dn(h0) + L"/>" + rows + L"</div></Root>";
    if (pColumn != nullptr) {
      pColumn->SetXML(m_strStarColumn.c_str(), 0, 0, 0);
      if (pText != nullptr) pColumn->SetClip(0, 0, pText->Width(), pText->Height());
      pColumn->Show(1);
    }
    if (bEffects) PlayStarEffects(pColumn, m_FullStarEffect, m_DescStarEffect, 0, 0);
  }
}
