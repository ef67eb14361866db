/*
 * Keeps the character models that the interface shows as previews and draws them into screen
 * rectangles. Models live in three maps, keyed by id, by id and kind, and by role id; an entry
 * pairs the model with a holder count, so repeated adds share one model. The Draw methods pick a
 * model and one of four fixed cameras, then hand both to RenderPass, which steps the animation and
 * draws in the same call. RenderPass borrows the global scene camera and must give it back.
 * SetupCameras has to run before the first pass, and pointers handed out stay the manager's,
 * except the copy from NewHeroCopy.
 */
#include "VLMClient_GUI_ModelMgr.h"

#include "RXGraphics.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Modal.h"
#include "VLMClient_Table_Actions.h"

namespace {

constexpr float kPi = 3.14159265f;
// Pi divided by 180: an angle of 90 degrees times this gives about 1.5708 radians.
constexpr float kDegree = 0.017453292f;
constexpr int kStateStand = 1;
// The eyes' distances of the four preview cameras, and their common height.
constexpr float kCameraDistance[CVLMClient_GUI_ModelMgr::msc_dwCameras] = {2.5f, 3.0f, 4.3f, 5.3f};
constexpr float kCameraHeight = 0.9f;

}  // namespace

// The eyes sit on the positive z axis and look level at the point 0.9 above the origin, where
// RenderPass places a character model. Only the distance differs, so a higher camera index shows
// the model smaller.
void CVLMClient_GUI_ModelMgr::SetupCameras() {
  for (DWORD i = 0; i < msc_dwCameras; ++i) {
    D3DXVECTOR3 eye(0.0f, kCameraHeight, kCameraDistance[i]), at(0.0f, kCameraHeight, 0.0f), up(0.0f, 1.0f, 0.0f);
    m_Camera[i].Set(&eye, &at, &up);
  }
}

// A character model takes precedence over an object. With both null the pass still runs, setting
// the viewport and processing sprites and pool, so callers may pass on a failed lookup. Each pass
// also advances the animation by dt, so drawing one model twice in a frame moves it twice as fast.
void CVLMClient_GUI_ModelMgr::RenderPass(DWORD dwCamera, const RECT& rc, double dt, float fDegree,
                                         CVLMClient_Modal* pModel, CVLMClient_Core_3DObj* pObject,
                                         DWORD dwActionSet) {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  // The refusals come before any graphics state is touched, so an early return has nothing to
  // restore.
  if (graphics == nullptr || dwCamera >= msc_dwCameras) return;
  const LONG w = rc.right - rc.left, h = rc.bottom - rc.top;
  // Negative corners are refused because the viewport takes unsigned values: a left of -5 would
  // turn into 4294967291. A rectangle from 10 to 210 gives a width of 200; an empty or inverted
  // one draws nothing.
  if (w <= 0 || h <= 0 || rc.left < 0 || rc.top < 0) return;
  ++m_nPasses;
  // The GUI drawn so far lies below the model.
  if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr()) sprites->Process();
  graphics->SetViewport(static_cast<DWORD>(rc.left), static_cast<DWORD>(rc.top), static_cast<DWORD>(w),
                        static_cast<DWORD>(h));
  graphics->Fill(1, 0, 0, 0);
  CVLMClient_Core_Camera& camera = m_Camera[dwCamera];
  // The projection is set anew for each pass, since callers with rectangles of different shapes
  // share a camera. The angle is a quarter of pi, 45 degrees.
  camera.Perspective(0.7853982f, static_cast<DWORD>(w), static_cast<DWORD>(h), 0.1f, 399.99f);
  // The preview camera stands in for the scene camera while the model is stepped and drawn.
  CVLMClient_Core_Camera& scene = g_Global.m_Camera;
  // The camera is saved by value because the next steps overwrite the global object itself; the
  // current-camera pointer is saved separately, as it may have pointed elsewhere.
  const CVLMClient_Core_Camera saved = scene;
  CRXGraphics_Camera* const savedCurrent = graphics->m_Envionment.m_pCamera;
  scene = camera;
  // Code that reads the global camera and code that follows the graphics pointer now see the same
  // preview camera.
  graphics->m_Envionment.m_pCamera = &scene;
  const float radian = fDegree * kDegree;
  if (pModel != nullptr) {
    const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
    pModel->SetPos(&origin);
    pModel->SetDir(radian);
    pModel->m_fDisplayDir = radian;
    // Process demands somewhere to write a distance; a preview has no use for the result.
    float distance = 0.0f;
    pModel->Process(dt, &distance);
    pModel->Draw();
  } else if (pObject != nullptr) {
    pObject->SetDir(radian);
    pObject->SetAlignMode(0);
    pObject->SetNormal(D3DXVECTOR3(0.0f, 1.0f, 0.0f));
    // An action set without a table row leaves the frame range at 0 to 0; otherwise the row's
    // first frame pair is played.
    int first = 0, last = 0;
    if (const CVLMClient_Table_NPCAction* row = g_Global.m_TableNPCActionMgr.Query(static_cast<int>(dwActionSet))) {
      first = row->m_Frames[0].first;
      last = row->m_Frames[0].second;
    }
    pObject->Process(dt, first, last);
    pObject->Draw();
  }
  // The pool must be processed before the scene camera returns, or whatever it still draws for the
  // preview would be seen through the wrong camera.
  if (CRXGraphics_RenderPool* pool = CRXGraphics_RenderPool::getSingletonPtr()) pool->Process();
  graphics->SetRenderTarget(nullptr);
  scene = saved;
  graphics->m_Envionment.m_pCamera = savedCurrent;
}

