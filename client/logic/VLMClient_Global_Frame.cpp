// The frame: the idle step, the network step and the scenes of every game state, the
// world's with its fixed order of steps, its pick list and its render passes.
#include <cmath>
#include <cstdio>

#include <d3dx9tex.h>

#include "RXGraphics.h"
#include "RXGraphics_FontMgr.h"
#include "VLMClient_GUI_Markup.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_AsynFileMgr.h"
#include "RXNetwork_Parser_Msg.h"
#include "RXSound_MP3_Sound.h"
#include "VLMClient_Global.h"
#include "VLMClient_GroudEffect.h"
#include "VLMClient_Hero.h"
#include "VLMClient_MapItem.h"
#include "VLMClient_Player.h"
#include "VLMCommon_Msg_CG.h"
#include "VLMCommon_User.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_Target.h"

// Optional hook that Trace calls with a step's name just before the step runs, so the last name
// reported tells how far a frame got. While it is null, Trace does nothing.
void (*CVLMClient_Global::ms_pfnFrameTrace)(const char*) = nullptr;

namespace {

void Trace(const char* pszStep) {
  if (CVLMClient_Global::ms_pfnFrameTrace != nullptr) CVLMClient_Global::ms_pfnFrameTrace(pszStep);
}

}  // namespace

// Runs one turn. A queued window-mode change uses up the whole turn, a device that cannot draw
// ends it early, and otherwise the time from m_FPS.Delay() drives ProcessFrame. Skipped turns
// return before Delay() is called.
void CVLMClient_Global::Process() {
  if (m_bPendingWindowMode != 0) {
    // Cleared before the window calls, so anything they trigger finds no change pending and the
    // switch runs once per request.
    m_bPendingWindowMode = 0;
    SetFullWindow(m_Config.GetFlag(3), 1);
    SetClientSize(m_Config.Client_W, m_Config.Client_H);
    return;
  }
  if (m_nState != 1) {
    CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
    if (graphics != nullptr && graphics->m_pDevice != nullptr) {
      const HRESULT level = graphics->m_pDevice->TestCooperativeLevel();
      // A lost device cannot be reset yet. Direct3D 9 reports D3DERR_DEVICENOTRESET once it can,
      // and the frame goes on only when ResetDevice then returns nonzero.
      if (level == D3DERR_DEVICELOST) return;
      if (level == D3DERR_DEVICENOTRESET && ResetDevice() == 0) return;
    }
  }
  const double dt = m_FPS.Delay();
  ProcessFrame(dt);
}

// Converts the cursor from screen to client pixels and then to render coordinates, which differ
// when the picture is stretched to the window. With a scale of 1.5, a client x of 401 gives 601.5,
// and lround takes halves away from zero, so 602 is stored.
void CVLMClient_Global::UpdateMousePoint() {
  POINT point{0, 0};
  GetCursorPos(&point);
  ScreenToClient(m_hWnd, &point);
  m_MousePoint.x = static_cast<LONG>(std::lround(point.x * m_fRenderScale[0]));
  m_MousePoint.y = static_cast<LONG>(std::lround(point.y * m_fRenderScale[1]));
}

namespace {

// Loads the camera's matrices into the device and resets the world matrix, so a transform left by
// an earlier draw does not carry over. Does nothing without a device.
void SetTransforms(CRXGraphics_Camera& camera) {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics == nullptr || graphics->m_pDevice == nullptr) return;
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  graphics->m_pDevice->SetTransform(D3DTS_WORLD, &identity);
  graphics->m_pDevice->SetTransform(D3DTS_VIEW, &camera.m_View);
  graphics->m_pDevice->SetTransform(D3DTS_PROJECTION, &camera.m_Proj);
}

// Ends the scene opened by graphics.Begin() before swapping, because Direct3D 9 does not accept a
// present inside an open scene. Callers take their screenshot before this.
void Present() {
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  graphics.End();
  graphics.Swap(nullptr, nullptr);
}

}  // namespace

