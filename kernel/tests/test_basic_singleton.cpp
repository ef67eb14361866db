/*
 * Checks that constructing a manager records it as the singleton and destroying it clears the
 * record, as seen from this and another translation unit. The defining macro is used here once for
 * the program.
 */
#include <gtest/gtest.h>

#include "RXKernel_Memory.h"
#include "test_basic_singleton.h"

RX_SINGLETON_DEFINE(CTestKernel_Manager)

namespace {

TEST(KernelSingleton, ConstructionRecordsAndDestructionClears) {
  EXPECT_EQ(CTestKernel_Manager::getSingletonPtr(), nullptr);
  CTestKernel_Manager* manager = RX_NEW(CTestKernel_Manager, 1);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(CTestKernel_Manager::getSingletonPtr(), manager);
  EXPECT_EQ(TestKernel_ManagerSeenElsewhere(), manager);  // one definition for every user
  manager->m_nValue = 7;
  EXPECT_EQ(CTestKernel_Manager::getSingleton().m_nValue, 7);
  RX_DELETE(manager);
  EXPECT_EQ(CTestKernel_Manager::getSingletonPtr(), nullptr);
  EXPECT_EQ(TestKernel_ManagerSeenElsewhere(), nullptr);
}

TEST(KernelSingleton, SecondObjectReplacesAndAnyDestructionClears) {
  {
    CTestKernel_Manager first;
    {
      CTestKernel_Manager second;
      EXPECT_EQ(CTestKernel_Manager::getSingletonPtr(), &second);
    }
    // Destroying second clears the pointer although first is still alive; the earlier object is
    // not put back.
    EXPECT_EQ(CTestKernel_Manager::getSingletonPtr(), nullptr);
  }
  EXPECT_EQ(CTestKernel_Manager::getSingletonPtr(), nullptr);
}

}  // namespace
