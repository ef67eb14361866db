// The game object's composition, start-up, world reset and shutdown.
#include "VLMClient_Global.h"
#include "VLMClient_Plugs.h"

#include <cstdio>
#include <iterator>
#include <new>

#include "RXGraphics.h"
#include "RXGraphics_FontMgr.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_AsynFileMgr.h"
#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"
#include "RXSound_MP3_Sound.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_GroudEffect.h"
#include "VLMClient_Hero.h"
#include "VLMClient_WaterEffect.h"
#include "VLMClient_GUI_Chain.h"

// The game object lives in static storage and is built before wWinMain, but the run-time
// never destroys it: by then the run-time has already destroyed the thread's text
// converters and the platform's handle table that its members' destructors would use.
// wWinMain's Quit is its shutdown.
namespace {
alignas(CVLMClient_Global) unsigned char g_GlobalStorage[sizeof(CVLMClient_Global)];
}  // namespace
CVLMClient_Global& g_Global = *new (g_GlobalStorage) CVLMClient_Global;

namespace {

const wchar_t* const kError = L"错误！";

}  // namespace

CVLMClient_Global::CVLMClient_Global()
    : m_nVersion(0),
      m_dwSelectType(0),
      m_dwSelectID(0),
      m_pPickMapItem(nullptr),
      m_pPlugs(new CVLMClient_GlobalPlugs),
      m_PlugLogin(m_pPlugs->m_PlugLogin),
      m_PlugChat(m_pPlugs->m_PlugChat),
      m_PlugBooth(m_pPlugs->m_PlugBooth),
      m_PlugTrade(m_pPlugs->m_PlugTrade),
      m_PlugTeam(m_pPlugs->m_PlugTeam),
      m_PlugTask(m_pPlugs->m_PlugTask),
      m_PlugStorage(m_pPlugs->m_PlugStorage),
      m_PlugNPCTrade(m_pPlugs->m_PlugNPCTrade),
      m_PlugBuffer(m_pPlugs->m_PlugBuffer),
      m_PlugCopyInfo(m_pPlugs->m_PlugCopyInfo),
      m_PlugBaoShiHeCheng(m_pPlugs->m_PlugBaoShiHeCheng),
      m_PlugEquipGaiZao(m_pPlugs->m_PlugEquipGaiZao),
      m_PlugEquipChange(m_pPlugs->m_PlugEquipChange),
      m_PlugEquipHun(m_pPlugs->m_PlugEquipHun),
      m_PlugFriend(m_pPlugs->m_PlugFriend),
      m_PlugGuild(m_pPlugs->m_PlugGuild),
      m_PlugBillBoard(m_pPlugs->m_PlugBillBoard),
      m_PlugMail(m_pPlugs->m_PlugMail),
      m_PlugTitle(m_pPlugs->m_PlugTitle),
      m_PlugYYSG(m_pPlugs->m_PlugYYSG),
      m_PlugCuoHe(m_pPlugs->m_PlugCuoHe),
      m_PlugChallenges(m_pPlugs->m_PlugChallenges),
      m_PlugDanYao(m_pPlugs->m_PlugDanYao),
      m_PlugDrawCard(m_pPlugs->m_PlugDrawCard),
      m_PlugEquipJianDing(m_pPlugs->m_PlugEquipJianDing),
      m_PlugEquipBack(m_pPlugs->m_PlugEquipBack),
      m_PlugZuoQiQiangHua(m_pPlugs->m_PlugZuoQiQiangHua),
      m_PlugRookieJoin(m_pPlugs->m_PlugRookieJoin),
      m_Plug4In1(m_pPlugs->m_Plug4In1),
      m_PlugRMB2YXB(m_pPlugs->m_PlugRMB2YXB),
      m_PlugMingGe(m_pPlugs->m_PlugMingGe),
      m_PlugFlowers(m_pPlugs->m_PlugFlowers),
      m_Plug8In1(m_pPlugs->m_Plug8In1),
      m_PlugPWD2(m_pPlugs->m_PlugPWD2),
      m_PlugPayAward(m_pPlugs->m_PlugPayAward),
      m_PlugChuangGuan(m_pPlugs->m_PlugChuangGuan),
      m_PlugDaySign(m_pPlugs->m_PlugDaySign),
      m_PlugEquipQiangHuaMove(m_pPlugs->m_PlugEquipQiangHuaMove),
      m_PlugEquipTL3TOTL4(m_pPlugs->m_PlugEquipTL3TOTL4),
      m_PlugItemGetBack(m_pPlugs->m_PlugItemGetBack),
      m_PlugJingMai(m_pPlugs->m_PlugJingMai),
      m_PlugPayGift(m_pPlugs->m_PlugPayGift),
      m_PlugMaster(m_pPlugs->m_PlugMaster),
      m_PlugYuanShen(m_pPlugs->m_PlugYuanShen),
      m_PlugYuanShenQH(m_pPlugs->m_PlugYuanShenQH),
      m_PlugCouple(m_pPlugs->m_PlugCouple),
      m_PlugMSYBS(m_pPlugs->m_PlugMSYBS),
      m_PlugSix(m_pPlugs->m_PlugSix),
      m_PlugFengLing(m_pPlugs->m_PlugFengLing),
      m_PlugRookieAward(m_pPlugs->m_PlugRookieAward),
      m_pGroudEffect(nullptr),
      m_pMousePlugSkillEffect(nullptr),
      m_hDownloadThread(nullptr),
      m_bDownloadQuit(0),
      m_pLoginMusic(nullptr),
      m_hInstance(nullptr),
      m_pMouseDevice(nullptr),
      m_bEngineUp(0) {
  ResetData();
  // The settings file saves the window mode in force.
  CVLMClient_Config::ms_pfnFullWinInForce = [] { return g_Global.m_bFullWindow; };
  // 3-D objects measure their drawing time on the game's clock.
  CVLMClient_Core_3DObj::ms_pfnClock = [] { return g_Global.m_dTotalTime; };
  // The terrain hooks read the shadow map's values that the terrain pass fills.
  m_Map.m_pShadowInfo = &m_ShadowInfo;
  m_Map2.m_pShadowInfo = &m_ShadowInfo;
  // An item freed while it is dragged ends the drag first.
  ms_pfnFreeingItem = [](CVLMClient_Item* pItem) {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    if (chain.m_pDragItem == pItem) chain.CancelDrag();
  };
}

namespace {
// A plug's entry from its own list.
template <class Plug>
CVLMClient_Global::CPlugTypes Listed(Plug& plug) {
  return {&plug, std::vector<WORD>(std::begin(Plug::msc_wTypes), std::end(Plug::msc_wTypes))};
}
}  // namespace

std::vector<CVLMClient_Global::CPlugTypes> CVLMClient_Global::PlugTypes() {
  return {
      {&m_PlugLogin, {38, 61, 200, 265, 392, 484, 504, 515, 572, 633, 689}},
      {&m_PlugChat, {124, 419, 424, 470, 696}},
      Listed(m_PlugBooth),
      Listed(m_PlugTrade),
      Listed(m_PlugTeam),
      Listed(m_PlugTask),
      Listed(m_PlugStorage),
      Listed(m_PlugNPCTrade),
      {&m_PlugBuffer, {453}},
      Listed(m_PlugCopyInfo),
      Listed(m_PlugBaoShiHeCheng),
      Listed(m_PlugEquipGaiZao),
      Listed(m_PlugEquipChange),
      Listed(m_PlugEquipHun),
      {&m_PlugFriend, {7, 94, 99, 126, 427, 479, 576, 581, 601, 605, 621, 634}},
      Listed(m_PlugGuild),
      Listed(m_PlugBillBoard),
      Listed(m_PlugMail),
      {&m_PlugTitle, {233}},
      Listed(m_PlugYYSG),
      Listed(m_PlugCuoHe),
      Listed(m_PlugChallenges),
      {&m_PlugDanYao, {64, 347, 348, 459, 494}},
      Listed(m_PlugDrawCard),
      Listed(m_PlugEquipJianDing),
      Listed(m_PlugEquipBack),
      Listed(m_PlugZuoQiQiangHua),
      {&m_PlugRookieJoin, {69, 465, 535}},
      Listed(m_Plug4In1),
      {&m_PlugRMB2YXB, {81, 359, 385, 393, 430, 442, 444, 447, 543, 545, 553, 641, 660}},
      Listed(m_PlugMingGe),
      Listed(m_PlugFlowers),
      Listed(m_Plug8In1),
      {&m_PlugPWD2, {367, 436, 461, 463, 481, 518, 589, 703}},
      Listed(m_PlugPayAward),
      Listed(m_PlugChuangGuan),
      Listed(m_PlugDaySign),
      Listed(m_PlugEquipQiangHuaMove),
      Listed(m_PlugEquipTL3TOTL4),
      Listed(m_PlugItemGetBack),
      Listed(m_PlugJingMai),
      Listed(m_PlugPayGift),
      Listed(m_PlugMaster),
      {&m_PlugYuanShen, {212, 264, 267, 280, 281, 355, 357, 433, 528, 716}},
      Listed(m_PlugYuanShenQH),
      Listed(m_PlugCouple),
      Listed(m_PlugMSYBS),
      Listed(m_PlugSix),
      Listed(m_PlugFengLing),
      Listed(m_PlugRookieAward),
  };
}

CVLMClient_Global::~CVLMClient_Global() {
  ms_pfnFreeingItem = nullptr;
  Quit();
  // The manager only forgets its plugs; the plugs go before it.
  while (CVLMCommon_Plug* plug = m_PlugMgr.m_Plugs.Head()) m_PlugMgr.Pop(plug);
}

void CVLMClient_Global::ResetData() {
  m_dwSelectType = 0;
  m_dwSelectID = 0;
  m_dTotalTime = 0.0;
  m_dDeafTime = 0.0;
  m_pMousePlugSkillEffect = nullptr;
  m_dwPendingPointSkill = 0;
  m_bMarkerAtHero = 0;
  m_bContinuousClick = 0;
  m_bReflectPass = 0;
  m_bBoneBox[0] = m_bBoneBox[1] = 0;
  m_bShaderModel3 = 0;
  m_dwResetCount = 0;
  m_nGMLevel = 0;
  m_bDebugTitle = 0;
  m_bLowEnd = 0;
  m_bFullWindow = 0;
  m_hDownloadThread = nullptr;
  m_nWebPort = 0;
  m_bFrontEndScene = 0;
  m_nScreenshot = 0;
  m_pLoginMusic = nullptr;
  m_dwFramesInState = 0;
  m_dwServerTime = 0;
  m_byServerWeekDay = 0;
  m_dServerTimeElapsed = 0.0;
  m_Sessions.clear();
  m_bFreeCam = 0;
  m_bPendingWindowMode = 0;
  m_bCheckTable = 0;
  m_bShadow = 0;
  m_dwShadowSize[0] = m_dwShadowSize[1] = 512;
  m_fOrthoSize[0] = m_fOrthoSize[1] = 25.0f;
  for (int& on : m_bDrawSwitch) on = 1;
  m_nSizeState = 1;
  m_bRecvEnable = 1;
  m_nFrontPhase = 1;
  m_dFrontTime = -1.0;
  m_dFrontDuration = 0.0;
  m_fRenderScale[0] = m_fRenderScale[1] = 1.0f;
  m_fEffectScale = 1.0f;
  m_fWeaponScale = 1.0f;
  m_bPathPlaying = 0;
  m_bPathLoop = 0;
  m_dPathTime = 0.0;
  m_dPathEnd = 0.0;
  m_vPathAnchor = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_vFrontEye = m_vFrontAt = m_vFrontFromEye = m_vFrontFromAt = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_vPose4Eye = m_vPose4At = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_vChallengeEye = m_vChallengeAt = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_nClientSize[0] = m_nClientSize[1] = 0;
  m_nBorderSize[0] = m_nBorderSize[1] = 0;
  m_nTaskbarSize[0] = m_nTaskbarSize[1] = 0;
  m_nScreenSize[0] = m_nScreenSize[1] = 0;
  m_nRestoreSize[0] = m_nRestoreSize[1] = 0;
  m_dwHalfSize[0] = m_dwHalfSize[1] = 0;
  m_strSafeNotice[0] = L"聊天区发布的中奖,礼包,网站,Q群等均为虚假消息,谨防上当";
  m_strSafeNotice[1] = L"官方GM会有</char>%s<char>特殊标识,请仔细鉴别谨防上当";
}

int CVLMClient_Global::HaveNetWork() const { return m_Config.GetFlag(6); }

