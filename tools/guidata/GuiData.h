#pragma once
// tz_guidata: the project's own interface data of the in-game chain, made by code: the
// interface scripts that build the world's dialogs (one Lua file per dialog class, with the
// main functions, help functions and globals the game reads), and the mouse-cursor files
// (".cur" pictures and one ".ani" animation) the cursor holder loads. tzclientdata writes
// both into a client folder; tzguidata writes them anywhere.
#include <cstdint>
#include <string>
#include <vector>

namespace tzgd {

// One control of a dialog: its kind and its id. Kinds: 'b' button, 'r' radio button, 't'
// rich text, 'w' rich text without wrapping, 'e' edit box, 'i' image list (an icon), 'l'
// list.
struct Control {
  char cKind;
  int nID;
};

// A dialog that a main function builds: where it lies in the 800 x 600 layout of the
// scripts, whether it starts shown, and its controls.
struct Dialog {
  const char* pszMain;   // the main function
  const char* pszMake;   // the Lua expression that makes the dialog object
  int nID;               // the dialog id
  int x, y, nWidth, nHeight;
  int bShown;
  int nLock;  // the resize anchor (CRXGUI_Dialog::LOCK)
  std::vector<Control> controls;
};

// One interface script: its file name without ".lua", the dialogs of its main functions,
// and further Lua text (help functions, globals) verbatim.
struct Script {
  std::string strName;
  std::vector<Dialog> dialogs;
  std::string strExtra;
};

// The 142 scripts of the in-game chain, in the order the chain loads them.
const std::vector<Script>& ChainScripts();
// The Lua text of a script.
std::string ScriptText(const Script& script);
// Writes every script as <folder>/gui/script/<name>.lua, its text in GBK (the code page the
// client reads Lua text in); false with the reason.
bool WriteChainScripts(const std::string& folder, std::string* pError);

// The interface scripts under <folder>/gui/script written in UTF-8 (the project's own, copied
// from the data folder) turned into GBK, the code page the client reads Lua text in; a file
// of ASCII only, or one that is not UTF-8, is left as it is. False with the reason.
bool ScriptsToGbk(const std::string& folder, std::string* pError);

// A cursor picture: width x height BGRA pixels (top row first) and its hot spot.
struct CursorImage {
  int nWidth = 0;
  int nHeight = 0;
  int nHotX = 0;
  int nHotY = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB
};
// The bytes of a ".cur" file holding one 32-bit picture (with its AND mask).
std::vector<uint8_t> CurFile(const CursorImage& image);
// The bytes of an ".ani" file: the frames (each a ".cur" image), each shown for the
// jiffies (1/60 s) of its rate.
std::vector<uint8_t> AniFile(const std::vector<CursorImage>& frames, uint32_t dwJiffies);
// The cursor files under <folder>/gui/cursor (UTF-8 names); false with the reason.
bool WriteCursors(const std::string& folder, std::string* pError);

}  // namespace tzgd
