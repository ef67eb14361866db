/*
 * Runs the NPC window: one rich-text page that shows plain talk, a list of option buttons or a
 * quest page, and turns the player's clicks into requests or other windows. AddOption stores each
 * option under its button id, and a click comes back through OnCommand to OnOption, which acts on
 * the option's kind; kind 9 goes on to OnFunction. ShowTask builds a quest page and fills the
 * reward slots that SubmitTask and the tooltips read later. Clear also forgets the NPC, so SetNpc
 * has to come after it. Draw closes the window once the hero is too far from that NPC.
 */
#include "VLMClient_GUI_NpcDlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXKernel_String.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CoupleHoneymoon.h"
#include "VLMClient_GUI_CouplePropose.h"
#include "VLMClient_GUI_CoupleWeddingC.h"
#include "VLMClient_GUI_CoupleWeddingR.h"
#include "VLMClient_GUI_ActivationSoul.h"
#include "VLMClient_GUI_Divorce.h"
#include "VLMClient_GUI_EquipTL3TOTL4.h"
#include "VLMClient_GUI_GMWnd.h"
#include "VLMClient_GUI_GuildDissolution.h"
#include "VLMClient_GUI_GuildHouse.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_NPCTalk.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Task.h"
#include "VLMClient_GUI_TaskNeedItem.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_GUI_PortalMap.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Equip.h"
#include "VLMClient_Item.h"
#include "VLMClient_ServerTime.h"
#include "VLMClient_Shop.h"
#include "VLMClient_Master.h"
#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Func.h"
#include "VLMCommon_Logic_Faction.h"
#include "VLMCommon_Table_FactionSkill.h"
#include "VLMCommon_Table_FactionSkillMgr.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Map.h"
#include "VLMCommon_Table_ItemZuoQi.h"
#include "VLMCommon_Table_NPCTalkMenuMgr.h"
#include "VLMCommon_Table_TaskMgr.h"

namespace {

const wchar_t kScriptCaption[] = L"调用脚本函数失败";

// Puts the hero's name in place of each "%t", or removes the mark when there is no hero. The
// search goes on behind the inserted name, so a name containing "%t" cannot make it loop.
std::wstring ReplaceHero(std::wstring text) {
  const std::wstring name = g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_strName : std::wstring();
  for (size_t at = text.find(L"%t"); at != std::wstring::npos; at = text.find(L"%t", at + name.size())) {
    text.replace(at, 2, name);
  }
  return text;
}

std::wstring FontW() { return g_Global.m_GUI_Mgr.m_strFontW; }

// Text N (with one text value filled in when given) in the first NPC dialog; nothing
// without its row.
void SayText(DWORD dwTextID, const std::wstring* pValue = nullptr) {
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_NpcDlg* dlg = g_Global.m_GUI_Mgr.m_Chain.m_pNpcDlg;
  if (row == nullptr || dlg == nullptr) return;
  dlg->ShowText(pValue != nullptr ? CVLMClient_TextFormat::Fill(row->m_wstrText, *pValue) : row->m_wstrText);
}

DWORD ServerNow() { return CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed); }

// The family functions ask the item lock, then the hero's position: only the head (1) may.
bool FamilyHeadMay(const CVLMClient_Hero* hero) {
  if (g_Global.m_PWD2.CheckLock() == 0) return false;
  // A missing hero is treated like a member who is not the head: text 3415 and a refusal.
  if (hero == nullptr || hero->m_Guild.GetPosition() != 1) {
    SayText(3415);
    return false;
  }
  return true;
}

void Rolling(DWORD dwTextID) {
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (row != nullptr && rolling != nullptr) rolling->AddText(row->m_wstrText, static_cast<BYTE>(row->m_nKind), 1);
}

// The global Lua function of the name with (mode, three 8-bit texts, two integers): its text,
// or empty after a box (a script error, or any other failure).
std::wstring CallScriptString(const char* pszName, int nMode, const std::string& s1, const std::string& s2,
                              const std::string& s3, int n1, int n2) {
  lua_State* L = g_Global.m_Scrpit.m_pLuaState;
  if (L == nullptr) return std::wstring();
  // The height of the Lua stack is kept here and restored at the end, so that no outcome leaves
  // the function, its arguments or its result behind.
  const int top = lua_gettop(L);
  lua_getglobal(L, pszName);
  std::wstring result;
  if (!lua_isfunction(L, -1)) {
    MessageBoxW(nullptr, L"未知错误", kScriptCaption, MB_OK);
  } else {
    lua_pushinteger(L, nMode);
    lua_pushstring(L, s1.c_str());
    lua_pushstring(L, s2.c_str());
    lua_pushstring(L, s3.c_str());
    lua_pushinteger(L, n1);
    lua_pushinteger(L, n2);
    // Six arguments go in and one result comes out; the count must match the pushes above. On an
    // error the single value left on the stack is the message.
    if (lua_pcall(L, 6, 1, 0) != LUA_OK) {
      const char* err = lua_tostring(L, -1);
      std::wstring text;
      CRXKernel_String::Ansi2Unicode(err != nullptr ? err : "", text);
      MessageBoxW(nullptr, text.c_str(), kScriptCaption, MB_OK);
    } else if (const char* out = lua_tostring(L, -1)) {
      // The text is converted into our own string before the stack is reset, because Lua may free
      // its string once it is popped.
      CRXKernel_String::Ansi2Unicode(out, result);
    } else {
      MessageBoxW(nullptr, L"未知错误", kScriptCaption, MB_OK);
    }
  }
  lua_settop(L, top);
  return result;
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  CRXKernel_String::Unicode2Ansi(text.c_str(), out);
  return out;
}

// A rectangle on the icon sheet (left, right, top, bottom) and the width to draw it with. Both
// edges count, so 296 to 318 is 23 wide. A width of 0 means no icon.
struct CIcon {
  int l, r, t, b, w;
};

// An option button's caption: the line (markup the caption wraps as its text), white in the
// rich buttons' size, its label 5 right and 1 down of where the caption lays it.
void SetOptionCaption(CRXGUI_Button& button, const std::wstring& line) {
  button.SetText(line, 0, 0xffffffffu, g_Global.m_GUI_Mgr.m_strFont, g_Global.m_GUI_Mgr.GetClientFontSize(1), 239);
  button.m_Text.SetPos(button.m_Text.m_nX + 5, button.m_Text.m_nY + 1);
  // A highlight bar under the pointer only: the other states draw no image.
  RECT none{0, 0, 0, 0}, hover{0, 0, 239, 31};
  for (DWORD state : {CRXGUI_Button::STATE_NORMAL, CRXGUI_Button::STATE_DOWN, CRXGUI_Button::STATE_DISABLE})
    button.SetOneSub(state, &none);
  button.SetOneSub(CRXGUI_Button::STATE_HOVER, &hover);
}

}  // namespace

CVLMClient_GUI_NpcDlg::CVLMClient_GUI_NpcDlg() {}

// Null when the control is missing or is of another type, so callers test the result.
CRXGUI_Cooking* CVLMClient_GUI_NpcDlg::Page() { return dynamic_cast<CRXGUI_Cooking*>(Query(C_PAGE)); }

// Captions the window's own buttons and hides accept, hand-in and refresh, which a quest page
// brings back as it needs them.
void CVLMClient_GUI_NpcDlg::InitControls() {
  const struct {
    WORD id;
    const wchar_t* text;
  } captions[] = {{C_ACCEPT, L"接受任务"}, {C_HANDIN, L"完成任务"}, {C_BACK, L"返回"}, {C_CLOSE, L"关闭"},
                  {C_CLOSE2, L"关闭"}, {C_REFRESH, L"刷新"}};
  for (const auto& c : captions) {
    if (CRXGUI_Button* button = dynamic_cast<CRXGUI_Button*>(Query(c.id))) {
      button->SetText(c.text, 4, 0xffffffffu, g_Global.m_GUI_Mgr.m_strFont, g_Global.m_GUI_Mgr.GetClientFontSize(1), 60);
    }
  }
  ShowButton(C_ACCEPT, 0);
  ShowButton(C_HANDIN, 0);
  ShowButton(C_REFRESH, 0);
}

