#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_MSYBS : public CVLMClient_GUI_StandIn {};
