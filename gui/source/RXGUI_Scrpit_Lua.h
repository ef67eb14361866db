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
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "RXGUI_Control.h"
#include "RXGUI_Dialog.h"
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
    Lineage<typename std::decay<Class>::type>::Note();
    cls.add_member(new Registration<T>());
    cls.add_default_member(new Registration<T>());
    return cls;
  }

  // The class's Lua base noted (see NoteBase), for a class registered without Constructible.
  template <class Class>
  static Class& Noted(Class&& cls) {
    Lineage<typename std::decay<Class>::type>::Note();
    return cls;
  }

  // The class's global factory, registered by luabind under the name before this call,
  // gets a direct entry: called without arguments it makes the object and hands it to Lua
  // as luabind's make_instance does (an instance of the object's class, not owned by Lua),
  // in a holder that finds the object's Lua bases without luabind's search of its whole
  // class graph. Any other call goes on to luabind's entry (its overloads and error texts).
  template <class T, T* (*Fn)()>
  static void Factory(lua_State* L, const char* pszName);
  // Whether the value at the index is that direct entry of T's factory Fn.
  template <class T, T* (*Fn)()>
  static bool IsFactory(lua_State* L, int index) {
    return lua_tocfunction(L, index) == &Entry<T, Fn>;
  }
  // The class of the objects of the factory's direct entry at the index.
  static luabind::detail::class_rep* FactoryClass(lua_State* L, int nFactory);
  // What that entry (at the index, absolute) does when called without arguments: the object
  // made and its instance pushed (nil and null for none); *pRep the instance when it is of T
  // itself, in the host's holder, null otherwise. May throw, as the entry's making does.
  template <class T, T* (*Fn)()>
  static T* MakeBy(lua_State* L, int nFactory, luabind::detail::object_rep** pRep);

  // How a dialog class's factory (its direct entry) or Lua constructor (registered through
  // Constructible) makes its object for a caller that keeps no Lua value of it (the host's Call
  // takes a main function's dialog): the object made without an instance, and the instance the
  // factory or constructor would have given it, pushed when Lua needs one after all.
  struct Maker {
    CRXGUI_Dialog* (*pfnMake)();                       // the object, or null; may throw
    const std::type_info* pType;                       // the class (the instance's when the object is of it)
    void (*pfnPush)(lua_State* L, CRXGUI_Dialog* p);  // its instance pushed, not owned by Lua; may throw
  };
  // The maker of the value at the index when it is such a factory or class (the class's Lua
  // constructor its own, not replaced); null for anything else. Leaves the stack as it was.
  // *pClass: the class of its objects.
  static const Maker* MakerOf(lua_State* L, int index, luabind::detail::class_rep** pClass);

  struct Delete {
    void operator()(CRXGUI_Control* p) const { RX_DELETE(p); }
  };
  typedef std::unique_ptr<CRXGUI_Control, Delete> Owned;

  template <class T>
  static void Construct(const luabind::argument& self);

  // When the object at the index belongs to Lua (made by Construct), gives it up: C++ owns
  // it now, and the Lua value keeps referring to it. Anything else is left as it is.
  static void TakeFromLua(lua_State* L, int index);
  static void TakeFromLua(luabind::detail::object_rep* rep);

  // The Lua bases of the GUI classes registered through Constructible, noted for the whole
  // process (a class id names one C++ type everywhere): each class's one Lua base, or none.
  // A class registered with another base somewhere, or with several, or not through
  // Constructible, has no noted line: its casts are luabind's.
  typedef void* (*CAST)(CRXGUI_Control*);
  static void NoteBase(luabind::detail::class_id id, luabind::detail::class_id base, CAST pfnCast);
  // The steps from the class up its noted line to the target; -1 when the target is not on it.
  static int Steps(luabind::detail::class_id from, luabind::detail::class_id target);
  // The control as the noted class of the id; null when the id has none.
  static CAST CastOf(luabind::detail::class_id id);
  static constexpr luabind::detail::class_id msc_NoBase = ~luabind::detail::class_id(0);

  // The holder of a GUI object that Lua refers to: the object as its own class T (the
  // class of the instance), owned by Lua or not. A cast to a class on T's noted line of Lua
  // bases is answered at once, with luabind's distance (counted from the class the holder
  // stands for: T, or the control for an object Lua made); any other goes to luabind's
  // class graph as its own holder would send it.
  template <class T>
  class Holder : public luabind::detail::instance_holder {
  public:
    Holder(T* p, bool bOwned, bool bAsControl)
        : instance_holder(false), m_p(p), m_nFlags((bOwned ? msc_Owned : 0) | (bAsControl ? msc_AsControl : 0)) {}
    ~Holder() override {
      if (m_nFlags & msc_Owned) RX_DELETE(static_cast<CRXGUI_Control*>(m_p));
    }
    std::pair<void*, int> get(luabind::detail::cast_graph const& casts,
                              luabind::detail::class_id target) const override;
    void release() override;

  private:
    static constexpr unsigned msc_Owned = 1, msc_AsControl = 2;
    T* m_p;
    mutable unsigned m_nFlags;
  };

  // Pushes the object as a new instance of the class (the object's own), not owned by Lua,
  // with the metatable at the index (the class's, see PushMetatable).
  template <class T>
  static void PushNew(lua_State* L, luabind::detail::class_rep* pClass, int nMetatable, T* p);

  // The metatable for new instances of the class. luabind gives every instance one metatable,
  // whose __index, a C function, looks the key up in the instance's user value (its class's
  // table, or a table of the instance's own once a script set a field on it) and calls the
  // getter of a property found there. For a C++ class whose table holds no property this is
  // the class's own: luabind's with the class's table itself as __index, which finds every key
  // as luabind's function would, without calling C; its __newindex gives the instance
  // luabind's metatable back before luabind's setter runs (a field gives the instance a table
  // of its own, where only luabind's lookup looks), and its __gc finalises as luabind's does
  // (__finalize looked up in the class's table). Other classes get luabind's. Made once per
  // class and state; a script sees no difference (getmetatable gives true for both).
  static void PushMetatable(lua_State* L, luabind::detail::class_rep* pClass);
  // The metatable a new instance of the class gets: luabind's for the class's first instance
  // in the state (false; the class is noted), the one of PushMetatable, made at the second
  // instance, from then on (true). A class of one instance (most dialogs) costs nothing more.
  static bool PushInstanceMetatable(lua_State* L, luabind::detail::class_rep* pClass);
  // Gives the instance at the top of the stack its class's metatable when it is a fresh
  // instance of a C++ class with luabind's (its user value its class's table). Raises no
  // Lua error: the metatable is made in a protected call, and kept as it is when that fails.
  static void UseClassMetatable(lua_State* L, luabind::detail::object_rep* rep);

