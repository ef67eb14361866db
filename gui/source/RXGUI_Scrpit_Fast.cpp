// The direct entries of the methods the interface scripts call most while they build their
// dialogs (control creation, placement, cells, texts, pushing, the fields of a cell). luabind's own entry of a
// method sorts out its overloads and converts every argument for each call; the direct
// entry takes the one call shape the scripts use (the arguments' Lua types exactly as
// luabind would accept them, converted the way luabind converts them) and calls the method
// at once. Any other call goes on to luabind's entry, kept as the direct entry's upvalue, so
// errors, overloads and odd argument types end exactly as before.
#include "RXGUI_Scrpit_Fast.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <limits>
#include <map>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXGUI_ListCtrl.h"
#include "RXGUI_Scrpit_Lua.h"
#include "RXKernel_Memory.h"

namespace {

using luabind::detail::object_rep;

// The object at the index as T, as luabind converts a reference or pointer argument: an
// instance that is not const and converts to T; null for anything else.
template <class T>
T* Object(lua_State* L, int index, object_rep** pRep = nullptr) {
  object_rep* rep = luabind::detail::get_instance(L, index);
  if (pRep) *pRep = rep;
  if (rep == nullptr || rep->is_const()) return nullptr;
  const std::pair<void*, int> held = rep->get_instance(luabind::detail::registered_class<T>::id);
  return held.second >= 0 ? static_cast<T*>(held.first) : nullptr;
}

// An integral argument as luabind's number converter takes it: a number, truncated through
// lua_tointeger and cast.
template <class T>
bool Integer(lua_State* L, int index, T* out) {
  if (lua_type(L, index) != LUA_TNUMBER) return false;
  *out = static_cast<T>(lua_tointeger(L, index));
  return true;
}

// An enumeration as luabind converts it (the number cast to the underlying type); numbers
// the type cannot hold go on to luabind.
template <class E>
bool Enum(lua_State* L, int index, E* out) {
  typedef typename std::underlying_type<E>::type U;
  if (lua_type(L, index) != LUA_TNUMBER) return false;
  const lua_Number n = lua_tonumber(L, index);
  if (!(n > static_cast<lua_Number>(std::numeric_limits<U>::min()) - 1.0 &&
        n < static_cast<lua_Number>(std::numeric_limits<U>::max()) + 1.0))
    return false;
  *out = static_cast<E>(static_cast<U>(n));
  return true;
}

// An enumeration argument of a method, taken as luabind takes it (a number or a numeric
// text, through lua_tonumber), except that a number the type cannot hold is held to the
// type's range (NaN gives 0): luabind's own conversion of such a number is undefined, so no
// enumeration reaches it from here.
template <class E>
bool EnumHeld(lua_State* L, int index, E* out) {
  typedef typename std::underlying_type<E>::type U;
  if (!lua_isnumber(L, index)) return false;
  const lua_Number n = lua_tonumber(L, index);
  if (n > static_cast<lua_Number>(std::numeric_limits<U>::min()) - 1.0 &&
      n < static_cast<lua_Number>(std::numeric_limits<U>::max()) + 1.0)
    *out = static_cast<E>(static_cast<U>(n));
  else
    *out = static_cast<E>(n > 0 ? std::numeric_limits<U>::max() : n < 0 ? std::numeric_limits<U>::min() : U());
  return true;
}

// A string argument (luabind also takes nil as null: that goes on to luabind).
bool Text(lua_State* L, int index, const char** out) {
  if (lua_type(L, index) != LUA_TSTRING) return false;
  *out = lua_tostring(L, index);
  return true;
}

// A RECT* argument: nil as null, or a RECT instance.
bool Rect(lua_State* L, int index, RECT** out) {
  if (lua_isnil(L, index)) {
    *out = nullptr;
    return true;
  }
  *out = Object<RECT>(L, index);
  return *out != nullptr;
}

// luabind's entry (upvalue 1) with the arguments as they came.
int Luabind(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// Runs the call; an exception becomes the Lua error luabind would raise (its text). No
// object with a destructor is alive when the error leaves.
template <class F>
int Guarded(lua_State* L, F&& call) {
  char message[512];
  try {
    return call();
  } catch (const std::exception& e) {
    std::snprintf(message, sizeof(message), "%s", e.what());
  } catch (...) {
    std::snprintf(message, sizeof(message), "%s", "c++ exception");
  }
  lua_pushstring(L, message);
  return lua_error(L);
}

// ---- the direct entries: each checks the call's shape, else hands it on ----

int SetPos(lua_State* L) {
  CRXGUI_Control* self;
  int x, y;
  if (lua_gettop(L) != 3 || !(self = Object<CRXGUI_Control>(L, 1)) || !Integer(L, 2, &x) || !Integer(L, 3, &y))
    return Luabind(L);
  return Guarded(L, [&] { return self->SetPos(x, y), 0; });
}

int Show(lua_State* L) {
  CRXGUI_Control* self;
  int show;
  if (lua_gettop(L) != 2 || !(self = Object<CRXGUI_Control>(L, 1)) || !Integer(L, 2, &show)) return Luabind(L);
  return Guarded(L, [&] { return self->Show(show), 0; });
}

int SetOneSub(lua_State* L) {
  CRXGUI_Control* self;
  DWORD index;
  RECT* rect;
  if (lua_gettop(L) != 3 || !(self = Object<CRXGUI_Control>(L, 1)) || !Integer(L, 2, &index) || !Rect(L, 3, &rect))
    return Luabind(L);
  return Guarded(L, [&] { return self->SetOneSub(index, rect), 0; });
}

// Create (texture, id, window) of a class whose status Lua does not get.
template <class T>
int CreateTextured(lua_State* L) {
  T* self;
  const char* texture;
  WORD id;
  DWORD wnd;
  if (lua_gettop(L) != 4 || !(self = Object<T>(L, 1)) || !Text(L, 2, &texture) || !Integer(L, 3, &id) ||
      !Integer(L, 4, &wnd))
    return Luabind(L);
  return Guarded(L, [&] { return self->Create(texture, id, wnd), 0; });
}

// SetSub (cell, horizontal) of the classes with their own.
template <class T>
int SetSubOf(lua_State* L) {
  T* self;
  RECT* rect;
  int horizontal;
  if (lua_gettop(L) != 3 || !(self = Object<T>(L, 1)) || !Rect(L, 2, &rect) || !Integer(L, 3, &horizontal))
    return Luabind(L);
  return Guarded(L, [&] { return self->SetSub(rect, horizontal), 0; });
}

// The image list's Create (texture, frame and drawn sizes, first frame, id, window), whose
// status Lua does not get.
int ImageListCreate(lua_State* L) {
  CRXGUI_ImageList* self;
  const char* texture;
  DWORD frameWidth, frameHeight, destWidth, destHeight, firstFrame, wnd;
  WORD id;
  if (lua_gettop(L) != 9 || !(self = Object<CRXGUI_ImageList>(L, 1)) || !Text(L, 2, &texture) ||
      !Integer(L, 3, &frameWidth) || !Integer(L, 4, &frameHeight) || !Integer(L, 5, &destWidth) ||
      !Integer(L, 6, &destHeight) || !Integer(L, 7, &firstFrame) || !Integer(L, 8, &id) || !Integer(L, 9, &wnd))
    return Luabind(L);
  return Guarded(L, [&] {
    return self->Create(texture, frameWidth, frameHeight, destWidth, destHeight, firstFrame, id, wnd), 0;
  });
}

// Create (id, window) of a class whose status Lua does not get.
template <class T>
int CreateById(lua_State* L) {
  T* self;
  WORD id;
  DWORD wnd;
  if (lua_gettop(L) != 3 || !(self = Object<T>(L, 1)) || !Integer(L, 2, &id) || !Integer(L, 3, &wnd))
    return Luabind(L);
  return Guarded(L, [&] { return self->Create(id, wnd), 0; });
}

int Draged(lua_State* L) {
  CRXGUI_Dialog* self;
  int draged;
  if (lua_gettop(L) != 2 || !(self = Object<CRXGUI_Dialog>(L, 1)) || !Integer(L, 2, &draged)) return Luabind(L);
  return Guarded(L, [&] { return self->Draged(draged), 0; });
}

int SetLock(lua_State* L) {
  CRXGUI_Dialog* self;
  CRXGUI_Dialog::LOCK lock;
  if (lua_gettop(L) != 2 || !(self = Object<CRXGUI_Dialog>(L, 1)) || !EnumHeld(L, 2, &lock)) return Luabind(L);
  return Guarded(L, [&] { return self->SetLock(lock), 0; });
}

// The rich text's Create (id, window), whose status Lua gets.
int CookingCreate(lua_State* L) {
  CRXGUI_Cooking* self;
  WORD id;
  DWORD wnd;
  if (lua_gettop(L) != 3 || !(self = Object<CRXGUI_Cooking>(L, 1)) || !Integer(L, 2, &id) || !Integer(L, 3, &wnd))
    return Luabind(L);
  int status = 0;
  Guarded(L, [&] { return status = self->Create(id, wnd), 0; });
  lua_pushinteger(L, status);
  return 1;
}

int SetDefault(lua_State* L) {
  CRXGUI_Cooking* self;
  const char *font, *color, *width;
  int size;
  if (lua_gettop(L) != 5 || !(self = Object<CRXGUI_Cooking>(L, 1)) || !Text(L, 2, &font) || !Integer(L, 3, &size) ||
      !Text(L, 4, &color) || !Text(L, 5, &width))
    return Luabind(L);
  return Guarded(L, [&] { return self->SetDefault(font, size, color, width), 0; });
}

int SetXML(lua_State* L) {
  CRXGUI_Cooking* self;
  const char* markup;
  int append, clip;
  DWORD clickBase;
  if (lua_gettop(L) != 5 || !(self = Object<CRXGUI_Cooking>(L, 1)) || !Text(L, 2, &markup) ||
      !Integer(L, 3, &append) || !Integer(L, 4, &clip) || !Integer(L, 5, &clickBase))
    return Luabind(L);
  return Guarded(L, [&] { return self->SetXML(markup, append, clip, clickBase), 0; });
}

int SetClip(lua_State* L) {
  CRXGUI_Cooking* self;
  int left, top;
  DWORD width, height;
  if (lua_gettop(L) != 5 || !(self = Object<CRXGUI_Cooking>(L, 1)) || !Integer(L, 2, &left) ||
      !Integer(L, 3, &top) || !Integer(L, 4, &width) || !Integer(L, 5, &height))
    return Luabind(L);
  return Guarded(L, [&] { return self->SetClip(left, top, width, height), 0; });
}

int SetStyle(lua_State* L) {
  CRXGUI_Edit* self;
  CRXGUI_Edit::STYLE style;
  int clear;
  if (lua_gettop(L) != 3 || !(self = Object<CRXGUI_Edit>(L, 1)) || !EnumHeld(L, 2, &style) || !Integer(L, 3, &clear))
    return Luabind(L);
  return Guarded(L, [&] { return self->SetStyle(style, clear), 0; });
}

int SetLimit(lua_State* L) {
  CRXGUI_Edit* self;
  DWORD max;
  int clear;
  if (lua_gettop(L) != 3 || !(self = Object<CRXGUI_Edit>(L, 1)) || !Integer(L, 2, &max) || !Integer(L, 3, &clear))
    return Luabind(L);
  return Guarded(L, [&] { return self->SetLimit(max, clear), 0; });
}

int Push(lua_State* L) {
  CRXGUI_Dialog* self;
  DWORD key;
  CRXGUI_Control* control;
  object_rep* rep;
  if (lua_gettop(L) != 3 || !(self = Object<CRXGUI_Dialog>(L, 1)) || !Integer(L, 2, &key) || lua_isnil(L, 3) ||
      !(control = Object<CRXGUI_Control>(L, 3, &rep)))
    return Luabind(L);
  return Guarded(L, [&] { return CRXGUI_Scrpit_Fast::Push(L, *self, key, control, rep), 0; });
}

// A RECT field's setter, as the property's luabind setter stores it (the number through
// lua_tointeger).
typedef decltype(RECT::left) FIELD;
template <FIELD RECT::*Field>
int SetField(lua_State* L) {
  RECT* self;
  FIELD value;
  if (lua_gettop(L) != 2 || !(self = Object<RECT>(L, 1)) || !Integer(L, 2, &value)) return Luabind(L);
  self->*Field = value;
  return 0;
}

// The setter of a property of RECT (the property's second upvalue) replaced by the direct
// one, which keeps luabind's as its own upvalue.
void InstallSetter(lua_State* L, const char* pszField, lua_CFunction pfnDirect) {
  using namespace luabind::detail;
  class_rep* rect = class_registry::get_registry(L)->find_class(luabind::type_id(typeid(RECT)));
  if (rect == nullptr) return;
  rect->get_table(L);
  lua_getfield(L, -1, pszField);  // table, property
  if (lua_tocfunction(L, -1) == &property_tag && lua_getupvalue(L, -1, 2) != nullptr) {
    if (is_luabind_function(L, -1)) {
      lua_pushcclosure(L, pfnDirect, 1);  // table, property, direct
      lua_setupvalue(L, -2, 2);
    } else {
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 2);
}

struct Entry {
  const std::type_info* pClass;  // the class that defines the method
  const char* pszName;
  lua_CFunction pfnDirect;
};

template <class T>
const std::type_info* Id() {
  return &typeid(T);
}

// Puts the direct entry in place of luabind's in the table of every registered class whose
// entry of the name is the defining class's own (inherited unchanged); a class with an
// entry of its own under the name keeps it.
void Install(lua_State* L, const Entry& entry) {
  using namespace luabind::detail;
  class_registry* registry = class_registry::get_registry(L);
  const std::map<luabind::type_id, class_rep*>& classes = registry->get_classes();
  class_rep* base = registry->find_class(luabind::type_id(*entry.pClass));
  if (base == nullptr) return;
  base->get_table(L);
  lua_getfield(L, -1, entry.pszName);  // luabind's entry: table, entry
  if (!luabind::detail::is_luabind_function(L, -1)) {
    lua_pop(L, 2);
    return;
  }
  lua_pushvalue(L, -1);
  lua_pushcclosure(L, entry.pfnDirect, 1);  // table, entry, direct
  for (const auto& c : classes) {
    c.second->get_table(L);
    lua_getfield(L, -1, entry.pszName);
    const bool inherited = lua_rawequal(L, -1, -4) != 0;  // table, entry, direct, class table, its entry
    lua_pop(L, 1);
    if (inherited) {
      lua_pushvalue(L, -2);
      lua_setfield(L, -2, entry.pszName);
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 3);
}

// The noted Lua bases, by class id.
using luabind::detail::class_id;
constexpr size_t kLines = 8192;
constexpr class_id kUnset = ~class_id(0) - 1;
struct Line {
  std::atomic<class_id> base{kUnset};
  std::atomic<CRXGUI_Scrpit_Lua::CAST> cast{nullptr};
  std::atomic<bool> mixed{false};
};
Line g_Lines[kLines];

}  // namespace

void CRXGUI_Scrpit_Lua::NoteBase(class_id id, class_id base, CAST pfnCast) {
  if (id >= kLines) return;
  Line& line = g_Lines[id];
  if (!pfnCast) {
    line.mixed.store(true);
    return;
  }
  class_id expected = kUnset;
  if (!line.base.compare_exchange_strong(expected, base) && expected != base) line.mixed.store(true);
  line.cast.store(pfnCast);
}

int CRXGUI_Scrpit_Lua::Steps(class_id from, class_id target) {
  class_id at = from;
  for (int steps = 0; steps < 64; ++steps) {
    if (at == target) return steps;
    if (at >= kLines) return -1;
    const Line& line = g_Lines[at];
    if (line.mixed.load(std::memory_order_relaxed)) return -1;
    const class_id base = line.base.load(std::memory_order_relaxed);
    if (base == kUnset || base == msc_NoBase) return -1;
    at = base;
  }
  return -1;
}

CRXGUI_Scrpit_Lua::CAST CRXGUI_Scrpit_Lua::CastOf(class_id id) {
  return id < kLines ? g_Lines[id].cast.load(std::memory_order_relaxed) : nullptr;
}

// ---- the instances' metatables by class ----

namespace {

using luabind::detail::class_rep;

// The registry's table of the classes' metatables: class_rep (light userdata) -> the
// metatable its instances get (the class's own, or luabind's).
char g_MetatablesKey;

// __newindex of a class's metatable (upvalue 1 luabind's __newindex, 2 luabind's metatable):
// the instance goes back to luabind's metatable, then luabind sets the field, which gives
// the instance a table of its own.
int NewIndex(lua_State* L) {
  lua_settop(L, 3);
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_setmetatable(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, 3, 0);
  return 0;
}

// __gc of a class's metatable (upvalue 1 the class's table, 2 "__finalize"): what luabind's
// finaliser of an instance does, with __finalize looked up where the metatable's __index
// looks (a function found there is called with the instance), then the instance destroyed
// and left without a metatable.
int Collect(lua_State* L) {
  auto* instance = static_cast<luabind::detail::object_rep*>(lua_touserdata(L, 1));
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_rawget(L, lua_upvalueindex(1));
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
  } else {
    lua_pushvalue(L, 1);
    lua_call(L, 1, 0);
  }
  instance->release_dependency_refs(L);
  instance->~object_rep();
  lua_pushnil(L);
  lua_setmetatable(L, 1);
  return 0;
}

// Whether the class's table can stand as its instances' __index: a table without a
// metatable holding no property (luabind looks a key up in it and calls a property's getter).
bool PlainTable(lua_State* L, int table) {
  if (lua_getmetatable(L, table)) {
    lua_pop(L, 1);
    return false;
  }
  lua_pushnil(L);
  while (lua_next(L, table)) {
    const bool property = lua_tocfunction(L, -1) == &luabind::detail::property_tag;
    lua_pop(L, 1);
    if (property) {
      lua_pop(L, 1);
      return false;
    }
  }
  return true;
}

// Pushes the metatable of the class's instances from the registry's table; false (nothing
// pushed) when it is not made yet. Raises no error.
bool PushKnownMetatable(lua_State* L, class_rep* cls) {
  lua_rawgetp(L, LUA_REGISTRYINDEX, &g_MetatablesKey);
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_pop(L, 1);
    return false;
  }
  lua_rawgetp(L, -1, cls);
  lua_remove(L, -2);
  if (lua_type(L, -1) == LUA_TTABLE) return true;
  lua_pop(L, 1);
  return false;
}

// The registry's table of the key pushed, made when there is none.
void PushRegistryTable(lua_State* L, const void* key) {
  lua_rawgetp(L, LUA_REGISTRYINDEX, key);
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
  }
}

// PushInstanceMetatable in a protected call: the class (light userdata) at 1.
int ProtectedMetatable(lua_State* L) {
  CRXGUI_Scrpit_Lua::PushInstanceMetatable(L, static_cast<class_rep*>(lua_touserdata(L, 1)));
  return 1;
}

}  // namespace

