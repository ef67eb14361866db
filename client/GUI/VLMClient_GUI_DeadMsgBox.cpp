/*
 * Runs the choice of revival after the hero's death. Open first hides the box, which resets the
 * last countdown, then BuildText picks the revive kind and its cost, and the map row decides the
 * buttons and the time limit. OnCommand uses the stored kind and cost when a revive button is
 * clicked, while Draw counts the seconds and sends the return request itself when they run out.
 * Hiding the box by any route through Show cancels the countdown.
 */
#include "VLMClient_GUI_DeadMsgBox.h"

#include <boost/format.hpp>

#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_ReliveMoneyMgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_RMB2YXB.h"

namespace {
constexpr WORD msc_wClick = CRXGUI_Control::EVENT_BUTTON_CLICK;

// A client text filled with one value; a malformed format gives what the format library makes
// of it (never an exception).
template <class T>
std::wstring Format(DWORD dwTextID, const T& value) {
  boost::wformat format;
  // The mask has to be cleared before parse, which would otherwise throw on a bad format string;
  // passing the text to the constructor would parse it too early.
  format.exceptions(boost::io::no_error_bits);
  format.parse(ClientText(dwTextID));
  format % value;
  return format.str();
}
}  // namespace

CVLMClient_GUI_DeadMsgBox::CMapRule CVLMClient_GUI_DeadMsgBox::MapRule(const CVLMCommon_Table_Map* pRow) {
  CMapRule rule;
  // A null row yields all zeros: no countdown, no paid revive and the plain pair of buttons in
  // Open.
  if (pRow == nullptr) return rule;
  rule.dwCountdown = pRow->m_dwValue7;
  rule.dwReviveHere = pRow->m_dwValue21;
  rule.dwPaidByLevel = pRow->m_dwValue23;
  rule.byPaidByCount = pRow->m_bSwitch22 ? 1 : 0;
  return rule;
}

void CVLMClient_GUI_DeadMsgBox::ShowControl(WORD id, int show) {
  if (CRXGUI_Control* control = Query(id)) control->Show(show);
}

void CVLMClient_GUI_DeadMsgBox::SendRevive(BYTE byMode) {
  CVLMCommon_Msg_C2G_Revive msg;
  // Mode 0 asks for the return to the revive point; 1 to 3 are the KIND values of a revive in
  // place.
  msg.Fill(byMode);
  BoxHost().Send(&msg);
}

void CVLMClient_GUI_DeadMsgBox::Reset() {
  for (WORD id : {C_RETURN_ASK, C_RETURN, C_REVIVE2, C_REVIVE}) ShowControl(id, 0);
  m_bCountdown = 0;
  m_dElapsed = 0.0;
  m_dwCounted = 0;
  m_dwCountdownLimit = 0;
}

std::wstring CVLMClient_GUI_DeadMsgBox::BuildText() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const WORD level = hero != nullptr ? hero->GetFirstSoulLevel() : 0;
  const CMapRule rule = MapRule(g_Global.m_Map.m_pTableMap);
  const DWORD item = CVLMCommon::m_TableConfig.m_dwReliveItemTypeID;
  // The order sets the priority: a revive item in the bag wins over both paid ways, and payment by
  // level wins over payment by count. An item type of 0 in the configuration skips the bag search.
  if (hero != nullptr && item != 0 && hero->m_Bag.FindItemByType(item) != nullptr) {
    m_byReviveKind = KIND_ITEM;
    return ClientText(1574);
  }
  if (rule.dwPaidByLevel != 0) {
    m_dwReviveCost = CVLMCommon::m_TableReliveMoneyMgr.QueryMoneyByLevel(level);
    m_byReviveKind = KIND_LEVEL;
    return Format(1526, CVLMClient_Hero::FormatMoneyXML(0, m_dwReviveCost, L"ffffffff", L"ff1c1c1c"));
  }
  if (rule.byPaidByCount != 0) {
    // The price is for the coming revive, hence the + 1: after two revives the third one's price
    // is asked.
    m_dwReviveCost = CVLMCommon::m_TableConfig.GetReliveIncMoney(BoxHost().HeroReviveCount() + 1, level);
    m_byReviveKind = KIND_COUNT;
    return Format(1526, CVLMClient_Hero::FormatMoneyXML(1, m_dwReviveCost, L"ffffffff", L"ff1c1c1c"));
  }
  return std::wstring();
}

// The text's room inside the box: its own width (or what the box leaves right of it), down to
// the row of buttons under it (or the box's bottom). A box without a size of its own keeps the
// text its 512 x 512.
CVLMClient_GUI_DeadMsgBox::TextArea CVLMClient_GUI_DeadMsgBox::TextAreaOf(CRXGUI_Cooking& text) {
  TextArea area{512, 512};
  // Signed 64-bit values let the differences go below zero for a text placed outside the box; the
  // clamp at the end then turns them into 0 instead of a huge DWORD.
  const long long boxW = Width(), boxH = Height();
  if (boxW <= 0 || boxH <= 0) return area;
  const long long x = text.m_nX, y = text.m_nY;
  long long w = boxW - x;
  if (text.m_dwWidth != 0 && text.m_dwWidth < w) w = text.m_dwWidth;
  long long h = boxH - y;
  // The nearest button below the text's top edge limits the height, hidden buttons included. In a
  // box 200 high with the text at y 30, h starts at 170, and a button at y 150 cuts it to 120.
  for (WORD id : {C_RETURN_ASK, C_REVIVE, C_RETURN, C_REVIVE2, C_EXCHANGE})
    if (CRXGUI_Control* button = Query(id); button != nullptr && button->m_nY > y && button->m_nY - y < h)
      h = button->m_nY - y;
  area.dwWidth = static_cast<DWORD>(w > 0 ? w : 0);
  area.dwHeight = static_cast<DWORD>(h > 0 ? h : 0);
  return area;
}

