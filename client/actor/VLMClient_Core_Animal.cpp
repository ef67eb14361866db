#include "VLMClient_Core_Animal.h"

#include <boost/any.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Global.h"
#include "VLMClient_Skill_Play.h"
#include "VLMCommon.h"
#include "VLMCommon_MapHeight.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMClient_GUI_Booth.h"

void CVLMClient_Core_Animal::CStatusBits::Set(DWORD dwBit) {
  if (dwBit >= 0xFFFFFFE0u) return;  // its block would take the bit count past 32 bits
  if (dwBit >= m_dwCount) {
    m_dwCount = (dwBit / 32 + 1) * 32;
    m_vecBlocks.resize(m_dwCount / 32, 0u);
  }
  m_vecBlocks[dwBit / 32] |= 1u << (dwBit % 32);
  m_dwFirst = m_vecBlocks[0];
}

void CVLMClient_Core_Animal::CStatusBits::Clear(DWORD dwBit) {
  if (dwBit < m_dwCount) m_vecBlocks[dwBit / 32] &= ~(1u << (dwBit % 32));
  m_dwFirst = m_vecBlocks[0];
}

// ResetPlainFields sets every model slot and play pointer (none is freed there); the members
// ResetFields sets besides are constructed as it leaves them.
CVLMClient_Core_Animal::CVLMClient_Core_Animal() { ResetPlainFields(); }

namespace {

// Frees every model of the actor and, with bMount, its mount's, leaving the slots as they
// are: the destructor's part of ReleaseModels (the members go with the object). The
// destructor leaves the mount to its own destructor, which releases it next (nothing
// between the two frees or parks a model).
void FreeModels(CVLMClient_Core_Animal& a, bool bMount) {
  // Most slots are empty: they are tested here, not in a call each.
  auto free = [](CVLMClient_Core_3DObj* pObj) {
    if (pObj != nullptr) CVLMClient_Core_Animal::DeleteObj(pObj);
  };
  // The slots in use are those of the bits (m_dwModelSlots follows every slot write): a
  // slot's part, then its grade effect, slot by slot, as the slots are laid out.
  const DWORD bits = a.m_dwModelSlots;
  constexpr DWORD kEffects = CVLMClient_Core_Animal::msc_dwEffectBits;
  for (DWORD used = (bits | bits >> kEffects) & ((1u << kEffects) - 1); used != 0; used &= used - 1) {
    const DWORD i = static_cast<DWORD>(__builtin_ctz(used));
    if ((bits & (1u << i)) != 0) CVLMClient_Core_Animal::DeleteObj(a.m_pPart[i]);
    if ((bits & (1u << (i + kEffects))) != 0) CVLMClient_Core_Animal::DeleteObj(a.m_pPartEffect[i]);
  }
  free(a.m_pBooth);
  free(a.m_pTransform);
  free(a.m_pFashion);
  if (a.m_pFashionEffect != nullptr) CVLMClient_Core_Animal::DeletePlay(a.m_pFashionEffect);
  if (a.m_pGrade10Effect != nullptr) CVLMClient_Core_Animal::DeletePlay(a.m_pGrade10Effect);
  if (a.m_pGrade12Effect != nullptr) CVLMClient_Core_Animal::DeletePlay(a.m_pGrade12Effect);
  free(a.m_pWing);
  free(a.m_pWing2);
  free(a.m_pGroundMark);
  free(a.m_pMark);
  if (bMount) a.m_Zuoqi.Release();
}

}  // namespace

CVLMClient_Core_Animal::~CVLMClient_Core_Animal() { FreeModels(*this, false); }

void CVLMClient_Core_Animal::ResetFields() {
  m_StatusBits.Reset();
  m_strName.clear();
  m_SkillParam = CVLMClient_Skill_PlayParam();
  m_vecHits.clear();
  ResetPlainFields();
}