void CVLMClient_GUI_NpcDlg::EnableRefresh(int bEnable) {
  // The page may carry its own refresh button; otherwise the window's.
  CRXGUI_Cooking* page = Page();
  CRXGUI_Button* button = page != nullptr ? dynamic_cast<CRXGUI_Button*>(page->Query(C_REFRESH)) : nullptr;
  if (button == nullptr) button = dynamic_cast<CRXGUI_Button*>(Query(C_REFRESH));
  // Disable takes the opposite sense of bEnable.
  if (button != nullptr) button->Disable(bEnable != 0 ? 0 : 1);
}

void CVLMClient_GUI_NpcDlg::ShowButton(WORD wID, int bShow) {
  if (CRXGUI_Control* c = Query(wID)) c->Show(bShow);
}

// Empties the window between pages. Dropping m_Options makes a late click on an old button find
// nothing, and m_dwNpcID becomes 0, so a caller that goes on with the same NPC must save the id
// first. The reward slots, the award and m_dwOptionID are left alone; ShowTask sets those itself.
void CVLMClient_GUI_NpcDlg::Clear() {
  if (CRXGUI_Cooking* header = dynamic_cast<CRXGUI_Cooking*>(Query(C_HEADER))) header->SetPlainText(L"", 2, 1);
  if (CRXGUI_Cooking* page = Page()) page->SetPlainText(L"", 0, 1);
  m_Options.clear();
  m_strOptionXML.clear();
  ShowButton(C_ACCEPT, 0);
  ShowButton(C_HANDIN, 0);
  ShowButton(C_REFRESH, 0);
  m_dwNpcID = 0;
  m_dwExp = m_dwMoney = m_dwContribution = m_dwConstruction = 0;
  m_strText.clear();
}

void CVLMClient_GUI_NpcDlg::ShowHeader(DWORD dwNpcID, DWORD dwClipWidth) {
  CRXGUI_Cooking* header = dynamic_cast<CRXGUI_Cooking*>(Query(C_HEADER));
  CVLMClient_NPC* npc = g_Global.FindNPC(dwNpcID);
  // An NPC that cannot be found leaves the header as it was.
  if (header == nullptr || npc == nullptr) return;
  header->SetXML((L"<Root><div Algin = Center Stroke = ff221f0d Color = ffffffff><char>" +
                  vlm_markup::MarkupText(npc->m_strName) + L"</char></div></Root>")
                     .c_str(),
                 0, 0, 0);
  header->SetClip(0, 0, dwClipWidth, 20);
  header->Show(1);
}

// Binds the window to an NPC, which also starts the distance check in Draw, and takes back the
// guide hints 1021 and 1024 that a quest page may have raised.
void CVLMClient_GUI_NpcDlg::SetNpc(DWORD dwNpcID) {
  m_dwNpcID = dwNpcID;
  if (CRXGUI_Cooking* page = Page()) page->SetCanClick(0);
  ShowHeader(dwNpcID, 313);
  g_Global.m_SpecialTask.FinishStepOnEvent(2);
  g_Global.m_SpecialTask.HideHint(1021);
  g_Global.m_SpecialTask.HideHint(1024);
}

void CVLMClient_GUI_NpcDlg::ShowText(const std::wstring& strText) {
  m_strText = strText;
  if (CRXGUI_Cooking* page = Page()) {
    // The hero's name goes in before MarkupText, so it is treated as text like the rest and not as
    // markup. Two full-width blanks indent the paragraph. m_strText keeps the text with its "%t"
    // marks.
    const std::wstring xml = L"<Root><div Algin = Left Color = ffffffff><br Gap = 5 /><char Stroke = ff221f0d>\x3000\x3000" +
                             vlm_markup::MarkupText(ReplaceHero(strText)) + L"</char><br Gap = 30 /></div></Root>";
    page->SetXML(xml.c_str(), 0, 1, 0);
  }
  Show(1);
}

// Makes the caption of an option: an icon picked by kind, and for some kinds by the state of the
// quest, followed by the text. bTrigger tells whether the guide is told about the option as well.
// AddOption passes true; ShowOptionPage passes false, so going back to the list does not fire the
// guide a second time.
std::wstring CVLMClient_GUI_NpcDlg::OptionLine(DWORD dwOptionID, const std::wstring& strText, BYTE byKind,
                                              bool bTrigger) {
  CIcon icon{0, 0, 0, 0, 0};
  int nTrigger = -1;
  const CIcon kQuest0{296, 318, 244, 268, 23}, kQuest1{420, 442, 244, 268, 23}, kQuest2{371, 393, 244, 268, 23};
  const CIcon kOther{419, 436, 219, 243, 18};
  CVLMClient_TaskMgr* mgr = g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_TaskMgr : nullptr;
  switch (byKind) {
    case 0:
    case 8: {
      auto offer = mgr != nullptr ? mgr->m_Offers.find(dwOptionID) : std::map<DWORD, CVLMClient_TaskMgr::CTaskOffer>::iterator();
      // Without a hero the iterator is an empty one that must not be compared with end(), so mgr
      // is tested first.
      if (mgr != nullptr && offer != mgr->m_Offers.end()) {
        // Type 6 and types above 7 match no branch and stay without an icon; the same holds for a
        // task in state 2 below.
        const BYTE t = offer->second.m_byType;
        if (t == 0) icon = kQuest0;
        else if (t == 1) icon = kQuest1;
        else if ((t >= 2 && t <= 5) || t == 7) icon = kQuest2;
      }
      break;
    }
    case 1: {
      const CVLMClient_TaskMgr::CTask* task = mgr != nullptr ? mgr->GetTask(dwOptionID) : nullptr;
      if (task == nullptr) break;
      const BYTE t = task->m_byType;
      // State 2 shows an icon by quest type, and type 0 also fires guide trigger 5. State 1 gets
      // its own icon and trigger 2 when the quest has a talk row, the case in which DefaultOption
      // opens the talk. The rest share one icon.
      if (task->m_byState == 2) {
        if (t == 0) icon = {319, 344, 244, 268, 26}, nTrigger = 5;
        else if (t == 1) icon = {443, 467, 244, 268, 25};
        else if ((t >= 2 && t <= 5) || t == 7) icon = {394, 419, 244, 268, 26};
      } else if (task->m_byState == 1 && g_Global.m_TableNPCTalkMgr.Query(static_cast<int>(dwOptionID)) != nullptr) {
        icon = kOther, nTrigger = 2;
      } else {
        icon = {345, 370, 244, 268, 26};
      }
      break;
    }
    case 2: {
      // For this kind the icon follows the sort computed from the id, not the id itself; sort 0
      // and sorts above 16 get none.
      const DWORD sort = CVLMCommon_Func::Sort(dwOptionID);
      if (sort == 1) icon = {402, 418, 219, 243, 17};
      else if ((sort >= 2 && sort <= 12) || sort == 14 || sort == 16) icon = {296, 316, 219, 243, 21};
      else if (sort == 13 || sort == 15) icon = {385, 401, 219, 243, 17};
      break;
    }
    case 3: icon = {353, 365, 219, 243, 13}; break;
    case 4:
    case 9:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
      // Single ids are tested first, then the range: id 168 takes kOther, while id 100 falls
      // through to the general icon.
      if (dwOptionID == 17) icon = {366, 384, 219, 243, 19};
      else if (dwOptionID == 18 || dwOptionID == 19) icon = {385, 401, 219, 243, 17};
      else if (dwOptionID >= 163 && dwOptionID <= 177) icon = kOther;
      else icon = {317, 334, 219, 243, 18};
      break;
    case 5:
    case 10:
    case 13:
    case 18: icon = {335, 352, 219, 243, 18}, nTrigger = 6; break;
    case 6:
    case 7:
    case 11:
    case 12:
    case 14:
    case 16:
    case 17: icon = kOther; break;
    default: break;
  }
  const std::wstring text = vlm_markup::MarkupText(strText);
  std::wstring line = text;
  if (icon.w != 0) {
    // The markup is unbalanced on purpose. The caption puts its text inside a char element, so the
    // line first closes that element, places the image, and opens a new one that the caption's own
    // closing tag ends. Used outside a caption it would not parse.
    line = (CVLMClient_TextFormat(
                L"</char><control Type = image Left = %d Right = %d Top = %d Bottom = %d DestWidth = %d DestHeight = 25 "
                L"Path = \"gui/image/NPCDlg.tga\" HV = 0/><char Font = %s Stroke = ff221f0d BaseLineOffsetY = -7 Size = %d>%s") %
            static_cast<DWORD>(icon.l) % static_cast<DWORD>(icon.r) % static_cast<DWORD>(icon.t) %
            static_cast<DWORD>(icon.b) % static_cast<DWORD>(icon.w) % FontW() %
            static_cast<DWORD>(g_Global.m_GUI_Mgr.GetClientFontSize(1)) % text)
               .Str();
  }
  if (bTrigger && nTrigger >= 0) g_Global.m_SpecialTask.Trigger(nTrigger, static_cast<int>(dwOptionID));
  return line;
}

