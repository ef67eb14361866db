/*
 * Builds the markup of the menu and its sub-list at run time and turns events on their buttons
 * into a new list or a walk of the hero. BuildMenu prepares the menu; OnCommand then reads the
 * button id and sends menu entries through ShowList and list lines through m_ListMap to a
 * placement. ShowList rewrites that map together with the buttons, so ids and entries belong to
 * the same build. A press the dialog doesn't take closes the window.
 */
#include "VLMClient_GUI_NpcSearch.h"

#include <algorithm>
#include <vector>

#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon_Animal.h"

namespace {

// Opens Root and the left-aligned div and leaves both open: whatever is appended must end with the
// closing div and Root tags.
const wchar_t kTop[] =
    L"<Root><div Algin = Left>\t\t<control Type = image Left = 702 Right = 869 Top = 677 Bottom = 682 DestWidth = 168 "
    L"DestHeight = 6 Path = \"gui/image/main.tga\" HV = 1/>";

}  // namespace

// The line map goes first because its indices point into the map's NPC list, which may have
// changed since. The sub-list is emptied even when the menu control is missing, so no line of an
// earlier list stays on screen.
void CVLMClient_GUI_NpcSearch::BuildMenu() {
  m_ListMap.clear();
  CRXGUI_Cooking* menu = dynamic_cast<CRXGUI_Cooking*>(Query(C_MENU));
  if (CRXGUI_Cooking* list = dynamic_cast<CRXGUI_Cooking*>(Query(C_LIST))) {
    list->SetPlainText(L"", 0, 1);
    list->Show(0);
  }
  if (menu == nullptr) return;
  const std::wstring font = g_Global.m_GUI_Mgr.m_strFontW;
  const DWORD size = static_cast<DWORD>(g_Global.m_GUI_Mgr.GetClientFontSize(4));
  // The ids 7 and 8 in the text must equal C_NPCS and C_MONSTERS, which OnCommand compares with.
  // Font and size are passed twice, once for each button.
  const std::wstring xml =
      (CVLMClient_TextFormat(
           std::wstring(kTop) +
           L"\t\t<control Type = button Left = 743 Right = 910 Top = 706 Bottom = 773 ID = 7 Path = \"gui/image/main.tga\" "
           L"HV = 0 Text = \"  功能NPC\" Font = %s Size = %d Algin = 0 />\t\t<control Type = button Left = 743 Right = 910 "
           L"Top = 706 Bottom = 773 ID = 8 Path = \"gui/image/main.tga\" HV = 0 Text = \"  怪物   \" Font = %s Size = %d "
           L"Algin = 0 />\t\t<control Type = image Left = 702 Right = 869 Top = 683 Bottom = 688 DestWidth = 168 "
           L"DestHeight = 6 Path = \"gui/image/main.tga\" HV = 0/>\t\t</div></Root>") %
       font % size % font % size)
          .Str();
  menu->SetXML(xml.c_str(), 0, 1, 0);
}

// Hides the sub-list on its own as well as the window, so that the next opening starts with the
// menu alone.
void CVLMClient_GUI_NpcSearch::Close() {
  if (CRXGUI_Control* list = Query(C_LIST)) list->Show(0);
  Show(0);
}

// Takes x and y in screen coordinates. Collects the matching placements, sorts monsters, writes
// one button per entry and places the control; a missing list control gives 0 with the map already
// cleared.
int CVLMClient_GUI_NpcSearch::ShowList(bool bMonsters, int x, int y) {
  m_ListMap.clear();
  CRXGUI_Cooking* list = dynamic_cast<CRXGUI_Cooking*>(Query(C_LIST));
  if (list == nullptr) return 0;
  CRXKernel_Vector<CVLMClient_NPC::CMapNPCInfo>& infos = g_Global.m_MapNPCInfo;
  std::vector<std::pair<int, DWORD>> entries;  // (level, index)
  for (DWORD i = 0; i < infos.Size(); ++i) {
    const BYTE sub = CVLMCommon_Animal::SubSort(infos[i].dwTypeID);
    if (sub != (bMonsters ? 1 : 2)) continue;
    int level = 0;
    if (bMonsters) {
      const CVLMClient_Table_NPC* row = g_Global.m_TableNPCMgr.Query(static_cast<int>(infos[i].dwTypeID));
      // A monster without a table row counts as level 0 and so leads the sorted list.
      level = row != nullptr ? row->m_nValue8 : 0;
    }
    entries.push_back({level, i});
  }
  // Stable, so equal levels keep the map's order: levels 12, 5, 12 at indices 0, 1, 2 are listed
  // as 1, 0, 2 and get the buttons 20, 21, 22.
  if (bMonsters) std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::wstring font = g_Global.m_GUI_Mgr.m_strFontW;
  const DWORD size = static_cast<DWORD>(g_Global.m_GUI_Mgr.GetClientFontSize(4));
  std::wstring xml = kTop;
  WORD wID = C_FIRST_LINE;
  for (const auto& e : entries) {
    // Escaped because the name lands inside a quoted Text attribute, where a quote or bracket
    // would break the markup of the whole list.
    const std::wstring name = vlm_markup::MarkupText(infos[e.second].strName);
    if (bMonsters) {
      xml += (CVLMClient_TextFormat(L"<control Type = button Left = 743 Right = 910 Top = 706 Bottom = 773 ID = %d Path = "
                                    L"\"gui/image/main.tga\" HV = 0 Font = %s Size = %d Text = \"   (%d)%s\" Algin = 0 />") %
              static_cast<DWORD>(wID) % font % size % static_cast<DWORD>(e.first) % name)
                 .Str();
    } else {
      // The arguments follow this format's own order, name before font and size; the monster line
      // above takes font, size, level, name.
      xml += (CVLMClient_TextFormat(L"<control Type = button Left = 743 Right = 910 Top = 706 Bottom = 773 ID = %d Path = "
                                    L"\"gui/image/main.tga\" HV = 0 Text = \"   %s\" Font = %s Size = %d Algin = 0 />") %
              static_cast<DWORD>(wID) % name % font % size)
                 .Str();
    }
    m_ListMap[wID++] = e.second;
  }
  xml += L"<control Type = image Left = 702 Right = 869 Top = 683 Bottom = 688 DestWidth = 168 DestHeight = 6 Path = "
         L"\"gui/image/main.tga\" HV = 1/></div></Root>";
  list->SetXML(xml.c_str(), 0, 1, 0);
  // The height is known only once the markup is set, and both the clip and the position depend on
  // it.
  const DWORD height = list->GetXMLHeight();
  list->SetClip(0, 0, list->Width(), height);
  const int screenH = static_cast<int>(g_Global.m_GUI_Mgr.m_nScreenHeight);
  const int ly = static_cast<int>(height) + 162 > screenH ? screenH - (static_cast<int>(height) + 162) : y;
  // Puts the list to the left of the button with 3 pixels of overlap, then subtracts the dialog's
  // origin, as controls are placed relative to it. With x 900, a width of 168 and m_nX 700 the
  // result is 35.
  list->SetPos(x - static_cast<int>(list->Width()) + 3 - m_nX, ly - m_nY);
  // Without entries the markup still holds its two border images, so the control is hidden rather
  // than shown as an empty frame.
  list->Show(entries.empty() ? 0 : 1);
  return entries.empty() ? 0 : 1;
}

