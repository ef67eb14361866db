/*
 * Builds the floating markup boards drawn over creatures and map items, and hands out their ids in
 * the scene chain. SetOwner or SetMapItem chooses the content; Refresh rebuilds an owner's text
 * through RefreshNPC or RefreshPlayer, which hand the markup to SetMainText. Draw projects the
 * anchor to the screen, counts down the chat bubble, places the controls and draws the effects,
 * but does not rebuild the text. A changed name, colour or selection therefore shows only after
 * another Refresh, while the fill of an existing HP bar follows in Draw.
 */
#include "VLMClient_GUI_Board.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <functional>

#include "RXGUI_Cooking.h"
#include "RXGraphics.h"
#include "RXKernel.h"
#include "RXKernel_Log.h"
#include "RXKernel_String.h"
#include "VLMClient_GUI_Booth.h"
#include "VLMCommon_Table_Config.h"
#include "VLMClient_Animal.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMClient_Team.h"
#include "VLMClient_Guild.h"
#include "VLMCommon.h"
#include "VLMCommon_Logic_Faction.h"
#include "RXGUI_Progress.h"
#include "tinyxml.h"
#include "tz_xml.h"

// Nonzero overrides every other rule in VLMClient_IsHPBarShown, including the activity that hides
// the bars.
int g_bVLMClientBoardsAlwaysShowHP = 0;

// A complete div of its own, so it can only be appended after the preceding div is closed. Draw
// finds the progress control through C_HPBAR, so the ID written here and that constant have to
// agree.
const wchar_t* const CVLMClient_GUI_Board::msc_pszHPBar =
    L"<div Algin = Center><br Gap = 5 /><control Type = progress Left = 879 Right = 937 Top = 649 Bottom = 654\t"
    L"Left_2 = 879 Right_2 = 937 Top_2 = 655 Bottom_2 = 660 Alpha = 125\tPath = \"gui/image/main.tga\" ID = 4 />"
    L"<br Gap = 0 /></div>";

namespace {

// The result has to fit in 63 characters plus the terminator; FormatColor, its one caller here,
// needs eight.
std::wstring Printf(const wchar_t* pszFormat, ...) {
  wchar_t buffer[64];
  va_list args;
  va_start(args, pszFormat);
  vswprintf(buffer, 64, pszFormat, args);
  va_end(args);
  return buffer;
}

std::wstring Esc(const std::wstring& s) { return vlm_markup::MarkupText(s); }

const wchar_t* const kOutline = L"ff1c1c1c";

// The quest flag's frames by mark, and the tabs around it (7, or 8 for marks 4 and 5).
bool QuestFlagFrames(int nMark, int* pFirst, int* pLast) {
  // Both ends of a range are inclusive, eight frames each. On false the outputs are left
  // untouched, so the caller must test the result before using them.
  switch (nMark) {
    case 1: case 2: case 3: *pFirst = 32; *pLast = 39; return true;
    case 4: case 5: *pFirst = 40; *pLast = 47; return true;
    case 6: *pFirst = 8; *pLast = 15; return true;
    case 7: *pFirst = 0; *pLast = 7; return true;
    case 8: *pFirst = 48; *pLast = 55; return true;
    case 9: *pFirst = 24; *pLast = 31; return true;
    case 10: *pFirst = 16; *pLast = 23; return true;
    default: return false;
  }
}

// The picture that stands for a title (0: the title shows its text).
DWORD TitlePicture(DWORD dwTitle) {
  switch (dwTitle) {
    case 25: return 104;
    case 55: return 103;
    case 68: return 102;
    case 76: return 105;
    case 78: return 108;
    case 97: return 100;
    case 89: return 107;
    case 90: return 106;
    case 94: return 109;
    case 95: return 110;
    case 96: return 111;
    case 98: return 101;
    case 105: return 112;
    case 106: return 113;
    case 107: return 114;
    case 108: return 115;
    case 109: return 116;
    // Titles 110 to 117 map to pictures 117 to 124. Together with the cases above the results stay
    // within 100 to 124, the range Draw searches for a title picture; a picture outside it would
    // get no glow.
    default: return dwTitle >= 110 && dwTitle <= 117 ? dwTitle + 7 : 0;
  }
}

// The title glow's effect of a picture id 100-124.
int TitleGlowEffect(DWORD dwPicture) { return dwPicture == 100 ? 403 : dwPicture == 101 ? 404 : static_cast<int>(dwPicture) + 398; }

}  // namespace

// The order of the tests decides: activity 10 shows the bar even while 1012 is active, and 1012
// hides it even for the selected target. Otherwise the type and id must both match the selection
// or the hovered object, and id 0 never matches, so an empty selection shows nothing.
bool VLMClient_IsHPBarShown(DWORD dwTypeID, DWORD dwID) {
  if (g_bVLMClientBoardsAlwaysShowHP != 0) return true;
  if (g_Global.m_HeroCopyInfo.HasActivity(10)) return true;
  if (g_Global.m_HeroCopyInfo.HasActivity(1012)) return false;
  return (dwTypeID == g_Global.m_dwSelectType && dwID == g_Global.m_dwSelectID && dwID != 0) ||
         (dwTypeID == g_Global.m_dwHoverTypeID && dwID == g_Global.m_dwHoverID && dwID != 0);
}

