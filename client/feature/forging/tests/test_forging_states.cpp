// The local forging states: tier upgrade, enhancement transfer, eight-in-one and four-in-one.
// Their acceptance rules and texts, the bag slots they lock, the bytes of their requests
// (C2G 419, 230, 282, 417), the bound-result questions and their boxes, the plugs' results
// and announcements, and the windows' hints, slots and hiding.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "VLMClient_4In1.h"
#include "VLMClient_8In1.h"
#include "VLMClient_EquipQiangHuaMove.h"
#include "VLMClient_EquipTL3TOTL4.h"
#include "VLMClient_ForgeSlots.h"
#include "VLMClient_GUI_4In1.h"
#include "VLMClient_GUI_8In1.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_EquipQiangHuaMove.h"
#include "VLMClient_GUI_EquipTL3TOTL4.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Plug4In1.h"
#include "VLMClient_Plug8In1.h"
#include "VLMClient_PlugEquipQiangHuaMove.h"
#include "VLMClient_PlugEquipTL3TOTL4.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemMgr.h"

using namespace actor_player_test;

namespace {

// Equipment of quality 3: a sword (sub-sort 22) at levels 55, 50, 49, 59, 52; a second
// sword type; armour (clothes, 4); gloves (9); a necklace (3); quality 0 and 1 pieces; a
// sword whose row allows neither merge; blueprints of each kind; a material; a potion.
constexpr DWORD kForgeSword55 = 522001, kForgeSword50 = 522002, kForgeSword49 = 522003, kForgeSword59 = 522004,
                kForgeSword52 = 522005, kForgeOtherSword = 522006, kForgeArmour = 504001, kForgeGloves = 509001,
                kForgeNecklace = 503001, kForgePlain = 522007, kForgeNoQuality = 522008, kForgeNoMerge = 522009,
                kForgeSword60 = 522010, kForgeBpWeapon = 907001, kForgeBpAny = 910001, kForgeBpOther = 905001, kForgeStone = 601001,
                kForgePotion = 301001;

std::string ForgeHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::vector<BYTE> ForgeName(const std::wstring& name) {
  std::vector<BYTE> out;
  for (wchar_t c : name) {
    out.push_back(static_cast<BYTE>(c & 0xff));
    out.push_back(static_cast<BYTE>((c >> 8) & 0xff));
  }
  out.insert(out.end(), {0, 0});
  return out;
}

void ForgePutU32(std::vector<BYTE>& out, DWORD v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

class Forging : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    auto equip = [&](DWORD type, int level, int quality, bool merge4 = true, bool main4 = true, bool merge8 = true) {
      tzt::TableRow row = tzt::EquipRow(type, L"装" + N(type));
      row[tzt::EquipCol::kLevel] = N(level);
      row[tzt::EquipCol::kColour] = N(quality);
      row[tzt::EquipCol::kHeChengMain] = main4 ? L"1" : L"0";
      row[tzt::EquipCol::kHeChengFlag] = merge4 ? L"1" : L"0";
      row[tzt::EquipCol::kHeChengFlag + 1] = merge8 ? L"1" : L"0";
      items.equip.Row(row);
    };
    equip(kForgeSword55, 55, 3);
    equip(kForgeSword50, 50, 3);
    equip(kForgeSword49, 49, 3);
    equip(kForgeSword59, 59, 3);
    equip(kForgeSword52, 52, 3);
    equip(kForgeOtherSword, 55, 3);
    equip(kForgeArmour, 55, 3);
    equip(kForgeGloves, 55, 3);
    equip(kForgeNecklace, 55, 3);
    equip(kForgePlain, 55, 1);
    equip(kForgeNoQuality, 55, 0);
    equip(kForgeNoMerge, 55, 3, false, false, false);
    equip(kForgeSword60, 60, 3);
    auto blueprint = [&](DWORD type, int quality, int maxLevel) {
      tzt::TableRow row = tzt::TuZhiRow(type, L"图" + N(type));
      row[16] = N(quality);
      row[17] = N(maxLevel);
      items.tuzhi.Row(row);
    };
    blueprint(kForgeBpWeapon, 3, 60);
    blueprint(kForgeBpAny, 3, 60);
    blueprint(kForgeBpOther, 3, 60);
    items.cailiao.Row(tzt::CaiLiaoRow(kForgeStone));
    items.expend.Row(tzt::ExpendRow(kForgePotion));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    std::vector<std::vector<std::wstring>> texts;
    std::vector<int> ids = {1521, 6400, 6402, 6403, 6404, 7800, 7801, 7802, 7803, 7804, 7805, 7806, 7807, 7808,
                            7809, 7810, 7811, 7816, 10700, 10701, 10702, 10703, 10704, 10705, 10706, 10707, 10708,
                            10709, 10711, 10712, 10713, 10714, 10715, 10716, 10500, 10501, 10502, 10503, 10504, 10505,
                            10506, 10507, 10509, 10511, 10512, 10513, 10514, 10515, 10516, 10517, 10518, 10519, 10520,
                            10521, 10523};
    for (int id = 6411; id <= 6425; ++id) ids.push_back(id);
    for (int id : ids) texts.push_back({N(id), L"T" + N(id), L"1"});
    texts.push_back({L"6424", L"四合一%d", L"0"});
    texts.push_back({L"6426", L"%s得传说%s", L"2"});
    texts.push_back({L"6427", L"%s得无双%s", L"2"});
    texts.push_back({L"7812", L"费用%s", L"0"});
    texts.push_back({L"7813", L"%s八得传说%s", L"2"});
    texts.push_back({L"7814", L"%s八得无双%s", L"2"});
    texts.push_back({L"7815", L"新%s主%s", L"0"});
    texts.push_back({L"10510", L"转移%d", L"0"});
    texts.push_back({L"10522", L"%s把%s的+%d%s转到%s", L"2"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_OldNetwork = g.m_Config.GetFlag(6);
    g.m_Config.SetFlag(6, 1);
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_strName = L"英雄";
    m_pHero->m_Bag.SetOpenSlots(49);
    m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_0, 100000);
    m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_1, 100000);
    g.m_pHero = m_pHero;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOld[0] = chain.m_pBag;
    m_pOld[1] = chain.m_pEquipTL3TOTL4;
    m_pOld[2] = chain.m_pEquipQiangHuaMove;
    m_pOld[3] = chain.m_p8In1;
    m_pOld[4] = chain.m_p4In1;
    chain.m_pBag = &m_Bag;
    chain.m_pEquipTL3TOTL4 = &m_TL3;
    chain.m_pEquipQiangHuaMove = &m_Move;
    chain.m_p8In1 = &m_8;
    chain.m_p4In1 = &m_4;
    for (int n = 0; n < 49; ++n) {
      Put<CRXGUI_DButton>(m_Bag, 1 + n);
      Put<CRXGUI_ImageList>(m_Bag, 1001 + n);
    }
    auto slots = [](CRXGUI_Dialog& d, int count, int icon, int frame, std::vector<int> texts) {
      for (int n = 0; n < count; ++n) {
        Put<CRXGUI_DButton>(d, 10 + n);
        Put<CRXGUI_ImageList>(d, icon + 10 + n);
        Put<CRXGUI_ImageList>(d, frame + 10 + n);
      }
      for (int id : texts) Put<CRXGUI_Cooking>(d, id);
    };
    slots(m_TL3, 2, 100, 200, {1, 2});
    slots(m_Move, 18, 100, 200, {1, 5});
    slots(m_8, 9, 1000, 4000, {1});
    slots(m_4, 6, 1000, 4000, {1});
    m_TL3.Show(1);
    m_Move.Init();
    m_Move.Show(1);
    m_8.Show(1);
    m_4.Show(1);
    Box().Show(0);
  }
  void TearDown() override {
    Box().Show(0);
    m_Move.m_Inited = 0;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    g.m_pHero = nullptr;
    chain.m_pBag = static_cast<CVLMClient_GUI_Bag*>(m_pOld[0]);
    chain.m_pEquipTL3TOTL4 = static_cast<CVLMClient_GUI_EquipTL3TOTL4*>(m_pOld[1]);
    chain.m_pEquipQiangHuaMove = static_cast<CVLMClient_GUI_EquipQiangHuaMove*>(m_pOld[2]);
    chain.m_p8In1 = static_cast<CVLMClient_GUI_8In1*>(m_pOld[3]);
    chain.m_p4In1 = static_cast<CVLMClient_GUI_4In1*>(m_pOld[4]);
    chain.m_pDragItem = nullptr;
    RX_DELETE(m_pHero);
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
  // An item in a bag slot: equipment with its enhancement level and type level.
  CVLMClient_Item* InBag(DWORD type, BYTE slot, BYTE enhance = 0, BYTE typeLevel = 3, BYTE bind = 0) {
    CItem2Client r;
    r.Init(type, 1000 + slot, 1, 0);
    r.m_byFlag = bind;
    r.m_dwTime = 0xFFFFFFFFu;
    CVLMClient_Item* item = VLMClient_NewItem(&r);
    if (auto* e = dynamic_cast<CVLMClient_ItemEquip*>(item)) {
      e->m_byReclaimLevel = enhance;
      e->m_dwOwner[1] = typeLevel;
    }
    item->m_byBind = bind;
    EXPECT_EQ(m_pHero->PutBagItem(item, slot, 0.0, 0), nullptr);
    return item;
  }
  std::wstring LastText() { return m_Notice.Texts().empty() ? L"" : m_Notice.Texts().back(); }
  std::string SentHex() {
    std::string out;
    for (const std::string& s : Sent()) out += (out.empty() ? "" : " ") + ForgeHex(s);
    return out;
  }
  bool BagLocked(BYTE slot) {
    return m_Bag.GetSlotButton(slot)->IsDisable() != 0 && m_Bag.GetSlotIcon(slot)->m_dwFrame == 1;
  }
  bool SlotEnabled(CVLMClient_GUI_ForgeWindow& w, BYTE slot) { return w.GetSlotButton(slot)->IsDisable() == 0; }
  void Reset() {
    Sent().clear();
    m_Notice.Clear();
    Box().Show(0);
  }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_GUI_Bag m_Bag;
  CVLMClient_GUI_EquipTL3TOTL4 m_TL3;
  CVLMClient_GUI_EquipQiangHuaMove m_Move;
  CVLMClient_GUI_8In1 m_8;
  CVLMClient_GUI_4In1 m_4;
  void* m_pOld[5] = {};
  TestNotice m_Notice;
  int m_OldNetwork = 0;
};

}  // namespace

