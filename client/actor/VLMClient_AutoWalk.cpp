// The hero's automatic walk: the link language, the legs over the transport areas and the
// arrival actions.
#include "VLMClient_AutoWalk.h"

#include <cmath>

#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_LoadingMap.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_NPC.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_MapNPCMgr.h"
#include "VLMCommon_Table_MapTransportAreaMgr.h"
#include "VLMCommon_Table_Task.h"
#include "VLMCommon_Table_TaskMgr.h"
#include "VLMCommon_Table_TaskStep.h"
#include "shellapi.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_ChuangGuan.h"
#include "VLMClient_GUI_SceneEffect.h"

namespace {

// A coordinate of a link the walk may aim at: finite and of a size a map can have.
constexpr float kCoordinateLimit = 1.0e6f;
// NaN fails here too, which matters because it would make later distance comparisons false. Text
// that is no number converts to 0 and passes.
bool IsPlace(float f) { return std::isfinite(f) && std::fabs(f) <= kCoordinateLimit; }

// A missing token reads as the shared empty string, so callers can ask for tokens past the end
// without checking the count. The reference into the vector lives only as long as the tokens do.
const std::wstring& Token(const std::vector<std::wstring>& tokens, size_t i) {
  static const std::wstring s_Empty;
  return i < tokens.size() ? tokens[i] : s_Empty;
}
// A missing or non-numeric token gives 0; a negative number wraps to a large DWORD.
DWORD Number(const std::vector<std::wstring>& tokens, size_t i) {
  return static_cast<DWORD>(_wtoi(Token(tokens, i).c_str()));
}
float Real(const std::vector<std::wstring>& tokens, size_t i) {
  return static_cast<float>(_wtof(Token(tokens, i).c_str()));
}

// Height is left out because the walk's targets are built with y = 0, while the hero's own y may
// follow the terrain.
float Horizontal(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

D3DXVECTOR3 Centre(const CVLMCommon_Table_MapTransportArea* pArea) {
  return D3DXVECTOR3((pArea->m_fX1 + pArea->m_fX2) / 2.0f, 0.0f, (pArea->m_fZ1 + pArea->m_fZ2) / 2.0f);
}

DWORD CurrentMap() { return g_Global.m_Map.m_dwMapTypeID; }

CVLMClient_GUI_SceneEffect* SceneEffect() { return g_Global.m_GUI_Mgr.m_Chain.m_pSceneEffect; }

}  // namespace

// Touches only the walk's own fields, so the constructor can call it before any hero or window
// exists. It does not halt a hero already moving.
void CVLMClient_AutoWalk::Reset() {
  m_byState = STATE_IDLE;
  m_Route.clear();
  m_pCurArea = nullptr;
  m_dwTargetMap = 0;
  m_vTargetPos = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_dwTargetNpcType = 0;
  m_dwItemType = 0;
}

void CVLMClient_AutoWalk::Stop() {
  Reset();
  if (CVLMClient_Hero* pHero = g_Global.m_pHero) pHero->ClearDestination();
  if (CVLMClient_GUI_SceneEffect* pWnd = SceneEffect()) pWnd->StopWalkEffect();
}

void CVLMClient_AutoWalk::Truncate(float& fValue) {
  // The coordinates a walk is given are held to map sizes, so that the product fits.
  if (!IsPlace(fValue)) return;
  // The cast drops everything after the second decimal: 12.349 becomes 1234, then 12.34, and
  // -1.239 becomes -1.23. At the limit of 1,000,000 the product is 100,000,000, which an int
  // holds.
  fValue = static_cast<float>(static_cast<int>(fValue * 100.0f)) / 100.0f;
}

void CVLMClient_AutoWalk::ResolveCopyMapID(DWORD& dwMap) {
  if (dwMap != msc_dwGuildHouseMap) return;
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  const DWORD dwGrade = pHero->m_Guild.GetGuildGrade(pHero->m_strGuildName);
  // Grade 2 gives 20038. With any other grade the map number stays as it was.
  if (dwGrade >= 1 && dwGrade <= 3) dwMap = 20036 + dwGrade;
}

void CVLMClient_AutoWalk::FindFreeSpot(D3DXVECTOR3* pPos, float x, float z) {
  if (pPos == nullptr) return;
  Truncate(x);
  Truncate(z);
  // For a spawn point at (10, 20) the spots tried are (9, 19), (9, 21), (11, 19) and (11, 21), in
  // that order, each about 1.41 away from it.
  static const float kSteps[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}};
  for (const auto& step : kSteps) {
    *pPos = D3DXVECTOR3(x + step[0], 0.0f, z + step[1]);
    if (!g_Global.m_Map.m_NavigationFinding.IsInBarrier(pPos->x, pPos->z)) return;
  }
}

