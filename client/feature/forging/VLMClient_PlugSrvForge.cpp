// The six plugs of the server-held forging features.
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_BaoShiHeCheng.h"
#include "VLMClient_EquipBack.h"
#include "VLMClient_EquipChange.h"
#include "VLMClient_EquipGaiZao.h"
#include "VLMClient_EquipHun.h"
#include "VLMClient_EquipJianDing.h"
#include "VLMClient_FeaturePlug.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PlugBaoShiHeCheng.h"
#include "VLMClient_PlugEquipBack.h"
#include "VLMClient_PlugEquipChange.h"
#include "VLMClient_PlugEquipGaiZao.h"
#include "VLMClient_PlugEquipHun.h"
#include "VLMClient_PlugEquipJianDing.h"
#include "VLMClient_PlugText.h"

namespace {

// Needs the hero to be set: the pointer is dereferenced without a test, and each handler calls
// this before looking at the message type.
CVLMClient_Hero& SfHero() { return *g_Global.m_pHero; }

// The body's bytes from offset 4; false when the message is shorter.
bool SfBytes(const CRXNetwork_Parser_Msg* pMsg, BYTE& a) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  return cur.U8(a);
}
bool SfBytes(const CRXNetwork_Parser_Msg* pMsg, BYTE& a, BYTE& b) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  // Bytes are read left to right and reading stops at the first failure, so a can be filled
  // although the result is false. Callers test the result before using either.
  return cur.U8(a) && cur.U8(b);
}
bool SfBytes(const CRXNetwork_Parser_Msg* pMsg, BYTE& a, BYTE& b, BYTE& c) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  return cur.U8(a) && cur.U8(b) && cur.U8(c);
}
// The four-byte counterpart of SfBytes, used for result codes.
bool SfCode(const CRXNetwork_Parser_Msg* pMsg, DWORD& dw) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  return cur.U32(dw);
}

void HandleGem(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_BaoShiHeCheng& s = SfHero().m_BaoShiHeCheng;
  BYTE a = 0, b = 0;
  DWORD code = 0;
  switch (pMsg->m_wType) {
    case 15: s.OnOpen(); break;
    case 76: s.OnClose(); break;
    // Here a is the bag slot and must be a real one, while b may be out of range because that is
    // how a refusal arrives.
    case 66:
      // A slot past the sixteen is a refusal (the bag slot is given back).
      if (SfBytes(pMsg, a, b) && a < CVLMClient_Bag::msc_bySlots) s.OnPutReply(a, b);
      break;
    case 73:
      if (SfBytes(pMsg, a) && a < CVLMClient_BaoShiHeCheng::msc_bySlots) s.OnTakeReply(a);
      break;
    // Both types end the same way; the type is handed on so that the state can tell them apart.
    case 351:
    case 352: s.OnAbort(pMsg->m_wType); break;
    case 636:
      if (SfCode(pMsg, code)) s.OnResult(code);
      break;
    default: break;
  }
}

void HandleGaiZao(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_EquipGaiZao& s = SfHero().m_EquipGaiZao;
  BYTE a = 0, b = 0, c = 0;
  DWORD code = 0;
  switch (pMsg->m_wType) {
    case 383: s.OnOpen(); break;
    case 122: s.OnClose(); break;
    case 77:
      // The third byte is either a slot of the state or a code from 251 to 255. Values between the
      // two ranges are dropped.
      if (SfBytes(pMsg, a, b, c) && (c < CVLMClient_EquipGaiZao::msc_bySlots || c >= 251)) s.OnPutReply(a, b, c);
      break;
    case 14:
      if (SfBytes(pMsg, a) && a < CVLMClient_EquipGaiZao::msc_bySlots) s.OnTakeReply(a);
      break;
    case 698:
      if (SfCode(pMsg, code)) s.OnResult(code);
      break;
    default: break;
  }
}

void HandleChange(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_EquipChange& s = SfHero().m_EquipChange;
  BYTE a = 0, b = 0;
  DWORD code = 0;
  switch (pMsg->m_wType) {
    case 606:
      if (SfBytes(pMsg, a)) s.OnOpen(a);
      break;
    case 83: s.OnClose(); break;
    case 127:
      // First the bag slot, then the slot of the state. Of the values past the last slot only 255
      // is let through.
      if (SfBytes(pMsg, a, b) && a < CVLMClient_Bag::msc_bySlots && (b < CVLMClient_EquipChange::msc_bySlots || b == 255))
        s.OnPutReply(a, b);
      break;
    case 39:
      if (SfBytes(pMsg, a) && a < CVLMClient_EquipChange::msc_bySlots) s.OnTakeReply(a);
      break;
    case 537:
      if (SfCode(pMsg, code)) s.OnResult(code);
      break;
    default: break;
  }
}

