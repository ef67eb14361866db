// Quizzes, dice and the decisive battle, by chat phrases. "智力问答" runs quiz 42: the
// activity record (650) opens the quiz stage, the host speaks at the talk NPC (542), leaves
// (542 with NPC 0), question 1 follows (394: right position 2, seed 7) and the answer zone 2
// is marked (231); quiz 42 ends six seconds later (411). "押宝" starts a dice-guessing game (508: die 1 known as 3, die 2 hidden);
// each ask (75) lands the next die (75). "答题" sends a short round of the quiz window: the
// last two questions of twenty (278 with numbers 19 and 20), the second a second after the
// answer (223) to the first; after question 20 the window closes by itself. "决战" (and the battle window's own
// request, 231) answers with the winners (293: the first place taken, the others empty). An
// offer on a die (249) wins it (316).
#include <string>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class Quiz : public WorldFeature {
public:
  static constexpr uint8_t kQuizActivity = 42;
  static constexpr uint32_t kQuestion = 1;
  static constexpr uint32_t kWindowQuestion = 3;
  static constexpr uint32_t kTag = 11;
  static constexpr uint8_t kFirstNumber = 19;  // the round's first question number
  static constexpr uint8_t kLastNumber = 20;

  const char* Name() const override { return "quiz"; }
  std::vector<uint16_t> Requests() const override { return {57, 75, 223, 231, 248, 249}; }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_dHostGone = m_dQuestion = m_dAnswer = m_dNext = m_dEnd = -1.0;
    m_nNextDie = 0;
    m_byNumber = 0;
  }
  bool OnHeroSays(World& world, const std::u16string& text, double now) override {
    if (text.find(u"智力问答") != std::u16string::npos) {
      StartQuiz(world, now);
      return true;
    }
    if (text.find(u"押宝") != std::u16string::npos) {
      Bytes b;
      Append32(b, 3);
      Append32(b, 0xFFFFFFFFu);
      world.Send(GameServer::Message(508, b));
      m_nNextDie = 2;
      world.Say("world: a dice-guessing game starts, die 1 shows 3, die 2 hidden (508)");
      return true;
    }
    if (text.find(u"答题") != std::u16string::npos) {
      m_byNumber = kFirstNumber;
      WindowQuestion(world);
      return true;
    }
    if (text.find(u"决战") != std::u16string::npos) {
      Winners(world);
      return true;
    }
    return false;
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    switch (msg.type) {
      case 75: {
        if (m_nNextDie < 1 || m_nNextDie > 3) return;
        Bytes b;
        Append32(b, static_cast<uint32_t>(m_nNextDie));
        const uint32_t face = m_nNextDie == 2 ? 5 : 2;
        Append8(b, static_cast<uint8_t>(face));
        Append8(b, 0);
        world.Send(GameServer::Message(75, b));
        world.Say("world: die " + std::to_string(m_nNextDie) + " lands on " + std::to_string(face) + " (75)");
        ++m_nNextDie;
        return;
      }
      case 57: world.Say("world: the dice-guessing game is closed (57)"); return;
      case 223:
        world.Say("world: quiz answer " + std::to_string(U8At(msg, 4)) + " for question " +
                  std::to_string(m_byNumber) + " (223)");
        if (m_byNumber >= kFirstNumber && m_byNumber < kLastNumber) m_dNext = now + 1.0;
        return;
      case 231: Winners(world); return;
      case 248: world.Say("world: a throw of the dice (248)"); return;
      case 249: {
        const uint8_t die = U8At(msg, 9);
        world.Send(GameServer::Message(316, Bytes{die}));
        world.Say("world: the offer on die " + std::to_string(die) + " wins it (316)");
        return;
      }
      default: return;
    }
  }
  bool Step(World& world, double now) override {
    if (m_dHostGone >= 0.0 && now >= m_dHostGone) {
      m_dHostGone = -1.0;
      Bytes b;
      Append32(b, 0);
      AppendText(b, u"请作答");
      world.Send(GameServer::Message(542, b));
    }
    if (m_dQuestion >= 0.0 && now >= m_dQuestion) {
      m_dQuestion = -1.0;
      Bytes b;
      for (uint32_t v : {kQuestion, 0u, 0u, 2u, 7u, 0u, 0u}) Append32(b, v);
      world.Send(GameServer::Message(394, b));
      m_dAnswer = now + 8.0;
      world.Say("world: quiz question 1, the right answer in zone 2 (394)");
    }
    if (m_dAnswer >= 0.0 && now >= m_dAnswer) {
      m_dAnswer = -1.0;
      Bytes b;
      Append32(b, 0);
      Append8(b, 2);
      Append8(b, 0);
      Append8(b, 0);
      Append8(b, 0);
      world.Send(GameServer::Message(231, b));
      world.Say("world: the quiz's answer zone 2 is marked (231)");
      m_dEnd = now + 6.0;
    }
    if (m_dEnd >= 0.0 && now >= m_dEnd) {
      m_dEnd = -1.0;
      world.Send(GameServer::Message(411, Bytes{kQuizActivity}));
      world.Say("world: quiz 42 ended (411)");
    }
    if (m_dNext >= 0.0 && now >= m_dNext) {
      m_dNext = -1.0;
      ++m_byNumber;
      WindowQuestion(world);
    }
    return false;
  }

private:
  void StartQuiz(World& world, double now) {
    Bytes record{kQuizActivity};
    const double seconds = 600.0;
    const uint8_t* time = reinterpret_cast<const uint8_t*>(&seconds);
    record.insert(record.end(), time, time + sizeof seconds);
    for (int i = 0; i < 4; ++i) Append32(record, 0);
    world.Send(GameServer::Message(650, record));
    Bytes say;
    Append32(say, World::kTalker);
    AppendText(say, u"欢迎参加智力大考验！请站到正确答案的区域里。");
    world.Send(GameServer::Message(542, say));
    m_dEnd = -1.0;
    m_dHostGone = now + 3.0;
    m_dQuestion = now + 3.5;
    world.Say("world: quiz 42 starts, the host speaks (650, 542)");
  }
  void WindowQuestion(World& world) {
    Bytes b;
    Append32(b, kWindowQuestion + m_byNumber - kFirstNumber);
    Append32(b, kTag + m_byNumber);
    Append8(b, m_byNumber);
    world.Send(GameServer::Message(278, b));
    world.Say("world: quiz window question " + std::to_string(m_byNumber) + " (278)");
  }
  static void Name(Bytes& b, const std::u16string& s) {
    Append8(b, static_cast<uint8_t>(s.size()));
    for (char16_t c : s) {
      Append8(b, static_cast<uint8_t>(c & 0xFF));
      Append8(b, static_cast<uint8_t>(c >> 8));
    }
  }
  static void Winners(World& world) {
    Bytes b{1};
    Append32(b, 800100);
    Append32(b, World::kHeroType);
    Append8(b, 12);
    Append8(b, 60);
    Name(b, u"天下无双");
    Name(b, u"青龙");
    for (int e = 0; e < 5; ++e) {
      Append32(b, 0);
      Append8(b, 0);
    }
    world.Send(GameServer::Message(293, b));
    world.Say("world: the decisive battle's winners: one winner, two empty places (293)");
  }

  double m_dHostGone = -1.0, m_dQuestion = -1.0, m_dAnswer = -1.0, m_dNext = -1.0, m_dEnd = -1.0;
  int m_nNextDie = 0;
  uint8_t m_byNumber = 0;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeQuizFeature() { return std::make_unique<Quiz>(); }

}  // namespace tzt
