// The server's notices and texts: text-table notices with numbers or names, ready-made
// texts, the NPC dialog's text and options, and the data handed to a few windows. Every
// handler reads its message through a bounded cursor: a field past the message's length
// reads as 0, a count is held to the entries that arrived, and a zero-terminated text ends
// at its terminator or at the end of the message. Texts from the table are formats, filled as
// boost::wformat with its exceptions off fills them, never through a printf-style call.
#include <cstdint>
#include <cstring>
#include <string>

#include "RXKernel_String.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_DaySign.h"
#include "VLMClient_ServerTime.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_Reader.h"
#include "VLMClient_Player.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Player.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_MingGe.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_DeadMsgBox.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_LeiTaiResult.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_TeamMate.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_ShowText.h"

namespace {

// The UTF-16 text from an offset up to its 0 unit, the end of the message or dwMaxUnits
// units, whichever comes first, into out, which keeps its room: the units widened where they
// lie (the message's bytes are not aligned), as tzp::Utf16ToWide widens them (a pair of
// surrogates one character, a lone surrogate U+FFFD).
void ZTextInto(std::wstring& out, const CRXNetwork_Parser_Msg* pMsg, DWORD dwOffset, DWORD dwMaxUnits = 0xFFFFFFFFu) {
  out.clear();
  const CVLMClient_MsgFields f(pMsg);
  if (!f.Has(dwOffset, 0)) return;
  const BYTE* bytes = f.At(dwOffset);
  const DWORD whole = (f.Size() - dwOffset) / 2;
  const DWORD most = whole < dwMaxUnits ? whole : dwMaxUnits;
  auto unit = [bytes](DWORD i) { return static_cast<uint32_t>(bytes[2 * i] | bytes[2 * i + 1] << 8); };
  DWORD count = 0;
  bool surrogates = false;
  for (uint32_t u; count < most && (u = unit(count)) != 0; ++count) surrogates |= u - 0xD800u < 0x800u;
  if (count == 0) return;
  out.resize(count);
  wchar_t* dst = &out[0];
  if (!surrogates) {
    for (DWORD i = 0; i < count; ++i) dst[i] = static_cast<wchar_t>(unit(i));
    return;
  }
  size_t n = 0;
  for (DWORD i = 0; i < count; ++i) {
    const uint32_t u = static_cast<uint32_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    const uint32_t next = i + 1 < count ? static_cast<uint32_t>(bytes[2 * i + 2] | bytes[2 * i + 3] << 8) : 0;
    if (u >= 0xD800 && u <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
      dst[n++] = static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      dst[n++] = static_cast<wchar_t>(0xFFFD);
    } else {
      dst[n++] = static_cast<wchar_t>(u);
    }
  }
  out.resize(n);
}

std::wstring ZText(const CRXNetwork_Parser_Msg* pMsg, DWORD dwOffset, DWORD dwMaxUnits = 0xFFFFFFFFu) {
  std::wstring out;
  ZTextInto(out, pMsg, dwOffset, dwMaxUnits);
  return out;
}

// A text that takes a kept string's room while it lives and gives it back when it goes, so
// that the notices of a burst fill one room (window thread only; a notice within a notice
// fills a room of its own).
class CKeptText {
public:
  explicit CKeptText(std::wstring& kept) : m_str(std::move(kept)), m_Kept(kept) {}
  ~CKeptText() { m_Kept = std::move(m_str); }
  CKeptText(const CKeptText&) = delete;
  CKeptText& operator=(const CKeptText&) = delete;
  std::wstring m_str;

private:
  std::wstring& m_Kept;
};

std::wstring g_strNoticeRoom;

// A format from the text table, filled in order; a format the library cannot read, or too
// few or too many values, still gives what it can.
typedef CVLMClient_TextFormat CFormat;

const DWORD* ConfigValues() { return CVLMCommon::m_TableConfig.m_dwParam; }

// An item type's name; a type without a table row gives its number.
std::wstring ItemName(DWORD dwTypeID) {
  const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  return row != nullptr ? row->m_wstrName : std::to_wstring(dwTypeID);
}

}  // namespace

