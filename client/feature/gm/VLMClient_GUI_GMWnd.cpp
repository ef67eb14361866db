// The GM console: pages, command lines, the text panel, the teleport mode, the equipment set
// and the item-generation test.
#include "VLMClient_GUI_GMWnd.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <set>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Rich.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Board.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_GMWatchItem.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_GMNames.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Player.h"
#include "VLMClient_Table_Actions.h"
#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_MapMgr.h"
#include "VLMCommon_Table_MapNPC.h"
#include "VLMCommon_Table_MapNPCMgr.h"

// Runs a paged menu of game-master commands. OnCommand routes a clicked button to another page, a
// local switch, an input prompt or a command line; a prompt's answer comes back to Execute under
// the same entry id, and SendLine puts the finished line into a chat message. Fixed pages come
// from a table, while maps, NPCs, items and classes are listed on demand. What a listed button
// means depends on m_wPageID and the button maps, so ShowMenu, SearchItems and ClickOnList must
// agree on them. Process also advances the item-generation test, a small state machine.
float CVLMClient_GUI_GMWnd::ms_fItemTestFraction = 0.0f;

namespace {

// The input box of type 12 hands its text to the console.
[[maybe_unused]] const bool kGMWndSeamFilled = (BoxSeams().GUI_GMWnd_OnInput.Fill([](long long entry, std::wstring text) {
  // The entry is the number OpenInput gave the box, so the answer returns to the command that
  // asked for it. Without a console the text is dropped.
  if (CVLMClient_GUI_GMWnd* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pGMWnd) wnd->Execute(text, static_cast<WORD>(entry));
}), true);

std::wstring GMHeroName() { return g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_strName : std::wstring(); }

// Puts the command in a CDATA section so that it is not read as markup. Typed text and names must
// go through SafeText before they get here.
std::wstring GMLine(const std::wstring& body) { return L"<![CDATA[gm " + body + L" ]]>"; }

struct GMEntry {
  // Serves both as the button's control id and as the value OnCommand switches on.
  WORD wID;
  const wchar_t* pszCaption;
};
struct GMPage {
  WORD wPage;
  // The order matters: digit key n presses the n-th entry.
  std::vector<GMEntry> entries;
};
// Built once, on the first call. Apart from 0 and 21001, a page here has the number of the button
// that opens it; 21001 is opened by ClickOnList after an item is chosen. Page numbers not found
// here are handled further down in ShowMenu.
const std::vector<GMPage>& GMPages() {
  static const std::vector<GMPage> pages = {
      {0, {{1, L"1.运营功能"}, {2, L"2.开发功能"}, {3, L"3.客户端自用"}}},
      {1,
       {{11000, L"1.踢人下线"}, {12000, L"2.封闭角色"}, {13000, L"3.角色禁言"}, {14000, L"4.查看属性（未完成）"},
        {15000, L"5.查看物品"}, {16000, L"6.发送公告"}, {17000, L"7.快速移动"}, {18000, L"8.角色隐身"},
        {19000, L"9.返回"}}},
      {2,
       {{21000, L"1.生成物品"}, {22000, L"2.无限金钱"}, {23000, L"3.无限生命"}, {24000, L"4.无限经验"},
        {25000, L"5.技能免CD"}, {26000, L"6.一键紫装"}, {27000, L"7.清理背包"}, {29000, L"8.返回"}}},
      {3,
       {{31000, L"1.显示ID"}, {32000, L"2.主角包围盒显示"}, {33000, L"3.NPC包围盒显示"}, {34000, L"4.一键宕机"},
        {35000, L"5.伤害统计"}, {36000, L"6.物品生成测试"}, {37000, L"7.返回"}}},
      {11000, {{10100, L"1.输入名字"}, {10200, L"2.输入ID"}, {10300, L"3.返回"}}},
      {12000, {{12100, L"1.封停三天"}, {12200, L"2.永久封停"}, {12300, L"3.返回"}}},
      {13000,
       {{13100, L"1.禁言10分钟"}, {13200, L"2.禁言30分钟"}, {13300, L"3.禁言1小时"}, {13400, L"4.禁言2小时"},
        {13500, L"5.禁言12小时"}, {13600, L"6.禁言1天"}, {13700, L"7.禁言7天"}, {13800, L"8.返回"}}},
      {16000, {{16100, L"1.上方走马灯"}, {16200, L"2.下方走马灯"}, {16300, L"3.返回\u3000\u3000\u3000"}}},
      {17000, {{17100, L"1.当前地图瞬移"}, {17200, L"2.接近NPC\u3000\u3000"}, {17300, L"3.返回\u3000\u3000\u3000\u3000"}}},
      {17200, {{17210, L"1.NPC"}, {17220, L"2.怪物"}, {17230, L"3.采集物"}, {17240, L"4.返回"}}},
      {21001, {{20100, L"1.生成至背包"}, {20200, L"2.生成至脚下"}, {20300, L"3.返回"}}},
  };
  return pages;
}

// Entries that ask for their argument, with the prompt and whether it must be digits.
struct GMPrompt {
  WORD wID;
  const wchar_t* pszPrompt;
  bool bDigits;
};
const GMPrompt kGMPrompts[] = {
    {10100, L"请输入踢下线玩家名字：", false}, {10200, L"请输入踢下线玩家ID：", true},
    {12100, L"请输入要封停角色ID：", true},    {12200, L"请输入要封停角色ID：", true},
    {13100, L"请输入要禁言角色名字：", false}, {13200, L"请输入要禁言角色名字：", false},
    {13300, L"请输入要禁言角色名字：", false}, {13400, L"请输入要禁言角色名字：", false},
    {13500, L"请输入要禁言角色名字：", false}, {13600, L"请输入要禁言角色名字：", false},
    {13700, L"请输入要禁言角色名字：", false}, {16100, L"请输入公告：（内容 次数）", false},
    {16200, L"请输入公告：（内容 次数）", false}, {20100, L"请输入生成个数：", true},
    {20200, L"请输入生成个数：", true},        {26100, L"请输入紫装等级", true},
    {26200, L"请输入紫装等级", true},          {26300, L"请输入紫装等级", true},
    {26400, L"请输入紫装等级", true},
};
// OnCommand uses this to decide whether a click opens the input box, and Execute uses it again to
// check the answer. Null means that the entry asks for nothing through this table.
const GMPrompt* GMPromptOf(WORD wID) {
  for (const GMPrompt& p : kGMPrompts)
    if (p.wID == wID) return &p;
  return nullptr;
}

// Null when the control is absent or of another type, which is why the callers test it.
CRXGUI_Rich* GMMenu(CVLMClient_GUI_GMWnd& wnd) { return dynamic_cast<CRXGUI_Rich*>(wnd.Query(CVLMClient_GUI_GMWnd::C_MENU)); }

// Item type ids of the shared item table in ascending order.
std::vector<uint32_t> GMItemIds() {
  return CVLMCommon::m_TableItemMgr.TypeIDs();
}

}  // namespace

