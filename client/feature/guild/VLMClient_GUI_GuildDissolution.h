#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_GuildDissolution : public CVLMClient_GUI_StandIn {};
