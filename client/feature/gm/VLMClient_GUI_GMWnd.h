#pragma once
// The GM console (9993, "gui/script/GMWnd.lua", opened by F11 for a game master): one menu
// page at a time as a column of buttons in rich text 200, walked with the mouse or the digit
// keys; a choice becomes one or two "gm" command lines sent as chat lines on channel 2
// (C2G 124) and the server decides what a GM may do. Typed arguments are checked before they
// enter a line: a "]]>" that would end the line's CDATA section is split, and an argument
// that is an id, a count, a level or a duration must be digits, else nothing is sent. A few
// entries act locally: the display flags, the teleport mode (cursor mode 9, GoPoint), the
// one-key equipment set and the item-generation test (Process). The same window is the
// client's text and question panel (ShowText, AppendText, confirm 10 sends 217). Window
// thread only.
#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_GMWnd : public CRXGUI_Dialog {
public:
  enum : WORD {
    C_CONFIRM = 10,
    C_CANCEL = 11,
    C_CLOSE = 100,
    C_MENU = 200,
    C_ITEM_EDIT = 300,
  };
  // The item-generation test.
  struct CTest {
    DWORD dwState = 0;  // 0 idle, 1 waiting for an empty bag, 2 for a full bag, 3 counting, 4 reporting
    float fFraction = 0.0f;
    DWORD dwItemType = 0;
    DWORD dwCount = 0;
    DWORD dwLegend = 0, dwUnique = 0, dwExcellent = 0, dwGood = 0, dwTotal = 0;
  };

  CVLMClient_GUI_GMWnd();
  ~CVLMClient_GUI_GMWnd() override {}

  void Open();
  void Close();
  void Release() override;
  void ShowMenu(WORD wPageID);
  void AddButton(const std::wstring& strCaption, WORD wID);
  void AddHeader(const std::wstring& strText);
  void Execute(const std::wstring& strText, WORD wEntryID);
  void SearchItems(const std::wstring& strNeedle);
  static std::wstring GetItemSortLabel(DWORD dwItemTypeID);
  void GiveGearSet(BYTE byClassIndex, int nLevel);
  // The text panel.
  void ShowText(const std::wstring& strText);
  void AppendText(const std::wstring& strMarkup);
  // The teleport to a clicked point of the current map: 1 when the teleport mode took it.
  int GoPoint(int x, int z);
  // Sends one command line as a chat line on channel 2 (an empty line is not sent).
  static void SendLine(const std::wstring& strLine);
  // A typed argument made safe for a line's CDATA section ("]]>" split across two sections).
  static std::wstring SafeText(const std::wstring& strText);
  // Whether a typed argument is a non-empty run of decimal digits (at most 10).
  static bool IsDigits(const std::wstring& strText);

  int IsShow() const { return m_bShow; }
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  void Process(double dt) override;

  WORD m_wPageID;
  std::map<WORD, DWORD> m_mapMapButtons;
  std::map<WORD, std::pair<float, float>> m_mapNpcButtons;
  std::map<WORD, DWORD> m_mapItemButtons;
  DWORD m_dwChosenItem;
  CTest m_Test;
  // The buttons of the page in display order, and the markup of the menu as written (the
  // page's content, for the tests).
  std::vector<WORD> m_vecButtons;
  std::wstring m_strMarkup;
  // The client's item-test fraction, exchanged by a test and put back at its end.
  static float ms_fItemTestFraction;

private:
  void ClickOnList(WORD wID);
  void OpenInput(const std::wstring& strPrompt, int nValue);
  void ProcessTest();
};
