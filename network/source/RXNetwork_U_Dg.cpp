/*
 * Keeps the header as little-endian words, moved byte by byte so that neither the host's byte
 * order nor alignment matters.
 */
#include "RXNetwork_U_Dg.h"

#include <cstring>

CRXNetwork_U_Dg::CRXNetwork_U_Dg() : m_lLength(HEADER_SIZE), m_dTimer(0.0) {
  std::memset(m_Buffer, 0, HEADER_SIZE);
}

CRXNetwork_U_Dg::~CRXNetwork_U_Dg() = default;

// A length below 12 gives 0 instead of wrapping; 16 gives 4.
DWORD CRXNetwork_U_Dg::DataLen() {
  return m_lLength > static_cast<LONG>(HEADER_SIZE) ? static_cast<DWORD>(m_lLength) - HEADER_SIZE : 0;
}

char* CRXNetwork_U_Dg::Data() { return m_Buffer + HEADER_SIZE; }

void CRXNetwork_U_Dg::SetType(DWORD type, DWORD value) {
  SetWord(8, (value & VALUE_MASK) | type << 29);
  // Added on each call, so a DG_ACK gets its type once: an empty datagram goes from 12 to 16
  // bytes.
  if (type == DG_ACK) m_lLength += 4;
}

DWORD CRXNetwork_U_Dg::Word(DWORD at) const {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(m_Buffer + at);
  return static_cast<DWORD>(b[0]) | static_cast<DWORD>(b[1]) << 8 | static_cast<DWORD>(b[2]) << 16 |
         static_cast<DWORD>(b[3]) << 24;
}

void CRXNetwork_U_Dg::SetWord(DWORD at, DWORD value) {
  unsigned char* b = reinterpret_cast<unsigned char*>(m_Buffer + at);
  b[0] = static_cast<unsigned char>(value);
  b[1] = static_cast<unsigned char>(value >> 8);
  b[2] = static_cast<unsigned char>(value >> 16);
  b[3] = static_cast<unsigned char>(value >> 24);
}
