#pragma once
// A holder of a list of IPv4 address texts (dotted). The library fills it nowhere.
#include <string>

#include "RXKernel_Vector.h"

class CRXNetwork_Resolve {
public:
  CRXNetwork_Resolve();
  // Empties the list and frees it.
  virtual ~CRXNetwork_Resolve();
  CRXNetwork_Resolve(const CRXNetwork_Resolve&) = delete;
  CRXNetwork_Resolve& operator=(const CRXNetwork_Resolve&) = delete;

  CRXKernel_Vector<std::string> m_Addresses;
};
