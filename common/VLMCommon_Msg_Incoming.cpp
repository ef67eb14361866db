#include "VLMCommon_Msg_Incoming.h"

#include <cstring>

#include "VLMCommon_Msg_Local.h"
#include "VLMCommon_Msg_Received.h"

namespace {

const DWORD kNPCFixed = 18;
const DWORD kPlayerFixed = 27;

// Player type ids by their 3-bit index.
const DWORD kPlayerTypeIDs[8] = {100001, 100002, 101001, 101002, 102001, 102002, 103001, 103002};

// The 3-bit index of a player type id; 0 for an id that is not a player type.
BYTE PlayerTypeIndex(DWORD dwTypeID) {
  for (BYTE i = 0; i < 8; ++i)
    if (kPlayerTypeIDs[i] == dwTypeID) return i;
  return 0;
}

// value cut to width bits and put at shift, the other bits of word kept.
template <class TWord>
TWord Merge(TWord word, DWORD value, unsigned shift, unsigned width) {
  const DWORD mask = ((1u << width) - 1u) << shift;
  return static_cast<TWord>((word & ~mask) | ((value << shift) & mask));
}

inline DWORD Bits(DWORD word, unsigned shift, unsigned width) { return (word >> shift) & ((1u << width) - 1u); }

// Hands fn the message's fixed fields and the length its area is read to (its length, at
// most the structure's room): read where the message lies when it holds every fixed field,
// else from a zero-filled copy (the fields it lacks read as 0), as the copy always gave.
template <class T, class Fn>
void ReadReceived(const T* pMsg, DWORD dwFixed, Fn&& fn) {
  const DWORD length = pMsg->m_wLength < sizeof(T) ? pMsg->m_wLength : static_cast<DWORD>(sizeof(T));
  if (length >= dwFixed) {
    fn(*pMsg, length);
    return;
  }
  const CVLMCommon_Msg_Received<T> received(pMsg);
  fn(received.Get(), received.Size());
}

// The running cursor over the byte area while filling; the caller keeps it inside.
class AreaWriter {
public:
  explicit AreaWriter(BYTE* pArea) : m_pArea(pArea), m_dwPos(0) {}
  void U8(BYTE value) { CRXNetwork_Parser_Msg::PushData(&value, 1, m_pArea, m_dwPos); }
  void U32(DWORD value) { CRXNetwork_Parser_Msg::PushData(&value, 4, m_pArea, m_dwPos); }
  void F32(float value) { CRXNetwork_Parser_Msg::PushData(&value, 4, m_pArea, m_dwPos); }
  void Data(const void* pData, DWORD dwLen) { CRXNetwork_Parser_Msg::PushData(pData, dwLen, m_pArea, m_dwPos); }
  void Text(const wchar_t* pszText, DWORD dwCap) {
    CRXNetwork_Parser_Msg::PushStringLess256(pszText, m_pArea, m_dwPos, dwCap);
  }
  DWORD Pos() const { return m_dwPos; }

private:
  BYTE* m_pArea;
  DWORD m_dwPos;
};

// The running cursor over the received part of the byte area: a field that runs past the
// end reads as zero and leaves the cursor at the end.
class AreaReader {
public:
  AreaReader(const BYTE* pArea, DWORD dwSize) : m_pArea(pArea), m_dwPos(0), m_dwSize(dwSize) {}
  // The fixed-size fields are read here as PopData reads them (a field past the end reads
  // as zero and leaves the cursor at the end), without a call each.
  BYTE U8() { return Fixed<BYTE>(); }
  DWORD U32() { return Fixed<DWORD>(); }
  float F32() { return Fixed<float>(); }
  WORD U16() { return Fixed<WORD>(); }
  void Data(void* pOut, DWORD dwLen) { CRXNetwork_Parser_Msg::PopData(m_pArea, m_dwPos, pOut, dwLen, m_dwSize); }
  // Reads a short text of capacity dwCap into pszOut (dwCap units), or drops it when
  // pszOut is null: what PopStringLess256 into wide text and CopyText back into the field
  // give. A text without surrogates (every name the server sends) is copied from the
  // message's units straight into the field, up to its first null; one with surrogates
  // goes through the wide text (out of line).
  void Text(void* pszOut, DWORD dwCap) {
    if (m_dwPos >= m_dwSize || dwCap == 0 || dwCap > 256) [[unlikely]] {
      TextThroughWide(pszOut, dwCap);
      return;
    }
    const BYTE* units = m_pArea + m_dwPos + 1;
    const DWORD stated = units[-1];
    const DWORD present = (m_dwSize - m_dwPos - 1) / 2;
    DWORD k = stated < dwCap - 1 ? stated : dwCap - 1;
    const bool whole = k <= present;
    if (!whole) k = present;
    DWORD length = k;
    for (DWORD i = 0; i < k; ++i) {
      const WCHAR u = static_cast<WCHAR>(units[2 * i] | (units[2 * i + 1] << 8));
      if (u >= 0xD800 && u <= 0xDFFF) [[unlikely]] {
        TextThroughWide(pszOut, dwCap);
        return;
      }
      if (u == 0 && length == k) length = i;
    }
    if (pszOut) {
      // The field is packed: unit by unit, the units as they lie (little-endian).
      BYTE* field = static_cast<BYTE*>(pszOut);
      for (DWORD i = 0; i < length; ++i) {
        const WCHAR u = static_cast<WCHAR>(units[2 * i] | (units[2 * i + 1] << 8));
        std::memcpy(field + 2 * i, &u, sizeof u);
      }
      const WCHAR end = 0;
      std::memcpy(field + 2 * length, &end, sizeof end);
    }
    m_dwPos = whole ? m_dwPos + 1 + 2 * k : m_dwSize;
  }
  __attribute__((noinline, cold)) void TextThroughWide(void* pszOut, DWORD dwCap) {
    wchar_t text[256];
    CRXNetwork_Parser_Msg::PopStringLess256(m_pArea, m_dwPos, text, dwCap, m_dwSize);
    if (pszOut) vlm_msg::CopyText(pszOut, text, dwCap);
  }
  DWORD Left() const { return m_dwSize - m_dwPos; }

private:
  template <class T>
  T Fixed() {
    T value{};
    if (m_dwPos > m_dwSize || m_dwSize - m_dwPos < sizeof(T)) {
      m_dwPos = m_dwSize;
      return value;
    }
    std::memcpy(&value, m_pArea + m_dwPos, sizeof(T));
    m_dwPos += sizeof(T);
    return value;
  }

