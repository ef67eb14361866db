#pragma once
// One feature of the scripted world (TestWorld.h): the requests it answers and what it sends
// when the hero enters a map or as the world's clock runs. A feature is one file of its own
// (TestWorld_<name>.cpp) with its maker, and one line in the list of TestWorldFeatures.cpp;
// it reaches the hero's records, the ground, the NPCs and their menus and the passer-by only
// through the world's services, never through another feature.
//
// Every hook runs under the world's lock: a feature keeps its state in its own members and
// sends through World::Send. A request type belongs to one feature (the list refuses a
// second claim).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestGameServer.h"

namespace tzt {

class World;

class WorldFeature {
public:
  virtual ~WorldFeature() = default;
  // The feature's name (the name of its demo script, scripts/input/world/<name>.txt).
  virtual const char* Name() const = 0;
  // The request types it answers.
  virtual std::vector<uint16_t> Requests() const { return {}; }
  // Once, when the world starts: NPCs and dialog options of its own.
  virtual void Install(World& world) { (void)world; }
  // A role was chosen: the feature's state starts afresh (the hero's data goes out after).
  virtual void OnRoleChosen(World& world) { (void)world; }
  // The hero has entered a map (the world entry or a switch): the feature's part of the view.
  virtual void OnEnterMap(World& world, uint32_t map, double now) {
    (void)world;
    (void)map;
    (void)now;
  }
  // A request of one of its types, in the world.
  virtual void OnRequest(World& world, const GameMessage& msg, double now) {
    (void)world;
    (void)msg;
    (void)now;
  }
  // A chat line the hero said (before the chat answers it): true when the line was this
  // feature's command and is taken, so the chat neither echoes nor answers it.
  virtual bool OnHeroSays(World& world, const std::u16string& text, double now) {
    (void)world;
    (void)text;
    (void)now;
    return false;
  }
  // A use (72) of the hero's bag item in the slot, which the loot feature (the owner of 72)
  // offers to the others before its own use: true when the item was this feature's and the
  // use is answered.
  virtual bool OnUseItem(World& world, uint8_t slot, double now) {
    (void)world;
    (void)slot;
    (void)now;
    return false;
  }
  // The world's clock (every 50 ms while the hero is in the world). True when the feature
  // has switched the map: the other features' steps wait for the next tick.
  virtual bool Step(World& world, double now) {
    (void)world;
    (void)now;
    return false;
  }
};

// The features of the world in the order of their hooks: the one list a new feature joins.
std::vector<std::unique_ptr<WorldFeature>> MakeWorldFeatures();

// The makers of the features, each in its own file.
std::unique_ptr<WorldFeature> MakeTalkFeature();
std::unique_ptr<WorldFeature> MakeFightFeature();
std::unique_ptr<WorldFeature> MakeLootFeature();
std::unique_ptr<WorldFeature> MakeChatFeature();
std::unique_ptr<WorldFeature> MakePortalFeature();
std::unique_ptr<WorldFeature> MakeShopFeature();
std::unique_ptr<WorldFeature> MakeItemTipFeature();
std::unique_ptr<WorldFeature> MakeDeathFeature();
std::unique_ptr<WorldFeature> MakeTeamFeature();
std::unique_ptr<WorldFeature> MakeFriendFeature();
std::unique_ptr<WorldFeature> MakeQuestFeature();
std::unique_ptr<WorldFeature> MakeBagFeature();
std::unique_ptr<WorldFeature> MakeHudFeature();
std::unique_ptr<WorldFeature> MakeGuildFeature();
std::unique_ptr<WorldFeature> MakeAwardBarFeature();
std::unique_ptr<WorldFeature> MakeRookieFeature();
std::unique_ptr<WorldFeature> MakeTradeFeature();
std::unique_ptr<WorldFeature> MakeStallFeature();
std::unique_ptr<WorldFeature> MakeSkillFeature();
std::unique_ptr<WorldFeature> MakeGmFeature();
std::unique_ptr<WorldFeature> MakeMailFeature();
std::unique_ptr<WorldFeature> MakeItemGetBackFeature();
std::unique_ptr<WorldFeature> MakeCashShopFeature();
std::unique_ptr<WorldFeature> MakePortalMapFeature();
std::unique_ptr<WorldFeature> MakeFlowersFeature();
std::unique_ptr<WorldFeature> MakeDuelFeature();
std::unique_ptr<WorldFeature> MakeActivityFeature();
std::unique_ptr<WorldFeature> MakeForgingFeature();
std::unique_ptr<WorldFeature> MakeSrvForgeFeature();
std::unique_ptr<WorldFeature> MakeRelationsFeature();
std::unique_ptr<WorldFeature> MakeSpiritsFeature();
std::unique_ptr<WorldFeature> MakeSoulsFeature();
std::unique_ptr<WorldFeature> MakeMingGeFeature();
std::unique_ptr<WorldFeature> MakeQuizFeature();
std::unique_ptr<WorldFeature> MakeEventsFeature();
std::unique_ptr<WorldFeature> MakeStorageFeature();
std::unique_ptr<WorldFeature> MakeDrawCardFeature();
std::unique_ptr<WorldFeature> MakeChengJiuFeature();
std::unique_ptr<WorldFeature> MakeZuoQiQiangHuaFeature();
std::unique_ptr<WorldFeature> MakeMicroblogFeature();
std::unique_ptr<WorldFeature> MakeMysteryShopFeature();
std::unique_ptr<WorldFeature> MakeMenuFeature();

// Message helpers the features share (little-endian, as the catalogue packs them).
namespace wire {
void Append8(Bytes& b, uint8_t v);
void Append32(Bytes& b, uint32_t v);
void AppendF(Bytes& b, float f);
// UTF-16 text with its terminator.
void AppendText(Bytes& b, const std::u16string& text);
// UTF-16 text in a field of units units (cut to leave the terminator).
void AppendField(Bytes& b, const std::u16string& text, size_t units);
uint8_t U8At(const GameMessage& msg, size_t at);
std::string Num(float v);
std::string At(float x, float z);
float Distance(float ax, float az, float bx, float bz);
std::string Utf8(const std::u16string& text);
// The server's path of an NPC (524) or of a player (718) from one point to another.
Bytes NpcPath(uint32_t id, float speed, float fromX, float fromZ, float toX, float toZ);
Bytes PlayerPath(uint32_t id, float speed, float fromX, float fromZ, float toX, float toZ);
// 693: one attribute of the hero (code, value).
Bytes HeroAttr(uint32_t role, uint8_t code, uint32_t value);
// 124: a chat line of a sender on a channel under a name.
Bytes ChatLine(uint32_t sender, uint8_t channel, const std::u16string& name, const std::u16string& text);
// 204: an NPC's talk text.
Bytes NpcTalk(uint32_t npc, const std::u16string& text);
// 246: the passer-by's inspect answer (its souls, fate stars, elixirs and worn sword), for
// the inspect phrase of the chat.
Bytes PasserbyInspectAnswer();
// 449: the passer-by's equipment answer (its id, type and the sword worn on slot 11), for the
// player menu's observe entry.
Bytes PasserbyEquipmentAnswer();
// The passer-by's name, as the world shows it.
const std::u16string& PasserbyName();
}  // namespace wire

}  // namespace tzt
