// The models half of the actor core layer: loading the parts from the equipment and
// resource tables, placing and animating them every frame, and drawing them.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_Animal.h"

#include "RXGraphics.h"
#include "VLMClient_Global.h"
#include "VLMClient_Player.h"
#include "VLMClient_Skill_Play.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Player.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMClient_GUI_Booth.h"

namespace {

// Fills an actor's model slots from the item and resource tables, then places, animates,
// pick-tests and draws what the slots hold. Loading frees the old model first and stores the new
// one through SetPartModel or SetPartEffect, so that m_dwModelSlots stays in step with the slots.
// UpdateShownModels raises m_bInView when a model is on screen, and Draw and HitTestRay do nothing
// without that flag, so a frame updates before it draws. Updating, picking and drawing share one
// precedence: a transformation model hides everything else, then a booth, then the ordinary parts
// with their attachments.
const wchar_t* const kRightWeaponBone = L"右手武器";
const wchar_t* const kLeftWeaponBone = L"左手武器";
const wchar_t* const kHeadBone = L"Bip01 Head";
const wchar_t* const kSpineBone = L"Bip01 Spine2";
// Given as both first and last frame, this asks a model for its whole animation; the value is the
// largest a 32-bit int holds, so the cast keeps it.
const int kWhole = static_cast<int>(CVLMClient_Core_Animal::msc_dwWholeAnim);

const wchar_t* Path(const wchar_t* p) { return p != nullptr ? p : L""; }

// A frame number as the models take it.
int Frame(DWORD dwFrame) { return static_cast<int>(std::min<DWORD>(dwFrame, CVLMClient_Core_Animal::msc_dwWholeAnim)); }

// Has to run before IsOnScreen, Process and HitTest, which work on the placement given here.
void Place(CVLMClient_Core_3DObj* pObj, const D3DXVECTOR3& pos, float fDir, DWORD dwAlign, const D3DXVECTOR3& up) {
  pObj->SetPos(pos.x, pos.y, pos.z);
  pObj->SetDir(fDir);
  pObj->SetAlignMode(dwAlign);
  pObj->SetNormal(up);
}

// Binds the model to a bone of the actor's part models unless it is bound there already.
void Bind(CVLMClient_Core_3DObj* pObj, CVLMClient_Core_3DObj* const* ppParts, const wchar_t* pszBone) {
  // The parent is the address of the actor's slot array, not the body model in it, so changing the
  // body leaves the binding valid. The test lets the frame update call this every frame without
  // binding again.
  if (pObj->m_bBound == 0 || pObj->m_ppParent != ppParts || pObj->m_strBone != pszBone) pObj->BindBone(ppParts, pszBone);
}

}  // namespace

// GetBonePos and GetBoneDir take these narrow names, while BindBone takes the wide ones above; a
// renamed bone must be changed in both sets.
const char* const CVLMClient_Core_Animal::msc_pszRightWeaponBone = "右手武器";
const char* const CVLMClient_Core_Animal::msc_pszLeftWeaponBone = "左手武器";
const char* const CVLMClient_Core_Animal::msc_pszHeadBone = "Bip01 Head";
const char* const CVLMClient_Core_Animal::msc_pszSpineBone = "Bip01 Spine2";

// Part 3 gives slot 0, part 12 gives slot 12, and parts 0 and 7 give 15. The last is one past the
// arrays, so a caller must compare the result with msc_dwParts before indexing. The body is
// therefore loaded as part 3, never as part 0.
DWORD CVLMClient_Core_Animal::ModelSlot(DWORD dwPart) {
  if (dwPart == 3) return 0;
  if (dwPart == 2 || (dwPart >= 11 && dwPart < msc_dwParts)) return dwPart;
  return msc_dwParts;
}

// Can return null, and sets no scale: the caller applies the one it needs.
CVLMClient_Core_3DObj* CVLMClient_Core_Animal::NewModel(const wchar_t* pszMesh, const wchar_t* pszAnim) {
  const wchar_t* anims[1] = {Path(pszAnim)};
  return NewObj(Path(pszMesh), anims, 1);
}

