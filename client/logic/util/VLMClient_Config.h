#pragma once
// The client's local settings, "client_main.xml" in the working folder: numbered switches,
// volumes, the window size, the automatic-fight options and the last account and server.
// Read once at program start, written back whenever the player changes settings, logs in or
// picks a server. Read and written with Boost.PropertyTree's XML reader and writer.
#include <bitset>
#include <cstdint>
#include <string>

class CVLMCommon_Animal;

class CVLMClient_Config {
public:
  // Switch numbers; the numbers are fixed (7, 20 and 29 to 31 have no meaning).
  enum {
    FLAG_SHADOW = 0,
    FLAG_LIGHT = 1,
    FLAG_SIMPLE = 2,
    FLAG_FULLWIN = 3,
    FLAG_MUSIC = 4,
    FLAG_SOUNDEFFECT = 5,
    FLAG_HAVENETWORK = 6,
    FLAG_AUTO1 = 8,  // Auto1 to Auto9 are switches 8 to 16
    FLAG_AUTOJOINTEAM = 17,
    FLAG_AUTOAPPLYTEAM = 18,
    FLAG_AUTOEXPEND = 19,
    FLAG_HIDEOTHER = 21,
    FLAG_HIDETEAM = 22,
    FLAG_HIDEGUILD = 23,
    FLAG_HIDEFACTION = 24,
    FLAG_HIDETITLE = 25,
    FLAG_SIMPLEEFFECT = 26,
    FLAG_COMMAND = 27,  // on from construction; never in the file
    FLAG_VISITWEB = 28,
    FLAG_COUNT = 32,
  };
  static constexpr const char* msc_pszFile = "./client_main.xml";
  static constexpr const wchar_t* msc_pszReadFailCaption = L"client_main.xml读取失败！";

  CVLMClient_Config();
  virtual ~CVLMClient_Config();

  // Reads "./client_main.xml" in nine guarded blocks; a failure ends its block and applies
  // that block's failure values, the next block still runs. The web addresses are optional. Only the first block's failure
  // shows a box (the exception's text).
  void Load();
  // Replaces "./client_main.xml" with every key in a fixed order; FullWin is written from the
  // window mode in force (ms_pfnFullWinInForce; switch 3 without it). False when
  // the file could not be written; the settings stay in memory either way.
  bool Save();

  // n in 0 to 31; another number reads 0 and stores nothing.
  int GetFlag(int n) const;
  void SetFlag(int n, int on);

  // Settings applied to the game object, its sound managers and its dialogs.
  void ApplyMusic(int on);
  void ApplySoundEffect(int on);
  void SetSimple(int on);
  void ApplyToDialog();
  int IsPlayerVisible(CVLMCommon_Animal* player);

  // Values, read and written directly by their users.
  int MusicValue = 100;        // percent
  int SoundEffectValue = 100;  // percent
  int Client_W = 0;
  int Client_H = 0;
  int LoginServerID = 0;
  int AutoHP = 0;  // percent thresholds of the automatic fight
  int AutoMP = 0;
  int GUITexCache = 0;  // the GUI texture cache setting
  uint8_t AutoRange = 0;  // 0 to 2
  std::string AccountName;
  // The addresses of the operator's web services (deployment settings, kept only when set):
  // the account web service (vote check, password change) and the game web site (vote page).
  std::string AccountWeb;
  std::string GameWeb;
  float x = 40.0f;
  float z = 40.0f;
  // 1 once the settings dialog was filled from the configuration (ApplyToDialog); cleared by
  // the confirmed actions that leave the world.
  int m_DialogSynced = 0;

  // The window mode in force (the game object's full-window mode), which Save writes as
  // FullWin; the window code installs it. Null: switch 3 is written.
  typedef int (*FULLWIN)();
  static FULLWIN ms_pfnFullWinInForce;

private:
  std::bitset<FLAG_COUNT> m_Flags;
};
