#pragma once
// The messages of the game-master console, its item-watch window, the report window and the
// leaderboard, under the names those windows give them.
#include <windows.h>

#include <cstddef>

#include "RXNetwork_Parser_Msg.h"
#include "VLMCommon_Msg_Layout.h"

#pragma pack(push, 1)

// 217: the text panel's confirmation (the player's consent), header only.
class CVLMCommon_Msg_C2G_TextPanelConfirm : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_TextPanelConfirm() {
    m_wType = 217;
    m_wLength = 4;
  }
};

// 416: the list of the server ranking (board 13), header only.
class CVLMCommon_Msg_C2G_BillBoardListQuery : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_BillBoardListQuery() {
    m_wType = 416;
    m_wLength = 4;
  }
};

// 246: a report of a player: u32 role id at 4, u8 reason at 8, the text from 9 (UTF-16, at
// most 50 units, then a zero unit); length 9 + 2 x (units + 1).
class CVLMCommon_Msg_C2G_ReportPlayer : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwTextMax = 50;
  static constexpr DWORD msc_dwHeadSize = 9;

  CVLMCommon_Msg_C2G_ReportPlayer() : m_dwRoleID(0), m_byReason(0), m_szText{} {
    m_wType = 246;
    m_wLength = static_cast<WORD>(msc_dwHeadSize + 2);
  }
  // The role, the reason and the first units of the text (at most 50; a cut never splits a
  // pair of surrogates because the caller hands whole characters' units).
  void Fill(DWORD dwRoleID, BYTE byReason, const char16_t* pUnits, DWORD dwUnits) {
    if (dwUnits > msc_dwTextMax) dwUnits = msc_dwTextMax;
    m_dwRoleID = dwRoleID;
    m_byReason = byReason;
    for (DWORD i = 0; i < msc_dwTextMax + 1; ++i) m_szText[i] = 0;
    for (DWORD i = 0; i < dwUnits; ++i) m_szText[i] = static_cast<WCHAR>(pUnits[i]);
    m_wLength = static_cast<WORD>(msc_dwHeadSize + 2 * (dwUnits + 1));
  }

  DWORD m_dwRoleID;                 // 4: reported role id
  BYTE m_byReason;                  // 8: reason 1, 2 or 3
  WCHAR m_szText[msc_dwTextMax + 1];  // 9: the text and its zero unit
};

// 108 (server to client, common block): the items of a watched player: u32 role id at 4,
// u8 record count at 8, then the item records (43 bytes each) from 9.
class CVLMCommon_Msg_CG_GMWatchItems : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwRecordSize = 43;
  static constexpr DWORD msc_dwRoleAt = 4;
  static constexpr DWORD msc_dwFirstRecord = 9;

  DWORD m_dwRoleID;  // 4: watched role id
  BYTE m_byCount;    // 8: record count
};

#pragma pack(pop)

VLM_MSG_LAYOUT_BEGIN
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_TextPanelConfirm, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_BillBoardListQuery, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ReportPlayer, 111);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ReportPlayer, m_dwRoleID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ReportPlayer, m_byReason, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ReportPlayer, m_szText, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_GMWatchItems, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_GMWatchItems, m_dwRoleID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_GMWatchItems, m_byCount, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_GMWatchItems, m_dwRoleID, CVLMCommon_Msg_CG_GMWatchItems::msc_dwRoleAt);
VLM_MSG_LAYOUT_END
