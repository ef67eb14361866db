/*
 * Keeps sixteen columns of controls in step with the hero's class and guild skills, and turns
 * clicks on them into drags and confirmation boxes. ShowColumnSkill fills class columns and the
 * two faction refreshes fill guild columns; Process then decides every frame whether a visible
 * upgrade button is enabled, disabled or hidden. The skill behind a column is not stored here but
 * asked from the skill helper, whose keys start at 1. Newly learned columns gather in
 * m_NewColumns, whose effects Show starts on opening and stops on closing. A drag in progress is
 * held in the chain's m_nPickSkill, with -1 for none.
 */
#include "VLMClient_GUI_Skill.h"

#include <string>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXGUI_Timer.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_PoPoDlg.h"
#include "VLMClient_GUI_SkillHelper.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Table_Icons.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_FactionSkill.h"
#include "VLMCommon_Table_FactionSkillMgr.h"
#include "VLMCommon_Table_PlayerBase.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillLearnMgr.h"
#include "VLMCommon_Table_SkillMgr.h"

namespace {

// Also serves levels from 100 on, where the whole numeral is put together before it is filled in.
constexpr const wchar_t* kLevelOnes = L"<Root><div Algin = Left><char Stroke = ff221f0d Color = 0xffffffff>第%s级</char></Root>";
constexpr const wchar_t* kLevelTens = L"<Root><div Algin = Left><char Stroke = ff221f0d Color = 0xffffffff>第%s十级</char></Root>";
constexpr const wchar_t* kLevelTeens =
    L"<Root><div Algin = Left><char Stroke = ff221f0d Color = 0xffffffff> 第十%s级</char></Root>";
constexpr const wchar_t* kLevelTensUnits =
    L"<Root><div Algin = Left><char Stroke = ff221f0d Color = 0xffffffff> 第%s十%s级</char></Root>";
constexpr const wchar_t* kNameFrame = L"<Root><div Algin = Left><char Stroke = ff221f0d Color = 0xffffffff>%s</char></Root>";
constexpr const wchar_t* kFactionLevel =
    L"<Root><div Algin = Left><char Stroke = ff221f0d Color = 0xffffffff>第%d级</char></div></Root>";
constexpr const wchar_t* kFactionNameAll =
    L"<Root><div Algin = Left><char Stroke = ff221f0d Color = 0xffffffff>%s 上限%d级</char></div></Root>";
constexpr const wchar_t* kFactionNameOne =
    L"<Root><div Algin = Left><char Stroke = ff221f0d Color = 0xffffffff>%s 上限%d级</char></Root>";

// The numerals of 1 to 10.
const wchar_t kNumerals[10] = {0x4E00, 0x4E8C, 0x4E09, 0x56DB, 0x4E94, 0x516D, 0x4E03, 0x516B, 0x4E5D, 0x5341};

// Gives an empty string for 0 and for values above 10, so a digit of 0 adds nothing to a text.
std::wstring Numeral(DWORD n) { return n >= 1 && n <= 10 ? std::wstring(1, kNumerals[n - 1]) : std::wstring(); }

// A text control is either a cooking control itself or a rich control that holds one. Null and
// other control types give null, so the result of Query can be passed in unchecked. The pointer
// may lead into the control and must not outlive it.
CRXGUI_Cooking* CookingOf(CRXGUI_Control* pControl) {
  if (auto* cooking = dynamic_cast<CRXGUI_Cooking*>(pControl)) return cooking;
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(pControl)) return &rich->m_Cooking;
  return nullptr;
}

// Id 0 stands for a column without a skill and is answered without a table lookup.
const CVLMCommon_Table_Skill* SkillRow(DWORD dwSkillID) {
  return dwSkillID != 0 ? CVLMCommon::m_TableSkillMgr.Query(dwSkillID) : nullptr;
}

// The hero's class, as the learning table keys it.
CVLMCommon_Table_SkillLearn::PLAYER_SUBSORT ClassOf(CVLMClient_Hero* pHero) {
  return static_cast<CVLMCommon_Table_SkillLearn::PLAYER_SUBSORT>(pHero->SubSort());
}