void CRXGUI_Scrpit_Lua::PushMetatable(lua_State* L, class_rep* cls) {
  if (PushKnownMetatable(L, cls)) return;
  const int top = lua_gettop(L);
  PushRegistryTable(L, &g_MetatablesKey);
  const int known = top + 1;
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatable_ref());  // luabind's metatable
  const int base = top + 2;
  // The model of the classes' metatables, made once per state from luabind's: its entries
  // but __index as key, value, key, value ... with the __newindex of the classes'
  // metatables; false when luabind's __index is not its lookup (the C function it tags its
  // instances' metatable with at [1]), or its __newindex or __gc no C function.
  lua_rawgetp(L, known, &g_MetatablesKey);
  if (lua_isnil(L, -1) && lua_type(L, base) == LUA_TTABLE) {
    lua_pop(L, 1);
    lua_pushliteral(L, "__gc");
    lua_rawget(L, base);
    const bool finaliser = lua_tocfunction(L, -1) != nullptr;
    lua_pop(L, 1);
    lua_rawgeti(L, base, 1);
    lua_pushliteral(L, "__index");
    lua_rawget(L, base);
    lua_pushliteral(L, "__newindex");
    lua_rawget(L, base);
    const bool usable = finaliser && lua_tocfunction(L, -3) != nullptr &&
                        lua_tocfunction(L, -2) == lua_tocfunction(L, -3) && lua_tocfunction(L, -1) != nullptr;
    if (usable) {
      lua_pushvalue(L, base);
      lua_pushcclosure(L, NewIndex, 2);  // known, base, [1], __index, the classes' __newindex
      lua_newtable(L);                   // the model, at top + 6
      int n = 0;
      lua_pushnil(L);
      while (lua_next(L, base)) {
        const bool index = lua_type(L, -2) == LUA_TSTRING && std::strcmp(lua_tostring(L, -2), "__index") == 0;
        const bool newindex = lua_type(L, -2) == LUA_TSTRING && std::strcmp(lua_tostring(L, -2), "__newindex") == 0;
        if (newindex) {
          lua_pop(L, 1);
          lua_pushvalue(L, -3);
        }
        if (index) {
          lua_pop(L, 1);
        } else {
          lua_pushvalue(L, -2);
          lua_rawseti(L, top + 6, ++n);
          lua_rawseti(L, top + 6, ++n);
        }
      }
    } else {
      lua_pushboolean(L, 0);
    }
    lua_replace(L, top + 3);
    lua_settop(L, top + 3);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, known, &g_MetatablesKey);
  }
  const int model = top + 3;
  cls->get_table(L);
  const int table = top + 4;
  if (lua_type(L, model) == LUA_TTABLE && cls->get_class_type() == class_rep::cpp_class &&
      lua_type(L, table) == LUA_TTABLE && PlainTable(L, table)) {
    const int entries = static_cast<int>(lua_rawlen(L, model));
    lua_createtable(L, 1, entries / 2);
    for (int i = 1; i < entries; i += 2) {
      lua_rawgeti(L, model, i);
      lua_rawgeti(L, model, i + 1);
      lua_rawset(L, -3);
    }
    lua_pushliteral(L, "__index");
    lua_pushvalue(L, table);
    lua_rawset(L, -3);
    lua_pushliteral(L, "__gc");
    lua_pushvalue(L, table);
    lua_pushliteral(L, "__finalize");
    lua_pushcclosure(L, Collect, 2);
    lua_rawset(L, -3);
  } else {
    lua_pushvalue(L, base);
  }
  // known, base, model, table, the metatable
  lua_pushvalue(L, -1);
  lua_rawsetp(L, known, cls);
  lua_replace(L, known);
  lua_settop(L, known);
}

bool CRXGUI_Scrpit_Lua::PushInstanceMetatable(lua_State* L, class_rep* cls) {
  if (PushKnownMetatable(L, cls)) return true;
  lua_rawgetp(L, LUA_REGISTRYINDEX, &g_MetatablesKey);
  if (lua_type(L, -1) == LUA_TTABLE) {
    lua_rawgetp(L, -1, cls);
    const bool seen = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (seen) {
      lua_pop(L, 1);
      PushMetatable(L, cls);
      return true;
    }
  } else {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &g_MetatablesKey);
  }
  // The class's first instance in the state: luabind's metatable, the class noted as seen.
  lua_pushboolean(L, 1);
  lua_rawsetp(L, -2, cls);
  lua_pop(L, 1);
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatable_ref());
  return false;
}

void CRXGUI_Scrpit_Lua::UseClassMetatable(lua_State* L, luabind::detail::object_rep* rep) {
  class_rep* cls = rep ? rep->crep() : nullptr;
  if (cls == nullptr || cls->get_class_type() != class_rep::cpp_class || !lua_checkstack(L, 6)) return;
  const int top = lua_gettop(L);
  bool fresh = lua_getmetatable(L, top) != 0;
  if (fresh) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatable_ref());
    lua_getuservalue(L, top);
    cls->get_table(L);
    fresh = lua_rawequal(L, -4, -3) && lua_rawequal(L, -2, -1);
  }
  lua_settop(L, top);
  if (!fresh) return;
  if (!PushKnownMetatable(L, cls)) {
    lua_pushcfunction(L, ProtectedMetatable);
    lua_pushlightuserdata(L, cls);
    if (lua_pcall(L, 1, 1, 0) != LUA_OK || lua_type(L, -1) != LUA_TTABLE) {
      lua_settop(L, top);
      return;
    }
  }
  lua_setmetatable(L, top);
}

luabind::detail::object_rep* CRXGUI_Scrpit_Lua::NewInstance(lua_State* L, class_rep* cls, int nMetatable) {
  // As luabind's push_new_instance, with the metatable given.
  using luabind::detail::object_rep;
  object_rep* instance = new (lua_newuserdata(L, sizeof(object_rep))) object_rep(nullptr, cls);
  cls->get_table(L);
  lua_setuservalue(L, -2);
  lua_pushvalue(L, nMetatable);
  lua_setmetatable(L, -2);
  return instance;
}

// A factory's direct entry: upvalue 1 luabind's entry, upvalue 2 the class of its objects,
// upvalue 3 their metatable (nil until it is made, see PushInstanceMetatable).
int CRXGUI_Scrpit_Lua::FactoryEntry(lua_State* L, void* (*pfnMake)(lua_State*, class_rep*, int)) {
  if (lua_gettop(L) != 0) return Luabind(L);
  auto* cls = static_cast<class_rep*>(lua_touserdata(L, lua_upvalueindex(2)));
  int metatable = lua_upvalueindex(3);
  if (lua_type(L, metatable) != LUA_TTABLE) {
    if (PushInstanceMetatable(L, cls)) {
      lua_pushvalue(L, -1);
      lua_replace(L, metatable);
    }
    metatable = lua_gettop(L);
  }
  return Guarded(L, [&] { return pfnMake(L, cls, metatable), 1; });
}

luabind::detail::class_rep* CRXGUI_Scrpit_Lua::FactoryClass(lua_State* L, int nFactory) {
  lua_getupvalue(L, nFactory, 2);
  auto* cls = static_cast<class_rep*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return cls;
}

int CRXGUI_Scrpit_Lua::FactoryMetatable(lua_State* L, int nFactory, class_rep** pClass) {
  *pClass = FactoryClass(L, nFactory);
  lua_getupvalue(L, nFactory, 3);
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_pop(L, 1);
    if (PushInstanceMetatable(L, *pClass)) {
      lua_pushvalue(L, -1);
      lua_setupvalue(L, nFactory, 3);
    }
  }
  return lua_gettop(L);
}

