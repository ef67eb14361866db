// The world's game master and leaderboards. Its web host serves the ranking files of boards
// 12 and 14 to 18 with the hero and the passer-by in them (published when a role is chosen).
// A "gm" line of the hero (chat 124, the demo account being a game master) is obeyed for
// Item (into the bag, 396), ClearBag (each bag item used up, 72), GoPoint (a move on the
// map, 687) and LookAllItemByPlayerID (the passer-by's items, 630); any other line is logged.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

// Publishes fixed ranking texts on the world's web host when a role is chosen, then turns the
// hero's chat lines that start with the word gm into world actions. A line is stripped of its
// CDATA wrapper, split into words and matched against one command after another. The result is
// false only when the first word is not gm; refused and unknown gm lines also return true. The
// class has no fields of its own: the bag, map and role are read from and changed through World.
class Gm : public WorldFeature {
public:
  const char* Name() const override { return "gm"; }

  void OnRoleChosen(World& world) override {
    const std::string hero = Utf8(world.RoleName()), other = "路人";
    // Fields are separated by single spaces, so a space inside a name would shift each field after
    // it.
    world.Web().SetFile("/yxb", "1 " + hero + " 30 98000 2 " + other + " 20 51000 3 无名 10 100");
    world.Web().SetFile("/chengjiu", "1 " + other + " 琼华 20 880 2 " + hero + " 琼华 30 760");
    world.Web().SetFile("/hua", "1 " + hero + " 琼华 30 99 2 " + other + " 仙灵 20 12");
    world.Web().SetFile("/equip", "1 " + hero + " 琼华 30 x 1520 " + std::to_string(world.Role()) + " 2 " + other +
                                      " 仙灵 20 y 1210 " + std::to_string(World::kPasserby));
    world.Web().SetFile("/strength", "1 " + other + " 仙灵 20 x 3200 y 2 " + hero + " 琼华 30 x 2900 y");
    world.Web().SetFile("/rank/PT2", "1 " + hero + " 30 12 2 " + other + " 20 8");
    // The client's usage reports ("/gm/QClientLog?dwPlayerID=..&dwType=..") are taken.
    world.Web().SetFile("/gm/QClientLog", "1");
    world.Say("world: the ranking files of boards 12 and 14 to 18 are published");
  }

  bool OnHeroSays(World& world, const std::u16string& line, double now) override {
    std::u16string text = line;
    const std::u16string open = u"<![CDATA[", close = u"]]>";
    if (text.compare(0, open.size(), open) == 0) text = text.substr(open.size());
    // The size test must come first: for text shorter than the closing mark the unsigned
    // subtraction would wrap and compare would throw.
    if (text.size() >= close.size() && text.compare(text.size() - close.size(), close.size(), close) == 0)
      text.resize(text.size() - close.size());
    std::istringstream words(Utf8(text));
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty() || w[0] != "gm") return false;
    // Gives -1 for a word that is missing, longer than ten characters or not all digits, so "12a"
    // and "-5" both fail the callers' > 0 tests. The length limit keeps the sum far from overflow.
    auto num = [&](size_t i) -> long long {
      if (i >= w.size() || w[i].empty() || w[i].size() > 10) return -1;
      long long v = 0;
      for (char c : w[i]) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
      }
      return v;
    };
    const std::string cmd = w.size() > 1 ? w[1] : "";
    if (cmd == "Item" && num(2) > 0 && num(3) > 0) {
      // The cap keeps the count within uint8_t: "gm Item 301001 500" puts in 99.
      const long long count = num(3) > 99 ? 99 : num(3);
      const int slot = world.PutInBag(static_cast<uint32_t>(num(2)), static_cast<uint8_t>(count), 0);
      world.Say("world: gm Item " + w[2] + " x" + std::to_string(count) + " into bag slot " + std::to_string(slot) + " (396)");
      return true;
    }
    if (cmd == "ClearBag") {
      size_t n = 0;
      for (const auto& entry : world.Hero().bag) {
        // One message goes out per unit, so a slot holding 3 sends three, while n grows by one per
        // slot. The bag is cleared only after the loop, as clearing it earlier would invalidate
        // the iteration.
        for (uint8_t i = 0; i < entry.second.count; ++i) world.Send(GameServer::Message(72, Bytes{2, entry.first, 0}));
        ++n;
      }
      world.Hero().bag.clear();
      world.Say("world: gm ClearBag: " + std::to_string(n) + " slots emptied (72)");
      return true;
    }
    if (cmd == "GoPoint" && w.size() >= 6) {
      long long map = num(3);
      // Numbers from 1000 up lose their last three digits, so 1003 means map 1.
      if (map >= 1000) map /= 1000;
      // atof yields 0 for text that is no number, which passes the range test below.
      const float x = static_cast<float>(std::atof(w[4].c_str())), z = static_cast<float>(std::atof(w[5].c_str()));
      if (map != static_cast<long long>(world.Map()) || x < 0 || z < 0 || x > World::kMapSize || z > World::kMapSize) {
        world.Say("world: gm GoPoint refused: " + w[3] + " " + w[4] + " " + w[5]);
        return true;
      }
      world.SwitchMap(world.Map(), x, z, now);
      world.Say("world: gm GoPoint to " + Num(x) + ", " + Num(z) + " (687)");
      return true;
    }
    if (cmd == "LookAllItemByPlayerID" && num(2) > 0) {
      Bytes body;
      Append32(body, static_cast<uint32_t>(num(2)));
      const struct {
        uint32_t type;
        uint8_t place, count;
      } items[] = {{501001, 1, 1}, {World::kDropType, 2, 5}, {World::kDropType, 2, 1}, {World::kDropType, 3, 3}};
      // This count must match the length of items.
      Append8(body, 4);
      uint32_t id = 880001;
      for (const auto& it : items) {
        // Bytes not set below stay zero. Numbers are written low byte first: 501001 becomes 09 A5
        // 07 00 at offset 8.
        Bytes r(43, 0);
        for (int i = 0; i < 4; ++i) r[static_cast<size_t>(i)] = static_cast<uint8_t>(id >> (8 * i));
        for (int i = 0; i < 4; ++i) r[8 + static_cast<size_t>(i)] = static_cast<uint8_t>(it.type >> (8 * i));
        r[12] = it.place;
        r[16] = it.count;
        for (int i = 0; i < 4; ++i) r[17 + static_cast<size_t>(i)] = 0xFF;
        body.insert(body.end(), r.begin(), r.end());
        ++id;
      }
      world.Send(GameServer::Message(630, body));
      world.Say("world: gm LookAllItemByPlayerID " + w[2] + ": the passer-by's items (630)");
      return true;
    }
    // Known commands with bad arguments end here too, such as Item with a count of 0.
    world.Say("world: gm line not obeyed: " + Utf8(text));
    return true;
  }
};

}  // namespace

// Gm is local to this file, so other files can create it only through this function.
std::unique_ptr<WorldFeature> MakeGmFeature() { return std::unique_ptr<WorldFeature>(new Gm()); }

}  // namespace tzt
