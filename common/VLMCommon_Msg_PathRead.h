#pragma once
// Reading a received server path (G2C_Path_NPC or G2C_Path_Player) where its bytes lie,
// without copying it into the full structure first.
#include <windows.h>

#include "RXNetwork_Parser_Msg.h"

struct D3DXVECTOR3;
class CVLMCommon_PathCmd;

// The corners that GetCorners gives for the same bytes, as (x, 0, z), into pCorners (room
// for CVLMCommon_Msg_PathBase::msc_dwCountMax), and the path's speed; no byte at or past
// the length field's count is touched. Returns the count; 0, and nothing written, for null
// or a message shorter than the fixed part.
DWORD ReadServerPath(const CRXNetwork_Parser_Msg* pMsg, D3DXVECTOR3* pCorners, float& fSpeed);

// Appends the corners that ReadServerPath gives for the same bytes to the queue as one path,
// the speed as its value, decoded straight into the queued node (what ReadServerPath and
// PushPath give together). Returns the count; 0, and nothing appended, when none came.
DWORD QueueServerPath(const CRXNetwork_Parser_Msg* pMsg, CVLMCommon_PathCmd& queue);
