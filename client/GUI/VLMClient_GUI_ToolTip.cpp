/*
 * Turns game data into rich-text markup and shows it in a floating frame beside what the mouse is
 * over. The Show methods mostly look up a table row, let a Build method assemble the markup and
 * hand it to SetText, which lays the text out and resizes the background. Placement then reads
 * that new background size, so text has to be set before the window is placed, and the window is
 * shown last. InitLayout has to run before the first text, because it records the unchanged frame
 * as the minimum size.
 */
#include "VLMClient_GUI_ToolTip.h"

#include <algorithm>
#include <climits>
#include <boost/format.hpp>
#include <sstream>

#include "RXGUI_Cooking.h"
#include "RXGUI_Merge.h"
#include "RXGraphics.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMCommon.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_FactionSkillMgr.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_MapMgr.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillLearnMgr.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_NoticeWnds.h"

namespace {

using vlm_markup::MarkupText;

// Eight hex digits in the order alpha, red, green, blue: kRed is ffff0000, fully opaque red.
constexpr const wchar_t* kTitleColor = L"ffff6500";
constexpr const wchar_t* kPropertyColor = L"ffceba8c";
constexpr const wchar_t* kDescColor = L"ffffba10";
constexpr const wchar_t* kNextColor = L"ffaaaaaa";
constexpr const wchar_t* kWhite = L"ffffffff";
constexpr const wchar_t* kRed = L"ffff0000";
constexpr const wchar_t* kStroke = L"ff221f0d";

// Numbers as a stream prints them: whole values without a fraction, 2.5 as 2.5.
template <class T>
std::wstring Num(T value) {
  // Floating-point values keep the stream's default six significant digits, so 1234567.0 would
  // print as 1.23457e+06, while integers print in full.
  std::wostringstream out;
  out << value;
  return out.str();
}

// One "char" of a colour with the tip's stroke; the text is markup already.
std::wstring Char(const wchar_t* pszColor, const std::wstring& strMarkup) {
  // strMarkup goes in unescaped, so plain text has to pass through MarkupText first.
  return std::wstring(L"<char Color = ") + pszColor + L" Stroke = " + kStroke + L">" + strMarkup + L"</char>";
}
// A line of its own.
std::wstring Line(const wchar_t* pszColor, const std::wstring& strMarkup) {
  return Char(pszColor, strMarkup) + L"<br Gap = 0/>";
}
// The name in the big font and the title colour.
std::wstring Title(const std::wstring& strName) {
  // The name is escaped here, so callers pass it raw; escaping it beforehand would do it twice.
  return L"<char Font = " + MarkupText(g_Global.m_GUI_Mgr.m_strBigFontW) + L" Color = " + kTitleColor +
         L" Stroke = " + kStroke + L">" + MarkupText(strName) + L"</char>";
}
// A description block: five pixels below what precedes it.
std::wstring Description(const wchar_t* pszColor, const std::wstring& strText) {
  return L"<br Gap = 5/>" + Line(pszColor, MarkupText(strText));
}
// The section label ("下一等级:", "升级条件:", "学习条件:") ten pixels below.
std::wstring Label(const wchar_t* pszLabel) { return L"<br Gap = 10/>" + Line(kWhite, pszLabel); }
std::wstring CastLine(double dCastTime) {
  // A cast time of 0 or less reads as instant; 1.5 reads as 吟唱时间:1.5秒.
  return dCastTime <= 0.0 ? Line(kPropertyColor, L"瞬间释放") : Line(kPropertyColor, L"吟唱时间:" + Num(dCastTime) + L"秒");
}
std::wstring CooldownLine(double dSeconds) { return Line(kPropertyColor, L"冷却时间:" + Num(dSeconds) + L"秒"); }
// A cost line: red when not met.
std::wstring CostLine(bool bMet, const std::wstring& strText) { return Line(bMet ? kWhite : kRed, strText); }
std::wstring MoneyLine(bool bMet, BYTE byCurrency, DWORD dwAmount) {
  const wchar_t* pszColor = bMet ? kWhite : kRed;
  return Line(pszColor, L"消耗金钱:" + CVLMClient_Hero::FormatMoneyXML(byCurrency, dwAmount, pszColor, kStroke));
}

// A table's description template with its one number (the template is data: no exceptions).
std::wstring FormatTemplate(const std::wstring& strTemplate, DWORD dwValue) {
  // Exceptions have to be off before parse, because parse itself reports a malformed template. A
  // template with no placeholder, or with more than one, then still yields a string instead of
  // throwing while a tip is built.
  boost::wformat format;
  format.exceptions(boost::io::no_error_bits);
  format.parse(strTemplate);
  format % dwValue;
  return format.str();
}

// What a guild-skill level row holds for a slot: the contribution and money costs and the
// number of the description.
DWORD ContributionCost(const CVLMCommon_Table_FactionSkill& row, BYTE bySlot) { return row.m_dwB[bySlot]; }
// bySlot indexes the row's array directly; ShowGuildSkillTip rejects slots from msc_dwSkills up
// before it gets here.
DWORD MoneyCost(const CVLMCommon_Table_FactionSkill& row, BYTE bySlot) { return row.m_dwC[bySlot]; }
DWORD Value(const CVLMCommon_Table_FactionSkill& row, BYTE bySlot) { return row.m_dwD[bySlot]; }

// Holds one coordinate in 0 to screen - size: 790 with size 200 on an 800 screen becomes 600, and
// -5 becomes 0. For a window larger than the screen the upper bound is 0, which pins it to the
// left or top edge and keeps the bounds of std::clamp in order. Both sizes become signed before
// the subtraction, since unsigned values would wrap.
long long ClampAxis(long long v, DWORD size, DWORD screen) {
  const long long most = std::max(0LL, static_cast<long long>(screen) - static_cast<long long>(size));
  return std::clamp(v, 0LL, most);
}

}  // namespace

