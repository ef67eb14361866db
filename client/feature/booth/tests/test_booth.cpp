// The stalls: the hero's own stall and the viewed stall's goods, their requests' bytes, the
// stall plug's thirteen answers with their edge cases and hostile slots and items, and the
// two stall windows' names, prices, sale log and buttons.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "VLMClient_Booth.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Booth.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_Msg_BoxNames.h"
#include "VLMClient_GUI_Vendor.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugBooth.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_Vendor.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "tzp_text.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kStallPotion = 301001;
constexpr DWORD kStallStone = 601001;
constexpr DWORD kStallOwner = 7001;
constexpr DWORD kStallBuyer = 7002;

std::string StallHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// A message body in little-endian pieces.
struct StallBody {
  std::vector<BYTE> b;
  StallBody& U8(BYTE v) {
    b.push_back(v);
    return *this;
  }
  StallBody& U32(DWORD v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
    return *this;
  }
  StallBody& F32(float f) {
    DWORD v = 0;
    std::memcpy(&v, &f, 4);
    return U32(v);
  }
  // A wide text in a field of `room` units (0: the text and its terminator only).
  StallBody& Text(const std::wstring& text, size_t room = 0) {
    size_t n = 0;
    for (wchar_t c : text) {
      b.push_back(static_cast<BYTE>(c & 0xff));
      b.push_back(static_cast<BYTE>((c >> 8) & 0xff));
      ++n;
    }
    const size_t end = room != 0 ? room : n + 1;
    for (; n < end; ++n) b.insert(b.end(), {0, 0});
    return *this;
  }
};

