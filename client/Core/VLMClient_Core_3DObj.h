#pragma once
// One model instance in the scene: a composite model (".tz") with its skeletal animations
// (".a3"), a world transform W = S x Rx x Rz x O x T (row vectors; O the orientation about
// the vertical axis, optionally aligned to the ground normal) and a colour.
//
// Animations: every object of one animation file shares one reference of the resource
// manager's model (a reference-counted entry of a table of the window thread), taken when
// the animation is added, so that the file loads at once and stays while any object holds
// it. The object's own animation state (its pose, frame and blend) is made the first time
// the animation becomes the current one: objects that never play an animation never build
// its state.
#include <windows.h>

#include <d3dx9math.h>

#include <string>
#include <vector>

#include "RXGraphics_RC.h"
#include "VLMClient_Core_ColorEx.h"

class CRXGraphics_C;
class CRXGraphics_Camera;
class CRXGraphics_Fx;
class CRXGraphics_RA;
class CRXGraphics_Ray;

class CVLMClient_Core_3DObj {
public:
  CVLMClient_Core_3DObj();
  virtual ~CVLMClient_Core_3DObj();
  CVLMClient_Core_3DObj(const CVLMClient_Core_3DObj&) = delete;
  CVLMClient_Core_3DObj& operator=(const CVLMClient_Core_3DObj&) = delete;

  // The model of the mesh path with ".tz" and, when animated, the animation of the
  // animation path with ".a3" (0 when that cannot be created; the model stays).
  virtual int Create(const wchar_t* pszMesh, const wchar_t* pszAnim, int nFormat);
  virtual int AddAnimation(const wchar_t* pszAnim);
  virtual void Release();
  virtual void BindBone(CVLMClient_Core_3DObj* const* ppParent, const wchar_t* pszBone);
  virtual void UnbindBone() { m_bBound = 0; }
  virtual void SetPos(float x, float y, float z) { m_vPos = D3DXVECTOR3(x, y, z); }
  virtual void SetScale(float x, float y, float z) { m_vScale = D3DXVECTOR3(x, y, z); }
  virtual void SetScale(float s) { m_vScale = D3DXVECTOR3(s, s, s); }
  virtual void SetRotX(float f) { m_fRotX = f; }
  virtual void SetDir(float f) { m_fDir = f; }
  virtual void SetRotZ(float f) { m_fRotZ = f; }
  virtual void SetAlignMode(DWORD dwMode) { m_dwAlignMode = dwMode; }
  virtual void SetNormal(D3DXVECTOR3 v) { m_vNormal = v; }
  // Builds the current animation's frame at the time and the world matrix.
  virtual void Process(double dTime, int nFirst, int nLast);
  // Queues the model in the render pool with its world matrix, hook and colour.
  virtual void Draw();
  // Queues only the model's particle systems (an effect whose emitters have stopped fades
  // out this way): 0 when none of them has live particles left, else 1.
  virtual int DrawParticles();
  // The world position of a bone; the object's position while it is not known.
  virtual bool GetBonePos(const char* pszBone, D3DXVECTOR3* pOut);
  virtual bool GetBoneDir(const char* pszBone, D3DXVECTOR3* pOut);

  void SetColor(float a, float r, float g, float b) { m_Color = D3DXCOLOR(r, g, b, a); }
  // The current animation (its state made on first use); nothing for an index never added.
  void SetAnimation(DWORD dwIndex) {
    if (dwIndex == m_dwCurAnim || dwIndex >= m_vecAnims.size()) return;
    m_dwCurAnim = dwIndex;
    if (m_vecAnims[dwIndex] == nullptr) MakeAnimState(dwIndex);
  }
  void SetMerge(double dTime);
  // Whether the object is seen by the scene camera: its position, a corner or the centre
  // of one of the current frame's boxes projects into the client area, or (bFrustum) a
  // box meets the view frustum. 0 without a valid current animation.
  int IsOnScreen(int bFrustum);
  // Picks the current frame's boxes with the game object's pick ray; fScale > 0 tests the
  // object at that uniform scale (its own scale is kept). 1 for the first box hit, with
  // its distance along the ray in *pDistance.
  int HitTest(float* pDistance, float fScale);
  int IsLoaded();
  // The current animation's length in seconds (0 while it is not known).
  double GetAnimLength() const { return m_dAnimLength; }
  // Colour variants on: the object is drawn once they have loaded.
  void LoadColorEx(const wchar_t* pszPath) {
    m_bColorEx = 1;
    m_ColorEx.Load(pszPath);
  }
  // The orientation O of the direction and the alignment mode.
  D3DXMATRIX BuildOrientation() const;
  void UpdateTransform();
  // Attaches the effects and textures of the model's materials; bound to no object, since
  // a model shared through the manager's cache completes for whichever object asked first.
  static void OnModelLoaded(CRXGraphics_C* pC);
  void OnDraw(CRXGraphics_Fx* pFx, DWORD dwMesh, DWORD dwSub);
  bool CurAnimValid() const { return m_bAnimated != 0 && m_dwCurAnim < m_vecAnims.size(); }
  // The world matrix of a bone of the current animation (mirrored in z as the models are);
  // false while it is not known.
  bool BoneMatrix(const char* pszBone, D3DXMATRIX* pOut);

