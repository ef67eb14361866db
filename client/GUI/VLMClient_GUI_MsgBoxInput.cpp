/*
 * Asks the player for a number or a line of text and turns the answer into the request that
 * belongs to the box's type. An opener resets the box through Begin, picks prompt, edit style and
 * length limit by type, stores its values and shows the box. While it is open, Draw trims numbers
 * that are too large for some types and OnChar filters typed text. OK or Enter leads to Confirm,
 * the cancel button or Esc to Cancel, and both switch on m_nType. The meaning of m_nParam1 and
 * m_nData depends on the type, and hiding the box zeroes them, so they must be read before
 * Show(0).
 */
#include "VLMClient_GUI_MsgBoxInput.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_BoxNames.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_InvalidStringMgr.h"
#include "tzp_text.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BuyRMB.h"
#include "VLMClient_GUI_GMWnd.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_Report.h"
#include "VLMClient_GUI_Team.h"

namespace {

// The three prompt controls differ in room: 4 holds one line (292 by 20), 6 two lines (285 by 40),
// and 7 the long texts.
enum : WORD { C_OK = 1, C_CANCEL = 2, C_EDIT = 3, C_PROMPT1 = 4, C_PROMPT2 = 6, C_PROMPT_LARGE = 7 };
// Notification codes that OnCommand finds in the high word of lParam: a button click, and the edit
// starting or ending input.
constexpr WORD msc_wClick = 1101;
constexpr WORD msc_wInputOn = 1604;
constexpr WORD msc_wInputOff = 1605;

// Takes a reference because the host is given the message's address, so each message must be a
// filled local variable.
template <class M>
void Send(M& msg) {
  BoxHost().Send(&msg);
}

// n x price > limit, without overflow.
bool Exceeds(uint64_t n, int64_t price, uint64_t limit) {
  // A price of zero or less never exceeds the limit, so callers holding an unsigned price in an
  // int must widen it first.
  if (price <= 0) return false;
  // The 128-bit product matters because n can have ten digits and the price up to 63 bits, which
  // would wrap in 64 bits and let a huge total pass.
  return static_cast<unsigned __int128>(n) * static_cast<uint64_t>(price) > limit;
}

}  // namespace

// Reads the leading digits only and stops at the first other character or after ten digits: "12a3"
// gives 12, while empty text or "a5" gives 0. The largest result, 9999999999, does not fit 32
// bits, so callers compare in 64 bits before they narrow it.
uint64_t CVLMClient_GUI_MsgBoxInput::ReadNumber(const std::wstring& strText) {
  uint64_t n = 0;
  for (size_t i = 0; i < strText.size() && i < 10; ++i) {
    const wchar_t c = strText[i];
    if (c < L'0' || c > L'9') break;
    n = n * 10 + static_cast<uint64_t>(c - L'0');
  }
  return n;
}

// Null when the control is absent or is not an edit, which is why callers test the result before
// using it.
CRXGUI_Edit* CVLMClient_GUI_MsgBoxInput::Edit() { return dynamic_cast<CRXGUI_Edit*>(Query(C_EDIT)); }

// The markup is kept in m_strPrompt even when the dialog has no such control.
void CVLMClient_GUI_MsgBoxInput::SetPrompt(WORD id, const std::wstring& strMarkup, DWORD w, DWORD h) {
  m_strPrompt = strMarkup;
  if (CRXGUI_Cooking* prompt = dynamic_cast<CRXGUI_Cooking*>(Query(id))) {
    prompt->SetXML(strMarkup.c_str(), 0, 1, 0);
    prompt->SetClip(0, 0, w, h);
  }
}

void CVLMClient_GUI_MsgBoxInput::Style(int nStyle, DWORD dwLimit) {
  if (CRXGUI_Edit* edit = Edit()) {
    edit->SetStyle(static_cast<CRXGUI_Edit::STYLE>(nStyle), 1);
    edit->SetLimit(dwLimit, 1);
  }
}

