/*
 * Drives the quiz window as a small state machine kept in the hero's quiz state. A question
 * message sets the question-effect state; Process calls Step, which moves on through the answer
 * effect, the typing and the answers to waiting. Draw puts the two effects over the dialog. The
 * plays in the scene belong to a global registry that may free them by itself, so the window keeps
 * each pointer with its serial and checks both before deleting.
 */
#include "VLMClient_GUI_YYSG.h"

#include <d3dx9math.h>

#include <string>

#include "RXGUI_Cooking.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Skill_Play.h"
#include "VLMClient_Skill_PlayParam.h"
#include "VLMClient_YYSG.h"

namespace {

constexpr float kZoneX[4] = {19.5f, 26.5f, 33.5f, 40.5f};
constexpr float kZoneZ = 38.9f;

// A text control is either a cooking itself or a rich control that holds one; for other kinds and
// for null the result is null, and SetLine then sets no text.
CRXGUI_Cooking* QuizCookingOf(CRXGUI_Control* pControl) {
  if (auto* cooking = dynamic_cast<CRXGUI_Cooking*>(pControl)) return cooking;
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(pControl)) return &rich->m_Cooking;
  return nullptr;
}

// A kind-2 play of the id at answer zone 1-4 of the quiz scene, with its serial (0, null
// when it cannot be made).
CVLMClient_Skill_Play* QuizZonePlay(DWORD dwPlayID, BYTE byZone) {
  // byZone indexes kZoneX without a check, so callers must pass 1-4: CreateScenePlays loops over
  // that range and PlaceMarker tests it. Zone 3 stands at x 33.5, z 38.9.
  CVLMClient_Skill_PlayParam param;
  param.dwKind = CVLMClient_Skill_PlayParam::KIND_ITEM;
  param.dwID = dwPlayID;
  param.dwCasterTypeID = 0;
  param.dwCasterID = 0;
  param.vTargetPos = D3DXVECTOR3(kZoneX[byZone - 1], 0.0f, kZoneZ);
  return g_Global.NewSkillPlay(param);
}

// An effect that does not play (no row, or its count ran out) counts as finished, so that a
// missing question effect never holds the question back.
bool QuizEffectDone(const CVLMClient_GUIEffect& effect) { return effect.m_bPlaying == 0 || effect.IsFinished() != 0; }

// Frees a play this window started: one the registry freed already (it ran out, or a map
// change dropped it), or whose place a later play took, is left alone.
void QuizDeletePlay(CVLMClient_Skill_Play* pPlay, DWORD dwSerial) {
  // The registry is asked before m_dwSerial is read, because the pointer may already be stale.
  if (pPlay != nullptr && g_Global.IsSkillPlay(pPlay) && pPlay->m_dwSerial == dwSerial) g_Global.DeleteSkillPlay(pPlay);
}

DWORD QuizSerialOf(const CVLMClient_Skill_Play* pPlay) { return pPlay != nullptr ? pPlay->m_dwSerial : 0; }

}  // namespace

// Before C++17 a static constexpr array that is indexed at run time needs this definition outside
// the class to link.
constexpr DWORD CVLMClient_GUI_YYSG::msc_dwZonePlays[4];

CVLMClient_GUI_YYSG::CVLMClient_GUI_YYSG()
    : m_dPartTick(0.0),
      m_dwTyped(0),
      m_pQuestionEffect(new CVLMClient_GUIEffect()),
      m_pAnswerEffect(new CVLMClient_GUIEffect()),
      m_pMarkerPlay(nullptr),
      m_dwMarkerSerial(0),
      m_bZonesMade(0),
      m_byMarkerZone(0) {}

// The registry, not the window, holds the plays, so they would stay in the scene if they were not
// removed here.
CVLMClient_GUI_YYSG::~CVLMClient_GUI_YYSG() { RemoveScenePlays(); }

CVLMClient_YYSG* CVLMClient_GUI_YYSG::State() {
  return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_YYSG : nullptr;
}

void CVLMClient_GUI_YYSG::Open() {
  Show(1);
  CreateScenePlays();
}

void CVLMClient_GUI_YYSG::Close() {
  ResetText();
  Show(0);
  RemoveScenePlays();
  if (CVLMClient_YYSG* state = State()) state->m_dwState = CVLMClient_YYSG::STATE_IDLE;
}

void CVLMClient_GUI_YYSG::CreateScenePlays() {
  // The flag, not the vector, decides: a zone whose play could not be made is not tried again
  // until RemoveScenePlays clears it.
  if (m_bZonesMade != 0) return;
  m_bZonesMade = 1;
  for (BYTE zone = 1; zone <= 4; ++zone) {
    CVLMClient_Skill_Play* play = QuizZonePlay(msc_dwZonePlays[zone - 1], zone);
    m_vecZonePlays.push_back(play);
    m_vecZoneSerials.push_back(QuizSerialOf(play));
  }
}

