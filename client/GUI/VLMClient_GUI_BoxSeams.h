#pragma once
// The typed seams through which the boxes of the modal chain (confirm and info box, text
// input, money input) reach features and windows, one per call, named after it. A box
// calls a seam with typed arguments; the call is written to the box host's log of feature
// calls (CVLMClient_GUI_BoxHost::Feature: "CVLMClient_Trade::ReplyRequest 1"), and, once
// the feature that owns the operation has filled the seam, the feature runs:
//
//   // in the trade feature's own unit, when the game object starts:
//   BoxSeams().Trade_ReplyRequest.Fill([](long long answer) { ... });
//
// An unfilled seam does nothing else, so a box works while its feature is still a
// stand-in. The answer seams (the values a box asks of a feature) give their default
// answer until filled. A feature fills its seams once; a test may fill and clear them.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>

namespace vlm_box_seam {

// A call's argument as it is written to the log: numbers in decimal, texts in UTF-8.
std::string Arg(long long n);
std::string Arg(const std::wstring& str);
// Writes the call to the box host's log.
void Record(const std::string& strCall);

}  // namespace vlm_box_seam

template <class... Args>
class CVLMClient_BoxSeam {
public:
  using Fn = std::function<void(Args...)>;
  explicit CVLMClient_BoxSeam(const char* pszName) : m_pszName(pszName) {}
  CVLMClient_BoxSeam(const CVLMClient_BoxSeam&) = delete;
  CVLMClient_BoxSeam& operator=(const CVLMClient_BoxSeam&) = delete;

  void Fill(Fn fn) { m_Fn = std::move(fn); }
  bool IsFilled() const { return static_cast<bool>(m_Fn); }
  const char* Name() const { return m_pszName; }

  void operator()(Args... args) const {
    std::string call = m_pszName;
    ((call += " " + vlm_box_seam::Arg(args)), ...);
    vlm_box_seam::Record(call);
    if (m_Fn) m_Fn(args...);
  }

private:
  const char* m_pszName;
  Fn m_Fn;
};

// A value a box asks of a feature: the filled answer, or the default one.
template <class R, class... Args>
class CVLMClient_BoxAnswer {
public:
  using Fn = std::function<R(Args...)>;
  explicit CVLMClient_BoxAnswer(Fn fnDefault) : m_fnDefault(std::move(fnDefault)) {}
  CVLMClient_BoxAnswer(const CVLMClient_BoxAnswer&) = delete;
  CVLMClient_BoxAnswer& operator=(const CVLMClient_BoxAnswer&) = delete;

  void Fill(Fn fn) { m_Fn = std::move(fn); }
  bool IsFilled() const { return static_cast<bool>(m_Fn); }
  R operator()(Args... args) const { return m_Fn ? m_Fn(std::forward<Args>(args)...) : m_fnDefault(std::forward<Args>(args)...); }

private:
  Fn m_fnDefault;
  Fn m_Fn;
};

