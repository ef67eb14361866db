// The quiz: the answer order of the run-time rand sequence, the quiz plug's four types, the
// stage window's presentation steps and scene plays, and the quiz window's right position,
// countdown, single answer and last question.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "RXKernel_Random.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_GUI_Answer.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_YYSG.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugYYSG.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_YYSG.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_YeYeShengGeQuestion.h"

using namespace actor_player_test;

namespace {

// The answers joined, one letter each in the cases below.
std::wstring QuizJoined(const std::vector<std::wstring>& v) {
  std::wstring s;
  for (const std::wstring& a : v) s += a;
  return s;
}

// Fixture that puts its own stage window, quiz window and hero in place of the global ones, so a
// message offered to m_Plug reaches them as it would in the client. Tests then read the results
// from m_Hero.m_YYSG and from the windows' markup maps.
class QuizPlay : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    for (int id : {6200, 21301, 21302}) texts.push_back({N(id), L"text" + N(id), L"0"});
    texts.push_back({L"21300", L"left %d", L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    // The first option is the right one, hence R. Question 8 is ten different characters long, so
    // the typing test can tell each prefix from the next.
    AddQuestion(7, L"天下第一？", {L"R", L"a", L"b", L"c"});
    AddQuestion(8, L"0123456789", {L"x", L"y", L"z", L"w"});
    g.m_pHero = &m_Hero;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    // Kept so TearDown can put them back: the two windows are members of the fixture and die with
    // it, while the global chain lives on.
    m_pOldStage = chain.m_pYYSG;
    m_pOldAnswer = chain.m_pAnswer;
    chain.m_pYYSG = &m_Stage;
    chain.m_pAnswer = &m_Answer;
    for (WORD id : {0, 1}) Text(m_Stage, id, id);
    for (WORD id : {2, 3}) Image(m_Stage, id);
    Text(m_Answer, 0, 0);
    for (WORD id = 1; id <= 4; ++id) {
      CRXGUI_RadioButton* r = CRXGUI_RadioButton::NewRadioButton();
      r->SetID(id);
      m_Answer.Push(id, r);
    }
    for (WORD id : {5, 6, 7, 8, 11, 12}) Text(m_Answer, id, id);
    // Key 2 already holds the radio button with id 2, so the text that shares this id goes under
    // key 102.
    Text(m_Answer, 102, 2);
    for (WORD id : {20, 21, 22}) Image(m_Answer, id);
    // Comes last, after the table is loaded and the controls are pushed: text 2 takes its
    // "text6200" here, before a question is shown.
    m_Answer.InitControls();
  }
  void TearDown() override {
    m_Stage.RemoveScenePlays();
    g.m_GUI_Mgr.m_Chain.m_pYYSG = m_pOldStage;
    g.m_GUI_Mgr.m_Chain.m_pAnswer = m_pOldAnswer;
    // The copy records are global, so a count left on activity 42 would leak into the next test.
    g.m_HeroCopyInfo.m_mapRecords.erase(42);
    CVLMCommon::m_YeYeShengGeQuestionMgr.Quit();
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  // Puts a row straight into the question manager's map, with no table file. The list must hold at
  // least four answers, since four are read unchecked.
  static void AddQuestion(DWORD id, const std::wstring& q, std::vector<std::wstring> answers) {
    auto* row = RX_NEW(CVLMCommon_Table_YeYeShengGeQuestion, 1);
    row->m_wstrQuestion = q;
    for (int i = 0; i < 4; ++i) row->m_wstrOptions[i] = answers[i];
    CVLMCommon::m_YeYeShengGeQuestionMgr.m_mapID[id] = row;
  }
  static void Text(CRXGUI_Dialog& d, DWORD key, WORD id) {
    CRXGUI_Cooking* t = CRXGUI_Cooking::NewCooking();
    t->SetID(id);
    d.Push(key, t);
  }
  static void Image(CRXGUI_Dialog& d, WORD id) {
    CRXGUI_Image* i = CRXGUI_Image::NewImage();
    i->SetID(id);
    d.Push(id, i);
  }
  // A missing control counts as hidden, so a false result alone does not prove that the control
  // exists.
  static bool Shown(CRXGUI_Dialog& d, WORD id) { return d.Query(id) != nullptr && d.Query(id)->m_bShow != 0; }
  // An id with no entry gives the empty text and is not added to the map; an expected L""
  // therefore fits both cleared and never written markup.
  static std::wstring MarkupOf(const std::map<WORD, std::wstring>& m, WORD id) {
    auto it = m.find(id);
    return it != m.end() ? it->second : L"";
  }
  // Builds a whole message: type in bytes 0-1, length in bytes 2-3, then the body. The length
  // counts the four header bytes, so a 28-byte body gives 32. Handled is expected for cut bodies
  // too; a dropped message shows only in the state it leaves alone.
  void Offer(WORD type, const std::vector<BYTE>& body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  // Grows the buffer with zeros when the value would not fit, and never shortens it.
  static void Put32(std::vector<BYTE>& b, size_t at, DWORD v) {
    if (b.size() < at + 4) b.resize(at + 4, 0);
    std::memcpy(&b[at], &v, 4);
  }
  // G2C 394's body (offsets counted from the header's start).
  static std::vector<BYTE> Question(DWORD id, DWORD right, DWORD seed, DWORD number) {
    // These positions are within the body, four less than in the message: the number at 24 is at
    // byte 28 there and ends the 32 bytes. Bytes 4-11 and 20-23 stay zero.
    std::vector<BYTE> b(28, 0);
    Put32(b, 0, id);
    Put32(b, 12, right);
    Put32(b, 16, seed);
    Put32(b, 24, number);
    return b;
  }
  CVLMClient_YYSG& State() { return m_Hero.m_YYSG; }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_PlugYYSG m_Plug;
  CVLMClient_GUI_YYSG m_Stage;
  CVLMClient_GUI_Answer m_Answer;
  CVLMClient_GUI_YYSG* m_pOldStage = nullptr;
  CVLMClient_GUI_Answer* m_pOldAnswer = nullptr;
};

}  // namespace

// The wrong answers' order for fixed seeds, against orders worked out from the sequence
// state = state x 214013 + 2531011, value = (state >> 16) & 0x7FFF (seed 1 draws 41, 18467,
// 6334); the right answer always lands on the server's position, other positions swap nothing.
TEST(QuizOrder, TheRunTimeSequenceGivesTheSameOrderOnEveryClient) {
  // A number other than 0 changes which text is moved: seed 5 with right 2 and number 42 looks for
  // "42", finds none and leaves R third. Rights 0 and 5 lie outside 1-4, so both give seed 99's
  // plain order.
  const std::wstring answers[4] = {L"R", L"a", L"b", L"c"};
  struct Case {
    DWORD seed, right, number;
    const wchar_t* order;
  } cases[] = {
      {1, 1, 0, L"Racb"},          {1, 4, 0, L"bacR"},  {7, 2, 0, L"bRac"},  {12345, 3, 0, L"baRc"},
      {0xFFFFFFFFu, 4, 0, L"bacR"}, {99, 0, 0, L"baRc"}, {99, 5, 0, L"baRc"}, {5, 2, 42, L"abRc"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuizJoined(CVLMClient_YYSG::AnswerOrder(answers, c.right, c.seed, c.number)), c.order)
        << c.seed << " " << c.right << " " << c.number;
  const std::wstring withNumber[4] = {L"R", L"42", L"b", L"c"};
  EXPECT_EQ(QuizJoined(CVLMClient_YYSG::AnswerOrder(withNumber, 1, 5, 42)), L"42bRc");
  EXPECT_EQ(CVLMClient_YYSG::AnswersLine({L"R", L"a", L"b", L"c"}), L"1、R    2、a    3、b    4、c    ");
}

TEST_F(QuizPlay, AQuestionFillsTheStateStartsTheEffectAndCountsActivity42) {
  g.m_HeroCopyInfo.m_mapRecords[42].dwCounter[0] = 3;
  // Seed 1 alone gives R a c b, as the number 42 case below shows; right 4 then swaps R with the
  // fourth text, which makes b a c R.
  Offer(394, Question(7, 4, 1, 0));
  EXPECT_EQ(State().m_dwState, CVLMClient_YYSG::STATE_QUESTION_EFFECT);
  EXPECT_EQ(State().m_wstrQuestion, L"天下第一？");
  EXPECT_EQ(State().m_wstrAnswers, L"1、b    2、a    3、c    4、R    ");
  EXPECT_EQ(g.m_HeroCopyInfo.GetActivity(42)->dwCounter[0], 4u);
  // An id the table lacks keeps the question; number 42 shows "42".
  Offer(394, Question(99, 1, 1, 0));
  EXPECT_EQ(State().m_wstrQuestion, L"天下第一？");
  EXPECT_EQ(State().m_wstrAnswers, L"1、b    2、a    3、c    4、R    ");
  Offer(394, Question(7, 1, 1, 42));
  EXPECT_EQ(State().m_wstrAnswers, L"1、R    2、a    3、c    4、b    ") << "42 is not among them: no swap";
  // A message cut before its number is dropped.
  State().m_dwState = 0;
  std::vector<BYTE> cut = Question(7, 1, 1, 0);
  // Twenty bytes still hold the id, the right position and the seed, but end before the number at
  // 24. The state is cleared first so that an accepted message would show.
  cut.resize(20);
  Offer(394, cut);
  EXPECT_EQ(State().m_dwState, 0u);
}

TEST_F(QuizPlay, TheHostSpeaksAndGoesAndTheAnswerMarksOneZone) {
  std::vector<BYTE> say(4, 0);
  // A leading value of 0 with no text puts the state to waiting; a nonzero one followed by text
  // makes the host speak.
  Put32(say, 0, 0);
  Offer(542, say);
  EXPECT_EQ(State().m_dwState, CVLMClient_YYSG::STATE_WAIT);
  State().m_wstrQuestion = L"q";
  std::vector<BYTE> words(4, 0);
  Put32(words, 0, 77);
  // The text travels as UTF-16, low byte first, and ends with a zero unit. Going through char16_t
  // keeps the bytes the same whatever the size of wchar_t.
  for (char16_t c : std::u16string(u"<b>欢迎")) {
    words.push_back(static_cast<BYTE>(c & 0xFF));
    words.push_back(static_cast<BYTE>(c >> 8));
  }
  words.push_back(0);
  words.push_back(0);
  Offer(542, words);
  EXPECT_EQ(State().m_dwState, CVLMClient_YYSG::STATE_HOST);
  EXPECT_EQ(State().m_wstrHostText, L"<b>欢迎");
  EXPECT_TRUE(State().m_wstrQuestion.empty());
  // The state keeps the host's words as sent, while the window's markup has them escaped, so a
  // "<b>" in them is shown as text and not read as a tag.
  EXPECT_NE(MarkupOf(m_Stage.m_mapMarkup, 0).find(L"&lt;b&gt;欢迎"), std::wstring::npos);
  // The order of the cases matters, because the marker carries over: 0 and 5 leave it at 0 at
  // first, and after zone 3 the values 0 and 255 leave it at 3.
  struct Case {
    BYTE zone;
    BYTE marker;
  } cases[] = {{0, 0}, {5, 0}, {2, 2}, {3, 3}, {0, 3}, {255, 3}};
  for (const Case& c : cases) {
    std::vector<BYTE> answer(8, 0);
    answer[4] = c.zone;
    Offer(231, answer);
    EXPECT_EQ(m_Stage.m_byMarkerZone, c.marker) << int(c.zone);
  }
  Offer(240, {0, 0, 0, 0});
}

TEST_F(QuizPlay, TheStageTypesTenCharactersInASecondThenTheAnswersUntilTheEffectEnds) {
  m_Stage.Open();
  m_Stage.Open();
  EXPECT_EQ(m_Stage.m_vecZonePlays.size(), 4u) << "a second open makes no new plays";
  Offer(394, Question(8, 1, 1, 0));
  // Each step moves on by one state at most here, so the question effect and the answer effect
  // need a step each before typing begins.
  m_Stage.Step(0.05);  // no question effect row: it counts as ended
  EXPECT_EQ(State().m_dwState, CVLMClient_YYSG::STATE_ANSWER_EFFECT);
  m_Stage.Step(0.05);
  EXPECT_EQ(State().m_dwState, CVLMClient_YYSG::STATE_TYPING);
  for (DWORD n = 1; n <= 10; ++n) {
    // Slightly more than the tenth of a second a character takes, so each step types one. The
    // match includes the ">" and "<" around the prefix, otherwise a longer text would pass as
    // well.
    m_Stage.Step(0.11);
    EXPECT_EQ(m_Stage.m_dwTyped, n);
    EXPECT_NE(MarkupOf(m_Stage.m_mapMarkup, 0).find(L">" + std::wstring(L"0123456789").substr(0, n) + L"<"),
              std::wstring::npos)
        << n;
  }
  EXPECT_EQ(MarkupOf(m_Stage.m_mapMarkup, 1), L"");
  // The tenth character does not bring the answers by itself; they come with the step after it.
  m_Stage.Step(0.11);
  EXPECT_EQ(State().m_dwState, CVLMClient_YYSG::STATE_ANSWERS);
  EXPECT_NE(MarkupOf(m_Stage.m_mapMarkup, 1).find(L"1、x"), std::wstring::npos);
  EXPECT_NE(MarkupOf(m_Stage.m_mapMarkup, 0).find(L"0123456789"), std::wstring::npos) << "the question stays";
  EXPECT_TRUE(Shown(m_Stage, 1));
  m_Stage.Close();
  EXPECT_EQ(State().m_dwState, 0u);
  EXPECT_TRUE(m_Stage.m_vecZonePlays.empty());
  EXPECT_EQ(MarkupOf(m_Stage.m_mapMarkup, 0), L"");
  EXPECT_EQ(MarkupOf(m_Stage.m_mapMarkup, 1), L"");
  EXPECT_EQ(m_Stage.IsShow(), 0);
}

// The right position of the quiz window: the shared generator seeded with q + r, one die of
// 1-4, as the server draws it.
TEST_F(QuizPlay, TheQuizWindowPutsTheRightAnswerWhereTheSharedGeneratorSays) {
  struct Case {
    // The last case wraps: 8 + 0xFFFFFFF9 is 1 in 32 bits, so both sides must add as DWORD before
    // seeding.
    DWORD q, r;
  } cases[] = {{7, 0}, {7, 1}, {7, 1000}, {8, 0xFFFFFFF9u}};
  for (const Case& c : cases) {
    CRXKernel_Random server;
    server.Seed(static_cast<DWORD>(c.q + c.r));
    const DWORD expected = static_cast<DWORD>(server.Die(1, 4) - 1);
    // Stops the test before expected is used as an index into the four answers.
    ASSERT_LT(expected, 4u);
    EXPECT_EQ(CVLMClient_GUI_Answer::RightPosition(c.q, c.r), expected);
    EXPECT_EQ(CVLMClient_GUI_Answer::RightPosition(c.q, c.r), expected) << "the same twice";
    m_Answer.ShowQuestion(c.q, c.r, 1);
    EXPECT_EQ(m_Answer.m_dwRightPos, expected);
    const std::wstring right = c.q == 7 ? L"R" : L"x";
    EXPECT_EQ(m_Answer.m_vecAnswers[expected], right);
    // Texts 5 to 8 show the answers by position, so position 2 is text 7.
    EXPECT_NE(MarkupOf(m_Answer.m_mapMarkup, static_cast<WORD>(5 + expected)).find(L">" + right + L"<"),
              std::wstring::npos);
  }
}

TEST_F(QuizPlay, TheCountdownShowsItsDigitsAndTheAnswerGoesOnce) {
  EXPECT_EQ(MarkupOf(m_Answer.m_mapMarkup, 2), L"text6200");
  m_Answer.ShowQuestion(7, 55, 3);
  EXPECT_EQ(m_Answer.IsShow(), 1);
  // Question 3 of 20 leaves 17.
  EXPECT_EQ(MarkupOf(m_Answer.m_mapMarkup, 11), L"left 17");
  EXPECT_TRUE(Shown(m_Answer, 21));
  EXPECT_TRUE(Shown(m_Answer, 22));
  EXPECT_FALSE(Shown(m_Answer, 20));
  // Ten seconds take two images, 21 for the tens and 22 for the ones; a single digit uses image 20
  // alone. After 1.01 seconds 8.99 remain and 9 is shown, so the rest is rounded up.
  EXPECT_EQ(m_Answer.m_mapDigits[21], 1);
  EXPECT_EQ(m_Answer.m_mapDigits[22], 0);
  m_Answer.Tick(1.01);
  EXPECT_TRUE(Shown(m_Answer, 20));
  EXPECT_FALSE(Shown(m_Answer, 21));
  EXPECT_EQ(m_Answer.m_mapDigits[20], 9);
  m_Answer.m_dwSelected = 3;
  // 24 seconds in all, well past the end of the countdown, so a repeated send would be caught.
  for (int i = 0; i < 40; ++i) m_Answer.Tick(0.6);
  const auto sent = SentOfType(223);
  ASSERT_EQ(sent.size(), 1u) << "once per question, however many frames pass";
  EXPECT_EQ(sent[0].size(), 12u);
  // The selection counts from 1 and the message from 0, so 3 goes out as 2. The 55 after it is the
  // second argument of ShowQuestion.
  EXPECT_EQ(At<DWORD>(sent[0], 4), 2u);
  EXPECT_EQ(At<DWORD>(sent[0], 8), 55u);
  EXPECT_TRUE(Shown(m_Answer, 12));
  EXPECT_FALSE(Shown(m_Answer, 1));
  EXPECT_EQ(MarkupOf(m_Answer.m_mapMarkup, 12), m_Answer.m_dwRightPos == 2 ? L"text21301" : L"text21302");
  EXPECT_EQ(m_Answer.IsShow(), 1) << "questions are left";
  // A second question sends its own answer.
  m_Answer.ShowQuestion(8, 56, 4);
  // The count covers the whole test: one answer from each question.
  for (int i = 0; i < 40; ++i) m_Answer.Tick(0.6);
  EXPECT_EQ(SentOfType(223).size(), 2u);
}

TEST_F(QuizPlay, TheLastQuestionHidesTheWindowAndAMissingOneChangesNothing) {
  // 20 is the last question; 21 and 250 must also give 0 left and not wrap below zero.
  for (BYTE number : {20, 21, 250}) {
    m_Answer.ShowQuestion(7, 1, number);
    EXPECT_EQ(m_Answer.m_dwLeft, 0u) << int(number);
    for (int i = 0; i < 30; ++i) m_Answer.Tick(0.6);
    EXPECT_EQ(m_Answer.IsShow(), 0) << int(number);
  }
  m_Answer.ShowQuestion(7, 1, 5);
  const std::wstring before = MarkupOf(m_Answer.m_mapMarkup, 0);
  // Number 6 would leave 14, so the 15 below shows that an unknown id returns before the count is
  // touched.
  m_Answer.ShowQuestion(1234, 1, 6);
  EXPECT_EQ(MarkupOf(m_Answer.m_mapMarkup, 0), before);
  EXPECT_EQ(m_Answer.m_dwLeft, 15u);
}
