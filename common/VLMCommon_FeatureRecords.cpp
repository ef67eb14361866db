// Shape conversions and clears of the feature records.
#include "VLMCommon_FeatureRecords.h"

#include <cstring>

namespace PresentBag {

// Copies feature records field by field between their stored, server and client shapes, and gives
// other records their starting values. A field that the source shape lacks keeps its old value in
// the target, so the target's earlier state matters.
CItem_DB::CItem_DB() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

// m_byRest is not written: zero in a new object, old bytes in a reused one.
CItem_DB& CItem_DB::operator=(const CItem_GS& gs) {
  m_dwA = gs.m_dwA;
  m_dwB = gs.m_dwB;
  m_dwC = gs.m_dwC;
  m_byD = gs.m_byD;
  m_byE = gs.m_byE;
  return *this;
}

CItem_GS& CItem_GS::operator=(const CItem_DB& db) {
  m_dwA = db.m_dwA;
  m_dwB = db.m_dwB;
  m_dwC = db.m_dwC;
  m_byD = db.m_byD;
  m_byE = db.m_byE;
  return *this;
}

// The client shape carries no m_dwC, so assign onto the record that already holds it.
CItem_GS& CItem_GS::operator=(const CItem_CL& cl) {
  m_dwA = cl.m_dwA;
  m_dwB = cl.m_dwB;
  m_byD = cl.m_byD;
  m_byE = cl.m_byE;
  return *this;
}

CItem_CL& CItem_CL::operator=(const CItem_GS& gs) {
  m_dwA = gs.m_dwA;
  m_dwB = gs.m_dwB;
  m_byD = gs.m_byD;
  m_byE = gs.m_byE;
  return *this;
}

}  // namespace PresentBag

namespace MingGe {

CMingGe_GS& CMingGe_GS::operator=(const CMingGe_DBVer_0& db) {
  m_wID = db.m_wID;
  m_dwValue = db.m_dwValue;
  return *this;
}

CMingGe_CL& CMingGe_CL::operator=(const CMingGe_GS& gs) {
  m_wID = gs.m_wID;
  m_dwValue = gs.m_dwValue;
  return *this;
}

CMingGe_DBVer_0& CMingGe_DBVer_0::operator=(const CMingGe_GS& gs) {
  m_wID = gs.m_wID;
  m_dwValue = gs.m_dwValue;
  return *this;
}

}  // namespace MingGe

void NLingJian::CLingJian_GS::Clear() {
  m_wValue = 0;
  std::memset(m_byValue, 0, sizeof(m_byValue));
}

void Faction::CFightWithFaction::Clear() {
  m_dwValue[0] = 2;
  m_dwValue[1] = 0;
  m_dwValue[2] = 0;
  m_dwValue[3] = 0;
}

NWorldCupFootball::CData_S::CData_S() {
  std::memset(m_byData, 0, sizeof(m_byData));
  m_byData[14] = 4;
}

uint32_t NWorldCupFootball::GetType(const std::wstring& wstrText) {
  if (wstrText == L"16进8") return ET_16_8;
  if (wstrText == L"8进4") return ET_8_4;
  if (wstrText == L"4进2") return ET_4_2;
  if (wstrText == L"2进1") return ET_2_1;
  // Matching is exact, so even an added space ends here; test for ET_MAX before building a ticket
  // id.
  return ET_MAX;
}

// The class adds no fields to CItem2DB, so the inherited Clear covers it all.
void GetBack::CItem::Init() { Clear(); }

// No constructor sets these bytes, so a local object needs this call before it is read.
void GetBack::CMingGe::Init() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }
