// vldltool: the operator's side of the updater's patches.
//
//   vldltool keygen <private-key-file>            makes a key pair; the private key (the
//                                                 Ed25519 seed, hex) goes to the file with
//                                                 mode 0600, the public key is printed (hex,
//                                                 for public_key in vldl.cfg)
//   vldltool pubkey <private-key-file>            prints the public key again
//   vldltool zip <folder> <out.zip>               a patch archive of everything below a folder
//   vldltool sign-patch <private-key-file> <v> <v-(v+1).zip> [out.sig]
//                                                 signs an archive for the step v → v + 1
//                                                 (default out: the archive's name + ".sig")
//   vldltool sign-list <private-key-file> <sl.dat> [out.sig]
//                                                 signs a server list
//   vldltool verify-patch <public-key-hex> <v> <archive> <sig>
//   vldltool verify-list <public-key-hex> <sl.dat> <sig>
//
// Exit status: 0 on success, 1 when the operation failed, 2 for a usage error.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "VLDLTool_Zip.h"
#include "VLMAutoPatch_Config.h"
#include "VLMAutoPatch_Sign.h"

namespace {

// The usage: on stdout with exit code 0 when asked for (--help), else on stderr with 2.
int Usage(FILE* out = stderr) {
  std::fprintf(out,
               "usage: vldltool keygen <private-key-file>\n"
               "       vldltool pubkey <private-key-file>\n"
               "       vldltool zip <folder> <out.zip>\n"
               "       vldltool sign-patch <private-key-file> <v> <archive> [out.sig]\n"
               "       vldltool sign-list <private-key-file> <sl.dat> [out.sig]\n"
               "       vldltool verify-patch <public-key-hex> <v> <archive> <sig>\n"
               "       vldltool verify-list <public-key-hex> <sl.dat> <sig>\n");
  return out == stdout ? 0 : 2;
}

bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

bool LoadPrivate(const std::string& path, VLMAutoPatch_PrivateKey& priv) {
  std::string text;
  if (!ReadAll(path, text) || !VLMAutoPatch_FromHex(Trimmed(text), priv.data(), priv.size())) {
    std::fprintf(stderr, "vldltool: %s is not a private key file (64 hex digits)\n", path.c_str());
    return false;
  }
  return true;
}

bool Version(const char* s, uint32_t& v) {
  char* end = nullptr;
  const unsigned long long n = std::strtoull(s, &end, 10);
  if (!*s || *end || n == 0 || n >= 0xFFFFFFFFull) {
    std::fprintf(stderr, "vldltool: %s is not a version (1 to 4294967294)\n", s);
    return false;
  }
  v = static_cast<uint32_t>(n);
  return true;
}

bool Signature(const std::string& path, VLMAutoPatch_Signature& sig) {
  std::string text;
  if (!ReadAll(path, text) || !VLMAutoPatch_Sign::ParseSignature(text, sig)) {
    std::fprintf(stderr, "vldltool: %s is not a signature file\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string cmd = argv[1];
  if (cmd == "--help" || cmd == "-h") return Usage(stdout);
  if (cmd == "keygen" && argc == 3) {
    VLMAutoPatch_PrivateKey priv;
    VLMAutoPatch_PublicKey pub;
    if (!VLMAutoPatch_Sign::GenerateKey(priv, pub)) return std::fprintf(stderr, "vldltool: no key\n"), 1;
    const mode_t old = ::umask(077);
    const bool ok = WriteAll(argv[2], VLMAutoPatch_ToHex(priv.data(), priv.size()) + "\n");
    ::umask(old);
    if (!ok) return std::fprintf(stderr, "vldltool: cannot write %s\n", argv[2]), 1;
    std::printf("%s\n", VLMAutoPatch_ToHex(pub.data(), pub.size()).c_str());
    return 0;
  }
  if (cmd == "pubkey" && argc == 3) {
    VLMAutoPatch_PrivateKey priv;
    VLMAutoPatch_PublicKey pub;
    if (!LoadPrivate(argv[2], priv) || !VLMAutoPatch_Sign::PublicFromPrivate(priv, pub)) return 1;
    std::printf("%s\n", VLMAutoPatch_ToHex(pub.data(), pub.size()).c_str());
    return 0;
  }
  if (cmd == "zip" && argc == 4) {
    std::string error;
    if (!VLDLTool_ZipFolder(argv[2], argv[3], error)) return std::fprintf(stderr, "vldltool: %s\n", error.c_str()), 1;
    return 0;
  }
  if (cmd == "sign-patch" && (argc == 5 || argc == 6)) {
    VLMAutoPatch_PrivateKey priv;
    uint32_t v;
    VLMAutoPatch_Signature sig;
    if (!LoadPrivate(argv[2], priv) || !Version(argv[3], v)) return 1;
    if (!VLMAutoPatch_Sign::SignPatch(priv, v, argv[4], sig))
      return std::fprintf(stderr, "vldltool: cannot sign %s\n", argv[4]), 1;
    const std::string out = argc == 6 ? argv[5] : std::string(argv[4]) + ".sig";
    if (!WriteAll(out, VLMAutoPatch_Sign::FormatSignature(sig)))
      return std::fprintf(stderr, "vldltool: cannot write %s\n", out.c_str()), 1;
    return 0;
  }
  if (cmd == "sign-list" && (argc == 4 || argc == 5)) {
    VLMAutoPatch_PrivateKey priv;
    std::string body;
    VLMAutoPatch_Signature sig;
    if (!LoadPrivate(argv[2], priv)) return 1;
    if (!ReadAll(argv[3], body)) return std::fprintf(stderr, "vldltool: cannot read %s\n", argv[3]), 1;
    if (!VLMAutoPatch_Sign::SignServerList(priv, body, sig)) return std::fprintf(stderr, "vldltool: cannot sign\n"), 1;
    const std::string out = argc == 5 ? argv[4] : std::string(argv[3]) + ".sig";
    if (!WriteAll(out, VLMAutoPatch_Sign::FormatSignature(sig)))
      return std::fprintf(stderr, "vldltool: cannot write %s\n", out.c_str()), 1;
    return 0;
  }
  if ((cmd == "verify-patch" && argc == 6) || (cmd == "verify-list" && argc == 5)) {
    VLMAutoPatch_PublicKey pub;
    if (!VLMAutoPatch_FromHex(argv[2], pub.data(), pub.size()))
      return std::fprintf(stderr, "vldltool: the public key must be 64 hex digits\n"), 2;
    VLMAutoPatch_Signature sig;
    bool ok;
    if (cmd == "verify-patch") {
      uint32_t v;
      if (!Version(argv[3], v) || !Signature(argv[5], sig)) return 1;
      ok = VLMAutoPatch_Sign::VerifyPatch(pub, v, argv[4], sig);
    } else {
      std::string body;
      if (!ReadAll(argv[3], body) || !Signature(argv[4], sig)) return 1;
      ok = VLMAutoPatch_Sign::VerifyServerList(pub, body, sig);
    }
    std::printf("%s\n", ok ? "good signature" : "BAD signature");
    return ok ? 0 : 1;
  }
  return Usage();
}
