#pragma once
// The second-password dialogs of the modal chain: the set dialog, the unlock prompt and the
// change dialog take digits from a shuffled on-screen keypad (keys 100 to 109 type "1" to
// "9" and "0", labels 1100 to 1109) and pass the typed texts to the game object's
// second-password state, which checks them and sends the digests. The keypad, the active
// edit and the submits are kept here; the edits' texts are held in m_Edits until the
// controls come with their scripts (the stand-in). The menu and the cancellation dialog stay
// stand-ins.
#include <windows.h>

#include <map>
#include <string>

#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_PWD2Dialog : public CVLMClient_GUI_StandIn {
public:
  static constexpr WORD msc_wFirstKey = 100;
  static constexpr WORD msc_wKeys = 10;
  struct CPos {
    int x = 0;
    int y = 0;
  };
  // The digit of a key (100 types "1", 109 "0"); 0 for other ids.
  static wchar_t KeyDigit(WORD wKey);
  // A click on a key: its digit goes to the active edit, then the keypad is shuffled.
  void OnKey(WORD wKey);
  // A character typed on the keyboard: into the active edit, then the keypad is shuffled.
  void OnTypedChar(wchar_t c);
  // The input moved to an edit: only the dialog's digit edits become active.
  virtual void FocusEdit(WORD wEdit) = 0;
  // Submit (button 3): 1 when a request went out; the edits are then emptied and hidden.
  virtual int Submit() = 0;
  // Buttons 0 and 4, Esc: hidden, the edits emptied and shown again.
  void Close();
  std::wstring& Edit(WORD wEdit) { return m_Edits[wEdit]; }

  // Key positions relative to the dialog: two rows of five from (257, m_nKeyTop).
  CPos m_KeyPos[msc_wKeys];
  WORD m_wActiveEdit = 0;
  int m_nKeyTop = 131;
  bool m_bEditsShown = true;
  std::map<WORD, std::wstring> m_Edits;

protected:
  void Shuffle();
  void ClearEdits(bool bShow);
};

// The set dialog (9973): edits 2 (new), 5 (repetition), 6 (the confirmation phrase). It keeps
// the keypad's key order for all three password dialogs.
class CVLMClient_GUI_PWD2Setting : public CVLMClient_GUI_PWD2Dialog {
public:
  CVLMClient_GUI_PWD2Setting();
  // Lays the keys of the dialog in a new random order (the C library's rand).
  void ShuffleKeypad(CVLMClient_GUI_PWD2Dialog& dialog);
  void Open();
  void FocusEdit(WORD wEdit) override;
  int Submit() override;
  WORD m_wKeyList[msc_wKeys];
};

// The unlock prompt (9974): edit 2.
class CVLMClient_GUI_PWD2Protected : public CVLMClient_GUI_PWD2Dialog {
public:
  CVLMClient_GUI_PWD2Protected();
  void Open();
  void FocusEdit(WORD) override { m_wActiveEdit = 2; }
  int Submit() override;
};

// The change dialog (9975): edits 6 (old), 2 (new), 5 (repetition).
class CVLMClient_GUI_PWD2Change : public CVLMClient_GUI_PWD2Dialog {
public:
  CVLMClient_GUI_PWD2Change();
  void Open();
  void FocusEdit(WORD wEdit) override;
  int Submit() override;
};

class CVLMClient_GUI_PWD2Index : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_PWD2Cancel : public CVLMClient_GUI_StandIn {};
