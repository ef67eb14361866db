#pragma once
// The in-game chat window: seven tabbed panes of rich text that show every chat line, every
// refusal and every system message of the client, the header strip with the server's chat
// bulletin, the channel button with its menu and the input line. One instance, made by the
// script factory NewChat and kept by the in-game chain, which calls Init once.
//
// Panes keep their newest msc_nPaneLines lines and drop the oldest. A line's markup is kept
// when it comes and laid out when the pane is next looked at: drawn, processed, placed,
// resized, given input, or asked for through Pane. A burst of lines within one frame so lays
// out only the lines that are left of it, each as it would have been laid out when it came
// (nothing a layout reads changes before the pane is looked at). The pane is placed (scroll
// range, clip, auto-scroll) once per frame in Process, not once per line.
// Window thread only.
#include <windows.h>

#include <deque>
#include <string>
#include <utility>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_Cooking;
class CRXGUI_Edit;
class CRXGUI_Rich;
class CVLMCommon_Msg_CG_Chat;

class CVLMClient_GUI_Chat : public CRXGUI_Dialog {
public:
  // Control ids (set by the script).
  static constexpr WORD C_CHANNEL = 1;       // button: the current channel's name
  static constexpr WORD C_INPUT = 2;         // edit: the input line
  static constexpr WORD C_PANE_FIRST = 12;   // rich views 12-18: the panes
  static constexpr WORD C_PANE_LAST = 18;
  static constexpr WORD C_MENU_FRAME = 20;   // the channel menu's frame
  static constexpr WORD C_MENU = 21;         // the channel menu (rich text)
  static constexpr WORD C_FACE = 61;         // opens the emoticon box
  static constexpr WORD C_AUTOSCROLL = 62;   // check box: panes follow their newest line
  static constexpr WORD C_WIDER = 63;
  static constexpr WORD C_TALLER = 64;
  static constexpr WORD C_HISTORY = 65;      // opens or closes the chat history window
  static constexpr WORD C_BACKGROUND = 125;  // merge image behind the panes
  static constexpr WORD C_TAB_FIRST = 300;   // radios 300-306: tab t shows pane t - 288
  static constexpr WORD C_TAB_LAST = 306;
  static constexpr WORD C_HEADER = 1000;     // header strip, made by Init
  // The old name of the header strip's id.
  static constexpr WORD C_BULLETIN = C_HEADER;
  // The dialog key the header strip is pushed under.
  static constexpr DWORD msc_dwHeaderKey = 15;
  // Lines a pane keeps.
  static constexpr size_t msc_nPaneLines = 200;
  static constexpr size_t msc_nPanes = C_PANE_LAST - C_PANE_FIRST + 1;
  // Recent private partners kept for the channel menu.
  static constexpr size_t msc_nPartners = 4;
  // The input's limit in characters.
  static constexpr DWORD msc_dwInputLimit = 70;

  CVLMClient_GUI_Chat();
  ~CVLMClient_GUI_Chat() override;

  int IsShow() const { return m_bShow; }

  // ---- set-up ----
  // After the script built the window: tab pins, channel, tab 300, the input's limit, the
  // auto-scroll check, the header strip, the panes moved up by 16 pixels.
  void Init();

  // ---- lines ----
  // Appends "<Root>markup</Root>" to the pane (12-18); another id adds nothing. The line is
  // laid out when the pane is next looked at (see above).
  void AddLine(WORD wPane, const std::wstring& strMarkup);
  // AddLine to pane 12 while tab 300 is selected, else to the shown pane (none: nothing).
  void AddLineToShownPane(const std::wstring& strMarkup);
  void AddToCurrentPane(const std::wstring& strMarkup) { AddLineToShownPane(strMarkup); }
  // A system line of a kind 0-6 formatted into client text 1205 + kind; see the panes of
  // each kind in the source. Kinds above 6 (and negative ones) add nothing.
  void AddSystemMessage(const std::wstring& strText, int nKind);
  // A received chat message (124): filtered, formatted by channel and distributed.
  void OnChatMessage(const CVLMCommon_Msg_CG_Chat* pMsg);
  // Replaces each smiley code ("#" and the decimal id) by the smiley's markup, walking the
  // smiley table in ascending id; false at once when a code's smiley needs a higher VIP
  // level than the one given (the text may already hold replacements).
  static bool ExpandSmileys(std::wstring& strText, BYTE byVIPLevel);

