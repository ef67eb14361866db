// The call stack's printed form and its release.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "RXKernel_CallStack.h"
#include "RXKernel_CallStack_Manager.h"

namespace {

// Records frames the way a recorder does: list and nodes from the C heap, built in place.
void Record(CRXKernel_CallStack& stack, const char* file, int line, const char* function) {
  if (!stack.m_pStack) stack.m_pStack = new (std::malloc(sizeof(CRXKernel_CallStack::STACK))) CRXKernel_CallStack::STACK;
  CRXKernel_CallStack_Node* node = new (std::malloc(sizeof(CRXKernel_CallStack_Node))) CRXKernel_CallStack_Node;
  node->m_strFile = file;
  node->m_nLine = line;
  node->m_strFunction = function;
  stack.m_pStack->PushTail(node);
}

}  // namespace

TEST(CallStack, EmptyStackPrintsNothing) {
  CRXKernel_CallStack stack;
  EXPECT_EQ(nullptr, stack.Stack());
  stack.Dump();
  testing::internal::CaptureStdout();
  EXPECT_EQ(0, stack.Printf());
  EXPECT_EQ(0, stack.OutputDebugStringW());
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

TEST(CallStack, PrintsOneLinePerFrameHeadToTail) {
  CRXKernel_CallStack stack;
  Record(stack, "main", 12, "f");
  Record(stack, "src/table.cpp", 340, "CVLMCommon::Init");
  ASSERT_NE(nullptr, stack.Stack());
  EXPECT_EQ(2u, stack.Stack()->Count());
  testing::internal::CaptureStdout();
  EXPECT_EQ(1, stack.Printf());
  EXPECT_EQ("main(12) : f\nsrc/table.cpp(340) : CVLMCommon::Init\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ(1, stack.OutputDebugStringW());
}

TEST(CallStack, ReleaseTwiceIsHarmless) {
  CRXKernel_CallStack stack;
  Record(stack, "a", 1, "g");
  stack.Release();
  EXPECT_EQ(nullptr, stack.Stack());
  stack.Release();
  EXPECT_EQ(0, stack.Printf());
  // Recording again after a release works, and the destructor frees it.
  Record(stack, "b", 2, "h");
  EXPECT_EQ(1u, stack.Stack()->Count());
}

TEST(CallStack, ManagerHoldsASymbolBufferUntilItGoes) {
  CRXKernel_CallStack_Manager manager;
  EXPECT_NE(nullptr, manager.m_pSymbol);
}
