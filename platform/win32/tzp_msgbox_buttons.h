#pragma once
// The buttons of a message box type, shared by MessageBoxW and the box window program:
// their ids and labels in order, the default (MB_DEFBUTTONn), the one Esc chooses and the
// safe default of a box that is not answered.
#include <cstddef>
#include <vector>

#include "tzp_msgbox.h"

namespace tzp {
namespace msgbox {

struct Button {
  int id;
  const char* label;
};

inline std::vector<Button> ButtonsOf(UINT type) {
  switch (type & 0x0F) {
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL:
      return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
      return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    default:
      return {{IDOK, "OK"}};
  }
}

inline bool HasButton(UINT type, int id) {
  for (const Button& b : ButtonsOf(type)) {
    if (b.id == id) return true;
  }
  return false;
}

// Ignore for abort/retry/ignore, OK for OK, Cancel or No where the box has one.
inline int SafeDefault(UINT type) {
  switch (type & 0x0F) {
    case MB_ABORTRETRYIGNORE:
      return IDIGNORE;
    case MB_YESNO:
      return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
      return IDCANCEL;
    default:
      return IDOK;
  }
}

// The index of the default button (MB_DEFBUTTON1..3, the last when out of range).
inline size_t DefaultIndex(UINT type) {
  const size_t count = ButtonsOf(type).size();
  const size_t wanted = (type & 0xF00) >> 8;
  return wanted < count ? wanted : count - 1;
}

// What Esc chooses: Cancel, or OK when it is the only button; 0 when Esc does nothing.
inline int EscapeAnswer(UINT type) {
  const std::vector<Button> buttons = ButtonsOf(type);
  if (HasButton(type, IDCANCEL)) return IDCANCEL;
  return buttons.size() == 1 && buttons[0].id == IDOK ? IDOK : 0;
}

}  // namespace msgbox
}  // namespace tzp