// For names from tables, which pass through MarkupText before they enter the markup. The numerals
// of FormatLevelText are built here and skip that step.
std::wstring Fill(const wchar_t* pszFormat, const std::wstring& strText) {
  return CVLMClient_TextFormat::Fill(pszFormat, vlm_markup::MarkupText(strText));
}

CVLMClient_GUI_Chain& SkillChain() { return g_Global.m_GUI_Mgr.m_Chain; }

}  // namespace

// All effects are created up front and kept for the life of the window, which is why the other
// methods use them without a null check.
CVLMClient_GUI_Skill::CVLMClient_GUI_Skill() : m_wTipControl(0), m_bFactionFilled(0), m_bMarkNew(1) {
  for (auto& effect : m_ButtonEffects) effect.reset(new CVLMClient_GUIEffect());
  for (auto& effect : m_ColumnEffects) effect.reset(new CVLMClient_GUIEffect());
}

// Defined here because the header only forward-declares CVLMClient_GUIEffect, and unique_ptr needs
// the complete type to delete it.
CVLMClient_GUI_Skill::~CVLMClient_GUI_Skill() {}

// The bound matters because the id ranges lie 50 apart: a c of 50 would reach 300, the first
// column control.
CRXGUI_Button* CVLMClient_GUI_Skill::GetUpgradeButton(BYTE c) {
  return c < msc_byColumns ? dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(msc_wUpgrade + c))) : nullptr;
}

CRXGUI_Timer* CVLMClient_GUI_Skill::GetCooldownTimer(BYTE c) {
  return c < msc_byColumns ? dynamic_cast<CRXGUI_Timer*>(Query(static_cast<WORD>(msc_wTimer + c))) : nullptr;
}

CRXGUI_ImageList* CVLMClient_GUI_Skill::GetSkillIcon(BYTE c) {
  return c < msc_byColumns ? dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(msc_wIcon + c))) : nullptr;
}

bool CVLMClient_GUI_Skill::SetSkillIcon(DWORD dwSkillID, BYTE c) {
  const CVLMCommon_Table_Skill* row = SkillRow(dwSkillID);
  CRXGUI_ImageList* icon = GetSkillIcon(c);
  // Everything is checked before the old icon is released, so a failed call leaves the column's
  // icon as it was.
  if (row == nullptr || icon == nullptr || row->m_strAnsi46.empty()) return false;
  const int x = icon->m_nX, y = icon->m_nY, bShow = icon->m_bShow;
  icon->Release();
  // Icons take two cells each, so index 3 starts at cell 6. Position and visibility were saved
  // above and are put back after the control is created anew.
  icon->Create(row->m_strAnsi46.c_str(), 32, 32, 32, 32, 2 * row->m_dwValue47, static_cast<WORD>(msc_wIcon + c),
               icon->m_dwWnd);
  icon->SetPos(x, y);
  icon->Show(bShow);
  return true;
}

// A missing control is skipped silently. The text is clipped to dwWidth by 20, so a long name is
// cut off rather than running into its neighbour.
void CVLMClient_GUI_Skill::SetText(WORD wID, const std::wstring& strMarkup, DWORD dwWidth) {
  CRXGUI_Cooking* text = CookingOf(Query(wID));
  if (text == nullptr) return;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, dwWidth, 20);
}

void CVLMClient_GUI_Skill::SetFrame(BYTE c, DWORD dwFrame) {
  if (CRXGUI_ImageList* icon = GetSkillIcon(c)) icon->SetFrame(dwFrame);
}

void CVLMClient_GUI_Skill::SetColumnTexts(DWORD dwSkillID, BYTE c) {
  const CVLMCommon_Table_Skill* row = SkillRow(dwSkillID);
  if (row == nullptr || c >= msc_byColumns) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // For a skill the hero lacks, the level text is not touched, so a caller that reuses a column
  // must empty it first, as ShowColumnSkill does.
  if (hero != nullptr && hero->HasSkill(dwSkillID)) SetText(static_cast<WORD>(msc_wLevel + c), FormatLevelText(row->m_dwLevel), 80);
  SetText(static_cast<WORD>(msc_wName + c), Fill(kNameFrame, row->m_wstrText1), 98);
}

