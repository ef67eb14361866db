// The in-game chain's interface scripts: each dialog is a box of the interface pictures
// with the controls that the game addresses by id, laid out in rows; the HUD pieces start
// shown, every other window hidden.
#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "GuiData.h"

namespace fs = std::filesystem;

namespace tzgd {
namespace {

// A dialog as written below: controls as "b1-3 t5" (kind letter, id or id range).
struct Raw {
  const char* pszScript;
  const char* pszMain;
  const char* pszMake;
  int nID;
  const char* pszControls;
  int x = -1, y = -1, w = 320, h = 240;  // x < 0: centred
  int bShown = 0;
  int nLock = 6;  // centred both ways when the screen is resized
};

// The help functions and globals of the scripts that have them.
const std::map<std::string, std::string>& Extras() {
  static const std::map<std::string, std::string> extras = {
      {"Chat", "g_ChatNameColor = \"ff00ff00\"\n"},
      {"Task",
       "function H_Task()\n"
       "  SetTaskAutoInfoByMap(1, \"，村里人都认得路。\")\n"
       "end\n"},
      {"CopyInfo",
       "g_WB_TitleColor = \"ffff6500\"\n"
       "g_WB_FirstColor = \"ffffd700\"\n"
       "g_WB_2Color = \"ffc0c0c0\"\n"
       "g_WB_3Color = \"ffcd7f32\"\n"
       "g_WB_OtherColor = \"ffffffff\"\n"},
      {"AutoFight",
       "function HS_SetAutoRookieTask()\n"
       "  SetAutoRookieTask(100001, 201001, 1)\n"
       "  SetAutoRookieTask(100002, 201002, 1)\n"
       "end\n"},
      {"YunBiaoLing",
       "function YunBiaoLingHelp()\n"
       "  SetYaBiaoLingParams(1, 30, 6602, \"gui/res/slot.png\", 0)\n"
       "end\n"},
      {"ChallengeAward",
       "function ChallengeAwardHelp()\n"
       "  SetChallengeAwardParams(1, 10, 6801, \"gui/res/slot.png\", 0)\n"
       "end\n"},
      {"LieMing",
       "function LieMingSetLaHelp()\n"
       "  SetNPCInfo(0, \"hunter\", \"gui/image/main.tga\", 0)\n"
       "  SetLaJiInfo(1, 0, 4294967295, \"junk\", \"junk\")\n"
       "end\n"},
      {"Flower",
       "function FlowersHelp()\n"
       "  if SetFlowers ~= nil then SetFlowers(1, 9, 99) end\n"
       "end\n"},
      {"ChuangGuan",
       "function ChuangGuanHelp()\n"
       "  SetDicePos(400, 300)\n"
       "  SetModal(100, 120, 0, 1.0)\n"
       "  SetMapPos(100, 100, 0)\n"
       "end\n"},
      {"XiBian",
       "function XiBian_Help()\n"
       "  SetEffectParam(1, 1.0, 0.05, 20)\n"
       "end\n"},
      {"PK2V2",
       "function PK2V2_Help()\n"
       "  SetColorLine(1, 10, 10, 10, 40)\n"
       "end\n"},
      {"avatarSouls",
       "function SetAvatarSoulsRes_Help()\n"
       "  SetYuanShenRes(0, 0, \"gui/res/slot.png\", \"元神\", \"元神之力\", 2.0)\n"
       "  SetYuanShenRes(1, 1, \"gui/res/slot.png\", \"战魂\", \"战魂之力\", 2.0)\n"
       "  SetYuanShenRes(2, 2, \"gui/res/slot.png\", \"灵魄\", \"灵魄之力\", 2.0)\n"
       "end\n"},
      {"six",
       "function SixHelp()\n"
       "  SetSixAward(0, 0, 100, 200, 301001, 0)\n"
       "  SetSixModal(120, 160, 120, 1.0)\n"
       "end\n"},
      {"JueZhanTianJingCheng",
       "function JZTJC_Help()\n"
       "  SetModalViews(0, 120, 200, 160, 220, 1.0)\n"
       "end\n"},
      {"DaySign",
       "function DaySignHelp()\n"
       "  SetDaySignModelParmas(40, 200, 120, 160, 0.0, 1.0, 0)\n"
       "end\n"},
      {"WorldCup",
       "function WorldCup_Help()\n"
       "  SetWorldCupURL(\"http://127.0.0.1/worldcup\")\n"
       "  SetWorldCupTime(0, 0)\n"
       "end\n"},
      {"ycbm",
       "function YCBM_Help()\n"
       "  SetYCBMParams(42, \"<Root><div Algin = Left><char>智力问答</char></div></Root>\", \"301001x301002\")\n"
       "end\n"},
  };
  return extras;
}

// The dialogs in the order of their scripts.
std::vector<Raw> Raws() {
  std::vector<Raw> r;
  auto add = [&r](const char* script, const char* main, const char* make, int id, const char* controls) -> Raw& {
    Raw raw;
    raw.pszScript = script;
    raw.pszMain = main;
    raw.pszMake = make;
    raw.nID = id;
    raw.pszControls = controls;
    r.push_back(raw);
    return r.back();
  };
  // A HUD piece, shown, kept at its corner or edge of the screen (the resize anchor).
  auto hud = [](Raw& raw, int x, int y, int w, int h, int lock) {
    raw.x = x, raw.y = y, raw.w = w, raw.h = h, raw.bShown = 1, raw.nLock = lock;
  };
  add("EquipBag", "EquipBag_Main", "CVLMClient_GUI_EquipBag()", 100, "r10010-10011 t85-89 b100-114 i1000-1014");
  add("EquipBag", "WathEquipBagAll_Main", "CVLMClient_GUI_WatchEquipAll()", 140, "r10010-10011 t85-89");
  add("EquipBag", "WatchOther_Main", "NewWatchOther()", 110, "t1 b39 t95 b100-114 i1000-1014 t2000-2014 i4000-4014");
  add("Bag", "Bag_Main", "NewBag()", 200, "b1-20 i1001-1020 b3500");
  hud(add("Base", "Base_Main", "NewBase()", 400, "b101-110 i1001-1010 b22"), 200, 548, 400, 52, 5);
  add("Trade", "Trade_Main", "NewTrade()", 500, "b1-6 i1001-1006");
  add("Tip", "Tip_Main", "NewTip()", 800, "t1");
  add("Progress", "Progress_Main", "NewProgressDlg()", 900, "t1");
  hud(add("Head", "Head_Main", "NewHead()", 600, "r300-304 t400-404"), 0, 0, 240, 72, 0);
  add("Target", "Target_Main", "NewTarget()", 700, "t1");
  // The chat window: the input strip at the bottom left, its panes above it (its own body
  // below).
  hud(add("Chat", "Chat_Main", "NewChat()", 1000, ""), 0, 576, 341, 24, 1);
  add("Booth", "Booth_Main", "NewBooth()", 1100, "t300 t190");
  add("Vendor", "Vendor_Main", "NewVendor()", 1200, "t300");
  add("Skill", "Skill_Main", "NewSkill()", 1300, "i100-115 b1");
  add("Team", "Team_Main", "NewTeam()", 2900, "r1-2 t3");
  add("Menu", "Menu_Main", "NewMenu()", 1400, "b1-8");
  add("TeamMate", "TeamMate_Main", "NewTeamMate()", 1500, "i1 i12 i23 i34");
  add("NPCDlg", "NPCDlg_Main", "NewNpcDlg()", 1600, "t1 b2");
  {
    // The quest log: its tabs and buttons in the first two rows, the list and the detail below.
    Raw& log = add("Task", "Task_Main", "NewTask()", 1700, "r23-25 b1-3 b27 b61 i60 t50 t8");
    log.w = 400;
    log.h = 320;
  }
  hud(add("Radar", "Radar_Main", "NewRadar()", 1800, "b1 t2"), 680, 0, 120, 120, 2);
  add("minimap", "MiniMap_Main", "NewMiniMap()", 1900, "t1");
  add("minimap", "PortalMap_Main", "NewPortalMap()", 1910, "t1");
  add("Storage", "Storage_Main", "NewStorage()", 2000, "r500-502 b1-20 i1001-1020");
  add("Shop", "Shop_Main", "CVLMClient_GUI_Shop()", 2100, "b1-6");
  add("ShopShenmi", "VIPShop_Main", "CVLMClient_GUI_VIPShop()", 9970, "b1-6");
  add("ShopShenmi", "ShopShenmi_Main", "NewShopShenmi()", 2110, "b1-6");
  {
    // The tool tip: its frame grows with the text; the dialog's own picture is one pixel.
    Raw& tip = add("ToolTip", "ToolTip_Main", "NewToolTipDlg()", 2200, "m0 t1");
    tip.w = tip.h = 1;
  }
  {
    // The item tip: backgrounds 0 (main tip) and 7 (comparison tips), title 1, requirements
    // 2, description 3, icon 4, star column 6; its frame grows with the content.
    Raw& tip = add("EquipTip", "EquipTip_Main", "NewEquipTipDlg()", 2600, "m0 m7 t1-3 i4 t6");
    tip.w = tip.h = 1;
  }
  add("NpcSearch", "NpcSearch_Main", "NewNpcSearch()", 2700, "e1 b2 t5 t6");
  add("TeamApply", "TeamApply_Main", "NewTeamApply()", 2910, "r1-2");
  add("FindTeam", "FindTeam_Main", "NewFindTeam()", 2920, "r1-3");
  add("TeamRaid", "TeamRaid_Main", "NewTeamRaid()", 2930, "t1");
  add("Buffer", "Buffer_Main", "NewBuffer()", 3400, "i1-10");
  add("ItemLink", "ItemLink_Main", "NewItemLink()", 3500, "t1");
  Raw& strip = add("RevolvingTip", "Revolving_Main", "NewRevolvingTip()", 3700, "w0");
  strip.x = 120, strip.y = 55, strip.w = 560, strip.h = 44, strip.nLock = 4;
  hud(add("TaskPanes", "TaskPanes_Main", "NewTaskPanes()", 3800, "m10 r11-13 b9 t0"), 620, 130, 180, 180, 2);
  add("CopyInfo", "CopyInfo_Main", "NewCopyInfo()", 4000, "t1-5");
  add("BaoShiHeCheng", "BaoShiHeCheng_Main", "NewBaoShiHeCheng()", 4100, "b1-4 i1001-1004");
  add("EquipGaiZao", "EquipGaiZao_Main", "NewEquipGaiZao()", 4200, "b1-3 i1001-1003");
  add("EquipGaiZao", "EquipChange_Main", "NewEquipChange()", 4400, "b1-2 i1001-1002");
  add("EquipGaiZao", "EquipHun_Main", "NewEquipHun()", 4500, "b1-3 i1001-1003");
  add("SceneEffect", "SceneEffect_Main", "NewSceneEffect()", 4300, "i1-2");
  add("Friend", "Friend_Main", "NewFriend()", 4600, "r1-4 l100 l200 l300 l400");
  add("SearchFriend", "SearchFriend_Main", "NewSearchFriend()", 4700, "e1 b2");
  add("FriendChat", "FriendChat_Main", "NewFriendChat()", 4800, "e4 t1");
  add("FriendHistroy", "FriendHistroy_Main", "NewFriendHistroy()", 4900, "t1");
  add("LeiTaiResult", "LeiTaiResult_Main", "NewLeiTaiResult()", 5000, "t1");
  add("EquipDurable", "EquipDurable_Main", "NewEquipDurable()", 5100, "i1");
  add("YaBao", "YaBao_Main", "NewYaBao()", 5200, "r1-2");
  add("Horn", "Horn_Main", "NewHorn()", 5300, "e1 b2");
  add("HuoDongTip", "HuoDongTip_Main", "NewHuoDongTip()", 5400, "t1");
  add("HuoDongTipTime", "HuoDongTipTime_Main", "NewHuoDongTipTime()", 5410, "t1");
  add("Guild", "Guild_Main", "NewGuild()", 5700, "r1-4");
  add("GuildQuery", "GuildQuery_Main", "NewGuildQuery()", 5800, "r1-2 e3");
  add("GuildChallenge", "GuildChallenge_Main", "CVLMClient_GUI_GuildChallenge()", 5810, "r1-2");
  add("Help", "Help_Main", "NewHelp()", 5900, "t1-2");
  add("GMWnd", "GMWnd_Main", "NewGMWnd()", 9993, "t1 b10 b11");
  add("SettingWnd", "SettingWnd_Main", "NewSettingWnd()", 6200, "r50-51 r1-2 t80");
  add("FaceBox", "FaceBox_Main", "NewFaceBox()", 6300, "r1-3");
  add("BillBoard", "BillBoard_Main", "NewBillBoard()", 6400, "r1-4");
  add("Avatar", "Avatar_Main", "NewAvatar()", 6500, "i1");
  add("MailMenu", "MailMenu_Main", "NewMailMenu()", 6600, "r1-2");
  add("Mail", "Mail_Main", "NewMail()", 6700, "e1-2");
  add("TaskNeedItem", "TaskNeedItem_Main", "NewTaskNeedItem()", 7000, "b0 i1000 b3500 b3501 b3600 t2000");
  add("YYSG", "YYSG_Main", "NewYYSGDialog()", 7500, "t1");
  add("CuoHe", "CuoHe_Main", "NewCuoHe()", 7600, "r1-2");
  add("Exit", "Exit_Main", "NewExit()", 7700, "b1-3");
  add("CopyTip", "CopyTip_Main", "NewCopyTip()", 7800, "t1");
  add("Challenge", "Challenge_Main", "NewChallenge()", 7900, "t1");
  add("ShowText", "ShowText_Main", "NewShowText()", 8300, "t1");
  add("PoPoDlg", "PoPoDlg_Main", "NewPoPoDlg()", 8400, "t1");
  add("NewTitle", "NewTitle_Main", "NewNewTitle()", 8600, "t1");
  add("DanYao", "DanYao_Main", "NewDanYao()", 8700, "r400-404 i1-6");
  add("DrawCard", "DrawCard_Main", "NewDrawCard()", 8800, "b1");
  add("HeCheng", "HeCheng_Main", "NewHeCheng()", 8900, "i1001-1003");
  add("ChengJiu", "ChengJiu_Main", "CVLMClient_GUI_ChengJiu()", 9000, "r1-3");
  hud(add("GetAwards", "GetAwards_Main", "NewGetAwards()", 9100, "b4 b6 b54 i1036"), 440, 0, 230, 40, 2);
  add("GuildWarShow", "GuildWarShow_Main", "NewGuildWarShow()", 9200, "t1");
  add("EquipJianDing", "EquipJianDing_Main", "NewEquipJianDing()", 9400, "i1000-1002");
  add("GaiZaoDlg", "GaiZaoDlg_Main", "NewGaiZaoDlg()", 9500, "i1-2");
  add("EquipBack", "EquipBack_Main", "NewEquipBack()", 9600, "i100-102");
  add("ZuoQiQiangHua", "ZuoQiQiangHua_Main", "NewZuoQiQiangHua()", 9700, "r1-2");
  add("FriendSetting", "FriendSetting_Main", "NewFriendSetting()", 4910, "r1-2");
  add("AutoFight", "AutoFight_Main", "NewAutoFight()", 9800, "r1-3");
  add("RookieJoin", "RookieJoin_Main", "NewRookieJoin()", 7200, "l1");
  add("MoneyTree", "MoneyTree_Main", "NewMoneyTree()", 9900, "b1");
  add("AntiAddiction", "AntiAddiction_Main", "NewAntiAddiction()", 9998, "t1");
  add("rmbShop", "RMBShop_Main", "NewRMBShop()", 9999, "r10-14 t8");
  add("4In1", "Main_4In1", "CVLMClient_GUI_4In1()", 9997, "b1-4 i1001-1004");
  add("YunBiaoLing", "YunBiaoLing_Main", "CVLMClient_GUI_YunBiaoLing()", 9996, "t1");
  add("RMB2YXB", "RMB2YXB_Main", "CVLMClient_GUI_RMB2YXB()", 9995, "l4 l5");
  {
    Raw& history = add("ChatHistroy", "ChatHistroy_Main", "CVLMClient_GUI_ChatHistroy()", 9994, "");
    history.w = 400;
    history.h = 260;
  }
  add("ChallengeAward", "ChallengeAward_Main", "CVLMClient_GUI_ChallengeAward()", 9992, "t1");
  add("LieMing", "LieMing_Main", "CVLMClient_GUI_LieMing()", 9990, "b1");
  add("MingGeBag", "MingGeBag_Main", "CVLMClient_GUI_MingGeBag()", 9991, "b1-28");
  add("Gift", "Gift_Main", "CVLMClient_GUI_Gift()", 9989, "b1 t2");
  add("ReceiveGift", "ReceiveGift_Main", "CVLMClient_GUI_ReceiveGift()", 9988, "r100-104");
  add("RemoveAssets", "RemoveAssets_Main", "CVLMClient_GUI_RemoveAssets()", 9984, "t1");
  add("BuyRMB", "BuyRMB_Main", "CVLMClient_GUI_BuyRMB()", 9985, "e1 b2");
  add("SellRMB", "SellRMB_Main", "CVLMClient_GUI_SellRMB()", 9986, "e1 b2");
  add("Flower", "Flowers_Main", "CVLMClient_GUI_Flower()", 9983, "b1");
  add("MyFlowers", "MyFlowers_Main", "CVLMClient_GUI_MyFlowers()", 9982, "t1");
  add("GetZhenQi", "GetZhenQi_Main", "CVLMClient_GUI_GetZhenQi()", 9981, "b1");
  add("KungHeiFatChoi", "KungHeiFatChoi_Main", "CVLMClient_GUI_KungHeiFatChoi()", 9980, "t1400");
  add("8In1", "Main_8In1", "CVLMClient_GUI_8In1()", 9978, "b1-8 i1001-1008");
  add("GuaJiMap", "GuaJiMap_Main", "CVLMClient_GUI_GuaJiMap()", 9971, "t1");
  add("payAward", "PayAward_Main", "CVLMClient_GUI_PayAward()", 9969, "t1 b2");
  add("ZhenQiAward", "ZhenQiAward_Main", "CVLMClient_GUI_ZhenQiAward()", 9968, "t1 b2");
  add("ChuangGuan", "ChuangGuan_Main", "CVLMClient_GUI_ChuangGuan()", 9967, "t1");
  add("EquipQHMove", "EquipQHMove_Main", "CVLMClient_GUI_EquipQiangHuaMove()", 9964, "b1-2 i101-102");
  add("EquipTL3TOTL4", "EquipTL3TOTL4_Main", "CVLMClient_GUI_EquipTL3TOTL4()", 9962, "b1-2 i101-102");
  add("GMWatchItem", "GMWatchItem_Main", "CVLMClient_GUI_GMWatchItem()", 9961, "e300 b400 b100 t200");
  add("MingGeChange", "MingGeChange_Main", "CVLMClient_GUI_MingGeChange()", 9960, "r1-2");
  add("ItemGetBack", "ItemGetBack_Main", "CVLMClient_GUI_ItemGetBack()", 9959, "t1");
  add("JingMai", "JingMai_Main", "CVLMClient_GUI_JingMai()", 9958, "r1-2 t3");
  add("XiBian", "XiBian_Main", "CVLMClient_GUI_XiBian()", 9957, "r1-2");
  add("PayGift", "PayGift_Main", "CVLMClient_GUI_PayGift()", 9956, "t1");
  add("PK2V2", "PK_Main", "CVLMClient_GUI_PK2V2()", 9955, "t1");
  add("avatarSouls", "AvatarSouls_Main", "CVLMClient_GUI_AvatarSouls()", 9954, "r1-2 r5-6 b3");
  add("avatarSouls", "WatchAvatarSouls_Main", "NewClientDlg(Mgr.I_WATCHSOUL)", 9950, "r1-2 r5-6 b3");
  add("ActivationSoul", "ActivationSoul_Main", "CVLMClient_GUI_ActivationSoul()", 9953, "t1");
  add("soulAddAttr", "SoulAddAttrs_Main", "CVLMClient_GUI_AvatarAddAttrs()", 9951, "t1");
  add("deadMsgBox", "DeadMsgBox_Main", "CVLMClient_GUI_DeadMsgBox()", 330, "");  // laid out by hand
  add("guildHouse", "GuildHouse_Main", "CVLMClient_GUI_GuildHouse()", 9948, "t1");
  add("couplePropose", "CouplePropose_Main", "CVLMClient_GUI_CouplePropose()", 9947, "r1-2 e3");
  add("coupleRequest", "CoupleRequest_Main", "CVLMClient_GUI_CoupleRequest()", 9946, "t1");
  add("coupleWeddingC", "CoupleWeddingC_Main", "CVLMClient_GUI_CoupleWeddingC()", 9945, "r1-3");
  add("coupleWeddingR", "CoupleWeddingR_Main", "CVLMClient_GUI_CoupleWeddingR()", 9944, "t1");
  add("coupleInfo", "CoupleInfo_Main", "CVLMClient_GUI_CoupleInfo()", 9943, "t1");
  add("coupleHoneymoon", "CoupleHoneymoon_Main", "CVLMClient_GUI_CoupleHoneymoon()", 9942, "r1-2");
  add("divorce", "Divorce_Main", "CVLMClient_GUI_Divorce()", 9941, "t1");
  add("msybs", "MSYBS_Main", "CVLMClient_GUI_MSYBS()", 9940, "t1");
  add("guilddissolution", "GuildDissolution_Main", "CVLMClient_GUI_GuildDissolution()", 9939, "t1");
  add("report", "Report_Main", "CVLMClient_GUI_Report()", 9938, "r1-3 e4");
  add("six", "Six_Main", "CVLMClient_GUI_Six()", 9937, "t1");
  add("fengling", "FengLing_Main", "CVLMClient_GUI_FengLing()", 9936, "b1-4 i101-104");
  add("changefengling", "ChangeFengLing_Main", "CVLMClient_GUI_ChangeFengLing()", 9935, "b1");
  add("buyfengling", "BuyFengLing_Main", "CVLMClient_GUI_BuyFengLing()", 9934, "b1");
  add("JueZhanTianJingCheng", "JueZhanTianJingCheng_Main", "CVLMClient_GUI_JueZhanTianJingCheng()", 9932, "t1");
  add("fengLingAttr", "FengLingAttr_Main", "CVLMClient_GUI_FengLingAttr()", 9929, "t1");
  add("answer", "Answer_Main", "CVLMClient_GUI_Answer()", 9928, "r1-4 t5");
  add("Lottery", "Lottery_Main", "CVLMClient_GUI_Lottery()", 9927, "b1");
  add("fiveDayAward", "FiveDayAward_Main", "CVLMClient_GUI_FiveDayAward()", 9931, "r10-16 t1");
  add("ActiveCodeWnd", "ActiveCodeWnd_Main", "CVLMClient_GUI_ActiveCodeWnd()", 9926, "r10-16 e1");
  add("DaySign", "DaySign_Main", "CVLMClient_GUI_DaySign()", 9965, "b1 t2");
  add("rookieAward", "RookieAward_Main", "CVLMClient_GUI_RookieAward()", 9930, "t1");
  add("21Award", "LotteryAward_Main", "CVLMClient_GUI_21Award()", 9923, "r10-16 b1-2");
  add("WorldCup", "WorldCup_Main", "CVLMClient_GUI_WorldCup()", 9922, "t1");
  add("ycbm", "YCBM_Main", "CVLMClient_GUI_YCBM()", 9921, "r1-3 t4");
  return r;
}

std::vector<Control> ParseControls(const char* text) {
  std::vector<Control> controls;
  const char* p = text;
  while (*p != 0) {
    while (*p == ' ') ++p;
    if (*p == 0) break;
    const char kind = *p++;
    int first = 0;
    while (*p >= '0' && *p <= '9') first = first * 10 + (*p++ - '0');
    int last = first;
    if (*p == '-') {
      ++p;
      last = 0;
      while (*p >= '0' && *p <= '9') last = last * 10 + (*p++ - '0');
    }
    for (int id = first; id <= last; ++id) controls.push_back({kind, id});
  }
  return controls;
}

// The scripts in the chain's order: the names of the rows in turn, each with its dialogs.
const char* const kOrder[] = {
    "EquipBag", "Bag", "Base", "Trade", "Tip", "Progress", "Head", "Target", "Chat", "Booth", "Vendor", "Skill",
    "Team", "Menu", "TeamMate", "NPCDlg", "Task", "Radar", "minimap", "Storage", "Shop", "ShopShenmi", "ToolTip",
    "EquipTip", "NpcSearch", "TeamApply", "FindTeam", "TeamRaid", "Buffer", "ItemLink", "RevolvingTip", "TaskPanes",
    "CopyInfo", "BaoShiHeCheng", "EquipGaiZao", "SceneEffect", "Friend", "SearchFriend", "FriendChat",
    "FriendHistroy", "LeiTaiResult", "EquipDurable", "YaBao", "Horn", "HuoDongTip", "HuoDongTipTime", "Guild",
    "GuildQuery", "GuildChallenge", "Help", "GMWnd", "SettingWnd", "FaceBox", "BillBoard", "Avatar", "MailMenu",
    "Mail", "TaskNeedItem", "YYSG", "CuoHe", "Exit", "CopyTip", "Challenge", "ShowText", "PoPoDlg", "NewTitle",
    "DanYao", "DrawCard", "HeCheng", "ChengJiu", "GetAwards", "GuildWarShow", "EquipJianDing", "GaiZaoDlg",
    "EquipBack", "ZuoQiQiangHua", "FriendSetting", "AutoFight", "RookieJoin", "MoneyTree", "AntiAddiction", "rmbShop",
    "4In1", "YunBiaoLing", "RMB2YXB", "ChatHistroy", "ChallengeAward", "LieMing", "MingGeBag", "Gift", "ReceiveGift",
    "RemoveAssets", "BuyRMB", "SellRMB", "Flower", "MyFlowers", "GetZhenQi", "KungHeiFatChoi", "8In1", "GuaJiMap",
    "payAward", "ZhenQiAward", "ChuangGuan", "EquipQHMove", "EquipTL3TOTL4", "GMWatchItem", "MingGeChange",
    "ItemGetBack", "JingMai", "XiBian", "PayGift", "PK2V2", "avatarSouls", "ActivationSoul", "soulAddAttr",
    "deadMsgBox", "guildHouse", "couplePropose", "coupleRequest", "coupleWeddingC", "coupleWeddingR", "coupleInfo",
    "coupleHoneymoon", "divorce", "msybs", "guilddissolution", "report", "six", "fengling", "changefengling",
    "buyfengling", "JueZhanTianJingCheng", "fengLingAttr", "answer", "Lottery", "fiveDayAward", "ActiveCodeWnd",
    "DaySign", "rookieAward", "21Award", "WorldCup", "ycbm"};

// The place of the i-th control of a dialog: rows of five cells of 60 x 24 below a title
// strip of 24 pixels; texts take a whole row.
void Place(int index, int* x, int* y) {
  *x = 8 + (index % 5) * 62;
  *y = 24 + (index / 5) * 26;
}

// Whether the control goes into the dialog's lists of GUI_ChainPuts (its kind one of
// GUI_ChainPut's); the others have lines of their own.
bool Listed(const Control& c) { return c.cKind != 'm' && c.cKind != 'w'; }

// A listed control's line of the list: GUI_ChainPut's arguments beside the dialog.
std::string EntryText(const Control& c, int x, int y) {
  char entry[128];
  switch (c.cKind) {
    case 'b':
    case 'r':
    case 'i':
    case 'l':
      std::snprintf(entry, sizeof(entry), "%c %d %d %d\n", c.cKind, c.nID, x, y);
      break;
    case 'e':
      std::snprintf(entry, sizeof(entry), "e %d %d %d 120 0 70\n", c.nID, x, y);
      break;
    default:
      std::snprintf(entry, sizeof(entry), "t %d %d %d 120\n", c.nID, x, y);
      break;
  }
  return entry;
}

// The line of a control that is not listed.
std::string ControlText(const Control& c, int x, int y) {
  char line[256];
  if (c.cKind == 'm')  // a framed image of nine pieces (a window that sizes its frame itself)
    std::snprintf(line, sizeof(line), "  GUI_ChainFrame(dialog, %d, %d, %d)\n", c.nID, x, y);
  else  // 'w': a text on one line of any length (a marquee)
    std::snprintf(line, sizeof(line), "  GUI_BoxText(dialog, %d, 0, 0, 1000000)\n", c.nID);
  return line;
}

// The chat window's controls. The window is the input strip (channel button 1, input 2,
// emoticon button 61); above it lie the header strip (made by the window, 28 pixels up),
// the tab row (radios 300-306 with their labels, auto-scroll check 62, buttons 63-65) and
// the seven panes 12-18 on their background 125, which the window lifts by 16 pixels more
// when it sets itself up. Each pane has its scroll bar on the right (buttons and thumb
// 10 pixels wide; the buttons take 20 of the pane's 75 pixels, the track the rest); the
// bar's parts have the ids 500 + 4 x (pane - 12) and the three after it. The channel menu (20, 21) opens upward from the channel button.
const char kChatBody[] = R"(  local wnd = g_RXGUI_HWND
  local tabCell, smallCell = GUI_Rect(0, 56, 147, 73), GUI_Rect(0, 56, 63, 71)
  local checkCell = GUI_Rect(0, 0, 63, 15)
  local channelCell, faceCell = GUI_Rect(0, 32, 239, 51), GUI_Rect(0, 80, 151, 99)
  local background = NewMerge()
  background:Create(GUI_FramePieces(g_GUIRes .. "box.png"), 125, wnd)
  background:ChangeMergeImage(341, 130, 1)
  background:SetPos(0, -123)
  dialog:Push(5, background)
  for id = 12, 18 do
    local pane = NewRich()
    pane:SetShowType(1)
    local bar = pane.m_ScrollBar
    local part = 500 + (id - 12) * 4
    local up = bar:GetButton(0)
    up:Create(g_GUIRes .. "scroll.png", part, wnd)
    up:SetSub(GUI_Rect(0, 0, 39, 9), 1)
    local down = bar:GetButton(1)
    down:Create(g_GUIRes .. "scroll.png", part + 1, wnd)
    down:SetSub(GUI_Rect(0, 10, 39, 19), 1)
    local thumb = bar.m_Slider
    thumb:Create(g_GUIRes .. "scroll.png", part + 2, wnd)
    thumb:SetSub(GUI_Rect(0, 20, 9, 29))
    thumb:SetHV(0)
    thumb.m_BKImage:Create(g_GUIRes .. "track.png", 10, 20, part + 3, wnd)
    bar:SetMoveOffset(12)
    local text = pane.m_Cooking
    text:Create(id, wnd)
    text:SetDefault(g_Font, 12, "FFFFFFFF", "143")
    pane:SetSize(323, 55)
    pane:SetID(id)
    pane:SetPos(4, -123)
    pane:Show(0)
    dialog:Push(100 + id, pane)
  end
  for i = 0, 6 do
    GUI_BoxPut("c", dialog, 300 + i, i * 38, -50, NewRadioButton, g_GUIRes .. "tab.png", tabCell)
    local label = NewCooking()
    label:Create(400 + i, wnd)
    label:SetDefault(g_Font, 12, "FFFFFFFF", "26")
    label:SetXML(kLabels[i + 1], 0, 1, 0)
    label:SetClip(0, 0, 38, 16)
    label:SetPos(i * 38, -48)
    dialog:Push(400 + i, label)
  end
  GUI_BoxPut("c", dialog, 62, 268, -49, NewCheckBox, g_GUIRes .. "check.png", checkCell)
  GUI_BoxPut("c", dialog, 63, 286, -49, NewButton, g_GUIRes .. "button.png", smallCell)
  GUI_BoxPut("c", dialog, 64, 304, -49, NewButton, g_GUIRes .. "button.png", smallCell)
  GUI_BoxPut("c", dialog, 65, 322, -49, NewButton, g_GUIRes .. "button.png", smallCell)
  GUI_BoxPut("c", dialog, 1, 2, 2, NewButton, g_GUIRes .. "button.png", channelCell)
  GUI_BoxEdit(dialog, 2, 66, 5, 228, 0, 70)
  GUI_BoxPut("c", dialog, 61, 300, 2, NewButton, g_GUIRes .. "button.png", faceCell)
  local frame = NewCooking()
  frame:Create(20, wnd)
  frame:SetPos(6, 0)
  frame:Show(0)
  dialog:Push(2020, frame)
  local menu = NewCooking()
  menu:Create(21, wnd)
  menu:SetDefault(g_Font, 12, "FFFFFFFF", "63")
  menu:SetPos(6, 0)
  menu:Show(0)
  dialog:Push(2021, menu)
)";

// The chat history window's controls: close 0, scroll buttons 1 and 2, tabs 10-80 and their
// panes 100-800.
const char kChatHistoryBody[] = R"(  local wnd = g_RXGUI_HWND
  local tabCell, buttonCell = GUI_Rect(0, 80, 175, 97), GUI_Rect(0, 104, 79, 121)
  for i = 1, 8 do
    GUI_BoxPut("c", dialog, i * 10, 8 + (i - 1) * 46, 24, NewRadioButton, g_GUIRes .. "tab.png", tabCell)
    local label = NewCooking()
    label:Create(1000 + i, wnd)
    label:SetDefault(g_Font, 12, "FFFFFFFF", "2c")
    label:SetXML(kLabels[i], 0, 1, 0)
    label:SetClip(0, 0, 44, 16)
    label:SetPos(8 + (i - 1) * 46, 26)
    dialog:Push(1000 + i, label)
    local pane = NewRich()
    pane:SetShowType(2)
    local text = pane.m_Cooking
    text:Create(i * 100, wnd)
    text:SetDefault(g_Font, 12, "FFFFFFFF", "168")
    pane:SetSize(360, 200)
    pane:SetID(i * 100)
    pane:SetPos(8, 48)
    pane:Show(0)
    dialog:Push(i * 100, pane)
  end
  GUI_BoxPut("c", dialog, 0, 374, 2, NewButton, g_GUIRes .. "button.png", buttonCell)
  GUI_BoxPut("c", dialog, 1, 374, 48, NewButton, g_GUIRes .. "button.png", buttonCell)
  GUI_BoxPut("c", dialog, 2, 374, 230, NewButton, g_GUIRes .. "button.png", buttonCell)
)";

