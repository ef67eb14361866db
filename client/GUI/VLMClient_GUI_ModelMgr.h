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
#include <windows.h>

#include <d3dx9math.h>

#include <map>
#include <utility>

#include "VLMClient_Login.h"

class CVLMClient_Modal;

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

  // A character preview under the object id (one more holder of an existing one).
  void AddModel(DWORD dwTypeID, DWORD dwID, BYTE byHair, BYTE byFace);
  // The preview of (object id, kind): an existing one of the same type id gains a holder, one
  // of another type id is replaced; null when the model could not be made.
  CVLMClient_Modal* AddModelByKind(BYTE byKind, DWORD dwTypeID, DWORD dwID, BYTE byHair, BYTE byFace);
  // A role model under the key (no hair, face or fashion).
  void AddRoleModel(DWORD dwTypeID, DWORD dwRoleID);
  // The preview of the id; for the hero's id without one, its active soul's kind model.
  CVLMClient_Modal* FindModel(DWORD dwID) const;
  CVLMClient_Modal* FindModelByKind(DWORD dwID, BYTE byKind) const;
  CVLMClient_Modal* FindRoleModel(DWORD dwRoleID) const;
  // One holder less of the id's preview (freed with the last); unknown ids change nothing.
  void ReleaseModel(DWORD dwID);
  // Frees every role model (the creation entries); the login data's list of them emptied.
  void ReleaseLoginModels();
  // Frees every model of the three maps.
  void ReleaseAll();
  // An equipment look on a model (nothing for null).
  static void SetModelEquip(CVLMClient_Modal* pModel, DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade);
  // The look on the preview of the id (the role model with bRole); 0 without one.
  int SetEquipByID(DWORD dwID, DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade, int bRole);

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

  MAP m_mapModels;
  MAP m_mapRoleModels;
  KINDMAP m_mapKindModels;
  int m_bInit = 0;
  int m_nReleased = 0;  // full releases so far

private:
  // A new preview: hair and face, created for (type id, id), state 1, the preview flag,
  // facing pi at the origin; null when the actor refuses the type.
  static CVLMClient_Modal* NewModel(DWORD dwTypeID, DWORD dwID, bool bHairFace, BYTE byHair, BYTE byFace);
  static void Free(CVLMClient_Modal* pModel);
};