CVLMClient_GUI_GMWnd::CVLMClient_GUI_GMWnd() : m_wPageID(0), m_dwChosenItem(0) {}

void CVLMClient_GUI_GMWnd::Open() {
  Release();
  // Release leaves m_wPageID alone; this call sets it back to the first page.
  ShowMenu(0);
  Show(1);
}

void CVLMClient_GUI_GMWnd::Close() {
  Release();
  Show(0);
}

void CVLMClient_GUI_GMWnd::Release() {
  if (CRXGUI_Rich* menu = GMMenu(*this)) menu->SetXML(L"<Root></Root>", 0, 0);
  m_strMarkup.clear();
  m_vecButtons.clear();
  if (auto* edit = dynamic_cast<CRXGUI_Edit*>(Query(C_ITEM_EDIT))) {
    edit->Clear();
    edit->Accept(0);
    edit->Show(0);
  }
  m_mapMapButtons.clear();
  m_mapNpcButtons.clear();
  m_mapItemButtons.clear();
  m_dwChosenItem = 0;
  // State 0 makes ProcessTest return at once, so opening or closing the console ends a running
  // item test.
  m_Test.dwState = 0;
  m_Test.fFraction = 0.0f;
  m_Test.dwItemType = 0;
  m_Test.dwCount = 0;
  for (WORD id : {C_CONFIRM, C_CANCEL})
    if (CRXGUI_Control* c = Query(id)) c->Show(0);
}

// Each button is a complete document of its own, added below what the menu already shows. Captions
// are escaped because map, NPC and item names from the tables come through here as well.
void CVLMClient_GUI_GMWnd::AddButton(const std::wstring& strCaption, WORD wID) {
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  const std::wstring markup =
      L"<Root><div Algin = Left><control Type = button Left = 0 Right = 239 Top = 0 Bottom = 127 Path = "
      L"\"gui/image/NPCDlgSelect.tga\" HV = 0 ID = " +
      std::to_wstring(wID) + L" Text = \"" + vlm_markup::MarkupText(strCaption) + L"\" Size = " +
      std::to_wstring(gui.GetClientFontSize(1)) + L" Font = \"" + vlm_markup::MarkupText(gui.m_strFontW) +
      L"\" TexColor = ffe4b045 Algin = 4/></div></Root>";
  m_strMarkup += markup;
  // Recorded in display order and before the menu is looked up, for the digit keys in OnKeyDown.
  m_vecButtons.push_back(wID);
  CRXGUI_Rich* menu = GMMenu(*this);
  if (menu == nullptr) return;
  menu->SetXML(markup.c_str(), 1, 0);
  if (auto* button = dynamic_cast<CRXGUI_Button*>(menu->m_Cooking.Query(wID))) {
    // Three strips of the button picture, 32 rows each: strip f starts at row 32 * f, so the last
    // covers rows 64 to 95.
    RECT frames[3] = {{0, 0, 239, 31}, {0, 32, 239, 63}, {0, 64, 239, 95}};
    for (DWORD f = 0; f < 3; ++f) button->SetOneSub(f, &frames[f]);
  }
}

