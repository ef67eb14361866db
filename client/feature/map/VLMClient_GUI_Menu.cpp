/*
 * Builds the menu that opens on a player and carries out the chosen entry. ShowForPlayer or
 * ShowForName stores the target, as an id or as a bare name, and Build picks the entries from the
 * menu's kind and the hero's relation to the target, writes them as markup and places the menu at
 * the mouse. A click comes through OnCommand to RunEntry, which looks the target up again, because
 * it may have left or changed since the menu was built. RunEntry then sends a request, opens
 * another window or shows the group submenu.
 */
#include "VLMClient_GUI_Menu.h"

#include <algorithm>
#include <cwchar>
#include <sstream>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_Chat.h"
#include "VLMClient_Friend.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_Flower.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_Report.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Master.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_Team.h"
#include "VLMClient_Trade.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_MapMgr.h"
#include "VLMCommon_User.h"

namespace {

typedef CVLMClient_GUI_Menu MENU;

// Event codes that OnCommand compares with the high word of lParam.
constexpr long kClick = 1101, kFocusLost = 1803;
constexpr DWORD kMenuFontStyle = 4;

std::wstring Esc(const std::wstring& s) { return vlm_markup::MarkupText(s); }

std::wstring FontAttributes() {
  const CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  return L"Font = " + Esc(gui.m_strFontW) + L" Size = " + std::to_wstring(gui.GetClientFontSize(kMenuFontStyle));
}

// The button's control id is the entry's own id, so a click reports directly which entry to run.
// The && is a placeholder that Build replaces with the font attributes.
std::wstring EntryMarkup(WORD wID, const std::wstring& strText) {
  return L"<control Type = button Left = 925 Right = 1023 Top = 403 Bottom = 470 ID = " + std::to_wstring(wID) +
         L" Path = \"gui/image/main.tga\" HV = 0 Text = \"" + Esc(strText) + L"\" && Algin = 4/><br Gap = 0 />";
}

// Id 0 stands for a target known only by name. The result is null for it and also for a player who
// is not around, so callers must check it.
CVLMClient_Player* InView(DWORD dwID) { return dwID != 0 ? g_Global.FindPlayer(dwID) : nullptr; }

// The target must be in the hero's own team, not just in some team. For a menu opened by name the
// id is 0, so the leader entries never appear there.
bool HeroLeadsTeamOf(const CVLMClient_Hero* hero, DWORD dwTarget) {
  return hero != nullptr && hero->m_StatusBits.Test(1) && dwTarget != 0 && hero->m_Team.GetMember(dwTarget) != nullptr;
}

// A map without a table row counts as one that forbids team actions.
bool MapAllowsTeams() {
  const CVLMCommon_Table_Map* pRow = CVLMCommon::m_TableMapMgr.Query(g_Global.m_Map.m_dwMapTypeID);
  return pRow != nullptr && pRow->m_bSwitch[CVLMClient_Team::msc_dwMemberActionSwitch];
}

void FloatRed(DWORD dwTextID) {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  if (pRow != nullptr) g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(pRow->m_wstrText, L"ffff0000");
}

// RunEntry asks this before guild requests, reports and friend deletions. When it fails, RunEntry
// returns at once and the menu stays open.
bool LockPasses() { return g_Global.m_PWD2.CheckLock() != 0; }

}  // namespace

// bEnemy changes the wording of E_DEL_FRIEND only. An unknown id gives an empty text.
std::wstring CVLMClient_GUI_Menu::EntryText(WORD wID, bool bEnemy) {
  switch (wID) {
    case E_FOLLOW: return L"跟    随";
    case E_WATCH: return L"观    察";
    case E_INVITE: return L"邀请组队";
    case E_LEADER: return L"任命队长";
    case E_KICK: return L"请离队伍";
    case E_APPLY: return L"申请加队";
    case E_ADD_FRIEND: return L"加为好友";
    case E_DEL_FRIEND: return bEnemy ? L"解除仇人" : L"删除好友";
    case E_TRADE: return L"申请交易";
    case E_WHISPER: return L"设为私聊";
    case E_GM_TRACE: return L"接近此人";
    case E_GM_PULL: return L"抓到身边";
    case E_OWN_TEAM: return L"自建队伍";
    case E_GM_KICK: return L"踢他下线";
    case E_GM_MUTE: return L"禁言";
    case E_TEMP_BLOCK: return L"临时屏蔽";
    case E_GROUPS: return L"好友分组>";
    // This label is for E_GROUP0 as an entry of the main menu, where moving someone to group 0
    // takes them off the blacklist. In the submenu the same id shows the name of the hero's first
    // group.
    case E_GROUP0: return L"解除黑名单";
    case E_BLACKLIST: return L"加入黑名单";
    case E_FLOWER: return L"赠送鲜花";
    case E_LEAVE_MASTER:
    case E_LEAVE_APPRENTICE: return L"解除师徒";
    case E_CORIDE: return L"邀请同骑";
    case E_GUILD_APPLY: return L"申请入会";
    case E_GUILD_CHALLENGE: return L"家族宣战";
    case E_REPORT: return L"举报此人";
    default: return std::wstring();
  }
}

