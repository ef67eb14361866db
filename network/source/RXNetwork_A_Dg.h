#pragma once
// The data block of the asio TCP transport: up to 2048 bytes read from or written to a
// connection.
#include "RXNetwork_Dg.h"

class CRXNetwork_A_Dg : public CRXNetwork_Dg {
public:
  static const DWORD BUFFER_SIZE = 2048;

  // Length 0.
  CRXNetwork_A_Dg();
  ~CRXNetwork_A_Dg() override;

  // The bytes read into the block (or placed in it for writing).
  DWORD DataLen() override;
  char* Data() override;

  DWORD m_dwLength;
  char m_Data[BUFFER_SIZE];
};
