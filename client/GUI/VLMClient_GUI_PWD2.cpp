/*
 * Runs the second-password dialogs: it collects the typed texts, hands them to g_Global.m_PWD2 and
 * shows the outcome of that state. The keypad dialogs share a base class that routes clicks and
 * characters to the active edit and reshuffles the keys after them. The key order is one list in
 * the set dialog of the modal chain, which the other keypad dialogs borrow. A submit that sends a
 * request leaves its dialog open with the edits hidden, and Close brings them back. The menu and
 * the cancellation dialog have no keypad and lead on to the others through the modal chain.
 */
#include "VLMClient_GUI_PWD2.h"

#include <cstdlib>
#include <utility>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_GUI_ModalChain.h"

namespace {

constexpr WORD kClick = 1101;
constexpr WORD kInputOn = 1604;
constexpr WORD kInputOff = 1605;

CVLMClient_GUI_ModalChain& Modal() { return g_Global.m_GUI_Mgr.m_ModalChain; }

// The set dialog keeps the key order; without the modal chain's one, a dialog's own.
CVLMClient_GUI_PWD2Setting* KeyOrder() { return Modal().m_pPWD2Setting; }

// A client text as the content of a text control; a "%s" in it takes the argument (which
// follows the text when it has no place for it).
std::wstring TextMarkup(DWORD dwTextID, const std::wstring& strArg = std::wstring(), bool bArg = false) {
  // Without bArg the text is used as it stands, and a "%s" in it stays.
  std::wstring text = ClientText(dwTextID);
  if (bArg) {
    // A text "abc" becomes "abc %s" here, so the argument is shown even when the text has no place
    // for it.
    if (text.find(L"%s") == std::wstring::npos) text += L" %s";
    text = vlm_markup::Fill(text.c_str(), vlm_markup::MarkupText(strArg));
  }
  return L"<Root><div Algin = Left><char>" + text + L"</char></div></Root>";
}

// A control that is missing or of another type is passed over without a notice.
void SetControlText(CRXGUI_Dialog& dialog, WORD wID, const std::wstring& strMarkup) {
  if (CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(dialog.Query(wID))) {
    text->SetXML(strMarkup.c_str(), 0, 1, 0);
    text->SetClip(0, 0, 512, 512);
  }
}

}  // namespace

// ---- the keypad dialogs ----

wchar_t CVLMClient_GUI_PWD2Dialog::KeyDigit(WORD wKey) {
  if (wKey < msc_wFirstKey || wKey >= msc_wFirstKey + msc_wKeys) return 0;
  // Key 103 gives '1' + 3 = '4' and key 108 gives '9'; key 109 would run past '9', so it is mapped
  // to '0' by itself.
  return wKey == msc_wFirstKey + 9 ? L'0' : static_cast<wchar_t>(L'1' + (wKey - msc_wFirstKey));
}

CRXGUI_Edit* CVLMClient_GUI_PWD2Dialog::Edit(WORD wEdit) { return dynamic_cast<CRXGUI_Edit*>(Query(wEdit)); }

std::wstring CVLMClient_GUI_PWD2Dialog::EditText(WORD wEdit) {
  CRXGUI_Edit* edit = Edit(wEdit);
  return edit != nullptr ? edit->GetString() : std::wstring();
}

// False once ResetInputs(false) has hidden the edits after a submit. An edit missing from the
// script counts as shown.
bool CVLMClient_GUI_PWD2Dialog::EditsShown() {
  size_t count = 0;
  const WORD* edits = Edits(count);
  for (size_t i = 0; i < count; ++i) {
    CRXGUI_Edit* edit = Edit(edits[i]);
    if (edit != nullptr && edit->m_bShow == 0) return false;
  }
  return true;
}

void CVLMClient_GUI_PWD2Dialog::SetText(WORD wID, const std::wstring& strText) { SetControlText(*this, wID, strText); }

// The list of the modal chain's set dialog comes first. Without that dialog, a set dialog can
// still use its own list, and the other dialogs keep their present layout.
void CVLMClient_GUI_PWD2Dialog::Shuffle() {
  CVLMClient_GUI_PWD2Setting* order = KeyOrder();
  if (order != nullptr) {
    order->ShuffleKeypad(*this);
  } else if (CVLMClient_GUI_PWD2Setting* self = dynamic_cast<CVLMClient_GUI_PWD2Setting*>(this)) {
    self->ShuffleKeypad(*this);
  }
}

