// The spirits and meridians of the scripted world. Just after the first map entry the hero's spirits
// go out (308: 500 soul stones; a blue spirit of column 1 in bag slot 0, a purple spirit of
// column 2 in bag slot 1, and a purple one worn in row 0, column 2, the same in each soul) and its meridians (380:
// three souls alike, thirteen meridians opened at levels 1-3). The moves (240, 241, 242) are
// answered by their swaps (305, 306); a re-roll (237) draws new values for the positions
// it names and costs soul stones (301, 303, 300); an activation (238) opens the next
// position (301, 300); a purchase (233) puts the spirit into the first free bag slot (307);
// a sale (239) empties the slot. A meridian refine (427 with 10 free or 11 paid) turns the
// four edge colours on (409); another choice is refused (671 code 0). A swap (414) is kept.
#include <cstring>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

constexpr size_t kRecord = 12;
constexpr uint32_t kStones = 500;

struct SpiritRecord {
  uint8_t bytes[kRecord] = {};
  uint16_t Id() const { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
  uint16_t Value(int p) const { return static_cast<uint16_t>(bytes[6 + 2 * p] | bytes[7 + 2 * p] << 8); }
  void SetValue(int p, uint16_t v) {
    bytes[6 + 2 * p] = static_cast<uint8_t>(v & 0xff);
    bytes[7 + 2 * p] = static_cast<uint8_t>(v >> 8);
  }
  static SpiritRecord Make(uint16_t id, std::initializer_list<std::pair<uint8_t, uint16_t>> attrs) {
    SpiritRecord r;
    r.bytes[0] = static_cast<uint8_t>(id & 0xff);
    r.bytes[1] = static_cast<uint8_t>(id >> 8);
    int p = 0;
    for (const auto& a : attrs) {
      r.bytes[2 + p] = a.first;
      r.SetValue(p, a.second);
      ++p;
    }
    return r;
  }
};

void AppendRecord(Bytes& b, const SpiritRecord& r) {
  for (uint8_t by : r.bytes) Append8(b, by);
}

class Spirits : public WorldFeature {
public:
  const char* Name() const override { return "spirits"; }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_bSent = false;
    m_bEntered = false;
    for (auto& r : m_Bag) r = SpiritRecord();
    for (auto& row : m_Grid)
      for (auto& r : row) r = SpiritRecord();
    // The generated table's spirit types: 1 blue of column 1, 2 purple of column 2.
    m_Bag[0] = SpiritRecord::Make(1, {{1, 12}});
    m_Bag[1] = SpiritRecord::Make(2, {{1, 8}, {2, 16}});
    m_Grid[0][2] = SpiritRecord::Make(2, {{1, 6}, {2, 14}, {0, 22}});
    m_dwStones = kStones;
    m_dwRolls = 0;
    m_dwRefines = 0;
    m_byFreeUsed = 0;
    for (uint8_t n = 0; n < 13; ++n) {
      m_Meridians[n][0] = static_cast<uint8_t>(1 + n % 3);
      for (uint8_t e = 0; e < 4; ++e) m_Meridians[n][1 + e] = static_cast<uint8_t>(1 + (n + e) % 6);
    }
  }
  std::vector<uint16_t> Requests() const override { return {233, 237, 238, 239, 240, 241, 242, 414, 427}; }
  // The records go out on the world's first tick after the entry, once the hero's souls
  // (which carry an empty worn grid) have been sent.
  void OnEnterMap(World& world, uint32_t, double) override {
    (void)world;
    m_bEntered = true;
  }
  bool Step(World& world, double) override {
    if (m_bSent || !m_bEntered) return false;
    m_bSent = true;
    SendRecords(world);
    return false;
  }
  void SendRecords(World& world) {
    Bytes spirits;
    Append32(spirits, m_dwStones);
    uint8_t bagCount = 0;
    for (const auto& r : m_Bag) bagCount = static_cast<uint8_t>(bagCount + (r.Id() != 0 ? 1 : 0));
    Append8(spirits, bagCount);
    for (uint8_t soul = 0; soul < 3; ++soul)
      for (uint8_t row = 0; row < 10; ++row) {
        uint8_t n = 0;
        for (const auto& r : m_Grid[row]) n = static_cast<uint8_t>(n + (r.Id() != 0 ? 1 : 0));
        Append8(spirits, n);
      }
    for (uint8_t slot = 0; slot < 16; ++slot) {
      if (m_Bag[slot].Id() == 0) continue;
      Append8(spirits, slot);
      Append8(spirits, 0);
      AppendRecord(spirits, m_Bag[slot]);
    }
    // Every soul wears the same grid, so whichever soul is active shows it.
    for (uint8_t soul = 0; soul < 3; ++soul)
      for (uint8_t row = 0; row < 10; ++row)
        for (uint8_t col = 0; col < 6; ++col) {
          if (m_Grid[row][col].Id() == 0) continue;
          Append8(spirits, col);
          Append8(spirits, 0);
          AppendRecord(spirits, m_Grid[row][col]);
        }
    world.Send(GameServer::Message(308, spirits));
    Bytes meridians;
    Append8(meridians, 3);
    for (uint8_t soul = 0; soul < 3; ++soul)
      for (const auto& m : m_Meridians)
        for (uint8_t by : m) Append8(meridians, by);
    world.Send(GameServer::Message(380, meridians));
    world.Say("world: the hero's spirits (308, " + std::to_string(m_dwStones) + " soul stones) and meridians (380)");
  }
  void OnRequest(World& world, const GameMessage& msg, double) override {
    auto at = [&msg](size_t i) -> uint8_t { return i < msg.bytes.size() ? msg.bytes[i] : 0; };
    switch (msg.type) {
      case 240: {
        const uint8_t a = at(4), b = at(5);
        if (a >= 16 || b >= 16) return;
        std::swap(m_Bag[a], m_Bag[b]);
        world.Send(GameServer::Message(305, Bytes{a, b}));
        world.Say("world: spirit bag slots " + std::to_string(a) + " and " + std::to_string(b) + " swapped (305)");
        return;
      }
      case 241:
      case 242: {
        const uint8_t row = msg.type == 241 ? at(4) : at(5);
        const uint8_t slot = msg.type == 241 ? at(6) : at(4);
        const uint8_t col = msg.type == 241 ? at(5) : static_cast<uint8_t>(m_Bag[slot < 16 ? slot : 0].Id() % 6);
        if (row >= 10 || col >= 6 || slot >= 16) return;
        std::swap(m_Grid[row][col], m_Bag[slot]);
        world.Send(GameServer::Message(306, Bytes{row, col, slot}));
        world.Say("world: spirit worn or taken off: row " + std::to_string(row) + ", column " + std::to_string(col) +
                  ", bag slot " + std::to_string(slot) + " (306)");
        return;
      }
      case 237:
      case 238: {
        const uint8_t row = at(6), col = at(7);
        if (row >= 10 || col >= 6 || m_Grid[row][col].Id() == 0) return;
        SpiritRecord& r = m_Grid[row][col];
        uint32_t cost = 0;
        if (msg.type == 237) {
          int locked = 0;
          for (int p = 0; p < 3; ++p) {
            if (r.Value(p) == 0) continue;
            if (at(8 + p) == 0) {
              ++locked;
              continue;
            }
            r.SetValue(p, static_cast<uint16_t>(1 + (r.Value(p) * 7 + 3 + m_dwRolls) % 30));
          }
          ++m_dwRolls;
          cost = at(11) == 0 ? 10u * static_cast<uint32_t>(locked + 1) : 0u;
        } else {
          const uint8_t p = at(8);
          if (p < 3 && r.Value(p) == 0) {
            r.bytes[2 + p] = p;
            r.SetValue(p, 5);
          }
        }
        Bytes changed{row, col};
        AppendRecord(changed, r);
        world.Send(GameServer::Message(301, changed));
        if (cost != 0 && cost <= m_dwStones) {
          m_dwStones -= cost;
          Bytes paid;
          Append32(paid, cost);
          world.Send(GameServer::Message(303, paid));
        }
        world.Send(GameServer::Message(300, Bytes{0}));
        world.Say(std::string(msg.type == 237 ? "world: spirit re-rolled" : "world: spirit position activated") +
                  " (301, 300)");
        return;
      }
      case 233: {
        const uint16_t id = static_cast<uint16_t>(at(4) | at(5) << 8);
        for (uint8_t slot = 0; slot < 16; ++slot) {
          if (m_Bag[slot].Id() != 0) continue;
          m_Bag[slot] = SpiritRecord::Make(id, {{1, 10}});
          Bytes bought{slot};
          AppendRecord(bought, m_Bag[slot]);
          world.Send(GameServer::Message(307, bought));
          world.Say("world: spirit " + std::to_string(id) + " bought into bag slot " + std::to_string(slot) + " (307)");
          return;
        }
        return;
      }
      case 239: {
        const uint8_t slot = at(6);
        if (slot < 16) m_Bag[slot] = SpiritRecord();
        world.Say("world: spirit of bag slot " + std::to_string(slot) + " sold");
        return;
      }
      case 414: {
        const uint8_t a = at(4), b = at(5);
        if (a < 13 && b < 13) std::swap(m_Meridians[a], m_Meridians[b]);
        world.Say("world: meridians " + std::to_string(a) + " and " + std::to_string(b) + " swapped");
        return;
      }
      case 427: {
        const uint8_t m = at(4), choice = at(5);
        if (m >= 13 || (choice != 10 && choice != 11)) {
          world.Send(GameServer::Message(671, Bytes{0}));
          world.Say("world: meridian refine refused (671)");
          return;
        }
        ++m_dwRefines;
        if (choice == 10) ++m_byFreeUsed;
        // Edge e of meridian m after the r-th refine: colour 1 + (r + e + m) % 6.
        for (uint8_t e = 0; e < 4; ++e)
          m_Meridians[m][1 + e] = static_cast<uint8_t>(1 + (m_dwRefines + e + m) % 6);
        Bytes result{m, m_byFreeUsed};
        for (uint8_t by : m_Meridians[m]) Append8(result, by);
        world.Send(GameServer::Message(409, result));
        world.Say("world: meridian " + std::to_string(m) + " refined (409)");
        return;
      }
      default: return;
    }
  }

private:
  bool m_bSent = false;
  bool m_bEntered = false;
  SpiritRecord m_Bag[16];
  SpiritRecord m_Grid[10][6];
  uint32_t m_dwStones = kStones;
  uint32_t m_dwRolls = 0;
  uint32_t m_dwRefines = 0;
  uint8_t m_byFreeUsed = 0;
  uint8_t m_Meridians[13][5] = {};
};

}  // namespace

std::unique_ptr<WorldFeature> MakeSpiritsFeature() { return std::make_unique<Spirits>(); }

}  // namespace tzt