void HandleHun(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_EquipHun& s = SfHero().m_EquipHun;
  BYTE a = 0, b = 0;
  DWORD code = 0;
  switch (pMsg->m_wType) {
    // Both messages open the feature with one byte; the flag is true for 686 and false for 435.
    case 686:
    case 435:
      if (SfBytes(pMsg, a)) s.OnOpen(pMsg->m_wType == 686, a);
      break;
    // Two close messages share one method, told apart by the flag: true for 32, false for 78.
    case 32: s.OnClose(true); break;
    case 78: s.OnClose(false); break;
    // The bag slot must lie below the empty marker, so the marker itself is never taken for a
    // slot. The second byte is 0 or 1 for a slot, or 252 to 255; 2 to 251 is dropped.
    case 5:
      if (SfBytes(pMsg, a, b) && a < CVLMClient_EquipHun::msc_byEmpty && (b <= 1 || b >= 252)) s.OnAttachPutReply(a, b);
      break;
    // Unlike the attach reply, the second byte is passed on whatever its value.
    case 48:
      if (SfBytes(pMsg, a, b) && a < CVLMClient_EquipHun::msc_byEmpty) s.OnExtractPutReply(a, b);
      break;
    case 49:
      if (SfBytes(pMsg, a) && a <= 1) s.OnTakeReply(a);
      break;
    // Three values map onto two slots: 1 stays 1, while 0 and 2 both become 0. Anything above 2 is
    // dropped.
    case 52:
      if (SfBytes(pMsg, a) && a <= 2) s.OnTakeReply(a == 1 ? 1 : 0);
      break;
    case 420:
      if (SfCode(pMsg, code)) s.OnAttachResult(code);
      break;
    case 685:
      if (SfCode(pMsg, code)) s.OnExtractResult(code);
      break;
    default: break;
  }
}

void HandleBack(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_EquipBack& s = SfHero().m_EquipBack;
  BYTE a = 0, b = 0;
  switch (pMsg->m_wType) {
    case 98:
      if (SfBytes(pMsg, a)) s.OnOpen(a);
      break;
    case 6: s.OnClose(); break;
    case 50: s.Clear(); break;
    case 37: s.OnDismantled(); break;
    // The first byte names the place and decides the limit for the second: 1 is checked against
    // the equipment slots, 2 against the bag slots. Any other place is dropped.
    case 90:
      if (SfBytes(pMsg, a, b) && ((a == 1 && b < CVLMClient_Hero::msc_dwEquipSlots) || (a == 2 && b < CVLMClient_Bag::msc_bySlots)))
        s.SetItem(a, b);
      break;
    default: break;
  }
}

void HandleJianDing(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_EquipJianDing& s = SfHero().m_EquipJianDing;
  BYTE a = 0, b = 0;
  switch (pMsg->m_wType) {
    case 36: s.OnOpen(); break;
    case 18: s.OnClose(); break;
    // Slot 0 can be filled from worn equipment or from the bag, so the place is taken from the
    // message and the index is checked against that place's size.
    case 93:
      if (SfBytes(pMsg, a, b) && ((a == 1 && b < CVLMClient_Hero::msc_dwEquipSlots) || (a == 2 && b < CVLMClient_Bag::msc_bySlots)))
        s.SetSlot(a, 0, b);
      break;
    // Slots 1 and 2 are filled from the bag only, so these messages carry just the bag slot and
    // the place 2 is supplied here.
    case 1:
    case 121:
      if (SfBytes(pMsg, a) && a < CVLMClient_Bag::msc_bySlots) s.SetSlot(2, 1, a);
      break;
    case 45:
      if (SfBytes(pMsg, a) && a < CVLMClient_Bag::msc_bySlots) s.SetSlot(2, 2, a);
      break;
    // The takes mirror the puts and need no body, since the type alone names the slot: 31 for slot
    // 0, 107 and 109 for slot 1, 51 for slot 2.
    case 31: s.ClearSlot(0); break;
    case 107:
    case 109: s.ClearSlot(1); break;
    case 51: s.ClearSlot(2); break;
    case 378: s.OnApplied(); break;
    case 610: s.OnDiscarded(); break;
    // The whole message is handed over, so its length is not checked here as it is for the others.
    case 225: s.OnPreview(pMsg); break;
    // Only a notice; the refining state is not touched.
    case 464: vlm_plug_text::ShowNotice(5308); break;
    default: break;
  }
}

}  // namespace

// For all six plugs a new message needs an entry in msc_wTypes and a case in the handler; a listed
// type without a case reaches the default branch and does nothing.
CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugBaoShiHeCheng::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, HandleGem);
}
CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugEquipGaiZao::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, HandleGaiZao);
}
CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugEquipChange::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, HandleChange);
}
CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugEquipHun::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, HandleHun);
}
CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugEquipBack::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, HandleBack);
}
CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugEquipJianDing::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, HandleJianDing);
}
