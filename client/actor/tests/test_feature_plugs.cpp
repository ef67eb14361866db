// Every feature plug against hostile messages of each of its own types, with the hero in
// the world and without it: bodies cut short at every length, longer than any layout, with
// every count field at 0, 1, a large value and 0xFFFFFFFF, indices out of range and names
// holding markup ("]]>", "<", "\""). Every message lies in a buffer of exactly its length,
// so a read past it is a sanitizer fault. A plug answers only 0 (its own types, also when
// they change nothing) or 2.
//
// A feature adds its plug to the table below by one row.
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Plugs.h"
#include "VLMCommon_Msg_CG.h"

using namespace actor_player_test;

namespace {

// A message of a type whose body is the pattern repeated up to the length.
class HostileMsg {
public:
  HostileMsg(WORD wType, const std::vector<BYTE>& pattern, size_t nLength) : m_Bytes(nLength < 4 ? 4 : nLength) {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[0], &wType, 2);
    std::memcpy(&m_Bytes[2], &wLength, 2);
    for (size_t i = 4; i < m_Bytes.size(); ++i) m_Bytes[i] = pattern.empty() ? 0 : pattern[(i - 4) % pattern.size()];
  }
  CRXNetwork_Parser_Msg* Get() { return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data()); }

private:
  std::vector<BYTE> m_Bytes;
};

// UTF-16 units of a text, as a byte pattern.
std::vector<BYTE> Units(const std::u16string& text) {
  std::vector<BYTE> out;
  for (char16_t c : text) {
    out.push_back(static_cast<BYTE>(c & 0xff));
    out.push_back(static_cast<BYTE>(c >> 8));
  }
  return out;
}

// The bodies: counts and values (each byte and each u32 at 0, 1, a large count and
// 0xFFFFFFFF; short strings whose count byte runs past the message), indices past every
// table, and texts with markup.
std::vector<std::vector<BYTE>> Patterns() {
  std::vector<std::vector<BYTE>> out = {
      {0x00},
      {0x01},
      {0xff},
      {0x01, 0x00, 0x00, 0x00},
      {0xff, 0x00, 0x00, 0x00},
      {0xe8, 0x03, 0x00, 0x00},  // 1000
      {0xff, 0xff, 0xff, 0xff},
      {0x00, 0x00, 0x00, 0x80},
      {0x09, 0x00, 0x41, 0x00},  // a short string's count, then its units
      {0xff, 0x3c, 0x00},
  };
  out.push_back(Units(u"]]>"));
  out.push_back(Units(u"<char>\"x\"</char>"));
  std::vector<BYTE> name = {0x07};
  for (BYTE b : Units(u"]]><\"&"))
    name.push_back(b);
  out.push_back(name);
  return out;
}

// The lengths a body of a type is offered at: every cut up to 80 bytes, the lengths the
// catalogue lets through to the client for the type (every one of a range up to 128 bytes
// wide, the ends and their neighbours of a wider one), then longer than any layout, up to
// the largest a message can say.
std::vector<size_t> Lengths(WORD wType) {
  std::set<size_t> out;
  for (size_t n = 4; n <= 80; ++n) out.insert(n);
  DWORD dwMin = 0, dwMax = 0;
  if (CVLMCommon_Msg_CG::Bounds(CVLMCommon_Msg_CG::TO_CLIENT, wType, dwMin, dwMax)) {
    for (size_t n : {dwMin, dwMin + 1, dwMax - 1, dwMax, dwMax + 1})
      if (n >= 4) out.insert(n);
    if (dwMax - dwMin <= 128)
      for (size_t n = dwMin; n <= dwMax; ++n) out.insert(n);
  }
  for (size_t n : {128u, 256u, 1024u, 65535u}) out.insert(n);
  return std::vector<size_t>(out.begin(), out.end());
}

struct PlugRow {
  const char* pszName;
  CVLMCommon_Plug* (*pfnPlug)();
};

#define VLT_PLUG(name) {#name, [] { return static_cast<CVLMCommon_Plug*>(&g_Global.m_Plug##name); }}

