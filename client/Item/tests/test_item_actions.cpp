// The hero's bag, equipment and shortcut actions: item use by sort and sub-sort with the
// request it sends or the refusal it shows, the confirm boxes that take a use over, wearing
// and taking off, the containers' puts and the bag swap, and the shortcut bar's requests.
// In-process: the tables are written into a scratch folder, the hero and the windows the
// actions reach are made by hand, and every request is read from the send trace.
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "TableGen_Skill.h"
#include "TestSupport.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemExpend.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "tzp_msgbox.h"
#include "VLMClient_GUI_4In1.h"
#include "VLMClient_GUI_AvatarSouls.h"
#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "RXGUI_Timer.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Booth.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_DanYao.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_GaiZaoDlg.h"
#include "VLMClient_GUI_HeCheng.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_Progress.h"
#include "VLMClient_GUI_Shop.h"
#include "RXGUI_Timer.h"
#include "VLMClient_GUI_Skill.h"
#include "VLMClient_GUI_SkillHelper.h"
#include "VLMClient_GUI_StandIn.h"
#include "VLMClient_GUI_Storage.h"
#include "VLMClient_GUI_Trade.h"
#include "VLMClient_GUI_Vendor.h"

namespace {

const DWORD kClass1Hero = 101001;  // class 1
const DWORD kQuickPotion = 301001;
const DWORD kSlowPotion = 303001;  // takes 2 s to use
const DWORD kShout = 311001;
const DWORD kSynthesis = 317001;
const DWORD kGuildItem = 320001;
const DWORD kBagExtension = 321001;
const DWORD kStorageExtension = 322001;
const DWORD kPlaceItem = 325001;
const DWORD kVIPItem = 327001;
const DWORD kRename = 333001;
const DWORD kExpItem = 334001;
const DWORD kFateStar = 335001;
const DWORD kLockedPotion = 336001;  // usable while the item lock is on
const DWORD kGaiZao = 610062;
const DWORD kGemStone = 601001;
const DWORD kBindingHorse = 701001;         // binds on use
const DWORD kHorseClass2 = 701002;   // class 2 only
const DWORD kPlan4in1 = 907001;          // a 4-in-1 blueprint
const DWORD kBindingHat = 501001;           // binds on equip
const DWORD kCap = 501002;           // does not bind
const DWORD kCapClass2 = 501004;     // class 2 only
const DWORD kMapType = 1001;

std::vector<std::string>& Sent() {
  static std::vector<std::string> s_Sent;
  return s_Sent;
}
void Trace(const CRXNetwork_Parser_Msg* pMsg) {
  const char* p = reinterpret_cast<const char*>(pMsg);
  Sent().emplace_back(p, p + pMsg->m_wLength);
}
std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}
std::string AllSent() {
  std::string out;
  for (const std::string& s : Sent()) out += (out.empty() ? "" : " ") + Hex(s);
  return out;
}

template <class T>
void MakeWnd(T*& p, WORD wID) {
  p = RX_NEW(T, 1);
  p->SetID(wID);
  p->Show(0);
}
// The bag's first page of slot controls, as its script makes them: button 1 + n, icon
// 1001 + n, cooldown timer 3001 + n and state frame 5001 + n.
void GiveBagSlots(CVLMClient_GUI_Bag* pBag) {
  for (int n = 0; n < CVLMClient_GUI_Bag::msc_nPageSlots; ++n) {
    auto put = [&](CRXGUI_Control* c, int id) {
      c->CRXGUI_Control::Create(nullptr, static_cast<WORD>(id), 0);
      pBag->Push(static_cast<DWORD>(id), c);
    };
    put(RX_NEW(CRXGUI_DButton, 1), 1 + n);
    put(RX_NEW(CRXGUI_ImageList, 1), 1001 + n);
    put(RX_NEW(CRXGUI_Timer, 1), 3001 + n);
    put(RX_NEW(CRXGUI_ImageList, 1), 5001 + n);
  }
}
bool BagSlotHeld(BYTE bySlot) {
  CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag;
  return bag->GetSlotButton(bySlot)->IsDisable() != 0 && bag->GetSlotIcon(bySlot)->m_dwFrame == 1;
}
bool BagSlotFree(BYTE bySlot) {
  CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag;
  return bag->GetSlotButton(bySlot)->IsDisable() == 0 && bag->GetSlotIcon(bySlot)->m_dwFrame == 0;
}
bool BagTimerShown(BYTE bySlot) { return g_Global.m_GUI_Mgr.m_Chain.m_pBag->GetSlotTimer(bySlot)->m_bShow != 0; }

template <class T>
void FreeWnd(T*& p) {
  RX_DELETE(p);
  p = nullptr;
}

