#pragma once
// Who runs a process, and where: what the process list of Windows does not tell.
#include "tzp_types.h"

namespace tzp {
// Not of Windows, whose process list holds every user's processes: whether the process runs
// as this process's user (its real user id) in this process's working folder. False for an
// ended process and for one whose working folder may not be read (another user's).
bool IsOwnUserInOwnFolder(DWORD processId);
}  // namespace tzp