// The tabs' label markup of the two windows, which the script holds before the window's main
// function (a table of texts; no code runs when the script loads). Each label's view is set to
// its tab's width after its markup: a centred text's own view is its width from the left.
const char kChatHead[] = R"(
local kLabels = {
  "<Root><div Algin = Center><char>全部</char></div></Root>",
  "<Root><div Algin = Center><char>私聊</char></div></Root>",
  "<Root><div Algin = Center><char>队伍</char></div></Root>",
  "<Root><div Algin = Center><char>家族</char></div></Root>",
  "<Root><div Algin = Center><char>世界</char></div></Root>",
  "<Root><div Algin = Center><char>系统</char></div></Root>",
  "<Root><div Algin = Center><char>师徒</char></div></Root>",
}
)";
const char kChatHistoryHead[] = R"(
local kLabels = {
  "<Root><div Algin = Center><char>全部</char></div></Root>",
  "<Root><div Algin = Center><char>世界</char></div></Root>",
  "<Root><div Algin = Center><char>队伍</char></div></Root>",
  "<Root><div Algin = Center><char>私聊</char></div></Root>",
  "<Root><div Algin = Center><char>家族</char></div></Root>",
  "<Root><div Algin = Center><char>师徒</char></div></Root>",
  "<Root><div Algin = Center><char>系统</char></div></Root>",
  "<Root><div Algin = Center><char>喇叭</char></div></Root>",
}
)";