void CVLMClient_Global::ShowNoticeByMode(BYTE byMode, const std::wstring& strText, BYTE byColor, int bNpcDlg) {
  CVLMClient_GUI_Chain& chain = m_GUI_Mgr.m_Chain;
  switch (byMode) {
    case 0:
      if (CVLMClient_GUI_Rolling* rolling = m_GUI_Mgr.m_ModalChain.m_pRolling) rolling->AddText(strText, byColor, 1);
      return;
    case 1:
      if (chain.m_pRevolvingTip != nullptr) chain.m_pRevolvingTip->AddText(strText, 0);
      return;
    case 2:
      if (chain.m_pRevolvingTip2 != nullptr) chain.m_pRevolvingTip2->AddText(strText, 0);
      return;
    case 3:
      if (chain.m_pShowText != nullptr) chain.m_pShowText->SetText(strText);
      return;
    case 4: m_GUI_Mgr.MsgBoxInfo().ShowMsg(vlm_markup::MarkupText(strText), 2); return;
    case 5:
      if (chain.m_pAntiAddiction != nullptr) chain.m_pAntiAddiction->ShowNotice(vlm_markup::MarkupText(strText));
      return;
    case 6:
      if (bNpcDlg != 0 && chain.m_pNpcDlg != nullptr) {
        chain.m_pNpcDlg->Clear();
        chain.m_pNpcDlg->ShowText(strText);
      }
      return;
    default: return;
  }
}

void CVLMClient_Global::ShowInfoText(DWORD dwTextID) {
  CVLMCommon_Msg_C2G_NpcDlgRequest568 msg;
  msg.Fill(6, dwTextID);
  ShowInfoMessage(&msg);
}

// 568: u8 mode at 4, u32 text id at 5, u8 n at 9, n u32 parameters from 10 (at most 5).
void CVLMClient_Global::ShowInfoMessage(CRXNetwork_Parser_Msg* pMsg) {
  const BYTE byMode = MsgU8At(pMsg, 4);
  const DWORD dwTextID = MsgU32At(pMsg, 5);
  const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  if (row == nullptr) {
    const std::wstring text = L"找不到SHOWINFO错误的INDEX：" + std::to_wstring(static_cast<int>(dwTextID)) + L"!";
    MessageBoxW(m_hWnd, text.c_str(), L"错误！", MB_OK | MB_SYSTEMMODAL);
    return;
  }
  auto param = [pMsg](DWORD i) { return MsgU32At(pMsg, 10 + 4 * i); };
  const DWORD* config = ConfigValues();
  // Most texts take numbers only: those are filled from here into the kept room.
  uint32_t numbers[CVLMCommon_Msg_G2C_ShowInfo::msc_dwParamMax];
  size_t nNumbers = 0;
  CKeptText text(g_strNoticeRoom);
  switch (dwTextID) {
    case 3: {
      CFormat format(row->m_wstrText);
      format % param(1) % ItemName(param(0));
      text.m_str = format.Str();
      ShowNoticeByMode(byMode, text.m_str, static_cast<BYTE>(row->m_nKind), 1);
      return;
    }
    case 6:
    case 8:
    case 34:
    case 38:
    case 41:
    case 44:
    case 45: numbers[nNumbers++] = param(0); break;
    case 30: numbers[nNumbers++] = static_cast<DWORD>(MsgU8At(pMsg, 10)); break;
    case 40:
      numbers[nNumbers++] = param(0);
      m_HeroCopyInfo.m_dwLastNoticeID = 40;
      m_HeroCopyInfo.m_dwLastNoticeValue = param(0);
      break;
    case 63:
      numbers[nNumbers++] = param(0);
      numbers[nNumbers++] = param(1);
      break;
    default:
      if (dwTextID == config[10]) {
        const DWORD dwEnd = param(0) + config[11];
        const DWORD dwNow = CVLMClient_ServerTime::Now(m_dwServerTime, m_dServerTimeElapsed);
        // A time already past shows as nothing left, never as a wrapped-around span.
        CVLMClient_TextFormat::FillInto(text.m_str, row->m_wstrText, CVLMClient_ServerTime::FormatTimeLeft(dwNow, dwEnd, 1));
        ShowNoticeByMode(byMode, text.m_str, static_cast<BYTE>(row->m_nKind), 1);
        return;
      }
      if (dwTextID == config[31]) {
        CVLMClient_TextFormat::FillInto(text.m_str, row->m_wstrText, FormatTimeLeft(param(0), 1));
        ShowNoticeByMode(byMode, text.m_str, static_cast<BYTE>(row->m_nKind), 1);
        return;
      }
      if (dwTextID == config[43] + 5) {
        if (m_pHero != nullptr) m_dwAwardMarker = m_pHero->m_dwID;
      } else if (dwTextID == config[45] + 1) {
        m_bHeroAwardFlagB = 0;
      } else {
        // The parameters that arrived, at most five.
        const DWORD dwLength = pMsg->m_wLength;
        const DWORD dwArrived = dwLength > 10 ? (dwLength - 10) / 4 : 0;
        DWORD dwCount = MsgU8At(pMsg, 9);
        if (dwCount > CVLMCommon_Msg_G2C_ShowInfo::msc_dwParamMax) dwCount = CVLMCommon_Msg_G2C_ShowInfo::msc_dwParamMax;
        if (dwCount > dwArrived) dwCount = dwArrived;
        for (DWORD i = 0; i < dwCount; ++i) numbers[nNumbers++] = param(i);
      }
      break;
  }
  CVLMClient_TextFormat::FillNumbersInto(text.m_str, row->m_wstrText, numbers, nNumbers);
  ShowNoticeByMode(byMode, text.m_str, static_cast<BYTE>(row->m_nKind), 1);
}

