#include "VLMClient_GUI_SelectRole.h"

#include <cstdio>
#include <cwchar>

#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Login.h"
#include "VLMCommon_Msg_C2G.h"

namespace {

constexpr size_t kShortName = 6;
constexpr BYTE kStateLocked = 3;

std::wstring NameOf(const CPlayer2Client& role) {
  std::wstring name;
  for (DWORD i = 0; i < CPlayer2Client::msc_dwNameMax && role.m_wszName[i] != 0; ++i) name += role.m_wszName[i];
  return name;
}

int LevelOf(const CPlayer2Client& role) {
  const BYTE active = role.m_byYuanShenIndex;
  if (active >= role.m_byYuanShenCount || active >= CPlayer2Client::msc_dwYuanShenCount) return 0;
  return role.m_YuanShen[active].m_wLevel;
}

}  // namespace

std::wstring CVLMClient_GUI_SelectRole::SlotText(int nFontSize, const std::wstring& strName, int nLevel,
                                                 const std::wstring& strClass) {
  std::wstring out = L"<Root><div Algin = Left Size = " + std::to_wstring(nFontSize) +
                     L" Stroke = ff1c1c1c><char Color = fff4d614><![CDATA[姓名：" + vlm_markup::CDataText(strName, L"<char Color = fff4d614>") +
                     L"]]></char><br Gap = 4/>\t\t\t   <char>等级：" + std::to_wstring(nLevel) +
                     L"级</char><br Gap = 0/><char>职业：" + vlm_markup::MarkupText(strClass) + L"</char></div></Root>";
  return out;
}

void CVLMClient_GUI_SelectRole::Refresh(CVLMClient_Login& login, bool bRestricted) {
  m_bWaiting = 0;
  m_nSelected = 0;
  DWORD best = 0;
  int index = 0;
  for (const CPlayer2Client& role : login.m_Players) {
    if (role.m_dwID == login.m_CurPlayerID && login.m_CurPlayerID != 0) {
      m_nSelected = index;
      break;
    }
    if (role.m_dwLastTime > best) {
      best = role.m_dwLastTime;
      m_nSelected = index;
    }
    ++index;
  }
  m_dwPage = static_cast<DWORD>(m_nSelected) / msc_dwSlots;
  ShowPage(login, m_dwPage, static_cast<DWORD>(m_nSelected) % msc_dwSlots);
  m_Prompt = CPrompt();
  if (!bRestricted) {
    for (const CPlayer2Client& role : login.m_Players) {
      if (NameOf(role).size() > kShortName) {
        m_Prompt = {2147, msc_nInputRename, role.m_dwID, NameOf(role)};
        break;
      }
    }
    if (m_Prompt.dwTextID == 0) {
      for (const CPlayer2Client& role : login.m_Players) {
        if (role.m_byRename != 0) {
          m_Prompt = {2162, msc_nInputRename, role.m_dwID, NameOf(role)};
          break;
        }
      }
    }
  }
  const DWORD count = static_cast<DWORD>(login.m_Players.size());
  m_bCreateShown = ShowsCreate(count);
  m_bDeleteShown = ShowsDelete(count);
}

void CVLMClient_GUI_SelectRole::ShowPage(CVLMClient_Login& login, DWORD dwPage, DWORD dwSlot) {
  m_dwPage = dwPage;
  m_dwSlotPin = dwSlot;
  SelectSlot();
  for (DWORD i = 0; i < msc_dwSlots; ++i) {
    CPlayer2Client* role = login.GetPlayerByIndex(static_cast<int>(dwPage * msc_dwSlots + i));
    m_bSlotShown[i] = role != nullptr;
    m_strSlotText[i].clear();
    if (role == nullptr) continue;
    std::wstring name = NameOf(*role);
    m_strSlotText[i] = SlotText(m_nFontSize, name, LevelOf(*role), std::wstring());
  }
  const DWORD count = static_cast<DWORD>(login.m_Players.size());
  m_bPagesShown = (count + msc_dwSlots - 1) / msc_dwSlots >= 2;
}

void CVLMClient_GUI_SelectRole::SelectSlot() {
  m_nSelected = static_cast<int>(m_dwPage * msc_dwSlots + m_dwSlotPin);
  m_fAngle = 150.0f;
}

void CVLMClient_GUI_SelectRole::OnRoleAdded(CVLMClient_Login& login, DWORD dwRoleID, bool bRestricted) {
  Refresh(login, bRestricted);
  for (DWORD i = 0; i < msc_dwSlots; ++i) {
    CPlayer2Client* role = login.GetPlayerByIndex(static_cast<int>(i));
    if (role == nullptr) break;
    if (role->m_dwID == dwRoleID) {
      m_dwPage = 0;
      m_dwSlotPin = i;
      SelectSlot();
      return;
    }
  }
}

DWORD CVLMClient_GUI_SelectRole::EnterWorld(bool bRestricted) {
  if (m_bWaiting != 0) return 0;
  CVLMClient_Login& login = g_Global.m_Login;
  if (login.m_Players.empty()) {
    // The creation path: waiting until the class selection opens (the creation scene's
    // preparation comes with the class selection).
    if (g_Global.m_PWD2.CheckLock() == 0) return 0;
    m_bWaiting = 1;
    return 0;
  }
  CPlayer2Client* role = login.GetPlayerByIndex(m_nSelected);
  if (role == nullptr) return 0;
  const std::wstring name = NameOf(*role);
  if (name.size() > kShortName && !bRestricted) {
    m_Prompt = {2147, msc_nInputRename, role->m_dwID, name};
    return 0;
  }
  if (role->m_byValue0 == kStateLocked) {
    g_Global.ShowLoginText(2128, 2);
    return 2128;
  }
  g_Global.ShowLoginText(2106, 3);
  CVLMCommon_Msg_C2G_SelectPlayer msg;
  msg.Fill(role->m_dwID);
  g_Global.Send(&msg);
  login.m_CurPlayerID = role->m_dwID;
  return 2106;
}

bool CVLMClient_GUI_SelectRole::AskDelete() {
  CVLMClient_Login& login = g_Global.m_Login;
  if (!ShowsDelete(static_cast<DWORD>(login.m_Players.size()))) return false;
  if (g_Global.m_PWD2.CheckLock() == 0) return false;
  CPlayer2Client* role = login.GetPlayerByIndex(m_nSelected);
  if (role == nullptr) return false;
  m_Prompt = {2163, msc_nInputDelete, role->m_dwID, NameOf(*role)};
  return true;
}
