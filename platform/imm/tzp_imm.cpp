/*
 * Serves the IMM32 calls from a single static context whose address is the handle. Whether it is
 * associated is a state held by the window layer, and composition text is read from there on each
 * call.
 */
#include "imm.h"

#include <cstring>

#include "tzp_message_ime.h"

// The one input context (its address is the handle).
struct tzp_HIMC__ {
  int unused;
};

namespace {

tzp_HIMC__ g_Context;

}  // namespace

HIMC ImmGetContext(HWND window) { return window != nullptr ? &g_Context : nullptr; }

BOOL ImmReleaseContext(HWND, HIMC) { return TRUE; }

HIMC ImmAssociateContext(HWND window, HIMC context) {
  if (window == nullptr) return nullptr;
  const bool before = tzp::win::SetTextInput(context != nullptr);
  return before ? &g_Context : nullptr;
}

LONG ImmGetCompositionStringW(HIMC context, DWORD index, void* buffer, DWORD bytes) {
  if (context == nullptr || index != GCS_COMPSTR) return 0;
  const std::u16string text = tzp::win::Composition();
  const DWORD size = static_cast<DWORD>(text.size() * sizeof(char16_t));
  if (buffer == nullptr || bytes == 0) return static_cast<LONG>(size);
  // An odd byte count is rounded down so that no UTF-16 unit is cut: with 6 bytes composed and
  // room for 5, 4 are copied.
  const DWORD copied = bytes < size ? bytes - bytes % 2 : size;
  std::memcpy(buffer, text.data(), copied);
  return static_cast<LONG>(copied);
}
