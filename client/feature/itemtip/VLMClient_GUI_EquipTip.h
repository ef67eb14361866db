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
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_Cooking;
class CRXGUI_ImageList;
class CVLMCommon_Item;
class CVLMCommon_Table_Item;
class CVLMClient_Table_ItemRes;

class CVLMClient_GUI_EquipTip : public CRXGUI_Dialog {
public:
  CVLMClient_GUI_EquipTip() = default;
  ~CVLMClient_GUI_EquipTip() override = default;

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
  // requirement block starts with the item's ids, and the description gets its star column.
  static bool ms_bGMShowID;
  // The open shop's buy price of a type (mode 0; null: the item table's buy price).
  static DWORD (*ms_pfnShopBuyPrice)(DWORD dwTypeID);
  // The blessing value of worn equipment of grade 3 (无双) or 4 (传奇), in hundredths of a
  // percent, from the shared settings (null or 0: no blessing line).
  static DWORD (*ms_pfnBlessing)(DWORD dwGrade);
  // The spirit seals of the seal window: the grid row of a worn position (255: none), the
  // name line of a seal and the line of one of its attributes. Null: no seal lines.
  static BYTE (*ms_pfnSealRow)(BYTE byWornPos);
  static std::wstring (*ms_pfnSealName)(WORD wSealID);
  static std::wstring (*ms_pfnSealAttr)(BYTE byKind, WORD wValue, WORD wSealID);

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
  // The tips never take input: no press, release, click, move, key or command reaches
  // them, so a tip over the world or over another window never keeps a click from it.
  int OnMouseMove(DWORD, long) override { return 0; }
  int OnLButtonDown(DWORD, long) override { return 0; }
  int OnLButtonUp(DWORD, long) override { return 0; }
  int OnLButtonDBClick(DWORD, long) override { return 0; }
  int OnRButtonDown(DWORD, long) override { return 0; }
  int OnRButtonUp(DWORD, long) override { return 0; }
  int OnKeyDown(DWORD, long) override { return 0; }
  int OnKeyUp(DWORD, long) override { return 0; }
  void OnChar(DWORD, long) override {}
  int OnCommand(DWORD, long) override { return 0; }
  // The dialog's drawing, then the star effects while the tip is shown. A tip shown for an
  // item of another window hides first when that window is hidden or gone from the chain.
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  // The window whose control the tip stands beside, found again by its id in its own chain
  // (none: a window in no chain); ShowItemTip sets it, hiding forgets it.
  void SetAnchorDialog(CRXGUI_Dialog* pDialog);
  WORD m_wAnchorDialog = 0;
  CRXGUI_Chain* m_pAnchorChain = nullptr;
  // Whether the anchor's window is still in its chain and shown (no anchor: true).
  bool AnchorShown();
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
  // The font name the title's markup names (the scripts' g_Font), escaped.
  static std::wstring TipFont();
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

  CVLMClient_GUIEffect m_FullStarEffect[3];
  CVLMClient_GUIEffect m_DescStarEffect[msc_nStarEffects];
  CVLMClient_GUIEffect m_TitleStarEffect[msc_nStarEffects];

  // ---- The description (below the title and the requirements).
  // Fills the description text (control 3) piece by piece, each piece a whole document laid
  // out in append mode; the game master's star column (control 6, may be null); with
  // bEffects the star effects start. Without a text the pieces are still built (m_vecDesc).
  void BuildDescription(CRXGUI_Cooking* pText, CRXGUI_Cooking* pColumn, bool bEffects);
  // One star row of a plus value against its table maximum: five images with the ids
  // byFirstID ... + 4; a full row (15 units) sets m_bFullStar of its row (0-2). Empty
  // without an equipment row (a soul rates against its source equipment) or a maximum of 0.
  std::wstring BuildStarRow(BYTE byAttr, DWORD dwValue, BYTE byFirstID);
  // The sparkles on the queued star images (at most 12, then the queue is emptied) and,
  // with pFullEffects, the full-row effect on each complete row, whose images it hides.
  void PlayStarEffects(CRXGUI_Cooking* pText, CVLMClient_GUIEffect* pFullEffects, CVLMClient_GUIEffect* pSparkleEffects,
                       int x, int y);
  // The pieces of the last description in order (the base and plus pieces of equipment
  // first, then the rest with its tail), the texts of its seal containers (by container,
  // left column first) and the markup of its star column (empty when none was built).
  std::vector<std::wstring> m_vecDesc;
  std::vector<std::wstring> m_vecSealTexts;
  std::wstring m_strStarColumn;

private:
  // The head of a consumable, a blueprint or another sort (with its price part), the
  // equipment's base and plus pieces and the rest, the tail; each appends to H.
  void AppendPricePart(std::wstring& H, bool bPriceView, bool bBlueprint) const;
  void BuildExpendHead(std::wstring& H) const;
  void BuildBlueprintHead(std::wstring& H) const;
  void BuildEquipPieces(CRXGUI_Cooking* pText, std::wstring& H, bool bPriceView, std::vector<BYTE>* pAttrs, int* pH0,
                        int* pHp);
  void AppendEquipPrice(std::wstring& H, bool bPriceView) const;
  void AppendTimeLeft(std::wstring& H) const;
  // The soul record wearing the instance (hero's or watched player's) and the seal grid
  // row of its worn position: the six entries' 12-byte images; null when none.
  const BYTE* SealRow() const;
  void FillSealContainers(CRXGUI_Cooking* pText);
  // Lays a piece out into the text (append, no clip), when there is one.
  void LayOut(CRXGUI_Cooking* pText, const std::wstring& strPiece);
};

// The text of plus attribute byAttr of an item (or of the row of dwTypeID for a type shown
// without an instance: its minimum when the attribute must appear): the attribute's format,
// the game master's percentage of the table range, the reclaim bonus and, with bPreview,
// the next reclaim level's bonus. Empty when the value is 0 or byAttr is not 0-13.
std::wstring GetPlusAttrText(CVLMCommon_Item* pItem, DWORD dwTypeID, BYTE byAttr, bool bPreview);

// The grade prefix of an equipment instance (grades 1-4), closed with "·</char>" when
// bWithDot, else "</char>"; empty for null, non-equipment or ungraded items.
std::wstring GetEquipTypeLevelText(const CVLMCommon_Item* pItem, bool bWithDot);
std::wstring GetTypeLevelTextByLevel(BYTE byLevel);
// The pill line of an attribute pill: the attribute word and the bonus of pill number
// byIndex (1-7) for the class of dwOwnerTypeID; empty without a row or for an index of 8 and
// above.
std::wstring GetAttrDanText(DWORD dwTypeID, BYTE byIndex, DWORD dwOwnerTypeID);
