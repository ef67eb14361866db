#pragma once
// The send-flowers window (script "Flower"): a friend picker on the left (list 6, built like
// the friend window's friends tab), the chosen receiver with portrait (1), name and flower
// total (3), the last five gifts the receiver got (11, 21, 31, 41, 51), and one send button
// per flower kind (100, 200, 300) with its text (101, 201, 301): the VIP value and the sends
// left today. Its script's "FlowersHelp" defines the flower kinds through SetFlowers. The
// link of its texts opens the leaderboard on the flower ranking. Esc hides it while shown.
// Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

struct lua_State;

class CVLMClient_GUI_Flower : public CRXGUI_Dialog {
public:
  enum : WORD {
    C_CLOSE = 0,
    C_PORTRAIT = 1,
    C_RECEIVER = 3,
    C_TEXT_4 = 4,
    C_TEXT_5 = 5,
    C_PICKER = 6,
    C_GIFT_FIRST = 11,  // 11, 21, 31, 41, 51
    C_SEND_FIRST = 100,  // 100, 200, 300; their texts 101, 201, 301
    C_GROUP_HEADER = 2000,
    C_ENTRY_FIRST = 500,
  };
  static constexpr DWORD msc_dwFlowerBoard = 15;  // the leaderboard's flower ranking

  struct CKind {
    std::wstring strName;
    DWORD dwWorth = 0;
  };

  CVLMClient_GUI_Flower() {}
  ~CVLMClient_GUI_Flower() override {}

  int IsShow() const { return m_bShow; }
  // The kind's name, empty when the script did not define it.
  std::wstring GetFlowerName(BYTE byKind) const;
  // The receiver's name and total (text 3) and the three send texts; stores the total.
  void Open(const std::wstring& strName, DWORD dwTotal);
  // The receiver's last five gifts (texts 11 + 10 i), cleared where there is none.
  void RefreshGifts();
  // The friend picker anew.
  void RefreshFriends();
  // Nothing while a query waits or for the hero's own id. A non-zero id becomes the
  // receiver and is asked about (371); 0 empties the receiver and shows the window.
  void SelectReceiver(DWORD dwActorID);
  // The player menu's flower entry.
  void QueryTarget(DWORD dwActorID) { SelectReceiver(dwActorID); }
  // The server's answer about the receiver.
  void ShowReceiver(DWORD dwTypeID, const std::wstring& strName, DWORD dwTotal);
  // The first online friend of the open group becomes the receiver (none: 0).
  void OpenForFirstOnlineFriend();
  // A flower of the kind to the receiver (375) when the flower state allows it.
  bool SendFlower(BYTE byKind);
  // The pending query ends (the answer, or its refusal).
  void EndQuery() { m_dwWaiting = 0; }

  // The script function SetFlowers (kind, name in the local code page, worth).
  static int Lua_SetFlowers(lua_State* L);
  void SetFlower(BYTE byKind, const std::wstring& strName, DWORD dwWorth);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // The markup each text was last given, by control id.
  std::map<WORD, std::wstring> m_mapMarkup;

  DWORD m_dwReceiverID = 0;
  DWORD m_dwReceiverTotal = 0;
  std::wstring m_strReceiverName;
  std::map<BYTE, CKind> m_mapFlowers;
  DWORD m_dwWaiting = 0;
  WORD m_wNextEntry = C_ENTRY_FIRST;
  std::map<WORD, DWORD> m_mapEntries;  // entry control id -> actor id
  BYTE m_byOpenGroup = 0;

private:
  void SetFixedTexts();
};

// Opens the leaderboard on the flower ranking (both flower windows' links).
void FlowerOpenRanking();
