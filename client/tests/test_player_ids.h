#pragma once
// The player the world tests place beside the hero: its id and its type (sort 1, class 1).
#include <windows.h>

namespace vlt {

inline constexpr DWORD kPlayerID = 77;
inline constexpr DWORD kPlayerType = 100001;

}  // namespace vlt
