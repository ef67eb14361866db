#pragma once
// The reconnection: after a lost connection in the world (and the player's yes), or on a
// server transfer without asking, connect again to the reconnection address, log in with
// the account and digest of the last login, select the role played last and let the
// server bring the hero back. Its step runs once per frame in game states 8 to 10.
#include <windows.h>

class CVLMClient_Reconnect {
public:
  enum E_STEP { S_IDLE = 0, S_AGREED = 1, S_CONNECTING = 2, S_LOGIN_SENT = 3, S_ROLE_SENT = 4, S_AUTO = 5 };

  virtual ~CVLMClient_Reconnect() {}
  void Reset();
  void StartAsked();
  void StartAuto();
  // Connects the game object to the reconnection address: 1, or 0 when the host has no
  // address (nothing changes then). The old socket is closed first.
  int Connect();
  // The per-frame step (the frame time is not used).
  void Process(double dt);
  void SelectLastRole();

  DWORD m_dwStep = S_IDLE;
  int m_bNoReconnect = 0;
  // The GS id of the server chosen at login, kept when a server transfer moves the session
  // to another game server.
  DWORD m_dwLoginGSID = 0;
};
