#pragma once
// An intrusive doubly linked list. Items derive from CRXKernel_List_Node<T>; the links
// point at the items themselves. The list never owns its items: emptying or destroying it
// frees nothing, and an item is removed before it is deleted or linked into another list.
// No locks: a list shared between threads is guarded by its owner.
#include <cstdint>

template <class T>
class CRXKernel_List;

template <class T>
class CRXKernel_List_Node {
public:
  // Not in any list; the links are set when the item is pushed.
  CRXKernel_List_Node() : m_pPrev(nullptr), m_pNext(nullptr), m_pList(nullptr) {}
  // A copy is not in any list.
  CRXKernel_List_Node(const CRXKernel_List_Node&) : m_pPrev(nullptr), m_pNext(nullptr), m_pList(nullptr) {}
  // Copies the three fields as they are; the target is not linked into any list by it.
  CRXKernel_List_Node& operator=(const CRXKernel_List_Node&) = default;

  // The list the item is in, or null.
  CRXKernel_List<T>* List() const { return m_pList; }

  T* m_pPrev;
  T* m_pNext;
  CRXKernel_List<T>* m_pList;
};

template <class T>
class CRXKernel_List {
public:
  CRXKernel_List() : m_pHead(nullptr), m_pTail(nullptr), m_dwCount(0) {}
  // Frees nothing; the items keep their fields.
  virtual ~CRXKernel_List() {
    m_pHead = nullptr;
    m_pTail = nullptr;
    m_dwCount = 0;
  }

  CRXKernel_List(const CRXKernel_List&) = delete;
  CRXKernel_List& operator=(const CRXKernel_List&) = delete;

  // Appends the item after the tail. The item must not be in a list.
  void PushTail(T* item) {
    Node(item)->m_pPrev = m_pTail;
    Node(item)->m_pNext = nullptr;
    if (m_pTail)
      Node(m_pTail)->m_pNext = item;
    else
      m_pHead = item;
    m_pTail = item;
    Node(item)->m_pList = this;
    ++m_dwCount;
  }

  // Inserts the item before the head. The item must not be in a list.
  void PushHead(T* item) {
    Node(item)->m_pPrev = nullptr;
    Node(item)->m_pNext = m_pHead;
    if (m_pHead)
      Node(m_pHead)->m_pPrev = item;
    else
      m_pTail = item;
    m_pHead = item;
    Node(item)->m_pList = this;
    ++m_dwCount;
  }

  // Unlinks the item; its own prev and next are left as they were, so a walk that took
  // the neighbour first goes on. An item that is not in this list is left alone.
  void Remove(T* item) {
    if (!item || Node(item)->m_pList != this) return;
    T* prev = Node(item)->m_pPrev;
    T* next = Node(item)->m_pNext;
    if (prev)
      Node(prev)->m_pNext = next;
    else
      m_pHead = next;
    if (next)
      Node(next)->m_pPrev = prev;
    else
      m_pTail = prev;
    Node(item)->m_pList = nullptr;
    --m_dwCount;
  }

  T* Head() const { return m_pHead; }
  T* Tail() const { return m_pTail; }
  uint32_t Count() const { return m_dwCount; }
  T* Next(T* item) const { return Node(item)->m_pNext; }
  T* Prev(T* item) const { return Node(item)->m_pPrev; }

protected:
  T* m_pHead;
  T* m_pTail;
  uint32_t m_dwCount;

private:
  static CRXKernel_List_Node<T>* Node(T* item) { return static_cast<CRXKernel_List_Node<T>*>(item); }
};
