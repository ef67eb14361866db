// The window procedure's input reaches the game object here: the coordinates are scaled
// to the render size, the GUI takes what it wants, and in the world the rest becomes the
// hero's actions (attack, follow, talk, collect, pick up, walk), the selection, the cursor
// shape, the click marker and the camera's rotation and zoom. The buffered DirectInput
// mouse turns the camera by relative motion while the right button rotates it.
#include <dinput.h>

#include <cstring>

#include "VLMClient_Global.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_Hero.h"
#include "VLMClient_MapItem.h"
#include "VLMClient_NPC.h"
#include "VLMClient_SceneEffect.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_GMWnd.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Target.h"

namespace {

constexpr DWORD kMouseRecords = 1024;
// Reads of one frame: a read that fails after the device was acquired again is retried,
// but a device that keeps failing while acquiring "succeeds" ends the frame's mouse step.
constexpr int kMouseReads = 4;
constexpr DWORD kCollectSkill4 = 1201010108;  // kind 4
constexpr int kFullBagText = 1802;
constexpr double kContinuousClickPeriod = 0.5;

// Cursor modes.
constexpr int kCursorNormal = 0;
constexpr int kCursorPickUp = 2;
constexpr int kCursorAttack = 3;
constexpr int kCursorTalk = 4;
constexpr int kCursorCollect = 5;

// lParam's client coordinates scaled to the render size (truncated toward zero).
LPARAM Scaled(const CVLMClient_Global& global, LPARAM lParam) {
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  const int sx = static_cast<int>(static_cast<float>(x) * global.m_fRenderScale[0]);
  const int sy = static_cast<int>(static_cast<float>(y) * global.m_fRenderScale[1]);
  return MAKELPARAM(static_cast<WORD>(sx), static_cast<WORD>(sy));
}

// Whether an NPC of kind 3 or 4 may be collected from.
bool Interacts(CVLMCommon_Animal* pAnimal) {
  CVLMClient_NPC* npc = dynamic_cast<CVLMClient_NPC*>(pAnimal);
  return npc != nullptr && npc->m_bInteract != 0;
}

}  // namespace

// ---- window messages ----

void CVLMClient_Global::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  lParam = Scaled(*this, lParam);
  if (m_Camera.m_bRotate != 0) {
    SetCursor(nullptr);
    return;
  }
  const int taken = m_GUI_Mgr.OnMouseMove(wParam, lParam);
  if (m_nState != F_GAME) return;
  CVLMClient_GUI_Cursor& cursor = m_GUI_Mgr.m_Cursor;
  if (m_pPickMapItem != nullptr && taken == 0) {
    cursor.SetMode(kCursorPickUp, 0);
  } else if (cursor.GetMode() == kCursorPickUp) {
    cursor.SetMode(kCursorNormal, 0);
  }
  bool reset = false;
  CVLMCommon_Animal* a = PickActor(0);
  if (a == nullptr || taken != 0 || m_pPickMapItem != nullptr) {
    reset = true;
  } else if (a->Sort() == CVLMCommon_Animal::SORT_PLAYER) {
    reset = true;
  } else if (a->Sort() == CVLMCommon_Animal::SORT_NPC) {
    switch (a->SubSort()) {
      case 1:
        if (!a->IsDead()) cursor.SetMode(kCursorAttack, 0);
        else reset = true;
        break;
      case 2: cursor.SetMode(kCursorTalk, 0); break;
      case 3:
      case 4:
        if (Interacts(a)) cursor.SetMode(kCursorCollect, 0);
        else reset = true;
        break;
      case 6: reset = true; break;
      case 7: cursor.SetMode(kCursorCollect, 0); break;
      default: break;
    }
  }
  CVLMCommon_Animal* b = PickActor(1);
  SetHoverTarget(b != nullptr ? b->GetTypeID() : 0, b != nullptr ? b->m_dwID : 0);
  const int mode = cursor.GetMode();
  if (reset && mode >= kCursorAttack && mode <= kCursorCollect) cursor.SetMode(kCursorNormal, 0);
}

