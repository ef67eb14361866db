/*
 * Takes an amount of money from the player and turns it into the request that fits the purpose
 * given to Open. Open stores the purpose and its two byte parameters, which Confirm and Cancel
 * read later, so the box must be opened through it. While the box is up, Draw keeps a trade offer
 * within the hero's money; Confirm then reads the edit and sends one message through the box host.
 * For purposes 0 to 3 an amount of zero sends nothing. Hiding the box also resets the edit, so
 * each way out leaves it ready for the next Open.
 */
#include "VLMClient_GUI_MsgMoneyInput.h"

#include <algorithm>

#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_BoxNames.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_GUI_Bag.h"

namespace {
enum : WORD { C_OK = 0, C_CANCEL = 1, C_EDIT = 2, C_PROMPT = 4 };
// Notification codes, which OnCommand compares with the high word of lParam.
constexpr WORD msc_wClick = 1101;
constexpr WORD msc_wInputOn = 1604;
constexpr WORD msc_wInputOff = 1605;
}  // namespace

CRXGUI_Edit* CVLMClient_GUI_MsgMoneyInput::Edit() { return dynamic_cast<CRXGUI_Edit*>(Query(C_EDIT)); }

// A missing edit gives 0, which Confirm refuses for purposes 0 to 3.
uint32_t CVLMClient_GUI_MsgMoneyInput::Amount() {
  CRXGUI_Edit* edit = Edit();
  const uint64_t n = edit != nullptr ? CVLMClient_GUI_MsgBoxInput::ReadNumber(edit->GetString()) : 0;
  // The limit comes before the cast because a bare cast would wrap: a typed 4294967296 would
  // become 0, while here it becomes 4294967295.
  return static_cast<uint32_t>(std::min<uint64_t>(n, 0xFFFFFFFFu));
}

void CVLMClient_GUI_MsgMoneyInput::Open(int nPurpose, BYTE bySlot, BYTE byValue) {
  // Hiding first runs the edit reset in Show, which also takes the input away, so this has to come
  // before the price is filled in and before Accept(1).
  Show(0);
  const wchar_t* prompt = nPurpose == 0   ? L"请输入存入金钱："
                          : nPurpose == 1 ? L"请输入取出金钱："
                          : nPurpose == 2 ? L"请输入出售单价："
                          : nPurpose == 3 ? L"请输入新单价："
                          : nPurpose == 4 ? L"请输入交易金钱："
                                          : L"";
  m_strPrompt = vlm_markup::PromptFrame(prompt);
  if (CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(C_PROMPT))) {
    text->SetXML(m_strPrompt.c_str(), 0, 1, 0);
    text->SetClip(0, 0, 292, 40);
  }
  m_nPurpose = nPurpose;
  m_bySlot = bySlot;
  m_byValue = byValue;
  CRXGUI_Edit* edit = Edit();
  if (nPurpose == 2 && edit != nullptr) {
    // A negative price means there is nothing to fill in and the edit is left alone; a price of 0
    // is written as "0".
    const long long price = BoxHost().BoothPrice(bySlot);
    if (price >= 0) edit->SetString(std::to_wstring(price).c_str());
  }
  if (edit != nullptr) edit->Accept(1);
  Show(1);
}

// Acts just on a shown box with purpose 4. With 500 in money and 1200 typed, the edit is rewritten
// to "500"; text within the limit is not touched.
void CVLMClient_GUI_MsgMoneyInput::ClampAmount() {
  CRXGUI_Edit* edit = Edit();
  if (edit == nullptr || m_bShow == 0 || m_nPurpose != 4) return;
  const uint64_t n = CVLMClient_GUI_MsgBoxInput::ReadNumber(edit->GetString());
  const uint32_t limit = BoxHost().GetMoney(1);
  if (n > limit) edit->SetString(std::to_wstring(limit).c_str());
}

void CVLMClient_GUI_MsgMoneyInput::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  // Clamped before the base draws, so the frame already shows the corrected amount.
  ClampAmount();
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}

