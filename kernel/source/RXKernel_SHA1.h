#pragma once
// The digest of content keys and chunk files: SHA-1 whose padding's 64-bit length field
// carries the message length in bits modulo 2^32 in its low half and 0 in its high half
// (the way the pack tools have always computed it). Messages under 512 MiB get the
// standard SHA-1; longer ones get different, but stable, digests.
#include <cstddef>
#include <cstdint>

#include <windows.h>

class CRXKernel_SHA1 {
public:
  CRXKernel_SHA1();

  void Reset();
  void Update(const void* pData, size_t size);
  // The five digest words h0 to h4; the object must be Reset before reuse.
  void Final(DWORD digest[5]);

  // Digest of one buffer.
  static void Digest(const void* pData, size_t size, DWORD digest[5]);

  // The value the padding's length field carries for a message of bitCount bits.
  static uint64_t LengthField(uint64_t bitCount) { return bitCount & 0xFFFFFFFFull; }

private:
  void Block(const BYTE* p);

  DWORD m_h[5];
  BYTE m_Block[64];
  size_t m_nBlock;
  uint64_t m_u64Bytes;
};
