// The server-held forging features: the bytes of their requests, the server's put, take,
// result and close answers with their texts, the acceptance rules, the windows' chance and
// cost lines, the hub's commands and the refining timer.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "VLMClient_BaoShiHeCheng.h"
#include "VLMClient_EquipBack.h"
#include "VLMClient_EquipChange.h"
#include "VLMClient_EquipGaiZao.h"
#include "VLMClient_EquipHun.h"
#include "VLMClient_EquipJianDing.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BaoShiHeCheng.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipBack.h"
#include "VLMClient_GUI_EquipChange.h"
#include "VLMClient_GUI_EquipGaiZao.h"
#include "VLMClient_GUI_EquipHun.h"
#include "VLMClient_GUI_EquipJianDing.h"
#include "VLMClient_GUI_GaiZaoDlg.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugBaoShiHeCheng.h"
#include "VLMClient_PlugEquipBack.h"
#include "VLMClient_PlugEquipChange.h"
#include "VLMClient_PlugEquipGaiZao.h"
#include "VLMClient_PlugEquipHun.h"
#include "VLMClient_PlugEquipJianDing.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_EquipQiangHua_Cost.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemTuZhi.h"
#include "VLMCommon_Table_ZhuangBeiChaiJie.h"
#include "VLMCommon_Table_ZhuangBeiFuHun_Cost.h"
#include "VLMCommon_Table_ZhuangBeiGaiZao_GaiLv.h"

using namespace actor_player_test;

