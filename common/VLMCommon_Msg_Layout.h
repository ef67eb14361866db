#pragma once
// Compile-time layout checks of the packed message structures and records. Message
// structures derive from the 4-byte header, which makes offsetof conditionally supported
// on them; g++ and clang give the packed byte offsets, so the warning is silenced for the
// checks alone.
#include <cstddef>

#define VLM_MSG_LAYOUT_BEGIN \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")
#define VLM_MSG_LAYOUT_END _Pragma("GCC diagnostic pop")

#define VLM_MSG_SIZE(T, size) static_assert(sizeof(T) == (size), #T " is " #size " bytes")
#define VLM_MSG_OFFSET(T, member, offset) \
  static_assert(offsetof(T, member) == (offset), #T "::" #member " at byte " #offset)