class ItemActions : public ::testing::Test {
protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    m_strOldDir = cwd;
    ASSERT_EQ(0, chdir(m_Dir.Path().c_str()));
    m_wstrOldTableDir = CVLMCommon::ms_wstrTableDir;
    CVLMCommon::ms_wstrTableDir = L"table";
    tzp::SetMessageBoxHandler([](const tzp::MessageBoxCall&) { return IDOK; });
    WriteTables();
    m_OldNetwork = g_Global.m_Config.GetFlag(6);
    g_Global.m_Config.SetFlag(6, 1);
    m_pOldMapRow = g_Global.m_Map.m_pTableMap;
    m_MapRow.m_dwTypeID = kMapType;
    g_Global.m_Map.m_pTableMap = &m_MapRow;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    MakeWnd(chain.m_pBase, 400);
    MakeWnd(chain.m_pBag, 200);
    GiveBagSlots(chain.m_pBag);
    MakeWnd(chain.m_pEquipBag, 100);
    MakeWnd(chain.m_pTrade, 500);
    MakeWnd(chain.m_pBooth, 1100);
    MakeWnd(chain.m_pVendor, 1200);
    MakeWnd(chain.m_pStorage, 2000);
    MakeWnd(chain.m_pProgress, 900);
    MakeWnd(chain.m_pShop, 2100);
    MakeWnd(chain.m_pHeCheng, 8900);
    MakeWnd(chain.m_p4In1, 9997);
    MakeWnd(chain.m_pGaiZaoDlg, 9500);
    MakeWnd(chain.m_pAvatarSouls, 9954);
    MakeWnd(chain.m_pDanYao, 8700);
    MakeWnd(chain.m_SkillHelper.m_pSkill, 1300);
    MakeWnd(g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling, 3200);
    MakeWnd(g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput, 300);
    Box().Show(0);
    m_pOldHero = g_Global.m_pHero;
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_dwTypeID = kClass1Hero;
    m_pHero->m_wLevel = 10;
    m_pHero->m_eState = CVLMCommon_Animal::STATE_STAND;
    m_pHero->m_YuanShen.SetCurrent(nullptr, 0);
    ASSERT_TRUE(m_pHero->m_Bag.SetOpenSlots(49));
    g_Global.m_pHero = m_pHero;
    // The item lock opens no prompt here.
    m_pOldPWD2Host = g_Global.m_PWD2.m_pHost;
    g_Global.m_PWD2.m_pHost = nullptr;
    m_nOldLockState = g_Global.m_PWD2.m_nLockState;
    CVLMClient_Core_Global::ms_pfnSendTrace = Trace;
    Sent().clear();
  }
  void TearDown() override {
    CVLMClient_Core_Global::ms_pfnSendTrace = nullptr;
    g_Global.m_PWD2.m_nLockState = m_nOldLockState;
    g_Global.m_PWD2.m_pHost = m_pOldPWD2Host;
    RX_DELETE(m_pHero);
    g_Global.m_pHero = m_pOldHero;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    FreeWnd(chain.m_pBase);
    FreeWnd(chain.m_pBag);
    FreeWnd(chain.m_pEquipBag);
    FreeWnd(chain.m_pTrade);
    FreeWnd(chain.m_pBooth);
    FreeWnd(chain.m_pVendor);
    FreeWnd(chain.m_pStorage);
    FreeWnd(chain.m_pProgress);
    FreeWnd(chain.m_pShop);
    FreeWnd(chain.m_pHeCheng);
    FreeWnd(chain.m_p4In1);
    FreeWnd(chain.m_pGaiZaoDlg);
    FreeWnd(chain.m_pAvatarSouls);
    FreeWnd(chain.m_pDanYao);
    FreeWnd(chain.m_SkillHelper.m_pSkill);
    FreeWnd(g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling);
    FreeWnd(g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput);
    Box().Show(0);
    g_Global.m_Map.m_pTableMap = m_pOldMapRow;
    g_Global.m_Config.SetFlag(6, m_OldNetwork);
    CVLMCommon::m_TableSkillMgr.Quit();
    g_Global.m_TableShowInfoMgr.Quit();
    CVLMCommon::m_TableItemMgr.Quit();
    tzp::SetMessageBoxHandler(nullptr);
    CVLMCommon::ms_wstrTableDir = m_wstrOldTableDir;
    ASSERT_EQ(0, chdir(m_strOldDir.c_str()));
  }

  void WriteTables() {
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    for (DWORD id : {kQuickPotion, kSlowPotion, kShout, kSynthesis, kGuildItem, kBagExtension, kStorageExtension, kPlaceItem,
                     kVIPItem, kRename, kExpItem, kFateStar, kLockedPotion})
      items.expend.Row(tzt::ExpendRow(id, L"道具" + std::to_wstring(id)));
    items.cailiao.Row(tzt::CaiLiaoRow(kGaiZao));
    items.cailiao.Row(tzt::CaiLiaoRow(kGemStone));
    tzt::TableRow horse = tzt::ZuoQiRow(kBindingHorse);
    horse[15] = L"1";  // binds
    items.zuoqi.Row(horse);
    tzt::TableRow horse2 = tzt::ZuoQiRow(kHorseClass2);
    horse2[5] = L"2";  // class
    items.zuoqi.Row(horse2);
    items.tuzhi.Row(tzt::TuZhiRow(kPlan4in1));
    for (DWORD id : {kBindingHat, kCap, kCapClass2}) {
      tzt::TableRow row = tzt::EquipRow(id);
      row[tzt::EquipCol::kBind] = id == kBindingHat ? L"1" : L"0";
      row[tzt::EquipCol::kClass] = id == kCapClass2 ? L"2" : L"255";
      items.equip.Row(row);
    }
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    // Uses that take time, the lock-free potion, the parameters of the place, VIP and
    // experience items.
    Expend(kSlowPotion)->m_dUseTime = 2.0;
    Expend(kLockedPotion)->m_bFreeUse = true;
    SetParams(kPlaceItem, {kMapType, 20, 10, 10});
    SetParams(kVIPItem, {2});
    SetParams(kExpItem, {3});
    // The texts (those with "%s" name the item).
    tzt::TableText texts = tzt::TableText::WithColumns(3);
    for (DWORD id : {1502u, 1506u, 1507u, 1509u, 1515u, 1516u, 1523u, 1530u, 1542u, 1543u, 1569u, 1572u, 1802u, 3442u, 3444u,
                     6500u, 6501u, 6997u, 6998u, 7504u, 7505u})
      texts.Row({std::to_wstring(id), L"T" + std::to_wstring(id), L"1"});
    for (DWORD id : {1532u, 1568u, 1573u, 3443u}) texts.Row({std::to_wstring(id), L"T" + std::to_wstring(id) + L"<%s>", L"1"});
    ASSERT_TRUE(tzt::WriteTable("table/client/showinfo.txt", texts));
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    ASSERT_TRUE(tzt::WriteSkillTables("table"));
    ASSERT_TRUE(CVLMCommon::m_TableSkillMgr.Init());
  }
  static CVLMCommon_Table_ItemExpend* Expend(DWORD dwTypeID) {
    return dynamic_cast<CVLMCommon_Table_ItemExpend*>(CVLMCommon::m_TableItemMgr.Query(dwTypeID));
  }
  static void SetParams(DWORD dwTypeID, const std::vector<uint32_t>& values) {
    CVLMCommon_Table_ItemExpend* pRow = Expend(dwTypeID);
    ASSERT_NE(pRow, nullptr);
    for (size_t i = 0; i < values.size(); ++i) pRow->m_Params[i] = values[i];
  }
  static CVLMClient_Item* New(DWORD dwTypeID, DWORD dwID, BYTE byBind = 0) {
    CItem2Client r;
    r.Init(dwTypeID, dwID, 1, 0);
    r.m_byFlag = byBind;
    r.m_dwTime = 0xFFFFFFFFu;
    return VLMClient_NewItem(&r);
  }
  CVLMClient_Item* InBag(DWORD dwTypeID, BYTE bySlot, BYTE byBind = 0) {
    CVLMClient_Item* pItem = New(dwTypeID, 1000 + bySlot, byBind);
    EXPECT_NE(pItem, nullptr);
    EXPECT_EQ(Hero().PutBagItem(pItem, bySlot, 0.0, 0), nullptr);
    return pItem;
  }
  CVLMClient_Hero& Hero() { return *m_pHero; }
  CVLMClient_GUI_Chain& Chain() { return g_Global.m_GUI_Mgr.m_Chain; }
  static CVLMClient_GUI_MsgBoxInfo& Box() { return g_Global.m_GUI_Mgr.MsgBoxInfo(); }
  static std::wstring Notice() { return g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling->m_strText; }
  static void ClearNotice() { g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling->m_strText.clear(); }
  static bool Called(const CVLMClient_GUI_StandIn* pWnd, const std::string& call) {
    for (const std::string& c : pWnd->m_Calls)
      if (c == call) return true;
    return false;
  }

  tzt::ScratchDir m_Dir;
  std::string m_strOldDir;
  std::wstring m_wstrOldTableDir;
  int m_OldNetwork = 0;
  CVLMCommon_Table_Map m_MapRow;
  CVLMCommon_Table_Map* m_pOldMapRow = nullptr;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_Hero* m_pOldHero = nullptr;
  CVLMClient_PWD2_Host* m_pOldPWD2Host = nullptr;
  int m_nOldLockState = 0;
};

}  // namespace

