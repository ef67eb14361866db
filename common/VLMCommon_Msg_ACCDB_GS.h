#pragma once
// The catalogue of the link between a game server and the account-database server: one
// block of types 1-38 shared by both directions, no mode flag (see VLMCommon_Msg_CG.h for
// what a catalogue is). Nothing in the client calls it; it is exported for the servers.
#include <windows.h>

#include "RXNetwork_Parser_Signer.h"

class CVLMCommon_Msg_ACCDB_GS {
public:
  CVLMCommon_Msg_ACCDB_GS() = delete;

  static constexpr DWORD msc_dwCapacity = 39;

  // Sizes m_Singer to the capacity and registers the 38 types.
  static void Init();

  static CRXNetwork_Parser_Signer m_Singer;
};
