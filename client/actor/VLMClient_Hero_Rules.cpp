// The hero's player rules and helpers: may it attack a player, be teleported or change its
// PK mode, the values that award conditions count, the equipment score and fight power,
// money texts and their markup, the money tree and the small accessors.
#include <algorithm>
#include <string>

#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Money.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_Map.h"
#include "VLMCommon_Table_AttrDanGradeMgr.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_GSData.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemZuoQi.h"
#include "VLMCommon_Table_LJStrengthGrade.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_SkillLearn.h"

namespace {

constexpr DWORD kBuffGuildBanner = 24928001;
constexpr DWORD kBuffTeleportBlock = 15229001;

// The result can be null, so callers test it first; without a row, the checks that depend on the
// map are skipped rather than failed.
const CVLMCommon_Table_Map* MapRow() { return g_Global.m_Map.m_pTableMap; }

const wchar_t* const kIconPath = L"\"gui/image/main.tga\"";

// The amount in decimal, unsigned: a 32-bit amount is never shown negative.
std::wstring Decimal(DWORD dwAmount) { return std::to_wstring(static_cast<unsigned long>(dwAmount)); }

}  // namespace

// ---- attack, teleport and PK mode ----

int CVLMClient_Hero::CanAttackPlayer(DWORD dwPlayerID, int bShow) {
  // The return value is the same whatever bShow is; the flag only decides whether a reason is
  // shown. That lets FindNextTarget probe many players with 0 without filling the screen with
  // texts.
  CVLMClient_Player* pTarget = g_Global.GetPlayer(dwPlayerID);
  if (pTarget == nullptr || pTarget == this) return 0;
  auto refuse = [bShow](DWORD dwText) {
    if (bShow) g_Global.ShowRollingText(dwText);
    return 0;
  };
  // Teammates are refused before the modes are looked at, so no PK mode makes one attackable.
  if (m_Team.GetMember(dwPlayerID) != nullptr) return refuse(3901);
  const DWORD dwMode = GetFightAttackState();
  const DWORD dwTargetMode = pTarget->GetFightAttackState();
  if (const CVLMCommon_Table_Map* pRow = MapRow()) {
    // Both level tables are indexed by mode, so modes of 6 and above must skip them. A level equal
    // to the entry passes.
    if (dwMode < 6 && GetLevel() < pRow->m_wAttackLevelKey[dwMode]) return refuse(3906);
    // The first index is the hero's mode, the second the target's, and the level tested is the
    // target's. In mode 5 against a target in mode 2 that is too low, the text is 2526; in mode 3
    // it is 3902.
    if (dwMode < 6 && dwTargetMode < 6 && pTarget->GetLevel() < pRow->m_wAttackLevel[dwMode][dwTargetMode])
      return refuse(dwMode == 5 && dwTargetMode != 5 ? 2526 : 3902);
  }
  // A player without a guild (id 0) is of no guild: two such players are not one guild.
  const bool bSameGuild = m_dwGuildID != 0 && pTarget->m_dwGuildID == m_dwGuildID;
  // Modes not listed add no restriction beyond the team and level tests. Mode 3 spares the same
  // players as mode 2 and allied guilds too. Mode 5 accepts a target that is in mode 5 or has a PK
  // value: a target in mode 5 with PK 0 passes, one in mode 1 with PK 0 is refused.
  switch (dwMode) {
    case 2:
      if (bSameGuild) return refuse(3904);
      break;
    case 3:
      if (bSameGuild || m_Guild.IsAllied(pTarget->m_dwGuildID)) return refuse(3905);
      break;
    case 4:
      if (pTarget->GetPK() == 0) return refuse(3903);
      break;
    case 5:
      if (dwTargetMode != 5 && pTarget->GetPK() == 0) return refuse(2526);
      break;
    default:
      break;
  }
  return 1;
}

int CVLMClient_Hero::CanTeleport() {
  // A refusal says why in the floating tips, in red.
  auto refuse = [](DWORD dwText) {
    // When the text row is missing the tip is left out, but the teleport is still refused.
    if (const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwText)))
      g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(pRow->m_wstrText, L"ffff0000", nullptr, nullptr);
    return 0;
  };
  if (IsBusy()) return refuse(8000);
  const CVLMCommon_Table_Map* pRow = MapRow();
  if (pRow != nullptr && CVLMCommon_Map::IsCopyMapByTypeID(pRow->m_dwTypeID)) return refuse(7704);
  if (g_Global.m_Buffer.FindBuff(this, kBuffGuildBanner) != nullptr ||
      g_Global.m_Buffer.FindBuff(this, kBuffTeleportBlock) != nullptr)
    return refuse(8000);
  return 1;
}