// Every sort and sub-sort rule of a bag item's use: the request it sends (72 with bag
// container 2 and the slot) or the refusal with its text, the gated texts only with the
// show-text flag, and the uses that a window or a confirm box takes over.
TEST_F(ItemActions, UseBagItemBySortAndSubSort) {
  struct Case {
    const char* name;
    DWORD dwType;
    std::function<void(CVLMClient_Hero&)> setUp;
    int nResult;
    const char* sent;      // the requests (hex), "" none
    std::wstring notice;   // the rolling notice's text, L"" none
    int nBoxKind;          // the confirm box's kind (0 none)
  };
  auto none = [](CVLMClient_Hero&) {};
  auto lock = [](CVLMClient_Hero&) { g_Global.m_PWD2.m_nLockState = CVLMClient_PWD2::L_LOCKED; };
  const Case cases[] = {
      {"potion", kQuickPotion, none, 1, "480006000205", L"", 0},
      {"potion cooling down", kQuickPotion, [](CVLMClient_Hero& h) { h.m_mapItemCD[kQuickPotion] = 1.0; }, 0, "", L"T1506", 0},
      {"potion cooled down", kQuickPotion, [](CVLMClient_Hero& h) { h.m_mapItemCD[kQuickPotion] = 0.0; }, 1, "480006000205", L"", 0},
      {"potion while casting", kQuickPotion, [](CVLMClient_Hero& h) { h.m_eState = CVLMCommon_Animal::STATE_ATTACK; }, 1,
       "480006000205", L"", 0},
      {"potion while dead", kQuickPotion, [](CVLMClient_Hero& h) { h.m_eState = CVLMCommon_Animal::STATE_DEAD; }, 0, "", L"T1516", 0},
      {"potion while using an item", kQuickPotion, [](CVLMClient_Hero& h) { h.m_eState = CVLMCommon_Animal::STATE_BUSY; }, 0, "",
       L"T1516", 0},
      {"potion with a booth", kQuickPotion, [](CVLMClient_Hero& h) { h.m_StatusBits.Set(2); }, 0, "", L"T1516", 0},
      {"potion in the shop", kQuickPotion, [](CVLMClient_Hero&) { g_Global.m_GUI_Mgr.m_Chain.m_pShop->Show(1); }, 0, "", L"T1516", 0},
      {"potion, item lock on", kQuickPotion, lock, 0, "", L"", 0},
      {"lock-free potion, item lock on", kLockedPotion, lock, 1, "480006000205", L"", 0},
      {"equipment, item lock on", kCap, lock, 0, "", L"", 0},
      {"level too low", kQuickPotion, [](CVLMClient_Hero&) { CVLMCommon::m_TableItemMgr.Query(kQuickPotion)->m_wLevel = 11; }, 0, "",
       L"T1507", 0},
      {"input box", kShout, none, 0, "", L"", 0},
      {"synthesis", kSynthesis, none, 0, "", L"", 0},
      {"guild item without a guild", kGuildItem, none, 0, "", L"T3442", 0},
      {"guild item of the leader", kGuildItem,
       [](CVLMClient_Hero& hero) {
         hero.m_dwGuildID = 7;
         hero.m_byGuildPosition = 1;
       },
       0, "", L"", 48},
      {"bag extension", kBagExtension, none, 1, "480006000205", L"", 0},
      {"bag extension, all open", kBagExtension, [](CVLMClient_Hero& h) { h.m_Bag.SetOpenSlots(147); }, 0, "", L"T1542", 0},
      {"warehouse extension, all open", kStorageExtension, [](CVLMClient_Hero& h) { h.m_Storage.m_byOpenSlots = 84; }, 0, "",
       L"T1543", 0},
      {"place item on another map", kPlaceItem, [](CVLMClient_Hero&) { g_Global.m_Map.m_pTableMap->m_dwTypeID = 1002; }, 0, "",
       L"T6500", 0},
      {"VIP item without VIP", kVIPItem, none, 1, "480006000205", L"", 0},
      {"rename", kRename, none, 0, "", L"", 64},
      {"experience item", kExpItem, none, 0, "", L"", 64},
      {"experience item below the multiplier", kExpItem, [](CVLMClient_Hero& h) { h.SetKillNPCExpBeiShu(4); }, 0, "", L"T1572",
       0},
      {"experience item at the multiplier", kExpItem, [](CVLMClient_Hero& h) { h.SetKillNPCExpBeiShu(3); }, 0, "", L"", 64},
      {"fate star below its level", kFateStar, [](CVLMClient_Hero&) { CVLMCommon::m_TableConfig.m_wMingGeLevelMin = 11; }, 0,
       "", L"T6998", 0},
      {"fate star, full star bag", kFateStar, [](CVLMClient_Hero& h) { h.m_MingGe.m_byBagCount = 20; }, 0, "", L"T6997", 0},
      {"fate star", kFateStar, none, 1, "480006000205", L"", 0},
      // The hub's command 104: the mount enhancement asked of the server (C2G 114).
      {"modification hub", kGaiZao, none, 0, "72000400", L"", 0},
      {"other material", kGemStone, none, 0, "", L"", 0},
      {"mount that binds on use", kBindingHorse, none, 0, "", L"", 29},
      {"mount of another class", kHorseClass2, none, 0, "", L"T1515", 0},
      {"mount while mounted", kBindingHorse, [](CVLMClient_Hero& h) { h.m_bMounted = 1; }, 0, "", L"T1523", 0},
      {"blueprint", kPlan4in1, none, 1, "480006000205", L"", 0},
      {"equipment", kCap, none, 1, "480006000205", L"", 0},
  };
  for (const Case& c : cases) {
    for (int bShow : {1, 0}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(bShow);
      CVLMCommon::m_TableItemMgr.Query(kQuickPotion)->m_wLevel = 1;
      CVLMCommon::m_TableConfig.m_wMingGeLevelMin = 0;
      m_MapRow.m_dwTypeID = kMapType;
      g_Global.m_PWD2.m_nLockState = m_nOldLockState;
      Chain().m_pShop->Show(0);
      Chain().m_p4In1->Show(0);  // a shown 4-in-1 window makes the hero busy
      Box().Show(0);
      RX_DELETE(m_pHero);
      m_pHero = RX_NEW(CVLMClient_Hero, 1);
      g_Global.m_pHero = m_pHero;
      Hero().m_dwTypeID = kClass1Hero;
      Hero().m_wLevel = 10;
      Hero().m_eState = CVLMCommon_Animal::STATE_STAND;
      Hero().m_YuanShen.SetCurrent(nullptr, 0);
      Hero().m_Bag.SetOpenSlots(49);
      CVLMClient_Item* pItem = InBag(c.dwType, 5, 0);
      ASSERT_NE(pItem, nullptr);
      c.setUp(Hero());
      Sent().clear();
      ClearNotice();
      EXPECT_EQ(Hero().UseBagItem(5, 1, bShow), c.nResult);
      EXPECT_EQ(AllSent(), c.sent);
      // Refusals that always speak do so without the flag too.
      const bool bAlways = c.notice == L"T1542" || c.notice == L"T1543" || c.notice == L"T6500" || c.notice == L"T1572" ||
                           c.notice == L"T6997" || c.notice == L"T6998";
      EXPECT_EQ(Notice(), bShow != 0 || bAlways ? c.notice : L"");
      EXPECT_EQ(Box().IsShow() != 0 ? Box().m_nType : 0, c.nBoxKind);
      if (c.nBoxKind != 0) {
        EXPECT_EQ(Box().m_nParam1, 5);
      }
    }
  }
  CVLMClient_GUI_Chain& chain = Chain();
  // A recipe item without its recipe row leaves the synthesis window closed.
  ASSERT_NE(chain.m_pHeCheng, nullptr);
  EXPECT_EQ(chain.m_pHeCheng->m_RecipeItemID, 0u);
  EXPECT_EQ(chain.m_pGaiZaoDlg->IsShow(), 0);  // the item runs the command without the hub
  // The blueprint opened the four-in-one window: its hint was set.
  ASSERT_NE(chain.m_p4In1, nullptr);
  EXPECT_FALSE(chain.m_p4In1->HintMarkup().empty());
  EXPECT_EQ(g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput->m_nType, 9);
  EXPECT_EQ(g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput->m_nParam1, 5);
}

