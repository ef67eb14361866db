#pragma once
// The microblog binding reward: the client asks the account web server whether the account
// is bound to the microblog service, lets the player share a message there, then claims the
// reward from the game server (C2G 403, answered by G2C 550). A member of the game object;
// driven by the award bar's microblog button, the boxes 70 (not bound: the binding page) and
// 71 (bound: share), the game server's answers and the per-frame step. Window thread only.
//
// Steps: 0 idle, 2 checking the binding, 3 bound (the player may share), 4 sharing, 5 the
// reward not given (the button asks again), 6 the reward asked for, 7 done.
//
// The binding check and the share name the account only by its user id: the account web
// server must tie them to the logged-in session itself. The client never puts a password or
// token into these addresses, and reads each answer file bounded, comparing it exactly
// with "1".
#include <windows.h>

#include <string>

class CVLMClient_WeiboBind {
public:
  enum : DWORD {
    S_IDLE = 0,
    S_CHECKING = 2,
    S_BOUND = 3,
    S_SHARING = 4,
    S_NOT_GIVEN = 5,
    S_CLAIMED = 6,
    S_DONE = 7,
  };
  // The answer files the download queue writes, relative to the client folder.
  static constexpr const wchar_t* msc_pszFolder = L"weibo";
  static constexpr const wchar_t* msc_pszBindFile = L"weibo/bind.txt";
  static constexpr const wchar_t* msc_pszSendFile = L"weibo/send.txt";
  // The account web server's paths (the user id follows in decimal).
  static constexpr const char* msc_pszIsBind = "/index.php/txweibo/isBind/userid/";
  static constexpr const char* msc_pszSendText = "/index.php/txweibo/sendtext/userid/";
  // Texts: not bound, bound (share?), the check failed, the share failed, the bag is full,
  // and the server's answers.
  static constexpr DWORD msc_dwNotBoundText = 10802;
  static constexpr DWORD msc_dwBoundText = 10803;
  static constexpr DWORD msc_dwCheckFailedText = 10808;
  static constexpr DWORD msc_dwShareFailedText = 10809;
  static constexpr DWORD msc_dwBagFullText = 1522;

  CVLMClient_WeiboBind() : m_dwStep(S_IDLE) {}
  ~CVLMClient_WeiboBind() {}

  // The microblog button: idle starts the check; bound asks again whether to share; a reward
  // not given is claimed again; other steps do nothing.
  void OnButton();
  // Box 71 confirmed: sharing starts.
  void OnBoundConfirmed();
  // The per-frame step: the check or the share through the download queue.
  void Process();
  // The answer files: "1" means bound (box 71) or shared; anything else, not bound (box 70).
  void OnBindAnswer();
  void OnShareAnswer();
  // With room in the bag, asks the game server for the reward; with a full bag, tells the
  // player and waits for the button.
  void ClaimReward();
  // The game server's answer (G2C 550): its code.
  void OnRewardAnswer(BYTE byCode);
  // The daily reset, a disconnection and the hero-info message set the step.
  void SetStep(DWORD dwStep) { m_dwStep = dwStep; }
  DWORD GetStep() const { return m_dwStep; }

  // The addresses of the check and the share on the account web server ("" without a usable
  // host setting).
  static std::string CheckUrl(DWORD dwUserID);
  static std::string ShareUrl(DWORD dwUserID);
  // Reads an answer file: false when it cannot be opened; bOne when it holds exactly "1".
  static bool ReadAnswer(const wchar_t* pszFile, bool& bOne);

private:
  void Start() { m_dwStep = S_CHECKING; }
  DWORD m_dwStep;
};