// The cast gives null both for a missing control and for one of another class, so callers test the
// result.
CRXGUI_Merge* CVLMClient_GUI_ToolTip::Background() { return dynamic_cast<CRXGUI_Merge*>(Query(C_BACKGROUND)); }
CRXGUI_Cooking* CVLMClient_GUI_ToolTip::Text() { return dynamic_cast<CRXGUI_Cooking*>(Query(C_TEXT)); }

// Call this while the background still has its scripted size. SetText resizes the background, so a
// later call would take a grown frame as the minimum.
void CVLMClient_GUI_ToolTip::InitLayout() {
  if (CRXGUI_Merge* bg = Background()) {
    m_dwMinHeight = bg->Height();
    m_dwMinWidth = bg->Width();
  }
}

// The markup and width are remembered even when a control is missing. Without the text control
// nothing is laid out; without the background the text is laid out but no frame is sized.
void CVLMClient_GUI_ToolTip::SetText(const std::wstring& strMarkup, DWORD dwWidth) {
  m_strText = strMarkup;
  m_dwTextWidth = dwWidth;
  CRXGUI_Cooking* text = Text();
  if (text == nullptr) return;
  // A width of 200 wraps at 190; a width of 10 or less gives 0, because the unsigned subtraction
  // would otherwise wrap to a huge value.
  const DWORD dwWrap = dwWidth > 10 ? dwWidth - 10 : 0;
  // The wrap width is set before SetXML and the heights are read after it, so that they belong to
  // the new text at this width.
  text->m_dwWidth = dwWrap;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, dwWrap, text->GetXMLHeight());
  CRXGUI_Merge* bg = Background();
  if (bg == nullptr) return;
  const DWORD dwFrameWidth = std::max(dwWidth, m_dwMinWidth);
  // A text lower than 4 pixels gives the minimum (never a height below 0).
  const DWORD dwTextHeight = text->Height();
  // With a minimum of 30, a text 54 high gives 50 and a text 20 high gives 30. The 10 added below
  // applies to both, so the frame is asked for at 60 and 40.
  const DWORD dwFrameHeight =
      dwTextHeight >= 4 && dwTextHeight - 4 >= m_dwMinHeight ? dwTextHeight - 4 : m_dwMinHeight;
  bg->ChangeMergeImage(dwFrameWidth, dwFrameHeight + 10, 1);
}