void CVLMClient_Core_Animal::ResetPlainFields() {
  m_dwTypeID = 0;
  m_wLevel = 0;
  m_dwActionFirst = m_dwActionLast = 0;
  m_dStateTime = m_dTotalTime = 0.0;
  m_dIdleLimit = 15.0;
  m_dIdleThreshold = 0.0;
  m_bShow[0] = m_bShow[1] = 1;
  m_bShowLeftWeapon = m_bShowWeapons = 1;
  m_dwAnimation = 0;
  // Array by array, each a few wide stores (null pointers are all zero bits here).
  std::memset(static_cast<void*>(m_pPart.m_p), 0, sizeof m_pPart.m_p);
  std::memset(static_cast<void*>(m_pPartEffect.m_p), 0, sizeof m_pPartEffect.m_p);
  std::memset(m_dwPartGrade, 0, sizeof m_dwPartGrade);
  m_dwModelSlots = 0;
  m_fScale = 1.0f;
  m_fPickScale = -1.0f;
  m_pBooth = nullptr;
  m_bMounted = 0;
  m_fDirOffset = 0.0f;
  m_fDisplayDir = 0.0f;
  m_pCurPlay = nullptr;
  m_dwAlignMode = 0;
  m_fSpeedRate = 1.0f;
  m_vModelOffset = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_bPreview = m_bBus = m_dwBusID = m_dwSeat = m_bLinked = m_dwLinkedID = m_bInView = 0;
  m_dwTransformState = m_dwTransformResID = m_dwTransformFirst = m_dwTransformLast = m_dwTransformAlign = 0;
  m_fTransformPickScale = -1.0f;
  m_fTransformDirOffset = 0.0f;
  m_pTransform = nullptr;
  m_bKeepHeight = 0;
  m_pFashion = nullptr;
  m_pFashionEffect = nullptr;
  m_bGrade10Set = m_bGrade12Set = 0;
  m_pGrade10Effect = m_pGrade12Effect = nullptr;
  m_bShowWing = 0;
  m_pWing = m_pWing2 = nullptr;
  m_bShowGroundMark = m_bShowMark = 0;
  m_pGroundMark = m_pMark = nullptr;
}

bool CVLMClient_Core_Animal::SetState(STATE eState) {
  if (!CVLMCommon_Animal::SetState(eState)) return false;
  m_dStateTime = 0.0;
  return true;
}

