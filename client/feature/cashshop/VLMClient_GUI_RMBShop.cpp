/*
 * Shows the mall by tab and page and starts purchases, gifts and try-ons from its slots. m_Tab
 * gives the page type, and RefreshGoods fills each slot with the matching row that is on sale now,
 * noting in m_ButtonRow which row stands behind each buy button. OnCommand brings every slot
 * button back to that buy button's id, and Buy, TryOn and Gift find the row through it. Buy only
 * opens the count box; when the box's purchase goes out, the callback at the end calls
 * BeginPending, and ClearPending lifts that state again.
 */
#include "VLMClient_GUI_RMBShop.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_AccountWeb.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_Gift.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_ModelView.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_RMB2YXB.h"
#include "VLMClient_GUI_ReceiveGift.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_ServerTime.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ShangCheng.h"

namespace {

const wchar_t* const kRMBShopNotice = L"<Root><div Algin = Left Stroke = ff221f0d>%s</div></Root>";
const wchar_t* const kRMBShopBalance =
    L"<Root><div Algin = Right Stroke = ff221f0d><char>%s</char></div></Root>";
const wchar_t* const kRMBShopName =
    L"<Root><div Algin = Left Stroke = ff221f0d><char Color = %s>%s</char></div></Root>";
// The full-width space (U+3000) separates the number from the currency word, which has its own
// colour.
const wchar_t* const kRMBShopPrice =
    L"<Root><div Algin = Left Stroke = ff221f0d><char>%d\u3000</char><char Color = ffff9600>元宝</char></div></Root>";
const wchar_t* const kRMBShopPage = L"<Root><div Algin = Center Stroke = ff221f0d><char>%d/%d</char></div></Root>";

// Controls of a slot, by their offset in the slot's thousand.
const WORD kRMBShopSlotHidden[] = {102, 103, 111, 110, 106, 107, 108, 112, 113, 114, 115};

// Seconds of the equipment that lasts 7 and 30 days.
constexpr DWORD kRMBShopWeek = 604800;
// 30 x 86400 seconds, as the week is 7 x 86400. FillSlot compares for equality, so a limit that is
// one second off gets neither mark.
constexpr DWORD kRMBShopMonth = 2592000;

// Both tests are needed, because the sub-sort is only taken as fashion (41 to 43) within the
// equipment sort.
bool RMBShopFashion(DWORD dwTypeID) {
  const BYTE sub = CVLMCommon_Item::SubSort(dwTypeID);
  return CVLMCommon_Item::Sort(dwTypeID) == CVLMCommon_Item::SORT_EQUIP && sub >= 41 && sub <= 43;
}

// The time limit in seconds of timed equipment; the item rows of this client carry none, so
// every piece counts as lasting.
DWORD RMBShopTimeLimit(DWORD /*dwTypeID*/) { return 0; }

void RMBShopShow(CRXGUI_Dialog& dlg, WORD wID, int bShow) {
  if (CRXGUI_Control* c = dlg.Query(wID)) c->Show(bShow);
}

// Besides setting the text this shows the control, which is how a slot's texts return after
// ClearSlot has hidden them.
void RMBShopText(CRXGUI_Dialog& dlg, WORD wID, const std::wstring& strXML, DWORD dwWidth, DWORD dwHeight) {
  if (CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(dlg.Query(wID))) {
    text->SetXML(strXML.c_str(), 0, 1, 0);
    text->SetClip(0, 0, dwWidth, dwHeight);
    text->Show(1);
  }
}

}  // namespace

DWORD CVLMClient_GUI_RMBShop::Now() {
  // Sale periods are judged by the server's time and the time elapsed since, not by the clock of
  // the PC.
  return CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed);
}

// Two zeros mean no time limit. Otherwise both ends count: with 100 and 200 the row is on sale at
// 100 and at 200 but not at 201. A row with a start of 100 and an end of 0 is never on sale, as no
// time satisfies both tests.
bool CVLMClient_GUI_RMBShop::IsOnSale(const CVLMCommon_Table_ShangCheng* pRow, DWORD dwNow) {
  if (pRow == nullptr) return false;
  if (pRow->m_dwSellTime[0] == 0 && pRow->m_dwSellTime[1] == 0) return true;
  return pRow->m_dwSellTime[0] <= dwNow && dwNow <= pRow->m_dwSellTime[1];
}

DWORD CVLMClient_GUI_RMBShop::PriceOf(const CVLMCommon_Table_ShangCheng& row) {
  const BYTE slot = g_Global.m_PriceSlot;
  // A price slot outside the array falls back to slot 0, so the index stays in range.
  return row.m_dwPrices[slot < CVLMCommon_Table_ShangCheng::msc_dwPriceCount ? slot : 0];
}

