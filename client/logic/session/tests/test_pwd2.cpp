// The item lock: digests, the scramble of its requests, the refusals before sending and
// the answers' effects on the lock and the dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "VLMClient_PWD2.h"

namespace {

// Stands in for the game around the lock: it records what the lock asks for, so the tests read
// effects from plain containers. Only OpenPrompt adds to shown; a test that needs another dialog
// open inserts it by hand.
class FakeHost : public CVLMClient_PWD2_Host {
public:
  void ShowText(DWORD id, const std::wstring& arg) override { texts.push_back({id, arg}); }
  // The one text with content is the phrase that RequestSet's third argument must equal; other ids
  // give an empty string.
  std::wstring QueryText(DWORD id) override { return id == 9020 ? L"我确认" : L""; }
  void Send(CRXNetwork_Parser_Msg* pMsg) override {
    const BYTE* b = reinterpret_cast<const BYTE*>(pMsg);
    // Copies the bytes, so a test can still read the request after the sender's buffer is gone.
    // The count relies on m_wLength including the 4-byte header.
    sent.emplace_back(b, b + pMsg->m_wLength);
  }
  int GetState() override { return state; }
  DWORD GetHeroID() override { return hero; }
  void RefreshBag() override { ++bagRefreshes; }
  void CancelDrag() override { ++drags; }
  void OpenPrompt() override { shown.insert(D_PROMPT); }
  bool IsShown(E_DIALOG d) override { return shown.count(d) != 0; }
  void CloseDialog(E_DIALOG d) override {
    shown.erase(d);
    closed.push_back(d);
  }
  void ResetInputs(E_DIALOG d) override { resets.push_back(d); }
  void ShowCancelPending(bool b) override { pending.push_back(b); }
  // Puts the seconds into the text, so a countdown of 90 shows up as T90 in the recorded argument.
  std::wstring FormatTimeLeft(DWORD s, int) override { return L"T" + std::to_wstring(s); }