std::wstring CVLMClient_GUI_Skill::FormatLevelText(DWORD dwLevel) {
  if (dwLevel == 0) return std::wstring();
  if (dwLevel <= 10) return CVLMClient_TextFormat::Fill(kLevelOnes, Numeral(dwLevel));
  if (dwLevel < 100) {
    // 20 takes the tens form, 11 the form without a leading numeral, and 23 both digits. Level 10
    // was handled above, so t is at least 2 when u is 0.
    const DWORD t = dwLevel / 10, u = dwLevel % 10;
    if (u == 0) return CVLMClient_TextFormat::Fill(kLevelTens, Numeral(t));
    if (t == 1) return CVLMClient_TextFormat::Fill(kLevelTeens, Numeral(u));
    return (CVLMClient_TextFormat(kLevelTensUnits) % Numeral(t) % Numeral(u)).Str();
  }
  // From 100 on: hundreds, then 零 before lone units, then tens with 一十 written out.
  if (dwLevel > 999) return CVLMClient_TextFormat::Fill(kLevelOnes, std::to_wstring(dwLevel));
  // 105 becomes 一百零五, 110 becomes 一百一十, 300 stays 三百. Levels above 999 were already written with
  // plain digits, which keeps h within 1 to 9.
  const DWORD h = dwLevel / 100, t = dwLevel / 10 % 10, u = dwLevel % 10;
  std::wstring numeral = Numeral(h) + L"百";
  if (t == 0 && u != 0) numeral += L"零";
  if (t != 0) numeral += Numeral(t) + L"十";
  if (u != 0) numeral += Numeral(u);
  return CVLMClient_TextFormat::Fill(kLevelOnes, numeral);
}

// The timer is given elapsed time, not remaining time, so equal values mean a finished cooldown.
void CVLMClient_GUI_Skill::SetTimer(BYTE c, double dTotal, double dElapsed) {
  CRXGUI_Timer* timer = GetCooldownTimer(c);
  if (timer == nullptr) return;
  timer->SetTotalSec(dTotal);
  timer->SetNowSec(dElapsed);
  timer->Show(1);
}

void CVLMClient_GUI_Skill::SetCooldown(DWORD dwSkillID, BYTE c, double dTotal) {
  if (GetCooldownTimer(c) == nullptr) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // A missing hero counts as no cooldown. With nothing remaining, the timer is left as it stands.
  const double dRemaining = hero != nullptr ? hero->QuerySkill(dwSkillID) : -1.0;
  if (dRemaining <= 0.0) return;
  // A total of 10 with 4 remaining gives 6 elapsed. If 12 remain of 10, the result would be -2, so
  // it is raised to 0 and the timer starts from the beginning.
  const double dElapsed = dTotal - dRemaining;
  SetTimer(c, dTotal, dElapsed > 0.0 ? dElapsed : 0.0);
}

// The icon and the effects stay as they are. Hiding the button also takes the column out of the
// checks in Process until something shows it again.
void CVLMClient_GUI_Skill::ClearColumn(BYTE c) {
  if (c >= msc_byColumns) return;
  if (CRXGUI_Timer* timer = GetCooldownTimer(c)) timer->Show(0);
  if (CRXGUI_Button* button = GetUpgradeButton(c)) button->Show(0);
  SetText(static_cast<WORD>(msc_wName + c), std::wstring(), 98);
  SetText(static_cast<WORD>(msc_wLevel + c), std::wstring(), 80);
}

// Stops the effects as well, which ClearColumn does not do, but leaves m_NewColumns as it is.
void CVLMClient_GUI_Skill::ClearAll() {
  for (BYTE c = 0; c < msc_byColumns; ++c) ClearColumn(c);
  for (auto& effect : m_ButtonEffects) effect->Stop();
  for (auto& effect : m_ColumnEffects) effect->Stop();
}

