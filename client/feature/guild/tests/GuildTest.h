/*
 * Gives the guild tests a path from typed fields to guild state. Body collects the bytes of a
 * message, RawMsg puts the header in front, and GuildFixture::Offer hands the result to the real
 * guild plug, so a test covers dispatch, parsing and the stored result together. SetUp replaces
 * global state with test values and saves the config, the three guild window pointers and the
 * server time; TearDown puts these back. Other globals that a test changes are its own to restore.
 */
#pragma once
// The guild tests' fixture: the hero (id 77) in the world, texts "T<id>" (with " %s" for the
// ones that take values), the guild plug's messages built from bytes, the guild windows put
// into the chain by each test.
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_Guild.h"
#include "VLMClient_PlugGuild.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

namespace guild_test {

using namespace actor_player_test;

constexpr DWORD kHero = 77;

// A click (or another event) on a control of a window.
inline void Click(CRXGUI_Dialog& d, WORD id, DWORD event = 1101) {
  // The first argument carries the window id in its low word and the control id in its high word;
  // the second carries the event in its high word.
  d.OnCommand(MAKELONG(d.m_wID, id), static_cast<long>(MAKELONG(0, event)));
}
// A message's bytes as the sent log keeps them.
inline std::string Bytes(std::initializer_list<int> bytes) {
  // Building the string byte by byte keeps zero bytes, at which a plain literal would end.
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// Builds a message body; the calls return the body, so they chain in wire order. Numbers are
// copied as they lie in memory: U16(0x0189) gives 89 01 on Windows. No alignment is added, so gaps
// in a record must be written with Zeros.
class Body {
public:
  Body& U8(BYTE v) { return Put(&v, 1); }
  Body& U16(WORD v) { return Put(&v, 2); }
  Body& U32(DWORD v) { return Put(&v, 4); }
  Body& F(float v) { return Put(&v, 4); }
  Body& Zeros(size_t n) {
    m_Bytes.insert(m_Bytes.end(), n, 0);
    return *this;
  }
  // UTF-16 text with its terminator, padded with zeros to units when given.
  Body& Text(const std::u16string& text, size_t units = 0) {
    // The count includes the terminator, and units only pads: one character with units 12 gives 24
    // bytes, but 12 characters would give 26 and shift the fields behind them.
    size_t n = 0;
    for (char16_t c : text) {
      U16(static_cast<WORD>(c));
      ++n;
    }
    U16(0);
    ++n;
    while (n < units) {
      U16(0);
      ++n;
    }
    return *this;
  }
  // A packed name: a u8 count and the units.
  Body& Packed(const std::u16string& text) {
    // The count is one byte, so a text must stay below 256 units.
    U8(static_cast<BYTE>(text.size()));
    for (char16_t c : text) U16(static_cast<WORD>(c));
    return *this;
  }
  std::vector<BYTE> m_Bytes;

private:
  Body& Put(const void* p, size_t n) {
    const BYTE* b = static_cast<const BYTE*>(p);
    m_Bytes.insert(m_Bytes.end(), b, b + n);
    return *this;
  }
};

// Owns a whole message: type and length, two bytes each, then the body. The length includes the
// header, so an empty body gives 4.
class RawMsg {
public:
  RawMsg(WORD wType, const std::vector<BYTE>& body) : m_Bytes(4 + body.size()) {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[0], &wType, 2);
    std::memcpy(&m_Bytes[2], &wLength, 2);
    if (!body.empty()) std::memcpy(&m_Bytes[4], body.data(), body.size());
  }
  // A view into the vector, valid only while this RawMsg lives.
  CRXNetwork_Parser_Msg* Get() { return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data()); }

private:
  std::vector<BYTE> m_Bytes;
};

// The defaults describe an ordinary member who is online. Tests fill it by position in braces, so
// the field order matters.
struct Member {
  DWORD id;
  std::u16string name;
  BYTE position = 100;
  DWORD offline = 0;
  DWORD contribution = 0;
  WORD level = 30;
  DWORD map = 10;
};

