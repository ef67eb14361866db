// The bag window's commands and the durability warning on windows built by hand with its slot controls: the slot of a
// control id, the sort request and its pending state, the locked rows with their summed
// price, the right-click routing case by case, picks and drops, the split, the destroy
// question with its Cancel, and the bytes of every request sent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "RXGUI_Timer.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "TestSupport.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_DeadMsgBox.h"
#include "VLMClient_GUI_EquipDurable.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_GUI_WatchOther.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Shop.h"
#include "VLMClient_GUI_Storage.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_BagOpenSlot.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "tzp_msgbox.h"

namespace {

const DWORD kBagPotion = 301001;
const DWORD kStone = 601001;
const DWORD kCap = 501002;

std::vector<std::string>& BagSent() {
  static std::vector<std::string> s_Sent;
  return s_Sent;
}
void BagTrace(const CRXNetwork_Parser_Msg* pMsg) {
  const char* p = reinterpret_cast<const char*>(pMsg);
  BagSent().emplace_back(p, p + pMsg->m_wLength);
}
std::string BagHex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}
std::string BagAllSent() {
  std::string out;
  for (const std::string& s : BagSent()) out += (out.empty() ? "" : " ") + BagHex(s);
  return out;
}

template <class T>
void MakeDialog(T*& p, WORD wID) {
  p = RX_NEW(T, 1);
  p->SetID(wID);
  p->Show(0);
}
template <class T>
void FreeDialog(T*& p) {
  RX_DELETE(p);
  p = nullptr;
}