// The shared shape: a slot out of range is null and ignored, an occupied slot releases its
// item first, an item that left the bag reads as empty.
TEST_F(Forging, SlotsResolveLiveItemsAndLockTheirSources) {
  CVLMClient_EquipTL3TOTL4& s = m_pHero->m_EquipTL3TOTL4;
  CVLMClient_Item* a = InBag(kForgeSword55, 3);
  CVLMClient_Item* b = InBag(kForgeSword55, 4);
  s.PutItem(0, 3);
  EXPECT_EQ(s.GetSlotItem(0), a);
  EXPECT_TRUE(BagLocked(3));
  s.PutItem(0, 4);
  EXPECT_EQ(s.GetSlotItem(0), b);
  EXPECT_FALSE(BagLocked(3));
  EXPECT_TRUE(BagLocked(4));
  EXPECT_EQ(s.GetSlotItem(2), nullptr);
  EXPECT_EQ(s.GetSlotItem(255), nullptr);
  s.ClearSlot(2);
  s.ClearSlot(255);
  EXPECT_EQ(s.GetSlotItem(0), b);
  CVLMClient_Item* gone = m_pHero->RemoveItem(2, 4);
  ASSERT_EQ(gone, b);
  CVLMClient_Core_Global::DeleteClientItem(gone);
  EXPECT_EQ(s.GetSlotItem(0), nullptr);
  EXPECT_FALSE(s.IsFull());
  s.ClearSlot(0);
  EXPECT_FALSE(BagLocked(4));
  EXPECT_EQ(m_TL3.GetSlotFrame(10)->m_dwFrame, 5u);
}

