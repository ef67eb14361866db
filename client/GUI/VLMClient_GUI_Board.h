#pragma once
// The overhead name board of an actor. Stand-in with the operations the actors call: it
// keeps whether it is shown, its dead mark, the scene-chain layer it was put on, and counts
// its refreshes; the board's drawing comes with the HUD. Every board gets an id of its own
// at construction, under which the scene chain keeps it.
#include <windows.h>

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
  void Show(int bShow) { m_bShown = bShow; }
  void SetDead(int bDead) { m_bDead = bDead; }

  CVLMClient_Animal* m_pOwner = nullptr;
  DWORD m_dwID;        // the board's id in the scene chain
  int m_nLayer = -1;   // -1: not in the scene chain
  int m_bShown = 1;
  int m_bDead = 0;
  int m_nInit = 0;
  int m_nRefreshed = 0;

  static inline DWORD ms_dwLastID = 0;
};