// Every seam of the boxes. Member names are the operation's class (without
// "CVLMClient_") and name.
struct CVLMClient_BoxSeams {
  using N = long long;
  // The features.
  CVLMClient_BoxSeam<N> Trade_ReplyRequest{"CVLMClient_Trade::ReplyRequest"};
  CVLMClient_BoxSeam<N, N, std::wstring> Team_ReplyInvite{"CVLMClient_Team::ReplyInvite"};
  CVLMClient_BoxSeam<> Guild_ClearInvitation{"CVLMClient_Guild::ClearInvitation"};
  CVLMClient_BoxSeam<> Guild_CooldownCheck{"CVLMClient_Guild::CooldownCheck"};
  CVLMClient_BoxSeam<> MingGe_RequestBuyHunter{"CVLMClient_MingGe::RequestBuyHunter"};
  CVLMClient_BoxSeam<> Master_ConfirmRequest{"CVLMClient_Master::ConfirmRequest"};
  CVLMClient_BoxSeam<N> Master_ConfirmAbout{"CVLMClient_Master::ConfirmAbout"};
  CVLMClient_BoxSeam<N> YuanShen_RequestActivateSoul{"CVLMClient_YuanShen::RequestActivateSoul"};
  CVLMClient_BoxSeam<N, N> YuanShen_RequestChangeSoul{"CVLMClient_YuanShen::RequestChangeSoul"};
  CVLMClient_BoxSeam<N> JingMai_RefineEdge{"CVLMClient_JingMai::RefineEdge"};
  CVLMClient_BoxSeam<> FengLing_NotifyConsumables{"CVLMClient_FengLing::NotifyConsumables"};
  CVLMClient_BoxSeam<> EquipTL3TOTL4_SendRequest{"CVLMClient_EquipTL3TOTL4::SendRequest"};
  CVLMClient_BoxSeam<> EquipQiangHuaMove_SendRequest{"CVLMClient_EquipQiangHuaMove::SendRequest"};
  CVLMClient_BoxSeam<> _8In1_SendCombine{"CVLMClient_8In1::SendCombine"};
  CVLMClient_BoxSeam<N> _8In1_RequestCombine{"CVLMClient_8In1::RequestCombine"};
  CVLMClient_BoxSeam<N, N> _8In1_PutItem{"CVLMClient_8In1::PutItem"};
  CVLMClient_BoxSeam<N> _4In1_SendCombine{"CVLMClient_4In1::SendCombine"};
  CVLMClient_BoxSeam<> AutoFight_Stop{"CVLMClient_AutoFight::Stop"};
  // The game object.
  CVLMClient_BoxSeam<N> Global_SetLeaveOnPurpose{"CVLMClient_Global::SetLeaveOnPurpose"};
  CVLMClient_BoxSeam<> Global_OnDisconnect{"CVLMClient_Global::OnDisconnect"};
  CVLMClient_BoxSeam<> Global_StartReconnect{"CVLMClient_Global::StartReconnect"};
  CVLMClient_BoxSeam<> Global_SwitchServer{"CVLMClient_Global::SwitchServer"};
  CVLMClient_BoxSeam<N> Global_SetPhoneSent{"CVLMClient_Global::SetPhoneSent"};
  CVLMClient_BoxSeam<> Global_ConfirmWeiboBind{"CVLMClient_Global::ConfirmWeiboBind"};
  CVLMClient_BoxSeam<std::wstring, N, N> Sound_CreateWave{"CRXSound_Mgr::CreateWave"};
  // The windows.
  CVLMClient_BoxSeam<N, N> GUI_ServerList_Connect{"CVLMClient_GUI_ServerList::Connect"};
  CVLMClient_BoxSeam<> GUI_Mgr_ClearSplitSource{"CVLMClient_GUI_Mgr::ClearSplitSource"};
  CVLMClient_BoxSeam<N> GUI_Mgr_RestoreSplitSource{"CVLMClient_GUI_Mgr::RestoreSplitSource"};
  CVLMClient_BoxSeam<N> GUI_Bag_RestoreSlot{"CVLMClient_GUI_Bag::RestoreSlot"};
  CVLMClient_BoxSeam<N> GUI_Bag_EnableButton{"CVLMClient_GUI_Bag::EnableButton"};
  CVLMClient_BoxSeam<N> GUI_Bag_SetWaiting{"CVLMClient_GUI_Bag::SetWaiting"};
  CVLMClient_BoxSeam<> GUI_Bag_HideSlotBackgrounds{"CVLMClient_GUI_Bag::HideSlotBackgrounds"};
  CVLMClient_BoxSeam<N> GUI_EquipBag_RestoreSlot{"CVLMClient_GUI_EquipBag::RestoreSlot"};
  CVLMClient_BoxSeam<N> GUI_Team_SetInTeam{"CVLMClient_GUI_Team::SetInTeam"};
  CVLMClient_BoxSeam<N> GUI_TeamMate_DisableControl{"CVLMClient_GUI_TeamMate::DisableControl"};
  CVLMClient_BoxSeam<N, std::wstring> GUI_GMWnd_OnInput{"CVLMClient_GUI_GMWnd::OnInput"};
  CVLMClient_BoxSeam<N> GUI_BuyRMB_DisableControl{"CVLMClient_GUI_BuyRMB::DisableControl"};
  CVLMClient_BoxSeam<N> GUI_MingGeBag_DisableSlot{"CVLMClient_GUI_MingGeBag::DisableSlot"};
  CVLMClient_BoxSeam<N, N> GUI_MingGeBag_MoveStar{"CVLMClient_GUI_MingGeBag::MoveStar"};
  CVLMClient_BoxSeam<> GUI_MingGeBag_StartMergeAll{"CVLMClient_GUI_MingGeBag::StartMergeAll"};
  CVLMClient_BoxSeam<std::wstring> GUI_Report_SendReport{"CVLMClient_GUI_Report::SendReport"};
  CVLMClient_BoxSeam<N> GUI_Tip_AddTip{"CVLMClient_GUI_Tip::AddTip"};
  CVLMClient_BoxSeam<N> GUI_Tip_RemoveTip{"CVLMClient_GUI_Tip::RemoveTip"};
  CVLMClient_BoxSeam<> GUI_Tip_ShowGuildTip{"CVLMClient_GUI_Tip::ShowGuildTip"};
  CVLMClient_BoxSeam<N> GUI_4In1_SetSlotsDisabled{"CVLMClient_GUI_4In1::SetSlotsDisabled"};
  CVLMClient_BoxSeam<N> GUI_EquipQiangHuaMove_SetSlotsDisabled{"CVLMClient_GUI_EquipQiangHuaMove::SetSlotsDisabled"};
  CVLMClient_BoxSeam<N, N> GUI_BaoShiHeCheng_DoSynthesis{"CVLMClient_GUI_BaoShiHeCheng::DoSynthesis"};
  CVLMClient_BoxSeam<> EquipJianDing_StartRefine{"CVLMClient_EquipJianDing::StartRefine"};
  CVLMClient_BoxSeam<N> GUI_21Award_DisableButton{"CVLMClient_GUI_21Award::DisableButton"};
  CVLMClient_BoxSeam<N> GUI_GuildChallenge_DisableButton{"CVLMClient_GUI_GuildChallenge::DisableButton"};
  CVLMClient_BoxSeam<N> GUI_ZuoQiQiangHua_DisableButton{"CVLMClient_GUI_ZuoQiQiangHua::DisableButton"};
  CVLMClient_BoxSeam<N> GUI_ShopShenmi_DisableControl{"CVLMClient_GUI_ShopShenmi::DisableControl"};
  CVLMClient_BoxSeam<N, N> GUI_FengLing_SetSlot{"CVLMClient_GUI_FengLing::SetSlot"};
  CVLMClient_BoxSeam<> GUI_ChangeFengLing_ConfirmReroll{"CVLMClient_GUI_ChangeFengLing::ConfirmReroll"};
  CVLMClient_BoxSeam<> GUI_BuyFengLing_Hide{"CVLMClient_GUI_BuyFengLing::Hide"};

  // The values the boxes ask (the box host's hooks of the same names answer through
  // these): the count of a goods entry of the stall the hero views (-1 without it); the
  // open NPC shop's mode byte (255: a shop that sells) with its two ids; the item id of a
  // VIP shop goods entry (-1 without it); how many of a cash-shop entry's item the bag has
  // room for; the cash balance.
  CVLMClient_BoxAnswer<long long, int> StallGoodsCount{[](int) { return -1LL; }};
  // The price the hero's own stall last set for the type of a bag slot's item (-1 without one).
  CVLMClient_BoxAnswer<long long, int> BoothPrice{[](int) { return -1LL; }};
  CVLMClient_BoxAnswer<int, DWORD&, DWORD&> NpcShop{[](DWORD& dwID0, DWORD& dwID1) {
    dwID0 = dwID1 = 0;
    return 0;
  }};
  CVLMClient_BoxAnswer<long long, int> VIPGoodsItem{[](int) { return -1LL; }};
  CVLMClient_BoxAnswer<long long, int> BagRoomFor{[](int) { return 0LL; }};
  CVLMClient_BoxAnswer<long long> CashBalance{[] { return 0LL; }};
};

// The one set of seams.
CVLMClient_BoxSeams& BoxSeams();