// A header is not entered in m_vecButtons, so it does not shift the digit keys.
void CVLMClient_GUI_GMWnd::AddHeader(const std::wstring& strText) {
  const std::wstring markup = L"<Root><div Algin = Left Font = \"" + vlm_markup::MarkupText(g_Global.m_GUI_Mgr.m_strFontW) +
                              L"\" Color = ffe4b045><char>" + vlm_markup::MarkupText(strText) + L"</char></div></Root>";
  m_strMarkup += markup;
  if (CRXGUI_Rich* menu = GMMenu(*this)) menu->SetXML(markup.c_str(), 1, 0);
}

// Empties the menu and hides the item edit box, then builds the page by its number: fixed pages
// from the table, the map list for the three target kinds, the NPC list when the number is a map
// button's id, the item search, or the class list. An unknown number leaves an empty menu.
void CVLMClient_GUI_GMWnd::ShowMenu(WORD wPageID) {
  if (CRXGUI_Rich* menu = GMMenu(*this)) menu->SetXML(L"<Root></Root>", 0, 0);
  m_strMarkup.clear();
  m_vecButtons.clear();
  auto* edit = dynamic_cast<CRXGUI_Edit*>(Query(C_ITEM_EDIT));
  if (edit != nullptr) {
    edit->Clear();
    edit->Accept(0);
    edit->Show(0);
  }
  // Must be read before the page changes: the NPC list below filters by the kind page from which
  // the map was clicked.
  const WORD parentPage = m_wPageID;
  m_wPageID = wPageID;
  for (const GMPage& page : GMPages())
    if (page.wPage == wPageID) {
      for (const GMEntry& e : page.entries) AddButton(e.pszCaption, e.wID);
      return;
    }
  if (wPageID == 17210 || wPageID == 17220 || wPageID == 17230) {
    m_mapMapButtons.clear();
    // A map button's id doubles as the number of its NPC page, so the range 1000 to 1999 must not
    // meet the fixed page numbers.
    WORD id = 1000;
    // A copy of the row pointers is sorted, which leaves the table's own order untouched.
    std::vector<const CVLMCommon_Table_Map*> maps(CVLMCommon::m_TableMapMgr.Rows().begin(),
                                                  CVLMCommon::m_TableMapMgr.Rows().end());
    std::sort(maps.begin(), maps.end(),
              [](const CVLMCommon_Table_Map* a, const CVLMCommon_Table_Map* b) { return a->m_dwTypeID < b->m_dwTypeID; });
    for (const CVLMCommon_Table_Map* map : maps) {
      if (map == nullptr || map->m_dwTypeID >= 10000 || map->m_dwTypeID == 6666 || map->m_dwTypeID == 6667) continue;
      if (id >= 2000) break;  // the NPC buttons' ids start there
      m_mapMapButtons[id] = map->m_dwTypeID;
      AddButton(map->m_wstrName, id++);
    }
    AddButton(L"返回", 17240);
    return;
  }
  // Button 1003 opens page 1003, and the entry stored under 1003 names the map. The entries stay
  // filled while that page is shown, because ClickOnList needs them again.
  auto map = m_mapMapButtons.find(wPageID);
  if (map != m_mapMapButtons.end()) {
    m_mapNpcButtons.clear();
    // Gathers the placements stored for the map alone, then those stored for the current GSID and
    // the map.
    std::vector<CVLMCommon_Table_MapNPC*> placements;
    if (CVLMCommon_Table_MapNPC::SPAWNS* spawns = CVLMCommon::m_TableMapNPCMgr.Query(map->second))
      for (DWORD i = 0; i < spawns->Size(); ++i) placements.push_back(spawns->Data()[i]);
    if (CVLMCommon_Table_MapNPC::SPAWNS* spawns =
            CVLMCommon::m_TableMapNPCMgr.QueryByGSIDAndMapTypeID(g_Global.GetCurGSID(), map->second))
      for (DWORD i = 0; i < spawns->Size(); ++i) placements.push_back(spawns->Data()[i]);
    // One button per NPC type, however often it is placed. The first placement found supplies the
    // target point, so those stored for the map alone come before the GSID's.
    std::set<DWORD> listed;
    WORD id = 2000;
    for (const CVLMCommon_Table_MapNPC* p : placements) {
      if (p == nullptr) continue;
      const CVLMClient_Table_NPC* npc = g_Global.m_TableNPCMgr.Query(static_cast<int>(p->m_dwNPCTypeID));
      if (npc == nullptr) continue;
      const BYTE sub = CVLMCommon_Animal::SubSort(p->m_dwNPCTypeID);
      const bool kind = (parentPage == 17210 && sub == 2) || (parentPage == 17220 && sub == 1) ||
                        (parentPage == 17230 && (sub == 3 || sub == 7));
      // The kind is tested first, so a type of another kind is not entered in the set.
      if (!kind || !listed.insert(p->m_dwNPCTypeID).second) continue;
      if (id >= 3000) break;  // the item buttons' ids start there
      // The point is kept under the button's id, since the caption alone could not lead back to
      // it.
      m_mapNpcButtons[id] = std::make_pair(p->m_fX, p->m_fZ);
      AddButton(npc->m_wstrName, id++);
    }
    AddButton(L"返回", 17240);
    return;
  }
  if (wPageID == 21000) {
    AddHeader(L"请在输入框内输入物品名字:");
    AddButton(L"1.返回", 20300);
    // The edit box was hidden above and comes back for this page alone.
    if (edit != nullptr) {
      edit->Show(1);
      edit->Accept(1);
    }
    return;
  }
  if (wPageID == 26000) {
    // The ids step by 100 so that Execute can recover the class: c = 2 gives 26300, and (26300 -
    // 26100) / 100 is 2 again.
    for (DWORD c = 0; c < 4; ++c)
      AddButton(std::to_wstring(c + 1) + L"." + GetFactionName(c), static_cast<WORD>(26100 + 100 * c));
    AddButton(L"5.返回", 26500);
  }
}

