/*
 * Shows the VIP shop's goods twelve to a page and sends purchases and repair-all requests to the
 * server. The page number and the slot give an index into the goods list, and GetGoodsItem turns
 * it into an item row; drawing, tips and buying share that path. RefreshGoods holds m_Page within
 * the pages before it fills a slot, so the paging buttons can change the number first. Closing is
 * local and sends nothing.
 */
#include "VLMClient_GUI_VIPShop.h"

#include <algorithm>
#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXSound_Mgr.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Shop.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

const wchar_t* const kVIPGoodsMarkup =
    L"<Root><div Algin = Left><char Stroke = ff221f0d>%s</char><br Gap = 0/></div>\t   <div Algin = Right><char>%s</char>"
    L"<br Gap =0></div></Root>";
const wchar_t* const kVIPPageMarkup = L"<Root><div Algin = Center><char Stroke =ff1c1c1c >%d/%d</char></div></Root>";

CVLMClient_Shop* VIPShopState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Shop : nullptr; }

}  // namespace

const CVLMCommon_Table_Item* CVLMClient_GUI_VIPShop::GetGoodsItem(DWORD dwIndex) const {
  // Null has two causes, type 0 or a type without an item row, and callers treat both as no goods.
  const DWORD dwType = CVLMClient_Shop::VIPGoodsType(dwIndex);
  return dwType != 0 ? CVLMCommon::m_TableItemMgr.Query(dwType) : nullptr;
}

CRXGUI_ImageList* CVLMClient_GUI_VIPShop::GetGoodsIcon(BYTE bySlot) {
  return dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(1001 + bySlot)));
}
CRXGUI_Cooking* CVLMClient_GUI_VIPShop::GetGoodsText(BYTE bySlot) {
  return dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(2001 + bySlot)));
}

void CVLMClient_GUI_VIPShop::Toggle() {
  CVLMClient_Shop* pShop = VIPShopState();
  // The check comes before the close branch, so a refusal also leaves an open window open.
  if (pShop == nullptr || !pShop->CheckVIPShop()) return;
  if (m_bShow != 0) {
    Close();
    return;
  }
  // The page and its goods are set before Show, so the window opens already filled.
  m_Page = 1;
  RefreshGoods();
  Show(1);
}

void CVLMClient_GUI_VIPShop::ClearGoodsSlot(BYTE bySlot) {
  if (CRXGUI_ImageList* icon = GetGoodsIcon(bySlot)) {
    icon->Release();
    icon->Show(0);
  }
  if (CRXGUI_Cooking* text = GetGoodsText(bySlot)) {
    text->SetXML(L"", 0, 1, 0);
    text->Show(0);
  }
  if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(1 + bySlot))))
    b->SetText(std::wstring(), 0, 0xffffffffu, "", 12, 0);
}

bool CVLMClient_GUI_VIPShop::SetGoodsIcon(DWORD dwTypeID, BYTE bySlot) {
  CRXGUI_ImageList* icon = GetGoodsIcon(bySlot);
  if (icon == nullptr || CVLMCommon::m_TableItemMgr.Query(dwTypeID) == nullptr) return false;
  icon->Release();
  return CVLMClient_GUI_ItemIcon::CreateForType(*icon, dwTypeID, static_cast<WORD>(1001 + bySlot));
}

void CVLMClient_GUI_VIPShop::FillGoods(DWORD dwTypeID, BYTE bySlot) {
  const CVLMClient_Shop* pShop = VIPShopState();
  const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  CRXGUI_Cooking* text = GetGoodsText(bySlot);
  if (pShop == nullptr || pRow == nullptr || text == nullptr) return;
  // Priced in the VIP shop's own kind, never the NPC shop's.
  const uint64_t qwPrice = pRow->m_dwBuyMoney;
  const std::wstring strPrice = CVLMClient_Hero::FormatMoneyXML(pShop->m_byVIPKind, qwPrice, L"ffffffff", L"ff1c1c1c");
  text->SetXML((CVLMClient_TextFormat(kVIPGoodsMarkup) % vlm_markup::MarkupText(pRow->m_wstrName) % strPrice).Str().c_str(),
               0, 1, 0);
  text->SetClip(0, 0, 100, 40);
  text->Show(1);
  // Works on the finished text, so it follows SetXML and gets the same kind and price as the
  // markup.
  CVLMClient_Hero::AlignCurrencyIcon(pShop->m_byVIPKind, qwPrice, text, 1);
}

void CVLMClient_GUI_VIPShop::SetGoods(DWORD dwTypeID, BYTE bySlot) {
  if (bySlot >= msc_bySlots || VIPShopState() == nullptr) return;
  // Without an icon the slot gets no name or price either and stays cleared.
  if (!SetGoodsIcon(dwTypeID, bySlot)) return;
  FillGoods(dwTypeID, bySlot);
}

// Counts from entry 0 to the first null, so an entry without an item row ends the count and later
// entries add no pages.
DWORD CVLMClient_GUI_VIPShop::PageCount() const {
  DWORD dwCount = 0;
  while (GetGoodsItem(dwCount) != nullptr) ++dwCount;
  // Rounds up: 24 goods give 35 / 12 = 2 pages, 25 give 36 / 12 = 3, and 0 give 11 / 12 = 0, which
  // is raised to 1 below.
  const DWORD dwPages = (dwCount + msc_bySlots - 1) / msc_bySlots;
  return dwPages == 0 ? 1 : dwPages;
}