std::vector<std::wstring> CVLMClient_AutoWalk::Split(const std::wstring& strLink, wchar_t cSeparator) {
  std::vector<std::wstring> tokens;
  size_t start = 0;
  // Equality is allowed so that an empty string or a trailing separator takes one harmless last
  // turn; start then moves past the size and ends the loop. Dropped empty tokens shift the later
  // ones down: "Mapx10xx5" gives Map, 10, 5.
  while (start <= strLink.size()) {
    size_t end = strLink.find(cSeparator, start);
    if (end == std::wstring::npos) end = strLink.size();
    if (end > start) tokens.push_back(strLink.substr(start, end - start));
    start = end + 1;
  }
  return tokens;
}

void CVLMClient_AutoWalk::DoLink(const std::wstring& strLink) { DoLink(strLink, 0); }

void CVLMClient_AutoWalk::DoLink(const std::wstring& strLink, int nDepth) {
  // The outermost link has depth 0, so depths 0 to 4 run and a link at depth 5 is ignored.
  if (nDepth > msc_nMaxLinkDepth) return;
  const std::vector<std::wstring> tokens = Split(strLink, L'x');
  const std::wstring& kind = Token(tokens, 0);
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (kind == L"Map") {
    DoWalkLink(tokens, 1, 0);
  } else if (kind == L"AutoPick") {
    // In "AutoPickx7x10x20102" the 7 goes to Arm and the walk's map is token 2. The collection's
    // state lies outside the walk, so the Reset in DoWalkLink does not undo it.
    if (pHero != nullptr) pHero->m_AutoCollection.Arm(Number(tokens, 1));
    DoWalkLink(tokens, 2, 1);
  } else if (kind == L"Transfer") {
    DoTransfer(Number(tokens, 1));
  } else if (kind == L"DiceTask") {
    CVLMClient_GUI_ChuangGuan::Open();
  } else if (kind == L"WebSite") {
    DoWebSite(Number(tokens, 1));
  } else if (kind == L"CopyMap") {
    DWORD dwCopy = Number(tokens, 1);
    ResolveCopyMapID(dwCopy);
    // The two links are what follows the copy map's token, joined again: the link never
    // contains itself, whatever the text around its tokens was.
    std::wstring strRest;
    for (size_t i = 2; i < tokens.size(); ++i) {
      if (i > 2) strRest += L'x';
      strRest += tokens[i];
    }
    const std::vector<std::wstring> parts = Split(strRest, L'#');
    // The first link is for a hero already on the copy map, the second for one elsewhere.
    // "CopyMapx20005xMapx20005x20102#Mapx1x20102" walks to 20102 directly on map 20005, and from
    // other maps goes to 20102 on map 1. The number compared is the resolved one, so a guild-house
    // link matches the real map.
    if (dwCopy == CurrentMap()) {
      if (!parts.empty()) DoLink(parts[0], nDepth + 1);
    } else if (parts.size() >= 2) {
      DoLink(parts[1], nDepth + 1);
    } else {
      ShowNoticeText(L"寻路数据出错！", 0);
    }
  }
}