// The result is appended to the caption in SearchItems and does not affect which items are listed.
std::wstring CVLMClient_GUI_GMWnd::GetItemSortLabel(DWORD dwItemTypeID) {
  switch (static_cast<int>(CVLMCommon_Item::Sort(dwItemTypeID))) {
    case 3: return L"（消耗品）";
    case 4: return L"（任务物品）";
    case 5: return L"（装备）";
    case 6: return L"（材料）";
    case 7: return L"（坐骑）";
    case 9: return L"图纸";
    default: return L"（禁止生成！）";
  }
}

// Runs on event 1603 of the edit box and rebuilds the list by hand. Going through ShowMenu would
// clear and hide the box the user is typing in. An empty needle leaves the previous list standing.
void CVLMClient_GUI_GMWnd::SearchItems(const std::wstring& strNeedle) {
  if (strNeedle.empty()) return;
  m_mapItemButtons.clear();
  if (CRXGUI_Rich* menu = GMMenu(*this)) menu->SetXML(L"<Root></Root>", 0, 0);
  m_strMarkup.clear();
  m_vecButtons.clear();
  AddHeader(L"请在输入框内输入物品名字:");
  AddButton(L"1.返回", 20300);
  // Wider than the WORD ids it produces, so it can pass 0xFFFF and end the loop instead of
  // wrapping to 0. That leaves room for 62536 items, ids 3000 to 65535.
  DWORD id = 3000;
  for (DWORD type : GMItemIds()) {
    const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(type);
    if (row == nullptr || row->m_wstrName.find(strNeedle) == std::wstring::npos) continue;
    if (id > 0xFFFF) break;
    m_mapItemButtons[static_cast<WORD>(id)] = type;
    AddButton(row->m_wstrName + GetItemSortLabel(type), static_cast<WORD>(id++));
  }
  // Tells ClickOnList to read the next click as an item button.
  m_wPageID = 21000;
}

// The text "a]]>b" ends up in two sections, the first holding "a]]" and the second ">b", so
// together they still read as typed.
std::wstring CVLMClient_GUI_GMWnd::SafeText(const std::wstring& strText) {
  std::wstring out;
  for (wchar_t c : strText) {
    // "]]>" would end the line's section: the line goes on in a new section.
    if (c == L'>' && out.size() >= 2 && out.compare(out.size() - 2, 2, L"]]") == 0) out += L"]]><![CDATA[";
    out += c;
  }
  return out;
}

// Accepts 1 to 10 characters, digits alone: no sign, blank or decimal point. The limit is on
// length, not on value.
bool CVLMClient_GUI_GMWnd::IsDigits(const std::wstring& strText) {
  if (strText.empty() || strText.size() > 10) return false;
  for (wchar_t c : strText)
    if (c < L'0' || c > L'9') return false;
  return true;
}

// Commands travel as chat messages. Without a hero the sender id is 0, and an empty line is not
// sent.
void CVLMClient_GUI_GMWnd::SendLine(const std::wstring& strLine) {
  if (strLine.empty()) return;
  CVLMCommon_Msg_CG_Chat msg;
  msg.Fill(g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_dwID : 0, 2, L"", strLine.c_str());
  g_Global.Send(&msg);
}