  std::vector<std::pair<DWORD, std::wstring>> texts;
  std::vector<std::vector<BYTE>> sent;
  int state = 6;
  // Nonzero in all four bytes, so a change request scrambled without the hero id would not decode.
  DWORD hero = 0x01020304;
  int bagRefreshes = 0;
  int drags = 0;
  std::set<E_DIALOG> shown;
  std::vector<E_DIALOG> closed;
  std::vector<E_DIALOG> resets;
  std::vector<bool> pending;
};

// Builds a message as it arrives: type in bytes 0-1, total length in bytes 2-3, body from byte 4.
// Answer(436, {0}) is 5 bytes long and says so; an empty body gives a bare header of length 4.
std::vector<BYTE> Answer(WORD type, std::vector<BYTE> body) {
  std::vector<BYTE> m(4 + body.size());
  const WORD length = static_cast<WORD>(m.size());
  std::memcpy(&m[0], &type, 2);
  std::memcpy(&m[2], &length, 2);
  std::copy(body.begin(), body.end(), m.begin() + 4);
  return m;
}
// Borrows the vector's storage. A temporary from Answer lives until the end of the full
// expression, so the pointer may be used inside that call but not kept.
const CRXNetwork_Parser_Msg* AsParserMsg(const std::vector<BYTE>& m) {
  return reinterpret_cast<const CRXNetwork_Parser_Msg*>(m.data());
}

// Undoes the scramble of a sent request, as the server does.
std::string Digest(std::vector<BYTE> m, DWORD key, size_t offset) {
  for (size_t i = 4; i < m.size(); ++i) m[i] ^= static_cast<BYTE>(key >> (8 * ((i - 4) % 4)));
  EXPECT_EQ(m[offset + 32], 0);
  return std::string(reinterpret_cast<const char*>(&m[offset]), 32);
}

class PWD2Test : public ::testing::Test {
protected:
  // googletest builds a new fixture for each test, so lock and host start from their defaults and
  // the pointer must be set again here.
  void SetUp() override { lock.m_pHost = &host; }
  // Declared before the lock and therefore destroyed after it, so m_pHost stays valid for the
  // lock's whole life.
  FakeHost host;
  CVLMClient_PWD2 lock;
};

TEST(PWD2Hash, Md5VectorsOverTheAnsiBytes) {
  EXPECT_EQ(CVLMClient_PWD2::HashPassword(L""), "D495655882F9D46F63A4F23FEACB0C09");
  EXPECT_EQ(CVLMClient_PWD2::HashPassword(L"abc"), "90DAD17FCFF9DC007EECF3757E79146E");
  EXPECT_EQ(CVLMClient_PWD2::HashPassword(L"1234"), "817DBB620833CA83C7E023DD08E9D302");
  // Pins the conversion as well as the hash: the same characters in another encoding are other
  // bytes and give another digest.
  EXPECT_EQ(CVLMClient_PWD2::HashPassword(L"中文密码"), "CA53BA0B45540FFDA7DD8F30BC500EAF");
  // Outside the code page: the conversion's replacement is hashed.
  EXPECT_EQ(CVLMClient_PWD2::HashPassword(L"\U0001F600"), CVLMClient_PWD2::HashPassword(L"?"));
}

TEST(PWD2Scramble, KeysAndTheirInverse) {
  // The second argument counts only for type 415: 370 gives 47360 and 410 gives 13120 whatever it
  // is, while 415 gives 212480 + 5 = 212485. A type without a key gets 0, and XOR with 0 changes
  // nothing.
  EXPECT_EQ(CVLMClient_PWD2::ScrambleKey(370, 5), 370u << 7);
  EXPECT_EQ(CVLMClient_PWD2::ScrambleKey(410, 5), 410u << 5);
  EXPECT_EQ(CVLMClient_PWD2::ScrambleKey(415, 5), (415u << 9) + 5);
  EXPECT_EQ(CVLMClient_PWD2::ScrambleKey(1, 5), 0u);
  std::vector<BYTE> m = Answer(410, {1, 2, 3, 4, 5, 6});
  CVLMClient_PWD2::Scramble(reinterpret_cast<CRXNetwork_Parser_Msg*>(m.data()), 0x44332211);
  // The key is applied lowest byte first and repeats every four bytes, so body bytes 0 and 4 both
  // meet 0x11 and body byte 3 meets 0x44.
  EXPECT_EQ(m[4], 1 ^ 0x11);
  EXPECT_EQ(m[7], 4 ^ 0x44);
  EXPECT_EQ(m[8], 5 ^ 0x11);
  EXPECT_EQ(m[0], 410 & 0xFF);  // the header stays
  CVLMClient_PWD2::Scramble(reinterpret_cast<CRXNetwork_Parser_Msg*>(m.data()), 0x44332211);
  EXPECT_EQ(m, Answer(410, {1, 2, 3, 4, 5, 6}));
}

// The plug asks AnswerIndex before it calls ProcessMsg: the two agree on every type.
TEST_F(PWD2Test, TheEightAnswerTypesAndNoOther) {
  const WORD answers[] = {367, 436, 461, 463, 481, 518, 589, 703};
  // The counter is a DWORD because a WORD would wrap to 0 after 65535 and the loop would never
  // end.
  for (DWORD t = 0; t < 65536; ++t) {
    const WORD type = static_cast<WORD>(t);
    const WORD* found = std::find(std::begin(answers), std::end(answers), type);
    // The index is the position in the list, so the order of the entries is part of what is
    // checked, not just their presence.
    const int index = found != std::end(answers) ? static_cast<int>(found - answers) : -1;
    ASSERT_EQ(index, CVLMClient_PWD2::AnswerIndex(type)) << t;
    if (index < 0) {
      ASSERT_EQ(2, lock.ProcessMsg(AsParserMsg(Answer(type, {})))) << t;
    }
  }
  // Has to come before the loop over the handled types, since those answers do show texts: a bare
  // 436, for one, counts as a successful unlock.
  EXPECT_TRUE(host.texts.empty());
  EXPECT_TRUE(host.sent.empty());
  for (WORD type : answers) EXPECT_EQ(0, lock.ProcessMsg(AsParserMsg(Answer(type, {})))) << type;
}

TEST_F(PWD2Test, UnlockSendsTheScrambledDigestOnce) {
  lock.m_nLockState = CVLMClient_PWD2::L_LOCKED;
  // Both refusals happen before anything is sent: an empty password gives 9003, and three
  // characters are too few and give 9010.
  EXPECT_EQ(lock.RequestUnlock(L""), 0);
  EXPECT_EQ(lock.RequestUnlock(L"abc"), 0);
  ASSERT_EQ(host.texts.size(), 2u);
  EXPECT_EQ(host.texts[0].first, 9003u);
  EXPECT_EQ(host.texts[1].first, 9010u);
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(lock.RequestUnlock(L"1234"), 1);
  EXPECT_EQ(lock.RequestUnlock(L"1234"), 0);  // busy
  ASSERT_EQ(host.sent.size(), 1u);
  // 4 header bytes, 32 hex digits and the terminating zero.
  ASSERT_EQ(host.sent[0].size(), 37u);
  EXPECT_EQ(host.sent[0][0] | host.sent[0][1] << 8, 410);
  EXPECT_EQ(Digest(host.sent[0], 410u << 5, 4), "817DBB620833CA83C7E023DD08E9D302");
  // The answer ends the busy state that refused the second request; result 0 also unlocks,
  // refreshes the bag and lets CheckLock return 1.
  lock.ProcessMsg(AsParserMsg(Answer(436, {0})));
  EXPECT_EQ(lock.m_nLockState, CVLMClient_PWD2::L_UNLOCKED);
  EXPECT_EQ(lock.m_bBusy, 0);
  EXPECT_EQ(host.texts.back().first, 9007u);
  EXPECT_EQ(host.bagRefreshes, 1);
  EXPECT_EQ(lock.CheckLock(), 1);
}

TEST_F(PWD2Test, SetNeedsThePhraseAndMatchingEntries) {
  // The first two rows also differ between the entries, so 9003 shows that emptiness is tested
  // before matching. The phrase is compared exactly: a missing one gives 9022, one trailing blank
  // gives 9023.
  const struct {
    const wchar_t *a, *b, *phrase;
    DWORD text;
  } refusals[] = {
      {L"", L"1234", L"我确认", 9003}, {L"1234", L"", L"我确认", 9003}, {L"1234", L"1234", L"", 9022},
      {L"1234", L"1235", L"我确认", 9004}, {L"123", L"123", L"我确认", 9010}, {L"1234", L"1234", L"我确认 ", 9023},
  };
  for (const auto& r : refusals) {
    host.texts.clear();
    EXPECT_EQ(lock.RequestSet(r.a, r.b, r.phrase), 0);
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0].first, r.text);
  }
  EXPECT_TRUE(host.sent.empty());
  // Succeeds straight after six refusals, so a refused request must not leave the lock busy.
  EXPECT_EQ(lock.RequestSet(L"pass", L"pass", L"我确认"), 1);
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(Digest(host.sent[0], 370u << 7, 4), "1A1DC91C907325C69271DDF0C944BC72");
  host.shown.insert(CVLMClient_PWD2_Host::D_SET);
  // A failed set clears the dialog's inputs; only the later result 0 locks the items and closes
  // it.
  lock.ProcessMsg(AsParserMsg(Answer(518, {3})));
  EXPECT_EQ(host.texts.back().first, 9006u);
  EXPECT_EQ(host.resets.back(), CVLMClient_PWD2_Host::D_SET);
  lock.ProcessMsg(AsParserMsg(Answer(518, {0})));
  EXPECT_EQ(lock.m_nLockState, CVLMClient_PWD2::L_LOCKED);
  EXPECT_FALSE(host.IsShown(CVLMClient_PWD2_Host::D_SET));
  // Locked: a guarded action is refused and the prompt opens.
  EXPECT_EQ(lock.CheckLock(), 0);
  EXPECT_EQ(host.drags, 1);
  EXPECT_TRUE(host.IsShown(CVLMClient_PWD2_Host::D_PROMPT));
}

