// Dispatch of a received message: the game object's own switch, then the plugs in their
// order, then the core layer (CVLMClient_Msg_Dispatch holds the order and the own types).
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Plugs.h"
#include "VLMClient_Msg_Dispatch.h"

// Hands the message through the dispatch and reports whether it was taken. A null message is
// refused here, so ProcessOwnMsg can read the type without a test.
bool CVLMClient_Global::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return false;
  // Starts as true because just the core layer's callback reports a result. A message that ends at
  // the own switch or at a plug never reaches that callback and counts as taken.
  bool bTaken = true;
  CVLMClient_Msg_Dispatch::Dispatch(
      pMsg, m_PlugRoutes, [this](CRXNetwork_Parser_Msg* p) { ProcessOwnMsg(p); },
      [this, &bTaken](CRXNetwork_Parser_Msg* p) { bTaken = CVLMClient_Core_Global::ProcessMsg(p); });
  return bTaken;
}

// Selects a handler by message type and returns nothing, so a handler that drops a malformed
// message does not change what ProcessMsg reports.
void CVLMClient_Global::ProcessOwnMsg(CRXNetwork_Parser_Msg* pMsg) {
  switch (pMsg->m_wType) {
    case 498: OnNPCModifyAttrs(pMsg); break;
    // Item action results (VLMClient_Global_Item.cpp).
    case 2: OnBagItemConsumed(pMsg); break;
    case 17: OnSortItemsDone(pMsg); break;
    case 26: OnBagSlotsOpened(pMsg); break;
    case 34: OnItemCounts(pMsg); break;
    case 72: OnUseItem(pMsg); break;
    case 95: OnDestroyItem(pMsg); break;
    case 106: OnMoveItem(pMsg); break;
    case 261: OnBagUnlockTime(pMsg); break;
    case 534: OnBagSlotsOpenedByTime(pMsg); break;
    case 541: OnBagOpenNotice(pMsg); break;
    case 600: OnItemDurability(pMsg); break;
    case 505: OnProgress(pMsg); break;
    // Attacks (VLMClient_Global_Attack.cpp).
    case 202: OnAttackFail(pMsg); break;
    case 213: OnPlayerNpcEffect(pMsg); break;
    case 214: OnAttackInterrupt(pMsg); break;
    case 428: OnSkillCD(pMsg); break;
    case 571: OnSkillCommonCD(pMsg); break;
    case 598: OnBeginAttack(pMsg); break;
    case 640: OnAttack(pMsg); break;
    case 674: OnSkillPlayEvent(pMsg); break;
    case 714: OnAttackObjs(pMsg); break;
    case 113: OnSkillUpgrade(pMsg); break;
    case 374: OnSkillAreaEffect(pMsg); break;
    case 457: OnSkillAreaEnd(pMsg); break;
    // World entry and map switching (VLMClient_Global_World.cpp).
    case 272: OnServerTransfer(pMsg); break;
    case 618: OnMiWuSwitchingMap(pMsg); break;
    case 687: OnSwitchMap(pMsg); break;
    case 711: OnEquipSlotValues(pMsg); break;
    // Hero state from the server (VLMClient_Global_Hero.cpp).
    case 252: OnMapItemState(pMsg); break;
    case 246: OnWatchPlayer(pMsg); break;
    case 229:
    case 266:
    case 279:
    case 286:
    case 287:
    case 350:
    case 356:
    case 358:
    case 443:
    case 469:
    case 478:
    case 485:
    case 486:
    case 564:
    case 611:
    case 617:
    case 678:
    case 684:
    // All the types listed above share this handler. It is given the whole message, so the type is
    // still there to tell them apart.
    case 695: OnHeroValue(pMsg); break;
    // Actors entering and leaving view (VLMClient_Global_View.cpp).
    case 43: OnJump(pMsg); break;
    case 59: OnMount(pMsg); break;
    case 253: OnPathSeed(pMsg); break;
    case 379: OnIncomingPlayer(pMsg); break;
    // Three types share one handler, and the second argument carries the difference: 389 passes 0,
    // 438 passes 1 and 482 passes 2.
    case 389: OnFashionMode(pMsg, 0); break;
    case 438: OnFashionMode(pMsg, 1); break;
    case 448: OnSetBus(pMsg); break;
    case 482: OnFashionMode(pMsg, 2); break;
    case 496: OnSoulLook(pMsg); break;
    case 516: OnMountChange(pMsg); break;
    case 524: OnPathNPC(pMsg); break;
    case 565: OnNpcName(pMsg); break;
    case 579: OnActorColor(pMsg); break;
    case 620: OnIncomingNPC(pMsg); break;
    case 718: OnPathPlayer(pMsg); break;
    // The server's notices and texts (VLMClient_Global_Notice.cpp).
    case 65: OnNotice65(pMsg); break;
    // Sets the NPC of the dialog, which 701 compares with its own: options that arrive before this
    // text, or for another NPC, are dropped.
    case 204: OnNpcTalk(pMsg); break;
    // 205, 343 and 346 have the same layout, a text id with two names, so one handler reads them
    // all.
    case 205: OnShowInfoNames(pMsg); break;
    case 221: OnShowInfoName(pMsg); break;
    case 268: OnKuaFuNotice(pMsg); break;
    case 271: OnClearAwardMarker(pMsg); break;
    // Laid out as 221, but kept apart because two configured text ids also close a window, even
    // when the text has no table row.
    case 292: OnShowInfoName292(pMsg); break;
    case 343: OnShowInfoNames(pMsg); break;
    case 346: OnShowInfoNames(pMsg); break;
    case 371: OnActorClipText(pMsg); break;
    case 376: OnRadarFlag(pMsg); break;
    case 418: OnCopyMapChat(pMsg); break;
    case 434: OnDaySignResult(pMsg); break;
    case 462: OnCopyLeiTaiStartTime(pMsg); break;
    case 488: OnRollingText(pMsg); break;
    case 510: OnTeamMateEffect(pMsg); break;
    case 522: OnGain(pMsg); break;
    case 549: OnArenaResult(pMsg); break;
    // ShowInfoText calls this handler too, with a message it fills itself, so the handler must not
    // assume that its message came from the network.
    case 568: ShowInfoMessage(pMsg); break;
    case 591: OnSpecialNotice591(pMsg); break;
    case 597: OnShowInfoMingGe(pMsg); break;
    case 630: OnGMWatchItems(pMsg); break;
    // The code picks the text: 0 gives 8001, 2 gives 8003, 3 gives 8004, and every other value, 1
    // included, gives 8002.
    case 649: OnNoticeCode(pMsg); break;
    case 666: OnRandomMark(pMsg); break;
    // At most 20 options are added, and no more than arrived whole: a message of 151 bytes has
    // room for (151 - 9) / 71 = 2, whatever its count says.
    case 701: OnNpcOptions(pMsg); break;
    default:
      // Taken: the other own types go to the handlers of the features that read them; 224,
      // 405 and 495 are taken and do nothing.
      break;
  }
}