void CVLMClient_GUI_Skill::ShowColumnSkill(DWORD dwSkillID, BYTE c, int bLearned) {
  if (c >= msc_byColumns) return;
  // The order matters: clearing removes a level text that SetColumnTexts would leave for an
  // unlearned skill, and the icon is created anew before SetFrame chooses its normal or greyed
  // cell.
  ClearColumn(c);
  SetSkillIcon(dwSkillID, c);
  SetColumnTexts(dwSkillID, c);
  if (bLearned != 0) {
    SetFrame(c, 0);
    if (CRXGUI_Button* button = GetUpgradeButton(c)) button->Show(1);
    if (m_bMarkNew == 1) {
      // Recorded whether or not the window is open: if open, Show can later stop the effect
      // started here; if closed, it starts the effect on the next opening while the bar button
      // flashes in the meantime.
      m_NewColumns.push_back(c);
      if (m_bShow != 0) {
        PlayColumnEffect(msc_nColumnEffect, c, 0);
      } else if (CVLMClient_GUI_Base* bar = SkillChain().m_pBase) {
        bar->FlashButton(15, 0);
      }
    }
  } else {
    SetFrame(c, 1);
  }
  // Elapsed equals total, so the column starts with a finished cooldown. SetCooldown has to come
  // after this call, or its running time would be overwritten.
  if (const CVLMCommon_Table_Skill* row = SkillRow(dwSkillID)) SetTimer(c, row->m_dCD, row->m_dCD);
}

void CVLMClient_GUI_Skill::PlayColumnEffect(int nEffectID, BYTE c, int nLoops) {
  if (c >= msc_byColumns) return;
  if (nLoops == -1) {
    m_ColumnEffects[c]->Stop();
    return;
  }
  if (CRXGUI_Control* control = Query(static_cast<WORD>(msc_wColumn + c))) m_ColumnEffects[c]->Play(nEffectID, control, 1, nLoops);
}

void CVLMClient_GUI_Skill::RefreshFactionSkills() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  for (BYTE i = 0; i < CVLMCommon_Table_FactionSkill::msc_dwSkills; ++i) {
    const CVLMClient_Table_GuildSkillRes* res = g_Global.m_TableGuildSkillResMgr.Query(i);
    if (res == nullptr || res->m_nRow < 1 || res->m_nRow > msc_byColumns) continue;
    // Rows in the resource table count from 1, so row 12 is column 11. Rows outside 1 to 16 are
    // skipped above, before the subtraction and the narrowing to a BYTE.
    const BYTE c = static_cast<BYTE>(res->m_nRow - 1);
    // Shown whatever the skill's level; Process disables or hides it on a later frame if no
    // upgrade is possible.
    if (CRXGUI_Button* button = GetUpgradeButton(c)) button->Show(1);
    const DWORD dwLevel = hero->m_YuanShen.GetFactionSkill(i);
    if (dwLevel > 0) {
      SetText(static_cast<WORD>(msc_wLevel + c), (CVLMClient_TextFormat(kFactionLevel) % dwLevel).Str(), 80);
      SetFrame(c, 0);
    } else {
      SetFrame(c, 1);
    }
    // Guild attributes 1 to 5 hold the level caps of skills 0 to 4, the same values that Process
    // tests before it allows an upgrade.
    SetText(static_cast<WORD>(msc_wName + c),
            (CVLMClient_TextFormat(kFactionNameAll) % vlm_markup::MarkupText(res->m_wstrName) % hero->m_Guild.Get_Attr(i + 1u)).Str(),
            98);
  }
}