// Finds a row by its place among the rows that are on sale now. If the first and third rows of a
// page type are on sale and the second is not, position 1 returns the third. Null means the
// position lies past the last such row, and the slot stays empty.
const CVLMCommon_Table_ShangCheng* CVLMClient_GUI_RMBShop::RowAt(DWORD dwPosition, DWORD dwPageType, DWORD dwNow) {
  DWORD dwOpen = 0;
  for (const CVLMCommon_Table_ShangCheng& row : CVLMCommon::m_TableShangChengMgr) {
    if (static_cast<DWORD>(row.m_ePageType) != dwPageType || !IsOnSale(&row, dwNow)) continue;
    if (dwOpen == dwPosition) return &row;
    ++dwOpen;
  }
  return nullptr;
}

DWORD CVLMClient_GUI_RMBShop::GetPageType() const {
  // The first tab, and any value outside the tabs, gives page type 0; msc_dwFirstTab + 3 gives 3.
  return m_Tab >= msc_dwFirstTab + 1 && m_Tab <= msc_dwFirstTab + 4 ? m_Tab - msc_dwFirstTab : 0;
}

void CVLMClient_GUI_RMBShop::CountPages() {
  const DWORD dwRows = CVLMCommon::m_TableShangChengMgr.GetPageItemCount(
      static_cast<CVLMCommon_ShangCheng::PAGE_TYPE>(GetPageType()));
  // Rounds up, so a part-filled page counts: with 8 slots, 17 rows give (17 + 7) / 8 = 3 pages. No
  // rows give 0 pages, and the next-page button then does nothing.
  m_PageCount = (dwRows + msc_bySlots - 1) / msc_bySlots;
}

// Ties the five tab buttons to m_Tab, so GetPageType can read the chosen tab without asking the
// buttons. It must run before the tabs are used.
void CVLMClient_GUI_RMBShop::Init() {
  for (DWORD t = 0; t < 5; ++t) {
    if (CRXGUI_RadioButton* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(static_cast<WORD>(msc_dwFirstTab + t))))
      radio->SetPin(&m_Tab);
  }
  if (CRXGUI_RadioButton* first = dynamic_cast<CRXGUI_RadioButton*>(Query(static_cast<WORD>(msc_dwFirstTab)))) first->Check(1);
  // Set directly as well, so the first tab holds even if its button is missing. CountPages reads
  // m_Tab and so has to come after.
  m_Tab = msc_dwFirstTab;
  CountPages();
  RMBShopText(*this, 8, CVLMClient_TextFormat::Fill(kRMBShopNotice, vlm_plug_text::QueryText(1921)), 210, 25);
}

// The text is a snapshot of the balance and has to be refreshed whenever the balance changes.
void CVLMClient_GUI_RMBShop::RefreshBalance() {
  const std::wstring money = CVLMClient_Hero::FormatMoneyXML(msc_byCashMoney, g_Global.m_dwCashBalance, L"ffffffff", L"ff1c1c1c");
  RMBShopText(*this, 6, CVLMClient_TextFormat::Fill(kRMBShopBalance, money), 96, 26);
}

void CVLMClient_GUI_RMBShop::ClearPending() {
  // The quick purchase sets m_Pending without naming a button, so the id can still be 0 here.
  // Control 0 is the close button and must not be touched.
  if (m_PendingButton != 0) {
    if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(Query(m_PendingButton))) b->Disable(0);
  }
  m_Pending = 0;
}

// The button id is kept so that ClearPending can enable the same button, and so that FillSlot can
// disable it again when the slots are redrawn.
void CVLMClient_GUI_RMBShop::BeginPending(WORD wButton) {
  m_PendingButton = wButton;
  if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(Query(wButton))) b->Disable(1);
  m_Pending = 1;
}

// A slot's controls are numbered from slot x 1000, so slot 3 has its icon at 3100 and its buy
// button at 3102. Everything is hidden here because FillSlot mostly only shows what the new row
// needs; without this step marks of the previous row would remain.
void CVLMClient_GUI_RMBShop::ClearSlot(BYTE bySlot) {
  const WORD base = static_cast<WORD>(bySlot * 1000);
  if (CRXGUI_ImageList* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(base + 100)))) {
    icon->Release();
    icon->Show(0);
  }
  for (WORD k : {104, 105}) {
    if (CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(base + k)))) {
      text->SetXML(L"", 0, 1, 0);
      text->Show(0);
    }
  }
  for (WORD k : kRMBShopSlotHidden) RMBShopShow(*this, static_cast<WORD>(base + k), 0);
}