// Must run before an opener stores its values, because Show(0) zeroes m_nParam1 and m_nData and
// empties the edit.
void CVLMClient_GUI_MsgBoxInput::Begin(int nType) {
  Show(0);
  m_nType = nType;
  // This limit of 10 stands for types that do not call Style, such as type 12 opened through Open.
  if (CRXGUI_Edit* edit = Edit()) edit->SetLimit(10, 1);
  m_strPrompt.clear();
  // Releases all three prompts, since the previous type may have used a different control from the
  // next one and its text would remain beside the new prompt.
  for (WORD id : {C_PROMPT1, C_PROMPT2, C_PROMPT_LARGE})
    if (CRXGUI_Cooking* prompt = dynamic_cast<CRXGUI_Cooking*>(Query(id))) prompt->Release();
}

// Opens the types whose prompt is fixed here or comes from a client text. For a split (type 0),
// nValue is the size of the stack and nData the slot sent to the server: Open(20, 3, 0) accepts 1
// to 19 from slot 3. Types 2 and 16 also use m_nPrice on OK, which is not set here.
void CVLMClient_GUI_MsgBoxInput::Open(int nValue, int nData, int nType) {
  Begin(nType);
  using vlm_markup::PromptFrame;
  switch (nType) {
    case 0: SetPrompt(C_PROMPT1, PromptFrame(L"请输入要拆分的数量"), 292, 20); Style(2, 10); break;
    case 1: SetPrompt(C_PROMPT_LARGE, PromptFrame(ClientText(1613)), 292, 200); Style(0, 8); break;
    case 2:
    case 16: SetPrompt(C_PROMPT1, PromptFrame(L"请输入要购买的数量："), 292, 20); Style(2, 10); break;
    case 4: SetPrompt(C_PROMPT1, PromptFrame(L"请输入新摊名："), 292, 20); Style(0, 9); break;
    case 5: {
      SetPrompt(C_PROMPT1, PromptFrame(L"请输入队伍名："), 292, 20);
      Style(0, 12);
      // Suggests the hero's name followed by a fixed suffix; the player can edit it, and Confirm
      // checks the result like typed text.
      const std::wstring name = BoxHost().PlainName(BoxHost().HeroName()) + L"的队伍";
      if (CRXGUI_Edit* edit = Edit()) edit->SetString(name.c_str());
      break;
    }
    case 6: SetPrompt(C_PROMPT1, PromptFrame(L"请输入新队伍名："), 292, 20); Style(0, 12); break;
    case 7: SetPrompt(C_PROMPT1, PromptFrame(L"请输入卖的个数："), 292, 20); Style(2, 10); break;
    case 8:
    case 17: SetPrompt(C_PROMPT1, PromptFrame(L"请输入买的个数："), 292, 20); Style(2, 10); break;
    case 9: SetPrompt(C_PROMPT1, PromptFrame(L"请输入你的喊话内容："), 292, 20); Style(0, 40); break;
    case 10:
      SetPrompt(C_PROMPT1, L"<Root><div Algin = Center Stroke = ff221f0d><char>请输入创建家族名称：</char></div></Root>",
                292, 20);
      Style(0, 8);
      break;
    case 11: SetPrompt(C_PROMPT1, PromptFrame(L"请输入宣告："), 292, 20); Style(0, 50); break;
    case 12: break;  // the player menu's console input: no prompt, the edit as it was
    case 13:
      SetPrompt(C_PROMPT2, PromptFrame(L"在此写下您的漂流瓶寄语（新年祝福或其他），这会随机漂流到某个神秘玩家"), 285, 40);
      Style(0, 100);
      break;
    case 15: SetPrompt(C_PROMPT2, PromptFrame(ClientText(5800)), 285, 40); Style(0, 9); break;
    default: break;
  }
  // Stored only now, after Begin has cleared the values of the previous box.
  m_nParam1 = nValue;
  m_nData = nData;
  if (CRXGUI_Edit* edit = Edit()) edit->Accept(1);
  Show(1);
}

