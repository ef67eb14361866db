// The hero's mailbox: the list by id with the newest first, the replaced records, the body
// files' names and queries (the account's folder, the session's token), the body parts, the
// read mark sent once after parsing, a cached body read without a download, and the plug's
// deletions, taken attachments and dropped short messages.
#include "MailTest.h"

namespace mail_test {

class MailState : public MailFixture {};

TEST_F(MailState, TheListIsKeptByIdWithTheNewestFirst) {
  MailEntry a{5};
  a.title = u"一二三四五六七八九十一二三四五六七八";  // 18 characters: the 18th is cut
  a.expiry = 1000;
  a.read = 0x101;  // only the low byte is the flag
  a.sent = 77;
  a.values[4] = 9;
  List({a, MailEntry{9}, MailEntry{7}});
  ASSERT_EQ(mail().GetMailCount(), 3u);
  const DWORD order[] = {9, 7, 5};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_NE(mail().GetMailByIndex(i), nullptr);
    EXPECT_EQ(mail().GetMailByIndex(i)->dwMailID, order[i]);
  }
  EXPECT_EQ(mail().GetMailByIndex(3), nullptr);
  const CVLMClient_Mail::CRecord* r = mail().GetMail(5);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->strTitle, L"一二三四五六七八九十一二三四五六七");
  EXPECT_EQ(r->dwExpiry, 1000u);
  EXPECT_EQ(r->dwRead, 1u);
  EXPECT_EQ(r->dwSendTime, 77u);
  EXPECT_EQ(r->dwValues[4], 9u);
  EXPECT_EQ(mail().GetMail(6), nullptr);
  // A list that does not hold the entries it counts changes nothing.
  Offer(MailMsg::List({MailEntry{11}}, 2));
  EXPECT_EQ(mail().GetMailCount(), 3u);
  EXPECT_EQ(mail().GetMail(11), nullptr);
}

TEST_F(MailState, TheBodyNamesLieInTheAccountsFolderAndTheQueryCarriesTheToken) {
  MailEntry e{3};
  e.body = 11;
  e.item = 22;
  e.other = 33;
  List({e});
  EXPECT_EQ(mail().GetBodyFileName(3), L"mail/4242/mail_11_22_33.txt");
  EXPECT_EQ(mail().GetBodyQuery(3), "/mail?mailid=11&mailplusitemid=22&mailplusnotitemid=33");
  g_Global.m_Download.m_strSessionToken = "a1-B_&x=y";
  EXPECT_EQ(mail().GetBodyQuery(3), "/mail?mailid=11&mailplusitemid=22&mailplusnotitemid=33&session=a1-B_%26x%3Dy");
  EXPECT_EQ(mail().GetBodyFileName(4), L"");
  EXPECT_EQ(mail().GetBodyQuery(4), "");
  EXPECT_TRUE(g_Global.m_Download.IsAllowedPath(mail().GetBodyFileName(3)));
}