namespace {

// Gems: ordinary (sub-sort 1) of levels 1-3, the excluded ordinary gem (index 9), soul gems
// (sub-sort 12) of levels 1, 5 and the excluded one (index 8); a sword (sub-sort 22) of
// quality 3 that modification takes to level 5; a plain sword (quality 0); a material; a
// soul item and two conversion blueprints; refining materials; a potion.
constexpr DWORD kSfGem1 = 601001, kSfGem2 = 601002, kSfGem3 = 601003, kSfGemX = 601009, kSfSoul1 = 612001,
                kSfSoul5 = 612005, kSfSoulX = 612008, kSfSword = 522001, kSfPlain = 522002, kSfStone = 601050,
                kSfHun = 801001, kSfPrint = 901001, kSfPrintBig = 901002, kSfRefine1 = 905001, kSfRefine2 = 906001,
                kSfRefine7 = 907001, kSfPotion = 301001, kSfOut = 301002;

std::string SfHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

class ServerForging : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    auto sword = [&](DWORD type, int quality) {
      tzt::TableRow row = tzt::EquipRow(type, L"剑" + N(type));
      row[tzt::EquipCol::kLevel] = L"40";
      row[tzt::EquipCol::kColour] = N(quality);
      row[tzt::EquipCol::kReclaimLevelMax] = L"5";
      row[tzt::EquipCol::kBuy] = L"500";
      items.equip.Row(row);
    };
    sword(kSfSword, 3);
    sword(kSfPlain, 0);
    for (DWORD t : {kSfGem1, kSfGem2, kSfGem3, kSfGemX, kSfSoul1, kSfSoul5, kSfSoulX, kSfStone})
      items.cailiao.Row(tzt::CaiLiaoRow(t, L"石" + N(t)));
    items.zhihun.Row(tzt::ZhiHunRow(kSfHun));
    tzt::TableRow print = tzt::TuZhiRow(kSfPrint, L"图纸");
    print[16] = N(kSfPotion);  // needs two potions
    print[17] = L"2";
    for (size_t col = 18; col < 24; ++col) print[col] = L"0";
    items.tuzhi.Row(print);
    tzt::TableRow big = tzt::TuZhiRow(kSfPrintBig, L"大图纸");
    big[16] = N(kSfPotion);  // needs three potions
    big[17] = L"3";
    for (size_t col = 18; col < 24; ++col) big[col] = L"0";
    items.tuzhi.Row(big);
    for (DWORD t : {kSfRefine1, kSfRefine2, kSfRefine7}) items.tuzhi.Row(tzt::TuZhiRow(t, L"精炼" + N(t)));
    items.expend.Row(tzt::ExpendRow(kSfPotion));
    items.expend.Row(tzt::ExpendRow(kSfOut));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    std::vector<std::vector<std::wstring>> texts;
    std::vector<int> ids = {1521, 1522, 1533};
    for (int lo : {2601, 2701, 2902, 3100, 5300, 5400, 18001}) {
      const int hi = lo == 2601 ? 2606 : lo == 2701 ? 2714 : lo == 2902 ? 2913 : lo == 3100 ? 3122 : lo == 5300 ? 5310 : lo == 5400 ? 5402 : 18006;
      for (int id = lo; id <= hi; ++id) ids.push_back(id);
    }
    for (int id : ids) texts.push_back({N(id), L"T" + N(id), L"1"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
    m_OldConfig[0] = config.m_dwValue98[0];
    m_OldConfig[1] = config.m_dwValue98[1];
    m_OldLimit = config.m_byValue99;
    m_OldGemMax = config.m_byGemLevelMax;
    m_OldGemMoney = config.m_vecGemMoney;
    m_OldSoulGem = config.m_vecSoulGemValue;
    m_OldSoulMin = config.m_byZhiHunItemLevelMin;
    config.m_dwValue98[0] = 9;
    config.m_dwValue98[1] = 8;
    config.m_byValue99 = 3;
    config.m_byGemLevelMax = 9;
    config.m_vecGemMoney = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    config.m_vecSoulGemValue = {0, 100, 200, 300, 400, 500, 600, 700, 800};
    config.m_byZhiHunItemLevelMin = 1;
    // The material's chance at each level of the sword's sub-sort; its cost.
    for (uint32_t level = 0; level < 6; ++level) CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::ms_GaiLvs[{level, 50, 22}] = 0.3;
    for (uint8_t level = 0; level < 6; ++level)
      CVLMCommon::m_TableEquipQiangHua_CostMgr[CVLMCommon_Table_EquipQiangHua_CostMgr::GetKey(22, 3, 5, level)] = 1000u + level;
    CVLMCommon_Table_ZhuangBeiChaiJie row;
    row.m_dwTotalCount = 3;
    row.m_Items = {{kSfOut, 1}, {kSfPotion, 2}};
    CVLMCommon::m_TableZhuangBeiChaiJieMgr[CVLMCommon_Table_ZhuangBeiChaiJieMgr::CalIndex(22, 2)] = row;
    m_OldNetwork = g.m_Config.GetFlag(6);
    g.m_Config.SetFlag(6, 1);
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_Bag.SetOpenSlots(49);
    m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_0, 100000);
    m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_1, 100000);
    g.m_pHero = m_pHero;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOld[0] = chain.m_pBag;
    m_pOld[1] = chain.m_pBaoShiHeCheng;
    m_pOld[2] = chain.m_pEquipGaiZao;
    m_pOld[3] = chain.m_pEquipBack;
    m_pOld[4] = chain.m_pEquipJianDing;
    m_pOld[5] = chain.m_pEquipChange;
    m_pOld[6] = chain.m_pEquipHun;
    m_pOld[7] = chain.m_pGaiZaoDlg;
    chain.m_pBag = &m_Bag;
    chain.m_pBaoShiHeCheng = &m_Gem;
    chain.m_pEquipGaiZao = &m_Gz;
    chain.m_pEquipBack = &m_Back;
    chain.m_pEquipJianDing = &m_Jd;
    chain.m_pEquipChange = &m_Ch;
    chain.m_pEquipHun = &m_Hun;
    chain.m_pGaiZaoDlg = &m_Hub;
    for (int n = 0; n < 49; ++n) {
      Put<CRXGUI_DButton>(m_Bag, 1 + n);
      Put<CRXGUI_ImageList>(m_Bag, 1001 + n);
    }
    for (int n = 0; n < 16; ++n) {
      Put<CRXGUI_DButton>(m_Gem, 1 + n);
      Put<CRXGUI_ImageList>(m_Gem, 1001 + n);
    }
    for (int id : {5000, 5100}) Put<CRXGUI_Button>(m_Gem, id);
    Put<CRXGUI_Cooking>(m_Gem, 3000);
    for (int n = 0; n < 17; ++n) {
      Put<CRXGUI_DButton>(m_Gz, 1 + n);
      Put<CRXGUI_ImageList>(m_Gz, 1001 + n);
      Put<CRXGUI_ImageList>(m_Gz, 4001 + n);
    }
    for (int id : {3700, 3800}) Put<CRXGUI_Button>(m_Gz, id);
    Put<CRXGUI_Cooking>(m_Gz, 3000);
    Put<CRXGUI_Button>(m_Back, 21);
    for (int n = 0; n <= 16; ++n) {
      Put<CRXGUI_ImageList>(m_Back, 100 + n);
      Put<CRXGUI_Cooking>(m_Back, 300 + n);
    }
    for (int n = 0; n < 3; ++n) {
      Put<CRXGUI_DButton>(m_Jd, n);
      Put<CRXGUI_ImageList>(m_Jd, 1000 + n);
    }
    for (int id : {3600, 3700, 3800, 3501}) Put<CRXGUI_Button>(m_Jd, id);
    for (int id : {2000, 2001, 2002, 2003}) Put<CRXGUI_Cooking>(m_Jd, id);
    Put<CRXGUI_Progress>(m_Jd, 3900)->Show(0);
    Put<CRXGUI_Cooking>(m_Hun, 2000);
    Box().Show(0);
  }
  void TearDown() override {
    Box().Show(0);
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    g.m_pHero = nullptr;
    chain.m_pBag = static_cast<CVLMClient_GUI_Bag*>(m_pOld[0]);
    chain.m_pBaoShiHeCheng = static_cast<CVLMClient_GUI_BaoShiHeCheng*>(m_pOld[1]);
    chain.m_pEquipGaiZao = static_cast<CVLMClient_GUI_EquipGaiZao*>(m_pOld[2]);
    chain.m_pEquipBack = static_cast<CVLMClient_GUI_EquipBack*>(m_pOld[3]);
    chain.m_pEquipJianDing = static_cast<CVLMClient_GUI_EquipJianDing*>(m_pOld[4]);
    chain.m_pEquipChange = static_cast<CVLMClient_GUI_EquipChange*>(m_pOld[5]);
    chain.m_pEquipHun = static_cast<CVLMClient_GUI_EquipHun*>(m_pOld[6]);
    chain.m_pGaiZaoDlg = static_cast<CVLMClient_GUI_GaiZaoDlg*>(m_pOld[7]);
    chain.m_pDragItem = nullptr;
    RX_DELETE(m_pHero);
    g.m_Config.SetFlag(6, m_OldNetwork);
    CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
    config.m_dwValue98[0] = m_OldConfig[0];
    config.m_dwValue98[1] = m_OldConfig[1];
    config.m_byValue99 = m_OldLimit;
    config.m_byGemLevelMax = m_OldGemMax;
    config.m_vecGemMoney = m_OldGemMoney;
    config.m_vecSoulGemValue = m_OldSoulGem;
    config.m_byZhiHunItemLevelMin = m_OldSoulMin;
    CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::ms_GaiLvs.clear();
    CVLMCommon::m_TableEquipQiangHua_CostMgr.clear();
    CVLMCommon::m_TableZhuangBeiChaiJieMgr.clear();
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
  static CVLMClient_GUI_MsgBoxInfo& Box() { return g_Global.m_GUI_Mgr.MsgBoxInfo(); }
  int BoxType() { return Box().m_bShow != 0 ? Box().m_nType : 0; }
  void Offer(CVLMCommon_Plug& plug, WORD type, std::vector<BYTE> body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_EQ(plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  static std::vector<BYTE> Code(DWORD code) {
    return {static_cast<BYTE>(code), static_cast<BYTE>(code >> 8), static_cast<BYTE>(code >> 16), static_cast<BYTE>(code >> 24)};
  }
  CVLMClient_Item* InBag(DWORD type, BYTE slot, BYTE enhance = 0, BYTE bind = 0, BYTE count = 1) {
    CItem2Client r;
    r.Init(type, 2000 + slot, count, 0);
    r.m_byFlag = bind;
    r.m_dwTime = 0xFFFFFFFFu;
    CVLMClient_Item* item = VLMClient_NewItem(&r);
    if (auto* e = dynamic_cast<CVLMClient_ItemEquip*>(item)) e->m_byReclaimLevel = enhance;
    item->m_byBind = bind;
    EXPECT_EQ(m_pHero->PutBagItem(item, slot, 0.0, 0), nullptr);
    return item;
  }
  void Drop(BYTE slot) { CVLMClient_Core_Global::DeleteClientItem(m_pHero->RemoveItem(2, slot)); }
  std::wstring LastText() { return m_Notice.Texts().empty() ? L"" : m_Notice.Texts().back(); }
  std::string SentHex() {
    std::string out;
    for (const std::string& s : Sent()) out += (out.empty() ? "" : " ") + SfHex(s);
    return out;
  }
  bool BagLocked(BYTE slot) { return m_Bag.GetSlotButton(slot)->IsDisable() != 0 && m_Bag.GetSlotIcon(slot)->m_dwFrame == 1; }
  bool Flag(int bit) { return ((m_pHero->m_ActivityFlags >> bit) & 1u) != 0; }
  void Reset() {
    Sent().clear();
    m_Notice.Clear();
    Box().Show(0);
  }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_GUI_Bag m_Bag;
  CVLMClient_GUI_BaoShiHeCheng m_Gem;
  CVLMClient_GUI_EquipGaiZao m_Gz;
  CVLMClient_GUI_EquipBack m_Back;
  CVLMClient_GUI_EquipJianDing m_Jd;
  CVLMClient_GUI_EquipChange m_Ch;
  CVLMClient_GUI_EquipHun m_Hun;
  CVLMClient_GUI_GaiZaoDlg m_Hub;
  CVLMClient_PlugBaoShiHeCheng m_GemPlug;
  CVLMClient_PlugEquipGaiZao m_GzPlug;
  CVLMClient_PlugEquipBack m_BackPlug;
  CVLMClient_PlugEquipJianDing m_JdPlug;
  CVLMClient_PlugEquipChange m_ChPlug;
  CVLMClient_PlugEquipHun m_HunPlug;
  void* m_pOld[8] = {};
  TestNotice m_Notice;
  int m_OldNetwork = 0;
  DWORD m_OldConfig[2] = {};
  BYTE m_OldLimit = 0, m_OldGemMax = 0, m_OldSoulMin = 0;
  std::vector<DWORD> m_OldGemMoney, m_OldSoulGem;
};

}  // namespace

// The hub's commands: each request's bytes (98 with its 0 byte, the others header only);
// every click hides the hub, an unlisted id only hides it; a busy hero gets 1533.
TEST_F(ServerForging, HubCommandsSendTheirRequestsAndHideTheHub) {
  struct Case {
    WORD id;
    const char* sent;
  } const cases[] = {{1, "0f000400"}, {100, "0f000400"}, {3, "8c010400"}, {101, "37010400"},
                     {103, "6200050000"}, {104, "72000400"}, {7, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Reset();
    m_Hub.Show(1);
    m_Hub.OnCommand(MAKELONG(0, c.id), MAKELONG(0, 1101));
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(m_Hub.IsShow(), 0);
  }
  Reset();
  m_pHero->m_eState = CVLMCommon_Animal::STATE_DEAD;
  if (m_pHero->IsBusy() != 0) {
    m_Hub.RunCommand(1);
    EXPECT_EQ(SentHex(), "");
    EXPECT_EQ(LastText(), L"T1533");
  }
  m_pHero->m_eState = CVLMCommon_Animal::STATE_STAND;
}

// Gem synthesis: the kind rules and their texts; ordinary gems are requests (66 of length
// 6) whose reply places or refuses them; the take (73 of length 5) greys the slot until the
// reply; the result clears what was used; the close clears the flag and the slots.
TEST_F(ServerForging, GemSynthesisPutsTakesAndResultsGoThroughTheServer) {
  CVLMClient_BaoShiHeCheng& s = m_pHero->m_BaoShiHeCheng;
  struct Kind {
    DWORD type;
    const wchar_t* text;
  } const kinds[] = {{kSfPotion, L"T2601"}, {kSfSword, L"T2601"}, {kSfGemX, L"T2606"}, {kSfGem1, L""}};
  for (const Kind& k : kinds) {
    m_Notice.Clear();
    EXPECT_EQ(s.CanPutItem(k.type), k.text[0] == 0) << k.type;
    EXPECT_EQ(LastText(), k.text);
  }
  Offer(m_GemPlug, 15, {});
  EXPECT_TRUE(Flag(6));
  EXPECT_EQ(m_Gem.IsShow(), 1);
  InBag(kSfGem1, 3);
  InBag(kSfGem2, 4);
  Reset();
  s.OnBagClick(m_pHero->GetBagItem(3));
  EXPECT_EQ(SentHex(), "4200060003ff");
  EXPECT_EQ(s.GetSlotItem(0), nullptr);  // nothing until the reply
  Offer(m_GemPlug, 66, {3, 0});
  EXPECT_EQ(s.GetSlotItem(0), m_pHero->GetBagItem(3));
  EXPECT_TRUE(BagLocked(3));
  // A refusal gives the bag slot back with its text.
  s.OnBagClick(m_pHero->GetBagItem(4));
  EXPECT_TRUE(BagLocked(4));
  Offer(m_GemPlug, 66, {4, 255});
  EXPECT_FALSE(BagLocked(4));
  EXPECT_EQ(LastText(), L"T2602");
  // A soul gem after ordinary ones.
  EXPECT_FALSE(s.CanPutItem(kSfSoul1));
  EXPECT_EQ(LastText(), L"T18004");
  // One gem: the help alone, no chance or cost line.
  EXPECT_EQ(m_Gem.MarkupOf(3000).find(L"概率"), std::wstring::npos);
  Offer(m_GemPlug, 66, {4, 1});
  EXPECT_NE(m_Gem.MarkupOf(3000).find(L"合成2级宝石的概率"), std::wstring::npos);
  EXPECT_NE(m_Gem.MarkupOf(3000).find(L"需要花费金钱：30"), std::wstring::npos);
  Reset();
  s.RemoveSlotItem(1);
  EXPECT_EQ(SentHex(), "4900050001");
  EXPECT_EQ(m_Gem.ButtonEnabled(2), false);
  EXPECT_EQ(s.GetSlotItem(1), m_pHero->GetBagItem(4));
  Offer(m_GemPlug, 73, {1});
  EXPECT_EQ(s.GetSlotItem(1), nullptr);
  EXPECT_TRUE(m_Gem.ButtonEnabled(2));
  // The synthesis (431 of length 5 with the currency); result 2 speaks, result 1 clears.
  Offer(m_GemPlug, 66, {4, 1});
  Reset();
  m_Gem.OnSynthesize(1);
  EXPECT_EQ(SentHex(), "af01050001");
  EXPECT_FALSE(m_Gem.ButtonEnabled(5100));
  Offer(m_GemPlug, 636, Code(2));
  EXPECT_EQ(LastText(), L"T2604");
  EXPECT_TRUE(m_Gem.ButtonEnabled(5100));
  EXPECT_NE(s.GetSlotItem(0), nullptr);
  Offer(m_GemPlug, 636, Code(1));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_FALSE(BagLocked(3));
  // A slot byte past the sixteen, a bag index past the bag: nothing placed.
  Offer(m_GemPlug, 66, {200, 3});
  Offer(m_GemPlug, 73, {40});
  EXPECT_TRUE(s.IsEmpty());
  Offer(m_GemPlug, 66, {3, 2});
  Offer(m_GemPlug, 76, {});
  EXPECT_FALSE(Flag(6));
  EXPECT_EQ(m_Gem.IsShow(), 0);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_FALSE(BagLocked(3));
}

// Soul gems are kept by the client: the local cost of their levels, the synthesis carrying
// every slot's bag index and serial (271 of length 85), button 5000 disabled, the currency-1
// cost, and one line at 100% for a worth beyond level 6.
TEST_F(ServerForging, SoulGemsAreLocalAndCappedAtLevelSix) {
  CVLMClient_BaoShiHeCheng& s = m_pHero->m_BaoShiHeCheng;
  Offer(m_GemPlug, 15, {});
  for (BYTE slot = 5; slot <= 8; ++slot) InBag(kSfSoul5, slot);
  EXPECT_FALSE(s.CanPutItem(kSfSoulX));
  EXPECT_EQ(LastText(), L"T18001");
  Reset();
  for (BYTE slot : {5, 6}) s.OnBagClick(m_pHero->GetBagItem(slot));
  EXPECT_EQ(SentHex(), "");
  EXPECT_EQ(s.SubSort(), 12);
  EXPECT_TRUE(BagLocked(5));
  EXPECT_EQ(s.GetLocalCost(), 1000u);  // two gems of level 5 at 500
  EXPECT_FALSE(s.CanPutItem(kSfGem1));
  EXPECT_EQ(LastText(), L"T18003");
  EXPECT_FALSE(m_Gem.ButtonEnabled(5000));
  const std::wstring info = m_Gem.MarkupOf(3000);
  EXPECT_NE(info.find(L"需要花费："), std::wstring::npos);
  EXPECT_NE(info.find(L"合成5级元神宝石的概率"), std::wstring::npos);
  // Four level-5 soul gems are worth more than a level-6 one: the single line for level 6
  // at 100% replaces the others.
  s.OnBagClick(m_pHero->GetBagItem(7));
  s.OnBagClick(m_pHero->GetBagItem(8));
  const std::wstring capped = m_Gem.MarkupOf(3000);
  EXPECT_NE(capped.find(L"合成6级元神宝石的概率</char><char Stroke = ff221f0d Size = 14 Color = ff00ff00>100%"), std::wstring::npos);
  EXPECT_EQ(capped.find(L"合成7级"), std::wstring::npos);
  EXPECT_EQ(capped.find(L"合成5级"), std::wstring::npos);
  Reset();
  EXPECT_TRUE(s.Synthesize(1));
  ASSERT_EQ(Sent().size(), 1u);
  const std::string& msg = Sent()[0];
  ASSERT_EQ(msg.size(), 85u);
  EXPECT_EQ(SfHex(msg.substr(0, 10)), "0f015500010506070800");
  DWORD serial = 0;
  std::memcpy(&serial, msg.data() + 21, 4);
  EXPECT_EQ(serial, 2005u);
  std::memcpy(&serial, msg.data() + 21 + 4 * 4, 4);
  EXPECT_EQ(serial, 0u);
  // Local take: emptied at once.
  s.RemoveSlotItem(0);
  EXPECT_EQ(s.GetSlotItem(0), nullptr);
  EXPECT_FALSE(BagLocked(5));
}

// Modification: the acceptance rules; the put (77 of length 7) and the replies' errors; the
// chance capped at 100; currency 0 refused at the limit; a bound equipment never asks.
TEST_F(ServerForging, ModificationRulesRepliesAndCost) {
  CVLMClient_EquipGaiZao& s = m_pHero->m_EquipGaiZao;
  Offer(m_GzPlug, 383, {});
  EXPECT_TRUE(Flag(7));
  InBag(kSfSword, 1, 2);
  InBag(kSfPlain, 2);
  InBag(kSfSword, 3, 5);
  InBag(kSfPotion, 4);
  for (BYTE n = 0; n < 5; ++n) InBag(kSfStone, static_cast<BYTE>(10 + n));
  struct Rule {
    BYTE slot;
    const wchar_t* text;
  } const rules[] = {{10, L"T2704"}, {4, L"T2701"}, {2, L"T2710"}, {3, L"T2709"}, {1, L""}};
  for (const Rule& r : rules) {
    m_Notice.Clear();
    EXPECT_EQ(s.CanPutItem(m_pHero->GetBagItem(r.slot)), r.text[0] == 0) << int(r.slot);
    EXPECT_EQ(LastText(), r.text);
  }
  struct Reply {
    BYTE slot;
    const wchar_t* text;
  } const replies[] = {{251, L"T2713"}, {252, L"T2702"}, {253, L"T2704"}, {254, L"T2709"}, {255, L"T2702"}};
  for (const Reply& r : replies) {
    m_Notice.Clear();
    Offer(m_GzPlug, 77, {2, 1, r.slot});
    EXPECT_EQ(LastText(), r.text);
    EXPECT_EQ(s.GetSlotItem(0), nullptr);
  }
  Offer(m_GzPlug, 77, {2, 1, 0});
  EXPECT_EQ(s.GetSlotItem(0), m_pHero->GetBagItem(1));
  EXPECT_TRUE(BagLocked(1));
  // A slot byte past the 17 pairs, a location that is neither worn nor bag: dropped.
  Offer(m_GzPlug, 77, {2, 10, 40});
  Offer(m_GzPlug, 77, {7, 10, 3});
  EXPECT_EQ(s.GetSlotItem(3), nullptr);
  for (BYTE n = 0; n < 5; ++n) Offer(m_GzPlug, 77, {2, static_cast<BYTE>(10 + n), static_cast<BYTE>(1 + n)});
  EXPECT_EQ(s.GetChance(), 100);  // five materials of 30% each
  EXPECT_NE(m_Gz.MarkupOf(3000).find(L"100%"), std::wstring::npos);
  EXPECT_EQ(s.GetCost(), 1002u);
  // The bound question (box 19): asked with the currency as its first parameter.
  Reset();
  m_Gz.OnRemodel(0);
  EXPECT_EQ(BoxType(), 19);
  EXPECT_EQ(Box().m_nParam1, 0);
  Reset();
  m_pHero->GetBagItem(1)->m_byBind = 1;
  m_Gz.OnRemodel(1);
  EXPECT_EQ(BoxType(), 0);
  EXPECT_EQ(SentHex(), "21010500" "01");
  EXPECT_FALSE(m_Gz.ButtonEnabled(3700));
  // The take (14) re-enables its button; the result clears the materials, keeps the
  // equipment and enables the buttons.
  Offer(m_GzPlug, 14, {5});
  EXPECT_EQ(s.GetSlotItem(5), nullptr);
  EXPECT_TRUE(m_Gz.ButtonEnabled(6));
  Offer(m_GzPlug, 698, Code(1));
  EXPECT_EQ(LastText(), L"T2707");
  EXPECT_EQ(s.GetSlotItem(1), nullptr);
  EXPECT_FALSE(BagLocked(10));
  EXPECT_NE(s.GetSlotItem(0), nullptr);
  EXPECT_TRUE(m_Gz.ButtonEnabled(3700));
  // At the limit (3) currency 0 is refused.
  dynamic_cast<CVLMClient_ItemEquip*>(m_pHero->GetBagItem(1))->m_byReclaimLevel = 3;
  Offer(m_GzPlug, 77, {2, 10, 1});
  m_Notice.Clear();
  EXPECT_FALSE(s.CheckRequest(0));
  EXPECT_EQ(LastText(), L"T2712");
  EXPECT_TRUE(s.CheckRequest(1));
  Offer(m_GzPlug, 122, {});
  EXPECT_FALSE(Flag(7));
  EXPECT_EQ(s.GetSlotItem(0), nullptr);
  EXPECT_FALSE(BagLocked(1));
}

// Dismantling: the put (90 of length 6), the preview of the row's outputs (a count of 1
// shows no count), exactly the needed empty bag slots proceed (37 of length 4), one fewer
// refuses with 5402; the answer takes the enhancement away and clears.
TEST_F(ServerForging, DismantlingNeedsExactlyTheRowsFreeSlots) {
  CVLMClient_EquipBack& s = m_pHero->m_EquipBack;
  Offer(m_BackPlug, 98, {0});
  EXPECT_TRUE(Flag(14));
  CVLMClient_Item* sword = InBag(kSfSword, 0, 2);
  InBag(kSfPlain, 1);
  Reset();
  EXPECT_FALSE(s.RequestDismantle(m_pHero->GetBagItem(1)));
  EXPECT_EQ(LastText(), L"T5400");
  EXPECT_TRUE(s.RequestDismantle(sword));
  EXPECT_EQ(SentHex(), "5a0006000200");
  Offer(m_BackPlug, 90, {2, 0});
  EXPECT_EQ(s.GetItem(), sword);
  EXPECT_EQ(m_Back.MarkupOf(301), L"");
  // 49 open slots, two used: fill all but three.
  for (BYTE slot = 2; slot < 46; ++slot) InBag(kSfPotion, slot);
  ASSERT_EQ(CVLMClient_EquipBack::FreeBagSlots(), 3u);
  Reset();
  EXPECT_TRUE(s.CheckRequest());
  EXPECT_EQ(SentHex(), "25000400");
  EXPECT_FALSE(m_Back.ButtonEnabled(21));
  InBag(kSfPotion, 46);
  Reset();
  EXPECT_FALSE(s.CheckRequest());
  EXPECT_EQ(LastText(), L"T5402");
  Offer(m_BackPlug, 37, {});
  EXPECT_EQ(dynamic_cast<CVLMClient_ItemEquip*>(sword)->m_byReclaimLevel, 0);
  EXPECT_EQ(s.GetItem(), nullptr);
  EXPECT_FALSE(BagLocked(0));
  EXPECT_TRUE(m_Back.ButtonEnabled(21));
  // A worn location past the worn slots, or a bag index past the bag: dropped.
  Offer(m_BackPlug, 90, {1, 40});
  Offer(m_BackPlug, 90, {2, 200});
  EXPECT_EQ(s.GetIndex(0), 255);
  Offer(m_BackPlug, 6, {});
  EXPECT_FALSE(Flag(14));
}

// Conversion: a blueprint needing 3 of an item with 2 in the bag is refused with 2908;
// with 2 needed it passes. The equipment soul: an exact balance pays the cost.
TEST_F(ServerForging, ConversionMaterialsAndSoulMoney) {
  CVLMClient_EquipChange& c = m_pHero->m_EquipChange;
  Offer(m_ChPlug, 606, {1});
  EXPECT_TRUE(Flag(9));
  EXPECT_EQ(c.m_byCurrency, 1);
  CVLMClient_Item* hun = InBag(kSfHun, 0);
  dynamic_cast<CVLMClient_ItemEquipHun*>(hun)->m_byValue0 = 1;
  dynamic_cast<CVLMClient_ItemEquipHun*>(hun)->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0] = kSfSword;
  InBag(kSfPrintBig, 1);
  InBag(kSfPrint, 2);
  InBag(kSfPotion, 3);
  InBag(kSfPotion, 5);
  ASSERT_EQ(m_pHero->m_Bag.GetItemCount(kSfPotion), 2u);
  m_Notice.Clear();
  EXPECT_FALSE(c.CanPutItem(m_pHero->GetBagItem(3), 255));
  EXPECT_EQ(LastText(), L"T2902");
  EXPECT_FALSE(c.CanPutItem(hun, 1));
  EXPECT_EQ(LastText(), L"T2910");
  EXPECT_TRUE(c.CanPutItem(hun, 255));
  Offer(m_ChPlug, 127, {0, 0});
  Offer(m_ChPlug, 127, {1, 1});
  m_Notice.Clear();
  EXPECT_FALSE(c.CheckRequest());
  EXPECT_EQ(LastText(), L"T2908");
  Offer(m_ChPlug, 127, {2, 1});
  EXPECT_FALSE(BagLocked(1));
  m_Notice.Clear();
  ASSERT_NE(c.GetSlotItem(1), nullptr);
  ASSERT_NE(c.GetSlotItem(0), nullptr);
  {
    const auto* row = dynamic_cast<const CVLMCommon_Table_ItemTuZhi*>(c.GetSlotItem(1)->GetTable());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_dwTuZhi[0], kSfPotion);
    EXPECT_EQ(row->m_dwTuZhi[1], 2u);
    EXPECT_EQ(row->m_dwTuZhi[2], 0u);
  }
  EXPECT_TRUE(c.CheckRequest());
  Offer(m_ChPlug, 127, {3, 255});
  EXPECT_EQ(LastText(), L"T2904");
  Offer(m_ChPlug, 127, {3, 9});  // a slot the state does not have
  EXPECT_EQ(c.GetIndex(1), 2);
  Offer(m_ChPlug, 83, {});
  EXPECT_FALSE(Flag(9));
  EXPECT_EQ(c.GetSlotItem(0), nullptr);

  CVLMClient_EquipHun& h = m_pHero->m_EquipHun;
  CVLMCommon::m_TableZhuangBeiFuHun_CostMgr.Quit();
  auto* cost = RX_NEW(CVLMCommon_Table_ZhuangBeiFuHun_Cost, 1);
  cost->m_dwWuQi = 700;
  for (int b = 0; b < 5; ++b) {
    auto* row = RX_NEW(CVLMCommon_Table_ZhuangBeiFuHun_Cost, 1);
    *row = *cost;
    CVLMCommon::m_TableZhuangBeiFuHun_CostMgr.m_Costs.push_back(row);
  }
  RX_DELETE(cost);
  Offer(m_HunPlug, 686, {1});
  EXPECT_TRUE(Flag(10));
  InBag(kSfSword, 4, 2);
  Offer(m_HunPlug, 5, {4, 0});
  ASSERT_NE(h.GetEquipItem(), nullptr);
  const DWORD price = h.GetCost();
  ASSERT_NE(price, 0u);
  ASSERT_NE(price, 0xFFFFFFFFu);
  m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_1, price);
  EXPECT_TRUE(h.CheckMoney());
  m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_1, price - 1);
  m_Notice.Clear();
  EXPECT_FALSE(h.CheckMoney());
  EXPECT_EQ(LastText(), L"T3115");
  // Replies: errors unlock with their texts; a slot past the two is dropped.
  Offer(m_HunPlug, 5, {0, 253});
  EXPECT_EQ(LastText(), L"T3106");
  Offer(m_HunPlug, 5, {0, 7});
  EXPECT_EQ(h.m_bySoul, CVLMClient_EquipHun::msc_byEmpty);
  Offer(m_HunPlug, 32, {});
  EXPECT_FALSE(Flag(10));
  EXPECT_EQ(h.GetEquipItem(), nullptr);
  CVLMCommon::m_TableZhuangBeiFuHun_CostMgr.Quit();
}

