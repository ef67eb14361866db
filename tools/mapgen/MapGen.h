#pragma once
// tz_mapgen: a small complete map set from a seed, in the formats the client reads:
// description, heights and ground data, grid terrain (cells, UV atlas with its picture,
// terrain material), placed objects and grass (the demo models), water, a ".barrier" made
// with the navigation-mesh builder, ".music" with its stream, and the map-sound table rows.
#include <cstdint>
#include <string>
#include <vector>

namespace tzmg {

// A level place on the ground: height fY within fInner of (fX, fZ), blended smoothly into
// the generated ground out to fOuter (a stage where models stand, a hilltop).
struct Pad {
  float fX = 0.0f, fZ = 0.0f, fY = 0.0f;
  float fInner = 1.0f, fOuter = 2.0f;
};

struct MapSpec {
  uint32_t dwMapID = 1;
  uint32_t dwSeed = 1;
  int nBlocks = 5;           // blocks per side; each 32 x 32 cells of one unit
  int nObjects = 24;         // scene objects (model/box), one of them on a block border
  int nGrass = 16;           // grass (model/strip)
  std::string strMusic;      // an MP3 to copy as the map's music; none when empty
  std::vector<Pad> vecPads;  // level places, applied in order over the generated ground
};

// Files written, relative to the root: maps/obj/<object>.diffuse, maps/m<id>.{map,height,ground,uv,grid,material,obj,
// grass,water,barrier,music,mp3} and maps/m<id>_atlas.dds (DXT1), and table/Client/mapsound.txt.
// False (with the reason in *pError) when a file cannot be written.
bool WriteMap(const std::string& root, const MapSpec& spec, std::string* pError);

// The ground height the generator gives the point (x, z) of a map of the seed.
float Height(uint32_t dwSeed, float x, float z);
// The same with the map's level pads applied: the ground WriteMap writes.
float Height(const MapSpec& spec, float x, float z);

}  // namespace tzmg
