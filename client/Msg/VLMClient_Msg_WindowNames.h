#pragma once
// The names under which feature states and windows send some of their requests: the same
// message structures as the catalogue's (VLMClient_Msg_CG.h, VLMClient_Msg_C2G.h), named
// by what the request does where the catalogue names them by id or by another use.
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"

// Forging hub: open the gem synthesis (15, header only; the server answers with the same id).
using CVLMCommon_Msg_CG_GaiZaoOpenBaoShiHeCheng = CVLMCommon_Msg_CG_GaiZaoClose;  // 15
// Spirits: sell a bag spirit (u16 spirit id, u8 bag slot).
using CVLMCommon_Msg_C2G_FengLingSell = CVLMCommon_Msg_C2G_FengLingNotify;  // 239
// Quiz window: the chosen position (selected answer - 1) and the question's tag.
using CVLMCommon_Msg_C2G_QuizAnswer = CVLMCommon_Msg_C2G_AnswerTimeout;  // 223
// Stage course: the roll, sent once on each arrival.
using CVLMCommon_Msg_C2G_ChuangGuanMove = CVLMCommon_Msg_C2G_ChuangGuanQuery;  // 349
// Souls: activate the second soul (u32 soul type id) and change a soul's class (u8 soul,
// u32 soul type id).
using CVLMCommon_Msg_C2G_YuanShenActivate = CVLMCommon_Msg_C2G_YuanShen387;  // 387
using CVLMCommon_Msg_C2G_YuanShenChange = CVLMCommon_Msg_C2G_YuanShen273;    // 273
// Elixirs: the free take of an attribute's elixir (u8 attribute type) and the use of a bag
// elixir (u32 item type id).
using CVLMCommon_Msg_C2G_DanYaoFreeTake = CVLMCommon_Msg_C2G_MsgBoxInfo270;  // 270
using CVLMCommon_Msg_CG_DanYaoItemUse = CVLMCommon_Msg_CG_DanYao64;          // 64
