/*
 * Starts and stops the engine, carries the connection and owns the actors and items of the current
 * world. Init brings the pieces up in dependency order and records what it started, and Quit uses
 * those flags to take them down again. Incoming messages pass through ProcessMsg to virtual
 * handlers, and outgoing ones leave through Send. The factories fill registries of raw pointers,
 * so an entry must be freed through the Clear and Delete methods, which ResetWorld and Quit also
 * use.
 */
#include "VLMClient_Core_Global.h"

#include <cstring>
#include <string>
#include <vector>

#include "RXGraphics.h"
#include "RXGraphics_FontMgr.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_Memory.h"
#include "RXKernel_System.h"
#include "RXNetwork.h"
#include "RXNetwork_Parser_Msg.h"
#include "RXSound.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_MapItem.h"
#include "VLMClient_Msg_Dispatch.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_CG.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Table_MapNPCMgr.h"

namespace {

const wchar_t* const kError = L"错误！";

}  // namespace

CVLMClient_Core_Global::CVLMClient_Core_Global()
    : m_pSocket(nullptr),
      m_hWnd(nullptr),
      m_nState(F_START),
      m_pHero(nullptr),
      m_MousePoint{0, 0},
      m_dwPendingMapID(0),
      m_dwPendingInstanceID(0),
      m_fPendingX(0.0f),
      m_fPendingZ(0.0f),
      m_bCameraLock(0),
      m_bNetStarted(0),
      m_bSoundStarted(0),
      m_bFontStarted(0) {
  // The map's blocks are seen through the scene camera; streamed objects take their model
  // form from the game state.
  m_Map.m_pSceneCamera = &m_Camera;
  // The map gets the address, not the value, so it reads the state that holds at the moment it
  // creates an object.
  m_Map.m_pGameState = &m_nState;
  CVLMClient_Core_Camera::ms_pWorldMap = &m_Map;
  // 3-D objects test themselves against the scene camera and pick with the mouse ray.
  CVLMClient_Core_3DObj::ms_pSceneCamera = &m_Camera;
  CVLMClient_Core_3DObj::ms_pPickRay = &m_PickRay;
}

// The qualified call names the core's own version: by now the derived part of the object is
// already destroyed.
CVLMClient_Core_Global::~CVLMClient_Core_Global() { CVLMClient_Core_Global::Quit(); }

int CVLMClient_Core_Global::InitScript(HWND hWnd) {
  m_hWnd = hWnd;
  if (m_Scrpit.Init(hWnd) == 0) {
    MessageBoxW(hWnd, L"m_Scrpit Failure", L"m_Scrpit Failure", MB_OK);
    return 0;
  }
  return 1;
}

