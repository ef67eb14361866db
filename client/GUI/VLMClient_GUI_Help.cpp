/*
 * Fills two rich-text controls from the help table: a column of radio buttons for the children of
 * one entry, and that entry's own text. A press on a button reaches OnCommand, which looks its
 * control id up in the table and calls ShowEntries with it, so control ids and entry ids are the
 * same numbers. m_wParent holds the last parent other than 0 whose children were listed, and the
 * back button climbs from there. Init needs the script's controls to exist, as they are found by
 * id.
 */
#include "VLMClient_GUI_Help.h"

#include <vector>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Table_Tips.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_NoticeWnds.h"

void (*CVLMClient_GUI_Help::ms_pfnDoLink)(const std::wstring& strLink) = nullptr;

namespace {
const CVLMClient_Table_HelpMgr& Table() { return g_Global.m_TableHelpMgr; }

// The title is escaped here because it sits inside a quoted attribute; strFont has to arrive
// escaped, which ShowEntries does once for all buttons. strID becomes the control id that
// OnCommand gets back.
std::wstring Button(const std::wstring& strID, const std::wstring& strText, int nSize, const std::wstring& strFont) {
  return L"<control Type = radio Left = 711 Right = 916 Top = 24 Bottom = 124 \t\t\t\tID = " + strID +
         L" Path = \"gui/image/help.tga\" Text = \"" + vlm_markup::MarkupText(strText) + L"\" Size = " +
         std::to_wstring(nSize) + L" Font = " + strFont + L" TexColor = \"ffe4b045\" Algin = 4 HV = 0/>";
}
}  // namespace

void CVLMClient_GUI_Help::ShowEntries(WORD wParent) {
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  const int size = gui.GetClientFontSize(VN_RICHBUTTONTEXT);
  const std::wstring font = vlm_markup::MarkupText(gui.m_strFontW);
  std::wstring list;
  std::vector<WORD> ids;
  for (const auto& entry : Table().Rows()) {
    const CVLMClient_Table_Help* row = entry.second;
    if (row == nullptr || row->m_wParentID != wParent) continue;
    list += Button(std::to_wstring(row->m_wID), row->m_wstrTitle, size, font) + L"<br Gap = 6 />";
    ids.push_back(row->m_wID);
  }
  auto* column = dynamic_cast<CRXGUI_Rich*>(Query(C_ENTRIES));
  // An entry without children leaves the column and m_wParent alone, so its siblings stay in view
  // and the back button still belongs to the list on screen. Only the page below changes.
  if (!ids.empty()) {
    if (wParent != 0) {
      m_wParent = wParent;
      list += Button(L"9999", L"返回", size, font);
      ids.push_back(C_BACK);
    }
    if (column != nullptr) {
      const std::wstring markup = L"<Root><div Algin = Center>" + list + L"</div></Root>";
      column->SetXML(markup.c_str(), 0, 0);
      // The buttons come out of the markup just set, so the shared pin, the text colour and the
      // two-pixel lift have to be applied again after each SetXML.
      for (WORD id : ids) {
        auto* button = dynamic_cast<CRXGUI_RadioButton*>(column->m_Cooking.Query(id));
        if (button == nullptr) continue;
        button->SetPin(&m_dwRadio);
        button->m_Text.ChangeCharStyle(2, 0xff1c1c1c, -1);
        button->m_Text.SetPos(button->m_Text.m_nX, button->m_Text.m_nY - 2);
      }
    }
  }
  if (auto* page = dynamic_cast<CRXGUI_Rich*>(Query(C_PAGE))) {
    const CVLMClient_Table_Help* row = Table().Query(wParent);
    if (row != nullptr && !row->m_wstrText.empty()) {
      // Unlike the titles, the page text goes in unescaped, so it can carry markup of its own,
      // such as links.
      const std::wstring markup = L"<Root>" + row->m_wstrText + L"</Root>";
      page->SetXML(markup.c_str(), 0, 0);
    } else {
      page->m_Cooking.Release();
      page->SetXML(L"<Root></Root>", 0, 0);
    }
  }
}

void CVLMClient_GUI_Help::Init() {
  ShowEntries(0);
  // Loads entry 1's page; the column is replaced only if entry 1 has children, otherwise the top
  // level from the first call stays and its button 1 is checked below.
  ShowEntries(1);
  if (auto* column = dynamic_cast<CRXGUI_Rich*>(Query(C_ENTRIES)))
    if (auto* button = dynamic_cast<CRXGUI_RadioButton*>(column->m_Cooking.Query(1))) button->Check(1);
}

void CVLMClient_GUI_Help::Toggle() {
  if (CVLMClient_GUI_Radar* radar = g_Global.m_GUI_Mgr.m_Chain.m_pRadar) radar->FlashHelpButton(0);
  Show(m_bShow != 0 ? 0 : 1);
}

int CVLMClient_GUI_Help::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_Help::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD control = HIWORD(wParam);
  switch (HIWORD(static_cast<DWORD>(lParam))) {
    case CRXGUI_Control::EVENT_BUTTON_CLICK:
      if (control == C_CLOSE) Show(0);
      break;
    case CRXGUI_Control::EVENT_CHECK_LDOWN:
      if (const CVLMClient_Table_Help* row = Table().Query(control)) {
        ShowEntries(row->m_wID);
      } else if (control == C_BACK) {
        // With m_wParent 5 and row 5 under parent 2, this lists the children of 2 and shows the
        // page of 2.
        if (const CVLMClient_Table_Help* parent = Table().Query(m_wParent)) ShowEntries(parent->m_wParentID);
      }
      break;
    case CRXGUI_Control::EVENT_LINK:
      if (auto* page = dynamic_cast<CRXGUI_Rich*>(Query(C_PAGE))) {
        std::list<std::wstring>& clicked = page->m_Cooking.m_listClickData;
        if (!clicked.empty()) {
          // Copied before the clear, which destroys the string; the clear keeps this click from
          // being read again at the next one.
          m_strLastLink = clicked.front();
          clicked.clear();
          if (ms_pfnDoLink != nullptr) ms_pfnDoLink(m_strLastLink);
        }
      }
      break;
    default: break;
  }
  return 1;
}
