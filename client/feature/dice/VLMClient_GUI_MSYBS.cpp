/*
 * Shows the dice and gems from the hero's state and the settings, and turns control events into
 * actions on that state. Refresh rebuilds icons and throw buttons, counting thrown dice to find
 * how many gems appear as earned. Between refreshes, a drop or right click changes the hero's slot
 * and then that one icon, so both have to be kept in step. Requests go out through the hero's
 * state, not from here.
 */
#include "VLMClient_GUI_MSYBS.h"

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_MSYBS.h"
#include "VLMClient_ServerTime.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

namespace {

constexpr WORD kMsybsHover = 1001;
constexpr WORD kMsybsHoverEnd = 1002;
constexpr WORD kMsybsClick = 1101;
constexpr WORD kMsybsDrop = 1103;
constexpr WORD kMsybsRightClick = 1201;
constexpr DWORD kMsybsEscape = 27;

const CVLMCommon_Table_Config& MsybsConfig() { return CVLMCommon::m_TableConfig; }

void MsybsEnable(CRXGUI_Dialog* dialog, WORD wID, bool bEnable) {
  // Disable takes the opposite sense, hence the swap; a missing control or one that is not a
  // button is skipped.
  if (auto* button = dynamic_cast<CRXGUI_Button*>(dialog->Query(wID))) button->Disable(bEnable ? 0 : 1);
}

// Null when the control is missing or of another type, so callers must check the result.
CRXGUI_ImageList* MsybsIcon(CRXGUI_Dialog* dialog, WORD wID) { return dynamic_cast<CRXGUI_ImageList*>(dialog->Query(wID)); }

}  // namespace

void CVLMClient_GUI_MSYBS::SetItemIcon(CRXGUI_ImageList* pIcon, DWORD dwItemTypeID, DWORD dwFrame) {
  if (pIcon == nullptr) return;
  const CVLMClient_Table_ItemRes* row = CVLMClient_GUI_ItemIcon::ResRow(dwItemTypeID);
  if (row == nullptr) return;
  // Create takes the window handle as a DWORD; Windows handles carry only 32 significant bits, so
  // the narrowing loses nothing on 64-bit.
  const DWORD dwWnd = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd));
  if (!CVLMClient_GUI_ItemIcon::Create(*pIcon, row, static_cast<WORD>(pIcon->m_wID), dwWnd)) return;
  pIcon->SetFrame(dwFrame);
}

BYTE CVLMClient_GUI_MSYBS::EarnedLevel(DWORD dwThrown) {
  const auto& levels = MsybsConfig().m_vecGemInvestReturnCount;
  // The zero test also keeps thrown - 1 from wrapping. With levels {5, 12, 30}, two thrown dice
  // give 12 and four give 0.
  if (dwThrown == 0 || dwThrown > levels.size()) return 0;
  return static_cast<BYTE>(levels[dwThrown - 1] & 0xFFu);
}

void CVLMClient_GUI_MSYBS::Open() {
  Show(m_bShow != 0 ? 0 : 1);
  if (m_bShow != 0) Refresh();
}

void CVLMClient_GUI_MSYBS::Refresh() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  const CVLMCommon_Table_Config& config = MsybsConfig();
  const DWORD dwNow = CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed);
  const CVLMClient_MSYBS& dice = hero->m_MSYBS;
  DWORD dwThrown = 0;
  for (BYTE j = 0; j < CVLMClient_MSYBS::msc_bySlots; ++j) {
    CRXGUI_ImageList* icon = MsybsIcon(this, static_cast<WORD>(20 + j));
    // Greyed by default; the icon turns normal below if the die is thrown or an item is placed in
    // its slot.
    SetItemIcon(icon, config.m_dwGemInvestItemTypeID, 1);
    const WORD wThrow = static_cast<WORD>(10 + j);
    if (hero->GetTouZi0(j)) {
      if (icon != nullptr) icon->SetFrame(0);
      MsybsEnable(this, wThrow, false);
      ++dwThrown;
      continue;
    }
    // A die placed but not yet thrown is still remembered after the window was hidden through
    // Open; its icon is restored only while the bag still holds an item at that index.
    const BYTE byBag = dice.m_bySlots[j];
    if (byBag != CVLMClient_MSYBS::msc_byEmpty && hero->GetBagItem(byBag) != nullptr && icon != nullptr) icon->SetFrame(0);
    // Both ends are inclusive: with 100 to 200, time 200 is open and 201 is closed. A die without
    // a start or end entry stays closed. The button follows the date alone, not whether a die is
    // placed.
    const bool bOpen = j < config.m_vecGemInvestStart.size() && j < config.m_vecGemInvestEnd.size() &&
                       config.m_vecGemInvestStart[j] <= dwNow && dwNow <= config.m_vecGemInvestEnd[j];
    MsybsEnable(this, wThrow, bOpen);
  }
  const BYTE byLevel = EarnedLevel(dwThrown);
  const auto& gems = config.m_vecGemInvestReturnItems;
  // Gem icons stop at id 255. With level 3, gems 0 to 2 are normal and the rest greyed.
  for (size_t j = 0; j < gems.size() && j < 56; ++j) {
    SetItemIcon(MsybsIcon(this, static_cast<WORD>(200 + j)), gems[j], j < byLevel ? 0 : 1);
  }
}

