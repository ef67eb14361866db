// The spirit state, its plug and the spirit windows: the moves as bytes (a wrong column
// sends nothing), the server's answers with their index checks, the full load, the sale of
// every blue spirit, the re-roll locks, costs and request, the buy list, and the texts.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXKernel_Memory.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_FengLing.h"
#include "VLMClient_GUI_BuyFengLing.h"
#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ChangeFengLing.h"
#include "VLMClient_GUI_FengLing.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugFengLing.h"
#include "VLMClient_Plugs.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_YuanShen.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_LingJian.h"

using namespace actor_player_test;

namespace {

using FL = CVLMClient_FengLing;

// Builds a server message field by field; the calls chain, and Get completes the header.
class FlMsg {
public:
  // Four zeroed bytes are reserved for the header: the type goes in now, the length only in Get,
  // when the size is known.
  explicit FlMsg(WORD wType) : m_Bytes(4) { std::memcpy(&m_Bytes[0], &wType, 2); }
  FlMsg& U8(BYTE v) { return Raw(&v, 1); }
  FlMsg& U16(WORD v) { return Raw(&v, 2); }
  FlMsg& U32(DWORD v) { return Raw(&v, 4); }
  // Writes the 12 bytes of a spirit record: id (2), three kinds and a filler byte (4), three
  // values (6). Only the first position gets an attribute; the other two stay 0.
  FlMsg& Record(WORD id, BYTE kind0, WORD value0) {
    U16(id).U8(kind0).U8(0).U8(0).U8(0).U16(value0).U16(0);
    return U16(0);
  }
  // The length counts the header too. The pointer leads into m_Bytes, so it holds only while this
  // object lives and nothing more is appended.
  CRXNetwork_Parser_Msg* Get() {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &wLength, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data());
  }

private:
  FlMsg& Raw(const void* p, size_t n) {
    m_Bytes.insert(m_Bytes.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    return *this;
  }
  std::vector<BYTE> m_Bytes;
};

// Every message sent, as hex, apart by blanks.
std::string FlSent() {
  // Each byte becomes two digits, high half first, so a u16 of 240 reads as f000 in the expected
  // strings.
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (const std::string& m : Sent()) {
    if (!out.empty()) out += ' ';
    for (unsigned char c : m) {
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

// A spirit into an entry: id, then attribute kinds and values of the three positions.
void FlPut(BYTE* entry, WORD id, std::vector<std::pair<BYTE, WORD>> attrs = {}) {
  // Only the record is cleared; the place bytes 12 and 13 behind it must survive, because the
  // state set them.
  std::memset(entry, 0, FL::msc_dwRecordBytes);
  entry[0] = static_cast<BYTE>(id & 0xff);
  entry[1] = static_cast<BYTE>(id >> 8);
  // Kinds go to bytes 2 to 4 and values, low byte first, to 6, 8 and 10. For p = 1 that is kind at
  // 3 and value at 8 and 9.
  for (size_t p = 0; p < attrs.size() && p < 3; ++p) {
    entry[2 + p] = attrs[p].first;
    entry[6 + 2 * p] = static_cast<BYTE>(attrs[p].second & 0xff);
    entry[7 + 2 * p] = static_cast<BYTE>(attrs[p].second >> 8);
  }
}

// A spirit row with round prices, so that a wrong cost shows at once. The cost index is the number
// of locks: no lock costs 10 stones, one 20, two 30.
CVLMCommon_Table_LingJian FlRow(WORD id, BYTE pos, BYTE quality, const wchar_t* name) {
  CVLMCommon_Table_LingJian row;
  row.m_dwTypeID = id;
  row.m_byPos = pos;
  row.m_byAttrCountMax = quality;
  row.m_dwSellMoney = 40;
  row.m_dwBuyMoney = 500;
  row.m_dwLingShiCost[0] = 10;
  row.m_dwLingShiCost[1] = 20;
  row.m_dwLingShiCost[2] = 30;
  row.m_dwYuanBaoCost[0] = 1;
  row.m_dwYuanBaoCost[1] = 2;
  row.m_dwYuanBaoCost[2] = 3;
  // Every attribute kind gets the same bounds, so a value alone decides its level: 5, 15 and 25
  // fall into three different ones and 30 is the top.
  for (auto& attr : row.m_Attrs) {
    attr.m_wBounds[0] = 0;
    attr.m_wBounds[1] = 10;
    attr.m_wBounds[2] = 20;
    attr.m_wBounds[3] = 30;
  }
  row.m_wstrName = name;
  return row;
}

// Gives each test a hero with an empty spirit state, three known spirits and short made-up texts.
// The tables, windows and lock state are global, so SetUp saves or loads them and TearDown puts
// them back or releases them.
class FengLing : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Text 20610 reads S20610, so a test can name the notice it expects by its number.
    for (int id : {20603, 20605, 20606, 20607, 20610, 20611, 20612}) texts.push_back({N(id), L"S" + N(id), L"1"});
    texts.push_back({L"20600", L"cost %s %d", L"0"});
    // Kind 9 gets no text on purpose: the attribute line and summary tests rely on that gap.
    for (int kind = 1; kind <= 17; ++kind)
      if (kind != 9) texts.push_back({N(20700 + kind), L"<k" + N(kind) + L" %s %d>", L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    std::vector<std::vector<std::wstring>> res;
    for (int id = 1; id <= 3; ++id) res.push_back({N(id), L"灵" + N(id), L"描述" + N(id), L"gui/icon/fl.tga", N(id), L"."});
    Write("fengLingRes.txt", CVLMClient_Table_FengLingRes::msc_dwColumns, res);
    ASSERT_TRUE(g_Global.m_TableFengLingResMgr.Init());
    m_OldRows = CVLMCommon::m_TableLingJianMgr.m_vecRows;
    // The blank row 0 puts ids 1 to 3 at their own index. Spirit 1 belongs to column 2, spirit 2
    // to column 3 and spirit 3 to column 0; only spirit 2 has quality 3.
    CVLMCommon::m_TableLingJianMgr.m_vecRows = {CVLMCommon_Table_LingJian(), FlRow(1, 2, 2, L"青灵"),
                                                FlRow(2, 3, 3, L"紫灵"), FlRow(3, 0, 2, L"蓝灵")};
    m_Hero.Create(kPlayerType, 7301);
    g_Global.m_pHero = &m_Hero;
    // Soul 0 is made current before the state is reset with the soul data. Grid() names neither
    // hero nor soul, so both have to be in place before a test uses it.
    m_Hero.m_YuanShen.SetCurrent(m_Hero.m_YuanShen.GetSoulInfo(0), 0);
    m_Hero.m_FengLing.Reset(&m_Hero.m_YuanShen);
    m_nOldLock = g_Global.m_PWD2.m_nLockState;
    g_Global.m_PWD2.m_nLockState = CVLMClient_PWD2::L_NONE;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOldWnd = chain.m_pFengLing;
    m_pOldChange = chain.m_pChangeFengLing;
    m_pOldBuy = chain.m_pBuyFengLing;
    m_pOldAttr = chain.m_pFengLingAttr;
    // With the window pointers null the plug changes only the state; a test that needs a window
    // puts its own into the chain.
    chain.m_pFengLing = nullptr;
    chain.m_pChangeFengLing = nullptr;
    chain.m_pBuyFengLing = nullptr;
    chain.m_pFengLingAttr = nullptr;
    Sent().clear();
  }
  // The chain gets its old pointers back here, while windows owned by a test fixture still exist,
  // so it is not left pointing at a destroyed one.
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pFengLing = m_pOldWnd;
    chain.m_pChangeFengLing = m_pOldChange;
    chain.m_pBuyFengLing = m_pOldBuy;
    chain.m_pFengLingAttr = m_pOldAttr;
    g_Global.m_PWD2.m_nLockState = m_nOldLock;
    CVLMCommon::m_TableLingJianMgr.m_vecRows = m_OldRows;
    g_Global.m_TableShowInfoMgr.Quit();
    g_Global.m_TableFengLingResMgr.Quit();
    m_Hero.ReleaseModels();
    PlayerTest::TearDown();
  }
  // The message is taken by value and so lives through the call. Handled is expected for rejected
  // contents too, since the plug takes the type whatever the fields say.
  void Feed(FlMsg m) { EXPECT_EQ(g_Global.m_PlugFengLing.ProcessMsg(m.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED); }
  BYTE* Bag(DWORD slot) { return m_Hero.m_FengLing.GetBagSlot(slot); }
  // Column comes first here, while messages 301 and 306 carry the row first.
  static BYTE* Grid(DWORD col, DWORD row) { return FL::GetSoulSlot(col, row); }

  CVLMClient_Hero m_Hero;
  std::vector<CVLMCommon_Table_LingJian> m_OldRows;
  int m_nOldLock = 0;
  CVLMClient_GUI_FengLing* m_pOldWnd = nullptr;
  CVLMClient_GUI_ChangeFengLing* m_pOldChange = nullptr;
  CVLMClient_GUI_BuyFengLing* m_pOldBuy = nullptr;
  CVLMClient_GUI_FengLingAttr* m_pOldAttr = nullptr;
  TestNotice m_Notice;
};

}  // namespace

// Byte 12 of an entry names its area, 1 for the bag and 2 for the worn grid, and byte 13 the slot
// or column. The row is not in these two bytes: the entry at column 5, row 9 holds 2 and 5.
TEST_F(FengLing, EntriesKnowTheirPlaceAndCountTheThreeValues) {
  EXPECT_EQ(Bag(15)[12], 1);
  EXPECT_EQ(Bag(15)[13], 15);
  EXPECT_EQ(Bag(16), nullptr);
  EXPECT_EQ(Grid(5, 9)[12], 2);
  EXPECT_EQ(Grid(5, 9)[13], 5);
  EXPECT_EQ(Grid(6, 0), nullptr);
  EXPECT_EQ(Grid(0, 10), nullptr);
  // The values are u16 at 6, 8 and 10: a value whose low byte is 0 still counts.
  FlPut(Bag(0), 1, {{3, 0x0100}, {0, 0}, {5, 7}});
  // 0x0100 and 7 count and the middle 0 does not, which gives 2. A count over single low bytes
  // would miss the first.
  EXPECT_EQ(FL::CountAttributes(Bag(0)), 2);
  EXPECT_EQ(FL::AttrValue(Bag(0), 0), 0x0100);
  // Slot 0 is taken, so slot 1 is the first free one; once all 16 are filled the answer is 255.
  EXPECT_EQ(m_Hero.m_FengLing.FindEmptyBagSlot(), 1);
  for (DWORD i = 0; i < 16; ++i) FlPut(Bag(i), 1);
  EXPECT_EQ(m_Hero.m_FengLing.FindEmptyBagSlot(), 255);
}

// In the expected bytes f0000600 is type 240 with length 6, followed by source and target slot.
// Type 241 carries row, column and bag slot (04 02 01), and type 242 bag slot and row (00 04),
// without a column.
TEST_F(FengLing, MovesSendTheirRequestAndAWrongColumnSendsNothing) {
  FlPut(Bag(0), 1);     // column 2
  FlPut(Bag(5), 3);     // column 0
  FlPut(Grid(2, 4), 1);
  const struct {
    const char* name;
    BYTE* source;
    BYTE* target;
    std::string sent;
    bool refused;  // text 20610
  } cases[] = {
      {"bag to bag", Bag(0), Bag(1), "f0000600" "0001", false},
      {"worn to an empty bag slot", Grid(2, 4), Bag(1), "f1000700" "040201", false},
      {"worn to a bag spirit of another column", Grid(2, 4), Bag(5), "", true},
      {"bag to its column", Bag(0), Grid(2, 4), "f2000600" "0004", false},
      {"bag to another column", Bag(0), Grid(3, 4), "", true},
      {"worn to worn", Grid(2, 4), Grid(2, 5), "", false},
      {"an empty source", Bag(1), Bag(0), "", false},
  };
  // The cases share one state. A move only sends its request and leaves the entries alone until
  // the server answers, so Grid(2, 4) is still worn when later cases use it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sent().clear();
    m_Notice.Clear();
    // The result must be true exactly when a request went out.
    EXPECT_EQ(m_Hero.m_FengLing.MoveItem(c.source, c.target, 4), !c.sent.empty());
    EXPECT_EQ(FlSent(), c.sent);
    // Only a column mismatch gives a notice; an empty source or a worn-to-worn move is dropped
    // silently.
    EXPECT_EQ(m_Notice.Texts(), c.refused ? std::vector<std::wstring>{L"S20610"} : std::vector<std::wstring>{});
  }
}

TEST_F(FengLing, ThePlugAppliesTheAnswersAndDropsIndexesOutOfRange) {
  FlPut(Bag(0), 1);
  FlPut(Bag(2), 3);
  FlPut(Grid(2, 1), 2);
  // Slots 0 and 2 held spirits 1 and 3 and now hold 3 and 1.
  Feed(FlMsg(305).U8(0).U8(2));
  EXPECT_EQ(FL::SpiritID(Bag(0)), 3);
  EXPECT_EQ(FL::SpiritID(Bag(2)), 1);
  EXPECT_EQ(Bag(0)[13], 0);  // the place keeps its slot index
  // Row 1, column 2, bag slot 0: spirit 3 goes to the grid and spirit 2 comes back into the bag.
  Feed(FlMsg(306).U8(1).U8(2).U8(0));
  EXPECT_EQ(FL::SpiritID(Grid(2, 1)), 3);
  EXPECT_EQ(FL::SpiritID(Bag(0)), 2);
  EXPECT_EQ(Grid(2, 1)[12], 2);
  Feed(FlMsg(307).U8(4).Record(1, 7, 25));
  EXPECT_EQ(FL::SpiritID(Bag(4)), 1);
  EXPECT_EQ(FL::AttrKind(Bag(4), 0), 7);
  EXPECT_EQ(FL::AttrValue(Bag(4), 0), 25);
  // Row 9 and column 5 are the last valid ones, so this checks the upper edge from the inside.
  Feed(FlMsg(301).U8(9).U8(5).Record(2, 4, 12));
  EXPECT_EQ(FL::SpiritID(Grid(5, 9)), 2);
  // Indexes out of range and short messages change nothing.
  const BYTE* before[] = {Bag(0), Bag(2), Bag(4), Grid(2, 1), Grid(5, 9)};
  // Fourteen bytes are copied per entry, the record and the two place bytes, so a damaged place
  // would be noticed as well.
  std::vector<std::vector<BYTE>> saved;
  for (const BYTE* e : before) saved.emplace_back(e, e + 14);
  // Slot 16 is the first past the bag. The messages below do the same with row 10 and column 6,
  // and two of them end before their last field.
  Feed(FlMsg(305).U8(0).U8(16));
  Feed(FlMsg(305).U8(0));
  Feed(FlMsg(306).U8(10).U8(2).U8(0));
  Feed(FlMsg(306).U8(1).U8(6).U8(0));
  Feed(FlMsg(306).U8(1).U8(2).U8(16));
  Feed(FlMsg(307).U8(16).Record(1, 1, 1));
  // Slot 4 is valid, but only 2 of the record's 12 bytes follow; a partial record must not
  // overwrite the spirit there.
  Feed(FlMsg(307).U8(4).U16(3));
  Feed(FlMsg(301).U8(10).U8(0).Record(1, 1, 1));
  Feed(FlMsg(301).U8(0).U8(6).Record(1, 1, 1));
  for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(std::vector<BYTE>(before[i], before[i] + 14), saved[i]) << i;
}

// 100 + 50 gives 150. Taking 200 from that stops at 0 instead of wrapping round the unsigned
// value, and 304 sets 77 whatever was there.
TEST_F(FengLing, SoulStonesGrowShrinkAndAreSet) {
  m_Hero.LJ_SetLingShi(100);
  Feed(FlMsg(302).U32(50));
  EXPECT_EQ(m_Hero.LJ_GetLingShi(), 150u);
  Feed(FlMsg(303).U32(200));
  EXPECT_EQ(m_Hero.LJ_GetLingShi(), 0u);
  Feed(FlMsg(304).U32(77));
  EXPECT_EQ(m_Hero.LJ_GetLingShi(), 77u);
}

TEST_F(FengLing, TheFullLoadReplacesBagAndGridsAndABadOneChangesNothing) {
  FlPut(Bag(7), 1);
  // Builds a load with one bag entry and one worn entry: stones, number of bag entries, row
  // counts, then the entries, each a u16 index and a record. The parameters let a case spoil one
  // index or count at a time.
  auto load = [](BYTE bagSlot, BYTE soul, BYTE row, BYTE col, BYTE rowCount) {
    FlMsg m(308);
    m.U32(900).U8(1);
    // Three souls with ten rows each give 30 count bytes, and only the chosen row's count is not
    // 0.
    for (BYTE s = 0; s < 3; ++s)
      for (BYTE r = 0; r < 10; ++r) m.U8(s == soul && r == row ? rowCount : 0);
    m.U16(bagSlot).Record(2, 3, 9);
    m.U16(col).Record(3, 4, 11);
    return m;
  };
  // Spirit 1 in slot 7 is the marker: it stays as long as a load is refused and goes with the
  // first good one.
  Feed(load(16, 0, 3, 1, 1));  // a bag slot past the bag: dropped whole
  EXPECT_EQ(FL::SpiritID(Bag(7)), 1);
  Feed(load(2, 0, 3, 1, 7));  // a row count past the columns
  EXPECT_EQ(FL::SpiritID(Bag(7)), 1);
  // The good load does not mention slot 7, so that slot ends empty: a load replaces the bag and
  // does not merge into it.
  Feed(load(2, 0, 3, 1, 1));
  EXPECT_EQ(m_Hero.LJ_GetLingShi(), 900u);
  EXPECT_EQ(FL::SpiritID(Bag(7)), 0);
  EXPECT_EQ(FL::SpiritID(Bag(2)), 2);
  EXPECT_EQ(Bag(2)[13], 2);
  EXPECT_EQ(FL::SpiritID(Grid(1, 3)), 3);
  EXPECT_EQ(FL::AttrValue(Grid(1, 3), 0), 11);
  EXPECT_EQ(Grid(1, 3)[12], 2);
}

// Quality 2 is what gets sold. Each request is type 239 with length 7, then the id as u16 and the
// bag slot: 0100 00 for spirit 1 in slot 0, 0300 09 for spirit 3 in slot 9.
TEST_F(FengLing, SellingEveryBlueSpiritSendsOneRequestEachAndEmptiesThem) {
  FlPut(Bag(0), 1);   // quality 2
  FlPut(Bag(3), 2);   // quality 3: kept
  FlPut(Bag(9), 3);   // quality 2
  m_Hero.m_FengLing.NotifyConsumables();
  EXPECT_EQ(FlSent(), "ef000700" "010000" " ef000700" "030009");
  // No answer was fed, so the sold slots are emptied as the requests go out.
  EXPECT_EQ(FL::SpiritID(Bag(0)), 0);
  EXPECT_EQ(FL::SpiritID(Bag(3)), 2);
  EXPECT_EQ(FL::SpiritID(Bag(9)), 0);
}

TEST_F(FengLing, AttributeLinesColourByLevelAndShowTheRangeOnRequest) {
  // Value 0 reads as not activated, whereas an id without a table row, as 9 below, gives no line
  // at all.
  EXPECT_EQ(CVLMClient_GUI_FengLing::AttrXML(4, 0, 1, false), L"<char Stroke = ff221f0d Color = ffffffff>(未激活)</char>");
  EXPECT_EQ(CVLMClient_GUI_FengLing::AttrXML(4, 5, 9, false), L"");
  // With bounds 0, 10, 20 and 30 each value lands in another colour. When the range is asked for,
  // 25 shows it as 1 to 30, while 30 has reached the top and is marked full instead.
  const struct {
    WORD value;
    bool range;
    std::wstring line;
  } cases[] = {
      {5, false, L"<k4 ff00ff00 5>"},
      {15, false, L"<k4 ff377abe 15>"},
      {25, true, L"<k4 ffc66def 25><char Stroke = ff221f0d Color = ffffffff> (1 - 30)</char>"},
      {30, true, L"<k4 ffff9600 30><char Stroke = ff221f0d Color = ffffffff>(满)</char>"},
  };
  for (const auto& c : cases) EXPECT_EQ(CVLMClient_GUI_FengLing::AttrXML(4, c.value, 1, c.range), c.line) << c.value;
  // A kind without a text reads as not activated.
  EXPECT_EQ(CVLMClient_GUI_FengLing::AttrXML(9, 5, 1, false), L"<char Stroke = ff221f0d Color = ffffffff>(未激活)</char>");
}

// The data part is the id followed by kind and value of all three positions. The inactive middle
// one is written as 0x0, so the third pair keeps its place when the link is read.
TEST_F(FengLing, TheChatLinkCarriesEveryPositionAndTheQualityColourAsText) {
  FlPut(Bag(0), 2, {{1, 5}, {0, 0}, {3, 30}});
  std::wstring shown;
  EXPECT_EQ(CVLMClient_GUI_FengLing::LinkMarkup(Bag(0), 7, shown),
            L"</char><char Color = ffc66def FoucsColor = ffc66def DownColor = ffc66def ClickID = 7 Stroke = ff221f0d "
            L"Data = FengLingx2x1x5x0x0x3x30>[紫灵]</char><char>");
  EXPECT_EQ(shown, L"[紫灵]");
  // Spirit 9 has no table row, so there is no name to link and the markup is empty.
  FlPut(Bag(1), 9);
  EXPECT_EQ(CVLMClient_GUI_FengLing::LinkMarkup(Bag(1), 7, shown), L"");
  // Position 11 is worn row 0; its neighbour 12 and the other values tried have no row and give
  // 255.
  EXPECT_EQ(CVLMClient_GUI_FengLing::EquipPosToRow(11), 0);
  for (BYTE pos : {0, 2, 12, 255}) EXPECT_EQ(CVLMClient_GUI_FengLing::EquipPosToRow(pos), 255) << int(pos);
}

// Kind 12 is worn in two different rows and columns, 4 and 3, and must add up to 7; kind 1 appears
// once with 6.
TEST_F(FengLing, TheSummaryAddsTheWornValuesInItsOrderWithZeros) {
  FlPut(Grid(0, 0), 1, {{12, 4}, {1, 6}});
  FlPut(Grid(5, 9), 2, {{12, 3}});
  CVLMClient_GUI_FengLingAttr attr;
  attr.Refresh();
  std::wstring expect = L"<Root><div Algin = Left>";
  // Kinds nobody wears still get a line with 0. The expected text is built from the window's own
  // order, so the test fixes the sums and the format but not the order itself.
  for (BYTE kind : CVLMClient_GUI_FengLingAttr::msc_byOrder) {
    if (kind == 9) continue;  // no text
    const int sum = kind == 12 ? 7 : kind == 1 ? 6 : 0;
    expect += L"<k" + N(kind) + L" ff00ff00 " + N(sum) + L"><br Gap = 2/>";
  }
  EXPECT_EQ(attr.m_strMarkup, expect + L"</div></Root>");
  EXPECT_EQ(attr.m_bShow, 1);
}

namespace {

// The re-roll window with its lock boxes and texts.
class FengLingReroll : public FengLing {
protected:
  // Boxes 10 to 12 are the locks of the three positions, and texts 50 to 52 are checked alongside
  // them. The window starts hidden because Open refuses one that is already shown.
  void SetUp() override {
    FengLing::SetUp();
    for (WORD id = 10; id <= 12; ++id) {
      CRXGUI_CheckBox* box = CRXGUI_CheckBox::NewCheckBox();
      box->Create("", id, 0);
      m_Wnd.Push(id, box);
    }
    for (WORD id : {2, 4, 5, 6, 50, 51, 52}) {
      CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
      text->Create(id, 0);
      m_Wnd.Push(id, text);
    }
    m_Wnd.Show(0);
    // The plug finds the window through the chain, which lets result 300 reach it.
    g_Global.m_GUI_Mgr.m_Chain.m_pChangeFengLing = &m_Wnd;
  }
  CRXGUI_CheckBox* Box(WORD id) { return dynamic_cast<CRXGUI_CheckBox*>(m_Wnd.Query(id)); }
  std::vector<int> Shown() {
    std::vector<int> out;
    for (WORD id = 10; id <= 12; ++id) out.push_back(Box(id)->m_bShow);
    return out;
  }
  CVLMClient_GUI_ChangeFengLing m_Wnd;
};

}  // namespace

TEST_F(FengLingReroll, AtMostAllButOneLockAndTheCostFollowsTheLocks) {
  // With three active attributes two may be locked, as one must be left to re-roll.
  FlPut(Grid(1, 0), 2, {{1, 5}, {2, 6}, {3, 7}});
  // 15 stones cover the 10 of an unlocked re-roll but not the 20 of one lock, so the cost turns
  // from white to red between the two checks.
  m_Hero.LJ_SetLingShi(15);
  ASSERT_TRUE(m_Wnd.Open(1, 0));
  EXPECT_FALSE(m_Wnd.Open(1, 0));  // shown: refused
  EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(m_Wnd.m_mapMarkup[2], L"cost ffffffff 10");
  // Check only sets the box; count, cost and visible boxes are read after RefreshAttrs has run.
  Box(10)->Check(1);
  m_Wnd.RefreshAttrs(false);
  EXPECT_EQ(m_Wnd.CountLocked(), 1);
  EXPECT_EQ(m_Wnd.m_mapMarkup[2], L"cost ffff0000 20");  // 15 stones are short of one lock's 20
  // Two of three are locked now, so the remaining box is hidden and its text 51 emptied; a third
  // lock would leave nothing to change.
  Box(12)->Check(1);
  m_Wnd.RefreshAttrs(false);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(m_Wnd.CountLocked(), 2);
  EXPECT_EQ(m_Wnd.m_mapMarkup[51], L"");
  EXPECT_NE(m_Wnd.m_mapMarkup[50], L"");
  // Releasing one lock brings the hidden box back.
  Box(12)->Check(0);
  m_Wnd.RefreshAttrs(false);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));
  // One activated position: nothing to lock.
  m_Wnd.Show(0);
  // The single attribute cannot be locked without leaving none to re-roll, so no box is shown.
  FlPut(Grid(2, 0), 1, {{1, 5}});
  ASSERT_TRUE(m_Wnd.Open(2, 0));
  EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(m_Wnd.CountLocked(), 0);
}

