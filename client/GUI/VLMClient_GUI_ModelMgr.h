#pragma once
// The model-preview manager: the display-only character models of the dialogs. Three maps
// hold them: previews by object id, previews of one character per kind (the souls of a
// role) and the role models of the login screens (the creation entries, keyed by entry
// number). Each model is held by a count of holders; adding to an existing model counts one
// more holder, releasing frees it with its last holder. It also gives the login data the
// creation scene's models (Request, Find, Prepare and the load checks).
//
// The login screens draw their models in the front-end scene: PlaceModel stands a model on
// its stage, UpdateModel steps it with the frame time and tells whether the pointer is over
// it, the caller then draws it.
//
// The windows' small 3-D views draw one model at a time into a screen rectangle on top of
// the GUI drawn so far, through one of four preview cameras (eyes at (0, 0.9, z) for z = 2.5,
// 3.0, 4.3 and 5.3, all looking at (0, 0.9, 0)): the sprites are flushed, the rectangle's
// depth cleared, the preview camera takes the scene camera's place for the model's step and
// draw, and the scene camera comes back. Callers draw every frame and keep the turn angle.
#include <windows.h>

#include <d3dx9math.h>

#include <map>
#include <utility>

#include "VLMClient_Core_Camera.h"
#include "VLMClient_Login.h"

class CVLMClient_Modal;
class CVLMClient_Core_3DObj;

class CVLMClient_GUI_ModelMgr : public CVLMClient_Login::CCreateModels {
public:
  CVLMClient_GUI_ModelMgr() = default;
  ~CVLMClient_GUI_ModelMgr() override;
  CVLMClient_GUI_ModelMgr(const CVLMClient_GUI_ModelMgr&) = delete;
  CVLMClient_GUI_ModelMgr& operator=(const CVLMClient_GUI_ModelMgr&) = delete;

  int Init() {
    m_bInit = 1;
    return 1;
  }
  // Places the four preview cameras (once, when the GUI manager sets up its scripts).
  void SetupCameras();

  // A character preview under the object id (one more holder of an existing one).
  void AddModel(DWORD dwTypeID, DWORD dwID, BYTE byHair, BYTE byFace);
  // The preview of (object id, kind): an existing one of the same type id gains a holder, one
  // of another type id is replaced by a new model that keeps its holders (and gains this
  // one); null when the model could not be made.
  CVLMClient_Modal* AddModelByKind(BYTE byKind, DWORD dwTypeID, DWORD dwID, BYTE byHair, BYTE byFace);
  // A role model under the key (no hair, face or fashion).
  void AddRoleModel(DWORD dwTypeID, DWORD dwRoleID);
  // The preview of the id; for the hero's id without one, its active soul's kind model.
  CVLMClient_Modal* FindModel(DWORD dwID) const;
  CVLMClient_Modal* FindModelByKind(DWORD dwID, BYTE byKind) const;
  CVLMClient_Modal* FindRoleModel(DWORD dwRoleID) const;
  // One holder less of the id's preview (freed with the last); for the hero's id without a
  // preview of its own, of his active soul's kind model, which AddModel counted him on;
  // unknown ids change nothing.
  void ReleaseModel(DWORD dwID);
  // Frees every role model (the creation entries); the login data's list of them emptied.
  void ReleaseRoleModels();
  // Frees every model of the three maps.
  void ReleaseAll();
  // A display copy of the hero for a window's own viewport (the caller owns it, freed through
  // RX_DELETE): class and sex bytes and name copied, created with the hero's type id (id -1,
  // no extra data), state 1 while it is set up and 4 afterwards; each worn item's look (type
  // id, slot, level byte), an empty slot other than 12 cleared; then its body model. Null
  // without a hero.
  static CVLMClient_Modal* NewHeroCopy();
  // Starts the player-action pair at the row's place (0-based) with a merge time of 0.1 s;
  // nothing without a row.
  static void StartActionPair(CVLMClient_Modal* pModel, DWORD dwPlace);
  // The run pair (place 2) or the idle pair (place 1, or 5 when the hero carries a weapon).
  static void StartRun(CVLMClient_Modal* pModel) { StartActionPair(pModel, 2); }
  static void StartIdle(CVLMClient_Modal* pModel);
  // An equipment look on a model (nothing for null).
  static void SetModelEquip(CVLMClient_Modal* pModel, DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade);
  // The look on the preview of the id (the role model with bRole); 0 without one.
  int SetEquipByID(DWORD dwID, DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade, int bRole);

