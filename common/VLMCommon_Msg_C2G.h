#pragma once
// Message structures of the common block (1-128, prefixes CG_ and GC_, registered by both
// sides) and of the client's requests (C2G_). Each structure is the exact packed image of
// one message: it derives from the 4-byte header, its constructor sets the type (and for
// some the length), and Fill writes the fields and sets the length unless its comment
// says otherwise. An argument wider than its field keeps its low bytes. Texts are UTF-16
// fields of a fixed capacity (terminator included), copied bounded and always
// terminated; a message whose last field is a text closes it with Pad, which Fill calls.
// Copies copy the whole structure.
//
// Activity kinds (CVLMCommon_HuoDong::E_HuoDongType) travel as one byte; the Fill
// operations take that byte, so an enumerator converts on the call.
#include <windows.h>

#include "RXNetwork_Parser_Msg.h"
#include "VLMCommon_Msg_Layout.h"

#pragma pack(push, 1)

// ---- Header-only messages (length 4, set by the constructor) ----

class CVLMCommon_Msg_CG_CopyWuTaiCancal : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_CopyWuTaiCancal() { m_wType = 10; m_wLength = 4; }
};
class CVLMCommon_Msg_CG_CopyLeiTaiCancal : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_CopyLeiTaiCancal() { m_wType = 19; m_wLength = 4; }
};
class CVLMCommon_Msg_GC_CopyYaBaoClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_CopyYaBaoClose() { m_wType = 57; m_wLength = 4; }
};
class CVLMCommon_Msg_CG_HuoDong_MapAI22_LuanRuInfoClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_HuoDong_MapAI22_LuanRuInfoClose() { m_wType = 69; m_wLength = 4; }
};
class CVLMCommon_Msg_CG_HuoDong_MameGame_PlayEffect : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_HuoDong_MameGame_PlayEffect() { m_wType = 71; m_wLength = 4; }
};
class CVLMCommon_Msg_CG_HuoDong_MameGame_Close : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_HuoDong_MameGame_Close() { m_wType = 128; m_wLength = 4; }
};
class CVLMCommon_Msg_C2G_HuoDong_38_AcceptTask : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_HuoDong_38_AcceptTask() { m_wType = 205; m_wLength = 4; }
};
class CVLMCommon_Msg_C2G_HuoDong_MapAI22_FreshLuanRuInfo : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_HuoDong_MapAI22_FreshLuanRuInfo() { m_wType = 278; m_wLength = 4; }
};
class CVLMCommon_Msg_C2G_HuoDong_MapAI_17_QueRenBaoMing : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_HuoDong_MapAI_17_QueRenBaoMing() { m_wType = 295; m_wLength = 4; }
};
class CVLMCommon_Msg_C2G_HuoDong_MapAI_20_QueRenBaoMing : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_HuoDong_MapAI_20_QueRenBaoMing() { m_wType = 309; m_wLength = 4; }
};
class CVLMCommon_Msg_C2G_HuoDong_MapAI_19_QueRenBaoMing : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_HuoDong_MapAI_19_QueRenBaoMing() { m_wType = 334; m_wLength = 4; }
};
class CVLMCommon_Msg_C2G_HuoDong_MameGame_Request : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_HuoDong_MameGame_Request() { m_wType = 348; m_wLength = 4; }
};
class CVLMCommon_Msg_C2G_GetHuoDongGift : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GetHuoDongGift() { m_wType = 381; m_wLength = 4; }
};
class CVLMCommon_Msg_C2G_HuoDong_38_Fresh : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_HuoDong_38_Fresh() { m_wType = 397; m_wLength = 4; }
};

// ---- Fixed-length messages of the common block and of the client ----

class CVLMCommon_Msg_CG_HuoDong_QueRenBaoMing : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_HuoDong_QueRenBaoMing();
  void Fill(BYTE byHuoDongType);  // length 5
  BYTE m_byHuoDongType;
};

// Length 9 from the constructor.
class CVLMCommon_Msg_GC_Jump : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_Jump();
  // The kind goes to byte 4, the object id to 5; the length stays.
  void Fill(DWORD dwObjID, BYTE byKind);
  BYTE m_byKind;
  DWORD m_dwObjID;
};

class CVLMCommon_Msg_CG_DeletePlayer : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_DeletePlayer();
  void Fill(DWORD dwPlayerID);               // length 8
  void Fill(DWORD dwPlayerID, BYTE byValue);  // length 9
  DWORD m_dwPlayerID;
  BYTE m_byValue;
};