TEST_F(FengLingReroll, TheConfirmedRerollSendsItsFlagsOrRefusesShortStones) {
  FlPut(Grid(1, 3), 2, {{1, 5}, {2, 6}});  // position 2 inactive
  ASSERT_TRUE(m_Wnd.Open(1, 3));
  Box(10)->Check(1);
  m_Wnd.RefreshAttrs(false);
  // One stone short of the price: the request is held back with notice 20611 and the window does
  // not start to wait.
  m_Hero.LJ_SetLingShi(19);  // one lock costs 20
  m_Wnd.m_PayYuanbao = 0;
  m_Wnd.ConfirmReroll();
  EXPECT_EQ(FlSent(), "");
  EXPECT_EQ(m_Notice.Texts(), std::vector<std::wstring>{L"S20611"});
  EXPECT_EQ(m_Wnd.m_Busy, 0u);
  m_Hero.LJ_SetLingShi(20);
  // Type 237, length 12: spirit 2, row 3, column 1, then one flag per position and the payment.
  // The flags mark what is re-rolled: locked position 0 is 0, position 1 is 1, inactive position 2
  // is 0.
  m_Wnd.ConfirmReroll();
  EXPECT_EQ(FlSent(), "ed000c00" "0200" "03" "01" "00" "01" "00" "00");
  EXPECT_EQ(m_Wnd.m_Busy, 1u);
  // Yuanbao is not compared on the client; the result clears the wait.
  Sent().clear();
  // Without a single stone the request still goes out when yuanbao pays, and its last byte turns
  // to 1.
  m_Hero.LJ_SetLingShi(0);
  m_Wnd.m_PayYuanbao = 1;
  m_Wnd.ConfirmReroll();
  EXPECT_EQ(FlSent(), "ed000c00" "0200" "03" "01" "00" "01" "00" "01");
  Feed(FlMsg(300).U8(1));
  EXPECT_EQ(m_Wnd.m_Busy, 0u);
  EXPECT_EQ(m_Notice.Texts().back(), L"S20607");
}