void CVLMClient_GUI_MSYBS::Close() {
  Show(0);
  // Unlike hiding through Open, this also gives up the dice placed in the slots.
  if (CVLMClient_Hero* hero = g_Global.m_pHero) hero->m_MSYBS.ReleaseAllSlots();
}

int CVLMClient_GUI_MSYBS::OnKeyDown(DWORD key, long data) {
  if (key == kMsybsEscape && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

void CVLMClient_GUI_MSYBS::ShowTip(WORD wID, DWORD dwItemTypeID) {
  CRXGUI_Control* control = Query(wID);
  if (control == nullptr || dwItemTypeID == 0) return;
  const int pos[2] = {m_nX, m_nY};
  g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, control, dwItemTypeID, nullptr, 8, true, 5);
  // Remembered so that only the end of hovering over this same control hides the tip.
  m_nHovered = wID;
}

void CVLMClient_GUI_MSYBS::DropDie(BYTE bySlot) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_Item* dragged = chain.m_pDragItem;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (dragged == nullptr || hero == nullptr) return;
  // The drag ends here whether or not the die is accepted, so every later path must leave the item
  // properly shown in the bag or the slot.
  chain.m_pDragItem = nullptr;
  g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
  // m_byPlaceKind serves as the bag index here. Comparing the pointer refuses an item that lies
  // elsewhere but happens to carry the same index.
  const bool bDie = dragged->m_dwTypeID == MsybsConfig().m_dwGemInvestItemTypeID && !hero->GetTouZi0(bySlot) &&
                    hero->GetBagItem(dragged->m_byPlaceKind) == dragged;
  if (!bDie) {
    if (chain.m_pBag != nullptr)
      if (CRXGUI_ImageList* icon = chain.m_pBag->GetSlotIcon(dragged->m_byPlaceKind)) icon->SetFrame(0);
    return;
  }
  CVLMClient_MSYBS& dice = hero->m_MSYBS;
  // Must come before the assignment, which overwrites the bag index of the die placed earlier.
  dice.ReleaseSlot(bySlot);
  dice.m_bySlots[bySlot] = dragged->m_byPlaceKind;
  if (chain.m_pBag != nullptr) chain.m_pBag->EnableSlot(dragged->m_byPlaceKind, 0);
  if (CRXGUI_ImageList* icon = MsybsIcon(this, static_cast<WORD>(20 + bySlot))) icon->SetFrame(0);
}

int CVLMClient_GUI_MSYBS::OnCommand(DWORD wParam, long lParam) {
  // The control's id in the high word of wParam, the event in the high word of lParam.
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  const WORD wID = HIWORD(wParam);
  if (wEvent < kMsybsHover || wEvent > kMsybsRightClick) return 1;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const CVLMCommon_Table_Config& config = MsybsConfig();
  if (wEvent == kMsybsHover) {
    // The range covers both the die icons and the die slots, which share the die item's tip.
    if (wID >= 20 && wID <= 99)
      ShowTip(wID, config.m_dwGemInvestItemTypeID);
    else if (wID >= 200 && wID - 200u < config.m_vecGemInvestReturnItems.size())
      ShowTip(wID, config.m_vecGemInvestReturnItems[wID - 200u]);
  } else if (wEvent == kMsybsHoverEnd) {
    // When the next control is entered before the old one reports its end, m_nHovered already
    // names the new one and its tip stays.
    if (m_nHovered != 0 && wID == m_nHovered) {
      if (CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) tip->Show(0);
      CVLMClient_GUI_EquipTipHelper::HideAll();
      m_nHovered = 0;
    }
  } else if (wEvent == kMsybsClick || wEvent == kMsybsDrop) {
    if (wID == 0) {
      Close();
    } else if (wID == 1) {
      if (hero != nullptr) hero->m_MSYBS.SendThrow();
    } else if (wID >= 10 && wID <= 12) {
      if (hero != nullptr) hero->m_MSYBS.OfferItem(static_cast<BYTE>(wID - 10));
    } else if (wID >= 30 && wID <= 32) {
      // A plain click gets here too; with nothing dragged DropDie returns at once.
      DropDie(static_cast<BYTE>(wID - 30));
    }
  } else if (wEvent == kMsybsRightClick) {
    if (wID >= 30 && wID <= 32 && hero != nullptr) {
      const BYTE byDie = static_cast<BYTE>(wID - 30);
      // An empty slot is left alone, so its icon keeps its present frame.
      if (hero->m_MSYBS.m_bySlots[byDie] != CVLMClient_MSYBS::msc_byEmpty) {
        hero->m_MSYBS.ReleaseSlot(byDie);
        if (CRXGUI_ImageList* icon = MsybsIcon(this, static_cast<WORD>(20 + byDie))) icon->SetFrame(1);
      }
    }
  }
  return 1;
}

void CVLMClient_GUI_MSYBS::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
}