  const BYTE* m_pArea;
  DWORD m_dwPos;
  DWORD m_dwSize;
};

// Writes count entries of size bytes, or none for a null list; returns the count sent.
DWORD PutList(AreaWriter& writer, const void* pList, DWORD dwCount, DWORD dwSize) {
  if (pList == nullptr) return 0;
  writer.Data(pList, dwCount * dwSize);
  return dwCount;
}

// Reads the dwCount corners that the message holds, decoding the first dwRoom of them;
// returns the number decoded.
BYTE ReadCorners(AreaReader& reader, DWORD dwCount, CVLMCommon_Msg_Vector3* pOut, DWORD dwRoom) {
  BYTE placed = 0;
  for (DWORD i = 0; i < dwCount && reader.Left() >= 4; ++i) {
    const DWORD point = reader.U32();
    if (i < dwRoom) {
      float x;
      float z;
      vlm_msg::DWORD2Point(point, x, z);  // the record is packed: no references into it
      pOut[placed].x = x;
      pOut[placed].z = z;
      ++placed;
    }
  }
  return placed;
}

// Reads the dwCount buffs that the message holds into the first dwRoom places.
void ReadBuffs(AreaReader& reader, DWORD dwCount, CBuff2Client* pOut, DWORD dwRoom) {
  for (DWORD i = 0; i < dwCount && reader.Left() >= sizeof(CBuff2Client); ++i) {
    CBuff2Client buff;
    reader.Data(&buff, sizeof buff);
    if (i < dwRoom) pOut[i] = buff;
  }
}

}  // namespace

// The places are cleared whole (a few wide stores): their other bytes are never read
// before Set writes them.
CVLMCommon_Msg_G2C_Incoming_NPC_CL::CVLMCommon_Msg_G2C_Incoming_NPC_CL() { std::memset(m_Buffs, 0, sizeof m_Buffs); }

CVLMCommon_Msg_G2C_Incoming_NPC::CVLMCommon_Msg_G2C_Incoming_NPC() : m_dwBits(0), m_wBits(0) { m_wType = 620; }