// Unlike DrawModel, a null model here skips the pass entirely, leaving the rectangle untouched.
void CVLMClient_GUI_ModelMgr::DrawModelNear(const RECT& rc, double dt, CVLMClient_Modal* pModel, float fDegree) {
  if (pModel != nullptr) RenderPass(0, rc, dt, fDegree, pModel, nullptr, 0);
}

void CVLMClient_GUI_ModelMgr::DrawModel(const RECT& rc, CVLMClient_Modal* pModel, double dt, float fDegree) {
  RenderPass(1, rc, dt, fDegree, pModel, nullptr, 0);
}

void CVLMClient_GUI_ModelMgr::DrawKindModel(const RECT& rc, DWORD dwID, BYTE byKind, double dt, float fDegree) {
  RenderPass(2, rc, dt, fDegree, FindModelByKind(dwID, byKind), nullptr, 0);
}

void CVLMClient_GUI_ModelMgr::DrawModelFar(const RECT& rc, CVLMClient_Modal* pModel, double dt, float fDegree) {
  RenderPass(3, rc, dt, fDegree, pModel, nullptr, 0);
}

// Without a hero the model is null, and the pass runs with nothing to step or draw.
void CVLMClient_GUI_ModelMgr::DrawHeroKindModel(const RECT& rc, BYTE byKind, double dt, float fDegree) {
  CVLMClient_Modal* model = g_Global.m_pHero != nullptr ? FindModelByKind(g_Global.m_pHero->m_dwID, byKind) : nullptr;
  RenderPass(1, rc, dt, fDegree, model, nullptr, 0);
}

// Role ids and character ids are separate key spaces, so bRole decides which map the id is looked
// up in.
void CVLMClient_GUI_ModelMgr::DrawModelByID(const RECT& rc, DWORD dwID, double dt, float fDegree, int bRole) {
  RenderPass(0, rc, dt, fDegree, bRole != 0 ? FindRoleModel(dwID) : FindModel(dwID), nullptr, 0);
}

void CVLMClient_GUI_ModelMgr::DrawObjectModel(const RECT& rc, DWORD dwActionSet, double dt,
                                              CVLMClient_Core_3DObj* pObject, float fDegree) {
  if (pObject != nullptr) RenderPass(0, rc, dt, fDegree, nullptr, pObject, dwActionSet);
}

// The frees are repeated here instead of calling ReleaseAll, because that path reads the login
// data in the global object.
CVLMClient_GUI_ModelMgr::~CVLMClient_GUI_ModelMgr() {
  // The game object's other members may be gone already: only the models themselves.
  for (MAP* map : {&m_mapModels, &m_mapRoleModels})
    for (auto& entry : *map) Free(entry.second.pModel);
  for (auto& entry : m_mapKindModels) Free(entry.second.pModel);
}

