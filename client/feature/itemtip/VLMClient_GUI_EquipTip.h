#pragma once
// The item tip window and the builders of its markup.
//
// An item tip is rich-text markup laid out in the rich-text controls of a tip window:
// control 1 the centred title (grade prefix, name, reclaim level and stars), control 2 the
// requirement lines (level, class, sex or durability, mount speed), control 4 the 64 x 64
// icon, control 3 the description. The builders keep the item they describe in the tip's
// members (SetItem first, then BuildTitle, BuildRequirements, SetIcon, ...); the chat
// item-link popup runs them on the main tip object with its own controls.
//
// Item values can come from the wire (another player's items in chat links, inspection and
// stalls): every name that enters markup goes through vlm_markup::MarkupText, every table
// text with placeholders through the checked formatter, and every index taken from an item
// is checked against its array.
#include <string>
#include <vector>

#include "VLMClient_GUI_StandIn.h"

class CRXGUI_Cooking;
class CRXGUI_ImageList;
class CVLMCommon_Item;
class CVLMCommon_Table_Item;
class CVLMClient_Table_ItemRes;

class CVLMClient_GUI_EquipTip : public CVLMClient_GUI_StandIn {
public:
  // View modes the calling windows pass (see the helper's ShowItemTip).
  enum MODE {
    MODE_SHOP = 0,
    MODE_OWN = 1,
    MODE_BOOTH = 2,
    MODE_WORN = 3,
    MODE_STORAGE = 4,
    MODE_TRADE = 5,
    MODE_OTHER_BOOTH = 6,
    MODE_OTHER = 7,
    MODE_AWARD = 8,
    MODE_BAG = 9,
    MODE_BUYBACK = 10,
    MODE_RECLAIM_PREVIEW = 11,
    MODE_DAN = 12,
    MODE_ZUOQI_PREVIEW = 13,
    MODE_MALL = 14,
    MODE_NPC_AWARD = 15,
    MODE_DAN_WATCH = 16,
  };
  static constexpr size_t msc_nStarEffects = 12;

  // Rules of other windows the bound flag and the price currency of a type without an
  // instance follow: the open shop's bind rule and currency kind (mode 0), the quest
  // manager's award list (mode 8), the NPC dialog's award list (mode 15). Null: not bound,
  // currency 1.
  static bool (*ms_pfnShopBind)(DWORD dwTypeID);
  static BYTE (*ms_pfnShopCurrency)();
  static bool (*ms_pfnTaskAwardBind)(DWORD dwTypeID);
  static bool (*ms_pfnNpcAwardBind)(DWORD dwTypeID);
  // The game master's id switch (the GM console toggles it): with a GM account the
  // requirement block starts with the item's ids.
  static bool ms_bGMShowID;

  // Control ids the script "EquipTip_Main" creates.
  enum CONTROL : WORD {
    C_BACK = 0,  // background of the main tip (dialog 2600)
    C_TITLE = 1,
    C_NEED = 2,
    C_DESC = 3,
    C_ICON = 4,
    C_STARS = 6,        // star column beside the description
    C_BACK_OTHER = 7,   // background of the comparison tips
  };
  static constexpr WORD msc_wMainID = 2600;

  // ---- The window.
  // After the script built the window: the background's height and the title's laid-out
  // width + 10 as the content width.
  void InitLayout();
  // Fills the whole window for one item: controls reset, the builders in order, the icon and
  // texts moved down under a two-line title, the background sized to the content (at least
  // as high as the script built it).
  void FillTip(CVLMCommon_Item* pItem, DWORD dwTypeID, int nMode, bool bCompare, BYTE byTypeLevel);
  // A tip of three texts and an icon (title centred, body, footer).
  void FillTextTip(const std::wstring& strTitle, const std::wstring& strBody, const std::wstring& strFooter,
                   DWORD dwIconResID);
  // A tip for an attribute pill without an instance (the pill window's next pill).
  void FillDanTip(DWORD dwTypeID, BYTE byDanIndex, BYTE byMode);
  // Hides the icon and releases the contents of texts 1, 2, 3 and 6.
  void ResetControls();
  // Whether x lies right of the back buffer; *pOut the amount (0 when not).
  static bool GetRightOverflow(int x, int* pOut);
  // Places the window with its left at x (toRight) or its right at x, moved inside the
  // screen (then false); a window below the bottom rises to the bottom edge.
  bool PlaceBeside(int x, int y, bool bToRight);
  // Kept inside the right edge; a window below the bottom stands above the point.
  void SetPos(int x, int y) override;
  // Hides the background this window does not use; hiding stops the effects.
  void Show(int show) override;
  // The width of the background this window uses.
  DWORD Width() override;
  // The tips never take input.
  int OnMouseMove(DWORD, long) override { return 0; }
  int OnCommand(DWORD, long) override { return 0; }
  // The left of a window of width w placed with its left at x (toRight) or its right at x,
  // moved inside 0..W; *pFits false when it had to move.
  static long long PlaceX(long long x, long long w, long long W, bool bToRight, bool* pFits);
  // The lefts of a row of tips (main tip first, then the comparison tips) of the widths
  // beside an anchor at anchorX of anchorW on a screen W wide: to the right unless that
  // leaves the screen and the left side fits; when neither side fits, to the right shifted
  // left by the overflow, each tip finally kept inside the screen.
  static std::vector<int> LayOutRow(long long anchorX, long long anchorW, const std::vector<int>& widths, long long W);
  // The position SetPos gives a window of w x h at (x, y) on a W x H screen.
  static void KeepOnScreen(long long* pX, long long* pY, long long w, long long h, long long W, long long H);
  // The back-buffer size (the screen); the GUI's screen size without a device.
  static int ScreenWidth();
  static int ScreenHeight();
  // The background's size as laid out.
  int BackWidth();
  int BackHeight();