// The texts of the confirm boxes name the item (escaped for the markup).
TEST_F(ItemActions, ConfirmBoxesNameTheItem) {
  InBag(kRename, 3);
  EXPECT_EQ(Hero().UseBagItem(3, 1, 1), 0);
  EXPECT_EQ(Box().m_nType, 64);
  EXPECT_EQ(Box().m_strText, L"T1568&lt;道具333001&gt;");
  // The role record's rename flag refuses the rename item outright.
  EXPECT_TRUE(Sent().empty());
}

// The place-bound item: on its map and within radius - 1 of its point.
TEST_F(ItemActions, PlaceBoundItemUsesItsRadius) {
  struct Case {
    float x;
    int nResult;
    const wchar_t* notice;
  } const cases[] = {{10.5f, 0, L"T6501"}, {11.1f, 1, L""}, {20.0f, 1, L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    InBag(kPlaceItem, 2);
    const D3DXVECTOR3 at(c.x, 0.0f, 10.0f);
    Hero().m_Walker.SetPos(&at);
    ClearNotice();
    EXPECT_EQ(Hero().UseBagItem(2, 0, 0), c.nResult);
    EXPECT_EQ(Notice(), c.notice);
    CVLMClient_Core_Global::DeleteClientItem(Hero().RemoveItem(2, 2));
  }
  EXPECT_TRUE(Sent().empty());  // send was not set
}

// A use that takes time runs the progress bar in the busy state, and is refused in states
// 5, 12 and 13.
TEST_F(ItemActions, ChannelledUse) {
  InBag(kSlowPotion, 1);
  EXPECT_EQ(Hero().UseBagItem(1, 1, 1), 1);
  EXPECT_EQ(static_cast<DWORD>(Hero().m_eState), static_cast<DWORD>(CVLMCommon_Animal::STATE_BUSY));
  EXPECT_EQ(Chain().m_pProgress->m_bShow, 1);
  EXPECT_EQ(Chain().m_pProgress->m_nFill, 1);
  EXPECT_EQ(Chain().m_pProgress->m_nKind, 8);
  EXPECT_EQ(Chain().m_pProgress->m_dSeconds, 2.0);
  EXPECT_EQ(AllSent(), "480006000201");
  Hero().m_eState = static_cast<CVLMCommon_Animal::STATE>(12);
  Sent().clear();
  EXPECT_EQ(Hero().UseBagItem(1, 1, 1), 0);
  EXPECT_EQ(Notice(), L"T1516");
  EXPECT_TRUE(Sent().empty());
}

// The confirm box's OK: the request, the slot greyed and its button disabled until the
// answer; a use that became blocked says so.
TEST_F(ItemActions, UseAfterTheConfirmBox) {
  InBag(kRename, 4);
  Hero().UseBagItemConfirmed(4);
  EXPECT_EQ(AllSent(), "480006000204");
  EXPECT_TRUE(BagSlotHeld(4));
  Sent().clear();
  Hero().m_eState = CVLMCommon_Animal::STATE_BUSY;
  Hero().UseBagItemConfirmed(4);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Notice(), L"T1516");
  Hero().UseBagItemConfirmed(9);  // an empty slot: nothing
  EXPECT_TRUE(Sent().empty());
  // The box's own OK comes back to the hero.
  Hero().m_eState = CVLMCommon_Animal::STATE_STAND;
  EXPECT_EQ(Hero().UseBagItem(4, 1, 1), 0);
  ASSERT_EQ(Box().m_nType, 64);
  Box().Confirm();
  EXPECT_EQ(AllSent(), "480006000204");
}

