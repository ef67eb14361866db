#pragma once
// The overhead board: the text block that floats above every creature and every dropped
// item in the scene (names, titles, the guild line, team and stall marks, quest flags over
// NPCs, an HP bar and a chat bubble). Every actor and every map item owns one as a member;
// the owner pushes it into the scene chain (layer 0 for the hero, 1 for everyone else),
// which gives it its control id (10000 + a free index), draws it and routes clicks to it.
// Draw projects the owner's head to the screen itself.
//
// Controls: 0 the main rich text (1 the stall button, 4 the HP bar, 13 a quest or rookie
// animation and 100-124 title pictures inside its markup), 2 the bubble background, 3 the
// bubble text. Every player, stall, guild, title and team text enters the markup escaped.
// Window thread only.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CVLMClient_Animal;
class CVLMClient_Player;
class CVLMClient_NPC;
class CRXGUI_Cooking;

class CVLMClient_GUI_Board : public CRXGUI_Dialog {
public:
  enum : WORD { C_TEXT = 0, C_STALL = 1, C_BUBBLE_BK = 2, C_BUBBLE = 3, C_HPBAR = 4, C_FLAG = 13 };
  static constexpr int msc_nBubbleLimit = 70;  // characters of a chat bubble
  static constexpr DWORD msc_dwWidth = 200;
  // The HP bar shown below names.
  static const wchar_t* const msc_pszHPBar;

  CVLMClient_GUI_Board();
  ~CVLMClient_GUI_Board() override;
  CVLMClient_GUI_Board(const CVLMClient_GUI_Board&) = delete;
  CVLMClient_GUI_Board& operator=(const CVLMClient_GUI_Board&) = delete;

  // Binds the board to the actor: its head height, the text, shown.
  void SetOwner(CVLMClient_Animal* pOwner);
  // Rebuilds the main text from the owner; nothing without one.
  void Refresh();
  // The board of an item lying on the map: name in the colour (equipment with its class
  // text), hung at the item's position raised by its model's height; hidden for states
  // above 1 unless item names (the GM id display) are on, which add "==" and the id.
  void SetMapItem(const std::wstring& strName, const wchar_t* pszColor, DWORD dwCount, BYTE byState, int bNames,
                  DWORD dwObjectID = 0, const std::wstring& strClass = std::wstring());
  // A chat line above the owner for that many seconds: the line's fragment as the sender's
  // input made it (through the received-markup filter, smileys expanded by the owner's VIP
  // level, 255 for NPCs), colour "aarrggbb", cut at 70 characters.
  void SetChatBubble(const std::wstring& strText, const wchar_t* pszColor, double dSeconds);
  // Height of the bubble text while shown, else 0.
  DWORD GetBubbleHeight();
  void PlayEffect(DWORD dwEffectID);
  // The stall button's label turns the visited colour.
  void MarkStallVisited();
  void SetDead(int bDead) { m_bDead = bDead != 0 ? 1 : 0; }
  // True for another player whom the simple display leaves undrawn: his board is not drawn
  // either (name lines and chat bubble), while the bubble's time still runs.
  bool IsOwnerHidden();

  // "aarrggbb" of the low 24 bits of the colour (cdcdcd for the dead) with the name alpha:
  // the attackable one for a player the hero may attack, else the normal one.
  std::wstring FormatColor(DWORD dwRGB);
  // A hex colour text through FormatColor.
  std::wstring ParseColor(const std::wstring& strColor);
  // The lines of a player's board after the stall button and team mark; they end the div.
  std::wstring BuildPlayerLines(CVLMClient_Player* pPlayer);
  // The markup with its char texts cut at the limit in total, "..." after the cut and every
  // node after it removed; a markup that does not parse is given back as it was.
  static std::wstring TruncateMarkupText(const std::wstring& strMarkup, int nLimit);

  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // ---- members, in order ----
  float m_fAnchor[3] = {0.0f, 0.0f, 0.0f};
  float m_fHeadHeight = 0.0f;
  CVLMClient_Animal* m_pOwner = nullptr;
  double m_dBubbleSeconds = 0.0;  // seconds the bubble still shows
  int m_bDead = 0;
  int m_bRookie = 0;
  CVLMClient_GUIEffect m_PKEffect;
  int m_bExtraEffect = 0;
  CVLMClient_GUIEffect m_ExtraEffect;
  CVLMClient_GUIEffect m_TitleEffect;
  CRXGUI_Control* m_pTitleControl = nullptr;

  // The scene chain's bookkeeping: the id it gave (0 outside the chain) and the layer.
  DWORD m_dwID = 0;
  int m_nLayer = -1;
  // What the board was last given: the main markup, the bubble's plain text, colour and
  // markup, the effects played (in order), the refresh count.
  std::wstring m_strMarkup;
  std::wstring m_strBubble;
  std::wstring m_strBubbleColor;
  std::wstring m_strBubbleMarkup;
  std::vector<DWORD> m_Effects;
  int m_nRefreshed = 0;
  // A map item's board: its colour, stack count and the height it hangs at.
  std::wstring m_strColor;
  DWORD m_dwCount = 0;
  float m_fHeight = 0.0f;

  // Whether the GM id display is on (ids and account lines on boards, hidden items named).
  static inline int ms_bGMShowID = 0;
  // The hero's stalls visited (owner ids), coloured on their buttons.
  static inline std::vector<DWORD> ms_VisitedStalls;

private:
  CRXGUI_Cooking* Text(WORD wID);
  void SetMainText(const std::wstring& strMarkup, int nExtraHeight);
  void RefreshNPC(CVLMClient_NPC* pNpc);
  void RefreshPlayer(CVLMClient_Player* pPlayer);
  // Whether the owner may be attacked by the hero (a player only).
  bool Attackable();
};

// Whether the name line and HP bar of an actor show: while the hero takes part in activity
// 10 always, in 1012 never, else only for the target and the actor under the mouse (always
// while the challenge scene's switch is on).
bool VLMClient_IsHPBarShown(DWORD dwTypeID, DWORD dwID);
extern int g_bVLMClientBoardsAlwaysShowHP;