// Input and network come before the scene, so a state set by a message already selects the scene
// of the same frame. Sound positions and the background services follow whichever scene ran.
void CVLMClient_Global::ProcessFrame(double dt) {
  Trace("mouse");
  ProcessMouse();
  m_dTotalTime += dt;
  if (HaveNetWork() != 0) {
    Trace("network");
    ProcessNetwork();
    WatchDeafConnection(dt);
  }

  CRXGraphics& graphics = CRXGraphics::getSingleton();
  Trace("scene");
  switch (m_nState) {
    case F_START:
    case F_LOGIN:
    case F_WAITTINGCONNECT:
    case F_CONNECTED:
    case F_SELECTROLE:
      ProcessFrontEnd(dt);
      break;
    case F_GAME:
      ProcessWorld(dt);
      break;
    case F_WAITMAPLOADING:
      // The loading picture of a map switch is shown before the load runs.
      if (m_bLoadingFrame != 0) {
        m_bLoadingFrame = 0;
        DrawLoadingFrame(1);
      }
      WriteClientLog("F_WAITMAPLOADING!");
      // The target was left in the m_Pending fields by whoever queued the switch. Loading here
      // means that ProcessNetwork's message loop has already ended when the map changes.
      EnterMap(m_dwPendingMapID, m_dwPendingInstanceID, m_fPendingX, m_fPendingZ);
      WriteClientLog("SwichMap OVER!");
      break;
    case F_RECONNECT1:
    case F_RECONNECT2:
    case F_RECONNECT3:
      m_Reconnect.Process(dt);
      graphics.Fog(0, 0.0f, 0.0f, 0);
      UpdateMousePoint();
      BuildCamera(dt);
      graphics.m_Envionment.m_pCamera = &m_Camera;
      // Only the depth is cleared and no world is drawn, so the GUI goes over whatever colour the
      // target already holds.
      graphics.Fill(1, 0, 0, 0);
      graphics.Begin();
      m_GUI_Mgr.Draw(dt);
      CRXGraphics_SpriteMgr::getSingleton().Process();
      if (m_nScreenshot != 0) {
        m_nScreenshot = 0;
        SaveScreenshot();
      }
      Present();
      break;
    case F_CHALLENGE:
      ProcessChallenge(dt);
      break;
    case F_ENTERCHALLENGE:
      // This state draws nothing itself: it starts the challenge and hands over, and
      // ProcessChallenge first runs on the next frame.
      m_Challenge.Start();
      SetState(F_CHALLENGE);
      break;
    default:
      break;
  }

  // The sound managers follow the hero in the world (there is no OpenAL listener).
  Trace("listener");
  // The state is read again because the scene above may have changed it. Outside the world the
  // sound position falls back to the origin.
  if (m_nState == F_GAME && m_pHero != nullptr) {
    const D3DXVECTOR3& pos = m_pHero->GetPos();
    m_SoundMgr.UpdateSound(pos.x, 0.0f, pos.z);
    m_Map.m_MapMusic.Update(pos);
    for (CRXGUI_Chain* chain : {static_cast<CRXGUI_Chain*>(&m_GUI_Mgr.m_ModalChain), static_cast<CRXGUI_Chain*>(&m_GUI_Mgr.m_Chain), static_cast<CRXGUI_Chain*>(&m_GUI_Mgr.m_LoginChain)}) {
      chain->m_SoundMgr.UpdateSound(pos.x, 0.0f, pos.z);
    }
  } else {
    m_SoundMgr.UpdateSound(0.0f, 0.0f, 0.0f);
    m_Map.m_MapMusic.Update(D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    for (CRXGUI_Chain* chain : {static_cast<CRXGUI_Chain*>(&m_GUI_Mgr.m_ModalChain), static_cast<CRXGUI_Chain*>(&m_GUI_Mgr.m_Chain), static_cast<CRXGUI_Chain*>(&m_GUI_Mgr.m_LoginChain)}) {
      chain->m_SoundMgr.UpdateSound(0.0f, 0.0f, 0.0f);
    }
  }
  Trace("pwd2");
  m_PWD2.Tick(dt);
  ProcessDownloads(dt);
  ProcessDemo();
  Trace("input script");
  ProcessInputScript();
  Trace("paygift");
  m_PayGift.Process(dt);
  Trace("microblog");
  m_WeiboBind.Process();
  Trace("loader");
  if (CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr()) loader->Process();
  // Counted last, so the scenes see the value from before this frame. The login music waits until
  // it exceeds 30, and the plain world title is written only while it is below 10.
  ++m_dwFramesInState;
}

// Receives, splits and dispatches messages. The states that return at once leave incoming bytes
// unread, F_WAITTINGCONNECT only watches the connection attempt, and F_RECONNECT3, unlike the two
// reconnect states before it, does receive.
void CVLMClient_Global::ProcessNetwork() {
  switch (m_nState) {
    case F_START:
    case 1:
    case F_LOGIN:
    case F_WAITMAPLOADING:
    case F_RECONNECT1:
    case F_RECONNECT2:
      return;
    case F_WAITTINGCONNECT:
      WatchConnect();
      return;
    default:
      break;
  }
  if (m_pSocket == nullptr) return;
  if (m_bRecvEnable != 0) {
    m_pSocket->Recv(&m_Stuff);
    WORD type = 0, length = 0;
    // A false result means a malformed message. The messages already split off are still
    // dispatched by the loop below, and the error is dealt with after it.
    const bool whole = m_Parser.Parser(&m_Stuff, &CVLMCommon_Msg_CG::m_Singer, &type, &length);
    const DWORD count = m_Parser.m_Msgs.Size();
    for (DWORD i = 0; i < count; ++i) {
      ProcessMsg(m_Parser.m_Msgs[i]);
      // A handler may have closed the connection. The remaining messages belong to it, so they are
      // not dispatched.
      if (m_pSocket == nullptr) return;
      // With five messages and the load queued by the one at index 2, Break(3) names the first
      // message not yet dispatched. If the last message queued the load, nothing is left over and
      // Break is not called.
      if (m_nState == F_WAITMAPLOADING) {
        // A map load was queued: the rest of the batch, and whatever comes after it, waits
        // for the new map. The world entry lets receiving resume (at once, or when the
        // loading screen has faded out).
        if (i + 1 < count) m_Parser.Break(i + 1);
        m_bRecvEnable = 0;
        break;
      }
    }
    if (!whole) {
      // One report per malformed message: the connection it came on is closed, so the
      // same bytes are never met again.
      wchar_t text[128];
      swprintf(text, 128, L"非法消息！TYPE：%d SIZE: %d", static_cast<int>(type), static_cast<int>(length));
      m_strCrashReason = text;
      // The box is modal: the parser and the socket are released only after it has been dismissed.
      MessageBoxW(m_hWnd, text, L"错误！", MB_OK);
      m_Parser.Release();
      m_T.Close(&m_pSocket, 1);
      OnDisconnect();
      // OnDisconnect has run already. Returning here keeps the closed-socket check below from
      // calling it a second time.
      return;
    }
  }
  // Checked after the dispatch, so messages that arrived before the close are still handled.
  if (m_pSocket != nullptr && m_pSocket->State() == CRXNetwork_T_Socket::S_CLOSE) OnDisconnect();
}

// Adds up the time a socket stays open in F_LOGIN, where ProcessNetwork reads nothing from it.
// Leaving that state or losing the socket sets the count back to zero, so separate stays on the
// login scene do not add up.
void CVLMClient_Global::WatchDeafConnection(double dt) {
  if (m_nState != F_LOGIN || m_pSocket == nullptr) {
    m_dDeafTime = 0.0;
    return;
  }
  m_dDeafTime += dt;
  if (m_dDeafTime >= msc_dDeafSeconds) CloseDeafConnection();
}

// Drops the connection and then either treats it as a plain disconnect or asks the player and
// enters the reconnect states, depending on m_bNoReconnect.
void CVLMClient_Global::CloseDeafConnection() {
  m_dDeafTime = 0.0;
  WriteClientLog("the connection was held open on the login scene: closed");
  m_T.Close(&m_pSocket, 1);
  // The parser and the receive buffer are both emptied, so a partial message from the old
  // connection cannot be joined to the first bytes of the next one. Receiving is switched on again
  // because a queued map load may have left it off.
  m_Parser.Release();
  m_Stuff.Release();
  m_bRecvEnable = 1;
  if (m_Reconnect.m_bNoReconnect != 0) {
    OnDisconnect();
    return;
  }
  m_GUI_Mgr.MsgBoxInfo().ShowMsg(L"和服务器的连接断开，是否尝试重新连接？", 31);
  SetState(F_RECONNECT1);
}

// Called once per frame while connecting. A socket state other than established or closed means
// the attempt is still running, and this method sets no time limit of its own.
void CVLMClient_Global::WatchConnect() {
  if (m_pSocket == nullptr) {
    OnConnectFailed();
    return;
  }
  switch (m_pSocket->State()) {
    case CRXNetwork_T_Socket::S_ESTABLISHED:
      SetState(F_CONNECTED);
      m_GUI_Mgr.m_LoginChain.Login().Show(1);
      m_GUI_Mgr.m_LoginChain.ServerList().Show(0);
      m_GUI_Mgr.MsgBoxInfo().Show(0);
      // The server is stored only once the connection stands, so a failed attempt does not replace
      // the remembered one.
      m_Config.LoginServerID = m_GUI_Mgr.m_LoginChain.ServerList().m_dwServerID;
      m_Config.Save();
      break;
    case CRXNetwork_T_Socket::S_CLOSE:
      OnConnectFailed();
      break;
    default:
      break;
  }
}

// Shows the login's text for the chosen server, or table row 2108 when that is empty. If the row
// is missing too, the box still appears, with an empty text.
void CVLMClient_Global::OnConnectFailed() {
  std::wstring text = m_Login.GetServerName(m_GUI_Mgr.m_LoginChain.ServerList().m_dwServerID);
  if (text.empty()) {
    const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(2108);
    if (row != nullptr) text = row->m_wstrText;
  }
  m_GUI_Mgr.MsgBoxInfo().ShowMsg(vlm_markup::MarkupText(text), 2);
  OnDisconnect();
}

// Draws the front end around m_Map. The order matters: camera, frustum and transforms first, then
// the map's update, the queued 3D draws, and finally the GUI over a cleared depth.
void CVLMClient_Global::ProcessFrontEnd(double dt) {
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  UpdateMousePoint();
  // Taken before BuildCamera, so this ray belongs to the camera of the previous frame.
  m_Camera.Ray(static_cast<float>(m_MousePoint.x), static_cast<float>(m_MousePoint.y), &m_PickRay);
  m_PickList.clear();
  m_pPickMapItem = nullptr;
  BuildCamera(dt);
  m_Frustum.Set(&m_Camera.m_View, &m_Camera.m_Proj);
  graphics.m_Envionment.m_pCamera = &m_Camera;
  SetTransforms(m_Camera);
  {
    const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
    // There is no hero to follow here, so the map is updated around the origin.
    m_Map.Process(dt, &origin);
  }
  graphics.Fill(1, 1, 1, m_Map.m_dwClearColor);
  graphics.Begin();
  m_bReflectPass = 1;
  WaterRefelect(dt, 1);
  m_bReflectPass = 0;
  TerrainRender();
  m_GUI_Mgr.m_LoginChain.ProcessFrontEnd(dt);
  m_Map.DrawObj();
  m_Map.DrawWater(dt);
  // The queued draws must be flushed before the depth is cleared below. Flushed later, they would
  // be tested against an empty depth buffer and land in front of the scene.
  CRXGraphics_RenderPool::getSingleton().Process();
  m_SpecialTask.Process(dt);
  graphics.Fill(1, 0, 0, m_Map.m_dwClearColor);
  m_GUI_Mgr.Draw(dt);
  CRXGraphics_SpriteMgr::getSingleton().Process();
  // A screenshot asked for in the front end is taken here too, with the GUI.
  if (m_nScreenshot != 0) {
    m_nScreenshot = 0;
    SaveScreenshot();
  }
  Present();

  wchar_t title[256];
  if (m_nState == F_START || m_nState == F_LOGIN) {
    swprintf(title, 256, L"《Vellmar》 版本号：%d", m_nVersion);
  } else {
    swprintf(title, 256, L"《Vellmar》 版本号：%d （%s - %s）", m_nVersion, m_strTitleText[0].c_str(),
             m_strTitleText[1].c_str());
  }
  SetWindowTextW(m_hWnd, title);

  // The order of the tests matters: the pointer is checked with the sound manager before it is
  // used. The music starts only if it has not been requested yet, the counter is past 30 and flag
  // 4 is set.
  if (m_pLoginMusic != nullptr && m_SoundMgr.IsValidMP3(m_pLoginMusic) != 0 && m_pLoginMusic->IsPlayRequested() == 0 &&
      m_dwFramesInState > 30 && m_Config.GetFlag(4) != 0) {
    m_pLoginMusic->Play();
  }
}

// Follows the steps of the front end, but with m_Map2, updated around the arena centre instead of
// the origin. m_bFrontEndScene is raised for the length of this method, so an early return added
// here would have to lower it.
void CVLMClient_Global::ProcessChallenge(double dt) {
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  m_bFrontEndScene = 1;
  m_nFrontPhase = 1;
  UpdateMousePoint();
  m_Camera.Ray(static_cast<float>(m_MousePoint.x), static_cast<float>(m_MousePoint.y), &m_PickRay);
  BuildCamera(dt);
  m_Frustum.Set(&m_Camera.m_View, &m_Camera.m_Proj);
  graphics.m_Envionment.m_pCamera = &m_Camera;
  SetTransforms(m_Camera);
  {
    const D3DXVECTOR3 centre = m_Challenge.GetArenaCenter();
    m_Map2.Process(dt, &centre);
  }
  graphics.Fill(1, 1, 1, m_Map2.m_dwClearColor);
  graphics.Begin();
  m_bReflectPass = 1;
  WaterRefelect(dt, 1);
  m_bReflectPass = 0;
  TerrainRender();
  m_Map2.DrawObj();
  m_Map2.DrawWater(dt);
  m_Challenge.Draw(dt);
  CRXGraphics_RenderPool::getSingleton().Process();
  graphics.Fill(1, 0, 0, m_Map.m_dwClearColor);
  // Drawn after the depth clear, so the scene cannot hide the overlay, and before the GUI, which
  // goes on top of it.
  m_Challenge.DrawOverlay();
  m_GUI_Mgr.Draw(dt);
  CRXGraphics_SpriteMgr::getSingleton().Process();
  if (m_nScreenshot != 0) {
    m_nScreenshot = 0;
    SaveScreenshot();
  }
  Present();
  // This method does not call the hero's Process, so its item cooldowns are advanced here.
  if (m_pHero != nullptr) m_pHero->ProcessItemCD(dt);
  m_bFrontEndScene = 0;
}

// Carries out the removals collected during the frame. They wait in ID lists because removing an
// actor while a loop walks m_Players or m_NPCs could break that loop. The lists are emptied
// afterwards, so an actor that later returns under the same ID is not removed again.
void CVLMClient_Global::DeleteRemovedActors() {
  // With their entries in the buff manager, which are keyed by the actor.
  for (DWORD i = 0; i < m_DelPlayerID.Size(); ++i) RemovePlayer(m_DelPlayerID.Data()[i]);
  for (DWORD i = 0; i < m_DelNPCID.Size(); ++i) RemoveNPC(m_DelNPCID.Data()[i]);
  m_DelPlayerID.Resize(0);
  m_DelNPCID.Resize(0);
}

namespace {

// Appends one timing line (the format's first number is the milliseconds since the last
// step) and restarts the step clock. Formats are this file's own literals.
template <typename... Args>
void TimingLine(CVLMClient_Global& g, const char* pszFormat, Args... args) {
  // With timing off nothing is recorded. With timing on, m_dwStepClock must have been set before
  // the first line, which ProcessWorld does at its start.
  if (CVLMClient_Global::ms_bStepTiming == 0) return;
  const DWORD now = timeGetTime();
  char line[256];
  // The unsigned subtraction stays right when timeGetTime wraps around: from 0xFFFFFFF0 to 0x10 it
  // gives 0x20, which is 32 ms.
  std::snprintf(line, sizeof line, pszFormat, static_cast<int>(now - g.m_dwStepClock), args...);
  g.m_strStepTiming += line;
  g.m_dwStepClock = now;
}

// The high bit says that the key is down now; the other bits are ignored. The call goes through a
// function pointer that must not be null.
bool KeyHeld(int nKey) { return (CVLMClient_GUI_Mgr::ms_pfnKeyState(nKey) & 0x8000) != 0; }

// Enters an actor's hit into the pick list: an equal distance replaces the earlier entry.
void AddPick(std::multimap<float, std::pair<DWORD, DWORD>>& list, float fDistance, DWORD dwID, DWORD dwTypeID) {
  // The map is ordered by distance, so its first entry is the nearest actor. erase removes every
  // entry with exactly this key, which leaves one entry per distance although the container is a
  // multimap.
  list.erase(fDistance);
  list.emplace(fDistance, std::make_pair(dwID, dwTypeID));
}

}  // namespace

int CVLMClient_Global::ms_bStepTiming = 0;
int CVLMClient_Global::ms_bPickAtClick = 1;
double CVLMClient_Global::ms_dCaptureClock = 0.0;
// Number of the next captured picture. It starts at 0 with the program, so each run begins again
// at test/0.jpg.
int CVLMClient_Global::ms_nCaptureNumber = 0;

bool CVLMClient_Global::CanCastPointSkill(DWORD dwSkillID, const D3DXVECTOR3& vPoint) {
  (void)dwSkillID;
  (void)vPoint;
  return true;
}

// Rebuilds the pick results for a given point straight away, using the camera as it stands now. It
// replaces m_PickRay, m_PickList and m_pPickMapItem, so results of the last frame are gone
// afterwards.
void CVLMClient_Global::PickAt(LONG x, LONG y) {
  m_Camera.Ray(static_cast<float>(x), static_cast<float>(y), &m_PickRay);
  m_PickList.clear();
  m_pPickMapItem = nullptr;
  // As the frame picks: the NPCs and the players (the hero's own hit does not count), then
  // the nearest map item, which beats every actor.
  for (auto& entry : m_NPCs) {
    CVLMClient_NPC* npc = entry.second;
    if (npc == nullptr || npc->IsDead() || (npc->SubSort() == 3 && npc->m_bInteract == 0)) continue;
    // The largest float, so the hit test starts without a distance limit. Each actor that is hit
    // is entered, not just the nearest.
    float distance = 3.4028235e38f;
    if (npc->HitTestRay(&distance) != 0) AddPick(m_PickList, distance, npc->m_dwID, npc->m_dwTypeID);
  }
  for (auto& entry : m_Players) {
    CVLMClient_Player* player = entry.second;
    if (player == nullptr || player->IsDead()) continue;
    float distance = 3.4028235e38f;
    if (player->HitTestRay(&distance) != 0) AddPick(m_PickList, distance, player->m_dwID, player->m_dwTypeID);
  }
  float nearest = 3.4028235e38f;
  for (auto& entry : m_MapItems) {
    CVLMClient_MapItem* item = entry.second;
    float distance = nearest;
    // Item distances are compared only with other items, so an item wins even behind an actor. An
    // item must be nearer than the last by more than 0.0001: after one at 12, another at 11.99995
    // is ignored, while one at 9 takes over.
    if (item == nullptr || !item->HitTestRay(&distance) || !(distance < nearest - 0.0001f)) continue;
    m_PickList.clear();
    m_pPickMapItem = item;
    nearest = distance;
  }
}

// The logic part updates the actors and fills the pick results, the render part draws what that
// left, and the last part does work whose effect shows in the next image. Queued removals run
// after the actor updates and before the selection lookup and the draw loops, which therefore no
// longer meet those actors.
void CVLMClient_Global::ProcessWorld(double dt) {
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  CRXGraphics_RenderPool& pool = CRXGraphics_RenderPool::getSingleton();

  // ---- logic ----
  // 1: the mouse point, the pick results of this frame.
  UpdateMousePoint();
  // Actors do not lower this value, only items do. An NPC hit at 8 and a player at 5 are both
  // entered, and the list's order puts the player first. An item at 20 still passes the test and
  // clears both.
  float nearest = 3.4028235e38f;
  m_PickList.clear();
  m_pPickMapItem = nullptr;
  graphics.m_Envionment.m_pCamera = &m_Camera;
  // 2: the step-timing chords (on before off).
  if (KeyHeld(VK_UP) && KeyHeld(VK_DOWN)) {
    if (KeyHeld(VK_NUMPAD3)) ms_bStepTiming = 1;
    if (KeyHeld(VK_NUMPAD6)) ms_bStepTiming = 0;
  }
  DWORD timingStart = 0;
  if (ms_bStepTiming != 0) {
    m_strStepTiming.clear();
    timingStart = m_dwStepClock = timeGetTime();
  }
  // 3: the skill plays.
  Trace("world.skillplay");
  ProcessSkillPlay(dt);
  TimingLine(*this, "ProcessSkillPlay %d\n");
  // 4: the NPCs pick with the ray of the previous frame.
  Trace("world.npc");
  for (auto& entry : m_NPCs) {
    CVLMClient_NPC* npc = entry.second;
    if (npc == nullptr) continue;
    float distance = nearest;
    // Process runs before the checks, so a dead or non-interactive NPC is still updated and is
    // only kept out of the pick list.
    if (npc->Process(dt, &distance) == 0 || !(distance < nearest - 0.0001f)) continue;
    if (npc->IsDead()) continue;
    if (npc->SubSort() == 3 && npc->m_bInteract == 0) continue;
    AddPick(m_PickList, distance, npc->m_dwID, npc->m_dwTypeID);
  }
  TimingLine(*this, "NPC Logic %d %d\n", static_cast<int>(m_NPCs.size()));
  // 5: the hero; its own hit does not count.
  Trace("world.hero");
  if (m_pHero != nullptr) {
    float distance = nearest;
    m_pHero->Process(dt, &distance);
  }
  TimingLine(*this, "Hero logic %d\n");
  // 6: the camera, its frustum and the new pick ray.
  Trace("world.camera");
  BuildCamera(dt);
  m_Frustum.Set(&m_Camera.m_View, &m_Camera.m_Proj);
  // Must follow BuildCamera: the players, the items and the point-skill marker below pick with
  // this ray, through the camera that this frame is drawn with.
  m_Camera.Ray(static_cast<float>(m_MousePoint.x), static_cast<float>(m_MousePoint.y), &m_PickRay);
  graphics.m_Envionment.m_pCamera = &m_Camera;
  TimingLine(*this, "camera logic %d\n");
  // 7: the other players.
  Trace("world.player");
  for (auto& entry : m_Players) {
    CVLMClient_Player* player = entry.second;
    if (player == nullptr) continue;
    float distance = nearest;
    if (player->Process(dt, &distance) == 0 || !(distance < nearest - 0.0001f)) continue;
    if (player->IsDead()) continue;
    AddPick(m_PickList, distance, player->m_dwID, player->m_dwTypeID);
  }
  TimingLine(*this, "player logic %d m_Players 个数 %d\n", static_cast<int>(m_Players.size()));
  // 8: the removals asked for during dispatch and by faded actors.
  Trace("world.remove");
  // Read now because DeleteRemovedActors empties both lists before the timing line is written.
  const int delPlayers = static_cast<int>(m_DelPlayerID.Size());
  const int delNPCs = static_cast<int>(m_DelNPCID.Size());
  DeleteRemovedActors();
  TimingLine(*this, "delege player animal %d m_DelPlayerID个数 %d m_DelNPCID 个数%d\n", delPlayers, delNPCs);
  // 9: the items on the ground beat the actors, the nearest item wins.
  Trace("world.mapitem");
  for (auto& entry : m_MapItems) {
    CVLMClient_MapItem* item = entry.second;
    if (item == nullptr) continue;
    float distance = nearest;
    if (item->Process(dt, &distance) == 0 || !(distance < nearest - 0.0001f)) continue;
    m_PickList.clear();
    m_pPickMapItem = item;
    nearest = distance;
  }
  TimingLine(*this, "MapItem Logic %d m_MapItems个数 %d\n", static_cast<int>(m_MapItems.size()));
  // 10: the map around the hero.
  Trace("world.map");
  const D3DXVECTOR3 heroPos = m_pHero != nullptr ? m_pHero->GetPos() : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_Map.Process(dt, &heroPos);
  TimingLine(*this, "MAP Logic %d\n");
  // 11-13: the selected target, its ring and its panel.
  Trace("world.target");
  // The selection is kept as type and ID and looked up each frame, since the actor may just have
  // been removed.
  CVLMClient_Core_Animal* target = FindAnimal(m_dwSelectType, m_dwSelectID);
  const bool heroSelected = target != nullptr && target == m_pHero;
  // Another actor loses the selection when it is gone, dead or invisible. The hero stays selected
  // even then.
  if (!heroSelected && (target == nullptr || target->IsDead() || !target->IsVisible())) {
    m_dwSelectType = 0;
    m_dwSelectID = 0;
  }
  if (m_pGroudEffect != nullptr && target != nullptr && target->IsVisible()) {
    m_pGroudEffect->Process(dt, target->GetPos());
  }
  // Looked up again because the selection may have been cleared just above. A dead or invisible
  // hero keeps the selection but has the panel hidden.
  target = FindAnimal(m_dwSelectType, m_dwSelectID);
  if (target == nullptr || target->IsDead() || !target->IsVisible()) {
    if (CVLMClient_GUI_Target* panel = m_GUI_Mgr.m_Chain.m_pTarget) panel->Show(0);
  }
  // 14: the marker of a point-target skill.
  if (m_pMousePlugSkillEffect != nullptr && m_dwPendingPointSkill != 0) {
    D3DXVECTOR3 point(0.0f, 0.0f, 0.0f);
    // When the ray meets no ground, the marker is not processed and keeps its last position and
    // colour.
    if (m_Map.GetPick(&m_PickRay, &point) != 0) {
      // White where the skill may be cast, red elsewhere.
      const float fOther = CanCastPointSkill(m_dwPendingPointSkill, point) ? 1.0f : 0.0f;
      float* c = m_pMousePlugSkillEffect->m_Color;
      c[0] = 1.0f;
      c[1] = fOther;
      c[2] = fOther;
      c[3] = 1.0f;
      m_pMousePlugSkillEffect->Process(dt, point);
    }
  }
  // Comes after the mouse placement, so the hero's position wins when both apply. The zero time
  // step moves the marker without adding elapsed time.
  if (m_pMousePlugSkillEffect != nullptr && m_bMarkerAtHero != 0) m_pMousePlugSkillEffect->Process(0.0, heroPos);
  TimingLine(*this, "other logic %d\n");

  // ---- render ----
  // 15-17: the transforms, the compositor's targets, the clear.
  Trace("world.render");
  SetTransforms(m_Camera);
  // Opens the span that ends with m_Compositor.End(). What is drawn between the two gets the
  // post-processing; the GUI comes later and stays out of it.
  m_Compositor.Active();
  const int scene = m_bDrawSwitch[DRAW_OBJECTS];
  graphics.Fill(1, 1, 1, scene != 0 ? m_Map.m_dwClearColor : 0);
  graphics.Begin();
  // 18: reflection and terrain.
  if (scene != 0) {
    m_bReflectPass = 1;
    WaterRefelect(dt, 1);
    m_bReflectPass = 0;
    TerrainRender();
  }
  TimingLine(*this, "MAP DRAW %d\n");
  // 19-20: the actors, the ring and the marker.
  Trace("world.actors");
  int playersDrawn = 0, npcsDrawn = 0;
  if (m_bDrawSwitch[DRAW_ACTORS] != 0) {
    if (m_bDrawSwitch[DRAW_HERO] != 0 && m_pHero != nullptr) m_pHero->Draw();
    if (m_bDrawSwitch[DRAW_OTHERS] != 0) {
      for (auto& entry : m_Players) {
        // The setting affects the drawing only, as the player was already updated above.
        // TerrainRender applies the same rule, so a hidden player casts no shadow either.
        if (entry.second == nullptr || m_Config.IsPlayerVisible(entry.second) == 0) continue;
        entry.second->Draw();
        ++playersDrawn;
      }
      for (auto& entry : m_NPCs) {
        if (entry.second == nullptr) continue;
        entry.second->Draw();
        ++npcsDrawn;
      }
      for (auto& entry : m_MapItems) {
        if (entry.second != nullptr && entry.second->m_byState < 2) {
          entry.second->Draw();
        }
      }
    }
  }
  // The ring and the marker depend on DRAW_OTHERS alone and still appear when DRAW_ACTORS is off.
  if (m_bDrawSwitch[DRAW_OTHERS] != 0) {
    if (m_pGroudEffect != nullptr) m_pGroudEffect->Draw();
    if ((m_dwPendingPointSkill != 0 || m_bMarkerAtHero != 0) && m_pMousePlugSkillEffect != nullptr) {
      m_pMousePlugSkillEffect->Draw();
    }
  }
  // 21: timing flushes the actors on their own.
  if (ms_bStepTiming != 0) {
    // Without this flush the actors would wait for the one after DrawObj, and their cost would be
    // counted in the map-object line.
    pool.Process();
    TimingLine(*this, "animals draw %d      player %d NPC %d\n", playersDrawn, npcsDrawn);
  }
  // 22-24: the map objects, the water, the effects, each flushed as a group.
  Trace("world.objects");
  if (scene != 0) m_Map.DrawObj();
  pool.Process();
  TimingLine(*this, "map OBJ draw %d\n");
  if (scene != 0) {
    m_Map.DrawWater(dt);
    pool.Process();
    graphics.m_bPass2 = 0;
  }
  TimingLine(*this, "water draw %d\n");
  Trace("world.effects");
  m_SceneMgr.Draw(dt);
  DrawSkillPlay();
  pool.Process();
  TimingLine(*this, "effect draw %d\n");
  // 25-26: the sprites so far, the post-processing into the back buffer.
  CRXGraphics_SpriteMgr::getSingleton().Process();
  // Starting values passed to Query by reference; they stay in force wherever it does not
  // overwrite them.
  float hdr1 = 1.2f, hdr2 = 0.5f;
  m_TableMapHDR.Query(static_cast<int>(m_Map.m_dwMapID), hdr1, hdr2);
  m_Compositor.SetHDRFactor(hdr1, hdr2);
  m_Compositor.End();
  // 27: a screenshot without the GUI.
  if (m_nScreenshot == 2) {
    // The value 2 is served here, before the GUI is drawn, and 1 further down, after it. The
    // request is cleared first, so it yields one picture. The other scenes make no such
    // distinction and take any nonzero request with the GUI.
    m_nScreenshot = 0;
    SaveScreenshot();
  }
  // 28: the GUI over a cleared depth.
  Trace("world.gui");
  graphics.Fill(1, 0, 0, 0);
  m_GUI_Mgr.Draw(dt);
  CRXGraphics_SpriteMgr::getSingleton().Process();
  TimingLine(*this, "sprite draw %d\n");
  // 31: the core's debug text.
  if (!m_strDebugText.empty() && CRXGraphics_FontMgr::getSingletonPtr() != nullptr) {
    CRXGraphics_FontMgr& fonts = CRXGraphics_FontMgr::getSingleton();
    if (CRXGraphics_Font_Face* face = fonts.QueryFace(nullptr, 12)) {
      fonts.Draw(m_strDebugText.c_str(), 20, 100, 255, 255, 255, face, nullptr);
    }
  }
  // 32: a screenshot with the GUI.
  if (m_nScreenshot == 1) {
    m_nScreenshot = 0;
    SaveScreenshot();
  }
  TimingLine(*this, "other draw %d\n");
  // 33: the game master's frame capture, ten frames a second while Left and Ctrl are held.
  if (CVLMCommon_User::IsGM(static_cast<uint32_t>(m_nGMLevel)) && KeyHeld(VK_LEFT) && KeyHeld(VK_CONTROL)) {
    CaptureFrame(dt);
  }
  // 34-35: the end of the scene and the presentation around a shown web panel.
  Trace("world.present");
  graphics.End();
  std::vector<RECT> strips;
  // The second panel is asked only when the first reports no strips.
  if (m_WebPanel[0].GetOuterRects(&strips) || m_WebPanel[1].GetOuterRects(&strips)) {
    for (RECT& strip : strips) graphics.Swap(nullptr, &strip);
  } else {
    graphics.Swap(nullptr, nullptr);
  }
  // 36: the step times of this frame to "XL.txt".
  if (ms_bStepTiming != 0) {
    // Written after the swap, so this line includes the time spent presenting. The total below
    // runs from the first clock reading of the frame.
    TimingLine(*this, "end draw %d\n");
    char line[64];
    std::snprintf(line, sizeof line, "total %d\n", static_cast<int>(timeGetTime() - timingStart));
    m_strStepTiming += line;
    m_strStepTiming += std::string(58, '-');
    m_strStepTiming += "\n";
    WriteProfileLog(m_strStepTiming);
  }

  // ---- after the image ----
  Trace("world.after");
  if (m_bContinuousClick != 0) OnContinuousClickProcess(dt);
  if (m_pHero != nullptr) m_pHero->ProcessItemCD(dt);
  m_SpecialTask.Process(dt);
  UpdateWorldTitle();
  // Advanced last, so everything in this frame worked with the server time from before it.
  m_dServerTimeElapsed += dt;
}


// Called for each frame while the keys are held, and saves the back buffer once enough time has
// gathered. ProcessWorld calls it before the scene ends, so the GUI is in the picture.
void CVLMClient_Global::CaptureFrame(double dt) {
  // The folder is tried once per run. The result is not checked, since creating a folder that
  // exists already fails without doing anything.
  static bool s_bFolder = false;
  if (!s_bFolder) {
    CreateDirectoryW(L"test", nullptr);
    s_bFolder = true;
  }
  ms_dCaptureClock += dt;
  // Ten pictures a second is the upper limit, because the clock restarts from zero and drops the
  // excess. At 0.016 s a frame, six frames give 0.096 and the seventh gives 0.112, so every
  // seventh frame is saved.
  if (ms_dCaptureClock < 0.1) return;
  ms_dCaptureClock = 0.0;
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics == nullptr || graphics->m_pDevice == nullptr) return;
  IDirect3DSurface9* surface = nullptr;
  if (FAILED(graphics->m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface)) || surface == nullptr) return;
  wchar_t path[64];
  // The number goes up before the save, so a failed save leaves a gap in the names.
  swprintf(path, 64, L"test/%d.jpg", ms_nCaptureNumber++);
  D3DXSaveSurfaceToFileW(path, D3DXIFF_JPG, surface, nullptr, nullptr);
  // GetBackBuffer added a reference. Keeping it would make a later device reset fail.
  surface->Release();
}

