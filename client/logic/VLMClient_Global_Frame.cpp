// The frame: the idle step, the network step and the scenes of every game state but the
// world.
#include <cmath>
#include <cstdio>

#include "RXGraphics.h"
#include "VLMClient_GUI_Markup.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_AsynFileMgr.h"
#include "RXNetwork_Parser_Msg.h"
#include "RXSound_MP3_Sound.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMCommon_Msg_CG.h"

void (*CVLMClient_Global::ms_pfnFrameTrace)(const char*) = nullptr;

namespace {

void Trace(const char* pszStep) {
  if (CVLMClient_Global::ms_pfnFrameTrace != nullptr) CVLMClient_Global::ms_pfnFrameTrace(pszStep);
}

}  // namespace

void CVLMClient_Global::Process() {
  if (m_bPendingWindowMode != 0) {
    m_bPendingWindowMode = 0;
    SetFullWindow(m_Config.GetFlag(3), 1);
    SetClientSize(m_Config.Client_W, m_Config.Client_H);
    return;
  }
  if (m_nState != 1) {
    CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
    if (graphics != nullptr && graphics->m_pDevice != nullptr) {
      const HRESULT level = graphics->m_pDevice->TestCooperativeLevel();
      if (level == D3DERR_DEVICELOST) return;
      if (level == D3DERR_DEVICENOTRESET && ResetDevice() == 0) return;
    }
  }
  const double dt = m_FPS.Delay();
  ProcessFrame(dt);
}

void CVLMClient_Global::UpdateMousePoint() {
  POINT point{0, 0};
  GetCursorPos(&point);
  ScreenToClient(m_hWnd, &point);
  m_MousePoint.x = static_cast<LONG>(std::lround(point.x * m_fRenderScale[0]));
  m_MousePoint.y = static_cast<LONG>(std::lround(point.y * m_fRenderScale[1]));
}

namespace {

void SetTransforms(CRXGraphics_Camera& camera) {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics == nullptr || graphics->m_pDevice == nullptr) return;
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  graphics->m_pDevice->SetTransform(D3DTS_WORLD, &identity);
  graphics->m_pDevice->SetTransform(D3DTS_VIEW, &camera.m_View);
  graphics->m_pDevice->SetTransform(D3DTS_PROJECTION, &camera.m_Proj);
}

void Present() {
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  graphics.End();
  graphics.Swap(nullptr, nullptr);
}

}  // namespace

void CVLMClient_Global::ProcessFrame(double dt) {
  Trace("mouse");
  ProcessMouse();
  m_dTotalTime += dt;
  if (HaveNetWork() != 0) {
    Trace("network");
    ProcessNetwork();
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
      WriteClientLog("F_WAITMAPLOADING!");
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
      m_Challenge.Start();
      SetState(F_CHALLENGE);
      break;
    default:
      break;
  }

  // The sound managers follow the hero in the world (there is no OpenAL listener).
  Trace("listener");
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
  Trace("paygift");
  m_PayGift.Process(dt);
  Trace("loader");
  if (CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr()) loader->Process();
  ++m_dwFramesInState;
}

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
    const bool whole = m_Parser.Parser(&m_Stuff, &CVLMCommon_Msg_CG::m_Singer, &type, &length);
    const DWORD count = m_Parser.m_Msgs.Size();
    for (DWORD i = 0; i < count; ++i) {
      if (m_nState == F_WAITMAPLOADING) {
        m_Parser.Break(i);
        m_bRecvEnable = 0;
        break;
      }
      ProcessMsg(m_Parser.m_Msgs[i]);
      if (m_pSocket == nullptr) return;
    }
    if (!whole) {
      // One report per malformed message: the connection it came on is closed, so the
      // same bytes are never met again.
      wchar_t text[128];
      swprintf(text, 128, L"非法消息！TYPE：%d SIZE: %d", static_cast<int>(type), static_cast<int>(length));
      m_strCrashReason = text;
      MessageBoxW(m_hWnd, text, L"错误！", MB_OK);
      m_Parser.Release();
      m_T.Close(&m_pSocket, 1);
      OnDisconnect();
      return;
    }
  }
  if (m_pSocket != nullptr && m_pSocket->State() == CRXNetwork_T_Socket::S_CLOSE) OnDisconnect();
}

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