// Adds one option button below what the page already shows and records it in two places:
// m_strOptionXML keeps the button's markup for rebuilding the list, m_Options keeps what a click
// on the button means. wButtonID ties the two together, so it must differ between the options of
// one page.
void CVLMClient_GUI_NpcDlg::AddOption(DWORD dwOptionID, const std::wstring& strText, WORD wButtonID, BYTE byKind) {
  const std::wstring line = OptionLine(dwOptionID, strText, byKind, true);
  // The button element closes itself at once ("/>"): with a blank between "/" and ">" the
  // reader stops at the first button, and the back page, which reads all the buttons in one
  // block, would keep only the first option.
  const std::wstring button = (CVLMClient_TextFormat(L"<br Gap = 2 /><control Type = button Left = 0 Right = 239 Top = 0 "
                                                     L"Bottom = 127 ID = %d Path = \"gui/image/NPCDlgSelect.tga\" HV = 0/>") %
                               static_cast<DWORD>(wButtonID))
                                  .Str();
  m_strOptionXML += button;
  if (CRXGUI_Cooking* page = Page()) {
    page->SetXML((L"<Root><div Algin = Center>" + button + L"</div></Root>").c_str(), 1, 1, 0);
    // The button can be found only after SetXML has created it, so the caption is set last.
    if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(page->Query(wButtonID))) {
      SetOptionCaption(*b, line);
    }
  }
  NpcOption option;
  option.dwOptionID = dwOptionID;
  option.byKind = byKind;
  option.strText = strText;
  option.wButtonID = wButtonID;
  m_Options[wButtonID] = option;
}

// Builds the option list anew after a quest page has replaced it. The stored markup holds bare
// buttons without captions, so each caption is made again from m_Options, with the icon matching
// the quest's present state.
void CVLMClient_GUI_NpcDlg::ShowOptionPage() {
  CRXGUI_Cooking* page = Page();
  if (page == nullptr) return;
  page->SetXML((L"<Root><div Algin = Left>" + m_strOptionXML + L"</div></Root>").c_str(), 0, 1, 0);
  for (const auto& entry : m_Options) {
    if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(page->Query(entry.first))) {
      SetOptionCaption(*b, OptionLine(entry.second.dwOptionID, entry.second.strText, entry.second.byKind, false));
    }
  }
}

// Shows the talk of one quest step, or for a step of type 14 the window that collects the needed
// items. An unknown quest or step changes nothing.
void CVLMClient_GUI_NpcDlg::ShowStepTalk(DWORD dwQuest, BYTE byStep) {
  const CVLMCommon_Table_Task* row = CVLMCommon::m_TableTaskMgr.Query(dwQuest);
  const CVLMCommon_Table_TaskStep* step = row != nullptr ? row->Step(byStep) : nullptr;
  if (step == nullptr) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (step->m_nType == 14) {
    if (hero == nullptr) return;
    CVLMClient_TaskMgr& mgr = hero->m_TaskMgr;
    // The quest and its item ids are stored before the window is shown, with the previous step's
    // ids cleared first. Parameters that are absent or 0 name no item and are skipped.
    mgr.m_dwHandInQuest = dwQuest;
    mgr.m_NeedItems.clear();
    for (DWORD i = 0; i < CVLMCommon_Table_TaskStep::msc_dwParams; ++i) {
      const uint32_t* id = step->Param<uint32_t>(i);
      if (id != nullptr && *id != 0) mgr.m_NeedItems.insert(*id);
    }
    if (CVLMClient_GUI_TaskNeedItem* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pTaskNeedItem) wnd->Show(1);
    return;
  }
  const std::wstring& talk = step->m_wstrTexts[7];
  // A text cell of "0" means no text, so it must not appear on the page as a digit.
  ShowText(talk == L"0" ? std::wstring() : talk);
  const DWORD dwMap = step->m_dwValue2;
  // The offer to go to the place appears only when the step names a map and that map is not a copy
  // map. It is kind 10 with the quest as its id.
  if (dwMap != 0 && !CVLMCommon_Map::IsCopyMapByTypeID(dwMap)) AddOption(dwQuest, L"我要去任务地点", C_FIRST_OPTION, 10);
}

std::wstring CVLMClient_GUI_NpcDlg::GetActivityLevelText(BYTE byLevel, bool bIndent) {
  static const wchar_t* const kColors[] = {L"ffffffff", L"ff00ff00", L"ff377abe", L"ffc66def", L"ffe4b045"};
  static const wchar_t* const kNames[] = {L"白色", L"绿色", L"蓝色", L"紫色", L"橙色"};
  // Levels run from 1 to 5 and index the tables from 0: level 3 takes entry 2, ff377abe with the
  // name 蓝色. Anything else gives an empty text, which also guards the array access.
  if (byLevel < 1 || byLevel > 5) return std::wstring();
  return std::wstring(L"<char Color = ") + kColors[byLevel - 1] + L">" + (bIndent ? L"\x3000\x3000" : L"") +
         kNames[byLevel - 1] + L"</char>";
}

