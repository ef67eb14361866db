#pragma once
// The mount record every actor carries: while the actor is mounted it draws the mount under
// the rider (the model chosen by the mount item, its strengthening level and the rider's
// sex, an optional second model of the mount's grade effect and an optional looping effect
// play), follows the rider's position and direction, plays the mount's own action, is
// pick-tested with the rider and gives the seat height that lifts the rider's name board.
// Window thread only.
#include <windows.h>

#include <d3dx9math.h>

class CVLMClient_Core_3DObj;
class CVLMClient_Core_Animal;
class CVLMClient_Skill_Play;

// The model resource id (item resource table) of a mount item type at strengthening level
// 0-5; 0 for a level above 5 or an item that is not a mount.
DWORD GetZuoQiResID(DWORD dwItemTypeID, DWORD dwLevel);

class CVLMClient_Zuoqi {
public:
  CVLMClient_Zuoqi();
  ~CVLMClient_Zuoqi();
  CVLMClient_Zuoqi(const CVLMClient_Zuoqi&) = delete;
  CVLMClient_Zuoqi& operator=(const CVLMClient_Zuoqi&) = delete;

  // Fields to their initial values; nothing freed.
  void Reset();
  // Frees the models and the effect play, then Reset.
  void Release();
  // 1 when the mount model was created, else 0. Load keeps the record for type 0; Load2
  // (the players' SetMount) clears it for type 0 and takes its second model's effect by the
  // mount model's resource id.
  int Load(DWORD dwItemTypeID, DWORD dwLevel, CVLMClient_Core_Animal* pRider);
  int Load2(DWORD dwItemTypeID, DWORD dwLevel, CVLMClient_Core_Animal* pRider);
  bool IsMountItem(DWORD dwItemTypeID) const;
  void SetScale(float fScale) { m_fScale = fScale; }
  float GetSeatHeight() const;
  // Action column of the NPC action table (0 idle, 1 walk, 2 attack, 3 die, 4 lying dead,
  // 5 idle fidget); 6 keeps the current action.
  void SetAction(DWORD dwColumn);
  void SetMerge(double dBlend);
  // One frame under the rider; 1 on a pick hit (the body's or the mount's).
  int Update(double dStateTime, double dt, const D3DXVECTOR3* pUp, int bBodyHit, float* pDistance);
  void Draw();
  void DrawPass2();

  DWORD m_dwItemTypeID;
  DWORD m_dwResID;
  DWORD m_dwAlignMode;
  float m_fScale;
  DWORD m_dwActionFirst;
  DWORD m_dwActionLast;
  CVLMClient_Core_3DObj* m_pModel;
  CVLMClient_Core_3DObj* m_pModel2;
  CVLMClient_Skill_Play* m_pEffect;
  CVLMClient_Core_Animal* m_pRider;  // not owned

private:
  // The shared body of Load and Load2 after the release: the second model's effect file
  // is looked up by the item type (bByResID 0) or by the mount model's resource id.
  int LoadModels(DWORD dwItemTypeID, DWORD dwLevel, CVLMClient_Core_Animal* pRider, int bByResID);
};
