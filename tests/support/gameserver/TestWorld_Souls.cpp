// Souls and elixirs in the scripted world. The role starts with one soul.
//   387 (u32 soul type): the second soul is activated (264 with the type), the bag gains
//       three strengthening stones (612000) and two elixirs (319001) to try it with and the
//       role 100 silver taels (money type 1, 693 code 55) to pay the strengthening; refused
//       once the role has two.
//   273 (u8 soul, u32 type): the class of an existing soul changes (357).
//   277 (u8 soul): the switch to an existing soul other than the active one (716; else 433
//       result 2).
//   272 (soul, attribute, level, five bag slots, five serials; 32 bytes): each named bag slot
//       that holds an item gives one stone up; with at least one the attribute rises a level
//       (354) and the taels pay the generated tables' cost (10 x (level + 1)), without one the
//       level stays (353); after the answer the emptied bag slots go (95). Indexes past the
//       soul records are refused.
//   300 (u8 type): the advance; grades 1-5 of the type full (20) merge into grade 6 (459
//       result 0), otherwise 459 result 1.
//   270 (u8 type): today's free elixir: the first grade below its size gains one (348 type,
//       grade index); a second one the same day is refused (347 result 1).
//   64 (u32 elixir type): an elixir of the bag is taken (one of its slot used up, 72, and 64
//       with the type back).
#include <array>
#include <vector>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class Souls : public WorldFeature {
public:
  static constexpr uint32_t kStone = 612000;
  static constexpr uint32_t kElixir = 319001;
  static constexpr uint8_t kGradeSizes[6] = {2, 3, 4, 5, 6, 7};
  static constexpr uint8_t kTaelsCode = 55;  // 693 code of money type 1
  static constexpr uint32_t kTaels = 100;

  const char* Name() const override { return "souls"; }
  std::vector<uint16_t> Requests() const override { return {64, 270, 272, 273, 277, 300, 387}; }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_byCount = 1;
    m_byActive = 0;
    m_bGiven = false;
    m_bFreeTaken = false;
    m_dwTaels = 0;
    for (auto& levels : m_Levels) levels.fill(0);
    for (auto& counts : m_Counts) counts.fill(0);
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    (void)now;
    switch (msg.type) {
      case 387: OnActivate(world, msg); break;
      case 273: OnChange(world, msg); break;
      case 277: OnSwitch(world, msg); break;
      case 272: OnEnhance(world, msg); break;
      case 300: OnAdvance(world, msg); break;
      case 270: OnFreeTake(world, msg); break;
      case 64: OnTake(world, msg); break;
      default: break;
    }
  }

