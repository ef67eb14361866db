#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_MingGeChange : public CVLMClient_GUI_StandIn {};
