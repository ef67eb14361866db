#pragma once
// The base of every actor of the client: ids, position, heading, actor state, speed, name,
// the two display flags and the queued path points. The actor layers above it fill in
// their models, actions and drawing.
#include <windows.h>

#include <d3dx9math.h>

#include <string>
#include <vector>

class CVLMClient_Core_Animal {
public:
  CVLMClient_Core_Animal()
      : m_dwTypeID(0), m_dwID(0), m_vPos(0.0f, 0.0f, 0.0f), m_fDir(0.0f), m_nState(0), m_fSpeed(0.0f),
        m_bShow{1, 1} {}
  virtual ~CVLMClient_Core_Animal() {}
  CVLMClient_Core_Animal(const CVLMClient_Core_Animal&) = delete;
  CVLMClient_Core_Animal& operator=(const CVLMClient_Core_Animal&) = delete;

  virtual int Create(DWORD dwTypeID, DWORD dwID) {
    m_dwTypeID = dwTypeID;
    m_dwID = dwID;
    return 1;
  }
  // Places the actor at (x, height, z) at once, dropping any queued path.
  virtual void Force2Pos(float x, float z) {
    m_vPos = D3DXVECTOR3(x, 0.0f, z);
    m_Path.clear();
  }
  virtual void SetState(int nState) { m_nState = nState; }
  virtual void SetDir(float fDir) { m_fDir = fDir; }
  virtual void Process(double) {}
  virtual void Draw() {}
  // The second render pass of the shadow map.
  virtual void DrawPass2() {}
  // Queues path points to walk at the speed.
  void PushPath(const D3DXVECTOR2* pPoints, DWORD dwCount, float fSpeed) {
    for (DWORD i = 0; i < dwCount; ++i) m_Path.push_back(pPoints[i]);
    m_fSpeed = fSpeed;
  }
  bool IsVisible() const { return m_bShow[0] != 0 && m_bShow[1] != 0; }

  DWORD m_dwTypeID;
  DWORD m_dwID;
  D3DXVECTOR3 m_vPos;
  float m_fDir;
  int m_nState;
  float m_fSpeed;
  std::wstring m_strName;
  int m_bShow[2];
  std::vector<D3DXVECTOR2> m_Path;
};
