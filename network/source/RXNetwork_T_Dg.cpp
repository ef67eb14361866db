#include "RXNetwork_T_Dg.h"

#include <cstddef>
#include <cstring>

CRXNetwork_T_Dg::CRXNetwork_T_Dg() : m_Op(IO_RECV) {
  std::memset(&m_Overlapped, 0, sizeof m_Overlapped);
  m_WSABuf.len = 0;
  m_WSABuf.buf = m_Data;
}

CRXNetwork_T_Dg::~CRXNetwork_T_Dg() = default;

DWORD CRXNetwork_T_Dg::DataLen() { return m_WSABuf.len; }

char* CRXNetwork_T_Dg::Data() { return m_Data; }

CRXNetwork_T_Dg* CRXNetwork_T_Dg::FromOverlapped(OVERLAPPED* overlapped) {
  if (overlapped == nullptr) return nullptr;
  // The class is polymorphic, so offsetof is not for it: measure the offset once on a
  // probe object.
  static const std::ptrdiff_t offset = [] {
    CRXNetwork_T_Dg probe;
    return reinterpret_cast<char*>(&probe.m_Overlapped) - reinterpret_cast<char*>(&probe);
  }();
  return reinterpret_cast<CRXNetwork_T_Dg*>(reinterpret_cast<char*>(overlapped) - offset);
}
