#include "VLMClient_GUI_Chain.h"

#include "RXGUI_Edit.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_IDs.h"

int CVLMClient_GUI_EquipTipHelper::ms_nHideAll = 0;

namespace {

template <class T>
void Make(CVLMClient_GUI_Chain* chain, T** member, WORD id) {
  *member = RX_NEW(T, 1);
  (*member)->SetID(id);
  (*member)->Show(0);
  chain->Push(*member, CRXGUI_Chain::LAYER_TOP);
}

}  // namespace

int CVLMClient_GUI_Chain::RegisterDialogs(CRXGUI_Scrpit* pScrpit) {
  (void)pScrpit;
  return 1;
}

int CVLMClient_GUI_Chain::CreateDialogs(CRXGUI_Scrpit* pScrpit) {
  (void)pScrpit;
  Make(this, &m_pBase, 400);
  Make(this, &m_pBag, 200);
  Make(this, &m_pEquipBag, 100);
  Make(this, &m_pTarget, 700);
  Make(this, &m_pHead, 600);
  Make(this, &m_pChat, 1000);
  CRXGUI_Edit* input = CRXGUI_Edit::NewEdit();
  input->Create(2, 0);
  m_pChat->Push(2, input);
  Make(this, &m_pExit, 7700);
  Make(this, &m_pDanYao, 8700);
  Make(this, &m_pGuild, 5700);
  Make(this, &m_pHelp, 5900);
  Make(this, &m_pChengJiu, 9000);
  Make(this, &m_pJingMai, 9958);
  Make(this, &m_pYCBM, 9921);
  Make(this, &m_pFengLing, 9936);
  Make(this, &m_pMiniMap, 1900);
  Make(this, &m_pLeiTaiResult, 5000);
  Make(this, &m_pTask, 1700);
  Make(this, &m_pSkillHelper, 1300);
  Make(this, &m_pPoPoDlg, 8400);
  Make(this, &m_pTeam, 2900);
  Make(this, &m_pGaiZaoDlg, 9500);
  Make(this, &m_pMingGeBag, 9991);
  Make(this, &m_pGMWnd, 9961);
  Make(this, &m_pFriend, 4600);
  Make(this, &m_pSearchFriend, I_SEARCHFRIEND);
  Make(this, &m_pFriendChat, I_FRIENDCHAT);
  Make(this, &m_pRMB2YXB, I_RMB2YXB);
  Make(this, &m_pGift, I_GIFT);
  Make(this, &m_pReceiveGift, I_RECEIVEGIFT);
  Make(this, &m_pRookieJoin, I_ROOKIEJOIN);
  Make(this, &m_pStorage, 2000);
  Make(this, &m_pEquipDurable, 5100);
  // The marquee strips, each with its scrolling text (control 0) and its width.
  CVLMClient_GUI_RevolvingTip** const strips[3] = {&m_pRevolvingTip, &m_pRevolvingTip2, &m_pRevolvingTip3};
  for (CVLMClient_GUI_RevolvingTip** strip : strips) {
    Make(this, strip, 3700);
    RECT area = {0, 0, msc_nStripWidth - 1, 44};
    (*strip)->SetOneSub(0, &area);
    CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
    text->Create(0, 0);
    (*strip)->Push(0, text);
  }
  m_pRevolvingTip->SetPos(120, 55);
  m_pRevolvingTip2->InitUpperStrip();
  m_pRevolvingTip3->InitLowerStrip();
  // The windows of the server's notices and texts.
  Make(this, &m_pTip, I_TIP);
  Make(this, &m_pTeamMate, I_TEAMMATE);
  Make(this, &m_pNpcDlg, I_NPCDLG);
  Make(this, &m_pRadar, I_RADAR);
  Make(this, &m_pShowText, I_SHOWTEXT);
  Make(this, &m_pAntiAddiction, I_ANTIADDICTION);
  Make(this, &m_pGMWatchItem, I_GMWATCHITEM);
  Make(this, &m_pDeadMsgBox, I_MSGDEAD);
  Make(this, &m_pJueZhanTianJingCheng, I_JUEZHANTIANJINGCHENG);
  Make(this, &m_pDaySign, I_DAYSIGN);
  return 1;
}

void CVLMClient_GUI_Chain::HideAll() {
  for (auto& layer : m_Layer)
    for (CRXGUI_Dialog* d = layer.Head(); d != nullptr; d = layer.Next(d)) d->m_bShow = 0;
}

void CVLMClient_GUI_Chain::Release() {
  CRXGUI_Chain::Release();
  m_pBase = nullptr;
  m_pBag = nullptr;
  m_pEquipBag = nullptr;
  m_pTarget = nullptr;
  m_pHead = nullptr;
  m_pChat = nullptr;
  m_pExit = nullptr;
  m_pDanYao = nullptr;
  m_pGuild = nullptr;
  m_pHelp = nullptr;
  m_pChengJiu = nullptr;
  m_pJingMai = nullptr;
  m_pYCBM = nullptr;
  m_pFengLing = nullptr;
  m_pMiniMap = nullptr;
  m_pLeiTaiResult = nullptr;
  m_pTask = nullptr;
  m_pSkillHelper = nullptr;
  m_pPoPoDlg = nullptr;
  m_pTeam = nullptr;
  m_pGaiZaoDlg = nullptr;
  m_pMingGeBag = nullptr;
  m_pGMWnd = nullptr;
  m_pFriend = nullptr;
  m_pSearchFriend = nullptr;
  m_pFriendChat = nullptr;
  m_pRMB2YXB = nullptr;
  m_pGift = nullptr;
  m_pReceiveGift = nullptr;
  m_pRookieJoin = nullptr;
  m_pStorage = nullptr;
  m_pEquipDurable = nullptr;
  m_pRevolvingTip = m_pRevolvingTip2 = m_pRevolvingTip3 = nullptr;
  m_pTip = nullptr;
  m_pTeamMate = nullptr;
  m_pNpcDlg = nullptr;
  m_pRadar = nullptr;
  m_pShowText = nullptr;
  m_pAntiAddiction = nullptr;
  m_pGMWatchItem = nullptr;
  m_pDeadMsgBox = nullptr;
  m_pJueZhanTianJingCheng = nullptr;
  m_pDaySign = nullptr;
}
