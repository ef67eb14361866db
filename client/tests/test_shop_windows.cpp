// The shop, VIP shop, mystery shop and warehouse windows as the in-game chain makes them from
// their scripts: every control the windows address exists with its kind, and each slot's
// button lies over its icon (drawn after it and asked for the mouse first).
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "VLClient_World.h"
#include "VLMClient_Core_Global.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_MsgMoneyInput.h"
#include "VLMClient_Item.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMClient_GUI_Shop.h"
#include "VLMClient_GUI_ShopShenmi.h"
#include "VLMClient_GUI_Storage.h"
#include "VLMClient_GUI_VIPShop.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Shop.h"

namespace {

enum ShopWndKind { SHOPWND_BUTTON, SHOPWND_DRAG, SHOPWND_RADIO, SHOPWND_ICON, SHOPWND_TEXT };

struct ShopWndRange {
  WORD first, last;
  ShopWndKind kind;
};

bool ShopWndIsKind(CRXGUI_Control* c, ShopWndKind kind) {
  switch (kind) {
    case SHOPWND_BUTTON: return dynamic_cast<CRXGUI_Button*>(c) != nullptr;
    case SHOPWND_DRAG: return dynamic_cast<CRXGUI_DButton*>(c) != nullptr;
    case SHOPWND_RADIO: return dynamic_cast<CRXGUI_RadioButton*>(c) != nullptr;
    case SHOPWND_ICON: return dynamic_cast<CRXGUI_ImageList*>(c) != nullptr;
    case SHOPWND_TEXT: return dynamic_cast<CRXGUI_Cooking*>(c) != nullptr;
  }
  return false;
}

long long ShopWndKeyOf(CRXGUI_Dialog& dialog, CRXGUI_Control* control) {
  for (const auto& entry : dialog.m_mapControl)
    if (entry.second == control) return entry.first;
  return -1;
}

void ShopWndExpect(CRXGUI_Dialog& dialog, const std::vector<ShopWndRange>& ranges) {
  for (const ShopWndRange& r : ranges)
    for (WORD id = r.first; id <= r.last; ++id) {
      CRXGUI_Control* c = dialog.Query(id);
      EXPECT_NE(c, nullptr) << "window " << dialog.m_wID << " control " << id;
      if (c != nullptr) {
        EXPECT_TRUE(ShopWndIsKind(c, r.kind)) << "window " << dialog.m_wID << " control " << id << " is " << typeid(*c).name();
      }
    }
}

// Button first + n lies over icon icon + n for n below count.
void ShopWndExpectOver(CRXGUI_Dialog& dialog, WORD button, WORD icon, WORD count) {
  for (WORD n = 0; n < count; ++n)
    EXPECT_GT(ShopWndKeyOf(dialog, dialog.Query(button + n)), ShopWndKeyOf(dialog, dialog.Query(icon + n)))
        << "window " << dialog.m_wID << " slot " << n;
}

// The characters a text lays out.
size_t ShopWndChars(CRXGUI_Control* control) {
  size_t n = 0;
  auto* text = dynamic_cast<CRXGUI_Cooking*>(control);
  if (text == nullptr) return 0;
  for (CRXGUI_Cooking_Line* l = text->m_Lines.Head(); l != nullptr; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vElement.Size(); ++i)
      if (l->m_vElement.Data()[i]->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR) ++n;
  return n;
}

class ShopWindows : public vlt::World {};

// The requests sent while a test runs, each as hex.
std::vector<std::string> g_ShopWndSent;
void ShopWndRecord(const CRXNetwork_Parser_Msg* pMsg) {
  static const char kDigits[] = "0123456789abcdef";
  const BYTE* p = reinterpret_cast<const BYTE*>(pMsg);
  std::string hex;
  for (WORD i = 0; i < pMsg->m_wLength; ++i) {
    hex += kDigits[p[i] >> 4];
    hex += kDigits[p[i] & 15];
  }
  g_ShopWndSent.push_back(hex);
}

// A potion (301001, stack 20) of the count, for the bag or the warehouse.
CVLMClient_Item* ShopWndItem(DWORD dwTypeID, DWORD dwID, BYTE byCount) {
  CItem2Client r;
  r.Init(dwTypeID, dwID, byCount, 0);
  r.m_dwTime = 0xFFFFFFFFu;
  return g_Global.NewItem(&r);
}

}  // namespace