// Does for one skill what RefreshFactionSkills does for all five, and also loads the icon from the
// resource table.
void CVLMClient_GUI_Skill::RefreshFactionSkill(BYTE byIndex) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || byIndex >= CVLMCommon_Table_FactionSkill::msc_dwSkills) return;
  const CVLMClient_Table_GuildSkillRes* res = g_Global.m_TableGuildSkillResMgr.Query(byIndex);
  if (res == nullptr || res->m_nRow < 1 || res->m_nRow > msc_byColumns) return;
  const BYTE c = static_cast<BYTE>(res->m_nRow - 1);
  if (CRXGUI_ImageList* icon = GetSkillIcon(c)) {
    // Without an icon file or with a negative index the present icon stays. The index must be
    // tested before the cast, which would turn -1 into a huge cell number.
    if (!res->m_strIcon.empty() && res->m_nIconIndex >= 0) {
      const int x = icon->m_nX, y = icon->m_nY, bShow = icon->m_bShow;
      icon->Release();
      icon->Create(res->m_strIcon.c_str(), 32, 32, 32, 32, 2u * static_cast<DWORD>(res->m_nIconIndex),
                   static_cast<WORD>(msc_wIcon + c), icon->m_dwWnd);
      icon->SetPos(x, y);
      icon->Show(bShow);
    }
  }
  if (CRXGUI_Button* button = GetUpgradeButton(c)) button->Show(1);
  const DWORD dwLevel = hero->m_YuanShen.GetFactionSkill(byIndex);
  if (dwLevel > 0) {
    SetText(static_cast<WORD>(msc_wLevel + c), (CVLMClient_TextFormat(kFactionLevel) % dwLevel).Str(), 80);
    SetFrame(c, 0);
  } else {
    SetFrame(c, 1);
  }
  SetText(static_cast<WORD>(msc_wName + c),
          (CVLMClient_TextFormat(kFactionNameOne) % vlm_markup::MarkupText(res->m_wstrName) % hero->m_Guild.Get_Attr(byIndex + 1u)).Str(),
          98);
}

void CVLMClient_GUI_Skill::UpdateLevelSkillMarks() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_GUI_Base* bar = SkillChain().m_pBase;
  if (hero == nullptr || bar == nullptr) return;
  std::vector<float> positions;
  std::vector<std::wstring> texts;
  const CVLMCommon_Table_PlayerBase* base = hero->GetPlayerBase();
  const CVLMCommon_Table_SkillLearn::ROWS* rows = CVLMCommon::m_TableSkillLearnMgr.Query(ClassOf(hero), hero->GetLevel());
  // Without the level's row or its experience need (the top level) there is nothing to mark.
  if (base != nullptr && base->m_dwExp != 0 && rows != nullptr) {
    const std::wstring strFormat = vlm_plug_text::QueryText(2309);
    for (const CVLMCommon_Table_SkillLearn* row : *rows) {
      if (row == nullptr) continue;
      // A missing skill row only leaves the name empty. The mark is still added, which keeps
      // positions and texts the same length and paired by index.
      const CVLMCommon_Table_Skill* skill = SkillRow(row->m_dwSkillID);
      // The place along the bar as a fraction of the level's experience: a skill needing 300 of
      // 1200 lands at 0.25. Dividing the integers directly would give 0 for every value below the
      // need.
      positions.push_back(static_cast<float>(static_cast<double>(row->m_dwExp) / static_cast<double>(base->m_dwExp)));
      texts.push_back((CVLMClient_TextFormat(strFormat) % row->m_dwExp %
                       vlm_markup::MarkupText(skill != nullptr ? skill->m_wstrText1 : std::wstring()))
                          .Str());
    }
  }
  // Also called with empty lists, so the bar is told when the current level has no marks.
  bar->SetLevelSkillMarks(positions, texts);
}

void CVLMClient_GUI_Skill::Show(int bShow) {
  // Comes first because the steps below act on the m_bShow that it leaves.
  CRXGUI_Dialog::Show(bShow);
  if (!m_NewColumns.empty()) {
    // Opening plays the effects of the new columns and closing stops them. The list is emptied
    // only on closing, so calling Show(1) again while open plays them again.
    for (BYTE c : m_NewColumns) PlayColumnEffect(msc_nColumnEffect, c, m_bShow != 0 ? 0 : -1);
    if (m_bShow == 0) m_NewColumns.clear();
  }
  // Guild columns are filled once, on the first opening with a hero present. Without a hero the
  // flag stays 0 and a later opening tries again.
  if (m_bShow != 0 && m_bFactionFilled == 0 && g_Global.m_pHero != nullptr) {
    RefreshFactionSkills();
    m_bFactionFilled = 1;
  }
  if (CVLMClient_GUI_Base* bar = SkillChain().m_pBase) bar->FlashButton(15, -1);
}

