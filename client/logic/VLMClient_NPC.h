#pragma once
#include "VLMClient_Core_NPC.h"

// An NPC or monster in view.
class CVLMClient_NPC : public CVLMClient_Core_NPC {
public:
  // One NPC of a map's NPC list for the current server.
  struct CMapNPCInfo {
    DWORD dwTypeID = 0;
    float x = 0.0f;
    float z = 0.0f;
  };

  CVLMClient_NPC() : m_dwLookTypeID(0), m_dwResID(0), m_fPathValue(0.0f), m_bTablePlaced(0), m_fPhase(0.0f) {}
  ~CVLMClient_NPC() override {}
  int Create(DWORD dwTypeID, DWORD dwID, DWORD dwLookTypeID, DWORD dwResID) {
    m_dwLookTypeID = dwLookTypeID;
    m_dwResID = dwResID;
    return CVLMClient_Core_Animal::Create(dwTypeID, dwID);
  }

  DWORD m_dwLookTypeID;
  DWORD m_dwResID;
  float m_fPathValue;
  int m_bTablePlaced;
  float m_fPhase;
};
