/*
 * Draws and pages the list of guilds that may be challenged, writes the challenge log and sends
 * the challenge request. The entries live in the hero's CVLMClient_Guild, whose message handlers
 * append to m_vecChallenge, call ShowPage and hand records to AddRecord. This window keeps just
 * the page number and the log text, so a list row becomes an entry by adding page times ten. Close
 * empties the shared list, which makes the next batch count as a first one.
 */
#include "VLMClient_GUI_GuildChallenge.h"

#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_ListCtrl.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_TextFormat.h"

namespace {

// The %s sits inside a CDATA section, so text put here has to go through CDataText first, as
// ShowPage does.
const wchar_t kText[] = L"<Root><div Algin = Center><char><![CDATA[%s]]></char></div></Root>";
const wchar_t kNumber[] = L"<Root><div Algin = Center><char>%d</char></div></Root>";

}  // namespace

void CVLMClient_GUI_GuildChallenge::SetHelpText() {
  m_strHelp = vlm_plug_text::QueryText(3469);
  if (auto* p = dynamic_cast<CRXGUI_Cooking*>(Query(C_HELP))) {
    p->SetXML(m_strHelp.c_str(), 0, 1, 0);
    p->SetClip(0, 0, 386, 87);
  }
}

// Redraws all ten rows from the current page. Row 3 of page 2 shows entry 2 * 10 + 3 = 23, and a
// row past the end of the list is cleared so that nothing of the previous page stays.
void CVLMClient_GUI_GuildChallenge::ShowPage() {
  auto* pList = dynamic_cast<CRXGUI_ListCtrl*>(Query(C_LIST));
  const CVLMClient_Guild* pGuild = CVLMClient_Guild::OfHero();
  if (pList == nullptr || pGuild == nullptr) return;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  pList->SetColumns({122, 122, 67, 67}, gui.m_strFont.c_str(), gui.m_nFontSize[29], 0xFFFFFFFF);
  for (BYTE i = 0; i < msc_dwRows; ++i) {
    const size_t index = static_cast<size_t>(m_byPage) * msc_dwRows + i;
    if (index >= pGuild->m_vecChallenge.size()) {
      pList->ClearOneRowValue(i);
      continue;
    }
    const CVLMClient_Guild::CChallengeGuild& g = pGuild->m_vecChallenge[index];
    pList->SetValue(i, 0, vlm_markup::Fill(kText, vlm_markup::CDataText(g.strName)));
    pList->SetValue(i, 1, vlm_markup::Fill(kText, vlm_markup::CDataText(g.strLeader)));
    pList->SetValue(i, 2, (CVLMClient_TextFormat(kNumber) % static_cast<DWORD>(g.byLevel)).Str());
    pList->SetValue(i, 3, (CVLMClient_TextFormat(kNumber) % g.dwMembers).Str());
  }
}

void CVLMClient_GUI_GuildChallenge::TurnPage(bool bNext) {
  const CVLMClient_Guild* pGuild = CVLMClient_Guild::OfHero();
  if (pGuild == nullptr) return;
  const size_t n = pGuild->m_vecChallenge.size();
  if (bNext) {
    // Asks for the next batch as soon as the following page is not completely loaded. With 25
    // entries page 0 gives 20 > 25 and sends nothing, while page 1 gives 30 > 25 and sends. The
    // reply arrives later through OnChallengeList, which redraws.
    if (n != 0 && (static_cast<size_t>(m_byPage) + 2) * msc_dwRows > n) {
      CVLMCommon_Msg_C2G_AwardsQuery msg;
      // The same layout as the award query: the last guild's id, then the value the
      // challenge records came with.
      msg.Fill(pGuild->m_dwChallengeValue);
      msg.m_dwFixed = pGuild->m_vecChallenge.back().dwID;
      vlm_request::SendBuilt(&msg);
    }
    // Moves on when the current page is full. With 25 entries page 1 advances (20 > 25 is false)
    // and page 2 stays (30 > 25). The 255 test keeps the BYTE page number from wrapping to 0.
    if ((static_cast<size_t>(m_byPage) + 1) * msc_dwRows > n || m_byPage == 255) return;
    ++m_byPage;
    ShowPage();
    return;
  }
  if (m_byPage == 0) return;
  --m_byPage;
  ShowPage();
}