// Without a background the size is 0, and the placement treats the window as a point.
DWORD CVLMClient_GUI_ToolTip::GetBackgroundWidth() {
  CRXGUI_Merge* bg = Background();
  return bg != nullptr ? bg->Width() : 0;
}
DWORD CVLMClient_GUI_ToolTip::GetBackgroundHeight() {
  CRXGUI_Merge* bg = Background();
  return bg != nullptr ? bg->Height() : 0;
}

void CVLMClient_GUI_ToolTip::ScreenSize(DWORD* pWidth, DWORD* pHeight) {
  *pWidth = 800;
  *pHeight = 600;
  if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr()) {
    // The defaults are already written, so a back buffer dimension of 0 leaves just that one at
    // 800 or 600.
    if (graphics->m_Present.BackBufferWidth != 0) *pWidth = graphics->m_Present.BackBufferWidth;
    if (graphics->m_Present.BackBufferHeight != 0) *pHeight = graphics->m_Present.BackBufferHeight;
  }
}

// On an 800 x 600 screen, a 200 x 150 tip for a control at (700, 500) of width 40 would start at
// 740 and end at 940, so it flips to 700 - 200 = 500. Its bottom would be 650, so it moves up to
// 350, and the result is (500, 350). The sums are 64-bit, so extreme coordinates can't overflow
// before the clamp.
POINT CVLMClient_GUI_ToolTip::BesidePos(int x, int y, int w, DWORD bgW, DWORD bgH, DWORD screenW, DWORD screenH) {
  long long px = static_cast<long long>(x) + w;
  if (px + bgW > screenW) px = static_cast<long long>(x) - bgW;
  long long py = y;
  // A window that ends exactly at the screen edge stays; one that passes it ends at y instead of
  // starting there.
  if (py + bgH > screenH) py -= bgH;
  return POINT{static_cast<LONG>(ClampAxis(px, bgW, screenW)), static_cast<LONG>(ClampAxis(py, bgH, screenH))};
}

// Unlike BesidePos this never flips to the left: a 200 wide tip at x 700 on an 800 screen slides
// to 600.
POINT CVLMClient_GUI_ToolTip::ClampPos(int x, int y, DWORD bgW, DWORD bgH, DWORD screenW, DWORD screenH) {
  long long px = x, py = y;
  if (py + bgH > screenH) py -= bgH;
  return POINT{static_cast<LONG>(ClampAxis(px, bgW, screenW)), static_cast<LONG>(ClampAxis(py, bgH, screenH))};
}

// Reads the current frame size, so SetText has to come first or the tip is placed by the size of
// its previous text.
void CVLMClient_GUI_ToolTip::PlaceBeside(int x, int y, int w) {
  DWORD sw = 0, sh = 0;
  ScreenSize(&sw, &sh);
  const POINT p = BesidePos(x, y, w, GetBackgroundWidth(), GetBackgroundHeight(), sw, sh);
  CRXGUI_Dialog::SetPos(p.x, p.y);
}

void CVLMClient_GUI_ToolTip::SetPos(int x, int y) {
  DWORD sw = 0, sh = 0;
  ScreenSize(&sw, &sh);
  const POINT p = ClampPos(x, y, GetBackgroundWidth(), GetBackgroundHeight(), sw, sh);
  // The base class is named because a plain SetPos here would call this override again without
  // end.
  CRXGUI_Dialog::SetPos(p.x, p.y);
}

// A failed build hides the window, so a tip left from another control doesn't stay up with the
// wrong text. A built one is placed before it is shown, so it doesn't appear at its old position.
void CVLMClient_GUI_ToolTip::ShowBeside(bool bBuilt, int x, int y, int w) {
  if (!bBuilt) {
    Show(0);
    return;
  }
  PlaceBeside(x, y, w);
  Show(1);
}

void CVLMClient_GUI_ToolTip::HideChainTips() {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (chain.m_pToolTip != nullptr) chain.m_pToolTip->Show(0);
  // The item tips are hidden even when the chain has no tool tip.
  CVLMClient_GUI_EquipTipHelper::HideAll();
}

// ---- the fixed texts ----

void CVLMClient_GUI_ToolTip::ShowFixedTextTip(int x, int y, int w) {
  // The client text goes in as it stands, without the Root, div and char elements that ShowTextTip
  // wraps around its text.
  SetText(ClientText(msc_dwFixedTextID), 200);
  ShowBeside(true, x, y, w);
}

