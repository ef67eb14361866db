// The settings applied to the game object: music and sound switches, the simple display,
// the settings dialog at map entry and which other players the simple display draws.
#include "VLMClient_Config.h"
#include "VLMClient_GUI_SettingWnd.h"
#include "VLMClient_Global.h"

namespace {

// The sound managers of the game object that play wave sounds: the core layer's and the
// three of the GUI manager.
CRXSound_Mgr* WaveSoundMgr(int n) {
  CRXSound_Mgr* const mgrs[4] = {&g_Global.m_SoundMgr, &g_Global.m_GUI_Mgr.m_ModalChain.m_SoundMgr,
                                 &g_Global.m_GUI_Mgr.m_Chain.m_SoundMgr,
                                 &g_Global.m_GUI_Mgr.m_LoginChain.m_SoundMgr};
  return mgrs[n];
}

// The settings dialog, or null before the in-game chain made it.
CVLMClient_GUI_SettingWnd* SettingWnd() { return g_Global.m_GUI_Mgr.m_Chain.m_pSettingWnd; }

// The buff that keeps a player drawn whatever the simple display hides.
const DWORD kAlwaysShownBuff = 24928001;

}  // namespace

void CVLMClient_Config::ApplyMusic(int on) {
  if (on != 0) {
    const float fVolume = static_cast<float>(MusicValue) / 100.0f;
    CVLMMapMusic_Mgr& music = g_Global.m_Map.m_MapMusic;
    music.m_Mgr.SetMP3Volume(fVolume);
    music.m_Mgr.SetWaveVolume(fVolume);
    music.PlayWav();
    g_Global.m_Map.EnableMusic(1);
    g_Global.m_SoundMgr.PlayMP3();
  } else {
    g_Global.m_Map.EnableMusic(0);
    g_Global.m_SoundMgr.StopMP3();
  }
}

void CVLMClient_Config::ApplySoundEffect(int on) {
  const float fVolume = static_cast<float>(SoundEffectValue) / 100.0f;
  for (int i = 0; i < 4; ++i) {
    CRXSound_Mgr* pMgr = WaveSoundMgr(i);
    if (on != 0) {
      pMgr->SetWaveVolume(fVolume);
      pMgr->PlayWave();
    } else {
      pMgr->StopWave();
    }
  }
}

void CVLMClient_Config::SetSimple(int on) {
  // Switch 2 is the game object's simple-display state; the settings dialog's check box 5
  // follows it.
  SetFlag(FLAG_SIMPLE, on);
  if (CVLMClient_GUI_SettingWnd* dialog = SettingWnd()) dialog->SetCheck(CVLMClient_GUI_SettingWnd::C_SIMPLE, on);
  g_Global.RefreshPlayerBoards();
  g_Global.m_fEffectScale = on != 0 && GetFlag(FLAG_SIMPLEEFFECT) != 0 ? 0.2f : 1.0f;
}

void CVLMClient_Config::ApplyToDialog() {
  if (m_DialogSynced != 0) return;
  m_DialogSynced = 1;
  typedef CVLMClient_GUI_SettingWnd WND;
  WND* dialog = SettingWnd();
  // The settings dialog's check boxes 3 to 5 show the shadow, light and simple switches (all
  // off on a weak device) and are taken back at once: shadows, the light effect (the
  // compositor's effect 0) and the simple display follow them. Without the dialog the
  // switches are taken as they would show.
  const int bWeak = g_Global.m_bLowEnd != 0;
  int bShadow = bWeak ? 0 : GetFlag(FLAG_SHADOW);
  int bLight = bWeak ? 0 : GetFlag(FLAG_LIGHT);
  int bSimple = bWeak ? 0 : GetFlag(FLAG_SIMPLE);
  if (dialog != nullptr) {
    dialog->SetCheck(WND::C_SHADOW, bShadow);
    dialog->SetCheck(WND::C_LIGHT, bLight);
    dialog->SetCheck(WND::C_SIMPLE, bSimple);
    bShadow = dialog->IsCheck(WND::C_SHADOW);
    bLight = dialog->IsCheck(WND::C_LIGHT);
    bSimple = dialog->IsCheck(WND::C_SIMPLE);
    // The window mode in force and what the simple display hides.
    dialog->SetCheck(WND::C_FULLSCREEN, g_Global.m_bFullWindow != 0 ? 1 : 0);
    dialog->SetCheck(WND::C_WINDOW, g_Global.m_bFullWindow != 0 ? 0 : 1);
    const struct {
      WORD wBox;
      int nFlag;
    } hides[] = {{WND::C_HIDETEAM, FLAG_HIDETEAM},   {WND::C_HIDEGUILD, FLAG_HIDEGUILD},
                 {WND::C_HIDEFACTION, FLAG_HIDEFACTION}, {WND::C_HIDEOTHER, FLAG_HIDEOTHER},
                 {WND::C_HIDETITLE, FLAG_HIDETITLE}, {WND::C_SIMPLEEFFECT, FLAG_SIMPLEEFFECT}};
    for (const auto& h : hides) dialog->SetCheck(h.wBox, GetFlag(h.nFlag));
  }
  g_Global.m_bShadow = bShadow;
  g_Global.m_Compositor.SetEffect(0, bLight);
  SetFlag(FLAG_SIMPLE, bSimple);
  // All map music and effect sounds stop, then the switches start them again; the sound
  // page shows the switches and the volumes.
  g_Global.m_Map.EnableMusic(0);
  g_Global.m_Map.EnableSound(0);
  g_Global.m_SoundMgr.StopMP3();
  ApplySoundEffect(0);
  if (dialog != nullptr) {
    dialog->SetCheck(WND::C_MUSIC, GetFlag(FLAG_MUSIC));
    dialog->SetSlider(WND::C_MUSICVALUE, MusicValue);
    dialog->SetCheck(WND::C_SOUNDEFFECT, GetFlag(FLAG_SOUNDEFFECT));
    dialog->SetSlider(WND::C_SOUNDVALUE, SoundEffectValue);
  }
  if (GetFlag(FLAG_MUSIC) != 0) ApplyMusic(1);
  if (GetFlag(FLAG_SOUNDEFFECT) != 0) ApplySoundEffect(1);
  if (dialog != nullptr) {
    dialog->SetCheck(WND::C_MUSIC, GetFlag(FLAG_MUSIC));
    dialog->SetCheck(WND::C_SOUNDEFFECT, GetFlag(FLAG_SOUNDEFFECT));
  }
}

int CVLMClient_Config::IsPlayerVisible(CVLMCommon_Animal* player) {
  if (GetFlag(FLAG_SIMPLE) == 0) return 1;
  if (g_Global.m_Buffer.FindBuff(player, kAlwaysShownBuff) != nullptr) return 1;
  // Team mates, guild members and allied guilds have rules of their own (HideTeam,
  // HideGuild, HideFaction); they apply once the team and guild features know the hero's
  // relations. Everyone else is a stranger.
  return GetFlag(FLAG_HIDEOTHER) == 0 ? 1 : 0;
}
