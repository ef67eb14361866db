// The mailbox of the scripted world: at the world entry three mails from the system (398),
// the newest with two items (the potion, 2 and 20) and two money attachments (500 of
// currency 0, 60 of currency 1), their bodies published on the world's web host under their
// query ("/mail?mailid=..&mailplusitemid=..&mailplusnotitemid=.."). Taking the attachments
// (103) and deleting a mail (13) are answered with the same message; the read mark (342) is
// only told.
#include <ctime>
#include <set>

#include "TestWebHost.h"
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

uint32_t MailU32(const GameMessage& msg, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8At(msg, at + i)) << (8 * i);
  return v;
}

class Mail : public WorldFeature {
public:
  struct Letter {
    uint32_t id, body, item, other;
    uint32_t hoursLeft;
    std::u16string title;
    std::string text;  // the body file, UTF-8
    uint32_t values[5];
  };
  static const std::vector<Letter>& Letters() {
    static const std::vector<Letter> letters = {
        {1, 10, 0, 0, 5, u"欢迎来到大陆", "欢迎你，勇士！\n愿你在这片大陆上一路顺风。", {0, 0, 0, 0, 0}},
        {2, 20, 0, 22, 20, u"登录奖励", "这是今天的登录奖励。&4|0", {30, 0, 0, 0, 0}},
        {3, 30, 31, 32, 30, u"系统礼物", "送给你的礼物，请收下。&301001|0|2|301001|0|20&0|0|1|0", {0, 0, 500, 60, 0}},
    };
    return letters;
  }
  static std::string Target(const Letter& l) {
    return "/mail?mailid=" + std::to_string(l.body) + "&mailplusitemid=" + std::to_string(l.item) +
           "&mailplusnotitemid=" + std::to_string(l.other);
  }

  const char* Name() const override { return "mail"; }
  std::vector<uint16_t> Requests() const override { return {13, 103, 342}; }
  void Install(World& world) override {
    for (const Letter& l : Letters()) world.Web().SetFile(Target(l), l.text);
  }
  void OnRoleChosen(World&) override {
    m_bListed = false;
    m_Deleted.clear();
  }
  void OnEnterMap(World& world, uint32_t, double) override {
    if (m_bListed) return;
    m_bListed = true;
    const uint32_t now = static_cast<uint32_t>(std::time(nullptr));
    Bytes b;
    Append8(b, static_cast<uint8_t>(Letters().size()));
    for (const Letter& l : Letters()) {
      AppendField(b, l.title, 18);
      for (uint32_t v : {l.id, l.body, l.item, l.other, now + l.hoursLeft * 3600u, 0u, now - 3600u * l.id}) Append32(b, v);
      for (uint32_t v : l.values) Append32(b, v);
    }
    world.Send(GameServer::Message(398, b));
    world.Say("world: three mails listed (398)");
  }
  void OnRequest(World& world, const GameMessage& msg, double) override {
    const uint32_t id = MailU32(msg, 4);
    bool known = false;
    for (const Letter& l : Letters()) known = known || l.id == id;
    if (!known || m_Deleted.count(id) != 0) {
      world.Say("world: no mail " + std::to_string(id) + " (" + std::to_string(msg.type) + ")");
      return;
    }
    Bytes b;
    Append32(b, id);
    switch (msg.type) {
      case 103:
        world.Send(GameServer::Message(103, b));
        world.Say("world: the attachments of mail " + std::to_string(id) + " taken (103)");
        break;
      case 13:
        m_Deleted.insert(id);
        world.Send(GameServer::Message(13, b));
        world.Say("world: mail " + std::to_string(id) + " deleted (13)");
        break;
      default: world.Say("world: mail " + std::to_string(id) + " read (342)"); break;
    }
  }

private:
  bool m_bListed = false;
  std::set<uint32_t> m_Deleted;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeMailFeature() { return std::unique_ptr<WorldFeature>(new Mail()); }

}  // namespace tzt
