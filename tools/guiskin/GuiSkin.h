#pragma once
// tz_guiskin: the client's default interface skin, drawn by code in one style (a dark panel
// with a light edge and a gold title strip), each picture at the size and cell layout its
// reader cuts it by:
//   gui/res/     the dialogs' pictures of the scripts (box, button, tab, check, key, keyboard,
//                slot, bubble, login and server-list backgrounds);
//   gui/image/   the atlas pictures the client's markup cuts by rectangle (server states,
//                role-creation stars, currency icons, VIP marks, help tabs, meridian bars, the
//                special icon sheet);
//   gui/icon/    icon sheets of 64 x 64 cells (items; a row's icon index i is cell 2 i) and of
//                32 x 32 cells (buffs), and the feature sheets the tables name;
//   gui/radar/, gui/minimap/, gui/smiles/, gui/mame/  the pictures the client tables name.
// Besides the pictures: stand-in effect models (a copy of the data folder's effects model)
// under the names the client and its tables play, and short sounds for the sound names of
// the tables and plays.
#include <cstdint>
#include <string>
#include <vector>

namespace tzgs {

// A picture of straight RGBA pixels, top row first.
struct Picture {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<uint8_t> rgba;
};

// One file of the skin: its path under the client folder (UTF-8, "/" separators) and how
// it is drawn.
struct SkinFile {
  std::string strPath;
  Picture (*pfnDraw)();
};

// Every picture of the skin.
const std::vector<SkinFile>& SkinFiles();
// Writes every picture under folder (PNG or TGA by the name's extension); false with the
// reason.
bool WriteSkin(const std::string& folder, std::string* pError);

// The effect models (paths without extension: a ".tz" and an ".a3" each) that the client, its
// scripts and its tables play, and the sounds they name.
const std::vector<std::string>& EffectModels();
const std::vector<std::string>& Sounds();
// Copies dataFolder/model/effects.tz and .a3 to each effect model's name under folder and
// writes each sound (a short 16-bit PCM wave); false with the reason.
bool WriteStandIns(const std::string& folder, const std::string& dataFolder, std::string* pError);

// The icon sheets: the item sheet of 64 x 64 cells (cell 2 i is icon i, 64 icons), the buff
// sheet of 32 x 32 cells (32 icons).
Picture ItemIcons();
Picture BuffIcons();
Picture SkillIcons();

}  // namespace tzgs