void CVLMClient_AutoWalk::DoWalkLink(const std::vector<std::wstring>& tokens, size_t i, int bKeepCollect) {
  // The old walk is dropped before the new link is checked, so a link that is turned down below
  // leaves the state idle.
  Reset();
  DWORD dwMap = Number(tokens, i);
  ResolveCopyMapID(dwMap);
  ++i;
  DWORD dwNpcType = 0;
  DWORD dwItemType = 0;
  D3DXVECTOR3 pos(0.0f, 0.0f, 0.0f);
  // In "Mapx10xPosx12.5x30x301001", i is now 2: the coordinates are tokens 3 and 4, and the
  // optional item type is token 5.
  if (Token(tokens, i) == L"Pos") {
    pos.x = Real(tokens, i + 1);
    pos.z = Real(tokens, i + 2);
    if (i + 3 < tokens.size()) dwItemType = Number(tokens, i + 3);
    if (!IsPlace(pos.x) || !IsPlace(pos.z)) return;
  } else {
    const DWORD dwNpc = Number(tokens, i);
    const CVLMCommon_Table_MapNPC* pRow = CVLMCommon::m_TableMapNPCMgr.QueryRandom(dwMap, dwNpc);
    if (pRow == nullptr) {
      ShowNotice(2002);
      return;
    }
    FindFreeSpot(&pos, pRow->m_fX, pRow->m_fZ);
    // The special task gets the exact spawn point, while the walk itself aims at the free spot
    // beside it.
    g_Global.m_SpecialTask.SetTargetPos(D3DXVECTOR3(pRow->m_fX, 0.0f, pRow->m_fZ));
    const BYTE bySubSort = CVLMCommon_Animal::SubSort(dwNpc);
    // Only these two sub-sorts have an arrival action in Arrive; for others the type stays 0 and
    // the walk simply ends there.
    if (CVLMCommon_Animal::Sort(dwNpc) == CVLMCommon_Animal::SORT_NPC && (bySubSort == 1 || bySubSort == 2)) {
      dwNpcType = dwNpc;
    }
  }
  // Must be stored here, because WalkTo does not set it and gets no position for a route over
  // several maps. Process reads it for the final leg and the arrival test.
  m_vTargetPos = pos;
  if (dwMap == CurrentMap()) {
    WalkTo(dwMap, &pos, dwNpcType, dwItemType, bKeepCollect);
  } else if (CVLMCommon::m_TableMapTransportAreaMgr.PathFinding(CurrentMap(), dwMap, m_Route) != 0) {
    WalkTo(dwMap, nullptr, dwNpcType, dwItemType, bKeepCollect);
  } else {
    ShowNotice(1539);
  }
}

int CVLMClient_AutoWalk::WalkTo(DWORD dwMap, const D3DXVECTOR3* pPos, DWORD dwNpcType, DWORD dwItemType,
                                int bKeepCollect) {
  if (pPos == nullptr && m_Route.empty()) return 0;
  // Without a hero nothing walks (a link may arrive before the world is set up).
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) {
    m_Route.clear();
    return 0;
  }
  m_dwTargetMap = dwMap;
  m_dwTargetNpcType = dwNpcType;
  m_dwItemType = dwItemType;
  D3DXVECTOR3 leg = pPos != nullptr ? *pPos : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  // A route takes precedence over pPos. The area being walked to moves into m_pCurArea, so m_Route
  // holds only the areas still to come.
  if (!m_Route.empty()) {
    m_pCurArea = m_Route.front();
    m_Route.pop_front();
    leg = Centre(m_pCurArea);
  }
  const int nResult = pHero->MoveTo(leg, 1, bKeepCollect);
  // Set whatever MoveTo returned. If the hero has no path, the next Process decides from his
  // position whether he waits in an area, has arrived or must stop.
  m_byState = STATE_WALKING;
  return nResult;
}