// Builds a standing model at the origin with its name board hidden. The caller must store the
// result, as no map is touched here. Role models pass bHairFace as false and so skip both the hair
// and face and the fashion lookup.
CVLMClient_Modal* CVLMClient_GUI_ModelMgr::NewModel(DWORD dwTypeID, DWORD dwID, bool bHairFace, BYTE byHair,
                                                    BYTE byFace) {
  CVLMClient_Modal* model = RX_NEW(CVLMClient_Modal, 1);
  if (model == nullptr) return nullptr;
  if (bHairFace) model->SetHairFace(byHair, byFace);
  model->Create(dwTypeID, dwID);
  model->SetState(static_cast<CVLMCommon_Animal::STATE>(kStateStand));
  model->m_bPreview = 1;
  model->m_bKeepHeight = 1;
  model->SetDir(kPi);
  const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
  model->SetPos(&origin);
  model->m_Board.Show(0);
  if (bHairFace) {
    // The fashion mode of the character: the live one's, then the account's role record's.
    DWORD mode = model->m_dwFashionMode;
    // Stays false when neither source knows the character; the model then keeps the fashion state
    // it was created with.
    bool known = false;
    if (CVLMClient_Player* live = g_Global.GetPlayer(dwID)) {
      mode = live->m_dwFashionMode;
      known = true;
    }
    if (const CPlayer2Client* role = g_Global.m_Login.FindPlayer(dwID)) {
      const BYTE active = role->m_byYuanShenIndex;
      // The index must lie below both the record's own count and the array's size. With a count of
      // 2, index 2 is refused and the live player's mode, if there is one, stands.
      if (active < role->m_byYuanShenCount && active < CPlayer2Client::msc_dwYuanShenCount) {
        mode = role->m_YuanShen[active].m_byFlags[4];
        known = true;
      }
    }
    if (known) {
      model->SetFashionMode(mode);
      if (mode == CVLMClient_Player::FASHION_FIXED) model->SetFashion(1, 0);
    }
  }
  return model;
}

void CVLMClient_GUI_ModelMgr::Free(CVLMClient_Modal* pModel) {
  if (pModel != nullptr) RX_DELETE(pModel);
}

// An id that already has a model only gains a holder: the type, hair and face passed are then
// ignored. Pair each successful add with one ReleaseModel.
void CVLMClient_GUI_ModelMgr::AddModel(DWORD dwTypeID, DWORD dwID, BYTE byHair, BYTE byFace) {
  auto it = m_mapModels.find(dwID);
  if (it != m_mapModels.end()) {
    ++it->second.dwCount;
    return;
  }
  // The hero's active soul model found in its place gains the holder.
  if (CVLMClient_Modal* found = FindModel(dwID)) {
    // FindModel returns just the pointer, so the entry whose count must rise is found by comparing
    // pointers.
    for (auto& entry : m_mapKindModels) {
      if (entry.second.pModel == found) {
        ++entry.second.dwCount;
        return;
      }
    }
  }
  // The entry is made only once the model exists, so a failed allocation leaves no empty entry
  // behind.
  if (CVLMClient_Modal* model = NewModel(dwTypeID, dwID, true, byHair, byFace)) m_mapModels[dwID].pModel = model;
}

CVLMClient_Modal* CVLMClient_GUI_ModelMgr::AddModelByKind(BYTE byKind, DWORD dwTypeID, DWORD dwID, BYTE byHair,
                                                          BYTE byFace) {
  const auto key = std::make_pair(dwID, byKind);
  auto it = m_mapKindModels.find(key);
  if (it != m_mapKindModels.end()) {
    // The type id is compared because a kind can come back with another body; only an equal one
    // may be shared.
    if (it->second.pModel != nullptr && it->second.pModel->m_dwTypeID == dwTypeID) {
      ++it->second.dwCount;
      return it->second.pModel;
    }
    // Another type id for the kind: the new model takes the old one's place and its holders,
    // who release it through the same id and kind later; the old model goes.
    CVLMClient_Modal* model = NewModel(dwTypeID, dwID, true, byHair, byFace);
    // The replacement is built before the old model is freed, so on failure the old one stays
    // usable and the count is unchanged.
    if (model == nullptr) return it->second.pModel;
    // Pointers to the old model are dead from here on; holders must look it up again with
    // FindModelByKind.
    Free(it->second.pModel);
    it->second.pModel = model;
    ++it->second.dwCount;
    return model;
  }
  CVLMClient_Modal* model = NewModel(dwTypeID, dwID, true, byHair, byFace);
  if (model != nullptr) m_mapKindModels[key].pModel = model;
  return model;
}

void CVLMClient_GUI_ModelMgr::AddRoleModel(DWORD dwTypeID, DWORD dwRoleID) {
  auto it = m_mapRoleModels.find(dwRoleID);
  if (it != m_mapRoleModels.end()) {
    ++it->second.dwCount;
    return;
  }
  if (CVLMClient_Modal* model = NewModel(dwTypeID, dwRoleID, false, 0, 0)) m_mapRoleModels[dwRoleID].pModel = model;
}

