#pragma once
#include "VLMClient_GUI_StandIn.h"

// The friend chat window: its bulletin rich-text control and the UI effect on it.
class CVLMClient_GUI_FriendChat : public CVLMClient_GUI_StandIn {
public:
  // The player the window talks with, and a friend-chat line added to its text.
  const std::wstring& Partner() const { return m_strPartner; }
  void AddMessage(const std::wstring& strLine) {
    m_strLastMessage = strLine;
    Note("AddMessage");
  }
  std::wstring m_strPartner;
  std::wstring m_strLastMessage;
  // CRXGUI_Cooking::SetXML of the bulletin control (markup, append, clip, click base).
  void SetBulletinXML(const std::wstring& strMarkup, int bAppend, int bClip, int nClickBase) {
    Note("SetBulletinXML " + std::to_string(bAppend) + " " + std::to_string(bClip) + " " + std::to_string(nClickBase));
    m_strBulletin = strMarkup;
  }
  void SetBulletinClip(int x, int y, int w, int h) {
    Note("SetBulletinClip " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
         std::to_string(h));
  }
  // CVLMClient_GUIEffect::Play of the window's UI effect on the bulletin control.
  void PlayBulletinEffect(int nID, int nLoadFlag, int nLoops) {
    Note("PlayBulletinEffect " + std::to_string(nID) + " " + std::to_string(nLoadFlag) + " " + std::to_string(nLoops));
  }
  void SetBulletinEffectOffset(float x, float y) {
    Note("SetBulletinEffectOffset " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
  }
  std::wstring m_strBulletin;
};
