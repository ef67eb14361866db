/*
 * Turns a recipe item into a filled window and, on request, into one more use of that item. Open
 * resolves the item's table row to a recipe, keeps the item's ID and the recipe pointer, and fills
 * the icons and texts from the bag as it stands then. One pool of substitutes is spent slot by
 * slot in ShowSlot, while GetMissingCount sums the same shortages for the substitute line and for
 * the final check. OnCommand works from the kept ID and recipe, and CheckSynthesis counts the bag
 * afresh on the click, so the request does not depend on the numbers drawn earlier.
 */
#include "VLMClient_GUI_HeCheng.h"

#include <algorithm>
#include <string>

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_Log.h"
#include "VLMClient_ForgeSlots.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Request.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_ItemExpend.h"
#include "VLMCommon_Table_ItemHeCheng.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

// Type 0 counts as none held, so a recipe without a substitute type has no substitutes and passes
// CheckSynthesis only when nothing is missing.
DWORD BagCount(DWORD dwTypeID) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  return hero != nullptr && dwTypeID != 0 ? hero->m_Bag.GetItemCount(dwTypeID) : 0;
}

// Every item the recipe names has its row.
bool RecipeRowsExist(const CVLMCommon_Table_ItemHeCheng& recipe) {
  auto known = [](DWORD type) { return CVLMCommon::m_TableItemMgr.Query(type) != nullptr; };
  if (!known(recipe.m_dwItemTypeID)) return false;
  // Runs over the whole material list, including entries past the six the window can draw, because
  // GetMissingCount counts those too.
  for (const auto& need : recipe.m_NeedItems)
    if (!known(need.first)) return false;
  return true;
}

// The markup slot of a control: 500-505, 600, 700.
int MarkupIndex(WORD wID) {
  // Control 503 gives slot 3; the six counts fill slots 0 to 5 of m_strMarkup, which is why the
  // two single texts follow at 6 and 7. A new text needs both a slot here and a larger array.
  if (wID >= CVLMClient_GUI_HeCheng::msc_wCount && wID < CVLMClient_GUI_HeCheng::msc_wCount + 6)
    return wID - CVLMClient_GUI_HeCheng::msc_wCount;
  if (wID == CVLMClient_GUI_HeCheng::msc_wSubstitute) return 6;
  if (wID == CVLMClient_GUI_HeCheng::msc_wHelp) return 7;
  return -1;
}

}  // namespace

// Answered from the stored copy, not the control, so it works even where the layout has no such
// text. An unmapped control gives an empty string.
std::wstring CVLMClient_GUI_HeCheng::Markup(WORD wID) const {
  const int i = MarkupIndex(wID);
  return i >= 0 ? m_strMarkup[i] : std::wstring();
}

// The copy is stored before the control is looked up, so Markup stays right when the control is
// absent. The old content is released first; an empty markup stops there and leaves the text
// without new content.
void CVLMClient_GUI_HeCheng::SetMarkup(WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight) {
  const int i = MarkupIndex(wID);
  if (i >= 0) m_strMarkup[i] = strMarkup;
  auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(wID));
  if (text == nullptr) return;
  text->Release();
  if (strMarkup.empty()) return;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, dwWidth, dwHeight);
}

