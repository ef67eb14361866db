#pragma once
// The last answer to inspecting another player (a member of the hero): the watched player's
// id and look type, the fifteen worn items of the equipment answer and three soul records
// with their own worn items from the soul answer, each soul with a dressed preview model in
// the dialogs' model manager. The watch windows read everything from here. Window thread
// only.
#include <windows.h>

#include <cstdint>


class CVLMClient_Item;
class CRXNetwork_Parser_Msg;

class CVLMClient_WatchSoul {
public:
  static constexpr DWORD msc_dwSouls = 3;
  static constexpr DWORD msc_dwEquipCount = 15;
  static constexpr DWORD msc_dwSpiritCount = 60;
  // The soul answer: a header of 54 bytes, then one block of 1427 bytes per soul.
  static constexpr DWORD msc_dwHeaderSize = 54;
  static constexpr DWORD msc_dwBlockSize = 1427;

  // One watched soul: its block of the answer as received, then its worn items.
  class CSoul {
  public:
    CSoul();
    ~CSoul() { Clear(); }
    CSoul(const CSoul&) = delete;
    CSoul& operator=(const CSoul&) = delete;
    // Type id 0 (no soul) and the worn items freed.
    void Clear();
    // The worn item whose equipment slot is dwSlot, or null.
    CVLMClient_Item* GetItem(DWORD dwSlot) const;

    BYTE m_byWingKind;
    DWORD m_dwTypeID;  // 0: no soul in this record
    DWORD m_dwFightPower;
    BYTE m_byValue0[10];
    BYTE m_byValue1[9];
    BYTE m_byValue2[18];
    BYTE m_byValue3[16];
    BYTE m_bySpirits[msc_dwSpiritCount][12];  // byte images of NLingJian::CLingJian_GS records
    CVLMClient_Item* m_pItems[msc_dwEquipCount];  // by equipment slot, owned
  };

  CVLMClient_WatchSoul();
  ~CVLMClient_WatchSoul();
  CVLMClient_WatchSoul(const CVLMClient_WatchSoul&) = delete;
  CVLMClient_WatchSoul& operator=(const CVLMClient_WatchSoul&) = delete;

  // Clears the watched equipment pointers, ids and values (frees nothing).
  void Reset();
  // Frees the watched equipment, releases the watched id's preview model, then Reset.
  void ClearEquipment();
  // A new equipment answer: ClearEquipment, the ids and value kept, the preview model added.
  void SetWatchedPlayer(DWORD dwPlayerID, DWORD dwTypeID, WORD wValue, BYTE byFlag1, BYTE byFlag2);
  // A watched equipment item into its slot (owned); false (and freed) for a slot above 14.
  bool SetEquipment(DWORD dwSlot, CVLMClient_Item* pItem);
  CVLMClient_Item* GetEquipment(DWORD dwSlot) const { return dwSlot < msc_dwEquipCount ? m_pEquip[dwSlot] : nullptr; }
  // The soul answer; false (nothing changed) when it is too short for its header or for the
  // blocks of its count (at most three are read).
  bool SetData(const CRXNetwork_Parser_Msg* pMsg);
  // Records 0-2 that hold a soul, else null; the active one.
  CSoul* GetSoul(DWORD dwIndex);
  CSoul* GetCurrentSoul() { return GetSoul(m_byCurrent); }
  // The record that wears an item with that unique id; null when none.
  CSoul* FindSoulByItemID(DWORD dwItemID);
  // Soul 0's power plus a fifth of the powers of souls 1 and 2 (each share truncated).
  DWORD GetFightPower();
  // The equipment score of the watched equipment.
  DWORD GetEquipGrade();
  // The same score, as the inspect window asks for it.
  DWORD GetEquipScore() { return GetEquipGrade(); }
  // The equipment score of 15 worn items (by slot) for a player class: the grade of their
  // attribute totals plus their rows' strengthening bonuses.
  static DWORD EquipGrade(CVLMClient_Item* const* pItems, DWORD dwClass);
  // 4294967295 above it, 0 below 0, else truncated toward zero.
  static DWORD ClampTruncate(double d);

  DWORD m_dwPlayerID;
  BYTE m_byCurrent;
  WORD m_wValue;
  CSoul m_Souls[msc_dwSouls];
  BYTE m_byValue30[30];
  BYTE m_byValue;
  CVLMClient_Item* m_pEquip[msc_dwEquipCount];  // by equipment slot, owned
  DWORD m_dwTypeID;
};
