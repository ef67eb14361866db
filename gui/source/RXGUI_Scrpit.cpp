#include "RXGUI_Scrpit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <sanitizer/asan_interface.h>

#include "RXGUI_Dialog.h"
#include "RXGUI_Scrpit_Fast.h"
#include "RXGUI_Scrpit_Lua.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"

const wchar_t* const CRXGUI_Scrpit::msc_szCallError = L"脚本调用程序函数时发生错误！";
const wchar_t* const CRXGUI_Scrpit::msc_szLoadError = L"加载脚本异常！";
const wchar_t* const CRXGUI_Scrpit::msc_szReturnError = L"脚本返回值异常！";
const wchar_t* const CRXGUI_Scrpit::msc_szReturnCast = L"脚本返回值转换为CRXGUI_Dialog*时出错！";

namespace {

// Chunks this process compiled, by name and text: every fresh host runs the same interface
// scripts, and a text met again is loaded from its compiled form without the compiler.
// Only chunks dumped here from text compiled here are ever loaded as binary.
// A disk file whose stamp was settled when it was read is also kept by its path with that
// stamp and its chunk's name: while the file shows the same stamp its content is the one
// read, and the kept chunk is loaded without opening the file.
class CChunkCache {
 public:
  typedef std::shared_ptr<const std::string> Chunk;
  struct FileChunk {
    RXKernel_DiskStamp stamp;
    std::string name;
    Chunk chunk;
  };
  Chunk Find(const std::string& key) {
    std::lock_guard<std::mutex> guard(m_Lock);
    auto it = m_Chunks.find(key);
    return it == m_Chunks.end() ? Chunk() : it->second;
  }
  // The chunk kept for the key; null when there is no room (texts that keep changing are
  // compiled every time).
  Chunk Put(std::string key, std::string chunk) {
    std::lock_guard<std::mutex> guard(m_Lock);
    const size_t bytes = key.size() + chunk.size();
    if (m_Bytes + bytes > kMaxBytes) return Chunk();
    auto put = m_Chunks.emplace(std::move(key), Chunk());
    if (put.second) {
      put.first->second = std::make_shared<const std::string>(std::move(chunk));
      m_Bytes += bytes;
    }
    return put.first->second;
  }
  // The chunk kept for the file at the path while it shows the stamp, with its name.
  bool FindFile(const std::wstring& path, const RXKernel_DiskStamp& stamp, FileChunk* out) {
    std::lock_guard<std::mutex> guard(m_Lock);
    auto it = m_Files.find(path);
    if (it == m_Files.end() || !(it->second.stamp == stamp)) return false;
    *out = it->second;
    return true;
  }
  void PutFile(const std::wstring& path, const RXKernel_DiskStamp& stamp, const std::string& name,
               const Chunk& chunk) {
    std::lock_guard<std::mutex> guard(m_Lock);
    auto it = m_Files.find(path);
    if (it != m_Files.end()) {
      it->second.stamp = stamp;
      it->second.name = name;
      it->second.chunk = chunk;
      return;
    }
    const size_t bytes = path.size() * sizeof(wchar_t) + name.size() + sizeof(FileChunk);
    if (m_Bytes + bytes > kMaxBytes) return;
    m_Files.emplace(path, FileChunk{stamp, name, chunk});
    m_Bytes += bytes;
  }