// Tells whether a name can stand in a GM line, which is split by spaces and wrapped in CDATA. A
// name such as "a b" would add a word to the command, and ] or > could help end the CDATA section.
// The full-width space 0x3000 is refused by its own test, whatever the locale's iswspace says.
bool CVLMClient_GUI_Menu::IsCommandName(const std::wstring& strName) {
  if (strName.empty() || strName.size() > CVLMClient_Friend::msc_dwNameKeep) return false;
  for (wchar_t c : strName) {
    if (c < 0x20 || c == 0x7f || std::iswspace(static_cast<wint_t>(c)) || c == 0x3000) return false;
    if (std::wcschr(L"<>&\"'[]%\\/", c) != nullptr) return false;
  }
  return true;
}

void CVLMClient_GUI_Menu::ShowForPlayer(BYTE byKind, DWORD dwPlayerID) {
  // Kind 0 needs the player in view; if they are gone, the menu is left as it was, with its old
  // target.
  if (byKind == 0 && InView(dwPlayerID) == nullptr) return;
  Show(0);
  m_dwTargetID = dwPlayerID;
  m_dwReserved = 0;
  // Either the id or the name is set, not both; an old name must not be left behind for an id of
  // 0.
  m_strTargetName.clear();
  Build(byKind);
}

void CVLMClient_GUI_Menu::ShowForName(const std::wstring& strName, BYTE byKind) {
  Show(0);
  // Id 0 makes GetTargetName, Build and RunEntry work from the name.
  m_dwTargetID = 0;
  m_dwReserved = 0;
  m_strTargetName = strName;
  Build(byKind);
}

// With an id, the first source that knows it wins: players in view, then friends, team and guild.
// The result is empty when none does, for instance after a stranger has walked off, and RunEntry
// then just closes the menu.
std::wstring CVLMClient_GUI_Menu::GetTargetName() const {
  if (m_dwTargetID == 0) return m_strTargetName;
  if (CVLMClient_Player* p = InView(m_dwTargetID)) return p->m_strName;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return std::wstring();
  if (CVLMClient_Friend::CFriend* f = hero->m_Friend.GetFriend(m_dwTargetID)) return f->Name();
  if (const CVLMClient_Team::CMember* m = hero->m_Team.GetMember(m_dwTargetID)) return m->strName;
  if (const CVLMClient_Guild::CMember* g = hero->m_Guild.GetMember(m_dwTargetID)) return g->strName;
  return std::wstring();
}

