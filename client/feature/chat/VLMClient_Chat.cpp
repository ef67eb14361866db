// The hero's chat state: histories, block list and the checked sending of a chat line.
#include "VLMClient_Chat.h"

#include <algorithm>
#include <utility>

#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_CG.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_InvalidStringMgr.h"
#include "VLMCommon_User.h"
#include "VLMClient_Request.h"

// The name must match exactly, case included. Only the temporary list is searched, so IsBlocked
// and IsTempBlocked give the same answer.
bool CVLMClient_Chat::IsBlocked(const std::wstring& strName) const {
  return std::find(m_vecTempBlock.begin(), m_vecTempBlock.end(), strName) != m_vecTempBlock.end();
}

// A name is stored once; a second attempt only changes the notice. The name is added even when
// there is no rolling window to show the text.
void CVLMClient_Chat::AddTempBlock(const std::wstring& strName) {
  if (strName.empty()) return;
  std::wstring text;
  if (IsTempBlocked(strName)) {
    text = strName + L"已经在临时屏蔽列表中";
  } else {
    m_vecTempBlock.push_back(strName);
    text = L"你已经将" + strName + L"加入临时屏蔽列表中";
  }
  if (CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling) rolling->AddText(text, 0, 1);
}

void CVLMClient_Chat::AddHistory(BYTE byChannel, const std::wstring& strMarkup) {
  if (byChannel >= msc_byHistoryKeys) return;
  // Only the newest input is compared, so the inputs a, b, a are all kept while a, a is kept once.
  if (byChannel == msc_byHistoryInput) {
    auto it = m_mapHistory.find(byChannel);
    if (it != m_mapHistory.end() && !it->second.empty() && it->second.back() == strMarkup) return;
  }
  // Stores the line under one key, making that key's list on first use. At 300 lines the oldest
  // leaves before the new one enters, so the size stays at 300.
  auto keep = [this, &strMarkup](BYTE byKey) {
    std::deque<std::wstring>& lines = m_mapHistory[byKey];
    if (lines.size() >= msc_nHistoryMax) {
      // The oldest line goes: the new one is copied into its room.
      std::wstring line = std::move(lines.front());
      lines.pop_front();
      // assign reuses the old line's buffer when it is large enough, so a full list can take a new
      // line without allocating text.
      line.assign(strMarkup);
      lines.push_back(std::move(line));
    } else {
      lines.push_back(strMarkup);
    }
    while (lines.size() > msc_nHistoryMax) lines.pop_front();
  };
  keep(byChannel);
  // A system line under 8 is thus found under 8 and 11, while inputs (9) and pane lines (10) stay
  // under their own key.
  if (byChannel <= msc_byHistorySystem) keep(msc_byHistoryAll);
}

std::wstring CVLMClient_Chat::GetHistoryLine(BYTE byChannel, BYTE byIndex) const {
  auto it = m_mapHistory.find(byChannel);
  if (it == m_mapHistory.end() || byIndex >= it->second.size()) return std::wstring();
  return it->second[byIndex];
}

std::wstring CVLMClient_Chat::GetHistoryText(BYTE byChannel) const {
  auto it = m_mapHistory.find(byChannel);
  if (it == m_mapHistory.end()) return std::wstring();
  // 13 is the length of the two tags, 6 for <Root> and 7 for </Root>. Summing the lines first lets
  // the text be reserved once instead of growing with every append.
  size_t n = 13;
  for (const std::wstring& line : it->second) n += line.size();
  std::wstring text;
  text.reserve(n);
  text = L"<Root>";
  for (const std::wstring& line : it->second) text += line;
  text += L"</Root>";
  return text;
}

size_t CVLMClient_Chat::HistorySize(BYTE byChannel) const {
  auto it = m_mapHistory.find(byChannel);
  return it == m_mapHistory.end() ? 0 : it->second.size();
}

// The tests run in order and the first that fails names the result, so a line with several faults
// reports only one. The channel's own conditions come before the checks of length, level, words
// and smileys.
DWORD CVLMClient_Chat::Send(DWORD dwChannel, const std::wstring& strTarget, const std::wstring& strMarkup,
                            const std::wstring& strText) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return SEND_EMPTY;
  if (dwChannel == 0 && strTarget == pHero->m_strName) return SEND_SELF;
  if (dwChannel == 3 && !BoxHost().ItemLockAllows()) return SEND_LOCKED;
  if (dwChannel == 4 && pHero->m_Team.m_mapMembers.empty()) return SEND_NO_TEAM;
  if (dwChannel == 8 && (CVLMClient_Guild::OfHero() == nullptr || CVLMClient_Guild::OfHero()->GetGuildID() == 0)) return SEND_NO_FAMILY;
  if (dwChannel == 11 && !pHero->m_Master.HasRelation()) return SEND_NO_MASTER;
  // A line the message cannot hold whole is not cut into markup that no longer closes.
  if (strMarkup.empty() || strMarkup.size() >= CVLMCommon_Msg_CG_Chat::msc_dwTextMax) return SEND_EMPTY;
  // The bound keeps the index within 0 to 11; a higher channel number has no minimum level.
  if (dwChannel < 12 && pHero->GetLevel() < CVLMCommon::m_TableConfig.m_dwChatValue[dwChannel]) return SEND_LEVEL;
  // CheckString answers true for a line that may pass. Accounts with GM rights skip the word
  // check.
  if (!CVLMCommon_User::IsGM(g_Global.m_dwAccountRights) &&
      !CVLMCommon::m_TableInvalidStringMgr.CheckString(strMarkup, 7))
    return SEND_FORBIDDEN;
  // ExpandSmileys changes the string it is given, so it works on a copy. Only its verdict on the
  // VIP level is used; the message carries strMarkup.
  std::wstring strCopy = strText;
  if (!CVLMClient_GUI_Chat::ExpandSmileys(strCopy, pHero->GetVIPLevel())) return SEND_VIP_SMILEY;
  vlm_request::Send<CVLMCommon_Msg_CG_Chat>(vlm_request::R_NONE, pHero->m_dwID, static_cast<BYTE>(dwChannel),
                                            strTarget.c_str(), strMarkup.c_str());
  return SEND_OK;
}
