#pragma once
// The team's names of the requests the team window and the find-team window send.
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"

using CVLMCommon_Msg_CG_TeamDisband = CVLMCommon_Msg_CG_Team23;           // 23, header only
using CVLMCommon_Msg_CG_TeamLeave = CVLMCommon_Msg_CG_Team54;             // 54, header only
using CVLMCommon_Msg_CG_TeamListQuery = CVLMCommon_Msg_CG_FindTeam24;     // 24: u32 list serial
using CVLMCommon_Msg_C2G_TeamMembersQuery = CVLMCommon_Msg_C2G_FindTeam212;  // 212: serial, A, B
