#pragma once
// The zero-terminated UTF-16 texts of the feature plugs' messages, read through the bounded
// message cursor. A text never runs past its field or past the message: a fixed field is
// read whole (all its units must be in the message) and its text ends at its first 0 unit;
// a text at the end of a message ends at its 0 unit, at the end of the message or after the
// field's room, whichever comes first. Of the text at most dwKeep UTF-16 units are kept (a
// surrogate pair whole or not at all).
//
// Also the plugs' notices: a client text on the modal chain's rolling notice, copied to
// chat. A text from the table is a format: it is filled through boost::wformat with its
// exceptions off, never through a printf-style call.
#include <windows.h>

#include <initializer_list>
#include <string>

#include "RXKernel_String.h"
#include "VLMClient_Msg_Cursor.h"
#include "tzp_text.h"

namespace vlm_plug_text {

constexpr DWORD msc_dwMaxUnits = 256;

// The units up to the first 0 (or all dwUnits of them), at most dwKeep units, as wide text.
inline std::wstring Kept(const WCHAR* pUnits, DWORD dwUnits, DWORD dwKeep) {
  WCHAR field[msc_dwMaxUnits + 1];
  if (dwUnits > msc_dwMaxUnits) dwUnits = msc_dwMaxUnits;
  for (DWORD i = 0; i < dwUnits; ++i) field[i] = pUnits[i];
  field[dwUnits] = 0;
  WCHAR kept[msc_dwMaxUnits + 1];
  if (dwKeep > msc_dwMaxUnits) dwKeep = msc_dwMaxUnits;
  const unsigned long written = CRXKernel_String::StrCpy(kept, field, dwKeep + 1);
  return tzp::Utf16ToWide(kept, written != 0 ? written - 1 : 0);
}

// A fixed field of dwUnits units (at most msc_dwMaxUnits). False, with an empty text and
// the cursor failed, when the field is not all in the message.
inline bool FixedText(CVLMClient_MsgCursor& cur, DWORD dwUnits, std::wstring& strText, DWORD dwKeep) {
  WCHAR units[msc_dwMaxUnits];
  strText.clear();
  if (dwUnits > msc_dwMaxUnits || !cur.Bytes(units, 2 * dwUnits)) return false;
  strText = Kept(units, dwUnits, dwKeep);
  return true;
}

// The text from the cursor's position to its 0 unit, the end of the message or dwUnits
// units (the field's room). Never fails: a text cut by the end of the message is what
// arrived of it.
inline std::wstring TailText(CVLMClient_MsgCursor& cur, DWORD dwUnits, DWORD dwKeep) {
  WCHAR units[msc_dwMaxUnits];
  if (dwUnits > msc_dwMaxUnits) dwUnits = msc_dwMaxUnits;
  DWORD n = 0;
  while (n < dwUnits && cur.Ok() && cur.Left() >= 2) {
    WORD w = 0;
    cur.U16(w);
    if (w == 0) break;
    units[n++] = static_cast<WCHAR>(w);
  }
  return Kept(units, n, dwKeep);
}

// Client text n in the colour of its row; nothing for an id without a row.
void ShowNotice(DWORD dwTextID);
// Client text n filled with a name, in colour 0.
void ShowNoticeName(DWORD dwTextID, const std::wstring& strName);
// Client text n in the colour of its row, its format filled with the values in order
// (each through boost::wformat with its exceptions off); nothing for an id without a row.
void ShowNoticeWith(DWORD dwTextID, std::initializer_list<std::wstring> values);
// The same with one number.
void ShowNoticeNumber(DWORD dwTextID, DWORD dwNumber);
// Client text n's format filled with the values in order ("" without a row).
std::wstring FormatText(DWORD dwTextID, std::initializer_list<std::wstring> values);
// Client text n ("" without a row).
std::wstring QueryText(DWORD dwTextID);

}  // namespace vlm_plug_text
