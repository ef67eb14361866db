#pragma once
#include <string>
// The client items: every item the client shows (bag, body, warehouse, trade, stall, tool
// tips, the mouse cursor) is a CVLMClient_Item over the shared item CVLMCommon_Item, with
// one class per item sort that adds the sort's shared part as a second base. A client item
// keeps its item table row, its item resource row, its time value and its creation time,
// and reads (Init) and writes (Fill) the 43-byte item record of the messages.
//
// The shared item's fields as the client uses them: m_dwValue the roll value (equipment:
// the seed of its base attributes), m_byBind the bound flag, m_dwPlace the container (0
// nowhere, 1 worn, 2 bag, 3 warehouse, 5 stall stock, 6 trade offer, 7 item link) and
// m_byPlaceKind the slot within it.
//
// Items are made by the game object's factory CVLMClient_Global::NewItem from a record and
// freed by CVLMClient_Core_Global::DeleteClientItem or by the container that holds them.
#include <windows.h>

#include <cstdint>

#include "VLMCommon_Item.h"
#include "VLMCommon_ItemCaiLiao.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_ItemExpend.h"
#include "VLMCommon_ItemShenQi.h"
#include "VLMCommon_ItemTuZhi.h"
#include "VLMCommon_ItemZhuangBeiZhiHun.h"
#include "VLMCommon_ItemZuoQi.h"
#include "VLMCommon_Table_ItemZuoQi.h"

class CItem2Client;
class CVLMClient_Table_ItemRes;

class CVLMClient_Item : public CVLMCommon_Item {
public:
  static constexpr DWORD msc_dwNoTime = 0xFFFFFFFFu;  // time value: none

  // Time value none, creation time now.
  CVLMClient_Item();
  // Copies the shared part, both rows, the time value and the creation time.
  CVLMClient_Item(const CVLMClient_Item& other) = default;
  CVLMClient_Item& operator=(const CVLMClient_Item&) = delete;
  ~CVLMClient_Item() override;

  // Type id, object id, count, roll value, time value, slot and bound (0/1) from the record
  // (the container byte is not read); the item row of the type and the resource row of
  // GetResID, null where they do not exist. 1.
  virtual int Init(const CItem2Client* pRecord);
  // Writes the item into a record: type id, count, roll value, slot, bound (0/1), the
  // container byte and the time value (none: 0; 0: the server clock; otherwise the server
  // clock + the value), then prepares the record's per-sort part. The sort classes supply
  // it; those without a part of their own write nothing more.
  virtual void Fill(CItem2Client* pRecord) const = 0;

  // Seconds since creation; -1 when negative.
  int GetAge() const;
  const CVLMCommon_Table_Item* GetTable() const { return m_pTableItem; }

  const CVLMClient_Table_ItemRes* m_pItemRes;  // not owned
  DWORD m_dwTime;                              // msc_dwNoTime: none
  int64_t m_llCreateTime;                      // seconds since 1970

  // The server clock that Fill writes (seconds); the game object's by default.
  static DWORD (*ms_pfnServerClock)();
};

// Sort 3.
class CVLMClient_Expend : public CVLMClient_Item, public CVLMCommon_ItemExpend {
public:
  void Fill(CItem2Client* pRecord) const override;
};

// Sort 4: Init gives 1 or 0.
class CVLMClient_TaskItem : public CVLMClient_Item, public CVLMCommon_ItemExpend {
public:
  int Init(const CItem2Client* pRecord) override;
  void Fill(CItem2Client* pRecord) const override;
};

// Sort 5.
class CVLMClient_ItemEquip : public CVLMClient_Item, public CVLMCommon_ItemEquip {
public:
  CVLMClient_ItemEquip() = default;
  // Also copies the equipment part.
  CVLMClient_ItemEquip(const CVLMClient_ItemEquip& other) = default;

  // The base Init, the base attributes from the equipment row by the roll value, the u32 at
  // 38 and the u8 at 42, the extra attributes of the four entries (value 0: empty; attribute
  // 14 and above: ignored), then SetLevel (level at 25, value at 21).
  int Init(const CItem2Client* pRecord) override;
  // The base Fill, then value, level, the u32 and the u8, and the non-zero extra attributes
  // in attribute order into the four entries (a fifth and further are not written).
  void Fill(CItem2Client* pRecord) const override;

