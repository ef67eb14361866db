#pragma once
// What the server-held forging windows share: control lookups, item icons from the item's
// resource row (with its drop sound), state frames, rich texts, the slot tooltips and the
// drag of a bag item onto a slot. The feature's state decides; the window shows it. Window
// thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CRXGUI_Button;
class CRXGUI_Cooking;
class CRXGUI_ImageList;
class CVLMClient_Item;

class CVLMClient_GUI_SrvForgeWindow : public CRXGUI_Dialog {
public:
  CVLMClient_GUI_SrvForgeWindow() = default;
  ~CVLMClient_GUI_SrvForgeWindow() override = default;

  int IsShow() const { return m_bShow; }
  CRXGUI_ImageList* IconAt(WORD wID);
  CRXGUI_Button* ButtonAt(WORD wID);
  CRXGUI_Cooking* TextAt(WORD wID);
  // The markup a rich text was last given ("" released or never set).
  std::wstring MarkupOf(WORD wID) const;
  void EnableButton(WORD wID, bool bEnable);
  bool ButtonEnabled(WORD wID);
  void ShowControl(WORD wID, bool bShow);

  WORD m_TipID = 0;

protected:
  // The icon re-created from the item type's resource row; the row's drop sound played
  // once when it names one. False without an icon control or a row.
  bool SetIcon(WORD wID, DWORD dwTypeID, bool bSound = true);
  void ReleaseIcon(WORD wID);
  void SetFrame(WORD wID, DWORD dwFrame);
  // Markup into a rich text with its clip ("" releases it); shown.
  void SetMarkup(WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight);
  // A count as the button's text ("" empties it).
  void SetButtonCount(WORD wID, const std::wstring& strCount);
  void ShowTip(WORD wID, CVLMClient_Item* pItem, int nMode, bool bCompare);
  void HideTip(WORD wID);
  // The bag item being dragged (null without one, or when it comes from elsewhere: then
  // text 1521 is shown and *pElsewhere set).
  static CVLMClient_Item* DraggedFromBag(bool* pElsewhere);
  // Ends the drag: the bag slot's icon back to frame 0 unless bKeepLocked.
  static void EndDrag(CVLMClient_Item* pItem, bool bKeepLocked);
  // Starts a pick of a slot: its button disabled, icon frame 1, the drag icon.
  void StartPick(BYTE& byPickField, BYTE bySlot, WORD wButton, WORD wIcon, DWORD dwTypeID);
  static WORD CodeOf(long lParam) { return HIWORD(static_cast<DWORD>(lParam)); }
  static WORD IdOf(DWORD wParam) { return HIWORD(wParam); }

private:
  std::map<WORD, std::wstring> m_Markups;
};

class CRXNetwork_Parser_Msg;

namespace vlm_sforge {
// Sends a header-only request (or one whose constructor fills it).
void SendBuilt(CRXNetwork_Parser_Msg& msg);
// The markup frame of a help or a line: every "%s" filled in turn with the checked
// formatter (a frame from the text table that does not fit shows the text alone).
std::wstring Frame(const wchar_t* pszFrame, const std::wstring& strText);
std::wstring Frame2(const wchar_t* pszFrame, const std::wstring& strA, const std::wstring& strB);
// The hero's flag bit.
bool HasFlag(int nBit);
void SetFlag(int nBit, bool bSet);
// Shows the bag window.
void ShowBag();
}  // namespace vlm_sforge