int CVLMClient_Core_Global::Init() {
  CVLMCommon::Init(nullptr);
  // One thirtieth of a second.
  m_FPS.SetDelay(0.033333335);

  // A singleton is made just when none exists yet. The pointer from RX_NEW is not kept, because
  // later code reaches the object through getSingleton.
  if (CRXGraphics_Mgr::getSingletonPtr() == nullptr) RX_NEW(CRXGraphics_Mgr, 1);
  if (CRXGraphics_RenderPool::getSingletonPtr() == nullptr) RX_NEW(CRXGraphics_RenderPool, 1);
  if (CRXGraphics_FontMgr::getSingletonPtr() == nullptr) RX_NEW(CRXGraphics_FontMgr, 1);
  if (CRXGraphics_FontMgr::getSingleton().Init() == 0) {
    MessageBoxW(m_hWnd, L"字体初始化失败！", kError, MB_OK);
    return 0;
  }
  // Set as soon as the font manager runs, so that Quit releases it even when a later step of Init
  // fails.
  m_bFontStarted = 1;

  if (CRXGraphics::getSingletonPtr() == nullptr) RX_NEW(CRXGraphics, 1);
  if (CRXGraphics::getSingleton().Init(1, m_hWnd, 1, 1) == 0) {
    MessageBoxW(m_hWnd, L"程序初始失败，请检查显卡驱动程序或者是否开太多游戏", kError, MB_OK);
    return 0;
  }

  if (CRXGraphics_SpriteMgr::getSingletonPtr() == nullptr) RX_NEW(CRXGraphics_SpriteMgr, 1);
  if (CRXGraphics_SpriteMgr::getSingleton().Init() == 0) {
    MessageBoxW(m_hWnd,
                L"DirectX初始化失败，请确保你的系统拥有DirectX9.0或者更高的版本以及你的显示驱动是最新的。",
                kError, MB_OK);
    return 0;
  }

  CRXSound::Init();
  m_bSoundStarted = 1;

  // Without networking the start ends here as a success; m_bNetStarted stays 0 and Quit then skips
  // the connection.
  if (HaveNetWork() == 0) return 1;

  CVLMCommon_Msg_CG::Init();
  if (CRXNetwork::Init() == 0) {
    MessageBoxW(m_hWnd, L"CRXNetwork Init Failure", kError, MB_OK);
    return 0;
  }
  // With 4 processors the TCP client is given 8 and 10.
  const unsigned long n = CRXKernel_System::CPUs();
  if (m_T.Init(static_cast<int>(2 * n), static_cast<DWORD>(2 * n + 2)) == 0) {
    MessageBoxW(m_hWnd, L"m_T Init Failure", kError, MB_OK);
    return 0;
  }
  m_bNetStarted = 1;
  return 1;
}

void CVLMClient_Core_Global::Quit() {
  // Clearing m_bNetStarted at the end of this block makes a second Quit pass over it.
  if (m_nState != F_QUIT && m_bNetStarted != 0) {
    m_Parser.Release();
    m_Stuff.Release();
    m_T.Close(&m_pSocket, 1);
    m_T.Quit();
    m_bNetStarted = 0;
  }
  // Must come before ResetWorld, which keeps the hero in states 6 and 7: quitting straight from
  // the world would otherwise leave the hero allocated.
  SetState(F_QUIT);
  ResetWorld(0);
  // A world of instance 0 keeps its actors through the reset; nothing outlives the end.
  ClearPlayers();
  ClearNPCs();
  ClearMapItems();
  CVLMClient_Core_Animal::ReleaseParkedModels();
  m_SoundMgr.Release();
  if (m_bSoundStarted != 0) {
    CRXSound::Quit();
    m_bSoundStarted = 0;
  }
  if (m_bFontStarted != 0 && CRXGraphics_FontMgr::getSingletonPtr() != nullptr) {
    CRXGraphics_FontMgr::getSingleton().Quit();
    m_bFontStarted = 0;
  }
}

void CVLMClient_Core_Global::ResetWorld(DWORD dwInstanceID) {
  // Another instance: nobody of the old one stays in view.
  if (dwInstanceID != m_Map.m_dwValue) {
    ClearPlayers();
    ClearNPCs();
    ClearMapItems();
  }
  // The hero survives a map switch (states 6 and 7), not a return to the front end.
  if (m_nState != F_GAME && m_nState != F_WAITMAPLOADING && m_pHero != nullptr) {
    RX_DELETE(m_pHero);
    m_pHero = nullptr;
  }
  if (dwInstanceID == 0) m_Map.Release();
  // The models kept for actors coming back into view go with the world.
  CVLMClient_Core_Animal::ReleaseParkedModels();
}

void CVLMClient_Core_Global::SetState(int nState) { m_nState = nState; }

bool CVLMClient_Core_Global::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return false;
  // The type number selects a virtual handler, and the message counts as taken even where the
  // handler is the empty one of the base class. An unknown type is reported and gives false.
  switch (pMsg->m_wType) {
    case 243: OnCheckPosNPC(pMsg); return true;
    case 375: OnMapItemOut(pMsg); return true;
    case 396: OnHeroItems(pMsg); return true;
    case 493: OnMapItemIn(pMsg); return true;
    case 498: OnNPCModifyAttrs(pMsg); return true;
    case 594: OnHeroInfo(pMsg); return true;
    case 613: OnCheckPosPlayer(pMsg); return true;
    case 626: OnItemCD(pMsg); return true;
    case 659: OnOutgoing(pMsg); return true;
    case 693: OnModifyAttrs(pMsg); return true;
    case 711: return true;  // accepted and ignored
    default:
      CVLMClient_Msg_Dispatch::ReportUndefined(m_hWnd, pMsg->m_wType);
      return false;
  }
}

