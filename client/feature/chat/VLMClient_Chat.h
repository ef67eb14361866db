#pragma once
// The chat state the hero keeps for the chat windows across their own life: every
// channel's history of shown lines, the temporary block list, the names of recent speakers,
// and the checked sending of a chat line. Nothing of it is stored on disk. Built empty with
// the hero and destroyed with it; game thread only.
#include <windows.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

class CVLMClient_Chat {
public:
  // History keys: 0-8 as the chat channels (8 the system messages), then these.
  static constexpr BYTE msc_byHistorySystem = 8;
  static constexpr BYTE msc_byHistoryInput = 9;   // the sent inputs
  static constexpr BYTE msc_byHistoryPane = 10;   // every line of the chat's "all" pane
  static constexpr BYTE msc_byHistoryAll = 11;    // everything of 0-8
  static constexpr BYTE msc_byHistoryKeys = 12;
  // Lines kept per key; the oldest goes first.
  static constexpr size_t msc_nHistoryMax = 300;

  // Results of Send.
  enum SEND_RESULT : DWORD {
    SEND_OK = 0,
    SEND_SELF = 1,         // private message to the hero's own name
    SEND_NO_TEAM = 2,
    SEND_NO_FAMILY = 3,
    SEND_FORBIDDEN = 4,    // a forbidden word
    SEND_LEVEL = 5,        // below the channel's minimum level
    SEND_EMPTY = 7,        // nothing to send (also a line the message cannot hold)
    SEND_VIP_SMILEY = 8,   // a smiley above the hero's VIP level
    SEND_LOCKED = 9,       // the item lock refused the world channel
    SEND_NO_MASTER = 10,   // master channel without a master or apprentice
  };

  CVLMClient_Chat() {}
  virtual ~CVLMClient_Chat() {}

  bool IsBlocked(const std::wstring& strName) const;
  bool IsTempBlocked(const std::wstring& strName) const { return IsBlocked(strName); }
  // Puts the name on the temporary block list, telling the player on the rolling notice
  // (and in the chat) whether it was added or already there. An empty name does nothing.
  void AddTempBlock(const std::wstring& strName);
  // Records a shown line under a key (see the keys above); keys 12 and up are not kept, the
  // same input twice in a row is kept once, and lines of 0-8 also go to key 11.
  void AddHistory(BYTE byChannel, const std::wstring& strMarkup);
  // The line at the index of the key, oldest first; empty past the end.
  std::wstring GetHistoryLine(BYTE byChannel, BYTE byIndex) const;
  // Every line of the key joined in one Root element; empty when the key has no list.
  std::wstring GetHistoryText(BYTE byChannel) const;
  // The number of lines of a key.
  size_t HistorySize(BYTE byChannel) const;
  // Checks the line against the channel's conditions and sends it (message 124) under the
  // hero's id; the first failing test gives its result and nothing is sent.
  DWORD Send(DWORD dwChannel, const std::wstring& strTarget, const std::wstring& strMarkup,
             const std::wstring& strText);

  // The lines of each key, oldest first.
  std::map<BYTE, std::deque<std::wstring>> m_mapHistory;
  // The names the hero put on the temporary block list.
  std::vector<std::wstring> m_vecTempBlock;
  // Names seen in chat with their player object ids.
  std::map<std::wstring, DWORD> m_mapSpeakers;
};
