#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_XiBian : public CVLMClient_GUI_StandIn {};