// Needs a hero, which Process has already checked, and must run before Stop, which clears the NPC
// and item types read here.
void CVLMClient_AutoWalk::Arrive() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (m_dwTargetNpcType != 0) {
    const BYTE bySubSort = CVLMCommon_Animal::SubSort(m_dwTargetNpcType);
    if (bySubSort == 2) {
      if (CVLMClient_NPC* pNpc = g_Global.FindNPCByType(m_dwTargetNpcType)) pHero->Follow(pNpc->GetTypeID(), pNpc->m_dwID, 0);
    } else if (bySubSort == 1) {
      pHero->m_AutoFight.Start();
    }
  }
  // The prompt appears only if the bag really holds the item, since the type is just a number from
  // the link.
  if (m_dwItemType != 0 && pHero->m_Bag.FindItemByType(m_dwItemType) != nullptr) {
    if (CVLMClient_GUI_Base* pBase = g_Global.m_GUI_Mgr.m_Chain.m_pBase) pBase->ShowUsePrompt(m_dwItemType);
  }
  if (pHero->m_AutoCollection.m_dwState == CVLMClient_AutoCollection::STATE_ARMED) {
    pHero->m_AutoCollection.m_dwState = CVLMClient_AutoCollection::STATE_SEEKING;
    if (CVLMClient_GUI_SceneEffect* pWnd = SceneEffect()) pWnd->StartCollectEffect();
  }
}

void CVLMClient_AutoWalk::Process(double dt) {
  (void)dt;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  const DWORD dwMap = CurrentMap();
  const D3DXVECTOR3 pos = pHero->GetPos();
  if (m_byState == STATE_WALKING) {
    // State 9 holds the walk as well: the actor's step in CVLMClient_Core_Animal leaves it for
    // standing once m_bMounted is set, so a hero without a path there is not taken for one who has
    // finished.
    if (pHero->HasPathToWalk() || static_cast<DWORD>(pHero->m_eState) == 9) return;
    // This pointer still names the last area during the final leg. Once the hero is on the area's
    // destination map and away from its arrival point, neither test holds and the arrival check
    // below decides.
    if (const CVLMCommon_Table_MapTransportArea* pArea = m_pCurArea) {
      if (pArea->m_dwMapTypeID == dwMap) {
        // The server switches the map while the hero stands in the area.
        if (pos.x >= pArea->m_fX1 && pos.x <= pArea->m_fX2 && pos.z >= pArea->m_fZ1 && pos.z <= pArea->m_fZ2) return;
      } else if (pArea->m_dwToMapTypeID == dwMap && std::fabs(pos.x - pArea->m_fToX) <= msc_fArrivalTolerance &&
                 std::fabs(pos.z - pArea->m_fToZ) <= msc_fArrivalTolerance) {
        // The switch put the hero at the area's arrival point (the server's place may differ
        // from the table's by rounding).
        m_byState = STATE_NEXTLEG;
        return;
      }
    }
    // Areas left in the route mean the hero stopped short, so the walk ends without arrival
    // actions.
    if (pHero->CanMove() != 0 && m_Route.empty() && Horizontal(pos, m_vTargetPos) < msc_fArriveDistance) Arrive();
    Stop();
    return;
  }
  if (m_byState != STATE_NEXTLEG) return;
  // The loading screen is up from its start to the end of its fade-out.
  if (const CVLMClient_GUI_LoadingMap* pLoading = g_Global.m_GUI_Mgr.m_ModalChain.m_pLoadingMap) {
    // The state stays STATE_NEXTLEG, so the next leg is tried again each frame until loading is
    // idle.
    if (pLoading->m_nLoadState != CVLMClient_GUI_LoadingMap::S_IDLE) return;
  }
  // Worked out afresh, because the flag given to WalkTo is not kept between legs.
  const int bKeepCollect = pHero->m_AutoCollection.m_dwState == CVLMClient_AutoCollection::STATE_ARMED ? 1 : 0;
  if (!m_Route.empty()) {
    CVLMCommon_Table_MapTransportArea* pArea = m_Route.front();
    // The next area must start on the map the hero is now on. It leaves the route only once MoveTo
    // accepts the leg; otherwise the whole walk is dropped.
    if (pArea->m_dwMapTypeID == dwMap && pHero->MoveTo(Centre(pArea), 1, bKeepCollect) != 0) {
      m_pCurArea = pArea;
      m_Route.pop_front();
      m_byState = STATE_WALKING;
    } else {
      Stop();
    }
    return;
  }
  if (Horizontal(pos, m_vTargetPos) > msc_fArriveDistance && pHero->MoveTo(m_vTargetPos, 1, bKeepCollect) != 0) {
    m_byState = STATE_WALKING;
    return;
  }
  Stop();
}