// The kind picks the format, 3475 for nonzero and 3476 for 0. The two names are escaped because
// the finished line is parsed as markup.
void CVLMClient_GUI_GuildChallenge::AddRecord(const CVLMClient_Guild::CChallengeRecord& record, bool bAppend) {
  const std::wstring strLine = (CVLMClient_TextFormat(vlm_plug_text::QueryText(record.byKind != 0 ? 3475 : 3476)) %
                                g_Global.FormatDateTime(record.dwTime, 0) % vlm_markup::MarkupText(record.strNameA) %
                                vlm_markup::MarkupText(record.strNameB) % record.dwNumber1 % record.dwNumber2)
                                   .Str();
  m_strLog = bAppend ? m_strLog + strLine : strLine;
  // Control 8 may be a rich text or a plain cooking control, and the line goes to whichever the
  // script made. Just the new line is passed, with the append flag telling the control to keep
  // what it has.
  if (auto* pRich = dynamic_cast<CRXGUI_Rich*>(Query(C_LOG))) {
    pRich->SetXML(strLine.c_str(), bAppend ? 1 : 0, 0);
    // The bar to its maximum, then the view placed at it: the newest line in view.
    CRXGUI_Slider& slider = pRich->m_ScrollBar.m_Slider;
    slider.SetValue(slider.m_nMax);
    pRich->SetSize(pRich->m_Cooking.m_dwWidth, slider.m_dwPixels);
  } else if (auto* pText = dynamic_cast<CRXGUI_Cooking*>(Query(C_LOG))) {
    pText->SetXML(strLine.c_str(), bAppend ? 1 : 0, 1, 0);
  }
}

void CVLMClient_GUI_GuildChallenge::Close() {
  m_byPage = 0;
  // OnChallengeList picks the page again only when it finds this list empty.
  if (CVLMClient_Guild* pGuild = CVLMClient_Guild::OfHero()) pGuild->m_vecChallenge.clear();
  Show(0);
}

int CVLMClient_GUI_GuildChallenge::OnKeyDown(DWORD key, long data) {
  // A hidden window leaves Esc to the base class, so it does not swallow the key.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_GuildChallenge::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  // The control id is the high word of wParam and the event the high word of lParam. The help
  // text, the log and higher ids are left unhandled.
  if (HIWORD(static_cast<DWORD>(lParam)) != 1101 || id >= C_HELP) return 0;
  switch (id) {
    case C_CLOSE: Close(); return 1;
    case C_PREV: TurnPage(false); return 1;
    case C_NEXT: TurnPage(true); return 1;
    case C_CHALLENGE: {
      if (!vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return 1;
      const CVLMClient_Guild* pGuild = CVLMClient_Guild::OfHero();
      if (pGuild == nullptr) return 1;
      // m_dwOwner1 of the guild decides this, so the member list must have arrived before the
      // leader can challenge.
      if (!pGuild->HeroLeads()) {
        vlm_plug_text::ShowNotice(3470);
        return 1;
      }
      auto* pList = dynamic_cast<CRXGUI_ListCtrl*>(Query(C_LIST));
      if (pList == nullptr) return 1;
      // The checked row; none checked sends nothing whatever the list's length.
      size_t row = msc_dwRows;
      for (size_t r = 0; r < pList->m_vRowButton.size() && r < msc_dwRows; ++r)
        if (pList->m_vRowButton[r]->IsCheck() != 0) row = r;
      if (row >= msc_dwRows) return 1;
      // The page may hold fewer than ten guilds, so a checked row can still lie past the end of
      // the list, and the index is tested before use.
      const size_t index = row + static_cast<size_t>(m_byPage) * msc_dwRows;
      if (index >= pGuild->m_vecChallenge.size()) return 1;
      CVLMCommon_Msg_C2G_GuildChallenge msg;
      msg.Fill(pGuild->m_vecChallenge[index].dwID);
      vlm_request::SendBuilt(&msg);
      return 1;
    }
    default: return 0;
  }
}
