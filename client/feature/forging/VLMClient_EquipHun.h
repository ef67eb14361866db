#pragma once
// The hero's equipment soul: attaching a soul item to an equipment (hero flag bit 10) or
// extracting an equipment's soul (bit 11). Two bag indexes of the first bag page (0-48, 49
// empty): the equipment and the soul item, and the currency the server named when it opened
// the function (G2C 686 attaching, 435 extracting). Puts and takes are confirmed by the
// server (C2G 5/49 attaching, 48/52 extracting); the actions are C2G 280 and 374, the
// results G2C 420 and 685, the closes G2C 32 and 78. A member of the hero. Window thread
// only.
#include <windows.h>

class CVLMClient_Item;

class CVLMClient_EquipHun {
public:
  static constexpr BYTE msc_byEmpty = 49;
  static constexpr int msc_nAttachFlag = 10, msc_nExtractFlag = 11;

  CVLMClient_EquipHun() = default;
  virtual ~CVLMClient_EquipHun() = default;
  CVLMClient_EquipHun(const CVLMClient_EquipHun&) = delete;
  CVLMClient_EquipHun& operator=(const CVLMClient_EquipHun&) = delete;

  CVLMClient_Item* GetEquipItem() const;
  CVLMClient_Item* GetSoulItem() const;
  // Slot 0 / 2 the equipment, 1 the soul item.
  CVLMClient_Item* GetSlotItem(BYTE bySlot) const;
  // Empties the soul item and, when asked, the equipment (their bag slots unlocked).
  void Reset(bool bIncludeEquipment);
  // 0 without equipment; else the attach or extract cost of the equipment's type.
  DWORD GetCost() const;
  // The stored currency's balance must reach the cost (3115 attaching, 3122 extracting).
  bool CheckMoney() const;
  bool CheckExtract() const;
  bool CheckAttach() const;
  // The window's names of the two checks.
  bool CanExtract() const { return CheckExtract(); }
  bool CanAttach() const { return CheckAttach(); }
  // The attach rules (3100, 3106-3111, 3118); extracting takes equipment only (3100).
  bool CanPutItem(const CVLMClient_Item* pItem) const;
  // The put request of the open mode (C2G 5 with the slot, or 48 with 0); false when
  // refused or no mode is open.
  bool RequestPut(const CVLMClient_Item* pItem, BYTE bySlot);
  static bool Attaching();
  static bool Extracting();

  void OnOpen(bool bAttach, BYTE byCurrency);
  void OnClose(bool bAttach);
  void OnAttachPutReply(BYTE byBagIndex, BYTE bySlot);
  void OnExtractPutReply(BYTE byBagIndex, BYTE byResult);
  void OnTakeReply(BYTE bySlot);
  void OnAttachResult(DWORD dwCode);
  void OnExtractResult(DWORD dwCode);

  BYTE m_byEquip = msc_byEmpty;
  BYTE m_bySoul = msc_byEmpty;
  BYTE m_byCurrency = 0;

private:
  void Store(BYTE& byField, BYTE byIndex);
  void Drop(BYTE& byField);
};