// Asks the server for a teleport to the quest's current goal. The checks run in order and each
// later one is skipped once bAllowed is 0, so the shop window and the waiting tip do not both
// appear.
void CVLMClient_AutoWalk::DoTransfer(DWORD dwQuest) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  const CVLMClient_TaskMgr::CTask* pTask = pHero->m_TaskMgr.GetTask(dwQuest);
  if (pTask == nullptr) return;
  const CVLMCommon_Table_Task* pRow = CVLMCommon::m_TableTaskMgr.Query(dwQuest);
  const CVLMCommon_Table_TaskStep* pStep = pRow != nullptr ? pRow->Step(pTask->m_dwStep) : nullptr;
  // The step index and the state come from the server: out of range, there is no goal.
  if (pStep == nullptr || pTask->m_byState >= CVLMCommon_Table_TaskStep::msc_dwStates) return;
  if (pStep->m_States[pTask->m_byState].m_dwB == 0) return;
  int bAllowed = 1;
  const CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  const BYTE byVIP = pHero->GetVIPLevel();
  // The level is tested before it indexes the table; from level 6 on the free allowance is 0.
  const DWORD dwFree = byVIP < 6 ? config.m_dwPathLinkVIP[byVIP] : 0;
  // With an allowance of 3, the transfer is free while fewer than 3 are used; at 3 the bag must
  // hold the item. Its presence is only checked here, and nothing is removed.
  if (dwFree <= pHero->m_dwPathLinkTransfers) {
    const DWORD dwItem = config.m_dwWhereNeedItem[6];
    if (pHero->m_Bag.FindItemByType(dwItem) == nullptr) {
      bAllowed = 0;
      if (CVLMClient_GUI_BuyRMBShopItem* pShop = g_Global.m_GUI_Mgr.m_ModalChain.m_pBuyRMBShopItem) pShop->Open(1, dwQuest, 0);
    }
  }
  if (bAllowed != 0) bAllowed = pHero->CanTeleport();
  if (bAllowed != 0 && pHero->m_TaskMgr.m_dTransferTime < 2.0) {
    bAllowed = 0;
    g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(ClientText(7703), L"ffff0000", 0, 0);
  }
  // Asked last, so the lock check runs only for a transfer that passed everything else.
  if (bAllowed != 0 && g_Global.m_PWD2.CheckLock() != 0) {
    CVLMCommon_Msg_C2G_AutoWalkTransfer msg;
    msg.Fill(dwQuest, static_cast<BYTE>(pTask->m_dwStep), pTask->m_byState);
    g_Global.Send(&msg);
  }
}

// The link carries only a row number; the address opened comes from the client's table, not from
// the link's text.
void CVLMClient_AutoWalk::DoWebSite(DWORD dwTextID) {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  // Only web pages: a text of the table never names a file or a program to start.
  if (pRow == nullptr || !IsWebPageText(pRow->m_wstrText)) return;
  ShellExecuteW(g_Global.m_hWnd, L"open", pRow->m_wstrText.c_str(), L"", L"", SW_SHOW);
}