void CVLMCommon_Msg_G2C_Incoming_NPC::Fill_P(DWORD dwObjID, DWORD dwTypeID, DWORD dwHP, DWORD dwMaxHP, WORD wLevel,
                                             DWORD dwValueA, DWORD dwValueB, float fSpeed, float fFacing,
                                             const DWORD* pCorners, BYTE byCornerCount, const CBuff2Client* pBuffs,
                                             BYTE byBuffCount) {
  const DWORD corners = pCorners ? Bits(byCornerCount, 0, 7) : 0;
  const DWORD buffs = pBuffs ? Bits(byBuffCount, 0, 4) : 0;
  m_dwBits = Merge(m_dwBits, dwObjID, 0, 20);
  m_dwBits = Merge(m_dwBits, wLevel, 20, 7);
  m_dwBits = Merge(m_dwBits, 0, 27, 1);
  m_dwBits = Merge(m_dwBits, buffs, 28, 4);
  m_wBits = Merge(m_wBits, corners, 4, 7);
  m_dwTypeID = dwTypeID;
  m_dwMaxHP = dwMaxHP;

  DWORD mask = 0;
  AreaWriter writer(m_byData);
  if (fFacing != 0.0f) {
    mask |= 0x01;
    writer.F32(fFacing);
  }
  if (fSpeed != 3.0f) {
    mask |= 0x02;
    writer.F32(fSpeed);
  }
  if (dwValueA != 0) {
    mask |= 0x04;
    writer.U32(dwValueA);
  }
  if (dwValueB != 0) {
    mask |= 0x08;
    writer.U32(dwValueB);
  }
  if (dwHP != dwMaxHP) {
    mask |= 0x10;
    writer.U32(dwHP);
  }
  m_wBits = Merge(m_wBits, mask, 11, 5);
  PutList(writer, pCorners, corners, 4);
  PutList(writer, pBuffs, buffs, sizeof(CBuff2Client));
  m_wLength = static_cast<WORD>(kNPCFixed + writer.Pos());
}

void CVLMCommon_Msg_G2C_Incoming_NPC::Set(CVLMCommon_Msg_G2C_Incoming_NPC_CL* pCL) const {
  if (pCL == nullptr) return;
  ReadReceived(this, kNPCFixed, [pCL](const CVLMCommon_Msg_G2C_Incoming_NPC& msg, DWORD dwSize) {
    AreaReader reader(msg.m_byData, dwSize > kNPCFixed ? dwSize - kNPCFixed : 0);

    pCL->m_dwObjID = Bits(msg.m_dwBits, 0, 20);
    pCL->m_wLevel = static_cast<WORD>(Bits(msg.m_dwBits, 20, 7));
    pCL->m_byFlag = static_cast<BYTE>(Bits(msg.m_dwBits, 27, 1));
    pCL->m_dwTypeID = msg.m_dwTypeID;
    pCL->m_dwMaxHP = msg.m_dwMaxHP;

    const DWORD mask = Bits(msg.m_wBits, 11, 5);
    pCL->m_fFacing = (mask & 0x01) ? reader.F32() : 0.0f;
    pCL->m_fSpeed = (mask & 0x02) ? reader.F32() : 3.0f;
    pCL->m_dwValueA = (mask & 0x04) ? reader.U32() : 0;
    pCL->m_dwValueB = (mask & 0x08) ? reader.U32() : 0;
    pCL->m_dwHP = (mask & 0x10) ? reader.U32() : pCL->m_dwMaxHP;

    pCL->m_byCornerCount = ReadCorners(reader, Bits(msg.m_wBits, 4, 7), pCL->m_Corners,
                                       CVLMCommon_Msg_G2C_Incoming_NPC_CL::msc_dwCornerMax);
    ReadBuffs(reader, Bits(msg.m_dwBits, 28, 4), pCL->m_Buffs, CVLMCommon_Msg_G2C_Incoming_NPC_CL::msc_dwBuffCountMax);
  });
}

CVLMCommon_Msg_G2C_Incoming_Player_CL::CVLMCommon_Msg_G2C_Incoming_Player_CL() {
  std::memset(m_Equips, 0, sizeof m_Equips);
  std::memset(m_Buffs, 0, sizeof m_Buffs);
}

CVLMCommon_Msg_G2C_Incoming_Player::CVLMCommon_Msg_G2C_Incoming_Player() : m_dwBitsA(0), m_wBitsB(0) {
  m_wType = 379;
}