void CVLMClient_GUI_PWD2Dialog::OnKey(WORD wKey) {
  const wchar_t digit = KeyDigit(wKey);
  if (digit == 0) return;
  // An active edit of 0 means none: the digit is then dropped, yet the keys are still shuffled.
  CRXGUI_Edit* edit = m_wActiveEdit != 0 ? Edit(m_wActiveEdit) : nullptr;
  if (edit != nullptr) {
    const wchar_t text[2] = {digit, 0};
    edit->AddString(text);
  }
  Shuffle();
}

void CVLMClient_GUI_PWD2Dialog::OnChar(DWORD character, long data) {
  if (m_bShow == 0) return;
  // The base handles the character first, so it has reached the dialog's controls before the keys
  // move.
  CRXGUI_Dialog::OnChar(character, data);
  Shuffle();
}

int CVLMClient_GUI_PWD2Dialog::OnKeyDown(DWORD key, long data) {
  if (m_bShow == 0) return 0;
  if (key == VK_ESCAPE) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_PWD2Dialog::OnCommand(DWORD wParam, long lParam) {
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  const WORD id = HIWORD(wParam);
  if (code == kInputOn || code == kInputOff) {
    if (Edit(id) != nullptr) {
      g_Global.m_GUI_Mgr.EnableIME(Query(id), code == kInputOn ? 1 : 0);
      // Gaining the input can change the active edit, but losing it does not, so keypad digits
      // still go to the last active edit after it gave up the input.
      if (code == kInputOn) FocusEdit(id);
    }
    return 1;
  }
  if (code != kClick) return 1;
  // Key ids 100 to 109 do not overlap the button ids 0, 3 and 4, so the digit test can come first.
  if (KeyDigit(id) != 0)
    OnKey(id);
  else if (id == C_SUBMIT)
    Submit();
  else if (id == C_CLOSE || id == C_CLOSE2)
    Close();
  return 1;
}

// Edits the script does not have are skipped. The dialog's own visibility is not changed here.
void CVLMClient_GUI_PWD2Dialog::ResetInputs(bool bShow) {
  size_t count = 0;
  const WORD* edits = Edits(count);
  for (size_t i = 0; i < count; ++i) {
    CRXGUI_Edit* edit = Edit(edits[i]);
    if (edit == nullptr) continue;
    edit->Clear();
    edit->Accept(0);
    edit->Show(bShow ? 1 : 0);
  }
}

void CVLMClient_GUI_PWD2Dialog::Close() {
  Show(0);
  // Open does not show the edits itself, so without this a dialog closed after a successful submit
  // would come back with its edits still hidden.
  ResetInputs(true);
}

CVLMClient_GUI_PWD2Setting::CVLMClient_GUI_PWD2Setting() {
  // The list starts as 100 to 109 and is changed by swaps alone, so each key stays in it exactly
  // once and gets exactly one place.
  for (WORD i = 0; i < msc_wKeys; ++i) m_wKeyList[i] = static_cast<WORD>(msc_wFirstKey + i);
  m_nKeyTop = 121;
}

const WORD* CVLMClient_GUI_PWD2Setting::Edits(size_t& nCount) const {
  static const WORD kEdits[] = {2, 5, 6};
  nCount = 3;
  return kEdits;
}

// Shuffles the shared list in place, then lays out the given dialog alone. Another dialog keeps
// its old layout until its own next shuffle, which is why each Open shuffles.
void CVLMClient_GUI_PWD2Setting::ShuffleKeypad(CVLMClient_GUI_PWD2Dialog& dialog) {
  // A Fisher-Yates shuffle from the last place down; i stops at 2, so the remainder is never taken
  // by zero.
  for (WORD i = msc_wKeys; i > 1; --i) std::swap(m_wKeyList[i - 1], m_wKeyList[static_cast<WORD>(rand()) % i]);
  for (WORD i = 0; i < msc_wKeys; ++i) {
    // Two rows of five keys. Place 7 with a key top of 121 lies in column 2 of row 1: x = 257 + 50
    // = 307, y = 121 + 23 = 144, with its label at 311, 146.
    const int x = 257 + 25 * (i % 5);
    const int y = dialog.m_nKeyTop + 23 * (i / 5);
    if (CRXGUI_Button* key = dynamic_cast<CRXGUI_Button*>(dialog.Query(m_wKeyList[i]))) {
      key->SetPos(x, y);
      // The key has moved, so it drops the look it had at its old place.
      key->m_dwState = CRXGUI_Button::STATE_NORMAL;
    }
    if (CRXGUI_Control* label = dialog.Query(static_cast<WORD>(m_wKeyList[i] + msc_wLabel))) label->SetPos(x + 4, y + 2);
  }
}

void CVLMClient_GUI_PWD2Setting::Open() {
  Show(1);
  SetText(C_TEXT, TextMarkup(9002));
  // Text 9020 is filled into text 9019 as its argument.
  SetText(7, TextMarkup(9019, ClientText(9020), true));
  Shuffle();
  // Keypad digits go to edit 2 at once, though no edit has been given the input yet.
  m_wActiveEdit = 2;
}

void CVLMClient_GUI_PWD2Setting::FocusEdit(WORD wEdit) {
  // While edit 6 has the input, a keypad click still goes to edit 2 or 5, whichever was active
  // last.
  if (wEdit == 2 || wEdit == 5) m_wActiveEdit = wEdit;  // the phrase is typed on the keyboard
}

int CVLMClient_GUI_PWD2Setting::Submit() {
  // A result of 0 means no request went out; the texts stay in the edits and can be corrected.
  if (g_Global.m_PWD2.RequestSet(EditText(2), EditText(5), EditText(6)) == 0) return 0;
  ResetInputs(false);
  return 1;
}

CVLMClient_GUI_PWD2Protected::CVLMClient_GUI_PWD2Protected() {
  m_nKeyTop = 99;
  m_wActiveEdit = 2;
}

const WORD* CVLMClient_GUI_PWD2Protected::Edits(size_t& nCount) const {
  static const WORD kEdits[] = {2};
  nCount = 1;
  return kEdits;
}

void CVLMClient_GUI_PWD2Protected::Open() {
  Show(1);
  SetText(C_TEXT, TextMarkup(9009));
  Shuffle();
  m_wActiveEdit = 2;
  // Unlike the other two keypad dialogs, this one gives its edit the input right away, so the
  // keyboard works without a click.
  if (CRXGUI_Edit* edit = Edit(2)) edit->Accept(1);
}

int CVLMClient_GUI_PWD2Protected::Submit() {
  if (g_Global.m_PWD2.RequestUnlock(EditText(2)) == 0) return 0;
  ResetInput(false);
  return 1;
}

int CVLMClient_GUI_PWD2Protected::OnKeyDown(DWORD key, long data) {
  // Enter is taken before the base class sees it and counts as handled even when Submit sends
  // nothing. A hidden dialog falls through to the base, which returns 0.
  if (m_bShow != 0 && key == VK_RETURN) {
    Submit();
    return 1;
  }
  return CVLMClient_GUI_PWD2Dialog::OnKeyDown(key, data);
}

CVLMClient_GUI_PWD2Change::CVLMClient_GUI_PWD2Change() { m_nKeyTop = 115; }

const WORD* CVLMClient_GUI_PWD2Change::Edits(size_t& nCount) const {
  static const WORD kEdits[] = {6, 2, 5};
  nCount = 3;
  return kEdits;
}

void CVLMClient_GUI_PWD2Change::Open() {
  Show(1);
  SetText(C_TEXT, TextMarkup(9012));
  Shuffle();
  m_wActiveEdit = 6;
}

void CVLMClient_GUI_PWD2Change::FocusEdit(WORD wEdit) {
  // All three edits take keypad digits here, while in the set dialog edit 6 is left out.
  if (wEdit == 2 || wEdit == 5 || wEdit == 6) m_wActiveEdit = wEdit;
}

int CVLMClient_GUI_PWD2Change::Submit() {
  // The order is old, new, repetition, which is not the order of the ids. Edit 6 holds the old
  // password here but the phrase in the set dialog.
  if (g_Global.m_PWD2.RequestChange(EditText(6), EditText(2), EditText(5)) == 0) return 0;
  ResetInputs(false);
  return 1;
}

// ---- the menu ----

int CVLMClient_GUI_PWD2Index::Open() {
  if (!g_Global.CheckServerFeature(1)) return 0;
  Show(1);
  SetControlText(*this, 1, TextMarkup(9000));
  SetControlText(*this, 2, TextMarkup(9001));
  return 1;
}

void CVLMClient_GUI_PWD2Index::OpenReminder() {
  // Looked up before anything is shown, so a missing text 9028 leaves the menu as it was. The
  // server feature is not asked for here, unlike in Open.
  if (g_Global.m_TableShowInfoMgr.Query(9028) == nullptr) return;
  Show(1);
  SetControlText(*this, 1, TextMarkup(9028));
}

int CVLMClient_GUI_PWD2Index::OnKeyDown(DWORD key, long data) {
  if (m_bShow == 0) return 0;
  if (key == VK_ESCAPE) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_PWD2Index::OnCommand(DWORD wParam, long lParam) {
  if (HIWORD(static_cast<DWORD>(lParam)) != kClick) return 1;
  const WORD id = HIWORD(wParam);
  if (id == 6) {
    // The menu closes even when the modal chain has no set dialog.
    if (CVLMClient_GUI_PWD2Setting* set = Modal().m_pPWD2Setting) set->Open();
    Show(0);
  } else if (id == 0) {
    Show(0);
  }
  return 1;
}

// ---- the cancellation dialog ----

void CVLMClient_GUI_PWD2Cancel::RefreshText() {
  // Only -1 means that nothing is pending. A countdown of 0 still counts as pending and is shown
  // as time left; the test also keeps -1 from being cast to 4294967295.
  const int pending = g_Global.m_PWD2.m_nCancelCountdown;
  const std::wstring markup =
      pending == -1 ? TextMarkup(9011)
                    : TextMarkup(9014, g_Global.FormatTimeLeft(static_cast<DWORD>(pending), 1), true);
  SetControlText(*this, 1, markup);
}

void CVLMClient_GUI_PWD2Cancel::SetPending(bool bPending) {
  if (CRXGUI_Control* apply = Query(4)) apply->Show(bPending ? 0 : 1);
  if (CRXGUI_Control* withdraw = Query(5)) withdraw->Show(bPending ? 1 : 0);
  if (CRXGUI_Button* change = dynamic_cast<CRXGUI_Button*>(Query(3))) change->Disable(bPending ? 1 : 0);
  // The text follows the countdown in the state and not bPending, so the state has to be updated
  // before this is called or the text and the buttons disagree.
  RefreshText();
}

void CVLMClient_GUI_PWD2Cancel::Open() {
  // The buttons and the text are set before the dialog is shown, so it appears in the right look.
  SetPending(g_Global.m_PWD2.m_nCancelCountdown != -1);
  Show(1);
}

int CVLMClient_GUI_PWD2Cancel::OnKeyDown(DWORD key, long data) {
  if (m_bShow == 0) return 0;
  if (key == VK_ESCAPE) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_PWD2Cancel::OnCommand(DWORD wParam, long lParam) {
  if (HIWORD(static_cast<DWORD>(lParam)) != kClick) return 1;
  switch (HIWORD(wParam)) {
    case 0: Show(0); break;
    case 2:
      // In lock state 1 the unlock prompt takes over and this dialog closes; in any other state
      // text 9021 is shown and the dialog stays.
      if (g_Global.m_PWD2.m_nLockState == 1) {
        if (CVLMClient_GUI_PWD2Protected* prompt = Modal().m_pPWD2Protected) prompt->Open();
        Show(0);
      } else {
        g_Global.ShowRollingText(9021);
      }
      break;
    case 3:
      if (CVLMClient_GUI_PWD2Change* change = Modal().m_pPWD2Change) change->Open();
      Show(0);
      break;
    // Buttons 4 and 5 just send their message. The dialog stays open and its buttons do not swap
    // until SetPending is called.
    case 4: {
      CVLMCommon_Msg_C2G_PWD2CancelConfirm msg;  // 421
      g_Global.Send(&msg);
      break;
    }
    case 5: {
      CVLMCommon_Msg_C2G_PWD2CancelRequest msg;  // 284
      g_Global.Send(&msg);
      break;
    }
    default: break;
  }
  return 1;
}
