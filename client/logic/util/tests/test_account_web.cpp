// The account web server's pages: one host setting, only web addresses opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VLMClient_AccountWeb.h"
#include "tzp_browser.h"

namespace {

// Filled by Record with each address handed to the hook, in call order. The list outlives a single
// test, so the test that reads it clears it first.
std::vector<std::string> g_Opened;
// Takes the place of the real opener, so no browser starts. Its true return counts as an opened
// page.
bool Record(const std::string& url) {
  g_Opened.push_back(url);
  return true;
}

TEST(AccountWeb, APageAddressIsBuiltOnlyFromAPlainHost) {
  const struct {
    const char* host;
    // Ports 0 and 80 add nothing to an http address, while 8080 is appended, after https as well,
    // unless the host already carries a port.
    int port;
    const char* address;  // of the recharge page; "" refused
  } cases[] = {
      {"pay.example.com", 0, "http://pay.example.com/index.php/Recharge"},
      {"pay.example.com", 80, "http://pay.example.com/index.php/Recharge"},
      {"pay.example.com", 8080, "http://pay.example.com:8080/index.php/Recharge"},
      {"https://pay.example.com/", 8080, "https://pay.example.com:8080/index.php/Recharge"},
      {"10.0.0.1:81", 8080, "http://10.0.0.1:81/index.php/Recharge"},  // the host's own port wins
      {"", 0, ""},
      {"http://", 0, ""},
      {"file:///etc/passwd", 0, ""},
      {"javascript:alert(1)", 0, ""},
      {"evil.com/x?y", 0, ""},
      {"user@evil.com", 0, ""},
      {"a b.com", 0, ""},
      {"host:", 0, ""},
      {"host:8x", 0, ""},
      {"host:123456", 0, ""},
      {"host\"<>", 0, ""},
  };
  // Printing the host names the row that failed, since the loop goes on after a mismatch.
  for (const auto& c : cases)
    EXPECT_EQ(vlm_web::PageAddress(c.host, c.port, vlm_web::msc_pszRecharge), c.address) << c.host;
  // A path is the client's own: one that leaves the URL's path is refused too.
  EXPECT_EQ(vlm_web::PageAddress("h.com", 0, "no-slash"), "");
  EXPECT_EQ(vlm_web::PageAddress("h.com", 0, "/a b"), "");
  EXPECT_EQ(vlm_web::PageAddress("h.com", 0, "/\"x"), "");
}

TEST(AccountWeb, EveryPageOpensThroughTheOneSetting) {
  g_Opened.clear();
  // The previous hook is kept and put back below. The checks in between are all EXPECT, which do
  // not leave the test early, so the restoring lines are reached even after a failed check.
  const tzp::UrlOpenHook old = tzp::SetUrlOpenHook(&Record);
  vlm_web::SetAccountHost("", 0);
  EXPECT_FALSE(vlm_web::OpenAccountPage(vlm_web::msc_pszRecharge));  // no setting: nothing opened
  vlm_web::SetAccountHost("web.example.com", 8000);
  EXPECT_EQ(vlm_web::AccountHost(), "web.example.com");
  EXPECT_EQ(vlm_web::AccountPort(), 8000);
  EXPECT_TRUE(vlm_web::OpenAccountPage(vlm_web::msc_pszRecharge));
  EXPECT_TRUE(vlm_web::OpenAccountPage(vlm_web::msc_pszWeiboBind));
  // A refused host does not leave the earlier, working one in force: the next page fails instead
  // of opening on web.example.com. The final list of two addresses shows that neither failing call
  // reached the hook.
  vlm_web::SetAccountHost("evil.com/../x", 0);
  EXPECT_FALSE(vlm_web::OpenAccountPage(vlm_web::msc_pszRecharge));
  tzp::SetUrlOpenHook(old);
  vlm_web::SetAccountHost("", 0);
  EXPECT_EQ(g_Opened, (std::vector<std::string>{"http://web.example.com:8000/index.php/Recharge",
                                                "http://web.example.com:8000/index.php/txweibo/bind"}));
}

}  // namespace
