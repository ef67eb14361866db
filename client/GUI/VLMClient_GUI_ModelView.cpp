/*
 * Shows a fashion item or a mount tried on by a copy of the hero, over the whole screen. Preview
 * checks the item type, builds the copy and shows the dialog; each Draw then stores the frame
 * time, steps and renders the copy through the view's own camera, and draws the buttons again on
 * top. Dragging turns only that camera, so the change shows with the next Draw, and a pose click
 * gives the mount another display state. The view owns the copy: hiding keeps it, and the next
 * accepted Preview or the destructor frees it.
 */
#include "VLMClient_GUI_ModelView.h"

#include "RXGUI_Image.h"
#include "RXGraphics.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Modal.h"
#include "VLMCommon_Item.h"

namespace {

constexpr WORD kClick = 1101;
constexpr WORD kEscape = 27;
constexpr DWORD kEquipSlots = 15;
constexpr BYTE kNoClearSlot = 12;
constexpr BYTE kFashionSlot = 14;
constexpr DWORD kShowFashion = 1;
constexpr BYTE kFirstMountState = 1;

// The strengthening level of worn equipment, 0 for anything else.
BYTE LevelOf(CVLMClient_Item* pItem) {
  // A null item also ends up at 0, because a dynamic_cast of a null pointer yields null.
  const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(pItem);
  return equip != nullptr ? equip->m_byReclaimLevel : 0;
}

bool IsEquipment(const CVLMClient_Item* pItem) {
  return pItem != nullptr && CVLMCommon_Item::Sort(pItem->m_dwTypeID) == CVLMClient_GUI_ModelView::msc_dwSortEquip;
}

// Moves a control by the dialog's position for as long as it lives (drawing in screen
// coordinates).
class CAbsolute {
public:
  // The offset is added here and the same offset subtracted in the destructor, so the control must
  // outlive this object. A control at (10, 20) in a dialog at (100, 50) is drawn at (110, 70) and
  // then goes back.
  CAbsolute(CRXGUI_Control* pControl, int dx, int dy) : m_pControl(pControl), m_dx(dx), m_dy(dy) {
    m_pControl->SetPos(m_pControl->m_nX + m_dx, m_pControl->m_nY + m_dy);
  }
  ~CAbsolute() { m_pControl->SetPos(m_pControl->m_nX - m_dx, m_pControl->m_nY - m_dy); }
  // A copy would run the destructor twice and shift the control by the offset once too often.
  CAbsolute(const CAbsolute&) = delete;
  CAbsolute& operator=(const CAbsolute&) = delete;

private:
  CRXGUI_Control* m_pControl;
  int m_dx;
  int m_dy;
};

}  // namespace

CVLMClient_GUI_ModelView::CVLMClient_GUI_ModelView() : m_pModel(nullptr), m_dFrameTime(0.0) {
  // Equal minimum and maximum pin the orbit distance to 8. The pitch limit is 89 degrees in
  // radians, which keeps the view direction from becoming parallel to the up vector used in
  // RenderPreview.
  m_Camera.m_fDistance = m_Camera.m_fMinDistance = m_Camera.m_fMaxDistance = 8.0f;
  m_Camera.m_fMinPitch = -msc_fPitchLimit;
  m_Camera.m_fMaxPitch = msc_fPitchLimit;
  m_Camera.m_vTarget = D3DXVECTOR3(0.0f, 0.8f, 0.0f);
}

CVLMClient_GUI_ModelView::~CVLMClient_GUI_ModelView() { FreeModel(); }

// Resetting the pointer lets Preview and the destructor call this in any state, and makes Draw
// skip the preview until a new model exists.
void CVLMClient_GUI_ModelView::FreeModel() {
  if (m_pModel != nullptr) RX_DELETE(m_pModel);
  m_pModel = nullptr;
}

BYTE CVLMClient_GUI_ModelView::PoseState(WORD wControl) {
  switch (wControl) {
    case 2: return 1;
    case 3: return 3;
    case 4: return 5;
    default: return 0;
  }
}