 private:
  static constexpr size_t kMaxBytes = 32u << 20;
  std::mutex m_Lock;
  std::unordered_map<std::string, Chunk> m_Chunks;
  std::unordered_map<std::wstring, FileChunk> m_Files;
  size_t m_Bytes = 0;
};

CChunkCache& Chunks() {
  static CChunkCache* s_pCache = new CChunkCache;  // lives until exit
  return *s_pCache;
}

int DumpTo(lua_State*, const void* p, size_t size, void* ud) {
  static_cast<std::string*>(ud)->append(static_cast<const char*>(p), size);
  return 0;
}


void Box(const std::wstring& text, const wchar_t* caption) {
  MessageBoxW(GetActiveWindow(), text.c_str(), caption, MB_OK);
}

// luaL_tolstring of the value at 1, run protected: a __tostring may fail, or run long.
int ToText(lua_State* L) {
  luaL_tolstring(L, 1, nullptr);
  return 1;
}

// The value at the index as text (its __tostring, when it has one), from the ANSI code
// page; empty for nil and false, which carry no message. A value that cannot be made text
// is named by its type.
bool ErrorText(lua_State* L, int index, std::wstring& out) {
  out.clear();
  index = lua_absindex(L, index);
  const int type = lua_type(L, index);
  if (type == LUA_TNONE || type == LUA_TNIL || (type == LUA_TBOOLEAN && !lua_toboolean(L, index))) return false;
  std::string text;
  if (type == LUA_TSTRING) {
    text = lua_tostring(L, index);
  } else {
    lua_pushcfunction(L, ToText);
    lua_pushvalue(L, index);
    if (lua_pcall(L, 1, 1, 0) == LUA_OK && lua_type(L, -1) == LUA_TSTRING)
      text = lua_tostring(L, -1);
    else
      text = std::string("(error object is a ") + lua_typename(L, type) + " value)";
    lua_pop(L, 1);
  }
  CRXKernel_String::Ansi2Unicode(text.c_str(), out);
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

// The small blocks of a state: cells of kCell-byte steps up to kSmall bytes, cut from slabs
// of kSlab bytes and kept on a free list per size when Lua gives them back; the slabs go
// with the state. A state makes and frees small blocks by the thousand (strings, tables,
// closures, the compiler's work), where a list's pop and push cost less than malloc's.
// Larger blocks come from malloc. Which of the two a block is follows from its size, which
// Lua passes with every block it gives back or resizes.
constexpr size_t kCell = 16;
constexpr size_t kSmall = 256;
constexpr size_t kClasses = kSmall / kCell;
constexpr size_t kSlab = 16 * 1024;

struct Pool {
  void* free[kClasses] = {};  // each free cell holds the next one
  char* next = nullptr;       // the untouched rest of the newest slab
  char* end = nullptr;
  void* slabs = nullptr;      // each slab's first cell holds the slab before it
};

// What a state's allocator keeps: the alignment shift, the bytes and blocks held, the cap,
// the instruction budget of the running entry and the small blocks' pool. It lives as long
// as the state's blocks: the free of the last one (lua_close, by the host or by anyone else)
// deletes it, and the pool's slabs with it.
struct Limits {
  size_t shift = 0;
  size_t bytes = 0;
  size_t blocks = 0;
  size_t cap = 0;          // 0: none
  bool owned = false;      // deleted with the last block (false while the state is made)
  uint64_t steps = 0;      // instructions counted in this entry
  uint64_t budget = 0;     // 0: none
  Pool pool;
};

// Instructions between two looks of the budget hook.
constexpr int kHookStep = 1000;

Limits* LimitsOf(lua_State* L) {
  void* ud = nullptr;
  lua_getallocf(L, &ud);
  return static_cast<Limits*>(ud);
}

// The size class of a block of the size (its cell holds the shift too); kClasses for a
// block that malloc holds.
size_t ClassOf(size_t size, size_t shift) {
  const size_t cell = size + shift;
  return cell <= kSmall ? (cell + kCell - 1) / kCell - 1 : kClasses;
}

// A cell of the class, or null when no slab can be had.
char* TakeCell(Pool& pool, size_t c) {
  const size_t bytes = (c + 1) * kCell;
  if (void* cell = pool.free[c]) {
    pool.free[c] = *static_cast<void**>(cell);
    ASAN_UNPOISON_MEMORY_REGION(cell, bytes);
    return static_cast<char*>(cell);
  }
  if (static_cast<size_t>(pool.end - pool.next) < bytes) {
    // The rest of the slab in use (less than a cell of this class) is left unused.
    char* slab = static_cast<char*>(std::malloc(kSlab));
    if (!slab) return nullptr;
    *reinterpret_cast<void**>(slab) = pool.slabs;
    pool.slabs = slab;
    pool.next = slab + kCell;
    pool.end = slab + kSlab;
    ASAN_POISON_MEMORY_REGION(pool.next, static_cast<size_t>(pool.end - pool.next));
  }
  char* cell = pool.next;
  pool.next += bytes;
  ASAN_UNPOISON_MEMORY_REGION(cell, bytes);
  return cell;
}

void GiveCell(Pool& pool, size_t c, char* cell) {
  *reinterpret_cast<void**>(cell) = pool.free[c];
  pool.free[c] = cell;
  ASAN_POISON_MEMORY_REGION(cell + sizeof(void*), (c + 1) * kCell - sizeof(void*));
}

void FreeSlabs(Pool& pool) {
  for (void* slab = pool.slabs; slab;) {
    void* before = *static_cast<void**>(slab);
    ASAN_UNPOISON_MEMORY_REGION(slab, kSlab);
    std::free(slab);
    slab = before;
  }
  pool = Pool();
}

// The state's memory. luabind keeps its objects in full userdata and needs them aligned
// for any type (16 bytes), while Lua puts a userdata's block 8 bytes past the 16-byte
// boundary that malloc and the cells give. Every block is therefore handed out a few bytes
// (the shift) past the start of its malloc block or cell, so that userdata blocks land on
// 16-byte boundaries; Lua itself needs 8-byte alignment only. Growth past the cap fails;
// Lua then collects and, when that is not enough, raises "not enough memory". Shrinking
// within malloc's blocks or within one cell size never fails; a shrink into a smaller cell
// fails only when no slab can be had, which Lua takes as "not enough memory" too.
void* Block(void* ud, void* ptr, size_t osize, size_t size) {
  Limits* limits = static_cast<Limits*>(ud);
  const size_t shift = limits->shift;
  const size_t old = ptr ? osize : 0;
  char* base = ptr ? static_cast<char*>(ptr) - shift : nullptr;
  const size_t from = ptr ? ClassOf(old, shift) : kClasses;
  if (size == 0) {
    if (from < kClasses)
      GiveCell(limits->pool, from, base);
    else
      std::free(base);
    if (ptr) {
      limits->bytes -= old < limits->bytes ? old : limits->bytes;
      if (--limits->blocks == 0 && limits->owned) {
        FreeSlabs(limits->pool);
        RX_DELETE(limits);
      }
    }
    return nullptr;
  }
  if (size > old && limits->cap && limits->bytes - old + size > limits->cap) return nullptr;
  const size_t to = ClassOf(size, shift);
  char* block = nullptr;
  if (ptr && from == to && to < kClasses) {
    block = base;  // the same cell
  } else if (from == kClasses && to == kClasses) {
    block = static_cast<char*>(std::realloc(base, size + shift));
  } else {
    block = to < kClasses ? TakeCell(limits->pool, to) : static_cast<char*>(std::malloc(size + shift));
    if (block && ptr) {
      std::memcpy(block + shift, base + shift, old < size ? old : size);
      if (from < kClasses)
        GiveCell(limits->pool, from, base);
      else
        std::free(base);
    }
  }
  if (!block) return nullptr;
  limits->bytes = limits->bytes - old + size;
  if (!ptr) ++limits->blocks;
  return block + shift;
}

lua_State* NewLimitedState(size_t shift) {
  Limits* limits = RX_NEW(Limits, 1);
  if (!limits) return nullptr;
  limits->shift = shift;
  lua_State* L = lua_newstate(Block, limits);
  if (L) {
    limits->owned = true;
  } else {
    FreeSlabs(limits->pool);  // a state that failed half-made has given back its blocks
    RX_DELETE(limits);
  }
  return L;
}

// The shift that puts a userdata block on a 16-byte boundary, from a state of its own.
size_t Shift() {
  lua_State* L = NewLimitedState(0);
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

// The count hook of the instruction budget. Once the budget is spent every further
// instruction fails as well, so that a script catching the error (pcall, xpcall)
// cannot go on: the error reaches the host's own protected call.
void Budget(lua_State* L, lua_Debug*) {
  Limits* limits = LimitsOf(L);
  if (!limits->budget) return;
  limits->steps += static_cast<uint64_t>(lua_gethookcount(L));
  if (limits->steps <= limits->budget) {
    if (lua_gethookcount(L) != kHookStep) lua_sethook(L, Budget, LUA_MASKCOUNT, kHookStep);
    return;
  }
  lua_sethook(L, Budget, LUA_MASKCOUNT, 1);
  luaL_where(L, 0);  // the running function: a hook is no level of its own
  lua_pushfstring(L, "script stopped: it ran past its budget of %f instructions",
                  static_cast<lua_Number>(limits->budget));
  lua_concat(L, 2);
  lua_error(L);
}

// Whether the running entry has spent its budget.
bool Spent(lua_State* L) {
  const Limits* limits = LimitsOf(L);
  return limits->budget && limits->steps > limits->budget;
}

// The message handler of xpcall: the script's handler with the message. Once the budget is
// spent the message goes on as it is: the error then comes from within the budget hook,
// where Lua runs no hook, so a handler that never ends would never be stopped.
int Handler(lua_State* L) {
  if (Spent(L)) return 1;
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// xpcall (f, handler, ...) as the base library has it, with the handler run through Handler.
int XPCall(lua_State* L) {
  const int args = lua_gettop(L);
  luaL_checkany(L, 2);
  lua_pushvalue(L, 2);
  lua_pushcclosure(L, Handler, 1);
  lua_replace(L, 2);  // f, handler, ...
  lua_pushvalue(L, 1);
  lua_pushvalue(L, 2);
  lua_replace(L, 1);
  lua_replace(L, 2);  // handler, f, ...
  const int status = lua_pcall(L, args - 2, LUA_MULTRET, 1);
  lua_pushboolean(L, status == LUA_OK);
  lua_replace(L, 1);
  return lua_gettop(L);
}

// setmetatable, refusing a metatable with __gc: Lua runs finalizers without hooks, where
// the budget cannot stop them (the 5.1 language of the scripts has no table finalizers).
int SetMetatable(lua_State* L) {
  if (lua_type(L, 2) == LUA_TTABLE) {
    lua_pushliteral(L, "__gc");
    lua_rawget(L, 2);
    const bool finalizer = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (finalizer) return luaL_error(L, "setmetatable: __gc is not available to scripts");
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

lua_State* NewState() {
  static const size_t shift = Shift();
  lua_State* L = NewLimitedState(shift);
  if (L) lua_atpanic(L, Panic);
  return L;
}

// Call's protected part: the global function of the name (a Called at 1), called without
// arguments, with its one result; a generated main function's host form may give its dialog
// in made instead.
struct Called {
  const char* name;
  CRXGUI_Dialog* made;
};
int CallGlobal(lua_State* L) {
  auto* called = static_cast<Called*>(lua_touserdata(L, 1));
  lua_getglobal(L, called->name);
  if (!CRXGUI_Scrpit_Fast::CallMain(L, &called->made)) lua_call(L, 0, 1);
  return 1;
}

}  // namespace

CRXGUI_Scrpit::CRXGUI_Scrpit() : m_dwBudget(msc_dwBudgetDefault), m_dwMemoryCap(msc_dwMemoryCapDefault) {
  Clear();
}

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
  lua_pushcfunction(L, XPCall);
  lua_setglobal(L, "xpcall");
  lua_getglobal(L, "setmetatable");
  lua_pushcclosure(L, SetMetatable, 1);
  lua_setglobal(L, "setmetatable");
}

int CRXGUI_Scrpit::Fill(lua_State* L) {
  void* window = lua_touserdata(L, 1);
  bool filled = false;
  try {
    luabind::open(L);
    OpenLibs(L);
    Register(L);
    filled = true;
  } catch (const std::exception&) {
  }
  if (!filled) return luaL_error(L, "the GUI module could not be registered");
  lua_pushnumber(L, static_cast<lua_Number>(reinterpret_cast<uintptr_t>(window)));
  lua_setglobal(L, "g_RXGUI_HWND");
  return 0;
}

void CRXGUI_Scrpit::Limit() {
  lua_State* L = m_pLuaState;
  Limits* limits = LimitsOf(L);
  limits->cap = m_dwMemoryCap;
  limits->budget = m_dwBudget;
  limits->steps = 0;
  if (m_dwBudget)
    lua_sethook(L, Budget, LUA_MASKCOUNT, kHookStep);
  else
    lua_sethook(L, nullptr, 0, 0);
}

int CRXGUI_Scrpit::Init(HWND hWnd) {
  m_pLuaState = NewState();
  lua_State* L = m_pLuaState;
  if (!L) return 0;
  // Filled without the cap, in a protected call of its own.
  lua_pushcfunction(L, Fill);
  lua_pushlightuserdata(L, reinterpret_cast<void*>(hWnd));
  if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
    Quit();
    return 0;
  }
  Limit();
  return 1;
}

int CRXGUI_Scrpit::Load(const wchar_t* path) {
  lua_State* L = m_pLuaState;
  CRXKernel_FileMgr* files = CRXKernel_FileMgr::getSingletonPtr();
  if (!L || !path || !files) return 0;
  // A disk file read before and unchanged since runs from its kept chunk.
  RXKernel_DiskStamp stamp;
  bool settled = false;
  const bool stamped = files->DiskStamp(path, &stamp, &settled);
  CChunkCache::FileChunk kept;
  if (stamped && Chunks().FindFile(path, stamp, &kept))
    return Run(kept.chunk->data(), kept.chunk->size(), kept.name, "b");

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

  // Compiled as luaL_loadstring would (the text up to its first 0 byte), from source only,
  // and named by its file for Lua's messages.
  std::string name;
  CRXKernel_String::Unicode2Ansi(path, name);
  name.insert(0, "@");
  const size_t length = std::strlen(text);
  std::string key = name;
  key.push_back('\0');
  key.append(text, length);
  int result;
  if (CChunkCache::Chunk chunk = Chunks().Find(key)) {
    if (stamped && settled) Chunks().PutFile(path, stamp, name, chunk);
    result = Run(chunk->data(), chunk->size(), name, "b");
  } else {
    result = Run(text, length, name, "t", [&](lua_State* state) {
      std::string dumped;
      if (lua_dump(state, DumpTo, &dumped) != 0) return;
      CChunkCache::Chunk kept = Chunks().Put(std::move(key), std::move(dumped));
      if (kept && stamped && settled) Chunks().PutFile(path, stamp, name, kept);
    });
  }
  RX_FREE(text);
  return result;
}

int CRXGUI_Scrpit::Run(const char* chunk, size_t size, const std::string& name, const char* mode,
                       const std::function<void(lua_State*)>& compiled) {
  lua_State* L = m_pLuaState;
  Limit();
  const int top = lua_gettop(L);
  int result = lua_checkstack(L, 4) ? LUA_OK : LUA_ERRMEM;
  if (result == LUA_OK) result = luaL_loadbufferx(L, chunk, size, name.c_str(), mode);
  if (result == LUA_OK && compiled) compiled(L);
  if (result == LUA_OK) result = lua_pcall(L, 0, LUA_MULTRET, 0);
  if (result != LUA_OK) {
    std::wstring message;
    ErrorText(L, -1, message);
    Box(message, msc_szLoadError);
  }
  lua_settop(L, top);
  return result == LUA_OK ? 1 : 0;
}

CRXGUI_Dialog* CRXGUI_Scrpit::Call(char* name) {
  lua_State* L = m_pLuaState;
  if (!L) return nullptr;
  if (!name || !lua_checkstack(L, 4)) {
    Box(msc_szCallError, msc_szCallError);
    return nullptr;
  }
  Limit();
  const int top = lua_gettop(L);
  std::wstring message;
  lua_pushcfunction(L, CallGlobal);
  Called called{name, nullptr};
  lua_pushlightuserdata(L, &called);
  if (lua_pcall(L, 1, 1, 0) != LUA_OK) {
    if (ErrorText(L, -1, message))
      Box(message, msc_szCallError);
    else
      Box(msc_szCallError, msc_szCallError);
    lua_settop(L, top);
    return nullptr;
  }
  CRXGUI_Dialog* dialog = called.made;
  if (!dialog && !lua_isnil(L, -1)) {
    // Converted on the stack (no Lua call); the failure carries no Lua error value: the
    // fixed text. The dialog is the caller's from now on.
    luabind::detail::pointer_converter convert;
    if (convert.match(L, LUABIND_DECORATE_TYPE(CRXGUI_Dialog*), -1) >= 0) {
      dialog = convert.apply(L, LUABIND_DECORATE_TYPE(CRXGUI_Dialog*), -1);
      CRXGUI_Scrpit_Lua::TakeFromLua(L, -1);
    }
    if (!dialog) Box(msc_szReturnCast, msc_szReturnError);
  }
  lua_settop(L, top);
  return dialog;
}

void CRXGUI_Scrpit::Quit() {
  if (m_pLuaState) lua_close(m_pLuaState);
  Clear();
}