TEST_F(PWD2Test, ChangeCarriesBothDigestsUnderTheHeroKey) {
  // The refusals in turn: new password equal to the old (9013), old one too short (9010), and
  // entries differing only in case (9004).
  EXPECT_EQ(lock.RequestChange(L"abcd", L"abcd", L"abcd"), 0);
  EXPECT_EQ(host.texts.back().first, 9013u);
  EXPECT_EQ(lock.RequestChange(L"abc", L"abcd", L"abcd"), 0);
  EXPECT_EQ(host.texts.back().first, 9010u);
  EXPECT_EQ(lock.RequestChange(L"1234", L"pass", L"pasS"), 0);
  EXPECT_EQ(host.texts.back().first, 9004u);
  EXPECT_EQ(lock.RequestChange(L"1234", L"pass", L"pass"), 1);
  ASSERT_EQ(host.sent.size(), 1u);
  ASSERT_EQ(host.sent[0].size(), 70u);
  // 0x33E00 + 0x01020304 = 0x01054104, so the body is XORed with 04, 41, 05, 01 in turn.
  const DWORD key = (415u << 9) + host.hero;
  EXPECT_EQ(Digest(host.sent[0], key, 4), "817DBB620833CA83C7E023DD08E9D302");
  // The second digest starts at 4 + 33 = 37, which is key byte (37 - 4) % 4 = 1: the key runs on
  // across both digests and does not restart.
  EXPECT_EQ(Digest(host.sent[0], key, 37), "1A1DC91C907325C69271DDF0C944BC72");
}

