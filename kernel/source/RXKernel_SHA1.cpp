/*
 * Computes SHA-1 over data given in pieces. Update completes a partly filled block first, hashes
 * full blocks straight from the input and keeps the tail, so the split into pieces does not change
 * the digest. Final pads that tail and reads out the state, which Block has been updating.
 */
#include "RXKernel_SHA1.h"

#include <cstring>

namespace {

inline DWORD Rol(DWORD v, int n) { return (v << n) | (v >> (32 - n)); }

}  // namespace

CRXKernel_SHA1::CRXKernel_SHA1() { Reset(); }

void CRXKernel_SHA1::Reset() {
  m_h[0] = 0x67452301u;
  m_h[1] = 0xEFCDAB89u;
  m_h[2] = 0x98BADCFEu;
  m_h[3] = 0x10325476u;
  m_h[4] = 0xC3D2E1F0u;
  m_nBlock = 0;
  m_u64Bytes = 0;
}

// Message words are read big-endian, whatever the host order.
void CRXKernel_SHA1::Block(const BYTE* p) {
  DWORD w[80];
  for (int i = 0; i < 16; ++i)
    w[i] = (DWORD(p[4 * i]) << 24) | (DWORD(p[4 * i + 1]) << 16) | (DWORD(p[4 * i + 2]) << 8) | DWORD(p[4 * i + 3]);
  for (int i = 16; i < 80; ++i) w[i] = Rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
  DWORD a = m_h[0], b = m_h[1], c = m_h[2], d = m_h[3], e = m_h[4];
  for (int i = 0; i < 80; ++i) {
    DWORD f, k;
    if (i < 20) {
      f = (b & c) | (~b & d);
      k = 0x5A827999u;
    } else if (i < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1u;
    } else if (i < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDCu;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6u;
    }
    const DWORD t = Rol(a, 5) + f + e + k + w[i];
    e = d;
    d = c;
    c = Rol(b, 30);
    b = a;
    a = t;
  }
  m_h[0] += a;
  m_h[1] += b;
  m_h[2] += c;
  m_h[3] += d;
  m_h[4] += e;
}

void CRXKernel_SHA1::Update(const void* pData, size_t size) {
  const BYTE* p = static_cast<const BYTE*>(pData);
  m_u64Bytes += size;
  if (m_nBlock) {
    const size_t take = size < 64 - m_nBlock ? size : 64 - m_nBlock;
    std::memcpy(m_Block + m_nBlock, p, take);
    m_nBlock += take;
    p += take;
    size -= take;
    // Still short of a block, and the input is used up.
    if (m_nBlock < 64) return;
    Block(m_Block);
    m_nBlock = 0;
  }
  for (; size >= 64; p += 64, size -= 64) Block(p);
  if (size) {
    std::memcpy(m_Block, p, size);
    m_nBlock = size;
  }
}

void CRXKernel_SHA1::Final(DWORD digest[5]) {
  const uint64_t field = LengthField(m_u64Bytes * 8);
  m_Block[m_nBlock++] = 0x80;
  // The length needs the last 8 bytes. A 55-byte tail plus the marker makes 56 and fits; a 56-byte
  // tail makes 57 and spills into a second block.
  if (m_nBlock > 56) {
    std::memset(m_Block + m_nBlock, 0, 64 - m_nBlock);
    Block(m_Block);
    m_nBlock = 0;
  }
  std::memset(m_Block + m_nBlock, 0, 56 - m_nBlock);
  // The length goes in big-endian, highest byte first.
  for (int i = 0; i < 8; ++i) m_Block[56 + i] = BYTE(field >> (56 - 8 * i));
  Block(m_Block);
  m_nBlock = 0;
  for (int i = 0; i < 5; ++i) digest[i] = m_h[i];
}

void CRXKernel_SHA1::Digest(const void* pData, size_t size, DWORD digest[5]) {
  CRXKernel_SHA1 sha;
  sha.Update(pData, size);
  sha.Final(digest);
}