void CVLMClient_GUI_VIPShop::RefreshGoods() {
  // Must run before GoodsIndex, which subtracts 1 from m_Page: page 0 would wrap the unsigned
  // index, and a page too high would point past the goods.
  m_Page = std::min(std::max<DWORD>(m_Page, 1), PageCount());
  for (BYTE n = 0; n < msc_bySlots; ++n) {
    // Clearing first empties the tail of the last page: with 25 goods, page 3 puts index 24 in
    // slot 0 and leaves slots 1 to 11 blank.
    ClearGoodsSlot(n);
    if (const CVLMCommon_Table_Item* pRow = GetGoodsItem(GoodsIndex(n))) SetGoods(pRow->m_dwTypeID, n);
  }
  RefreshPages();
}

void CVLMClient_GUI_VIPShop::RefreshPages() {
  const DWORD dwPages = PageCount();
  m_Page = std::min(std::max<DWORD>(m_Page, 1), dwPages);
  // With a single page both buttons are disabled, as page 1 is first and last at once.
  if (CRXGUI_Button* next = dynamic_cast<CRXGUI_Button*>(Query(22))) next->Disable(m_Page >= dwPages ? 1 : 0);
  if (CRXGUI_Button* prev = dynamic_cast<CRXGUI_Button*>(Query(21))) prev->Disable(m_Page <= 1 ? 1 : 0);
  if (CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(80))) {
    text->SetXML((CVLMClient_TextFormat(kVIPPageMarkup) % m_Page % dwPages).Str().c_str(), 0, 1, 0);
    text->SetClip(0, 0, 50, 15);
    text->Show(1);
  }
}

int CVLMClient_GUI_VIPShop::OnKeyDown(DWORD dwKey, long lData) {
  if (dwKey == 27 && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
}

void CVLMClient_GUI_VIPShop::Buy(BYTE bySlot, bool bOnePiece) {
  CVLMClient_Shop* pShop = VIPShopState();
  // On page 2, slot 3 is index (2 - 1) * 12 + 3 = 15.
  const DWORD g = GoodsIndex(bySlot);
  const CVLMCommon_Table_Item* pRow = GetGoodsItem(g);
  if (pShop == nullptr || pRow == nullptr) return;
  const DWORD dwMost = pShop->GetAffordableCountIn(pShop->m_byVIPKind, pRow->m_dwTypeID, pRow->m_dwBuyMoney, g);
  // Nothing affordable ends both ways of buying, before the count box or the message.
  if (dwMost == 0) return;
  if (!bOnePiece) {
    // The box gets the goods index, not the slot, so the choice does not depend on the page shown
    // when it is answered.
    if (CVLMClient_GUI_MsgBoxInput* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput)
      box->Open(static_cast<int>(dwMost), static_cast<int>(g), 17);
    return;
  }
  CVLMCommon_Msg_C2G_VIPShopBuy msg;
  msg.Fill(pRow->m_dwTypeID, 1, static_cast<BYTE>(g));
  g_Global.Send(&msg);
}

int CVLMClient_GUI_VIPShop::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD c = HIWORD(wParam);
  const WORD e = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  switch (e) {
    case 1001: {
      CRXGUI_Control* control = Query(c);
      if (control == nullptr || c < 1 || c > msc_bySlots) break;
      if (const CVLMCommon_Table_Item* pRow = GetGoodsItem(GoodsIndex(static_cast<BYTE>(c - 1)))) {
        const int pos[2] = {m_nX, m_nY};
        chain.m_TipHelper.ShowItemTip(pos, control, pRow->m_dwTypeID, nullptr, 0, true, 5);
        m_TipControl = c;
      }
      break;
    }
    case 1002:
      // The id test keeps a late leave event from hiding the tip of a control entered since.
      if (c == m_TipControl) {
        CVLMClient_GUI_EquipTipHelper::HideAll();
        m_TipControl = 0;
      }
      break;
    case 1101:
    case 1103:
      // Paging is tested ahead of the drag, so pages can be turned while an item is held. Repair,
      // close and buying come after it and do nothing during a drag.
      if (c == 22 || c == 21) {
        // No upper test is needed here: RefreshGoods brings a page past the end back to the last
        // one.
        if (c == 22) ++m_Page;
        else if (m_Page > 1) --m_Page;
        RefreshGoods();
      } else if (chain.m_pDragItem != nullptr) {
        if (c >= 1 && c < 200) {
          const std::wstring strText = vlm_plug_text::QueryText(1928);
          if (!strText.empty()) g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(strText, L"ffff0000");
        }
      } else if (c == 23) {
        // Sets a cursor mode and sends nothing, unlike repair all.
        g_Global.m_GUI_Mgr.m_Cursor.SetMode(6, 1);
      } else if (c == 24) {
        CVLMClient_Hero* pHero = g_Global.m_pHero;
        // A repair cost of 0 sends no message and plays no sound.
        if (pHero != nullptr && pHero->m_Equip.GetRepairCost(nullptr) != 0) {
          CVLMCommon_Msg_C2G_RepairAll msg;
          g_Global.Send(&msg);
          g_Global.m_SoundMgr.CreateWaveSound(L"Music/ui/修理.wav", 0, 1);
        }
      } else if (c == 3500) {
        Close();
      } else if (c >= 1 && c <= msc_bySlots) {
        Buy(static_cast<BYTE>(c - 1), false);
      }
      break;
    case 1201:
      if (chain.m_pDragItem == nullptr && c >= 1 && c <= msc_bySlots) Buy(static_cast<BYTE>(c - 1), true);
      break;
    default: break;
  }
  return 1;
}
