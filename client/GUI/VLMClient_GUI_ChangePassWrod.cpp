/*
 * Lets the player change the account password by checking the three typed values, sending one web
 * request and showing the outcome. Local refusals and server answers share one path: Submit and
 * Request both turn their result into a short word for OnReply, which picks the text, the marks
 * and the edits to empty. A refused address, a failed start or a failed transfer goes to a message
 * box instead and leaves the dialog as it was. Texts are chosen by index, so the numbers passed to
 * SetMessage depend on the order of the table in Text.
 */
#include "VLMClient_GUI_ChangePassWrod.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXKernel_String.h"
#include "VLMClient_Global.h"
#include "VLMClient_Https.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_InvalidStringMgr.h"
#include "VLMClient_GUI_Rolling.h"

namespace {

const wchar_t* const kCaption = L"错误！";
// ReplyWord compares and cuts exactly 3 characters, so its count and this prefix have to change
// together.
const char kBom[] = "\xEF\xBB\xBF";

// The words are joined into the markup as they are, so they must not contain markup characters of
// their own.
std::wstring Red(const wchar_t* pszWords) {
  return std::wstring(L"<Root><div Algin = Left Stroke = ff1c1c1c><char Color = ffff0000>") + pszWords +
         L"</char></div></Root>";
}

std::string Ansi(const std::wstring& strText) {
  std::string bytes;
  CRXKernel_String::Unicode2Ansi(strText.c_str(), bytes);
  return bytes;
}

}  // namespace

CVLMClient_GUI_ChangePassWord::CVLMClient_GUI_ChangePassWord() : m_nMessage(-1) {}

// Entries 0 and 4 are not built by Red: 0 brings its own markup, and 4 is plain because it goes to
// the rolling text and not to a rich text control. A new entry needs msc_nTexts raised, and one
// inserted in the middle shifts the numbers used in OnReply.
const std::wstring& CVLMClient_GUI_ChangePassWord::Text(int n) {
  static const std::wstring kTexts[msc_nTexts] = {
      L"<Root><div Algin = Left Stroke = ff1c1c1c><char>　　为了保护所有玩家的账号财产安全，官方对所有游戏账号进行了账号"
      L"安全升级，升级后需要各位玩家</char><char Color = ffff0000>修改游戏密码</char><char>，以提高账号的安全性。</char>"
      L"</div></Root>",
      Red(L"修改失败！当前密码输入不正确"),
      Red(L"修改失败！新密码错误，新密码不能为空，且不能包含空格，新密码需要为6-15位字母或数字"),
      Red(L"两次输入的密码不一致"),
      L"修改成功！请牢记您修改的新密码",
      Red(L"修改失败！请稍候重新尝试"),
      Red(L"密码中不能包含非法符号"),
      Red(L"原密码不能为空！"),
      Red(L"新密码不能为空！"),
      Red(L"确认密码不能为空！"),
  };
  // The result is a reference, so the fallback for an index out of range has to outlive the call
  // as well.
  static const std::wstring kNone;
  return n >= 0 && n < msc_nTexts ? kTexts[n] : kNone;
}

void CVLMClient_GUI_ChangePassWord::InitControls() {
  if (CRXGUI_Cooking* intro = dynamic_cast<CRXGUI_Cooking*>(Query(C_INTRO))) intro->SetXML(Text(0).c_str(), 0, 1, 0);
}

CRXGUI_Edit* CVLMClient_GUI_ChangePassWord::Edit(WORD wID) { return dynamic_cast<CRXGUI_Edit*>(Query(wID)); }

std::wstring CVLMClient_GUI_ChangePassWord::EditText(WORD wID) {
  CRXGUI_Edit* edit = Edit(wID);
  // A missing edit reads as empty, so Submit refuses it like a field left blank.
  return edit != nullptr ? edit->GetString() : std::wstring();
}

