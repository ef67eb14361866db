#pragma once
// The clipboard and the global memory blocks that carry its data.
//
// Global memory: GlobalAlloc gives a handle (never the data's address); GlobalLock gives the
// address of the block's bytes until the matching GlobalUnlock. Handles are checked: an
// unknown or freed handle makes every call fail (null, FALSE or the handle back from
// GlobalFree) with ERROR_INVALID_HANDLE, never touch memory. A lock count is kept per block.
//
// The clipboard: one per process, opened by one thread at a time (OpenClipboard fails while
// another thread has it open). EmptyClipboard, SetClipboardData and GetClipboardData need the
// clipboard open by the calling thread. SetClipboardData gives the block to the clipboard,
// which frees it when the data is replaced or emptied; the caller must not use the handle
// afterwards (when the call fails, the block stays the caller's). A block GetClipboardData
// returns belongs to the clipboard: lock and read it while the clipboard is open, never free
// it.
//
// Formats: CF_TEXT is text in the ANSI code page (CP936) with a terminator, CF_UNICODETEXT
// wide text as in memory (wchar_t) with a terminator. Each is made from the other when only
// one was set (as Windows synthesises them); other formats are kept as given.
//
// Where the clipboard lives: always in this process's store. On the thread that runs the
// window layer's SDL video, the text also goes out to SDL's clipboard (the desktop's, in a
// window session) when CloseClipboard ends a change, and OpenClipboard takes in a text that
// another program put on SDL's clipboard since. Without SDL video (headless, other threads)
// only the store is used.
#include <string>

#include "tzp_types.h"

// GlobalAlloc flags. Blocks are always movable here: a handle is never an address.
#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GMEM_SHARE 0x2000u
#define GMEM_DDESHARE 0x2000u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Clipboard formats
#define CF_TEXT 1
#define CF_UNICODETEXT 13

#define ERROR_CLIPBOARD_NOT_OPEN 1418

// A new block of bytes (at least 1 byte is reserved); zero-filled with GMEM_ZEROINIT. Null
// when it cannot be allocated (ERROR_NOT_ENOUGH_MEMORY).
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The address of the block's bytes; the lock count goes up. Null for an unknown handle.
LPVOID GlobalLock(HGLOBAL memory);
// The lock count goes down; TRUE while the block stays locked, FALSE once it is unlocked
// (last error ERROR_SUCCESS), for a block that was not locked (ERROR_NOT_LOCKED) or for an
// unknown handle (ERROR_INVALID_HANDLE).
BOOL GlobalUnlock(HGLOBAL memory);
// Frees the block: null on success; the handle back for an unknown handle or a block that
// belongs to the clipboard.
HGLOBAL GlobalFree(HGLOBAL memory);
// The size asked of GlobalAlloc; 0 for an unknown handle.
SIZE_T GlobalSize(HGLOBAL memory);

#define ERROR_NOT_LOCKED 158

// FALSE (ERROR_ACCESS_DENIED) while another thread has the clipboard open, or for an
// unknown window (ERROR_INVALID_WINDOW_HANDLE). Null names no window. Opening it again on
// the same thread succeeds.
BOOL OpenClipboard(HWND owner);
// Frees every format; the opening window becomes the owner. FALSE when the calling thread
// has not opened the clipboard.
BOOL EmptyClipboard();
// Stores the block as the format's data (replacing what the format held) and returns it;
// null for a null or unknown block, a format of 0, or a clipboard the calling thread has not
// opened.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// The format's data (made from the other text format when needed), or null.
HANDLE GetClipboardData(UINT format);
// Whether the format can be had (text formats: either text format). Needs no open clipboard.
BOOL IsClipboardFormatAvailable(UINT format);
// FALSE when the calling thread has not opened the clipboard.
BOOL CloseClipboard();
// The window that last emptied the clipboard (null when none or when it was opened without
// a window).
HWND GetClipboardOwner();

namespace tzp {

// Empties the clipboard store (tests); the text last given to or taken from SDL is not
// taken in again.
// Fails (false) while any thread has the clipboard open.
bool ResetClipboard();
// The number of global memory blocks alive (tests look for leaks).
size_t GlobalBlockCount();

}  // namespace tzp