TEST_F(MailState, BodyPartsParseByTheItemAttachmentId) {
  struct Case {
    const char* name;
    DWORD item;
    std::wstring text;
    bool parsed;
    std::wstring body;
    std::vector<std::vector<DWORD>> items;   // type, count, value
    std::vector<std::vector<DWORD>> others;  // kind, value
  };
  const Case cases[] = {
      {"only the text", 0, L"你好", true, L"你好", {}, {}},
      {"no item part: others", 0, L"正文&0|5|3|0", true, L"正文", {}, {{0, 100}, {3, 200}}},
      {"items then others", 8, L"正文&1001|7|20|1002|0|1&1|0|2|0", true, L"正文",
       {{1001, 20, 7}, {1002, 1, 0}}, {{1, 300}, {2, 400}}},
      {"empty parts are skipped", 8, L"&&正文&&1001|0|2&", true, L"正文", {{1001, 2, 0}}, {}},
      {"an odd number is dropped", 0, L"正文&1|5|2", true, L"正文", {}, {{1, 100}}},
      {"nothing at all", 0, L"&&", false, L"", {}, {}},
      {"past the fifth value", 8, L"t&1|0|1|2|0|1|3|0|1|4|0|1&4|0|5|0", true, L"t",
       {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}}, {{4, 500}, {5, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVLMClient_Mail::CRecord r;
    r.dwItemID = c.item;
    const DWORD values[] = {100, 200, 300, 400, 500};
    std::copy(std::begin(values), std::end(values), r.dwValues);
    EXPECT_EQ(CVLMClient_Mail::ParseBody(r, c.text), c.parsed);
    EXPECT_EQ(r.strBody, c.body);
    std::vector<std::vector<DWORD>> items, others;
    for (const auto& i : r.vecItems) items.push_back({i.dwTypeID, i.byCount, i.dwValue});
    for (const auto& o : r.vecOthers) others.push_back({o.byKind, o.dwValue});
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(others, c.others);
  }
}

TEST_F(MailState, AnUnreadMailIsMarkedReadOnceAfterItsBodyIsParsed) {
  MailEntry e{0xC4C3C2C1};
  e.body = 1;
  List({e, MailEntry{2}});
  // A missing file and an empty file leave the mail unread and send nothing.
  mail().LoadBody(0xC4C3C2C1);
  WriteBody(0xC4C3C2C1, "&&");
  mail().LoadBody(0xC4C3C2C1);
  EXPECT_TRUE(SentOfType(342).empty());
  EXPECT_EQ(mail().GetMail(0xC4C3C2C1)->dwBodyLoaded, 0u);
  WriteBody(0xC4C3C2C1, "\xE4\xBD\xA0\xE5\xA5\xBD");
  mail().LoadBody(0xC4C3C2C1);
  mail().LoadBody(0xC4C3C2C1);
  const std::vector<std::string> sent = SentOfType(342);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x56\x01\x08\x00\xC1\xC2\xC3\xC4", 8));
  const CVLMClient_Mail::CRecord* r = mail().GetMail(0xC4C3C2C1);
  EXPECT_EQ(r->strBody, L"你好");
  EXPECT_EQ(r->dwRead, 1u);
  EXPECT_EQ(r->dwBodyLoaded, 1u);
  EXPECT_FALSE(mail().AllRead());  // mail 2 is still unread
  // The list again for a known id empties what was parsed.
  MailEntry again{0xC4C3C2C1};
  again.read = 1;
  List({again});
  EXPECT_EQ(mail().GetMail(0xC4C3C2C1)->strBody, L"");
  EXPECT_EQ(mail().GetMail(0xC4C3C2C1)->dwBodyLoaded, 0u);
}

TEST_F(MailState, ACachedBodyIsReadWithoutADownloadAndOtherwiseOneIsQueued) {
  MailEntry cached{1};
  cached.body = 10;
  MailEntry fresh{2};
  fresh.body = 20;
  List({cached, fresh});
  WriteBody(1, "缓存的正文");
  EXPECT_TRUE(mail().PollBody(1));
  EXPECT_EQ(mail().GetMail(1)->strBody, L"缓存的正文");
  EXPECT_EQ(g_Global.m_Download.GetState(mail().GetBodyQuery(1)), -1);
  // Without a file the download is queued and the window waits.
  EXPECT_FALSE(mail().PollBody(2));
  EXPECT_EQ(g_Global.m_Download.GetState(mail().GetBodyQuery(2)), CVLMClient_Download::S_REQUESTED);
  EXPECT_FALSE(mail().PollBody(2));
  g_Global.m_Download.EraseDownload(mail().GetBodyQuery(2));
  // An unknown mail ends the waiting at once.
  EXPECT_TRUE(mail().PollBody(99));
}

TEST_F(MailState, ThePlugRemovesMailsClearsAttachmentsAndDropsShortMessages) {
  MailEntry e{4};
  e.item = 1;
  List({e, MailEntry{5}});
  CVLMClient_Mail::CRecord* r = mail().GetMail(4);
  ASSERT_TRUE(CVLMClient_Mail::ParseBody(*r, L"t&1001|0|2&1|0"));
  ASSERT_TRUE(r->HasAttachments());
  Offer(std::move(MailMsg(103).U8(4)));  // too short: nothing
  EXPECT_TRUE(r->HasAttachments());
  Offer(std::move(MailMsg(103).U32(4)));
  EXPECT_FALSE(r->HasAttachments());
  EXPECT_EQ(r->strBody, L"t");
  Offer(std::move(MailMsg(13).U32(5)));
  Offer(std::move(MailMsg(13).U32(77)));
  EXPECT_EQ(mail().GetMailCount(), 1u);
  EXPECT_EQ(mail().GetMail(5), nullptr);
  MailMsg other(14);
  EXPECT_EQ(g_Global.m_PlugMail.ProcessMsg(other.Get()), CVLMCommon_Plug::PROCESS_MSG_NOT_MINE);
  // Without a hero its messages are taken and dropped.
  g_Global.m_pHero = nullptr;
  MailMsg drop(13);
  drop.U32(4);
  EXPECT_EQ(g_Global.m_PlugMail.ProcessMsg(drop.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  g_Global.m_pHero = m_pHero.get();
  EXPECT_EQ(mail().GetMailCount(), 1u);
}

}  // namespace mail_test
