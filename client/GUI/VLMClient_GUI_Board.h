#pragma once
// The overhead name board of an actor. Stand-in with the operations the actors call: it
// keeps whether it is shown, its dead mark, the scene-chain layer it was put on, and counts
// its refreshes; the board's drawing comes with the HUD. Every board gets an id of its own
// at construction, under which the scene chain keeps it.
#include <windows.h>

#include <string>
#include <vector>

class CVLMClient_Animal;

class CVLMClient_GUI_Board {
public:
  CVLMClient_GUI_Board() : m_dwID(++ms_dwLastID) {}
  CVLMClient_GUI_Board(const CVLMClient_GUI_Board&) = delete;
  CVLMClient_GUI_Board& operator=(const CVLMClient_GUI_Board&) = delete;

  // Sets the board up for the actor; 1.
  int Init(CVLMClient_Animal* pOwner) {
    m_pOwner = pOwner;
    ++m_nInit;
    return 1;
  }
  void Refresh() { ++m_nRefreshed; }
  // A speech bubble above the actor for that many seconds: the text is plain text (the board
  // escapes it when it builds its markup), the colour "aarrggbb".
  void SetChatBubble(const std::wstring& strText, const wchar_t* pszColor, double dSeconds) {
    m_strBubble = strText;
    m_strBubbleColor = pszColor != nullptr ? pszColor : L"";
    m_dBubbleSeconds = dSeconds;
  }
  void Show(int bShow) { m_bShown = bShow; }
  // Plays a GUI effect above the name (kept: the last ids, the extra-effect flag).
  void PlayEffect(DWORD dwEffectID) {
    m_Effects.push_back(dwEffectID);
    m_bExtraEffect = 1;
  }
  void SetDead(int bDead) { m_bDead = bDead; }
  // Sets the board up for an item lying on the map: its name in the colour and its stack
  // count; hidden for states above 1 unless item names are switched on.
  void SetMapItem(const std::wstring& strName, const wchar_t* pszColor, DWORD dwCount, BYTE byState, int bNames) {
    m_strName = strName;
    m_strColor = pszColor != nullptr ? pszColor : L"";
    m_dwCount = dwCount;
    m_bShown = byState <= 1 || bNames != 0 ? 1 : 0;
    ++m_nRefreshed;
  }

  CVLMClient_Animal* m_pOwner = nullptr;
  DWORD m_dwID;        // the board's id in the scene chain
  int m_nLayer = -1;   // -1: not in the scene chain
  int m_bShown = 1;
  int m_bDead = 0;
  int m_nInit = 0;
  int m_nRefreshed = 0;
  // A map item's board: name, colour, stack count and height above the ground.
  std::wstring m_strName;
  std::wstring m_strColor;
  DWORD m_dwCount = 0;
  float m_fHeight = 0.0f;
  // The last speech bubble: its text, colour and seconds.
  std::wstring m_strBubble;
  std::wstring m_strBubbleColor;
  double m_dBubbleSeconds = 0.0;
  // The GUI effects played above the name, in order, and whether one plays.
  std::vector<DWORD> m_Effects;
  int m_bExtraEffect = 0;

  static inline DWORD ms_dwLastID = 0;
};