// Tier upgrade: every acceptance rule and its text; the type level picks the slot.
TEST_F(Forging, TierUpgradeAcceptsQualityThreePiecesByTypeLevel) {
  CVLMClient_EquipTL3TOTL4& s = m_pHero->m_EquipTL3TOTL4;
  struct Case {
    DWORD type;
    BYTE slot, enhance, level;
    DWORD word;
    const wchar_t* text;  // "" accepted
  } const cases[] = {
      {kForgePotion, 0, 0, 3, 0, L"T10709"},    {kForgeSword55, 2, 0, 3, 0, L"T10704"},
      {kForgePlain, 0, 0, 3, 0, L"T10708"},     {kForgeSword55, 1, 0, 3, 0, L"T10705"},
      {kForgeSword55, 1, 0, 4, 7, L"T10706"},   {kForgeSword55, 0, 0, 4, 0, L"T10707"},
      {kForgeSword55, 0, 2, 3, 0, L"T10716"},   {kForgeSword55, 0, 0, 3, 0, L""},
      {kForgeSword55, 1, 0, 4, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 100 + c.slot);
    Reset();
    CVLMClient_Item* item = InBag(c.type, 20, c.enhance, c.level);
    if (auto* e = dynamic_cast<CVLMClient_ItemEquip*>(item)) e->RecordValue() = c.word;
    EXPECT_EQ(s.CanPutItem(item, c.slot), c.text[0] == 0);
    EXPECT_EQ(LastText(), c.text);
    CVLMClient_Core_Global::DeleteClientItem(m_pHero->RemoveItem(2, 20));
  }
  // An item outside the bag.
  Reset();
  CVLMClient_Item* worn = InBag(kForgeSword55, 21);
  worn->m_dwPlace = 1;
  EXPECT_FALSE(s.CanPutItem(worn, 0));
  EXPECT_EQ(LastText(), L"T1521");
  worn->m_dwPlace = 2;
  BYTE slot = 9;
  EXPECT_TRUE(s.FindFreeSlot(InBag(kForgeSword55, 22, 0, 4), slot));
  EXPECT_EQ(slot, 1);
  EXPECT_TRUE(s.FindFreeSlot(InBag(kForgeSword55, 23, 0, 3), slot));
  EXPECT_EQ(slot, 0);
  EXPECT_FALSE(s.FindFreeSlot(InBag(kForgeStone, 24), slot));
  EXPECT_EQ(LastText(), L"T10709");
}

