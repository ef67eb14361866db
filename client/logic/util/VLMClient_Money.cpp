/*
 * Adds money amounts without wrapping and turns them into the text the player sees. Digits does
 * the grouping, and both Text and Markup build on it: Text adds a unit, Markup adds checked
 * colours and an icon. The two tables are constant and nothing else is kept, so the functions can
 * be called in any order.
 */
#include "VLMClient_Money.h"

namespace vlm_money {

namespace {

const wchar_t* const kUnit[4] = {L"银币", L"银两", L"金币", L"元宝"};

struct CIcon {
  uint32_t dwID;
  const wchar_t* pszRect;
};
// Indexed by currency. It has five rows against the four of kUnit, so currency 4 has an icon but
// an empty unit. The bound in Markup must follow the number of rows.
const CIcon kIcon[5] = {
    {10000, L"Left = 14 Right = 27 Top = 843 Bottom = 856 DestWidth = 14 DestHeight = 14"},
    {10100, L"Left = 42 Right = 55 Top = 843 Bottom = 854 DestWidth = 14 DestHeight = 12"},
    {10200, L"Left = 0 Right = 13 Top = 843 Bottom = 856 DestWidth = 14 DestHeight = 14"},
    {10300, L"Left = 28 Right = 41 Top = 843 Bottom = 854 DestWidth = 14 DestHeight = 12"},
    {10300, L"Left = 56 Right = 69 Top = 843 Bottom = 854 DestWidth = 14 DestHeight = 12"},
};

// A colour of exactly eight hex digits, else white: the colour lands inside markup.
std::wstring Colour(const std::wstring& s) {
  if (s.size() != 8) return L"ffffffff";
  for (wchar_t c : s)
    if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'))) return L"ffffffff";
  return s;
}

}  // namespace

bool Add(MONEY& total, MONEY amount) {
  // Compares with the room left because the sum itself would wrap: with total at 2^64 - 1 the room
  // is 0 and an amount of 1 is refused.
  if (amount > ~static_cast<MONEY>(0) - total) return false;
  total += amount;
  return true;
}

std::wstring Digits(MONEY amount) {
  const std::wstring str = std::to_wstring(static_cast<unsigned long long>(amount));
  std::wstring out;
  out.reserve(str.size() + str.size() / 3);
  for (size_t i = 0; i < str.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: "12345" gets it at i = 2, giving
    // "12,345". The test on i keeps "123" from starting with one.
    if (i != 0 && (str.size() - i) % 3 == 0) out += L',';
    out += str[i];
  }
  return out;
}

const wchar_t* Unit(uint8_t byCurrency) { return byCurrency < 4 ? kUnit[byCurrency] : L""; }

std::wstring Text(uint8_t byCurrency, MONEY amount) { return Digits(amount) + Unit(byCurrency); }

std::wstring Markup(uint8_t byCurrency, MONEY amount, const std::wstring& strColor, const std::wstring& strStroke) {
  // Closes the caller's open run first. Both returns end by opening a new one, so the text that
  // follows must still close it.
  std::wstring str = L"</char><char Color = " + Colour(strColor) + L" Stroke = " + Colour(strStroke) + L">" +
                     Digits(amount) + L"</char>";
  if (byCurrency > 4) return str + L"<char>";
  const CIcon& icon = kIcon[byCurrency];
  return str + L"\t\t\t\t\t\t\t\t <control Type = image ID = " + std::to_wstring(icon.dwID) + L" " + icon.pszRect +
         L" Path = \"gui/image/main.tga\" HV = 0/><char>";
}

}  // namespace vlm_money