// The entry id goes along as the box's value and comes back with the answer. Type 12 marks the box
// as belonging to the console, and the prompt is escaped here, so callers pass plain text.
void CVLMClient_GUI_GMWnd::OpenInput(const std::wstring& strPrompt, int nValue) {
  if (CVLMClient_GUI_MsgBoxInput* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput)
    box->OpenWithPrompt(vlm_markup::MarkupText(strPrompt), nValue, 12);
}

// Reached in three ways: from the input box with the user's answer, from OnCommand with empty text
// for entries that need none, and from ClickOnList with a finished line under 17200.
void CVLMClient_GUI_GMWnd::Execute(const std::wstring& strText, WORD wEntryID) {
  // An argument that must be a number and is not sends nothing.
  if (const GMPrompt* prompt = GMPromptOf(wEntryID))
    if (prompt->bDigits && !IsDigits(strText)) {
      if (CVLMClient_GUI_Rolling* r = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling) r->AddText(L"请输入数字。", 1, 0);
      return;
    }
  // The escaped copy is for building lines; the numeric cases and 17200 go on using strText
  // itself.
  const std::wstring text = SafeText(strText);
  const std::wstring name = SafeText(GMHeroName());
  const std::wstring type = std::to_wstring(m_dwChosenItem);
  switch (wEntryID) {
    case 10100: SendLine(GMLine(L"KickPlayer " + text)); break;
    case 10200: SendLine(GMLine(L"KickPlayerByID " + text)); break;
    case 12100:
      // 259200 seconds is 3 * 86400, the three days of the caption; the permanent ban below sends
      // 0 in that place. The kick is a second line, sent after the ban.
      SendLine(GMLine(L"BanUserByPlayerID " + text + L" 259200 2"));
      SendLine(GMLine(L"KickPlayerByID " + text));
      break;
    case 12200:
      SendLine(GMLine(L"BanUserByPlayerID " + text + L" 0 2"));
      SendLine(GMLine(L"KickPlayerByID " + text));
      break;
    // The chat bans are in seconds as well: 600 is 10 minutes, 43200 is 12 hours and 604800 is 7
    // days, matching the captions.
    case 13100: SendLine(GMLine(L"BanChatPlayer " + text + L" 600")); break;
    case 13200: SendLine(GMLine(L"BanChatPlayer " + text + L" 1800")); break;
    case 13300: SendLine(GMLine(L"BanChatPlayer " + text + L" 3600")); break;
    case 13400: SendLine(GMLine(L"BanChatPlayer " + text + L" 7200")); break;
    case 13500: SendLine(GMLine(L"BanChatPlayer " + text + L" 43200")); break;
    case 13600: SendLine(GMLine(L"BanChatPlayer " + text + L" 86400")); break;
    case 13700: SendLine(GMLine(L"BanChatPlayer " + text + L" 604800")); break;
    case 16100: SendLine(GMLine(L"Say " + text + L" 0")); break;
    case 16200: SendLine(GMLine(L"Say " + text + L" 1")); break;
    // ClickOnList has already wrapped this line with GMLine. The escaped copy would be wrong here,
    // because SafeText would split the section at its own closing mark.
    case 17200: SendLine(strText); break;  // the console's own line
    case 18000: SendLine(GMLine(L"Hide")); break;
    // The item type was stored in m_dwChosenItem by ClickOnList; the typed text is the amount.
    case 20100: SendLine(GMLine(L"Item " + type + L" " + text + L" 0 1 0")); break;
    case 20200: SendLine(GMLine(L"MapItem " + type + L" " + text)); break;
    case 22000: SendLine(GMLine(L"Attr " + name + L" +money -1")); break;
    case 23000: SendLine(GMLine(L"Attr " + name + L" hp -1")); break;
    case 24000: SendLine(GMLine(L"Attr " + name + L" exp -1")); break;
    case 25000: SendLine(GMLine(L"ChangeCD Skill")); break;
    case 26100:
    case 26200:
    case 26300:
    case 26400: GiveGearSet(static_cast<BYTE>((wEntryID - 26100) / 100), _wtoi(strText.c_str())); break;
    case 27000: SendLine(GMLine(L"ClearBag")); break;
    case 36001: {
      // Turns a percentage into a fraction held to 0 to 1: "50" gives 0.5, "150" gives 1 and "-5"
      // gives 0.
      float f = static_cast<float>(_wtof(strText.c_str()) / 100.0);
      if (!(f >= 0.0f)) f = 0.0f;  // also a number that is none
      m_Test.fFraction = f > 1.0f ? 1.0f : f;
      // The test asks three questions in a row, and each answer opens the next prompt under the
      // next id.
      OpenInput(L"测试物品TypeID", 36002);
      break;
    }
    case 36002:
      m_Test.dwItemType = static_cast<DWORD>(_wtoi(strText.c_str()));
      OpenInput(L"测试次数", 36003);
      break;
    case 36003: {
      const int count = _wtoi(strText.c_str());
      // A negative number, or text without a leading number, counts as 0.
      m_Test.dwCount = count > 0 ? static_cast<DWORD>(count) : 0;
      m_Test.dwState = 1;
      // The typed fraction becomes the shared one for the run, and the previous value waits in
      // m_Test.fFraction until ProcessTest puts it back.
      std::swap(m_Test.fFraction, ms_fItemTestFraction);
      m_Test.dwLegend = m_Test.dwUnique = m_Test.dwExcellent = m_Test.dwGood = m_Test.dwTotal = 0;
      if (CVLMClient_GUI_MsgBoxInput* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput) box->Show(0);
      // State 1 waits for an empty bag before it asks for items, so the bag is emptied first.
      SendLine(GMLine(L"ClearBag"));
      break;
    }
    default: break;
  }
}