void CVLMClient_GUI_HeCheng::Open(CVLMCommon_Item* pItem) {
  if (pItem == nullptr || pItem->Sort() != CVLMCommon_Item::SORT_EXPEND || pItem->SubSort() != 17) return;
  // The cast gives null for a missing row as well as for a row of another kind; both end in the
  // log line below, with no member changed.
  const auto* row = dynamic_cast<const CVLMCommon_Table_ItemExpend*>(CVLMCommon::m_TableItemMgr.Query(pItem->m_dwTypeID));
  const CVLMCommon_Table_ItemHeCheng* recipe =
      row != nullptr ? CVLMCommon::m_ItemHeChengMgr.Query(row->GetParam(0)) : nullptr;
  // A recipe the tables cannot show whole is not opened.
  if (recipe == nullptr || !RecipeRowsExist(*recipe)) {
    CRXKernel_Log::Log((L"CVLMClient_GUI_HeCheng::Open: the recipe of item type " + std::to_wstring(pItem->m_dwTypeID) +
                        L" has no rows to show")
                           .c_str());
    return;
  }
  // The ID is kept rather than the pointer: the item may leave the bag while the window is up, and
  // CheckSynthesis then simply fails to find it.
  m_RecipeItemID = pItem->m_dwID;
  m_pRecipe = recipe;
  // One running count for all slots. Each ShowSlot call takes its share, so the materials must be
  // drawn in recipe order.
  DWORD left = BagCount(recipe->m_dwTiDaiItemTypeID);
  ShowSlot(recipe->m_dwItemTypeID, 1, &left, msc_wResultSlot);
  // Slots beyond the recipe's length are cleared, or the materials of a recipe opened earlier
  // would stay visible.
  for (BYTE n = 0; n < msc_byShown; ++n) {
    if (n < recipe->m_NeedItems.size())
      ShowSlot(recipe->m_NeedItems[n].first, recipe->m_NeedItems[n].second, &left, n);
    else
      ClearSlot(n);
  }
  const DWORD missing = GetMissingCount(recipe);
  if (missing > 0) {
    // Counted again because left has already been spent by the slots. With 5 missing and 8
    // substitutes held the line reads 5 and 5 in ff377abe; with 3 held it reads 3 and 5 in
    // ffff0000.
    DWORD have = BagCount(recipe->m_dwTiDaiItemTypeID);
    std::wstring colour = L"ffff0000";
    if (have >= missing) {
      colour = L"ff377abe";
      have = missing;
    }
    const std::wstring line = (CVLMClient_TextFormat(ClientText(7303)) % colour % have % missing).StrChecked();
    SetMarkup(msc_wSubstitute, L"<Root><div Algin = Left>" + line + L"</div></Root>", 512, 512);
  } else {
    // Removes the substitute line an earlier recipe may have left.
    SetMarkup(msc_wSubstitute, std::wstring(), 0, 0);
  }
  SetMarkup(msc_wHelp, L"<Root><div Algin = Left>" + ClientText(7311) + L"</div></Root>", 512, 512);
  Show(1);
}

// Zeroing the ID ends the claim on the item, so the synthesise command has to run CheckSynthesis
// before this. The recipe pointer stays until the next Open.
void CVLMClient_GUI_HeCheng::Close() {
  m_RecipeItemID = 0;
  Show(0);
}

// Slot 3 means icon 403 and count 503. The result slot, 100, maps to icon 101 and has no count
// text to empty.
void CVLMClient_GUI_HeCheng::ClearSlot(WORD wSlot) {
  const WORD icon = wSlot == msc_wResultSlot ? msc_wResult : static_cast<WORD>(msc_wIcon + wSlot);
  if (auto* image = dynamic_cast<CRXGUI_ImageList*>(Query(icon))) image->Release();
  if (wSlot != msc_wResultSlot) SetMarkup(static_cast<WORD>(msc_wCount + wSlot), std::wstring(), 0, 0);
}

// Draws the icon, then the count with substitutes included. Need 5, have 3, *pLeft 4: the shortage
// of 2 is covered, so 5/5 is shown and *pLeft becomes 2. A next material with need 4 and have 1
// lacks 3, gets the last 2 and shows 3/4 in ffff0000, leaving 0 for those after it.
void CVLMClient_GUI_HeCheng::ShowSlot(DWORD dwTypeID, BYTE byNeed, DWORD* pLeft, WORD wSlot) {
  const WORD iconID = wSlot == msc_wResultSlot ? msc_wResult : static_cast<WORD>(msc_wIcon + wSlot);
  auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(iconID));
  bool created = false;
  if (icon != nullptr) {
    icon->Release();
    created = CVLMClient_GUI_ItemIcon::Create(*icon, CVLMClient_GUI_ItemIcon::ResRow(dwTypeID), iconID,
                                              static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)));
  }
  if (!created || wSlot == msc_wResultSlot) return;
  const DWORD have = BagCount(dwTypeID);
  // A surplus is capped at the need: 9 held of 5 shows 5/5.
  DWORD shown = std::min<DWORD>(have, byNeed);
  const wchar_t* colour = L"ff00ff00";
  if (have < byNeed) {
    const DWORD deficit = byNeed - have;
    if (*pLeft < deficit) {
      shown = have + *pLeft;
      *pLeft = 0;
      colour = L"ffff0000";
    } else {
      shown = byNeed;
      *pLeft -= deficit;
      colour = L"ff377abe";
    }
  }
  const std::wstring markup = L"<Root><div Algin = Right Stroke = ff221f0d Color = " + std::wstring(colour) +
                              L"><char>" + std::to_wstring(shown) + L"/" + std::to_wstring(byNeed) +
                              L"</char></div></Root>";
  SetMarkup(static_cast<WORD>(msc_wCount + wSlot), markup, 128, 20);
}

