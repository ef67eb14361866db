/*
 * Fills the fixed lines of the raid window from the hero's team order, then hands the visibility
 * change to the base dialog. The text is a snapshot taken when the window is shown, so a later
 * change of the team appears only at the next Show. Each line's markup is also kept in
 * m_mapMarkup.
 */
#include "VLMClient_GUI_TeamRaid.h"

#include <string>

#include "RXGUI_Cooking.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Hero.h"
#include "VLMCommon_Animal.h"

const wchar_t* CVLMClient_GUI_TeamRaid::ClassColor(DWORD dwTypeID) {
  switch (CVLMCommon_Animal::SubSort(dwTypeID)) {
    case 0: return L"ffff9600";
    case 1: return L"ff377abe";
    case 2: return L"ff00d200";
    case 3: return L"ffd2d200";
    default: return L"";
  }
}

void CVLMClient_GUI_TeamRaid::Show(int show) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (show != 0 && pHero != nullptr) {
    const std::vector<DWORD>& order = pHero->m_Team.Order();
    DWORD i = 0;
    for (; i < order.size() && i < msc_dwLines; ++i) {
      auto* pLine = dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(msc_wFirstLine + i)));
      if (pLine == nullptr) continue;
      std::wstring strName;
      WORD wLevel = 0;
      DWORD dwType = 0;
      bool bKnown = true;
      // The hero is tested first because the order holds the hero's id even when the team has no
      // record of the hero.
      if (order[i] == pHero->m_dwID) {
        strName = pHero->m_strName;
        wLevel = pHero->m_wLevel;
        dwType = pHero->GetTypeID();
      } else if (const CVLMClient_Team::CMember* pMember = pHero->m_Team.GetMember(order[i])) {
        strName = pMember->strName;
        wLevel = pMember->wLevel;
        dwType = pMember->dwTypeID;
      } else {
        bKnown = false;
      }
      // An id with no record blanks its own line, so the members after it keep their positions.
      if (!bKnown) {
        m_mapMarkup[static_cast<WORD>(msc_wFirstLine + i)].clear();
        pLine->SetXML(L"<Root></Root>", 0, 1, 0);
        continue;
      }
      const std::wstring strLine = L"<Root><div Algin = Left><char Color = " + std::wstring(ClassColor(dwType)) +
                                   L" Stroke = ff221f0d>" + std::to_wstring(wLevel) + L"级  " +
                                   vlm_markup::MarkupText(strName) + L"</char></div></Root>";
      m_mapMarkup[static_cast<WORD>(msc_wFirstLine + i)] = strLine;
      pLine->SetXML(strLine.c_str(), 0, 1, 0);
      pLine->SetClip(0, 0, 105, 25);
    }
    for (; i < msc_dwLines; ++i)
      if (auto* pLine = dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(msc_wFirstLine + i)))) {
        m_mapMarkup[static_cast<WORD>(msc_wFirstLine + i)].clear();
        pLine->SetXML(L"<Root></Root>", 0, 1, 0);
      }
  }
  // Comes last, so the lines are filled before the window appears.
  CRXGUI_Dialog::Show(show);
}

int CVLMClient_GUI_TeamRaid::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_TeamRaid::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  if (HIWORD(static_cast<DWORD>(lParam)) == 1101 && HIWORD(wParam) == 0) {
    Show(0);
    return 1;
  }
  return 0;
}