// Wearing and taking off: the request (72 with direction 1 or 2), the refusals, and the
// confirm box for equipment that binds on equip, which sends nothing until its OK.
TEST_F(ItemActions, EquipChanges) {
  InBag(kCap, 0);
  InBag(kBindingHat, 1);
  InBag(kCapClass2, 2);
  EXPECT_EQ(Hero().RequestEquipChange(2, 0, 1), 1);
  EXPECT_EQ(AllSent(), "480006000200");
  Sent().clear();
  EXPECT_EQ(Hero().RequestEquipChange(2, 1, 1), 1);  // binds on equip: the box
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Box().m_nType, 6);
  EXPECT_EQ(Box().m_nParam1, 1);
  EXPECT_EQ(Box().m_nParam2, -1);
  EXPECT_EQ(Hero().RequestEquipChange(2, 2, 1), 0);  // another class
  EXPECT_EQ(Notice(), L"T1515");
  EXPECT_EQ(Hero().RequestEquipChange(2, 3, 1), 0);  // an empty slot
  EXPECT_EQ(Hero().RequestEquipChange(1, 11, 1), 1);
  EXPECT_EQ(AllSent(), "48000600010b");
  Sent().clear();
  EXPECT_EQ(Hero().RequestEquipChange(1, 15, 1), 0);  // past the worn slots
  EXPECT_EQ(Hero().RequestEquipChange(1, 11, 0), 1);  // checked, not sent
  Hero().m_Bag.SetOpenSlots(3);                       // three items in three slots: full
  EXPECT_EQ(Hero().RequestEquipChange(1, 11, 1), 0);
  EXPECT_EQ(Notice(), L"T1802");
  Hero().m_eState = CVLMCommon_Animal::STATE_BUSY;
  EXPECT_EQ(Hero().RequestEquipChange(2, 0, 1), 0);
  EXPECT_EQ(Notice(), L"T1516");
  Hero().m_eState = CVLMCommon_Animal::STATE_DEAD;
  EXPECT_EQ(Hero().RequestEquipChange(2, 0, 1), 0);
  EXPECT_EQ(Notice(), L"T1502");
  EXPECT_TRUE(Sent().empty());
}