// Expects a slot just emptied by ClearSlot. The early returns come before the row is entered in
// m_ButtonRow, so a slot that could not be drawn has no row to buy either.
void CVLMClient_GUI_RMBShop::FillSlot(BYTE bySlot, const CVLMCommon_Table_ShangCheng& row) {
  const DWORD type = row.m_dwItemTypeID;
  const CVLMCommon_Table_Item* pItem = CVLMCommon::m_TableItemMgr.Query(type);
  CRXGUI_ImageList* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(bySlot * 1000 + 100)));
  // A row without its item row or resource row leaves the slot empty.
  if (pItem == nullptr || icon == nullptr) return;
  if (!CVLMClient_GUI_ItemIcon::CreateForType(*icon, type, static_cast<WORD>(bySlot * 1000 + 100), 42)) return;
  icon->Show(1);
  const WORD base = static_cast<WORD>(bySlot * 1000);
  const WORD buy = static_cast<WORD>(base + 102);
  RMBShopShow(*this, buy, 1);
  // Set in both directions, since the same button serves another row after a page turn. While a
  // purchase is pending, the button it came from stays disabled whatever row is now behind it.
  if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(Query(buy))) b->Disable(m_Pending != 0 && buy == m_PendingButton ? 1 : 0);
  // Try-on buttons: by tab first, then by what the item is.
  RMBShopShow(*this, static_cast<WORD>(base + 103), m_Tab == msc_dwFirstTab + 2 ? 1 : 0);
  RMBShopShow(*this, static_cast<WORD>(base + 111), m_Tab == msc_dwFirstTab + 3 ? 1 : 0);
  const bool bEquip = CVLMCommon_Item::Sort(type) == CVLMCommon_Item::SORT_EQUIP;
  // The item overrides the tab: a fashion piece on tab msc_dwFirstTab + 3 ends with 103 shown and
  // 111 hidden. Items of neither sort keep what the tab chose.
  if (RMBShopFashion(type)) {
    RMBShopShow(*this, static_cast<WORD>(base + 103), 1);
    RMBShopShow(*this, static_cast<WORD>(base + 111), 0);
  } else if (CVLMCommon_Item::Sort(type) == CVLMCommon_Item::SORT_ZUOQI) {
    RMBShopShow(*this, static_cast<WORD>(base + 111), 1);
    RMBShopShow(*this, static_cast<WORD>(base + 103), 0);
  }
  if (bEquip) {
    // With a limit of 0 the first two tests fail, so fashion pieces get mark 114 and other
    // equipment gets none.
    const DWORD limit = RMBShopTimeLimit(type);
    if (limit == kRMBShopWeek) RMBShopShow(*this, static_cast<WORD>(base + 112), 1);
    else if (limit == kRMBShopMonth) RMBShopShow(*this, static_cast<WORD>(base + 113), 1);
    else if (limit == 0 && RMBShopFashion(type)) RMBShopShow(*this, static_cast<WORD>(base + 114), 1);
  }
  RMBShopShow(*this, static_cast<WORD>(base + 110), 1);
  // The table index is stored, not a pointer; ButtonRow checks it again before each use.
  m_ButtonRow[buy] = row.m_dwIndex;
  RMBShopText(*this, static_cast<WORD>(base + 104),
              (CVLMClient_TextFormat(kRMBShopName) % std::wstring(GetItemNameColor(type)) %
               vlm_markup::MarkupText(pItem->m_wstrName))
                  .Str(),
              110, 25);
  RMBShopText(*this, static_cast<WORD>(base + 105), (CVLMClient_TextFormat(kRMBShopPrice) % PriceOf(row)).Str(), 110, 25);
  switch (row.m_nGoodsType) {
    case 1: RMBShopShow(*this, static_cast<WORD>(base + 106), 1); break;
    case 3: RMBShopShow(*this, static_cast<WORD>(base + 108), 1); break;
    case 4: RMBShopShow(*this, static_cast<WORD>(base + 115), 1); break;
    default: break;
  }
  // Falls back to slot 0 just as PriceOf does, so the discount mark belongs to the price shown.
  const BYTE slot = g_Global.m_PriceSlot < CVLMCommon_Table_ShangCheng::msc_dwPriceCount ? g_Global.m_PriceSlot : 0;
  if (row.IsDiscount(slot)) RMBShopShow(*this, static_cast<WORD>(base + 107), 1);
}

