#pragma once
// A pack entry opened through CRXKernel_FileMgrEx: the fields and reading of
// CRXKernel_File, on the extended manager's pack stream and under its mutex. Created only by
// CRXKernel_FileMgrEx::Open and destroyed only by CRXKernel_FileMgrEx::Close.
#include "RXKernel_File.h"

class CRXKernel_FileEx : public CRXKernel_File {
public:
  CRXKernel_FileEx();
  virtual ~CRXKernel_FileEx();
};