// Refining: materials by sub-sort (1 and 45 with the bag index; sub-sort 7 refused with
// 5300); the refine button shows the progress bar and arms the timer, which sends 398 after
// 1.5 s and hides the bar; a preview goes to page 1 and clearing slot 0 drops it.
TEST_F(ServerForging, RefiningTimerPreviewAndSlots) {
  CVLMClient_EquipJianDing& s = m_pHero->m_EquipJianDing;
  Offer(m_JdPlug, 36, {});
  EXPECT_TRUE(Flag(13));
  CVLMClient_Item* sword = InBag(kSfSword, 0);
  InBag(kSfRefine1, 1, 0, 0, 3);
  InBag(kSfRefine2, 2);
  InBag(kSfRefine7, 3);
  Reset();
  EXPECT_TRUE(s.UseMaterial(m_pHero->GetBagItem(1)));
  EXPECT_TRUE(s.UseMaterial(m_pHero->GetBagItem(2)));
  EXPECT_FALSE(s.UseMaterial(m_pHero->GetBagItem(3)));
  EXPECT_EQ(LastText(), L"T5300");
  EXPECT_FALSE(s.UseMaterial(sword));
  EXPECT_EQ(SentHex(), "0100050001 2d00050002");
  m_Notice.Clear();
  EXPECT_FALSE(s.RequestRefine());
  EXPECT_EQ(LastText(), L"T5303");
  Offer(m_JdPlug, 93, {2, 0});
  Offer(m_JdPlug, 1, {1});
  Offer(m_JdPlug, 45, {2});
  EXPECT_EQ(s.GetSlotItem(0), sword);
  EXPECT_EQ(s.GetSlotItem(2), m_pHero->GetBagItem(2));
  EXPECT_NE(m_Jd.MarkupOf(2002).find(L"当前装备附加属性"), std::wstring::npos);
  Reset();
  EXPECT_TRUE(s.RequestRefine());
  auto* bar = dynamic_cast<CRXGUI_Progress*>(m_Jd.Query(3900));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->m_bShow, 1);
  s.Update(1.0);
  EXPECT_EQ(SentHex(), "");
  EXPECT_FALSE(s.RequestRefine());  // one request at a time
  s.Update(0.6);
  EXPECT_EQ(SentHex(), "8e010400");
  EXPECT_EQ(bar->m_bShow, 0);
  s.Update(5.0);
  EXPECT_EQ(Sent().size(), 1u);
  // The preview: the refined roll value, six bytes more.
  std::vector<BYTE> body = Code(77);
  body.insert(body.end(), 6, 0);
  Offer(m_JdPlug, 225, body);
  EXPECT_TRUE(s.HasPreview());
  EXPECT_EQ(s.Preview().m_dwValue, 77u);
  EXPECT_EQ(s.Preview().m_dwID, sword->m_dwID);
  EXPECT_EQ(m_Jd.Mode(), 1);
  EXPECT_NE(m_Jd.MarkupOf(2003).find(L"精炼后装备附加属性"), std::wstring::npos);
  // A preview too short is dropped.
  s.DropPreview();
  Offer(m_JdPlug, 225, {1, 0});
  EXPECT_FALSE(s.HasPreview());
  Offer(m_JdPlug, 225, body);
  Offer(m_JdPlug, 31, {});
  EXPECT_FALSE(s.HasPreview());
  EXPECT_EQ(m_Jd.Mode(), 0);
  EXPECT_EQ(m_Jd.MarkupOf(2003), L"");
  // The bound question (box 41) and its OK start the timer.
  Offer(m_JdPlug, 93, {2, 0});
  m_pHero->GetBagItem(1)->m_byBind = 1;
  Reset();
  EXPECT_FALSE(s.RequestRefine());
  EXPECT_EQ(BoxType(), 41);
  EXPECT_EQ(s.m_dwTimerState, 0u);
  Box().OnCommand(MAKELONG(0, 1), MAKELONG(0, 1101));
  Box().Show(0);
  s.StartRefine();
  EXPECT_EQ(s.m_dwTimerState, 1u);
  // The bar's effect over an empty range stays at 0.
  EXPECT_EQ(CVLMClient_GUI_EquipJianDing::ProgressX(200, 5, 0), 0);
  EXPECT_EQ(CVLMClient_GUI_EquipJianDing::ProgressX(200, 500, 1000), 100);
  Offer(m_JdPlug, 18, {});
  EXPECT_FALSE(Flag(13));
  EXPECT_EQ(s.m_dwTimerState, 0u);
  EXPECT_EQ(s.GetSlotItem(1), nullptr);
  EXPECT_FALSE(BagLocked(1));
}

