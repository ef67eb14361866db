/*
 * Turns the server's war result message into two lists of five and two rank lines, then shows the
 * window. ShowResult reads at fixed offsets after one size check, and everything shown comes from
 * that one message. The key and command handlers just hide the window.
 */
#include "VLMClient_GUI_GuildWarShow.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_ListCtrl.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon_Animal.h"

namespace {

// Persons start at byte 4 and take 5 * 28 = 140 bytes, so guilds start at 144. These take 5 * 32 =
// 160, so the two ranks follow at 304 and 308, and the message ends at 312. An entry is two 32-bit
// values and then the name: 8 + 10 * 2 = 28 for a person, 8 + 12 * 2 = 32 for a guild.
constexpr DWORD kPersons = 4, kPersonSize = 28, kPersonName = 10;
constexpr DWORD kGuilds = 144, kGuildSize = 32, kGuildName = 12;
constexpr DWORD kRows = 5;

const wchar_t kNumber2[] = L"<Root><div  Algin = Center><char>%d</char></div></Root>";
const wchar_t kName2[] = L"<Root><div  Algin = Center><char><![CDATA[%s]]></char></div></Root>";
const wchar_t kNumber[] = L"<Root><div Algin = Center><char>%d</char></div></Root>";
const wchar_t kWord[] = L"<Root><div Algin = Center><char>%s</char></div></Root>";
const wchar_t kName[] = L"<Root><div Algin = Center><char><![CDATA[%s]]></char></div></Root>";

}  // namespace

void CVLMClient_GUI_GuildWarShow::ShowResult(const CRXNetwork_Parser_Msg* pMsg) {
  const CVLMClient_MsgFields f(pMsg);
  // This one check covers all the fixed offsets below. It comes before any change, so a short
  // message leaves the earlier result standing.
  if (!f.Has(0, msc_dwResultSize)) return;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  auto* pGuilds = dynamic_cast<CRXGUI_ListCtrl*>(Query(C_GUILDS));
  auto* pPersons = dynamic_cast<CRXGUI_ListCtrl*>(Query(C_PERSONS));
  if (pGuilds != nullptr) pGuilds->SetColumns({45, 195, 65}, gui.m_strFont.c_str(), gui.m_nFontSize[29], 0xFFFFFFFF);
  if (pPersons != nullptr) pPersons->SetColumns({52, 54, 142, 57}, gui.m_strFont.c_str(), gui.m_nFontSize[29], 0xFFFFFFFF);
  m_vecGuildRows.clear();
  m_vecPersonRows.clear();
  // Reads a fixed-width name through a cursor of its own, so the entries can be read in any order.
  auto name = [&](DWORD at, DWORD units) {
    CVLMClient_MsgCursor cur(pMsg, at);
    std::wstring s;
    vlm_plug_text::FixedText(cur, units, s, units);
    return s;
  };
  bool bEnded = false;
  for (BYTE j = 0; j < kRows; ++j) {
    const DWORD at = kGuilds + kGuildSize * j;
    const DWORD dwValue = f.U32(at);
    // Once set, the flag stays set for the rest of the list, so values behind the end mark are not
    // looked at.
    bEnded = bEnded || dwValue == msc_dwEnd;
    if (bEnded) {
      if (pGuilds != nullptr) pGuilds->ClearOneRowValue(j);
      continue;
    }
    const std::wstring strName = name(at + 8, kGuildName);
    // Recorded before the control is tested, so the row names are kept even when the script has no
    // such list.
    m_vecGuildRows.push_back(strName);
    if (pGuilds == nullptr) continue;
    pGuilds->SetValue(j, 0, (CVLMClient_TextFormat(kNumber2) % static_cast<DWORD>(j + 1)).Str());
    pGuilds->SetValue(j, 1, vlm_markup::Fill(kName2, vlm_markup::CDataText(strName)));
    pGuilds->SetValue(j, 2, (CVLMClient_TextFormat(kNumber2) % dwValue).Str());
  }
  // The end of the guild list says nothing about the persons, so the flag starts anew.
  bEnded = false;
  for (BYTE j = 0; j < kRows; ++j) {
    const DWORD at = kPersons + kPersonSize * j;
    const DWORD dwValue = f.U32(at);
    bEnded = bEnded || dwValue == msc_dwEnd;
    if (bEnded) {
      if (pPersons != nullptr) pPersons->ClearOneRowValue(j);
      continue;
    }
    const std::wstring strName = name(at + 8, kPersonName);
    m_vecPersonRows.push_back(strName);
    if (pPersons == nullptr) continue;
    pPersons->SetValue(j, 0, (CVLMClient_TextFormat(kNumber) % static_cast<DWORD>(j + 1)).Str());
    // The second value of a person entry is a type id, from which SubSort and GetFactionName get
    // the faction shown in column 1.
    pPersons->SetValue(j, 1, vlm_markup::Fill(kWord, GetFactionName(CVLMCommon_Animal::SubSort(f.U32(at + 4)))));
    pPersons->SetValue(j, 2, vlm_markup::Fill(kName, vlm_markup::CDataText(strName)));
    pPersons->SetValue(j, 3, (CVLMClient_TextFormat(kNumber) % dwValue).Str());
  }
  const wchar_t* kRankForms[2] = {L"<Root><div  Algin = Center><char>所在家族排名：第%s名</char></div></Root>",
                                  L"<Root><div  Algin = Center><char>个人排名：第%s名</char></div></Root>"};
  for (int i = 0; i < 2; ++i) {
    // Rank 0 is read at 304 and rank 1 at 308, matching controls 1 and 2.
    m_strRanks[i] = vlm_markup::Fill(kRankForms[i], std::to_wstring(f.U32(304 + 4 * i)));
    if (auto* p = dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(C_GUILD_RANK + i)))) {
      p->SetXML(m_strRanks[i].c_str(), 0, 1, 0);
      p->SetClip(0, 0, 324, 20);
    }
  }
  Show(1);
}

int CVLMClient_GUI_GuildWarShow::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_GuildWarShow::OnCommand(DWORD wParam, long lParam) {
  // Control 0 is handled before the base class sees the command.
  if (HIWORD(wParam) == C_HIDE && HIWORD(static_cast<DWORD>(lParam)) == 1101) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnCommand(wParam, lParam);
}
