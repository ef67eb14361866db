#pragma once
// The hero's automatic walk and the path links of the dialog texts. A link is a short
// string of words and numbers joined by "x" ("Mapx10x20102", "Mapx10xPosx12.5x30x301001",
// "AutoPickx7x10x20102", "Transferx7", "WebSitex4001", "DiceTask",
// "CopyMapx20005xMapx20005x20102#Mapx1x20102"); DoLink decides what it asks for: a walk to
// an NPC or a point, possibly over the transport areas of several maps, automatic
// collecting for a quest, the server's teleport to a quest goal (401), a web page or the
// board-game window. The per-frame step moves the walk from leg to leg and runs the
// arrival actions at the end (talk to the NPC, fight, offer an item, collect).
//
// Links come from texts that other players can write (chat lines, mail): a link's words
// are only compared, its numbers only converted, a web link opens only http(s) addresses,
// and links inside links nest at most msc_nMaxLinkDepth deep.
//
// A member of the hero; window thread only.
#include <windows.h>

#include <d3dx9math.h>

#include <list>
#include <string>
#include <vector>

class CVLMCommon_Table_MapTransportArea;

class CVLMClient_AutoWalk {
public:
  enum STATE : BYTE { STATE_IDLE = 0, STATE_WALKING = 1, STATE_NEXTLEG = 3 };
  typedef std::list<CVLMCommon_Table_MapTransportArea*> ROUTE;
  // How deep links may nest through CopyMap; deeper links do nothing.
  static constexpr int msc_nMaxLinkDepth = 4;
  // How far the hero may stand from an area's arrival point after a map switch.
  static constexpr float msc_fArrivalTolerance = 0.5f;
  // The guild-house map of a link, and the maps it stands for by guild grade 1 to 3.
  static constexpr DWORD msc_dwGuildHouseMap = 198618;
  // Arrival: the hero is nearer than this to the target.
  static constexpr float msc_fArriveDistance = 1.0f;

  CVLMClient_AutoWalk() { Reset(); }
  virtual ~CVLMClient_AutoWalk() {}

  // Runs a link (nothing for a word that is no link kind).
  void DoLink(const std::wstring& strLink);
  // Starts a leg: to the first area of the route when there is one, else to the position;
  // nothing (0) without either. The hero's MoveTo's result.
  int WalkTo(DWORD dwMap, const D3DXVECTOR3* pPos, DWORD dwNpcType, DWORD dwItemType, int bKeepCollect);
  // The per-frame step (dt unused).
  void Process(double dt);
  // Reset; forgets the hero's after-mount destination and hides the walking notice.
  void Stop();
  void Reset();
  // A standing point beside the spawn point (x, z): the first diagonal neighbour outside
  // the current map's barriers, else the last one.
  static void FindFreeSpot(D3DXVECTOR3* pPos, float x, float z);
  // Map 198618 becomes the guild-house map of the hero's guild grade (20037 to 20039).
  static void ResolveCopyMapID(DWORD& dwMap);
  // Two decimals, toward zero.
  static void Truncate(float& fValue);
  // The tokens of a link: split at every 'x', empty tokens dropped.
  static std::vector<std::wstring> Split(const std::wstring& strLink, wchar_t cSeparator);

  BYTE m_byState;
  DWORD m_dwTargetMap;
  D3DXVECTOR3 m_vTargetPos;
  ROUTE m_Route;  // the shared table's rows, not owned
  CVLMCommon_Table_MapTransportArea* m_pCurArea;
  DWORD m_dwTargetNpcType;
  DWORD m_dwItemType;

private:
  void DoLink(const std::wstring& strLink, int nDepth);
  // The walk of a Map or AutoPick link from the token at i.
  void DoWalkLink(const std::vector<std::wstring>& tokens, size_t i, int bKeepCollect);
  void DoTransfer(DWORD dwQuest);
  void DoWebSite(DWORD dwTextID);
  // The arrival actions of the last leg.
  void Arrive();
};
