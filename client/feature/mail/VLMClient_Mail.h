#pragma once
// The hero's mailbox (a member of the hero, built and destroyed with it): the mails the game
// server listed (G2C 398, headers only) by mail id, newest (largest id) last. A mail's body and
// its attachment lists are fetched over HTTP from the game's web server the first time the mail
// window shows it, cached in a file under the account's own folder ("mail/<account id>/...",
// kept between runs and read again for the same three numbers without a new download), parsed,
// and the mail is then marked read (C2G 342, once). The body query carries the session's web
// token. The mail plug (VLMClient_PlugMail.h) brings the list, the deletions and the taken
// attachments; the mail list and mail windows show the state. Window thread only.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

class CRXNetwork_Parser_Msg;

class CVLMClient_Mail {
public:
  static constexpr DWORD msc_dwEntrySize = 84;
  static constexpr DWORD msc_dwTitleChars = 17;
  static constexpr DWORD msc_dwValues = 5;

  struct CItemAttachment {
    DWORD dwTypeID;
    BYTE byCount;
    DWORD dwValue;
  };
  struct COtherAttachment {
    BYTE byKind;  // 0-3 the four currencies, 4 reputation, 5 achievement points
    DWORD dwValue;
  };
  struct CRecord {
    std::wstring strTitle;
    DWORD dwMailID = 0;
    DWORD dwBodyID = 0;
    DWORD dwItemID = 0;   // 0: no item attachment part in the body file
    DWORD dwOtherID = 0;
    DWORD dwExpiry = 0;   // seconds since 1970
    DWORD dwRead = 0;     // 0 unread
    DWORD dwSendTime = 0;
    DWORD dwValues[msc_dwValues] = {};
    std::wstring strBody;
    std::vector<CItemAttachment> vecItems;
    std::vector<COtherAttachment> vecOthers;
    DWORD dwBodyLoaded = 0;

    bool HasAttachments() const { return !vecItems.empty() || !vecOthers.empty(); }
  };

  CVLMClient_Mail() {}
  virtual ~CVLMClient_Mail() {}

  // ---- queries ----
  CRecord* GetMail(DWORD dwMailID);
  // Counted from the newest: 0 is the largest id; null past the end.
  CRecord* GetMailByIndex(size_t nIndex);
  size_t GetMailCount() const { return m_mapMails.size(); }
  bool AllRead() const;
  bool AnyUnread() const { return !AllRead(); }
  // The cache file ("mail/<account>/mail_<body>_<item>_<other>.txt") and the download query
  // ("/mail?mailid=..&mailplusitemid=..&mailplusnotitemid=..&session=<token>"); empty for an
  // unknown mail.
  std::wstring GetBodyFileName(DWORD dwMailID);
  std::string GetBodyQuery(DWORD dwMailID);

  // ---- the body ----
  // Asked each frame by the mail window while it waits: false while the download is queued or
  // running; true once it has ended (the body loaded from the file when there is one). A body
  // file already on disk is loaded at once, without a download. A failed download's entry is
  // erased so that the next opening downloads again.
  bool PollBody(DWORD dwMailID);
  // Parses the body file into the record; nothing when it cannot be opened or holds no part.
  // An unread mail is then marked read (C2G 342) and the mail list redrawn.
  void LoadBody(DWORD dwMailID);
  // Parses body text into the record (LoadBody's work after reading the file).
  static bool ParseBody(CRecord& record, const std::wstring& strText);

  // ---- the server's messages ----
  // G2C 398: false (nothing changed) when the message does not hold its entries.
  bool AddMails(CRXNetwork_Parser_Msg* pMsg);
  void RemoveMail(DWORD dwMailID);        // G2C 13
  void ClearAttachments(DWORD dwMailID);  // G2C 103

  std::map<DWORD, CRecord> m_mapMails;
};
