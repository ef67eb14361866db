#pragma once
// The client's own table set: a minimal, valid and mutually consistent set of the 32
// client tables under "<table folder>/client/" (Config.txt with its byte-order mark and
// INFO body, maphdr.txt, two skill-play XML files), matching the shared set's maps, NPC
// types, item resources and skills. The client reads them as "table/client/..." (two as
// "table/Client/..."), and the play files are named "table/client/skillplay/...", so
// the set belongs under the folder "table" of the client's working folder.
#include <cstdint>
#include <string>
#include <vector>

#include "TableGen_All.h"
#include "TableSupport.h"

namespace tzt {

// The two skill-play files, as the tables name them (working-folder relative).
extern const wchar_t* const kSkillPlay1;
extern const wchar_t* const kSkillPlay2;

// The demo actors' rows name the models tzmodels writes (tools/modelgen/ModelGen_Actors.h)
// and play their clips. A frame pair: frames first .. last - 1.
struct DemoClip {
  int first;
  int last;
};
// Player types with rows in the player base, player action and wing tables: the
// generated classes 100001-100004 and the offline hero's 101001.
const std::vector<uint32_t>& DemoPlayerTypes();
// The humanoid's clip for a player action number: 37-42 (the rider's and the passenger's
// poses) the seat on the mount; otherwise by number % 4: 0 idle, 1 and 2 walk, 3 attack.
DemoClip PlayerActionClip(uint32_t action);
// NPC resource ids of the vehicle and of the mount (the rider action table has a row for
// it); the item resources of the mount item's six levels (ZuoQi.txt gives 700 + level).
constexpr uint32_t kVehicleNPCRes = 9;
constexpr uint32_t kMountNPCRes = 10;
// The NPC types of the scripted demo world: its monsters and its talk NPC.
constexpr uint32_t kDemoMonsterType = 201001;
constexpr uint32_t kDemoTalkType = 202001;
constexpr uint32_t kMountItemRes = 700;
// The item resource of the decisive-battle window's tip icon.
constexpr uint32_t kBattleTipItemRes = 3470;
// The model of an NPC resource row: 1 and 2 the booth, 3 the ground marker, 4 the head
// marker, the vehicle's and the mount's ids theirs, every other the monster.
std::wstring NPCResModel(uint32_t id);
// The frame pair of an NPC action column (0 idle, 1 walk, 2 attack, 3 die, 4 lying dead,
// 5 idle fidget) for the row's model: the creatures' clips, the still models' whole range.
DemoClip NPCActionClip(uint32_t id, uint32_t action);
// The model of the equipment glow at every grade (the demo effects).
extern const wchar_t* const kEquipGlowModel;

// The 32 client tables in load order: number, failure text (null: the table has none)
// and files below the table folder.
const std::vector<TableSetEntry>& ClientTableSet();

// One text of the client's text table as the texts file gives it.
struct ClientText {
  uint32_t id = 0;
  int kind = 0;
  std::wstring text;  // empty: the file gives none yet
  std::wstring note;  // what the text is for
  // The text the table holds: the text, or a placeholder naming the id and the note.
  std::wstring TableText() const;
};

// The project's texts file, data/table/texts.tsv: every text id the client asks for.
std::string DefaultClientTextsPath();
// Reads a texts file (UTF-8; "id<TAB>kind<TAB>text[<TAB>note]" per line, "#" comments and
// empty lines skipped). False with the file's name, the line and the reason in error when
// the file cannot be read or a line is malformed: bad UTF-8, a missing field, an id that is
// not a number from 1 to 2147483647 (the table's key is a signed 32-bit number) or is given
// twice, a kind that is not a number from 0 to 255.
bool ReadClientTexts(const std::string& path, std::vector<ClientText>& texts, std::string& error);

// Rows of the scaled set: scale 1 the minimal set, 10 about a live game's size. The text
// table holds the texts file's rows and filler rows of ids the file does not use; false
// (with the reason on stderr) when the texts file cannot be read.
bool WriteClientTables(const std::string& tableDir, uint32_t scale = 1,
                       const std::string& textsPath = DefaultClientTextsPath());

// The skill-play files' texts, for tests that write their own.
std::string SkillPlayXml1();
std::string YabaoXml();
std::string SkillPlayXml2();
// Config.txt's INFO body (without the byte-order mark) for the given marker rows
// {ID, SrcX, SrcY, DesX, DesY, Width, Height}.
std::wstring ConfigInfo(const std::vector<std::vector<int>>& marks);

}  // namespace tzt
