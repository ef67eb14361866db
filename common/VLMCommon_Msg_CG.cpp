// The game link's catalogue: the registration lists of both sides.
#include "VLMCommon_Msg_CG.h"

#include "VLMCommon.h"
#include "VLMCommon_Msg_Local.h"

// Holds the length limits of the messages on the link between client and game server, and
// registers the ones this process receives. Init reads CVLMCommon::ms_IsGS, sizes m_Singer for
// that role, then signs the shared block followed by the two tables of the receiving direction.
// Bounds answers from the same constant tables without touching m_Singer, so it works for either
// direction, whatever the role, and does not depend on Init having run. A row is the type, the
// smallest length and the largest length, in bytes with the 4-byte header counted, so {10, 4, 4}
// is a message with no payload.
CRXNetwork_Parser_Signer CVLMCommon_Msg_CG::m_Singer;

namespace {

using vlm_msg::MsgBounds;

// Common block 1-128: one numbering for both directions.
const MsgBounds kCommon[] = {
    {1, 5, 5},
    {2, 6, 6},
    {3, 4, 5},  // CG_VendorClose
    {4, 5, 6},
    {5, 6, 6},  // CG_EquipHunAttachPutItem
    {6, 4, 4},  // CG_EquipBackClose
    {7, 10, 24},  // CG_FriendAddByName
    {8, 11, 25},  // CG_RequestAnswer
    {9, 5, 5},
    {10, 4, 4},  // CG_CopyWuTaiCancal
    {11, 5, 5},
    {12, 8, 138},
    {13, 8, 8},
    {14, 5, 5},  // CG_EquipGaiZaoTakeItem
    {16, 8, 8},
    {17, 5, 5},  // CG_SortItems
    {18, 4, 4},  // CG_EquipJianDingClose
    {19, 4, 4},  // CG_CopyLeiTaiCancal
    {20, 5, 25},
    {21, 4, 4},
    {22, 7, 7},
    {23, 4, 4},
    {24, 8, 46},
    {25, 5, 5},
    {26, 5, 5},
    {27, 6, 6},
    {28, 4, 4},
    {29, 6, 106},
    {30, 6, 6},  // CG_TradePutItem
    {31, 4, 4},
    {32, 4, 4},  // CG_EquipHunAttachClose
    {33, 5, 5},  // CG_TradeAction
    {34, 4, 12},
    {35, 10, 10},
    {36, 5, 5},
    {37, 4, 4},
    {38, 4, 4},
    {39, 5, 5},  // CG_EquipChangeTakeItem
    {40, 8, 8},
    {41, 5, 5},  // CG_HuoDong_QueRenBaoMing
    {42, 6, 6},  // CG_StoragePutItem
    {43, 4, 9},  // GC_Jump
    {44, 6, 6},
    {45, 5, 5},
    {46, 15, 29},
    {47, 11, 25},  // CG_TeamApplyAnswer
    {48, 6, 6},  // CG_EquipHunExtractPutItem
    {49, 5, 5},  // CG_EquipHunAttachTakeItem
    {50, 4, 4},  // CG_EquipBackRequest
    {51, 4, 4},
    {52, 5, 5},  // CG_EquipHunExtractTakeItem
    {53, 8, 8},
    {54, 4, 8},
    {55, 4, 4},  // CG_ShopShenmiClose
    {56, 6, 30},
    {57, 4, 4},  // GC_CopyYaBaoClose
    {58, 5, 5},
    {59, 4, 8},
    {60, 6, 6},  // CG_StorageTakeItem
    {61, 8, 9},  // CG_DeletePlayer
    {62, 4, 8},
    {63, 4, 4},  // CG_StorageClose
    {64, 8, 8},
    {65, 8, 9},
    {66, 6, 6},
    {67, 4, 4},  // CG_ZuoQiQiangHuaClose
    {68, 8, 9},
    {69, 4, 4},  // CG_HuoDong_MapAI22_LuanRuInfoClose
    {70, 6, 146},
    {71, 4, 4},  // CG_HuoDong_MameGame_PlayEffect
    {72, 6, 7},  // CG_UseItem
    {73, 5, 5},
    {74, 6, 6},  // CG_SplitItem
    {75, 10, 10},  // GC_CopyYaBaoResult
    {76, 4, 4},  // CG_BaoShiHeChengClose
    {77, 7, 7},  // CG_EquipGaiZaoPutItem
    {78, 4, 4},  // CG_EquipHunExtractClose
    {79, 5, 5},  // CG_ShopShenmiChoice
    {80, 6, 6},
    {81, 5, 5},
    {82, 4, 4},  // CG_GuildLockReply
    {83, 4, 4},  // CG_EquipChangeClose
    {84, 7, 8},  // CG_ShopSell
    {85, 5, 5},  // CG_InputCheck85
    {86, 6, 6},
    {87, 4, 4},
    {88, 13, 13},
    {90, 6, 6},
    {91, 8, 8},
    {92, 8, 8},  // CG_TeamInvite
    {93, 6, 6},
    {94, 9, 9},  // CG_FriendAdd
    {95, 5, 6},
    {96, 4, 4},  // CG_ShopClose
    {97, 6, 6},
    {99, 9, 19},
    {100, 8, 8},
    {101, 9, 9},  // CG_HuoDong_MameGame_Answer
    {102, 8, 8},  // CG_TeamJoinRequest
    {103, 8, 8},
    {104, 6, 6},
    {105, 6, 6},
    {106, 8, 9},  // CG_MoveItem
    {107, 4, 4},
    {109, 4, 4},
    {110, 5, 5},  // CG_InputCheck110
    {111, 9, 9},  // CG_GuildSetMemberRank
    {112, 5, 5},  // CG_TeamSetOption
    {113, 9, 9},  // CG_SkillUpgrade
    {115, 4, 4},  // CG_GetAwardsConfirm
    {116, 10, 24},
    {117, 7, 31},
    {118, 10, 14},  // CG_BoothSetPrice
    {119, 7, 7},
    {120, 6, 7},
    {121, 5, 5},
    {122, 4, 4},  // CG_EquipGaiZaoClose
    {123, 14, 28},
    {124, 32, 1056},  // CG_Chat
    {125, 6, 6},
    {126, 8, 8},
    {127, 6, 6},  // CG_EquipChangePutItem
    {128, 4, 4},  // CG_HuoDong_MameGame_Close
};

// Numbers of the common block that are two messages, one each way, with bounds of their
// own per direction (both ends register the number, each with its receiver's bounds).
const MsgBounds kCommonToClient[] = {
    {15, 4, 4},   // gem synthesis opened
    {89, 6, 6},   // the mount chosen for enhancement: source, index
    {98, 5, 5},   // equipment recovery opened: currency
    {108, 4, 4},  // the mount's choice cleared
    {114, 4, 4},  // mount enhancement opened
};
// Must list the same numbers as kCommonToClient, and none of them may appear in kCommon: Bounds
// searches kCommon first, so a row there would hide both of these. The two tables hold equal
// limits at present, but the messages differ in meaning, so each row can change for its own
// direction. To split another number, take it out of kCommon and add it to both tables.
const MsgBounds kCommonToServer[] = {
    {15, 4, 4},   // CG_GaiZaoClose
    {89, 6, 6},   // CG_ZuoQiQiangHua89: container, slot
    {98, 5, 5},   // CG_GaiZao98
    {108, 4, 4},  // CG_ZuoQiQiangHuaRequest
    {114, 4, 4},  // CG_GaiZao114
};

// What a game server sends and the client receives (200-719).
const MsgBounds kServerToClient[] = {
    {200, 5, 13},  // G2C_LoginRet
    {201, 4, 5},
    {202, 19, 19},  // G2C_AttackFail
    {203, 4, 4},
    {204, 4, 4106},
    {205, 9, 54},
    {206, 5, 5},
    {207, 4, 4},
    {208, 4, 4},
    {209, 9, 9},
    {210, 6, 6},  // G2C_HuoDong_38_Data
    {211, 5, 5},
    {212, 4, 78},
    {213, 12, 16},
    {214, 17, 17},  // G2C_AttackInterrupt
    {215, 11, 13},  // G2C_HuoDong_MameGame_Question
    {216, 6, 6},
    {217, 57, 10405},
    {218, 13, 13},
    {219, 4, 8},  // G2C_Out_Player
    {220, 4, 20},
    {221, 15, 29},
    {222, 13, 53},
    {223, 4, 4},  // G2C_HuoDong_MapAI_20_QueRenBaoMing
    {224, 6, 22},
    {225, 14, 14},
    {226, 4, 5},
    {227, 8, 8},
    {228, 8, 28},
    {229, 9, 9},
    {230, 21, 21},  // G2C_FactionWar_NPCShow
    {231, 12, 12},  // G2C_HuoDong_YeYeShengGe_Answer
    {232, 5, 45},
    {233, 4, 29},
    {234, 5, 5},
    {235, 8, 32},
    {236, 4, 4},  // G2C_HuoDong_MapAI_17_QueRenBaoMing
    {237, 13, 13},
    {238, 4, 24},
    {239, 5, 5},
    {240, 8, 8},  // G2C_CopyYeYeShengGeStartTime
    {241, 4, 4},
    {242, 8, 8},
    {243, 12, 12},  // G2C_CheckPos_NPC
    {244, 9, 13},
    {245, 5, 5},  // G2C_HuoDong_CountInc
    {246, 4, 4335},
    {247, 5, 25},
    {248, 5, 5},
    {249, 5, 5},
    {250, 8, 8},
    {251, 12, 12},
    {252, 4, 9},
    {253, 4, 8},  // G2C_PathSeed
    {254, 5, 5},
    {255, 6, 6},
    {256, 5, 5},
    {257, 9, 9},
    {258, 5, 5},
    {259, 8, 8},
    {260, 5, 5},
    {261, 4, 9},
    {262, 4, 312},  // G2C_HuoDong_MapAI_19_Result
    {263, 4, 4},
    {264, 4, 8},
    {265, 5, 5},
    {266, 5, 5},
    {267, 4, 5},
    {268, 4, 92},
    {269, 4, 98},
    {270, 4, 4},
    {271, 4, 4},
    {272, 4, 8},
    {273, 4, 20},
    {274, 4, 4},
    {275, 4, 589},
    {276, 4, 36},
    {277, 4, 7},
    {278, 4, 13},
    {279, 4, 9},
    {280, 4, 10},
    {281, 4, 10},
    {282, 4, 6},
    {283, 4, 7},
    {284, 4, 13},
    {285, 4, 13},
    {286, 4, 9},
    {287, 4, 9},
    {288, 4, 5},
    {289, 4, 6},
    {290, 4, 9},
    {291, 4, 33},
    {292, 4, 33},
    {293, 4, 292},
    {294, 4, 1232},
    {295, 4, 12},
    {296, 4, 9},
    {297, 4, 6},
    {298, 4, 5},
    {299, 4, 6},
    {300, 4, 5},
    {301, 4, 19},
    {302, 4, 8},
    {303, 4, 8},
    {304, 4, 8},
    {305, 4, 6},
    {306, 4, 7},
    {307, 4, 18},
    {308, 4, 2783},
    {309, 4, 6},
    {310, 5, 5},
    {311, 4, 7},
    {312, 4, 5},
    {313, 4, 8},
    {314, 4, 5},
    {315, 4, 5},
    {316, 4, 5},
    {317, 4, 8},
    {318, 4, 6},
    {319, 4, 13},
    {320, 4, 8},
    {321, 4, 8},
    {322, 4, 5},
    {323, 4, 5},
    {324, 4, 16},
    {325, 4, 8},
    {326, 4, 8},
    {327, 4, 111},
    {328, 4, 5},
    {329, 4, 8},
    {330, 4, 5},
    {331, 4, 8},
    {332, 4, 5},
    {333, 4, 5},
    {334, 4, 111},
    {335, 4, 5},
    {336, 4, 5},
    {337, 4, 24},
    {338, 4, 52},
    {339, 4, 24},
    {340, 4, 5},
    {341, 5, 5},
    {342, 4, 148},
    {343, 9, 58},
    {344, 4, 5},
    {345, 4, 76},
    {346, 9, 62},
    {347, 4, 6},
    {348, 4, 6},
    {349, 4, 16},
    {350, 4, 5},
    {351, 4, 4},
    {352, 4, 4},
    {353, 4, 8},
    {354, 4, 7},
    {355, 4, 31},
    {356, 4, 9},
    {357, 4, 9},
    {358, 9, 9},
    {359, 5, 5},
    {360, 6, 7},
    {361, 4, 4},  // G2C_HuoDong_38_Del
    {362, 4, 4},
    {363, 4, 9},
    {364, 4, 24},
    {365, 4, 5},
    {366, 8, 360},
    {367, 8, 8},
    {368, 4, 4},
    {369, 5, 5},
    {370, 7, 7},  // G2C_HuoDong_37_AwardLeftCount
    {371, 12, 46},
    {372, 4, 4},  // G2C_HuoDong_MapAI_19_QueRenBaoMing
    {373, 16, 16},  // G2C_F_PlayerAttackNPC
    {374, 4, 36},
    {375, 4, 8},
    {376, 5, 5},
    {377, 44, 524},
    {378, 4, 4},
    {379, 4, 1877},  // G2C_Incoming_Player
    {380, 4, 200},
    {381, 9, 9},
    {382, 4, 6},
    {383, 4, 4},
    {384, 6, 6},
    {385, 6, 86},
    {386, 5, 5},  // G2C_GetHuoDongGift_Result
    {387, 4, 4},
    {388, 5, 5},
    {389, 8, 8},
    {390, 9, 9},  // G2C_HuoDong_MameGame_SyncData
    {391, 5, 5},
    {392, 14, 22},
    {393, 18, 36},
    {394, 32, 32},  // G2C_HuoDong_YeYeShengGe_Question
    {395, 5, 5},
    {396, 4, 11787},  // G2C_HeroItems
    {397, 8, 8},
    {398, 5, 16805},
    {399, 5, 5},
    {400, 4, 57},
    {401, 4, 5},
    {402, 4, 4329},
    {403, 5, 5005},
    {404, 4, 25},
    {405, 4, 4},
    {406, 10, 10},
    {407, 5, 5},
    {408, 4, 105},
    {409, 11, 11},
    {410, 4, 13},
    {411, 4, 5},  // G2C_HuoDong_Delete
    {412, 8, 8},
    {413, 5, 5},
    {414, 12, 12},
    {415, 13, 13},
    {416, 6, 6},
    {417, 4, 8},  // G2C_Out_NPC
    {418, 8, 1030},  // G2C_CopyMapChat
    {419, 6, 206},
    {420, 4, 8},
    {421, 7, 7},
    {422, 9, 9},  // G2C_HuoDong_MameGame_LuckySlot
    {423, 4, 4},
    {424, 12, 1034},
    {425, 4, 4236},
    {426, 8, 28},
    {427, 5, 37},
    {428, 4, 12},  // G2C_SkillCD
    {429, 8, 153},
    {430, 5, 5},
    {431, 6, 6},
    {432, 5, 173},
    {433, 5, 9},
    {434, 5, 6},
    {435, 4, 5},
    {436, 5, 6},
    {437, 8, 32},
    {438, 8, 8},
    {439, 4, 13},
    {440, 5, 5},
    {441, 41, 365},
    {442, 4, 29},
    {443, 4, 45},
    {444, 5, 5},
    {445, 4, 5},
    {446, 8, 28},
    {447, 5, 5},
    {448, 13, 13},
    {449, 8, 659},
    {450, 5, 5},
    {451, 8, 8},  // G2C_HuoDong_MengXingBaoKillCount
    {452, 5, 5},
    {453, 4, 303},
    {454, 4, 8},
    {455, 8, 8},
    {456, 4, 149},
    {457, 4, 8},
    {458, 5, 5},
    {459, 6, 6},
    {460, 6, 6},  // G2C_HuoDong_Fail
    {461, 5, 6},
    {462, 4, 8},  // G2C_CopyLeiTaiStartTime
    {463, 5, 5},
    {464, 4, 4},
    {465, 4, 137},  // G2C_HuoDong_MapAI22_LuanRuInfo
    {466, 13, 13},  // G2C_HuoDong_WeekCount
    {467, 8, 8},
    {468, 4, 4},
    {469, 4, 316},
    {470, 5, 5},
    {471, 8, 8},
    {472, 8, 8},
    {473, 4, 4},
    {474, 4, 739},
    {475, 14, 14},
    {476, 4, 52},
    {477, 5, 5},
    {478, 4, 16},
    {479, 9, 9},
    {480, 9, 9},
    {481, 8, 8},
    {482, 8, 8},
    {483, 4, 4},
    {484, 4, 2026},  // G2C_CreatePlayerRet
    {485, 6, 6},  // G2C_HuoDong_CounterOne
    {486, 16, 16},
    {487, 4, 76},
    {488, 5, 83},
    {489, 4, 4},  // G2C_Cancal_QunMoLuanWu
    {490, 4, 1208},
    {491, 20, 20},  // G2C_F_PlayerAttackPoint
    {492, 14, 32},
    {493, 4, 24},
    {494, 4, 35},
    {495, 4, 8},
    {496, 9, 9},
    {497, 5, 5},
    {498, 4, 87},  // G2C_NPCModifyAttrs
    {499, 9, 9},
    {500, 5, 5},
    {501, 5, 5},
    {502, 5, 535},
    {503, 5, 5},
    {504, 14, 14},
    {505, 4, 12},
    {506, 9, 9},  // G2C_HuoDong_MapAI_17_ChengHao
    {507, 8, 8},
    {508, 4, 12},  // G2C_CopyOpenYaBao
    {509, 4, 8},
    {510, 8, 8},
    {511, 5, 5},
    {512, 4, 505},
    {513, 14, 32},
    {514, 4, 2006},
    {515, 4, 20317},  // G2C_AccountPlayers
    {516, 4, 13},
    {517, 8, 8},
    {518, 5, 5},
    {519, 6, 6},
    {520, 5, 25},
    {521, 5, 145},
    {522, 16, 16},
    {523, 11, 23},
    {524, 13, 413},  // G2C_Path_NPC
    {525, 8, 8},
    {526, 5, 5},
    {527, 4, 496},  // G2C_HeroInfo
    {528, 4, 149},
    {529, 8, 28},
    {530, 5, 5},
    {531, 4, 5},  // G2C_HuoDong_ShowMask
    {532, 5, 5},
    {533, 10, 10},
    {534, 4, 5},
    {535, 4, 5},  // G2C_HuoDong_MapAI22_LuanRuFail
    {536, 56, 56},
    {537, 4, 8},
    {538, 5, 5},
    {539, 8, 32},
    {540, 8, 8},  // G2C_HuoDong_MameGame_Open
    {541, 5, 5},
    {542, 12, 1034},  // G2C_YeYeShengGeHostNPCSay
    {543, 5, 5},
    {544, 4, 25},
    {545, 14, 34},
    {546, 4, 4304},
    {547, 4, 4},
    {548, 4, 203},
    {549, 5, 605},  // G2C_LeiTaiResult
    {550, 5, 5},
    {551, 12, 12},
    {552, 5, 5},
    {553, 8, 8},
    {554, 8, 8},
    {555, 5, 5},
    {556, 5, 5},
    {557, 4, 4},
    {558, 8, 8},
    {559, 5, 5},
    {560, 4, 4},
    {561, 8, 8},
    {562, 4, 4},  // G2C_FactionWar_Switch
    {563, 8, 8},
    {564, 63, 63},  // G2C_HuoDong_CounterAll
    {565, 14, 28},
    {566, 4, 54},
    {567, 10, 10},
    {568, 4, 30},
    {569, 4, 5},
    {570, 9, 9},
    {571, 4, 5},  // G2C_SkillCommonCD
    {572, 8, 8},
    {573, 6, 6},  // G2C_HuoDong_CountIncValue
    {574, 5, 5},
    {575, 4, 5},
    {576, 4, 37},
    {577, 13, 85},
    {578, 8, 208},
    {579, 13, 13},
    {580, 4, 39},
    {581, 4, 25648},
    {582, 5, 641},
    {583, 9, 9},  // G2C_HuoDong_MapAI_23_ChengHao
    {584, 4, 4},  // G2C_HuoDong_MapAI_17_Fail
    {585, 8, 8},
    {586, 15, 34},
    {587, 5, 187},
    {588, 10, 18},
    {589, 5, 5},
    {590, 6, 26},
    {591, 4, 11},
    {592, 5, 5},
    {593, 16, 16},  // G2C_NPC_FirstAttackObj
    {594, 4, 164},
    {595, 8, 8},
    {596, 4, 5},
    {597, 19, 33},
    {598, 25, 25},  // G2C_BeginAttack
    {599, 4, 526},
    {600, 4, 10},
    {601, 10, 10},
    {602, 5, 5},
    {603, 5, 5},
    {604, 4, 4},
    {605, 6, 206},
    {606, 4, 5},
    {607, 4, 7},
    {608, 9, 10},
    {609, 5, 5},
    {610, 4, 4},
    {611, 5, 5},
    {612, 4, 84},
    {613, 12, 12},  // G2C_CheckPos_Player
    {614, 4, 805},
    {615, 8, 8},
    {616, 15, 29},
    {617, 5, 5},
    {618, 4, 4},  // G2C_MiWuZhiJing_SwitchingMap
    {619, 4, 9},
    {620, 4, 1544},  // G2C_Incoming_NPC
    {621, 4, 8},
    {622, 4, 307},
    {623, 5, 305},
    {624, 8, 8},
    {625, 4, 4},
    {626, 4, 8},  // G2C_ItemCD
    {627, 5, 5},
    {628, 5, 5},
    {629, 4, 4},
    {630, 4, 10587},
    {631, 8, 8},  // G2C_HuoDongGift_LeftTime
    {632, 12, 12},
    {633, 8, 8},
    {634, 8, 8},
    {635, 4, 24},
    {636, 4, 8},
    {637, 8, 8},
    {638, 8, 28},
    {639, 13, 13},  // G2C_HuoDong_DayCount
    {640, 25, 25},  // G2C_Attack
    {641, 4, 329},
    {642, 7, 7},
    {643, 4, 25},
    {644, 5, 5},
    {645, 5, 5},
    {646, 6, 6},
    {647, 4, 9},
    {648, 4, 10},
    {649, 5, 5},
    {650, 4, 29},  // G2C_HuoDong_Insert
    {651, 9, 9},
    {652, 4, 39},
    {653, 14, 26},
    {654, 12, 12},  // G2C_HuoDong_MameGame_Request_Ret
    {655, 8, 8},
    {656, 5, 5},
    {657, 8, 8},
    {658, 8, 28},
    {659, 4, 12},  // G2C_Outgoing
    {660, 4, 4},
    {661, 8, 4008},
    {662, 4, 73},
    {663, 4, 52},
    {664, 5, 5},
    {665, 9, 9},
    {666, 9, 9},
    {667, 5, 5},
    {668, 4, 4},
    {669, 5, 8605},
    {670, 5, 5},
    {671, 5, 5},
    {672, 5, 5},
    {673, 64, 64},
    {674, 4, 16},
    {675, 8, 8},
    {676, 4, 30},
    {677, 4, 4},
    {678, 4, 4},
    {679, 4, 44},
    {680, 7, 7},
    {681, 4, 171},
    {682, 5, 5},
    {683, 9, 9},  // G2C_HuoDong_BaoMing
    {684, 5, 5},
    {685, 4, 8},
    {686, 4, 5},
    {687, 4, 32},  // G2C_SwitchMap
    {688, 5, 5},
    {689, 4, 5},  // G2C_SelectPlayerRet
    {690, 19, 37},
    {691, 5, 5},
    {692, 4, 16},
    {693, 4, 333},  // G2C_ModifyAttrs
    {694, 5, 9},
    {695, 8, 8},
    {696, 4, 4},
    {697, 14, 659},
    {698, 4, 8},
    {699, 16, 16},  // G2C_F_PlayerAttackPlayer
    {700, 29, 29},
    {701, 4, 1429},
    {702, 4, 44},
    {703, 4, 4},
    {704, 9, 9},
    {705, 5, 5},
    {706, 8, 8},
    {707, 5, 65},  // G2C_HuoDong_MapAI23_JiangShiPos
    {708, 6, 6},
    {709, 5, 5},
    {710, 6, 46},
    {711, 4, 99},
    {712, 4, 4},
    {713, 5, 5},
    {714, 13, 373},  // G2C_AttackObjs
    {715, 19, 31},
    {716, 5, 5},
    {717, 16, 16},  // G2C_F_NPCAttackPlayer
    {718, 13, 413},  // G2C_Path_Player
    {719, 4, 4},
};

// What the client sends and a game server receives (200-435 without 339).
const MsgBounds kClientToServer[] = {
    {200, 45, 75},  // C2G_Login
    {201, 21, 21},
    {202, 5, 5},
    {203, 4, 4},
    {204, 4, 4},
    {205, 4, 4},  // C2G_HuoDong_38_AcceptTask
    {206, 6, 6},  // C2G_MoneyTreeShake
    {207, 4, 4},
    {208, 5, 5},
    {209, 4, 4},  // C2G_RMB2YXBQuery
    {210, 17, 17},  // C2G_BeginAttack
    {211, 5, 5},
    {212, 16, 16},
    {213, 4, 4},
    {214, 4, 4},
    {215, 4, 4},
    {216, 4, 4},  // C2G_NpcFuncRequest216
    {217, 4, 4},
    {218, 4, 4},
    {219, 4, 11},  // C2G_WorldCupBet
    {220, 4, 4},
    {221, 4, 8},
    {222, 4, 4},
    {223, 4, 12},
    {224, 4, 4},
    {225, 4, 8},
    {226, 5, 6},
    {227, 5, 5},
    {228, 5, 5},
    {229, 5, 5},
    {230, 8, 8},
    {231, 4, 4},
    {232, 4, 4},
    {233, 6, 6},
    {234, 6, 6},
    {235, 8, 8},
    {236, 5, 5},  // C2G_SixEnter
    {237, 12, 12},
    {238, 9, 9},  // C2G_FengLingChange
    {239, 7, 7},  // C2G_FengLingNotify
    {240, 6, 6},
    {241, 7, 7},
    {242, 6, 6},
    {243, 7, 7},
    {244, 6, 6},
    {245, 8, 8},
    {246, 15, 111},
    {247, 12, 12},
    {248, 4, 4},
    {249, 10, 10},
    {250, 8, 8},
    {251, 4, 4},
    {252, 17, 17},
    {253, 5, 5},
    {254, 16, 16},
    {255, 8, 8},
    {256, 8, 8},
    {257, 5, 5},
    {258, 8, 8},
    {259, 4, 4},
    {260, 5, 5},
    {261, 4, 4},
    {262, 25, 25},
    {263, 12, 12},
    {264, 4, 4},
    {265, 4, 4},
    {266, 4, 4},
    {267, 9, 9},
    {268, 4, 4},
    {269, 4, 4},
    {270, 5, 5},
    {271, 4, 85},
    {272, 4, 32},
    {273, 4, 9},
    {274, 8, 8},
    {275, 4, 4},
    {276, 9, 9},
    {277, 4, 5},
    {278, 4, 4},  // C2G_HuoDong_MapAI22_FreshLuanRuInfo
    {279, 4, 4},
    {280, 4, 4},  // C2G_EquipHunAttach
    {281, 4, 4},
    {282, 12, 12},
    {283, 5, 5},
    {284, 4, 4},
    {285, 4, 4},
    {286, 5, 5},
    {287, 4, 4},
    {288, 4, 4},
    {289, 5, 5},  // C2G_EquipGaiZao
    {290, 8, 8},  // C2G_GuildApply
    {291, 4, 4},
    {292, 5, 5},  // C2G_HuoDong_37_GetAward
    {293, 10, 22},
    {294, 13, 13},
    {295, 4, 4},  // C2G_HuoDong_MapAI_17_QueRenBaoMing
    {296, 10, 24},
    {297, 5, 5},  // C2G_MsgBoxAnswer297
    {298, 8, 8},  // C2G_TeamMateConfirm
    {299, 4, 4},
    {300, 5, 5},  // C2G_DanYaoUse
    {301, 4, 4},
    {302, 4, 4},  // C2G_LeaveServer
    {303, 6, 6},  // C2G_HuoDongJoin
    {304, 10, 28},
    {305, 4, 4},
    {306, 15, 15},  // C2G_ActiveCode
    {307, 4, 4},
    {308, 5, 5},  // C2G_GuildAnswer
    {309, 4, 4},  // C2G_HuoDong_MapAI_20_QueRenBaoMing
    {310, 4, 5},  // C2G_DaySign
    {311, 4, 4},
    {312, 9, 26},
    {313, 8, 9},  // C2G_ChallengeRequest
    {314, 4, 4},  // C2G_ZuoQiQiangHuaConfirm
    {315, 4, 4},  // C2G_ChallengeConfirm
    {316, 4, 4},
    {317, 4, 4},
    {318, 5, 5},
    {319, 8, 106},
    {320, 12, 12},
    {321, 13, 413},  // C2G_Path_Player
    {322, 9, 9},  // C2G_NpcDlgRequest322
    {323, 18, 18},  // C2G_ShopBuy
    {324, 4, 4},
    {325, 8, 8},
    {326, 8, 8},
    {327, 11, 11},  // C2G_VIPShopBuy
    {328, 6, 6},  // C2G_SetShortcut
    {329, 8, 8},  // C2G_QueryItemLink
    {330, 4, 4},
    {331, 4, 4},
    {332, 7, 7},
    {333, 5, 5},
    {334, 4, 4},  // C2G_HuoDong_MapAI_19_QueRenBaoMing
    {335, 4, 4},
    {336, 4, 4},
    {337, 5, 5},  // C2G_SetTitle
    {338, 5, 5},  // C2G_Revive
    {340, 8, 8},
    {341, 5, 5},  // C2G_ShopShenmiBuy
    {342, 8, 8},
    {343, 5, 5},  // C2G_HuoDong_BaoMing
    {344, 12, 12},  // C2G_F_BeginAttackNPC
    {345, 14, 214},
    {346, 4, 4},
    {347, 4, 4},
    {348, 4, 4},  // C2G_HuoDong_MameGame_Request
    {349, 4, 4},
    {350, 8, 8},
    {351, 10, 10},  // C2G_UseShortcut
    {352, 9, 9},  // C2G_NpcTalkChoose
    {353, 4, 4},
    {354, 24, 24},
    {355, 9, 9},  // C2G_GuildProcApply
    {356, 15, 29},
    {357, 5, 5},
    {358, 8, 8},
    {359, 4, 4},
    {360, 4, 4},
    {361, 8, 8},
    {362, 8, 8},
    {363, 4, 4},
    {364, 20, 28},  // C2G_CreatePlayer
    {365, 8, 8},  // C2G_SelectPlayer
    {366, 8, 8},
    {367, 5, 5},  // C2G_HuoDong_MameGame_Choose
    {368, 4, 4},
    {369, 5, 5},  // C2G_SetAppearance
    {370, 37, 37},
    {371, 8, 8},
    {372, 8, 8},
    {373, 4, 4},  // C2G_EquipChange
    {374, 4, 4},  // C2G_EquipHunExtract
    {375, 9, 9},
    {376, 5, 5},
    {377, 8, 8},  // C2G_GuildChallenge
    {378, 8, 8},
    {379, 4, 4},
    {380, 12, 12},
    {381, 4, 4},  // C2G_GetHuoDongGift
    {382, 10, 24},  // C2G_TeamApplyByName
    {383, 9, 9},
    {384, 5, 5},
    {385, 4, 4},
    {386, 5, 5},
    {387, 4, 8},
    {388, 4, 4},
    {389, 6, 6},  // C2G_RepairAll
    {390, 17, 17},
    {391, 9, 9},  // C2G_MsgBoxAnswer391
    {392, 4, 4},
    {393, 12, 12},  // C2G_AwardsQuery
    {394, 5, 5},
    {395, 4, 4},
    {396, 4, 4},
    {397, 4, 4},  // C2G_HuoDong_38_Fresh
    {398, 4, 4},
    {399, 4, 4},
    {400, 5, 6},  // C2G_PayGiftClaim
    {401, 10, 10},  // C2G_AutoWalkTransfer
    {402, 4, 4},
    {403, 4, 4},  // C2G_WeiboQuery
    {404, 8, 8},  // C2G_HuoDong_MapAI22_LuanRu
    {405, 14, 22},
    {406, 16, 16},  // C2G_F_BeginAttackPoint
    {407, 14, 14},  // C2G_BuyRMBShopItem
    {408, 4, 4},
    {409, 5, 5},  // C2G_GuildDissolve
    {410, 37, 37},
    {411, 8, 8},
    {412, 12, 12},  // C2G_F_BeginAttackPlayer
    {413, 6, 6},  // C2G_BagOpenSlot
    {414, 6, 6},
    {415, 70, 70},
    {416, 4, 4},
    {417, 11, 11},  // C2G_4In1
    {418, 8, 8},
    {419, 6, 6},
    {420, 8, 8},
    {421, 4, 4},
    {422, 8, 8},
    {423, 4, 4},  // C2G_HuoDongTimeQuery
    {424, 8, 8},
    {425, 10, 10},  // C2G_ChuangGuanUseItem
    {426, 10, 22},
    {427, 6, 6},  // C2G_JingMaiXiBian
    {428, 4, 4},
    {429, 4, 4},  // C2G_ChallengeQuery
    {430, 4, 4},
    {431, 5, 5},
    {432, 7, 22},
    {433, 12, 12},
    {434, 4, 4},
    {435, 4, 4},
};

}  // namespace

