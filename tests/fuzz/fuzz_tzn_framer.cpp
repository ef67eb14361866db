// The framer over arbitrary bytes: the input is cut into data blocks of sizes taken from
// its own first bytes, pushed into a bag and framed against a small length table, over
// several calls with Break in between. Every cut message must lie inside the framer's
// bytes and carry a type and length that the table admits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "RXKernel_Memory.h"
#include "RXNetwork_Dg.h"
#include "RXNetwork_Parser.h"
#include "RXNetwork_Parser_Msg.h"
#include "RXNetwork_Parser_Signer.h"
#include "RXNetwork_Stuff.h"

namespace {

class FuzzDg : public CRXNetwork_Dg {
public:
  DWORD DataLen() override { return m_dwLen; }
  char* Data() override { return m_Data; }
  char m_Data[1024];
  DWORD m_dwLen = 0;
};

CRXNetwork_Parser_Signer& Table() {
  static CRXNetwork_Parser_Signer* signer = [] {
    CRXNetwork_Parser_Signer* s = new CRXNetwork_Parser_Signer;
    s->Init(12);
    s->Sign(1, 4, 4);
    s->Sign(2, 64, 8);
    s->Sign(3, 5, 5);
    s->Sign(4, 2000, 4);
    s->Sign(5, 64009, 6);
    s->Sign(7, 16, 0);  // a smallest length under the header
    s->Sign(9, 0, 0);   // stays unregistered
    return s;
  }();
  return *signer;
}

void Check(CRXNetwork_Parser& parser, CRXNetwork_Parser_Signer& signer) {
  const char* begin = parser.m_Buffer.Data();
  const char* end = begin + parser.m_Buffer.Size();
  for (DWORD i = 0; i < parser.m_Msgs.Size(); ++i) {
    const CRXNetwork_Parser_Msg* m = parser.m_Msgs[i];
    const char* at = reinterpret_cast<const char*>(m);
    if (at < begin || at + 4 > end || at + m->m_wLength > end) std::abort();
    if (m->m_wType == 0 || m->m_wType >= signer.m_Signs.size()) std::abort();
    const CRXNetwork_Parser_Signer::SIGN& sign = signer.m_Signs[m->m_wType];
    if (m->m_wLength < 4 || m->m_wLength < sign.dwMin || m->m_wLength > sign.dwMax) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CRXNetwork_Parser_Signer& signer = Table();
  CRXNetwork_Parser parser;
  size_t at = 0;
  // Up to four calls; each takes a control byte: low 3 bits the number of blocks, the high
  // bits the Break index after the call.
  for (int call = 0; call < 4 && at < size; ++call) {
    const uint8_t control = data[at++];
    CRXNetwork_Stuff stuff;
    const int blocks = (control & 7) + 1;
    for (int b = 0; b < blocks && at < size; ++b) {
      size_t len = data[at++];
      if (at < size) len = (len << 2) | (data[at++] & 3);  // 0..1023
      if (len > size - at) len = size - at;
      FuzzDg* dg = RX_NEW(FuzzDg, 1);
      if (dg == nullptr) return 0;
      std::memcpy(dg->m_Data, data + at, len);
      dg->m_dwLen = static_cast<DWORD>(len);
      at += len;
      stuff.Push(dg);
    }
    WORD type = 0;
    WORD length = 0;
    const bool ok = parser.Parser(&stuff, &signer, &type, &length);
    Check(parser, signer);
    if (!ok) break;
    parser.Break(control >> 3);
  }
  return 0;
}