// The death box's controls: the text 3 across the box, and in its bottom row the ways back
// (7 return with a question or 16 return at once on the left, 8 or 17 revive in place on the
// right; the box shows one of each pair) with the money exchange 18 between them, each with
// its caption.
const char kDeadMsgBoxBody[] = R"(  GUI_ChainPuts(dialog, [[
t 3 0 40 320
]])
  local ways = {{7, 40, "回城复活"}, {16, 40, "回城复活"}, {18, 130, "兑换银两"}, {8, 220, "原地复活"},
                {17, 220, "原地复活"}}
  for _, way in ipairs(ways) do
    GUI_ChainButton(dialog, way[1], way[2], 160):SetText(way[3], 4, 4294967295, g_Font, 12)
  end
)";

// The body of a dialog whose controls are laid out by hand, or null.
const char* OwnBody(const char* pszMain) {
  if (std::string(pszMain) == "Chat_Main") return kChatBody;
  if (std::string(pszMain) == "DeadMsgBox_Main") return kDeadMsgBoxBody;
  if (std::string(pszMain) == "ChatHistroy_Main") return kChatHistoryBody;
  return nullptr;
}

// What the script holds before that dialog's main function, or null.
const char* OwnHead(const char* pszMain) {
  if (std::string(pszMain) == "Chat_Main") return kChatHead;
  if (std::string(pszMain) == "ChatHistroy_Main") return kChatHistoryHead;
  return nullptr;
}

}  // namespace

