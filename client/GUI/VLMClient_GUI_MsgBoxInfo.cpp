/*
 * Runs the message box that many windows share: an opener records a box type with its parameters,
 * sets the text and shows the buttons, and the answer is acted on by type. Openers start with
 * Begin, which hides the box and so wipes the previous buttons, names and text, then fill in their
 * own and finish with Open. Clicks and keys lead to Confirm, Cancel or PayUpgrade, which turn the
 * type and parameters into a server message, a host call or a call through BoxSeams. Hiding keeps
 * the type and both numeric parameters, whose meaning depends on the type.
 */
#include "VLMClient_GUI_MsgBoxInfo.h"

#include <algorithm>
#include <ctime>
#include <cwchar>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_BoxNames.h"
#include "VLMClient_Hero.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Table_LingJian.h"
#include "VLMClient_GUI_21Award.h"
#include "VLMClient_GUI_4In1.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BaoShiHeCheng.h"
#include "VLMClient_GUI_BuyFengLing.h"
#include "VLMClient_GUI_ChangeFengLing.h"
#include "VLMClient_GUI_DanYao.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_EquipQiangHuaMove.h"
#include "VLMClient_GUI_FengLing.h"
#include "VLMClient_GUI_GuildChallenge.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_ServerList.h"
#include "VLMClient_GUI_ShopShenmi.h"
#include "VLMClient_GUI_ZuoQiQiangHua.h"
#include "VLMClient_Msg_WindowNames.h"

namespace {

// Control ids of "gui/script/MsgInfor.lua".
enum : WORD {
  C_OK = 0,
  C_CANCEL = 1,
  C_SINGLE_OK = 2,
  C_TEXT = 3,
  // The two pay buttons stand for money kinds 0 and 1, the numbers OnCommand hands to PayUpgrade.
  C_PAY0 = 5,
  C_PAY1 = 6,
  C_CLOSE14 = 9,
  C_LEAVE14 = 10,
  C_COUNTDOWN = 12,
  C_CHOICE1 = 13,
  C_CHOICE2 = 14,
};
constexpr WORD msc_wClick = 1101;

template <class M>
void Send(M& msg) {
  BoxHost().Send(&msg);
}

bool In(int n, std::initializer_list<int> set) {
  for (int v : set)
    if (v == n) return true;
  return false;
}

// The box types that ask a question: whichever opener shows one, the box carries OK and
// Cancel (a question is always cancellable: destroying an item, 4, among them).
bool IsQuestionType(int nType) {
  // Types opened by ConfirmAction, AskAboutPlayer or AskAboutPlayers are not listed, because those
  // openers show their buttons themselves. A new question opened through ShowConfirm,
  // ShowConfirmEx or ShowMsg must be added here, or its box comes up without OK and Cancel.
  return In(nType, {4,  6,  9,  11, 16, 18, 19, 20, 21, 22, 23, 24, 26, 28, 30, 31, 32, 33, 34, 39, 40, 43, 44, 46,
                    47, 48, 49, 51, 54, 55, 56, 59, 60, 63, 64, 65, 66, 67, 69, 70, 71, 72, 73, 74, 75, 76, 78, 79,
                    80, 82, 85, 86, 88, 90, 91, 93, 94});
}

}  // namespace

// ---- the box's own controls ----

void CVLMClient_GUI_MsgBoxInfo::ShowControl(WORD id, int show) {
  if (CRXGUI_Control* c = Query(id)) c->Show(show);
}

void CVLMClient_GUI_MsgBoxInfo::EnableControl(WORD id, int enable) {
  // Disable takes 1 to switch a button off, hence the reversed flag. An id that is missing or is
  // not a button is passed over.
  if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(Query(id))) b->Disable(enable != 0 ? 0 : 1);
}

void CVLMClient_GUI_MsgBoxInfo::SetText(const std::wstring& strMarkup) {
  // The markup is kept apart from m_strText, which the openers set themselves and Open writes to
  // the debug output.
  m_strMarkup = strMarkup;
  if (CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(C_TEXT))) {
    text->SetXML(strMarkup.c_str(), 0, 1, 0);
    text->SetClip(0, 0, 292, 60);
  }
}

void CVLMClient_GUI_MsgBoxInfo::ShowButtons(std::initializer_list<WORD> ids) {
  for (WORD id : ids) ShowControl(id, 1);
}

void CVLMClient_GUI_MsgBoxInfo::Begin(int nType) {
  // Hiding comes first because Show(0) resets the buttons and clears the names and text. Whatever
  // an opener stores before this call is lost, apart from the numeric parameters.
  Show(0);
  m_nType = nType;
}

void CVLMClient_GUI_MsgBoxInfo::Open() {
  // Must be the last step of an opener: it shows the box as prepared, counts it and logs
  // m_strText.
  if (CRXGUI_Control* text = Query(C_TEXT)) text->SetClip(0, 0, 292, 60);
  Show(1);
  ++m_dwShown;
  OutputDebugStringW((L"msgbox " + std::to_wstring(m_nType) + L": " + m_strText + L"\n").c_str());
}

// ---- openers ----