// Opens the types whose prompt the caller words. They carry a single value, so m_nData is 0. A
// type without a case still opens, without a prompt, and OK then does whatever Confirm has for
// that type.
void CVLMClient_GUI_MsgBoxInput::OpenWithPrompt(const std::wstring& strPrompt, int nValue, int nType) {
  Begin(nType);
  const std::wstring markup = vlm_markup::BoxFrame(strPrompt);
  switch (nType) {
    case 12: SetPrompt(C_PROMPT1, markup, 292, 20); Style(0, 100); break;
    case 14: SetPrompt(C_PROMPT2, markup, 285, 40); Style(2, 11); break;
    case 18: SetPrompt(C_PROMPT_LARGE, markup, 512, 512); Style(0, 6); break;
    case 19: SetPrompt(C_PROMPT1, markup, 292, 20); Style(0, 8); break;
    case 21:
    case 22:
    case 24: SetPrompt(C_PROMPT_LARGE, markup, 512, 512); Style(0, 125); break;
    case 23: SetPrompt(C_PROMPT_LARGE, markup, 512, 512); Style(2, 125); break;
    case 25: SetPrompt(C_PROMPT_LARGE, markup, 512, 512); Style(0, 50); break;
    default: break;
  }
  m_nParam1 = nValue;
  m_nData = 0;
  if (CRXGUI_Edit* edit = Edit()) edit->Accept(1);
  Show(1);
}

// Rewrites the edit when its number is over the type's maximum. It runs on each Draw and settles
// at once, because the written value no longer meets the condition. Empty text reads as 0 and is
// left alone, so the player can delete and retype. Type 17 is not trimmed; Confirm refuses its
// excess instead.
void CVLMClient_GUI_MsgBoxInput::ClampNumber() {
  CRXGUI_Edit* edit = Edit();
  if (edit == nullptr || m_bShow == 0) return;
  const uint64_t n = ReadNumber(edit->GetString());
  long long limit = -1;
  // A split must leave at least one item behind, so the maximum is one below the stack: with 10
  // items, typing 10 or 25 becomes 9.
  if (m_nType == 0 && m_nParam1 >= 1 && n >= static_cast<uint64_t>(m_nParam1)) limit = m_nParam1 - 1LL;
  if (m_nType == 2) {
    // A negative count means there are no goods to measure against, so the number stays as typed.
    const long long count = BoxHost().StallGoodsCount(m_nData);
    if (count >= 0 && n > static_cast<uint64_t>(count)) limit = count;
  }
  if ((m_nType == 7 || m_nType == 8) && m_nParam1 >= 0 && n > static_cast<uint64_t>(m_nParam1)) limit = m_nParam1;
  if (limit >= 0) edit->SetString(std::to_wstring(limit).c_str());
}

void CVLMClient_GUI_MsgBoxInput::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  ClampNumber();
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}

// Tests the whole text when it is submitted, with a different check value for a GM. OnChar has
// already filtered other players' typing, but text set by code, such as the suggested team name,
// is first checked here.
bool CVLMClient_GUI_MsgBoxInput::NameOK(const std::wstring& strText) {
  return CVLMCommon::m_TableInvalidStringMgr.CheckAll(strText, BoxHost().IsGM() != 0 ? 3 : 7);
}

