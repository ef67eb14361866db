/*
 * Lets the player choose one of four classes for a soul and turns the choice into a confirmation
 * box. The pinned radios keep m_dwChoice, which the description, the box text and the box argument
 * all read. Opening the window sets m_dwMode, and the confirm button picks its box by that mode.
 * No request is sent from here: control passes to the message box with the choice as its argument.
 */
#include "VLMClient_GUI_ActivationSoul.h"

#include "RXGUI_Image.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_YuanShen.h"

std::wstring CVLMClient_GUI_ActivationSoul::ConfirmText(DWORD dwChoice) {
  static const wchar_t* const kTexts[4] = {L"你确定要创建琼华作为你的地元吗？", L"你确定要创建仙灵作为你的地元吗？",
                                           L"你确定要创建暗影作为你的地元吗？", L"你确定要创建鬼舞作为你的地元吗？"};
  // A choice of 0 or above 4 gives an empty text; choice 3 reads entry 2.
  return dwChoice >= 1 && dwChoice <= 4 ? kTexts[dwChoice - 1] : std::wstring();
}

const std::wstring& CVLMClient_GUI_ActivationSoul::TextOf(WORD wID) const {
  static const std::wstring s_empty;
  auto it = m_Texts.find(wID);
  return it != m_Texts.end() ? it->second : s_empty;
}

void CVLMClient_GUI_ActivationSoul::InitChoices() {
  for (WORD id = 1; id <= 4; ++id) vlm_gui_controls::Pin(*this, id, &m_dwChoice);
  vlm_gui_controls::CheckRadio(*this, 1, true);
  m_dwChoice = 1;
  ShowPortraits();
  ShowDescription();
}

void CVLMClient_GUI_ActivationSoul::ShowPortraits() {
  for (DWORD k = 0; k < 4; ++k) {
    const DWORD type = CVLMClient_YuanShen::ChoiceTypeID(k);
    auto* image = dynamic_cast<CRXGUI_Image*>(Query(static_cast<WORD>(10 + k)));
    // A choice without a class type leaves its picture as it was.
    if (image != nullptr && type != 0) CVLMClient_GUI_Head::SetHeadImage(type, image, 50);
  }
}

void CVLMClient_GUI_ActivationSoul::ShowDescription() {
  // Choice 3 reads text 16003; if that row is missing, the former description stays.
  const DWORD id = 16000 + m_dwChoice;
  if (g_Global.m_TableShowInfoMgr.Query(id) == nullptr) return;
  vlm_gui_controls::SetRich(*this, m_Texts, 6, L"<Root><div Algin = Left><char>" + ClientText(id) + L"</char></div></Root>",
                            512, 512);
}

void CVLMClient_GUI_ActivationSoul::ShowForSoul(BYTE bySoul) {
  vlm_gui_controls::ShowControl(*this, 7, bySoul == 1);
  vlm_gui_controls::ShowControl(*this, 8, bySoul == 2);
  m_dwMode = 0;
  // The class rows follow the hero's body, which the chain may not have known when it built
  // the window: the portraits are set again on each opening.
  ShowPortraits();
  Show(1);
}

void CVLMClient_GUI_ActivationSoul::ShowWithMode(int nMode) {
  // The mode doubles as the soul number, so mode 1 shows picture 7. ShowForSoul resets m_dwMode to
  // 0, so the mode has to be stored after it.
  ShowForSoul(static_cast<BYTE>(nMode));
  m_dwMode = static_cast<DWORD>(nMode);
}

void CVLMClient_GUI_ActivationSoul::LockConfirm(int nLock) { vlm_gui_controls::EnableButton(*this, 5, nLock == 0); }

int CVLMClient_GUI_ActivationSoul::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Hide();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_ActivationSoul::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  if (code == 1101) {
    if (id == 0) {
      Hide();
    } else if (id == 5 && m_dwChoice >= 1 && m_dwChoice <= 4) {
      CVLMClient_GUI_MsgBoxInfo& box = g_Global.m_GUI_Mgr.MsgBoxInfo();
      const int choice = static_cast<int>(m_dwChoice - 1);
      // The box gets the choice counted from 0, so radio 3 passes 2. Mode 1 takes its question
      // from the table (radio 3: text 16033) and opens no box when that row is missing.
      if (m_dwMode == 0) {
        box.ShowConfirmEx(ConfirmText(m_dwChoice), 78, choice, 0);
      } else if (m_dwMode == 1 && g_Global.m_TableShowInfoMgr.Query(16030 + m_dwChoice) != nullptr) {
        box.ShowConfirmEx(ClientText(16030 + m_dwChoice), 79, choice, 1);
      }
    }
  } else if (code == 1301 && id >= 1 && id <= 4) {
    // The description is built from m_dwChoice, not from the id of the radio that sent the event.
    ShowDescription();
  }
  return 1;
}