private:
  template <class T>
  struct Registration : luabind::detail::registration {
    void register_(lua_State* L) const override {
      luabind::object fn = luabind::make_function(L, &CRXGUI_Scrpit_Lua::Construct<T>);
      lua_pushliteral(L, "__init");
      lua_rawget(L, -2);
      const bool first = lua_isnil(L, -1);
      lua_pop(L, 1);
      luabind::detail::add_overload(luabind::object(luabind::from_stack(L, -1)), "__init", fn);
      // The constructor that is the class's only one makes its objects as Constructed does.
      if (first) NoteMaker(L, fn, MakerFor<T, &Constructed<T>, true>());
    }
  };

  // The maker of T's objects (null unless T is a dialog class): made as a factory's
  // (constructed false: the instance in the host's holder) or as the Lua constructor's.
  template <class T, T* (*Fn)(), bool bConstructed>
  static const Maker* MakerFor();
  template <class T>
  static T* Constructed() {
    return RX_NEW(T, 1);
  }
  template <class T, T* (*Fn)()>
  static CRXGUI_Dialog* MadeBy() {
    return Fn();
  }
  template <class T, bool bConstructed>
  static void PushMadeAs(lua_State* L, CRXGUI_Dialog* p);
  // The maker noted for the function (a factory's entry or a class's constructor).
  static void NoteMaker(lua_State* L, const luabind::object& fn, const Maker* maker);
  static void NoteMaker(lua_State* L, int index, const Maker* maker);

  template <class U>
  static void* CastTo(CRXGUI_Control* p) {
    return static_cast<U*>(p);
  }

  // The noted base of a class_<T, X1, X2, X3>: X1 when it is T's only base class, none for
  // class_<T>; anything else is noted as a line of its own kind (never answered at once).
  template <class Class>
  struct Lineage;
  template <class T, class X1, class X2, class X3>
  struct Lineage<luabind::class_<T, X1, X2, X3>> {
    static void Note() {
      using luabind::detail::registered_class;
      using luabind::detail::unspecified;
      if (!std::is_base_of<CRXGUI_Control, T>::value) return;
      constexpr bool root = std::is_same<X1, unspecified>::value && std::is_same<X2, unspecified>::value &&
                            std::is_same<X3, unspecified>::value;
      constexpr bool single = std::is_class<X1>::value && std::is_base_of<X1, T>::value &&
                              std::is_base_of<CRXGUI_Control, X1>::value &&
                              std::is_same<X2, unspecified>::value && std::is_same<X3, unspecified>::value;
      NoteBase(registered_class<T>::id, root ? msc_NoBase : single ? registered_class<BaseOr<X1, single>>::id : 0,
               root || single ? &CastTo<T> : nullptr);
    }
  };
  template <class X, bool bBase>
  using BaseOr = typename std::conditional<bBase, X, CRXGUI_Control>::type;

  static int FactoryEntry(lua_State* L, void* (*pfnMake)(lua_State*, luabind::detail::class_rep*, int));
  // The metatable the factory's next object gets, pushed (see FactoryEntry); its class in *pClass.
  static int FactoryMetatable(lua_State* L, int nFactory, luabind::detail::class_rep** pClass);
  template <class T, T* (*Fn)()>
  static void* MakeAndPush(lua_State* L, luabind::detail::class_rep* pClass, int nMetatable);
  static luabind::detail::object_rep* NewInstance(lua_State* L, luabind::detail::class_rep* pClass, int nMetatable);
  template <class T, T* (*Fn)()>
  static int Entry(lua_State* L) {
    return FactoryEntry(L, &MakeAndPush<T, Fn>);
  }
  static void InstallFactory(lua_State* L, const char* pszName, const std::type_info& type, lua_CFunction pfnEntry);
};