// The role flag must have its final value before this runs, because it decides both the capacity
// and the tables, and nothing here revisits the choice if the flag changes later.
void CVLMCommon_Msg_CG::Init() {
  // The two roles need different sizes because they receive different ranges: a game server's
  // highest type is 435, the client's 719. When a row is added above either figure, check the
  // matching capacity constant too. Sizing comes first, since the calls below register into the
  // space it sets up.
  m_Singer.Init(CVLMCommon::ms_IsGS ? msc_dwServerCapacity : msc_dwClientCapacity);
  // Both roles take the whole shared block, including numbers that in practice travel one way
  // only. Type 75, for instance, is built as a server message, yet a game server registers it as
  // well, with the same limits of 10 to 10.
  vlm_msg::SignAll(m_Singer, kCommon);
  // The same flag as in the sizing above, so capacity and tables always match. The branches must
  // stay exclusive, because numbers from 200 up are reused: type 200 is the login request of 45 to
  // 75 bytes towards the server, but the login reply of 5 to 13 bytes towards the client.
  if (CVLMCommon::ms_IsGS) {
    // Supplies the five numbers left out of the shared block: 15, 89, 98, 108 and 114. Without
    // this call a game server would have no entry for them, although the client can send them.
    vlm_msg::SignAll(m_Singer, kCommonToServer);
    // The limits here have to fit what the client's Fill operations produce. C2G_Login, for
    // example, places the account at byte 41, so one character plus terminator gives 41 + 4 = 45
    // and the full 17 units give 41 + 34 = 75, exactly the row for type 200. A wider text field
    // would need a higher maximum here as well.
    vlm_msg::SignAll(m_Singer, kClientToServer);
  } else {
    // The client's counterpart for the same five split numbers, here with the meaning they have
    // when the server sends them, such as type 15 for gem synthesis opened.
    vlm_msg::SignAll(m_Singer, kCommonToClient);
    // This table reaches 719, which is why the client needs the larger capacity. Many rows have a
    // maximum far above the minimum because the message carries a list or a text; type 515, for
    // instance, may be anything from 4 to 20317 bytes.
    vlm_msg::SignAll(m_Singer, kServerToClient);
  }
}

