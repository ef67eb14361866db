#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_Exit : public CVLMClient_GUI_StandIn {};
