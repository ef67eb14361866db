#pragma once
// The guild's names of the requests the guild window and the guild list window send.
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"

using CVLMCommon_Msg_C2G_GuildListQuery = CVLMCommon_Msg_C2G_GuildOpen281;        // 281, header only
using CVLMCommon_Msg_CG_GuildListClose = CVLMCommon_Msg_CG_GuildQuery21;          // 21, header only
using CVLMCommon_Msg_C2G_GuildListMore = CVLMCommon_Msg_C2G_GuildQueryPage420;    // 420: u32 the last guild's id
using CVLMCommon_Msg_C2G_GuildDetailsQuery = CVLMCommon_Msg_C2G_GuildQueryPage424;  // 424: u32 guild id
