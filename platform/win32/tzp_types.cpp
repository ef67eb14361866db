// The per-thread error code of SetLastError / GetLastError.
#include "tzp_types.h"

namespace {
thread_local DWORD t_LastError = ERROR_SUCCESS;
}  // namespace

DWORD GetLastError() { return t_LastError; }

void SetLastError(DWORD code) { t_LastError = code; }