// Picks at most one item type for each of 12 slots, then sends an item line for each filled slot
// and a last line for item 601008, which goes out whatever was found.
void CVLMClient_GUI_GMWnd::GiveGearSet(BYTE byClassIndex, int nLevel) {
  if (byClassIndex > 3) return;
  DWORD slots[12] = {};
  // Filled in advance, so the loop finds slot 0 taken and leaves it.
  slots[0] = 701001;
  for (DWORD type : GMItemIds()) {
    if (CVLMCommon_Item::Sort(type) != 5) continue;
    const auto* row = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(type));
    if (row == nullptr) continue;
    // Takes a band of ten levels: 30 accepts 30 to 39. The sum is made in long long so that a very
    // large level cannot overflow it.
    if (static_cast<int>(row->m_wLevel) < nLevel || static_cast<long long>(row->m_wLevel) >= static_cast<long long>(nLevel) + 10)
      continue;
    DWORD slot = CVLMCommon_Item::SubSort(type);
    // Subsorts above 20 share slot 11, while 12 to 20 have no slot: 21 goes to slot 11 and 15 is
    // skipped.
    if (slot > 20) slot = 11;
    if (slot >= 12) continue;
    if (row->m_dwColor != 3 || slots[slot] != 0) continue;
    if (row->m_byClass != CVLMCommon_Table_Item::msc_byClassAny && row->m_byClass != byClassIndex) continue;
    // The first match keeps the slot, and the ids come in ascending order, so the lowest fitting
    // type id wins.
    slots[slot] = type;
  }
  // Slot 10 repeats slot 5, so that piece is given twice. It replaces what the loop put in slot
  // 10, and leaves it empty if slot 5 is.
  slots[10] = slots[5];
  for (DWORD slot : slots)
    if (slot != 0) SendLine(GMLine(L"Item " + std::to_wstring(slot) + L" 1 0 2 0"));
  SendLine(GMLine(L"Item 601008 3 0 0 0"));
}

// The text is taken as markup and not escaped; the hero's name put in for %t is escaped.
void CVLMClient_GUI_GMWnd::ShowText(const std::wstring& strText) {
  std::wstring markup = L"<Root><div Algin = Left Color = ffffffff Stroke = ff221f0d><br Gap = 5/><char>\u3000\u3000" +
                        strText + L"</char><br Gap = 30/></div></Root>";
  const std::wstring hero = vlm_markup::MarkupText(GMHeroName());
  // The search goes on behind the inserted name, so a name that itself contains %t is not expanded
  // again and the loop ends.
  for (size_t at = markup.find(L"%t"); at != std::wstring::npos; at = markup.find(L"%t", at + hero.size()))
    markup.replace(at, 2, hero);
  m_strMarkup = markup;
  // The page's buttons are gone from the view, so the digit keys must no longer reach them.
  m_vecButtons.clear();
  if (CRXGUI_Rich* menu = GMMenu(*this)) menu->SetXML(markup.c_str(), 0, 0);
}

// Adds below the present content and, unlike ShowText, keeps the buttons and leaves %t alone.
void CVLMClient_GUI_GMWnd::AppendText(const std::wstring& strMarkup) {
  m_strMarkup += strMarkup;
  if (CRXGUI_Rich* menu = GMMenu(*this)) menu->SetXML(strMarkup.c_str(), 1, 0);
}

// Works in cursor mode 9, which entry 17100 switches on and off; in another mode it sends nothing
// and returns 0.
int CVLMClient_GUI_GMWnd::GoPoint(int x, int z) {
  if (g_Global.m_GUI_Mgr.m_Cursor.GetMode() != 9) return 0;
  SendLine(GMLine(L"GoPoint " + SafeText(GMHeroName()) + L" " + std::to_wstring(g_Global.m_Map.m_dwMapTypeID) + L" " +
                  std::to_wstring(x) + L" " + std::to_wstring(z)));
  return 1;
}