// Lets the Lua script lay out the quest text and fills m_Award on the way. The script's mode
// number is not the page mode: page mode 2 calls it with 2, page mode 3 with 1, the others with 0.
// An empty result means the quest or step is unknown or the script failed.
std::wstring CVLMClient_GUI_NpcDlg::BuildTaskText(DWORD dwQuest, BYTE byStep) {
  const CVLMCommon_Table_Task* row = CVLMCommon::m_TableTaskMgr.Query(dwQuest);
  const CVLMCommon_Table_TaskStep* step = row != nullptr ? row->Step(byStep) : nullptr;
  if (row == nullptr || step == nullptr) return std::wstring();
  // The cell is turned into markup text before it is narrowed, because the script takes 8-bit
  // strings and puts them into markup. "0" again means empty.
  auto text = [step](DWORD i) {
    const std::wstring& t = step->m_wstrTexts[i];
    return Narrow(vlm_markup::MarkupText(t == L"0" ? std::wstring() : t));
  };
  const std::string name = Narrow(vlm_markup::MarkupText(row->m_wstrName));
  const std::string second = Narrow(vlm_markup::MarkupText(row->m_wstrDialog));
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const BYTE byProfession = hero != nullptr ? CVLMCommon_Animal::SubSort(hero->m_dwTypeID) : 0;
  std::wstring result;
  if (m_byPageMode == 2) {
    result = CallScriptString("HS_GetNPCDlgTaskTextString", 2, name, text(1), text(0), 0, 0);
    // A hand-in page carries the award only on the last step. With three steps, step 2 gives 2 + 1
    // >= 3 and is filled; step 1 keeps the award empty as ShowTask reset it.
    if (static_cast<DWORD>(byStep) + 1 >= row->StepCount()) m_Award.Assign(&row->m_Award, byProfession);
  } else if (m_byPageMode == 3) {
    const CVLMClient_TaskMgr* mgr = hero != nullptr ? &hero->m_TaskMgr : nullptr;
    result = CallScriptString("HS_GetNPCDlgTaskTextString", 1, name, second, text(0),
                              mgr != nullptr ? mgr->m_byHuoDong38Refresh : 0, mgr != nullptr ? mgr->m_byHuoDong38Level : 0);
    m_Award.Assign(&row->m_Award, byProfession);
  } else {
    result = CallScriptString("HS_GetNPCDlgTaskTextString", 0, name, second, text(0), 0, 0);
    m_Award.Assign(&row->m_Award, byProfession);
  }
  return ReplaceHero(result);
}

// Builds a quest page in the order the parts appear: script text, rewards to choose from, fixed
// rewards, chance rewards, description. The first SetXML replaces the old page and the later ones
// add to it, so their order is the layout.
void CVLMClient_GUI_NpcDlg::ShowTask(DWORD dwWord, BYTE byStep, DWORD dwObject, DWORD dwExp, DWORD dwMoney) {
  // One word packs three things: the quest in the low 29 bits, the page mode in bits 29 and 30,
  // and in bit 31 a mark that hides accept and hand-in. 0x400003E9 is quest 1001 in mode 2.
  const DWORD dwQuest = dwWord & 0x1FFFFFFFu;
  m_byPageMode = static_cast<BYTE>((dwWord >> 29) & 3u);
  m_dwPageObject = dwObject;
  m_bHasChoice = 0;
  m_dwChosenSlot = msc_dwNoChoice;
  m_Rewards.clear();
  g_Global.m_SpecialTask.HideHint(1021);
  g_Global.m_SpecialTask.HideHint(1024);
  m_dwOptionID = dwQuest;
  // The award must be empty before BuildTaskText, which on an earlier step of a hand-in page does
  // not fill it; the previous quest's rewards would show otherwise.
  m_Award.Reset();
  // Has to run before the reward slots are filled, since the visibility of the hand-in button
  // decides there whether a reward can be chosen.
  SetTaskButtons(dwWord, dwQuest);
  const std::wstring page = BuildTaskText(dwQuest, byStep);
  // An activity quest's page points at its refresh while the bag holds refresh items.
  if (m_byPageMode == 3 && g_Global.m_pHero != nullptr) {
    const DWORD dwRefreshItems = g_Global.m_pHero->m_Bag.GetItemCount(msc_dwRefreshItem);
    if (dwRefreshItems != 0) g_Global.m_SpecialTask.ShowHint(1021, static_cast<int>(dwRefreshItems), this);
  }
  // Set after BuildTaskText so that the amounts passed in win over those taken from the quest's
  // table row.
  m_Award.m_dwMoney = dwMoney;
  m_Award.m_dwExp = dwExp;
  CRXGUI_Cooking* text = Page();
  if (text != nullptr) text->SetXML(page.empty() ? L"<Root><div></div></Root>" : page.c_str(), 0, 1, 0);
  // The reward slots.
  std::wstring slots = L"<Root><div Algin = Left Stroke = ff221f0d>";
  // One counter runs through all the reward groups. Its value is both the control id on the page
  // and the key in m_Rewards, so the two must advance together. It starts at 1 because 0 in
  // m_wHovered means no slot.
  WORD wSlot = 1;
  bool bDrawn = false;
  for (DWORD i = 0; i < 4; ++i) {
    const CVLMClient_TaskMgr::CTaskAward::CItem& item = m_Award.m_CommonItems[i];
    if (item.m_dwTypeID == 0) continue;
    if (i == 0) {
      slots += L"<char Color = ffa8ff00>可选奖励</char><br Gap = 10/>";
      m_bHasChoice = 1;
      // Remembers where the choices begin, so SubmitTask can turn the chosen slot id back into a
      // position among them.
      m_wFirstChoice = wSlot;
    }
    slots += CVLMClient_GUI_Task::BuildSlotRadioXML(wSlot, item.m_byCount, 10);
    m_Rewards[wSlot++] = {item.m_dwTypeID, item.m_byFlag};
    bDrawn = true;
  }
  std::wstring fixed = bDrawn ? L"<br Gap = 10/><char Color = ffa8ff00>固定奖励</char><br Gap = 10/>"
                              : L"<char Color = ffa8ff00>固定奖励</char><br Gap = 10/>";
  bool bFixed = false;
  // Adds a slot for an amount instead of an item. Its reward id is a small reserved number: 0 to 3
  // for the money types, 4 for experience, 30 for contribution, 31 for construction. OnRewardTip
  // tells the rewards apart by the same numbers, so both places must agree.
  auto amount = [&](DWORD dwReward, DWORD dwFlag) {
    fixed += CVLMClient_GUI_Task::BuildSlotRadioXML(wSlot, 0, 10);
    m_Rewards[wSlot++] = {dwReward, dwFlag};
    bFixed = true;
  };
  if (m_Award.m_dwExp != 0) amount(4, 1), m_dwExp = m_Award.m_dwExp;
  // A money type above 3 gets no slot; type 4 would be taken for experience by the tooltip.
  if (m_Award.m_dwMoney != 0 && m_Award.m_byMoneyType <= 3) {
    amount(m_Award.m_byMoneyType, (m_Award.m_byMoneyType == 0 || m_Award.m_byMoneyType == 2) ? 1 : 0);
    m_dwMoney = m_Award.m_dwMoney;
  }
  if (m_Award.m_dwContribution != 0) amount(30, 1), m_dwContribution = m_Award.m_dwContribution;
  if (m_Award.m_dwConstruction != 0) amount(31, 1), m_dwConstruction = m_Award.m_dwConstruction;
  for (const auto& item : m_Award.m_ProfessionItems) {
    if (item.m_dwTypeID == 0) continue;
    fixed += CVLMClient_GUI_Task::BuildSlotRadioXML(wSlot, item.m_byCount, 10);
    m_Rewards[wSlot++] = {item.m_dwTypeID, item.m_byFlag};
    bFixed = true;
  }
  if (bDrawn || bFixed) slots += fixed;
  slots += L"<br Gap = 10/>";
  bool bChance = false;
  for (DWORD i = 0; i < 2; ++i) {
    const CVLMClient_TaskMgr::CTaskAward::CItem& item = m_Award.m_ChanceItems[i];
    if (item.m_dwTypeID == 0) continue;
    if (i == 0) slots += L"<char Color = ffa8ff00>随机奖励</char><br Gap = 10/>";
    slots += CVLMClient_GUI_Task::BuildSlotRadioXML(wSlot, item.m_byCount, 10);
    m_Rewards[wSlot++] = {item.m_dwTypeID, item.m_byFlag};
    const double d = m_Award.m_dChances[i] * 100.0;
    // The chance is stored as a fraction: 0.25 becomes 25. A value outside the DWORD range, or one
    // that is not a number, is shown as 0, because casting it would be undefined.
    slots += (CVLMClient_TextFormat(L"<char>获得概率%d%%</char><br Gap = 5 />") %
              static_cast<DWORD>(d > 0.0 && d < 4294967295.0 ? d : 0.0))
                 .Str();
    bChance = true;
  }
  if (bChance) slots += L"<br Gap = 10/>";
  slots += L"</div></Root>";
  if (text != nullptr) {
    text->SetXML(slots.c_str(), 1, 1, 0);
    CRXGUI_Control* handIn = Query(C_HANDIN);
    // The slots can be filled only now that SetXML has created them. The address of m_dwChosenSlot
    // is passed only while the hand-in button is visible; on other pages the rewards are just for
    // looking at.
    CVLMClient_GUI_Task::FillAwardSlots(m_Award, text, 1, handIn != nullptr && handIn->m_bShow != 0 ? &m_dwChosenSlot : nullptr);
  }
  // The description belongs to pages that offer a quest; a hand-in page leaves it out.
  if (m_byPageMode != 2 && text != nullptr) {
    const CVLMCommon_Table_Task* row = CVLMCommon::m_TableTaskMgr.Query(dwQuest);
    const std::wstring desc = row != nullptr ? ReplaceHero(row->m_wstrDesc) : std::wstring();
    text->SetXML((L"<Root><div Algin = Left Stroke = ff221f0d Color = ffffffff><char Color = ffa8ff00>任务描述</char><br Gap "
                  L"= 10/><char Shadow = 60>\x3000\x3000" +
                  vlm_markup::MarkupText(desc) + L"</char><br Gap = 20/></div></Root>")
                     .c_str(),
                 1, 1, 0);
  }
  // A quest page opened from a guide item points at the quest scrolls the bag still holds.
  if (m_byPageMode == 1 && g_Global.m_pHero != nullptr) {
    CVLMClient_Bag& bag = g_Global.m_pHero->m_Bag;
    const CVLMClient_Item* item = bag.FindItemByID(dwObject);
    const CVLMCommon_Table_Item* row = item != nullptr ? item->GetTable() : nullptr;
    if (row != nullptr && CVLMCommon_Item::Sort(item->m_dwTypeID) == CVLMCommon_Item::SORT_EXPEND && row->IsGuideItem()) {
      // The counts are added in 64 bits so the sum cannot wrap, and are capped at 0x7fffffff below
      // because the hint takes an int.
      const uint64_t qwScrolls =
          static_cast<uint64_t>(bag.GetItemCount(msc_dwQuestScrolls[0])) + bag.GetItemCount(msc_dwQuestScrolls[1]);
      CVLMClient_GUI_Base* bar = g_Global.m_GUI_Mgr.m_Chain.m_pBase;
      if (qwScrolls != 0 && bar != nullptr)
        g_Global.m_SpecialTask.ShowHint(1024, static_cast<int>(std::min<uint64_t>(qwScrolls, 0x7fffffff)), bar);
    }
  }
  // In these modes the page was not opened at an NPC; in mode 1 dwObject is an item in the bag. An
  // NPC id of 0 keeps Draw from closing the window by distance.
  if (m_byPageMode == 1 || m_byPageMode == 3) {
    m_dwNpcID = 0;
    if (CRXGUI_Cooking* header = dynamic_cast<CRXGUI_Cooking*>(Query(C_HEADER))) header->SetPlainText(L"", 2, 1);
  } else {
    m_dwNpcID = dwObject;
    ShowHeader(dwObject, 295);
  }
  Show(1);
}

