// tzclientdata: writes a working folder for the game client: the whole table set under
// "table" (shared and client tables), "version.ini", the settings file "client_main.xml"
// (networked unless --offline), the files of map 1 (the offline start), of map 2 (the demo
// world's second map, behind the portal beside the start) and of the front-end
// scenes 6666 (login) and 6667 (role screen), and the project's
// data folder (effects, models, interface pictures, effect materials) beside them, with the
// in-game chain's interface scripts and the cursor files of tz_guidata, the default skin and the
// stand-in effect models and sounds of tz_guiskin; a networked folder also gets
// the server list "sl.dat" with one server on 127.0.0.1 (port 7000, or the --game-port), as
// the updater would have saved it. Existing files of the same names are replaced. With
// --demo the two skill-play files that every skill of the generated skill table names hold
// the project's demo plays instead (the data folder's skillplay/strike.xml as the first
// play, skillplay/bolt.xml as the second), so that the demo's fight shows them.
//
//   tzclientdata <folder> [--offline] [--demo] [--data <folder>] [--game-port <port>]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <system_error>

#include "TestGameServer.h"
#include "TableGen_All.h"
#include "TableGen_Client.h"
#include "MapGen.h"
#include "GuiData.h"
#include "GuiSkin.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fprintf(stderr, "usage: tzclientdata <folder> [--offline] [--demo] [--data <folder>] [--game-port <port>]\n");
  return 2;
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// The settings of a first start: a 1024 x 768 framed window, sound off.
std::string Settings(bool networked) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
  auto key = [&xml](const char* name, const std::string& value) {
    xml += "\t<" + std::string(name) + ">" + value + "</" + name + ">\n";
  };
  key("HaveNetWork", networked ? "1" : "0");
  key("x", "40");
  key("z", "40");
  key("Client_W", "1024");
  key("Client_H", "768");
  key("Shadow", "0");
  key("Light", "0");
  key("FullWin", "0");
  key("Music", "0");
  key("SoundEffect", "0");
  key("MusicValue", "100");
  key("SoundEffectValue", "100");
  key("AccountName", "");
  key("LoginServerID", "0");
  for (int i = 1; i <= 9; ++i) key(("Auto" + std::to_string(i)).c_str(), "0");
  key("AutoJoinTeam", "0");
  key("AutoApplyTeam", "0");
  key("AutoExpend", "0");
  key("AutoHP", "50");
  key("AutoMP", "50");
  key("AutoRange", "1");
  key("Simple", "0");
  key("HideOther", "0");
  key("HideTeam", "0");
  key("HideGuild", "0");
  key("HideFaction", "0");
  key("HideTitle", "0");
  key("SimpleEffect", "0");
  key("GUITexCache", "600");
  key("VisitWeb", "0");
  xml += "</root>\n";
  return xml;
}

// The two front-end scenes, small generated maps of 3 x 3 blocks without music: 6666, the
// login scene, and 6667, the role screen; map 2, the second map of the demo world (seed 2,
// without music), which the portal beside the start of map 1 leads to; and map 1, where
// the offline client starts (at 40, 40): the generated map of seed 1 (5 x 5 blocks of 32
// unit cells, grid terrain, objects, grass, water, music). Map 1 is written last: its rows
// end up in the map-sound table.
bool WriteStartMaps(const fs::path& root) {
  std::vector<tzmg::MapSpec> specs(4);
  specs[0].dwMapID = 6666;
  specs[1].dwMapID = 6667;
  for (int i = 0; i < 2; ++i) {
    specs[i].dwSeed = specs[i].dwMapID;
    specs[i].nBlocks = 3;
    specs[i].nObjects = 4;
    specs[i].nGrass = 4;
  }
  specs[2].dwMapID = 2;
  specs[2].dwSeed = 2;
  specs[3].dwMapID = 1;
  specs[3].dwSeed = 1;
  specs[3].strMusic = TZ_MUSIC_FILE;
  for (const tzmg::MapSpec& spec : specs) {
    std::string error;
    if (!tzmg::WriteMap(root.string(), spec, &error)) {
      std::fprintf(stderr, "tzclientdata: %s\n", error.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  std::string data = TZ_DATA_DIR;
  bool networked = true;
  bool demo = false;
  int gamePort = 7000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--game-port") == 0 && i + 1 < argc) {
      gamePort = std::atoi(argv[++i]);
      continue;
    }
    if (std::strcmp(argv[i], "--offline") == 0) {
      networked = false;
    } else if (std::strcmp(argv[i], "--demo") == 0) {
      demo = true;
    } else if (std::strcmp(argv[i], "--data") == 0) {
      if (i + 1 >= argc) return Usage();
      data = argv[++i];
    } else if (folder.empty()) {
      folder = argv[i];
    } else {
      return Usage();
    }
  }
  if (folder.empty()) return Usage();

  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path root(folder);
  const std::string tables = (root / "table").string();
  if (!tzt::WriteAllTables(tables) || !tzt::WriteClientTables(tables)) {
    std::fprintf(stderr, "tzclientdata: cannot write the tables under %s\n", tables.c_str());
    return 1;
  }
  if (!WriteText(root / "version.ini", "1\n") || !WriteText(root / "client_main.xml", Settings(networked))) {
    std::fprintf(stderr, "tzclientdata: cannot write the files of %s\n", folder.c_str());
    return 1;
  }
  if (!WriteStartMaps(root)) {
    std::fprintf(stderr, "tzclientdata: cannot write the maps under %s\n", folder.c_str());
    return 1;
  }
  // The list as the updater saves it for a game folder at version 1.
  if (networked && !WriteText(root / "sl.dat", tzt::DemoServerList(static_cast<uint16_t>(gamePort), 1, 0))) {
    std::fprintf(stderr, "tzclientdata: cannot write the server list of %s\n", folder.c_str());
    return 1;
  }
  for (const char* part : {"fx", "model", "gui", "Effect"}) {
    const fs::path from = fs::path(data) / part;
    if (!fs::exists(from)) continue;
    fs::copy(from, root / part, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error) {
      std::fprintf(stderr, "tzclientdata: cannot copy %s: %s\n", from.string().c_str(), error.message().c_str());
      return 1;
    }
  }
  if (demo) {
    const std::pair<const char*, const char*> plays[] = {{"strike.xml", "SkillPlay1.xml"}, {"bolt.xml", "SkillPlay2.xml"}};
    for (const auto& play : plays) {
      const fs::path from = fs::path(data) / "skillplay" / play.first;
      fs::copy_file(from, root / "table" / "client" / "skillplay" / play.second, fs::copy_options::overwrite_existing,
                    error);
      if (error) {
        std::fprintf(stderr, "tzclientdata: cannot copy %s: %s\n", from.string().c_str(), error.message().c_str());
        return 1;
      }
    }
  }
  // The in-game chain's interface scripts and the cursor files; the default skin over the
  // data folder's placeholder pictures, and the stand-in effect models and sounds.
  std::string guiError;
  if (!tzgd::ScriptsToGbk(folder, &guiError) || !tzgd::WriteChainScripts(folder, &guiError) ||
      !tzgd::WriteCursors(folder, &guiError) ||
      !tzgs::WriteSkin(folder, &guiError) || !tzgs::WriteStandIns(folder, data, &guiError)) {
    std::fprintf(stderr, "tzclientdata: %s\n", guiError.c_str());
    return 1;
  }
  std::printf("tzclientdata: wrote %s client folder in %s; start the client there with: vl_bin%s\n",
              networked ? "a networked" : "an offline", folder.c_str(), networked ? " -s" : "");
  return 0;
}
