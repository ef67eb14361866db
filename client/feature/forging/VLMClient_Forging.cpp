/*
 * Gives the forging features one way to reach the hero's items, read their fields and show texts.
 * An item is found by location and index, and its values come either from the item itself or from
 * its table row. The readers return 0 or null when the item is missing or of another kind, so
 * rules can call them without testing first. The last functions build and show announcements and
 * prepare hint markup.
 */
#include "VLMClient_ForgeSlots.h"

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemTuZhi.h"

namespace vlm_forge {

const wchar_t* const msc_pszMergeBound = L"所得装备为绑定装备，你确认进行改造操作吗？";
const wchar_t* const msc_pszTransferBound = L"目标装备会变为绑定装备，你确认进行操作吗？";

CVLMClient_Item* ResolveItem(BYTE byLocation, BYTE byIndex) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return nullptr;
  if (byLocation == msc_byWorn) return hero->GetEquipItem(byIndex);
  if (byLocation == msc_byBag) return hero->GetBagItem(byIndex);
  // Reached for example with location 0, which GetLocation returns for a slot out of range.
  return nullptr;
}

void LockSource(BYTE byLocation, BYTE byIndex, bool bLock) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  // Both pointers stay null when the window does not exist or the location is unknown, and the
  // call then changes nothing.
  CRXGUI_ImageList* icon = nullptr;
  CRXGUI_Button* button = nullptr;
  if (byLocation == msc_byBag && chain.m_pBag != nullptr) {
    icon = chain.m_pBag->GetSlotIcon(byIndex);
    button = chain.m_pBag->GetSlotButton(byIndex);
  } else if (byLocation == msc_byWorn && chain.m_pEquipBag != nullptr) {
    icon = chain.m_pEquipBag->GetSlotIcon(byIndex);
    button = chain.m_pEquipBag->GetSlotButton(byIndex);
  }
  if (icon != nullptr) icon->SetFrame(bLock ? 1 : 0);
  if (button != nullptr) button->Disable(bLock ? 1 : 0);
}

void ShowNotice(DWORD dwTextID) { vlm_plug_text::ShowNotice(dwTextID); }

const CVLMCommon_Table_Item* RowOf(const CVLMClient_Item* pItem) {
  if (pItem == nullptr) return nullptr;
  // The item's own row wins; the table is searched by type id only without one.
  if (pItem->m_pTableItem != nullptr) return pItem->m_pTableItem;
  return CVLMCommon::m_TableItemMgr.Query(pItem->m_dwTypeID);
}

uint16_t RowLevel(const CVLMClient_Item* pItem) {
  const CVLMCommon_Table_Item* row = RowOf(pItem);
  return row != nullptr ? row->m_wLevel : 0;
}

uint32_t RowQuality(const CVLMClient_Item* pItem) {
  const CVLMCommon_Table_Item* row = RowOf(pItem);
  // The casts also cover a null row, which falls through both to 0.
  if (const auto* equip = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(row)) return equip->m_dwColor;
  if (const auto* tuzhi = dynamic_cast<const CVLMCommon_Table_ItemTuZhi*>(row)) return tuzhi->m_dwTuZhi[0];
  return 0;
}

bool IsEquip(const CVLMClient_Item* pItem) {
  // Both the sort and the class must agree, since the field readers below depend on the class
  // cast.
  return pItem != nullptr && pItem->Sort() == CVLMCommon_Item::SORT_EQUIP &&
         dynamic_cast<const CVLMClient_ItemEquip*>(pItem) != nullptr;
}

BYTE EnhanceLevel(const CVLMClient_Item* pItem) {
  const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(pItem);
  return equip != nullptr ? equip->m_byReclaimLevel : 0;
}

BYTE TypeLevel(const CVLMClient_Item* pItem) {
  const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(pItem);
  return equip != nullptr ? equip->RecordByte() : 0;
}

DWORD TypeWord(const CVLMClient_Item* pItem) {
  const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(pItem);
  return equip != nullptr ? equip->RecordValue() : 0;
}

uint32_t Balance(BYTE byCurrency) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // The range test has to precede the cast to the enum.
  if (hero == nullptr || byCurrency >= CVLMCommon_Player::MONEY_TYPE_MAX) return 0;
  return hero->GetMoney(static_cast<CVLMCommon_Player::MONEY_TYPE>(byCurrency));
}

bool ItemLockAllows() { return g_Global.m_PWD2.CheckLock() != 0; }

const CVLMCommon_Table_ItemEquip* EquipRowOf(const CVLMClient_Item* pItem) {
  return dynamic_cast<const CVLMCommon_Table_ItemEquip*>(RowOf(pItem));
}

std::wstring MergeAnnounceText(const std::wstring& strName, DWORD dwTypeID, BYTE byGrade, DWORD dwGrade3Text,
                               DWORD dwGrade4Text) {
  if (byGrade != 3 && byGrade != 4) return std::wstring();
  const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  CVLMClient_TextFormat format(ClientText(byGrade == 3 ? dwGrade3Text : dwGrade4Text));
  // An unknown type id still gives a text, with an empty piece name.
  format % strName % (row != nullptr ? row->m_wstrName : std::wstring());
  return format.StrChecked();
}

void AnnounceOnStrip(const std::wstring& strText) {
  // MergeAnnounceText returns an empty string for other grades, so its result can be passed here
  // untested.
  if (strText.empty()) return;
  if (CVLMClient_GUI_RevolvingTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pRevolvingTip) tip->AddText(strText, 0);
}

// Splits the markup at its tags and gathers the text between them in plain, while inChar counts
// the open character elements. For "ab", an image tag and "c", it wraps "ab", copies the tag
// unchanged and wraps "c" in an element of its own.
std::wstring HintBody(const std::wstring& strText) {
  std::wstring out, plain;
  int inChar = 0;
  auto flush = [&]() {
    if (plain.empty()) return;
    out += inChar > 0 ? plain : L"<char>" + plain + L"</char>";
    plain.clear();
  };
  for (size_t i = 0; i < strText.size();) {
    if (strText[i] != L'<') {
      plain += strText[i++];
      continue;
    }
    const size_t end = strText.find(L'>', i);
    if (end == std::wstring::npos) {
      // An unclosed tag is text.
      plain += strText.substr(i);
      break;
    }
    // Must run before the tag changes inChar: text ahead of a closing character tag still belongs
    // inside that element and would otherwise be wrapped a second time.
    flush();
    const std::wstring tag = strText.substr(i, end + 1 - i);
    if (tag.compare(0, 6, L"</char") == 0) {
      // A stray closing tag leaves the depth at 0; a negative depth would make the next opened
      // element count as outside.
      if (inChar > 0) --inChar;
    } else if (tag.compare(0, 5, L"<char") == 0 && tag.size() >= 2 && tag[tag.size() - 2] != L'/') {
      ++inChar;
    }
    out += tag;
    i = end + 1;
  }
  // Writes the text after the last tag, including an unclosed one taken as text.
  flush();
  return out;
}

}  // namespace vlm_forge
