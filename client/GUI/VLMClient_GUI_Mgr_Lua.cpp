// The GUI's Lua surface: the dialog ids and text styles as members of "Mgr", the task
// types of "NPCDlg", the dialog factory by id, the font sizes, the texture-packer lists
// and their frames, and (once the chains are built) the novice guide's kinds and
// functions and the flower dialog's function. A contract with the interface scripts.
#include "VLMClient_GUI_Mgr.h"

#include "RXGUI_Scrpit.h"
#include "RXGUI_Scrpit_Lua.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_Global.h"

namespace {

// Tag classes that carry the enumerations in Lua.
struct CMgrTag {};
struct CNPCDlgTag {};
struct CRookieTag {};

// The novice guide's and the flower dialog's functions: the features that implement them
// take their arguments; until then each call is counted.
int GuideCall(lua_State* L) {
  ++g_Global.m_SpecialTask.m_nScriptCalls;
  (void)L;
  return 0;
}

}  // namespace

void CVLMClient_GUI_Mgr::RegisterLua(CRXGUI_Scrpit* pScrpit, int bRookie) {
  lua_State* L = pScrpit->m_pLuaState;
  using luabind::class_;
  using luabind::def;
  using luabind::value;
  if (bRookie == 0) {
    luabind::module(L)[
        class_<CMgrTag>("Mgr")
            .enum_("ID")[
              value("I_EQUIPBAG", I_EQUIPBAG),
              value("I_WATCHOTHER", I_WATCHOTHER),
              value("I_WATCHEQUIPALL", I_WATCHEQUIPALL),
              value("I_BAG", I_BAG),
              value("I_MSGBOX", I_MSGBOX),
              value("I_MSGINFO", I_MSGINFO),
              value("I_MSGDEAD", I_MSGDEAD),
              value("I_BASE", I_BASE),
              value("I_TRADE", I_TRADE),
              value("I_HEAD", I_HEAD),
              value("I_TARGET", I_TARGET),
              value("I_TIP", I_TIP),
              value("I_PROGRESS", I_PROGRESS),
              value("I_CHAT", I_CHAT),
              value("I_BOOTH", I_BOOTH),
              value("I_VENDOR", I_VENDOR),
              value("I_SKILL", I_SKILL),
              value("I_MENU", I_MENU),
              value("I_TEAMMATE", I_TEAMMATE),
              value("I_NPCDLG", I_NPCDLG),
              value("I_TASK", I_TASK),
              value("I_RADAR", I_RADAR),
              value("I_MINIMAP", I_MINIMAP),
              value("I_PORTALMAP", I_PORTALMAP),
              value("I_STORAGE", I_STORAGE),
              value("I_SHOP", I_SHOP),
              value("I_SHOP_SHENMI", I_SHOP_SHENMI),
              value("I_TOOLTIP", I_TOOLTIP),
              value("I_SHOWINFO", I_SHOWINFO),
              value("I_SELECTROLE", I_SELECTROLE),
              value("I_CREATEROLE", I_CREATEROLE),
              value("I_EQUIPTIP", I_EQUIPTIP),
              value("I_NPCSEARCH", I_NPCSEARCH),
              value("I_MONEYINPUT", I_MONEYINPUT),
              value("I_TEAM", I_TEAM),
              value("I_TEAMAPPLY", I_TEAMAPPLY),
              value("I_FINDTEAM", I_FINDTEAM),
              value("I_RAIDTEAM", I_RAIDTEAM),
              value("I_LOGIN", I_LOGIN),
              value("I_LOGINBK", I_LOGINBK),
              value("I_BUFFER", I_BUFFER),
              value("I_ITEMLINK", I_ITEMLINK),
              value("I_SERVERLIST", I_SERVERLIST),
              value("I_REVOLVING", I_REVOLVING),
              value("I_TASKPANES", I_TASKPANES),
              value("I_ACTPANES", I_ACTPANES),
              value("I_COPYINFO", I_COPYINFO),
              value("I_BAOSHIHECHENG", I_BAOSHIHECHENG),
              value("I_EQUIPGAIZAO", I_EQUIPGAIZAO),
              value("I_SCENEEFFECT", I_SCENEEFFECT),
              value("I_EQUIPCHANGE", I_EQUIPCHANGE),
              value("I_EQUIPHUN", I_EQUIPHUN),
              value("I_FRIEND", I_FRIEND),
              value("I_SEARCHFRIEND", I_SEARCHFRIEND),
              value("I_FRIENDCHAT", I_FRIENDCHAT),
              value("I_FRIENDHISTROY", I_FRIENDHISTROY),
              value("I_FRIENDSETTING", I_FRIENDSETTING),
              value("I_LEITAIRESULT", I_LEITAIRESULT),
              value("I_EQUIPDURABLE", I_EQUIPDURABLE),
              value("I_YABAO", I_YABAO),
              value("I_HORN", I_HORN),
              value("I_HUODONGTIPQT", I_HUODONGTIPQT),
              value("I_HUODONGTIPDS", I_HUODONGTIPDS),
              value("I_XUNDING", I_XUNDING),
              value("I_LOADINGIMAGAE", I_LOADINGIMAGAE),
              value("I_GUILD", I_GUILD),
              value("I_GUILDQUERY", I_GUILDQUERY),
              value("I_GUILDCHALLENGE", I_GUILDCHALLENGE),
              value("I_HELP", I_HELP),
              value("I_ASSIST1", I_ASSIST1),
              value("I_ASSIST2", I_ASSIST2),
              value("I_SETTING", I_SETTING),
              value("I_FACEBOX", I_FACEBOX),
              value("I_BILLBOARD", I_BILLBOARD),
              value("I_AVATAR", I_AVATAR),
              value("I_MAILMENU", I_MAILMENU),
              value("I_MAIL", I_MAIL),
              value("I_LEVELUPTIP", I_LEVELUPTIP),
              value("I_DATIWND", I_DATIWND),
              value("I_TASKNEEDITEM", I_TASKNEEDITEM),
              value("I_READYANSWER", I_READYANSWER),
              value("I_ROOKIEJOIN", I_ROOKIEJOIN),
              value("I_TITLE", I_TITLE),
              value("I_YYSG", I_YYSG),
              value("I_CUOHE", I_CUOHE),
              value("I_EXIT", I_EXIT),
              value("I_COPYTIP", I_COPYTIP),
              value("I_CHALLENGE", I_CHALLENGE),
              value("I_BAOMING", I_BAOMING),
              value("I_SHOWTEXT", I_SHOWTEXT),
              value("I_POPODLG", I_POPODLG),
              value("I_AUTOPICK", I_AUTOPICK),
              value("I_NEWTITLE", I_NEWTITLE),
              value("I_DANYAO", I_DANYAO),
              value("I_DANYAOOTHER", I_DANYAOOTHER),
              value("I_DRAWCARD", I_DRAWCARD),
              value("I_HECHENG", I_HECHENG),
              value("I_CHENGJIU", I_CHENGJIU),
              value("I_GETAWARDS", I_GETAWARDS),
              value("I_GUILDWARSHOW", I_GUILDWARSHOW),
              value("I_NPCTALK", I_NPCTALK),
              value("I_EQUIPJIANDING", I_EQUIPJIANDING),
              value("I_GAIZAODLG", I_GAIZAODLG),
              value("I_EQUIPBACK", I_EQUIPBACK),
              value("I_ZUOQIQIANGHUA", I_ZUOQIQIANGHUA),
              value("I_AUTOFIGHT", I_AUTOFIGHT),
              value("I_MONEYTREE", I_MONEYTREE),
              value("I_YCBM", I_YCBM),
              value("I_WORLDCUP", I_WORLDCUP),
              value("I_21AWARD", I_21AWARD),
              value("I_QILING", I_QILING),
              value("I_LEVELUPAWARD", I_LEVELUPAWARD),
              value("I_ACTIVECODE", I_ACTIVECODE),
              value("I_LOTTERY", I_LOTTERY),
              value("I_ANSWER", I_ANSWER),
              value("I_FENGLINGATTR", I_FENGLINGATTR),
              value("I_ROOKIEAWARD", I_ROOKIEAWARD),
              value("I_FIVEDAYAWARD", I_FIVEDAYAWARD),
              value("I_JUEZHANTIANJINGCHENG", I_JUEZHANTIANJINGCHENG),
              value("I_BUYFENGLING", I_BUYFENGLING),
              value("I_CHANGEFENGLING", I_CHANGEFENGLING),
              value("I_FENGLING", I_FENGLING),
              value("I_SIX", I_SIX),
              value("I_REPORT", I_REPORT),
              value("I_DISSOLUTION", I_DISSOLUTION),
              value("I_MSYBS", I_MSYBS),
              value("I_COUPLE_DIVORCE", I_COUPLE_DIVORCE),
              value("I_COUPLE_HONEYMOON", I_COUPLE_HONEYMOON),
              value("I_COUPLE_INFO", I_COUPLE_INFO),
              value("I_COUPLE_WEDDINGR", I_COUPLE_WEDDINGR),
              value("I_COUPLE_WEDDINGC", I_COUPLE_WEDDINGC),
              value("I_COUPLE_REQUEST", I_COUPLE_REQUEST),
              value("I_COUPLE_PROPOSE", I_COUPLE_PROPOSE),
              value("I_GUILDHOUSE", I_GUILDHOUSE),
              value("I_VOTE", I_VOTE),
              value("I_WATCHSOUL", I_WATCHSOUL),
              value("I_SOULADDATTR", I_SOULADDATTR),
              value("I_ADDNEWSKILL", I_ADDNEWSKILL),
              value("I_ACTIVATIONSOUL", I_ACTIVATIONSOUL),
              value("I_AVATARSOULS", I_AVATARSOULS),
              value("I_PK2V2", I_PK2V2),
              value("I_PAYGIFT", I_PAYGIFT),
              value("I_XIBIAN", I_XIBIAN),
              value("I_JINGMAI", I_JINGMAI),
              value("I_ITEMGETBACK", I_ITEMGETBACK),
              value("I_MINGGECHANGE", I_MINGGECHANGE),
              value("I_GMWATCHITEM", I_GMWATCHITEM),
              value("I_EQUIPTL3TOTL4", I_EQUIPTL3TOTL4),
              value("I_CREATECLASSSELECT", I_CREATECLASSSELECT),
              value("I_EQUIPQHMOVE", I_EQUIPQHMOVE),
              value("I_DAYSIGN", I_DAYSIGN),
              value("I_BROWSE", I_BROWSE),
              value("I_CHUANGGUAN", I_CHUANGGUAN),
              value("I_ZHENQIAWARD", I_ZHENQIAWARD),
              value("I_PAYAWARD", I_PAYAWARD),
              value("I_VIPSHOP", I_VIPSHOP),
              value("I_PWD2GUAJIMAP", I_PWD2GUAJIMAP),
              value("I_PWD2INDEX", I_PWD2INDEX),
              value("I_PWD2SETTING", I_PWD2SETTING),
              value("I_PWD2PROTECTED", I_PWD2PROTECTED),
              value("I_PWD2CHANGE", I_PWD2CHANGE),
              value("I_PWD2CANCEL", I_PWD2CANCEL),
              value("I_BUYRMBSHOPITEM", I_BUYRMBSHOPITEM),
              value("I_8IN1", I_8IN1),
              value("I_PASSWORDKEYBOARD", I_PASSWORDKEYBOARD),
              value("I_KUNGHEIFATCHOI", I_KUNGHEIFATCHOI),
              value("I_GETZHENQI", I_GETZHENQI),
              value("I_MYFLOWERS", I_MYFLOWERS),
              value("I_FLOWERS", I_FLOWERS),
              value("I_REMOVEASSETS", I_REMOVEASSETS),
              value("I_BUYRMB", I_BUYRMB),
              value("I_SELLRMB", I_SELLRMB),
              value("I_MODELVIEW", I_MODELVIEW),
              value("I_RECEIVEGIFT", I_RECEIVEGIFT),
              value("I_GIFT", I_GIFT),
              value("I_LIEMING", I_LIEMING),
              value("I_MINGGEBAG", I_MINGGEBAG),
              value("I_CHALLENGEAWARD", I_CHALLENGEAWARD),
              value("I_CHATHISTROY", I_CHATHISTROY),
              value("I_RMB2YXB", I_RMB2YXB),
              value("I_YUNBIAOLING", I_YUNBIAOLING),
              value("I_4IN1", I_4IN1),
              value("I_ANTIADDICTION", I_ANTIADDICTION),
              value("I_RMBSHOP", I_RMBSHOP),
              value("VN_TEXT", VN_TEXT),
              value("VN_RICHBUTTONTEXT", VN_RICHBUTTONTEXT),
              value("VN_SELECTROLE_NAME", VN_SELECTROLE_NAME),
              value("VN_SELECTROLE_LEVEL", VN_SELECTROLE_LEVEL),
              value("VN_MENUTEXT", VN_MENUTEXT),
              value("VN_TIPTOPTEXT", VN_TIPTOPTEXT),
              value("VN_TIPTEXT", VN_TIPTEXT),
              value("VN_BOOTHTEXT", VN_BOOTHTEXT),
              value("VN_LOADINGMAPTEXT", VN_LOADINGMAPTEXT),
              value("VN_ITEMCOUNTTEXT", VN_ITEMCOUNTTEXT),
              value("VN_MSGINPUTTEXT", VN_MSGINPUTTEXT),
              value("VN_TEAMMATENAME", VN_TEAMMATENAME),
              value("VN_BOOTHDLGTEXT", VN_BOOTHDLGTEXT),
              value("VN_TRADEDLGTEXT", VN_TRADEDLGTEXT),
              value("VN_PAGETEXT", VN_PAGETEXT),
              value("VN_ROLLINGTEXT", VN_ROLLINGTEXT),
              value("VN_BAGMONEYTEXT", VN_BAGMONEYTEXT),
              value("VN_SMALLPROGRESSTEXT", VN_SMALLPROGRESSTEXT),
              value("VN_HEADNAME", VN_HEADNAME),
              value("VN_HEADLEVEL", VN_HEADLEVEL),
              value("VN_ANIMALBOARDTEXT", VN_ANIMALBOARDTEXT),
              value("VN_SERVERNPCBOARDNAME", VN_SERVERNPCBOARDNAME),
              value("VN_SETTINGTEXT", VN_SETTINGTEXT),
              value("VN_SPECIALTASKTEXT", VN_SPECIALTASKTEXT),
              value("VN_EDITTEXT", VN_EDITTEXT),
              value("VN_CHENGJIUPROGRESS", VN_CHENGJIUPROGRESS),
              value("VN_PLAYERATTRTEXT", VN_PLAYERATTRTEXT),
              value("VN_GETAWARDTEXT", VN_GETAWARDTEXT),
              value("VN_PKTEXT", VN_PKTEXT),
              value("VN_LISTCTRLTEXT", VN_LISTCTRLTEXT),
              value("VN_MINGGE", VN_MINGGE)
            ],
        class_<CNPCDlgTag>("NPCDlg")
            .enum_("TASKTYPE2SCRIPT")[
              value("TT2S_ACCPET", TT2S_ACCPET),
              value("TT2S_FIVECOLOR", TT2S_FIVECOLOR),
              value("TT2S_COMPLETE", TT2S_COMPLETE)
            ],
        def("NewClientDlg", &CVLMClient_GUI_Mgr::NewClientDlg),
        def("setClientFontSize", &CVLMClient_GUI_Mgr::setClientFontSize),
        def("LoadTexPackerList", &CVLMClient_GUI_Mgr::LoadTexPackerList),
        def("QueryTexByFrame", &CVLMClient_GUI_Mgr::QueryTexByFrame),
        class_<CVLMClient_GUI_Mgr::CTex>("CTex")
            .def_readwrite("m_dwWidth", &CVLMClient_GUI_Mgr::CTex::m_dwWidth)
            .def_readwrite("m_dwHeight", &CVLMClient_GUI_Mgr::CTex::m_dwHeight)
            .def("GetRect", &CVLMClient_GUI_Mgr::CTex::GetRect)
    ];
    return;
  }
  luabind::module(L)[
      class_<CRookieTag>("Rookie")
          .enum_("SHOWROOKIETYPE")[
              value("SRT_ACCPECT", SRT_ACCPECT),
              value("SRT_DOING", SRT_DOING),
              value("SRT_TALK", SRT_TALK),
              value("SRT_DONE", SRT_DONE),
              value("SRT_COMPLETE", SRT_COMPLETE),
              value("SRT_DONESHOWDLG", SRT_DONESHOWDLG),
              value("SRT_CHUANSONG", SRT_CHUANSONG),
              value("SRT_COMPLETEBTN", SRT_COMPLETEBTN),
              value("SRT_CHUANSONGMAP", SRT_CHUANSONGMAP),
              value("SRT_GAIZAOSHOW", SRT_GAIZAOSHOW),
              value("SRT_BSHCSHOW", SRT_BSHCSHOW),
              value("SRT_ZBHCSHOW", SRT_ZBHCSHOW),
              value("SRT_ZBGZSHOW", SRT_ZBGZSHOW),
              value("SRT_BSBLSHOW", SRT_BSBLSHOW),
              value("SRT_ZQQHSHOW", SRT_ZQQHSHOW)
          ]
  ];
  for (const char* name : {"SetHuoDongPosParam", "SetTaskNPCParam", "SetParam", "SetRookie", "SetDiv", "SetFlowers"}) {
    lua_register(L, name, GuideCall);
  }
}