CVLMClient_Modal* CVLMClient_GUI_ModelMgr::FindModel(DWORD dwID) const {
  auto it = m_mapModels.find(dwID);
  if (it != m_mapModels.end()) return it->second.pModel;
  // The hero without a preview of its own: the model of its active soul.
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || hero->m_dwID != dwID) return nullptr;
  const DWORD soul = hero->m_YuanShen.GetCurrentIndex();
  // The range check keeps the cast honest: index 256 would otherwise wrap to 0 and return the
  // model of another soul.
  return soul <= 0xFF ? FindModelByKind(dwID, static_cast<BYTE>(soul)) : nullptr;
}

CVLMClient_Modal* CVLMClient_GUI_ModelMgr::FindModelByKind(DWORD dwID, BYTE byKind) const {
  auto it = m_mapKindModels.find(std::make_pair(dwID, byKind));
  return it != m_mapKindModels.end() ? it->second.pModel : nullptr;
}

CVLMClient_Modal* CVLMClient_GUI_ModelMgr::FindRoleModel(DWORD dwRoleID) const {
  auto it = m_mapRoleModels.find(dwRoleID);
  return it != m_mapRoleModels.end() ? it->second.pModel : nullptr;
}

// Searches in the same order as FindModel, first the id's own entry and then the hero's active
// soul, so a release reaches the map that the add used.
void CVLMClient_GUI_ModelMgr::ReleaseModel(DWORD dwID) {
  auto it = m_mapModels.find(dwID);
  if (it != m_mapModels.end()) {
    // The count stands for holders besides the last one. At 1, the first release lowers it to 0
    // and the second frees the model and erases the entry.
    if (it->second.dwCount > 0) {
      --it->second.dwCount;
      return;
    }
    Free(it->second.pModel);
    m_mapModels.erase(it);
    return;
  }
  // The hero's holders of his active soul's model (AddModel found it there) release it there.
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || hero->m_dwID != dwID) return;
  const DWORD soul = hero->m_YuanShen.GetCurrentIndex();
  if (soul > 0xFF) return;
  auto kind = m_mapKindModels.find(std::make_pair(dwID, static_cast<BYTE>(soul)));
  if (kind == m_mapKindModels.end()) return;
  if (kind->second.dwCount > 0) {
    --kind->second.dwCount;
    return;
  }
  Free(kind->second.pModel);
  m_mapKindModels.erase(kind);
}

// Frees the models whatever their counts say, so no pointer from FindRoleModel may be used
// afterwards.
void CVLMClient_GUI_ModelMgr::ReleaseRoleModels() {
  for (auto& entry : m_mapRoleModels) Free(entry.second.pModel);
  m_mapRoleModels.clear();
  // The login data lists the creation models it was given: none of them is left.
  if (g_Global.m_Login.m_pCreateModels == this) g_Global.m_Login.m_CreateModels.clear();
}

// Holder counts are ignored here too. The maps are emptied along with the frees, so later lookups
// give null and a late ReleaseModel finds nothing to free twice.
void CVLMClient_GUI_ModelMgr::ReleaseAll() {
  ReleaseRoleModels();
  for (auto& entry : m_mapModels) Free(entry.second.pModel);
  m_mapModels.clear();
  for (auto& entry : m_mapKindModels) Free(entry.second.pModel);
  m_mapKindModels.clear();
  ++m_nReleased;
}

void CVLMClient_GUI_ModelMgr::SetModelEquip(CVLMClient_Modal* pModel, DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade) {
  if (pModel != nullptr) pModel->SetEquipLook(dwItemTypeID, dwPart, byGrade);
}

int CVLMClient_GUI_ModelMgr::SetEquipByID(DWORD dwID, DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade, int bRole) {
  CVLMClient_Modal* model = bRole != 0 ? FindRoleModel(dwID) : FindModel(dwID);
  if (model == nullptr) return 0;
  model->SetEquipLook(dwItemTypeID, dwPart, byGrade);
  return 1;
}

void CVLMClient_GUI_ModelMgr::PlaceModel(CVLMClient_Modal* pModel, const D3DXVECTOR3& vPos, float fRadian) {
  if (pModel == nullptr) return;
  pModel->SetPos(&vPos);
  pModel->SetDir(fRadian);
}

// Steps a model without drawing it. RenderPass does its own stepping, so a model drawn through it
// should not also be updated here in the same frame.
bool CVLMClient_GUI_ModelMgr::UpdateModel(CVLMClient_Modal* pModel, double dt) {
  if (pModel == nullptr) return false;
  float distance = 0.0f;
  return pModel->Process(dt, &distance) != 0;
}