namespace {

// The map's grid as the actors' height read last found it (window thread only): the
// description's fields and the heights' size it was worked out from (the key), and what
// follows from them. Each read compares the key, which costs fewer operations than fitting
// the description to its heights and testing the cell size, and works it out again on any
// difference: another map, new heights, a description written in place. The key is the
// description's first six fields as they lie in it (the cell size's bits, the columns, the
// rows, the width, the height, the vertex columns: the width and height only make a change
// of them count as a change) and the heights' length in bytes, compared a word at a time.
constexpr size_t kKeyWords = 3;
static_assert(offsetof(CVLMCommon_MapInfo, m_nGridCol) == offsetof(CVLMCommon_MapInfo, m_fGridSize) + 4 &&
                  offsetof(CVLMCommon_MapInfo, m_nGridRow) == offsetof(CVLMCommon_MapInfo, m_fGridSize) + 8 &&
                  offsetof(CVLMCommon_MapInfo, m_nVertexCol) == offsetof(CVLMCommon_MapInfo, m_fGridSize) + 20,
              "the grid's key reads the description's first six fields in one piece");
// A description that does not fit its heights is kept as a grid of no cells (every cell
// index is off it) and a reciprocal of 0 (so that no cell index is worked out by dividing).
struct HeightGrid {
  uint64_t qKey[kKeyWords];
  uint64_t qBytes;  // the heights' length in bytes
  uint32_t dwCols, dwRows;  // 0 for a description that does not fit
  int32_t nVertexCols;
  bool bPow2;  // true for a description that does not fit
  float fInv;
};
HeightGrid s_Grid = {{0, 0, 0}, 0, 0, 0, 0, true, 0.0f};  // an empty description without heights: no fit

inline uint64_t KeyWord(const CVLMCommon_MapInfo& info, size_t k) {
  uint64_t q;
  std::memcpy(&q, reinterpret_cast<const char*>(&info) + offsetof(CVLMCommon_MapInfo, m_fGridSize) + k * sizeof q, sizeof q);
  return q;
}

__attribute__((noinline)) void DescribeGrid(const CVLMCommon_MapInfo& info, const std::vector<float>& heights) {
  for (size_t k = 0; k < kKeyWords; ++k) s_Grid.qKey[k] = KeyWord(info, k);
  s_Grid.qBytes = heights.size() * sizeof(float);
  const bool fits = VLMCommon_MapHeight::Fits(info, heights);
  s_Grid.dwCols = fits ? static_cast<uint32_t>(info.m_nGridCol) : 0u;
  s_Grid.dwRows = fits ? static_cast<uint32_t>(info.m_nGridRow) : 0u;
  s_Grid.nVertexCols = info.m_nVertexCol;
  s_Grid.bPow2 = !fits || VLMCommon_MapHeight::IsPowerOfTwo(info.m_fGridSize);
  s_Grid.fInv = fits ? 1.0f / info.m_fGridSize : 0.0f;  // a cell size > 0 when it fits
}

// VLMCommon_MapHeight::SceneYOnGrid on the cell size g (pow2: a power of two, with its
// reciprocal inv) of the map's grid: the same operations on the same values.
inline __attribute__((always_inline)) bool OnGrid(const float* pHeights, float x, float z, float g, float inv, bool pow2, float* pY) {
  const int32_t i = _mm_cvttss_si32(_mm_set_ss(pow2 ? x * inv : x / g));
  const int32_t j = _mm_cvttss_si32(_mm_set_ss(pow2 ? z * inv : z / g));
  if (static_cast<uint32_t>(i) >= s_Grid.dwCols || static_cast<uint32_t>(j) >= s_Grid.dwRows) return false;
  *pY = VLMCommon_MapHeight::Blend(pHeights, s_Grid.nVertexCols, i, j, x - i * g, z - j * g, g, inv, pow2);
  return true;
}

// VLMCommon_MapHeight::SceneYOnGrid of the map, the description's fit and cell-size test
// taken from the grid's key when it is unchanged.
inline __attribute__((always_inline)) bool SceneYOnGrid(const CVLMClient_Map& map, float x, float z, float* pY) {
  const CVLMCommon_MapInfo& info = map.m_MapInfo;
  const std::vector<float>& heights = map.m_vecHeightMap;
  const float* pBegin = heights.data();
  const uint64_t bytes = static_cast<uint64_t>(reinterpret_cast<const char*>(pBegin + heights.size()) - reinterpret_cast<const char*>(pBegin));
  if (((KeyWord(info, 0) ^ s_Grid.qKey[0]) | (KeyWord(info, 1) ^ s_Grid.qKey[1]) | (KeyWord(info, 2) ^ s_Grid.qKey[2]) |
       (bytes ^ s_Grid.qBytes)) != 0)
    DescribeGrid(info, heights);
  const float g = info.m_fGridSize;
  if (__builtin_expect(s_Grid.bPow2, 1)) return OnGrid(pBegin, x, z, g, s_Grid.fInv, true, pY);
  return OnGrid(pBegin, x, z, g, s_Grid.fInv, false, pY);
}

}  // namespace

float CVLMClient_Core_Animal::SceneHeight(float x, float z, float fDefault) {
  CVLMClient_Map& map = g_Global.m_Map;
  // A point on the grid (finite, so the tests below would pass it) in one test per axis.
  float y;
  if (SceneYOnGrid(map, x, z, &y)) return y;
  if (!std::isfinite(x) || !std::isfinite(z)) return fDefault;
  if (map.m_vecHeightMap.empty()) return fDefault;  // no map scene loaded
  // The map's SceneY in line (CVLMClient_Map does not override it).
  return VLMCommon_MapHeight::SceneY(map.m_MapInfo, map.m_vecHeightMap, x, z);
}

void CVLMClient_Core_Animal::Force2Pos(D3DXVECTOR3* pPos) {
  if (pPos == nullptr) return;
  CVLMCommon_Animal::Force2Pos(pPos);
  D3DXVECTOR3& pos = m_Walker.m_vPos;
  pos.y = SceneHeight(pos.x, pos.z, pos.y);
}

