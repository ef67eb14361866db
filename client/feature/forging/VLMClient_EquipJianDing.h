#pragma once
// The hero's equipment refining (appraisal): slot 0 the equipment (worn or bag), slots 1 and
// 2 the two materials (sort 9 sub-sorts 5 and 6, from the bag). The server opens the window
// (G2C 36, hero flag bit 13) and fills and empties the slots (93, 1, 121, 45 puts; 31, 107,
// 109, 51 takes). The refine button shows the progress bar and arms the timer: 1.5 s later
// C2G 398 asks for the refining, answered by a preview (G2C 225), which the player keeps
// (C2G 288 -> G2C 378) or drops. A member of the hero. Window thread only.
#include <windows.h>

#include "VLMClient_ForgeSlots.h"
#include "VLMClient_Item.h"

class CRXNetwork_Parser_Msg;

class CVLMClient_EquipJianDing : public CVLMClient_ForgeSlots<3, true> {
public:
  static constexpr int msc_nFlag = 13;
  static constexpr double msc_dDelay = 1.5;

  CVLMClient_EquipJianDing();
  ~CVLMClient_EquipJianDing() override = default;

  bool HasMaterial1() const;
  void Reset();
  void SetSlot(BYTE byLocation, BYTE bySlot, BYTE byIndex);
  void ClearSlot(BYTE bySlot);
  // The take request of a filled slot (C2G 31, 107, 51). True when sent.
  bool SendSlotRequest(BYTE bySlot);
  // A material: sub-sort 5 -> C2G 1, 6 -> C2G 45 with its bag index; else text 5300.
  bool UseMaterial(const CVLMClient_Item* pItem);
  // An unbound equipment with a placed material of another bound flag.
  bool CheckBound() const;
  // Material 1 placed (5303), the currency-1 balance reaches the price (5308); a pending
  // notice (5309, 5310) is shown once in a box.
  bool CheckRequest();
  // The refine button: CheckRequest, then the bound question (box 41) or StartRefine.
  bool RequestRefine();
  // The progress bar shown and the timer armed.
  void StartRefine();
  // The equipment's refining price (its row's price column).
  DWORD GetCost() const;
  void OnApplied();
  void OnDiscarded();
  // G2C 225: the refined roll value (u32), the rest of the body kept.
  void OnPreview(const CRXNetwork_Parser_Msg* pMsg);
  void DropPreview();
  bool HasPreview() const { return m_Preview.m_dwTypeID != 0; }
  const CVLMClient_ItemEquip& Preview() const { return m_Preview; }
  // The timer's step: C2G 398 after the delay, then the progress bar hidden.
  void Update(double dSeconds);
  // Fraction of the delay passed (0 while idle).
  double Progress() const;

  DWORD m_dwPending = 0;
  DWORD m_dwPreviewShown = 0;
  double m_dTimer = 0.0;
  DWORD m_dwTimerState = 0;

  void OnOpen();
  void OnClose();

private:
  void RefreshMaterials(bool bSetPending);
  CVLMClient_ItemEquip m_Preview;
};
