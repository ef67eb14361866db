// Login result texts.
#include "VLMCommon_Account.h"

#include <iterator>

namespace {

// Maps the account database's error states to login results, and login results to fixed texts
// through an array indexed by the result value.
const wchar_t* const kResultText[] = {
    L"成功获取账号信息",
    L"响应进程名错误 被封",
    L"未响应进程名 被封",
    L"响应进程名时间错误 被封",
    L"拾取物品 被封",
    L"URL 要求封 被封",
    L"CL检测到简单游要求封",
    L"超过最晚响应时间 封",
    L"被封账号",
    L"没有此账号",
    L"已经登录过了，这是重复登录",
    L"错误的密码",
    L"未激活",
    L"正在激活中",
    L"IP限制",
    L"激活时间限制 在制定时间之后激活的账号禁止进入",
    L"非法",
    L"被锁定的账号",
    L"处理卡号中",
    L"只允许GM登录",
    L"版本不对",
    L"人数达到上限 拒绝进入游戏",
    L"账号DB未连接",
    L"防沉迷倒计时",
    L"有其它账号正在踢此账号",
    L"重登陆次数过多 可能卡号了",
    L"在其它GS登录了",
};
// Checks the count only: swapped texts would still compile, so keep them in enum order.
static_assert(std::size(kResultText) == Account::EALR_OTHER_GS + 1, "one text per login result");

}  // namespace

namespace Account {

E_AccountLoginResult GetAccountLoginResultFromErrorState(uint32_t dwErrorState) {
  if (dwErrorState == 1) return EALR_ACTIVE_TIME_LIMIT;
  if (dwErrorState == 2) return EALR_BANNED;
  // State 5, for example, becomes 3, EALR_BAN_PROCESS_TIME.
  if (dwErrorState >= 3 && dwErrorState <= 9) return static_cast<E_AccountLoginResult>(dwErrorState - 2);
  if (dwErrorState == 101) return EALR_CARD;
  // State 0 also ends here, not at EALR_OK.
  return EALR_UNKNOWN;
}

const wchar_t* GetAccountLoginResultStr(uint32_t eResult) {
  // Values 27 and 28 (EALR_UNKNOWN) lie past the array's end and get the fallback.
  return eResult < std::size(kResultText) ? kResultText[eResult] : L"未知";
}

}  // namespace Account