// Length 10 from the constructor, which also zeroes the u16.
class CVLMCommon_Msg_GC_CopyYaBaoResult : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_CopyYaBaoResult();
  void Fill(int nValue, WORD wValue);  // the length stays
  int m_nValue;
  WORD m_wValue;
};

class CVLMCommon_Msg_CG_HuoDong_MameGame_Answer : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_HuoDong_MameGame_Answer();
  void Fill(DWORD dwValue, BYTE byValue);  // length 9
  DWORD m_dwValue;
  BYTE m_byValue;
};

class CVLMCommon_Msg_CG_SkillUpgrade : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_SkillUpgrade();
  void Fill(DWORD dwSkillID, BYTE byMoneyKind);  // length 9
  DWORD m_dwSkillID;
  BYTE m_byMoneyKind;
};

// The attack request of the hero: at 9 and 13 either the target (type id and object id)
// or a target point on the ground (x and z). The serial is the client's own counter,
// echoed by the server's G2C_Attack.
class CVLMCommon_Msg_C2G_BeginAttack : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_BeginAttack();
  void Fill(BYTE bySerial, DWORD dwSkillID, DWORD dwTargetTypeID, DWORD dwTargetObjID);  // length 17
  void Fill(BYTE bySerial, DWORD dwSkillID, float fX, float fZ);                        // length 17
  BYTE m_bySerial;
  DWORD m_dwSkillID;
  union {
    DWORD m_dwTargetTypeID;
    float m_fX;
  };
  union {
    DWORD m_dwTargetObjID;
    float m_fZ;
  };
};

class CVLMCommon_Msg_C2G_HuoDong_37_GetAward : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_HuoDong_37_GetAward();
  void Fill(DWORD dwKind);  // keeps the low byte; length 5
  BYTE m_byKind;
};

class CVLMCommon_Msg_C2G_HuoDong_BaoMing : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_HuoDong_BaoMing();
  void Fill(BYTE byHuoDongType);  // length 5
  BYTE m_byHuoDongType;
};

class CVLMCommon_Msg_C2G_F_BeginAttackNPC : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_F_BeginAttackNPC();
  void Fill(DWORD dwValue0, DWORD dwValue1);  // length 12
  DWORD m_dwValue0;
  DWORD m_dwValue1;
};

class CVLMCommon_Msg_C2G_SelectPlayer : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_SelectPlayer();
  void Fill(DWORD dwPlayerID);  // length 8
  DWORD m_dwPlayerID;
};

class CVLMCommon_Msg_C2G_HuoDong_MameGame_Choose : public CRXNetwork_Parser_Msg {
public:
  // The player's choice, one byte on the wire; its values belong to the activity.
  enum E_CHOICE : BYTE {};

  CVLMCommon_Msg_C2G_HuoDong_MameGame_Choose();
  void Fill(E_CHOICE eChoice);  // length 5
  BYTE m_byChoice;
};

class CVLMCommon_Msg_C2G_HuoDong_MapAI22_LuanRu : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_HuoDong_MapAI22_LuanRu();
  void Fill(DWORD dwGroupID);  // length 8
  DWORD m_dwGroupID;
};

class CVLMCommon_Msg_C2G_F_BeginAttackPoint : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_F_BeginAttackPoint();
  void Fill(DWORD dwValue, float fX, float fZ);  // length 16
  DWORD m_dwValue;
  float m_fX;
  float m_fZ;
};

class CVLMCommon_Msg_C2G_F_BeginAttackPlayer : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_F_BeginAttackPlayer();
  void Fill(DWORD dwValue0, DWORD dwValue1);  // length 12
  DWORD m_dwValue0;
  DWORD m_dwValue1;
};

// ---- Client requests with a text ----

// The login request, at most 75 bytes: the client version, the password digest as 8-bit
// text (capacity 33) and the account as UTF-16 (capacity 17).
class CVLMCommon_Msg_C2G_Login : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwDigestMax = 33;
  static constexpr DWORD msc_dwAccountMax = 17;

  CVLMCommon_Msg_C2G_Login();
  // Length 41 + 2 x (n + 1), n the account's copied units (an empty account gives 43);
  // then Pad.
  void Fill(DWORD dwVersion, const wchar_t* pszAccount, const char* pszDigest);
  // Zeroes byte 40 (the digest's last byte) and the message's last UTF-16 unit.
  void Pad();

  DWORD m_dwVersion;
  char m_szDigest[msc_dwDigestMax];
  WCHAR m_wszAccount[msc_dwAccountMax];
};