// The server's moves: equip binds and shows in the character window and the souls window
// of the active soul; a slot past the worn slots or the bag hands the item back; removal
// clears the windows' slots.
TEST_F(ItemActions, EquipRemoveAndPut) {
  // The souls window shows soul 0, the active one: its worn slot 3 follows the hero's.
  auto* soulFrame = RX_NEW(CRXGUI_ImageList, 1);
  soulFrame->CRXGUI_Control::Create(nullptr, 303, 0);
  Chain().m_pAvatarSouls->Push(303, soulFrame);
  soulFrame->SetFrame(5);
  CVLMClient_Item* pHat = New(kBindingHat, 1);
  EXPECT_EQ(Hero().EquipItem(pHat, 3, 0), nullptr);
  EXPECT_EQ(pHat->m_byBind, 1);
  EXPECT_EQ(Chain().m_pEquipBag->m_dwSlotType[3], kBindingHat);
  EXPECT_NE(soulFrame->m_dwFrame, 5u);
  CVLMClient_Item* pCap = New(kCap, 2);
  EXPECT_EQ(Hero().EquipItem(pCap, 15, 0), pCap);  // not taken
  EXPECT_EQ(Hero().EquipItem(pCap, 3, 0), pHat);   // the former item comes back
  EXPECT_EQ(Hero().RemoveItem(1, 3), pCap);
  EXPECT_EQ(Chain().m_pEquipBag->m_dwSlotType[3], 0u);
  EXPECT_EQ(soulFrame->m_dwFrame, 5u);
  EXPECT_EQ(Hero().RemoveItem(1, 200), nullptr);
  EXPECT_EQ(Hero().RemoveItem(4, 0), nullptr);
  // The bag: 255 is the first free slot; a full bag or a slot past it takes nothing.
  EXPECT_EQ(Hero().PutBagItem(pHat, 255, 0.0, 0), nullptr);
  EXPECT_EQ(Hero().m_Bag.GetItem(0), pHat);
  EXPECT_EQ(Hero().PutBagItem(pCap, 147, 0.0, 0), pCap);
  Hero().m_Bag.SetOpenSlots(1);
  EXPECT_EQ(Hero().PutBagItem(pCap, 255, 0.0, 0), pCap);
  // The elixir window's usable marks are worked out anew when the bag loses an item.
  auto* elixirMark = RX_NEW(CRXGUI_Image, 1);
  elixirMark->CRXGUI_Control::Create(nullptr, 300, 0);
  Chain().m_pDanYao->Push(300, elixirMark);
  elixirMark->Show(1);
  EXPECT_EQ(Hero().RemoveItem(2, 0), pHat);
  // The slot shows nothing: no icon, no timer, the empty state frame.
  EXPECT_EQ(Chain().m_pBag->GetSlotIcon(0)->m_bShow, 0);
  EXPECT_FALSE(BagTimerShown(0));
  EXPECT_EQ(dynamic_cast<CRXGUI_ImageList*>(Chain().m_pBag->Query(5001))->m_dwFrame, 5u);
  EXPECT_EQ(elixirMark->m_bShow, 0);
  CVLMClient_Core_Global::DeleteClientItem(pHat);
  CVLMClient_Core_Global::DeleteClientItem(pCap);
}