void CVLMClient_GUI_ChangePassWord::ShowMark(WORD wID, int bShow) {
  if (CRXGUI_Control* mark = Query(wID)) mark->Show(bShow);
}

void CVLMClient_GUI_ChangePassWord::SetMessage(int nText) {
  // Stored before the control is looked up, so the number is right even when the message control
  // is missing.
  m_nMessage = nText;
  CRXGUI_Cooking* message = dynamic_cast<CRXGUI_Cooking*>(Query(C_MESSAGE));
  if (message == nullptr) return;
  message->SetXML(Text(nText).c_str(), 0, 1, 0);
  message->SetClip(0, 0, 328, 90);
}

void CVLMClient_GUI_ChangePassWord::Empty(WORD wID) {
  CRXGUI_Edit* edit = Edit(wID);
  if (edit == nullptr) return;
  edit->Clear();
  edit->Accept(0);
}

int CVLMClient_GUI_ChangePassWord::OnKeyDown(DWORD key, long data) {
  // Tab is handled here only while the dialog is shown; other keys, and Tab while hidden, go to
  // the base class.
  if (key != VK_TAB || m_bShow == 0) return CRXGUI_Dialog::OnKeyDown(key, data);
  static const WORD kOrder[3] = {C_OLD, C_NEW, C_NEW2};
  int focused = -1;
  for (int i = 0; i < 3; ++i) {
    CRXGUI_Edit* edit = Edit(kOrder[i]);
    if (edit != nullptr && edit->m_bAccept != 0) focused = i;
  }
  // From C_NEW (1) the input moves to C_NEW2 (2), from there (2 + 1) % 3 wraps to C_OLD (0), and
  // with no edit active it starts at C_OLD.
  const int next = focused < 0 ? 0 : (focused + 1) % 3;
  for (int i = 0; i < 3; ++i) {
    // Each edit is set explicitly, so the previous one loses the input in the same pass that gives
    // it to the next.
    if (CRXGUI_Edit* edit = Edit(kOrder[i])) edit->Accept(i == next ? 1 : 0);
  }
  return 1;
}

int CVLMClient_GUI_ChangePassWord::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  // The control id travels in the high word of wParam and the event code in the high word of
  // lParam.
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  if (code == CRXGUI_Control::EVENT_BUTTON_CLICK && id == C_SUBMIT) {
    Submit();
  } else if ((code == CRXGUI_Control::EVENT_EDIT_ACCEPT || code == CRXGUI_Control::EVENT_EDIT_UNACCEPT) &&
             (id == C_OLD || id == C_NEW || id == C_NEW2)) {
    g_Global.m_GUI_Mgr.EnableIME(Query(id), code == CRXGUI_Control::EVENT_EDIT_ACCEPT ? 1 : 0);
  }
  return 1;
}

void CVLMClient_GUI_ChangePassWord::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}

void CVLMClient_GUI_ChangePassWord::Submit() {
  const std::wstring oldPass = EditText(C_OLD);
  const std::wstring newPass = EditText(C_NEW);
  const std::wstring newPass2 = EditText(C_NEW2);
  // The empty checks come before the comparison, so a new password with a blank repetition reports
  // "new2null" (text 9) and not "pass2same" (text 3).
  if (oldPass.empty()) return OnReply("oldnull");
  if (newPass.empty()) return OnReply("newnull");
  if (newPass2.empty()) return OnReply("new2null");
  if (newPass != newPass2) return OnReply("pass2same");
  // Checking one of the two is enough, as they are equal by now. The length rule named in text 2
  // is not tested here; that text appears only when the server answers "pass".
  if (!CVLMCommon::m_TableInvalidStringMgr.CheckExtraChar(newPass)) return OnReply("pass2code");
  const std::string address =
      RequestAddress(g_Global.m_Config.AccountWeb, Ansi(g_Global.m_Login.m_Account), Ansi(oldPass), Ansi(newPass));
  if (address.empty()) {
    MessageBoxW(nullptr, L"CURLCodes != CURLE_OK！", kCaption, MB_OK);
    return;
  }
  Request(address);
}