CVLMClient_GUI_Board::CVLMClient_GUI_Board() {
  const int size = g_Global.m_GUI_Mgr.GetClientFontSize(20);
  const char* font = g_Global.m_GUI_Mgr.m_strFont.c_str();
  // Only the main text starts visible; the bubble and its background wait for SetChatBubble. A
  // control that cannot be made or pushed is simply missing, which is why the users of Text test
  // for null. A failed Push leaves the control with this function, so it is deleted here.
  for (WORD id : {C_TEXT, C_BUBBLE_BK, C_BUBBLE}) {
    CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
    if (text == nullptr) continue;
    // The game's window receives the clicks of the controls in the markup (the stall sign).
    text->Create(id, static_cast<DWORD>(reinterpret_cast<uintptr_t>(g_Global.m_hWnd)));
    text->SetDefault(font, size, 0xffffffffu, msc_dwWidth);
    text->Show(id == C_TEXT ? 1 : 0);
    if (id == C_BUBBLE_BK) text->SetBKColor(0x99101010u);
    if (!Push(id, text)) RX_DELETE(text);
  }
}

CVLMClient_GUI_Board::~CVLMClient_GUI_Board() {
  m_PKEffect.Release();
  m_ExtraEffect.Release();
  m_TitleEffect.Release();
}

// Gives null both for an id that is not there and for a control of another class.
CRXGUI_Cooking* CVLMClient_GUI_Board::Text(WORD wID) {
  auto it = m_mapControl.find(wID);
  return it != m_mapControl.end() ? dynamic_cast<CRXGUI_Cooking*>(it->second) : nullptr;
}

// The owner is kept as a plain pointer that Draw follows and the destructor does not delete, so it
// must be reset before the owner goes away. With null the existing text stays and Draw uses the
// stored anchor instead.
void CVLMClient_GUI_Board::SetOwner(CVLMClient_Animal* pOwner) {
  m_pOwner = pOwner;
  if (pOwner == nullptr) return;
  m_fHeadHeight = pOwner->GetHeight();
  Refresh();
  Show(1);
}

// False without a hero, for owners that are not players and for the hero's own board. Both
// pointers are compared as CVLMClient_Animal, so that they have the same type.
bool CVLMClient_GUI_Board::Attackable() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_Player* player = m_pOwner != nullptr ? m_pOwner->AsPlayer() : nullptr;
  if (hero == nullptr || player == nullptr || static_cast<CVLMClient_Animal*>(hero) == m_pOwner) return false;
  return hero->CanAttackPlayer(player->m_dwID, 0) != 0;
}

// The alpha byte of the argument is dropped and replaced by one of the two board alphas, depending
// on Attackable. With alpha 0x80, 0xff1c1c1c becomes "801c1c1c". A dead owner turns every colour
// passed through here grey, the outline included.
std::wstring CVLMClient_GUI_Board::FormatColor(DWORD dwRGB) {
  DWORD rgb = dwRGB & 0x00ffffffu;
  if (m_bDead != 0) rgb = 0x00cdcdcdu;
  const BYTE alpha = Attackable() ? g_Global.m_GUI_Mgr.m_byBoardAlpha2 : g_Global.m_GUI_Mgr.m_byBoardAlpha;
  // Eight digits whatever the alpha.
  return Printf(L"%08x", (static_cast<DWORD>(alpha) << 24) | rgb);
}

// Reads hex digits up to the first other character, so an empty string or one starting with "#"
// gives black. Beyond eight digits the leading ones are shifted out. "ff3fdb02" keeps 3fdb02 and
// gets its alpha from FormatColor.
std::wstring CVLMClient_GUI_Board::ParseColor(const std::wstring& strColor) {
  DWORD value = 0;
  for (wchar_t c : strColor) {
    int digit;
    if (c >= L'0' && c <= L'9') digit = c - L'0';
    else if (c >= L'a' && c <= L'f') digit = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F') digit = c - L'A' + 10;
    else break;
    value = (value << 4) | static_cast<DWORD>(digit);
  }
  return FormatColor(value);
}

void CVLMClient_GUI_Board::SetMainText(const std::wstring& strMarkup, int nExtraHeight) {
  m_strMarkup = strMarkup;
  CRXGUI_Cooking* text = Text(C_TEXT);
  if (text == nullptr) return;
  text->SetXML(strMarkup.c_str(), 0, 0, 0);
  // The height is known only after SetXML has laid out the markup, so the clip has to be set after
  // it.
  text->SetClip(0, 0, msc_dwWidth, text->GetXMLHeight() + static_cast<DWORD>(nExtraHeight));
  text->Show(1);
}

// Needs an owner; a map item's text comes from SetMapItem instead. Owners that are neither players
// nor NPCs count as refreshed but keep their text.
void CVLMClient_GUI_Board::Refresh() {
  if (m_pOwner == nullptr) return;
  ++m_nRefreshed;
  if (CVLMClient_Player* player = m_pOwner->AsPlayer()) {
    RefreshPlayer(player);
  } else if (m_pOwner->Sort() == CVLMCommon_Animal::SORT_NPC) {
    RefreshNPC(static_cast<CVLMClient_NPC*>(m_pOwner));
  }
}

