#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_LevelUpAward : public CVLMClient_GUI_StandIn {};