// luabind gives up an owned object through release_ownership, found for this pointer type
// by its argument.
inline void release_ownership(CRXGUI_Scrpit_Lua::Owned& p) { p.release(); }

template <class T>
std::pair<void*, int> CRXGUI_Scrpit_Lua::Holder<T>::get(luabind::detail::cast_graph const& casts,
                                                        luabind::detail::class_id target) const {
  using luabind::detail::registered_class;
  const luabind::detail::class_id self = registered_class<T>::id;
  // What luabind's holder stands for answers first: the owning pointer while Lua owns the
  // object (Lua made it; none once given up), the plain pointer of a factory's object.
  if (target == registered_class<Owned>::id) {
    if (m_nFlags & msc_Owned) return std::pair<void*, int>(const_cast<T**>(&m_p), 0);
    return std::pair<void*, int>(nullptr, -1);
  }
  if (!(m_nFlags & msc_AsControl) && target == registered_class<T*>::id)
    return std::pair<void*, int>(const_cast<T**>(&m_p), 0);
  CRXGUI_Control* control = m_p;
  if (CAST cast = CastOf(target)) {
    const int up = Steps(self, target);
    if (up >= 0) {
      if (!(m_nFlags & msc_AsControl)) return std::pair<void*, int>(cast(control), up);
      const int root = Steps(self, registered_class<CRXGUI_Control>::id);
      if (root >= up) return std::pair<void*, int>(cast(control), root - up);
    }
  }
  if (m_nFlags & msc_AsControl)
    return casts.cast(control, registered_class<CRXGUI_Control>::id, target, self, m_p);
  return casts.cast(m_p, self, target, self, m_p);
}

template <class T>
void CRXGUI_Scrpit_Lua::Holder<T>::release() {
  if (!(m_nFlags & msc_Owned) && !(m_nFlags & msc_AsControl))
    throw std::runtime_error("luabind: smart pointer does not allow ownership transfer");
  m_nFlags &= ~msc_Owned;
}

template <class T>
void CRXGUI_Scrpit_Lua::Construct(const luabind::argument& self) {
  using namespace luabind::detail;
  object_rep* rep = luabind::touserdata<object_rep>(self);
  T* object = RX_NEW(T, 1);
  if (!object) throw std::bad_alloc();
  void* storage = rep->allocate(sizeof(Holder<T>));
  if (!storage) {
    RX_DELETE(static_cast<CRXGUI_Control*>(object));
    throw std::bad_alloc();
  }
  rep->set_instance(new (storage) Holder<T>(object, true, true));
  lua_State* L = self.interpreter();
  self.push(L);
  UseClassMetatable(L, rep);
  lua_pop(L, 1);
}

