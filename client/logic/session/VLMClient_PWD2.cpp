/*
 * Checks password input locally, sends MD5 digests in scrambled requests and turns the server's
 * answers into a lock state, two countdowns and dialog updates. A request sets m_bBusy, which
 * blocks further requests until an answer handler or CloseDialogs clears it. ProcessMsg routes
 * each answer to its handler, and the handlers read the message through helpers that check its
 * length. The lock state changes only in SetFromLogin and in those handlers, never when a request
 * is sent. Everything visible goes through m_pHost, which may be null: the state is still kept,
 * but nothing is shown or sent.
 */
#include "VLMClient_PWD2.h"

#include <md5.h>

#include <cstdio>
#include <cstring>

#include "RXKernel_String.h"
#include "VLMClient_Msg_C2G.h"

namespace {

// The byte at offset of a received message, 0 when the message is shorter.
BYTE ByteAt(const CRXNetwork_Parser_Msg* pMsg, DWORD offset) {
  // Offsets count from the start of the message, header included: offset 4 needs a length of at
  // least 5.
  if (pMsg == nullptr || pMsg->m_wLength < offset + 1) return 0;
  return reinterpret_cast<const BYTE*>(pMsg)[offset];
}

DWORD DwordAt(const CRXNetwork_Parser_Msg* pMsg, DWORD offset) {
  // All four bytes must be present, so offset 4 needs a length of 8; a partly received value reads
  // as 0.
  if (pMsg == nullptr || pMsg->m_wLength < offset + 4) return 0;
  DWORD value;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(pMsg) + offset, 4);
  return value;
}

// A cancellation countdown from the server (u32 seconds) as the signed countdown: values
// beyond the signed range are held at its top (some 68 years), so the countdown stays a
// pending cancellation that only ever counts down; 0 is stored as it comes.
int CancelCountdown(DWORD dwSeconds) {
  return dwSeconds > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(dwSeconds);
}

// Wipes a digest held in a request once it is sent.
void Wipe(void* data, size_t size) {
  // Volatile, so the zeroing survives optimisation although the memory is not read again.
  volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
  while (size-- != 0) *p++ = 0;
}

}  // namespace

CVLMClient_PWD2::CVLMClient_PWD2()
    : m_pHost(nullptr),
      m_nLockState(L_NONE),
      m_bBusy(0),
      m_dRunTime(0.0),
      m_nCancelCountdown(-1),
      m_dwLockoutCountdown(0) {}

// The digest covers the ANSI form of the password, so it depends on that conversion as well as on
// the characters typed.
std::string CVLMClient_PWD2::HashPassword(std::wstring pwd) {
  std::string ansi;
  CRXKernel_String::Unicode2Ansi(pwd.c_str(), ansi);
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const unsigned char*>(ansi.data()), static_cast<unsigned int>(ansi.size()));
  MD5Final(&context);
  char text[33];
  // Each step writes two digits and a terminator that the next step overwrites; the last one lands
  // at index 32, hence 33 bytes. The %02X keeps leading zeros, so 0x0A becomes "0A".
  for (int i = 0; i < 16; ++i) snprintf(text + 2 * i, 3, "%02X", context.digest[i]);
  // The context and the ANSI copy both hold material derived from the password and are wiped
  // before returning.
  Wipe(&context, sizeof context);
  Wipe(&ansi[0], ansi.size());
  return std::string(text, 32);
}

// The key depends on the message type: 370 gives 0xB900 and 410 gives 0x3340, while 415 gives
// 0x33E00 plus the hero's id. Any other type gets 0, and XOR with 0 leaves the message unchanged.
DWORD CVLMClient_PWD2::ScrambleKey(WORD wType, DWORD dwHeroID) {
  switch (wType) {
    case 370: return static_cast<DWORD>(wType) << 7;
    case 410: return static_cast<DWORD>(wType) << 5;
    case 415: return (static_cast<DWORD>(wType) << 9) + dwHeroID;
    default: return 0;
  }
}

void CVLMClient_PWD2::Scramble(CRXNetwork_Parser_Msg* pMsg, DWORD dwKey) {
  if (pMsg == nullptr) return;
  BYTE* bytes = reinterpret_cast<BYTE*>(pMsg);
  // The first four bytes stay as they are, and the key repeats every four bytes from there. With
  // 0xB900, byte 5 is XORed with 0xB9, bytes 4, 6 and 7 keep their value, and byte 9 is the next
  // to change. A second run with the same key restores the message.
  for (DWORD i = 4; i < pMsg->m_wLength; ++i) bytes[i] ^= static_cast<BYTE>(dwKey >> (8 * ((i - 4) % 4)));
}