// Handles the buttons made from tables. The same id means different things on different pages, so
// m_wPageID is tested first: an item on 21000, a map on the three kind pages, otherwise an NPC on
// a map's page. An id the page does not know is ignored.
void CVLMClient_GUI_GMWnd::ClickOnList(WORD wID) {
  if (m_wPageID == 21000) {
    auto it = m_mapItemButtons.find(wID);
    if (it != m_mapItemButtons.end()) {
      m_dwChosenItem = it->second;
      ShowMenu(21001);
    }
    return;
  }
  if (m_wPageID == 17210 || m_wPageID == 17220 || m_wPageID == 17230) {
    // m_wPageID still holds the kind page at this point, and ShowMenu reads it to filter the NPCs.
    if (m_mapMapButtons.count(wID) != 0) ShowMenu(wID);
    return;
  }
  auto map = m_mapMapButtons.find(m_wPageID);
  auto npc = m_mapNpcButtons.find(wID);
  if (map == m_mapMapButtons.end() || npc == m_mapNpcButtons.end()) return;
  // The map's type id is sent times 1000, so map 12 goes out as 12000, and the coordinates lose
  // their fraction: 87.9 becomes 87.
  Execute(GMLine(L"GoPoint " + SafeText(GMHeroName()) + L" " + std::to_wstring(map->second * 1000) + L" " +
                 std::to_wstring(static_cast<int>(npc->second.first)) + L" " +
                 std::to_wstring(static_cast<int>(npc->second.second))),
          17200);
}

int CVLMClient_GUI_GMWnd::OnKeyDown(DWORD key, long data) {
  if (m_bShow != 0) {
    if (key == VK_ESCAPE) {
      Close();
      return 1;
    }
    // Codes 49 to 57 are the keys 1 to 9. Key 3 is code 51, so n is 3 and m_vecButtons[2] is
    // pressed. A digit beyond the last button goes to the base dialog.
    if (key >= 49 && key <= 57) {
      const size_t n = key - 48;
      if (n <= m_vecButtons.size()) {
        // The click of the n-th button of the page, as the button would report it.
        OnCommand(static_cast<DWORD>(m_vecButtons[n - 1]) << 16 | m_wID,
                  static_cast<long>(static_cast<DWORD>(CRXGUI_Control::EVENT_BUTTON_CLICK) << 16));
        return 1;
      }
    }
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The control's id is in the high word of wParam and the event in the high word of lParam, the
// layout OnKeyDown imitates. The base dialog gets the command first, and what it handles goes no
// further.
int CVLMClient_GUI_GMWnd::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const WORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  if (id == C_ITEM_EDIT) {
    if (event == 1604 || event == 1605) gui.EnableIME(Query(C_ITEM_EDIT), event == 1604 ? 1 : 0);
    // Event 1603 of the edit box starts the search with its present text.
    if (event == 1603)
      if (auto* edit = dynamic_cast<CRXGUI_Edit*>(Query(C_ITEM_EDIT))) SearchItems(edit->GetString());
    return 1;
  }
  if (event != CRXGUI_Control::EVENT_BUTTON_CLICK) return 1;
  switch (id) {
    // These ids are page numbers too, so they pass straight to ShowMenu; the groups below are the
    // back buttons, sent to their parent page.
    case 1: case 2: case 3: case 11000: case 12000: case 13000: case 16000: case 17000: case 17200:
    case 17210: case 17220: case 17230: case 21000: case 26000: ShowMenu(id); break;
    case 19000: case 29000: case 37000: ShowMenu(0); break;
    case 10300: case 12300: case 13800: case 16300: case 17300: ShowMenu(1); break;
    case 20300: case 26500: ShowMenu(2); break;
    case 17240: ShowMenu(17000); break;
    case C_CLOSE: Close(); break;
    case C_CONFIRM: {
      CVLMCommon_Msg_C2G_TextPanelConfirm msg;
      g_Global.Send(&msg);
      // Hides the panel without Release, so its content and the state of a running test are kept.
      Show(0);
      break;
    }
    case C_CANCEL: Show(0); break;
    case 14000:
      if (CVLMClient_GUI_Rolling* r = gui.m_ModalChain.m_pRolling) r->AddText(L"功能未完成！", 0, 1);
      break;
    case 15000:
      if (CVLMClient_GUI_GMWatchItem* watch = gui.m_Chain.m_pGMWatchItem) watch->Open();
      break;
    case 17100:
      // A second click leaves the teleport mode again.
      if (gui.m_Cursor.GetMode() == 9)
        gui.m_Cursor.SetMode(0, 1);
      else
        gui.m_Cursor.SetMode(9, 0);
      break;
    case 31000:
      CVLMClient_GUI_Board::ms_bGMShowID = CVLMClient_GUI_Board::ms_bGMShowID != 0 ? 0 : 1;
      g_Global.RefreshAllBoards();
      break;
    case 32000: g_Global.m_bBoneBox[0] = g_Global.m_bBoneBox[0] != 0 ? 0 : 1; break;
    case 33000: g_Global.m_bBoneBox[1] = g_Global.m_bBoneBox[1] != 0 ? 0 : 1; break;
    case 34000: g_Global.m_strCrashReason = L"又一个手贱的GM"; break;
    case 35000: break;
    case 36000: OpenInput(L"物品属性判断区间0-100", 36001); break;
    case 18000: case 22000: case 23000: case 24000: case 25000: case 27000: Execute(L"", id); break;
    default:
      // An id with a prompt opens the input box; what remains can only be a button listed from the
      // tables.
      if (const GMPrompt* prompt = GMPromptOf(id))
        OpenInput(prompt->pszPrompt, id);
      else
        ClickOnList(id);
      break;
  }
  return 1;
}

void CVLMClient_GUI_GMWnd::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) { CRXGUI_Dialog::Draw(dt, debug, pCache); }