// 221: u8 mode at 4, u32 text id at 5, the name from 9.
void CVLMClient_Global::OnShowInfoName(CRXNetwork_Parser_Msg* pMsg) {
  const DWORD dwTextID = MsgU32At(pMsg, 5);
  if (dwTextID >= 6945 && dwTextID <= 6950) return;
  const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  if (row == nullptr) return;
  ShowNoticeByMode(MsgU8At(pMsg, 4), (CFormat(row->m_wstrText) % ZText(pMsg, 9)).Str(), static_cast<BYTE>(row->m_nKind), 0);
}

// 292: as 221; the configured ids also close the battle-event window.
void CVLMClient_Global::OnShowInfoName292(CRXNetwork_Parser_Msg* pMsg) {
  const DWORD dwTextID = MsgU32At(pMsg, 5);
  const DWORD dwBattle = ConfigValues()[28];
  if (dwTextID == dwBattle || dwTextID == dwBattle + 1) {
    if (CVLMClient_GUI_JueZhanTianJingCheng* battle = m_GUI_Mgr.m_Chain.m_pJueZhanTianJingCheng) {
      battle->Show(0);
      battle->m_bLoaded = 0;
    }
  }
  const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  if (row == nullptr) return;
  ShowNoticeByMode(MsgU8At(pMsg, 4), (CFormat(row->m_wstrText) % ZText(pMsg, 9)).Str(), static_cast<BYTE>(row->m_nKind), 0);
}

// 205, 343, 346: the two packed names (a message whose names do not fit is dropped).
void CVLMClient_Global::OnShowInfoNames(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Msg_Reader::ShowInfoNames rec;
  if (!CVLMClient_Msg_Reader::Read(pMsg, rec)) return;
  const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(static_cast<int>(rec.dwTextID));
  if (row == nullptr) return;
  ShowNoticeByMode(rec.byKind, (CFormat(row->m_wstrText) % std::wstring(rec.szName0) % std::wstring(rec.szName1)).Str(),
                   static_cast<BYTE>(row->m_nKind), 0);
}

// 597: u8 mode at 4, u32 text id at 5, u32 fate-star id at 9, the name from 13.
void CVLMClient_Global::OnShowInfoMingGe(CRXNetwork_Parser_Msg* pMsg) {
  const DWORD dwTextID = MsgU32At(pMsg, 5);
  const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  if (row == nullptr || dwTextID != 6952) return;
  const CVLMCommon_Table_MingGe* first = CVLMCommon::m_TableMingGeMgr.Query(MsgU32At(pMsg, 9));
  if (first == nullptr) return;
  const CVLMCommon_Table_MingGe* second = CVLMCommon::m_TableMingGeMgr.Query(first->m_dwRebirthTypeID);
  if (second == nullptr) return;
  const std::wstring text =
      (CFormat(row->m_wstrText) % ZText(pMsg, 13) % first->m_wstrName % second->m_wstrName).Str();
  ShowNoticeByMode(MsgU8At(pMsg, 4), text, static_cast<BYTE>(row->m_nKind), 0);
}