int CVLMClient_Hero::RequestFightAttackState(BYTE byMode) {
  // A set m_bPKRequest means a change was sent and is still open. A second request is dropped
  // here, and H_Attack answers with failure 5 while it lasts.
  if (!g_Global.m_PWD2.CheckLock() || m_bPKRequest != 0) return 0;
  const CVLMCommon_Table_Map* pRow = MapRow();
  if (pRow != nullptr && !pRow->m_bSwitch[0]) return 0;
  // Asking for the mode already in force sends nothing; otherwise m_bPKRequest would be raised for
  // a change that alters nothing.
  if (byMode == static_cast<BYTE>(GetFightAttackState())) return 0;
  if (CVLMCommon_Player::LevelCanSetFightAttackState(static_cast<CVLMCommon_Player::E_FightAttackState>(byMode),
                                                     GetLevel())) {
    CVLMCommon_Msg_C2G_FightAttackState msg;
    msg.Fill(byMode);
    g_Global.Send(&msg);
    m_bPKRequest = 1;
    return 1;
  }
  // Modes 1 to 5 have texts of their own, so mode 3 shows 2523; mode 0 and anything above 5 show
  // 2504.
  g_Global.ShowRollingText(byMode >= 1 && byMode <= 5 ? 2520u + byMode : 2504u);
  return 0;
}

// ---- condition values, equipment score, fight power ----

DWORD CVLMClient_Hero::GetConditionValue(DWORD dwType) {
  // Types 0 to 5 are themselves the index of a count record, so they need no case below.
  if (dwType <= 5) return GetCountRecord(static_cast<E_CountRecord>(dwType));
  CVLMClient_YuanShen::CSoul* pSoul = m_YuanShen.GetCurrentSoul();
  switch (dwType) {
    case 1000: return m_YuanShen.GetPassiveSkillPoints();
    case 1001: return GetLevel();
    case 1002: return GetMoney(MONEY_TYPE_1);
    case 1004: return GetChengJiuValue();
    case 1005:
    case 1006:
    // The three types share one walk over the current soul's items: 1005 counts colour 2, 1006
    // counts colour 3, and 1007 adds up reclaim levels. Items with levels 4, 0 and 6 give 10 for
    // type 1007.
    case 1007: {
      if (pSoul == nullptr) return 0;
      DWORD dwValue = 0;
      for (const CVLMClient_Item* pItem : pSoul->m_pItems) {
        if (pItem == nullptr || CVLMCommon_Item::Sort(pItem->m_dwTypeID) != CVLMCommon_Item::SORT_EQUIP) continue;
        if (dwType == 1007) {
          if (const auto* pEquip = dynamic_cast<const CVLMCommon_ItemEquip*>(pItem)) dwValue += pEquip->m_byReclaimLevel;
          continue;
        }
        // The colour comes from the item's table row, while the reclaim level above belongs to the
        // individual item. The match is exact, so a colour 3 item does not count for type 1005.
        const auto* pRow =
            dynamic_cast<const CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(pItem->m_dwTypeID));
        if (pRow != nullptr && pRow->m_dwColor == (dwType == 1005 ? 2u : 3u)) ++dwValue;
      }
      return dwValue;
    }
    case 1010: {
      DWORD dwSum = 0;
      for (DWORD a = 0; a < CVLMClient_YuanShen::msc_dwAddAttrCount; ++a) dwSum += m_YuanShen.GetAddAttrLevel(a, 5);
      return dwSum;
    }
    case 1011: return static_cast<DWORD>(m_byMoneyTreeUses[0]) + m_byMoneyTreeUses[1];
    // Types without a case, such as 1003 or 1008, count as 0.
    default: return 0;
  }
}

