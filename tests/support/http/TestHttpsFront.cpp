/*
 * Puts TLS in front of a plain loopback server so that HTTPS clients can be tested. Start builds a
 * fresh key and certificate, loads them into an SSL_CTX and launches Serve, which hands one
 * accepted connection at a time to Relay. Relay completes the handshake, opens its own connection
 * to the backend port and copies bytes both ways until either side ends. Stop must join the thread
 * before it frees the context, because Relay creates its SSL objects from it.
 */
#include "TestHttpsFront.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace tzt {

namespace {

bool AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is both issuer and subject here, as it signs itself.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (ext == nullptr) return false;
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  // X509_add_ext stores a copy, so the extension made here is still ours to free.
  X509_EXTENSION_free(ext);
  return ok;
}

// A P-256 key and a self-signed certificate for 127.0.0.1, valid from an hour ago for a day.
bool MakeCertificate(EVP_PKEY** key, X509** cert) {
  *key = EVP_EC_gen("P-256");
  *cert = X509_new();
  // On failure whatever was created stays in the outputs, and Start frees both; the free functions
  // accept null.
  if (*key == nullptr || *cert == nullptr) return false;
  X509* x = *cert;
  // The field counts from zero: 2 means X.509 version 3, the version that has extensions.
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), 86400);
  X509_set_pubkey(x, *key);
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(x, name);
  // Clients match an IP address against the subject alternative name, so the IP entry is needed
  // beside the CN. Signing comes last because the signature covers all fields set before it;
  // X509_sign returns the signature's size, or 0 on failure.
  return AddExtension(x, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExtension(x, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
         AddExtension(x, NID_subject_alt_name, "IP:127.0.0.1") && X509_sign(x, *key, EVP_sha256()) > 0;
}

std::string Pem(X509* cert) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  // data points into the BIO's own buffer, so the text is copied before BIO_free.
  std::string pem(data, static_cast<size_t>(n));
  BIO_free(bio);
  return pem;
}

}  // namespace

HttpsFront::HttpsFront() = default;

HttpsFront::~HttpsFront() { Stop(); }

bool HttpsFront::Start(uint16_t backendPort) {
  if (m_Thread.joinable()) return false;
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  bool ok = ctx != nullptr && MakeCertificate(&key, &cert) && SSL_CTX_use_certificate(ctx, cert) == 1 &&
            SSL_CTX_use_PrivateKey(ctx, key) == 1;
  if (ok) m_CertPem = Pem(cert);
  // The context holds its own references to the certificate and key, so the local ones are
  // released on success and failure alike.
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!ok) {
    SSL_CTX_free(ctx);
    return false;
  }
  m_pCtx = ctx;
  m_Backend = backendPort;
  m_Listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_Listen < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_Listen, 16) != 0 ||
      ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(m_Listen);
    m_Listen = -1;
    return false;
  }
  m_Port = ntohs(addr.sin_port);
  m_Stop = false;
  // The context, backend port and listening socket are set before the thread starts, which reads
  // them without a lock.
  m_Thread = std::thread([this] { Serve(); });
  return true;
}

void HttpsFront::Stop() {
  m_Stop = true;
  if (m_Thread.joinable()) m_Thread.join();
  if (m_Listen >= 0) ::close(m_Listen);
  m_Listen = -1;
  // Accepts null, so Stop also works before Start and when called twice.
  SSL_CTX_free(static_cast<SSL_CTX*>(m_pCtx));
  m_pCtx = nullptr;
}

std::string HttpsFront::BaseUrl(const std::string& prefix) const {
  return "https://127.0.0.1:" + std::to_string(m_Port) + prefix;
}

bool HttpsFront::WriteCertificate(const std::string& path) const {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(m_CertPem.data(), 1, m_CertPem.size(), file) == m_CertPem.size();
  // fclose stands first so that the file is closed even after a failed write; its result counts
  // because buffered bytes may only fail to be written then.
  return std::fclose(file) == 0 && ok;
}

void HttpsFront::Serve() {
  while (!m_Stop.load()) {
    pollfd pfd{m_Listen, POLLIN, 0};
    if (::poll(&pfd, 1, 50) <= 0) continue;
    const int fd = ::accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    Relay(fd);
    ::close(fd);
  }
}

void HttpsFront::Relay(int fd) {
  // A peer that stops answering ends its connection within two seconds.
  timeval timeout{2, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  SSL* ssl = SSL_new(static_cast<SSL_CTX*>(m_pCtx));
  if (ssl == nullptr) return;
  // SSL_free does not close a descriptor set this way; Serve closes fd after Relay returns.
  SSL_set_fd(ssl, fd);
  if (SSL_accept(ssl) != 1) {
    SSL_free(ssl);
    // OpenSSL's error queue belongs to the thread and outlives the SSL object, so it is emptied
    // before the next connection.
    ERR_clear_error();
    return;
  }
  const int backend = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(m_Backend);
  if (backend >= 0 && ::connect(backend, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    char buf[16384];
    bool open = true;
    while (open && !m_Stop.load()) {
      pollfd pfds[2] = {{fd, POLLIN, 0}, {backend, POLLIN, 0}};
      // Bytes already decrypted inside the SSL object do not make the socket readable, so poll
      // could wait although data is there. When it is skipped, revents stays 0 and the backend
      // gets its turn on a later pass.
      if (SSL_pending(ssl) == 0 && ::poll(pfds, 2, 50) <= 0) continue;
      if (SSL_pending(ssl) > 0 || (pfds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        const int n = SSL_read(ssl, buf, sizeof buf);
        // A short send counts as a failure and ends the relay.
        if (n <= 0 || ::send(backend, buf, static_cast<size_t>(n), MSG_NOSIGNAL) != n) open = false;
      }
      if (open && (pfds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = ::recv(backend, buf, sizeof buf, 0);
        // HttpServer closes after its answer; recv returns the remaining bytes first and then 0,
        // which ends the loop.
        if (n <= 0 || SSL_write(ssl, buf, static_cast<int>(n)) != n) open = false;
      }
    }
    SSL_shutdown(ssl);
  }
  if (backend >= 0) ::close(backend);
  SSL_free(ssl);
  ERR_clear_error();
}

}  // namespace tzt
