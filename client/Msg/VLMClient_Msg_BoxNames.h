#pragma once
// The names under which the confirm, text-input and money-input boxes send their requests:
// the same message structures as the catalogue's (VLMClient_Msg_CG.h, VLMClient_Msg_C2G.h),
// named by what the box asks.
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"

// Confirm and info box.
using CVLMCommon_Msg_CG_ReselectRole = CVLMCommon_Msg_CG_ReturnToRoles;              // 38
using CVLMCommon_Msg_CG_GuildExpel = CVLMCommon_Msg_CG_MsgBoxInfo40;                 // 40
using CVLMCommon_Msg_CG_MsgBoxAnswer13 = CVLMCommon_Msg_CG_MsgBoxInfo13;             // 13
using CVLMCommon_Msg_CG_DestroyItem = CVLMCommon_Msg_CG_MsgBoxInfo95;                // 95
using CVLMCommon_Msg_C2G_FactionSkillUpgrade = CVLMCommon_Msg_C2G_MsgBoxInfo226;     // 226
using CVLMCommon_Msg_C2G_MsgBoxAnswer227 = CVLMCommon_Msg_C2G_MsgBoxInfo227;         // 227
using CVLMCommon_Msg_C2G_BuyFengLing = CVLMCommon_Msg_C2G_MsgBoxInfo233;             // 233
using CVLMCommon_Msg_C2G_SixAnswer234 = CVLMCommon_Msg_C2G_MsgBoxInfo234;            // 234
using CVLMCommon_Msg_C2G_SixAnswer235 = CVLMCommon_Msg_C2G_MsgBoxInfo235;            // 235
using CVLMCommon_Msg_C2G_MsgBoxAnswer254 = CVLMCommon_Msg_C2G_MsgBoxInfo254;         // 254
using CVLMCommon_Msg_C2G_MsgBoxAnswer270 = CVLMCommon_Msg_C2G_MsgBoxInfo270;         // 270
using CVLMCommon_Msg_C2G_MsgBoxAnswer301 = CVLMCommon_Msg_C2G_MsgBoxInfo301;         // 301
using CVLMCommon_Msg_C2G_MsgBoxAnswer326 = CVLMCommon_Msg_C2G_MsgBoxInfo326;         // 326
using CVLMCommon_Msg_C2G_GuildConfirm330 = CVLMCommon_Msg_C2G_MsgBoxInfo330;         // 330
using CVLMCommon_Msg_C2G_MsgBoxAnswer335 = CVLMCommon_Msg_C2G_MsgBoxInfo335;         // 335
using CVLMCommon_Msg_C2G_ChallengePlayer = CVLMCommon_Msg_C2G_MsgBoxInfo361;         // 361

// Text-input box.
using CVLMCommon_Msg_CG_SplitBagItem = CVLMCommon_Msg_CG_MsgBoxInput2;               // 2
using CVLMCommon_Msg_CG_BagSplit = CVLMCommon_Msg_CG_MsgBoxInput2;                   // 2: the bag's name of it
using CVLMCommon_Msg_CG_BoothRename = CVLMCommon_Msg_CG_MsgBoxInput12;               // 12
using CVLMCommon_Msg_CG_GuildNotice = CVLMCommon_Msg_CG_MsgBoxInput29;               // 29
using CVLMCommon_Msg_CG_TeamRename = CVLMCommon_Msg_CG_MsgBoxInput56;                // 56
using CVLMCommon_Msg_CG_InputText70 = CVLMCommon_Msg_CG_MsgBoxInput70;               // 70
using CVLMCommon_Msg_CG_SplitStorageItem = CVLMCommon_Msg_CG_MsgBoxInput86;          // 86
using CVLMCommon_Msg_CG_VendorBuy = CVLMCommon_Msg_CG_MsgBoxInput88;                 // 88
using CVLMCommon_Msg_CG_TeamCreate = CVLMCommon_Msg_CG_MsgBoxInput117;               // 117
using CVLMCommon_Msg_C2G_PhoneNumber247 = CVLMCommon_Msg_C2G_MsgBoxInput247;         // 247
using CVLMCommon_Msg_C2G_InputNumber267 = CVLMCommon_Msg_C2G_MsgBoxInput267;         // 267
using CVLMCommon_Msg_C2G_GuildRename = CVLMCommon_Msg_C2G_MsgBoxInput293;            // 293
using CVLMCommon_Msg_C2G_PhoneNumber380 = CVLMCommon_Msg_C2G_MsgBoxInput380;         // 380
using CVLMCommon_Msg_C2G_RoleRename = CVLMCommon_Msg_C2G_MsgBoxInput405;             // 405
using CVLMCommon_Msg_C2G_GuildCreate = CVLMCommon_Msg_C2G_MsgBoxInput426;            // 426

// Money-input box.
using CVLMCommon_Msg_CG_BoothSellItem = CVLMCommon_Msg_CG_MoneyInput35;              // 35
using CVLMCommon_Msg_CG_BoothPutItem = CVLMCommon_Msg_CG_MoneyInput35;               // 35: bag slot, stall slot, price
using CVLMCommon_Msg_CG_TradeMoney = CVLMCommon_Msg_CG_MoneyInput68;                 // 68

// The feature windows' names of catalogue messages (same structures and bytes).
using CVLMCommon_Msg_CG_MailDelete = CVLMCommon_Msg_CG_MsgBoxInfo13;                 // 13: the mail id
using CVLMCommon_Msg_CG_ShopSellItem = CVLMCommon_Msg_CG_SplitItem;                  // 74: bag slot, count
using CVLMCommon_Msg_CG_ShopBuyItem = CVLMCommon_Msg_CG_ShopSell;                    // 84: goods slot, count
using CVLMCommon_Msg_CG_MailTakeAttachments = CVLMCommon_Msg_CG_Mail103;             // 103: the mail id
using CVLMCommon_Msg_CG_StorageMoveItem = CVLMCommon_Msg_CG_Storage104;              // 104: from, to
using CVLMCommon_Msg_CG_BoothClose = CVLMCommon_Msg_CG_Booth62;                     // 62: header only
using CVLMCommon_Msg_CG_TradeSwapItem = CVLMCommon_Msg_CG_TradeSetItem;              // 120: trade slot, bag slot
