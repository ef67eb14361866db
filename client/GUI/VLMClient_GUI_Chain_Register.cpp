// The in-game chain's registration: for each of its 142 scripts, in order, the classes and
// functions the script uses are registered into the host's Lua state, then the script is
// loaded. Every class is exported under its own name with CRXGUI_Dialog as its Lua base and
// a default constructor; most have a factory "New" + name. The setters the scripts' help
// functions call reach the dialogs of the chain whose CreateDialogs runs.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "RXGUI_Scrpit.h"
#include "RXGUI_Scrpit_Lua.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_Global.h"

namespace {

using Lua = CRXGUI_Scrpit_Lua;
// Most setters below find their dialog through CHAIN::ms_pBuilding and do nothing while it is
// null. SetDaySignModelParmas, SetWorldCupURL and SetWorldCupTime read the chain held by g_Global
// instead, so they do not depend on that pointer.
typedef CVLMClient_GUI_Chain CHAIN;

// The shared factory body. ClassNew and the GetAwards row hand its address both to luabind::def
// and, as a template argument, to Lua::Factory, so it has to stay a plain function that takes no
// arguments.
template <class T>
T* NewDialog() {
  // The raw pointer is exported without luabind's adopt policy, so luabind does not make Lua the
  // owner of the dialog and its garbage collector does not delete it.
  return RX_NEW(T, 1);
}

// Exports T without a factory function. luabind resolves the base class while registering T, and
// no row registers CRXGUI_Dialog, so that class has to be in the state before the first row runs.
template <class T>
void Class(lua_State* L, const char* pszClass) {
  luabind::module(L)[Lua::Constructible<T>(luabind::class_<T, CRXGUI_Dialog>(pszClass))];
}

// Does what Class does and adds a global factory. The factory's name is a separate parameter
// because some scripts depart from the usual pattern: Progress asks for NewProgressDlg and YYSG
// for NewYYSGDialog.
template <class T>
void ClassNew(lua_State* L, const char* pszClass, const char* pszFactory) {
  // module(L) without a name puts its entries among the Lua globals. The comma is luabind's own
  // operator, which joins the class and the function into one registration.
  luabind::module(L)[Lua::Constructible<T>(luabind::class_<T, CRXGUI_Dialog>(pszClass)),
                     luabind::def(pszFactory, &NewDialog<T>)];
  // Takes the same name and the same function as the def above and runs after it, so a change to
  // either has to be made in both places.
  Lua::Factory<T, &NewDialog<T>>(L, pszFactory);
}

// A setter's call noted on the dialog it configures (nothing outside CreateDialogs).
template <class T>
void NoteOn(T* CHAIN::*member, const std::string& strCall) {
  // The pointer to member lets one template serve a dialog of any type in the chain. The caller
  // has already built strCall by this point, so the text is formatted even when there is no dialog
  // to note it on.
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain != nullptr && chain->*member != nullptr) (chain->*member)->Note(strCall);
}

// Integer arguments widen to double here. A 32-bit value fits a double exactly, so any rounding
// comes from NoteNumber's formatting and not from this conversion.
std::string Num(double v) { return CHAIN::NoteNumber(v); }

// Turns a script's 8-bit text into wide text. A null pointer becomes an empty string before
// Ansi2Unicode sees it, so the setters can pass optional script arguments straight through.
std::wstring Wide(const char* text) {
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode(text != nullptr ? text : "", wide);
  return wide;
}

