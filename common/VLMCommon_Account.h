#pragma once
// Account login results, their texts and the account database's error states.
#include <cstdint>

namespace Account {

// Bit numbers of the per-server flag word of an account (0 to 31); the meanings belong to
// the server.
enum E_GSFlag0 : uint32_t { E_GSFLAG0_MAX = 32 };

// Result of an account login; the texts of GetAccountLoginResultStr name each value.
enum E_AccountLoginResult : uint32_t {
  EALR_OK = 0,                 // account found
  EALR_BAN_PROCESS_NAME = 1,   // banned: wrong process-name answer
  EALR_BAN_NO_PROCESS = 2,     // banned: no process-name answer
  EALR_BAN_PROCESS_TIME = 3,   // banned: process-name answer at the wrong time
  EALR_BAN_PICKUP = 4,         // banned: item pick-up
  EALR_BAN_URL = 5,            // banned on request of a URL
  EALR_BAN_CL = 6,             // banned on request of the client check
  EALR_BAN_LATE = 7,           // banned: answer later than allowed
  EALR_BANNED = 8,             // banned account
  EALR_NO_ACCOUNT = 9,
  EALR_ALREADY_IN = 10,        // logged in already
  EALR_BAD_PASSWORD = 11,
  EALR_NOT_ACTIVE = 12,
  EALR_ACTIVATING = 13,
  EALR_IP_LIMIT = 14,
  EALR_ACTIVE_TIME_LIMIT = 15, // activated after the allowed date
  EALR_ILLEGAL = 16,
  EALR_LOCKED = 17,
  EALR_CARD = 18,              // card number being processed
  EALR_GM_ONLY = 19,
  EALR_VERSION = 20,
  EALR_FULL = 21,              // player limit reached
  EALR_NO_DB = 22,             // account database not connected
  EALR_ANTI_ADDICTION = 23,
  EALR_BEING_KICKED = 24,      // another login is kicking this account
  EALR_RELOGIN_TOO_OFTEN = 25,
  EALR_OTHER_GS = 26,          // logged in on another game server
  EALR_UNKNOWN = 28,
};

// True exactly for the database error states 2 to 99.
inline bool IsBan(uint32_t dwErrorState) { return dwErrorState >= 2 && dwErrorState <= 99; }
// 1 -> 15, 2 -> 8, 3..9 -> state - 2, 101 -> 18, any other -> EALR_UNKNOWN.
E_AccountLoginResult GetAccountLoginResultFromErrorState(uint32_t dwErrorState);
// The constant text of a result; "未知" for values without one.
const wchar_t* GetAccountLoginResultStr(uint32_t eResult);

}  // namespace Account
