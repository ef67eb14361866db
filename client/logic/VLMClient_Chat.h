#pragma once
// The chat state the hero keeps for the chat window across the window's own life: every
// channel's history, the temporary block list and the names of recent speakers. The chat
// window fills, bounds and reads these containers; nothing of it is stored on disk. Built
// empty with the hero and destroyed with it.
#include <windows.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

class CVLMClient_Chat {
public:
  CVLMClient_Chat() {}
  virtual ~CVLMClient_Chat() {}

  // The lines of each channel, oldest first.
  std::map<BYTE, std::deque<std::wstring>> m_mapHistory;
  // The names the hero put on the temporary block list.
  std::vector<std::wstring> m_vecTempBlock;
  // Names seen in chat with their player object ids.
  std::map<std::wstring, DWORD> m_mapSpeakers;
};
