// The four plugs of the local forging features.
#include <string>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_4In1.h"
#include "VLMClient_8In1.h"
#include "VLMClient_EquipQiangHuaMove.h"
#include "VLMClient_EquipTL3TOTL4.h"
#include "VLMClient_FeaturePlug.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Plug4In1.h"
#include "VLMClient_Plug8In1.h"
#include "VLMClient_PlugEquipQiangHuaMove.h"
#include "VLMClient_PlugEquipTL3TOTL4.h"
#include "VLMClient_PlugText.h"

namespace {

// Bounds what TailText reads from the message, apart from the shorter length that is kept of the
// name.
constexpr DWORD kForgeNameRoom = 32;  // units read of a name at most

bool ReadResult(const CRXNetwork_Parser_Msg* pMsg, BYTE& byResult) {
  // Reading starts at offset 4, where the body begins. On false the callers skip OnResult, so a
  // truncated message is not mistaken for result 0.
  CVLMClient_MsgCursor cur(pMsg, 4);
  return cur.U8(byResult);
}

// An announcement: u32 type id, then the player's name to the end.
template <class Announce>
void ReadMergeAnnouncement(const CRXNetwork_Parser_Msg* pMsg, BYTE byGrade, Announce&& announce) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD type = 0;
  // The type must be read before the name, which has no length of its own and takes whatever
  // follows, from offset 8.
  if (!cur.U32(type)) return;
  const std::wstring name = vlm_plug_text::TailText(cur, kForgeNameRoom, CVLMClient_Plug8In1::msc_dwNameKeep);
  announce(name, type, byGrade);
}

// Type 656 carries one result byte; the other listed type, 291, is an announcement with source at
// offset 4, target at 8, level at 12 and the name from 13.
void HandleMove(CRXNetwork_Parser_Msg* pMsg) {
  BYTE result = 0;
  if (pMsg->m_wType == 656) {
    if (ReadResult(pMsg, result)) g_Global.m_pHero->m_EquipQiangHuaMove.OnResult(result);
    return;
  }
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD source = 0, target = 0;
  BYTE level = 0;
  // The reads advance one cursor, so their order is the message layout. A short message stops at
  // the first field that fails, before anything is announced.
  if (!cur.U32(source) || !cur.U32(target) || !cur.U8(level)) return;
  const std::wstring name =
      vlm_plug_text::TailText(cur, kForgeNameRoom, CVLMClient_PlugEquipQiangHuaMove::msc_dwNameKeep);
  CVLMClient_EquipQiangHuaMove::Announce(name, source, target, level);
}

void HandleTL3(CRXNetwork_Parser_Msg* pMsg) {
  BYTE result = 0;
  if (ReadResult(pMsg, result)) g_Global.m_pHero->m_EquipTL3TOTL4.OnResult(result);
}

// The body holds no grade; it follows from the message type, 228 giving 3 and whatever else
// arrives giving 4.
void Handle8In1(CRXNetwork_Parser_Msg* pMsg) {
  BYTE result = 0;
  if (pMsg->m_wType == 458) {
    if (ReadResult(pMsg, result)) g_Global.m_pHero->m_8In1.OnResult(result);
    return;
  }
  ReadMergeAnnouncement(pMsg, pMsg->m_wType == 228 ? 3 : 4, &CVLMClient_8In1::Announce);
}

// Same scheme as the eight-in-one: 694 is the result, 658 gives grade 3 and the remaining 426
// gives 4.
void Handle4In1(CRXNetwork_Parser_Msg* pMsg) {
  BYTE result = 0;
  if (pMsg->m_wType == 694) {
    if (ReadResult(pMsg, result)) g_Global.m_pHero->m_4In1.OnResult(result);
    return;
  }
  ReadMergeAnnouncement(pMsg, pMsg->m_wType == 658 ? 3 : 4, &CVLMClient_4In1::Announce);
}

}  // namespace

// The handlers end in a catch-all branch, so they lean on msc_wTypes: a type added there is parsed
// as an announcement unless the handler gets a branch for it. The same goes for the two merges
// below.
CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugEquipQiangHuaMove::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, HandleMove);
}

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugEquipTL3TOTL4::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, HandleTL3);
}

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_Plug8In1::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, Handle8In1);
}

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_Plug4In1::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, Handle4In1);
}
