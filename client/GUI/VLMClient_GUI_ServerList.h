#pragma once
// The server-list dialog (id 3600, "gui/script/ServerList.lua"): the servers of "sl.dat"
// grouped by their type, each entry a radio in the rich text 0 (markup built here, with the
// state word and colour), the group tabs 10 to 16, connect 21, the account pages 22 and 23,
// exit 24, the login tip 3, text 2161 in 30 and the radio 1986 of the last server used. The
// entry ids map to the servers; a server with more than one network line asks which line to
// use. m_dwServerID is the server the player chose.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "RXGUI_Image.h"
#include "VLMClient_Login.h"

class CRXGUI_CheckBox;
class CRXGUI_Cooking;

class CVLMClient_GUI_ServerList : public CRXGUI_Dialog {
public:
  // The first entry radio's id; the radio of the last server used.
  static constexpr DWORD msc_dwFirstEntry = 100;
  static constexpr DWORD msc_dwLastServerEntry = 1986;
  static constexpr size_t msc_nMarks = 30;
  // The group tabs 10 to 16 and the groups they show (6: all servers).
  static constexpr int msc_nTabGroup[7] = {6, 0, 1, 3, 2, 5, 4};
  enum : WORD {
    C_LIST = 0,
    C_TIP = 3,
    C_TAB_FIRST = 10,
    C_TAB_PUBLIC = 15,
    C_TAB_CLOSED = 16,
    C_CONNECT = 21,
    C_REGISTER = 22,
    C_RECHARGE = 23,
    C_EXIT = 24,
    C_TEXT = 30,
  };

  int IsShow() const { return m_bShow; }
  // Hiding gives back the marks' textures.
  void Show(int bShow) override;
  // Enter connects to the selected entry's server.
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  // The dialog, then the marks.
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  void SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) override;

  // Whether a server of the type is listed in the group: groups 0 and 1 also list type 3,
  // groups 2 to 5 their own type, group 6 every server, other groups none.
  static bool IsListed(int nGroup, BYTE byType);
  // One entry: the radio element with the escaped caption "name  -  state word", then an
  // ideographic space.
  static std::wstring MakeEntryMarkup(DWORD dwEntryID, const CVLMClient_Login::CServer& server, int nFontSize,
                                      const std::wstring& strFont);
  // The list of the group in display order: the marks released, the entry map rebuilt (ids
  // from 100), the wrapped markup into control 0, the selection cleared, every entry radio
  // bound to the selection and its mark placed (thirty at most).
  void BuildList(int nGroup, const std::vector<CVLMClient_Login::CServer*>& order);
  // The mark of an entry radio (ShowType 1 to 3) in the first free mark image.
  void PlaceMark(WORD wEntryID);
  // The server of an entry: 1986 gives the last server used when one is configured; an
  // entry that is not in the map gives 0.
  DWORD ServerOfEntry(DWORD dwEntryID, int nLoginServerID) const;
  // The group list (5 when a server has type 5, else 4), the tabs 15 and 16, the caption of
  // radio 1986 ("无" for none or a server not in the list) and the selection.
  void Refresh(const CVLMClient_Login& login, int nLoginServerID);
  // Whether connecting to the server asks which line to use (a port on line 1 or 2).
  static bool AsksForLine(const CVLMClient_Login::CServer& server);
  // A refresh of the game object's list, then tab 15 checked (16 when 15 is hidden), radio
  // 1986 bound, text 2161 and the login tip.
  void Open();
  // Connects to the server: nothing for an id not in the list; with a second or third line
  // the line question (box type 61, text 2139) and nothing else; else line 0 through the
  // game object. 1 when a connection was started.
  int Connect(DWORD dwServerID);
  // The answer to the line question (and line 0): lines above 2 and unknown ids do nothing.
  int ConnectLine(DWORD dwServerID, DWORD dwLine);
  // Enter or button 21: the selected entry's server, when an entry is selected.
  int ConnectSelected();

  CRXGUI_CheckBox* Box(WORD wID);
  CRXGUI_Cooking* Text(WORD wID);
  // The marks shown: (entry id, mark) of each mark image in use.
  std::vector<std::pair<DWORD, int>> Marks() const;

  DWORD m_dwServerID = 0;
  DWORD m_dwSelectedEntry = 0;
  DWORD m_dwSelectedGroup = 0;
  std::map<DWORD, int> m_EntryMap;
  std::map<DWORD, int> m_EntryShowType;  // the ShowType of each entry's server
  std::wstring m_strListXML;             // the markup last set into control 0
  CRXGUI_Image m_MarkImage[msc_nMarks];
  DWORD m_dwMarkEntry[msc_nMarks] = {};  // 0: the image is free
  int m_nMark[msc_nMarks] = {};
  DWORD m_dwLineQuestion = 0;  // the server the line question asks about
  int m_nFontSize = 12;
  std::wstring m_strFont = L"宋体";

private:
  void ReleaseMarks();
  // A tab or radio caption in text style 1 with the entries' look.
  void Caption(CRXGUI_CheckBox& box, const std::wstring& strText, bool bPlain);
};