template <class T>
void CRXGUI_Scrpit_Lua::PushNew(lua_State* L, luabind::detail::class_rep* pClass, int nMetatable, T* p) {
  using namespace luabind::detail;
  object_rep* instance = NewInstance(L, pClass, nMetatable);
  void* storage = instance->allocate(sizeof(Holder<T>));
  if (!storage) {
    lua_pop(L, 1);
    throw std::bad_alloc();
  }
  instance->set_instance(new (storage) Holder<T>(p, false, false));
}

template <class T, T* (*Fn)()>
void* CRXGUI_Scrpit_Lua::MakeAndPush(lua_State* L, luabind::detail::class_rep* pClass, int nMetatable) {
  T* p = Fn();
  if (!p) {
    lua_pushnil(L);
  } else if (typeid(*p) == typeid(T)) {
    PushNew<T>(L, pClass, nMetatable, p);
  } else {
    luabind::detail::make_instance(L, p);  // an object of another class: luabind's own way
  }
  return p;
}

template <class T, T* (*Fn)()>
T* CRXGUI_Scrpit_Lua::MakeBy(lua_State* L, int nFactory, luabind::detail::object_rep** pRep) {
  luabind::detail::class_rep* cls = nullptr;
  const int metatable = FactoryMetatable(L, nFactory, &cls);
  *pRep = nullptr;
  T* p = static_cast<T*>(MakeAndPush<T, Fn>(L, cls, metatable));
  lua_remove(L, metatable);
  if (p && typeid(*p) == typeid(T)) *pRep = static_cast<luabind::detail::object_rep*>(lua_touserdata(L, -1));
  return p;
}

template <class T, T* (*Fn)()>
void CRXGUI_Scrpit_Lua::Factory(lua_State* L, const char* pszName) {
  InstallFactory(L, pszName, typeid(T), &Entry<T, Fn>);
  const Maker* maker = MakerFor<T, Fn, false>();
  if (maker == nullptr) return;
  lua_getglobal(L, pszName);
  if (lua_tocfunction(L, -1) == &Entry<T, Fn>) NoteMaker(L, -1, maker);
  lua_pop(L, 1);
}

template <class T, bool bConstructed>
void CRXGUI_Scrpit_Lua::PushMadeAs(lua_State* L, CRXGUI_Dialog* p) {
  using namespace luabind::detail;
  class_rep* cls = class_registry::get_registry(L)->find_class(luabind::type_id(typeid(T)));
  if (cls == nullptr) throw std::runtime_error("luabind: the class is not registered");
  T* object = static_cast<T*>(p);
  if (!bConstructed && typeid(*object) != typeid(T)) {
    luabind::detail::make_instance(L, object);  // an object of another class: luabind's own way
    return;
  }
  if (!bConstructed) {
    PushInstanceMetatable(L, cls);
    const int metatable = lua_gettop(L);
    PushNew<T>(L, cls, metatable, object);
    lua_remove(L, metatable);
    return;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatable_ref());
  object_rep* rep = NewInstance(L, cls, lua_gettop(L));
  lua_remove(L, -2);
  void* storage = rep->allocate(sizeof(Holder<T>));
  if (!storage) {
    lua_pop(L, 1);
    throw std::bad_alloc();
  }
  rep->set_instance(new (storage) Holder<T>(object, false, true));
  UseClassMetatable(L, rep);
}

template <class T, T* (*Fn)(), bool bConstructed>
const CRXGUI_Scrpit_Lua::Maker* CRXGUI_Scrpit_Lua::MakerFor() {
  if constexpr (std::is_base_of<CRXGUI_Dialog, T>::value) {
    static const Maker maker{&MadeBy<T, Fn>, &typeid(T), &PushMadeAs<T, bConstructed>};
    return &maker;
  } else {
    return nullptr;
  }
}

inline void CRXGUI_Scrpit_Lua::TakeFromLua(lua_State* L, int index) {
  if (luabind::detail::object_rep* rep = luabind::detail::get_instance(L, index)) TakeFromLua(rep);
}

inline void CRXGUI_Scrpit_Lua::TakeFromLua(luabind::detail::object_rep* rep) {
  using namespace luabind::detail;
  const std::pair<void*, int> held = rep->get_instance(registered_class<Owned>::id);
  if (held.first && held.second >= 0) rep->release();
}