const std::vector<Script>& ChainScripts() {
  static const std::vector<Script> scripts = [] {
    std::vector<Script> all;
    const std::vector<Raw> raws = Raws();
    for (const char* name : kOrder) {
      Script script;
      script.strName = name;
      for (const Raw& raw : raws) {
        if (script.strName != raw.pszScript) continue;
        Dialog dialog;
        dialog.pszMain = raw.pszMain;
        dialog.pszMake = raw.pszMake;
        dialog.nID = raw.nID;
        dialog.nWidth = raw.w;
        dialog.nHeight = raw.h;
        dialog.x = raw.x >= 0 ? raw.x : 400 - raw.w / 2;
        dialog.y = raw.y >= 0 ? raw.y : 300 - raw.h / 2;
        dialog.bShown = raw.bShown;
        dialog.nLock = raw.nLock;
        dialog.controls = ParseControls(raw.pszControls);
        script.dialogs.push_back(dialog);
      }
      auto extra = Extras().find(script.strName);
      if (extra != Extras().end()) script.strExtra = extra->second;
      all.push_back(script);
    }
    return all;
  }();
  return scripts;
}

std::string ScriptText(const Script& script) {
  std::string text = "-- " + script.strName + ".lua: made by tzguidata; the in-game chain loads it.\n";
  for (const Dialog& d : script.dialogs) {
    char head[512];
    std::snprintf(head, sizeof(head),
                  "\nfunction %s()\n  local dialog = GUI_ChainDialog(%s, %d, %d, %d, %d, %d, %d)\n", d.pszMain,
                  d.pszMake, d.nID, d.x, d.y, d.nWidth, d.nHeight, d.nLock);
    const char* own = OwnBody(d.pszMain);
    // A dialog whose controls are all listed is made, filled and shown by one GUI_ChainWindow.
    bool listed = own == nullptr && !d.controls.empty();
    for (const Control& c : d.controls) listed = listed && Listed(c);
    if (listed) {
      std::string list;
      int index = 0;
      for (const Control& c : d.controls) {
        int x = 0;
        int y = 0;
        Place(index++, &x, &y);
        list += EntryText(c, x, y);
      }
      // A dialog whose factory is a global called without arguments: the main function is given
      // to GUI_WindowMain with what it builds (its list a local the two share).
      const std::string make = d.pszMake;
      const size_t open = make.find('(');
      if (open != std::string::npos && make.compare(open, std::string::npos, "()") == 0) {
        char args[160];
        std::snprintf(args, sizeof(args), "%d, %d, %d, %d, %d, %d, %d, list", d.nID, d.x, d.y, d.nWidth, d.nHeight,
                      d.nLock, d.bShown);
        text += "\ndo\n  local list = [[\n" + list + "]]\n  function " + d.pszMain + "()\n    return GUI_ChainWindow(" +
                make + ", " + args + ")\n  end\n  if GUI_WindowMain then " + d.pszMain + " = GUI_WindowMain(" +
                d.pszMain + ", \"" + make.substr(0, open) + "\", " + args + ") end\nend\n";
        continue;
      }
      std::snprintf(head, sizeof(head), "\nfunction %s()\n  return GUI_ChainWindow(%s, %d, %d, %d, %d, %d, %d, %d, [[\n",
                    d.pszMain, d.pszMake, d.nID, d.x, d.y, d.nWidth, d.nHeight, d.nLock, d.bShown);
      text += head + list + "]])\nend\n";
      continue;
    }
    if (const char* ownHead = OwnHead(d.pszMain)) text += ownHead;
    text += head;
    if (own) text += own;
    // The controls in order, each at its place; a run of listed ones goes into one list, a
    // text of a line each, put by one GUI_ChainPuts.
    std::string run;
    auto endRun = [&] {
      if (run.empty()) return;
      text += "  GUI_ChainPuts(dialog, [[\n" + run + "]])\n";
      run.clear();
    };
    int index = 0;
    bool framed = false;
    for (const Control& c : d.controls) {
      int x = 0;
      int y = 0;
      if (c.cKind == 'm') {
        framed = true;  // a frame at the corner; the controls after it lie inside it
      } else if (framed) {
        x = 5;
        y = 5 + 26 * index++;
      } else {
        Place(index++, &x, &y);
      }
      if (Listed(c)) {
        run += EntryText(c, x, y);
      } else {
        endRun();
        text += ControlText(c, x, y);
      }
    }
    endRun();
    text += "  dialog:Show(" + std::to_string(d.bShown) + ")\n  return dialog\nend\n";
  }
  if (!script.strExtra.empty()) text += "\n" + script.strExtra;
  return text;
}

