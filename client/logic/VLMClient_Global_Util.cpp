// The game object's small services: texts of durations, times and addresses, the server
// clock, cross-server names and restrictions, the exit confirmation, screenshots, the
// table-check mode, the map sounds and a few lookups. The stateless parts live in
// CVLMClient_Util (vl_client_util); the ones here reach the game object's members.
#include <windows.h>

#include <d3dx9tex.h>

#include <cstdio>
#include <cwchar>

#include "RXGraphics.h"
#include "VLMClient_Global.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GroudEffect.h"
#include "VLMClient_Hero.h"
#include "VLMClient_MapItem.h"
#include "VLMClient_Player.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Util.h"
#include "VLMCommon_Table_GSData.h"
#include "VLMClient_GUI_Browse.h"
#include "VLMClient_GUI_Mgr.h"

namespace {

// The resource check of the table-check mode ("-check"), which the client table loaders
// call through their hook.
struct InstallCheckHook {
  InstallCheckHook() { CVLMClient_Table_NPCResMgr::ms_pfnCheckResource = &CVLMClient_Util::CheckTableResource; }
} s_InstallCheckHook;

CRXSound_Mgr* GUISoundMgr(CVLMClient_GUI_Mgr& gui, int n) {
  CRXSound_Mgr* const mgrs[3] = {&gui.m_ModalChain.m_SoundMgr, &gui.m_Chain.m_SoundMgr,
                                 &gui.m_LoginChain.m_SoundMgr};
  return mgrs[n];
}

}  // namespace

std::wstring CVLMClient_Global::FormatHourMinSec(DWORD dwSeconds) { return CVLMClient_Util::FormatHourMinSec(dwSeconds); }

std::wstring CVLMClient_Global::FormatTimeLeft(DWORD dwSeconds, int nFlag) {
  return CVLMClient_Util::FormatTimeLeft(dwSeconds, nFlag);
}

std::wstring CVLMClient_Global::FormatClock(DWORD dwSeconds, int bWithHours) {
  return CVLMClient_Util::FormatClock(dwSeconds, bWithHours);
}

std::wstring CVLMClient_Global::FormatIP(DWORD dwIP) { return CVLMClient_Util::FormatIP(dwIP); }

std::wstring CVLMClient_Global::FormatDateTime(DWORD dwTime, int nStyle) {
  return CVLMClient_Util::FormatDateTime(dwTime, nStyle);
}

void CVLMClient_Global::SetServerTime(DWORD dwTime) {
  m_dwServerTime = dwTime;
  m_byServerWeekDay = CVLMClient_Util::LocalWeekday(dwTime);
  m_dServerTimeElapsed = 0.0;
}

DWORD CVLMClient_Global::GetCurGSID() { return m_Login.GetCurGSID(); }

int CVLMClient_Global::IsCurServerRestricted() {
  const CVLMCommon_Table_GSData* pRow = CVLMClient_Util::QueryGSData(GetCurGSID());
  return pRow != nullptr ? pRow->m_bySwitch : 0;
}

bool CVLMClient_Global::CheckServerFeature(int bShowText) {
  if (IsCurServerRestricted() == 0) return true;
  if (bShowText != 0) ShowRollingText(21601);
  return false;
}

DWORD CVLMClient_Global::GetGSServerID(DWORD dwGSID) { return CVLMClient_Util::GetGSServerID(dwGSID); }

std::wstring CVLMClient_Global::GetServerName(DWORD dwServerID) { return m_Login.GetServerName(dwServerID); }

std::wstring CVLMClient_Global::GetServerNameByGS(DWORD dwGSID) { return GetServerName(GetGSServerID(dwGSID)); }

void CVLMClient_Global::AppendServerName(DWORD dwServerID, std::wstring* pName) {
  AppendKuaFuServer(GetServerName(dwServerID), pName);
}

void CVLMClient_Global::AppendServerNameByGS(DWORD dwGSID, std::wstring* pName) {
  AppendKuaFuServer(GetServerNameByGS(dwGSID), pName);
}

void CVLMClient_Global::MakeKuaFuName(std::wstring* pName) {
  CVLMClient_Util::MakeKuaFuName([this](uint32_t id) { return GetServerName(id); }, pName);
}

void CVLMClient_Global::ConfirmExit(WPARAM wParam, LPARAM lParam, int bQuit) {
  (void)wParam;
  (void)lParam;
  // In the world, a hero with fewer than two sign-ins gets the reminder texts 1577 (quit)
  // and 1576 (log off) instead; the sign-in state comes with the daily sign-in feature.
  const std::wstring text = bQuit != 0 ? L"你确定退出客户端吗？" : L"你确定下线吗？";
  m_GUI_Mgr.MsgBoxInfo().ShowMsg(text, bQuit != 0 ? 16 : 9);
  if (CVLMClient_GUI_Browse* browse = m_GUI_Mgr.m_ModalChain.m_pBrowse) browse->Close();
}

