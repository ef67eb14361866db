#pragma once
// The second-password dialogs of the modal chain, from their scripts under gui/script: the
// menu (9972), the set dialog (9973), the unlock prompt (9974), the change dialog (9975)
// and the cancellation dialog (9976). The three that take a password have a shuffled
// on-screen keypad (keys 100 to 109 type "1" to "9" and "0", labels 1100 to 1109) whose
// digits go to the active edit; the typed texts go to the game object's second-password
// state, which checks them and sends the digests.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CRXGUI_Edit;

class CVLMClient_GUI_PWD2Dialog : public CRXGUI_Dialog {
public:
  static constexpr WORD msc_wFirstKey = 100;
  static constexpr WORD msc_wKeys = 10;
  static constexpr WORD msc_wLabel = 1000;
  enum : WORD { C_CLOSE = 0, C_TEXT = 1, C_SUBMIT = 3, C_CLOSE2 = 4 };

  int IsShow() const { return m_bShow; }
  // The dialog's own handling, then a new keypad order.
  void OnChar(DWORD character, long data) override;
  // Esc closes the shown dialog.
  int OnKeyDown(DWORD key, long data) override;
  // Keys, submit (3), close (0 and 4); an edit receiving the input becomes active where the
  // dialog allows it, and every edit switches the input method on and off with its input.
  int OnCommand(DWORD wParam, long lParam) override;

  // The digit of a key (100 types "1", 109 "0"); 0 for other ids.
  static wchar_t KeyDigit(WORD wKey);
  // A click on a key: its digit goes to the active edit, then the keypad is shuffled.
  void OnKey(WORD wKey);
  // The input moved to an edit: only the dialog's digit edits become active.
  virtual void FocusEdit(WORD wEdit) = 0;
  // Submit (button 3): 1 when a request went out; the edits are then emptied, lose the
  // input and are hidden until the dialog closes.
  virtual int Submit() = 0;
  // Buttons 0 and 4, Esc: hidden, the edits reset.
  void Close();
  // The edits emptied and without input; shown or hidden.
  void ResetInputs(bool bShow);
  CRXGUI_Edit* Edit(WORD wEdit);
  std::wstring EditText(WORD wEdit);
  bool EditsShown();

  WORD m_wActiveEdit = 0;
  int m_nKeyTop = 131;

protected:
  void Shuffle();
  void SetText(WORD wID, const std::wstring& strText);
  // The dialog's edits.
  virtual const WORD* Edits(size_t& nCount) const = 0;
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

protected:
  const WORD* Edits(size_t& nCount) const override;
};

// The unlock prompt (9974): edit 2; Enter submits.
class CVLMClient_GUI_PWD2Protected : public CVLMClient_GUI_PWD2Dialog {
public:
  CVLMClient_GUI_PWD2Protected();
  void Open();
  void FocusEdit(WORD) override { m_wActiveEdit = 2; }
  int Submit() override;
  int OnKeyDown(DWORD key, long data) override;
  // Edit 2 emptied and without input; shown or hidden.
  void ResetInput(bool bShow) { ResetInputs(bShow); }

protected:
  const WORD* Edits(size_t& nCount) const override;
};

// The change dialog (9975): edits 6 (old), 2 (new), 5 (repetition).
class CVLMClient_GUI_PWD2Change : public CVLMClient_GUI_PWD2Dialog {
public:
  CVLMClient_GUI_PWD2Change();
  void Open();
  void FocusEdit(WORD wEdit) override;
  int Submit() override;

protected:
  const WORD* Edits(size_t& nCount) const override;
};

// The menu (9972): texts 1 and 2, button 6 opens the set dialog, 0 closes.
class CVLMClient_GUI_PWD2Index : public CRXGUI_Dialog {
public:
  int IsShow() const { return m_bShow; }
  // Shown with texts 9000 and 9001 when the current server allows the second password; 0
  // when it does not (its notice is shown).
  int Open();
  // The reminder: shown with text 9028 when that text exists.
  void OpenReminder();
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
};

// The cancellation dialog (9976): text 1; 2 unlock now, 3 change, 4 apply for cancellation
// (while none is pending), 5 withdraw it (while one is pending), 0 close.
class CVLMClient_GUI_PWD2Cancel : public CRXGUI_Dialog {
public:
  int IsShow() const { return m_bShow; }
  // The pending look (the state's cancellation countdown is not -1), then shown.
  void Open();
  // 4 shown when nothing is pending, 5 when something is; 3 disabled while pending; the text.
  void SetPending(bool bPending);
  // Text 9011 without a pending cancellation, else 9014 with the time left.
  void RefreshText();
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
};