// ---- the scripts' setters ----
// The quest log's line under a map's offers (the script's 8-bit text).
void SetTaskAutoInfoByMap(int nMap, const char* pszText) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain == nullptr || chain->m_pTask == nullptr) return;
  chain->m_pTask->SetTaskAutoInfoByMap(static_cast<DWORD>(nMap), Wide(pszText));
}
void SetAutoRookieTask(DWORD dwTask, DWORD dwNpcType, DWORD dwMap) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain == nullptr || chain->m_pAutoFight == nullptr) return;
  // The entry is keyed by task, so a second call with the same dwTask replaces the NPC type and
  // map of the first instead of adding another pair.
  chain->m_pAutoFight->m_mapRookieTasks[dwTask] = {dwNpcType, dwMap};
}
// The goals of the escort-token and challenge-award windows: progress key, needed progress,
// text id, icon file and icon frame, appended in the order of the calls.
void SetYaBiaoLingParams(int nKey, int nNeeded, int nTextID, const char* pszIcon, int nFrame) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain == nullptr || chain->m_pYunBiaoLing == nullptr) return;
  CVLMClient_GUI_GoalAward::CGoal goal;
  // Only the low eight bits survive: a key of 300 would be stored as 44. SetChallengeAwardParams
  // assigns its key without this cast, so the two functions are not interchangeable although the
  // rest of their bodies match.
  goal.key = static_cast<BYTE>(nKey);  // the escort token keeps its keys as a byte
  goal.needed = nNeeded;
  goal.textId = nTextID;
  // A null icon name is replaced by an empty one, so the goal is still added and keeps its place
  // in the order of calls.
  goal.iconFile = pszIcon != nullptr ? pszIcon : "";
  goal.iconFrame = nFrame;
  chain->m_pYunBiaoLing->AddGoal(goal);
}
void SetChallengeAwardParams(int nKey, int nNeeded, int nTextID, const char* pszIcon, int nFrame) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain == nullptr || chain->m_pChallengeAward == nullptr) return;
  CVLMClient_GUI_GoalAward::CGoal goal;
  goal.key = nKey;
  goal.needed = nNeeded;
  goal.textId = nTextID;
  goal.iconFile = pszIcon != nullptr ? pszIcon : "";
  goal.iconFrame = nFrame;
  chain->m_pChallengeAward->AddGoal(goal);
}
// The hunting window's hunters (0-4: name, portrait picture, its column) and junk entries
// (id, effect, name colour, name, description), as its script describes them.
void SetNPCInfo(BYTE byHunter, const char* pszName, const char* pszImage, BYTE byColumn) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain == nullptr || chain->m_pLieMing == nullptr) return;
  // The name is converted to wide text while the picture's name stays 8-bit. Null is accepted for
  // both and is passed on as empty text.
  chain->m_pLieMing->SetNPCInfo(byHunter, Wide(pszName), pszImage != nullptr ? pszImage : "", byColumn);
}
void SetLaJiInfo(WORD wID, int nEffect, DWORD dwColor, const char* pszName, const char* pszDesc) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain == nullptr || chain->m_pLieMing == nullptr) return;
  chain->m_pLieMing->SetLaJiInfo(wID, nEffect, dwColor, Wide(pszName), Wide(pszDesc));
}
// The board window's die point, model viewport (width, height, a kept value, time scale) and
// squares in order (x, y, corner).
void SetDicePos(int x, int y) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain != nullptr && chain->m_pChuangGuan != nullptr) chain->m_pChuangGuan->SetDicePos(x, y);
}
void SetModal(int nWidth, int nHeight, int nThird, float fTimeScale) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain != nullptr && chain->m_pChuangGuan != nullptr) chain->m_pChuangGuan->SetModal(nWidth, nHeight, nThird, fTimeScale);
}
void SetMapPos(int x, int y, int nCorner) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain != nullptr && chain->m_pChuangGuan != nullptr) chain->m_pChuangGuan->SetMapPos(x, y, nCorner);
}
// The reveal of the edge-refining window: loops of each effect, speed, seconds between
// two effects, number of effects (at most 20).
void SetEffectParam(int nLoops, float fSpeed, float fInterval, int nCount) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain == nullptr || chain->m_pXiBian == nullptr) return;
  chain->m_pXiBian->SetEffectParam(nLoops, fSpeed, fInterval, nCount);
}
// A bracket line of the two-versus-two window: its id and its two ends.
void SetColorLine(DWORD dwID, int x1, int y1, int x2, int y2) {
  // The call is kept as text, with the function's name first and its arguments separated by single
  // spaces. SetColorLine(3, 10, 20, 110, 20) is noted as "SetColorLine 3 10 20 110 20".
  NoteOn(&CHAIN::m_pPK2V2,
         "SetColorLine " + Num(dwID) + " " + Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2));
}
// The tower window's award of a floor of a cycle, and its model viewport, speed and time scale.
void SetSixAward(DWORD dwCycle, DWORD dwFloor, DWORD dwValue1, DWORD dwValue2, DWORD dwItem1, DWORD dwItem2) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain != nullptr && chain->m_pSix != nullptr)
    chain->m_pSix->SetSixAward(dwCycle, dwFloor, dwValue1, dwValue2, dwItem1, dwItem2);
}
void SetSixModal(DWORD dwWidth, DWORD dwHeight, DWORD dwSpeed, float fTimeScale) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain != nullptr && chain->m_pSix != nullptr) chain->m_pSix->SetSixModal(dwWidth, dwHeight, dwSpeed, fTimeScale);
}
// The decisive-battle window's figure viewports (relative to the window) and scales.
void SetModalViews(int nIndex, int x, int y, int w, int h, float fScale) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  if (chain == nullptr || chain->m_pJueZhanTianJingCheng == nullptr) return;
  chain->m_pJueZhanTianJingCheng->SetModalViews(nIndex, x, y, w, h, fScale);
}
void SetDaySignModelParmas(int x, int y, int w, int h, float fAngle, float fScale, BYTE byIndex) {
  CVLMClient_GUI_DaySign* sign = g_Global.m_GUI_Mgr.m_Chain.m_pDaySign;
  if (sign == nullptr) return;
  // The six placement values are gathered into one record and handed over together, so a call
  // replaces the whole placement for byIndex. The index is the last argument in the script's call,
  // after the scale.
  CVLMClient_GUI_DaySign::CModelPlace place;
  place.x = x;
  place.y = y;
  place.w = w;
  place.h = h;
  place.fAngle = fAngle;
  place.fScale = fScale;
  sign->SetModelPlace(byIndex, place);
}
void SetWorldCupURL(const char* pszURL) {
  // The dialog is tested in the condition itself, so the call has no effect before the window
  // exists. A null URL clears the stored one.
  if (CVLMClient_GUI_WorldCup* cup = g_Global.m_GUI_Mgr.m_Chain.m_pWorldCup) cup->m_strURL = pszURL != nullptr ? pszURL : "";
}
void SetWorldCupTime(DWORD dwStart, DWORD dwEnd) {
  if (CVLMClient_GUI_WorldCup* cup = g_Global.m_GUI_Mgr.m_Chain.m_pWorldCup) {
    cup->m_dwOpenStart = dwStart;
    cup->m_dwOpenEnd = dwEnd;
  }
}
// The sign-up page of an activity: its description and award item types (joined by x).
void SetYCBMParams(int nActivity, const char* pszText, const char* pszAwards) {
  CHAIN* chain = CHAIN::ms_pBuilding;
  // The range test comes before the cast to BYTE below. Without it, activity 256 would wrap to 0
  // and its text would be filed under activity 0; with it, such a call is dropped. The two strings
  // are passed on unchanged, null included.
  if (chain == nullptr || chain->m_pYCBM == nullptr || nActivity < 0 || nActivity > 255) return;
  chain->m_pYCBM->SetYCBMParams(static_cast<BYTE>(nActivity), pszText, pszAwards);
}

