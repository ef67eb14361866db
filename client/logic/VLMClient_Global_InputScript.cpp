// The input script in the client: its conditions and targets read from the game object,
// its input sent through the window layer's synthetic devices, its screenshots through the
// frame's screenshot.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "RXGUI_Container.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Rich.h"
#include "RXGraphics.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_InputScript.h"
#include "VLMClient_MapItem.h"
#include "VLMClient_Player.h"
#include "tzp_text.h"
#include "tzp_window_sdl.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Board.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_LoadingMap.h"

namespace {

bool Number(const std::string& word, long long lo, long long hi, long long* value) {
  if (word.empty()) return false;
  char* end = nullptr;
  const long long v = std::strtoll(word.c_str(), &end, 10);
  if (end == nullptr || *end != '\0' || v < lo || v > hi) return false;
  *value = v;
  return true;
}

bool Real(const std::string& word, float* value) {
  if (word.empty()) return false;
  char* end = nullptr;
  const float v = std::strtof(word.c_str(), &end);
  if (end == nullptr || *end != '\0' || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

struct CStateName {
  const char* name;
  int state;
};
const CStateName kStates[] = {{"F_START", F_START},         {"F_LOGIN", F_LOGIN},
                              {"F_WAITTINGCONNECT", F_WAITTINGCONNECT}, {"F_CONNECTED", F_CONNECTED},
                              {"F_SELECTROLE", F_SELECTROLE}, {"F_GAME", F_GAME},
                              {"F_WAITMAPLOADING", F_WAITMAPLOADING}};

bool StateOf(const std::string& word, int* state) {
  for (const CStateName& s : kStates) {
    if (word == s.name) {
      *state = s.state;
      return true;
    }
  }
  long long n = 0;
  if (!Number(word, 0, 64, &n)) return false;
  *state = static_cast<int>(n);
  return true;
}

// The words from the first on, joined by blanks (a chat text).
std::string Tail(const CVLMClient_InputScript::WORDS& words, size_t from) {
  std::string text;
  for (size_t i = from; i < words.size(); ++i) text += (i == from ? "" : " ") + words[i];
  return text;
}

}  // namespace

class CVLMClient_InputScriptHost : public CVLMClient_InputScript::CHost {
public:
  typedef CVLMClient_InputScript::WORDS WORDS;

  CVLMClient_InputScriptHost() : m_G(g_Global) {}

  bool KnowsCondition(const WORDS& w, std::string* error) override {
    const size_t n = w.size();
    const std::string& c = w[0];
    long long v = 0;
    int state = 0;
    bool ok = false;
    if (c == "state") ok = n == 2 && StateOf(w[1], &state);
    else if (c == "dialog" || c == "hidden") ok = n == 2 && Number(w[1], 0, 65535, &v);
    else if (c == "control") ok = KnowsControl(w);
    else if (c == "world" || c == "skillplay" || c == "msgbox" || c == "nomsgbox") ok = n == 1;
    else if (c == "npcs" || c == "players" || c == "mapitems") ok = n == 2 && Number(w[1], 0, 100000, &v);
    else if (c == "npc-dialog") ok = n == 2 && Number(w[1], 1, 0xFFFFFFFFLL, &v);
    else if (c == "inview") ok = KnowsActor(w, 1);
    else if (c == "npc-dead" || c == "npc-hurt") ok = n == 2 && (w[1] == "any" || Number(w[1], 1, 0xFFFFFFFFLL, &v));
    else if (c == "bag" || c == "bag-less" || c == "bag-more" || c == "bought") ok = n == 2 && Number(w[1], 1, 0xFFFFFFFFLL, &v);
    else if (c == "map" || c == "instance") ok = n == 2 && Number(w[1], 0, 0xFFFFFFFFLL, &v);
    else if (c == "quest" || c == "quest-mark")
      ok = n == 3 && Number(w[1], 0, 0xFFFFFFFFLL, &v) && Number(w[2], 0, 10, &v);
    else if (c == "moved") {
      float d = 0.0f;
      ok = n == 2 && Real(w[1], &d) && d > 0.0f;
    } else if (c == "chat" || c == "friendchat") ok = n >= 2;
    else {
      if (error != nullptr) *error = "unknown condition \"" + c + "\"";
      return false;
    }
    if (!ok && error != nullptr) *error = "bad arguments of the condition \"" + c + "\"";
    return ok;
  }

  bool KnowsTarget(const WORDS& w, std::string* error) override {
    const std::string& t = w[0];
    long long v = 0;
    float f = 0.0f;
    bool ok = false;
    if (t == "control") ok = KnowsControl(w);
    else if (t == "at") ok = w.size() == 3 && Number(w[1], -100000, 100000, &v) && Number(w[2], -100000, 100000, &v);
    else if (t == "npc" || t == "player" || t == "mapitem")
      ok = w.size() == 2 && (w[1] == "any" || Number(w[1], 1, 0xFFFFFFFFLL, &v));
    else if (t == "ground") ok = w.size() == 3 && Real(w[1], &f) && Real(w[2], &f);
    else if (t == "toward") ok = KnowsActor(w, 1);
    else if (t == "dialog") ok = w.size() == 2 && Number(w[1], 0, 65535, &v);
    else if (t == "bagitem")
      ok = (w.size() == 2 || (w.size() == 3 && Number(w[2], 1, 255, &v))) && Number(w[1], 1, 0xFFFFFFFFLL, &v);
    else if (t == "bagstack") ok = w.size() == 3 && Number(w[2], 1, 255, &v) && Number(w[1], 1, 0xFFFFFFFFLL, &v);
    else if (t == "stallsign") ok = KnowsActor(w, 1) && w[1] == "player";
    else {
      if (error != nullptr) *error = "unknown target \"" + t + "\"";
      return false;
    }
    if (!ok && error != nullptr) *error = "bad arguments of the target \"" + t + "\"";
    return ok;
  }

  void BeginCondition(const WORDS& w) override {
    if (w[0] == "moved" && m_G.m_pHero != nullptr) m_vMark = m_G.m_pHero->GetPos();
    if (w[0] == "bag-less" || w[0] == "bag-more" || w[0] == "bought")
      m_nMarkCount = BagCount(static_cast<DWORD>(std::strtoul(w[1].c_str(), nullptr, 10)));
    if (w[0] == "bought") m_nMarkMoney = Money();
    if (w[0] == "npc-hurt" || w[0] == "npc-dead") {
      m_HP.clear();
      for (auto& e : m_G.m_NPCs) m_HP[e.first] = e.second->GetHP();
    }
  }

  bool Check(const WORDS& w, std::string* detail) override {
    const std::string& c = w[0];
    const int state = m_G.GetState();
    const bool idle = m_G.m_GUI_Mgr.LoadingMap().m_nLoadState == CVLMClient_GUI_LoadingMap::S_IDLE;
    if (c == "state") {
      int want = 0;
      StateOf(w[1], &want);
      *detail = "state " + std::to_string(state);
      return state == want;
    }
    if (c == "dialog" || c == "hidden") {
      const bool shown = ShownDialog(static_cast<WORD>(std::atoi(w[1].c_str()))) != nullptr;
      return c == "dialog" ? shown : !shown;
    }
    if (c == "control") {
      POINT p;
      return LocateControl(w, &p, detail);
    }
    if (c == "msgbox" || c == "nomsgbox") {
      const bool shown = m_G.m_GUI_Mgr.MsgBoxInfo().IsShow() != 0;
      return c == "msgbox" ? shown : !shown;
    }
    if (c == "world") {
      *detail = "state " + std::to_string(state) + (idle ? "" : ", loading");
      return state == F_GAME && idle && m_G.m_pHero != nullptr && m_G.m_pHero->IsModelLoaded();
    }
    const unsigned long long number = w.size() > 1 ? std::strtoull(w[1].c_str(), nullptr, 10) : 0;
    if (c == "npcs" || c == "players") {
      size_t count = 0;
      if (c == "npcs") {
        for (auto& e : m_G.m_NPCs) count += e.second->IsModelLoaded() ? 1 : 0;
      } else {
        for (auto& e : m_G.m_Players) count += e.second->IsModelLoaded() ? 1 : 0;
      }
      *detail = std::to_string(count) + " in view";
      return state == F_GAME && count >= number;
    }
    if (c == "inview") {
      // Well inside the window, away from its edges, where a click surely reaches it.
      D3DXVECTOR3 pos;
      POINT gui{0, 0};
      if (!ActorPos(w[1], w[2], &pos)) {
        *detail = "none in view";
        return false;
      }
      if (!Project(pos, &gui, msc_fInViewMargin)) {
        *detail = "near the edge or off the screen" + HeroState();
        return false;
      }
      return true;
    }
    if (c == "npc-dialog") {
      // The NPC dialog on that NPC's page, with its options.
      const CVLMClient_GUI_NpcDlg* npc = m_G.m_GUI_Mgr.m_Chain.m_pNpcDlg;
      if (npc == nullptr) return false;
      *detail = "the NPC dialog is on NPC " + std::to_string(npc->m_dwNpcID) + " with " +
                std::to_string(npc->m_Options.size()) + " options" + HeroState();
      return npc->m_dwNpcID == number && !npc->m_Options.empty();
    }
    if (c == "mapitems") {
      *detail = std::to_string(m_G.m_MapItems.size()) + " on the ground";
      return state == F_GAME && m_G.m_MapItems.size() >= number;
    }
    if (c == "npc-dead") {
      for (auto& e : m_G.m_NPCs) {
        if (w[1] != "any" && e.first != number) continue;
        if (e.second->IsDead()) return true;
        *detail = "NPC " + std::to_string(e.first) + " has " + std::to_string(e.second->GetHP()) + " HP" + HeroState();
      }
      // An NPC that was in view when the wait began and is gone has died out of sight.
      for (const auto& seen : m_HP) {
        if (w[1] != "any" && seen.first != number) continue;
        if (m_G.m_NPCs.count(seen.first) == 0) return true;
      }
      return false;
    }
    if (c == "npc-hurt") {
      for (auto& e : m_G.m_NPCs) {
        if (w[1] != "any" && e.first != number) continue;
        auto it = m_HP.find(e.first);
        if (it != m_HP.end() && e.second->GetHP() < it->second) return true;
        if (it == m_HP.end()) m_HP[e.first] = e.second->GetHP();
      }
      return false;
    }
    if (c == "bag") {
      const long long count = BagCount(static_cast<DWORD>(number));
      *detail = std::to_string(count) + " in the bag";
      return count > 0;
    }
    if (c == "quest") {
      // The hero's quest of the id in the state (0: the hero does not have it).
      const long long want = std::strtoll(w[2].c_str(), nullptr, 10);
      const CVLMClient_TaskMgr::CTask* task =
          m_G.m_pHero != nullptr ? m_G.m_pHero->m_TaskMgr.GetTask(static_cast<DWORD>(number)) : nullptr;
      const long long have = task != nullptr ? task->m_byState : 0;
      *detail = "quest " + w[1] + " in state " + std::to_string(have);
      return m_G.m_pHero != nullptr && have == want;
    }
    if (c == "quest-mark") {
      // The quest mark over the NPC of the object id.
      const long long want = std::strtoll(w[2].c_str(), nullptr, 10);
      const CVLMClient_NPC* npc = m_G.FindNPC(static_cast<DWORD>(number));
      *detail = npc != nullptr ? "NPC " + w[1] + " shows mark " + std::to_string(npc->m_nQuestMark) : "NPC " + w[1] + " not in view";
      return npc != nullptr && npc->m_nQuestMark == want;
    }
    if (c == "bag-less") {
      const long long count = BagCount(static_cast<DWORD>(number));
      *detail = std::to_string(count) + " in the bag, " + std::to_string(m_nMarkCount) + " at the start";
      return count < m_nMarkCount;
    }
    if (c == "bag-more") {
      const long long count = BagCount(static_cast<DWORD>(number));
      *detail = std::to_string(count) + " in the bag, " + std::to_string(m_nMarkCount) + " at the start";
      return count > m_nMarkCount;
    }
    if (c == "bought") {
      // More of the item in the bag and less money than when the step began.
      const long long count = BagCount(static_cast<DWORD>(number));
      const long long money = Money();
      *detail = std::to_string(count) + " in the bag and " + std::to_string(money) + " money, " +
                std::to_string(m_nMarkCount) + " and " + std::to_string(m_nMarkMoney) + " at the start";
      return count > m_nMarkCount && money < m_nMarkMoney;
    }
    if (c == "map" || c == "instance") {
      const DWORD have = c == "map" ? m_G.m_Map.m_dwMapID : m_G.m_Map.m_dwValue;
      *detail = c + " " + std::to_string(have) + ", state " + std::to_string(state);
      return state == F_GAME && idle && have == number;
    }
    if (c == "moved") {
      if (m_G.m_pHero == nullptr) return false;
      const D3DXVECTOR3 d = m_G.m_pHero->GetPos() - m_vMark;
      const float distance = std::sqrt(d.x * d.x + d.z * d.z);
      *detail = "moved " + std::to_string(distance);
      return distance >= std::strtof(w[1].c_str(), nullptr);
    }
    if (c == "skillplay") return !m_G.m_SkillPlays.empty();
    if (c == "friendchat") {
      const std::wstring text = tzp::Utf8ToWide(Tail(w, 1));
      CVLMClient_GUI_FriendChat* chat = m_G.m_GUI_Mgr.m_Chain.m_pFriendChat;
      if (chat == nullptr || chat->m_bShow == 0) {
        *detail = "the private chat is not shown";
        return false;
      }
      for (const std::wstring& line : chat->m_vecShown)
        if (line.find(text) != std::wstring::npos) return true;
      *detail = std::to_string(chat->m_vecShown.size()) + " lines in the private chat";
      return false;
    }
    if (c == "chat") {
      const std::wstring text = tzp::Utf8ToWide(Tail(w, 1));
      CVLMClient_GUI_Chat* chat = m_G.m_GUI_Mgr.m_Chain.m_pChat;
      if (chat == nullptr) {
        *detail = "no chat dialog";
        return false;
      }
      if (chat->PanesHold(text)) return true;
      size_t lines = 0;
      for (WORD pane = CVLMClient_GUI_Chat::C_PANE_FIRST; pane <= CVLMClient_GUI_Chat::C_PANE_LAST; ++pane)
        lines += chat->PaneLines(pane).size();
      *detail = std::to_string(lines) + " lines in the chat panes";
      return false;
    }
    return false;
  }

  bool Locate(const WORDS& w, POINT* point, std::string* detail) override {
    const std::string& t = w[0];
    POINT gui{0, 0};
    if (t == "control") {
      if (!LocateControl(w, &gui, detail)) return false;
    } else if (t == "at") {
      // A negative coordinate counts from the right or the bottom edge (-1 the last pixel).
      gui.x = std::atoi(w[1].c_str());
      gui.y = std::atoi(w[2].c_str());
      if (gui.x < 0) gui.x += static_cast<LONG>(m_G.m_GUI_Mgr.m_nScreenWidth);
      if (gui.y < 0) gui.y += static_cast<LONG>(m_G.m_GUI_Mgr.m_nScreenHeight);
    } else if (t == "bagitem" || t == "bagstack") {
      // The bag's slot of an item of the type on the page the bag shows: bagitem the first (or
      // the n-th) of the type, bagstack the first stack of at least the count.
      CVLMClient_GUI_Bag* bag = m_G.m_GUI_Mgr.m_Chain.m_pBag;
      const DWORD type = static_cast<DWORD>(std::strtoul(w[1].c_str(), nullptr, 10));
      const bool stack = t == "bagstack";
      const unsigned long least = stack ? std::strtoul(w[2].c_str(), nullptr, 10) : 1;
      int nth = !stack && w.size() > 2 ? std::atoi(w[2].c_str()) : 1;
      int slot = -1;
      for (DWORD i = 0; bag != nullptr && m_G.m_pHero != nullptr && i < CVLMClient_Hero::msc_dwBagSlots && slot < 0; ++i) {
        const CVLMClient_Item* item = m_G.m_pHero->GetBagItem(i);
        if (item != nullptr && item->m_dwTypeID == type && item->m_byCount >= least &&
            bag->IsOnShownPage(static_cast<int>(i)) && --nth == 0)
          slot = static_cast<int>(i);
      }
      if (slot < 0) {
        *detail = "no item " + w[1] +
                  (stack ? " of " + w[2] + " or more" : w.size() > 2 ? " number " + w[2] : std::string()) +
                  " on the bag's shown page";
        return false;
      }
      const WORD button = static_cast<WORD>(CVLMClient_GUI_Bag::msc_wSlotButton + CVLMClient_GUI_Bag::GetPagePosition(slot));
      if (!LocateControl(WORDS{"control", std::to_string(bag->m_wID), std::to_string(button)}, &gui, detail)) return false;
    } else if (t == "stallsign") {
      if (!LocateStallSign(w[2], &gui, detail)) return false;
      // Like a click on an actor: a window over the sign takes the click meant for it.
      const WORD over = WindowAt(gui.x, gui.y);
      if (over != 0) {
        *detail = "under window " + std::to_string(over);
        return false;
      }
    } else if (t == "dialog") {
      // A shown dialog's grip: the middle of its top edge, a few pixels in.
      CRXGUI_Dialog* dialog = ShownDialog(static_cast<WORD>(std::atoi(w[1].c_str())));
      if (dialog == nullptr) {
        *detail = "dialog " + w[1] + " not shown";
        return false;
      }
      gui.x = dialog->m_nX + (dialog->m_rcClip.left + dialog->m_rcClip.right) / 2;
      gui.y = dialog->m_nY + dialog->m_rcClip.top + 9;
    } else {
      if (m_G.GetState() != F_GAME || m_G.m_pHero == nullptr) {
        *detail = "not in the world";
        return false;
      }
      D3DXVECTOR3 pos;
      bool found = false;
      if (t == "ground") {
        pos = m_G.m_pHero->GetPos();
        pos.x += std::strtof(w[1].c_str(), nullptr);
        pos.z += std::strtof(w[2].c_str(), nullptr);
        pos.y = m_G.m_Map.GetGroundHeight(pos.x, pos.z);
        found = true;
      } else if (t == "toward") {
        // The ground a few steps from the hero on the way to the actor (the nearest of the
        // steps that lies on the screen): what a player clicks to walk up to what is off it.
        D3DXVECTOR3 at;
        if (ActorPos(w[1], w[2], &at)) {
          const D3DXVECTOR3 from = m_G.m_pHero->GetPos();
          const float dx = at.x - from.x, dz = at.z - from.z;
          const float distance = std::sqrt(dx * dx + dz * dz);
          for (float step : {4.0f, 3.0f, 2.0f, 1.0f}) {
            const float k = distance > step ? step / distance : 1.0f;
            pos = D3DXVECTOR3(from.x + dx * k, 0.0f, from.z + dz * k);
            pos.y = m_G.m_Map.GetGroundHeight(pos.x, pos.z);
            if (Project(pos, &gui, 0.0f)) break;
          }
          found = true;
        }
      } else {
        found = ActorPos(t, w[1], &pos);
      }
      if (!found) {
        *detail = "none in view";
        return false;
      }
      if (!Project(pos, &gui)) {
        *detail = "off the screen";
        return false;
      }
      // Another actor in front of the named one would take the click: a player clicks where
      // the named one shows (its middle first, then higher and lower on its body).
      if ((t == "npc" || t == "player") && w[1] != "any") UncoveredPoint(std::strtoul(w[1].c_str(), nullptr, 10), pos, &gui);
      // A window over the point would take the click meant for the world: a player waits
      // until the actor or the ground shows clear of it.
      const WORD over = WindowAt(gui.x, gui.y);
      if (over != 0) {
        *detail = "under window " + std::to_string(over);
        return false;
      }
    }
    // The interface's coordinates are the render target's; the window's may be scaled.
    const float sx = m_G.m_fRenderScale[0] > 0.0f ? m_G.m_fRenderScale[0] : 1.0f;
    const float sy = m_G.m_fRenderScale[1] > 0.0f ? m_G.m_fRenderScale[1] : 1.0f;
    point->x = static_cast<LONG>(std::lround(gui.x / sx));
    point->y = static_cast<LONG>(std::lround(gui.y / sy));
    return true;
  }

  bool MouseMove(int x, int y) override { return tzp::InjectMouseMove(m_G.m_hWnd, x, y); }
  bool MouseButton(int button, bool down, int x, int y, int clicks) override {
    return tzp::InjectMouseButton(m_G.m_hWnd, button, down, x, y, clicks);
  }
  bool Wheel(int notches) override { return tzp::InjectWheel(m_G.m_hWnd, notches); }
  bool Key(int vk, bool down) override { return tzp::InjectKey(m_G.m_hWnd, vk, down); }
  bool Char(wchar_t c) override { return tzp::InjectChar(m_G.m_hWnd, c); }

  void RequestShot(const std::string& path) override {
    // A feature's shots have a folder of their own inside the shots folder.
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) mkdir(path.substr(0, slash).c_str(), 0777);
    std::remove(path.c_str());
    m_G.m_strShotPath = tzp::Utf8ToWide(path);
    m_G.m_nScreenshot = 1;
  }
  bool ShotDone(const std::string& path) override {
    if (m_G.m_nScreenshot != 0) return false;
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && info.st_size > 0) return true;
    // Taken without the file (a failed write): asked again.
    if (m_G.m_strShotPath.empty()) RequestShot(path);
    return false;
  }
  double Now() override { return timeGetTime() / 1000.0; }
  void Print(const std::string& line) override {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  }
  void Finish(int code) override { PostQuitMessage(code); }

private:
  static bool KnowsControl(const WORDS& w) {
    long long v = 0;
    if (w.size() < 3 || w.size() > 5) return false;
    for (size_t i = 1; i < w.size(); ++i)
      if (!Number(w[i], 0, 65535, &v)) return false;
    return true;
  }