void (*CVLMClient_Core_Global::ms_pfnSendTrace)(const CRXNetwork_Parser_Msg*) = nullptr;

void CVLMClient_Core_Global::Send(CRXNetwork_Parser_Msg* pMsg) {
  // The hook runs before the network checks, so it also sees messages that are then dropped.
  if (ms_pfnSendTrace != nullptr && pMsg != nullptr) ms_pfnSendTrace(pMsg);
  if (HaveNetWork() == 0 || m_pSocket == nullptr || pMsg == nullptr) return;
  // m_wLength is the number of bytes sent, starting at the message object itself, so a message
  // must lie in one contiguous piece with its length set before it comes here.
  const WORD length = pMsg->m_wLength;
  m_pSocket->Send(reinterpret_cast<char*>(pMsg), length);
  m_pSocket->End();
}

void CVLMClient_Core_Global::EnterMap(DWORD dwMapID, DWORD dwInstanceID, float x, float z) {
  m_Map.LoadScene(dwMapID, dwInstanceID);
  if (m_pHero != nullptr) {
    D3DXVECTOR3 pos(x, 0.0f, z);
    m_pHero->Force2Pos(&pos);
    m_pHero->SetState(CVLMCommon_Animal::STATE_STAND);
  }
}

int CVLMClient_Core_Global::Connect(const char* pszHost, int nPort) {
  if (HaveNetWork() == 0) return 0;
  m_Parser.Release();
  std::vector<std::string> addresses;
  // A null host becomes an empty string. The copy also gives Resolve a writable buffer, and
  // &host[0] is valid even for an empty string.
  std::string host = pszHost != nullptr ? pszHost : "";
  CRXNetwork::Resolve(&host[0], &addresses);
  if (addresses.empty()) {
    OnConnectUnresolved();
    SetState(F_LOGIN);
    return 0;
  }
  sockaddr_in address;
  std::memset(&address, 0, sizeof(address));
  // When the host has several addresses, the first one is used and the others are not tried.
  CRXNetwork::IPPort2Addr(addresses[0].c_str(), static_cast<u_short>(nPort), &address);
  // The socket of an earlier attempt is closed before it is replaced.
  m_T.Close(&m_pSocket, 1);
  m_pSocket = m_T.Connect(&address);
  // A return of 1 means that the attempt was begun, not that the server has answered.
  SetState(F_WAITTINGCONNECT);
  return 1;
}

CVLMClient_Player* CVLMClient_Core_Global::FindPlayer(DWORD dwID) {
  // In the challenge scene the ids 0xFFFFFFFF and 0xFFFFFFFE stand for the duel actors and are not
  // looked up in the registry; in other states they are ordinary ids.
  if (m_nState == F_CHALLENGE && (dwID == static_cast<DWORD>(-1) || dwID == static_cast<DWORD>(-2))) {
    return FindDuelPlayer(dwID);
  }
  return m_Players.Find(dwID);
}

CVLMClient_Player* CVLMClient_Core_Global::GetPlayer(DWORD dwID) {
  // The hero is held in m_pHero and is not made by NewPlayer, so it is compared before the
  // registry is asked.
  if (m_pHero != nullptr && m_pHero->m_dwID == dwID) return m_pHero;
  return FindPlayer(dwID);
}

CVLMClient_Player* CVLMClient_Core_Global::FindPlayerByName(const std::wstring& strName) {
  if (m_pHero != nullptr && m_pHero->m_strName == strName) return m_pHero;
  // A linear walk in order of id: of several players with one name, the lowest id is returned.
  for (auto& entry : m_Players) {
    if (entry.second != nullptr && entry.second->m_strName == strName) return entry.second;
  }
  return nullptr;
}

