/*
 * Signs and checks patch archives and server lists with Ed25519 keys through OpenSSL. The
 * signature covers a short message rather than the content itself: a label, for patches the two
 * versions, and the SHA-512 digest of the content. Signing and checking build that message with
 * the same functions, so a change to its layout makes signatures issued earlier fail.
 */
#include "VLMAutoPatch_Sign.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "VLMAutoPatch_Config.h"

namespace VLMAutoPatch_Sign {

namespace {

struct PKeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};
typedef std::unique_ptr<EVP_PKEY, PKeyFree> PKey;
typedef std::unique_ptr<EVP_MD_CTX, MdCtxFree> MdCtx;

// Writes the low byte first on any machine: 258 becomes 02 01 00 00.
void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

// The label keeps a patch signature from passing as one for a server list, and the versions tie it
// to a single step: fromVersion 7 puts 7 and 8 into the message. The whole is 11 + 8 + 64 = 83
// bytes. sha512 must point to 64 bytes.
std::string PatchMessage(uint32_t fromVersion, const uint8_t* sha512) {
  std::string m = "vldl-patch\n";
  PutU32(m, fromVersion);
  PutU32(m, fromVersion + 1);
  m.append(reinterpret_cast<const char*>(sha512), SHA512_DIGEST_LENGTH);
  return m;
}

std::string ServerListMessage(const uint8_t* sha512) {
  std::string m = "vldl-serverlist\n";
  m.append(reinterpret_cast<const char*>(sha512), SHA512_DIGEST_LENGTH);
  return m;
}

bool DigestFile(const std::string& path, uint8_t* sha512) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  MdCtx ctx(EVP_MD_CTX_new());
  bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_sha512(), nullptr) == 1;
  // Reading in 1 MiB pieces keeps memory use the same for an archive of any size.
  std::vector<unsigned char> buf(1 << 20);
  size_t n;
  while (ok && (n = std::fread(buf.data(), 1, buf.size(), f)) > 0) ok = EVP_DigestUpdate(ctx.get(), buf.data(), n) == 1;
  // A read error also ends the loop; without this test the digest of a partly read file would be
  // returned as a good one.
  ok = ok && !std::ferror(f);
  std::fclose(f);
  unsigned int len = 0;
  return ok && EVP_DigestFinal_ex(ctx.get(), sha512, &len) == 1 && len == SHA512_DIGEST_LENGTH;
}

void DigestBytes(const void* data, size_t size, uint8_t* sha512) {
  SHA512(static_cast<const unsigned char*>(data), size, sha512);
}

// The 128 hex digits must start at the first character. After them only blanks and line ends may
// follow, up to 256 characters in all, so the newline FormatSignature adds is accepted.
bool ParseSignature(const std::string& text, VLMAutoPatch_Signature& out) {
  if (text.size() < 128 || text.size() > 256) return false;
  for (size_t i = 128; i < text.size(); ++i) {
    const char c = text[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return VLMAutoPatch_FromHex(text.substr(0, 128), out.data(), out.size());
}

std::string FormatSignature(const VLMAutoPatch_Signature& sig) { return VLMAutoPatch_ToHex(sig.data(), sig.size()) + "\n"; }

bool Verify(const VLMAutoPatch_PublicKey& key, const std::string& message, const VLMAutoPatch_Signature& sig) {
  PKey pkey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
  MdCtx ctx(EVP_MD_CTX_new());
  if (!pkey || !ctx) return false;
  // No digest is named because Ed25519 does its own hashing; OpenSSL refuses one here.
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
  // Only 1 means a match. Errors can give negative values, which would count as true without the
  // comparison.
  return EVP_DigestVerify(ctx.get(), sig.data(), sig.size(), reinterpret_cast<const unsigned char*>(message.data()),
                          message.size()) == 1;
}

bool VerifyPatch(const VLMAutoPatch_PublicKey& key, uint32_t fromVersion, const std::string& archivePath,
                 const VLMAutoPatch_Signature& sig) {
  uint8_t digest[SHA512_DIGEST_LENGTH];
  // The order matters: digest is filled only when DigestFile succeeds, and && then stops before it
  // is used.
  return DigestFile(archivePath, digest) && Verify(key, PatchMessage(fromVersion, digest), sig);
}

bool VerifyServerList(const VLMAutoPatch_PublicKey& key, const std::string& body, const VLMAutoPatch_Signature& sig) {
  uint8_t digest[SHA512_DIGEST_LENGTH];
  DigestBytes(body.data(), body.size(), digest);
  return Verify(key, ServerListMessage(digest), sig);
}

bool GenerateKey(VLMAutoPatch_PrivateKey& priv, VLMAutoPatch_PublicKey& pub) {
  // Any 32 random bytes are a valid Ed25519 private key, so one draw is enough.
  if (RAND_priv_bytes(priv.data(), static_cast<int>(priv.size())) != 1) return false;
  return PublicFromPrivate(priv, pub);
}

bool PublicFromPrivate(const VLMAutoPatch_PrivateKey& priv, VLMAutoPatch_PublicKey& pub) {
  PKey pkey(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, priv.data(), priv.size()));
  if (!pkey) return false;
  // len goes in as the room available and comes back as the number of bytes written.
  size_t len = pub.size();
  return EVP_PKEY_get_raw_public_key(pkey.get(), pub.data(), &len) == 1 && len == pub.size();
}

bool SignMessage(const VLMAutoPatch_PrivateKey& priv, const std::string& message, VLMAutoPatch_Signature& sig) {
  PKey pkey(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, priv.data(), priv.size()));
  MdCtx ctx(EVP_MD_CTX_new());
  if (!pkey || !ctx) return false;
  if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
  size_t len = sig.size();
  return EVP_DigestSign(ctx.get(), sig.data(), &len, reinterpret_cast<const unsigned char*>(message.data()),
                        message.size()) == 1 &&
         len == sig.size();
}

bool SignPatch(const VLMAutoPatch_PrivateKey& priv, uint32_t fromVersion, const std::string& archivePath,
               VLMAutoPatch_Signature& sig) {
  uint8_t digest[SHA512_DIGEST_LENGTH];
  // The digest is taken from the file on disk, so the archive must be in its final form before it
  // is signed.
  return DigestFile(archivePath, digest) && SignMessage(priv, PatchMessage(fromVersion, digest), sig);
}

bool SignServerList(const VLMAutoPatch_PrivateKey& priv, const std::string& body, VLMAutoPatch_Signature& sig) {
  uint8_t digest[SHA512_DIGEST_LENGTH];
  DigestBytes(body.data(), body.size(), digest);
  return SignMessage(priv, ServerListMessage(digest), sig);
}

}  // namespace VLMAutoPatch_Sign