  // The shown dialog of the id in the modal, the in-game and the login chain.
  CRXGUI_Dialog* ShownDialog(WORD id) {
    CRXGUI_Chain* chains[3] = {&m_G.m_GUI_Mgr.m_ModalChain, &m_G.m_GUI_Mgr.m_Chain, &m_G.m_GUI_Mgr.m_LoginChain};
    for (CRXGUI_Chain* chain : chains) {
      for (int layer = 0; layer < CRXGUI_Chain::msc_nLayers; ++layer) {
        const CRXKernel_List<CRXGUI_Dialog>& list = chain->m_Layer[layer];
        for (CRXGUI_Dialog* d = list.Head(); d != nullptr; d = list.Next(d)) {
          if (d->m_wID == id && d->m_bShow != 0) return d;
        }
      }
    }
    return nullptr;
  }

  // The centre of a shown control (of a shown dialog; a third id names a control inside a
  // rich text, a rich view or a container, a fourth one inside that container, placed in the
  // same text as the container) in the interface's coordinates.
  bool LocateControl(const WORDS& w, POINT* point, std::string* detail) {
    const WORD dialogID = static_cast<WORD>(std::atoi(w[1].c_str()));
    CRXGUI_Dialog* dialog = ShownDialog(dialogID);
    if (dialog == nullptr) {
      *detail = "dialog " + w[1] + " not shown";
      return false;
    }
    CRXGUI_Control* control = dialog->Query(static_cast<WORD>(std::atoi(w[2].c_str())));
    long long x = dialog->m_nX, y = dialog->m_nY;
    if (control != nullptr && w.size() >= 4) {
      if (control->m_bShow == 0) control = nullptr;
      else {
        x += control->m_nX;
        y += control->m_nY;
      }
      for (size_t at = 3; at < w.size() && control != nullptr; ++at) {
        CRXGUI_Control* inner = nullptr;
        const WORD id = static_cast<WORD>(std::atoi(w[at].c_str()));
        if (CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(control)) inner = text->Query(id);
        else if (CRXGUI_Rich* rich = dynamic_cast<CRXGUI_Rich*>(control)) inner = rich->m_Cooking.Query(id);
        else if (CRXGUI_Container* box = dynamic_cast<CRXGUI_Container*>(control)) inner = box->Query(id);
        control = inner;
      }
    }
    if (control == nullptr || control->m_bShow == 0) {
      *detail = "control not shown";
      return false;
    }
    x += control->m_nX + (static_cast<long long>(control->m_rcClip.left) + control->m_rcClip.right) / 2;
    y += control->m_nY + (static_cast<long long>(control->m_rcClip.top) + control->m_rcClip.bottom) / 2;
    point->x = static_cast<LONG>(x);
    point->y = static_cast<LONG>(y);
    return true;
  }

