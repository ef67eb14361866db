// A running skill play.
#include "VLMClient_Skill_Play.h"

#include <cstdio>

#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "VLMClient_Global.h"
#include "VLMClient_Skill_BaseTrack.h"
#include "VLMClient_Skill_Data.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_SkillMgr.h"

// Turns a description into owned nodes with one state each, then steps, draws and stops them until
// none is active or released. Both Init overloads end in Build, which pairs m_Nodes[i] with
// m_States[i]. Nodes look up their predecessor by that index, so a freed node leaves a null slot
// marked finished instead of being erased. Process writes the states; Draw and the next step read
// them.
int CVLMClient_Skill_Play::Init(const CVLMClient_Skill_PlayParam& param) {
  CVLMClient_Skill_PlayParam request = param;
  DATA pData;
  if (request.dwKind == 0 || request.dwKind == 1) {
    pData = g_Global.m_TableSkillPlay.GetSkillPlay(request.dwID, static_cast<int>(request.dwKind));
  } else {
    pData = g_Global.m_TableSkillPlay.GetItemEffect(request.dwID, request.vTargetPos);
  }
  if (pData == nullptr) return 0;
  // Kind 1, and kind 0 without a row, keep the speed and time limit the caller set.
  if (request.dwKind == 0) {
    const CVLMCommon_Table_Skill* pRow = CVLMCommon::m_TableSkillMgr.Query(request.dwID);
    if (pRow != nullptr) {
      request.fFlySpeed = CVLMClient_Skill_BaseTrack::SkillSpeed(pRow);
      request.dFlyTimeLimit = CVLMClient_Skill_BaseTrack::SkillDuration(pRow);
    }
  }
  return Build(request, pData);
}

int CVLMClient_Skill_Play::Init(const CVLMClient_Skill_PlayParam& param, DATA pData) {
  if (pData == nullptr) return 0;
  return Build(param, pData);
}

// Clear leaves the states alone, so they are emptied here as well before both lists are filled
// again.
int CVLMClient_Skill_Play::Build(const CVLMClient_Skill_PlayParam& param, DATA pData) {
  Clear();
  m_States.clear();
  m_Param = param;
  m_pData = pData;
  for (const CVLMClient_Skill_NodeInfo& info : m_pData->m_vecNodes) {
    CVLMClient_Skill_PlayNode* pNode = RX_NEW(CVLMClient_Skill_PlayNode, 1);
    if (pNode != nullptr) pNode->Build(info, m_Param);
    // A null node is pushed too, already finished, so that later indexes still match the
    // predecessor numbers and its followers are not blocked.
    m_Nodes.push_back(pNode);
    m_States.push_back(pNode != nullptr ? CVLMClient_Skill_PlayNode::ACTIVE : CVLMClient_Skill_PlayNode::FINISHED);
  }
  m_dwSkillID = param.dwID;
  return 1;
}

// Reaches only the tracks that exist now, so call it after Init; a rebuild makes new tracks.
void CVLMClient_Skill_Play::SetOwner(CVLMClient_Core_Animal* pOwner) {
  for (CVLMClient_Skill_PlayNode* pNode : m_Nodes)
    if (pNode != nullptr) pNode->SetOwner(pOwner);
}

int CVLMClient_Skill_Play::HasHeroTrack() {
  for (CVLMClient_Skill_PlayNode* pNode : m_Nodes)
    if (pNode != nullptr && pNode->HasHeroTrack()) return 1;
  return 0;
}

int CVLMClient_Skill_Play::IsBuffPlayOf(DWORD dwTypeID, DWORD dwID, DWORD dwSkillID) {
  for (CVLMClient_Skill_PlayNode* pNode : m_Nodes)
    if (pNode != nullptr && pNode->m_Info.m_nType == 99 && pNode->IsOwnedBy(dwTypeID, dwID, dwSkillID)) return 1;
  return 0;
}

int CVLMClient_Skill_Play::Process(double dt) {
  m_dTime += dt;
  // States are overwritten in place: if node 1 follows node 0 and node 0 returns FINISHED, node 1
  // runs in this same step. A predecessor with a higher index is seen with its state from the step
  // before.
  for (size_t i = 0; i < m_Nodes.size(); ++i) {
    if (m_Nodes[i] != nullptr) m_States[i] = m_Nodes[i]->Process(dt, m_States);
  }
  // Held nodes do not count, so a play with only held and finished nodes is over.
  for (int state : m_States)
    if (state == CVLMClient_Skill_PlayNode::ACTIVE || state == CVLMClient_Skill_PlayNode::RELEASED) return 1;
  return 0;
}

void CVLMClient_Skill_Play::Draw() {
  ++m_nDrawn;
  if (m_Nodes.size() > msc_nMaxNodes && m_bBugNoted == 0) {
    // Once per play: a description this long is a fault of the data, not of each frame.
    m_bBugNoted = 1;
    if (FILE* f = std::fopen(msc_pszBugFile, "ab")) {
      std::string line;
      CRXKernel_String::Unicode2Ansi((L"野指针2       " + std::to_wstring(m_Nodes.size()) + L" ").c_str(), line);
      line += '\n';
      std::fwrite(line.data(), 1, line.size(), f);
      std::fclose(f);
    }
  }
  for (size_t i = 0; i < m_Nodes.size(); ++i) {
    const int state = m_States[i];
    if (m_Nodes[i] == nullptr) continue;
    // ACTIVE also covers a node still waiting for its predecessor, so the node gets the states and
    // checks its gate again.
    if (state == CVLMClient_Skill_PlayNode::ACTIVE || state == CVLMClient_Skill_PlayNode::RELEASED) m_Nodes[i]->Draw(m_States);
  }
}

// The finished state opens the gate of the nodes that follow this one, so stopping a node lets
// them start at the next Process.
void CVLMClient_Skill_Play::FreeNode(size_t i) {
  m_States[i] = CVLMClient_Skill_PlayNode::FINISHED;
  RX_DELETE(m_Nodes[i]);
  m_Nodes[i] = nullptr;
}

void CVLMClient_Skill_Play::StopAll() {
  for (size_t i = 0; i < m_Nodes.size(); ++i) {
    if (m_Nodes[i] == nullptr) continue;
    if (m_Nodes[i]->m_Info.m_nType == 5) m_Nodes[i]->StopLoops();
    else FreeNode(i);
  }
}

void CVLMClient_Skill_Play::StopSustained() {
  ++m_nStopSustained;
  for (size_t i = 0; i < m_Nodes.size(); ++i) {
    if (m_Nodes[i] == nullptr) continue;
    const int type = m_Nodes[i]->m_Info.m_nType;
    if (type == 2 || type == 7 || type == 8) FreeNode(i);
  }
}

void CVLMClient_Skill_Play::Clear() {
  for (CVLMClient_Skill_PlayNode* pNode : m_Nodes) RX_DELETE(pNode);
  m_Nodes.clear();
}
