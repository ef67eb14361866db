#include "VLMClient_GUI_NoticeWnds.h"

#include "VLMClient_Msg_Cursor.h"

void CVLMClient_GUI_GMWatchItem::SetItems(const CRXNetwork_Parser_Msg* pMsg) {
  Note("SetItems");
  m_Items.clear();
  m_dwWatchedID = 0;
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byCount = 0;
  cur.U32(m_dwWatchedID);
  cur.U8(byCount);
  for (BYTE i = 0; i < byCount && cur.Ok() && cur.Left() >= msc_dwEntrySize; ++i) {
    std::vector<BYTE> entry(msc_dwEntrySize);
    cur.Bytes(entry.data(), msc_dwEntrySize);
    const BYTE byContainer = entry[12];
    if (byContainer >= 1 && byContainer <= 3) m_Items[byContainer].push_back(entry);
  }
}