void CVLMClient_Global::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  lParam = Scaled(*this, lParam);
  if (m_Camera.m_bRotate != 0) {
    SetCursor(nullptr);
    return;
  }
  // A click during a front-end camera flight skips it: the next camera build arrives at
  // its pose (and shows what the arrival shows); the click does nothing else.
  if (m_bFrontEndScene != 0 && m_nFrontPhase >= 5 && m_nFrontPhase <= 10 && m_nState != 11 &&
      m_nState != F_CHALLENGE) {
    m_dFrontTime = m_dFrontDuration;
    return;
  }
  if (m_GUI_Mgr.OnLButtonDown(wParam, lParam) != 0) return;
  if (m_nState != F_GAME || m_pHero == nullptr) return;
  // What lies under the click itself.
  if (ms_bPickAtClick != 0) PickAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  D3DXVECTOR3 p(0.0f, 0.0f, 0.0f);
  const bool hit = m_Map.GetPick(&m_PickRay, &p) != 0;
  // The GM console's teleport mode takes the point even when the ground was missed.
  if (CVLMClient_GUI_GMWnd* gm = m_GUI_Mgr.m_Chain.m_pGMWnd) {
    if (gm->GoPoint(static_cast<int>(p.x), static_cast<int>(p.z)) != 0) return;
  }
  // A ground-target skill waits for this click: it is cast at a ground point, and a miss
  // leaves it waiting.
  if (m_dwPendingPointSkill != 0) {
    if (hit) m_pHero->H_Attack(m_dwPendingPointSkill, nullptr, &p, 1, 1);
    return;
  }
  if (CVLMClient_GUI_Bag* bag = m_GUI_Mgr.m_Chain.m_pBag) {
    if (bag->DropHeldItem() != 0) return;
  }
  CVLMClient_Hero* hero = m_pHero;
  if (CVLMCommon_Animal* a = PickActor(0)) {
    const DWORD dwTypeID = a->GetTypeID();
    const DWORD dwID = a->m_dwID;
    auto attackOrFollow = [&] {
      if (hero->m_bMounted == 0) hero->H_Attack(hero->GetDefaultAttackSkill(), a, nullptr, 0, 1);
      else hero->Follow(dwTypeID, dwID, 0);
    };
    auto collect = [&] {
      if (hero->IsBagFull() != 0) {
        const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(kFullBagText);
        CVLMClient_GUI_Rolling* rolling = m_GUI_Mgr.m_ModalChain.m_pRolling;
        if (row != nullptr && rolling != nullptr) rolling->AddText(row->m_wstrText, static_cast<BYTE>(row->m_nKind), 1);
      } else {
        hero->H_Attack(CVLMClient_Hero::GetCollectSkillID(), a, nullptr, 0, 1);
      }
    };
    if (a->Sort() == CVLMCommon_Animal::SORT_PLAYER) {
      attackOrFollow();
    } else if (a->Sort() == CVLMCommon_Animal::SORT_NPC) {
      switch (a->SubSort()) {
        case 1: attackOrFollow(); break;
        case 2:
        case 6: hero->Follow(dwTypeID, dwID, 0); break;
        case 3:
          if (Interacts(a)) collect();
          break;
        case 4:
          if (Interacts(a)) hero->H_Attack(kCollectSkill4, a, nullptr, 0, 1);
          break;
        case 7: collect(); break;
        default: break;
      }
    }
    SetSelectTarget(dwTypeID, dwID);
    if (CVLMClient_GUI_Target* target = m_GUI_Mgr.m_Chain.m_pTarget) target->SetTarget(dwTypeID, dwID);
    return;
  }
  if (m_pPickMapItem != nullptr) {
    // The hero walks to the item and picks it up on arrival.
    const DWORD dwItemID = m_pPickMapItem->m_dwID;
    hero->m_dwWalkToItem = dwItemID;
    if (CVLMClient_MapItem* item = FindMapItem(dwItemID)) {
      D3DXVECTOR3 at(item->m_vPos.x, m_Map.SceneY(item->m_vPos.x, item->m_vPos.z), item->m_vPos.z);
      hero->StopAction();
      hero->Go(&at);
    }
    hero->StopAuto();
    return;
  }
  if (!hit) return;
  PlayClickEffect(&p);
  hero->StopAction();
  hero->Go(&p);
  hero->m_dwWalkToItem = 0;
  m_dContinuousClickTime = 0.0;
  m_bContinuousClick = 1;
  hero->StopAuto();
}

