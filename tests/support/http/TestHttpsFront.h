#pragma once
// A TLS front on 127.0.0.1 for a test HttpServer: at Start it makes its own key and a
// self-signed certificate for 127.0.0.1 (trusted by nothing but the test that hands the
// certificate to its client), then relays each connection's decrypted bytes to the plain
// server and the answers back, one connection at a time.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace tzt {

class HttpsFront {
public:
  HttpsFront();
  ~HttpsFront();
  HttpsFront(const HttpsFront&) = delete;
  HttpsFront& operator=(const HttpsFront&) = delete;

  // Makes the certificate, listens on 127.0.0.1 (a free port) and relays to the port.
  bool Start(uint16_t backendPort);
  void Stop();
  uint16_t Port() const { return m_Port; }
  // "https://127.0.0.1:<port>" followed by the prefix.
  std::string BaseUrl(const std::string& prefix = "") const;
  // The certificate (PEM), to be written where the client looks for its CA file.
  const std::string& CertificatePem() const { return m_CertPem; }
  bool WriteCertificate(const std::string& path) const;

private:
  void Serve();
  void Relay(int fd);

  void* m_pCtx = nullptr;  // SSL_CTX
  int m_Listen = -1;
  uint16_t m_Port = 0;
  uint16_t m_Backend = 0;
  std::string m_CertPem;
  std::atomic<bool> m_Stop{false};
  std::thread m_Thread;
};

}  // namespace tzt
