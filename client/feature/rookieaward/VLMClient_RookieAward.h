#pragma once
// The hero's newcomer goals (a member of the hero, built and destroyed with it): thirteen
// goals 0-12, each with an award in the newcomer award table. The player record keeps two
// bit sets of them: set 0 the goals reached, set 1 the awards taken. Once a second the
// hero's step checks the goals, records newly reached ones in set 0 (nothing is sent), lets
// the novice award window refresh the claimable entries, and shows the award bar's newcomer
// icon (50), glowing while an award waits. Window thread only.
#include <windows.h>

class CVLMClient_RookieAward {
public:
  static constexpr BYTE msc_byGoals = 13;
  static constexpr BYTE msc_byReached = 0;  // bit set of the goals reached
  static constexpr BYTE msc_byTaken = 1;    // bit set of the awards taken
  enum E_State : BYTE { STATE_NOT_YET = 0, STATE_CLAIMABLE = 1, STATE_TAKEN = 2 };

  CVLMClient_RookieAward() : m_dStep(0.0) {}
  virtual ~CVLMClient_RookieAward() {}

  // Every worn slot except 0, 2, 12, 13 and 14 carries an enhancement level of at least
  // dwLevel, as last set on the hero's model.
  bool AllEquipEnhancedTo(DWORD dwLevel) const;
  // 2 taken, 1 reached (recorded in set 0 the first time its condition holds), 0 not yet;
  // goals above 12 are 0.
  BYTE GetGoalState(BYTE byGoal) const;
  // The novice award window's name for the same state.
  BYTE GetAwardState(BYTE byGoal) const { return GetGoalState(byGoal); }
  // Every frame from the hero: the goals checked once the step clock passes a second.
  void Process(double dt);
  // Whether the goal's condition holds now (11 and 12 never).
  static bool GoalReached(BYTE byGoal);

  double m_dStep;  // seconds since the last check
};