std::string CVLMClient_GUI_ChangePassWord::RequestAddress(const std::string& strBase, const std::string& strAccount,
                                                          const std::string& strOld, const std::string& strNew) {
  // The appended path starts with its own slash, so all trailing ones are dropped from the base.
  std::string base = strBase;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (!VLMClient_Https::IsHttps(base)) {
    // The line never names the address: it would carry the passwords.
    WriteClientLog("password change refused: the address is not https");
    return std::string();
  }
  // Each value is encoded separately, which keeps the fixed slashes between the path segments out
  // of the encoding.
  return base + "/index.php/temp/changepass/user/" + VLMClient_Https::PercentEncode(strAccount) + "/oldpass/" +
         VLMClient_Https::PercentEncode(strOld) + "/pass/" + VLMClient_Https::PercentEncode(strNew);
}

void CVLMClient_GUI_ChangePassWord::Request(const std::string& strAddress) {
  const VLMClient_Https::CReply reply = VLMClient_Https::Get(strAddress);
  if (reply.m_nResult == VLMClient_Https::R_INIT) {
    MessageBoxW(nullptr, L"CURL初始化失败！", kCaption, MB_OK);
    return;
  }
  // A reply with a status other than 200 counts as a failure, and its body is not interpreted.
  if (reply.m_nResult != VLMClient_Https::R_REPLY || reply.m_lStatus != 200) {
    MessageBoxW(nullptr, L"CURLCodes != CURLE_OK！", kCaption, MB_OK);
    return;
  }
  OnReply(ReplyWord(reply.m_strBody));
}

std::string CVLMClient_GUI_ChangePassWord::ReplyWord(const std::string& strBody) {
  // A body shorter than three bytes, even an empty one, simply compares unequal and is returned
  // whole. Nothing else is trimmed, so the rest must match a word in OnReply exactly.
  if (strBody.compare(0, 3, kBom) == 0) return strBody.substr(3);
  return strBody;
}

void CVLMClient_GUI_ChangePassWord::OnReply(const std::string& strWord) {
  // All marks are cleared first, so those of an earlier attempt do not linger. An unknown word
  // does only this and leaves message and edits alone.
  ShowMark(C_MARK_OLD, 0);
  ShowMark(C_MARK_NEW, 0);
  ShowMark(C_MARK_NEW2, 0);
  if (strWord == "successed") {
    // Tested before Close hides the dialog; if it was already hidden when the reply came, no
    // rolling text is added.
    if (m_bShow != 0) {
      if (CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling) rolling->AddText(Text(4), 0, 0);
    }
    Close();
  } else if (strWord == "oldpass") {
    SetMessage(1);
    ShowMark(C_MARK_OLD, 1);
    Empty(C_OLD);
  } else if (strWord == "pass" || strWord == "pass2same" || strWord == "pass2code") {
    // The three words differ only in their text; in each case both new password edits are emptied
    // while the current password stays.
    SetMessage(strWord == "pass" ? 2 : strWord == "pass2same" ? 3 : 6);
    ShowMark(C_MARK_NEW, 1);
    ShowMark(C_MARK_NEW2, 1);
    Empty(C_NEW);
    Empty(C_NEW2);
  } else if (strWord == "error") {
    // No field is at fault here, so nothing is marked and the typed values stay for another
    // attempt.
    SetMessage(5);
  } else if (strWord == "oldnull") {
    SetMessage(7);
    ShowMark(C_MARK_OLD, 1);
  } else if (strWord == "newnull") {
    SetMessage(8);
    ShowMark(C_MARK_NEW, 1);
  } else if (strWord == "new2null") {
    SetMessage(9);
    ShowMark(C_MARK_NEW2, 1);
  }
}

void CVLMClient_GUI_ChangePassWord::Close() { Show(0); }
