#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_Team : public CVLMClient_GUI_StandIn {};