  // The part of the window's width and height kept clear at each edge for "inview".
  static constexpr float msc_fInViewMargin = 0.125f;

  static bool KnowsActor(const WORDS& w, size_t at) {
    long long v = 0;
    return w.size() == at + 2 && (w[at] == "npc" || w[at] == "player" || w[at] == "mapitem") &&
           (w[at + 1] == "any" || Number(w[at + 1], 1, 0xFFFFFFFFLL, &v));
  }

  // Where an actor of the script's kind ("npc", "player", "mapitem") and id ("any": the first)
  // stands: the body of a live, shown NPC or player, a map item on the ground.
  bool ActorPos(const std::string& kind, const std::string& which, D3DXVECTOR3* pos) {
    if (m_G.GetState() != F_GAME || m_G.m_pHero == nullptr) return false;
    const unsigned long long id = which == "any" ? 0 : std::strtoull(which.c_str(), nullptr, 10);
    if (kind == "npc") {
      for (auto& e : m_G.m_NPCs) {
        if ((id != 0 && e.first != id) || e.second->IsDead() || !e.second->IsModelLoaded()) continue;
        *pos = e.second->GetPos();
        pos->y += 1.0f;
        return true;
      }
    } else if (kind == "player") {
      for (auto& e : m_G.m_Players) {
        if (id != 0 && e.first != id) continue;
        *pos = e.second->GetPos();
        pos->y += 1.0f;
        return true;
      }
    } else if (kind == "mapitem") {
      for (auto& e : m_G.m_MapItems) {
        if ((id != 0 && e.first != id) || e.second->m_byState >= 2) continue;
        // The middle of the dropped item's pouch (half a unit high) rather than its base, where
        // a click's ray may pass beside it.
        *pos = e.second->m_vPos;
        pos->y += 0.25f;
        return true;
      }
    }
    return false;
  }

