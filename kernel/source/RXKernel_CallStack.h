#pragma once
// A recorded call stack: a list of (source file, line, function) frames, printed on the
// console or sent to the debugger output. The list and its nodes come from the C heap
// (malloc and placement new) and are built by whoever records frames; the call stack owns
// them from then on and frees them in Release. No lock: one thread uses a call stack at a
// time.
#include <string>

#include "RXKernel_List.h"

class CRXKernel_CallStack_Node : public CRXKernel_List_Node<CRXKernel_CallStack_Node> {
public:
  std::string m_strFile;      // source file
  std::string m_strFunction;  // function name
  int m_nLine = 0;            // line number
};

class CRXKernel_CallStack {
public:
  typedef CRXKernel_List<CRXKernel_CallStack_Node> STACK;

  CRXKernel_CallStack();
  // Releases the recorded frames.
  virtual ~CRXKernel_CallStack();
  CRXKernel_CallStack(const CRXKernel_CallStack&) = delete;
  CRXKernel_CallStack& operator=(const CRXKernel_CallStack&) = delete;

  // The recorded frames, or null while none has been recorded.
  STACK* Stack() { return m_pStack; }

  // Destroys and frees every node (head first) and the list; m_pStack is null afterwards.
  // Harmless without a list.
  void Release();

  // One line "file(line) : function\n" per frame, head to tail, printed unchanged on the
  // console in white (7). 0 without a list, else 1.
  int Printf();

  // The same lines, each sent to the debugger output as narrow text. 0 without a list,
  // else 1.
  int OutputDebugStringW();

  // Records nothing: frames are only ever put in by their recorder.
  void Dump() {}

  // The list, from the C heap; the call stack frees it in Release.
  STACK* m_pStack;
};