// Tier upgrade: two types mark the pair; the request carries both bag indexes; a bound
// slot-0 piece asks box 69, whose OK sends; the slots are disabled in flight on both paths
// and the answer's text, emptied slots and enabled buttons follow.
TEST_F(Forging, TierUpgradeRequestsAndItsAnswers) {
  CVLMClient_EquipTL3TOTL4& s = m_pHero->m_EquipTL3TOTL4;
  InBag(kForgeSword55, 5, 0, 3);
  InBag(kForgeOtherSword, 6, 0, 4);
  InBag(kForgeSword55, 7, 0, 4);
  InBag(kForgeSword55, 8, 0, 3, 1);
  Reset();
  EXPECT_FALSE(s.CheckRequest());
  EXPECT_EQ(LastText(), L"T10711");
  s.PutItem(0, 5);
  s.PutItem(1, 6);
  EXPECT_NE(m_TL3.HintMarkup().find(L"T10715"), std::wstring::npos);
  EXPECT_FALSE(s.CheckRequest());
  EXPECT_EQ(LastText(), L"T10712");
  s.PutItem(1, 7);
  EXPECT_EQ(m_TL3.HintMarkup(), L"");
  EXPECT_TRUE(s.CheckRequest());
  EXPECT_EQ(SentHex(), "a3010600" "0507");
  EXPECT_FALSE(SlotEnabled(m_TL3, 0));
  struct Answer {
    BYTE result;
    const wchar_t* text;
  } const answers[] = {{0, L"T10700"}, {2, L"T10702"}, {3, L"T10703"}, {9, L"T10701"}};
  CVLMClient_PlugEquipTL3TOTL4 plug;
  for (const Answer& a : answers) {
    s.PutItem(0, 5);
    s.PutItem(1, 7);
    m_TL3.SetSlotsDisabled(true);
    Offer(plug, 201, {a.result});
    EXPECT_EQ(LastText(), a.text);
    EXPECT_EQ(s.GetSlotItem(0), nullptr);
    EXPECT_FALSE(BagLocked(5));
    EXPECT_TRUE(SlotEnabled(m_TL3, 0));
  }
  Offer(plug, 201, {});  // too short: nothing
  // The bound piece asks first.
  Reset();
  s.PutItem(0, 8);
  s.PutItem(1, 7);
  EXPECT_FALSE(s.CheckRequest());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(BoxType(), 69);
  EXPECT_EQ(Box().m_strText, L"T10713");
  Box().Confirm();
  EXPECT_EQ(SentHex(), "a3010600" "0807");
  EXPECT_FALSE(SlotEnabled(m_TL3, 1));
  // The item lock holds everything back.
  Reset();
  g.m_PWD2.m_nLockState = CVLMClient_PWD2::L_LOCKED;
  EXPECT_FALSE(s.CheckRequest());
  g.m_PWD2.m_nLockState = 0;
  EXPECT_TRUE(Sent().empty());
}

// Enhancement transfer: the source's enhancement by its row level (a level-55 source needs
// 5), the target unenhanced, a quality, equipment only in slots 0 and 1.
TEST_F(Forging, TransferAcceptsBySourceLevelAndEnhancement) {
  CVLMClient_EquipQiangHuaMove& s = m_pHero->m_EquipQiangHuaMove;
  struct Case {
    DWORD type;
    BYTE slot, enhance;
    const wchar_t* text;
  } const cases[] = {
      {kForgeSword55, 0, 4, L"T10520"}, {kForgeSword55, 0, 5, L""},       {kForgeSword59, 0, 4, L"T10520"},
      {kForgeSword49, 0, 3, L"T10502"}, {kForgeSword49, 0, 4, L""},       {kForgeSword55, 1, 1, L"T10507"},
      {kForgeSword55, 1, 0, L""},       {kForgeNoQuality, 1, 0, L"T10503"}, {kForgeStone, 2, 0, L"T10500"},
      {kForgeSword55, 2, 0, L"T10501"}, {kForgePotion, 0, 0, L"T10500"}, {kForgeSword60, 0, 5, L"T10521"},
      {kForgeSword60, 0, 6, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 100 + c.slot * 10 + c.enhance);
    Reset();
    CVLMClient_Item* item = InBag(c.type, 20, c.enhance);
    EXPECT_EQ(s.CanPutItem(item, c.slot), c.text[0] == 0);
    EXPECT_EQ(LastText(), c.text);
    CVLMClient_Core_Global::DeleteClientItem(m_pHero->RemoveItem(2, 20));
  }
  // The first free equipment slot, both taken: 10516.
  BYTE slot = 9;
  InBag(kForgeSword55, 3, 6);
  InBag(kForgeSword55, 4);
  EXPECT_TRUE(s.FindFreeSlot(m_pHero->GetBagItem(3), slot));
  EXPECT_EQ(slot, 0);
  s.PutItem(0, 3, 2);
  EXPECT_TRUE(s.FindFreeSlot(m_pHero->GetBagItem(4), slot));
  EXPECT_EQ(slot, 1);
  s.PutItem(1, 4, 2);
  Reset();
  EXPECT_FALSE(s.FindFreeSlot(InBag(kForgeSword50, 5), slot));
  EXPECT_EQ(LastText(), L"T10516");
}