// The containers: trade offer (with the trade window's lock call), stall view and
// warehouse each take an item into a slot and hand back a slot past them; the booth
// records a bag slot and gives it back when released; a bag swap exchanges two filled
// slots only.
TEST_F(ItemActions, ContainerPutsAndSwaps) {
  CVLMClient_Item* pA = New(kQuickPotion, 1);
  CVLMClient_Item* pB = New(kGemStone, 2);
  CVLMClient_Item* pC = New(kCap, 3);
  Chain().m_pTrade->m_bOtherLocked = 1;
  EXPECT_EQ(Hero().PutTradePartnerItem(pA, 2), nullptr);
  EXPECT_EQ(Chain().m_pTrade->m_bOtherLocked, 0u);
  EXPECT_EQ(pA->m_dwPlace, 6u);
  EXPECT_EQ(pA->m_byPlaceKind, 2u);
  EXPECT_EQ(Hero().m_Trade.GetPartnerItem(2), pA);
  EXPECT_EQ(Hero().PutTradePartnerItem(pB, 21), pB);
  EXPECT_EQ(Hero().PutVendorItem(pB, 27), nullptr);
  EXPECT_EQ(Hero().m_Vendor.GetItem(27), pB);
  EXPECT_EQ(pB->m_dwPlace, 5u);
  EXPECT_EQ(pB->m_byPlaceKind, 27u);
  EXPECT_EQ(Hero().PutVendorItem(pC, 28), pC);
  EXPECT_EQ(Hero().PutStorageItem(pC, 83, 1), nullptr);
  EXPECT_EQ(pC->m_dwPlace, 3u);
  EXPECT_EQ(Hero().m_Storage.GetItem(83), pC);
  // The booth.
  CVLMClient_Item* pHat = InBag(kBindingHat, 6);
  Hero().PutOnBooth(6, 27, 40);
  EXPECT_EQ(Hero().m_Booth.GetSlotItem(27), pHat);
  EXPECT_EQ(Hero().m_Booth.GetPrice(27), 40u);
  Hero().PutOnBooth(6, 28, 40);  // past the booth
  EXPECT_EQ(Hero().m_Booth.GetSlotItem(28), nullptr);
  Chain().m_pBag->EnableSlot(6, 0);
  Hero().TakeOffBooth(27);
  EXPECT_TRUE(BagSlotFree(6));
  EXPECT_FALSE(Hero().m_Booth.HasSlotItem(27));
  Chain().m_pBag->EnableSlot(6, 0);
  Hero().TakeOffBooth(27);  // empty now: nothing
  Hero().TakeOffBooth(200);
  EXPECT_FALSE(BagSlotFree(6));
  Chain().m_pBag->EnableSlot(6, 1);
  // The swap.
  CVLMClient_Item* pX = InBag(kQuickPotion, 10);
  CVLMClient_Item* pY = InBag(kGemStone, 11);
  Hero().SwapBagSlots(10, 11);
  EXPECT_EQ(Hero().m_Bag.GetItem(10), pY);
  EXPECT_EQ(Hero().m_Bag.GetItem(11), pX);
  EXPECT_EQ(pY->m_byPlaceKind, 10);
  EXPECT_EQ(pX->m_byPlaceKind, 11);
  // Each slot shows its new item: the potion's cooldown timer moved with it.
  EXPECT_FALSE(BagTimerShown(10));
  EXPECT_TRUE(BagTimerShown(11));
  Hero().SwapBagSlots(10, 12);  // an empty slot: nothing
  Hero().SwapBagSlots(10, 60);  // past the open slots
  EXPECT_EQ(Hero().m_Bag.GetItem(10), pY);
}

// The shortcut bar: a set entry is stored and told (351 with its kind), shown with its
// cooldown (a skill of 10 s with 4 s left shows 6 s elapsed) and an item's count; removing
// sends kind 0 and clears the slot, but the last mount-skill entry stays.
TEST_F(ItemActions, Shortcuts) {
  CVLMCommon_Table_Skill* pSkill = CVLMCommon::m_TableSkillMgr.Query(1001);
  ASSERT_NE(pSkill, nullptr);
  pSkill->m_dCD = 10.0;
  Hero().m_YuanShen.m_Souls[0].mapSkillCD[1001] = 4.0;
  Hero().SetShortcut(1001, 3, 2, 1);
  EXPECT_EQ(AllSent(), "5f010a0002e903000003");
  EXPECT_EQ(Chain().m_pBase->m_dSlotElapsed[3], 6.0);
  EXPECT_EQ(Chain().m_pBase->m_nSlotCount[3], -1);
  InBag(kQuickPotion, 0);
  InBag(kQuickPotion, 1);
  Sent().clear();
  Hero().SetShortcut(kQuickPotion, 4, 1, 1);
  EXPECT_EQ(AllSent(), "5f010a0001c997040004");
  EXPECT_EQ(Chain().m_pBase->m_nSlotCount[4], 2);
  EXPECT_EQ(Hero().m_Base.GetSlot(4)->m_byType, 1);
  Sent().clear();
  Hero().SetShortcut(kQuickPotion, 20, 1, 1);  // past the bar
  EXPECT_TRUE(Sent().empty());
  // Shown again without a request, as after a soul switch.
  Hero().RefreshShortcuts();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Chain().m_pBase->m_dwSlotID[3], 1001u);
  Hero().RemoveShortcut(3);
  EXPECT_EQ(AllSent(), "5f010a0000e903000003");
  EXPECT_EQ(Hero().m_Base.GetSlot(3)->m_byType, 0);
  EXPECT_EQ(Chain().m_pBase->m_nSlotType[3], 0);
  Sent().clear();
  Hero().RemoveShortcut(3);  // empty: nothing
  EXPECT_TRUE(Sent().empty());
  // The mount skill: kept while it is the only one, removed when another slot holds it.
  const DWORD kMount = CVLMClient_Hero::msc_dwMountSkill;
  Hero().m_Base.SetSlot(kMount, 7, 2);
  Hero().RemoveShortcut(7);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Hero().m_Base.GetSlot(7)->m_byType, 2);
  EXPECT_EQ(Chain().m_pBase->m_dwSlotID[7], kMount);
  Hero().m_Base.SetSlot(kMount, 8, 2);
  Hero().RemoveShortcut(7);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Hero().m_Base.GetSlot(7)->m_byType, 0);
}

