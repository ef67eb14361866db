/*
 * Drives the vote dialog as a small state machine that Process advances each frame. In S_CHECK it
 * polls the download service until a reply decides whether the vote button is shown, then goes
 * idle. Open hides the button, builds the page address and shows the page at once or waits in
 * S_WAITING until CanShow allows it. The page belongs to the shared web panel, which has to be
 * created before it accepts an address.
 */
#include "VLMClient_GUI_Vote.h"

#include <cstdio>

#include "RXKernel_String.h"
#include "VLMClient_GUI_Browse.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Https.h"
#include "VLMClient_WebPanel.h"
#include "VLMClient_GUI_Base.h"

using namespace VLMClient_GUI_Web;

namespace {

constexpr size_t kMaxReply = 4096;

// The base address without trailing '/', or empty (and a log line) when it is no https://
// address. The line never names the address: the requests carry a password.
std::string SecureBase(const std::string& strBase, const char* pszWhat) {
  // Trailing slashes go because both callers append a path that starts with one.
  std::string base = strBase;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (VLMClient_Https::IsHttps(base)) return base;
  WriteClientLog((std::string(pszWhat) + " refused: the address is not https").c_str());
  return std::string();
}

// The cast prints the value as signed: 4294967295 becomes -1.
std::string Num(DWORD value) { return std::to_string(static_cast<int>(value)); }

void ShowVoteButton(int bShow) {
  if (CVLMClient_GUI_Base* base = g_Global.m_GUI_Mgr.m_Chain.m_pBase) base->ShowVoteButton(bShow);
}

}  // namespace

CVLMClient_GUI_Vote::CVLMClient_GUI_Vote()
    : m_nState(S_CHECK), m_dRetryWait(0.0), m_dRetryDelay(msc_dFirstRetry) {}

void CVLMClient_GUI_Vote::SetWebsite(const std::string& strAddress) { (void)strAddress; }

std::string CVLMClient_GUI_Vote::VotePageUrl(const std::string& strGameWeb, DWORD dwAccount,
                                             const std::string& strPassword, DWORD dwGSID, int nLevel) {
  const std::string base = SecureBase(strGameWeb, "vote page");
  if (base.empty()) return std::string();
  // The values carry no names, so the page can tell them apart only by their order. The password
  // is percent-encoded, which keeps a & in it from being read as a separator.
  return base + "/html/alone/vote/?" + Num(dwAccount) + "&" + VLMClient_Https::PercentEncode(strPassword) + "&" +
         Num(dwGSID) + "&" + std::to_string(nLevel);
}

std::string CVLMClient_GUI_Vote::VoteCheckUrl(const std::string& strAccountWeb, DWORD dwAccount,
                                              const std::string& strPassword, DWORD dwGSID, int nLevel) {
  const std::string base = SecureBase(strAccountWeb, "vote check");
  if (base.empty()) return std::string();
  return base + "/index.php/vldl/merge_limit/userid/" + Num(dwAccount) + "/pass/" +
         VLMClient_Https::PercentEncode(strPassword) + "/machineid/" + Num(dwGSID) + "/level/" + std::to_string(nLevel);
}

void CVLMClient_GUI_Vote::Open() {
  if (Panel().m_bCreate == 0) Panel().Create();
  // The button is hidden as soon as the dialog is opened, and Close doesn't bring it back.
  ShowVoteButton(0);
  const int level = g_Global.m_pHero != nullptr ? g_Global.m_pHero->GetLevel() : 0;
  const std::string url = VotePageUrl(g_Global.m_Config.GameWeb, g_Global.m_Login.m_AccountID, g_Global.m_Login.m_Password,
                                      g_Global.GetCurGSID(), level);
  m_strUrl = FromAnsi(url);
  PlacePanel(*this);
  if (g_Global.m_GUI_Mgr.LoadingMap().m_bShow != 0) {
    m_nState = S_WAITING;
  } else if (g_Global.GetState() == F_GAME) {
    ShowPage();
  } else {
    m_nState = S_WAITING;
  }
}

// Needs m_strUrl and a created panel, both prepared by Open.
void CVLMClient_GUI_Vote::ShowPage() {
  m_nState = S_SHOWN;
  Panel().Navigate(m_strUrl);
  Show(1);
}