// Validates the answer for the current type and sends its request. A branch that clears hide keeps
// the box open so the player can correct the input; other refusals show a notice and close it. The
// text is copied first, so it survives anything a branch does to the edit.
void CVLMClient_GUI_MsgBoxInput::Confirm() {
  CRXGUI_Edit* edit = Edit();
  const std::wstring text = edit != nullptr ? edit->GetString() : std::wstring();
  const uint64_t n = ReadNumber(text);
  const size_t length = text.size();
  CVLMClient_GUI_BoxHost& host = BoxHost();
  CVLMClient_GUI_MsgBoxInfo& main = g_Global.m_GUI_Mgr.MsgBoxInfo();
  bool hide = true;
  switch (m_nType) {
    case 0: {
      // Accepts 1 up to one less than the stack; a stack of 1 therefore has no valid split.
      if (n == 0 || m_nParam1 <= 0 || n >= static_cast<uint64_t>(m_nParam1)) {
        if (edit != nullptr) edit->Accept(1);
        ShowNotice(1703);
        hide = false;
        break;
      }
      // The source selects the request: 1 splits in the bag, 2 in the storage. With another value
      // nothing is sent, but the split state is still cleared.
      const int source = host.SplitSource();
      if (source == 1) {
        CVLMCommon_Msg_CG_SplitBagItem msg;
        msg.Fill(static_cast<BYTE>(m_nData), static_cast<BYTE>(n));
        Send(msg);
      } else if (source == 2) {
        CVLMCommon_Msg_CG_SplitStorageItem msg;
        msg.Fill(static_cast<BYTE>(m_nData), static_cast<BYTE>(n));
        Send(msg);
      }
      BoxSeams().GUI_Mgr_ClearSplitSource();
      host.m_nSplitSource = 0;
      break;
    }
    case 1:
      if (text.empty() || !NameOK(text)) {
        ShowNotice(1604);
        hide = false;
        break;
      }
      {
        CVLMCommon_Msg_CG_InputText70 msg;
        msg.Fill(text.c_str());
        Send(msg);
        BoxSeams().GUI_Bag_EnableButton(3500);
      }
      break;
    case 2: {
      const long long count = host.StallGoodsCount(m_nData);
      // Goods that can no longer be counted close the box without a request or a notice.
      if (count < 0) break;
      if (n == 0 || n > static_cast<uint64_t>(count)) {
        ShowNotice(1605);
        hide = false;
      } else if (Exceeds(n, m_nPrice, host.GetMoney(1))) {
        ShowNotice(1608);
        hide = false;
      } else {
        CVLMCommon_Msg_CG_VendorBuy msg;
        msg.Fill(static_cast<DWORD>(m_nParam1), static_cast<DWORD>(m_nPrice), static_cast<BYTE>(n));
        Send(msg);
      }
      break;
    }
    case 4:
      if (length == 0 || length >= 64 || !NameOK(text)) {
        ShowNotice(1604);
        hide = false;
      } else {
        CVLMCommon_Msg_CG_BoothRename msg;
        msg.Fill(text.c_str());
        Send(msg);
      }
      break;
    case 5:
    case 6:
      // Names of 1 to 11 characters pass; creating and renaming a team share this test and part
      // ways only at the message.
      if (length == 0 || length >= 12 || !NameOK(text)) {
        ShowNotice(1314);
        hide = false;
      } else if (m_nType == 5) {
        CVLMCommon_Msg_CG_TeamCreate msg;
        msg.Fill(text.c_str());
        Send(msg);
        BoxSeams().GUI_Team_SetInTeam(1);
      } else {
        CVLMCommon_Msg_CG_TeamRename msg;
        msg.Fill(text.c_str());
        Send(msg);
      }
      break;
    case 7:
      // A negative maximum is raised to 0 before the cast; as an unsigned 64-bit value, -1 would
      // become huge and admit any number.
      if (n < 1 || n > static_cast<uint64_t>(std::max(m_nParam1, 0))) {
        ShowNotice(1901);
        hide = false;
      } else {
        CVLMCommon_Msg_CG_SplitItem msg;
        msg.Fill(static_cast<BYTE>(m_nData), static_cast<BYTE>(n));
        Send(msg);
      }
      break;
    case 8:
    case 17:
      if (n == 0) {
        ShowNotice(1922);
        hide = false;
      } else if (n > static_cast<uint64_t>(std::max(m_nParam1, 0))) {
        const std::wstring row = ClientText(1902);
        std::wstring line = row;
        // Puts the maximum in place of the first "%d" of the row; a row without one is shown
        // unchanged.
        const size_t at = line.find(L"%d");
        if (at != std::wstring::npos) line.replace(at, 2, std::to_wstring(m_nParam1));
        ShowNoticeText(line, ClientTextColor(1902));
        hide = false;
      } else if (m_nType == 8) {
        DWORD shop0 = 0, shop1 = 0;
        // The call also fills shop0 and shop1. Only the result 255 uses them, in the message that
        // names the shop; otherwise the slot and count go out alone.
        if (host.NpcShop(shop0, shop1) == 255) {
          CVLMCommon_Msg_C2G_ShopBuy msg;
          msg.Fill(shop0, shop1, static_cast<DWORD>(m_nData), static_cast<WORD>(n));
          Send(msg);
        } else {
          CVLMCommon_Msg_CG_ShopSell msg;
          msg.Fill(static_cast<BYTE>(m_nData), static_cast<WORD>(n));
          Send(msg);
        }
      } else {
        const long long item = host.VIPGoodsItem(m_nData);
        // A negative item means the goods index has no entry, and the box closes without a
        // request.
        if (item >= 0) {
          CVLMCommon_Msg_C2G_VIPShopBuy msg;
          msg.Fill(static_cast<DWORD>(item), static_cast<WORD>(n), static_cast<BYTE>(m_nData));
          Send(msg);
        }
      }
      break;
    case 9:
      if (!text.empty()) {
        CVLMCommon_Msg_CG_Chat msg;
        msg.Fill(static_cast<DWORD>(m_nParam1), 7, L"", text.c_str());
        Send(msg);
      }
      break;
    case 10: {
      DWORD refusal = 0;
      // The host's own conditions are asked only once the name has passed, so a bad name is
      // reported first.
      if (length < 2 || length > 8 || !NameOK(text)) refusal = 3401;
      else refusal = host.GuildFoundRefusal();
      if (refusal == 0) {
        CVLMCommon_Msg_C2G_GuildCreate msg;
        msg.Fill(text.c_str());
        Send(msg);
      } else {
        ShowNotice(refusal);
        // A refused founding sends the same reply as Cancel does, and the box closes, so the
        // player has to start again.
        CVLMCommon_Msg_CG_GuildLockReply msg;
        Send(msg);
      }
      break;
    }
    case 11:
      // Up to 49 characters pass; a refused text closes the box as well.
      if (length < 50 && NameOK(text)) {
        CVLMCommon_Msg_CG_GuildNotice msg;
        msg.Fill(text.c_str());
        Send(msg);
      } else {
        ShowNoticeText(ClientText(3425), 0);
      }
      break;
    case 12:
    {
      // The test's first two prompts open the next one themselves; the third ends them.
      const int entry = m_nParam1;
      BoxSeams().GUI_GMWnd_OnInput(static_cast<WORD>(entry), text);
      hide = entry != 36001 && entry != 36002;
    }
      break;
    case 13: break;
    case 14: {
      bool digits = length == 11;
      for (wchar_t c : text) digits = digits && c >= L'0' && c <= L'9';
      if (!digits) {
        ShowNoticeText(L"你填写的电话号码位数错误", 1);
        hide = false;
        break;
      }
      // Read here rather than with ReadNumber, which stops after ten digits. Eleven digits can
      // exceed 32 bits, so the value travels as two halves: 10000000000 gives high 2 and low
      // 1410065408.
      uint64_t phone = 0;
      for (wchar_t c : text) phone = phone * 10 + static_cast<uint64_t>(c - L'0');
      const DWORD low = static_cast<DWORD>(phone), high = static_cast<DWORD>(phone >> 32);
      if (host.GetState() == 6) {
        CVLMCommon_Msg_C2G_PhoneNumber247 msg;
        msg.Fill(low, high);
        Send(msg);
        BoxSeams().Global_SetPhoneSent(1);
      } else {
        CVLMCommon_Msg_C2G_PhoneNumber380 msg;
        msg.Fill(low, high);
        Send(msg);
        main.ShowMsg(host.ServerText(2160), 2);
      }
      break;
    }
    case 15:
      // The length counts wide characters, before the conversion to UTF-8.
      if (length == 9) {
        CVLMCommon_Msg_C2G_ActiveCode msg;
        msg.Fill(static_cast<BYTE>(m_nParam1), tzp::WideToUtf8(text).c_str());
        Send(msg);
      } else {
        ShowNotice(5801);
        hide = false;
      }
      break;
    case 16:
      // Checks count, then balance, then bag room, and shows only the first failure. Each of them
      // closes the box. A negative balance or room counts as 0. Without the unsigned cast, a price
      // of 4000000000 would be negative in the int and Exceeds would wave it through.
      if (n < 1) {
        ShowNotice(1901);
      } else if (Exceeds(n, static_cast<uint32_t>(m_nPrice), static_cast<uint64_t>(std::max<long long>(host.CashBalance(), 0)))) {
        // The cash shop's unit price is a u32 (kept in the int price); the total is 64-bit.
        ShowNotice(1541);
      } else if (n > static_cast<uint64_t>(std::max<long long>(host.BagRoomFor(m_nParam1), 0))) {
        ShowNotice(1522);
      } else {
        CVLMCommon_Msg_C2G_BuyRMBShopItem msg;
        msg.Fill(static_cast<DWORD>(m_nParam1), static_cast<DWORD>(m_nPrice), static_cast<WORD>(n));
        Send(msg);
        BoxSeams().GUI_BuyRMB_DisableControl(m_nData);
      }
      break;
    case 18:
      // When the item lock does not allow it, the box closes and no rename is sent.
      if (host.ItemLockAllows()) {
        if (length < 2 || length > 6) {
          main.ShowMsg(ClientText(2115), 2);
        } else if (!NameOK(text)) {
          main.ShowMsg(ClientText(2122), 2);
        } else {
          CVLMCommon_Msg_C2G_RoleRename msg;
          msg.Fill(static_cast<DWORD>(m_nParam1), text.c_str());
          Send(msg);
        }
      }
      break;
    case 19:
      if (host.ItemLockAllows()) {
        if (length >= 2 && length <= 8 && NameOK(text)) {
          CVLMCommon_Msg_C2G_GuildRename msg;
          msg.Fill(text.c_str());
          Send(msg);
        } else {
          main.ShowMsg(ClientText(3401), 2);
        }
      }
      break;
    case 21:
    case 22:
      // The player must type the confirmation word of text 6924 exactly; anything else closes the
      // box with a notice.
      if (text == ClientText(6924)) {
        if (m_nType == 21) {
          CVLMCommon_Msg_CG_InputCheck110 msg;
          msg.Fill(static_cast<BYTE>(m_nParam1));
          Send(msg);
        } else {
          CVLMCommon_Msg_CG_InputCheck85 msg;
          msg.Fill(static_cast<BYTE>(m_nParam1));
          Send(msg);
        }
        // Both types share one slot numbering, with type 22 starting at 20: its value 3 disables
        // slot 23.
        BoxSeams().GUI_MingGeBag_DisableSlot(m_nParam1 + (m_nType == 22 ? 20 : 0));
      } else {
        ShowNotice(6925);
      }
      break;
    case 23:
      if (n > host.GetMoney(1)) {
        ShowNotice(19003);
      } else {
        CVLMCommon_Msg_C2G_InputNumber267 msg;
        msg.Fill(static_cast<DWORD>(n), static_cast<BYTE>(m_nParam1));
        Send(msg);
      }
      break;
    case 24:
      // Deletion needs the exact text 2164. A mismatch closes the box silently, while a match also
      // puts up a message without buttons.
      if (text == ClientText(2164)) {
        CVLMCommon_Msg_CG_DeletePlayer msg;
        msg.Fill(static_cast<DWORD>(m_nParam1));
        Send(msg);
        main.ShowMsg(ClientText(2107), 3);
      }
      break;
    case 25:
      // The report window checks the text's length when it is submitted.
      BoxSeams().GUI_Report_SendReport(text);
      break;
    default: break;
  }
  // Comes last because hiding resets the values the branches read.
  if (hide) Show(0);
}