class Stall : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    items.expend.Row(tzt::ExpendRow(kStallPotion, L"药水"));
    items.cailiao.Row(tzt::CaiLiaoRow(kStallStone));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    std::vector<std::vector<std::wstring>> texts;
    for (int id : {1101, 1103, 1522, 1603, 1609, 1612}) texts.push_back({N(id), L"T" + N(id), L"1"});
    texts.push_back({N(1611), L"买%d个%s", L"0"});
    texts.push_back({N(1614), L"税%d", L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_OldNetwork = g.m_Config.GetFlag(6);
    g.m_Config.SetFlag(6, 1);
    m_fOldTax = CVLMCommon::m_TableConfig.m_fValue42;
    CVLMCommon::m_TableConfig.m_fValue42 = 0.0f;
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_strName = L"英雄";
    m_pHero->m_dwID = 1;
    m_pHero->m_Bag.SetOpenSlots(49);
    g.m_pHero = m_pHero;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOldBooth = chain.m_pBooth;
    m_pOldVendor = chain.m_pVendor;
    m_pOldBag = chain.m_pBag;
    chain.m_pBooth = &m_Booth;
    chain.m_pVendor = &m_Vendor;
    chain.m_pBag = &m_Bag;
    for (CRXGUI_Dialog* d : {static_cast<CRXGUI_Dialog*>(&m_Booth), static_cast<CRXGUI_Dialog*>(&m_Vendor)}) {
      for (int n = 0; n < 28; ++n) {
        Put<CRXGUI_DButton>(*d, 1 + n)->SetPos(10 + 36 * n, 20);
        for (int id : {1001, 3001}) Put<CRXGUI_ImageList>(*d, id + n);
        Put<CRXGUI_Cooking>(*d, 2001 + n);
      }
      Put<CRXGUI_ImageList>(*d, 300);
    }
    for (int id : {120, 150, 160, 170, 200, 310}) Put<CRXGUI_Button>(m_Booth, id);
    for (int id : {130, 140, 180, 190}) Put<CRXGUI_Cooking>(m_Booth, id);
    Put<CRXGUI_ImageList>(m_Booth, 330);
    CRXGUI_Rich* log = RX_NEW(CRXGUI_Rich, 1);
    log->m_Cooking.CRXGUI_Control::Create(nullptr, 320, 0);
    log->SetID(320);
    m_Booth.Push(320, log);
    for (int id : {100, 110, 140}) Put<CRXGUI_Button>(m_Vendor, id);
    for (int id : {120, 130, 180}) Put<CRXGUI_Cooking>(m_Vendor, id);
    for (int n = 0; n < 49; ++n) {
      Put<CRXGUI_DButton>(m_Bag, 1 + n);
      Put<CRXGUI_ImageList>(m_Bag, 1001 + n);
    }
    m_Booth.Init();
    m_Vendor.Init();
    m_Booth.Show(0);
    m_Vendor.Show(0);
    m_pOwnerActor = std::make_unique<RecPlayer>();
    m_pBuyerActor = std::make_unique<RecPlayer>();
    Owner().Create(kPlayerType, kStallOwner);
    Owner().m_strName = L"摊主";
    Buyer().Create(kPlayerType, kStallBuyer);
    Buyer().m_strName = L"买<家>";
    g.m_Players[kStallOwner] = &Owner();
    g.m_Players[kStallBuyer] = &Buyer();
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    chain.m_pBooth = m_pOldBooth;
    chain.m_pVendor = m_pOldVendor;
    chain.m_pBag = m_pOldBag;
    chain.m_pDragItem = nullptr;
    g.m_pHero = nullptr;
    RX_DELETE(m_pHero);
    g.m_Players.clear();
    m_pOwnerActor.reset();
    m_pBuyerActor.reset();
    CVLMCommon::m_TableConfig.m_fValue42 = m_fOldTax;
    g.m_Config.SetFlag(6, m_OldNetwork);
    g.m_TableShowInfoMgr.Quit();
    CVLMCommon::m_TableItemMgr.Quit();
    PlayerTest::TearDown();
  }
  template <class T>
  static T* Put(CRXGUI_Dialog& dialog, int id) {
    T* c = RX_NEW(T, 1);
    c->CRXGUI_Control::Create(nullptr, static_cast<WORD>(id), 0);
    dialog.Push(static_cast<DWORD>(id), c);
    return c;
  }
  void Offer(WORD type, const StallBody& body = StallBody()) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.b.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.b.begin(), body.b.end());
    EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  CVLMClient_Item* NewItem(DWORD type, DWORD id, BYTE count = 1) {
    CItem2Client r;
    r.Init(type, id, count, 0);
    r.m_dwTime = 0xFFFFFFFFu;
    return VLMClient_NewItem(&r);
  }
  CVLMClient_Item* InBag(DWORD type, BYTE slot, BYTE count = 1) {
    CVLMClient_Item* item = NewItem(type, 1000 + slot, count);
    EXPECT_EQ(m_pHero->PutBagItem(item, slot, 0.0, 0), nullptr);
    return item;
  }
  // The viewed stall of the owner, with goods in slots.
  void ViewOwnersStall() {
    Offer(16, StallBody().U32(kStallOwner));
    EXPECT_EQ(m_pHero->PutVendorItem(NewItem(kStallPotion, 501, 5), 2), nullptr);
    EXPECT_EQ(m_pHero->PutVendorItem(NewItem(kStallStone, 502, 1), 3), nullptr);
    Offer(521, StallBody().U8(2).U8(2).U32(30).U8(3).U32(700));
  }
  std::string SentHex() {
    std::string out;
    for (const std::string& s : Sent()) out += (out.empty() ? "" : " ") + StallHex(s);
    return out;
  }
  std::wstring Markup(CRXGUI_Dialog& d, WORD id) {
    const auto& map = &d == static_cast<CRXGUI_Dialog*>(&m_Booth) ? m_Booth.m_mapMarkup : m_Vendor.m_mapMarkup;
    const auto it = map.find(id);
    return it != map.end() ? it->second : std::wstring();
  }
  void Click(CRXGUI_Dialog& d, WORD id, WORD code = 1101) {
    d.OnCommand(static_cast<DWORD>(id) << 16, static_cast<long>(static_cast<DWORD>(code) << 16));
  }
  CVLMClient_Booth& Own() { return m_pHero->m_Booth; }
  CVLMClient_Vendor& Viewed() { return m_pHero->m_Vendor; }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_PlugBooth m_Plug;
  CVLMClient_GUI_Booth m_Booth;
  CVLMClient_GUI_Vendor m_Vendor;
  CVLMClient_GUI_Bag m_Bag;
  std::unique_ptr<RecPlayer> m_pOwnerActor;
  std::unique_ptr<RecPlayer> m_pBuyerActor;
  // Freed before the fixture frees the models the actors left.
  RecPlayer& Owner() { return *m_pOwnerActor; }
  RecPlayer& Buyer() { return *m_pBuyerActor; }
  CVLMClient_GUI_Booth* m_pOldBooth = nullptr;
  CVLMClient_GUI_Vendor* m_pOldVendor = nullptr;
  CVLMClient_GUI_Bag* m_pOldBag = nullptr;
  TestNotice m_Notice;
  int m_OldNetwork = 0;
  float m_fOldTax = 0.0f;
};

}  // namespace