// An actor with a player's type id that is not of the player class has no hide setting to ask, so
// its fashion model counts as shown.
bool CVLMClient_Core_Animal::FashionShown() {
  if (m_pFashion == nullptr || Sort(m_dwTypeID) != SORT_PLAYER) return false;
  const CVLMClient_Player* player = AsPlayer();
  return player == nullptr || !player->IsFashionHidden();
}

CVLMClient_Core_3DObj* CVLMClient_Core_Animal::GetMainModel() {
  // Stopping at 10 keeps weapons and the further equipment from being taken for the main model;
  // going upward prefers the body in slot 0 to the head in slot 2.
  for (DWORD i = 0; i <= 10; ++i) {
    if (m_pPart[i] != nullptr) return m_pPart[i];
  }
  return nullptr;
}

bool CVLMClient_Core_Animal::GetBonePos(const char* pszBone, D3DXVECTOR3* pOut) {
  CVLMClient_Core_3DObj* main = GetMainModel();
  return main != nullptr && pszBone != nullptr && pOut != nullptr && main->GetBonePos(pszBone, pOut);
}

bool CVLMClient_Core_Animal::GetBoneDir(const char* pszBone, D3DXVECTOR3* pOut) {
  CVLMClient_Core_3DObj* main = GetMainModel();
  return main != nullptr && pszBone != nullptr && pOut != nullptr && main->GetBoneDir(pszBone, pOut);
}

// Empty slots count as loaded, so an actor without models answers true. Fashion, wings,
// transformation and markers are not waited for.
bool CVLMClient_Core_Animal::IsModelLoaded() {
  for (DWORD i = 0; i < msc_dwParts; ++i) {
    if (m_pPart[i] != nullptr && m_pPart[i]->IsLoaded() == 0) return false;
    if (m_pPartEffect[i] != nullptr && m_pPartEffect[i]->IsLoaded() == 0) return false;
  }
  return m_pBooth == nullptr || m_pBooth->IsLoaded() != 0;
}

// Just stored: UpdateShownModels passes the index to the parts and a shown fashion model in its
// placing step, so the change appears with the next update.
void CVLMClient_Core_Animal::SetAnimation(DWORD dwIndex) { m_dwAnimation = dwIndex; }

void CVLMClient_Core_Animal::SetAction(DWORD dwFirst, DWORD dwLast, double dBlend) {
  m_dwActionFirst = dwFirst;
  m_dwActionLast = dwLast;
  // Clearing the lowest set bit on each round visits the used slots alone: bits 0x805 give slots
  // 0, 2 and 11. The PartBits mask drops the grade effects, which play their whole animation and
  // do not follow the action.
  for (DWORD used = m_dwModelSlots & PartBits(); used != 0; used &= used - 1) m_pPart[LowSlot(used)]->SetMerge(dBlend);
  if (FashionShown()) m_pFashion->SetMerge(dBlend);
  if (m_bMounted != 0) m_Zuoqi.SetMerge(dBlend);
}

void CVLMClient_Core_Animal::SetScale(float fScale) {
  // Kept so that LoadPartModel can give the same scale to parts loaded later.
  m_fScale = fScale;
  for (DWORD used = m_dwModelSlots & PartBits(); used != 0; used &= used - 1) m_pPart[LowSlot(used)]->SetScale(fScale);
  // Scaled even while the player hides it, unlike the blend in SetAction, so it has the right size
  // when shown again.
  if (m_pFashion != nullptr) m_pFashion->SetScale(fScale);
  if (m_bMounted != 0) m_Zuoqi.SetScale(fScale);
}

