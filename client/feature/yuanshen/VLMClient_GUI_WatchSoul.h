#pragma once
#include "VLMClient_GUI_StandIn.h"
#include "VLMClient_GUI_AvatarSouls.h"

// The souls window of another player.
class CVLMClient_GUI_WatchSoul : public CVLMClient_GUI_AvatarSouls {};
