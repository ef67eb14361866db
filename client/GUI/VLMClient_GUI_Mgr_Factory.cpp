// "NewClientDlg": the dialog object of a dialog id, allocated empty through the engine
// allocator; the script that asked creates, fills and returns it to its chain, which owns it.
#include "VLMClient_GUI_Mgr.h"

#include <cstdio>
#include <exception>
#include <typeinfo>
#include <unordered_map>

#include "RXGUI_Scrpit_Lua.h"
#include "RXKernel_Memory.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Dialogs.h"

namespace {

template <class T>
CRXGUI_Dialog* NewOf() {
  return RX_NEW(T, 1);
}

// Pushes a new dialog of the class to Lua as luabind's entry would return it (an instance of
// the dialog's own class, not owned by Lua), in the host's holder, which answers a cast to a
// class on the dialog's line of Lua bases at once. False, with nothing made, when the class
// is not registered in the state: luabind's entry then makes the dialog as it always did.
template <class T>
bool PushOf(lua_State* L) {
  using namespace luabind::detail;
  class_rep* cls = class_registry::get_registry(L)->find_class(luabind::type_id(typeid(T)));
  if (cls == nullptr) return false;
  T* dialog = RX_NEW(T, 1);
  if (dialog == nullptr) {
    lua_pushnil(L);
    return true;
  }
  try {
    // The metatable the class's instances get in this state (luabind's, or the class's own
    // from its second instance on), then the instance with it.
    CRXGUI_Scrpit_Lua::PushInstanceMetatable(L, cls);
    const int metatable = lua_gettop(L);
    CRXGUI_Scrpit_Lua::PushNew<T>(L, cls, metatable, dialog);
    lua_remove(L, metatable);
  } catch (...) {
    RX_DELETE(dialog);  // no Lua value refers to it
    throw;
  }
  return true;
}

struct FACTORY {
  CRXGUI_Dialog* (*pfnNew)();
  bool (*pfnPush)(lua_State*);
};

template <class T>
constexpr FACTORY New = {&NewOf<T>, &PushOf<T>};

const std::unordered_map<int, const FACTORY*>& Factories() {
  static const std::unordered_map<int, const FACTORY*> factories = {
      {100, &New<CVLMClient_GUI_EquipBag>},
      {110, &New<CVLMClient_GUI_WatchOther>},
      {120, &New<CVLMClient_GUI_WatchOther>},
      {130, &New<CVLMClient_GUI_WatchOther>},
      {140, &New<CVLMClient_GUI_WatchEquipAll>},
      {200, &New<CVLMClient_GUI_Bag>},
      {330, &New<CVLMClient_GUI_DeadMsgBox>},
      {400, &New<CVLMClient_GUI_Base>},
      {500, &New<CVLMClient_GUI_Trade>},
      {600, &New<CVLMClient_GUI_Head>},
      {700, &New<CVLMClient_GUI_Target>},
      {800, &New<CVLMClient_GUI_Tip>},
      {900, &New<CVLMClient_GUI_Progress>},
      {1000, &New<CVLMClient_GUI_Chat>},
      {1100, &New<CVLMClient_GUI_Booth>},
      {1200, &New<CVLMClient_GUI_Vendor>},
      {1300, &New<CVLMClient_GUI_Skill>},
      {1400, &New<CVLMClient_GUI_Menu>},
      {1500, &New<CVLMClient_GUI_TeamMate>},
      {1600, &New<CVLMClient_GUI_NpcDlg>},
      {1700, &New<CVLMClient_GUI_Task>},
      {1800, &New<CVLMClient_GUI_Radar>},
      {1900, &New<CVLMClient_GUI_MiniMap>},
      {1910, &New<CVLMClient_GUI_PortalMap>},
      {1920, &New<CVLMClient_GUI_PortalMap>},  // the world transport map
      {2000, &New<CVLMClient_GUI_Storage>},
      {2100, &New<CVLMClient_GUI_Shop>},
      {2110, &New<CVLMClient_GUI_ShopShenmi>},
      {2200, &New<CVLMClient_GUI_ToolTip>},
      {2600, &New<CVLMClient_GUI_EquipTip>},
      {2700, &New<CVLMClient_GUI_NpcSearch>},
      {2900, &New<CVLMClient_GUI_Team>},
      {2910, &New<CVLMClient_GUI_TeamApply>},
      {2920, &New<CVLMClient_GUI_FindTeam>},
      {2930, &New<CVLMClient_GUI_TeamRaid>},
      {3200, &New<CVLMClient_GUI_Rolling>},
      {3800, &New<CVLMClient_GUI_TaskPanes>},
      {5810, &New<CVLMClient_GUI_GuildChallenge>},
      {7000, &New<CVLMClient_GUI_TaskNeedItem>},
      {8700, &New<CVLMClient_GUI_DanYao>},
      {9000, &New<CVLMClient_GUI_ChengJiu>},
      {9921, &New<CVLMClient_GUI_YCBM>},
      {9922, &New<CVLMClient_GUI_WorldCup>},
      {9923, &New<CVLMClient_GUI_21Award>},
      {9924, &New<CVLMClient_GUI_QiLing>},
      {9925, &New<CVLMClient_GUI_LevelUpAward>},
      {9926, &New<CVLMClient_GUI_ActiveCodeWnd>},
      {9927, &New<CVLMClient_GUI_Lottery>},
      {9928, &New<CVLMClient_GUI_Answer>},
      {9929, &New<CVLMClient_GUI_FengLingAttr>},
      {9930, &New<CVLMClient_GUI_RookieAward>},
      {9931, &New<CVLMClient_GUI_FiveDayAward>},
      {9932, &New<CVLMClient_GUI_JueZhanTianJingCheng>},
      {9934, &New<CVLMClient_GUI_BuyFengLing>},
      {9935, &New<CVLMClient_GUI_ChangeFengLing>},
      {9936, &New<CVLMClient_GUI_FengLing>},
      {9937, &New<CVLMClient_GUI_Six>},
      {9938, &New<CVLMClient_GUI_Report>},
      {9939, &New<CVLMClient_GUI_GuildDissolution>},
      {9940, &New<CVLMClient_GUI_MSYBS>},
      {9941, &New<CVLMClient_GUI_Divorce>},
      {9942, &New<CVLMClient_GUI_CoupleHoneymoon>},
      {9943, &New<CVLMClient_GUI_CoupleInfo>},
      {9944, &New<CVLMClient_GUI_CoupleWeddingR>},
      {9945, &New<CVLMClient_GUI_CoupleWeddingC>},
      {9946, &New<CVLMClient_GUI_CoupleRequest>},
      {9947, &New<CVLMClient_GUI_CouplePropose>},
      {9948, &New<CVLMClient_GUI_GuildHouse>},
      {9949, &New<CVLMClient_GUI_Vote>},
      {9950, &New<CVLMClient_GUI_WatchSoul>},
      {9951, &New<CVLMClient_GUI_AvatarAddAttrs>},
      {9953, &New<CVLMClient_GUI_ActivationSoul>},
      {9954, &New<CVLMClient_GUI_AvatarSouls>},
      {9955, &New<CVLMClient_GUI_PK2V2>},
      {9956, &New<CVLMClient_GUI_PayGift>},
      {9957, &New<CVLMClient_GUI_XiBian>},
      {9958, &New<CVLMClient_GUI_JingMai>},
      {9959, &New<CVLMClient_GUI_ItemGetBack>},
      {9960, &New<CVLMClient_GUI_MingGeChange>},
      {9961, &New<CVLMClient_GUI_GMWatchItem>},
      {9962, &New<CVLMClient_GUI_EquipTL3TOTL4>},
      {9963, &New<CVLMClient_GUI_CreateClassSelect>},
      {9964, &New<CVLMClient_GUI_EquipQiangHuaMove>},
      {9965, &New<CVLMClient_GUI_DaySign>},
      {9966, &New<CVLMClient_GUI_Browse>},
      {9967, &New<CVLMClient_GUI_ChuangGuan>},
      {9968, &New<CVLMClient_GUI_ZhenQiAward>},
      {9969, &New<CVLMClient_GUI_PayAward>},
      {9970, &New<CVLMClient_GUI_VIPShop>},
      {9971, &New<CVLMClient_GUI_GuaJiMap>},
      {9972, &New<CVLMClient_GUI_PWD2Index>},
      {9973, &New<CVLMClient_GUI_PWD2Setting>},
      {9974, &New<CVLMClient_GUI_PWD2Protected>},
      {9975, &New<CVLMClient_GUI_PWD2Change>},
      {9976, &New<CVLMClient_GUI_PWD2Cancel>},
      {9977, &New<CVLMClient_GUI_BuyRMBShopItem>},
      {9978, &New<CVLMClient_GUI_8In1>},
      {9979, &New<CVLMClient_GUI_PassWordKeyBoard>},
      {9980, &New<CVLMClient_GUI_KungHeiFatChoi>},
      {9981, &New<CVLMClient_GUI_GetZhenQi>},
      {9982, &New<CVLMClient_GUI_MyFlowers>},
      {9983, &New<CVLMClient_GUI_Flower>},
      {9984, &New<CVLMClient_GUI_RemoveAssets>},
      {9985, &New<CVLMClient_GUI_BuyRMB>},
      {9986, &New<CVLMClient_GUI_SellRMB>},
      {9987, &New<CVLMClient_GUI_ModelView>},
      {9988, &New<CVLMClient_GUI_ReceiveGift>},
      {9989, &New<CVLMClient_GUI_Gift>},
      {9990, &New<CVLMClient_GUI_LieMing>},
      {9991, &New<CVLMClient_GUI_MingGeBag>},
      {9992, &New<CVLMClient_GUI_ChallengeAward>},
      {9994, &New<CVLMClient_GUI_ChatHistroy>},
      {9995, &New<CVLMClient_GUI_RMB2YXB>},
      {9996, &New<CVLMClient_GUI_YunBiaoLing>},
      {9997, &New<CVLMClient_GUI_4In1>},
  };
  return factories;
}

}  // namespace