void CVLMClient_GUI_ModelView::SizeBackdrop(DWORD dwWidth, DWORD dwHeight) {
  CRXGUI_Control* backdrop = Query(C_BACKDROP);
  if (backdrop == nullptr) return;
  // The clip and the image's destination size are set together, so that the picture is stretched
  // to the same area that is visible.
  backdrop->SetClip(0, 0, dwWidth, dwHeight);
  if (CRXGUI_Image* image = dynamic_cast<CRXGUI_Image*>(backdrop)) {
    image->m_dwDestWidth = dwWidth;
    image->m_dwDestHeight = dwHeight;
  }
}

void CVLMClient_GUI_ModelView::Preview(DWORD dwItemTypeID) {
  const DWORD sort = static_cast<DWORD>(CVLMCommon_Item::Sort(dwItemTypeID));
  const BYTE sub = CVLMCommon_Item::SubSort(dwItemTypeID);
  const bool fashion = sort == msc_dwSortEquip && sub >= 41 && sub <= 43;
  // This return and the two below come before anything is changed, so a refused item leaves a
  // preview that is already open as it was.
  if (!fashion && sort != msc_dwSortMount) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  // Fashion of sub-sort 42 is not for heroes of type index 2, nor 43 for index 1.
  const uint16_t index = CVLMCommon_Animal::Index(hero->GetTypeID());
  if (fashion && ((sub == 42 && index == 2) || (sub == 43 && index == 1))) {
    g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(ClientText(msc_dwRefusedText), L"ffff0000");
    return;
  }
  SizeBackdrop(g_Global.m_GUI_Mgr.m_nScreenWidth, g_Global.m_GUI_Mgr.m_nScreenHeight);
  Show(1);

  FreeModel();
  m_pModel = RX_NEW(CVLMClient_Modal, 1);
  // The dialog is already shown at this point; without a model Draw stops after the plain dialog.
  if (m_pModel == nullptr) return;
  const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
  m_pModel->SetPos(&origin);
  m_pModel->SetDir(0.0f);
  m_pModel->SetHairFace(hero->m_byHair, hero->m_byFace);
  m_pModel->Create(hero->GetTypeID(), hero->m_dwID);
  // Slots 0 to 14 are each given the worn equipment's look or cleared. Slot 12 is the exception:
  // with no equipment in it, it is left untouched.
  for (DWORD slot = 0; slot < kEquipSlots; ++slot) {
    CVLMClient_Item* item = hero->GetEquipItem(slot);
    if (IsEquipment(item)) {
      m_pModel->SetEquipLook(item->m_dwTypeID, slot, LevelOf(item));
    } else if (slot != kNoClearSlot) {
      m_pModel->SetEquipLook(0, slot, 0);
    }
  }
  m_pModel->CreateBodyModel();
  const bool mount = !fashion;
  if (fashion) {
    CVLMClient_Item* worn = hero->GetEquipItem(kFashionSlot);
    // The tried item borrows the level of the fashion worn in slot 14, or 0 when none is worn.
    m_pModel->SetFashion(dwItemTypeID, IsEquipment(worn) ? LevelOf(worn) : 0);
    m_pModel->SetFashionMode(kShowFashion);
  } else {
    // The state is set before SetMount, the order OnCommand keeps too. State 1 belongs to button
    // 2, so a first click on that button changes nothing.
    m_pModel->m_byMountGrade = kFirstMountState;
    m_pModel->SetMount(dwItemTypeID);
  }
  // Hidden pose buttons are also skipped when Draw repeats the buttons over the preview.
  for (WORD id = C_POSE_FIRST; id <= C_POSE_LAST; ++id)
    if (CRXGUI_Control* button = Query(id)) button->Show(mount ? 1 : 0);
}

