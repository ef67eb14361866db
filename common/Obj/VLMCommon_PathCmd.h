#pragma once
// The queue of pending movement paths and commands of one creature, first in first out,
// in the order the network delivered them. A command at the front blocks the paths
// behind it until the owner has executed and popped it.
//
// The queue owns its nodes (kernel allocator): a node is destroyed when it is popped, and
// a copy of the queue copies every node, so two queues never share one.
#include <d3dx9math.h>

#include <cstdint>

#include <boost/any.hpp>

#include "RXKernel_List.h"
#include "RXKernel_Vector.h"

class CVLMCommon_PathCmd_Node : public CRXKernel_List_Node<CVLMCommon_PathCmd_Node> {
public:
  enum TYPE { TYPE_PATH = 0, TYPE_CMD = 1 };

  explicit CVLMCommon_PathCmd_Node(int nType = TYPE_PATH) : m_nType(nType) {}
  // A copy is not in any list.
  CVLMCommon_PathCmd_Node(const CVLMCommon_PathCmd_Node& other) : CRXKernel_List_Node(), m_nType(other.m_nType) {}
  // Takes the type; the target's own links stay.
  CVLMCommon_PathCmd_Node& operator=(const CVLMCommon_PathCmd_Node& other) {
    m_nType = other.m_nType;
    return *this;
  }
  virtual ~CVLMCommon_PathCmd_Node() {}

  int m_nType;  // TYPE_PATH or TYPE_CMD
};

// The points of a path: short paths (up to msc_dwInline points, most of what the server
// sends) live in the node itself, so that queueing one is one allocation; longer ones take
// heap room. Slots added by Resize are zero.
class CVLMCommon_PathCmd_Points {
public:
  static constexpr uint32_t msc_dwInline = 8;

  CVLMCommon_PathCmd_Points() = default;
  CVLMCommon_PathCmd_Points(const CVLMCommon_PathCmd_Points&) = delete;
  CVLMCommon_PathCmd_Points& operator=(const CVLMCommon_PathCmd_Points&) = delete;
  ~CVLMCommon_PathCmd_Points() { delete[] m_pHeap; }

  // n points; the first ones keep their values (std::bad_alloc when the room cannot be had).
  void Resize(uint32_t n) {
    if (n <= m_dwSize) {
      m_dwSize = n;
      return;
    }
    Grow(n);
  }
  uint32_t Size() const { return m_dwSize; }
  D3DXVECTOR3* Data() { return m_pHeap != nullptr ? m_pHeap : m_Inline; }
  const D3DXVECTOR3* Data() const { return m_pHeap != nullptr ? m_pHeap : m_Inline; }
  D3DXVECTOR3& operator[](uint32_t i) { return Data()[i]; }
  const D3DXVECTOR3& operator[](uint32_t i) const { return Data()[i]; }

private:
  // Resize to more points than there are: the new ones zero.
  void Grow(uint32_t n);

  D3DXVECTOR3 m_Inline[msc_dwInline];
  D3DXVECTOR3* m_pHeap = nullptr;
  uint32_t m_dwSize = 0;
  uint32_t m_dwCapacity = msc_dwInline;
};

// A path: its corner points in walking order, the first being where it starts.
class CVLMCommon_PathCmd_Path : public CVLMCommon_PathCmd_Node {
public:
  CVLMCommon_PathCmd_Path() : CVLMCommon_PathCmd_Node(TYPE_PATH), m_dwCount(0), m_fValue(0.0f) {}
  CVLMCommon_PathCmd_Path(const CVLMCommon_PathCmd_Path& other);
  CVLMCommon_PathCmd_Path& operator=(const CVLMCommon_PathCmd_Path& other);

  uint32_t m_dwCount;
  CVLMCommon_PathCmd_Points m_vecPoints;
  float m_fValue;  // handed on as the distance argument of the walker's ChangePath
};

// A command and its unsigned 32-bit arguments (one uint32_t in each any).
class CVLMCommon_PathCmd_Cmd : public CVLMCommon_PathCmd_Node {
public:
  // The command codes belong to the game client.
  enum CMD : uint32_t { CMD_NONE = 0 };

  CVLMCommon_PathCmd_Cmd() : CVLMCommon_PathCmd_Node(TYPE_CMD), m_eCmd(CMD_NONE), m_dwCount(0) {}
  CVLMCommon_PathCmd_Cmd(const CVLMCommon_PathCmd_Cmd& other);
  CVLMCommon_PathCmd_Cmd& operator=(const CVLMCommon_PathCmd_Cmd& other);

  CMD m_eCmd;
  uint32_t m_dwCount;
  CRXKernel_Vector<boost::any> m_vecArgs;
};

class CVLMCommon_PathCmd {
public:
  CVLMCommon_PathCmd() {}
  // Copies every node of the other queue, in order.
  CVLMCommon_PathCmd(const CVLMCommon_PathCmd& other);
  // Pops every node, then copies the other queue's nodes.
  CVLMCommon_PathCmd& operator=(const CVLMCommon_PathCmd& other);
  // PopAll.
  virtual ~CVLMCommon_PathCmd();

  // Appends a path node holding a copy of the count points (null points: count must be 0).
  void PushPath(const D3DXVECTOR3* pPoints, uint32_t dwCount, float fValue);
  // Appends a path node of count points and gives its points, for the caller to write every
  // one of them at once (until then they hold what a kept node left, or zeros); null, and
  // nothing appended, when no node could be had.
  D3DXVECTOR3* PushPathRoom(uint32_t dwCount, float fValue);
  // Appends a command node; dwCount further unsigned 32-bit arguments follow, in order.
  void PushCmd(CVLMCommon_PathCmd_Cmd::CMD eCmd, uint32_t dwCount, ...);

  // The front node when it is a path (resp. a command), else null.
  CVLMCommon_PathCmd_Path* QueryPath() const;
  CVLMCommon_PathCmd_Cmd* QueryCmd() const;

  // Unlinks the node (anywhere in this queue) and destroys it. A node of another queue
  // or null is left alone.
  void Pop(CVLMCommon_PathCmd_Node* pNode);
  // Pops every node.
  void PopAll();
  // Pops every command node; the paths stay in their order.
  void PopAllCmds();

  uint32_t Count() const { return m_listNodes.Count(); }
  CVLMCommon_PathCmd_Node* Head() const { return m_listNodes.Head(); }

private:
  // The queue's list, which can also hand every node out at once.
  class CNodeList : public CRXKernel_List<CVLMCommon_PathCmd_Node> {
  public:
    // Empties the list and gives fn each node, front first, unlinked as Remove of the
    // front leaves it, without relinking the nodes behind it one by one.
    template <class Fn>
    void TakeAll(Fn&& fn) {
      CVLMCommon_PathCmd_Node* node = m_pHead;
      m_pHead = m_pTail = nullptr;
      m_dwCount = 0;
      while (node) {
        CVLMCommon_PathCmd_Node* next = node->m_pNext;
        node->m_pPrev = nullptr;
        node->m_pList = nullptr;
        fn(node);
        node = next;
      }
    }
  };

  void CopyNodes(const CVLMCommon_PathCmd& other);

  CNodeList m_listNodes;
};