  // A point of the actor's body (its middle is at pos) where a click's pick finds the actor
  // first: the given point when it does, or when no point on the screen does (then another
  // actor, or a map item, stands in front of all of them).
  void UncoveredPoint(unsigned long id, const D3DXVECTOR3& pos, POINT* gui) {
    auto first = [&](const POINT& at) {
      m_G.PickAt(at.x, at.y);
      const auto& picks = m_G.PickList();
      return !picks.empty() && picks.begin()->second.first == id;
    };
    if (first(*gui)) return;
    for (float dy : {0.5f, 0.8f, -0.5f, -0.8f}) {
      POINT at{0, 0};
      if (Project(D3DXVECTOR3(pos.x, pos.y + dy, pos.z), &at) && first(at)) {
        *gui = at;
        return;
      }
    }
  }

  // The centre of the stall sign on the overhead board of a player with a stall ("any": the
  // first such player), where the board laid it out this frame: the player shown, its board
  // in the scene and drawn (the head it hangs over on the screen), the sign in its text.
  bool LocateStallSign(const std::string& which, POINT* gui, std::string* detail) {
    if (m_G.GetState() != F_GAME || m_G.m_pHero == nullptr) {
      *detail = "not in the world";
      return false;
    }
    const unsigned long long id = which == "any" ? 0 : std::strtoull(which.c_str(), nullptr, 10);
    *detail = "no stall in view";
    for (auto& e : m_G.m_Players) {
      CVLMClient_Player* player = e.second;
      if ((id != 0 && e.first != id) || player == nullptr || !player->m_StatusBits.Test(2)) continue;
      CVLMClient_GUI_Board& board = player->m_Board;
      D3DXVECTOR3 head = player->GetPos();
      head.y += player->GetHeight();
      POINT anchor{0, 0};
      if (!player->IsModelLoaded() || !player->IsVisible() || board.m_dwID == 0 || board.m_bShow == 0 ||
          board.IsOwnerHidden() || !Project(head, &anchor)) {
        *detail = "the stall's board is not drawn";
        continue;
      }
      auto* text = dynamic_cast<CRXGUI_Cooking*>(board.Query(CVLMClient_GUI_Board::C_TEXT));
      CRXGUI_Control* sign = text != nullptr && text->m_bShow != 0 ? text->Query(CVLMClient_GUI_Board::C_STALL) : nullptr;
      if (sign == nullptr || sign->m_bShow == 0) {
        *detail = "the board shows no stall sign";
        continue;
      }
      gui->x = static_cast<LONG>(board.m_nX + text->m_nX + sign->m_nX +
                                 (static_cast<long long>(sign->m_rcClip.left) + sign->m_rcClip.right) / 2);
      gui->y = static_cast<LONG>(board.m_nY + text->m_nY + sign->m_nY +
                                 (static_cast<long long>(sign->m_rcClip.top) + sign->m_rcClip.bottom) / 2);
      return true;
    }
    return false;
  }

