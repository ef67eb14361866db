#pragma once
// Money amounts in 64 bits. A wire field or a purse holds 32 bits, but a total of a count
// times a price, or of several prices (trade offers, stall and market goods, gifts) runs
// past 2^32; every such total is computed, compared and shown here in 64 bits, so that it
// never wraps into a small number that passes a check. Currencies: 0 银币, 1 银两, 2 金币,
// 3 元宝; any other currency is shown without a unit or an icon.
#include <cstdint>
#include <string>

namespace vlm_money {

typedef uint64_t MONEY;

// count x price, exactly.
inline MONEY Total(uint32_t dwPrice, uint32_t dwCount) { return static_cast<MONEY>(dwPrice) * dwCount; }
// total + amount; false and total unchanged when the sum would pass 2^64 - 1.
bool Add(MONEY& total, MONEY amount);
// Whether a purse of that much covers the cost (a cost past 2^32 is never covered).
inline bool Covers(uint32_t dwPurse, MONEY cost) { return cost <= dwPurse; }
// Whether the amount fits a 32-bit field of a request.
inline bool FitsField(MONEY amount) { return amount <= 0xFFFFFFFFull; }

// The decimal digits with a "," before every group of three from the right.
std::wstring Digits(MONEY amount);
// The currency's unit ("" for an unknown currency).
const wchar_t* Unit(uint8_t byCurrency);
// Digits and unit: "12,345银两".
std::wstring Text(uint8_t byCurrency, MONEY amount);
// The rich-text form inside a "char" run: the digits in their own run of the colour and
// stroke (8 hex digits each; anything else becomes "ffffffff"), then the currency's icon
// (control 10000 + 100 x currency of "gui/image/main.tga"; currency 4 shares control 10300
// with another cut), then a new "char" run. A currency above 4 gets no icon.
std::wstring Markup(uint8_t byCurrency, MONEY amount, const std::wstring& strColor, const std::wstring& strStroke);

}  // namespace vlm_money