void CVLMClient_GUI_Board::RefreshNPC(CVLMClient_NPC* pNpc) {
  const DWORD type = pNpc->m_dwTypeID;
  const bool shown = VLMClient_IsHPBarShown(type, pNpc->m_dwID);
  std::wstring m = L"<Root>";
  int first = 0, last = 0;
  const bool eight = pNpc->m_nQuestMark == 4 || pNpc->m_nQuestMark == 5;
  // Marks 4 and 5 are suppressed for these two types; their other marks are still drawn.
  const bool skip = eight && (type == 202005 || type == 202006);
  if (!skip && QuestFlagFrames(pNpc->m_nQuestMark, &first, &last)) {
    const std::wstring tabs(eight ? 8 : 7, L'\t');
    m += L"<div Algin = Center>" + tabs +
         L" <control Type = smiles DestWidth = 85 DestHeight = 85 Path = \"gui/image/TaskFlag_b.tga\" ID = 13 SFrame = " +
         std::to_wstring(first) + L" IFS = 0.1 EFrame = " + std::to_wstring(last) + L"/>" + tabs + L" </div>";
  }
  if (m_bRookie != 0)
    m += L"<div Algin = Center>\t\t\t\t\t\t <control Type = smiles DestWidth = 75 DestHeight = 75 "
         L"Path = \"gui/image/rookie.tga\" ID = 13 SFrame = 12 IFS = 0.3 EFrame = 13/>\t\t\t\t\t\t </div>";
  const std::wstring name = Esc(pNpc->m_strName);
  const std::wstring level = std::to_wstring(pNpc->m_wLevel);
  const BYTE sub = CVLMCommon_Animal::SubSort(type);
  // In this mode the name is a clickable text carrying the id in Data, with level and type beside
  // it. It replaces the layouts by sub-sort below, so no HP bar is added either.
  if (ms_bGMShowID != 0) {
    m += L"<div Algin = Center><char Stroke = ff221f0d FoucsColor = ff00ff00 DownColor = ff00ff00 ClickID = 99 Data = " +
         std::to_wstring(pNpc->m_dwID) + L">(" + level + L")" + name + L"|" + std::to_wstring(type) +
         L"</char></div></Root>";
  } else {
    switch (sub) {
      case 1:
        if (shown) {
          // A type listed in the special monster table gets its own name colour; otherwise the
          // Color attribute is left out.
          const bool special = g_Global.m_TableSpecialMonsterMgr.Query(static_cast<int>(type)) != nullptr;
          m += std::wstring(L"<div Algin = Center><char ") + (special ? L"Color = ff377abe " : L"") +
               L"Stroke = ff221f0d>(" + level + L")" + name + L"</char></div>" + msc_pszHPBar + L"</Root>";
        }
        break;
      case 3:
        if (pNpc->m_bShowMark != 0 && shown) m += L"<div Algin = Center><char Stroke = ff221f0d>" + name + L"</char></div></Root>";
        break;
      // Returning here skips SetMainText, so the board keeps the text it had before and the flags
      // built above are discarded.
      case 5:
        return;
      // The owner's name stands on a line of its own above the creature's name, regardless of
      // selection.
      case 6: {
        m += L"<div Algin = Center Stroke = ff221f0d><char Color = ff126c1c>" + Esc(pNpc->GetOwnerName()) + L"</char><br Gap = 0/><char>" +
             name + L"</char></div></Root>";
        break;
      }
      case 7:
        if (shown) m += L"<div Algin = Center><char Stroke = ff221f0d>" + name + L"</char></div></Root>";
        break;
      // The remaining sub-sorts show their name without being selected, in a larger font and with
      // a different outline.
      default:
        m += L"<div Algin = Center><char Size = " + std::to_wstring(g_Global.m_GUI_Mgr.GetClientFontSize(21)) +
             L" Stroke = fff67d07>" + name + L"</char></div></Root>";
        break;
    }
  }
  SetMainText(m, 2);
}

