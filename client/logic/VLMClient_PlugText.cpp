/*
 * Looks up client texts by id, fills their placeholders and puts them on the rolling notice. A
 * missing table row gives an empty string from the functions that return text, and no notice from
 * those that show one; a missing rolling window also drops the notice.
 */
#include "VLMClient_PlugText.h"

#include <boost/format.hpp>

#include "VLMClient_FeaturePlug.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Rolling.h"

namespace vlm_plug_text {

std::wstring QueryText(DWORD dwTextID) {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  return pRow != nullptr ? pRow->m_wstrText : std::wstring();
}

void ShowNotice(DWORD dwTextID) {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (pRow != nullptr && pRolling != nullptr) pRolling->AddText(pRow->m_wstrText, static_cast<BYTE>(pRow->m_nKind), 1);
}

void ShowNoticeName(DWORD dwTextID, const std::wstring& strName) {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (pRow == nullptr || pRolling == nullptr) return;
  boost::wformat fmt;
  // Set before parse, since parsing a malformed row can throw as well; passing the text to the
  // constructor would parse it with exceptions still on. With them off, a row with too few or too
  // many placeholders still yields a text.
  fmt.exceptions(boost::io::no_error_bits);
  fmt.parse(pRow->m_wstrText);
  fmt % strName;
  pRolling->AddText(fmt.str(), 0, 1);
}

std::wstring FormatText(DWORD dwTextID, std::initializer_list<std::wstring> values) {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  if (pRow == nullptr) return std::wstring();
  boost::wformat fmt;
  fmt.exceptions(boost::io::no_error_bits);
  fmt.parse(pRow->m_wstrText);
  // Feeding order decides the placeholder: "%1%: %2%" with the values "a" and "3" gives "a: 3".
  for (const std::wstring& value : values) fmt % value;
  return fmt.str();
}

void ShowNoticeWith(DWORD dwTextID, std::initializer_list<std::wstring> values) {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (pRow == nullptr || pRolling == nullptr) return;
  pRolling->AddText(FormatText(dwTextID, values), static_cast<BYTE>(pRow->m_nKind), 1);
}

void ShowNoticeNumber(DWORD dwTextID, DWORD dwNumber) { ShowNoticeWith(dwTextID, {std::to_wstring(dwNumber)}); }

}  // namespace vlm_plug_text

bool vlm_feature_plug::HaveHero() { return g_Global.m_pHero != nullptr; }