void CVLMClient_GUI_ToolTip::ShowTextTip(DWORD dwTextID, int x, int y, int w) {
  // The client text is the game's own markup fragment (its colours and breaks kept); the
  // frame closes every element it opens.
  SetText(L"<Root><div Algin = Left><char Stroke = ff221f0d>" + ClientText(dwTextID) + L"</char></div></Root>", 94);
  ShowBeside(true, x, y, w);
}

// ---- team mates ----

void CVLMClient_GUI_ToolTip::ShowTeamMateTip(BYTE byIndex) {
  CVLMClient_Global& g = g_Global;
  const CVLMClient_Team* team = CVLMClient_Team::OfHero();
  const CVLMClient_Team::CMember* mate = team != nullptr ? team->GetMate(byIndex) : nullptr;
  // With no team or no such mate the window keeps its state; nothing is hidden here, unlike in
  // ShowBeside.
  if (mate == nullptr) return;
  const std::wstring strLine = mate->strName + L" " + Num(mate->wLevel) + L"级" +
                               GetFactionName(CVLMCommon_Animal::SubSort(mate->dwTypeID));
  // This text sits in a CDATA section, where entities aren't decoded, so it goes through CDataText
  // instead of MarkupText. A name containing the sequence ]]> would otherwise end the section
  // early.
  std::wstring text = L"<Root><div Algin = Left><char Color = ffffff00><![CDATA[" +
                      vlm_markup::CDataText(strLine, L"<char Color = ffffff00>") + L"]]></char>";
  // The mate's dwScene pairs with the map's m_dwMapID, and its dwMapID with m_dwMapTypeID. A
  // difference in either counts as elsewhere, so a mate in another scene of the same map type gets
  // the map name too.
  const bool bElsewhere = mate->dwScene != g.m_Map.m_dwMapID || mate->dwMapID != g.m_Map.m_dwMapTypeID;
  if (bElsewhere && mate->dwScene != 0) {
    if (const CVLMCommon_Table_Map* map = CVLMCommon::m_TableMapMgr.Query(mate->dwMapID))
      text += L"<br Gap = 0 /><char Color = ffffff00>(" + MarkupText(map->m_wstrName) + L")</char>";
  }
  text += L"</div></Root>";
  SetText(text, 120);
  CRXGUI_Dialog* hud = g.m_GUI_Mgr.m_Chain.m_pTeamMate;
  // Portrait ids step by 11 from 1: index 0 is control 1, index 2 is control 23.
  CRXGUI_Control* portrait = hud != nullptr ? hud->Query(static_cast<WORD>(byIndex * 11 + 1)) : nullptr;
  if (portrait == nullptr) return;
  // The portrait's place on the screen: the HUD's place and the control's within it.
  const long long x = static_cast<long long>(hud->m_nX) + portrait->m_nX + portrait->Width();
  const long long y = static_cast<long long>(hud->m_nY) + portrait->m_nY;
  // The tip goes through SetPos, so near the right edge it slides back over the portrait instead
  // of flipping to its left. The sums are cut to the int range before the cast.
  SetPos(static_cast<int>(std::clamp<long long>(x, INT_MIN, INT_MAX)),
         static_cast<int>(std::clamp<long long>(y, INT_MIN, INT_MAX)));
  Show(1);
}

// ---- soul skills ----

bool CVLMClient_GUI_ToolTip::BuildSoulSkillTip(BYTE bySoulID) {
  const CVLMClient_GUI_AvatarSouls::CYuanShenRes* res = GetYuanShenRes(bySoulID);
  if (res == nullptr) return false;
  std::wstring body = Title(res->m_strName) + L"<br Gap = 2/>" + CastLine(res->m_dCastTime);
  const CVLMClient_Hero* hero = g_Global.m_pHero;
  // The cooldown comes from the hero's server data, not from the soul's resource row, so it
  // doesn't depend on bySoulID. Without a hero, or at 0, the line is left out.
  if (hero != nullptr && hero->m_Server.dwSoulSkillCD > 0) body += CooldownLine(hero->m_Server.dwSoulSkillCD);
  body += Description(kDescColor, res->m_strDesc);
  SetText(L"<Root><div Algin = Left>" + body + L"<br Gap = 4/></div></Root>", 200);
  return true;
}

