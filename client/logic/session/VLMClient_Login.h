#pragma once
// The client's login data: the server list read from "sl.dat" (written and checked by the
// updater; the client only reads the saved list), the account of the last login request,
// the role list of the account and the values of the server's login answers.
//
// The password: the digest is what the login request and a reconnection carry; the plain
// text is kept only for the account web pages. Neither is ever logged or shown; ClearSecrets
// wipes both when the player is back on the login screen (logged out), ClearPassword the
// plain text alone.
#include <windows.h>

#include <array>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "VLMCommon_Msg_C2G.h"
#include "VLMClient_Table_ActorModels.h"
#include "VLMCommon_Msg_Records.h"

class CRXNetwork_Parser_Msg;
class CVLMClient_Modal;

class CVLMClient_Login {
public:
  struct CAddress {
    std::string IP;
    WORD Port = 0;
  };
  class CServer {
  public:
    int ID = -1;
    int GS = -1;
    std::wstring Name;
    int State = -1;
    std::wstring ShowInfo;
    std::wstring FuncServer;
    BYTE Type = 255;
    int ShowType = -1;
    DWORD WebPort = 0;
    int Weight = -1;
    CAddress Address[3];
  };
  class CGS {
  public:
    int ID = -1;
    int GSID = -1;
    CAddress Address[3];
    std::wstring FuncServer;
    WORD WebPort = 0;
    int State = 0;
    int ShowType = 0;
    BYTE Type = 0;
    int Weight = 0;
    std::wstring ShowInfo;
  };
  static constexpr DWORD msc_dwRecordSize = sizeof(CPlayer2Client);

  CVLMClient_Login();
  virtual ~CVLMClient_Login();

  // Reads "./sl.dat" (or the given file). False after an error box; what was read stays.
  bool LoadServerList(const wchar_t* pszPath = L"./sl.dat");
  CServer* FindServer(int nID);
  std::wstring GetServerName(int nID) const;
  DWORD GetCurGSID() const;
  bool IsSingleLine(int nID) const;
  bool HasServerType(BYTE byType) const;
  bool IsInEnterWeb(DWORD t) const;

  CPlayer2Client* GetPlayerByIndex(int n);
  CPlayer2Client* FindPlayer(DWORD dwID);
  // Takes the role list message: false (and nothing changes) when its count exceeds ten
  // or the message is shorter than its records.
  bool SetPlayers(const CRXNetwork_Parser_Msg* pMsg);
  void AddPlayer(const CPlayer2Client& player);
  void ClearPlayers();
  void RemovePlayer(DWORD dwID);
  CPlayer2Client* FindRenamePlayer();
  CPlayer2Client* FindLongNamePlayer();
  void SaveServerVersion(DWORD dwVersion, const wchar_t* pszPath = L"ServerCurVersion.log");

  // What the return to the role screen takes from the hero. The level is only given once
  // the hero layer keeps one.
  struct CHeroState {
    DWORD dwID = 0;
    bool bHasLevel = false;
    WORD wLevel = 0;
  };
  // The role-creation scene's preview models (the preview-model manager's role models).
  class CCreateModels {
  public:
    virtual ~CCreateModels() {}
    // Asks for the role model of the key with the row's appearance (an existing model only
    // gains a reference).
    virtual void Request(int nKey, const CVLMClient_Table_PlayerBaseMgr::CPlayerBase& row) = 0;
    virtual CVLMClient_Modal* Find(int nKey) = 0;
    // Builds the show model and the default parts and places the model.
    virtual void Prepare(CVLMClient_Modal* pModel, const float (&pos)[3], float fDir, int nState) = 0;
    virtual bool HasMainModel(CVLMClient_Modal* pModel) = 0;
    virtual bool IsMainModelLoaded(CVLMClient_Modal* pModel) = 0;
    virtual bool ArePartsLoaded(CVLMClient_Modal* pModel) = 0;
  };
  struct CCreateCamera {
    float fHeight;
    float fDistance;
    float fAngle1;
    float fAngle2;
  };
  static constexpr DWORD msc_dwCreateSlots = 8;
  static constexpr float msc_fCreateModelPos[3] = {71.5f, 41.6f, 49.8f};
  static constexpr int msc_nCreateModelState = 19;