int CVLMClient_GUI_Skill::OnKeyDown(DWORD key, long data) {
  // Escape is consumed only while the window is open; otherwise it goes on to the base dialog.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

void CVLMClient_GUI_Skill::StartDrag(BYTE c) {
  CVLMClient_GUI_SkillHelper& helper = SkillChain().m_SkillHelper;
  const DWORD dwSkill = helper.GetColumnSkillId(static_cast<DWORD>(c) + 1);
  const CVLMCommon_Table_Skill* row = SkillRow(dwSkill);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CRXGUI_ImageList* icon = GetSkillIcon(c);
  // Only a learned skill of type 1 can be dragged. A column for which the helper gives id 0 has no
  // row and stops here too.
  if (row == nullptr || hero == nullptr || icon == nullptr || !hero->HasSkill(dwSkill) || row->m_nSkillType != 1) return;
  // The source icon stays greyed during the drag; the next click in OnCommand sets it back to
  // frame 0.
  icon->SetFrame(1);
  g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(icon, 0);
  SkillChain().m_nPickSkill = c;
}

int CVLMClient_GUI_Skill::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Chain& chain = SkillChain();
  // A click first ends a drag of this window's skill.
  if (wEvent == 1101 && chain.m_nPickSkill != -1) {
    // A pick value outside 0 to 15 still ends the drag but has no icon here to restore. The click
    // is then handled as usual, so it can start a new drag at once.
    if (chain.m_nPickSkill >= 0 && chain.m_nPickSkill < msc_byColumns) SetFrame(static_cast<BYTE>(chain.m_nPickSkill), 0);
    chain.m_nPickSkill = -1;
    g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
  }
  if (wEvent < 1001 || wEvent > 1102) return 1;
  CVLMClient_GUI_SkillHelper& helper = chain.m_SkillHelper;
  if (wEvent == 1001 && wID >= msc_wColumn && wID < msc_wColumn + 50) {
    CRXGUI_Control* control = Query(wID);
    if (control == nullptr) return 1;
    // Control positions are relative to the window, so its own position is added for the tip.
    const int x = m_nX + control->m_nX, y = m_nY + control->m_nY, w = static_cast<int>(control->Width());
    if (chain.m_pToolTip != nullptr) {
      // Ids 300 to 310 map to helper keys 1 to 11. Ids from 311 map to guild skills from 0, so 315
      // is skill 4 and 316 shows no tip.
      if (wID <= 310) {
        chain.m_pToolTip->ShowSkillTip(helper.GetColumnSkillId(wID - 299u), x, y, w, 1);
      } else if (static_cast<DWORD>(wID - 311) < CVLMCommon_Table_FactionSkill::msc_dwSkills) {
        chain.m_pToolTip->ShowGuildSkillTip(static_cast<BYTE>(wID - 311), x, y, w);
      }
    }
    m_wTipControl = wID;
    return 1;
  }
  // Compared with the remembered control so that a late leave event from the previous column does
  // not hide the tip of the one just entered.
  if (wEvent == 1002 && wID == m_wTipControl && m_wTipControl != 0) {
    if (chain.m_pToolTip != nullptr) chain.m_pToolTip->Show(0);
    m_wTipControl = 0;
    return 1;
  }
  if (wEvent == 1101 && wID == 0) {
    Show(0);
    return 1;
  }
  if (wEvent == 1101 && wID >= msc_wUpgrade && wID < msc_wUpgrade + 50) {
    if (g_Global.m_PWD2.CheckLock() == 0) return 1;  // locked: the prompt opened
    if (!g_Global.CheckServerFeature(1)) return 1;
    // Upgrade ids split like the column ids: 250 to 260 give helper keys 1 to 11, and 261 to 265
    // give guild skills 0 to 4.
    if (wID <= 260) {
      const DWORD dwSkill = helper.GetColumnSkillId(wID - 249u);
      if (dwSkill != 0) g_Global.m_GUI_Mgr.MsgBoxInfo().ConfirmAction(10, static_cast<int>(dwSkill));
    } else if (static_cast<DWORD>(wID - 261) < CVLMCommon_Table_FactionSkill::msc_dwSkills) {
      g_Global.m_GUI_Mgr.MsgBoxInfo().ConfirmAction(92, wID - 261);
    }
    return 1;
  }
  // Event 1102 starts a drag only when none is running, so it does not replace the one in
  // progress.
  if ((wEvent == 1101 || (wEvent == 1102 && chain.m_nPickSkill == -1)) && wID >= msc_wColumn && wID < msc_wColumn + msc_byColumns) {
    StartDrag(static_cast<BYTE>(wID - msc_wColumn));
    return 1;
  }
  return 1;
}

