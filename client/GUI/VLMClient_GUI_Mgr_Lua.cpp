// The GUI's Lua surface: the dialog ids and text styles as members of "Mgr", the task
// types of "NPCDlg", the dialog factory by id, the font sizes, the texture-packer lists
// and their frames, and (once the chains are built) the novice guide's kinds and
// functions and the flower dialog's function. A contract with the interface scripts.
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_Flower.h"

#include "RXGUI_Scrpit.h"
#include "RXGUI_Scrpit_Lua.h"

#include <luabind/detail/class_registry.hpp>

#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <vector>
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_Global.h"

namespace {

// Tag classes that carry the enumerations in Lua.
struct CMgrTag {};
struct CNPCDlgTag {};
struct CRookieTag {};

// An enumeration value as the scripts read it: a member of its class (Mgr.I_LOGIN).
struct CConstant {
  const char* pszName;
  int nValue;
};

constexpr CConstant s_MgrIDs[] = {
    {"I_EQUIPBAG", I_EQUIPBAG},
    {"I_WATCHOTHER", I_WATCHOTHER},
    {"I_WATCHEQUIPALL", I_WATCHEQUIPALL},
    {"I_BAG", I_BAG},
    {"I_MSGBOX", I_MSGBOX},
    {"I_MSGINFO", I_MSGINFO},
    {"I_MSGDEAD", I_MSGDEAD},
    {"I_BASE", I_BASE},
    {"I_TRADE", I_TRADE},
    {"I_HEAD", I_HEAD},
    {"I_TARGET", I_TARGET},
    {"I_TIP", I_TIP},
    {"I_PROGRESS", I_PROGRESS},
    {"I_CHAT", I_CHAT},
    {"I_BOOTH", I_BOOTH},
    {"I_VENDOR", I_VENDOR},
    {"I_SKILL", I_SKILL},
    {"I_MENU", I_MENU},
    {"I_TEAMMATE", I_TEAMMATE},
    {"I_NPCDLG", I_NPCDLG},
    {"I_TASK", I_TASK},
    {"I_RADAR", I_RADAR},
    {"I_MINIMAP", I_MINIMAP},
    {"I_PORTALMAP", I_PORTALMAP},
    {"I_STORAGE", I_STORAGE},
    {"I_SHOP", I_SHOP},
    {"I_SHOP_SHENMI", I_SHOP_SHENMI},
    {"I_TOOLTIP", I_TOOLTIP},
    {"I_SHOWINFO", I_SHOWINFO},
    {"I_SELECTROLE", I_SELECTROLE},
    {"I_CREATEROLE", I_CREATEROLE},
    {"I_EQUIPTIP", I_EQUIPTIP},
    {"I_NPCSEARCH", I_NPCSEARCH},
    {"I_MONEYINPUT", I_MONEYINPUT},
    {"I_TEAM", I_TEAM},
    {"I_TEAMAPPLY", I_TEAMAPPLY},
    {"I_FINDTEAM", I_FINDTEAM},
    {"I_RAIDTEAM", I_RAIDTEAM},
    {"I_LOGIN", I_LOGIN},
    {"I_LOGINBK", I_LOGINBK},
    {"I_BUFFER", I_BUFFER},
    {"I_ITEMLINK", I_ITEMLINK},
    {"I_SERVERLIST", I_SERVERLIST},
    {"I_REVOLVING", I_REVOLVING},
    {"I_TASKPANES", I_TASKPANES},
    {"I_ACTPANES", I_ACTPANES},
    {"I_COPYINFO", I_COPYINFO},
    {"I_BAOSHIHECHENG", I_BAOSHIHECHENG},
    {"I_EQUIPGAIZAO", I_EQUIPGAIZAO},
    {"I_SCENEEFFECT", I_SCENEEFFECT},
    {"I_EQUIPCHANGE", I_EQUIPCHANGE},
    {"I_EQUIPHUN", I_EQUIPHUN},
    {"I_FRIEND", I_FRIEND},
    {"I_SEARCHFRIEND", I_SEARCHFRIEND},
    {"I_FRIENDCHAT", I_FRIENDCHAT},
    {"I_FRIENDHISTROY", I_FRIENDHISTROY},
    {"I_FRIENDSETTING", I_FRIENDSETTING},
    {"I_LEITAIRESULT", I_LEITAIRESULT},
    {"I_EQUIPDURABLE", I_EQUIPDURABLE},
    {"I_YABAO", I_YABAO},
    {"I_HORN", I_HORN},
    {"I_HUODONGTIPQT", I_HUODONGTIPQT},
    {"I_HUODONGTIPDS", I_HUODONGTIPDS},
    {"I_XUNDING", I_XUNDING},
    {"I_LOADINGIMAGAE", I_LOADINGIMAGAE},
    {"I_GUILD", I_GUILD},
    {"I_GUILDQUERY", I_GUILDQUERY},
    {"I_GUILDCHALLENGE", I_GUILDCHALLENGE},
    {"I_HELP", I_HELP},
    {"I_ASSIST1", I_ASSIST1},
    {"I_ASSIST2", I_ASSIST2},
    {"I_SETTING", I_SETTING},
    {"I_FACEBOX", I_FACEBOX},
    {"I_BILLBOARD", I_BILLBOARD},
    {"I_AVATAR", I_AVATAR},
    {"I_MAILMENU", I_MAILMENU},
    {"I_MAIL", I_MAIL},
    {"I_LEVELUPTIP", I_LEVELUPTIP},
    {"I_DATIWND", I_DATIWND},
    {"I_TASKNEEDITEM", I_TASKNEEDITEM},
    {"I_READYANSWER", I_READYANSWER},
    {"I_ROOKIEJOIN", I_ROOKIEJOIN},
    {"I_TITLE", I_TITLE},
    {"I_YYSG", I_YYSG},
    {"I_CUOHE", I_CUOHE},
    {"I_EXIT", I_EXIT},
    {"I_COPYTIP", I_COPYTIP},
    {"I_CHALLENGE", I_CHALLENGE},
    {"I_BAOMING", I_BAOMING},
    {"I_SHOWTEXT", I_SHOWTEXT},
    {"I_POPODLG", I_POPODLG},
    {"I_AUTOPICK", I_AUTOPICK},
    {"I_NEWTITLE", I_NEWTITLE},
    {"I_DANYAO", I_DANYAO},
    {"I_DANYAOOTHER", I_DANYAOOTHER},
    {"I_DRAWCARD", I_DRAWCARD},
    {"I_HECHENG", I_HECHENG},
    {"I_CHENGJIU", I_CHENGJIU},
    {"I_GETAWARDS", I_GETAWARDS},
    {"I_GUILDWARSHOW", I_GUILDWARSHOW},
    {"I_NPCTALK", I_NPCTALK},
    {"I_EQUIPJIANDING", I_EQUIPJIANDING},
    {"I_GAIZAODLG", I_GAIZAODLG},
    {"I_EQUIPBACK", I_EQUIPBACK},
    {"I_ZUOQIQIANGHUA", I_ZUOQIQIANGHUA},
    {"I_AUTOFIGHT", I_AUTOFIGHT},
    {"I_MONEYTREE", I_MONEYTREE},
    {"I_YCBM", I_YCBM},
    {"I_WORLDCUP", I_WORLDCUP},
    {"I_21AWARD", I_21AWARD},
    {"I_QILING", I_QILING},
    {"I_LEVELUPAWARD", I_LEVELUPAWARD},
    {"I_ACTIVECODE", I_ACTIVECODE},
    {"I_LOTTERY", I_LOTTERY},
    {"I_ANSWER", I_ANSWER},
    {"I_FENGLINGATTR", I_FENGLINGATTR},
    {"I_ROOKIEAWARD", I_ROOKIEAWARD},
    {"I_FIVEDAYAWARD", I_FIVEDAYAWARD},
    {"I_JUEZHANTIANJINGCHENG", I_JUEZHANTIANJINGCHENG},
    {"I_BUYFENGLING", I_BUYFENGLING},
    {"I_CHANGEFENGLING", I_CHANGEFENGLING},
    {"I_FENGLING", I_FENGLING},
    {"I_SIX", I_SIX},
    {"I_REPORT", I_REPORT},
    {"I_DISSOLUTION", I_DISSOLUTION},
    {"I_MSYBS", I_MSYBS},
    {"I_COUPLE_DIVORCE", I_COUPLE_DIVORCE},
    {"I_COUPLE_HONEYMOON", I_COUPLE_HONEYMOON},
    {"I_COUPLE_INFO", I_COUPLE_INFO},
    {"I_COUPLE_WEDDINGR", I_COUPLE_WEDDINGR},
    {"I_COUPLE_WEDDINGC", I_COUPLE_WEDDINGC},
    {"I_COUPLE_REQUEST", I_COUPLE_REQUEST},
    {"I_COUPLE_PROPOSE", I_COUPLE_PROPOSE},
    {"I_GUILDHOUSE", I_GUILDHOUSE},
    {"I_VOTE", I_VOTE},
    {"I_WATCHSOUL", I_WATCHSOUL},
    {"I_SOULADDATTR", I_SOULADDATTR},
    {"I_ADDNEWSKILL", I_ADDNEWSKILL},
    {"I_ACTIVATIONSOUL", I_ACTIVATIONSOUL},
    {"I_AVATARSOULS", I_AVATARSOULS},
    {"I_PK2V2", I_PK2V2},
    {"I_PAYGIFT", I_PAYGIFT},
    {"I_XIBIAN", I_XIBIAN},
    {"I_JINGMAI", I_JINGMAI},
    {"I_ITEMGETBACK", I_ITEMGETBACK},
    {"I_MINGGECHANGE", I_MINGGECHANGE},
    {"I_GMWATCHITEM", I_GMWATCHITEM},
    {"I_EQUIPTL3TOTL4", I_EQUIPTL3TOTL4},
    {"I_CREATECLASSSELECT", I_CREATECLASSSELECT},
    {"I_EQUIPQHMOVE", I_EQUIPQHMOVE},
    {"I_DAYSIGN", I_DAYSIGN},
    {"I_BROWSE", I_BROWSE},
    {"I_CHUANGGUAN", I_CHUANGGUAN},
    {"I_ZHENQIAWARD", I_ZHENQIAWARD},
    {"I_PAYAWARD", I_PAYAWARD},
    {"I_VIPSHOP", I_VIPSHOP},
    {"I_PWD2GUAJIMAP", I_PWD2GUAJIMAP},
    {"I_PWD2INDEX", I_PWD2INDEX},
    {"I_PWD2SETTING", I_PWD2SETTING},
    {"I_PWD2PROTECTED", I_PWD2PROTECTED},
    {"I_PWD2CHANGE", I_PWD2CHANGE},
    {"I_PWD2CANCEL", I_PWD2CANCEL},
    {"I_BUYRMBSHOPITEM", I_BUYRMBSHOPITEM},
    {"I_8IN1", I_8IN1},
    {"I_PASSWORDKEYBOARD", I_PASSWORDKEYBOARD},
    {"I_KUNGHEIFATCHOI", I_KUNGHEIFATCHOI},
    {"I_GETZHENQI", I_GETZHENQI},
    {"I_MYFLOWERS", I_MYFLOWERS},
    {"I_FLOWERS", I_FLOWERS},
    {"I_REMOVEASSETS", I_REMOVEASSETS},
    {"I_BUYRMB", I_BUYRMB},
    {"I_SELLRMB", I_SELLRMB},
    {"I_MODELVIEW", I_MODELVIEW},
    {"I_RECEIVEGIFT", I_RECEIVEGIFT},
    {"I_GIFT", I_GIFT},
    {"I_LIEMING", I_LIEMING},
    {"I_MINGGEBAG", I_MINGGEBAG},
    {"I_CHALLENGEAWARD", I_CHALLENGEAWARD},
    {"I_CHATHISTROY", I_CHATHISTROY},
    {"I_RMB2YXB", I_RMB2YXB},
    {"I_YUNBIAOLING", I_YUNBIAOLING},
    {"I_4IN1", I_4IN1},
    {"I_ANTIADDICTION", I_ANTIADDICTION},
    {"I_RMBSHOP", I_RMBSHOP},
    {"VN_TEXT", VN_TEXT},
    {"VN_RICHBUTTONTEXT", VN_RICHBUTTONTEXT},
    {"VN_SELECTROLE_NAME", VN_SELECTROLE_NAME},
    {"VN_SELECTROLE_LEVEL", VN_SELECTROLE_LEVEL},
    {"VN_MENUTEXT", VN_MENUTEXT},
    {"VN_TIPTOPTEXT", VN_TIPTOPTEXT},
    {"VN_TIPTEXT", VN_TIPTEXT},
    {"VN_BOOTHTEXT", VN_BOOTHTEXT},
    {"VN_LOADINGMAPTEXT", VN_LOADINGMAPTEXT},
    {"VN_ITEMCOUNTTEXT", VN_ITEMCOUNTTEXT},
    {"VN_MSGINPUTTEXT", VN_MSGINPUTTEXT},
    {"VN_TEAMMATENAME", VN_TEAMMATENAME},
    {"VN_BOOTHDLGTEXT", VN_BOOTHDLGTEXT},
    {"VN_TRADEDLGTEXT", VN_TRADEDLGTEXT},
    {"VN_PAGETEXT", VN_PAGETEXT},
    {"VN_ROLLINGTEXT", VN_ROLLINGTEXT},
    {"VN_BAGMONEYTEXT", VN_BAGMONEYTEXT},
    {"VN_SMALLPROGRESSTEXT", VN_SMALLPROGRESSTEXT},
    {"VN_HEADNAME", VN_HEADNAME},
    {"VN_HEADLEVEL", VN_HEADLEVEL},
    {"VN_ANIMALBOARDTEXT", VN_ANIMALBOARDTEXT},
    {"VN_SERVERNPCBOARDNAME", VN_SERVERNPCBOARDNAME},
    {"VN_SETTINGTEXT", VN_SETTINGTEXT},
    {"VN_SPECIALTASKTEXT", VN_SPECIALTASKTEXT},
    {"VN_EDITTEXT", VN_EDITTEXT},
    {"VN_CHENGJIUPROGRESS", VN_CHENGJIUPROGRESS},
    {"VN_PLAYERATTRTEXT", VN_PLAYERATTRTEXT},
    {"VN_GETAWARDTEXT", VN_GETAWARDTEXT},
    {"VN_PKTEXT", VN_PKTEXT},
    {"VN_LISTCTRLTEXT", VN_LISTCTRLTEXT},
    {"VN_MINGGE", VN_MINGGE},
};

constexpr CConstant s_NPCDlgTypes[] = {
    {"TT2S_ACCPET", TT2S_ACCPET},
    {"TT2S_FIVECOLOR", TT2S_FIVECOLOR},
    {"TT2S_COMPLETE", TT2S_COMPLETE},
};

constexpr CConstant s_RookieTypes[] = {
    {"SRT_ACCPECT", SRT_ACCPECT},
    {"SRT_DOING", SRT_DOING},
    {"SRT_TALK", SRT_TALK},
    {"SRT_DONE", SRT_DONE},
    {"SRT_COMPLETE", SRT_COMPLETE},
    {"SRT_DONESHOWDLG", SRT_DONESHOWDLG},
    {"SRT_CHUANSONG", SRT_CHUANSONG},
    {"SRT_COMPLETEBTN", SRT_COMPLETEBTN},
    {"SRT_CHUANSONGMAP", SRT_CHUANSONGMAP},
    {"SRT_GAIZAOSHOW", SRT_GAIZAOSHOW},
    {"SRT_BSHCSHOW", SRT_BSHCSHOW},
    {"SRT_ZBHCSHOW", SRT_ZBHCSHOW},
    {"SRT_ZBGZSHOW", SRT_ZBGZSHOW},
    {"SRT_BSBLSHOW", SRT_BSBLSHOW},
    {"SRT_ZQQHSHOW", SRT_ZQQHSHOW},
};

// Puts the values into the table of the class just registered under the name, in one pass.
// A class's table is where the class's members are found first (a value read through the
// class, or a member a script sets on it), before its static constants; a name the table
// lacks still ends in the class's error ("no static ... in class ..."), as it would with
// the values held as the class's enumeration.
// An enumeration's values sorted by name, found by a binary search.
struct CConstants {
  std::vector<CConstant> sorted;
  template <size_t N>
  explicit CConstants(const CConstant (&values)[N]) : sorted(values, values + N) {
    std::sort(sorted.begin(), sorted.end(),
              [](const CConstant& a, const CConstant& b) { return std::strcmp(a.pszName, b.pszName) < 0; });
  }
  const CConstant* Find(const char* pszName) const {
    auto at = std::lower_bound(sorted.begin(), sorted.end(), pszName,
                               [](const CConstant& a, const char* name) { return std::strcmp(a.pszName, name) < 0; });
    return at != sorted.end() && std::strcmp(at->pszName, pszName) == 0 ? &*at : nullptr;
  }
};

// The __index of a class's table: the value of the name (the enumeration at upvalue 1), or
// nil for any other key.
int FindConstant(lua_State* L) {
  const auto* constants = static_cast<const CConstants*>(lua_touserdata(L, lua_upvalueindex(1)));
  size_t length = 0;
  const char* name = lua_type(L, 2) == LUA_TSTRING ? lua_tolstring(L, 2, &length) : nullptr;
  const CConstant* found = name != nullptr && std::strlen(name) == length ? constants->Find(name) : nullptr;
  if (found != nullptr)
    lua_pushnumber(L, static_cast<lua_Number>(found->nValue));
  else
    lua_pushnil(L);
  return 1;
}

// Gives the values to the tag's class (registered just before). A member read through a
// class is looked up in the class's table first (where a member a script sets on the class
// goes too), then among its static constants, and a name found in neither ends in the
// class's error ("no static ... in class ..."). The values are found through the table's
// __index, by name when a script reads one, instead of being registered one by one as the
// class's constants: the scripts read the same values, and a name the enumeration lacks
// still ends in the same error.
void Publish(lua_State* L, const std::type_info& tag, const CConstants& constants) {
  luabind::detail::class_rep* rep = luabind::detail::class_registry::get_registry(L)->find_class(luabind::type_id(tag));
  if (rep == nullptr) return;
  rep->get_default_table(L);
  if (lua_getmetatable(L, -1) != 0) {
    // Not expected of a new class: the values go into the table itself.
    lua_pop(L, 1);
    for (const CConstant& value : constants.sorted) {
      lua_pushstring(L, value.pszName);
      lua_pushnumber(L, static_cast<lua_Number>(value.nValue));
      lua_rawset(L, -3);
    }
  } else {
    lua_createtable(L, 0, 1);
    lua_pushlightuserdata(L, const_cast<CConstants*>(&constants));
    lua_pushcclosure(L, FindConstant, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
  }
  lua_pop(L, 1);
}

const CConstants& MgrIDs() {
  static const CConstants constants(s_MgrIDs);
  return constants;
}
const CConstants& NPCDlgTypes() {
  static const CConstants constants(s_NPCDlgTypes);
  return constants;
}
const CConstants& RookieTypes() {
  static const CConstants constants(s_RookieTypes);
  return constants;
}

}  // namespace

// The direct entry of "NewClientDlg", beside the factory's table (VLMClient_GUI_Mgr_Factory.cpp).
int CVLMClient_GUI_NewClientDlgEntry(lua_State* L);

void CVLMClient_GUI_Mgr::RegisterLua(CRXGUI_Scrpit* pScrpit, int bRookie) {
  lua_State* L = pScrpit->m_pLuaState;
  using luabind::class_;
  using luabind::def;
  if (bRookie == 0) {
    luabind::module(L)[
        class_<CMgrTag>("Mgr"),
        class_<CNPCDlgTag>("NPCDlg"),
        def("NewClientDlg", &CVLMClient_GUI_Mgr::NewClientDlg),
        def("setClientFontSize", &CVLMClient_GUI_Mgr::setClientFontSize),
        def("LoadTexPackerList", &CVLMClient_GUI_Mgr::LoadTexPackerList),
        def("QueryTexByFrame", &CVLMClient_GUI_Mgr::QueryTexByFrame),
        class_<CVLMClient_GUI_Mgr::CTex>("CTex")
            .def_readwrite("m_dwWidth", &CVLMClient_GUI_Mgr::CTex::m_dwWidth)
            .def_readwrite("m_dwHeight", &CVLMClient_GUI_Mgr::CTex::m_dwHeight)
            .def("GetRect", &CVLMClient_GUI_Mgr::CTex::GetRect)
    ];
    // "NewClientDlg" gets its direct entry, luabind's kept as its upvalue.
    lua_getglobal(L, "NewClientDlg");
    if (lua_type(L, -1) == LUA_TFUNCTION) {
      lua_pushcclosure(L, CVLMClient_GUI_NewClientDlgEntry, 1);
      lua_setglobal(L, "NewClientDlg");
    } else {
      lua_pop(L, 1);
    }
    Publish(L, typeid(CMgrTag), MgrIDs());
    Publish(L, typeid(CNPCDlgTag), NPCDlgTypes());
    // The flower kinds of the send-flowers window ("FlowersHelp" runs as the chain builds it).
    lua_register(L, "SetFlowers", CVLMClient_GUI_Flower::Lua_SetFlowers);
    return;
  }
  luabind::module(L)[class_<CRookieTag>("Rookie")];
  Publish(L, typeid(CRookieTag), RookieTypes());
  CVLMClient_SpecialTask::RegisterScript(L);
}