// One 52-byte member record.
inline void AddMember(Body& b, const Member& m) {
  // The numbers take 28 bytes, the name 20, the position 1 and the tail 3, together 52. A name may
  // have nine characters at most, or the position moves.
  b.U32(m.id).U32(kPlayerType).U16(m.level).U16(0).U32(m.map).U32(m.offline).U32(0).U32(m.contribution);
  b.Text(m.name, 10).U8(m.position).Zeros(3);
}

// One 53-byte listed guild.
inline void AddListed(Body& b, DWORD id, BYTE level, const std::u16string& name, const std::u16string& leader,
                      DWORD members) {
  b.U32(id).U8(level).Text(name, 12).Text(leader, 10).U32(members);
}

class GuildFixture : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_pHero.reset(new CVLMClient_Hero);
    m_pHero->Create(kPlayerType, kHero);
    m_pHero->m_strName = L"英雄";
    m_pHero->m_wLevel = 33;
    // The plug finds the guild through this pointer, so it must be set before the first Offer.
    g_Global.m_pHero = m_pHero.get();
    std::vector<std::vector<std::wstring>> texts;
    // A notice given one value reads like T3409|40|, while one given none keeps its %s marks, so
    // the expected strings also show whether values were passed.
    for (int id = 3400; id <= 3490; ++id) texts.push_back({N(id), L"T" + N(id) + L"|%s|%s", L"1"});
    for (int id : {2148, 2152, 2153, 2154, 2156, 2157, 19001, 19002, 21100, 21101, 21110, 21111, 21601})
      texts.push_back({N(id), L"T" + N(id) + L"|%s|%s", L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_Notice.reset(new TestNotice);
    m_OldConfig = CVLMCommon::m_TableConfig;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOld[0] = chain.m_pGuild;
    m_pOld[1] = chain.m_pGuildQuery;
    m_pOld[2] = chain.m_pGuildChallenge;
    chain.m_pGuild = nullptr;
    chain.m_pGuildQuery = nullptr;
    chain.m_pGuildChallenge = nullptr;
    m_dwOldTime = g_Global.m_dwServerTime;
    m_dOldElapsed = g_Global.m_dServerTimeElapsed;
  }
  void TearDown() override {
    g_Global.m_dwServerTime = m_dwOldTime;
    g_Global.m_dServerTimeElapsed = m_dOldElapsed;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pGuild = static_cast<CVLMClient_GUI_Guild*>(m_pOld[0]);
    chain.m_pGuildQuery = static_cast<CVLMClient_GUI_GuildQuery*>(m_pOld[1]);
    chain.m_pGuildChallenge = static_cast<CVLMClient_GUI_GuildChallenge*>(m_pOld[2]);
    g_Global.m_pHero = nullptr;
    m_pHero.reset();
    CVLMCommon::m_TableConfig = m_OldConfig;
    m_Notice.reset();
    g_Global.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }

  CVLMClient_Guild& guild() { return m_pHero->m_Guild; }
  void Offer(WORD wType, const Body& body) {
    RawMsg msg(wType, body.m_Bytes);
    // Handled means only that the plug took the type; a cut message counts as handled too. A
    // failure here leaves this helper, not the calling test.
    ASSERT_EQ(g_Global.m_PlugGuild.ProcessMsg(msg.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  // The hero in guild 500 ("龙门", level 2) at a position.
  void EnterGuild(BYTE byPosition = 100) {
    Offer(586, Body().U32(500).U8(2).U8(byPosition).Text(u"龙门"));
  }
  void Members(const std::vector<Member>& members, int nCount = -1) {
    Body b;
    b.U8(static_cast<BYTE>(nCount < 0 ? members.size() : static_cast<size_t>(nCount)));
    for (const Member& m : members) AddMember(b, m);
    Offer(217, b);
  }
  std::vector<std::wstring> Notices() const { return m_Notice->Texts(); }
  std::vector<DWORD> OrderIDs() { return guild().Order(); }

  std::unique_ptr<CVLMClient_Hero> m_pHero;
  std::unique_ptr<TestNotice> m_Notice;
  CVLMCommon_Table_Config m_OldConfig;
  // Index 0 is the guild window, 1 the query window, 2 the challenge window; SetUp and TearDown
  // must agree on this, as the casts check nothing.
  void* m_pOld[3] = {};
  DWORD m_dwOldTime = 0;
  double m_dOldElapsed = 0.0;
};

}  // namespace guild_test