// The exchange and soul windows pick a filled slot on a click without a drag; dropped on the
// bag the pick is taken out: the exchange with 39 (slot), the extract with 52 (0), the attach
// with 49 (slot), except the equipment while a soul item is placed (3116, nothing sent, the
// slot given back).
TEST_F(ServerForging, ExchangeAndSoulPicksDroppedOnTheBagAreTakenOut) {
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  for (int n = 1; n <= 3; ++n) {
    Put<CRXGUI_DButton>(m_Ch, n);
    Put<CRXGUI_ImageList>(m_Ch, 1000 + n);
    Put<CRXGUI_DButton>(m_Hun, n);
    Put<CRXGUI_ImageList>(m_Hun, 1000 + n);
  }
  auto click = [](CRXGUI_Dialog& d, int id) { d.OnCommand(MAKEWPARAM(0, id), static_cast<long>(MAKELPARAM(0, 1101))); };
  // The exchange: the soul item in slot 0.
  Offer(m_ChPlug, 606, {1});
  CVLMClient_Item* hun = InBag(kSfHun, 0);
  dynamic_cast<CVLMClient_ItemEquipHun*>(hun)->m_byValue0 = 1;
  Offer(m_ChPlug, 127, {0, 0});
  ASSERT_NE(m_pHero->m_EquipChange.GetSlotItem(0), nullptr);
  click(m_Ch, 1);
  EXPECT_EQ(chain.m_nPickEquipChange, 0);
  EXPECT_EQ(m_Ch.ButtonEnabled(1), false);
  Reset();
  click(m_Bag, 1 + 20);
  EXPECT_EQ(SentHex(), "2700050000");
  EXPECT_EQ(chain.m_nPickEquipChange, 255);
  Offer(m_ChPlug, 83, {});
  // The extract: the equipment in slot 2.
  Offer(m_HunPlug, 435, {1});
  ASSERT_TRUE(Flag(11));
  InBag(kSfSword, 4, 2);
  Offer(m_HunPlug, 48, {4, 0});
  ASSERT_NE(m_pHero->m_EquipHun.GetEquipItem(), nullptr);
  click(m_Hun, 1);  // slot 0 is not the extract's
  EXPECT_EQ(chain.m_nPickEquipHun, 255);
  click(m_Hun, 3);
  EXPECT_EQ(chain.m_nPickEquipHun, 2);
  Reset();
  click(m_Bag, 1 + 20);
  EXPECT_EQ(SentHex(), "3400050000");
  EXPECT_EQ(chain.m_nPickEquipHun, 255);
  Offer(m_HunPlug, 78, {});
  ASSERT_FALSE(Flag(11));
  // The attach: the equipment in slot 0, then the soul item in slot 1.
  Offer(m_HunPlug, 686, {1});
  ASSERT_TRUE(Flag(10));
  Offer(m_HunPlug, 5, {4, 0});
  Offer(m_HunPlug, 5, {0, 1});
  ASSERT_NE(m_pHero->m_EquipHun.GetSoulItem(), nullptr);
  click(m_Hun, 1);
  EXPECT_EQ(chain.m_nPickEquipHun, 0);
  Reset();
  click(m_Bag, 1 + 20);
  EXPECT_EQ(SentHex(), "");
  EXPECT_EQ(LastText(), L"T3116");
  EXPECT_TRUE(m_Hun.ButtonEnabled(1));
  EXPECT_EQ(chain.m_nPickEquipHun, 255);
  click(m_Hun, 2);
  EXPECT_EQ(chain.m_nPickEquipHun, 1);
  Reset();
  click(m_Bag, 1 + 20);
  EXPECT_EQ(SentHex(), "3100050001");
  Offer(m_HunPlug, 32, {});
}
