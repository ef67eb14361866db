#pragma once
// The hero's item and fortune recovery (a member of the hero, built and destroyed with it): the
// items (client items, owned here) and the 6-byte fortune records that the hero lost and may
// take back, in server order. The hero-info message announces that something can be taken
// back (state 1, the radar's recovery button shown); the radar button then asks for the lists
// (C2G 428), whose answers (669, 432, 667 code 0) load them (state 2) and open the recovery
// window; recovering sends C2G 307 (all items) or 275 (all fortunes) and the answers (216, 384)
// remove the entries taken back from the front. The recovery plug
// (VLMClient_PlugItemGetBack.h) brings the answers. Window thread only.
#include <windows.h>

#include <array>
#include <vector>

class CRXNetwork_Parser_Msg;
class CVLMClient_Item;

class CVLMClient_ItemGetBack {
public:
  typedef std::array<BYTE, 6> FORTUNE;  // u16 fortune id, i32 experience
  static constexpr size_t msc_nMaxItems = 200;
  static constexpr DWORD msc_dwItemRecord = 43;
  static constexpr DWORD msc_dwFortuneRecord = 6;
  enum E_STATE : DWORD { S_NONE = 0, S_OFFERED = 1, S_LOADED = 2 };

  CVLMClient_ItemGetBack() {}
  virtual ~CVLMClient_ItemGetBack();
  CVLMClient_ItemGetBack(const CVLMClient_ItemGetBack&) = delete;
  CVLMClient_ItemGetBack& operator=(const CVLMClient_ItemGetBack&) = delete;

  // State 1, or state 2 with an entry: the radar shows its recovery button while it is true.
  bool HasOffer() const;
  // State 1: asks for the lists (C2G 428); state 2: toggles the recovery window; 0: nothing.
  void OnRadarButton();
  CVLMClient_Item* GetItem(size_t n) const { return n < m_listItems.size() ? m_listItems[n] : nullptr; }
  const FORTUNE* GetFortune(size_t n) const { return n < m_listFortunes.size() ? &m_listFortunes[n] : nullptr; }
  // Rows (and window entries) number the items first, then the fortunes: null for an item's.
  const FORTUNE* GetFortuneByRow(size_t row) const {
    return row < m_listItems.size() ? nullptr : GetFortune(row - m_listItems.size());
  }
  const FORTUNE* GetFortuneOfEntry(size_t k) const { return GetFortuneByRow(k); }
  size_t GetItemCount() const { return m_listItems.size(); }
  size_t GetFortuneCount() const { return m_listFortunes.size(); }
  static WORD FortuneID(const FORTUNE& f) { return static_cast<WORD>(f[0] | f[1] << 8); }
  static int FortuneExp(const FORTUNE& f) {
    return static_cast<int>(static_cast<DWORD>(f[2]) | static_cast<DWORD>(f[3]) << 8 | static_cast<DWORD>(f[4]) << 16 |
                            static_cast<DWORD>(f[5]) << 24);
  }

  // ---- requests of the recovery window ----
  // All items (C2G 307): only with the lists loaded and an item; a full bag: text 1522.
  bool RequestItems();
  // All fortunes (C2G 275): only with the lists loaded and a fortune; fewer than two free
  // places in the fate-star bag: text 1567.
  bool RequestFortunes();

  // ---- the server's messages ----
  void OnHeroInfo(bool bRecoverable);
  bool OnItems(CRXNetwork_Parser_Msg* pMsg);     // 669
  bool OnFortunes(CRXNetwork_Parser_Msg* pMsg);  // 432
  void OnListAnswer(BYTE byCode);                // 667
  void OnItemsTaken(BYTE byCode, BYTE byCount);  // 216
  void OnFortunesTaken(BYTE byCode, BYTE byCount);  // 384
  // Frees every item and empties both lists.
  void Clear();

  std::vector<CVLMClient_Item*> m_listItems;
  std::vector<FORTUNE> m_listFortunes;
  DWORD m_dwState = S_NONE;

private:
  void Changed();
};