TEST_F(FengLing, TheBuyListHoldsEveryTopSpiritOfTheStageByIdAndShowsTwelve) {
  auto& rows = CVLMCommon::m_TableLingJianMgr.m_vecRows;
  // Only the blank row 0 is kept, so the new ids again match their index.
  rows.resize(1);
  for (WORD id = 1; id < 300; ++id) {
    rows.push_back(FlRow(id, 0, id % 2 == 0 ? 3 : 2, L"灵"));
    if (id % 10 == 0) rows.back().m_dwNeedStage = 1;  // above the hero's stage
  }
  std::vector<std::vector<std::wstring>> res;
  for (int id = 1; id < 300; ++id) res.push_back({N(id), L"灵", L"描述", L"gui/icon/fl.tga", N(id % 7), L"."});
  // The resource table is written anew and reloaded to cover all 299 ids; the fixture's version
  // knows only three.
  Write("fengLingRes.txt", CVLMClient_Table_FengLingRes::msc_dwColumns, res);
  g_Global.m_TableFengLingResMgr.Quit();
  ASSERT_TRUE(g_Global.m_TableFengLingResMgr.Init());
  CVLMClient_GUI_BuyFengLing buy;
  buy.Refresh();
  // Even ids have quality 3, and every tenth needs a higher stage. Of the 149 even ids up to 298,
  // 29 are multiples of ten, which leaves 120.
  std::vector<WORD> expect;
  for (WORD id = 2; id < 300; id = static_cast<WORD>(id + 2))
    if (id % 10 != 0) expect.push_back(id);
  ASSERT_EQ(buy.m_Entries.size(), expect.size());
  EXPECT_GT(buy.m_Entries.size(), 100u);
  size_t i = 0;
  // The keys must run 0, 1, 2 without gaps, and the ids must rise with them.
  for (const auto& e : buy.m_Entries) {
    EXPECT_EQ(e.first, i);
    EXPECT_EQ(e.second, expect[i]);
    ++i;
  }
  // Entries past the twelfth have no controls; the first twelve have their lines.
  EXPECT_EQ(buy.m_mapMarkup.size(), 12u);
}