void CVLMClient_GUI_Vote::Close() {
  // S_IDLE rather than S_CHECK, so closing doesn't start the reply check again.
  m_nState = S_IDLE;
  Panel().Hide();
  Show(0);
}

// Reading goes on until the size passes kMaxReply, so a reply that is too long can be told from
// one of exactly 4096 bytes.
int CVLMClient_GUI_Vote::ReadReply(bool& bOffer) {
  FILE* file = _wfopen(msc_pszReplyFile, L"rb");
  if (file == nullptr) return 0;
  std::string bytes;
  char buffer[512];
  size_t n = 0;
  while (bytes.size() <= kMaxReply && (n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  fclose(file);
  std::wstring text;
  if (bytes.size() <= kMaxReply) CRXKernel_String::UTF82Unicode(bytes.c_str(), text);
  // The match is exact, so a 1 followed by a line break is no offer. The NUL test is needed
  // because the conversion gets a C string, which ends at the first NUL and would hide what
  // follows.
  bOffer = bytes.size() <= kMaxReply && bytes.find('\0') == std::string::npos && text == L"1";
  return 1;
}

void CVLMClient_GUI_Vote::Check(double frameSeconds) {
  if (g_Global.m_pHero == nullptr || g_Global.GetState() != F_GAME) return;
  // The frame that uses up the wait still returns; the request goes out on the next one.
  if (m_dRetryWait > 0.0) {
    m_dRetryWait -= frameSeconds;
    return;
  }
  const std::string url = VoteCheckUrl(g_Global.m_Config.AccountWeb, g_Global.m_Login.m_AccountID,
                                       g_Global.m_Login.m_Password, g_Global.GetCurGSID(), g_Global.m_pHero->GetLevel());
  if (url.empty()) {
    // No address to ask: the check waits as after a failure (and logs again then).
    m_dRetryWait = m_dRetryDelay;
    // The waits run 30, 60, 120 and so on to 1920 seconds, then stay at 3600.
    m_dRetryDelay = m_dRetryDelay * 2 < msc_dLastRetry ? m_dRetryDelay * 2 : msc_dLastRetry;
    return;
  }
  // Runs every frame with the address as the key of the download, so a level gained meanwhile
  // makes it a different request.
  if (g_Global.RequestDownload(url, msc_pszReplyFile) == 0) return;
  if (g_Global.IsDownloadDone(url) != 0 && GetFileAttributesW(msc_pszReplyFile) != INVALID_FILE_ATTRIBUTES) {
    bool offer = false;
    // A file that can't be opened yet leaves state and download entry alone, so the next frame
    // tries again.
    if (ReadReply(offer) == 0) return;
    ShowVoteButton(offer ? 1 : 0);
    m_nState = S_IDLE;
    g_Global.EraseDownload(url);
    return;
  }
  if (g_Global.IsDownloadMarked(url, msc_pszReplyFile) != 0) return;
  if (g_Global.IsDownloadFailed(url) != 0) {
    // The entry is erased before the wait, so the next attempt doesn't meet the old failure.
    g_Global.EraseDownload(url);
    m_dRetryWait = m_dRetryDelay;
    m_dRetryDelay = m_dRetryDelay * 2 < msc_dLastRetry ? m_dRetryDelay * 2 : msc_dLastRetry;
  }
}

void CVLMClient_GUI_Vote::Process(double frameSeconds) {
  CRXGUI_Dialog::Process(frameSeconds);
  if (m_nState == S_CHECK) {
    Check(frameSeconds);
  } else if (m_nState == S_WAITING && CanShow()) {
    ShowPage();
  }
}

void CVLMClient_GUI_Vote::SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) {
  CRXGUI_Dialog::SetSize(oldWidth, oldHeight, newWidth, newHeight);
  // Runs after the base class has handled the resize, so that the panel follows the dialog's new
  // layout.
  PlacePanel(*this);
}

int CVLMClient_GUI_Vote::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_Vote::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD id = HIWORD(wParam);
  // The event code is in the high word of lParam, the control id in the high word of wParam.
  if (HIWORD(static_cast<DWORD>(lParam)) == CRXGUI_Control::EVENT_BUTTON_CLICK) {
    if (id == C_CLOSE) {
      Close();
    } else if (id == C_PAGE) {
      Panel().OpenInBrowser();
    }
  }
  return 1;
}

void CVLMClient_GUI_Vote::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}