void CVLMClient_Core_Animal::SetPos(const D3DXVECTOR3* pPos) {
  if (pPos == nullptr) return;
  m_Walker.SetPos(pPos);
  D3DXVECTOR3& pos = m_Walker.m_vPos;
  pos.y = SceneHeight(pos.x, pos.z, pos.y);
}

void CVLMClient_Core_Animal::SetDir(float fRadian) { m_Walker.m_fRadian = m_fDisplayDir = fRadian; }

void CVLMClient_Core_Animal::TurnTo(float fRadian) { m_Walker.m_fRadian = fRadian; }

int CVLMClient_Core_Animal::Create(DWORD dwTypeID, DWORD dwID) {
  if (m_bJustMade != 0) {
    m_bJustMade = 0;
  } else {
    ReleaseModels();
  }
  m_dwTypeID = dwTypeID;
  m_dwID = dwID;
  CVLMCommon_Animal::CancelFollow();
  SetState(STATE_STAND);
  m_fDisplayDir = m_Walker.m_fRadian;
  return 1;
}

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;
constexpr float kAngleTolerance = 0.0001f;

// The sign of the short turn from 'from' to 'to': +1 upward, -1 downward.
float TurnSign(float to, float from) {
  float sign = to < from ? -1.0f : 1.0f;
  if (std::fabs(to - from) > kPi) sign = -sign;
  return sign;
}

// An angle brought into [0, 2pi).
float WrapAngle(float a) {
  if (a >= kTwoPi || a < 0.0f) {
    a = std::fmod(a, kTwoPi);
    if (a < 0.0f) a += kTwoPi;
    if (a >= kTwoPi) a = 0.0f;
  }
  return a;
}

// Argument i of a queued command: a u32 (0 when missing or of another kind).
uint32_t CmdArg(const CVLMCommon_PathCmd_Cmd& cmd, uint32_t i) {
  if (i >= cmd.m_dwCount || i >= cmd.m_vecArgs.Size()) return 0;
  const boost::any& any = cmd.m_vecArgs.Data()[i];
  if (const uint32_t* p = boost::any_cast<uint32_t>(&any)) return *p;
  if (const float* f = boost::any_cast<float>(&any)) {
    uint32_t bits;
    std::memcpy(&bits, f, sizeof bits);
    return bits;
  }
  return 0;
}

// A position argument: the 32 bits of a float.
float CmdArgFloat(uint32_t dwBits) {
  float f;
  std::memcpy(&f, &dwBits, sizeof f);
  return f;
}

}  // namespace

// Column 20 of the skill table holds the cast time, column 25 the channel time.
double CVLMClient_Core_Animal::SkillCastTime(const CVLMCommon_Table_Skill* pRow) { return pRow->m_dValue20; }

double CVLMClient_Core_Animal::SkillChannelTime(const CVLMCommon_Table_Skill* pRow) { return pRow->m_dValue25; }