// Undoes what the opening of the box left pending, then hides it. The branches run first because
// Show(0) zeroes m_nData.
void CVLMClient_GUI_MsgBoxInput::Cancel() {
  CVLMClient_GUI_BoxHost& host = BoxHost();
  Note("Cancel");
  switch (m_nType) {
    case 0:
      // The source must be restored before it is cleared, since the restore is told which one it
      // was.
      BoxSeams().GUI_Mgr_RestoreSplitSource(host.SplitSource());
      BoxSeams().GUI_Mgr_ClearSplitSource();
      host.m_nSplitSource = 0;
      break;
    case 1: BoxSeams().GUI_Bag_EnableButton(3500); break;
    // The slot passed to the bag is one higher than the stored value: m_nData 4 restores slot 5.
    case 7: BoxSeams().GUI_Bag_RestoreSlot(m_nData + 1); break;
    case 10: {
      CVLMCommon_Msg_CG_GuildLockReply msg;
      Send(msg);
      break;
    }
    default: break;
  }
  Show(0);
}

// Hiding doubles as the reset: values zeroed, edit emptied and closed to input, both buttons
// visible again. It also happens when the box was already hidden, which Begin relies on. m_nType
// and m_nPrice are kept.
void CVLMClient_GUI_MsgBoxInput::Show(int show) {
  CRXGUI_Dialog::Show(show);
  if (show != 0 && BoxHost().GetState() == F_GAME) {
    CVLMClient_GUI_ToolTip::HideChainTips();
  }
  if (show == 0) {
    if (CRXGUI_Control* ok = Query(C_OK)) ok->Show(1);
    if (CRXGUI_Control* cancel = Query(C_CANCEL)) cancel->Show(1);
    m_nParam1 = 0;
    m_nData = 0;
    if (CRXGUI_Edit* edit = Edit()) {
      edit->Clear();
      edit->Accept(0);
    }
  }
}

