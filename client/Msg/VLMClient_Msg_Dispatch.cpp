#include "VLMClient_Msg_Dispatch.h"

#include <algorithm>

#include "tzp_msgbox.h"

const WORD CVLMClient_Msg_Dispatch::msc_wOwnTypes[msc_nOwnTypeCount] = {
    2,  // GC_BagItemConsumed
    17,  // GC_SortItemsDone
    26,  // GC_BagSlotsOpened
    34,  // GC_ItemCounts
    43,  // GC_Jump
    59,  // GC_Mount
    65,  // GC_Notice65
    72,  // GC_UseItem
    95,  // GC_DestroyItem
    106,  // GC_MoveItem
    113,  // GC_SkillUpgrade
    202,  // G2C_AttackFail
    204,  // G2C_NpcTalk
    205,  // G2C_ShowInfoNames205
    213,  // G2C_PlayerNpcEffect
    214,  // G2C_AttackInterrupt
    221,  // G2C_ShowInfoName221
    224,  // G2C_Ignored224
    229,  // G2C_CountRecord
    246,  // G2C_WatchPlayer
    252,  // G2C_MapItemState
    253,  // G2C_PathSeed
    257,  // G2C_FightAttackState
    261,  // G2C_BagUnlockTime
    266,  // G2C_AddChengJiu
    268,  // G2C_KuaFuNotice
    271,  // G2C_ClearAwardMarker
    272,  // G2C_ServerTransfer
    279,  // G2C_SetAttr
    286,  // G2C_IncAttr
    287,  // G2C_DecAttr
    292,  // G2C_ShowInfoName292
    343,  // G2C_ShowInfoNames343
    346,  // G2C_ShowInfoNames346
    350,  // G2C_SetFlag0
    356,  // G2C_KillNPCExpBeiShu
    358,  // G2C_HeroGroup
    371,  // G2C_ActorClipText
    374,  // G2C_SkillAreaEffect
    376,  // G2C_RadarFlag
    379,  // G2C_Incoming_Player
    389,  // G2C_FashionMode0
    405,  // G2C_Ignored405
    408,  // G2C_NpcTypeMarks
    418,  // G2C_CopyMapChat
    428,  // G2C_SkillCD
    434,  // G2C_DaySignResult
    438,  // G2C_FashionMode1
    443,  // G2C_HeroValues
    448,  // G2C_SetBus
    457,  // G2C_SkillAreaEnd
    462,  // G2C_CopyLeiTaiStartTime
    469,  // G2C_SoulTexts
    478,  // G2C_ApprenticeIds
    482,  // G2C_FashionMode2
    485,  // G2C_HuoDong_CounterOne
    486,  // G2C_HeroTable486
    488,  // G2C_RollingText
    495,  // G2C_Ignored495
    496,  // G2C_SoulLook
    498,  // G2C_NPCModifyAttrs
    505,  // G2C_Progress
    510,  // G2C_TeamMateEffect
    516,  // G2C_MountChange
    522,  // G2C_Gain
    524,  // G2C_Path_NPC
    534,  // G2C_BagSlotsOpenedByTime
    541,  // G2C_BagOpenNotice
    549,  // G2C_ArenaResult
    564,  // G2C_HuoDong_CounterAll
    565,  // G2C_NpcName
    568,  // G2C_ShowInfo
    571,  // G2C_SkillCommonCD
    579,  // G2C_ActorColor
    591,  // G2C_SpecialNotice591
    593,  // G2C_NPC_FirstAttackObj
    597,  // G2C_ShowInfoMingGe
    598,  // G2C_BeginAttack
    599,  // G2C_ActorBubble
    600,  // G2C_ItemDurability
    611,  // G2C_HeroValue611
    617,  // G2C_ActivityReset
    618,  // G2C_MiWuZhiJing_SwitchingMap
    620,  // G2C_Incoming_NPC
    622,  // G2C_SoulList622
    630,  // G2C_GMWatchItems
    640,  // G2C_Attack
    649,  // G2C_NoticeCode
    651,  // G2C_ActorGroup
    665,  // G2C_NpcValue665
    666,  // G2C_RandomMark
    674,  // G2C_SkillPlayEvent
    678,  // G2C_HeroTitleCheck
    684,  // G2C_HeroFashionMode
    687,  // G2C_SwitchMap
    695,  // G2C_HeroValue695
    701,  // G2C_NpcOptions
    711,  // G2C_EquipSlotValues
    714,  // G2C_AttackObjs
    718,  // G2C_Path_Player
};

const WORD CVLMClient_Msg_Dispatch::msc_wCoreTypes[msc_nCoreTypeCount] = {
    243,  // G2C_CheckPos_NPC
    375,  // G2C_MapItemOut
    396,  // G2C_HeroItems
    493,  // G2C_MapItemIn
    498,  // G2C_NPCModifyAttrs (never reached: the game object's switch takes it)
    594,  // G2C_HeroBase
    613,  // G2C_CheckPos_Player
    626,  // G2C_ItemCD
    659,  // G2C_Outgoing
    693,  // G2C_ModifyAttrs
};

