// World entry and map switching (the server's switch, the pending load, the entry into the
// loaded map, the sounds around it, the map's NPC list), and the skill-play registry.
#include <boost/format.hpp>

#include <cstdio>
#include <string>

#include "RXKernel_Memory.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Skill_Play.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Msg_Received.h"
#include "VLMCommon_Table_GSData.h"
#include "VLMCommon_Table_MapNPCMgr.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_LoadingMap.h"
#include "VLMClient_GUI_NpcSearch.h"
#include "VLMClient_GUI_MiniMap.h"
#include "VLMClient_GUI_Radar.h"
#include "VLMClient_GUI_SceneEffect.h"
#include "VLMClient_GUI_ShowText.h"

// Loads nothing itself: it records the destination and changes to F_WAITMAPLOADING. The pending
// fields are filled first, so they are valid as soon as that state is visible.
void CVLMClient_Global::LoadMap(DWORD dwMapID, DWORD dwInstanceID, float x, float z) {
  m_dwPendingMapID = dwMapID;
  m_dwPendingInstanceID = dwInstanceID;
  m_fPendingX = x;
  m_fPendingZ = z;
  SetState(F_WAITMAPLOADING);
  OnLoadMap(dwMapID);
}

void CVLMClient_Global::OnLoadMap(DWORD dwMapID) { (void)dwMapID; }

void CVLMClient_Global::StopAllSounds() {
  m_Map.EnableMusic(0);
  m_Map.EnableSound(0);
  m_SoundMgr.StopMP3();
  m_SoundMgr.StopWave();
  // Each of the three GUI chains has its own sound manager, so stopping the waves of the global
  // one would leave dialog sounds playing.
  for (CRXGUI_Chain* chain : {static_cast<CRXGUI_Chain*>(&m_GUI_Mgr.m_ModalChain),
                              static_cast<CRXGUI_Chain*>(&m_GUI_Mgr.m_Chain),
                              static_cast<CRXGUI_Chain*>(&m_GUI_Mgr.m_LoginChain)}) {
    chain->m_SoundMgr.StopWave();
  }
}

void CVLMClient_Global::EnterMap(DWORD dwMapID, DWORD dwInstanceID, float x, float z) {
  // The comparison needs the id of the map being left, so it stands before the base call. Entering
  // another instance of the same map keeps the markers.
  if (dwMapID != m_Map.m_dwMapID) {
    m_SpecialTask.RebuildTaskNpcMarkers(dwMapID);
    m_SpecialTask.RebuildActivityMarkers(dwMapID);
  }
  CVLMClient_Core_Global::EnterMap(dwMapID, dwInstanceID, x, z);
  PlayMapSounds();
  WriteClientLog("声音打开了！");
  CVLMClient_GUI_LoadingMap& loading = m_GUI_Mgr.LoadingMap();
  // These two ids are the front-end scenes: 6666 leads to the login and 6667 to the role
  // selection. They return early, so none of the in-game setup below runs for them.
  if (dwMapID == 6666 || dwMapID == 6667) {
    m_bFrontEndScene = 1;
    SetState(dwMapID == 6666 ? F_LOGIN : F_SELECTROLE);
    // No fade-out follows in the front end: receiving goes on now.
    if (loading.m_nLoadState != CVLMClient_GUI_LoadingMap::S_IDLE) loading.Cancel();
    m_bRecvEnable = 1;
    return;
  }
  m_bFrontEndScene = 0;
  SetState(F_GAME);
  // The in-game dialogs stay in the world (nothing is made twice).
  m_GUI_Mgr.ReloadChain();
  WriteClientLog("头顶特效的！");
  if (loading.m_nLoadState != CVLMClient_GUI_LoadingMap::S_IDLE) {
    // Its fade-out, once the map has loaded, lets the messages behind the switch in.
    loading.Finish();
    WriteClientLog("场景图片调用了CLOSE！");
  } else {
    // A load without the loading screen (map id 0): nothing fades out, so receiving goes on
    // now.
    m_bRecvEnable = 1;
  }
  // Automatic fighting and collecting do not carry on across a map entry.
  if (m_pHero != nullptr) {
    m_pHero->m_AutoFight.Stop();
    m_pHero->m_AutoCollection.Stop();
  }
  // The list is built from m_Map.m_dwMapID, so this has to follow the base EnterMap.
  RebuildMapNPCInfo();
  if (m_pHero != nullptr) m_pHero->m_TaskMgr.RefreshNpcQuestFlags();
  if (m_GUI_Mgr.m_Chain.m_pNpcSearch != nullptr) m_GUI_Mgr.m_Chain.m_pNpcSearch->BuildMenu();
  if (m_GUI_Mgr.m_Chain.m_pRadar != nullptr) m_GUI_Mgr.m_Chain.m_pRadar->OnEnterMap();
  if (m_GUI_Mgr.m_Chain.m_pMiniMap != nullptr) m_GUI_Mgr.m_Chain.m_pMiniMap->OnEnterMap();
  if (m_GUI_Mgr.m_Chain.m_pSceneEffect != nullptr) m_GUI_Mgr.m_Chain.m_pSceneEffect->OnEnterMap(m_Map.m_dwMapTypeID);
  // On map 1 a value above 1000 brings up a notice with the value less 996, so 1001 is shown as 5
  // and 1002 as 6.
  if (m_Map.m_dwValue > 1000 && m_Map.m_dwMapID == 1) {
    const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(21200);
    if (row != nullptr) {
      boost::wformat format;
      // With the error bits off, a table text with too few or too many placeholders does not make
      // boost::format throw.
      format.exceptions(boost::io::no_error_bits);
      format.parse(row->m_wstrText);
      format % static_cast<int>(m_Map.m_dwValue - 996);
      m_GUI_Mgr.MsgBoxInfo().ShowMsg(vlm_markup::MarkupText(format.str()), 2);
    }
  }
}