TEST_F(PWD2Test, UnlockFailuresAndTheWaitText) {
  host.shown.insert(CVLMClient_PWD2_Host::D_PROMPT);
  // The body is a little-endian u32 of seconds. No tick follows in this test, so the wait texts
  // below all read T90.
  lock.ProcessMsg(AsParserMsg(Answer(367, {90, 0, 0, 0})));
  EXPECT_EQ(lock.m_dwLockoutCountdown, 90u);
  EXPECT_EQ(host.resets.back(), CVLMClient_PWD2_Host::D_PROMPT);
  // For result 2 the second byte is a count: 3 is shown as such with 9024, while 0 or a missing
  // byte gives the wait text instead.
  const struct {
    std::vector<BYTE> body;
    DWORD text;
    std::wstring arg;
  } cases[] = {
      {{2, 3}, 9024, L"3"}, {{2, 0}, 9017, L"T90"}, {{2}, 9017, L"T90"}, {{3}, 9017, L"T90"},
      {{1}, 9008, L""},     {{4}, 9008, L""},       {{5}, 9008, L""},
  };
  for (const auto& c : cases) {
    host.texts.clear();
    // Set by hand because no request precedes the answer; each listed result, failures included,
    // must clear it or later requests would stay refused.
    lock.m_bBusy = 1;
    lock.ProcessMsg(AsParserMsg(Answer(436, c.body)));
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0].first, c.text);
    EXPECT_EQ(host.texts[0].second, c.arg);
    EXPECT_EQ(lock.m_bBusy, 0);
  }
  host.texts.clear();
  // An unknown result shows no text.
  lock.ProcessMsg(AsParserMsg(Answer(436, {9})));
  EXPECT_TRUE(host.texts.empty());
  // A header-only answer reads as result 0 and never past the message.
  lock.m_nLockState = CVLMClient_PWD2::L_LOCKED;
  lock.ProcessMsg(AsParserMsg(Answer(436, {})));
  EXPECT_EQ(lock.m_nLockState, CVLMClient_PWD2::L_UNLOCKED);
}

TEST_F(PWD2Test, ChangeAnswers) {
  const struct {
    BYTE result;
    DWORD text;
  } cases[] = {{0, 9015}, {1, 9016}, {2, 9017}, {3, 9025}, {4, 9025}, {5, 9017}};
  for (const auto& c : cases) {
    host.texts.clear();
    host.resets.clear();
    lock.ProcessMsg(AsParserMsg(Answer(461, {c.result})));
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0].first, c.text);
    // Every listed failure clears the inputs once; success leaves them alone.
    EXPECT_EQ(host.resets.size(), c.result == 0 ? 0u : 1u);
  }
}

