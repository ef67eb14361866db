#pragma once
// An item lying on the ground after a drop: a small model with a name board and, while it
// glows, a glow model; picked with the mouse. Made by the core's map-item handler from the
// map-item message, kept in the core's map-item registry under its id until its removal
// message or the map change.
#include <windows.h>

#include <d3dx9math.h>

#include <string>

#include "VLMClient_GUI_Board.h"
#include "VLMCommon_Item.h"

class CVLMClient_Core_3DObj;
class CVLMClient_Table_ItemRes;

class CVLMClient_MapItem : public CVLMCommon_Item {
public:
  static constexpr float msc_fPickScale = 1.25f;

  CVLMClient_MapItem();
  CVLMClient_MapItem(const CVLMClient_MapItem&) = delete;
  CVLMClient_MapItem& operator=(const CVLMClient_MapItem&) = delete;
  // Release, then the board, the model and the name.
  ~CVLMClient_MapItem() override;

  // Takes the board out of the scene chain, resets the glow clock and frees the glow model.
  virtual void Release();
  // Type, id, quality, count and bound; the position on the ground at (x, z); the name, the
  // resource row (a mount's level-0 model resource), the model with the row's scale, the
  // board in the scene chain and the pick scale. False (nothing made) for a type without an
  // item row or a resource id without a resource row.
  virtual bool Create(DWORD dwTypeID, DWORD dwID, BYTE byQuality, BYTE byCount, BYTE byBind, float x, float z);
  // The glow model, then the model.
  virtual void Draw();

  // The state (0 lying, 1 glowing, 2 and above not shown in the world) and the board for it.
  void SetBoardState(BYTE byState);
  // One frame: on the ground, the board's height, the glow by the state, the animation and
  // the pick test against the mouse's pick ray (writing the hit distance). False in states
  // 2 and above (placed only). Virtual so that the world frame's tests put items of a known
  // hit in its place.
  virtual bool Process(double dt, float* pDistance);
  // The pick test alone, of the model as the last Process placed it, against the pick ray:
  // true on a hit, with its distance written. False where Process is false.
  virtual bool HitTestRay(float* pDistance);

  std::wstring m_strName;
  const CVLMClient_Table_ItemRes* m_pItemRes;  // not owned
  D3DXVECTOR3 m_vPos;
  CVLMClient_Core_3DObj* m_pObj;   // owned
  CVLMClient_GUI_Board m_Board;
  double m_dGlowTime;
  CVLMClient_Core_3DObj* m_pGlow;  // owned; null when none
  BYTE m_byState;
  BYTE m_byQuality;
  float m_fPickScale;
  // Whether item names are shown for every map item (the board of states above 1 too).
  static int ms_bShowNames;

private:
  bool m_bInChain;
};
