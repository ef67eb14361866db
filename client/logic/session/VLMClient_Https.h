#pragma once
// Requests to the operator's web services that carry account secrets (the vote check, the
// password change): only https:// addresses, the server's certificate checked (against
// the system's store, or the one CA file set here), a redirect followed only to the same
// scheme, host and port, and no address ever logged. Every value that goes into such an
// address is percent-encoded first (RFC 3986: everything but A-Z a-z 0-9 - . _ ~), so a
// "/", "&", "#" or "?" in a password stays part of its value.
#include <string>

namespace VLMClient_Https {

// The bytes with every byte outside the unreserved set written as %XX (upper-case hex).
std::string PercentEncode(const std::string& bytes);
// Begins with "https://" (letters of the scheme in any case) and has a host.
bool IsHttps(const std::string& url);
// The same scheme, host and port (the scheme's default port when none is given); false when
// either address cannot be parsed.
bool SameOrigin(const std::string& a, const std::string& b);

// The PEM file that certificates are checked against; empty (the default): the system's
// store. Set before the requests that need it (the tests trust their own certificate so).
void SetCAFile(const std::string& path);
std::string CAFile();
// The certificate checks and the CA file on a libcurl easy handle (CURL*).
void ApplyTls(void* curl);

// The most redirects one request follows.
constexpr int msc_nMaxRedirects = 5;
// Whether a status is a redirect that names a new address.
bool IsRedirect(long status);

enum E_RESULT {
  R_REPLY = 0,        // a reply was received (any status)
  R_INIT = 1,      // no transfer handle
  R_REFUSED = 2,   // not an https:// address
  R_TRANSFER = 3,  // the transfer failed (connection, certificate, time-out)
  R_REDIRECT = 4,  // a redirect to another origin, or too many
};
struct CReply {
  int m_nResult = R_INIT;
  long m_lStatus = 0;
  std::string m_strBody;  // the body of the last answer
};
// One GET on the calling thread; the body is kept whole up to 1 MiB (a larger answer fails).
CReply Get(const std::string& url, long lTimeoutSeconds = 20);

}  // namespace VLMClient_Https
