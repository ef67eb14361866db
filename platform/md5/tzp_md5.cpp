// The MD5 calls over OpenSSL's EVP digests.
#include "md5.h"

#include <openssl/evp.h>

#include <cstring>

void MD5Init(MD5_CTX* context) {
  if (context == nullptr) return;
  // The context may hold indeterminate stack bytes, so nothing in it is read before this.
  std::memset(context, 0, sizeof *context);
  EVP_MD_CTX* engine = EVP_MD_CTX_new();
  // When the digest cannot start, engine stays null: MD5Update then does nothing and MD5Final
  // leaves sixteen zero bytes.
  if (engine != nullptr && EVP_DigestInit_ex(engine, EVP_md5(), nullptr) != 1) {
    EVP_MD_CTX_free(engine);
    engine = nullptr;
  }
  context->engine = engine;
}

void MD5Update(MD5_CTX* context, const unsigned char* input, unsigned int length) {
  if (context == nullptr || context->engine == nullptr || (input == nullptr && length != 0) || length == 0) return;
  EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(context->engine), input, length);
  // Joining both words lets the carry through: a count of 0xFFFFFFF8 bits plus one byte gives i[0]
  // = 0 and i[1] = 1.
  const unsigned long long bits =
      ((static_cast<unsigned long long>(context->i[1]) << 32) | context->i[0]) + (static_cast<unsigned long long>(length) << 3);
  context->i[0] = static_cast<ULONG>(bits);
  context->i[1] = static_cast<ULONG>(bits >> 32);
}

void MD5Final(MD5_CTX* context) {
  if (context == nullptr) return;
  std::memset(context->digest, 0, sizeof context->digest);
  auto* engine = static_cast<EVP_MD_CTX*>(context->engine);
  if (engine == nullptr) return;
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(engine, out, &size) == 1 && size == sizeof context->digest) {
    std::memcpy(context->digest, out, sizeof context->digest);
  }
  // Freed even when finishing failed; clearing the pointer keeps a second MD5Final from freeing it
  // again.
  EVP_MD_CTX_free(engine);
  context->engine = nullptr;
}