  // Parking (the actors' models, which come and go with actors leaving and entering view):
  // a freed object is kept, made again as it was right after its Create and
  // AddAnimation calls, and handed out again for the same mesh and animations, so that
  // its composite, animation references and first state need no lookups by name. Park
  // takes a plain object (this class itself, animated, shared composite, every animation
  // with its resource of the current manager, no colour variants) and keeps at most
  // msc_dwParked of them, the oldest freed first; false when it does not take it (the
  // caller frees it).
  static constexpr DWORD msc_dwParked = 64;
  static bool Park(CVLMClient_Core_3DObj* pObj);
  // A parked object of the mesh with exactly these animations, in the state a new object
  // is in after Create(pszMesh, ppAnims[0], 1) and AddAnimation of the others (its
  // creation time read now); null when none is parked. pLengths, when given, holds for each
  // animation path a count of units it has at least (its string's size, embedded nulls
  // included), so that the paths are not measured first.
  static CVLMClient_Core_3DObj* Unpark(const wchar_t* pszMesh, const wchar_t* const* ppAnims, DWORD dwAnims,
                                       const size_t* pLengths = nullptr);
  // Frees every parked object (while the resource manager they hold references of lives).
  static void ReleaseParked();
  static DWORD ParkedCount();

  // The clock creation times and draw times are read from (the game object's).
  static double (*ms_pfnClock)();
  // The game object's scene camera and mouse pick ray, set by the game object; the view
  // frustum of the screen test is the scene camera's.
  static CRXGraphics_Camera* ms_pSceneCamera;
  static const CRXGraphics_Ray* ms_pPickRay;

  // A shared animation resource (see the top of this file).
  struct CAnimRes;

  CRXGraphics_RC m_RC;
  DWORD m_bAnimated;
  DWORD m_dwCurAnim;
  // The animation states, by index; null until the index first becomes the current one.
  std::vector<CRXGraphics_RA*> m_vecAnims;
  // The shared resource of each added animation, by index (shorter when states were put in
  // m_vecAnims by hand; such states have none).
  std::vector<CAnimRes*> m_vecAnimRes;
  double m_dAnimLength;
  std::wstring m_strMesh;
  // Of m_strMesh, set with it: where the part a mesh path must begin with ends (npos while
  // there is no mesh) and whether that part's file name holds a dot, so that finding a
  // parked object does not scan its mesh's name again.
  size_t m_dwMeshStem = std::wstring::npos;
  bool m_bMeshStemDot = false;
  std::wstring m_strAnim;
  DWORD m_bBound;
  std::wstring m_strBone;
  int m_nBone;
  CVLMClient_Core_3DObj* const* m_ppParent;  // the slot of the model bound to (read only)
  D3DXMATRIX m_BoneMatrix;
  D3DXVECTOR3 m_vPos;
  D3DXVECTOR3 m_vScale;
  float m_fRotX;
  float m_fRotZ;
  DWORD m_dwAlignMode;
  float m_fDir;
  D3DXVECTOR3 m_vNormal;
  D3DXMATRIX m_World;
  double m_dCreateTime;
  D3DXCOLOR m_Color;
  DWORD m_bColorEx;
  CVLMClient_Core_ColorEx m_ColorEx;
  // Bound objects only: turned by -pi/2 about the bone's z axis (while the scale is 1;
  // wings), and shifted by -0.03 along the bone's x axis (heads). Set by the actors.
  DWORD m_bBoneTurn;
  DWORD m_bHeadOffset;
  double m_dTime;

private:
  // Adds an animation of the file (its shared resource); false when no model is obtained.
  bool PushAnim(const std::wstring& name);
  // Makes the state of an added animation from its resource.
  void MakeAnimState(DWORD dwIndex);
};
