#pragma once
// Direct entries of the GUI methods the interface scripts call most (placement, cells,
// creation, texts, pushing, and the setters of RECT's fields): Install puts them into the
// tables of the GUI classes just registered, in place of luabind's entries of the same
// methods, which each keeps for the calls it does not take itself (other argument types or counts: the error texts, overloads
// and conversions stay luabind's). A class registered later copies them from its Lua base;
// such a class that defines a method of one of these names replaces the entry, as any
// definition does.
// Install also registers RXGUI_HostHelper(name, helper, extra), with which Global.lua puts
// the host's one-call forms of its commonest helpers in their place (each hands any call
// whose globals, methods or arguments are not the ones the helper expects to the helper).
#include <windows.h>

struct lua_State;
namespace luabind {
namespace detail {
class object_rep;
}
}  // namespace luabind
class CRXGUI_Control;
class CRXGUI_Dialog;

class CRXGUI_Scrpit_Fast {
public:
  // After the GUI module's classes are registered into the state.
  static void Install(lua_State* L);
  // Dialog:Push as the GUI module registers it (defined with the module).
  static void Push(lua_State* L, CRXGUI_Dialog& dialog, DWORD key, CRXGUI_Control* control);
  // The same, given the control's instance (the third value on the stack) found already.
  static void Push(lua_State* L, CRXGUI_Dialog& dialog, DWORD key, CRXGUI_Control* control,
                   luabind::detail::object_rep* pControlRep);
  // The same for a control made by a factory that Lua has no instance of.
  static void PushMade(CRXGUI_Dialog& dialog, DWORD key, CRXGUI_Control* control);
  // Calls the function at the top of the stack, as the host's Call calls a main function,
  // when it is a generated main function's host form (see GUI_WindowMain in Global.lua): its one
  // result pushed (nil when *made is the dialog, made without a Lua instance); true. False for
  // any other value, which is left as it is.
  static bool CallMain(lua_State* L, CRXGUI_Dialog** made);
};