int CVLMClient_Global::Create(HINSTANCE hInstance, HWND hWnd) {
  m_hInstance = hInstance;
  m_hWnd = hWnd;
  InitMouse();
  SetState(F_START);
  return Init();
}

int CVLMClient_Global::Init() {
  // 1-3: the local version.
  DeleteFileW(L"hero.log");
  FILE* version = _wfopen(L"version.ini", L"r");
  if (version == nullptr) {
    MessageBoxW(m_hWnd, L"无法得到本地版本文件！", kError, MB_OK);
    return 0;
  }
  m_nVersion = 0;
  if (std::fscanf(version, "%d", &m_nVersion) != 1) m_nVersion = 0;
  if (m_nVersion == 0) {
    std::fclose(version);
    MessageBoxW(m_hWnd, L"无法解析本地版本！", kError, MB_OK);
    return 0;
  }
  std::fclose(version);

  // 4: the versioned title.
  wchar_t title[128];
  swprintf(title, 128, L"《Vellmar》 版本号：%d", m_nVersion);
  SetWindowTextW(m_hWnd, title);

  // 5-6: files and the loader thread.
  m_bEngineUp = 1;
  if (CRXKernel_FileMgr::getSingletonPtr() == nullptr) RX_NEW(CRXKernel_FileMgr, 1);
  CRXKernel_FileMgr::getSingleton().Init(L"res.pak", static_cast<unsigned long>(m_nVersion));
  if (CRXKernel_AsynFileMgr::getSingletonPtr() == nullptr) RX_NEW(CRXKernel_AsynFileMgr, 1);
  CRXKernel_AsynFileMgr::getSingleton().Init();

  // 7-8: the Lua host and the engine.
  if (InitScript(m_hWnd) == 0) return 0;
  if (CVLMClient_Core_Global::Init() == 0) {
    MessageBoxW(m_hWnd, L"CVLMClient_Core_Global::Init Failure", L"CVLMClient_Core_Global::Init Failure", MB_OK);
    return 0;
  }

  // 9: the screen camera.
  m_GUICamera.SetScreenOrtho(1.0f);

  // 10: the client tables, each failure reported in the kernel box.
  InitTables(m_bCheckTable != 0);

  // 11-13: the GUI, the fly fonts, the plugs in their order.
  m_GUI_Mgr.Init(m_hWnd, &m_Scrpit);
  m_FlyFontMgr[0].Init();
  m_FlyFontMgr[1].Init();
  CVLMCommon_Plug* const plugs[] = {
      &m_PlugLogin, &m_PlugChat, &m_PlugBooth, &m_PlugTrade, &m_PlugTeam, &m_PlugTask, &m_PlugStorage,
      &m_PlugNPCTrade, &m_PlugBuffer, &m_PlugCopyInfo, &m_PlugBaoShiHeCheng, &m_PlugEquipGaiZao,
      &m_PlugEquipChange, &m_PlugEquipHun, &m_PlugFriend, &m_PlugGuild, &m_PlugBillBoard, &m_PlugMail,
      &m_PlugTitle, &m_PlugYYSG, &m_PlugCuoHe, &m_PlugChallenges, &m_PlugDanYao, &m_PlugDrawCard,
      &m_PlugEquipJianDing, &m_PlugEquipBack, &m_PlugZuoQiQiangHua, &m_PlugRookieJoin, &m_Plug4In1,
      &m_PlugRMB2YXB, &m_PlugMingGe, &m_PlugFlowers, &m_Plug8In1, &m_PlugPWD2, &m_PlugPayAward,
      &m_PlugChuangGuan, &m_PlugDaySign, &m_PlugEquipQiangHuaMove, &m_PlugEquipTL3TOTL4, &m_PlugItemGetBack,
      &m_PlugJingMai, &m_PlugPayGift, &m_PlugMaster, &m_PlugYuanShen, &m_PlugYuanShenQH, &m_PlugCouple,
      &m_PlugMSYBS, &m_PlugSix, &m_PlugFengLing, &m_PlugRookieAward};
  static_assert(sizeof(plugs) / sizeof(plugs[0]) == 50, "the game object has fifty plugs");
  for (CVLMCommon_Plug* plug : plugs) {
    if (plug->List() == nullptr) m_PlugMgr.Push(plug);
  }
  for (const CPlugTypes& entry : PlugTypes())
    m_PlugRoutes.Declare(entry.pPlug, entry.types.data(), entry.types.size());

  // 14: the ground ring.
  if (m_pGroudEffect == nullptr) m_pGroudEffect = RX_NEW(CVLMClient_GroudEffect, 1);
  if (m_pGroudEffect->Init(L"Effect/GroudEffect/GroudEffect.material", 0.2f, 0.0f, 1.5f, 5) != 0) {
    m_pGroudEffect->SetFaceCamera();
  } else {
    MessageBoxW(m_hWnd, L"m_pGroudEffect Failure", L"m_pGroudEffect Failure", MB_OK);
  }
  // The environment texture every map's water shares.
  CVLMClient_WaterEffect::LoadWaterTexture();

  // 15: the terrain pass.
  m_bShadow = 0;
  m_dwShadowSize[0] = m_dwShadowSize[1] = 512;
  m_fOrthoSize[0] = m_fOrthoSize[1] = 25.0f;
  const int shadowTarget = m_RenderTexture.Create(512, 512, D3DUSAGE_RENDERTARGET, D3DFMT_R32F, D3DPOOL_DEFAULT);
  m_OrthoCamera.Ortho(25, 25, 0.1f, 399.99f);
  m_Compositor.Init();

  // 16: shader model 3.
  const D3DCAPS9& caps = CRXGraphics::getSingleton().m_Caps;
  m_bShaderModel3 = caps.VertexShaderVersion >= D3DVS_VERSION(3, 0) && caps.PixelShaderVersion >= D3DPS_VERSION(3, 0);
  if (m_bShaderModel3 == 0) m_bShadow = 0;

  // 17: the first map.
  SetupLoginSession();
  if (HaveNetWork() != 0) {
    m_Login.LoadServerList(L"sl.dat");
    m_GUI_Mgr.m_LoginChain.ServerList().Open();
    // The server list is the front end's first dialog: a player picks the server in it.
    m_GUI_Mgr.m_LoginChain.ServerList().Show(1);
    m_bFrontEndScene = 1;
    m_nFrontPhase = 1;
    LoadMap(6666, 0, 0.0f, 0.0f);
  } else {
    m_nGMLevel = 1;
    if (m_pHero == nullptr) {
      m_pHero = RX_NEW(CVLMClient_Hero, 1);
      m_pHero->Create(101001, 1);
      m_pHero->SetState(CVLMCommon_Animal::STATE_STAND);
      m_pHero->m_fMoveSpeed = 5.0f;
      // Offline, the hero wears the default parts of its type's player base row.
      m_pHero->LoadDefaultParts();
    }
    LoadMap(1, 1, m_Config.x, m_Config.z);
  }

  // 18-19: the download thread and the working folders.
  m_bDownloadQuit = 0;
  if (m_hDownloadThread == nullptr) m_hDownloadThread = CreateThread(nullptr, 0, DownloadThread, this, 0, nullptr);
  for (const wchar_t* folder : {L"avatar", L"billboard", L"mail", L"weibo", L"screenshot"}) {
    CreateDirectoryW(folder, nullptr);
  }

  // 20-21: the map sounds, the login music, the hero sounds.
  m_Map.LoadMapSound();
  if (const CVLMClient_Map::CMapMusic* music = m_Map.FindMapSound(0)) {
    m_pLoginMusic = m_SoundMgr.CreateMP3Sound(music->strPath, 1, 0);
    if (m_pLoginMusic != nullptr) {
      m_pLoginMusic->m_fMaxVolume = music->fMaxVolume;
      m_pLoginMusic->SetVolume(1.0f);
    }
  }
  LoadHeroSound();

  // 22: weak devices.
  m_bLowEnd = caps.VertexShaderVersion < D3DVS_VERSION(1, 0) || caps.PixelShaderVersion < D3DPS_VERSION(1, 0) ||
              caps.MaxTextureWidth <= 2048;

  // 23: the post effects and shadows the settings choose.
  if (shadowTarget != 0 && m_bShaderModel3 != 0) m_bShadow = m_Config.GetFlag(0);
  ApplyPostEffects();

  // 24: the window takes its size and becomes visible.
  SetFullWindow(m_Config.GetFlag(3), 1);
  SetClientSize(m_Config.Client_W, m_Config.Client_H);
  return 1;
}