void CVLMClient_Global::OnLButtonUp(WPARAM wParam, LPARAM lParam) {
  lParam = Scaled(*this, lParam);
  if (m_Camera.m_bRotate != 0) return;
  m_bContinuousClick = 0;
  if (m_GUI_Mgr.OnLButtonUp(wParam, lParam) != 0) return;
  if (CVLMClient_GUI_Bag* bag = m_GUI_Mgr.m_Chain.m_pBag) bag->DropHeldItem();
}

void CVLMClient_Global::OnRButtonDown(WPARAM wParam, LPARAM lParam) {
  SetCapture(m_hWnd);
  lParam = Scaled(*this, lParam);
  if (m_GUI_Mgr.OnRButtonDown(wParam, lParam) != 0 || m_nState != F_GAME) return;
  if (m_dwPendingPointSkill != 0) {
    CancelMouseSkill();
    return;
  }
  if (ms_bPickAtClick != 0) PickAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  if (CVLMCommon_Animal* b = PickActor(1)) {
    if (m_pHero != nullptr) m_pHero->m_dwWalkToItem = 0;
    SetSelectTarget(b->GetTypeID(), b->m_dwID);
    if (CVLMClient_GUI_Target* target = m_GUI_Mgr.m_Chain.m_pTarget) target->SetTarget(b->GetTypeID(), b->m_dwID);
    // Another player's menu opens where the click was: the attackable kind for one the hero
    // may attack.
    CVLMClient_GUI_Menu* menu = m_GUI_Mgr.m_Chain.m_pMenu;
    if (menu != nullptr && m_pHero != nullptr && b->m_dwID != m_pHero->m_dwID && FindPlayer(b->m_dwID) != nullptr)
      menu->ShowForPlayer(m_pHero->CanAttackPlayer(b->m_dwID, 0) != 0 ? 10 : 0, b->m_dwID);
  }
  m_Camera.BeginRotate(lParam);
  GetCursorPos(&m_ptRotateCursor);
}

void CVLMClient_Global::OnRButtonUp(WPARAM wParam, LPARAM lParam) {
  lParam = Scaled(*this, lParam);
  ReleaseCapture();
  if (m_Camera.m_bRotate != 0) {
    SetCursorPos(m_ptRotateCursor.x, m_ptRotateCursor.y);
    m_Camera.EndRotate();
    return;
  }
  m_GUI_Mgr.OnRButtonUp(wParam, lParam);
}

// The middle button reaches nobody.
void CVLMClient_Global::OnMButtonDown(WPARAM, LPARAM lParam) { (void)Scaled(*this, lParam); }
void CVLMClient_Global::OnMButtonUp(WPARAM, LPARAM lParam) { (void)Scaled(*this, lParam); }

// The wheel zooms the camera in the world unless a blocking box is open; it never reaches
// the GUI.
void CVLMClient_Global::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  if (m_nState != F_GAME || m_GUI_Mgr.m_ModalChain.IsBlocking() != 0) return;
  m_Camera.Zoom(wParam, lParam);
}