TEST_F(FengLing, ARightClickThatMovesTheHoveredSpiritHidesItsTooltip) {
  CVLMClient_GUI_ToolTip tip;
  CVLMClient_GUI_FengLing wnd;
  for (WORD id : {WORD(10), WORD(11), WORD(82)}) {
    CRXGUI_Button* button = RX_NEW(CRXGUI_Button, 1);
    button->CRXGUI_Control::Create(nullptr, id, 0);
    wnd.Push(id, button);
  }
  // m_Row holds the radio's control id, not the bare row: row 4 is 64, and it comes back as the 04
  // in the request below.
  wnd.m_Row = CVLMClient_GUI_FengLing::C_ROW_FIRST + 4;
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  // A failed ASSERT leaves the test early, so a destructor puts the chain's tooltip back before
  // the local one is gone.
  struct TipBack {
    CVLMClient_GUI_Chain& chain;
    CVLMClient_GUI_ToolTip* pOld;
    ~TipBack() { chain.m_pToolTip = pOld; }
  } back{chain, chain.m_pToolTip};
  chain.m_pToolTip = &tip;
  // MAKELONG takes the low word first, so the control id and the event code both travel in the
  // high words.
  auto event = [&](WORD id, WORD code) { wnd.OnCommand(MAKELONG(0, id), MAKELONG(0, code)); };
  FlPut(Bag(0), 1);  // column 2
  FlPut(Bag(1), 2);  // column 3
  event(10, CRXGUI_Control::EVENT_FOCUS);
  ASSERT_EQ(tip.m_bShow, 1);
  EXPECT_EQ(wnd.m_TipID, 10);
  // A right click on another slot leaves the hovered slot's tooltip.
  Sent().clear();
  // Slot 11 holds another spirit than the hovered slot 10, so its move must not touch the tooltip.
  event(11, CRXGUI_Control::EVENT_DBUTTON_RCLICK);
  EXPECT_EQ(tip.m_bShow, 1);
  // A right click that wears the hovered spirit hides its tooltip.
  Sent().clear();
  // Type 242 with bag slot 0 and row 4: the spirit is worn in the selected row. The remembered
  // hover id is cleared along with the tooltip.
  event(10, CRXGUI_Control::EVENT_DBUTTON_RCLICK);
  EXPECT_EQ(FlSent(), "f2000600" "0004");
  EXPECT_EQ(tip.m_bShow, 0);
  EXPECT_EQ(wnd.m_TipID, 0);
  // Hovering the worn spirit and taking it off by a right click: the tooltip goes too.
  FlPut(Grid(2, 4), 1);
  // Control 82 is worn column 2 of the selected row 4, the entry filled just above.
  event(82, CRXGUI_Control::EVENT_FOCUS);
  ASSERT_EQ(tip.m_bShow, 1);
  Sent().clear();
  event(82, CRXGUI_Control::EVENT_DBUTTON_RCLICK);
  EXPECT_FALSE(Sent().empty());
  EXPECT_EQ(tip.m_bShow, 0);
}