// Sets the buttons by page mode, hand-in for mode 2 and accept for the others, and tells the guide
// about it except in mode 3. m_byPageMode must already be set.
void CVLMClient_GUI_NpcDlg::SetTaskButtons(DWORD dwWord, DWORD dwQuest) {
  if (m_byPageMode == 2) {
    ShowButton(C_HANDIN, 1);
    ShowButton(C_ACCEPT, 0);
    ShowButton(C_REFRESH, 0);
    g_Global.m_SpecialTask.Trigger(7, static_cast<int>(dwQuest));
  } else {
    ShowButton(C_ACCEPT, 1);
    ShowButton(C_HANDIN, 0);
    ShowButton(C_REFRESH, 0);
    if (m_byPageMode != 3) g_Global.m_SpecialTask.Trigger(0, static_cast<int>(dwQuest));
  }
  // Comes last so that it overrides the choice made above.
  if ((dwWord & 0x80000000u) != 0) {
    ShowButton(C_ACCEPT, 0);
    ShowButton(C_HANDIN, 0);
  }
}

// Sends the hand-in. When the quest offers a choice, nothing is sent until a slot is chosen; the
// player gets text 2001 and the page stays open.
void CVLMClient_GUI_NpcDlg::SubmitTask() {
  if (m_bHasChoice != 0 && m_dwChosenSlot == msc_dwNoChoice) {
    Rolling(2001);
    return;
  }
  CVLMCommon_Msg_C2G_NpcDlgRequest322 msg;
  msg.Fill(m_dwOptionID);
  // The position among the choices counts from 0: with the first choice in slot 1, slot 3 sends 2.
  // 255 says there was nothing to choose.
  msg.m_byFixed = m_bHasChoice != 0 ? static_cast<BYTE>(m_dwChosenSlot - m_wFirstChoice) : 255;
  g_Global.Send(&msg);
  Clear();
  Show(0);
}

// Searches by reward id, not by slot id; the first match counts, and an id that is not on the page
// gives 0.
DWORD CVLMClient_GUI_NpcDlg::GetRewardFlag(DWORD dwRewardID) const {
  for (const auto& slot : m_Rewards) {
    if (slot.second.dwRewardID == dwRewardID) return slot.second.dwFlag;
  }
  return 0;
}

int CVLMClient_GUI_NpcDlg::OnKeyDown(DWORD key, long data) {
  if (m_bShow != 0 && key == 27) {
    // Escape only hides the window. Its contents stay, unlike with the close buttons, which call
    // Clear.
    Show(0);
    g_Global.m_SpecialTask.FinishStepOnEvent(2);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

void CVLMClient_GUI_NpcDlg::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  // The guide's hints of this dialog and of the main bar.
  g_Global.m_SpecialTask.ProcessHints(this, frameSeconds, debug, pCache);
  g_Global.m_SpecialTask.ProcessHints(g_Global.m_GUI_Mgr.m_Chain.m_pBase, frameSeconds, debug, pCache);
  // Pages without an NPC are left alone. For the others the window closes when the NPC or the hero
  // is gone, or when their distance exceeds the configured limit.
  if (m_bShow == 0 || m_dwNpcID == 0) return;
  CVLMClient_NPC* npc = g_Global.FindNPC(m_dwNpcID);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (npc == nullptr || hero == nullptr || hero->Dist(npc) > CVLMCommon::m_TableConfig.m_fNPCMenuDistance) Show(0);
}

// Shows the tooltip of a reward slot under the pointer. Amounts get a one-line text built here,
// while real items go to the item tip helper. An id that is no reward slot is ignored.
int CVLMClient_GUI_NpcDlg::OnRewardTip(WORD wControl) {
  auto slot = m_Rewards.find(wControl);
  if (slot == m_Rewards.end()) return 0;
  CRXGUI_Cooking* page = Page();
  CRXGUI_Control* control = page != nullptr ? page->Query(wControl) : nullptr;
  if (control == nullptr) return 1;
  // Kept so that the leave event hides the tip only for the slot that opened it.
  m_wHovered = wControl;
  // The control's position is relative to the page and the page's to the window, so the three are
  // summed. With the window at 100, the page at 10, the slot at 20 and a width of 40, the tip
  // starts at 170, the slot's right edge.
  const int x = m_nX + page->m_nX + control->m_nX + static_cast<int>(control->Width());
  const int y = m_nY + page->m_nY + control->m_nY;
  const DWORD dwReward = slot->second.dwRewardID;
  std::wstring tip;
  if (dwReward <= 3) {
    tip = CVLMClient_Hero::FormatMoneyXML(static_cast<BYTE>(dwReward), m_dwMoney, L"ffffffff", L"ff1c1c1c");
  } else if (dwReward == 4) {
    tip = (CVLMClient_TextFormat(L"经验：%d") % m_dwExp).Str();
  } else if (dwReward == 30) {
    tip = (CVLMClient_TextFormat(L"贡献度：%d") % m_dwContribution).Str();
  } else if (dwReward == 31) {
    tip = (CVLMClient_TextFormat(L"建设度：%d") % m_dwConstruction).Str();
  } else {
    const int pos[2] = {m_nX + page->m_nX, m_nY + page->m_nY};
    g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, control, dwReward, nullptr, 15, true, 5);
    return 1;
  }
  if (CVLMClient_GUI_ToolTip* tooltip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) {
    tooltip->SetText(L"<Root><div Algin = Center><char Stroke = ff221f0d>" + tip + L"</char></div></Root>", 100);
    tooltip->SetPos(x, y);
    tooltip->Show(1);
  }
  return 0;
}