// The order in which entries are added is the order on screen. The list and the enemy flag are
// reset first, or entries and wording of the last target would carry over.
void CVLMClient_GUI_Menu::Build(BYTE byKind) {
  m_byKind = byKind;
  m_vecEntries.clear();
  m_bEnemy = false;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  auto add = [this](std::initializer_list<WORD> ids) { m_vecEntries.insert(m_vecEntries.end(), ids); };
  const bool leads = HeroLeadsTeamOf(hero, m_dwTargetID);
  switch (byKind) {
    case 0:
      add({E_WATCH, E_FOLLOW, E_WHISPER, E_TRADE, E_INVITE, E_APPLY, E_FLOWER, E_REPORT});
      if (leads) add({E_LEADER, E_KICK});
      if (hero != nullptr && hero->CanInviteCoRide()) add({E_CORIDE});
      break;
    case 1: add({E_WATCH, E_WHISPER, E_INVITE, E_APPLY, E_GROUPS, E_TEMP_BLOCK, E_FLOWER}); break;
    case 2: add({E_WATCH, E_WHISPER, E_INVITE, E_APPLY, E_TEMP_BLOCK, E_REPORT}); break;
    case 3:
      add({E_WATCH, E_WHISPER, E_TRADE, E_FOLLOW});
      if (leads) add({E_LEADER, E_KICK});
      break;
    case 4: add({E_OWN_TEAM}); break;
    case 8: add({E_WATCH, E_WHISPER, E_INVITE, E_APPLY, E_FLOWER}); break;
    case 10:
      add({E_WATCH, E_FOLLOW, E_TRADE, E_INVITE, E_APPLY, E_FLOWER});
      if (leads) add({E_LEADER, E_KICK});
      break;
    default: add({E_WATCH, E_WHISPER, E_INVITE, E_APPLY}); break;
  }
  if (hero != nullptr) {
    // Guild entries need the target in view, since the guild id is read from the player object. A
    // hero who can join gets the apply entry; otherwise a guild leader gets the challenge, but not
    // against the own guild.
    if (CVLMClient_Player* target = InView(m_dwTargetID); target != nullptr && target->m_dwGuildID != 0) {
      if (hero->m_Guild.CanJoinGuild(false))
        add({E_GUILD_APPLY});
      else if (target->m_dwGuildID != hero->m_dwGuildID && hero->m_Guild.HeroLeads())
        add({E_GUILD_CHALLENGE});
    }
    // Kind 4 offers founding a team and has no one to befriend, so it skips all the entries about
    // persons.
    if (byKind != 4) {
      const CVLMClient_Friend::CFriend* f = m_dwTargetID != 0 ? hero->m_Friend.GetFriend(m_dwTargetID)
                                                              : hero->m_Friend.GetFriendByName(m_strTargetName);
      if (f == nullptr) {
        add({E_ADD_FRIEND});
      } else if (f->m_byGroup <= 2) {
        // Groups 0 to 2 are the hero's ordinary friend groups, the same three the submenu lists.
        // Deleting and blacklisting are offered in the menu of kind 1 only.
        if (byKind == 1) add({E_DEL_FRIEND, E_BLACKLIST});
      } else if (f->m_byGroup == CVLMClient_Friend::msc_byKindTemporary) {
        if (byKind == 1) add({E_ADD_FRIEND, E_BLACKLIST});
      } else if (f->m_byGroup == CVLMClient_Friend::msc_byKindBlackList) {
        if (byKind == 0) add({E_GROUP0});
      } else if (f->m_byGroup == CVLMClient_Friend::msc_byKindEnemy) {
        if (byKind == 1) {
          add({E_ADD_FRIEND, E_DEL_FRIEND});
          // Makes the delete entry read as removing an enemy instead of a friend.
          m_bEnemy = true;
        }
      }
      // Masters and apprentices are compared by id, so a target known by name gets neither entry.
      if (m_dwTargetID != 0) {
        const CVLMClient_Master& master = hero->m_Master;
        if (master.IsMaster(m_dwTargetID))
          add({E_LEAVE_MASTER});
        else if (std::find(master.m_vecApprentices.begin(), master.m_vecApprentices.end(), m_dwTargetID) !=
                 master.m_vecApprentices.end())
          add({E_LEAVE_APPRENTICE});
      }
      // This only decides what is shown; RunEntry checks the rights again before it acts.
      if (CVLMCommon_User::IsGM(g_Global.m_dwAccountRights)) add({E_GM_TRACE, E_GM_PULL, E_GM_KICK, E_GM_MUTE});
    }
  }

  std::wstring body =
      L"<control Type = image Left = 895 Right = 994 Top = 386 Bottom = 395 DestWidth = 100 DestHeight = 10 "
      L"Path = \"gui/image/main.tga\" HV = 1/><br Gap = 0 />";
  for (WORD id : m_vecEntries) body += EntryMarkup(id, EntryText(id, m_bEnemy));
  body +=
      L"<control Type = image Left = 895 Right = 994 Top = 395 Bottom = 403 DestWidth = 100 DestHeight = 9 "
      L"Path = \"gui/image/main.tga\" HV = 0/>";
  const std::wstring font = FontAttributes();
  // The search goes on behind the inserted attributes, so they are not scanned again and the loop
  // ends after one pass over the markup.
  for (size_t at = body.find(L"&&"); at != std::wstring::npos; at = body.find(L"&&", at + font.size()))
    body.replace(at, 2, font);
  m_strMarkup = L"<Root><div Algin = Left Font = " + Esc(g_Global.m_GUI_Mgr.m_strFontW) + L">" + body + L"</div></Root>";

  DWORD height = 0;
  CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(msc_wText));
  if (text != nullptr) {
    // The height comes from the parsed markup, so the text is set first and the clip area cut to
    // the result afterwards.
    text->SetXML(m_strMarkup.c_str(), 0, 0, 0);
    height = text->GetXMLHeight();
    text->SetClip(0, 0, msc_nWidth, height);
    text->Show(1);
  }
  const CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  int x = g_Global.m_MousePoint.x, y = g_Global.m_MousePoint.y;
  // Keeps the menu on the screen. On a screen 768 high, a menu of 300 opened at y = 700 moves up
  // to 468. The sizes are cast to int first so that the difference can go negative; a menu taller
  // than the screen then starts at 0.
  x = std::min(x, static_cast<int>(gui.m_nScreenWidth) - msc_nWidth);
  y = std::min(y, static_cast<int>(gui.m_nScreenHeight) - static_cast<int>(height));
  SetPos(std::max(x, 0), std::max(y, 0));
  if (CRXGUI_Control* mark = Query(msc_wFlowerMark)) {
    mark->Show(0);
    // The entry's control exists only once the markup is parsed, so the mark is placed this late.
    // Without a flower entry it stays hidden.
    CRXGUI_Control* flower = text != nullptr ? text->Query(E_FLOWER) : nullptr;
    if (flower != nullptr) {
      mark->m_nX = flower->m_nX + 8;
      mark->m_nY = flower->m_nY + 4;
      mark->Show(1);
    }
  }
  Show(1);
  // The submenu starts closed each time; only E_GROUPS opens it.
  HideGroupMenu();
}