// The own stall's slots, free slot, last prices, visited owners and the put check; slots
// past the stall change nothing.
TEST_F(Stall, OwnStallKeepsSlotsPricesAndVisitedOwners) {
  CVLMClient_Booth& b = Own();
  CVLMClient_Item* potion = InBag(kStallPotion, 4, 3);
  EXPECT_TRUE(b.HasFreeSlot());
  EXPECT_EQ(b.GetLastPrice(4), 0u);  // never priced
  EXPECT_EQ(b.GetLastPrice(9), 0u);  // empty bag slot
  EXPECT_TRUE(b.SetSlot(4, 25, 0));
  EXPECT_EQ(b.GetSlotItem(0), potion);
  EXPECT_TRUE(b.HasSlotItem(0));
  b.SetLastPrice(kStallPotion, 25);
  EXPECT_EQ(b.GetLastPrice(4), 25u);
  EXPECT_EQ(BoxHost().BoothPrice(4), 25);
  for (BYTE bad : {BYTE{28}, BYTE{200}, BYTE{255}}) {
    SCOPED_TRACE(static_cast<int>(bad));
    EXPECT_FALSE(b.SetSlot(4, 25, bad));
    EXPECT_FALSE(b.HasSlotItem(bad));
    EXPECT_EQ(b.GetSlotItem(bad), nullptr);
    b.ClearSlot(bad);
  }
  b.ClearSlot(0);
  EXPECT_FALSE(b.HasSlotItem(0));
  // Visited owners, each once.
  b.AddVisitedStall(kStallOwner);
  b.AddVisitedStall(kStallOwner);
  EXPECT_TRUE(b.HasVisited(kStallOwner));
  EXPECT_FALSE(b.HasVisited(kStallBuyer));
  EXPECT_EQ(b.Visited().size(), 1u);
  // The put check: null, outside the bag, a full stall refuse with text 1603.
  EXPECT_TRUE(b.CanPutItem(potion));
  EXPECT_TRUE(m_Notice.Texts().empty());
  CVLMClient_Item* loose = NewItem(kStallPotion, 77);
  loose->m_dwPlace = 3;
  EXPECT_FALSE(b.CanPutItem(nullptr));
  EXPECT_FALSE(b.CanPutItem(loose));
  for (BYTE s = 0; s < CVLMClient_Booth::msc_bySlots; ++s) b.SetSlot(4, 1, s);
  EXPECT_FALSE(b.HasFreeSlot());
  EXPECT_FALSE(b.CanPutItem(potion));
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>(3, L"T1603")));
  b.ClearAll();
  EXPECT_TRUE(b.HasFreeSlot());
  CVLMClient_Core_Global::DeleteClientItem(loose);
}

// The viewed goods: container 5 and the slot, the old item handed back, prices, lookups by
// item id and the buy box's count; slots past the stall take nothing.
TEST_F(Stall, ViewedGoodsTakeTheirSlotsAndAnswerTheBuyBox) {
  CVLMClient_Vendor& v = Viewed();
  CVLMClient_Item* a = NewItem(kStallPotion, 11, 4);
  CVLMClient_Item* b = NewItem(kStallStone, 12);
  EXPECT_EQ(v.PutSlot(a, 5, 9), nullptr);
  EXPECT_EQ(a->m_dwPlace, 5u);
  EXPECT_EQ(a->m_byPlaceKind, 5u);
  EXPECT_EQ(v.PutSlot(a, 5, 9), nullptr);  // the same item again: nothing to free
  EXPECT_EQ(v.PutSlot(b, 5, 8), a);
  CVLMClient_Core_Global::DeleteClientItem(a);
  EXPECT_EQ(v.PutSlot(b, 28, 1), b);  // past the stall: the item itself back, slot 5 kept
  BYTE slot = 0;
  EXPECT_EQ(v.FindItem(12, &slot), b);
  EXPECT_EQ(slot, 5u);
  EXPECT_EQ(v.FindItem(999), nullptr);
  v.SetPrices({{5, 40}, {27, 3}, {28, 1}, {255, 1}});
  EXPECT_EQ(v.GetPrice(5), 40u);
  EXPECT_EQ(v.GetPrice(27), 3u);
  EXPECT_EQ(BoxHost().StallGoodsCount(5), 1);
  EXPECT_EQ(BoxHost().StallGoodsCount(6), -1);
  EXPECT_EQ(BoxHost().StallGoodsCount(28), -1);
  EXPECT_EQ(BoxHost().StallGoodsCount(-1), -1);
  EXPECT_EQ(v.TakeSlot(5), b);
  EXPECT_EQ(v.GetPrice(5), 0u);
  EXPECT_EQ(v.TakeSlot(5), nullptr);
  EXPECT_EQ(v.TakeSlot(200), nullptr);
  CVLMClient_Core_Global::DeleteClientItem(b);
  CVLMClient_Item* c = NewItem(kStallStone, 13);
  EXPECT_EQ(m_pHero->PutVendorItem(c, 28), c);
  CVLMClient_Core_Global::DeleteClientItem(c);
}

