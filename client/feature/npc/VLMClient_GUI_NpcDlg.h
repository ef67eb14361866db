#pragma once
// The NPC dialog (1600, and the award bar's page 1610): a header with the NPC's name (1002),
// the page (rich text 1004, whose embedded controls are the option buttons and the reward
// slots), the accept (1005), hand-in (1006), back (1009) and activity refresh (1012) buttons
// and two close buttons (1000, 1011).
//
// The game object fills it from G2C 204 (Clear, SetNpc, ShowText) and 701 (AddOption, buttons
// from 1013); the quest plug shows quest pages (G2C 364, ShowTask) and step talks (G2C 647,
// ShowStepTalk). A click on an option line is handled here (a window, a request, a box) or
// goes to the server as a talk choice (C2G 352), which answers with the next page. The window
// closes itself when its NPC is gone or farther from the hero than the talk distance.
//
// Texts from the server or the tables enter the page's markup escaped. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_TaskMgr.h"

class CRXGUI_Cooking;

class CVLMClient_GUI_NpcDlg : public CRXGUI_Dialog {
public:
  static constexpr WORD C_CLOSE = 1000, C_HEADER = 1002, C_PAGE = 1004, C_ACCEPT = 1005, C_HANDIN = 1006,
                        C_BACK = 1009, C_CLOSE2 = 1011, C_REFRESH = 1012, C_FIRST_OPTION = 1013;
  // The item a refresh of the activity's quest spends when no free refresh is left.
  static constexpr DWORD msc_dwRefreshItem = 605002;
  // The quest scrolls a guide item's quest page counts in its hint.
  static constexpr DWORD msc_dwQuestScrolls[2] = {323001, 323002};

  struct NpcOption {
    DWORD dwOptionID = 0;
    BYTE byKind = 0;
    // The line's text (the clipboard line of kind 15 copies it).
    std::wstring strText;
    WORD wButtonID = 0;
  };
  struct CReward {
    DWORD dwRewardID = 0;  // 0-3 money of that currency, 4 experience, 30 contribution, 31 construction, else an item
    DWORD dwFlag = 0;
  };

  CVLMClient_GUI_NpcDlg();
  ~CVLMClient_GUI_NpcDlg() override {}

  int IsShow() const { return m_bShow; }
  // The button captions; the chain calls it once the script built the window.
  void InitControls();

  // Empties the header, the page, the options and the amounts; hides the quest buttons; no NPC.
  void Clear();
  // The activity refresh button (1012): disabled while a refresh is on its way, enabled again
  // by the activity's answer.
  void EnableRefresh(int bEnable);
  // The NPC the window talks for, its name in the header.
  void SetNpc(DWORD dwNpcID);
  // The NPC's words as the page (plain text, "%t" the hero's name); shows the window.
  void ShowText(const std::wstring& strText);
  // An option line: its icon by kind, its button on the page.
  void AddOption(DWORD dwOptionID, const std::wstring& strText, WORD wButtonID, BYTE byKind);
  // The option lines again (the back button).
  void ShowOptionPage();
  // G2C 647: a collect step opens the needed-item window, any other shows the step's talk.
  void ShowStepTalk(DWORD dwQuest, BYTE byStep);
  // G2C 364: the quest page of the word (bits 0-28 quest, 29-30 page mode, 31 no buttons).
  void ShowTask(DWORD dwWord, BYTE byStep, DWORD dwObject, DWORD dwExp, DWORD dwMoney);
  // C2G 322 with the chosen optional reward (255 without optional rewards); refused with
  // text 2001 while one must be chosen.
  void SubmitTask();
  // The flag of the first reward slot of the reward id; 0 when none.
  DWORD GetRewardFlag(DWORD dwRewardID) const;
  // The coloured name of an activity quest level 1-5 (empty for another).
  static std::wstring GetActivityLevelText(BYTE byLevel, bool bIndent);
  // The option line's icon markup around the text (the text unchanged without an icon); the
  // guide trigger of the line when bTrigger.
  std::wstring OptionLine(DWORD dwOptionID, const std::wstring& strText, BYTE byKind, bool bTrigger);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // ---- state ----
  std::map<WORD, NpcOption> m_Options;
  std::wstring m_strOptionXML;
  DWORD m_dwNpcID = 0;
  DWORD m_dwOptionID = 0;
  BYTE m_byPageMode = 0;
  DWORD m_dwPageObject = 0;
  DWORD m_bHasChoice = 0;
  WORD m_wFirstChoice = 0;
  // The optional reward the player picked (the radios' pin); msc_dwNoChoice = none.
  static constexpr DWORD msc_dwNoChoice = 0xFFFFFFFFu;
  DWORD m_dwChosenSlot = msc_dwNoChoice;
  std::map<WORD, CReward> m_Rewards;
  DWORD m_dwExp = 0, m_dwMoney = 0, m_dwContribution = 0, m_dwConstruction = 0;
  WORD m_wHovered = 0;
  // The award of the quest page shown.
  CVLMClient_TaskMgr::CTaskAward m_Award;
  // The last page's plain text (the NPC's words as given to ShowText).
  std::wstring m_strText;

private:
  CRXGUI_Cooking* Page();
  void ShowHeader(DWORD dwNpcID, DWORD dwClipWidth);
  void ShowButton(WORD wID, int bShow);
  // The quest buttons by page mode (bit 31 of the page word hides both) and their guide trigger.
  void SetTaskButtons(DWORD dwWord, DWORD dwQuest);
  // The quest text of the page through the script "HS_GetNPCDlgTaskTextString".
  std::wstring BuildTaskText(DWORD dwQuest, BYTE byStep);
  void OnOption(WORD wButton);
  void DefaultOption(const CVLMClient_GUI_NpcDlg::NpcOption& option);
  // The NPC functions of kind 9: true when the default (C2G 352) follows.
  bool OnFunction(DWORD dwID);
  // Functions 187 (request), 188 (withdraw) and 189 (dissolve now) of the family head: by
  // where the request stands (CVLMClient_Guild::GetDissolveStage); true when the default follows.
  bool OnDissolution(DWORD dwID);
  // Functions 199-203: the upgrade question of guild attribute 1-5; true when the default follows.
  bool OnGuildSkillUpgrade(DWORD dwAttr);
  // Function 214: C2G 221 for each fully enhanced mount (worn by a soul or in the bag) whose
  // achievement the hero lacks, one per achievement; info texts base + 0..3 tell the outcome.
  void ClaimMountAchievements();
  int OnRewardTip(WORD wControl);
};