// Rebuilds the list from two sources: the map's rows meant for clients and the rows of the current
// game server. Both go through the same filters, and a row found in both is listed twice.
void CVLMClient_Global::RebuildMapNPCInfo() {
  m_MapNPCInfo.Clear();
  const DWORD mapType = m_Map.m_dwMapID;
  CRXKernel_Vector<CVLMCommon_Table_MapNPC*> rows;
  CVLMCommon::m_TableMapNPCMgr.Query2Client(mapType, &rows);
  // The server may have no rows for this map; the result is then null and the first source stands
  // alone.
  if (CVLMCommon_Table_MapNPC::SPAWNS* server =
          CVLMCommon::m_TableMapNPCMgr.QueryByGSIDAndMapTypeID(m_Login.GetCurGSID(), mapType)) {
    for (DWORD i = 0; i < server->Size(); ++i) rows.Append() = (*server)[i];
  }
  const bool restricted = !CheckServerFeature(0);
  for (DWORD i = 0; i < rows.Size(); ++i) {
    const CVLMCommon_Table_MapNPC* row = rows[i];
    if (row == nullptr) continue;
    const BYTE subSort = CVLMCommon_Animal::SubSort(row->m_dwNPCTypeID);
    if (subSort != 1 && subSort != 2) continue;
    // While server feature 0 is off, rows whose m_byShow is 0 stay out of the list.
    if (restricted && row->m_byShow == 0) continue;
    CVLMClient_NPC::CMapNPCInfo info;
    info.dwTypeID = row->m_dwNPCTypeID;
    info.x = row->m_fX;
    info.z = row->m_fZ;
    // An NPC without a table row is still listed with its type and position; its name and value
    // keep their defaults.
    if (const CVLMClient_Table_NPC* base = m_TableNPCMgr.Query(static_cast<int>(row->m_dwNPCTypeID))) {
      info.strName = base->m_wstrName;
      info.dwValue = static_cast<DWORD>(base->m_nMapNPCValue);
    }
    m_MapNPCInfo.Append() = info;
  }
}

