#pragma once
// The item lock (second password). While the lock is on (state 1) every guarded action asks
// CheckLock first, which refuses it and opens the prompt; the player's entry goes to the
// server as an MD5 digest, and the answer unlocks until the next login. The same state
// drives setting, changing and the timed cancellation of the second password.
//
// The digest bodies of requests 370, 410 and 415 are scrambled: byte i of the body (from
// offset 4) is XORed with byte i mod 4, least significant first, of the key
// (type << shift), the shift being 7 for 370, 5 for 410 and 9 for 415, and for 415 the
// hero's object id is added to the key. The server undoes it the same way.
//
// What the lock needs of the rest of the client (texts, dialogs, the connection, the hero)
// comes through CVLMClient_PWD2_Host, so the lock runs without the game object.
#include <windows.h>

#include <string>

#include "RXNetwork_Parser_Msg.h"

class CVLMClient_PWD2_Host {
public:
  enum E_DIALOG { D_PROMPT = 0, D_SET = 1, D_CHANGE = 2, D_CANCEL = 3, D_MENU = 4, D_COUNT = 5 };
  virtual ~CVLMClient_PWD2_Host() {}
  // Adds text row id (formatted with the argument when it is not empty) to the rolling
  // notice in the row's colour, with the chat flag.
  virtual void ShowText(DWORD dwTextID, const std::wstring& strArg) = 0;
  // The text of row id of the client text table (empty when missing).
  virtual std::wstring QueryText(DWORD dwTextID) = 0;
  virtual void Send(CRXNetwork_Parser_Msg* pMsg) = 0;
  virtual int GetState() = 0;
  virtual DWORD GetHeroID() = 0;
  virtual void RefreshBag() = 0;
  virtual void CancelDrag() = 0;
  // The prompt is shown with text 9009 and its input focused.
  virtual void OpenPrompt() = 0;
  virtual bool IsShown(E_DIALOG eDialog) = 0;
  virtual void CloseDialog(E_DIALOG eDialog) = 0;
  // Empties the dialog's inputs (the dialog stays as it is).
  virtual void ResetInputs(E_DIALOG eDialog) = 0;
  // The cancel dialog's pending (true) or idle view.
  virtual void ShowCancelPending(bool bPending) = 0;
  virtual std::wstring FormatTimeLeft(DWORD dwSeconds, int nFlag) = 0;
};

class CVLMClient_PWD2 {
public:
  enum E_LOCK { L_NONE = 0, L_LOCKED = 1, L_UNLOCKED = 2 };
  static constexpr int msc_nMinLength = 4;

  CVLMClient_PWD2();

  // 1 when the lock does not refuse; 0 after opening the prompt.
  int CheckLock();
  int RequestSet(std::wstring newPwd, std::wstring repeat, std::wstring phrase);
  int RequestUnlock(std::wstring pwd);
  int RequestChange(std::wstring oldPwd, std::wstring newPwd, std::wstring repeat);
  // 32 upper-case hexadecimal digits: MD5 of the text in the ANSI code page.
  static std::string HashPassword(std::wstring pwd);
  // XORs the body (from offset 4 to the message's length) with the key's bytes.
  static void Scramble(CRXNetwork_Parser_Msg* pMsg, DWORD dwKey);
  // The key of a request type (370, 410 or 415; 0 for any other type).
  static DWORD ScrambleKey(WORD wType, DWORD dwHeroID);
  void CloseDialogs();
  void Tick(double dt);

  // The role list at login: the lock flag and the two countdowns (0 for the first is kept
  // as -1, none).
  void SetFromLogin(int bLocked, DWORD dwCancel, DWORD dwLockout);

  // The answers, each given the whole received message (at least its header).
  void OnLockout(const CRXNetwork_Parser_Msg* pMsg);
  void OnUnlockResult(const CRXNetwork_Parser_Msg* pMsg);
  void OnChangeResult(const CRXNetwork_Parser_Msg* pMsg);
  void OnCancelReplyA(const CRXNetwork_Parser_Msg* pMsg);
  void OnCancelState(const CRXNetwork_Parser_Msg* pMsg);
  void OnSetResult(const CRXNetwork_Parser_Msg* pMsg);
  void OnCancelReplyB(const CRXNetwork_Parser_Msg* pMsg);
  void OnCancelWithdrawn(const CRXNetwork_Parser_Msg* pMsg);
  // Runs the handler of the eight answer types: 0 when taken, 2 for any other type.
  int ProcessMsg(const CRXNetwork_Parser_Msg* pMsg);
  // The answer types in ProcessMsg's order (367, 436, 461, 463, 481, 518, 589, 703): 0 to
  // 7, -1 for any other type. Inline, for the plug: every message no own switch took is
  // offered to it, and nearly none is an answer.
  static int AnswerIndex(WORD wType) {
    switch (wType) {
      case 367: return 0;
      case 436: return 1;
      case 461: return 2;
      case 463: return 3;
      case 481: return 4;
      case 518: return 5;
      case 589: return 6;
      case 703: return 7;
      default: return -1;
    }
  }

  CVLMClient_PWD2_Host* m_pHost;
  int m_nLockState;
  int m_bBusy;
  double m_dRunTime;
  int m_nCancelCountdown;
  DWORD m_dwLockoutCountdown;

private:
  void ShowWaitText();
  void Show(DWORD dwTextID, const std::wstring& strArg = std::wstring());
  void SendScrambled(CRXNetwork_Parser_Msg* pMsg);
};
