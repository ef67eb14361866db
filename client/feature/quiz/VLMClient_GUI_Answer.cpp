/*
 * Runs one quiz question from display to answer. ShowQuestion fills the texts, puts the right
 * answer in its place and arms the countdown. Draw then hands the frame times to Tick, which
 * counts down, sends the selected position and calls ShowResult. The radios share m_dwSelected
 * through a pinned pointer, so a choice is read when time runs out and not when it is clicked.
 * InitAnswers must run before the first question to set up that link.
 */
#include "VLMClient_GUI_Answer.h"

#include <string>
#include <utility>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "VLMClient_FlyFontEffectMgr.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_YeYeShengGeQuestion.h"
#include "VLMClient_Msg_WindowNames.h"

namespace {

// Accepts null, for which dynamic_cast yields null, so SetText can pass on a failed lookup
// unchecked.
CRXGUI_Cooking* AnswerCookingOf(CRXGUI_Control* pControl) {
  if (auto* cooking = dynamic_cast<CRXGUI_Cooking*>(pControl)) return cooking;
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(pControl)) return &rich->m_Cooking;
  return nullptr;
}

std::wstring AnswerLeftBlock(const std::wstring& strText) {
  return L"<Root><div Algin = Left><char>" + vlm_markup::MarkupText(strText) + L"</char></div></Root>";
}

}  // namespace

// m_bAsked at 0 holds Tick back until ShowQuestion has armed a countdown.
CVLMClient_GUI_Answer::CVLMClient_GUI_Answer()
    : m_dwSelected(1),
      m_dwTag(0),
      m_dCountdown(0.0),
      m_dTimer(0.0),
      m_dwRightPos(0),
      m_dwLeft(0),
      m_bSent(1),
      m_bAsked(0) {}

CVLMClient_GUI_Answer::~CVLMClient_GUI_Answer() {}

// Searches by type as well as id, because a lookup by id alone could return radio 2 in place of
// the rules text.
CRXGUI_Control* CVLMClient_GUI_Answer::TextControl(WORD wID) {
  for (const auto& entry : m_mapControl) {
    CRXGUI_Control* control = entry.second;
    if (control != nullptr && control->m_wID == wID && AnswerCookingOf(control) != nullptr) return control;
  }
  return nullptr;
}

void CVLMClient_GUI_Answer::SetText(WORD wID, const std::wstring& strMarkup, bool bClip) {
  // Recorded before the lookup, so the map holds the markup even when the window has no such
  // control.
  m_mapMarkup[wID] = strMarkup;
  CRXGUI_Control* control = TextControl(wID);
  CRXGUI_Cooking* cooking = AnswerCookingOf(control);
  if (cooking == nullptr) return;
  cooking->SetXML(strMarkup.c_str(), 0, bClip ? 1 : 0, 0);
  if (bClip) cooking->SetClip(0, 0, 512, 512);
}

void CVLMClient_GUI_Answer::ShowControl(WORD wID, bool bShow) {
  // Every control of the id (radio 2 and the rules text 2 alike are shown only by id here
  // for the answers and their texts, ids that no other control shares).
  if (CRXGUI_Control* control = Query(wID)) control->Show(bShow ? 1 : 0);
}

void CVLMClient_GUI_Answer::SetDigit(WORD wID, BYTE byDigit) {
  m_mapDigits[wID] = byDigit;
  auto* image = dynamic_cast<CRXGUI_Image*>(Query(wID));
  const std::vector<RECT>& glyphs = g_Global.m_FlyFontMgr[0].m_Glyphs;
  // The digits start at glyph 12 of the first font, so 7 takes glyph 19. A glyph list that is too
  // short leaves the image as it was.
  if (image == nullptr || 12u + byDigit >= glyphs.size()) return;
  RECT rc = glyphs[12u + byDigit];
  image->SetSub(&rc, 1);
}

void CVLMClient_GUI_Answer::InitRules() { SetText(2, vlm_plug_text::QueryText(6200), false); }

void CVLMClient_GUI_Answer::InitAnswers() {
  for (WORD id = 1; id <= 4; ++id) {
    for (const auto& entry : m_mapControl) {
      auto* radio = dynamic_cast<CRXGUI_RadioButton*>(entry.second);
      // The radios get the address of a member, so the window must not move in memory while they
      // exist.
      if (radio != nullptr && radio->m_wID == id) radio->SetPin(&m_dwSelected);
    }
  }
  m_dwSelected = 1;
  if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(1))) radio->Check(1);
}

