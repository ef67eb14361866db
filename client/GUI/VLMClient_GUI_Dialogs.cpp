// The stand-in dialogs' operations that read message structures.
#include "VLMClient_GUI_Dialogs.h"

#include <cstring>
#include <string>

#include "VLMClient_Msg_CG.h"
#include "tzp_text.h"

namespace {
constexpr DWORD msc_dwTextOffset = 30;  // the text field of message 124
}  // namespace

void CVLMClient_GUI_Chat::OnChatMessage(const CVLMCommon_Msg_CG_Chat* pMsg) {
  if (pMsg == nullptr) return;
  // The structure is packed: its text is copied out unit by unit, up to its terminator.
  std::u16string units;
  for (DWORD i = 0; i < CVLMCommon_Msg_CG_Chat::msc_dwTextMax; ++i) {
    WCHAR w;
    std::memcpy(&w, reinterpret_cast<const BYTE*>(pMsg) + msc_dwTextOffset + i * 2, 2);
    if (w == 0) break;
    units.push_back(w);
  }
  const BYTE byChannel = pMsg->m_byChannel;
  m_ChatLines.push_back({byChannel, tzp::Utf16ToWide(units)});
  if (m_ChatLines.size() > 64) m_ChatLines.erase(m_ChatLines.begin());
  Note("OnChatMessage " + std::to_string(byChannel));
}