void CVLMClient_GUI_ModelView::RenderPreview() {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics == nullptr || m_pModel == nullptr) return;
  ++m_nRendered;
  CVLMClient_Core_Camera& scene = g_Global.m_Camera;
  // The scene camera is saved by value and overwritten below. A return added between here and the
  // restore would leave the world drawn through the preview camera.
  const CVLMClient_Core_Camera saved = scene;
  CRXGraphics_Camera* const savedCurrent = graphics->m_Envionment.m_pCamera;

  // Sprites queued so far are drawn now, so that they end up under the black fill and not over the
  // model.
  if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr()) sprites->Process();
  const DWORD w = g_Global.m_GUI_Mgr.m_nScreenWidth, h = g_Global.m_GUI_Mgr.m_nScreenHeight;
  graphics->SetViewport(0, 0, w, h);
  graphics->Fill(1, 0, 1, 0xFF000000u);
  // The angle is pi / 4, that is 45 degrees.
  m_Camera.Perspective(0.7853982f, w, h, 0.1f, 399.99f);
  m_Camera.Update(0.0, 0, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
  scene = m_Camera;
  graphics->m_Envionment.m_pCamera = &scene;

  // Where the model stands is its own: no terrain below it, no riding height.
  m_pModel->m_bKeepHeight = 1;
  m_pModel->m_vModelOffset.y = 0.0f;
  float distance = 0.0f;
  m_pModel->Process(m_dFrameTime, &distance);
  m_pModel->Draw();
  // The pool has to be processed while the preview camera is still in place, before the restore
  // below.
  if (CRXGraphics_RenderPool* pool = CRXGraphics_RenderPool::getSingletonPtr()) pool->Process();
  graphics->SetRenderTarget(nullptr);

  scene = saved;
  graphics->m_Envionment.m_pCamera = savedCurrent;
}

int CVLMClient_GUI_ModelView::OnMouseMove(DWORD keys, long position) {
  // Moves are always passed on; BeginRotate and EndRotate, called on button down and up, mark the
  // drag for the camera.
  m_Camera.OnMouseMove(static_cast<LPARAM>(position));
  return CRXGUI_Dialog::OnMouseMove(keys, position);
}

int CVLMClient_GUI_ModelView::OnLButtonDown(DWORD keys, long position) {
  m_Camera.BeginRotate(static_cast<LPARAM>(position));
  return CRXGUI_Dialog::OnLButtonDown(keys, position);
}

int CVLMClient_GUI_ModelView::OnLButtonUp(DWORD keys, long position) {
  m_Camera.EndRotate();
  return CRXGUI_Dialog::OnLButtonUp(keys, position);
}

int CVLMClient_GUI_ModelView::OnKeyDown(DWORD key, long data) {
  if (key == kEscape && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_ModelView::OnCommand(DWORD wParam, long lParam) {
  // The notification code is in the high word of lParam and the control id in the high word of
  // wParam.
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  const WORD id = HIWORD(wParam);
  if (code != kClick || id > C_POSE_LAST) return 1;
  if (id == C_CLOSE) {
    Show(0);
    return 1;
  }
  const BYTE state = PoseState(id);
  // The backdrop, id 1, passes the range check above and stops here with state 0; so does the pose
  // already shown.
  if (state == 0 || m_pModel == nullptr || m_pModel->m_byMountGrade == state) return 1;
  m_pModel->m_byMountGrade = state;
  m_pModel->SetMount(m_pModel->m_Zuoqi.m_dwItemTypeID);
  return 1;
}

void CVLMClient_GUI_ModelView::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  // RenderPreview takes no arguments and steps the model with this value, so it must be stored
  // before that call.
  m_dFrameTime = frameSeconds;
  if (m_bShow == 0 || m_pModel == nullptr) return;
  RenderPreview();
  // The preview fills the screen: the buttons are drawn again over it, or they could not be
  // seen (nor found) at all.
  for (WORD id : {WORD(C_CLOSE), WORD(2), WORD(3), WORD(4)}) {
    CRXGUI_Control* control = Query(id);
    if (control == nullptr || control->m_bShow == 0) continue;
    CAbsolute absolute(control, m_nX, m_nY);
    control->Draw(frameSeconds, debug, pCache);
  }
}

void CVLMClient_GUI_ModelView::SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) {
  // The backdrop is sized to the whole screen instead of being scaled, so only the buttons go
  // through SetPosByScale.
  CRXGUI_Dialog::SetSize(oldWidth, oldHeight, newWidth, newHeight);
  SizeBackdrop(newWidth, newHeight);
  for (WORD id : {WORD(C_CLOSE), WORD(2), WORD(3), WORD(4)})
    if (CRXGUI_Control* control = Query(id)) control->SetPosByScale(oldWidth, oldHeight, newWidth, newHeight);
}