// The debug title is rewritten every frame. The plain title is written only in the first frames of
// the state, which spares a window call in all later ones.
void CVLMClient_Global::UpdateWorldTitle() {
  wchar_t title[512];
  if (m_bDebugTitle != 0) {
    CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
    // Turns bytes into megabytes: 536870912 shifted right by 20 gives 512. Without a device it
    // shows 0.
    const UINT memory = graphics != nullptr && graphics->m_pDevice != nullptr
                            ? graphics->m_pDevice->GetAvailableTextureMem() >> 20
                            : 0;
    const D3DXVECTOR3 pos = m_pHero != nullptr ? m_pHero->GetPos() : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    swprintf(title, 512,
             L"Video %dMB 字号数:%d 字贴图:%d 帖I:%d 帖D:%d FPS:%f pos: %.02f %.02f NPC：%d 玩家：%d 物品：%d Sub数：%d "
             L"设备 %d 地图ID：%d N:%d R:%d",
             static_cast<int>(memory), 0, 0, 0, 0, static_cast<double>(m_FPS.FPS()), static_cast<double>(pos.x),
             static_cast<double>(pos.z), static_cast<int>(m_NPCs.size()), static_cast<int>(m_Players.size()),
             static_cast<int>(m_MapItems.size()), 0, static_cast<int>(m_dwResetCount),
             static_cast<int>(m_Map.m_dwMapID), 0, 0);
  } else if (m_dwFramesInState < 10) {
    swprintf(title, 512, L"《Vellmar》 版本号：%d （%s - %s）", m_nVersion, m_strTitleText[0].c_str(),
             m_strTitleText[1].c_str());
  } else {
    // Leaves before SetWindowTextW, because the title buffer has not been filled on this path.
    return;
  }
  SetWindowTextW(m_hWnd, title);
}