// The instance id decides what happens. The current instance only moves the actor to the new
// position, while a different one starts the loading screen, silences the old map, records the new
// target and clears the world.
void CVLMClient_Global::OnSwitchMap(CRXNetwork_Parser_Msg* pMsg) {
  const CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_SwitchMap> msg(pMsg);
  WriteClientLog("开始切换地图！");
  m_bFrontEndScene = 0;
  // The settings are applied on arrival from outside the game, and a switch during play skips
  // this.
  if (m_nState != F_GAME) m_Config.ApplyToDialog();
  const DWORD mapID = msg->m_dwValue2;
  const DWORD instanceID = msg->m_dwValue3;
  CVLMClient_Core_Animal* actor = FindAnimal(msg->m_dwValue0, msg->m_dwValue1);
  // The seed is taken before the branch, so the hero gets it for a move within the instance as
  // well as for a real switch. Other actors do not use it.
  if (actor != nullptr && actor == m_pHero) m_pHero->m_dwPathSeed = msg->m_dwValue4;
  // The map id is not compared, so another instance of the same map still goes through a full
  // load.
  if (instanceID == m_Map.m_dwValue) {
    SetState(F_GAME);
    if (actor != nullptr) {
      D3DXVECTOR3 pos(msg->m_fX, 0.0f, msg->m_fZ);
      actor->Force2Pos(&pos);
      actor->SetState(CVLMCommon_Animal::STATE_STAND);
    }
  } else {
    // Map id 0 loads without the loading screen. EnterMap allows for this by enabling receiving
    // itself when the screen is idle.
    if (mapID != 0) {
      m_GUI_Mgr.LoadingMap().Start();
      m_bLoadingFrame = 1;
      WriteClientLog("显示切屏图片！");
    }
    if (m_pHero != nullptr) m_pHero->m_strSound.clear();
    StopAllSounds();
    WriteClientLog("关掉了所有声音！");
    LoadMap(mapID, instanceID, msg->m_fX, msg->m_fZ);
    WriteClientLog("LOADMAP函数调完了!");
    ResetWorld(instanceID);
    WriteClientLog("该清楚的对象都干掉了!");
  }
  // Covers both branches: F_GAME after a move within the instance, F_WAITMAPLOADING after LoadMap.
  if (m_nState == F_GAME || m_nState == F_WAITMAPLOADING) m_HeroCopyInfo.OnEnterMap(mapID);
}

void CVLMClient_Global::OnMiWuSwitchingMap(CRXNetwork_Parser_Msg* pMsg) {
  (void)pMsg;
  m_GUI_Mgr.LoadingMap().Start();
  if (CVLMClient_GUI_ShowText* text = m_GUI_Mgr.m_Chain.m_pShowText) text->Close();
}

