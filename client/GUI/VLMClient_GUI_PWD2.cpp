#include "VLMClient_GUI_PWD2.h"

#include <cstdlib>
#include <utility>

#include "VLMClient_Global.h"

namespace {

void Wipe(std::wstring& text) {
  volatile wchar_t* p = text.empty() ? nullptr : &text[0];
  for (size_t i = 0; i < text.size(); ++i) p[i] = 0;
  text.clear();
}

// The set dialog keeps the key order; without the modal chain's one, a dialog's own.
CVLMClient_GUI_PWD2Setting* KeyOrder() { return g_Global.m_GUI_Mgr.m_ModalChain.m_pPWD2Setting; }

}  // namespace

wchar_t CVLMClient_GUI_PWD2Dialog::KeyDigit(WORD wKey) {
  if (wKey < msc_wFirstKey || wKey >= msc_wFirstKey + msc_wKeys) return 0;
  return wKey == msc_wFirstKey + 9 ? L'0' : static_cast<wchar_t>(L'1' + (wKey - msc_wFirstKey));
}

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
  if (m_wActiveEdit != 0) m_Edits[m_wActiveEdit] += digit;
  Shuffle();
}

void CVLMClient_GUI_PWD2Dialog::OnTypedChar(wchar_t c) {
  if (m_wActiveEdit != 0 && c >= 0x20) m_Edits[m_wActiveEdit] += c;
  Shuffle();
}

void CVLMClient_GUI_PWD2Dialog::ClearEdits(bool bShow) {
  for (auto& edit : m_Edits) Wipe(edit.second);
  m_bEditsShown = bShow;
}

void CVLMClient_GUI_PWD2Dialog::Close() {
  Show(0);
  ClearEdits(true);
}

CVLMClient_GUI_PWD2Setting::CVLMClient_GUI_PWD2Setting() {
  for (WORD i = 0; i < msc_wKeys; ++i) m_wKeyList[i] = static_cast<WORD>(msc_wFirstKey + i);
  m_nKeyTop = 121;
  m_Edits = {{2, L""}, {5, L""}, {6, L""}};
}

void CVLMClient_GUI_PWD2Setting::ShuffleKeypad(CVLMClient_GUI_PWD2Dialog& dialog) {
  for (WORD i = msc_wKeys; i > 1; --i) std::swap(m_wKeyList[i - 1], m_wKeyList[static_cast<WORD>(rand()) % i]);
  for (WORD i = 0; i < msc_wKeys; ++i) {
    CPos& pos = dialog.m_KeyPos[m_wKeyList[i] - msc_wFirstKey];
    pos.x = 257 + 25 * (i % 5);
    pos.y = dialog.m_nKeyTop + 23 * (i / 5);
  }
  dialog.Note("ShuffleKeypad");
}

void CVLMClient_GUI_PWD2Setting::Open() {
  Show(1);
  Shuffle();
  m_wActiveEdit = 2;
}

void CVLMClient_GUI_PWD2Setting::FocusEdit(WORD wEdit) {
  if (wEdit == 2 || wEdit == 5) m_wActiveEdit = wEdit;  // the phrase is typed on the keyboard
}

int CVLMClient_GUI_PWD2Setting::Submit() {
  if (g_Global.m_PWD2.RequestSet(m_Edits[2], m_Edits[5], m_Edits[6]) == 0) return 0;
  ClearEdits(false);
  return 1;
}

CVLMClient_GUI_PWD2Protected::CVLMClient_GUI_PWD2Protected() {
  m_nKeyTop = 99;
  m_Edits = {{2, L""}};
  m_wActiveEdit = 2;
}

void CVLMClient_GUI_PWD2Protected::Open() {
  Show(1);
  Shuffle();
  m_wActiveEdit = 2;
}

int CVLMClient_GUI_PWD2Protected::Submit() {
  if (g_Global.m_PWD2.RequestUnlock(m_Edits[2]) == 0) return 0;
  ClearEdits(false);
  return 1;
}

CVLMClient_GUI_PWD2Change::CVLMClient_GUI_PWD2Change() {
  m_nKeyTop = 115;
  m_Edits = {{2, L""}, {5, L""}, {6, L""}};
}

void CVLMClient_GUI_PWD2Change::Open() {
  Show(1);
  Shuffle();
  m_wActiveEdit = 6;
}

void CVLMClient_GUI_PWD2Change::FocusEdit(WORD wEdit) {
  if (wEdit == 2 || wEdit == 5 || wEdit == 6) m_wActiveEdit = wEdit;
}

int CVLMClient_GUI_PWD2Change::Submit() {
  if (g_Global.m_PWD2.RequestChange(m_Edits[6], m_Edits[2], m_Edits[5]) == 0) return 0;
  ClearEdits(false);
  return 1;
}