// Opens the group list one entry width to the left of the groups entry and level with it. A menu
// without that entry, or without its text control, opens nothing.
void CVLMClient_GUI_Menu::ShowGroupMenu() {
  CRXGUI_Control* text = Query(msc_wText);
  CRXGUI_Cooking* cooking = dynamic_cast<CRXGUI_Cooking*>(text);
  CRXGUI_Control* entry = cooking != nullptr ? cooking->Query(E_GROUPS) : nullptr;
  if (entry == nullptr) return;
  const int x = text->m_nX + entry->m_nX - static_cast<int>(entry->Width());
  int y = text->m_nY + entry->m_nY;
  // Stacks the controls downwards, each one starting where the last ended; a missing control takes
  // no space.
  auto place = [&](WORD id) {
    if (CRXGUI_Control* c = Query(id)) {
      c->m_nX = x;
      c->m_nY = y;
      c->Show(1);
      y += static_cast<int>(c->Height());
    }
  };
  place(msc_wBorderTop);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  for (WORD id = E_GROUP0; id <= E_GROUP2; ++id) {
    // The captions are set at each opening, so a renamed group shows its present name. The three
    // group ids must stay consecutive, as the name's index is id - E_GROUP0.
    if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(Query(id)); b != nullptr && hero != nullptr)
      b->SetPlainText(hero->m_Friend.m_strGroupNames[id - E_GROUP0], 4, 0xffffffff, g_Global.m_GUI_Mgr.m_strFont,
                      g_Global.m_GUI_Mgr.GetClientFontSize(kMenuFontStyle), 100);
    place(id);
  }
  place(msc_wBorderBottom);
}

void CVLMClient_GUI_Menu::HideGroupMenu() {
  for (WORD id : {msc_wBorderTop, static_cast<WORD>(E_GROUP0), static_cast<WORD>(E_GROUP1), static_cast<WORD>(E_GROUP2),
                  msc_wBorderBottom})
    if (CRXGUI_Control* c = Query(id)) c->Show(0);
}

// Clicking elsewhere takes the focus away and closes the menu without running anything. The
// entry's id is in the high word of wParam.
int CVLMClient_GUI_Menu::OnCommand(DWORD wParam, long lParam) {
  const long event = HIWORD(lParam);
  if (event == kFocusLost) {
    Show(0);
    return 1;
  }
  if (event == kClick) RunEntry(HIWORD(wParam));
  return 1;
}

// A GM command travels as an ordinary chat message. CDATA keeps the line from being read as
// markup, but a ]]> inside would end it early, so names must pass IsCommandName first.
void CVLMClient_GUI_Menu::SendGMLine(const std::wstring& strLine) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  CVLMCommon_Msg_CG_Chat msg;
  msg.Fill(hero->m_dwID, 2, L"", (L"<![CDATA[" + strLine + L" ]]>").c_str());
  g_Global.Send(&msg);
}

