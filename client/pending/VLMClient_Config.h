#pragma once
// Placeholder of the client settings until the settings file has its own class: the
// switches and values the program entry, the start-up and the frame read, from
// "./client_main.xml". The CMake file drops it as soon as the real header exists.
#include <windows.h>

#include <bitset>
#include <string>

class CVLMCommon_Animal;

class CVLMClient_Config {
public:
  CVLMClient_Config() { m_Flags.set(27); }
  virtual ~CVLMClient_Config() {}
  void Load();
  void Save();
  int GetFlag(int n) const { return n >= 0 && n < 32 && m_Flags.test(static_cast<size_t>(n)) ? 1 : 0; }
  void SetFlag(int n, int on) {
    if (n >= 0 && n < 32) m_Flags.set(static_cast<size_t>(n), on != 0);
  }
  int IsPlayerVisible(CVLMCommon_Animal*) { return 1; }

  std::bitset<32> m_Flags;
  int MusicValue = 100;
  int SoundEffectValue = 100;
  int Client_W = 0;
  int Client_H = 0;
  DWORD LoginServerID = 0;
  float x = 40.0f;
  float z = 40.0f;
};