void CVLMClient_Core_Animal::LoadPartModel(DWORD dwPart, const wchar_t* pszMesh, const wchar_t* pszAnim) {
  const DWORD slot = ModelSlot(dwPart);
  if (slot >= msc_dwParts) return;  // parts 0, 1, 4-10 and 15 up are never loaded here
  // SetPartModel does not free what it replaces, so the old model must go first. This order also
  // lets NewObj pick up a model just parked, when mesh and animations are the same.
  DeleteObj(m_pPart[slot]);
  SetPartModel(slot, NewModel(pszMesh, pszAnim));
  if (m_pPart[slot] != nullptr) m_pPart[slot]->SetScale(m_fScale);
}

void CVLMClient_Core_Animal::LoadPartModel(DWORD dwPart, const wchar_t* pszMesh, const std::wstring* pAnims,
                                           DWORD dwAnims) {
  // Size of the two local arrays below; a longer list takes the one-by-one path instead of
  // overrunning them.
  constexpr DWORD kMost = 8;
  const DWORD slot = ModelSlot(dwPart);
  // With nine animations the part is loaded with the first and the other eight are added singly.
  // For part 5 the load does nothing, and the animations from the second on go to whatever model
  // is in slot 5.
  if (slot >= msc_dwParts || pAnims == nullptr || dwAnims == 0 || dwAnims > kMost) {
    // Parts that are never loaded may still take animations on a model set otherwise.
    LoadPartModel(dwPart, pszMesh, pAnims != nullptr && dwAnims != 0 ? pAnims[0].c_str() : nullptr);
    for (DWORD i = 1; pAnims != nullptr && i < dwAnims; ++i) AddPartAnimation(dwPart, pAnims[i].c_str());
    return;
  }
  const wchar_t* anims[kMost];
  size_t lengths[kMost];
  // The pointers refer to the caller's strings, which must stay unchanged until NewObj returns.
  for (DWORD i = 0; i < dwAnims; ++i) {
    anims[i] = pAnims[i].c_str();
    lengths[i] = pAnims[i].size();
  }
  DeleteObj(m_pPart[slot]);
  SetPartModel(slot, NewObj(Path(pszMesh), anims, dwAnims, lengths));
  if (m_pPart[slot] != nullptr) m_pPart[slot]->SetScale(m_fScale);
}

void CVLMClient_Core_Animal::AddPartAnimation(DWORD dwPart, const wchar_t* pszAnim) {
  // Does not use ModelSlot, because that would turn away slots such as 0 and 5, which may hold a
  // model set by other means.
  const DWORD slot = dwPart == 3 ? 0 : dwPart;
  if (slot >= msc_dwParts || m_pPart[slot] == nullptr) return;
  m_pPart[slot]->AddAnimation(Path(pszAnim));
}