void CVLMClient_GUI_YYSG::RemoveScenePlays() {
  // CreateScenePlays pushes to both vectors together, so index i pairs a play with its serial.
  for (size_t i = 0; i < m_vecZonePlays.size() && i < m_vecZoneSerials.size(); ++i)
    QuizDeletePlay(m_vecZonePlays[i], m_vecZoneSerials[i]);
  m_vecZonePlays.clear();
  m_vecZoneSerials.clear();
  m_bZonesMade = 0;
  if (m_pAnswerEffect) m_pAnswerEffect->Stop();
  QuizDeletePlay(m_pMarkerPlay, m_dwMarkerSerial);
  m_pMarkerPlay = nullptr;
  m_dwMarkerSerial = 0;
  m_byMarkerZone = 0;
}

void CVLMClient_GUI_YYSG::PlaceMarker(BYTE byZone) {
  // A zone out of range leaves the present marker standing, since the test comes before the
  // delete.
  if (byZone < 1 || byZone > 4) return;
  QuizDeletePlay(m_pMarkerPlay, m_dwMarkerSerial);
  m_pMarkerPlay = QuizZonePlay(msc_dwMarkerPlay, byZone);
  m_dwMarkerSerial = QuizSerialOf(m_pMarkerPlay);
  m_byMarkerZone = byZone;
}

void CVLMClient_GUI_YYSG::ResetText() {
  for (WORD id = 0; id <= 2; ++id) {
    if (CRXGUI_Control* control = Query(id)) control->Release();
    m_mapMarkup.erase(id);
  }
  m_dwTyped = 0;
}

void CVLMClient_GUI_YYSG::SetLine(const std::wstring& strText, WORD wControl) {
  const std::wstring markup = L"<Root><div Algin = Center><char Color = ffffffff Stroke = ff221f0d>" +
                              vlm_markup::MarkupText(strText) + L"</char></div></Root>";
  // Recorded before the control is looked up, so the map holds the markup even when the window
  // lacks the control.
  m_mapMarkup[wControl] = markup;
  CRXGUI_Control* control = Query(wControl);
  if (control == nullptr) return;
  if (CRXGUI_Cooking* cooking = QuizCookingOf(control)) {
    cooking->SetXML(markup.c_str(), 0, 1, 0);
    cooking->SetClip(0, 0, 800, 35);
  }
  control->Show(1);
}

void CVLMClient_GUI_YYSG::PlayQuestionEffect() {
  CRXGUI_Control* anchor = Query(3);
  // The cast keeps the subtraction signed: on a screen 768 high y becomes 650 - 768 = -118.
  if (anchor != nullptr) anchor->SetPos(anchor->m_nX, 650 - static_cast<int>(g_Global.m_GUI_Mgr.m_nScreenHeight));
  m_pQuestionEffect->Play(msc_nQuestionEffect, anchor, 1, 1);
}

void CVLMClient_GUI_YYSG::PlayAnswerEffect() {
  CRXGUI_Control* anchor = Query(2);
  if (anchor != nullptr) anchor->SetPos(anchor->m_nX, 550 - static_cast<int>(g_Global.m_GUI_Mgr.m_nScreenHeight));
  m_pAnswerEffect->Play(msc_nAnswerEffect, anchor, 1, 1);
}

void CVLMClient_GUI_YYSG::Show(int show) { CRXGUI_Dialog::Show(show); }

void CVLMClient_GUI_YYSG::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  m_pQuestionEffect->Draw(dt);
  m_pAnswerEffect->Draw(dt);
}

void CVLMClient_GUI_YYSG::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  Step(dt);
}

void CVLMClient_GUI_YYSG::Step(double dt) {
  CVLMClient_YYSG* state = State();
  if (state == nullptr) return;
  switch (state->m_dwState) {
    case CVLMClient_YYSG::STATE_QUESTION_EFFECT:
      if (QuizEffectDone(*m_pQuestionEffect)) state->m_dwState = CVLMClient_YYSG::STATE_ANSWER_EFFECT;
      break;
    case CVLMClient_YYSG::STATE_ANSWER_EFFECT:
      PlayAnswerEffect();
      state->m_dwState = CVLMClient_YYSG::STATE_TYPING;
      break;
    case CVLMClient_YYSG::STATE_TYPING:
      m_dPartTick += dt;
      // The tick restarts at zero and drops the remainder, so a call types one character at the
      // most: with frames of 0.06 s one appears every 0.12 s.
      if (m_dPartTick > msc_dTypeSeconds) {
        m_dPartTick = 0.0;
        ++m_dwTyped;
      }
      // The test is strictly greater, so the whole question is shown for one more tick before the
      // answers. A question of 3 characters is set with lengths 0 to 3, and a count of 4 brings
      // the answers.
      if (m_dwTyped > state->m_wstrQuestion.size()) {
        m_dwTyped = 0;
        SetLine(state->m_wstrAnswers, 1);
        state->m_dwState = CVLMClient_YYSG::STATE_ANSWERS;
      } else {
        SetLine(state->m_wstrQuestion.substr(0, m_dwTyped), 0);
      }
      break;
    case CVLMClient_YYSG::STATE_ANSWERS:
      // Without a played answer effect the answers stay until the next question.
      if (m_pAnswerEffect->IsFinished() != 0) {
        ResetText();
        state->m_dwState = CVLMClient_YYSG::STATE_WAIT;
      }
      break;
    default: break;
  }
}
