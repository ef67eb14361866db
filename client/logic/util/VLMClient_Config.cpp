#include "VLMClient_Config.h"

#include <windows.h>

// GCC at -O1 takes the optional of Boost's value translator for uninitialised; it is not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <exception>

#include "RXKernel_String.h"

namespace pt = boost::property_tree;

namespace {

// Keys of Auto1 to Auto9 (switches 8 to 16) and the three team and consumable options.
const char* const kAutoKeys[] = {"root.Auto1", "root.Auto2", "root.Auto3", "root.Auto4", "root.Auto5",
                                 "root.Auto6", "root.Auto7", "root.Auto8", "root.Auto9", "root.AutoJoinTeam",
                                 "root.AutoApplyTeam", "root.AutoExpend"};

// The simple-display keys with their switches and their values when the block fails.
struct SimpleKey {
  const char* key;
  int flag;
  int failValue;
};
const SimpleKey kSimpleKeys[] = {
    {"root.Simple", CVLMClient_Config::FLAG_SIMPLE, 0},
    {"root.HideOther", CVLMClient_Config::FLAG_HIDEOTHER, 0},
    {"root.HideTeam", CVLMClient_Config::FLAG_HIDETEAM, 1},
    {"root.HideGuild", CVLMClient_Config::FLAG_HIDEGUILD, 1},
    {"root.HideFaction", CVLMClient_Config::FLAG_HIDEFACTION, 1},
    {"root.HideTitle", CVLMClient_Config::FLAG_HIDETITLE, 1},
    {"root.SimpleEffect", CVLMClient_Config::FLAG_SIMPLEEFFECT, 1},
};

}  // namespace

CVLMClient_Config::FULLWIN CVLMClient_Config::ms_pfnFullWinInForce = nullptr;

CVLMClient_Config::CVLMClient_Config() { m_Flags.set(FLAG_COMMAND); }

CVLMClient_Config::~CVLMClient_Config() {}

int CVLMClient_Config::GetFlag(int n) const {
  if (n < 0 || n >= FLAG_COUNT) return 0;
  return m_Flags.test(static_cast<size_t>(n)) ? 1 : 0;
}

void CVLMClient_Config::SetFlag(int n, int on) {
  if (n < 0 || n >= FLAG_COUNT) return;
  m_Flags.set(static_cast<size_t>(n), on != 0);
}