class BagWindow : public ::testing::Test {
protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    m_strOldDir = cwd;
    ASSERT_EQ(0, chdir(m_Dir.Path().c_str()));
    m_wstrOldTableDir = CVLMCommon::ms_wstrTableDir;
    CVLMCommon::ms_wstrTableDir = L"table";
    tzp::SetMessageBoxHandler([this](const tzp::MessageBoxCall& call) {
      m_Boxes.push_back(call.text);
      return IDOK;
    });
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    items.expend.Row(tzt::ExpendRow(kBagPotion, L"药水"));
    items.cailiao.Row(tzt::CaiLiaoRow(kStone));
    items.equip.Row(tzt::EquipRow(kCap));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    tzt::TableText texts = tzt::TableText::WithColumns(3);
    for (DWORD id : {1008u, 1503u, 1511u, 1512u, 1701u, 1703u, 1807u, 1930u})
      texts.Row({std::to_wstring(id), L"T" + std::to_wstring(id), L"1"});
    texts.Row({L"1806", L"open %s %d", L"0"});
    ASSERT_TRUE(tzt::WriteTable("table/client/showinfo.txt", texts));
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_OldSlots = CVLMCommon::m_TableBagOpenSlotMgr;
    // Row k (slot k - 1): 60 seconds of waiting, 10 x k in cash.
    for (DWORD k = 1; k <= CVLMCommon_Table_BagOpenSlotMgr::msc_dwSlotCount; ++k) {
      CVLMCommon::m_TableBagOpenSlotMgr.m_Slots[k].m_dwTime = 60;
      CVLMCommon::m_TableBagOpenSlotMgr.m_Slots[k].m_dwRMB = 10 * k;
    }
    m_OldNetwork = g_Global.m_Config.GetFlag(6);
    g_Global.m_Config.SetFlag(6, 1);
    CVLMClient_GUI_Chain& chain = Chain();
    MakeDialog(chain.m_pBag, 200);
    MakeDialog(chain.m_pBase, 400);
    MakeDialog(chain.m_pShop, 2100);
    MakeDialog(chain.m_pStorage, 2000);
    MakeDialog(g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling, 3200);
    MakeDialog(g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput, 300);
    for (int n = 0; n < CVLMClient_GUI_Bag::msc_nSlots; ++n) {
      Put(RX_NEW(CRXGUI_DButton, 1), 1 + n);
      Put(RX_NEW(CRXGUI_ImageList, 1), 1001 + n);
      Put(RX_NEW(CRXGUI_Timer, 1), 3001 + n);
      Put(RX_NEW(CRXGUI_ImageList, 1), 5001 + n);
      Put(RX_NEW(CRXGUI_ImageList, 1), 6001 + n);
    }
    for (int id : {3400, 3500, 3600, 3800, 3900}) Put(RX_NEW(CRXGUI_Button, 1), id);
    Box().Show(0);
    m_pOldHero = g_Global.m_pHero;
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_wLevel = 10;
    m_pHero->m_eState = CVLMCommon_Animal::STATE_STAND;
    m_pHero->m_YuanShen.SetCurrent(nullptr, 0);
    ASSERT_TRUE(m_pHero->m_Bag.SetOpenSlots(20));
    g_Global.m_pHero = m_pHero;
    m_pOldPWD2Host = g_Global.m_PWD2.m_pHost;
    g_Global.m_PWD2.m_pHost = nullptr;
    m_nOldLockState = g_Global.m_PWD2.m_nLockState;
    m_dwOldCash = g_Global.m_dwCashBalance;
    CVLMClient_Core_Global::ms_pfnSendTrace = BagTrace;
    BagSent().clear();
  }
  void TearDown() override {
    CVLMClient_Core_Global::ms_pfnSendTrace = nullptr;
    CVLMClient_GUI_Chain& chain = Chain();
    chain.m_pDragItem = nullptr;
    chain.m_nSplitOwner = 0;
    g_Global.m_GUI_Mgr.m_Cursor.SetMode(0, 1);
    g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
    g_Global.m_dwCashBalance = m_dwOldCash;
    g_Global.m_PWD2.m_nLockState = m_nOldLockState;
    g_Global.m_PWD2.m_pHost = m_pOldPWD2Host;
    RX_DELETE(m_pHero);
    g_Global.m_pHero = m_pOldHero;
    FreeDialog(chain.m_pBag);
    FreeDialog(chain.m_pBase);
    FreeDialog(chain.m_pShop);
    FreeDialog(chain.m_pStorage);
    FreeDialog(g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling);
    FreeDialog(g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput);
    Box().Show(0);
    BoxHost().m_nSplitSource = 0;
    g_Global.m_Config.SetFlag(6, m_OldNetwork);
    CVLMCommon::m_TableBagOpenSlotMgr = m_OldSlots;
    g_Global.m_TableShowInfoMgr.Quit();
    CVLMCommon::m_TableItemMgr.Quit();
    tzp::SetMessageBoxHandler(nullptr);
    CVLMCommon::ms_wstrTableDir = m_wstrOldTableDir;
    ASSERT_EQ(0, chdir(m_strOldDir.c_str()));
  }

  void Put(CRXGUI_Control* c, int id) {
    c->CRXGUI_Control::Create(nullptr, static_cast<WORD>(id), 0);
    Bag().Push(static_cast<DWORD>(id), c);
  }
  static CVLMClient_GUI_Chain& Chain() { return g_Global.m_GUI_Mgr.m_Chain; }
  static CVLMClient_GUI_Bag& Bag() { return *Chain().m_pBag; }
  static CVLMClient_GUI_MsgBoxInfo& Box() { return g_Global.m_GUI_Mgr.MsgBoxInfo(); }
  static std::wstring Notice() { return g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling->m_strText; }
  static int Command(WORD wID, WORD wCode, WORD wDetail = 0) {
    return Bag().OnCommand(MAKEWPARAM(200, wID), static_cast<long>(MAKELPARAM(wDetail, wCode)));
  }
  // Esc on a window.
  static int Command200(CRXGUI_Dialog* pWnd, DWORD dwKey) { return pWnd->OnKeyDown(dwKey, 0); }
  static bool Held(BYTE bySlot) {
    return Bag().GetSlotButton(bySlot)->IsDisable() != 0 && Bag().GetSlotIcon(bySlot)->m_dwFrame == 1;
  }
  static bool Free(BYTE bySlot) {
    return Bag().GetSlotButton(bySlot)->IsDisable() == 0 && Bag().GetSlotIcon(bySlot)->m_dwFrame == 0;
  }
  static bool Highlighted(int nSlot) { return Bag().Query(static_cast<WORD>(6001 + nSlot))->m_bShow != 0; }
  CVLMClient_Item* InBag(DWORD dwTypeID, BYTE bySlot, BYTE byCount = 1) {
    CItem2Client r;
    r.Init(dwTypeID, 1000 + bySlot, byCount, 0);
    r.m_dwTime = 0xFFFFFFFFu;
    CVLMClient_Item* pItem = VLMClient_NewItem(&r);
    EXPECT_NE(pItem, nullptr);
    EXPECT_EQ(m_pHero->PutBagItem(pItem, bySlot, 0.0, 0), nullptr);
    return pItem;
  }

  tzt::ScratchDir m_Dir;
  std::string m_strOldDir;
  std::wstring m_wstrOldTableDir;
  CVLMCommon_Table_BagOpenSlotMgr m_OldSlots;
  int m_OldNetwork = 0;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_Hero* m_pOldHero = nullptr;
  CVLMClient_PWD2_Host* m_pOldPWD2Host = nullptr;
  int m_nOldLockState = 0;
  DWORD m_dwOldCash = 0;
  std::vector<std::wstring> m_Boxes;
};

}  // namespace

