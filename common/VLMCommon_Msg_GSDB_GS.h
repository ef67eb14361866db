#pragma once
// The catalogue of the link between a game server and the game-database server: one
// block of types 1-239 without 85, 126 and 158, shared by both directions, no mode flag
// (see VLMCommon_Msg_CG.h for what a catalogue is). Exported for the servers.
#include <windows.h>

#include "RXNetwork_Parser_Signer.h"

class CVLMCommon_Msg_GSDB_GS {
public:
  CVLMCommon_Msg_GSDB_GS() = delete;

  static constexpr DWORD msc_dwCapacity = 240;

  // Sizes m_Singer to the capacity and registers the 236 types.
  static void Init();

  static CRXNetwork_Parser_Signer m_Singer;
};
