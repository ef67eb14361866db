// Items lying on the map.
#include "VLMClient_MapItem.h"

#include <climits>

#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_Animal.h"
#include "VLMClient_Global.h"
#include "VLMClient_Item.h"
#include "VLMClient_Zuoqi.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

const float kDir = D3DX_PI;  // 180 degrees
// Key into m_TableGUIEffectRes; that row's model becomes the glow.
const int kGlowEffect = 1;

}  // namespace

int CVLMClient_MapItem::ms_bShowNames = 0;

// State 0 lets Process run before any SetBoardState, and the null m_pObj is what lets Create go
// ahead.
CVLMClient_MapItem::CVLMClient_MapItem()
    : m_pItemRes(nullptr),
      m_vPos(0.0f, 0.0f, 0.0f),
      m_pObj(nullptr),
      m_dGlowTime(0.0),
      m_pGlow(nullptr),
      m_byState(0),
      m_byQuality(0),
      m_fPickScale(msc_fPickScale),
      m_bInChain(false) {}

// Release leaves m_pObj alone, so the model is freed here.
CVLMClient_MapItem::~CVLMClient_MapItem() {
  Release();
  CVLMClient_Core_Animal::DeleteObj(m_pObj);
  m_pObj = nullptr;
}

void CVLMClient_MapItem::Release() {
  // The chain was handed the address of a member, so the board must leave it before the item dies;
  // the flag makes a second Release skip the removal.
  if (m_bInChain) {
    g_Global.m_GUI_Mgr.m_SceneChain.RemoveBoard(m_Board.m_dwID);
    m_bInChain = false;
  }
  m_dGlowTime = 0.0;
  CVLMClient_Core_Animal::DeleteObj(m_pGlow);
  m_pGlow = nullptr;
}

bool CVLMClient_MapItem::Create(DWORD dwTypeID, DWORD dwID, BYTE byQuality, BYTE byCount, BYTE byBind, float x,
                                float z) {
  // Release does not clear m_pObj, so a released item with a model still refuses a second Create.
  if (m_pObj != nullptr) return false;  // made once
  const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  if (pRow == nullptr) return false;
  const DWORD dwResID = CVLMCommon_Item::Sort(dwTypeID) == CVLMCommon_Item::SORT_ZUOQI ? GetZuoQiResID(dwTypeID, 0)
                                                                                       : pRow->m_dwResID;
  const CVLMClient_Table_ItemRes* pRes = g_Global.m_TableItemResMgr.Query(static_cast<int>(dwResID));
  if (pRes == nullptr) return false;
  // Members are written only after both lookups succeed, so a false return leaves the item as it
  // was.
  m_dwTypeID = dwTypeID;
  m_dwID = dwID;
  m_byCount = byCount;
  m_byQuality = byQuality;
  m_byBind = byBind;
  m_pTableItem = const_cast<CVLMCommon_Table_Item*>(pRow);
  m_vPos = D3DXVECTOR3(x, g_Global.m_Map.GetGroundHeight(x, z), z);
  m_strName = pRow->m_wstrName;
  m_pItemRes = pRes;
  m_pObj = CVLMClient_Core_Animal::NewObj();
  if (m_pObj != nullptr) {
    m_pObj->Create(pRes->m_wstrGround.c_str(), pRes->m_wstrGround.c_str(), 1);
    m_pObj->SetScale(pRes->m_fGroundScale);
  }
  g_Global.m_GUI_Mgr.m_SceneChain.PushBoard(&m_Board, 1);
  m_bInChain = true;
  // Zero in the row keeps the constructor's 1.25; a row value of 2.0 replaces it.
  if (pRes->m_fGroundValue != 0.0f) m_fPickScale = pRes->m_fGroundValue;
  return true;
}

// Only stores the state and refills the board; the glow model follows in the next Process. A
// change of ms_bShowNames reaches this board only when this is called again.
void CVLMClient_MapItem::SetBoardState(BYTE byState) {
  m_byState = byState;
  m_Board.SetMapItem(m_strName, GetQualityColor(m_byQuality), m_byCount, byState, ms_bShowNames, m_dwID);
}

bool CVLMClient_MapItem::Process(double dt, float* pDistance) {
  const float y = g_Global.m_Map.GetGroundHeight(m_vPos.x, m_vPos.z);
  m_vPos.y = y;
  // The row's value is an offset above the ground: ground 3.0 and value 1.5 put the board at 4.5.
  m_Board.m_fHeight = y + (m_pItemRes != nullptr ? m_pItemRes->m_fValue12 : 0.0f);
  m_Board.m_fAnchor[0] = m_vPos.x;
  m_Board.m_fAnchor[1] = m_Board.m_fHeight;
  m_Board.m_fAnchor[2] = m_vPos.z;
  if (m_pObj != nullptr) {
    m_pObj->SetPos(m_vPos.x, m_vPos.y, m_vPos.z);
    m_pObj->SetDir(kDir);
  }
  switch (m_byState) {
    case 0:
      // Runs every frame in state 0, mostly on a null pointer; zeroing the clock makes the next
      // glow start from its beginning.
      CVLMClient_Core_Animal::DeleteObj(m_pGlow);
      m_pGlow = nullptr;
      m_dGlowTime = 0.0;
      break;
    case 1: {
      // Made on the first glowing frame; while the row or the object is unavailable, the pointer
      // stays null and each frame tries again.
      if (m_pGlow == nullptr) {
        if (const auto* pEffect = g_Global.m_TableGUIEffectRes.Query(kGlowEffect)) {
          m_pGlow = CVLMClient_Core_Animal::NewObj();
          if (m_pGlow != nullptr) m_pGlow->Create(pEffect->m_wstrModel.c_str(), pEffect->m_wstrModel.c_str(), 1);
        }
      }
      if (m_pGlow != nullptr) {
        m_pGlow->SetPos(m_vPos.x, m_vPos.y, m_vPos.z);
        m_pGlow->SetDir(kDir);
        m_pGlow->SetAlignMode(0);
        m_pGlow->SetNormal(D3DXVECTOR3(0.0f, 1.0f, 0.0f));
        // Takes the summed clock, not dt as the model does below: with dt 0.02 the frames get 0.0,
        // 0.02, 0.04.
        m_pGlow->Process(m_dGlowTime, INT_MAX, INT_MAX);  // the whole range
      }
      m_dGlowTime += dt;
      break;
    }
    default:
      // *pDistance stays unwritten on this path.
      return false;
  }
  if (m_pObj == nullptr) return false;
  m_pObj->Process(dt, m_pItemRes != nullptr ? m_pItemRes->m_nValue13 : 0, m_pItemRes != nullptr ? m_pItemRes->m_nValue14 : 0);
  float fDistance = 0.0f;
  // Tested after SetPos and Process, so the pick matches this frame's placement.
  const int bHit = m_pObj->HitTest(&fDistance, m_fPickScale);
  if (pDistance != nullptr) *pDistance = fDistance;
  return bHit != 0;
}

bool CVLMClient_MapItem::HitTestRay(float* pDistance) {
  // Same conditions under which Process gives up, but nothing is moved or animated here.
  if (m_byState >= 2 || m_pObj == nullptr) return false;
  float fDistance = 0.0f;
  const int bHit = m_pObj->HitTest(&fDistance, m_fPickScale);
  if (pDistance != nullptr) *pDistance = fDistance;
  return bHit != 0;
}

// Does not look at m_byState; whichever models exist are drawn.
void CVLMClient_MapItem::Draw() {
  if (m_pGlow != nullptr) m_pGlow->Draw();
  if (m_pObj != nullptr) m_pObj->Draw();
}