CVLMClient_NPC* CVLMClient_Core_Global::FindNPC(DWORD dwID) {
  return m_NPCs.Find(dwID);
}

CVLMClient_NPC* CVLMClient_Core_Global::FindNPCByType(DWORD dwTypeID) {
  // The map is ordered by id, so among several NPCs of this type the one with the lowest id is
  // found.
  for (auto& entry : m_NPCs) {
    if (entry.second != nullptr && entry.second->m_dwTypeID == dwTypeID) return entry.second;
  }
  return nullptr;
}

CVLMClient_MapItem* CVLMClient_Core_Global::FindMapItem(DWORD dwID) {
  // find, unlike operator[], adds no null entry for an id that is not there.
  auto it = m_MapItems.find(dwID);
  return it != m_MapItems.end() ? it->second : nullptr;
}

CVLMClient_Core_Animal* CVLMClient_Core_Global::FindAnimal(DWORD dwTypeID, DWORD dwID) {
  // Ids are looked up per kind of actor, so the type decides which registry is asked; other kinds
  // give null.
  switch (CVLMCommon_Animal::Sort(dwTypeID)) {
    case CVLMCommon_Animal::SORT_PLAYER:
      return GetPlayer(dwID);
    case CVLMCommon_Animal::SORT_NPC:
      return FindNPC(dwID);
    default:
      return nullptr;
  }
}

void CVLMClient_Core_Global::ClearPlayers() {
  // The registry holds raw pointers, so clear alone would drop the actors without freeing them.
  for (auto& entry : m_Players) RX_DELETE(entry.second);
  m_Players.clear();
}

void CVLMClient_Core_Global::ClearNPCs() {
  for (auto& entry : m_NPCs) RX_DELETE(entry.second);
  m_NPCs.clear();
}

void CVLMClient_Core_Global::ClearMapItems() {
  for (auto& entry : m_MapItems) RX_DELETE(entry.second);
  m_MapItems.clear();
}

bool CVLMClient_Core_Global::DeletePlayer(DWORD dwID) {
  auto it = m_Players.find(dwID);
  if (it == m_Players.end()) return false;
  // The object goes first, while the iterator still reaches it, then the entry. Pointers to the
  // actor kept elsewhere are invalid from here on.
  RX_DELETE(it->second);
  m_Players.erase(it);
  return true;
}

bool CVLMClient_Core_Global::DeleteNPC(DWORD dwID) {
  auto it = m_NPCs.find(dwID);
  if (it == m_NPCs.end()) return false;
  RX_DELETE(it->second);
  m_NPCs.erase(it);
  return true;
}

bool CVLMClient_Core_Global::DeleteMapItem(DWORD dwID) {
  auto it = m_MapItems.find(dwID);
  if (it == m_MapItems.end()) return false;
  RX_DELETE(it->second);
  m_MapItems.erase(it);
  return true;
}

namespace {

// The message's (x, z) points at height 0: on the stack up to an appearance record's room,
// in a vector beyond.
class CPathPoints {
public:
  CPathPoints(const D3DXVECTOR2* pPoints, DWORD dwCount) {
    // Exactly 100 points still fit on the stack; 101 move to the vector.
    if (dwCount > msc_dwStack) {
      m_vecHeap.resize(dwCount);
      m_pData = m_vecHeap.data();
    }
    // The y of a 2-D point is the world's z: (3, 7) becomes (3, 0, 7).
    for (DWORD i = 0; i < dwCount; ++i) m_pData[i] = D3DXVECTOR3(pPoints[i].x, 0.0f, pPoints[i].y);
  }
  D3DXVECTOR3* Data() { return m_pData; }

private:
  static constexpr DWORD msc_dwStack = 100;
  D3DXVECTOR3 m_Stack[msc_dwStack];
  std::vector<D3DXVECTOR3> m_vecHeap;
  // Points into the object itself by default, so a copied CPathPoints would refer to the storage
  // of its source.
  D3DXVECTOR3* m_pData = m_Stack;
};

}  // namespace