// The requests' bytes: take off (118 slot, 2, 0), re-price through the money box (118 slot,
// 1, price), put through the money box (35 bag slot, stall slot, price), close the stall
// (62), leave the viewed stall (3: both close buttons and Esc), a sale-log item link (329);
// take off and re-price on an empty selected slot send nothing.
TEST_F(Stall, RequestsSendTheirBytes) {
  InBag(kStallPotion, 4, 3);
  Click(m_Booth, 150);
  Click(m_Booth, 160);
  EXPECT_TRUE(Sent().empty());
  m_Booth.Show(1);
  m_pHero->PutOnBooth(4, 0, 25);
  m_Booth.SelectSlot(0);
  Click(m_Booth, 150);
  Click(m_Booth, 120);
  EXPECT_EQ(SentHex(), "76000a00000200000000 3e000400");
  Sent().clear();
  CVLMCommon_Msg_CG_BoothSetPrice price;
  price.FillChange(3, 1, 0x01020304);
  CVLMCommon_Msg_CG_BoothPutItem put;
  put.Fill(4, 255, 70);
  CVLMCommon_Msg_CG_VendorBuy buy;
  buy.Fill(501, 30, 2);
  EXPECT_EQ(StallHex(std::string(reinterpret_cast<const char*>(&price), price.m_wLength)), "76000a00030104030201");
  EXPECT_EQ(StallHex(std::string(reinterpret_cast<const char*>(&put), put.m_wLength)), "23000a0004ff46000000");
  EXPECT_EQ(StallHex(std::string(reinterpret_cast<const char*>(&buy), buy.m_wLength)), "58000d00f50100001e00000002");
  m_Vendor.Show(1);
  Click(m_Vendor, 110);
  Click(m_Vendor, 140);
  EXPECT_EQ(m_Vendor.OnKeyDown(27, 0), 1);
  EXPECT_EQ(SentHex(), "03000400 03000400 03000400");
  EXPECT_NE(m_Vendor.IsShow(), 0);  // the window waits for the server's answer
  Sent().clear();
  // A clicked item link in the sale log asks for the item (329 with the id).
  auto* log = dynamic_cast<CRXGUI_Rich*>(m_Booth.Query(320));
  ASSERT_NE(log, nullptr);
  log->m_Cooking.m_listClickData.push_back(L"4321");
  Click(m_Booth, 320, 1501);
  log->m_Cooking.m_listClickData.push_back(L"x英雄");  // one's own name: nothing
  Click(m_Booth, 320, 1501);
  EXPECT_EQ(SentHex(), "49010800e1100000");
}

