// The world's friends: the passer-by is the hero's online friend in group 0 (581 at the world
// entry). The server answers the friend search (296 → 427: the passer-by is found, anyone
// else not), the add by name (7 → 576, a new online friend in group 0), the move to a list
// (94 → 94), the removal (126 → 126; the passer-by may be added again), the group rename (99 → 99) and the matchmaking search (379 → 623, three
// candidates); a horn line (124 on channel 7) goes out once, two seconds after the first
// matchmaking search. The private lines on channel 5 are the chat's (TestWorld_Chat.cpp): the passer-by
// answers them.
#include <set>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

void Append16(Bytes& b, uint16_t v) {
  Append8(b, static_cast<uint8_t>(v & 0xFF));
  Append8(b, static_cast<uint8_t>(v >> 8));
}

// A friend record: u32 id, u32 type, u16 level, u8 group, u8 online, the name (10 units).
void AppendFriend(Bytes& b, uint32_t id, uint32_t type, uint16_t level, uint8_t group, uint8_t online,
                  const std::u16string& name) {
  Append32(b, id);
  Append32(b, type);
  Append16(b, level);
  Append8(b, group);
  Append8(b, online);
  AppendField(b, name, 10);
}

// The UTF-16 text of a request from a byte offset, up to its terminator or the end.
std::u16string TextAt(const GameMessage& msg, size_t at, size_t units) {
  std::u16string text;
  for (size_t i = at; i + 1 < msg.bytes.size() && text.size() < units; i += 2) {
    const char16_t c = static_cast<char16_t>(msg.bytes[i] | msg.bytes[i + 1] << 8);
    if (c == 0) break;
    text += c;
  }
  return text;
}

class Friend : public WorldFeature {
public:
  static constexpr uint16_t kPasserbyLevel = 12;
  static constexpr uint32_t kFirstNewFriend = 900100;
  static constexpr double kHornAfter = 2.0;