void CVLMClient_GUI_RMBShop::RefreshGoods() {
  // Cleared first, so that a button of the previous page cannot lead to a row that is no longer
  // displayed.
  m_ButtonRow.clear();
  // One time serves all slots. If it were read for each slot, a sale ending in between would shift
  // the positions and a row could be skipped.
  const DWORD now = Now();
  const DWORD page = GetPageType();
  for (BYTE n = 0; n < msc_bySlots; ++n) {
    ClearSlot(n);
    // Pages count from 0: with 8 slots, slot 3 of page 2 asks for position 19.
    if (const CVLMCommon_Table_ShangCheng* pRow = RowAt(m_Page * msc_bySlots + n, page, now)) FillSlot(n, *pRow);
  }
  RMBShopText(*this, 1, (CVLMClient_TextFormat(kRMBShopPage) % (m_Page + 1) % m_PageCount).Str(), 45, 16);
}

void CVLMClient_GUI_RMBShop::Show(int bShow) {
  // The server feature is tested only when a hidden window is to be opened, so closing works
  // regardless and so does refreshing an open window.
  if (bShow != 0 && m_bShow == 0 && !g_Global.CheckServerFeature(1)) return;
  CRXGUI_Dialog::Show(bShow);
  // Tests the state after the base class has acted, so the goods and balance are not filled in for
  // a window that is hidden.
  if (m_bShow == 0) return;
  RefreshGoods();
  RefreshBalance();
  if (CVLMClient_GUI_Base* base = g_Global.m_GUI_Mgr.m_Chain.m_pBase) {
    base->FlashButton(22, -1);
    base->HideShopHint();
  }
}