// 268: four packed names; the first two are the players of text 21600.
void CVLMClient_Global::OnKuaFuNotice(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Msg_Reader::KuaFuNotice rec;
  if (!CVLMClient_Msg_Reader::Read(pMsg, rec)) return;
  const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(21600);
  if (row == nullptr) return;
  std::wstring name0 = rec.szName0, name1 = rec.szName1;
  std::wstring home = name0;
  const std::wstring server = GetServerNameByGS(CVLMCommon_Player::KuaFu_GSIDByKuaFuName(home));
  CVLMCommon_Player::KuaFu_NameByKuaFuName(name0);
  CVLMCommon_Player::KuaFu_NameByKuaFuName(name1);
  if (m_GUI_Mgr.m_Chain.m_pRevolvingTip != nullptr)
    m_GUI_Mgr.m_Chain.m_pRevolvingTip->AddText((CFormat(row->m_wstrText) % server % name0 % name1).Str(), 0);
}

// 522: u32 item type at 4, u32 link data at 8, u32 player id at 12.
void CVLMClient_Global::OnGain(CRXNetwork_Parser_Msg* pMsg) {
  const DWORD dwTypeID = MsgU32At(pMsg, 4);
  const std::wstring link = CVLMClient_GUI_ItemLink::GetItemLinkXML(MsgU32At(pMsg, 8), dwTypeID);
  CVLMClient_Player* player = GetPlayer(MsgU32At(pMsg, 12));
  if (link.empty() || player == nullptr) return;
  std::wstring line;
  if (player == m_pHero) {
    line = L"你获得了 " + link;
    if (const CVLMCommon_Table_Item* item = CVLMCommon::m_TableItemMgr.Query(dwTypeID)) {
      if (CVLMClient_GUI_Rolling* rolling = m_GUI_Mgr.m_ModalChain.m_pRolling)
        rolling->AddText(L"你获得了 [" + item->m_wstrName + L"]", 0, 1);
    }
  } else {
    line = L"<![CDATA[" + vlm_markup::CDataText(player->m_strName) + L" 获得了 ]]></char><char>" + link;
  }
  if (m_GUI_Mgr.m_Chain.m_pChat != nullptr) m_GUI_Mgr.m_Chain.m_pChat->AddSystemMessage(line, 5);
}

// 488: u8 colour at 4, the text from 5.
void CVLMClient_Global::OnRollingText(CRXNetwork_Parser_Msg* pMsg) {
  if (CVLMClient_GUI_Rolling* rolling = m_GUI_Mgr.m_ModalChain.m_pRolling) {
    CKeptText text(g_strNoticeRoom);
    ZTextInto(text.m_str, pMsg, 5);
    rolling->AddText(text.m_str, MsgU8At(pMsg, 4), 1);
  }
}

// 649: u8 code at 4.
void CVLMClient_Global::OnNoticeCode(CRXNetwork_Parser_Msg* pMsg) {
  DWORD dwTextID;
  switch (MsgU8At(pMsg, 4)) {
    case 0: dwTextID = 8001; break;
    case 2: dwTextID = 8003; break;
    case 3: dwTextID = 8004; break;
    default: dwTextID = 8002; break;
  }
  const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* rolling = m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (row != nullptr && rolling != nullptr) rolling->AddText(row->m_wstrText, static_cast<BYTE>(row->m_nKind), 1);
}

// 65: u8 result at 8.
void CVLMClient_Global::OnNotice65(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_GUI_Rolling* rolling = m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (rolling == nullptr) return;
  switch (MsgU8At(pMsg, 8)) {
    case 2: return;
    case 3:
      if (const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(1504)) rolling->AddText(row->m_wstrText, 0, 1);
      return;
    default: rolling->AddText(std::wstring(), 0, 1); return;  // an empty line, which the notice drops
  }
}