// A return keeps the box open for another try, while a break falls through to the closing Show(0).
// An unknown purpose sends nothing and closes.
void CVLMClient_GUI_MsgMoneyInput::Confirm() {
  const uint32_t amount = Amount();
  CVLMClient_GUI_BoxHost& host = BoxHost();
  switch (m_nPurpose) {
    case 0:
    case 1:
      // The warehouse's money: in (53) or out (91).
      if (amount == 0) {
        ShowNotice(1606);
        return;  // stays open
      } else if (m_nPurpose == 0) {
        CVLMCommon_Msg_CG_MoneyInput53 msg;
        msg.Fill(amount);
        host.Send(&msg);
      } else {
        CVLMCommon_Msg_CG_MoneyInput91 msg;
        msg.Fill(amount);
        host.Send(&msg);
      }
      break;
    case 2:
      if (amount == 0) {
        ShowNotice(1606);
        return;  // stays open
      } else {
        CVLMCommon_Msg_CG_BoothSellItem msg;
        msg.Fill(m_bySlot, m_byValue, amount);
        host.Send(&msg);
      }
      break;
    case 3:
      if (amount == 0) {
        ShowNotice(1606);
      } else {
        CVLMCommon_Msg_CG_BoothSetPrice msg;
        msg.FillChange(m_bySlot, 1, amount);
        host.Send(&msg);
      }
      break;
    // Trade money has no zero check: 0 is sent like any other amount.
    case 4: {
      CVLMCommon_Msg_CG_TradeMoney msg;
      msg.Fill(amount);
      host.Send(&msg);
      break;
    }
    default: break;
  }
  Show(0);
}

void CVLMClient_GUI_MsgMoneyInput::Cancel() {
  Note("Cancel");
  // For a booth sale the slot given to Open goes back to the bag. Confirm closes with Show(0) and
  // not through here, so a sent sale does not restore the slot.
  if (m_nPurpose == 2) BoxSeams().GUI_Bag_RestoreSlot(m_bySlot);
  Show(0);
}

void CVLMClient_GUI_MsgMoneyInput::Show(int show) {
  CRXGUI_Dialog::Show(show);
  if (show != 0 && BoxHost().GetState() == F_GAME) {
    CVLMClient_GUI_ToolTip::HideChainTips();
  }
  // Puts the edit back to digits, at most 10 of them, and takes the input from it on every hide,
  // whether from Open, Confirm or Cancel.
  if (show == 0) {
    if (CRXGUI_Edit* edit = Edit()) {
      edit->SetStyle(CRXGUI_Edit::STYLE_NUMBER, 1);
      edit->SetLimit(10, 1);
      edit->Accept(0);
    }
  }
}

void CVLMClient_GUI_MsgMoneyInput::ToggleInput() {
  if (CRXGUI_Edit* edit = Edit()) edit->Accept(edit->m_bAccept != 0 ? 0 : 1);
}

int CVLMClient_GUI_MsgMoneyInput::OnLButtonDown(DWORD keys, long position) {
  const int result = CRXGUI_Dialog::OnLButtonDown(keys, position);
  // The input is toggled when the base dialog returned 0 for the click; any other result leaves
  // the edit as it is.
  if (result == 0) ToggleInput();
  return result;
}

int CVLMClient_GUI_MsgMoneyInput::OnKeyDown(DWORD key, long data) {
  // The base dialog sees the key first, but for Tab, Enter and Esc its result is replaced by 1,
  // even when Confirm refuses the amount and the box stays open.
  const int result = CRXGUI_Dialog::OnKeyDown(key, data);
  switch (key) {
    case VK_TAB: ToggleInput(); return 1;
    case VK_RETURN: Confirm(); return 1;
    case VK_ESCAPE: Cancel(); return 1;
    default: return result;
  }
}

// The control id is the high word of wParam and the code the high word of lParam, so an OK click
// arrives as id 0 with lParam 0x044D0000 (1101 in the high word).
int CVLMClient_GUI_MsgMoneyInput::OnCommand(DWORD wParam, long lParam) {
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  const WORD control = HIWORD(wParam);
  if (code == msc_wClick && control == C_OK) Confirm();
  else if (code == msc_wClick && control == C_CANCEL) Cancel();
  else if (control == C_EDIT && (code == msc_wInputOn || code == msc_wInputOff))
    g_Global.m_GUI_Mgr.EnableIME(Edit(), code == msc_wInputOn ? 1 : 0);
  return 1;
}