void CVLMClient_GUI_Board::RefreshPlayer(CVLMClient_Player* pPlayer) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const bool isHero = static_cast<CVLMClient_Animal*>(hero) == static_cast<CVLMClient_Animal*>(pPlayer);
  const BYTE alpha = Attackable() ? g_Global.m_GUI_Mgr.m_byBoardAlpha2 : g_Global.m_GUI_Mgr.m_byBoardAlpha;
  // The div opened here is closed by BuildPlayerLines on each of its return paths. Only then may
  // the HP bar's div and the closing Root follow.
  std::wstring m = L"<Root><div Algin = Center>";
  if (pPlayer->m_StatusBits.Test(2)) {
    // Stalls already visited are drawn in another text colour. MarkStallVisited fills the list and
    // refreshes the board so that the change shows at once.
    const bool visited = std::find(ms_VisitedStalls.begin(), ms_VisitedStalls.end(), pPlayer->m_dwID) != ms_VisitedStalls.end();
    m += L"<control Type = button Left = 560 Right = 681 Top = 734 Bottom = 837 ID = 1 Path = \"gui/image/main.tga\" HV = 0 Font = " +
         Esc(std::wstring(g_Global.m_GUI_Mgr.m_strFontW)) + L" Size = " + std::to_wstring(g_Global.m_GUI_Mgr.GetClientFontSize(7)) +
         L" Text = \"" + Esc(pPlayer->m_strStallName) + L"\" TexColor = " + (visited ? L"ffaae87d" : L"ffc0d0eb") +
         L" Algin = 4/>\t\t\t\t\t\t<br Gap = 0 />";
  }
  // The hero and members of the hero's team get one variant of the mark, everyone else the other.
  // Bit 1 is tested before bit 0, so a player with both bits shows just the first mark.
  const bool ours = isHero || (hero != nullptr && hero->m_Team.GetMember(pPlayer->m_dwID) != nullptr);
  if (pPlayer->m_StatusBits.Test(1)) {
    m += std::wstring(L"<control Type = image Left = ") + (ours ? L"582 Right = 604" : L"605 Right = 627") +
         L" Top = 625 Bottom = 648 DestWidth = 23 DestHeight = 24 Path = \"gui/image/main.tga\" Alpha = " +
         std::to_wstring(alpha) + L" HV = 0/>";
  } else if (pPlayer->m_StatusBits.Test(0)) {
    m += std::wstring(L"<control Type = image Left = ") + (ours ? L"628 Right = 637" : L"638 Right = 647") +
         L" Top = 625 Bottom = 639 DestWidth = 10 DestHeight = 15 Path = \"gui/image/main.tga\" Alpha = " +
         std::to_wstring(alpha) + L" HV = 0/>";
  }
  m += BuildPlayerLines(pPlayer);
  if (VLMClient_IsHPBarShown(pPlayer->m_dwTypeID, pPlayer->m_dwID)) m += msc_pszHPBar;
  m += L"</Root>";
  SetMainText(m, 2);
  CRXGUI_Cooking* text = Text(C_TEXT);
  if (text == nullptr) return;
  const bool attackable = Attackable();
  // Looks at the alpha in use for this owner: an attackable player with m_byBoardAlpha2 at 200 is
  // restyled, a living one that is not attackable with m_byBoardAlpha at 255 is not. It has to
  // follow SetMainText, which has just replaced the text.
  if ((attackable && g_Global.m_GUI_Mgr.m_byBoardAlpha2 != 255) || (!attackable && g_Global.m_GUI_Mgr.m_byBoardAlpha != 255) ||
      m_bDead != 0)
    text->ChangeCharStyle(3, 0, -1);
  // The button exists only if the stall markup was written above. Its style is set last and so is
  // the final one applied to the text.
  if (CRXGUI_Control* button = text->Query(C_STALL)) {
    button->m_nY -= 2;
    text->ChangeCharStyle(2, 0xff1c1c1cu, -1);
  }
}