// 591: u8 sub-code at 4, u16 seconds at 5, u32 text id at 7.
void CVLMClient_Global::OnSpecialNotice591(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_GUI_Rolling* rolling = m_GUI_Mgr.m_ModalChain.m_pRolling;
  CVLMClient_GUI_DeadMsgBox* dead = m_GUI_Mgr.m_Chain.m_pDeadMsgBox;
  auto hideDead = [dead] {
    if (dead != nullptr) dead->Show(0);
  };
  switch (MsgU8At(pMsg, 4)) {
    case 0: {
      const WORD wSeconds = MsgU16At(pMsg, 5);
      if (wSeconds != 0) {
        const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(static_cast<int>(MsgU32At(pMsg, 7)));
        if (row != nullptr && rolling != nullptr)
          rolling->StartCountdown(row->m_wstrText, static_cast<double>(wSeconds), static_cast<BYTE>(row->m_nKind));
      }
      hideDead();
      return;
    }
    case 1: hideDead(); return;
    case 2: {
      const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(1519);
      if (row != nullptr && rolling != nullptr) rolling->AddText(row->m_wstrText, static_cast<BYTE>(row->m_nKind), 1);
      return;
    }
    case 3: {
      // The item of the relive: the first of the configured items by purpose.
      const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(1520);
      if (row != nullptr && rolling != nullptr) {
        const std::wstring text = (CFormat(row->m_wstrText) % ItemName(CVLMCommon::m_TableConfig.m_dwWhereNeedItem[0])).Str();
        rolling->AddText(text, static_cast<BYTE>(row->m_nKind), 1);
      }
      if (dead != nullptr) dead->Open();
      return;
    }
    case 4:
      hideDead();
      ++m_dwHeroCounter591;
      return;
    default: return;
  }
}

// 418: the text from 4.
void CVLMClient_Global::OnCopyMapChat(CRXNetwork_Parser_Msg* pMsg) {
  if (m_GUI_Mgr.m_Chain.m_pShowText != nullptr) m_GUI_Mgr.m_Chain.m_pShowText->SetText(ZText(pMsg, 4));
}

// 462: u32 time value at 4.
void CVLMClient_Global::OnCopyLeiTaiStartTime(CRXNetwork_Parser_Msg* pMsg) {
  if (m_GUI_Mgr.m_Chain.m_pTip != nullptr) m_GUI_Mgr.m_Chain.m_pTip->AddTip(247, static_cast<double>(MsgU32At(pMsg, 4)));
}

// 434: u8 kind at 4, u8 result at 5.
void CVLMClient_Global::OnDaySignResult(CRXNetwork_Parser_Msg* pMsg) {
  const BYTE byKind = MsgU8At(pMsg, 4);
  const BYTE byResult = MsgU8At(pMsg, 5);
  BYTE& state = m_byTimedRewardState[byKind == 0 ? 0 : 1];
  CVLMClient_GUI_DaySign* sign = m_GUI_Mgr.m_Chain.m_pDaySign;
  DWORD dwTextID;
  switch (byResult) {
    case 0:
      dwTextID = 1557;
      state = 0;
      if (byKind == 0 && sign != nullptr) sign->SelectPage(0);
      break;
    case 2: dwTextID = 1559; break;
    case 5:
      dwTextID = 1556;
      state = 3;
      break;
    case 6:
      dwTextID = 1558;
      state = 2;
      break;
    default: dwTextID = 1560; break;
  }
  if (sign != nullptr && sign->IsShow() != 0) sign->RefreshSignButton();
  const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* rolling = m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (row == nullptr || rolling == nullptr) return;
  std::wstring text = row->m_wstrText;
  if (dwTextID == 1560) text = (CFormat(text) % static_cast<DWORD>(byResult)).Str();
  rolling->AddText(text, static_cast<BYTE>(row->m_nKind), 1);
}

// 204: u32 NPC id at 4, the text from 8.
void CVLMClient_Global::OnNpcTalk(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_GUI_NpcDlg* npc = m_GUI_Mgr.m_Chain.m_pNpcDlg;
  if (npc == nullptr) return;
  npc->Clear();
  npc->SetNpc(MsgU32At(pMsg, 4));
  npc->ShowText(ZText(pMsg, 8));
  npc->Show(1);
}

