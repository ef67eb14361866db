#pragma once
// The operator's account web server: the one host setting behind every page the client
// opens there (registering, the password reset, the recharge page, the microblog binding).
// The host comes with the chosen server's line of the server list (its web server and web
// port; the game object sets it when a server is chosen); a page is opened in the user's
// browser through tzp::OpenUrl, so only an http:// or https:// address is ever opened.
// Window thread only.
#include <string>

namespace vlm_web {

// The paths of the account web server's pages.
constexpr const char* msc_pszRegister = "/member_register.php";
constexpr const char* msc_pszResetPassword = "/index.php/Service/resetpass";
constexpr const char* msc_pszRecharge = "/index.php/Recharge";
constexpr const char* msc_pszWeiboBind = "/index.php/txweibo/bind";

// The setting: a host name or address with an optional ":port" and an optional http:// or
// https:// in front (a trailing "/" is dropped), and the web port (0 or 80: none).
void SetAccountHost(const std::string& strHost, int nPort);
const std::string& AccountHost();
int AccountPort();

// "scheme://host[:port]" of a host setting and a port; "" when the host holds anything but
// letters, digits, "." and "-" with an optional numeric port (no other scheme, path, user or
// blank can come in from the server list). http:// unless the setting says https://; the
// port is added only when the host names none.
std::string BaseAddress(const std::string& strHost, int nPort);
// The base address and the path (which begins with "/"); "" when either is refused.
std::string PageAddress(const std::string& strHost, int nPort, const std::string& strPath);
// The page of the path on the account web server; "" without a usable setting.
std::string AccountPage(const std::string& strPath);
// Opens that page in the user's browser; false when the address is refused or the browser
// cannot be started.
bool OpenAccountPage(const std::string& strPath);

}  // namespace vlm_web
