#pragma once
// The fate-hunting window (script "LieMing", 9990): five hunters (buttons 100-104, portraits
// 200-204, texts 300-304, closed marks 400-404), 20 result slots (caption buttons 500-519,
// images 600-619, link texts 700-719 with their "拾取"/"卖出" links), the true-qi (text 3) and
// hints (4, 11); buttons 0 close, 6 sell all junk, 7 pick all stars, 8 the fate-star window
// (the target of the picked stars' flight), 12 the money tree, 13 summon. Its script's
// "LieMingSetLaHelp" describes hunters and junk through "SetNPCInfo" and "SetLaJiInfo". The
// first opening asks the server for the hunting data (C2G 346) and the window shows when it
// arrives. Window thread only.
#include <windows.h>

#include <list>
#include <map>
#include <memory>
#include <string>

#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_MingGe.h"

class CVLMClient_GUI_LieMing : public CRXGUI_Dialog {
public:
  enum : WORD {
    C_CLOSE = 0,
    C_ZHENQI = 3,
    C_HINT = 4,
    C_SELL_ALL = 6,
    C_PICK_ALL = 7,
    C_BAG = 8,
    C_HINT2 = 11,
    C_MONEY_TREE = 12,
    C_SUMMON = 13,
    C_HUNTER = 100,
    C_PORTRAIT = 200,
    C_HUNTER_TEXT = 300,
    C_CLOSED = 400,
    C_RESULT = 500,
    C_RESULT_IMAGE = 600,
    C_RESULT_LINK = 700,
  };
  static constexpr BYTE msc_bySlots = CVLMClient_MingGe::msc_byResultsMax;
  static constexpr BYTE msc_byHunters = CVLMClient_MingGe::msc_byHunters;
  static constexpr double msc_dFlySpeed = 300.0;  // pixels a second
  static constexpr double msc_dRiseSpeed = 100.0;
  static constexpr DWORD msc_dwGuideItem = 329001;

  struct CJunk {
    WORD wKey = 0;
    int nEffect = 0;
    DWORD dwColor = 0;
    std::wstring strName;
    std::wstring strDesc;
  };
  struct CHunter {
    std::wstring strName;
    std::string strImage;
    BYTE byColumn = 0;
  };
  struct CRising {
    std::unique_ptr<CRXGUI_Cooking> pText;
    double dAge = 0.0;
  };

  CVLMClient_GUI_LieMing();
  ~CVLMClient_GUI_LieMing() override;

  int IsShow() const { return m_bShow; }
  void SetNPCInfo(BYTE byHunter, const std::wstring& strName, const std::string& strImage, BYTE byColumn);
  void SetLaJiInfo(WORD wID, int nEffect, DWORD dwColor, const std::wstring& strName, const std::wstring& strDesc);
  const CJunk* FindJunk(WORD wKey) const;

  void Open();
  void InitView();
  void Refresh();
  void RefreshZhenQi();
  void SetResult(WORD wType, BYTE byIndex);
  void SetJunkResult(WORD wType, BYTE byIndex);
  void ClearResult(BYTE byIndex);
  // The text over a hunter after a hunt; the rising text of a sale; the flight of a pick.
  void ShowHuntText(BYTE byHunter, BYTE byOldBits, BYTE byNewBits, WORD wType);
  void ShowPickEffect(BYTE byIndex);
  void ShowSellText(BYTE byIndex);
  void ContinueAutoPick();
  void ContinueAutoSell();
  // The hunter text's plain words ("获得%s" and "并且遇见%s"), for the text and its tests.
  std::wstring HuntWords(BYTE byOldBits, BYTE byNewBits, WORD wType) const;
  // The junk tip markup.
  std::wstring JunkTip(const CJunk& junk) const;
  void EnableButton(WORD wID, int bEnable);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache) override;
  void Process(double dt) override;

  WORD m_HoverID = 0;
  CVLMClient_GUIEffect m_ResultEffect[msc_bySlots];
  std::list<std::unique_ptr<CVLMClient_GUIEffect>> m_Flying[msc_bySlots];
  std::list<CRising> m_Rising[msc_bySlots];
  CRXGUI_Cooking m_HunterText[msc_byHunters];
  double m_dHunterAge[msc_byHunters] = {};
  std::wstring m_strHunterWords[msc_byHunters];  // what each hunter text holds ("" none)
  std::map<WORD, CJunk> m_mapJunk;
  CHunter m_Hunters[msc_byHunters];
  DWORD m_AutoSell = 0;
  DWORD m_AutoPick = 0;
  DWORD m_InfoRequested = 0;

private:
  void Hover(WORD wID);
  void Summon();
  void GuideHint();
  void DropAnimations();
};