  // ---- panes and tabs ----
  // The pane with every line it holds laid out (null for another id).
  CRXGUI_Rich* Pane(WORD wPane);
  // Lays out the lines of every pane that still wait for their layout.
  void LayOutPanes();
  // The first shown pane among 12-18, 0 when none is shown.
  WORD GetShownPane();
  // The screen y of the top of pane 12.
  int GetPaneTop();
  // Hides every pane, shows the tab's pane, selects the tab and scrolls the pane to its end.
  void SelectTab(WORD wTab);
  // Button 63 widens, 64 heightens, by four steps that come round to the start.
  void Resize(WORD wButton);
  // The markup of each line a pane holds, oldest first (empty for another id).
  const std::deque<std::wstring>& PaneLines(WORD wPane) const;
  // Whether any pane holds a line with the text.
  bool PanesHold(const std::wstring& strText) const;
  // Lays out and places the panes that took lines since the last frame (scroll range and
  // clip, the end when auto-scroll is on). Process and Draw do it every frame.
  void PlacePanes();
  CRXGUI_Cooking* Bulletin() { return m_pHeader; }
  CRXGUI_Cooking* Header() { return m_pHeader; }
  // The header strip's markup for a text.
  static std::wstring HeaderXML(const std::wstring& strText);

  // ---- input, channels and commands ----
  void SetChannel(DWORD dwChannel, const std::wstring& strName);
  // A private line to the name on the channel (the player menu's whisper entry).
  void StartWhisper(DWORD dwChannel, const std::wstring& strName) { SetChannel(dwChannel, strName); }
  void PickChannel(WORD wButton);
  void BuildChannelMenu();
  bool ParseCommand(std::wstring& strText);
  void SendInput(const std::wstring& strMarkup, const std::wstring& strText);
  void SetInputMarkup(const std::wstring& strMarkup);
  // The name a channel shows on button 1 (empty for a channel that has none).
  static const wchar_t* ChannelName(DWORD dwChannel);
  CRXGUI_Edit* Input();

  // ---- dialog operations ----
  int OnMouseMove(DWORD keys, long position) override;
  int OnLButtonDown(DWORD keys, long position) override;
  int OnLButtonUp(DWORD keys, long position) override;
  int OnLButtonDBClick(DWORD keys, long position) override;
  int OnRButtonDown(DWORD keys, long position) override;
  int OnRButtonUp(DWORD keys, long position) override;
  void OnChar(DWORD character, long data) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnKeyUp(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  void Process(double frameSeconds) override;
  void SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) override;

  // ---- state ----
  DWORD m_dwChannel;
  std::wstring m_strTarget;  // the private target, without "/"
  DWORD m_dwTab;             // the selected tab (pin of radios 300-306)
  std::deque<std::wstring> m_Partners;  // recent private partners, oldest first
  std::wstring m_strLastSystem;
  // The colour written into name links (the chain sets it from the script's g_ChatNameColor).
  std::wstring m_strNameColor;
  BYTE m_byWidthStep;
  BYTE m_byHeightStep;
  BYTE m_byInputPos;  // the recall position in the sent inputs (wraps at 256)
  CRXGUI_Cooking* m_pHeader;  // held by the dialog's controls once pushed
  CVLMClient_GUIEffect m_UIEffect;

private:
  struct CPane {
    std::deque<std::wstring> lines;  // markup of each line, oldest first
    std::deque<DWORD> layout;        // laid-out lines of each line laid out (the oldest ones)
    size_t waiting = 0;              // the newest lines, not laid out yet
    bool dropped = false;            // laid-out lines went since the heights were last summed
    bool dirty = false;
  };
  CPane m_Panes[msc_nPanes];
  // The pane control as it stands (its waiting lines not laid out).
  CRXGUI_Rich* PaneControl(WORD wPane);
  // Lays out the pane's waiting lines, oldest first.
  void LayOut(WORD wPane);
  // The header strip's width and text laid out anew at a width.
  void SetHeaderWidth(DWORD dwWidth);
  // A line of the pane with the selected tab's rules, for the link rules.
  void OnLinkClick();
  void OnInputCommand(DWORD dwEvent);
  void OnEnter();
  // A red refusal line.
  void AddRefusal(const std::wstring& strText, WORD wPane1, WORD wPane2);
};

// The links of chat lines ("x" + name, "MingGex" id "x" experience, "FengLingx" values,
// "Map..." positions, else an item link id), handled alike by the chat windows.
void VLMClient_ChatLink(const std::wstring& strData);