// The base gets the event first, and what it handles stops there. The control id is the high word
// of wParam and the event the high word of lParam: 1001 opens a reward's tip, 1002 closes it, and
// 1101 goes on to the button handling below.
int CVLMClient_GUI_NpcDlg::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD wControl = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  switch (wEvent) {
    case 1001: return OnRewardTip(wControl);
    case 1002:
      // If the pointer has already entered another slot, m_wHovered names that one, and a late
      // leave from the old slot must not hide the new tip.
      if (wControl == m_wHovered && m_wHovered != 0) {
        if (CVLMClient_GUI_ToolTip* tooltip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) tooltip->Show(0);
        CVLMClient_GUI_EquipTipHelper::HideAll();
        m_wHovered = 0;
      }
      return 0;
    case 1101: break;
    default: return 0;
  }
  CVLMClient_Hero* hero = g_Global.m_pHero;
  switch (wControl) {
    case C_CLOSE:
    case C_CLOSE2:
      Clear();
      Show(0);
      g_Global.m_SpecialTask.FinishStepOnEvent(2);
      break;
    case C_ACCEPT:
      // The activity quest is accepted with a message of its own that is given no quest id; the
      // others send the quest, the page mode and the object the page was opened from.
      if (m_byPageMode == 3) {
        CVLMCommon_Msg_C2G_HuoDong_38_AcceptTask msg;
        g_Global.Send(&msg);
      } else {
        CVLMCommon_Msg_C2G_NpcDlg294 msg;
        msg.Fill(m_dwOptionID, m_byPageMode, m_dwPageObject);
        g_Global.Send(&msg);
      }
      Clear();
      Show(0);
      break;
    case C_HANDIN:
      // The quest may have gone from the hero's list while the page was open, so it is looked up
      // again before handing in.
      if (hero != nullptr && hero->m_TaskMgr.GetTask(m_dwOptionID) != nullptr) SubmitTask();
      break;
    case C_BACK:
      // Works because ShowTask replaces the page but leaves m_Options and m_strOptionXML
      // untouched.
      ShowOptionPage();
      ShowButton(C_ACCEPT, 0);
      ShowButton(C_HANDIN, 0);
      break;
    case C_REFRESH: {
      // The item lock is asked first. Level 5 is refused with text 2005; below that a remaining
      // refresh is used first, then a refresh item from the bag, and with neither the purchase
      // window opens.
      if (g_Global.m_PWD2.CheckLock() == 0 || hero == nullptr) break;
      if (hero->m_TaskMgr.m_byHuoDong38Level == 5) {
        Rolling(2005);
        break;
      }
      CVLMCommon_Msg_C2G_HuoDong_38_Fresh fresh;
      if (hero->m_TaskMgr.m_byHuoDong38Refresh != 0) {
        // A refresh left: the button waits for the new page.
        EnableRefresh(0);
        g_Global.Send(&fresh);
      } else if (hero->m_Bag.GetItemCount(msc_dwRefreshItem) > 0) {
        g_Global.Send(&fresh);
        EnableRefresh(0);
      } else if (CVLMClient_GUI_BuyRMBShopItem* buy = g_Global.m_GUI_Mgr.m_ModalChain.m_pBuyRMBShopItem) {
        buy->Open(4, 0, 0);
      }
      break;
    }
    default: OnOption(wControl); break;
  }
  return 1;
}

// Sends the option as a plain talk choice. A quest in state 1 that has a talk opens the talk
// window instead; that window sends the same kind and id when its lines are done, so sending here
// too would double the choice.
void CVLMClient_GUI_NpcDlg::DefaultOption(const CVLMClient_GUI_NpcDlg::NpcOption& option) {
  m_dwOptionID = option.dwOptionID;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (option.byKind == 1 && hero != nullptr) {
    const CVLMClient_TaskMgr::CTask* task = hero->m_TaskMgr.GetTask(option.dwOptionID);
    CVLMClient_GUI_NPCTalk* talk = g_Global.m_GUI_Mgr.m_ModalChain.m_pNPCTalk;
    if (task != nullptr && task->m_byState == 1 && talk != nullptr &&
        g_Global.m_TableNPCTalkMgr.Query(static_cast<int>(option.dwOptionID)) != nullptr) {
      talk->Open(option.dwOptionID, option.byKind);
      Show(0);
      return;
    }
  }
  CVLMCommon_Msg_C2G_NpcTalkChoose msg;
  msg.Fill(option.byKind, option.dwOptionID);
  g_Global.Send(&msg);
}

void CVLMClient_GUI_NpcDlg::OnOption(WORD wButton) {
  auto it = m_Options.find(wButton);
  if (it == m_Options.end()) return;
  // A copy, not a reference: the talk-menu case calls Clear, which empties m_Options and would
  // leave the iterator dangling.
  const NpcOption option = it->second;
  switch (option.byKind) {
    case 2: {
      Show(0);
      const DWORD sort = CVLMCommon_Func::Sort(option.dwOptionID);
      if (sort == 16) {
        // A table shop: its goods are the exchange table's rows for this id; no request.
        if (CVLMClient_Hero* hero = g_Global.m_pHero) hero->m_Shop.OpenTableShop(option.dwOptionID, m_dwNpcID);
        return;
      }
      // Options of sort 1 need the item lock opened; when that check fails no request goes out,
      // though the window is already hidden.
      if (sort == 1 && g_Global.m_PWD2.CheckLock() == 0) return;
      DefaultOption(option);
      return;
    }
    case 3: {
      CVLMClient_NPC* npc = g_Global.FindNPC(m_dwNpcID);
      const CVLMCommon_Table_NPCTalkMenu* menu =
          npc != nullptr ? CVLMCommon::m_NPCTalkMenuMgr.Query(npc->m_dwTypeID) : nullptr;
      if (menu == nullptr) {
        DefaultOption(option);
        return;
      }
      // Clear sets m_dwNpcID to 0, so the id is saved first and handed back through SetNpc.
      const DWORD dwNpc = m_dwNpcID;
      Clear();
      SetNpc(dwNpc);
      // A talk-menu option beyond the row's texts shows an empty page.
      ShowText(option.dwOptionID < menu->m_vecTalks.size() ? menu->m_vecTalks[option.dwOptionID] : std::wstring());
      return;
    }
    case 9:
      // A true result means the function still wants the plain choice sent; false means it is
      // finished here.
      if (OnFunction(option.dwOptionID)) DefaultOption(option);
      return;
    case 14: Show(0); return;
    // Copies the option's text to the clipboard as 8-bit text.
    case 15: {
      if (!OpenClipboard(g_Global.m_hWnd)) return;
      std::string ansi;
      CRXKernel_String::Unicode2Ansi(option.strText.c_str(), ansi);
      // Tested before EmptyClipboard, so an empty text leaves the clipboard's present contents
      // alone.
      if (!ansi.empty()) {
        EmptyClipboard();
        // One byte more than the text, for the closing zero that CF_TEXT requires. The block must
        // be movable for the clipboard to accept it.
        HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, ansi.size() + 1);
        if (void* pBytes = hBlock != nullptr ? GlobalLock(hBlock) : nullptr) {
          std::memcpy(pBytes, ansi.c_str(), ansi.size() + 1);
          GlobalUnlock(hBlock);
          // On success the system owns the block and it must not be freed here; only a refused
          // block is still ours.
          if (SetClipboardData(CF_TEXT, hBlock) == nullptr) GlobalFree(hBlock);
        } else if (hBlock != nullptr) {
          GlobalFree(hBlock);
        }
      }
      CloseClipboard();
      return;
    }
    case 18:
      // A transport NPC: its group's destinations on the portal map.
      Show(0);
      if (CVLMClient_GUI_PortalMap* portal = g_Global.m_GUI_Mgr.m_Chain.m_pPortalMap) portal->OpenForNpc(option.dwOptionID);
      return;
    case 20:
    case 21:
    case 22:
    case 23: {
      // Maps the option kind to the activity number by position: 20 gives 33, 21 gives 39, 22
      // gives 15 and 23 gives 49. A new kind needs its entry at the matching place.
      static const BYTE kKinds[] = {33, 39, 15, 49};
      CVLMCommon_Msg_C2G_HuoDongJoin msg;
      msg.Fill(kKinds[option.byKind - 20], static_cast<BYTE>(option.dwOptionID));
      g_Global.Send(&msg);
      Show(0);
      return;
    }
    case 24: {
      // A guild gathering: the guild mates within 20 of the hero, counted into the question;
      // OK joins activity 51 with that count.
      const CVLMClient_Hero* hero = g_Global.m_pHero;
      const uint32_t count = hero != nullptr ? hero->m_Guild.CountGuildMatesNear(20.0f) : 0;
      const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(3472);
      std::wstring text;
      CVLMClient_TextFormat::FillNumbersInto(text, row != nullptr ? row->m_wstrText : std::wstring(), &count, 1);
      g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirmEx(text, 55, 51, static_cast<int>(count));
      Show(0);
      return;
    }
    default: DefaultOption(option); return;
  }
}