// The scripts' narrow text is the local code page (GBK) that the client reads Lua text in.
static bool ToGbk(const std::string& utf8, std::string* out) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out->assign(utf8.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* to = &(*out)[0];
  size_t toLeft = out->size();
  const size_t done = iconv(cd, &in, &inLeft, &to, &toLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) return false;
  out->resize(out->size() - toLeft);
  return true;
}

bool ScriptsToGbk(const std::string& folder, std::string* pError) {
  const fs::path dir = fs::path(folder) / "gui" / "script";
  std::error_code error;
  if (!fs::is_directory(dir, error)) return true;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (entry.path().extension() != ".lua") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    std::string gbk;
    if (ascii || !ToGbk(text, &gbk)) continue;  // not UTF-8 (or not GBK-able): kept as it is
    std::ofstream out(entry.path(), std::ios::binary | std::ios::trunc);
    out << gbk;
    if (!out) {
      if (pError != nullptr) *pError = "cannot write " + entry.path().string();
      return false;
    }
  }
  return true;
}

bool WriteChainScripts(const std::string& folder, std::string* pError, const std::string& handFolder) {
  const fs::path dir = fs::path(folder) / "gui" / "script";
  std::error_code error;
  fs::create_directories(dir, error);
  for (const Script& script : ChainScripts()) {
    const fs::path path = dir / (script.strName + ".lua");
    if (!handFolder.empty()) {
      const fs::path hand = fs::path(handFolder) / (script.strName + ".lua");
      if (fs::is_regular_file(hand, error)) {
        if (fs::equivalent(hand, path, error)) continue;
        // As the data's scripts: UTF-8 text turned into GBK, anything else kept as it is.
        std::ifstream in(hand, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        bool ascii = true;
        for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        std::string gbk;
        if (!ascii && ToGbk(text, &gbk)) text.swap(gbk);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
          if (pError != nullptr) *pError = "cannot write " + path.string();
          return false;
        }
        continue;
      }
    }
    std::string text;
    if (!ToGbk(ScriptText(script), &text)) {
      if (pError != nullptr) *pError = "cannot convert " + path.string() + " to GBK";
      return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      if (pError != nullptr) *pError = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace tzgd
