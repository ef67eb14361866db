#pragma once
// Authenticity of what the mirrors serve: an Ed25519 signature by the operator.
//   A patch archive of the step v → v + 1 is signed over
//       "vldl-patch\n" || v (u32 LE) || v + 1 (u32 LE) || SHA-512 of the archive's bytes,
//   so an archive of another step (or an older copy of this one) cannot be replayed.
//   The server list sl.dat is signed over "vldl-serverlist\n" || SHA-512 of its bytes.
// A signature travels beside its file as "<file>.sig": 128 hex digits, optionally
// followed by blanks or a line break. The digest is taken in 1 MiB pieces, so archives
// of any size are checked with constant memory.
#include <array>
#include <cstdint>
#include <string>

typedef std::array<uint8_t, 32> VLMAutoPatch_PublicKey;
typedef std::array<uint8_t, 32> VLMAutoPatch_PrivateKey;  // the Ed25519 seed
typedef std::array<uint8_t, 64> VLMAutoPatch_Signature;

namespace VLMAutoPatch_Sign {

// The message signed for a patch archive, from the archive's SHA-512.
std::string PatchMessage(uint32_t fromVersion, const uint8_t* sha512);
std::string ServerListMessage(const uint8_t* sha512);

// SHA-512 of a file (false when it cannot be read) or of bytes in memory.
bool DigestFile(const std::string& path, uint8_t* sha512);
void DigestBytes(const void* data, size_t size, uint8_t* sha512);

// Parses a signature file's text; false unless it is 128 hex digits and trailing blanks.
bool ParseSignature(const std::string& text, VLMAutoPatch_Signature& out);
std::string FormatSignature(const VLMAutoPatch_Signature& sig);

bool Verify(const VLMAutoPatch_PublicKey& key, const std::string& message, const VLMAutoPatch_Signature& sig);
bool VerifyPatch(const VLMAutoPatch_PublicKey& key, uint32_t fromVersion, const std::string& archivePath,
                 const VLMAutoPatch_Signature& sig);
bool VerifyServerList(const VLMAutoPatch_PublicKey& key, const std::string& body, const VLMAutoPatch_Signature& sig);

// The operator's side.
bool GenerateKey(VLMAutoPatch_PrivateKey& priv, VLMAutoPatch_PublicKey& pub);
bool PublicFromPrivate(const VLMAutoPatch_PrivateKey& priv, VLMAutoPatch_PublicKey& pub);
bool SignMessage(const VLMAutoPatch_PrivateKey& priv, const std::string& message, VLMAutoPatch_Signature& sig);
bool SignPatch(const VLMAutoPatch_PrivateKey& priv, uint32_t fromVersion, const std::string& archivePath,
               VLMAutoPatch_Signature& sig);
bool SignServerList(const VLMAutoPatch_PrivateKey& priv, const std::string& body, VLMAutoPatch_Signature& sig);

}  // namespace VLMAutoPatch_Sign