// Carries out the numbered function of an option. It returns true when the caller should still
// send the talk choice, which is also the answer for unknown ids, and false when the function has
// done its own work or was refused.
bool CVLMClient_GUI_NpcDlg::OnFunction(DWORD dwID) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  CVLMClient_GUI_Chain& chain = gui.m_Chain;
  // Sends a message that is only the header: a type and the length, with no body.
  auto send4 = [](WORD wType) {
    CRXNetwork_Parser_Msg msg;
    msg.m_wType = wType;
    msg.m_wLength = sizeof msg;
    g_Global.Send(&msg);
  };
  if ((dwID >= 95 && dwID <= 99) || (dwID >= 145 && dwID <= 147)) {
    g_Global.m_GUI_Mgr.MsgBoxInfo().ConfirmAction(52, static_cast<int>(dwID));
    return false;
  }
  switch (dwID) {
    case 132:
      if (CVLMClient_GUI_EquipTL3TOTL4* tier = g_Global.m_GUI_Mgr.m_Chain.m_pEquipTL3TOTL4) tier->Open();
      return true;
    case 134: {
      if (hero == nullptr) return true;
      // State 1 sends the sign-in, but a full bag stops it with text 1522 and holds back the talk
      // choice too. States 0 and 3 only show a text, and another state shows nothing; in these
      // cases the choice still goes out.
      const DWORD state = hero->UpdateQiLingState(0);
      if (state == 0) {
        Rolling(1555);
      } else if (state == 1) {
        if (hero->IsBagFull() != 0) {
          Rolling(1522);
          return false;
        }
        CVLMCommon_Msg_C2G_DaySign sign;
        sign.Fill(0);  // the body byte: 0
        g_Global.Send(&sign);
      } else if (state == 3) {
        Rolling(1556);
      }
      return true;
    }
    // These three pass on whether the request was made; without a hero or on a zero result no talk
    // choice follows.
    case 139: return hero != nullptr && hero->m_Master.RequestRelation() != 0;
    case 140: return hero != nullptr && hero->m_Master.RequestCommand140() != 0;
    case 141: return hero != nullptr && hero->m_Master.RequestCommand141() != 0;
    case 143: send4(214); return true;
    case 144:
      // The soul activation for the second soul when the hero may open it.
      if (hero != nullptr && hero->m_YuanShen.CanActivateSoul(1))
        if (CVLMClient_GUI_ActivationSoul* soul = chain.m_pActivationSoul) soul->ShowForSoul(1);
      return true;
    case 187:
    case 188:
    case 189: return OnDissolution(dwID);
    case 199:
    case 200:
    case 201:
    case 202:
    // Ids 199 to 203 become the attributes 1 to 5, so 201 asks for attribute 3.
    case 203: return OnGuildSkillUpgrade(dwID - 198);
    case 214: ClaimMountAchievements(); return false;
    case 161: send4(266); return false;
    case 162: send4(265); return false;
    case 163: send4(264); return false;
    case 168:
      if (hero != nullptr) {
        CVLMCommon_Msg_C2G_NpcDlg256 msg;
        msg.Fill(hero->m_dwBusID);
        g_Global.Send(&msg);
      }
      Show(0);
      return false;
    case 169: {
      CVLMCommon_Msg_C2G_NpcDlg255 msg;
      msg.Fill(m_dwNpcID);
      g_Global.Send(&msg);
      Show(0);
      return false;
    }
    case 170:
      g_Global.m_GUI_Mgr.MsgBoxInfo().ConfirmAction(83, 0);
      Show(0);
      return false;
    case 176:
    case 177: {
      CVLMCommon_Msg_C2G_NpcDlg250 msg;
      msg.Fill(m_dwNpcID);
      g_Global.Send(&msg);
      return false;
    }
    case 87:
    case 100:
      // The gift-code box (type 15) with value 0 or 1; the box sends the code.
      if (CVLMClient_GUI_MsgBoxInput* box = gui.m_ModalChain.m_pMsgBoxInput) box->Open(dwID == 87 ? 0 : 1, 0, 15);
      return false;
    case 160:
      if (CVLMClient_GUI_GuildHouse* house = chain.m_pGuildHouse) house->Open();
      return false;
    case 164:
    case 165:
    case 166:
    case 167:
      // The old records are cleared before the window of id 166 opens further down, so it does not
      // start with them.
      if (dwID == 166 && hero != nullptr) hero->m_Couple.ClearWeddingRecords();
      if (dwID == 164 && chain.m_pCouplePropose != nullptr) chain.m_pCouplePropose->Open();
      if (dwID == 165 && chain.m_pCoupleWeddingC != nullptr) chain.m_pCoupleWeddingC->Open();
      if (dwID == 166 && chain.m_pCoupleWeddingR != nullptr) chain.m_pCoupleWeddingR->Open();
      if (dwID == 167 && chain.m_pCoupleHoneymoon != nullptr) chain.m_pCoupleHoneymoon->Open();
      Show(0);
      return false;
    case 172:
    case 173:
    case 174:
      // Ids 172 to 174 become the window's modes 0 to 2.
      if (CVLMClient_GUI_Divorce* divorce = chain.m_pDivorce) divorce->Open(dwID - 172);
      Show(0);
      return false;
    case 190:
      if (hero != nullptr) hero->m_Six.SendEnter();
      return false;
    case 207:
      if (g_Global.m_PWD2.CheckLock() == 0) return false;
      send4(224);
      return true;
    case 215:
      // The game-master window as a text panel asking the player's consent (its confirm
      // sends 217).
      if (CVLMClient_GUI_GMWnd* panel = chain.m_pGMWnd) {
        // The window is hidden and released before the new text goes in, and shown again only when
        // its text and both buttons are ready.
        panel->Show(0);
        panel->Release();
        const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(21602);
        panel->ShowText(row != nullptr ? row->m_wstrText : std::wstring());
        for (WORD id : {CVLMClient_GUI_GMWnd::C_CONFIRM, CVLMClient_GUI_GMWnd::C_CANCEL})
          if (CRXGUI_Control* control = panel->Query(id)) control->Show(1);
        panel->Show(1);
      }
      return false;
    case 216:
      send4(216);
      Show(0);
      return false;
    default: return true;
  }
}

