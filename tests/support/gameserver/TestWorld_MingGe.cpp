// The fate stars of the scripted world. On entering the world the role has 500 true-qi (693
// code 46), 150 achievement points (42) and 1000 ingots (57), twelve open bag places (341),
// two worn slots (11) and its stars (366): five in the bag (two level-1 stars of one kind, the
// level-10 star 11 that is reborn into 57, the experience star 111 and a blue star) and two
// worn ones. The hunting data (346) has hunters 0 and 1 active (710). A hunt (318) costs its
// hunter's true-qi and finds, by turns, a star (meeting the next hunter the first time) and a
// junk result (421). Picks (119), sales (22, paid in true-qi), moves and merges (100; 554 when
// refused), discards (110 -> 105, 85 -> 85), slot unlocks (11), exchanges (332 -> 472) and the
// summon of the fourth hunter (279 -> 440) are answered as the client's rules expect. Other
// features hand stars into the bag through World::PutFateStar (414).
#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

// Writes the low byte first, so 300 goes out as 2c 01; U16Of reads the same order back.
void AppendU16(Bytes& b, uint16_t v) {
  Append8(b, static_cast<uint8_t>(v & 0xff));
  Append8(b, static_cast<uint8_t>(v >> 8));
}

uint16_t U16Of(const GameMessage& msg, size_t at) {
  return static_cast<uint16_t>(U8At(msg, at) | (U8At(msg, at + 1) << 8));
}

// OnRoleChosen must have run before a request, a map entry or a star put is served: it gives m_Bag
// and m_Worn their sizes, and the methods index into them without creating places.
class FateStars : public WorldFeature {
public:
  static constexpr uint8_t kZhenQiCode = 46, kChengJiuCode = 42, kIngotCode = 57;
  // Only the first 12 of the 20 places in m_Bag count as open: picks, puts and moves stay below
  // this bound, while a discard or an exchange accepts any of the 20.
  static constexpr uint8_t kBagOpen = 12;
  // kJunk marks a hunt result that can be sold but not picked; it lies outside the types 2 to 4
  // that a hunt gives as stars.
  static constexpr uint16_t kRebirthFrom = 11, kRebirthTo = 57, kJunk = 65535;
  // Type 0 means an empty place, so a default Star both clears a place and marks it free for the
  // searches.
  struct Star {
    uint16_t type = 0;
    uint32_t exp = 0;
  };

  const char* Name() const override { return "mingge"; }
  std::vector<uint16_t> Requests() const override { return {346, 318, 119, 22, 100, 110, 85, 11, 332, 279}; }

  void Install(World& world) override {
    // The callback holds this object's address, so the feature has to live as long as the world
    // may call it.
    world.SetFateStarPut([this](World& w, uint16_t type, uint32_t exp) { return PutStar(w, type, exp); });
  }

  void OnRoleChosen(World& world) override {
    (void)world;
    m_bSent = false;
    // Resets everything to the starting state, so that a role chosen again does not inherit stars,
    // results or true-qi from the earlier one.
    m_Bag.assign(20, Star());
    m_Bag[0] = {2, 0};
    m_Bag[1] = {2, 50};
    m_Bag[2] = {kRebirthFrom, 0};
    m_Bag[3] = {111, 0};
    m_Bag[4] = {13, 0};
    m_Worn.assign(8, Star());
    m_Worn[0] = {58, 0};
    m_Worn[1] = {24, 0};
    m_byWornOpen = 2;
    m_byBits = 0x03;
    m_Results.clear();
    m_nHunts = 0;
    m_nBought = 0;
    m_dwZhenQi = 500;
  }

  void OnEnterMap(World& world, uint32_t map, double now) override {
    (void)map;
    (void)now;
    // The load goes out once per chosen role; entering further maps sends nothing again, since the
    // later answers already report each change.
    if (m_bSent) return;
    m_bSent = true;
    world.Send(HeroAttr(world.Role(), kZhenQiCode, m_dwZhenQi));
    world.Send(HeroAttr(world.Role(), kChengJiuCode, 150));
    world.Send(HeroAttr(world.Role(), kIngotCode, 1000));
    world.Send(GameServer::Message(341, Bytes{kBagOpen}));
    world.Send(GameServer::Message(11, Bytes{m_byWornOpen}));
    Bytes load;
    uint8_t count = 0;
    // The two counts must equal the number of records appended below, which skip empty places as
    // well; right after the role is chosen they are 5 and 2.
    for (const Star& s : m_Bag) count = static_cast<uint8_t>(count + (s.type != 0 ? 1 : 0));
    uint8_t worn = 0;
    for (const Star& s : m_Worn) worn = static_cast<uint8_t>(worn + (s.type != 0 ? 1 : 0));
    Append8(load, count);
    Append8(load, worn);
    Append8(load, 0);
    Append8(load, 0);
    for (size_t i = 0; i < m_Bag.size(); ++i)
      if (m_Bag[i].type != 0) AppendStar(load, static_cast<uint8_t>(i), m_Bag[i]);
    for (size_t i = 0; i < m_Worn.size(); ++i)
      if (m_Worn[i].type != 0) AppendStar(load, static_cast<uint8_t>(i), m_Worn[i]);
    world.Send(GameServer::Message(366, load));
    world.Say("world: the fate stars (341, 11, 366)");
  }

