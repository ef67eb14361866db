#pragma once
// The quiz stage window (7500, "gui/script/YYSG.lua"): while the hero takes part in quiz
// activity 24 or 42, the four answer zones are marked in the scene; each question comes with
// two GUI effects (190 on control 3, then 191 on control 2), is typed out a character every
// 0.1 s and followed by its four numbered answers; the server's answer puts a marker on the
// right zone. The host's words are a line of the window. No buttons: the quiz plug drives it
// through the hero's quiz state (VLMClient_YYSG.h), whose state is the presentation state
// stepped here. Window thread only.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CVLMClient_GUIEffect;
class CVLMClient_Skill_Play;
class CVLMClient_YYSG;

class CVLMClient_GUI_YYSG : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwZonePlays[4] = {50001, 50002, 50003, 50004};
  static constexpr DWORD msc_dwMarkerPlay = 50005;
  static constexpr int msc_nQuestionEffect = 190;
  static constexpr int msc_nAnswerEffect = 191;
  static constexpr double msc_dTypeSeconds = 0.1;

  CVLMClient_GUI_YYSG();
  ~CVLMClient_GUI_YYSG() override;

  int IsShow() const { return m_bShow; }
  // Shows the window and marks the zones (the activity record of 24 or 42 arrived).
  void Open();
  // Texts reset, hidden, scene plays removed, presentation state 0.
  void Close();
  void CreateScenePlays();
  void RemoveScenePlays();
  // Zones 1-4; others ignored. One marker at a time.
  void PlaceMarker(BYTE byZone);
  // Releases controls 0, 1 and 2; nothing typed.
  void ResetText();
  // The text (shown literally) centred in white on control 0 or 1, clipped to 800 x 35.
  void SetLine(const std::wstring& strText, WORD wControl);
  void PlayQuestionEffect();
  void PlayAnswerEffect();

  void Show(int show) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  void Process(double dt) override;

  // The presentation step by the hero's quiz state.
  void Step(double dt);

  double m_dPartTick;
  DWORD m_dwTyped;
  std::unique_ptr<CVLMClient_GUIEffect> m_pQuestionEffect;
  std::unique_ptr<CVLMClient_GUIEffect> m_pAnswerEffect;
  // The plays with the serials they had when made (a freed play's place may be taken).
  std::vector<CVLMClient_Skill_Play*> m_vecZonePlays;
  std::vector<DWORD> m_vecZoneSerials;
  CVLMClient_Skill_Play* m_pMarkerPlay;
  DWORD m_dwMarkerSerial;
  // Zones asked for while the window lived (the plays of zones whose play could not be
  // made stay null here); the zone of the marker (0 without one).
  int m_bZonesMade;
  BYTE m_byMarkerZone;
  // The last markup each text control was given ("" after a reset).
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  CVLMClient_YYSG* State();
};