// A plain function pointer. The lambdas in the table convert to it only because they capture
// nothing; a capturing lambda would not compile here.
typedef void (*REGISTER)(lua_State*);
// One step of the chain: a script and the function that registers what it needs. pszScript carries
// neither folder nor extension, which RegisterDialogs adds, and its spelling may differ from the
// class name, as in minimap and CVLMClient_GUI_MiniMap.
struct Row {
  const wchar_t* pszScript;
  REGISTER pfnRegister;
};

// For a script, class and factory that share one name. VL_DEFAULT(Bag) gives the script L"Bag",
// the class CVLMClient_GUI_Bag and the factory NewBag. The empty wide literal in front makes the
// joined script name wide.
#define VL_DEFAULT(Name)                                                                        \
  {                                                                                             \
    L"" #Name, [](lua_State* L) { ClassNew<CVLMClient_GUI_##Name>(L, "CVLMClient_GUI_" #Name, "New" #Name); } \
  }
// The same without a factory. The argument is only pasted or turned into text, so it need not be a
// valid identifier by itself: 4In1 works because it becomes CVLMClient_GUI_4In1.
#define VL_PLAIN(Name) \
  { L"" #Name, [](lua_State* L) { Class<CVLMClient_GUI_##Name>(L, "CVLMClient_GUI_" #Name); } }
// For a script whose file name differs from the class suffix, if only in case: payAward goes with
// PayAward, and EquipQHMove with EquipQiangHuaMove. No factory is exported.
#define VL_ONE(Script, Name) \
  { L"" #Script, [](lua_State* L) { Class<CVLMClient_GUI_##Name>(L, "CVLMClient_GUI_" #Name); } }

// The order of the rows is the load order, and RegisterDialogs stops at the first script that
// fails. Moving a row therefore changes which classes, functions and scripts are already in the
// state when a given script loads.
const Row msc_Rows[] = {
    {L"EquipBag",
     [](lua_State* L) {
       // One script may need several classes, and all three are registered before EquipBag.lua
       // loads. Of these, only WatchOther gets a factory.
       Class<CVLMClient_GUI_EquipBag>(L, "CVLMClient_GUI_EquipBag");
       Class<CVLMClient_GUI_WatchEquipAll>(L, "CVLMClient_GUI_WatchEquipAll");
       ClassNew<CVLMClient_GUI_WatchOther>(L, "CVLMClient_GUI_WatchOther", "NewWatchOther");
     }},
    VL_DEFAULT(Bag),
    VL_DEFAULT(Base),
    VL_DEFAULT(Trade),
    VL_DEFAULT(Tip),
    {L"Progress", [](lua_State* L) { ClassNew<CVLMClient_GUI_Progress>(L, "CVLMClient_GUI_Progress", "NewProgressDlg"); }},
    VL_DEFAULT(Head),
    VL_DEFAULT(Target),
    VL_DEFAULT(Chat),
    VL_DEFAULT(Booth),
    VL_DEFAULT(Vendor),
    VL_DEFAULT(Skill),
    VL_DEFAULT(Team),
    VL_DEFAULT(Menu),
    VL_DEFAULT(TeamMate),
    {L"NPCDlg", [](lua_State* L) { ClassNew<CVLMClient_GUI_NpcDlg>(L, "CVLMClient_GUI_NpcDlg", "NewNpcDlg"); }},
    {L"Task",
     [](lua_State* L) {
       ClassNew<CVLMClient_GUI_Task>(L, "CVLMClient_GUI_Task", "NewTask");
       // The setter becomes a Lua global before Task.lua is loaded. The later rows with setters
       // follow the same pattern: class first, then functions, then the script.
       luabind::module(L)[luabind::def("SetTaskAutoInfoByMap", &SetTaskAutoInfoByMap)];
     }},
    VL_DEFAULT(Radar),
    {L"minimap",
     [](lua_State* L) {
       ClassNew<CVLMClient_GUI_MiniMap>(L, "CVLMClient_GUI_MiniMap", "NewMiniMap");
       ClassNew<CVLMClient_GUI_PortalMap>(L, "CVLMClient_GUI_PortalMap", "NewPortalMap");
     }},
    VL_DEFAULT(Storage),
    VL_PLAIN(Shop),
    {L"ShopShenmi",
     [](lua_State* L) {
       // CVLMClient_GUI_VIPShop has no row or script of its own; it is exported along with the
       // ShopShenmi script, and without a factory.
       Class<CVLMClient_GUI_VIPShop>(L, "CVLMClient_GUI_VIPShop");
       ClassNew<CVLMClient_GUI_ShopShenmi>(L, "CVLMClient_GUI_ShopShenmi", "NewShopShenmi");
     }},
    {L"ToolTip", [](lua_State* L) { ClassNew<CVLMClient_GUI_ToolTip>(L, "CVLMClient_GUI_ToolTip", "NewToolTipDlg"); }},
    {L"EquipTip", [](lua_State* L) { ClassNew<CVLMClient_GUI_EquipTip>(L, "CVLMClient_GUI_EquipTip", "NewEquipTipDlg"); }},
    VL_DEFAULT(NpcSearch),
    VL_DEFAULT(TeamApply),
    VL_DEFAULT(FindTeam),
    VL_DEFAULT(TeamRaid),
    VL_DEFAULT(Buffer),
    VL_DEFAULT(ItemLink),
    VL_DEFAULT(RevolvingTip),
    VL_DEFAULT(TaskPanes),
    VL_DEFAULT(CopyInfo),
    VL_DEFAULT(BaoShiHeCheng),
    {L"EquipGaiZao",
     [](lua_State* L) {
       ClassNew<CVLMClient_GUI_EquipGaiZao>(L, "CVLMClient_GUI_EquipGaiZao", "NewEquipGaiZao");
       ClassNew<CVLMClient_GUI_EquipChange>(L, "CVLMClient_GUI_EquipChange", "NewEquipChange");
       ClassNew<CVLMClient_GUI_EquipHun>(L, "CVLMClient_GUI_EquipHun", "NewEquipHun");
     }},
    VL_DEFAULT(SceneEffect),
    VL_DEFAULT(Friend),
    VL_DEFAULT(SearchFriend),
    VL_DEFAULT(FriendChat),
    VL_DEFAULT(FriendHistroy),
    VL_DEFAULT(LeiTaiResult),
    VL_DEFAULT(EquipDurable),
    VL_DEFAULT(YaBao),
    VL_DEFAULT(Horn),
    VL_DEFAULT(HuoDongTip),
    VL_DEFAULT(HuoDongTipTime),
    VL_DEFAULT(Guild),
    VL_DEFAULT(GuildQuery),
    VL_PLAIN(GuildChallenge),
    VL_DEFAULT(Help),
    VL_DEFAULT(GMWnd),
    VL_DEFAULT(SettingWnd),
    VL_DEFAULT(FaceBox),
    VL_DEFAULT(BillBoard),
    VL_DEFAULT(Avatar),
    VL_DEFAULT(MailMenu),
    VL_DEFAULT(Mail),
    VL_DEFAULT(TaskNeedItem),
    {L"YYSG", [](lua_State* L) { ClassNew<CVLMClient_GUI_YYSG>(L, "CVLMClient_GUI_YYSG", "NewYYSGDialog"); }},
    VL_DEFAULT(CuoHe),
    VL_DEFAULT(Exit),
    VL_DEFAULT(CopyTip),
    VL_DEFAULT(Challenge),
    VL_DEFAULT(ShowText),
    VL_DEFAULT(PoPoDlg),
    VL_DEFAULT(NewTitle),
    VL_DEFAULT(DanYao),
    VL_DEFAULT(DrawCard),
    VL_DEFAULT(HeCheng),
    VL_PLAIN(ChengJiu),
    {L"GetAwards",
     [](lua_State* L) {
       // Written out instead of using ClassNew because two member functions have to be chained
       // onto the class_ object before Constructible receives it. Scripts call these two on a
       // dialog object, whereas the setters of the other rows are global functions.
       luabind::module(L)[Lua::Constructible<CVLMClient_GUI_GetAwards>(
                              luabind::class_<CVLMClient_GUI_GetAwards, CRXGUI_Dialog>("CVLMClient_GUI_GetAwards")
                                  .def("SetHuoDongCount", &CVLMClient_GUI_GetAwards::SetHuoDongCount)
                                  .def("SetHuoDongTitle", &CVLMClient_GUI_GetAwards::SetHuoDongTitle)),
                          luabind::def("NewGetAwards", &NewDialog<CVLMClient_GUI_GetAwards>)];
       // The same closing step as in ClassNew, repeated because this row bypasses that helper.
       Lua::Factory<CVLMClient_GUI_GetAwards, &NewDialog<CVLMClient_GUI_GetAwards>>(L, "NewGetAwards");
     }},
    VL_DEFAULT(GuildWarShow),
    VL_DEFAULT(EquipJianDing),
    VL_DEFAULT(GaiZaoDlg),
    VL_DEFAULT(EquipBack),
    VL_DEFAULT(ZuoQiQiangHua),
    VL_DEFAULT(FriendSetting),
    {L"AutoFight",
     [](lua_State* L) {
       ClassNew<CVLMClient_GUI_AutoFight>(L, "CVLMClient_GUI_AutoFight", "NewAutoFight");
       luabind::module(L)[luabind::def("SetAutoRookieTask", &SetAutoRookieTask)];
     }},
    VL_DEFAULT(RookieJoin),
    VL_DEFAULT(MoneyTree),
    VL_DEFAULT(AntiAddiction),
    {L"rmbShop", [](lua_State* L) { ClassNew<CVLMClient_GUI_RMBShop>(L, "CVLMClient_GUI_RMBShop", "NewRMBShop"); }},
    VL_PLAIN(4In1),
    {L"YunBiaoLing",
     [](lua_State* L) {
       Class<CVLMClient_GUI_YunBiaoLing>(L, "CVLMClient_GUI_YunBiaoLing");
       luabind::module(L)[luabind::def("SetYaBiaoLingParams", &SetYaBiaoLingParams)];
     }},
    VL_PLAIN(RMB2YXB),
    VL_PLAIN(ChatHistroy),
    {L"ChallengeAward",
     [](lua_State* L) {
       Class<CVLMClient_GUI_ChallengeAward>(L, "CVLMClient_GUI_ChallengeAward");
       luabind::module(L)[luabind::def("SetChallengeAwardParams", &SetChallengeAwardParams)];
     }},
    {L"LieMing",
     [](lua_State* L) {
       Class<CVLMClient_GUI_LieMing>(L, "CVLMClient_GUI_LieMing");
       // Both functions go into one module call. They configure the same dialog, m_pLieMing, but
       // each checks for it separately, so neither relies on the other having run.
       luabind::module(L)[luabind::def("SetNPCInfo", &SetNPCInfo), luabind::def("SetLaJiInfo", &SetLaJiInfo)];
     }},
    VL_PLAIN(MingGeBag),
    VL_PLAIN(Gift),
    VL_PLAIN(ReceiveGift),
    VL_PLAIN(RemoveAssets),
    VL_PLAIN(BuyRMB),
    VL_PLAIN(SellRMB),
    VL_PLAIN(Flower),
    VL_PLAIN(MyFlowers),
    VL_PLAIN(GetZhenQi),
    VL_PLAIN(KungHeiFatChoi),
    VL_PLAIN(8In1),
    VL_PLAIN(GuaJiMap),
    VL_ONE(payAward, PayAward),
    VL_PLAIN(ZhenQiAward),
    {L"ChuangGuan",
     [](lua_State* L) {
       Class<CVLMClient_GUI_ChuangGuan>(L, "CVLMClient_GUI_ChuangGuan");
       luabind::module(L)[luabind::def("SetDicePos", &SetDicePos), luabind::def("SetModal", &SetModal),
                          luabind::def("SetMapPos", &SetMapPos)];
     }},
    VL_ONE(EquipQHMove, EquipQiangHuaMove),
    VL_PLAIN(EquipTL3TOTL4),
    VL_PLAIN(GMWatchItem),
    VL_PLAIN(MingGeChange),
    VL_PLAIN(ItemGetBack),
    VL_PLAIN(JingMai),
    {L"XiBian",
     [](lua_State* L) {
       Class<CVLMClient_GUI_XiBian>(L, "CVLMClient_GUI_XiBian");
       luabind::module(L)[luabind::def("SetEffectParam", &SetEffectParam)];
     }},
    VL_PLAIN(PayGift),
    {L"PK2V2",
     [](lua_State* L) {
       Class<CVLMClient_GUI_PK2V2>(L, "CVLMClient_GUI_PK2V2");
       luabind::module(L)[luabind::def("SetColorLine", &SetColorLine)];
     }},
    {L"avatarSouls",
     [](lua_State* L) {
       Class<CVLMClient_GUI_AvatarSouls>(L, "CVLMClient_GUI_AvatarSouls");
       luabind::module(L)[luabind::def("SetYuanShenRes", &SetYuanShenRes)];
     }},
    VL_PLAIN(ActivationSoul),
    VL_ONE(soulAddAttr, AvatarAddAttrs),
    VL_ONE(deadMsgBox, DeadMsgBox),
    VL_ONE(guildHouse, GuildHouse),
    VL_ONE(couplePropose, CouplePropose),
    VL_ONE(coupleRequest, CoupleRequest),
    VL_ONE(coupleWeddingC, CoupleWeddingC),
    VL_ONE(coupleWeddingR, CoupleWeddingR),
    VL_ONE(coupleInfo, CoupleInfo),
    VL_ONE(coupleHoneymoon, CoupleHoneymoon),
    VL_ONE(divorce, Divorce),
    VL_ONE(msybs, MSYBS),
    VL_ONE(guilddissolution, GuildDissolution),
    VL_ONE(report, Report),
    {L"six",
     [](lua_State* L) {
       Class<CVLMClient_GUI_Six>(L, "CVLMClient_GUI_Six");
       luabind::module(L)[luabind::def("SetSixAward", &SetSixAward), luabind::def("SetSixModal", &SetSixModal)];
     }},
    VL_ONE(fengling, FengLing),
    VL_ONE(changefengling, ChangeFengLing),
    VL_ONE(buyfengling, BuyFengLing),
    {L"JueZhanTianJingCheng",
     [](lua_State* L) {
       Class<CVLMClient_GUI_JueZhanTianJingCheng>(L, "CVLMClient_GUI_JueZhanTianJingCheng");
       luabind::module(L)[luabind::def("SetModalViews", &SetModalViews)];
     }},
    VL_ONE(fengLingAttr, FengLingAttr),
    VL_ONE(answer, Answer),
    VL_PLAIN(Lottery),
    VL_ONE(fiveDayAward, FiveDayAward),
    VL_PLAIN(ActiveCodeWnd),
    {L"DaySign",
     [](lua_State* L) {
       Class<CVLMClient_GUI_DaySign>(L, "CVLMClient_GUI_DaySign");
       // The Lua name is matched letter by letter, so the spelling in this string is the one the
       // scripts have to use.
       luabind::module(L)[luabind::def("SetDaySignModelParmas", &SetDaySignModelParmas)];
     }},
    VL_ONE(rookieAward, RookieAward),
    VL_PLAIN(21Award),
    {L"WorldCup",
     [](lua_State* L) {
       Class<CVLMClient_GUI_WorldCup>(L, "CVLMClient_GUI_WorldCup");
       luabind::module(L)[luabind::def("SetWorldCupURL", &SetWorldCupURL),
                          luabind::def("SetWorldCupTime", &SetWorldCupTime)];
     }},
    {L"ycbm",
     [](lua_State* L) {
       Class<CVLMClient_GUI_YCBM>(L, "CVLMClient_GUI_YCBM");
       luabind::module(L)[luabind::def("SetYCBMParams", &SetYCBMParams)];
     }},
};

#undef VL_DEFAULT
#undef VL_PLAIN
#undef VL_ONE

// The array takes its size from its initialiser, so a row dropped or added by accident would
// otherwise compile unnoticed. Changing the list on purpose means changing this number too.
static_assert(sizeof(msc_Rows) / sizeof(msc_Rows[0]) == 142, "the in-game chain loads 142 scripts");

}  // namespace

std::string CVLMClient_GUI_Chain::NoteNumber(double v) {
  // A whole number of up to six digits is written by %g as its digits (and -0 as "-0").
  if (v == std::floor(v) && std::fabs(v) < 1e6 && !(v == 0 && std::signbit(v)))
    return std::to_string(static_cast<long>(v));
  // Fractions, values of a million or more in size, negative zero, infinities and NaN arrive here.
  // %g writes at most six significant digits, a sign and a short exponent, so 32 characters are
  // ample.
  char text[32];
  // Six significant digits are kept: 1.5 gives "1.5" and 1000000 gives "1e+06". 1234567 and
  // 1234568 both give "1.23457e+06", so large numbers can share one text.
  std::snprintf(text, sizeof(text), "%g", v);
  return text;
}

// Returns 1 once every script has loaded, and 0 for a null host, a host without a Lua state or the
// first script that fails to load.
int CVLMClient_GUI_Chain::RegisterDialogs(CRXGUI_Scrpit* pScrpit) {
  if (pScrpit == nullptr || pScrpit->m_pLuaState == nullptr) return 0;
  lua_State* L = pScrpit->m_pLuaState;
  for (const Row& row : msc_Rows) {
    // Registration comes right before the load of the same row, so a script finds its own classes
    // and those of earlier rows while it loads, but not those of later rows.
    row.pfnRegister(L);
    // The row's spelling is used as it stands, capitals included: Bag becomes gui/script/Bag.lua
    // and minimap becomes gui/script/minimap.lua.
    const std::wstring path = std::wstring(L"gui/script/") + row.pszScript + L".lua";
    // A result of 0 ends the chain at once. Nothing is rolled back: the classes registered so far,
    // including this row's, stay in the state.
    if (pScrpit->Load(path.c_str()) == 0) return 0;
  }
  return 1;
}

// Runs the same rows without loading a script, so it exports the same classes and functions as a
// complete RegisterDialogs. L is used unchecked and has to be an open state.
void CVLMClient_GUI_Chain::RegisterClasses(lua_State* L) {
  for (const Row& row : msc_Rows) row.pfnRegister(L);
}

// byKind acts only as a filter: 0 to 3 all lead to the same SetFrame call, and a higher value
// leaves the bar as it was. A null bar is ignored. byFrame is passed on without a range check
// here.
void SetJingMaiFrame(CRXGUI_ImageList* pBar, BYTE byKind, BYTE byFrame) {
  if (pBar != nullptr && byKind <= 3) pBar->SetFrame(byFrame);
}
