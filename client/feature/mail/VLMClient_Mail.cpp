/*
 * Keeps the mails by id and brings in their bodies on demand. AddMails stores the listed headers;
 * PollBody, called repeatedly while a mail waits, finds or downloads the body file and passes it
 * to LoadBody, which parses it through ParseBody and reports the mail as read. The file name and
 * the query come from the same three numbers of the record, so a mail must be listed before its
 * body can be fetched. Changes to the list or to a read mark redraw the mail list, if that window
 * exists.
 */
#include "VLMClient_Mail.h"

#include <cstdio>
#include <cwchar>

#include "RXKernel_String.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mail.h"
#include "VLMClient_GUI_MailMenu.h"
#include "VLMClient_GUI_Radar.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_Cursor.h"

namespace {

// The read loop in LoadBody stops once this many bytes (1 MiB) are held.
constexpr size_t kMaxBodyFileState = 1 << 20;

// The token as a query value: letters, digits and "-._~" as they stand, the rest %XX.
std::string QueryValueState(const std::string& s) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The bytes are taken as unsigned so that the shift below gives an index from 0 to 15 for values
  // over 127 too. A "/" (0x2F) becomes "%2F".
  for (unsigned char c : s) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == '_' ||
        c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The non-empty parts of the text between the separators.
std::vector<std::wstring> SplitState(const std::wstring& s, wchar_t sep) {
  std::vector<std::wstring> parts;
  std::wstring part;
  for (wchar_t c : s) {
    if (c == sep) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Goes through 64 bits so that values above 2147483647 keep their value in the DWORD; text without
// a leading number gives 0.
DWORD NumberState(const std::wstring& s) { return static_cast<DWORD>(_wtoi64(s.c_str())); }

void RedrawListState() {
  if (CVLMClient_GUI_MailMenu* menu = g_Global.m_GUI_Mgr.m_Chain.m_pMailMenu) menu->RefreshPage();
}

bool FileExistsState(const std::wstring& path) {
  FILE* f = _wfopen(path.c_str(), L"rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

}  // namespace

// The pointer leads into the map: it survives the adding of other mails but not the removal of
// this one.
CVLMClient_Mail::CRecord* CVLMClient_Mail::GetMail(DWORD dwMailID) {
  auto it = m_mapMails.find(dwMailID);
  return it == m_mapMails.end() ? nullptr : &it->second;
}

CVLMClient_Mail::CRecord* CVLMClient_Mail::GetMailByIndex(size_t nIndex) {
  if (nIndex >= m_mapMails.size()) return nullptr;
  // The map is sorted by rising id, so it is walked from its end: with ids 3, 8 and 12, index 0 is
  // 12 and index 2 is 3.
  auto it = m_mapMails.rbegin();
  std::advance(it, static_cast<std::ptrdiff_t>(nIndex));
  return &it->second;
}

// An empty mailbox counts as all read.
bool CVLMClient_Mail::AllRead() const {
  for (const auto& m : m_mapMails)
    if (m.second.dwRead == 0) return false;
  return true;
}

std::wstring CVLMClient_Mail::GetBodyFileName(DWORD dwMailID) {
  const CRecord* r = GetMail(dwMailID);
  if (r == nullptr) return std::wstring();
  wchar_t name[160];
  // The mail id is not part of the name, so mails with the same three numbers share one file.
  // Account 4242 with the numbers 5, 0 and 2 gives "mail/4242/mail_5_0_2.txt".
  swprintf(name, 160, L"mail/%u/mail_%u_%u_%u.txt", static_cast<unsigned>(g_Global.m_Login.m_AccountID),
                static_cast<unsigned>(r->dwBodyID), static_cast<unsigned>(r->dwItemID), static_cast<unsigned>(r->dwOtherID));
  return name;
}

std::string CVLMClient_Mail::GetBodyQuery(DWORD dwMailID) {
  const CRecord* r = GetMail(dwMailID);
  if (r == nullptr) return std::string();
  char query[128];
  std::snprintf(query, sizeof query, "/mail?mailid=%u&mailplusitemid=%u&mailplusnotitemid=%u",
                static_cast<unsigned>(r->dwBodyID), static_cast<unsigned>(r->dwItemID), static_cast<unsigned>(r->dwOtherID));
  std::string q = query;
  const std::string& token = g_Global.m_Download.m_strSessionToken;
  // The token is appended to the string rather than printed into the fixed buffer, since its
  // length is not bounded here.
  if (!token.empty()) q += "&session=" + QueryValueState(token);
  return q;
}

// True means only that the wait is over, not that a body was loaded; dwBodyLoaded tells that. An
// unknown mail ends the wait at once.
bool CVLMClient_Mail::PollBody(DWORD dwMailID) {
  if (GetMail(dwMailID) == nullptr) return true;
  const std::wstring file = GetBodyFileName(dwMailID);
  const std::string query = GetBodyQuery(dwMailID);
  CVLMClient_Global& g = g_Global;
  // A body downloaded before (in this run or an earlier one) is read from its file.
  if (g.m_Download.GetState(query) < 0 && FileExistsState(file)) {
    LoadBody(dwMailID);
    return true;
  }
  if (g.m_Download.GetState(query) < 0) {
    wchar_t folder[64];
    swprintf(folder, 64, L"mail/%u", static_cast<unsigned>(g.m_Login.m_AccountID));
    // CreateDirectoryW makes one level at a time, so the parent comes first. The results are
    // ignored because the folders usually exist already.
    CreateDirectoryW(L"mail", nullptr);
    CreateDirectoryW(folder, nullptr);
  }
  if (g.RequestDownload(query, file) == 0) return false;
  if (g.IsDownloadDone(query) && FileExistsState(file)) {
    LoadBody(dwMailID);
    return true;
  }
  if (g.IsDownloadMarked(query, file)) return true;
  if (g.IsDownloadFailed(query)) {
    g.EraseDownload(query);
    return true;
  }
  return false;
}

// With dwItemID set and dwValues {10, 20}, the text "Hello&1001|3|2&4|1" gives the body "Hello",
// an item of type 1001 with count 2 and value 3, and a reputation attachment of 20. Text without
// any part returns false before the record is touched.
bool CVLMClient_Mail::ParseBody(CRecord& record, const std::wstring& strText) {
  const std::vector<std::wstring> parts = SplitState(strText, L'&');
  if (parts.empty()) return false;
  record.strBody = parts[0];
  // Emptied first, so parsing the same mail again does not double its attachments.
  record.vecItems.clear();
  record.vecOthers.clear();
  size_t next = 1;
  size_t count = 0;
  if (next < parts.size() && record.dwItemID != 0) {
    const std::vector<std::wstring> n = SplitState(parts[next], L'|');
    for (size_t i = 0; i + 2 < n.size(); i += 3) {
      // The text has the order type, value, count, while the struct takes type, count, value. An
      // incomplete triple at the end is dropped.
      record.vecItems.push_back({NumberState(n[i]), static_cast<BYTE>(NumberState(n[i + 2])), NumberState(n[i + 1])});
      ++count;
    }
    ++next;
  }
  if (next < parts.size()) {
    const std::vector<std::wstring> n = SplitState(parts[next], L'|');
    for (size_t i = 0; i + 1 < n.size(); i += 2) {
      // The amount comes from the listed header, not from the pair's second number. count runs on
      // from the items, so after one item the first entry here takes dwValues[1]; past the fifth
      // value it is 0.
      const DWORD value = count < msc_dwValues ? record.dwValues[count] : 0;
      record.vecOthers.push_back({static_cast<BYTE>(NumberState(n[i])), value});
      ++count;
    }
  }
  return true;
}

void CVLMClient_Mail::LoadBody(DWORD dwMailID) {
  CRecord* r = GetMail(dwMailID);
  if (r == nullptr) return;
  FILE* f = _wfopen(GetBodyFileName(dwMailID).c_str(), L"rb");
  if (f == nullptr) return;
  std::string bytes;
  char buffer[4096];
  size_t n = 0;
  while (bytes.size() < kMaxBodyFileState && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  if (bytes.size() > kMaxBodyFileState) bytes.resize(kMaxBodyFileState);
  std::wstring text;
  CRXKernel_String::UTF82Unicode(bytes.c_str(), text);
  if (!ParseBody(*r, text)) return;
  // Reached only after a successful parse, so a file that cannot be opened or has no parts leaves
  // the mail unread. dwRead is set before the redraw, which would otherwise still show the unread
  // mark, and it keeps the message from being sent twice.
  if (r->dwRead == 0) {
    CVLMCommon_Msg_C2G_MailRead342 msg;
    msg.Fill(dwMailID);
    g_Global.Send(&msg);
    r->dwRead = 1;
    RedrawListState();
  }
  r->dwBodyLoaded = 1;
}

bool CVLMClient_Mail::AddMails(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE n = 0;
  // The whole size is checked before the first entry is stored, so the reads in the loop need no
  // checks: two entries need 168 bytes after the count.
  if (!cur.U8(n) || cur.Left() < static_cast<DWORD>(n) * msc_dwEntrySize) return false;
  bool bUnread = false;
  for (BYTE i = 0; i < n; ++i) {
    // 18 title units (36 bytes), seven numbers (28) and five values (20) make up the 84 bytes of
    // an entry.
    WCHAR title[18] = {};
    CRecord r;
    DWORD dwRead = 0;
    cur.Bytes(title, sizeof title);
    cur.U32(r.dwMailID);
    cur.U32(r.dwBodyID);
    cur.U32(r.dwItemID);
    cur.U32(r.dwOtherID);
    cur.U32(r.dwExpiry);
    cur.U32(dwRead);
    cur.U32(r.dwSendTime);
    for (DWORD& v : r.dwValues) cur.U32(v);
    r.dwRead = dwRead & 0xFF;
    wchar_t shown[msc_dwTitleChars + 1] = {};
    // A title that fills all 18 units has no terminator, so the last unit is overwritten and 17
    // characters remain.
    title[msc_dwTitleChars] = 0;
    CRXKernel_String::StrCpy(shown, title, msc_dwTitleChars + 1);
    r.strTitle = shown;
    if (r.dwRead == 0) bUnread = true;
    // A mail listed again replaces its record, along with any body and attachments loaded before.
    m_mapMails[r.dwMailID] = r;
  }
  if (bUnread) {
    if (CVLMClient_GUI_Radar* radar = g_Global.m_GUI_Mgr.m_Chain.m_pRadar) radar->SetNewMail(true);
  }
  RedrawListState();
  return true;
}

void CVLMClient_Mail::RemoveMail(DWORD dwMailID) {
  // Erased before the redraw, so the list is counted without it; an unknown id changes nothing.
  m_mapMails.erase(dwMailID);
  RedrawListState();
  CVLMClient_GUI_Mail* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pMail;
  if (wnd != nullptr && wnd->m_dwMailID == dwMailID && wnd->IsShow()) wnd->Show(0);
}

// The mail and its body text stay; an open window showing this mail is filled again so that its
// slots follow.
void CVLMClient_Mail::ClearAttachments(DWORD dwMailID) {
  CRecord* r = GetMail(dwMailID);
  if (r == nullptr) return;
  r->vecItems.clear();
  r->vecOthers.clear();
  CVLMClient_GUI_Mail* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pMail;
  if (wnd != nullptr && wnd->m_dwMailID == dwMailID && wnd->IsShow()) wnd->Fill();
}