// 701: u32 NPC id at 4, u8 n at 8, n entries of 71 bytes from 9 (at most 20): u8 kind,
// u32 option id, the text in 66 bytes.
void CVLMClient_Global::OnNpcOptions(CRXNetwork_Parser_Msg* pMsg) {
  static constexpr DWORD dwEntrySize = 71, dwMax = 20;
  CVLMClient_GUI_NpcDlg* npc = m_GUI_Mgr.m_Chain.m_pNpcDlg;
  if (npc == nullptr || npc->m_dwNpcID != MsgU32At(pMsg, 4)) return;
  const DWORD dwLength = pMsg->m_wLength;
  const DWORD dwArrived = dwLength > 9 ? (dwLength - 9) / dwEntrySize : 0;
  DWORD dwCount = MsgU8At(pMsg, 8);
  if (dwCount > dwMax) dwCount = dwMax;
  if (dwCount > dwArrived) dwCount = dwArrived;
  for (DWORD i = 0; i < dwCount; ++i) {
    const DWORD dwAt = 9 + i * dwEntrySize;
    npc->AddOption(MsgU32At(pMsg, dwAt + 1), ZText(pMsg, dwAt + 5, 33), static_cast<WORD>(1013 + i), MsgU8At(pMsg, dwAt));
  }
}

// 371: u32 actor id at 4, u32 time at 8, the text from 12.
void CVLMClient_Global::OnActorClipText(CRXNetwork_Parser_Msg* pMsg) {
  const DWORD dwActorID = MsgU32At(pMsg, 4);
  const std::wstring text = ZText(pMsg, 12);
  m_ActorClipTexts[dwActorID] = std::make_pair(text, MsgU32At(pMsg, 8));
  if (CVLMClient_Player* player = GetPlayer(dwActorID)) player->m_Board.Refresh();
  if (!OpenClipboard(m_hWnd)) return;
  if (!text.empty()) {
    EmptyClipboard();
    std::string ansi;
    CRXKernel_String::Unicode2Ansi(text.c_str(), ansi);
    HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, ansi.size() + 1);
    if (void* pBytes = hBlock != nullptr ? GlobalLock(hBlock) : nullptr) {
      std::memcpy(pBytes, ansi.c_str(), ansi.size() + 1);
      GlobalUnlock(hBlock);
      // The clipboard owns the block once it took it; a block it refused stays ours.
      if (SetClipboardData(CF_TEXT, hBlock) == nullptr) GlobalFree(hBlock);
    } else if (hBlock != nullptr) {
      GlobalFree(hBlock);
    }
  }
  CloseClipboard();
}

// 376: u8 flag at 4.
void CVLMClient_Global::OnRadarFlag(CRXNetwork_Parser_Msg* pMsg) {
  m_byRadarFlag = MsgU8At(pMsg, 4);
  if (m_GUI_Mgr.m_Chain.m_pRadar != nullptr) m_GUI_Mgr.m_Chain.m_pRadar->Invalidate();
}

// 271: header only.
void CVLMClient_Global::OnClearAwardMarker(CRXNetwork_Parser_Msg* pMsg) {
  (void)pMsg;
  m_dwAwardMarker = 0;
}

// 510: u32 NPC type at 4.
void CVLMClient_Global::OnTeamMateEffect(CRXNetwork_Parser_Msg* pMsg) {
  if (m_HeroCopyInfo.HasActivity(14) == 0 || m_GUI_Mgr.m_Chain.m_pTeamMate == nullptr) return;
  m_GUI_Mgr.m_Chain.m_pTeamMate->PlayItemEffect(MsgU32At(pMsg, 4));
}

// 549: the whole message to the arena result window.
void CVLMClient_Global::OnArenaResult(CRXNetwork_Parser_Msg* pMsg) {
  if (m_GUI_Mgr.m_Chain.m_pLeiTaiResult != nullptr) m_GUI_Mgr.m_Chain.m_pLeiTaiResult->ShowList(pMsg);
}

// 630: the whole message to the GM item-watch window, which opens.
void CVLMClient_Global::OnGMWatchItems(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_GUI_GMWatchItem* watch = m_GUI_Mgr.m_Chain.m_pGMWatchItem;
  if (watch == nullptr) return;
  watch->Fill(pMsg);
  watch->Show(1);
}

// 666: taken; nothing visible changes.
void CVLMClient_Global::OnRandomMark(CRXNetwork_Parser_Msg* pMsg) { (void)pMsg; }
