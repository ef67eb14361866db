#pragma once
// What the marriage windows share: a text control set from markup (no append, clipped,
// 512 x 512 unless given), a client text row filled with escaped values, a ring's icon, and
// the item lock every request of these windows passes first.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

class CRXGUI_Dialog;

namespace vlm_couple_gui {

// The markup is also kept in the window's log by control id (what it last wrote).
void SetText(CRXGUI_Dialog& dialog, std::map<WORD, std::wstring>& log, WORD wID, const std::wstring& strMarkup,
             DWORD dwWidth = 512, DWORD dwHeight = 512);
// Client text n (a markup row) with each value escaped and filled in order.
std::wstring Row(DWORD dwTextID, const std::vector<std::wstring>& values);
// The icon of an item type in the dialog's image list of that id (released first).
void RingIcon(CRXGUI_Dialog& dialog, WORD wID, DWORD dwItemTypeID);
// The item lock (it opens the second-password prompt itself when it refuses).
bool LockPasses();

}  // namespace vlm_couple_gui