// The role-creation request, at most 28 bytes; the name has capacity 7.
class CVLMCommon_Msg_C2G_CreatePlayer : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 7;

  CVLMCommon_Msg_C2G_CreatePlayer();
  // The two bytes are the fourth and fifth arguments; length 14 + 2 x (n + 1); then Pad.
  void Fill_P(DWORD dwTypeID, DWORD dwValue, const wchar_t* pszName, BYTE byValue0, BYTE byValue1);
  // Zeroes the message's last UTF-16 unit.
  void Pad();

  DWORD m_dwTypeID;
  DWORD m_dwValue;
  BYTE m_byValue0;
  BYTE m_byValue1;
  WCHAR m_wszName[msc_dwNameMax];
};

// 38: the server's answer to CG_ReturnToRoles (header only).
class CVLMCommon_Msg_GC_ReturnToRoles : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_ReturnToRoles() {
    m_wType = 38;
    m_wLength = 4;
  }
};

// 61: the server's answer to CG_DeletePlayer; length 9 from the constructor.
class CVLMCommon_Msg_GC_DeletePlayer : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_DeletePlayer();
  void Fill(DWORD dwPlayerID, BYTE byResult);
  DWORD m_dwPlayerID;  // 4: the role
  BYTE m_byResult;     // 8: 0 deleted, 1 refused
};

#pragma pack(pop)

VLM_MSG_LAYOUT_BEGIN
VLM_MSG_SIZE(CVLMCommon_Msg_CG_CopyWuTaiCancal, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_CopyLeiTaiCancal, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_CopyYaBaoClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_HuoDong_MapAI22_LuanRuInfoClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_HuoDong_MameGame_PlayEffect, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_HuoDong_MameGame_Close, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_HuoDong_38_AcceptTask, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_HuoDong_MapAI22_FreshLuanRuInfo, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_HuoDong_MapAI_17_QueRenBaoMing, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_HuoDong_MapAI_20_QueRenBaoMing, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_HuoDong_MapAI_19_QueRenBaoMing, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_HuoDong_MameGame_Request, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GetHuoDongGift, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_HuoDong_38_Fresh, 4);

VLM_MSG_SIZE(CVLMCommon_Msg_CG_HuoDong_QueRenBaoMing, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_HuoDong_QueRenBaoMing, m_byHuoDongType, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_Jump, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_Jump, m_byKind, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_Jump, m_dwObjID, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_DeletePlayer, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_DeletePlayer, m_dwPlayerID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_DeletePlayer, m_byValue, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_CopyYaBaoResult, 10);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_CopyYaBaoResult, m_nValue, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_CopyYaBaoResult, m_wValue, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_HuoDong_MameGame_Answer, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_HuoDong_MameGame_Answer, m_byValue, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_SkillUpgrade, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_SkillUpgrade, m_dwSkillID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_SkillUpgrade, m_byMoneyKind, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_BeginAttack, 17);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BeginAttack, m_bySerial, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BeginAttack, m_dwSkillID, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BeginAttack, m_dwTargetTypeID, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BeginAttack, m_fZ, 13);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_HuoDong_37_GetAward, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_HuoDong_BaoMing, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_F_BeginAttackNPC, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_F_BeginAttackNPC, m_dwValue1, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_SelectPlayer, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_SelectPlayer, m_dwPlayerID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_HuoDong_MameGame_Choose, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_HuoDong_MapAI22_LuanRu, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_F_BeginAttackPoint, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_F_BeginAttackPoint, m_fX, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_F_BeginAttackPoint, m_fZ, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_F_BeginAttackPlayer, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_F_BeginAttackPlayer, m_dwValue1, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_Login, 75);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_Login, m_dwVersion, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_Login, m_szDigest, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_Login, m_wszAccount, 41);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_CreatePlayer, 28);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CreatePlayer, m_byValue0, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CreatePlayer, m_byValue1, 13);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CreatePlayer, m_wszName, 14);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_ReturnToRoles, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_DeletePlayer, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_DeletePlayer, m_dwPlayerID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_DeletePlayer, m_byResult, 8);
VLM_MSG_LAYOUT_END