void CRXGUI_Scrpit_Lua::InstallFactory(lua_State* L, const char* pszName, const std::type_info& type,
                                       lua_CFunction pfnEntry) {
  using namespace luabind::detail;
  class_rep* cls = class_registry::get_registry(L)->find_class(luabind::type_id(type));
  lua_getglobal(L, pszName);
  if (cls == nullptr || !is_luabind_function(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_pushlightuserdata(L, cls);
  lua_pushnil(L);
  lua_pushcclosure(L, pfnEntry, 3);
  lua_setglobal(L, pszName);
}

// The registry's table of the makers: a factory's direct entry or a class's Lua constructor ->
// its Maker (light userdata).
namespace {
char g_MakersKey;
}

void CRXGUI_Scrpit_Lua::NoteMaker(lua_State* L, int index, const Maker* maker) {
  index = lua_absindex(L, index);
  PushRegistryTable(L, &g_MakersKey);
  lua_pushvalue(L, index);
  lua_pushlightuserdata(L, const_cast<Maker*>(maker));
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

void CRXGUI_Scrpit_Lua::NoteMaker(lua_State* L, const luabind::object& fn, const Maker* maker) {
  fn.push(L);
  NoteMaker(L, -1, maker);
  lua_pop(L, 1);
}

const CRXGUI_Scrpit_Lua::Maker* CRXGUI_Scrpit_Lua::MakerOf(lua_State* L, int index, class_rep** pClass) {
  index = lua_absindex(L, index);
  const int top = lua_gettop(L);
  class_rep* cls = nullptr;
  if (lua_iscfunction(L, index)) {
    lua_pushvalue(L, index);
  } else if (lua_type(L, index) == LUA_TUSERDATA && lua_getmetatable(L, index)) {
    // A class: its metatable calls luabind's constructor dispatcher, which calls the __init its
    // table holds (a table without a metatable: as rawget finds it) with the new instance.
    lua_pushliteral(L, "__call");
    lua_rawget(L, -2);
    const bool dispatcher = lua_tocfunction(L, -1) == &class_rep::constructor_dispatcher;
    lua_settop(L, top);
    if (!dispatcher) return nullptr;
    cls = static_cast<class_rep*>(lua_touserdata(L, index));
    if (cls->get_class_type() != class_rep::cpp_class) return nullptr;
    cls->get_table(L);
    if (lua_type(L, -1) != LUA_TTABLE || lua_getmetatable(L, -1)) {
      lua_settop(L, top);
      return nullptr;
    }
    lua_pushliteral(L, "__init");
    lua_rawget(L, -2);
  } else {
    return nullptr;
  }
  const Maker* maker = nullptr;
  lua_rawgetp(L, LUA_REGISTRYINDEX, &g_MakersKey);
  if (lua_type(L, -1) == LUA_TTABLE) {
    lua_pushvalue(L, -2);
    lua_rawget(L, -2);
    if (lua_type(L, -1) == LUA_TLIGHTUSERDATA) maker = static_cast<const Maker*>(lua_touserdata(L, -1));
  }
  lua_settop(L, top);
  if (maker) *pClass = cls ? cls : FactoryClass(L, index);
  return maker;
}

// ---- the in-game chain's helpers of Global.lua in one call ----
//
// RXGUI_HostHelper(name, helper[, extra]) gives the host's form of the Lua helper of that name
// in Global.lua: a C function that does in one call what the helper does while every value the
// helper reaches is the one it expects (the globals, read raw from the helper's own
// environment; the methods, the direct entries above as the instances' metatables find them;
// the arguments, of the types those entries take), and that calls the Lua helper itself, with
// the arguments as they came, for any other call, before anything is made, so that the
// helper's look-ups, conversions and errors stay its own. A name the host has no form of, or
// a helper that is not a Lua function reading globals, is given back as it is.

namespace {

enum Name {
  kNewButton, kNewRadioButton, kNewImageList, kNewListCtrl, kNewCooking, kNewEdit,
  kGUIRes, kHwnd, kFont, kTostring, kIndex,
  kCreate, kSetSub, kSetPos, kSetOneSub, kSetLock, kDraged, kPush, kSetDefault, kSetStyle, kSetLimit, kSetClip,
  kShow, kSetXML,  // the boxes' forms
  kChainDialogName, kChainPutsName, kChainPutName,  // the window's form
  kNames
};
const char* const kNameTexts[kNames] = {
    "NewButton", "NewRadioButton", "NewImageList", "NewListCtrl", "NewCooking", "NewEdit",
    "g_GUIRes", "g_RXGUI_HWND", "g_Font", "tostring", "__index",
    "Create", "SetSub", "SetPos", "SetOneSub", "SetLock", "Draged", "Push", "SetDefault", "SetStyle", "SetLimit",
    "SetClip",
    "Show", "SetXML",
    "GUI_ChainDialog", "GUI_ChainPuts", "GUI_ChainPut"};

// A host helper's upvalues.
enum Up {
  kUpHelper = 1,  // the Lua helper
  kUpEnv,         // its environment
  kUpRes,         // the g_GUIRes the kept path was made of (nil: none yet)
  kUpPath,        // g_GUIRes .. picture
  kUpPicture,     // the name of the helper's picture
  kUpExtra,       // what Global.lua gave: the helper's cell (a RECT) or the base library's tostring
  kUpCell,        // that cell's RECT (light userdata)
  kUpWidths,      // width -> its text as tostring writes it (table)
  kUpWidthCount,  // how many widths it holds
  kUpLast,        // the last dialog found and its object ([1], [2]), shared by the helpers
  kUpKeptA,       // the forms of other helpers that a list's or window's form found to be the host's
  kUpKeptB,       // of its environment (g_NoneKey until one is found): a C closure's upvalues do
  kUpKeptC,       // not change, so the same closure found again is the same form
  kUpNames,       // the names looked up (kNames of them)
  kUpCount = kUpNames + kNames - 1
};

void PushName(lua_State* L, Name name) { lua_pushvalue(L, lua_upvalueindex(kUpNames + name)); }

// The function at the index (one that settop keeps: an upvalue) called with the call's
// arguments (the first args values); its results.
int CallAt(lua_State* L, int function, int args) {
  lua_settop(L, args);
  lua_pushvalue(L, function);
  lua_insert(L, 1);
  lua_call(L, args, LUA_MULTRET);
  return lua_gettop(L);
}

// The Lua helper called with the call's arguments and its results.
int Helper(lua_State* L, int args) { return CallAt(L, lua_upvalueindex(kUpHelper), args); }

// The global pushed as the helper's environment holds it (raw: a name it lacks is nil here, and
// then the Lua helper runs, which asks the environment's metatable); its type.
int Global(lua_State* L, Name name) {
  PushName(L, name);
  lua_rawget(L, lua_upvalueindex(kUpEnv));
  return lua_type(L, -1);
}

bool GlobalWindow(lua_State* L, DWORD* out) {
  Global(L, kHwnd);
  const bool number = Integer(L, -1, out);
  lua_pop(L, 1);
  return number;
}

// Whether table[name] (the table at the index, absolute) is the direct entry.
bool Holds(lua_State* L, int table, Name name, lua_CFunction entry) {
  PushName(L, name);
  lua_rawget(L, table);
  const bool held = lua_tocfunction(L, -1) == entry;
  lua_pop(L, 1);
  return held;
}

// Whether table[name] is the direct entry for each of the names (in turn, up to the first that
// is not); the stack is left as it was.
typedef std::pair<Name, lua_CFunction> HELD;
bool HoldsAll(lua_State* L, int table, std::initializer_list<HELD> entries) {
  const int top = lua_gettop(L);
  bool held = true;
  for (const HELD& entry : entries) {
    PushName(L, entry.first);
    lua_rawget(L, table);
    if (lua_tocfunction(L, -1) != entry.second) {
      held = false;
      break;
    }
  }
  lua_settop(L, top);
  return held;
}

// What the kept slots hold before a form is found: no value Lua can reach.
char g_NoneKey;

// The table in which Lua's indexing of the instance at the index (absolute) finds its keys
// without any code running, pushed: the metatable's __index when that is a table (a class's
// own metatable), or the instance's user value when __index is luabind's lookup (the C
// function its instances' metatables hold at [1]); its index, or 0 (nothing pushed) for any
// other instance. A key found there that is no property is what self.key gives.
int Members(lua_State* L, int self) {
  if (!lua_getmetatable(L, self)) return 0;
  const int metatable = lua_gettop(L);
  PushName(L, kIndex);
  lua_rawget(L, metatable);
  if (lua_type(L, -1) == LUA_TTABLE) {
    lua_remove(L, metatable);
    return metatable;
  }
  if (lua_CFunction index = lua_tocfunction(L, -1)) {
    lua_rawgeti(L, metatable, 1);
    const bool luabind = lua_tocfunction(L, -1) == index;
    lua_settop(L, metatable - 1);
    if (luabind) {
      lua_getuservalue(L, self);
      if (lua_type(L, -1) == LUA_TTABLE) return metatable;
    }
  }
  lua_settop(L, metatable - 1);
  return 0;
}

// The dialog at 1 as the direct entries take it (an instance of a dialog class, not const);
// null for anything else. The last dialog found is kept (held by the helpers' shared table,
// so that its instance cannot go and another take its place): an instance converts to the
// same object for as long as it lives.
CRXGUI_Dialog* DialogAt1(lua_State* L) {
  const int last = lua_upvalueindex(kUpLast);
  lua_rawgeti(L, last, 1);
  const bool same = lua_rawequal(L, -1, 1) != 0;
  lua_pop(L, 1);
  if (same) {
    lua_rawgeti(L, last, 2);
    auto* dialog = static_cast<CRXGUI_Dialog*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return dialog;
  }
  CRXGUI_Dialog* dialog = Object<CRXGUI_Dialog>(L, 1);
  if (dialog) {
    lua_pushvalue(L, 1);
    lua_rawseti(L, last, 1);
    lua_pushlightuserdata(L, dialog);
    lua_rawseti(L, last, 2);
  }
  return dialog;
}

// The dialog at 1 when the direct entries take it and its Push is the direct entry; else null.
CRXGUI_Dialog* Target(lua_State* L) {
  CRXGUI_Dialog* dialog = DialogAt1(L);
  if (!dialog) return nullptr;
  const int members = Members(L, 1);
  if (!members) return nullptr;
  const bool push = Holds(L, members, kPush, ::Push);
  lua_pop(L, 1);
  return push ? dialog : nullptr;
}

// g_GUIRes .. picture while g_GUIRes is a string (kept while it is the same one); null for any
// other g_GUIRes. Nothing is left on the stack; the text lives in the upvalue.
const char* Picture(lua_State* L) {
  if (Global(L, kGUIRes) != LUA_TSTRING) {
    lua_pop(L, 1);
    return nullptr;
  }
  if (!lua_rawequal(L, -1, lua_upvalueindex(kUpRes))) {
    lua_pushvalue(L, -1);
    lua_pushvalue(L, lua_upvalueindex(kUpPicture));
    lua_concat(L, 2);
    lua_replace(L, lua_upvalueindex(kUpPath));
    lua_replace(L, lua_upvalueindex(kUpRes));
  } else {
    lua_pop(L, 1);
  }
  return lua_tostring(L, lua_upvalueindex(kUpPath));
}

// The text of the number at the index as the helpers' WidthText makes it, pushed: a whole
// number from 0 to 2^53 in upper-case hexadecimal (SetDefault reads hexadecimal), any other
// as tostring writes it.
const char* PushWidthText(lua_State* L, int index) {
  const lua_Number n = lua_tonumber(L, index);
  if (n >= 0 && n <= 9007199254740992.0 && std::floor(n) == n) {
    char hex[24];
    std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(n));
    return lua_pushstring(L, hex);
  }
  lua_pushvalue(L, index);
  return lua_tolstring(L, -1, nullptr);  // the copy becomes its text, as in tostring
}

// The width's text as the helpers' WidthText gives it (a whole width from 0 to 2^53 in
// upper-case hexadecimal, which SetDefault reads; any other number as tostring writes it),
// pushed, while the width is a number and the global tostring the base library's (the
// extra); null otherwise, nothing pushed. Kept as WidthText keeps them (not for 0 or NaN,
// up to 256).
const char* WidthText(lua_State* L, int width) {
  if (lua_type(L, width) != LUA_TNUMBER) return nullptr;
  Global(L, kTostring);
  const bool base = lua_rawequal(L, -1, lua_upvalueindex(kUpExtra)) != 0;
  lua_pop(L, 1);
  if (!base) return nullptr;
  lua_pushvalue(L, width);
  lua_rawget(L, lua_upvalueindex(kUpWidths));
  if (lua_type(L, -1) == LUA_TSTRING) return lua_tostring(L, -1);
  lua_pop(L, 1);
  const lua_Number n = lua_tonumber(L, width);
  const char* text = PushWidthText(L, width);
  const lua_Integer count = lua_tointeger(L, lua_upvalueindex(kUpWidthCount));
  if (count < 256 && n == n && n != 0) {
    lua_pushvalue(L, width);
    lua_pushvalue(L, -2);
    lua_rawset(L, lua_upvalueindex(kUpWidths));
    lua_pushinteger(L, count + 1);
    lua_replace(L, lua_upvalueindex(kUpWidthCount));
  }
  return text;
}

// The factory of the name, when it is T's direct entry, pushed with its objects' class table
// above it; its index, or 0 (nothing pushed).
template <class T, T* (*Fn)()>
int Factory(lua_State* L, Name name) {
  Global(L, name);
  if (!CRXGUI_Scrpit_Lua::IsFactory<T, Fn>(L, -1)) {
    lua_pop(L, 1);
    return 0;
  }
  const int factory = lua_gettop(L);
  CRXGUI_Scrpit_Lua::FactoryClass(L, factory)->get_table(L);
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_pop(L, 2);
    return 0;
  }
  return factory;
}

// A method call of the Lua helper's, made as Lua makes it: self.name looked up through Lua's
// indexing and called with self and the count values at the top; no results. (For an object
// of another class than its factory's, which the helpers' factories do not make.)
void Method(lua_State* L, int self, Name name, int count) {
  PushName(L, name);
  lua_gettable(L, self);
  lua_insert(L, -(count + 1));
  lua_pushvalue(L, self);
  lua_insert(L, -(count + 1));
  lua_call(L, count + 1, 0);
}

// Create's arguments as the helper gives them: the picture's path (unless there is none), the
// id, the window.
void PushCreate(lua_State* L, bool bPicture) {
  if (bPicture) lua_pushvalue(L, lua_upvalueindex(kUpPath));
  lua_pushvalue(L, 2);
  Global(L, kHwnd);
}

// The end of every control helper of the generic way: self:SetPos(x, y), dialog:Push(id, self),
// self returned.
int Placed(lua_State* L, int self) {
  lua_pushvalue(L, 3);
  lua_pushvalue(L, 4);
  Method(L, self, kSetPos, 2);
  lua_pushvalue(L, 2);
  lua_pushvalue(L, self);
  Method(L, 1, kPush, 2);
  lua_settop(L, self);
  return 1;
}

// The last argument GUI_ChainPut gives a helper's form: the caller keeps no result, so the
// control needs no instance (a light userdata, which no script can make).
char g_BareKey;
bool IsBare(lua_State* L, int index) {
  return lua_type(L, index) == LUA_TLIGHTUSERDATA && lua_touserdata(L, index) == &g_BareKey;
}
// Stands for the instance of a control made without one (never dereferenced).
object_rep* Bare() { return reinterpret_cast<object_rep*>(&g_BareKey); }

// The count of a control helper's arguments, GUI_ChainPut's last one taken away (*bare).
int Args(lua_State* L, bool* bare) {
  int args = lua_gettop(L);
  *bare = args > 0 && IsBare(L, args);
  if (*bare) lua_settop(L, --args);
  return args;
}

// Where a control helper (dialog, id, x, y, ...) puts its control.
struct Placing {
  WORD id;
  DWORD key, wnd;
  int x, y;
  CRXGUI_Dialog* dialog;
};
// The call's arguments (args of them, want expected) as the direct entries take them, with the
// window and the dialog; false when any is not.
bool Place(lua_State* L, int args, int want, Placing* at) {
  return args == want && Integer(L, 2, &at->id) && Integer(L, 2, &at->key) && Integer(L, 3, &at->x) &&
         Integer(L, 4, &at->y) && GlobalWindow(L, &at->wnd) && (at->dialog = Target(L)) != nullptr;
}

// The end of every control helper: control:SetPos(x, y), dialog:Push(id, control); the
// control's instance (at the top) returned.
int Placed(lua_State* L, const Placing& at, CRXGUI_Control* control, object_rep* rep) {
  control->SetPos(at.x, at.y);
  if (rep == Bare()) {
    const size_t before = at.dialog->m_mapControl.size();
    CRXGUI_Scrpit_Fast::PushMade(*at.dialog, at.key, control);
    // A key taken already keeps its control; this one, which nothing refers to, goes.
    if (at.dialog->m_mapControl.size() == before) RX_DELETE(control);
    return 0;
  }
  CRXGUI_Scrpit_Fast::Push(L, *at.dialog, at.key, control, rep);
  return 1;
}

// Makes the factory's object (the instance pushed); null (nil pushed) for none.
template <class T, T* (*Fn)()>
T* Make(lua_State* L, int factory, object_rep** rep, bool bare) {
  T* p = nullptr;
  if (!bare) {
    Guarded(L, [&] { return p = CRXGUI_Scrpit_Lua::MakeBy<T, Fn>(L, factory, rep), 0; });
    return p;
  }
  *rep = nullptr;
  Guarded(L, [&] {
    p = Fn();
    if (p && typeid(*p) != typeid(T)) luabind::detail::make_instance(L, p);  // the generic way
    return 0;
  });
  if (p && typeid(*p) == typeid(T)) *rep = Bare();
  return p;
}

// GUI_ChainButton and GUI_ChainRadio (dialog, id, x, y): an object of T (whose methods are B's)
// created with the picture, the cell, the place, pushed into the dialog under its id.
template <class T, T* (*Fn)(), class B, Name kMake>
int ChainCell(lua_State* L) {
  bool bare;
  const int args = Args(L, &bare);
  Placing at;
  const char* path;
  int factory;
  if (!Place(L, args, 4, &at) || !(path = Picture(L)) || !(factory = Factory<T, Fn>(L, kMake)) ||
      !Holds(L, factory + 1, kCreate, CreateTextured<B>) || !Holds(L, factory + 1, kSetSub, SetSubOf<B>) ||
      !Holds(L, factory + 1, kSetPos, SetPos))
    return Helper(L, args);
  RECT* cell = static_cast<RECT*>(lua_touserdata(L, lua_upvalueindex(kUpCell)));
  object_rep* rep;
  T* p = Make<T, Fn>(L, factory, &rep, bare);
  if (!p) return Helper(L, args);
  if (!rep) {
    const int self = lua_gettop(L);
    PushCreate(L, true);
    Method(L, self, kCreate, 3);
    lua_pushvalue(L, lua_upvalueindex(kUpExtra));
    lua_pushinteger(L, 1);
    Method(L, self, kSetSub, 2);
    return Placed(L, self);
  }
  return Guarded(L, [&] {
    B* self = p;
    self->Create(path, at.id, at.wnd);
    self->SetSub(cell, 1);
    return Placed(L, at, p, rep);
  });
}

// GUI_ChainIcon (dialog, id, x, y): an image list of 64 x 64 frames drawn at 32 x 32.
int ChainIcon(lua_State* L) {
  typedef CRXGUI_ImageList T;
  bool bare;
  const int args = Args(L, &bare);
  Placing at;
  const char* path;
  int factory;
  if (!Place(L, args, 4, &at) || !(path = Picture(L)) || !(factory = Factory<T, &T::NewImageList>(L, kNewImageList)) ||
      !Holds(L, factory + 1, kCreate, ImageListCreate) || !Holds(L, factory + 1, kSetPos, SetPos))
    return Helper(L, args);
  object_rep* rep;
  T* p = Make<T, &T::NewImageList>(L, factory, &rep, bare);
  if (!p) return Helper(L, args);
  if (!rep) {
    const int self = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(kUpPath));
    for (int n : {64, 64, 32, 32, 0}) lua_pushinteger(L, n);
    PushCreate(L, false);
    Method(L, self, kCreate, 8);
    return Placed(L, self);
  }
  return Guarded(L, [&] {
    p->Create(path, 64, 64, 32, 32, 0, at.id, at.wnd);
    return Placed(L, at, p, rep);
  });
}

// GUI_ChainList (dialog, id, x, y): a list.
int ChainList(lua_State* L) {
  typedef CRXGUI_ListCtrl T;
  bool bare;
  const int args = Args(L, &bare);
  Placing at;
  int factory;
  if (!Place(L, args, 4, &at) || !(factory = Factory<T, &T::NewListCtrl>(L, kNewListCtrl)) ||
      !Holds(L, factory + 1, kCreate, CreateById<T>) || !Holds(L, factory + 1, kSetPos, SetPos))
    return Helper(L, args);
  object_rep* rep;
  T* p = Make<T, &T::NewListCtrl>(L, factory, &rep, bare);
  if (!p) return Helper(L, args);
  if (!rep) {
    const int self = lua_gettop(L);
    PushCreate(L, false);
    Method(L, self, kCreate, 2);
    return Placed(L, self);
  }
  return Guarded(L, [&] {
    p->Create(at.id, at.wnd);
    return Placed(L, at, p, rep);
  });
}

// The font (g_Font, a string) pushed; null (nothing pushed) for any other g_Font.
const char* Font(lua_State* L) {
  if (Global(L, kFont) == LUA_TSTRING) return lua_tostring(L, -1);
  lua_pop(L, 1);
  return nullptr;
}

// The generic way's SetDefault (g_Font, 12, "FFFFFFFF", the width's text at the index).
void GenericDefault(lua_State* L, int self, int font, int text) {
  lua_pushvalue(L, font);
  lua_pushinteger(L, 12);
  lua_pushliteral(L, "FFFFFFFF");
  lua_pushvalue(L, text);
  Method(L, self, kSetDefault, 4);
}

// GUI_BoxText (dialog, id, x, y, width): a rich text of the dialogs' font and the width.
int BoxText(lua_State* L) {
  typedef CRXGUI_Cooking T;
  bool bare;
  const int args = Args(L, &bare);
  Placing at;
  const char *font, *width;
  int factory;
  if (!Place(L, args, 5, &at) || !(font = Font(L))) return Helper(L, args);
  if (!(width = WidthText(L, 5)) || !(factory = Factory<T, &T::NewCooking>(L, kNewCooking)) ||
      !Holds(L, factory + 1, kCreate, CookingCreate) || !Holds(L, factory + 1, kSetDefault, SetDefault) ||
      !Holds(L, factory + 1, kSetPos, SetPos))
    return Helper(L, args);
  object_rep* rep;
  T* p = Make<T, &T::NewCooking>(L, factory, &rep, bare);
  if (!p) return Helper(L, args);
  if (!rep) {
    const int self = lua_gettop(L);
    PushCreate(L, false);
    Method(L, self, kCreate, 2);
    GenericDefault(L, self, args + 1, args + 2);
    return Placed(L, self);
  }
  return Guarded(L, [&] {
    p->Create(at.id, at.wnd);
    p->SetDefault(font, 12, "FFFFFFFF", width);
    return Placed(L, at, p, rep);
  });
}

// GUI_BoxEdit (dialog, id, x, y, width, style, limit): an edit of the dialogs' font, the width,
// the style and the limit, clipped to the width and 16 pixels.
int BoxEdit(lua_State* L) {
  typedef CRXGUI_Edit T;
  bool bare;
  const int args = Args(L, &bare);
  Placing at;
  const char *font, *width;
  CRXGUI_Edit::STYLE style;
  DWORD limit, clip;
  int factory;
  if (!Place(L, args, 7, &at) || !Enum(L, 6, &style) || !Integer(L, 7, &limit) || !Integer(L, 5, &clip) ||
      !(font = Font(L)))
    return Helper(L, args);
  if (!(width = WidthText(L, 5)) || !(factory = Factory<T, &T::NewEdit>(L, kNewEdit)) ||
      !Holds(L, factory + 1, kCreate, CookingCreate) || !Holds(L, factory + 1, kSetDefault, SetDefault) ||
      !Holds(L, factory + 1, kSetStyle, SetStyle) || !Holds(L, factory + 1, kSetLimit, SetLimit) ||
      !Holds(L, factory + 1, kSetClip, SetClip) || !Holds(L, factory + 1, kSetPos, SetPos))
    return Helper(L, args);
  object_rep* rep;
  T* p = Make<T, &T::NewEdit>(L, factory, &rep, bare);
  if (!p) return Helper(L, args);
  if (!rep) {
    const int self = lua_gettop(L);
    PushCreate(L, false);
    Method(L, self, kCreate, 2);
    GenericDefault(L, self, args + 1, args + 2);
    lua_pushvalue(L, 6);
    lua_pushinteger(L, 1);
    Method(L, self, kSetStyle, 2);
    lua_pushvalue(L, 7);
    lua_pushinteger(L, 1);
    Method(L, self, kSetLimit, 2);
    lua_pushinteger(L, 0);
    lua_pushinteger(L, 0);
    lua_pushvalue(L, 5);
    lua_pushinteger(L, 16);
    Method(L, self, kSetClip, 4);
    return Placed(L, self);
  }
  return Guarded(L, [&] {
    p->Create(at.id, at.wnd);
    p->SetDefault(font, 12, "FFFFFFFF", width);
    p->SetStyle(style, 1);
    p->SetLimit(limit, 1);
    p->SetClip(0, 0, clip, 16);
    return Placed(L, at, p, rep);
  });
}

// A cell's last pixel as the helpers' SizedCell stores it: size - 1 through the field's setter.
// A whole size well inside the exact range converts to size - 1 whichever way Lua rounds.
LONG Last(lua_State* L, int size) {
  const lua_Number n = lua_tonumber(L, size);
  if (n == std::floor(n) && std::fabs(n) < 4503599627370496.0)
    return static_cast<LONG>(static_cast<lua_Integer>(n - 1));
  lua_pushnumber(L, n - 1);
  const LONG last = static_cast<LONG>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  return last;
}

// GUI_ChainDialog (dialog, id, x, y, width, height, lock): the dialog created with the box
// picture, its cell of the size, its place, its anchor, draggable; the dialog returned.
int ChainDialog(lua_State* L) {
  const int args = lua_gettop(L);
  WORD id;
  int x, y;
  CRXGUI_Dialog::LOCK lock;
  DWORD wnd;
  const char* path;
  CRXGUI_Dialog* dialog;
  if (args != 7 || !Integer(L, 2, &id) || !Integer(L, 3, &x) || !Integer(L, 4, &y) ||
      lua_type(L, 5) != LUA_TNUMBER || lua_type(L, 6) != LUA_TNUMBER || !Enum(L, 7, &lock) ||
      !GlobalWindow(L, &wnd) || !(path = Picture(L)) || !(dialog = DialogAt1(L)))
    return Helper(L, args);
  const int members = Members(L, 1);
  if (!members || !Holds(L, members, kCreate, CreateTextured<CRXGUI_Dialog>) ||
      !Holds(L, members, kSetOneSub, SetOneSub) || !Holds(L, members, kSetPos, SetPos) ||
      !Holds(L, members, kSetLock, SetLock) || !Holds(L, members, kDraged, Draged))
    return Helper(L, args);
  RECT cell{0, 0, Last(L, 5), Last(L, 6)};
  return Guarded(L, [&] {
    dialog->Create(path, id, wnd);
    dialog->SetOneSub(0, &cell);
    static_cast<CRXGUI_Control*>(dialog)->SetPos(x, y);
    dialog->SetLock(lock);
    dialog->Draged(1);
    lua_settop(L, 1);
    return 1;
  });
}

// GUI_ChainPut (kind, dialog, id, x, y, ...): the helper the kind names (extra: kind -> name),
// looked up in the environment, called with the other arguments, no result. A helper that is
// one of the forms above is told that its result is not kept, so that a control made by the
// form itself gets no instance; any other callable global is called as Lua calls it, and
// anything else (an unknown kind, a global the environment lacks or that is no function) goes
// to the Lua GUI_ChainPut.
bool IsControlForm(lua_CFunction fn);
int ChainPut(lua_State* L) {
  const int args = lua_gettop(L);
  if (args < 1 || lua_type(L, 1) != LUA_TSTRING) return Helper(L, args);
  lua_pushvalue(L, 1);
  lua_rawget(L, lua_upvalueindex(kUpExtra));
  if (lua_type(L, -1) != LUA_TSTRING) return Helper(L, args);
  lua_rawget(L, lua_upvalueindex(kUpEnv));
  if (lua_type(L, -1) != LUA_TFUNCTION) return Helper(L, args);
  lua_replace(L, 1);
  const bool form = IsControlForm(lua_tocfunction(L, 1));
  if (form) lua_pushlightuserdata(L, &g_BareKey);
  lua_call(L, form ? args : args - 1, 0);
  return 0;
}

// The host's forms, by the helper's name: the picture its paths end in, and what Global.lua
// gives beside the helper (1: the helper's cell, 2: the base library's tostring, 3: the kinds'
// helpers).
struct Form {
  const char* pszName;
  lua_CFunction pfnForm;
  const char* pszPicture;
  int nExtra;
};
const Form kForms[] = {
    {"GUI_ChainDialog", ChainDialog, "box.png", 0},
    {"GUI_ChainButton", ChainCell<CRXGUI_Button, &CRXGUI_Button::NewButton, CRXGUI_Button, kNewButton>, "button.png", 1},
    {"GUI_ChainRadio", ChainCell<CRXGUI_RadioButton, &CRXGUI_RadioButton::NewRadioButton, CRXGUI_CheckBox, kNewRadioButton>,
     "tab.png", 1},
    {"GUI_ChainIcon", ChainIcon, "slot.png", 0},
    {"GUI_ChainList", ChainList, nullptr, 0},
    {"GUI_BoxText", BoxText, nullptr, 2},
    {"GUI_BoxEdit", BoxEdit, nullptr, 2},
    {"GUI_ChainPut", ChainPut, nullptr, 3},
};

bool IsBoxControlForm(lua_CFunction fn);
bool IsControlForm(lua_CFunction fn) {
  if (fn == nullptr || fn == ChainDialog || fn == ChainPut) return false;
  if (IsBoxControlForm(fn)) return true;
  for (const Form& form : kForms)
    if (form.pfnForm == fn) return true;
  return false;
}

// ---- a generated dialog's control list in one call ----
//
// GUI_ChainPuts (dialog, list): what the Lua helper does (GUI_ChainPut with the values of each
// line of the list's text in turn: "b 1 8 24"), done here while GUI_ChainPut is the host's form
// above and the helper each entry's kind names is one of the control forms above with the same
// environment. The forms' checks that do not depend on the entry are made once per call: the
// window and the dialog, and for each kind its picture's path, its factory and class's methods,
// the font and tostring. The entries read here are those whose values are plain decimal
// integers of up to nine digits (which the helper's tonumber reads as those numbers and tostring
// writes back as the same digits), as many as the kind's form takes. No Lua code runs while the
// controls are made, so what was checked holds to the list's end. At the first entry that fails
// a check, before anything of it is made, the Lua helper is called to put the list from that
// entry on (the whole list when that is the first), so that its look-ups, conversions and errors
// stay its own. The controls are made as GUI_ChainPut has the forms make them: without Lua
// instances.

// What the list's form found of a kind in this call.
struct ListKind {
  const char* pKind;      // the kind's text in the list, and its length
  size_t nKind;
  lua_CFunction pfnForm;  // the control form its helper is
  int nForm;              // the form's stack index (its upvalues hold the path and the cell)
  int nWant;              // the values the form takes beside the dialog
  const char* pszPath;    // its picture's path (held by the form), or null
  const RECT* pCell;      // its cell (buttons and radio tabs)
  const char* pszFont;    // g_Font (texts and edits), anchored on the stack
};
constexpr int kListKinds = 8;  // kinds told apart in one call; an entry of a ninth goes to Lua

const lua_CFunction kButtonForm = ChainCell<CRXGUI_Button, &CRXGUI_Button::NewButton, CRXGUI_Button, kNewButton>;
const lua_CFunction kRadioForm =
    ChainCell<CRXGUI_RadioButton, &CRXGUI_RadioButton::NewRadioButton, CRXGUI_CheckBox, kNewRadioButton>;

// The form's path of its picture as its Picture makes it (kept in the form's upvalues, made again
// when g_GUIRes is another string); null for any other g_GUIRes. Nothing is left on the stack:
// the text lives in the form's upvalue.
const char* PathOf(lua_State* L, int form) {
  if (Global(L, kGUIRes) != LUA_TSTRING) {
    lua_pop(L, 1);
    return nullptr;
  }
  lua_getupvalue(L, form, kUpRes);
  const bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 1);
  if (!same) {
    lua_pushvalue(L, -1);
    lua_getupvalue(L, form, kUpPicture);
    lua_concat(L, 2);
    lua_setupvalue(L, form, kUpPath);
    lua_setupvalue(L, form, kUpRes);
  } else {
    lua_pop(L, 1);
  }
  lua_getupvalue(L, form, kUpPath);
  const char* path = lua_tostring(L, -1);
  lua_pop(L, 1);
  return path;
}