void CVLMClient_GUI_ToolTip::ShowSoulSkillTip(BYTE bySoulID, int x, int y, int w) {
  ShowBeside(BuildSoulSkillTip(bySoulID), x, y, w);
}

// ---- buffs ----

bool CVLMClient_GUI_ToolTip::BuildBuffTip(CVLMCommon_Animal* pActor, int nSeconds, DWORD dwBuffID) {
  std::wstring text = L"<Root><div Algin = Left>";
  // Just -1 selects the live entry, which shows no time; -5 would go to the table branch and show
  // 0 seconds left.
  if (nSeconds == -1) {
    const CVLMClient_Buffer::CBuff* buff = g_Global.m_Buffer.FindBuff(pActor, dwBuffID);
    if (buff == nullptr) return false;
    text += Title(buff->strName) + L"<br Gap = 0/>" + Char(kDescColor, MarkupText(buff->strDesc)) + L"</div></Root>";
  } else {
    // Here dwBuffID is the key of a table row and pActor isn't used; in the branch above it finds
    // an entry on that actor.
    const CVLMClient_Table_Buffer* row = g_Global.m_TableBufferMgr.Query(static_cast<int>(dwBuffID));
    if (row == nullptr) return false;
    // A time below 0 shows as none left.
    const DWORD dwSeconds = nSeconds > 0 ? static_cast<DWORD>(nSeconds) : 0;
    text += Title(row->m_wstrName) + L"<br Gap = 0/>" + Char(kDescColor, MarkupText(row->m_wstrDesc)) +
            L"<br Gap = 0/>" + Char(kDescColor, L"剩余时间：") + L"<br Gap = 0/>" +
            Char(kDescColor, g_Global.FormatClock(dwSeconds, 1)) + L"</div></Root>";
  }
  SetText(text, 120);
  return true;
}

void CVLMClient_GUI_ToolTip::ShowBuffTip(CVLMCommon_Animal* pActor, DWORD dwBuffID, int nSeconds, int x, int y,
                                         int w) {
  // BuildBuffTip takes the seconds before the id, the reverse of this method's order. Both are
  // integers, so swapped arguments would compile unnoticed.
  ShowBeside(BuildBuffTip(pActor, nSeconds, dwBuffID), x, y, w);
}

// ---- skills ----

bool CVLMClient_GUI_ToolTip::BuildSkillTip(DWORD dwSkillID, int bWithConditions) {
  const CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(dwSkillID);
  if (row == nullptr) return false;
  // Root and div stay open while sections are appended; the SetText call at the end closes them.
  std::wstring text = L"<Root><div Algin = Left><br Gap = 0/>" + Title(row->m_wstrText1) + L"<br Gap = 2/>" +
                      Line(kPropertyColor, L"施法距离:" + Num(row->m_fValue19) + L"米") +
                      Line(kPropertyColor, L"消耗法力:" + Num(row->m_nValue22)) + CastLine(row->m_dValue20);
  if (row->m_dCD > 0.0) text += CooldownLine(row->m_dCD);
  text += Description(kDescColor, row->m_wstrText2);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (bWithConditions != 0 && hero != nullptr) {
    const auto eClass = static_cast<CVLMCommon_Table_SkillLearn::PLAYER_SUBSORT>(hero->SubSort());
    const wchar_t* pszLabel = L"学习条件:";
    const CVLMCommon_Table_SkillLearn* learn = nullptr;
    if (hero->HasSkill(dwSkillID)) {
      // A known skill is described by its next level, whose id is derived from this id and level +
      // 1. An id of 0 is taken as no next level and skips both lookups.
      const DWORD dwNext = CVLMCommon_Skill::GetSkillTypeID(dwSkillID, row->m_dwLevel + 1);
      if (const CVLMCommon_Table_Skill* next = dwNext != 0 ? CVLMCommon::m_TableSkillMgr.Query(dwNext) : nullptr)
        text += Label(L"下一等级:") + Description(kNextColor, next->m_wstrText2);
      pszLabel = L"升级条件:";
      // The requirements are those of the next level, so at the top level learn stays null and no
      // condition section appears.
      learn = dwNext != 0 ? CVLMCommon::m_TableSkillLearnMgr.HasSkill(eClass, dwNext) : nullptr;
    } else {
      learn = CVLMCommon::m_TableSkillLearnMgr.HasSkill(eClass, dwSkillID);
    }
    if (learn != nullptr) {
      using MONEY = CVLMCommon_Player::MONEY_TYPE;
      // Either currency has to cover the price alone: a price of 100 with 60 of each shows red.
      const bool bMoney = learn->m_dwMoney <= hero->GetMoney(MONEY::MONEY_TYPE_0) ||
                          learn->m_dwMoney <= hero->GetMoney(MONEY::MONEY_TYPE_1);
      text += Label(pszLabel) + CostLine(learn->m_dwLevel <= hero->GetLevel(), L"需求等级:" + Num(learn->m_dwLevel)) +
              CostLine(learn->m_dwExp <= hero->GetExp(), L"经验达到:" + Num(learn->m_dwExp)) +
              MoneyLine(bMoney, 5, learn->m_dwMoney);
    }
  }
  SetText(text + L"<br Gap = 4/></div></Root>", 200);
  return true;
}