int CVLMClient_Core_Animal::Process(double dt, float* pDistance) {
  // 1. Paths at the front go to the walker.
  // (An empty queue, most frames, is told by its count without asking for the front; the
  // queue's work is out of line, as is that of the commands below, so that the step of
  // nearly every frame keeps few registers to save.)
  if (m_PathCmd.Count() != 0) {
    [this]() __attribute__((noinline)) {
      while (CVLMCommon_PathCmd_Path* path = m_PathCmd.Count() != 0 ? m_PathCmd.QueryPath() : nullptr) {
        const uint32_t count = std::min<uint32_t>(path->m_dwCount, path->m_vecPoints.Size());
        if (count > 0) m_Walker.ChangePath(path->m_vecPoints.Data(), count, path->m_fValue);
        m_PathCmd.Pop(path);
      }
    }();
  }
  // 2. and 3. Walk, then stand on the scene.
  const CVLMCommon_Walker::GORESULT result = m_Walker.Go(dt, m_fSpeed * m_fSpeedRate);
  if (m_bKeepHeight == 0 && g_Global.m_nState == F_GAME) {
    // SceneHeight, its case of a point on the grid in line.
    D3DXVECTOR3& pos = m_Walker.m_vPos;
    const CVLMClient_Map& map = g_Global.m_Map;
    float y;
    if (!SceneYOnGrid(map, pos.x, pos.z, &y)) y = SceneHeight(pos.x, pos.z, pos.y);
    pos.y = y;
  }
  // 4. Walking, or the queued commands once no path is left.
  if (result == CVLMCommon_Walker::GR_WALKING) {
    // A walking actor that shows its weapons is not asked again (nothing would change: see
    // SetState in the header).
    if ((m_eState != STATE_WALK || m_bShowWeapons == 0) && m_eState != 12 && m_eState != 13) SetState(STATE_WALK);
  } else if (result == CVLMCommon_Walker::GR_NO_PATH) {
    [this]() __attribute__((noinline)) {
      while (CVLMCommon_PathCmd_Cmd* cmd = m_PathCmd.QueryCmd()) {
        // The command is copied and popped first, so that a handling that changes the
        // queue never leaves this loop holding a freed node.
        const uint32_t code = static_cast<uint32_t>(cmd->m_eCmd);
        const uint32_t a0 = CmdArg(*cmd, 0), a1 = CmdArg(*cmd, 1), a2 = CmdArg(*cmd, 2);
        m_PathCmd.Pop(cmd);
        RunCmd(code, a0, a1, a2);
      }
    }();
  }
  // 5. and 6.
  int hit = 0;
  if (IsVisible()) hit = ProcessMove(dt, pDistance);
  ProcessState(dt);
  return hit;
}

void CVLMClient_Core_Animal::RunCmd(uint32_t dwCmd, uint32_t a0, uint32_t a1, uint32_t a2) {
  switch (dwCmd) {
    case PATHCMD_PLAY: {
      if (m_eState == STATE_ATTACK) g_Global.DeleteSkillPlay(m_pCurPlay);
      m_SkillParam = CVLMClient_Skill_PlayParam();
      m_SkillParam.dwID = a0;
      m_SkillParam.dwCasterTypeID = GetTypeID();
      m_SkillParam.dwCasterID = m_dwID;
      m_SkillParam.dwTargetTypeID = a1;
      m_SkillParam.dwTargetID = a2;
      PlaySkill(&m_SkillParam, 1);
      break;
    }
    case PATHCMD_SKILL: {
      // A skill the table does not know does nothing (the command is gone all the same),
      // as does one of family 91.
      const CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(a0);
      if (row == nullptr || static_cast<uint32_t>(row->m_Index) == 91) break;
      m_SkillParam = CVLMClient_Skill_PlayParam();
      m_SkillParam.dwID = a0;
      m_SkillParam.dwCasterTypeID = GetTypeID();
      m_SkillParam.dwCasterID = m_dwID;
      m_SkillParam.vecHits = m_vecHits;
      const uint32_t launch = static_cast<uint32_t>(row->m_LaunchType);
      if (launch == 2 || launch == 3) {
        const float x = CmdArgFloat(a1), z = CmdArgFloat(a2);
        m_SkillParam.vTargetPos = D3DXVECTOR3(x, SceneHeight(x, z, 0.0f), z);
      } else {
        m_SkillParam.dwTargetTypeID = a1;
        m_SkillParam.dwTargetID = a2;
      }
      if (SkillCastTime(row) == 0.0 && m_eState == STATE_ATTACK) g_Global.DeleteSkillPlay(m_pCurPlay);
      PlaySkill(&m_SkillParam, 0);
      break;
    }
    case PATHCMD_SKILLEND: {
      const CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(a0);
      if (row != nullptr && (SkillCastTime(row) > 0.0 || SkillChannelTime(row) > 0.0)) {
        g_Global.DeleteSkillPlay(m_pCurPlay);
        SetState(STATE_STAND);
      }
      break;
    }
    case PATHCMD_MOUNT:
      Mount();
      break;
    case PATHCMD_SETMOUNT:
      SetMount(a0);
      break;
    default:
      break;  // other commands change nothing
  }
}

