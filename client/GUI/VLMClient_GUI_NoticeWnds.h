#pragma once
// Stand-ins of the windows that the server's notices and texts address (the game object's
// VLMClient_Global_Notice.cpp): each keeps what it was given and records the call
// (m_strLast, m_nCalls) so that the handlers can be checked; the windows' own drawing and
// controls come with their features. The in-game chain makes them in code.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_DeadMsgBox.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_GUI_ShowText.h"
#include "VLMClient_GUI_StandIn.h"
#include "VLMClient_GUI_Radar.h"
#include "VLMClient_GUI_AntiAddiction.h"
#include "VLMClient_GUI_GMWatchItem.h"
#include "VLMClient_GUI_Tip.h"
#include "VLMClient_GUI_JueZhanTianJingCheng.h"