  // The point's place in the interface's coordinates, if it lies on the screen with the
  // given part of the width and height clear at each edge.
  bool Project(const D3DXVECTOR3& pos, POINT* gui, float margin = 0.0f) {
    CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
    if (graphics == nullptr) return false;
    const D3DVIEWPORT9& viewport = graphics->m_Viewport;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXVECTOR3 screen;
    if (D3DXVec3Project(&screen, &pos, &viewport, &m_G.m_Camera.m_Proj, &m_G.m_Camera.m_View, &identity) == nullptr)
      return false;
    if (screen.z < 0.0f || screen.z > 1.0f) return false;
    const float mx = margin * static_cast<float>(viewport.Width), my = margin * static_cast<float>(viewport.Height);
    const float left = static_cast<float>(viewport.X) + mx, top = static_cast<float>(viewport.Y) + my;
    const float right = static_cast<float>(viewport.X + viewport.Width) - mx;
    const float bottom = static_cast<float>(viewport.Y + viewport.Height) - my;
    if (screen.x < left || screen.y < top || screen.x >= right || screen.y >= bottom) return false;
    gui->x = static_cast<LONG>(screen.x);
    gui->y = static_cast<LONG>(screen.y);
    return true;
  }

  // The shown window that would take a mouse click at the point (in the interface's
  // coordinates), or 0: a window's opaque background or one of its shown, opaque controls.
  WORD WindowAt(LONG x, LONG y) {
    for (CRXGUI_Chain* chain : {static_cast<CRXGUI_Chain*>(&m_G.m_GUI_Mgr.m_ModalChain),
                                static_cast<CRXGUI_Chain*>(&m_G.m_GUI_Mgr.m_Chain)}) {
      for (int layer = 0; layer < CRXGUI_Chain::msc_nLayers; ++layer) {
        const CRXKernel_List<CRXGUI_Dialog>& list = chain->m_Layer[layer];
        for (CRXGUI_Dialog* d = list.Head(); d != nullptr; d = list.Next(d)) {
          if (d->m_bShow == 0) continue;
          if (d->m_bTrans == 0 && d->InBackground(x, y)) return d->m_wID;
          for (const auto& entry : d->m_mapControl) {
            const CRXGUI_Control* c = entry.second;
            if (c->m_bShow != 0 && c->m_bTrans == 0 && c->HitTest(x - d->m_nX, y - d->m_nY)) return d->m_wID;
          }
        }
      }
    }
    return 0;
  }