void CVLMClient_GUI_GMWnd::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  ProcessTest();
}

// State 1 waits for an empty bag and requests the items, 2 waits until the bag is full, 3 counts
// what arrived, and 4 shows the result. If a full bag did not reach the wanted number, state 3
// clears it and goes back to 1 for another batch, with the totals carried on. One call handles one
// state.
void CVLMClient_GUI_GMWnd::ProcessTest() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || m_Test.dwState == 0) return;
  CVLMClient_Bag& bag = hero->m_Bag;
  switch (m_Test.dwState) {
    case 1:
      if (bag.IsEmpty() != 0) {
        SendLine(GMLine(L"Item " + std::to_wstring(m_Test.dwItemType) + L" " + std::to_wstring(m_Test.dwCount) + L" 0 1"));
        m_Test.dwState = 2;
      }
      break;
    case 2:
      if (bag.IsFull() != 0) m_Test.dwState = 3;
      break;
    case 3:
      // The counter is wider than the BYTE index, which would wrap after 255 and never end the
      // loop; slot 255 itself is not counted.
      for (DWORD slot = 0; slot < 256; ++slot) {
        CVLMClient_Item* item = bag.GetItem(static_cast<BYTE>(slot));
        if (slot >= 255) break;
        if (item == nullptr || item->Sort() != 5 || item->m_dwTypeID != m_Test.dwItemType) continue;
        const std::wstring quality = GetEquipTypeLevelText(item, true);
        // The quality is read from the item's display text, and the first word found decides. An
        // item with none of the four words still counts in the total.
        if (quality.find(L"传奇") != std::wstring::npos) ++m_Test.dwLegend;
        else if (quality.find(L"无双") != std::wstring::npos) ++m_Test.dwUnique;
        else if (quality.find(L"卓越") != std::wstring::npos) ++m_Test.dwExcellent;
        else if (quality.find(L"优良") != std::wstring::npos) ++m_Test.dwGood;
        ++m_Test.dwTotal;
        // Tested after each item, so the count stops exactly at the wanted number even when the
        // bag holds more.
        if (m_Test.dwTotal == m_Test.dwCount) {
          m_Test.dwState = 4;
          return;
        }
      }
      m_Test.dwState = 1;
      SendLine(GMLine(L"ClearBag"));
      break;
    case 4: {
      const double count = m_Test.dwCount != 0 ? static_cast<double>(m_Test.dwCount) : 1.0;
      auto share = [&](const wchar_t* word, DWORD n, int gap) {
        wchar_t buffer[128];
        // Prints a fraction rather than a percentage, followed by the number of items: 5 of 20
        // appears as 0.250000(5).
        swprintf(buffer, 128, L"<char>\u3000\u3000%ls:%2f(%d)</char><br Gap = %d />", word, n / count, static_cast<int>(n), gap);
        return std::wstring(buffer);
      };
      std::wstring body = share(L"传奇", m_Test.dwLegend, 2) + share(L"无双", m_Test.dwUnique, 2) +
                          share(L"卓越", m_Test.dwExcellent, 2) + share(L"优良", m_Test.dwGood, 4) +
                          L"<char>\u3000\u3000总计:" + std::to_wstring(m_Test.dwTotal) + L"</char><br Gap = 0 />";
      const std::wstring markup = L"<Root><div Algin = Left Color = ffffffff Stroke = ff221f0d>" + body + L"</div></Root>";
      m_strMarkup = markup;
      m_vecButtons.clear();
      if (CRXGUI_Rich* menu = GMMenu(*this)) menu->SetXML(markup.c_str(), 0, 0);
      // Puts back the shared fraction saved when the test started, then state 0 ends the run while
      // the result stays on display.
      ms_fItemTestFraction = m_Test.fFraction;
      m_Test.dwState = 0;
      break;
    }
    default: m_Test.dwState = 0; break;
  }
}