DWORD CVLMClient_Hero::GetEquipGrade(BYTE bySoul) {
  CVLMClient_YuanShen::CSoul* pSoul = m_YuanShen.GetSoul(bySoul);
  const CYuanShen2Client* pInfo = m_YuanShen.GetSoulInfo(bySoul);
  if (pSoul == nullptr || pInfo == nullptr) return 0;
  // The class is taken from the soul's own type ID rather than from the hero, so a soul other than
  // the current one can be scored too.
  return CVLMClient_WatchSoul::EquipGrade(pSoul->m_pItems, CVLMCommon_Animal::SubSort(pInfo->m_dwTypeID));
}

// Besides returning a total, this refreshes the current soul's stored m_dwFightPower from
// equipment, added attributes, meridians and spirits. The total then reads the stored values of
// all souls. Without a network connection it returns 0 and leaves the stored values alone.
DWORD CVLMClient_Hero::CalcFightPower() {
  if (!g_Global.HaveNetWork()) return 0;
  CVLMClient_YuanShen::CSoul* pSoul = m_YuanShen.GetCurrentSoul();
  const BYTE byClass = SubSort();
  if (pSoul != nullptr) {
    DWORD dwPower = GetEquipGrade(static_cast<BYTE>(m_YuanShen.GetCurrentIndex()));
    BYTE byCounts[CVLMClient_YuanShen::msc_dwAddAttrCount][CVLMClient_YuanShen::msc_dwAddAttrGrades];
    // The flat attribute bytes are reshaped into rows for GetGrade. sizeof equals the element
    // count only while m_byAddAttr is a byte array, and its size must match byCounts or the copy
    // runs past the end.
    std::copy(pSoul->m_byAddAttr, pSoul->m_byAddAttr + sizeof pSoul->m_byAddAttr, &byCounts[0][0]);
    dwPower += CVLMCommon::m_Table_AttrDanGradeMgr.GetGrade(byClass, byCounts);
    dwPower += GetMeridianGrade();
    int32_t nSums[CVLMCommon_Table_LJStrengthGrade::msc_dwAttrCount] = {};
    for (const CVLMClient_YuanShen::CSpirit& spirit : pSoul->m_Spirits) {
      // Within a record, bytes 0 and 1 are both zero when the place is empty, bytes 2 to 4 hold
      // three attribute indexes, and three 16-bit values start at byte 6.
      const BYTE* p = spirit.m_byLingJian;
      if ((p[0] | p[1]) == 0) continue;  // no spirit
      for (DWORD k = 0; k < 3; ++k) {
        const BYTE byAttr = p[2 + k];
        // The low byte comes first: 0x2C followed by 0x01 gives 300.
        const WORD wValue = static_cast<WORD>(p[6 + 2 * k] | (p[7 + 2 * k] << 8));
        // The attribute index is a stored value: one beyond the sums adds nothing.
        if (wValue != 0 && byAttr < CVLMCommon_Table_LJStrengthGrade::msc_dwAttrCount) nSums[byAttr] += wValue;
      }
    }
    dwPower += CVLMCommon::m_TableLJStrengthGradeMgr.CalStrengthGrade(byClass, nSums);
    pSoul->m_dwFightPower = dwPower;
  }
  DWORD dwResult = m_YuanShen.m_Souls[0].m_dwFightPower;
  const DWORD dwCount = CVLMClient_YuanShen::GetSoulCount();
  // Soul 0 counts in full and each further soul a fifth, cut to a whole number one by one: 1000,
  // 504 and 253 give 1000 + 100 + 50 = 1150. Souls that are not current contribute the value
  // already stored, which is not recalculated here.
  for (DWORD i = 1; i < dwCount; ++i) dwResult += static_cast<DWORD>(m_YuanShen.m_Souls[i].m_dwFightPower * 0.2);
  return dwResult;
}

// ---- money texts ----

std::wstring CVLMClient_Hero::FormatMoney(BYTE byCurrency, uint64_t qwAmount) {
  return vlm_money::Text(byCurrency, qwAmount);
}

std::wstring CVLMClient_Hero::FormatMoneyXML(BYTE byCurrency, uint64_t qwAmount, const std::wstring& strColor,
                                             const std::wstring& strStroke) {
  return vlm_money::Markup(byCurrency, qwAmount, strColor, strStroke);
}