// The plugs whose own types the table offers (one row each).
const PlugRow msc_Rows[] = {
    VLT_PLUG(Chat),          VLT_PLUG(Booth),         VLT_PLUG(Trade),
    VLT_PLUG(Team),          VLT_PLUG(Task),          VLT_PLUG(Storage),
    VLT_PLUG(NPCTrade),      VLT_PLUG(Buffer),        VLT_PLUG(CopyInfo),
    VLT_PLUG(BaoShiHeCheng), VLT_PLUG(EquipGaiZao),   VLT_PLUG(EquipChange),
    VLT_PLUG(EquipHun),      VLT_PLUG(Friend),        VLT_PLUG(Guild),
    VLT_PLUG(BillBoard),     VLT_PLUG(Mail),          VLT_PLUG(Title),
    VLT_PLUG(YYSG),          VLT_PLUG(CuoHe),         VLT_PLUG(Challenges),
    VLT_PLUG(DanYao),        VLT_PLUG(DrawCard),      VLT_PLUG(EquipJianDing),
    VLT_PLUG(EquipBack),     VLT_PLUG(ZuoQiQiangHua), VLT_PLUG(RookieJoin),
    VLT_PLUG(4In1),          VLT_PLUG(RMB2YXB),       VLT_PLUG(MingGe),
    VLT_PLUG(Flowers),       VLT_PLUG(8In1),          VLT_PLUG(PayAward),
    VLT_PLUG(ChuangGuan),    VLT_PLUG(DaySign),       VLT_PLUG(EquipQiangHuaMove),
    VLT_PLUG(EquipTL3TOTL4), VLT_PLUG(ItemGetBack),   VLT_PLUG(JingMai),
    VLT_PLUG(PayGift),       VLT_PLUG(Master),        VLT_PLUG(YuanShen),
    VLT_PLUG(YuanShenQH),    VLT_PLUG(Couple),        VLT_PLUG(MSYBS),
    VLT_PLUG(Six),           VLT_PLUG(FengLing),      VLT_PLUG(RookieAward),
};

// The types a plug takes, from the game object's list.
std::vector<WORD> TypesOf(CVLMCommon_Plug* pPlug) {
  for (const CVLMClient_Global::CPlugTypes& entry : g_Global.PlugTypes())
    if (entry.pPlug == pPlug) return entry.types;
  return {};
}

class FeaturePlugs : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_pOldRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
    g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling = &m_Rolling;
  }
  void TearDown() override {
    g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling = m_pOldRolling;
    g_Global.m_pHero = nullptr;
    m_pHero.reset();
    PlayerTest::TearDown();
  }
  void EnterHero() {
    m_pHero.reset(new CVLMClient_Hero);
    m_pHero->Create(kPlayerType, 77);
    g_Global.m_pHero = m_pHero.get();
  }
  // Offers every hostile message of every own type of the rows of one quarter of the table
  // (0-3: four suites, so that the table runs in parallel and each quarter well within the
  // test time-out); the answers that were neither 0 for an own type, as "plug type length
  // answer".
  std::vector<std::string> OfferAll(size_t nQuarter) {
    std::vector<std::string> wrong;
    const std::vector<std::vector<BYTE>> patterns = Patterns();
    const size_t nRows = std::size(msc_Rows);
    for (size_t i = nQuarter * nRows / 4; i < (nQuarter + 1) * nRows / 4; ++i) {
      const PlugRow& row = msc_Rows[i];
      CVLMCommon_Plug* pPlug = row.pfnPlug();
      const std::vector<WORD> types = TypesOf(pPlug);
      if (types.empty()) wrong.push_back(std::string(row.pszName) + " lists no types");
      for (WORD wType : types) {
        const std::vector<size_t> lengths = Lengths(wType);
        for (const std::vector<BYTE>& pattern : patterns) {
          for (size_t nLength : lengths) {
            HostileMsg msg(wType, pattern, nLength);
            const auto result = pPlug->ProcessMsg(msg.Get());
            if (result != CVLMCommon_Plug::PROCESS_MSG_HANDLED)
              wrong.push_back(std::string(row.pszName) + " " + std::to_string(wType) + " " + std::to_string(nLength) +
                              " " + std::to_string(result));
          }
          m_Rolling.m_Lines.clear();
        }
      }
    }
    return wrong;
  }

  std::unique_ptr<CVLMClient_Hero> m_pHero;
  CVLMClient_GUI_Rolling m_Rolling;
  CVLMClient_GUI_Rolling* m_pOldRolling = nullptr;
};

#define VLT_PLUG_QUARTER(Suite, n)                                       \
  class Suite : public FeaturePlugs {};                                  \
  TEST_F(Suite, HostileMessagesOfEveryOwnTypeAreTakenWithoutAHero) {     \
    ASSERT_EQ(g_Global.m_pHero, nullptr);                                \
    EXPECT_EQ(OfferAll(n), std::vector<std::string>());                  \
  }                                                                      \
  TEST_F(Suite, HostileMessagesOfEveryOwnTypeAreTakenWithTheHero) {      \
    EnterHero();                                                         \
    EXPECT_EQ(OfferAll(n), std::vector<std::string>());                  \
  }
VLT_PLUG_QUARTER(FeaturePlugs1, 0)
VLT_PLUG_QUARTER(FeaturePlugs2, 1)
VLT_PLUG_QUARTER(FeaturePlugs3, 2)
VLT_PLUG_QUARTER(FeaturePlugs4, 3)
#undef VLT_PLUG_QUARTER

}  // namespace