DWORD CVLMClient_GUI_HeCheng::GetMissingCount(const CVLMCommon_Table_ItemHeCheng* pRecipe) {
  if (pRecipe == nullptr) return 0;
  DWORD missing = 0;
  for (const auto& need : pRecipe->m_NeedItems) {
    const DWORD have = BagCount(need.first);
    // The test keeps the unsigned subtraction from wrapping and stops a surplus of one material
    // from offsetting another. Needs of 5 and 4 with 3 and 1 held give 2 + 3 = 5.
    if (have < need.second) missing += need.second - have;
  }
  return missing;
}

BYTE CVLMClient_GUI_HeCheng::CheckSynthesis() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return 255;
  // The full bag is tested first, so its notice wins over the one for too few substitutes.
  if (hero->m_Bag.IsFull() != 0) {
    vlm_forge::ShowNotice(1522);
    return 255;
  }
  CVLMClient_Item* item = hero->m_Bag.FindItemByID(m_RecipeItemID);
  if (item == nullptr || m_pRecipe == nullptr) return 255;
  // With 5 missing, 5 substitutes pass and 4 bring up notice 1531. The value returned is the
  // item's current slot, read now because it may have moved since Open.
  if (BagCount(m_pRecipe->m_dwTiDaiItemTypeID) >= GetMissingCount(m_pRecipe)) return item->m_byPlaceKind;
  vlm_forge::ShowNotice(1531);
  return 255;
}

int CVLMClient_GUI_HeCheng::OnKeyDown(DWORD key, long data) {
  // Escape is consumed only while the window is shown; otherwise the base dialog gets the key.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_HeCheng::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  const int pos[2] = {m_nX, m_nY};
  switch (code) {
    case 1001:
      if (m_pRecipe == nullptr) break;
      if (id >= msc_wIcon && id < msc_wIcon + 100) {
        const size_t n = id - msc_wIcon;
        // The ID range is wider than the icons, so the index is held against the recipe: icon 403
        // has a tip only if there are at least four materials.
        if (n < m_pRecipe->m_NeedItems.size()) {
          chain.m_TipHelper.ShowItemTip(pos, Query(id), m_pRecipe->m_NeedItems[n].first, nullptr, 1, false, 5);
          m_TipID = id;
        }
      } else if (id == msc_wResult) {
        chain.m_TipHelper.ShowItemTip(pos, Query(id), m_pRecipe->m_dwItemTypeID, nullptr, 1, false, 5);
        m_TipID = id;
      }
      break;
    case 1002:
      // Only the control that raised the tip may hide it, so a late leave from another icon does
      // not close a newer tip.
      if (id == m_TipID && m_TipID != 0) {
        if (chain.m_pToolTip != nullptr) chain.m_pToolTip->Show(0);
        CVLMClient_GUI_EquipTipHelper::HideAll();
        m_TipID = 0;
      }
      break;
    case 1101:
      if (id == msc_wSynthesise) {
        // The slot has to be fetched before Close clears the item ID. The window closes whether or
        // not the request was sent.
        const BYTE slot = CheckSynthesis();
        if (slot != 255) vlm_request::Send<CVLMCommon_Msg_CG_UseItem>(vlm_request::R_NONE, BYTE{2}, slot);
        Close();
      } else if (id == msc_wClose) {
        Close();
      }
      break;
    default: break;
  }
  return 1;
}
