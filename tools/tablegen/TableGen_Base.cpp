#include "TableGen_Base.h"

#include <cstring>

namespace tzt {

namespace {

// Rows of each settings group in the minimal file (groups whose size depends on an earlier
// value hold the minimal file's size).
const unsigned kGroupRows[ConfigFile::kGroups + 1] = {
    0,
    8,  32, 1,  1,  2,  0,  1,  0,  15, 46,  // 1-10
    17, 17, 1,  3,  2,  1,  69, 5,  2,  3,   // 11-20
    1,  1,  10, 2,  10, 12, 3,  10, 12, 1,   // 21-30
    1,  6,  3,  1,  1,  7,  1,  1,  1,  1,   // 31-40
    7,  1,  1,  4,  5,  1,  1,  6,  1,  1,   // 41-50
    1,  1,  1,  4,  1,  6,  5,  8,  6,  6,   // 51-60
    6,  6,  6,  6,  6,  6,  6,  2,  4,  6,   // 61-70
    6,  18, 7,  18, 18, 18, 18, 3,  3,  6,   // 71-80
    2,  1,  7,  3,  2,  4,  1,  2,  1,  1,   // 81-90
    7,  1,  5,  1,  5,  1,  1,  2,  1,  1,   // 91-100
    1,  1,  1,  45, 1,  1,  1,  1,  1,  0,   // 101-110
    1,  1,  2,  3,  5,  2,  12, 2,  5,       // 111-119
};

std::wstring Num(double v) {
  std::wstring s = std::to_wstring(v);
  return s;
}

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutI32(std::string& out, int32_t v) { Put32(out, static_cast<uint32_t>(v)); }
void PutF32(std::string& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  Put32(out, bits);
}
void PutWStr(std::string& out, const std::u16string& s) {
  Put32(out, static_cast<uint32_t>(s.size()));
  for (char16_t c : s) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
}

}  // namespace

ConfigFile ConfigFile::Minimal() {
  ConfigFile f;
  f.groups.resize(kGroups + 1);
  for (unsigned g = 1; g <= kGroups; ++g) f.groups[g].assign(kGroupRows[g], L"0");
  for (size_t i = 0; i < 32; ++i) f.groups[2][i] = L"选手" + std::to_wstring(i + 1);
  f.Set(18, {L"40", L"10", L"30", L"0", L"0"});
  // Flowers a day on ordinary days, kind by kind for the six VIP levels (roses 5, blue
  // flowers 2, ninety-nine roses 1), and their prices (money 10; cash 10 and 99).
  // Fate stars from level 1: the summon price (52), the junk's true-qi (last of 56), the five
  // hunters' true-qi (57), the worn slots' achievement thresholds (58), summons a day by VIP
  // level (71).
  // The idle map: NPCs within 40 units are idle spots (37); idling needs no currency 3 (38).
  f.Set(37, {L"40"}).Set(38, {L"0"});
  f.Set(51, {L"1"}).Set(52, {L"100"}).SetValue(56, 5, L"20");
  f.Set(57, {L"10", L"20", L"30", L"40", L"50"});
  f.Set(58, {L"0", L"0", L"100", L"200", L"300", L"400", L"500", L"600"});
  f.Set(71, {L"1", L"2", L"3", L"4", L"5", L"6"});
  f.Set(60, {L"3", L"3", L"3", L"3", L"3", L"3"});  // card draws a day by VIP level
  f.Set(72, {L"5", L"5", L"5", L"5", L"5", L"5", L"2", L"2", L"2", L"2", L"2", L"2", L"1", L"1", L"1", L"1", L"1", L"1"});
  f.Set(78, {L"10", L"10", L"99"});
  f.Set(83, {L"0.5", L"0.6", L"0.7", L"0.8", L"0.6", L"0.9", L"0.95"});
  f.Set(89, {L"0.5"});
  f.Set(93, {L"1", L"1", L"3", L"10", L"2"});
  f.Set(94, {L"0.5"});  // a chase plans its walk anew at most twice a second
  f.Set(95, {L"5", L"5", L"5", L"1", L"1"});  // the board's stall sign opens a stall from 5 units
  f.Set(100, {L"1"}).Set(101, {L"100"});
  f.Set(102, {L"1"}).Set(103, {L"10"});
  f.Set(108, {L"1"});
  f.Set(111, {L"3"});  // the hero picks up a map item from 3 units
  f.Set(112, {L"5"}).Set(113, {L"50", L"50", L"60", L"70", L"80", L"100"});  // guild levels 0-5: member limits
  f.Set(118, {L"40", L"40"});
  f.Set(119, {L"1", L"1", L"1", L"1", L"1"});
  // The server notices' own text ids (value 43 + 5: the award marker, value 45 + 1: award
  // flag B) take their texts without parameters: they name ids no text uses, so that every
  // text of the table is filled with what the server sends.
  f.SetValue(10, 43, L"900000").SetValue(10, 45, L"900010");
  // The family dissolution: a day's wait and a week to confirm, its texts from 21140 on; the
  // mount achievement claim's texts from 21130 on.
  f.Set(15, {L"86400", L"604800"}).Set(16, {L"21140"}).SetValue(10, 35, L"21130");
  return f;
}

ConfigFile& ConfigFile::Set(unsigned g, std::vector<std::wstring> values) {
  groups.at(g) = std::move(values);
  return *this;
}

ConfigFile& ConfigFile::SetValue(unsigned g, size_t index, std::wstring value) {
  groups.at(g).at(index) = std::move(value);
  return *this;
}

TableText ConfigFile::Table() const {
  TableText t;
  t.header = {L"名称", L"值"};
  for (unsigned g = 1; g < groups.size(); ++g) {
    for (size_t i = 0; i < groups[g].size(); ++i) {
      t.rows.push_back({L"g" + std::to_wstring(g) + L"_" + std::to_wstring(i), groups[g][i]});
    }
  }
  return t;
}

std::vector<std::wstring> MapRow(uint32_t dwTypeID) {
  const std::wstring id = std::to_wstring(dwTypeID);
  std::vector<std::wstring> c(88, L"0");
  c[0] = id;
  c[1] = L"地图" + id;
  c[2] = L"说明";
  c[3] = L"1";
  c[5] = L"100";
  c[7] = L"maps/m" + id;
  c[8] = id;
  c[9] = L"1.5";
  c[10] = L"2.5";
  c[14] = L"10";
  c[15] = L"5";
  // The demo maps: a fallen hero sees the death box, which offers the paid revive by level.
  if (dwTypeID == 1 || dwTypeID == 2) c[18] = c[22] = L"1";
  // Teams may be left, their members acted on and disbanded on the demo maps (switches 5-7).
  if (dwTypeID == 1 || dwTypeID == 2) c[30] = c[31] = c[32] = L"1";
  // The demo maps greet the arriving hero with their entry banner.
  if (dwTypeID == 1 || dwTypeID == 2) c[24] = std::to_wstring(kMapEntryEffect);
  // The hero may idle (the idle map window) on map 1 (switch 8).
  if (dwTypeID == 1) c[33] = L"1";
  c[35] = L"Effect/normalwater/water.material";  // the water surface of the generated maps
  for (int g = 0; g < 6; ++g) {
    c[46 + g * 7] = std::to_wstring(g + 1);
    for (int j = 0; j < 6; ++j) c[46 + g * 7 + 1 + j] = std::to_wstring(g * 10 + j);
  }
  return c;
}

TableText MapTable(const std::vector<std::vector<std::wstring>>& rows) {
  TableText t = TableText::WithColumns(88);
  for (const auto& row : rows) t.Row(row);
  return t;
}

std::vector<std::wstring> TransportAreaRow(uint32_t dwMapTypeID, uint32_t dwToMapTypeID) {
  return {std::to_wstring(dwMapTypeID), L"1", L"1", L"5", L"5", std::to_wstring(dwToMapTypeID), L"7", L"7",
          L"0", L"0", L"0"};
}

const std::vector<DemoPortal>& DemoPortals() {
  static const std::vector<DemoPortal> portals = {{1, 114, 94, 120, 106, 2, 60, 60}, {2, 40, 40, 46, 46, 1, 100, 90}};
  return portals;
}

std::vector<std::wstring> TransportAreaRow(const DemoPortal& p) {
  return {std::to_wstring(p.dwMap), Num(p.x1), Num(p.z1), Num(p.x2), Num(p.z2), std::to_wstring(p.dwToMap),
          Num(p.fToX), Num(p.fToZ), L"0", L"0", L"0"};
}

std::vector<std::wstring> MapNPCRow(uint32_t dwMapTypeID, bool bShow, float x, float z, uint32_t dwNPCTypeID) {
  return {std::to_wstring(dwMapTypeID), bShow ? L"1" : L"0", Num(x), Num(z), std::to_wstring(dwNPCTypeID), L"0.5"};
}

std::vector<std::wstring> GSMapNPCRow(uint32_t dwGSID, uint32_t dwMapTypeID, float x, float z, uint32_t dwNPCTypeID) {
  return {std::to_wstring(dwGSID), std::to_wstring(dwMapTypeID), Num(x), Num(z), std::to_wstring(dwNPCTypeID), L"0.5"};
}

std::vector<std::wstring> PlayerBaseRow(uint32_t dwClass, uint32_t dwLevel) {
  std::vector<std::wstring> c = {std::to_wstring(dwClass), std::to_wstring(dwLevel)};
  for (uint32_t i = 0; i < 17; ++i) c.push_back(std::to_wstring(dwLevel + i));
  c.push_back(std::to_wstring(dwLevel * 100));
  c.push_back(std::to_wstring(dwLevel * 400));  // the offline-experience cap
  c.push_back(L"0");
  c.push_back(L"1.5");
  return c;
}

TableText PlayerBaseTable() {
  TableText t = TableText::WithColumns(23);
  for (uint32_t cls = 0; cls < 4; ++cls) {
    for (uint32_t level = 1; level <= 69; ++level) t.Row(PlayerBaseRow(cls, level));
  }
  return t;
}

std::vector<std::wstring> GSDataRow(uint32_t dwGSID) {
  std::vector<std::wstring> c(28, L"0");
  c[0] = std::to_wstring(dwGSID);
  c[1] = L"服务器" + std::to_wstring(dwGSID);
  c[3] = L"69";
  c[5] = L"1";
  c[22] = L"-1";
  return c;
}

bool WriteBaseTables(const std::string& folder) {
  const std::string common = folder + "/common/";
  TableText relive = TableText::WithColumns(2);
  relive.Row({L"1", L"10"}).Row({L"2", L"20"}).Row({L"3", L"30"});
  TableText npc = TableText::WithColumns(6);
  npc.Row(MapNPCRow(1, true, 10, 10, 5)).Row(MapNPCRow(1, true, 20, 20, 5)).Row(MapNPCRow(2, false, 30, 30, 7));
  // The demo world's talk NPC (202001, its quest's giver) and the monsters' ground (201001) on
  // map 1, where the scripted world places them: the quest marks and the NPC search list them.
  npc.Row(MapNPCRow(1, true, 96, 96, 202001)).Row(MapNPCRow(1, true, 100, 100, 201001));
  TableText gsnpc = TableText::WithColumns(6);
  gsnpc.Row(GSMapNPCRow(1, 1, 40, 40, 9));
  TableText areas = TableText::WithColumns(11);
  for (const DemoPortal& portal : DemoPortals()) areas.Row(TransportAreaRow(portal));
  TableText gsdata = TableText::WithColumns(28);
  gsdata.Row(GSDataRow(1));
  return WriteTable(common + "Config.txt", ConfigFile::Minimal().Table()) &&
         WriteTable(common + "map.txt", MapTable({MapRow(1), MapRow(2), MapRow(6666), MapRow(6667), MapRow(3), MapRow(101), MapRow(1003), MapRow(1101)})) &&
         WriteTable(common + "ReliveMoney.txt", relive) && WriteTable(common + "mapnpc.txt", npc) &&
         WriteTable(common + "GSMapNPC.txt", gsnpc) && WriteTable(common + "PlayerBase.txt", PlayerBaseTable()) &&
         WriteTable(common + "MapTransportArea.txt", areas) && WriteTable(common + "GSData.txt", gsdata);
}

std::string MapDescription::Bytes() const {
  std::string out;
  Put32(out, version);
  PutF32(out, gridSize);
  PutI32(out, gridCol);
  PutI32(out, gridRow);
  PutF32(out, blockSize);
  PutI32(out, blockCol);
  PutI32(out, blockRow);
  PutWStr(out, heightMap);
  PutWStr(out, path1);
  PutWStr(out, path2);
  Put32(out, fogOn);
  Put32(out, fogColor);
  PutF32(out, fogStart);
  PutF32(out, fogEnd);
  const int vectors = version > 10002 ? 7 : (version > 10001 ? 3 : 1);
  for (int v = 0; v < vectors; ++v) {
    for (int k = 1; k <= 3; ++k) PutF32(out, static_cast<float>(v + k));
  }
  return out;
}

std::string BarrierBytes(float width, float height, const std::vector<BarrierCell>& cells,
                         const std::vector<int32_t>& grid) {
  std::string out = "PATH";
  Put32(out, 1);
  PutF32(out, width);
  PutF32(out, height);
  Put32(out, static_cast<uint32_t>(cells.size()));
  for (const BarrierCell& cell : cells) {
    for (const auto& corner : cell.corner) PutF32(out, corner[0]), PutF32(out, corner[1]);
    for (int32_t link : cell.link) PutI32(out, link);
  }
  Put32(out, static_cast<uint32_t>(grid.size()));
  for (int32_t g : grid) PutI32(out, g);
  return out;
}

std::string SquareBarrierBytes(int size) {
  const float s = static_cast<float>(size);
  // Wound so that no inside point lies on side 1 of an edge: cell 0 covers z >= x, cell 1
  // z <= x; they share the diagonal (side 0 of cell 0, side 2 of cell 1).
  const std::vector<BarrierCell> cells = {
      {{{0, 0}, {s, s}, {0, s}}, {1, -1, -1}},
      {{{0, 0}, {s, 0}, {s, s}}, {-1, -1, 0}},
  };
  return BarrierBytes(s, s, cells, std::vector<int32_t>(static_cast<size_t>(size) * size, 0));
}

std::string HeightmapBytes(const std::vector<float>& heights) {
  std::string out;
  Put32(out, 10000);
  Put32(out, static_cast<uint32_t>(heights.size()));
  for (float h : heights) PutF32(out, h);
  return out;
}

}  // namespace tzt