  void OnRequest(World& world, const GameMessage& msg, double now) override {
    (void)now;
    switch (msg.type) {
      case 346: {
        Bytes b;
        Append8(b, m_byBits);
        // One byte is enough for the count, because Hunt stops adding at 20 results.
        Append8(b, static_cast<uint8_t>(m_Results.size()));
        for (uint16_t t : m_Results) AppendU16(b, t);
        world.Send(GameServer::Message(710, b));
        world.Say("world: the hunting data (710)");
        return;
      }
      case 318: Hunt(world, U8At(msg, 4)); return;
      case 119:
      case 22: PickOrSell(world, msg); return;
      case 100: Move(world, msg); return;
      case 110: {
        const uint8_t i = U8At(msg, 4);
        // A place out of range gets no answer at all, while discarding an already empty place is
        // still confirmed.
        if (i >= m_Bag.size()) return;
        m_Bag[i] = Star();
        world.Send(GameServer::Message(105, Bytes{i, 0}));
        world.Say("world: a bag star discarded (105)");
        return;
      }
      case 85: {
        const uint8_t i = U8At(msg, 4);
        if (i >= m_Worn.size()) return;
        m_Worn[i] = Star();
        world.Send(GameServer::Message(85, Bytes{i}));
        world.Say("world: a worn star discarded (85)");
        return;
      }
      case 11: {
        const uint8_t slot = U8At(msg, 4);
        // The request names the slot counting from 1 and only the next one opens: with 2 open,
        // slot 3 raises the count to 3 and slot 4 changes nothing. Either way the answer carries
        // the current count.
        if (slot == m_byWornOpen + 1 && m_byWornOpen < 8) ++m_byWornOpen;
        world.Send(GameServer::Message(11, Bytes{m_byWornOpen}));
        return;
      }
      case 332: {
        const uint8_t pos = U8At(msg, 4);
        const uint16_t type = U16Of(msg, 5);
        Bytes b;
        // The place must really hold the type the request names, and only kRebirthFrom can be
        // exchanged. A refusal echoes place and type with result 1 and leaves the star alone; a
        // success restarts its experience at 0.
        const bool ok = pos < m_Bag.size() && m_Bag[pos].type == type && type == kRebirthFrom;
        Append8(b, ok ? 0 : 1);
        Append8(b, pos);
        AppendU16(b, type);
        if (ok) m_Bag[pos] = {kRebirthTo, 0};
        world.Send(GameServer::Message(472, b));
        world.Say(ok ? "world: a star exchanged (472)" : "world: an exchange refused (472)");
        return;
      }
      case 279: {
        // Bit 0x08 is hunter index 3. The summon works once per chosen role, and a repeat is
        // answered with 1.
        const bool ok = m_nBought == 0 && (m_byBits & 0x08) == 0;
        if (ok) {
          ++m_nBought;
          m_byBits = static_cast<uint8_t>(m_byBits | 0x08);
        }
        world.Send(GameServer::Message(440, Bytes{static_cast<uint8_t>(ok ? 0 : 1)}));
        return;
      }
      default: return;
    }
  }

private:
  // The eight-byte star record shared by the full load (366) and the single put (414): place, a
  // zero byte, type, experience.
  static void AppendStar(Bytes& b, uint8_t pos, const Star& s) {
    Append8(b, pos);
    Append8(b, 0);
    AppendU16(b, s.type);
    Append32(b, s.exp);
  }

  // A star handed by another feature (the recovered fortunes): the first free open place, told
  // to the client as a bag record (414).
  bool PutStar(World& world, uint16_t type, uint32_t exp) {
    auto free = std::find_if(m_Bag.begin(), m_Bag.begin() + kBagOpen, [](const Star& s) { return s.type == 0; });
    // Type 0 is refused because storing it would leave the place looking empty. On false nothing
    // is stored or sent, so the caller still has the star to deal with.
    if (type == 0 || free == m_Bag.begin() + kBagOpen) return false;
    *free = {type, exp};
    Bytes b;
    AppendStar(b, static_cast<uint8_t>(free - m_Bag.begin()), *free);
    world.Send(GameServer::Message(414, b));
    world.Say("world: a fate star into bag place " + std::to_string(free - m_Bag.begin()) + " (414)");
    return true;
  }

