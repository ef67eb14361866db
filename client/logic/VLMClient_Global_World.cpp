// What the start-up and the frame need of world entry, the connection's end, skill plays,
// items and downloads; each feature's own Part completes its part here.
#include "RXKernel_Memory.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Skill_Play.h"

void CVLMClient_Global::LoadMap(DWORD dwMapID, DWORD dwInstanceID, float x, float z) {
  m_dwPendingMapID = dwMapID;
  m_dwPendingInstanceID = dwInstanceID;
  m_fPendingX = x;
  m_fPendingZ = z;
  SetState(F_WAITMAPLOADING);
}

void CVLMClient_Global::EnterMap(DWORD dwMapID, DWORD dwInstanceID, float x, float z) {
  CVLMClient_Core_Global::EnterMap(dwMapID, dwInstanceID, x, z);
  switch (dwMapID) {
    case 6666:
      m_bFrontEndScene = 1;
      SetState(F_LOGIN);
      break;
    case 6667:
      m_bFrontEndScene = 1;
      SetState(F_SELECTROLE);
      break;
    default:
      m_bFrontEndScene = 0;
      SetState(F_GAME);
      break;
  }
}

void CVLMClient_Global::OnIncomingNPC(CRXNetwork_Parser_Msg* pMsg) { (void)pMsg; }

void CVLMClient_Global::OnSwitchMap(CRXNetwork_Parser_Msg* pMsg) {
  (void)pMsg;
  m_bFrontEndScene = 0;
}

CVLMClient_Item* CVLMClient_Global::NewItem(CItem2Client* pItem) {
  (void)pItem;
  return nullptr;
}

void CVLMClient_Global::OnDisconnect() {
  m_T.Close(&m_pSocket, 1);
  m_Parser.Release();
  m_Stuff.Release();
  m_Sessions.clear();
  m_bRecvEnable = 1;
  if (m_nState == F_QUIT) return;
  if (m_nState == F_GAME || m_nState == F_CHALLENGE) {
    ResetWorld(0);
    m_bFrontEndScene = 1;
    LoadMap(6666, 0, 0.0f, 0.0f);
  } else {
    SetState(F_LOGIN);
  }
}

void CVLMClient_Global::OnConnectUnresolved() { m_GUI_Mgr.m_MsgBoxInfo.ShowTextByID(2125); }

void CVLMClient_Global::ClearSkillPlays(DWORD bKeep) {
  for (auto it = m_SkillPlays.begin(); it != m_SkillPlays.end();) {
    if (bKeep != 0 && (*it)->KeepsOnMapChange()) {
      ++it;
      continue;
    }
    RX_DELETE(*it);
    it = m_SkillPlays.erase(it);
  }
}

// ---- downloads ----

DWORD WINAPI CVLMClient_Global::DownloadThread(LPVOID pParam) {
  CVLMClient_Global* self = static_cast<CVLMClient_Global*>(pParam);
  while (self->m_DownloadQueue.Wait()) {
    if (InterlockedCompareExchange(&self->m_bDownloadQuit, 0, 0) != 0) break;
    CRXKernel_Vector<DOWNLOAD>* batch = self->m_DownloadQueue.Swap();
    for (uint32_t i = 0; i < batch->Size(); ++i) {
      if (InterlockedCompareExchange(&self->m_bDownloadQuit, 0, 0) != 0) break;
      // Transfers come with the download service; a request is answered as failed.
      CRXKernel_MutexGuard guard(&self->m_DownloadMutex);
      self->m_DownloadResults[(*batch)[i].first] = -1;
    }
  }
  return 0;
}

void CVLMClient_Global::StopDownloadThread() {
  if (m_hDownloadThread == nullptr) return;
  InterlockedExchange(&m_bDownloadQuit, 1);
  m_DownloadQueue.Quit();
  WaitForSingleObject(m_hDownloadThread, INFINITE);
  CloseHandle(m_hDownloadThread);
  m_hDownloadThread = nullptr;
}
