// The microblog binding reward.
#include "VLMClient_WeiboBind.h"

#include <cstdio>

#include "RXKernel_String.h"
#include "VLMClient_AccountWeb.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Request.h"

namespace {

// An answer is one character; anything longer than this is not "1" and is not read on.
constexpr size_t kMaxAnswer = 16;

// Box 71 (bound) confirmed starts the share.
[[maybe_unused]] const bool kWeiboSeamFilled = (BoxSeams().Global_ConfirmWeiboBind.Fill([] { g_Global.m_WeiboBind.OnBoundConfirmed(); }), true);

std::string PageOf(const char* pszPath, DWORD dwUserID) {
  return vlm_web::AccountPage(std::string(pszPath) + std::to_string(dwUserID));
}

}  // namespace

std::string CVLMClient_WeiboBind::CheckUrl(DWORD dwUserID) { return PageOf(msc_pszIsBind, dwUserID); }

std::string CVLMClient_WeiboBind::ShareUrl(DWORD dwUserID) { return PageOf(msc_pszSendText, dwUserID); }

// The return value tells only whether the file opened; the answer itself comes back in bOne. The
// read asks for up to 17 bytes, one more than kMaxAnswer, and the count must be exactly 1. So "1"
// followed by a line break reads as 2 bytes and gives false in bOne, and an empty file reads as 0
// bytes and does the same, both with a return of true.
bool CVLMClient_WeiboBind::ReadAnswer(const wchar_t* pszFile, bool& bOne) {
  bOne = false;
  std::string path;
  CRXKernel_String::Unicode2UTF8(pszFile, path);
  FILE* file = fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char buffer[kMaxAnswer + 1];
  const size_t n = fread(buffer, 1, sizeof buffer, file);
  fclose(file);
  bOne = n == 1 && buffer[0] == '1';
  return true;
}

// Starting only sets the step; the request goes out on a later Process call. While a check, a
// share or a claim is running, and once the reward is done, the press falls to the default case,
// so it cannot start a second one.
void CVLMClient_WeiboBind::OnButton() {
  switch (m_dwStep) {
    case S_IDLE:
      Start();
      break;
    case S_BOUND:
      g_Global.ShowLoginText(msc_dwBoundText, 71);
      break;
    case S_NOT_GIVEN:
      ClaimReward();
      break;
    default:
      break;
  }
}

void CVLMClient_WeiboBind::OnBoundConfirmed() {
  // The box can be confirmed after SetStep has moved the step on, so a confirmation outside
  // S_BOUND is ignored.
  if (m_dwStep == S_BOUND) m_dwStep = S_SHARING;
}

void CVLMClient_WeiboBind::Process() {
  if (m_dwStep != S_CHECKING && m_dwStep != S_SHARING) return;
  const bool bCheck = m_dwStep == S_CHECKING;
  const DWORD dwUserID = g_Global.m_Login.m_AccountID;
  const std::string url = bCheck ? CheckUrl(dwUserID) : ShareUrl(dwUserID);
  const wchar_t* pszFile = bCheck ? msc_pszBindFile : msc_pszSendFile;
  if (url.empty()) {
    // No account web server to ask: the same as a failed download.
    g_Global.ShowRollingText(bCheck ? msc_dwCheckFailedText : msc_dwShareFailedText);
    m_dwStep = bCheck ? S_IDLE : S_BOUND;
    return;
  }
  // The answers' folder is the client's own; the download writes into it.
  CreateDirectoryW(msc_pszFolder, nullptr);
  // A zero return ends this call with the step unchanged, so the next frame asks again.
  if (g_Global.RequestDownload(url, pszFile) == 0) return;
  if (g_Global.IsDownloadDone(url) != 0 && GetFileAttributesW(pszFile) != INVALID_FILE_ATTRIBUTES) {
    // The queue's entry is looked up by address, and the address is the same for each check of an
    // account. It is erased before the answer is handled so that a later check does not find this
    // one's finished state.
    g_Global.EraseDownload(url);
    if (bCheck) OnBindAnswer();
    else OnShareAnswer();
    return;
  }
  if (g_Global.IsDownloadFailed(url) != 0) {
    g_Global.EraseDownload(url);
    // A failed check is not a binding, and a failed share is not a share: the player is told,
    // and may check or share again.
    g_Global.ShowRollingText(bCheck ? msc_dwCheckFailedText : msc_dwShareFailedText);
    m_dwStep = bCheck ? S_IDLE : S_BOUND;
  }
}

void CVLMClient_WeiboBind::OnBindAnswer() {
  bool bOne = false;
  // If the file cannot be opened the step stays S_CHECKING, and the next Process call goes through
  // the download again.
  if (!ReadAnswer(msc_pszBindFile, bOne)) return;
  if (bOne) {
    g_Global.ShowLoginText(msc_dwBoundText, 71);
    m_dwStep = S_BOUND;
  } else {
    g_Global.ShowLoginText(msc_dwNotBoundText, 70);
    m_dwStep = S_IDLE;
  }
}

void CVLMClient_WeiboBind::OnShareAnswer() {
  bool bOne = false;
  if (!ReadAnswer(msc_pszSendFile, bOne)) return;
  ClaimReward();
}

void CVLMClient_WeiboBind::ClaimReward() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero != nullptr && pHero->IsBagFull() != 0) {
    g_Global.ShowRollingText(msc_dwBagFullText);
    // From this step the button comes straight back here, without a new check or share.
    m_dwStep = S_NOT_GIVEN;
    return;
  }
  CVLMCommon_Msg_C2G_WeiboQuery msg;
  vlm_request::SendBuilt(&msg);
  m_dwStep = S_CLAIMED;
}

// Codes 0, 2 and 3 end the procedure in S_DONE, where the button does nothing. Code 4 and unlisted
// codes such as 1 or 255 lead to S_NOT_GIVEN, from which the button claims again.
void CVLMClient_WeiboBind::OnRewardAnswer(BYTE byCode) {
  switch (byCode) {
    case 0:
      g_Global.ShowRollingText(10804);
      m_dwStep = S_DONE;
      break;
    case 2:
      g_Global.ShowRollingText(10807);
      m_dwStep = S_DONE;
      break;
    case 3:
      g_Global.ShowRollingText(10806);
      m_dwStep = S_DONE;
      break;
    case 4:
      g_Global.ShowRollingText(msc_dwBagFullText);
      m_dwStep = S_NOT_GIVEN;
      break;
    default:
      g_Global.ShowRollingText(10805);
      m_dwStep = S_NOT_GIVEN;
      break;
  }
}