DWORD CVLMClient_GUI_Answer::RightPosition(DWORD dwQuestionID, DWORD dwTag) {
  // Reseeds the shared generator, so later draws from m_Random continue from this seed. The sum
  // wraps at 32 bits.
  CVLMCommon::m_Random.Seed(static_cast<unsigned long>(static_cast<DWORD>(dwQuestionID + dwTag)));
  return static_cast<DWORD>(CVLMCommon::m_Random.Die(1, 4) - 1);
}

void CVLMClient_GUI_Answer::ShowQuestion(DWORD dwQuestionID, DWORD dwTag, BYTE byNumber) {
  const CVLMCommon_Table_YeYeShengGeQuestion* row = CVLMCommon::m_YeYeShengGeQuestionMgr.Query(dwQuestionID);
  if (row == nullptr) return;
  for (WORD id = 1; id <= 8; ++id) ShowControl(id, true);
  ShowControl(12, false);
  m_dwTag = dwTag;
  SetText(0, AnswerLeftBlock(row->m_wstrQuestion), true);
  ShowControl(0, true);
  m_dwRightPos = RightPosition(dwQuestionID, dwTag);
  m_vecAnswers.assign(row->m_wstrOptions, row->m_wstrOptions + 4);
  m_Shuffle.ShuffleFour(m_vecAnswers);
  for (DWORD i = 0; i < m_vecAnswers.size(); ++i) {
    // Option 0 of the table row is the right answer. With m_dwRightPos 2 and the shuffle leaving
    // it at index 0, entries 0 and 2 trade places.
    if (m_vecAnswers[i] == row->m_wstrOptions[0]) {
      std::swap(m_vecAnswers[i], m_vecAnswers[m_dwRightPos]);
      break;
    }
  }
  for (WORD l = 0; l < 4; ++l) SetText(static_cast<WORD>(5 + l), AnswerLeftBlock(m_vecAnswers[l]), true);
  // A number past the last question leaves none (the count never wraps).
  m_dwLeft = byNumber < msc_dwQuestions ? msc_dwQuestions - byNumber : 0;
  SetText(11, vlm_plug_text::FormatText(21300, {std::to_wstring(m_dwLeft)}), true);
  m_dCountdown = static_cast<double>(msc_dwCountdown);
  m_dTimer = 0.0;
  m_bSent = 0;
  m_bAsked = 1;
  SetCountdown(msc_dwCountdown);
  Show(1);
}

// Ten seconds show as 1 and 0 in images 21 and 22; nine shows in image 20 alone.
void CVLMClient_GUI_Answer::SetCountdown(DWORD dwSeconds) {
  const bool bTwo = dwSeconds / 10 > 0;
  ShowControl(20, !bTwo);
  ShowControl(21, bTwo);
  ShowControl(22, bTwo);
  if (bTwo) {
    SetDigit(21, static_cast<BYTE>((dwSeconds / 10) % 10));
    SetDigit(22, static_cast<BYTE>(dwSeconds % 10));
  } else {
    SetDigit(20, static_cast<BYTE>(dwSeconds % 10));
  }
}

void CVLMClient_GUI_Answer::ShowResult() {
  for (WORD id = 0; id <= 8; ++id) ShowControl(id, false);
  // The selection counts from 1 and the right position from 0, so radio 3 is right when
  // m_dwRightPos is 2.
  SetText(12, vlm_plug_text::QueryText(m_dwSelected == m_dwRightPos + 1 ? 21301 : 21302), true);
  ShowControl(12, true);
  if (m_dwLeft == 0) Show(0);
}

void CVLMClient_GUI_Answer::Tick(double dt) {
  if (m_bAsked == 0) return;
  if (m_dCountdown > 0.0) {
    m_dTimer += dt;
    // A frame takes off one second at most, however long it lasted. Reaching zero still returns
    // below, so the answer goes out on the next frame.
    if (m_dTimer > 1.0) {
      m_dCountdown -= 1.0;
      if (m_dCountdown < 0.0) m_dCountdown = 0.0;
      SetCountdown(static_cast<DWORD>(m_dCountdown));
      m_dTimer = 0.0;
    }
    return;
  }
  if (m_bSent != 0) return;
  m_bSent = 1;
  CVLMCommon_Msg_C2G_QuizAnswer msg;
  msg.Fill(m_dwSelected - 1, m_dwTag);
  g_Global.Send(&msg);
  ShowResult();
}

int CVLMClient_GUI_Answer::OnKeyDown(DWORD key, long data) { return CRXGUI_Dialog::OnKeyDown(key, data); }

int CVLMClient_GUI_Answer::OnCommand(DWORD, long) { return 1; }

void CVLMClient_GUI_Answer::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow != 0) Tick(dt);
}