// Returns the lines from top to bottom: title, guild, VIP icon, name. It relies on the caller's
// open div and closes it on every path, so a new early return must end with the closing div too.
std::wstring CVLMClient_GUI_Board::BuildPlayerLines(CVLMClient_Player* pPlayer) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const bool isHero = static_cast<CVLMClient_Animal*>(hero) == static_cast<CVLMClient_Animal*>(pPlayer);
  const std::wstring outline = FormatColor(0xff1c1c1cu);
  const std::wstring nameColor = ParseColor(pPlayer->GetNameColor());
  const CVLMClient_CopyInfo& activities = g_Global.m_HeroCopyInfo;
  const CVLMClient_Guild* heroGuildState = CVLMClient_Guild::OfHero();
  const DWORD heroGuild = heroGuildState != nullptr ? heroGuildState->GetGuildID() : 0;
  const bool mate = hero != nullptr && hero->m_Team.IsTeamMate(pPlayer->m_dwID);

  // Masking by the hero's activity (never on the hero's own board nor in the challenge's start).
  if (!isHero && g_Global.m_nState != 13) {
    bool masked = false;
    // The first matching activity decides. Under 4, 34 or 55 nobody is masked, even if a later
    // activity in the chain is active as well.
    if (activities.HasActivity(4) || activities.HasActivity(34)) {
    } else if (activities.HasActivity(40)) {
      // Ids are compared even when both are 0, so a hero without a guild sees other guildless
      // players unmasked. Activity 49 below requires a real guild for that exemption.
      masked = pPlayer->m_dwGuildID != heroGuild;
    } else if (activities.HasActivity(48)) {
      masked = !mate;
    } else if (activities.HasActivity(49)) {
      masked = !mate && !(pPlayer->m_dwGuildID == heroGuild && heroGuild != 0);
    } else if (activities.HasActivity(55)) {
    } else if (activities.HasActivity(1013)) {
      masked = pPlayer->IsHostileToHero();
    }
    // The mask stands in for title, guild, VIP icon and name together, so none of them can
    // identify the player.
    if (masked)
      return L"<char Stroke = " + outline + L" Color = " + FormatColor(0xff0000) + L">蒙面人</char><br Gap = 0 /></div>";
  }

  std::wstring m;
  // Title line: the PK title over the chosen one.
  const DWORD pk = pPlayer->GetPK();
  // Any PK value hides the chosen title: 1 to 4 gives 251, 5 to 9 gives 252, 10 to 14 gives 253
  // and 15 or more gives 254. A title of 255 means no title line.
  DWORD title = pk == 0 ? pPlayer->m_byTitleID : pk <= 4 ? 251 : pk <= 9 ? 252 : pk <= 14 ? 253 : 254;
  if (title != 255) {
    if (const CVLMClient_Table_ChengJiu* row = g_Global.m_TableChengJiuMgr.Query(static_cast<int>(title))) {
      static const wchar_t* const kMarks[] = {
          L"<control Type = image Left = 512 Top = 825 Right = 530 Bottom = 843 DestWidth = 19 DestHeight = 19 Path = \"gui/image/main.tga\" HV = 0/>",
          L"<control Type = image Left = 512 Top = 843 Right = 530 Bottom = 860 DestWidth = 19 DestHeight = 18 Path = \"gui/image/main.tga\" HV = 0/>",
          L"<control Type = image Left = 530 Top = 825 Right = 548 Bottom = 843 DestWidth = 19 DestHeight = 19 Path = \"gui/image/main.tga\" HV = 0/>"};
      // Marks 1 to 3 index the table from 0; any other value draws nothing. The mark belongs to
      // the title line, so it is missing as well when the title has no row.
      if (pPlayer->m_byNameMark >= 1 && pPlayer->m_byNameMark <= 3) m += kMarks[pPlayer->m_byNameMark - 1];
      std::wstring shown = Esc(row->m_wstrTitle);
      // The picture replaces the title's text. The string closes the surrounding char first and
      // opens an empty one after the control, so that the closing tag added below still has a
      // partner.
      if (const DWORD picture = TitlePicture(title))
        shown = L"</char><control Type = image ID = " + std::to_wstring(picture) +
                L" Left = 0 Top = 0 Right = 119 Bottom = 24 DestWidth = 120 DestHeight = 25 Path = \"gui/image/title.tga\" HV = 0/><char>";
      if (!shown.empty())
        m += L"<char Stroke = " + outline + L" Color = " + ParseColor(row->m_wstrTitleColour) + L">" + shown +
             L"</char><br Gap = 0 />";
    }
  }
  // Guild line.
  if (pPlayer->m_dwGuildID != 0) {
    const bool allied = heroGuildState != nullptr && heroGuildState->IsAllied(pPlayer->m_dwGuildID);
    // The hero's own guild is tested before the allies. The player's guild id is nonzero here, so
    // a guildless hero, whose id counts as 0, cannot match by accident.
    const wchar_t* colour = pPlayer->m_dwGuildID == heroGuild ? L"ff3fdb02" : allied ? L"ffaeec18" : L"ffe44e81";
    const auto position = static_cast<CVLMCommon_Logic_Faction::E_FACTION_POSITION>(pPlayer->m_byGuildPosition);
    const std::wstring post = pPlayer->m_byGuildFullPosition != 0 ? CVLMCommon_Logic_Faction::GetPositionStr(position)
                                                                 : CVLMCommon_Logic_Faction::Get0PositionStr(position);
    // The grade is looked up by name in the hero's guild state; without one it is 0 and no emblem
    // is drawn. Only grades 2 and 3 have an emblem.
    const DWORD grade = heroGuildState != nullptr ? heroGuildState->GetGuildGrade(pPlayer->m_strGuildName) : 0;
    if (grade == 3 || grade == 2)
      m += std::wstring(L"<control Type = image Left = 512 Right = 539 Top = ") + (grade == 3 ? L"764 Bottom = 793" : L"794 Bottom = 823") +
           L" DestWidth = 17 DestHeight = 18 Path = \"gui/image/main.tga\" HV = 0/>";
    const std::wstring tag = L"<char Stroke = " + outline + L" Color = " + ParseColor(colour) + L">";
    m += tag + L"<![CDATA[" + vlm_markup::CDataText(pPlayer->m_strGuildName + L"  " + post, tag.c_str()) +
         L"]]></char><br Gap = 0 />";
  }
  m += GetVIPIconXML(pPlayer->GetVIPLevel());
  const std::wstring tag = L"<char Stroke = " + outline + L" Color = " + nameColor + L">";
  // Adds the PK value after the name, then a line with VIP level and overdue time, and makes the
  // name clickable with the player's id in Data.
  if (ms_bGMShowID != 0) {
    m += L"<char Stroke = " + outline + L" Color = " + nameColor +
         L" FoucsColor = ff00ff00 DownColor = ff00ff00 ClickID = 99 Data = " + std::to_wstring(pPlayer->m_dwID) + L">" +
         Esc(pPlayer->m_strName) + L"[" + std::to_wstring(pk) + L"]</char>\t\t\t\t\t\t\t<br Gap = 0 />\t\t\t\t\t\t\t" + tag +
         L"VIP" + std::to_wstring(pPlayer->GetVIPLevel()) + L"[" + std::to_wstring(pPlayer->GetVIPOverdueTime()) +
         L"]</char>\t\t\t\t\t\t\t</div>";
  } else {
    m += tag + L"<![CDATA[" + vlm_markup::CDataText(pPlayer->m_strName, tag.c_str()) + L"]]></char></div>";
  }
  return m;
}

// Fills a board that has no owner. A null colour is stored as an empty string, and the count is
// kept in the board but not written into the text.
void CVLMClient_GUI_Board::SetMapItem(const std::wstring& strName, const wchar_t* pszColor, DWORD dwCount, BYTE byState,
                                      int bNames, DWORD dwObjectID, const std::wstring& strClass) {
  m_strColor = pszColor != nullptr ? pszColor : L"";
  m_dwCount = dwCount;
  std::wstring name = strName;
  // Items in a state above 1 stay hidden unless names are switched on or ids are displayed. When
  // shown, the object id is added once: object 57 turns "X" into "X==57", and a name already
  // containing "==" is left alone.
  if (byState > 1) {
    if (bNames == 0 && ms_bGMShowID == 0) {
      Show(0);
      return;
    }
    if (name.find(L"==") == std::wstring::npos) name += L"==" + std::to_wstring(dwObjectID);
  }
  std::wstring m = L"<Root><div Algin = Center><char Color = " + Esc(m_strColor) + L" Stroke = ff221f0d>" + Esc(name);
  if (!strClass.empty()) m += L"[" + Esc(strClass) + L"]";
  m += L"<char></div></Root>";
  SetMainText(m, 0);
  ++m_nRefreshed;
  Show(1);
}