private:
  static uint32_t U32At(const GameMessage& msg, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8At(msg, at + i)) << (8 * i);
    return v;
  }
  static bool Short(World& world, const GameMessage& msg, size_t size, const char* what) {
    if (msg.bytes.size() >= size) return false;
    world.Say(std::string("world: ") + what + " refused: " + std::to_string(msg.bytes.size()) + " bytes");
    return true;
  }
  void OnActivate(World& world, const GameMessage& msg) {
    if (Short(world, msg, 8, "soul activation 387")) return;
    const uint32_t type = U32At(msg, 4);
    if (m_byCount >= 2) {
      world.Say("world: soul activation 387 refused: the role has its second soul");
      return;
    }
    m_byCount = 2;
    Bytes body;
    Append32(body, type);
    world.Send(GameServer::Message(264, body));
    world.Say("world: soul activation 387: soul 2 of type " + std::to_string(type) + " (264)");
    if (!m_bGiven) {
      m_bGiven = true;
      for (int i = 0; i < 3; ++i) world.PutInBag(kStone, 1, 0);
      world.PutInBag(kElixir, 2, 0);
      m_dwTaels = kTaels;
      world.Send(HeroAttr(world.Role(), kTaelsCode, m_dwTaels));
      world.Say("world: the bag holds three strengthening stones and two elixirs; 100 taels");
    }
  }
  void OnChange(World& world, const GameMessage& msg) {
    if (Short(world, msg, 9, "soul change 273")) return;
    const uint8_t soul = U8At(msg, 4);
    const uint32_t type = U32At(msg, 5);
    if (soul >= m_byCount) {
      world.Say("world: soul change 273 refused: no soul " + std::to_string(soul));
      return;
    }
    Bytes body{soul};
    Append32(body, type);
    world.Send(GameServer::Message(357, body));
    world.Say("world: soul change 273: soul " + std::to_string(soul) + " is of type " + std::to_string(type) + " (357)");
  }
  void OnSwitch(World& world, const GameMessage& msg) {
    if (Short(world, msg, 5, "soul switch 277")) return;
    const uint8_t soul = U8At(msg, 4);
    if (soul >= m_byCount || soul == m_byActive) {
      Bytes body{2};
      Append32(body, 0);
      world.Send(GameServer::Message(433, body));
      world.Say("world: soul switch 277 to " + std::to_string(soul) + " refused (433 result 2)");
      return;
    }
    m_byActive = soul;
    world.Send(GameServer::Message(716, Bytes{soul}));
    world.Say("world: soul switch 277: soul " + std::to_string(soul) + " is active (716)");
  }
  void OnEnhance(World& world, const GameMessage& msg) {
    if (Short(world, msg, 32, "strengthening 272")) return;
    const uint8_t soul = U8At(msg, 4), attr = U8At(msg, 5), level = U8At(msg, 6);
    if (soul >= m_byCount || attr >= 9 || level >= 5 || m_Levels[soul][attr] != level) {
      world.Say("world: strengthening 272 refused: soul " + std::to_string(soul) + " attribute " +
                std::to_string(attr) + " level " + std::to_string(level));
      return;
    }
    int stones = 0;
    std::vector<uint8_t> emptied;
    for (size_t i = 0; i < 5; ++i) {
      const uint8_t slot = U8At(msg, 7 + i);
      if (slot == 255 || !world.TakeFromBag(slot)) continue;
      ++stones;
      if (world.Hero().bag.count(slot) == 0) emptied.push_back(slot);
    }
    const bool done = stones > 0;
    if (done) {
      ++m_Levels[soul][attr];
      const uint32_t cost = 10u * (level + 1u);
      m_dwTaels = m_dwTaels > cost ? m_dwTaels - cost : 0;
      world.Send(HeroAttr(world.Role(), kTaelsCode, m_dwTaels));
    }
    world.Send(GameServer::Message(done ? 354 : 353, Bytes{soul, attr, m_Levels[soul][attr]}));
    // After the answer (which empties the window's slots) the used stones leave the bag (95).
    for (uint8_t slot : emptied) world.Send(GameServer::Message(95, Bytes{slot, 0}));
    world.Say("world: strengthening 272 of soul " + std::to_string(soul) + " attribute " + std::to_string(attr) + " with " +
              std::to_string(stones) + " stones: level " + std::to_string(m_Levels[soul][attr]) +
              (done ? " (354)" : " (353)"));
  }
  void OnAdvance(World& world, const GameMessage& msg) {
    if (Short(world, msg, 5, "advance 300")) return;
    const uint8_t type = U8At(msg, 4);
    if (type >= 5) return;
    int sum = 0;
    for (int g = 0; g < 5; ++g) sum += m_Counts[type][g];
    if (sum != 20) {
      world.Send(GameServer::Message(459, Bytes{1, type}));
      world.Say("world: advance 300 of type " + std::to_string(type) + " refused (459 result 1)");
      return;
    }
    for (int g = 0; g < 5; ++g) m_Counts[type][g] = 0;
    ++m_Counts[type][5];
    world.Send(GameServer::Message(459, Bytes{0, type}));
    world.Say("world: advance 300 of type " + std::to_string(type) + " (459 result 0)");
  }
  void OnFreeTake(World& world, const GameMessage& msg) {
    if (Short(world, msg, 5, "free elixir 270")) return;
    const uint8_t type = U8At(msg, 4);
    if (type >= 5) return;
    int grade = -1;
    for (int g = 0; g < 5 && grade < 0; ++g)
      if (m_Counts[type][g] < kGradeSizes[g]) grade = g;
    if (m_bFreeTaken || grade < 0) {
      world.Send(GameServer::Message(347, Bytes{0, static_cast<uint8_t>(m_bFreeTaken ? 1 : 2)}));
      world.Say("world: free elixir 270 refused (347)");
      return;
    }
    m_bFreeTaken = true;
    ++m_Counts[type][grade];
    world.Send(GameServer::Message(348, Bytes{type, static_cast<uint8_t>(grade)}));
    world.Say("world: free elixir 270 of type " + std::to_string(type) + " grade " + std::to_string(grade + 1) + " (348)");
  }
  void OnTake(World& world, const GameMessage& msg) {
    if (Short(world, msg, 8, "elixir 64")) return;
    const uint32_t type = U32At(msg, 4);
    for (const auto& entry : world.Hero().bag) {
      if (entry.second.typeId != type) continue;
      const uint8_t slot = entry.first;
      world.TakeFromBag(slot);
      world.Send(GameServer::Message(72, Bytes{2, slot, 0}));  // one of the bag slot used
      Bytes body;
      Append32(body, type);
      world.Send(GameServer::Message(64, body));
      world.Say("world: elixir 64 of type " + std::to_string(type) + " taken (64)");
      return;
    }
    world.Say("world: elixir 64 refused: no " + std::to_string(type) + " in the bag");
  }

  uint8_t m_byCount = 1;
  uint8_t m_byActive = 0;
  bool m_bGiven = false;
  bool m_bFreeTaken = false;
  uint32_t m_dwTaels = 0;
  std::array<std::array<uint8_t, 9>, 3> m_Levels{};
  std::array<std::array<uint8_t, 6>, 5> m_Counts{};
};

}  // namespace

std::unique_ptr<WorldFeature> MakeSoulsFeature() { return std::make_unique<Souls>(); }

}  // namespace tzt