CVLMClient_Player* CVLMClient_Core_Global::NewPlayer(const VLMClient_NewPlayerInfo& info) {
  CVLMClient_Player* player = RX_NEW(CVLMClient_Player, 1);
  player->m_bJustMade = 1;  // nothing to release in Create
  player->Create(info.dwTypeID, info.dwID);
  // The first point places the player. A path is pushed from two points on, and it includes that
  // first point as its start.
  if (info.pPoints != nullptr && info.dwPoints > 0) {
    CPathPoints points(info.pPoints, info.dwPoints);
    player->Force2Pos(points.Data());
    if (info.dwPoints > 1) player->m_PathCmd.PushPath(points.Data(), info.dwPoints, info.fSpeed);
  }
  // An entry of the same id is overwritten as it stands: callers delete first.
  m_Players[info.dwID] = player;
  return player;
}

CVLMClient_NPC* CVLMClient_Core_Global::NewNPC(const VLMClient_NewNPCInfo& info) {
  CVLMClient_NPC* npc = RX_NEW(CVLMClient_NPC, 1);
  npc->m_bJustMade = 1;  // nothing to release in Create
  npc->Create(info.dwTypeID, info.dwID, info.dwLookTypeID, info.dwResID);
  npc->m_fSpeed = info.fSpeed;
  // fPathValue takes one of two ways: with two or more points it goes along with the path,
  // otherwise it is stored on the NPC directly.
  if (info.pPoints != nullptr && info.byPoints > 0) {
    CPathPoints points(info.pPoints, info.byPoints);
    npc->Force2Pos(points.Data());
    if (info.byPoints > 1) {
      npc->m_PathCmd.PushPath(points.Data(), info.byPoints, info.fPathValue);
    } else {
      npc->m_fPathValue = info.fPathValue;
    }
  } else {
    npc->m_fPathValue = info.fPathValue;
  }
  // A row for this map and NPC type overrides the facing, so it is applied after the position and
  // path are set.
  if (const CVLMCommon_Table_MapNPC* row = CVLMCommon::m_TableMapNPCMgr.Query(m_Map.m_dwMapID, info.dwTypeID)) {
    npc->SetDir(row->m_fValue);
    npc->m_bTablePlaced = 1;
  }
  npc->m_fPhase = static_cast<float>(CVLMCommon::m_Random.Die(0.0, 10.0));
  // The draw is a double: a value such as 9.9999999 rounds up to 10.0f as a float. Wrapping it to
  // 0 keeps the phase in [0, 10).
  if (npc->m_fPhase >= 10.0f) npc->m_fPhase = 0.0f;
  m_NPCs[info.dwID] = npc;
  return npc;
}

CVLMClient_MapItem* CVLMClient_Core_Global::NewMapItem(DWORD dwID, DWORD dwTypeID, BYTE byQuality, BYTE byCount,
                                                       BYTE byBind, float x, float z, BYTE byState) {
  if (dwID == 0) return nullptr;
  CVLMClient_MapItem* item = RX_NEW(CVLMClient_MapItem, 1);
  // The new item is finished before the old one of the same id is touched, so a failed Create
  // leaves the registry unchanged.
  if (!item->Create(dwTypeID, dwID, byQuality, byCount, byBind, x, z)) {
    RX_DELETE(item);
    return nullptr;
  }
  item->SetBoardState(byState);
  // An entry of the same id is replaced: the older item is freed.
  DeleteMapItem(dwID);
  m_MapItems[dwID] = item;
  return item;
}

void (*CVLMClient_Core_Global::ms_pfnFreeingItem)(CVLMClient_Item*) = nullptr;

void CVLMClient_Core_Global::DeleteClientItem(CVLMClient_Item* pItem) {
  if (pItem == nullptr) return;
  // The hook gets the item while it is still alive and may read it; after this call the pointer is
  // dead.
  if (ms_pfnFreeingItem != nullptr) ms_pfnFreeingItem(pItem);
  RX_DELETE(pItem);
}
