#pragma once
// The safe way to read a received message as its structure. The catalogue admits many
// messages shorter than their structure (often from the bare 4-byte header), and the
// parser hands out pointers into its buffer that hold exactly the header's length in
// bytes. CVLMCommon_Msg_Received<T> copies the bytes that arrived, at most sizeof(T),
// over a zero-filled image of T, so a handler reads every field of T: what the message
// lacked reads as 0, and nothing past the message is ever touched. The copy keeps the
// header, so its m_wLength is the received length.
//
//   case 626: {
//     CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_ItemCD> msg(pMsg);
//     StartCD(msg->m_dwItemTypeID);  // 0 when the message was only the header
//   }
#include <windows.h>

#include <cstring>
#include <type_traits>

#include "RXNetwork_Parser_Msg.h"

template <class T>
class CVLMCommon_Msg_Received {
  static_assert(std::is_base_of<CRXNetwork_Parser_Msg, T>::value, "a message structure");
  static_assert(std::is_trivially_copyable<T>::value, "a plain byte image");

public:
  // pMsg holds at least its header's length in bytes (as the parser guarantees); null
  // reads as an all-zero message.
  explicit CVLMCommon_Msg_Received(const CRXNetwork_Parser_Msg* pMsg) {
    std::memset(m_Bytes, 0, sizeof m_Bytes);
    m_dwReceived = 0;
    if (pMsg == nullptr) return;
    m_dwReceived = pMsg->m_wLength < sizeof(T) ? pMsg->m_wLength : static_cast<DWORD>(sizeof(T));
    std::memcpy(m_Bytes, pMsg, m_dwReceived);
  }

  const T& Get() const { return *reinterpret_cast<const T*>(m_Bytes); }
  const T* operator->() const { return &Get(); }
  // The bytes taken from the message: its length, at most sizeof(T).
  DWORD Size() const { return m_dwReceived; }
  // True when the message filled the whole structure.
  bool IsWhole() const { return m_dwReceived == sizeof(T); }

private:
  alignas(T) unsigned char m_Bytes[sizeof(T)];
  DWORD m_dwReceived;
};