// A step machine meant to be called repeatedly: each call returns at once while its step's
// condition is unmet. Step 5 enters the world, 6 waits for the scene and requests a screenshot, 7
// waits for it and quits; step 0 does nothing.
void CVLMClient_Global::ProcessDemoWorld() {
  auto say = [](const std::string& text) { fprintf(stderr, "demo: %s\n", text.c_str()); };
  const int state = GetState();
  switch (m_nDemoStep) {
    case 5: {  // the role screen: enter the world with the new role
      if (state != F_SELECTROLE) return;
      const CVLMCommon_Table_GSData* row = QueryGSData(m_Login.GetCurGSID());
      const DWORD text = m_GUI_Mgr.m_LoginChain.SelectRole().EnterWorld(row != nullptr && row->m_bySwitch != 0);
      // EnterWorld answers with a text id. Here 2106 counts as success, and any other id is logged
      // as a refusal and ends the demo.
      if (text != 2106) {
        say("entering the world refused: text " + std::to_string(text));
        m_nDemoStep = 0;
        PostQuitMessage(0);
        return;
      }
      say("role " + std::to_string(m_Login.m_CurPlayerID) + " enters the world");
      // Zero makes the first instance entered count as new in step 6, provided its own value is
      // not 0.
      m_dwDemoInstance = 0;
      m_nDemoStep = 6;
      return;
    }
    case 6: {  // each world entry; the picture once the actors are in view and all is quiet
      if (state != F_GAME) return;
      if (m_GUI_Mgr.LoadingMap().m_nLoadState != CVLMClient_GUI_LoadingMap::S_IDLE) return;
      // The entry is reported once for each change of instance, although this step runs again on
      // later calls while it waits.
      if (m_Map.m_dwValue != m_dwDemoInstance) {
        m_dwDemoInstance = m_Map.m_dwValue;
        say("in the world: map " + std::to_string(m_Map.m_dwMapID) + " instance " + std::to_string(m_dwDemoInstance));
        const CVLMClient_GUI_Chain& chain = m_GUI_Mgr.m_Chain;
        const DWORD top = chain.m_Layer[0].Count();
        const DWORD middle = chain.m_Layer[1].Count();
        const DWORD bottom = chain.m_Layer[2].Count();
        say("in-game dialogs: " + std::to_string(top + middle + bottom) + " (layers " + std::to_string(top) + " " +
            std::to_string(middle) + " " + std::to_string(bottom) + ")");
      }
      // The actors in view with their models loaded (they load in the background).
      bool actors = !m_NPCs.empty() && !m_Players.empty();
      for (auto& entry : m_NPCs) actors = actors && entry.second->IsModelLoaded();
      for (auto& entry : m_Players) actors = actors && entry.second->IsModelLoaded();
      if (m_pHero != nullptr) actors = actors && m_pHero->IsModelLoaded();
      // Even with the models loaded, more than 60 frames must pass in the state. After more than
      // 900 the picture is taken regardless, so a model that never loads cannot hang the demo.
      // SetState restarts this count.
      if ((actors && m_dwFramesInState > 60) || m_dwFramesInState > 900) {
        // The hero with what it wears and carries (slot:type).
        std::string hero = ", no hero";
        if (m_pHero != nullptr) {
          std::string worn, bag;
          for (DWORD i = 0; i < CVLMClient_Hero::msc_dwEquipSlots; ++i) {
            if (const CVLMClient_Item* pItem = m_pHero->GetEquipItem(i))
              worn += " " + std::to_string(i) + ":" + std::to_string(pItem->m_dwTypeID);
          }
          for (DWORD i = 0; i < CVLMClient_Hero::msc_dwBagSlots; ++i) {
            if (const CVLMClient_Item* pItem = m_pHero->GetBagItem(i))
              bag += " " + std::to_string(i) + ":" + std::to_string(pItem->m_dwTypeID);
          }
          hero = ", the hero " + std::to_string(m_pHero->m_dwID) + " (worn" + (worn.empty() ? " none" : worn) +
                 "; bag" + (bag.empty() ? " none" : bag) + ")";
        }
        say("actors in view: " + std::to_string(m_NPCs.size()) + " NPCs, " + std::to_string(m_Players.size()) +
            " players" + hero + "; taking a screenshot");
        // A notice box with the single OK stands in front of the hero: answered as a player
        // would, so that the picture shows the world.
        CVLMClient_GUI_MsgBoxInfo& box = m_GUI_Mgr.MsgBoxInfo();
        if (box.IsShow() != 0 && box.m_nType == 2) {
          say("the notice box answered with OK");
          box.Confirm();
        }
        m_nScreenshot = 1;
        m_nDemoStep = 7;
      }
      return;
    }
    case 7:  // the picture was taken in the frame after the request
      // The request set in step 6 has to return to 0 before the program may quit, or the picture
      // could be lost.
      if (m_nScreenshot != 0) return;
      say("done");
      m_nDemoStep = 0;
      PostQuitMessage(0);
      return;
    default:
      return;
  }
}

void CVLMClient_Global::OnConnectUnresolved() { m_GUI_Mgr.MsgBoxInfo().ShowTextByID(2125); }

// A play is registered only after Init succeeds; a failed one is deleted and null is returned. The
// registry owns the object and ProcessSkillPlay may delete it later, so a caller that keeps the
// pointer should check it with IsSkillPlay before use.
CVLMClient_Skill_Play* CVLMClient_Global::NewSkillPlay(const CVLMClient_Skill_PlayParam& param) {
  CVLMClient_Skill_Play* pPlay = RX_NEW(CVLMClient_Skill_Play, 1);
  if (pPlay == nullptr) return nullptr;
  if (!pPlay->Init(param)) {
    RX_DELETE(pPlay);
    return nullptr;
  }
  pPlay->m_dwSerial = ++m_dwSkillPlaySerial;
  // Serial 0 is never handed out: when the counter wraps from 0xFFFFFFFF to 0, the next value, 1,
  // is taken.
  if (pPlay->m_dwSerial == 0) pPlay->m_dwSerial = ++m_dwSkillPlaySerial;
  m_SkillPlays.insert(pPlay);
  return pPlay;
}