// Counts only text directly inside char elements; tags and controls cost nothing. Markup that
// fails to parse, or has no root, comes back uncut. Lengths are in wchar_t units, so on Windows a
// character outside the basic plane counts as two.
std::wstring CVLMClient_GUI_Board::TruncateMarkupText(const std::wstring& strMarkup, int nLimit) {
  std::string narrow;
  CRXKernel_String::Unicode2UTF8(strMarkup.c_str(), narrow);
  TiXmlDocument doc;
  tz_xml::Limits limits;
  limits.maxBytes = tz_xml::kMarkupBytes;
  if (tz_xml::Parse(doc, narrow, limits, TIXML_ENCODING_UTF8) != tz_xml::kOk || doc.Error() || doc.RootElement() == nullptr)
    return strMarkup;
  int total = 0;
  bool cut = false;
  // Walks the tree in document order: once cut, every later node goes.
  std::vector<TiXmlNode*> gone;
  std::function<void(TiXmlNode*)> walk = [&](TiXmlNode* node) {
    for (; node != nullptr; node = node->NextSibling()) {
      if (cut) {
        gone.push_back(node);
        continue;
      }
      if (TiXmlElement* e = node->ToElement()) {
        if (e->ValueStr() == "char") {
          for (TiXmlNode* c = e->FirstChild(); c != nullptr; c = c->NextSibling()) {
            TiXmlText* t = c->ToText();
            if (t == nullptr) continue;
            std::wstring w;
            CRXKernel_String::UTF82Unicode(t->Value(), w);
            const int len = static_cast<int>(w.size());
            // The comparison is strict, so text that exactly reaches the limit is cut as well.
            // With limit 10, "hello" passes (5), then "world" would make 10: all five of its
            // letters still fit, but it becomes "world..." and the cut is set.
            if (total + len < nLimit) {
              total += len;
            } else {
              w = w.substr(0, static_cast<size_t>(std::max(0, nLimit - total))) + L"...";
              std::string back;
              CRXKernel_String::Unicode2UTF8(w.c_str(), back);
              t->SetValue(back.c_str());
              cut = true;
            }
          }
          if (cut) continue;
        }
        walk(e->FirstChild());
      }
    }
  };
  walk(doc.RootElement()->FirstChild());
  // A collected node was never descended into, so none lies inside another and each removal leaves
  // the remaining pointers valid.
  for (TiXmlNode* node : gone) node->Parent()->RemoveChild(node);
  TiXmlPrinter printer;
  // Indentation and line breaks are switched off because the printer would otherwise add
  // whitespace to the markup.
  printer.SetIndent("");
  printer.SetLineBreak("");
  doc.Accept(&printer);
  std::wstring out;
  CRXKernel_String::UTF82Unicode(printer.CStr(), out);
  return out;
}

void CVLMClient_GUI_Board::SetChatBubble(const std::wstring& strText, const wchar_t* pszColor, double dSeconds) {
  // 255 is what ExpandSmileys receives when the owner is not a player or there is no owner.
  BYTE vip = 255;
  if (m_pOwner != nullptr)
    if (CVLMClient_Player* player = m_pOwner->AsPlayer()) vip = player->GetVIPLevel();
  // A chat line is the fragment the sender's input made: only what may come from another
  // player is kept, then the smileys.
  if (strText.empty()) return;
  // The filter runs before the smileys are expanded, so it sees only what the sender wrote and not
  // the markup added here. If nothing is left or the expansion fails, the previous bubble stays as
  // it was.
  std::wstring text = CRXGUI_Cooking::FilterReceived(strText);
  if (!CVLMClient_GUI_Chat::ExpandSmileys(text, vip) || text.empty()) return;
  const std::wstring colour = pszColor != nullptr ? pszColor : L"";
  m_strBubble = strText;
  m_strBubbleColor = colour;
  m_strBubbleMarkup = TruncateMarkupText(
      L"<Root><div Algin = Center><char Color = " + Esc(colour) + L">" + text + L"</char></div></Root>", msc_nBubbleLimit);
  // Draw counts this down and hides the bubble when it runs out. A value of 0 or less never starts
  // the countdown, so such a bubble stays until a later call gives it a time.
  m_dBubbleSeconds = dSeconds;
  CRXGUI_Cooking* bubble = Text(C_BUBBLE);
  CRXGUI_Cooking* back = Text(C_BUBBLE_BK);
  if (bubble == nullptr) return;
  bubble->SetXML(m_strBubbleMarkup.c_str(), 0, 0, 0);
  bubble->SetClip(0, 0, msc_dwWidth, bubble->GetXMLHeight());
  bubble->Show(1);
  if (back != nullptr) {
    // The background is 8 pixels taller than the text and 206 wide; Draw places it 3 pixels
    // further left and 2 higher, which leaves a border.
    back->SetClip(0, 0, 206, bubble->GetXMLHeight() + 8);
    back->Show(1);
  }
}

// A hidden or missing bubble takes no room and gives 0.
DWORD CVLMClient_GUI_Board::GetBubbleHeight() {
  CRXGUI_Cooking* bubble = Text(C_BUBBLE);
  return bubble != nullptr && bubble->m_bShow != 0 ? bubble->GetXMLHeight() : 0;
}