  // The hero's level, play time and soul equipment into its role records (back to the role
  // screen); nothing without a hero.
  void UpdateCurPlayer();
  // The role-creation layout (once), then one preview model per player-base row.
  void BuildCreateScene();
  bool IsCreateSceneLoaded();
  // A role was renamed (message 392), by the game state.
  void OnRename(const CRXNetwork_Parser_Msg* pMsg);
  void ClearAwardSession() { m_AwardSession = 0; }

  // Keeps the account, the digest of the password and the password for the account pages.
  void SetCredentials(const std::wstring& account, const std::wstring& password);
  void ClearPassword();
  void ClearSecrets();
  // Fills the login request from the account and digest kept and scrambles it.
  void BuildLoginRequest(DWORD dwVersion, CVLMCommon_Msg_C2G_Login& msg) const;
  // The login request's scramble: from offset 8 to the end, each byte XORed with byte
  // (offset mod 4) of length + version, least significant first. Its own inverse.
  static void ScrambleLogin(CRXNetwork_Parser_Msg* pMsg);
  // 32 upper-case hexadecimal digits of the MD5 of the text in the ANSI code page.
  static std::string DigestOf(const std::wstring& password);

  // What the list needs of its surroundings: the owner window of the boxes, whether a
  // game-server row is restricted, the chosen server id, the dialog's refresh.
  HWND m_hOwner;
  std::function<bool(DWORD dwGSID)> m_fnIsRestricted;
  std::function<int()> m_fnLoginServerID;
  std::function<void()> m_fnRefreshList;
  // The return to the role screen: the hero (false: none), the soul store's packing of the
  // hero's worn soul items into a record, the clock in seconds (unset: the system clock).
  std::function<bool(CHeroState& hero)> m_fnHeroState;
  std::function<void(CPlayer2Client& record)> m_fnPackSouls;
  std::function<DWORD()> m_fnNow;
  // The role-creation scene: the player-base table and the preview models (null: none).
  const CVLMClient_Table_PlayerBaseMgr* m_pPlayerBases;
  CCreateModels* m_pCreateModels;
  // The rename: the game state, a rolling notice, the role dialog's refresh, the hero's id
  // (0: no hero) and the world's part (the hero or the player in view and the social lists).
  std::function<int()> m_fnGameState;
  std::function<void(DWORD dwTextID)> m_fnRollingText;
  std::function<void()> m_fnRefreshRoles;
  std::function<DWORD()> m_fnHeroID;
  std::function<void(DWORD dwID, const std::wstring& name, bool bHero)> m_fnRenameInWorld;

  BYTE m_PlayerCount;
  std::list<CPlayer2Client> m_Players;
  std::map<int, CServer> m_Servers;
  DWORD m_EnterWebStart;
  DWORD m_EnterWebEnd;
  std::vector<CServer*> m_ServerOrder;
  DWORD m_LoginTextID;
  DWORD m_AccountID;
  std::wstring m_Account;
  std::string m_PasswordMD5;
  std::string m_Password;
  DWORD m_LoginWait;
  DWORD m_CurPlayerID;
  DWORD m_LoginTimes[2];
  DWORD m_LoginServer;
  DWORD m_AwardSession;
  std::wstring m_LoginTip;
  std::vector<std::array<float, 3>> m_CreatePos;
  std::vector<int> m_CreateDir;
  std::vector<CCreateCamera> m_CreateCamera;
  std::vector<CVLMClient_Modal*> m_CreateModels;
  std::vector<const CVLMClient_Table_PlayerBaseMgr::CPlayerBase*> m_CreateBases;

private:
  bool Fail(const wchar_t* pszText);
  bool IsRestricted(DWORD dwGSID) const;
};