  // What the hero does (for a step that waits on it).
  std::string HeroState() {
    CVLMClient_Hero* hero = m_G.m_pHero;
    if (hero == nullptr) return "";
    return "; the hero: state " + std::to_string(static_cast<int>(hero->GetState())) + ", following " +
           std::to_string(hero->m_dwFollowID) + " (skill " + std::to_string(hero->m_dwFollowSkill) + "), attack pending " +
           std::to_string(hero->m_bAttackPending) + ", may attack " + std::to_string(hero->m_bMayAttack) + ", cast lock " +
           std::to_string(hero->m_StatusBits.Test(16) ? 1 : 0) + ", path " + (hero->m_Walker.IsPathEmpty() ? "empty" : "set") +
           ", can move " + std::to_string(hero->CanMove()) + ", attack seq " + std::to_string(hero->m_byAttackSeq) + ", select " + std::to_string(m_G.m_dwSelectID) +
           "; windows shown:" + ShownDialogs();
  }

  // The ids of the in-game windows shown, the modal chain's first (a window over the world
  // takes the clicks meant for it).
  std::string ShownDialogs() {
    std::string ids;
    for (CRXGUI_Chain* chain : {static_cast<CRXGUI_Chain*>(&m_G.m_GUI_Mgr.m_ModalChain),
                                static_cast<CRXGUI_Chain*>(&m_G.m_GUI_Mgr.m_Chain)}) {
      for (int layer = CRXGUI_Chain::msc_nLayers - 1; layer >= 0; --layer) {
        const CRXKernel_List<CRXGUI_Dialog>& list = chain->m_Layer[layer];
        for (CRXGUI_Dialog* d = list.Head(); d != nullptr; d = list.Next(d))
          if (d->m_bShow != 0) ids += " " + std::to_string(d->m_wID);
      }
    }
    return ids;
  }