void CVLMClient_GUI_Skill::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  for (auto& effect : m_ButtonEffects) effect->Draw(dt);
  for (auto& effect : m_ColumnEffects) effect->Draw(dt);
}

void CVLMClient_GUI_Skill::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  CVLMClient_GUI_SkillHelper& helper = SkillChain().m_SkillHelper;
  const auto eClass = ClassOf(hero);
  bool bStarted = false;
  for (DWORD k = 1; k <= msc_byColumns; ++k) {
    const BYTE c = static_cast<BYTE>(k - 1);
    CRXGUI_Button* button = GetUpgradeButton(c);
    // A hidden button is skipped, so one hidden below for a maxed skill stays hidden until its
    // column is filled again.
    if (button == nullptr || button->m_bShow == 0) continue;
    bool bPossible = false;
    const DWORD dwSkill = helper.GetColumnSkillId(k);
    if (dwSkill != 0) {
      const CVLMCommon_Table_Skill* row = SkillRow(dwSkill);
      // The next level of a skill is a separate id, built from the present id and level + 1. No id
      // or no learning row for it means that there is nothing further to learn.
      const DWORD dwNext = row != nullptr ? CVLMCommon_Skill::GetSkillTypeID(dwSkill, row->m_dwLevel + 1) : 0;
      const CVLMCommon_Table_SkillLearn* learn = dwNext != 0 ? CVLMCommon::m_TableSkillLearnMgr.HasSkill(eClass, dwNext) : nullptr;
      if (learn == nullptr) {
        // At its top level: nothing to upgrade.
        button->Show(0);
        m_ButtonEffects[c]->Stop();
        continue;
      }
      // Experience counts only at the exact level: for a skill of level 20, a level 20 hero needs
      // the row's experience, while a level 21 hero qualifies whatever his experience.
      bPossible = !hero->IsDead() && learn->m_dwClass == static_cast<DWORD>(eClass) &&
                  (learn->m_dwLevel < hero->GetLevel() || (learn->m_dwLevel == hero->GetLevel() && hero->GetExp() >= learn->m_dwExp));
    } else if (k >= 12) {
      // Keys 12 to 16 are guild skills 0 to 4. The refresh methods take the column from the
      // resource table instead, so the two agree only while skill i has row i + 12 there.
      const DWORD i = k - 12;
      const DWORD dwLevel = hero->m_YuanShen.GetFactionSkill(i);
      // Leaves before the lookup of level + 1, which would lie past the last row.
      if (dwLevel >= CVLMCommon_Table_FactionSkillMgr::msc_dwRows) {
        button->Show(0);
        button->Disable(1);
        m_ButtonEffects[c]->Stop();
        continue;
      }
      const CVLMCommon_Table_FactionSkill* cost = CVLMCommon::m_TableFactionSkillMgr.Query(dwLevel + 1);
      // Needs a cost row, a level still below the guild's cap and enough of hero attribute 1 for
      // this skill's entry in the next level's row.
      bPossible = cost != nullptr && dwLevel < hero->m_Guild.Get_Attr(i + 1) && hero->Get_Attr(1) >= cost->m_dwB[i];
    }
    if (!bPossible) {
      if (button->IsDisable() == 0) button->Disable(1);
      m_ButtonEffects[c]->Stop();
    } else {
      if (button->IsDisable() != 0) button->Disable(0);
      // Tested so that an effect already playing is not restarted every frame; bStarted therefore
      // marks just the frames in which one begins.
      if (button->m_bShow != 0 && m_ButtonEffects[c]->m_bPlaying == 0) {
        m_ButtonEffects[c]->Play(msc_nButtonEffect, button, 1, 0);
        bStarted = true;
      }
    }
  }
  // Placed after the loop so that several buttons becoming available in one frame raise a single
  // bubble.
  if (bStarted) {
    if (CVLMClient_GUI_PoPoDlg* bubble = SkillChain().m_pPoPoDlg) bubble->ShowBubble(15, vlm_plug_text::QueryText(4601));
  }
}
