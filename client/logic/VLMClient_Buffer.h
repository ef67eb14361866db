#pragma once
// The buffs on actors: timed states the server puts on players, NPCs and the hero (stun,
// movement and skill locks, shape changes and other effects). The entries live on the
// actors (CVLMClient_Animal::m_listBuffs) and go with them; this class applies the side
// effect of each buff type, numbers the hero's buffs into the slots of the buff HUD,
// refreshes the target portrait and the overhead board, starts a buff's own skill play
// and changes the body of the actors that carry one of the two look buffs. The game
// object holds one; it has no state of its own. The plug of message 453 feeds it, the
// actors' appearance data bring their current buffs.
//
// A buff type id carries its classification in its digits (CVLMCommon_Buff): the type
// chooses the side effect, the effect digit the list (2 the first, any other the second).
// The first list's entries sit in HUD slots 0, 1, 2 ..., the second's in 5, 6, 7 ...; an
// entry's slot is always its place in its list (+ 5 for the second list).
//
// Window thread only.
#include <windows.h>

#include <string>

class CVLMCommon_Animal;
class CVLMClient_Animal;
class CRXNetwork_Parser_Msg;

// One buff record as the server sends it (message 453 and the actors' appearance data).
#pragma pack(push, 1)
struct CVLMClient_BuffRecord {
  DWORD dwBuffID;
  double dTime;       // seconds left; exactly 0 removes the buff
  BYTE byDescKind;    // 1 one parameter, 2 two, other values none
  DWORD dwParam1;
  DWORD dwParam2;
  float x;            // the place of types 2 and 15
  float z;
};
#pragma pack(pop)
static_assert(sizeof(CVLMClient_BuffRecord) == 29, "buff record");

class CVLMClient_Buffer {
public:
  static constexpr DWORD msc_dwRecordSize = sizeof(CVLMClient_BuffRecord);
  static constexpr BYTE msc_bySecondListSlot = 5;
  // The buff whose carrier takes the body of NPC resource 396 (the hero's guild) or 399.
  static constexpr DWORD msc_dwGuildBanner = 24928001;
  // The buff whose carrier takes the body of NPC resource 588 (text 4563 for the hero).
  static constexpr DWORD msc_dwLook588 = 26138001;

  // One buff on an actor.
  struct CBuff {
    DWORD dwBuffID = 0;
    double dTime = 0.0;       // as last sent; the hero's counted down once a second
    std::wstring strName;     // the display row's name (empty without a row)
    std::wstring strDesc;     // its description with the record's parameters
    BYTE bySlot = 0;          // HUD slot
    DWORD dwFromMsg = 0;      // 1 from message 453, 0 from the appearance data
    DWORD dwParam1 = 0;
    DWORD dwParam2 = 0;       // the guild of the guild banner
  };

  CVLMClient_Buffer() {}
  virtual ~CVLMClient_Buffer() {}

  // A record out of its 29 bytes; false for a malformed one (a time that is not a number,
  // or a place that is not finite for the types that are placed), which is dropped whole.
  static bool ReadRecord(const void* pBytes, CVLMClient_BuffRecord& rec);

  // Message 453: the buffs of one actor. Only the records that arrived whole are read; an
  // unknown actor changes nothing.
  void OnBuffMessage(CRXNetwork_Parser_Msg* pMsg);
  // A buff added or its time refreshed (bFromMsg 1 from message 453); null actor: nothing.
  void AddBuff(CVLMCommon_Animal* pActor, const CVLMClient_BuffRecord& rec, DWORD bFromMsg);
  // A buff removed, the rest of its list renumbered; null actor: nothing.
  void RemoveBuff(CVLMCommon_Animal* pActor, DWORD dwBuffID);
  // The hero's remaining times one second less (those above 0), each told to the HUD.
  void CountDown();
  // The first entry of that id (first list first), the entry in a slot, or null.
  const CBuff* FindBuff(CVLMCommon_Animal* pActor, DWORD dwBuffID) const;
  const CBuff* FindBuffBySlot(CVLMCommon_Animal* pActor, BYTE bySlot) const;
  // 1 when an entry of either list has that type, or belongs to that group; 0 otherwise.
  int HasBuffType(CVLMCommon_Animal* pActor, BYTE byType) const;
  int HasBuffGroup(CVLMCommon_Animal* pActor, BYTE byGroup) const;
  // Every other player in view that carries the guild banner takes the body of its guild
  // (396 the hero's, else 399) again: the hero's guild changed.
  void RefreshBuffMarks();

private:
  // The side effects of a buff type when it comes and when it goes.
  void ApplyAdd(CVLMClient_Animal* pActor, const CVLMClient_BuffRecord& rec);
  void ApplyRemove(CVLMClient_Animal* pActor, DWORD dwBuffID);
};