// A soul switch shows the active soul anew: the character window emptied and refilled from
// the worn items (which stay worn), every skill of the soul learned again with its cooldown
// display started.
TEST_F(ItemActions, RefreshEquipmentAndRelearnSkills) {
  CVLMClient_Item* pCap = New(kCap, 1);
  CVLMClient_Item* pHat = New(kBindingHat, 2);
  EXPECT_EQ(Hero().EquipItem(pCap, 2, 0), nullptr);
  EXPECT_EQ(Hero().EquipItem(pHat, 5, 0), nullptr);
  Chain().m_pEquipBag->m_dwSlotType[0] = 1;
  Chain().m_pEquipBag->m_dwSlotType[14] = 1;
  Chain().m_pEquipBag->m_dwSlotType[2] = 0;
  Hero().RefreshEquipment();
  // Every slot was cleared first (0 and 14 hold nothing), then the worn ones shown again.
  EXPECT_EQ(Chain().m_pEquipBag->m_dwSlotType[0], 0u);
  EXPECT_EQ(Chain().m_pEquipBag->m_dwSlotType[14], 0u);
  EXPECT_EQ(Chain().m_pEquipBag->m_dwSlotType[2], kCap);
  EXPECT_EQ(Chain().m_pEquipBag->m_dwSlotType[5], kBindingHat);
  EXPECT_EQ(Hero().m_Equip.GetItem(2), pCap);
  EXPECT_EQ(Hero().m_Equip.GetItem(5), pHat);
  // The relearned skill's column (key 1) in the skill window shows its cooldown running.
  CVLMCommon_Table_Skill* pSkillRow = CVLMCommon::m_TableSkillMgr.Query(1001);
  ASSERT_NE(pSkillRow, nullptr);
  pSkillRow->m_dwValue45 = 1;
  CRXGUI_Timer* pTimer = CRXGUI_Timer::NewTimer();
  pTimer->SetID(350);
  pTimer->Show(0);
  Chain().m_SkillHelper.m_pSkill->Push(350, pTimer);
  Hero().m_YuanShen.m_Souls[0].mapSkillCD[1001] = 1.0;
  Hero().m_Base.SetSlot(1001, 5, 2);
  Chain().m_pBase->m_dSlotElapsed[5] = -1.0;
  Hero().RelearnSkills();
  EXPECT_EQ(Hero().QuerySkill(1001), 1.0);
  // The bar's slot of the skill shows its cooldown from what is left of it.
  EXPECT_DOUBLE_EQ(Chain().m_pBase->m_dSlotElapsed[5], std::max(1e-6, pSkillRow->m_dCD - 1.0));
  Hero().m_Base.SetSlot(0, 5, 0);
  EXPECT_EQ(pTimer->m_bShow, 1);
  EXPECT_EQ(pTimer->m_dTotalSec, pSkillRow->m_dCD);
  EXPECT_EQ(pTimer->m_dNowSec, pSkillRow->m_dCD - 1.0);
  EXPECT_EQ(Chain().m_SkillHelper.m_pSkill->m_bMarkNew, 1u);
  pSkillRow->m_dwValue45 = 0;
  Hero().RefreshFateStars();  // no fate-star window: nothing
}

// Walking: a hero that may not move starts nothing and keeps no destination; a dismount
// clears the pending dismount bit.
TEST_F(ItemActions, MoveToRefusedAndDismount) {
  Hero().m_eState = CVLMCommon_Animal::STATE_DEAD;
  EXPECT_EQ(Hero().MoveTo(D3DXVECTOR3(30.0f, 0.0f, 30.0f), 1, 0), 0);
  EXPECT_EQ(Hero().m_vRemembered.x, 0.0f);
  Hero().m_AutoFight.Start();
  Hero().StopAuto();
  EXPECT_EQ(Hero().IsAutoFighting(), 0);
  Hero().m_StatusBits.Set(8);
  Hero().SetMount(0);
  EXPECT_FALSE(Hero().m_StatusBits.Test(8));
  EXPECT_TRUE(Sent().empty());
}
