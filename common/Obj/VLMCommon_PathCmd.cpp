// The path-command queue.
#include "VLMCommon_PathCmd.h"

#include <cstdarg>

#include "RXKernel_Memory.h"

void CVLMCommon_PathCmd_Points::Resize(uint32_t n) {
  if (n > m_dwCapacity) {
    D3DXVECTOR3* heap = new D3DXVECTOR3[n];
    const D3DXVECTOR3* old = Data();
    for (uint32_t i = 0; i < m_dwSize; ++i) heap[i] = old[i];
    delete[] m_pHeap;
    m_pHeap = heap;
    m_dwCapacity = n;
  }
  D3DXVECTOR3* data = Data();
  for (uint32_t i = m_dwSize; i < n; ++i) data[i] = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_dwSize = n;
}

CVLMCommon_PathCmd_Path::CVLMCommon_PathCmd_Path(const CVLMCommon_PathCmd_Path& other)
    : CVLMCommon_PathCmd_Node(other), m_dwCount(0), m_fValue(0.0f) {
  *this = other;
}

CVLMCommon_PathCmd_Path& CVLMCommon_PathCmd_Path::operator=(const CVLMCommon_PathCmd_Path& other) {
  if (this == &other) return *this;
  CVLMCommon_PathCmd_Node::operator=(other);
  m_dwCount = other.m_dwCount;
  m_fValue = other.m_fValue;
  m_vecPoints.Resize(other.m_vecPoints.Size());
  for (uint32_t i = 0; i < other.m_vecPoints.Size(); ++i) m_vecPoints.Data()[i] = other.m_vecPoints.Data()[i];
  return *this;
}

CVLMCommon_PathCmd_Cmd::CVLMCommon_PathCmd_Cmd(const CVLMCommon_PathCmd_Cmd& other)
    : CVLMCommon_PathCmd_Node(other), m_eCmd(CMD_NONE), m_dwCount(0) {
  *this = other;
}

CVLMCommon_PathCmd_Cmd& CVLMCommon_PathCmd_Cmd::operator=(const CVLMCommon_PathCmd_Cmd& other) {
  if (this == &other) return *this;
  CVLMCommon_PathCmd_Node::operator=(other);
  m_eCmd = other.m_eCmd;
  m_dwCount = other.m_dwCount;
  m_vecArgs.Resize(other.m_vecArgs.Size());
  for (uint32_t i = 0; i < other.m_vecArgs.Size(); ++i) m_vecArgs.Data()[i] = other.m_vecArgs.Data()[i];
  return *this;
}

CVLMCommon_PathCmd::CVLMCommon_PathCmd(const CVLMCommon_PathCmd& other) { CopyNodes(other); }

CVLMCommon_PathCmd& CVLMCommon_PathCmd::operator=(const CVLMCommon_PathCmd& other) {
  if (this == &other) return *this;
  PopAll();
  CopyNodes(other);
  return *this;
}

CVLMCommon_PathCmd::~CVLMCommon_PathCmd() { PopAll(); }

void CVLMCommon_PathCmd::CopyNodes(const CVLMCommon_PathCmd& other) {
  for (CVLMCommon_PathCmd_Node* node = other.m_listNodes.Head(); node; node = other.m_listNodes.Next(node)) {
    if (node->m_nType == CVLMCommon_PathCmd_Node::TYPE_CMD) {
      CVLMCommon_PathCmd_Cmd* copy = RX_NEW(CVLMCommon_PathCmd_Cmd, 1);
      if (!copy) return;
      *copy = *static_cast<CVLMCommon_PathCmd_Cmd*>(node);
      m_listNodes.PushTail(copy);
    } else {
      CVLMCommon_PathCmd_Path* copy = RX_NEW(CVLMCommon_PathCmd_Path, 1);
      if (!copy) return;
      *copy = *static_cast<CVLMCommon_PathCmd_Path*>(node);
      m_listNodes.PushTail(copy);
    }
  }
}

void CVLMCommon_PathCmd::PushPath(const D3DXVECTOR3* pPoints, uint32_t dwCount, float fValue) {
  CVLMCommon_PathCmd_Path* path = RX_NEW(CVLMCommon_PathCmd_Path, 1);
  if (!path) return;
  path->m_dwCount = dwCount;
  path->m_fValue = fValue;
  path->m_vecPoints.Resize(dwCount);
  for (uint32_t i = 0; i < dwCount; ++i) path->m_vecPoints.Data()[i] = pPoints[i];
  m_listNodes.PushTail(path);
}

void CVLMCommon_PathCmd::PushCmd(CVLMCommon_PathCmd_Cmd::CMD eCmd, uint32_t dwCount, ...) {
  CVLMCommon_PathCmd_Cmd* cmd = RX_NEW(CVLMCommon_PathCmd_Cmd, 1);
  if (!cmd) return;
  cmd->m_eCmd = eCmd;
  cmd->m_dwCount = dwCount;
  cmd->m_vecArgs.Resize(dwCount);
  va_list args;
  va_start(args, dwCount);
  for (uint32_t i = 0; i < dwCount; ++i) cmd->m_vecArgs.Data()[i] = static_cast<uint32_t>(va_arg(args, unsigned int));
  va_end(args);
  m_listNodes.PushTail(cmd);
}

CVLMCommon_PathCmd_Path* CVLMCommon_PathCmd::QueryPath() const {
  CVLMCommon_PathCmd_Node* head = m_listNodes.Head();
  return head && head->m_nType == CVLMCommon_PathCmd_Node::TYPE_PATH ? static_cast<CVLMCommon_PathCmd_Path*>(head)
                                                                     : nullptr;
}

CVLMCommon_PathCmd_Cmd* CVLMCommon_PathCmd::QueryCmd() const {
  CVLMCommon_PathCmd_Node* head = m_listNodes.Head();
  return head && head->m_nType == CVLMCommon_PathCmd_Node::TYPE_CMD ? static_cast<CVLMCommon_PathCmd_Cmd*>(head)
                                                                    : nullptr;
}

void CVLMCommon_PathCmd::Pop(CVLMCommon_PathCmd_Node* pNode) {
  if (!pNode || pNode->List() != &m_listNodes) return;
  m_listNodes.Remove(pNode);
  if (pNode->m_nType == CVLMCommon_PathCmd_Node::TYPE_CMD)
    RX_DELETE(static_cast<CVLMCommon_PathCmd_Cmd*>(pNode));
  else
    RX_DELETE(static_cast<CVLMCommon_PathCmd_Path*>(pNode));
}

void CVLMCommon_PathCmd::PopAll() {
  while (CVLMCommon_PathCmd_Node* head = m_listNodes.Head()) Pop(head);
}

void CVLMCommon_PathCmd::PopAllCmds() {
  CVLMCommon_PathCmd_Node* node = m_listNodes.Head();
  while (node) {
    CVLMCommon_PathCmd_Node* next = m_listNodes.Next(node);
    if (node->m_nType == CVLMCommon_PathCmd_Node::TYPE_CMD) Pop(node);
    node = next;
  }
}
