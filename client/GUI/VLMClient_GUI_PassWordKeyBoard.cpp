#include "VLMClient_GUI_PassWordKeyBoard.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool IsDigitKey(WORD id) { return id >= 1 && id <= 10; }
bool IsSymbolKey(WORD id) {
  static const WORD kSymbols[] = {0, 11, 12, 24, 25, 35, 36, 37, 45, 46, 47};
  return std::find(std::begin(kSymbols), std::end(kSymbols), id) != std::end(kSymbols);
}

// Fisher-Yates over rand: every order equally likely (up to rand's own bias).
void RandShuffle(std::vector<WORD>& keys) {
  for (size_t i = keys.size(); i > 1; --i) {
    const size_t j = static_cast<size_t>(rand()) % i;
    std::swap(keys[i - 1], keys[j]);
  }
}

}  // namespace

void CVLMClient_GUI_PassWordKeyBoard::Init() {
  m_Digits.clear();
  m_Symbols.clear();
  m_Letters.clear();
  for (WORD id = 0; id < msc_wKeys; ++id) {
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
      std::vector<WORD>* list = nullptr;
      size_t* index = nullptr;
      if (place == msc_wBackspace || place >= msc_wShift) continue;  // places 48 and 49 stay empty
      if (IsDigitKey(place)) {
        list = &m_Digits;
        index = &next[0];
      } else if (IsSymbolKey(place)) {
        list = &m_Symbols;
        index = &next[1];
      } else {
        list = &m_Letters;
        index = &next[2];
      }
      if (*index >= list->size()) continue;
      const WORD key = (*list)[(*index)++];
      m_Pos[key].x = (row == 0 ? 12 : 35) + 23 * column;
      m_Pos[key].y = 12 + 23 * row;
    }
  }
  ++m_nShuffles;
}

void CVLMClient_GUI_PassWordKeyBoard::ShowAtLogin(int nLoginX, int nLoginY, int nAccountX, int nAccountY) {
  Show(1);
  m_nX = nLoginX + nAccountX - 75;
  m_nY = nLoginY + nAccountY - 120;
  Shuffle();
}

BYTE CVLMClient_GUI_PassWordKeyBoard::LetterIndex(WORD wID) {
  if (wID >= 14 && wID <= 23) return static_cast<BYTE>(wID - 14);
  if (wID >= 26 && wID <= 34) return static_cast<BYTE>(wID - 26 + 10);
  if (wID >= 38 && wID <= 44) return static_cast<BYTE>(wID - 38 + 19);
  return 255;
}

wchar_t CVLMClient_GUI_PassWordKeyBoard::KeyChar(WORD wID, bool bShift) {
  static const wchar_t kDigitShift[] = L"!@#$%^&*()";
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
  if (letter == 255) return 0;
  return static_cast<wchar_t>((bShift ? L'A' : L'a') + letter);
}

void CVLMClient_GUI_PassWordKeyBoard::OnKey(WORD wID, std::wstring& strPassword) {
  if (wID == msc_wBackspace) {
    if (!strPassword.empty()) strPassword.pop_back();
    return;
  }
  const wchar_t c = KeyChar(wID, m_bShift);
  if (c == 0) return;
  strPassword += c;
  Shuffle();
}