std::wstring CVLMClient_Hero::FormatItemMoneyXML(DWORD dwItemTypeID, DWORD dwAmount) {
  // The rectangle's edges are inclusive, so the drawn size is the difference plus one: 56 to 69 is
  // 14 wide and 843 to 854 is 12 high. Keep them in step when changing an icon.
  const wchar_t* pszRect = L"Left = 56 Right = 69 Top = 843 Bottom = 854 DestWidth = 14 DestHeight = 12";
  const wchar_t* pszTabs = L"\t\t\t\t";
  switch (dwItemTypeID) {
    case 606001: pszRect = L"Left = 0 Right = 11 Top = 857 Bottom = 873 DestWidth = 12 DestHeight = 17"; pszTabs = L"\t\t\t\t "; break;
    case 606002: pszRect = L"Left = 12 Right = 24 Top = 857 Bottom = 873 DestWidth = 13 DestHeight = 17"; pszTabs = L"\t\t\t\t "; break;
    case 606003: pszRect = L"Left = 25 Right = 36 Top = 857 Bottom = 873 DestWidth = 12 DestHeight = 17"; pszTabs = L"\t\t\t\t "; break;
    default: break;
  }
  // The fragment first closes a char element and ends by opening one, so it must be placed inside
  // the text of an open char element for the tags to pair.
  return L"</char><char Color = ffffffff Stroke = ff221f0d>" + Decimal(dwAmount) + L"</char>" + pszTabs +
         L"<control Type = image ID = 10400 " + pszRect + L" Path = " + kIconPath + L" HV = 0/><char>";
}

// The shift is added to the icon's present position, not to a fixed baseline, so calling this
// again on the same layout can move it further.
void CVLMClient_Hero::AlignCurrencyIcon(BYTE byCurrency, uint64_t dwAmount, CRXGUI_Cooking* pText, DWORD dwFlag) {
  if (pText == nullptr || byCurrency > 3) return;
  CRXGUI_Control* pIcon = pText->Query(static_cast<WORD>(10000 + 100 * byCurrency));
  if (pIcon == nullptr) return;
  // Columns: the icons of currencies 0 and 2, of currencies 1 and 3.
  static constexpr int kShift[3][2] = {{3, 0}, {1, -1}, {1, -2}};
  // An amount of 1000 or more takes the last row whatever the flag says. Currency 3 with 1500
  // moves by -2; currency 2 with 500 and no flag moves by 3.
  const int nRow = dwAmount >= 1000 ? 2 : (dwFlag != 0 ? 1 : 0);
  pIcon->SetPos(pIcon->m_nX, pIcon->m_nY + kShift[nRow][byCurrency & 1]);
}

// ---- money tree, awards, accessors ----

BYTE CVLMClient_Hero::GetMoneyTreeTimesLeft(BYTE byKind) {
  const BYTE byVIP = GetVIPLevel();
  const CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  // Only the low 8 bits of the entry are the limit. A VIP level beyond the table gets a limit of
  // 0, so no uses are left.
  DWORD dwLimit = byVIP < CVLMCommon_Table_Config::msc_dwVIPLevelCount ? (config.m_dwYaoQianShuVIP[byVIP] & 0xFF) : 0;
  const bool bLevel = GetLevel() >= config.m_dwYaoQianShuLevel2;
  const DWORD dwUses0 = m_byMoneyTreeUses[0], dwUses1 = m_byMoneyTreeUses[1];
  DWORD dwLeft = 0;
  switch (byKind) {
    // Comparing before subtracting keeps the unsigned result from wrapping when the uses already
    // exceed the limit.
    case 0: dwLeft = dwUses0 >= dwLimit ? 0 : dwLimit - dwUses0; break;
    case 1: dwLeft = !bLevel || dwUses1 >= dwLimit ? 0 : dwLimit - dwUses1; break;
    case 2:
      // Both kinds together: the limit doubles in full width, not in 8 bits.
      if (bLevel) dwLimit *= 2;
      // With a limit of 3 and uses of 2 and 1, a hero of sufficient level has 6 - 2 - 1 = 3 left;
      // below that level the limit stays 3 and nothing is left.
      dwLeft = dwUses0 + dwUses1 >= dwLimit ? 0 : dwLimit - dwUses0 - dwUses1;
      break;
    default: break;
  }
  // The doubled limit can reach 510, more than the returned byte holds, so the result is capped
  // instead of wrapping.
  return static_cast<BYTE>(std::min<DWORD>(dwLeft, 255));
}