void CVLMClient_Global::ResetWorld(DWORD dwInstanceID) {
  ClearSkillPlays(dwInstanceID);
  if (m_nState != F_GAME && m_nState != F_WAITMAPLOADING) {
    m_MapNPCInfo.Clear();
    m_MapNPCInfos.clear();
    m_SpecialTask.FinishStepOnEvent(0);
    // The role's states the game object holds go with the hero: the next role starts them
    // empty (a map switch, in states 6 and 7, keeps them).
    ResetRoleStates();
  }
  if (m_bEngineUp != 0) m_Compositor.SetEffect(1, 0);
  m_dwPendingPointSkill = 0;
  m_bMarkerAtHero = 0;
  if (m_pMousePlugSkillEffect != nullptr) {
    RX_DELETE(m_pMousePlugSkillEffect);
    m_pMousePlugSkillEffect = nullptr;
  }
  if (m_bEngineUp != 0 && m_GUI_Mgr.m_Cursor.GetMode() > 100) m_GUI_Mgr.m_Cursor.SetMode(0, 1);
  m_SceneMgr.Clear();
  m_FlyFontMgr[0].Clear();
  m_FlyFontMgr[1].Clear();
  m_dwSelectType = 0;
  m_dwSelectID = 0;
  m_PickList.clear();
  m_GUI_Mgr.ResetWorld();
  // Outside the world states no map is loading any more.
  if (m_nState != F_GAME && m_nState != F_WAITMAPLOADING) m_GUI_Mgr.LoadingMap().Cancel();
  if (m_nState != F_CHALLENGE && m_nState != F_ENTERCHALLENGE) m_GUI_Mgr.ChallengeLoadingMap().Cancel();
  CVLMClient_Core_Global::ResetWorld(dwInstanceID);
  CRXKernel_MutexGuard guard(&m_DownloadMutex);
  m_DownloadResults.clear();
}