CRXGUI_Dialog* CVLMClient_GUI_Mgr::NewClientDlg(int nID) {
  const auto& factories = Factories();
  const auto found = factories.find(nID);
  if (found != factories.end()) return found->second->pfnNew();
  wchar_t text[128];
  swprintf(text, 128, L"调用了一个没有注册的DLG枚举值【%d】!", nID);
  MessageBoxW(g_Global.m_hWnd, text, L"LUA调用函数出错！", MB_OK);
  return nullptr;
}

// The direct entry of "NewClientDlg" (luabind's entry at upvalue 1): called with one number,
// the id of a dialog the table makes, it makes the dialog and pushes it; any other call goes
// on to luabind's entry (an id without a dialog, other arguments, a class the state lacks).
int CVLMClient_GUI_NewClientDlgEntry(lua_State* L) {
  if (lua_gettop(L) == 1 && lua_type(L, 1) == LUA_TNUMBER) {
    const auto& factories = Factories();
    const auto found = factories.find(static_cast<int>(lua_tointeger(L, 1)));
    if (found != factories.end()) {
      // An exception becomes the Lua error luabind would raise (its text), raised once no
      // object with a destructor is alive.
      char message[512];
      bool failed = false;
      try {
        if (found->second->pfnPush(L)) return 1;
      } catch (const std::exception& e) {
        std::snprintf(message, sizeof(message), "%s", e.what());
        failed = true;
      } catch (...) {
        std::snprintf(message, sizeof(message), "%s", "c++ exception");
        failed = true;
      }
      if (failed) {
        lua_pushstring(L, message);
        return lua_error(L);
      }
    }
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}