  // ---- Builders.
  void SetItem(CVLMCommon_Item* pItem, DWORD dwTypeID, int nMode, bool bCompare);
  bool IsBind() const;
  // The currency kind of the price line.
  BYTE GetMoneyType() const;
  // Fills the title text (control 1); typeLevel is the grade of a type shown without an
  // instance (1-4; 5 none).
  void BuildTitle(CRXGUI_Cooking* pText, BYTE byTypeLevel);
  // Fills the requirement text (control 2).
  void BuildRequirements(CRXGUI_Cooking* pText);
  // Rebuilds the icon control (control 4) from the item's resource row: shown when its
  // texture could be created, else hidden.
  void SetIcon(CRXGUI_ImageList* pIcon);
  // The bind and price lines of an item that is not equipment.
  void AppendBindAndPrice(std::wstring& strText) const;
  // One small star per reclaim step above 12 (levels 13-15) or above 16 (levels 17-19),
  // each with the id *pNextId, which is then incremented and queued for a sparkle.
  void AppendReclaimStars(std::wstring& strText, BYTE byLevel, BYTE* pNextId);
  static int GetReclaimShowLevel(BYTE byLevel);
  bool IsReclaimPreview() const;
  bool IsZuoQiPreview() const;
  static std::wstring GetSortName(DWORD dwTypeID);
  // The markup BuildTitle and BuildRequirements lay out (empty without an item table row).
  std::wstring TitleMarkup(BYTE byTypeLevel);
  std::wstring RequirementsMarkup() const;

  // ---- Members the builders keep.
  DWORD m_nBackHeight = 0;
  DWORD m_nContentWidth = 0;
  DWORD m_nBackWidth = 0;
  int m_nHeight = 0;
  DWORD m_dwTypeID = 0;
  DWORD m_nSort = 0;
  std::wstring m_strNameColor = L"ffffffff";
  CVLMCommon_Item* m_pItem = nullptr;
  const CVLMCommon_Table_Item* m_pTable = nullptr;
  const CVLMClient_Table_ItemRes* m_pRes = nullptr;
  DWORD m_nMode = 0;
  DWORD m_bCompare = 0;
  DWORD m_bBind = 0;
  BYTE m_byDanIndex = 255;
  // The stall or mall price the main tip shows (view modes 2, 6 and 14; 0 otherwise).
  DWORD m_dwShowPrice = 0;
  BYTE m_bFullStar[3] = {};
  std::vector<BYTE> m_vecSparkle;
  int m_nIconY = 0, m_nReqY = 0, m_nDescY = 0;

  // Still the plain forms of the description and its effects (the item-link popup calls them).
  void BuildDescription(CRXGUI_Cooking* pText, CRXGUI_Cooking* pExtra, int nFlag) {
    (void)pText;
    (void)pExtra;
    Note("BuildDescription " + std::to_string(nFlag));
  }
  void PlaceEffects(CRXGUI_Cooking* pExtra, CVLMClient_GUIEffect* pStars, CVLMClient_GUIEffect* pGems, int a, int b) {
    (void)pExtra;
    (void)pStars;
    (void)pGems;
    Note("PlaceEffects " + std::to_string(a) + " " + std::to_string(b));
  }
};

// The grade prefix of an equipment instance (grades 1-4), closed with "·</char>" when
// bWithDot, else "</char>"; empty for null, non-equipment or ungraded items.
std::wstring GetEquipTypeLevelText(const CVLMCommon_Item* pItem, bool bWithDot);
std::wstring GetTypeLevelTextByLevel(BYTE byLevel);
// The pill line of an attribute pill: the attribute word and the bonus of pill number
// byIndex (1-7) for the class of dwOwnerTypeID; empty without a row or for an index of 8 and
// above.
std::wstring GetAttrDanText(DWORD dwTypeID, BYTE byIndex, DWORD dwOwnerTypeID);