void CVLMClient_GUI_ToolTip::ShowSkillTip(DWORD dwSkillID, int x, int y, int w, int bWithConditions) {
  ShowBeside(BuildSkillTip(dwSkillID, bWithConditions), x, y, w);
}

// ---- guild skills ----

void CVLMClient_GUI_ToolTip::ShowGuildSkillTip(BYTE bySlot, int x, int y, int w) {
  if (bySlot >= CVLMCommon_Table_FactionSkill::msc_dwSkills) return;
  const CVLMClient_Table_GuildSkillRes* res = g_Global.m_TableGuildSkillResMgr.Query(bySlot);
  if (res == nullptr) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const DWORD dwKey = hero != nullptr ? hero->m_YuanShen.GetFactionSkill(bySlot) : 0;
  // The stored value is the key of the level row, and 0 means not learned. Row 1 then stands in,
  // so the tip describes what the first level would give.
  const CVLMCommon_Table_FactionSkill* row = CVLMCommon::m_TableFactionSkillMgr.Query(dwKey != 0 ? dwKey : 1);
  if (row == nullptr) return;
  std::wstring text = L"<Root><div Algin = Left><br Gap = 0/>" + Title(res->m_wstrName) + L"<br Gap = 2/>" +
                      Line(kPropertyColor, L"被动技能") +
                      Description(kDescColor, FormatTemplate(res->m_wstrText2, Value(*row, bySlot)));
  const CVLMCommon_Table_FactionSkill* costs = nullptr;
  const wchar_t* pszLabel = L"学习条件:";
  if (dwKey == 0) {
    // Not learned yet: the row already shown is the one to buy, so its costs are listed and there
    // is no next-level section.
    costs = row;
  } else if (dwKey < 0xFFFFFFFFu) {
    // The test above keeps dwKey + 1 from wrapping to 0. When there is no next row, costs stays
    // null and the tip ends after the description.
    if (const CVLMCommon_Table_FactionSkill* next = CVLMCommon::m_TableFactionSkillMgr.Query(dwKey + 1)) {
      text += Label(L"下一等级:") + Description(kNextColor, FormatTemplate(res->m_wstrText2, Value(*next, bySlot)));
      costs = next;
      pszLabel = L"升级条件:";
    }
  }
  if (costs != nullptr) {
    const DWORD dwContribution = ContributionCost(*costs, bySlot), dwMoney = MoneyCost(*costs, bySlot);
    const DWORD dwHave = hero != nullptr ? hero->Get_Attr(1) : 0;
    // Only MONEY_TYPE_1 counts here, while BuildSkillTip accepts either currency. Without a hero
    // both holdings are 0, so a cost above 0 shows red.
    const DWORD dwMoneyHave = hero != nullptr ? hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_1) : 0;
    text += Label(pszLabel) + CostLine(dwContribution <= dwHave, L"消耗家族贡献度:" + Num(dwContribution)) +
            MoneyLine(dwMoney <= dwMoneyHave, 1, dwMoney);
  }
  SetText(text + L"<br Gap = 4/></div></Root>", 200);
  PlaceBeside(x, y, w);
  Show(1);
}
