#include "VLMClient_GUI_PortalMap.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_String.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MiniMap.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_MapMgr.h"
#include "VLMCommon_Table_NPCMenu_NMT_18Mgr.h"

namespace {

constexpr const wchar_t* kWorldPicture = L"gui/minimap/世界地图.tga";

// The first map row of a type id in table order.
const CVLMCommon_Table_Map* MapRow(DWORD dwMapTypeID) {
  if (dwMapTypeID == 0) return nullptr;
  return CVLMCommon::m_TableMapMgr.Query(dwMapTypeID);
}

}  // namespace

WORD CVLMClient_GUI_PortalMap::ButtonOf(DWORD dwMapTypeID) { return CVLMClient_GUI_MiniMap::RegionButtonOf(dwMapTypeID); }

DWORD CVLMClient_GUI_PortalMap::MapOf(WORD wControl) { return CVLMClient_GUI_MiniMap::RegionMapOf(wControl); }

const CVLMCommon_Table_NPCMenu_NMT_18* CVLMClient_GUI_PortalMap::RowOf(DWORD dwGroupID, DWORD dwMapTypeID) {
  if (dwMapTypeID == 0 || !CVLMCommon::m_NPCMenu_NMT_18Mgr.HaveGroup(dwGroupID)) return nullptr;
  for (const CVLMCommon_Table_NPCMenu_NMT_18* row : CVLMCommon::m_NPCMenu_NMT_18Mgr.GetGroupDatas(dwGroupID))
    if (row != nullptr && row->m_dwMapID == dwMapTypeID) return row;
  return nullptr;
}

DWORD CVLMClient_GUI_PortalMap::PriceOf(const CVLMCommon_Table_NPCMenu_NMT_18& row) { return row.m_dwValue3; }
BYTE CVLMClient_GUI_PortalMap::CurrencyOf(const CVLMCommon_Table_NPCMenu_NMT_18& row) {
  return static_cast<BYTE>(row.m_wValue1);
}

void CVLMClient_GUI_PortalMap::Caption(WORD id, DWORD dwMapTypeID) {
  auto* button = dynamic_cast<CRXGUI_Button*>(Query(id));
  const CVLMCommon_Table_Map* row = MapRow(dwMapTypeID);
  if (button == nullptr || row == nullptr) return;
  button->SetPlainText(row->m_wstrName, 4, 0xffffffff, g_Global.m_GUI_Mgr.m_strFont, 12, 60);
}

void CVLMClient_GUI_PortalMap::OpenForNpc(DWORD dwGroupID) {
  for (WORD id = C_FIRST; id <= C_LAST; ++id)
    if (CRXGUI_Control* button = Query(id)) button->Show(0);
  if (CVLMCommon::m_NPCMenu_NMT_18Mgr.HaveGroup(dwGroupID)) {
    for (const CVLMCommon_Table_NPCMenu_NMT_18* row : CVLMCommon::m_NPCMenu_NMT_18Mgr.GetGroupDatas(dwGroupID)) {
      const WORD id = row != nullptr ? ButtonOf(row->m_dwMapID) : 0;
      CRXGUI_Control* button = id != 0 ? Query(id) : nullptr;
      if (button == nullptr) continue;
      Caption(id, row->m_dwMapID);
      button->Show(1);
    }
  }
  PrepareWorldPicture();
  m_dwGroupID = dwGroupID;
  Show(1);
}

void CVLMClient_GUI_PortalMap::OpenWorldTransport() {
  for (WORD id = C_FIRST; id <= C_LAST; ++id) {
    CRXGUI_Control* button = Query(id);
    if (button == nullptr) continue;
    const DWORD map = MapOf(id) + msc_dwWorldMapOffset;
    const bool known = MapRow(map) != nullptr;
    if (known) Caption(id, map);
    button->Show(known ? 1 : 0);
  }
  PrepareWorldPicture();
  Show(1);
}

