#include "RXGUI_Scrpit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "RXGUI_Dialog.h"
#include "RXGUI_Scrpit_Lua.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"

const wchar_t* const CRXGUI_Scrpit::msc_szCallError = L"脚本调用程序函数时发生错误！";
const wchar_t* const CRXGUI_Scrpit::msc_szLoadError = L"加载脚本异常！";
const wchar_t* const CRXGUI_Scrpit::msc_szReturnError = L"脚本返回值异常！";
const wchar_t* const CRXGUI_Scrpit::msc_szReturnCast = L"脚本返回值转换为CRXGUI_Dialog*时出错！";

namespace {

void Box(const std::wstring& text, const wchar_t* caption) {
  MessageBoxW(GetActiveWindow(), text.c_str(), caption, MB_OK);
}

// The value at the index as text (its __tostring, when it has one), from the ANSI code
// page; empty for nil and false, which carry no message.
bool ErrorText(lua_State* L, int index, std::wstring& out) {
  out.clear();
  if (lua_isnoneornil(L, index) || (lua_isboolean(L, index) && !lua_toboolean(L, index))) return false;
  const char* text = luaL_tolstring(L, index, nullptr);
  CRXKernel_String::Ansi2Unicode(text, out);
  lua_pop(L, 1);
  return true;
}

// load and loadstring with the mode held to text: a precompiled chunk can break the
// interpreter, so scripts compile source only.
int LoadText(lua_State* L) {
  if (lua_gettop(L) < 3) lua_settop(L, 3);
  lua_pushliteral(L, "t");
  lua_replace(L, 3);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

void WrapLoad(lua_State* L, const char* name) {
  lua_getglobal(L, name);
  if (lua_isfunction(L, -1)) {
    lua_pushcclosure(L, LoadText, 1);
    lua_setglobal(L, name);
  } else {
    lua_pop(L, 1);
  }
}

// The state's memory. luabind keeps its objects in full userdata and needs them aligned
// for any type (16 bytes), while Lua puts a userdata's block 8 bytes past the 16-byte
// boundary that malloc gives. Every block is therefore handed out a few bytes (the
// allocator's user value) past the start of its malloc block, so that userdata blocks
// land on 16-byte boundaries; Lua itself needs 8-byte alignment only.
void* Block(void* shiftValue, void* ptr, size_t, size_t size) {
  const size_t shift = reinterpret_cast<uintptr_t>(shiftValue);
  char* base = ptr ? static_cast<char*>(ptr) - shift : nullptr;
  if (size == 0) {
    std::free(base);
    return nullptr;
  }
  char* block = static_cast<char*>(std::realloc(base, size + shift));
  return block ? block + shift : nullptr;
}

// The shift that puts a userdata block on a 16-byte boundary, from a state of its own.
size_t Shift() {
  lua_State* L = lua_newstate(Block, nullptr);
  if (!L) return 0;
  const uintptr_t at = reinterpret_cast<uintptr_t>(lua_newuserdata(L, 1));
  lua_close(L);
  return (16 - at % 16) % 16;
}

int Panic(lua_State* L) {
  const char* text = lua_tostring(L, -1);
  std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", text ? text : "?");
  return 0;
}

lua_State* NewState() {
  static const size_t shift = Shift();
  lua_State* L = lua_newstate(Block, reinterpret_cast<void*>(static_cast<uintptr_t>(shift)));
  if (L) lua_atpanic(L, Panic);
  return L;
}

}  // namespace

CRXGUI_Scrpit::CRXGUI_Scrpit() { Clear(); }

CRXGUI_Scrpit::~CRXGUI_Scrpit() { Quit(); }

void CRXGUI_Scrpit::OpenLibs(lua_State* L) {
  static const luaL_Reg libs[] = {
      {"_G", luaopen_base},
      {LUA_STRLIBNAME, luaopen_string},
      {LUA_TABLIBNAME, luaopen_table},
      {LUA_MATHLIBNAME, luaopen_math},
  };
  for (const luaL_Reg& lib : libs) {
    luaL_requiref(L, lib.name, lib.func, 1);
    lua_pop(L, 1);
  }
  for (const char* name : {"dofile", "loadfile", "require", "loadlib"}) {
    lua_pushnil(L);
    lua_setglobal(L, name);
  }
  WrapLoad(L, "load");
  WrapLoad(L, "loadstring");
}

int CRXGUI_Scrpit::Init(HWND hWnd) {
  m_pLuaState = NewState();
  lua_State* L = m_pLuaState;
  if (!L) return 0;
  luabind::open(L);
  OpenLibs(L);
  Register(L);
  lua_pushnumber(L, static_cast<lua_Number>(reinterpret_cast<uintptr_t>(hWnd)));
  lua_setglobal(L, "g_RXGUI_HWND");
  return 1;
}

int CRXGUI_Scrpit::Load(const wchar_t* path) {
  lua_State* L = m_pLuaState;
  CRXKernel_FileMgr* files = CRXKernel_FileMgr::getSingletonPtr();
  if (!L || !path || !files) return 0;
  CRXKernel_File* file = files->Open(path);
  if (!file) return 0;
  const DWORD size = file->Size();
  char* text = size < 0xFFFFFFFFu ? static_cast<char*>(RX_ALLOC(size + 1)) : nullptr;
  if (!text) {
    files->Close(&file);
    return 0;
  }
  const unsigned long got = file->Read(text, size, 0, 0);
  text[got] = 0;
  files->Close(&file);

  const int top = lua_gettop(L);
  // Compiled as luaL_loadstring would (the text up to its first 0 byte, named by itself),
  // from source only.
  int result = luaL_loadbufferx(L, text, std::strlen(text), text, "t");
  if (result == LUA_OK) result = lua_pcall(L, 0, LUA_MULTRET, 0);
  if (result != LUA_OK) {
    std::wstring message;
    ErrorText(L, -1, message);
    Box(message, msc_szLoadError);
  }
  lua_settop(L, top);
  RX_FREE(text);
  return result == LUA_OK ? 1 : 0;
}

CRXGUI_Dialog* CRXGUI_Scrpit::Call(char* name) {
  lua_State* L = m_pLuaState;
  if (!L) return nullptr;
  const int top = lua_gettop(L);
  std::wstring message;
  if (!name) {
    Box(msc_szCallError, msc_szCallError);
    return nullptr;
  }
  lua_getglobal(L, name);
  if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
    if (ErrorText(L, -1, message))
      Box(message, msc_szCallError);
    else
      Box(msc_szCallError, msc_szCallError);
    lua_settop(L, top);
    return nullptr;
  }
  CRXGUI_Dialog* dialog = nullptr;
  if (!lua_isnil(L, -1)) {
    // The conversion's failure carries no Lua error value: the fixed text.
    try {
      dialog = luabind::object_cast<CRXGUI_Dialog*>(luabind::object(luabind::from_stack(L, -1)));
    } catch (const luabind::cast_failed&) {
      Box(msc_szReturnCast, msc_szReturnError);
    }
  }
  lua_settop(L, top);
  return dialog;
}

void CRXGUI_Scrpit::Quit() {
  if (m_pLuaState) lua_close(m_pLuaState);
  Clear();
}