// A stack of one shows no count, two or more show the number; clearing empties the slot.
TEST_F(BagWindow, CountsShowFromTwoOnAndClearingEmptiesTheSlot) {
  InBag(kBagPotion, 0, 1);
  InBag(kBagPotion, 1, 7);
  EXPECT_EQ(Bag().GetSlotButton(0)->m_strText, L"");
  EXPECT_EQ(Bag().GetSlotButton(1)->m_strText, L"7");
  EXPECT_EQ(Bag().GetSlotTimer(1)->m_bShow, 1);  // a consumable's cooldown timer
  Bag().SetItemCount(1, 1);
  EXPECT_EQ(Bag().GetSlotButton(1)->m_strText, L"");
  Bag().ClearSlot(1);
  EXPECT_EQ(Bag().GetSlotTimer(1)->m_bShow, 0);
  EXPECT_EQ(dynamic_cast<CRXGUI_ImageList*>(Bag().Query(5002))->m_dwFrame, 5u);
}

// The slot of a control is its id less one for the slot buttons 1-147 only: the item-lock
// icons, the password, split and VIP-shop buttons never reach the slots their low bytes
// would name (3200 - 1 = 127 + 256 x 12 and so on).
TEST_F(BagWindow, OnlySlotButtonsNameSlots) {
  ASSERT_TRUE(m_pHero->m_Bag.SetOpenSlots(147));
  for (BYTE slot : {BYTE(15), BYTE(59), BYTE(71), BYTE(127), BYTE(128), BYTE(129)}) InBag(kBagPotion, slot, 2);
  for (WORD id : {3200, 3201, 3202, 3400, 3600, 3900}) {
    SCOPED_TRACE(id);
    BagSent().clear();
    EXPECT_EQ(Command(id, 1201), 1);
    EXPECT_EQ(BagAllSent(), "");
    EXPECT_EQ(Chain().m_pDragItem, nullptr);
  }
  // The slot button itself uses its item (72: bag 2, slot 15).
  EXPECT_EQ(Command(16, 1201), 1);
  EXPECT_EQ(BagAllSent(), "48000600020f");
  EXPECT_TRUE(Held(15));
  // Ids past the slots (148) and the page radios name nothing.
  BagSent().clear();
  EXPECT_EQ(Command(148, 1101), 1);
  EXPECT_EQ(Command(250, 1201), 1);
  EXPECT_EQ(BagAllSent(), "");
}

// Sort (17 with the bag, 2) holds every click until the sorted bag arrives; the empty bag
// refuses with text 1512.
TEST_F(BagWindow, SortWaitsForTheSortedBagThenTakesClicksAgain) {
  Command(3800, 1101);
  EXPECT_EQ(BagAllSent(), "");
  EXPECT_EQ(Notice(), L"T1512");
  InBag(kBagPotion, 3, 2);
  Command(3800, 1101);
  EXPECT_EQ(BagAllSent(), "1100050002");
  EXPECT_EQ(Bag().m_SortPending, 1);
  BagSent().clear();
  Command(4, 1201);
  Command(4, 1101);
  EXPECT_EQ(BagAllSent(), "");
  EXPECT_EQ(Chain().m_pDragItem, nullptr);
  // The answer (17, bag) ends the wait.
  BYTE answer[5] = {17, 0, 5, 0, 2};
  g_Global.OnSortItemsDone(reinterpret_cast<CRXNetwork_Parser_Msg*>(answer));
  EXPECT_EQ(Bag().m_SortPending, 0);
  Command(4, 1201);
  EXPECT_EQ(BagAllSent(), "4800060002" "03");
}

