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
// Five numbers of the common block (15, 89, 98, 108, 114) are two messages, one each way,
// like 200-435 of the directional blocks (291 and 384 among them): the catalogue keeps
// their bounds per direction, and Bounds answers for either direction whichever side runs.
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

  // The two directions of the game link, by their receiver.
  enum E_DIRECTION { TO_CLIENT = 0, TO_SERVER = 1 };
  // The smallest and largest total length of a type in one direction (the bounds its
  // receiver registers), without Init; false (and 0, 0) when the direction has no such type.
  static bool Bounds(E_DIRECTION eDirection, WORD wType, DWORD& dwMin, DWORD& dwMax);

  // The length table handed to CRXNetwork_Parser::Parser.
  static CRXNetwork_Parser_Signer m_Singer;
};
