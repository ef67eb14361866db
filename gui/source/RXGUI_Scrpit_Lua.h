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