// Enhancement transfer: the pair's rules (49 against 50, the kind rule with gloves), the
// request's bytes (locations, then indexes), the bind question of currency 0, and the
// answers.
TEST_F(Forging, TransferChecksThePairAndSendsLocationsThenIndexes) {
  CVLMClient_EquipQiangHuaMove& s = m_pHero->m_EquipQiangHuaMove;
  InBag(kForgeSword50, 1, 5);
  InBag(kForgeSword49, 2);
  InBag(kForgeArmour, 3);
  InBag(kForgeGloves, 4, 5);
  InBag(kForgeNecklace, 5);
  InBag(kForgeSword52, 6);
  Reset();
  EXPECT_FALSE(s.CheckRequest());
  EXPECT_NE(m_Move.HintMarkup().find(L"T10505"), std::wstring::npos);
  s.PutItem(0, 1, 2);
  EXPECT_NE(m_Move.HintMarkup().find(L"转移0"), std::wstring::npos);  // the cost hint
  s.PutItem(1, 2, 2);
  EXPECT_FALSE(s.CheckRequest());
  EXPECT_NE(m_Move.HintMarkup().find(L"T10523"), std::wstring::npos);
  s.PutItem(1, 3, 2);  // weapon with armour
  EXPECT_NE(m_Move.HintMarkup().find(L"T10506"), std::wstring::npos);
  EXPECT_FALSE(s.CheckRequest());
  s.PutItem(0, 4, 2);  // gloves with a necklace pass
  s.PutItem(1, 5, 2);
  EXPECT_TRUE(s.CheckRequest());
  s.PutItem(0, 1, 2);
  s.PutItem(1, 6, 2);
  EXPECT_TRUE(s.CheckRequest());
  // Currency 0 makes the target bound: asked first; the box's OK sends and disables.
  EXPECT_FALSE(s.OnRequestButton(0));
  EXPECT_EQ(BoxType(), 67);
  EXPECT_EQ(Box().m_strText, L"目标装备会变为绑定装备，你确认进行操作吗？");
  EXPECT_TRUE(Sent().empty());
  Box().Confirm();
  EXPECT_EQ(SentHex(), "e6000800" "02020106");
  EXPECT_FALSE(SlotEnabled(m_Move, 0));
  // Currency 1 with unbound pieces sends at once.
  Reset();
  m_Move.SetSlotsDisabled(false);
  EXPECT_TRUE(s.OnRequestButton(1));
  EXPECT_EQ(SentHex(), "e6000800" "02020106");
  CVLMClient_PlugEquipQiangHuaMove plug;
  Offer(plug, 656, {0});
  EXPECT_EQ(LastText(), L"T10511");
  EXPECT_EQ(s.GetSlotItem(0), m_pHero->GetBagItem(1));  // the pair stays for the redraw
  EXPECT_TRUE(SlotEnabled(m_Move, 0));
  Offer(plug, 656, {1});
  EXPECT_EQ(LastText(), L"T10512");
  Offer(plug, 656, {7});
  EXPECT_EQ(LastText(), L"T10513");
  // Hiding the window empties all the slots and gives the bag slots back.
  m_Move.Show(0);
  EXPECT_EQ(s.GetSlotItem(0), nullptr);
  EXPECT_EQ(s.GetSlotItem(1), nullptr);
  EXPECT_FALSE(BagLocked(1));
  EXPECT_FALSE(BagLocked(6));
}

// The transfer's announcement: levels 13-15 show as 12 with one to three stars, 16-19 as 13,
// 20 as 14; the name is read bounded and the strip escapes it.
TEST_F(Forging, TransferAnnouncementShowsLevelsAndStars) {
  const std::wstring n55 = L"装" + N(kForgeSword55), n50 = L"装" + N(kForgeSword50);
  EXPECT_EQ(CVLMClient_EquipQiangHuaMove::AnnounceText(L"甲", kForgeSword55, kForgeSword50, 13),
            L"甲把" + n55 + L"的+12★转到" + n50);
  EXPECT_EQ(CVLMClient_EquipQiangHuaMove::AnnounceText(L"甲", kForgeSword55, kForgeSword50, 19),
            L"甲把" + n55 + L"的+13★★★转到" + n50);
  EXPECT_EQ(CVLMClient_EquipQiangHuaMove::AnnounceText(L"甲", kForgeSword55, kForgeSword50, 16),
            L"甲把" + n55 + L"的+13转到" + n50);
  EXPECT_EQ(CVLMClient_EquipQiangHuaMove::AnnounceText(L"甲", kForgeSword55, kForgeSword50, 20),
            L"甲把" + n55 + L"的+14转到" + n50);
  EXPECT_EQ(CVLMClient_EquipQiangHuaMove::AnnounceText(L"<b>", kForgeSword55, kForgeSword50, 7),
            L"<b>把" + n55 + L"的+7转到" + n50);
  CVLMClient_PlugEquipQiangHuaMove plug;
  std::vector<BYTE> body;
  ForgePutU32(body, kForgeSword55);
  ForgePutU32(body, kForgeSword50);
  body.push_back(13);
  const std::vector<BYTE> name = ForgeName(L"路人");
  body.insert(body.end(), name.begin(), name.end());
  Offer(plug, 291, body);
  Offer(plug, 291, {1, 2, 3});  // too short: dropped
}