// G2C 70, 12 and 62: the hero's stall opens its window with escaped names, renames and
// closes (slots emptied, bag slots given back); another player's stall sign follows; an
// unknown owner changes nothing.
TEST_F(Stall, StallsOpenRenameAndCloseWithTheirSigns) {
  const std::wstring hostile = L"好]]><b>货";
  Offer(70, StallBody().Text(hostile, 65).U32(1).F32(12.0f).F32(34.0f));
  EXPECT_TRUE(m_pHero->m_StatusBits.Test(2));
  EXPECT_EQ(m_pHero->m_strStallName, hostile);
  EXPECT_NE(m_pHero->m_ActivityFlags & (1u << 2), 0u);
  EXPECT_NE(m_Booth.IsShow(), 0);
  const std::wstring name = Markup(m_Booth, 130);
  EXPECT_EQ(name.find(L"]]><b>"), std::wstring::npos) << tzp::WideToUtf8(name);  // the section cannot end early
  EXPECT_EQ(name.rfind(L"<Root><div Algin = Center><char><![CDATA[", 0), 0u);
  EXPECT_NE(Markup(m_Booth, 180).find(L"英雄"), std::wstring::npos);
  Offer(70, StallBody().Text(L"杂货", 65).U32(kStallOwner).F32(1.0f).F32(2.0f));
  EXPECT_TRUE(Owner().m_StatusBits.Test(2));
  EXPECT_EQ(Owner().m_strStallName, L"杂货");
  Offer(70, StallBody().Text(L"无人", 65).U32(9999).F32(1.0f).F32(2.0f));
  Offer(70, StallBody().Text(L"短", 10));  // cut short: dropped
  // Renamed: the hero's centred name, the viewed stall's left-aligned one.
  Offer(16, StallBody().U32(kStallOwner));
  Offer(12, StallBody().U32(kStallOwner).Text(L"新<名>"));
  EXPECT_EQ(Owner().m_strStallName, L"新<名>");
  EXPECT_EQ(Markup(m_Vendor, 120).rfind(L"<Root><div Algin = Left><char><![CDATA[新<名>]]>", 0), 0u);
  Offer(12, StallBody().U32(1).Text(L"换名"));
  EXPECT_EQ(m_pHero->m_strStallName, L"换名");
  EXPECT_NE(Markup(m_Booth, 130).find(L"换名"), std::wstring::npos);
  // The hero's stall closes: window reset and hidden, the offered bag slot unlocked.
  InBag(kStallPotion, 4, 3);
  Offer(35, StallBody().U8(4).U8(0).U32(25));
  m_Bag.EnableSlot(4, 0);
  Offer(62, StallBody().U32(1));
  EXPECT_FALSE(m_pHero->m_StatusBits.Test(2));
  EXPECT_TRUE(m_pHero->m_strStallName.empty());
  EXPECT_EQ(m_pHero->m_ActivityFlags & (1u << 2), 0u);
  EXPECT_EQ(m_Booth.IsShow(), 0);
  EXPECT_FALSE(Own().HasSlotItem(0));
  EXPECT_EQ(m_Bag.GetSlotButton(4)->IsDisable(), 0);
  // The viewed owner's stall closes: its window and goods go.
  EXPECT_EQ(m_pHero->PutVendorItem(NewItem(kStallPotion, 501, 5), 2), nullptr);
  Offer(62, StallBody().U32(kStallOwner));
  EXPECT_FALSE(Owner().m_StatusBits.Test(2));
  EXPECT_EQ(m_Vendor.IsShow(), 0);
  EXPECT_EQ(Viewed().GetItem(2), nullptr);
}

// G2C 35 and 118 on the own stall: put with its last price, a count change, a re-price
// (shown only for the selected slot), the last unit sold (the bag item leaves the bag), a
// take-off; slots 255 and past the stall change nothing.
TEST_F(Stall, OwnStallSalesChangeCountsPricesAndSellTheLastUnit) {
  CVLMClient_Item* potion = InBag(kStallPotion, 4, 3);
  InBag(kStallStone, 5, 1);
  Offer(35, StallBody().U8(4).U8(0).U32(25));
  Offer(35, StallBody().U8(5).U8(28).U32(25));  // past the stall
  Offer(35, StallBody().U8(5).U8(1).U32(60));
  EXPECT_EQ(Own().GetSlotItem(0), potion);
  EXPECT_EQ(Own().GetLastPrice(4), 25u);
  EXPECT_EQ(Own().GetPrice(1), 60u);
  EXPECT_TRUE(m_Booth.GetSlotIcon(0)->m_bShow != 0);
  EXPECT_NE(Markup(m_Booth, 2001).find(L">3</char>"), std::wstring::npos);
  // The selected slot 0 shows its price; a re-price of slot 1 changes the state only.
  Click(m_Booth, 1);
  const std::wstring shown = Markup(m_Booth, 140);
  EXPECT_FALSE(shown.empty());
  Offer(118, StallBody().U8(1).U8(1).U32(90).U32(1));
  EXPECT_EQ(Own().GetPrice(1), 90u);
  EXPECT_EQ(Own().GetLastPrice(5), 90u);
  EXPECT_EQ(Markup(m_Booth, 140), shown);
  Offer(118, StallBody().U8(0).U8(1).U32(30).U32(1));
  EXPECT_NE(Markup(m_Booth, 140), shown);
  // Counts; hostile slots.
  for (BYTE bad : {BYTE{255}, BYTE{28}, BYTE{200}}) Offer(118, StallBody().U8(bad).U8(0).U32(0).U32(1));
  Offer(118, StallBody().U8(0).U8(0).U32(2).U32(1));
  EXPECT_EQ(potion->m_byCount, 2u);
  EXPECT_NE(Markup(m_Booth, 2001).find(L">2</char>"), std::wstring::npos);
  // The last unit sold: the slot empties and the item leaves the bag.
  Offer(118, StallBody().U8(0).U8(0).U32(0).U32(1));
  EXPECT_FALSE(Own().HasSlotItem(0));
  EXPECT_EQ(m_pHero->GetBagItem(4), nullptr);
  EXPECT_EQ(m_Booth.GetSlotIcon(0)->m_bShow, 0);
  // Taken off: the bag item stays, its slot unlocked.
  m_Bag.EnableSlot(5, 0);
  Offer(118, StallBody().U8(1).U8(2).U32(0).U32(1));
  EXPECT_FALSE(Own().HasSlotItem(1));
  EXPECT_NE(m_pHero->GetBagItem(5), nullptr);
  EXPECT_EQ(m_Bag.GetSlotButton(5)->IsDisable(), 0);
}