  // ---- drawing into a screen rectangle (x, y, w, h), turned by the degrees ----
  // Camera 0; nothing at all for a null model.
  void DrawModelNear(const RECT& rc, double dt, CVLMClient_Modal* pModel, float fDegree);
  // Camera 1; a null model runs the pass without one.
  void DrawModel(const RECT& rc, CVLMClient_Modal* pModel, double dt, float fDegree);
  // Camera 2, the model of (id, kind).
  void DrawKindModel(const RECT& rc, DWORD dwID, BYTE byKind, double dt, float fDegree);
  // Camera 3.
  void DrawModelFar(const RECT& rc, CVLMClient_Modal* pModel, double dt, float fDegree);
  // Camera 1, the hero's model of the kind.
  void DrawHeroKindModel(const RECT& rc, BYTE byKind, double dt, float fDegree);
  // The same at (x, y) sized w × h (the character windows' form).
  void DrawHeroModel(int nX, int nY, int nW, int nH, BYTE byKind, double dt, float fDegree) {
    DrawHeroKindModel(RECT{nX, nY, nX + nW, nY + nH}, byKind, dt, fDegree);
  }
  // Camera 0, the role model (bRole) or the preview of the id.
  void DrawModelByID(const RECT& rc, DWORD dwID, double dt, float fDegree, int bRole);
  // Camera 0, a 3-D object (a mount) stepped with the idle frames of the NPC action row of
  // the action set; nothing at all for a null object.
  void DrawObjectModel(const RECT& rc, DWORD dwActionSet, double dt, CVLMClient_Core_3DObj* pObject, float fDegree);

  // ---- the login screens' models ----
  // Stands the model at the position facing the direction (radians).
  static void PlaceModel(CVLMClient_Modal* pModel, const D3DXVECTOR3& vPos, float fRadian);
  // One frame step; true when the pointer is over the model.
  static bool UpdateModel(CVLMClient_Modal* pModel, double dt);

  // ---- the creation scene of the login data ----
  void Request(int nKey, const CVLMClient_Table_PlayerBaseMgr::CPlayerBase& row) override;
  CVLMClient_Modal* Find(int nKey) override { return FindRoleModel(static_cast<DWORD>(nKey)); }
  void Prepare(CVLMClient_Modal* pModel, const float (&pos)[3], float fDir, int nState) override;
  bool HasMainModel(CVLMClient_Modal* pModel) override;
  bool IsMainModelLoaded(CVLMClient_Modal* pModel) override;
  bool ArePartsLoaded(CVLMClient_Modal* pModel) override;

  struct CHeld {
    CVLMClient_Modal* pModel = nullptr;
    DWORD dwCount = 0;  // holders minus one
  };
  typedef std::map<DWORD, CHeld> MAP;
  typedef std::map<std::pair<DWORD, BYTE>, CHeld> KINDMAP;

  static constexpr DWORD msc_dwCameras = 4;
  CVLMClient_Core_Camera m_Camera[msc_dwCameras];
  MAP m_mapModels;
  MAP m_mapRoleModels;
  KINDMAP m_mapKindModels;
  int m_bInit = 0;
  int m_nReleased = 0;  // full releases so far

  // Render passes run so far (a pass with nothing to draw is not counted).
  int m_nPasses = 0;

private:
  // One render pass through the camera with the character model or the 3-D object.
  void RenderPass(DWORD dwCamera, const RECT& rc, double dt, float fDegree, CVLMClient_Modal* pModel,
                  CVLMClient_Core_3DObj* pObject, DWORD dwActionSet);
  // A new preview: hair and face, created for (type id, id), state 1, the preview flag,
  // facing pi at the origin; null when the actor refuses the type. A character preview
  // (bHairFace) takes the fashion mode of the live character and then of the account's role
  // record of that id; mode 2 also wears the fixed outfit.
  static CVLMClient_Modal* NewModel(DWORD dwTypeID, DWORD dwID, bool bHairFace, BYTE byHair, BYTE byFace);
  static void Free(CVLMClient_Modal* pModel);
};