DWORD CVLMClient_Hero::UpdateQiLingState(BYTE byKind) {
  if (byKind > 1) return m_dwTimedRewardState[0];
  DWORD& dwState = m_dwTimedRewardState[byKind];
  // Only states 1, 3 and 4 are evaluated again; any other value is left as it stands.
  if (dwState != 1 && dwState != 3 && dwState != 4) return m_dwTimedRewardState[0];
  const DWORD dwPower = CalcFightPower();
  const CVLMCommon_Table_GSData* pRow = g_Global.QueryGSData(g_Global.GetCurGSID());
  if (pRow == nullptr) {
    m_dwTimedRewardState[0] = 4;
    return m_dwTimedRewardState[0];
  }
  // The expiry of the sign-in feature's time text is that feature's; it is not evaluated here.
  dwState = dwPower >= pRow->m_dwFightPower[byKind] ? 1 : 3;
  return m_dwTimedRewardState[0];
}

bool CVLMClient_Hero::IsPowerAwardOpen() {
  const CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  // The marker must be 0 here and nonzero in IsMarkedAwardOpen, so the two are not open together.
  // CalcFightPower stands last because it recalculates and stores the soul's power, work that is
  // skipped once a cheaper test fails.
  return m_bAwardFlag[0] != 0 && g_Global.m_dwAwardMarker == 0 && GetLevel() >= config.m_dwParam[41] &&
         CalcFightPower() >= config.m_dwParam[42];
}

bool CVLMClient_Hero::IsMarkedAwardOpen() { return m_bAwardFlag[1] != 0 && g_Global.m_dwAwardMarker != 0; }

void CVLMClient_Hero::SetSoulLookShown(BYTE by) {
  m_bySoulLookShown = by;
  if (CVLMClient_YuanShen::CSoul* pSoul = m_YuanShen.GetCurrentSoul()) pSoul->m_bySoulLookShown = by;
  // The refresh comes after both copies, the hero's and the current soul's, hold the new value.
  RefreshSoulLook();
}

bool CVLMClient_Hero::HasMountItem() {
  CVLMClient_YuanShen::CSoul* pSoul = m_YuanShen.GetCurrentSoul();
  return pSoul != nullptr && pSoul->GetItem(13) != nullptr;
}

bool CVLMClient_Hero::CanInviteCoRider() {
  if (m_bMounted == 0) return false;
  CVLMClient_YuanShen::CSoul* pSoul = m_YuanShen.GetCurrentSoul();
  const CVLMClient_Item* pMount = pSoul != nullptr ? pSoul->GetItem(13) : nullptr;
  // The slot may be empty and the item's sort is checked before its row is read as a mount row. A
  // row of another type fails the cast below and also gives false.
  if (pMount == nullptr || CVLMCommon_Item::Sort(pMount->m_dwTypeID) != 7) return false;
  const auto* pRow = dynamic_cast<const CVLMCommon_Table_ItemZuoQi*>(CVLMCommon::m_TableItemMgr.Query(pMount->m_dwTypeID));
  return pRow != nullptr && pRow->m_dwZuoQiValue != 1;
}

WORD CVLMClient_Hero::GetFirstSoulLevel() {
  // This level comes from the role record of the login data, not from GetLevel; a hero without
  // such a record yields 0.
  const CPlayer2Client* pRole = g_Global.m_Login.FindPlayer(m_dwID);
  return pRole != nullptr ? pRole->m_YuanShen[0].m_wLevel : 0;
}

int CVLMClient_Hero::MeetsSkillLearnRow(const CVLMCommon_Table_SkillLearn* pRow) {
  if (pRow == nullptr || IsDead()) return 0;
  if (pRow->m_dwClass != SubSort()) return 0;
  const DWORD dwLevel = GetLevel();
  // Experience matters only at exactly the required level. For a row of level 30 and 500
  // experience, level 31 qualifies with none, while level 30 needs at least 500.
  return pRow->m_dwLevel < dwLevel || (pRow->m_dwLevel == dwLevel && pRow->m_dwExp <= GetExp()) ? 1 : 0;
}
