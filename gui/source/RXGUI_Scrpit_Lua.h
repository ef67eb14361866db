#pragma once
// Lua 5.2 (with its 5.1 compatibility) and luabind as every part of the program includes
// them: luabind's library is built with unique_ptr ownership, so its headers must see the
// same, and Boost's bind placeholders stay where luabind expects them. Heavy: include it
// only in the few files that register or call script code.
#ifndef LUABIND_USE_CXX11
#define LUABIND_USE_CXX11 1
#endif
#ifndef BOOST_BIND_GLOBAL_PLACEHOLDERS
#define BOOST_BIND_GLOBAL_PLACEHOLDERS 1
#endif

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <luabind/luabind.hpp>
#include <luabind/discard_result_policy.hpp>
#include <luabind/object.hpp>
#include <luabind/detail/instance_holder.hpp>
#include <luabind/detail/object_rep.hpp>
#include <luabind/detail/policy.hpp>

#include <memory>

#include "RXGUI_Control.h"
#include "RXKernel_Memory.h"

// Objects that a script makes by calling a GUI class (CRXGUI_Button()): allocated through
// the kernel memory manager, as the factories do, and owned by Lua until a dialog takes them
// (Push) or the host's caller does (a dialog returned by Call); then the Lua value only
// refers to them. Classes registered into the host's state get their Lua constructor (also
// reachable as Class.__init from a Lua class derived from them) in place of luabind's
// constructor<>:
//     CRXGUI_Scrpit_Lua::Constructible<CMyDialog>(luabind::class_<CMyDialog, CRXGUI_Dialog>("CMyDialog"))
//         .def(...)
// T derives from CRXGUI_Control alone or first (the control is at the start of the block).
class CRXGUI_Scrpit_Lua {
public:
  // The class with its Lua constructor, as luabind's constructor<> registers one.
  template <class T, class Class>
  static Class& Constructible(Class&& cls) {
    cls.add_member(new Registration<T>());
    cls.add_default_member(new Registration<T>());
    return cls;
  }

  struct Delete {
    void operator()(CRXGUI_Control* p) const { RX_DELETE(p); }
  };
  typedef std::unique_ptr<CRXGUI_Control, Delete> Owned;

  template <class T>
  static void Construct(const luabind::argument& self);

  // When the object at the index belongs to Lua (made by Construct), gives it up: C++ owns
  // it now, and the Lua value keeps referring to it. Anything else is left as it is.
  static void TakeFromLua(lua_State* L, int index);

private:
  template <class T>
  struct Registration : luabind::detail::registration {
    void register_(lua_State* L) const override {
      luabind::object fn = luabind::make_function(L, &CRXGUI_Scrpit_Lua::Construct<T>);
      luabind::detail::add_overload(luabind::object(luabind::from_stack(L, -1)), "__init", fn);
    }
  };
};

// luabind gives up an owned object through release_ownership, found for this pointer type
// by its argument.
inline void release_ownership(CRXGUI_Scrpit_Lua::Owned& p) { p.release(); }

template <class T>
void CRXGUI_Scrpit_Lua::Construct(const luabind::argument& self) {
  using namespace luabind::detail;
  typedef pointer_holder<Owned, T> Holder;
  object_rep* rep = luabind::touserdata<object_rep>(self);
  T* object = RX_NEW(T, 1);
  if (!object) throw std::bad_alloc();
  Owned owned(object);
  void* storage = rep->allocate(sizeof(Holder));
  if (!storage) throw std::bad_alloc();
  rep->set_instance(new (storage) Holder(std::move(owned), registered_class<T>::id, object));
}

inline void CRXGUI_Scrpit_Lua::TakeFromLua(lua_State* L, int index) {
  using namespace luabind::detail;
  object_rep* rep = get_instance(L, index);
  if (!rep) return;
  const std::pair<void*, int> held = rep->get_instance(registered_class<Owned>::id);
  if (held.first && static_cast<Owned*>(held.first)->get()) rep->release();
}