// Whether the factory of the name is T's direct entry and its class's methods of the names are
// the direct entries given, as the form checks them. Nothing is left on the stack.
template <class T, T* (*Fn)()>
bool Methods(lua_State* L, Name factoryName, std::initializer_list<HELD> methods) {
  const int factory = Factory<T, Fn>(L, factoryName);
  if (!factory) return false;
  const bool held = HoldsAll(L, factory + 1, methods);
  lua_settop(L, factory - 1);
  return held;
}

// The kind (its text) resolved as the host's GUI_ChainPut resolves it (kinds[kind], then the
// environment's global of that name, both raw), with the checks its form makes once per call.
// True with *k filled and its values anchored on the stack; false (the stack to be reset) when
// the kind's entries go to the Lua helper.
bool ResolveKind(lua_State* L, int kinds, const char* kind, size_t length, ListKind* k) {
  lua_pushlstring(L, kind, length);
  lua_rawget(L, kinds);
  if (lua_type(L, -1) != LUA_TSTRING) return false;
  lua_rawget(L, lua_upvalueindex(kUpEnv));
  const lua_CFunction fn = lua_tocfunction(L, -1);
  if (!IsControlForm(fn)) return false;
  k->pKind = kind;
  k->nKind = length;
  k->pfnForm = fn;
  k->nForm = lua_gettop(L);
  k->pszPath = nullptr;
  k->pCell = nullptr;
  k->pszFont = nullptr;
  lua_getupvalue(L, k->nForm, kUpEnv);
  const bool env = lua_rawequal(L, -1, lua_upvalueindex(kUpEnv)) != 0;
  lua_pop(L, 1);
  if (!env) return false;
  if (fn == kButtonForm || fn == kRadioForm) {
    k->nWant = 3;
    lua_getupvalue(L, k->nForm, kUpCell);
    k->pCell = static_cast<const RECT*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (!(k->pszPath = PathOf(L, k->nForm))) return false;
    if (fn == kButtonForm)
      return Methods<CRXGUI_Button, &CRXGUI_Button::NewButton>(
          L, kNewButton,
          {{kCreate, CreateTextured<CRXGUI_Button>}, {kSetSub, SetSubOf<CRXGUI_Button>}, {kSetPos, SetPos}});
    return Methods<CRXGUI_RadioButton, &CRXGUI_RadioButton::NewRadioButton>(
        L, kNewRadioButton,
        {{kCreate, CreateTextured<CRXGUI_CheckBox>}, {kSetSub, SetSubOf<CRXGUI_CheckBox>}, {kSetPos, SetPos}});
  }
  if (fn == ChainIcon) {
    k->nWant = 3;
    if (!(k->pszPath = PathOf(L, k->nForm))) return false;
    return Methods<CRXGUI_ImageList, &CRXGUI_ImageList::NewImageList>(
        L, kNewImageList, {{kCreate, ImageListCreate}, {kSetPos, SetPos}});
  }
  if (fn == ChainList) {
    k->nWant = 3;
    return Methods<CRXGUI_ListCtrl, &CRXGUI_ListCtrl::NewListCtrl>(
        L, kNewListCtrl, {{kCreate, CreateById<CRXGUI_ListCtrl>}, {kSetPos, SetPos}});
  }
  // The texts and the edits: the font and tostring (the form's width texts are tostring's),
  // then the factory.
  k->nWant = fn == BoxText ? 4 : 6;
  if (!(k->pszFont = Font(L))) return false;  // the font stays, anchored
  Global(L, kTostring);
  lua_getupvalue(L, k->nForm, kUpExtra);
  const bool base = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  if (!base) return false;
  if (fn == BoxText)
    return Methods<CRXGUI_Cooking, &CRXGUI_Cooking::NewCooking>(
        L, kNewCooking, {{kCreate, CookingCreate}, {kSetDefault, SetDefault}, {kSetPos, SetPos}});
  return Methods<CRXGUI_Edit, &CRXGUI_Edit::NewEdit>(
      L, kNewEdit,
      {{kCreate, CookingCreate}, {kSetDefault, SetDefault}, {kSetStyle, SetStyle}, {kSetLimit, SetLimit},
       {kSetClip, SetClip}, {kSetPos, SetPos}});
}

// One line of the list's text, as read here: the kind (letters) and up to six values (plain
// decimal integers), apart by blanks. kNone: no values (no entry); kOther: anything else.
struct ListLine {
  enum { kEntry, kNone, kOther } eRead;
  const char* pKind;
  size_t nKind;
  int nValues;
  long long values[6];
  const char* pValue[6];  // each value's text, and its length (a width's text is its digits)
  size_t nValue[6];
};

// The classes of the text's bytes: the blanks Lua's %s takes between values (a line ends at \n),
// digits, letters, the minus; NUL marks the text's end (Lua ends every string with one) when it
// is there, any other byte elsewhere.
enum : unsigned char { kByteOther, kByteBlank, kByteDigit, kByteLetter, kByteMinus, kByteLineEnd, kByteNul };
struct ByteClasses {
  unsigned char c[256];
  constexpr ByteClasses() : c() {
    for (int i = '0'; i <= '9'; ++i) c[i] = kByteDigit;
    for (int i = 'a'; i <= 'z'; ++i) c[i] = kByteLetter;
    for (int i = 'A'; i <= 'Z'; ++i) c[i] = kByteLetter;
    for (char b : {' ', '\t', '\r', '\v', '\f'}) c[static_cast<unsigned char>(b)] = kByteBlank;
    c[static_cast<unsigned char>('-')] = kByteMinus;
    c[static_cast<unsigned char>('\n')] = kByteLineEnd;
    c[0] = kByteNul;
  }
};
constexpr ByteClasses kBytes;

// Reads the line at p (end: the text's end, at its NUL) into *line; the start of the next line.
const char* ReadLine(const char* p, const char* end, ListLine* line) {
  auto* q = reinterpret_cast<const unsigned char*>(p);
  const auto* e = reinterpret_cast<const unsigned char*>(end);
  // Whether the byte's class ends a value: a blank, the line's end or the text's.
  auto ends = [&](unsigned char c) { return c == kByteBlank || c == kByteLineEnd || (c == kByteNul && q == e); };
  line->nValues = 0;
  line->pKind = nullptr;
  line->nKind = 0;
  line->eRead = ListLine::kNone;
  for (;;) {
    unsigned char c;
    while ((c = kBytes.c[*q]) == kByteBlank) ++q;
    if (c == kByteLineEnd || (c == kByteNul && q == e)) break;
    const unsigned char* token = q;
    if (!line->pKind) {
      // A kind of letters only, which tonumber does not read as a number.
      while (kBytes.c[*q] == kByteLetter) ++q;
      if (q == token || !ends(kBytes.c[*q])) goto other;
      line->pKind = reinterpret_cast<const char*>(token);
      line->nKind = static_cast<size_t>(q - token);
      line->eRead = ListLine::kEntry;
      continue;
    }
    // 0, or an optional minus, a digit 1-9 and up to eight more digits.
    if (line->nValues == 6) goto other;
    const bool negative = c == kByteMinus;
    if (negative) ++q;
    if (kBytes.c[*q] != kByteDigit) goto other;
    long long value = 0;
    if (*q == '0') {
      if (negative) goto other;
      ++q;
    } else {
      int digits = 0;
      do {
        value = value * 10 + (*q++ - '0');
        if (++digits > 9) goto other;
      } while (kBytes.c[*q] == kByteDigit);
    }
    if (!ends(kBytes.c[*q])) goto other;
    line->pValue[line->nValues] = reinterpret_cast<const char*>(token);
    line->nValue[line->nValues] = static_cast<size_t>(q - token);
    line->values[line->nValues++] = negative ? -value : value;
  }
  return q < e ? reinterpret_cast<const char*>(q + 1) : end;
other:
  line->eRead = ListLine::kOther;
  const void* next = std::memchr(q, '\n', static_cast<size_t>(e - q));
  return next ? static_cast<const char*>(next) + 1 : end;
}

// A value as the form's Integer converts the number (lua_tointeger, then the cast).
template <class T>
T IntegerOf(long long value) {
  return static_cast<T>(static_cast<lua_Integer>(value));
}

// A value as the form's Enum converts the number; false for one the type cannot hold.
template <class E>
bool EnumOf(long long value, E* out) {
  typedef typename std::underlying_type<E>::type U;
  const lua_Number n = static_cast<lua_Number>(value);
  if (!(n > static_cast<lua_Number>(std::numeric_limits<U>::min()) - 1.0 &&
        n < static_cast<lua_Number>(std::numeric_limits<U>::max()) + 1.0))
    return false;
  *out = static_cast<E>(static_cast<U>(n));
  return true;
}

// One entry's control of exactly T by the factory's function, set up, placed and pushed into
// the dialog: 1; 0 (nothing made) when the factory gives no object of T itself (one of another
// class is freed unseen: the Lua helper then makes its own). An exception raises the error
// luabind would raise, the control freed unless the dialog holds it.
template <class T, T* (*Fn)(), class F>
int PutControl(lua_State* L, CRXGUI_Dialog* dialog, DWORD key, int x, int y, F&& setUp) {
  char message[512];
  T* p = nullptr;
  bool held = false;
  try {
    p = Fn();
    if (p == nullptr) return 0;
    if (typeid(*p) != typeid(T)) {
      RX_DELETE(p);
      return 0;
    }
    setUp(p);
    static_cast<CRXGUI_Control*>(p)->SetPos(x, y);
    const size_t before = dialog->m_mapControl.size();
    CRXGUI_Scrpit_Fast::PushMade(*dialog, key, p);
    held = dialog->m_mapControl.size() != before;
    // A key taken already keeps its control; the one made here, which nothing refers to, goes.
    if (!held) RX_DELETE(p);
    return 1;
  } catch (const std::exception& e) {
    std::snprintf(message, sizeof(message), "%s", e.what());
  } catch (...) {
    std::snprintf(message, sizeof(message), "%s", "c++ exception");
  }
  if (p && !held) RX_DELETE(p);
  lua_pushstring(L, message);
  return lua_error(L);
}