// G2C 475: the sale log names the buyer as an escaped link, the money of count × price in
// 64 bits and the item; a tax line only for a non-zero tax; an unknown buyer or an empty
// slot logs nothing.
TEST_F(Stall, TheSaleLogNamesTheBuyerAndCountsIn64Bits) {
  InBag(kStallPotion, 4, 200);
  Offer(35, StallBody().U8(4).U8(0).U32(4000000000u));
  Offer(475, StallBody().U32(kStallBuyer).U8(0).U32(4000000000u).U8(200));
  const std::wstring line = Markup(m_Booth, 320);
  EXPECT_NE(line.find(L"ClickID = 7002 Data = \"x买&lt;家&gt;\"><![CDATA[买<家>]]>"), std::wstring::npos)
      << tzp::WideToUtf8(line);
  EXPECT_NE(line.find(CVLMClient_Hero::FormatMoney(1, 800000000000ull)), std::wstring::npos) << tzp::WideToUtf8(line);
  EXPECT_NE(line.find(L"购买了200个"), std::wstring::npos);
  EXPECT_EQ(line.find(L"税"), std::wstring::npos);  // tax rate 0: no second line
  // A tax of 5 %: 40000000000 on the 64-bit total.
  CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  config.m_fValue42 = 0.05f;
  EXPECT_EQ(CVLMClient_GUI_Booth::SaleTax(800000000000ull), static_cast<uint64_t>(800000000000.0 * 0.05f));
  EXPECT_EQ(CVLMClient_GUI_Booth::SaleTax(19), 0u);  // truncated toward zero
  Offer(475, StallBody().U32(kStallBuyer).U8(0).U32(10).U8(3));
  EXPECT_NE(Markup(m_Booth, 320).find(L"税1"), std::wstring::npos);
  const std::wstring before = Markup(m_Booth, 320);
  Offer(475, StallBody().U32(9999).U8(0).U32(10).U8(1));  // unknown buyer
  Offer(475, StallBody().U32(kStallBuyer).U8(5).U32(10).U8(1));  // empty slot
  Offer(475, StallBody().U32(kStallBuyer).U8(28).U32(10).U8(1));  // past the stall
  EXPECT_EQ(Markup(m_Booth, 320), before);
}