int CVLMClient_Core_Animal::ProcessMove(double dt, float* pDistance) {
  const float heading = m_Walker.m_fRadian;
  if (std::fabs(heading - m_fDisplayDir) > kAngleTolerance) {
    const float step = kTwoPi * TurnSign(heading, m_fDisplayDir);
    const float next = WrapAngle(m_fDisplayDir + step * static_cast<float>(dt));
    // Still short of the heading: keep turning; past it: stop on it.
    m_fDisplayDir = TurnSign(heading, next) == (step < 0.0f ? -1.0f : 1.0f) ? next : heading;
  }
  m_bInView = 0;
  return UpdateModels(dt, pDistance);
}

void CVLMClient_Core_Animal::ProcessState(double dt) {
  m_dStateTime += dt;
  // The action's length is only worked out in the states that time their action; walking,
  // the state of every moving actor, times nothing and skips the cases.
  if (m_eState != STATE_WALK) switch (static_cast<uint32_t>(m_eState)) {
    case STATE_STAND:
      if (m_dIdleThreshold == 0.0) m_dIdleThreshold = CVLMCommon::m_Random.Die(0.0, m_dIdleLimit);
      if (m_dStateTime >= m_dIdleThreshold && m_dwTypeID != 203089) SetState(static_cast<STATE>(10));
      break;
    case STATE_DYING:
      if (m_dStateTime >= ActionLength()) SetState(STATE_DEAD);
      break;
    case STATE_ATTACK2:
      if (m_dStateTime >= ActionLength()) SetState(static_cast<STATE>(14));
      break;
    case 9:
      if (m_bMounted != 0) SetState(STATE_STAND);
      break;
    case 10:
    case 15:
    case 16:
      if (m_dStateTime >= ActionLength()) {
        m_dIdleThreshold = 0.0;
        SetState(STATE_STAND);
      }
      break;
    case 12:
      m_dStateTime += dt * (static_cast<double>(m_fSpeedRate) - 1.0);
      break;
    case 20:
      if (m_dStateTime >= ActionLength()) SetState(static_cast<STATE>(19));
      break;
    default:
      break;
  }
  if (g_Global.m_nState == F_RECONNECT1 && !IsDead() && GetHP() == 0) SetState(STATE_DEAD);
  CVLMCommon_Animal::Process_State();
}

void CVLMClient_Core_Animal::PlaySkill(CVLMClient_Skill_PlayParam* pParam, int bFlag) {
  if (pParam == nullptr) return;
  if (pParam->dwID == 0) {
    if (m_eState == STATE_ATTACK) SetState(STATE_STAND);
    return;
  }
  // A skill the table does not know plays nothing.
  const CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(pParam->dwID);
  if (row == nullptr) return;
  if (row->m_wstrText3 != L".") {
    if (m_eState == 6 || m_eState == STATE_ATTACK) g_Global.DeleteSkillPlay(m_pCurPlay);
    m_pCurPlay = g_Global.NewSkillPlay(*pParam);
    if (bFlag == 0 && SkillCastTime(row) > 0.0) g_Global.StopSkillPlay(m_pCurPlay);
    return;
  }
  if (Sort(m_dwTypeID) != SORT_NPC) return;
  SetState(m_eState == STATE_ATTACK || SkillCastTime(row) == 0.0 ? STATE_ATTACK2 : STATE_ATTACK);
  CVLMClient_Core_Animal* target = g_Global.FindAnimal(pParam->dwTargetTypeID, pParam->dwTargetID);
  if (target == nullptr || target == this) return;
  D3DXVECTOR3 offset = target->GetPos() - GetPos();
  offset.y = 0.0f;
  // Only a target on the very spot keeps the direction (one due north, south, east or
  // west is faced too).
  if (offset.x != 0.0f || offset.z != 0.0f) TurnTo(CVLMCommon_Walker::Radian(&offset));
}

void CVLMClient_Core_Animal::ReleaseModels() {
  FreeModels(*this, true);
  ResetFields();
}

void CVLMClient_Core_Animal::DeletePlay(CVLMClient_Skill_Play* pPlay) {
  if (pPlay == nullptr) return;
  if (!g_Global.DeleteSkillPlay(pPlay)) RX_DELETE(pPlay);  // one of the actor's own
}