TEST_F(ShopWindows, TheScriptsMakeEveryControlTheWindowsAddress) {
  CVLMClient_GUI_Shop* shop = chain().m_pShop;
  CVLMClient_GUI_VIPShop* vip = chain().m_pVIPShop;
  CVLMClient_GUI_ShopShenmi* mystery = chain().m_pShopShenmi;
  CVLMClient_GUI_Storage* storage = chain().m_pStorage;
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(vip, nullptr);
  ASSERT_NE(mystery, nullptr);
  ASSERT_NE(storage, nullptr);
  // The NPC shop and the VIP shop share the goods slots, paging and repair buttons.
  const std::vector<ShopWndRange> goods = {{1, 12, SHOPWND_BUTTON},    {1001, 1012, SHOPWND_ICON}, {2001, 2012, SHOPWND_TEXT},
                                           {21, 24, SHOPWND_BUTTON},   {80, 80, SHOPWND_TEXT},     {3500, 3500, SHOPWND_BUTTON}};
  for (CRXGUI_Dialog* w : {static_cast<CRXGUI_Dialog*>(shop), static_cast<CRXGUI_Dialog*>(vip)}) {
    ShopWndExpect(*w, goods);
    ShopWndExpectOver(*w, 1, 1001, 12);
    EXPECT_EQ(w->m_bShow, 0);
  }
  ShopWndExpect(*shop, {{3000, 3003, SHOPWND_BUTTON}, {1050, 1053, SHOPWND_ICON}});
  ShopWndExpectOver(*shop, 3000, 1050, 4);
  EXPECT_EQ(shop->m_wID, 2100);
  EXPECT_EQ(vip->m_wID, 9970);
  // The mystery shop: offer buttons 0-5 over their icons, counts and texts; close, countdown
  // and renew.
  ShopWndExpect(*mystery, {{0, 5, SHOPWND_BUTTON},
                           {1000, 1005, SHOPWND_ICON},
                           {2000, 2005, SHOPWND_TEXT},
                           {2100, 2105, SHOPWND_TEXT},
                           {80, 80, SHOPWND_BUTTON},
                           {81, 81, SHOPWND_TEXT},
                           {82, 82, SHOPWND_BUTTON}});
  ShopWndExpectOver(*mystery, 0, 1000, 6);
  EXPECT_EQ(mystery->m_wID, 2110);
  EXPECT_EQ(mystery->m_bShow, 0);
  // The warehouse: 84 slots of dragable buttons over their icons, counts, frames and
  // backgrounds; the page radios (the first checked), its three buttons, the money buttons
  // and the money kept.
  ShopWndExpect(*storage, {{1, 84, SHOPWND_DRAG},
                           {1001, 1084, SHOPWND_ICON},
                           {2001, 2084, SHOPWND_TEXT},
                           {3001, 3084, SHOPWND_ICON},
                           {601, 684, SHOPWND_ICON},
                           {500, 502, SHOPWND_RADIO},
                           {3500, 3500, SHOPWND_BUTTON},
                           {3600, 3600, SHOPWND_BUTTON},
                           {3800, 3800, SHOPWND_BUTTON},
                           {3700, 3701, SHOPWND_BUTTON},
                           {3702, 3702, SHOPWND_TEXT}});
  ShopWndExpectOver(*storage, 1, 1001, 84);
  ShopWndExpectOver(*storage, 1, 2001, 84);
  EXPECT_EQ(storage->m_wID, 2000);
  EXPECT_EQ(storage->m_nPageRadio, 500u);
}

// The mystery shop's countdown line is laid out in its text: "距离下次免费刷新还有：" and the
// clock, 11 + 8 characters.
TEST_F(ShopWindows, TheMysteryCountdownLineIsLaidOut) {
  CVLMClient_GUI_ShopShenmi* mystery = chain().m_pShopShenmi;
  ASSERT_NE(mystery, nullptr);
  g.m_pHero->m_Shop.m_dwRefresh = 3661;
  mystery->Show(1);
  mystery->RefreshCountdown();
  CRXGUI_Control* line = mystery->Query(CVLMClient_GUI_ShopShenmi::msc_wCountdown);
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->m_bShow, 0);
  EXPECT_EQ(ShopWndChars(line), 19u);
  mystery->Show(0);
}