// The entry's control put as the kind's form puts it; 0 when the entry goes to the Lua helper.
int PutEntry(lua_State* L, CRXGUI_Dialog* dialog, DWORD wnd, const ListKind& k, const ListLine& line) {
  if (line.nValues != k.nWant) return 0;
  const long long* v = line.values;
  const WORD id = IntegerOf<WORD>(v[0]);
  const DWORD key = IntegerOf<DWORD>(v[0]);
  const int x = IntegerOf<int>(v[1]), y = IntegerOf<int>(v[2]);
  const lua_CFunction fn = k.pfnForm;
  const char* path = k.pszPath;
  RECT* cell = const_cast<RECT*>(k.pCell);
  if (fn == kButtonForm)
    return PutControl<CRXGUI_Button, &CRXGUI_Button::NewButton>(L, dialog, key, x, y, [&](CRXGUI_Button* p) {
      p->Create(path, id, wnd);
      p->SetSub(cell, 1);
    });
  if (fn == kRadioForm)
    return PutControl<CRXGUI_RadioButton, &CRXGUI_RadioButton::NewRadioButton>(
        L, dialog, key, x, y, [&](CRXGUI_RadioButton* p) {
          CRXGUI_CheckBox* self = p;
          self->Create(path, id, wnd);
          self->SetSub(cell, 1);
        });
  if (fn == ChainIcon)
    return PutControl<CRXGUI_ImageList, &CRXGUI_ImageList::NewImageList>(
        L, dialog, key, x, y, [&](CRXGUI_ImageList* p) { p->Create(path, 64, 64, 32, 32, 0, id, wnd); });
  if (fn == ChainList)
    return PutControl<CRXGUI_ListCtrl, &CRXGUI_ListCtrl::NewListCtrl>(
        L, dialog, key, x, y, [&](CRXGUI_ListCtrl* p) { p->Create(id, wnd); });
  // The width's text as the helpers' WidthText gives the number: a whole width from 0 in
  // hexadecimal, a negative one as tostring writes it (its digits).
  char width[24];
  std::memcpy(width, line.pValue[3], line.nValue[3]);
  width[line.nValue[3]] = '\0';
  if (width[0] != '-') {
    const unsigned long long n = std::strtoull(width, nullptr, 10);
    std::snprintf(width, sizeof width, "%llX", n);
  }
  const char* font = k.pszFont;
  if (fn == BoxText)
    return PutControl<CRXGUI_Cooking, &CRXGUI_Cooking::NewCooking>(L, dialog, key, x, y, [&](CRXGUI_Cooking* p) {
      p->Create(id, wnd);
      p->SetDefault(font, 12, "FFFFFFFF", width);
    });
  CRXGUI_Edit::STYLE style;
  if (!EnumOf(v[4], &style)) return 0;
  const DWORD limit = IntegerOf<DWORD>(v[5]), clip = IntegerOf<DWORD>(v[3]);
  return PutControl<CRXGUI_Edit, &CRXGUI_Edit::NewEdit>(L, dialog, key, x, y, [&](CRXGUI_Edit* p) {
    p->Create(id, wnd);
    p->SetDefault(font, 12, "FFFFFFFF", width);
    p->SetStyle(style, 1);
    p->SetLimit(limit, 1);
    p->SetClip(0, 0, clip, 16);
  });
}

// The Lua helper with the list from the entry first on.
int ListFrom(lua_State* L, int first) {
  lua_settop(L, 2);
  if (first <= 1) return Helper(L, 2);
  lua_pushinteger(L, first);
  return Helper(L, 3);
}

// The list's entries put into the dialog, each line given by next (false at the list's end; a
// line without values is skipped), its kinds resolved through GUI_ChainPut's kinds (the table
// at the index kinds): 0 when every entry is put, else the entry at which the Lua helper is to go
// on (nothing of that entry made). The kinds' values stay anchored above.
template <class Next>
int PutLines(lua_State* L, CRXGUI_Dialog* dialog, DWORD wnd, int kinds, Next&& next) {
  ListKind known[kListKinds];
  int count = 0;
  int entry = 0;
  const ListLine* got;
  while ((got = next()) != nullptr) {
    const ListLine& line = *got;
    if (line.eRead == ListLine::kNone) continue;
    ++entry;
    if (line.eRead != ListLine::kEntry) return entry;
    const ListKind* k = nullptr;
    for (int n = 0; n < count && !k; ++n)
      if (known[n].nKind == line.nKind && known[n].pKind[0] == line.pKind[0] &&
          std::memcmp(known[n].pKind, line.pKind, line.nKind) == 0)
        k = &known[n];
    if (!k) {
      if (count == kListKinds || !ResolveKind(L, kinds, line.pKind, line.nKind, &known[count])) return entry;
      k = &known[count++];
    }
    if (!PutEntry(L, dialog, wnd, *k, line)) return entry;
  }
  return 0;
}

// The lines of a list's text as the list's form reads them, read once (see ReadLines).
struct ReadList {
  const ListLine* pLines;
  size_t nLines;
};

// PutLines of the list's text at the index, read as it goes, or of its lines read already.
int PutList(lua_State* L, CRXGUI_Dialog* dialog, DWORD wnd, int list, int kinds, const ReadList* read = nullptr) {
  if (read) {
    size_t n = 0;
    return PutLines(L, dialog, wnd, kinds, [&]() { return n < read->nLines ? &read->pLines[n++] : nullptr; });
  }
  size_t size;
  const char* p = lua_tolstring(L, list, &size);
  const char* const end = p + size;
  ListLine line;
  return PutLines(L, dialog, wnd, kinds, [&]() -> const ListLine* {
    if (p >= end) return nullptr;
    p = ReadLine(p, end, &line);
    return &line;
  });
}

// The global GUI_ChainPut pushed when it is the host's form of the environment, with its kinds
// above it: the kinds' index, or 0 (nothing left pushed). The form found is kept in the upvalue
// kept, where the same closure found again needs no other check (its upvalues do not change).
int PushChainPut(lua_State* L, int kept) {
  Global(L, kChainPutName);
  const int put = lua_gettop(L);
  if (lua_rawequal(L, put, lua_upvalueindex(kept))) {
    lua_getupvalue(L, put, kUpExtra);
    return put + 1;
  }
  if (lua_tocfunction(L, put) != ChainPut) {
    lua_pop(L, 1);
    return 0;
  }
  lua_getupvalue(L, put, kUpEnv);
  const bool env = lua_rawequal(L, -1, lua_upvalueindex(kUpEnv)) != 0;
  lua_pop(L, 1);
  lua_getupvalue(L, put, kUpExtra);
  if (!env || lua_type(L, -1) != LUA_TTABLE) {
    lua_pop(L, 2);
    return 0;
  }
  lua_pushvalue(L, put);
  lua_replace(L, lua_upvalueindex(kept));
  return put + 1;
}

int ChainPuts(lua_State* L) {
  const int args = lua_gettop(L);
  if (args != 2 || lua_type(L, 2) != LUA_TSTRING || !lua_checkstack(L, 16 + 2 * kListKinds)) return Helper(L, args);
  // GUI_ChainPut is the host's form of the same environment: its kinds at 3.
  if (!PushChainPut(L, kUpKeptA)) return ListFrom(L, 1);
  lua_replace(L, 3);
  DWORD wnd;
  CRXGUI_Dialog* dialog;
  if (!GlobalWindow(L, &wnd) || !(dialog = Target(L))) return ListFrom(L, 1);
  const int entry = PutList(L, dialog, wnd, 2, 3);
  return entry ? ListFrom(L, entry) : 0;
}

// ---- a generated main function's window in one call ----
//
// GUI_ChainWindow (dialog, id, x, y, width, height, lock, shown, list): what the Lua helper does
// (GUI_ChainDialog, GUI_ChainPuts of the list, the dialog's Show, the dialog returned), done here
// while GUI_ChainDialog and GUI_ChainPuts are the host's forms above of the same environment, and
// GUI_ChainPut too. The checks that GUI_ChainDialog's form and the list's form make of the window
// and the dialog (with its Push and Show) are made once, before anything is made; any call they
// do not pass goes to the Lua helper with its arguments as they came. The list is put as the
// list's form puts it; at an entry it cannot put, the list's Lua helper (the list's form's own)
// goes on from that entry, and the dialog is then shown as Lua calls its Show, since Lua code ran.

// The global of the name pushed when it is the host's form of the function in the environment;
// its index, or 0 (nothing pushed). The form found is kept in the upvalue kept, as PushChainPut
// keeps its own.
int PushOwnForm(lua_State* L, Name name, lua_CFunction form, int kept) {
  Global(L, name);
  if (lua_rawequal(L, -1, lua_upvalueindex(kept))) return lua_gettop(L);
  if (lua_tocfunction(L, -1) == form) {
    lua_getupvalue(L, -1, kUpEnv);
    const bool env = lua_rawequal(L, -1, lua_upvalueindex(kUpEnv)) != 0;
    lua_pop(L, 1);
    if (env) {
      lua_pushvalue(L, -1);
      lua_replace(L, lua_upvalueindex(kept));
      return lua_gettop(L);
    }
  }
  lua_pop(L, 1);
  return 0;
}

// A window whose dialog the window's form makes itself, for a caller that keeps no Lua value of
// it: the maker of the dialog's class and its class table (on the stack, above the nine
// arguments, the first of which is nil); the dialog made, or refused (nothing made) when the
// form's checks do not pass.
struct Unmade {
  const CRXGUI_Scrpit_Lua::Maker* pMaker;
  int nTable;
  bool bRefused;
  CRXGUI_Dialog* pMade;
};

// What ChainWindow does, its Lua helper at the index helper (one that settop keeps: an upvalue),
// the list's lines read already when read is given, the dialog made here when unmade is given.
int Window(lua_State* L, int helper, const ReadList* read, Unmade* unmade = nullptr) {
  const int args = unmade ? 9 : lua_gettop(L);
  auto refuse = [&] {
    if (!unmade) return CallAt(L, helper, args);
    unmade->bRefused = true;
    return 0;
  };
  WORD id;
  int x, y, shown;
  CRXGUI_Dialog::LOCK lock;
  DWORD wnd;
  const char* path;
  CRXGUI_Dialog* dialog = nullptr;
  if (args != 9 || !Integer(L, 2, &id) || !Integer(L, 3, &x) || !Integer(L, 4, &y) ||
      lua_type(L, 5) != LUA_TNUMBER || lua_type(L, 6) != LUA_TNUMBER || !Enum(L, 7, &lock) ||
      !Integer(L, 8, &shown) || lua_type(L, 9) != LUA_TSTRING || !lua_checkstack(L, 24 + 2 * kListKinds))
    return refuse();
  int puts = 0, kinds = 0;
  // The dialog is a new instance at each call: it is converted here, not kept as the last one.
  if (!PushOwnForm(L, kChainDialogName, ChainDialog, kUpKeptA) ||
      !(puts = PushOwnForm(L, kChainPutsName, ChainPuts, kUpKeptB)) || !(kinds = PushChainPut(L, kUpKeptC)) ||
      !GlobalWindow(L, &wnd) || !(path = Picture(L)) || !(unmade || (dialog = Object<CRXGUI_Dialog>(L, 1))))
    return refuse();
  // A fresh instance finds its keys in its class's table (see Members).
  const int members = unmade ? unmade->nTable : Members(L, 1);
  if (!members || !HoldsAll(L, members,
                            {{kCreate, CreateTextured<CRXGUI_Dialog>},
                             {kSetOneSub, SetOneSub},
                             {kSetPos, SetPos},
                             {kSetLock, SetLock},
                             {kDraged, Draged},
                             {kPush, ::Push},
                             {kShow, Show}}))
    return refuse();
  if (unmade) {
    Guarded(L, [&] { return dialog = unmade->pMaker->pfnMake(), 0; });
    if (!dialog) return refuse();
    if (typeid(*dialog) != *unmade->pMaker->pType) {
      // An object of another class: its own instance, and the form's checks of it.
      Guarded(L, [&] { return unmade->pMaker->pfnPush(L, dialog), 0; });
      lua_replace(L, 1);
      lua_settop(L, 9);
      return Window(L, helper, read);
    }
  }
  RECT cell{0, 0, Last(L, 5), Last(L, 6)};
  Guarded(L, [&] {
    dialog->Create(path, id, wnd);
    dialog->SetOneSub(0, &cell);
    static_cast<CRXGUI_Control*>(dialog)->SetPos(x, y);
    dialog->SetLock(lock);
    dialog->Draged(1);
    return 0;
  });
  const int entry = PutList(L, dialog, wnd, 9, kinds, read);
  if (entry == 0) {
    // No Lua code ran since the checks: the dialog's Show is still the direct entry.
    Guarded(L, [&] { return static_cast<CRXGUI_Control*>(dialog)->Show(shown), 0; });
  } else {
    if (unmade) {
      // Lua code is to see the dialog: the instance its factory or constructor gives it.
      Guarded(L, [&] { return unmade->pMaker->pfnPush(L, dialog), 0; });
      lua_replace(L, 1);
    }
    lua_settop(L, puts);
    lua_getupvalue(L, puts, kUpHelper);
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 9);
    if (entry > 1) lua_pushinteger(L, entry);
    lua_call(L, entry > 1 ? 3 : 2, 0);
    lua_pushvalue(L, 8);
    Method(L, 1, kShow, 1);
  }
  lua_settop(L, 1);
  if (unmade) {
    unmade->pMade = dialog;
    return 0;
  }
  return 1;
}

int ChainWindow(lua_State* L) { return Window(L, lua_upvalueindex(kUpHelper), nullptr); }

// The host's forms of whole lists, beside the forms above.
const Form kListForms[] = {
    {"GUI_ChainPuts", ChainPuts, nullptr, 0},
    {"GUI_ChainWindow", ChainWindow, "box.png", 0},
};

// The registry's key of the helpers' shared table of the last dialog.
char g_LastKey;

// ---- the boxes' helpers of Global.lua in one call ----
//
// The host's forms of GUI_BoxButton and of the parts of GUI_EmptyBox and GUI_Box that follow
// their factory's call (Global.lua's EmptyBoxOf and BoxOf), which the modal and login chains'
// scripts build their boxes with. The same rule as the forms above: every value the Lua helper
// would reach is checked before anything is made, and any call that is not the one the helper
// expects goes to the helper with its arguments as they came.

// The value of the helper's arithmetic as a direct entry converts it: the number through
// lua_tointeger.
lua_Integer Converted(lua_State* L, lua_Number n) {
  lua_pushnumber(L, n);
  const lua_Integer value = lua_tointeger(L, -1);
  lua_pop(L, 1);
  return value;
}

// `value or 0` as Show takes it: nil and false are 0, a number converted; false for anything
// else.
bool OrZero(lua_State* L, int index, int* out) {
  if (lua_isnoneornil(L, index) || (lua_type(L, index) == LUA_TBOOLEAN && !lua_toboolean(L, index))) {
    *out = 0;
    return true;
  }
  return Integer(L, index, out);
}

// Whether the dialog at 1 finds the direct entries of a box's frame (and of Push and Show when
// bControls) where the instances' metatables find its methods.
bool BoxMembers(lua_State* L, bool bControls) {
  const int members = Members(L, 1);
  if (!members) return false;
  const bool held = Holds(L, members, kCreate, CreateTextured<CRXGUI_Dialog>) &&
                    Holds(L, members, kSetOneSub, SetOneSub) && Holds(L, members, kSetPos, SetPos) &&
                    Holds(L, members, kSetLock, SetLock) && Holds(L, members, kDraged, Draged) &&
                    (!bControls || (Holds(L, members, kPush, ::Push) && Holds(L, members, kShow, ::Show)));
  lua_pop(L, 1);
  return held;
}

// The frame both boxes share: the box picture, the cell of width x height, the place that
// centres it on the 800 x 600 layout, the centre anchor (6), draggable.
struct BoxFrame {
  const char* path;
  WORD id;
  DWORD wnd;
  RECT cell;
  int x, y;
};
// The frame's values of the call (dialog, id, width, height, ...), with the window and the
// picture; false when any is not what the helper expects.
bool Frame(lua_State* L, BoxFrame* frame) {
  if (!Integer(L, 2, &frame->id) || lua_type(L, 3) != LUA_TNUMBER || lua_type(L, 4) != LUA_TNUMBER ||
      !GlobalWindow(L, &frame->wnd) || !(frame->path = Picture(L)))
    return false;
  const lua_Number width = lua_tonumber(L, 3), height = lua_tonumber(L, 4);
  frame->cell = RECT{0, 0, Last(L, 3), Last(L, 4)};
  frame->x = static_cast<int>(Converted(L, 400 - width / 2));
  frame->y = static_cast<int>(Converted(L, 300 - height / 2));
  return true;
}
void Framed(CRXGUI_Dialog* dialog, BoxFrame& frame) {
  dialog->Create(frame.path, frame.id, frame.wnd);
  static_cast<CRXGUI_Control*>(dialog)->SetOneSub(0, &frame.cell);
  static_cast<CRXGUI_Control*>(dialog)->SetPos(frame.x, frame.y);
  dialog->SetLock(static_cast<CRXGUI_Dialog::LOCK>(6));
  dialog->Draged(1);
}

