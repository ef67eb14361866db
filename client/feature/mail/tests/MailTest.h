/*
 * Builds mail messages byte by byte and feeds them through the real plug into a fresh hero's
 * mailbox. MailMsg assembles the bytes, Offer and List deliver them, WriteBody puts a body file
 * where the mailbox looks for it, and MailClick plays a control event to a window. The fixture
 * changes global state (hero, account, chain windows), so SetUp saves the old values of what tests
 * may alter and TearDown puts them back.
 */
#pragma once
// The mail tests' fixture: the hero (id 77) of account 4242 in the world, the mail texts as
// "T<id>", the mail plug's messages built from bytes, the mail windows put into the chain by
// each test.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mail.h"
#include "VLMClient_GUI_MailMenu.h"
#include "VLMClient_Mail.h"
#include "VLMClient_PlugMail.h"
#include "VLMClient_Table_ShowInfo.h"

namespace mail_test {

using namespace actor_player_test;

constexpr DWORD kMailHero = 77;
constexpr DWORD kMailAccount = 4242;

struct MailEntry {
  DWORD id;
  std::u16string title = u"信";
  DWORD body = 0;
  DWORD item = 0;
  DWORD other = 0;
  DWORD expiry = 0;
  DWORD read = 0;
  DWORD sent = 0;
  DWORD values[5] = {};
};

// A message's bytes: the header and the body.
class MailMsg {
public:
  // Four header bytes: the type in the first two, the length in the last two, left 0 until Get
  // fills it in.
  explicit MailMsg(WORD wType) : m_Bytes(4, 0) { std::memcpy(&m_Bytes[0], &wType, 2); }
  MailMsg& U8(BYTE v) { return Put(&v, 1); }
  MailMsg& U32(DWORD v) { return Put(&v, 4); }
  // One 84-byte list entry.
  MailMsg& Entry(const MailEntry& e) {
    // Exactly 18 units are written: a short title is padded with zeros and a longer one is cut,
    // which leaves it without a terminator.
    for (size_t i = 0; i < 18; ++i) {
      const WORD unit = i < e.title.size() ? static_cast<WORD>(e.title[i]) : 0;
      Put(&unit, 2);
    }
    U32(e.id).U32(e.body).U32(e.item).U32(e.other).U32(e.expiry).U32(e.read).U32(e.sent);
    for (DWORD v : e.values) U32(v);
    return *this;
  }
  // The list of the entries, with a count that may lie.
  static MailMsg List(const std::vector<MailEntry>& entries, int nCount = -1) {
    MailMsg m(398);
    // A negative nCount means the true number. One entry with nCount 3 announces 252 bytes but
    // holds 84, a message AddMails refuses.
    m.U8(static_cast<BYTE>(nCount < 0 ? entries.size() : static_cast<size_t>(nCount)));
    for (const MailEntry& e : entries) m.Entry(e);
    return m;
  }
  CRXNetwork_Parser_Msg* Get() {
    // Set here because the length, header included, is known only once the body is complete. The
    // returned pointer leads into m_Bytes, so it holds only while this object lives and nothing
    // more is appended.
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &wLength, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data());
  }

private:
  MailMsg& Put(const void* p, size_t n) {
    const BYTE* b = static_cast<const BYTE*>(p);
    m_Bytes.insert(m_Bytes.end(), b, b + n);
    return *this;
  }
  std::vector<BYTE> m_Bytes;
};

inline void MailClick(CRXGUI_Dialog& d, WORD id, DWORD event = 1101) {
  // Packs the words the way the windows' OnCommand takes them apart: the control id high in
  // wParam, the event high in lParam.
  d.OnCommand(MAKELONG(d.m_wID, id), static_cast<long>(MAKELONG(0, event)));
}

class MailFixture : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_pHero.reset(new CVLMClient_Hero);
    m_pHero->Create(kPlayerType, kMailHero);
    g_Global.m_pHero = m_pHero.get();
    std::vector<std::vector<std::wstring>> texts;
    // Each id becomes a row such as "4700", "T4700", "1", so a test can recognise a text by its
    // number.
    for (int id : {4700, 4701, 21601}) texts.push_back({N(id), L"T" + N(id), L"1"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOldMenu = chain.m_pMailMenu;
    m_pOldMail = chain.m_pMail;
    m_pOldRadar = chain.m_pRadar;
    // Tests start without windows; the mailbox code skips those that are null, so a test sets just
    // the ones it needs.
    chain.m_pMailMenu = nullptr;
    chain.m_pMail = nullptr;
    chain.m_pRadar = nullptr;
    m_dwOldAccount = g_Global.m_Login.m_AccountID;
    // The account id is part of the body file's path, so the files land under "mail/4242".
    g_Global.m_Login.m_AccountID = kMailAccount;
    m_strOldToken = g_Global.m_Download.m_strSessionToken;
    m_dwOldTime = g_Global.m_dwServerTime;
    m_dOldElapsed = g_Global.m_dServerTimeElapsed;
  }
  void TearDown() override {
    g_Global.m_dwServerTime = m_dwOldTime;
    g_Global.m_dServerTimeElapsed = m_dOldElapsed;
    g_Global.m_Download.m_strSessionToken = m_strOldToken;
    g_Global.m_Login.m_AccountID = m_dwOldAccount;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pMailMenu = m_pOldMenu;
    chain.m_pMail = m_pOldMail;
    chain.m_pRadar = m_pOldRadar;
    // Cleared before the hero is destroyed, so the global never points to a dead object.
    g_Global.m_pHero = nullptr;
    m_pHero.reset();
    g_Global.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }

  CVLMClient_Mail& mail() { return m_pHero->m_Mail; }
  // The message is taken by value, so its bytes live through the call. The plug answers handled
  // for a refused list too, so a test must look at the mailbox to see the effect.
  void Offer(MailMsg m) { ASSERT_EQ(g_Global.m_PlugMail.ProcessMsg(m.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED); }
  void List(const std::vector<MailEntry>& entries) { Offer(MailMsg::List(entries)); }
  // The body file of a listed mail, written as it would be downloaded.
  void WriteBody(DWORD dwMailID, const std::string& bytes) {
    // The name is built from the mail's record, so the mail has to be listed first; otherwise the
    // name is empty and the check below fails.
    const std::wstring name = mail().GetBodyFileName(dwMailID);
    ASSERT_FALSE(name.empty());
    CreateDirectoryW(L"mail", nullptr);
    CreateDirectoryW((L"mail/" + N(kMailAccount)).c_str(), nullptr);
    // Binary mode keeps the bytes exactly as given, without line-end translation.
    FILE* f = _wfopen(name.c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

  std::unique_ptr<CVLMClient_Hero> m_pHero;
  CVLMClient_GUI_MailMenu* m_pOldMenu = nullptr;
  CVLMClient_GUI_Mail* m_pOldMail = nullptr;
  CVLMClient_GUI_Radar* m_pOldRadar = nullptr;
  DWORD m_dwOldAccount = 0;
  std::string m_strOldToken;
  DWORD m_dwOldTime = 0;
  double m_dOldElapsed = 0.0;
};

}  // namespace mail_test