void CVLMClient_Config::Load() {
  pt::ptree tree;

  // 1. The file, the network switch, the position, the client size, the display and sound
  // switches and the volumes.
  try {
    pt::read_xml(msc_pszFile, tree);
    SetFlag(FLAG_HAVENETWORK, tree.get<bool>("root.HaveNetWork"));
    x = tree.get<float>("root.x");
    z = tree.get<float>("root.z");
    Client_W = tree.get<int>("root.Client_W");
    Client_H = tree.get<int>("root.Client_H");
    SetFlag(FLAG_SHADOW, tree.get<int>("root.Shadow"));
    SetFlag(FLAG_LIGHT, tree.get<int>("root.Light"));
    SetFlag(FLAG_FULLWIN, tree.get<int>("root.FullWin"));
    SetFlag(FLAG_MUSIC, tree.get<int>("root.Music"));
    SetFlag(FLAG_SOUNDEFFECT, tree.get<int>("root.SoundEffect"));
    MusicValue = tree.get<int>("root.MusicValue");
    SoundEffectValue = tree.get<int>("root.SoundEffectValue");
  } catch (const std::exception& e) {
    std::wstring text;
    CRXKernel_String::Ansi2Unicode(e.what(), text);
    MessageBoxW(NULL, text.c_str(), msc_pszReadFailCaption, MB_OK);
    SetFlag(FLAG_HAVENETWORK, 1);
    SetFlag(FLAG_FULLWIN, 0);
  }

  // 2. The last account name.
  try {
    AccountName = tree.get<std::string>("root.AccountName");
  } catch (const std::exception&) {
  }

  // 3. The last server.
  try {
    LoginServerID = tree.get<int>("root.LoginServerID");
  } catch (const std::exception&) {
    LoginServerID = 0;
  }

  // 4. The automatic-fight switches: all on when any of them fails.
  try {
    for (int i = 0; i < 12; ++i) SetFlag(FLAG_AUTO1 + i, tree.get<int>(kAutoKeys[i]));
  } catch (const std::exception&) {
    for (int i = 0; i < 12; ++i) SetFlag(FLAG_AUTO1 + i, 1);
  }

  // 5. The automatic-fight thresholds.
  try {
    AutoHP = static_cast<int>(tree.get<unsigned>("root.AutoHP"));
    AutoMP = static_cast<int>(tree.get<unsigned>("root.AutoMP"));
  } catch (const std::exception&) {
    AutoHP = 50;
    AutoMP = 50;
  }

  // 6. The automatic-fight range, at most 2; a value beyond a byte fails.
  try {
    const unsigned char range = tree.get<unsigned char>("root.AutoRange");
    AutoRange = range > 2 ? 2 : range;
  } catch (const std::exception&) {
    AutoRange = 1;
  }

  // 7. The simple display and whom it hides.
  try {
    for (const SimpleKey& k : kSimpleKeys) SetFlag(k.flag, tree.get<int>(k.key));
  } catch (const std::exception&) {
    for (const SimpleKey& k : kSimpleKeys) SetFlag(k.flag, k.failValue);
  }

  // 8. The GUI texture cache.
  try {
    GUITexCache = static_cast<int>(tree.get<unsigned>("root.GUITexCache"));
  } catch (const std::exception&) {
    GUITexCache = 600;
  }

  // 9. Web downloads by host name.
  try {
    SetFlag(FLAG_VISITWEB, tree.get<int>("root.VisitWeb"));
  } catch (const std::exception&) {
    SetFlag(FLAG_VISITWEB, 0);
  }

  // 10. The addresses of the operator's web services; absent: none.
  AccountWeb = tree.get<std::string>("root.AccountWeb", std::string());
  GameWeb = tree.get<std::string>("root.GameWeb", std::string());
}

bool CVLMClient_Config::Save() {
  const int fullWin = ms_pfnFullWinInForce ? (ms_pfnFullWinInForce() != 0 ? 1 : 0) : GetFlag(FLAG_FULLWIN);
  pt::ptree tree;
  tree.put("root.HaveNetWork", GetFlag(FLAG_HAVENETWORK));
  tree.put("root.x", x);
  tree.put("root.z", z);
  tree.put("root.Client_W", Client_W);
  tree.put("root.Client_H", Client_H);
  tree.put("root.Shadow", GetFlag(FLAG_SHADOW));
  tree.put("root.Light", GetFlag(FLAG_LIGHT));
  tree.put("root.FullWin", fullWin);
  tree.put("root.Music", GetFlag(FLAG_MUSIC));
  tree.put("root.SoundEffect", GetFlag(FLAG_SOUNDEFFECT));
  tree.put("root.MusicValue", MusicValue);
  tree.put("root.SoundEffectValue", SoundEffectValue);
  tree.put("root.AccountName", AccountName);
  tree.put("root.LoginServerID", static_cast<unsigned>(LoginServerID));
  for (int i = 0; i < 12; ++i) tree.put(kAutoKeys[i], GetFlag(FLAG_AUTO1 + i));
  tree.put("root.AutoHP", static_cast<unsigned>(AutoHP));
  tree.put("root.AutoMP", static_cast<unsigned>(AutoMP));
  tree.put("root.AutoRange", static_cast<unsigned>(AutoRange));
  for (const SimpleKey& k : kSimpleKeys) tree.put(k.key, GetFlag(k.flag));
  tree.put("root.GUITexCache", static_cast<unsigned>(GUITexCache));
  tree.put("root.VisitWeb", GetFlag(FLAG_VISITWEB));
  if (!AccountWeb.empty()) tree.put("root.AccountWeb", AccountWeb);
  if (!GameWeb.empty()) tree.put("root.GameWeb", GameWeb);
  try {
    pt::write_xml(msc_pszFile, tree, std::locale(), pt::xml_writer_make_settings<std::string>('\t', 1, "utf-8"));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}