TEST_F(PWD2Test, CancellationAndTicks) {
  lock.m_nLockState = CVLMClient_PWD2::L_UNLOCKED;
  lock.ProcessMsg(AsParserMsg(Answer(481, {3, 0, 0, 0})));
  EXPECT_EQ(lock.m_nCancelCountdown, 3);
  EXPECT_EQ(host.pending.back(), true);
  lock.Tick(0.6);
  lock.Tick(0.6);  // 1.2 > 1: one second down
  EXPECT_EQ(lock.m_nCancelCountdown, 2);
  // The excess of 0.2 from the previous step was dropped: had it been carried, 0.2 + 1.0 would
  // exceed 1 and take off another second.
  lock.Tick(1.0);  // not above 1
  EXPECT_EQ(lock.m_nCancelCountdown, 2);
  lock.ProcessMsg(AsParserMsg(Answer(703, {})));
  EXPECT_EQ(lock.m_nCancelCountdown, -1);
  // -1 means no cancellation is pending, and ticks must not count it further down.
  lock.Tick(2.0);
  EXPECT_EQ(lock.m_nCancelCountdown, -1);
  host.shown = {CVLMClient_PWD2_Host::D_CANCEL, CVLMClient_PWD2_Host::D_CHANGE};
  // Zero seconds means the cancellation has taken effect: the lock is gone, the countdown returns
  // to -1 and the open dialogs close.
  lock.ProcessMsg(AsParserMsg(Answer(481, {0, 0, 0, 0})));
  EXPECT_EQ(lock.m_nLockState, CVLMClient_PWD2::L_NONE);
  EXPECT_EQ(lock.m_nCancelCountdown, -1);
  EXPECT_TRUE(host.shown.empty());
  host.texts.clear();
  lock.ProcessMsg(AsParserMsg(Answer(463, {3})));
  lock.ProcessMsg(AsParserMsg(Answer(589, {0})));
  lock.ProcessMsg(AsParserMsg(Answer(589, {4})));
  ASSERT_EQ(host.texts.size(), 2u);
  EXPECT_EQ(host.texts[0].first, 9027u);
  EXPECT_EQ(host.texts[1].first, 9026u);
  EXPECT_EQ(lock.ProcessMsg(AsParserMsg(Answer(999, {}))), 2);
}

TEST_F(PWD2Test, CountdownsBeyondTheSignedRangeCountDown) {
  // u32 seconds from the server at and above 2^31, from the role list and from 481: a
  // pending cancellation held at the top of the range, counting down without overflow.
  for (DWORD value : {0x80000000u, 0xFFFFFFFFu, 0x7FFFFFFFu}) {
    SCOPED_TRACE(value);
    lock.SetFromLogin(1, value, 0xFFFFFFFFu);
    // Values above 0x7FFFFFFF are held there. A plain conversion to int would make 0xFFFFFFFF into
    // -1, which reads as no pending cancellation.
    EXPECT_EQ(lock.m_nCancelCountdown, 0x7FFFFFFF);
    lock.Tick(1.5);
    EXPECT_EQ(lock.m_nCancelCountdown, 0x7FFFFFFE);
    // The lockout countdown is unsigned and keeps the full range, so it is not capped; one Tick of
    // 1.5 takes a single second off both countdowns.
    EXPECT_EQ(lock.m_dwLockoutCountdown, 0xFFFFFFFEu);
    // Emptied so that the size check below counts only the call made by the 481 answer.
    host.pending.clear();
    lock.ProcessMsg(AsParserMsg(Answer(481, {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                                       static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)})));
    EXPECT_EQ(lock.m_nCancelCountdown, 0x7FFFFFFF);
    ASSERT_EQ(host.pending.size(), 1u);
    EXPECT_TRUE(host.pending[0]);
    lock.Tick(1.5);
    EXPECT_EQ(lock.m_nCancelCountdown, 0x7FFFFFFE);
  }
}

TEST_F(PWD2Test, ConnectionLossClosesDialogsAndKeepsTheState) {
  lock.m_nLockState = CVLMClient_PWD2::L_LOCKED;
  lock.m_bBusy = 1;
  lock.m_nCancelCountdown = 50;
  host.shown = {CVLMClient_PWD2_Host::D_PROMPT, CVLMClient_PWD2_Host::D_MENU};
  lock.CloseDialogs();
  EXPECT_TRUE(host.shown.empty());
  // Busy is cleared so that a request left without an answer does not block later ones.
  EXPECT_EQ(lock.m_bBusy, 0);
  EXPECT_EQ(lock.m_nLockState, CVLMClient_PWD2::L_LOCKED);
  EXPECT_EQ(lock.m_nCancelCountdown, 50);
  // The login data replaces what was kept: state 0 means no lock, and 0 seconds of cancellation is
  // stored as -1, not as a countdown at 0.
  lock.SetFromLogin(0, 0, 7);
  EXPECT_EQ(lock.m_nLockState, CVLMClient_PWD2::L_NONE);
  EXPECT_EQ(lock.m_nCancelCountdown, -1);
  EXPECT_EQ(lock.m_dwLockoutCountdown, 7u);
}

}  // namespace