  // Stores the strengthening level, recomputes the reclaim attributes for the sub-sort and
  // level, stores the value.
  void SetLevel(uint8_t byLevel, uint32_t dwValue);
  // The GUI effect marking a slot by strengthening level: 20+ 31, 12-19 24, 8-11 23, 4-7 22,
  // below 4 0 (none).
  uint8_t GetSlotEffectID() const;
  // Strengthening level above 1, or table quality 3 or 4.
  bool IsValuable() const;
  // The table quality (colour) of the equipment row; 0 without a row.
  uint32_t GetQuality() const;

  // The record's u32 at 38 and u8 at 42 (the u8 indexes the quality-3 factor of the fight
  // power).
  uint32_t& RecordValue() { return m_dwOwner[0]; }
  uint32_t RecordValue() const { return m_dwOwner[0]; }
  uint8_t RecordByte() const { return static_cast<uint8_t>(m_dwOwner[1]); }
};

// Sort 6.
class CVLMClient_CaiLiaoItem : public CVLMClient_Item, public CVLMCommon_ItemCaiLiao {
public:
  void Fill(CItem2Client* pRecord) const override;
};

// Sort 7. The mount row holds one level entry per strengthening level 0 to 5; a level above
// 5 uses entry 0.
class CVLMClient_ItemZuoQi : public CVLMClient_Item, public CVLMCommon_ItemZuoQi {
public:
  // The model resource id of the item's level entry.
  uint32_t GetResID() const override;
  // Level and value from 21 and 22, then the base Init.
  int Init(const CItem2Client* pRecord) override;
  void Fill(CItem2Client* pRecord) const override;
  // The level entry's double (the mounting time, seconds) and float; 0 without a row.
  double LevelValue0() override;
  double LevelValue1() override;

  // The level entry of the item's level (entry 0 above 5); null without a mount row.
  const CVLMCommon_Table_ItemZuoQi::LEVEL* GetLevelRecord() const;
  // The entry's enhancement costs in currency 0 and 1 (0 and 0 without a row).
  void GetEnhanceCosts(uint32_t* pCost0, uint32_t* pCost1) const;
  // Level 5 24; 3-4 23; below 3 0.
  uint8_t GetSlotEffectID() const;
};

// Sort 8: the soul data is zero from construction.
class CVLMClient_ItemEquipHun : public CVLMClient_Item, public CVLMCommon_ItemZhuangBeiZhiHun {
public:
  CVLMClient_ItemEquipHun();
  void Fill(CItem2Client* pRecord) const override;
  // The soul's name: the name of the equipment it came from in "%s之魂" (an empty name part
  // without a row for that type). Defined with the item tips.
  std::wstring GetName() const;
};

// Sort 9.
class CVLMClient_ItemTuZhi : public CVLMClient_Item, public CVLMCommon_ItemTuZhi {
public:
  void Fill(CItem2Client* pRecord) const override;
};

// Sort 10: Init gives 1 or 0.
class CVLMClient_ShenQiItem : public CVLMClient_Item, public CVLMCommon_ItemShenQi {
public:
  int Init(const CItem2Client* pRecord) override;
  void Fill(CItem2Client* pRecord) const override;
};

// A new item of the record's sort (3 to 10) with Init run; null for another sort or when
// Init gives 0 (the item is freed again). What CVLMClient_Global::NewItem makes.
CVLMClient_Item* VLMClient_NewItem(const CItem2Client* pRecord);

// Client text n as a rolling notice in its row's colour, copied to chat (the item windows'
// refusals and results); nothing for a text the table does not hold.
void VLMClient_ShowItemText(DWORD dwTextID);

// For item sorts 5 and 7 the row's bind-on-equip flag, else 0 (also without a row).
uint8_t IsBindOnEquip(DWORD dwTypeID);
// 0 "ffffffff", 1 "ff00ff00", 2 "ff377abe", 3 "ffc66def", 4 "ff00ffff", 5 "ff00ff00",
// any other "ff998a75".
const wchar_t* GetQualityColor(uint8_t byQuality);
// The colour of an item type's name: fate stars (sort 3, sub-sort 28) by the grade of their
// fate-star row, equipment by its table quality, blueprints by their quality value;
// "ffffffff" otherwise and without a row.
const wchar_t* GetItemNameColor(DWORD dwTypeID);
// The icon frame of another player's equipment: quality 1 or 5 0, 2 3, 3 2, otherwise (and
// for null or other items) 5.
uint8_t GetItemQualityFrame(const CVLMClient_Item* pItem);
// The icon frame of an item for the hero (the item, or when it is null the type id): the
// quality's column in the row of what stops the hero from using it (0 usable, 1 level too
// low, 2 another class); only equipment has rows other than 0, and only while a hero exists.
uint8_t GetItemStateFrame(const CVLMClient_Item* pItem, DWORD dwTypeID);
