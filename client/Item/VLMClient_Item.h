#pragma once
#include <windows.h>

// The base of the client's item objects (one class per item sort over it).
class CVLMClient_Item {
public:
  CVLMClient_Item() : m_dwID(0), m_dwTypeID(0) {}
  virtual ~CVLMClient_Item() {}
  DWORD m_dwID;
  DWORD m_dwTypeID;
};
