#pragma once
// The private chat window (script "FriendChat"): one-to-one chat with a friend or temporary
// contact: the other party's name as the title, the message view, the input line, buttons
// to send, to open the emoticon box, to add the other party as a friend and to show the
// history beside the window, and the notice band across the top with the server's
// friend-chat notice. Window thread only.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_Cooking;
class CRXGUI_Edit;
class CRXGUI_Rich;

class CVLMClient_GUI_FriendChat : public CRXGUI_Dialog {
public:
  static constexpr WORD C_CLOSE = 0;
  static constexpr WORD C_SEND = 1;
  static constexpr WORD C_HISTORY = 2;
  static constexpr WORD C_ADD = 3;     // shown only for contacts of a kind above 2
  static constexpr WORD C_INPUT = 4;
  static constexpr WORD C_VIEW = 5;
  static constexpr WORD C_TITLE = 6;
  static constexpr WORD C_FACE = 7;
  static constexpr WORD C_CLOSE2 = 8;
  static constexpr WORD C_NOTICE = 1000;  // the notice text, made by InitNotice
  static constexpr DWORD msc_dwNoticeKey = 1000;

  CVLMClient_GUI_FriendChat();
  ~CVLMClient_GUI_FriendChat() override;

  int IsShow() const { return m_bShow; }
  // The chain's set-up call: the notice text made and filled, the view 16 pixels lower.
  void InitNotice();
  void InitControls() { InitNotice(); }
  // Opens the window on an actor: 0 when it has no friend record. Its unread messages are
  // shown (and marked read); the add button shows for kinds above 2.
  int Open(DWORD dwID);
  // Shown with the input on, or hidden: the emoticon box of the private chat, the input,
  // the view, the add button and the history window go with it.
  void SetVisible(int bOn);
  // The title anew from the actor's record (while shown).
  void RefreshTitle();
  // One message's markup (a "div") appended to the view, and to the history window when it
  // shows the same actor.
  void AddMessage(const std::wstring& strMarkup);
  // The input sent to the actor on channel 5 when it is online; otherwise a red line. The
  // input is emptied in every case.
  void Send();
  // The actor the window talks with (0 before the first Open).
  DWORD Partner() const { return m_dwID; }
  CRXGUI_Edit* Input();
  CRXGUI_Rich* View();
  // The view emptied.
  void ClearView();
  // The friend-chat notice's text block: its markup, clip and effect.
  void SetBulletinXML(const std::wstring& strMarkup, int bAppend, int bClip, int nClickBase);
  void SetBulletinClip(int x, int y, int w, int h);
  void PlayBulletinEffect(int nID, int nLoadFlag, int nLoops);
  void SetBulletinEffectOffset(float x, float y);
  // The markup of a red line of the view.
  static std::wstring RedLine(const std::wstring& strText);
  // The markup of the hero's own message.
  static std::wstring OwnMessage(const std::wstring& strHeroName, const std::wstring& strMarkup);

  void OnChar(DWORD character, long data) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  DWORD m_dwID;
  std::wstring m_strName;
  CRXGUI_Cooking* m_pNotice;  // held by the dialog's controls once pushed
  CVLMClient_GUIEffect m_NoticeEffect;
  // The last notice markup (kept also before the text block exists).
  std::wstring m_strBulletin;
  // The markup of each message the view shows, oldest first.
  std::vector<std::wstring> m_vecShown;
};
