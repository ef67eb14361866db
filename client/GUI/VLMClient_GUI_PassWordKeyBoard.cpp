/*
 * Offers an on-screen keyboard that types into the login dialog's password edit. Init sorts the
 * key ids into digits, symbols and letters, and Shuffle deals each group out again over the places
 * of its own kind. Init has to run first, because with empty groups Shuffle moves nothing. A click
 * arrives in OnCommand and goes to OnKey, which turns the id and the shift state into a character,
 * adds it to the password and shuffles again.
 */
#include "VLMClient_GUI_PassWordKeyBoard.h"

#include <algorithm>
#include <cstdlib>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Edit.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Login.h"

namespace {

constexpr WORD kClick = 1101;

bool IsDigitKey(WORD id) { return id >= 1 && id <= 10; }
bool IsSymbolKey(WORD id) {
  // These ids match the symbol cases of KeyChar. An id missing here would be dealt out among the
  // letters by Init.
  static const WORD kSymbols[] = {0, 11, 12, 24, 25, 35, 36, 37, 45, 46, 47};
  return std::find(std::begin(kSymbols), std::end(kSymbols), id) != std::end(kSymbols);
}

// Fisher-Yates over rand: every order equally likely (up to rand's own bias).
void RandShuffle(std::vector<WORD>& keys) {
  // Stopping at 2 keeps the remainder off zero and makes an empty or one-key list a no-op.
  for (size_t i = keys.size(); i > 1; --i) {
    const size_t j = static_cast<size_t>(rand()) % i;
    std::swap(keys[i - 1], keys[j]);
  }
}

}  // namespace

void CVLMClient_GUI_PassWordKeyBoard::Init() {
  // Emptied first so that a second Init does not enter a key twice.
  m_Digits.clear();
  m_Symbols.clear();
  m_Letters.clear();
  for (WORD id = 0; id < msc_wKeys; ++id) {
    CRXGUI_Control* key = Query(id);
    CRXGUI_Control* label = Query(static_cast<WORD>(id + msc_wLabel));
    if (key != nullptr && label != nullptr) label->SetPos(key->m_nX, key->m_nY);
    // Backspace and shift enter no group, so they keep their place through every shuffle.
    if (id == msc_wBackspace || id == msc_wShift) continue;
    if (IsDigitKey(id))
      m_Digits.push_back(id);
    else if (IsSymbolKey(id))
      m_Symbols.push_back(id);
    else
      m_Letters.push_back(id);
  }
}

void CVLMClient_GUI_PassWordKeyBoard::Shuffle() {
  RandShuffle(m_Digits);
  RandShuffle(m_Symbols);
  RandShuffle(m_Letters);
  size_t next[3] = {0, 0, 0};
  // Rows: places 0-12, 14-25, 26-37, 38-49 (place 13 is skipped).
  static const WORD kRowFirst[4] = {0, 14, 26, 38};
  static const WORD kRowLast[4] = {12, 25, 37, 49};
  for (int row = 0; row < 4; ++row) {
    for (WORD place = kRowFirst[row]; place <= kRowLast[row]; ++place) {
      const int column = place - kRowFirst[row];
      if (place == msc_wBackspace || place >= msc_wShift) continue;  // places 48 and 49 stay empty
      std::vector<WORD>* list = &m_Letters;
      size_t* index = &next[2];
      // The id of a place also tells its kind, so digits land on digit places and letters on
      // letter places; just the order within a group changes.
      if (IsDigitKey(place)) {
        list = &m_Digits;
        index = &next[0];
      } else if (IsSymbolKey(place)) {
        list = &m_Symbols;
        index = &next[1];
      }
      // A group that has run out leaves the place empty.
      if (*index >= list->size()) continue;
      const WORD id = (*list)[(*index)++];
      // The first row starts at x 12 and the others at 35. Place 28 is column 2 of row 2, so x =
      // 35 + 46 = 81 and y = 12 + 46 = 58.
      const int x = (row == 0 ? 12 : 35) + 23 * column;
      const int y = 12 + 23 * row;
      if (CRXGUI_Button* key = dynamic_cast<CRXGUI_Button*>(Query(id))) {
        key->SetPos(x, y);
        key->m_dwState = CRXGUI_Button::STATE_NORMAL;
      }
      if (CRXGUI_Control* label = Query(static_cast<WORD>(id + msc_wLabel))) label->SetPos(x, y);
    }
  }
  ++m_nShuffles;
}