void CVLMClient_Global::ResetRoleStates() {
  m_HeroCopyInfo = CVLMClient_CopyInfo();
  m_Challenge.Reset();
  m_PayGift.Reset();
  m_PayAward.Reset();
}

void CVLMClient_Global::Quit() {
  ReleaseInputScript();
  // 1: the loader thread.
  if (CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr()) loader->Quit();
  // The download thread ends before anything it uses goes (it is joined, not only told).
  StopDownloadThread();
  // 2: connection, state 14, world, sound, fonts.
  CVLMClient_Core_Global::Quit();
  // 3: the ground ring and the mouse marker (and the fly fonts' texture).
  for (CVLMClient_FlyFontEffectMgr& fly : m_FlyFontMgr) fly.Release();
  if (m_pGroudEffect != nullptr) {
    RX_DELETE(m_pGroudEffect);
    m_pGroudEffect = nullptr;
  }
  if (m_pMousePlugSkillEffect != nullptr) {
    RX_DELETE(m_pMousePlugSkillEffect);
    m_pMousePlugSkillEffect = nullptr;
  }
  // 4: the rows of the tables that hold resources.
  if (m_bEngineUp == 0) return;
  QuitTables();
  // 5-7: the GUI chains, the water map, the mouse.
  m_GUI_Mgr.Release();
  CVLMClient_WaterEffect::FreeWaterTexture();
  ReleaseMouse();
  // The engine's singletons go in the reverse order of their creation, the device's
  // resources first.
  m_pLoginMusic = nullptr;
  m_RenderTexture.Release();
  m_SecondTexture.Release();
  m_Compositor.Release();
  if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr()) RX_DELETE(sprites);
  if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) mgr->DeviceLost();
  if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr()) RX_DELETE(graphics);
  if (CRXGraphics_FontMgr* fonts = CRXGraphics_FontMgr::getSingletonPtr()) RX_DELETE(fonts);
  if (CRXGraphics_RenderPool* pool = CRXGraphics_RenderPool::getSingletonPtr()) RX_DELETE(pool);
  if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) RX_DELETE(mgr);
  if (CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr()) RX_DELETE(loader);
  if (CRXKernel_FileMgr* files = CRXKernel_FileMgr::getSingletonPtr()) RX_DELETE(files);
  m_bEngineUp = 0;
}

void CVLMClient_Global::LoadHeroSound() { CVLMClient_Hero::LoadHeroSound(); }
