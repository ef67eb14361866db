/*
 * Turns the server's mount enhancement messages into calls on the hero's state object. ProcessMsg
 * hands the message, its type list and the handler to the shared helper; the handler reads the
 * fields through a cursor and acts only once they have all been read, so a truncated message
 * changes nothing.
 */
#include "VLMClient_PlugZuoQiQiangHua.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_ZuoQiQiangHua.h"

namespace {

constexpr DWORD kZQNameUnits = 16;
constexpr DWORD kZQNameKeep = 15;

void HandleZuoQiQiangHua(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_ZuoQiQiangHua& state = g_Global.m_pHero->m_ZuoQiQiangHua;
  // Reading starts at byte 4, past the type and length words.
  CVLMClient_MsgCursor cur(pMsg, 4);
  switch (pMsg->m_wType) {
    case 114: state.OnOpen(); return;
    case 67: state.OnClose(); return;
    case 108: state.Clear(); return;
    case 89: {
      BYTE bySource = 0, byIndex = 0;
      cur.U8(bySource);
      cur.U8(byIndex);
      if (!cur.Ok()) return;
      // Only the worn slot is checked here; a bag slot without a mount is refused later by
      // SetMount.
      if (bySource == vlm_forge::msc_byWorn && byIndex != CVLMClient_ZuoQiQiangHua::msc_byWornSlot) return;
      state.SetMount(bySource, byIndex);
      return;
    }
    case 628: {
      BYTE byResult = 0;
      if (!cur.U8(byResult)) return;
      state.OnResult(byResult);
      return;
    }
    case 529: {
      DWORD dwType = 0;
      if (!cur.U32(dwType)) return;
      // The notice shows its text literally: the name needs no escaping there.
      const std::wstring name = vlm_plug_text::TailText(cur, kZQNameUnits, kZQNameKeep);
      vlm_forge::AnnounceOnStrip(CVLMClient_ZuoQiQiangHua::AnnounceText(dwType, name));
      return;
    }
    default: return;
  }
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugZuoQiQiangHua::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, HandleZuoQiQiangHua);
}