void CVLMClient_GUI_PassWordKeyBoard::ShowAtLogin() {
  Show(1);
  CVLMClient_GUI_Login& login = g_Global.m_GUI_Mgr.m_LoginChain.Login();
  const CRXGUI_Control* account = login.Query(CVLMClient_GUI_Login::C_ACCOUNT);
  const int x = account != nullptr ? account->m_nX : 0;
  const int y = account != nullptr ? account->m_nY : 0;
  // The account control's position is relative to the login dialog, so both are added. With the
  // login at 200, 300 and the account at 100, 150 the keyboard goes to 225, 330. Without the
  // control its offset counts as 0, 0.
  SetPos(login.m_nX + x - 75, login.m_nY + y - 120);
  Shuffle();
}

// The three letter rows run on alphabetically: 14 to 23 give 0 to 9, 26 to 34 give 10 to 18, and
// 38 to 44 give 19 to 25. Key 26 is thus 10, the letter k; 255 means no letter.
BYTE CVLMClient_GUI_PassWordKeyBoard::LetterIndex(WORD wID) {
  if (wID >= 14 && wID <= 23) return static_cast<BYTE>(wID - 14);
  if (wID >= 26 && wID <= 34) return static_cast<BYTE>(wID - 26 + 10);
  if (wID >= 38 && wID <= 44) return static_cast<BYTE>(wID - 38 + 19);
  return 255;
}

wchar_t CVLMClient_GUI_PassWordKeyBoard::KeyChar(WORD wID, bool bShift) {
  static const wchar_t kDigitShift[] = L"!@#$%^&*()";
  // Key 3 gives '3', or with shift the entry at index 2, '#'. Key 10 stands for 0 and is handled
  // below.
  if (wID >= 1 && wID <= 9) return bShift ? kDigitShift[wID - 1] : static_cast<wchar_t>(L'0' + wID);
  if (wID == 10) return bShift ? L')' : L'0';
  switch (wID) {
    case 0: return bShift ? L'~' : L'`';
    case 11: return bShift ? L'_' : L'-';
    case 12: return bShift ? L'+' : L'=';
    case 24: return bShift ? L'{' : L'[';
    case 25: return bShift ? L'}' : L']';
    case 35: return bShift ? L':' : L';';
    case 36: return bShift ? L'"' : L'\'';
    case 37: return bShift ? L'|' : L'\\';
    case 45: return bShift ? L'<' : L',';
    case 46: return bShift ? L'>' : L'.';
    case 47: return bShift ? L'?' : L'/';
    default: break;
  }
  const BYTE letter = LetterIndex(wID);
  // Ids without a character, backspace and shift among them, give 0, which OnKey ignores.
  if (letter == 255) return 0;
  return static_cast<wchar_t>((bShift ? L'A' : L'a') + letter);
}

bool CVLMClient_GUI_PassWordKeyBoard::ShiftOn() {
  CRXGUI_CheckBox* shift = dynamic_cast<CRXGUI_CheckBox*>(Query(msc_wShift));
  // Shift is a check box that OnKey does not clear, so it holds for the following keys too. A
  // missing box counts as off.
  return shift != nullptr && shift->IsCheck() != 0;
}

void CVLMClient_GUI_PassWordKeyBoard::OnKey(WORD wID) {
  CRXGUI_Edit* password = g_Global.m_GUI_Mgr.m_LoginChain.Login().Edit(CVLMClient_GUI_Login::C_PASSWORD);
  if (wID == msc_wBackspace) {
    // Passed on as a Backspace key press, so the edit does the deleting itself. The keys are not
    // shuffled after it.
    if (password != nullptr) password->OnKeyDown(VK_BACK, 0);
    return;
  }
  if (wID == msc_wShift) return;
  const wchar_t c = KeyChar(wID, ShiftOn());
  if (c == 0) return;
  if (password != nullptr) {
    const wchar_t text[2] = {c, 0};
    password->AddString(text);
  }
  // Reached after a real character even when the password edit is missing; shift and unknown ids
  // return earlier and leave the layout alone.
  Shuffle();
}

int CVLMClient_GUI_PassWordKeyBoard::OnKeyDown(DWORD key, long data) {
  // A hidden keyboard does not take Esc but leaves it to the base dialog.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_PassWordKeyBoard::OnCommand(DWORD wParam, long lParam) {
  if (HIWORD(static_cast<DWORD>(lParam)) == kClick) OnKey(HIWORD(wParam));
  return 1;
}