namespace {

CVLMClient_Msg_Dispatch::COwnBits MakeOwnBits() {
  CVLMClient_Msg_Dispatch::COwnBits bits = {};
  for (WORD t : CVLMClient_Msg_Dispatch::msc_wOwnTypes) bits.q[t >> 6] |= uint64_t{1} << (t & 63);
  return bits;
}

}  // namespace

// Made from the list (constant data, in place before any dynamic initialization).
const CVLMClient_Msg_Dispatch::COwnBits CVLMClient_Msg_Dispatch::msc_OwnBits = MakeOwnBits();

bool CVLMClient_Msg_Dispatch::IsCoreType(WORD wType) {
  return std::binary_search(msc_wCoreTypes, msc_wCoreTypes + msc_nCoreTypeCount, wType);
}

std::wstring CVLMClient_Msg_Dispatch::UndefinedText(WORD wType) {
  return L"未定义消息" + std::to_wstring(wType);
}

int CVLMClient_Msg_Dispatch::ReportUndefined(HWND hWnd, WORD wType) {
  const std::wstring text = UndefinedText(wType);
  MessageBoxW(hWnd, text.c_str(), text.c_str(), MB_OK);
  return 0;
}

void CVLMClient_Msg_Dispatch::CPlugRoutes::Declare(const CVLMCommon_Plug* pPlug, const WORD* pTypes, size_t nCount) {
  std::vector<WORD> types(pTypes, pTypes + (pTypes != nullptr ? nCount : 0));
  std::sort(types.begin(), types.end());
  types.erase(std::unique(types.begin(), types.end()), types.end());
  for (auto& entry : m_Declared) {
    if (entry.first == pPlug) {
      entry.second = std::move(types);
      m_bMade = false;
      return;
    }
  }
  m_Declared.emplace_back(pPlug, std::move(types));
  m_bMade = false;
}

void CVLMClient_Msg_Dispatch::CPlugRoutes::Make() {
  m_Route.assign(65536, 0);
  m_Lists.assign(1, {});
  std::vector<WORD> declaredTypes;
  std::vector<const std::vector<WORD>*> typesOf;  // per plug in order; null: every type
  for (CVLMCommon_Plug* plug = m_Plugs.m_Plugs.Head(); plug != nullptr; plug = plug->m_pNext) {
    const std::vector<WORD>* types = nullptr;
    for (const auto& entry : m_Declared)
      if (entry.first == plug) types = &entry.second;
    typesOf.push_back(types);
    if (types == nullptr) {
      m_Lists[0].push_back(plug);
    } else {
      declaredTypes.insert(declaredTypes.end(), types->begin(), types->end());
    }
  }
  std::sort(declaredTypes.begin(), declaredTypes.end());
  declaredTypes.erase(std::unique(declaredTypes.begin(), declaredTypes.end()), declaredTypes.end());
  for (WORD t : declaredTypes) {
    std::vector<CVLMCommon_Plug*> list;
    size_t i = 0;
    for (CVLMCommon_Plug* plug = m_Plugs.m_Plugs.Head(); plug != nullptr; plug = plug->m_pNext, ++i) {
      const std::vector<WORD>* types = typesOf[i];
      if (types == nullptr || std::binary_search(types->begin(), types->end(), t)) list.push_back(plug);
    }
    m_Route[t] = static_cast<uint16_t>(m_Lists.size());
    m_Lists.push_back(std::move(list));
  }
  m_pHead = m_Plugs.m_Plugs.Head();
  m_pTail = m_Plugs.m_Plugs.Tail();
  m_dwCount = m_Plugs.m_Plugs.Count();
  m_bMade = true;
}

const std::vector<CVLMCommon_Plug*>& CVLMClient_Msg_Dispatch::CPlugRoutes::PlugsOf(WORD wType) {
  if (!Current()) Make();
  return m_Lists[m_Route[wType]];
}

bool CVLMClient_Msg_Dispatch::CPlugRoutes::ProcessMsgMaking(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return m_Plugs.ProcessMsg(pMsg);
  return Walk(PlugsOf(pMsg->m_wType), pMsg);
}

bool CVLMClient_Msg_Dispatch::CPlugRoutes::WalkOn(CVLMCommon_Plug* pPlug, CRXNetwork_Parser_Msg* pMsg) {
  for (CVLMCommon_Plug* plug = pPlug->m_pNext; plug != nullptr; plug = plug->m_pNext) {
    const CVLMCommon_Plug::PROCESS_MSG_RESULT next = plug->ProcessMsg(pMsg);
    if (next == CVLMCommon_Plug::PROCESS_MSG_HANDLED) return true;
    if (next != CVLMCommon_Plug::PROCESS_MSG_NOT_MINE) return false;
  }
  return false;
}