// Locked rows: the next one opens free once its wait is over (413 mode 0), once until the
// answer; a later one highlights the locked slots up to it and asks for the sum of their
// prices, which the box checks against the balance.
TEST_F(BagWindow, LockedRowsOpenFreeOnceOrForTheirSummedPrice) {
  // Slot 22 (button 23) with 20 open: rows 21, 22 and 23, 210 + 220 + 230 = 660.
  Command(23, 1101);
  EXPECT_EQ(BagAllSent(), "");
  EXPECT_TRUE(Box().m_bShow != 0);
  EXPECT_EQ(Box().m_nType, 63);
  EXPECT_EQ(Box().m_nParam1, 22);
  EXPECT_EQ(Box().m_nParam2, 660);
  for (int slot = 0; slot < 30; ++slot) EXPECT_EQ(Highlighted(slot), slot >= 20 && slot <= 22) << slot;
  // Enough for the clicked row alone (230) but not for the three: refused.
  g_Global.m_dwCashBalance = 300;
  Box().Confirm();
  EXPECT_EQ(BagAllSent(), "");
  EXPECT_EQ(Notice(), L"T1807");
  EXPECT_FALSE(Highlighted(21));
  EXPECT_EQ(Bag().m_OpenSlotPending, 0);
  // With the whole price: 413 mode 1 for 23 open slots.
  Command(23, 1101);
  g_Global.m_dwCashBalance = 660;
  Box().Confirm();
  EXPECT_EQ(BagAllSent(), "9d010600" "0117");
  EXPECT_EQ(Bag().m_OpenSlotPending, 1);
  // Pending: nothing more until the answer.
  BagSent().clear();
  Command(21, 1101);
  EXPECT_EQ(BagAllSent(), "");
  Bag().m_OpenSlotPending = 0;
  // The next slot after its wait: free, once.
  Bag().m_OpenSlotSeconds = 60;
  Command(21, 1101);
  Command(21, 1101);
  EXPECT_EQ(BagAllSent(), "9d010600" "0015");
}