void CVLMClient_Global::OnKeyDown(WPARAM wParam, LPARAM lParam) { m_GUI_Mgr.OnKeyDown(wParam, lParam); }
void CVLMClient_Global::OnKeyUp(WPARAM wParam, LPARAM lParam) { m_GUI_Mgr.OnKeyUp(wParam, lParam); }
void CVLMClient_Global::OnChar(WPARAM wParam, LPARAM lParam) { m_GUI_Mgr.OnChar(wParam, lParam); }
void CVLMClient_Global::OnCommand(WPARAM wParam, LPARAM lParam) { m_GUI_Mgr.OnCommand(wParam, lParam); }
void CVLMClient_Global::OnReserved(WPARAM, LPARAM) {}
void CVLMClient_Global::OnLButtonDBClick(WPARAM wParam, LPARAM lParam) {
  lParam = Scaled(*this, lParam);
  if (m_Camera.m_bRotate != 0) return;
  m_GUI_Mgr.OnLButtonDBClick(wParam, lParam);
}

// ---- picking and the world ----

CVLMCommon_Animal* CVLMClient_Global::PickActor(int nMode) {
  if (nMode != 0 && nMode != 1) return nullptr;
  CVLMCommon_Animal* choice = nullptr;
  for (const auto& entry : PickList()) {
    const DWORD dwID = entry.second.first;
    const DWORD dwTypeID = entry.second.second;
    CVLMCommon_Animal* a = FindAnimal(dwTypeID, dwID);
    if (a == nullptr || a->IsDead()) continue;
    if (nMode == 1) return a;
    switch (CVLMCommon_Animal::Sort(dwTypeID)) {
      case CVLMCommon_Animal::SORT_PLAYER:
        if (choice == nullptr && m_pHero != nullptr && m_pHero->CanAttackPlayer(dwID, 0) != 0) choice = a;
        break;
      case CVLMCommon_Animal::SORT_NPC:
        switch (CVLMCommon_Animal::SubSort(dwTypeID)) {
          case 2:
          case 3:
          case 4:
          case 7: choice = a; break;
          default:
            if (choice == nullptr) choice = a;
            break;
        }
        break;
      default: break;
    }
  }
  return choice;
}

void CVLMClient_Global::OnContinuousClickProcess(double dt) {
  m_dContinuousClickTime += dt;
  if (m_dContinuousClickTime <= kContinuousClickPeriod) return;
  D3DXVECTOR3 p(0.0f, 0.0f, 0.0f);
  if (m_pHero != nullptr && m_Map.GetPick(&m_PickRay, &p) != 0) {
    PlayClickEffect(&p);
    m_pHero->StopAction();
    m_pHero->Go(&p);
  }
  m_dContinuousClickTime = 0.0;
}

void CVLMClient_Global::PlayClickEffect(const D3DXVECTOR3* pPos) {
  if (pPos == nullptr) return;
  const D3DXVECTOR3 at(pPos->x, pPos->y + 0.25f, pPos->z);
  CVLMClient_Normal_SceneEffect* effect = m_SceneMgr.AddNormalEffect(L"skill/点击/1.tz", &at, 0.0f);
  if (effect == nullptr) return;
  CVLMClient_Core_3DObj* marker = &effect->m_Model;
  D3DXVECTOR3 normal(0.0f, 1.0f, 0.0f);
  // On the terrain mesh (not on an object above it) the marker lies along the mesh.
  if (m_Map.SceneY(pPos->x, pPos->z) < m_Map.GetGroundHeight(pPos->x, pPos->z) + 0.2f) {
    m_Map.GetGroundNormal(&normal, pPos->x, pPos->z);
  }
  marker->SetAlignMode(2);
  marker->SetNormal(normal);
}

int CVLMClient_Global::IsNameBoardShown(DWORD dwTypeID, DWORD dwID) {
  if (m_pHero != nullptr) {
    if (m_HeroCopyInfo.HasActivity(10)) return 1;
    if (m_HeroCopyInfo.HasActivity(1012)) return 0;
  }
  if (dwTypeID == m_dwHoverTypeID && dwID == m_dwHoverID) return 1;
  return dwTypeID == m_dwSelectType && dwID == m_dwSelectID ? 1 : 0;
}