// A new button shown as shown says, before it is placed and pushed: it has no focus yet, so Show
// only sets its flag, which neither SetPos nor the push reads. The helper's order (pushed, then
// shown) gives the same button; shown first, a button whose key is taken already, which the push
// frees when it has no instance, is not reached after it.
void ShownBefore(CRXGUI_Button* p, int shown) { static_cast<CRXGUI_Control*>(p)->Show(shown); }

// A control made without an instance pushed into the dialog under the key; a key taken already
// keeps its control, and this one, which nothing refers to, goes; whether the dialog holds it.
bool PushBare(CRXGUI_Dialog& dialog, DWORD key, CRXGUI_Control* control) {
  const size_t before = dialog.m_mapControl.size();
  CRXGUI_Scrpit_Fast::PushMade(dialog, key, control);
  if (dialog.m_mapControl.size() != before) return true;
  RX_DELETE(control);
  return false;
}

// GUI_BoxButton (dialog, id, x, y[, shown]): a button of the button picture and the box's
// button cell (the extra), placed, pushed into the dialog under its id, then shown as shown
// or 0 says; the button returned.
int BoxButton(lua_State* L) {
  typedef CRXGUI_Button T;
  bool bare;
  const int args = Args(L, &bare);
  Placing at;
  int shown;
  const char* path;
  int factory;
  if ((args != 4 && args != 5) || !Place(L, args, args, &at) || !OrZero(L, 5, &shown) || !(path = Picture(L)) ||
      !(factory = Factory<T, &T::NewButton>(L, kNewButton)) ||
      !Holds(L, factory + 1, kCreate, CreateTextured<CRXGUI_Button>) ||
      !Holds(L, factory + 1, kSetSub, SetSubOf<CRXGUI_Button>) || !Holds(L, factory + 1, kSetPos, SetPos) ||
      !Holds(L, factory + 1, kShow, ::Show))
    return Helper(L, args);
  RECT* cell = static_cast<RECT*>(lua_touserdata(L, lua_upvalueindex(kUpCell)));
  object_rep* rep;
  T* p = Make<T, &T::NewButton>(L, factory, &rep, bare);
  if (!p) return Helper(L, args);
  if (!rep) {
    const int self = lua_gettop(L);
    PushCreate(L, true);
    Method(L, self, kCreate, 3);
    lua_pushvalue(L, lua_upvalueindex(kUpExtra));
    lua_pushinteger(L, 1);
    Method(L, self, kSetSub, 2);
    Placed(L, self);
    if (lua_type(L, 5) == LUA_TNUMBER)
      lua_pushvalue(L, 5);
    else
      lua_pushinteger(L, 0);
    Method(L, self, kShow, 1);
    return 1;
  }
  return Guarded(L, [&] {
    p->Create(path, at.id, at.wnd);
    p->SetSub(cell, 1);
    ShownBefore(p, shown);
    return Placed(L, at, p, rep);
  });
}

// Global.lua's EmptyBoxOf (dialog, id, width, height): the box's frame; the dialog returned.
int EmptyBoxOf(lua_State* L) {
  const int args = lua_gettop(L);
  BoxFrame frame;
  CRXGUI_Dialog* dialog;
  if (args != 4 || !Frame(L, &frame) || !(dialog = DialogAt1(L)) || !BoxMembers(L, false)) return Helper(L, args);
  return Guarded(L, [&] {
    Framed(dialog, frame);
    lua_settop(L, 1);
    return 1;
  });
}

// Global.lua's BoxOf (dialog, id, width, height, buttons): the box's frame, its text 1 (the
// dialogs' font, the width less 20, at 10, 10) and buttons 2 ... buttons + 1 (buttons or 0 of
// them, 100 pixels apart along the bottom), none of them kept by the helper; the dialog
// hidden and returned. Extra: the base library's tostring; the cell: the buttons'.
int BoxOf(lua_State* L) {
  const int args = lua_gettop(L);
  BoxFrame frame;
  int buttons = 0;
  if (args != 5 || !Frame(L, &frame)) return Helper(L, args);
  if (lua_type(L, 5) == LUA_TNUMBER) {
    const lua_Number n = lua_tonumber(L, 5);
    if (!(n >= -1 && n <= 8)) return Helper(L, args);  // (more, and NaN, are the helper's)
    while (buttons + 1 <= n) ++buttons;
  } else if (!lua_isnil(L, 5) && !(lua_type(L, 5) == LUA_TBOOLEAN && !lua_toboolean(L, 5))) {
    return Helper(L, args);
  }
  CRXGUI_Dialog* dialog;
  const char *font, *width;
  int texts, maker = 0;
  if (!(dialog = DialogAt1(L)) || !BoxMembers(L, true) || !(font = Font(L))) return Helper(L, args);
  lua_pushnumber(L, lua_tonumber(L, 3) - 20);
  if (!(width = WidthText(L, lua_gettop(L))) ||
      !(texts = Factory<CRXGUI_Cooking, &CRXGUI_Cooking::NewCooking>(L, kNewCooking)) ||
      !Holds(L, texts + 1, kCreate, CookingCreate) || !Holds(L, texts + 1, kSetDefault, SetDefault) ||
      !Holds(L, texts + 1, kSetPos, SetPos) ||
      (buttons > 0 && (!(maker = Factory<CRXGUI_Button, &CRXGUI_Button::NewButton>(L, kNewButton)) ||
                       !Holds(L, maker + 1, kCreate, CreateTextured<CRXGUI_Button>) ||
                       !Holds(L, maker + 1, kSetSub, SetSubOf<CRXGUI_Button>) || !Holds(L, maker + 1, kSetPos, SetPos))))
    return Helper(L, args);
  const char* buttonPath = nullptr;
  if (buttons > 0) {
    Global(L, kGUIRes);  // a string, as Picture found it
    lua_pushliteral(L, "button.png");
    lua_concat(L, 2);
    buttonPath = lua_tostring(L, -1);
  }
  RECT* cell = static_cast<RECT*>(lua_touserdata(L, lua_upvalueindex(kUpCell)));
  const lua_Number boxWidth = lua_tonumber(L, 3), boxHeight = lua_tonumber(L, 4);
  const int result = Guarded(L, [&] {
    // The controls are made first: each factory makes an object of its own class, which needs
    // no instance; anything else (none, or another class) is given back and the call goes to
    // the helper.
    CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
    CRXGUI_Button* made[8] = {};
    bool odd = !text || typeid(*text) != typeid(CRXGUI_Cooking);
    for (int i = 0; i < buttons; ++i) {
      made[i] = CRXGUI_Button::NewButton();
      odd = odd || !made[i] || typeid(*made[i]) != typeid(CRXGUI_Button);
    }
    if (odd) {
      for (CRXGUI_Control* p : made)
        if (p) RX_DELETE(p);
      if (text) RX_DELETE(text);
      return -1;
    }
    Framed(dialog, frame);
    text->Create(1, frame.wnd);
    text->SetDefault(font, 12, "FFFFFFFF", width);
    static_cast<CRXGUI_Control*>(text)->SetPos(10, 10);
    PushBare(*dialog, 1, text);
    for (int i = 1; i <= buttons; ++i) {
      CRXGUI_Button* button = made[i - 1];
      button->Create(buttonPath, static_cast<WORD>(1 + i), frame.wnd);
      button->SetSub(cell, 1);
      static_cast<CRXGUI_Control*>(button)->SetPos(static_cast<int>(Converted(L, boxWidth / 2 - 90 + (i - 1) * 100)),
                                                   static_cast<int>(Converted(L, boxHeight - 28)));
      PushBare(*dialog, static_cast<DWORD>(1 + i), button);
    }
    static_cast<CRXGUI_Control*>(dialog)->Show(0);
    return 1;
  });
  if (result < 0) return Helper(L, args);
  lua_settop(L, 1);
  return 1;
}

// The factory at the index, when it is T's direct entry, pushed with its objects' class table
// above it; its index, or 0 (nothing pushed).
template <class T, T* (*Fn)()>
int FactoryAt(lua_State* L, int index) {
  if (!CRXGUI_Scrpit_Lua::IsFactory<T, Fn>(L, index)) return 0;
  lua_pushvalue(L, index);
  const int factory = lua_gettop(L);
  CRXGUI_Scrpit_Lua::FactoryClass(L, factory)->get_table(L);
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_pop(L, 2);
    return 0;
  }
  return factory;
}

// GUI_CellControl's work for a factory of T (whose methods are B's), the call's values checked
// but the factory's members: Create (picture, id), SetSub (cell, 1), SetPos (x, y) when placed,
// Push into the dialog under the id; the control returned (none when bare).
template <class T, T* (*Fn)(), class B>
int CellOf(lua_State* L, int args, bool bare, const Placing& at, bool placed, const char* picture, RECT* cell) {
  const int factory = FactoryAt<T, Fn>(L, 5);
  if (!factory || !Holds(L, factory + 1, kCreate, CreateTextured<B>) || !Holds(L, factory + 1, kSetSub, SetSubOf<B>) ||
      (placed && !Holds(L, factory + 1, kSetPos, SetPos)))
    return Helper(L, args);
  object_rep* rep;
  T* p = Make<T, Fn>(L, factory, &rep, bare);
  if (!p) return Helper(L, args);
  if (!rep) {
    const int self = lua_gettop(L);
    lua_pushvalue(L, 6);
    lua_pushvalue(L, 2);
    Global(L, kHwnd);
    Method(L, self, kCreate, 3);
    lua_pushvalue(L, 7);
    lua_pushinteger(L, 1);
    Method(L, self, kSetSub, 2);
    if (placed) return Placed(L, self);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, self);
    Method(L, 1, kPush, 2);
    lua_settop(L, self);
    return 1;
  }
  return Guarded(L, [&] {
    B* self = p;
    self->Create(picture, at.id, at.wnd);
    self->SetSub(cell, 1);
    if (placed) return Placed(L, at, p, rep);
    if (rep == Bare()) {
      PushBare(*at.dialog, at.key, p);
      return 0;
    }
    CRXGUI_Scrpit_Fast::Push(L, *at.dialog, at.key, p, rep);
    return 1;
  });
}

// GUI_CellControl (dialog, id, x, y, factory, picture, cell): a button, check box or radio
// button of the factory (the direct entries of NewButton, NewCheckBox, NewRadioButton), created
// with the picture, its cells cut across by the cell, placed at x, y unless x is nil, pushed
// into the dialog under its id; the control returned.
int CellControl(lua_State* L) {
  bool bare;
  const int args = Args(L, &bare);
  Placing at;
  const char* picture;
  RECT* cell;
  const bool placed = !lua_isnil(L, 3);
  if (args != 7 || !Integer(L, 2, &at.id) || !Integer(L, 2, &at.key) ||
      (placed && (!Integer(L, 3, &at.x) || !Integer(L, 4, &at.y))) || !Text(L, 6, &picture) ||
      !(cell = Object<RECT>(L, 7)) || !GlobalWindow(L, &at.wnd) || !(at.dialog = Target(L)))
    return Helper(L, args);
  if (CRXGUI_Scrpit_Lua::IsFactory<CRXGUI_Button, &CRXGUI_Button::NewButton>(L, 5))
    return CellOf<CRXGUI_Button, &CRXGUI_Button::NewButton, CRXGUI_Button>(L, args, bare, at, placed, picture, cell);
  if (CRXGUI_Scrpit_Lua::IsFactory<CRXGUI_CheckBox, &CRXGUI_CheckBox::NewCheckBox>(L, 5))
    return CellOf<CRXGUI_CheckBox, &CRXGUI_CheckBox::NewCheckBox, CRXGUI_CheckBox>(L, args, bare, at, placed, picture,
                                                                                  cell);
  if (CRXGUI_Scrpit_Lua::IsFactory<CRXGUI_RadioButton, &CRXGUI_RadioButton::NewRadioButton>(L, 5))
    return CellOf<CRXGUI_RadioButton, &CRXGUI_RadioButton::NewRadioButton, CRXGUI_CheckBox>(L, args, bare, at, placed,
                                                                                           picture, cell);
  return Helper(L, args);
}

// GUI_MarkupText (dialog, id, width, markup): a rich text of the dialogs' font and the width
// holding the markup (SetXML, not appended, clipped), pushed into the dialog under its id; the
// text returned. Extra: the base library's tostring.
int MarkupText(lua_State* L) {
  typedef CRXGUI_Cooking T;
  bool bare;
  const int args = Args(L, &bare);
  WORD id;
  DWORD key, wnd;
  const char *markup, *font, *width;
  CRXGUI_Dialog* dialog;
  int factory;
  if (args != 4 || !Integer(L, 2, &id) || !Integer(L, 2, &key) || !Text(L, 4, &markup) || !GlobalWindow(L, &wnd) ||
      !(dialog = Target(L)) || !(font = Font(L)))
    return Helper(L, args);
  if (!(width = WidthText(L, 3)) || !(factory = Factory<T, &T::NewCooking>(L, kNewCooking)) ||
      !Holds(L, factory + 1, kCreate, CookingCreate) || !Holds(L, factory + 1, kSetDefault, SetDefault) ||
      !Holds(L, factory + 1, kSetXML, SetXML))
    return Helper(L, args);
  object_rep* rep;
  T* p = Make<T, &T::NewCooking>(L, factory, &rep, bare);
  if (!p) return Helper(L, args);
  if (!rep) {
    const int self = lua_gettop(L);
    lua_pushvalue(L, 2);
    Global(L, kHwnd);
    Method(L, self, kCreate, 2);
    GenericDefault(L, self, args + 1, args + 2);
    lua_pushvalue(L, 4);
    lua_pushinteger(L, 0);
    lua_pushinteger(L, 1);
    lua_pushinteger(L, 0);
    Method(L, self, kSetXML, 4);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, self);
    Method(L, 1, kPush, 2);
    lua_settop(L, self);
    return 1;
  }
  return Guarded(L, [&] {
    p->Create(id, wnd);
    p->SetDefault(font, 12, "FFFFFFFF", width);
    p->SetXML(markup, 0, 1, 0);
    if (rep == Bare()) {
      PushBare(*dialog, key, p);
      return 0;
    }
    CRXGUI_Scrpit_Fast::Push(L, *dialog, key, p, rep);
    return 1;
  });
}

// ---- a hand-written dialog's control list in one call ----
//
// GUI_BoxPuts (dialog, list): what the Lua helper does (GUI_BoxPut with the values of each line
// of the list's text in turn: "b 1 46 100 1"), done as the generated lists' form does it while
// GUI_BoxPut is the host's form of the same environment and the helper each entry's kind names is
// the host's form of GUI_BoxButton, GUI_BoxText or GUI_BoxEdit of that environment. The lines are
// read as that form reads them; the checks that do not depend on the entry (the window and the
// dialog, and for each kind its picture's path, its factory and class's methods, the font and
// tostring) are made once per call, and no Lua code runs while the controls are made. At the
// first entry that fails a check, before anything of it is made, the Lua helper puts the list from
// that entry on. The controls are made as GUI_BoxPut has the forms make them: without instances.

// GUI_BoxPut pushed when it is the host's form of the environment, with its kinds above it: the
// kinds' index, or 0 (nothing left pushed). The form found is kept (kUpKeptA), where the same
// closure found again needs no other check: its upvalues do not change.
int PushBoxPut(lua_State* L) {
  lua_pushliteral(L, "GUI_BoxPut");
  lua_rawget(L, lua_upvalueindex(kUpEnv));
  const int put = lua_gettop(L);
  if (!lua_rawequal(L, put, lua_upvalueindex(kUpKeptA))) {
    bool form = lua_tocfunction(L, put) == ChainPut;
    if (form) {
      lua_getupvalue(L, put, kUpEnv);
      form = lua_rawequal(L, -1, lua_upvalueindex(kUpEnv)) != 0;
      lua_pop(L, 1);
    }
    lua_getupvalue(L, put, kUpExtra);
    if (!form || lua_type(L, -1) != LUA_TTABLE) {
      lua_settop(L, put - 1);
      return 0;
    }
    lua_pushvalue(L, put);
    lua_replace(L, lua_upvalueindex(kUpKeptA));
    return put + 1;
  }
  lua_getupvalue(L, put, kUpExtra);
  return put + 1;
}

