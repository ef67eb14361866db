/*
 * Prints a recorded list of frames and tears it down. Printf and OutputDebugStringW walk the list
 * from head to tail and differ only in where each line goes.
 */
#include "RXKernel_CallStack.h"

#include <windows.h>

#include <cstdlib>

#include "RXKernel_Log.h"

namespace {

// "file(line) : function\n" of one frame.
std::string FrameLine(const CRXKernel_CallStack_Node* node) {
  return node->m_strFile + "(" + std::to_string(node->m_nLine) + ") : " + node->m_strFunction + "\n";
}

}  // namespace

CRXKernel_CallStack::CRXKernel_CallStack() : m_pStack(nullptr) {}

CRXKernel_CallStack::~CRXKernel_CallStack() { Release(); }

void CRXKernel_CallStack::Release() {
  if (!m_pStack) return;
  CRXKernel_CallStack_Node* node = m_pStack->Head();
  while (node) {
    // The successor is fetched first, since the node is unlinked and freed before the loop moves
    // on.
    CRXKernel_CallStack_Node* next = m_pStack->Next(node);
    m_pStack->Remove(node);
    // Memory from malloc with placement new needs the explicit destructor call, which releases the
    // node's strings, before free.
    node->~CRXKernel_CallStack_Node();
    std::free(node);
    node = next;
  }
  m_pStack->~STACK();
  std::free(m_pStack);
  m_pStack = nullptr;
}

int CRXKernel_CallStack::Printf() {
  if (!m_pStack) return 0;
  for (CRXKernel_CallStack_Node* node = m_pStack->Head(); node; node = m_pStack->Next(node))
    CRXKernel_Log::Printf(7, FrameLine(node));
  return 1;
}

int CRXKernel_CallStack::OutputDebugStringW() {
  if (!m_pStack) return 0;
  for (CRXKernel_CallStack_Node* node = m_pStack->Head(); node; node = m_pStack->Next(node))
    ::OutputDebugStringA(FrameLine(node).c_str());
  return 1;
}