void CVLMClient_GUI_PortalMap::PrepareWorldPicture() {
  auto* picture = dynamic_cast<CRXGUI_Image*>(Query(C_PICTURE));
  if (picture == nullptr) return;
  if (picture->m_strTexture.empty()) {
    std::string path;
    CRXKernel_String::Unicode2Ansi(kWorldPicture, path);
    picture->Create(path.c_str(), picture->Width(), picture->Height(), C_PICTURE, m_dwWnd);
    RECT cell{0, 0, 761, 511};
    picture->SetSub(&cell, 1);
  }
  picture->SetFilter(CRXGraphics_SpriteMgr::FILTER_LINEAR);
}

void CVLMClient_GUI_PortalMap::FinishGuideStep() { g_Global.m_SpecialTask.FinishStepOnEvent(msc_nGuideEvent); }

int CVLMClient_GUI_PortalMap::OnKeyDown(DWORD key, long data) {
  if (m_bShow != 0 && key == 27) {
    Show(0);
    FinishGuideStep();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_PortalMap::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  const DWORD map = MapOf(id);
  if (event == CRXGUI_Control::EVENT_FOCUS) {
    CRXGUI_Control* control = Query(id);
    if (control == nullptr || tip == nullptr || map == 0) return 1;
    std::wstring markup;
    if (IsWorldTransport()) {
      const CVLMCommon_Table_Map* row = MapRow(map + msc_dwWorldMapOffset);
      if (row == nullptr) return 1;
      markup = L"<Root><div Algin = Center Stroke = ff221f0d><char>" + vlm_markup::MarkupText(row->m_wstrName) +
               L"</char></Root>";
    } else {
      const CVLMCommon_Table_NPCMenu_NMT_18* entry = RowOf(m_dwGroupID, map);
      const CVLMCommon_Table_Map* row = entry != nullptr ? MapRow(map) : nullptr;
      if (row == nullptr) return 1;
      markup = L"<Root><div Algin = Center Stroke = ff221f0d><char>" + vlm_markup::MarkupText(row->m_wstrName) +
               L"</char><br Gap = 0/><char>" +
               CVLMClient_Hero::FormatMoneyXML(CurrencyOf(*entry), PriceOf(*entry), L"ffffffff", L"ff1c1c1c") +
               L"</char></Root>";
      tip->SetText(markup, 64);
      CVLMClient_Hero::AlignCurrencyIcon(CurrencyOf(*entry), PriceOf(*entry), dynamic_cast<CRXGUI_Cooking*>(tip->Query(CVLMClient_GUI_ToolTip::C_TEXT)), 0);
      markup.clear();
    }
    if (!markup.empty()) tip->SetText(markup, 64);
    tip->SetPos(m_nX + control->m_nX, m_nY + control->m_nY + static_cast<int>(control->Height()));
    tip->Show(1);
    m_wHovered = id;
    return 1;
  }
  if (event == CRXGUI_Control::EVENT_KILLFOCUS) {
    if (id == m_wHovered && tip != nullptr) tip->Show(0);
    return 1;
  }
  if (event != CRXGUI_Control::EVENT_BUTTON_CLICK) return 1;
  if (IsWorldTransport()) {
    if (id == C_CLOSE) {
      Show(0);
      return 1;
    }
    CVLMClient_Hero* hero = g_Global.m_pHero;
    if (map != 0 && MapRow(map + msc_dwWorldMapOffset) != nullptr && hero != nullptr && hero->CanTeleport() != 0) {
      CVLMCommon_Msg_C2G_PortalMapGo372 msg;
      msg.Fill(map + msc_dwWorldMapOffset);
      g_Global.Send(&msg);
      Show(0);
    }
    return 1;
  }
  if (id == C_CLOSE) {
    Show(0);
  } else if (const CVLMCommon_Table_NPCMenu_NMT_18* entry = RowOf(m_dwGroupID, map)) {
    CVLMCommon_Msg_C2G_PortalMapGo325 msg;
    msg.Fill(entry->m_dwIndex);
    g_Global.Send(&msg);
    Show(0);
  }
  FinishGuideStep();
  return 1;
}
