#pragma once
#include <windows.h>

// An item lying on the map, from the seven values of the map-item message.
class CVLMClient_MapItem {
public:
  CVLMClient_MapItem() : m_dwID(0), m_dwTypeID(0), m_fX(0.0f), m_fZ(0.0f), m_dwCount(0), m_dwOwner(0), m_dwFlags(0) {}
  virtual ~CVLMClient_MapItem() {}
  // false for an item id or type id of 0.
  bool Init(DWORD dwID, DWORD dwTypeID, float x, float z, DWORD dwCount, DWORD dwOwner, DWORD dwFlags) {
    if (dwID == 0 || dwTypeID == 0) return false;
    m_dwID = dwID;
    m_dwTypeID = dwTypeID;
    m_fX = x;
    m_fZ = z;
    m_dwCount = dwCount;
    m_dwOwner = dwOwner;
    m_dwFlags = dwFlags;
    return true;
  }
  DWORD m_dwID;
  DWORD m_dwTypeID;
  float m_fX;
  float m_fZ;
  DWORD m_dwCount;
  DWORD m_dwOwner;
  DWORD m_dwFlags;
  // The frame's step: non-zero when the pick ray hits the item, with the ray distance.
  // Stand-in: an item is never hit.
  virtual int Process(double dt, float* pDistance) {
    (void)dt;
    (void)pDistance;
    return 0;
  }
  virtual void Draw() {}
  // 0 lying, 1 dropping, 2 being picked up: only the first two are drawn.
  int m_nDropState = 0;
};
