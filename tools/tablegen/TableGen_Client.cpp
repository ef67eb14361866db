/*
 * Generates the client's data tables and writes them to disk, either at a minimal size or scaled
 * up towards a live game's row counts. WriteClientTables drives the rest: it reads the texts file
 * first, builds rows in memory with the help of the model and clip functions, and writes a table
 * once its rows are complete. Ids that other tables rely on are appended after a scaled loop when
 * the loop stops short of them. One flag carries a write failure to the end, where the list from
 * ClientTableSet is then checked against the disk. The XML and INFO texts come from separate
 * builders that keep no state.
 */
#include "TableGen_Client.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "ModelGen_Actors.h"
#include "TableGen_Base.h"

namespace tzt {

// These names go into table cells, while WriteClientTables writes the files under its own table
// folder and ClientTableSet lists them again. A renamed play file has to change in all three
// places, or the cells point to a file that is not there.
const wchar_t* const kSkillPlay1 = L"table/client/skillplay/SkillPlay1.xml";
const wchar_t* const kSkillPlay2 = L"table/client/skillplay/SkillPlay2.xml";

namespace {

std::wstring N(int64_t v) { return std::to_wstring(v); }

// Rows at a scale: the minimal count, or the live count scaled by scale / 10.
uint32_t Count(uint32_t minimal, uint32_t live, uint32_t scale) {
  // The product is taken in 64 bits and divided last, so small counts keep their share: live 30 at
  // scale 2 gives 60 / 10 = 6, whereas dividing the scale first would give 0.
  const uint64_t n = static_cast<uint64_t>(live) * scale / 10;
  // Scales 0 and 1 both give the minimal count, and a larger scale never falls below it. With live
  // 8000 and minimal 50, scale 2 gives 1600 rows and scale 10 gives 8000. A minimal count of 0
  // means that the filler rows vanish from the minimal set.
  return scale <= 1 || n < minimal ? minimal : static_cast<uint32_t>(n);
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  // The error code is not read here: if the folder cannot be made, the stream below fails to open
  // and the return value reports it. The call also creates the skillplay subfolder.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // Binary mode keeps the bytes as given, so a line feed is not turned into a carriage return and
  // line feed on Windows.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The lottery rows index this array with i % 4, so it must keep at least four entries.
const uint32_t kPlayerTypes[] = {100001, 100002, 100003, 100004};
const uint32_t kHeroType = 101001;  // the hero the offline client creates

// The minimal map count is 3, the length of this list, so these maps have rows at any scale. Id
// 6666 is treated apart below: it gets no transport marks and no HDR line.
const uint32_t kMaps[] = {1, 2, 6666};  // the shared maps and the login scene

using tzmodels::Clip;
namespace actor = tzmodels::actor;

}  // namespace

const wchar_t* const kEquipGlowModel = L"model/effects";

namespace {

// What role creation says of a class (the type id's sub-sort).
std::wstring ClassDescription(uint32_t type) {
  static const wchar_t* const kTexts[4] = {L"琼华弟子修习剑术，近身出手迅捷凌厉。", L"仙灵精通法术，擅长治疗与守护同伴。",
                                           L"暗影身形诡秘，擅长偷袭，一击制敌。", L"鬼舞驱使鬼灵之力，攻守兼备。"};
  // The thousands of the id choose the text. For 101001 that is 101, then 101 % 100 = 1, so the
  // second text; 100001 to 100004 all give 100 % 100 = 0, the first. The last modulo keeps the
  // index inside the four texts for any id.
  return kTexts[(type / 1000) % 100 % 4];
}

}  // namespace

const std::vector<uint32_t>& DemoPlayerTypes() {
  // Built on the first call and kept for the life of the program, so callers may hold on to the
  // returned reference.
  static const std::vector<uint32_t> types = [] {
    std::vector<uint32_t> t(std::begin(kPlayerTypes), std::end(kPlayerTypes));
    t.push_back(kHeroType);
    return t;
  }();
  return types;
}

namespace {
// Copies the model tool's frame pair into the header's own type, so that users of the header need
// not include the model generator.
DemoClip Of(const Clip& clip) { return DemoClip{clip.first, clip.last}; }
}  // namespace

DemoClip PlayerActionClip(uint32_t action) {
  // The riding range has to be tested before the modulo: action 40 would otherwise give 40 % 4 = 0
  // and play the idle clip instead of the seat. The rider table below names actions 40 to 42 and
  // depends on this range.
  if (action >= 37 && action <= 42) return Of(actor::kHumanRide);
  switch (action % 4) {
    case 0: return Of(actor::kHumanIdle);
    case 3: return Of(actor::kHumanAttack);
    default: return Of(actor::kHumanWalk);
  }
}

std::wstring NPCResModel(uint32_t id) {
  // The vehicle and mount ids are case labels here, so they must differ from each other and from 1
  // to 4 or the switch does not compile.
  switch (id) {
    case 1:
    case 2: return actor::kBooth;
    case 3: return actor::kGroundMark;
    case 4: return actor::kHeadMark;
    case kVehicleNPCRes: return actor::kVehicle;
    case kMountNPCRes: return actor::kMount;
    default: return actor::kMonster;
  }
}

DemoClip NPCActionClip(uint32_t id, uint32_t action) {
  // Holding the model as a wstring makes the comparisons below go by characters and not by
  // pointer.
  const std::wstring model = NPCResModel(id);
  if (model == actor::kMonster) {
    // The order of the clips is the order of the action columns. The humanoid has no fidget clip
    // in this list, so the sixth slot repeats the idle one.
    const Clip clips[6] = {actor::kHumanIdle, actor::kHumanWalk, actor::kHumanAttack,
                           actor::kHumanDie,  actor::kHumanDead, actor::kHumanIdle};
    // The table writer passes 0 to 5; a higher number wraps round, so action 7 gives the walk
    // clip.
    return Of(clips[action % 6]);
  }
  if (model == actor::kMount) {
    const Clip clips[6] = {actor::kMountIdle, actor::kMountWalk, actor::kMountAttack,
                           actor::kMountDie,  actor::kMountDead, actor::kMountFidget};
    return Of(clips[action % 6]);
  }
  const bool marker = model == actor::kGroundMark || model == actor::kHeadMark;
  // The still models ignore the action number: all six column pairs of such a row are the same.
  return DemoClip{0, marker ? actor::kMarkFrames : actor::kStillFrames};
}

const std::vector<TableSetEntry>& ClientTableSet() {
  // WriteClientTables checks that each file listed here exists after writing, so an entry added
  // here without a matching write makes it return false. The spelling and case of the names, odd
  // ones such as ZuoqiPlayerAciont.txt included, must equal those used in the writes, since a file
  // system may tell case apart.
  static const std::vector<TableSetEntry> set = {
      {1, L"m_TableShowInfoMgr Failure", {"client/showinfo.txt"}},
      {2, L"m_TableRadarMgr Failture", {"client/radar.txt"}},
      {3, L"m_TableMiniMapMgr Failture", {"client/minimap.txt"}},
      {4, L"m_TablePlayerBaseMgr Failture", {"client/PlayerBase.txt"}},
      {5, L"m_TablePlayerActionMgr Failture", {"client/playeraction.txt"}},
      {6, L"m_TableNPCActionMgr Failture", {"client/NPCAction.txt"}},
      {7, L"m_TableNPCResMgr Failture", {"client/npcres.txt"}},
      {8, L"m_TableItemResMgr Failture", {"client/Itemres.txt"}},
      {9, L"m_TableNPCMgr Failture", {"client/NpcBase.txt"}},
      {10, L"m_TableBufferMgr Failture", {"client/Buffer.txt"}},
      {11, L"m_TableSmilesMgr Failture", {"client/Smiles.txt"}},
      {12, L"m_TableGUIEffectRes Failture", {"client/GUIEffectRes.txt"}},
      {13, L"m_TableEquipEffectRes Failture", {"client/EquipEffect.txt"}},
      {14, L"m_TableConfigMgr Failture", {"client/Config.txt"}},
      {15, L"m_TableHuoDongTipMgr Failture", {"client/HuoDongTip.txt"}},
      {16, L"m_TableHelpMgr Failture", {"client/Help.txt"}},
      {17, L"m_TableBillBoardMgr Failture", {"client/BillBoard.txt"}},
      {18, L"m_MameSlotMgr Failture", {"client/MameMap.txt"}},
      {19, L"m_TipQuestMgr Failture", {"client/TipQuest.txt"}},
      {20, L"m_TableCopyTipMgr Failture", {"client/CopyTip.txt"}},
      {21, L"m_PlayerZuoqiActionMgr", {"client/ZuoqiPlayerAciont.txt"}},
      {22, L"m_TableChengJiuMgr", {"client/ChengJiu.txt"}},
      {23, L"m_TableNPCTalkMgr", {"client/npctalk.txt"}},
      {24, L"m_TableSpecialMonsterMgr", {"client/SpecialMonster.txt"}},
      {25, L"m_TableChallengeAwardsMgr", {"client/tiaozhan.txt"}},
      {26, L"m_TableJingMaiResMgr", {"client/JingMaiRes.txt"}},
      {27, L"m_TableWingResMgr", {"client/WingRes.txt"}},
      {28, L"m_TableFengLingResMgr", {"client/fengLingRes.txt"}},
      {29, L"m_TableGuildSkillResMgr", {"client/GuildSkillRes.txt"}},
      {30, L"m_TableLotteryMgr", {"client/LotteryRobot.txt"}},
      {31, nullptr, {"client/maphdr.txt"}},
      {32,
       nullptr,
       {"client/ItemEffect.txt", "client/ShizhuangEffect.txt", "client/skillplay/SkillPlay1.xml",
        "client/skillplay/SkillPlay2.xml"}},
  };
  return set;
}

// The dice-guessing window's models: the die and, drawn with a spinning die, the turning
// arrow; the spin's frame pair and one pair per landing face.
std::string YabaoXml() {
  using namespace tzmodels::actor;
  // The wide model paths are narrowed one character at a time, which keeps the text right only for
  // ASCII paths. ASCII bytes are the same in the GB2312 encoding that the XML declares.
  std::string die, mark;
  for (const wchar_t* p = kDie; *p != 0; ++p) die += static_cast<char>(*p);
  for (const wchar_t* p = kHeadMark; *p != 0; ++p) mark += static_cast<char>(*p);
  // The Dice tag is left open here: the loop below adds the attributes S1 and E1 to S6 and E6, and
  // the return statement closes the tag.
  std::string xml = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Yabao>\n  <Dice path=\"" + die +
                    "\" effect=\"" + mark + "\" XunhuanS=\"" + std::to_string(kDieSpin.first) + "\" XunhuanE=\"" +
                    std::to_string(kDieSpin.last) + "\"";
  for (int face = 1; face <= 6; ++face)
    xml += " S" + std::to_string(face) + "=\"" + std::to_string(DieFace(face).first) + "\" E" + std::to_string(face) +
           "=\"" + std::to_string(DieFace(face).last) + "\"";
  return xml + " />\n</Yabao>\n";
}

// Two nodes, the second pointing back to node 0 through PreNode. Where a track has a ParamCount,
// it equals the number of its Param attributes (1, 0 and 2), so the two must be edited together;
// the last track leaves it out.
std::string SkillPlayXml1() {
  return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n"
         "<SkillPlay>\n"
         "  <Node TYPE=\"0\">\n"
         "    <Trackinfo Type=\"0\" Dir=\"1\" Delay=\"0\" ParamCount=\"1\" Param1=\"attack\" Bind=\"0\" "
         "Priority=\"2\" Repeat=\"1\" Start1=\"0\" End1=\"20\"/>\n"
         "    <Trackinfo Type=\"1\" Dir=\"0\" Delay=\"0.2\" ParamCount=\"0\" Bind=\"1\" OffsetY=\"0.5\" "
         "Path=\"effect/skill/hit\" Plug=\"1\" Bonename=\"Bip01\" Scale=\"1.5\"/>\n"
         "    <FlyFontinfo StartMS=\"300\"/>\n"
         "  </Node>\n"
         "  <Node PreNode=\"0\" TYPE=\"1\">\n"
         "    <Trackinfo Type=\"3\" Dir=\"0\" Delay=\"0.5\" ParamCount=\"2\" Param1=\"0.3\" Param2=\"2\"/>\n"
         "    <Trackinfo Type=\"7\" Dir=\"0\" Delay=\"0.1\" Path=\"sound/skill/hit.wav\" Plug=\"0\"/>\n"
         "  </Node>\n"
         "</SkillPlay>\n";
}

// A single node with one track and no ParamCount, a different shape from the first file.
// Buffer.txt names this file in the row of buff 1, and the item effect rows alternate between the
// two files.
std::string SkillPlayXml2() {
  return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n"
         "<SkillPlay>\n"
         "  <Node TYPE=\"0\">\n"
         "    <Trackinfo Type=\"4\" Dir=\"0\" Delay=\"0\" Bind=\"2\" Path=\"effect/buff/glow\" Plug=\"2\" "
         "Bonename=\"Bip01 Head\" Scale=\"2\"/>\n"
         "  </Node>\n"
         "</SkillPlay>\n";
}

// Builds nested brace blocks, one per marker. The block number is the marker's position in the
// list and not the map id: a first row {1, 0, 0, 100, 120, 16, 16} becomes Transport0 with ID 1
// and DesX 100. An empty list still gives the outer block with nothing in it.
std::wstring ConfigInfo(const std::vector<std::vector<int>>& marks) {
  static const wchar_t* const kKeys[] = {L"ID", L"SrcX", L"SrcY", L"DesX", L"DesY", L"Width", L"Height"};
  std::wstring text = L"MinimapTransports\r\n{\r\n";
  for (size_t m = 0; m < marks.size(); ++m) {
    text += L"  Transport" + N(static_cast<int64_t>(m)) + L"\r\n  {\r\n";
    // Both limits matter: a row shorter than seven values leaves out its last keys, and values
    // beyond the seventh are ignored because there is no key for them.
    for (size_t k = 0; k < 7 && k < marks[m].size(); ++k) {
      text += L"    " + std::wstring(kKeys[k]) + L" " + N(marks[m][k]) + L"\r\n";
    }
    text += L"  }\r\n";
  }
  return text + L"}\r\n";
}

// A text without words yet shows up as its id: id 12 with the note "login" gives "[12: login]",
// and without a note "[12]".
std::wstring ClientText::TableText() const {
  if (!text.empty()) return text;
  return L"[" + N(id) + (note.empty() ? L"" : L": " + note) + L"]";
}

std::string DefaultClientTextsPath() { return std::string(TZ_DATA_DIR) + "/table/texts.tsv"; }

namespace {

// UTF-8 to wide text; false on a malformed or overlong sequence, a surrogate or a value
// above U+10FFFF.
bool Utf8ToWide(const std::string& in, std::wstring& out) {
  // The smallest value that needs 0, 1, 2 or 3 continuation bytes. A decoded value below its entry
  // was written too long: C0 80 decodes to 0, which is under 0x80 and is refused.
  static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  out.clear();
  for (size_t i = 0; i < in.size();) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    // The number of continuation bytes that follow the lead byte. A stray continuation byte
    // matches none of the patterns below and ends the conversion.
    size_t n = 0;
    if (c < 0x80) n = 0;
    else if ((c & 0xE0) == 0xC0) n = 1;
    else if ((c & 0xF0) == 0xE0) n = 2;
    else if ((c & 0xF8) == 0xF0) n = 3;
    else return false;
    if (in.size() - i <= n) return false;  // cut short
    // The mask keeps the lead byte's value bits: 0x1F for one following byte, 0x0F for two and
    // 0x07 for three. The bytes E4 BD A0 start with 4, and the loop shifts in 0x3D and 0x20 to
    // give 0x4F60.
    uint32_t v = n == 0 ? c : c & (0x3Fu >> n);
    for (size_t k = 1; k <= n; ++k) {
      const unsigned char t = static_cast<unsigned char>(in[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      v = (v << 6) | (t & 0x3Fu);
    }
    if (v < kMin[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    out.push_back(static_cast<wchar_t>(v));
    i += n + 1;
  }
  return true;
}

// A decimal number of digits only, within [lo, hi].
bool ParseNumber(const std::string& s, int64_t lo, int64_t hi, int64_t& v) {
  // Ten digits at most keep the sum far inside 64 bits, so the range test at the end sees the true
  // value. Leading zeros are accepted within that length; signs and spaces are not.
  if (s.empty() || s.size() > 10) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return v >= lo && v <= hi;
}

}  // namespace

// The result is all or nothing: a bad line empties the list again, so a caller never sees the
// lines before it. A file with only comments, or an empty one, succeeds with no texts.
bool ReadClientTexts(const std::string& path, std::vector<ClientText>& texts, std::string& error) {
  texts.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::set<uint32_t> seen;
  std::string line;
  // The counter sits in the loop header so that skipped comments and empty lines count too, and
  // the number in an error message matches the one an editor shows.
  for (size_t number = 1; std::getline(in, line); ++number) {
    auto fail = [&](const std::string& why) {
      error = path + ":" + std::to_string(number) + ": " + why;
      texts.clear();
      return false;
    };
    // The file is opened in binary mode, so lines ending in carriage return and line feed still
    // carry the carriage return, which would otherwise end up in the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    // Splitting with getline yields no cell after a final tab. For "5<TAB>1<TAB>" it finds two
    // cells, and this adds the empty third, so a text not written yet is accepted and not taken
    // for a missing field.
    if (!line.empty() && line.back() == '\t') fields.push_back(std::string());
    if (fields.size() < 3 || fields.size() > 4) return fail("expected id, kind, text and an optional note");
    int64_t id = 0, kind = 0;
    if (!ParseNumber(fields[0], 1, 0x7FFFFFFF, id)) return fail("the id is not a number from 1 to 2147483647");
    if (!ParseNumber(fields[1], 0, 255, kind)) return fail("the kind is not a number from 0 to 255");
    // The parsed value is compared, not its spelling, so 7 and 07 count as the same id.
    if (!seen.insert(static_cast<uint32_t>(id)).second) return fail("id " + fields[0] + " is given twice");
    ClientText t;
    t.id = static_cast<uint32_t>(id);
    t.kind = static_cast<int>(kind);
    if (!Utf8ToWide(fields[2], t.text) || (fields.size() == 4 && !Utf8ToWide(fields[3], t.note)))
      return fail("not UTF-8");
    texts.push_back(t);
  }
  return true;
}

// Files are written as the function goes along, so after a failed write the earlier ones stay on
// disk and the set is incomplete.
bool WriteClientTables(const std::string& tableDir, uint32_t scale, const std::string& textsPath) {
  const std::string dir = tableDir + "/client/";
  const std::wstring play1 = kSkillPlay1, play2 = kSkillPlay2;
  bool ok = true;
  // Once one write has failed, the short circuit skips all later ones; the rows are still built,
  // and the function returns false near its end.
  auto write = [&](const char* name, const TableText& t) { ok = ok && WriteTable(dir + name, t); };

  // The texts the client asks for, then filler rows (a live table's size at a scale) of
  // the ids the texts file leaves free.
  std::vector<ClientText> texts;
  std::string error;
  // This comes before the first write, so an unreadable or malformed texts file leaves the
  // existing tables as they are.
  if (!ReadClientTexts(textsPath, texts, error)) {
    std::fprintf(stderr, "client texts: %s\n", error.c_str());
    return false;
  }
  // Holds the ids taken by the texts file, so that the filler loop does not give a second row to
  // the same key.
  std::set<uint32_t> used;
  TableText showinfo = TableText::WithColumns(3);
  for (const ClientText& t : texts) {
    showinfo.Row({N(t.id), t.TableText(), N(t.kind)});
    used.insert(t.id);
  }
  // At scale 1 the filler covers ids 1 to 50 less those in use. The row for id 1 carries a %d, so
  // the set has a text with a format argument even if the texts file does not supply that id.
  for (uint32_t id = 1, n = Count(50, 8000, scale); id <= n; ++id)
    if (used.count(id) == 0) showinfo.Row({N(id), id == 1 ? L"获得%d金币" : L"文本" + N(id), N(id % 3)});
  write("showinfo.txt", showinfo);

  const uint32_t maps = Count(3, 200, scale);
  // The first three indexes take the fixed maps and the rest count on from 10003.
  auto mapID = [&](uint32_t i) { return i < 3 ? kMaps[i] : 10000 + i; };
  TableText radar = TableText::WithColumns(3), minimap = TableText::WithColumns(4);
  std::vector<std::vector<int>> marks;
  std::string hdr = "<MapHDR>\n";
  for (uint32_t i = 0; i < maps; ++i) {
    const uint32_t id = mapID(i);
    radar.Row({N(id), L"gui/radar/r" + N(id) + L".tga", L"雷达" + N(id)});
    minimap.Row({N(id), L"gui/minimap/m" + N(id) + L".tga", L"小地图" + N(id), id == 6666 ? L"0" : L"1"});
    // Two marks for each map but 6666: the minimal set of three maps gives four marks, Transport0
    // to Transport3.
    if (id != 6666) {
      marks.push_back({static_cast<int>(id), 0, 0, 100, 120, 16, 16});
      marks.push_back({static_cast<int>(id), 16, 0, 200, 220, 16, 16});
      hdr += "  <HDR Type=\"" + std::to_string(id) + "\" factor1=\"1.5\" factor2=\"0.6\"/>\n";
    }
  }
  write("radar.txt", radar);
  write("minimap.txt", minimap);
  ok = ok && WriteUtf16File(dir + "Config.txt", ConfigInfo(marks), true);
  ok = ok && WriteBytes(dir + "maphdr.txt", hdr + "</MapHDR>\n");

  // Player classes, the offline hero's among them: face (1), hair (2) and body (3) are the
  // humanoid, the weapon part (11, an item type) the blade; all eight animation sets of a
  // part are the humanoid's one file, and every action's frame pair one of its clips.
  TableText playerBase = TableText::WithColumns(21), playerAction = TableText::WithColumns(111);
  TableText wings = TableText::WithColumns(9);
  const std::wstring human = actor::kHuman, wing = actor::kWing;
  for (uint32_t type : DemoPlayerTypes()) {
    // Four part rows per type. The weapon row, kind 11, carries the number 501001, which is also
    // the key of the first row of EquipEffect.txt.
    for (uint32_t kind : {1u, 2u, 3u, 11u}) {
      std::vector<std::wstring> r = {N(type), L"1.8", L"1", kind == 1 ? L"male" : L".", N(kind),
                                     kind == 11 ? std::wstring(actor::kBlade) : human, L"部件" + N(kind),
                                     kind == 11 ? L"501001" : L"."};
      for (uint32_t a = 1; a <= 8; ++a) r.push_back(human);
      // Column 17: the class description that role creation shows.
      r.push_back(ClassDescription(type));
      for (uint32_t t = 18; t <= 20; ++t) r.push_back(L"文本" + N(t));
      r.push_back(human);
      playerBase.Row(r);
    }
    std::vector<std::wstring> a = {N(type)};
    // Action k fills columns 2k + 2 and 2k + 3, so action 37, the first riding pose, stands in
    // columns 76 and 77. The pairs must stay in action order, since the row holds no action
    // numbers.
    for (uint32_t k = 0; k < 55; ++k) {
      const DemoClip clip = PlayerActionClip(k);
      a.push_back(N(clip.first));
      a.push_back(N(clip.last));
    }
    playerAction.Row(a);
    wings.Row({N(type), wing, L"1", wing, L"1", L".", L"0", L".", L"0"});
  }
  write("PlayerBase.txt", playerBase);
  write("playeraction.txt", playerAction);
  write("WingRes.txt", wings);

  // NPC resources 1..n, with their actions: 1 and 2 the booths, 3 the ground marker, 4 the
  // head marker (the client loads those rows for them), the vehicle and the mount at their
  // ids, the monster elsewhere; the shared spawn types 5, 7, 9 and more.
  TableText npcAction = TableText::WithColumns(13), npcRes = TableText::WithColumns(18);
  // The minimal count of 10 just reaches the mount's id, 10. Moving the vehicle or mount id higher
  // would leave it without a row in the minimal set.
  for (uint32_t id = 1, n = Count(10, 3000, scale); id <= n; ++id) {
    std::vector<std::wstring> a = {N(id)};
    for (uint32_t k = 0; k < 6; ++k) {
      const DemoClip clip = NPCActionClip(id, k);
      a.push_back(N(clip.first));
      a.push_back(N(clip.last));
    }
    npcAction.Row(a);
    const std::wstring height = id == kMountNPCRes ? L"1.02" : NPCResModel(id) == actor::kMonster ? L"1.8" : L"2";
    npcRes.Row({N(id), L"怪物" + N(id), L"0", NPCResModel(id), L"1", L"1.2", height, L"2.4", L"0",
                std::wstring(actor::kHeadMark), L"1", id == 1 ? L"sound/npc/die.wav" : L".", L"10", L"0", L"0",
                L"0", L"0", L"."});
  }
  write("NPCAction.txt", npcAction);
  write("npcres.txt", npcRes);
  TableText npcBase = TableText::WithColumns(14), elite = TableText::WithColumns(3);
  std::vector<uint32_t> npcTypes = {5, 7, 9};
  // At scale 10 these run from 20000 to 22999, below the fixed types from 201001 up that are added
  // after the loop.
  for (uint32_t i = 0, n = Count(0, 3000, scale); i < n; ++i) npcTypes.push_back(20000 + i);
  for (uint32_t type : npcTypes) {
    npcBase.Row({N(type), L"NPC" + N(type), type == 5 ? L"1" : L"0", N(type % 10), L"0", L"0.5", L"1", L"0", L"0",
                 L"-1", type == 9 ? L"1" : L"0", L"1", L"0", L"0"});
  }
  // The demo world's monster and talk NPC: the humanoid in its other colours (resources 5, 6).
  npcBase.Row({N(kDemoMonsterType), L"山林怪", L"5", L"1", L"0", L"2", L"1", L"0", L"0", L"-1", L"0", L"1", L"0", L"0"});
  npcBase.Row({N(kDemoTalkType), L"守村人", L"6", L"2", L"0", L"0", L"1", L"30", L"0", L"-1", L"0", L"1", L"0", L"0"});
  // The decisive-battle window's placeholders of an empty first place and of the others.
  npcBase.Row({L"202994", L"天镜城主", L"6", L"2", L"0", L"0", L"1", L"0", L"0", L"-1", L"0", L"1", L"0", L"0"});
  npcBase.Row({L"202160", L"天镜守卫", L"5", L"1", L"0", L"0", L"1", L"0", L"0", L"-1", L"0", L"1", L"0", L"0"});
  elite.Row({L"7", L"1.5", L"1.5"});
  // These ids are a prefix of the filler types above, because 200 scales more slowly than 3000, so
  // each row here has its NPC type in NpcBase.txt.
  for (uint32_t i = 0, n = Count(0, 200, scale); i < n; ++i) elite.Row({N(20000 + i), L"1.5", L"1.5"});
  write("NpcBase.txt", npcBase);
  write("SpecialMonster.txt", elite);

  // Item resources 1..n and the mount's levels: worn models are the blade (every item of
  // the shared tables has resource 7), an item on the ground is the pouch with its name over
  // it, a mount's level rows hold the mount's NPC resource id.
  TableText itemRes = TableText::WithColumns(15);
  // Kept in a variable because the fixed ids are added only where the loop has not reached them.
  // Scale 1 stops at 10 and needs 700 to 705 and 3470 added; scale 2 stops at 2000 and needs just
  // 3470; scale 4 covers them all.
  const uint32_t items = Count(10, 10000, scale);
  auto itemRow = [&](uint32_t id) {
    const bool mount = id >= kMountItemRes && id < kMountItemRes + 6;
    // The mount rows hold the NPC resource id as text, "10", in the two cells where other items
    // hold a model path.
    const std::wstring worn = mount ? N(kMountNPCRes) : std::wstring(actor::kBlade);
    itemRes.Row({N(id), L"物品" + N(id), L"gui/icon/item.tga", N(id % 64), L"gui/icon/item2.tga", L"0", worn, worn,
                 std::wstring(actor::kLoot), L".", L"1", L"0.6", L"0", L"0", L"sound/item/pick.wav"});
  };
  for (uint32_t id = 1; id <= items; ++id) itemRow(id);
  // The id test keeps a mount row from being written twice. The loop may have covered these ids
  // already, and itemRow gives them the mount's values in either case.
  for (uint32_t id = kMountItemRes; id < kMountItemRes + 6; ++id)
    if (id > items) itemRow(id);
  // The icon of the decisive-battle window's tip.
  if (kBattleTipItemRes > items) itemRow(kBattleTipItemRes);
  write("Itemres.txt", itemRes);

  TableText buffs = TableText::WithColumns(6);
  // Buff 1 alone names a play file; the others hold ".", which these tables use for an empty cell.
  for (uint32_t id = 1, n = Count(5, 1000, scale); id <= n; ++id)
    buffs.Row({N(id), L"状态" + N(id), L"说明" + N(id), L"gui/icon/buff.tga", N(id % 32), id == 1 ? play2 : L"."});
  write("Buffer.txt", buffs);
  TableText smiles = TableText::WithColumns(6);
  for (uint32_t id = 1, n = Count(5, 100, scale); id <= n; ++id)
    smiles.Row({N(id), L"gui/smiles/s" + N(id) + L".tga", L"0", L"7", L"0.5", N(id % 2)});
  write("Smiles.txt", smiles);

  TableText guiEffect = TableText::WithColumns(9), equipEffect = TableText::WithColumns(6);
  const uint32_t guiEffects = Count(5, 200, scale);
  for (uint32_t id = 1; id <= guiEffects; ++id)
    guiEffect.Row({N(id), L"effect/gui/e" + N(id), L"1", L"0", L"30", L"31", L"60", L"0", L"0"});
  // The maps' entry banner, played once.
  if (kMapEntryEffect > guiEffects) {
    // The model name is a narrow string here and is widened character by character, which suits an
    // ASCII path.
    const std::string model = kMapEntryEffectModel;
    guiEffect.Row({N(kMapEntryEffect), std::wstring(model.begin(), model.end()), L"1", L"0", L"30", L"31", L"60",
                   L"0", L"0"});
  }
  // The glow of enhanced equipment: the demo effects model at every grade.
  const std::wstring glow = kEquipGlowModel;
  // The first row leaves the last glow cell empty, while the filler rows, absent from the minimal
  // set, fill all four.
  equipEffect.Row({L"501001", L"帽子", glow, glow, glow, L"."});
  for (uint32_t i = 0, n = Count(0, 2000, scale); i < n; ++i)
    equipEffect.Row({N(600000 + i), L"装备", glow, glow, glow, glow});
  write("GUIEffectRes.txt", guiEffect);
  write("EquipEffect.txt", equipEffect);

  TableText huoDong = TableText::WithColumns(17);
  for (uint32_t id = 1, n = Count(10, 100, scale); id <= n; ++id) {
    huoDong.Row({N(id), N(id % 2), N(100 + id), L"0", L"活动" + N(id), L"3", L"详情", L"详情二", L"文本", L"0", L"0",
                 L"gui/icon/act.tga", N(id), id == 1 ? L"." : L"<link map=1 x=10 z=10>", L"1x2x3", L"说明%t",
                 L"135"});
  }
  write("HuoDongTip.txt", huoDong);
  TableText help = TableText::WithColumns(4);
  // Pages are markup without the root: two levels, a page with a path link, an empty page.
  help.Row({L"1", L"入门", L"0", L"<div><char>欢迎</char></div>"})
      .Row({L"2", L"战斗", L"1",
            L"<div><char>战斗说明 </char><char Color = ff00ff00 ClickID = 1 Data = 1,10,10 UnderLine = 1>[去看看]</char></div>"})
      .Row({L"3", L"任务", L"1", L"."})
      .Row({L"4", L"系统", L"0", L"<div><char>系统设置</char></div>"});
  // Pages come in groups of ten, and the first of each group is a top page with parent 0. For i =
  // 23 the page is 123 and its parent 120, which is written before it.
  for (uint32_t i = 0, n = Count(0, 300, scale); i < n; ++i)
    help.Row({N(100 + i), L"页" + N(100 + i), i % 10 ? N(100 + i - i % 10) : L"0", L"内容"});
  write("Help.txt", help);
  TableText copyTip = TableText::WithColumns(4), tipQuest = TableText::WithColumns(4);
  // Scale 10 ends at id 100, well below the fixed tips from 3000 up. Tip 3 differs from the others
  // by a 0 in its second column.
  for (uint32_t id = 1, n = Count(3, 100, scale); id <= n; ++id) {
    copyTip.Row({N(id), id == 3 ? L"0" : L"1", L"副本" + N(id), L"提示" + N(id)});
    tipQuest.Row({N(id), L"5", L"任务提示" + N(id), L"1"});
  }
  // The forging windows' help tips: gem synthesis, four-in-one, modification, dismantling, mount
  // enhancement, eight-in-one (the tip window lays the text out as markup: the words stand in a
  // <char>).
  copyTip.Row({L"3000", L"1", L"<char>把两颗或更多同类宝石放入格子，点击合成即可得到更高等级的宝石。</char>", L"宝石合成"})
      .Row({L"3001", L"1", L"<char>放入一张图纸、一件主装备和四件同品质的装备，点击合成即可得到更好的装备。</char>", L"四合一"})
      .Row({L"3002", L"1", L"<char>放入装备和改造材料，改造成功后装备的改造等级提高一级。</char>", L"装备改造"})
      .Row({L"3003", L"1", L"<char>放入装备即可拆解，拆解会清除装备的强化等级并返还材料。</char>", L"装备拆解"})
      .Row({L"3004", L"1", L"<char>放入坐骑并备好坐骑强化石和金钱，点击强化即可；成功等级提升，失败等级可能下降，进度满时直接升到最高等级。</char>", L"坐骑强化"})
      .Row({L"3005", L"1", L"<char>放入八件未强化的同品质装备，点击合成即可得到更好的装备。</char>", L"八合一"});
  write("CopyTip.txt", copyTip);
  write("TipQuest.txt", tipQuest);
  TableText talk = TableText::WithColumns(3);
  // Each talk id gets two rows, one with 5 and a %t in the text and one with 0 and plain text, so
  // the first column alone is not a unique key here.
  for (uint32_t id = 1, n = Count(3, 1500, scale); id <= n; ++id)
    talk.Row({N(id), L"5", L"你好，%t"}).Row({N(id), L"0", L"你好"});
  write("npctalk.txt", talk);

  // Rider poses by mount (action set): the first sets and the mount's NPC resource.
  TableText zuoqi = TableText::WithColumns(4);
  const uint32_t riderSets = Count(3, 100, scale);
  // Actions 40 to 42 all lie in the range that PlayerActionClip answers with the seat clip.
  for (uint32_t id = 1; id <= riderSets; ++id) zuoqi.Row({N(id), L"40", L"41", L"42"});
  // At scale 1 the loop ends at 3 and the mount's row is added here; from scale 2 on it ends at 20
  // or more and already includes id 10.
  if (kMountNPCRes > riderSets) zuoqi.Row({N(kMountNPCRes), L"40", L"41", L"42"});
  write("ZuoqiPlayerAciont.txt", zuoqi);

  TableText board = TableText::WithColumns(15), chengJiu = TableText::WithColumns(12);
  for (uint32_t id = 1, n = Count(3, 30, scale); id <= n; ++id)
    board.Row({N(id), L"排行" + N(id), L"0", N(id % 3), L"1", L"2", L"3", L"0", L"0", L"0", L"0", L"0", L"0", L"0",
               L"0"});
  // Category 0 holds the hidden achievements; the names are what the achievements window lists.
  const wchar_t* kCategoryNames[3] = {L"隐藏成就", L"成长之路", L"江湖历练"};
  // The same remainder gives both the category number and its name, so ids divisible by 3 fall
  // into the hidden category 0. Id 87, whose title has a %s, appears from scale 2 on, when there
  // are 100 rows; the minimal set stops at 5.
  for (uint32_t id = 1, n = Count(5, 500, scale); id <= n; ++id)
    chengJiu.Row({N(id), L"条件" + N(id), N(id % 3), kCategoryNames[id % 3], L"0", L"gui/icon/cj.tga", L"10",
                  id % 2 ? L"-1" : L"3", L"1", id == 87 ? L"%s的师傅" : L"称号" + N(id), L"FFFFFF00", L"普通"});
  // The leaderboards of the ranking window (group 0), their columns' widths summing to the
  // list's 500 pixels: rank, name and the board's own values.
  struct BoardRow {
    uint32_t type;
    const wchar_t* name;
    // Column widths in pixels from left to right; a row has room for at most 11, and further ones
    // would be dropped.
    std::vector<int> widths;
  };
  const BoardRow boards[] = {
      {10, L"等级榜", {60, 160, 140, 140}},        {11, L"绑定银两榜", {60, 160, 140, 140}},
      {12, L"银两榜", {60, 160, 140, 140}},        {13, L"本服排行", {60, 160, 80, 100, 100}},
      {14, L"成就榜", {60, 140, 100, 100, 100}},   {15, L"鲜花榜", {60, 140, 100, 100, 100}},
      {16, L"装备榜", {60, 140, 100, 100, 100}},   {17, L"战斗力榜", {60, 140, 100, 100, 100}},
      {18, L"爬塔榜", {60, 160, 140, 140}},        {19, L"抽奖榜", {60, 160, 140, 140}},
      {20, L"世界杯", {60, 160, 140, 140}},        {21, L"双龙会", {100, 160, 140, 100}},
      {22, L"双龙会上届", {160, 140, 100, 100}},
  };
  for (const BoardRow& b : boards) {
    std::vector<std::wstring> row = {N(b.type), b.name, L"0", L"0"};
    // Pads with zeros to the table's 15 columns: 4 fixed cells and 11 widths. A board with four
    // widths gets seven zeros, one with five gets six.
    for (size_t i = 0; i < 11; ++i) row.push_back(i < b.widths.size() ? N(b.widths[i]) : L"0");
    board.Row(row);
  }
  write("BillBoard.txt", board);
  write("ChengJiu.txt", chengJiu);
  TableText tiaozhan = TableText::WithColumns(5), mame = TableText::WithColumns(4);
  for (uint32_t id = 1, n = Count(3, 50, scale); id <= n; ++id) tiaozhan.Row({N(id), L"1", L"2", L"3", L"奖励" + N(id)});
  // Slots count from 0, unlike the ids of the loop above, and the id sets the last two cells: slot
  // 3 gets 30 and 15.
  for (uint32_t id = 0, n = Count(4, 64, scale); id < n; ++id)
    mame.Row({N(id), L"gui/mame/slot.tga", N(id * 10), N(id * 5)});
  write("tiaozhan.txt", tiaozhan);
  write("MameMap.txt", mame);

  TableText jingMai = TableText::WithColumns(5), fengLing = TableText::WithColumns(6);
  TableText guildSkill = TableText::WithColumns(6), lottery = TableText::WithColumns(2);
  // Both tables share one loop and so have the same ids and row count.
  for (uint32_t id = 1, n = Count(3, 100, scale); id <= n; ++id) {
    jingMai.Row({N(id), L"穴位" + N(id), L"gui/icon/jm.tga", N(id), L"说明"});
    fengLing.Row({N(id), L"风灵" + N(id), L"文本", L"gui/icon/fl.tga", N(id), id == 1 ? L"附加" : L"."});
  }
  // These five rows are the same at any scale.
  for (uint32_t i = 0; i < 5; ++i)
    guildSkill.Row({N(i), L"帮派技能" + N(i), L"文本", L"gui/icon/gs.tga", N(i), N(i + 1)});
  for (uint32_t i = 0, n = Count(3, 200, scale); i < n; ++i)
    lottery.Row({N(kPlayerTypes[i % 4]), L"玩家" + N(i)});
  write("JingMaiRes.txt", jingMai);
  write("fengLingRes.txt", fengLing);
  write("GuildSkillRes.txt", guildSkill);
  write("LotteryRobot.txt", lottery);

  TableText itemEffect = TableText::WithColumns(4), fashion = TableText::WithColumns(7);
  // The minimum of 2 gives one odd and one even id, so even the smallest set names both play
  // files.
  for (uint32_t id = 1, n = Count(2, 100, scale); id <= n; ++id) {
    itemEffect.Row({N(id), id % 2 ? play1 : play2, L"0.5", L"0.25"});
    fashion.Row({N(id), play1, play2, play1, play2, play1, play2});
  }
  write("ItemEffect.txt", itemEffect);
  write("ShizhuangEffect.txt", fashion);
  // The chained conditions stop at the first failed write, as the write helper does.
  ok = ok && WriteBytes(dir + "skillplay/SkillPlay1.xml", SkillPlayXml1()) &&
       WriteBytes(dir + "skillplay/SkillPlay2.xml", SkillPlayXml2()) && WriteBytes(dir + "Yabao.txt", YabaoXml());
  if (!ok) return false;
  // Catches a table that is in the list but was not written under that name. It tests existence
  // only, so a file left from an earlier run also passes. Yabao.txt is written above but is not in
  // the list. The listed names already begin with "client/", hence the join with the table folder
  // and not with dir.
  for (const TableSetEntry& entry : ClientTableSet()) {
    for (const std::string& file : entry.files) {
      if (!std::filesystem::exists(tableDir + "/" + file)) return false;
    }
  }
  return true;
}

}  // namespace tzt