void CVLMClient_PWD2::Show(DWORD dwTextID, const std::wstring& strArg) {
  if (m_pHost != nullptr) m_pHost->ShowText(dwTextID, strArg);
}

void CVLMClient_PWD2::ShowWaitText() {
  Show(9017, m_pHost != nullptr ? m_pHost->FormatTimeLeft(m_dwLockoutCountdown, 1) : std::wstring());
}

void CVLMClient_PWD2::SendScrambled(CRXNetwork_Parser_Msg* pMsg) {
  const DWORD hero = m_pHost != nullptr ? m_pHost->GetHeroID() : 0;
  // Scrambles the caller's message in place, so its type and contents must be complete by now and
  // it no longer holds the plain digest afterwards.
  Scramble(pMsg, ScrambleKey(pMsg->m_wType, hero));
  if (m_pHost != nullptr) m_pHost->Send(pMsg);
  m_bBusy = 1;
}

// Returns 1 when the guarded action may go on, which covers both no lock and an unlocked one. When
// locked it cancels a drag in progress, opens the prompt and returns 0.
int CVLMClient_PWD2::CheckLock() {
  if (m_nLockState != L_LOCKED) return 1;
  if (m_pHost != nullptr) {
    m_pHost->CancelDrag();
    m_pHost->OpenPrompt();
  }
  return 0;
}

int CVLMClient_PWD2::RequestUnlock(std::wstring pwd) {
  // A request still awaiting its answer refuses this one silently; the checks that follow show a
  // text. In each case 0 means that nothing was sent.
  if (m_bBusy) return 0;
  if (pwd.empty()) return Show(9003), 0;
  if (pwd.size() < msc_nMinLength) return Show(9010), 0;
  CVLMCommon_Msg_C2G_PWD2Unlock msg;
  std::string digest = HashPassword(pwd);
  msg.Fill(digest.c_str());
  Wipe(&digest[0], digest.size());
  SendScrambled(&msg);
  // Must follow the send, or zeros would go out in place of the digest. The local digest string
  // can go earlier because Fill has already used it.
  Wipe(msg.m_szDigest, sizeof msg.m_szDigest);
  return 1;
}

int CVLMClient_PWD2::RequestSet(std::wstring newPwd, std::wstring repeat, std::wstring phrase) {
  if (m_bBusy) return 0;
  if (newPwd.empty() || repeat.empty()) return Show(9003), 0;
  if (phrase.empty()) return Show(9022), 0;
  if (newPwd != repeat) return Show(9004), 0;
  if (newPwd.size() < msc_nMinLength) return Show(9010), 0;
  // The typed phrase must match the host's text 9020 exactly. Without a host the expected text is
  // empty, and since an empty phrase was refused above, the request always stops here.
  const std::wstring expected = m_pHost != nullptr ? m_pHost->QueryText(9020) : std::wstring();
  if (phrase != expected) return Show(9023), 0;
  CVLMCommon_Msg_C2G_PWD2Set msg;
  std::string digest = HashPassword(newPwd);
  msg.Fill(digest.c_str());
  Wipe(&digest[0], digest.size());
  SendScrambled(&msg);
  Wipe(msg.m_szDigest, sizeof msg.m_szDigest);
  return 1;
}

// The checks run in a fixed order and the first failure decides the text: empty fields, then
// differing repeats, then length, then a new password equal to the old one.
int CVLMClient_PWD2::RequestChange(std::wstring oldPwd, std::wstring newPwd, std::wstring repeat) {
  if (m_bBusy) return 0;
  if (oldPwd.empty() || newPwd.empty() || repeat.empty()) return Show(9003), 0;
  if (newPwd != repeat) return Show(9004), 0;
  if (newPwd.size() < msc_nMinLength || oldPwd.size() < msc_nMinLength) return Show(9010), 0;
  if (newPwd == oldPwd) return Show(9013), 0;
  CVLMCommon_Msg_C2G_PWD2Change msg;
  std::string oldDigest = HashPassword(oldPwd);
  std::string newDigest = HashPassword(newPwd);
  msg.Fill(oldDigest.c_str(), newDigest.c_str());
  Wipe(&oldDigest[0], oldDigest.size());
  Wipe(&newDigest[0], newDigest.size());
  SendScrambled(&msg);
  Wipe(msg.m_szOldDigest, sizeof msg.m_szOldDigest);
  Wipe(msg.m_szNewDigest, sizeof msg.m_szNewDigest);
  return 1;
}

