#pragma once
// The base of the two small award windows whose daily goals come from their scripts and
// whose progress comes from the server (the challenge award and the escort token): the goal
// records the script appends, the goal places (icon 100 + i, text 200 + i, done mark
// 300 + i), the help text and the rebuild from a progress map. Each window gives its own
// places, progress map, usage key, help text and claim. Window thread only.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_GoalAward : public CRXGUI_Dialog {
public:
  struct CGoal {
    int key = 0;          // the progress key
    int needed = 0;       // the progress that completes the goal
    int textId = 0;       // the client text shown, with %d progress and %d needed
    std::string iconFile;
    int iconFrame = 0;
  };

  CVLMClient_GUI_GoalAward(DWORD dwPlaces, DWORD dwHelpText, WORD wHelpID, DWORD dwHelpWidth)
      : m_dwPlaces(dwPlaces), m_dwHelpText(dwHelpText), m_wHelpID(wHelpID), m_dwHelpWidth(dwHelpWidth) {}
  ~CVLMClient_GUI_GoalAward() override {}

  int IsShow() const { return m_bShow; }
  // One goal appended (the script's setter), in the order of the calls; never cleared.
  void AddGoal(const CGoal& goal) { m_vecGoals.push_back(goal); }
  // The goal places from the list and the progress map: places past the list emptied; a
  // goal's icon re-made from its file, its text with min(progress, needed) and needed, its
  // mark shown once progress reaches needed.
  virtual void Refresh();
  // Every goal's progress has reached its needed value (an empty list counts as done).
  virtual bool IsAllDone();
  // The help text into its rich text.
  void SetHelpText();
  // The set-up the in-game chain runs after the script: the help text.
  void InitControls() { SetHelpText(); }

  int OnKeyDown(DWORD key, long data) override;

  std::vector<CGoal> m_vecGoals;
  // The last markup laid into each text control (kept to be checked).
  std::map<WORD, std::wstring> m_mapMarkup;

protected:
  // The progress map the goals read.
  virtual std::map<DWORD, DWORD>& Progress() = 0;
  // Today's award taken (the hero's usage of the window's key is not 0).
  static bool Taken(BYTE byUsageKey);
  // A client text in the rolling notice, in its row's kind, copied to chat.
  static void Notice(DWORD dwTextID);

  DWORD m_dwPlaces;
  DWORD m_dwHelpText;
  WORD m_wHelpID;
  DWORD m_dwHelpWidth;
};