// Lets the dialog insert the character first, then filters the whole text, so a forbidden string
// is caught when its last character completes it. Type 15 is exempt, which leaves an activation
// code as typed, and so is a GM.
void CVLMClient_GUI_MsgBoxInput::OnChar(DWORD character, long data) {
  CRXGUI_Dialog::OnChar(character, data);
  if (m_nType == 15 || BoxHost().IsGM() != 0) return;
  CRXGUI_Edit* edit = Edit();
  if (edit == nullptr || edit->m_bAccept == 0) return;
  std::wstring text = edit->GetString();
  if (text.empty()) return;
  // The edit is written back only if something was replaced, so ordinary typing does not reset its
  // content.
  if (CVLMCommon::m_TableInvalidStringMgr.ReplaceInvalidString(text, 7)) edit->SetString(text.c_str());
}

// The dialog sees the key first; Enter and Esc then answer the box and are reported as handled
// whatever the dialog returned.
int CVLMClient_GUI_MsgBoxInput::OnKeyDown(DWORD key, long data) {
  const int result = CRXGUI_Dialog::OnKeyDown(key, data);
  if (key == VK_RETURN) {
    Confirm();
    return 1;
  }
  if (key == VK_ESCAPE) {
    Cancel();
    return 1;
  }
  return result;
}

// The control's id is in the high word of wParam and the event in the high word of lParam: a
// wParam of 0x00010000 with a click is OK. Input events from the edit switch the IME on and off
// with it.
int CVLMClient_GUI_MsgBoxInput::OnCommand(DWORD wParam, long lParam) {
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  const WORD control = HIWORD(wParam);
  if (code == msc_wClick && control == C_OK) Confirm();
  else if (code == msc_wClick && control == C_CANCEL) Cancel();
  else if (control == C_EDIT && (code == msc_wInputOn || code == msc_wInputOff))
    g_Global.m_GUI_Mgr.EnableIME(Edit(), code == msc_wInputOn ? 1 : 0);
  return 1;
}