// The right click goes to the first service that wants the item, in the window's order.
TEST_F(BagWindow, RightClickRoutingCaseByCase) {
  struct Case {
    const char* name;
    std::function<void(CVLMClient_Hero&)> setUp;
    const char* sent;
    const wchar_t* notice;
    bool held;
  };
  auto act = [](int n) { return [n](CVLMClient_Hero& h) { h.m_ActivityFlags |= 1u << n; }; };
  const Case cases[] = {
      {"shop sells (74)", [](CVLMClient_Hero&) { Chain().m_pShop->Show(1); }, "4a000600" "05" "03", L"", true},
      {"shop before trade",
       [](CVLMClient_Hero& h) {
         Chain().m_pShop->Show(1);
         h.m_ActivityFlags |= 1u << 3;
       },
       "4a000600" "05" "03", L"", true},
      {"mystery mode sells nothing",
       [](CVLMClient_Hero& h) {
         Chain().m_pShop->Show(1);
         h.m_Shop.m_MysteryMode = 1;
       },
       "", L"", false},
      {"warehouse (42)",
       [](CVLMClient_Hero& h) {
         Chain().m_pStorage->Show(1);
         h.m_Storage.m_byOpenSlots = 10;
       },
       "2a000600" "05ff", L"", true},
      {"trade (30)", act(3), "1e000600" "05ff", L"", true},
      {"trade offer full",
       [](CVLMClient_Hero& h) {
         h.m_ActivityFlags |= 1u << 3;
         for (BYTE i = 0; i < CVLMClient_Trade::msc_bySlots; ++i) h.m_Trade.SetOwnEntry(kStone, 30, i);
       },
       "", L"T1008", false},
      // The forging states refuse a potion (their own texts, not in this table).
      {"remodel (77)", act(7), "", L"", false},
      {"exchange (127)", act(9), "", L"", false},
      {"soul extract (48)", act(11), "", L"", false},
      {"soul attach (5)", act(10), "", L"", false},
      {"use (72)", [](CVLMClient_Hero&) {}, "48000600" "0205", L"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_pHero->m_ActivityFlags = 0;
    m_pHero->m_Shop.m_MysteryMode = 0;
    m_pHero->m_Trade.Clear();
    m_pHero->m_mapItemCD.clear();
    Chain().m_pShop->Show(0);
    Chain().m_pStorage->Show(0);
    g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling->m_strText.clear();
    Bag().EnableSlot(5, 1);
    if (m_pHero->m_Bag.GetItem(5) == nullptr) InBag(kBagPotion, 5, 3);
    c.setUp(*m_pHero);
    BagSent().clear();
    Command(6, 1201);
    EXPECT_EQ(BagAllSent(), c.sent);
    EXPECT_EQ(Notice(), c.notice);
    if (c.held) { EXPECT_TRUE(Held(5)); }
    if (std::string(c.sent).empty()) { EXPECT_TRUE(Free(5)); }
  }
  // An empty slot and split mode take the right click without a request.
  BagSent().clear();
  Command(8, 1201);
  Chain().m_nSplitOwner = 1;
  Command(6, 1201);
  EXPECT_EQ(Chain().m_nSplitOwner, 0);
  EXPECT_EQ(BagAllSent(), "");
}

// A click picks an item up (its icon greyed); a click on another open slot moves it (106),
// holding both slots; a click on a locked slot gives the item back; the own slot only
// restores its frame.
TEST_F(BagWindow, PickAndDropStates) {
  CVLMClient_Item* potion = InBag(kBagPotion, 0, 3);
  Command(1, 1101);
  EXPECT_EQ(Chain().m_pDragItem, potion);
  EXPECT_EQ(Bag().GetSlotIcon(0)->m_dwFrame, 1u);
  Command(1, 1103);  // its own slot
  EXPECT_EQ(Bag().GetSlotIcon(0)->m_dwFrame, 0u);
  EXPECT_EQ(Chain().m_pDragItem, potion);
  Command(6, 1103);
  EXPECT_EQ(BagAllSent(), "6a000800" "02000205");
  EXPECT_EQ(Chain().m_pDragItem, nullptr);
  EXPECT_EQ(Bag().GetSlotButton(0)->IsDisable(), 1);
  EXPECT_EQ(Bag().GetSlotButton(5)->IsDisable(), 1);
  // The answer would release both; a drop on a locked slot (30) gives the item back.
  Bag().ReleaseSlot(0);
  Bag().ReleaseSlot(5);
  BagSent().clear();
  Command(1, 1101);
  Command(31, 1101);
  EXPECT_EQ(BagAllSent(), "");
  EXPECT_EQ(Chain().m_pDragItem, nullptr);
  EXPECT_TRUE(Free(0));
  // Shift-click inserts a link and picks nothing up.
  Command(1, 1101, 2);
  EXPECT_EQ(Chain().m_pDragItem, nullptr);
}

// Split mode: button 3600 enters it; a stack of two or more opens the count box (type 0)
// and holds its slot; a single item leaves split mode without the box; a full bag refuses.
TEST_F(BagWindow, SplitStates) {
  InBag(kBagPotion, 0, 5);
  InBag(kBagPotion, 1, 1);
  CVLMClient_GUI_MsgBoxInput& input = *g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput;
  Command(3600, 1101);
  EXPECT_EQ(Chain().m_nSplitOwner, 1);
  EXPECT_EQ(g_Global.m_GUI_Mgr.m_Cursor.GetMode(), 1);
  Command(2, 1101);  // the single item
  EXPECT_EQ(Chain().m_nSplitOwner, 0);
  EXPECT_EQ(g_Global.m_GUI_Mgr.m_Cursor.GetMode(), 0);
  EXPECT_EQ(input.m_bShow, 0);
  Command(3600, 1101);
  Command(1, 1101);
  EXPECT_EQ(input.m_nType, 0);
  EXPECT_EQ(input.m_nParam1, 5);
  EXPECT_EQ(input.m_nData, 0);
  EXPECT_EQ(BoxHost().m_nSplitSource, 1);
  EXPECT_TRUE(Held(0));
  EXPECT_EQ(Chain().m_nSplitOwner, 0);
  EXPECT_EQ(Chain().m_pDragItem, nullptr);
  // A full bag.
  ASSERT_TRUE(m_pHero->m_Bag.SetOpenSlots(2));
  Command(3600, 1101);
  EXPECT_EQ(Notice(), L"T1701");
  EXPECT_EQ(Chain().m_nSplitOwner, 0);
}

// A bag item released over the world asks before it is destroyed (box 4, with OK and
// Cancel): Cancel gives the slot back, OK sends 95; a stone that may not be dropped says so.
TEST_F(BagWindow, DestroyAsksAndCancelGivesTheSlotBack) {
  EXPECT_EQ(Bag().DropOutside(), 0);
  CVLMClient_Item* potion = InBag(kBagPotion, 4, 2);
  ASSERT_TRUE(potion->CanDrop());
  Chain().m_pDragItem = potion;
  EXPECT_EQ(Bag().DropOutside(), 1);
  EXPECT_EQ(Chain().m_pDragItem, nullptr);
  EXPECT_EQ(Box().m_nType, 4);
  EXPECT_EQ(Box().m_nParam1, 4);
  EXPECT_NE(Box().m_strText.find(L"你确定要摧毁"), std::wstring::npos);
  EXPECT_EQ(Bag().GetSlotButton(4)->IsDisable(), 1);
  Box().Cancel();
  EXPECT_EQ(Bag().GetSlotButton(4)->IsDisable(), 0);
  EXPECT_EQ(BagAllSent(), "");
  Chain().m_pDragItem = potion;
  Bag().DropOutside();
  Box().Confirm();
  EXPECT_EQ(BagAllSent(), "5f000500" "04");
}

// The durability marks of worn slots 1-11 at 0 (red), below 15 % of the maximum (yellow) and
// from 15 % on (none); slots 0 and 12 never mark; the hint sits 120 pixels left of the control
// (the window's x plus the control's x), and only its own control's leave hides it.
TEST_F(BagWindow, DurabilityMarks) {
  CVLMClient_GUI_EquipDurable* wnd = nullptr;
  MakeDialog(wnd, 5100);
  for (int slot = 1; slot <= 11; ++slot) {
    for (int id : {100 + slot, 200 + slot}) {
      CRXGUI_Control* c = RX_NEW(CRXGUI_Control, 1);
      c->Create(nullptr, static_cast<WORD>(id), 0);
      c->SetPos(10 * slot, 5);
      wnd->Push(static_cast<DWORD>(id), c);
    }
  }
  auto* row = dynamic_cast<CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(kCap));
  ASSERT_NE(row, nullptr);
  auto wear = [&](BYTE slot, uint32_t durability) {
    CItem2Client r;
    r.Init(kCap, 7000 + slot, 1, 0);
    r.m_dwTime = 0xFFFFFFFFu;
    auto* item = dynamic_cast<CVLMClient_ItemEquip*>(VLMClient_NewItem(&r));
    EXPECT_NE(item, nullptr);
    item->m_dwNaiJiu = durability;
    CVLMClient_Core_Global::DeleteClientItem(m_pHero->EquipItem(item, slot, 0));
  };
  struct Case {
    uint16_t max;
    uint32_t durability;  // real (shown = ceil(/ 100))
    BYTE slot;
    bool yellow, red;
  };
  const Case cases[] = {
      {100, 1400, 3, true, false}, {100, 1500, 3, false, false}, {100, 0, 3, false, true},
      {6, 100, 5, false, false},   {6, 0, 5, false, true},       {100, 0, 0, false, false},
      {100, 0, 12, false, false},  {100, 900, 11, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.max) + " " + std::to_string(c.durability) + " slot " + std::to_string(c.slot));
    row->m_wNaiJiuMax = c.max;
    wear(c.slot, c.durability);
    wnd->Refresh();
    if (c.slot >= 1 && c.slot <= 11) {
      EXPECT_EQ(wnd->Query(static_cast<WORD>(100 + c.slot))->m_bShow, c.yellow ? 1 : 0);
      EXPECT_EQ(wnd->Query(static_cast<WORD>(200 + c.slot))->m_bShow, c.red ? 1 : 0);
    }
    EXPECT_EQ(wnd->IsShow(), c.yellow || c.red ? 1 : 0);
    CVLMClient_Core_Global::DeleteClientItem(m_pHero->RemoveItem(1, c.slot));
  }
  wnd->Refresh();
  EXPECT_EQ(wnd->IsShow(), 0);
  // The hint beside control 104 (at x 40 of the window at 300, 200).
  CVLMClient_GUI_ToolTip tip;
  Chain().m_pToolTip = &tip;
  wnd->m_nX = 300;
  wnd->m_nY = 200;
  EXPECT_EQ(wnd->OnCommand(MAKEWPARAM(5100, 104), static_cast<long>(MAKELPARAM(0, 1001))), 1);
  EXPECT_EQ(tip.m_nX, 300 + 40 - 120);
  EXPECT_EQ(tip.m_nY, 205);
  EXPECT_EQ(tip.m_bShow, 1);
  EXPECT_EQ(wnd->m_wHoverID, 104);
  wnd->OnCommand(MAKEWPARAM(5100, 105), static_cast<long>(MAKELPARAM(0, 1002)));
  EXPECT_EQ(tip.m_bShow, 1);
  wnd->OnCommand(MAKEWPARAM(5100, 104), static_cast<long>(MAKELPARAM(0, 1002)));
  EXPECT_EQ(tip.m_bShow, 0);
  EXPECT_EQ(wnd->m_wHoverID, 0);
  Chain().m_pToolTip = nullptr;
  FreeDialog(wnd);
}