// G2C 16, 521, 88, 118 and 3 on the viewed stall: an unknown owner opens nothing; the
// owner is visited once; a second view closes the first; prices; a purchase of part of a
// stack and of the last unit; an item id not among the goods is ignored.
TEST_F(Stall, TheViewedStallOpensBuysAndCloses) {
  Offer(16, StallBody().U32(9999));
  EXPECT_EQ(m_Vendor.IsShow(), 0);
  Owner().m_strStallName = L"杂]]>货";
  ViewOwnersStall();
  EXPECT_NE(m_Vendor.IsShow(), 0);
  EXPECT_EQ(m_Vendor.m_dwOwnerID, kStallOwner);
  EXPECT_EQ(Markup(m_Vendor, 120).find(L"]]>货"), std::wstring::npos);
  EXPECT_EQ(Viewed().GetPrice(2), 30u);
  EXPECT_EQ(Viewed().GetPrice(3), 700u);
  Offer(521, StallBody().U8(3).U8(2).U32(31));  // fewer records than announced: dropped
  EXPECT_EQ(Viewed().GetPrice(2), 30u);
  // The selected slot's price; re-priced.
  Click(m_Vendor, 3);
  EXPECT_EQ(m_Vendor.m_nSelSlot, 3u);
  EXPECT_FALSE(Markup(m_Vendor, 130).empty());
  Offer(118, StallBody().U8(2).U8(1).U32(33).U32(kStallOwner));
  EXPECT_EQ(Viewed().GetPrice(2), 33u);
  // Purchases: unknown id ignored; part of the stack; the last unit.
  m_Notice.Clear();
  Offer(88, StallBody().U32(99999).U32(0).U8(1));
  EXPECT_TRUE(m_Notice.Texts().empty());
  EXPECT_EQ(Viewed().GetItem(2)->m_byCount, 5u);
  Offer(88, StallBody().U32(501).U32(0).U8(2));
  EXPECT_EQ(Viewed().GetItem(2)->m_byCount, 3u);
  EXPECT_NE(Markup(m_Vendor, 2003).find(L">3</char>"), std::wstring::npos);
  Offer(88, StallBody().U32(501).U32(0).U8(3));
  EXPECT_EQ(Viewed().GetItem(2), nullptr);
  EXPECT_TRUE(Markup(m_Vendor, 130).empty());  // the selected entry is gone
  ASSERT_EQ(m_Notice.Texts().size(), 2u);
  EXPECT_EQ(m_Notice.Texts()[0].rfind(L"买2个", 0), 0u);
  // A count change and a removal from another owner's message change nothing.
  Offer(118, StallBody().U8(3).U8(2).U32(0).U32(kStallBuyer));
  EXPECT_NE(Viewed().GetItem(3), nullptr);
  Offer(118, StallBody().U8(3).U8(2).U32(0).U32(kStallOwner));
  EXPECT_EQ(Viewed().GetItem(3), nullptr);
  // A second stall's view closes the first; the owner is recorded once.
  ViewOwnersStall();
  Offer(16, StallBody().U32(kStallBuyer));
  EXPECT_EQ(m_Vendor.m_dwOwnerID, kStallBuyer);
  EXPECT_EQ(Viewed().GetItem(2), nullptr);
  EXPECT_EQ(Own().Visited(), (std::vector<DWORD>{kStallOwner, kStallBuyer}));
  Offer(3);
  EXPECT_EQ(m_Vendor.IsShow(), 0);
  EXPECT_EQ(m_Vendor.m_nSelSlot, 0u);
}

// The buy button: nothing without a selection or goods, text 1522 with a full bag,
// otherwise the count box of type 2 with the item, the slot and its price. The stall
// notices 206, 211 and 452.
TEST_F(Stall, TheBuyButtonAsksForACountAndTheNoticesShowTheirTexts) {
  CVLMClient_GUI_MsgBoxInput box;
  CVLMClient_GUI_MsgBoxInput* old = g.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput;
  g.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput = &box;
  box.Show(0);
  ViewOwnersStall();
  Click(m_Vendor, 100);
  EXPECT_EQ(box.m_bShow, 0);
  Click(m_Vendor, 5);  // an empty entry
  Click(m_Vendor, 100);
  EXPECT_EQ(box.m_bShow, 0);
  Click(m_Vendor, 3);
  Click(m_Vendor, 100);
  EXPECT_NE(box.m_bShow, 0);
  EXPECT_EQ(box.m_nPrice, 30);
  EXPECT_EQ(box.m_nParam1, 501);
  EXPECT_EQ(box.m_nData, 2);
  box.Show(0);
  for (BYTE s = 0; s < 49; ++s) InBag(kStallStone, s);
  m_Notice.Clear();
  Click(m_Vendor, 100);
  EXPECT_EQ(box.m_bShow, 0);
  Offer(206);
  Offer(211, StallBody().U8(0));
  Offer(211, StallBody().U8(1));
  Offer(452, StallBody().U8(0));
  Offer(452, StallBody().U8(3));
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"T1522", L"T1609", L"T1103", L"T1101"}));
  g.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput = old;
}