// Works in a fixed order: grade and set flags, model path, part model with its left-hand twin,
// then the grade effect. A weapon is given as part 11 and fills slot 12 itself when the actor
// carries one in each hand.
int CVLMClient_Core_Animal::SetEquipPart(DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade) {
  const CVLMCommon_Table_Item* item = CVLMCommon::m_TableItemMgr.Query(dwItemTypeID);
  if (item == nullptr || dwPart >= msc_dwParts) return 0;
  // 1. The grade and the two whole-body set flags.
  m_dwPartGrade[dwPart] = byGrade;
  // Both flags start set and are cleared by any counted part below the limit. Grades are indexed
  // by part, not by slot, so part 3 keeps its own entry although its model is in slot 0.
  m_bGrade10Set = m_bGrade12Set = 1;
  for (DWORD p = 0; p < msc_dwParts; ++p) {
    // Parts 1 and 3 to 11 remain, ten in all. With all ten at 12 both flags stay set; if one of
    // them drops to 11, only m_bGrade10Set does.
    if (p == 0 || p == 2 || p == 12 || p == 13 || p == 14) continue;
    if (m_dwPartGrade[p] < 10) m_bGrade10Set = 0;
    if (m_dwPartGrade[p] < 12) m_bGrade12Set = 0;
  }
  // 2. The model path by the actor's sex; only equipment is loaded.
  const CVLMClient_Table_ItemRes* res = g_Global.m_TableItemResMgr.Query(static_cast<int>(item->m_dwResID));
  std::wstring path;
  if (res != nullptr) path = CVLMCommon_Player::GetSex(m_dwTypeID) == 1 ? res->m_wstrMale : res->m_wstrFemale;
  const CVLMCommon_Item::SORT sort = CVLMCommon_Item::Sort(dwItemTypeID);
  // The grade and the set flags have already been updated here; the models have not been touched.
  if (sort != CVLMCommon_Item::SORT_EQUIP) return static_cast<int>(sort);

  const bool player = Sort(m_dwTypeID) == SORT_PLAYER;
  const uint8_t subSort = SubSort(m_dwTypeID);
  // True when one weapon item is shown in both hands. It depends on the actor's sub-sort and
  // index, and an item of sub-sort 25 is always held in the right hand alone.
  const bool dual = dwPart == 11 && CVLMCommon_Item::SubSort(dwItemTypeID) != 25 && player &&
                    (subSort == 2 || (subSort == 3 && Index(m_dwTypeID) == 2));
  const float f14 = g_Global.m_f14Scale;
  // 3. to 5. The part's model (an item without a resource row, or with an empty path,
  // keeps the part's current model).
  if (!path.empty()) {
    const CVLMClient_Table_PlayerBaseMgr::CPart* entry = nullptr;
    // Looked up by the part number, not the slot, so the body's entry is found under 3. Weapons
    // and heads are left out because their own file serves as both mesh and animation.
    if (player && dwPart != 11 && dwPart != 2) {
      if (const auto* base = g_Global.m_TablePlayerBaseMgr.Query(static_cast<int>(m_dwTypeID))) {
        const auto it = base->m_mapParts.find(static_cast<BYTE>(dwPart));
        if (it != base->m_mapParts.end()) entry = &it->second;
      }
    }
    if (entry != nullptr) {
      LoadPartModel(dwPart, path.c_str(), entry->m_wstrAnim, 8);
    } else {
      // A non-player, a weapon or a head; a player without an entry for the part plays
      // the item's own animation.
      LoadPartModel(dwPart, path.c_str(), path.c_str());
    }
    if (dwPart == 11 && m_pPart[11] != nullptr) {
      m_pPart[11]->BindBone(m_pPart.Data(), kRightWeaponBone);
      // A new right-hand weapon also decides the left hand: without this, changing from a pair to
      // a single weapon would leave the old twin in slot 12.
      DeleteObj(m_pPart[12]);
      SetPartModel(12, nullptr);
      if (dual) {
        LoadPartModel(12, path.c_str(), path.c_str());
        if (m_pPart[12] != nullptr) m_pPart[12]->BindBone(m_pPart.Data(), kLeftWeaponBone);
        // Replaces the actor's scale, which LoadPartModel has just applied, by 1.
        if (subSort == 3) {
          m_pPart[11]->SetScale(1.0f);
          if (m_pPart[12] != nullptr) m_pPart[12]->SetScale(1.0f);
        }
      }
      // Comes last so that it wins: a sub-sort 3 pair at grade 20 ends with f14, not 1.
      if (byGrade == 20) {
        m_pPart[11]->SetScale(f14);
        if (m_pPart[12] != nullptr) m_pPart[12]->SetScale(f14);
      }
    } else if (dwPart == 2 && m_pPart[2] != nullptr) {
      m_pPart[2]->BindBone(m_pPart.Data(), kHeadBone);
      m_pPart[2]->m_bHeadOffset = Index(m_dwTypeID) == 2 ? 1 : 0;
    }
  }
  // 6. The grade effect model.
  const DWORD slot = dwPart == 3 ? 0 : dwPart;
  // Runs even when an empty path kept the part's model, so the effect always belongs to the latest
  // item and grade. Slots such as 5 can hold an effect without a part model.
  DeleteObj(m_pPartEffect[slot]);
  SetPartEffect(slot, nullptr);
  if (dwPart == 11) {
    DeleteObj(m_pPartEffect[12]);
    SetPartEffect(12, nullptr);
  }
  const std::wstring effect = g_Global.m_TableEquipEffectRes.GetEffectFile(static_cast<int>(dwItemTypeID), byGrade);
  if (!effect.empty()) {
    SetPartEffect(slot, NewModel(effect.c_str(), effect.c_str()));
    // Weapon effects hang on the hand bones; the effects of other parts are just placed where the
    // actor stands.
    if (dwPart == 11 && m_pPartEffect[11] != nullptr) {
      m_pPartEffect[11]->BindBone(m_pPart.Data(), kRightWeaponBone);
      if (dual) {
        SetPartEffect(12, NewModel(effect.c_str(), effect.c_str()));
        if (m_pPartEffect[12] != nullptr) m_pPartEffect[12]->BindBone(m_pPart.Data(), kLeftWeaponBone);
        if (subSort == 3) {
          m_pPartEffect[11]->SetScale(1.0f);
          if (m_pPartEffect[12] != nullptr) m_pPartEffect[12]->SetScale(1.0f);
        }
      }
      // Same order of scales as for the weapon models above, so an effect gets the same final
      // value as its weapon.
      if (byGrade == 20) {
        m_pPartEffect[11]->SetScale(f14);
        if (m_pPartEffect[12] != nullptr) m_pPartEffect[12]->SetScale(f14);
      }
    }
  }
  return 0;
}

