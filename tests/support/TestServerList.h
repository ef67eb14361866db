#pragma once
// The example server list of docs/server-list.md, shared by the updater's tests (which
// publish it on their mirrors and check what the worker saves) and the client's session
// tests (which read it with the client's reader): both sides test the same bytes.
#include <string>

namespace tzt {

// The bytes of the documented example "sl.dat": the fenced block that follows the marker
// line "<!-- sl.dat example -->" in docs/server-list.md, its lines ended by "\r\n" and its
// text in the local code page (CP936), as an operator's file holds it. Empty when the
// document or the block cannot be found.
std::string DocumentedServerList();

}  // namespace tzt