void CVLMClient_Global::SaveScreenshot() {
  CRXGraphics* pGraphics = CRXGraphics::getSingletonPtr();
  if (pGraphics == nullptr || pGraphics->m_pDevice == nullptr) return;
  IDirect3DSurface9* pSurface = nullptr;
  if (FAILED(pGraphics->m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pSurface)) || pSurface == nullptr)
    return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t szFolder[260] = {0};
  GetCurrentDirectoryW(260, szFolder);
  wchar_t szPath[600];
  _snwprintf(szPath, 600, L"%s\\screenshot\\%d-%02d-%02d_%02d-%02d-%02d.jpg", szFolder, now.wYear, now.wMonth,
             now.wDay, now.wHour, now.wMinute, now.wSecond);
  szPath[599] = 0;
  if (!m_strShotPath.empty()) {
    _snwprintf(szPath, 600, L"%s", m_strShotPath.c_str());
    szPath[599] = 0;
    m_strShotPath.clear();
  }
  // The path in one kind of separator, the working folder's own (a folder of the form
  // "/home/…" would otherwise show as "/home/…\screenshot\….jpg").
  if (std::wcschr(szFolder, L'/') != nullptr) {
    for (wchar_t* p = szPath; *p != 0; ++p)
      if (*p == L'\\') *p = L'/';
  }
  if (SUCCEEDED(D3DXSaveSurfaceToFileW(szPath, D3DXIFF_JPG, pSurface, nullptr, nullptr))) {
    // "图片保存成功 目录：<path>" goes to the chat as a system message once the chat exists;
    // until then it is logged on stderr.
    fprintf(stderr, "%s\n", tzp::WideToUtf8(std::wstring(L"图片保存成功 目录：") + szPath).c_str());
  }
  pSurface->Release();
}

int CVLMClient_Global::CheckTableResource(std::string strTable, std::wstring strResource, int nRow, int nColumn) {
  return CVLMClient_Util::CheckTableResource(strTable, strResource, nRow, nColumn);
}

void CVLMClient_Global::PlayMapSounds() {
  if (m_Config.GetFlag(CVLMClient_Config::FLAG_MUSIC) != 0) {
    m_Map.EnableMusic(1);
    m_SoundMgr.PlayMP3();
  }
  if (m_Config.GetFlag(CVLMClient_Config::FLAG_SOUNDEFFECT) != 0) {
    m_Map.EnableSound(1);
    m_SoundMgr.PlayWave();
    for (int i = 0; i < 3; ++i) GUISoundMgr(m_GUI_Mgr, i)->PlayWave();
  }
}

void CVLMClient_Global::ClearSceneEffects() { m_SceneMgr.Clear(); }

CVLMClient_NPC* CVLMClient_Global::FindNPCByTypeID(DWORD dwTypeID) {
  for (auto& entry : m_NPCs) {
    if (entry.second != nullptr && entry.second->m_dwTypeID == dwTypeID) return entry.second;
  }
  return nullptr;
}

// The boards of every item on the ground, rebuilt in their current board state (the names
// switch and the GM id display read it).
void CVLMClient_Global::RefreshMapItemBoards() {
  for (auto& entry : m_MapItems) {
    if (entry.second != nullptr) entry.second->SetBoardState(entry.second->m_byState);
  }
}

// The name boards of the hero and of every player in view.
void CVLMClient_Global::RefreshPlayerBoards() {
  if (m_pHero != nullptr) m_pHero->m_Board.Refresh();
  for (auto& entry : m_Players) {
    if (entry.second != nullptr) entry.second->m_Board.Refresh();
  }
}

void CVLMClient_Global::RefreshAllBoards() {
  RefreshPlayerBoards();
  RefreshMapItemBoards();
}

void CVLMClient_Global::SetSelectTarget(DWORD dwTypeID, DWORD dwID) {
  if (dwTypeID == m_dwSelectType && dwID == m_dwSelectID) return;
  m_dwSelectType = dwTypeID;
  m_dwSelectID = dwID;
  RefreshAllBoards();
}

void CVLMClient_Global::CancelMouseSkill() {
  m_dwPendingPointSkill = 0;
  m_bMarkerAtHero = 0;
  if (m_pMousePlugSkillEffect != nullptr) {
    RX_DELETE(m_pMousePlugSkillEffect);
    m_pMousePlugSkillEffect = nullptr;
  }
  m_GUI_Mgr.m_Cursor.SetMode(0, 1);
}
