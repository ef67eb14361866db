#pragma once
// A manager local to the tests, for the singleton base.
#include "RXKernel_Singleton.h"

// Polymorphic, with the singleton base not first, as the engine's managers are.
class CTestKernel_Base {
public:
  virtual ~CTestKernel_Base() = default;
  int m_nBase = 1;
};

class CTestKernel_Manager : public CTestKernel_Base, public Singleton<CTestKernel_Manager> {
public:
  int m_nValue = 0;
};
RX_SINGLETON_DECLARE(CTestKernel_Manager)

// Defined in another translation unit than the singleton's definition.
CTestKernel_Manager* TestKernel_ManagerSeenElsewhere();