void CVLMClient_Core_Animal::SetColor(float a, float r, float g, float b) {
  // Grade effects, the booth, the mount record and the markers keep their colour.
  for (CVLMClient_Core_3DObj* part : m_pPart) {
    if (part != nullptr) part->SetColor(a, r, g, b);
  }
  if (m_pFashion != nullptr) m_pFashion->SetColor(a, r, g, b);
  if (m_pTransform != nullptr) m_pTransform->SetColor(a, r, g, b);
  if (m_bShowWing != 0) {
    if (m_pWing != nullptr) m_pWing->SetColor(a, r, g, b);
    if (m_pWing2 != nullptr) m_pWing2->SetColor(a, r, g, b);
  }
}

void CVLMClient_Core_Animal::LoadWing(const wchar_t* pszPath) {
  DeleteObj(m_pWing);
  m_pWing = NewModel(pszPath, pszPath);
  if (m_pWing != nullptr) m_pWing->m_bBoneTurn = 1;
  // LoadWing2 does not set this flag, so a second wing loaded alone is not drawn. Neither function
  // binds the wing; UpdateShownModels does so on the next frame in view.
  m_bShowWing = 1;
}

void CVLMClient_Core_Animal::LoadWing2(const wchar_t* pszPath) {
  DeleteObj(m_pWing2);
  m_pWing2 = NewModel(pszPath, pszPath);
  if (m_pWing2 != nullptr) m_pWing2->m_bBoneTurn = 1;
}

void CVLMClient_Core_Animal::ReleaseWing() {
  DeleteObj(m_pWing);
  DeleteObj(m_pWing2);
  m_pWing = m_pWing2 = nullptr;
  m_bShowWing = 0;
}

void CVLMClient_Core_Animal::SetTransform(DWORD dwState, DWORD dwNPCResID) {
  // Done for any new state, so state 0 simply ends the transformation. If no row or model is
  // found, the pointer stays null, IsTransformed answers false and the actor keeps its ordinary
  // look.
  DeleteObj(m_pTransform);
  m_pTransform = nullptr;
  m_dwTransformState = dwState;
  m_dwTransformResID = dwNPCResID;
  if (dwState == 1) {
    if (const CVLMClient_Table_NPCRes* row = g_Global.m_TableNPCResMgr.Query(static_cast<int>(dwNPCResID))) {
      m_pTransform = NewModel(row->m_wstrModel.c_str(), row->m_wstrModel.c_str());
      if (m_pTransform != nullptr) m_pTransform->SetScale(row->m_fScale);
      // Degrees to radians: a table value of 90 becomes about 1.5708.
      m_fTransformDirOffset = row->m_fDirOffset * 0.017453292f;
      m_dwTransformAlign = static_cast<DWORD>(row->m_nAlign);
      m_fTransformPickScale = row->m_fPickScale;
    }
  }
  // Always accepted, so that the concrete class refreshes its action.
  m_eState = STATE_NONE;
  SetState(STATE_STAND);
}