void CVLMClient_PWD2::CloseDialogs() {
  if (m_pHost != nullptr) {
    for (int d = 0; d < CVLMClient_PWD2_Host::D_COUNT; ++d) {
      const auto dialog = static_cast<CVLMClient_PWD2_Host::E_DIALOG>(d);
      if (m_pHost->IsShown(dialog)) m_pHost->CloseDialog(dialog);
    }
  }
  // Clearing the flag lets a new request through even if the last answer never came. The lock
  // state and both countdowns are kept.
  m_bBusy = 0;
  m_dRunTime = 0.0;
}

void CVLMClient_PWD2::Tick(double dt) {
  // Frame times add up here, and both countdowns step by one when the sum passes 1.0.
  m_dRunTime += dt;
  if (m_dRunTime > 1.0) {
    m_dRunTime = 0.0;
    // -1 is no cancellation; stored countdowns are never below it.
    if (m_nCancelCountdown > 0) --m_nCancelCountdown;
    // The countdown is unsigned, so without this test it would wrap from 0 to its maximum.
    if (m_dwLockoutCountdown != 0) --m_dwLockoutCountdown;
  }
}

void CVLMClient_PWD2::SetFromLogin(int bLocked, DWORD dwCancel, DWORD dwLockout) {
  // Login yields either a lock or none; L_UNLOCKED is reached only through a successful unlock
  // answer.
  m_nLockState = bLocked ? L_LOCKED : L_NONE;
  // The server's 0 means no cancellation and is stored as -1; 3600 is stored as 3600.
  m_nCancelCountdown = dwCancel == 0 ? -1 : CancelCountdown(dwCancel);
  m_dwLockoutCountdown = dwLockout;
}

void CVLMClient_PWD2::OnLockout(const CRXNetwork_Parser_Msg* pMsg) {
  m_bBusy = 0;
  // Stored before the host test, so the wait is known even when there is nothing to show it.
  m_dwLockoutCountdown = DwordAt(pMsg, 4);
  if (m_pHost == nullptr) return;
  // At most one dialog has its inputs reset, and the prompt takes precedence over the change
  // dialog.
  if (m_pHost->IsShown(CVLMClient_PWD2_Host::D_PROMPT))
    m_pHost->ResetInputs(CVLMClient_PWD2_Host::D_PROMPT);
  else if (m_pHost->IsShown(CVLMClient_PWD2_Host::D_CHANGE))
    m_pHost->ResetInputs(CVLMClient_PWD2_Host::D_CHANGE);
}

void CVLMClient_PWD2::OnSetResult(const CRXNetwork_Parser_Msg* pMsg) {
  const BYTE result = ByteAt(pMsg, 4);
  // Result 0 sets the lock and closes the dialog, and the bag is refreshed only in state 6.
  // Results 1 to 4 share one text and empty the inputs; higher values just release the busy flag.
  if (result == 0) {
    Show(9005);
    m_nLockState = L_LOCKED;
    if (m_pHost != nullptr) {
      if (m_pHost->GetState() == 6) m_pHost->RefreshBag();
      m_pHost->CloseDialog(CVLMClient_PWD2_Host::D_SET);
    }
  } else if (result <= 4) {
    Show(9006);
    if (m_pHost != nullptr) m_pHost->ResetInputs(CVLMClient_PWD2_Host::D_SET);
  }
  m_bBusy = 0;
}

void CVLMClient_PWD2::OnUnlockResult(const CRXNetwork_Parser_Msg* pMsg) {
  const BYTE result = ByteAt(pMsg, 4);
  const BYTE left = ByteAt(pMsg, 5);
  // Stays true for the refusals 1 to 5, which empty the prompt for another try. Success has
  // already closed the dialog, and unknown results leave it alone.
  bool reset = true;
  switch (result) {
    case 0:
      Show(9007);
      m_nLockState = L_UNLOCKED;
      if (m_pHost != nullptr) {
        if (m_pHost->GetState() == 6) m_pHost->RefreshBag();
        m_pHost->CloseDialog(CVLMClient_PWD2_Host::D_PROMPT);
      }
      reset = false;
      break;
    case 2:
      // A non-zero byte 5 is shown as a number; at 0 the remaining lockout time is shown instead.
      if (left != 0)
        Show(9024, std::to_wstring(left));
      else
        ShowWaitText();
      break;
    case 3: ShowWaitText(); break;
    case 1:
    case 4:
    case 5: Show(9008); break;
    default: reset = false; break;
  }
  if (reset && m_pHost != nullptr) m_pHost->ResetInputs(CVLMClient_PWD2_Host::D_PROMPT);
  m_bBusy = 0;
}