// Works in two steps: the first switch handles entries that need no name, the second those that
// do. A break in the second leads to the Show(0) at the end and closes the menu; a return leaves
// it open, as for a failed lock, a map that forbids kicking or the group submenu.
void CVLMClient_GUI_Menu::RunEntry(WORD wID) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_Player* target = InView(m_dwTargetID);
  switch (wID) {
    case E_WATCH:
      // These two kinds send the request by id alone, even when no name can be found. Other kinds
      // go on to the second switch.
      if (m_byKind == 6 || m_byKind == 9) {
        CVLMCommon_Msg_C2G_ChallengeRequest msg;
        msg.Fill(m_dwTargetID);
        g_Global.Send(&msg);
        Show(0);
        return;
      }
      break;
    case E_OWN_TEAM:
      if (!hero->m_StatusBits.Test(0))
        if (CVLMClient_GUI_MsgBoxInput* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput) box->Open(0, 0, 5);
      Show(0);
      return;
    case E_GUILD_APPLY:
    case E_GUILD_CHALLENGE:
      if (!LockPasses()) return;
      // The guild id is read now, not when the menu was built; if the target has left its guild or
      // the view, nothing is sent.
      if (target != nullptr && target->m_dwGuildID != 0) {
        if (wID == E_GUILD_APPLY) {
          CVLMCommon_Msg_C2G_GuildApply msg;
          msg.Fill(target->m_dwGuildID);
          g_Global.Send(&msg);
        } else {
          CVLMCommon_Msg_C2G_GuildChallenge msg;
          msg.Fill(target->m_dwGuildID);
          g_Global.Send(&msg);
        }
      }
      Show(0);
      return;
    case E_REPORT:
      if (!LockPasses()) return;
      if (chain.m_pReport != nullptr) {
        DWORD id = m_dwTargetID;
        // A report needs an id. For a bare name it is looked up among the chat's speakers, and a
        // name not found there opens no window.
        if (id == 0) {
          auto it = hero->m_Chat.m_mapSpeakers.find(m_strTargetName);
          if (it != hero->m_Chat.m_mapSpeakers.end()) id = it->second;
        }
        if (id != 0) chain.m_pReport->Open(id);
      }
      Show(0);
      return;
    default: break;
  }

  const std::wstring name = GetTargetName();
  if (name.empty()) {
    Show(0);
    return;
  }
  switch (wID) {
    case E_FOLLOW:
      if (target != nullptr) hero->Follow(target->GetTypeID(), target->m_dwID, 0);
      break;
    case E_WATCH:
      if (m_dwTargetID != 0) {
        CVLMCommon_Msg_C2G_ChallengeRequest msg;
        msg.Fill(m_dwTargetID);
        g_Global.Send(&msg);
      } else {
        CVLMCommon_Msg_C2G_Menu356 msg;
        msg.Fill(name.c_str());
        g_Global.Send(&msg);
      }
      break;
    case E_INVITE:
      // A target out of view cannot be checked here, so the invitation goes out by name. E_APPLY
      // treats such a target the same way.
      if (target != nullptr && target->m_StatusBits.Test(0)) {
        g_Global.ShowRollingText(1302);
      } else {
        CVLMCommon_Msg_CG_Menu123 msg;
        msg.Fill(0, name.c_str());
        g_Global.Send(&msg);
      }
      break;
    case E_LEADER: hero->m_Team.RequestLeader(m_dwTargetID); break;
    case E_KICK:
      if (!MapAllowsTeams()) {
        FloatRed(1356);
        return;
      }
      hero->m_Team.RequestKick(m_dwTargetID);
      break;
    case E_APPLY:
      if (hero->m_StatusBits.Test(0)) {
        g_Global.ShowRollingText(1320);
      } else if (target != nullptr && !target->m_StatusBits.Test(0)) {
        g_Global.ShowRollingText(1321);
      } else {
        CVLMCommon_Msg_C2G_TeamApplyByName msg;
        msg.Fill(name.c_str());
        g_Global.Send(&msg);
      }
      break;
    case E_ADD_FRIEND: hero->m_Friend.AddFriendByName(name); break;
    case E_DEL_FRIEND:
      if (!LockPasses()) return;
      if (hero->m_Friend.CanDeleteFriend(m_dwTargetID)) {
        CVLMCommon_Msg_CG_Menu126 msg;
        msg.Fill(m_dwTargetID);
        g_Global.Send(&msg);
      }
      break;
    case E_TRADE: hero->m_Trade.RequestTradeByName(name); break;
    case E_WHISPER:
      if (chain.m_pChat != nullptr) chain.m_pChat->StartWhisper(0, name);
      break;
    case E_GM_TRACE:
    case E_GM_PULL:
    case E_GM_KICK:
      // Rights may differ from those the menu was built with, so they are checked again right
      // before sending.
      if (!CVLMCommon_User::IsGM(g_Global.m_dwAccountRights)) break;
      if (!IsCommandName(name)) {
        g_Global.WriteClientLog("player menu: a gm command refused a name it cannot carry");
        break;
      }
      if (wID == E_GM_TRACE) {
        SendGMLine(L"gm TracePlayer " + name);
      } else if (wID == E_GM_KICK) {
        SendGMLine(L"gm KickPlayer " + name);
      } else {
        // Pulling sends the target to the hero's own map and x and z position, as in "gm Go Name
        // 12 100.5 80".
        const D3DXVECTOR3& pos = hero->GetPos();
        std::wostringstream line;
        line << L"gm Go " << name << L" " << g_Global.m_Map.m_dwMapID << L" " << pos.x << L" " << pos.z;
        SendGMLine(line.str());
      }
      break;
    case E_GM_MUTE:
      if (CVLMCommon_User::IsGM(g_Global.m_dwAccountRights))
        if (CVLMClient_GUI_MsgBoxInput* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput) box->Open(0, 0, 12);
      break;
    case E_TEMP_BLOCK: hero->m_Chat.AddTempBlock(name); break;
    case E_GROUPS: ShowGroupMenu(); return;
    case E_GROUP0:
    case E_GROUP1:
    case E_GROUP2: {
      // Turns the entry back into a group number from 0 to 2. Nothing is sent if the friend is
      // already in that group or is no longer in the list.
      const BYTE group = static_cast<BYTE>(wID - E_GROUP0);
      const CVLMClient_Friend::CFriend* f = hero->m_Friend.GetFriend(m_dwTargetID);
      if (f != nullptr && f->m_byGroup != group) {
        CVLMCommon_Msg_CG_FriendAdd msg;
        msg.Fill(m_dwTargetID, group);
        g_Global.Send(&msg);
      }
      HideGroupMenu();
      break;
    }
    case E_BLACKLIST: {
      const CVLMClient_Friend::CFriend* f = hero->m_Friend.GetFriend(m_dwTargetID);
      // Uses the same message as a group change, with the blacklist as the group, and so works
      // only for someone already in the friend list.
      if (f != nullptr && f->m_byGroup != CVLMClient_Friend::msc_byKindBlackList) {
        CVLMCommon_Msg_CG_FriendAdd msg;
        msg.Fill(m_dwTargetID, CVLMClient_Friend::msc_byKindBlackList);
        g_Global.Send(&msg);
      }
      break;
    }
    case E_FLOWER:
      // Flowers are given by id; for a target known only by name the entry just closes the menu.
      if (m_dwTargetID != 0) {
        CVLMClient_GUI_Mgr::SendClientLog(7);
        if (chain.m_pFlower != nullptr) chain.m_pFlower->QueryTarget(m_dwTargetID);
      }
      break;
    case E_LEAVE_MASTER:
    case E_LEAVE_APPRENTICE: {
      // An apprentice is looked up by name among the friends, because the box needs that id;
      // without a match nothing is asked. For a master the id passed is 0.
      const CVLMClient_Friend::CFriend* f = wID == E_LEAVE_APPRENTICE ? hero->m_Friend.GetFriendByName(name) : nullptr;
      if (wID == E_LEAVE_APPRENTICE && f == nullptr) break;
      std::wstring text = vlm_plug_text::QueryText(13046);
      const size_t at = text.find(L"%s");
      // The name is put in by plain replacement, not as a format argument, so a missing %s leaves
      // the text as it is.
      if (at != std::wstring::npos) text.replace(at, 2, name);
      if (CVLMClient_GUI_MsgBoxInfo* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo)
        box->ShowConfirm(text, wID == E_LEAVE_MASTER ? 75 : 76, f != nullptr ? static_cast<int>(f->m_dwID) : 0);
      break;
    }
    case E_CORIDE:
      if (target != nullptr) {
        CVLMCommon_Msg_C2G_Menu340 msg;
        msg.Fill(target->m_dwID);
        g_Global.Send(&msg);
      }
      break;
    default: break;
  }
  Show(0);
}
