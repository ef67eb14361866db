/*
 * Gives the message records their starting values. Every default item goes through Init with type
 * id 0, so building one player, with three soul sets of 15 items, runs it 45 times and leaves each
 * tail untouched.
 */
#include "VLMCommon_Msg_Records.h"

#include <cstring>
#include <string>

#include "RXKernel_Log.h"

namespace {

// The item sort of a type id. The item model has the same rule; records only need this.
inline DWORD ItemSort(DWORD dwTypeID) { return (dwTypeID / 100000) % 100; }

// Copies bytewise because the packed tail gives no alignment.
void PutDword(BYTE* at, DWORD value) { std::memcpy(at, &value, sizeof value); }
void PutWord(BYTE* at, WORD value) { std::memcpy(at, &value, sizeof value); }

// Tail bytes are counted from the record's start (the tail begins at 21).
const DWORD kTail = 21;

}  // namespace

CItem2Client::CItem2Client() { Init(0, 0, 1, 0); }

void CItem2Client::Init(DWORD dwTypeID, DWORD dwID, BYTE byCount, DWORD dwValue) {
  m_dwTypeID = dwTypeID;
  m_dwID = dwID;
  m_byCount = byCount;
  m_dwValue = dwValue;
  m_byValue0 = 0;
  m_dwTime = 0;
  // An empty item stops here; its sort would be 0 and end in the log line below.
  if (dwTypeID == 0) return;
  BYTE* tail = m_byTail;
  // Example: type id 10512345 gives 105, then 105 % 100 = 5, equipment.
  switch (ItemSort(dwTypeID)) {
    case 5:  // equipment
      // Bytes 26 to 29 are not written and keep their earlier content.
      PutDword(tail + 21 - kTail, 0xFFFFFFFFu);
      tail[25 - kTail] = 0;
      std::memset(tail + 30 - kTail, 0, 8);
      PutDword(tail + 38 - kTail, 0);
      tail[42 - kTail] = 0;
      break;
    case 7:  // mount
      tail[21 - kTail] = 0;
      PutWord(tail + 22 - kTail, 0);
      break;
    case 3:
    case 4:
    case 6:
    case 9:
      break;
    default:
      CRXKernel_Log::Printf(7, L"CItem2Client::Init 的物品没有实现TypeID=" + std::to_wstring(dwTypeID) + L"\n");
      break;
  }
}

CYuanShen2Client::CYuanShen2Client() : m_dwTypeID(0), m_wLevel(1), m_byFlags{0, 0, 1, 0, 1} {}

CPlayer2Client::CPlayer2Client()
    : m_dwID(0),
      m_byValue0(0),
      m_dwValue0(0),
      m_dwValue1(0),
      m_dwLastTime(0),
      m_dwValue2(0),
      m_bySoulPage(0),
      m_dwValue3(0),
      m_byRename(0),
      m_dwValue4(0),
      m_byYuanShenCount(1),
      m_byYuanShenIndex(0) {
  m_wszName[0] = 0;
}

void CItem2DB::Clear() { std::memset(m_byData, 0, sizeof m_byData); }
