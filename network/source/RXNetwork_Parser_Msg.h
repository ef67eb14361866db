#pragma once
// The 4-byte header that begins every message of the client-server protocol, and the
// field packing helpers that message structures use to fill and read their bodies.
//
// Wire rules that hold for every message:
//   - all numbers are little-endian; message structures derive from this header with
//     1-byte packing, so a structure's bytes in memory are its bytes on the wire;
//   - m_wLength is the whole message's length, these 4 header bytes included;
//   - wide text travels as UTF-16LE units (WCHAR); a short string field is a u8 count n
//     followed by n units without terminator, and capacities count UTF-16 units with the
//     terminator included (at most 256).
// The Pop helpers never read past the data they are given, whatever the data claims.
#include <cstddef>

#include <windows.h>

#pragma pack(push, 1)
class CRXNetwork_Parser_Msg {
public:
  // Sets only the length, to 0; the message structure's own constructor sets the type.
  CRXNetwork_Parser_Msg() : m_wLength(0) {}

  // Copies len bytes from src to buf + pos; pos grows by len. The caller keeps the write
  // inside the message.
  static void PushData(const void* src, DWORD len, BYTE* buf, DWORD& pos);
  // Copies len bytes from buf + pos to dst; pos grows by len. size is the number of bytes
  // at buf that may be read (the message's length). When fewer than len bytes are left,
  // dst is zero-filled, pos moves to size and the result is false.
  static bool PopData(const BYTE* buf, DWORD& pos, void* dst, DWORD len, DWORD size);

  // Writes str as a short string field at buf + pos: at most cap - 1 UTF-16 units (cap is
  // capped at 256; a surrogate pair is never split), then a 0 unit behind the field that
  // is not part of it, so the buffer needs 2 bytes of room past the field. A null str
  // writes the count 0 alone. pos advances by 1 + 2 x count.
  static void PushStringLess256(const wchar_t* str, BYTE* buf, DWORD& pos, DWORD cap);
  // Reads a short string field at buf + pos into dst, which holds cap wide characters:
  // k = min(count, cap - 1) units are taken, dst is always terminated, and pos advances
  // by 1 + 2k. A stored count above cap - 1 is cut, and the position then stays inside
  // the field: writer and reader of a field use the same capacity. size bounds the read
  // as for PopData: a field that runs past it yields the units present (whole ones only),
  // pos moves to size and the result is false. cap 0 writes nothing and answers false.
  static bool PopStringLess256(const BYTE* buf, DWORD& pos, wchar_t* dst, DWORD cap, DWORD size);

  // Zeroes the byte at offset m_wLength - 1 of this message (nothing when the length is 0).
  void PadNT();
  // Zeroes the two bytes at offsets m_wLength - 2 and - 1 of this message, a UTF-16
  // terminator (nothing when the length is below 2).
  void WPadNT();

  WORD m_wType;
  WORD m_wLength;
};
#pragma pack(pop)

static_assert(sizeof(CRXNetwork_Parser_Msg) == 4, "message header is 4 bytes");
static_assert(offsetof(CRXNetwork_Parser_Msg, m_wType) == 0, "m_wType at offset 0");
static_assert(offsetof(CRXNetwork_Parser_Msg, m_wLength) == 2, "m_wLength at offset 2");