  const char* Name() const override { return "friend"; }
  std::vector<uint16_t> Requests() const override { return {7, 94, 99, 296, 379, 126}; }
  void OnRoleChosen(World&) override {
    m_GroupNames[0] = u"好友I";
    m_GroupNames[1] = u"好友II";
    m_GroupNames[2] = u"好友III";
    m_bListSent = false;
    m_bHornSent = false;
    m_dHorn = 0;
    m_dwNextID = kFirstNewFriend;
    m_Friends = {World::kPasserby};
  }
  void OnEnterMap(World& world, uint32_t, double now) override {
    if (m_bListSent) return;
    m_bListSent = true;
    (void)now;
    // 581: three group names of 7 units, u16 count, the records.
    Bytes body;
    for (const std::u16string& name : m_GroupNames) AppendField(body, name, 7);
    Append16(body, 1);
    AppendFriend(body, World::kPasserby, World::kPasserbyType, kPasserbyLevel, 0, 1, u"路人");
    world.Send(GameServer::Message(581, body));
    world.Say("world: the friend list: the passer-by online in group 0 (581)");
  }
  bool Step(World& world, double now) override {
    if (!m_bHornSent && m_dHorn > 0 && now >= m_dHorn) {
      m_bHornSent = true;
      world.Send(ChatLine(0, 7, u"路人", u"大家好，路人在此吆喝一声！"));
      world.Say("world: a horn line of the passer-by (124 on channel 7)");
    }
    return false;
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    switch (msg.type) {
      case 296: Search(world, TextAt(msg, 4, 10)); break;
      case 7: AddByName(world, TextAt(msg, 4, 10)); break;
      case 94: MoveToList(world, msg); break;
      case 99: Rename(world, msg); break;
      case 126: Remove(world, msg.bytes.size() >= 8 ? GameServer::U32At(msg, 4) : 0); break;
      case 379:
        Candidates(world);
        if (m_dHorn == 0) m_dHorn = now + kHornAfter;
        break;
      default: break;
    }
  }

private:
  // 427: u8 result (0 found, 1 not); for 0 the id at 5, u32 type at 9, u16 level at 13, the name
  // at 17.
  static void Search(World& world, const std::u16string& name) {
    Bytes body;
    if (name != u"路人") {
      Append8(body, 1);
      world.Send(GameServer::Message(427, body));
      world.Say("world: friend search \"" + Utf8(name) + "\": nobody (427)");
      return;
    }
    Append8(body, 0);
    Append32(body, World::kPasserby);
    Append32(body, World::kPasserbyType);
    Append16(body, kPasserbyLevel);
    Append16(body, 0);
    AppendField(body, name, 10);
    world.Send(GameServer::Message(427, body));
    world.Say("world: friend search \"" + Utf8(name) + "\": found (427)");
  }
  // 576: u8 result 0 and the new record (group 0, online).
  void AddByName(World& world, const std::u16string& name) {
    Bytes body;
    if (name == u"路人" && m_Friends.count(World::kPasserby) == 0) {
      m_Friends.insert(World::kPasserby);
      Append8(body, 0);
      AppendFriend(body, World::kPasserby, World::kPasserbyType, kPasserbyLevel, 0, 1, name);
      world.Send(GameServer::Message(576, body));
      world.Say("world: add friend \"" + Utf8(name) + "\": added again to group 0 (576)");
      return;
    }
    if (name.empty() || name == u"路人") {
      Append8(body, 2);  // already a friend
      world.Send(GameServer::Message(576, body));
      world.Say("world: add friend \"" + Utf8(name) + "\": already a friend (576)");
      return;
    }
    Append8(body, 0);
    m_Friends.insert(m_dwNextID);
    AppendFriend(body, m_dwNextID++, World::kPasserbyType, 20, 0, 1, name);
    world.Send(GameServer::Message(576, body));
    world.Say("world: add friend \"" + Utf8(name) + "\": added to group 0 (576)");
  }
  // 126: u32 id of a friend to remove (the player menu's delete entry); answered with the same
  // id, which takes the record off the hero's list. Someone who is no friend is logged.
  void Remove(World& world, uint32_t id) {
    if (m_Friends.erase(id) == 0) {
      world.Say("world: remove friend " + std::to_string(id) + " refused: no friend (126)");
      return;
    }
    Bytes body;
    Append32(body, id);
    world.Send(GameServer::Message(126, body));
    world.Say("world: friend " + std::to_string(id) + " removed (126)");
  }
  // 94: u32 id, u8 list kind; answered with the same.
  static void MoveToList(World& world, const GameMessage& msg) {
    if (msg.bytes.size() < 9) return;
    Bytes body(msg.bytes.begin() + 4, msg.bytes.begin() + 9);
    world.Send(GameServer::Message(94, body));
    world.Say("world: friend moved to list " + std::to_string(msg.bytes[8]) + " (94)");
  }
  // 99: u8 group, the name (7 units); answered with the same when the group is 0-2.
  void Rename(World& world, const GameMessage& msg) {
    const uint8_t group = U8At(msg, 4);
    const std::u16string name = TextAt(msg, 5, 6);
    if (group > 2 || name.empty()) {
      world.Say("world: friend group rename refused");
      return;
    }
    m_GroupNames[group] = name;
    Bytes body;
    Append8(body, group);
    AppendField(body, name, 7);
    world.Send(GameServer::Message(99, body));
    world.Say("world: friend group " + std::to_string(group) + " renamed \"" + Utf8(name) + "\" (99)");
  }
  // 623: u8 count, entries of 30 bytes (u32 id, u32 type, u16 level, the name of 10 units).
  static void Candidates(World& world) {
    struct Candidate {
      uint32_t id;
      uint32_t type;
      uint16_t level;
      const char16_t* name;
    };
    const Candidate list[] = {{900201, 100001, 11, u"青衣"}, {900202, 101002, 13, u"白羽"}, {900203, 102001, 10, u"墨竹"}};
    Bytes body;
    Append8(body, 3);
    for (const Candidate& c : list) {
      Append32(body, c.id);
      Append32(body, c.type);
      Append16(body, c.level);
      AppendField(body, c.name, 10);
    }
    world.Send(GameServer::Message(623, body));
    world.Say("world: matchmaking: three candidates (623)");
  }

  std::u16string m_GroupNames[3] = {u"好友I", u"好友II", u"好友III"};
  bool m_bListSent = false;
  bool m_bHornSent = false;
  double m_dHorn = 0;
  std::set<uint32_t> m_Friends;
  uint32_t m_dwNextID = kFirstNewFriend;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeFriendFeature() { return std::unique_ptr<WorldFeature>(new Friend()); }

}  // namespace tzt