void CVLMClient_Core_Animal::SetGroundMark(DWORD bShow) {
  m_bShowGroundMark = bShow;
  // Hiding keeps the model for the next showing. If making it failed, the next request to show it
  // tries again.
  if (bShow == 0 || m_pGroundMark != nullptr) return;
  if (const CVLMClient_Table_NPCRes* row = g_Global.m_TableNPCResMgr.Query(3))
    m_pGroundMark = NewModel(row->m_wstrModel.c_str(), row->m_wstrModel.c_str());
}

void CVLMClient_Core_Animal::SetMark(DWORD bShow) {
  m_bShowMark = bShow;
  if (bShow == 0 || m_pMark != nullptr) return;
  if (const CVLMClient_Table_NPCRes* row = g_Global.m_TableNPCResMgr.Query(4))
    m_pMark = NewModel(row->m_wstrModel.c_str(), row->m_wstrModel.c_str());
}

void CVLMClient_Core_Animal::CreateBoothModel() {
  const CVLMClient_Table_NPCRes* row = g_Global.m_TableNPCResMgr.Query(Index(m_dwTypeID) == 1 ? 1 : 2);
  if (row == nullptr) return;
  // Reached only once a row is found, so a failed lookup leaves the current booth in place.
  DeleteObj(m_pBooth);
  m_pBooth = NewModel(row->m_wstrModel.c_str(), row->m_wstrModel.c_str());
}

int CVLMClient_Core_Animal::HitTestRay(float* pDistance) {
  // m_bInView comes from the last update; without it the models may be neither placed nor animated
  // for this frame.
  if (!IsVisible() || m_bInView == 0) return 0;
  if (IsTransformed()) return m_pTransform->HitTest(pDistance, m_fTransformPickScale);
  if (m_StatusBits.Test(2)) return m_pBooth != nullptr ? m_pBooth->HitTest(pDistance, m_fPickScale) : 0;
  return m_pPart[0] != nullptr ? m_pPart[0]->HitTest(pDistance, m_fPickScale) : 0;
}