// The bytes of the warehouse window's requests (close 63, sort 17 of container 3, a right
// click's withdrawal 60, a move 104, a bag item put down on a slot 42, the split box's 86,
// the money box's 53 and 91), of the sale through the shop's count box (74) and of the
// mystery shop's renewal after its confirm box (79 with 1).
TEST_F(ShopWindows, TheWarehouseShopAndMysteryRequestsCarryTheirBytes) {
  CVLMClient_GUI_Storage* storage = chain().m_pStorage;
  CVLMClient_GUI_Bag* bag = chain().m_pBag;
  ASSERT_NE(storage, nullptr);
  ASSERT_NE(bag, nullptr);
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_NE(hero, nullptr);
  hero->m_Storage.m_byOpenSlots = 24;
  ASSERT_TRUE(hero->m_Bag.SetOpenSlots(10));
  const int oldLock = g.m_PWD2.m_nLockState;
  g.m_PWD2.m_nLockState = CVLMClient_PWD2::L_NONE;
  ASSERT_EQ(hero->m_Storage.PutItem(ShopWndItem(301001, 9001, 5), 0), nullptr);
  ASSERT_EQ(hero->PutBagItem(ShopWndItem(301001, 9002, 3), 6, 0.0, 0), nullptr);
  bag->Show(1);
  storage->Show(1);
  storage->Refresh();
  CVLMClient_Core_Global::ms_pfnSendTrace = ShopWndRecord;
  g_ShopWndSent.clear();
  const auto command = [](CRXGUI_Dialog* w, WORD id, WORD code) {
    w->OnCommand(MAKEWPARAM(w->m_wID, id), static_cast<long>(MAKELPARAM(0, code)));
  };
  const auto sent = [](std::vector<std::string> want) {
    EXPECT_EQ(g_ShopWndSent, want);
    g_ShopWndSent.clear();
  };
  command(storage, CVLMClient_GUI_Storage::msc_wClose, 1101);
  sent({"3f000400"});
  command(storage, CVLMClient_GUI_Storage::msc_wSort, 1101);
  sent({"1100050003"});
  storage->EndSorting();
  command(storage, 1, 1201);  // right click on slot 0
  sent({"3c00060000ff"});
  storage->ReleaseSlot(0);
  command(storage, 1, 1101);  // slot 0 picked up, put down on slot 2
  command(storage, 3, 1101);
  sent({"680006000002"});
  storage->ReleaseSlot(0);
  storage->ReleaseSlot(2);
  chain().m_pDragItem = hero->m_Bag.GetItem(6);  // the bag's potion put down on slot 3
  ASSERT_NE(chain().m_pDragItem, nullptr);
  command(storage, 4, 1101);
  sent({"2a0006000603"});
  storage->ReleaseSlot(3);
  bag->ReleaseLockedButton();
  // The split button, then slot 0: the count box, whose 2 splits two off.
  CVLMClient_GUI_MsgBoxInput& box = *g.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput;
  command(storage, CVLMClient_GUI_Storage::msc_wSplit, 1101);
  command(storage, 1, 1101);
  ASSERT_NE(box.m_bShow, 0);
  ASSERT_NE(box.Edit(), nullptr);
  box.Edit()->SetString(L"2");
  box.Confirm();
  sent({"560006000002"});
  storage->ReleaseSlot(0);
  // The money buttons: the money box with 300 in, 40 out.
  CVLMClient_GUI_MsgMoneyInput& money = *g.m_GUI_Mgr.m_ModalChain.m_pMsgMoneyInput;
  const struct {
    WORD button;
    const wchar_t* amount;
    const char* bytes;
  } moneyCases[] = {{CVLMClient_GUI_Storage::msc_wDeposit, L"300", "350008002c010000"},
                    {CVLMClient_GUI_Storage::msc_wWithdraw, L"40", "5b00080028000000"}};
  for (const auto& c : moneyCases) {
    command(storage, c.button, 1101);
    ASSERT_NE(money.m_bShow, 0) << c.button;
    EXPECT_EQ(money.m_nPurpose, c.button == CVLMClient_GUI_Storage::msc_wDeposit ? 0 : 1);
    ASSERT_NE(money.Edit(), nullptr);
    money.Edit()->SetString(c.amount);
    money.Confirm();
    sent({c.bytes});
    EXPECT_EQ(money.m_bShow, 0);
  }
  storage->Show(0);
  // A sale through the shop's count box: one of the bag's three potions.
  CVLMClient_GUI_Shop* shop = chain().m_pShop;
  ASSERT_NE(shop, nullptr);
  shop->Show(1);
  chain().m_pDragItem = hero->m_Bag.GetItem(6);
  command(shop, 1, 1103);
  ASSERT_NE(box.m_bShow, 0);
  EXPECT_EQ(box.m_nType, 7);
  box.Edit()->SetString(L"1");
  box.Confirm();
  sent({"4a0006000601"});
  shop->Show(0);
  // The mystery shop's renewal: the renewal item in the bag, the confirm box 44, then 79.
  CVLMClient_GUI_ShopShenmi* mystery = chain().m_pShopShenmi;
  ASSERT_NE(mystery, nullptr);
  ASSERT_NE(CVLMClient_Shop::RenewItemType(), 0u);
  ASSERT_EQ(hero->PutBagItem(ShopWndItem(CVLMClient_Shop::RenewItemType(), 9003, 1), 7, 0.0, 0), nullptr);
  mystery->Show(1);
  command(mystery, CVLMClient_GUI_ShopShenmi::msc_wRenew, 1101);
  CVLMClient_GUI_MsgBoxInfo& info = g.m_GUI_Mgr.MsgBoxInfo();
  ASSERT_NE(info.m_bShow, 0);
  EXPECT_EQ(info.m_nType, 44);
  sent({});
  info.Confirm();
  sent({"4f00050001"});
  auto* renew = dynamic_cast<CRXGUI_Button*>(mystery->Query(CVLMClient_GUI_ShopShenmi::msc_wRenew));
  ASSERT_NE(renew, nullptr);
  EXPECT_NE(renew->IsDisable(), 0);
  mystery->Show(0);
  CVLMClient_Core_Global::ms_pfnSendTrace = nullptr;
  chain().m_pDragItem = nullptr;
  g.m_PWD2.m_nLockState = oldLock;
}
