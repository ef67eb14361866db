// The direct entries of the methods the interface scripts call most while they build their
// dialogs (control creation, placement, cells, texts, pushing, the fields of a cell). luabind's own entry of a
// method sorts out its overloads and converts every argument for each call; the direct
// entry takes the one call shape the scripts use (the arguments' Lua types exactly as
// luabind would accept them, converted the way luabind converts them) and calls the method
// at once. Any other call goes on to luabind's entry, kept as the direct entry's upvalue, so
// errors, overloads and odd argument types end exactly as before.
#include "RXGUI_Scrpit_Fast.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <limits>
#include <map>
#include <type_traits>
#include <typeinfo>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Scrpit_Lua.h"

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

int Draged(lua_State* L) {
  CRXGUI_Dialog* self;
  int draged;
  if (lua_gettop(L) != 2 || !(self = Object<CRXGUI_Dialog>(L, 1)) || !Integer(L, 2, &draged)) return Luabind(L);
  return Guarded(L, [&] { return self->Draged(draged), 0; });
}

int SetLock(lua_State* L) {
  CRXGUI_Dialog* self;
  CRXGUI_Dialog::LOCK lock;
  if (lua_gettop(L) != 2 || !(self = Object<CRXGUI_Dialog>(L, 1)) || !Enum(L, 2, &lock)) return Luabind(L);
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
  if (lua_gettop(L) != 3 || !(self = Object<CRXGUI_Edit>(L, 1)) || !Enum(L, 2, &style) || !Integer(L, 3, &clear))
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

// A factory's direct entry: upvalue 1 luabind's entry, upvalue 2 the class of its objects.
int CRXGUI_Scrpit_Lua::FactoryEntry(lua_State* L, void* (*pfnMake)(lua_State*, luabind::detail::class_rep*)) {
  if (lua_gettop(L) != 0) return Luabind(L);
  auto* cls = static_cast<luabind::detail::class_rep*>(lua_touserdata(L, lua_upvalueindex(2)));
  return Guarded(L, [&] { return pfnMake(L, cls), 1; });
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
  lua_pushcclosure(L, pfnEntry, 2);
  lua_setglobal(L, pszName);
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
  };
  for (const Entry& entry : entries) ::Install(L, entry);
  InstallSetter(L, "left", SetField<&RECT::left>);
  InstallSetter(L, "top", SetField<&RECT::top>);
  InstallSetter(L, "right", SetField<&RECT::right>);
  InstallSetter(L, "bottom", SetField<&RECT::bottom>);
}