// Eight-in-one: the acceptance rules, slot 0 refused without a word, a better piece than the
// main piece asked through box 65 whose OK places it.
TEST_F(Forging, EightInOneAcceptsUnenhancedQualityThreePieces) {
  CVLMClient_8In1& s = m_pHero->m_8In1;
  struct Case {
    DWORD type;
    BYTE slot, enhance, level;
    bool ok;
    const wchar_t* text;
  } const cases[] = {
      {kForgePotion, 1, 0, 3, false, L"T7803"}, {kForgeSword55, 0, 0, 3, false, L""},
      {kForgeSword55, 1, 2, 3, false, L"T7804"}, {kForgePlain, 1, 0, 3, false, L"T7805"},
      {kForgeNoMerge, 1, 0, 3, false, L"T7803"}, {kForgeSword55, 1, 0, 4, false, L"T7811"},
      {kForgeSword55, 1, 0, 3, true, L""},      {kForgeSword55, 2, 0, 4, true, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 100 + c.slot);
    Reset();
    CVLMClient_Item* item = InBag(c.type, 20, c.enhance, c.level);
    EXPECT_EQ(s.CanPutItem(item, c.slot), c.ok);
    EXPECT_EQ(LastText(), c.text);
    CVLMClient_Core_Global::DeleteClientItem(m_pHero->RemoveItem(2, 20));
  }
  InBag(kForgeSword55, 1, 0, 3);
  InBag(kForgeSword55, 2, 0, 4);
  s.PutItem(1, 1);
  Reset();
  EXPECT_FALSE(s.CanPutItem(m_pHero->GetBagItem(2), 2));
  EXPECT_EQ(BoxType(), 65);
  Box().Confirm();
  EXPECT_EQ(s.GetSlotItem(2), m_pHero->GetBagItem(2));
  EXPECT_TRUE(BagLocked(2));
}

// Eight-in-one: the set's rules and hints, the type-level-3 notice once per set, and the
// bind question only for a mixed set (seven bound and one unbound asks; all or none sends).
TEST_F(Forging, EightInOneChecksTheSetAndAsksForMixedBinding) {
  CVLMClient_8In1& s = m_pHero->m_8In1;
  Reset();
  EXPECT_FALSE(s.RequestCombine());
  EXPECT_NE(m_8.HintMarkup().find(L"T7807"), std::wstring::npos);
  for (BYTE i = 1; i <= 8; ++i) InBag(kForgeSword55, i, 0, i == 1 ? 3 : 3, i == 8 ? 0 : 1);
  InBag(kForgeSword49, 9);
  s.PutItem(1, 1);
  EXPECT_NE(m_8.HintMarkup().find(L"费用"), std::wstring::npos);  // 7802 with the main piece: 7812
  EXPECT_FALSE(s.RequestCombine());
  EXPECT_NE(m_8.HintMarkup().find(L"T7808"), std::wstring::npos);
  for (BYTE i = 2; i <= 7; ++i) s.PutItem(i, i);
  s.PutItem(8, 9);  // level 49 against the main piece's 55: floor 50
  EXPECT_NE(m_8.HintMarkup().find(L"T7810"), std::wstring::npos);
  EXPECT_FALSE(s.RequestCombine());
  s.PutItem(8, 8);
  Reset();
  // The type-level-3 main piece asks 7816 first; its OK asks the bind question.
  EXPECT_FALSE(s.RequestCombine());
  EXPECT_EQ(BoxType(), 66);
  EXPECT_EQ(Box().m_strText, L"T7816");
  Box().Confirm();
  EXPECT_EQ(s.m_dwNoticeAccepted, 1u);
  EXPECT_EQ(BoxType(), 21);
  EXPECT_EQ(Box().m_strText, L"所得装备为绑定装备，你确认进行改造操作吗？");
  EXPECT_TRUE(Sent().empty());
  Box().Confirm();
  EXPECT_EQ(SentHex(), "1a010c00" "0102030405060708");
  EXPECT_FALSE(SlotEnabled(m_8, 1));
  // Once per set: asked no more; all eight bound sends at once.
  Reset();
  m_pHero->GetBagItem(8)->m_byBind = 1;
  EXPECT_TRUE(s.RequestCombine());
  EXPECT_EQ(BoxType(), 0);
  CVLMClient_Plug8In1 plug;
  Offer(plug, 458, {1});
  EXPECT_EQ(LastText(), L"T7801");
  EXPECT_EQ(s.m_dwNoticeAccepted, 0u);
  EXPECT_TRUE(SlotEnabled(m_8, 1));
  EXPECT_TRUE(s.IsFull());
  Offer(plug, 458, {0});
  EXPECT_EQ(LastText(), L"T7800");
  EXPECT_FALSE(s.IsFull());
  EXPECT_FALSE(BagLocked(1));
  // With the notice accepted and none bound the request goes at once.
  for (BYTE i = 1; i <= 8; ++i) {
    m_pHero->GetBagItem(i)->m_byBind = 0;
    s.PutItem(i, i);
  }
  s.m_dwNoticeAccepted = 1;
  Reset();
  EXPECT_TRUE(s.RequestCombine());
  EXPECT_EQ(SentOfType(282).size(), 1u);
  // Hiding the window while the hero exists empties the state.
  m_8.Show(0);
  EXPECT_FALSE(s.IsFull());
  EXPECT_EQ(s.m_dwNoticeAccepted, 0u);
}