// The table key becomes the role id, so the model is found again with FindRoleModel under the same
// key.
void CVLMClient_GUI_ModelMgr::Request(int nKey, const CVLMClient_Table_PlayerBaseMgr::CPlayerBase& row) {
  AddRoleModel(static_cast<DWORD>(row.m_nTypeID), static_cast<DWORD>(nKey));
}

// The show model and default parts are requested before the model is placed and given its state.
// The state number is cast unchecked, so the caller must pass a valid one.
void CVLMClient_GUI_ModelMgr::Prepare(CVLMClient_Modal* pModel, const float (&pos)[3], float fDir, int nState) {
  if (pModel == nullptr) return;
  pModel->LoadShowModel();
  pModel->LoadDefaultParts();
  PlaceModel(pModel, D3DXVECTOR3(pos[0], pos[1], pos[2]), fDir);
  pModel->SetState(static_cast<CVLMCommon_Animal::STATE>(nState));
}

bool CVLMClient_GUI_ModelMgr::HasMainModel(CVLMClient_Modal* pModel) {
  return pModel != nullptr && pModel->GetMainModel() != nullptr;
}

bool CVLMClient_GUI_ModelMgr::IsMainModelLoaded(CVLMClient_Modal* pModel) {
  CVLMClient_Core_3DObj* main = pModel != nullptr ? pModel->GetMainModel() : nullptr;
  return main != nullptr && main->IsLoaded();
}

bool CVLMClient_GUI_ModelMgr::ArePartsLoaded(CVLMClient_Modal* pModel) {
  return pModel != nullptr && pModel->IsModelLoaded();
}

// Builds a separate model with the hero's looks, so changing it does not touch the hero. It enters
// no map: the caller owns it, and ReleaseAll will not free it.
CVLMClient_Modal* CVLMClient_GUI_ModelMgr::NewHeroCopy() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return nullptr;
  CVLMClient_Modal* model = RX_NEW(CVLMClient_Modal, 1);
  if (model == nullptr) return nullptr;
  model->SetHairFace(hero->m_byHair, hero->m_byFace);
  model->m_strName = hero->m_strName;
  // The id becomes 0xFFFFFFFF instead of the hero's own.
  model->Create(hero->m_dwTypeID, static_cast<DWORD>(-1));
  model->SetState(static_cast<CVLMCommon_Animal::STATE>(kStateStand));
  model->m_bPreview = 1;
  model->m_bKeepHeight = 1;
  model->m_Board.Show(0);
  for (BYTE slot = 0; slot < 15; ++slot) {
    CVLMClient_Item* item = hero->m_Equip.GetItem(slot);
    const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(item);
    // An item that is not equipment gets grade 0. Empty slots are cleared explicitly with type 0,
    // except slot 12, which keeps what Create gave it.
    if (item != nullptr)
      model->SetEquipLook(item->m_dwTypeID, slot, equip != nullptr ? equip->m_byReclaimLevel : 0);
    else if (slot != 12)
      model->SetEquipLook(0, slot, 0);
  }
  // The body is built after the loop, once all 15 slots have been given their looks.
  model->CreateBodyModel();
  model->SetState(static_cast<CVLMCommon_Animal::STATE>(4));
  return model;
}

// The place indexes the frame pairs in the action row of the model's type. An index out of range
// or a type without a row leaves the current action running.
void CVLMClient_GUI_ModelMgr::StartActionPair(CVLMClient_Modal* pModel, DWORD dwPlace) {
  if (pModel == nullptr || dwPlace >= CVLMClient_Table_PlayerAction::msc_dwActions) return;
  const CVLMClient_Table_PlayerAction* row = g_Global.m_TablePlayerActionMgr.Query(static_cast<int>(pModel->m_dwTypeID));
  if (row == nullptr) return;
  pModel->SetAction(static_cast<DWORD>(row->m_Frames[dwPlace].first), static_cast<DWORD>(row->m_Frames[dwPlace].second), 0.1);
}

// The hero's weapon decides, not the model's: place 5 with a weapon, place 1 without one or when
// there is no hero. A null model is caught by StartActionPair.
void CVLMClient_GUI_ModelMgr::StartIdle(CVLMClient_Modal* pModel) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  StartActionPair(pModel, hero != nullptr && hero->m_Equip.HasWeapon() != 0 ? 5 : 1);
}
