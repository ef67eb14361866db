// The arena result list: the damage ranking of activity 54 or the server's arena list.
#include "VLMClient_GUI_LeiTaiResult.h"

#include <algorithm>

#include "RXGUI_ListCtrl.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CopyInfo.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon_Animal.h"

namespace {

// Takes the place counted from 1, so the top three use colours 1 to 3 of the copy panel. Without
// the panel, or with an empty colour there, the text is white.
std::wstring LeiTaiColourOf(DWORD dwPlace) {
  const CVLMClient_GUI_CopyInfo* panel = g_Global.m_GUI_Mgr.m_Chain.m_pCopyInfo;
  if (panel != nullptr && dwPlace < 5 && !panel->m_strColor[dwPlace].empty()) return panel->m_strColor[dwPlace];
  return L"ffffffff";
}

}  // namespace

// The value goes straight into a Color attribute of the row markup. Quality 2 has no case of its
// own and shares the default green with unknown values.
const wchar_t* CVLMClient_GUI_LeiTaiResult::QualityColour(DWORD dwQuality) {
  switch (dwQuality) {
    case 1: return L"0xffff9600";
    case 3: return L"0xff377abe";
    case 4: return L"0xffc66def";
    default: return L"0xff00ff00";
  }
}

// Has to run before any SetRow: it sets the columns for the form and sizes m_vecRows, and SetRow
// stores nothing in a row that m_vecRows does not have.
void CVLMClient_GUI_LeiTaiResult::SetForm(int nForm) {
  m_nForm = nForm;
  for (WORD id : {10, 20})
    if (CRXGUI_Control* c = Query(id)) c->Show(nForm == 1 ? 1 : 0);
  for (WORD id : {11, 21})
    if (CRXGUI_Control* c = Query(id)) c->Show(nForm == 0 ? 1 : 0);
  if (auto* list = dynamic_cast<CRXGUI_ListCtrl*>(Query(6))) {
    // The column counts match the cells passed later: three for the damage ranking, four for the
    // arena list. A change to one needs the same change in the other.
    const CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    if (nForm == 0)
      list->SetColumns({47, 129, 129}, gui.m_strFont.c_str(), gui.GetClientFontSize(29), 0xFF00FF00);
    else
      list->SetColumns({52, 54, 142, 57}, gui.m_strFont.c_str(), gui.GetClientFontSize(29), 0xFF00FF00);
  }
  m_vecRows.assign(msc_dwListRows, std::vector<std::wstring>());
}

// Keeps the markup even when the list control is absent. An empty cell list blanks the row,
// because the old values are cleared before the new ones are written.
void CVLMClient_GUI_LeiTaiResult::SetRow(BYTE byRow, const std::vector<std::wstring>& cells) {
  if (byRow < m_vecRows.size()) m_vecRows[byRow] = cells;
  auto* list = dynamic_cast<CRXGUI_ListCtrl*>(Query(6));
  if (list == nullptr) return;
  list->ClearOneRowValue(byRow);
  for (size_t c = 0; c < cells.size(); ++c) list->SetValue(byRow, static_cast<BYTE>(c), cells[c]);
}

void CVLMClient_GUI_LeiTaiResult::ShowResult(const CEntry* pEntries, int nCount) {
  m_Entries.clear();
  // A null pointer or a count of 0 or less leaves the list empty; the window still opens, with its
  // three rows blank.
  if (pEntries != nullptr && nCount > 0) m_Entries.assign(pEntries, pEntries + nCount);
  std::vector<CEntry> sorted = m_Entries;
  // Sorts a copy, so m_Entries keeps the caller's order. Equal scores keep their incoming order
  // too: 50, 80, 50 becomes 80, then the first 50, then the second.
  std::stable_sort(sorted.begin(), sorted.end(), [](const CEntry& a, const CEntry& b) { return a.nScore > b.nScore; });
  SetForm(0);
  for (BYTE i = 0; i < 3; ++i) {
    if (i >= sorted.size()) {
      SetRow(i, {});
      continue;
    }
    const std::wstring colour = LeiTaiColourOf(i + 1u);
    // Held in a variable because CDataText needs the same opening tag that encloses the name.
    const std::wstring charTag = L"<char Stroke = ff000000 Color = " + colour + L">";
    SetRow(i, {L"<Root><div Algin = Center Stroke = ff000000 Color = " + colour + L"><char>" + std::to_wstring(i + 1) +
                   L"</char></div></Root>",
               L"<Root><div Algin = Center>" + charTag + L"<![CDATA[" + vlm_markup::CDataText(sorted[i].strName, charTag.c_str()) +
                   L"]]></char></div></Root>",
               L"<Root><div Algin = Center Stroke = ff000000 Color = " + colour + L"><char>" +
                   std::to_wstring(sorted[i].nScore) + L"</char></div></Root>"});
  }
  Show(1);
}

void CVLMClient_GUI_LeiTaiResult::ShowList(const CRXNetwork_Parser_Msg* pMsg) {
  SetForm(1);
  const DWORD dwSize = MsgSize(pMsg);
  BYTE byCount = 0;
  CVLMClient_MsgCursor cur(pMsg, 4);
  cur.U8(byCount);
  // Only the entries the message holds: at most five, and none past its end.
  const DWORD dwHeld = dwSize > 5 ? (dwSize - 5) / msc_dwEntrySize : 0;
  // The smallest of the three limits wins. A count of 4 in a message of 70 bytes gives (70 - 5) /
  // 30 = 2, so two rows are filled and three blanked. The test for more than 5 bytes keeps the
  // unsigned subtraction from wrapping.
  const DWORD dwRows = std::min<DWORD>({static_cast<DWORD>(byCount), msc_dwListRows, dwHeld});
  for (DWORD r = 0; r < msc_dwListRows; ++r) {
    if (r >= dwRows) {
      SetRow(static_cast<BYTE>(r), {});
      continue;
    }
    std::wstring name;
    WORD wValue = 0;
    DWORD dwType = 0, dwQuality = 0;
    // The reads follow the wire order and together must use up msc_dwEntrySize: 20 bytes of name,
    // 2 of value, 4 of type and 4 of quality make 30. Otherwise each later row would start at the
    // wrong byte.
    vlm_plug_text::FixedText(cur, 10, name, 10);
    cur.U16(wValue);
    cur.U32(dwType);
    cur.U32(dwQuality);
    SetRow(static_cast<BYTE>(r),
           {L"<Root><div Algin = Center><char Stroke = ff221f0d>" + std::to_wstring(r + 1) + L"</char></div></Root>",
            L"<Root><div Algin = Center><char Stroke = ff221f0d>" + GetFactionName(CVLMCommon_Animal::SubSort(dwType)) +
                L"</char></div></Root>",
            std::wstring(L"<Root><div Algin = Center><char Color = ") + QualityColour(dwQuality) + L" Stroke = ff221f0d>" +
                vlm_markup::MarkupText(name) + L"</char></div></Root>",
            L"<Root><div Algin = Center><char Stroke = ff221f0d>" + std::to_wstring(wValue) + L"</char></div></Root>"});
  }
  Show(1);
}

int CVLMClient_GUI_LeiTaiResult::OnCommand(DWORD wParam, long lParam) {
  if (HIWORD(static_cast<DWORD>(lParam)) == 1101 && HIWORD(wParam) == 5) Show(0);
  return 1;
}