void CVLMCommon_Msg_G2C_Incoming_Player::Fill_P(
    DWORD dwObjID, DWORD dwTypeID, WORD wLevel, BYTE byValueU, BYTE /*byUnused0*/, BYTE /*byUnused1*/,
    BYTE byFlagF1, BYTE byValueV3, BYTE byValueV2a, DWORD dwValueS, DWORD dwHP, DWORD dwMaxHP, DWORD dwValueC,
    DWORD dwValueM, float fSpeed, float fFacing, DWORD dwSkillID, BYTE byKind, BYTE byValueP, BYTE byValueQ,
    DWORD dwValueR, DWORD dwValueG, BYTE byValueG1, BYTE byValueG2, const wchar_t* pszName,
    const wchar_t* pszFactionName, const wchar_t* pszBoothName, const NSync::CPlayerEquip* pEquips, BYTE byEquipCount,
    const DWORD* pCorners, BYTE byCornerCount, const CBuff2Client* pBuffs, BYTE byBuffCount, BYTE byValueV2b,
    BYTE byValueV3b, BYTE byValueV2c, BYTE byFlagF2, const wchar_t* pszExtraName, BYTE byValueV2d) {
  const DWORD corners = pCorners ? Bits(byCornerCount, 0, 7) : 0;
  const DWORD equips = pEquips ? Bits(byEquipCount, 0, 5) : 0;
  const DWORD buffs = pBuffs ? Bits(byBuffCount, 0, 5) : 0;
  m_dwObjID = dwObjID;
  m_dwBitsA = Merge(m_dwBitsA, PlayerTypeIndex(dwTypeID), 0, 3);
  m_dwBitsA = Merge(m_dwBitsA, wLevel, 3, 7);
  m_dwBitsA = Merge(m_dwBitsA, byFlagF1, 14, 1);
  m_dwBitsA = Merge(m_dwBitsA, byValueV3, 15, 3);
  m_dwBitsA = Merge(m_dwBitsA, byValueV2a, 18, 2);
  m_dwBitsA = Merge(m_dwBitsA, byValueV3b, 20, 3);
  m_dwBitsA = Merge(m_dwBitsA, byValueV2b, 23, 2);
  m_dwBitsA = Merge(m_dwBitsA, corners, 25, 7);
  m_wBitsB = Merge(m_wBitsB, equips, 0, 5);
  m_wBitsB = Merge(m_wBitsB, buffs, 5, 5);
  m_wBitsB = Merge(m_wBitsB, byValueV2c, 10, 2);
  m_wBitsB = Merge(m_wBitsB, byFlagF2, 12, 1);
  m_wBitsB = Merge(m_wBitsB, byValueV2d, 13, 2);
  m_dwMaxHP = dwMaxHP;
  m_dwValueM = dwValueM;
  m_byValueU = byValueU;

  DWORD mask = 0;
  AreaWriter writer(m_byData);
  if (dwSkillID != 0) {
    mask |= 0x001;
    writer.U32(dwSkillID);
  }
  if (byKind != 0xFF) {
    mask |= 0x002;
    writer.U8(byKind);
  }
  if (byValueP != 0) {
    mask |= 0x004;
    writer.U8(byValueP);
  }
  if (byValueQ != 0) {
    mask |= 0x400;
    writer.U8(byValueQ);
  }
  if (dwValueR != 0) {
    mask |= 0x008;
    writer.U32(dwValueR);
  }
  if (dwValueG != 0) {
    mask |= 0x010;
    writer.U32(dwValueG);
    WORD group = Merge<WORD>(0, byValueG1, 0, 4);
    group = Merge(group, byValueG2, 4, 8);
    writer.Data(&group, sizeof group);
  }
  if (dwValueS != 0) {
    mask |= 0x020;
    writer.U8(static_cast<BYTE>(dwValueS));
  }
  if (fFacing != 0.0f) {
    mask |= 0x040;
    writer.F32(fFacing);
  }
  if (fSpeed != 4.5f) {
    mask |= 0x080;
    writer.F32(fSpeed);
  }
  if (dwHP != dwMaxHP) {
    mask |= 0x100;
    writer.U32(dwHP);
  }
  if (dwValueC != dwValueM) {
    mask |= 0x200;
    writer.U32(dwValueC);
  }
  m_dwMask = mask;

  writer.Text(pszName, CVLMCommon_Msg_G2C_Incoming_Player_CL::msc_dwPlayerNameMax);
  writer.Text(pszBoothName, CVLMCommon_Msg_G2C_Incoming_Player_CL::msc_dwBoothNameMax);
  writer.Text(pszFactionName, CVLMCommon_Msg_G2C_Incoming_Player_CL::msc_dwFactionNameMax);
  writer.Text(pszExtraName, CVLMCommon_Msg_G2C_Incoming_Player_CL::msc_dwPlayerNameMax);
  PutList(writer, pCorners, corners, 4);
  PutList(writer, pEquips, equips, sizeof(NSync::CPlayerEquip));
  PutList(writer, pBuffs, buffs, sizeof(CBuff2Client));
  m_wLength = static_cast<WORD>(kPlayerFixed + writer.Pos());
}

