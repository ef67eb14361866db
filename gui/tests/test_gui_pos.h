#pragma once
// A point in a mouse message's lParam, shared by the GUI fixtures.
#include <windows.h>

namespace tzft {

inline long Pos(int x, int y) { return static_cast<long>(MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))); }

}  // namespace tzft