// Handles the three family dissolution options, 187 to 189, according to the stage the request is
// in. Only opening the request window returns true and lets the talk choice go out; the other
// outcomes are a text or a question box.
bool CVLMClient_GUI_NpcDlg::OnDissolution(DWORD dwID) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (!FamilyHeadMay(hero)) return false;
  const CVLMClient_Guild& guild = hero->m_Guild;
  // The time is read once, so the stage and the remaining wait shown further down come from the
  // same moment.
  const DWORD now = ServerNow();
  const CVLMClient_Guild::EDissolveStage stage = guild.GetDissolveStage(now);
  const DWORD base = CVLMClient_Guild::DissolveTextBase();
  switch (dwID) {
    case 187:
      // A new request is possible when there is none or the last one has expired. While one is
      // waiting, the text names the time it was made.
      if (stage == CVLMClient_Guild::DISSOLVE_NONE || stage == CVLMClient_Guild::DISSOLVE_EXPIRED) {
        if (CVLMClient_GUI_GuildDissolution* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pGuildDissolution) wnd->Open();
        return true;
      }
      if (stage == CVLMClient_Guild::DISSOLVE_WAITING) {
        const std::wstring when = g_Global.FormatDateTime(guild.m_dwDissolveRequestTime, 0);
        SayText(base + 7, &when);
      } else {
        g_Global.ShowInfoText(base + 1);
      }
      return false;
    case 188:
      // The box asks again on OK (CVLMClient_Guild::CooldownCheck).
      g_Global.m_GUI_Mgr.MsgBoxInfo().ConfirmAction(84, 0);
      return false;
    // Id 189 lands here. Only the confirmable stage asks the final question; the other stages
    // explain why it cannot be done now, with the time left while waiting.
    default:
      switch (stage) {
        case CVLMClient_Guild::DISSOLVE_NONE: g_Global.ShowInfoText(base + 6); break;
        case CVLMClient_Guild::DISSOLVE_WAITING: {
          const std::wstring left = g_Global.FormatTimeLeft(guild.DissolveWaitLeft(now), 1);
          SayText(base + 8, &left);
          break;
        }
        case CVLMClient_Guild::DISSOLVE_CONFIRMABLE:
          g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(L"是否立即解散家族", 33, 0);
          break;
        case CVLMClient_Guild::DISSOLVE_EXPIRED: g_Global.ShowInfoText(base + 5); break;
      }
      return false;
  }
}

// Asks the family head to confirm raising one family skill by a level. The price and the name come
// from tables, and the request itself waits for the OK of the box.
bool CVLMClient_GUI_NpcDlg::OnGuildSkillUpgrade(DWORD dwAttr) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (!FamilyHeadMay(hero)) return false;
  const DWORD level = hero->m_Guild.Get_Attr(dwAttr);
  // The table has one row for each level that can be reached, so at the last one there is no next
  // row to ask for.
  if (level >= CVLMCommon_Table_FactionSkillMgr::msc_dwRows) {
    Rolling(21120);
    return false;
  }
  const int skill = Faction::Attr2SkillIndex(dwAttr);
  // The row is that of the level to reach: at level 4 it is row 5, and the question names level 5.
  const CVLMCommon_Table_FactionSkill* row = CVLMCommon::m_TableFactionSkillMgr.Query(level + 1);
  const CVLMClient_Table_GuildSkillRes* res = g_Global.m_TableGuildSkillResMgr.Query(skill);
  const CVLMClient_Table_ShowInfo* text = g_Global.m_TableShowInfoMgr.Query(21121);
  // Must stand before the price is read, because a negative skill would index outside m_dwA. With
  // a row missing no box opens and the plain choice is sent instead.
  if (skill < 0 || row == nullptr || res == nullptr || text == nullptr) return true;
  const std::wstring question =
      (CVLMClient_TextFormat(text->m_wstrText) % row->m_dwA[skill] % res->m_wstrName % (level + 1)).Str();
  // OK sends C2G 227 with the attribute.
  g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(question, 91, static_cast<int>(dwAttr));
  return true;
}

// Claims the achievements of mounts at the highest strengthening level. It gathers the mounts,
// keeps the finished ones, and sends one request for each achievement the hero does not have yet.
// A single text closes each outcome.
void CVLMClient_GUI_NpcDlg::ClaimMountAchievements() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  // The first of four texts in a row: base for no mount, +1 for none at the highest level, +2 for
  // nothing left to claim, +3 when requests were sent.
  const DWORD base = CVLMCommon::m_TableConfig.m_dwParam[35];
  // The mounts the souls wear, then the bag's.
  std::vector<const CVLMClient_ItemZuoQi*> mounts;
  auto take = [&mounts](const CVLMClient_Item* item) {
    // An empty slot needs no test of its own: dynamic_cast turns a null pointer, as well as an
    // item of another type, into null.
    if (const auto* mount = dynamic_cast<const CVLMClient_ItemZuoQi*>(item)) mounts.push_back(mount);
  };
  const DWORD souls = CVLMClient_YuanShen::GetSoulCount();
  for (DWORD soul = 0; soul < souls; ++soul)
    take(hero->m_Equip.GetSoulItem(static_cast<BYTE>(soul), CVLMClient_Equip::msc_bySlotMount));
  for (DWORD slot = 0; slot < CVLMClient_Hero::msc_dwBagSlots; ++slot) take(hero->GetBagItem(slot));
  if (mounts.empty()) {
    g_Global.ShowInfoText(base);
    return;
  }
  std::vector<const CVLMClient_ItemZuoQi*> full;
  for (const CVLMClient_ItemZuoQi* mount : mounts)
    if (mount->m_byQiangHuaLevel == CVLMCommon_ItemZuoQi::msc_dwQiangHuaLevelMax) full.push_back(mount);
  if (full.empty()) {
    g_Global.ShowInfoText(base + 1);
    return;
  }
  // One claim per achievement: the first mount naming it asks for it.
  std::vector<DWORD> claimed;
  for (const CVLMClient_ItemZuoQi* mount : full) {
    const auto* row = dynamic_cast<const CVLMCommon_Table_ItemZuoQi*>(mount->GetTable());
    if (row == nullptr) continue;
    const DWORD achievement = row->m_dwZuoQiValue;
    // The value is the number of an achievement bit, so one beyond the limit is dropped before
    // HaveChengJiu is asked about it.
    if (achievement >= CVLMCommon_Logic_ChengJiu::msc_dwBitMax) continue;
    // Two finished mounts may name the same achievement, and HaveChengJiu is not relied on to know
    // of a request sent a moment ago; the list keeps the second from asking again.
    if (std::find(claimed.begin(), claimed.end(), achievement) != claimed.end()) continue;
    if (hero->HaveChengJiu(static_cast<CVLMCommon_Logic_ChengJiu::E_ChengJiuType>(achievement))) continue;
    claimed.push_back(achievement);
    CVLMCommon_Msg_C2G_NpcDlg221 msg;
    msg.m_dwFixed = mount->m_dwID;  // the mount's unique id
    g_Global.Send(&msg);
  }
  g_Global.ShowInfoText(claimed.empty() ? base + 2 : base + 3);
}