// The death box's countdown reset: its four buttons hidden and its countdown stopped; any
// other dialog only loses those controls it has; null stays null.
TEST_F(BagWindow, DeadBoxCountdownReset) {
  CVLMClient_GUI_DeadMsgBox* box = nullptr;
  MakeDialog(box, 330);
  CRXGUI_Dialog* other = nullptr;
  MakeDialog(other, 331);
  for (CRXGUI_Dialog* d : {static_cast<CRXGUI_Dialog*>(box), other})
    for (WORD id : {WORD(3), WORD(7), WORD(8), WORD(16), WORD(17)}) {
      if (d == other && id == 16) continue;
      CRXGUI_Control* c = RX_NEW(CRXGUI_Control, 1);
      c->Create(nullptr, id, 0);
      c->Show(1);
      d->Push(id, c);
    }
  box->m_dElapsed = 0.5;
  box->m_bCountdown = 1;
  box->m_dwCountdownLimit = 30;
  box->m_dwCounted = 12;
  EXPECT_EQ(CVLMClient_GUI_EquipDurable::ResetDeadMsgBoxCountdown(box), box);
  EXPECT_EQ(CVLMClient_GUI_EquipDurable::ResetDeadMsgBoxCountdown(other), other);
  EXPECT_EQ(CVLMClient_GUI_EquipDurable::ResetDeadMsgBoxCountdown(nullptr), nullptr);
  for (CRXGUI_Dialog* d : {static_cast<CRXGUI_Dialog*>(box), other}) {
    for (WORD id : {WORD(7), WORD(8), WORD(16), WORD(17)})
      if (CRXGUI_Control* c = d->Query(id)) { EXPECT_EQ(c->m_bShow, 0) << id; }
    EXPECT_EQ(d->Query(3)->m_bShow, 1);  // the text stays
  }
  EXPECT_EQ(box->m_dElapsed, 0.0);
  EXPECT_EQ(box->m_bCountdown, 0);
  EXPECT_EQ(box->m_dwCountdownLimit, 0u);
  EXPECT_EQ(box->m_dwCounted, 0u);
  FreeDialog(other);
  FreeDialog(box);
}

