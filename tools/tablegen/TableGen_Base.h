#pragma once
// Generators of valid files for the base tables: the global settings, maps, relive money,
// NPC spawns, player base, transport areas and game-server data, and the binary map files
// (".map" description, ".barrier" cells, height map) that a game server loads per map.
// Tests change single groups, rows or cells to make the faults they need.
#include <cstdint>
#include <string>
#include <vector>

#include "TableSupport.h"

namespace tzt {

// The positional settings file "/common/Config.txt": 119 groups of value cells, each row
// written as a label and a value.
struct ConfigFile {
  static const unsigned kGroups = 119;
  // groups[g] holds the values of group g (1 to 119); groups[0] is unused.
  std::vector<std::vector<std::wstring>> groups;

  // The smallest valid file: no gem-investment periods, no return items, gem and soul-gem
  // levels 1, no second-village entries, one guild level, a pick-up distance of 3 units; every check of the loader
  // passes, and so do the settings' own checks of the table check (distances, levels).
  static ConfigFile Minimal();
  // Replaces group g.
  ConfigFile& Set(unsigned g, std::vector<std::wstring> values);
  // Replaces one value of group g (index from 0).
  ConfigFile& SetValue(unsigned g, size_t index, std::wstring value);
  // The table text: a header "label value", then one row per value.
  TableText Table() const;
};

// The GUI effect of the demo maps' entry banner (a row of the GUI effect table).
constexpr uint32_t kMapEntryEffect = 300;
constexpr const char* kMapEntryEffectModel = "effect/gui/mapentry";

// One map-table row of 88 cells (index = column - 1): an open map named after its id,
// player limit 100, base path "maps/m<id>", returning to itself, no relive map, no
// forbidden skills; the demo maps 1 and 2 name the entry banner kMapEntryEffect (column 25).
std::vector<std::wstring> MapRow(uint32_t dwTypeID);
// A table of 88 columns with the given rows.
TableText MapTable(const std::vector<std::vector<std::wstring>>& rows);

// One transport-area row (11 cells): the area (1, 1)-(5, 5) on a map, arriving at (7, 7) on
// the destination map.
std::vector<std::wstring> TransportAreaRow(uint32_t dwMapTypeID, uint32_t dwToMapTypeID);
// The demo world's portals, the rows of the written transport areas: an area of map 1
// beside the start, (114, 94)-(120, 106), leads to (60, 60) on map 2 (another instance);
// an area of map 2, (40, 40)-(46, 46), leads back to (100, 90) on map 1.
struct DemoPortal {
  uint32_t dwMap;
  float x1, z1, x2, z2;
  uint32_t dwToMap;
  float fToX, fToZ;
  bool Holds(float x, float z) const { return x >= x1 && x <= x2 && z >= z1 && z <= z2; }
};
const std::vector<DemoPortal>& DemoPortals();
std::vector<std::wstring> TransportAreaRow(const DemoPortal& portal);
// One spawn row of "/common/mapnpc.txt" and of "/common/GSMapNPC.txt" (6 cells each).
std::vector<std::wstring> MapNPCRow(uint32_t dwMapTypeID, bool bShow, float x, float z, uint32_t dwNPCTypeID);
std::vector<std::wstring> GSMapNPCRow(uint32_t dwGSID, uint32_t dwMapTypeID, float x, float z, uint32_t dwNPCTypeID);
// One player-base row (23 cells): the class, the level, attributes from the level, the
// experience level * 100.
std::vector<std::wstring> PlayerBaseRow(uint32_t dwClass, uint32_t dwLevel);
// The complete player-base table: classes 0 to 3, levels 1 to 69.
TableText PlayerBaseTable();
// One game-server row (28 cells): named "服务器<id>", level limit 69, no refund days, no
// red-envelope activity (T0 = -1).
std::vector<std::wstring> GSDataRow(uint32_t dwGSID);

// Writes a valid set of the base tables under folder + "/common/": Config.txt, map.txt
// (maps 1 and 2, and the front-end scenes 6666, the login scene, and 6667, the role
// screen, which the client keeps loaded across the switch between them), ReliveMoney.txt, mapnpc.txt, GSMapNPC.txt, PlayerBase.txt,
// MapTransportArea.txt (the demo portals), GSData.txt. False when a file cannot be written.
bool WriteBaseTables(const std::string& folder);

// Binary map files, little-endian.
struct MapDescription {
  uint32_t version = 10003;
  float gridSize = 1.0f;
  int32_t gridCol = 100;
  int32_t gridRow = 100;
  float blockSize = 10.0f;
  int32_t blockCol = 10;
  int32_t blockRow = 10;
  std::u16string heightMap;  // the height-map file name
  std::u16string path1 = u"scene.a";
  std::u16string path2 = u"scene.b";
  uint32_t fogOn = 1;
  uint32_t fogColor = 0xFF102030u;
  float fogStart = 10.0f;
  float fogEnd = 100.0f;
  // Vector v holds (v + 1, v + 2, v + 3); the version decides how many are written.
  std::string Bytes() const;
};

struct BarrierCell {
  float corner[3][2];  // (x, z) of corners 0, 1, 2
  int32_t link[3];     // neighbour across side k, -1 for a wall
};
// A ".barrier" file: magic "PATH", version 1, the size, the cells, the grid.
std::string BarrierBytes(float width, float height, const std::vector<BarrierCell>& cells,
                         const std::vector<int32_t>& grid);
// A ".barrier" file of two triangles that cover the square (0, 0)-(size, size), with a
// grid that starts every square at cell 0.
std::string SquareBarrierBytes(int size);
// A height-map file: version 10000, the count, the heights.
std::string HeightmapBytes(const std::vector<float>& heights);

}  // namespace tzt
