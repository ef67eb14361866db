#pragma once
// The vote dialog of the modal chain (I_VOTE 9949). After its construction it asks the
// account web service once, in the world, whether the main bar's vote buttons are to be
// offered (the reply "1"; the answer arrives through the download service in
// "billboard/vote.txt"); a failed check is asked again after 30 seconds, then after twice
// as long each time (up to an hour). Open shows the account's vote page of the game web
// site in the game object's web panel over its page area (control 1), waiting for the end
// of a map load. Esc and control 0 close it.
//
// Both requests carry the account's password: each value is percent-encoded, and they go
// only to https:// addresses (the deployment's settings AccountWeb and GameWeb); another
// address is refused with a log line that names no address. Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_Vote : public CRXGUI_Dialog {
public:
  enum { C_CLOSE = 0, C_PAGE = 1 };
  enum E_STATE { S_CHECK = 0, S_IDLE = 1, S_WAITING = 2, S_SHOWN = 3 };
  static constexpr const wchar_t* msc_pszReplyFile = L"billboard/vote.txt";
  static constexpr double msc_dFirstRetry = 30.0;
  static constexpr double msc_dLastRetry = 3600.0;

  CVLMClient_GUI_Vote();

  // Lua "SetWebsite": the vote script's address, which is not used.
  void SetWebsite(const std::string& strAddress);
  void Open();
  // State 1, the panel and the dialog hidden.
  void Close();

  // The two addresses: the base address (trailing '/' removed) and the values in their
  // order: account id, password bytes as typed, game-server id, hero level. Empty when the
  // base address is not https://.
  static std::string VotePageUrl(const std::string& strGameWeb, DWORD dwAccount, const std::string& strPassword,
                                 DWORD dwGSID, int nLevel);
  static std::string VoteCheckUrl(const std::string& strAccountWeb, DWORD dwAccount, const std::string& strPassword,
                                  DWORD dwGSID, int nLevel);

  void Process(double frameSeconds) override;
  void SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  int IsShow() const { return m_bShow; }

  int m_nState;
  std::wstring m_strUrl;
  // The back-off of the check: the seconds still to wait, and the wait after the next failure.
  double m_dRetryWait;
  double m_dRetryDelay;

private:
  void Check(double frameSeconds);
  void ShowPage();
  // Reads the reply file: 1 read ("1" or not in bOffer), 0 when it cannot be opened.
  static int ReadReply(bool& bOffer);
};
