/*
 * Reads the singleton pointer from a second translation unit for comparison.
 */
#include "test_basic_singleton.h"

CTestKernel_Manager* TestKernel_ManagerSeenElsewhere() {
  return CTestKernel_Manager::getSingletonPtr();
}