TEST_F(FengLingReroll, AnActivationSendsItsPositionWithTheItemElseOffersTheQuickPurchase) {
  constexpr DWORD kFlChangeItem = 522001;  // any item type: the configuration names it
  FlPut(Grid(1, 0), 2, {{1, 5}});
  ASSERT_TRUE(m_Wnd.Open(1, 0));
  CVLMClient_GUI_BuyRMBShopItem quick;
  quick.SetType2ShopIndex(11, kFlChangeItem);
  CVLMClient_GUI_ModalChain& modal = g_Global.m_GUI_Mgr.m_ModalChain;
  struct QuickBack {
    CVLMClient_GUI_ModalChain& modal;
    CVLMClient_GUI_BuyRMBShopItem* pOld;
    ~QuickBack() { modal.m_pBuyRMBShopItem = pOld; }
  } back{modal, modal.m_pBuyRMBShopItem};
  modal.m_pBuyRMBShopItem = &quick;
  // A reference to the global configuration: the values set here are seen by the window, so the
  // old ones are kept and written back at the end.
  DWORD (&items)[3] = CVLMCommon::m_TableConfig.m_dwFengYinChangeItem;
  const DWORD oldItems[3] = {items[0], items[1], items[2]};
  items[0] = items[1] = items[2] = kFlChangeItem;
  auto click = [&](WORD id) { m_Wnd.OnCommand(MAKELONG(0, id), MAKELONG(0, CRXGUI_Control::EVENT_BUTTON_CLICK)); };
  // Without the item in the bag: nothing sent, the quick purchase of kind 11 for that position.
  Sent().clear();
  // Button 31 stands for position 1 and 32 for position 2, which is why m_Param1 is 1 here.
  click(31);
  EXPECT_EQ(FlSent(), "");
  EXPECT_EQ(quick.m_Kind, 11u);
  EXPECT_EQ(quick.m_Param1, 1u);
  // With the item: C2G 238 with the spirit, its row and column and the position.
  CItem2Client r;
  r.Init(kFlChangeItem, 4100, 1, 0);
  r.m_dwTime = 0xFFFFFFFFu;
  m_Hero.m_Bag.SetOpenSlots(49);
  EXPECT_EQ(m_Hero.PutBagItem(VLMClient_NewItem(&r), 0, 0.0, 0), nullptr);
  ASSERT_EQ(m_Hero.m_Bag.GetItemCount(kFlChangeItem), 1u);
  // Cleared so that the 0 checked after the click proves that no purchase was offered this time.
  quick.m_Kind = 0;
  click(32);
  // Type 238, length 9: four header bytes, then spirit 2 as u16, row 0, column 1 and position 2.
  EXPECT_EQ(FlSent(), "ee000900" "0200" "00" "01" "02");
  EXPECT_EQ(quick.m_Kind, 0u);
  for (int k = 0; k < 3; ++k) items[k] = oldItems[k];
}
