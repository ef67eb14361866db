#pragma once
// The engine-facing half of the game object: the connection (TCP client, socket,
// received data, parser), the window, the scene camera, the Lua host, the frame limiter,
// the world map, the world's sound manager, the game state, the hero and the registries
// of the other actors and of the items lying on the map. It starts and stops the engine
// singletons, opens the connection, sends every client message (Send is the only path to
// the server), enters maps and creates and finds actors. CVLMClient_Global derives from it
// and fills in the virtual operations.
//
// Game states: 0 start, 2 front end in the login scene, 3 connecting, 4 connected,
// 5 role screen, 6 world, 7 map load queued, 8 to 10 reconnecting, 12 challenge scene,
// 13 entering the challenge scene, 14 quitting; 1 and 11 are never set.
//
// Window thread only; the TCP client's workers fill the socket's buffers on their own.
#include <windows.h>

#include <d3dx9math.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RXGUI_Scrpit.h"
#include "RXGraphics_Ray.h"
#include "RXKernel_FPS.h"
#include "RXNetwork_Parser.h"
#include "RXNetwork_Stuff.h"
#include "RXNetwork_T.h"
#include "RXNetwork_T_Socket.h"
#include "RXSound_Mgr.h"
#include "VLMClient_Core_Camera.h"
#include "VLMClient_Map.h"

class CRXNetwork_Parser_Msg;
class CVLMClient_Hero;
class CVLMClient_Player;
class CVLMClient_NPC;
class CVLMClient_MapItem;
class CVLMClient_Core_Animal;
class CVLMClient_Item;
class CItem2Client;

// The game states the frame, the input routing and the GUI branch on.
enum : int {
  F_START = 0,
  F_LOGIN = 2,
  F_WAITTINGCONNECT = 3,
  F_CONNECTED = 4,
  F_SELECTROLE = 5,
  F_GAME = 6,
  F_WAITMAPLOADING = 7,
  F_RECONNECT1 = 8,
  F_RECONNECT2 = 9,
  F_RECONNECT3 = 10,
  F_CHALLENGE = 12,
  F_ENTERCHALLENGE = 13,
  F_QUIT = 14,
};

// What NewPlayer is given: the player's ids and its path from the incoming message.
struct VLMClient_NewPlayerInfo {
  DWORD dwTypeID = 0;
  DWORD dwID = 0;
  const D3DXVECTOR2* pPoints = nullptr;
  DWORD dwPoints = 0;
  float fSpeed = 0.0f;
};

// What NewNPC is given: ids, appearance, resource (0: from the NPC tables), path and the
// two floats of the incoming-NPC message.
struct VLMClient_NewNPCInfo {
  DWORD dwTypeID = 0;
  DWORD dwID = 0;
  DWORD dwLookTypeID = 0;
  DWORD dwResID = 0;
  const D3DXVECTOR2* pPoints = nullptr;
  BYTE byPoints = 0;
  float fPathValue = 0.0f;
  float fSpeed = 0.0f;
};

class CVLMClient_Core_Global {
public:
  CVLMClient_Core_Global();
  // The core's Quit once more (harmless after the first), then the members.
  virtual ~CVLMClient_Core_Global();
  CVLMClient_Core_Global(const CVLMClient_Core_Global&) = delete;
  CVLMClient_Core_Global& operator=(const CVLMClient_Core_Global&) = delete;

  // Engine start: shared tables, frame period, graphics singletons, font manager, device,
  // sprite manager, sound, and with networking the catalogue, the network library and the
  // TCP client. 1, or 0 after a box with caption "错误！".
  virtual int Init();
  // Connection, state 14, world, sound, fonts; runs twice at a normal exit.
  virtual void Quit();
  // Drops every actor and map item when the instance changes, frees the hero outside
  // states 6 and 7 and releases the map for instance 0.
  virtual void ResetWorld(DWORD dwInstanceID);
  // Stores the number.
  virtual void SetState(int nState);
  // The core's own message handling; true when the message was taken.
  virtual bool ProcessMsg(CRXNetwork_Parser_Msg* pMsg);
  virtual void Process() = 0;
  // The only path to the server: dropped silently without networking or a socket. Every
  // message is first shown to the trace hook when one is set (tests read the bytes there).
  virtual void Send(CRXNetwork_Parser_Msg* pMsg);
  static void (*ms_pfnSendTrace)(const CRXNetwork_Parser_Msg* pMsg);
  virtual void OnMouseMove(WPARAM wParam, LPARAM lParam) = 0;
  virtual void OnLButtonDown(WPARAM wParam, LPARAM lParam) = 0;
  virtual void OnLButtonUp(WPARAM wParam, LPARAM lParam) = 0;
  virtual void OnRButtonDown(WPARAM wParam, LPARAM lParam) = 0;
  virtual void OnRButtonUp(WPARAM wParam, LPARAM lParam) = 0;
  virtual void OnMButtonDown(WPARAM wParam, LPARAM lParam) = 0;
  virtual void OnMButtonUp(WPARAM wParam, LPARAM lParam) = 0;
  virtual void OnMouseWheel(WPARAM wParam, LPARAM lParam) = 0;
  virtual void OnKeyDown(WPARAM wParam, LPARAM lParam) = 0;
  virtual void OnChar(WPARAM wParam, LPARAM lParam) = 0;
  virtual void OnCommand(WPARAM wParam, LPARAM lParam) = 0;
  virtual void OnReserved(WPARAM wParam, LPARAM lParam) = 0;
  // Loads the map scene; places the hero at (x, 0, z) with actor state 1.
  virtual void EnterMap(DWORD dwMapID, DWORD dwInstanceID, float x, float z);
  virtual CVLMClient_Item* NewItem(CItem2Client* pItem) = 0;
  virtual void OnHeroInfo(CRXNetwork_Parser_Msg*) {}
  virtual void OnHeroItems(CRXNetwork_Parser_Msg*) {}
  virtual void OnCheckPosPlayer(CRXNetwork_Parser_Msg*) {}
  virtual void OnCheckPosNPC(CRXNetwork_Parser_Msg*) {}
  virtual void OnOutgoing(CRXNetwork_Parser_Msg*) {}
  virtual void OnModifyAttrs(CRXNetwork_Parser_Msg*) {}
  virtual void OnEquipSlotValues(CRXNetwork_Parser_Msg*) {}
  virtual void OnMapItemIn(CRXNetwork_Parser_Msg*) {}
  virtual void OnMapItemOut(CRXNetwork_Parser_Msg*) {}
  virtual void OnItemCD(CRXNetwork_Parser_Msg*) {}
  virtual void OnNPCModifyAttrs(CRXNetwork_Parser_Msg*) {}