int CVLMClient_Core_Animal::UpdateShownModels(double dt, float* pDistance) {
  // 1. The up vector (the clock is UpdateModels').
  D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  const D3DXVECTOR3& pos = GetPos();
  // A position that is not finite is kept away from the map lookups and leaves the actor upright.
  if ((m_dwAlignMode == 1 || m_dwAlignMode == 2) && std::isfinite(pos.x) && std::isfinite(pos.z)) {
    CVLMClient_Map& map = g_Global.m_Map;
    // Tilts only when the actor stands on the bare ground. With ground and scene both at 5.00,
    // 5.00 is below 5.01 and the normal is taken; on something 3 units higher, 8.00 is not, and
    // the up vector stays vertical.
    if (SceneHeight(pos.x, pos.z, pos.y) < map.GetGroundHeight(pos.x, pos.z) + 0.01f) map.GetGroundNormal(&up, pos.x, pos.z);
  }
  // 2. Where the models stand.
  const D3DXVECTOR3 at = pos + m_vModelOffset;
  const float dir = m_fDisplayDir + m_fDirOffset;
  int hit = 0;
  // 3. Transformed: the transformation model only.
  if (IsTransformed()) {
    // The row's direction offset and align mode take the place of the actor's own, which were
    // chosen for its ordinary models.
    Place(m_pTransform, at, m_fDisplayDir + m_fTransformDirOffset, m_dwTransformAlign, up);
    if (m_pTransform->IsOnScreen(1) != 0) {
      m_bInView = 1;
      // Standing has its own frame range for this model; other states use the actor's current
      // action range. The total time drives both, so a state change does not restart the clock.
      if (m_eState == STATE_STAND) m_pTransform->Process(m_dTotalTime, Frame(m_dwTransformFirst), Frame(m_dwTransformLast));
      else m_pTransform->Process(m_dTotalTime, Frame(m_dwActionFirst), Frame(m_dwActionLast));
      hit = m_pTransform->HitTest(pDistance, m_fTransformPickScale);
    }
    return hit;
  }
  // 4. A booth: the booth model only.
  if (m_StatusBits.Test(2)) {
    // Made on the first frame that needs it, and tried again each frame while there is none.
    if (m_pBooth == nullptr) CreateBoothModel();
    if (m_pBooth != nullptr) {
      Place(m_pBooth, at, dir, m_dwAlignMode, up);
      if (m_pBooth->IsOnScreen(1) != 0) {
        m_bInView = 1;
        // Frames 2 to 60 at 30 a second last about 1.93 seconds.
        m_pBooth->Process(m_dTotalTime, 2, 60);
        hit = m_pBooth->HitTest(pDistance, m_fPickScale);
      }
    }
    return hit;
  }
  // 5. Placing.
  UpdateBus(&up);
  const bool fashion = m_pFashion != nullptr && FashionShown();  // most actors wear none
  if (fashion) {
    Place(m_pFashion, at, dir, m_dwAlignMode, up);
    m_pFashion->SetAnimation(m_dwAnimation);
  }
  if (HasPartModels()) {
    for (DWORD i = 0; i < msc_dwParts; ++i) {
      CVLMClient_Core_3DObj* part = m_pPart[i];
      if (part != nullptr) {
        Place(part, at, dir, m_dwAlignMode, up);
        part->SetAnimation(m_dwAnimation);
        // The first part found on screen settles it for the actor, and later parts skip the test.
        // Placing goes on for the rest, since they are all animated and drawn with it. Fashion and
        // grade effects have no say in it.
        if (m_bInView == 0 && part->IsOnScreen(1) != 0) m_bInView = 1;
      }
      if (m_pPartEffect[i] != nullptr) Place(m_pPartEffect[i], at, dir, m_dwAlignMode, up);
    }
  }
  // 6. Animating, in view only.
  if (m_bInView == 0) return 0;
  if (fashion) {
    m_pFashion->Process(m_dStateTime, Frame(m_dwActionFirst), Frame(m_dwActionLast));
    if (m_pFashionEffect != nullptr) {
      m_pFashionEffect->SetOwner(this);
      m_pFashionEffect->Process(dt);
    }
  }
  if (HasPartModels()) {
    for (DWORD i = 0; i < msc_dwParts; ++i) {
      if (CVLMClient_Core_3DObj* part = m_pPart[i]) {
        // Weapons run through their whole animation on the total time; other parts follow the
        // action range on the state time, which SetState restarts. Going upward animates the body
        // in slot 0 before the weapons that hang on its bones.
        if (i == 11 || i == 12) {
          Bind(part, m_pPart.Data(), i == 11 ? kRightWeaponBone : kLeftWeaponBone);
          part->Process(m_dTotalTime, kWhole, kWhole);
        } else {
          part->Process(m_dStateTime, Frame(m_dwActionFirst), Frame(m_dwActionLast));
        }
      }
      if (CVLMClient_Core_3DObj* effect = m_pPartEffect[i]) {
        if (i == 11 || i == 12) Bind(effect, m_pPart.Data(), i == 11 ? kRightWeaponBone : kLeftWeaponBone);
        effect->Process(m_dTotalTime, kWhole, kWhole);
      }
    }
  }
  // Tested after Process, so the ray meets the pose of this frame. The body slot is tested even
  // when a fashion model is drawn in its place.
  hit = m_pPart[0] != nullptr ? m_pPart[0]->HitTest(pDistance, m_fPickScale) : 0;
  if (m_bGrade10Set != 0 && m_pGrade10Effect != nullptr) {
    m_pGrade10Effect->SetOwner(this);
    m_pGrade10Effect->Process(dt);
  }
  if (m_bGrade12Set != 0 && m_pGrade12Effect != nullptr) {
    m_pGrade12Effect->SetOwner(this);
    m_pGrade12Effect->Process(dt);
  }
  // Takes the body's hit and distance in and returns the combined result, so it must follow the
  // body's test.
  if (m_bMounted != 0) hit = m_Zuoqi.Update(m_dStateTime, dt, &up, hit, pDistance);
  // Follows the parts because the wings hang on the spine. They are kept up to date while hidden;
  // m_bShowWing is asked in Draw.
  for (CVLMClient_Core_3DObj* wing : {m_pWing, m_pWing2}) {
    if (wing == nullptr) continue;
    Place(wing, at, dir, m_dwAlignMode, up);
    Bind(wing, m_pPart.Data(), kSpineBone);
    wing->Process(m_dTotalTime, kWhole, kWhole);
  }
  if (m_bShowGroundMark != 0 && m_pGroundMark != nullptr) {
    // Align mode 0 and a vertical up vector keep both markers upright on slopes, whatever the
    // actor's own align mode.
    Place(m_pGroundMark, at, dir, 0, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
    m_pGroundMark->Process(m_dTotalTime, kWhole, kWhole);
  }
  if (m_bShowMark != 0 && m_pMark != nullptr) {
    // Floats 1.5 units above the actor's placement: a height of 10 puts it at 11.5.
    Place(m_pMark, at + D3DXVECTOR3(0.0f, 1.5f, 0.0f), dir, 0, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
    m_pMark->Process(m_dTotalTime, kWhole, kWhole);
  }
  return hit;
}

void CVLMClient_Core_Animal::Draw() {
  if (m_bInView == 0 || !IsVisible()) return;
  UpdateLinked();
  // The first pass: DrawPass2 sets the device's second-pass flag.
  if (CRXGraphics* pGraphics = CRXGraphics::getSingletonPtr()) pGraphics->m_bPass2 = 0;
  if (IsTransformed()) {
    m_pTransform->Draw();
    return;
  }
  if (m_StatusBits.Test(2)) {
    if (m_pBooth != nullptr) m_pBooth->Draw();
    return;
  }
  const bool fashion = FashionShown();
  if (fashion) {
    m_pFashion->Draw();
    if (m_pFashionEffect != nullptr) m_pFashionEffect->Draw();
  }
  for (DWORD i = 0; i < msc_dwParts; ++i) {
    bool weaponRule = true;
    if (i == 11) weaponRule = m_bShowWeapons != 0;
    if (i == 12) weaponRule = m_bShowWeapons != 0 && m_bShowLeftWeapon != 0;
    // A fashion model replaces the body and slots 13 and 14, but not the head or the weapons.
    // Grade effects follow weaponRule alone, so the body's effect is still drawn over the fashion
    // model, while a hidden weapon hides its effect too.
    const bool showPart = (i == 11 || i == 12) ? weaponRule : (i == 2 || !fashion);
    if (showPart && m_pPart[i] != nullptr) m_pPart[i]->Draw();
    if (weaponRule && m_pPartEffect[i] != nullptr) m_pPartEffect[i]->Draw();
  }
  if (m_bGrade10Set != 0 && m_pGrade10Effect != nullptr) m_pGrade10Effect->Draw();
  if (m_bGrade12Set != 0 && m_pGrade12Effect != nullptr) m_pGrade12Effect->Draw();
  if (m_bMounted != 0) m_Zuoqi.Draw();
  if (m_bShowWing != 0) {
    if (m_pWing != nullptr) m_pWing->Draw();
    if (m_pWing2 != nullptr) m_pWing2->Draw();
  }
  if (m_bShowGroundMark != 0 && m_pGroundMark != nullptr) m_pGroundMark->Draw();
  if (m_bShowMark != 0 && m_pMark != nullptr) m_pMark->Draw();
}