void CVLMClient_GUI_Board::PlayEffect(DWORD dwEffectID) {
  m_Effects.push_back(dwEffectID);
  m_ExtraEffect.Play(static_cast<int>(dwEffectID), this, 0, 0);
  m_bExtraEffect = 1;
}

// Each owner id is stored once. The refresh runs even if it was already there.
void CVLMClient_GUI_Board::MarkStallVisited() {
  if (m_pOwner != nullptr && std::find(ms_VisitedStalls.begin(), ms_VisitedStalls.end(), m_pOwner->m_dwID) == ms_VisitedStalls.end())
    ms_VisitedStalls.push_back(m_pOwner->m_dwID);
  Refresh();
}

// The visibility setting applies only to other players: NPCs, map items and the hero's own board
// are never hidden by it.
bool CVLMClient_GUI_Board::IsOwnerHidden() {
  if (m_pOwner == nullptr || m_pOwner->AsPlayer() == nullptr) return false;
  if (static_cast<CVLMClient_Animal*>(g_Global.m_pHero) == m_pOwner) return false;
  return g_Global.m_Config.IsPlayerVisible(m_pOwner) == 0;
}

void CVLMClient_GUI_Board::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (m_bShow == 0) return;
  float x = m_fAnchor[0], y = m_fAnchor[1], z = m_fAnchor[2];
  if (m_pOwner != nullptr) {
    if (!m_pOwner->IsVisible()) return;
    const D3DXVECTOR3& pos = m_pOwner->GetPos();
    x = pos.x;
    y = pos.y + m_pOwner->GetHeight();
    z = pos.z;
    // Moves the anchor 0.59 units along the facing direction, one way for bit 18 and the opposite
    // way for bit 17; bit 18 wins if both are set. At yaw 0, bit 18 lowers z by 0.59 and bit 17
    // raises it.
    if (m_pOwner->AsPlayer() != nullptr && (m_pOwner->m_StatusBits.Test(18) || m_pOwner->m_StatusBits.Test(17))) {
      const float yaw = m_pOwner->GetDir();
      const float sign = m_pOwner->m_StatusBits.Test(18) ? 1.0f : -1.0f;
      x += sign * -std::sin(yaw) * 0.59f;
      z += sign * -std::cos(yaw) * 0.59f;
    }
  } else {
    // Without an owner the height comes from m_fHeight, and the middle value of the anchor is not
    // used.
    y = m_fHeight;
  }
  bool onScreen = false;
  POINT at{0, 0};
  if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr()) {
    // The point is already in world space, so the world matrix is the identity.
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXVECTOR3 screen, world(x, y, z);
    if (D3DXVec3Project(&screen, &world, &graphics->m_Viewport, &g_Global.m_Camera.m_Proj, &g_Global.m_Camera.m_View, &identity) !=
            nullptr &&
        screen.z >= 0.0f && screen.z <= 1.0f) {
      const D3DVIEWPORT9& v = graphics->m_Viewport;
      onScreen = screen.x >= v.X && screen.y >= v.Y && screen.x < v.X + v.Width && screen.y < v.Y + v.Height;
      at.x = static_cast<LONG>(screen.x + 0.5f);
      at.y = static_cast<LONG>(screen.y + 0.5f);
    }
  }
  CRXGUI_Cooking* text = Text(C_TEXT);
  CRXGUI_Cooking* bubble = Text(C_BUBBLE);
  CRXGUI_Cooking* back = Text(C_BUBBLE_BK);
  // Runs before the off-screen return below, so a bubble also expires while its board is out of
  // view. It stands still while the board is not shown or the owner is not visible.
  if (m_dBubbleSeconds > 0.0) {
    m_dBubbleSeconds -= dt;
    if (m_dBubbleSeconds <= 0.0) {
      m_dBubbleSeconds = 0.0;
      if (bubble != nullptr) bubble->Show(0);
      if (back != nullptr) back->Show(0);
    }
  }
  if (!onScreen || text == nullptr || IsOwnerHidden()) return;
  // The dialog stays at the origin, so the controls below can be given screen coordinates
  // directly.
  m_nX = 0;
  m_nY = 0;
  const int height = static_cast<int>(text->GetXMLHeight());
  // Lets the text reach 5 pixels below the projected point: with height 45 at y 300 it runs from
  // 260 to 305. Text of 5 pixels or less starts at the point itself.
  const int top = at.y - (height > 5 ? height - 5 : 0);
  text->m_nX = at.x - 100;
  text->m_nY = top;
  if (m_pOwner != nullptr) {
    if (CRXGUI_Control* bar = text->Query(C_HPBAR)) {
      if (auto* progress = dynamic_cast<CRXGUI_Progress*>(bar)) {
        // A maximum of at least 1 avoids a division by zero, and 100ull makes the product 64-bit
        // so that large HP values cannot overflow. 250 of 1000 HP gives 25; HP above the maximum
        // is capped at 100.
        const DWORD maxHP = std::max<DWORD>(1, m_pOwner->m_dwMaxHP);
        progress->SetRange(100);
        progress->SetPos(static_cast<DWORD>(std::min<unsigned long long>(100, 100ull * m_pOwner->m_dwHP / maxHP)));
      }
    }
  }
  if (bubble != nullptr && bubble->m_bShow != 0) {
    const int h = static_cast<int>(bubble->GetXMLHeight());
    bubble->m_nX = at.x - 100;
    // The bubble ends 4 pixels above the main text. With top 260 and a height of 40 it covers 216
    // to 256, and its background 214 to 262.
    bubble->m_nY = top - h - 4;
    if (back != nullptr) {
      back->m_nX = at.x - 103;
      back->m_nY = top - h - 6;
    }
  }
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bExtraEffect != 0) {
    m_ExtraEffect.SetOffset(static_cast<float>(at.x), static_cast<float>(top - 50));
    m_ExtraEffect.Draw(dt);
  }
  // Title glow on the first title picture.
  CRXGUI_Control* picture = nullptr;
  DWORD id = 0;
  for (DWORD n = 100; n <= 124 && picture == nullptr; ++n)
    if ((picture = text->Query(static_cast<WORD>(n))) != nullptr) id = n;
  if (picture == nullptr) {
    m_TitleEffect.Stop();
    m_pTitleControl = nullptr;
  } else {
    // Play is called only when the effect or the control has changed; calling it every frame would
    // keep restarting the glow. The control is compared too, because new markup can bring a new
    // control with the same id.
    if (m_TitleEffect.m_nID != TitleGlowEffect(id) || m_pTitleControl != picture) {
      m_TitleEffect.Play(TitleGlowEffect(id), picture, 0, 0);
      m_pTitleControl = picture;
    }
    m_TitleEffect.Draw(dt);
  }
}