void CVLMClient_GUI_DeadMsgBox::Open() {
  // Must come before the countdown is set below, since Show(0) calls Reset, which clears it and
  // hides the four buttons.
  Show(0);
  const std::wstring text = BuildText();
  const CVLMCommon_Table_Map* row = g_Global.m_Map.m_pTableMap;
  const CMapRule rule = MapRule(row);
  ShowControl(C_RETURN_ASK, 1);
  ShowControl(C_REVIVE, 1);
  if (rule.dwCountdown != 0) {
    m_dwCountdownLimit = rule.dwCountdown;
    m_bCountdown = 1;
  }
  // Without a map row the box offers the plain ways: return at once, revive in place.
  if (row == nullptr || rule.dwReviveHere == 0) {
    ShowControl(C_RETURN_ASK, 0);
    ShowControl(C_REVIVE, 0);
    ShowControl(C_RETURN, 1);
    ShowControl(C_REVIVE2, 1);
  }
  if (CRXGUI_Cooking* box = dynamic_cast<CRXGUI_Cooking*>(Query(C_TEXT))) {
    // The text goes in unescaped because its cost part is already markup from FormatMoneyXML.
    const std::wstring markup = L"<Root><div Algin = Center Stroke = ff221f0d><char>" + text + L"</char></div></Root>";
    box->SetXML(markup.c_str(), 0, 0, 0);
    const TextArea area = TextAreaOf(*box);
    box->SetClip(0, 0, area.dwWidth, area.dwHeight);
  }
  Show(1);
}

void CVLMClient_GUI_DeadMsgBox::Show(int show) {
  CRXGUI_Dialog::Show(show);
  if (show == 0) {
    Reset();
    return;
  }
  if (BoxHost().GetState() == F_GAME) {
    CVLMClient_GUI_ToolTip::HideChainTips();
    g_Global.m_GUI_Mgr.m_Chain.CancelDrag();
  }
}

void CVLMClient_GUI_DeadMsgBox::SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) {
  if (oldWidth <= 800 || newWidth <= 800 || oldHeight == 0) return;
  // Keeps the distance to the right edge, while the height scales in proportion. From 1024 x 768
  // to 1280 x 960, the position (700, 384) becomes (1280 - 324, 384 / 768 * 960) = (956, 480).
  m_nX = RXGUI_ClampLong(static_cast<long long>(newWidth) - (static_cast<long long>(oldWidth) - m_nX));
  m_nY = static_cast<int>(static_cast<double>(m_nY) / oldHeight * newHeight);
}

int CVLMClient_GUI_DeadMsgBox::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  if (HIWORD(static_cast<DWORD>(lParam)) != msc_wClick || id < C_RETURN_ASK || id > C_EXCHANGE) return 1;
  switch (id) {
    case C_RETURN_ASK:
      // Nothing is sent here; the click only opens the question box.
      if (CVLMClient_GUI_MsgBoxInfo* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo3) box->ShowMsg(ClientText(1578), 82);
      break;
    case C_REVIVE:
    case C_REVIVE2:
      // The money index must match the one BuildText formats with: 0 for payment by level, 1 by
      // count. A balance equal to the cost passes, and the item kind has no cost to check.
      if ((m_byReviveKind == KIND_LEVEL && BoxHost().GetMoney(0) < m_dwReviveCost) ||
          (m_byReviveKind == KIND_COUNT && BoxHost().GetMoney(1) < m_dwReviveCost)) {
        ShowNotice(1519);
        break;
      }
      SendRevive(m_byReviveKind);
      break;
    case C_RETURN: SendRevive(0); break;
    case C_EXCHANGE:
      if (CVLMClient_GUI_RMB2YXB* exchange = dynamic_cast<CVLMClient_GUI_RMB2YXB*>(g_Global.m_GUI_Mgr.m_Chain.Query(I_RMB2YXB)))
        exchange->Toggle();
      break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_DeadMsgBox::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  if (m_bShow == 0 || m_bCountdown == 0) return;
  m_dElapsed += frameSeconds;
  // One tick takes more than a second of shown time, and a single long frame counts as one tick at
  // most.
  if (m_dElapsed <= 1.0) return;
  m_dElapsed = 0.0;
  ++m_dwCounted;
  if (m_dwCounted >= m_dwCountdownLimit) {
    SendRevive(0);
    // Hiding resets the countdown, so the request goes out once.
    Show(0);
    return;
  }
  const DWORD left = m_dwCountdownLimit - m_dwCounted;
  const int announce = g_Global.m_GUI_Mgr.m_nReliveCountdown;
  // A negative setting turns the notices off and is tested before the cast, which would make it a
  // huge number. With a limit of 10 and a setting of 5, notices appear for 5, 4, 3, 2 and 1
  // seconds left.
  if (announce >= 0 && left <= static_cast<DWORD>(announce)) ShowNoticeText(Format(1554, left), ClientTextColor(1554));
}