void CVLMClient_PWD2::OnChangeResult(const CRXNetwork_Parser_Msg* pMsg) {
  const BYTE result = ByteAt(pMsg, 4);
  const BYTE left = ByteAt(pMsg, 5);
  switch (result) {
    case 0:
      Show(9015);
      if (m_pHost != nullptr) m_pHost->CloseDialog(CVLMClient_PWD2_Host::D_CHANGE);
      break;
    case 1: Show(9016); break;
    case 2:
      if (left != 0)
        Show(9024, std::to_wstring(left));
      else
        ShowWaitText();
      break;
    // The codes differ from those of the unlock answer: here 5 shows the wait text, there 3 does.
    // The two switches cannot be merged as they stand.
    case 5: ShowWaitText(); break;
    case 3:
    case 4: Show(9025); break;
    default: break;
  }
  if (result >= 1 && result <= 5 && m_pHost != nullptr) m_pHost->ResetInputs(CVLMClient_PWD2_Host::D_CHANGE);
  m_bBusy = 0;
}

void CVLMClient_PWD2::OnCancelState(const CRXNetwork_Parser_Msg* pMsg) {
  const DWORD value = DwordAt(pMsg, 4);
  m_nCancelCountdown = CancelCountdown(value);
  // A non-zero value leaves the lock state alone and only marks the cancellation as pending, for
  // example 3600 for an hour. Zero means the lock is gone.
  if (value != 0) {
    if (m_pHost != nullptr) m_pHost->ShowCancelPending(true);
  } else {
    // Replaces the 0 stored above, because -1 is the mark for no cancellation.
    m_nCancelCountdown = -1;
    m_nLockState = L_NONE;
    if (m_pHost != nullptr) {
      if (m_pHost->GetState() == 6) m_pHost->RefreshBag();
      m_pHost->ShowCancelPending(false);
      // These three dialogs act on an existing lock, so they are closed along with it; the set
      // dialog is left open.
      for (auto dialog : {CVLMClient_PWD2_Host::D_CANCEL, CVLMClient_PWD2_Host::D_PROMPT, CVLMClient_PWD2_Host::D_CHANGE})
        if (m_pHost->IsShown(dialog)) m_pHost->CloseDialog(dialog);
    }
  }
  m_bBusy = 0;
}

void CVLMClient_PWD2::OnCancelWithdrawn(const CRXNetwork_Parser_Msg*) {
  // The message body is not read: its arrival alone ends the pending cancellation, and the lock
  // state stays as it is.
  m_nCancelCountdown = -1;
  if (m_pHost != nullptr) m_pHost->ShowCancelPending(false);
  m_bBusy = 0;
}

void CVLMClient_PWD2::OnCancelReplyA(const CRXNetwork_Parser_Msg* pMsg) {
  // Results 0 to 3 share one text. Neither the countdown nor the lock state changes here;
  // OnCancelState and OnCancelWithdrawn do that.
  if (ByteAt(pMsg, 4) <= 3) Show(9027);
  m_bBusy = 0;
}

void CVLMClient_PWD2::OnCancelReplyB(const CRXNetwork_Parser_Msg* pMsg) {
  if (ByteAt(pMsg, 4) <= 3) Show(9026);
  m_bBusy = 0;
}

// Returns 0 when the message was one of the eight answers and 2 when it is null or of another
// type, so the caller can pass it on. AnswerIndex fixes which number stands for which answer, so
// these cases must stay in step with it.
int CVLMClient_PWD2::ProcessMsg(const CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return 2;
  switch (AnswerIndex(pMsg->m_wType)) {
    case 0: OnLockout(pMsg); return 0;
    case 1: OnUnlockResult(pMsg); return 0;
    case 2: OnChangeResult(pMsg); return 0;
    case 3: OnCancelReplyA(pMsg); return 0;
    case 4: OnCancelState(pMsg); return 0;
    case 5: OnSetResult(pMsg); return 0;
    case 6: OnCancelReplyB(pMsg); return 0;
    case 7: OnCancelWithdrawn(pMsg); return 0;
    default: return 2;
  }
}
