/*
 * Decides which title the window shows and builds its texts. QueueTitle and ShowNext lead to
 * ShowTitle, which records the id in m_Current, fills the texts through TitleText and BonusText,
 * then shows the window. Title and condition start from the client table's row, the numeric
 * bonuses from the common table, so an id such as 200 in the tests can have a title but no bonus
 * lines. m_Current also decides what the wear button sends, so it has to follow what is on screen.
 */
#include "VLMClient_GUI_NewTitle.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_Table_Boards.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ChengJiu.h"

namespace {

constexpr const wchar_t* kNameFrame =
    L"<Root><div Algin = Left Color = %s><char Stroke = ff221f0d>%s</char></div></Root>";
constexpr const wchar_t* kBonusFrame = L"<Root><div Algin = Left Stroke = ff221f0d>%s</div></Root>";
// Indexed by attribute type, 0 to 6, so the order of the lines must match the type numbers in the
// table.
constexpr const wchar_t* kAttrLines[CVLMCommon_Table_ChengJiu::msc_dwAttrTypeMax] = {
    L"<char>生命上限 +%d</char><br Gap = 0/>", L"<char>攻击 +%d</char><br Gap = 0/>",
    L"<char>物防 +%d</char><br Gap = 0/>",     L"<char>魔防 +%d</char><br Gap = 0/>",
    L"<char>命中 +%d</char><br Gap = 0/>",     L"<char>闪避 +%d</char><br Gap = 0/>",
    L"<char>暴击 +%d</char><br Gap = 0/>"};

// A rich control keeps its text in a member, so the pointer belongs to the control. A null or
// other control gives nullptr, and ShowTitle then skips that text.
CRXGUI_Cooking* CookingOf(CRXGUI_Control* pControl) {
  if (auto* cooking = dynamic_cast<CRXGUI_Cooking*>(pControl)) return cooking;
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(pControl)) return &rich->m_Cooking;
  return nullptr;
}

const CVLMClient_Table_ChengJiu* ClientRow(BYTE byID) { return g_Global.m_TableChengJiuMgr.Query(byID); }

std::wstring Numbered(const wchar_t* pszFormat, uint32_t dwValue) { return (CVLMClient_TextFormat(pszFormat) % dwValue).Str(); }

}  // namespace

void CVLMClient_GUI_NewTitle::QueueTitle(BYTE byID) {
  if (ClientRow(byID) == nullptr) return;
  if (m_bShow == 0) {
    if (m_Queue.empty()) {
      ShowTitle(byID);
      return;
    }
    // The window can be hidden while ids still wait: with 6 queued and 7 arriving, 6 is shown and
    // 7 takes its place in the queue.
    const BYTE byOldest = m_Queue.front();
    m_Queue.pop_front();
    ShowTitle(byOldest);
  }
  m_Queue.push_back(byID);
}

void CVLMClient_GUI_NewTitle::ShowNext() {
  // Stays at this value when the queue is empty, so a late click on button 1 sends nothing;
  // otherwise ShowTitle overwrites it.
  m_Current = msc_byMovedOn;
  if (m_Queue.empty()) {
    Show(0);
    return;
  }
  const BYTE byOldest = m_Queue.front();
  m_Queue.pop_front();
  ShowTitle(byOldest);
}

std::wstring CVLMClient_GUI_NewTitle::TitleText(BYTE byID) {
  const CVLMClient_Table_ChengJiu* row = ClientRow(byID);
  if (row == nullptr) return std::wstring();
  const std::wstring strTitle = vlm_markup::MarkupText(row->m_wstrTitle);
  if (byID != msc_byMasterTitle && byID != msc_byCoupleTitle) return strTitle;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const std::wstring strName =
      hero == nullptr ? std::wstring() : byID == msc_byMasterTitle ? hero->m_strMasterName : hero->m_strSpouseName;
  // The name is escaped before it goes into the markup, so a name like "<b>" shows as text and
  // adds no tag.
  return CVLMClient_TextFormat::Fill(strTitle, vlm_markup::MarkupText(strName));
}

std::wstring CVLMClient_GUI_NewTitle::BonusText(BYTE byID) {
  // Tested ahead of the range check, so this title gets its fixed text whatever the table's count
  // is.
  if (byID == msc_byPlainBonus) return vlm_plug_text::QueryText(4199);
  // The common table holds kinds below its count only.
  if (byID >= CVLMCommon_Table_ChengJiuMgr::msc_dwCount) return std::wstring();
  const CVLMCommon_Table_ChengJiu* row = CVLMCommon::m_ChengJiuMgr.Query(byID);
  std::wstring text = Numbered(L"<char>声望：%d</char><br Gap = 0/>", CVLMCommon::m_ChengJiuMgr.QueryValueByChengJiu(byID));
  text += Numbered(L"<char>综合评分：%d</char><br Gap = 0/>", row->m_dwScore);
  for (uint32_t i = 0; i < CVLMCommon_Table_ChengJiu::msc_dwAttrMax; ++i) {
    const uint8_t byType = row->m_byAttrTypes[i];
    // The type check also keeps the index inside kAttrLines: type 1 with value 4 gives an attack
    // line of +4, type 7 is skipped.
    if (row->m_dwAttrValues[i] == 0 || byType >= CVLMCommon_Table_ChengJiu::msc_dwAttrTypeMax) continue;
    text += Numbered(kAttrLines[byType], row->m_dwAttrValues[i]);
  }
  return text;
}

void CVLMClient_GUI_NewTitle::ShowTitle(BYTE byID) {
  m_Current = byID;
  const CVLMClient_Table_ChengJiu* row = ClientRow(byID);
  if (row == nullptr) return;
  auto set = [this](WORD wID, const std::wstring& strMarkup) {
    if (CRXGUI_Cooking* text = CookingOf(Query(wID))) {
      text->SetXML(strMarkup.c_str(), 0, 0, 0);
      text->SetClip(0, 0, 512, 512);
    }
  };
  set(3, (CVLMClient_TextFormat(kNameFrame) % std::wstring(L"ff339833") % TitleText(byID)).Str());
  set(4, (CVLMClient_TextFormat(kNameFrame) % std::wstring(L"ff339833") % vlm_markup::MarkupText(row->m_wstrCondition)).Str());
  set(6, CVLMClient_TextFormat::Fill(kBonusFrame, BonusText(byID)));
  Show(1);
}

int CVLMClient_GUI_NewTitle::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    ShowNext();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_NewTitle::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  if (wEvent != 1101) return 1;
  // Wearing: the shown title only (not after the window moved on).
  if (wID == 1 && m_Current != msc_byMovedOn) vlm_request::Send<CVLMCommon_Msg_C2G_SetTitle>(vlm_request::R_NONE, m_Current);
  // Must come after the send, because it replaces m_Current.
  ShowNext();
  return 1;
}

void CVLMClient_GUI_NewTitle::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
}
