#pragma once
// The hero's stage challenge (a member of the hero, built and destroyed with it): a die moves
// the hero's walker over a ring of 20 squares in laps, each square gives a stage quest, and
// the quest is finished by completing it or with a configured item. The course plug
// (VLMClient_PlugChuangGuan.h) brings the one state message G2C 410; the board window
// (VLMClient_GUI_ChuangGuan.h) animates the roll and asks for the next one (C2G 349, once
// per arrival). Window thread only.
#include <windows.h>

class CVLMClient_ChuangGuan {
public:
  static constexpr BYTE msc_bySquares = 20;

  CVLMClient_ChuangGuan() {}
  virtual ~CVLMClient_ChuangGuan() {}

  // The day's attempts by VIP level (the settings hold levels 0-5; higher levels use 5)
  // minus the attempts used; 0 when more were used than allowed.
  DWORD GetTriesLeft() const;
  // A roll may start: the item lock open, no stage quest pending (10200), tries left (10201).
  int CanStart() const;
  // C2G 349 (header only): the walker has arrived, the next state is asked for.
  void SendRoll() const;
  // Finishes the tracked stage quest: a completed quest hands in (C2G 425, 255, 1), else with
  // bUseItem the finishing item (C2G 425, 0) or its quick purchase.
  int FinishStage(bool bUseItem);
  void SetTask(DWORD dwQuest);
  void ClearTask(DWORD dwQuest);
  void RefreshTask(DWORD dwQuest);
  // A new course: attempts 0, lap 1, square 1.
  void StartCourse();
  // G2C 410.
  void OnState(BYTE byAttempts, BYTE byStage, BYTE byPosition, BYTE byDie, BYTE byStatus, DWORD dwValue);

  signed char m_cAttempts = 0;
  BYTE m_byStage = 0;
  BYTE m_byPosition = 0;
  BYTE m_byDie = 0;
  BYTE m_byStatus = 0;
  DWORD m_dwValue = 0;
  DWORD m_dwTask = 0;
};