// ---- the DirectInput mouse ----

int CVLMClient_Global::InitMouse() {
  ReleaseMouse();
  auto fail = [this](const wchar_t* pszText) {
    MessageBoxW(m_hWnd, pszText, pszText, MB_OK);
    ReleaseMouse();
    return 0;
  };
  if (FAILED(DirectInput8Create(m_hInstance, DIRECTINPUT_VERSION, IID_IDirectInput8W,
                                reinterpret_cast<void**>(&m_pDirectInput), nullptr))) {
    m_pDirectInput = nullptr;
    return fail(L"m_lpDI Failture");
  }
  if (FAILED(m_pDirectInput->CreateDevice(GUID_SysMouse, &m_pMouseDevice, nullptr))) {
    m_pMouseDevice = nullptr;
    return fail(L"m_Mouse Failture");
  }
  if (FAILED(m_pMouseDevice->SetDataFormat(&c_dfDIMouse))) return fail(L"SetDataFormat Failture");
  HWND top = m_hWnd;
  for (HWND parent = top != nullptr ? GetParent(top) : nullptr; parent != nullptr; parent = GetParent(parent)) {
    top = parent;
  }
  if (FAILED(m_pMouseDevice->SetCooperativeLevel(top, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND))) {
    return fail(L"SetCooperativeLevel Failture");
  }
  DIPROPDWORD size{};
  size.diph.dwSize = sizeof(DIPROPDWORD);
  size.diph.dwHeaderSize = sizeof(DIPROPHEADER);
  size.diph.dwObj = 0;
  size.diph.dwHow = DIPH_DEVICE;
  size.dwData = kMouseRecords;
  if (FAILED(m_pMouseDevice->SetProperty(DIPROP_BUFFERSIZE, &size.diph))) return fail(L"SetProperty Failture");
  const HRESULT hr = m_pMouseDevice->Acquire();
  // The window is shown at the end of start-up: until it has the focus a foreground device
  // waits, and the first read acquires it.
  if (FAILED(hr) && hr != DIERR_OTHERAPPHASPRIO) {
    MessageBoxW(m_hWnd, L"Get access to mouse failture", L"Get access to mouse failture", MB_OK);
    return 0;
  }
  return 1;
}

void CVLMClient_Global::ReleaseMouse() {
  if (m_pMouseDevice != nullptr) {
    m_pMouseDevice->Unacquire();
    m_pMouseDevice->Release();
    m_pMouseDevice = nullptr;
  }
  if (m_pDirectInput != nullptr) {
    m_pDirectInput->Release();
    m_pDirectInput = nullptr;
  }
}

int CVLMClient_Global::ProcessMouse() {
  if (m_pMouseDevice == nullptr) return 0;
  static DIDEVICEOBJECTDATA s_Records[kMouseRecords];
  DWORD count = 0;
  bool read = false;
  for (int attempt = 0; attempt < kMouseReads; ++attempt) {
    std::memset(s_Records, 0, sizeof s_Records);
    count = kMouseRecords;
    if (m_pMouseDevice->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), s_Records, &count, 0) == DI_OK) {
      read = true;
      break;
    }
    // Lost, not acquired yet, or records dropped (the buffer overflowed): acquire and read
    // again.
    if (FAILED(m_pMouseDevice->Acquire())) return 0;
  }
  if (!read) return 0;
  if (count > kMouseRecords) count = kMouseRecords;
  for (DWORD i = 0; i < count; ++i) {
    const LONG delta = static_cast<LONG>(s_Records[i].dwData);
    if (s_Records[i].dwOfs == DIMOFS_X) {
      m_Camera.Rotate(delta, 0);
    } else if (s_Records[i].dwOfs == DIMOFS_Y) {
      m_Camera.Rotate(0, delta);
    }
  }
  return 1;
}