void CVLMClient_GUI_MsgBoxInfo::ShowConfirm(const std::wstring& strText, int nType, int nParam1) {
  Begin(nType);
  m_strText = strText;
  SetText(vlm_markup::BoxFrame(strText));
  // Type 61 offers two choices instead of OK and Cancel; OnCommand passes the chosen one on as 1
  // or 2.
  if (nType == 61) {
    ShowButtons({C_CHOICE1, C_CHOICE2});
  } else if (IsQuestionType(nType)) {
    ShowButtons({C_OK, C_CANCEL});
  }
  // m_nParam2 keeps the value of an earlier box here, so a type whose answer reads it has to be
  // opened with ShowConfirmEx.
  m_nParam1 = nParam1;
  Open();
}

void CVLMClient_GUI_MsgBoxInfo::ShowConfirmEx(const std::wstring& strText, int nType, int nParam1, int nParam2) {
  Begin(nType);
  m_strText = strText;
  m_nParam1 = nParam1;
  m_nParam2 = nParam2;
  SetText(vlm_markup::BoxFrame(strText));
  if (IsQuestionType(nType)) ShowButtons({C_OK, C_CANCEL});
  Open();
}

void CVLMClient_GUI_MsgBoxInfo::AskAboutPlayer(const std::wstring& strName, int nParam1, int nType) {
  const wchar_t* format = nType == 8    ? L"%s邀请加入你的队伍，是否同意？"
                          : nType == 12 ? L"你要把%s加为好友吗？"
                          : nType == 36 ? L"你确定要挑战%s吗？"
                                        : nullptr;
  Begin(nType);
  // Begin has already run, so an unsupported type closes the box that was open and shows nothing.
  if (format == nullptr) return;
  // The plain form of the name is for display only; the name as it was passed in is stored below,
  // because Confirm and Cancel send or forward that one.
  const std::wstring shown = BoxHost().PlainName(strName);
  m_strText = vlm_markup::Fill(format, shown);
  // The name is put through CDataText because it lands inside a CDATA section, which a closing
  // mark in the name would otherwise end early.
  SetText(vlm_markup::BoxFrame(L"<![CDATA[" + vlm_markup::Fill(format, vlm_markup::CDataText(shown)) + L"]]>"));
  ShowButtons({C_OK, C_CANCEL});
  m_strName1 = strName;
  m_nParam1 = nParam1;
  Open();
}

void CVLMClient_GUI_MsgBoxInfo::AskAboutPlayers(const std::wstring& strName1, const std::wstring& strName2, int nType) {
  Begin(nType);
  std::wstring text, markup;
  // Type 1 asks whether a team member (the first name) may invite the second; type 7 is a trade
  // request from the first. Each builds the plain text for m_strText and an escaped twin for the
  // markup.
  if (nType == 1) {
    const std::wstring a = BoxHost().PlainName(strName1), b = BoxHost().PlainName(strName2);
    text = L"你的队员" + a + L"想邀请" + b + L"入队，是否同意？";
    markup = L"你的队员" + vlm_markup::CDataText(a) + L"想邀请" + vlm_markup::CDataText(b) + L"入队，是否同意？";
  } else if (nType == 7) {
    text = strName1 + L"想和你交易，是否同意？";
    markup = vlm_markup::CDataText(strName1) + L"想和你交易，是否同意？";
  } else {
    return;
  }
  m_strText = text;
  SetText(vlm_markup::BoxFrame(L"<![CDATA[" + markup + L"]]>"));
  ShowButtons({C_OK, C_CANCEL});
  m_strName1 = strName1;
  // The answer to type 1 carries this second name, unchanged, to the server.
  m_strName2 = strName2;
  Open();
}