void CVLMCommon_Msg_G2C_Incoming_Player::Set(CVLMCommon_Msg_G2C_Incoming_Player_CL* pCL) const {
  if (pCL == nullptr) return;
  typedef CVLMCommon_Msg_G2C_Incoming_Player_CL CL;
  ReadReceived(this, kPlayerFixed, [pCL](const CVLMCommon_Msg_G2C_Incoming_Player& msg, DWORD dwSize) {
    AreaReader reader(msg.m_byData, dwSize > kPlayerFixed ? dwSize - kPlayerFixed : 0);

    const DWORD a = msg.m_dwBitsA;
    const DWORD b = msg.m_wBitsB;
    pCL->m_dwObjID = msg.m_dwObjID;
    pCL->m_dwTypeID = kPlayerTypeIDs[Bits(a, 0, 3)];
    pCL->m_wLevel = static_cast<WORD>(Bits(a, 3, 7));
    pCL->m_wValueU = msg.m_byValueU;
    pCL->m_byValue12 = 0;
    pCL->m_byValue13 = 0;
    pCL->m_byFlagF1 = static_cast<BYTE>(Bits(a, 14, 1));
    pCL->m_byValueV3 = static_cast<BYTE>(Bits(a, 15, 3));
    pCL->m_byValueV2a = static_cast<BYTE>(Bits(a, 18, 2));
    pCL->m_byValueV3b = static_cast<BYTE>(Bits(a, 20, 3));
    pCL->m_dwValueV2b = Bits(a, 23, 2);
    pCL->m_byValueV2c = static_cast<BYTE>(Bits(b, 10, 2));
    pCL->m_byFlagF2 = static_cast<BYTE>(Bits(b, 12, 1));
    pCL->m_dwValueV2d = Bits(b, 13, 2);
    pCL->m_dwMaxHP = msg.m_dwMaxHP;
    pCL->m_dwValueM = msg.m_dwValueM;

    const DWORD mask = msg.m_dwMask;
    pCL->m_dwSkillID = (mask & 0x001) ? reader.U32() : 0;
    pCL->m_byKind = (mask & 0x002) ? reader.U8() : 0xFF;
    pCL->m_byValueP = (mask & 0x004) ? reader.U8() : 0;
    pCL->m_byValueQ = (mask & 0x400) ? reader.U8() : 0;
    pCL->m_dwValueR = (mask & 0x008) ? reader.U32() : 0;
    if (mask & 0x010) {
      pCL->m_dwValueG = reader.U32();
      const WORD group = reader.U16();
      pCL->m_byValueG1 = static_cast<BYTE>(Bits(group, 0, 4));
      pCL->m_byValueG2 = static_cast<BYTE>(Bits(group, 4, 8));
    } else {
      pCL->m_dwValueG = 0;
      pCL->m_byValueG1 = 0;
      pCL->m_byValueG2 = 0;
    }
    pCL->m_byValueS = (mask & 0x020) ? reader.U8() : 0;
    pCL->m_fFacing = (mask & 0x040) ? reader.F32() : 0.0f;
    pCL->m_fSpeed = (mask & 0x080) ? reader.F32() : 4.5f;
    pCL->m_dwHP = (mask & 0x100) ? reader.U32() : pCL->m_dwMaxHP;
    pCL->m_dwValueC = (mask & 0x200) ? reader.U32() : pCL->m_dwValueM;

    reader.Text(pCL->m_wszName, CL::msc_dwPlayerNameMax);
    reader.Text(pCL->m_wszBoothName, CL::msc_dwBoothNameMax);
    reader.Text(pCL->m_wszFactionName, CL::msc_dwFactionNameMax);
    pCL->m_wszName57[0] = 0;
    pCL->m_wszName5B[0] = 0;
    void* extra = pCL->m_byKind == 0x57 ? pCL->m_wszName57 : pCL->m_byKind == 0x5B ? pCL->m_wszName5B : nullptr;
    reader.Text(extra, CL::msc_dwPlayerNameMax);

    pCL->m_byCornerCount = ReadCorners(reader, Bits(a, 25, 7), pCL->m_Corners, CL::msc_dwCornerMax);
    const DWORD equips = Bits(b, 0, 5);
    for (DWORD i = 0; i < equips && reader.Left() >= sizeof(NSync::CPlayerEquip); ++i) {
      const DWORD entry = reader.U32();
      const DWORD place = Bits(entry, 27, 5);
      if (place >= CL::msc_dwEquipCountMax) continue;
      pCL->m_Equips[place].m_dwTypeID = Bits(entry, 0, 20);
      pCL->m_Equips[place].m_byValue = static_cast<BYTE>(Bits(entry, 20, 7));
    }
    ReadBuffs(reader, Bits(b, 5, 5), pCL->m_Buffs, CL::msc_dwBuffCountMax);
  });
}