  // Stores the window and starts the Lua host; "m_Scrpit Failure" and 0 when it fails.
  int InitScript(HWND hWnd);
  // Starts a connection attempt to host:port (state 3): 1, or 0 without networking or
  // when the host does not resolve (client text 2125, state 2).
  int Connect(const char* pszHost, int nPort);
  int GetState() const { return m_nState; }

  // Lookups: a pointer or null.
  CVLMClient_Player* FindPlayer(DWORD dwID);
  CVLMClient_Player* GetPlayer(DWORD dwID);
  CVLMClient_Player* FindPlayerByName(const std::wstring& strName);
  CVLMClient_NPC* FindNPC(DWORD dwID);
  CVLMClient_NPC* FindNPCByType(DWORD dwTypeID);
  CVLMClient_MapItem* FindMapItem(DWORD dwID);
  CVLMClient_Core_Animal* FindAnimal(DWORD dwTypeID, DWORD dwID);

  // Registries: free and empty; free one entry (false when there is none).
  void ClearPlayers();
  void ClearNPCs();
  void ClearMapItems();
  bool DeletePlayer(DWORD dwID);
  bool DeleteNPC(DWORD dwID);
  bool DeleteMapItem(DWORD dwID);

  // Factories; the registries own what they make.
  CVLMClient_Player* NewPlayer(const VLMClient_NewPlayerInfo& info);
  CVLMClient_NPC* NewNPC(const VLMClient_NewNPCInfo& info);
  // A map item from the values of the map-item message, in its state; null for id 0 or
  // when the item cannot be made (no item row or resource row). It replaces (and frees) an
  // entry of the same id.
  CVLMClient_MapItem* NewMapItem(DWORD dwID, DWORD dwTypeID, BYTE byQuality, BYTE byCount, BYTE byBind, float x,
                                 float z, BYTE byState);
  CVLMClient_Item* NewClientItem(CItem2Client* pItem) { return NewItem(pItem); }
  // Frees a client item; the hook learns of it first (the game object ends a drag of that
  // item there, so no window is left pointing at it).
  static void DeleteClientItem(CVLMClient_Item* pItem);
  static void (*ms_pfnFreeingItem)(CVLMClient_Item* pItem);

  // Whether the networked client runs (settings switch 6); the game object answers from
  // its settings.
  virtual int HaveNetWork() const { return 0; }
  // Client text 2125 in the message box (the host did not resolve).
  virtual void OnConnectUnresolved() {}
  // The two duel actors of the challenge scene (-1 and -2), or null.
  virtual CVLMClient_Player* FindDuelPlayer(DWORD dwID) {
    (void)dwID;
    return nullptr;
  }

  CRXNetwork_T m_T;
  CRXNetwork_T_Socket* m_pSocket;
  CRXNetwork_Stuff m_Stuff;
  CRXNetwork_Parser m_Parser;
  HWND m_hWnd;
  CVLMClient_Core_Camera m_Camera;
  CRXGUI_Scrpit m_Scrpit;
  CRXKernel_FPS m_FPS;
  CVLMClient_Map m_Map;
  CRXSound_Mgr m_SoundMgr;
  int m_nState;
  CVLMClient_Hero* m_pHero;
  std::map<DWORD, CVLMClient_Player*> m_Players;
  std::map<DWORD, CVLMClient_NPC*> m_NPCs;
  std::map<DWORD, CVLMClient_MapItem*> m_MapItems;
  POINT m_MousePoint;
  CRXGraphics_Ray m_PickRay;
  std::wstring m_strDebugText;
  DWORD m_dwPendingMapID;
  DWORD m_dwPendingInstanceID;
  float m_fPendingX;
  float m_fPendingZ;
  // Set by the skill-play camera track while it drives the camera.
  int m_bCameraLock;
  // Which engine pieces the core started, so that Quit releases each once.
  int m_bNetStarted;
  int m_bSoundStarted;
  int m_bFontStarted;
};