// Same registration and ownership as above, but the caller supplies the play data that Init uses.
CVLMClient_Skill_Play* CVLMClient_Global::NewSkillPlay(const CVLMClient_Skill_PlayParam& param,
                                                       CVLMClient_Table_SkillPlay::DATA pData) {
  CVLMClient_Skill_Play* pPlay = RX_NEW(CVLMClient_Skill_Play, 1);
  if (pPlay == nullptr) return nullptr;
  if (!pPlay->Init(param, pData)) {
    RX_DELETE(pPlay);
    return nullptr;
  }
  pPlay->m_dwSerial = ++m_dwSkillPlaySerial;
  if (pPlay->m_dwSerial == 0) pPlay->m_dwSerial = ++m_dwSkillPlaySerial;
  m_SkillPlays.insert(pPlay);
  return pPlay;
}

void CVLMClient_Global::ProcessSkillPlay(double dt) {
  for (auto it = m_SkillPlays.begin(); it != m_SkillPlays.end();) {
    CVLMClient_Skill_Play* pPlay = *it;
    // A result of 0 means the play has finished. Process must not remove its own play from the
    // registry, because the iterator is still used afterwards.
    if (pPlay->Process(dt) != 0) {
      ++it;
      continue;
    }
    it = m_SkillPlays.erase(it);
    RX_DELETE(pPlay);
  }
}

void CVLMClient_Global::DrawSkillPlay() {
  for (CVLMClient_Skill_Play* pPlay : m_SkillPlays) pPlay->Draw();
}

// Stops just the sustained part, where InterruptSkillPlay stops everything. Neither deletes the
// play: it stays registered until its Process returns 0. An unknown pointer gives 0 and is not
// dereferenced.
int CVLMClient_Global::StopSkillPlay(CVLMClient_Skill_Play* pPlay) {
  if (!IsSkillPlay(pPlay)) return 0;
  pPlay->StopSustained();
  return 1;
}

int CVLMClient_Global::InterruptSkillPlay(CVLMClient_Skill_Play* pPlay) {
  if (!IsSkillPlay(pPlay)) return 0;
  pPlay->StopAll();
  return 1;
}

// Deletes at once instead of waiting for the play to end. Null or an unregistered pointer returns
// false, so a second call for the same play does no harm.
bool CVLMClient_Global::DeleteSkillPlay(CVLMClient_Skill_Play* pPlay) {
  if (pPlay == nullptr || m_SkillPlays.erase(pPlay) == 0) return false;
  RX_DELETE(pPlay);
  return true;
}

// Removes the first match and leaves any others in place. Returning straight after the erase also
// avoids stepping an iterator that is no longer valid.
void CVLMClient_Global::RemoveMatchingSkillPlay(int a, DWORD dwObjectID, int b) {
  for (auto it = m_SkillPlays.begin(); it != m_SkillPlays.end(); ++it) {
    if ((*it)->IsBuffPlayOf(static_cast<DWORD>(a), dwObjectID, static_cast<DWORD>(b)) == 0) continue;
    CVLMClient_Skill_Play* pPlay = *it;
    m_SkillPlays.erase(it);
    RX_DELETE(pPlay);
    return;
  }
}

// Looks the address up without touching the object, so it can be asked about a play that has
// already been deleted. The cast is needed because the registry's keys are non-const pointers.
bool CVLMClient_Global::IsSkillPlay(const CVLMClient_Skill_Play* pPlay) const {
  return pPlay != nullptr && m_SkillPlays.count(const_cast<CVLMClient_Skill_Play*>(pPlay)) != 0;
}

// With bKeep nonzero, plays that have a hero track survive; with 0 the whole registry is emptied.
void CVLMClient_Global::ClearSkillPlays(DWORD bKeep) {
  for (auto it = m_SkillPlays.begin(); it != m_SkillPlays.end();) {
    if (bKeep != 0 && (*it)->HasHeroTrack() != 0) {
      ++it;
      continue;
    }
    RX_DELETE(*it);
    it = m_SkillPlays.erase(it);
  }
}