  long long BagCount(DWORD dwTypeID) {
    if (m_G.m_pHero == nullptr) return 0;
    long long count = 0;
    for (DWORD i = 0; i < CVLMClient_Hero::msc_dwBagSlots; ++i) {
      const CVLMClient_Item* item = m_G.m_pHero->GetBagItem(i);
      if (item != nullptr && item->m_dwTypeID == dwTypeID) count += item->m_byCount > 0 ? item->m_byCount : 1;
    }
    return count;
  }

  long long Money() {
    return m_G.m_pHero != nullptr ? static_cast<long long>(m_G.m_pHero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0)) : 0;
  }

  CVLMClient_Global& m_G;
  D3DXVECTOR3 m_vMark{0.0f, 0.0f, 0.0f};
  long long m_nMarkCount = 0;
  long long m_nMarkMoney = 0;
  std::map<DWORD, uint32_t> m_HP;
};

void CVLMClient_Global::ProcessInputScript() {
  if (m_bInputScriptChecked == 0) {
    m_bInputScriptChecked = 1;
    const char* file = std::getenv("VL_INPUT_SCRIPT");
    if (file == nullptr || file[0] == '\0') return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    const char* shots = std::getenv("VL_INPUT_SHOTS");
    m_pInputScriptHost = RX_NEW(CVLMClient_InputScriptHost, 1);
    m_pInputScript = RX_NEW(CVLMClient_InputScript, 1);
    if (m_pInputScriptHost == nullptr || m_pInputScript == nullptr) {
      ReleaseInputScript();
      return;
    }
    m_pInputScript->SetHost(m_pInputScriptHost);
    std::string error;
    if (!in) error = "cannot read the file";
    // A script larger than this is no script of ours.
    else if (text.str().size() > (1u << 20)) error = "the file is over 1 MiB";
    if (error.empty() && m_pInputScript->Load(text.str(), shots != nullptr ? shots : "screenshot", &error)) {
      std::fprintf(stderr, "input: playing %s (%zu steps)\n", file, m_pInputScript->StepCount());
    } else {
      std::fprintf(stderr, "input: FAILED to load %s: %s\n", file, error.c_str());
      ReleaseInputScript();
      PostQuitMessage(2);
      return;
    }
  }
  if (m_pInputScript != nullptr && m_pInputScript->Result() == CVLMClient_InputScript::R_RUNNING) m_pInputScript->Tick();
}

void CVLMClient_Global::ReleaseInputScript() {
  RX_DELETE(m_pInputScript);
  m_pInputScript = nullptr;
  RX_DELETE(m_pInputScriptHost);
  m_pInputScriptHost = nullptr;
}