// The kind (its text) resolved as the host's GUI_BoxPut resolves it (kinds[kind], then the
// environment's global of that name, both raw), with the checks its form makes once per call: a
// button's as GUI_BoxButton's form makes them, a text's and an edit's as the generated lists' form
// makes them. True with *k filled and its values anchored on the stack; false when the kind's
// entries go to the Lua helper.
bool ResolveBoxKind(lua_State* L, int kinds, const char* kind, size_t length, ListKind* k) {
  const int top = lua_gettop(L);
  lua_pushlstring(L, kind, length);
  lua_rawget(L, kinds);
  if (lua_type(L, -1) != LUA_TSTRING) return false;
  lua_rawget(L, lua_upvalueindex(kUpEnv));
  const lua_CFunction fn = lua_tocfunction(L, -1);
  if (fn == BoxText || fn == BoxEdit) {
    lua_settop(L, top);
    return ResolveKind(L, kinds, kind, length, k);
  }
  if (fn != BoxButton) return false;
  k->pKind = kind;
  k->nKind = length;
  k->pfnForm = fn;
  k->nForm = lua_gettop(L);
  k->nWant = 4;  // the id, the place and the shown flag, which may be left out
  k->pszFont = nullptr;
  lua_getupvalue(L, k->nForm, kUpEnv);
  const bool env = lua_rawequal(L, -1, lua_upvalueindex(kUpEnv)) != 0;
  lua_pop(L, 1);
  if (!env) return false;
  lua_getupvalue(L, k->nForm, kUpCell);
  k->pCell = static_cast<const RECT*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return (k->pszPath = PathOf(L, k->nForm)) != nullptr &&
         Methods<CRXGUI_Button, &CRXGUI_Button::NewButton>(L, kNewButton,
                                                          {{kCreate, CreateTextured<CRXGUI_Button>},
                                                           {kSetSub, SetSubOf<CRXGUI_Button>},
                                                           {kSetPos, SetPos},
                                                           {kShow, ::Show}});
}

// The entry's control put as the kind's form puts it; 0 when the entry goes to the Lua helper.
int PutBoxEntry(lua_State* L, CRXGUI_Dialog* dialog, DWORD wnd, const ListKind& k, const ListLine& line) {
  if (k.pfnForm != BoxButton) return PutEntry(L, dialog, wnd, k, line);
  if (line.nValues != 3 && line.nValues != 4) return 0;
  const long long* v = line.values;
  const WORD id = IntegerOf<WORD>(v[0]);
  const int shown = line.nValues == 4 ? IntegerOf<int>(v[3]) : 0;
  const char* path = k.pszPath;
  RECT* cell = const_cast<RECT*>(k.pCell);
  return PutControl<CRXGUI_Button, &CRXGUI_Button::NewButton>(
      L, dialog, IntegerOf<DWORD>(v[0]), IntegerOf<int>(v[1]), IntegerOf<int>(v[2]), [&](CRXGUI_Button* p) {
        p->Create(path, id, wnd);
        p->SetSub(cell, 1);
        ShownBefore(p, shown);
      });
}

int BoxPuts(lua_State* L) {
  const int args = lua_gettop(L);
  if (args != 2 || lua_type(L, 2) != LUA_TSTRING || !lua_checkstack(L, 16 + 2 * kListKinds)) return Helper(L, args);
  // GUI_BoxPut is the host's form of the same environment: its kinds at 3.
  if (!PushBoxPut(L)) return ListFrom(L, 1);
  lua_replace(L, 3);
  DWORD wnd;
  CRXGUI_Dialog* dialog;
  if (!GlobalWindow(L, &wnd) || !(dialog = Target(L))) return ListFrom(L, 1);
  size_t size;
  const char* text = lua_tolstring(L, 2, &size);
  const char* const end = text + size;
  ListKind known[kListKinds];
  int count = 0, entry = 0;
  ListLine line;
  for (const char* p = text; p < end;) {
    p = ReadLine(p, end, &line);
    if (line.eRead == ListLine::kNone) continue;
    ++entry;
    if (line.eRead != ListLine::kEntry) return ListFrom(L, entry);
    const ListKind* k = nullptr;
    for (int n = 0; n < count && !k; ++n)
      if (known[n].nKind == line.nKind && std::memcmp(known[n].pKind, line.pKind, line.nKind) == 0) k = &known[n];
    if (!k) {
      if (count == kListKinds || !ResolveBoxKind(L, 3, line.pKind, line.nKind, &known[count])) return ListFrom(L, entry);
      k = &known[count++];
    }
    if (!PutBoxEntry(L, dialog, wnd, *k, line)) return ListFrom(L, entry);
  }
  return 0;
}

// ---- keys with their labels in one call ----
//
// GUI_BoxKeys (dialog, list, factory, picture, cell, offset, width, prefix, suffix): what the Lua
// helper does (for each line of the list's text, "id x y text", GUI_BoxPut("c", dialog, id, x, y,
// factory, picture, cell), then GUI_BoxPut("m", dialog, id + offset, width, prefix .. text ..
// suffix)), done in one call while GUI_BoxPut is the host's form of the same environment and its
// kinds c and m name the host's forms of GUI_CellControl and GUI_MarkupText of that environment.
// GUI_BoxPadKeys (the same arguments) likewise for a keypad's lines, "id text": the key unplaced
// (GUI_BoxPut("c", dialog, id, nil, nil, ...)), its label as the host's form of GUI_BoxText makes
// it (id + offset, at 0, 0, of the width), then the label's SetXML (prefix .. text .. suffix, 0, 1,
// 0), the label's method a direct entry where a fresh instance finds it.
// What those forms check is checked once per call (the window, the dialog, the factory as
// NewButton's direct entry with its class's methods, the picture, the cell, the font, tostring,
// NewCooking and its methods; the offset a whole number, the prefix and suffix texts), each entry's
// values as the lists' reader takes them; the key and its label are made without instances, as
// GUI_BoxPut has the forms make them (the keypad's label, which its helper drops once its markup is
// set, as well). At the first entry that fails a check, before anything of it is made, the Lua
// helper puts the list from that entry on.

// The environment's global of the name at the top (raw) in the name's place when it is the host's
// form fn of this environment: its index; else 0, the name taken away.
int OwnFormNamed(lua_State* L, lua_CFunction fn) {
  const int top = lua_gettop(L) - 1;
  lua_rawget(L, lua_upvalueindex(kUpEnv));
  if (lua_tocfunction(L, -1) == fn) {
    lua_getupvalue(L, -1, kUpEnv);
    const bool env = lua_rawequal(L, -1, lua_upvalueindex(kUpEnv)) != 0;
    lua_pop(L, 1);
    if (env) return lua_gettop(L);
  }
  lua_settop(L, top);
  return 0;
}

// The form of GUI_BoxPut's kind (kinds[kind] the name of a global of the environment, both raw)
// when it is the host's form fn of this environment, pushed: its index, or 0 (nothing pushed).
int PushKindForm(lua_State* L, int kinds, const char* kind, lua_CFunction fn) {
  lua_pushstring(L, kind);
  lua_rawget(L, kinds);
  if (lua_type(L, -1) == LUA_TSTRING) return OwnFormNamed(L, fn);
  lua_pop(L, 1);
  return 0;
}

// A value of a key's line as the lists' reader takes a number (0, or an optional minus, a digit
// 1-9 and up to eight more digits), which Lua's tonumber reads as that number and its
// concatenation writes as these digits.
bool WholeValue(const char* p, size_t n, long long* out) {
  const char* const end = p + n;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  if (p == end || *p < '0' || *p > '9' || (*p == '0' && (negative || end - p != 1)) || end - p > 9) return false;
  long long value = 0;
  for (; p < end; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + (*p - '0');
  }
  *out = negative ? -value : value;
  return true;
}

// A line of GUI_BoxKeys' list read as the Lua helper reads it (values apart by Lua's blanks): its
// values (up to five counted), and the start of the next line.
struct KeyLine {
  int nValues;
  const char* pValue[5];
  size_t nValue[5];
};
const char* ReadKeyLine(const char* p, const char* end, KeyLine* line) {
  line->nValues = 0;
  while (p < end && *p != '\n') {
    if (kBytes.c[static_cast<unsigned char>(*p)] == kByteBlank) {
      ++p;
      continue;
    }
    const char* token = p;
    while (p < end && *p != '\n' && kBytes.c[static_cast<unsigned char>(*p)] != kByteBlank) ++p;
    if (line->nValues < 5) {
      line->pValue[line->nValues] = token;
      line->nValue[line->nValues] = static_cast<size_t>(p - token);
    }
    ++line->nValues;
  }
  return p < end ? p + 1 : end;
}

// The label's text of a line as its concatenation writes it: a value without digits (which
// tonumber never reads as a number) or a whole number of the reader's; false for any other, or
// one holding a NUL.
bool LabelText(const char* p, size_t n) {
  bool digits = false;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == '\0') return false;
    digits = digits || (p[i] >= '0' && p[i] <= '9');
  }
  long long value;
  return !digits || WholeValue(p, n, &value);
}

// The Lua helper with the list from the entry first on.
int KeysFrom(lua_State* L, int first) {
  lua_settop(L, 9);
  if (first <= 1) return Helper(L, 9);
  lua_pushinteger(L, first);
  return Helper(L, 10);
}

// The key and its label of one entry made, set up and pushed as the forms make them, held then
// given to the label's last step: 1; 0 (nothing made) when a factory gives no object of its class
// itself. An exception raises the error luabind would raise, the controls freed unless the dialog
// holds them.
template <class K, class T, class H>
int PutKey(lua_State* L, CRXGUI_Dialog* dialog, DWORD key, DWORD labelKey, K&& setKey, T&& setLabel, H&& held) {
  char message[512];
  CRXGUI_Button* button = nullptr;
  CRXGUI_Cooking* label = nullptr;
  try {
    button = CRXGUI_Button::NewButton();
    label = CRXGUI_Cooking::NewCooking();
    if (!button || !label || typeid(*button) != typeid(CRXGUI_Button) || typeid(*label) != typeid(CRXGUI_Cooking)) {
      if (button) RX_DELETE(button);
      if (label) RX_DELETE(label);
      return 0;
    }
    setKey(button);
    CRXGUI_Button* made = button;
    button = nullptr;
    PushBare(*dialog, key, made);
    setLabel(label);
    CRXGUI_Cooking* text = label;
    label = nullptr;
    if (PushBare(*dialog, labelKey, text)) held(text);
    return 1;
  } catch (const std::exception& e) {
    std::snprintf(message, sizeof(message), "%s", e.what());
  } catch (...) {
    std::snprintf(message, sizeof(message), "%s", "c++ exception");
  }
  if (button) RX_DELETE(button);
  if (label) RX_DELETE(label);
  lua_pushstring(L, message);
  return lua_error(L);
}

// GUI_BoxText pushed when it is the host's form of this environment: its index, or 0 (nothing
// pushed).
int PushBoxTextForm(lua_State* L) {
  lua_pushliteral(L, "GUI_BoxText");
  return OwnFormNamed(L, BoxText);
}

int BoxKeysOf(lua_State* L, bool pad) {
  const int args = lua_gettop(L);
  if (args != 9 || lua_type(L, 2) != LUA_TSTRING || !lua_checkstack(L, 24)) return Helper(L, args);
  // GUI_BoxPut the host's form of this environment, its kind c and the label's helper (kind m, or
  // GUI_BoxText for a keypad) the host's forms.
  const int kinds = PushBoxPut(L);
  int cellForm, markupForm;
  if (!kinds || !(cellForm = PushKindForm(L, kinds, "c", CellControl)) ||
      !(markupForm = pad ? PushBoxTextForm(L) : PushKindForm(L, kinds, "m", MarkupText)))
    return KeysFrom(L, 1);
  DWORD wnd;
  CRXGUI_Dialog* dialog;
  const char *picture, *prefix, *suffix;
  RECT* cell;
  int factory;
  if (!GlobalWindow(L, &wnd) || !(dialog = Target(L)) || !Text(L, 4, &picture) || !(cell = Object<RECT>(L, 5)) ||
      !(factory = FactoryAt<CRXGUI_Button, &CRXGUI_Button::NewButton>(L, 3)) ||
      !Holds(L, factory + 1, kCreate, CreateTextured<CRXGUI_Button>) ||
      !Holds(L, factory + 1, kSetSub, SetSubOf<CRXGUI_Button>) || !Holds(L, factory + 1, kSetPos, SetPos))
    return KeysFrom(L, 1);
  const lua_Number offset = lua_type(L, 6) == LUA_TNUMBER ? lua_tonumber(L, 6) : 0.5;
  if (!(offset == std::floor(offset) && std::fabs(offset) < 2147483648.0) || lua_type(L, 7) != LUA_TNUMBER ||
      !Text(L, 8, &prefix) || !Text(L, 9, &suffix))
    return KeysFrom(L, 1);
  // The label's width as the form of kind m writes it: while tostring is the one that form was
  // given, tostring's text of the number.
  Global(L, kTostring);
  lua_getupvalue(L, markupForm, kUpExtra);
  const bool base = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  const char *font, *width;
  int texts;
  if (!base || !(font = Font(L))) return KeysFrom(L, 1);
  width = PushWidthText(L, 7);
  if (!(texts = Factory<CRXGUI_Cooking, &CRXGUI_Cooking::NewCooking>(L, kNewCooking)) ||
      !Holds(L, texts + 1, kCreate, CookingCreate) || !Holds(L, texts + 1, kSetDefault, SetDefault) ||
      !Holds(L, texts + 1, kSetXML, SetXML) || (pad && !Holds(L, texts + 1, kSetPos, SetPos)))
    return KeysFrom(L, 1);
  const long long shift = static_cast<long long>(offset);
  size_t size;
  const char* text = lua_tolstring(L, 2, &size);
  const char* const end = text + size;
  std::string markup;
  int entry = 0;
  KeyLine line;
  for (const char* p = text; p < end;) {
    p = ReadKeyLine(p, end, &line);
    if (line.nValues == 0) continue;
    ++entry;
    // The values: the id, the place (not a keypad's) and the label's text.
    const int want = pad ? 2 : 4, at = want - 1;
    long long v[3] = {};
    bool read = line.nValues == want && LabelText(line.pValue[at], line.nValue[at]);
    for (int i = 0; read && i < at; ++i) read = WholeValue(line.pValue[i], line.nValue[i], &v[i]);
    if (!read) return KeysFrom(L, entry);
    markup.assign(prefix).append(line.pValue[at], line.nValue[at]).append(suffix);
    const WORD id = IntegerOf<WORD>(v[0]), labelId = IntegerOf<WORD>(v[0] + shift);
    const int x = IntegerOf<int>(v[1]), y = IntegerOf<int>(v[2]);
    if (!PutKey(
            L, dialog, IntegerOf<DWORD>(v[0]), IntegerOf<DWORD>(v[0] + shift),
            [&](CRXGUI_Button* p) {
              p->Create(picture, id, wnd);
              p->SetSub(cell, 1);
              if (!pad) static_cast<CRXGUI_Control*>(p)->SetPos(x, y);
            },
            [&](CRXGUI_Cooking* p) {
              p->Create(labelId, wnd);
              p->SetDefault(font, 12, "FFFFFFFF", width);
              if (pad)
                static_cast<CRXGUI_Control*>(p)->SetPos(0, 0);
              else
                p->SetXML(markup.c_str(), 0, 1, 0);
            },
            [&](CRXGUI_Cooking* p) {
              if (pad) p->SetXML(markup.c_str(), 0, 1, 0);
            }))
      return KeysFrom(L, entry);
  }
  return 0;
}
int BoxKeys(lua_State* L) { return BoxKeysOf(L, false); }
int BoxPadKeys(lua_State* L) { return BoxKeysOf(L, true); }

// The boxes' forms, by the helper's name: the picture of its paths and whether Global.lua gives
// the helper's cell (as the extra, or with the base library's tostring as {tostring, cell}).
struct BoxForm {
  const char* pszName;
  lua_CFunction pfnForm;
  const char* pszPicture;
  int nExtra;  // 0 none, 1 the cell, 2 {tostring, cell}, 3 the base library's tostring, 4 the kinds' helpers
};
const BoxForm kBoxForms[] = {
    {"GUI_BoxButton", BoxButton, "button.png", 1},
    {"GUI_EmptyBoxOf", EmptyBoxOf, "box.png", 0},
    {"GUI_BoxOf", BoxOf, "box.png", 2},
    {"GUI_CellControl", CellControl, nullptr, 0},
    {"GUI_MarkupText", MarkupText, nullptr, 3},
    {"GUI_BoxPut", ChainPut, nullptr, 4},
    {"GUI_BoxPuts", BoxPuts, nullptr, 0},
    {"GUI_BoxKeys", BoxKeys, nullptr, 0},
    {"GUI_BoxPadKeys", BoxPadKeys, nullptr, 0},
};

// The boxes' forms that make a control, which GUI_BoxPut and GUI_ChainPut make without an
// instance.
bool IsBoxControlForm(lua_CFunction fn) { return fn == BoxButton || fn == CellControl || fn == MarkupText; }

// The Lua helper's (at 2) environment, its upvalue _ENV pushed: its index, or 0 (nothing
// pushed) for a helper without one.
int PushHelperEnv(lua_State* L) {
  for (int i = 1; const char* up = lua_getupvalue(L, 2, i); ++i) {
    if (std::strcmp(up, "_ENV") == 0) return lua_gettop(L);
    lua_pop(L, 1);
  }
  return 0;
}

