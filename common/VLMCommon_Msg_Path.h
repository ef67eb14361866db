#pragma once
// Movement paths: the corner points of a walk on the ground plane, (x, z) in map units.
// The client sends its hero's path in C2G_Path_Player; the server sends other players'
// in G2C_Path_Player and NPCs' in G2C_Path_NPC. All three share one 413-byte layout:
// the object id (or the client's own value), the walking speed, a u8 count and up to 100
// packed points; a message is 13 + 4 x count bytes long.
//
// The two directions pack a point differently, both in hundredths of a unit: the client
// puts x and z in two 16-bit halves (truncated; 0 to 655.35, larger values wrap), a
// server sends X x 100000 + Z in one u32 (rounded to a float first; z below 1000, x below
// 429.5).
//
// Reading a received path never trusts the count byte alone: the corners read are at most
// the room and what the message's length holds.
#include <windows.h>

#include <vector>

#include "RXNetwork_Parser_Msg.h"
#include "VLMCommon_Msg_Layout.h"

#pragma pack(push, 1)

// A point of three floats as the records hold it; GetCorners sets x and z.
struct CVLMCommon_Msg_Vector3 {
  float x;
  float y;
  float z;
};

// The layout shared by the three path messages.
class CVLMCommon_Msg_PathBase : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwCountMax = 100;

  // 13 + 4 x count (count cut to the room).
  DWORD GetSize() const;
  // The corners a reader may take: the count, cut to the room and to the points that the
  // message's length holds (0 for a message whose length was never set).
  DWORD CornerCount() const;

  DWORD m_dwValue;  // 4: the walker's object id (the client's own value in its request)
  float m_fSpeed;   // 8
  BYTE m_byCount;   // 12
  DWORD m_dwPoints[msc_dwCountMax];  // 13

protected:
  CVLMCommon_Msg_PathBase() : m_byCount(0) {}
  // Appends a packed point; false, and nothing stored, when the room is full.
  bool PushPacked(DWORD dwPoint);
  // The length and the two fields of Fill_P.
  void FillPath(DWORD dwValue, float fSpeed);
};

// The hero's path, sent by the client.
class CVLMCommon_Msg_C2G_Path_Player : public CVLMCommon_Msg_PathBase {
public:
  CVLMCommon_Msg_C2G_Path_Player();

  // Packs (x, z) into two 16-bit halves and stores it as point number count; the length
  // is not updated. False, and the point dropped, once 100 points are stored: a sender
  // cuts longer paths and sends the rest later.
  bool PushPoint(float fX, float fZ);
  // Writes the value and the speed and sets the length; called after the last PushPoint.
  void Fill_P(DWORD dwValue, float fSpeed);
  // Corner i (below CornerCount()) decoded.
  void GetCorner(DWORD i, float& fX, float& fZ) const;
  // Resizes vecCorners to CornerCount() and sets x and z of each element; y is not set.
  template <class TVector3>
  void GetCorners(std::vector<TVector3>& vecCorners) const {
    const DWORD count = CornerCount();
    vecCorners.resize(count);
    for (DWORD i = 0; i < count; ++i) {
      float x;
      float z;
      GetCorner(i, x, z);
      vecCorners[i].x = x;
      vecCorners[i].z = z;
    }
  }
};

// The server's form shared by G2C_Path_NPC and G2C_Path_Player.
class CVLMCommon_Msg_G2C_PathBase : public CVLMCommon_Msg_PathBase {
public:
  // Packs (x, z) as X x 100000 + Z and stores it as point number count; the length is not
  // updated. False, and the point dropped, once 100 points are stored.
  bool PushPoint(float fX, float fZ);
  // Writes the object id and the speed and sets the length; called after the last
  // PushPoint.
  void Fill_P(DWORD dwObjID, float fSpeed);
  // Corner i (below CornerCount()) decoded.
  void GetCorner(DWORD i, float& fX, float& fZ) const;
  // Appends (x, 0, z) per corner, in order, to what vecCorners already holds.
  template <class TVector3>
  void GetCorners(std::vector<TVector3>& vecCorners) const {
    const DWORD count = CornerCount();
    for (DWORD i = 0; i < count; ++i) {
      float x;
      float z;
      GetCorner(i, x, z);
      TVector3 corner;
      corner.x = x;
      corner.y = 0.0f;
      corner.z = z;
      vecCorners.push_back(corner);
    }
  }

protected:
  CVLMCommon_Msg_G2C_PathBase() {}
};

class CVLMCommon_Msg_G2C_Path_NPC : public CVLMCommon_Msg_G2C_PathBase {
public:
  CVLMCommon_Msg_G2C_Path_NPC();
};

class CVLMCommon_Msg_G2C_Path_Player : public CVLMCommon_Msg_G2C_PathBase {
public:
  CVLMCommon_Msg_G2C_Path_Player();
};

#pragma pack(pop)

VLM_MSG_LAYOUT_BEGIN
VLM_MSG_SIZE(CVLMCommon_Msg_Vector3, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_PathBase, 413);
VLM_MSG_OFFSET(CVLMCommon_Msg_PathBase, m_dwValue, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_PathBase, m_fSpeed, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_PathBase, m_byCount, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_PathBase, m_dwPoints, 13);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_Path_Player, 413);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Path_NPC, 413);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Path_Player, 413);
VLM_MSG_LAYOUT_END