namespace {

// The row's first "%d" or "%s" (whichever comes first) replaced by the value.
std::wstring FillFirst(std::wstring row, const std::wstring& value) {
  const size_t d = row.find(L"%d"), s = row.find(L"%s");
  // find returns npos, the largest size_t, for a missing placeholder, so the minimum picks the one
  // that exists or the earlier of two. With the value 7, "a %s b %d" becomes "a 7 b %d"; a row
  // without either stays as it is.
  const size_t at = std::min(d, s);
  if (at != std::wstring::npos) row.replace(at, 2, value);
  return row;
}

std::wstring DateOf(DWORD dwTime) {
  const time_t t = static_cast<time_t>(dwTime);
  struct tm parts {};
  localtime_r(&t, &parts);
  wchar_t text[32];
  // tm_year counts from 1900 and tm_mon from 0, so 124, 0 and 5 give 2024-01-05, in local time.
  swprintf(text, 32, L"%d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
  return text;
}

}  // namespace

std::wstring CVLMClient_GUI_MsgBoxInfo::TextByID(DWORD dwTextID) {
  // The text table's rows are the client's own markup fragments; a server's name is text.
  const std::wstring row = ClientText(dwTextID);
  const CVLMClient_Login& login = g_Global.m_Login;
  switch (dwTextID) {
    case 2132:
      return FillFirst(row, vlm_markup::MarkupText(login.GetServerName(static_cast<int>(g_Global.m_Config.LoginServerID))));
    // The division rounds down and 1 is the least shown: a wait of 150 gives 2, and one of 30
    // gives 1 instead of 0.
    case 2136: return FillFirst(row, std::to_wstring(std::max<DWORD>(login.m_LoginWait / 60, 1)));
    case 2137:
    case 2140:
    case 2141:
    case 2142: return FillFirst(row, DateOf(login.m_LoginTimes[0]));
    case 2145: {
      const std::wstring name = login.GetServerName(static_cast<int>(login.m_LoginServer));
      // An empty name is replaced by a fixed "unknown server" text.
      return FillFirst(row, name.empty() ? L"未知服务器" : vlm_markup::MarkupText(name));
    }
    default: return row;
  }
}

void CVLMClient_GUI_MsgBoxInfo::ShowTextByID(DWORD dwTextID) {
  // The type decides what the single OK does: 17 quits the client, 95 runs the disconnect
  // handling, and 2 only closes the box.
  Begin(dwTextID == 2117 ? 17 : dwTextID == 2130 ? 95 : 2);
  m_strText = TextByID(dwTextID);
  SetText(vlm_markup::BoxFrame(m_strText));
  ShowButtons({C_SINGLE_OK});
  Open();
}

// Starts from Cancel and the first pay button, then either adds the second pay button (type 10) or
// swaps the pay buttons for OK. The text is chosen afterwards; when there is none, the box is
// hidden again, which also takes these buttons back.
void CVLMClient_GUI_MsgBoxInfo::ConfirmAction(int nType, int nValue) {
  Begin(nType);
  ShowButtons({C_CANCEL, C_PAY0});
  // Hiding re-enables only OK, so a pay button that an earlier skill question disabled has to be
  // enabled again here.
  EnableControl(C_CANCEL, 1);
  EnableControl(C_PAY0, 1);
  EnableControl(C_PAY1, 1);
  if (nType == 10) {
    ShowControl(C_PAY1, 1);
  } else {
    ShowControl(C_PAY0, 0);
    ShowControl(C_PAY1, 0);
    ShowControl(C_OK, 1);
    EnableControl(C_OK, 1);
  }
  if (nType == 10) {
    SkillUpgradeQuestion(nValue);
    return;
  }
  DWORD textID = 0;
  switch (nType) {
    case 29: textID = 1530; break;
    case 52:
      // The value maps onto two runs of text ids: 95 to 99 give 6100 to 6104, and 145 to 147 give
      // 6110 to 6112. Other values leave the id at 0 and no box opens.
      if (nValue >= 95 && nValue <= 99) textID = static_cast<DWORD>(6005 + nValue);
      else if (nValue >= 145 && nValue <= 147) textID = static_cast<DWORD>(5965 + nValue);
      break;
    case 77:
    case 81:
    case 87:
    case 89:
    case 92:
      // ComputedQuestion opens or hides the box itself, so nothing below may run after it.
      ComputedQuestion(nType, nValue);
      return;
    case 83: textID = BoxHost().HeroClassIndex() == 1 ? 20100 : 20101; break;
    case 84: textID = 3485; break;
    default: break;
  }
  if (textID == 0) {
    Show(0);
    return;
  }
  m_strText = ClientText(textID);
  SetText(vlm_markup::BoxFrame(m_strText));
  m_nParam1 = nValue;
  Open();
}

namespace {
// A number in its own colour inside the box's text run.
std::wstring ColouredNumber(DWORD dwValue, bool bShort) {
  // Ends the text run it is placed in, writes the number as a run of its own and starts a new run
  // for the rest of the sentence. It therefore only fits inside an open run. Red marks an amount
  // the hero can't pay.
  return L"</char><char Color = " + std::wstring(bShort ? L"ffff0000" : L"ffffffff") + L">" +
         std::to_wstring(dwValue) + L"</char><char>";
}
}  // namespace

// Handles the questions whose text holds looked-up values. A case sets textID only after its
// lookup succeeded, so leaving it early means 0 and a hidden box. The order of the values must
// match the order of the placeholders in the text row.
void CVLMClient_GUI_MsgBoxInfo::ComputedQuestion(int nType, int nValue) {
  CVLMClient_GUI_BoxHost& host = BoxHost();
  DWORD textID = 0;
  std::vector<std::wstring> values;
  int param = nValue;
  bool okEnabled = true;
  switch (nType) {
    case 77: {
      const std::wstring name = host.KnownPlayerName(static_cast<DWORD>(nValue));
      textID = 15010;
      // An unknown player does not stop the question; a fixed word takes the place of the name.
      values = {name.empty() ? L"未知" : vlm_markup::MarkupText(name)};
      break;
    }
    case 81: {
      const std::wstring name = CVLMClient_GUI_DanYao::GetDanYaoAttrName(static_cast<DWORD>(nValue));
      if (name.empty()) break;
      textID = 7315;
      values = {name};
      // The caller passes a tab, but the answer sends a type, so the parameter is converted before
      // it is stored.
      param = CVLMClient_GUI_DanYao::TabToType(static_cast<DWORD>(nValue));
      break;
    }
    case 87: {
      const BYTE* entry = host.SpiritBagEntry(nValue);
      // The first two bytes of the entry are the id, low byte first: 0x34 and 0x12 give 0x1234. Id
      // 0 is an empty slot. The stored parameter stays the bag index, from which Confirm reads the
      // entry again.
      const WORD id = entry != nullptr ? static_cast<WORD>(entry[0] | entry[1] << 8) : 0;
      const CVLMCommon_Table_LingJian* row = id != 0 ? CVLMCommon::m_TableLingJianMgr.Query(id) : nullptr;
      if (row == nullptr) break;
      textID = 20604;
      values = {vlm_markup::MarkupText(row->m_wstrName), std::to_wstring(row->m_dwSellMoney)};
      break;
    }
    case 89: {
      const CVLMCommon_Table_LingJian* row =
          nValue > 0 && nValue <= 0xFFFF ? CVLMCommon::m_TableLingJianMgr.Query(static_cast<WORD>(nValue)) : nullptr;
      if (row == nullptr) break;
      textID = 20613;
      values = {std::to_wstring(row->m_dwBuyMoney), vlm_markup::MarkupText(row->m_wstrName)};
      break;
    }
    case 92: {
      std::wstring name;
      DWORD level = 0, contribution = 0, money = 0;
      if (!host.FactionSkillUpgrade(nValue, name, level, contribution, money)) break;
      // Having exactly the required amount is enough. Each shortage colours its own number, and
      // either one disables OK.
      const bool shortContribution = host.HeroAttr(1) < contribution, shortMoney = host.GetMoney(1) < money;
      okEnabled = !shortContribution && !shortMoney;
      textID = 21122;
      values = {vlm_markup::MarkupText(name), std::to_wstring(level), ColouredNumber(contribution, shortContribution),
                ColouredNumber(money, shortMoney)};
      break;
    }
    default: break;
  }
  if (textID == 0) {
    Show(0);
    return;
  }
  m_strText = vlm_markup::FillInOrder(ClientText(textID), values);
  SetText(vlm_markup::BoxFrame(m_strText));
  // Also enables OK when everything is affordable, so the state never depends on the previous box.
  EnableControl(C_OK, okEnabled ? 1 : 0);
  m_nParam1 = param;
  Open();
}

void CVLMClient_GUI_MsgBoxInfo::SkillUpgradeQuestion(int nSkillID) {
  CVLMClient_GUI_BoxHost& host = BoxHost();
  std::wstring name;
  DWORD next = 0;
  long long cost = -1;
  host.SkillUpgrade(static_cast<DWORD>(nSkillID), name, next, cost);
  // The cost starts at -1, so a negative value here means the lookup gave none; a system message
  // names the skill ids and the box stays closed. It also makes the unsigned casts below valid.
  if (cost < 0) {
    wchar_t text[96];
    swprintf(text, 96, L"技能TYPEID:%d 下级TYPEID：%d", nSkillID, static_cast<int>(next));
    MessageBoxW(nullptr, text, L"升级技能时发现pLearn为空！", MB_OK);
    Show(0);
    return;
  }
  // Each money kind is checked by itself. With a cost of 500, 300 of kind 0 and 800 of kind 1, the
  // first pay button is disabled, the second works, and the normal question appears. Only when
  // both fall short does the text ask for more money, in red.
  const bool short0 = host.GetMoney(0) < static_cast<unsigned long long>(cost);
  const bool short1 = host.GetMoney(1) < static_cast<unsigned long long>(cost);
  const std::wstring skill = vlm_markup::MarkupText(name);
  const std::wstring question = short0 && short1 ? L"升级 " + skill + L" 需要更多的金钱" : L"您确认升级 " + skill + L" 吗？";
  m_strText = L"<Root><div Algin = Center Stroke = ff221f0d>\t\t\t\t\t\t\t\t<char>" + question +
              L"</char><br Gap = 0 />\t\t\t\t\t\t\t    <char Color = " + (short0 && short1 ? L"ffff0000" : L"ffffffff") +
              L">消耗金钱：" + std::to_wstring(cost) + L"</char></div></Root>";
  // This markup is already a complete document, so it does not go through BoxFrame as the other
  // texts do.
  SetText(m_strText);
  EnableControl(C_PAY0, short0 ? 0 : 1);
  EnableControl(C_PAY1, short1 ? 0 : 1);
  m_nParam1 = nSkillID;
  Open();
}

void CVLMClient_GUI_MsgBoxInfo::ShowMsg(const std::wstring& strText, int nType) {
  Begin(nType);
  m_strText = strText;
  SetText(vlm_markup::BoxFrame(strText));
  // Type 2 has a single OK and type 14 its own leave and close buttons. A type in none of these
  // groups, such as 3, gets no button. The numeric parameters are not set here and keep their
  // earlier values.
  if (nType == 2) {
    ShowButtons({C_SINGLE_OK});
  } else if (nType == 14) {
    ShowButtons({C_LEAVE14, C_CLOSE14});
  } else if (IsQuestionType(nType)) {
    ShowButtons({C_OK, C_CANCEL});
  }
  Open();
}

// ---- box operations ----

void CVLMClient_GUI_MsgBoxInfo::Show(int show) {
  CRXGUI_Dialog::Show(show);
  // A question in the world ends what the mouse carried: the tips hide and the drag ends.
  if (show != 0 && BoxHost().GetState() == F_GAME) {
    CVLMClient_GUI_ToolTip::HideChainTips();
    g_Global.m_GUI_Mgr.m_Chain.CancelDrag();
  }
  if (show == 0) {
    // Brings the box back to its neutral state for the next opener. OK is enabled again because
    // ComputedQuestion may have disabled it, and the countdown line is emptied because only two
    // types refill it.
    ShowControl(C_OK, 0);
    EnableControl(C_OK, 1);
    for (WORD id : {C_CANCEL, C_SINGLE_OK, C_PAY0, C_PAY1, C_CLOSE14, C_LEAVE14, C_CHOICE1, C_CHOICE2}) ShowControl(id, 0);
    if (CRXGUI_Cooking* line = dynamic_cast<CRXGUI_Cooking*>(Query(C_COUNTDOWN))) line->Release();
    // Confirm and Cancel copy these strings before they hide the box, since they are gone
    // afterwards.
    m_strName1.clear();
    m_strName2.clear();
    m_strText.clear();
    return;
  }
}

int CVLMClient_GUI_MsgBoxInfo::OnKeyDown(DWORD key, long data) {
  const int result = CRXGUI_Dialog::OnKeyDown(key, data);
  // Type 3 is the waiting notice shown after leaving or reselecting a role; Enter and Escape must
  // not close it.
  if (m_nType == 3) return result;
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

int CVLMClient_GUI_MsgBoxInfo::OnCommand(DWORD wParam, long lParam) {
  // Notifications other than clicks are consumed without effect.
  if (HIWORD(static_cast<DWORD>(lParam)) != msc_wClick) return 1;
  switch (HIWORD(wParam)) {
    case C_OK:
    case C_SINGLE_OK: Confirm(); break;
    case C_CANCEL: Cancel(); break;
    case C_PAY0: PayUpgrade(0); break;
    case C_PAY1: PayUpgrade(1); break;
    case C_CLOSE14: Show(0); break;
    case C_LEAVE14: {
      CVLMCommon_Msg_CG_CopyLeiTaiCancal msg;
      Send(msg);
      BoxSeams().GUI_Tip_RemoveTip(247);
      break;
    }
    case C_CHOICE1:
    case C_CHOICE2:
      // m_nParam1 is the number the opener passed to ShowConfirm; the second argument tells which
      // of the two buttons was clicked.
      BoxSeams().GUI_ServerList_Connect(m_nParam1, HIWORD(wParam) == C_CHOICE1 ? 1 : 2);
      break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_MsgBoxInfo::PayUpgrade(int nKind) {
  // The parameter is the skill id, and 0 means there is nothing to buy. It is reset to 0 below, so
  // a second click cannot send the same request again.
  if (m_nParam1 != 0) {
    // The learn row's cost check comes with the skill tables; the server checks it as well.
    const long long cost = BoxHost().SkillUpgradeCost(m_nParam1, nKind);
    // A negative cost means it is not known here; the request then goes out and the server
    // decides.
    if (cost >= 0 && BoxHost().GetMoney(nKind) < static_cast<unsigned long long>(cost)) {
      ShowNotice(nKind == 0 ? 2302 : 2303);
    } else {
      CVLMCommon_Msg_CG_SkillUpgrade msg;
      msg.Fill(static_cast<DWORD>(m_nParam1), static_cast<BYTE>(nKind));
      Send(msg);
    }
  }
  m_nParam1 = 0;
  Show(0);
}

void CVLMClient_GUI_MsgBoxInfo::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  if (m_bShow == 0 || (m_nType != 40 && m_nType != 49)) return;
  const int value = m_nType == 40 ? BoxHost().ActivityCountdown() : BoxHost().GuildCountdown();
  // A guild countdown of -1 means none is running, so the line is left alone. The activity
  // countdown of type 40 has no such value and is always written.
  if (m_nType == 49 && value == -1) return;
  if (CRXGUI_Cooking* line = dynamic_cast<CRXGUI_Cooking*>(Query(C_COUNTDOWN))) {
    const std::wstring markup = L"<Root><div Algin = Center><char Stroke = ff221f0d>倒计时：" +
                                std::to_wstring(value) + L"秒</char></div></Root>";
    line->SetXML(markup.c_str(), 0, 1, 0);
  }
}

// ---- answers ----

void CVLMClient_GUI_MsgBoxInfo::Confirm() {
  // Everything is copied first: hiding clears the names, and an action below may open this box
  // again with a new type and new parameters.
  const int type = m_nType, p1 = m_nParam1, p2 = m_nParam2;
  const std::wstring name1 = m_strName1, name2 = m_strName2;
  CVLMClient_GUI_BoxHost& host = BoxHost();
  // The box hides first (10 stays open for its pay buttons, 84 decides itself), so that an
  // action may open a box again.
  if (type != 10 && type != 84) Show(0);
  CVLMClient_GUI_MsgBoxInfo& main = g_Global.m_GUI_Mgr.MsgBoxInfo();
  switch (type) {
    case 1: {
      CVLMCommon_Msg_CG_RequestAnswer msg;
      // The 1 accepts and the name is that of the invited player; Cancel sends the same message
      // with 0.
      msg.Fill(1, name2.c_str());
      Send(msg);
      break;
    }
    case 4: {
      CVLMCommon_Msg_CG_DestroyItem msg;
      msg.Fill(static_cast<BYTE>(p1));
      Send(msg);
      break;
    }
    case 6:
      // p2 is -1 when the item is to be used, and otherwise the equipment slot it moves to. p1 is
      // the bag slot in both cases, and Cancel reads the pair the same way.
      if (p2 == -1) {
        CVLMCommon_Msg_CG_UseItem msg;
        msg.Fill(2, static_cast<BYTE>(p1));
        Send(msg);
      } else {
        CVLMCommon_Msg_CG_MoveItem msg;
        msg.Fill(2, static_cast<BYTE>(p1), 1, static_cast<BYTE>(p2));
        Send(msg);
      }
      break;
    case 7: BoxSeams().Trade_ReplyRequest(1); break;
    case 8: BoxSeams().Team_ReplyInvite(1, p1, name1); break;
    case 9:
    case 30: {
      // Type 9 leaves the server and marks this as intended, while 30 only goes back to the role
      // selection. Both stop the automatic fighting and open the waiting notice, which works
      // because this box was hidden beforehand.
      if (type == 9) {
        CVLMCommon_Msg_C2G_LeaveServer msg;
        Send(msg);
        BoxSeams().Global_SetLeaveOnPurpose(1);
      } else {
        CVLMCommon_Msg_CG_ReselectRole msg;
        Send(msg);
      }
      BoxSeams().AutoFight_Stop();
      main.ShowMsg(ClientText(2129), 3);
      break;
    }
    case 11: {
      CVLMCommon_Msg_C2G_RepairAll msg;
      msg.m_byFixed0 = static_cast<BYTE>(p1);
      msg.m_byFixed1 = static_cast<BYTE>(p2);
      Send(msg);
      BoxSeams().Sound_CreateWave(L"Music/ui/修理.wav", 0, 1);
      break;
    }
    case 12: {
      CVLMCommon_Msg_CG_FriendAddByName msg;
      msg.Fill(name1.c_str());
      Send(msg);
      break;
    }
    case 16:
      // The leave message is sent only in states above 3; in the lower ones the client just quits.
      if (host.GetState() > 3) {
        CVLMCommon_Msg_C2G_LeaveServer msg;
        Send(msg);
        BoxSeams().Global_SetLeaveOnPurpose(1);
      }
      host.PostQuit();
      break;
    case 17: host.PostQuit(); break;
    case 18: BoxSeams().GUI_BaoShiHeCheng_DoSynthesis(p1, p2); break;  // (gem count, currency)
    case 19: {
      // The remodel window asks with (currency, 0): the currency goes out.
      CVLMCommon_Msg_C2G_EquipGaiZao msg;
      msg.Fill(static_cast<BYTE>(p1));
      Send(msg);
      break;
    }
    // The merge's own request with the currency asked with; it disables the window's
    // slots once sent.
    case 20: BoxSeams()._4In1_SendCombine(p1); break;
    // The refining's bound question: its OK starts the refining.
    case 41:
    case 42: BoxSeams().EquipJianDing_StartRefine(); break;
    case 21: BoxSeams()._8In1_SendCombine(); break;
    case 22: {
      CVLMCommon_Msg_C2G_EquipHunExtract msg;
      Send(msg);
      break;
    }
    case 23: {
      CVLMCommon_Msg_C2G_EquipChange msg;
      Send(msg);
      break;
    }
    case 24: {
      CVLMCommon_Msg_C2G_EquipHunAttach msg;
      Send(msg);
      break;
    }
    case 26: {
      CVLMCommon_Msg_CG_ShopSellItem msg;  // the sale of valuable equipment
      msg.Fill(static_cast<BYTE>(p1), static_cast<BYTE>(p2));
      Send(msg);
      break;
    }
    case 28: {
      CVLMCommon_Msg_C2G_MsgBoxAnswer326 msg;
      msg.Fill(static_cast<DWORD>(p1));
      Send(msg);
      break;
    }
    case 29: {
      CVLMCommon_Msg_CG_UseItem msg;
      msg.Fill(2, static_cast<BYTE>(p1));
      Send(msg);
      break;
    }
    case 31: BoxSeams().Global_StartReconnect(); break;
    case 32: {
      CVLMCommon_Msg_C2G_GuildConfirm330 msg;
      Send(msg);
      break;
    }
    case 33: {
      CVLMCommon_Msg_C2G_GuildDissolve msg;
      msg.m_byFixed = 2;
      Send(msg);
      break;
    }
    case 34: {
      CVLMCommon_Msg_CG_GuildExpel msg;
      msg.Fill(static_cast<DWORD>(p1));
      Send(msg);
      break;
    }
    case 36: {
      CVLMCommon_Msg_C2G_ChallengePlayer msg;
      // p1 is not the player's id itself; the host translates it.
      msg.Fill(host.ChallengePlayerID(p1));
      Send(msg);
      break;
    }
    case 39: {
      CVLMCommon_Msg_CG_MailDelete msg;  // the mail window's delete
      msg.Fill(static_cast<DWORD>(p1));
      Send(msg);
      break;
    }
    case 40: {
      // p1 is the activity id and selects the sign-up message: 35, 41 and 43 have one each, while
      // 46, 58 and 62 share one that carries the id. Any other id sends nothing and only has its
      // tip removed.
      if (p1 == 35) {
        CVLMCommon_Msg_C2G_HuoDong_MapAI_17_QueRenBaoMing msg;
        Send(msg);
      } else if (p1 == 41) {
        CVLMCommon_Msg_C2G_HuoDong_MapAI_19_QueRenBaoMing msg;
        Send(msg);
      } else if (p1 == 43) {
        CVLMCommon_Msg_C2G_HuoDong_MapAI_20_QueRenBaoMing msg;
        Send(msg);
      } else if (p1 == 46 || p1 == 58 || p1 == 62) {
        CVLMCommon_Msg_CG_HuoDong_QueRenBaoMing msg;
        msg.Fill(static_cast<BYTE>(p1));
        Send(msg);
        BoxSeams().GUI_Tip_RemoveTip(p1 == 46 ? 47 : p1);
      }
      BoxSeams().GUI_Tip_RemoveTip(p1);
      break;
    }
    case 43: {
      CVLMCommon_Msg_C2G_TeamMateConfirm msg;
      msg.Fill(static_cast<DWORD>(p1));
      Send(msg);
      // p2 names the control that the asking window disables once the request is sent.
      BoxSeams().GUI_TeamMate_DisableControl(p2);
      break;
    }
    case 44: {
      CVLMCommon_Msg_CG_ShopShenmiChoice msg;
      msg.Fill(1);
      Send(msg);
      BoxSeams().GUI_ShopShenmi_DisableControl(p1);
      break;
    }
    case 46: {
      CVLMCommon_Msg_CG_GetAwardsConfirm msg;
      Send(msg);
      BoxSeams().GUI_21Award_DisableButton(5000);
      break;
    }
    case 47: {
      CVLMCommon_Msg_C2G_ChallengeConfirm msg;
      Send(msg);
      BoxSeams().GUI_GuildChallenge_DisableButton(100);
      break;
    }
    case 48:
    case 64: host.UseBagItemConfirmed(p1); break;
    case 49: {
      CVLMCommon_Msg_C2G_MsgBoxAnswer335 msg;
      Send(msg);
      break;
    }
    case 51: {
      CVLMCommon_Msg_C2G_HuoDong_BaoMing msg;
      msg.Fill(static_cast<BYTE>(p1));
      Send(msg);
      break;
    }
    case 52: {
      CVLMCommon_Msg_C2G_NpcTalkChoose msg;
      msg.Fill(9, static_cast<DWORD>(p1));
      Send(msg);
      break;
    }
    case 54: {
      CVLMCommon_Msg_C2G_GuildAnswer msg;
      msg.Fill(1);
      Send(msg);
      BoxSeams().Guild_ClearInvitation();
      break;
    }
    case 55: {
      CVLMCommon_Msg_C2G_HuoDongJoin msg;
      msg.Fill(static_cast<BYTE>(p1), static_cast<BYTE>(p2));
      Send(msg);
      break;
    }
    case 56: {
      CVLMCommon_Msg_C2G_ZuoQiQiangHuaConfirm msg;
      Send(msg);
      BoxSeams().GUI_ZuoQiQiangHua_DisableButton(1);
      break;
    }
    case 59: BoxSeams().GUI_MingGeBag_MoveStar(p1, p2); break;
    case 60: BoxSeams().GUI_MingGeBag_StartMergeAll(); break;
    case 63:
      // p2 is the price and is compared with the cash balance. The slot in p1 counts from 0 and
      // the message from 1, so slot 4 goes out as 5. The slot backgrounds are hidden whether or
      // not the request was sent, as Cancel does too.
      if (host.CashBalance() < static_cast<long long>(p2)) {
        ShowNotice(1807);
      } else {
        CVLMCommon_Msg_C2G_BagOpenSlot msg;
        msg.Fill(1, static_cast<BYTE>(p1 + 1));
        Send(msg);
        BoxSeams().GUI_Bag_SetWaiting(1);
      }
      BoxSeams().GUI_Bag_HideSlotBackgrounds();
      break;
    case 65: BoxSeams()._8In1_PutItem(p1, p2); break;
    case 66: BoxSeams()._8In1_RequestCombine(1); break;
    // The currency is not part of the request; a sent request disables the window's slots.
    case 67: BoxSeams().EquipQiangHuaMove_SendRequest(); break;
    case 69: BoxSeams().EquipTL3TOTL4_SendRequest(); break;
    case 70: host.OpenUrl(host.WeiboBindUrl()); break;
    case 71: BoxSeams().Global_ConfirmWeiboBind(); break;
    case 72: BoxSeams().MingGe_RequestBuyHunter(); break;
    case 73: {
      CVLMCommon_Msg_C2G_MsgBoxAnswer391 msg;
      msg.Fill(static_cast<DWORD>(p1), 1);
      Send(msg);
      break;
    }
    case 74: {
      CVLMCommon_Msg_C2G_MsgBoxAnswer301 msg;
      Send(msg);
      break;
    }
    case 75: BoxSeams().Master_ConfirmRequest(); break;
    case 76: BoxSeams().Master_ConfirmAbout(p1); break;
    case 77: {
      CVLMCommon_Msg_C2G_MsgBoxAnswer297 msg;
      msg.Fill(1);
      Send(msg);
      break;
    }
    case 78: BoxSeams().YuanShen_RequestActivateSoul(p1); break;
    case 79: BoxSeams().YuanShen_RequestChangeSoul(p2, p1); break;  // (soul, class choice)
    case 80: BoxSeams().JingMai_RefineEdge(p1); break;
    case 81: {
      CVLMCommon_Msg_C2G_DanYaoFreeTake msg;
      msg.Fill(static_cast<BYTE>(p1));
      Send(msg);
      break;
    }
    case 82: {
      CVLMCommon_Msg_C2G_Revive msg;
      msg.Fill(0);
      Send(msg);
      break;
    }
    case 83:
      // The item lock is asked first and stops everything when it refuses. After that a set offer
      // flag leads to a notice, and only a clear one sends the request.
      if (host.ItemLockAllows()) {
        if (host.HeroOfferFlag()) {
          ShowNotice(20108);
        } else {
          CVLMCommon_Msg_C2G_MsgBoxAnswer254 msg;
          Send(msg);
        }
      }
      break;
    case 84:
      // The box is still open while the check runs, because type 84 skips the early hide; it is
      // hidden afterwards whatever the check did.
      BoxSeams().Guild_CooldownCheck();
      Show(0);
      break;
    case 85: {
      CVLMCommon_Msg_C2G_SixAnswer234 msg;
      const CVLMClient_Six* six = g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Six : nullptr;
      // Without a hero both numbers go out as 0.
      msg.Fill(six != nullptr ? six->m_byCounter : 0, six != nullptr ? six->m_byBest : 0);
      Send(msg);
      break;
    }
    case 86: {
      CVLMCommon_Msg_C2G_SixAnswer235 msg;
      // The attempt price of the attempts used today (none past the ten prices).
      const BYTE used = g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_Six.m_byUsed : 0;
      // The attempts used are the index of the next price: after 3 attempts the price at index 3
      // is sent. From 10 on the index would leave the ten prices, so 0 is sent instead.
      msg.Fill(used < 10 ? CVLMCommon::m_TableConfig.m_dwValue25[used] : 0);
      Send(msg);
      break;
    }
    case 87:
      // The entry is looked up again because the slot may have changed since the question was
      // asked; a missing or empty one sends nothing.
      if (BYTE* entry = host.SpiritBagEntry(p1); entry != nullptr && (entry[0] | entry[1]) != 0) {
        CVLMCommon_Msg_C2G_FengLingSell msg;
        msg.Fill(static_cast<WORD>(entry[0] | entry[1] << 8), entry[13]);
        Send(msg);
        // Clearing the id marks the slot as empty and must follow Fill, which reads the id from
        // these bytes.
        entry[0] = entry[1] = 0;
        BoxSeams().GUI_FengLing_SetSlot(p1, 1);
      }
      break;
    case 88: BoxSeams().GUI_ChangeFengLing_ConfirmReroll(); break;
    case 89: {
      CVLMCommon_Msg_C2G_BuyFengLing msg;
      msg.Fill(static_cast<WORD>(p1));
      Send(msg);
      BoxSeams().GUI_BuyFengLing_Hide();
      break;
    }
    case 90: BoxSeams().FengLing_NotifyConsumables(); break;
    case 91: {
      CVLMCommon_Msg_C2G_MsgBoxAnswer227 msg;
      msg.Fill(static_cast<BYTE>(p1));
      Send(msg);
      break;
    }
    case 92: {
      CVLMCommon_Msg_C2G_FactionSkillUpgrade msg;
      // The faction is read at the moment of the answer, while p1 is the skill the question was
      // opened for.
      msg.Fill(static_cast<BYTE>(host.HeroFaction()), static_cast<BYTE>(p1));
      Send(msg);
      break;
    }
    case 93: BoxSeams().Global_SwitchServer(); break;
    case 94: {
      CVLMCommon_Msg_C2G_NpcFuncRequest216 msg;
      Send(msg);
      break;
    }
    case 95: BoxSeams().Global_OnDisconnect(); break;
    default: break;  // 2, 3, 10, 14 and the types without an action
  }
}

// Escape and the Cancel button end here. The type, parameters and names are copied before the box
// hides, as in Confirm. Only types that owe the server a refusal, or a window some restoring, have
// a case; the others just close.
void CVLMClient_GUI_MsgBoxInfo::Cancel() {
  const int type = m_nType, p1 = m_nParam1, p2 = m_nParam2;
  const std::wstring name1 = m_strName1, name2 = m_strName2;
  CVLMClient_GUI_BoxHost& host = BoxHost();
  Note("Cancel");
  Show(0);
  switch (type) {
    case 1: {
      CVLMCommon_Msg_CG_RequestAnswer msg;
      msg.Fill(0, name2.c_str());
      Send(msg);
      break;
    }
    // Declining to destroy the item has the bag restore slot p1.
    case 4: BoxSeams().GUI_Bag_RestoreSlot(p1); break;
    case 6:
      BoxSeams().GUI_Bag_RestoreSlot(p1);
      if (p2 != -1) BoxSeams().GUI_EquipBag_RestoreSlot(p2);
      break;
    case 7: BoxSeams().Trade_ReplyRequest(0); break;
    case 8: BoxSeams().Team_ReplyInvite(0, p1, name1); break;
    case 31:
      // Declining to reconnect clears the mark for an intended leave first and then runs the
      // ordinary disconnect handling.
      BoxSeams().Global_SetLeaveOnPurpose(0);
      BoxSeams().Global_OnDisconnect();
      break;
    case 40:
      // While the activity countdown is not 0, declining leaves a tip behind. Activities 46, 58
      // and 62 use tips 47, 61 and 63; the others use their own id.
      if (host.ActivityCountdown() != 0)
        BoxSeams().GUI_Tip_AddTip(p1 == 46 ? 47 : p1 == 58 ? 61 : p1 == 62 ? 63 : p1);
      break;
    case 49:
      // The guild tip appears only while a countdown runs; -1 means there is none.
      if (host.GuildCountdown() != -1) BoxSeams().GUI_Tip_ShowGuildTip();
      break;
    case 54: {
      CVLMCommon_Msg_C2G_GuildAnswer msg;
      msg.Fill(0);
      Send(msg);
      BoxSeams().Guild_ClearInvitation();
      break;
    }
    case 63: BoxSeams().GUI_Bag_HideSlotBackgrounds(); break;
    case 73: {
      CVLMCommon_Msg_C2G_MsgBoxAnswer391 msg;
      // The same message as in Confirm, with 0 for no instead of 1.
      msg.Fill(static_cast<DWORD>(p1), 0);
      Send(msg);
      break;
    }
    case 77: {
      CVLMCommon_Msg_C2G_MsgBoxAnswer297 msg;
      msg.Fill(0);
      Send(msg);
      break;
    }
    default: break;
  }
}
