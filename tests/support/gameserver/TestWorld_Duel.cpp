// The ranked duel, the stage course and the tower of the scripted world. The hero is ranked
// 50th on entering the world (563, with 3 tries (706) and no cooldown (615)). Asking for the
// duel state (429) answers the rank, a log of one line (429), the five opponents (578), the
// tries and the cooldown. A challenge (313) of a listed opponent sends the opponent's look
// (697) and a won fight (700) with 60 % of the hero's HP left, which the client replays in the
// arena (the question box of a challenge button sends 361 with the same id); 313 of the
// passer-by (the player menu's observe entry) answers its equipment answer (449). The course: each roll request (349) moves the walker by the next die (410, status 1),
// a lap passed past square 20. The tower: entering (236) climbs one floor (310 the first
// time, 299 after), up to 140.
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

void DuelName10(Bytes& b, const std::u16string& name) {
  for (size_t i = 0; i < 10; ++i) {
    const char16_t c = i < name.size() ? name[i] : 0;
    Append8(b, static_cast<uint8_t>(c & 0xff));
    Append8(b, static_cast<uint8_t>(c >> 8));
  }
}

class Duel : public WorldFeature {
public:
  static constexpr uint32_t kRank = 50;
  static constexpr uint32_t kFirstOpponent = 910001;

  const char* Name() const override { return "duel"; }
  std::vector<uint16_t> Requests() const override { return {429, 313, 361, 349, 236}; }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_dwRank = kRank;
    m_dwTries = 3;
    m_byPosition = 1;
    m_byStage = 1;
    m_byAttempts = 0;
    m_nDie = 0;
    m_byCounter = 0;
    m_byBest = 0;
  }
  void OnEnterMap(World& world, uint32_t map, double now) override {
    (void)map;
    (void)now;
    SendState(world);
    SendCourse(world, 0);
    Bytes tower;
    Append8(tower, 0);
    Append8(tower, m_byCounter);
    world.Send(GameServer::Message(297, tower));
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    (void)now;
    switch (msg.type) {
      case 429: {
        SendState(world);
        Bytes log;
        Append32(log, 1);
        Append32(log, 0);
        DuelName10(log, u"挑战者");
        Append32(log, 0);
        Append8(log, 3);
        world.Send(GameServer::Message(429, log));
        Bytes list;
        Append32(list, 5);
        for (uint32_t i = 0; i < 5; ++i) {
          Append32(list, kFirstOpponent + i);
          Append32(list, i % 2 == 0 ? World::kHeroType : World::kPasserbyType);
          Append32(list, 20 + i);
          Append32(list, kRank - 1 - i);
          Append32(list, 0);
          DuelName10(list, std::u16string(u"对手") + static_cast<char16_t>(u'一' + i));
        }
        world.Send(GameServer::Message(578, list));
        world.Say("world: the duel state (563, 429, 578, 706, 615)");
        return;
      }
      case 313:
      case 361: {  // the name link, or the question box of a challenge button
        const uint32_t target = msg.bytes.size() >= 8 ? GameServer::U32At(msg, 4) : 0;
        if (msg.type == 313 && target == World::kPasserby) {  // the menu's observe entry
          if (!world.PasserbyHere()) {
            world.Say("world: observe 313 of the passer-by refused: not near");
            return;
          }
          world.Send(GameServer::Message(449, PasserbyEquipmentAnswer()));
          world.Say("world: observe 313 of the passer-by: its equipment (449)");
          return;
        }
        if (target < kFirstOpponent || target >= kFirstOpponent + 5 || m_dwTries == 0) {
          world.Send(GameServer::Message(526, Bytes{1}));
          return;
        }
        Bytes look;
        Append32(look, target);
        Append8(look, 0);
        Append8(look, 0);
        Append32(look, 1);
        // One worn item: a weapon look of the opponent (43 bytes, slot 11).
        Bytes item(43, 0);
        const uint32_t id = 77001, type = 500001;
        for (int k = 0; k < 4; ++k) {
          item[k] = static_cast<uint8_t>(id >> (8 * k));
          item[8 + k] = static_cast<uint8_t>(type >> (8 * k));
        }
        item[13] = 11;
        item[16] = 1;
        look.insert(look.end(), item.begin(), item.end());
        world.Send(GameServer::Message(697, look));
        m_dwTries -= 1;
        Bytes fight;
        Append32(fight, 0);
        Append8(fight, 1);  // won
        Append32(fight, 30);
        Append32(fight, 1000);
        Append32(fight, 600);
        Append32(fight, 900);
        Append32(fight, 0);
        world.Send(GameServer::Message(700, fight));
        world.Say("world: a duel won (697, 700)");
        return;
      }
      case 349: {
        static const uint8_t dice[] = {3, 5, 2, 6, 4, 1};
        const uint8_t die = dice[m_nDie % 6];
        m_nDie += 1;
        unsigned next = m_byPosition + die;
        if (next > 20) {
          next = 1;
          m_byStage = static_cast<uint8_t>(m_byStage + 1);
        }
        m_byPosition = static_cast<uint8_t>(next);
        m_byAttempts = static_cast<uint8_t>(m_byAttempts + 1);
        SendCourse(world, 1);
        world.Say("world: the walker on square " + std::to_string(m_byPosition) + " (410)");
        return;
      }
      case 236: {
        if (m_byCounter >= 140) return;
        const bool first = m_byCounter == 0;
        m_byCounter = static_cast<uint8_t>(m_byCounter + 1);
        if (m_byCounter > m_byBest) m_byBest = m_byCounter;
        if (first) {
          world.Send(GameServer::Message(310, Bytes{m_byCounter}));
        } else {
          world.Send(GameServer::Message(299, Bytes{m_byCounter, m_byBest}));
        }
        world.Say("world: the tower climbed to " + std::to_string(m_byCounter));
        return;
      }
      default: return;
    }
  }

private:
  void SendState(World& world) {
    Bytes rank;
    Append32(rank, m_dwRank);
    world.Send(GameServer::Message(563, rank));
    Bytes tries;
    Append32(tries, m_dwTries);
    world.Send(GameServer::Message(706, tries));
    Bytes cooldown;
    Append32(cooldown, 0);
    world.Send(GameServer::Message(615, cooldown));
  }
  // The course state with the next die and a result kind.
  void SendCourse(World& world, uint8_t status) {
    static const uint8_t dice[] = {3, 5, 2, 6, 4, 1};
    Bytes b;
    Append8(b, m_byAttempts);
    Append8(b, m_byStage);
    Append8(b, m_byPosition);
    Append8(b, dice[m_nDie % 6]);
    Append8(b, status);
    Append32(b, 0);
    world.Send(GameServer::Message(410, b));
  }

  uint32_t m_dwRank = kRank;
  uint32_t m_dwTries = 3;
  uint8_t m_byPosition = 1;
  uint8_t m_byStage = 1;
  uint8_t m_byAttempts = 0;
  unsigned m_nDie = 0;
  uint8_t m_byCounter = 0;
  uint8_t m_byBest = 0;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeDuelFeature() { return std::make_unique<Duel>(); }

}  // namespace tzt