void CVLMClient_GUI_NpcSearch::ShowNpcList(int x, int y) { ShowList(false, x, y); }
void CVLMClient_GUI_NpcSearch::ShowMonsterList(int x, int y) { ShowList(true, x, y); }

int CVLMClient_GUI_NpcSearch::OnKeyDown(DWORD key, long data) {
  // Escape is consumed only while the window is shown; otherwise it goes on to the base dialog.
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_NpcSearch::OnLButtonDown(DWORD keys, long position) {
  const int taken = CRXGUI_Dialog::OnLButtonDown(keys, position);
  if (taken == 0 && m_bShow != 0) {
    // A click on the radar's own toggle (its button 4) is the radar's to decide.
    CVLMClient_GUI_Radar* radar = g_Global.m_GUI_Mgr.m_Chain.m_pRadar;
    CRXGUI_Control* toggle = radar != nullptr && radar->m_bShow != 0 ? radar->Query(4) : nullptr;
    // The halves are read as signed shorts, so a position left of or above the origin stays
    // negative: 0xFFFF becomes -1, not 65535.
    const int x = static_cast<short>(LOWORD(static_cast<DWORD>(position)));
    const int y = static_cast<short>(HIWORD(static_cast<DWORD>(position)));
    const bool onToggle = toggle != nullptr && x >= radar->m_nX + toggle->m_nX &&
                          x < radar->m_nX + toggle->m_nX + static_cast<int>(toggle->Width()) &&
                          y >= radar->m_nY + toggle->m_nY && y < radar->m_nY + toggle->m_nY + static_cast<int>(toggle->Height());
    // If the window closed here on a toggle click, a Toggle from the same click would find it
    // hidden and open it again.
    if (!onToggle) Close();
  }
  return taken;
}

int CVLMClient_GUI_NpcSearch::OnRButtonDown(DWORD keys, long position) {
  const int taken = CRXGUI_Dialog::OnLButtonDown(keys, position);
  if (taken == 0 && m_bShow != 0) Close();
  return taken;
}

int CVLMClient_GUI_NpcSearch::OnCommand(DWORD wParam, long lParam) {
  const WORD wControl = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  if (wEvent == 1101 && wControl >= C_FIRST_LINE) {
    // A line that is no longer in the map, an index past the list or a missing hero skips the
    // walk, but the window closes all the same.
    auto line = m_ListMap.find(wControl);
    // The index must come from the current map's list.
    if (line != m_ListMap.end() && line->second < g_Global.m_MapNPCInfo.Size() && g_Global.m_pHero != nullptr) {
      const CVLMClient_NPC::CMapNPCInfo& info = g_Global.m_MapNPCInfo[line->second];
      // One unit off on x and z, so the hero stops beside the placement: one at (120, 80) gives
      // the target (121, 81).
      const D3DXVECTOR3 target(info.x + 1.0f, 0.0f, info.z + 1.0f);
      g_Global.m_pHero->MoveTo(target, 1, 0);
    }
    Close();
    return 0;
  }
  // Event 1001 (pointer over an entry) opens the list just as a click (1101) does.
  if (wEvent == 1001 || (wEvent == 1101 && wControl < C_FIRST_LINE)) {
    CRXGUI_Cooking* menu = dynamic_cast<CRXGUI_Cooking*>(Query(C_MENU));
    CRXGUI_Control* button = menu != nullptr ? menu->Query(wControl) : nullptr;
    if (button == nullptr) return 0;
    // Adds up the origins of dialog, menu and button to get the screen position that ShowList
    // expects.
    const int x = m_nX + menu->m_nX + button->m_nX, y = m_nY + menu->m_nY + button->m_nY;
    if (wControl == C_NPCS) ShowNpcList(x, y);
    else if (wControl == C_MONSTERS) ShowMonsterList(x, y);
  }
  return 0;
}