void CVLMClient_Global::OnConnectFailed() {
  std::wstring text = m_Login.GetServerName(m_GUI_Mgr.m_LoginChain.ServerList().m_dwServerID);
  if (text.empty()) {
    const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(2108);
    if (row != nullptr) text = row->m_wstrText;
  }
  m_GUI_Mgr.MsgBoxInfo().ShowMsg(vlm_markup::MarkupText(text), 2);
  OnDisconnect();
}

void CVLMClient_Global::ProcessFrontEnd(double dt) {
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  UpdateMousePoint();
  m_Camera.Ray(static_cast<float>(m_MousePoint.x), static_cast<float>(m_MousePoint.y), &m_PickRay);
  m_PickList.clear();
  m_pPickMapItem = nullptr;
  BuildCamera(dt);
  m_Frustum.Set(&m_Camera.m_View, &m_Camera.m_Proj);
  graphics.m_Envionment.m_pCamera = &m_Camera;
  SetTransforms(m_Camera);
  {
    const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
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

  if (m_pLoginMusic != nullptr && m_SoundMgr.IsValidMP3(m_pLoginMusic) != 0 && m_pLoginMusic->IsPlayRequested() == 0 &&
      m_dwFramesInState > 30 && m_Config.GetFlag(4) != 0) {
    m_pLoginMusic->Play();
  }
}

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
  m_Challenge.DrawOverlay();
  m_GUI_Mgr.Draw(dt);
  CRXGraphics_SpriteMgr::getSingleton().Process();
  if (m_nScreenshot != 0) {
    m_nScreenshot = 0;
    SaveScreenshot();
  }
  Present();
  if (m_pHero != nullptr) m_pHero->ProcessItemCD(dt);
  m_bFrontEndScene = 0;
}

void CVLMClient_Global::DeleteRemovedActors() {
  // With their entries in the buff manager, which are keyed by the actor.
  for (DWORD i = 0; i < m_DelPlayerID.Size(); ++i) RemovePlayer(m_DelPlayerID.Data()[i]);
  for (DWORD i = 0; i < m_DelNPCID.Size(); ++i) RemoveNPC(m_DelNPCID.Data()[i]);
  m_DelPlayerID.Resize(0);
  m_DelNPCID.Resize(0);
}

void CVLMClient_Global::ProcessWorld(double dt) {
  // The world's own frame comes with the world; until then it draws like the front end,
  // around the hero.
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  UpdateMousePoint();
  BuildCamera(dt);
  DeleteRemovedActors();
  m_Frustum.Set(&m_Camera.m_View, &m_Camera.m_Proj);
  graphics.m_Envionment.m_pCamera = &m_Camera;
  SetTransforms(m_Camera);
  const D3DXVECTOR3 listener = m_pHero != nullptr ? m_pHero->GetPos() : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_Map.Process(dt, &listener);
  m_dServerTimeElapsed += dt;
  graphics.Fill(1, 1, 1, m_Map.m_dwClearColor);
  graphics.Begin();
  TerrainRender();
  m_Map.DrawObj();
  m_Map.DrawWater(dt);
  // The actors in view and the skill plays: the hero (offline alone), the other players and
  // the NPCs step and draw; an actor that fades out only queues its removal here.
  if (m_bDrawSwitch[DRAW_ACTORS] != 0) {
    if (m_pHero != nullptr) {
      m_pHero->Process(dt, nullptr);
      m_pHero->Draw();
    }
    for (auto& entry : m_Players) {
      if (entry.second == nullptr) continue;
      entry.second->Process(dt, nullptr);
      entry.second->Draw();
    }
    for (auto& entry : m_NPCs) {
      if (entry.second == nullptr) continue;
      entry.second->Process(dt, nullptr);
      entry.second->Draw();
    }
  }
  ProcessSkillPlay(dt);
  DrawSkillPlay();
  CRXGraphics_RenderPool::getSingleton().Process();
  graphics.Fill(1, 0, 0, m_Map.m_dwClearColor);
  if (m_nScreenshot == 2) {
    m_nScreenshot = 0;
    SaveScreenshot();
  }
  m_GUI_Mgr.Draw(dt);
  CRXGraphics_SpriteMgr::getSingleton().Process();
  if (m_nScreenshot == 1) {
    m_nScreenshot = 0;
    SaveScreenshot();
  }
  Present();
}
