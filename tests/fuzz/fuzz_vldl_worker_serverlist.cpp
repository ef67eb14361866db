// sl.dat with its signature over arbitrary bytes: the first bytes are taken as the
// signature file's text, the rest as the list. Nothing but the operator's signature may
// pass; whatever passes is read as a version list.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VLMAutoPatch_Parse.h"
#include "VLMAutoPatch_Sign.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const VLMAutoPatch_PublicKey key = [] {
    VLMAutoPatch_PrivateKey priv{};
    for (size_t i = 0; i < priv.size(); ++i) priv[i] = static_cast<uint8_t>(i * 7 + 1);
    VLMAutoPatch_PublicKey pub{};
    VLMAutoPatch_Sign::PublicFromPrivate(priv, pub);
    return pub;
  }();
  const size_t cut = size < 130 ? size : 130;
  const std::string sigText(reinterpret_cast<const char*>(data), cut);
  const std::string body(reinterpret_cast<const char*>(data) + cut, size - cut);
  VLMAutoPatch_Signature sig;
  if (VLMAutoPatch_Sign::ParseSignature(sigText, sig)) {
    if (VLMAutoPatch_Sign::VerifyServerList(key, body, sig)) {
      uint32_t ver, sub;
      VLMAutoPatch_ParseVersionList(body, ver, sub);
    }
  }
  return 0;
}
