#pragma once
// The abstract data block that every socket layer of the network library hands upwards:
// a payload of bytes behind two virtual operations. Blocks are made through the kernel
// memory manager's New with a count of 1 and given back through its Delete, which runs the
// virtual destructor; whoever holds a block gives it back that way.
#include <windows.h>

class CRXNetwork_Dg {
public:
  virtual ~CRXNetwork_Dg();
  // The number of payload bytes.
  virtual DWORD DataLen() = 0;
  // The first payload byte.
  virtual char* Data() = 0;
};
