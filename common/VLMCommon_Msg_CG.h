#pragma once
// The message catalogues of vl_common. Each catalogue is a class of statics whose Init
// fills one length table (m_Singer) with, for every message type that the running side
// receives, the smallest and the largest total length it accepts (header included). The
// framer cuts a message only when its type is registered and its length lies within the
// bounds. After Init a table is only read, on the thread that parses; no locks.
//
// Game link (CVLMCommon_Msg_CG): type numbers count per direction. 1-128 is one block
// shared by both directions; 200-719 are the types a game server sends to the client;
// 200-435 without 339 the types the client sends. A client registers the common block
// and 200-719 (648 types, capacity 720); with CVLMCommon::ms_IsGS set, a game server
// registers the common block and 200-435 without 339 (363 types, capacity 436).
#include <windows.h>

#include "RXNetwork_Parser_Signer.h"

class CVLMCommon_Msg_CG {
public:
  CVLMCommon_Msg_CG() = delete;

  // Table capacities (highest registrable type number) of the two sides.
  static constexpr DWORD msc_dwClientCapacity = 720;
  static constexpr DWORD msc_dwServerCapacity = 436;

  // Sizes m_Singer for the running side and registers its types. Call once, after
  // CVLMCommon::ms_IsGS has its final value and before the first parse. A second call
  // with the same flag changes nothing (every registration is refused as present).
  static void Init();

  // The length table handed to CRXNetwork_Parser::Parser.
  static CRXNetwork_Parser_Signer m_Singer;
};
