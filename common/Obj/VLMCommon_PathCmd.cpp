// The path-command queue.
#include "VLMCommon_PathCmd.h"

#include <cstdarg>

#include "RXKernel_Memory.h"

namespace {

// Nodes popped on this thread, kept for the next nodes queued on it: creatures queue and
// drop a path with nearly every move the server sends, and a command with every attack. At
// most kKeep of each kind are kept, and none where the kernel allocator keeps no freed
// blocks either (the sanitizer builds), so that a node used after it was popped is still
// caught there. A kept node is out of every list; a path's points are emptied when it is
// taken again, and a command's arguments are written over in place (each any keeps its
// held value's room).
//
// The store is plain data, zero at a thread's start, so that reaching it is one load from
// the threads' static block with no first-use test; the nodes it keeps are freed at the
// thread's end by CFreeNodesEnd, set up the first time a node is kept. Once that has run
// (the thread's other ends may still pop nodes), nothing more is kept.
struct CFreeNodes {
  static constexpr uint32_t kKeep = 64;
  CVLMCommon_PathCmd_Path* m_pPaths[kKeep];
  CVLMCommon_PathCmd_Cmd* m_pCmds[kKeep];
  uint32_t m_dwPaths;
  uint32_t m_dwCmds;
  bool m_bEndSet;  // CFreeNodesEnd is set up for this thread
  bool m_bEnded;  // and has run: nodes are freed, not kept
};

// The libraries are all loaded with the program, never opened later, so the store sits in
// the threads' static block and is reached without a call.
thread_local CFreeNodes t_FreeNodes __attribute__((tls_model("initial-exec")));

struct CFreeNodesEnd {
  ~CFreeNodesEnd() {
    CFreeNodes& free = t_FreeNodes;
    while (free.m_dwPaths != 0) RX_DELETE(free.m_pPaths[--free.m_dwPaths]);
    while (free.m_dwCmds != 0) RX_DELETE(free.m_pCmds[--free.m_dwCmds]);
    free.m_bEnded = true;
  }
  void Set() {}
};
thread_local CFreeNodesEnd t_FreeNodesEnd;

__attribute__((noinline, cold)) void SetEnd(CFreeNodes& free) {
  free.m_bEndSet = true;
  t_FreeNodesEnd.Set();  // its first use on the thread sets up its destructor
}

// Whether a popped node may be kept on this thread (setting up its end the first time).
inline bool MayKeep(CFreeNodes& free) {
  if (__builtin_expect(!free.m_bEndSet, 0)) SetEnd(free);
  return !free.m_bEnded;
}

CVLMCommon_PathCmd_Path* NewPath() {
  CFreeNodes& free = t_FreeNodes;
  if (free.m_dwPaths == 0) return RX_NEW(CVLMCommon_PathCmd_Path, 1);
  return free.m_pPaths[--free.m_dwPaths];
}

CVLMCommon_PathCmd_Cmd* NewCmd() {
  CFreeNodes& free = t_FreeNodes;
  if (free.m_dwCmds == 0) return RX_NEW(CVLMCommon_PathCmd_Cmd, 1);
  return free.m_pCmds[--free.m_dwCmds];
}

// Keeps the node in free when keep allows and there is room, else deletes it.
inline __attribute__((always_inline)) void DeleteNode(CVLMCommon_PathCmd_Node* pNode, CFreeNodes& free,
                                                      bool keep) {
  if (pNode->m_nType == CVLMCommon_PathCmd_Node::TYPE_CMD) {
    CVLMCommon_PathCmd_Cmd* cmd = static_cast<CVLMCommon_PathCmd_Cmd*>(pNode);
    if (keep && free.m_dwCmds < CFreeNodes::kKeep && MayKeep(free)) {
      free.m_pCmds[free.m_dwCmds++] = cmd;
    } else {
      RX_DELETE(cmd);
    }
  } else {
    CVLMCommon_PathCmd_Path* path = static_cast<CVLMCommon_PathCmd_Path*>(pNode);
    if (keep && free.m_dwPaths < CFreeNodes::kKeep && MayKeep(free)) {
      free.m_pPaths[free.m_dwPaths++] = path;
    } else {
      RX_DELETE(path);
    }
  }
}

void DeleteNode(CVLMCommon_PathCmd_Node* pNode) { DeleteNode(pNode, t_FreeNodes, CRXKernel_Memory::Recycling()); }

}  // namespace

void CVLMCommon_PathCmd_Points::Grow(uint32_t n) {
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

D3DXVECTOR3* CVLMCommon_PathCmd::PushPathRoom(uint32_t dwCount, float fValue) {
  CVLMCommon_PathCmd_Path* path = NewPath();
  if (!path) return nullptr;
  path->m_dwCount = dwCount;
  path->m_fValue = fValue;
  path->m_vecPoints.Resize(dwCount);  // a kept node's old points are all written over
  m_listNodes.PushTail(path);
  return path->m_vecPoints.Data();
}

void CVLMCommon_PathCmd::PushPath(const D3DXVECTOR3* pPoints, uint32_t dwCount, float fValue) {
  D3DXVECTOR3* points = PushPathRoom(dwCount, fValue);
  if (points == nullptr) return;
  for (uint32_t i = 0; i < dwCount; ++i) points[i] = pPoints[i];
}

void CVLMCommon_PathCmd::PushCmd(CVLMCommon_PathCmd_Cmd::CMD eCmd, uint32_t dwCount, ...) {
  CVLMCommon_PathCmd_Cmd* cmd = NewCmd();
  if (!cmd) return;
  cmd->m_eCmd = eCmd;
  cmd->m_dwCount = dwCount;
  cmd->m_vecArgs.Resize(dwCount);
  va_list args;
  va_start(args, dwCount);
  for (uint32_t i = 0; i < dwCount; ++i) {
    const uint32_t value = static_cast<uint32_t>(va_arg(args, unsigned int));
    boost::any& arg = cmd->m_vecArgs.Data()[i];
    if (uint32_t* held = boost::any_cast<uint32_t>(&arg)) {
      *held = value;  // a kept node's argument
    } else {
      arg = value;
    }
  }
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
  DeleteNode(pNode);
}

void CVLMCommon_PathCmd::PopAll() {
  // Every node taken out at once, front first, the thread's kept nodes and the allocator's
  // rule looked up once for the whole queue (an empty queue looks up neither).
  CVLMCommon_PathCmd_Node* head = m_listNodes.Head();
  if (!head) return;
  CFreeNodes& free = t_FreeNodes;
  const bool keep = CRXKernel_Memory::Recycling();
  m_listNodes.TakeAll([&free, keep](CVLMCommon_PathCmd_Node* pNode) { DeleteNode(pNode, free, keep); });
}

void CVLMCommon_PathCmd::PopAllCmds() {
  CVLMCommon_PathCmd_Node* node = m_listNodes.Head();
  while (node) {
    CVLMCommon_PathCmd_Node* next = m_listNodes.Next(node);
    if (node->m_nType == CVLMCommon_PathCmd_Node::TYPE_CMD) Pop(node);
    node = next;
  }
}