// The host's form of the helper (at 2, its extra at 3) pushed as a closure over the kUpCount
// upvalues every form reads (the helper, its environment, the picture, the extra, the cell,
// the shared last key, the method names and the form's own state); 1.
void PushFormUpvalues(lua_State* L, int env, const char* pszPicture, RECT* cell);
int PushForm(lua_State* L, int env, const char* pszPicture, RECT* cell, lua_CFunction pfnForm) {
  PushFormUpvalues(L, env, pszPicture, cell);
  lua_pushcclosure(L, pfnForm, kUpCount);
  return 1;
}
// The kUpCount upvalues of PushForm's closure pushed, the helper and its extra at 2 and 3.
void PushFormUpvalues(lua_State* L, int env, const char* pszPicture, RECT* cell) {
  luaL_checkstack(L, kUpCount + 8, nullptr);
  lua_pushvalue(L, 2);
  lua_pushvalue(L, env);
  lua_pushnil(L);
  lua_pushnil(L);
  if (pszPicture)
    lua_pushstring(L, pszPicture);
  else
    lua_pushnil(L);
  lua_pushvalue(L, 3);
  if (cell)
    lua_pushlightuserdata(L, cell);
  else
    lua_pushnil(L);
  lua_newtable(L);
  lua_pushinteger(L, 0);
  lua_rawgetp(L, LUA_REGISTRYINDEX, &g_LastKey);
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_createtable(L, 2, 0);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &g_LastKey);
  }
  for (int kept = kUpKeptA; kept <= kUpKeptC; ++kept) lua_pushlightuserdata(L, &g_NoneKey);
  for (const char* name : kNameTexts) lua_pushstring(L, name);
}

// RXGUI_HostHelper's part for the boxes' forms (its three arguments at 1 to 3): the form pushed
// and 1, the helper pushed and 1 when the form cannot be made of what was given, or 0 (nothing
// pushed) for a name that is none of them.
int BoxHostHelper(lua_State* L) {
  const BoxForm* form = nullptr;
  if (lua_type(L, 1) == LUA_TSTRING)
    for (const BoxForm& f : kBoxForms)
      if (std::strcmp(lua_tostring(L, 1), f.pszName) == 0) form = &f;
  if (!form) return 0;
  const int env = lua_type(L, 2) == LUA_TFUNCTION && !lua_iscfunction(L, 2) ? PushHelperEnv(L) : 0;
  RECT* cell = nullptr;
  if (form->nExtra == 1) {
    cell = Object<RECT>(L, 3);
  } else if (form->nExtra == 2 && lua_type(L, 3) == LUA_TTABLE) {
    lua_rawgeti(L, 3, 2);
    cell = Object<RECT>(L, -1);  // held by the helper, which uses it
    lua_pop(L, 1);
    lua_rawgeti(L, 3, 1);
    lua_replace(L, 3);
    if (lua_type(L, 3) != LUA_TFUNCTION) cell = nullptr;
  }
  if (!env || lua_type(L, env) != LUA_TTABLE || ((form->nExtra == 1 || form->nExtra == 2) && !cell) ||
      (form->nExtra == 3 && lua_type(L, 3) != LUA_TFUNCTION) || (form->nExtra == 4 && lua_type(L, 3) != LUA_TTABLE)) {
    lua_pushvalue(L, 2);
    return 1;
  }
  return PushForm(L, env, form->pszPicture, cell, form->pfnForm);
}

// ---- a generated main function as a host form ----
//
// GUI_WindowMain (main, factory, id, x, y, width, height, lock, shown, list) gives the main
// function of a generated dialog: main is a function without arguments whose body is
// return GUI_ChainWindow(factory(), id, x, y, width, height, lock, shown, list), the factory the
// global of that name. Global.lua's helper gives main itself. The host's form gives a C function
// that does what main does without main's Lua code running: while GUI_ChainWindow is the host's
// form of main's environment and the factory's global is a function or a class (raw look-ups,
// as the forms make them), the factory is called and the window's form goes on with the list
// read once, when GUI_WindowMain was called. Any other call runs main itself, so that its
// look-ups, errors and their positions stay its own.

// The main form's upvalues beyond every form's own (kUpHelper is main).
enum MainUp {
  kMainFactory = kUpCount + 1,  // the factory's name
  kMainList,                    // the list's text
  kMainLines,                   // its lines read (a userdata of ListLine, the lines with values)
  kMainWindowName,              // "GUI_ChainWindow"
  kMainWindow,                  // the window's form found to be the host's of the environment (g_NoneKey: none)
  kMainWindowHelper,            // that form's Lua helper
  kMainFactoryKept,             // the factory's global whose maker is kept (g_NoneKey: none)
  kMainMaker,                   // that factory's maker (light userdata)
  kMainArgs,                    // id, x, y, width, height, lock, shown
  kMainUpCount = kMainArgs + 6
};

// Whether Lua calls the value at the index without an error of its own: a function, or a value
// whose metatable's __call is one (a class, whose call makes its object).
bool Callable(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TFUNCTION) return true;
  if (!lua_getmetatable(L, index)) return false;
  lua_pushliteral(L, "__call");
  lua_rawget(L, -2);
  const bool call = lua_type(L, -1) == LUA_TFUNCTION;
  lua_pop(L, 2);
  return call;
}

// main called as Call calls it (no arguments); its results.
int RunMain(lua_State* L) { return CallAt(L, lua_upvalueindex(kUpHelper), 0); }

// What the host's Call gives the main form beside its slot, so that no other caller is taken
// for it (no script can make a light userdata).
char g_MainKey;

int WindowMain(lua_State* L) {
  // Called by the host's Call (its slot for the dialog, the key): the dialog needs no instance.
  CRXGUI_Dialog** made = nullptr;
  if (lua_gettop(L) == 2 && lua_type(L, 1) == LUA_TLIGHTUSERDATA && lua_type(L, 2) == LUA_TLIGHTUSERDATA &&
      lua_touserdata(L, 2) == &g_MainKey)
    made = static_cast<CRXGUI_Dialog**>(lua_touserdata(L, 1));
  lua_settop(L, 0);
  if (!lua_checkstack(L, 32 + 2 * kListKinds)) return RunMain(L);
  // GUI_ChainWindow, looked up before the factory as main looks it up.
  lua_pushvalue(L, lua_upvalueindex(kMainWindowName));
  lua_rawget(L, lua_upvalueindex(kUpEnv));
  if (!lua_rawequal(L, 1, lua_upvalueindex(kMainWindow))) {
    if (lua_tocfunction(L, 1) != ChainWindow) return RunMain(L);
    lua_getupvalue(L, 1, kUpEnv);
    const bool env = lua_rawequal(L, -1, lua_upvalueindex(kUpEnv)) != 0;
    lua_pop(L, 1);
    if (!env) return RunMain(L);
    lua_getupvalue(L, 1, kUpHelper);
    lua_replace(L, lua_upvalueindex(kMainWindowHelper));
    lua_pushvalue(L, 1);
    lua_replace(L, lua_upvalueindex(kMainWindow));
  }
  lua_pushvalue(L, lua_upvalueindex(kMainFactory));
  lua_rawget(L, lua_upvalueindex(kUpEnv));
  if (!Callable(L, 2)) return RunMain(L);
  const ReadList read{static_cast<const ListLine*>(lua_touserdata(L, lua_upvalueindex(kMainLines))),
                      lua_rawlen(L, lua_upvalueindex(kMainLines)) / sizeof(ListLine)};
  // The window's arguments at 1 to 9 (the dialog at 1 to come).
  auto arguments = [&] {
    for (int i = 0; i <= 6; ++i) lua_pushvalue(L, lua_upvalueindex(kMainArgs + i));
    lua_pushvalue(L, lua_upvalueindex(kMainList));
  };
  luabind::detail::class_rep* cls = nullptr;
  const CRXGUI_Scrpit_Lua::Maker* maker = nullptr;
  if (made && lua_rawequal(L, 2, lua_upvalueindex(kMainFactoryKept))) {
    // A factory's direct entry found again: the same maker (a class is looked at every time,
    // its constructor being its table's).
    maker = static_cast<const CRXGUI_Scrpit_Lua::Maker*>(lua_touserdata(L, lua_upvalueindex(kMainMaker)));
    cls = CRXGUI_Scrpit_Lua::FactoryClass(L, 2);
  } else if (made && (maker = CRXGUI_Scrpit_Lua::MakerOf(L, 2, &cls)) != nullptr && lua_iscfunction(L, 2)) {
    lua_pushvalue(L, 2);
    lua_replace(L, lua_upvalueindex(kMainFactoryKept));
    lua_pushlightuserdata(L, const_cast<CRXGUI_Scrpit_Lua::Maker*>(maker));
    lua_replace(L, lua_upvalueindex(kMainMaker));
  }
  if (maker) {
    // The factory's or class's object made by the window's form, without an instance.
    lua_pushnil(L);
    lua_replace(L, 1);
    lua_settop(L, 1);
    arguments();
    cls->get_table(L);
    Unmade unmade{maker, 10, false, nullptr};
    const int results = Window(L, lua_upvalueindex(kMainWindowHelper), &read, &unmade);
    if (unmade.bRefused) return RunMain(L);
    if (unmade.pMade) *made = unmade.pMade;
    return unmade.pMade ? 0 : results;
  }
  lua_call(L, 0, 1);
  lua_replace(L, 1);
  arguments();
  return Window(L, lua_upvalueindex(kMainWindowHelper), &read);
}

// The lines with values of the list's text (at the index) read into a new userdata, pushed.
void ReadLines(lua_State* L, int list) {
  size_t size;
  const char* text = lua_tolstring(L, list, &size);
  const char* const end = text + size;
  ListLine line;
  size_t count = 0;
  for (const char* p = text; p < end;)
    if ((p = ReadLine(p, end, &line)), line.eRead != ListLine::kNone) ++count;
  auto* lines = static_cast<ListLine*>(lua_newuserdata(L, count * sizeof(ListLine)));
  size_t n = 0;
  for (const char* p = text; p < end && n < count;)
    if ((p = ReadLine(p, end, &line)), line.eRead != ListLine::kNone) lines[n++] = line;
}

// The window's main form of the values MakeMain keeps (main, main, nil, factory, id, x, y,
// width, height, lock, shown, list, env at 1 to 13), pushed; 1.
int BuildMain(lua_State* L) {
  PushFormUpvalues(L, 13, "box.png", nullptr);
  lua_pushvalue(L, 4);
  lua_pushvalue(L, 12);
  ReadLines(L, 12);
  lua_pushliteral(L, "GUI_ChainWindow");
  lua_pushlightuserdata(L, &g_NoneKey);
  lua_pushnil(L);
  lua_pushlightuserdata(L, &g_NoneKey);
  lua_pushnil(L);
  for (int i = 5; i <= 11; ++i) lua_pushvalue(L, i);
  lua_pushcclosure(L, WindowMain, kMainUpCount);
  return 1;
}

// The main form GUI_WindowMain gives: upvalues main, factory, id, x, y, width, height, lock,
// shown, list, env, then WindowMain's closure once built (nil before the first call). A call
// goes to that closure with its arguments.
constexpr int kMainFormUps = 12;
int MainForm(lua_State* L) {
  const int args = lua_gettop(L);
  if (lua_isnil(L, lua_upvalueindex(kMainFormUps))) {
    luaL_checkstack(L, 16, nullptr);
    lua_pushcfunction(L, BuildMain);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushnil(L);
    for (int i = 2; i <= 11; ++i) lua_pushvalue(L, lua_upvalueindex(i));
    lua_call(L, 13, 1);
    lua_replace(L, lua_upvalueindex(kMainFormUps));
  }
  lua_pushvalue(L, lua_upvalueindex(kMainFormUps));
  lua_insert(L, 1);
  lua_call(L, args, LUA_MULTRET);
  return lua_gettop(L);
}

// GUI_WindowMain's form (upvalue 1 its Lua helper): the main form made of main's environment
// (its upvalue _ENV) when the arguments are the generated ones' types, else the helper's result.
int MakeMain(lua_State* L) {
  const int args = lua_gettop(L);
  int env = 0;
  if (args == 10 && lua_type(L, 1) == LUA_TFUNCTION && !lua_iscfunction(L, 1) && lua_type(L, 2) == LUA_TSTRING &&
      lua_type(L, 10) == LUA_TSTRING && lua_checkstack(L, kMainUpCount + 8)) {
    // main, then main again and no extra at 2 and 3 for PushFormUpvalues.
    lua_pushvalue(L, 1);
    lua_insert(L, 2);
    lua_pushnil(L);
    lua_insert(L, 3);
    env = PushHelperEnv(L);
    if (env && lua_type(L, env) != LUA_TTABLE) env = 0;
  }
  if (!env) {
    lua_settop(L, args);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, args, LUA_MULTRET);
    return lua_gettop(L);
  }
  // main, main, nil, factory, id, x, y, width, height, lock, shown, list, env: all but the second
  // and third kept by the main form until its first call builds its state (loading a script
  // makes no more than the closure).
  lua_pushvalue(L, 1);
  for (int i = 4; i <= 13; ++i) lua_pushvalue(L, i);
  lua_pushnil(L);
  lua_pushcclosure(L, MainForm, kMainFormUps);
  return 1;
}

// RXGUI_HostHelper's part for GUI_WindowMain (its arguments at 1 to 3): its form pushed and 1, or
// 0 (nothing pushed) for another name.
int MainHostHelper(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING || std::strcmp(lua_tostring(L, 1), "GUI_WindowMain") != 0) return 0;
  if (lua_type(L, 2) != LUA_TFUNCTION) {
    lua_pushvalue(L, 2);
    return 1;
  }
  lua_pushvalue(L, 2);
  lua_pushcclosure(L, MakeMain, 1);
  return 1;
}

// RXGUI_HostHelper (name, helper, extra): the host's form of the helper, or the helper.
int HostHelper(lua_State* L) {
  lua_settop(L, 3);
  if (const int boxForm = BoxHostHelper(L)) return boxForm;
  if (const int mainForm = MainHostHelper(L)) return mainForm;
  const Form* form = nullptr;
  if (lua_type(L, 1) == LUA_TSTRING)
    for (const Form& f : kForms)
      if (std::strcmp(lua_tostring(L, 1), f.pszName) == 0) form = &f;
  if (lua_type(L, 1) == LUA_TSTRING)
    for (const Form& f : kListForms)
      if (std::strcmp(lua_tostring(L, 1), f.pszName) == 0) form = &f;
  if (!form || lua_type(L, 2) != LUA_TFUNCTION || lua_iscfunction(L, 2)) {
    lua_pushvalue(L, 2);
    return 1;
  }
  const int env = PushHelperEnv(L);
  RECT* cell = form->nExtra == 1 ? Object<RECT>(L, 3) : nullptr;
  if (!env || lua_type(L, env) != LUA_TTABLE || (form->nExtra == 1 && !cell) ||
      (form->nExtra == 2 && lua_type(L, 3) != LUA_TFUNCTION) || (form->nExtra == 3 && lua_type(L, 3) != LUA_TTABLE)) {
    lua_pushvalue(L, 2);
    return 1;
  }
  return PushForm(L, env, form->pszPicture, cell, form->pfnForm);
}

}  // namespace


bool CRXGUI_Scrpit_Fast::CallMain(lua_State* L, CRXGUI_Dialog** made) {
  if (lua_tocfunction(L, -1) != MainForm) return false;
  // Its built state called at once, once there is one.
  lua_getupvalue(L, -1, kMainFormUps);
  if (lua_isnil(L, -1))
    lua_pop(L, 1);
  else
    lua_replace(L, -2);
  lua_pushlightuserdata(L, made);
  lua_pushlightuserdata(L, &g_MainKey);
  lua_call(L, 2, 1);
  return true;
}

void CRXGUI_Scrpit_Fast::Install(lua_State* L) {
  const Entry entries[] = {
      {Id<CRXGUI_Control>(), "SetPos", SetPos},
      {Id<CRXGUI_Control>(), "Show", Show},
      {Id<CRXGUI_Control>(), "SetOneSub", SetOneSub},
      {Id<CRXGUI_Dialog>(), "Create", CreateTextured<CRXGUI_Dialog>},
      {Id<CRXGUI_Dialog>(), "Push", ::Push},
      {Id<CRXGUI_Dialog>(), "Draged", Draged},
      {Id<CRXGUI_Dialog>(), "SetLock", SetLock},
      {Id<CRXGUI_Button>(), "Create", CreateTextured<CRXGUI_Button>},
      {Id<CRXGUI_Button>(), "SetSub", SetSubOf<CRXGUI_Button>},
      {Id<CRXGUI_CheckBox>(), "Create", CreateTextured<CRXGUI_CheckBox>},
      {Id<CRXGUI_CheckBox>(), "SetSub", SetSubOf<CRXGUI_CheckBox>},
      {Id<CRXGUI_Cooking>(), "Create", CookingCreate},
      {Id<CRXGUI_Cooking>(), "SetDefault", SetDefault},
      {Id<CRXGUI_Cooking>(), "SetXML", SetXML},
      {Id<CRXGUI_Cooking>(), "SetClip", SetClip},
      {Id<CRXGUI_Edit>(), "SetStyle", SetStyle},
      {Id<CRXGUI_Edit>(), "SetLimit", SetLimit},
      {Id<CRXGUI_ImageList>(), "Create", ImageListCreate},
      {Id<CRXGUI_ListCtrl>(), "Create", CreateById<CRXGUI_ListCtrl>},
  };
  for (const Entry& entry : entries) ::Install(L, entry);
  InstallSetter(L, "left", SetField<&RECT::left>);
  InstallSetter(L, "top", SetField<&RECT::top>);
  InstallSetter(L, "right", SetField<&RECT::right>);
  InstallSetter(L, "bottom", SetField<&RECT::bottom>);
  lua_pushcfunction(L, HostHelper);
  lua_setglobal(L, "RXGUI_HostHelper");
}