int CVLMClient_GUI_RMBShop::OnKeyDown(DWORD dwKey, long lData) {
  if (dwKey == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
}

// Null for a slot without goods and for an index the table does not accept; callers must test for
// it.
const CVLMCommon_Table_ShangCheng* CVLMClient_GUI_RMBShop::ButtonRow(WORD wBuyButton) const {
  const auto it = m_ButtonRow.find(wBuyButton);
  if (it == m_ButtonRow.end() || !CVLMCommon::m_TableShangChengMgr.CheckIndex(it->second)) return nullptr;
  return &CVLMCommon::m_TableShangChengMgr.GetData(it->second);
}

// Checks whether the purchase may start and opens the count box; it sends nothing itself. The
// order of the tests decides which notice the player sees: a full bag is reported before a
// purchase under way is considered, and the latter is refused without a notice.
void CVLMClient_GUI_RMBShop::Buy(WORD wButton) {
  CVLMClient_Global& g = g_Global;
  if (g.m_PWD2.CheckLock() == 0) return;
  if (g.m_pHero == nullptr) return;
  if (g.m_pHero->m_Bag.IsFull() != 0) {
    vlm_plug_text::ShowNotice(1522);
    return;
  }
  if (m_Pending != 0) return;
  const CVLMCommon_Table_ShangCheng* pRow = ButtonRow(wButton);
  if (pRow == nullptr) return;
  const DWORD type = pRow->m_dwItemTypeID;
  const BYTE sub = CVLMCommon_Item::SubSort(type);
  const uint16_t index = CVLMCommon_Animal::Index(g.m_pHero->GetTypeID());
  // Sub-sort 42 is refused for a hero of index 2 and sub-sort 43 for index 1; sub-sort 41 passes
  // for both.
  if (RMBShopFashion(type) && ((sub == 42 && index == 2) || (sub == 43 && index == 1))) {
    g.m_GUI_Mgr.m_FlyTextTip.AddText(vlm_plug_text::QueryText(1549), L"ffff0000");
    return;
  }
  // The slots may have been drawn a while ago, so the sale period is tested again. Redrawing
  // removes a row that has expired.
  if (!IsOnSale(pRow, Now())) {
    RefreshGoods();
    return;
  }
  CVLMClient_GUI_MsgBoxInput* box = g.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput;
  if (box == nullptr) return;
  // The button id travels with the box and comes back through the callback at the end of the file,
  // which disables that button.
  box->Open(static_cast<int>(pRow->m_dwIndex), wButton, 16);
  box->m_nPrice = static_cast<int>(PriceOf(*pRow));
  // Only the button is noted here. m_Pending stays 0 until the purchase goes out, so closing the
  // count box without buying does not block the shop.
  m_PendingButton = wButton;
}

// Expects the buy button's id, not that of the try-on button. The sale period is not tested, since
// a preview buys nothing.
void CVLMClient_GUI_RMBShop::TryOn(WORD wBuyButton) {
  const CVLMCommon_Table_ShangCheng* pRow = ButtonRow(wBuyButton);
  if (pRow == nullptr) return;
  if (CVLMClient_GUI_ModelView* view = g_Global.m_GUI_Mgr.m_ModalChain.m_pModelView) view->Preview(pRow->m_dwItemTypeID);
}

// Makes the same lock and sale-period checks as Buy, but tests neither the bag nor m_Pending. The
// gift window receives only the table index.
void CVLMClient_GUI_RMBShop::Gift(WORD wBuyButton) {
  if (g_Global.m_PWD2.CheckLock() == 0) return;
  const CVLMCommon_Table_ShangCheng* pRow = ButtonRow(wBuyButton);
  if (pRow == nullptr) return;
  if (!IsOnSale(pRow, Now())) {
    RefreshGoods();
    return;
  }
  if (CVLMClient_GUI_Gift* gift = g_Global.m_GUI_Mgr.m_Chain.m_pGift) gift->Open(pRow->m_dwIndex);
}

// Fixed buttons are matched by their full id and slot buttons by the remainder of 1000, which
// makes one branch serve every slot.
int CVLMClient_GUI_RMBShop::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD c = HIWORD(wParam);
  const WORD e = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  switch (e) {
    case 1101:
      if (c == 0) {
        Show(0);
      } else if (c == 2) {
        if (m_Page > 0) {
          --m_Page;
          RefreshGoods();
        }
      } else if (c == 3) {
        // Together with the test above 0 for the other button, this keeps m_Page from 0 to
        // m_PageCount - 1.
        if (m_Page + 1 < m_PageCount) {
          ++m_Page;
          RefreshGoods();
        }
      } else if (c == 4) {
        CVLMClient_GUI_Mgr::SendClientLog(10);
        vlm_web::OpenAccountPage(vlm_web::msc_pszRecharge);
      } else if (c == 9) {
        if (chain.m_pReceiveGift != nullptr) chain.m_pReceiveGift->Toggle();
      } else if (c == 44) {
        CVLMClient_GUI_Mgr::SendClientLog(8);
        if (chain.m_pRMB2YXB != nullptr) chain.m_pRMB2YXB->Toggle();
      } else if (c % 1000 == 102) {
        Buy(c);
      } else if (c % 1000 == 103) {
        // Turns the pressed button into the slot's buy button, the key of m_ButtonRow: 3103 - 1
        // gives 3102. The branches for 111 and 110 subtract 9 and 8 for the same reason.
        TryOn(static_cast<WORD>(c - 1));
      } else if (c % 1000 == 111) {
        TryOn(static_cast<WORD>(c - 9));
      } else if (c % 1000 == 110) {
        Gift(static_cast<WORD>(c - 8));
      }
      break;
    case 1001:
      if (c % 1000 == 100) {
        // The icon lies 2 below the buy button, so icon 2100 looks up the row of 2102.
        const CVLMCommon_Table_ShangCheng* pRow = ButtonRow(static_cast<WORD>(c + 2));
        CRXGUI_Control* control = Query(c);
        if (pRow != nullptr && control != nullptr) {
          chain.m_TipHelper.m_dwPrice = PriceOf(*pRow);
          const int pos[2] = {m_nX, m_nY};
          chain.m_TipHelper.ShowItemTip(pos, control, pRow->m_dwItemTypeID, nullptr, 14, true, 5);
          m_TipControl = c;
        }
      }
      break;
    case 1002:
      if (c == m_TipControl) {
        CVLMClient_GUI_EquipTipHelper::HideAll();
        m_TipControl = 0;
      }
      break;
    case 1301:
      if (c >= msc_dwFirstTab && c < msc_dwFirstTab + 5) {
        // A new tab may have fewer pages, so it starts at the first one. The pages are counted
        // before RefreshGoods, which prints m_PageCount in the page text.
        m_Page = 0;
        CountPages();
        RefreshGoods();
      }
      break;
    default: break;
  }
  return 1;
}

namespace {

// The count box's cash-shop purchase (type 16) went out for the buy button it carries.
[[maybe_unused]] const bool kRMBShopSeamsFilled = (BoxSeams().GUI_BuyRMB_DisableControl.Fill([](long long id) {
  // The shop is looked up on each call, because this callback is registered during static
  // initialisation. The id is checked before the cast, so one too large for a WORD cannot disable
  // some other button.
  CVLMClient_GUI_RMBShop* pShop = g_Global.m_GUI_Mgr.m_Chain.m_pRMBShop;
  if (pShop == nullptr || id < 0 || id > 0xffff) return;
  pShop->BeginPending(static_cast<WORD>(id));
}), true);

}  // namespace