// The inspect window: a worn item in its slot with its count, a slot above 14 refused and
// kept as the crash reason (no box), the id text of the watched player, hiding empties the
// slots, and a hover shows the watched item's tip.
TEST_F(BagWindow, InspectWindowSlotsAndItsRefusedSlot) {
  CVLMClient_GUI_WatchOther* wnd = nullptr;
  MakeDialog(wnd, 110);
  for (int n = 0; n < 15; ++n) {
    CRXGUI_Control* button = RX_NEW(CRXGUI_Button, 1);
    button->Create(nullptr, static_cast<WORD>(100 + n), 0);
    wnd->Push(static_cast<DWORD>(100 + n), button);
    CRXGUI_Control* icon = RX_NEW(CRXGUI_ImageList, 1);
    icon->Create(nullptr, static_cast<WORD>(1000 + n), 0);
    wnd->Push(static_cast<DWORD>(1000 + n), icon);
    CRXGUI_Control* frame = RX_NEW(CRXGUI_ImageList, 1);
    frame->Create(nullptr, static_cast<WORD>(4000 + n), 0);
    wnd->Push(static_cast<DWORD>(4000 + n), frame);
  }
  CItem2Client r;
  r.Init(kCap, 9001, 1, 0);
  r.m_dwTime = 0xFFFFFFFFu;
  CVLMClient_Item* cap = VLMClient_NewItem(&r);
  ASSERT_NE(cap, nullptr);
  cap->m_byPlaceKind = 3;
  wnd->SetItem(cap);
  EXPECT_EQ(wnd->GetSlotFrame(3)->m_dwFrame, GetItemQualityFrame(cap));
  // A slot past the worn ones: refused, the reason kept, nothing else changed.
  g_Global.m_strCrashReason.clear();
  cap->m_byPlaceKind = 15;
  wnd->SetItem(cap);
  EXPECT_EQ(g_Global.m_strCrashReason, L"查看装备非法格子号！SLOT：15  板子ID:110");
  EXPECT_TRUE(m_Boxes.empty());
  cap->m_byPlaceKind = 255;
  wnd->SetItem(cap);
  EXPECT_EQ(g_Global.m_strCrashReason, L"查看装备非法格子号！SLOT：255  板子ID:110");
  // Open shows it; hiding empties the slots (frame 5).
  wnd->m_dwWatchID = (3u << 20) | 42u;
  wnd->Open(0);
  EXPECT_EQ(wnd->IsShow(), 1);
  EXPECT_EQ(Command200(wnd, 27), 1);
  EXPECT_EQ(wnd->IsShow(), 0);
  EXPECT_EQ(wnd->GetSlotFrame(3)->m_dwFrame, 5u);
  // The hover tip of the watched item of slot 3.
  cap->m_byPlaceKind = 3;
  m_pHero->m_WatchSoul.SetEquipment(3, cap);  // owned by the record now
  CVLMClient_GUI_EquipTip tip;
  CVLMClient_GUI_EquipTip* oldTip = Chain().m_pEquipTip;
  Chain().m_pEquipTip = &tip;
  wnd->OnCommand(MAKEWPARAM(110, 103), static_cast<long>(MAKELPARAM(0, 1001)));
  EXPECT_EQ(tip.m_nMode, 7u);
  EXPECT_EQ(tip.m_dwTypeID, cap->m_dwTypeID);
  EXPECT_EQ(wnd->m_wTipControl, 103);
  tip.m_dwTypeID = 0;
  wnd->OnCommand(MAKEWPARAM(110, 104), static_cast<long>(MAKELPARAM(0, 1001)));  // an empty slot
  EXPECT_EQ(tip.m_dwTypeID, 0u);
  Chain().m_pEquipTip = oldTip;
  // The slide-in bounce: 40 pixels at 0.1 s, 0 from 0.3 s.
  EXPECT_NEAR(CVLMClient_GUI_WatchOther::SlideOffset(0.05), 20.0, 1e-9);
  EXPECT_NEAR(CVLMClient_GUI_WatchOther::SlideOffset(0.1), 40.0, 1e-9);
  EXPECT_DOUBLE_EQ(CVLMClient_GUI_WatchOther::SlideOffset(0.3), 0.0);
  m_pHero->m_WatchSoul.ClearEquipment();
  FreeDialog(wnd);
}