namespace {

// Looks up one type in one table. Taking the array by reference lets the compiler deduce N, so
// each table is searched to its real end with no separate count to maintain when rows are added.
// The outputs are written only on a hit; Bounds relies on that to keep its zeros through several
// failed searches.
template <size_t N>
bool Find(const MsgBounds (&rows)[N], WORD wType, DWORD& dwMin, DWORD& dwMax) {
  // A plain walk from the front, so the rows need not be sorted and gaps in the numbering do no
  // harm. The cost grows with the table: type 719 is found only after every other row of
  // kServerToClient has been passed. If a number were listed twice in a table, the first row would
  // win.
  for (const MsgBounds& row : rows) {
    // The type must match exactly; a number between two rows, such as 339 in kClientToServer,
    // passes over all of them and ends in the false below.
    if (row.wType != wType) continue;
    // Both limits come from the same row and are inclusive: for type 61 they become 8 and 9, and
    // DeletePlayer messages of either length fit.
    dwMin = row.wMin;
    dwMax = row.wMax;
    // Stops at the first match, which also ends the || chain in Bounds, so no later table can
    // overwrite the limits just stored.
    return true;
  }
  // Reached when no row matched; dwMin and dwMax still hold whatever the caller put there.
  return false;
}

}  // namespace

// Gives the length limits of a type for the direction it travels in, and returns false if that
// direction has no such type. The direction matters from 200 up and for the five split numbers.
// Type 210 towards the server gives 17 and 17, the attack request, while towards the client it
// gives 6 and 6. Type 339 gives 4 and 24 towards the client but is unknown towards the server.
bool CVLMCommon_Msg_CG::Bounds(E_DIRECTION eDirection, WORD wType, DWORD& dwMin, DWORD& dwMax) {
  // Cleared first because Find leaves its outputs alone on a miss. An unknown type, such as 0 or
  // 150, therefore returns false with both limits at 0 rather than with the caller's old values.
  // Callers should still test the result, not the zeros.
  dwMin = dwMax = 0;
  // The shared block gives the same answer for both directions, so it is searched before the
  // direction is looked at. Type 41 returns 5 and 5 here whichever way it travels. The split
  // numbers miss on purpose and go on to the tables below.
  if (Find(kCommon, wType, dwMin, dwMax)) return true;
  // The || runs the second search only if the first one misses. Type 89 is settled in the small
  // split table with 6 and 6; type 200 misses there and is found in kServerToClient with 5 and 13.
  // The order affects only speed, since the two tables share no number.
  if (eDirection == TO_CLIENT) return Find(kCommonToClient, wType, dwMin, dwMax) || Find(kServerToClient, wType, dwMin, dwMax);
  // Every direction value other than TO_CLIENT ends up here and is treated as client to server, so
  // a new enumerator would need its own branch above. These are the two tables Init signs on a
  // game server, in the same order, which keeps this answer in step with what that role registers.
  // Type 364 gives 20 and 28, the range C2G_CreatePlayer spans from a two-character name to a
  // six-character one.
  return Find(kCommonToServer, wType, dwMin, dwMax) || Find(kClientToServer, wType, dwMin, dwMax);
}
