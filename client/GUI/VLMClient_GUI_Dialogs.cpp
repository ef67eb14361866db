// The stand-in dialogs' operations that need more than their header.
#include "VLMClient_GUI_Dialogs.h"

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_Markup.h"

CRXGUI_Button* CVLMClient_GUI_Base::QuerySlotButton(BYTE bySlot) {
  return bySlot < 20 ? dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(msc_wSlotButton + bySlot))) : nullptr;
}

void CVLMClient_GUI_EquipTip::FillIcon(CRXGUI_ImageList* pIcon) {
  Note("FillIcon");
  if (pIcon != nullptr) pIcon->Show(1);
}

void CVLMClient_GUI_EquipTip::FillTitle(CRXGUI_Cooking* pText, int nMode) {
  // Noted before the null checks, so a call with no control or no subject is still recorded.
  Note("FillTitle " + std::to_string(nMode));
  if (pText == nullptr || m_pSubject == nullptr) return;
  const std::wstring markup = L"<Root><div Algin = Left><char Color = ffff6500>" +
                              vlm_markup::MarkupText(CVLMClient_GUI_ItemLink::LinkName(m_pSubject)) +
                              L"</char></div></Root>";
  pText->SetXML(markup.c_str(), 0, 1, 0);
}

#include <cstring>
#include <string>

#include "VLMClient_Msg_CG.h"
#include "tzp_text.h"

namespace {
// A fixed byte offset into the packed message: it has to change together with the fields ahead of
// the text.
constexpr DWORD msc_dwTextOffset = 30;  // the text field of message 124
}  // namespace

void CVLMClient_GUI_Chat::OnChatMessage(const CVLMCommon_Msg_CG_Chat* pMsg) {
  if (pMsg == nullptr) return;
  // The structure is packed: its text is copied out unit by unit, up to its terminator.
  std::u16string units;
  // The bound ends the copy when the field is full and has no terminator.
  for (DWORD i = 0; i < CVLMCommon_Msg_CG_Chat::msc_dwTextMax; ++i) {
    WCHAR w;
    // The text may start at an unaligned address in the packed structure, so each 16-bit unit is
    // copied by bytes rather than read through a WCHAR pointer.
    std::memcpy(&w, reinterpret_cast<const BYTE*>(pMsg) + msc_dwTextOffset + i * 2, 2);
    if (w == 0) break;
    units.push_back(w);
  }
  const BYTE byChannel = pMsg->m_byChannel;
  m_ChatLines.push_back({byChannel, tzp::Utf16ToWide(units)});
  // One line comes in per call, so dropping the oldest one is enough: the 65th line pushes out the
  // first.
  if (m_ChatLines.size() > 64) m_ChatLines.erase(m_ChatLines.begin());
  Note("OnChatMessage " + std::to_string(byChannel));
}