// Handles a click on the stall sign; everything else is just reported as handled. The hero's own
// sign toggles the booth window, another player's sends a request if the hero is closer than the
// configured distance, and otherwise a rolling text appears.
int CVLMClient_GUI_Board::OnCommand(DWORD wParam, long lParam) {
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  const WORD id = HIWORD(wParam);
  if (code == CRXGUI_Control::EVENT_BUTTON_CLICK && id == C_STALL && m_pOwner != nullptr) {
    CVLMClient_Hero* hero = g_Global.m_pHero;
    if (hero == nullptr) return 1;
    if (static_cast<CVLMClient_Animal*>(hero) == m_pOwner) {
      if (g_Global.m_GUI_Mgr.m_Chain.m_pBooth != nullptr) g_Global.m_GUI_Mgr.m_Chain.m_pBooth->Toggle();
    } else if (hero->Dist(m_pOwner) < CVLMCommon::m_TableConfig.m_fValue95A) {
      CVLMCommon_Msg_CG_Board16 msg;
      msg.Fill(m_pOwner->m_dwID);
      g_Global.Send(&msg);
    } else {
      g_Global.ShowRollingText(1101);
    }
  }
  return 1;
}

// A board id of 0 means not in the chain. Pushing a board that is already here keeps its id and at
// most moves it to another layer. False means a null board, a layer out of range or no free id,
// and the board is then left unchanged.
bool CVLMClient_GUI_SceneChain::Push(CVLMClient_GUI_Board* pBoard, int nLayer) {
  if (pBoard == nullptr || nLayer < 0 || nLayer >= msc_nLayers) return false;
  CVLMClient_GUI_Board* const* held = pBoard->m_dwID != 0 ? m_Boards.Find(pBoard->m_dwID) : nullptr;
  if (held != nullptr && *held == pBoard) {
    if (pBoard->m_nLayer != nLayer) {
      // Calls the base class on purpose: this class's own Pop would free the id and reset the
      // board's fields, while here only the layer changes.
      CRXGUI_Chain::Pop(static_cast<WORD>(pBoard->m_dwID));
      CRXGUI_Chain::Push(pBoard, static_cast<LAYER>(nLayer));
    }
    pBoard->m_nLayer = nLayer;
    return true;
  }
  // Takes the lowest free index, so ids given back by Pop are used again.
  DWORD n = 0;
  while (n < msc_dwIDs && m_byUsed[n] != 0) ++n;
  if (n == msc_dwIDs) {
    CRXKernel_Log::Log(L"CVLMClient_GUI_SceneChain::Push: every board id is in use, the board is not shown");
    return false;
  }
  m_byUsed[n] = 1;
  pBoard->m_dwID = msc_dwFirstID + n;
  pBoard->SetID(static_cast<WORD>(pBoard->m_dwID));
  pBoard->m_nLayer = nLayer;
  m_Boards.Put(pBoard->m_dwID, pBoard);
  CRXGUI_Chain::Push(pBoard, static_cast<LAYER>(nLayer));
  return true;
}

// Takes the board out and frees its id without deleting it. Clearing m_dwID and the layer lets a
// later Push treat it as new. Unknown ids are ignored.
void CVLMClient_GUI_SceneChain::Pop(DWORD dwID) {
  CVLMClient_GUI_Board* board = nullptr;
  if (!m_Boards.Take(dwID, &board)) return;
  CRXGUI_Chain::Pop(static_cast<WORD>(dwID));
  const WORD index = static_cast<WORD>(dwID - msc_dwFirstID);
  if (index < msc_dwIDs) m_byUsed[index] = 0;
  board->m_nLayer = -1;
  board->m_dwID = 0;
}

void CVLMClient_GUI_SceneChain::Release() {
  std::vector<DWORD> ids;
  // The ids are gathered first because Pop removes entries from m_Boards, which must not change
  // while ForEach walks it.
  m_Boards.ForEach([&ids](DWORD dwID, CVLMClient_GUI_Board*) { ids.push_back(dwID); });
  for (DWORD id : ids) Pop(id);
}