  void Hunt(World& world, uint8_t hunter) {
    static const uint32_t kCost[5] = {10, 20, 30, 40, 50};
    // The range test comes first because it guards both the shift and the index into kCost. An
    // inactive hunter or 20 waiting results also end the hunt before any true-qi is spent.
    if (hunter >= 5 || (m_byBits & (1u << hunter)) == 0 || m_Results.size() >= 20) {
      world.Send(GameServer::Message(644, Bytes{0}));
      return;
    }
    if (m_dwZhenQi < kCost[hunter]) {
      world.Send(GameServer::Message(644, Bytes{2}));
      return;
    }
    m_dwZhenQi -= kCost[hunter];
    world.Send(HeroAttr(world.Role(), kZhenQiCode, m_dwZhenQi));
    const bool star = m_nHunts % 2 == 0;
    // Even hunt numbers give stars cycling through types 2, 3 and 4: hunts 0, 2 and 4 give 2, 3
    // and 4, hunt 6 gives 2 again, and the odd ones give junk.
    const uint16_t type = star ? static_cast<uint16_t>(2 + (m_nHunts / 2) % 3) : kJunk;
    // Set before the answer is built, so that the first 421 already carries the bits 0x07.
    if (m_nHunts == 0) m_byBits = static_cast<uint8_t>(m_byBits | 0x04);  // the first hunt meets hunter 2
    ++m_nHunts;
    m_Results.push_back(type);
    Bytes b;
    Append8(b, m_byBits);
    AppendU16(b, type);
    world.Send(GameServer::Message(421, b));
    world.Say(star ? "world: a hunt found a star (421)" : "world: a hunt found junk (421)");
  }

  void PickOrSell(World& world, const GameMessage& msg) {
    const uint8_t index = U8At(msg, 4);
    const uint16_t type = U16Of(msg, 5);
    Bytes b;
    Append8(b, index);
    AppendU16(b, type);
    // Erasing a result moves the later ones down by one, so an index alone could point at another
    // result; the type sent along has to match too.
    const bool known = index < m_Results.size() && m_Results[index] == type;
    if (msg.type == 119) {
      auto free = std::find_if(m_Bag.begin(), m_Bag.begin() + kBagOpen, [](const Star& s) { return s.type == 0; });
      // A refused pick keeps the result in the list, so it can be picked later once a place is
      // free, or sold.
      if (!known || type == kJunk || free == m_Bag.begin() + kBagOpen) {
        world.Send(GameServer::Message(642, b));
        return;
      }
      *free = {type, 0};
      m_Results.erase(m_Results.begin() + index);
      world.Send(GameServer::Message(119, b));
      world.Say("world: a star picked (119)");
      return;
    }
    if (!known) {
      world.Send(GameServer::Message(680, b));
      return;
    }
    m_Results.erase(m_Results.begin() + index);
    // Every result sells for the same 20, junk included, whatever its hunt cost: hunter 0 takes
    // 10, so selling its find gains 10.
    m_dwZhenQi += 20;
    world.Send(GameServer::Message(22, b));
    world.Send(HeroAttr(world.Role(), kZhenQiCode, m_dwZhenQi));
    world.Say("world: a result sold (22)");
  }

  // Kind 1 is the bag and kind 0 the worn row; a place that is not open yields null, which Move
  // turns into a refusal.
  Star* Place(uint8_t kind, uint8_t index) {
    if (kind == 1 && index < kBagOpen) return &m_Bag[index];
    if (kind == 0 && index < m_byWornOpen) return &m_Worn[index];
    return nullptr;
  }

  void Move(World& world, const GameMessage& msg) {
    Bytes b;
    for (size_t i = 4; i < 8; ++i) Append8(b, U8At(msg, i));
    Star* src = Place(U8At(msg, 4), U8At(msg, 5));
    Star* dst = Place(U8At(msg, 6), U8At(msg, 7));
    // A move onto itself has to be refused here: it would double the experience and then clear the
    // very star it was added to.
    if (src == nullptr || dst == nullptr || src == dst || src->type == 0) {
      world.Send(GameServer::Message(554, b));
      world.Say("world: a fate-star move refused (554)");
      return;
    }
    // The world keeps its own count of experience; the client's rules decide the kept type.
    if (dst->type == 0) {
      *dst = *src;
    } else {
      // The target keeps its type and gains the experience: moving bag place 1 (type 2, 50) onto
      // place 0 (type 2, 0) leaves 50 in place 0 and empties place 1.
      dst->exp += src->exp;
    }
    *src = Star();
    world.Send(GameServer::Message(100, b));
    world.Say("world: a fate star moved (100)");
  }

  bool m_bSent = false;
  std::vector<Star> m_Bag;
  std::vector<Star> m_Worn;
  uint8_t m_byWornOpen = 2;
  // Bit n stands for hunter n, so 0x03 means hunters 0 and 1.
  uint8_t m_byBits = 0x03;
  // Finds not yet picked or sold, oldest first; requests address them by their position here.
  std::vector<uint16_t> m_Results;
  int m_nHunts = 0;
  int m_nBought = 0;
  uint32_t m_dwZhenQi = 500;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeMingGeFeature() { return std::unique_ptr<WorldFeature>(new FateStars()); }

}  // namespace tzt