// The merges' announcements: grade 3 and 4 texts with the player and the item's name; other
// grades nothing.
TEST_F(Forging, MergeAnnouncementsByGrade) {
  const std::wstring name = L"装" + N(kForgeSword55);
  EXPECT_EQ(CVLMClient_8In1::AnnounceText(L"甲", kForgeSword55, 3), L"甲八得无双" + name);
  EXPECT_EQ(CVLMClient_8In1::AnnounceText(L"甲", kForgeSword55, 4), L"甲八得传说" + name);
  EXPECT_EQ(CVLMClient_8In1::AnnounceText(L"甲", kForgeSword55, 5), L"");
  EXPECT_EQ(CVLMClient_4In1::AnnounceText(L"乙", kForgeSword55, 3), L"乙得无双" + name);
  EXPECT_EQ(CVLMClient_4In1::AnnounceText(L"乙", kForgeSword55, 4), L"乙得传说" + name);
  CVLMClient_Plug8In1 p8;
  CVLMClient_Plug4In1 p4;
  std::vector<BYTE> body;
  ForgePutU32(body, kForgeSword55);
  const std::vector<BYTE> who = ForgeName(std::wstring(40, L'长'));
  body.insert(body.end(), who.begin(), who.end());
  for (WORD type : {WORD{228}, WORD{638}}) Offer(p8, type, body);
  for (WORD type : {WORD{426}, WORD{658}}) Offer(p4, type, body);
  Offer(p8, 228, {1, 2});
  Offer(p4, 694, {});
}

// Four-in-one: the blueprint only in slot 0 and equipment only in 1-5, the rows' merge
// flags, an any-kind blueprint with a weapon or armour main piece, 59 against 52 passes and
// 49 fails, and the bind question by currency.
TEST_F(Forging, FourInOneRulesAndRequests) {
  CVLMClient_4In1& s = m_pHero->m_4In1;
  struct Case {
    DWORD type;
    BYTE slot, enhance;
    const wchar_t* text;
  } const cases[] = {
      {kForgeBpWeapon, 1, 0, L"T6412"}, {kForgeSword55, 0, 0, L"T6411"}, {kForgeSword55, 2, 3, L"T6425"},
      {kForgeNoMerge, 2, 0, L"T6414"},  {kForgeBpOther, 0, 0, L"T6400"}, {kForgeStone, 0, 0, L"T6400"},
      {kForgeBpAny, 0, 0, L""},         {kForgeSword55, 1, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 100 + c.slot);
    Reset();
    CVLMClient_Item* item = InBag(c.type, 20, c.enhance);
    EXPECT_EQ(s.CanPutItem(item, c.slot), c.text[0] == 0);
    EXPECT_EQ(LastText(), c.text);
    CVLMClient_Core_Global::DeleteClientItem(m_pHero->RemoveItem(2, 20));
  }
  InBag(kForgeBpAny, 0);
  InBag(kForgeSword52, 1);
  InBag(kForgeSword59, 2);
  InBag(kForgeSword55, 3);
  InBag(kForgeSword50, 4);
  InBag(kForgeSword52, 5);
  InBag(kForgeSword49, 6);
  InBag(kForgeArmour, 7);
  InBag(kForgeBpWeapon, 8);
  BYTE slot = 9;
  EXPECT_TRUE(s.FindFreeSlot(m_pHero->GetBagItem(0), slot));
  EXPECT_EQ(slot, 0);
  for (BYTE i = 0; i <= 5; ++i) s.PutItem(i, i);
  EXPECT_TRUE(s.IsFull());
  EXPECT_TRUE(s.CheckSet());
  s.PutItem(5, 6);  // 49 against the main piece's 52
  EXPECT_FALSE(s.CheckSet());
  EXPECT_NE(m_4.HintMarkup().find(L"T6423"), std::wstring::npos);
  s.PutItem(5, 5);
  s.PutItem(1, 7);  // armour main piece with the any-kind blueprint
  s.PutItem(2, 3);
  EXPECT_TRUE(s.CheckSet());
  s.PutItem(0, 8);  // a weapon blueprint for armour
  EXPECT_FALSE(s.CheckSet());
  EXPECT_NE(m_4.HintMarkup().find(L"T6420"), std::wstring::npos);
  s.PutItem(0, 0);
  s.PutItem(1, 1);
  s.PutItem(2, 2);
  // Currency 1 with unbound pieces sends at once.
  Reset();
  EXPECT_TRUE(s.RequestCombine(1));
  EXPECT_EQ(SentHex(), "a1010b00" "01" "000102030405");
  EXPECT_FALSE(SlotEnabled(m_4, 0));
  // Currency 0 with unbound pieces asks box 20, whose OK sends the same slots.
  Reset();
  EXPECT_FALSE(s.RequestCombine(0));
  EXPECT_EQ(BoxType(), 20);
  EXPECT_TRUE(Sent().empty());
  Box().Confirm();
  EXPECT_EQ(SentHex(), "a1010b00" "00" "000102030405");
  CVLMClient_Plug4In1 plug;
  Offer(plug, 694, {2});
  EXPECT_EQ(LastText(), L"T6404");
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_TRUE(SlotEnabled(m_4, 0));
  EXPECT_EQ(s.m_dwResult[3], 6u);
  // Closing ends the guide's step 9 and empties the state.
  s.PutItem(1, 1);
  g.m_SpecialTask.PlaceArrowOnDialog(&m_4, 0, 0);
  m_4.Close();
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(g.m_SpecialTask.ArrowDialog(), nullptr);  // event 9 took the guide's arrow out
  EXPECT_EQ(g.m_SpecialTask.m_dwStage, 0u);
}

