#pragma once
#include <windows.h>

// The sign-up confirmation of a scheduled activity: one confirmation box (type 51) with the
// activity kind's explanation; confirming it sends the sign-up request (C2G 343 with the
// kind), cancelling sends nothing.
class CVLMClient_GUI_BaoMing {
public:
  static constexpr int msc_nConfirmType = 51;
  // The client text explaining a kind's sign-up, 0 for a kind without one.
  static DWORD SignUpTextID(BYTE byKind);
  // Opens the confirmation box of the kind; a kind without a text opens nothing. True when
  // the box was opened.
  static bool ConfirmSignUp(BYTE byKind);
};