// The windows themselves: a bag item dropped on a slot button goes through the state's rules
// (taken, or refused with the bag icon back to frame 0), the drag ends either way and a drag
// start (1102) changes nothing; a click without a drag picks a filled slot; the help buttons
// of the merges show their copy tips.
TEST_F(Forging, WindowsTakeDroppedBagItemsByTheirRulesPickSlotsAndShowTheirHelp) {
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  struct Case {
    const char* name;
    CVLMClient_GUI_ForgeWindow* window;
    WORD button;
    DWORD type;
    BYTE enhance, typeLevel;
    const wchar_t* text;  // "" taken
  } const cases[] = {
      {"tier slot 0 takes type level 3", &m_TL3, 10, kForgeSword55, 0, 3, L""},
      {"tier slot 1 refuses type level 3", &m_TL3, 11, kForgeSword55, 0, 3, L"T10705"},
      {"transfer source +5", &m_Move, 10, kForgeSword55, 5, 3, L""},
      {"transfer target enhanced", &m_Move, 11, kForgeSword55, 2, 3, L"T10507"},
      {"eight-in-one slot 1", &m_8, 11, kForgeSword55, 0, 3, L""},
      {"eight-in-one enhanced piece", &m_8, 12, kForgeSword55, 1, 3, L"T7804"},
      {"four-in-one blueprint in slot 0", &m_4, 10, kForgeBpAny, 0, 0, L""},
      {"four-in-one blueprint in slot 1", &m_4, 11, kForgeBpAny, 0, 0, L"T6412"},
  };
  auto slotItem = [&](CVLMClient_GUI_ForgeWindow* w, BYTE slot) -> const CVLMClient_Item* {
    if (w == &m_TL3) return m_pHero->m_EquipTL3TOTL4.GetSlotItem(slot);
    if (w == &m_Move) return m_pHero->m_EquipQiangHuaMove.GetSlotItem(slot);
    if (w == &m_8) return m_pHero->m_8In1.GetSlotItem(slot);
    return m_pHero->m_4In1.GetSlotItem(slot);
  };
  BYTE bagSlot = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    CVLMClient_Item* item = InBag(c.type, bagSlot, c.enhance, c.typeLevel);
    m_Bag.GetSlotIcon(bagSlot)->SetFrame(1);  // greyed while dragged
    chain.m_pDragItem = item;
    const BYTE slot = static_cast<BYTE>(c.button - 10);
    // A drag start on the slot leaves the drag as it is.
    c.window->OnCommand(MAKEWPARAM(0, c.button), static_cast<long>(MAKELPARAM(0, 1102)));
    EXPECT_EQ(chain.m_pDragItem, item);
    c.window->OnCommand(MAKEWPARAM(0, c.button), static_cast<long>(MAKELPARAM(0, 1101)));
    EXPECT_EQ(chain.m_pDragItem, nullptr);
    EXPECT_EQ(LastText(), c.text);
    if (c.text[0] == 0) {
      EXPECT_EQ(slotItem(c.window, slot), item);
      EXPECT_TRUE(BagLocked(bagSlot));
    } else {
      EXPECT_EQ(slotItem(c.window, slot), nullptr);
      EXPECT_EQ(m_Bag.GetSlotIcon(bagSlot)->m_dwFrame, 0u);
    }
    ++bagSlot;
  }
  // A click without a drag picks the tier upgrade's filled slot 0 (pick source 16).
  EXPECT_EQ(chain.IsPicked(16), 0);
  m_TL3.OnCommand(MAKEWPARAM(0, 10), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_EQ(chain.GetPickedSlot(16), 0);
  EXPECT_FALSE(SlotEnabled(m_TL3, 0));
  chain.CancelDrag();
  // The merges' help buttons.
  Write("CopyTip.txt", 4, {{L"3001", L"1", L"四合一说明", L"四合一"}, {L"3005", L"1", L"八合一说明", L"八合一"}});
  g.m_TableCopyTipMgr.Quit();
  ASSERT_TRUE(g.m_TableCopyTipMgr.Init());
  CVLMClient_GUI_CopyTip tip;
  CVLMClient_GUI_CopyTip* oldTip = chain.m_pCopyTip;
  chain.m_pCopyTip = &tip;
  m_4.OnCommand(MAKEWPARAM(0, 4), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_EQ(tip.m_dwTipID, 3001u);
  EXPECT_NE(tip.m_bShow, 0);
  m_8.OnCommand(MAKEWPARAM(0, 3), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_EQ(tip.m_dwTipID, 3005u);
  chain.m_pCopyTip = oldTip;
  g.m_TableCopyTipMgr.Quit();
}

// A hint's plain runs go into character elements; character elements and other markup stay.
TEST(ForgingHint, PlainRunsAreWrappedInCharacterElements) {
  struct Case {
    const wchar_t* text;
    const wchar_t* body;
  } const cases[] = {
      {L"", L""},
      {L"请放入装备。", L"<char>请放入装备。</char>"},
      {L"<char Color = ffffffff>已有</char>", L"<char Color = ffffffff>已有</char>"},
      {L"需要<char Stroke = ff1c1c1c>1,000</char><control Type = image ID = 1/>两",
       L"<char>需要</char><char Stroke = ff1c1c1c>1,000</char><control Type = image ID = 1/><char>两</char>"},
      {L"a<b", L"<char>a<b</char>"},
  };
  for (const Case& c : cases) EXPECT_EQ(vlm_forge::HintBody(c.text), c.body) << static_cast<const void*>(c.text);
}
